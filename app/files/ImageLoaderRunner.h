#pragma once

#include "core/Error.h"
#include "files/SaveFileLoader.h"
#include "images/ResourceHandle.h"

#include <QRunnable>
#include <QSize>
#include <QString>

class ImageStoreQueue;
class QSemaphore;

// What every runner of one load reads: the mapped file, never written while runners are out.
struct LegacyRunnerShared
{
    SaveFileLoader* loader = nullptr;
    LoadJob* job = nullptr;
    const uchar* data = nullptr;
    qint64 size = 0;
    QString fileName;
    // Set when the loader collects the results itself (it waits for the images): each runner
    // releases it once instead of queuing its hand-back.
    QSemaphore* done = nullptr;
    // Stores the decoded pictures in shared commits; null: each runner stores its own.
    ImageStoreQueue* store = nullptr;
};

// Decodes one image section of a legacy scene file on a pool thread, straight from the file's
// memory mapping, and hands the result back to the loader on the loader's thread.
class ImageLoaderRunner : public QRunnable
{
public:
    using Shared = LegacyRunnerShared;

    ImageLoaderRunner(const SaveFileLoader::ImageSection& section, const QSize& displaySize, const QString& source,
                      const Shared* shared);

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
    // Reports to the loader; the runner belongs to it from here on.
    void handBack();

    const Shared* m_shared;
};
