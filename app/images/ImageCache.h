#pragma once

#include "core/Result.h"
#include "images/ImageConvertRule.h"
#include "images/ImageData.h"
#include "images/ResourceCache.h"
#include "images/ResourceProvider.h"

#include <QAtomicInteger>
#include <QFlags>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QSize>

#include <optional>

class ImageStore;
class SceneSerializer;
class TempResourceRegistry;

// The one cache of still images: stores each image once in the scene database, describes every
// entry by its metadata, produces mip levels on demand and keeps them in the store of the current
// cache mode. When the last handle of an image goes, its levels go and its row is flagged deleted.
class ImageCache : public QObject, public ResourceProvider
{
    Q_OBJECT

public:
    enum CacheMode : qint32 {
        NoCache = 0,
        OnDisk = 1,
        InMemory = 2,
    };
    Q_ENUM(CacheMode)

    enum ImageOption {
        Grayscale = 1,
    };
    Q_DECLARE_FLAGS(ImageOptions, ImageOption)

    struct CacheOptions
    {
        bool keepUndecodable = false;
        bool refreshExisting = false;
        ImageUtils::ImageConvertRuleList rules;
        // For a decode on a thread that must not ask: an "ask" rule that applies leaves the image
        // as read and sets questionDeferred, and the caller decodes it again where it may ask.
        bool deferQuestions = false;
        mutable bool questionDeferred = false;
    };

    struct MipId
    {
        qint64 imageId = -1;
        qint32 level = 0;
        qint32 options = 0;
        bool operator==(const MipId& other) const = default;
    };

    struct ImageMetadata
    {
        QSize size;
        QSize storedSize;
        QString source;
        QString origin;
        QString format;
        bool hasAlpha = false;
        bool linked = false;
        qint32 mipCount = 0;
        qint64 dataSize = 0;
        qint64 imageId = -1;
        qint32 level = 0;
        ImageOptions options;
        ResourceHandle sourceHandle;
        // Built from a record that was read or stored; an entry whose record could not be read
        // must not flag its row deleted when it goes.
        bool fromRecord = false;
        // Every pixel of this entry's level is fully opaque, as the thread that loaded the level
        // found: the view then paints nothing under it, and the GUI thread never reads a level's
        // pixels to learn it. False until the level is loaded.
        bool opaque = false;
    };

    static constexpr int maxMipLevels = 10;
    static constexpr int minMipSide = 32;
    // A PNG whose full level holds at least this much (or more than the half of the decode budget
    // that kept levels leave to decodes) is never decoded whole for a smaller level: its rows are
    // read into the level at hand. Its full pixels alone would pass what the loads' read-ahead and
    // the disk cache's writer hold for all pictures at once, and made beside the levels a view
    // shows, they multiplied what a board of such pictures took.
    static constexpr qint64 rowReadBytes = qint64(256) << 20;

    // A load's DecodeContext says how a level is made. Under viewLoad the level is asked for by a
    // view, which shows the coarser level it has while a finer one finds no room: a level whose
    // pixels would not fit the room kept for shown levels (DecodeBudget::keep) is then refused
    // ("imgnoroomerr") rather than made, except a picture's smallest level. Under noDatabase the
    // load never asks the scene database: a level (or movie) that no other holder keeps loaded and
    // the store does not hold ends cancelled instead of being read. The window's thread loads so:
    // a query there holds the window up for as long as the disk takes, so it shows what it has
    // and leaves the rest to the loader.

    // A level handle's options when its asker holds a finer level of the picture, which the level
    // replaces: it is never refused for room, since it gives back more than it takes.
    static QVariant replacingFinerLevel();

    ImageCache(TempResourceRegistry& tempResources, SceneSerializer& serializer, QObject* parent = nullptr);
    ~ImageCache() override;

    Result<ResourceHandle> cacheImage(ImageData& imageData, CacheOptions options, const DecodeContext& context);
    // The two halves of cacheImage, for a caller that decodes on one thread while it stores the
    // image before on another. Decoding touches neither the scene database nor the cache's
    // entries; caching the decoded image writes the images row and makes the handle.
    // smallestLevel, when given, receives the image's smallest level, scaled on the decoding thread
    // from the pixels in hand (null when the store keeps no levels or the image has one level).
    Result<QImage> decodeForCache(ImageData& imageData, const CacheOptions& options, const DecodeContext& context,
                                  QImage* smallestLevel = nullptr);
    Result<ResourceHandle> cacheDecodedImage(ImageData& imageData, const CacheOptions& options,
                                             const Result<QImage>& decoded, const QImage& smallestLevel = QImage());
    // cacheDecodedImage for several images whose rows share one commit; each keeps its own outcome.
    struct DecodedImage
    {
        ImageData* data = nullptr;
        const CacheOptions* options = nullptr;
        const Result<QImage>* decoded = nullptr;
        QImage smallestLevel;
        // The hex MD5 of the bytes, made on the decoding thread; empty: made on storing.
        QString checksum;
        Result<ResourceHandle> handle;
    };
    void cacheDecodedImages(QList<DecodedImage>& images);
    // The half of cacheDecodedImage for a picture shown before its row is written: the handle has
    // the id reserved for the row, and until rowWritten its full image is decoded from
    // imageData's bytes, which must stay valid until then. The pixels are held only by the store
    // of a cache that keeps levels, as any image's are.
    Result<ResourceHandle> cachePendingImage(qint64 imageId, ImageData& imageData, const CacheOptions& options,
                                             const Result<QImage>& decoded, const QImage& smallestLevel = QImage());
    // The row of a pending image is written, or failed: its bytes are no longer read, and an
    // image without a row no longer flags one deleted when it goes.
    void rowWritten(ResourceHandle handle, bool stored);
    // False when the current store keeps no levels (no cache): then decoding drops the pixels
    // before it returns.
    bool keepsLevels() const;
    Result<ResourceHandle> cacheImage(qint64 imageId);
    // cacheImage with the image's row, without its data, already read by the caller: a board's
    // reader reads those of all its pictures at once.
    ResourceHandle cacheImage(qint64 imageId, const ImageData& metadataRow);
    ResourceHandle getMipHandle(const ResourceHandle& handle, int level, ImageOptions options);
    int mipCount(const ResourceHandle& handle) const;
    static QSize mipSize(QSize size, int level);
    // The level of size made from a larger image's pixels (the image's aspect kept).
    static QImage scaledLevel(const QImage& image, QSize size, const DecodeContext& context);
    static double levelScale(int level);
    static int mipCountForSize(QSize size);

