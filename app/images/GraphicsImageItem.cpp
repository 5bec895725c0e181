/*
 * Shows one still picture or one movie as a scene item, cut to a crop path in item coordinates.
 * setImage() takes a resource handle, copies its metadata and marks the item as needing a load;
 * paint() then asks for the level that suits the zoom and draws what m_mip or the movie holds at
 * that moment. A missing or failed picture goes through finishLoadWithoutData(), after which a
 * placeholder replaces the loading gradient. m_playbackState tells the two kinds apart: it is
 * NoPlayback for a still. render() draws the item for exports and copies through a handle of its
 * own.
 */
#include "images/GraphicsImageItem.h"

#include "core/FileUtils.h"
#include "core/GeometryUtils.h"
#include "core/SoftAssert.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/ImageUtils.h"
#include "images/Movie.h"
#include "images/MovieCache.h"
#include "images/ResourceLoadRequest.h"
#include "images/ResourceLoader.h"
#include "scene/GraphicsScene.h"
#include "scene/PaintUtils.h"
#include "widgets/SvgIcon.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextOption>
#include <QThread>
#include <algorithm>

namespace {

// The static's initialiser runs once even if the first items are made on several threads at the
// same time; later constructor calls only pass the check. Registration lets the types travel
// through queued signals.
void registerImageItemTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<GraphicsImageItem::PlaybackState>("GraphicsImageItem::PlaybackState");
        qRegisterMetaType<GraphicsImageItem::SizeAdjustOption>("GraphicsImageItem::SizeAdjustOption");
        qRegisterMetaType<GraphicsImageItem::FrameOptions>();
        return true;
    }();
    Q_UNUSED(registered);
}

// One icon for every missing picture, for the life of the process.
SvgIcon& missingImageIcon()
{
    static SvgIcon icon(QStringLiteral(":/icons/missing_image.svg"));
    return icon;
}

// Centres the rectangle on the item's origin: 800x600 runs from (-400, -300) to (400, 300).
// setImage() stores such a path for an uncropped picture and isCropped() compares with a fresh
// one, so both have to build it here.
QPainterPath rectPath(const QSize& size)
{
    // Single precision, as the path was built when the picture was set.
    const float w = float(size.width());
    const float h = float(size.height());
    QPainterPath path;
    path.addRect(QRectF(-w / 2.0f, -h / 2.0f, w, h));
    return path;
}

// The comparison is relative, so a zero side matches nothing but another zero. setImage() rules
// out an empty new size before it asks.
bool fuzzyEqual(const QSizeF& a, const QSizeF& b)
{
    return qFuzzyCompare(a.width(), b.width()) && qFuzzyCompare(a.height(), b.height());
}

GraphicsImageItem::PlaybackState reportedState(Movie::State state)
{
    switch (state) {
    case Movie::NotRunning:
        return GraphicsImageItem::Stopped;
    case Movie::Paused:
        return GraphicsImageItem::Paused;
    case Movie::Running:
        break;
    }
    return GraphicsImageItem::Playing;
}

// The value goes in as HTML, so callers escape names and paths first. The two-argument arg() fills
// both places in one pass, which keeps a "%1" inside a file name from being replaced as well.
QString infoLine(const QString& label, const QString& value)
{
    return QStringLiteral("<div><b>%1:</b> %2</div>").arg(label, value);
}

} // namespace

// Loads with the database shut off in the context. Only a cancelled load gives false; after other
// errors the result is still true, so a caller that needs the data has to look at what the handle
// holds.
bool GraphicsImageItem::takeAtHand(ResourceHandle& handle)
{
    DecodeContext atHand;
    atHand.noDatabase = true;
    handle.data(atHand);
    return handle.error().kind() != Error::Cancelled;
}

GraphicsImageItem::GraphicsImageItem(const QString& name)
{
    registerImageItemTypes();
    setName(name);
    // Without this flag Qt sets exposedRect to the whole bounding rectangle, and drawImageInto()
    // could not limit drawing to the part that needs repainting.
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
}

GraphicsImageItem::~GraphicsImageItem()
{
    delete m_request;
    m_request = nullptr;
    // Deleted here rather than as a child object, so its last signals never reach a half-destroyed item.
    deleteMovie();
}

QString GraphicsImageItem::typeName() const
{
    return tr("Image");
}

