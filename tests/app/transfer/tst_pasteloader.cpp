/*
 * Pasting is tested here from both ends of the exchange: PasteLoader as the receiver of clipboard
 * bytes, and as the copying side that hands out pictures. An exchange opens with a header holding
 * a version and a record count, after which a "next" message brings a record made of one ImageData
 * and the ids of the items showing it. The other end is played by a child process, by a
 * LocalServer inside the test, or by PictureAsker. Two database subclasses stop writes or reads at
 * a chosen moment, so that a test can look at the state in between. init() builds a new rig and
 * loader for each data row, and some tests replace them with a rig over such a database.
 */
#include "helper_SceneLoaderRig.h"
#include "helper_RefusedRows.h"

#include "core/ErrorCodes.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/LoadJob.h"
#include "scene/BigRational.h"
#include "scene/GraphicsGroupItem.h"
#include "storage/SceneSerializerSqlite.h"
#include "transfer/LocalServer.h"
#include "transfer/PasteLoader.h"

#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QWaitCondition>
#include "transfer/LocalCommandHandler.h"
#include <QtTest>

#include <atomic>
#include <limits>
#include <memory>

namespace {

// BRIMLOW_BIN_DIR is joined to the literal by the preprocessor, so the macro has to expand to a
// quoted string.
const QString pastePeerProgram = QStringLiteral(BRIMLOW_BIN_DIR "/paste_peer");
// lowest() is the most negative double; min() would be the smallest positive normal one and lie
// above zero.
constexpr double lowestZ = std::numeric_limits<double>::lowest();

// The copying instance in a child process: serves the pictures of its copy until destroyed.
class PastePeer
{
public:
    // Returns once the peer has printed its key line. If the program does not start, exits early
    // or stays silent for 30 seconds, key is left empty, which is why the tests check key before
    // they use the peer.
    explicit PastePeer(const QStringList& arguments)
    {
        // With separate channels, what the peer writes to standard error cannot get in between the
        // lines parsed from standard output; acrossInstances() prints it when the key did not
        // come.
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(pastePeerProgram, arguments);
        if (!process.waitForStarted(10000))
            return;
        while (key.isEmpty() && process.waitForReadyRead(30000)) {
            // Appended rather than replaced: a line can arrive in several pieces, and lines() must
            // later still find what was read while waiting for the key.
            output += QString::fromLocal8Bit(process.readAllStandardOutput());
            for (const QString& line : output.split(QLatin1Char('\n'))) {
                // The prefix "key " is four characters, so mid(4) starts at the key itself;
                // trimmed() takes off a carriage return left by the split at the newline.
                if (line.startsWith(QLatin1String("key ")))
                    key = line.mid(4).trimmed();
            }
        }
    }
    ~PastePeer()
    {
        // Covers both a peer that never started and one that has already exited; neither has a
        // channel left to close.
        if (process.state() == QProcess::NotRunning)
            return;
        // End of input on its standard input is what asks the peer to exit. One that has not gone
        // after ten seconds is killed.
        process.closeWriteChannel();
        if (!process.waitForFinished(10000)) {
            process.kill();
            // Waits for the killed process to be gone, so that the QProcess is not destroyed while
            // it still runs.
            process.waitForFinished();
        }
    }
    // Waits until the peer printed the line (or the limit passed).
    bool waitForLine(const QString& line, int timeoutMs = 30000)
    {
        QElapsedTimer timer;
        timer.start();
        // qWait() keeps this thread's event loop running, which the process output and the objects
        // of this thread depend on. Only a whole line matches, so "served 0" is not found in
        // "served 01".
        while (!lines().contains(line) && timer.elapsed() < timeoutMs)
            QTest::qWait(10);
        // Looks once more instead of returning the loop's result, so a line that came during the
        // last wait still counts.
        return lines().contains(line);
    }
    QStringList lines()
    {
        // Nothing is consumed: output grows and the full history is split again on each call. That
        // lets cancelEndsBothJobsOnce() count how often a line was printed.
        output += QString::fromLocal8Bit(process.readAllStandardOutput());
        return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QProcess process;
    // Goes into the clipboard bytes as the address of the copying instance; empty when the start
    // failed.
    QString key;
    QString output;
};

// Builds an item centred on its position. The id is also put into the name, because a pasted item
// gets a new id while its name survives, and the tests find out from the name which item they
// hold. The caller owns the result.
GraphicsImageItem* makeImageItem(qint64 id, const QPointF& position, const QSize& size)
{
    auto* item = new GraphicsImageItem(QStringLiteral("image %1").arg(id));
    item->setId(id);
    // The lambda is called on the spot, so its reference to size does not outlive this call.
    item->setCropPath([&size]() {
        QPainterPath path;
        // A size of 40 x 30 gives a rectangle from (-20, -15) to (20, 15), around the item's own
        // origin.
        path.addRect(QRectF(QPointF(-size.width() / 2.0, -size.height() / 2.0), QSizeF(size)));
        return path;
    }());
    // Moves the picture's top left corner from the origin to that of the crop rectangle, (-20,
    // -15) for 40 x 30, so the two cover each other.
    item->setImageTransform(QTransform::fromTranslate(-size.width() / 2.0, -size.height() / 2.0));
    item->setItemTransform(QTransform::fromTranslate(position.x(), position.y()));
    // An order value equal to the id shows later whether a paste kept it, as for children, or
    // reset it, as for top-level items.
    item->setOrderValue(BigRational(int(id)));
    return item;
}

// Writes what a copy puts on the clipboard: key, number of top-level items, bounds, then the items
// themselves. The order is part of the format, and the key decides whether the paste finds the
// pictures in this instance or asks another one for them.
QByteArray clipboardBytes(ItemStreamLoader& stream, const QString& key, const QList<GraphicsItem*>& topLevel,
                          const QRectF& bounds)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Both ends have to agree on the stream version, since QDataStream's encoding of Qt types
    // depends on it. The same version is set on every stream built in these tests.
    out.setVersion(QDataStream::Qt_5_15);
    // The cast fixes the count at 32 bits; the type returned by size() is wider in some Qt
    // versions and would shift the fields behind it.
    out << key << qint32(topLevel.size()) << bounds;
    stream.writeItems(out, topLevel, 0);
    return bytes;
}

// An embedded PNG record as the copying side sends it.
ImageData pastedPngRecord(const QString& source, const QByteArray& bytes)
{
    ImageData image;
    image.format = QStringLiteral("PNG");
    image.origin = image.source = source;
    image.data = bytes;
    return image;
}

// Reduces errors to their code names in their original order, so that one QCOMPARE checks number,
// kind and order together.
QStringList codes(const QList<Error>& errors)
{
    QStringList names;
    for (const Error& error : errors)
        names.append(error.codeName());
    return names;
}

// The real scene database, whose picture rows wait at a gate until the test opens it and are
// refused for pictures of a chosen byte size, as a database that fails to write them would.
class GatedRowSerializer : public SceneSerializerSqlite
{
public:
    using SceneSerializerSqlite::SceneSerializerSqlite;

    // Compared with the byte size of a picture, which cannot be -1, so by default no row is
    // refused. Atomic because the test sets it while another thread does the storing.
    std::atomic<qint64> refusedSize { -1 };
    // Counts arrivals and is not lowered again: above zero means that a batch has reached the gate
    // at some time, not that one is waiting now.
    QAtomicInt waitingAtGate;

    // Has to be called from a thread other than the test's, since it blocks until the test calls
    // openGate(). A batch is noted in batchSizes after the gate opens, and its rows in written
    // after they have been stored.
    void storeImageRows(QList<ImageRow>& rows) override
    {
        {
            QMutexLocker locker(&gateMutex);
            waitingAtGate.fetchAndAddOrdered(1);
            // wait() releases the mutex while it sleeps, so openGate() can take it; the loop sends
            // a spurious wakeup back to sleep.
            while (!gateOpen)
                gateChanged.wait(&gateMutex);
            batchSizes.append(int(rows.size()));
        }
        // Runs without the mutex, so the test can read the lists while the database is busy. A
        // refused row comes back with its error set, which is what the loop below goes by.
        storeRowsRefusingSize(*this, rows, refusedSize.load());
        QMutexLocker locker(&gateMutex);
        for (const ImageRow& row : std::as_const(rows)) {
            if (!row.error.isSet())
                written.append(row.id);
        }
    }

