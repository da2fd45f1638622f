#include "library/scenerylibrary.h"

#include "common/pathtext.h"
#include "common/profiletext.h"
#include "library/scenerycfgfile.h"
#include "library/scenerycfgreader.h"
#include "platform/codepage.h"
#include "platform/drivemap.h"
#include "platform/trailingbackslash.h"

#include <QFileDevice>

#include <algorithm>
#include <numeric>

namespace library {

namespace {

// The layer column as shown: "00" before one character, "0" before two.
QString layerColumn(const QString &layer)
{
    if (layer.size() == 1)
        return QLatin1String("00") + layer;
    if (layer.size() == 2)
        return QLatin1Char('0') + layer;
    return layer;
}

bool isDigits(const QString &s)
{
    return !s.isEmpty()
           && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The order of the rows by their layer texts, from the highest, equal texts in file order.
// Whole numbers compare as numbers, so that a library of a thousand areas or more keeps its
// order; other texts, and the empty one, compare as text without regard to case.
QList<int> orderByLayerDescending(const QStringList &layers)
{
    qsizetype width = 0;
    for (const QString &layer : layers) {
        if (isDigits(layer))
            width = qMax(width, layer.size());
    }
    // An ASCII key is lower-cased once, so that comparing it is a plain compare; that gives the
    // order a comparison without regard to case gives.
    struct Key {
        QString text;
        bool folded;
    };
    QList<Key> keys;
    keys.reserve(layers.size());
    for (const QString &layer : layers) {
        QString text = isDigits(layer) && layer.size() < width ? layer.rightJustified(width, QLatin1Char('0')) : layer;
        const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
        keys.append({ascii ? text.toLower() : text, ascii});
    }
    QList<int> order(layers.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Key &x = keys[a];
        const Key &y = keys[b];
        return x.text.compare(y.text, x.folded && y.folded ? Qt::CaseSensitive : Qt::CaseInsensitive) > 0;
    });
    return order;
}

const int kRefusedNumber = static_cast<int>(QFileDevice::ReadError);

} // namespace

// A file that this reader would misread and a save would then rewrite as something else is
// refused, and the library left unloaded, so that no save replaces it.
bool SceneryLibrary::readableAsLibrary(const QString &path, const QByteArray &bytes)
{
    QString why;
    if (!platform::isAsciiCompatible())
        why = QStringLiteral("The code page %1 does not keep ASCII text as it is, so %2 cannot be read with it. "
                             "The file was left as it is.")
                  .arg(platform::codePageName(), path);
    else if (common::LooksLikeUtf16(bytes))
        why = QStringLiteral("%1 is UTF-16 text; a scenery library is read and written as ANSI text. "
                             "The file was left as it is.")
                  .arg(path);
    if (why.isEmpty())
        return true;
    m_cfgPath.clear();
    m_rows.clear();
    m_current = -1;
    Q_EMIT rowsReset();
    reportCfgError(QStringLiteral("Error in LoadSceneryCFG"), {kRefusedNumber, why});
    return false;
}

bool SceneryLibrary::LoadSceneryCFG(const QString &Path, const QString &FS2KPath)
{
    m_cfgPath = Path;
    m_baseFolder = platform::withTrailingBackslash(FS2KPath.isEmpty() ? common::FolderOf(Path) : FS2KPath);

    // Taken before reading: a change while reading shows as a change since the load.
    m_loadedStamp = platform::fileStampOf(platform::toHost(Path));
    const CfgFileRead read = readCfgFile(Path);
    if (!readableAsLibrary(Path, read.ok ? read.bytes : QByteArray()))
        return false;
    const SceneryCfgReader cfg(read.ok ? common::DecodeProfileBytes(read.bytes).text : QString());
    const QString general = QStringLiteral("general");

    QString cacheSize = cfg.value(general, SceneryCfgReader::KeyCacheSize);
    if (cacheSize.isEmpty())
        cacheSize = QStringLiteral("50M");
    m_cacheSize = cacheSize.chopped(1);
    QString clean = cfg.value(general, SceneryCfgReader::KeyCleanOnExit);
    if (clean.isEmpty())
        clean = QStringLiteral("true");
    m_cleanOnExit = clean.toLower() == QLatin1String("true");
    m_title = cfg.value(general, SceneryCfgReader::KeyTitle);
    m_description = cfg.value(general, SceneryCfgReader::KeyDescription);
    Q_EMIT generalChanged();

    m_rows.clear();
    m_current = -1;
    if (!read.ok) {
        Q_EMIT rowsReset();
        reportCfgError(QStringLiteral("Error in LoadSceneryCFG"), read.error);
        return false;
    }

    // Columns 0 ... 17 hold the keys of the same number.
    static_assert(int(SceneryCfgReader::KeyRequired) == int(ColRequired));
    QList<const SceneryCfgReader::Section *> areas;
    QStringList layers;
    areas.reserve(cfg.areaHeaders().size());
    layers.reserve(cfg.areaHeaders().size());
    for (const QString &section : cfg.areaHeaders()) {
        const SceneryCfgReader::Section *found = cfg.section(section);
        areas << found;
        layers << (found ? layerColumn(found->values[SceneryCfgReader::KeyLayer]) : QString());
    }
    m_rows.reserve(areas.size());
    for (const int i : orderByLayerDescending(layers)) {
        AreaRow &row = m_rows.emplace_back();
        if (areas[i]) {
            std::copy_n(areas[i]->values.cbegin(), kAreaColumns, row.columns.begin());
            row.otherLines = areas[i]->otherLines;
        }
        row.columns[ColLayer] = layers[i];
        row.picture = row.columns[ColActive].compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                          ? kActivePicture
                          : kInactivePicture;
    }

    m_cacheRows.clear();
    for (const QString &section : cfg.cacheHeaders()) {
        CacheRow row;
        row.columns[0] = section;
        if (const SceneryCfgReader::Section *found = cfg.section(section)) {
            std::copy_n(found->values.cbegin() + 1, kAreaColumns - 1, row.columns.begin() + 1);
            row.columns[ColCacheTitle] = found->values[SceneryCfgReader::KeyTitle];
            row.otherLines = found->otherLines;
        }
        m_cacheRows.append(std::move(row));
    }
    const SceneryCfgReader::Section *generalSection = cfg.section(general);
    m_generalOtherLines = generalSection ? generalSection->otherLines : QStringList();
    m_otherSections = cfg.otherSections();

    Q_EMIT rowsReset();
    return true;
}

bool SceneryLibrary::changedOnDisk() const
{
    return isLoaded() && platform::fileStampOf(platform::toHost(m_cfgPath)) != m_loadedStamp;
}

} // namespace library
