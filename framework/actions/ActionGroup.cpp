/*
 * Links actions and their group in both directions and keeps the members' state current. Adding or
 * removing an action, replacing the state condition, or a change in one of that condition's states
 * makes the affected actions run updateState.
 */
#include "actions/ActionGroup.h"

#include "actions/Action.h"
#include "actions/ActionState.h"

ActionGroup::ActionGroup(QObject* parent, QString name)
    : QObject(parent)
    , groupName(std::move(name))
{
}

ActionGroup::~ActionGroup()
{
    // Members keep plain pointers to their groups; a group that goes first must not stay listed.
    for (Action* action : std::as_const(members))
        action->actionGroups.removeAll(this);
}

void ActionGroup::addAction(Action* action)
{
    if (!action || members.contains(action))
        return;
    members.append(action);
    action->actionGroups.append(this);
    action->updateState();
}

void ActionGroup::removeAction(Action* action)
{
    if (!action || !members.contains(action))
        return;
    members.removeAll(action);
    action->actionGroups.removeAll(this);
    action->updateState();
}

void ActionGroup::setCondition(ActionCondition condition)
{
    // The old condition is the only record of which states were connected, so they are
    // disconnected before it is overwritten; otherwise dropped states would keep updating the
    // members.
    for (ActionState* state : stateCondition.actionStates())
        disconnect(state, &ActionState::stateChanged, this, &ActionGroup::updateActions);
    stateCondition = std::move(condition);
    for (ActionState* state : stateCondition.actionStates())
        connect(state, &ActionState::stateChanged, this, &ActionGroup::updateActions, Qt::UniqueConnection);
    updateActions();
}

void ActionGroup::setBindingCondition(ActionCondition condition)
{
    inputCondition = std::move(condition);
}

void ActionGroup::updateActions()
{
    // Iterates over a copy, because updateState can set off code that changes the membership.
    const QList<Action*> current = members;
    for (Action* action : current)
        action->updateState();
}

#include "moc_ActionGroup.cpp"
