/*
 * Shows one scenery area for editing and passes the person's input to an EditorController, which
 * holds the values. build makes the widgets, bind connects them, and refresh copies the
 * controller's state back into them. Input goes from a widget to the controller, and the
 * controller's changed signal leads to refresh, so what is shown follows the controller. refresh
 * blocks the signals of the widgets it fills, which keeps that circle from running on. Both OK and
 * Cancel ask the controller before the dialog closes.
 */
#include "library/view/addfrm.h"

#include "platform/drivemap.h"
#include "platform/gui/named.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <vector>

namespace library::view {

using platform::named;

namespace {
// Enabled boxes of the two frames are drawn in the window colour, disabled ones in the colour of
// an inactive border, as the frames' check boxes switch them.
void paintBox(QWidget *box, bool enabled)
{
    // Both colours come from the application palette, because the box's own Base may already have
    // been replaced by an earlier call.
    QPalette palette = box->palette();
    const QColor colour = enabled ? QGuiApplication::palette().color(QPalette::Active, QPalette::Base)
                                  : QGuiApplication::palette().color(QPalette::Active, QPalette::Window);
    // All three groups get the colour, so that it follows the enabled argument and not the state
    // of the window.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, colour);
    box->setPalette(palette);
}
} // namespace

addFrm::addFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("addFrm"));
    // This replaces the whole set of flags; minimise and maximise buttons are absent because they
    // are not listed.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);
    // bind needs the widgets that build makes, and refresh comes last to show the controller's
    // initial values.
    build();
    bind();
    refresh();
}

