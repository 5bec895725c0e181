#include "export/ImageExporter.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/SaveFile.h"
#include "export/ExportImageWriter.h"
#include "export/ExportPaths.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageResources.h"
#include "images/ImageUtils.h"
#include "images/LoadJob.h"
#include "images/LoadScheduler.h"
#include "images/ResourceHandle.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/ItemUtils.h"
#include "scene/ToastHandler.h"
#include "scene/ToastOptions.h"

#include <QDebug>
#include <QFileInfo>
#include <QPainter>
#include <QPalette>
#include <QSet>
#include <QWidget>

#include <cmath>
#include <memory>

struct ImageExporter::RenderState
{
    std::unique_ptr<QPainter> painter;
    QImage image;
    // Items may leave the scene (and be deleted) while the render runs; those are passed over.
    QList<QPointer<GraphicsItem>> items;
    QRectF sourceRect;
    // From the source rectangle to the image.
    QTransform world;
    QColor fill;
    GraphicsItemsRenderOptions options;
    RenderCallback completion;
};

namespace {

const QSize maximumRenderSize(20000, 20000);

// The drawing step that starts the painting: the painter and the background, before any item.
constexpr int beginPaintingIndex = -1;

// A render whose target image could not be allocated.
const Error::Code renderallocerr = Error::_registerErrorMessage(
    "renderallocerr", TrString("ErrorMessage", "Not enough memory for an image of %0 x %1 pixels."));

// The fixed colours of exports that ask for them instead of the canvas's own.
SceneColors exportColors()
{
    SceneColors colors;
    colors.backgroundColor = QColor();
    colors.canvasColor = QColor(29, 29, 29, 255);
    colors.gridColor = QColor();
    colors.itemBorderColor = QColor(17, 17, 17, 255);
    colors.itemBackgroundColor = QColor(17, 17, 17, 217);
    colors.itemSelectionColor = QColor(46, 132, 170, 255);
    colors.itemPlaceholderColor = QColor(86, 86, 86, 255);
    colors.itemPlaceholderTextColor = QColor(245, 245, 245, 255);
    return colors;
}

// The device's own error, or a plain one when the device kept none.
Error writeError(const QFileDevice& file, const QString& path)
{
    const Error error = fileError(file, path);
    if (error.isSet())
        return error;
    return Error(ErrorCodes::filerr, QList<QVariant> { QStringLiteral("The file could not be written."), path });
}

QSize ceilSize(const QSizeF& size)
{
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

// The sides of what a render draws and of the picture it draws into: the scene's own size when
// none is given, else the source fitted into the size (or the size exactly), within the bound.
struct RenderSizes
{
    QSize render;
    QSize image;
};

// The size a file export asks for: a negative side on its own is the one that keeps the
// proportions of what is rendered at the other side; both negative ask for the natural size.
QSize requestedSize(int width, int height, const QSizeF& source)
{
    if ((width < 0) == (height < 0) || source.width() <= 0 || source.height() <= 0)
        return QSize(width, height);
    if (width < 0)
        width = int(std::max<qint64>(1, std::llround(height * source.width() / source.height())));
    else
        height = int(std::max<qint64>(1, std::llround(width * source.height() / source.width())));
    return QSize(width, height);
}

RenderSizes renderSizes(const QRectF& sceneRect, const QRectF& sourceRect, QSize size, QSize maxSize, bool exactSize,
                        bool fixed)
{
    QSize renderSize;
    if (!size.isValid())
        renderSize = ceilSize(sceneRect.size());
    else if (exactSize)
        renderSize = size;
    else
        renderSize = fitSize(ceilSize(sourceRect.size()), size);
    renderSize = fitSize(renderSize, maxSize).expandedTo(QSize(1, 1));
    return { renderSize, fixed ? fitSize(size, maxSize).expandedTo(QSize(1, 1)) : renderSize };
}

} // namespace

ImageExporter::ImageExporter(SceneSerializer& serializer, ToastHandler* toastHandler, LoadScheduler& loadScheduler,
                             GraphicsScene* scene, QWidget* parentWidget, PlatformHandler* platformHandler)
    : serializer(serializer)
    , toastHandler(toastHandler)
    , loadScheduler(loadScheduler)
    , scene(scene)
    , parentWidget(parentWidget)
    , platformHandler(platformHandler)
{
    qRegisterMetaType<ImageExporter::ExportSettings>("ImageExporter::ExportSettings");
    qRegisterMetaType<QList<GraphicsImageItem*>>("QList<GraphicsImageItem*>");
    qRegisterMetaType<QImage*>("QImage*");
    m_renderConnection = connect(
        this, &ImageExporter::imageRenderRequested, parentWidget,
        [this](int itemIndex, LoadJob* loadJob) { drawItem(itemIndex, loadJob); }, Qt::BlockingQueuedConnection);
}

ImageExporter::~ImageExporter() = default;

QList<GraphicsItem*> ImageExporter::renderItems(const QList<GraphicsItem*>& items,
                                                GraphicsItemsRenderOptions options) const
{
    QList<GraphicsItem*> result = items;
    if (options.testFlag(Children)) {
        graphicsItemsIncludeChildren(result);
    } else {
        QSet<GraphicsItem*> chosen(items.cbegin(), items.cend());
        const bool selection = options.testFlag(Selection);
        // A group exported whole brings its contents; otherwise only selected children come along.
        std::function<void(GraphicsItem*, bool)> visit = [&](GraphicsItem* item, bool include) {
            if (qobject_cast<GraphicsGroupItem*>(item))
                include = !item->hasSelectedChildren();
            else if (selection && item->isSelected())
                chosen.insert(item);
            if (include)
                chosen.insert(item);
            for (GraphicsItem* child : item->childGraphicsItems())
                visit(child, include);
        };
        for (GraphicsItem* item : items)
            visit(item, false);
        result = QList<GraphicsItem*>(chosen.cbegin(), chosen.cend());
    }
    sortByZValue(result);
    return result;
}

void ImageExporter::exportScene(const TrString& title, const QList<GraphicsItem*>& items, RenderCallback completion,
                                GraphicsItemsRenderOptions options, const QRectF& sourceRect, QSize size,
                                QSize maxSize, bool exactSize)
{
    startRender(title, items, std::move(completion), options, sourceRect, size, maxSize, exactSize, false);
}

void ImageExporter::startRender(const TrString& title, const QList<GraphicsItem*>& items, RenderCallback completion,
                                GraphicsItemsRenderOptions options, const QRectF& sourceRect, QSize size,
                                QSize maxSize, bool exactSize, bool wholePictures)
{
    auto state = std::make_shared<RenderState>();
    state->completion = std::move(completion);
    state->sourceRect = sourceRect;
    state->options = options;

    const bool fixed = size.isValid() && options.testFlag(FixedSize);
    const RenderSizes sizes = renderSizes(scene->sceneRect(), sourceRect, size, maxSize, exactSize, fixed);
    const QSize renderSize = sizes.render;
    const QSize imageSize = sizes.image;
    state->fill = fixed ? QColor(24, 24, 24) : QColor(Qt::transparent);
    for (GraphicsItem* item : renderItems(items, options))
        state->items.append(item);

    double scale = std::min(renderSize.width() / sourceRect.width(), renderSize.height() / sourceRect.height());
    if (!std::isfinite(scale) || scale <= 0)
        scale = 1;
    QPointF offset;
    if (fixed) {
        offset = QPointF(std::round((imageSize.width() - renderSize.width()) / 2.0),
                         std::round((imageSize.height() - renderSize.height()) / 2.0));
    }
    state->world = QTransform::fromTranslate(-sourceRect.left(), -sourceRect.top())
        * QTransform::fromScale(scale, scale) * QTransform::fromTranslate(offset.x(), offset.y());

    // The level each image is drawn at is the one its own painting picks under the final transform,
    // so that the drawing finds the data the loader thread has just loaded.
    QList<ResourceHandle> handles;
    // What names each picture in an error, read here: the items belong to the GUI thread.
    QList<QString> sources;
    handles.reserve(state->items.size());
    for (const QPointer<GraphicsItem>& item : std::as_const(state->items)) {
        auto* image = qobject_cast<GraphicsImageItem*>(item.data());
        if (image && image->canRenderImage()) {
            handles.append(image->handleForLevel(image->mipLevelFor(image->sceneTransform() * state->world)));
            sources.append(image->source());
        } else {
            handles.append(ResourceHandle());
            sources.append(QString());
        }
    }

    auto* job = new LoadJob;
    m_renders.insert(job, state);
    connect(job, &LoadJob::finished, parentWidget.data(), [this, job] { completeRender(job); });

    // The target image is allocated and cleared on the loader thread: for a large export that alone
    // would hold up the GUI thread for a noticeable time. The GUI thread reads the state only
    // within the blocking drawing steps and after the job has finished.
    loadScheduler.runJob(this, job, [this, job, title, handles, sources, state, imageSize, wholePictures]() mutable {
        startJob(job, title);
        const DecodeContext context = job->decodeContext();
        QImage target(imageSize, QImage::Format_ARGB32_Premultiplied);
        if (target.isNull()) {
            // Drawing into a null image would hand out an empty picture as if it were the scene.
            job->addError(Error(renderallocerr, QList<QVariant> { imageSize.width(), imageSize.height() }));
            handles.clear();
            state.reset();
            finishJob(job);
            return;
        }
        target.fill(state->fill);
        state->image = std::move(target);
        state.reset();
        Q_EMIT imageRenderRequested(beginPaintingIndex, job);
        setProgressRange(0, int(handles.size()), job);
        for (int i = 0; i < handles.size(); ++i) {
            ResourceHandle handle = handles[i];
            handles[i] = ResourceHandle();
            if (handle.isValid()) {
                handle.data(context);
                // The drawing takes the level loaded here; without it the item would paint its
                // loading placeholder, and a file holding that is no export of the scene.
                if (wholePictures && isResourceEmpty(handle)) {
                    Error error(ErrorCodes::imgdataloaderr, QList<QVariant> { sources.at(i) });
                    if (handle.error().isSet())
                        error.addDetail(handle.error());
                    job->addError(error);
                    handle.unload();
                    break;
                }
            }
            Q_EMIT imageRenderRequested(i, job);
            handle.unload();
            setProgress(i + 1, job);
            if (job->isCanceled())
                break;
        }
        handles.clear();
        finishJob(job);
    });
}

void ImageExporter::exportScene(const QList<GraphicsItem*>& items, const QRectF& rect, const QString& jobTitle,
                                QSize targetSize, QSize maxSize, int renderOptions, RenderCallback callback)
{
    exportScene(TrString("ImageExporter", jobTitle), items, std::move(callback),
                GraphicsItemsRenderOptions(renderOptions), rect, targetSize, maxSize, false);
}

void ImageExporter::drawItem(int itemIndex, LoadJob* loadJob)
{
    const std::shared_ptr<RenderState> state = m_renders.value(loadJob);
    if (!state)
        return;
    if (itemIndex == beginPaintingIndex) {
        beginPainting(*state);
        return;
    }
    if (!state->painter || itemIndex < 0 || itemIndex >= state->items.size())
        return;
    GraphicsItem* item = state->items.at(itemIndex);
    if (!item || item->scene() != scene)
        return;
    const int borderMode = scene->itemBorderMode();
    if (!state->options.testFlag(Borders))
        scene->setItemBorderMode(0);
    const SceneColors saved = scene->colors();
    if (state->options.testFlag(DefaultColors))
        scene->setColors(exportColors());
    scene->renderItem(state->painter.get(), item, state->sourceRect);
    scene->setItemBorderMode(borderMode);
    scene->setColors(saved);
}

void ImageExporter::beginPainting(RenderState& state)
{
    if (state.painter || state.image.isNull())
        return;
    state.painter = std::make_unique<QPainter>(&state.image);
    QPainter* painter = state.painter.get();
    if (parentWidget)
        painter->setPen(parentWidget->palette().color(QPalette::Text));
    painter->setClipRect(state.image.rect(), Qt::IntersectClip);
    painter->setWorldTransform(state.world, true);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);

