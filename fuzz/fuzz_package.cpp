// The SIF package reader and extraction on any bytes: both readers, and an extraction of what
// they accept, which must write nothing outside its folder.

#include "fuzz/fuzzworld.h"

#include "package/packagereader.h"

#include <QDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString drive = fuzz::driveRoot('C');
    // Starts each input from an empty drive, so that a result depends on its bytes alone.
    fuzz::clearFolder(drive);
    QDir(drive).mkdir(QStringLiteral("out"));
    fuzz::writeFile(drive + QStringLiteral("/package.sif"),
                    QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    // Taken once the package is in place and before either reader runs, so a later difference
    // comes from the extraction.
    const QStringList before = fuzz::listTree(drive);

    const QString package = QStringLiteral("C:\\package.sif");
    for (const package::PackageReader reader : {package::PackageReader::Compiler, package::PackageReader::Installer}) {
        package::PackageIndex index;
        // Refusing the package is a valid outcome, and the other reader still gets its turn.
        if (!package::ReadPackageIndex(package, index, reader))
            continue;
        for (const package::PackageEntry &entry : index)
            fuzz::check(entry.size >= 0 && entry.dataPosition > 0, "an accepted entry's size and position");
        QString folder = QStringLiteral("C:\\out");
        package::ExtractPackage(package, index, folder, reader);

        QStringList outside = fuzz::listTree(drive);
        // The paths are relative to the drive, so "out/a" is dropped, while a stray "a" stays and
        // fails the comparison.
        outside.removeIf([](const QString &path) { return path.startsWith(QLatin1String("out/")); });
        fuzz::check(outside == before, "nothing written outside the extraction folder");
        // Here they are relative to the folder, so a slash means a subfolder.
        for (const QString &path : fuzz::listTree(drive + QStringLiteral("/out")))
            fuzz::check(!path.contains(QLatin1Char('/')), "only files directly inside the extraction folder");
        // The second reader must not find the first one's files.
        fuzz::clearFolder(drive + QStringLiteral("/out"));
    }
    return 0;
}
