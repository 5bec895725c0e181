#pragma once

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "core/Error.h"
#include "core/TrString.h"

#include <QHash>
#include <QSet>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <functional>
#include <type_traits>

class ActionGroup;
class ActionState;
class GlobalKeyEventHandler;
class QEvent;
class QKeyEvent;

// The one registry of the program's named actions and the application-wide input filter that
// turns key presses, mouse presses, drags, hovers and global hotkeys into those actions.
class ActionHandler : public QObject
{
    Q_OBJECT

public:
    enum ShortcutFilterResult
    {
        BlockInput,
        BlockActions,
        Pass
    };

    using KeyFilter = std::function<ShortcutFilterResult(Qt::KeyboardModifiers, Qt::Key)>;
    using MouseFilter =
        std::function<ShortcutFilterResult(Qt::KeyboardModifiers, Qt::MouseButtons, QPointF position, QPointF pressPos)>;

    struct ShortcutFilters
    {
        KeyFilter keyFilter;
        MouseFilter mouseFilter;
    };

    struct ShortcutFilter
    {
        KeyFilter keyFilter;
        MouseFilter mouseFilter;
        QPointer<QObject> owner;
        QPointer<QObject> scope;
        QPointF pressPos;
    };

    // One snapshot of the held input and of the objects that received it.
    struct InputState
    {
        int nativeKey = 0;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButtons buttons;
        bool tabletDown = false;
        QList<QObject*> objects;
        // Watches on the destroyed signal, kept across clearObjects: the same few widgets receive input
        // again and again, and reconnecting for every event dominated the filter's cost.
        QHash<QObject*, QMetaObject::Connection> objectConnections;
        // Receiver of the destroyed connections, so that they end with the handler.
        QObject* context = nullptr;

        void addObject(QObject* object, bool watch);
        void clearObjects();
        // Every field back to its start value.
        void reset();
    };

    explicit ActionHandler(QObject* parent);
    ~ActionHandler() override;

    // The process-wide handler through which the framework and the application reach the registry;
    // the application publishes the one it creates.
    static ActionHandler* instance();
    static void setInstance(ActionHandler* handler);

    Action* createAction(const QString& name, const TrString& text, const TrString& description, QObject* parent,
                         ActionBinding defaultBinding, ActionCondition condition, Action::ActionFlags flags,
                         const TrString& category);
    Action* createAction(const QString& name, const TrString& text, QObject* parent, ActionBinding defaultBinding,
                         ActionCondition condition, Action::ActionFlags flags, const TrString& category);
    void registerAction(const QString& name, QAction* action);
    void removeAction(Action* action);

    QList<QAction*> actions(const QString& name) const;
    QList<QAction*> actions(const QString& name, QObject* context) const;
    QMap<QString, QList<QAction*>> actionMap() const { return nameMap; }
    QList<TrString> categories() const { return categoryTable.values(); }
    QList<QString> categoryNames() const { return categoryTable.keys(); }
    QList<Action*> groupActions(const QString& groupName) const;
    Error globalHandlerError() const;

    // createAction, then the action's triggered signal goes to the handler in the receiver's context
    // (a member function of the receiver or a function object).
    template <typename Receiver, typename Handler>
    Action* createConnectedAction(const QString& name, const TrString& text, const TrString& description,
                                  QObject* parent, ActionBinding defaultBinding, ActionCondition condition,
                                  Action::ActionFlags flags, const TrString& category, const Receiver* receiver,
                                  Handler handler)
    {
        Action* action = createAction(name, text, description, parent, std::move(defaultBinding),
                                      std::move(condition), flags, category);
        QObject::connect(action, &QAction::triggered, receiver, std::move(handler));
        return action;
    }
    // A named state with this handler as its parent; State is ActionState or one of its kinds
    // (ConflictingBindingsActionState).
    template <typename State = ActionState>
    State* createActionState(const QString& name, const QVariant& initialValue)
    {
        static_assert(std::is_base_of_v<ActionState, State>, "createActionState makes action states only");
        return new State(this, name, initialValue);
    }

    void addToGroup(QAction* action, const QString& groupName);
    void addGroupBindingCondition(const QString& groupName, const ActionCondition& condition);
    void addGroupCondition(const QString& groupName, const ActionCondition& condition);

    void addShortcutFilter(QObject* owner, QObject* scope, ShortcutFilters filters);
    void removeShortcutFilter(QObject* owner);

    // Continuous actions.
    Action* activeContinuousAction() const { return activeContinuous; }
    Action* matchingContinuousAction() const;
    void updateContinuousPosition(const Action::ContinuousUpdateData& data);
    void setContinuousStartPosition(QPointF startPos);
    void restartContinuousActions();
    QList<Action*> activeHoverActionList() const { return activeHovers.values(); }

