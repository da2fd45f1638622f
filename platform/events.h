#pragma once

namespace platform {

// Yields to the event loop once (so windows repaint and Cancel stays live). No-op without an
// application object.
void pumpEvents();

// Set when the person confirmed Cancel during a long step; the step checks it after each yield
// and unwinds.
class CancelFlag {
public:
    void request() { m_requested = true; }
    void reset() { m_requested = false; }
    bool isRequested() const { return m_requested; }

private:
    bool m_requested = false;
};

} // namespace platform
