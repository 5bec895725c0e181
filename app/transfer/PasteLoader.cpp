#include "transfer/PasteLoader.h"

#include "core/ErrorCodes.h"
#include "core/TrString.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageData.h"
#include "images/ImageResources.h"
#include "images/ImageRowWriter.h"
#include "images/LoadJob.h"
#include "images/NewItemFunctions.h"
#include "images/SceneSerializer.h"
#include "scene/BigRational.h"
#include "scene/GraphicsItem.h"
#include "scene/ItemUtils.h"
#include "scene/ToastHandler.h"
#include "transfer/ItemStreamLoader.h"
#include "transfer/LocalCommandHandler.h"
#include "transfer/LocalMessageUtils.h"
#include "transfer/LocalServer.h"

#include <QIODevice>
#include <QDataStream>
#include <QDebug>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <QReadLocker>
#include <QRegularExpression>
#include <QWriteLocker>

#include <cerrno>
#include <limits>
#include <optional>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

const QString pasteCommand = QStringLiteral("requestPasteData");
const QString exchangeVersion = QStringLiteral("2.0");
const QByteArray nextMessage = QByteArrayLiteral("next");
// Records asked for and not yet received: enough to keep both instances busy, few enough that a
// slow receiver does not make the sender hold many pictures in its socket buffer.
constexpr qint32 recordsAhead = 3;

// Decoder threads beside the exchange's: the exchange (this instance's socket thread, the other
// instance's serving and reading threads, the row writer) runs a few threads at once; decoding on
// every core would leave it waiting for cores, and decoding keeps pace with the exchange on fewer.
int decoderThreadCount()
{
    return qMax(2, QThread::idealThreadCount() - 4);
}

// Nice steps the decoder threads run below the others: they take the cores the exchange leaves,
// and the exchange, which every picture waits for, is not queued behind them.
constexpr int decoderNiceSteps = 5;

// Once on each decoder thread; the pool runs nothing else on its threads.
void lowerDecoderPriority()
{
#ifdef Q_OS_LINUX
    static thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    // A nice value belongs to a thread here, not to the whole process.
    const id_t thread = id_t(gettid());
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (errno == 0)
        setpriority(PRIO_PROCESS, thread, qMin(19, current + decoderNiceSteps));
#endif
}

void setStreamFormat(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_5_15);
    stream.setByteOrder(QDataStream::BigEndian);
}

// The message of one picture: its record as the record's stream operator writes it, then the ids
// of the copied items that show it. Written and read only here.
QByteArray recordMessage(const ImageData& record, const QList<qint64>& itemIds)
{
    QByteArray message;
    // Room for the whole record at once, so that a picture of megabytes is copied into the
    // message once instead of again each time the message grows.
    message.reserve(record.data.size() + 2 * (record.origin.size() + record.source.size() + record.format.size())
                    + 8 * itemIds.size() + 64);
    QDataStream stream(&message, QIODevice::WriteOnly);
    setStreamFormat(stream);
    stream << record << quint32(itemIds.size());
    for (qint64 id : itemIds)
        stream << id;
    return message;
}

// The record and the item ids of a message from another instance; false when it is not whole. The
// id count is checked against what the message holds, so that a peer cannot make this process
// allocate for ids it never sends.
bool readRecordMessage(const QByteArray& message, ImageData& record, QList<qint64>& ids)
{
    QDataStream stream(message);
    setStreamFormat(stream);
    quint32 count = 0;
    stream >> record >> count;
    if (stream.status() != QDataStream::Ok
        || qint64(count) * qint64(sizeof(qint64)) > stream.device()->bytesAvailable())
        return false;
    ids.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        qint64 id = 0;
        stream >> id;
        ids.append(id);
    }
    return stream.status() == QDataStream::Ok;
}

} // namespace

// One paste whose pictures come from another instance: it outlives the call that started it and
// ends once, however the exchange ends.
struct PasteLoader::RemotePaste
{
    // The outcome of one received record, kept in arrival order: the pictures are decoded in
    // parallel, but their errors and the handles of their items are taken in order.
    struct Picture
    {
        Result<ResourceHandle> handle;
        QList<qint64> ids;
    };

