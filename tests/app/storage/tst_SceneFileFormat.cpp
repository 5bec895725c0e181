/*
 * Checks what scene files look like on disk and how the serializer migrates, inspects, cleans up
 * and recovers them. Most tests make a sound file through migrate, change it with plain SQL or by
 * overwriting bytes, run one serializer operation and read the outcome through a separate
 * connection. Recovery leaves its result in the serializer's autosave file, so those tests look
 * there and at the damaged input. Two further tests drive SqliteSalvage directly, one with
 * randomly altered files and one with large rows. Checks inside the helper functions end only the
 * helper, so a test that depends on one may have to ask whether it failed.
 */
#include "helper_StorageTest.h"

#include "core/ErrorCodes.h"
#include "scene/BigRational.h"
#include "storage/SqliteSalvage.h"
#include "storage/VariantCodec.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QRandomGenerator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>
#include <sqlite3.h>

namespace {

// An empty array means that the file could not be opened; no SHA-256 result equals it, as those
// have 32 bytes.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The second field of a table_info row is the column name. The names are sorted because a migrated
// table may hold its columns in another order than the schema. The table name goes into the
// statement unquoted, so it must be a plain identifier, and a table that does not exist gives an
// empty list.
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

// Memory-only columns are part of the schema map but belong only in the working copy, so they are
// left out unless the caller asks for them. The map's keys are not always the names used in SQL,
// hence the conversion.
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
    // A file of no bytes is a valid start, as SQLite reads it as an empty database and migrate
    // then adds the tables. The temporary QFile closes at the end of this statement, before the
    // serializer opens the path.
    QFile(path).open(QIODevice::WriteOnly);
    QVERIFY(serializer.migrate(path).isOk());
    // This connection closes when the helper returns, so the caller gets a file that nothing here
    // still holds open.
    PlainDb plain(path);
    for (const QString& statement : statements)
        QVERIFY2(plain.exec(statement), qPrintable(statement));
}

QString orderKeyText(const BigRational& value)
{
    return variantToString(QVariant::fromValue(value));
}

// Reads the stored text back through the codec, so that the tests compare the numbers and not
// their spelling.
BigRational orderKeyOf(PlainDb& plain, qint64 id)
{
    return variantFromString(plain.scalar(QStringLiteral("SELECT sort_order FROM items WHERE id=%0").arg(id)).toString())
        .value<BigRational>();
}

// A picture whose PNG bytes do not fit on one page, so its row runs into overflow pages.
QByteArray noisePng(int seed)
{
    // The raw pixels come to 48 * 48 * 3 = 6,912 bytes, and noise hardly compresses, so the PNG
    // stays above the page size of 4,096.
    QImage image(48, 48, QImage::Format_RGB32);
    quint32 state = quint32(seed) * 2654435761u + 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The generator is deterministic, so a later call with the same seed gives the same
            // bytes to compare with. The shift drops the lowest bits, which repeat after short
            // cycles in a generator of this kind.
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, state >> 8);
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// With a comment of 120 characters in each, 300 rows need at least 36,000 bytes, which is about
// nine pages and so more than one leaf.
constexpr int recoverySceneItems = 300;

