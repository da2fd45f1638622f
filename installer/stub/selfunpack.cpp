/*
 * Turns a self-installing program into files in a folder the caller provides. UnpackSelf finds the
 * end of the ELF program, copies everything behind it to outer.sif, reads that copy's index, takes
 * the trailer behind the package and then extracts the entries. The order matters, as the index
 * gives the place of the trailer and the list of what to extract. A failure at any step ends with
 * an empty result.
 */
#include "installer/stub/selfunpack.h"

#include "package/blockcopy.h"
#include "package/packagereader.h"
#include "platform/drivemap.h"
#include "platform/prompts.h"

#include <QFile>
#include <QFileInfo>

namespace installer::stub {

namespace {

const QString kCaption = QStringLiteral("Torvex Setup");
const QString kOuterCopy = QStringLiteral("outer.sif");

// Shows the reason and returns the empty result, so a check can report and leave in one statement.
std::optional<UnpackedSetup> damaged(const QString &why)
{
    platform::showMessage(QStringLiteral("This self-installing program is damaged (%1).\n"
                                         "Download it again, or ask its author for a new copy.")
                              .arg(why),
                          kCaption, platform::Icon::Critical);
    return std::nullopt;
}

// The package reader works on whole files: the outer package and what follows it are copied out
// of the program once.
bool copyTail(QFile &self, qint64 from, const QString &target)
{
    QFile out(target);
    // NewOnly refuses to write over a file that is already there.
    if (!self.seek(from) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // Buffered bytes may fail only when they are written out, so the flush is part of success.
    return package::CopyBlocks(self, out, self.size() - from) == package::CopyResult::Done && out.flush();
}

} // namespace

std::optional<UnpackedSetup> UnpackSelf(const QString &selfHostPath, const QString &hostFolder)
{
    if (!QFileInfo(selfHostPath).isFile())
        return damaged(QStringLiteral("its file cannot be read"));
    QFile self(selfHostPath);
    if (!self.open(QIODevice::ReadOnly))
        return damaged(QStringLiteral("its file cannot be read: %1").arg(self.errorString()));

    const std::optional<qint64> stubLength = ElfImageLength(self);
    if (!stubLength)
        return damaged(QStringLiteral("its program part is not intact"));
    // The magic must stand exactly where the ELF image ends; a single byte between them makes this
    // fail.
    if (!self.seek(*stubLength) || self.read(package::kPackageMagicSize) != package::kPackageMagic)
        return damaged(QStringLiteral("no scenery package follows the program"));

    const QString outerHost = hostFolder + QLatin1Char('/') + kOuterCopy;
    if (!copyTail(self, *stubLength, outerHost))
        return damaged(QStringLiteral("its scenery package cannot be copied out"));
    // The package functions are given Windows paths, so the folder must lie on a mapped drive.
    const QString outer = platform::toWindows(outerHost);
    QString folder = platform::toWindows(hostFolder);
    if (outer.isEmpty() || folder.isEmpty())
        return damaged(QStringLiteral("the temporary folder lies on no drive"));

    // The reader reports a damaged table itself ("The SIF file is corrupted!").
    package::PackageIndex index;
    if (!package::ReadPackageIndex(outer, index))
        return std::nullopt;
    if (index.isEmpty())
        return damaged(QStringLiteral("its package holds nothing"));
    const qint64 end = PackageEnd(index);
    // A failed open or seek gives an empty tail, which ParseSetupTrailer rejects as shorter than
    // 100 bytes. The copy is closed when the lambda returns, before the file is removed.
    const QByteArray tail = [&] {
        QFile copy(outerHost);
        return copy.open(QIODevice::ReadOnly) && copy.seek(end) ? copy.readAll() : QByteArray();
    }();
    const std::optional<SetupTrailerFields> trailer = ParseSetupTrailer(tail);
    if (!trailer)
        return damaged(QStringLiteral("its title and author fields are missing"));

    const bool extracted = package::ExtractPackage(outer, index, folder);
    // Index and trailer are in memory by now, so the copy can go whether or not the extraction
    // worked.
    QFile::remove(outerHost);
    if (!extracted)
        return std::nullopt;
    // The index was found not to be empty above, which last() needs.
    return UnpackedSetup{hostFolder + QLatin1Char('/') + index.last().name, *trailer};
}

} // namespace installer::stub
