#pragma once

class QWidget;

namespace platform {

// Places a window in the middle of its screen's free area.
void centreOnScreen(QWidget &window);

} // namespace platform
