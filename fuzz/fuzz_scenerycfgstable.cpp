// scenery.cfg on any bytes: what a save wrote must load and save again to the same bytes, so
// that every load-save after the first leaves the file as it is.

#include "fuzz/fuzzworld.h"

#include "library/scenerylibrary.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString drive = fuzz::driveRoot('C');
    fuzz::clearFolder(drive);
    fuzz::writeFile(drive + QStringLiteral("/scenery.cfg"),
                    QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

    library::SceneryLibrary library;
    if (!library.LoadSceneryCFG(QStringLiteral("C:\\scenery.cfg"), QStringLiteral("C:\\")))
        return 0;
    fuzz::check(library.SaveSceneryCFG(false, QStringLiteral("C:\\first.cfg")), "saving a loaded library");
    const QByteArray first = fuzz::readFile(drive + QStringLiteral("/first.cfg"));

    fuzz::check(library.LoadSceneryCFG(QStringLiteral("C:\\first.cfg"), QStringLiteral("C:\\")),
                "loading a saved library");
    fuzz::check(library.SaveSceneryCFG(false, QStringLiteral("C:\\second.cfg")), "saving it again");
    fuzz::check(fuzz::readFile(drive + QStringLiteral("/second.cfg")) == first,
                "a second load-save gives the same bytes");
    return 0;
}
