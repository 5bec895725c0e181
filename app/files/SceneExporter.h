#pragma once

#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>

class GraphicsItem;
class LoadJob;
class QImage;

// The image exporter's scene rendering as the scene files see it: the exporter sits above them
// and implements this, and the save workflow renders its thumbnails through it.
class SceneExporter
{
public:
    // Called on the GUI thread once the render job has ended; the job carries its errors and its
    // cancel flag and is deleted by its owner after the call.
    using RenderCallback = std::function<void(LoadJob* renderJob, const QImage& image)>;

    virtual ~SceneExporter() = default;

    // Renders the items over the rectangle into an image fitted to targetSize (never larger than
    // maxSize) on a render job of the given untranslated title; returns at once.
    virtual void exportScene(const QList<GraphicsItem*>& items, const QRectF& rect, const QString& jobTitle,
                             QSize targetSize, QSize maxSize, int renderOptions, RenderCallback callback)
        = 0;
};
