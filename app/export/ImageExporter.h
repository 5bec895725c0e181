#pragma once

#include "files/SceneExporter.h"
#include "images/BaseLoader.h"

#include <QPointer>

#include <atomic>

class GraphicsScene;
class LoadScheduler;
class PlatformHandler;
class SceneSerializer;
class ToastHandler;
class QWidget;

// The loader that exports images and renders the scene. Until rendering exists it lives on the
// loader thread with its collaborators, and a scene render ends at once without an image, so the
// save workflow saves its scenes without a thumbnail.
class ImageExporter : public BaseLoader, public SceneExporter
{
    Q_OBJECT

public:
    ImageExporter(SceneSerializer& serializer, ToastHandler* toastHandler, LoadScheduler& loadScheduler,
                  GraphicsScene* scene, QWidget* parentWidget, PlatformHandler* platformHandler);

    void exportScene(const QList<GraphicsItem*>& items, const QRectF& rect, const QString& jobTitle,
                     QSize targetSize, QSize maxSize, int renderOptions, RenderCallback callback) override;

    // The answer to confirmFileOverwriteRequested: the file may be replaced. Any thread.
    void confirmFileOverwrite() { overwriteConfirmed.exchange(true); }
    // Whether the last question was answered with a replace; clears the answer for the next one.
    bool takeOverwriteConfirmed() { return overwriteConfirmed.exchange(false); }

Q_SIGNALS:
    // Emitted on the loader thread for an existing target file; connected blocking.
    void confirmFileOverwriteRequested(const QString& filePath, LoadJob* loadJob);

private:
    SceneSerializer& serializer;
    ToastHandler* toastHandler = nullptr;
    LoadScheduler& loadScheduler;
    GraphicsScene* scene = nullptr;
    // The loader has no parent (it lives on the loader thread); the widget it reports over may go
    // first.
    QPointer<QWidget> parentWidget;
    PlatformHandler* platformHandler = nullptr;
    std::atomic<bool> overwriteConfirmed{false};
};
