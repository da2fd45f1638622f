/*
 * Answers registry reads from the text files of the Wine prefix. RegRead() tidies the key path,
 * finds the prefix and gets each file through loaded(), which keeps parsed files in a process-wide
 * cache. The hive code then decides which files are searched and under which key, and asResult()
 * reduces what was found to a plain string.
 */
#include "platform/registry.h"

#include "platform/drivemap.h"
#include "platform/regfile.h"
#include "platform/trailingbackslash.h"
#include "platform/wineprefix.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

namespace platform {

namespace {

struct CachedFile {
    QDateTime modified;
    // No file has this size, so a fresh entry differs from its file and is parsed on first use.
    qint64 size = -1;
    RegFile contents;
};

// Parsed registry files by path, re-read only when their time or size changes.
struct RegistryCache {
    QHash<QString, CachedFile> files;
};

RegistryCache &cache()
{
    static RegistryCache c;
    return c;
}

const RegFile *loaded(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return nullptr;
    CachedFile &entry = cache().files[path];
    if (entry.size != info.size() || entry.modified != info.lastModified()) {
        entry.contents = RegFile::load(path);
        entry.size = info.size();
        entry.modified = info.lastModified();
    }
    return &entry.contents;
}

QString prefixFolder()
{
    // The drive map's prefix goes first; the default one is used only when the map names none.
    const QString fromMap = DriveMap::current().winePrefix();
    if (!fromMap.isEmpty())
        return fromMap;
    return defaultWinePrefix();
}

// A 32-bit program on a 64-bit prefix sees HKLM\Software through Wow6432Node.
std::optional<RegValue> machineValue(const RegFile &system, const QString &key, const QString &name)
{
    if (auto v = system.value(key, name))
        return v;
    static const QString software = QStringLiteral("Software\\");
    // The key as given wins; only when it lacks the value is "Software\Foo" tried as
    // "Software\Wow6432Node\Foo". A bare "Software" has no backslash to match and gets no second
    // try.
    if (key.startsWith(software, Qt::CaseInsensitive))
        return system.value(software + QStringLiteral("Wow6432Node\\") + key.mid(software.size()), name);
    return std::nullopt;
}

// RegQueryValueEx into a 256-byte buffer: a value that does not fit with its NUL fails.
QString asResult(const std::optional<RegValue> &value)
{
    // A null text marks a value without a string form, such as binary data.
    if (!value || value->text.isNull())
        return {};
    // 255 characters and the NUL just fill the 256 bytes; a text of 256 gives "" instead of a
    // shortened string.
    return value->text.size() > 255 ? QString() : value->text;
}

} // namespace

QString RegRead(const QString &hive, const QString &keyPath, const QString &valueName)
{
    QString key = keyPath;
    // RegFile compares whole key paths, so "/Software/Foo/" must become "Software\Foo" before any
    // lookup.
    key.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (key.startsWith(QLatin1Char('\\')))
        key.remove(0, 1);
    key = withoutTrailingBackslashes(key);

    const QString prefix = prefixFolder();
    const RegFile *system = loaded(prefix + QStringLiteral("/system.reg"));
    if (hive.compare(QLatin1String("CR"), Qt::CaseInsensitive) == 0) {
        // An empty key means the classes root itself, which must be looked up without a backslash
        // at its end.
        const QString classes = key.isEmpty() ? QStringLiteral("Software\\Classes")
                                              : QStringLiteral("Software\\Classes\\") + key;
        if (const RegFile *user = loaded(prefix + QStringLiteral("/user.reg"))) {
            // A user value hides the system one even when asResult() turns it into "".
            if (auto v = user->value(classes, valueName))
                return asResult(v);
        }
        return system ? asResult(system->value(classes, valueName)) : QString();
    }
    return system ? asResult(machineValue(*system, key, valueName)) : QString();
}

} // namespace platform
