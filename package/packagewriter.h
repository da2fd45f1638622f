#pragma once

#include "package/packageformat.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace package {

// Writes a package at the given Windows path from an ordered list of Windows paths of existing
// files, each held under its file name. An existing package of that name is replaced only once
// the new one is whole. Returns false, with a reason in *error, when a file could not be read or
// the package not written; helpers show no messages.
bool WritePackage(const QString &packagePath, const QStringList &files, QString *error = nullptr);

// Appends entry `slot` (1-based) to an open package device: records its position in the slot,
// writes the header over the spare byte, the data in blocks and a new spare byte.
bool AppendPackageEntry(QIODevice &package, int slot, const QString &sourcePath, QString *error = nullptr);

} // namespace package
