#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace installer::wizard {

class PageModel;
class WizardController;
class mainFrm;

// Binds the window's controls to the wizard's page model by objectName: the model's values go
// into the widgets as they change, and the person's clicks and edits go to the controller.
// After a click the control is shown as the model has it again, so the model stays the truth
// (an option button clicked twice stays selected, a refused tick goes away).
class MainFrmBinding : public QObject {
    Q_OBJECT
public:
    MainFrmBinding(mainFrm &window, WizardController &controller, QObject *parent = nullptr);

    // Shows every value of the model (done once at the start).
    void showAll();

private:
    void showControl(const QString &name);
    void showRows(const QString &list);
    void showCurrentRow(const QString &list, int index);
    void connectActions();

    mainFrm &m_window;
    WizardController &m_controller;
    PageModel &m_model;
    // The default button disabled while it had the focus (Next during a step), where Qt put the focus then,
    // and the page shown: when it comes back on that page and the person has not moved on, it
    // gets the focus back, so that the next Enter does not land on Cancel.
    QPointer<QWidget> m_focusLost;
    QPointer<QWidget> m_focusMovedTo;
    QString m_focusLostPage;
};

} // namespace installer::wizard
