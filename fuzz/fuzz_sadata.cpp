// The [Area.N] sections of a SIF on any bytes: each section's SAData must carry its 18 values in
// order, and the library must take every one of them silently and save and load them back.

#include "fuzz/fuzzworld.h"

#include "installer/engine/areasections.h"
#include "library/scenerylibrary.h"
#include "platform/codepage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int kMaxAreas = 32;

struct Saved {
    QString title;
    QString folder;
    bool operator==(const Saved &o) const { return title == o.title && folder == o.folder; }
};

// The areas as scenery.cfg can hold them: a text read from a SIF in UTF-8 (it had a BOM) keeps only
// what the code page can write.
QList<Saved> savedOf(const library::SceneryLibrary &library, bool throughCodePage = false)
{
    const auto stored = [throughCodePage](const QString &text) {
        return throughCodePage ? platform::fromAnsi(platform::toAnsi(text)) : text;
    };
    QList<Saved> out;
    for (const library::AreaRow &row : library.scenLst())
        out.append({stored(row.text()), stored(row.folder())});
    return out;
}

// Shows both lists when they differ, for triage.
void printAreas(const char *label, const QList<Saved> &areas)
{
    std::fprintf(stderr, "%s:\n", label);
    for (const Saved &a : areas)
        std::fprintf(stderr, "  [%s] [%s]\n", qPrintable(a.title), qPrintable(a.folder));
}

void checkSAData(const installer::AreaEntry &entry, const QString &saData)
{
    QStringList values = {entry.title};
    qsizetype bars = entry.title.count(QLatin1Char('|'));
    for (const QString &field : entry.fields) {
        values << field.trimmed();
        bars += field.trimmed().count(QLatin1Char('|'));
    }
    fuzz::check(saData.count(QLatin1Char('|')) == 17 + bars, "17 separators besides those in the values");
    if (bars == 0)
        fuzz::check(saData.split(QLatin1Char('|')) == values, "18 values in order");
    fuzz::check(entry.fields[2] == QLatin1String("True"), "the area is active");
    fuzz::check(entry.fields[0].isEmpty() || entry.fields[1].isEmpty(), "local or remote, not both");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString drive = fuzz::driveRoot('C');
    fuzz::clearFolder(drive);
    fuzz::writeFile(drive + QStringLiteral("/area.sif"),
                    QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    fuzz::writeFile(drive + QStringLiteral("/scenery.cfg"), QByteArray("[General]\r\nCache_Size=50M\r\n"));

    library::SceneryLibrary library;
    fuzz::check(library.LoadSceneryCFG(QStringLiteral("C:\\scenery.cfg"), QStringLiteral("C:\\")), "loading");
    for (int n = 1; n <= kMaxAreas; ++n) {
        const installer::AreaKeys keys = installer::ReadAreaKeys(QStringLiteral("C:\\area.sif"), n);
        if (keys.title.isEmpty())
            break;
        const QString folder = keys.path.isEmpty() ? QStringLiteral("C:\\Scenery\\Oslo") : keys.path;
        const installer::AreaEntry entry = installer::MakeAreaEntry(keys, folder);
        QString saData = installer::BuildSAData(entry);
        checkSAData(entry, saData);
        const int before = library.rowCount();
        library.AddSceneryArea(saData, true);
        fuzz::check(library.rowCount() <= before + 1, "one area at most per SAData");
    }

    const QList<Saved> added = savedOf(library, true);
    fuzz::check(library.SaveSceneryCFG(false, QStringLiteral("C:\\saved.cfg")), "saving");
    library::SceneryLibrary again;
    fuzz::check(again.LoadSceneryCFG(QStringLiteral("C:\\saved.cfg"), QStringLiteral("C:\\")),
                "loading the saved file");
    if (savedOf(again) != added) {
        printAreas("added", added);
        printAreas("loaded after saving", savedOf(again));
    }
    fuzz::check(savedOf(again) == added, "the added areas come back as they were saved");
    return 0;
}