    // Read access to the input snapshots, for diagnostics and tests.
    const InputState& triggerInputState() const { return triggerInput; }
    const InputState& continuousInputState() const { return continuousInput; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    void resetInput();

Q_SIGNALS:
    void actionCreated(Action* newAction);
    void actionRemoved(Action* newAction);
    void globalHandlerErrorEncountered(Error error);

private:
    // Actions of one kind split by their enabled state, each kept in registration order so that
    // whichever of several matching actions wins is always the same one.
    struct ActionSetPair
    {
        QMap<quint64, Action*> enabled;
        QMap<quint64, Action*> disabled;
    };

    enum TimestampIndex
    {
        KeyPressStamp = 0,
        KeyReleaseStamp = 1,
        MousePressStamp = 2,
        MouseReleaseStamp = 3
    };

    void onApplicationStateChanged(Qt::ApplicationState state);
    void updateEnabledSet(Action* action, ActionSetPair* pair);
    void updateGlobalBindings(Action* action);
    void pushGlobalCombinations();
    void handleGlobalKeys(int nativeKey, Qt::Key key, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
    QList<Action*> orderedGlobalActions() const;
    bool isRegistered(Action* action) const;
    // Triggers with the given source; unlike Action::triggerWithType it survives a slot that
    // deletes the action.
    static void triggerFrom(Action* action, int source);
    // A copy to iterate while signals go out whose receivers may remove or delete actions.
    template <typename Container>
    static QList<QPointer<Action>> guardedSnapshot(const Container& actions)
    {
        QList<QPointer<Action>> snapshot;
        snapshot.reserve(actions.size());
        for (Action* action : actions)
            snapshot.append(action);
        return snapshot;
    }

    // Input filter.
    bool handleKeyEvent(QObject* watched, QKeyEvent* event);
    bool handleButtonEvent(QObject* watched, QEvent* event);
    bool handleMoveEvent(QObject* watched, QEvent* event);
    ShortcutFilterResult runShortcutFilters(bool forKey, QObject* watched, Qt::KeyboardModifiers modifiers, int key,
                                            Qt::MouseButtons buttons, QPointF position, bool storePressPos);
    bool blockingActionWillBecomeActive(QObject* watched, int types);
    // Of several actions that the same input may trigger, the one that lives nearest to the object
    // receiving the input; the first of the list among equally near ones.
    static Action* nearestToReceiver(const QList<Action*>& candidates, QObject* receiver);
    // False when no registered binding has the input's buttons and keys, so that the common event
    // which concerns no action costs one hash lookup instead of a walk over every action.
    bool anyBindingMayMatch(const InputState& input);
    bool bindingMatches(Action* action, const ActionBinding& binding, const InputState& input) const;
    bool isGlobalBindingOf(Action* action, const ActionBinding& binding) const;
    void checkMissedReleases(bool checkKeys, bool checkButtons);
    bool isRepeatHalf(bool press, int virtualKey, quint64 timestamp);
    // A release taken for half of a repeat pair turns out real when another key's event comes next.
    void settleHeldRelease(int virtualKey);
    void emitBlocked(const QList<QPointer<Action>>& actions);

    // Continuous machinery.
    Action* matchingContinuousIn(const QMap<quint64, Action*>& set) const;
    bool continuousBindingMatches(Action* action, const ActionBinding& binding) const;
    bool hoverContextPasses(Action* action) const;
    void updateContinuousActions(bool reset);
    void applyKeyChange(bool press, int nativeKey, int key, Qt::KeyboardModifiers modifiers);
    void applyButtonChange(bool press, Qt::MouseButtons buttons, QPointF position, bool tablet, bool doubleClick);
    void handleContinuousMove(QPointF position, bool fromEnter, bool fromLeave, quint64 timestamp);
    void checkMissedContinuousReleases();

    QMap<QString, QList<QAction*>> nameMap;
    ActionSetPair triggerActions;
    ActionSetPair continuousActions;
    ActionSetPair blockingActions;
    ActionSetPair hoverActions;
    QMap<quint64, Action*> activeHovers;
    QHash<Action*, QList<ActionBinding>> globalBindings;
    Action* activeContinuous = nullptr;
    GlobalKeyEventHandler* globalKeySource = nullptr;
    InputState triggerInput;
    QSet<quint64> bindingSignatures;
    bool bindingSignaturesDirty = true;
    InputState continuousInput;
    // Posted and processed timestamp of key press, key release, mouse press and mouse release.
    quint64 postedStamps[4] = {0, 0, 0, 0};
    quint64 processedStamps[4] = {0, 0, 0, 0};
    // The move last taken: one event passed on from a widget to its parent arrives again with
    // both the same; two moves within one millisecond differ in position.
    qint32 lastMoveTimestamp = 0;
    QPointF lastMovePosition;
    // The last key release that the platform did not mark as a repeat. Under X11 the server's
    // auto-repeat sends a release and a press of the held key with one timestamp, and Qt marks
    // the pair only when the press is already queued behind the release.
    struct KeyRelease
    {
        enum State
        {
            Held,      // the key is still down: half of a repeat pair, never posted
            Pending,   // posted, not applied yet
            Applied,   // the continuous machinery has taken it
            Withdrawn  // a press of the key with its timestamp came first: a repeat pair after all
        };
        int virtualKey = 0;
        quint64 timestamp = 0;
        State state = Applied;
        bool pressFollowed = false;
    };
    KeyRelease lastKeyRelease;
    Action::ContinuousUpdateData continuousData;
    quint64 moveTimestampFloor = 0;
    QHash<QString, TrString> categoryTable;
    bool applicationActive = true;
    QHash<QString, ActionGroup*> groupTable;
    QList<ShortcutFilter> shortcutFilters;

    QHash<Action*, quint64> registrationOrder;
    quint64 nextRegistration = 1;
};
