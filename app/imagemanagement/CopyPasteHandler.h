#pragma once

#include <QObject>
#include <QPointF>

class ActionHandler;
class AnalyticsHandler;
class GraphicsScene;
class GraphicsView;
class GridHandler;
class ImageExporter;
class ImageLoader;
class LoadJob;
class LoadScheduler;
class LocalServer;
class MainFrame;
class PlatformHandler;
class SaveFileLoader;
class SceneSerializer;
class ToastHandler;

// Copy and paste of items and images through the clipboard. Until the program's own clipboard
// format exists, copying does nothing and a paste loads what the clipboard holds (images, files,
// addresses, text) as it would load a drop.
class CopyPasteHandler : public QObject
{
    Q_OBJECT

public:
    CopyPasteHandler(QWidget* window, MainFrame* frame, GraphicsScene* scene, GraphicsView* view,
                     GridHandler* gridHandler, LoadScheduler& loadScheduler, ImageExporter* imageExporter,
                     SaveFileLoader* saveFileLoader, ImageLoader* imageLoader, LocalServer& localServer,
                     SceneSerializer& serializer, ToastHandler* toastHandler, PlatformHandler* platformHandler,
                     ActionHandler* actionHandler, AnalyticsHandler* analyticsHandler);

    // Copies the selection; options are the copy's flags.
    void copy(int options = 0);
    // Pastes at the global point when it lies in the viewport, else at the viewport's centre,
    // snapped to the grid.
    void paste(const QPointF& globalPos);

Q_SIGNALS:
    void pasteStarted(LoadJob* loadJob);
    void pasteImageLoadStarted(QPointF pastePos);

private:
    MainFrame* frame = nullptr;
    GraphicsScene* scene = nullptr;
    GraphicsView* view = nullptr;
    GridHandler* gridHandler = nullptr;
    LoadScheduler& loadScheduler;
    ImageExporter* imageExporter = nullptr;
    SaveFileLoader* saveFileLoader = nullptr;
    ImageLoader* imageLoader = nullptr;
    LocalServer& localServer;
    SceneSerializer& serializer;
    ToastHandler* toastHandler = nullptr;
    PlatformHandler* platformHandler = nullptr;
    ActionHandler* actionHandler = nullptr;
    AnalyticsHandler* analyticsHandler = nullptr;
};