// Gives an empty string outside a scene, because the scene's font is needed to measure the text.
QString GraphicsImageItem::infoHtml() const
{
    GraphicsScene* scene = graphicsScene();
    if (!scene)
        return QString();
    const QFontMetricsF metrics(scene->font());
    // The text is shortened before it is escaped; the other way round, the cut could fall inside
    // an entity such as "&amp;" and break the markup.
    QString html = QStringLiteral("<b>%1</b>").arg(metrics.elidedText(displayName(), Qt::ElideRight, 2000).toHtmlEscaped());
    html += QStringLiteral("<p style=\"white-space:nowrap\">");
    if (!m_source.isEmpty())
        html += infoLine(tr("Source"), metrics.elidedText(m_source, Qt::ElideMiddle, 2000).toHtmlEscaped());
    if (!m_origin.isEmpty() && m_origin != m_source)
        html += infoLine(tr("Origin"), metrics.elidedText(m_origin, Qt::ElideMiddle, 2000).toHtmlEscaped());
    if (!m_format.isEmpty())
        html += infoLine(tr("Format"), ImageUtils::formatDisplayName(m_format).toHtmlEscaped());
    if (!m_size.isEmpty()) {
        QString stored;
        if (!m_storedSize.isEmpty() && m_storedSize != m_size)
            stored = QStringLiteral(" (%1x%2)").arg(m_storedSize.width()).arg(m_storedSize.height());
        html += infoLine(tr("Dimensions"), QStringLiteral("%1x%2").arg(m_size.width()).arg(m_size.height()) + stored);
    }
    if (m_dataSize != 0)
        html += infoLine(tr("Size"), formatDataSize(m_dataSize));
    if (m_movie)
        html += infoLine(tr("Frames"), QString::number(m_movie->frameCount()));
    html += QStringLiteral("</p>");
    return html;
}

QString GraphicsImageItem::iconPath() const
{
    if (m_playbackState != NoPlayback)
        return QStringLiteral(":/icons/playback_frames.svg");
    return QStringLiteral(":/icons/image.svg");
}

QString GraphicsImageItem::source() const
{
    return m_source;
}

bool GraphicsImageItem::hasImageData() const
{
    return true;
}

bool GraphicsImageItem::acceptsChildren() const
{
    return true;
}

bool GraphicsImageItem::hasItemBorder() const
{
    return true;
}

// The result rests on m_showUncropped and m_cropPath and, while uncropped, on m_imageTransform and
// m_size. The setters of the first three therefore call prepareGeometryChange() before they
// assign, as the scene must still see the old bounds at that point.
QRectF GraphicsImageItem::boundingRect() const
{
    if (m_showUncropped)
        return m_imageTransform.mapRect(QRectF(QPointF(0, 0), QSizeF(m_size.isValid() ? m_size : QSize(0, 0))));
    return m_cropPath.boundingRect();
}

bool GraphicsImageItem::isMovieHandle(const ResourceHandle& handle) const
{
    MovieCache* movies = ImageResources::movieCache();
    return movies && handle.id().owner == static_cast<const ResourceProvider*>(movies);
}

// True also means that the image cache exists, which is why setImage() can use its pointer after
// this test without another null check.
bool GraphicsImageItem::isImageCacheHandle(const ResourceHandle& handle) const
{
    ImageCache* images = ImageResources::imageCache();
    return images && handle.id().owner == static_cast<const ResourceProvider*>(images);
}

// Only a paused movie names its current frame; a playing or stopped one stands for frame 0, so its
// handle does not change with each frame shown.
GraphicsImageItem::FrameOptions GraphicsImageItem::frameOptions(bool grayscale) const
{
    return FrameOptions(m_playbackState == Paused ? currentFrame() : 0, grayscale);
}

