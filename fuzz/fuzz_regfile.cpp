// The Wine registry file parser on any bytes, and a few lookups.

#include "platform/regfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // fromRawData does not copy the bytes; they stay valid until this function returns, which
    // covers the parsing and the lookups.
    const platform::RegFile reg = platform::RegFile::parse(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString fs = QStringLiteral("Software\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0");
    // The answers are ignored, since any is acceptable: the lookups, empty names included, only
    // have to return.
    reg.hasKey(fs);
    reg.value(fs, QStringLiteral("EXE Path"));
    reg.value(fs, QString());
    reg.value(QStringLiteral("Software\\Wine"), QStringLiteral("Version"));
    reg.value(QString(), QString());
    reg.hasKey(QStringLiteral("a\\b"));
    reg.keyCount();
    return 0;
}