    Result<EmptyResultType> setImagesDeleted(qint64 imageId) override
    {
        {
            // The id is noted before the real deletion runs, so deleted() tells that a deletion
            // was asked for, not that it is finished.
            QMutexLocker locker(&gateMutex);
            deletedRows.append(imageId);
        }
        return SceneSerializerSqlite::setImagesDeleted(imageId);
    }

    void openGate()
    {
        // The gate stays open from here on: later batches pass without waiting.
        QMutexLocker locker(&gateMutex);
        gateOpen = true;
        gateChanged.wakeAll();
    }
    QList<qint64> writtenRows()
    {
        // Hands out a copy made under the mutex, as deleted() and batches() do, so the caller can
        // go through it while the writing thread appends.
        QMutexLocker locker(&gateMutex);
        return written;
    }
    QList<qint64> deleted()
    {
        QMutexLocker locker(&gateMutex);
        return deletedRows;
    }
    QList<int> batches()
    {
        QMutexLocker locker(&gateMutex);
        return batchSizes;
    }

private:
    // Guards gateOpen and the three lists below. refusedSize and waitingAtGate are atomic and are
    // used without it by the test.
    QMutex gateMutex;
    QWaitCondition gateChanged;
    bool gateOpen = false;
    // Ids of rows stored without an error, in the order they were stored.
    QList<qint64> written;
    QList<qint64> deletedRows;
    // One entry per call of storeImageRows(), so the length is the number of batches and an entry
    // the number of rows in one.
    QList<int> batchSizes;
};

// A copying instance in this process that answers "next" with its records in order, sending no
// more than limit of them.
class CopyingSide
{
public:
    CopyingSide(QList<QByteArray> records, int limit)
        : server(pool)
        , records(std::move(records))
        , limit(limit)
    {
        // The constructor's parameters hide the members of the same names, and records has been
        // moved from by now. Inside the lambdas the members are therefore reached through this.
        server.registerCommand(QStringLiteral("requestPasteData"), &context, [this](QByteArray, LocalCommandHandler* handler) {
            QObject::connect(handler, &LocalCommandHandler::readDone, &context, [this, handler](const QByteArray&) {
                // A request beyond the limit or the last record gets no answer and the exchange
                // stays open. With limit 1 and three records the pasting side waits for the second
                // until it cancels.
                if (sent >= this->limit || sent >= this->records.size())
                    return;
                handler->write(this->records[sent]);
                // Emitted right after the last record is written. With a limit below the number of
                // records, sent does not reach that number and the signal is not emitted.
                if (++sent == this->records.size())
                    Q_EMIT handler->finishExpected();
            });
            // ended is what tests wait for before this object is destroyed, so that the exchange
            // is over by then.
            QObject::connect(handler, &LocalCommandHandler::done, &context, [this, handler]() {
                ended = true;
                handler->finish();
            });
            QByteArray header;
            QDataStream out(&header, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_5_15);
            // Announces the full number of records even when limit holds some back; that
            // difference is what keeps the pasting side waiting.
            out << QStringLiteral("2.0") << qint32(this->records.size());
            handler->write(header);
        });
    }

    // Declared before server because server is constructed from it; destruction runs the other way
    // round, so the pool outlives the server.
    QThreadPool pool;
    LocalServer server;
    QObject context;
    QList<QByteArray> records;
    int limit = 0;
    int sent = 0;
    bool ended = false;
};

// Another instance in this process asking for the pictures of a copy: a "next" for every announced
// record at once, or one at a time and once more after the last. It closes the exchange itself
// after finishAfter records when that is given.
class PictureAsker
{
public:
    PictureAsker()
        : server(pool)
    {
    }

    // Starts an exchange and returns at once; the caller waits for closed with its event loop
    // running. finishAfter counts received records, and -1 matches no count, leaving the closing
    // to the other end.
    void ask(const QString& key, bool allAtOnce, int finishAfter = -1)
    {
        // Reset before sending, so a second ask() on the same object starts empty and a wait for
        // closed does not succeed on the exchange before it.
        closed = false;
        records.clear();
        ids.clear();
        messages.clear();
        server.sendCommandAsync(
            key, QStringLiteral("requestPasteData"), QByteArray(), &context,
            [this, allAtOnce, finishAfter](QByteArray reply, LocalCommandHandler* handler) {
                // Without a handler there is no exchange to go on with; closed is still set, so a
                // waiting test moves on to its checks instead of running into the timeout.
                if (!handler) {
                    closed = true;
                    return;
                }
                // The reply to the command is the header: the version text, then the number of
                // records that will follow.
                QDataStream in(reply);
                in.setVersion(QDataStream::Qt_5_15);
                in >> version >> announced;
                // Raises the limit to 67,108,864 bytes before the first "next" goes out, so that
                // it already holds for the first record.
                handler->setFrameLimit(64 * 1024 * 1024);
                QObject::connect(handler, &LocalCommandHandler::readDone, &context,
                                 [this, handler, allAtOnce, finishAfter](const QByteArray& data) {
                                     // Kept undecoded as well, because
                                     // servedMessagesAreTheirRows() compares whole messages byte
                                     // by byte.
                                     messages.append(data);
                                     QDataStream record(data);
                                     record.setVersion(QDataStream::Qt_5_15);
                                     ImageData image;
                                     QList<qint64> itemIds;
                                     record >> image >> itemIds;
                                     records.append(image);
                                     ids.append(itemIds);
                                     // When asking one at a time, each record triggers the next
                                     // request, the last one too. That is the surplus "next" which
                                     // servingEndsOnNextAfterLastImage() relies on.
                                     if (records.size() == finishAfter)
                                         handler->finish();
                                     else if (!allAtOnce)
                                         handler->write("next");
                                 });
                QObject::connect(handler, &LocalCommandHandler::done, &context, [this, handler]() {
                    closed = true;
                    handler->finish();
                });
                // Sent after both signals are connected, so no answer can come unheard. With four
                // records announced, asking all at once writes four requests here; otherwise one
                // goes out and the readDone handler writes the others.
                for (qint32 i = 0; i < (allAtOnce ? announced : 1); ++i)
                    handler->write("next");
            });
    }

    QThreadPool pool;
    LocalServer server;
    QObject context;
    QString version;
    // -1 until a header has been read, so it differs from a header that announces zero records.
    qint32 announced = -1;
    QList<ImageData> records;
    QList<QList<qint64>> ids;
    // Each record's message as it came.
    QList<QByteArray> messages;
    bool closed = false;
};

// The real scene database, whose reads of chosen picture rows fail, or wait until the test lets
// them go: a copying side's reads caught in the middle of an exchange.
class HeldReadSerializer : public SceneSerializerSqlite
{
public:
    using SceneSerializerSqlite::SceneSerializerSqlite;

    // Reads run on other threads while the test sets these ids, hence atomic. A read is compared
    // with failingId first, so an id in both would fail rather than wait.
    std::atomic<qint64> failingId { -2 };
    std::atomic<qint64> heldId { -2 };

    // Both the failure and the wait come before the real read. A held read therefore returns what
    // the database contains after release(), not what it contained when the read was asked for.
    Result<ImageData> getImage(qint64 imageId) override
    {
        if (!beforeRead(imageId))
            return injectedReadFailure();
        return SceneSerializerSqlite::getImage(imageId);
    }

    // Whether the held read has begun.
    bool isHeld()
    {
        // Stays true after release(): it tells that the read got as far as the hold, not that it
        // is still blocked.
        QMutexLocker locker(&holdMutex);
        return held;
    }
    void release()
    {
        // Releases for good. Later reads of the held row find released set and go straight
        // through, which lets a second exchange on the same database run freely.
        QMutexLocker locker(&holdMutex);
        released = true;
        holdChanged.wakeAll();
    }

private:
    static Error injectedReadFailure()
    {
        // The code name matches the "sqliteerr" that the serving tests expect among the errors of
        // the copying side's job.
        return Error(ErrorCodes::sqliteerr, QList<QVariant> { QStringLiteral("injected read failure") });
    }

    // False when the read is to fail; a held read waits until released.
    bool beforeRead(qint64 imageId)
    {
        if (imageId == failingId.load())
            return false;
        if (imageId == heldId.load()) {
            QMutexLocker locker(&holdMutex);
            held = true;
            holdChanged.wakeAll();
            // Checks the flag around the wait, so a release() that came before the read got here
            // is not missed and a spurious wakeup does not let the read go.
            while (!released)
                holdChanged.wait(&holdMutex);
        }
        return true;
    }

