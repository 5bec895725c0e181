/*
 * Sets one colour on a list of groups; undo matches groups and kept colours by index.
 */
#include "commands/GroupColorCommand.h"

#include "scene/GraphicsGroupItem.h"

// The base class is initialised first, so it reads groups before the list is moved into m_groups.
GroupColorCommand::GroupColorCommand(QList<GraphicsGroupItem*> groups, QList<QColor> oldColors, QColor color)
    : ItemBaseCommand(QList<GraphicsItem*>(groups.cbegin(), groups.cend()))
    , m_groups(std::move(groups))
    , m_oldColors(std::move(oldColors))
    , m_color(color)
{
}

void GroupColorCommand::redo()
{
    for (GraphicsGroupItem* group : std::as_const(m_groups))
        group->setColor(m_color);
    setDone(true);
}

void GroupColorCommand::undo()
{
    for (qsizetype i = 0; i < m_groups.size(); ++i)
        m_groups[i]->setColor(m_oldColors.value(i));
    setDone(false);
}

bool GroupColorCommand::hasChanges() const
{
    // The kept colours are compared, as the groups already show m_color; an empty list counts as
    // no change.
    for (const QColor& old : m_oldColors) {
        if (old != m_color)
            return true;
    }
    return false;
}

#include "moc_GroupColorCommand.cpp"
