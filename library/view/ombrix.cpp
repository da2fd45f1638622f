#include "library/view/ombrix.h"

#include "library/view/gaplabel.h"
#include "library/view/iconrowdelegate.h"
#include "library/view/typedlengthvalidator.h"
#include "platform/gui/named.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace library::view {

using platform::named;

namespace {
constexpr int kCacheSizeTyped = 3;
// The box shows any size a 16-bit number can hold ("32767") whole.
const QString kCacheSizeWidest = QStringLiteral("00000");
// What QLineEdit keeps free on either side of its text, and its cursor.
constexpr int kLineEditMargin = 2;
constexpr int kCursorWidth = 1;
const QString kCacheSizeCaption = QStringLiteral("Cache size:          Mb");
} // namespace

Ombrix::Ombrix(QWidget *parent)
    : QWidget(parent), m_library(new library::SceneryLibrary(this)), m_editor(this)
{
    setObjectName(QStringLiteral("Ombrix"));
    m_library->setEditorHost(&m_editor);
    build();
    bind();
    showRows();
    showCacheRows();
    showGeneral();
}

Ombrix::~Ombrix()
{
    // The library is a child and goes last: it must no longer reach the editor or these widgets.
    m_library->setEditorHost(nullptr);
    disconnect(m_library, nullptr, this, nullptr);
}

void Ombrix::build()
{
    scenLst = named(new QTreeWidget(this), "scenLst");
    scenLst->setColumnCount(library::kAreaColumns);
    scenLst->setHeaderLabels(library::scenLstCaptions());
    scenLst->setRootIsDecorated(false);
    scenLst->setUniformRowHeights(true);
    scenLst->setItemDelegate(new IconRowDelegate(scenLst));
    scenLst->setAllColumnsShowFocus(true);
    scenLst->setSelectionMode(QAbstractItemView::SingleSelection);
    scenLst->setSelectionBehavior(QAbstractItemView::SelectRows);
    scenLst->setSortingEnabled(false);
    scenLst->header()->setSectionsMovable(false);
    scenLst->header()->resizeSection(library::ColTitle, 220);
    scenLst->viewport()->installEventFilter(this);
    scenLst->installEventFilter(this);

    cacheLst = named(new QTreeWidget(this), "cacheLst");
    cacheLst->setColumnCount(library::kCacheColumns);
    cacheLst->setHeaderLabels(library::cacheLstCaptions());
    cacheLst->hide();
    txtTitle = named(new QLineEdit(this), "txtTitle");
    txtTitle->hide();
    txtDescription = named(new QLineEdit(this), "txtDescription");
    txtDescription->hide();

    chkEmtyCache = named(new QCheckBox(QStringLiteral("Emty cache on exit"), this), "chkEmtyCache");
    lblInfo1 = named(new GapLabel(kCacheSizeCaption, this), "lblInfo1");
    txtCacheSize = named(new QLineEdit(lblInfo1), "txtCacheSize");
    txtCacheSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only typing is limited: a longer size read from the file is shown and written back whole.
    txtCacheSize->setValidator(new TypedLengthValidator(kCacheSizeTyped, txtCacheSize));
    placeCacheSizeBox();

    cmdAdd = named(new QPushButton(QStringLiteral("Add"), this), "cmdAdd");
    cmdEdit = named(new QPushButton(QStringLiteral("Edit"), this), "cmdEdit");
    cmdDelete = named(new QPushButton(QStringLiteral("Delete"), this), "cmdDelete");
    cmdMoveUp = named(new QPushButton(QStringLiteral("Move up"), this), "cmdMoveUp");
    cmdMoveDown = named(new QPushButton(QStringLiteral("Move down"), this), "cmdMoveDown");

    auto *side = new QVBoxLayout;
    side->addWidget(chkEmtyCache);
    side->addWidget(lblInfo1);
    side->addSpacing(8);
    for (QPushButton *button : {cmdAdd, cmdEdit, cmdDelete})
        side->addWidget(button);
    side->addSpacing(24);
    side->addWidget(cmdMoveUp);
    side->addWidget(cmdMoveDown);
    side->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(scenLst, 1);
    layout->addLayout(side);
}

