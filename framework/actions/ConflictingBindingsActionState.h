#pragma once

#include "actions/ActionState.h"

#include <QList>

class Action;

// Applies only to the watched actions and to actions bound to the same input as one of them.
class ConflictingBindingsActionState : public ActionState
{
    Q_OBJECT
public:
    ConflictingBindingsActionState(QObject* parent, QString name, QVariant initialValue);

    void addAction(Action* action);
    bool appliesTo(QObject* action, const ActionBinding* binding) const override;

    QList<Action*> watchedActions() const { return watched; }

private:
    // Insertion order, so that lookups give the same result on every run.
    QList<Action*> watched;
};
