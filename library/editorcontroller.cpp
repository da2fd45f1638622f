/*
 * Holds the state of the area editor and checks it when OK is pressed. open() fills the fields
 * from a request, the setters and flatten methods change them, and accept() checks title, path and
 * layer in that order before copying them into the work record. The mode steers the layer limit
 * and the question on closing, and accept() clears it on success. The changed signal tells the
 * view to read the fields again.
 */
#include "library/editorcontroller.h"

#include "common/numbers.h"
#include "library/scenerypaths.h"
#include "platform/profileline.h"
#include "platform/prompts.h"

namespace library {

namespace {
const QString kModeEdit = QStringLiteral("edit");
const QString kModeAddInstall = QStringLiteral("addInstall");
} // namespace

EditorController::EditorController(QObject *parent) : QObject(parent) {}

// The signal goes out when cleaning altered the text, since the view then still shows the typed
// version; otherwise both already agree.
void EditorController::setLine(QString &field, const QString &text)
{
    field = platform::withoutLineBreaks(text);
    if (field != text)
        Q_EMIT changed();
}

void EditorController::open(const AreaEditorRequest &request)
{
    m_mode = request.mode;
    m_caption = request.caption;
    m_areaCount = request.areaCount;
    m_baseFolder = request.baseFolder;
    m_pathEditable = request.pathEnabled;
    m_title = platform::withoutLineBreaks(request.title);
    m_path = platform::withoutLineBreaks(request.path);
    if (request.cacheScenery)
        chooseRemote();
    else
        chooseLocal();
    m_active = request.active;
    m_required = request.required;
    m_layer = platform::withoutLineBreaks(request.layer);
    m_texture = request.defaultTexture;
    m_excludeText = platform::withoutLineBreaks(request.exclude);
    m_excludeChecked = request.excludeTicked;
    // Entries beyond kFlattenCount are cut off, as the work record has no slots for them.
    m_flattens = request.flattens.mid(0, kFlattenCount);
    for (QString &flatten : m_flattens)
        flatten = platform::withoutLineBreaks(flatten);
    m_flattenChecked = request.flattenTicked;
    m_flattenText.clear();
    // No row is selected at the start, so Delete does nothing until an entry is clicked or added.
    m_flattenRow = -1;
    Q_EMIT changed();
}

void EditorController::chooseLocal()
{
    m_useLocal = true;
    m_useRemote = false;
}

void EditorController::chooseRemote()
{
    m_useLocal = false;
    m_useRemote = true;
}

void EditorController::addFlatten()
{
    const QString text = m_flattenText.trimmed();
    if (text.isEmpty())
        return;
    if (m_flattens.size() >= kFlattenCount) {
        platform::showMessage(QStringLiteral("You are allowed a maximum of 10 flatten switches!"),
                              QStringLiteral("Maximum flatten switches"), platform::Icon::Exclamation);
        return;
    }
    // Selecting the new entry must not copy it back into the box.
    m_addingFlatten = true;
    m_flattens << text;
    // The new entry becomes the selected row, so a Delete straight after Add removes it.
    clickFlatten(m_flattens.size() - 1);
    m_addingFlatten = false;
    Q_EMIT changed();
}

void EditorController::clickFlatten(int row)
{
    if (row < 0 || row >= m_flattens.size())
        return;
    m_flattenRow = row;
    if (!m_addingFlatten)
        m_flattenText = m_flattens.at(row);
    Q_EMIT changed();
}

void EditorController::deleteFlatten()
{
    if (m_flattens.isEmpty() || m_flattenRow < 0 || m_flattenRow >= m_flattens.size())
        return;
    m_flattens.removeAt(m_flattenRow);
    // Without this reset the index would point at the next entry, and a second Delete would remove
    // that one unasked.
    m_flattenRow = -1;
    m_flattenText.clear();
    Q_EMIT changed();
}

void EditorController::browse()
{
    const QString folder = BrowseForFolder();
    if (folder.isEmpty())
        return;
    m_path = folder;
    Q_EMIT changed();
}

// With 5 areas, adding allows layers 1 to 6, because the new area may go on top of the others;
// editing allows 1 to 5, as the number of areas stays the same. The "addInstall" mode counts as
// adding.
bool EditorController::checkLayer()
{
    const int layer = common::LeadingWhole16Clamped(m_layer);
    const int upper = m_mode == kModeEdit ? m_areaCount : m_areaCount + 1;
    if (layer >= 1 && layer <= upper)
        return true;
    platform::showMessage(QStringLiteral("The Layer must be between 1 and %1.").arg(upper),
                          QStringLiteral("Layer error"), platform::Icon::Exclamation);
    return false;
}

bool EditorController::accept()
{
    // Emptied before any check, so a refused OK leaves the mode slot empty, which means not
    // accepted, and no value from an earlier attempt remains.
    for (QString &slot : m_result)
        slot.clear();
    if (m_title.isEmpty()) {
        platform::showMessage(QStringLiteral("Please enter a Scenery Title"), QStringLiteral("Enter title"),
                              platform::Icon::Exclamation);
        return false;
    }
    QString path = m_path;
    const bool pathOk = CheckPathEntry(path, m_baseFolder);
    // The check works on a copy and may rewrite it. A rewritten path is kept and shown even when
    // the check fails, so the person goes on from that text.
    if (path != m_path) {
        m_path = path;
        Q_EMIT changed();
    }
    if (!pathOk)
        return false;
    if (!checkLayer())
        return false;

    const QString yes = QStringLiteral("TRUE"), no = QStringLiteral("FALSE");
    m_result[ColTitle] = m_title;
    // One of the two path slots is filled; the other stays empty from the clearing above.
    if (m_useLocal)
        m_result[ColLocal] = m_path;
    else if (m_useRemote)
        m_result[ColRemote] = m_path;
    m_result[ColActive] = m_active ? yes : no;
    m_result[ColRequired] = m_required ? yes : no;
    m_result[ColLayer] = m_layer;
    if (m_texture)
        m_result[ColTextureId] = QStringLiteral("1");
    if (m_excludeChecked && !m_excludeText.trimmed().isEmpty())
        m_result[ColExclude] = m_excludeText.trimmed();
    // The tick decides, not the list: unticked, the entries stay in the editor but none reaches
    // the result. List order gives the slot, so the first entry goes to ColFlatten0.
    if (m_flattenChecked) {
        for (int i = 0; i < m_flattens.size() && i < kFlattenCount; ++i)
            m_result[ColFlatten0 + i] = m_flattens.at(i);
    }
    // The slot takes the mode before it is cleared. With m_mode empty, a requestClose() that
    // follows a successful OK passes without the abort question.
    m_result[kModeSlot] = m_mode;
    m_mode.clear();
    return true;
}

// Asks in "addInstall" mode alone, where closing gives up an update that new scenery needs; Yes
// means abort and lets the editor close.
bool EditorController::requestClose()
{
    if (m_mode != kModeAddInstall)
        return true;
    const platform::Answer answer = platform::showMessage(
        QStringLiteral("This update is needed to make the new scenery work with FS2000.\r\n\r\n"
                       "Do you want to abort Scenery Library update?"),
        QStringLiteral("Abort Scenery Library update"), platform::Icon::Exclamation, platform::Buttons::YesNo, 2);
    return answer == platform::Answer::Yes;
}

} // namespace library
