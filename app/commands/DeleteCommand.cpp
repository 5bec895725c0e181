/*
 * Notes where the items sit when it is built, then takes them out and puts them back from that
 * record.
 */
#include "commands/DeleteCommand.h"

#include "commands/ItemTreeFunctions.h"
#include "scene/GraphicsScene.h"

DeleteCommand::DeleteCommand(GraphicsScene* scene, GraphicsItem* item)
    : DeleteCommand(scene, QList<GraphicsItem*>{item})
{
}

DeleteCommand::DeleteCommand(GraphicsScene* scene, QList<GraphicsItem*> items)
    : ItemBaseCommand(std::move(items))
    , m_scene(scene)
{
    // Comes before record, so that the groups deleted along with their children have a recorded
    // place too.
    m_items.append(groupsWithAllChildrenInItems(m_items, false, nullptr));
    m_placement.record(m_items);
}

DeleteCommand::~DeleteCommand()
{
    // After an undo the items are back in the scene and must survive the command.
    if (isDone())
        ItemPlacement::destroy(m_items);
}

void DeleteCommand::redo()
{
    m_placement.remove(m_scene, m_items, m_changed);
    setDone(true);
}

void DeleteCommand::undo()
{
    m_placement.restore(m_scene, m_items, m_changed);
    setDone(false);
}

#include "moc_DeleteCommand.cpp"
