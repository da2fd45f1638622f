#pragma once

#include <QString>
#include <QStringList>

namespace installer::stub {

// The installer's file name, beside its setup files and in its program folder.
extern const QString kInstallerFile;

// The installer to start, as a host path: the one among the unpacked setup files, else the one in
// the folder the setting "App Path" names (a Windows path ending in "\"), else "torvex" on PATH.
// "" when there is none.
QString FindInstaller(const QString &unpackedFolder, const QString &appPath);

// The installer's arguments for the stub's own. An unattended run names the package right after
// "--silent"; anything else goes on unchanged (the package then travels through "FZ Start").
bool IsUnattended(const QStringList &stubArguments);
QStringList InstallerArguments(const QStringList &stubArguments, const QString &packageHostPath);

} // namespace installer::stub
