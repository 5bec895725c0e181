/*
 * Stands in for the scene database's image table with an in-memory hash. Each operation takes the
 * mutex and fails with injected() if its own name is in failing, before any row changes. Linked
 * rows are stored without their bytes. Deleting only lists the id, so the row can still be read
 * but storeImage() no longer reuses it.
 */
#include "helper_ImageTableSerializer.h"

#include "core/ErrorCodes.h"

#include <QMutexLocker>
#include <QThread>

Error ImageTableSerializer::injected()
{
    return Error(ErrorCodes::sqliteerr, { QStringLiteral("injected failure") });
}

bool ImageTableSerializer::fails(const char* name)
{
    return failing.contains(QString::fromLatin1(name));
}

Result<qint64> ImageTableSerializer::storeImage(const ImageData& data)
{
    QMutexLocker locker(&mutex);
    if (fails("storeImage"))
        return injected();
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        // Null bytes match nothing; otherwise rows without data would all pass for the same
        // picture.
        const bool sameBytes = !data.data.isNull() && it->data == data.data;
        const bool sameSource = data.linked == 1 && it->linked == 1 && it->source == data.source;
        if (!deleted.contains(it.key()) && (sameBytes || sameSource))
            return it.key();
    }
    const qint64 id = nextId++;
    ImageData row = data;
    if (row.linked == 1)
        row.data = QByteArray();
    rows.insert(id, row);
    return id;
}

Result<EmptyResultType> ImageTableSerializer::updateImage(qint64 imageId, const ImageData& data)
{
    QMutexLocker locker(&mutex);
    if (fails("updateImage"))
        return injected();
    ImageData row = data;
    if (row.linked == 1)
        row.data = QByteArray();
    // An unknown id creates a row here, and nextId does not move.
    rows[imageId] = row;
    return EmptyResultType();
}

Result<EmptyResultType> ImageTableSerializer::setImagesDeleted(qint64 imageId)
{
    QMutexLocker locker(&mutex);
    if (fails("setImagesDeleted"))
        return injected();
    deleted.append(imageId);
    return EmptyResultType();
}

Result<ImageData> ImageTableSerializer::getImage(qint64 imageId)
{
    // Counted before the failure check, so failed reads are included.
    getImageCalls.ref();
    QMutexLocker locker(&mutex);
    readingThreads.insert(QThread::currentThread());
    // A missing row gives the same error as an injected failure.
    if (fails("getImage") || !rows.contains(imageId))
        return injected();
    return rows.value(imageId);
}

Result<ImageData> ImageTableSerializer::getImageMetadata(qint64 imageId)
{
    metadataCalls.ref();
    QMutexLocker locker(&mutex);
    if (fails("getImageMetadata") || !rows.contains(imageId))
        return injected();
    ImageData row = rows.value(imageId);
    // Clears only the copy; the stored row keeps its bytes.
    row.data = QByteArray();
    return row;
}

QSet<QThread*> ImageTableSerializer::getImageThreads()
{
    QMutexLocker locker(&mutex);
    return readingThreads;
}