    // Guards held and released; the two ids above are atomic and need no lock.
    QMutex holdMutex;
    QWaitCondition holdChanged;
    bool held = false;
    bool released = false;
};

} // namespace

// Fixture and test cases. Most tests build source items, turn them into clipboard bytes, paste
// them and then compare items, job errors, notices and stored rows; the serving tests give the
// loader copied images and ask for them from outside.
class tst_pasteloader : public QObject
{
    Q_OBJECT

    std::unique_ptr<SceneLoaderRig> rig;
    // Handed to the rig through adopt() and not deleted in this class. It is set to null before
    // the rig is destroyed, so it does not point at a loader that is gone.
    PasteLoader* loader = nullptr;

    // A fresh rig and loader over a scene database whose reads the test can fail or hold.
    HeldReadSerializer* useHeldReadRig()
    {
        // Takes down the rig from init() completely before the new one is built.
        loader = nullptr;
        rig.reset();
        HeldReadSerializer* database = nullptr;
        // The factory is called with the rig's server and has to run during construction, because
        // it writes to a local variable. The rig keeps the database; the returned pointer is good
        // for as long as the rig is.
        rig = std::make_unique<SceneLoaderRig>([&database](LocalServer& server) {
            auto made = std::make_unique<HeldReadSerializer>(server);
            database = made.get();
            return made;
        });
        loader = new PasteLoader(rig->itemStream, *rig->server, *rig->serializer, *rig->toasts);
        rig->adopt(loader);
        return database;
    }

    // Runs a paste to its end and returns the top-level items it made. If the job does not end,
    // the list holds one null and jobOut stays untouched, so a failed run does not look like a
    // paste without items, and a test's check of its job pointer catches it.
    QList<GraphicsItem*> pasteAndWait(const QByteArray& data, QPointF position, LoadJob** jobOut = nullptr)
    {
        LoadJob* job = nullptr;
        // A local copy for the lambda, which then depends on nothing in this object while it runs
        // for the loader.
        PasteLoader* target = loader;
        if (!rig->runJob([target, data, position](LoadJob* j) { target->paste(data, position, j); }, &job))
            return { nullptr };
        if (jobOut)
            *jobOut = job;
        return rig->takeGenerated();
    }

    // Starts a paste on the loader thread without waiting for it; cancelAfterFirst cancels it once
    // the first picture is in.
    LoadJob* startPaste(const QByteArray& data, bool cancelAfterFirst)
    {
        // Connected before the paste is queued, so the first progress value cannot be missed.
        auto* job = new LoadJob();
        if (cancelAfterFirst) {
            // Queued to this object, so the cancel comes from the test's thread once its event
            // loop runs, as a user's would, and not from inside the loader's own signal.
            connect(job, &LoadJob::progressChanged, this, [job](int value) {
                if (value == 1)
                    job->cancel();
            }, Qt::QueuedConnection);
        }
        PasteLoader* target = loader;
        // Queued, so paste() runs in the loader's thread and this call returns before it has
        // begun. The data is captured by value because the caller's bytes may be gone by then.
        QMetaObject::invokeMethod(loader, [target, data, job]() { target->paste(data, QPointF(), job); },
                                  Qt::QueuedConnection);
        return job;
    }

private Q_SLOTS:
    void init()
    {
        // Runs before each data row, so no cached picture, database row or log line passes from
        // one row to the next.
        rig = std::make_unique<SceneLoaderRig>();
        loader = new PasteLoader(rig->itemStream, *rig->server, *rig->serializer, *rig->toasts);
        rig->adopt(loader);
    }

    void cleanup()
    {
        // Also called directly by a test that replaces the rig, so it has to work more than once
        // per row.
        loader = nullptr;
        rig.reset();
    }

    void sameInstance_data()
    {
        // The two top-level items are an image and a group, and the child is the image inside the
        // group. A stale row empties the cache after the copy, so the handles exist but lead to
        // nothing.
        QTest::addColumn<bool>("copyChildImage");
        QTest::addColumn<bool>("stale");
        QTest::addColumn<int>("expectedTopLevel");
        QTest::addColumn<int>("expectedChildren");
        QTest::addColumn<QString>("expectedWarning");

        QTest::newRow("copied handles are reused") << true << false << 2 << 1 << QString();
        // The group is pasted although its only child is dropped, hence two top-level items and no
        // child.
        QTest::newRow("an image without a handle is dropped, the others pasted")
            << false << false << 2 << 0 << QStringLiteral("A pasted image item is missing its image data.");
        QTest::newRow("stale handles paste nothing, silently") << true << true << 0 << 0 << QString();
    }

    void sameInstance()
    {
        QFETCH(bool, copyChildImage);
        QFETCH(bool, stale);
        QFETCH(int, expectedTopLevel);
        QFETCH(int, expectedChildren);
        QFETCH(QString, expectedWarning);

        const Result<ResourceHandle> first = rig->cachePicture(QImage(40, 30, QImage::Format_RGB32), "/a.png");
        QImage other(20, 10, QImage::Format_RGB32);
        // Differs from the first picture in size, content and path, so the two handles can be told
        // apart after the paste.
        other.fill(Qt::red);
        const Result<ResourceHandle> second = rig->cachePicture(other, "/b.png");
        QVERIFY(first.isOk() && second.isOk());

        // A top-level image at (10, 10) and a group at (200, 100) holding an image 5 to its right.
        std::unique_ptr<GraphicsImageItem> image(makeImageItem(101, QPointF(10, 10), QSize(40, 30)));
        auto group = std::make_unique<GraphicsGroupItem>();
        group->setId(103);
        group->setItemTransform(QTransform::fromTranslate(200, 100));
        GraphicsImageItem* child = makeImageItem(102, QPointF(5, 0), QSize(20, 10));
        // From here on the child's position counts from the group, so (5, 0) has to come out of
        // the paste unchanged wherever the group lands.
        child->setParentItem(group.get());
        // The key is that of the loader's own server, which marks the copy as made in this
        // instance: the pictures come from the copied handles and no exchange takes place.
        const QByteArray data = clipboardBytes(rig->itemStream, rig->server->serverKey(),
                                               { image.get(), group.get() }, QRectF(0, 0, 400, 200));

        // Maps the ids of the copied items to their pictures. Leaving out 102 gives an item in the
        // stream for which no picture is known.
        QMap<qint64, ResourceHandle> copied { { 101, first.value() } };
        if (copyChildImage)
            copied.insert(102, second.value());
        loader->setCopiedImages(copied);
        if (stale)
            rig->images->clear();
        // Throws away what setting up has logged, so the checks below see only lines from the
        // paste.
        rig->takeLog();

        LoadJob* job = nullptr;
        const QList<GraphicsItem*> items = pasteAndWait(data, QPointF(1000, 1000), &job);
        QVERIFY(job);
        QCOMPARE(rig->finishCount(job), 1);
        QCOMPARE(items.size(), expectedTopLevel);
        // Holds for every row: a picture that cannot be found is at most a warning in the log, not
        // a notice to the user or an error of the job.
        QVERIFY(rig->takeNotices().isEmpty());
        QVERIFY(job->errors.isEmpty());
        const QStringList log = rig->takeLog();
        if (!expectedWarning.isEmpty())
            QVERIFY2(log.contains(expectedWarning), qPrintable(log.join('\n')));
        // The warning may appear only in the row that expects it; the stale row in particular has
        // to stay silent.
        QVERIFY(!log.contains(QStringLiteral("A pasted image item is missing its image data.")) || !expectedWarning.isEmpty());
        if (stale) {
            // The loader has also let go of the dead handles, so nothing is left of the copy.
            QVERIFY(loader->copiedImageHandles().isEmpty());
            return;
        }

        // value() returns null for an index past the end and qobject_cast passes null on, so a
        // short list ends in the check below instead of a crash.
        auto* pastedImage = qobject_cast<GraphicsImageItem*>(items.value(0));
        auto* pastedGroup = qobject_cast<GraphicsGroupItem*>(items.value(1));
        QVERIFY(pastedImage && pastedGroup);
        // The copied bounds' centre (200, 100) lands on the paste position.
        QCOMPARE(pastedImage->position(), QPointF(810, 910));
        // The shift is (1000 - 200, 1000 - 100) = (800, 900). It takes the image from (10, 10) to
        // (810, 910), and the group, which stood on the centre, to the paste position itself.
        QCOMPARE(pastedGroup->position(), QPointF(1000, 1000));
        for (GraphicsItem* item : items) {
            QCOMPARE(item->orderValue(), BigRational(0));
            QCOMPARE(item->zValue(), lowestZ);
            // The originals are still alive, so a pasted item must not carry the id of the one it
            // was copied from.
            QVERIFY(item->getId() != 101 && item->getId() != 103);
        }
        // The same resource of the cache: nothing was decoded or stored again.
        QVERIFY(pastedImage->imageHandle().id() == first.value().id());
        // Probes the row id after the second picture's, where a picture stored by the paste would
        // have gone. The read succeeds but comes back empty, so no such row was added. Starting
        // from an Error makes the check fail if the read never ran.
        Result<ImageData> next = Error();
        SceneLoaderRig::runOffThread([&]() { next = rig->serializer->getImage(second.value().resourceId() + 1); });
        QVERIFY(next.isOk() && next.value().source.isEmpty() && next.value().data.isEmpty());

        const QList<GraphicsItem*> children = pastedGroup->childGraphicsItems();
        QCOMPARE(children.size(), expectedChildren);
        if (expectedChildren == 1) {
            auto* pastedChild = qobject_cast<GraphicsImageItem*>(children.first());
            QVERIFY(pastedChild);
            QCOMPARE(pastedChild->position(), QPointF(5, 0));
            // Inside a group the order value is kept, 102 here, while top-level items were reset
            // to 0 above.
            QCOMPARE(pastedChild->orderValue(), BigRational(102));
            QVERIFY(pastedChild->imageHandle().id() == second.value().id());
            QVERIFY(pastedChild->getId() != 102);
        }
    }

