#pragma once

#include <QString>
#include <QStringList>

namespace installer::stub {

// The self-installing program's whole run: unpacks itself into a fresh private temporary folder,
// hands the scenery package to the installer, waits for it and returns its exit status (1 when
// nothing could be installed). The folder is removed on every way out.
int RunSetup(const QString &selfHostPath, const QStringList &arguments);

} // namespace installer::stub
