#include "platform/drivemap.h"

#include "platform/appnames.h"
#include "platform/folderlisting.h"
#include "platform/settingkeys.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <memory>
#include <optional>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString cleanRoot(const QString &hostFolder)
{
    QString root = QDir::cleanPath(QDir::current().absoluteFilePath(hostFolder));
    if (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
}

QString joinHost(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The letter of "C", "c:", "C:\..." or "C:/..."; nothing for anything else.
std::optional<QChar> driveLetter(const QString &text)
{
    if (text.isEmpty() || text.at(0).unicode() > 127 || !text.at(0).isLetter())
        return std::nullopt;
    if (text.size() > 1 && text.at(1) != QLatin1Char(':'))
        return std::nullopt;
    return text.at(0).toUpper();
}

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
}

// The name of an existing entry of folder that equals name without regard to case, exact first.
// The exact spelling costs one stat; only a name that is not there lists the folder, unsorted and
// only up to the first match, so creating many files in one folder stays cheap. ASCII names are
// compared as bytes (folding ASCII is all windowsNameKey does to them); only names beyond ASCII
// are decoded.
QString existingSpelling(const QString &folder, const QString &name)
{
    const QByteArray exact = QFile::encodeName(joinHost(folder, name));
    struct stat st {};
    if (::lstat(exact.constData(), &st) == 0)
        return name;
    const QByteArray wanted = QFile::encodeName(name);
    const bool wantedAscii = isAscii(wanted);
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(QFile::encodeName(folder).constData()),
                                                   ::closedir);
    if (!dir)
        return {};
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArray entryName = QByteArray::fromRawData(entry->d_name, qstrlen(entry->d_name));
        if (wantedAscii && isAscii(entryName)) {
            if (entryName.size() == wanted.size()
                && qstrnicmp(entryName.constData(), wanted.constData(), wanted.size()) == 0)
                return QFile::decodeName(entryName);
            continue;
        }
        const QString decoded = QFile::decodeName(entryName);
        if (windowsNameKey(decoded) == windowsNameKey(name))
            return decoded;
    }
    return {};
}

// Follows Windows components from an existing host folder; ".." never climbs above base.
QString resolveComponents(const QString &base, const QStringList &components)
{
    QStringList resolved;
    int missingFrom = -1; // index in resolved from which nothing exists any more
    for (const QString &component : components) {
        if (component.isEmpty() || component == QLatin1String("."))
            continue;
        if (component == QLatin1String("..")) {
            if (!resolved.isEmpty())
                resolved.removeLast();
            if (missingFrom >= resolved.size())
                missingFrom = -1;
            continue;
        }
        if (missingFrom < 0) {
            const QString folder = resolved.isEmpty()
                ? base : joinHost(base, resolved.join(QLatin1Char('/')));
            const QString spelling = existingSpelling(folder, component);
            if (!spelling.isEmpty()) {
                resolved.append(spelling);
                continue;
            }
            missingFrom = resolved.size();
        }
        resolved.append(component);
    }
    return resolved.isEmpty() ? base : joinHost(base, resolved.join(QLatin1Char('/')));
}

bool isWritableFolder(const QString &hostFolder)
{
    const QByteArray path = QFile::encodeName(hostFolder);
    return ::access(path.constData(), W_OK | X_OK) == 0;
}

} // namespace

// Builds the process-wide map; kept apart so tests can feed it explicit sources.
struct DriveMapBuilder {
    static DriveMap fromPrefix(const QString &prefix)
    {
        DriveMap map;
        const QDir dosdevices(prefix + QStringLiteral("/dosdevices"));
        const QFileInfoList links = dosdevices.entryInfoList(
            QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo &link : links) {
            const QString name = link.fileName();
            if (name.size() != 2 || name.at(1) != QLatin1Char(':'))
                continue; // com1, lpt1, "c::" (raw devices) and the like
            const auto letter = driveLetter(name);
            if (!letter)
                continue;
            QString target = link.isSymLink() ? link.symLinkTarget() : link.absoluteFilePath();
            if (QFileInfo(target).isDir())
                map.setDrive(*letter, target);
        }
        if (!map.m_roots.isEmpty())
            map.m_prefix = QDir::cleanPath(QDir(prefix).absolutePath());
        return map;
    }

