#pragma once

#include <QByteArray>
#include <QString>

namespace library {

// The file side of scenery.cfg: reading it whole, writing it so that the old file stays whole
// until the new one is complete, the backup copy, and the one form of error report.

struct CfgFileError {
    int number = 0;
    QString description;
};

struct CfgFileRead {
    bool ok = false;
    QByteArray bytes;
    CfgFileError error;
};

// Reads the file at a Windows path.
CfgFileRead readCfgFile(const QString &windowsPath);

// Replaces the file at a Windows path by bytes: written beside it and then put in its place, so
// that a crash, a kill or a full disk leaves the previous file whole. A read-only file is
// replaced all the same and is writable afterwards. False with the error when it failed.
bool writeCfgFile(const QString &windowsPath, const QByteArray &bytes, CfgFileError &error);

// Replaces backupPath by a copy of sourcePath. False with the error when the copy failed.
bool copyCfgBackup(const QString &sourcePath, const QString &backupPath, CfgFileError &error);

// True when the Windows path names an existing file.
bool cfgFileExists(const QString &windowsPath);

// "Number: ..." CR LF "Description: ..." with the caption, exclamation icon, OK.
void reportCfgError(const QString &caption, const CfgFileError &error);

} // namespace library
