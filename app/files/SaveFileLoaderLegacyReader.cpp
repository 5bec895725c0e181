/*
 * Reads the older stream saves into items, stores them in the database and hands them on for
 * display. loadBrwBinary stores and shows the items first and lets ImageLoaderRunner objects
 * decode the pictures on pool threads; handleRunnerFinished takes the runners back, and
 * completeRunners ends such a load, finished or aborted. The runners read a mapping of the file,
 * so mapping and file stay until they are through. The methods for versions 1.2 to 1.5 work
 * through their records in the calling thread instead and share beginOldLoad for their start.
 */
#include "files/SaveFileLoader.h"

#include "files/ImageLoaderRunner.h"
#include "images/ImageRowWriter.h"
#include "images/ImageStoreQueue.h"
#include "files/SaveStreamUtils.h"

#include "core/ErrorCodes.h"
#include "core/GeometryUtils.h"
#include "core/StreamUtils.h"
#include "core/VersionUtils.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageData.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/SceneSerializer.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsTextItem.h"
#include "scene/ItemUtils.h"
#include "storage/SceneStateData.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QPainterPath>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <limits>

using namespace SaveStreamUtils;

namespace {

// The detail shows the bare file name, so "/a/b/board.x" appears as "board.x".
Error fileNameDetail(Error::Code code, const QString& path)
{
    Error error(code);
    error.addDetail(Error(ErrorCodes::loadgenericdetails, QList<QVariant> { QFileInfo(path).fileName() }));
    return error;
}

// Notes of the old generations kept their colours only where they differed from that time's
// defaults, and all had one look.
GraphicsTextItem* oldGenerationNote(const QString& text, const QTransform& transform, const QColor& textColor,
                                    const QColor& backgroundColor)
{
    auto* note = new GraphicsTextItem();
    note->setPlainText(text);
    note->setTransform(transform);
    if (textColor != QColor(122, 122, 122, 255))
        note->setTextColor(textColor);
    if (backgroundColor != QColor(0, 0, 0, 51))
        note->setBackgroundColor(backgroundColor);
    note->setFontSize(12);
    note->setNoteStyle(GraphicsTextItem::Compact, false);
    return note;
}

// Notes of the old generations carry no id: they take ids above every image's.
void numberOldGenerationNotes(const QList<GraphicsItem*>& items)
{
    // With images 3 and 7 the notes get 8, 9 and so on in list order; without images they start at
    // 0.
    qint64 next = 0;
    for (const GraphicsItem* item : items) {
        if (qobject_cast<const GraphicsImageItem*>(item))
            next = std::max(next, item->getId() + 1);
    }
    for (GraphicsItem* item : items) {
        if (!qobject_cast<GraphicsImageItem*>(item))
            item->setId(next++);
    }
}

// Drops the items from the index on (a child with them when its parent goes too).
void discardFrom(QList<GraphicsItem*>& items, qsizetype from)
{
    const QList<GraphicsItem*> dropped = items.mid(from);
    QList<GraphicsItem*> roots;
    for (GraphicsItem* item : dropped) {
        // An item whose parent is dropped too is left out here: deleting the parent deletes it,
        // and a second delete would hit freed memory.
        if (!dropped.contains(item->parentGraphicsItem()))
            roots.append(item);
    }
    ItemStreamLoader::deleteItems(roots);
    items.resize(from);
}

// The folder of the file's last save, behind the records when the file holds it.
Result<EmptyResultType> readLastSaveFolder(QDataStream& stream, SceneSerializer* serializer)
{
    if (stream.device()->atEnd())
        return EmptyResultType();
    QString folder;
    readBoundedString(stream, folder);
    // A folder cut short is not reported here. The failed status stays on the stream, where
    // loadBrwBinary's commit sees it.
    if (stream.status() != QDataStream::Ok)
        return EmptyResultType();
    return serializer->setLastSavePath(folder);
}

QPainterPath polygonPath(const QPolygonF& polygon)
{
    QPainterPath path;
    path.addPolygon(polygon);
    return path;
}

// One note of the "1.4" and "1.5" records; null when the stream fails.
GraphicsTextItem* readOldGenerationNote(QDataStream& stream)
{
    QString text;
    QTransform transform;
    QColor textColor;
    QColor backgroundColor;
    readBoundedString(stream, text);
    stream >> transform >> textColor >> backgroundColor;
    // Checked before the note is made, so a failed read leaves nothing to delete.
    if (stream.status() != QDataStream::Ok)
        return nullptr;
    return oldGenerationNote(text, transform, textColor, backgroundColor);
}

// The notes that follow an image's record, as children of the image; false when the stream fails.
// They are read while the file holds them: their count allocates nothing.
bool readOldGenerationNotes(QDataStream& stream, qint32 count, GraphicsImageItem* image, QList<GraphicsItem*>& items)
{
    // On failure the notes read so far stay in the list under their image, for the caller to
    // delete along with the rest.
    for (qint32 n = 0; n < count; ++n) {
        GraphicsTextItem* note = readOldGenerationNote(stream);
        if (!note)
            return false;
        note->setParentItem(image);
        // The note is in the list as well as under its image, because numbering and storing go
        // through the list. Showing goes by items without a parent, so a note is not announced
        // twice.
        items.append(note);
    }
    return true;
}

} // namespace

// Takes down what is known of the item's picture at the end of a load; completeRunners keeps these
// records under the file's checksum.
SaveFileLoader::WrittenSection SaveFileLoader::writtenSectionOf(GraphicsImageItem* item, bool fromSource)
{
    WrittenSection written;
    written.imageId = item->imageHandle().resourceId();
    written.dataSize = item->dataSize();
    written.storedSize = item->storedSize();
    written.source = item->source();
    written.linked = item->isLinked();
    written.fromSource = fromSource;
    return written;
}

