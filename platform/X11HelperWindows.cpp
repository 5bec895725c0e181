/*
 * Walks the direct children of each screen's root window and overwrites the titles of those that
 * belong to Qt's X connection but to no QWindow. helperTitle reads one title property, and
 * neutralizeTitles picks the windows, compares both title properties and writes the new text. The
 * writes are only queued on the connection, so they go out together at the end.
 */
#include "platform/X11HelperWindows.h"

#include "platform/FreeDeleter.h"
#include "platform/X11Connection.h"

#include <QGuiApplication>
#include <QSet>
#include <QWindow>

#include <xcb/xcb.h>

#include <memory>

namespace {

// xcb hands each reply over as malloc memory that the caller must free.
template<typename T>
using HelperReply = std::unique_ptr<T, FreeDeleter>;

QString helperTitle(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    // The length counts 32-bit units, so at most 4096 bytes of a title are read.
    const HelperReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
    // A failed request gives no reply, and a missing property replies with format 0; both read as
    // an empty title.
    if (!reply || reply->format != 8)
        return QString();
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    return type == XCB_ATOM_STRING ? QString::fromLatin1(bytes, length) : QString::fromUtf8(bytes, length);
}

} // namespace

namespace X11HelperWindows {

int neutralizeTitles()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return 0;
    const QString name = QGuiApplication::applicationDisplayName();
    // Every string contains the empty string, so without this check all helper windows would be
    // renamed.
    if (name.isEmpty())
        return 0;

    // Windows this connection made carry its resource base in their ids.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const uint32_t base = setup->resource_id_base;
    const uint32_t mask = setup->resource_id_mask;

    QSet<xcb_window_t> ownWindows;
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow* window : windows) {
        // winId() would create a native window for a QWindow that has none yet, hence the check of
        // handle() first.
        if (window->handle())
            ownWindows.insert(xcb_window_t(window->winId()));
    }

    const xcb_atom_t netWmName = X11Connection::atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = X11Connection::atom(connection, "UTF8_STRING");
    int renamed = 0;
    for (xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        const HelperReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, screens.data->root), nullptr));
        if (!tree)
            continue;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        for (int i = 0; i < count; ++i) {
            const xcb_window_t child = children[i];
            // With a base of 0x04200000 and a mask of 0x001fffff, child 0x0420000b reduces to the
            // base and is ours, while 0x04400003 belongs to another client.
            if ((child & ~mask) != base || ownWindows.contains(child))
                continue;
            const QString title = helperTitle(connection, child, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
            const QString netTitle =
                netWmName && utf8 ? helperTitle(connection, child, netWmName, utf8) : QString();
            if (!title.contains(name, Qt::CaseInsensitive) && !netTitle.contains(name, Qt::CaseInsensitive))
                continue;
            // The selection owner keeps its recognisable prefix and loses just what follows it.
            // Both texts are plain ASCII, so the same bytes serve as Latin-1 and as UTF-8.
            const QByteArray neutral = title.startsWith(QLatin1String("Qt Selection Owner"))
                ? QByteArrayLiteral("Qt Selection Owner")
                : QByteArrayLiteral("Qt helper window");
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, child, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                                uint32_t(neutral.size()), neutral.constData());
            if (netWmName && utf8)
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, child, netWmName, utf8, 8,
                                    uint32_t(neutral.size()), neutral.constData());
            ++renamed;
        }
    }
    xcb_flush(connection);
    return renamed;
}

} // namespace X11HelperWindows
