/*
 * Declares a QAction that adds translatable texts, several input bindings and conditions that
 * decide whether it is enabled and visible. Setters store a value and announce it where displays
 * depend on it. updateState turns the conditions of the groups and the action into the QAction
 * state, while the forced disable and the hidden parent act as separate locks on top. Besides the
 * ordinary trigger, an action can be driven through a continuous begin, update and end sequence
 * that carries pointer positions.
 */
#pragma once

#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "core/TrString.h"

#include <QAction>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPointF>
#include <QString>

class ActionGroup;
class ActionHandler;
class ActionState;
class Translator;

// A named, translatable user command whose enabled and visible state follows its conditions,
// its groups' conditions and the visibility of its widget parent.
class Action : public QAction
{
    Q_OBJECT
public:
    // Each value is a separate bit, so flags combine: Customizable with Hover is 5.
    enum ActionFlag
    {
        Customizable = 1,
        GlobalBindable = 2,
        Hover = 4,
        Blocking = 8
    };
    Q_DECLARE_FLAGS(ActionFlags, ActionFlag)

    struct ContinuousUpdateData
    {
        QPointF startPos;
        QPointF lastPos;
        QPointF pos;
        bool fromEnter = false;
        bool fromLeave = false;
        bool doubleClick = false;
    };

    ~Action() override;

    void setText(const TrString& text);
    void setDescription(const TrString& description);
    void setHelpText(const TrString& helpText);
    void setToolTipTitle(const TrString& title);
    void setIconPath(const QString& path);
    void setMetadata(const QString& key, const QString& value);
    void setFlags(ActionFlags flags);

    QString name() const { return actionName; }
    TrString category() const { return actionCategory; }
    TrString translatableText() const { return actionText; }
    TrString descriptionOrText() const;
    TrString helpText() const { return help; }
    TrString toolTipTitle() const { return tooltipTitle; }
    QMap<QString, QString> metadata() const { return meta; }
    // The states found by the last full updateState. The list is not refreshed while the action is
    // forced off or its parent is hidden.
    QList<ActionState*> blockingStates() const { return blocking; }
    QString iconPath() const { return icon; }
    ActionFlags flags() const { return actionFlags; }
    int triggerSource() const { return source; }

    QList<ActionBinding> bindings() const { return actionBindings; }
    // The index must lie between 0 and bindingCount() - 1, and the reference should not be kept
    // across a change of the bindings.
    const ActionBinding& binding(int index) const { return actionBindings.at(index); }
    int bindingCount() const { return int(actionBindings.size()); }
    void addBinding(ActionBinding binding);
    void removeBinding(int index);
    void setBinding(ActionBinding binding, int index);
    // Returns the first binding that has keys or buttons, as text, or an empty string when there
    // is none.
    QString bindingText() const;
    bool hasBinding() const;

    const ActionCondition& condition() const { return actionCondition; }
    void setCondition(ActionCondition condition);
    const QList<ActionGroup*>& groups() const { return actionGroups; }

    void setForceDisabled(bool forceDisabled);
    bool isForceDisabled() const { return forceDisabled; }
    bool isParentHidden() const { return parentHidden; }

    void updateState();
    void updateParentVisibility();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Lets menus and buttons showing this action refresh their texts.
    void notifyChanged();
    // 0 input filter, 1 global hotkey, 2 user interface or code.
    void triggerWithType(int source);

signals:
    void metadataChanged();
    // oldBindings is the list before the change; the new one is read from the action.
    void bindingsChanged(Action* action, QList<ActionBinding> oldBindings);
    void continuousBegin(Action::ContinuousUpdateData pos, Action* transitioningFrom = nullptr);
    void continuousUpdate(Action::ContinuousUpdateData pos);
    void continuousEnd(Action::ContinuousUpdateData pos, Action* transitioningTo = nullptr);
    // Sent at the start of ~Action, when the parts added by a derived class are already gone.
    void destructing();

protected:
    friend class ActionHandler;
    friend class ActionGroup;
    // Protected, so actions are created by derived classes or by the two friends above.
    Action(QString name, ActionBinding defaultBinding, TrString category, QObject* parent);

private:
    void applyText();

    int source = 2;
    ActionFlags actionFlags;
    QList<ActionBinding> actionBindings;
    TrString actionCategory;
    QString actionName;
    TrString actionText;
    TrString description;
    TrString help;
    TrString tooltipTitle;
    // This flag and parentHidden are independent locks: updateState does nothing while either is
    // set, so clearing one is not enough if the other remains.
    bool forceDisabled = false;
    bool parentHidden = false;
    ActionCondition actionCondition;
    // Plain pointers without ownership; the destructor asks each group to forget this action.
    QList<ActionGroup*> actionGroups;
    QList<ActionState*> blocking;
    QMap<QString, QString> meta;
    QString icon;
    Translator* translator = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Action::ActionFlags)
Q_DECLARE_METATYPE(Action*)
Q_DECLARE_METATYPE(Action::ContinuousUpdateData)
