// The application-wide input filter of ActionHandler: trigger dispatch, shortcut filters and the
// steps it posts to the continuous machinery.
#include "actions/ActionHandler.h"

#include "actions/ActionState.h"
#include "actions/KeyFunctions.h"
#include "platform/KeyLayer.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDateTime>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWidget>
#include <cmath>

Q_LOGGING_CATEGORY(lcShortcutInput, "qt.yf.actions.shortcuts")

namespace {
constexpr int modifierMask = 0x9FFFFFFF;

Qt::KeyboardModifiers masked(Qt::KeyboardModifiers modifiers)
{
    return Qt::KeyboardModifiers(int(modifiers) & modifierMask);
}
}

bool ActionHandler::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ContextMenu)
        return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse;
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TabletPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Drop:
    case QEvent::TabletRelease:
    case QEvent::TouchEnd:
    case QEvent::MouseMove:
    case QEvent::TabletMove:
    case QEvent::Enter:
    case QEvent::Leave:
        break;
    case QEvent::WindowBlocked:
        // A modal dialog took over (often one that a key binding opened): the releases of the
        // keys and buttons held now go to a blocked window, which never delivers them, and a held
        // key would trigger its binding again with the next key press.
        resetInput();
        return false;
    default:
        return false;
    }
    if (!watched || watched->isWindowType())
        return false;
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return handleKeyEvent(watched, static_cast<QKeyEvent*>(event));
    case QEvent::MouseMove:
    case QEvent::TabletMove:
    case QEvent::Enter:
    case QEvent::Leave:
        return handleMoveEvent(watched, event);
    default:
        return handleButtonEvent(watched, event);
    }
}

bool ActionHandler::handleKeyEvent(QObject* watched, QKeyEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    // The key tracker is another application filter; an event consumed here would never reach it,
    // and the held key would look released to the missed-release checks.
    KeyLayer::noteKeyEvent(event);
    const Qt::KeyboardModifiers modifiers = masked(event->modifiers());
    const int key = qtKeyFromEvent(event);
    const int virtualKey = virtualKeyFromEvent(event);
    const quint64 timestamp = event->timestamp();
    qCDebug(lcShortcutInput) << "Key" << Qt::Key(key) << (press ? "press" : "release") << "Modifiers:" << modifiers
                             << "Old key:" << Qt::Key(triggerInput.key);

    bool blockInput = false;
    if (press) {
        const ShortcutFilterResult result =
            runShortcutFilters(true, watched, modifiers, key, Qt::NoButton, QPointF(), false);
        if (result == BlockActions)
            return false;
        blockInput = result == BlockInput;
    }

    settleHeldRelease(virtualKey);
    // A held key's repeats leave the held state alone: its release would end the running drag
    // and its press start it again from where the pointer is now.
    const bool repeat = event->isAutoRepeat() || isRepeatHalf(press, virtualKey, timestamp);
    const bool modifierKey = isModifierKey(key);
    const int oldKey = triggerInput.key;
    const Qt::KeyboardModifiers oldModifiers = triggerInput.modifiers;
    if (!modifierKey && !(repeat && !press)) {
        triggerInput.key = press ? key : 0;
        triggerInput.nativeKey = press ? virtualKey : 0;
    }
    const bool changed = triggerInput.key != oldKey || modifiers != oldModifiers;
    triggerInput.modifiers = modifiers;

    if (!repeat) {
        const int stamp = press ? KeyPressStamp : KeyReleaseStamp;
        if (changed || timestamp != postedStamps[stamp] || processedStamps[stamp] == timestamp) {
            const int nativeKey = triggerInput.nativeKey;
            const int heldKey = triggerInput.key;
            QMetaObject::invokeMethod(
                this,
                [this, press, nativeKey, heldKey, modifiers, virtualKey, timestamp] {
                    if (!press && lastKeyRelease.virtualKey == virtualKey && lastKeyRelease.timestamp == timestamp) {
                        if (lastKeyRelease.state == KeyRelease::Withdrawn || lastKeyRelease.state == KeyRelease::Held) {
                            processedStamps[KeyReleaseStamp] = postedStamps[KeyReleaseStamp];
                            return;
                        }
                        lastKeyRelease.state = KeyRelease::Applied;
                    }
                    applyKeyChange(press, nativeKey, heldKey, modifiers);
                },
                Qt::QueuedConnection);
            postedStamps[stamp] = timestamp;
            continuousInput.clearObjects();
        }
        continuousInput.addObject(watched, true);
    }

    checkMissedReleases(modifierKey, true);

    const int types = press ? (TriggerAction | ContinuousAction) : ContinuousAction;
    if (blockingActionWillBecomeActive(watched, types))
        return true;
    return blockInput;
}

