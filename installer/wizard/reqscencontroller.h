#pragma once

#include <QObject>
#include <QString>

namespace installer::wizard {

class WizardHost;

// The logic of the dialog reqScenFrm "Could not find required scenery": which scenery is missing,
// its download address, and whether the person asked for a new installation.
class ReqScenController : public QObject {
    Q_OBJECT
public:
    ReqScenController(WizardHost &host, const QString &sceneryName, const QString &missingTitle, const QString &address,
                      QObject *parent = nullptr);

    QString caption() const { return QStringLiteral("Could not find required scenery"); }
    QString scenLbl() const { return m_sceneryName; }     // bold: the scenery being installed
    QString reqScenLbl() const { return m_missingTitle; } // bold: the missing one
    QString address() const { return m_address; }
    bool StartNew() const { return m_startNew; }
    // The button Enter presses.
    QString defaultButton() const { return QStringLiteral("newCmd"); }

    // "&Download": the address through the desktop's open action (maximised), or a message.
    void downloadCmdClick();
    // "&New Installation": StartNew, then the dialog closes.
    void newCmdClick();
    // "E&xit Torvex" and the close box: the dialog closes.
    void exitCmdClick();

Q_SIGNALS:
    void closeRequested();

private:
    WizardHost &m_host;
    QString m_sceneryName;
    QString m_missingTitle;
    QString m_address;
    bool m_startNew = false;
};

} // namespace installer::wizard
