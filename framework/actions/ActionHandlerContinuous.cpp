// The continuous (press-drag-release and hover) machinery of ActionHandler.
#include "actions/ActionHandler.h"

#include "actions/ActionState.h"
#include "actions/KeyFunctions.h"

#include <QGuiApplication>
#include <QLoggingCategory>

// Turns the held keys and buttons into begin, update and end signals for drag and hover actions.
// The event filter queues key and button changes, which are written to continuousInput before
// updateContinuousActions picks at most one exclusive action to match them. Pointer moves go to
// that action, or to the hover actions while none is active. Handled changes and moves finish by
// comparing the held state with what the system reports, and a difference queues another
// evaluation.
Q_LOGGING_CATEGORY(lcShortcutContinuous, "qt.yf.actions.shortcuts")

bool ActionHandler::continuousBindingMatches(Action* action, const ActionBinding& binding) const
{
    return bindingMatches(action, binding, continuousInput);
}

// The map is walked in ascending key order, so among several matches the lowest key wins. A
// binding that matches but isn't triggerable doesn't end the search.
Action* ActionHandler::matchingContinuousIn(const QMap<quint64, Action*>& set) const
{
    for (Action* action : set) {
        for (const ActionBinding& binding : action->actionBindings) {
            if (continuousBindingMatches(action, binding) && binding.isTriggerableFor(action))
                return action;
        }
    }
    return nullptr;
}

// Blocking actions are asked first, so one of them wins over an ordinary continuous action bound
// to the same input.
Action* ActionHandler::matchingContinuousAction() const
{
    if (Action* action = matchingContinuousIn(blockingActions.enabled))
        return action;
    return matchingContinuousIn(continuousActions.enabled);
}

bool ActionHandler::hoverContextPasses(Action* action) const
{
    // A hover action without any binding has no context to follow and never begins.
    if (action->bindingCount() == 0)
        return false;
    // Only the context of the first binding counts here; its keys and buttons aren't compared.
    return shortcutContextMatchesAny(action->parent(), action->binding(0).context(), continuousInput.objects);
}

// Passing false keeps the caller's startPos and lastPos, which a reset would overwrite with pos if
// the action changed.
void ActionHandler::updateContinuousPosition(const Action::ContinuousUpdateData& data)
{
    continuousData = data;
    updateContinuousActions(false);
}

void ActionHandler::setContinuousStartPosition(QPointF startPos)
{
    continuousData.startPos = startPos;
    // The next move then reports its step from here: with pos at (50,20), a move to (53,20)
    // carries lastPos (50,20).
    continuousData.lastPos = continuousData.pos;
    updateContinuousActions(false);
}

void ActionHandler::restartContinuousActions()
{
    updateContinuousActions(true);
}

void ActionHandler::updateContinuousActions(bool reset)
{
    // Receivers of the signals below may delete or unregister actions and re-enter this function;
    // every action is re-checked through a guarded pointer before it is told anything.
    const QPointer<Action> previous = activeContinuous;
    Action* match = matchingContinuousAction();
    // Stored before any signal goes out, so a receiver that re-enters sees the new choice, and the
    // check before continuousBegin can tell whether it was replaced.
    activeContinuous = match;
    const QPointer<Action> next = match;
    // A running action that still matches keeps its startPos even when reset is true. Without a
    // match there is no early return, so hovers and blocked actions are looked at on every call.
    if (next && next == previous)
        return;

    // Taken before the reset below, so the ending action still gets the start point of its own
    // drag.
    const Action::ContinuousUpdateData before = continuousData;
    if (previous && isRegistered(previous))
        Q_EMIT previous->continuousEnd(before, next.data());

    // Copied because a receiver may change activeHovers while the loop runs.
    QList<QPointer<Action>> hovers;
    for (Action* hover : std::as_const(activeHovers))
        hovers.append(hover);
    for (const QPointer<Action>& hover : std::as_const(hovers)) {
        if (!hover || !isRegistered(hover))
            continue;
        const quint64 order = registrationOrder.value(hover);
        // A nested call may have ended this hover already; a second end must not follow.
        if (!activeHovers.contains(order))
            continue;
        // Hovering gives way to an exclusive action; with none, enabled hovers go on undisturbed.
        if (next || !hover->isEnabled()) {
            activeHovers.remove(order);
            Q_EMIT hover->continuousEnd(continuousData, next.data());
        }
    }

    // Must come after the ends and before the begins: a new drag starts with startPos, lastPos and
    // pos all equal.
    if (reset) {
        continuousData.startPos = continuousData.pos;
        continuousData.lastPos = continuousData.pos;
    }

    if (next) {
        // A receiver above may have chosen another action already (by re-evaluating) or removed it.
        if (activeContinuous == next && isRegistered(next))
            Q_EMIT next->continuousBegin(continuousData, previous.data());
    } else if (!activeContinuous) {
        const QList<QPointer<Action>> candidates = guardedSnapshot(hoverActions.enabled);
        for (const QPointer<Action>& hover : std::as_const(candidates)) {
            if (!hover || !isRegistered(hover) || !hover->isEnabled() || activeContinuous)
                continue;
            const quint64 order = registrationOrder.value(hover);
            if (activeHovers.contains(order) || !hoverContextPasses(hover))
                continue;
            // Entered before the signal, so a nested evaluation finds it active and doesn't begin
            // it twice.
            activeHovers.insert(order, hover);
            Q_EMIT hover->continuousBegin(continuousData, nullptr);
        }
    }

    // With nothing to start, disabled actions whose binding fits the input get their blocking
    // states notified. The break lists an action once even if several of its bindings match.
    if (!next) {
        QList<QPointer<Action>> blocked;
        for (const QMap<quint64, Action*>* set : {&blockingActions.disabled, &continuousActions.disabled}) {
            for (Action* action : *set) {
                for (const ActionBinding& binding : action->actionBindings) {
                    if (continuousBindingMatches(action, binding)) {
                        blocked.append(action);
                        break;
                    }
                }
            }
        }
        if (!blocked.isEmpty())
            emitBlocked(blocked);
    }
}

