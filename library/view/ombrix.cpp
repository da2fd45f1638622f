/*
 * Ties the area list, its buttons and the cache settings to a SceneryLibrary that holds the data;
 * the controls only mirror it. User actions go to the library as slot calls, and the library's
 * signals come back to redraw rows, the current row or the settings. Rows are matched by index
 * alone, so the list must keep the library's order. Code that adds, removes or selects areas in
 * the list blocks its signals, because a selection signal would feed back into setCurrentRow().
 */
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
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace library::view {

using platform::named;

namespace {
// Counts characters, not megabytes, and is smaller than the five digits the box has room for.
constexpr int kCacheSizeTyped = 3;
// The box shows any size a 16-bit number can hold ("32767") whole.
const QString kCacheSizeWidest = QStringLiteral("00000");
// What QLineEdit keeps free on either side of its text, and its cursor.
constexpr int kLineEditMargin = 2;
constexpr int kCursorWidth = 1;
// GapLabel cuts this at the run of blanks into "Cache size:" and "Mb".
const QString kCacheSizeCaption = QStringLiteral("Cache size:          Mb");
} // namespace

Ombrix::Ombrix(QWidget *parent) : QWidget(parent), m_library(new library::SceneryLibrary(this)), m_editor(this)
{
    setObjectName(QStringLiteral("Ombrix"));
    m_library->setEditorHost(&m_editor);
    build();
    bind();
    // The connections report later changes only, so the library's starting state has to be shown
    // here once.
    showRows();
    showCacheRows();
    showGeneral();
}

Ombrix::~Ombrix()
{
    // The library is a child and goes last: it must no longer reach the editor or these widgets.
    m_library->setEditorHost(nullptr);
    // Members are destroyed before the QWidget base deletes its children, so the library outlives
    // m_editor and m_imgLst.
    disconnect(m_library, nullptr, this, nullptr);
}

// Only creates and lays out the controls. It has to run before bind() and the show functions,
// which use these pointers without checking them.
void Ombrix::build()
{
    m_scenLst = named(new QTreeWidget(this), "scenLst");
    m_scenLst->setColumnCount(library::kAreaColumns);
    m_scenLst->setHeaderLabels(library::scenLstCaptions());
    m_scenLst->setRootIsDecorated(false);
    m_scenLst->setUniformRowHeights(true);
    // A view does not take ownership of its delegate, so the list is made its parent.
    m_scenLst->setItemDelegate(new IconRowDelegate(m_scenLst));
    m_scenLst->setAllColumnsShowFocus(true);
    m_scenLst->setSelectionMode(QAbstractItemView::SingleSelection);
    m_scenLst->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Sorting in the view would break the match between item index and library index that the row
    // functions rely on.
    m_scenLst->setSortingEnabled(false);
    m_scenLst->header()->setSectionsMovable(false);
    m_scenLst->header()->resizeSection(library::ColTitle, 220);
    // Mouse presses arrive at the viewport and key presses at the list itself, so eventFilter()
    // has to watch both.
    m_scenLst->viewport()->installEventFilter(this);
    m_scenLst->installEventFilter(this);

    m_cacheLst = named(new QTreeWidget(this), "cacheLst");
    m_cacheLst->setColumnCount(library::kCacheColumns);
    m_cacheLst->setHeaderLabels(library::cacheLstCaptions());
    // Hidden and left out of the layout, like the title and description boxes below, yet still
    // filled from the library.
    m_cacheLst->hide();
    m_txtTitle = named(new QLineEdit(this), "txtTitle");
    m_txtTitle->hide();
    m_txtDescription = named(new QLineEdit(this), "txtDescription");
    m_txtDescription->hide();

    m_chkEmtyCache = named(new QCheckBox(QStringLiteral("Emty cache on exit"), this), "chkEmtyCache");
    m_lblInfo1 = named(new GapLabel(kCacheSizeCaption, this), "lblInfo1");
    // A child of the label, because placeInGap() sets the box's position in the label's
    // coordinates.
    m_txtCacheSize = named(new QLineEdit(m_lblInfo1), "txtCacheSize");
    m_txtCacheSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only typing is limited: a longer size read from the file is shown and written back whole.
    m_txtCacheSize->setValidator(new TypedLengthValidator(kCacheSizeTyped, m_txtCacheSize));
    // Needs the label and the box to exist, as it measures one and then sizes the other around it.
    placeCacheSizeBox();

    m_cmdAdd = named(new QPushButton(QStringLiteral("Add"), this), "cmdAdd");
    m_cmdEdit = named(new QPushButton(QStringLiteral("Edit"), this), "cmdEdit");
    m_cmdDelete = named(new QPushButton(QStringLiteral("Delete"), this), "cmdDelete");
    m_cmdMoveUp = named(new QPushButton(QStringLiteral("Move up"), this), "cmdMoveUp");
    m_cmdMoveDown = named(new QPushButton(QStringLiteral("Move down"), this), "cmdMoveDown");

    auto *side = new QVBoxLayout;
    side->addWidget(m_chkEmtyCache);
    side->addWidget(m_lblInfo1);
    side->addSpacing(8);
    for (QPushButton *button : {m_cmdAdd, m_cmdEdit, m_cmdDelete})
        side->addWidget(button);
    side->addSpacing(24);
    side->addWidget(m_cmdMoveUp);
    side->addWidget(m_cmdMoveDown);
    side->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_scenLst, 1);
    layout->addLayout(side);
}