// A scene file with many items (so that its items b-tree has interior pages), three image items
// with their images, one image that no item shows, and a note.
void makeRecoveryScene(SceneSerializerSqlite& serializer, const QString& path)
{
    QStringList statements { "BEGIN" };
    // One arg(i) replaces every %0 in the text, so the id, the number in the name and z all come
    // from the same value. The ids run from 0 to 299.
    for (int i = 0; i < recoverySceneItems; ++i)
        statements.append(QStringLiteral("INSERT INTO items(id, name, z, comment) VALUES(%0, 'item %0', %0, '%1')")
                              .arg(i)
                              .arg(QString(120, QChar('c'))));
    // Image ids run from 1 to 4 with seeds 0 to 3, so image 2 holds noisePng(1). Items 0, 10 and
    // 20 show images 1, 2 and 3, which leaves image 4 without an item.
    for (int i = 0; i < 4; ++i) {
        statements.append(QStringLiteral("INSERT INTO images(id, source, format, checksum, data, width, height) "
                                         "VALUES(%0, '/pics/cat%0.png', 'png', 'abc%0', x'%1', 48, 48)")
                              .arg(i + 1)
                              .arg(QString::fromLatin1(noisePng(i).toHex())));
        if (i < 3)
            statements.append(QStringLiteral("INSERT INTO items_images(id, image, image_transform) VALUES(%0, %1, 'invalid')")
                                  .arg(i * 10)
                                  .arg(i + 1));
    }
    statements.append("INSERT INTO items_notes(id, text, text_color) VALUES(5, 'hello', '#ff0000')");
    statements.append("COMMIT");
    makeSceneFile(serializer, path, statements);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// SQLite stores the numbers in its file format with the highest byte first. The casts to uchar
// keep bytes above 0x7F from being sign-extended, and the caller must make sure that four bytes
// exist at the position.
quint32 bigEndian32(const QByteArray& bytes, qsizetype at)
{
    return (quint32(uchar(bytes[at])) << 24) | (quint32(uchar(bytes[at + 1])) << 16) | (quint32(uchar(bytes[at + 2])) << 8)
        | uchar(bytes[at + 3]);
}

// Spoils a sound scene file the way the name says.
void damageFile(const QString& path, const QString& damage)
{
    const QByteArray sound = readAll(path);
    const qsizetype pageSize = 4096;
    // Bytes 16 and 17 of the header hold the page size. All the offsets below are worked out from
    // 4,096, so a file with another page size stops here.
    QCOMPARE((uchar(sound[16]) << 8) | uchar(sound[17]), int(pageSize));
    QByteArray bytes = sound;
    if (damage == "junk" || damage == "big") {
        bytes.prepend(QByteArray(512, '\x17'));
    } else if (damage == "onboundary") {
        // 33,554,432 bytes are 32 MiB, which puts the first byte of the database exactly on the
        // boundary.
        bytes.prepend(QByteArray(33554432, '\x17'));
    } else if (damage == "boundary") {
        // Starting 5 bytes earlier leaves 5 bytes of the 16-byte header string before the boundary
        // and 11 after it, so a search that looks at each block by itself would miss it.
        bytes.prepend(QByteArray(33554432 - 5, '\x17'));
    } else if (damage == "displaced") {
        // The first 300 bytes are replaced by filler and the real ones are put at the end, so the
        // file grows by 300 bytes and nothing is lost.
        const QByteArray header = QByteArray(300, '\x02');
        bytes = header + sound.mid(header.size()) + sound.left(header.size());
    } else if (damage == "zeroed") {
        // The first page holds the file header and the root of sqlite_master, so both the format
        // settings and the list of tables are gone.
        bytes.replace(0, pageSize, QByteArray(pageSize, '\0'));
    } else if (damage == "truncated") {
        bytes.truncate(bytes.size() * 6 / 10);
    } else if (damage == "interior" || damage == "overflow") {
        PlainDb plain(path, true);
        // The root pages are looked up while the file is still sound. Pages are numbered from 1,
        // so page n starts at (n - 1) * 4,096. The connection is gone again before the file is
        // rewritten.
        const int root = plain.scalar("SELECT rootpage FROM sqlite_master WHERE name='items'").toInt();
        const int imagesRoot = plain.scalar("SELECT rootpage FROM sqlite_master WHERE name='images'").toInt();
        if (damage == "interior") {
            // Type 5 marks an interior page of a table b-tree and type 13 a leaf. The check makes
            // sure that the table is large enough for the damage to cut the root off from its
            // leaves.
            QCOMPARE(int(uchar(bytes[(root - 1) * pageSize])), 5);
            bytes.replace((root - 1) * pageSize, pageSize, QByteArray(pageSize, '\x5a'));
        } else {
            // Follow the first image row's overflow pointer from the images leaf page.
            qsizetype leaf = (imagesRoot - 1) * pageSize;
            // When the root is an interior page, its header takes 12 bytes and the cell pointers
            // follow. The first four bytes of a cell are the number of its left child, so the
            // first cell leads to the leaf with the lowest ids.
            if (uchar(bytes[leaf]) == 5) {
                const qsizetype firstCell = leaf + ((uchar(bytes[leaf + 12]) << 8) | uchar(bytes[leaf + 13]));
                leaf = (bigEndian32(bytes, firstCell) - 1) * pageSize;
            }
            QCOMPARE(int(uchar(bytes[leaf])), 13);
            // A leaf's header takes 8 bytes, so its first cell pointer is at offset 8 and gives a
            // position counted from the start of the page.
            const qsizetype cell = leaf + ((uchar(bytes[leaf + 8]) << 8) | uchar(bytes[leaf + 9]));
            qsizetype pos = cell;
            quint64 payload = 0;
            // The cell starts with the payload size as a varint: seven bits a byte, highest first,
            // with the top bit set while more bytes follow. For example, 0xB6 0x58 gives 54 * 128
            // + 88 = 7,000.
            for (int i = 0; i < 9; ++i) {
                const uchar b = uchar(bytes[pos++]);
                payload = (payload << 7) | (b & 0x7F);
                if (!(b & 0x80))
                    break;
            }
            // Steps over the row id, another varint, by moving on until a byte has its top bit
            // clear. The payload starts right after it.
            while (uchar(bytes[pos++]) & 0x80) { }
            // Works out how much of the payload stays on the leaf. With pages of 4,096 the minimum
            // is 489, and a payload of 7,000 keeps 489 + 6,511 % 4,092 = 2,908 bytes.
            const qint64 minLocal = ((pageSize - 12) * 32 / 255) - 23;
            qint64 local = minLocal + (qint64(payload) - minLocal) % (pageSize - 4);
            // A leaf cell holds at most 4,061 bytes of payload. A payload of 4,580 would work out
            // at 4,580 local bytes, so it falls back to 489.
            if (local > pageSize - 35)
                local = minLocal;
            // The number of the first overflow page follows the local part. Page 1 can never be
            // one, so a value of 0 or 1 means that the row did not spill or that the arithmetic
            // above no longer fits the file.
            const quint32 overflow = bigEndian32(bytes, pos + local);
            QVERIFY(overflow > 1);
            bytes.replace((overflow - 1) * pageSize, pageSize, QByteArray(pageSize, '\x5a'));
        }
    }
    writeAll(path, bytes);
}

// The arguments of one progress call, recorded so that they can be checked after the recovery has
// returned.
struct ProgressCall
{
    int done;
    int total;
    qint64 id;
    SceneSerializer::RecoverStepType step;
    QString message;
};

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
        QCOMPARE(result.value().status, SceneSerializer::MigrateInfo::Status::Current);
        // The reported version is the one found before the migration, and a file without any
        // content reports -1.
        QCOMPARE(result.value().version, -1);
        QVERIFY(result.value().applicationVersion.isNull());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The length of 16 takes in the terminating zero, which is part of the header string.
        QVERIFY(file.read(16) == QByteArray("SQLite format 3", 16));
        file.close();

        PlainDb plain(path, true);
        // The same number appears below in decimal as 940753918, the way the command line tool
        // prints it.
        QCOMPARE(plain.scalar("PRAGMA application_id").toLongLong(), 0x3812C3FELL);
        QCOMPARE(plain.scalar("PRAGMA user_version").toInt(), 200101);
        QCOMPARE(plain.scalar("PRAGMA auto_vacuum").toInt(), 1);
        QCOMPARE(plain.scalar("PRAGMA encoding").toString(), QStringLiteral("UTF-8"));
        QStringList tables = plain.column("SELECT name FROM sqlite_master WHERE type='table'");
        tables.sort();
        QCOMPARE(tables, QStringList({ "images", "items", "items_drawings", "items_groups", "items_images",
                                       "items_notes", "metadata" }));
        // The schema's memory-only columns must not reach the file, so the comparison leaves them
        // out.
        for (const QString& table : tables)
            QCOMPARE(columnsOf(plain, table), schemaColumns(table, false));
        QVERIFY(!columnsOf(plain, "items").contains("deleted"));

        // A second reader, the sqlite3 command line tool, has to agree about the identity and the
        // soundness of the file. It must be installed for this test to pass.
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
        // The in-memory database has the same tables plus the memory-only columns, and those
        // appear under their SQL names: deleted, without the mem_ prefix.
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
        // The row names show how a version divides: 200150 differs from 200101 in the last two
        // digits and is a newer patch, 200200 is a newer minor version and 300000 a newer major
        // one.
        QTest::addColumn<int>("version");
        QTest::addColumn<SceneSerializer::MigrateInfo::Status>("status");
        QTest::addColumn<int>("versionAfter");
        QTest::newRow("older major") << 100000 << SceneSerializer::MigrateInfo::Status::Current << 200101;
        QTest::newRow("current") << 200101 << SceneSerializer::MigrateInfo::Status::Current << 200101;
        QTest::newRow("newer patch") << 200150 << SceneSerializer::MigrateInfo::Status::Current << 200101;
        QTest::newRow("newer minor") << 200200 << SceneSerializer::MigrateInfo::Status::NewerMinorVersion << 200101;
        // Only a newer major version is left alone. The other files end at 200101, including those
        // that started with a higher patch or minor number.
        QTest::newRow("newer major") << 300000 << SceneSerializer::MigrateInfo::Status::NewerMajorVersion << 300000;
    }

    void migrationStatus()
    {
        QFETCH(int, version);
        QFETCH(SceneSerializer::MigrateInfo::Status, status);
        QFETCH(int, versionAfter);
        StorageFixture f;
        const QString path = f.dir.filePath("scene.brw");
        makeSceneFile(*f.serializer, path,
                      { QStringLiteral("PRAGMA user_version = %0").arg(version),
                        "INSERT INTO metadata(id, application_version) VALUES(0, '9.9.9')",
                        "ALTER TABLE items ADD future_column TEXT" });
        const QByteArray before = fileHash(path);

        // A file of a newer major version is not altered, so no column is announced as dropped and
        // the hash must stay the same.
        if (status != SceneSerializer::MigrateInfo::Status::NewerMajorVersion)
            QTest::ignoreMessage(QtWarningMsg, "Encountered unknown column 'future_column' in table 'items' it will be "
                                               "dropped on save.");
        const auto result = f.serializer->migrate(path);
        QVERIFY(result.isOk());
        QCOMPARE(result.value().status, status);
        // This is the version found in the file, not the one that the migration wrote.
        QCOMPARE(result.value().version, version);
        QCOMPARE(result.value().applicationVersion, QStringLiteral("9.9.9"));
        if (status == SceneSerializer::MigrateInfo::Status::NewerMajorVersion)
            QCOMPARE(fileHash(path), before);

        PlainDb plain(path, true);
        QCOMPARE(plain.scalar("PRAGMA user_version").toInt(), versionAfter);
        QCOMPARE(columnsOf(plain, "items").contains("future_column"), status == SceneSerializer::MigrateInfo::Status::NewerMajorVersion);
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
        // On disk the memory-only column counts as unknown, although the working copy has one of
        // that name.
        QTest::ignoreMessage(QtWarningMsg, "Encountered unknown column 'deleted' in table 'items' it will be dropped on save.");
        QVERIFY(f.serializer->migrate(path).isOk());

        PlainDb plain(path, true);
        QStringList tables = plain.column("SELECT name FROM sqlite_master WHERE type='table'");
        QVERIFY(!tables.contains("notes_backup"));
        QVERIFY(!tables.contains("x; DROP TABLE items; --"));
        // This table is kept, although it is not part of the schema.
        QVERIFY(tables.contains("lost_and_found"));
        QVERIFY(tables.contains("items"));
        QCOMPARE(columnsOf(plain, "items"), schemaColumns("items", false));
        QVERIFY(columnsOf(plain, "items_images").contains("playback_speed"));
        QSqlQuery query(plain.db());
        // A known column that was missing is added again with its declared type, and the row that
        // was there before reads NULL in it.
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
        // A trigger left in place would go off on the test's own INSERT or UPDATE and empty the
        // images table, which the count at the end would show.
        QTest::newRow("trigger emptying images on every insert")
            << QByteArray("CREATE TRIGGER wipe AFTER INSERT ON items BEGIN DELETE FROM images; END;");
        QTest::newRow("trigger whose name is not UTF-8")
            << QByteArray("CREATE TRIGGER \"t\xff\xfe\" AFTER UPDATE ON items BEGIN DELETE FROM images; END;");
        QTest::newRow("view") << QByteArray("CREATE VIEW everything AS SELECT * FROM items, images;");
        // Left in place, this index would make the insert of two items with the same name fail.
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
        // The statements go in as raw bytes, since names that are not valid UTF-8 would not
        // survive a conversion to QString.
        QVERIFY(rawExec(path, "INSERT INTO images(id, source) VALUES(1, 'kept');" + statements));

        QVERIFY(f.serializer->migrate(path).isOk());
        PlainDb plain(path);
        // The query has no type filter, so triggers, views, indexes and shadow tables would all
        // show up as extra names.
        QCOMPARE(plain.column("SELECT name FROM sqlite_master ORDER BY name"), sortedSchemaTables());
        // Writes do only what they say.
        QVERIFY(plain.exec("INSERT INTO items(id, name) VALUES(1, 'same'), (2, 'same')"));
        QVERIFY(plain.exec("UPDATE items SET name='other'"));
        QCOMPARE(plain.scalar("SELECT count(*) FROM images").toInt(), 1);
        // A migrated file migrates again without a word.
        QTest::failOnWarning(QRegularExpression(".*"));
        // From here on a warning fails the test, so a second migration must find nothing left to
        // drop or add.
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
        // The odd type contains INT, which gives the column integer affinity: '12' is stored as
        // the integer 12, while 'text' stays text. The large id would show if the rebuild numbered
        // the rows anew.
        statements += "INSERT INTO items(id, name, comment, extra7) VALUES(3, 'three', '12', 'x'),"
                      "(1000000000000, 'big', 'text', 'y');";
        QVERIFY(rawExec(path, statements));

        QVERIFY(f.serializer->migrate(path).isOk());
        PlainDb plain(path, true);
        QCOMPARE(columnsOf(plain, "items"), schemaColumns("items", false));
        // The type has to come back as one string. Pasted unquoted into the new table's
        // definition, its bracket and comma would end the column and start another.
        QCOMPARE(plain.scalar("SELECT type FROM pragma_table_info('items') WHERE name='comment'").toString(),
                 QStringLiteral("x) , b INT"));
        QCOMPARE(plain.scalar("SELECT type FROM pragma_table_info('items') WHERE name='locked'").toString(),
                 QStringLiteral("INTEGER"));
        // A rebuild that copied only names and types would lose the primary key.
        QCOMPARE(plain.scalar("SELECT pk FROM pragma_table_info('items') WHERE name='id'").toInt(), 1);
        // The row ids, the names and the storage class of each comment are the same as before the
        // rebuild.
        QCOMPARE(plain.column("SELECT rowid || ' ' || name || ' ' || typeof(comment) FROM items ORDER BY id"),
                 QStringList({ "3 three integer", "1000000000000 big text" }));
    }

    // Such a table has no rowid column, so a rebuild that copies the rows by rowid would fail on
    // it. The known columns and the row must survive, and only the column junk goes.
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
        // Takes in the schema text, the item rows and the version, so a partial change in one of
        // them shows. A new connection is opened each time, which means that only what is in the
        // file counts.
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
        // The trigger, the extra table and column, the missing column and the old version number
        // must all be back as they were.
        QCOMPARE(snapshot(), before);
    }

    void wrongDeclaredTypeIsOnlyReported()
    {
        StorageFixture f;
        const QString path = f.dir.filePath("scene.brw");
        makeSceneFile(*f.serializer, path,
                      { "ALTER TABLE items DROP COLUMN comment", "ALTER TABLE items ADD comment INTEGER" });
        // The second round gets the same warning, which shows that the first migration left the
        // declared type alone.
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
        // Without any item the scene counts as empty, and the saved flag and application version
        // of the metadata row are not reported, although the row has both.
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
        // One item is enough for the same metadata row to be reported in full.
        QVERIFY(info.value().saved);
        QCOMPARE(info.value().applicationVersion, QStringLiteral("2.1.0"));
        QCOMPARE(info.value().lastLoadPath, QStringLiteral("/a/b.brw"));

        {
            PlainDb plain(path);
            QVERIFY(plain.exec("PRAGMA user_version = -5"));
        }
        info = f.serializer->getFileInfo(path);
        // A negative version is an error of its own, with the number and the path as arguments.
        QCOMPARE(info.error().codeName(), QStringLiteral("vererror"));
        QCOMPARE(info.error().args(), (QList<QVariant> { "-5", path }));

        // No bytes at all: an empty scene, as the scene files read it.
        const QString nothing = f.dir.filePath("nothing.brw");
        QFile none(nothing);
        QVERIFY(none.open(QIODevice::WriteOnly));
        none.close();
        info = f.serializer->getFileInfo(nothing);
        QVERIFY(info.isOk());
        QVERIFY(info.value().isEmpty);
        QVERIFY(!info.value().saved);
        // Reading the information must not turn the empty file into a database, so it still has no
        // bytes.
        QCOMPARE(QFileInfo(nothing).size(), 0);

        const QString junk = f.dir.filePath("junk.brw");
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'j'));
        file.close();
        info = f.serializer->getFileInfo(junk);
        QCOMPARE(info.error().codeName(), QStringLiteral("sqliteerr"));
        // The outer error is the general one, and what SQLite itself reported is found in its
        // details.
        QCOMPARE(info.error().details().first().codeName(), QStringLiteral("sqliterawerr"));
    }

    void integrityCheck()
    {
        StorageFixture f;
        const QString path = f.dir.filePath("scene.brw");
        QStringList fill { "BEGIN" };
        // The comments alone take 400 * 200 = 80,000 bytes, so the items fill most of the file and
        // its middle lies among their pages.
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
        // Three pages' worth of bytes covers at least two whole pages even if half the file size
        // falls in the middle of a page.
        file.write(QByteArray(3 * 4096, '\x5a'));
        file.close();
        const auto result = f.serializer->integrityCheckFile(path);
        QVERIFY(result.hasError());
        QCOMPARE(result.error().codeName(), QStringLiteral("sqliterawerr"));
        // Here the raw error comes back directly and not as a detail. It has two arguments, the
        // message of the check and the path.
        QCOMPARE(result.error().args().size(), 2);
        QVERIFY(!result.error().args().at(0).toString().isEmpty());
        QCOMPARE(result.error().args().at(1).toString(), path);
    }
    void cleanupRenumbersAndRemovesOrphans()
    {
        StorageFixture f;
        const QString path = f.dir.filePath("scene.brw");
        makeSceneFile(*f.serializer, path,
                      {
                          "INSERT INTO items_images(id, image) VALUES(1, 10)",
                          "INSERT INTO items_images(id, image) VALUES(99, 11)",
                          "INSERT INTO items_notes(id, text) VALUES(2, 'kept')",
                          "INSERT INTO items_notes(id, text) VALUES(98, 'orphan')",
                          "INSERT INTO items_drawings(id) VALUES(97)",
                          "INSERT INTO items_groups(id) VALUES(96)",
                          "INSERT INTO images(id, data) VALUES(10, x'0102')",
                          "INSERT INTO images(id, data) VALUES(11, x'0304')",
                          "INSERT INTO images(id, data) VALUES(12, x'0506')",
                      });
        {
            // Top level: keys 7/8, 1/2, 3/4 and one that does not decode; two children of item 3
            // with keys 5 and 2.
            const auto key = [](int n, int d) { return orderKeyText(BigRational(BigInteger(n), BigInteger(d))); };
            // Each row gives the id, parent, z and order key, and a parent of -1 means the top
            // level. The keys are deliberately out of step with both the ids and z.
            const QList<QVariantList> rows {
                { 1, -1, 0.5, key(7, 8) }, { 2, -1, -3, key(1, 2) }, { 3, -1, 12, key(3, 4) },
                { 4, -1, 20, "garbage" },  { 5, 3, 30, key(5, 1) },  { 6, 3, 40, key(2, 1) },
            };
            PlainDb plain(path);
            for (const QVariantList& row : rows) {
                QSqlQuery query(plain.db());
                QVERIFY(query.prepare("INSERT INTO items(id, parent, z, sort_order) VALUES(?, ?, ?, ?)"));
                for (const QVariant& value : row)
                    query.addBindValue(value);
                QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
            }
        }
        int calls = 0;
        QVERIFY(f.serializer->cleanupFile(path, [&calls](const QString&) { ++calls; }).isOk());
        // Progress is reported only when the file is compacted, which a file this small does not
        // need.
        QCOMPARE(calls, 0);

        PlainDb plain(path, true);
        // The z values are replaced by their ranks over all items: -3, 0.5, 12, 20, 30 and 40
        // become 1 to 6. Item 2 had -3 and gets 1, and item 1 had 0.5 and gets 2.
        QCOMPARE(plain.column("SELECT z FROM items ORDER BY id"), QStringList({ "2", "1", "3", "4", "5", "6" }));
        // Order keys are numbered from 1 within each parent. At the top level the key that does
        // not decode comes first, then 1/2, 3/4 and 7/8, so items 4, 2, 3 and 1 get 1 to 4. Under
        // item 3, keys 2 and 5 become 1 and 2.
        QCOMPARE(orderKeyOf(plain, 4), BigRational(1));
        QCOMPARE(orderKeyOf(plain, 2), BigRational(2));
        QCOMPARE(orderKeyOf(plain, 3), BigRational(3));
        QCOMPARE(orderKeyOf(plain, 1), BigRational(4));
        QCOMPARE(orderKeyOf(plain, 6), BigRational(1));
        QCOMPARE(orderKeyOf(plain, 5), BigRational(2));
        const QString whole = variantToString(QVariant::fromValue(BigRational(3)));
        QCOMPARE(plain.scalar("SELECT sort_order FROM items WHERE id=3").toString(), whole);
        // Rows 99, 98, 97 and 96 have no matching item and go. They must go before the images are
        // looked at, or row 99 would still hold on to image 11.
        QCOMPARE(plain.column("SELECT id FROM items_images"), QStringList({ "1" }));
        QCOMPARE(plain.column("SELECT id FROM items_notes"), QStringList({ "2" }));
        QCOMPARE(plain.scalar("SELECT COUNT(1) FROM items_drawings").toInt(), 0);
        QCOMPARE(plain.scalar("SELECT COUNT(1) FROM items_groups").toInt(), 0);
        // Image 11 was used only by a removed kind row; image 12 by nothing.
        QCOMPARE(plain.column("SELECT id FROM images"), QStringList({ "10" }));
    }

    void cleanupCompactsOnlyLargeFreeSpace_data()
    {
        QTest::addColumn<int>("freeMiB");
        QTest::addColumn<bool>("withProgress");
        QTest::addColumn<bool>("compacted");
        // The shift turns MiB into bytes, so 10 becomes 10,485,760 and 60 becomes 62,914,560. The
        // point where compacting starts lies somewhere between the two.
        QTest::newRow("10 MiB free") << 10 << true << false;
        QTest::newRow("60 MiB free") << 60 << true << true;
        QTest::newRow("60 MiB free, no progress function") << 60 << false << true;
    }

    // Switching auto-vacuum off in an existing database takes effect only with the next VACUUM,
    // which is why the setup runs the two together.
    void cleanupCompactsOnlyLargeFreeSpace()
    {
        QFETCH(int, freeMiB);
        QFETCH(bool, withProgress);
        QFETCH(bool, compacted);
        StorageFixture f;
        const QString path = f.dir.filePath("scene.brw");
        // The unused image frees its pages when the cleanup removes it; without auto-vacuum they
        // stay on the freelist.
        makeSceneFile(*f.serializer, path,
                      { "PRAGMA auto_vacuum = 0", "VACUUM", "INSERT INTO items(id, z) VALUES(1, 1)",
                        QStringLiteral("INSERT INTO images(id, data) VALUES(5, zeroblob(%0))").arg(freeMiB << 20) });
        QStringList texts;
        std::function<void(const QString&)> progress;
        if (withProgress)
            progress = [&texts](const QString& text) { texts.append(text); };
        const qint64 sizeBefore = QFileInfo(path).size();
        QVERIFY(f.serializer->cleanupFile(path, progress).isOk());

        PlainDb plain(path, true);
        // Compacting also turns auto-vacuum back on, so the setting tells whether it took place.
        QCOMPARE(plain.scalar("PRAGMA auto_vacuum").toInt(), compacted ? 1 : 0);
        QCOMPARE(QFileInfo(path).size() < sizeBefore / 2, compacted);
        // The text is expected exactly once, and only if the file is compacted and a progress
        // function was given. With an empty function the compacting has to go ahead in silence.
        QCOMPARE(texts, withProgress && compacted ? QStringList({ "Optimizing save file" }) : QStringList());
        QCOMPARE(plain.scalar("SELECT COUNT(1) FROM images").toInt(), 0);
    }

    void cleanupOfAPathThatCannotBeOpened_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("missing file") << QStringLiteral("missing.brw");
        QTest::newRow("missing folder") << QStringLiteral("no/such/folder.brw");
        // The dot resolves to the fixture's own folder, which exists but is not a file.
        QTest::newRow("a folder") << QStringLiteral(".");
    }

    void cleanupOfAPathThatCannotBeOpened()
    {
        QFETCH(QString, relative);
        StorageFixture f;
        const QString path = QDir(f.dir.path()).filePath(relative);
        const QStringList before = QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const auto result = f.serializer->cleanupFile(path, {});
        QVERIFY(result.hasError());
        // value(0) gives a default error if the list is empty, so a missing detail fails the
        // comparison and does not crash the test.
        QCOMPARE(result.error().details().value(0).codeName(), QStringLiteral("sqliterawerr"));
        // SQLite creates a missing file when it opens one for writing, so the listing checks that
        // the failed cleanup left nothing new behind.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QVERIFY(!QFileInfo::exists(path) || QFileInfo(path).isDir());
    }

    void cleanupOfAFileWithoutTheSceneTablesFails()
    {
        StorageFixture f;
        const QString path = f.dir.filePath("other.db");
        QVERIFY(rawExec(path, "CREATE TABLE other(x)"));
        const QByteArray before = fileHash(path);
        const auto result = f.serializer->cleanupFile(path, {});
        QVERIFY(result.hasError());
        // A failure halfway must not leave part of the cleanup in the file.
        QCOMPARE(fileHash(path), before);
    }
    void recoverDamagedFiles_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("minItems");
        QTest::addColumn<int>("minImageItems");
        // The 301 items are the 300 of the scene and one new item for image 4, which no item
        // shows. That also makes 4 image items out of 3.
        QTest::newRow("intact") << "intact" << recoverySceneItems + 1 << 4;
        QTest::newRow("512 bytes in front") << "junk" << recoverySceneItems + 1 << 4;
        QTest::newRow("header across a 32 MiB block boundary") << "boundary" << recoverySceneItems + 1 << 4;
        QTest::newRow("header on a 32 MiB block boundary") << "onboundary" << recoverySceneItems + 1 << 4;
        // This scene has a second image without an item, so both numbers are one higher.
        QTest::newRow("database over 32 MiB behind other bytes") << "big" << recoverySceneItems + 2 << 5;
        QTest::newRow("displaced head") << "displaced" << recoverySceneItems + 1 << 4;
        QTest::newRow("zeroed first page") << "zeroed" << 4 << 4;
        QTest::newRow("truncated") << "truncated" << 1 << 1;
        QTest::newRow("corrupted interior page") << "interior" << 4 << 4;
        // The damaged page belongs to the first image's row, so only three image items are asked
        // for, while the items table itself is whole.
        QTest::newRow("corrupted overflow page") << "overflow" << recoverySceneItems + 1 << 3;
    }

    void recoverDamagedFiles()
    {
        QFETCH(QString, damage);
        QFETCH(int, minItems);
        QFETCH(int, minImageItems);
        StorageFixture f;
        const QString path = f.dir.filePath("damaged.brw");
        makeRecoveryScene(*f.serializer, path);
        if (damage == "big") {
            PlainDb plain(path);
            // The blob of 34,000,000 bytes is larger than 33,554,432, so the database alone is
            // longer than 32 MiB.
            QVERIFY(plain.exec("INSERT INTO images(id, source, data) VALUES(100, '/pics/big.raw', zeroblob(34000000))"));
        }
        const QByteArray sound = readAll(path);
        damageFile(path, damage);
        // A check that fails inside a helper returns from the helper only, so the test has to stop
        // by itself.
        if (QTest::currentTestFailed())
            return;

        QList<ProgressCall> calls;
        Result<EmptyResultType> result = EmptyResultType();
        runOnThread([&] {
            result = f.serializer->recoverFromFile(
                path, [&calls](int done, int total, qint64 id, SceneSerializer::RecoverStepType step, const QString& message) {
                    calls.append({ done, total, id, step, message });
                    // True lets the recovery go on; the cancelling test returns false.
                    return true;
                },
                DecodeContext());
        });
        QVERIFY2(result.isOk(), qPrintable(result.hasError() ? result.error().toUntranslatedString() : QString()));
        QVERIFY(!calls.isEmpty());
        QCOMPARE(calls.first().message, QStringLiteral("Scanning file"));
        for (const ProgressCall& call : calls) {
            if (call.message == QLatin1String("Scanning file")) {
                QCOMPARE(call.step, SceneSerializer::RecoverStepType::Progress);
                QCOMPARE(call.id, -1);
                // Scan calls always report 0 done, which the cancelling test relies on to tell
                // them from the later stage.
                QCOMPARE(call.done, 0);
            } else {
                QCOMPARE(call.message, QStringLiteral("Attempting to recover images"));
            }
        }

        PlainDb plain(f.serializer->tempDbPath(), true);
        QVERIFY(plain.isOpen());
        QVERIFY2(plain.scalar("SELECT COUNT(1) FROM items").toInt() >= minItems,
                 qPrintable(plain.scalar("SELECT COUNT(1) FROM items").toString()));
        QVERIFY(plain.scalar("SELECT COUNT(1) FROM items_images").toInt() >= minImageItems);
        // Every image item names an images row, and no image is left unused.
        if (damage != "truncated")
            QCOMPARE(plain.scalar("SELECT COUNT(1) FROM items_images WHERE image NOT IN (SELECT id FROM images)").toInt(), 0);
        // Rows for images, notes and the like need an item. Recovery has to make one where the
        // original is lost, or drop the row.
        QCOMPARE(plain.scalar("SELECT COUNT(1) FROM items_images WHERE id NOT IN (SELECT id FROM items)").toInt(), 0);
        QCOMPARE(plain.scalar("SELECT COUNT(1) FROM sqlite_master WHERE name='lost_and_found'").toInt(), 0);

        if (QStringList({ "intact", "junk", "boundary", "onboundary", "displaced", "big" }).contains(damage)) {
            // For these kinds of damage the input file itself is put right: bytes in front are
            // removed and a displaced head goes back to its place, until the file matches the
            // sound one byte for byte.
            QCOMPARE(readAll(path), sound);
            QCOMPARE(plain.scalar("SELECT text FROM items_notes WHERE id=5").toString(), QStringLiteral("hello"));
            QCOMPARE(plain.scalar("SELECT name FROM items WHERE id=299").toString(), QStringLiteral("item 299"));
            QCOMPARE(plain.scalar("SELECT data FROM images WHERE id=2").toByteArray(), noisePng(1));
            // The image no item showed is now shown by an item of its own, named after its source.
            QCOMPARE(plain.scalar("SELECT items.name FROM items JOIN items_images ON items.id = items_images.id "
                                  "WHERE items_images.image = 4")
                         .toString(),
                     QStringLiteral("cat4"));
            const auto restored = std::count_if(calls.cbegin(), calls.cend(), [](const ProgressCall& call) {
                return call.step == SceneSerializer::RecoverStepType::ImageRestored;
            });
            // One call is expected for each image that got an item of its own: image 4, and image
            // 100 in the large scene.
            QCOMPARE(restored, damage == "big" ? 2 : 1);
        }
        if (damage == "zeroed") {
            // Everything came through lost-and-found: image items named after their sources.
            QStringList names = plain.column("SELECT name FROM items ORDER BY name");
            QVERIFY2(names.contains("cat1") && names.contains("cat4"), qPrintable(names.join(',')));
            QCOMPARE(plain.scalar("SELECT image_transform FROM items_images LIMIT 1").toString(), QStringLiteral("invalid"));
            QVERIFY(std::any_of(calls.cbegin(), calls.cend(), [](const ProgressCall& call) {
                return call.step == SceneSerializer::RecoverStepType::ImageRestored && call.done > 0 && call.total >= call.done;
            }));
        }
        if (damage == "interior") {
            // The items rows are gone with their b-tree; the kind rows are rebuilt as new items.
            const auto rebuilt = std::count_if(calls.cbegin(), calls.cend(), [](const ProgressCall& call) {
                return call.step == SceneSerializer::RecoverStepType::ItemRestored;
            });
            // Three image items and one note lost their items rows, which makes four. The item
            // made for image 4 is reported as a restored image and is not counted here.
            QCOMPARE(rebuilt, 4);
            QVERIFY(plain.scalar("SELECT text FROM items_notes").toString().contains("hello"));
            // The note's old id belonged to an item that no longer exists, so it moves to the id
            // of the new item.
            QVERIFY(plain.scalar("SELECT id FROM items_notes").toInt() != 5);
        }
    }

    void recoveryCancelled_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("stopAt");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("during the scan") << "intact" << "Scanning file" << false;
        QTest::newRow("at the first orphan image") << "intact" << "image" << false;
        // Stopping at this late stage is not a failure: what has been recovered so far is kept.
        QTest::newRow("during lost-and-found") << "interior" << "lost" << true;
    }

    void recoveryCancelled()
    {
        QFETCH(QString, damage);
        QFETCH(QString, stopAt);
        QFETCH(bool, succeeds);
        StorageFixture f;
        const QString path = f.dir.filePath("damaged.brw");
        makeRecoveryScene(*f.serializer, path);
        damageFile(path, damage);
        if (QTest::currentTestFailed())
            return;
        int lostCalls = 0;
        // A connection that is still in use when it is removed makes Qt warn, and the warning
        // fails the test.
        Result<EmptyResultType> result = EmptyResultType();
        // A failing way out releases the connection before removing it.
        QTest::failOnWarning(QRegularExpression("still in use"));
        runOnThread([&] { result = f.serializer->recoverFromFile(
            path, [&](int done, int, qint64, SceneSerializer::RecoverStepType step, const QString& message) {
                if (stopAt == message)
                    return false;
                if (stopAt == "image" && step == SceneSerializer::RecoverStepType::ImageRestored)
                    return false;
                // A call with something already done cannot come from the scan, so it marks the
                // work on lost-and-found rows.
                if (stopAt == "lost" && done > 0) {
                    ++lostCalls;
                    return false;
                }
                return true;
            },
            DecodeContext()); });
        if (succeeds) {
            QVERIFY2(result.isOk(), qPrintable(result.hasError() ? result.error().toUntranslatedString() : QString()));
            // After the refusal no further call of that stage may come.
            QCOMPARE(lostCalls, 1);
            QVERIFY(QFileInfo::exists(f.serializer->tempDbPath()));
        } else {
            QVERIFY(result.hasError());
            // A cancelled recovery has kind 3 and an empty code, which sets it apart from the
            // failures in the next test, where a code is given.
            QCOMPARE(result.error().kind(), 3);
            QVERIFY(result.error().code() == Error::Code());
            // The half-filled autosave must not stay behind, or it could be taken for a recovered
            // scene.
            QVERIFY(!QFileInfo::exists(f.serializer->tempDbPath()));
        }
    }

    void recoveryFailures_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("code");
        QTest::newRow("nothing to recover") << QByteArray(20000, '\x33') << false << "recovernofounderr";
        QTest::newRow("empty file") << QByteArray("") << false << "recovernofounderr";
        // A null array means that no file is written at all, while the empty but non-null one
        // above creates a file of no bytes. The test tells them apart with isNull, so the two must
        // not be swapped.
        QTest::newRow("missing file") << QByteArray() << false << "recoveropenerr";
        QTest::newRow("not writable for the header steps") << QByteArray(20000, '\x33') << true << "recoveropenerr";
    }

    void recoveryFailures()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, readOnly);
        QFETCH(QString, code);
        StorageFixture f;
        const QString path = f.dir.filePath("damaged.brw");
        if (!content.isNull())
            writeAll(path, content);
        if (readOnly)
            QFile::setPermissions(path, QFile::ReadOwner);
        // Some users, such as root, can write to the file whatever its permissions say, and then
        // the case cannot be produced.
        if (readOnly && QFile(path).open(QIODevice::ReadWrite))
            QSKIP("running with rights that ignore file permissions");
        Result<EmptyResultType> result = EmptyResultType();
        QTest::failOnWarning(QRegularExpression("still in use"));
        runOnThread([&] { result = f.serializer->recoverFromFile(path, {}, DecodeContext()); });
        QVERIFY(result.hasError());
        QCOMPARE(result.error().codeName(), code);
        if (code == "recoveropenerr")
            QCOMPARE(result.error().details().size(), 1);
        QVERIFY(!QFileInfo::exists(f.serializer->tempDbPath()));
        // A failed recovery neither creates a missing input file nor removes one that was there.
        QCOMPARE(QFileInfo::exists(path), !content.isNull());
    }
    void salvageOfMutatedFiles()
    {
        StorageFixture f;
        const QString path = f.dir.filePath("seed.brw");
        makeRecoveryScene(*f.serializer, path);
        const QByteArray sound = readAll(path);
        const qsizetype pageSize = 4096;
        // The fixed seed gives the same altered files in every run, so a failing round can be
        // repeated.
        QRandomGenerator random(4242);
        for (int round = 0; round < 40; ++round) {
            QByteArray bytes = sound;
            // The four kinds of change take turns, which gives each of them ten rounds.
            const int kind = round % 4;
            if (kind == 0) {
                // Scattered bytes anywhere, headers included.
                for (int i = 0; i < 64; ++i)
                    bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
            } else if (kind == 1) {
                // Page headers and cell pointers: counts, offsets and child numbers gone wild.
                for (int i = 0; i < 32; ++i) {
                    const qsizetype page = random.bounded(int(bytes.size() / pageSize)) * pageSize;
                    // On the first page the b-tree header comes after the 100-byte file header. A
                    // page's first 24 bytes cover its header of 8 or 12 bytes and the first few
                    // cell pointers.
                    const qsizetype at = page + (page == 0 ? 100 : 0) + random.bounded(24);
                    bytes[at] = char(random.bounded(256));
                }
            } else if (kind == 2) {
                // Whole pages of noise, or overflow numbers pointing back into their own chain.
                for (int i = 0; i < 6; ++i) {
                    const qsizetype page = random.bounded(int(bytes.size() / pageSize)) * pageSize;
                    for (qsizetype at = page; at < page + pageSize; ++at)
                        bytes[at] = char(random.bounded(256));
                }
            } else {
                // Cut anywhere, with a page count that claims more.
                bytes.truncate(random.bounded(100, int(bytes.size())));
                // Bytes 28 to 31 of the header hold the page count, highest byte first, so raising
                // the last one claims pages beyond the cut.
                if (bytes.size() > 32)
                    bytes[31] = char(0xFF);
            }
            const QString input = f.dir.filePath(QStringLiteral("mutated%1.brw").arg(round));
            const QString output = f.dir.filePath(QStringLiteral("salvaged%1.db").arg(round));
            writeAll(input, bytes);
            SqliteSalvage salvage(input, output);
            salvage.setLostAndFoundName("lost_and_found");
            salvage.setCorruptFreelist(round % 2 == 0);
            int steps = 0;
            // Pages are never smaller than 512 bytes, so this is more than the number of pages the
            // file can hold. A damaged file that sends the scan in circles goes past the limit and
            // fails the round.
            const int limit = int(bytes.size() / 512) + 16;
            while (salvage.step() == SQLITE_OK && steps <= limit)
                ++steps;
            QVERIFY2(steps <= limit, qPrintable(QString::number(round)));
            const int code = salvage.finish();
            // A file altered beyond recognition may be refused as no database, but no other error
            // is accepted.
            QVERIFY(code == SQLITE_OK || code == SQLITE_NOTADB);
            if (code == SQLITE_OK) {
                PlainDb salvaged(output, true);
                // Whatever the input looked like, the output has to be a sound database.
                QCOMPARE(salvaged.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
            }
        }
    }
    void salvageStepsStayShortWhereRowsSpillOntoOverflowPages()
    {
        // Rows of 128 KiB: a few leaf pages, and some 2,000 overflow pages behind them. A step
        // that counted only the pages it decoded would copy the whole table at once, and the
        // scan could be neither followed nor cancelled.
        QTemporaryDir dir;
        const QString input = dir.filePath("images.db");
        const QString output = dir.filePath("salvaged.db");
        QVERIFY(rawExec(input, "PRAGMA page_size=4096; CREATE TABLE images(id INTEGER PRIMARY KEY, data BLOB);"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 64) "
                               "INSERT INTO images SELECT i, randomblob(131072) FROM n"));
        SqliteSalvage salvage(input, output);
        salvage.setCorruptFreelist(true);
        int steps = 0;
        // Each step that returns SQLITE_OK is a point where a caller could report progress or
        // cancel, so the count shows how finely the work is divided.
        while (salvage.step() == SQLITE_OK)
            ++steps;
        QCOMPARE(salvage.finish(), SQLITE_OK);
        // The first step opens the file; the table's pages take more than one further step.
        QVERIFY2(steps >= 3, qPrintable(QString::number(steps)));

        PlainDb source(input, true);
        PlainDb salvaged(output, true);
        // The length check would show a row that was cut short along its overflow chain.
        QCOMPARE(salvaged.scalar("SELECT COUNT(1) FROM images WHERE length(data) = 131072").toInt(), 64);
        // Takes 8 bytes at position 70,000 of each blob, some 17 overflow pages into its chain, so
        // pages joined in the wrong order would show. The data is random, so the source file is
        // the only thing to compare with.
        const QString sample = "SELECT group_concat(h, ',') FROM (SELECT hex(substr(data, 70000, 8)) AS h FROM images ORDER BY id)";
        QCOMPARE(salvaged.scalar(sample).toString(), source.scalar(sample).toString());
    }
    // In SQL, a value NOT IN a list that contains NULL gives NULL and never true. A search for
    // unused images that does not leave out the NULL in items_images would therefore find none,
    // and image 7 would be lost from view.
    void unusedImageFoundBesideAnImageItemWithoutImage()
    {
        StorageFixture f;
        const QString path = f.dir.filePath("scene.brw");
        makeSceneFile(*f.serializer, path,
                      { "INSERT INTO items(id, name) VALUES(1, 'no image')",
                        "INSERT INTO items_images(id, image) VALUES(1, NULL)",
                        "INSERT INTO images(id, source, data) VALUES(7, '/pics/dog.png', x'00')" });
        Result<EmptyResultType> result = EmptyResultType();
        runOnThread([&] { result = f.serializer->recoverFromFile(path, {}, DecodeContext()); });
        QVERIFY(result.isOk());
        PlainDb plain(f.serializer->tempDbPath(), true);
        QCOMPARE(plain.scalar("SELECT items.name FROM items JOIN items_images ON items.id = items_images.id "
                              "WHERE items_images.image = 7")
                     .toString(),
                 QStringLiteral("dog"));
        // The new item takes the id after the only existing one, and no second item is made.
        QCOMPARE(plain.scalar("SELECT MAX(id) FROM items").toLongLong(), 2);
    }
};

QTEST_GUILESS_MAIN(TestSceneFileFormat)
#include "tst_SceneFileFormat.moc"