    void setPicture(qsizetype index, Result<ResourceHandle> handle, QList<qint64> ids)
    {
        QMutexLocker locker(&mutex);
        pictures[index].handle = std::move(handle);
        pictures[index].ids = std::move(ids);
        if (--pending == 0)
            stored.wakeAll();
    }

    void waitForPictures()
    {
        QMutexLocker locker(&mutex);
        while (pending > 0)
            stored.wait(&mutex);
    }

    // Writer thread: the row of a shown picture is written or failed. True when it was the last
    // one the loader waits for.
    bool rowSettled(qint64 imageId, const Error& error)
    {
        QMutexLocker locker(&mutex);
        if (error.isSet())
            failedRows.append({ imageId, error });
        ++rowsSettled;
        return waitingForRows && rowsSettled == rowsQueued;
    }

    QMutex mutex;
    QWaitCondition stored;
    QList<Picture> pictures;
    // Records still being read or decoded.
    int pending = 0;
    // Rows handed to the writer, rows written or failed, and the failures in the order they came.
    int rowsQueued = 0;
    int rowsSettled = 0;
    QList<QPair<qint64, Error>> failedRows;
    // The exchange is over: the last row settled ends the job.
    bool waitingForRows = false;

    PasteLoader* loader = nullptr;
    LoadJob* job = nullptr;
    QList<GraphicsItem*> items;
    QPointF offset;
    qint32 expected = 0;
    qint32 received = 0;
    // Records asked for with "next" so far.
    qint32 requested = 0;
    bool headerRead = false;
    bool ended = false;
    bool finished = false;
    // The pasted image items by the id of the picture they show, while its row may still fail.
    QHash<qint64, QList<GraphicsImageItem*>> showing;
};

// The records of one exchange, read from the scene database and made into messages on the reader
// threads ahead of the requests for them, so that a "next" is answered from memory. Reads start in
// order and only while the messages kept unsent stay under a bound; each message is kept under its
// place in the copy, whatever order the reads end in.
struct PasteLoader::ReadAhead
{
    struct Record
    {
        QByteArray message;
        Error error;
    };

    // Starts further reads; with the mutex held.
    void startReads()
    {
        while (!stopped && nextRead < groups.size() && reading < readerCount && heldBytes < readAheadBytes) {
            const int index = nextRead++;
            ++reading;
            // Each read owns its handle: one handle object is not for two threads at once.
            ResourceHandle handle = handles.at(index);
            QList<qint64> itemIds = groups.at(index).second;
            const qint64 imageId = groups.at(index).first;
            pool->start([self = self.lock(), index, imageId, handle, itemIds]() {
                if (self)
                    self->read(index, imageId, handle, itemIds);
            });
        }
    }

    void read(int index, qint64 imageId, const ResourceHandle& handle, const QList<qint64>& itemIds)
    {
        Record record;
        Result<ImageData> read = serializer->getImage(imageId);
        // Asked after the read: once the scene the picture was copied from has gone, its id may name
        // another scene's row, which is not what was copied.
        if (!handle.isValid())
            record.error = Error(ErrorCodes::imgloaderr);
        else if (read.hasError())
            record.error = read.error();
        // After a failed read the other side gets an empty record.
        record.message = recordMessage(record.error.isSet() ? ImageData() : read.value(), itemIds);
        read = Result<ImageData>();
        {
            QMutexLocker locker(&mutex);
            --reading;
            if (stopped)
                return;
            heldBytes += record.message.size();
            ready.insert(index, std::move(record));
            startReads();
        }
        recordReady();
    }

    // Loader thread: the record at the index once read, with the bytes it held set free.
    std::optional<Record> take(int index)
    {
        QMutexLocker locker(&mutex);
        auto it = ready.find(index);
        if (it == ready.end())
            return std::nullopt;
        Record record = std::move(it.value());
        ready.erase(it);
        heldBytes -= record.message.size();
        startReads();
        return record;
    }