    static QString winePrefixFolder()
    {
        const QString prefix = qEnvironmentVariable("WINEPREFIX");
        return prefix.isEmpty() ? QDir::homePath() + QStringLiteral("/.wine") : prefix;
    }

    static QString userName()
    {
        QString user = qEnvironmentVariable("USER");
        if (user.isEmpty()) {
            if (const char *login = ::getlogin())
                user = QString::fromLocal8Bit(login);
        }
        return user.isEmpty() ? QStringLiteral("user") : user;
    }

    // Wine's GetTempPath inside a prefix; the host temp folder otherwise, reached through a
    // drive T: of its own when its drive's root cannot be written.
    static void settleTempFolder(DriveMap &map, const QString &hostTemp)
    {
        if (!map.m_prefix.isEmpty() && map.m_roots.contains(QLatin1Char('C'))) {
            const QString windows = QStringLiteral("C:\\users\\") + userName()
                + QStringLiteral("\\AppData\\Local\\Temp\\");
            const QString host = map.toHost(windows);
            if (QDir().mkpath(host)) {
                map.m_tempFolder = windows;
                return;
            }
        }
        const QString temp = cleanRoot(hostTemp);
        const QString windows = map.toWindows(temp);
        if (!windows.isEmpty() && isWritableFolder(map.hostRoot(windows))) {
            map.m_tempFolder = windows.endsWith(QLatin1Char('\\')) ? windows : windows + QLatin1Char('\\');
            return;
        }
        for (char16_t c = u'T'; c <= u'Z'; ++c) {
            if (!map.m_roots.contains(QChar(c))) {
                map.setDrive(QChar(c), temp);
                map.m_tempFolder = QString(QChar(c)) + QStringLiteral(":\\");
                return;
            }
        }
        map.m_tempFolder = windows.isEmpty() ? QString() : windows + QLatin1Char('\\');
    }

    static DriveMap build(const DriveMapSources &sources)
    {
        DriveMap map = DriveMap::fromText(sources.drives);
        if (map.m_roots.isEmpty())
            map = DriveMap::fromText(sources.drivesSetting);
        if (map.m_roots.isEmpty() && !sources.winePrefix.isEmpty())
            map = fromPrefix(sources.winePrefix);
        if (map.m_roots.isEmpty())
            map.setDrive(QLatin1Char('Z'), QStringLiteral("/"));
        settleTempFolder(map, sources.hostTemp);
        return map;
    }

    static DriveMapSources environment()
    {
        DriveMapSources sources;
        sources.drives = qEnvironmentVariable("TORVEX_DRIVES");
        sources.drivesSetting = SettingsStore(kInstallerName).value(kSettingDrives);
        sources.winePrefix = winePrefixFolder();
        sources.hostTemp = QDir::tempPath();
        return sources;
    }

    static DriveMap &current()
    {
        static DriveMap map = build(environment());
        return map;
    }
};

const DriveMap &DriveMap::current()
{
    return DriveMapBuilder::current();
}

void DriveMap::reload()
{
    DriveMapBuilder::current() = DriveMapBuilder::build(DriveMapBuilder::environment());
}

DriveMap DriveMap::build(const DriveMapSources &sources)
{
    return DriveMapBuilder::build(sources);
}

DriveMap DriveMap::fromText(const QString &text)
{
    DriveMap map;
    const QStringList entries = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const int eq = entry.indexOf(QLatin1Char('='));
        if (eq < 1)
            continue;
        const QString drive = entry.left(eq).trimmed();
        const QString folder = entry.mid(eq + 1).trimmed();
        const auto letter = driveLetter(drive);
        if (!letter || drive.size() != 2 || folder.isEmpty() || !QDir::isAbsolutePath(folder))
            continue;
        map.setDrive(*letter, folder);
    }
    return map;
}

void DriveMap::setDrive(QChar letter, const QString &hostRoot)
{
    m_roots.insert(letter.toUpper(), cleanRoot(hostRoot));
}

