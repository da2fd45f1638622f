/*
 * Compares a file's first three bytes with the package magic; a file too short to hold them
 * compares unequal.
 */
#include "package/packagemagic.h"

#include "package/packageformat.h"
#include "platform/drivemap.h"
#include "platform/regularfile.h"

#include <QFile>

namespace package {

bool BeginsWithPackageMagic(const QString &path)
{
    QFile file;
    return platform::openRegularFile(file, platform::toHost(path), nullptr, QIODevice::Unbuffered)
           && file.read(kPackageMagicSize) == kPackageMagic;
}

} // namespace package
