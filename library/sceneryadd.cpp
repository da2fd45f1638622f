#include "library/scenerylibrary.h"

#include "common/numbers.h"
#include "common/pathtext.h"
#include "library/scenerypaths.h"
#include "platform/prompts.h"

namespace library {

namespace {

constexpr int kSaDataFields = 18;

// The layer a request asks for, placed among rowCount areas: too high or 0 means the top; below
// 0 there is no position in the list, so such an area goes to the bottom.
int placedLayer(const QString &request, int rowCount)
{
    const int asked = common::LeadingWhole16Clamped(request);
    if (asked > rowCount + 1 || asked == 0)
        return rowCount + 1;
    return qMax(asked, 1);
}

AreaRow rowFromSlots(const WorkRecordSlots &slots, bool active)
{
    AreaRow row;
    for (int c = 0; c < kAreaColumns; ++c)
        row.columns[c] = slots[c];
    row.picture = active ? kActivePicture : kInactivePicture;
    return row;
}

struct BglRequest {
    int fallback = 0; // n: the layer when no area holds the file
    QString name;
    qint32 size = 0;
    bool sizeFits = true; // a size beyond 32 bits is no file's size
};

// "L2:abc.bgl:12345" / "H2:abc.bgl": the letter, n, the file name and its size (0: any).
BglRequest splitBglRequest(const QString &request)
{
    QString rest = request.mid(1);
    BglRequest parts;
    parts.fallback = common::LeadingWhole16Clamped(common::NextToken(rest, QStringLiteral(":")));
    parts.name = common::NextToken(rest, QStringLiteral(":"));
    const std::optional<qint32> size = common::RoundToInt32(common::LeadingNumber(rest));
    parts.sizeFits = size.has_value();
    parts.size = size.value_or(0);
    return parts;
}

} // namespace

void SceneryLibrary::AddSceneryArea(const QString &SAData, bool Silent)
{
    QString consumed = SAData;
    AddSceneryArea(consumed, Silent);
}

void SceneryLibrary::AddSceneryArea(QString &SAData, bool Silent)
{
    m_work = WorkRecordSlots{};
    for (int slot = 0; slot < kSaDataFields; ++slot)
        m_work[slot] = common::NextToken(SAData, QStringLiteral("|")).trimmed();
    m_work[ColActive] = m_work[ColActive].toUpper();
    m_work[ColRequired] = m_work[ColRequired].toUpper();

    for (const int slot : {int(ColLocal), int(ColRemote)}) {
        if (!CheckScenPath(m_work[slot], true, m_baseFolder))
            m_work[slot].clear();
    }
    if (m_work[ColLocal].isEmpty() && m_work[ColRemote].isEmpty())
        platform::showMessage(QStringLiteral("Could not find any scenery in current SIF file path!."), m_work[ColTitle],
                              platform::Icon::Critical);

    QString &layer = m_work[ColLayer];
    const QChar kind = layer.isEmpty() ? QChar() : layer.at(0).toUpper();
    if (kind == QLatin1Char('L') || kind == QLatin1Char('H')) {
        const BglRequest bgl = splitBglRequest(layer);
        const bool lower = kind == QLatin1Char('L');
        const int found = bgl.sizeFits ? GetSceneryLayer(bgl.name, lower, bgl.size) : 0;
        // Below the lowest holder takes its layer (it moves up); above the highest is one more.
        layer = QString::number(found == 0 ? bgl.fallback : (lower ? found : found + 1));
    }
    const int L = placedLayer(layer, rowCount());
    layer = QString::number(L);

    if (Silent) {
        insertRow(rowCount() + 1 - L, rowFromSlots(m_work, m_work[ColActive].toLower() == QLatin1String("true")));
        return;
    }
    AreaEditorRequest request = editorRequestFromSlots(m_work);
    request.mode = QStringLiteral("addInstall");
    request.caption = QStringLiteral("Add Scenery Area");
    request.pathEnabled = false;
    m_work = openEditor(request);
    ApplyEditorResult();
}

void SceneryLibrary::ApplyEditorResult()
{
    const int N = rowCount();
    const int L = placedLayer(m_work[ColLayer], N);
    m_work[ColLayer] = QString::number(L);
    int index = N + 1 - L; // 0-based position of N + 2 - L
    const bool active = m_work[ColActive].toUpper() == QLatin1String("TRUE");

    const QString mode = m_work[kModeSlot].left(3);
    AreaRow row = rowFromSlots(m_work, active);
    if (mode == QLatin1String("edi")) {
        if (m_current < 0)
            return;
        // The keys the editor does not show stay with the area.
        row.otherLines = m_rows[m_current].otherLines;
        removeRow(m_current);
        index = qMax(index - 1, 0);
    } else if (mode != QLatin1String("add")) {
        return;
    }
    insertRow(index, row);
    selectRow(index, true);
}

} // namespace library
