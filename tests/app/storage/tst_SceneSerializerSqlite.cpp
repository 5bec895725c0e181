/*
 * Tests an SQLite scene store that takes writes into an in-memory working copy and merges them
 * into an autosave file, by a countdown, on request or through sync(true). A typical case builds a
 * StorageFixture, writes through writeItemRow or writeStatement, flushes with syncOffThread and
 * then looks at the file itself through diskHasItem, diskItemCount or a separate PlainDb
 * connection. Opening the disk database on the main thread is reported as an assertion, so tests
 * send such calls to a helper thread with runOnThread. Reported assertions collect in one list
 * that is hooked up before each test and unhooked after it, so a test can check that misuse is
 * reported and that correct use is not. Cases where threads may block each other wait with a time
 * limit, and many end the process when it passes.
 */
#include "../../framework/reading/helper_CostlyPictures.h"
#include "BrimlowVersion.h"
#include "helper_StorageTest.h"

#include "core/ErrorCodes.h"
#include "core/SoftAssert.h"
#include "scene/BigRational.h"
#include "storage/DbFlushScheduler.h"
#include "storage/SceneStateData.h"
#include "storage/SceneThumbnail.h"
#include "storage/VariantCodec.h"

#include <QAtomicInteger>
#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QScopeGuard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainterPath>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTransform>
#include <algorithm>
#include <atomic>
#include <vector>

using AccessMode = SceneSerializer::AccessMode;
using DBType = SceneSerializerSqlite::DBType;

namespace {

// What the working copy holds for an items row, read through a memory handle of this thread.
QVariant memoryValue(SceneSerializerSqlite& serializer, qint64 id, const QString& column)
{
    // An open that fails, a query that fails and a row that is absent all give an invalid
    // QVariant, so callers test isValid() to see that a row is not there.
    auto handle = serializer.openConnection(DBType::Memory, AccessMode::Read, nullptr, false);
    if (handle->error.isSet())
        return QVariant();
    // Declared after the handle and therefore destroyed before it: the statement is finished by
    // the time the handle gives the connection back.
    QSqlQuery query(handle->connection);
    // arg() fills the lowest-numbered marker first, so %0 takes the column and %1 the id. A column
    // name cannot be a bound parameter, which is why the text is put together here.
    if (!query.exec(QStringLiteral("SELECT %0 FROM items WHERE id=%1").arg(column).arg(id)) || !query.next())
        return QVariant();
    return query.value(0);
}

// Runs one statement as a write of its own on the working copy and commits it. The first failure
// is what comes back: the handle's own error before anything is run, then the driver's error
// turned into a Result, then whatever commit() reports. Tests use it where they need columns such
// as deleted or an explicit NULL.
Result<EmptyResultType> writeStatement(SceneSerializerSqlite& serializer, const QString& statement,
                                       const QList<QVariant>& values)
{
    auto handle = serializer.openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
    if (handle->error.isSet())
        return handle->error;
    const QSqlError error = runQuery(statement, values, handle->connection);
    if (error.type() != QSqlError::NoError)
        return sqliteErrorToResult(error, handle->connection.databaseName());
    return handle->commit();
}

// Lets the flush thread's own disk connection give up quickly on a file that another connection
// holds, instead of waiting the driver's default busy time.
void shortBusyTimeoutOnFlushThread(SceneSerializerSqlite& serializer)
{
    QMetaObject::invokeMethod(
        serializer.flushScheduler(),
        [&serializer]() {
            auto disk = serializer.getConnection(AccessMode::Read);
            QVERIFY(!disk->error.isSet());
            // A failed QVERIFY in a lambda records the failure but returns from the lambda alone;
            // the calling test goes on. The same holds for the other lambdas here that run on
            // threads.
            QVERIFY(runQuery("PRAGMA busy_timeout = 50", disk->connection).type() == QSqlError::NoError);
        },
        Qt::BlockingQueuedConnection);
}

// Runs fn on a thread of its own; a thread that does not come back has deadlocked, and the test
// ends there instead of hanging the suite.
void runOrAbort(const std::function<void()>& fn, const char* what)
{
    // fn usually captures locals of the calling test by reference, so this function must not
    // return while fn still runs.
    std::unique_ptr<QThread> thread(QThread::create(fn));
    thread->start();
    // wait() gives false after 60 seconds. Ending the process then is the one way out, since the
    // stuck thread still refers to the caller's locals.
    if (!thread->wait(60000))
        qFatal("%s deadlocked", what);
}

// A small JPEG of one colour.
QByteArray jpegBytes(const QSize& size = QSize(24, 16))
{
    // The default size of 24 by 16 is what thumbnailOfSceneFiles expects back. JPEG is lossy, so
    // that test compares the size and not the pixels.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 140, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// The head of a legacy stream file up to its thumbnail, with the length field as given.
QByteArray legacyHeader(const QString& version, qint32 length, const QByteArray& thumbnail)
{
    // The length is a parameter apart from the thumbnail so that a test can write one that
    // contradicts the bytes, such as -1 before a real image.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The casts fix the width of each number in the stream, and a QString is written as a 4-byte
    // length followed by two bytes per character. With a version of three characters the thumbnail
    // starts at byte 108: 10 for the version, 12 for the three numbers, 14 and 68 for the two
    // strings, 4 for the length.
    stream << version << qint16(3) << qint16(1) << qint64(4096) << QStringLiteral("2.1.0") << QString(32, QChar('a'))
           << length;
    // Raw, because the length field is already in the stream; operator<< for a QByteArray would
    // put a second length before the bytes.
    stream.writeRawData(thumbnail.constData(), int(thumbnail.size()));
    return bytes;
}

// Reads one column of the metadata row through a connection apart from the serializer's, so the
// answer is what the file holds and not what the serializer has in memory.
QVariant metadataValue(const QString& path, const QString& column)
{
    PlainDb plain(path, true);
    return plain.scalar(QStringLiteral("SELECT %0 FROM metadata WHERE id=0").arg(column));
}

} // namespace

// Qt Test runs the private slots one after another. A slot whose name ends in _data fills a table,
// and the slot of the same name without the ending then runs once for each row. QFETCH finds a
// column by its name, and its type must be the one given to addColumn.
class TestSceneSerializerSqlite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The mutex goes along with the list because serializer code that may assert also runs on
    // threads other than the test's.
    void init() { recordAsserts(asserts, assertMutex); }
    // Runs after the test slot has returned, so the fixture's destructor still runs with the
    // recording hook in place.
    void cleanup() { setAssertHook({}); }

    void autosaveNames()
    {
        StorageFixture f;
        // With no leftover in the folder the name carries no number.
        const QString first = f.root() + "/" + f.key() + "_AutoSave.brw";
        QCOMPARE(f.serializer->tempDbPath(), first);
        const auto resources = f.server->registeredTempResources();
        // The default of -1 tells a name that was not registered from one registered with 0. The
        // database itself is expected with 1, its companion files and the numbered pattern with 0.
        QCOMPARE(resources.value(QStringLiteral("AutoSave.brw"), -1), 1);
        QCOMPARE(resources.value(QStringLiteral("AutoSave.brw-journal"), -1), 0);
        QCOMPARE(resources.value(QStringLiteral("AutoSave.brw.tmpbrw"), -1), 0);
        QCOMPARE(resources.value(QStringLiteral("AutoSave\\.[0-9]+\\.brw"), -1), 0);

        // A leftover of the same instance makes the next name; deleteTempDb lets the name be chosen again.
        StorageFixture g;
        // Opening for writing creates an empty file, and the temporary QFile closes it at the end
        // of the statement. With the plain name and number 0 both taken, number 1 is the next free
        // one.
        QFile(g.root() + "/" + g.key() + "_AutoSave.brw").open(QIODevice::WriteOnly);
        QFile(g.root() + "/" + g.key() + "_0-AutoSave.brw").open(QIODevice::WriteOnly);
        QCOMPARE(g.serializer->tempDbPath(), g.root() + "/" + g.key() + "_1-AutoSave.brw");
        // Puts a file under the chosen name so that there is something for deleteTempDb() to
        // remove.
        QFile(g.root() + "/" + g.key() + "_1-AutoSave.brw").open(QIODevice::WriteOnly);
        g.serializer->deleteTempDb();
        QVERIFY(!QFile::exists(g.root() + "/" + g.key() + "_1-AutoSave.brw"));
        // The name is chosen afresh: the first two files still stand in the way and number 1 is
        // free again, so the same path results.
        QCOMPARE(g.serializer->tempDbPath(), g.root() + "/" + g.key() + "_1-AutoSave.brw");
    }

    void diskAccessFromTheGuiThreadIsReported()
    {
        StorageFixture f;
        // Must be registered before the call that logs. It also works as a check, since Qt Test
        // fails a test whose expected message does not arrive.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("A query to the disk database was run from the main thread"));
        auto handle = f.serializer->getConnection(AccessMode::Read);
        // The access is reported but not refused: the handle is usable all the same.
        QVERIFY(!handle->error.isSet());
        QCOMPARE(asserts.size(), 1);
        QVERIFY(asserts[0].contains("!warnOnMainThreadDiskUsage || QThread::currentThread() != this->thread()"));
    }