void Ombrix::placeCacheSizeBox()
{
    const QMargins text = txtCacheSize->textMargins();
    const QMargins contents = txtCacheSize->contentsMargins();
    const int textWidth = txtCacheSize->fontMetrics().horizontalAdvance(kCacheSizeWidest) + 2 * kLineEditMargin
                          + kCursorWidth + text.left() + text.right() + contents.left() + contents.right();
    QStyleOptionFrame option;
    option.initFrom(txtCacheSize);
    option.lineWidth = txtCacheSize->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, txtCacheSize);
    const QSize size = txtCacheSize->style()->sizeFromContents(
        QStyle::CT_LineEdit, &option, QSize(textWidth, txtCacheSize->sizeHint().height()), txtCacheSize);
    lblInfo1->placeInGap(txtCacheSize, size.width());
}

void Ombrix::bind()
{
    library::SceneryLibrary *lib = m_library;
    connect(lib, &library::SceneryLibrary::rowsReset, this, [this] {
        showRows();
        showCacheRows();
        showGeneral();
    });
    connect(lib, &library::SceneryLibrary::rowInserted, this, &Ombrix::insertItem);
    connect(lib, &library::SceneryLibrary::rowRemoved, this, [this](int index) {
        {
            const QSignalBlocker block(scenLst);
            delete scenLst->takeTopLevelItem(index);
        }
        showCurrent(m_library->currentRow(), false);
    });
    connect(lib, &library::SceneryLibrary::rowChanged, this, [this](int index) {
        if (QTreeWidgetItem *item = scenLst->topLevelItem(index))
            showRow(item, m_library->scenLst().at(index));
    });
    connect(lib, &library::SceneryLibrary::currentRowChanged, this, &Ombrix::showCurrent);
    connect(lib, &library::SceneryLibrary::generalChanged, this, &Ombrix::showGeneral);

    // Edit, Delete and the moves work on the selected row; a row can stay current with no
    // selection (a Ctrl+click clears it), and is then not worked on.
    connect(scenLst, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem *> selected = scenLst->selectedItems();
        m_library->setCurrentRow(selected.isEmpty() ? -1 : scenLst->indexOfTopLevelItem(selected.first()));
    });
    connect(scenLst, &QTreeWidget::itemClicked, lib, &library::SceneryLibrary::scenLstItemClick);
    connect(scenLst, &QTreeWidget::itemDoubleClicked, lib, &library::SceneryLibrary::scenLstDblClick);
    connect(txtCacheSize, &QLineEdit::textEdited, lib, &library::SceneryLibrary::setTxtCacheSize);
    connect(chkEmtyCache, &QCheckBox::toggled, lib, &library::SceneryLibrary::setChkEmtyCache);
    connect(cmdAdd, &QPushButton::clicked, lib, &library::SceneryLibrary::cmdAddClick);
    connect(cmdEdit, &QPushButton::clicked, lib, &library::SceneryLibrary::cmdEditClick);
    connect(cmdDelete, &QPushButton::clicked, lib, &library::SceneryLibrary::cmdDeleteClick);
    connect(cmdMoveUp, &QPushButton::clicked, lib, &library::SceneryLibrary::cmdMoveUpClick);
    connect(cmdMoveDown, &QPushButton::clicked, lib, &library::SceneryLibrary::cmdMoveDownClick);
}

