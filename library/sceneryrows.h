#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace library {

// Columns of a scenLst row (0 is the row's own text) and of a cacheLst row (0 is the section
// name, 18 the title).
enum SceneryColumn : int {
    ColTitle = 0,
    ColLocal = 1,
    ColRemote = 2,
    ColActive = 3,
    ColLayer = 4,
    ColTextureId = 5,
    ColExclude = 6,
    ColFlatten0 = 7, // Flatten.0 ... Flatten.9 are columns 7 ... 16
    ColRequired = 17,
    ColCacheTitle = 18,
};
constexpr int kAreaColumns = 18;
constexpr int kCacheColumns = 19;
constexpr int kFlattenCount = 10;

// The pictures of imgLst.
constexpr int kActivePicture = 1;
constexpr int kInactivePicture = 2;

// One scenLst row: an area.
struct AreaRow {
    std::array<QString, kAreaColumns> columns;
    int picture = kInactivePicture;
    // Lines of its section the library does not model (another tool's keys), written back after
    // the known keys.
    QStringList otherLines;

    const QString &text() const { return columns[ColTitle]; }
    // Column 1, or column 2 when column 1 is empty.
    const QString &folder() const { return columns[ColLocal].isEmpty() ? columns[ColRemote] : columns[ColLocal]; }
};

// One cacheLst row: a cache section, carried through a load and a save.
struct CacheRow {
    std::array<QString, kCacheColumns> columns;
    QStringList otherLines;

    const QString &sectionName() const { return columns[0]; }
};

// A section the library does not model, carried through a load and a save.
struct OtherSection {
    QString name;
    QStringList lines;
};

// One area travelling between the editor, AddSceneryArea and the list: slots 0 ... 17 as the
// columns of an area row, slot 18 the editor's mode ("add", "addInstall", "edit" or "").
constexpr int kWorkRecordSlots = 19;
constexpr int kModeSlot = 18;
using WorkRecordSlots = std::array<QString, kWorkRecordSlots>;

// The header captions the lists show.
QStringList scenLstCaptions();
QStringList cacheLstCaptions();

} // namespace library
