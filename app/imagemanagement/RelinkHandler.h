#pragma once

#include <QObject>

class ActionHandler;
class ActionState;
class CommandHandler;
class GraphicsScene;
class LoadScheduler;
class PlatformHandler;
class ToastHandler;

// Relinking of missing and replaced images. Until the relinker exists it holds its collaborators
// and keeps its relinking flag in step with its own start and finish signals, which the canvas
// lock reads.
class RelinkHandler : public QObject
{
    Q_OBJECT

public:
    RelinkHandler(QObject* parent, CommandHandler* commandHandler, LoadScheduler& loadScheduler, GraphicsScene* scene,
                  PlatformHandler* platformHandler, ToastHandler* toastHandler, ActionHandler* actionHandler,
                  ActionState* imagesLoadingState, ActionState* singleImageSelectedState);

    bool isRelinking() const { return relinking; }

Q_SIGNALS:
    void startedRelinking();
    void finishedRelinking();

private:
    CommandHandler* commandHandler = nullptr;
    LoadScheduler& loadScheduler;
    GraphicsScene* scene = nullptr;
    PlatformHandler* platformHandler = nullptr;
    ToastHandler* toastHandler = nullptr;
    ActionHandler* actionHandler = nullptr;
    ActionState* imagesLoadingState = nullptr;
    ActionState* singleImageSelectedState = nullptr;
    bool relinking = false;
};
