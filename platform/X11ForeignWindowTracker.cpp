/*
 * Watches the active window and one attached window by selecting X events on a private connection.
 * A successful start opens the connection, subscribes to the root window and hooks the socket to
 * readEvents, which drains the queue and turns it into signals. attach picks the window whose
 * events count, while the queries for title, geometry and state ask the server anew at each call.
 * Atoms are cached, since their numbers stay fixed while the connection lives.
 */
#include "platform/X11ForeignWindowTracker.h"
#include "platform/FreeDeleter.h"

#include "platform/NativeWindow.h"
#include "platform/X11Connection.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

// XCB hands over replies and events as memory that the caller has to free; this pointer does so on
// each way out.
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// ICCCM WM_STATE value of an iconified (minimised) window.
constexpr quint32 IconicState = 3;

} // namespace

X11ForeignWindowTracker::X11ForeignWindowTracker(QObject* parent)
    : ForeignWindowTracker(parent)
{
}

X11ForeignWindowTracker::~X11ForeignWindowTracker()
{
    // The selection is withdrawn while the connection still exists, and the notifier goes before
    // xcb_disconnect closes the descriptor it watches.
    detach();
    delete notifier;
    if (connection)
        xcb_disconnect(connection);
}

quint32 X11ForeignWindowTracker::atom(const char* name) const
{
    const QByteArray key(name);
    // A first lookup costs a round trip to the server, so the number is kept under its name.
    auto it = atoms.constFind(key);
    if (it != atoms.constEnd())
        return it.value();
    const quint32 value = X11Connection::atom(connection, name);
    atoms.insert(key, value);
    return value;
}

QString X11ForeignWindowTracker::start(quint64 ownWindow)
{
    own = quint32(ownWindow);
    QString failure;
    const X11Connection opened = X11Connection::open(QStringLiteral("following other windows"), &failure);
    if (!opened.connection)
        return failure;
    connection = opened.connection;
    root = opened.root;
    // Event masks are kept per client, so this selection on the root leaves those of the window
    // manager and other programs alone.
    const quint32 mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    // _NET_SUPPORTED lists the hints the window manager honours. Without the active-window hint no
    // activation could be noticed, so starting ends here.
    if (!atomList(root, atom("_NET_SUPPORTED")).contains(atom("_NET_ACTIVE_WINDOW")))
        return QStringLiteral("The window manager does not tell which window is active.");
    // Taken as the baseline, so that the window already active at the start is not reported as
    // newly activated.
    lastActive = activeWindow();
    notifier = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &X11ForeignWindowTracker::readEvents);
    return QString();
}

QList<quint32> X11ForeignWindowTracker::atomList(quint32 window, quint32 property) const
{
    QList<quint32> result;
    // The length 1024 counts 32-bit units, so at most 1024 atoms are read.
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM)
        return result;
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // The reply's length is in bytes: 12 bytes hold 3 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        result.append(values[i]);
    return result;
}

QByteArray X11ForeignWindowTracker::textProperty(quint32 window, quint32 property, quint32 type) const
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
    // A missing property comes back with format 0, and one of another type comes back without a
    // value; both end as empty text.
    if (!reply || reply->format != 8)
        return QByteArray();
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

quint32 X11ForeignWindowTracker::activeWindow() const
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atom("_NET_ACTIVE_WINDOW"), XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
        nullptr));
    // A failed request and a missing property both give 0, which isCandidate turns away.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
}

bool X11ForeignWindowTracker::isCandidate(quint32 window) const
{
    if (!window || window == own || window == root)
        return false;
    // A window that states no type gives an empty list and passes; the desktop and docks, such as
    // panels, do not.
    const QList<quint32> types = atomList(window, atom("_NET_WM_WINDOW_TYPE"));
    for (const char* excluded : {"_NET_WM_WINDOW_TYPE_DESKTOP", "_NET_WM_WINDOW_TYPE_DOCK"}) {
        if (types.contains(atom(excluded)))
            return false;
    }
    return true;
}

void X11ForeignWindowTracker::attach(quint64 window)
{
    // The former window's selection goes first, so its events stop. Attaching 0 therefore amounts
    // to a detach.
    detach();
    target = quint32(window);
    if (!connection || !target)
        return;
    // Structure events tell of moves, mapping and destruction; property events tell of changes to
    // the title and the state hints.
    const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, target, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
}

void X11ForeignWindowTracker::detach()
{
    if (connection && target) {
        const quint32 none = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(connection, target, XCB_CW_EVENT_MASK, &none);
        xcb_flush(connection);
    }
    target = 0;
}

