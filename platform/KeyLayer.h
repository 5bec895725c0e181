#pragma once

#include <Qt>

class QKeyEvent;

// Maps key events of this platform onto the Windows virtual-key model the action bindings use.
// Events with native codes (an xkb keycode as scan code, a keysym as native virtual key, as xcb
// and Wayland deliver them) are read through xkbcommon, unshifted; events without them (the
// offscreen platform, QTest) are read from Qt's key with a US unshift table.
class KeyLayer
{
public:
    // The virtual key of the event's physical key, independent of Shift; 0 when unknown.
    static int virtualKey(const QKeyEvent* event);
    static int scanCode(const QKeyEvent* event);

    // Virtual key for a Qt key typed on a US layout, with the keypad flag choosing the pad keys.
    static int virtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);
    // Virtual key for an X keysym, the keysym being already unshifted.
    static int virtualKeyFromKeysym(quint32 keysym);
    // The keysym the keycode gives with no modifier held; 0 when no keymap is available.
    static quint32 unshiftedKeysym(int scanCode);

    // The character the key types with no modifier or lock held (what ToUnicode reports with an
    // empty keyboard state); 0 when it types none.
    static uint unshiftedCharacter(int virtualKey, int scanCode);

    // Key and button state now. Under X11 keys are asked of the server, which knows the keys held
    // whoever received their events; elsewhere they are tracked from the application's own key
    // events, forgotten when the application loses activation.
    static bool isKeyDown(int virtualKey);
    static Qt::MouseButtons mouseButtons();
    // Records a press or release; the tracker installed on the application calls this too.
    static void noteKeyEvent(const QKeyEvent* event);
    static void resetKeys();
};
