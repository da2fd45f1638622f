/*
 * Holds the area rows of a scenery library, its current row and two general settings, changes them
 * in answer to clicks and tells listeners by signals. Insertions and removals adjust the current
 * index before they signal, so that it stays on the same row. Adding and editing fill a request,
 * pass it through openEditor and store the returned slots in m_work before ApplyEditorResult runs.
 */
#include "library/scenerylibrary.h"

#include "platform/prompts.h"

namespace library {

SceneryLibrary::SceneryLibrary(QObject *parent) : QObject(parent) {}

SceneryLibrary::~SceneryLibrary() = default;

void SceneryLibrary::setTxtCacheSize(const QString &text)
{
    // An unchanged value sends no signal, so a listener that writes the same text back does not
    // start another round.
    if (m_cacheSize == text)
        return;
    m_cacheSize = text;
    Q_EMIT generalChanged();
}

void SceneryLibrary::setChkEmtyCache(bool ticked)
{
    if (m_cleanOnExit == ticked)
        return;
    m_cleanOnExit = ticked;
    Q_EMIT generalChanged();
}

void SceneryLibrary::setCurrentRow(int index)
{
    // An index out of range means no current row (-1). Nothing is signalled here; selectRow does
    // that.
    m_current = (index >= 0 && index < rowCount()) ? index : -1;
}

void SceneryLibrary::selectRow(int index, bool scrollTo)
{
    setCurrentRow(index);
    Q_EMIT currentRowChanged(m_current, scrollTo);
}

void SceneryLibrary::insertRow(int index, const AreaRow &row)
{
    index = qBound(0, index, rowCount());
    m_rows.insert(index, row);
    // A row inserted at the current index pushes the current row down, so the index follows it.
    // With no current row, -1 is below any index and stays.
    if (m_current >= index)
        ++m_current;
    Q_EMIT rowInserted(index);
}

void SceneryLibrary::removeRow(int index)
{
    if (index < 0 || index >= rowCount())
        return;
    m_rows.removeAt(index);
    // Removing the current row leaves none current and sends no currentRowChanged; a caller that
    // wants another row selected calls selectRow afterwards.
    if (m_current == index)
        m_current = -1;
    else if (m_current > index)
        --m_current;
    Q_EMIT rowRemoved(index);
}

void SceneryLibrary::clearRows()
{
    m_rows.clear();
    m_current = -1;
    Q_EMIT rowsReset();
}

void SceneryLibrary::CloseSceneryCFG()
{
    // Rows go first, so a directly connected listener of rowsReset still finds the old path.
    clearRows();
    m_cfgPath.clear();
}

void SceneryLibrary::toggleActive(int index)
{
    if (index < 0 || index >= rowCount())
        return;
    AreaRow &row = m_rows[index];
    // Whatever is not "true" in some case counts as inactive, so an empty column becomes TRUE.
    const bool active = row.columns[ColActive].toLower() == QLatin1String("true");
    row.columns[ColActive] = active ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
    row.picture = active ? kInactivePicture : kActivePicture;
    Q_EMIT rowChanged(index);
}

void SceneryLibrary::moveRowUp(int index)
{
    if (index <= 0 || index >= rowCount())
        return;
    // A copy, since the insertion may move the list's storage. For index 3 the copy goes in at 2,
    // the original slides to 4 (index + 1) and is removed there, and row 2 is selected.
    const AreaRow row = m_rows[index];
    insertRow(index - 1, row);
    removeRow(index + 1);
    selectRow(index - 1, false);
}

void SceneryLibrary::moveRowDown(int index)
{
    if (index < 0 || index >= rowCount() - 1)
        return;
    const AreaRow row = m_rows[index];
    // For index 1 the copy goes in at 3, behind the neighbour at 2; removing the original at 1
    // then moves it to 2, which is index + 1.
    insertRow(index + 2, row);
    removeRow(index);
    selectRow(index + 1, false);
}

WorkRecordSlots SceneryLibrary::openEditor(const AreaEditorRequest &request)
{
    // The count is held in 16 bits: without the cap, 40000 rows would wrap to -25536.
    m_editorAreaCount = static_cast<qint16>(qMin(rowCount(), 32767));
    // Cleared first, so that without an editor the caller gets empty slots and not the previous
    // result.
    m_work = WorkRecordSlots{};
    if (!m_editor)
        return m_work;
    AreaEditorRequest filled = request;
    filled.areaCount = m_editorAreaCount;
    filled.baseFolder = m_baseFolder;
    return m_editor->editArea(filled);
}

AreaEditorRequest SceneryLibrary::editorRequestFromSlots(const WorkRecordSlots &record) const
{
    AreaEditorRequest request;
    request.title = record[ColTitle];
    request.cacheScenery = !record[ColRemote].isEmpty();
    // A remote path wins over a local one when the row has both.
    request.path = request.cacheScenery ? record[ColRemote] : record[ColLocal];
    request.active = record[ColActive].toLower() == QLatin1String("true");
    request.required = record[ColRequired].toLower() == QLatin1String("true");
    request.layer = record[ColLayer];
    request.defaultTexture = record[ColTextureId] == QLatin1String("1");
    if (!record[ColExclude].isEmpty()) {
        request.exclude = record[ColExclude];
        request.excludeTicked = true;
    }
    // Empty slots are skipped and the list closes up: with only slots 0 and 2 filled, it has two
    // entries.
    for (int k = 0; k < kFlattenCount; ++k) {
        if (!record[ColFlatten0 + k].isEmpty())
            request.flattens << record[ColFlatten0 + k];
    }
    request.flattenTicked = !request.flattens.isEmpty();
    return request;
}

void SceneryLibrary::cmdAddClick()
{
    if (!isLoaded())
        return;
    AreaEditorRequest request;
    request.mode = QStringLiteral("add");
    request.caption = QStringLiteral("Add Scenery Area");
    request.active = true;
    // The new area is offered the layer above the present count: "6" when there are five rows.
    request.layer = QString::number(rowCount() + 1);
    m_work = openEditor(request);
    ApplyEditorResult();
}

void SceneryLibrary::cmdEditClick()
{
    if (m_current < 0 || m_current >= rowCount())
        return;
    WorkRecordSlots record;
    const AreaRow &row = m_rows[m_current];
    for (int c = 0; c < kAreaColumns; ++c)
        record[c] = row.columns[c];
    // Replaces the stored layer text by the one layerOfRow gives, before the request is built from
    // the record.
    record[ColLayer] = QString::number(layerOfRow(m_current));
    AreaEditorRequest request = editorRequestFromSlots(record);
    request.mode = QStringLiteral("edit");
    request.caption = QStringLiteral("Edit Scenery Area");
    m_work = openEditor(request);
    ApplyEditorResult();
}

void SceneryLibrary::cmdDeleteClick()
{
    if (m_current < 0 || m_current >= rowCount())
        return;
    // Kept aside because removeRow sets m_current to -1 when the current row goes.
    const int index = m_current;
    const platform::Answer answer = platform::showMessage(QStringLiteral("Are you sure you want to delete ")
                                                              + m_rows[index].text() + QLatin1Char('?'),
                                                          QStringLiteral("Delete scenery area"),
                                                          platform::Icon::Exclamation, platform::Buttons::YesNo, 2);
    if (answer != platform::Answer::Yes)
        return;
    removeRow(index);
    // The list then makes the row that took the deleted one's place current (the new last row
    // when the last one went).
    if (rowCount() > 0)
        selectRow(qMin(index, rowCount() - 1), true);
}

void SceneryLibrary::cmdMoveUpClick()
{
    // With no current row the index is -1, which moveRowUp and moveRowDown both ignore.
    moveRowUp(m_current);
}

void SceneryLibrary::cmdMoveDownClick()
{
    moveRowDown(m_current);
}

void SceneryLibrary::scenLstItemClick()
{
    m_itemClicked = true;
}

void SceneryLibrary::scenLstMouseDown()
{
    m_itemClicked = false;
}

void SceneryLibrary::scenLstDblClick()
{
    // A mouse press clears the flag and an item click sets it, so a double click toggles only when
    // an item was hit after the last press. It is used up below, so the next toggle needs a new
    // click.
    if (rowCount() == 0 || !m_itemClicked)
        return;
    toggleActive(m_current);
    m_itemClicked = false;
}

} // namespace library
