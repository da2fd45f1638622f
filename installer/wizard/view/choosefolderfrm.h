#pragma once

#include "installer/wizard/dialogs/choosefoldercontroller.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace installer::wizard {

// "Choose Folder": the path box, the folder list and the drive list, bound to the controller.
class chooseFolderFrm : public QDialog {
    Q_OBJECT
public:
    explicit chooseFolderFrm(ChooseFolderController &controller, QWidget *parent = nullptr);

    // Shows the dialog modally; the folder confirmed with OK, or a null string.
    static QString choose(const QString &simFolder, QWidget *parent);

private:
    void fillFolders();
    void fillDrive();

    ChooseFolderController &m_controller;
    QLineEdit *m_txtPath;
    QListWidget *m_dir;
    QComboBox *m_drv;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace installer::wizard
