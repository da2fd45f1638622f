/*
 * Handles pending Qt events before reading the flag, so a cancel raised meanwhile counts at once.
 */
#include "platform/events.h"

#include <QCoreApplication>

namespace platform {

bool pumpEvents(const CancelFlag *cancel)
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    return !(cancel && cancel->isRequested());
}

} // namespace platform