    void stop()
    {
        QMutexLocker locker(&mutex);
        stopped = true;
        ready.clear();
        heldBytes = 0;
    }

    // Unsent messages beyond this many bytes wait for requests before further reads start. A few
    // records are enough for the reader to stay ahead of the requests, and messages sent soon
    // give their memory back soon: read further ahead, they would need more of it.
    static constexpr qint64 readAheadBytes = qint64(8) << 20;

    QMutex mutex;
    std::weak_ptr<ReadAhead> self;
    QThreadPool* pool = nullptr;
    SceneSerializer* serializer = nullptr;
    int readerCount = 1;
    // Image row id with the ids of the copied items that show it, both ascending, and its handle.
    QList<QPair<qint64, QList<qint64>>> groups;
    QList<ResourceHandle> handles;
    QHash<int, Record> ready;
    int nextRead = 0;
    int reading = 0;
    qint64 heldBytes = 0;
    bool stopped = false;
    // Any thread: a record was read.
    std::function<void()> recordReady;
};

// One exchange in which this instance sends the pictures of its copy.
struct PasteLoader::ServeState
{
    LoadJob* job = nullptr;
    // The pictures stay in the cache until they were sent, even when a new copy comes.
    QList<ResourceHandle> handles;
    int count = 0;
    int sent = 0;
    // Requests received and not yet answered, answered in the order they came.
    int requested = 0;
    bool ended = false;
    std::shared_ptr<ReadAhead> reads;
};

PasteLoader::PasteLoader(ItemStreamLoader& itemStreamLoader, LocalServer& localServer, SceneSerializer& serializer,
                         ToastHandler& toastHandler)
    : itemStreamLoader(itemStreamLoader)
    , localServer(localServer)
    , serializer(serializer)
    , toastHandler(toastHandler)
{
    decoders.setMaxThreadCount(decoderThreadCount());
    // Kept for the program's life: the scene database keeps a connection per thread.
    readers.setMaxThreadCount(readerThreads);
    readers.setExpiryTimeout(-1);
    localServer.registerCommand(pasteCommand, this,
                                [this](QByteArray data, LocalCommandHandler* handler) { serveRequest(data, handler); });
}

PasteLoader::~PasteLoader()
{
    // Pictures still decoding or storing write into states that outlive this loader, and records
    // still read for another instance read the database.
    decoders.waitForDone();
    readers.waitForDone();
    // The rows of pictures shown are written before the database goes.
    rowWriter.reset();
    QWriteLocker locker(&lock);
    copiedImages.clear();
}

bool PasteLoader::isServerKey(const QString& key)
{
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
    return form.match(key).hasMatch();
}

void PasteLoader::setCopiedImages(QMap<qint64, ResourceHandle> images)
{
    QWriteLocker locker(&lock);
    copiedImages = std::move(images);
    // A reader's first read opens its thread's connection to the scene database, which costs as
    // much as reading a dozen pictures: done once, while nobody waits, rather than when another
    // instance asks for the first record. Started together, the reads run on threads of their own.
    if (!readerPrepared && !copiedImages.isEmpty()) {
        readerPrepared = true;
        SceneSerializer* database = &serializer;
        const qint64 imageId = copiedImages.first().resourceId();
        for (int i = 0; i < readerThreads; ++i)
            readers.start([database, imageId]() { database->getImageMetadata(imageId); });
    }
}

QMap<qint64, ResourceHandle> PasteLoader::copiedImageHandles() const
{
    QReadLocker locker(&lock);
    return copiedImages;
}