// Reads the state from where the stream stands and announces it when it is valid. A failed read is
// not reported apart: the status stays on the stream, and what was filled in so far is returned.
SceneStateData SaveFileLoader::readSceneState(QDataStream& stream, const SaveMetadata& metadata, LoadJob* job)
{
    SceneStateData state;
    state.nextItemId = -1;
    if (compareVersions(metadata.version, QStringLiteral("1.4")) < 0) {
        // Records this old get their position as id in loadRawPixelRecords: five of them take 0 to
        // 4, so the count itself is the next free id.
        state.nextItemId = metadata.itemCount;
    } else {
        qint32 counter = 0;
        stream >> counter;
        // A counter of 0 says that no state is stored, so nothing more is read here.
        if (stream.status() != QDataStream::Ok || counter == 0)
            return state;
        state.nextItemId = counter;
    }
    QRectF rect;
    QTransform transform;
    qint32 horizontal = 0;
    qint32 vertical = 0;
    stream >> rect >> transform >> horizontal >> vertical;
    if (stream.status() != QDataStream::Ok)
        return state;
    state.sceneRect = rect;
    state.viewTransform = sanitizedTransform(transform);
    state.horizontalScroll = horizontal;
    state.verticalScroll = vertical;
    if (state.isValid())
        Q_EMIT loadedSceneState(state, job);
    return state;
}

// Replaces the z values by 1, 2, 3 and so on in stacking order, so -2, 0.5 and 7 become 1, 2 and
// 3, and then deals with repeated ids. It sorts its own copy of the list: the callers' lists must
// stay in file order, by which images and sections are paired.
void SaveFileLoader::normalizeLoadedItems(QList<GraphicsItem*> items)
{
    sortByZValue(items);
    double z = 1;
    for (GraphicsItem* item : std::as_const(items))
        item->setZValue(z++);
    // Stable after the sort by z, so of two items that share an id the one lower in the stack
    // comes first and keeps it.
    std::stable_sort(items.begin(), items.end(),
                     [](const GraphicsItem* a, const GraphicsItem* b) { return a->getId() < b->getId(); });
    if (items.isEmpty())
        return;
    // New ids start above the highest one in use: with 4, 4 and 9 the second 4 becomes 10.
    qint64 next = items.last()->getId() + 1;
    for (qsizetype i = 1; i < items.size(); ++i) {
        if (items.at(i)->getId() == items.at(i - 1)->getId())
            items.at(i)->setId(next++);
    }
}

