/*
 * Builds a temporary folder tree once per process and points the environment, the drive map and
 * the prompts at it. driveRoot is the way in: it builds the world when needed and returns the host
 * path that the file helpers take. Those helpers don't build it themselves, so a target calls
 * driveRoot before it touches files or code that resolves drives. The tree outlives a single
 * input, so leftovers stay until clearFolder or an overwrite removes them.
 */
#include "fuzz/fuzzworld.h"

#include "platform/drivemap.h"
#include "platform/prompts.h"
#include "platform/silentprompts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzz {
namespace {

// Member order matters: devNull must be open before prompts is constructed from it, and both are
// ready when the constructor body runs.
struct World {
    QTemporaryDir dir;
    FILE *devNull = std::fopen("/dev/null", "w");
    platform::SilentPrompts prompts{devNull};

    World()
    {
        check(dir.isValid() && devNull, "the fuzz world's folder");
        const QString root = dir.path();
        for (const char *folder : {"/c", "/d", "/home/.config", "/home/.local/share", "/runtime", "/tmp"})
            QDir().mkpath(root + QLatin1String(folder));
        qputenv("HOME", QFile::encodeName(root + QStringLiteral("/home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/home/.config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/home/.local/share")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + QStringLiteral("/runtime")));
        qputenv("WINEPREFIX", QFile::encodeName(root + QStringLiteral("/no-wine-prefix")));
        qputenv("TMPDIR", QFile::encodeName(root + QStringLiteral("/tmp")));
        qputenv("TORVEX_DRIVES", QFile::encodeName(QStringLiteral("C:=%1/c;D:=%1/d").arg(root)));
        // Must follow the qputenv of TORVEX_DRIVES, or the map would be read without the two
        // temporary drives.
        platform::DriveMap::reload();
        platform::setPrompts(&prompts);
    }
};

World &world()
{
    // Constructed on the first call and kept until the process exits, so the prompts object
    // registered by its address stays valid between inputs.
    static World instance;
    return instance;
}

} // namespace

QString driveRoot(QChar letter)
{
    // Lowered to match the folders the constructor makes; only C and D have one.
    return world().dir.path() + QLatin1Char('/') + letter.toLower();
}

void writeFile(const QString &hostPath, const QByteArray &bytes)
{
    QFile file(hostPath);
    // Truncating drops the tail of a longer earlier input, and a short write counts as a failure
    // too.
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
          "writing the input file");
}

QByteArray readFile(const QString &hostPath)
{
    QFile file(hostPath);
    // A file that can't be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList listTree(const QString &hostFolder)
{
    const QDir base(hostFolder);
    QStringList out;
    QDirIterator it(hostFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << base.relativeFilePath(it.next());
    // The iterator promises no order, so sorting is what makes two listings comparable.
    out.sort();
    return out;
}

void clearFolder(const QString &hostFolder)
{
    QDir dir(hostFolder);
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QFileInfo info(dir.filePath(name));
        // isDir() follows links, so without the second test a link to a folder would be treated as
        // the folder itself.
        if (info.isDir() && !info.isSymLink())
            QDir(info.filePath()).removeRecursively();
        else
            QFile::remove(info.filePath());
    }
}

void check(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

} // namespace fuzz
