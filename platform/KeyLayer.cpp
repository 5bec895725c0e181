/*
 * Translates key events, Qt keys and X keysyms into Windows virtual-key codes and answers which of
 * those keys are held. An event goes by its scan code through one process-wide keymap to the
 * unshifted keysym and from there to the code; when that yields nothing, the Qt key decides. An
 * event filter installed at application start feeds presses and releases into a mutex-guarded set.
 * isKeyDown asks the X server first and uses the set only when the server gives no answer.
 */
#include "platform/KeyLayer.h"

#include "platform/FreeDeleter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QSet>

#include <QByteArray>
#include <QList>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>

namespace {

// Windows virtual-key codes used below.
enum VirtualKey
{
    VkCancel = 0x03,
    VkBack = 0x08,
    VkTab = 0x09,
    VkClear = 0x0C,
    VkReturn = 0x0D,
    VkShift = 0x10,
    VkControl = 0x11,
    VkMenu = 0x12,
    VkPause = 0x13,
    VkCapital = 0x14,
    VkEscape = 0x1B,
    VkModeChange = 0x1F,
    VkSpace = 0x20,
    VkPrior = 0x21,
    VkNext = 0x22,
    VkEnd = 0x23,
    VkHome = 0x24,
    VkLeft = 0x25,
    VkUp = 0x26,
    VkRight = 0x27,
    VkDown = 0x28,
    VkSelect = 0x29,
    VkPrint = 0x2A,
    VkExecute = 0x2B,
    VkSnapshot = 0x2C,
    VkInsert = 0x2D,
    VkDelete = 0x2E,
    VkHelp = 0x2F,
    VkLWin = 0x5B,
    VkRWin = 0x5C,
    VkApps = 0x5D,
    VkSleep = 0x5F,
    VkNumpad0 = 0x60,
    VkMultiply = 0x6A,
    VkAdd = 0x6B,
    VkSeparator = 0x6C,
    VkSubtract = 0x6D,
    VkDecimal = 0x6E,
    VkDivide = 0x6F,
    VkF1 = 0x70,
    VkNumLock = 0x90,
    VkScroll = 0x91,
    VkOemJisho = 0x93,
    VkOemJishoTouroku = 0x94,
    VkRMenu = 0xA5,
    VkBrowserBack = 0xA6,
    VkBrowserForward = 0xA7,
    VkBrowserRefresh = 0xA8,
    VkBrowserStop = 0xA9,
    VkBrowserSearch = 0xAA,
    VkBrowserFavorites = 0xAB,
    VkBrowserHome = 0xAC,
    VkVolumeMute = 0xAD,
    VkVolumeDown = 0xAE,
    VkVolumeUp = 0xAF,
    VkMediaNext = 0xB0,
    VkMediaPrev = 0xB1,
    VkMediaStop = 0xB2,
    VkMediaPlayPause = 0xB3,
    VkLaunchMail = 0xB4,
    VkLaunchMediaSelect = 0xB5,
    VkLaunchApp1 = 0xB6,
    VkLaunchApp2 = 0xB7,
    VkOem1 = 0xBA,      // ;
    VkOemPlus = 0xBB,   // =
    VkOemComma = 0xBC,  // ,
    VkOemMinus = 0xBD,  // -
    VkOemPeriod = 0xBE, // .
    VkOem2 = 0xBF,      // /
    VkOem3 = 0xC0,      // `
    VkOem4 = 0xDB,      // [
    VkOem5 = 0xDC,      // backslash
    VkOem6 = 0xDD,      // ]
    VkOem7 = 0xDE,      // '
    VkPlay = 0xFA,
    VkZoom = 0xFB
};

// The character a shifted key of a US layout types, mapped to the unshifted one.
uint usUnshift(uint ch)
{
    switch (ch) {
    case '!': return '1';
    case '@': return '2';
    case '#': return '3';
    case '$': return '4';
    case '%': return '5';
    case '^': return '6';
    case '&': return '7';
    case '*': return '8';
    case '(': return '9';
    case ')': return '0';
    case '_': return '-';
    case '+': return '=';
    case '{': return '[';
    case '}': return ']';
    case '|': return '\\';
    case ':': return ';';
    case '"': return '\'';
    case '<': return ',';
    case '>': return '.';
    case '?': return '/';
    case '~': return '`';
    default: break;
    }
    // Letters go to upper case instead, because a letter's virtual key is the code of its capital:
    // 'a' (0x61) becomes 'A' (0x41).
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 'A';
    return ch;
}

// Virtual key of an unshifted printable character of a US layout.
int virtualKeyFromCharacter(uint ch)
{
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z'))
        return int(ch);
    if (ch >= 'a' && ch <= 'z')
        return int(ch - 'a' + 'A');
    switch (ch) {
    case ' ': return VkSpace;
    case ';': return VkOem1;
    case '=': return VkOemPlus;
    case ',': return VkOemComma;
    case '-': return VkOemMinus;
    case '.': return VkOemPeriod;
    case '/': return VkOem2;
    case '`': return VkOem3;
    case '[': return VkOem4;
    case '\\': return VkOem5;
    case ']': return VkOem6;
    case '\'': return VkOem7;
    // Shifted characters have no entry, so '!' gives 0 here; callers pass the character through
    // usUnshift first.
    default: return 0;
    }
}

// Keypad keys give the keypad's own virtual keys whatever the layout.
int keypadVirtualKey(uint ch)
{
    // The pad's '7' gives 0x60 + 7 = 0x67, while the main block's '7' stays 0x37.
    if (ch >= '0' && ch <= '9')
        return VkNumpad0 + int(ch - '0');
    switch (ch) {
    case '*': return VkMultiply;
    case '+': return VkAdd;
    case '-': return VkSubtract;
    case '.': return VkDecimal;
    // Some layouts type a comma with the pad's decimal key, so both characters give the same code.
    case ',': return VkDecimal;
    case '/': return VkDivide;
    default: return 0;
    }
}

// Covers the Qt keys outside printable ASCII; 0 means that the key has no virtual key. Qt reports
// one Shift, Control and Alt for both sides, so the codes without a side are used for them.
int virtualKeyFromSpecialQtKey(int key)
{
    // Both ranges run without gaps, so F5 gives 0x70 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VkF1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VkBack;
    // Qt reports Shift+Tab as Key_Backtab; it is still the Tab key.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VkTab;
    case Qt::Key_Clear: return VkClear;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VkReturn;
    case Qt::Key_Shift: return VkShift;
    case Qt::Key_Control: return VkControl;
    case Qt::Key_Alt: return VkMenu;
    case Qt::Key_AltGr: return VkRMenu;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return VkLWin;
    case Qt::Key_Super_R: return VkRWin;
    case Qt::Key_Pause: return VkPause;
    case Qt::Key_CapsLock: return VkCapital;
    case Qt::Key_Escape: return VkEscape;
    case Qt::Key_Mode_switch: return VkModeChange;
    case Qt::Key_PageUp: return VkPrior;
    case Qt::Key_PageDown: return VkNext;
    case Qt::Key_End: return VkEnd;
    case Qt::Key_Home: return VkHome;
    case Qt::Key_Left: return VkLeft;
    case Qt::Key_Up: return VkUp;
    case Qt::Key_Right: return VkRight;
    case Qt::Key_Down: return VkDown;
    case Qt::Key_Select: return VkSelect;
    // Not the Print Screen key: that one is Key_Print and gives VkSnapshot below.
    case Qt::Key_Printer: return VkPrint;
    case Qt::Key_Execute: return VkExecute;
    case Qt::Key_Print: return VkSnapshot;
    case Qt::Key_Insert: return VkInsert;
    case Qt::Key_Delete: return VkDelete;
    case Qt::Key_Help: return VkHelp;
    case Qt::Key_Menu: return VkApps;
    case Qt::Key_Sleep: return VkSleep;
    case Qt::Key_NumLock: return VkNumLock;
    case Qt::Key_ScrollLock: return VkScroll;
    case Qt::Key_Massyo: return VkOemJisho;
    case Qt::Key_Touroku: return VkOemJishoTouroku;
    case Qt::Key_Back: return VkBrowserBack;
    case Qt::Key_Forward: return VkBrowserForward;
    case Qt::Key_Refresh: return VkBrowserRefresh;
    case Qt::Key_Stop: return VkBrowserStop;
    case Qt::Key_Search: return VkBrowserSearch;
    case Qt::Key_Favorites: return VkBrowserFavorites;
    case Qt::Key_HomePage: return VkBrowserHome;
    case Qt::Key_VolumeMute: return VkVolumeMute;
    case Qt::Key_VolumeDown: return VkVolumeDown;
    case Qt::Key_VolumeUp: return VkVolumeUp;
    case Qt::Key_MediaNext: return VkMediaNext;
    case Qt::Key_MediaPrevious: return VkMediaPrev;
    case Qt::Key_MediaStop: return VkMediaStop;
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaTogglePlayPause: return VkMediaPlayPause;
    case Qt::Key_LaunchMail: return VkLaunchMail;
    case Qt::Key_LaunchMedia: return VkLaunchMediaSelect;
    case Qt::Key_Launch0: return VkLaunchApp1;
    case Qt::Key_Launch1: return VkLaunchApp2;
    case Qt::Key_Cancel: return VkCancel;
    case Qt::Key_Play: return VkPlay;
    case Qt::Key_Zoom: return VkZoom;
    default: return 0;
    }
}

