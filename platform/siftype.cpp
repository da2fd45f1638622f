/*
 * Puts the SIF type's files into the user's data folder and has the desktop's databases rebuilt.
 * Registration stops early when a marked installed copy is found; otherwise it gathers the program
 * path, editor and icon, has the file contents built from them, and passes each through
 * writeFileIfChanged(). That function's result decides whether a refresh tool runs, so an
 * unchanged registration starts no refresh. Failures are dropped on the way, and a later step runs
 * whether or not an earlier one wrote anything.
 */
#include "platform/siftype.h"

#include "platform/fullwrite.h"
#include "platform/regularfile.h"
#include "platform/siftypefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

namespace {

constexpr qint64 largestKnownFile = 4 * 1024 * 1024;

QString dataHome()
{
    const QString env = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset variable gives an empty string, which is not absolute, so it falls back just as a
    // relative path does.
    return QDir::isAbsolutePath(env) ? env : QDir::homePath() + QStringLiteral("/.local/share");
}

QByteArray readSmallFile(const QString &hostPath)
{
    return readRegularFile(hostPath, largestKnownFile).value_or(QByteArray());
}

QByteArray iconPng(const QString &appFolder, const IconToPng &iconToPng)
{
    const QString ico = appFolder + QStringLiteral("/sif.ico");
    if (iconToPng && QFileInfo(ico).isFile()) {
        const QByteArray png = iconToPng(ico);
        if (!png.isEmpty())
            return png;
    }
    return readSmallFile(appFolder + QStringLiteral("/torvex.png"));
}

// Runs a refresh tool on a folder, without a shell; a missing tool is no error.
void refresh(const QString &tool, const QString &folder)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, {folder});
    // A tool that hangs is killed after 30 seconds; the last wait then gives the killed process up
    // to a second to end before the QProcess is destroyed.
    if (process.waitForStarted() && !process.waitForFinished(30000))
        process.kill();
    process.waitForFinished(1000);
}

// An installed Torvex (cmake --install, the Debian package) brings its desktop entry, marked as
// installed, with the MIME package beside it: the per-user files would only shadow them.
bool installedFilesProvideType()
{
    QStringList folders{dataHome()};
    const QString dirs = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    folders += dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &folder : folders) {
        const QByteArray entry = readSmallFile(folder + QStringLiteral("/applications/torvex.desktop"));
        // The leading line break makes the key match only at the start of a line, so a
        // commented-out marker does not count.
        if (entry.contains("\nX-Torvex-Installed=true")
            && QFileInfo(folder + QStringLiteral("/mime/packages/torvex-sif.xml")).isFile())
            return true;
    }
    return false;
}

} // namespace

bool writeFileIfChanged(const QString &hostPath, const QByteArray &contents)
{
    const QFileInfo info(hostPath);
    // Tested before exists(), which follows links and would report a dangling one as missing.
    if (info.isSymLink())
        return false;
    if (info.exists()) {
        if (!info.isFile())
            return false;
        // Comparing sizes first spares reading a file that must differ.
        if (info.size() == contents.size() && readSmallFile(hostPath) == contents)
            return false;
    }
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // Unbuffered, as a buffered save file misses a write that fails only when it is closed.
    QSaveFile file(hostPath);
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && writeFully(file, contents) && file.commit();
}

QString findTextEditor()
{
    // Order is preference: the first name found on PATH wins.
    static const char *const editors[] = {"gnome-text-editor", "gedit", "kate",   "kwrite", "mousepad", "pluma", "xed",
                                          "featherpad",        "geany", "leafpad"};
    for (const char *name : editors) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

void RegisterSifType(const QString &programHostPath, const IconToPng &iconToPng)
{
    if (installedFilesProvideType())
        return;
    const QString home = dataHome();
    const QString program = QFileInfo(programHostPath).absoluteFilePath();
    // The icon is settled first because both the MIME package and the desktop entry name it only
    // when there is one.
    const QByteArray png = iconPng(QFileInfo(program).absolutePath(), iconToPng);

    SifTypeSetup setup;
    setup.program = program;
    setup.textEditor = findTextEditor();
    setup.hasIcon = !png.isEmpty();
    if (setup.hasIcon)
        writeFileIfChanged(home + QLatin1Char('/') + sifIconPath(), png);

    const DesktopFile mime = sifMimePackage(setup.hasIcon);
    if (writeFileIfChanged(home + QLatin1Char('/') + mime.relativePath, mime.contents))
        refresh(QStringLiteral("update-mime-database"), home + QStringLiteral("/mime"));
    const DesktopFile entry = sifDesktopEntry(setup);
    if (writeFileIfChanged(home + QLatin1Char('/') + entry.relativePath, entry.contents))
        refresh(QStringLiteral("update-desktop-database"), home + QStringLiteral("/applications"));
}

} // namespace platform
