#pragma once

#include "core/TrString.h"
#include "files/SceneExporter.h"
#include "images/BaseLoader.h"

#include <QFlags>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QString>

#include <atomic>
#include <memory>

class FileLayer;
class GraphicsImageItem;
class GraphicsItem;
class GraphicsScene;
class LoadScheduler;
class PlatformHandler;
class SceneSerializer;
class ToastHandler;
class QWidget;

// The export worker: it lives on the loader thread and turns scene content into pictures and
// files. A render paints the items on the GUI thread, which owns them, while the loader thread
// loads each image's data (at the level its drawing needs) one item at a time, so that a large
// board is rendered without every picture being decoded at once and without the GUI thread
// decoding anything.
class ImageExporter : public BaseLoader, public SceneExporter
{
    Q_OBJECT

public:
    enum GraphicsItemsRenderOption : int {
        NoRenderOptions = 0x00,
        Borders = 0x01,
        Background = 0x02,
        DefaultColors = 0x04,
        FixedSize = 0x08,
        Children = 0x10,
        Selection = 0x20,
    };
    Q_DECLARE_FLAGS(GraphicsItemsRenderOptions, GraphicsItemsRenderOption)
    Q_FLAG(GraphicsItemsRenderOptions)

    // One export's options; the scene export reads only exportPath.
    struct ExportSettings
    {
        bool valid = false;
        bool exportCropping = true;
        bool overwriteExisting = false;
        QString exportPath;
        QString nameOverride;
        QString format;
        QString sceneName;
    };

    ImageExporter(SceneSerializer& serializer, ToastHandler* toastHandler, LoadScheduler& loadScheduler,
                  GraphicsScene* scene, QWidget* parentWidget, PlatformHandler* platformHandler);
    ~ImageExporter() override;

    // The general render (GUI thread, returns at once): the items over the source rectangle into one
    // image; the completion gets the ended job and the image on the GUI thread. A job whose target
    // image cannot be allocated ends with an error and a null image.
    void exportScene(const TrString& title, const QList<GraphicsItem*>& items, RenderCallback completion,
                     GraphicsItemsRenderOptions options, const QRectF& sourceRect, QSize size, QSize maxSize,
                     bool exactSize);
    // The render as the save workflow asks for it.
    void exportScene(const QList<GraphicsItem*>& items, const QRectF& rect, const QString& jobTitle,
                     QSize targetSize, QSize maxSize, int renderOptions, RenderCallback callback) override;
    // Renders the items (none: the whole scene) and writes the picture to the path; a negative side
    // means the natural size. GUI thread, returns at once.
    void exportScene(const QString& path, int width, int height, GraphicsItemsRenderOptions options,
                     const QList<GraphicsItem*>& items);
    // Asks for the file, the size and what to include, then exports. GUI thread.
    void exportSceneWithDialog(const QList<GraphicsItem*>& items, const QString& sceneName, const TrString& title);
    // Encodes the image into the settings' exportPath through a safe save, on the calling thread;
    // a failure leaves the target as it was and shows one notice.
    void exportImage(const TrString& title, const QImage& image, const ExportSettings& settings, LoadJob* loadJob);

    // Writes each distinct picture among the items once into the settings' folder (loader
    // thread). Replaces an existing file only when the settings or the overwrite question allow it,
    // removes the files it created when the job is cancelled and reports failures in one notice.
    void exportImages(const TrString& title, const QList<GraphicsImageItem*>& items, const ExportSettings& settings,
                      LoadJob* loadJob);
    // Asks where and how to write the image items among the items, then exports them. GUI thread.
    void exportImagesWithDialog(const QList<GraphicsItem*>& items, const QString& sceneName);
    // Exports every image of the scene as PNG without a dialog. GUI thread.
    void exportAllImages(const QString& folder, bool exportCropping, const QString& nameTemplate,
                         const QString& sceneName, bool overwriteExisting);

    // The answer to confirmFileOverwriteRequested: the file may be replaced. Any thread.
    void confirmFileOverwrite() { overwriteConfirmed.exchange(true); }
    // Whether the last question was answered with a replace; clears the answer for the next one.
    bool takeOverwriteConfirmed() { return overwriteConfirmed.exchange(false); }

    // The blocking connection of the drawing step, for the window that cuts such connections when it
    // closes.
    QMetaObject::Connection renderConnection() const { return m_renderConnection; }
    // The file-system layer of the safe saves (not owned); for tests that make single steps fail.
    void setFileLayer(FileLayer* layer) { m_fileLayer = layer; }

Q_SIGNALS:
    // Emitted on the loader thread for the item at the index of the job's render (-1: the start of
    // the painting, with the background); connected blocking, so it returns once the GUI thread
    // has drawn.
    void imageRenderRequested(int itemIndex, LoadJob* loadJob);
    // Emitted on the loader thread for an existing target file; connected blocking.
    void confirmFileOverwriteRequested(const QString& filePath, LoadJob* loadJob);

private:
    struct RenderState;

    // The render of exportScene; with wholePictures a picture whose data cannot be loaded ends the
    // job with an error instead of being drawn as its placeholder.
    void startRender(const TrString& title, const QList<GraphicsItem*>& items, RenderCallback completion,
                     GraphicsItemsRenderOptions options, const QRectF& sourceRect, QSize size, QSize maxSize,
                     bool exactSize, bool wholePictures);
    void drawItem(int itemIndex, LoadJob* loadJob);
    void beginPainting(RenderState& state);
    void completeRender(LoadJob* loadJob);
    QList<GraphicsItem*> renderItems(const QList<GraphicsItem*>& items, GraphicsItemsRenderOptions options) const;
    void startImageExport(const QList<GraphicsImageItem*>& items, const ExportSettings& settings);

    SceneSerializer& serializer;
    ToastHandler* toastHandler = nullptr;
    LoadScheduler& loadScheduler;
    GraphicsScene* scene = nullptr;
    // The loader has no parent (it lives on the loader thread); the widget it reports over may go
    // first.
    QPointer<QWidget> parentWidget;
    PlatformHandler* platformHandler = nullptr;
    FileLayer* m_fileLayer = nullptr;
    std::atomic<bool> overwriteConfirmed { false };
    // The scene name of the last export dialog.
    QString lastSceneName;
    // Every render in progress keeps its own state under its job, so that renders asked for
    // together (a copy and a save's thumbnail) each finish; GUI thread only.
    QHash<LoadJob*, std::shared_ptr<RenderState>> m_renders;
    QMetaObject::Connection m_renderConnection;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ImageExporter::GraphicsItemsRenderOptions)
Q_DECLARE_METATYPE(ImageExporter::ExportSettings)
