#pragma once

#include "platform/drivemap.h"
#include "tests/support/testsandbox.h"

#include <QDir>

// Points the temporary folder (TMPDIR) into the sandbox while it lives. Folder tests make and
// remove probe folders there; in the shared host folder two test programs running at once
// would trip over each other's probes.
class PrivateTemp {
public:
    explicit PrivateTemp(const TestSandbox &sandbox)
        : m_wasSet(qEnvironmentVariableIsSet("TMPDIR")), m_old(qgetenv("TMPDIR"))
    {
        const QString folder = sandbox.root() + QStringLiteral("/tmp");
        QDir().mkpath(folder);
        qputenv("TMPDIR", QFile::encodeName(folder));
        platform::DriveMap::reload();
    }
    ~PrivateTemp()
    {
        if (m_wasSet)
            qputenv("TMPDIR", m_old);
        else
            qunsetenv("TMPDIR");
        platform::DriveMap::reload();
    }
    PrivateTemp(const PrivateTemp &) = delete;
    PrivateTemp &operator=(const PrivateTemp &) = delete;

private:
    bool m_wasSet;
    QByteArray m_old;
};