// Works outwards from the text: with zeros 7 pixels wide and no extra margins, five digits take
// 35, the margins 4 and the cursor 1, which makes 40 before the style adds its frame.
void Ombrix::placeCacheSizeBox()
{
    const QMargins text = m_txtCacheSize->textMargins();
    const QMargins contents = m_txtCacheSize->contentsMargins();
    const int textWidth = m_txtCacheSize->fontMetrics().horizontalAdvance(kCacheSizeWidest) + 2 * kLineEditMargin
                          + kCursorWidth + text.left() + text.right() + contents.left() + contents.right();
    QStyleOptionFrame option;
    option.initFrom(m_txtCacheSize);
    // initFrom() does not set the frame width, and the style works out the frame's share from it.
    option.lineWidth = m_txtCacheSize->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, m_txtCacheSize);
    // Only the width of the result is used; placeInGap() takes the height from the box's own size
    // hint.
    const QSize size = m_txtCacheSize->style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                                 QSize(textWidth, m_txtCacheSize->sizeHint().height()),
                                                                 m_txtCacheSize);
    m_lblInfo1->placeInGap(m_txtCacheSize, size.width());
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
            // Taking out the selected row changes the list's selection. Unblocked, that would set
            // the library's current row; blocked, the library's own choice stands and is shown
            // below.
            const QSignalBlocker block(m_scenLst);
            // The taken item belongs to the caller and must be deleted; an index without an item
            // gives null, which delete accepts.
            delete m_scenLst->takeTopLevelItem(index);
        }
        showCurrent(m_library->currentRow(), false);
    });
    connect(lib, &library::SceneryLibrary::rowChanged, this, [this](int index) {
        // An index that has no item in the list is ignored.
        if (QTreeWidgetItem *item = m_scenLst->topLevelItem(index))
            showRow(item, m_library->scenLst().at(index));
    });
    connect(lib, &library::SceneryLibrary::currentRowChanged, this, &Ombrix::showCurrent);
    connect(lib, &library::SceneryLibrary::generalChanged, this, &Ombrix::showGeneral);

    // Edit, Delete and the moves work on the selected row; a row can stay current with no
    // selection (a Ctrl+click clears it), and is then not worked on.
    connect(m_scenLst, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Single selection leaves at most one item here; none is passed on as -1.
        const QList<QTreeWidgetItem *> selected = m_scenLst->selectedItems();
        m_library->setCurrentRow(selected.isEmpty() ? -1 : m_scenLst->indexOfTopLevelItem(selected.first()));
    });
    connect(m_scenLst, &QTreeWidget::itemClicked, lib, &library::SceneryLibrary::scenLstItemClick);
    connect(m_scenLst, &QTreeWidget::itemDoubleClicked, lib, &library::SceneryLibrary::scenLstDblClick);
    // textEdited reports the user's edits only, so text set by showGeneral() does not come back as
    // input.
    connect(m_txtCacheSize, &QLineEdit::textEdited, lib, &library::SceneryLibrary::setTxtCacheSize);
    connect(m_chkEmtyCache, &QCheckBox::toggled, lib, &library::SceneryLibrary::setChkEmtyCache);
    connect(m_cmdAdd, &QPushButton::clicked, lib, &library::SceneryLibrary::cmdAddClick);
    connect(m_cmdEdit, &QPushButton::clicked, lib, &library::SceneryLibrary::cmdEditClick);
    connect(m_cmdDelete, &QPushButton::clicked, lib, &library::SceneryLibrary::cmdDeleteClick);
    connect(m_cmdMoveUp, &QPushButton::clicked, lib, &library::SceneryLibrary::cmdMoveUpClick);
    connect(m_cmdMoveDown, &QPushButton::clicked, lib, &library::SceneryLibrary::cmdMoveDownClick);
}