void ActionHandler::settleHeldRelease(int virtualKey)
{
    // The server repeats a held key as a release and a press of the same time, sent together. A
    // release that found its key down again was only a repeat half if its own key's press comes
    // next: another key's event in between (Control of the next Ctrl+Z typed quickly, while this
    // program was still busy with the last one) shows that the key was let go and pressed anew.
    // Kept as held, it would make that Control press a second Ctrl+Z.
    KeyRelease& last = lastKeyRelease;
    if (last.state != KeyRelease::Held || last.pressFollowed || virtualKey == 0 || virtualKey == last.virtualKey)
        return;
    last.state = KeyRelease::Applied;
    if (triggerInput.nativeKey == last.virtualKey) {
        qCDebug(lcShortcutInput) << "Release of" << Qt::Key(triggerInput.key) << "was no repeat";
        triggerInput.key = 0;
        triggerInput.nativeKey = 0;
    }
}

bool ActionHandler::isRepeatHalf(bool press, int virtualKey, quint64 timestamp)
{
    // Without a timestamp (events made by hand) no two events can be told to form a pair.
    if (virtualKey == 0 || timestamp == 0)
        return false;
    KeyRelease& last = lastKeyRelease;
    const bool sameStroke = last.virtualKey == virtualKey && last.timestamp == timestamp;
    if (!press) {
        // The same release delivered again, to a parent of its first receiver.
        if (sameStroke && !last.pressFollowed)
            return last.state == KeyRelease::Held;
        last.virtualKey = virtualKey;
        last.timestamp = timestamp;
        last.pressFollowed = false;
        // Where the server knows the held keys, a key still down after its release is repeating.
        last.state = isKeyDown(virtualKey) ? KeyRelease::Held : KeyRelease::Pending;
        return last.state == KeyRelease::Held;
    }
    if (!sameStroke)
        return false;
    last.pressFollowed = true;
    switch (last.state) {
    case KeyRelease::Held:
    case KeyRelease::Withdrawn:
        return true;
    case KeyRelease::Pending:
        last.state = KeyRelease::Withdrawn;
        return true;
    case KeyRelease::Applied:
        // The release was taken as real before its press arrived: the press is real too unless
        // the key has been let go meanwhile, its own release then following.
        return !isKeyDown(virtualKey);
    }
    return false;
}

