#include "helper_StorageTest.h"

#include "core/ErrorCodes.h"
#include "core/SoftAssert.h"
#include "storage/StatementGuard.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <atomic>
#include <sqlite3.h>
#include <thread>

namespace {

// A statement that never ends unless something stops it.
const QString endlessStatement
    = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c");

const QByteArray markingTriggers = "CREATE TRIGGER mark_insert AFTER INSERT ON metadata BEGIN "
                                   "INSERT INTO images(source) VALUES('fired'); END;"
                                   "CREATE TRIGGER mark_update AFTER UPDATE ON metadata BEGIN "
                                   "INSERT INTO images(source) VALUES('fired'); END;"
                                   "CREATE TRIGGER mark_items AFTER INSERT ON items BEGIN "
                                   "INSERT INTO images(source) VALUES('fired'); END;";

// A scene file as the serializer makes it, then changed by the statements as its author would; a
// null string when that failed.
QString sceneFileWith(StorageFixture& f, const QByteArray& statements)
{
    const QString path = f.dir.filePath(QStringLiteral("scene.brw"));
    QFile(path).open(QIODevice::WriteOnly);
    if (!f.serializer->migrate(path).isOk() || !rawExec(path, statements))
        return QString();
    return path;
}

} // namespace

class TestHostileSceneFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileOperationsRunNoTriggerOfTheFile()
    {
        StorageFixture f;
        const QString path = f.dir.filePath("scene.brw");
        QFile(path).open(QIODevice::WriteOnly);
        QVERIFY(f.serializer->migrate(path).isOk());
        QVERIFY(rawExec(path, markingTriggers + "INSERT INTO items(id, name) VALUES(1, 'one');"));
        PlainDb before(path, true);
        QCOMPARE(before.scalar("SELECT count(*) FROM images WHERE source = 'fired'").toInt(), 1);

        // The loader's order: the metadata upsert comes before the check and the migration.
        QVERIFY(f.serializer->setSaved(path).isOk());
        QVERIFY(f.serializer->integrityCheckFile(path).isOk());
        QVERIFY(f.serializer->migrate(path).isOk());
        PlainDb plain(path, true);
        QCOMPARE(plain.scalar("SELECT count(*) FROM images WHERE source = 'fired'").toInt(), 1);
        QCOMPARE(plain.scalar("SELECT saved FROM metadata").toInt(), 1);
        QCOMPARE(plain.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'").toInt(), 0);
    }

    void viewsOfAFileAreNotRun_data()
    {
        QTest::addColumn<QByteArray>("statements");
        QTest::newRow("items as a view")
            << QByteArray("DROP TABLE items; CREATE VIEW items AS SELECT 1 AS id;");
        QTest::newRow("items as a view that never ends")
            << QByteArray("DROP TABLE items; CREATE VIEW items AS WITH RECURSIVE c(id) AS "
                          "(SELECT 1 UNION ALL SELECT id + 1 FROM c) SELECT id FROM c ORDER BY id DESC;");
        QTest::newRow("metadata as a view")
            << QByteArray("INSERT INTO items(id) VALUES(1); DROP TABLE metadata; "
                          "CREATE VIEW metadata AS SELECT 'v' AS application_version, 1 AS saved, 'p' AS last_load_path;");
    }

    void viewsOfAFileAreNotRun()
    {
        QFETCH(QByteArray, statements);
        StorageFixture f;
        const QString path = sceneFileWith(f, statements);
        QVERIFY(!path.isNull());
        QStringList asserts;
        QMutex assertMutex;
        recordAsserts(asserts, assertMutex);

        const Result<SceneSerializer::FileInfo> info = f.serializer->getFileInfo(path);
        QVERIFY(info.hasError());
        QCOMPARE(info.error().codeName(), QStringLiteral("sqliteerr"));
        setAssertHook({});
        QCOMPARE(asserts, QStringList());
    }

    // A generated column computes its value inside one step of the statement that reads it, where
    // neither the progress check nor the trusted-schema switch reaches: each file operation
    // refuses such a schema as a damaged file before it reads anything, and leaves the file as
    // it was.
    void computedColumnsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("statements");
        QTest::newRow("computed thumbnail")
            << QByteArray("ALTER TABLE metadata DROP COLUMN thumbnail;"
                          "ALTER TABLE metadata ADD COLUMN thumbnail BLOB AS (zeroblob(1000));");
        QTest::newRow("stored computed comment")
            << QByteArray("DROP TABLE items; CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT,"
                          " comment TEXT AS (hex(zeroblob(1000))) STORED); INSERT INTO items(id, name) VALUES(1, 'n');");
        QTest::newRow("computed column in a table the scene does not know")
            << QByteArray("CREATE TABLE other(a INTEGER, b AS (a * 2));");
        QTest::newRow("index on an expression")
            << QByteArray("CREATE INDEX computed ON items(length(hex(zeroblob(1000 + id))));");
        QTest::newRow("partial index")
            << QByteArray("CREATE INDEX partial ON items(name) WHERE length(hex(zeroblob(1000))) > 0;");
        QTest::newRow("default computed on insert")
            << QByteArray("DROP TABLE metadata; CREATE TABLE metadata(id INTEGER PRIMARY KEY, application_version TEXT,"
                          " last_load_path TEXT, saved INTEGER, thumbnail BLOB DEFAULT (zeroblob(1000)));");
    }

    void computedColumnsAreRefused()
    {
        QFETCH(QByteArray, statements);
        StorageFixture f;
        const QString path = sceneFileWith(f, "INSERT INTO metadata(id, saved) VALUES(0, 0);" + statements);
        QVERIFY(!path.isNull());
        const QByteArray before = fileBytes(path);
        QStringList asserts;
        QMutex assertMutex;
        recordAsserts(asserts, assertMutex);

        const auto refusedAsDamage = [&path](const Error& error) {
            return error.codeName() == QLatin1String("sqliteerr") && error.kind() == Error::Failure
                && !error.details().isEmpty()
                && error.details().first().toUntranslatedString().contains(QLatin1String("database schema (computed"))
                && error.toUntranslatedString().contains(path);
        };
        const Result<SceneSerializer::FileInfo> info = f.serializer->getFileInfo(path);
        QVERIFY(info.hasError());
        QVERIFY2(refusedAsDamage(info.error()), qPrintable(info.error().toUntranslatedString().replace(QLatin1Char('\n'), QLatin1Char('|'))));
        const Result<EmptyResultType> saved = f.serializer->setSaved(path);
        QVERIFY(saved.hasError() && refusedAsDamage(saved.error()));
        const Result<EmptyResultType> checked = f.serializer->integrityCheckFile(path);
        QVERIFY(checked.hasError() && refusedAsDamage(checked.error()));
        const Result<SceneSerializer::MigrateInfo> migrated = f.serializer->migrate(path);
        QVERIFY(migrated.hasError() && refusedAsDamage(migrated.error()));
        setAssertHook({});
        QCOMPARE(asserts, QStringList());
        QVERIFY(fileBytes(path) == before);
    }

    // Recovery reads such a file's pages past the refused schema, and what it makes is a scene
    // database that opens: no computed column comes along into it.
    void recoveryLeavesComputedColumnsBehind()
    {
        StorageFixture f;
        const QString path = sceneFileWith(f, "INSERT INTO items(id, name) VALUES(1, 'kept');"
                                              "INSERT INTO items_notes(id, text) VALUES(1, 'note');"
                                              "ALTER TABLE metadata DROP COLUMN thumbnail;"
                                              "ALTER TABLE metadata ADD COLUMN thumbnail BLOB AS (zeroblob(1000));");
        QVERIFY(!path.isNull());
        Result<EmptyResultType> result = EmptyResultType();
        runOnThread([&] { result = f.serializer->recoverFromFile(path, {}, DecodeContext()); });
        QVERIFY2(result.isOk(), qPrintable(result.error().toUntranslatedString()));
        f.serializer->close();
        PlainDb plain(f.serializer->tempDbPath(), true);
        QCOMPARE(plain.scalar("SELECT count(*) FROM sqlite_master AS s, pragma_table_xinfo(s.name) AS c "
                              "WHERE s.type = 'table' AND c.hidden IN (2, 3)")
                     .toInt(),
                 0);
        QCOMPARE(plain.scalar("SELECT name FROM items WHERE id = 1").toString(), QStringLiteral("kept"));
    }

    // What a scene file may still hold: plain defaults and indexes, which cost nothing to keep.
    // Its CHECK constraints, which would run on every write, are never run.
    void plainSchemaExtrasAreKept_data()
    {
        QTest::addColumn<QByteArray>("statements");
        QTest::newRow("literal defaults")
            << QByteArray("CREATE TABLE other(a INTEGER DEFAULT -1.5, b TEXT DEFAULT 'it''s (x)', c BLOB DEFAULT x'00ff',"
                          " d DEFAULT NULL, e DEFAULT CURRENT_TIMESTAMP, f DEFAULT 0x10, g DEFAULT (7), h DEFAULT TRUE);");
        QTest::newRow("index on columns") << QByteArray("CREATE INDEX named ON items(name, z);");
        QTest::newRow("check that fails every write")
            << QByteArray("DROP TABLE metadata; CREATE TABLE metadata(id INTEGER PRIMARY KEY, application_version TEXT,"
                          " last_load_path TEXT, saved INTEGER CHECK (length(hex(zeroblob(1000))) < 0));");
    }

    void plainSchemaExtrasAreKept()
    {
        QFETCH(QByteArray, statements);
        StorageFixture f;
        const QString path = sceneFileWith(f, "INSERT INTO items(id, name) VALUES(1, 'one');" + statements);
        QVERIFY(!path.isNull());
        const Result<SceneSerializer::FileInfo> info = f.serializer->getFileInfo(path);
        QVERIFY2(info.isOk(), qPrintable(info.error().toUntranslatedString().replace(QLatin1Char('\n'), QLatin1Char('|'))));
        QVERIFY(!info.value().isEmpty);
        const Result<EmptyResultType> saved = f.serializer->setSaved(path);
        QVERIFY2(saved.isOk(), qPrintable(saved.error().toUntranslatedString()));
        QVERIFY(f.serializer->integrityCheckFile(path).isOk());
        QVERIFY(f.serializer->migrate(path).isOk());
        PlainDb plain(path, true);
        QCOMPARE(plain.scalar("SELECT saved FROM metadata").toInt(), 1);
    }

    void restoredAutosaveRunsNoTrigger()
    {
        StorageFixture f;
        QVERIFY(writeItemRow(*f.serializer, 1, "one").isOk());
        QVERIFY(syncOffThread(*f.serializer).isOk());
        const QString autosave = f.serializer->tempDbPath();
        f.serializer->close();
        QVERIFY(rawExec(autosave, markingTriggers));

        // The autosave exists, so reopening it migrates nothing: only the connection keeps the
        // triggers from firing.
        QVERIFY(writeItemRow(*f.serializer, 2, "two").isOk());
        QVERIFY(syncOffThread(*f.serializer).isOk());
        f.serializer->close();
        PlainDb plain(autosave, true);
        QCOMPARE(plain.scalar("SELECT count(*) FROM items").toInt(), 2);
        QCOMPARE(plain.scalar("SELECT count(*) FROM images WHERE source = 'fired'").toInt(), 0);
    }

    void guardStopsAStatementThatNeverEnds_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("boundMs");
        QTest::addColumn<int>("expectedKind");
        QTest::newRow("cancelled") << true << 0 << int(Error::Cancelled);
        QTest::newRow("bound passed") << false << 20 << int(Error::Failure);
        QTest::newRow("cancelled inside a bound") << true << 3600000 << int(Error::Cancelled);
    }

    void guardStopsAStatementThatNeverEnds()
    {
        QFETCH(bool, cancel);
        QFETCH(int, boundMs);
        QFETCH(int, expectedKind);
        StorageFixture f;
        const QString path = f.dir.filePath("plain.db");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("guarded"));
        db.setDatabaseName(path);
        QVERIFY(!StatementGuard::openUntrusted(db).isValid());
        QStringList asserts;
        QMutex assertMutex;
        recordAsserts(asserts, assertMutex);
        {
            int looks = 0;
            const StatementGuard outer([&looks, cancel] { return cancel && ++looks > 3; });
            const StatementGuard inner { std::chrono::milliseconds(boundMs) };
            const QSqlError error = runQuery(endlessStatement, db, true);
            QVERIFY(error.isValid());
            const Result<EmptyResultType> mapped = sqliteErrorToResult(error, path);
            QVERIFY(mapped.hasError());
            QCOMPARE(mapped.error().kind(), expectedKind);
            QCOMPARE(StatementGuard::lastStop(),
                     cancel ? StatementGuard::Stop::Cancelled : StatementGuard::Stop::TimedOut);
        }
        setAssertHook({});
        QCOMPARE(asserts, QStringList());
        // Without a guard the connection answers again.
        QCOMPARE(runQuery(QStringLiteral("SELECT 1"), db).type(), QSqlError::NoError);
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("guarded"));
    }

    void guardOfTheWaitingThreadStopsTheWorkers_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("bound passed") << false;
    }

    // A thread that reads for a load on another stops when the load's guards would stop it.
    void guardOfTheWaitingThreadStopsTheWorkers()
    {
        QFETCH(bool, cancel);
        StorageFixture f;
        const QString path = f.dir.filePath("plain.db");
        std::atomic<bool> cancelled { false };
        const StatementGuard outer([&cancelled] { return cancelled.load(); },
                                   std::chrono::milliseconds(cancel ? 3600000 : 100));
        QElapsedTimer clock;
        clock.start();
        StatementGuard::Stop stop = StatementGuard::Stop::None;
        bool failed = false;
        std::thread worker([&, question = StatementGuard::stopQuestion()] {
            // Its own bound only ends the test should the question never stop it.
            const StatementGuard last { std::chrono::milliseconds(60000) };
            const StatementGuard guard(question);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("worker"));
                db.setDatabaseName(path);
                if (!StatementGuard::openUntrusted(db).isValid())
                    failed = runQuery(endlessStatement, db, true).isValid();
                stop = StatementGuard::lastStop();
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("worker"));
        });
        if (cancel) {
            QThread::msleep(50);
            cancelled = true;
        }
        worker.join();
        QVERIFY(failed);
        QCOMPARE(stop, StatementGuard::Stop::Cancelled);
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TestHostileSceneFiles)
#include "tst_HostileSceneFiles.moc"
