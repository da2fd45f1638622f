#pragma once

#include <QString>

namespace platform {

// The Wine prefix Wine itself uses when nothing else is said: $WINEPREFIX, else ~/.wine. It need
// not exist.
QString defaultWinePrefix();

} // namespace platform