// The keypad keysyms form one block that holds the digits and operators as well as the navigation
// keys the pad gives without Num Lock, so one range test covers both states.
bool isKeypadKeysym(quint32 sym)
{
    return sym >= XKB_KEY_KP_Space && sym <= XKB_KEY_KP_Equal;
}

int virtualKeyFromSpecialKeysym(quint32 sym)
{
    if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F24)
        return VkF1 + int(sym - XKB_KEY_F1);
    // A pad key reaches this range only through its Num Lock symbol: KP_7 gives 0x67 here, while
    // the same key's KP_Home gives VkHome in the table below.
    if (sym >= XKB_KEY_KP_0 && sym <= XKB_KEY_KP_9)
        return VkNumpad0 + int(sym - XKB_KEY_KP_0);
    switch (sym) {
    case XKB_KEY_BackSpace: return VkBack;
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab: return VkTab;
    // KP_Begin is the pad's 5 without Num Lock.
    case XKB_KEY_Clear:
    case XKB_KEY_KP_Begin: return VkClear;
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter: return VkReturn;
    case XKB_KEY_Pause: return VkPause;
    case XKB_KEY_Scroll_Lock: return VkScroll;
    case XKB_KEY_Escape: return VkEscape;
    case XKB_KEY_Home:
    case XKB_KEY_KP_Home: return VkHome;
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left: return VkLeft;
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up: return VkUp;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right: return VkRight;
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down: return VkDown;
    case XKB_KEY_Prior:
    case XKB_KEY_KP_Prior: return VkPrior;
    case XKB_KEY_Next:
    case XKB_KEY_KP_Next: return VkNext;
    case XKB_KEY_End:
    case XKB_KEY_KP_End: return VkEnd;
    case XKB_KEY_Insert:
    case XKB_KEY_KP_Insert: return VkInsert;
    case XKB_KEY_Delete:
    case XKB_KEY_KP_Delete: return VkDelete;
    case XKB_KEY_KP_Multiply: return VkMultiply;
    case XKB_KEY_KP_Add: return VkAdd;
    case XKB_KEY_KP_Separator: return VkSeparator;
    case XKB_KEY_KP_Subtract: return VkSubtract;
    case XKB_KEY_KP_Decimal: return VkDecimal;
    case XKB_KEY_KP_Divide: return VkDivide;
    case XKB_KEY_KP_Space: return VkSpace;
    case XKB_KEY_KP_Tab: return VkTab;
    case XKB_KEY_KP_Equal: return VkOemPlus;
    case XKB_KEY_Select: return VkSelect;
    case XKB_KEY_Print: return VkSnapshot;
    case XKB_KEY_Execute: return VkExecute;
    case XKB_KEY_Cancel: return VkCancel;
    case XKB_KEY_Help: return VkHelp;
    case XKB_KEY_Menu: return VkApps;
    case XKB_KEY_Num_Lock: return VkNumLock;
    case XKB_KEY_Caps_Lock: return VkCapital;
    case XKB_KEY_Mode_switch: return VkModeChange;
    case XKB_KEY_Shift_L:
    case XKB_KEY_Shift_R: return VkShift;
    case XKB_KEY_Control_L:
    case XKB_KEY_Control_R: return VkControl;
    case XKB_KEY_Alt_L:
    case XKB_KEY_Alt_R:
    // Layouts commonly put Meta on the shifted level of the Alt key, so it counts as Alt here,
    // unlike Qt's Key_Meta, which gives the Windows key.
    case XKB_KEY_Meta_L:
    case XKB_KEY_Meta_R: return VkMenu;
    // The keysym that AltGr commonly sends.
    case XKB_KEY_ISO_Level3_Shift: return VkRMenu;
    case XKB_KEY_Super_L: return VkLWin;
    case XKB_KEY_Super_R: return VkRWin;
    case XKB_KEY_XF86Back: return VkBrowserBack;
    case XKB_KEY_XF86Forward: return VkBrowserForward;
    case XKB_KEY_XF86Refresh: return VkBrowserRefresh;
    case XKB_KEY_XF86Stop: return VkBrowserStop;
    case XKB_KEY_XF86Search: return VkBrowserSearch;
    case XKB_KEY_XF86Favorites: return VkBrowserFavorites;
    case XKB_KEY_XF86HomePage: return VkBrowserHome;
    case XKB_KEY_XF86AudioMute: return VkVolumeMute;
    case XKB_KEY_XF86AudioLowerVolume: return VkVolumeDown;
    case XKB_KEY_XF86AudioRaiseVolume: return VkVolumeUp;
    case XKB_KEY_XF86AudioNext: return VkMediaNext;
    case XKB_KEY_XF86AudioPrev: return VkMediaPrev;
    case XKB_KEY_XF86AudioStop: return VkMediaStop;
    case XKB_KEY_XF86AudioPlay: return VkMediaPlayPause;
    case XKB_KEY_XF86Mail: return VkLaunchMail;
    case XKB_KEY_XF86AudioMedia: return VkLaunchMediaSelect;
    case XKB_KEY_XF86Sleep: return VkSleep;
    default: return 0;
    }
}

