#include "package/packagereader.h"

#include "package/blockcopy.h"

#include "platform/drivemap.h"
#include "platform/events.h"
#include "platform/folderlisting.h"
#include "platform/prompts.h"
#include "platform/regularfile.h"
#include "platform/trailingbackslash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace package {

namespace {

// Bar value before each block: grows by a block, never beyond the package's length.
class BlockProgress {
public:
    BlockProgress(ExtractProgress *progress, qint64 maximum) : m_progress(progress), m_maximum(maximum)
    {
        if (m_progress)
            m_progress->begin(m_maximum);
    }
    ~BlockProgress()
    {
        if (m_progress)
            m_progress->end();
    }
    BlockProgress(const BlockProgress &) = delete;
    BlockProgress &operator=(const BlockProgress &) = delete;

    void nextBlock()
    {
        if (!m_progress)
            return;
        m_value = qMin(m_value + kPackageBlockSize, m_maximum);
        m_progress->setValue(m_value);
    }

private:
    ExtractProgress *m_progress;
    qint64 m_maximum;
    qint64 m_value = 0;
};

// A new file in place of whatever has the name: an old file or a link is removed first, so the
// data never goes through a link (or a second hard link) to somewhere else.
bool createFresh(QFile &out)
{
    const QFileInfo existing(out.fileName());
    if (existing.isSymLink() || existing.exists()) {
        if (existing.isDir() && !existing.isSymLink())
            return false;
        if (!QFile::remove(out.fileName()))
            return false;
    }
    return out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
}

// The message for an entry that could not be written: the file and the system's reason.
QString unwrittenText(const QString &folder, const PackageEntry &entry, const QFile &out)
{
    const QString reason = QFileInfo(out.fileName()).isDir() ? QStringLiteral("A folder has that name.")
                                                             : out.errorString();
    return QStringLiteral("Could not write ''%1''.\n%2").arg(folder + entry.name, reason);
}

bool extractEntry(QFile &package, const PackageEntry &entry, const QString &target, BlockProgress &progress,
                  const platform::CancelFlag *cancel, const QString &folder, QString &unwritten)
{
    if (entry.size < 0 || entry.dataPosition <= 0 || !package.seek(entry.dataPosition - 1))
        return false;
    QFile out(target);
    if (!createFresh(out)) {
        unwritten = unwrittenText(folder, entry, out);
        return false;
    }
    const CopyResult copied = CopyBlocks(
        package, out, entry.size, [&progress] { progress.nextBlock(); }, cancel);
    if (copied != CopyResult::Done) {
        if (copied == CopyResult::WriteFailed)
            unwritten = unwrittenText(folder, entry, out);
        out.remove();
        return false;
    }
    return true;
}

bool extractAll(const QString &packagePath, const PackageIndex &index, const QString &folder, ExtractProgress *progress,
                const platform::CancelFlag *cancel, QString &unwritten)
{
    QFile package;
    if (!platform::openRegularFile(package, platform::toHost(packagePath), nullptr, QIODevice::Unbuffered))
        return false;
    const QString hostFolder = platform::toHost(folder);
    if (hostFolder.isEmpty())
        return false;
    // One listing for the whole extraction: toHost would read the folder for every new file.
    platform::FolderListing names(QDir::cleanPath(hostFolder));

    BlockProgress blocks(progress, package.size());
    for (const PackageEntry &entry : index) {
        // Checked again here: the index may not come from ReadPackageIndex.
        if (!IsSafeEntryName(entry.name))
            return false;
        const QString target = names.hostPath(entry.name);
        if (!extractEntry(package, entry, target, blocks, cancel, folder, unwritten))
            return false;
        names.add(QFileInfo(target).fileName());
    }
    return true;
}

} // namespace

bool ExtractPackage(const QString &packagePath, const PackageIndex &index, QString &folder, PackageReader reader,
                    ExtractProgress *progress, const platform::CancelFlag *cancel)
{
    if (index.isEmpty())
        return true;
    folder = platform::withTrailingBackslash(folder);
    QString unwritten;
    if (extractAll(packagePath, index, folder, reader == PackageReader::Installer ? progress : nullptr, cancel,
                   unwritten))
        return true;
    if (cancel && cancel->isRequested())
        return false; // the person stopped it: the partial file is gone, nothing to report
    // The compiler's user is told which file could not be written and why: the package is sound.
    if (reader == PackageReader::Compiler && !unwritten.isEmpty()) {
        platform::showMessage(unwritten, QStringLiteral("Error writing file"), platform::Icon::Critical);
        return false;
    }
    platform::showMessage(QStringLiteral("The SIF file is corrupted!"), QStringLiteral("Error"),
                          platform::Icon::Critical);
    return false;
}

} // namespace package
