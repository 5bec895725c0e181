#pragma once

#include "actions/ActionCondition.h"
#include "actions/KeyFunctions.h"

#include <QKeySequence>
#include <QList>
#include <QMetaType>
#include <QString>

class Action;
class QObject;
class QWidget;

// Kinds of action a binding drives; also used as a flag set (both kinds = 3).
enum ActionType
{
    NoActionType = 0,
    TriggerAction = 1,
    ContinuousAction = 2
};

// Which input fires an action and when: keys and/or held mouse buttons, the shortcut context,
// the kind of action and an extra condition for this binding only.
class ActionBinding
{
public:
    ActionBinding();
    explicit ActionBinding(ActionType type);
    ActionBinding(QKeySequence keySequence, ActionType type);
    ActionBinding(QKeySequence keySequence, int context, ActionType type);
    ActionBinding(QKeySequence keySequence, Qt::MouseButtons mouseButtons, int context, ActionType type);
    ActionBinding(QKeySequence keySequence, Qt::MouseButtons mouseButtons, int context, ActionType type,
                  ActionCondition condition);

    ActionBinding(const ActionBinding& other) = default;
    ActionBinding(ActionBinding&& other) noexcept = default;
    ActionBinding& operator=(const ActionBinding& other) = default;
    ActionBinding& operator=(ActionBinding&& other) noexcept = default;

    bool isValid() const { return valid; }
    bool isEmpty() const;

    // Same input: keys, buttons and blocking flag. Context, type and condition do not count.
    bool operator==(const ActionBinding& other) const;
    bool operator!=(const ActionBinding& other) const { return !(*this == other); }
    // Same input, same context and same condition.
    bool isIdentical(const ActionBinding& other) const;

    // Takes the user's input (keys, buttons, context, validity) and keeps kind, blocking flag and
    // condition of this binding.
    void assignInput(const ActionBinding& other);

    ActionCondition condition() const { return cond; }
    void setCondition(ActionCondition condition) { cond = std::move(condition); }
    bool blocking() const { return block; }
    void setBlocking(bool blocking) { block = blocking; }

    int type() const { return actionType; }
    void setType(int type) { actionType = type; }
    QKeySequence keySequence() const { return keys; }
    void setKeySequence(const QKeySequence& keySequence) { keys = keySequence; }
    Qt::MouseButtons mouseButtons() const { return buttons; }
    void setMouseButtons(Qt::MouseButtons mouseButtons) { buttons = mouseButtons; }
    int context() const { return shortcutContext; }
    void setContext(int context) { shortcutContext = context; }

    QString keySequenceText() const;
    QString buttonsText() const;
    QString toString() const;

    // Whether this binding may fire for the action now: visible widget parent, group binding
    // conditions and the binding's own condition.
    bool isTriggerableFor(Action* action) const;

private:
    int actionType = TriggerAction;
    QKeySequence keys;
    Qt::MouseButtons buttons;
    int shortcutContext = Qt::WindowShortcut;
    bool block = false;
    bool valid = false;
    ActionCondition cond;
};

Q_DECLARE_METATYPE(ActionBinding)

QString keySequenceText(const QKeySequence& keySequence);
QString mouseButtonsText(Qt::MouseButtons buttons);
// The names of the 27 mouse buttons, entry i naming bit i of Qt::MouseButtons.
const QList<QString>& mouseButtonNames();

// The closest widget among the object's parents (not the object itself); null for none.
QWidget* nearestWidgetAncestor(const QObject* object);

// A message naming the action's binding in readable form ("Ctrl + Shift + A"), or the fallback
// when the action has no binding.
QString formatWithActionBinding(Action* action, const QString& format, const QString& fallback);