// The layout names the X server announces on its root window ("_XKB_RULES_NAMES": rules, model,
// layout, variant and options, each ended by a null byte). Empty when there is no X display.
QList<QByteArray> serverLayoutNames()
{
    QList<QByteArray> names;
    int screenNumber = 0;
    // A connection of its own, closed again before either return below, so nothing here depends on
    // Qt's connection.
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect hands back an object even when connecting failed, and that object must be
    // disconnected too, or it leaks.
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return names;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps to the root of the display's default screen. If the list ends first, screens.rem is 0
    // and the check further down skips the query.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    const char atomName[] = "_XKB_RULES_NAMES";
    // The 1 asks for an existing atom only: a server that does not know the name answers
    // XCB_ATOM_NONE instead of creating it. The length leaves out the closing null byte.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof(atomName) - 1, atomName), nullptr);
    if (screens.rem && atom && atom->atom != XCB_ATOM_NONE) {
        // The last number counts units of 4 bytes, so at most 4096 bytes are read.
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, screens.data->root, atom->atom, XCB_ATOM_STRING, 0, 1024), nullptr);
        if (property) {
            const QByteArray value(static_cast<const char*>(xcb_get_property_value(property)),
                                   xcb_get_property_value_length(property));
            // Because the last name ends with a null byte too, five names split into six entries,
            // the last one empty. An empty property gives one empty entry, which the Keymap
            // constructor turns down as too short.
            names = value.split('\0');
            free(property);
        }
    }
    free(atom);
    xcb_disconnect(connection);
    return names;
}

