#pragma once

#include "images/ResourceHandle.h"
#include "scene/GraphicsItem.h"

#include <QAtomicInteger>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTransform>

#include <memory>

class Movie;
class MovieFrames;
class ResourceLoadRequest;

// An item showing one picture: a still image of the image cache or an animation of the movie
// cache. The image handle names the picture; the mip handle holds what is loaded for display (a
// mip level, or the animation's bytes). Painting never decodes: it asks the resource loader for
// the level the zoom needs and shows placeholders until it arrives. The crop path (item
// coordinates) is the item's shape; the image transform maps image pixels into item coordinates.
class GraphicsImageItem : public GraphicsItem
{
    Q_OBJECT

public:
    enum PlaybackState : int {
        NoPlayback = 0,
        Stopped = 1,
        Paused = 2,
        Playing = 3,
    };
    Q_ENUM(PlaybackState)

    enum SizeAdjustOption : int {
        NoSizeAdjust = 0,
        KeepCropSize = 1,
        KeepImageSize = 2,
    };
    Q_ENUM(SizeAdjustOption)

    // Bits of imageFlags(), as stored with the item.
    enum ImageFlag : int {
        Bilinear = 1,
        Grayscale = 2,
    };

    // The frame and grayscale switch that a movie handle carries in its options.
    using FrameOptions = QPair<int, bool>;

    explicit GraphicsImageItem(const QString& name = QString());
    ~GraphicsImageItem() override;

    QString typeName() const override;
    QString infoHtml() const override;
    QString iconPath() const override;
    QString source() const override;
    bool hasImageData() const override;
    void notPainted() override;
    bool acceptsChildren() const override;
    void render(QPainter* painter, const QStyleOptionGraphicsItem* option) override;
    bool hasItemBorder() const override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The picture. With an adjustment the item keeps its crop's or its image's size on the board.
    void setImage(const ResourceHandle& handle, SizeAdjustOption option = NoSizeAdjust);
    // A copy of the image handle; an animation's carries the frame to save or export.
    ResourceHandle imageHandle() const;
    // A copy of the mip handle; copies do not carry the loaded data, so ask isMipLoaded for that.
    ResourceHandle mipHandle() const { return m_mip; }
    bool isMipLoaded() const { return m_mip.isLoaded(); }
    Error loadError() const;
    bool canRenderImage() const;

    bool isLoadFinished() const { return m_loadFinished; }
    bool isLinked() const { return m_linked; }
    bool hasAlpha() const { return m_hasAlpha; }
    QString origin() const { return m_origin; }
    QString format() const { return m_format; }
    QSize size() const { return m_size; }
    QSize storedSize() const { return m_storedSize; }
    qint64 dataSize() const { return m_dataSize; }
    bool isDownscaled() const;
    bool isCropped() const;

    int imageFlags() const { return m_imageFlags; }
    void setImageFlags(int flags);
    QTransform imageTransform() const { return m_imageTransform; }
    void setImageTransform(const QTransform& transform);
    QPainterPath cropPath() const { return m_cropPath; }
    void setCropPath(const QPainterPath& path);
    bool showUncropped() const { return m_showUncropped; }
    void setShowUncropped(bool show);

    // Playback of an animation.
    int currentFrame() const { return m_currentFrame.loadRelaxed(); }
    void setCurrentFrame(int frame);
    void stepFrame(bool forward);
    QImage currentFrameImage() const;
    // The frames of the strip, 70 pixels at most, composed on worker threads; null while the
    // animation is not loaded.
    std::unique_ptr<MovieFrames> frameThumbnails() const;
    PlaybackState playbackState() const { return m_playbackState; }
    void setPlaybackState(PlaybackState state);
    bool isPlaybackActive() const { return m_playbackState != NoPlayback; }
    float playbackSpeed() const { return m_playbackSpeed; }
    // Far beyond the speeds the player offers and stored files hold (a quarter to four times).
    static constexpr float MinPlaybackSpeed = 1.0f / 64;
    static constexpr float MaxPlaybackSpeed = 64.0f;
    void setPlaybackSpeed(float speed);
    Movie* movie() const { return m_movie; }

    // Mip levels.
    static int mipLevelForDetail(double levelOfDetail, int maxMipCount);
    int mipLevelFor(const QTransform& painterTransform) const;
    // The level to ask for when the view wants this one, coarser while a finer one found no room.
    int levelWithRoom(int level);
    ResourceHandle handleForLevel(int level) const;
    void requestNewMipLevel(int level, bool priority);
    // Asks again for the level last asked for, for pictures whose load failed (a locked file).
    void requestAgain();
    int requestedLevel() const { return m_requestedLevel; }
    int maxMipCount() const { return m_maxMipCount; }
    bool needsRequest() const { return m_needsRequest; }
    bool isRequestPending() const { return m_requestPending; }
    // Whether a load asked for is still on its way. An item that no paint has shown yet (one
    // under opaque pictures) has asked for nothing, though its picture is still to come.
    bool isRequestRunning() const { return m_request != nullptr; }
    bool isImageDataValid() const { return m_imageDataValid.loadRelaxed(); }
    int loadErrorKind() const { return m_loadErrorKind.loadRelaxed(); }