    void invalidData_data()
    {
        // Qt Test calls the data function before init(), so there is no server yet whose key could
        // be put in a row. Placeholders in braces stand for it, and invalidData() replaces them.
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("brokenItems");
        QTest::addColumn<QString>("expectedWarning");

        const QString invalid = QStringLiteral("Received invalid Brimlow paste data.");
        QTest::newRow("empty key") << QString() << false << invalid;
        QTest::newRow("key naming a path") << QStringLiteral("../../run/other/socket") << false << invalid;
        // toUpper() turns the placeholder into "{OWN}", which the test resolves to the real key in
        // capitals.
        QTest::newRow("key in capitals") << QStringLiteral("{own}").toUpper() << false << invalid;
        QTest::newRow("key one digit short") << QStringLiteral("{short}") << false << invalid;
        // The key is valid here, so the paste gets past the header and fails while reading items,
        // which has a warning of its own.
        QTest::newRow("broken item stream") << QStringLiteral("{own}") << true
                                            << QStringLiteral("Failed parsing Brimlow paste data.");
    }

    void invalidData()
    {
        QFETCH(QString, key);
        QFETCH(bool, brokenItems);
        QFETCH(QString, expectedWarning);

        const QString own = rig->server->serverKey();
        // Replaces the placeholder with a key made from the running server's. A text that is no
        // placeholder, such as the path, goes into the data as it is.
        if (key == QLatin1String("{own}"))
            key = own;
        else if (key == QLatin1String("{OWN}"))
            key = own.toUpper();
        else if (key == QLatin1String("{short}"))
            key = own.left(31);

        std::unique_ptr<GraphicsImageItem> image(makeImageItem(7, QPointF(), QSize(4, 4)));
        // The header stands at the front of these bytes, so cutting nine off the end damages the
        // items alone.
        QByteArray data = clipboardBytes(rig->itemStream, key, { image.get() }, QRectF(0, 0, 4, 4));
        if (brokenItems)
            data.chop(9);
        rig->takeLog();

        LoadJob* job = nullptr;
        const QList<GraphicsItem*> items = pasteAndWait(data, QPointF(), &job);
        QVERIFY(job);
        QVERIFY(items.isEmpty());
        // Refused data still has to end the job, and exactly once; the reason is found only in the
        // log, with no error and no notice.
        QCOMPARE(rig->finishCount(job), 1);
        QVERIFY(job->errors.isEmpty());
        QVERIFY(rig->takeNotices().isEmpty());
        const QStringList log = rig->takeLog();
        QVERIFY2(log.contains(expectedWarning), qPrintable(log.join('\n')));
    }

    void acrossInstances_data()
    {
        // mode and pictures go to the peer as arguments. expectedRequests is the maximum of the
        // job's progress, one step per picture and not per item; 0 leaves it unchecked.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("pictures");
        QTest::addColumn<QList<qint64>>("expectedIds");
        QTest::addColumn<int>("expectedRequests");
        QTest::addColumn<QStringList>("expectedErrors");
        QTest::addColumn<QStringList>("expectedPeerLines");

        const QList<qint64> all { 11, 12, 13 };
        QTest::newRow("three items of two pictures in two transfers")
            << "serve" << "40x30,20x10" << all << 2 << QStringList() << QStringList { "served 0" };
        QTest::newRow("an older instance's answer fails the paste")
            << "version" << "40x30,20x10" << QList<qint64>() << 0 << QStringList { "pastevererr" } << QStringList();
        // Picture 0 is shown by items 11 and 13, so both go and 12 stays. Both pictures are still
        // requested, because the failure shows only when the record arrives.
        QTest::newRow("a failed read drops the items of that picture")
            << "failread:0" << "40x30,20x10" << QList<qint64> { 12 } << 2 << QStringList { "pastedatainvalid" }
            << QStringList { "notice pastesenderr 1", "served 1" };
        QTest::newRow("no images announced: nothing, records past it ignored")
            << "zero" << "40x30" << QList<qint64>() << 0 << QStringList() << QStringList();
        QTest::newRow("a picture of 20 MB arrives")
            << "serve" << "large,20x10" << all << 2 << QStringList() << QStringList { "served 0" };
    }

    void acrossInstances()
    {
        QFETCH(QString, mode);
        QFETCH(QString, pictures);
        QFETCH(QList<qint64>, expectedIds);
        QFETCH(int, expectedRequests);
        QFETCH(QStringList, expectedErrors);
        QFETCH(QStringList, expectedPeerLines);

        // The last arguments pair an item id with the index of its picture: "11:0" and "13:0"
        // share the first, "12:1" shows the second.
        PastePeer peer({ rig->temporaryRoot(), mode, pictures, "11:0", "12:1", "13:0" });
        QVERIFY2(!peer.key.isEmpty(), qPrintable(peer.output + peer.process.readAllStandardError()));

        // Item 12 shows the second picture, 11 and 13 the first.
        QList<std::shared_ptr<GraphicsImageItem>> sources;
        // sources owns the items and topLevel only points at them, so sources has to live until
        // the clipboard bytes are written.
        QList<GraphicsItem*> topLevel;
        for (qint64 id : { 11, 12, 13 }) {
            sources.append(std::shared_ptr<GraphicsImageItem>(makeImageItem(id, QPointF(id * 10, 0), QSize(8, 8))));
            topLevel.append(sources.last().get());
        }
        const QByteArray data = clipboardBytes(rig->itemStream, peer.key, topLevel, QRectF(0, 0, 200, 10));

        LoadJob* job = nullptr;
        const QList<GraphicsItem*> items = pasteAndWait(data, QPointF(100, 5), &job);
        QVERIFY(job);
        QCOMPARE(rig->finishCount(job), 1);

        QList<qint64> names;
        for (GraphicsItem* item : items) {
            QCOMPARE(item->zValue(), lowestZ);
            auto* image = qobject_cast<GraphicsImageItem*>(item);
            QVERIFY(image && image->imageHandle().isValid());
            // The name is "image 11", and its section after the space is the id of the source
            // item.
            names.append(item->name().section(QLatin1Char(' '), 1).toLongLong());
        }
        // Compares order as well as content: the pasted items come in the order of the copy,
        // whatever was dropped from between them.
        QCOMPARE(names, expectedIds);
        // One transfer per picture: the received handles are shared by the items that show one.
        if (expectedIds == QList<qint64> { 11, 12, 13 }) {
            auto handle = [&items](int i) { return qobject_cast<GraphicsImageItem*>(items[i])->imageHandle(); };
            // Indexes 0 and 2 are items 11 and 13, which share a picture; index 1 is item 12 with
            // the other one.
            QVERIFY(handle(0).id() == handle(2).id());
            QVERIFY(!(handle(0).id() == handle(1).id()));
            QCOMPARE(handle(0).resourceId() != handle(1).resourceId(), true);
        }
        // The received pictures stay kept for the items that show them.
        QSet<qint64> kept;
        // Collected in a set because several items can hold a handle to the same picture; what
        // counts is the number of different pictures.
        for (const ResourceHandle& handle : loader->copiedImageHandles())
            kept.insert(handle.resourceId());
        // Two pictures were copied. One is left when the read of the other failed, and none when
        // nothing was pasted.
        const int expectedKept = expectedIds.isEmpty() ? 0 : (mode.startsWith(QLatin1String("failread")) ? 1 : 2);
        QCOMPARE(int(kept.size()), expectedKept);
        if (expectedRequests > 0) {
            QCOMPARE(rig->progressMaximum(job), expectedRequests);
        }

        QCOMPARE(codes(job->errors), expectedErrors);
        const QList<Error> notices = rig->takeNotices();
        if (expectedErrors.isEmpty()) {
            QVERIFY(notices.isEmpty());
        } else {
            // However many errors the job has, the user gets one notice, with those errors as its
            // details.
            QCOMPARE(notices.size(), 1);
            QCOMPARE(notices.first().codeName(), QStringLiteral("pasteerr"));
            QCOMPARE(codes(notices.first().details()), expectedErrors);
        }
        // The peer prints from its own process and may do so after the paste has ended here, so
        // the lines are waited for.
        for (const QString& line : expectedPeerLines)
            QVERIFY2(peer.waitForLine(line), qPrintable(peer.lines().join('\n')));
    }

