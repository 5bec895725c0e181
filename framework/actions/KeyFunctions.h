#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QObject;
class QKeyEvent;

// Shortcut contexts are Qt::ShortcutContext values plus our own system-wide one, delivered by
// the global key listener instead of by focus.
enum ShortcutContextExtension
{
    SystemGlobalShortcut = 4
};

// Whether input received by one of the objects counts for a binding of an action whose parent
// is the scope.
bool shortcutContextMatchesAny(QObject* scope, int context, const QList<QObject*>& received);
bool shortcutContextMatches(QObject* scope, int context, QObject* received);

// The object a widget stands for in shortcut matching (its "shortcutProxy" property), so that a
// popup window keeps the main window's bindings working.
QObject* shortcutProxyFor(QObject* object);
QObject* shortcutWindowFor(QObject* object, bool followProxies);

// Key model: keys are compared as the Qt key that a Windows virtual key gives, so that bindings
// mean the same physical key on every platform and layout.
int qtKeyFromVirtualKey(int virtualKey, int scanCode, int nativeModifiers);

// The virtual key, scan code and Qt key of a key event. Use these rather than
// QKeyEvent::nativeVirtualKey(): outside Windows the native virtual key is a keysym (or 0 under
// the offscreen platform and QTest), which the virtual-key model does not understand.
int virtualKeyFromEvent(const QKeyEvent* event);
int scanCodeFromEvent(const QKeyEvent* event);
int qtKeyFromEvent(const QKeyEvent* event);

bool isKeyDown(int virtualKey);
Qt::MouseButtons currentMouseButtons();

bool isModifierKey(int key);
bool isStandardEditingKey(Qt::KeyboardModifiers modifiers, int key);
bool matchesStandardKey(int keyCombination, QKeySequence::StandardKey standardKey);
QString keyToString(int keyCombination);
QString keyDisplayName(int keyCombination);
