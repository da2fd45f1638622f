#pragma once

#include "package/packageformat.h"

#include <QString>

namespace platform {
class CancelFlag;
}

namespace package {

// Which program's copy: the compiler's reader tests the magic first; the installer's shows a
// progress window while extracting.
enum class PackageReader { Installer, Compiler };

// Receives the progress of an installer extraction (the window waitFrm, or nothing).
class ExtractProgress {
public:
    virtual ~ExtractProgress() = default;
    virtual void begin(qint64 maximum) = 0; // range 0..maximum, value 0, shown
    virtual void setValue(qint64 value) = 0;
    virtual void end() = 0; // closed and unloaded
};

// Fills index from the package's table (the index is cleared first). Returns false after the
// message "The SIF file is corrupted!" (installer) when the table or an entry header is damaged;
// the compiler's reader shows "This is not a compiled Scenery Install File!" for a file not
// beginning with "SIF", leaves the index empty and returns false. A count field holding no number
// gives an empty index and true.
bool ReadPackageIndex(const QString &packagePath, PackageIndex &index, PackageReader reader = PackageReader::Installer);

// Writes every entry of index into folder (Windows path of an existing folder; a "\" is appended
// to the caller's text when missing). Nothing happens for an empty index. Entry names that would
// leave the folder, and data running past the package's end, make the package corrupted. Returns
// false after "The SIF file is corrupted!"; the compiler's copy names a file it could not write and
// the system's reason instead ("Error writing file"). With a cancel flag that is set at a yield, it stops,
// removes the file it was writing and returns false without a message.
bool ExtractPackage(const QString &packagePath, const PackageIndex &index, QString &folder,
                    PackageReader reader = PackageReader::Installer, ExtractProgress *progress = nullptr,
                    const platform::CancelFlag *cancel = nullptr);

} // namespace package
