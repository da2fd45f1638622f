/*
 * Reports the size and label of the file system under a folder. Both byte counts go through statOf
 * and pass on its empty result, while the label is found by comparing device numbers, without
 * reading the device itself.
 */
#include "platform/diskinfo.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace platform {

namespace {

std::optional<struct statvfs> statOf(const QString &hostFolder)
{
    struct statvfs st {};
    if (hostFolder.isEmpty() || ::statvfs(QFile::encodeName(hostFolder).constData(), &st) != 0)
        return std::nullopt;
    return st;
}

// udev writes a blank and other unsafe characters of a label as "\x20"-style escapes.
QString unescapedLabel(const QByteArray &name)
{
    // Gathered as bytes and decoded once at the end, because a non-ASCII character arrives as
    // several escapes, one for each UTF-8 byte. My\x20Disk becomes "My Disk".
    QByteArray label;
    for (qsizetype i = 0; i < name.size(); ++i) {
        bool ok = false;
        if (name.at(i) == '\\' && i + 3 < name.size() && name.at(i + 1) == 'x') {
            const int code = name.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                label += char(code);
                i += 3;
                continue;
            }
        }
        label += name.at(i);
    }
    return QString::fromUtf8(label);
}

} // namespace

std::optional<double> freeBytesOf(const QString &hostFolder)
{
    const auto st = statOf(hostFolder);
    if (!st)
        return std::nullopt;
    // The block counts are in units of f_frsize, not f_bsize. Converting before multiplying keeps
    // the product from overflowing an integer type.
    return double(st->f_bfree) * double(st->f_frsize);
}

std::optional<double> totalBytesOf(const QString &hostFolder)
{
    const auto st = statOf(hostFolder);
    if (!st)
        return std::nullopt;
    return double(st->f_blocks) * double(st->f_frsize);
}

QString fileSystemLabel(const QString &hostFolder)
{
    struct stat folder {};
    if (hostFolder.isEmpty() || ::stat(QFile::encodeName(hostFolder).constData(), &folder) != 0)
        return {};
    const QString links = QStringLiteral("/dev/disk/by-label");
    const QStringList names = QDir(links).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        struct stat device {};
        // stat follows the link to the device node: st_rdev is the device that node stands for,
        // st_dev the one the folder lives on.
        if (::stat(QFile::encodeName(links + QLatin1Char('/') + name).constData(), &device) == 0
            && S_ISBLK(device.st_mode) && device.st_rdev == folder.st_dev)
            return unescapedLabel(QFile::encodeName(name));
    }
    return {};
}

} // namespace platform