// One keymap for the process, from the X server's layout names when the application runs on X11,
// else from the defaults (the environment's XKB_DEFAULT_* or the library's own). Read-only after
// creation, so any thread may use it.
class Keymap
{
public:
    // Tries the server's names first, then the defaults. If the context or both attempts fail,
    // keymap stays null: isValid answers false and the lookups give 0.
    Keymap()
    {
        context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        if (!context)
            return;
        QList<QByteArray> server;
        // An X server may also be running beside another platform such as Wayland, but its names
        // need not describe the layout in use there.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            server = serverLayoutNames();
        // Rules and layout must be named; model, variant and options may be empty.
        if (server.size() >= 3 && !server.at(0).isEmpty() && !server.at(2).isEmpty()) {
            while (server.size() < 5)
                server.append(QByteArray());
            // The struct only borrows the strings, so server must stay alive and unchanged until
            // the keymap is compiled.
            const xkb_rule_names names = {server.at(0).constData(), server.at(1).constData(),
                                          server.at(2).constData(), server.at(3).constData(),
                                          server.at(4).constData()};
            keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
        }
        // Reached as well when the server's names did not compile; null names ask the library for
        // its defaults.
        if (!keymap)
            keymap = xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
    }
    ~Keymap()
    {
        if (keymap)
            xkb_keymap_unref(keymap);
        if (context)
            xkb_context_unref(context);
    }
    bool isValid() const { return keymap != nullptr; }
    quint32 levelZeroKeysym(int keycode) const { return keysymAt(keycode, 0); }
    quint32 keysymAt(int keycode, int level) const
    {
        // The range is checked first because callers pass codes from events and from the server's
        // key map, not all of which the keymap need cover.
        if (!keymap || keycode < int(xkb_keymap_min_keycode(keymap)) || keycode > int(xkb_keymap_max_keycode(keymap)))
            return 0;
        const xkb_keysym_t* syms = nullptr;
        // Always reads layout 0, the first one configured, so switching between layouts does not
        // change a key's virtual key. The symbols belong to the keymap; of several on one level
        // the first counts.
        const int count = xkb_keymap_key_get_syms_by_level(keymap, xkb_keycode_t(keycode), 0, xkb_level_index_t(level), &syms);
        return count > 0 ? syms[0] : 0;
    }

private:
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
};