    if (state.options.testFlag(Background)) {
        const bool gridWasVisible = scene->gridVisible();
        scene->setGridVisible(false);
        const SceneColors saved = scene->colors();
        if (state.options.testFlag(DefaultColors))
            scene->setColors(exportColors());
        scene->renderBackground(painter, state.sourceRect);
        scene->setColors(saved);
        scene->setGridVisible(gridWasVisible);
    }
}

void ImageExporter::completeRender(LoadJob* loadJob)
{
    const std::shared_ptr<RenderState> state = m_renders.take(loadJob);
    if (!state)
        return;
    state->painter.reset();
    const QImage image = state->image;
    state->image = QImage();
    state->items.clear();
    if (state->completion)
        state->completion(loadJob, image);
}

void ImageExporter::exportScene(const QString& path, int width, int height, GraphicsItemsRenderOptions options,
                                const QList<GraphicsItem*>& items)
{
    QRectF sourceRect = scene->sceneRect();
    QList<GraphicsItem*> renderList = items;
    if (!items.isEmpty())
        sourceRect = itemsBoundingRect(items);
    else
        renderList = scene->graphicsItems();
    const QSize size = requestedSize(width, height, sourceRect.size());
    // A size the file cannot hold is said at once, not after a render that may take a while.
    QString format = QFileInfo(path).suffix();
    if (format.isEmpty())
        format = QStringLiteral("PNG");
    const RenderSizes sizes = renderSizes(scene->sceneRect(), sourceRect, size, maximumRenderSize, false,
                                          size.isValid() && options.testFlag(FixedSize));
    const Error refusal = ImageUtils::checkEncodable(sizes.image, format);
    if (refusal.isSet()) {
        if (toastHandler) {
            ToastOptions toastOptions;
            toastOptions.timeout = 5000;
            toastHandler->queueError(Error(ErrorCodes::sceneexperr, QList<Error> { refusal }), toastOptions);
        }
        return;
    }
    startRender(
        TrString("ImageExporter", "Rendering scene"), renderList,
        [this, path](LoadJob* renderJob, const QImage& image) {
            if (!renderJob || renderJob->isCanceled())
                return;
            if (!renderJob->errors.isEmpty() || image.isNull()) {
                if (toastHandler) {
                    ToastOptions toastOptions;
                    toastOptions.timeout = 5000;
                    toastHandler->queueError(Error(ErrorCodes::sceneexperr, renderJob->errors), toastOptions);
                }
                return;
            }
            ExportSettings settings;
            settings.exportPath = path;
            auto* writeJob = new LoadJob;
            loadScheduler.runJob(this, writeJob, [this, image, settings, writeJob] {
                exportImage(TrString("ImageExporter", "Exporting scene"), image, settings, writeJob);
            });
        },
        options, sourceRect, size, maximumRenderSize, false, true);
}

