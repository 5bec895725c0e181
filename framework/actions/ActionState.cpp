/*
 * Holds a named value and a set of excluded objects; stateChanged goes out only when a new value
 * differs from the stored one.
 */
#include "actions/ActionState.h"

namespace {
// The initializer runs at static initialization, so both types are registered before main sends
// them through queued signals.
const int actionStateMetaTypes = [] {
    qRegisterMetaType<ActionState*>();
    qRegisterMetaType<QList<ActionState*>>();
    return 0;
}();
}

ActionState::ActionState(QObject* parent, QString name, QVariant initialValue)
    : QObject(parent)
    , stateName(std::move(name))
    , stateValue(std::move(initialValue))
{
}

bool ActionState::hasValue(QVariant value) const
{
    return stateValue == value;
}

void ActionState::setValue(QVariant value)
{
    if (stateValue == value)
        return;
    stateValue = std::move(value);
    emit stateChanged();
}

void ActionState::exclude(QObject* action)
{
    excluded.insert(action);
}

bool ActionState::appliesTo(QObject* action, const ActionBinding* binding) const
{
    Q_UNUSED(binding);
    return !excluded.contains(action);
}

#include "moc_ActionState.cpp"
