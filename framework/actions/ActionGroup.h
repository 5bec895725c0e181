#pragma once

#include "actions/ActionCondition.h"

#include <QList>
#include <QObject>
#include <QString>

class Action;

// A named set of actions sharing a state condition (enables, disables or hides all of them) and a
// binding condition (gates every binding of every member).
class ActionGroup : public QObject
{
    Q_OBJECT
public:
    ActionGroup(QObject* parent, QString name);
    ~ActionGroup() override;

    QString name() const { return groupName; }

    void addAction(Action* action);
    void removeAction(Action* action);
    QList<Action*> actions() const { return members; }

    const ActionCondition& condition() const { return stateCondition; }
    const ActionCondition& bindingCondition() const { return inputCondition; }
    void setCondition(ActionCondition condition);
    void setBindingCondition(ActionCondition condition);

    void updateActions();

private:
    friend class Action;
    // A member going away leaves without being re-evaluated.
    void forgetAction(Action* action) { members.removeAll(action); }

    QString groupName;
    ActionCondition stateCondition;
    ActionCondition inputCondition;
    QList<Action*> members;
};
