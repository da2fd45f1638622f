#include "common/cleantempfolder.h"

#include "platform/drivemap.h"
#include "platform/removetree.h"
#include "platform/trailingbackslash.h"

namespace common {

void CleanTempFolder(const QString &payloadFolder)
{
    if (payloadFolder.isEmpty())
        return;
    const QString folder = platform::withoutTrailingBackslash(payloadFolder);
    const QString host = platform::toHost(folder);
    if (host.isEmpty())
        return;
    // Deleting the files, removing the folder and giving what is left to the shell's delete ends
    // as one removal of the whole tree, done for good rather than through the trash (the folder
    // is our own, refilled on every run) and never through a link planted in its place.
    platform::removeTree(host);
}

} // namespace common