// Expects m_file open and standing just behind the header. Without WaitForImages it returns once
// the runners are started, and the load ends later through their hand-backs. With it, the pictures
// are settled before the return. Errors up to the mapping end in failLoad, later ones go to the
// job and through completeRunners.
void SaveFileLoader::loadBrwBinary(SaveMetadata metadata, LoadOptions options, LoadJob* job)
{
    const QString path = m_file->fileName();
    QDataStream stream(m_file);
    stream.setVersion(headerStreamVersion);
    setProgressRange(0, metadata.imageCount, job);
    Q_EMIT sceneClearRequested(true);

    if (const auto stored = storeLoadInfo(path, metadata.actualChecksum, true); stored.hasError()) {
        failLoad(job, withDetail(ErrorCodes::loaderr, stored.error()));
        return;
    }

    // The transaction begins with a clear status and gathers the read failures for one check at
    // the commit; readSceneState returns early on a failure without saying so.
    stream.startTransaction();
    readSceneState(stream, metadata, job);
    if (!stream.commitTransaction()) {
        failLoad(job, withDetail(ErrorCodes::loaderr, deviceOrStreamError(m_file, stream)));
        return;
    }
    if (metadata.itemCount <= 0) {
        finishLoad(job);
        return;
    }

    stream.startTransaction();
    // The item records follow the last picture's bytes. Without sections the stream stands at the
    // records already.
    if (!metadata.imageSections.isEmpty() && !m_file->seek(metadata.imageSections.last().end)) {
        failLoad(job, withDetail(ErrorCodes::loaderr, deviceError(m_file)));
        return;
    }
    QList<GraphicsItem*> items;
    if (!readItems(metadata.version, stream, metadata.itemCount, items)) {
        Q_EMIT brokenItemMetadataDetected(job, false);
        failLoad(job, fileNameDetail(ErrorCodes::loadcorrupt, path));
        return;
    }
    if (const auto stored = readLastSaveFolder(stream, m_serializer); stored.hasError()) {
        deleteItems(items);
        failLoad(job, withDetail(ErrorCodes::loaderr, stored.error()));
        return;
    }
    uchar* mapped = m_file->size() > 0 ? m_file->map(0, m_file->size()) : nullptr;
    // A null mapping is a failure only for a file that has bytes. Both failures share this exit,
    // which has to undo the mapping if it was made.
    if (!stream.commitTransaction() || (!mapped && m_file->size() > 0)) {
        if (mapped)
            m_file->unmap(mapped);
        deleteItems(items);
        failLoad(job, withDetail(ErrorCodes::loaderr, deviceOrStreamError(m_file, stream)));
        return;
    }

    // The runners read the mapping until the last of them has reported: the file goes with it.
    m_mappedFile = m_file;
    // The file now belongs to m_mappedFile, which completeRunners unmaps, closes and deletes;
    // m_file must not lead to it any longer.
    m_file = nullptr;
    m_mappedData = mapped;
    // Also marks the load as running: the methods that take runners and row reports back treat a
    // null job as a load that has ended.
    m_currentJob = job;
    m_runnerShared = std::make_unique<LegacyRunnerShared>();
    m_runnerShared->loader = this;
    m_runnerShared->job = job;
    m_runnerShared->data = mapped;
    m_runnerShared->size = m_mappedFile->size();
    m_runnerShared->handle = m_mappedFile->handle();
    m_runnerShared->fileName = QFileInfo(path).fileName();
    // The store queue and the row writer are made when first needed and kept for later loads,
    // unlike the shared runner state, which is new for each load.
    if (!m_imageStore)
        m_imageStore = std::make_unique<ImageStoreQueue>();
    m_runnerShared->store = m_imageStore.get();
    if (!m_rowWriter)
        m_rowWriter = std::make_unique<ImageRowWriter>(*m_serializer);
    m_runnerShared->rows = m_rowWriter.get();
    m_runnerShared->serializer = m_serializer;
    m_unwrittenImages.clear();
    m_writtenImages.clear();
    m_failedImages.clear();
    // Lives on this stack, so the function must not return while a started runner can still
    // release it. The acquire below sees to that.
    QSemaphore done;
    if (options.testFlag(WaitForImages))
        m_runnerShared->done = &done;
    m_runnerCount = 0;
    m_finishedRunners = 0;
    m_abortingRunners = false;
    m_runnerItems.clear();
    m_referenceItems.clear();

    // Has to come before the storing below, which writes the ids and z values set here.
    normalizeLoadedItems(items);

    QList<ImageLoaderRunner*> started;
    for (qsizetype i = 0; i < items.size(); ++i) {
        GraphicsItem* item = items.at(i);
        // The first image goes with the first section, the second with the second; m_runnerCount
        // is the index. Notes in between have no section and do not count.
        if (auto* image = qobject_cast<GraphicsImageItem*>(item)) {
            // Records beyond the table have no section: their runner finds none and fails.
            const ImageSection section = m_runnerCount < metadata.imageSections.size()
                ? metadata.imageSections.at(m_runnerCount)
                : ImageSection { -1, -1, -1 };
            auto* runner = new ImageLoaderRunner(section, m_loadedImageSizes.value(image, QSize()),
                                                 m_loadedImageSources.value(image), m_runnerShared.get());
            // An entry here means that the runner is still to be handed back. handleRunnerFinished
            // only deletes a runner it does not find in this map.
            m_runners.insert(runner, image);
            m_runnerItems.append(image);
            started.append(runner);
            ++m_runnerCount;
        }
        const Result<qint64> stored = m_serializer->storeItems(item, item->getId());
        if (stored.hasError()) {
            // The items stored so far are kept and shown without their pictures; this one and
            // those behind it are dropped.
            discardFrom(items, i);
            // Runners never started: nothing hands them back.
            for (ImageLoaderRunner* runner : std::as_const(started))
                delete runner;
            m_runners.clear();
            for (GraphicsItem* kept : std::as_const(items)) {
                if (!kept->parentGraphicsItem())
                    generateItem(kept, job);
            }
            // The error has to be on the job before completeRunners runs: m_runnerItems may still
            // name an image dropped above, and with an error set that list is only cleared, not
            // walked.
            job->addError(withDetail(ErrorCodes::loaderr, stored.error()));
            completeRunners();
            return;
        }
        // The database may answer with another id. The item takes it over because m_decodedImages
        // and m_waitingItems are keyed by item ids.
        item->setId(stored.value());
    }

    for (GraphicsItem* item : std::as_const(items)) {
        // Children go along with their parent, so only the items without one are announced.
        if (!item->parentGraphicsItem())
            generateItem(item, job);
    }
    // With no runner there is no hand-back that could end the load, so it ends here.
    if (started.isEmpty()) {
        completeRunners();
        return;
    }

    // abortRunners chooses the pool by the same rule, as it has to take waiting runners back from
    // the pool they were given to.
    QThreadPool* pool = m_threadPool ? m_threadPool : QThreadPool::globalInstance();
    // A cancel queued behind this load's end must not reach the next one.
    m_cancelConnection = connect(job, &LoadJob::canceledCalled, this, [this, job]() {
        if (m_currentJob == job)
            abortRunners();
    });
    if (job->isCanceled()) {
        // Cancelled while the items were handed out: no picture is decoded.
        for (ImageLoaderRunner* runner : std::as_const(started))
            delete runner;
        m_runners.clear();
        completeRunners();
        return;
    }
    // Started only now, when the items are stored and announced and the cancel is connected, so a
    // picture finds its item in place.
    for (ImageLoaderRunner* runner : std::as_const(started))
        pool->start(runner);
    if (!options.testFlag(WaitForImages))
        return;
    // Each started runner releases once, and every row is written; the hand-backs then run here in
    // section order, each knowing whether its picture's row failed.
    done.acquire(int(started.size()));
    // The rows have to be settled before the hand-backs, because nothing collects row reports
    // while this thread waits: collectRowOutcomes leaves them alone when done is set.
    m_rowWriter->waitForDone();
    applyRowOutcomes();
    for (ImageLoaderRunner* runner : std::as_const(started)) {
        // An earlier hand-back may have failed or met a cancel and ended the load. The runners
        // left over are then only deleted.
        if (m_currentJob != job)
            delete runner;
        else
            handleRunnerFinished(runner);
    }
    // Every runner was collected: a completion that an abort queued finds the load ended.
}