void GraphicsImageItem::setImage(const ResourceHandle& handle, SizeAdjustOption option)
{
    // A picture without a size (a missing one) never resizes the item, so a relink or a modify
    // cannot mirror or collapse it.
    const bool adjust = option != NoSizeAdjust && m_size.isValid();
    // The size that the new picture has to match on screen: the crop's bounds for KeepCropSize,
    // otherwise the old picture's full size. It is read here because m_size and m_cropPath are
    // replaced further down.
    const QSizeF oldSize = option == KeepCropSize ? m_cropPath.boundingRect().size() : QSizeF(m_size);

    // The same picture with nothing to adjust keeps its loaded level, request and movie. An id of
    // -1 identifies no resource, so two such handles are not taken for the same picture.
    if (!adjust && handle.resourceId() != -1 && handle.resourceId() == m_mip.resourceId())
        return;

    m_requestPending = true;
    m_image = handle;
    m_mip = handle;
    m_smallest = ResourceHandle();
    m_loadErrorKind.storeRelaxed(handle.error().kind());
    m_loadFinished = false;
    m_imageDataValid.storeRelaxed(true);
    // Nothing is loaded here. The flag makes the next paint() send a request even if the level it
    // wants equals m_requestedLevel, which still describes the previous picture.
    m_needsRequest = true;
    delete m_request;
    m_request = nullptr;
    // The old movie plays the previous handle's data, and createMovie() expects to find none when
    // the new data arrives.
    deleteMovie();

    ImageCache* images = ImageResources::imageCache();
    const bool valid = handle.isValid();
    if (valid && isImageCacheHandle(handle)) {
        m_playbackState = NoPlayback;
        // Qt would call the slot once for each connection made, so the flag keeps repeated
        // setImage() calls from adding more.
        if (!m_mipCountConnected) {
            connect(images, &ImageCache::maxMipCountChanged, this, &GraphicsImageItem::updateMaxMipCount);
            m_mipCountConnected = true;
        }
        const ImageCache::ImageMetadata meta = ImageCache::metadata(handle);
        m_maxMipCount = images->mipCount(handle);
        m_size = meta.size;
        m_storedSize = meta.storedSize;
        m_source = meta.source;
        m_origin = meta.origin;
        m_format = meta.format;
        m_hasAlpha = meta.hasAlpha;
        m_levelOpaque = meta.opaque;
        m_linked = meta.linked;
        m_dataSize = meta.dataSize;
    } else if (valid && isMovieHandle(handle)) {
        if (m_mipCountConnected && images) {
            disconnect(images, &ImageCache::maxMipCountChanged, this, &GraphicsImageItem::updateMaxMipCount);
            m_mipCountConnected = false;
        }
        const MovieCache::MovieMetadata meta = MovieCache::movieMetadata(handle);
        m_maxMipCount = 1;
        m_size = meta.size;
        m_storedSize = meta.size;
        m_source = meta.source;
        m_origin = meta.origin;
        m_format = meta.format;
        m_linked = meta.linked;
        m_dataSize = meta.dataSize;
        // A state chosen earlier, such as Paused set before the movie was assigned, is kept. Only
        // an item that had no playback until now starts playing.
        if (m_playbackState == NoPlayback)
            m_playbackState = Playing;
    }

    // A valid handle may already carry an error. Its metadata has been taken over by now, so the
    // item keeps its size and shows the placeholder at once instead of waiting for a load.
    if (valid) {
        if (m_loadErrorKind.loadRelaxed() != 0)
            finishLoadWithoutData();
    } else {
        finishLoadWithoutData();
        m_maxMipCount = 1;
        // The invalid size makes the next setImage() skip its size adjustment. m_source, m_origin
        // and m_format are left alone, so infoHtml() can still name the picture that was there.
        m_size = QSize();
        m_storedSize = QSize();
        m_hasAlpha = false;
        m_linked = false;
    }

    const QSizeF newSize(m_size);
    if (adjust && !m_size.isEmpty() && !fuzzyEqual(newSize, oldSize)) {
        prepareGeometryChange();
        // The new picture's longer side decides the factor, with height used for a square. Going
        // from 400x300 to 800x600 gives 400 / 800 = 0.5; from 400x300 to 300x600 gives 300 / 600 =
        // 0.5, and the picture then appears as 150x300.
        const double f = newSize.width() > newSize.height() ? oldSize.width() / newSize.width()
                                                              : oldSize.height() / newSize.height();
        const QTransform scale = QTransform::fromScale(f, f);
        // The scale stands on the left, so it acts in item coordinates before the existing
        // transform and the item's origin stays where it was in its parent.
        setItemTransform(scale * transform());
        if (option == KeepImageSize) {
            // The crop is enlarged by as much as the item was shrunk, so it covers the same area
            // on screen. With a factor of 0.5, a crop 400 wide becomes 800 wide, and an unrotated
            // picture offset of (-200, -150) becomes (-400, -300).
            m_cropPath = scale.inverted().map(m_cropPath);
            const QTransform r = rotationPart(m_imageTransform);
            const QPointF t = (m_imageTransform * r.inverted()).map(QPointF(0, 0)) / f;
            m_imageTransform = withTranslation(r, r.map(t));
        }
    }

    // Gives a first picture, or one set with KeepCropSize, a crop of its full size. The item
    // transform was already scaled above, so for KeepCropSize the new full rectangle takes up the
    // old crop's place. A picture that cannot be drawn leaves the crop untouched.
    if ((m_cropPath.isEmpty() || option == KeepCropSize) && canRenderImage()) {
        prepareGeometryChange();
        m_cropPath = rectPath(m_size);
        const QRectF rect = m_cropPath.boundingRect();
        // Picture coordinates start at the top left corner while the crop is centred, so the
        // picture moves back by half its size: (-400, -300) for 800x600.
        m_imageTransform = QTransform::fromTranslate(-rect.right(), -rect.bottom());
    }

    update();
    scheduleVisibilityCheck();
}

