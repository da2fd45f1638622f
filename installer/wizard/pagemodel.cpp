/*
 * Keeps the state of the wizard window in hash tables keyed by control and list name, and signals
 * changes to whoever shows it. A control setter copies the old Control, changes the stored one
 * through edit() and lets changed() compare the two, so writing an equal value stays silent. The
 * page, caption, picture and default button are guarded in the same way by a direct comparison.
 * Lists work differently: a change of rows is signalled without comparison, and the selected row
 * is then adjusted to fit. New values are stored before their signal goes out, so a slot that
 * reads the model sees the new state.
 */
#include "installer/wizard/pagemodel.h"

namespace installer::wizard {

namespace {

// The constructor gives each of these lists an empty table and no selection. A list name missing
// here still works when rows are set, but listNames() does not report it.
const QStringList kLists{QStringLiteral("reqLst"), QStringLiteral("addedLst"), QStringLiteral("reqScenLst"),
                         QStringLiteral("SIFLst")};

} // namespace

QString PageName(Page page)
{
    // There is no default case, so a compiler can warn when a new Page value is not handled; the
    // return below the switch covers values outside the enum.
    switch (page) {
    case Page::None:
        return QString();
    case Page::F1:
        return QStringLiteral("F1");
    case Page::F2:
        return QStringLiteral("F2");
    case Page::F3:
        return QStringLiteral("F3");
    case Page::F31:
        return QStringLiteral("F31");
    case Page::F4:
        return QStringLiteral("F4");
    case Page::F5:
        return QStringLiteral("F5");
    case Page::F6:
        return QStringLiteral("F6");
    case Page::F7:
        return QStringLiteral("F7");
    case Page::F8:
        return QStringLiteral("F8");
    case Page::F9:
        return QStringLiteral("F9");
    case Page::F10:
        return QStringLiteral("F10");
    }
    return QString();
}

// Has to cover every field of Control: changed() relies on it, and a field left out here could
// change without controlChanged being sent.
bool Control::operator==(const Control &other) const
{
    return text == other.text && enabled == other.enabled && visible == other.visible && checked == other.checked
           && bold == other.bold && maximum == other.maximum && value == other.value;
}

// The order of the add() calls is the order controlNames() returns. The values set here are the
// window's starting state; nothing can be connected yet, so no signal is needed.
PageModel::PageModel(QObject *parent)
    : QObject(parent), m_caption(QStringLiteral("Torvex v2.0")), m_defaultButton(QStringLiteral("nextCmd"))
{
    add(QStringLiteral("helpCmd"), QStringLiteral("&Help"));
    add(QStringLiteral("backCmd"), QStringLiteral("< &Back"));
    add(QStringLiteral("nextCmd"), QStringLiteral("&Next >"));
    add(QStringLiteral("cancelCmd"), QStringLiteral("&Cancel"));
    // F2
    add(QStringLiteral("sifTxt"), QStringLiteral("C:\\"));
    add(QStringLiteral("findSIFCmd"), QStringLiteral("..."));
    add(QStringLiteral("lblSifInfo"), QStringLiteral("click here!"));
    // F3, F31
    add(QStringLiteral("licenseTxt"), QString());
    add(QStringLiteral("readmeTxt"), QString());
    // F4
    add(QStringLiteral("nameLbl"), QString());
    add(QStringLiteral("authorLbl"), QString());
    add(QStringLiteral("findCmd"), QStringLiteral("Find on PC"));
    add(QStringLiteral("downloadCmd"), QStringLiteral("Download"));
    add(QStringLiteral("F3Img"), QString());
    // Written directly, because add() has no parameter for the value.
    edit(QStringLiteral("F3Img")).value = 1;
    // F5
    add(QStringLiteral("optFS2000"), QStringLiteral("Flight Simulator 2000"));
    add(QStringLiteral("optFS2002"), QStringLiteral("Flight Simulator 2002"));
    add(QStringLiteral("lblInfo1"), QStringLiteral("Enter your ... main folder path:"));
    add(QStringLiteral("FSPathTxt"), QStringLiteral("C:\\"));
    add(QStringLiteral("findFSCmd"), QStringLiteral("..."));
    // F6
    add(QStringLiteral("advOpt"), QStringLiteral("Advanced installation"));
    // These four start disabled to match the unticked advOpt above; advOptClick in the controller
    // switches the same four together.
    add(QStringLiteral("scenLbl"), QStringLiteral("Scenery install folder:"), false);
    add(QStringLiteral("scenFolderTxt"), QString(), false);
    add(QStringLiteral("findScenCmd"), QStringLiteral("..."), false);
    add(QStringLiteral("editScenOpt"), QStringLiteral("Edit the Scenery Library manually"), false);
    // F7
    for (const char *name : {"lblF7Title", "lblF7Author", "lblF7Version", "lblF7Required", "lblF7Free", "lblF7Path"})
        add(QString::fromLatin1(name), QString());
    // F8
    add(QStringLiteral("overallProg"), QString());
    add(QStringLiteral("curOpLbl"), QString());
    add(QStringLiteral("currentProg"), QString());
    add(QStringLiteral("P1lbl"), QStringLiteral("- Prepare installation"));
    // The phase pictures start hidden and appear one by one through setPhaseDone.
    add(QStringLiteral("P1pic"), QString(), true, false);
    add(QStringLiteral("P2lbl"), QStringLiteral("- File processing"));
    add(QStringLiteral("P2pic"), QString(), true, false);
    // P4 is added before P3, which puts the integrity check ahead of the library update in the
    // control order.
    add(QStringLiteral("P4Lbl"), QStringLiteral("- Control file integrity "));
    add(QStringLiteral("P4Pic"), QString(), true, false);
    add(QStringLiteral("P3lbl"), QStringLiteral("- Update Scenery Library"));
    add(QStringLiteral("P3pic"), QString(), true, false);
    // F10
    add(QStringLiteral("infoLbl1"), QString());
    add(QStringLiteral("readmeCmd"), QStringLiteral("&View Readme file"));
    add(QStringLiteral("startFSCmd"), QString());
    add(QStringLiteral("newInstallChk"), QStringLiteral("&Start new installation on exit"));
    for (const QString &list : kLists) {
        m_rows.insert(list, {});
        m_current.insert(list, -1);
    }
}

// Each name may be added only once: a second call would replace the control but list its name
// twice in m_order.
void PageModel::add(const QString &name, const QString &text, bool enabled, bool visible)
{
    Control control;
    control.text = text;
    control.enabled = enabled;
    control.visible = visible;
    m_controls.insert(name, control);
    m_order << name;
}

// An unknown name reads as enabled and visible, since those are the defaults of Control. The
// reference points into the hash, so it must not be kept across an edit() that may insert; the
// setters take a copy for that reason.
const Control &PageModel::control(const QString &name) const
{
    static const Control none;
    const auto it = m_controls.constFind(name);
    return it == m_controls.constEnd() ? none : *it;
}

// Creates the control if the name is unknown and puts it at the end of the order. A misspelt name
// in a setter therefore goes unnoticed and leaves the intended control as it was.
Control &PageModel::edit(const QString &name)
{
    auto it = m_controls.find(name);
    if (it == m_controls.end()) {
        m_order << name;
        it = m_controls.insert(name, Control());
    }
    return *it;
}

// Call it after the edit, with a copy taken before it. For a name not known until then the copy is
// a default Control, so setting a default value on it adds the control without a signal.
void PageModel::changed(const QString &name, const Control &before)
{
    if (control(name) != before)
        Q_EMIT controlChanged(name);
}

void PageModel::setText(const QString &name, const QString &text)
{
    const Control before = control(name);
    edit(name).text = text;
    changed(name, before);
}

void PageModel::appendText(const QString &name, const QString &piece)
{
    // A piece that is not empty always changes the text, so no old copy is needed. Holding one
    // would force the whole text to be duplicated at each append, which is costly for a long
    // licence.
    if (piece.isEmpty())
        return;
    edit(name).text += piece;
    Q_EMIT controlChanged(name);
}

void PageModel::setEnabled(const QString &name, bool enabled)
{
    const Control before = control(name);
    edit(name).enabled = enabled;
    changed(name, before);
}

void PageModel::setVisible(const QString &name, bool visible)
{
    const Control before = control(name);
    edit(name).visible = visible;
    changed(name, before);
}

void PageModel::setChecked(const QString &name, bool checked)
{
    const Control before = control(name);
    edit(name).checked = checked;
    changed(name, before);
}

void PageModel::setBold(const QString &name, bool bold)
{
    const Control before = control(name);
    edit(name).bold = bold;
    changed(name, before);
}

void PageModel::setMaximum(const QString &name, qint64 maximum)
{
    const Control before = control(name);
    edit(name).maximum = maximum;
    changed(name, before);
}

void PageModel::setValue(const QString &name, double value)
{
    const Control before = control(name);
    edit(name).value = value;
    changed(name, before);
}

QStringList PageModel::listNames() const
{
    return kLists;
}

// Returns a reference to the stored table, or to a shared empty one for an unknown list; copy it
// if the list may change while it is in use.
const QList<QStringList> &PageModel::rows(const QString &list) const
{
    static const QList<QStringList> none;
    const auto it = m_rows.constFind(list);
    return it == m_rows.constEnd() ? none : *it;
}

void PageModel::setRows(const QString &list, const QList<QStringList> &rows)
{
    m_rows[list] = rows;
    Q_EMIT rowsChanged(list);
    // Rows from the old table have no meaning in the new one, so the selection is dropped.
    // currentRowChanged follows only if a row was selected.
    setCurrentRow(list, -1);
}

void PageModel::appendRow(const QString &list, const QStringList &row)
{
    m_rows[list].append(row);
    Q_EMIT rowsChanged(list);
}

// Keeps the selection on the same row where it can. With 5 rows and row 3 selected, removing row 1
// moves the selection to 2. Removing the selected row keeps the index, which now means the next
// row, without a currentRowChanged; if it was the last row, the new last one is selected, or -1
// when the list is empty. An index out of range does nothing.
void PageModel::removeRow(const QString &list, int index)
{
    QList<QStringList> &rows = m_rows[list];
    if (index < 0 || index >= rows.size())
        return;
    rows.removeAt(index);
    Q_EMIT rowsChanged(list);
    const int current = currentRow(list);
    // Compared with the size after the removal: with row 4 of 5 selected and row 0 removed, 4 is
    // past the end of the 4 rows left and becomes 3, still the same row.
    if (current >= rows.size())
        setCurrentRow(list, rows.isEmpty() ? -1 : int(rows.size()) - 1);
    else if (current > index)
        setCurrentRow(list, current - 1);
}

int PageModel::currentRow(const QString &list) const
{
    return m_current.value(list, -1);
}

void PageModel::setCurrentRow(const QString &list, int index)
{
    // The range is checked against the rows stored now, so new rows must be in place before one of
    // them is selected. With 3 rows, index 3 becomes -1.
    if (index < -1 || index >= rows(list).size())
        index = -1;
    if (m_current.value(list, -1) == index)
        return;
    m_current[list] = index;
    Q_EMIT currentRowChanged(list, index);
}

void PageModel::showPage(Page page)
{
    // Asking for the page already shown sends no signal, so a view that refreshes on pageChanged
    // does not do so again.
    if (m_page == page)
        return;
    m_page = page;
    Q_EMIT pageChanged(page);
}

void PageModel::setWindowCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    Q_EMIT windowCaptionChanged(caption);
}

void PageModel::setSidePicture(const QString &windowsPath)
{
    if (m_picture == windowsPath)
        return;
    m_picture = windowsPath;
    Q_EMIT sidePictureChanged(windowsPath);
}

void PageModel::setDefaultButton(const QString &name)
{
    if (m_defaultButton == name)
        return;
    m_defaultButton = name;
    Q_EMIT defaultButtonChanged(name);
}

// Keeps no state and makes no comparison: each call sends the signal, even for the same control
// twice, and a request made before a view is connected is lost.
void PageModel::requestFocus(const QString &name)
{
    Q_EMIT focusRequested(name);
}

// A plain flag, not a counter: after two calls with false, a single call with true enables the
// window again.
void PageModel::setWindowEnabled(bool enabled)
{
    if (m_windowEnabled == enabled)
        return;
    m_windowEnabled = enabled;
    Q_EMIT windowEnabledChanged(enabled);
}

} // namespace installer::wizard
