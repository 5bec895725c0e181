/*
 * Keeps a user command's texts, bindings and enabled or visible state up to date and tells its
 * users about changes. State changes, a new condition or the widget parent being shown lead to
 * updateState, which combines the results of the groups and of the action's own condition. A
 * forced disable or a hidden parent takes precedence over that evaluation and suspends it. Changes
 * to bindings and metadata go out both as Qt's ActionChanged event, for widgets showing the
 * action, and as signals for other listeners.
 */
#include "actions/Action.h"

#include <QPointer>

#include "actions/ActionGroup.h"
#include "actions/ActionState.h"
#include "core/Translator.h"

#include <QActionEvent>
#include <QCoreApplication>
#include <QWidget>

namespace {

// Runs during static initialisation, so that both types are registered by name before any action
// emits them through a queued connection.
const int actionMetaTypes = [] {
    qRegisterMetaType<Action*>();
    qRegisterMetaType<Action::ContinuousUpdateData>();
    return 0;
}();

} // namespace

Action::Action(QString name, ActionBinding defaultBinding, TrString category, QObject* parent)
    : QAction(parent)
    , actionCategory(category.isEmpty() ? TrString("Action", "Actions") : std::move(category))
    , actionName(std::move(name))
{
    actionBindings.append(std::move(defaultBinding));
    // QAction(parent) has already set the parent, so the search can start from it. The filter goes
    // on this ancestor to follow its show and hide events.
    if (QWidget* widget = nearestWidgetAncestor(this)) {
        widget->installEventFilter(this);
        updateParentVisibility();
    }
    translator = new Translator(this, [this] { applyText(); });
}

Action::~Action()
{
    // Emitted while the members of Action are still intact, so that receivers can read them.
    emit destructing();
    // Groups hold plain pointers to their members; leave them before going away.
    const QList<ActionGroup*> memberOf = actionGroups;
    // The loop walks a copy, so a group may edit this action's group list while forgetting it.
    for (ActionGroup* group : memberOf)
        group->forgetAction(this);
}

void Action::applyText()
{
    // Shared by setText and the translator's callback: the translatable text is kept and resolved
    // again here.
    QAction::setText(actionText.translate());
    emit metadataChanged();
}

void Action::setText(const TrString& newText)
{
    actionText = newText;
    applyText();
}

void Action::setDescription(const TrString& newDescription)
{
    description = newDescription;
    notifyChanged();
    emit metadataChanged();
}

void Action::setHelpText(const TrString& newHelpText)
{
    help = newHelpText;
    notifyChanged();
    emit metadataChanged();
}

void Action::setToolTipTitle(const TrString& title)
{
    tooltipTitle = title;
}

void Action::setIconPath(const QString& path)
{
    icon = path;
    notifyChanged();
}

void Action::setMetadata(const QString& key, const QString& value)
{
    meta.insert(key, value);
}

void Action::setFlags(ActionFlags flags)
{
    actionFlags = flags;
}

TrString Action::descriptionOrText() const
{
    return description.isEmpty() ? actionText : description;
}

void Action::addBinding(ActionBinding binding)
{
    // Copied before the change, because bindingsChanged hands out the previous list while
    // receivers read the new one from the action.
    const QList<ActionBinding> old = actionBindings;
    actionBindings.append(std::move(binding));
    notifyChanged();
    emit bindingsChanged(this, old);
}

void Action::removeBinding(int index)
{
    if (index < 0 || index >= actionBindings.size())
        return;
    const QList<ActionBinding> old = actionBindings;
    actionBindings.removeAt(index);
    notifyChanged();
    emit bindingsChanged(this, old);
}

void Action::setBinding(ActionBinding binding, int index)
{
    if (index < 0 || index >= actionBindings.size())
        return;
    // Setting an identical binding again sends no signals.
    if (actionBindings.at(index).isIdentical(binding))
        return;
    const QList<ActionBinding> old = actionBindings;
    actionBindings[index] = std::move(binding);
    notifyChanged();
    emit bindingsChanged(this, old);
}