// Ends a load that brings no picture. Clearing m_imageDataValid makes canRenderImage() false, and
// clearing m_requestPending makes paintImage() choose the placeholder over the gradient. With
// m_needsRequest off, paint() does not ask again until something sets it.
void GraphicsImageItem::finishLoadWithoutData()
{
    m_imageDataValid.storeRelaxed(false);
    m_needsRequest = false;
    Q_EMIT imageLoadFinished();
    m_loadFinished = true;
    m_requestPending = false;
}

ResourceHandle GraphicsImageItem::imageHandle() const
{
    ResourceHandle handle = m_image;
    if (m_playbackState != NoPlayback)
        handle.options = QVariant::fromValue(frameOptions(false));
    return handle;
}

Error GraphicsImageItem::loadError() const
{
    return m_mip.error();
}

// Stays true while a load is under way, so it does not promise pixels; paintImage() recognises
// that case by a null image. render() can call this on an export's thread, where the two load
// flags are read as atomics.
bool GraphicsImageItem::canRenderImage() const
{
    return m_image.isValid() && m_loadErrorKind.loadRelaxed() == 0 && m_imageDataValid.loadRelaxed();
}

bool GraphicsImageItem::isDownscaled() const
{
    return !m_storedSize.isEmpty() && m_storedSize != m_size;
}

bool GraphicsImageItem::isCropped() const
{
    return m_cropPath != rectPath(m_size);
}

void GraphicsImageItem::setImageFlags(int flags)
{
    // XOR leaves the bits that differ, so setting the same gray mode twice does not reload. Other
    // flags, such as Bilinear, are read while drawing and need no more than the repaint below.
    const bool grayscaleChanged = (flags ^ m_imageFlags) & Grayscale;
    m_imageFlags = flags;
    if (grayscaleChanged) {
        m_smallest = ResourceHandle();
        if (m_movie)
            m_movie->setGrayscale(flags & Grayscale);
        else if (canRenderImage())
            m_needsRequest = true;
    }
    update();
}

// The bounds depend on this transform only while the whole picture is shown; otherwise the crop
// path alone sets them and a repaint is enough.
void GraphicsImageItem::setImageTransform(const QTransform& transform)
{
    if (m_showUncropped)
        prepareGeometryChange();
    // Stored transforms come from files too: one that cannot be drawn or inverted never reaches the painter.
    m_imageTransform = sanitizedTransform(transform);
    update();
}

void GraphicsImageItem::setCropPath(const QPainterPath& path)
{
    // An empty path would leave the item without bounds, and setImage() reads an empty crop as one
    // that was never set.
    if (path.isEmpty())
        return;
    prepareGeometryChange();
    m_cropPath = path;
}

void GraphicsImageItem::setShowUncropped(bool show)
{
    prepareGeometryChange();
    m_showUncropped = show;
}

void GraphicsImageItem::setCurrentFrame(int frame)
{
    if (frame < 0)
        return;
    // With a movie present, m_currentFrame is not written here: the frameChanged handler stores
    // the frame that the movie really reached.
    if (m_movie) {
        m_movie->jumpToFrame(frame);
        return;
    }
    // Remembered for the movie, and reported meanwhile, so that copying or saving an item whose
    // movie is not loaded yet keeps the frame.
    m_pendingFrame = frame;
    m_currentFrame.storeRelaxed(frame);
}

void GraphicsImageItem::stepFrame(bool forward)
{
    if (!m_movie)
        return;
    if (forward)
        m_movie->jumpToNextFrame();
    else
        m_movie->jumpToPreviousFrame();
}

QImage GraphicsImageItem::currentFrameImage() const
{
    return m_movie ? m_movie->currentImage() : QImage();
}

std::unique_ptr<MovieFrames> GraphicsImageItem::frameThumbnails() const
{
    if (!m_movie)
        return nullptr;
    return m_movie->frames(QSize(70, 70));
}

// The state is kept even while no movie is loaded; createMovie() applies it once there is one.
void GraphicsImageItem::setPlaybackState(PlaybackState state)
{
    m_playbackState = state;
    applyPlaybackState();
}

