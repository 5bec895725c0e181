#pragma once

#include <QObject>
#include <QUuid>

class CommandHandler;
class CommandSaver;
class GraphicsScene;
class GraphicsView;
class SceneSerializer;
class SceneStateSaver;

// The scene-file workflow's controller. For now it owns the savers of the scene database and keeps
// the history position of the last save or load, which decides whether the scene has unsaved
// changes.
class SaveLoadHandler : public QObject
{
    Q_OBJECT

public:
    SaveLoadHandler(QObject* parent, CommandHandler& commandHandler, SceneSerializer& serializer, GraphicsView& view,
                    GraphicsScene& scene);
    ~SaveLoadHandler() override;

    bool hasUnsavedChanges() const;
    // The scene now stands saved: the history's present position becomes the saved one.
    void resetSavePath();

    GraphicsScene& scene() const { return m_scene; }
    CommandSaver* commandSaver() const { return m_commandSaver; }
    SceneStateSaver* sceneStateSaver() const { return m_sceneStateSaver; }

private:
    CommandHandler& m_commandHandler;
    GraphicsScene& m_scene;
    CommandSaver* m_commandSaver = nullptr;
    SceneStateSaver* m_sceneStateSaver = nullptr;
    QUuid m_savedCursorId;
};
