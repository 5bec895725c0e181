#include "imagemanagement/CopyPasteHandler.h"

#include <QWidget>

CopyPasteHandler::CopyPasteHandler(QWidget* window, MainFrame* frame, GraphicsScene* scene, GraphicsView* view,
                                   GridHandler* gridHandler, LoadScheduler& loadScheduler,
                                   ImageExporter* imageExporter, SaveFileLoader* saveFileLoader,
                                   ImageLoader* imageLoader, LocalServer& localServer, SceneSerializer& serializer,
                                   ToastHandler* toastHandler, PlatformHandler* platformHandler,
                                   ActionHandler* actionHandler, AnalyticsHandler* analyticsHandler)
    : QObject(window)
    , frame(frame)
    , scene(scene)
    , view(view)
    , gridHandler(gridHandler)
    , loadScheduler(loadScheduler)
    , imageExporter(imageExporter)
    , saveFileLoader(saveFileLoader)
    , imageLoader(imageLoader)
    , localServer(localServer)
    , serializer(serializer)
    , toastHandler(toastHandler)
    , platformHandler(platformHandler)
    , actionHandler(actionHandler)
    , analyticsHandler(analyticsHandler)
{
}
