/*
 * Compares an action's bindings with those of the watched actions; on a match the base class still
 * decides, so exclusions hold for watched actions too.
 */
#include "actions/ConflictingBindingsActionState.h"

#include "actions/Action.h"

ConflictingBindingsActionState::ConflictingBindingsActionState(QObject* parent, QString name, QVariant initialValue)
    : ActionState(parent, std::move(name), std::move(initialValue))
{
}

void ConflictingBindingsActionState::addAction(Action* action)
{
    if (!action)
        return;
    if (!watched.contains(action)) {
        watched.append(action);
        connect(action, &Action::bindingsChanged, this, &ActionState::stateChanged);
        // The list holds raw pointers that appliesTo dereferences, so a destroyed action must
        // leave it; only its address is used here.
        connect(action, &QObject::destroyed, this, [this, action] { watched.removeAll(action); });
    }
    emit stateChanged();
}

bool ConflictingBindingsActionState::appliesTo(QObject* action, const ActionBinding* binding) const
{
    for (Action* w : watched)
        if (static_cast<QObject*>(w) == action)
            return ActionState::appliesTo(action, binding);

    QList<ActionBinding> compared;
    if (binding) {
        // A given binding is tested alone, so one action can be affected through one shortcut and
        // not another.
        compared.append(*binding);
    } else if (auto* a = qobject_cast<Action*>(action)) {
        compared = a->bindings();
    }
    // Without this, two unbound actions could count as sharing an input.
    compared.removeIf([](const ActionBinding& b) { return b.isEmpty(); });

    for (Action* w : watched) {
        const QList<ActionBinding> watchedBindings = w->bindings();
        for (const ActionBinding& b : std::as_const(compared))
            for (const ActionBinding& g : watchedBindings)
                if (b == g)
                    return ActionState::appliesTo(action, binding);
    }
    return false;
}

#include "moc_ConflictingBindingsActionState.cpp"
