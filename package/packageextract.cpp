#include "package/packagereader.h"

#include "platform/drivemap.h"
#include "platform/events.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// The host file for an entry, directly inside the folder; "" when the name could lead elsewhere.
QString targetFor(const QString &folder, const QString &hostFolder, const QString &name)
{
    if (!IsSafeEntryName(name))
        return {};
    const QString target = platform::toHost(folder + name);
    if (target.isEmpty() || QDir::cleanPath(QFileInfo(target).absolutePath()) != hostFolder)
        return {};
    return target;
}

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

bool extractEntry(QFile &package, const PackageEntry &entry, const QString &target, QByteArray &block,
                  BlockProgress &progress)
{
    if (entry.size < 0 || entry.dataPosition <= 0 || !package.seek(entry.dataPosition - 1))
        return false;
    QFile out(target);
    if (!createFresh(out))
        return false;
    for (qint64 remaining = entry.size; remaining > 0;) {
        const qint64 piece = qMin<qint64>(remaining, kPackageBlockSize);
        progress.nextBlock();
        // A short read means the data runs past the package's end: corrupted, not padded.
        const bool read = package.read(block.data(), piece) == piece;
        platform::pumpEvents();
        if (!read || out.write(block.constData(), piece) != piece) {
            out.remove();
            return false;
        }
        remaining -= piece;
    }
    return true;
}

bool extractAll(const QString &packagePath, const PackageIndex &index, const QString &folder,
                ExtractProgress *progress)
{
    QFile package(platform::toHost(packagePath));
    if (!package.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const QString hostFolder = QDir::cleanPath(platform::toHost(folder));
    if (hostFolder.isEmpty())
        return false;

    BlockProgress blocks(progress, package.size());
    QByteArray block(kPackageBlockSize, Qt::Uninitialized);
    for (const PackageEntry &entry : index) {
        const QString target = targetFor(folder, hostFolder, entry.name);
        if (target.isEmpty() || !extractEntry(package, entry, target, block, blocks))
            return false;
    }
    return true;
}

} // namespace

bool ExtractPackage(const QString &packagePath, const PackageIndex &index, QString &folder,
                    PackageReader reader, ExtractProgress *progress)
{
    if (index.isEmpty())
        return true;
    if (!folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    if (extractAll(packagePath, index, folder, reader == PackageReader::Installer ? progress : nullptr))
        return true;
    platform::showMessage(QStringLiteral("The SIF file is corrupted!"), QStringLiteral("Error"),
                          platform::Icon::Critical);
    return false;
}
