/*
 * Turns key combinations into passive grabs on the root window, so that the server delivers those
 * keys here whichever program has the focus. start opens the connection and watches its socket;
 * setCombinations needs that connection, replaces the whole set of grabs and fills the map from
 * keycode to key. readEvents drains the queue and recognises auto-repeat, and handleEvent uses the
 * map to emit the program's own key numbers.
 */
#include "platform/X11GlobalInputSource.h"
#include "platform/FreeDeleter.h"

#include "platform/X11Connection.h"

#include <QSocketNotifier>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

constexpr quint16 lockMask = XCB_MOD_MASK_LOCK;
// X keyboard maps usually put NumLock on Mod2; the protocol itself fixes only the Lock bit.
constexpr quint16 numLockMask = XCB_MOD_MASK_2;

// Alt as Mod1 and Meta as Mod4 follow the usual X layout. Ctrl+Alt gives 0x4 | 0x8 = 0xc.
quint16 maskForModifiers(Qt::KeyboardModifiers modifiers)
{
    quint16 mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

// Reverses maskForModifiers and drops the lock bits: state 0x14, Ctrl with Mod2, gives Ctrl alone.
Qt::KeyboardModifiers modifiersForState(quint16 state)
{
    Qt::KeyboardModifiers modifiers;
    if (state & XCB_MOD_MASK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (state & XCB_MOD_MASK_CONTROL)
        modifiers |= Qt::ControlModifier;
    if (state & XCB_MOD_MASK_1)
        modifiers |= Qt::AltModifier;
    if (state & XCB_MOD_MASK_4)
        modifiers |= Qt::MetaModifier;
    return modifiers;
}

} // namespace

X11GlobalInputSource::X11GlobalInputSource(QObject* parent)
    : GlobalInputSource(parent)
{
}

X11GlobalInputSource::~X11GlobalInputSource()
{
    if (connection) {
        // Ungrab requests are only queued, so they are flushed before the connection closes.
        releaseGrabs();
        xcb_flush(connection);
        xcb_disconnect(connection);
    }
}

QString X11GlobalInputSource::start()
{
    // A repeated start keeps the running connection and counts as success.
    if (connection)
        return QString();
    QString failure;
    const X11Connection opened = X11Connection::open(QStringLiteral("system-wide hotkeys"), &failure);
    if (!opened.connection)
        return failure;
    connection = opened.connection;
    root = opened.root;
    notifier = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &X11GlobalInputSource::readEvents);
    return QString();
}

// Several keys may carry the same symbol, so each matching keycode is returned; a failed request
// gives an empty list.
QList<quint8> X11GlobalInputSource::keycodesFor(quint32 keysym) const
{
    QList<quint8> result;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const quint8 first = setup->min_keycode;
    // Keycodes do not start at 0: a range of 8 to 255 gives 248, which still fits the quint8 of
    // the request.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, FreeDeleter> reply(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, first, quint8(count)), nullptr));
    if (!reply)
        return result;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int perCode = reply->keysyms_per_keycode;
    // Only the unshifted and shifted columns: a binding names the key, not a third-level symbol.
    for (int code = 0; code < count; ++code) {
        for (int column = 0; column < qMin(perCode, 2); ++column) {
            // The symbols lie in one flat array, perCode for each key: with 7 columns, the key at
            // offset 30 starts at index 210.
            if (syms[code * perCode + column] == keysym) {
                result.append(quint8(first + code));
                // Stops a key with the same symbol in both columns from being listed twice.
                break;
            }
        }
    }
    return result;
}