void PasteLoader::paste(QByteArray data, QPointF position, LoadJob* job)
{
    job = startJob(job, Tr("PasteLoader", "Pasting"));

    QDataStream stream(&data, QIODevice::ReadOnly);
    setStreamFormat(stream);
    QString sourceKey;
    stream >> sourceKey;
    // Any program can fill the clipboard: a key that is not a server key of ours could name any
    // socket.
    if (stream.status() != QDataStream::Ok || !isServerKey(sourceKey)) {
        qWarning().noquote() << "Received invalid Brimlow paste data.";
        finishPaste(job);
        return;
    }

    qint32 count = 0;
    QRectF bounds;
    stream >> count >> bounds;
    QList<GraphicsItem*> items;
    if (stream.status() != QDataStream::Ok || count < 0
        || !itemStreamLoader.readItems(QStringLiteral("1.10"), stream, count, items)) {
        qWarning().noquote() << "Failed parsing Brimlow paste data.";
        finishPaste(job);
        return;
    }

    pasteOffset = bounds.center() - position;

    const bool hasImages
        = std::any_of(items.cbegin(), items.cend(), [](GraphicsItem* item) { return item->hasImageData(); });
    if (hasImages && sourceKey != localServer.serverKey()) {
        auto state = std::make_shared<RemotePaste>();
        state->loader = this;
        state->job = job;
        state->items = items;
        state->offset = pasteOffset;
        receivedCount = 0;
        expectedCount = 0;
        // Batches smaller than a load's: the pictures arrive no faster than the exchange brings
        // them, and rows written while it goes on are not left for the end of the paste.
        if (!rowWriter)
            rowWriter = std::make_unique<ImageRowWriter>(serializer, qint64(32) << 20);
        localServer.sendCommandAsync(
            sourceKey, pasteCommand, QByteArray(), this,
            [this, state](QByteArray reply, LocalCommandHandler* handler) { receiveHeader(state, reply, handler); });
        return;
    }

    QReadLocker locker(&lock);
    if (!copiedImages.isEmpty() && !copiedImages.first().isValid()) {
        locker.unlock();
        discard(items);
    } else {
        performPaste(items, job);
    }
    locker.unlock();
    finishPaste(job);
}

void PasteLoader::performPaste(QList<GraphicsItem*> items, LoadJob* job,
                               QHash<qint64, QList<GraphicsImageItem*>>* showing)
{
    QList<Error> errors;
    const QList<GraphicsItem*> stored = storeNewItems(
        items, [this](GraphicsItem* item, int index) { return prepareItem(item, index); }, serializer, errors);
    if (showing) {
        for (GraphicsItem* item : stored) {
            if (auto* image = qobject_cast<GraphicsImageItem*>(item))
                (*showing)[image->imageHandle().resourceId()].append(image);
        }
    }
    for (GraphicsItem* item : stored) {
        if (!item->parentGraphicsItem())
            generateItem(item, job);
    }
    for (const Error& error : std::as_const(errors))
        job->addError(error);
}

bool PasteLoader::prepareItem(GraphicsItem* item, int)
{
    if (auto* image = qobject_cast<GraphicsImageItem*>(item)) {
        QReadLocker locker(&lock);
        auto it = copiedImages.constFind(item->getId());
        if (it == copiedImages.cend()) {
            qWarning().noquote() << "A pasted image item is missing its image data.";
            return false;
        }
        image->setImage(it.value(), GraphicsImageItem::NoSizeAdjust);
    }
    if (item->parentGraphicsItem())
        return true;
    item->setPosition(item->position() - pasteOffset);
    item->setOrderValue(BigRational(0));
    item->setZValue(std::numeric_limits<double>::lowest());
    return true;
}

void PasteLoader::finishPaste(LoadJob* job)
{
    queueErrorNotice(ErrorCodes::pasteerr, job->errors);
    finishJob(job);
}

void PasteLoader::queueErrorNotice(const Error::Code& code, const QList<Error>& errors)
{
    if (errors.isEmpty())
        return;
    ToastOptions options;
    options.closable = true;
    options.closeOnDetails = true;
    options.timeout = 5000;
    toastHandler.queueError(Error(code, errors), options);
}

void PasteLoader::discard(QList<GraphicsItem*>& items)
{
    removeNestedItems(items);
    qDeleteAll(items);
    items.clear();
    QWriteLocker locker(&lock);
    copiedImages.clear();
}

