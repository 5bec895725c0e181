#include "files/SaveLoadHandler.h"

#include "files/CommandSaver.h"
#include "files/SceneStateSaver.h"
#include "history/CommandHandler.h"

SaveLoadHandler::SaveLoadHandler(QObject* parent, CommandHandler& commandHandler, SceneSerializer& serializer,
                                 GraphicsView& view, GraphicsScene& scene)
    : QObject(parent)
    , m_commandHandler(commandHandler)
    , m_scene(scene)
{
    m_commandSaver = new CommandSaver(commandHandler, serializer, *this);
    m_sceneStateSaver = new SceneStateSaver(serializer, view, scene, *this);
    m_savedCursorId = commandHandler.cursorId();
}

SaveLoadHandler::~SaveLoadHandler() = default;

bool SaveLoadHandler::hasUnsavedChanges() const
{
    return m_savedCursorId != m_commandHandler.cursorId();
}

void SaveLoadHandler::resetSavePath()
{
    m_savedCursorId = m_commandHandler.cursorId();
}