void ImageExporter::exportImage(const TrString& title, const QImage& image, const ExportSettings& settings,
                                LoadJob* loadJob)
{
    LoadJob* job = startJob(loadJob, title);
    setProgressRange(0, 100, job);
    const QString path = settings.exportPath;
    {
        SaveFile file(path);
        if (m_fileLayer)
            file.setFileLayer(m_fileLayer);
        // An export writes a file of its own: a link at the name is replaced, never written through.
        file.setReplacesLinks(true);
        if (!file.open(QIODevice::ReadWrite)) {
            job->addError(writeError(file, path));
        } else {
            QString format = QFileInfo(path).suffix();
            if (format.isEmpty())
                format = QStringLiteral("PNG");
            int reported = 0;
            // Written while it is encoded: a picture of hundreds of megabytes is never held
            // encoded as well, and its progress follows the file as it grows.
            const auto progress = [this, job, &reported](qint64 done, qint64 total) {
                if (job->isCanceled())
                    return false;
                const int percent = total > 0 ? int(double(done) / double(total) * 100) : 0;
                if (percent > reported) {
                    reported = percent;
                    setProgress(percent, job);
                }
                return true;
            };
            const Error error = ExportImageWriter::write(image, format, file, progress);
            if (error.isSet()) {
                // Read before the cancel, which leaves an error of its own in the file.
                const Error cause = file.error() != QFileDevice::NoError ? writeError(file, path) : error;
                // The target keeps what it held: the written part goes with the temporary file.
                file.cancelWriting();
                if (!error.isCancelled())
                    job->addError(cause);
            } else if (!file.commit(1000)) {
                job->addError(writeError(file, path));
            } else if (!file.warningString().isEmpty()) {
                if (toastHandler)
                    toastHandler->queueSaveWarning(file.warningString());
                else
                    qWarning().noquote() << file.warningString();
            }
        }
    }
    if (!job->isCanceled() && !job->errors.isEmpty() && toastHandler) {
        ToastOptions toastOptions;
        toastOptions.timeout = 5000;
        toastHandler->queueError(Error(ErrorCodes::sceneexperr, job->errors), toastOptions);
    }
    finishJob(job);
}

#include "moc_ImageExporter.cpp"
