/*
 * Turns native key codes into Qt keys and decides whether input received by an object counts for a
 * shortcut's scope. Key lookups ask KeyLayer for the unshifted character first and use a fixed
 * 256-entry table when that gives no printable ASCII, with 0 meaning no key. Scope checks walk up
 * the parent chain and replace objects by their shortcutProxy on the way, so a popup can count as
 * part of another window. The remaining helpers classify and print key combinations.
 */
#include "actions/KeyFunctions.h"

#include "platform/KeyLayer.h"

#include <QKeyEvent>
#include <QObject>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <array>

namespace {

constexpr int Unknown = Qt::Key_unknown;

constexpr std::array<int, 256> buildVirtualKeyTable()
{
    std::array<int, 256> t{};
    // Marks unlisted codes; qtKeyFromVirtualKey turns this marker into 0.
    for (int& entry : t)
        entry = Unknown;

    t[0x03] = Qt::Key_Cancel;
    t[0x08] = Qt::Key_Backspace;
    t[0x09] = Qt::Key_Tab;
    t[0x0C] = Qt::Key_Clear;
    t[0x0D] = Qt::Key_Return;
    t[0x10] = Qt::Key_Shift;
    t[0x11] = Qt::Key_Control;
    t[0x12] = Qt::Key_Alt;
    t[0x13] = Qt::Key_Pause;
    t[0x14] = Qt::Key_CapsLock;
    t[0x1B] = Qt::Key_Escape;
    t[0x1F] = Qt::Key_Mode_switch;
    t[0x20] = Qt::Key_Space;
    t[0x21] = Qt::Key_PageUp;
    t[0x22] = Qt::Key_PageDown;
    t[0x23] = Qt::Key_End;
    t[0x24] = Qt::Key_Home;
    t[0x25] = Qt::Key_Left;
    t[0x26] = Qt::Key_Up;
    t[0x27] = Qt::Key_Right;
    t[0x28] = Qt::Key_Down;
    t[0x29] = Qt::Key_Select;
    t[0x2A] = Qt::Key_Printer;
    t[0x2B] = Qt::Key_Execute;
    t[0x2C] = Qt::Key_Print;
    t[0x2D] = Qt::Key_Insert;
    t[0x2E] = Qt::Key_Delete;
    t[0x2F] = Qt::Key_Help;
    for (int vk = 0x30; vk <= 0x39; ++vk)
        t[vk] = vk;
    for (int vk = 0x41; vk <= 0x5A; ++vk)
        t[vk] = vk;
    t[0x5B] = Qt::Key_Meta;
    t[0x5C] = Qt::Key_Meta;
    t[0x5D] = Qt::Key_Menu;
    t[0x5F] = Qt::Key_Sleep;
    // Keypad digits share the values of the digits 0x30 to 0x39: 0x65 gives 0x30 + 5 = 0x35, so
    // the table does not tell the two apart.
    for (int vk = 0x60; vk <= 0x69; ++vk)
        t[vk] = 0x30 + (vk - 0x60);
    t[0x6A] = 0x2A;
    t[0x6B] = 0x2B;
    t[0x6D] = 0x2D;
    t[0x6F] = 0x2F;
    // Qt numbers its function keys consecutively, so 0x87 gives Key_F1 + 23, which is Key_F24.
    for (int vk = 0x70; vk <= 0x87; ++vk)
        t[vk] = Qt::Key_F1 + (vk - 0x70);
    t[0x90] = Qt::Key_NumLock;
    t[0x91] = Qt::Key_ScrollLock;
    t[0x93] = Qt::Key_Massyo;
    t[0x94] = Qt::Key_Touroku;
    t[0xA0] = Qt::Key_Shift;
    t[0xA1] = Qt::Key_Shift;
    t[0xA2] = Qt::Key_Control;
    t[0xA3] = Qt::Key_Control;
    t[0xA4] = Qt::Key_Alt;
    t[0xA5] = Qt::Key_Alt;
    t[0xA6] = Qt::Key_Back;
    t[0xA7] = Qt::Key_Forward;
    t[0xA8] = Qt::Key_Refresh;
    t[0xA9] = Qt::Key_Stop;
    t[0xAA] = Qt::Key_Search;
    t[0xAB] = Qt::Key_Favorites;
    t[0xAC] = Qt::Key_HomePage;
    t[0xAD] = Qt::Key_VolumeMute;
    t[0xAE] = Qt::Key_VolumeDown;
    t[0xAF] = Qt::Key_VolumeUp;
    t[0xB0] = Qt::Key_MediaNext;
    t[0xB1] = Qt::Key_MediaPrevious;
    t[0xB2] = Qt::Key_MediaStop;
    t[0xB3] = Qt::Key_MediaPlay;
    t[0xB4] = Qt::Key_LaunchMail;
    t[0xB5] = Qt::Key_LaunchMedia;
    t[0xB6] = Qt::Key_Launch0;
    t[0xB7] = Qt::Key_Launch1;
    t[0xBA] = 0x3B;
    t[0xBB] = 0x2B;
    t[0xBC] = 0x2C;
    t[0xBD] = 0x2D;
    t[0xBE] = 0x2E;
    t[0xBF] = 0x2F;
    t[0xC0] = 0xB4;
    t[0xDB] = 0x5B;
    t[0xDC] = 0x5C;
    t[0xDD] = 0x5D;
    t[0xDE] = 0x27;
    t[0xFA] = Qt::Key_Play;
    t[0xFB] = Qt::Key_Zoom;
    t[0xFE] = Qt::Key_Clear;
    t[0xFF] = 0;
    return t;
}

constexpr std::array<int, 256> virtualKeyTable = buildVirtualKeyTable();

QWidget* asWidget(QObject* object)
{
    return object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
}

// Stops at the first widget or window going up. A widget whose top-level has no native window yet
// gives null, and the window comparison then fails.
QObject* scopeWindow(QObject* scope)
{
    for (QObject* o = scope; o; o = o->parent()) {
        if (QWidget* w = asWidget(o))
            return w->window()->windowHandle();
        if (o->isWindowType())
            return o;
    }
    return nullptr;
}

} // namespace