void PasteLoader::endRemotePaste(const std::shared_ptr<RemotePaste>& state)
{
    if (state->ended)
        return;
    state->ended = true;
    // Items still waiting for pictures when the exchange broke off are not pasted.
    if (!state->items.isEmpty())
        discard(state->items);
    // Records already received still become pictures and rows: counted before the wait below.
    state->waitForPictures();
    state->pictures.clear();
    finishWhenWritten(state);
}

void PasteLoader::finishWhenWritten(const std::shared_ptr<RemotePaste>& state)
{
    if (state->finished)
        return;
    {
        QMutexLocker locker(&state->mutex);
        if (state->rowsSettled < state->rowsQueued) {
            state->waitingForRows = true;
            locker.unlock();
            // No more pictures are coming to fill the batch.
            rowWriter->flush();
            return;
        }
    }
    state->finished = true;
    applyRowOutcomes(state);
    finishPaste(state->job);
}

void PasteLoader::applyRowOutcomes(const std::shared_ptr<RemotePaste>& state)
{
    QList<QPair<qint64, Error>> failed;
    {
        QMutexLocker locker(&state->mutex);
        failed = std::exchange(state->failedRows, {});
    }
    for (const auto& [imageId, error] : std::as_const(failed)) {
        state->job->addError(error);
        // Left as if the picture had never come: no item points at a row that is not there, and
        // a later paste here does not reuse it.
        for (GraphicsImageItem* item : state->showing.take(imageId)) {
            serializer.updateItemAttributes(item, { QStringLiteral("image") }, { qint64(-1) });
            QMetaObject::invokeMethod(item, [item]() { item->setImage(ResourceHandle()); });
        }
        QWriteLocker locker(&lock);
        for (auto it = copiedImages.begin(); it != copiedImages.end();) {
            if (it.value().resourceId() == imageId)
                it = copiedImages.erase(it);
            else
                ++it;
        }
    }
    state->showing.clear();
}

void PasteLoader::receiveHeader(const std::shared_ptr<RemotePaste>& state, const QByteArray& reply,
                                LocalCommandHandler* handler)
{
    if (!handler || reply.isEmpty() || state->job->isCanceled()) {
        endRemotePaste(state);
        if (handler)
            handler->finish();
        return;
    }
    LoadJob* job = state->job;
    connect(job, &LoadJob::canceledCalled, handler, &LocalCommandHandler::cancelRequested);
    connect(handler, &LocalCommandHandler::done, this, [this, state, handler]() {
        endRemotePaste(state);
        handler->finish();
    });

    QDataStream stream(reply);
    setStreamFormat(stream);
    QString version;
    stream >> version;
    if (stream.status() != QDataStream::Ok || version != exchangeVersion) {
        job->addError(Error(ErrorCodes::pastevererr));
        discard(state->items);
        handler->finish();
        return;
    }
    qint32 count = 0;
    stream >> count;
    // Nothing announced: as for an empty reply, and whatever the peer sends after it is ignored.
    if (stream.status() != QDataStream::Ok || count < 1) {
        discard(state->items);
        handler->finish();
        return;
    }
    state->headerRead = true;
    state->expected = count;
    expectedCount = count;
    setProgressRange(0, count, job);
    // An image record may be far larger than a request.
    handler->setFrameLimit(localMaxFrameLimit);
    connect(handler, &LocalCommandHandler::readDone, this,
            [this, state, handler](const QByteArray& data) { receiveImage(state, data, handler); });
    requestImages(state, handler);
}

void PasteLoader::requestImages(const std::shared_ptr<RemotePaste>& state, LocalCommandHandler* handler)
{
    // A few records are asked for ahead, so that the other instance reads and sends the next ones
    // while this one takes in the last: each "next" still gets exactly one record, and no more
    // are asked for than were announced.
    while (state->requested < state->expected && state->requested - state->received < recordsAhead) {
        state->requested += 1;
        handler->write(nextMessage);
    }
}

