/*
 * Draws the controller's state and passes the user's actions on to it, deciding nothing about the
 * compilation itself. Clicks call the controller, its changed signal runs refresh, and refresh
 * sets the list, the check boxes and the enabled states from the controller again. Help, quitting
 * and closing are settled by the controller too: it signals the first two, and closeEvent asks it
 * about the third. The controller is held by reference, so it must outlive the window.
 */
#include "compiler/view/mainfrm.h"

#include "compiler/compilercontroller.h"
#include "compiler/view/helpfrm.h"
#include "compiler/view/rowimages.h"
#include "platform/gui/centre.h"
#include "platform/gui/named.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace compiler::view {

using platform::named;

mainFrm::mainFrm(compiler::CompilerController &controller, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_controller(controller), m_label1(named(new QLabel(QStringLiteral("Select SIF file:"), this), "Label1")),
      m_sifTxt(named(new QLineEdit(this), "sifTxt")),
      m_findSif(named(new QPushButton(QStringLiteral("..."), this), "findSIFCmd")),
      m_label2(named(new QLabel(QStringLiteral("Locate files required by the SIF-file:"), this), "Label2")),
      m_list(named(new QTreeWidget(this), "SIFLst")),
      m_locate(named(new QPushButton(QStringLiteral("&Locate"), this), "locateCmd")),
      m_exe(named(new QCheckBox(QStringLiteral("Compile to single EXE setup file"), this), "exeChk")),
      m_include(named(new QCheckBox(QStringLiteral("Include Torvex Setup files (Extra 2.8 MB)"), this), "includeChk")),
      m_help(named(new QPushButton(QStringLiteral("&Help"), this), "helpCmd")),
      m_compile(named(new QPushButton(QStringLiteral("&Compile"), this), "Command1")),
      m_exit(named(new QPushButton(QStringLiteral("E&xit"), this), "Command3")), m_notLocatedImage(NotLocatedImage()),
      m_locatedImage(LocatedImage())
{
    setObjectName(QStringLiteral("mainFrm"));
    setWindowTitle(QStringLiteral("Zelvane v2.0"));

    m_sifTxt->setReadOnly(true);
    m_findSif->setFixedWidth(32);
    m_list->setHeaderLabels({QStringLiteral("FilePath"), QStringLiteral("others")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A located path keeps its file name in sight.
    m_list->setTextElideMode(Qt::ElideMiddle);
    // Otherwise the last column would take the spare width; this way the path column stretches and
    // the second keeps its 70 pixels.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->resizeSection(1, 70);
    m_include->setEnabled(false);
    m_compile->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_label1, 0, 0, 1, 2);
    grid->addWidget(m_sifTxt, 1, 0);
    grid->addWidget(m_findSif, 1, 1);
    grid->addWidget(m_label2, 2, 0, 1, 2);
    grid->addWidget(m_list, 3, 0);
    auto *side = new QVBoxLayout;
    side->addWidget(m_locate);
    side->addStretch();
    grid->addLayout(side, 3, 1);
    grid->addWidget(m_exe, 4, 0, 1, 2);
    grid->addWidget(m_include, 5, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_help);
    buttons->addStretch();
    buttons->addWidget(m_compile);
    buttons->addWidget(m_exit);
    grid->addLayout(buttons, 6, 0, 1, 2);
    // Larger fonts grow the window rather than clip its texts.
    setFixedSize(QSize(520, 380).expandedTo(minimumSizeHint()));

    connect(m_findSif, &QPushButton::clicked, &m_controller, &compiler::CompilerController::chooseSif);
    // With no row selected the controller is given -1, so locate has to cope with that value.
    connect(m_locate, &QPushButton::clicked, this, [this] { m_controller.locate(selectedRow()); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { m_controller.locate(m_list->indexOfTopLevelItem(item)); });
    // The clicked signal comes from the user's action and not from setChecked, so refresh can set
    // the box without calling the controller back.
    connect(m_exe, &QCheckBox::clicked, &m_controller, &compiler::CompilerController::setExeChecked);
    connect(m_include, &QCheckBox::clicked, &m_controller, &compiler::CompilerController::setIncludeChecked);
    connect(m_help, &QPushButton::clicked, &m_controller, &compiler::CompilerController::help);
    connect(m_compile, &QPushButton::clicked, &m_controller, &compiler::CompilerController::compile);
    connect(m_exit, &QPushButton::clicked, &m_controller, &compiler::CompilerController::exitProgram);
    connect(&m_controller, &compiler::CompilerController::changed, this, &mainFrm::refresh);
    connect(&m_controller, &compiler::CompilerController::helpRequested, this, &mainFrm::showHelp);
    connect(&m_controller, &compiler::CompilerController::quitRequested, this,
            [](int code) { QCoreApplication::exit(code); });
    // The changed signal reports later changes only; this call shows the state the controller
    // already has.
    refresh();
}

// Defined here because the header only declares helpFrm, and the unique_ptr needs the complete
// class to delete it.
mainFrm::~mainFrm() = default;

// Gives the index of the selected row, which is also its index in the controller's rows because
// refresh adds the items in that order. The list allows one selection, so the first is the only
// one; none gives -1.
int mainFrm::selectedRow() const
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first());
}

void mainFrm::refresh()
{
    m_sifTxt->setText(m_controller.sifPath());
    m_sifTxt->setToolTip(m_controller.sifPath());

    const compiler::RequiredRows &rows = m_controller.rows();
    // Must be read before the list is cleared, since clearing drops the selection. It is restored
    // by position, not by file: with row 2 selected, a new list of five rows selects row 2 again,
    // while a list of two rows selects nothing.
    const int selected = selectedRow();
    {
        // Keeps the list from signalling the clearing and the new current row while it is being
        // rebuilt.
        const QSignalBlocker block(m_list);
        m_list->clear();
        for (const compiler::RequiredRow &row : rows) {
            auto *item = new QTreeWidgetItem(m_list, {row.text, row.picture ? QStringLiteral("picture") : QString()});
            item->setIcon(0, row.located ? m_locatedImage : m_notLocatedImage);
            item->setToolTip(0, row.text);
        }
        // The current row too, so that the keyboard goes on from where it was.
        if (selected >= 0 && selected < rows.size())
            m_list->setCurrentItem(m_list->topLevelItem(selected));
    }

    const QSignalBlocker blockExe(m_exe);
    const QSignalBlocker blockInclude(m_include);
    // During a compilation the controls are inert; the window itself stays enabled, or the message
    // boxes it owns would be disabled with it.
    const bool idle = !m_controller.busy();
    for (QWidget *control : std::initializer_list<QWidget *>{m_findSif, m_list, m_locate, m_help, m_compile, m_exit})
        control->setEnabled(idle);
    // A check box needs both conditions, so it is greyed during a compilation even when the
    // controller would allow it, but it still shows its mark.
    m_exe->setEnabled(idle && m_controller.exeEnabled());
    m_exe->setChecked(m_controller.exeChecked());
    m_include->setEnabled(idle && m_controller.includeEnabled());
    m_include->setChecked(m_controller.includeChecked());
    // Disabling the window disables its children whatever was set above. Enabling it again brings
    // back only those that were not disabled themselves, so the two levels do not disturb each
    // other.
    setEnabled(m_controller.windowEnabled());
}

void mainFrm::showHelp()
{
    // The window is made at the first request and then kept, so finished is connected only once
    // and helpClosed is not called twice for one closing.
    if (!m_helpWindow) {
        m_helpWindow = std::make_unique<helpFrm>();
        // Having no parent, the help window would not block this one by itself; application
        // modality does, and it has to be set before the window is shown.
        m_helpWindow->setWindowModality(Qt::ApplicationModal);
        // A dialog emits finished for its button and for the title bar's close alike, so the
        // controller hears of either.
        connect(m_helpWindow.get(), &QDialog::finished, &m_controller, &compiler::CompilerController::helpClosed);
    }
    m_helpWindow->show();
    m_helpWindow->raise();
}

void mainFrm::showEvent(QShowEvent *event)
{
    // Only the first showing centres the window; a later one, such as after minimizing, leaves it
    // where the user put it.
    if (!m_centred) {
        platform::centreOnScreen(*this);
        m_centred = true;
    }
    QWidget::showEvent(event);
}

void mainFrm::closeEvent(QCloseEvent *event)
{
    // A refusal from the controller keeps the window open.
    if (!m_controller.closing()) {
        event->ignore();
        return;
    }
    // The help window is not a child of this one, so closing this window would leave it on the
    // screen.
    if (m_helpWindow)
        m_helpWindow->close();
    event->accept();
}

void mainFrm::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the default button unless another button has the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A plain QWidget does not press its default button on Enter as a QDialog does, so it is
        // done here. A click on a disabled button does nothing, so Enter has no effect during a
        // compilation.
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        (focused ? focused : m_compile)->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace compiler::view
