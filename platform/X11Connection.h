#pragma once

#include <QString>

struct xcb_connection_t;

// A connection of its own to the X server of $DISPLAY and the root window of its default screen.
struct X11Connection
{
    xcb_connection_t* connection = nullptr;
    quint32 root = 0;

    // Connects; on failure returns no connection and the reason, worded for the purpose given
    // ("system-wide hotkeys").
    static X11Connection open(const QString& purpose, QString* failure);

    // The atom of a name on a connection (made when the server does not know it yet); 0 when the
    // server cannot be asked.
    static quint32 atom(xcb_connection_t* connection, const char* name);
};