bool ActionHandler::handleButtonEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool press =
        type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::TabletPress;
    const bool doubleClick = type == QEvent::MouseButtonDblClick;

    Qt::MouseButtons buttons;
    Qt::MouseButton button = Qt::NoButton;
    quint64 timestamp = 0;
    QPointF position;
    Qt::KeyboardModifiers modifiers;
    bool tablet = triggerInput.tabletDown;

    if (type == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        buttons = drop->buttons();
        modifiers = drop->modifiers();
        position = drop->position();
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            const QPoint local(int(std::round(position.x())), int(std::round(position.y())));
            position = widget->mapToGlobal(local);
        }
    } else if (auto* tabletEvent = dynamic_cast<QTabletEvent*>(event)) {
        buttons = tabletEvent->buttons();
        button = tabletEvent->button();
        timestamp = tabletEvent->timestamp();
        position = tabletEvent->globalPosition();
        modifiers = tabletEvent->modifiers();
        tablet = press;
    } else if (auto* touch = dynamic_cast<QTouchEvent*>(event)) {
        timestamp = touch->timestamp();
        modifiers = touch->modifiers();
        position = continuousData.pos;
    } else {
        // Mouse events synthesized from a pen that is down carry nothing the tablet events did not.
        if (tablet)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        buttons = mouse->buttons();
        button = mouse->button();
        timestamp = mouse->timestamp();
        position = mouse->globalPosition();
        modifiers = mouse->modifiers();
    }
    modifiers = masked(modifiers);

    qCDebug(lcShortcutInput) << "Mouse" << Qt::MouseButtons(button) << (press ? "press" : "release")
                             << "Event type:" << type << "Buttons:" << buttons << "Modifiers:" << modifiers
                             << "Pos:" << position;

    bool blockInput = false;
    if (press) {
        const ShortcutFilterResult result =
            runShortcutFilters(false, watched, modifiers, 0, buttons, position, true);
        if (result == BlockActions)
            return false;
        blockInput = result == BlockInput;
    }

    const Qt::MouseButtons oldButtons = triggerInput.buttons;
    triggerInput.buttons = buttons;
    triggerInput.tabletDown = tablet;
    triggerInput.modifiers = modifiers;

    const int stamp = press ? MousePressStamp : MouseReleaseStamp;
    if (buttons != oldButtons || timestamp != postedStamps[stamp] || processedStamps[stamp] == timestamp) {
        QMetaObject::invokeMethod(
            this,
            [this, press, buttons, position, tablet, doubleClick] {
                applyButtonChange(press, buttons, position, tablet, doubleClick);
            },
            Qt::QueuedConnection);
        postedStamps[stamp] = timestamp;
        continuousInput.clearObjects();
    }
    continuousInput.addObject(watched, true);

    checkMissedReleases(true, false);

    const int types = (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
                          ? (TriggerAction | ContinuousAction)
                          : ContinuousAction;
    if (blockingActionWillBecomeActive(watched, types))
        return true;
    return blockInput;
}

bool ActionHandler::handleMoveEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    quint64 timestamp = 0;
    QPointF position;
    Qt::MouseButtons buttons;
    bool fromEnter = false;
    bool fromLeave = false;
    if (type == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        timestamp = mouse->timestamp();
        position = mouse->globalPosition();
        buttons = mouse->buttons();
    } else if (type == QEvent::TabletMove) {
        auto* tabletEvent = static_cast<QTabletEvent*>(event);
        timestamp = tabletEvent->timestamp();
        position = tabletEvent->globalPosition();
        buttons = tabletEvent->buttons();
    } else {
        if (activeContinuous)
            return false;
        // Kept as an unsigned 32-bit time so that it never falls to or below the floor of dropped moves.
        timestamp = quint32(QDateTime::currentMSecsSinceEpoch());
        if (type == QEvent::Enter) {
            // Some senders use a plain QEvent for Enter; the cursor is the best position there is then.
            auto* enter = dynamic_cast<QEnterEvent*>(event);
            position = enter ? enter->globalPosition() : QPointF(QCursor::pos());
            fromEnter = true;
        } else {
            position = QCursor::pos();
            fromLeave = true;
        }
    }

    const ShortcutFilterResult result =
        runShortcutFilters(false, watched, triggerInput.modifiers, 0, buttons, position, false);
    if (result == BlockActions)
        return false;

    const bool inputBlocking = activeContinuous && activeContinuous->flags().testFlag(Action::Blocking);
    if (qint32(timestamp) != lastMoveTimestamp || position != lastMovePosition) {
        if (!activeContinuous)
            continuousInput.clearObjects();
        if (inputBlocking) {
            handleContinuousMove(position, fromEnter, fromLeave, timestamp);
        } else {
            QMetaObject::invokeMethod(
                this,
                [this, position, fromEnter, fromLeave, timestamp] {
                    handleContinuousMove(position, fromEnter, fromLeave, timestamp);
                },
                Qt::QueuedConnection);
        }
        lastMoveTimestamp = qint32(timestamp);
        lastMovePosition = position;
    }
    if (!activeContinuous)
        continuousInput.addObject(watched, true);
    return inputBlocking || result == BlockInput;
}

