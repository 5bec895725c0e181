/*
 * Owns one input source and keeps the held buttons, modifiers and ordinary key that its events
 * describe. installHooks connects and starts the source, the process functions update that state
 * and emit keysPressed with all of it, and removeHooks ends it. Combinations may be set at any
 * time and are kept for the next install.
 */
#include "actions/KeyListener.h"

#include "platform/GlobalInputSource.h"

namespace {
Qt::KeyboardModifier modifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Meta: return Qt::MetaModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    default: return Qt::NoModifier;
    }
}
}

KeyListener::KeyListener()
    : QObject(nullptr)
{
}

KeyListener::~KeyListener()
{
    removeHooks();
}

void KeyListener::installHooks()
{
    if (source)
        return;
    source = GlobalInputSource::create();
    source->setParent(this);
    // Connected before start so that nothing the source emits while starting is lost.
    connect(source, &GlobalInputSource::keyEvent, this, &KeyListener::processKey);
    connect(source, &GlobalInputSource::buttonEvent, this, &KeyListener::processButton);
    connect(source, &GlobalInputSource::modifiersObserved, this, &KeyListener::observeModifiers);
    connect(source, &GlobalInputSource::stateLost, this, &KeyListener::resetState);
    connect(source, &GlobalInputSource::failed, this, &KeyListener::failed);
    const QString reason = source->start();
    installed = reason.isEmpty();
    if (!installed) {
        // A failed start leaves the source set, so another call returns early until removeHooks
        // clears it.
        Q_EMIT failed(reason);
        return;
    }
    // Combinations set before the source ran were only stored, so they are handed over now.
    if (!combinations.isEmpty()) {
        const QString refused = source->setCombinations(combinations);
        if (!refused.isEmpty())
            Q_EMIT failed(refused);
    }
}

void KeyListener::removeHooks()
{
    delete source;
    source = nullptr;
    installed = false;
}

void KeyListener::setCombinations(const QList<GlobalKeyCombination>& newCombinations)
{
    if (combinations == newCombinations)
        return;
    combinations = newCombinations;
    if (!installed)
        return;
    const QString refused = source->setCombinations(combinations);
    if (!refused.isEmpty())
        Q_EMIT failed(refused);
}

void KeyListener::resetState()
{
    buttons = Qt::NoButton;
    modifiers = Qt::NoModifier;
    nativeKey = -1;
    key = 0;
}

void KeyListener::processKey(bool press, int newNativeKey, int newKey)
{
    const Qt::KeyboardModifier modifier = modifierOfKey(newKey);
    if (modifier != Qt::NoModifier) {
        if (!press) {
            modifiers &= ~modifier;
            return;
        }
        if (modifiers & modifier)
            return;
        modifiers |= modifier;
        // Reports the ordinary key held so far: Ctrl then A gives key 0 with Ctrl, then A with
        // Ctrl.
        Q_EMIT keysPressed(nativeKey, Qt::Key(key), modifiers, buttons);
        return;
    }
    if (!press) {
        // Whichever key went up, the held key is no longer known to repeat.
        key = 0;
        nativeKey = -1;
        return;
    }
    // A newKey of 0 equals the idle value and is silent too.
    if (newKey == key)
        return;
    key = newKey;
    nativeKey = newNativeKey;
    Q_EMIT keysPressed(nativeKey, Qt::Key(key), modifiers, buttons);
}

void KeyListener::processButton(bool press, Qt::MouseButton button)
{
    if (!press) {
        buttons &= ~button;
        return;
    }
    // A press reports even when the button is already held: its release may have been lost.
    buttons |= button;
    Q_EMIT keysPressed(nativeKey, Qt::Key(key), modifiers, buttons);
}

void KeyListener::observeModifiers(Qt::KeyboardModifiers observed)
{
    // Replaces the tracked set, correcting missed presses or releases without a report; keypad and
    // group-switch bits are dropped because processKey never tracks them.
    modifiers = observed & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

#include "moc_KeyListener.cpp"
