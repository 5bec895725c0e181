// The item's choice of the picture's level: the level the view's zoom needs, asked of the resource
// loader and taken when it comes; the smallest level for an item out of sight or under opaque
// pictures; a coarser level while a finer one finds no room.
#include "images/GraphicsImageItem.h"

#include "core/ErrorCodes.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/ImageUtils.h"
#include "images/ResourceLoadRequest.h"
#include "images/ResourceLoader.h"
#include "scene/GraphicsScene.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QPointer>
#include <QStyleOptionGraphicsItem>
#include <QThread>
#include <QTimer>

namespace {

// The visibility checks of the pictures that entered a scene on the application's thread, run
// after the events queued meanwhile and in slices, between which the window paints and takes what
// the workers answered. An opened board hands thousands of items in at once: a queued call for
// each of them ran before the paint that the pictures in view waited for.
class VisibilityChecks : public QObject
{
public:
    // Nothing on another thread, which checks each item on its own.
    static VisibilityChecks* onThisThread()
    {
        QCoreApplication* application = QCoreApplication::instance();
        if (!application || QThread::currentThread() != application->thread())
            return nullptr;
        static QPointer<VisibilityChecks> checks;
        if (!checks)
            checks = new VisibilityChecks(application);
        return checks;
    }

    void add(GraphicsImageItem* item)
    {
        pending.append(item);
        if (!timer.isActive())
            timer.start();
    }

private:
    explicit VisibilityChecks(QObject* parent)
        : QObject(parent)
    {
        timer.setSingleShot(true);
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, this, &VisibilityChecks::run);
    }

    void run()
    {
        // A check that asks for a picture takes some microseconds: a slice is a small part of a frame.
        constexpr qint64 sliceNs = 4'000'000;
        QElapsedTimer slice;
        slice.start();
        while (next < pending.size()) {
            const QPointer<GraphicsImageItem> item = pending.at(next++);
            if (item)
                item->checkVisibility();
            if (slice.nsecsElapsed() >= sliceNs)
                break;
        }
        if (next < pending.size()) {
            timer.start();
            return;
        }
        pending.clear();
        next = 0;
    }

    QList<QPointer<GraphicsImageItem>> pending;
    qsizetype next = 0;
    QTimer timer;
};

} // namespace

int GraphicsImageItem::mipLevelForDetail(double levelOfDetail, int maxMipCount)
{
    int level = 0;
    while (level + 1 < maxMipCount && levelOfDetail <= ImageCache::levelScale(level + 1))
        ++level;
    return level;
}

int GraphicsImageItem::mipLevelFor(const QTransform& painterTransform) const
{
    const double lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(m_imageTransform * painterTransform);
    return mipLevelForDetail(lod, m_maxMipCount);
}

int GraphicsImageItem::levelWithRoom(int level)
{
    // Room for a finer level comes back as other pictures go out of view: asked again now and then,
    // though never in place of a coarser level still being made, which may take longer than that.
    constexpr qint64 askAgainMs = 1000;
    if (m_refusedLevel >= 0
        && (level > m_refusedLevel || (m_refusedSince.hasExpired(askAgainMs) && !m_requestPending)))
        m_refusedLevel = -1;
    if (m_refusedLevel < 0)
        return level;
    return qMin(m_refusedLevel + 1, m_maxMipCount - 1);
}

ResourceHandle GraphicsImageItem::handleForLevel(int level) const
{
    if (m_playbackState == NoPlayback) {
        ImageCache* images = ImageResources::imageCache();
        if (!images)
            return ResourceHandle();
        ImageCache::ImageOptions options;
        if (m_imageFlags & Grayscale)
            options |= ImageCache::Grayscale;
        return images->getMipHandle(m_mip, level, options);
    }
    ResourceHandle handle = m_image;
    handle.options = QVariant::fromValue(frameOptions(m_imageFlags & Grayscale));
    return handle;
}

void GraphicsImageItem::requestNewMipLevel(int level, bool priority)
{
    m_visibilityCheckPending = false;
    m_needsRequest = false;
    m_requestedLevel = level;
    ResourceHandle handle = handleForLevel(level);
    if (m_playbackState == NoPlayback && !m_mip.heldData().value<QImage>().isNull()
        && ImageCache::metadata(m_mip).level < level)
        handle.options = ImageCache::replacingFinerLevel();
    // A level that another holder keeps loaded (the open's early load of the pictures in view, an
    // item of the same picture) is taken at once: the loader's answer would come only after all
    // the window has queued meanwhile, on an opened board of thousands a check of every item.
    if (priority && m_playbackState == NoPlayback && handle.shareLoaded()) {
        onRequestFinished(handle);
        return;
    }
    auto* request = new ResourceLoadRequest(handle);
    delete m_request;
    m_request = request;
    m_requestPending = true;
    connect(request, &ResourceLoadRequest::finished, request,
            [this](ResourceHandle loaded) { onRequestFinished(loaded); }, Qt::DirectConnection);
    if (ResourceLoader* loader = ImageResources::resourceLoader())
        loader->requestResource(request, priority);
}

void GraphicsImageItem::requestAgain()
{
    requestNewMipLevel(m_requestedLevel, true);
}

void GraphicsImageItem::updateMaxMipCount()
{
    ImageCache* images = ImageResources::imageCache();
    if (images && canRenderImage())
        m_maxMipCount = images->mipCount(m_mip);
}

