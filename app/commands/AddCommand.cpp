/*
 * Puts items into the scene and takes them out again through one placement recorded at
 * construction, with the done flag deciding whether the destructor still has items to destroy.
 */
#include "commands/AddCommand.h"

#include "scene/GraphicsScene.h"

namespace {

// The scene's undoable adds come here once the commands library is loaded.
const bool installedAsSceneAdd = [] {
    GraphicsScene::setAddCommandFactory([](GraphicsScene* scene, const QList<GraphicsItem*>& items) -> BaseCommand* {
        return new AddCommand(scene, items);
    });
    return true;
}();

} // namespace

AddCommand::AddCommand(GraphicsScene* scene, GraphicsItem* item)
    : AddCommand(scene, QList<GraphicsItem*>{item})
{
}

AddCommand::AddCommand(GraphicsScene* scene, QList<GraphicsItem*> items)
    : ItemBaseCommand(std::move(items))
    , m_scene(scene)
{
    // Reads m_items because the parameter has already been moved from in the initialiser list.
    m_placement.record(m_items);
}

AddCommand::~AddCommand()
{
    if (!isDone())
        ItemPlacement::destroy(m_items);
}

void AddCommand::redo()
{
    m_placement.restore(m_scene, m_items, m_changed);
    setDone(true);
}

void AddCommand::undo()
{
    m_placement.remove(m_scene, m_items, m_changed);
    setDone(false);
}

#include "moc_AddCommand.cpp"
