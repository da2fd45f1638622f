/*
 * Reads a SIF text file into the rows, title and author the controller works with. ScanSif first
 * refuses anything that is not a SIF text, then collects the rows named in the general section,
 * then the numbered required files. All values come through readKey.
 */
#include "compiler/sifscan.h"

#include "common/pathtext.h"
#include "common/profile.h"
#include "compiler/fixedwidth.h"
#include "package/packagemagic.h"
#include "platform/events.h"
#include "platform/prompts.h"

namespace compiler {

namespace {

QString readKey(const QString &sif, const QString &section, const QString &key, const QString &defaultValue = QString())
{
    return common::ReadIni(sif, section, key, defaultValue, common::kCompilerReadIniLimit);
}

} // namespace

std::optional<SifScan> ScanSif(const QString &sifPath)
{
    // A compiled package holds its SIF text, filetype and all: it is still no SIF text file.
    if (package::BeginsWithPackageMagic(sifPath)
        || readKey(sifPath, QStringLiteral("general"), QStringLiteral("filetype")).toUpper()
               != QLatin1String("SCENERY INSTALL FILE")) {
        platform::showMessage(QStringLiteral("This is not a valid ascii SIF-file."), QStringLiteral("No SIF-file"),
                              platform::Icon::Exclamation);
        return std::nullopt;
    }

    SifScan scan;
    const QLatin1String general("General");
    // This order is the order of the rows, and so of the files in the package. Keys without a
    // value give no row.
    for (const char *key : {"License", "Readme", "InstallPicture"}) {
        const QString value = readKey(sifPath, general, QLatin1String(key));
        if (value.isEmpty())
            continue;
        RequiredRow row;
        // Only the name is kept here: "docs\readme.txt" gives "README.TXT".
        row.text = common::FileNameOf(value).toUpper();
        row.picture = qstrcmp(key, "InstallPicture") == 0;
        scan.rows.append(row);
    }
    // A folder part or a download address after "|" stays in the row: it is the whole value.
    for (int n = 1;; ++n) {
        // Numbering must have no gaps: with file.1, file.2 and file.4, reading stops at the empty
        // file.3 and file.4 is not taken.
        const QString value = readKey(sifPath, QStringLiteral("RequiredFiles"), QStringLiteral("file.%1").arg(n));
        if (value.isEmpty())
            break;
        scan.rows.append(RequiredRow{value.toUpper(), false, false});
        platform::pumpEvents();
    }

    const QString unknown = QStringLiteral("Unknown");
    // Shortened and NUL-filled to 50 characters already here, so the strings carry their padding
    // from now on.
    scan.author = TrailerText(readKey(sifPath, general, QStringLiteral("Author"), unknown));
    scan.title = TrailerText(readKey(sifPath, general, QStringLiteral("title"), unknown));
    return scan;
}

} // namespace compiler
