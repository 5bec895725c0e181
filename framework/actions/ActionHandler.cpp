/*
 * Registers named actions, sorts them into enabled and disabled sets, and dispatches system-wide
 * hotkeys to them. createAction numbers each action, and that number keys the sets and fixes the
 * order in which matching actions are tried. Signals from the action then keep the sets and the
 * global binding table current until removeAction takes it out of both. Global bindings are pushed
 * to a key source, whose presses come back through handleGlobalKeys. Groups are created on first
 * use by name, and conditions added to them accumulate.
 */
#include "actions/ActionHandler.h"

#include "actions/ActionGroup.h"
#include "actions/ActionState.h"
#include "actions/GlobalKeyEventHandler.h"
#include "core/SoftAssert.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLoggingCategory>
#include <algorithm>

namespace {
ActionHandler* processHandler = nullptr;

// Gives the sort key for actions sharing a name. A plain QAction has no category of its own and
// sorts as "Actions".
QString categoryKey(QAction* action)
{
    if (auto* a = qobject_cast<Action*>(action))
        return a->category().sourceText;
    return QStringLiteral("Actions");
}
}

// The list holds plain pointers. With watch set, the destroyed connection takes a dying object
// out; without it nothing does, so the list has to be cleared before the object goes.
void ActionHandler::InputState::addObject(QObject* object, bool watch)
{
    if (!object || objects.contains(object))
        return;
    objects.append(object);
    // Tested apart from the list: after clearObjects an object can be missing from the list and
    // still be watched, and connecting again would leave two connections with only one on record.
    if (watch && !objectConnections.contains(object)) {
        objectConnections.insert(object, QObject::connect(object, &QObject::destroyed, context, [this](QObject* gone) {
                                     objects.removeOne(gone);
                                     objectConnections.remove(gone);
                                 }));
    }
}

void ActionHandler::InputState::clearObjects()
{
    objects.clear();
}

void ActionHandler::InputState::reset()
{
    clearObjects();
    // Disconnecting comes before the table is emptied, since the table holds the only handles to
    // these connections.
    for (const QMetaObject::Connection& c : std::as_const(objectConnections))
        QObject::disconnect(c);
    objectConnections.clear();
    nativeKey = 0;
    key = 0;
    modifiers = Qt::NoModifier;
    buttons = Qt::NoButton;
    tabletDown = false;
}

ActionHandler::ActionHandler(QObject* parent)
    : QObject(parent)
{
    // Must be set before the first watched object is added, as addObject uses it as the receiver
    // of its connections.
    triggerInput.context = this;
    continuousInput.context = this;
    // A filter on the application object sees events before the filters and handlers of the
    // individual objects do.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &ActionHandler::onApplicationStateChanged);
    // Registered by name so that signals carrying these types can also be delivered through queued
    // connections.
    qRegisterMetaType<Qt::Key>("Qt::Key");
    qRegisterMetaType<Qt::KeyboardModifiers>("Qt::KeyboardModifiers");
    qRegisterMetaType<Qt::MouseButtons>("Qt::MouseButtons");
    qRegisterMetaType<Error>("Error");
}

ActionHandler::~ActionHandler()
{
    if (processHandler == this)
        processHandler = nullptr;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    // Actions may outlive the handler; they must not keep pointers to the groups it owns.
    for (ActionGroup* group : std::as_const(groupTable)) {
        // actions() returns a copy, so removeAction can shrink the group's own list during the
        // loop.
        for (Action* action : group->actions())
            group->removeAction(action);
    }
    triggerInput.clearObjects();
    continuousInput.clearObjects();
    delete globalKeySource;
    globalKeySource = nullptr;
}

ActionHandler* ActionHandler::instance()
{
    return processHandler;
}

void ActionHandler::setInstance(ActionHandler* handler)
{
    processHandler = handler;
}