const Keymap& keymap()
{
    // Built once, by the first caller, while other threads wait. That call must come after the
    // QGuiApplication exists, since the constructor goes by its platform name. A layout set in the
    // system later does not show here.
    static const Keymap instance;
    return instance;
}

// Keeps the set of keys held down, from the key events the application receives.
class KeyTracker : public QObject
{
public:
    // Only watches: the event goes on to the base filter, which does not consume it. Qt may show
    // an application-wide filter the same key press once for each receiver it is offered to;
    // noting it twice leaves the set as it was.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            KeyLayer::noteKeyEvent(static_cast<QKeyEvent*>(event));
            break;
        case QEvent::ApplicationDeactivate:
            // Releases that happen while another program has the focus do not arrive here, so keys
            // held at this moment would otherwise stay in the set.
            KeyLayer::resetKeys();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Guards keysDown, which holds virtual-key codes and not scan codes.
QMutex keysMutex;
QSet<int> keysDown;

// Whether a key that the server reports down is the virtual key asked about. A keypad key counts
// as the pad key of either Num Lock state, since the event that pressed it may have had either.
bool keycodeGivesVirtualKey(int keycode, int virtualKey)
{
    const quint32 unlocked = keymap().levelZeroKeysym(keycode);
    if (KeyLayer::virtualKeyFromKeysym(unlocked) == virtualKey)
        return true;
    // The pad's 7 has KP_Home on level 0 and KP_7 on level 1, so while it is down it answers for
    // VkHome and for 0x67. Other keys are judged by level 0 alone.
    return isKeypadKeysym(unlocked) && KeyLayer::virtualKeyFromKeysym(keymap().keysymAt(keycode, 1)) == virtualKey;
}

// The X server's own key state: a release that went to another client, or to a window that
// closed before it arrived, still shows here. Answers -1 when the application is not on X11.
int serverKeyDown(int virtualKey)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // -1 means unknown and sends isKeyDown to the recorded set. Without a keymap no held key could
    // be matched, and the loop would end in a definite "not down".
    if (!connection || !keymap().isValid())
        return -1;
    const std::unique_ptr<xcb_query_keymap_reply_t, FreeDeleter> reply(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr));
    if (!reply)
        return -1;
    // The reply holds 256 bits, one per keycode, lowest bit first: bit 2 of byte 4 stands for
    // keycode 4 * 8 + 2 = 34. Bytes without a set bit are passed over.
    for (int byte = 0; byte < 32; ++byte) {
        const quint8 bits = reply->keys[byte];
        for (int bit = 0; bits && bit < 8; ++bit) {
            if ((bits & (1u << bit)) && keycodeGivesVirtualKey(byte * 8 + bit, virtualKey))
                return 1;
        }
    }
    return 0;
}