bool Ombrix::eventFilter(QObject *watched, QEvent *event)
{
    // A press clears the item-click flag before the click (on release) can set it again, so only
    // a double click that follows a click on an item switches the area. (The second press of a
    // double click reaches the list as the double click itself.)
    if (watched == m_scenLst->viewport() && event->type() == QEvent::MouseButtonPress) {
        m_library->scenLstMouseDown();
        m_scenLst->setFocus(Qt::MouseFocusReason);
    }
    if (watched == m_scenLst && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        m_library->cmdDeleteClick();
        // The key is used up here, so the list does not handle it as well.
        return true;
    }
    // The base returns false, so a watched press still reaches the list after the flag is cleared.
    return QWidget::eventFilter(watched, event);
}

// Works on an item inside or outside the list: showRows() and insertItem() fill it before adding
// it, and rowChanged refreshes it in place.
void Ombrix::showRow(QTreeWidgetItem *item, const library::AreaRow &row) const
{
    for (int column = 0; column < library::kAreaColumns; ++column)
        item->setText(column, row.columns[column]);
    item->setIcon(library::ColTitle, m_imgLst.picture(row.picture));
}

void Ombrix::showRows()
{
    // clear() drops the selection; unblocked, that would set the library's current row to -1
    // before showCurrent() reads it below.
    const QSignalBlocker block(m_scenLst);
    m_scenLst->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_library->rowCount());
    for (const library::AreaRow &row : m_library->scenLst()) {
        auto *item = new QTreeWidgetItem;
        showRow(item, row);
        items << item;
    }
    // Added in one call, so the view handles a single insertion instead of one for each row.
    m_scenLst->addTopLevelItems(items);
    showCurrent(m_library->currentRow(), false);
}

// The library must already hold the new row at this index, since its contents are read from there.
void Ombrix::insertItem(int index)
{
    {
        const QSignalBlocker block(m_scenLst);
        auto *item = new QTreeWidgetItem;
        showRow(item, m_library->scenLst().at(index));
        m_scenLst->insertTopLevelItem(index, item);
    }
    // An insertion above the current row shifts it, so the index is read afresh; the view is not
    // scrolled to it.
    showCurrent(m_library->currentRow(), false);
}

// Makes the list follow the library without reporting back. An index that is negative or past the
// end leaves no current item and no selection.
void Ombrix::showCurrent(int index, bool scrollTo)
{
    const QSignalBlocker block(m_scenLst);
    QTreeWidgetItem *item = index >= 0 ? m_scenLst->topLevelItem(index) : nullptr;
    // Making a row current would scroll to it; only some changes of the selection want that.
    const bool autoScroll = m_scenLst->hasAutoScroll();
    m_scenLst->setAutoScroll(scrollTo);
    m_scenLst->setCurrentItem(item);
    // Commands act on the selected row, so with no current item none may stay marked.
    if (!item)
        m_scenLst->clearSelection();
    // Put back so that the user's own moves through the list scroll as they did before.
    m_scenLst->setAutoScroll(autoScroll);
    if (item && scrollTo)
        m_scenLst->scrollToItem(item);
}

void Ombrix::showGeneral()
{
    const QSignalBlocker blockSize(m_txtCacheSize);
    // setChecked() emits toggled when the state changes, which would go straight back to the
    // library as a user's change.
    const QSignalBlocker blockClean(m_chkEmtyCache);
    // setText() moves the cursor to the end. Skipping equal text leaves it in place if the library
    // answers an edit in the middle of the number with generalChanged.
    if (m_txtCacheSize->text() != m_library->txtCacheSize())
        m_txtCacheSize->setText(m_library->txtCacheSize());
    m_chkEmtyCache->setChecked(m_library->chkEmtyCache());
    m_txtTitle->setText(m_library->txtTitle());
    m_txtDescription->setText(m_library->txtDescription());
}

// No signal blocker is needed, as bind() connects nothing to this list.
void Ombrix::showCacheRows()
{
    m_cacheLst->clear();
    QList<QTreeWidgetItem *> items;
    for (const library::CacheRow &row : m_library->cacheLst()) {
        auto *item = new QTreeWidgetItem;
        for (int column = 0; column < library::kCacheColumns; ++column)
            item->setText(column, row.columns[column]);
        items << item;
    }
    m_cacheLst->addTopLevelItems(items);
}

// This and the operations below hand their arguments to the library as they are. They do not touch
// the controls; the list and settings change only when the library signals it.
void Ombrix::AddSceneryArea(QString &SAData, bool Silent)
{
    m_library->AddSceneryArea(SAData, Silent);
}

bool Ombrix::LoadSceneryCFG(const QString &Path, const QString &FS2KPath)
{
    return m_library->LoadSceneryCFG(Path, FS2KPath);
}

bool Ombrix::SaveSceneryCFG(bool SaveBackup, const QString &SaveAS)
{
    return m_library->SaveSceneryCFG(SaveBackup, SaveAS);
}

void Ombrix::CloseSceneryCFG()
{
    m_library->CloseSceneryCFG();
}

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
