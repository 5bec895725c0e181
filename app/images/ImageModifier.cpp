/*
 * Applies a batch of changes to stored images: re-encoding, resizing, writing to a file, and
 * switching between embedded and linked. One job spans the batch, and its requests run in order,
 * each going from the stored record through optional re-encoding and file writing to the cache.
 * The outcome leaves as one signal per item, carrying the cached handle. Errors collect on the
 * job, so a failed request normally doesn't keep later ones from running.
 */
#include "images/ImageModifier.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/SaveFile.h"
#include "core/TrString.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageResources.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "images/LoadJob.h"
#include "images/NewItemFunctions.h"
#include "images/SceneSerializer.h"

#include <QFileInfo>

ImageModifier::ImageModifier(SceneSerializer& serializer)
    : serializer(serializer)
{
}

// Progress counts finished requests, failed ones included. If the third of five meets an
// Inaccessible error, progress stops at 3 and the last two are not started; finishJob still runs.
void ImageModifier::modify(QList<ImageModifyData> requests, LoadJob* loadJob)
{
    loadJob = startJob(loadJob, Tr("ImageModifier", "Modifying images"));
    setProgressRange(0, int(requests.size()), loadJob);
    int done = 0;
    for (ImageModifyData& request : requests) {
        const bool goOn = modifyOne(request, loadJob);
        setProgress(++done, loadJob);
        if (!goOn || loadJob->isCanceled())
            break;
    }
    finishJob(loadJob);
}

// Returns false only for an Inaccessible error from the serializer or the cache, which ends the
// batch. Other failures are added to the job and return true. Steps work on a local copy of the
// record, so an early return leaves the stored one as it was.
bool ImageModifier::modifyOne(ImageModifyData& request, LoadJob* loadJob)
{
    Result<ImageData> read = serializer.getImage(request.imageId);
    if (read.hasError()) {
        loadJob->addError(read.error());
        return read.error().kind() != Error::Inaccessible;
    }
    ImageData record = read.value();
    int option = StoredImage;
    // A request begun is done whole: a cancel ends the run after it.
    const DecodeContext context;

    if (!request.format.isEmpty()) {
        QImage picture;
        // Only the first item is drawn, yet the result goes to all items of the request. Without a
        // format this branch is never reached and useRendered has no effect.
        if (request.useRendered && !request.items.isEmpty()) {
            picture = imageItemToImage(request.items.first(), context);
            option = RenderedCrop;
            // Storing an empty picture in place of one that could not be drawn would lose it.
            if (picture.isNull()) {
                loadJob->addError(Error(ErrorCodes::imgdataloaderr, QList<QVariant> { record.source }));
                return true;
            }
        } else {
            record.size = QSize(-1, -1);
            record.storedSize = QSize(-1, -1);
            Result<QImage> decoded =
                ImageDecoding::decodeImage(serializer, record, ImageUtils::ImageConvertOptions(), context);
            if (decoded.hasError()) {
                loadJob->addError(decoded.error());
                return true;
            }
            picture = decoded.value();
        }
        // The aspect ratio is not kept: a 400x300 picture with a requested 200x200 becomes exactly
        // 200x200. An invalid size, such as -1x-1, leaves the pixels alone.
        if (request.size.isValid())
            picture = picture.scaled(request.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        record.size = QSize(-1, -1);
        const Result<QByteArray> encoded = ImageUtils::encodeImage(
            picture, request.format, [loadJob](int, int) { return !loadJob->isCanceled(); }, -1);
        if (encoded.hasError()) {
            loadJob->addError(encoded.error());
            return true;
        }
        record.data = encoded.value();
        record.format = request.format;
    } else {
        // Without a format the bytes are not re-encoded; the requested size is only noted in the
        // record.
        record.size = request.size;
    }
    record.storedSize = QSize(-1, -1);

    if (request.linked == 1 && record.linked == 0 && request.path == record.source) {
        // The bytes are the file's already: the file stays as it is.
        record.linked = 1;
        record.data = QByteArray();
    } else {
        record.linked = request.linked;
        if (!request.path.isEmpty()) {
            // A record without bytes has to fetch them from its linked file before they can be
            // written elsewhere. The load result is dropped because empty data fails the write
            // check below.
            if (record.data.isNull()) {
                const Result<QString> loadPath = serializer.getLastLoadPath();
                const Result<QString> savePath = serializer.getLastSavePath();
                const QString searchDir
                    = loadPath.isOk() && !loadPath.value().isEmpty() ? QFileInfo(loadPath.value()).absolutePath() : QString();
                (void)record.loadLinkedImage(searchDir, savePath.isOk() ? savePath.value() : QString());
            }
            // The path may be the image's own source: a failed write must leave it whole.
            SaveFile file(request.path);
            if (m_fileLayer)
                file.setFileLayer(m_fileLayer);
            bool written = file.open(QIODevice::WriteOnly);
            // A short write counts as failure: if 4096 of 5000 bytes are accepted, the file is
            // cancelled, not committed.
            if (written)
                written = file.write(record.data) == record.data.size() && !record.data.isEmpty()
                    && file.error() == QFileDevice::NoError;
            if (written)
                written = file.commit();
            else
                file.cancelWriting();
            if (written && !file.warningString().isEmpty())
                Q_EMIT saveWarning(file.warningString(), loadJob);
            if (!written) {
                Error error = fileError(file, request.path);
                // Nothing to write (a linked file that could not be read) fails without a device error.
                if (!error.isSet())
                    error = Error(ErrorCodes::filerr,
                                  QList<QVariant> { QStringLiteral("No image data to write."), request.path });
                loadJob->addError(error);
                return true;
            }
            // The source changes only after a successful commit, so the record never names a file
            // that failed to be written.
            record.source = request.path;
        }
    }

    ImageCache::CacheOptions options;
    options.keepUndecodable = false;
    options.refreshExisting = true;
    const Result<ResourceHandle> cached = cacheImageData(record, options, context);
    // A file written above stays in place even when caching fails here.
    if (cached.hasError()) {
        loadJob->addError(cached.error());
        return cached.error().kind() != Error::Inaccessible;
    }
    const ResourceHandle& handle = cached.value();
    // The stored record is updated only if the cache gave back the same id. With a different id,
    // the items learn of it through the handle in the signal.
    if (handle.resourceId() == request.imageId) {
        const Result<EmptyResultType> updated = serializer.updateImage(request.imageId, record);
        if (updated.hasError())
            loadJob->addError(updated.error());
    }
    for (GraphicsImageItem* item : std::as_const(request.items))
        Q_EMIT itemModified(item, handle, option, loadJob);
    return true;
}

#include "moc_ImageModifier.cpp"
