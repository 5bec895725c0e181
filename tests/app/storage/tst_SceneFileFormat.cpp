#include "helper_StorageTest.h"

#include "core/ErrorCodes.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <sqlite3.h>

namespace {

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QStringList columnsOf(PlainDb& plain, const QString& table)
{
    QStringList names;
    QSqlQuery query(plain.db());
    query.exec(QStringLiteral("PRAGMA table_info(%0)").arg(table));
    while (query.next())
        names.append(query.value(1).toString());
    names.sort();
    return names;
}

QStringList schemaColumns(const QString& table, bool memory)
{
    QStringList names;
    for (const QString& column : sceneSchema().value(table).keys()) {
        if (memory || !isMemoryOnlyColumn(column))
            names.append(sqlColumnName(column));
    }
    names.sort();
    return names;
}

// Makes a current scene file and then lets the caller spoil it.
void makeSceneFile(SceneSerializerSqlite& serializer, const QString& path, const QStringList& statements)
{
    QFile(path).open(QIODevice::WriteOnly);
    QVERIFY(serializer.migrate(path).isOk());
    PlainDb plain(path);
    for (const QString& statement : statements)
        QVERIFY2(plain.exec(statement), qPrintable(statement));
}

// Runs statements through SQLite itself, so that names and types may hold any bytes.
bool rawExec(const QString& path, const QByteArray& statements)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK;
    char* message = nullptr;
    ok = ok && sqlite3_exec(db, statements.constData(), nullptr, nullptr, &message) == SQLITE_OK;
    if (message) {
        qWarning() << message;
        sqlite3_free(message);
    }
    sqlite3_close(db);
    return ok;
}

QStringList sortedSchemaTables()
{
    QStringList names = sceneSchema().keys();
    names.sort();
    return names;
}

} // namespace

class TestSceneFileFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newFileHasTheSchemaAndIdentity()
    {
        StorageFixture f;
        const QString path = f.dir.filePath("new.brw");
        QFile(path).open(QIODevice::WriteOnly);

        const auto result = f.serializer->migrate(path);
        QVERIFY(result.isOk());
        QCOMPARE(result.value().status, 0);
        QCOMPARE(result.value().version, -1);
        QVERIFY(result.value().applicationVersion.isNull());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(16) == QByteArray("SQLite format 3", 16));
        file.close();

        PlainDb plain(path, true);
        QCOMPARE(plain.scalar("PRAGMA application_id").toLongLong(), 0x3812C3FELL);
        QCOMPARE(plain.scalar("PRAGMA user_version").toInt(), 200101);
        QCOMPARE(plain.scalar("PRAGMA auto_vacuum").toInt(), 1);
        QCOMPARE(plain.scalar("PRAGMA encoding").toString(), QStringLiteral("UTF-8"));
        QStringList tables = plain.column("SELECT name FROM sqlite_master WHERE type='table'");
        tables.sort();
        QCOMPARE(tables, QStringList({ "images", "items", "items_drawings", "items_groups", "items_images",
                                       "items_notes", "metadata" }));
        for (const QString& table : tables)
            QCOMPARE(columnsOf(plain, table), schemaColumns(table, false));
        QVERIFY(!columnsOf(plain, "items").contains("deleted"));

        QProcess cli;
        cli.start("sqlite3", { path, "PRAGMA application_id; PRAGMA user_version; PRAGMA integrity_check;" });
        QVERIFY(cli.waitForFinished(10000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                 QStringList({ "940753918", "200101", "ok" }));
    }

    void autosaveAndWorkingCopySchemas()
    {
        StorageFixture f;
        runOnThread([&]() {
            auto disk = f.serializer->getConnection(SceneSerializer::AccessMode::Read);
            QVERIFY(!disk->error.isSet());
            QCOMPARE(disk->connection.databaseName(), f.serializer->tempDbPath());
        });
        QCOMPARE(f.serializer->tempDbPath(), f.root() + "/" + f.key() + "_AutoSave.brw");
        {
            PlainDb plain(f.serializer->tempDbPath(), true);
            QCOMPARE(plain.scalar("PRAGMA user_version").toInt(), 200101);
            QCOMPARE(plain.scalar("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
            QCOMPARE(columnsOf(plain, "images"), schemaColumns("images", false));
        }
        auto memory = f.serializer->openConnection(SceneSerializerSqlite::DBType::Memory,
                                                   SceneSerializer::AccessMode::Read, nullptr, false);
        QVERIFY(!memory->error.isSet());
        for (const QString& table : sceneSchema().keys()) {
            QStringList names;
            QSqlQuery query(memory->connection);
            QVERIFY(query.exec(QStringLiteral("PRAGMA table_info(%0)").arg(table)));
            while (query.next())
                names.append(query.value(1).toString());
            names.sort();
            QCOMPARE(names, schemaColumns(table, true));
            QVERIFY(names.contains("deleted"));
            QVERIFY(!names.contains("mem_deleted"));
        }
    }

    void migrationStatus_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("versionAfter");
        QTest::newRow("older major") << 100000 << 0 << 200101;
        QTest::newRow("current") << 200101 << 0 << 200101;
        QTest::newRow("newer patch") << 200150 << 0 << 200101;
        QTest::newRow("newer minor") << 200200 << 1 << 200101;
        QTest::newRow("newer major") << 300000 << 2 << 300000;
    }

    void migrationStatus()
    {
        QFETCH(int, version);
        QFETCH(int, status);
        QFETCH(int, versionAfter);
        StorageFixture f;
        const QString path = f.dir.filePath("scene.brw");
        makeSceneFile(*f.serializer, path,
                      { QStringLiteral("PRAGMA user_version = %0").arg(version),
                        "INSERT INTO metadata(id, application_version) VALUES(0, '9.9.9')",
                        "ALTER TABLE items ADD future_column TEXT" });
        const QByteArray before = fileHash(path);

        if (status != 2)
            QTest::ignoreMessage(QtWarningMsg, "Encountered unknown column 'future_column' in table 'items' it will be "
                                               "dropped on save.");
        const auto result = f.serializer->migrate(path);
        QVERIFY(result.isOk());
        QCOMPARE(result.value().status, status);
        QCOMPARE(result.value().version, version);
        QCOMPARE(result.value().applicationVersion, QStringLiteral("9.9.9"));
        if (status == 2)
            QCOMPARE(fileHash(path), before);

        PlainDb plain(path, true);
        QCOMPARE(plain.scalar("PRAGMA user_version").toInt(), versionAfter);
        QCOMPARE(columnsOf(plain, "items").contains("future_column"), status == 2);
    }

    void unknownTablesAndColumns()
    {
        StorageFixture f;
        const QString path = f.dir.filePath("scene.brw");
        // The evil table name would end the statement early if pasted into DROP TABLE unquoted.
        makeSceneFile(*f.serializer, path,
                      { "CREATE TABLE notes_backup (a TEXT)", "CREATE TABLE lost_and_found (x INTEGER)",
                        "CREATE TABLE \"x; DROP TABLE items; --\" (a)", "ALTER TABLE items ADD \"odd\"\"col\" TEXT",
                        "ALTER TABLE items_images DROP COLUMN playback_speed",
                        "INSERT INTO items_images(id, image) VALUES(4, 9)", "ALTER TABLE items ADD deleted INTEGER",
                        "PRAGMA user_version = 100" });

        QTest::ignoreMessage(QtWarningMsg, "Encountered unknown table 'notes_backup' it will be dropped on save.");
        QTest::ignoreMessage(QtWarningMsg, "Encountered unknown table 'x; DROP TABLE items; --' it will be dropped on save.");
        QTest::ignoreMessage(QtWarningMsg, "Encountered unknown column 'odd\"col' in table 'items' it will be dropped on save.");
        QTest::ignoreMessage(QtWarningMsg, "Encountered unknown column 'deleted' in table 'items' it will be dropped on save.");
        QVERIFY(f.serializer->migrate(path).isOk());

        PlainDb plain(path, true);
        QStringList tables = plain.column("SELECT name FROM sqlite_master WHERE type='table'");
        QVERIFY(!tables.contains("notes_backup"));
        QVERIFY(!tables.contains("x; DROP TABLE items; --"));
        QVERIFY(tables.contains("lost_and_found"));
        QVERIFY(tables.contains("items"));
        QCOMPARE(columnsOf(plain, "items"), schemaColumns("items", false));
        QVERIFY(columnsOf(plain, "items_images").contains("playback_speed"));
        QSqlQuery query(plain.db());
        QVERIFY(query.exec("SELECT playback_speed, typeof(playback_speed) FROM items_images WHERE id=4"));
        QVERIFY(query.next());
        QVERIFY(query.value(0).isNull());
        QVERIFY(query.exec("SELECT type FROM pragma_table_info('items_images') WHERE name='playback_speed'"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("REAL"));
        QCOMPARE(plain.scalar("PRAGMA user_version").toInt(), 200101);
    }

    void hostileSchemaObjects_data()
    {
        QTest::addColumn<QByteArray>("statements");
        QTest::newRow("trigger emptying images on every insert")
            << QByteArray("CREATE TRIGGER wipe AFTER INSERT ON items BEGIN DELETE FROM images; END;");
        QTest::newRow("trigger whose name is not UTF-8")
            << QByteArray("CREATE TRIGGER \"t\xff\xfe\" AFTER UPDATE ON items BEGIN DELETE FROM images; END;");
        QTest::newRow("view") << QByteArray("CREATE VIEW everything AS SELECT * FROM items, images;");
        QTest::newRow("unique index on item names") << QByteArray("CREATE UNIQUE INDEX \"na\"\"mes\" ON items(name);");
        QTest::newRow("full-text table with its shadow tables")
            << QByteArray("CREATE VIRTUAL TABLE search USING fts5(body); INSERT INTO search VALUES('hello');");
        QTest::newRow("table whose name is not UTF-8") << QByteArray("CREATE TABLE \"n\xc3\" (a);");
    }

    void hostileSchemaObjects()
    {
        QFETCH(QByteArray, statements);
        StorageFixture f;
        const QString path = f.dir.filePath("scene.brw");
        makeSceneFile(*f.serializer, path, {});
        QVERIFY(rawExec(path, "INSERT INTO images(id, source) VALUES(1, 'kept');" + statements));

        QVERIFY(f.serializer->migrate(path).isOk());
        PlainDb plain(path);
        QCOMPARE(plain.column("SELECT name FROM sqlite_master ORDER BY name"), sortedSchemaTables());
        // Writes do only what they say.
        QVERIFY(plain.exec("INSERT INTO items(id, name) VALUES(1, 'same'), (2, 'same')"));
        QVERIFY(plain.exec("UPDATE items SET name='other'"));
        QCOMPARE(plain.scalar("SELECT count(*) FROM images").toInt(), 1);
        // A migrated file migrates again without a word.
        QTest::failOnWarning(QRegularExpression(".*"));
        QVERIFY(f.serializer->migrate(path).isOk());
    }

    void unknownColumnsGoInOneRebuild()
    {
        StorageFixture f;
        const QString path = f.dir.filePath("scene.brw");
        makeSceneFile(*f.serializer, path, {});
        // A type that reads like more columns, a name that is not UTF-8, a known column missing and
        // a few hundred unknown ones.
        QByteArray statements = "ALTER TABLE items DROP COLUMN comment; ALTER TABLE items ADD comment 'x) , b INT';"
                                "ALTER TABLE items DROP COLUMN locked; ALTER TABLE items ADD \"\xff\xfe\" TEXT;";
        for (int i = 0; i < 300; ++i)
            statements += QByteArray("ALTER TABLE items ADD extra") + QByteArray::number(i) + " TEXT;";
        statements += "INSERT INTO items(id, name, comment, extra7) VALUES(3, 'three', '12', 'x'),"
                      "(1000000000000, 'big', 'text', 'y');";
        QVERIFY(rawExec(path, statements));

        QVERIFY(f.serializer->migrate(path).isOk());
        PlainDb plain(path, true);
        QCOMPARE(columnsOf(plain, "items"), schemaColumns("items", false));
        QCOMPARE(plain.scalar("SELECT type FROM pragma_table_info('items') WHERE name='comment'").toString(),
                 QStringLiteral("x) , b INT"));
        QCOMPARE(plain.scalar("SELECT type FROM pragma_table_info('items') WHERE name='locked'").toString(),
                 QStringLiteral("INTEGER"));
        QCOMPARE(plain.scalar("SELECT pk FROM pragma_table_info('items') WHERE name='id'").toInt(), 1);
        QCOMPARE(plain.column("SELECT rowid || ' ' || name || ' ' || typeof(comment) FROM items ORDER BY id"),
                 QStringList({ "3 three integer", "1000000000000 big text" }));
    }

    void unknownColumnOfATableWithoutRowIds()
    {
        StorageFixture f;
        const QString path = f.dir.filePath("scene.brw");
        makeSceneFile(*f.serializer, path,
                      { "DROP TABLE items_groups",
                        "CREATE TABLE items_groups(id INTEGER PRIMARY KEY, lock_mode INTEGER, junk) WITHOUT ROWID",
                        "INSERT INTO items_groups VALUES(8, 2, 'j')" });
        QVERIFY(f.serializer->migrate(path).isOk());
        PlainDb plain(path, true);
        QCOMPARE(columnsOf(plain, "items_groups"), schemaColumns("items_groups", false));
        QCOMPARE(plain.column("SELECT id || ' ' || lock_mode FROM items_groups"), QStringList { "8 2" });
    }

    void failedMigrationRollsBackEverything()
    {
        StorageFixture f;
        const QString path = f.dir.filePath("scene.brw");
        makeSceneFile(*f.serializer, path, {});
        // Every kind of step has something to do before the virtual table of a module this
        // program does not have stops the migration.
        QVERIFY(rawExec(path, "CREATE TRIGGER wipe AFTER INSERT ON items BEGIN DELETE FROM images; END;"
                              "CREATE TABLE notes_backup(a); ALTER TABLE images DROP COLUMN format;"
                              "ALTER TABLE items ADD extra TEXT; INSERT INTO items(id, extra) VALUES(4, 'e');"
                              "PRAGMA writable_schema=ON;"
                              "INSERT INTO sqlite_master VALUES('table', 'alien', 'alien', 0,"
                              "'CREATE VIRTUAL TABLE alien USING nosuchmodule(x)');"
                              "PRAGMA user_version = 100;"));
        auto snapshot = [&path]() {
            PlainDb plain(path, true);
            return plain.column("SELECT type || ' ' || name || ' ' || sql FROM sqlite_master ORDER BY name")
                + plain.column("SELECT id || ' ' || extra FROM items") + plain.column("PRAGMA user_version");
        };
        const QStringList before = snapshot();

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed querying.*alien"));
        const auto result = f.serializer->migrate(path);
        QVERIFY(result.hasError());
        QCOMPARE(result.error().codeName(), QStringLiteral("sqliteerr"));
        QCOMPARE(snapshot(), before);
    }

    void wrongDeclaredTypeIsOnlyReported()
    {
        StorageFixture f;
        const QString path = f.dir.filePath("scene.brw");
        makeSceneFile(*f.serializer, path,
                      { "ALTER TABLE items DROP COLUMN comment", "ALTER TABLE items ADD comment INTEGER" });
        for (int round = 0; round < 2; ++round) {
            QTest::ignoreMessage(QtWarningMsg,
                                 "Wrong data type of column 'comment'. The database has it set to 'INTEGER', expected 'TEXT'");
            QVERIFY(f.serializer->migrate(path).isOk());
        }
        PlainDb plain(path, true);
        QCOMPARE(plain.scalar("SELECT type FROM pragma_table_info('items') WHERE name='comment'").toString(),
                 QStringLiteral("INTEGER"));
    }

    void fileInfo()
    {
        StorageFixture f;
        const QString path = f.dir.filePath("scene.brw");
        makeSceneFile(*f.serializer, path,
                      { "INSERT INTO metadata(id, application_version, saved, last_load_path) VALUES(0, '2.1.0', 1, "
                        "'/a/b.brw')" });

        auto info = f.serializer->getFileInfo(path);
        QVERIFY(info.isOk());
        QCOMPARE(info.value().version, 200101);
        QVERIFY(info.value().isEmpty);
        QVERIFY(!info.value().saved);
        QVERIFY(info.value().applicationVersion.isNull());

        {
            PlainDb plain(path);
            QVERIFY(plain.exec("INSERT INTO items(id, name) VALUES(1, 'a')"));
        }
        info = f.serializer->getFileInfo(path);
        QVERIFY(info.isOk());
        QVERIFY(!info.value().isEmpty);
        QVERIFY(info.value().saved);
        QCOMPARE(info.value().applicationVersion, QStringLiteral("2.1.0"));
        QCOMPARE(info.value().lastLoadPath, QStringLiteral("/a/b.brw"));

        {
            PlainDb plain(path);
            QVERIFY(plain.exec("PRAGMA user_version = -5"));
        }
        info = f.serializer->getFileInfo(path);
        QCOMPARE(info.error().codeName(), QStringLiteral("vererror"));
        QCOMPARE(info.error().args(), (QList<QVariant> { "-5", path }));

        const QString junk = f.dir.filePath("junk.brw");
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'j'));
        file.close();
        info = f.serializer->getFileInfo(junk);
        QCOMPARE(info.error().codeName(), QStringLiteral("sqliteerr"));
        QCOMPARE(info.error().details().first().codeName(), QStringLiteral("sqliterawerr"));
    }

    void integrityCheck()
    {
        StorageFixture f;
        const QString path = f.dir.filePath("scene.brw");
        QStringList fill { "BEGIN" };
        for (int i = 0; i < 400; ++i)
            fill.append(QStringLiteral("INSERT INTO items(id, name, comment) VALUES(%0, 'item %0', '%1')")
                            .arg(i)
                            .arg(QString(200, QChar('c'))));
        fill.append("COMMIT");
        makeSceneFile(*f.serializer, path, fill);
        QVERIFY(f.serializer->integrityCheckFile(path).isOk());

        // Overwrite the middle of the file: pages of the items b-tree get garbage.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qint64 size = file.size();
        QVERIFY(size > 8 * 4096);
        file.seek(size / 2);
        file.write(QByteArray(3 * 4096, '\x5a'));
        file.close();
        const auto result = f.serializer->integrityCheckFile(path);
        QVERIFY(result.hasError());
        QCOMPARE(result.error().codeName(), QStringLiteral("sqliterawerr"));
        QCOMPARE(result.error().args().size(), 2);
        QVERIFY(!result.error().args().at(0).toString().isEmpty());
        QCOMPARE(result.error().args().at(1).toString(), path);
    }
};

QTEST_GUILESS_MAIN(TestSceneFileFormat)
#include "tst_SceneFileFormat.moc"
