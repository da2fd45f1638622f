#pragma once

#include "package/packageformat.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

namespace installer::stub {

// The length of the ELF program at the head of a file: the end of whatever of it lies furthest in
// (its header tables, sections and segments). Nothing for a file that is no 64-bit ELF program.
std::optional<qint64> ElfImageLength(QIODevice &file);

// Where the outer package ends inside its own bytes: after the last entry's data and the one spare
// byte the writer leaves behind it.
qint64 PackageEnd(const package::PackageIndex &index);

// The fields after the outer package. tail holds every byte after it: 100 bytes, the picture field
// and 100 bytes, or more when the program was saved over a longer old file.
struct SetupTrailerFields {
    QByteArray picture; // the picture's bytes with their NUL filling; empty when there is none
    QString title;
    QString author;
};
std::optional<SetupTrailerFields> ParseSetupTrailer(const QByteArray &tail);

} // namespace installer::stub
