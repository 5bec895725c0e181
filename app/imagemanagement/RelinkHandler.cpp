#include "imagemanagement/RelinkHandler.h"

#include "images/GraphicsImageItem.h"

RelinkHandler::RelinkHandler(QObject* parent, CommandHandler* commandHandler, LoadScheduler& loadScheduler,
                             GraphicsScene* scene, PlatformHandler* platformHandler, ToastHandler* toastHandler,
                             ActionHandler* actionHandler, ActionState* imagesLoadingState,
                             ActionState* singleImageSelectedState)
    : QObject(parent)
    , commandHandler(commandHandler)
    , loadScheduler(loadScheduler)
    , scene(scene)
    , platformHandler(platformHandler)
    , toastHandler(toastHandler)
    , actionHandler(actionHandler)
    , imagesLoadingState(imagesLoadingState)
    , singleImageSelectedState(singleImageSelectedState)
{
    // Connected first, so that every other receiver of the two signals already reads the new flag.
    connect(this, &RelinkHandler::startedRelinking, this, [this] { relinking = true; });
    connect(this, &RelinkHandler::finishedRelinking, this, [this] { relinking = false; });
}

void RelinkHandler::relinkMissingImage(const QList<GraphicsImageItem*>& images)
{
    offered.clear();
    for (GraphicsImageItem* image : images)
        offered.append(image);
}
