/*
 * Writes one key to a profile file and then drops the file's cached index, so the next lookup
 * parses the new text.
 */
#include "common/profile.h"

#include "platform/drivemap.h"
#include "platform/profileedit.h"

namespace common {

void WriteIni(const QString &file, const QString &section, const QString &key, const QString &value)
{
    const QString host = platform::toHost(file);
    if (host.isEmpty())
        return;
    platform::writeProfileKey(host, section, key, value, platform::ProfileCodec::ansi());
    ProfileIndex::forget(file);
}

} // namespace common