    void staleAutosaveNeverBecomesTheDatabase()
    {
        StorageFixture f;
        // Occupies the plain name and the numbers 0 to 99, 101 names in all, so that the store
        // cannot simply step to the next free number among them.
        QStringList names { f.root() + "/" + f.key() + "_AutoSave.brw" };
        for (int i = 0; i < 100; ++i)
            names.append(f.root() + QStringLiteral("/%0_%1-AutoSave.brw").arg(f.key()).arg(i));
        for (const QString& name : names) {
            // The leftovers are real databases with a table of their own, not empty files. A store
            // that merely opened one of them would carry the table along, which the count below
            // would show.
            PlainDb plain(name);
            QVERIFY(plain.exec("CREATE TABLE stale (v TEXT)"));
        }
        runOnThread([&]() {
            auto disk = f.serializer->getConnection(AccessMode::Read);
            QVERIFY(!disk->error.isSet());
        });
        PlainDb plain(f.serializer->tempDbPath(), true);
        QCOMPARE(plain.scalar("SELECT count(*) FROM sqlite_master WHERE name='stale'").toInt(), 0);
        // A new SQLite file has user_version 0, so this value shows that the store has set up its
        // own schema in the file.
        QCOMPARE(plain.scalar("PRAGMA user_version").toInt(), 200101);
    }

    void writesLandInTheWorkingCopyAtOnce()
    {
        StorageFixture f;
        QVERIFY(writeItemRow(*f.serializer, 7, "seven").isOk());
        QCOMPARE(memoryValue(*f.serializer, 7, "name").toString(), QStringLiteral("seven"));
        // The write has returned and can be read back, yet the file does not have it; the only
        // trace of the coming flush is the pending countdown.
        QVERIFY(!f.diskHasItem(7));
        QVERIFY(f.serializer->flushScheduler()->isPending());
    }

