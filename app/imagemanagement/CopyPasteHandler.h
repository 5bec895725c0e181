#pragma once

#include <QFlags>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class Action;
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
class PasteLoader;
class PlatformHandler;
class QMimeData;
class SaveFileLoader;
class SceneSerializer;
class Setting;
class ToastHandler;

// The scene point at which pasted or duplicated items are centred for a global screen point: the
// point itself when it lies on the view, else the view's centre, snapped to the grid.
QPointF pastePosition(GraphicsView* view, GridHandler* gridHandler, const QPointF& globalPos);

// Moves items between the canvas and the system clipboard. A copy puts the items in the program's
// own stream format on the clipboard (no pixels: the images stay alive in the paste loader, which
// hands them to a paste here or in another instance), and beside it a note's text or a rendered
// picture of the selection, and for file-only applications a temporary file. A paste takes the
// item road when the clipboard holds that format and loads anything else as a drop would.
class CopyPasteHandler : public QObject
{
    Q_OBJECT

public:
    enum CopyBackgroundMode {
        NoBackground = 0,
        AlwaysBackground = 1,
        BackgroundIfMultiselect = 2,
    };
    Q_ENUM(CopyBackgroundMode)

    enum CopyOption {
        NoCopyOption = 0,
        CopyAsFile = 1,
    };
    Q_DECLARE_FLAGS(CopyOptions, CopyOption)

    static const QString clipboardFormat;
    // Base name prefix of the temporary copy files.
    static const QString copyFilePrefix;

    CopyPasteHandler(QWidget* window, MainFrame* frame, GraphicsScene* scene, GraphicsView* view,
                     GridHandler* gridHandler, LoadScheduler& loadScheduler, ImageExporter* imageExporter,
                     SaveFileLoader* saveFileLoader, ImageLoader* imageLoader, LocalServer& localServer,
                     SceneSerializer& serializer, ToastHandler* toastHandler, PlatformHandler* platformHandler,
                     ActionHandler* actionHandler, AnalyticsHandler* analyticsHandler);
    ~CopyPasteHandler() override;

    void copy(CopyOptions options = NoCopyOption);
    void paste(const QPointF& globalPos);

    PasteLoader* pasteLoader() const { return loader; }
    // A copy whose items are on the clipboard and whose picture or file is still to follow.
    bool copyPending() const { return pendingCopy != nullptr; }
    // The folder of this instance's temporary copy files.
    QString copyFolder() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void pasteImageLoadStarted(QPointF pastePos);
    void pasteStarted(LoadJob* loadJob);

private:
    struct PendingCopy;

    void cut();
    void duplicate(const QPointF& globalPos);
    QPointF actionPosition(const Action* action) const;
    void copyImageRendered(const std::shared_ptr<PendingCopy>& pending, LoadJob* job, const QImage& image);
    // Writes the copy's file on the loader thread, then finishes the copy unless the job was
    // cancelled.
    void writeCopyFile(const std::shared_ptr<PendingCopy>& pending, const QImage& image, const QString& path,
                       std::function<void(ImageExporter*, LoadJob*)> write);
    // Encodes the picture as PNG on a worker thread, then publishes the copy.
    void finishCopy(const std::shared_ptr<PendingCopy>& pending, const QImage& image, const QString& filePath);
    // Puts the copy on the clipboard, unless a later copy has replaced it, and deletes what a
    // Cut copied.
    // Puts the copy's items alone on the clipboard while its picture is still to come.
    void publishItems(const std::shared_ptr<PendingCopy>& pending);
    void publishCopy(const std::shared_ptr<PendingCopy>& pending, const QImage& image, const QString& filePath,
                     const QByteArray& png);
    void clipboardChanged();
    // Falls back to the clipboard's other content when the item paste made nothing; itemsUnread
    // when the clipboard handed over no item data.
    void itemPasteFinished(LoadJob* job, bool producedItems, const QPointF& position, bool itemsUnread);
    // unreadFormats: formats the clipboard offered that were already found empty.
    void loadClipboardData(const QMimeData& data, const QPointF& position, QStringList unreadFormats = {});
    // Tells the user that the clipboard holds nothing a paste can make anything of or, when it
    // offered formats that came empty, that what it holds could not be read; listTooLong when it
    // was a file list that took all the time a transfer is given.
    void reportNothingToPaste(const QStringList& unreadFormats = {}, bool listTooLong = false);
    void createActions();
    void createSettings();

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

    // Lives on the loader thread; the scheduler owns it.
    PasteLoader* loader = nullptr;
    Action* pasteAction = nullptr;
    QPointF lastMousePos;
    // The copy whose clipboard data is being prepared; an earlier copy still rendering finds itself
    // replaced and drops its data.
    std::shared_ptr<PendingCopy> pendingCopy;
    // The data this instance last put on the clipboard; gone once the clipboard has dropped it.
    QPointer<QMimeData> clipboardData;
    bool cutRequested = false;

    std::unique_ptr<Setting> copyAsImageSetting;
    std::unique_ptr<Setting> copyAsTempFileSetting;
    std::unique_ptr<Setting> copyMaxSizeSetting;
    std::unique_ptr<Setting> copyBackgroundSetting;
    std::unique_ptr<Setting> copyBordersSetting;
    std::unique_ptr<Setting> copyIncludeChildrenSetting;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CopyPasteHandler::CopyOptions)