    bool painted() const { return m_painted; }
    void setPainted(bool painted) { m_painted = painted; }
    // Counts as a paint of an item that lies wholly under opaque pictures: a picture not loaded
    // yet asks for its smallest level, without priority, as one out of view does.
    void paintedHidden();
    // The rectangle, in item coordinates, that the picture covers with fully opaque pixels as it is
    // painted now; empty when no such rectangle is known (translucency, a crop that is not a rectangle,
    // a rotated picture). While the picture loads, the loading gradient's rectangle where it is opaque.
    QRectF opaqueRect() const;
    // Set by the view for one frame when the item lies wholly under opaque pictures: its paint then
    // only records that it was painted.
    void setCovered(bool covered) { m_covered = covered; }
    // Set by the view for one frame when opaque pictures above the item leave only this part of
    // it (in item coordinates) open to view: the view's paint then draws the picture there alone.
    // A null rectangle draws the whole picture.
    void setVisiblePart(const QRectF& part) { m_visiblePart = part; }

    // Draws the image the way the item shows it, scaled so that its width becomes size's width;
    // an empty exposed rectangle draws the whole image. A visible part (item coordinates) limits
    // the drawing to it: the view's own paint passes the one it set, which a render or an export
    // never takes, since they may run on another thread while the view paints; an export passes
    // the band of its own image it draws.
    void drawImageInto(QPainter* painter, const QImage& image, QSize size, const QRectF& exposed, bool noClip,
                       const QRectF& visiblePart = QRectF());
    // The check scheduled when the item entered a scene: out of the view's sight, it asks for its
    // smallest level, which no paint of it would ask for. Nothing once it painted or was asked.
    void checkVisibility();

Q_SIGNALS:
    void imageLoadFinished();
    void playbackStateChanged(GraphicsImageItem::PlaybackState newState);
    void playbackSpeedChanged(float newSpeed);
    void currentFrameChanged(int frame);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // Loads the handle from what is at hand, never from the scene database: the value another
    // holder keeps loaded, or the level the image store holds. False when neither has it.
    static bool takeAtHand(ResourceHandle& handle);
    void onRequestFinished(ResourceHandle loaded);
    void updateMaxMipCount();
    void scheduleVisibilityCheck();
    void createMovie(const ResourceHandle& loaded);
    // Hands the playback state to the movie: 1 stop, 2 pause, anything else play.
    void applyPlaybackState();
    void deleteMovie();
    void finishLoadWithoutData();
    // Shows the smallest level the item holds at once, giving back the finer one it showed; false
    // when it holds none that fits its picture and options now.
    bool showHeldSmallestLevel();
    void paintImage(QPainter* painter, const QStyleOptionGraphicsItem* option, bool canRender, const QImage& image,
                    bool uncropped, const QRectF& visiblePart);
    void paintLoadingGradient(QPainter* painter);
    void paintPlaceholder(QPainter* painter);
    bool isMovieHandle(const ResourceHandle& handle) const;
    bool isImageCacheHandle(const ResourceHandle& handle) const;
    FrameOptions frameOptions(bool grayscale) const;

    int m_imageFlags = Bilinear;
    ResourceLoadRequest* m_request = nullptr;
    ResourceHandle m_image;
    ResourceHandle m_mip;
    // The picture's smallest level, held loaded once it came: a picture that leaves the view
    // gives back its finer level at once for it, without a load that waits behind those in view.
    ResourceHandle m_smallest;
    QString m_source;
    QString m_origin;
    QString m_format;
    bool m_hasAlpha = false;
    // Whether the level the item holds is fully opaque, as its loading thread found.
    bool m_levelOpaque = false;
    bool m_linked = false;
    QSize m_size;
    QSize m_storedSize;
    qint64 m_dataSize = 0;
    qint32 m_requestedLevel = -1;
    // The finest level refused for want of room, and since when: the item shows a coarser one and
    // asks for it again only after a while or once the view wants a coarser one anyway.
    qint32 m_refusedLevel = -1;
    QElapsedTimer m_refusedSince;
    qint32 m_maxMipCount = 1;
    bool m_needsRequest = false;
    QTransform m_imageTransform;
    QPainterPath m_cropPath;
    bool m_loadFinished = false;
    bool m_painted = false;
    bool m_inPaint = false;
    bool m_covered = false;
    QRectF m_visiblePart;
    bool m_requestPending = true;
    bool m_visibilityCheckPending = false;
    QAtomicInteger<bool> m_imageDataValid { true };
    QAtomicInteger<qint32> m_loadErrorKind { 0 };
    Movie* m_movie = nullptr;
    QAtomicInteger<qint32> m_currentFrame { 0 };
    PlaybackState m_playbackState = NoPlayback;
    float m_playbackSpeed = 1.0f;
    bool m_autoPaused = false;
    qint32 m_pendingFrame = 0;
    bool m_showUncropped = false;
    // Whether the image cache's mip-count signal is connected to this item.
    bool m_mipCountConnected = false;
};

Q_DECLARE_METATYPE(GraphicsImageItem::PlaybackState)
Q_DECLARE_METATYPE(GraphicsImageItem::SizeAdjustOption)