void installKeyTracker()
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        auto* tracker = new KeyTracker;
        // Makes the application the owner, so the tracker is deleted together with it.
        tracker->setParent(app);
        app->installEventFilter(tracker);
    }
}

} // namespace

// Has Qt run the function while the application object is set up, so keys are recorded without a
// call from elsewhere.
Q_COREAPP_STARTUP_FUNCTION(installKeyTracker)

int KeyLayer::scanCode(const QKeyEvent* event)
{
    // Under xcb this is the X keycode, the number the keymap is indexed by. 0 means that the event
    // carries none, as with events made by the program.
    return event ? int(event->nativeScanCode()) : 0;
}

int KeyLayer::virtualKey(const QKeyEvent* event)
{
    if (!event)
        return 0;
    const int scan = scanCode(event);
    if (scan != 0) {
        const quint32 delivered = event->nativeVirtualKey();
        quint32 sym = unshiftedKeysym(scan);
        // The keymap has no symbol for this key, so the delivered one serves, which Shift may have
        // changed. Printable ASCII is taken back to the unshifted US key ('!' becomes '1'); other
        // keysyms pass as they are.
        if (sym == 0 && delivered != 0)
            sym = delivered < 0x80 ? usUnshift(delivered) : delivered;
        // Num Lock decides what a keypad key is, as it does on Windows, so the delivered keysym
        // counts there and not the unlocked level.
        if (isKeypadKeysym(sym) && isKeypadKeysym(delivered))
            sym = delivered;
        // A symbol without a virtual key, such as a Cyrillic letter, gives 0, and the Qt key is
        // tried instead.
        if (const int vk = virtualKeyFromKeysym(sym))
            return vk;
    }
    return virtualKeyFromQtKey(event->key(), event->modifiers());
}

int KeyLayer::virtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // In this range Qt's key values equal the ASCII codes, so they can be treated as characters.
    if (qtKey >= 0x20 && qtKey < 0x7F) {
        // The flag alone tells the pad from the main block: Key_7 gives 0x67 with it and 0x37
        // without. A character missing from the pad table, such as '=', falls through to the main
        // one.
        if (modifiers & Qt::KeypadModifier) {
            if (const int vk = keypadVirtualKey(uint(qtKey)))
                return vk;
        }
        return virtualKeyFromCharacter(usUnshift(uint(qtKey)));
    }
    return virtualKeyFromSpecialQtKey(qtKey);
}