Action* ActionHandler::createAction(const QString& name, const TrString& text, QObject* parent,
                                    ActionBinding defaultBinding, ActionCondition condition,
                                    Action::ActionFlags flags, const TrString& category)
{
    return createAction(name, text, TrString(), parent, std::move(defaultBinding), std::move(condition), flags,
                        category);
}

Action* ActionHandler::createAction(const QString& name, const TrString& text, const TrString& description,
                                    QObject* parent, ActionBinding binding, ActionCondition condition,
                                    Action::ActionFlags flags, const TrString& category)
{
    SOFT_ASSERT(binding.isValid(), "The default binding of an action must at least specify the action type.");
    // The flag decides, not the binding passed in: a Blocking action gets a blocking default
    // binding even if the caller left that unset.
    const bool blocking = flags.testFlag(Action::Blocking);
    if (blocking)
        binding.setBlocking(true);

    auto* action = new Action(name, binding, category, parent);
    action->setText(text);
    action->setDescription(description);
    action->setFlags(flags);
    // Without an action type the action also joins none of the sets below, so it stays registered
    // by name but force-disabled.
    if (binding.type() == NoActionType)
        action->setForceDisabled(true);

    // Has to precede the updateEnabledSet call below, which ignores actions without a number.
    // Numbers only go up and are not reused after a removal.
    registrationOrder.insert(action, nextRegistration++);
    QList<QAction*>& list = nameMap[name];
    list.append(action);
    // Actions sharing a name are ordered by category; the stable sort leaves those of one category
    // in the order they were added.
    std::stable_sort(list.begin(), list.end(),
                     [](QAction* a, QAction* b) { return categoryKey(a) < categoryKey(b); });

    // Added bindings of a blocking action block too; this runs before the global table copies them,
    // so that the copies compare equal to the action's own bindings.
    bindingSignaturesDirty = true;
    connect(action, &Action::bindingsChanged, this, [this, action, blocking] {
        bindingSignaturesDirty = true;
        if (!blocking)
            return;
        for (ActionBinding& b : action->actionBindings)
            b.setBlocking(true);
    });

    // The set is chosen once, from the default binding's type and the flags, and later binding
    // changes do not move the action to another pair. Hover is tested before blocking, so a
    // continuous action with both flags goes to hoverActions.
    ActionSetPair* pair = nullptr;
    if (binding.type() == ContinuousAction) {
        if (flags.testFlag(Action::Hover))
            pair = &hoverActions;
        else if (blocking)
            pair = &blockingActions;
        else
            pair = &continuousActions;
    } else if (binding.type() == TriggerAction) {
        pair = &triggerActions;
        connect(action, &Action::bindingsChanged, this, [this, action] { updateGlobalBindings(action); });
    }
    if (pair) {
        // QAction::changed also fires for text and other properties; updateEnabledSet then just
        // writes the same entry again.
        connect(action, &QAction::changed, this, [this, action, pair] { updateEnabledSet(action, pair); });
        updateEnabledSet(action, pair);
    }

    connect(action, &Action::destructing, this, [this, action] { removeAction(action); });

    // Set only after the changed connection exists, so that an enabled state altered by the
    // condition moves the action to the right half of its pair.
    action->setCondition(std::move(condition));
    addToGroup(action, QStringLiteral("All"));
    addToGroup(action, action->category().sourceText);
    categoryTable.insert(action->category().sourceText, action->category());

    Q_EMIT actionCreated(action);

    // The default binding was given to the constructor, before bindingsChanged was connected, so
    // the global table has to be filled explicitly. The action's current first binding is checked
    // too, because receivers of actionCreated may already have changed it.
    if (binding.context() == SystemGlobalShortcut && action->bindingCount() > 0
        && action->binding(0).context() == SystemGlobalShortcut)
        updateGlobalBindings(action);
    return action;
}

