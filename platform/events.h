#pragma once

namespace platform {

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

// Yields to the event loop once (so windows repaint and Cancel stays live). No-op without an
// application object. Returns whether the step goes on: false when cancel is given and the person
// confirmed Cancel, before or during this yield.
bool pumpEvents(const CancelFlag *cancel = nullptr);

} // namespace platform
