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

// Copy and paste of items and images through the clipboard. Until copying and pasting exist it
// holds its collaborators and announces the paste jobs it will start.
class CopyPasteHandler : public QObject
{
    Q_OBJECT

public:
    CopyPasteHandler(QWidget* window, MainFrame* frame, GraphicsScene* scene, GraphicsView* view,
                     GridHandler* gridHandler, LoadScheduler& loadScheduler, ImageExporter* imageExporter,
                     SaveFileLoader* saveFileLoader, ImageLoader* imageLoader, LocalServer& localServer,
                     SceneSerializer& serializer, ToastHandler* toastHandler, PlatformHandler* platformHandler,
                     ActionHandler* actionHandler, AnalyticsHandler* analyticsHandler);

    // Whether a long text may be pasted as a note. Until the question exists every text may.
    bool confirmLongPaste(const QString& text) const
    {
        Q_UNUSED(text);
        return true;
    }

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
