// scenery.cfg on any bytes: loaded, saved to another file and loaded again, the library must
// come back with the same areas in the same order.

#include "fuzz/fuzzworld.h"

#include "library/scenerylibrary.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

// The part of a library row that the round trip compares: a change in any other row value passes
// unnoticed.
struct Area {
    QString title;
    QString folder;
    bool active;
    bool operator==(const Area &o) const { return title == o.title && folder == o.folder && active == o.active; }
};

// Copies the rows into plain values in list order, so comparing two results also compares the
// order of the areas. Any picture other than kActivePicture counts as inactive.
QList<Area> areasOf(const library::SceneryLibrary &library)
{
    QList<Area> out;
    for (const library::AreaRow &row : library.scenLst())
        out.append({row.text(), row.folder(), row.picture == library::kActivePicture});
    return out;
}

// Shows both lists when they differ, for triage.
void printAreas(const char *label, const QList<Area> &areas)
{
    std::fprintf(stderr, "%s:\n", label);
    for (const Area &a : areas)
        std::fprintf(stderr, "  [%s] [%s] %d\n", qPrintable(a.title), qPrintable(a.folder), int(a.active));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString drive = fuzz::driveRoot('C');
    fuzz::clearFolder(drive);
    fuzz::writeFile(drive + QStringLiteral("/scenery.cfg"),
                    QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

    library::SceneryLibrary first;
    // Bytes the loader turns down are no failure, so the run ends quietly; the checks below bind
    // only input that loaded once.
    if (!first.LoadSceneryCFG(QStringLiteral("C:\\scenery.cfg"), QStringLiteral("C:\\")))
        return 0;
    const QList<Area> areas = areasOf(first);
    fuzz::check(first.SaveSceneryCFG(false, QStringLiteral("C:\\saved.cfg")), "saving a loaded library");

    // A separate object, so nothing still in the first library's memory can hide a value that the
    // save left out.
    library::SceneryLibrary second;
    fuzz::check(second.LoadSceneryCFG(QStringLiteral("C:\\saved.cfg"), QStringLiteral("C:\\")),
                "loading a saved library");
    // Printed ahead of the check, because check() aborts and names only the broken property, not
    // the areas that differ.
    if (areasOf(second) != areas) {
        printAreas("loaded", areas);
        printAreas("loaded after saving", areasOf(second));
    }
    fuzz::check(areasOf(second) == areas, "the areas come back as they were saved");
    return 0;
}