bool Ombrix::eventFilter(QObject *watched, QEvent *event)
{
    // A press clears the item-click flag before the click (on release) can set it again, so only
    // a double click that follows a click on an item switches the area. (The second press of a
    // double click reaches the list as the double click itself.)
    if (watched == scenLst->viewport() && event->type() == QEvent::MouseButtonPress) {
        m_library->scenLstMouseDown();
        scenLst->setFocus(Qt::MouseFocusReason);
    }
    if (watched == scenLst && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        m_library->cmdDeleteClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Ombrix::showRow(QTreeWidgetItem *item, const library::AreaRow &row) const
{
    for (int column = 0; column < library::kAreaColumns; ++column)
        item->setText(column, row.columns[column]);
    item->setIcon(library::ColTitle, m_imgLst.picture(row.picture));
}

void Ombrix::showRows()
{
    const QSignalBlocker block(scenLst);
    scenLst->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_library->rowCount());
    for (const library::AreaRow &row : m_library->scenLst()) {
        auto *item = new QTreeWidgetItem;
        showRow(item, row);
        items << item;
    }
    scenLst->addTopLevelItems(items);
    showCurrent(m_library->currentRow(), false);
}

void Ombrix::insertItem(int index)
{
    {
        const QSignalBlocker block(scenLst);
        auto *item = new QTreeWidgetItem;
        showRow(item, m_library->scenLst().at(index));
        scenLst->insertTopLevelItem(index, item);
    }
    showCurrent(m_library->currentRow(), false);
}

void Ombrix::showCurrent(int index, bool scrollTo)
{
    const QSignalBlocker block(scenLst);
    QTreeWidgetItem *item = index >= 0 ? scenLst->topLevelItem(index) : nullptr;
    // Making a row current would scroll to it; only some changes of the selection want that.
    const bool autoScroll = scenLst->hasAutoScroll();
    scenLst->setAutoScroll(scrollTo);
    scenLst->setCurrentItem(item);
    if (!item)
        scenLst->clearSelection();
    scenLst->setAutoScroll(autoScroll);
    if (item && scrollTo)
        scenLst->scrollToItem(item);
}

void Ombrix::showGeneral()
{
    const QSignalBlocker blockSize(txtCacheSize);
    const QSignalBlocker blockClean(chkEmtyCache);
    if (txtCacheSize->text() != m_library->txtCacheSize())
        txtCacheSize->setText(m_library->txtCacheSize());
    chkEmtyCache->setChecked(m_library->chkEmtyCache());
    txtTitle->setText(m_library->txtTitle());
    txtDescription->setText(m_library->txtDescription());
}

void Ombrix::showCacheRows()
{
    cacheLst->clear();
    QList<QTreeWidgetItem *> items;
    for (const library::CacheRow &row : m_library->cacheLst()) {
        auto *item = new QTreeWidgetItem;
        for (int column = 0; column < library::kCacheColumns; ++column)
            item->setText(column, row.columns[column]);
        items << item;
    }
    cacheLst->addTopLevelItems(items);
}

void Ombrix::AddSceneryArea(QString &SAData, bool Silent) { m_library->AddSceneryArea(SAData, Silent); }

bool Ombrix::LoadSceneryCFG(const QString &Path, const QString &FS2KPath)
{
    return m_library->LoadSceneryCFG(Path, FS2KPath);
}

bool Ombrix::SaveSceneryCFG(bool SaveBackup, const QString &SaveAS)
{
    return m_library->SaveSceneryCFG(SaveBackup, SaveAS);
}

void Ombrix::CloseSceneryCFG() { m_library->CloseSceneryCFG(); }

qint32 Ombrix::GetSceneryLayer(const QString &BGL_File, bool Lower, qint32 BGL_Size)
{
    return m_library->GetSceneryLayer(BGL_File, Lower, BGL_Size);
}

QString Ombrix::GetSceneryPath(const QString &BGL_Name, qint32 BGL_Size, bool DeleteArea)
{
    return m_library->GetSceneryPath(BGL_Name, BGL_Size, DeleteArea);
}

QString Ombrix::GetSceneryName(const QString &BGL_Name, qint32 BGL_Size)
{
    return m_library->GetSceneryName(BGL_Name, BGL_Size);
}

} // namespace library::view