    static ImageMetadata metadata(const ResourceHandle& handle);
    static void setMetadata(ResourceHandle& handle, const ImageMetadata& metadata);

    // The room the levels of the pictures in a view of these device pixels take, about: a picture
    // shows a level of up to fourteen times the pixels it covers, and those at the view's edges
    // hold their whole level. While all kept levels pass it, the store's levels that no view
    // needs go first (ImageStore::setKeptBound).
    static qint64 keptBoundForView(const QSize& devicePixels);
    void setViewSize(const QSize& devicePixels);
    qint64 keptBound() const { return m_keptBound.loadRelaxed(); }

    CacheMode cacheMode() const { return m_cacheMode; }
    void setCacheMode(CacheMode mode);
    bool mipsEnabled() const { return m_mipsEnabled.loadRelaxed(); }
    void setMipsEnabled(bool enabled);
    bool compressOnDisk() const { return m_compressOnDisk; }
    void setCompressOnDisk(bool compress);
    void recreateStore();
    void clear();
    qint64 diskUsage() const;
    void acceptImageConvert();

    ResourceCache& resources() { return m_resources; }
    // Runs f with the current store under the lock for reading.
    void withStore(const std::function<void(ImageStore&)>& f) const;

    ResourceValue doLoad(const ResourceHandle& handle, const DecodeContext& context) override;
    void doDestroy(const ResourceHandle& handle) override;
    void doClear() override;

signals:
    void errorEncountered(Error error);
    void cacheModeChanged(ImageCache::CacheMode newCacheMode);
    void maxMipCountChanged(int mipCount);
    void confirmImageConvertRequested(ImageData imageData, ImageUtils::ImageConvertRule* contributingRule,
                                      ImageUtils::ImageConvertRule::ImageConvertMetrics oldMetrics,
                                      ImageUtils::ImageConvertRule::ImageConvertMetrics newMetrics);

private:
    static ImageMetadata makeMetadata(const ImageData& data, qint64 imageId);
    // The record of a picture shown before its row is written, with bytes of its own; none once
    // the row is written or for another image.
    std::optional<ImageData> pendingRecord(qint64 imageId) const;
    // The handle of an image whose row holds imageId, with its decoded pixels filed in the store.
    ResourceHandle decodedHandle(qint64 imageId, ImageData& imageData, const CacheOptions& options,
                                 const Result<QImage>& decoded, const QImage& smallestLevel, bool droppable);
    // Records in the level's metadata whether its loaded image is fully opaque.
    static void noteOpacity(ResourceHandle& target, ImageMetadata& meta, const QImage& image);
    // Files an image's full image; droppable when libjpeg alone makes it again (decodesDirectly),
    // remakeable when any decode of the scene's bytes does (not a linked file's).
    static void storeFullImage(ImageStore& store, qint64 imageId, const QImage& image, int mipCount, bool droppable,
                               bool remakeable);
    // A smaller level of a JPEG photo decoded straight from its bytes at a reduced size, so that
    // the full image is neither decoded nor stored for it. False when the level needs the full
    // image; true with the level, or with a null image and the error of writing a moved linked
    // file's new place back.
    bool loadReducedLevel(ImageMetadata& meta, ResourceHandle& target, QImage& image, Error& error,
                          const DecodeContext& context);

    CacheMode m_cacheMode = NoCache;
    // Read by image items on any thread.
    QAtomicInteger<bool> m_mipsEnabled { true };
    bool m_compressOnDisk = true;
    TempResourceRegistry* m_tempResources;
    SceneSerializer* m_serializer;
    mutable QReadWriteLock m_lock { QReadWriteLock::Recursive };
    ImageStore* m_store = nullptr;
    QAtomicInteger<bool> m_convertConfirmed { false };
    // Until a view tells its size, that of a full HD screen.
    QAtomicInteger<qint64> m_keptBound { keptBoundForView(QSize(1920, 1080)) };
    // One conversion question at a time, so each answer belongs to its own question.
    QMutex m_questionMutex;
    // The records of pictures shown before their rows are written, whose full images are
    // decoded from them instead of from the rows.
    mutable QMutex m_pendingMutex;
    QHash<qint64, ImageData> m_pendingRecords;
    ResourceCache m_resources;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ImageCache::ImageOptions)
Q_DECLARE_METATYPE(ImageCache::ImageMetadata)

size_t qHash(const ImageCache::MipId& id, size_t seed = 0) noexcept;
