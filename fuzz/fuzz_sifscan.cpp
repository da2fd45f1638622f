// The compiler's reading of a SIF text file, on any bytes.

#include "fuzz/fuzzworld.h"

#include "common/profile.h"
#include "compiler/sifscan.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString drive = fuzz::driveRoot('C');
    fuzz::writeFile(drive + QStringLiteral("/scenery.sif"),
                    QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    // The file is rewritten in place, quicker than its time stamp may tell.
    common::ProfileIndex::forget(QStringLiteral("C:\\scenery.sif"));
    const std::optional<compiler::SifScan> scan = compiler::ScanSif(QStringLiteral("C:\\scenery.sif"));
    if (scan)
        fuzz::check(scan->title.size() == 50 && scan->author.size() == 50, "the trailer's fields are 50 wide");
    return 0;
}