void PasteLoader::receiveImage(const std::shared_ptr<RemotePaste>& state, const QByteArray& reply,
                               LocalCommandHandler* handler)
{
    if (state->ended || state->received >= state->expected)
        return;
    LoadJob* job = state->job;

    state->received += 1;
    receivedCount = state->received;
    const bool last = state->received == state->expected;
    // The next request goes out before this record is even read: reading, decoding and storing
    // it all happen off the exchange's path.
    requestImages(state, handler);

    qsizetype index = 0;
    {
        QMutexLocker locker(&state->mutex);
        index = state->pictures.size();
        state->pictures.append({ Error(ErrorCodes::pastedatainvalid), {} });
        ++state->pending;
    }
    // Read and decoded on a pool thread while the next record arrives, shown as soon as it is
    // decoded, its row written afterwards in a commit shared with the pictures decoded beside it.
    ImageRowWriter* rows = rowWriter.get();
    SceneSerializer* database = &serializer;
    decoders.start([state, index, reply, rows, database]() {
        lowerDecoderPriority();
        ImageData record;
        QList<qint64> ids;
        const bool read = readRecordMessage(reply, record, ids);
        const bool usable = read && ((record.linked == 1 && !record.source.isEmpty()) || !record.data.isEmpty());
        if (!usable) {
            state->setPicture(index, Error(ErrorCodes::pastedatainvalid), {});
            return;
        }
        ImageCache::CacheOptions options;
        options.keepUndecodable = false;
        options.refreshExisting = false;
        ImageCache* cache = stillImageCache(record);
        const qint64 imageId = cache ? database->reserveImageId() : -1;
        // A picture once begun is decoded whole on its decoder thread.
        const DecodeContext context;
        if (imageId < 0) {
            state->setPicture(index, cacheImageData(record, options, context), ids);
            return;
        }
        QImage smallest;
        Result<QImage> decoded = cache->decodeForCache(record, options, context, &smallest);
        const Result<ResourceHandle> cached = cache->cachePendingImage(imageId, record, options, decoded, smallest);
        if (cached.hasError()) {
            state->setPicture(index, cached.error(), {});
            return;
        }
        // Pixels a store keeps count against the writer's bound while the row waits (a cache
        // without levels keeps none), so that decoding far ahead of the disk cannot pile them up.
        const qint64 held = decoded.isOk() ? decoded.value().sizeInBytes() + smallest.sizeInBytes() : 0;
        decoded = Result<QImage>();
        smallest = QImage();
        {
            QMutexLocker locker(&state->mutex);
            ++state->rowsQueued;
        }
        const ResourceHandle handle = cached.value();
        // The report owns a handle of its own: the picture's entry outlives the write even when
        // its items are gone.
        rows->write(std::move(record), imageId, held, [state, cache, handle, imageId](const Error& failed) {
            cache->rowWritten(handle, !failed.isSet());
            if (state->rowSettled(imageId, failed)) {
                PasteLoader* loader = state->loader;
                QMetaObject::invokeMethod(loader, [loader, state]() { loader->finishWhenWritten(state); },
                                          Qt::QueuedConnection);
            }
        });
        // Only once the row is queued: the loader's flush at the end must find it there.
        state->setPicture(index, handle, ids);
    });
    setProgress(state->received, job);

    if (last) {
        state->waitForPictures();
        for (const RemotePaste::Picture& picture : std::as_const(state->pictures)) {
            if (picture.handle.hasError()) {
                job->addError(picture.handle.error());
                continue;
            }
            QWriteLocker locker(&lock);
            for (qint64 id : picture.ids)
                copiedImages[id] = picture.handle.value();
        }
        state->pictures.clear();
        pasteOffset = state->offset;
        const QList<GraphicsItem*> items = std::exchange(state->items, {});
        {
            QReadLocker locker(&lock);
            performPaste(items, job, &state->showing);
        }
        handler->finish();
    }
}