// Updates the item's row first and goes on only if that worked: a false return means the picture
// was neither remembered nor announced, and the reason is in error. An invalid handle is passed on
// as well, which tells the receiver that no picture is coming.
bool SaveFileLoader::applyRunnerImage(GraphicsImageItem* item, const ResourceHandle& image, Error& error)
{
    const Result<EmptyResultType> updated =
        m_serializer->updateItemAttributes(item, { QStringLiteral("image") }, { image.resourceId() });
    if (updated.hasError()) {
        error = updated.error();
        return false;
    }
    // Kept under the item's id for runners that come back later with a reference to this item.
    m_decodedImages.insert(item->getId(), image);
    // Until its row is written, a failed write takes the picture from the item again.
    if (image.isValid() && !m_writtenImages.contains(image.resourceId()))
        m_unwrittenImages[image.resourceId()].append(item);
    Q_EMIT itemImageLoaded(item, image, m_currentJob);
    return true;
}

// Takes in what became of the queued image rows: the ids go to the written or the failed set, and
// items already showing a failed picture lose it again. Returns the first failure, or an unset
// error when there is none.
Error SaveFileLoader::applyRowOutcomes()
{
    if (!m_runnerShared)
        return Error();
    QList<LegacyRunnerShared::RowOutcome> outcomes;
    {
        // The list is swapped out under the lock and worked through without it, so a thread
        // reporting further rows need not wait for the database calls and signals below.
        QMutexLocker locker(&m_runnerShared->rowMutex);
        outcomes = std::exchange(m_runnerShared->rowOutcomes, {});
    }
    Error firstFailure;
    for (const LegacyRunnerShared::RowOutcome& outcome : std::as_const(outcomes)) {
        // Taken out for success and failure alike: with its outcome known, the picture is no
        // longer waiting for a row.
        const QList<GraphicsImageItem*> showing = m_unwrittenImages.take(outcome.imageId);
        if (!outcome.error.isSet()) {
            m_writtenImages.insert(outcome.imageId);
            continue;
        }
        m_failedImages.insert(outcome.imageId, outcome.error);
        if (!firstFailure.isSet())
            firstFailure = outcome.error;
        // Items of a window that closes may be gone already.
        if (m_closing)
            continue;
        for (GraphicsImageItem* item : showing) {
            // The item is left as if its picture had never come.
            m_decodedImages.remove(item->getId());
            // The stored row must not keep pointing at a picture whose data was not written, so
            // the attribute goes to -1.
            m_serializer->updateItemAttributes(item, { QStringLiteral("image") }, { qint64(-1) });
            Q_EMIT itemImageLoaded(item, ResourceHandle(), m_currentJob);
        }
    }
    return firstFailure;
}

void SaveFileLoader::collectRowOutcomes()
{
    // A load that waits for its images collects them itself; a report queued behind the end of
    // its load finds nothing to do.
    if (!m_runnerShared || !m_currentJob || m_runnerShared->done)
        return;
    const Error failed = applyRowOutcomes();
    // An abort under way ends the load itself, so neither a failure nor a completion may be
    // started from here.
    if (m_abortingRunners)
        return;
    if (failed.isSet()) {
        failRunners(failed);
        return;
    }
    // This report may have been the last thing the load was waiting for.
    completeRunnersWhenWritten();
}

// Ends the load when two things hold: the runners are all back and the queued rows are all
// settled. It is called after hand-backs and after row reports, so whichever comes last ends the
// load.
void SaveFileLoader::completeRunnersWhenWritten()
{
    if (m_finishedRunners != m_runnerCount)
        return;
    bool written = true;
    if (m_runnerShared) {
        // Both counts are read under one lock, as a pair from different moments could look equal
        // too early.
        QMutexLocker locker(&m_runnerShared->rowMutex);
        written = m_runnerShared->rowsSettled == m_runnerShared->rowsQueued;
    }
    // With 3 of 3 runners back but 4 of 5 rows settled, the load stays open, and
    // collectRowOutcomes comes back here when the fifth is reported.
    if (!written) {
        // No runner is left to fill the batch.
        m_rowWriter->flush();
        return;
    }
    // Outcomes may have come in since the last look. A failed row has to stop the load before it
    // is counted as complete.
    const Error failed = applyRowOutcomes();
    if (failed.isSet()) {
        failRunners(failed);
        return;
    }
    completeRunners();
}

void SaveFileLoader::failRunners(const Error& detail)
{
    // Only the first failure ends the load; rows that fail while it ends add nothing.
    if (m_currentJob && !m_abortingRunners)
        m_currentJob->addError(withDetail(ErrorCodes::loaderr, detail));
    abortRunners();
}