int KeyLayer::virtualKeyFromKeysym(quint32 keysym)
{
    // Keysyms in this range equal their ASCII codes, so 'a' and 'A' both give 0x41. Everything
    // else goes to the table.
    if (keysym >= 0x20 && keysym < 0x7F)
        return virtualKeyFromCharacter(usUnshift(keysym));
    return virtualKeyFromSpecialKeysym(keysym);
}

quint32 KeyLayer::unshiftedKeysym(int scanCode)
{
    return scanCode > 0 ? keymap().levelZeroKeysym(scanCode) : 0;
}

// The character the key types without modifiers, as a Unicode code point, or 0. The pad's own keys
// come first, then the keymap, then a US layout.
uint KeyLayer::unshiftedCharacter(int virtualKey, int scanCode)
{
    // The pad types its own characters whatever the layout; without Num Lock its unlocked level
    // would type none.
    if (virtualKey >= VkNumpad0 && virtualKey <= VkNumpad0 + 9)
        return uint('0' + virtualKey - VkNumpad0);
    switch (virtualKey) {
    case VkMultiply: return '*';
    case VkAdd: return '+';
    case VkSubtract: return '-';
    case VkDecimal: return '.';
    case VkDivide: return '/';
    default: break;
    }

    if (scanCode > 0) {
        // A key with a symbol is settled here, even when the symbol types nothing and the result
        // is 0, as for an arrow key. The US fallback below serves only keys without a symbol.
        if (const quint32 sym = unshiftedKeysym(scanCode))
            return xkb_keysym_to_utf32(sym);
    }

    // Lower case, as the unshifted level of a letter key gives: 0x41 becomes 'a'.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return uint(virtualKey - 'A' + 'a');
    if ((virtualKey >= '0' && virtualKey <= '9') || virtualKey == VkSpace)
        return uint(virtualKey);
    switch (virtualKey) {
    // The control characters that xkb_keysym_to_utf32 gives for these keys too, so both ways
    // agree.
    case VkBack: return 0x08;
    case VkTab: return 0x09;
    case VkReturn: return 0x0D;
    case VkEscape: return 0x1B;
    case VkOem1: return ';';
    case VkOemPlus: return '=';
    case VkOemComma: return ',';
    case VkOemMinus: return '-';
    case VkOemPeriod: return '.';
    case VkOem2: return '/';
    case VkOem3: return '`';
    case VkOem4: return '[';
    case VkOem5: return '\\';
    case VkOem6: return ']';
    case VkOem7: return '\'';
    default: return 0;
    }
}

bool KeyLayer::isKeyDown(int virtualKey)
{
    // 0 is what the lookups return for a key without a virtual key, so letting it through would
    // match held keys that have no code.
    if (virtualKey <= 0)
        return false;
    // Asked before the lock is taken, so keysMutex is not held while waiting for the server. Any
    // answer but -1 is final.
    const int server = serverKeyDown(virtualKey);
    if (server >= 0)
        return server == 1;
    QMutexLocker lock(&keysMutex);
    return keysDown.contains(virtualKey);
}

Qt::MouseButtons KeyLayer::mouseButtons()
{
    // The window system already applies the user's button swap.
    return QGuiApplication::mouseButtons();
}

void KeyLayer::noteKeyEvent(const QKeyEvent* event)
{
    // Auto-repeat delivers releases while the key is still held; taking them in would drop it from
    // the set.
    if (!event || event->isAutoRepeat())
        return;
    // Press and release must give the same code, or the key stays in the set. Going by the
    // unshifted symbol sees to that: Shift+1 still clears '1' when Shift is let go first.
    const int vk = virtualKey(event);
    if (vk == 0)
        return;
    QMutexLocker lock(&keysMutex);
    if (event->type() == QEvent::KeyPress)
        keysDown.insert(vk);
    else if (event->type() == QEvent::KeyRelease)
        keysDown.remove(vk);
}

void KeyLayer::resetKeys()
{
    // Clears the recorded set only; where the X server answers, isKeyDown still reports keys that
    // are physically held.
    QMutexLocker lock(&keysMutex);
    keysDown.clear();
}
