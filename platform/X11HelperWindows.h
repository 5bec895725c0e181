#pragma once

// Qt's xcb platform keeps hidden top-level windows of its own (the clipboard's selection owner,
// the client leader) whose titles carry the program's name. Tools that look a program's window up
// by its title (xdotool, window lists of automation scripts) then find one of those first and
// send their keys nowhere. This takes the name out of their titles.
namespace X11HelperWindows {

// Gives every top-level window that this process's X connection created and that is not one of
// the application's QWindows a neutral title, when its title holds the application's name.
// Returns how many were renamed; 0 without an X11 connection.
int neutralizeTitles();

} // namespace X11HelperWindows