void GraphicsImageItem::onRequestFinished(ResourceHandle loaded)
{
    m_requestPending = false;
    const Error error = loaded.error();
    // The loader keeps what it loaded until the request goes, but lets go of it earlier when it is
    // blocked (a board is loaded or cleared) after the result was sent: taken here it would be read
    // again on the window's thread, from the scene database. It is asked for again instead, and
    // the level held stays meanwhile.
    ResourceHandle taken = loaded;
    const bool letGo = error.kind() == Error::NoError && !takeAtHand(taken);
    // A finer level that found no room: the level held stays, or a coarser one is asked for.
    int coarser = -1;
    if (error.kind() == Error::Cancelled || letGo) {
        m_needsRequest = true;
    } else if (error.code() == ErrorCodes::imgnoroomerr && isImageCacheHandle(loaded)) {
        m_refusedLevel = qMax(m_refusedLevel, m_requestedLevel);
        m_refusedSince.start();
        if (m_mip.heldData().value<QImage>().isNull() && m_refusedLevel + 1 < m_maxMipCount)
            coarser = m_refusedLevel + 1;
    } else {
        m_mip = loaded;
        if (error.kind() == Error::NoError)
            takeAtHand(m_mip);
        if (error.kind() == Error::NoError && isImageCacheHandle(loaded) && m_maxMipCount > 1
            && ImageCache::metadata(loaded).level == m_maxMipCount - 1) {
            m_smallest = m_mip;
            takeAtHand(m_smallest);
        }
        m_imageDataValid.storeRelaxed(!(m_mip.isLoaded() && isResourceEmpty(m_mip)));
        m_loadErrorKind.storeRelaxed(m_mip.error().kind());
        if (isImageCacheHandle(loaded)) {
            const ImageCache::ImageMetadata meta = ImageCache::metadata(loaded);
            m_source = meta.source;
            m_storedSize = meta.storedSize;
            m_hasAlpha = meta.hasAlpha;
            m_levelOpaque = meta.opaque;
            m_dataSize = meta.dataSize;
        } else if (m_playbackState != NoPlayback) {
            createMovie(loaded);
        }
        if (!m_loadFinished) {
            Q_EMIT imageLoadFinished();
            m_loadFinished = true;
        }
    }
    ResourceLoadRequest* request = m_request;
    m_request = nullptr;
    delete request;
    if (coarser >= 0)
        requestNewMipLevel(coarser, true);
    // A level taken while the item paints shows in that paint.
    if (!m_inPaint)
        update();
}

void GraphicsImageItem::scheduleVisibilityCheck()
{
    m_visibilityCheckPending = true;
    // Outside a scene the check has nothing to look at, and entering one schedules it again. A
    // loader thread sets the pictures of all the items it makes: each queued call would wait in
    // that thread's event queue, which the hand-over of every item to the GUI thread searches
    // whole, the square of the item count in all (a minute for 100,000 items).
    if (!scene())
        return;
    if (VisibilityChecks* checks = VisibilityChecks::onThisThread())
        checks->add(this);
    else
        QMetaObject::invokeMethod(this, &GraphicsImageItem::checkVisibility, Qt::QueuedConnection);
}

void GraphicsImageItem::checkVisibility()
{
    if (!m_visibilityCheckPending)
        return;
    GraphicsScene* scene = graphicsScene();
    if (!scene || scene->views().isEmpty())
        return;
    QGraphicsView* view = scene->views().first();
    const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
    if (!visible.intersects(globalBoundingRect()))
        notPainted();
}

void GraphicsImageItem::notPainted()
{
    if (m_playbackState == Playing && m_movie && m_movie->state() == Movie::Running) {
        m_autoPaused = true;
        m_movie->setPaused(true);
    }
    if (!canRenderImage())
        return;
    if (m_mip.isLoaded() && m_requestedLevel == m_maxMipCount - 1)
        return;
    if (showHeldSmallestLevel())
        return;
    requestNewMipLevel(m_maxMipCount - 1, false);
    // Out of sight, a finer level only takes the room of the pictures in view until the smallest
    // comes, and that load waits behind every level a view asks for meanwhile: with pictures
    // arriving in view one after another on a busy machine, each kept its full level and they
    // piled up. Nothing shows the difference here; back in view, the paint asks again.
    if (m_playbackState == NoPlayback && m_request && m_mip.isLoaded())
        m_mip.unload();
}

bool GraphicsImageItem::showHeldSmallestLevel()
{
    if (m_playbackState != NoPlayback || !m_smallest.isLoaded())
        return false;
    const ImageCache::ImageMetadata meta = ImageCache::metadata(m_smallest);
    const bool grayscale = meta.options.testFlag(ImageCache::Grayscale);
    if (m_maxMipCount < 2 || meta.level != m_maxMipCount - 1 || grayscale != bool(m_imageFlags & Grayscale)
        || m_smallest.resourceId() != m_image.resourceId()) {
        m_smallest = ResourceHandle();
        return false;
    }
    delete m_request;
    m_request = nullptr;
    m_visibilityCheckPending = false;
    m_needsRequest = false;
    m_requestPending = false;
    m_requestedLevel = m_maxMipCount - 1;
    m_mip = m_smallest;
    takeAtHand(m_mip);
    m_levelOpaque = meta.opaque;
    update();
    return true;
}

void GraphicsImageItem::paintedHidden()
{
    m_painted = true;
    // Nothing of the picture shows, so it asks for nothing more than an item out of view does: but
    // a picture that was never asked for would leave the scene loading for good. One that was
    // shown gives back a finer level it held, as one out of view does, so that the room the
    // levels kept share goes to pictures in sight.
    if (m_request || (m_loadFinished && m_requestedLevel == m_maxMipCount - 1))
        return;
    ResourceLoader* loader = ImageResources::resourceLoader();
    if (!(loader && loader->isBlocked()))
        notPainted();
}
