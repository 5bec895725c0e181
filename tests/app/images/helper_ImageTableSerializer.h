#pragma once

#include "helper_FakeSceneSerializer.h"

#include <QAtomicInt>
#include <QHash>
#include <QMutex>
#include <QSet>

class QThread;

// A scene database that keeps only an images table in memory: rows are reused by checksum or
// source, and each image operation can be made to fail.
class ImageTableSerializer : public FakeSceneSerializer
{
public:
    Result<qint64> storeImage(const ImageData& data) override;
    Result<EmptyResultType> updateImage(qint64 imageId, const ImageData& data) override;
    Result<EmptyResultType> setImagesDeleted(qint64 imageId) override;
    Result<ImageData> getImage(qint64 imageId) override;
    Result<ImageData> getImageMetadata(qint64 imageId) override;

    // Operations that fail from now on, by name ("storeImage", "getImage", ...).
    QSet<QString> failing;
    QAtomicInt getImageCalls;
    QAtomicInt metadataCalls;
    QList<qint64> deleted;
    QHash<qint64, ImageData> rows;
    // The threads that read stored images (to decode them), under the mutex.
    QSet<QThread*> getImageThreads();

    static Error injected();

private:
    bool fails(const char* name);
    QMutex mutex;
    qint64 nextId = 1;
    QSet<QThread*> readingThreads;
};