QString DriveMap::toHost(const QString &windowsPath) const
{
    QString path = windowsPath;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (path.startsWith(QLatin1String("\\\\")))
        return {}; // network shares have no host form here
    QString base;
    QString rest;
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':')) {
        base = hostRoot(path.left(2));
        if (base.isEmpty())
            return {};
        rest = path.mid(2);
    } else if (path.startsWith(QLatin1Char('\\'))) {
        // Root of the current folder's drive.
        const QString here = toWindows(QDir::currentPath());
        if (here.isEmpty())
            return {};
        base = hostRoot(here);
        rest = path;
    } else {
        // Relative to the current folder, through its Windows form so ".." stops at its drive.
        const QString here = toWindows(QDir::currentPath());
        if (!here.isEmpty())
            return toHost(here + QLatin1Char('\\') + path);
        base = QStringLiteral("/");
        rest = QDir::currentPath().replace(QLatin1Char('/'), QLatin1Char('\\')) + QLatin1Char('\\') + path;
    }
    return resolveComponents(base, rest.split(QLatin1Char('\\')));
}

QString DriveMap::toWindows(const QString &hostPath) const
{
    if (hostPath.isEmpty())
        return {};
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(hostPath));
    const auto match = [this](const QString &candidate) -> QString {
        QChar best;
        qsizetype bestLength = -1;
        for (auto it = m_roots.cbegin(); it != m_roots.cend(); ++it) {
            const QString &root = it.value();
            const bool inside = candidate == root
                || (root == QLatin1String("/")
                        ? candidate.startsWith(QLatin1Char('/'))
                        : candidate.startsWith(root + QLatin1Char('/')));
            if (inside && root.size() > bestLength) {
                best = it.key();
                bestLength = root.size();
            }
        }
        if (bestLength < 0)
            return {};
        QString rest = candidate.mid(bestLength);
        if (rest.startsWith(QLatin1Char('/')))
            rest.remove(0, 1);
        rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
        return QString(best) + QStringLiteral(":\\") + rest;
    };
    QString windows = match(path);
    if (windows.isEmpty()) {
        // The path may reach a drive root through a symbolic link.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty() && canonical != path)
            windows = match(canonical);
    }
    return windows;
}

QStringList DriveMap::drives() const
{
    QStringList list;
    for (auto it = m_roots.cbegin(); it != m_roots.cend(); ++it)
        list.append(QString(it.key()) + QLatin1Char(':'));
    return list;
}

QString DriveMap::hostRoot(const QString &drive) const
{
    const auto letter = driveLetter(drive);
    return letter ? m_roots.value(*letter) : QString();
}

QString DriveMap::volumeLabel(const QString &drive, bool *ok) const
{
    const QString root = hostRoot(drive);
    const QFileInfo info(root);
    const bool readable = !root.isEmpty() && info.isDir() && info.isReadable();
    if (ok)
        *ok = readable;
    if (!readable)
        return {};
    QFile labelFile(joinHost(root, QStringLiteral(".windows-label")));
    if (labelFile.open(QIODevice::ReadOnly))
        return QString::fromUtf8(labelFile.readAll()).trimmed();
    const QStorageInfo storage(root);
    return storage.isValid() ? storage.name() : QString();
}

double DriveMap::freeBytes(const QString &drive) const
{
    const QString root = hostRoot(drive);
    if (root.isEmpty())
        return 0;
    const QStorageInfo storage(root);
    if (!storage.isValid() || !storage.isReady())
        return 0;
    return static_cast<double>(storage.bytesFree());
}

QString DriveMap::tempFolder() const
{
    if (!m_tempFolder.isEmpty())
        return m_tempFolder;
    const QString windows = toWindows(QDir::tempPath());
    if (windows.isEmpty())
        return {};
    return windows.endsWith(QLatin1Char('\\')) ? windows : windows + QLatin1Char('\\');
}

bool isValidWindowsName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(c))
            return false;
    }
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return false;
    // Device names are reserved with any extension: "nul.txt" is NUL too.
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList devices = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                        QStringLiteral("AUX"), QStringLiteral("NUL")};
    if (devices.contains(base))
        return false;
    if (base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT")))
        && base.at(3) >= QLatin1Char('1') && base.at(3) <= QLatin1Char('9'))
        return false;
    return true;
}

} // namespace platform