// Makes a foreign QAction findable by name and no more: it gets no registration number, group or
// place in the sets. A name already in use is logged, yet the action is still added beside the
// earlier ones.
void ActionHandler::registerAction(const QString& name, QAction* action)
{
    // Lookups hand the stored actions out unchecked.
    SOFT_ASSERT(action, "Registering a null action is not allowed.");
    if (!action)
        return;
    if (nameMap.contains(name))
        qCritical().noquote() << "Registering an Action that already exists:" << name;
    nameMap[name].append(action);
    // The action belongs to someone else and may go first; a lookup must never hand out a deleted one.
    connect(action, &QObject::destroyed, this, [this, name](QObject* gone) {
        const auto it = nameMap.find(name);
        if (it == nameMap.end())
            return;
        // Compared by address only: the object is no longer a QAction here.
        for (qsizetype i = 0; i < it->size(); ++i) {
            if (static_cast<QObject*>(it->at(i)) == gone) {
                it->removeAt(i);
                return;
            }
        }
    });
}

bool ActionHandler::isRegistered(Action* action) const
{
    return registrationOrder.contains(action);
}

void ActionHandler::triggerFrom(Action* action, int source)
{
    // A slot may delete the action during activate, so the guard is asked before source is put
    // back to 2.
    const QPointer<Action> guard(action);
    action->source = source;
    action->activate(QAction::Trigger);
    if (guard)
        guard->source = 2;
}

void ActionHandler::removeAction(Action* actionToRemove)
{
    if (!actionToRemove)
        return;
    const QString name = actionToRemove->name();
    if (!nameMap.contains(name)) {
        softAssert(Q_FUNC_INFO, "actions.contains(actionToRemove->name)",
                         QStringLiteral("Trying to remove unregistered action '%1'").arg(name));
        return;
    }
    // The name's entry stays in the map even when its list becomes empty. Removing the same action
    // twice therefore ends quietly at the check below instead of raising the assertion above.
    QList<QAction*>& list = nameMap[name];
    if (!list.contains(actionToRemove))
        return;
    list.removeOne(actionToRemove);
    // Cuts every connection from the action to the handler, so the updates caused by leaving the
    // groups cannot put it back into a set, and its later destruction does not call this method
    // again.
    disconnect(actionToRemove, nullptr, this, nullptr);
    // The list is copied because each group's removeAction also takes that group out of the
    // action's own list.
    const QList<ActionGroup*> groups = actionToRemove->groups();
    for (ActionGroup* group : groups)
        group->removeAction(actionToRemove);
    // Taking the number out makes isRegistered false at once, which a running handleGlobalKeys
    // loop relies on to skip the action. The value is still needed as the key into the sets and
    // activeHovers.
    const quint64 order = registrationOrder.take(actionToRemove);
    bindingSignaturesDirty = true;
    for (ActionSetPair* pair : {&triggerActions, &continuousActions, &blockingActions, &hoverActions}) {
        pair->enabled.remove(order);
        pair->disabled.remove(order);
    }
    const bool wasGlobal = globalBindings.remove(actionToRemove) > 0;
    activeHovers.remove(order);
    if (activeContinuous == actionToRemove)
        activeContinuous = nullptr;
    if (wasGlobal && globalKeySource)
        pushGlobalCombinations();
    Q_EMIT actionRemoved(actionToRemove);
}

QList<QAction*> ActionHandler::actions(const QString& name) const
{
    return nameMap.value(name);
}