void GraphicsImageItem::applyPlaybackState()
{
    if (!m_movie)
        return;
    if (m_playbackState == Stopped)
        m_movie->stop();
    else if (m_playbackState == Paused)
        m_movie->setPaused(true);
    else
        m_movie->start();
}

void GraphicsImageItem::setPlaybackSpeed(float speed)
{
    // Written as a negated test so that NaN, for which each comparison is false, is turned away
    // together with zero and negative speeds. Infinity passes and is clamped below.
    if (!(speed > 0.0f))
        return;
    // Speeds far outside what the player offers come only from damaged or hostile files, and would
    // overflow the frame timer's interval or fire it without pause.
    if (speed < MinPlaybackSpeed || speed > MaxPlaybackSpeed) {
        qWarning().noquote() << QStringLiteral("Image %0: playback speed %1 was brought within %2 to %3.")
                                    .arg(getId())
                                    .arg(double(speed))
                                    .arg(double(MinPlaybackSpeed))
                                    .arg(double(MaxPlaybackSpeed));
        speed = std::clamp(speed, MinPlaybackSpeed, MaxPlaybackSpeed);
    }
    m_playbackSpeed = speed;
    if (m_movie)
        m_movie->setPlaybackSpeed(speed);
}

// Only the metadata comes from the loaded handle. The bytes are read from m_mip, which must
// therefore hold the movie's data before this is called.
void GraphicsImageItem::createMovie(const ResourceHandle& loaded)
{
    SOFT_ASSERT(!m_movie, "A movie should never be loaded multiple times since it doesn't have mips!");
    deleteMovie();
    const MovieCache::MovieMetadata meta = MovieCache::movieMetadata(loaded);
    m_source = meta.source;
    m_dataSize = meta.dataSize;
    m_movie = new Movie(m_mip.heldData().toByteArray(), meta.format.toLatin1(), this);
    m_movie->setGrayscale(m_imageFlags & Grayscale);
    // The signals are not connected yet, so this jump is not announced and m_currentFrame has to
    // be stored by hand. It is read back from the movie, because a frame number kept from earlier
    // may not exist in this data.
    if (m_pendingFrame > 0) {
        m_movie->jumpToFrame(m_pendingFrame);
        m_pendingFrame = 0;
        m_currentFrame.storeRelaxed(m_movie->currentFrameNumber());
    }
    applyPlaybackState();
    m_movie->setPlaybackSpeed(m_playbackSpeed);

    connect(m_movie, &Movie::frameChanged, this, [this](int frame) {
        update();
        m_currentFrame.storeRelaxed(frame);
        Q_EMIT currentFrameChanged(frame);
        // A movie in a minimised window is paused to save decoding. m_playbackState stays Playing,
        // so paint() starts the movie again once the item is drawn.
        GraphicsScene* scene = graphicsScene();
        if (scene && !scene->views().isEmpty() && scene->views().first()->window()->isMinimized()
            && m_movie->state() == Movie::Running) {
            // Set before the call, since the stateChanged handler runs inside setPaused() and
            // reads it to keep this pause from being reported as the user's.
            m_autoPaused = true;
            m_movie->setPaused(true);
        }
    });
    connect(m_movie, &Movie::stateChanged, this, [this](Movie::State state) {
        if (!m_autoPaused)
            Q_EMIT playbackStateChanged(reportedState(state));
        m_autoPaused = false;
    });
    connect(m_movie, &Movie::playbackSpeedChanged, this, &GraphicsImageItem::playbackSpeedChanged);
}

void GraphicsImageItem::deleteMovie()
{
    if (!m_movie)
        return;
    // m_movie is cleared and the connections are cut before the delete, so nothing that happens
    // during destruction can reach the handlers, which use m_movie.
    Movie* movie = m_movie;
    m_movie = nullptr;
    disconnect(movie, nullptr, this, nullptr);
    delete movie;
}

QVariant GraphicsImageItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSceneHasChanged) {
        if (value.value<QGraphicsScene*>()) {
            scheduleVisibilityCheck();
        } else {
            // A pending result would bring the picture (and a playing movie) back to an item that
            // sits outside the scene, such as one kept by the undo history.
            delete m_request;
            m_request = nullptr;
            m_mip.unload();
            m_smallest = ResourceHandle();
            deleteMovie();
            // The level was unloaded above, so if the item comes back into a scene its next
            // paint() has to ask for it again.
            m_needsRequest = true;
        }
    }
    return GraphicsItem::itemChange(change, value);
}

void GraphicsImageItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    // A covered item returns before the request below, so it does not load a level that nobody can
    // see.
    if (m_covered) {
        paintedHidden();
        return;
    }
    m_painted = true;
    const bool canRender = canRenderImage();
    QImage image;
    if (canRender) {
        const int level = levelWithRoom(mipLevelFor(painter->worldTransform()));
        ResourceLoader* loader = ImageResources::resourceLoader();
        // While the loader is blocked, the level already held goes on being drawn. m_needsRequest
        // and m_requestedLevel are not touched here, so a later paint() finds the same need and
        // asks then.
        if ((level != m_requestedLevel || m_needsRequest) && !(loader && loader->isBlocked())) {
            m_inPaint = true;
            requestNewMipLevel(level, true);
            m_inPaint = false;
        }
        if (m_playbackState == NoPlayback) {
            image = m_mip.heldData().value<QImage>();
        } else if (m_movie) {
            const QRectF bounds = boundingRect();
            const QPointF shown = scalePart(painter->worldTransform()).map(QPointF(bounds.width(), bounds.height()));
            // The area is measured in the painter's units after scaling: 17x17 gives 289 and
            // pauses the movie, 18x17 gives 306 and lets it run. m_autoPaused hides both changes
            // from playbackStateChanged listeners.
            if (qAbs(shown.x() * shown.y()) < 300) {
                if (m_movie->state() == Movie::Running) {
                    m_autoPaused = true;
                    m_movie->setPaused(true);
                }
            } else if (m_playbackState == Playing && m_movie->state() != Movie::Running) {
                m_autoPaused = true;
                m_movie->start();
            }
            image = m_movie->currentImage();
        }
    }
    // The part left open by the pictures above belongs to this paint of the view alone.
    paintImage(painter, option, canRender, image, m_showUncropped, m_visiblePart);
}

// The area this item is sure to paint opaquely, or an empty rectangle when that cannot be told
// cheaply. Too small an answer only costs extra drawing below it; too large a one would leave
// unpainted holes.
QRectF GraphicsImageItem::opaqueRect() const
{
    if (m_showUncropped || m_playbackState != NoPlayback || itemOpacity() < 1.0f || !canRenderImage())
        return {};
    const QImage image = m_mip.heldData().value<QImage>();
    if (image.isNull()) {
        // Until its picture arrives the item paints the loading gradient over its whole bounds. The
        // items under a pile that is still loading then wait with their own requests until they
        // show, instead of each painting a gradient of its own and asking for its picture at once.
        const GraphicsScene* scene = graphicsScene();
        if (!scene)
            return {};
        const SceneColors colors = scene->colors();
        if (colors.canvasColor.alpha() < 255 || colors.itemPlaceholderColor.alpha() < 255)
            return {};
        return boundingRect();
    }
    // Learnt by the thread that loaded the level, never by reading its pixels here.
    if (image.hasAlphaChannel() && !m_levelOpaque)
        return {};
    const double s = double(m_size.width()) / image.width();
    const QTransform t = QTransform::fromScale(s, s) * m_imageTransform;
    // A rotated or sheared picture covers no upright rectangle exactly, so it claims nothing.
    if (t.type() > QTransform::TxScale)
        return {};
    const QRectF crop = m_cropPath.boundingRect();
    QPainterPath box;
    box.addRect(crop);
    // Only a crop that equals its own bounding box counts; an ellipse or polygon would leave the
    // corners of that box open.
    if (m_cropPath != box)
        return {};
    // The crop may reach past the picture's edge, where nothing is painted, so only the overlap is
    // claimed.
    return crop.intersected(t.mapRect(QRectF(image.rect())));
}

void GraphicsImageItem::render(QPainter* painter, const QStyleOptionGraphicsItem* option)
{
    const bool canRender = canRenderImage();
    QImage image;
    if (canRender) {
        ResourceHandle handle = handleForLevel(mipLevelFor(painter->worldTransform()));
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
            // An export's thread, whose job loaded the levels it draws before it draws them: this
            // shares what is loaded, and a level that is not is made whole.
            const DecodeContext context;
            handle.data(context);
            image = imageFromHandle(handle, context);
        } else {
            // The window's thread draws an exported scene or a copy: the level the exporter's
            // thread loaded for it is at hand. One it could not load, or one the item's changes
            // since made another, is not read there from the scene database: the level the item
            // shows stands in for it.
            takeAtHand(handle);
            // A still picture, or a frame of a canvas small enough for this thread.
            image = imageFromHandle(handle, DecodeContext());
            // Only stills fall back to the shown level. A movie frame that could not be made
            // leaves the image null, and paintImage() then draws the loading gradient.
            if (image.isNull() && m_playbackState == NoPlayback)
                image = m_mip.heldData().value<QImage>();
        }
    }
    // An export shows the crop even while the view shows the whole picture, and the null rectangle
    // means that items lying above do not limit what is drawn.
    paintImage(painter, option, canRender, image, false, QRectF());
}

