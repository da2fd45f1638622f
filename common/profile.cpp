#include "common/profile.h"

#include "common/profiletext.h"
#include "platform/drivemap.h"
#include "platform/filestamp.h"
#include "platform/profileline.h"
#include "platform/regularfile.h"

#include <QFile>

#include <optional>

namespace common {

namespace {

constexpr int kMaxCachedFiles = 32;

using platform::FileStamp;

// The module's cache: parsed files by host path, and the host path each Windows path led to
// (mapping a path looks at every folder on the way, which a lookup should not pay each time).
struct ProfileCache {
    struct Resolved {
        QString driveRoot; // the drive's host folder when resolved: a new drive map misses
        QString host;
    };
    struct Parsed {
        FileStamp stamp;
        std::shared_ptr<const ProfileIndex> index;
    };
    QHash<QString, Resolved> hostOf;
    QHash<QString, Parsed> byHost;
};

ProfileCache &cache()
{
    static ProfileCache instance;
    return instance;
}

bool hasDrive(const QString &windowsPath)
{
    return windowsPath.size() >= 2 && windowsPath.at(1) == QLatin1Char(':');
}

// The host path and its stamp; the stamp is empty when the file is not there.
QString resolve(const QString &windowsPath, std::optional<FileStamp> &stamp)
{
    ProfileCache &c = cache();
    const QString root = hasDrive(windowsPath) ? platform::DriveMap::current().hostRoot(windowsPath) : QString();
    const auto it = c.hostOf.constFind(windowsPath);
    if (it != c.hostOf.constEnd() && !root.isEmpty() && it->driveRoot == root) {
        stamp = platform::fileStampOf(it->host);
        if (stamp)
            return it->host;
    }
    const QString host = platform::toHost(windowsPath);
    stamp = host.isEmpty() ? std::nullopt : platform::fileStampOf(host);
    if (stamp && !root.isEmpty()) {
        if (c.hostOf.size() >= kMaxCachedFiles * 4)
            c.hostOf.clear();
        c.hostOf.insert(windowsPath, {root, host});
    }
    return host;
}

const std::shared_ptr<const ProfileIndex> &emptyIndex()
{
    static const auto empty = std::make_shared<const ProfileIndex>();
    return empty;
}

} // namespace

ProfileIndex ProfileIndex::parse(const QString &text)
{
    ProfileIndex index;
    index.m_exists = true;
    int current = -1; // the section receiving keys; -1 before the first and in a repeated one
    const QStringView all(text);
    platform::forEachLine(text.constData(), text.size(), [&](qsizetype start, qsizetype end, qsizetype) {
        const platform::ProfileLine line = platform::classifyProfileLine(all.mid(start, end - start));
        if (line.kind == platform::ProfileLine::Header) {
            const QString folded = line.name.toString().toLower();
            if (index.m_sectionByName.contains(folded)) {
                current = -1; // the first section of a name wins
                return;
            }
            current = int(index.m_sections.size());
            index.m_sectionByName.insert(folded, current);
            index.m_sections.append(Section{line.name.toString(), {}});
            index.m_keyBySection.append(QHash<QString, int>());
        } else if (line.kind == platform::ProfileLine::Key && current >= 0) {
            Section &section = index.m_sections[current];
            const QString name = line.name.toString();
            QHash<QString, int> &keys = index.m_keyBySection[current];
            const QString folded = name.toLower();
            if (!keys.contains(folded)) // the first key of a name wins
                keys.insert(folded, int(section.entries.size()));
            section.entries.append(Entry{name, platform::cleanProfileValue(line.value).toString()});
        }
    });
    return index;
}

std::shared_ptr<const ProfileIndex> ProfileIndex::forFile(const QString &windowsPath)
{
    std::optional<FileStamp> stamp;
    const QString host = resolve(windowsPath, stamp);
    if (!stamp)
        return emptyIndex();
    ProfileCache &c = cache();
    const auto it = c.byHost.constFind(host);
    if (it != c.byHost.constEnd() && it->stamp == *stamp)
        return it->index;
    const std::optional<QByteArray> bytes = platform::readRegularFile(host, platform::kMaxProfileBytes);
    if (!bytes)
        return emptyIndex();
    // Stamped with the state seen before reading: a change while reading shows at the next look.
    auto index = std::make_shared<const ProfileIndex>(parse(DecodeProfileBytes(*bytes).text));
    if (c.byHost.size() >= kMaxCachedFiles && !c.byHost.contains(host))
        c.byHost.clear();
    c.byHost.insert(host, {*stamp, index});
    return index;
}

void ProfileIndex::forget(const QString &windowsPath)
{
    ProfileCache &c = cache();
    const auto it = c.hostOf.constFind(windowsPath);
    if (it != c.hostOf.constEnd()) {
        c.byHost.remove(it->host);
        c.hostOf.erase(it);
    }
    c.byHost.remove(platform::toHost(windowsPath));
}

const ProfileIndex::Section *ProfileIndex::section(const QString &name) const
{
    const auto it = m_sectionByName.constFind(name.toLower());
    return it == m_sectionByName.constEnd() ? nullptr : &m_sections[*it];
}

QString ProfileIndex::value(const QString &section, const QString &key, bool *found) const
{
    if (found)
        *found = false;
    const auto s = m_sectionByName.constFind(section.toLower());
    if (s == m_sectionByName.constEnd())
        return {};
    const QHash<QString, int> &keys = m_keyBySection[*s];
    const auto k = keys.constFind(key.toLower());
    if (k == keys.constEnd())
        return {};
    if (found)
        *found = true;
    return m_sections[*s].entries[*k].value;
}

QString ReadIni(const QString &file, const QString &section, const QString &key, const QString &defaultValue, int limit)
{
    bool found = false;
    const QString value = ProfileIndex::forFile(file)->value(section, key, &found);
    // The default comes back through the same buffer as a value, so the same limit applies.
    return (found ? value : defaultValue).left(limit);
}

} // namespace common
