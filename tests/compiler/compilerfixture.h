#pragma once

// Small fixtures shared by the compiler's tests.

#include "common/fileprobe.h"
#include "package/packageformat.h"
#include "platform/drivemap.h"
#include "tests/support/testsandbox.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QPair>
#include <QStringList>

namespace compilerfixture {

using Entry = QPair<QByteArray, QByteArray>; // name, data

// A package laid out by hand from its entries: the bytes the writer must produce.
inline QByteArray packageBytes(const QList<Entry> &entries)
{
    QByteArray table = package::kPackageMagic + package::PadNumber(entries.size(), package::kPackageCountWidth);
    QByteArray body;
    const qint64 start = package::PackageFirstEntryPosition(entries.size());
    for (const Entry &e : entries) {
        table += package::PadNumber(start + body.size(), package::kPackageSlotWidth);
        body += package::PackageEntryHeader(e.second.size(), e.first) + e.second;
    }
    return table + body + ' ';
}

// A SIF text file from its lines, with CR LF line ends.
inline QByteArray sifText(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// The host path of a Windows path in the temporary folder (the sandbox keeps that folder inside).
inline QString hostTemp(const QString &relative = QString())
{
    return platform::toHost(common::GetTempFolder() + relative);
}

// Bytes of a recognisable pattern.
inline QByteArray pattern(int size, char seed = 'a')
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 23);
    return bytes;
}

// The stub program and the setup files a "setup.ex_" carries.
inline QByteArray stubProgram()
{
    return "MZ" + pattern(1500, 'A');
}

inline QList<Entry> setupEntries(int padding)
{
    return {{"setup.ex_", stubProgram()},
            {"Readme.txt", "Torvex setup files\r\n"},
            {".hidden.dat", pattern(40, 'h')},
            {"torvex.ex_", pattern(padding, 'p')}};
}

// The entries of a "setup.ex_" package of exactly totalSize bytes (past the 2 MB mark, so the
// padding's size text keeps its digit count), and the package itself.
inline QList<Entry> setupEntriesFor(qint64 totalSize)
{
    const int probe = 1990000;
    const qint64 overhead = packageBytes(setupEntries(probe)).size() - probe;
    return setupEntries(int(totalSize - overhead));
}

inline QByteArray setupPackage(qint64 totalSize)
{
    return packageBytes(setupEntriesFor(totalSize));
}

} // namespace compilerfixture