void GraphicsImageItem::paintImage(QPainter* painter, const QStyleOptionGraphicsItem* option, bool canRender,
                                   const QImage& image, bool uncropped, const QRectF& visiblePart)
{
    painter->save();
    bool outline = true;
    if (canRender && image.isNull()) {
        paintLoadingGradient(painter);
        outline = false;
    } else if (canRender) {
        if (uncropped) {
            painter->save();
            const QRectF imageRect(-0.05, -0.05, m_size.width() + 0.1, m_size.height() + 0.1);
            QPainterPath clip;
            clip.addPolygon(m_imageTransform.map(QPolygonF(imageRect)));
            painter->setClipPath(clip, Qt::ReplaceClip);
        }
        if (GraphicsScene* scene = graphicsScene(); scene && scene->itemOpacityEnabled())
            painter->setOpacity(itemOpacity());
        // The width of one device pixel in item units, 0.5 at a zoom of 2. The exposed area grows
        // by it so that smoothing and rounding leave no seam at its edge.
        const double px = scalePart(painter->worldTransform().inverted()).map(QPointF(1, 0)).x();
        QRectF exposed;
        if (option)
            exposed = option->exposedRect.adjusted(-px, -px, px, px);
        drawImageInto(painter, image, m_size, exposed, uncropped, visiblePart);
        if (uncropped) {
            // drawImageInto() leaves the painter in picture coordinates. They are undone here
            // because the shade is built in item coordinates.
            painter->restore();
            QPainterPath shade;
            // With the odd-even rule a point inside both the bounds and the crop counts twice and
            // stays clear, so only the part outside the crop is darkened.
            shade.setFillRule(Qt::OddEvenFill);
            shade.addRect(boundingRect().adjusted(-px, -px, px, px));
            shade.addPath(m_cropPath);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(0, 0, 0, 200));
            painter->drawPath(shade);
        }
    } else if (m_requestPending) {
        paintLoadingGradient(painter);
        outline = false;
    } else {
        paintPlaceholder(painter);
    }
    painter->restore();
    // Drawn after the restore, so neither the crop's clip nor the picture's transform affects the
    // outline.
    if (outline)
        paintSelectionOutline(painter);
}

void GraphicsImageItem::drawImageInto(QPainter* painter, const QImage& image, QSize size, const QRectF& exposed,
                                      bool noClip, const QRectF& visiblePart)
{
    if (image.isNull() || image.width() == 0)
        return;
    if (!noClip) {
        // Both clips are in item coordinates and must be set before the transform below switches
        // the painter to picture pixels.
        painter->setClipPath(m_cropPath, Qt::ReplaceClip);
        // The picture of an item mostly under others is drawn only where it can show. A clip
        // rather than a part of the picture keeps each pixel drawn exactly as in the whole.
        if (!visiblePart.isNull())
            painter->setClipRect(visiblePart, Qt::IntersectClip);
    }
    // Stretches the loaded level to the picture's full size: a level 400 wide for a picture 1600
    // wide gives 4. The crop and m_imageTransform thus stay valid whichever level is held.
    const double s = double(size.width()) / image.width();
    const QTransform t = QTransform::fromScale(s, s) * m_imageTransform;
    painter->setTransform(t * painter->transform());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, m_imageFlags & Bilinear);
    // The exposed area is mapped back into the level's own pixels, and the same rectangle serves
    // as source and position, so the part drawn lands where it would in the whole picture.
    const QRectF source = exposed.isEmpty() ? QRectF(image.rect()) : t.inverted().mapRect(exposed);
    painter->drawImage(source.topLeft(), image, source);
}

void GraphicsImageItem::paintLoadingGradient(QPainter* painter)
{
    GraphicsScene* scene = graphicsScene();
    const SceneColors colors = scene ? scene->colors() : SceneColors();
    // In object mode the item spans 0 to 1, while the gradient runs from -0.5 to 2. The left edge
    // is thus 0.5 / 2.5 = 20% of the way between the colours and the right edge 60%, so neither
    // pure colour shows.
    QLinearGradient gradient(-0.5, 0, 2.0, 0);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, colors.canvasColor);
    gradient.setColorAt(1, colors.itemPlaceholderColor);
    painter->fillRect(boundingRect(), gradient);
}

