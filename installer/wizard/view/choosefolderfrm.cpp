/*
 * Builds a modal folder picker whose widgets mirror a ChooseFolderController. Typing a path,
 * activating a folder row or picking a drive calls the controller, and its change signals bring
 * the new path, rows or drive back into the widgets. The widgets are filled once before those
 * signals are connected, so the first state is read directly. The folder handed to the caller
 * comes from the controller, not from the path box.
 */
#include "installer/wizard/view/choosefolderfrm.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

namespace installer::wizard {

chooseFolderFrm::chooseFolderFrm(ChooseFolderController &controller, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_controller(controller), m_txtPath(new QLineEdit(this)), m_dir(new QListWidget(this)),
      m_drv(new QComboBox(this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("chooseFolderFrm"));
    setWindowTitle(ChooseFolderController::caption());
    m_txtPath->setObjectName(QStringLiteral("txtPath"));
    m_dir->setObjectName(QStringLiteral("DIR"));
    m_drv->setObjectName(QStringLiteral("DRV"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel->setAutoDefault(false);

    auto *intro = new QLabel(QStringLiteral("Choose the scenery install folder."), this);
    auto *pathLbl = new QLabel(QStringLiteral("Path:"), this);
    auto *dirLbl = new QLabel(QStringLiteral("Directories:"), this);
    auto *drvLbl = new QLabel(QStringLiteral("Drivers:"), this);
    pathLbl->setBuddy(m_txtPath);
    dirLbl->setBuddy(m_dir);
    drvLbl->setBuddy(m_drv);

    auto *grid = new QGridLayout(this);
    grid->addWidget(intro, 0, 0);
    grid->addWidget(pathLbl, 1, 0);
    grid->addWidget(m_txtPath, 2, 0);
    grid->addWidget(dirLbl, 3, 0);
    grid->addWidget(m_dir, 4, 0);
    grid->addWidget(drvLbl, 5, 0);
    grid->addWidget(m_drv, 6, 0);
    grid->addWidget(m_ok, 2, 1);
    grid->addWidget(m_cancel, 3, 1, Qt::AlignTop);
    grid->setRowStretch(4, 1);
    setTabOrder(m_txtPath, m_dir);
    setTabOrder(m_dir, m_drv);
    setTabOrder(m_drv, m_ok);
    setTabOrder(m_ok, m_cancel);

    // The drive itself travels as item data beside the display text, so fillDrive can look it up
    // and the activated handler can hand it back without parsing the text.
    for (const QString &drive : m_controller.drives())
        m_drv->addItem(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon), m_controller.driveText(drive),
                       drive);
    fillFolders();
    fillDrive();
    m_txtPath->setText(m_controller.txtPath());

    // The comparison matters while the person types: setText with the same text would throw the
    // cursor to the end.
    connect(&m_controller, &ChooseFolderController::txtPathChanged, this, [this](const QString &text) {
        if (m_txtPath->text() != text)
            m_txtPath->setText(text);
    });
    connect(m_txtPath, &QLineEdit::textEdited, &m_controller, &ChooseFolderController::setTxtPath);
    connect(&m_controller, &ChooseFolderController::foldersChanged, this, &chooseFolderFrm::fillFolders);
    connect(&m_controller, &ChooseFolderController::driveChanged, this, &chooseFolderFrm::fillDrive);
    // The path is copied out of the item before openFolder runs, because a foldersChanged signal
    // leads to fillFolders, which deletes the items.
    connect(m_dir, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { m_controller.openFolder(item->data(Qt::UserRole).toString()); });
    // The activated signal comes only from the person's choice, so setCurrentIndex in fillDrive
    // does not call chooseDrive again.
    connect(m_drv, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { m_controller.chooseDrive(m_drv->itemData(index).toString()); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 380);
}

QString chooseFolderFrm::choose(const QString &simFolder, QWidget *parent)
{
    // The controller is declared first so that it outlives the dialog, which keeps a reference to
    // it.
    ChooseFolderController controller(simFolder);
    chooseFolderFrm dialog(controller, parent);
    return dialog.exec() == QDialog::Accepted ? controller.result() : QString();
}

void chooseFolderFrm::fillFolders()
{
    const QSignalBlocker blocker(m_dir);
    m_dir->clear();
    const QIcon open = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const FolderRow &row : m_controller.folderRows()) {
        // The tree is drawn by indentation alone: a row of depth 2 gets six spaces before its
        // name.
        auto *item = new QListWidgetItem(row.open ? open : closed, QString(row.depth * 3, QLatin1Char(' ')) + row.name);
        item->setData(Qt::UserRole, row.path);
        item->setToolTip(row.path);
        m_dir->addItem(item);
    }
    m_dir->setCurrentRow(m_controller.currentRow());
}

void chooseFolderFrm::fillDrive()
{
    const QSignalBlocker blocker(m_drv);
    // A drive that is not in the list gives index -1, which leaves the box with no selection.
    m_drv->setCurrentIndex(m_drv->findData(m_controller.drive()));
}

} // namespace installer::wizard