ActionHandler::ShortcutFilterResult ActionHandler::runShortcutFilters(bool forKey, QObject* watched,
                                                                      Qt::KeyboardModifiers modifiers, int key,
                                                                      Qt::MouseButtons buttons, QPointF position,
                                                                      bool storePressPos)
{
    for (qsizetype i = shortcutFilters.size() - 1; i >= 0; --i) {
        ShortcutFilter& entry = shortcutFilters[i];
        if (forKey ? !entry.keyFilter : !entry.mouseFilter)
            continue;
        // A filter whose owner is gone would run code of a deleted object.
        if (!watched || !entry.scope || !entry.owner)
            continue;
        if (!shortcutContextMatches(entry.scope, Qt::WidgetWithChildrenShortcut, watched))
            continue;
        if (storePressPos)
            entry.pressPos = position;
        // The filter may add or remove filters, so the entry is copied before it is called.
        const ShortcutFilter decider = entry;
        const ShortcutFilterResult result = forKey
                                                ? decider.keyFilter(modifiers, Qt::Key(key))
                                                : decider.mouseFilter(modifiers, buttons, position, decider.pressPos);
        if (result == BlockInput)
            qCDebug(lcShortcutInput) << "Shortcut filterer" << decider.owner.data() << "blocked input to" << watched;
        else if (result == BlockActions)
            qCDebug(lcShortcutInput) << "Shortcut filterer" << decider.owner.data() << "blocked actions for" << watched;
        return result;
    }
    if (qobject_cast<QLineEdit*>(watched)) {
        if (forKey)
            return isStandardEditingKey(modifiers, key) ? BlockActions : Pass;
        return buttons == Qt::LeftButton ? BlockActions : Pass;
    }
    return Pass;
}

bool ActionHandler::bindingMatches(Action* action, const ActionBinding& binding, const InputState& input) const
{
    // All four tests must hold; the cheap integer comparisons go first because most bindings fail them.
    if (binding.mouseButtons() != input.buttons)
        return false;
    if (binding.keySequence()[0].toCombined() != (int(input.modifiers) | input.key))
        return false;
    if (binding.isEmpty() && !action->flags().testFlag(Action::Hover))
        return false;
    return shortcutContextMatchesAny(action->parent(), binding.context(), input.objects);
}

bool ActionHandler::isGlobalBindingOf(Action* action, const ActionBinding& binding) const
{
    if (globalBindings.isEmpty())
        return false;
    const auto it = globalBindings.constFind(action);
    return it != globalBindings.constEnd() && it->contains(binding);
}

void ActionHandler::emitBlocked(const QList<QPointer<Action>>& blockedActions)
{
    for (const QPointer<Action>& action : blockedActions) {
        // An earlier receiver may have deleted or unregistered the action.
        if (!action || !isRegistered(action))
            continue;
        const QList<ActionState*> states = action->blockingStates();
        for (ActionState* state : states)
            Q_EMIT state->blockedAction(states);
    }
}

namespace {

quint64 bindingSignature(Qt::MouseButtons buttons, int combinedKey)
{
    return (quint64(uint(buttons.toInt())) << 32) | quint64(uint(combinedKey));
}

} // namespace