// Takes one runner back, gives its picture to the item and to items waiting for it, and counts it.
// The runner is deleted on each way out, so callers must not touch it afterwards.
void SaveFileLoader::handleRunnerFinished(ImageLoaderRunner* runner)
{
    const auto found = m_runners.constFind(runner);
    // No entry means that the runner's load was aborted or has ended; its result is dropped.
    if (found == m_runners.constEnd()) {
        delete runner;
        return;
    }
    GraphicsImageItem* item = found.value();
    // Removed before anything else happens, because an abort from here on goes through the map and
    // must not reach for a runner that is deleted below.
    m_runners.erase(found);
    // The cancel signal may not have reached this thread yet (or ever, while it waits here).
    if (m_currentJob->isCanceled()) {
        delete runner;
        abortRunners();
        return;
    }
    // completeRunners uses this to tell borrowed pictures from an item's own. A reference of -1
    // counts as none.
    m_referenceItems.insert(item, runner->isReference && runner->reference != -1);
    // Shown before it was stored, the picture's row may have failed already.
    if (runner->image.isValid() && m_failedImages.contains(runner->image.resourceId())) {
        runner->error = m_failedImages.value(runner->image.resourceId());
        runner->image = ResourceHandle();
    }

    // A recoverable error does not end the load: the item goes on with the handle the runner
    // holds, even an invalid one.
    if (runner->error.isSet() && runner->error.kind() != Error::Recoverable) {
        // Copied because the runner that holds it is deleted before the failure is passed on.
        const Error error = runner->error;
        delete runner;
        failRunners(error);
        return;
    }
    Error error;
    const qint32 reference = runner->isReference ? runner->reference : -1;
    // Say item 7 refers to item 3. If 3 has its picture, 7 takes it now; otherwise 7 is put down
    // in m_waitingItems under 3 and served when 3's own runner comes back.
    if (m_decodedImages.contains(reference)) {
        if (!applyRunnerImage(item, m_decodedImages.value(reference), error)) {
            delete runner;
            failRunners(error);
            return;
        }
    } else if (reference == -1) {
        // The picture goes to the item and to every item waiting for it, and on to theirs.
        QList<QPair<GraphicsImageItem*, ResourceHandle>> pending { { item, runner->image } };
        // A queue instead of recursion, so a long chain of references costs no stack. A target's
        // waiting list is taken out when it is served, so a ring of references comes to an end.
        // Receivers of the picture may cancel the load in the middle, hence the two checks in each
        // round.
        while (!pending.isEmpty() && !m_abortingRunners && m_currentJob) {
            const auto [target, image] = pending.takeFirst();
            if (!applyRunnerImage(target, image, error)) {
                delete runner;
                failRunners(error);
                return;
            }
            for (GraphicsImageItem* waiting : m_waitingItems.take(target->getId()))
                pending.append({ waiting, image });
        }
    } else {
        m_waitingItems[reference].append(item);
    }
    delete runner;
    // A receiver of the picture may have cancelled the load, and the abort ended it.
    if (m_abortingRunners || !m_currentJob)
        return;
    // An item still waiting for another's picture counts as well, since its runner is back. A
    // reference to an item that does not exist therefore cannot hold the load open.
    ++m_finishedRunners;
    setProgress(m_finishedRunners, m_currentJob);
    completeRunnersWhenWritten();
}

// Stops the running load: takes back runners not yet begun, waits for the others and for the
// stores and rows they fed, and then ends the load by a queued call. It blocks the calling thread
// meanwhile, and the wait covers whatever else runs on the same pool.
void SaveFileLoader::abortRunners()
{
    // Failures, cancels and hand-backs can all lead here, even while an abort is under way. The
    // first call does the work, later ones return.
    if (!m_currentJob || m_abortingRunners)
        return;
    // Set before the waiting starts, so that signals and reports handled in the meantime do not
    // begin a second end. completeRunners clears it.
    m_abortingRunners = true;
    QThreadPool* pool = m_threadPool ? m_threadPool : QThreadPool::globalInstance();
    const QList<ImageLoaderRunner*> out = m_runners.keys();
    m_runners.clear();
    if (m_runnerShared && m_runnerShared->done) {
        // A loader that waits for its images has every runner back already; it deletes those
        // left in its list.
        completeRunners();
        return;
    }
    // tryTake succeeds only for a runner no thread has begun. Such a runner will not report, so
    // nobody else would delete it.
    for (ImageLoaderRunner* runner : out) {
        if (pool->tryTake(runner))
            delete runner;
    }
    // Runners already running read the mapping until they end, and so do the stores of what they
    // decoded; their hand-backs, queued behind the completion, find no entry and only delete them.
    // The rows of pictures decoded are written still: each belongs to an item stored already, and
    // a picture never shown lets its row go with its handle.
    pool->waitForDone();
    if (m_imageStore)
        m_imageStore->waitForDone();
    if (m_rowWriter)
        m_rowWriter->waitForDone();
    LoadJob* job = m_currentJob;
    // Queued because the abort may have been called from deep inside handleRunnerFinished or a
    // receiver of its signal, which still use the load's state. The job is compared again when the
    // call arrives, as the load may have ended by then.
    QMetaObject::invokeMethod(
        this,
        [this, job]() {
            if (m_currentJob == job)
                completeRunners();
        },
        Qt::QueuedConnection);
}

// The end of a load that came as far as the mapping, be it complete, failed or aborted: settles
// checksum and rows, notes the sections of a good load, clears the state and calls finishLoad. A
// second call finds no job and returns.
void SaveFileLoader::completeRunners()
{
    LoadJob* job = m_currentJob;
    if (!job)
        return;
    disconnect(m_cancelConnection);
    // The hash reads the file that goes below, and the record of what it holds is keyed by it.
    settleChecksum(job);
    // Nothing may report into the runners' shared state once it goes.
    if (m_rowWriter)
        m_rowWriter->waitForDone();
    // Applied a last time while the job and the shared state still exist, so items whose row
    // failed late lose their picture too.
    applyRowOutcomes();
    // Only a file read whole can be updated in place by the next save: its sections are known.
    if (job->errors.isEmpty() && !job->isCanceled() && m_finishedRunners == m_runnerCount) {
        QHash<qint32, WrittenSection> read;
        for (GraphicsImageItem* item : std::as_const(m_runnerItems)) {
            // A borrowed picture does not count as coming from a source. An own one does when it
            // cannot be rendered, or when it is linked and the linked file is there.
            const bool fromSource = !m_referenceItems.value(item)
                && (!item->canRenderImage() || (item->isLinked() && QFileInfo(item->source()).isFile()));
            read.insert(qint32(item->getId()), writtenSectionOf(item, fromSource));
        }
        // Keeps the record small: when eight files are noted, the list is emptied before the next
        // one goes in.
        if (m_writtenSections.size() >= 8)
            m_writtenSections.clear();
        m_writtenSections.insert(m_loadedChecksum, read);
    }
    m_waitingItems.clear();
    m_decodedImages.clear();
    m_unwrittenImages.clear();
    m_writtenImages.clear();
    m_failedImages.clear();
    m_runners.clear();
    m_runnerItems.clear();
    m_referenceItems.clear();
    // On each way here the runners have ended or were not started, so nothing of theirs reads the
    // mapping any more. It is undone before the file that owns it is closed and deleted.
    if (m_mappedFile) {
        if (m_mappedData)
            m_mappedFile->unmap(m_mappedData);
        m_mappedFile->close();
        delete m_mappedFile;
    }
    m_mappedFile = nullptr;
    m_mappedData = nullptr;
    // The members are reset before finishLoad, so whatever that sets off meets no half-ended load.
    m_currentJob = nullptr;
    m_abortingRunners = false;
    m_runnerShared.reset();
    finishLoad(job);
}

