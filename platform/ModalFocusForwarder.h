#pragma once

// While a modal window is open, the windows it blocks take no input. Windows passes the
// activation of a blocked owner on to its modal popup, and X11 window managers do the same for
// transient windows. Without a window manager (a bare X server, automation that focuses windows
// itself) a blocked window can still be given the keyboard focus; Qt then asks for the modal
// window to be focused with the time of the last event it saw, which the X server ignores when the
// focus was set later than that, and every key typed goes nowhere. Installed once, this passes the
// focus that reaches a blocked window on to the modal window at once.
namespace ModalFocusForwarder {

// Does nothing outside X11.
void install();

} // namespace ModalFocusForwarder
