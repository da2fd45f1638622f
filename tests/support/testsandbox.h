#pragma once

#include "platform/scriptedprompts.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A test's own little world: a temporary folder holding drives C: and D: (TORVEX_DRIVES), with
// HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR, WINEPREFIX and TMPDIR pointing inside it (the
// temp folder is drive T:), and
// scripted prompts installed. Everything is put back when it goes.
class TestSandbox {
public:
    explicit TestSandbox(const QString &drives = QStringLiteral("CD"));
    ~TestSandbox();
    TestSandbox(const TestSandbox &) = delete;
    TestSandbox &operator=(const TestSandbox &) = delete;

    // The sandbox's host folder.
    QString root() const { return m_dir.path(); }
    // Host folder of a drive letter ('C' -> <root>/c).
    QString driveRoot(QChar letter) const;
    // Host path for a Windows path through the current drive map.
    QString host(const QString &windowsPath) const;

    platform::ScriptedPrompts &prompts() { return m_prompts; }

    // Writes bytes to a host path, creating its folders. True on success.
    static bool writeFile(const QString &hostPath, const QByteArray &bytes);
    static QByteArray readFile(const QString &hostPath);
    // Writes bytes to a Windows path through the drive map.
    bool writeWin(const QString &windowsPath, const QByteArray &bytes) const;
    QByteArray readWin(const QString &windowsPath) const;

    // Folder of the shared real-world test files, "" when it is not there.
    static QString testData(const QString &relative = QString());
    // Folder of the built programs (bin/), from TORVEX_BIN.
    static QString binFolder();
    // The source tree, from TORVEX_SOURCE.
    static QString sourceFolder();

private:
    QTemporaryDir m_dir;
    platform::ScriptedPrompts m_prompts;
    QList<QPair<QByteArray, QByteArray>> m_savedEnv;
    QList<QByteArray> m_unsetEnv;
    void setEnv(const char *name, const QString &value);
};