    void timerFlushTwoSecondsAfterTheLastWrite()
    {
        StorageFixture f;
        // The spy is in place before the first write, so the count at the end covers every flush
        // that finishes during the test.
        QSignalSpy finished(f.serializer.get(), &SceneSerializerSqlite::syncFinished);
        QElapsedTimer sinceLast;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(writeItemRow(*f.serializer, i, "row").isOk());
            // Restarted after each write, as the countdown should be. The writes come about 600 ms
            // apart, so a countdown of two seconds that ran from the first write would end only
            // some 800 ms after the third, and the check for 1900 ms would fail.
            sinceLast.start();
            QTest::qWait(600);
            // Unless a busy machine held the wait past the countdown.
            if (sinceLast.elapsed() < 1900)
                QVERIFY(!f.diskHasItem(0));
        }
        QTRY_VERIFY_WITH_TIMEOUT(f.diskHasItem(2), 15000);
        // The countdown is armed during the write and this clock starts after it, so the measured
        // time may fall a little short of two seconds. The 100 ms allow for that and for a coarse
        // timer.
        QVERIFY2(sinceLast.elapsed() >= 1900, qPrintable(QString::number(sinceLast.elapsed())));
        QCOMPARE(f.diskItemCount(), 3);
        // Three writes led to one flush, because each write restarted the countdown instead of
        // adding another.
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!f.serializer->flushScheduler()->isPending());
    }

    void writesFromOtherThreadsArmTheTimer()
    {
        StorageFixture f;
        // The writing thread has ended long before the countdown does, so the countdown cannot
        // depend on that thread or its event loop.
        runOnThread([&]() { QVERIFY(writeItemRow(*f.serializer, 1, "a").isOk()); });
        QTRY_VERIFY_WITH_TIMEOUT(f.diskHasItem(1), 15000);
    }

    // A thread's connections close when it ends, but the last connection of the working copy
    // stays: the copy lives only as long as a connection to it, and holds what is not yet flushed.
    void endedThreadsCloseTheirConnections_data()
    {
        QTest::addColumn<bool>("guiConnectedFirst");
        QTest::newRow("the thread's connection is the working copy's last") << false;
        QTest::newRow("another thread keeps the working copy") << true;
    }

    void endedThreadsCloseTheirConnections()
    {
        // When set, the test's own thread writes first and so holds a connection to the working
        // copy before the other thread opens one.
        QFETCH(bool, guiConnectedFirst);
        StorageFixture f;
        if (guiConnectedFirst)
            QVERIFY(writeItemRow(*f.serializer, 2, "two").isOk());
        QString threadId;
        runOnThread([&]() {
            // Taken inside the thread, as the id is needed after the thread has ended to look for
            // its connections by name.
            threadId = QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()));
            QVERIFY(writeItemRow(*f.serializer, 1, "one").isOk());
            // Opens a disk connection as well, so that the thread leaves one of each kind to be
            // closed.
            auto disk = f.serializer->getConnection(AccessMode::Read);
            QVERIFY(!disk->error.isSet());
        });
        const QStringList names = QSqlDatabase::connectionNames();
        // The disk connection goes in both cases, since the file keeps its data without it.
        QVERIFY(!names.contains(QStringLiteral("Serializer ") + threadId));
        // The space before the id matters: without it, id 345 would also match a connection of
        // thread 12345.
        const bool memoryKept = std::any_of(names.cbegin(), names.cend(), [&threadId](const QString& name) {
            return name.startsWith(QLatin1String("MemSerializer")) && name.endsWith(QLatin1Char(' ') + threadId);
        });
        // The ended thread's memory connection stays exactly when it was the only one.
        QCOMPARE(memoryKept, !guiConnectedFirst);
        // In both cases the unflushed row must have outlived its writer, and the flush below must
        // still bring it to disk.
        QCOMPARE(memoryValue(*f.serializer, 1, "name").toString(), QStringLiteral("one"));
        QVERIFY(f.serializer->sync(true).isOk());
        QVERIFY(f.diskHasItem(1));
    }

    void forcedSyncAndRequestFlushAreImmediate()
    {
        StorageFixture f;
        QVERIFY(writeItemRow(*f.serializer, 1, "a").isOk());
        // Expects the flush to log its success with a duration, since a message that does not come
        // fails the test.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Memory data flush succeeded, took: [0-9]+ms$"));
        QVERIFY(syncOffThread(*f.serializer).isOk());
        QVERIFY(f.diskHasItem(1));

        QSignalSpy finished(f.serializer.get(), &SceneSerializerSqlite::syncFinished);
        QVERIFY(writeItemRow(*f.serializer, 2, "b").isOk());
        // Waits for the countdown to start. Otherwise the check after requestFlush() could pass
        // just because the timer had not been armed yet.
        QTRY_VERIFY(f.serializer->flushScheduler()->flushTimer()->isActive());
        f.serializer->requestFlush();
        // The countdown the write started would only flush nothing: the flush is on its way at once.
        QVERIFY(!f.serializer->flushScheduler()->flushTimer()->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(f.diskHasItem(2), 15000);

        // Nothing written since: an empty merge succeeds.
        QVERIFY(syncOffThread(*f.serializer).isOk());
        QCOMPARE(f.diskItemCount(), 2);
    }

    void mergeKeepsValuesAndHonoursDeletion()
    {
        StorageFixture f;
        // Rows 1 and 2 are flushed first, so that the later writes to them reach the merge as
        // changes to rows the file already has.
        QVERIFY(writeStatement(*f.serializer, "INSERT INTO items(id, name, z, comment) VALUES(?, ?, ?, ?)",
                               { 1, "one", 1.0, "kept" })
                    .isOk());
        QVERIFY(writeStatement(*f.serializer, "INSERT INTO items(id, name) VALUES(?, ?)", { 2, "two" }).isOk());
        QVERIFY(syncOffThread(*f.serializer).isOk());

        // NULL means unchanged; deleted=1 removes; a row made and deleted before a flush never arrives;
        // deleted and restored arrives with its latest values.
        QVERIFY(writeStatement(*f.serializer, "INSERT INTO items(id, name, comment) VALUES(?, ?, NULL)", { 1, "uno" })
                    .isOk());
        QVERIFY(writeStatement(*f.serializer, "INSERT INTO items(id, deleted) VALUES(?, 1)", { 2 }).isOk());
        QVERIFY(writeStatement(*f.serializer, "INSERT INTO items(id, name, deleted) VALUES(?, ?, 1)", { 3, "gone" })
                    .isOk());
        QVERIFY(writeStatement(*f.serializer, "INSERT INTO items(id, name, deleted) VALUES(?, ?, 1)", { 4, "back" })
                    .isOk());
        // The deletion and the restoring of row 4 both happen before the next flush, so the merge
        // sees only the final state, deleted=0 with the new name.
        QVERIFY(writeStatement(*f.serializer, "UPDATE items SET deleted=0, name=? WHERE id=?", { "back2", 4 }).isOk());
        QVERIFY(syncOffThread(*f.serializer).isOk());

        PlainDb plain(f.serializer->tempDbPath(), true);
        // Row 2 was removed and row 3 never arrived. Row 1 was ("one", 1.0, "kept") in the file
        // and met a change with the name "uno", a comment of NULL and no z, which leaves ("uno",
        // 1.0, "kept").
        QCOMPARE(plain.column("SELECT id FROM items ORDER BY id"), QStringList({ "1", "4" }));
        QCOMPARE(plain.scalar("SELECT name FROM items WHERE id=1").toString(), QStringLiteral("uno"));
        QCOMPARE(plain.scalar("SELECT comment FROM items WHERE id=1").toString(), QStringLiteral("kept"));
        QCOMPARE(plain.scalar("SELECT z FROM items WHERE id=1").toDouble(), 1.0);
        QCOMPARE(plain.scalar("SELECT name FROM items WHERE id=4").toString(), QStringLiteral("back2"));
    }

    void codecTextSurvivesWorkingCopyAndFlush_data()
    {
        QTest::addColumn<QVariant>("value");
        // The column of items that the text goes through. It differs from row to row so that
        // columns with different uses are covered.
        QTest::addColumn<QString>("column");
        // The numbers are exact binary fractions, so the decoded transform can be compared with ==
        // and needs no tolerance.
        QTest::newRow("transform") << QVariant(QTransform(-1.5, 0, 0, 2, 0, 0, -300.25, 0.5, 1)) << "transform";
        // -2.375 is -19/8 and has an exact binary form, so nothing is rounded before the text is
        // made.
        QTest::newRow("order key") << QVariant::fromValue(BigRational(-2.375)) << "sort_order";
        // Covers both kinds of path element, a move and a curve, with coordinates of both signs.
        QPainterPath path;
        path.moveTo(-1, 0);
        path.cubicTo(2, 3, -4, 5, 255, -255);
        QTest::newRow("path") << QVariant::fromValue(path) << "comment";
    }

    void codecTextSurvivesWorkingCopyAndFlush()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, column);
        const QString text = variantToString(value);
        // The cases that a text of unknown length or a Latin-1 mix-up would break.
        QVERIFY(text.contains(QChar(0)));
        // Such characters take two bytes or more in UTF-8, so the number of characters and the
        // number of stored bytes differ.
        QVERIFY(std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x80; }));

        StorageFixture f;
        QVERIFY(writeStatement(*f.serializer, QStringLiteral("INSERT INTO items(id, %0) VALUES(?, ?)").arg(column),
                               { 1, text })
                    .isOk());
        QVERIFY(syncOffThread(*f.serializer).isOk());

        PlainDb plain(f.serializer->tempDbPath(), true);
        // The text must not have turned into a BLOB or a number on its way through the two
        // databases.
        QCOMPARE(plain.scalar(QStringLiteral("SELECT typeof(%0) FROM items WHERE id=1").arg(column)).toString(),
                 QStringLiteral("text"));
        // SQLite's length() of a text stops at the first NUL, while that of a BLOB counts all
        // bytes. For the three characters a, NUL and é, the first gives 1 and the second 4, which
        // is also the size of the UTF-8 form.
        QCOMPARE(plain.scalar(QStringLiteral("SELECT length(CAST(%0 AS BLOB)) FROM items WHERE id=1").arg(column))
                     .toLongLong(),
                 qint64(text.toUtf8().size()));
        const QString stored = plain.scalar(QStringLiteral("SELECT %0 FROM items WHERE id=1").arg(column)).toString();
        QCOMPARE(stored, text);
        // The metatype of the original value tells the decoder which type the text stands for. The
        // comparison is made on the value as well as on the text, so a decoder that loses
        // something is noticed too.
        QVERIFY(variantFromString(stored, value.metaType()) == value);
    }

    void readersShareAndAWriterWaits_data()
    {
        // The enum travels as an int and is turned back with DBType(type), which spares
        // registering it as a metatype.
        QTest::addColumn<int>("type");
        QTest::newRow("autosave database") << int(DBType::Disk);
        QTest::newRow("working copy") << int(DBType::Memory);
    }

    void readersShareAndAWriterWaits()
    {
        QFETCH(int, type);
        StorageFixture f;
        // Brings the autosave file into being first, so that setting it up does not mix with the
        // locking under test.
        QVERIFY(syncOffThread(*f.serializer).isOk());
        auto open = [&](AccessMode mode) {
            return DBType(type) == DBType::Disk ? f.serializer->getConnection(mode)
                                                : f.serializer->openConnection(DBType::Memory, mode, nullptr, false);
        };
        std::atomic<int> holding { 0 };
        std::atomic<bool> release { false };
        std::atomic<bool> written { false };
        std::atomic<bool> readersFailed { false };
        std::vector<std::unique_ptr<QThread>> readers;
        std::unique_ptr<QThread> writer;
        // Whatever fails below, no thread outlives the fixture it uses.
        auto joinAll = qScopeGuard([&]() {
            // Has to come before the waits, because the readers loop until it is set. The guard is
            // declared after the threads, the flags and the fixture, so it runs before any of them
            // is destroyed, also when a QVERIFY returns early. After a normal run the waits return
            // at once.
            release = true;
            for (auto& reader : readers)
                reader->wait();
            if (writer)
                writer->wait();
        });
        for (int i = 0; i < 2; ++i) {
            readers.emplace_back(QThread::create([&]() {
                auto handle = open(AccessMode::Read);
                // Stored before holding is raised, so once the test sees 2, the outcome of both
                // opens is known.
                readersFailed = readersFailed || handle->error.isSet();
                ++holding;
                while (!release)
                    QThread::msleep(2);
            }));
            readers.back()->start();
        }
        // Both readers hold their handles at once.
        QTRY_COMPARE_WITH_TIMEOUT(holding.load(), 2, 10000);
        QVERIFY(!readersFailed.load());

        writer.reset(QThread::create([&]() {
            auto handle = open(AccessMode::Write);
            written = !handle->error.isSet();
        }));
        writer->start();
        // Waiting shows only that the writer did not get through within this time. A slow machine
        // may make the check pass too easily but cannot make it fail.
        QTest::qWait(300);
        QVERIFY(!written.load());
        release = true;
        QVERIFY(writer->wait(10000));
        // The writer got its handle without an error, so it was made to wait and was not refused,
        // unlike a writer that meets another thread's exclusive section.
        QVERIFY(written.load());
    }

    void exclusiveSections_data()
    {
        QTest::addColumn<int>("modes");
        QTest::addColumn<bool>("readsBlocked");
        // The modes decide only about other threads' reads. Their writes are expected to be
        // refused in all three cases, even when the section asks for Read alone.
        QTest::newRow("write") << int(AccessMode::Write) << false;
        QTest::newRow("read") << int(AccessMode::Read) << true;
        QTest::newRow("both") << int(AccessMode::Read | AccessMode::Write) << true;
    }

    void exclusiveSections()
    {
        QFETCH(int, modes);
        QFETCH(bool, readsBlocked);
        StorageFixture f;
        QVERIFY(syncOffThread(*f.serializer).isOk()); // creates the autosave file

        // The section belongs to the test's own thread; the helper threads below are the others
        // that it shuts out.
        f.serializer->lockAccess(SceneSerializer::AccessModes(modes));
        // The holder itself keeps working inside its section.
        QVERIFY(writeItemRow(*f.serializer, 1, "mine").isOk());

        Error writeError, diskWriteError;
        bool readOk = false, diskReadOk = false;
        qint64 waitedNs = 0;
        runOnThread([&]() {
            // Measures how long the thread waited and not how much time passed, so a busy machine
            // does not spoil the figure.
            const ThreadWaitClock waited;
            writeError = writeItemRow(*f.serializer, 2, "theirs").error();
            // The handle is a temporary that ends with the statement, so its lock is gone before
            // the next access is tried. The same goes for the two reads below.
            diskWriteError = f.serializer->getConnection(AccessMode::Write)->error;
            readOk = !f.serializer->openConnection(DBType::Memory, AccessMode::Read, nullptr, false)->error.isSet();
            diskReadOk = !f.serializer->getConnection(AccessMode::Read)->error.isSet();
            waitedNs = waited.waitedNs();
        });
        // Refused at once, not after a wait: idle, these calls wait about 0.2 ms in all; the bound
        // leaves room for a cold disk's read of the file, and a lock's timed wait passes it.
        if (waitedNs >= 0)
            QVERIFY2(waitedNs < 20000000, qPrintable(QStringLiteral("waited %1 ms").arg(waitedNs / 1e6)));
        else
            qWarning("The system does not tell how long a thread stood ready: the wait is not measured.");
        QCOMPARE(writeError.codeName(), QStringLiteral("dblocked"));
        QCOMPARE(writeError.kind(), 1);
        QCOMPARE(diskWriteError.codeName(), QStringLiteral("dblocked"));
        QCOMPARE(readOk, !readsBlocked);
        QCOMPARE(diskReadOk, !readsBlocked);

        // Nested with the same modes needs as many unlocks.
        f.serializer->lockAccess(SceneSerializer::AccessModes(modes));
        // Two locks and one unlock leave the section closed, which the refused write shows. The
        // second unlock opens it and the same write goes through.
        f.serializer->unlockAccess();
        runOnThread([&]() { writeError = writeItemRow(*f.serializer, 2, "theirs").error(); });
        QCOMPARE(writeError.codeName(), QStringLiteral("dblocked"));
        f.serializer->unlockAccess();
        runOnThread([&]() { writeError = writeItemRow(*f.serializer, 2, "theirs").error(); });
        QVERIFY(!writeError.isSet());
        QVERIFY(asserts.isEmpty());
    }

    void sectionMisuseIsReported()
    {
        StorageFixture f;
        f.serializer->lockAccess(AccessMode::Write);
        f.serializer->lockAccess(AccessMode::Write); // same modes: fine
        QCOMPARE(asserts.size(), 0);
        // An unlock from a thread that does not own the section is reported. The section must stay
        // with its owner.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("not the same as the one that locked them"));
        runOnThread([&]() { f.serializer->unlockAccess(); });
        QCOMPARE(asserts.size(), 1);
        QVERIFY(asserts[0].contains("lockerThread == QThread::currentThreadId()"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("recursively locked with a different access modes"));
        // This lock is reported for its modes but still counts, so it needs an unlock of its own.
        f.serializer->lockAccess(AccessMode::Read | AccessMode::Write);
        QCOMPARE(asserts.size(), 2);
        // Three locks were taken on this thread, the mismatched one included, so three unlocks are
        // due.
        for (int i = 0; i < 3; ++i)
            f.serializer->unlockAccess();
        // The section keeps its first modes and ends with the last unlock.
        Error writeError;
        // The write comes from another thread, because the owner could have written inside the
        // section anyway and the result would show nothing.
        runOnThread([&]() { writeError = writeItemRow(*f.serializer, 1, "a").error(); });
        QVERIFY(!writeError.isSet());
    }

    void lockAccessWaitsForOtherThreadsHandles()
    {
        StorageFixture f;
        std::atomic<bool> holding { false };
        std::atomic<bool> release { false };
        std::unique_ptr<QThread> holder(QThread::create([&]() {
            // The handle lives until the thread function ends, so its write lock is held for as
            // long as the loop below runs.
            auto handle = f.serializer->openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
            holding = true;
            while (!release)
                QThread::msleep(5);
        }));
        holder->start();
        QTRY_VERIFY(holding.load());
        std::atomic<bool> locked { false };
        // lockAccess() is expected to block here, hence a thread of its own. The rule has two
        // sides: a section waits for handles that are already open, while a handle asked for
        // during another thread's section is refused.
        std::unique_ptr<QThread> locker(QThread::create([&]() {
            f.serializer->lockAccess(AccessMode::Write);
            locked = true;
            f.serializer->unlockAccess();
        }));
        locker->start();
        QTest::qWait(300);
        QVERIFY(!locked.load());
        release = true;
        QVERIFY(holder->wait(10000));
        QVERIFY(locker->wait(10000));
        // The section was entered once the handle had gone, so the wait ended with the lock and
        // not with an error.
        QVERIFY(locked.load());
    }

    void nestedHandlesOfBothModes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("writeFirst");
        QTest::newRow("working copy: write, then read") << int(DBType::Memory) << true;
        QTest::newRow("working copy: read, then write") << int(DBType::Memory) << false;
        QTest::newRow("autosave: write, then read") << int(DBType::Disk) << true;
        QTest::newRow("autosave: read, then write") << int(DBType::Disk) << false;
    }

    void nestedHandlesOfBothModes()
    {
        QFETCH(int, type);
        QFETCH(bool, writeFirst);
        StorageFixture f;
        // Creates the autosave file beforehand, so the Disk rows test the nesting of handles and
        // not the setup of the file.
        QVERIFY(syncOffThread(*f.serializer).isOk());
        bool opened = false, written = false, seen = false;
        // If the thread's own read lock kept it from writing, or the reverse, the thread would
        // wait for itself for ever. runOrAbort turns that into a clear end of the process.
        runOrAbort(
            [&]() {
                auto open = [&](AccessMode mode) { return f.serializer->openConnection(DBType(type), mode, nullptr, false); };
                auto outer = open(writeFirst ? AccessMode::Write : AccessMode::Read);
                // Opened while the outer handle is still held, and destroyed before it, so the
                // locks are given back in the reverse order.
                auto inner = open(writeFirst ? AccessMode::Read : AccessMode::Write);
                opened = !outer->error.isSet() && !inner->error.isSet();
                // Picks the handles by their mode, so the insert and the query below are the same
                // whichever was opened first.
                auto& writer = writeFirst ? outer : inner;
                auto& reader = writeFirst ? inner : outer;
                written = runQuery("INSERT INTO items(id, name) VALUES(5, 'nested')", writer->connection).type()
                    == QSqlError::NoError;
                // Both handles share the thread's connection, so the reader sees the open write.
                QSqlQuery query(reader->connection);
                seen = query.exec("SELECT name FROM items WHERE id=5") && query.next()
                    && query.value(0).toString() == QLatin1String("nested");
                // Commits while the read handle is still open, which is part of what nesting has
                // to allow.
                QVERIFY(writer->commit().isOk());
            },
            "nested handles");
        QVERIFY(opened);
        QVERIFY(written);
        QVERIFY(seen);
        // Every lock was given back: another thread writes at once.
        Error later;
        // A lock left behind by the ended thread would show here as a write that is refused or
        // never returns.
        runOrAbort([&]() { later = writeItemRow(*f.serializer, 6, "later").error(); }, "later write");
        QVERIFY2(!later.isSet(), qPrintable(later.toUntranslatedString()));
        QVERIFY(asserts.isEmpty());
    }

    void readHandleInsideTheExternalTransaction()
    {
        StorageFixture f;
        bool read = false;
        runOrAbort(
            [&]() {
                // The transaction is begun, used and committed on one thread, as is the read
                // inside it.
                QVERIFY(f.serializer->transaction().isOk());
                QVERIFY(writeItemRow(*f.serializer, 1, "in transaction").isOk());
                {
                    // The block ends the query and the handle before commit() is called below.
                    auto reader = f.serializer->openConnection(DBType::Memory, AccessMode::Read, nullptr, false);
                    QVERIFY(!reader->error.isSet());
                    QSqlQuery query(reader->connection);
                    // Sees a row that is not committed yet, so the read goes through the
                    // connection that holds the transaction.
                    read = query.exec("SELECT name FROM items WHERE id=1") && query.next();
                }
                QVERIFY(f.serializer->commit().isOk());
            },
            "read inside a transaction");
        QVERIFY(read);
        QVERIFY(syncOffThread(*f.serializer).isOk());
        QVERIFY(f.diskHasItem(1));
    }

    void readersAskingToWriteTogether()
    {
        // Two readers that both ask to write would wait for each other for ever: one of them is
        // refused at once with "dblocked", lets go of its read, and the other one writes.
        StorageFixture f;
        QVERIFY(syncOffThread(*f.serializer).isOk());
        std::atomic<int> reading { 0 };
        std::atomic<int> granted { 0 };
        // Guards the list of codes, which both threads could add to if both were refused.
        QMutex codesMutex;
        QStringList codes;
        auto reader = [&](qint64 id) {
            auto read = f.serializer->getConnection(AccessMode::Read);
            QVERIFY(!read->error.isSet());
            ++reading;
            // Each thread waits until both hold their read, so neither can ask to write before the
            // other one stands in its way.
            while (reading < 2)
                QThread::yieldCurrentThread();
            // Asked for while this thread's own read handle is still open, which is what makes two
            // such threads block each other.
            auto write = f.serializer->getConnection(AccessMode::Write);
            if (write->error.isSet()) {
                QMutexLocker locker(&codesMutex);
                codes.append(write->error.codeName());
                // Returning destroys both handles, and with them the read lock that the other
                // thread waits for. Keeping the read here would leave that thread stuck.
                return;
            }
            QVERIFY(runQuery("INSERT INTO items(id, name) VALUES(?, 'upgraded')", { id }, write->connection).type()
                    == QSqlError::NoError);
            QVERIFY(write->commit().isOk());
            ++granted;
        };
        std::unique_ptr<QThread> first(QThread::create(reader, 1));
        std::unique_ptr<QThread> second(QThread::create(reader, 2));
        first->start();
        second->start();
        if (!first->wait(60000) || !second->wait(60000))
            qFatal("upgrading readers deadlocked");
        // Exactly one of the two is granted and one refused, but which one is left open. If both
        // were refused, neither change would be stored.
        QCOMPARE(granted.load(), 1);
        QCOMPARE(codes, QStringList { QStringLiteral("dblocked") });
        QCOMPARE(f.diskItemCount(), 1);
    }

    void sectionsOfDisjointModesOnTwoThreads()
    {
        StorageFixture f;
        QVERIFY(syncOffThread(*f.serializer).isOk());
        // Both semaphores start at zero: locked tells the test that the first section has begun,
        // and release lets it end.
        QSemaphore locked, release;
        std::unique_ptr<QThread> reader(QThread::create([&]() {
            f.serializer->lockAccess(AccessMode::Read);
            locked.release();
            release.acquire();
            f.serializer->unlockAccess();
        }));
        reader->start();
        locked.acquire();
        // The second section waits for the first instead of sharing its count.
        std::unique_ptr<QThread> writer(QThread::create([&]() {
            // Asks for the mode that the first section does not use, so nothing but the rule of
            // one section at a time makes it wait.
            f.serializer->lockAccess(AccessMode::Write);
            f.serializer->unlockAccess();
        }));
        writer->start();
        // Gives the second section the chance to begin inside the first; with or without it the
        // outcome must be the same.
        QThread::msleep(50);
        release.release();
        if (!reader->wait(60000) || !writer->wait(60000))
            qFatal("exclusive sections deadlocked");
        Error later;
        // A section left open by a miscounted unlock would show here as a refused write.
        runOrAbort([&]() { later = writeItemRow(*f.serializer, 1, "after both").error(); }, "write after sections");
        QVERIFY2(!later.isSet(), qPrintable(later.toUntranslatedString()));
        QVERIFY(asserts.isEmpty());
    }

    void transactionAcrossTheSwapOfTheWorkingCopy_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("reverted") << false;
        QTest::newRow("committed") << true;
    }

    void transactionAcrossTheSwapOfTheWorkingCopy()
    {
        QFETCH(bool, commit);
        StorageFixture f;
        f.serializer->flushScheduler()->flushTimer()->setInterval(600000); // only the flush below
        QVERIFY(writeItemRow(*f.serializer, 1, "committed before").isOk());
        // Gives the file a first state for row 1, which a reverted transaction must leave as it
        // is.
        QVERIFY(syncOffThread(*f.serializer).isOk());
        // Tells which of the two memory copies is current, as 0 or 1, so 1 - before below is the
        // other one.
        const int before = f.serializer->currentMemoryConnections();

        QVERIFY(f.serializer->transaction().isOk());
        // Goes into the copy that is current now and that the flush is about to retire.
        QVERIFY(writeItemRow(*f.serializer, 1, "changed before the swap").isOk());
        Result<EmptyResultType> synced;
        // The flush needs its own thread because it blocks until this thread's transaction ends.
        std::unique_ptr<QThread> flusher(QThread::create([&]() { synced = f.serializer->sync(true); }));
        flusher->start();
        // The flush makes the other copy current, then waits for this transaction.
        QTRY_COMPARE_WITH_TIMEOUT(f.serializer->currentMemoryConnections(), 1 - before, 30000);
        // The transaction goes on after the swap. One commit() or revert() must then cover what
        // was written before the swap and after it.
        QVERIFY(writeItemRow(*f.serializer, 2, "after the swap").isOk());
        QVERIFY(writeItemRow(*f.serializer, 1, "changed after the swap").isOk());
        if (commit)
            QVERIFY(f.serializer->commit().isOk());
        else
            f.serializer->revert();
        if (!flusher->wait(60000))
            qFatal("flush deadlocked");
        QVERIFY(synced.isOk());
        // A second flush brings over what the transaction wrote after the first one had swapped
        // the copies.
        QVERIFY(syncOffThread(*f.serializer).isOk());

        PlainDb plain(f.serializer->tempDbPath(), true);
        // Ordered by id. After a commit, row 1 was written on both sides of the swap and the later
        // name must win over the one from the retired copy. After a revert, neither side may leave
        // anything, so row 1 keeps its first flushed name and row 2 does not exist.
        const QStringList expected = commit ? QStringList { "changed after the swap", "after the swap" }
                                            : QStringList { "committed before" };
        QCOMPARE(plain.column("SELECT name FROM items ORDER BY id"), expected);
    }

    void closingWhileHandlesComeAndGo()
    {
        // A handle must not hold its copy of the connection once its locks are free, or closing
        // from another thread finds the connection still in use.
        QTest::failOnWarning(QRegularExpression("still in use"));
        StorageFixture f;
        std::atomic<bool> stop { false };
        std::atomic<qint64> handles { 0 };
        std::vector<std::unique_ptr<QThread>> workers;
        for (int w = 0; w < 3; ++w) {
            workers.emplace_back(QThread::create([&, w]() {
                for (qint64 i = 0; !stop; ++i) {
                    // Workers 0 and 2 use the disk and worker 1 the working copy. Even rounds read
                    // and odd rounds write, so closing meets handles of both kinds and both modes.
                    auto handle = f.serializer->openConnection(w % 2 ? DBType::Memory : DBType::Disk,
                                                               i % 2 ? AccessMode::Write : AccessMode::Read, nullptr,
                                                               false);
                    // An open that fails while the serializer closes is left out of the count and
                    // is not a failure of the test.
                    if (!handle->error.isSet())
                        ++handles;
                }
            }));
            workers.back()->start();
        }
        // Goes on until there have been at least 5000 closes and 5000 opened handles, so a slow
        // start of the workers cannot leave close() with nothing to collide with.
        for (int round = 0; round < 5000 || handles < 5000; ++round)
            f.serializer->close();
        stop = true;
        for (auto& worker : workers) {
            if (!worker->wait(60000))
                qFatal("closing deadlocked");
        }
    }

    void externalTransactionCommits()
    {
        StorageFixture f;
        QVERIFY(f.serializer->transaction().isOk());
        QVERIFY(writeItemRow(*f.serializer, 1, "a").isOk());
        QVERIFY(writeItemRow(*f.serializer, 2, "b").isOk());
        // Nested writes only join: nothing is committed until the transaction is.
        QVERIFY(f.serializer->commit().isOk());
        // Both rows arrive with the one commit above, although each writeItemRow had already
        // returned success inside the transaction.
        QVERIFY(syncOffThread(*f.serializer).isOk());
        QCOMPARE(f.diskItemCount(), 2);
        QVERIFY(asserts.isEmpty());
    }

    void externalTransactionReverts()
    {
        StorageFixture f;
        QVERIFY(writeItemRow(*f.serializer, 1, "before").isOk());
        QVERIFY(f.serializer->transaction().isOk());
        QVERIFY(writeItemRow(*f.serializer, 1, "changed").isOk());
        QVERIFY(writeItemRow(*f.serializer, 2, "b").isOk());
        // Takes back both nested writes, though each had reported success: row 1 returns to the
        // value committed before the transaction, and row 2 is gone.
        f.serializer->revert();
        QCOMPARE(memoryValue(*f.serializer, 1, "name").toString(), QStringLiteral("before"));
        QVERIFY(!memoryValue(*f.serializer, 2, "name").isValid());
        QVERIFY(syncOffThread(*f.serializer).isOk());
        QCOMPARE(f.diskItemCount(), 1);
    }

    void transactionMisuse()
    {
        StorageFixture f;
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Trying to commit transaction that was not started"));
        // Misuse shows as an assertion, not in the result: a commit with nothing to commit still
        // returns success.
        QVERIFY(f.serializer->commit().isOk());
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Trying to revert transaction that was not started"));
        f.serializer->revert();
        QVERIFY(f.serializer->transaction().isOk());
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Only one external transaction can be active"));
        // The second call is reported but opens no second level, so the single commit() below ends
        // the transaction.
        QVERIFY(f.serializer->transaction().isOk());
        QVERIFY(f.serializer->commit().isOk());
        QCOMPARE(asserts.size(), 3);
    }

    void flushWaitsForTheTransactionOnTheRetiredCopy()
    {
        StorageFixture f;
        QVERIFY(f.serializer->transaction().isOk());
        QVERIFY(writeItemRow(*f.serializer, 1, "a").isOk());
        std::atomic<bool> synced { false };
        // Runs apart from the test's thread, which holds the transaction and has to be free to
        // commit it while the flush waits.
        std::unique_ptr<QThread> flusher(QThread::create([&]() {
            f.serializer->sync(true);
            synced = true;
        }));
        flusher->start();
        QTest::qWait(300);
        // The flush may not finish while the transaction on the copy it merges is open, or it
        // would miss a write that is still to be committed.
        QVERIFY(!synced.load());
        QVERIFY(f.serializer->commit().isOk());
        QVERIFY(flusher->wait(10000));
        QVERIFY(f.diskHasItem(1));
    }

    void failedFlushIsRetriedFirst()
    {
        StorageFixture f;
        // Creates the autosave file, so that the other connection below locks a file that already
        // has its tables.
        QVERIFY(syncOffThread(*f.serializer).isOk());
        QVERIFY(writeItemRow(*f.serializer, 1, "first").isOk());
        Result<EmptyResultType> result;
        {
            // One thread sets its short busy timeout before the file is taken and then flushes, so
            // the flush fails quickly on the same connection whatever the machine's load.
            QSemaphore ready;
            // Two semaphores fix the order: the flusher sets its timeout and releases ready, the
            // test locks the file and releases locked, and only then does the flush begin.
            QSemaphore locked;
            bool timeoutSet = false;
            std::unique_ptr<QThread> flusher(QThread::create([&]() {
                {
                    // The inner block gives the handle back before the flush. The thread's
                    // connection lives on, and with it the timeout that sync() will meet.
                    auto disk = f.serializer->getConnection(AccessMode::Read);
                    timeoutSet = runQuery("PRAGMA busy_timeout = 50", disk->connection).type() == QSqlError::NoError;
                }
                ready.release();
                locked.acquire();
                result = f.serializer->sync(true);
            }));
            flusher->start();
            ready.acquire();
            QVERIFY(timeoutSet);
            // Another process (here: another connection) holds the file.
            PlainDb other(f.serializer->tempDbPath());
            // Makes a failed attempt to take the lock show at once instead of after a wait.
            QVERIFY(other.exec("PRAGMA busy_timeout = 0"));
            QVERIFY(other.exec("BEGIN EXCLUSIVE"));
            // The working copy takes writes while the file is held, so the failed flush has two
            // rows to carry.
            QVERIFY(writeItemRow(*f.serializer, 0, "zero").isOk());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed querying"));
            locked.release();
            // Besides ending the thread, the wait is what makes result ready to be read below.
            QVERIFY(flusher->wait(30000));
            other.exec("ROLLBACK");
        }
        QVERIFY(result.hasError());
        QCOMPARE(result.error().codeName(), QStringLiteral("sqlitelocked"));
        // The failed flush left nothing of itself in the file.
        QVERIFY(!f.diskHasItem(1));

        QVERIFY(writeItemRow(*f.serializer, 2, "second").isOk());
        QVERIFY(syncOffThread(*f.serializer).isOk());
        // Rows 0 and 1 come from the copy whose flush failed and row 2 from after it. One
        // successful flush must bring both, with the failed copy kept until then.
        QVERIFY(f.diskHasItem(0));
        QVERIFY(f.diskHasItem(1));
        QVERIFY(f.diskHasItem(2));
    }

    void flushFailuresAreSignalled_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sqliteCode");
        // 5 is SQLite's code for a busy database, and both kinds of file lock end in it. The
        // section case carries no SQLite code, so its column stays empty and the check of the
        // details is skipped.
        QTest::newRow("file held by another connection") << "exclusive" << "sqlitelocked" << "5";
        // A reader lets the merge write but not commit.
        QTest::newRow("file read by another connection") << "shared" << "sqlitelocked" << "5";
        QTest::newRow("exclusive section of another thread") << "section" << "dblocked" << "";
    }

    void flushFailuresAreSignalled()
    {
        QFETCH(QString, lock);
        QFETCH(QString, code);
        QFETCH(QString, sqliteCode);
        StorageFixture f;
        f.serializer->flushScheduler()->flushTimer()->setInterval(600000); // only requested flushes
        // Without it, each failing attempt would wait out the driver's default time. It also opens
        // the disk database, so the file is there for the other connection.
        shortBusyTimeoutOnFlushThread(*f.serializer);
        QSignalSpy failed(f.serializer.get(), &SceneSerializerSqlite::syncFailed);
        QSignalSpy finished(f.serializer.get(), &SceneSerializerSqlite::syncFinished);

        QVERIFY(writeItemRow(*f.serializer, 1, "a").isOk());
        {
            std::unique_ptr<PlainDb> other;
            if (lock == QLatin1String("section")) {
                // The section is held by the test's thread, so the scheduler's thread is the one
                // refused.
                f.serializer->lockAccess(AccessMode::Write);
            } else {
                other = std::make_unique<PlainDb>(f.serializer->tempDbPath());
                // A plain BEGIN takes no lock yet. In the "shared" case it is the SELECT below
                // that takes the read lock, and the open transaction then keeps it.
                QVERIFY(other->exec(lock == QLatin1String("exclusive") ? "BEGIN EXCLUSIVE" : "BEGIN"));
                if (lock == QLatin1String("shared"))
                    QVERIFY(other->scalar("SELECT count(*) FROM items").isValid());
            }
            // A retry while the lock holds fails as the first try did, and says so again.
            for (int attempt = 1; attempt <= 2; ++attempt) {
                // Expected in this case alone. In the other two no query fails with this message,
                // and an expected message that does not come would fail the test.
                if (lock == QLatin1String("exclusive"))
                    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed querying"));
                f.serializer->requestFlush();
                // The flush runs on another thread, so the test waits for the signal, which must
                // come once for each attempt.
                QTRY_COMPARE_WITH_TIMEOUT(failed.size(), attempt, 10000);
                // Takes the error from the latest signal, whose single argument of interest is the
                // first one.
                const Error error = failed.last().first().value<Error>();
                QCOMPARE(error.codeName(), code);
                if (!sqliteCode.isEmpty()) {
                    // SQLite's own code, not the 0 of an error that lost it.
                    QCOMPARE(error.details().size(), 1);
                    // The second argument of the detail is the SQLite code, here as text, and the
                    // message shows it too, as "(5, ".
                    QCOMPARE(error.details().first().args().value(1).toString(), sqliteCode);
                    QVERIFY2(error.toUntranslatedString().contains(QStringLiteral("(%1, ").arg(sqliteCode)),
                             qPrintable(error.toUntranslatedString()));
                }
                QCOMPARE(finished.size(), 0);
            }
            // The lock is undone in the way it was taken; a section has no connection to roll
            // back.
            if (lock == QLatin1String("section"))
                f.serializer->unlockAccess();
            else
                QVERIFY(other->exec("ROLLBACK"));
        }
        QVERIFY(!f.diskHasItem(1));

        // The next flush gets the change through and clears the failure.
        f.serializer->requestFlush();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        // The count of failures stays at the two attempts made under the lock, so the last flush
        // reported success only.
        QCOMPARE(failed.size(), 2);
        QVERIFY(f.diskHasItem(1));
    }

    void failedMergeAfterARetriedOneRollsBack()
    {
        StorageFixture f;
        f.serializer->flushScheduler()->flushTimer()->setInterval(600000);
        // All steps share one thread and so one disk connection. The short timeout set below
        // therefore applies to the later syncs, and the state left by a failed merge is met by the
        // handles opened afterwards.
        runOnThread([&]() {
            QVERIFY(f.serializer->sync(true).isOk());
            QVERIFY(writeItemRow(*f.serializer, 1, "first").isOk());
            {
                PlainDb other(f.serializer->tempDbPath());
                QVERIFY(other.exec("BEGIN EXCLUSIVE"));
                {
                    auto disk = f.serializer->getConnection(AccessMode::Read);
                    QVERIFY(runQuery("PRAGMA busy_timeout = 50", disk->connection).type() == QSqlError::NoError);
                }
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed querying"));
                // The first failure: row 1 stays behind in the copy that was retired for this
                // flush.
                QVERIFY(f.serializer->sync(true).hasError());
                QVERIFY(other.exec("ROLLBACK"));
            }
            // The current working copy is made unmergeable, so that the retry merges the retired copy
            // and then fails on the current one.
            {
                auto memory = f.serializer->openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
                QVERIFY(runQuery("DROP TABLE items_groups", memory->connection).type() == QSqlError::NoError);
                QVERIFY(memory->commit().isOk());
            }
            // The pattern names the dropped table, so the test fails if the retry breaks down at
            // some other place.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed querying.*memdb.items_groups"));
            const Result<EmptyResultType> result = f.serializer->sync(true);
            QVERIFY(result.hasError());
            QCOMPARE(result.error().codeName(), QStringLiteral("sqliteerr"));
            // The merge of the retired copy was committed by itself. The failure on the current
            // copy does not take row 1 back out of the file.
            QVERIFY(f.diskHasItem(1));

            // The thread's disk connection is left outside any transaction: new write handles work.
            for (int i = 0; i < 2; ++i) {
                // A transaction left open by the failed merge would get in the way of a new one.
                // The second round shows that committing the first handle leaves the connection in
                // order as well.
                auto disk = f.serializer->getConnection(AccessMode::Write);
                QVERIFY2(!disk->error.isSet(), qPrintable(disk->error.toUntranslatedString()));
                QVERIFY(runQuery("INSERT INTO items(id, name) VALUES(?, ?)", { 50 + i, "direct" }, disk->connection)
                            .type()
                        == QSqlError::NoError);
                QVERIFY(disk->commit().isOk());
            }
        });
        QVERIFY(f.diskHasItem(50));
        QVERIFY(f.diskHasItem(51));
    }

    void discardClearsAPendingFailure()
    {
        StorageFixture f;
        f.serializer->flushScheduler()->flushTimer()->setInterval(600000);
        QSignalSpy finished(f.serializer.get(), &SceneSerializerSqlite::syncFinished);
        runOnThread([&]() {
            // The file has to exist before the other connection can hold it and make the next
            // flush fail.
            QVERIFY(f.serializer->sync(true).isOk()); // makes the autosave file
            QVERIFY(writeItemRow(*f.serializer, 1, "a").isOk());
            PlainDb other(f.serializer->tempDbPath());
            QVERIFY(other.exec("BEGIN EXCLUSIVE"));
            {
                auto disk = f.serializer->getConnection(AccessMode::Read);
                QVERIFY(runQuery("PRAGMA busy_timeout = 50", disk->connection).type() == QSqlError::NoError);
            }
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed querying"));
            QVERIFY(f.serializer->sync(true).hasError());
            QVERIFY(other.exec("ROLLBACK"));
        });
        const QString path = f.serializer->tempDbPath();
        // No signal has arrived up to here, so the one counted after discard() comes from
        // discard() itself and tells listeners that the failure is over.
        QCOMPARE(finished.size(), 0);
        f.serializer->discard();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!QFile::exists(path));
        // Nothing is left to retry: a second discard has no failure to clear.
        f.serializer->discard();
        QCOMPARE(finished.size(), 1);
    }

    void destroyedWithAFlushOnItsWay()
    {
        // Each round races the destructor against a flush that was just requested.
        for (int round = 0; round < 20; ++round) {
            // A new fixture for each round, as the serializer can be destroyed only once.
            auto f = std::make_unique<StorageFixture>();
            QVERIFY(writeItemRow(*f->serializer, 1, "a").isOk());
            f->serializer->requestFlush();
            // Odd rounds wait between 0 and 600 microseconds, for example 300 in round 3 and none
            // in round 7, and even rounds do not wait. The destructor thus meets the flush at
            // different stages.
            if (round % 2)
                QThread::usleep(100 * (round % 7));
            // Destroys the serializer but not the fixture, whose folder is still needed for the
            // listing below.
            f->serializer.reset();
            // The autosave of a scene that ended is gone and stays gone.
            QCOMPARE(QDir(f->root()).entryList({ f->key() + "_*" }, QDir::Files | QDir::NoDotAndDotDot), QStringList());
        }
    }

    void backgroundFlushPostponesTimerFlushes()
    {
        StorageFixture f;
        f.serializer->setBackgroundFlush(true);
        QSignalSpy finished(f.serializer.get(), &SceneSerializerSqlite::syncFinished);
        QVERIFY(writeItemRow(*f.serializer, 1, "a").isOk());
        // The countdown's flush ends with its signal, but the next line shows that it has not
        // written the row.
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() >= 1, 15000);
        QVERIFY(!f.diskHasItem(1));
        // The change has not been forgotten: either the countdown runs again or a flush is still
        // marked as pending.
        QVERIFY(f.serializer->flushScheduler()->flushTimer()->isActive() || f.serializer->flushScheduler()->isPending());
        // A forced sync is not held back by the background setting.
        QVERIFY(syncOffThread(*f.serializer).isOk());
        QVERIFY(f.diskHasItem(1));
        f.serializer->setBackgroundFlush(false);
    }

    void closeKeepsAndDiscardDeletesTheAutosave()
    {
        StorageFixture f;
        QVERIFY(writeItemRow(*f.serializer, 1, "a").isOk());
        QVERIFY(syncOffThread(*f.serializer).isOk());
        // This row exists only in memory, so it shows what close() does with changes that were not
        // flushed.
        QVERIFY(writeItemRow(*f.serializer, 2, "unflushed").isOk());
        f.serializer->nextItemId = 99;
        const QString path = f.serializer->tempDbPath();
        f.serializer->close();
        QVERIFY(QFile::exists(path));
        // The item counter belongs to the scene that was closed and starts again at 0.
        QCOMPARE(f.serializer->nextItemId.load(), 0);
        QVERIFY(!memoryValue(*f.serializer, 2, "name").isValid());
        QVERIFY(syncOffThread(*f.serializer).isOk());
        // The flush after closing finds nothing of row 2: close() drops unflushed changes and does
        // not save them.
        QCOMPARE(f.diskItemCount(), 1);

        f.serializer->discard();
        QVERIFY(!QFile::exists(path));
    }

    void sceneStateGoesThroughTheWorkingCopy()
    {
        StorageFixture f;
        Result<SceneStateData> before;
        runOnThread([&]() { before = f.serializer->getSceneState(); });
        // A database without a stored state is no error. The call succeeds with data that says it
        // is not valid and has -1 as its counter.
        QVERIFY(before.isOk());
        QVERIFY(!before.value().isValid());
        QCOMPARE(before.value().nextItemId, -1);

        SceneStateData state;
        state.sceneRect = QRectF(-50.5, 20, 300, 200.25);
        state.viewTransform = QTransform(2, 0.5, -0.5, 2, 10, -20);
        state.horizontalScroll = -120;
        state.verticalScroll = 4000;
        state.nextItemId = 99; // never stored
        // Called on the main thread. The empty list of assertions below shows that it did not
        // touch the disk there.
        QVERIFY(f.serializer->storeSceneState(state).isOk());
        QVERIFY(asserts.isEmpty());

        // Beyond 32 bits, so that a counter cut to an int would show.
        f.serializer->nextItemId = 5000000007LL;
        // The state is read from the file, so what was stored in the working copy does not show
        // before a flush.
        runOnThread([&]() { before = f.serializer->getSceneState(); });
        QVERIFY(!before.value().isValid());

        QVERIFY(syncOffThread(*f.serializer).isOk());
        Result<SceneStateData> after;
        runOnThread([&]() { after = f.serializer->getSceneState(); });
        QVERIFY(after.isOk());
        QCOMPARE(after.value().sceneRect, state.sceneRect);
        QCOMPARE(after.value().viewTransform, state.viewTransform);
        QCOMPARE(after.value().horizontalScroll, -120);
        QCOMPARE(after.value().verticalScroll, 4000);
        // This is the serializer's counter, although it was set after storeSceneState(), and not
        // the 99 from the state; the flush is what writes it. Cut to 32 bits, it would come back
        // as 705032711.
        QCOMPARE(after.value().nextItemId, 5000000007LL);
        QVERIFY(after.value().isValid());
        QVERIFY(after.value().topLevelItems.isEmpty());

        // A stored transform that is no transform reads as the identity.
        {
            // Changes the row behind the serializer's back. The block closes this connection
            // before the state is read again.
            PlainDb plain(f.serializer->tempDbPath());
            QVERIFY(plain.exec("UPDATE metadata SET view_transform='junk' WHERE id=0"));
        }
        runOnThread([&]() { after = f.serializer->getSceneState(); });
        QVERIFY(after.isOk());
        QVERIFY(after.value().viewTransform.isIdentity());
        // The unreadable transform costs nothing but itself: the other values of the row still
        // arrive.
        QCOMPARE(after.value().sceneRect, state.sceneRect);
    }

    void pathsAndChecksumAnswerFromMemoryUntilClose_data()
    {
        QTest::addColumn<QString>("column");
        QTest::newRow("save path") << "last_save_path";
        QTest::newRow("load path") << "last_load_path";
        QTest::newRow("load checksum") << "last_load_checksum";
    }

    void pathsAndChecksumAnswerFromMemoryUntilClose()
    {
        QFETCH(QString, column);
        StorageFixture f;
        SceneSerializerSqlite& s = *f.serializer;
        // Picks the setter by the column's name, so the three properties share one test. It runs
        // on a helper thread because the value goes straight to the file, as the check after the
        // first call shows.
        auto set = [&](const QString& value) {
            Result<EmptyResultType> result;
            runOnThread([&]() {
                result = column == "last_save_path" ? s.setLastSavePath(value)
                    : column == "last_load_path"    ? s.setLastLoadPath(value)
                                                    : s.setLastLoadChecksum(value);
            });
            return result;
        };
        auto get = [&]() {
            Result<QString> result;
            runOnThread([&]() {
                result = column == "last_save_path" ? s.getLastSavePath()
                    : column == "last_load_path"    ? s.getLastLoadPath()
                                                    : s.getLastLoadChecksum();
            });
            return result;
        };
        // Writes the row through another connection, so that the value in the file and the one the
        // serializer remembers differ and the getter's source can be told.
        auto storeBehind = [&](const QString& value) {
            PlainDb plain(s.tempDbPath());
            QVERIFY(plain.exec(QStringLiteral("UPDATE metadata SET %0='%1' WHERE id=0").arg(column, value)));
        };

        // With nothing stored, the getter gives an empty string.
        QCOMPARE(get().value(), QString());
        QVERIFY(set("/scenes/A.brw").isOk());
        QCOMPARE(metadataValue(s.tempDbPath(), column).toString(), QStringLiteral("/scenes/A.brw"));
        storeBehind("/scenes/B.brw");
        // The getter answers from memory, not from the row.
        QCOMPARE(get().value(), QStringLiteral("/scenes/A.brw"));
        QVERIFY(asserts.isEmpty());
        s.close();
        // Closing drops the remembered value, so the next read comes from the row and finds B,
        // which was written behind the serializer's back.
        QCOMPARE(get().value(), QStringLiteral("/scenes/B.brw"));

        // An empty value counts as nothing cached.
        QVERIFY(set(QString()).isOk());
        storeBehind("/scenes/C.brw");
        QCOMPARE(get().value(), QStringLiteral("/scenes/C.brw"));
    }

    void metadataWritesRefusedDuringAnotherThreadsSection()
    {
        StorageFixture f;
        QSemaphore locked, release;
        std::unique_ptr<QThread> holder(QThread::create([&]() {
            // Both modes are locked, which shuts other threads out of reading as well as writing.
            f.serializer->lockAccess(AccessMode::Read | AccessMode::Write);
            locked.release();
            release.acquire();
            f.serializer->unlockAccess();
        }));
        holder->start();
        locked.acquire();
        Result<EmptyResultType> path;
        runOnThread([&]() { path = f.serializer->setLastSavePath("/scenes/A.brw"); });
        // Tried on the test's own thread, which is a stranger to the section just as the helper
        // thread is.
        const Result<EmptyResultType> state = f.serializer->storeSceneState(SceneStateData());
        // The holder is let go before anything is checked, so a failing check cannot return while
        // the thread still uses the fixture.
        release.release();
        holder->wait();
        QCOMPARE(path.error().code(), ErrorCodes::dblocked);
        QCOMPARE(state.error().code(), ErrorCodes::dblocked);
        // A refused setter leaves nothing in memory either.
        Result<QString> read;
        // Read after the section has ended, so an empty answer means that the refused value was
        // neither stored nor remembered.
        runOnThread([&]() { read = f.serializer->getLastSavePath(); });
        QCOMPARE(read.value(), QString());
    }

    void savedFlagAndVersionByThread_data()
    {
        QTest::addColumn<bool>("guiThread");
        QTest::newRow("GUI thread: working copy") << true;
        QTest::newRow("other thread: disk at once") << false;
    }

    void savedFlagAndVersionByThread()
    {
        QFETCH(bool, guiThread);
        StorageFixture f;
        // The disk database exists with its metadata row unset.
        QVERIFY(syncOffThread(*f.serializer).isOk());
        Result<EmptyResultType> result;
        if (guiThread)
            result = f.serializer->markSavedWithVersion(true);
        else
            runOnThread([&]() { result = f.serializer->markSavedWithVersion(true); });
        QVERIFY(result.isOk());
        QVERIFY(asserts.isEmpty());
        const QString path = f.serializer->tempDbPath();
        // The row is still unset only when the main thread made the call, since that goes to the
        // working copy. From another thread the value is in the file already.
        QCOMPARE(metadataValue(path, "saved").isNull(), guiThread);
        QVERIFY(syncOffThread(*f.serializer).isOk());
        // After a flush both ways have led to the same row.
        QCOMPARE(metadataValue(path, "saved").toInt(), 1);
        QCOMPARE(metadataValue(path, "application_version").toString(), QString::fromLatin1(brimlowVersion));

        // Called off the main thread, so the file can be checked at once, without a flush between.
        runOnThread([&]() { result = f.serializer->markSavedWithVersion(false); });
        QCOMPARE(metadataValue(path, "saved").toInt(), 0);
        Result<SceneSerializer::FileInfo> info;
        runOnThread([&]() { info = f.serializer->getFileInfo(path); });
        QCOMPARE(info.value().saved, false);
    }

    void setSavedMarksAFile()
    {
        StorageFixture f;
        QVERIFY(syncOffThread(*f.serializer).isOk());
        // The copy keeps the tables and the unset flag of the original, so the change made by
        // setSaved() can be told apart from what was there.
        const QString copy = f.dir.filePath("copy.brw");
        QVERIFY(QFile::copy(f.serializer->tempDbPath(), copy));
        Result<EmptyResultType> result;
        runOnThread([&]() { result = f.serializer->setSaved(copy); });
        QVERIFY(result.isOk());
        QCOMPARE(metadataValue(copy, "saved").toInt(), 1);
        // The serializer's own database is not touched.
        QVERIFY(metadataValue(f.serializer->tempDbPath(), "saved").isNull());

        // SQLite creates a missing file but not a missing folder, so opening this path has to
        // fail.
        runOnThread([&]() { result = f.serializer->setSaved(f.dir.filePath("missing/folder/x.brw")); });
        QVERIFY(result.hasError());
    }

    void thumbnailOfSceneFiles_data()
    {
        // Names the file that the test builds; found says whether a picture may come out of it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("found");
        QTest::newRow("scene database") << "scene" << true;
        QTest::newRow("scene database without thumbnail") << "scene-empty" << false;
        QTest::newRow("database of another application") << "other-id" << false;
        QTest::newRow("legacy 2.1 header") << "legacy-2.1" << true;
        // Has the same thumbnail and length as the 2.1 row above, so the version text alone
        // decides that there is no picture.
        QTest::newRow("legacy 2.0 header") << "legacy-2.0" << false;
        QTest::newRow("legacy length at the limit") << "legacy-100000" << false;
        QTest::newRow("legacy negative length") << "legacy-negative" << false;
        QTest::newRow("legacy header cut short") << "legacy-cut" << false;
        QTest::newRow("thumbnail bytes that are no image") << "legacy-junk-image" << false;
        QTest::newRow("junk") << "junk" << false;
        QTest::newRow("empty file") << "empty" << false;
        QTest::newRow("no file") << "missing" << false;
    }

    void thumbnailOfSceneFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, found);
        StorageFixture f;
        const QByteArray jpeg = jpegBytes();
        QString path = f.dir.filePath("scene.brw");
        // Holds path by reference and so writes to whatever path is at the time of the call. The
        // two scene cases leave it aside and point path at the autosave file.
        auto writeFile = [&path](const QByteArray& bytes) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        if (kind.startsWith("scene")) {
            Result<EmptyResultType> stored;
            // The second branch makes a complete scene database by a flush alone, so the only
            // thing it lacks is the thumbnail.
            runOnThread([&]() { stored = kind == "scene" ? f.serializer->storeThumbnail(jpeg) : f.serializer->sync(true); });
            QVERIFY(stored.isOk());
            path = f.serializer->tempDbPath();
        } else if (kind == "other-id") {
            // Has the right table and a real image in it. Nothing but the application id set at
            // the end gives a reason to refuse it.
            PlainDb plain(path);
            QVERIFY(plain.exec("CREATE TABLE metadata (id INTEGER PRIMARY KEY, thumbnail BLOB)"));
            // A statement of its own, because the image has to be bound as a BLOB.
            QSqlQuery query(plain.db());
            query.prepare("INSERT INTO metadata VALUES(0, ?)");
            query.addBindValue(jpeg);
            QVERIFY(query.exec());
            QVERIFY(plain.exec("PRAGMA application_id = 12345"));
        } else if (kind == "legacy-2.1") {
            // Bytes follow the thumbnail, so the reader has to go by the length field and not take
            // all that is left of the file.
            writeFile(legacyHeader("2.1", qint32(jpeg.size()), jpeg) + QByteArray("rest of the stream"));
        } else if (kind == "legacy-2.0") {
            writeFile(legacyHeader("2.0", qint32(jpeg.size()), jpeg));
        } else if (kind == "legacy-100000") {
            // A real image, padded: only the length field may refuse it.
            writeFile(legacyHeader("2.1", 100000, jpeg + QByteArray(100000 - jpeg.size(), '\0')));
        } else if (kind == "legacy-negative") {
            writeFile(legacyHeader("2.1", -1, jpeg));
        } else if (kind == "legacy-cut") {
            // The full header is 108 bytes. Cutting at 30 ends the file inside the second string,
            // which runs from byte 22 to 36, long before the length field.
            writeFile(legacyHeader("2.1", qint32(jpeg.size()), jpeg).left(30));
        } else if (kind == "legacy-junk-image") {
            // The length is right and the bytes are all there, so the refusal has to come from
            // decoding them.
            writeFile(legacyHeader("2.1", 64, QByteArray(64, 'x')));
        } else if (kind == "junk") {
            writeFile(QByteArray("SQLite format 3\0 but nothing after it, really nothing") + QByteArray(900, '\xff'));
        } else if (kind == "empty") {
            writeFile(QByteArray());
        }
        const QImage image = readSceneThumbnail(path);
        QCOMPARE(!image.isNull(), found);
        if (found)
            QCOMPARE(image.size(), QSize(24, 16));
        // Reading never creates or changes a file.
        if (kind == "missing")
            QVERIFY(!QFile::exists(path));
    }

    void thumbnailReaderGivesUpOnAnEndlessView()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("hostile.brw");
        {
            // The inner block closes the database before the reader opens the file.
            PlainDb plain(path);
            // With the id of a scene file the reader does not turn the file away early and gets as
            // far as running its query.
            QVERIFY(plain.exec(QStringLiteral("PRAGMA application_id = %0").arg(sceneApplicationId)));
            // The view has the name and the column that the reader asks for. Its x counts up from
            // 1 without end, and the condition x < 0 lets no row out, so the query would neither
            // give a result nor finish.
            QVERIFY(plain.exec("CREATE VIEW metadata AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n) "
                               "SELECT x AS thumbnail FROM n WHERE x < 0"));
        }
        // Returns at all: the query is given up instead of running for ever.
        QVERIFY(readSceneThumbnail(path).isNull());
    }

    void thumbnailReadEndsOnAStopOrPastTheScanLimit_data()
    {
        QTest::addColumn<QByteArray>("thumbnail");
        // The stop check says so from its call after this many; -1: never.
        QTest::addColumn<int>("stopAfter");
        QTest::addColumn<bool>("found");
        QTest::newRow("plain") << jpegBytes() << -1 << true;
        QTest::newRow("stop from the start") << jpegBytes() << 0 << false;
        // 1000 scans are still read and 1001 are not; the two pictures differ only in that number,
        // so the limit alone explains the outcome.
        QTest::newRow("progressive at the scan limit") << CostlyPictures::progressiveJpeg(256, 256, 1000) << -1 << true;
        QTest::newRow("progressive past the scan limit") << CostlyPictures::progressiveJpeg(256, 256, 1001) << -1 << false;
        // The picture is the one that is read in full above. Here the check says stop after 2000
        // calls, so it is the stop that leaves no image.
        QTest::newRow("stop among the scans") << CostlyPictures::progressiveJpeg(256, 256, 1000) << 2000 << false;
    }

    void thumbnailReadEndsOnAStopOrPastTheScanLimit()
    {
        QFETCH(QByteArray, thumbnail);
        QFETCH(int, stopAfter);
        QFETCH(bool, found);
        // A thumbnail of 100000 bytes is refused by its length, as thumbnailOfSceneFiles shows. A
        // larger test picture would fail for that reason and prove nothing about scans or stops.
        QVERIFY(!thumbnail.isEmpty() && thumbnail.size() < 100000);
        QTemporaryDir dir;
        const QString path = dir.filePath("scene.brw");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(legacyHeader("2.1", qint32(thumbnail.size()), thumbnail));
        file.close();
        int checks = 0;
        // With stopAfter 0 the first call makes checks 1 and says stop. With 2000, calls 1 to 2000
        // let the reader go on and call 2001 stops it. The count below must be stopAfter + 1, so
        // the reader may not ask again after a stop. With -1 nothing is counted.
        const QImage image = readSceneThumbnail(path, [&checks, stopAfter] { return stopAfter >= 0 && ++checks > stopAfter; });
        QCOMPARE(!image.isNull(), found);
        if (stopAfter >= 0)
            QCOMPARE(checks, stopAfter + 1);
    }

    void stressWritersFlushesAndSections()
    {
        StorageFixture f;
        // Four writers with 400 rows each make the 1600 rows counted at the end.
        constexpr int writers = 4;
        constexpr int rowsPerWriter = 400;
        // A short countdown lets the timer's flushes run among the others.
        f.serializer->flushScheduler()->flushTimer()->setInterval(15);
        std::atomic<bool> stop { false };
        std::atomic<int> done { 0 };
        QAtomicInteger<int> refused;
        QList<QThread*> threads;
        for (int w = 0; w < writers; ++w) {
            threads.append(QThread::create([&, w]() {
                for (int i = 0; i < rowsPerWriter; ++i) {
                    // Each writer has a range of its own, so no two write the same id and a lost
                    // row shows in the count. The last id of writer 3 is 3000000000399, which is
                    // checked by itself at the end.
                    const qint64 id = qint64(w) * 1000000000000LL + i; // beyond 32 bits on purpose
                    for (;;) {
                        const auto result = writeItemRow(*f.serializer, id, QStringLiteral("w%0").arg(w));
                        if (result.isOk())
                            break;
                        // Being shut out by a section is the one refusal allowed, and the row is
                        // then tried again. Any other error leaves the thread function here, so
                        // done is not raised and the count of finished writers fails later.
                        QCOMPARE(result.error().codeName(), QStringLiteral("dblocked"));
                        refused.fetchAndAddRelaxed(1);
                        QThread::usleep(200);
                    }
                    // A short pause after every tenth row spreads the writes out, so that flushes
                    // and sections fall between them.
                    if (i % 10 == 0)
                        QThread::msleep(2);
                }
                ++done;
            }));
        }
        threads.append(QThread::create([&]() {
            while (!stop) {
                f.serializer->lockAccess(AccessMode::Write);
                // Flushes from inside its own section, which must work for the owner while the
                // writers are being refused.
                f.serializer->sync(true);
                QThread::msleep(2);
                f.serializer->unlockAccess();
                // Time outside the section, in which the refused writers get their turn.
                QThread::msleep(3);
            }
        }));
        threads.append(QThread::create([&]() {
            while (!stop) {
                // Asks the scheduler for flushes as well, so its own, the countdown's and the
                // forced ones of the section thread overlap.
                f.serializer->requestFlush();
                QThread::msleep(7);
            }
        }));
        for (QThread* thread : threads)
            thread->start();

        QElapsedTimer timer;
        timer.start();
        // qWait() keeps the main thread's events running meanwhile. After 30 seconds the loop
        // gives up, and the check of done reports the missing writers.
        while (done < writers && timer.elapsed() < 30000)
            QTest::qWait(10);
        // The section and the flush threads loop until this is set, so it has to come before the
        // waits.
        stop = true;
        bool finished = true;
        // wait() stands first in the condition, so every thread is waited for even after one has
        // failed to end.
        for (QThread* thread : threads)
            finished = thread->wait(30000) && finished;
        if (!finished)
            qFatal("storage threads deadlocked");
        // The list holds plain pointers, which may be deleted only now that every thread is known
        // to have ended.
        qDeleteAll(threads);
        QCOMPARE(done.load(), writers);

        QVERIFY(syncOffThread(*f.serializer).isOk());
        // Every accepted write must be in the file once, whatever flush or section it met on the
        // way.
        QCOMPARE(f.diskItemCount(), qint64(writers * rowsPerWriter));
        QVERIFY(f.diskHasItem(3 * 1000000000000LL + rowsPerWriter - 1));
        qDebug() << "writes refused while sections were held:" << refused.loadRelaxed();
    }

private:
    QMutex assertMutex;
    QStringList asserts;
};

// Runs under a QCoreApplication, which brings an event loop but no display. The GUI thread named
// in these tests is therefore the main thread that the test slots run on.
QTEST_GUILESS_MAIN(TestSceneSerializerSqlite)
#include "tst_SceneSerializerSqlite.moc"