QString X11ForeignWindowTracker::title(quint64 window) const
{
    if (!connection)
        return QString();
    // The UTF-8 name is preferred; the older WM_NAME of type STRING is Latin-1 and serves programs
    // that set nothing else.
    const QByteArray name = textProperty(quint32(window), atom("_NET_WM_NAME"), atom("UTF8_STRING"));
    if (!name.isEmpty())
        return QString::fromUtf8(name);
    return QString::fromLatin1(textProperty(quint32(window), XCB_ATOM_WM_NAME, XCB_ATOM_STRING));
}

bool X11ForeignWindowTracker::clientGeometry(quint64 window, QRect* geometry) const
{
    if (!connection || !window)
        return false;
    const quint32 w = quint32(window);
    Reply<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, w), nullptr));
    // A window's own position is relative to its parent, often a window manager's frame, so its
    // corner 0,0 is translated to root coordinates instead.
    Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, w, root, 0, 0), nullptr));
    if (!size || !origin)
        return false;
    const QRect device(origin->dst_x, origin->dst_y, size->width, size->height);
    // Device pixels to the logical pixels of the screen that shows the window's origin.
    QScreen* screen = QGuiApplication::primaryScreen();
    // A corner that lies on no screen, as when a window is dragged partly off the edge, leaves the
    // primary screen chosen.
    for (QScreen* candidate : QGuiApplication::screens()) {
        if (NativeWindow::toNative(candidate->geometry(), candidate).contains(device.topLeft())) {
            screen = candidate;
            break;
        }
    }
    *geometry = NativeWindow::fromNative(device, screen);
    return true;
}

int X11ForeignWindowTracker::showState(quint64 window) const
{
    if (!connection)
        return Normal;
    const quint32 w = quint32(window);
    const quint32 wmState = atom("WM_STATE");
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, w, wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 2), nullptr));
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4
        && *static_cast<const quint32*>(xcb_get_property_value(reply.get())) == IconicState)
        return Minimized;
    // The hidden state is tested before the maximised ones, because a minimised window can keep
    // those. Being maximised in one direction only counts as normal.
    const QList<quint32> states = atomList(w, atom("_NET_WM_STATE"));
    if (states.contains(atom("_NET_WM_STATE_HIDDEN")))
        return Minimized;
    if (states.contains(atom("_NET_WM_STATE_MAXIMIZED_VERT")) && states.contains(atom("_NET_WM_STATE_MAXIMIZED_HORZ")))
        return Maximized;
    return Normal;
}

void X11ForeignWindowTracker::readEvents()
{
    // The socket of a broken connection can stay readable and would fire the notifier again and
    // again, so it is switched off.
    if (xcb_connection_has_error(connection)) {
        notifier->setEnabled(false);
        return;
    }
    // The flags gather the whole batch: 20 configure events from one drag lead to a single
    // windowChanged.
    bool activeChanged = false;
    bool targetChanged = false;
    bool targetGone = false;
    while (xcb_generic_event_t* raw = xcb_poll_for_event(connection)) {
        Reply<xcb_generic_event_t> event(raw);
        // The top bit marks events sent by another client; clearing it treats them like the
        // server's own.
        switch (event->response_type & ~0x80) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* e = reinterpret_cast<xcb_property_notify_event_t*>(raw);
            if (e->window == root && e->atom == atom("_NET_ACTIVE_WINDOW"))
                activeChanged = true;
            else if (target && e->window == target)
                targetChanged = true;
            break;
        }
        case XCB_CONFIGURE_NOTIFY:
            if (target && reinterpret_cast<xcb_configure_notify_event_t*>(raw)->window == target)
                targetChanged = true;
            break;
        case XCB_MAP_NOTIFY:
        case XCB_UNMAP_NOTIFY:
            // Map and unmap events have the same layout up to the window field, so one cast serves
            // both.
            if (target && reinterpret_cast<xcb_map_notify_event_t*>(raw)->window == target)
                targetChanged = true;
            break;
        case XCB_DESTROY_NOTIFY:
            if (target && reinterpret_cast<xcb_destroy_notify_event_t*>(raw)->window == target)
                targetGone = true;
            break;
        // Errors of unchecked requests also arrive here, with type 0, for instance when a window
        // vanished before its mask was changed.
        default:
            break;
        }
    }
    if (targetGone) {
        const quint32 gone = target;
        // Cleared before the signal, so that a handler calling attach or detach sends no request
        // for the dead window.
        target = 0;
        Q_EMIT windowDestroyed(gone);
        return;
    }
    if (targetChanged)
        Q_EMIT windowChanged(target);
    if (activeChanged) {
        const quint32 active = activeWindow();
        // The property may be written again with the same window; only a real change is reported.
        if (active != lastActive) {
            lastActive = active;
            Q_EMIT windowActivated(active, isCandidate(active));
        }
    }
}

#include "moc_X11ForeignWindowTracker.cpp"