    void servingEndsOnNextAfterLastImage()
    {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const Result<ResourceHandle> handle = rig->cachePicture(picture, QStringLiteral("/served.png"));
        QVERIFY(handle.isOk());
        // Two items on one picture make one record that lists both ids. QMap sorts by key, so they
        // come out as 5, 6 although they are given here as 6, 5.
        loader->setCopiedImages({ { 6, handle.value() }, { 5, handle.value() } });

        // Another instance in this process asks for the pictures, and asks once more after the last.
        PictureAsker asker;
        // Asked for one at a time, so a second "next" follows the only record, and that request is
        // what ends the serving.
        asker.ask(rig->server->serverKey(), false);
        QTRY_VERIFY_WITH_TIMEOUT(asker.closed, 30000);
        QCOMPARE(asker.version, QStringLiteral("2.0"));
        QCOMPARE(asker.announced, 1);
        const QList<QList<qint64>> expected { { 5, 6 } };
        QCOMPARE(asker.ids, expected);
        QTRY_COMPARE_WITH_TIMEOUT(rig->finishedJobs().size(), 1, 30000);
        // Leaves time for a wrongly repeated end to show up before the jobs are counted again.
        QTest::qWait(100);
        QCOMPARE(rig->finishedJobs().size(), 1);
        QVERIFY(rig->finishedJobs().first()->errors.isEmpty());
    }

    // The pictures are asked for ahead of those received and decoded side by side: a slow first
    // picture and a broken record in the middle still leave every item with its own picture, the
    // error in its place, and the serving side gets exactly one "next" per announced record.
    void requestsAheadKeepRecordsInOrder()
    {
        QImage slow(1400, 1400, QImage::Format_ARGB32);
        // Noise hardly compresses, so the PNG stays near the 1400 * 1400 * 4 = 7,840,000 bytes of
        // its pixels and takes far longer to decode than the 6 x 6 pictures after it. The fixed
        // seed gives the same picture in each run.
        QRandomGenerator noise(7);
        for (int y = 0; y < slow.height(); ++y)
            noise.fillRange(reinterpret_cast<quint32*>(slow.scanLine(y)), slow.width());
        // Item ids by record; the third record is empty, as a failed read there sends it.
        const QList<QList<qint64>> recordIds { { 21 }, { 22, 25 }, { 23 }, { 24 }, { 26 } };
        // Index into recordIds, so item 23 is the one that must not arrive.
        const int broken = 2;

        QThreadPool pool;
        LocalServer copying(pool);
        QObject context;
        // Plain variables are enough: the lambdas that change them are connected with context as
        // receiver, which lives in the test's thread.
        int requests = 0;
        int sent = 0;
        bool ended = false;
        copying.registerCommand(QStringLiteral("requestPasteData"), &context, [&](QByteArray, LocalCommandHandler* handler) {
            QByteArray header;
            QDataStream out(&header, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_5_15);
            out << QStringLiteral("2.0") << qint32(recordIds.size());
            connect(handler, &LocalCommandHandler::readDone, &context, [&, handler](const QByteArray& message) {
                // A failed QCOMPARE returns from this lambda only. The test is marked as failed,
                // and the record is then not sent.
                QCOMPARE(message, QByteArray("next"));
                // Counted before the check for the end, so a request too many shows up in the
                // final comparison although it gets no answer.
                requests += 1;
                if (sent == recordIds.size())
                    return;
                ImageData image;
                // The broken record has an empty ImageData but is still followed by its item ids,
                // so it keeps its place in the sequence.
                if (sent != broken) {
                    QImage quick(6, 6, QImage::Format_RGB32);
                    quick.fill(QColor::fromHsv(sent * 60, 255, 200));
                    image.data = Fixtures::pngBytes(sent == 0 ? slow : quick);
                    image.format = QStringLiteral("PNG");
                    // The source carries the record's index. It is read back from the database at
                    // the end to show which record each item really got.
                    image.origin = image.source = QStringLiteral("/record%1.png").arg(sent);
                }
                QByteArray record;
                QDataStream stream(&record, QIODevice::WriteOnly);
                stream.setVersion(QDataStream::Qt_5_15);
                // The layout in which a QList<qint64> is streamed at this version: a 32-bit count,
                // then the values.
                stream << image << quint32(recordIds[sent].size());
                for (qint64 id : recordIds[sent])
                    stream << id;
                handler->write(record);
                if (++sent == recordIds.size())
                    Q_EMIT handler->finishExpected();
            });
            connect(handler, &LocalCommandHandler::done, &context, [&, handler]() {
                ended = true;
                handler->finish();
            });
            // The limit is raised before the header invites the first request, because the first
            // record is the largest.
            handler->setFrameLimit(64 * 1024 * 1024);
            handler->write(header);
        });

        QList<std::shared_ptr<GraphicsImageItem>> sources;
        QList<GraphicsItem*> topLevel;
        for (qint64 id = 21; id <= 26; ++id) {
            sources.append(std::shared_ptr<GraphicsImageItem>(makeImageItem(id, QPointF(id * 10, 0), QSize(6, 6))));
            topLevel.append(sources.last().get());
        }
        const QByteArray data = clipboardBytes(rig->itemStream, copying.serverKey(), topLevel, QRectF(0, 0, 300, 6));
        LoadJob* job = nullptr;
        const QList<GraphicsItem*> items = pasteAndWait(data, QPointF(), &job);
        QVERIFY(job);
        // One error for one broken record; the records behind it are not affected.
        QCOMPARE(codes(job->errors), QStringList { QStringLiteral("pastedatainvalid") });

        QMap<qint64, QString> shown;
        for (GraphicsItem* item : items) {
            auto* image = qobject_cast<GraphicsImageItem*>(item);
            QVERIFY(image && image->imageHandle().isValid());
            const Result<ImageData> row = rig->serializer->getImage(image->imageHandle().resourceId());
            QVERIFY(row.isOk());
            shown.insert(item->name().section(QLatin1Char(' '), 1).toLongLong(), row.value().source);
        }
        // Item 23 is absent because its record was empty, and 22 and 25 both show record 1. A
        // picture assigned in the order of decoding rather than of sending would put other sources
        // here.
        const QMap<qint64, QString> expected { { 21, "/record0.png" }, { 22, "/record1.png" }, { 24, "/record3.png" },
                                               { 25, "/record1.png" }, { 26, "/record4.png" } };
        QCOMPARE(shown, expected);
        qDeleteAll(items);
        QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
        // Five announced records, five requests: asking ahead must not run past the end.
        QCOMPARE(requests, int(recordIds.size()));
        QCOMPARE(sent, int(recordIds.size()));
    }