// Follows one hop only. An unset or null proxy falls back to the object itself, so the result is
// null only for a null argument.
QObject* shortcutProxyFor(QObject* object)
{
    if (!object)
        return nullptr;
    const QVariant proxy = object->property("shortcutProxy");
    if (proxy.isValid()) {
        if (QObject* target = proxy.value<QObject*>())
            return target;
    }
    return object;
}

// Proxies are looked up on parents, not on the starting object, which the caller resolves first.
// Unlike scopeWindow, this walk can leave the real parent chain.
QObject* shortcutWindowFor(QObject* object, bool followProxies)
{
    QObject* o = object;
    while (o) {
        if (QWidget* w = asWidget(o))
            return w->window()->windowHandle();
        if (o->isWindowType())
            return o;
        QObject* parent = o->parent();
        if (followProxies && parent) {
            const QVariant proxy = parent->property("shortcutProxy");
            if (QObject* target = proxy.isValid() ? proxy.value<QObject*>() : nullptr)
                parent = target;
        }
        o = parent;
    }
    return nullptr;
}

bool shortcutContextMatches(QObject* scope, int context, QObject* received)
{
    if (context == Qt::ApplicationShortcut || context == SystemGlobalShortcut)
        return true;
    // Equal pointers match whatever the context, and this comes before the null test, so two nulls
    // match as well.
    if (scope == received)
        return true;
    if (!scope || !received)
        return false;

    QObject* p = shortcutProxyFor(received);
    switch (context) {
    case Qt::WidgetShortcut:
        return p == scope;
    case Qt::WidgetWithChildrenShortcut: {
        if (!p)
            return false;
        QWidget* scopeWidget = asWidget(scope);
        // Climbs from the receiver, resolving a proxy at each step. When both ends are widgets, a
        // differing top-level window ends the walk, so input in a dialog parented to the scope
        // does not count.
        while (p != scope) {
            QWidget* pw = asWidget(p);
            if (scopeWidget && pw && scopeWidget->window() != pw->window())
                return false;
            p = shortcutProxyFor(p->parent());
            if (!p)
                return false;
        }
        return true;
    }
    case Qt::WindowShortcut: {
        QObject* window = scopeWindow(scope);
        if (!window)
            return false;
        // The receiver was resolved once above, so a proxy that has a proxy of its own is followed
        // here too.
        QObject* target = shortcutWindowFor(shortcutProxyFor(p), true);
        return target && target == window;
    }
    default:
        return false;
    }
}

