#include "imagemanagement/CopyPasteHandler.h"

#include "images/ImageLoader.h"
#include "images/LoadJob.h"
#include "images/LoadScheduler.h"
#include "images/LoadSource.h"
#include "scene/GridHandler.h"
#include "view/GraphicsView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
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

void CopyPasteHandler::copy(int options)
{
    Q_UNUSED(options);
}

void CopyPasteHandler::paste(const QPointF& globalPos)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    const LoadSource source = LoadSource::fromMimeData(*data);
    QWidget* viewport = view->viewport();
    QPointF viewPos = viewport->mapFromGlobal(globalPos);
    if (!QRectF(viewport->rect()).contains(viewPos))
        viewPos = viewport->rect().center();
    const QPointF scenePos = gridHandler->snapPoint(view->mapToScene(viewPos.toPoint()), view->transform());
    auto* job = new LoadJob();
    Q_EMIT pasteImageLoadStarted(scenePos);
    Q_EMIT pasteStarted(job);
    ImageLoader* loader = imageLoader;
    loadScheduler.runJob(loader, job, [loader, source, job] { loader->load(source, job); });
}
