#pragma once

#include <QString>

namespace platform {

// Gives a control its object name (the name hosts and tests find it by) where it is created.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace platform
