#pragma once
// A dialog that asks the main window for a point of the graph: it starts a
// pick with its pick mode and hides itself; the next click on the graph (or
// Esc) is delivered back to it, and it is shown again.

namespace kurvex {

class PickReceiver {
public:
    virtual ~PickReceiver() = default;
    /// The picked point (world units) for pick mode `mode`.
    virtual void ReceivePick(int mode, double x, double y) = 0;
};

} // namespace kurvex
