#pragma once

class QWindow;

// The input shape of a native X11 window: empty, pointer input passes through the window to what
// lies beneath while the keyboard still reaches it. Kept apart because Xlib's macros must not
// meet the other sources.
namespace X11InputShape {

// Empties the input shape (on) or gives the window back its whole area (off); false, changing
// nothing, without an X11 connection or before the window has its native window.
bool setEmpty(QWindow* window, bool on);

} // namespace X11InputShape
