#pragma once

#include <QString>
#include <QtGlobal>

// One state of a library file on disk, to tell whether another program changed it since it was
// loaded: writing in place changes the time or the size, replacing it (as every save here does)
// changes the inode.
struct CfgStamp {
    bool exists = false;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    qint64 size = 0;
    quint64 inode = 0;
    quint64 device = 0;

    bool operator==(const CfgStamp &o) const
    {
        return exists == o.exists && seconds == o.seconds && nanoseconds == o.nanoseconds && size == o.size
               && inode == o.inode && device == o.device;
    }
    bool operator!=(const CfgStamp &o) const { return !(*this == o); }
};

// The state of the file at a Windows path (after links); exists false when nothing is there.
CfgStamp cfgStampOf(const QString &windowsPath);

// True when something (a file, a folder, a link, even a dangling one) is at the Windows path.
bool cfgPathTaken(const QString &windowsPath);
