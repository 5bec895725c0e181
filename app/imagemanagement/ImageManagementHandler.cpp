#include "imagemanagement/ImageManagementHandler.h"

ImageManagementHandler::ImageManagementHandler(QObject* parent, LoadScheduler& loadScheduler, GraphicsScene* scene,
                                               SceneSerializer& serializer, ToastHandler* toastHandler,
                                               ActionHandler* actionHandler, ActionState* imagesLoadingState,
                                               PlatformHandler* platformHandler, CommandHandler* commandHandler,
                                               MainFrame* frame)
    : QObject(parent)
    , loadScheduler(loadScheduler)
    , scene(scene)
    , serializer(serializer)
    , toastHandler(toastHandler)
    , actionHandler(actionHandler)
    , imagesLoadingState(imagesLoadingState)
    , platformHandler(platformHandler)
    , commandHandler(commandHandler)
    , frame(frame)
{
}