void GraphicsImageItem::paintPlaceholder(QPainter* painter)
{
    GraphicsScene* scene = graphicsScene();
    const SceneColors colors = scene ? scene->colors() : SceneColors();
    const Error error = m_mip.error();
    const bool locked = error.kind() == Error::Inaccessible;
    const QString title = locked ? tr("Resource locked") : tr("Missing image");
    const QString detail = locked
        ? error.toString()
        : QStringLiteral("\"%1\"").arg(QFontMetricsF(painter->font()).elidedText(displayName(), Qt::ElideRight, 500));
    const QString hint = locked ? tr("Double click to retry") : tr("Double click to browse");
    // Taken before the pen is changed, so the title and hint use the colour the painter came with.
    const QColor textColor = painter->pen().color();
    const QColor iconColor = colors.itemPlaceholderColor;
    const QColor detailColor = colors.itemPlaceholderTextColor;
    const QStringList extraLines = scene ? scene->missingImageHint() : QStringList();

    const QColor a = colors.canvasColor;
    const QColor b = colors.itemPlaceholderColor;
    const QRectF bounds = boundingRect();
    painter->fillRect(bounds, QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2,
                                     (a.alpha() + b.alpha()) / 2));

    // Takes the item's rotation out, so the text reads upright on a turned item.
    painter->setTransform(rotationPart(globalTransform()).inverted() * painter->transform());

    SvgIcon& icon = missingImageIcon();
    QSize iconSize = icon.size(iconColor);
    if (!iconSize.isValid())
        iconSize = QSize(0, 0);
    const QSizeF iconBox(iconSize.width() + 8, iconSize.height() + 8);

    QFont font = painter->font();
    auto fontOfSize = [&font](int pixelSize) {
        QFont f = font;
        f.setPixelSize(pixelSize);
        return f;
    };
    const QFont titleFont = fontOfSize(11);
    const QFont detailFont = fontOfSize(14);
    const QFont hintFont = fontOfSize(10);
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF detailMetrics(detailFont);
    const QFontMetricsF hintMetrics(hintFont);

    // First pass: adds up the size of the icon and the lines. The gaps of 0, 3 and 12 and the
    // margin of 40 appear again in the drawing steps below, and both places must be changed
    // together.
    QRectF r(QPointF(0, 0), iconBox);
    auto addLine = [&r](const QFontMetricsF& metrics, const QString& text, double gap) {
        r.setWidth(qMax(r.width(), metrics.horizontalAdvance(text)));
        r.setHeight(r.height() + gap + metrics.height());
    };
    addLine(titleMetrics, title, 0);
    addLine(detailMetrics, detail, 3);
    addLine(hintMetrics, hint, 12);
    for (const QString& line : extraLines)
        addLine(hintMetrics, line, 0);
    r.moveCenter(QPointF(0, 0));
    r.adjust(-40, -40, 40, 40);

    painter->setPen(textColor);
    const double k = fitScale(painter, r, bounds);
    // Below a tenth of full size the text is unreadable, so the plain background is all that is
    // drawn.
    if (k < 0.1)
        return;

    r.setTop(r.top() + 40);
    QRectF iconRect(r.topLeft(), QSizeF(r.width(), iconBox.height()));
    if (k > 0.2) {
        icon.paint(painter, iconColor, iconRect.adjusted(4, 0, -4, -4), 0, true);
    } else {
        // Up to a scale of 0.2 a plain block stands in for the icon. A 32x32 icon has a 40x40 box,
        // and trimming 8 from each side leaves a block of 24x24.
        QRectF plain(0, 0, iconBox.width(), iconBox.height());
        plain.moveCenter(iconRect.center());
        painter->fillRect(plain.adjusted(8, 8, -8, -8), iconColor);
    }

    QTextOption textOption(Qt::AlignHCenter | Qt::AlignTop);
    textOption.setWrapMode(QTextOption::NoWrap);
    r.setTop(r.top() + iconBox.height());
    painter->setFont(titleFont);
    drawTextOrLine(painter, r, title, textOption, k, true);
    painter->setFont(detailFont);
    painter->setPen(detailColor);
    r.setTop(r.top() + titleMetrics.height() + 3);
    drawTextOrLine(painter, r, detail, textOption, k, true);
    painter->setFont(hintFont);
    painter->setPen(textColor);
    r.setTop(r.top() + detailMetrics.height() + 12);
    drawTextOrLine(painter, r, hint, textOption, k, true);
    for (const QString& line : extraLines) {
        r.setTop(r.top() + hintMetrics.height());
        drawTextOrLine(painter, r, line, textOption, k, true);
    }
}

#include "moc_GraphicsImageItem.cpp"
