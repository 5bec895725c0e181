#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QVariant>

class ActionBinding;

// A named value the program keeps up to date; conditions compare against it and actions
// re-evaluate when it changes.
class ActionState : public QObject
{
    Q_OBJECT
public:
    ActionState(QObject* parent, QString name, QVariant initialValue);

    QString name() const { return stateName; }
    QVariant value() const { return stateValue; }
    bool hasValue(QVariant value) const;
    void setValue(QVariant value);

    // The state does not apply to an excluded action, so conditions on it pass for that action.
    void exclude(QObject* action);
    virtual bool appliesTo(QObject* action, const ActionBinding* binding) const;

signals:
    void stateChanged();
    void blockedAction(QList<ActionState*> disabledReasons);

private:
    QString stateName;
    QVariant stateValue;
    QSet<QObject*> excluded;
};

Q_DECLARE_METATYPE(ActionState*)
Q_DECLARE_METATYPE(QList<ActionState*>)
