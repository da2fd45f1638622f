#include "package/packagewriter.h"

#include "package/blockcopy.h"
#include "package/stagedfile.h"

#include "platform/codepage.h"
#include "platform/drivemap.h"
#include "platform/fullwrite.h"
#include "platform/regularfile.h"

#include <QFile>
#include <QFileDevice>
#include <QTemporaryFile>

#include <limits>

namespace package {

namespace {

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// The package's own name for messages: its Windows path when the device is a file.
QString deviceName(const QIODevice &device)
{
    if (const auto *file = qobject_cast<const QFileDevice *>(&device)) {
        QString host = file->fileName();
        // A staged package is named by the file it will become, not by its temporary name.
        if (const auto *staged = qobject_cast<const QTemporaryFile *>(file))
            host = staged->fileTemplate().chopped(int(qstrlen(".XXXXXX")));
        const QString windows = platform::toWindows(host);
        return windows.isEmpty() ? host : windows;
    }
    return QStringLiteral("the package");
}

} // namespace

bool AppendPackageEntry(QIODevice &package, int slot, const QString &sourcePath, QString *error)
{
    const QString name = sourcePath.mid(sourcePath.lastIndexOf(QLatin1Char('\\')) + 1);
    if (name.contains(QLatin1Char('|')))
        return fail(error,
                    QStringLiteral("%1: a file name containing \"|\" cannot be stored in a package.").arg(sourcePath));
    if (!IsSafeEntryName(name))
        return fail(error,
                    QStringLiteral("%1: \"%2\" cannot be stored as a file name in a package.").arg(sourcePath, name));
    if (!platform::isAnsiEncodable(name))
        return fail(error, QStringLiteral("%1: the file name has characters the code page %2 cannot hold.")
                               .arg(sourcePath, platform::codePageName()));

    QFile source;
    QString reason;
    if (!platform::openRegularFile(source, platform::toHost(sourcePath), &reason, QIODevice::Unbuffered))
        return fail(error, QStringLiteral("Could not read %1: %2").arg(sourcePath, reason));

    // A buffered file's size counts only what reached the disk: what waits goes there first.
    auto *file = qobject_cast<QFileDevice *>(&package);
    if (file && !platform::flushFully(*file))
        return fail(error, QStringLiteral("Could not write %1: %2").arg(deviceName(package), package.errorString()));
    const qint64 size = source.size();
    const qint64 position = package.size();
    const QByteArray header = PackageEntryHeader(size, platform::toAnsi(name));
    if (header.size() > kPackageHeaderWindow)
        return fail(error, QStringLiteral("%1: the file name is too long for a package.").arg(sourcePath));
    // The header goes over the spare byte at position P; one new spare byte follows the data.
    if (position - 1 + header.size() + size + 1 > std::numeric_limits<qint32>::max())
        return fail(error, QStringLiteral("%1: the package would reach 2 GB, more than it can hold.").arg(sourcePath));
    if (slot < 1 || PackageFirstEntryPosition(slot) > position)
        return fail(error,
                    QStringLiteral("%1: slot %2 lies outside the package's table.").arg(deviceName(package)).arg(slot));

    const auto writeFailed = [&] {
        // A seek flushes what the file buffered; when that stopped short, flushing again names the reason.
        if (auto *file = qobject_cast<QFileDevice *>(&package))
            platform::flushFully(*file);
        return fail(error, QStringLiteral("Could not write %1: %2").arg(deviceName(package), package.errorString()));
    };
    if (!package.seek(PackageSlotOffset(slot))
        || !platform::writeFully(package, PadNumber(position, kPackageSlotWidth)))
        return writeFailed();
    if (!package.seek(position - 1) || !platform::writeFully(package, header))
        return writeFailed();

    switch (CopyBlocks(source, package, size)) {
    case CopyResult::ReadFailed:
        return fail(error, QStringLiteral("Could not read %1: %2")
                               .arg(sourcePath, source.error() == QFileDevice::NoError
                                                    ? QStringLiteral("the file became shorter while it was read")
                                                    : source.errorString()));
    case CopyResult::WriteFailed:
        return writeFailed();
    case CopyResult::Cancelled: // no cancel flag is handed in here
    case CopyResult::Done:
        break;
    }
    if (!platform::writeFully(package, QByteArrayLiteral(" ")))
        return writeFailed();
    return true;
}

bool WritePackage(const QString &packagePath, const QStringList &files, QString *error)
{
    if (files.size() > kPackageMaxEntries)
        return fail(error, QStringLiteral("%1: a package holds at most %2 files, not %3.")
                               .arg(packagePath)
                               .arg(kPackageMaxEntries)
                               .arg(files.size()));
    const QString hostPath = platform::toHost(packagePath);
    if (hostPath.isEmpty())
        return fail(error, QStringLiteral("Could not create %1: its drive is not known.").arg(packagePath));

    // Written beside the target and put in place only when whole: a failure keeps the old package.
    StagedFile staged(hostPath);
    if (!staged.open())
        return fail(error, QStringLiteral("Could not create %1: %2").arg(packagePath, staged.errorString()));
    QIODevice &package = staged.device();

    const int count = int(files.size());
    QByteArray table(PackageFirstEntryPosition(count), ' ');
    table.replace(0, kPackageMagicSize, kPackageMagic);
    table.replace(kPackageCountOffset, kPackageCountWidth, PadNumber(count, kPackageCountWidth));
    if (!platform::writeFully(package, table))
        return fail(error, QStringLiteral("Could not write %1: %2").arg(packagePath, package.errorString()));

    for (int i = 0; i < count; ++i) {
        if (!AppendPackageEntry(package, i + 1, files.at(i), error))
            return false; // the unfinished file goes with `staged`
    }
    if (!staged.commit())
        return fail(error, QStringLiteral("Could not write %1: %2").arg(packagePath, staged.errorString()));
    return true;
}

} // namespace package