bool shortcutContextMatchesAny(QObject* scope, int context, const QList<QObject*>& received)
{
    // Tested before the loop so that these contexts match even with an empty list.
    if (context == Qt::ApplicationShortcut || context == SystemGlobalShortcut)
        return true;
    for (QObject* object : received)
        if (shortcutContextMatches(scope, context, object))
            return true;
    return false;
}

int qtKeyFromVirtualKey(int virtualKey, int scanCode, int nativeModifiers)
{
    Q_UNUSED(nativeModifiers);
    const uint ch = KeyLayer::unshiftedCharacter(virtualKey, scanCode);
    if (ch != 0 && ch <= 0xFFFF) {
        // Qt's key values for printable ASCII equal the uppercase character, so 0x61 becomes 0x41,
        // Qt::Key_A, without the table; 0xE9 becomes 0xC9, above 126, and falls through to it.
        const char16_t upper = QChar(char16_t(ch)).toUpper().unicode();
        if (upper >= 32 && upper <= 126)
            return upper;
    }
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    const int key = virtualKeyTable[size_t(virtualKey)];
    return key == Unknown ? 0 : key;
}

int virtualKeyFromEvent(const QKeyEvent* event)
{
    return KeyLayer::virtualKey(event);
}

int scanCodeFromEvent(const QKeyEvent* event)
{
    return KeyLayer::scanCode(event);
}

int qtKeyFromEvent(const QKeyEvent* event)
{
    if (!event)
        return 0;
    return qtKeyFromVirtualKey(virtualKeyFromEvent(event), scanCodeFromEvent(event), int(event->nativeModifiers()));
}

bool isKeyDown(int virtualKey)
{
    return KeyLayer::isKeyDown(virtualKey);
}

Qt::MouseButtons currentMouseButtons()
{
    return KeyLayer::mouseButtons();
}

bool isModifierKey(int key)
{
    // Relies on Qt numbering Shift, Control, Meta and Alt consecutively; AltGr and Caps Lock lie
    // outside and return false.
    return key >= Qt::Key_Shift && key <= Qt::Key_Alt;
}

bool matchesStandardKey(int keyCombination, QKeySequence::StandardKey standardKey)
{
    // Clears 0x20000000 and 0x40000000, Qt's keypad and group-switch modifiers; key sequences
    // compare exactly, so either bit would prevent a match.
    const QKeySequence sequence(int(uint(keyCombination) & 0x9FFFFFFFu));
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(standardKey);
    return bindings.contains(sequence);
}

bool isStandardEditingKey(Qt::KeyboardModifiers modifiers, int key)
{
    const Qt::KeyboardModifiers m = modifiers;
    // Exact comparisons: these modifier sets can still type text, Ctrl+Alt being how Windows
    // reports AltGr. This branch decides alone, so Shift+F10 returns false without consulting the
    // list below.
    if (m == Qt::NoModifier || m == Qt::ShiftModifier || m == (Qt::ControlModifier | Qt::AltModifier) ||
        m == Qt::KeypadModifier) {
        // Covers Qt's character keys and ends at Key_Escape, whose value is 0x01000000.
        if (key <= 0x01000000)
            return true;
        if (key >= Qt::Key_Tab && key <= Qt::Key_Delete)
            return true;
        if (key >= Qt::Key_Home && key <= Qt::Key_Down)
            return true;
        return key == Qt::Key_Direction_L || key == Qt::Key_Direction_R || key == Qt::Key_Select;
    }
    static const QKeySequence::StandardKey editingKeys[] = {
        QKeySequence::Copy,
        QKeySequence::Paste,
        QKeySequence::Cut,
        QKeySequence::Redo,
        QKeySequence::Undo,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument,
        QKeySequence::SelectAll,
    };
    // Modifiers fill the high bits, so Ctrl+C becomes 0x04000000 | 0x43 = 0x04000043, which is
    // compared with the platform's own bindings for each entry.
    const int combination = int(m.toInt()) | key;
    for (QKeySequence::StandardKey standardKey : editingKeys)
        if (matchesStandardKey(combination, standardKey))
            return true;
    return false;
}

QString keyToString(int keyCombination)
{
    return QKeySequence(keyCombination).toString(QKeySequence::NativeText);
}

QString keyDisplayName(int keyCombination)
{
    return keyToString(keyCombination).split(QLatin1Char('+')).first();
}