void addFrm::build()
{
    auto *form = new QGridLayout;
    m_txtTitle = named(new QLineEdit(this), "txtTitle");
    m_txtLayer = named(new QLineEdit(this), "txtLayer");
    m_txtPath = named(new QLineEdit(this), "txtPath");
    m_cmdBrowse = named(new QPushButton(QStringLiteral("..."), this), "cmdBrowse");
    m_cmdBrowse->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    form->addWidget(new QLabel(QStringLiteral("Title:"), this), 0, 0);
    form->addWidget(m_txtTitle, 0, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Layer:"), this), 1, 0);
    form->addWidget(m_txtLayer, 1, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Path:"), this), 2, 0);
    form->addWidget(m_txtPath, 2, 1);
    form->addWidget(m_cmdBrowse, 2, 2);
    form->setColumnMinimumWidth(1, 320);

    m_optLocal = named(new QRadioButton(QStringLiteral("Use scenery directly"), this), "optLocal");
    m_optRemote = named(new QRadioButton(QStringLiteral("Cache scenery"), this), "optRemote");
    m_chkActive = named(new QCheckBox(QStringLiteral("Scenery Active"), this), "chkActive");
    m_chkTexture = named(new QCheckBox(QStringLiteral("Default terrain texture"), this), "chkTexture");
    m_chkRequired = named(new QCheckBox(QStringLiteral("Scenery Required"), this), "chkRequired");
    auto *options = new QGridLayout;
    options->addWidget(m_optLocal, 0, 0);
    options->addWidget(m_optRemote, 1, 0);
    options->addWidget(m_chkActive, 0, 1);
    options->addWidget(m_chkTexture, 1, 1);
    options->addWidget(m_chkRequired, 2, 1);

    auto *excludeFrame = new QFrame(this);
    excludeFrame->setFrameShape(QFrame::StyledPanel);
    auto *excludeLayout = new QVBoxLayout(excludeFrame);
    m_chkExclude = named(new QCheckBox(QStringLiteral("Exclude"), excludeFrame), "chkExclude");
    m_txtExclude = named(new QLineEdit(excludeFrame), "txtExclude");
    excludeLayout->addWidget(m_chkExclude);
    excludeLayout->addWidget(m_txtExclude);

    auto *flattenFrame = new QFrame(this);
    flattenFrame->setFrameShape(QFrame::StyledPanel);
    auto *flattenLayout = new QGridLayout(flattenFrame);
    m_chkFlatten = named(new QCheckBox(QStringLiteral("Flatten"), flattenFrame), "chkFlatten");
    m_txtFlatten = named(new QLineEdit(flattenFrame), "txtFlatten");
    m_cmdAddFlatten = named(new QPushButton(QStringLiteral("Add"), flattenFrame), "cmdAddFlatten");
    m_cmdDeleteFlatten = named(new QPushButton(QStringLiteral("Delete"), flattenFrame), "cmdDeleteFlatten");
    m_lstFlatten = named(new QListWidget(flattenFrame), "lstFlatten");
    m_lstFlatten->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstFlatten->setMinimumHeight(fontMetrics().height() * 6);
    flattenLayout->addWidget(m_chkFlatten, 0, 0, 1, 3);
    flattenLayout->addWidget(m_txtFlatten, 1, 0);
    flattenLayout->addWidget(m_cmdAddFlatten, 1, 1);
    flattenLayout->addWidget(m_cmdDeleteFlatten, 1, 2);
    flattenLayout->addWidget(m_lstFlatten, 2, 0, 1, 3);

    m_cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    m_cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
    // Enter in a line edit presses this default button, unless eventFilter takes the key first.
    m_cmdOK->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);

    m_DRV = named(new QListWidget(this), "DRV");
    m_DRV->addItems(platform::DriveMap::current().drives());
    m_DRV->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(options);
    layout->addWidget(excludeFrame);
    layout->addWidget(flattenFrame);
    layout->addLayout(buttons);
    // The dialog keeps the size its contents ask for and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void addFrm::bind()
{
    library::EditorController *c = &m_controller;
    // textEdited fires on typing but not on setText, so a box filled by refresh does not come back
    // as an edit.
    connect(m_txtTitle, &QLineEdit::textEdited, c, &library::EditorController::setTitle);
    connect(m_txtLayer, &QLineEdit::textEdited, c, &library::EditorController::setLayer);
    connect(m_txtPath, &QLineEdit::textEdited, c, &library::EditorController::setPath);
    connect(m_txtExclude, &QLineEdit::textEdited, c, &library::EditorController::setExcludeText);
    connect(m_txtFlatten, &QLineEdit::textEdited, c, &library::EditorController::setFlattenText);
    // clicked is used because toggled would also report the button that loses its mark when the
    // other is chosen.
    connect(m_optLocal, &QRadioButton::clicked, c, &library::EditorController::chooseLocal);
    connect(m_optRemote, &QRadioButton::clicked, c, &library::EditorController::chooseRemote);
    // toggled fires on setChecked too, so the check boxes depend on the blockers in refresh.
    connect(m_chkActive, &QCheckBox::toggled, c, &library::EditorController::setActive);
    connect(m_chkTexture, &QCheckBox::toggled, c, &library::EditorController::setTexture);
    connect(m_chkRequired, &QCheckBox::toggled, c, &library::EditorController::setRequired);
    // This box decides whether its text box can be used, so refresh is called directly and does
    // not wait for the controller's changed signal.
    connect(m_chkExclude, &QCheckBox::toggled, this, [this](bool on) {
        m_controller.setExcludeChecked(on);
        refresh();
    });
    connect(m_chkFlatten, &QCheckBox::toggled, this, [this](bool on) {
        m_controller.setFlattenChecked(on);
        refresh();
    });
    connect(m_cmdAddFlatten, &QPushButton::clicked, c, &library::EditorController::addFlatten);
    connect(m_cmdDeleteFlatten, &QPushButton::clicked, c, &library::EditorController::deleteFlatten);
    // This signal covers the arrow keys, while itemClicked covers a click on the row that is
    // already current, which changes no row. A click on another row arrives through both, so
    // clickFlatten must bear the same row twice.
    connect(m_lstFlatten, &QListWidget::currentRowChanged, c, &library::EditorController::clickFlatten);
    connect(m_lstFlatten, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { m_controller.clickFlatten(m_lstFlatten->row(item)); });
    connect(m_cmdBrowse, &QPushButton::clicked, c, &library::EditorController::browse);
    // The dialog closes as accepted only when the controller takes the values; otherwise it stays
    // open.
    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        if (m_controller.accept())
            accept();
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, &addFrm::reject);
    connect(c, &library::EditorController::changed, this, &addFrm::refresh);
    // As a filter, the dialog sees the key presses of these two widgets before they do.
    m_txtFlatten->installEventFilter(this);
    m_lstFlatten->installEventFilter(this);
}

bool addFrm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the flatten box adds the switch being typed rather than closing the dialog, and
    // Delete in the flatten list removes the selected switch.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == m_txtFlatten && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            m_controller.addFlatten();
            // true ends the event here; passed on, Enter would travel from the box to the dialog
            // and press OK.
            return true;
        }
        if (watched == m_lstFlatten && key == Qt::Key_Delete) {
            m_controller.deleteFlatten();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void addFrm::refresh()
{
    const library::EditorController &c = m_controller;
    // A widget that refresh writes and whose signals bind connects belongs in this list.
    const QList<QObject *> controls{m_txtTitle,   m_txtLayer,   m_txtPath,     m_optLocal,   m_optRemote,
                                    m_chkActive,  m_chkTexture, m_chkRequired, m_chkExclude, m_txtExclude,
                                    m_chkFlatten, m_txtFlatten, m_lstFlatten};
    // The blockers last until the function returns. Without them setChecked would emit toggled,
    // call the setter again and, for Exclude and Flatten, start another refresh inside this one
    // while later widgets still show old values.
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(controls.size());
    for (QObject *control : controls)
        blockers.emplace_back(control);

    setWindowTitle(c.caption());
    m_txtTitle->setText(c.title());
    m_txtLayer->setText(c.layer());
    m_txtPath->setText(c.path());
    m_txtPath->setEnabled(c.pathEditable());
    m_cmdBrowse->setEnabled(c.pathEditable());
    // Radio buttons in one group cannot both be cleared once one is checked, so switch
    // exclusivity off while showing the controller's choice.
    m_optLocal->setAutoExclusive(false);
    m_optRemote->setAutoExclusive(false);
    m_optLocal->setChecked(c.useLocal());
    m_optRemote->setChecked(c.useRemote());
    // Switched back on so that a click on one button clears the other again.
    m_optLocal->setAutoExclusive(true);
    m_optRemote->setAutoExclusive(true);
    m_chkActive->setChecked(c.active());
    m_chkTexture->setChecked(c.texture());
    m_chkRequired->setChecked(c.required());

    m_chkExclude->setChecked(c.excludeChecked());
    m_txtExclude->setText(c.excludeText());
    m_txtExclude->setEnabled(c.excludeEnabled());

    m_chkFlatten->setChecked(c.flattenChecked());
    m_txtFlatten->setText(c.flattenText());
    // The list is refilled only when its texts differ. A click on a row may lead here through
    // clickFlatten, and clearing the list would delete the clicked item while its signal is still
    // being handled.
    QStringList shown;
    for (int i = 0; i < m_lstFlatten->count(); ++i)
        shown << m_lstFlatten->item(i)->text();
    if (shown != c.flattenList()) {
        m_lstFlatten->clear();
        m_lstFlatten->addItems(c.flattenList());
    }
    // This follows the refill, since clear drops the current row. A row of -1 leaves none current.
    m_lstFlatten->setCurrentRow(c.flattenRow());
    for (QWidget *w : std::initializer_list<QWidget *>{m_txtFlatten, m_lstFlatten, m_cmdAddFlatten, m_cmdDeleteFlatten})
        w->setEnabled(c.flattenEnabled());
    paintFrameBoxes();
}

// Reads the same controller state that refresh passes to setEnabled, so the colour and the enabled
// state agree.
void addFrm::paintFrameBoxes()
{
    paintBox(m_txtExclude, m_controller.excludeEnabled());
    paintBox(m_txtFlatten, m_controller.flattenEnabled());
    paintBox(m_lstFlatten, m_controller.flattenEnabled());
}

// Cancel, Escape and the window's close button all arrive here, as QDialog turns the last two into
// reject. When requestClose returns false the dialog stays open.
void addFrm::reject()
{
    if (m_controller.requestClose())
        QDialog::reject();
}

void addFrm::showEvent(QShowEvent *event)
{
    // QDialog may place the window itself, so the base runs first and the move below overrides it.
    QDialog::showEvent(event);
    // Centres the dialog in the area left free by the taskbar: with a screen centre of (959, 519)
    // and a 400 by 500 dialog, whose centre is (199, 249), it moves to (760, 270).
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace library::view
