/*
 * Applies one opacity to a list of items and keeps their earlier values in a second list with the
 * same order. That list is filled at construction, so the command must be built before the items
 * change.
 */
#include "commands/OpacityDiscreteCommand.h"

#include "scene/GraphicsItem.h"

OpacityDiscreteCommand::OpacityDiscreteCommand(QList<GraphicsItem*> items, double opacity)
    : ItemBaseCommand(std::move(items))
    , m_newOpacity(opacity)
{
    for (GraphicsItem* item : std::as_const(m_items))
        m_oldOpacities.append(double(item->itemOpacity()));
}

OpacityDiscreteCommand::~OpacityDiscreteCommand() = default;

void OpacityDiscreteCommand::redo()
{
    for (GraphicsItem* item : std::as_const(m_items))
        item->setItemOpacity(float(m_newOpacity));
    setDone(true);
}

void OpacityDiscreteCommand::undo()
{
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items[i]->setItemOpacity(float(m_oldOpacities.value(i)));
    setDone(false);
}

bool OpacityDiscreteCommand::hasChanges() const
{
    // Compares with the saved values, not the live ones, so the answer is the same before and
    // after redo; an empty list gives false.
    for (const double old : m_oldOpacities) {
        // Qt's fuzzy rule: an exact 0 equals only an exact 0.
        if (!qFuzzyCompare(m_newOpacity, old))
            return true;
    }
    return false;
}

#include "moc_OpacityDiscreteCommand.cpp"
