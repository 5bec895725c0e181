#pragma once

#include <QSet>
#include <QVariant>
#include <memory>

class ActionState;
class ActionBinding;
class QObject;

// A small boolean expression over action states; a failing condition disables or hides, as its
// leaves say. A value type: inner nodes never change once built, so copies share them, and
// combining conditions costs the same however large they are.
class ActionCondition
{
public:
    enum Op
    {
        Equals = 0,
        NotEquals = 1
    };
    enum Effect
    {
        Disable = 0,
        Hide = 1
    };
    enum Combine
    {
        And = 0,
        Or = 1
    };

    ActionCondition();
    ActionCondition(ActionState* actionState, QVariant value, Effect effect = Disable, Op op = Equals);
    ActionCondition(const ActionCondition& other);
    ActionCondition(ActionCondition&& other) noexcept;
    ActionCondition& operator=(const ActionCondition& other);
    ActionCondition& operator=(ActionCondition&& other) noexcept;
    ~ActionCondition();

    bool isEmpty() const { return !left && !state; }

    ActionCondition operator!() const;
    bool operator==(const ActionCondition& other) const;
    bool operator!=(const ActionCondition& other) const { return !(*this == other); }

    // 0 passes, 1 disables, 2 hides. Failing states are appended to blockingStates when given.
    int evaluate(QObject* action, const ActionBinding* binding = nullptr,
                 QList<ActionState*>* blockingStates = nullptr) const;

    // True when some assignment of state values makes both conditions pass.
    bool conflicts(const ActionCondition& other) const;

    QSet<ActionState*> actionStates() const;

    ActionState* actionState() const { return state; }
    int op() const { return operation; }
    int effect() const { return eff; }
    QVariant value() const { return val; }
    int combine() const { return comb; }
    const ActionCondition* leftCondition() const { return left.get(); }
    const ActionCondition* rightCondition() const { return right.get(); }

private:
    friend ActionCondition operator&&(const ActionCondition& a, const ActionCondition& b);
    friend ActionCondition operator||(const ActionCondition& a, const ActionCondition& b);
    // An inner node over both operands.
    ActionCondition(std::shared_ptr<const ActionCondition> left, std::shared_ptr<const ActionCondition> right,
                    Combine combine);

    ActionState* state = nullptr;
    int operation = Equals;
    int eff = Disable;
    QVariant val;
    int comb = And;
    std::shared_ptr<const ActionCondition> left;
    std::shared_ptr<const ActionCondition> right;
};

ActionCondition operator&&(const ActionCondition& a, const ActionCondition& b);
ActionCondition operator||(const ActionCondition& a, const ActionCondition& b);
