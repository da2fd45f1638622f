#include "package/packagemagic.h"

#include "platform/drivemap.h"
#include "platform/regularfile.h"

#include <QFile>

bool BeginsWithPackageMagic(const QString &path)
{
    QFile file;
    return platform::openRegularFile(file, platform::toHost(path), nullptr, QIODevice::Unbuffered)
        && file.read(3) == QByteArrayLiteral("SIF");
}
