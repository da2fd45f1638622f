/*
 * Points the process's environment, drive map and prompts at a temporary folder and undoes that on
 * destruction. The constructor makes the folders, passes each variable through setEnv(), which
 * remembers the earlier state, and reloads the drive map once TORVEX_DRIVES is set. Windows paths
 * go through host() and that map, then to the static byte helpers. Environment, map and prompts
 * belong to the whole process, so a test holds one sandbox at a time.
 */
#include "tests/support/testsandbox.h"

#include "platform/drivemap.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestSandbox::TestSandbox(const QString &drives)
{
    // For "CD" the joined text becomes "C:=ROOT/c;D:=ROOT/d", with ROOT the sandbox folder.
    QStringList mapping;
    for (const QChar letter : drives) {
        const QString folder = driveRoot(letter);
        QDir().mkpath(folder);
        mapping << QStringLiteral("%1:=%2").arg(letter.toUpper(), folder);
    }
    const QString home = root() + QStringLiteral("/home");
    QDir().mkpath(home + QStringLiteral("/.config"));
    QDir().mkpath(home + QStringLiteral("/.local/share"));
    QDir().mkpath(root() + QStringLiteral("/runtime"));
    QFile::setPermissions(root() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setEnv("HOME", home);
    setEnv("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    setEnv("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    setEnv("XDG_RUNTIME_DIR", root() + QStringLiteral("/runtime"));
    setEnv("WINEPREFIX", root() + QStringLiteral("/no-wine-prefix"));
    // The temp folder (and drive T: that maps it) stays inside the sandbox too.
    QDir().mkpath(root() + QStringLiteral("/tmp"));
    QFile::setPermissions(root() + QStringLiteral("/tmp"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setEnv("TMPDIR", root() + QStringLiteral("/tmp"));
    setEnv("TORVEX_DRIVES", mapping.join(QLatin1Char(';')));
    platform::DriveMap::reload();
    platform::setPrompts(&m_prompts);
}

TestSandbox::~TestSandbox()
{
    // m_prompts is destroyed right after this body, so the platform has to drop its pointer first.
    platform::setPrompts(nullptr);
    // Going backwards lets the oldest value win when a name was set more than once.
    for (auto it = m_savedEnv.crbegin(); it != m_savedEnv.crend(); ++it)
        qputenv(it->first.constData(), it->second);
    // Must follow the restore: a name that was unset at first ends unset, even if a second
    // setEnv() saved a value for it.
    for (const QByteArray &name : m_unsetEnv)
        qunsetenv(name.constData());
    platform::DriveMap::reload();
}

void TestSandbox::setEnv(const char *name, const QString &value)
{
    if (qEnvironmentVariableIsSet(name))
        m_savedEnv.append({QByteArray(name), qgetenv(name)});
    else
        m_unsetEnv.append(QByteArray(name));
    qputenv(name, value.toLocal8Bit());
}

QString TestSandbox::driveRoot(QChar letter) const
{
    return root() + QLatin1Char('/') + letter.toLower();
}

QString TestSandbox::host(const QString &windowsPath) const
{
    return platform::toHost(windowsPath);
}

bool TestSandbox::writeFile(const QString &hostPath, const QByteArray &bytes)
{
    // The result is not checked here; a folder that could not be made shows up as a failed open
    // below.
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    QFile f(hostPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

// A file that cannot be opened and an empty file both give an empty array, so a test that cares
// checks existence first.
QByteArray TestSandbox::readFile(const QString &hostPath)
{
    QFile f(hostPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool TestSandbox::writeWin(const QString &windowsPath, const QByteArray &bytes) const
{
    return writeFile(host(windowsPath), bytes);
}

QByteArray TestSandbox::readWin(const QString &windowsPath) const
{
    return readFile(host(windowsPath));
}

QString TestSandbox::testData(const QString &relative)
{
    const QString base = qEnvironmentVariable("TORVEX_TESTDATA");
    if (base.isEmpty() || !QFileInfo::exists(base))
        return {};
    const QString path = relative.isEmpty() ? base : base + QLatin1Char('/') + relative;
    return QFileInfo::exists(path) ? path : QString();
}

QString TestSandbox::binFolder()
{
    return qEnvironmentVariable("TORVEX_BIN");
}
QString TestSandbox::sourceFolder()
{
    return qEnvironmentVariable("TORVEX_SOURCE");
}
