/*
 * Opens an XCB connection and finds the root window of the screen that the display setting
 * selects. On failure nothing stays open; on success the caller has to disconnect.
 */
#include "platform/X11Connection.h"

#include "platform/FreeDeleter.h"

#include <xcb/xcb.h>

#include <cstring>
#include <memory>

X11Connection X11Connection::open(const QString& purpose, QString* failure)
{
    X11Connection result;
    int screenNumber = 0;
    xcb_connection_t* candidate = xcb_connect(nullptr, &screenNumber);
    // xcb_connect reports failure through an error state in the returned object, which still has
    // to be disconnected to free it.
    if (!candidate || xcb_connection_has_error(candidate)) {
        if (candidate)
            xcb_disconnect(candidate);
        *failure = QStringLiteral("Cannot connect to the X server for %1.").arg(purpose);
        return result;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(candidate));
    // Screens can only be walked in turn: screen 1 takes one step, and a number past the end
    // leaves rem at 0.
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(candidate);
        *failure = QStringLiteral("The X server reports no screen for %1.").arg(purpose);
        return result;
    }
    result.connection = candidate;
    result.root = it.data->root;
    return result;
}

quint32 X11Connection::atom(xcb_connection_t* connection, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, quint16(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : 0;
}
