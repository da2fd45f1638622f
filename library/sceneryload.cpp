#include "library/scenerylibrary.h"

#include "common/pathtext.h"
#include "common/profile.h"
#include "library/scenerycfgfile.h"
#include "platform/codepage.h"

#include <QStringView>

#include <algorithm>

namespace {

// The keys of columns 1 ... 17, in column order.
const std::array<QString, kAreaColumns> kColumnKeys = {
    QStringLiteral("title"),     QStringLiteral("local"),      QStringLiteral("remote"),
    QStringLiteral("active"),    QStringLiteral("layer"),      QStringLiteral("texture_id"),
    QStringLiteral("exclude"),   QStringLiteral("flatten.0"),  QStringLiteral("flatten.1"),
    QStringLiteral("flatten.2"), QStringLiteral("flatten.3"),  QStringLiteral("flatten.4"),
    QStringLiteral("flatten.5"), QStringLiteral("flatten.6"),  QStringLiteral("flatten.7"),
    QStringLiteral("flatten.8"), QStringLiteral("flatten.9"),  QStringLiteral("required"),
};

// A value as the 200-byte profile buffer gives it back.
QString iniValue(const ProfileIndex &index, const QString &section, const QString &key)
{
    return index.value(section, key).left(kReadIniLimit);
}

// The section headers of one kind ("[area." / "[cache."), in file order: each line is looked at
// where it begins; the name is the trimmed line without its first and last character.
QStringList sectionHeaders(const QString &text, QLatin1String opening)
{
    QStringList names;
    const QStringView all(text);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = all.size();
        const QStringView line = all.mid(start, end - start);
        if (line.startsWith(opening, Qt::CaseInsensitive)) {
            const QStringView trimmed = line.trimmed();
            names << trimmed.mid(1, trimmed.size() - 2).toString();
        }
        start = end + 1;
    }
    return names;
}

// Layer texts ordered as numbers (from the highest), so that a library of a thousand areas or
// more keeps its order; other texts, and the empty one, compare as text without regard to case.
void sortByLayerDescending(QList<AreaRow> &rows)
{
    auto isDigits = [](const QString &s) {
        return !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    qsizetype width = 0;
    for (const AreaRow &row : rows) {
        if (isDigits(row.columns[ColLayer]))
            width = qMax(width, row.columns[ColLayer].size());
    }
    QList<QPair<QString, int>> keys;
    keys.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QString &layer = rows[i].columns[ColLayer];
        keys.append({isDigits(layer) ? layer.rightJustified(width, QLatin1Char('0')) : layer, i});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) > 0;
    });
    QList<AreaRow> sorted;
    sorted.reserve(rows.size());
    for (const auto &key : keys)
        sorted.append(std::move(rows[key.second]));
    rows = std::move(sorted);
}

} // namespace

void SceneryLibrary::LoadSceneryCFG(const QString &Path, const QString &FS2KPath)
{
    m_cfgPath = Path;
    m_baseFolder = FS2KPath.isEmpty() ? FolderOf(Path) : FS2KPath;
    if (!m_baseFolder.endsWith(QLatin1Char('\\')))
        m_baseFolder += QLatin1Char('\\');

    const CfgFileRead read = readCfgFile(Path);
    const QString text = read.ok ? platform::fromAnsi(read.bytes) : QString();
    const ProfileIndex index = ProfileIndex::parse(text);
    const QString general = QStringLiteral("general");

    QString cacheSize = iniValue(index, general, QStringLiteral("cache_size"));
    if (cacheSize.isEmpty())
        cacheSize = QStringLiteral("50M");
    m_cacheSize = cacheSize.chopped(1);
    QString clean = iniValue(index, general, QStringLiteral("clean_on_exit"));
    if (clean.isEmpty())
        clean = QStringLiteral("true");
    m_cleanOnExit = clean.toLower() == QLatin1String("true");
    m_title = iniValue(index, general, QStringLiteral("title"));
    m_description = iniValue(index, general, QStringLiteral("description"));
    Q_EMIT generalChanged();

    m_rows.clear();
    m_current = -1;
    if (!read.ok) {
        Q_EMIT rowsReset();
        reportCfgError(QStringLiteral("Error in LoadSceneryCFG"), read.error);
        return;
    }

    for (const QString &section : sectionHeaders(text, QLatin1String("[area."))) {
        AreaRow row;
        for (int c = 0; c < kAreaColumns; ++c)
            row.columns[c] = iniValue(index, section, kColumnKeys[c]);
        row.picture = row.columns[ColActive].toLower() == QLatin1String("true") ? kActivePicture : kInactivePicture;
        QString &layer = row.columns[ColLayer];
        if (layer.size() == 1)
            layer.prepend(QLatin1String("00"));
        else if (layer.size() == 2)
            layer.prepend(QLatin1Char('0'));
        m_rows.append(std::move(row));
    }

    m_cacheRows.clear();
    for (const QString &section : sectionHeaders(text, QLatin1String("[cache."))) {
        CacheRow row;
        row.columns[0] = section;
        for (int c = 1; c < kAreaColumns; ++c)
            row.columns[c] = iniValue(index, section, kColumnKeys[c]);
        row.columns[ColCacheTitle] = iniValue(index, section, kColumnKeys[ColTitle]);
        m_cacheRows.append(std::move(row));
    }

    sortByLayerDescending(m_rows);
    Q_EMIT rowsReset();
}
