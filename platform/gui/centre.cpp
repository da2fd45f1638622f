/*
 * Centres the window's frame, title bar included, which is why frame geometry is used rather than
 * the content's.
 */
#include "platform/gui/centre.h"

#include <QScreen>
#include <QWidget>

namespace platform {

void centreOnScreen(QWidget &window)
{
    if (const QScreen *screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

} // namespace platform
