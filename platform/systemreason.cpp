/*
 * Copies strerror's text, decoded as local 8-bit, into a QString.
 */
#include "platform/systemreason.h"

#include <cstring>

namespace platform {

QString systemReason(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

} // namespace platform
