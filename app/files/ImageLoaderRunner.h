#pragma once

#include "core/Error.h"
#include "files/SaveFileLoader.h"
#include "images/ImageCache.h"
#include "images/ResourceHandle.h"

#include <QList>
#include <QMutex>
#include <QRunnable>
#include <QSize>
#include <QString>

class ImageRowWriter;
class ImageStoreQueue;
class QSemaphore;
class SceneSerializer;

// What every runner of one load reads: the mapped file, never written while runners are out.
struct LegacyRunnerShared
{
    SaveFileLoader* loader = nullptr;
    LoadJob* job = nullptr;
    const uchar* data = nullptr;
    qint64 size = 0;
    // The descriptor of the mapped file, for reading a section without touching the mapping.
    int handle = -1;
    QString fileName;
    // Set when the loader collects the results itself (it waits for the images): each runner
    // releases it once instead of queuing its hand-back.
    QSemaphore* done = nullptr;
    // Stores the decoded pictures in shared commits; null: each runner stores its own.
    ImageStoreQueue* store = nullptr;
    // With rows and a serializer that reserves ids, a picture is handed back as soon as it is
    // decoded and its row is written afterwards; store is then the way of the rest.
    ImageRowWriter* rows = nullptr;
    SceneSerializer* serializer = nullptr;

    // What the row writer reported, for the loader to collect.
    struct RowOutcome
    {
        qint64 imageId = -1;
        Error error;
    };
    QMutex rowMutex;
    QList<RowOutcome> rowOutcomes;
    int rowsQueued = 0;
    int rowsSettled = 0;
};

// Decodes one image section of a legacy scene file on a pool thread, straight from the file's
// memory mapping, and hands the result back to the loader on the loader's thread.
class ImageLoaderRunner : public QRunnable
{
public:
    using Shared = LegacyRunnerShared;

    ImageLoaderRunner(const SaveFileLoader::ImageSection& section, const QSize& displaySize, const QString& source,
                      Shared* shared);

    void run() override;

    SaveFileLoader::ImageSection section;
    QSize displaySize;
    QString source;
    ResourceHandle image;
    Error error;
    // The id of the item whose picture this item shows, -1 when the section is its own.
    qint32 reference = -1;
    // Whether the section was the 4-byte form.
    bool isReference = false;

private:
    // Maps the pages of the section before the row writer reads them.
    void populateSection() const;
    // Reads the section into this pool thread's buffer, which its next section reuses; false when
    // the file cannot be read there.
    bool readSection(QByteArray& buffer) const;
    // Reports to the loader; the runner belongs to it from here on.
    void handBack();
    // Shows the picture under a reserved id and queues its row; false when the serializer reserves
    // none.
    bool showBeforeStoring(ImageCache* cache, ImageData& record, ImageCache::CacheOptions options,
                           const DecodeContext& context);

    Shared* m_shared;
};
