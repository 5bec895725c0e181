/*
 * Stands in for one action chosen from a list and passes its own trigger on to it. A change in a
 * source reruns update(), which picks the current source and takes over its text; a destroyed
 * source leaves the list first. binding() and currentText() read what update() last chose.
 */
#include "actions/ProxyAction.h"

#include "actions/Action.h"

ProxyAction::ProxyAction(QObject* parent, QList<QAction*> sourceList)
    : QAction(parent)
    , sources(std::move(sourceList))
{
    for (QAction* source : std::as_const(sources)) {
        connect(source, &QAction::changed, this, &ProxyAction::update);
        connect(source, &QObject::destroyed, this, &ProxyAction::sourceDestroyed);
    }
    connect(this, &QAction::triggered, this, [this] {
        if (current)
            current->activate(QAction::Trigger);
    });
    update();
}

void ProxyAction::sourceDestroyed(QObject* source)
{
    // Compared by address only: the object is no longer a QAction here.
    for (int i = 0; i < sources.size(); ++i) {
        if (static_cast<QObject*>(sources.at(i)) == source) {
            sources.removeAt(i);
            break;
        }
    }
    if (static_cast<QObject*>(current) == source)
        current = nullptr;
    // Must follow the removal: update() calls into the sources still listed and would otherwise
    // reach the dying object.
    update();
}

void ProxyAction::update()
{
    QAction* firstEnabled = nullptr;
    bool visibleBefore = false;
    for (QAction* source : std::as_const(sources)) {
        if (source->isEnabled()) {
            firstEnabled = source;
            break;
        }
        if (source->isVisible())
            visibleBefore = true;
    }
    // With A disabled and B enabled, B is chosen. With none enabled, A stays current so the
    // disabled proxy still has a text; an empty list gives null and an empty text.
    current = firstEnabled ? firstEnabled : (sources.isEmpty() ? nullptr : sources.first());
    setEnabled(firstEnabled != nullptr);
    setVisible(firstEnabled != nullptr || visibleBefore);
    setText(currentText());
}

ActionBinding ProxyAction::binding() const
{
    if (auto* action = qobject_cast<Action*>(current); action && action->bindingCount() > 0)
        return action->binding(0);
    return ActionBinding();
}

QString ProxyAction::currentText() const
{
    if (!current)
        return QString();
    if (auto* action = qobject_cast<Action*>(current))
        return action->translatableText().translate();
    return current->text();
}

#include "moc_ProxyAction.cpp"