// Common start of the loaders for versions 1.2 to 1.5, called with the stream just behind the
// header. False means that the load has been ended here already, with or without an error, and the
// caller has only to return.
bool SaveFileLoader::beginOldLoad(const SaveMetadata& metadata, LoadJob* job, int progressMaximum,
                                  QDataStream& stream)
{
    if (metadata.itemCount <= 0) {
        finishLoad(job);
        return false;
    }
    setProgressRange(0, progressMaximum, job);
    Q_EMIT sceneClearRequested(true);
    if (const auto stored = storeLoadInfo(m_file->fileName(), metadata.actualChecksum, true); stored.hasError()) {
        failLoad(job, withDetail(ErrorCodes::loaderr, stored.error()));
        return false;
    }
    readSceneState(stream, metadata, job);
    return true;
}

// Takes the item over. On false it has been deleted and the load has failed, so the caller must
// neither use the item nor end the load again.
bool SaveFileLoader::storeOldItem(GraphicsItem* item, LoadJob* job)
{
    const Result<qint64> stored = m_serializer->storeItems(item, item->getId());
    if (stored.hasError()) {
        delete item;
        failLoad(job, withDetail(ErrorCodes::loaderr, stored.error()));
        return false;
    }
    item->setId(stored.value());
    generateItem(item, job);
    return true;
}

void SaveFileLoader::loadVersion13(SaveMetadata metadata, LoadJob* job)
{
    // These records carry a crop polygon between the picture's measures and its pixels.
    loadRawPixelRecords(metadata, job, true);
}

void SaveFileLoader::loadVersion12(SaveMetadata metadata, LoadJob* job)
{
    // The same records without the crop polygon; reading one here would swallow the first pixels.
    loadRawPixelRecords(metadata, job, false);
}

// Works record by record: fields, raw pixels, then storing and showing before the next one is
// read. Items shown before a failure or cancel are therefore not taken back here.
void SaveFileLoader::loadRawPixelRecords(const SaveMetadata& metadata, LoadJob* job, bool withCropPolygon)
{
    QDataStream stream(m_file);
    // The oldest records were written with an older stream version.
    stream.setVersion(17);
    if (!beginOldLoad(metadata, job, metadata.itemCount, stream))
        return;
    for (int index = 0; index < metadata.itemCount; ++index) {
        // A file that ends between two records ends the load without an error; one that ends
        // inside a record is reported as corrupt below.
        if (job->isCanceled() || m_file->atEnd())
            break;
        QString name;
        float opacity = 1;
        QTransform transform;
        qint32 byteCount = 0;
        qint32 width = 0;
        qint32 height = 0;
        qint32 format = 0;
        QPolygonF crop;
        readBoundedString(stream, name);
        stream >> opacity >> transform >> byteCount >> width >> height >> format;
        if (withCropPolygon)
            readBoundedPolygon(stream, crop);
        if (stream.status() != QDataStream::Ok || byteCount < 0 || byteCount > streamBytesLeft(stream)) {
            failLoad(job, fileNameDetail(ErrorCodes::loadcorrupt, m_file->fileName()));
            return;
        }
        // The pixels are read only as far as the file holds them, and become an image only when
        // they fill one of a known format: no size from the file allocates more than it has.
        QByteArray pixels(byteCount, Qt::Uninitialized);
        if (stream.readRawData(pixels.data(), byteCount) != byteCount) {
            failLoad(job, fileNameDetail(ErrorCodes::loadcorrupt, m_file->fileName()));
            return;
        }
        QImage image;
        const auto imageFormat = QImage::Format(format);
        if (width > 0 && height > 0 && format > QImage::Format_Invalid && format < QImage::NImageFormats) {
            // Rows are padded to whole groups of 4 bytes: 10 pixels of 24 bits are 240 bits, (240
            // + 31) / 32 = 8 groups, so 32 bytes. The 64-bit width keeps the product from
            // overflowing.
            const qint64 bytesPerLine = (qint64(width) * QImage::toPixelFormat(imageFormat).bitsPerPixel() + 31) / 32 * 4;
            // More bytes than the rows need are accepted, fewer are not. The image first lies over
            // the buffer in pixels, which goes at the end of this round, so the copy gives it
            // memory of its own.
            if (bytesPerLine > 0 && bytesPerLine <= std::numeric_limits<int>::max()
                && bytesPerLine * height <= byteCount)
                image = QImage(reinterpret_cast<const uchar*>(pixels.constData()), width, height,
                               qsizetype(bytesPerLine), imageFormat)
                            .copy();
        }
        // Counted before the skip below, so a record without a usable image moves the progress
        // too.
        setProgress(index + 1, job);
        if (image.isNull())
            continue;
        // The pixels are encoded as PNG because the record handed to cacheImageData names that
        // format.
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        ImageData record;
        record.format = QStringLiteral("PNG");
        record.data = png;
        Result<ResourceHandle> cached = cacheImageData(record, {}, job->decodeContext());
        if (cached.hasError()) {
            failLoad(job, withDetail(ErrorCodes::loaderr, cached.error()));
            return;
        }
        auto* item = new GraphicsImageItem(name);
        item->setImage(cached.value());
        // The position in the file serves as id, which fits the next id readSceneState derives
        // from the item count. A skipped record leaves a gap.
        item->setId(index);
        item->setOpacity(opacity);
        item->setTransform(transform);
        if (withCropPolygon && !crop.isEmpty()) {
            item->setCropPath(polygonPath(crop));
        }
        if (!storeOldItem(item, job))
            return;
    }
    finishLoad(job);
}