    // Each picture is stored exactly as sent, whatever came before or after it in its message, and
    // a record whose length claims more than its message holds is refused, not read past. Each
    // exchange sends the record of the row for item 31, then a plain one for item 32.
    void recordBytesStoredAsSent_data()
    {
        // firstShown tells whether item 31 keeps its picture. Item 32 has to arrive in each row,
        // which shows that a refused record does not spoil the one behind it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("firstShown");

        QTest::newRow("embedded picture") << "embedded" << true;
        QTest::newRow("large picture") << "large" << true;
        QTest::newRow("linked picture without bytes") << "linked" << true;
        QTest::newRow("empty bytes") << "empty" << false;
        QTest::newRow("length past the message") << "pastEnd" << false;
        QTest::newRow("length of nearly 4 GiB") << "hugeLength" << false;
        QTest::newRow("no item ids after the bytes") << "noIds" << false;
    }

    void recordBytesStoredAsSent()
    {
        QFETCH(QString, kind);
        QFETCH(bool, firstShown);

        // The large picture is 1500 x 1500 pixels of noise, about 9,000,000 bytes; the other kinds
        // get by with 7 x 5.
        QImage first(kind == QLatin1String("large") ? 1500 : 7, kind == QLatin1String("large") ? 1500 : 5,
                     QImage::Format_ARGB32);
        QRandomGenerator noise(31);
        for (int y = 0; y < first.height(); ++y)
            noise.fillRange(reinterpret_cast<quint32*>(first.scanLine(y)), first.width());
        QImage second(9, 4, QImage::Format_RGB32);
        second.fill(Qt::darkMagenta);
        const QByteArray firstBytes = Fixtures::pngBytes(first);
        const QByteArray secondBytes = Fixtures::pngBytes(second);
        const QString linkedPath = rig->folder.filePath(QStringLiteral("linked.png"));

        // The intact record, used unchanged for the embedded and large kinds; the branches below
        // alter it for others.
        ImageData image = pastedPngRecord(QStringLiteral("/first.png"), firstBytes);
        QByteArray message;
        QDataStream out(&message, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_15);
        // A linked picture travels as a path without bytes, so the file has to be on disk before
        // the paste looks for it.
        if (kind == QLatin1String("linked")) {
            QFile file(linkedPath);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(firstBytes) == firstBytes.size());
            file.close();
            image.origin = image.source = linkedPath;
            image.data = QByteArray();
            image.linked = 1;
        } else if (kind == QLatin1String("empty")) {
            image.data = QByteArray("");
        }
        // Written field by field, because streaming the ImageData would put in the true length.
        // The length announced is 64 bytes more than follow for one kind and 4,294,967,280 for the
        // other.
        if (kind == QLatin1String("pastEnd") || kind == QLatin1String("hugeLength")) {
            // The bytes are cut short of the length announced; the ids are missing with them.
            out << image.origin << image.source << image.format
                << (kind == QLatin1String("pastEnd") ? quint32(firstBytes.size() + 64) : quint32(0xfffffff0u));
            // writeRawData() adds no length of its own, so the false one above is the only length
            // in the message.
            out.writeRawData(firstBytes.constData(), int(firstBytes.size()));
        } else {
            out << image;
            // Leaves the message ending right after the picture, so the list of ids cannot be
            // read.
            if (kind != QLatin1String("noIds"))
                out << quint32(1) << qint64(31);
        }
        QByteArray plainMessage;
        QDataStream plainOut(&plainMessage, QIODevice::WriteOnly);
        plainOut.setVersion(QDataStream::Qt_5_15);
        plainOut << pastedPngRecord(QStringLiteral("/second.png"), secondBytes) << quint32(1) << qint64(32);
        const QList<QByteArray> records { message, plainMessage };

        QThreadPool pool;
        LocalServer copying(pool);
        QObject context;
        int sent = 0;
        bool ended = false;
        copying.registerCommand(QStringLiteral("requestPasteData"), &context, [&](QByteArray, LocalCommandHandler* handler) {
            connect(handler, &LocalCommandHandler::readDone, &context, [&, handler](const QByteArray&) {
                // Two records answer two requests; a request after that is ignored.
                if (sent == records.size())
                    return;
                handler->write(records[sent]);
                if (++sent == records.size())
                    Q_EMIT handler->finishExpected();
            });
            connect(handler, &LocalCommandHandler::done, &context, [&, handler]() {
                ended = true;
                handler->finish();
            });
            QByteArray header;
            QDataStream headerOut(&header, QIODevice::WriteOnly);
            headerOut.setVersion(QDataStream::Qt_5_15);
            headerOut << QStringLiteral("2.0") << qint32(records.size());
            // Written after both signals are connected, since the header is what starts the
            // requests.
            handler->write(header);
        });

        std::unique_ptr<GraphicsImageItem> a(makeImageItem(31, QPointF(), QSize(7, 5)));
        std::unique_ptr<GraphicsImageItem> b(makeImageItem(32, QPointF(20, 0), QSize(9, 4)));
        const QByteArray data = clipboardBytes(rig->itemStream, copying.serverKey(), { a.get(), b.get() },
                                               QRectF(0, 0, 30, 8));
        LoadJob* job = nullptr;
        const QList<GraphicsItem*> items = pasteAndWait(data, QPointF(), &job);
        QVERIFY(job);
        // A refused record gives exactly one error, while the job goes on to the second record.
        QCOMPARE(codes(job->errors), firstShown ? QStringList() : QStringList { QStringLiteral("pastedatainvalid") });