bool ActionHandler::anyBindingMayMatch(const InputState& input)
{
    if (bindingSignaturesDirty) {
        bindingSignatures.clear();
        for (auto it = registrationOrder.constBegin(); it != registrationOrder.constEnd(); ++it) {
            for (const ActionBinding& binding : it.key()->actionBindings)
                bindingSignatures.insert(bindingSignature(binding.mouseButtons(), binding.keySequence()[0].toCombined()));
        }
        bindingSignaturesDirty = false;
    }
    return bindingSignatures.contains(bindingSignature(input.buttons, int(input.modifiers) | input.key));
}

bool ActionHandler::blockingActionWillBecomeActive(QObject* watched, int types)
{
    triggerInput.clearObjects();
    triggerInput.addObject(watched, false);
    if (!anyBindingMayMatch(triggerInput))
        return false;

    if (types & TriggerAction) {
        QList<Action*> candidates;
        for (Action* action : std::as_const(triggerActions.enabled)) {
            for (const ActionBinding& binding : action->actionBindings) {
                if (isGlobalBindingOf(action, binding) || !bindingMatches(action, binding, triggerInput))
                    continue;
                if (binding.isTriggerableFor(action))
                    candidates.append(action);
                break;
            }
        }
        if (Action* chosen = nearestToReceiver(candidates, watched)) {
            triggerFrom(chosen, 0);
            return true;
        }
        QList<QPointer<Action>> blocked;
        for (Action* action : std::as_const(triggerActions.disabled)) {
            for (const ActionBinding& binding : action->actionBindings) {
                if (!isGlobalBindingOf(action, binding) && bindingMatches(action, binding, triggerInput)) {
                    blocked.append(action);
                    break;
                }
            }
        }
        if (!blocked.isEmpty())
            emitBlocked(blocked);
    }

    if (types & ContinuousAction) {
        for (Action* action : std::as_const(blockingActions.enabled)) {
            for (const ActionBinding& binding : action->actionBindings) {
                if (bindingMatches(action, binding, triggerInput) && binding.isTriggerableFor(action))
                    return true;
            }
        }
    }
    return false;
}

Action* ActionHandler::nearestToReceiver(const QList<Action*>& candidates, QObject* receiver)
{
    if (candidates.size() < 2)
        return candidates.value(0);
    // The receiver and its ancestors as shortcut matching sees them, nearest first. A proxy that
    // leads back into the chain ends it.
    QList<QObject*> chain;
    for (QObject* object = shortcutProxyFor(receiver); object && !chain.contains(object);
         object = shortcutProxyFor(object->parent()))
        chain.append(object);
    // The action whose parent meets the receiver's chain nearest to the receiver belongs to what
    // has the input (a note's editing toolbar beside the canvas, not the window around both);
    // among equals the one registered first, as always.
    Action* nearest = nullptr;
    qsizetype nearestMeeting = chain.size();
    for (Action* action : candidates) {
        qsizetype meeting = chain.size();
        for (QObject* object = action->parent(); object; object = object->parent()) {
            if (const qsizetype at = chain.indexOf(object); at >= 0) {
                meeting = at;
                break;
            }
        }
        if (!nearest || meeting < nearestMeeting) {
            nearest = action;
            nearestMeeting = meeting;
        }
    }
    return nearest;
}

void ActionHandler::checkMissedReleases(bool checkKeys, bool checkButtons)
{
    if (checkKeys && triggerInput.key != 0 && !isKeyDown(triggerInput.nativeKey)) {
        qCDebug(lcShortcutInput) << "Missed release event for" << Qt::Key(triggerInput.key);
        triggerInput.nativeKey = -1;
        triggerInput.key = 0;
    }
    if (checkButtons) {
        const Qt::MouseButtons system = currentMouseButtons();
        if (!triggerInput.tabletDown && triggerInput.buttons != system) {
            qCDebug(lcShortcutInput) << "Missed release event for" << triggerInput.buttons << "system reported"
                                     << system;
            triggerInput.buttons &= system;
        }
    }
}

void ActionHandler::resetInput()
{
    continuousInput.clearObjects();
    triggerInput.clearObjects();
    continuousInput.reset();
    triggerInput.reset();
    updateContinuousActions(true);
}