// Finds the actions that live below context, nearest first. An action parented directly to context
// has 0 steps, one parented to a child of context has 1. Actions whose parent chain never reaches
// context are left out, and equal distances keep the order of the name's list.
QList<QAction*> ActionHandler::actions(const QString& name, QObject* context) const
{
    QList<QPair<int, QAction*>> found;
    if (!context)
        return {};
    for (QAction* action : nameMap.value(name)) {
        int steps = 0;
        QObject* p = action->parent();
        while (p && p != context) {
            p = p->parent();
            ++steps;
        }
        if (p == context)
            found.append({steps, action});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<QAction*> result;
    result.reserve(found.size());
    for (const auto& entry : std::as_const(found))
        result.append(entry.second);
    return result;
}

QList<Action*> ActionHandler::groupActions(const QString& groupName) const
{
    ActionGroup* group = groupTable.value(groupName);
    return group ? group->actions() : QList<Action*>();
}

Error ActionHandler::globalHandlerError() const
{
    return globalKeySource ? globalKeySource->error() : Error();
}

void ActionHandler::addToGroup(QAction* action, const QString& groupName)
{
    // A reference into the table, so the assignment below stores the new group under its name. For
    // a plain QAction the group is still created, but the action does not become a member.
    ActionGroup*& group = groupTable[groupName];
    if (!group)
        group = new ActionGroup(this, groupName);
    if (auto* a = qobject_cast<Action*>(action))
        group->addAction(a);
}

void ActionHandler::addGroupBindingCondition(const QString& groupName, const ActionCondition& condition)
{
    ActionGroup*& group = groupTable[groupName];
    if (!group)
        group = new ActionGroup(this, groupName);
    // Narrows the existing condition instead of replacing it, so contributions from several
    // callers all have to pass.
    group->setBindingCondition(group->bindingCondition() && condition);
}

void ActionHandler::addGroupCondition(const QString& groupName, const ActionCondition& condition)
{
    ActionGroup*& group = groupTable[groupName];
    if (!group)
        group = new ActionGroup(this, groupName);
    group->setCondition(group->condition() && condition);
}

void ActionHandler::updateEnabledSet(Action* action, ActionSetPair* pair)
{
    // Late signals from an action that has no number are ignored. Otherwise the action sits in
    // exactly one half: number 5 becoming disabled leaves enabled and enters disabled under the
    // same key.
    const auto it = registrationOrder.constFind(action);
    if (it == registrationOrder.constEnd())
        return;
    const quint64 order = *it;
    if (action->isEnabled()) {
        pair->enabled.insert(order, action);
        pair->disabled.remove(order);
    } else {
        pair->enabled.remove(order);
        pair->disabled.insert(order, action);
    }
}

// Rebuilds the action's entry from its current bindings. The key source exists only while needed:
// the first global binding creates it, and it is deleted when an update leaves the table empty.
void ActionHandler::updateGlobalBindings(Action* action)
{
    QList<ActionBinding> global;
    for (const ActionBinding& b : action->bindings()) {
        if (b.context() == SystemGlobalShortcut)
            global.append(b);
    }
    if (!global.isEmpty()) {
        globalBindings.insert(action, global);
        if (!globalKeySource) {
            globalKeySource = new GlobalKeyEventHandler(this);
            connect(globalKeySource, &GlobalKeyEventHandler::errorEncountered, this,
                    &ActionHandler::globalHandlerErrorEncountered);
            // An error raised inside the constructor came before the connection above, so it is
            // read and reported here.
            if (globalKeySource->error().isSet())
                Q_EMIT globalHandlerErrorEncountered(globalKeySource->error());
            connect(globalKeySource, &GlobalKeyEventHandler::keysPressed, this, &ActionHandler::handleGlobalKeys);
        }
    } else {
        globalBindings.remove(action);
        if (globalKeySource && globalBindings.isEmpty()) {
            delete globalKeySource;
            globalKeySource = nullptr;
        }
    }
    if (globalKeySource)
        pushGlobalCombinations();
}

// Needs an existing globalKeySource; callers check for it. Only the first chord of each sequence
// counts, and modifier-only chords are skipped. Two actions bound to Ctrl+F9 yield one
// combination, and handleGlobalKeys later offers the press to both.
void ActionHandler::pushGlobalCombinations()
{
    QList<GlobalKeyCombination> combinations;
    for (Action* action : orderedGlobalActions()) {
        for (const ActionBinding& b : globalBindings.value(action)) {
            if (b.keySequence().isEmpty())
                continue;
            const QKeyCombination first = b.keySequence()[0];
            const int key = int(first.key());
            if (key == 0 || isModifierKey(key))
                continue;
            const GlobalKeyCombination combination{key, first.keyboardModifiers()};
            if (!combinations.contains(combination))
                combinations.append(combination);
        }
    }
    globalKeySource->setCombinations(combinations);
}

QList<Action*> ActionHandler::orderedGlobalActions() const
{
    // A QHash iterates in no dependable order, so the actions are sorted by registration number to
    // be tried in the same order every time.
    QMap<quint64, Action*> ordered;
    for (auto it = globalBindings.constBegin(); it != globalBindings.constEnd(); ++it)
        ordered.insert(registrationOrder.value(it.key()), it.key());
    return ordered.values();
}

void ActionHandler::handleGlobalKeys(int nativeKey, Qt::Key key, Qt::KeyboardModifiers modifiers,
                                     Qt::MouseButtons buttons)
{
    triggerInput.nativeKey = nativeKey;
    triggerInput.key = key;
    triggerInput.modifiers = modifiers;
    triggerInput.buttons = buttons;
    // Has the layout of QKeyCombination::toCombined, with modifiers in the high bits: Ctrl+K is
    // 0x04000000 | 0x4B = 0x0400004B.
    const int combined = int(modifiers) | int(key);

    // Triggered actions and blocked-state receivers may remove or delete actions and change bindings.
    const QList<QPointer<Action>> candidates = guardedSnapshot(orderedGlobalActions());
    for (const QPointer<Action>& candidate : std::as_const(candidates)) {
        // The guarded pointer covers deletion only; an action that an earlier candidate's slot
        // removed or stripped of its global bindings is still alive and must be skipped too.
        if (!candidate || !isRegistered(candidate) || !globalBindings.contains(candidate))
            continue;
        // Copied, since a triggered slot may rewrite the table entry while the loop runs.
        const QList<ActionBinding> bindings = globalBindings.value(candidate);
        for (const ActionBinding& b : bindings) {
            if (!candidate)
                break;
            if (b.isEmpty() && !candidate->flags().testFlag(Action::Hover))
                continue;
            if (b.mouseButtons() != buttons)
                continue;
            if (b.keySequence()[0].toCombined() != combined)
                continue;
            if (!shortcutContextMatchesAny(candidate->parent(), b.context(), triggerInput.objects))
                continue;
            if (b.isTriggerableFor(candidate) && candidate->isEnabled()) {
                triggerFrom(candidate, 1);
                // One press triggers an action at most once, even if several of its bindings
                // match. The remaining candidates still get their turn.
                break;
            }
            // Reached when the input matched but the action could not run. Each blocking state is
            // told, and receives the full list of states involved.
            const QList<ActionState*> states = candidate->blockingStates();
            for (ActionState* state : states)
                Q_EMIT state->blockedAction(states);
        }
    }
    triggerInput.nativeKey = -1;
    triggerInput.key = 0;
    triggerInput.modifiers = Qt::NoModifier;
    triggerInput.buttons = Qt::NoButton;
}

void ActionHandler::onApplicationStateChanged(Qt::ApplicationState state)
{
    // ApplicationActive is a single bit, so inactive, hidden and suspended all count as not
    // active. Releases that happen while another program has the focus may not arrive here, so
    // held input is dropped.
    applicationActive = (state & Qt::ApplicationActive) != 0;
    if (!applicationActive)
        resetInput();
}

void ActionHandler::addShortcutFilter(QObject* owner, QObject* scope, ShortcutFilters filters)
{
    // One filter per owner: a second call for the same owner changes nothing, and replacing a
    // filter takes a removeShortcutFilter first.
    for (const ShortcutFilter& f : std::as_const(shortcutFilters)) {
        if (f.owner == owner)
            return;
    }
    shortcutFilters.append({std::move(filters.keyFilter), std::move(filters.mouseFilter), owner, scope, QPointF()});
}

void ActionHandler::removeShortcutFilter(QObject* owner)
{
    shortcutFilters.removeIf([owner](const ShortcutFilter& f) { return f.owner == owner; });
}

#include "moc_ActionHandler.cpp"
