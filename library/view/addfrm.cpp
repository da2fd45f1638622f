#include "library/view/addfrm.h"

#include "platform/gui/named.h"
#include "platform/drivemap.h"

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
    QPalette palette = box->palette();
    const QColor colour = enabled ? QGuiApplication::palette().color(QPalette::Active, QPalette::Base)
                                  : QGuiApplication::palette().color(QPalette::Active, QPalette::Window);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, colour);
    box->setPalette(palette);
}
} // namespace

addFrm::addFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("addFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    build();
    bind();
    refresh();
}

void addFrm::build()
{
    auto *form = new QGridLayout;
    txtTitle = named(new QLineEdit(this), "txtTitle");
    txtLayer = named(new QLineEdit(this), "txtLayer");
    txtPath = named(new QLineEdit(this), "txtPath");
    cmdBrowse = named(new QPushButton(QStringLiteral("..."), this), "cmdBrowse");
    cmdBrowse->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    form->addWidget(new QLabel(QStringLiteral("Title:"), this), 0, 0);
    form->addWidget(txtTitle, 0, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Layer:"), this), 1, 0);
    form->addWidget(txtLayer, 1, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Path:"), this), 2, 0);
    form->addWidget(txtPath, 2, 1);
    form->addWidget(cmdBrowse, 2, 2);
    form->setColumnMinimumWidth(1, 320);

    optLocal = named(new QRadioButton(QStringLiteral("Use scenery directly"), this), "optLocal");
    optRemote = named(new QRadioButton(QStringLiteral("Cache scenery"), this), "optRemote");
    chkActive = named(new QCheckBox(QStringLiteral("Scenery Active"), this), "chkActive");
    chkTexture = named(new QCheckBox(QStringLiteral("Default terrain texture"), this), "chkTexture");
    chkRequired = named(new QCheckBox(QStringLiteral("Scenery Required"), this), "chkRequired");
    auto *options = new QGridLayout;
    options->addWidget(optLocal, 0, 0);
    options->addWidget(optRemote, 1, 0);
    options->addWidget(chkActive, 0, 1);
    options->addWidget(chkTexture, 1, 1);
    options->addWidget(chkRequired, 2, 1);

    auto *excludeFrame = new QFrame(this);
    excludeFrame->setFrameShape(QFrame::StyledPanel);
    auto *excludeLayout = new QVBoxLayout(excludeFrame);
    chkExclude = named(new QCheckBox(QStringLiteral("Exclude"), excludeFrame), "chkExclude");
    txtExclude = named(new QLineEdit(excludeFrame), "txtExclude");
    excludeLayout->addWidget(chkExclude);
    excludeLayout->addWidget(txtExclude);

    auto *flattenFrame = new QFrame(this);
    flattenFrame->setFrameShape(QFrame::StyledPanel);
    auto *flattenLayout = new QGridLayout(flattenFrame);
    chkFlatten = named(new QCheckBox(QStringLiteral("Flatten"), flattenFrame), "chkFlatten");
    txtFlatten = named(new QLineEdit(flattenFrame), "txtFlatten");
    cmdAddFlatten = named(new QPushButton(QStringLiteral("Add"), flattenFrame), "cmdAddFlatten");
    cmdDeleteFlatten = named(new QPushButton(QStringLiteral("Delete"), flattenFrame), "cmdDeleteFlatten");
    lstFlatten = named(new QListWidget(flattenFrame), "lstFlatten");
    lstFlatten->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFlatten->setMinimumHeight(fontMetrics().height() * 6);
    flattenLayout->addWidget(chkFlatten, 0, 0, 1, 3);
    flattenLayout->addWidget(txtFlatten, 1, 0);
    flattenLayout->addWidget(cmdAddFlatten, 1, 1);
    flattenLayout->addWidget(cmdDeleteFlatten, 1, 2);
    flattenLayout->addWidget(lstFlatten, 2, 0, 1, 3);

    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
    cmdOK->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    DRV = named(new QListWidget(this), "DRV");
    DRV->addItems(platform::DriveMap::current().drives());
    DRV->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(options);
    layout->addWidget(excludeFrame);
    layout->addWidget(flattenFrame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void addFrm::bind()
{
    library::EditorController *c = &m_controller;
    connect(txtTitle, &QLineEdit::textEdited, c, &library::EditorController::setTitle);
    connect(txtLayer, &QLineEdit::textEdited, c, &library::EditorController::setLayer);
    connect(txtPath, &QLineEdit::textEdited, c, &library::EditorController::setPath);
    connect(txtExclude, &QLineEdit::textEdited, c, &library::EditorController::setExcludeText);
    connect(txtFlatten, &QLineEdit::textEdited, c, &library::EditorController::setFlattenText);
    connect(optLocal, &QRadioButton::clicked, c, &library::EditorController::chooseLocal);
    connect(optRemote, &QRadioButton::clicked, c, &library::EditorController::chooseRemote);
    connect(chkActive, &QCheckBox::toggled, c, &library::EditorController::setActive);
    connect(chkTexture, &QCheckBox::toggled, c, &library::EditorController::setTexture);
    connect(chkRequired, &QCheckBox::toggled, c, &library::EditorController::setRequired);
    connect(chkExclude, &QCheckBox::toggled, this, [this](bool on) {
        m_controller.setExcludeChecked(on);
        refresh();
    });
    connect(chkFlatten, &QCheckBox::toggled, this, [this](bool on) {
        m_controller.setFlattenChecked(on);
        refresh();
    });
    connect(cmdAddFlatten, &QPushButton::clicked, c, &library::EditorController::addFlatten);
    connect(cmdDeleteFlatten, &QPushButton::clicked, c, &library::EditorController::deleteFlatten);
    connect(lstFlatten, &QListWidget::currentRowChanged, c, &library::EditorController::clickFlatten);
    connect(lstFlatten, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { m_controller.clickFlatten(lstFlatten->row(item)); });
    connect(cmdBrowse, &QPushButton::clicked, c, &library::EditorController::browse);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (m_controller.accept())
            accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &addFrm::reject);
    connect(c, &library::EditorController::changed, this, &addFrm::refresh);
    txtFlatten->installEventFilter(this);
    lstFlatten->installEventFilter(this);
}

bool addFrm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the flatten box adds the switch being typed rather than closing the dialog, and
    // Delete in the flatten list removes the selected switch.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == txtFlatten && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            m_controller.addFlatten();
            return true;
        }
        if (watched == lstFlatten && key == Qt::Key_Delete) {
            m_controller.deleteFlatten();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void addFrm::refresh()
{
    const library::EditorController &c = m_controller;
    const QList<QObject *> controls{txtTitle, txtLayer, txtPath, optLocal, optRemote, chkActive,
                                    chkTexture, chkRequired, chkExclude, txtExclude, chkFlatten,
                                    txtFlatten, lstFlatten};
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(controls.size());
    for (QObject *control : controls)
        blockers.emplace_back(control);

    setWindowTitle(c.caption());
    txtTitle->setText(c.title());
    txtLayer->setText(c.layer());
    txtPath->setText(c.path());
    txtPath->setEnabled(c.pathEditable());
    cmdBrowse->setEnabled(c.pathEditable());
    // Radio buttons in one group cannot both be cleared once one is checked, so switch
    // exclusivity off while showing the controller's choice.
    optLocal->setAutoExclusive(false);
    optRemote->setAutoExclusive(false);
    optLocal->setChecked(c.useLocal());
    optRemote->setChecked(c.useRemote());
    optLocal->setAutoExclusive(true);
    optRemote->setAutoExclusive(true);
    chkActive->setChecked(c.active());
    chkTexture->setChecked(c.texture());
    chkRequired->setChecked(c.required());

    chkExclude->setChecked(c.excludeChecked());
    txtExclude->setText(c.excludeText());
    txtExclude->setEnabled(c.excludeEnabled());

    chkFlatten->setChecked(c.flattenChecked());
    txtFlatten->setText(c.flattenText());
    QStringList shown;
    for (int i = 0; i < lstFlatten->count(); ++i)
        shown << lstFlatten->item(i)->text();
    if (shown != c.flattenList()) {
        lstFlatten->clear();
        lstFlatten->addItems(c.flattenList());
    }
    lstFlatten->setCurrentRow(c.flattenRow());
    for (QWidget *w : std::initializer_list<QWidget *>{txtFlatten, lstFlatten, cmdAddFlatten, cmdDeleteFlatten})
        w->setEnabled(c.flattenEnabled());
    paintFrameBoxes();
}

void addFrm::paintFrameBoxes()
{
    paintBox(txtExclude, m_controller.excludeEnabled());
    paintBox(txtFlatten, m_controller.flattenEnabled());
    paintBox(lstFlatten, m_controller.flattenEnabled());
}

void addFrm::reject()
{
    if (m_controller.requestClose())
        QDialog::reject();
}

void addFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace library::view