void PasteLoader::endServing(const std::shared_ptr<ServeState>& state, LocalCommandHandler* handler)
{
    if (state->ended)
        return;
    state->ended = true;
    // Reads under way end on their own; what they read is dropped.
    state->reads->stop();
    finishJob(state->job);
    handler->finish();
}

void PasteLoader::serveRequest(const QByteArray&, LocalCommandHandler* handler)
{
    QReadLocker locker(&lock);
    if (copiedImages.isEmpty() || !copiedImages.first().isValid()) {
        locker.unlock();
        Q_EMIT handler->finishExpected();
        handler->write(QByteArray());
        handler->finish();
        return;
    }

    auto state = std::make_shared<ServeState>();
    state->job = startJob(nullptr, Tr("PasteLoader", "Sending paste data"));
    LoadJob* job = state->job;
    // The handler lives on the local server's thread. Only this thread ends it, and only once,
    // so that no message queued here can reach a handler that is gone.
    connect(job, &LoadJob::canceledCalled, handler, &LocalCommandHandler::cancelRequested);
    connect(
        handler, &LocalCommandHandler::done, handler,
        [this, state, handler]() {
            QMetaObject::invokeMethod(this, [this, state, handler]() { endServing(state, handler); },
                                      Qt::QueuedConnection);
        },
        Qt::DirectConnection);

    auto reads = std::make_shared<ReadAhead>();
    reads->self = reads;
    reads->pool = &readers;
    reads->serializer = &serializer;
    reads->readerCount = readerThreads;
    QMap<qint64, QList<qint64>> groups;
    QMap<qint64, ResourceHandle> handles;
    for (auto it = copiedImages.cbegin(); it != copiedImages.cend(); ++it) {
        groups[it.value().resourceId()].append(it.key());
        handles.insert(it.value().resourceId(), it.value());
    }
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        reads->groups.append({ it.key(), it.value() });
        reads->handles.append(handles.value(it.key()));
    }
    locker.unlock();
    state->handles = reads->handles;
    state->count = int(reads->groups.size());
    state->reads = reads;
    // A weak reference: the state ends with the exchange, whatever reads are still under way.
    const std::weak_ptr<ServeState> weakState = state;
    reads->recordReady = [this, weakState, handler]() {
        QMetaObject::invokeMethod(
            this,
            [this, weakState, handler]() {
                if (const std::shared_ptr<ServeState> serving = weakState.lock())
                    sendReady(serving, handler);
            },
            Qt::QueuedConnection);
    };

    connect(handler, &LocalCommandHandler::readDone, this, [this, state, handler](const QByteArray&) {
        if (state->ended)
            return;
        state->requested += 1;
        sendReady(state, handler);
    });
    sentCount = 0;
    setProgressRange(0, state->count, job);
    setProgress(0, job);

    {
        QMutexLocker readsLocker(&reads->mutex);
        reads->startReads();
    }

    QByteArray header;
    QDataStream stream(&header, QIODevice::WriteOnly);
    setStreamFormat(stream);
    stream << exchangeVersion << qint32(state->count);
    handler->write(header);
}

void PasteLoader::sendReady(const std::shared_ptr<ServeState>& state, LocalCommandHandler* handler)
{
    LoadJob* job = state->job;
    while (!state->ended && state->requested > 0) {
        // A message after the last image has nothing to answer: the exchange is over.
        if (job->isCanceled() || state->sent >= state->count) {
            endServing(state, handler);
            return;
        }
        std::optional<ReadAhead::Record> record = state->reads->take(state->sent);
        // Answered once its read ends.
        if (!record)
            return;
        state->requested -= 1;
        if (record->error.isSet())
            job->addError(record->error);
        handler->write(record->message);
        record.reset();
        state->sent += 1;
        sentCount = state->sent;
        setProgress(state->sent, job);

        queueErrorNotice(ErrorCodes::pastesenderr, job->errors);
        if (state->sent == state->count) {
            setProgressRange(0, 0, job);
            Q_EMIT handler->finishExpected();
        }
    }
}

#include "moc_PasteLoader.cpp"
