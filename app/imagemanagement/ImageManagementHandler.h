#pragma once

#include <QObject>
#include <QString>

class ActionHandler;
class ActionState;
class CommandHandler;
class GraphicsScene;
class LoadScheduler;
class MainFrame;
class PlatformHandler;
class SceneSerializer;
class ToastHandler;

// Batch changes to the scene's images (downscaling, optimising, embedding). Until its dialogs
// exist it holds its collaborators and the scene name they will show.
class ImageManagementHandler : public QObject
{
    Q_OBJECT

public:
    ImageManagementHandler(QObject* parent, LoadScheduler& loadScheduler, GraphicsScene* scene,
                           SceneSerializer& serializer, ToastHandler* toastHandler, ActionHandler* actionHandler,
                           ActionState* imagesLoadingState, PlatformHandler* platformHandler,
                           CommandHandler* commandHandler, MainFrame* frame);

    void setSceneName(const QString& name) { sceneName = name; }

private:
    LoadScheduler& loadScheduler;
    GraphicsScene* scene = nullptr;
    SceneSerializer& serializer;
    ToastHandler* toastHandler = nullptr;
    ActionHandler* actionHandler = nullptr;
    ActionState* imagesLoadingState = nullptr;
    PlatformHandler* platformHandler = nullptr;
    CommandHandler* commandHandler = nullptr;
    MainFrame* frame = nullptr;
    QString sceneName;
};