void ActionHandler::handleContinuousMove(QPointF position, bool fromEnter, bool fromLeave, quint64 timestamp)
{
    // A move stamped exactly at the floor is dropped too: with a floor of 500, 500 is ignored and
    // 501 is handled.
    if (timestamp <= moveTimestampFloor)
        return;
    continuousData.fromEnter = fromEnter;
    continuousData.fromLeave = fromLeave;
    continuousData.pos = position;

    if (activeContinuous) {
        Action* active = activeContinuous;
        Q_EMIT active->continuousUpdate(continuousData);
    } else {
        const QList<QPointer<Action>> candidates = guardedSnapshot(hoverActions.enabled);
        for (const QPointer<Action>& hover : std::as_const(candidates)) {
            // An exclusive action that began meanwhile (a receiver re-evaluated) ends hovering.
            if (!hover || !isRegistered(hover) || !hover->isEnabled() || activeContinuous)
                continue;
            const quint64 order = registrationOrder.value(hover);
            if (hoverContextPasses(hover)) {
                if (!activeHovers.contains(order)) {
                    activeHovers.insert(order, hover);
                    Q_EMIT hover->continuousBegin(continuousData, nullptr);
                }
                // The begin receiver may have deleted the action or ended the hover, hence the
                // second look. A hover that has just begun gets its first update from the same
                // move.
                if (hover && activeHovers.contains(order))
                    Q_EMIT hover->continuousUpdate(continuousData);
            } else if (activeHovers.contains(order)) {
                activeHovers.remove(order);
                Q_EMIT hover->continuousEnd(continuousData, nullptr);
            }
        }
    }
    // Advanced only after the receivers ran: moving from (10,0) to (14,0), they see lastPos (10,0)
    // and pos (14,0).
    continuousData.lastPos = continuousData.pos;
    checkMissedContinuousReleases();
}

void ActionHandler::applyKeyChange(bool press, int nativeKey, int key, Qt::KeyboardModifiers modifiers)
{
    continuousInput.nativeKey = nativeKey;
    continuousInput.key = key;
    continuousInput.modifiers = modifiers;
    updateContinuousActions(true);
    const int stamp = press ? KeyPressStamp : KeyReleaseStamp;
    // Marks the latest posted event as handled. Until then, the filter doesn't queue the same
    // event again when it reaches a parent widget with nothing changed.
    processedStamps[stamp] = postedStamps[stamp];
    checkMissedContinuousReleases();
}

void ActionHandler::applyButtonChange(bool press, Qt::MouseButtons buttons, QPointF position, bool tablet,
                                      bool doubleClick)
{
    continuousData.doubleClick = doubleClick;
    continuousInput.buttons = buttons;
    // Set before the evaluation, whose reset copies it to startPos, so a drag begins at the press
    // position.
    continuousData.pos = position;
    continuousInput.tabletDown = tablet;
    updateContinuousActions(true);
    const int stamp = press ? MousePressStamp : MouseReleaseStamp;
    processedStamps[stamp] = postedStamps[stamp];
    checkMissedContinuousReleases();
}

void ActionHandler::checkMissedContinuousReleases()
{
    bool corrected = false;
    if (continuousInput.key != 0 && !isKeyDown(continuousInput.nativeKey)) {
        qCDebug(lcShortcutContinuous) << "Missed release event for continuous" << Qt::Key(continuousInput.key);
        continuousInput.nativeKey = -1;
        continuousInput.key = 0;
        corrected = true;
    }
    // Masked as the event filter masks event modifiers, so that both sides compare alike.
    const Qt::KeyboardModifiers system =
        Qt::KeyboardModifiers(int(QGuiApplication::queryKeyboardModifiers()) & 0x9FFFFFFF);
    if (system != continuousInput.modifiers) {
        qCDebug(lcShortcutContinuous) << "Missed release event for continuous" << continuousInput.modifiers
                                      << "system reported" << system;
        // Takes over the system's value whole, so a modifier pressed unnoticed is added just as a
        // released one is dropped.
        continuousInput.modifiers = system;
        corrected = true;
    }
    const Qt::MouseButtons buttons = currentMouseButtons();
    // While the pen is down, the held buttons come from tablet events and aren't compared with the
    // system's mouse buttons.
    if (!continuousInput.tabletDown && continuousInput.buttons != buttons) {
        qCDebug(lcShortcutContinuous) << "Missed release event for continuous" << continuousInput.buttons
                                      << "system reported" << buttons;
        continuousInput.buttons = buttons;
        corrected = true;
    }
    // Queued so that the caller finishes first; one evaluation covers all corrections, and Qt
    // drops it if this handler is destroyed before then.
    if (corrected)
        QMetaObject::invokeMethod(this, [this] { updateContinuousActions(true); }, Qt::QueuedConnection);
}