// In the file the pictures come first, then the item records, then the folder. The records are
// read first, then the sections, then references are resolved; only after that is anything stored
// or shown, so a corrupt record or a cancel among the sections can still drop everything.
void SaveFileLoader::loadVersion15(SaveMetadata metadata, LoadJob* job)
{
    const QString path = m_file->fileName();
    QDataStream stream(m_file);
    stream.setVersion(headerStreamVersion);
    // An image counts twice, once for its section and once for being stored: 10 images make a
    // range of 20.
    if (!beginOldLoad(metadata, job, 2 * metadata.itemCount, stream))
        return;
    if (!metadata.imageSections.isEmpty() && !m_file->seek(metadata.imageSections.last().end)) {
        failLoad(job, withDetail(ErrorCodes::loaderr, deviceError(m_file)));
        return;
    }
    QList<GraphicsItem*> items;
    // Holds the images alone in file order, so the one at index k belongs to section k. items also
    // has the notes.
    QList<GraphicsImageItem*> images;
    QHash<GraphicsImageItem*, QString> sources;
    auto corrupt = [&]() {
        deleteItems(items);
        Q_EMIT brokenItemMetadataDetected(job, false);
        failLoad(job, fileNameDetail(ErrorCodes::loadcorrupt, path));
    };
    while (images.size() < metadata.itemCount && !m_file->atEnd()) {
        QString source;
        QString name;
        float opacity = 1;
        QTransform transform;
        qint32 id = -1;
        double z = 0;
        QPointF offset;
        QPolygonF crop;
        qint32 noteCount = 0;
        readBoundedString(stream, source);
        readBoundedString(stream, name);
        stream >> opacity >> transform >> id >> z >> offset;
        readBoundedPolygon(stream, crop);
        stream >> noteCount;
        if (stream.status() != QDataStream::Ok || noteCount < 0)
            return corrupt();
        auto* image = new GraphicsImageItem(name);
        image->setId(id);
        image->setOpacity(opacity);
        image->setTransform(transform);
        image->setImageTransform(QTransform::fromTranslate(-offset.x(), -offset.y()));
        if (!crop.isEmpty()) {
            image->setCropPath(polygonPath(crop));
        }
        // A NaN compares false with everything and would upset the sort by z in
        // normalizeLoadedItems.
        image->setZValue(std::isfinite(z) ? z : 0.0);
        items.append(image);
        images.append(image);
        sources.insert(image, source);
        if (!readOldGenerationNotes(stream, noteCount, image, items))
            return corrupt();
    }
    // The folder follows the records; the sections below move the device away from it.
    if (const auto stored = readLastSaveFolder(stream, m_serializer); stored.hasError()) {
        deleteItems(items);
        failLoad(job, withDetail(ErrorCodes::loaderr, stored.error()));
        return;
    }
    // The notes need their ids first, because normalizeLoadedItems compares ids to find repeated
    // ones.
    numberOldGenerationNotes(items);
    normalizeLoadedItems(items);

    // The sections, one per image in order: bytes decoded here, references resolved below.
    QList<ResourceHandle> handles;
    QList<qint32> references;
    const qint64 size = m_file->size();
    for (qsizetype k = 0; k < metadata.imageSections.size(); ++k) {
        const ImageSection& section = metadata.imageSections.at(k);
        ResourceHandle handle;
        qint32 reference = -1;
        if (section.start >= 0 && section.end >= section.start && section.end <= size && m_file->seek(section.start)) {
            const QByteArray bytes = m_file->read(section.end - section.start);
            // Four bytes cannot be a PNG, whose signature alone takes eight; they hold the id of
            // the image whose picture is shared.
            if (bytes.size() == 4) {
                QDataStream in(bytes);
                in >> reference;
            } else if (bytes.size() == section.end - section.start) {
                ImageData record;
                record.source = record.origin = sources.value(images.value(k));
                record.format = QStringLiteral("PNG");
                record.data = bytes;
                // A failure here does not end the load. The handle stays invalid with a reference
                // of -1, and the next loop turns the item into a link to its source.
                const Result<ResourceHandle> cached = cacheImageData(record, {}, job->decodeContext());
                if (cached.isOk())
                    handle = cached.value();
            }
        }
        handles.append(handle);
        references.append(reference);
        setProgress(int(k + 1), job);
        // Nothing has been stored or shown yet, so the items can simply be deleted.
        if (job->isCanceled()) {
            deleteItems(items);
            finishLoad(job);
            return;
        }
    }
    for (qsizetype k = 0; k < images.size(); ++k) {
        GraphicsImageItem* image = images.at(k);
        if (handles.value(k).isValid()) {
            image->setImage(handles.at(k));
        } else if (references.value(k, -1) == -1) {
            // Neither own bytes nor a reference: the picture becomes a link to the source path in
            // the record. If that cannot be cached either, the item stays without a picture.
            ImageData record;
            record.source = record.origin = sources.value(image);
            record.format = QStringLiteral("PNG");
            record.linked = 1;
            const Result<ResourceHandle> cached = cacheImageData(record, {}, job->decodeContext());
            if (cached.isOk())
                image->setImage(cached.value());
        } else {
            for (GraphicsImageItem* lender : std::as_const(images)) {
                // Only an image that can be rendered lends its picture; if none is found, the item
                // stays without one.
                if (lender->getId() == references.at(k) && lender->canRenderImage()) {
                    image->setImage(lender->imageHandle());
                    break;
                }
            }
        }
    }
    int stored = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Result<qint64> id = m_serializer->storeItems(items.at(i), items.at(i)->getId());
        if (id.hasError()) {
            // The items stored before this one stay and are shown before the failure is reported.
            discardFrom(items, i);
            for (GraphicsItem* item : std::as_const(items)) {
                if (!item->parentGraphicsItem())
                    generateItem(item, job);
            }
            failLoad(job, withDetail(ErrorCodes::loaderr, id.error()));
            return;
        }
        items.at(i)->setId(id.value());
        // Goes on from where the sections left off: with 10 sections the third stored image
        // reports 13. Notes do not count.
        if (qobject_cast<GraphicsImageItem*>(items.at(i)))
            setProgress(int(metadata.imageSections.size()) + ++stored, job);
    }
    for (GraphicsItem* item : std::as_const(items)) {
        if (!item->parentGraphicsItem())
            generateItem(item, job);
    }
    finishLoad(job);
}

