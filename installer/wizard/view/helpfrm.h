#pragma once

#include "installer/wizard/help/helpviewer.h"

#include <QDialog>

class QPushButton;
class QTextBrowser;

namespace installer::wizard {

// The help viewer: one topic of the help file at a time, its links, Contents, Back and Close.
class helpFrm : public QDialog {
    Q_OBJECT
public:
    explicit helpFrm(QWidget *parent = nullptr);

    HelpViewer &viewer() { return m_viewer; }
    // Loads the help file (host path) and shows the topic of a context number; false when the
    // file cannot be read.
    bool showHelp(const QString &hostPath, int contextNumber);

private:
    void refresh();

    HelpViewer m_viewer;
    QString m_loaded; // the help file read, so that the way back survives the next topic
    QTextBrowser *m_text;
    QPushButton *m_contents;
    QPushButton *m_back;
    QPushButton *m_close;
};

} // namespace installer::wizard