        QMap<qint64, ImageData> rows;
        for (GraphicsItem* item : items) {
            auto* shown = qobject_cast<GraphicsImageItem*>(item);
            QVERIFY(shown && shown->imageHandle().isValid());
            const Result<ImageData> row = rig->serializer->getImage(shown->imageHandle().resourceId());
            QVERIFY(row.isOk());
            rows.insert(item->name().section(QLatin1Char(' '), 1).toLongLong(), row.value());
        }
        // The rows were copied out above, so the items and their handles are no longer needed.
        qDeleteAll(items);
        QCOMPARE(rows.keys(), firstShown ? (QList<qint64> { 31, 32 }) : QList<qint64> { 32 });
        QCOMPARE(rows[32].source, QStringLiteral("/second.png"));
        QVERIFY(rows[32].data == secondBytes);
        // The row of a linked picture keeps the path and the linked flag, not a copy of the file's
        // bytes.
        if (kind == QLatin1String("linked")) {
            QCOMPARE(rows[31].source, linkedPath);
            QCOMPARE(rows[31].linked, 1);
        } else if (firstShown) {
            QCOMPARE(rows[31].source, QStringLiteral("/first.png"));
            QCOMPARE(rows[31].data.size(), firstBytes.size());
            QVERIFY(rows[31].data == firstBytes);
            QCOMPARE(rows[31].size, first.size());
        }
        // The exchange has to be closed after a refused record too. Waiting for that also keeps
        // the local variables alive while the handlers can still use them.
        QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
    }

    // Received pictures show on their items before their rows are written, in one batch after the
    // exchange; the job ends only once every row is written or failed. A row refused in the
    // middle of that batch takes the picture from its items alone, and a cancel while rows wait
    // leaves no row behind for items that never came.
    void rowsWrittenAfterPicturesShow_data()
    {
        QTest::addColumn<QString>("mode");

        QTest::newRow("pictures visible before their rows exist") << "written";
        QTest::newRow("a refused row in the middle of a batch") << "refused";
        QTest::newRow("cancel with rows pending") << "cancel";
    }

    void rowsWrittenAfterPicturesShow()
    {
        QFETCH(QString, mode);

        // Drops the rig from init(), since the gated database can only be put in while a rig is
        // being built.
        cleanup();
        GatedRowSerializer* database = nullptr;
        rig = std::make_unique<SceneLoaderRig>([&database](LocalServer& server) {
            auto made = std::make_unique<GatedRowSerializer>(server);
            // Taken before made is moved into the return value, as made is null after that.
            database = made.get();
            return std::unique_ptr<SceneSerializerSqlite>(std::move(made));
        });
        loader = new PasteLoader(rig->itemStream, *rig->server, *rig->serializer, *rig->toasts);
        rig->adopt(loader);

        const QList<QSize> sizes { QSize(6, 4), QSize(12, 9), QSize(5, 7) };
        QList<QByteArray> pictureBytes;
        QList<QByteArray> records;
        QList<std::shared_ptr<GraphicsImageItem>> sources;
        QList<GraphicsItem*> topLevel;
        // Record i carries picture i for item 41 + i alone, so row, item and picture share one
        // index throughout the test.
        for (int i = 0; i < sizes.size(); ++i) {
            QImage picture(sizes[i], QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 100, 200, 200));
            pictureBytes.append(Fixtures::pngBytes(picture));
            QByteArray message;
            QDataStream out(&message, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_5_15);
            out << pastedPngRecord(QStringLiteral("/picture%1.png").arg(i), pictureBytes.last()) << quint32(1)
                << qint64(41 + i);
            records.append(message);
            sources.append(std::shared_ptr<GraphicsImageItem>(makeImageItem(41 + i, QPointF(i * 20, 0), sizes[i])));
            topLevel.append(sources.last().get());
        }
        // Rows are refused by the byte size of their picture. If the middle PNG were as long as
        // another one, the wrong row would be refused too.
        QVERIFY(pictureBytes[1].size() != pictureBytes[0].size() && pictureBytes[1].size() != pictureBytes[2].size());
        if (mode == QLatin1String("refused"))
            database->refusedSize = pictureBytes[1].size();
        const bool cancel = mode == QLatin1String("cancel");
        // For the cancel only the first of three announced records is sent, so the paste cannot
        // complete before it is canceled.
        CopyingSide copying(records, cancel ? 1 : int(records.size()));
        const QByteArray data
            = clipboardBytes(rig->itemStream, copying.server.serverKey(), topLevel, QRectF(0, 0, 60, 10));

        // Started without waiting, because the job cannot end while the gate is shut and the test
        // still has to open it.
        LoadJob* job = startPaste(data, cancel);

        // The rows wait at the gate: the writer has them, the database has none of them.
        QTRY_VERIFY_WITH_TIMEOUT(database->waitingAtGate.loadAcquire() > 0, 30000);
        // Taken while the gate is shut: the pictures are already on their items, yet the job has
        // not ended and no row is written.
        QList<GraphicsItem*> items = rig->takeGenerated();
        QCOMPARE(rig->finishCount(job), 0);
        QVERIFY(database->writtenRows().isEmpty());
        QCOMPARE(int(items.size()), cancel ? 0 : 3);
        // The ids are given to the handles before the rows exist. They are kept here to check that
        // the rows are later written under the same ids.
        QList<qint64> shownIds;
        for (GraphicsItem* item : std::as_const(items)) {
            auto* image = qobject_cast<GraphicsImageItem*>(item);
            QVERIFY(image && image->imageHandle().isValid());
            shownIds.append(image->imageHandle().resourceId());
        }

        database->openGate();
        QTRY_COMPARE_WITH_TIMEOUT(rig->finishCount(job), 1, 30000);
        // A single entry means a single call for all rows: three records give one batch of 3, the
        // canceled paste one of 1.
        QTRY_VERIFY_WITH_TIMEOUT(copying.ended, 30000);
        // Every row in one commit once no more pictures were coming.
        QCOMPARE(database->batches(), QList<int> { cancel ? 1 : 3 });
        const QList<qint64> written = database->writtenRows();

        if (cancel) {
            QVERIFY(rig->takeGenerated().isEmpty());
            // The row of the one picture that came is written, then goes with its last handle.
            QCOMPARE(written.size(), 1);
            // The deletion follows the loss of the last handle and runs on its own, so it is
            // waited for.
            QTRY_VERIFY_WITH_TIMEOUT(database->deleted().contains(written.first()), 30000);
            QVERIFY(loader->copiedImageHandles().isEmpty());
            return;
        }

        const bool refused = mode == QLatin1String("refused");
        QCOMPARE(codes(job->errors), refused ? QStringList { QStringLiteral("saveerr") } : QStringList());
        const QList<Error> notices = rig->takeNotices();
        QCOMPARE(notices.size(), refused ? 1 : 0);
        // The failed row appears both among the job's errors and in the details of the one notice.
        if (refused)
            QCOMPARE(codes(notices.first().details()), QStringList { QStringLiteral("saveerr") });
        QCOMPARE(written.size(), refused ? 2 : 3);
        for (int i = 0; i < items.size(); ++i) {
            auto* image = qobject_cast<GraphicsImageItem*>(items[i]);
            QCOMPARE(image->name(), QStringLiteral("image %1").arg(41 + i));
            if (refused && i == 1) {
                // As if the picture had never come, here and for a later paste of the same copy.
                QTRY_VERIFY(!image->imageHandle().isValid());
                // Item and database agree: the picture was taken off the item and its row is not
                // there.
                QVERIFY(!written.contains(shownIds[i]));
                continue;
            }
            QCOMPARE(image->imageHandle().resourceId(), shownIds[i]);
            QVERIFY(written.contains(shownIds[i]));
            const Result<ImageData> row = rig->serializer->getImage(shownIds[i]);
            QVERIFY(row.isOk());
            QVERIFY(row.value().data == pictureBytes[i]);
        }
        QSet<qint64> kept;
        for (const ResourceHandle& handle : loader->copiedImageHandles())
            kept.insert(handle.resourceId());
        // The loader drops the refused picture from what it keeps, so two of three remain and a
        // later paste cannot pick up the third.
        QCOMPARE(kept.size(), refused ? 2 : 3);
        QVERIFY(!refused || !kept.contains(shownIds[1]));
        qDeleteAll(items);
    }

    // The copying side reads records ahead of the requests: asked for all at once, they still come
    // in the order of the copy, each with its own items, a failed read in the middle as an empty
    // record in its place; a read that ends after the copied scene's pictures were dropped sends
    // nothing of what the database holds then; an exchange closed with a read under way ends once
    // and leaves the loader serving the next one.
    void servedRecordsKeepTheCopy_data()
    {
        // expectedFilled has one entry per received record: true when it brought picture bytes,
        // false when it came empty in its place.
        QTest::addColumn<QString>("event");
        QTest::addColumn<QList<bool>>("expectedFilled");
        QTest::addColumn<QStringList>("expectedErrors");

        QTest::newRow("a failed read in the middle of the read-ahead")
            << "fail" << QList<bool> { true, false, true, true } << QStringList { "sqliteerr" };
        QTest::newRow("the copied scene closes while serving")
            << "close" << QList<bool> { true, true, true, false } << QStringList { "imgloaderr" };
        // The asker closes after one record while the second is being read, so one entry is
        // expected and the copying side's job has no error.
        QTest::newRow("the exchange is closed with a read under way")
            << "disconnect" << QList<bool> { true } << QStringList();
    }

    void servedRecordsKeepTheCopy()
    {
        QFETCH(QString, event);
        QFETCH(QList<bool>, expectedFilled);
        QFETCH(QStringList, expectedErrors);

        HeldReadSerializer* database = useHeldReadRig();

        QList<ResourceHandle> handles;
        QMap<qint64, ResourceHandle> copied;
        // Picture i belongs to item i + 1, so the order of the ids is that of the handles and
        // record i must list exactly that id.
        for (int i = 0; i < 4; ++i) {
            QImage picture(10 + i, 10, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 80, 255, 200));
            const Result<ResourceHandle> handle = rig->cachePicture(picture, QStringLiteral("/copied%1.png").arg(i));
            QVERIFY(handle.isOk());
            handles.append(handle.value());
            copied.insert(i + 1, handle.value());
        }
        loader->setCopiedImages(copied);
        // Set before the exchange begins, because the copying side reads ahead and may reach the
        // row at once. Index 1 fails or blocks in the middle; for the closing scene index 3, the
        // last, is held.
        if (event == QLatin1String("fail"))
            database->failingId = handles[1].resourceId();
        else
            database->heldId = handles[event == QLatin1String("close") ? 3 : 1].resourceId();

        PictureAsker asker;
        // References to the asker's own fields: ask() clears and refills them in place, so they
        // also show the second exchange below.
        const QList<ImageData>& records = asker.records;
        const bool& closed = asker.closed;
        asker.ask(rig->server->serverKey(), true, event == QLatin1String("disconnect") ? 1 : 4);

        if (event != QLatin1String("fail")) {
            QTRY_VERIFY_WITH_TIMEOUT(database->isHeld(), 30000);
            // The records ahead of the held one have to come through while it blocks: three when
            // index 3 is held, one when index 1 is.
            QTRY_COMPARE_WITH_TIMEOUT(records.size(), event == QLatin1String("close") ? 3 : 1, 30000);
            if (event == QLatin1String("close")) {
                // As when the scene is closed: its pictures go, and its rows with the database.
                rig->images->clear();
                // Checked before the release, so the read surely ends after the pictures have gone
                // and its result has to be discarded.
                QVERIFY(!handles[3].isValid());
            } else {
                // The exchange closes for the asker although the read still hangs; it does not
                // wait for the database.
                QTRY_VERIFY_WITH_TIMEOUT(closed, 30000);
            }
            database->release();
        }
        QTRY_VERIFY_WITH_TIMEOUT(closed, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(rig->finishedJobs().size(), 1, 30000);

        QList<bool> filled;
        for (int i = 0; i < records.size(); ++i) {
            filled.append(!records[i].data.isEmpty());
            // An empty record too has to name its item, otherwise the pasting side could not tell
            // whose picture failed.
            QCOMPARE(asker.ids[i], QList<qint64> { i + 1 });
            if (filled.last())
                QCOMPARE(records[i].source, QStringLiteral("/copied%1.png").arg(i));
        }
        QCOMPARE(filled, expectedFilled);
        QCOMPARE(codes(rig->finishedJobs().first()->errors), expectedErrors);

        if (event != QLatin1String("disconnect"))
            return;
        // The reader is free again: the next exchange gets every record.
        asker.ask(rig->server->serverKey(), true, 4);
        // heldId is still set, but the earlier release() lasts, so this exchange runs without a
        // stop. ask() has reset closed, so the wait is for this exchange.
        QTRY_VERIFY_WITH_TIMEOUT(closed, 30000);
        QCOMPARE(records.size(), 4);
        for (const ImageData& record : std::as_const(records))
            QVERIFY(!record.data.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(rig->finishedJobs().size(), 2, 30000);
        // Time for an end reported twice to appear; one finished job per exchange is right.
        QTest::qWait(100);
        QCOMPARE(rig->finishedJobs().size(), 2);
    }

    // The copying side builds each record in memory it takes again once the socket has sent an
    // earlier record from it: every message still holds exactly its own row, in the order of the
    // copy, over records of very different sizes asked for all at once or one at a time, with a
    // failed read among them sent as an empty record.
    void servedMessagesAreTheirRows_data()
    {
        QTest::addColumn<bool>("allAtOnce");
        // Index of the picture whose read fails, or -1 for none.
        QTest::addColumn<int>("failing");

        QTest::newRow("asked all at once") << true << -1;
        QTest::newRow("asked one at a time") << false << -1;
        QTest::newRow("a failed read among them") << true << 7;
    }

    void servedMessagesAreTheirRows()
    {
        QFETCH(bool, allAtOnce);
        QFETCH(int, failing);

        HeldReadSerializer* database = useHeldReadRig();

        // Noise does not compress: a picture's bytes are about its pixels' size. Together they
        // take more memory than the copying side keeps read ahead for records.
        const QList<QSize> sizes { { 512, 512 }, { 1, 1 }, { 1100, 1000 }, { 300, 280 }, { 700, 600 }, { 3, 2 } };
        QList<ResourceHandle> handles;
        QMap<qint64, ResourceHandle> copied;
        // The six sizes repeat six times. One round is 7,464,604 bytes of pixels, so the 36
        // pictures come to about 45 MB, with tiny ones between large ones. Index 7 is a 1 x 1
        // picture between neighbours of about 1 MB and 4.4 MB.
        for (int i = 0; i < 36; ++i) {
            QImage picture(sizes[i % sizes.size()], QImage::Format_ARGB32);
            // A seed of its own for each picture: two of the same size still differ, so records
            // that were swapped or overwritten are noticed.
            QRandomGenerator noise(quint32(i + 1));
            for (int y = 0; y < picture.height(); ++y)
                noise.fillRange(reinterpret_cast<quint32*>(picture.scanLine(y)), picture.width());
            const Result<ResourceHandle> handle = rig->cachePicture(picture, QStringLiteral("/served%1.png").arg(i));
            QVERIFY(handle.isOk());
            handles.append(handle.value());
            // Ids rise with the index, which makes the order of the map the order of the expected
            // messages.
            copied.insert(100 + i, handle.value());
        }
        loader->setCopiedImages(copied);
        if (failing >= 0)
            database->failingId = handles[failing].resourceId();

        QList<QByteArray> expected;
        for (int i = 0; i < handles.size(); ++i) {
            ImageData row;
            // For the failing index the row stays a default ImageData, which is what the copying
            // side must send in its place.
            if (i != failing) {
                Result<ImageData> read;
                // Reads the row off the test's thread. start() is followed by wait(), so the
                // references taken by the lambda hold until it is done.
                QThread* reader = QThread::create([&]() { read = rig->serializer->getImage(handles[i].resourceId()); });
                reader->start();
                reader->wait();
                delete reader;
                // Checked after the thread is deleted, as a failing check returns from the test
                // and would leave the thread behind.
                QVERIFY(read.isOk());
                QVERIFY(!read.value().data.isEmpty());
                row = read.value();
            }
            QByteArray message;
            QDataStream out(&message, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_5_15);
            // Repeats the record format: the picture, a count of one, and the id of its item.
            out << row << quint32(1) << qint64(100 + i);
            expected.append(message);
        }

        PictureAsker asker;
        asker.ask(rig->server->serverKey(), allAtOnce, int(handles.size()));
        QTRY_VERIFY_WITH_TIMEOUT(asker.closed, 60000);
        // Compared first, so that the loop below does not index past the messages received.
        QCOMPARE(asker.messages.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            // Reports only the number of the first record that differs; the contents can be
            // megabytes long.
            if (asker.messages[i] != expected[i])
                QFAIL(qPrintable(QStringLiteral("record %1 differs from its row").arg(i)));
        }
        QTRY_COMPARE_WITH_TIMEOUT(rig->finishedJobs().size(), 1, 30000);
        // The failed read is an error of the serving job only, and the exchange still went through
        // to its last record.
        QCOMPARE(codes(rig->finishedJobs().first()->errors),
                 failing >= 0 ? QStringList { QStringLiteral("sqliteerr") } : QStringList());
    }

    void cancelEndsBothJobsOnce()
    {
        // The peer keeps back picture 1 until a file named "go" appears in the temporary directory
        // both processes share.
        PastePeer peer({ rig->temporaryRoot(), QStringLiteral("hold:1"), QStringLiteral("40x30,20x10"), "11:0", "12:1" });
        QVERIFY(!peer.key.isEmpty());
        std::unique_ptr<GraphicsImageItem> a(makeImageItem(11, QPointF(), QSize(8, 8)));
        std::unique_ptr<GraphicsImageItem> b(makeImageItem(12, QPointF(20, 0), QSize(8, 8)));
        const QByteArray data = clipboardBytes(rig->itemStream, peer.key, { a.get(), b.get() }, QRectF(0, 0, 30, 8));

        // Canceled once the first picture is in; the second one is held back by the peer until then.
        LoadJob* job = startPaste(data, true);
        QTRY_VERIFY_WITH_TIMEOUT(job->isCanceled(), 30000);
        // Created only after the cancel has taken effect, so the second picture cannot arrive
        // before it and complete the paste.
        QFile go(rig->temporaryRoot() + QStringLiteral("/go"));
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();
        QTRY_COMPARE_WITH_TIMEOUT(rig->finishCount(job), 1, 30000);
        // The peer counts the canceled exchange as served without errors.
        QVERIFY(peer.waitForLine(QStringLiteral("served 0")));
        // Gives either side time to end a second time, which the two counts below would show.
        QTest::qWait(200);
        QCOMPARE(rig->finishCount(job), 1);
        QCOMPARE(peer.lines().count(QStringLiteral("served 0")), 1);
        // The rig deletes the job, as the scheduler does.
        QVERIFY(rig->takeGenerated().isEmpty());
    }
};

// Supplies main() with an application object and runs the private slots as tests. The class uses
// Q_OBJECT inside a .cpp file, so the code moc generates has to be included after it.
QTEST_MAIN(tst_pasteloader)
#include "tst_pasteloader.moc"
