#pragma once

#include "platform/GlobalKeyCombination.h"

#include <QList>
#include <QObject>
#include <QString>

class GlobalInputSource;

// Follows the system-wide input that a global input source observes (on the listener thread) and
// reports every new press: a modifier when it goes down, another key when it differs from the one
// held (auto-repeat is silent), a mouse button on every press. Releases never report. Keystrokes
// are never logged.
class KeyListener : public QObject
{
    Q_OBJECT

public:
    KeyListener();
    ~KeyListener() override;

    // Creates the platform's source and starts it; a failure is reported through failed().
    void installHooks();
    // Stops and deletes the source; runs on the listener thread before it ends.
    void removeHooks();
    void setCombinations(const QList<GlobalKeyCombination>& combinations);
    // Forgets whatever is held, for when releases may have been missed.
    void resetState();

    void processKey(bool press, int nativeKey, int key);
    void processButton(bool press, Qt::MouseButton button);
    void observeModifiers(Qt::KeyboardModifiers modifiers);

    bool hooksInstalled() const { return installed; }
    Qt::MouseButtons heldButtons() const { return buttons; }
    Qt::KeyboardModifiers heldModifiers() const { return modifiers; }
    int heldNativeKey() const { return nativeKey; }
    int heldKey() const { return key; }

Q_SIGNALS:
    void keysPressed(int nativeKey, Qt::Key key, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
    void failed(const QString& reason);

private:
    bool installed = false;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    int nativeKey = -1;
    int key = 0;
    GlobalInputSource* source = nullptr;
    QList<GlobalKeyCombination> combinations;
};