// These records hold the PNG inline, between the item's fields and its count of notes. The method
// first reads the records whole, then caches, stores and shows one image after the other, so a
// corrupt record is found before anything is stored.
void SaveFileLoader::loadVersion14(SaveMetadata metadata, LoadJob* job)
{
    const QString path = m_file->fileName();
    QDataStream stream(m_file);
    stream.setVersion(17);
    if (!beginOldLoad(metadata, job, metadata.itemCount, stream))
        return;
    // The records are read whole first: their notes carry no ids and take ids above all images'.
    QList<GraphicsItem*> items;
    QList<std::pair<GraphicsImageItem*, QByteArray>> records;
    QHash<GraphicsImageItem*, QString> sources;
    auto corrupt = [&]() {
        deleteItems(items);
        failLoad(job, fileNameDetail(ErrorCodes::loadcorrupt, path));
    };
    for (int index = 0; index < metadata.itemCount && !m_file->atEnd(); ++index) {
        QString source;
        QString name;
        float opacity = 1;
        QTransform transform;
        QPolygonF crop;
        qint32 id = -1;
        readBoundedString(stream, source);
        readBoundedString(stream, name);
        stream >> opacity >> transform;
        readBoundedPolygon(stream, crop);
        stream >> id;
        if (stream.status() != QDataStream::Ok)
            return corrupt();
        // Reads straight from the file between two reads of the stream. That works because
        // QDataStream keeps no buffer of its own and both share the file's position.
        const QByteArray png = readInlinePng(m_file, job->decodeContext());
        if (png.isEmpty())
            return corrupt();
        auto* image = new GraphicsImageItem(name);
        image->setId(id);
        image->setOpacity(opacity);
        image->setTransform(transform);
        if (!crop.isEmpty()) {
            image->setCropPath(polygonPath(crop));
        }
        items.append(image);
        records.append({ image, png });
        sources.insert(image, source);
        qint32 noteCount = 0;
        stream >> noteCount;
        if (stream.status() != QDataStream::Ok || noteCount < 0)
            return corrupt();
        if (!readOldGenerationNotes(stream, noteCount, image, items))
            return corrupt();
    }
    numberOldGenerationNotes(items);

    for (qsizetype r = 0; r < records.size(); ++r) {
        auto& [image, png] = records[r];
        ImageData record;
        record.source = record.origin = sources.value(image);
        record.format = QStringLiteral("PNG");
        record.data = png;
        // The record shares these bytes. Clearing the list's reference lets them go with the
        // record, so the PNG data of images already done does not pile up.
        png.clear();
        const Result<ResourceHandle> cached = cacheImageData(record, {}, job->decodeContext());
        auto failRest = [&](const Error& error) {
            // Images before r have been handed on and are left alone. Deleting an image takes its
            // notes with it, so the notes need no loop of their own.
            for (qsizetype rest = r; rest < records.size(); ++rest)
                delete records.at(rest).first;
            failLoad(job, withDetail(ErrorCodes::loaderr, error));
        };
        if (cached.hasError())
            return failRest(cached.error());
        image->setImage(cached.value());
        // The image comes first, so it has its database id before its notes are stored.
        QList<GraphicsItem*> stored { image };
        stored += image->childGraphicsItems(false);
        for (GraphicsItem* item : std::as_const(stored)) {
            const Result<qint64> id = m_serializer->storeItems(item, item->getId());
            if (id.hasError())
                return failRest(id.error());
            item->setId(id.value());
        }
        generateItem(image, job);
        setProgress(int(r + 1), job);
        // The image just shown stays, so the dropping begins one further on; the load then ends
        // through finishLoad like a complete one.
        if (job->isCanceled()) {
            for (qsizetype rest = r + 1; rest < records.size(); ++rest)
                delete records.at(rest).first;
            break;
        }
    }
    finishLoad(job);
}