QString Action::bindingText() const
{
    for (const ActionBinding& b : actionBindings)
        if (!b.isEmpty())
            return b.toString();
    return QString();
}

bool Action::hasBinding() const
{
    for (const ActionBinding& b : actionBindings)
        if (!b.isEmpty())
            return true;
    return false;
}

void Action::setCondition(ActionCondition condition)
{
    // The old condition's states must be disconnected before it is replaced. Afterwards they could
    // no longer be found, and would go on triggering updates.
    for (ActionState* state : actionCondition.actionStates())
        disconnect(state, &ActionState::stateChanged, this, &Action::updateState);
    actionCondition = std::move(condition);
    for (ActionState* state : actionCondition.actionStates())
        connect(state, &ActionState::stateChanged, this, &Action::updateState, Qt::UniqueConnection);
    updateState();
}

void Action::setForceDisabled(bool disabled)
{
    forceDisabled = disabled;
    // Disabling takes effect at once and leaves visibility alone. Releasing evaluates again,
    // unless the parent is hidden; then updateParentVisibility does so once the parent is shown.
    if (disabled)
        QAction::setEnabled(false);
    else if (!parentHidden)
        updateState();
}

void Action::updateState()
{
    // The action stays disabled as its blocker left it, and the list of blocking states keeps its
    // last contents.
    if (forceDisabled || parentHidden)
        return;
    blocking.clear();

    // Results rank 0 for passing, 1 for disabled and 2 for hidden, and the highest wins: a group
    // giving 1 and an own condition giving 2 hide the action.
    int worst = 0;
    bool hiddenByGroup = false;
    for (ActionGroup* group : std::as_const(actionGroups)) {
        QList<ActionState*> states;
        const int result = group->condition().evaluate(this, nullptr, &states);
        if (result != 0)
            blocking.append(states);
        worst = qMax(worst, result);
        // Nothing can outrank hidden, so the remaining groups and the action's own condition are
        // skipped and their states are not listed as blocking.
        if (result == 2) {
            hiddenByGroup = true;
            break;
        }
    }
    if (!hiddenByGroup) {
        QList<ActionState*> states;
        const int result = actionCondition.evaluate(this, nullptr, &states);
        if (result != 0)
            blocking.append(states);
        worst = qMax(worst, result);
    }

    QAction::setEnabled(worst == 0);
    const bool visible = worst != 2;
    if (isVisible() != visible)
        QAction::setVisible(visible);
}

void Action::updateParentVisibility()
{
    QWidget* widget = nearestWidgetAncestor(this);
    // An action without a widget ancestor never counts as hidden by its parent.
    if (widget && !widget->isVisible()) {
        parentHidden = true;
        QAction::setEnabled(false);
        return;
    }
    const bool wasHidden = parentHidden;
    parentHidden = false;
    // State changes were ignored while the parent was hidden, so the conditions have to be
    // evaluated afresh now.
    if (wasHidden && !forceDisabled)
        updateState();
}

bool Action::eventFilter(QObject* watched, QEvent* event)
{
    // The ancestor is looked up again for each event, so events from a widget that is no longer
    // the nearest one are ignored.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched == nearestWidgetAncestor(this))
        updateParentVisibility();
    return QAction::eventFilter(watched, event);
}

void Action::notifyChanged()
{
    // Widgets receive the event directly, then the action itself, and the changed signal comes
    // last.
    const QList<QObject*> objects = associatedObjects();
    for (QObject* object : objects) {
        if (!object->isWidgetType())
            continue;
        QActionEvent event(QEvent::ActionChanged, this);
        QCoreApplication::sendEvent(object, &event);
    }
    QActionEvent event(QEvent::ActionChanged, this);
    QCoreApplication::sendEvent(this, &event);
    emit changed();
}

void Action::triggerWithType(int triggerSource)
{
    // A triggered slot may delete this action.
    QPointer<Action> self(this);
    // Set before activation so that slots can read triggerSource() during the call. Afterwards it
    // returns to 2, the value a plain trigger() from a menu reports.
    source = triggerSource;
    activate(QAction::Trigger);
    if (self)
        source = 2;
}

#include "moc_Action.cpp"