QString X11GlobalInputSource::setCombinations(const QList<GlobalKeyCombination>& combinations)
{
    if (!connection)
        return QStringLiteral("System-wide hotkeys are not started.");
    // The old set goes first, so that combinations no longer wanted become free for other
    // programs.
    releaseGrabs();
    QStringList refused;
    for (const GlobalKeyCombination& combination : combinations) {
        const quint32 keysym = keysymForKey(combination.key);
        // Keysym 0 must not be looked up, because unused columns of the keyboard map hold 0 as
        // well.
        const QList<quint8> keycodes = keysym ? keycodesFor(keysym) : QList<quint8>();
        if (keycodes.isEmpty()) {
            // The message names keys by their hexadecimal number: Key_F5 appears as 1000034.
            refused.append(QString::number(combination.key, 16));
            continue;
        }
        const quint16 mask = maskForModifiers(combination.modifiers);
        for (quint8 keycode : keycodes) {
            keyOfKeycode.insert(keycode, combination.key);
            // The lock keys change the state the server compares, so each lock combination is grabbed too.
            for (quint16 locks : {quint16(0), lockMask, numLockMask, quint16(lockMask | numLockMask)}) {
                // For Ctrl the four masks are 0x4, 0x6, 0x14 and 0x16. The checked request lets
                // the next line wait for the server's verdict, such as a grab held by another
                // program.
                xcb_void_cookie_t cookie = xcb_grab_key_checked(connection, 0, root, mask | locks, keycode,
                                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
                std::unique_ptr<xcb_generic_error_t, FreeDeleter> error(xcb_request_check(connection, cookie));
                if (error) {
                    // Only the variant without locks is reported, so one refused keycode is not
                    // listed four times; the remaining variants are still tried.
                    if (locks == 0)
                        refused.append(QString::number(combination.key, 16));
                    continue;
                }
                // Only granted grabs are recorded, so releaseGrabs gives back just those.
                grabs.append({keycode, quint16(mask | locks)});
            }
        }
    }
    xcb_flush(connection);
    if (refused.isEmpty())
        return QString();
    return QStringLiteral("Some system-wide hotkeys cannot be registered (another program may use them): %1")
        .arg(refused.join(QStringLiteral(", ")));
}

// An ungrab needs the same keycode and mask as its grab, hence one entry per lock variant.
// Flushing is left to the caller.
void X11GlobalInputSource::releaseGrabs()
{
    for (const Grab& grab : std::as_const(grabs))
        xcb_ungrab_key(connection, grab.keycode, root, grab.mask);
    grabs.clear();
    keyOfKeycode.clear();
}

void X11GlobalInputSource::readEvents()
{
    if (!connection)
        return;
    if (xcb_connection_has_error(connection)) {
        // A lost connection can keep the socket readable; switching the notifier off also keeps
        // the failure from being reported repeatedly.
        notifier->setEnabled(false);
        Q_EMIT failed(QStringLiteral("The connection to the X server for system-wide hotkeys was lost."));
        return;
    }
    // Holds an event that was read ahead but not used, so that the next turn handles it.
    xcb_generic_event_t* pending = nullptr;
    for (;;) {
        std::unique_ptr<xcb_generic_event_t, FreeDeleter> event(pending ? pending : xcb_poll_for_event(connection));
        pending = nullptr;
        if (!event)
            break;
        const quint8 type = event->response_type & 0x7f;
        if (type == XCB_KEY_RELEASE) {
            // The server's auto-repeat arrives as a release directly followed by a press of the same
            // key with the same time; such a pair is one repeated press, not a release.
            xcb_generic_event_t* next = xcb_poll_for_event(connection);
            if (next && (next->response_type & 0x7f) == XCB_KEY_PRESS) {
                auto* release = reinterpret_cast<xcb_key_release_event_t*>(event.get());
                auto* press = reinterpret_cast<xcb_key_press_event_t*>(next);
                if (press->detail == release->detail && press->time == release->time) {
                    std::unique_ptr<xcb_generic_event_t, FreeDeleter> repeated(next);
                    // The release is dropped with its holder, while the press is still emitted;
                    // true only holds back the modifier report.
                    handleEvent(repeated.get(), true);
                    continue;
                }
            }
            handleEvent(event.get(), false);
            // In the next turn a release gets its own look-ahead; null simply makes the loop poll
            // again.
            pending = next;
            continue;
        }
        handleEvent(event.get(), false);
    }
    xcb_flush(connection);
}

void X11GlobalInputSource::handleEvent(void* rawEvent, bool repeat)
{
    auto* event = static_cast<xcb_generic_event_t*>(rawEvent);
    const quint8 type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return;
    // XCB gives press and release events one layout, so this cast serves both.
    auto* keyEventData = reinterpret_cast<xcb_key_press_event_t*>(event);
    // 0 marks a keycode outside the present set, for instance from an event queued before the set
    // was replaced.
    const int key = keyOfKeycode.value(keyEventData->detail, 0);
    if (!key)
        return;
    const bool press = type == XCB_KEY_PRESS;
    // The state holds the modifiers from just before this key went down. They are sent ahead of
    // keyEvent, so a receiver knows them when the key arrives.
    if (press && !repeat)
        Q_EMIT modifiersObserved(modifiersForState(keyEventData->state));
    Q_EMIT keyEvent(press, keyEventData->detail, key);
}

// Letters are tested first because they also lie in the ASCII range: Key_C, 0x43, has to become
// 'c', 0x63. A result of 0 means no keysym, and setCombinations lists such a key as refused.
quint32 X11GlobalInputSource::keysymForKey(int key)
{
    // Letters: the program's key model uses capitals, the keyboard map lists the lower-case symbol first.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return quint32(key - Qt::Key_A + 'a');
    // The rest of printable ASCII has the same value as its keysym.
    if (key >= 0x20 && key <= 0x7e)
        return quint32(key);
    // Function keys are numbered in sequence on both sides: F5 gives 0xffbe + 4 = 0xffc2.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return quint32(0xffbe + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Escape: return 0xff1b;
    case Qt::Key_Tab: return 0xff09;
    case Qt::Key_Backspace: return 0xff08;
    case Qt::Key_Return: return 0xff0d;
    // Qt's Key_Enter is the one on the keypad, so it has a keysym apart from Key_Return.
    case Qt::Key_Enter: return 0xff8d;
    case Qt::Key_Insert: return 0xff63;
    case Qt::Key_Delete: return 0xffff;
    case Qt::Key_Pause: return 0xff13;
    case Qt::Key_Print: return 0xff61;
    case Qt::Key_Home: return 0xff50;
    case Qt::Key_Left: return 0xff51;
    case Qt::Key_Up: return 0xff52;
    case Qt::Key_Right: return 0xff53;
    case Qt::Key_Down: return 0xff54;
    case Qt::Key_PageUp: return 0xff55;
    case Qt::Key_PageDown: return 0xff56;
    case Qt::Key_End: return 0xff57;
    case Qt::Key_Menu: return 0xff67;
    case Qt::Key_Help: return 0xff6a;
    case Qt::Key_CapsLock: return 0xffe5;
    case Qt::Key_NumLock: return 0xff7f;
    case Qt::Key_ScrollLock: return 0xff14;
    case Qt::Key_Clear: return 0xff0b;
    case Qt::Key_Select: return 0xff60;
    case Qt::Key_Execute: return 0xff62;
    case Qt::Key_Cancel: return 0xff69;
    case Qt::Key_acute: return 0x00b4;
    default: return 0;
    }
}

#include "moc_X11GlobalInputSource.cpp"
