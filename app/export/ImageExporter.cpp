#include "export/ImageExporter.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

ImageExporter::ImageExporter(SceneSerializer& serializer, ToastHandler* toastHandler, LoadScheduler& loadScheduler,
                             GraphicsScene* scene, QWidget* parentWidget, PlatformHandler* platformHandler)
    : serializer(serializer)
    , toastHandler(toastHandler)
    , loadScheduler(loadScheduler)
    , scene(scene)
    , parentWidget(parentWidget)
    , platformHandler(platformHandler)
{
}

void ImageExporter::exportScene(const QList<GraphicsItem*>& items, const QRectF& rect, const QString& jobTitle,
                                QSize targetSize, QSize maxSize, int renderOptions, RenderCallback callback)
{
    Q_UNUSED(items);
    Q_UNUSED(rect);
    Q_UNUSED(jobTitle);
    Q_UNUSED(targetSize);
    Q_UNUSED(maxSize);
    Q_UNUSED(renderOptions);
    if (!callback || !parentWidget)
        return;
    // The caller expects the callback after exportScene has returned, on the GUI thread.
    QTimer::singleShot(0, parentWidget.data(), [callback = std::move(callback)] { callback(nullptr, QImage()); });
}
