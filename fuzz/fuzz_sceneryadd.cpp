// A library and an SAData text from any bytes (two length bytes, the library, the SAData):
// adding the area silently adds exactly one area, which a save and a load keep, and what that
// save wrote loads and saves again to the same bytes.

#include "fuzz/fuzzworld.h"

#include "library/scenerylibrary.h"
#include "platform/codepage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 2, qsizetype(size - 2));
    const qsizetype cfgSize = rest.isEmpty() ? 0 : (data[0] | data[1] << 8) % (rest.size() + 1);
    const QString drive = fuzz::driveRoot('C');
    fuzz::clearFolder(drive);
    fuzz::writeFile(drive + QStringLiteral("/scenery.cfg"), rest.left(cfgSize));
    QString saData = platform::fromAnsi(rest.mid(cfgSize));

    library::SceneryLibrary library;
    if (!library.LoadSceneryCFG(QStringLiteral("C:\\scenery.cfg"), QStringLiteral("C:\\")))
        return 0;
    const int before = library.rowCount();
    library.AddSceneryArea(saData, true);
    fuzz::check(library.rowCount() == before + 1, "adding an area adds one row");
    fuzz::check(library.SaveSceneryCFG(false, QStringLiteral("C:\\added.cfg")), "saving the library");
    const QByteArray added = fuzz::readFile(drive + QStringLiteral("/added.cfg"));

    fuzz::check(library.LoadSceneryCFG(QStringLiteral("C:\\added.cfg"), QStringLiteral("C:\\")), "loading it");
    fuzz::check(library.rowCount() == before + 1, "the saved library holds exactly one area more");
    fuzz::check(library.SaveSceneryCFG(false, QStringLiteral("C:\\again.cfg")), "saving it again");
    fuzz::check(fuzz::readFile(drive + QStringLiteral("/again.cfg")) == added,
                "a second load-save gives the same bytes");
    return 0;
}
