#pragma once
// An X server of a test's own (Xvfb) and the few requests the tests make of it as any other
// client would: atoms, key codes, a process's window, and keys sent to a window the way
// automation tools send them.
#include "platform/FreeDeleter.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <xcb/xcb.h>

#include <memory>

namespace x11display {

constexpr xcb_keysym_t controlKeysym = 0xffe3;

template<typename T>
using XReply = std::unique_ptr<T, FreeDeleter>;

// Starts Xvfb on a display number nobody uses, which the server announces once it listens;
// returns ":<number>", or an empty text when it did not come up.
inline QString startXvfb(QProcess& server, const QString& program)
{
    server.setProgram(program);
    server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp")});
    server.start();
    if (!server.waitForStarted() || !QTest::qWaitFor([&server] { return server.canReadLine(); }, 30000))
        return QString();
    return QLatin1Char(':') + QString::fromLatin1(server.readLine().trimmed());
}

inline xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const XReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

inline xcb_keycode_t keycodeFor(xcb_connection_t* connection, xcb_keysym_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const XReply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(count)), nullptr));
    if (!mapping)
        return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    for (int code = 0; code < count; ++code) {
        for (int column = 0; column < perCode; ++column) {
            if (keysyms[code * perCode + column] == keysym)
                return xcb_keycode_t(setup->min_keycode + code);
        }
    }
    return 0;
}

inline void sendKeyEvent(xcb_connection_t* connection, xcb_window_t window, uint8_t type, xcb_keycode_t keycode,
                         uint16_t state)
{
    xcb_key_press_event_t event = {};
    event.response_type = type;
    event.detail = keycode;
    event.state = state;
    event.time = XCB_CURRENT_TIME;
    event.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    event.event = window;
    event.child = XCB_NONE;
    event.same_screen = 1;
    xcb_send_event(connection, 1, window, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// The viewable top-level window of the process, by the id it announces; 0 when there is none.
inline xcb_window_t windowOfProcess(xcb_connection_t* connection, qint64 pid)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const XReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree)
        return 0;
    const xcb_atom_t pidAtom = internAtom(connection, "_NET_WM_PID");
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const XReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, children[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const XReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        if (property && property->format == 32 && xcb_get_property_value_length(property.get()) == 4
            && *static_cast<const quint32*>(xcb_get_property_value(property.get())) == quint32(pid))
            return children[i];
    }
    return 0;
}

// A key typed, with Control held around it when a control key code is given.
inline void sendKey(xcb_connection_t* connection, xcb_window_t window, xcb_keycode_t keycode,
                    xcb_keycode_t control = 0)
{
    const uint16_t held = control ? uint16_t(XCB_MOD_MASK_CONTROL) : uint16_t(0);
    if (control)
        sendKeyEvent(connection, window, XCB_KEY_PRESS, control, 0);
    sendKeyEvent(connection, window, XCB_KEY_PRESS, keycode, held);
    sendKeyEvent(connection, window, XCB_KEY_RELEASE, keycode, held);
    if (control)
        sendKeyEvent(connection, window, XCB_KEY_RELEASE, control, held);
}

inline QString atomName(xcb_connection_t* connection, xcb_atom_t atom)
{
    const XReply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr));
    if (!reply)
        return QString();
    return QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

// Control and a letter, typed into the window.
inline void controlKey(xcb_connection_t* connection, xcb_window_t window, char letter)
{
    sendKey(connection, window, keycodeFor(connection, xcb_keysym_t(letter)), keycodeFor(connection, controlKeysym));
}

} // namespace x11display
