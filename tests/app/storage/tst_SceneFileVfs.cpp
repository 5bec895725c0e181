#include "helper_StorageTest.h"

#include "storage/SceneFileVfs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A connection through the scene file reader, closed and removed with the object.
class MappedDb
{
public:
    explicit MappedDb(const QString& uri)
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("vfs test"));
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        m_db.setDatabaseName(uri);
        m_db.open();
    }
    ~MappedDb()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("vfs test"));
    }
    QSqlDatabase& db() { return m_db; }
    // The first value of the statement's first row, or an invalid value when it fails.
    QVariant scalar(const QString& statement)
    {
        QSqlQuery query(m_db);
        if (!query.exec(statement) || !query.next())
            return {};
        return query.value(0);
    }

private:
    QSqlDatabase m_db;
};

// Every row's key and blob, hashed; empty with the error when the read fails part-way.
QByteArray rowsDigest(QSqlDatabase& db, QString* error)
{
    QSqlQuery query(db);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!query.exec(QStringLiteral("SELECT k, b FROM t ORDER BY k"))) {
        *error = query.lastError().text();
        return {};
    }
    while (query.next()) {
        hash.addData(QByteArray::number(query.value(0).toLongLong()));
        hash.addData(query.value(1).toByteArray());
    }
    if (query.lastError().isValid()) {
        *error = query.lastError().text();
        return {};
    }
    return hash.result();
}

} // namespace

class TestSceneFileVfs : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // A database of blobs over many pages, and what reading it whole gives: rows blobs of blobSize
    // bytes, or of 500 to 6500 bytes each when blobSize is 0.
    QByteArray makeDatabase(QString* digest, int rows = 60, int blobSize = 0)
    {
        const QString path = dir.filePath(QStringLiteral("plain.db"));
        QFile::remove(path);
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        {
            PlainDb plain(path);
            plain.exec(QStringLiteral("CREATE TABLE t(k INTEGER PRIMARY KEY, b BLOB)"));
            for (int k = 0; k < rows; ++k) {
                QByteArray blob(blobSize > 0 ? blobSize : 500 + int(random.bounded(6000)), Qt::Uninitialized);
                for (char& c : blob)
                    c = char(random.bounded(256));
                QSqlQuery insert(plain.db());
                insert.prepare(QStringLiteral("INSERT INTO t VALUES(?, ?)"));
                insert.addBindValue(k);
                insert.addBindValue(blob);
                insert.exec();
            }
            *digest = plain.scalar(QStringLiteral("SELECT group_concat(k || ':' || hex(substr(b, 1, 8)) || ':' || "
                                                  "length(b), ',') FROM t"))
                          .toString();
        }
        return fileBytes(path);
    }

private Q_SLOTS:
    // The database read through the mapping is the database itself, wherever its head lies and
    // whatever follows the size the file reported; nothing is written to the file or beside it.
    void readsTheDatabaseInPlace_data()
    {
        QTest::addColumn<int>("headSize");
        QTest::newRow("head in place") << 0;
        QTest::newRow("head of 100 bytes, within a page") << 100;
        QTest::newRow("head of one page") << 4096;
        QTest::newRow("head over pages, unaligned") << 10000;
    }

    void readsTheDatabaseInPlace()
    {
        QFETCH(int, headSize);
        QVERIFY(dir.isValid());
        QString digest;
        const QByteArray database = makeDatabase(&digest);
        QVERIFY(database.size() > 4 * 4096);
        QVERIFY(!digest.isEmpty());
        // As a save lays it out: its own header first, the database's head moved to the end.
        QByteArray scene = QByteArray(headSize, 'H') + database.mid(headSize) + database.left(headSize);
        const qint64 reported = scene.size();
        // What a writer appends after the open is not read.
        scene += QByteArray(8192, '\xAB');
        const QString path = dir.filePath(QStringLiteral("board.brw"));
        QVERIFY(putBytes(path, scene));

        {
            MappedDb mapped(SceneFileVfs::uri(path, database.size(), headSize, reported));
            QVERIFY2(mapped.db().isOpen(), qPrintable(mapped.db().lastError().text()));
            QCOMPARE(mapped.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            QCOMPARE(mapped.scalar(QStringLiteral("SELECT group_concat(k || ':' || hex(substr(b, 1, 8)) || ':' || "
                                                  "length(b), ',') FROM t"))
                         .toString(),
                     digest);
            QSqlQuery write(mapped.db());
            QVERIFY(!write.exec(QStringLiteral("INSERT INTO t VALUES(1000, x'00')")));
            QVERIFY(!write.exec(QStringLiteral("CREATE TABLE other(a)")));
            QVERIFY(!write.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !write.next()
                    || write.value(0).toString() != QStringLiteral("wal"));
        }
        QCOMPARE(fileBytes(path), scene);
        QCOMPARE(QDir(dir.path()).entryList({ QStringLiteral("board.brw*") }, QDir::Files),
                 QStringList({ QStringLiteral("board.brw") }));
    }

    // The file changes after its size was taken, before the connection opens or once it has read
    // the table's pages, as when another program writes it while a board is read in place. The
    // connection goes on with the database as it was when the size was taken, or fails: it never
    // counts pages past that size, never takes the zeros of a file that has shrunk for the bytes it
    // held, and never writes.
    void readsTheFileAsOpenedOrFails_data()
    {
        QTest::addColumn<QString>("change");
        // The change comes before the connection opens (else after it read the table's pages).
        QTest::addColumn<bool>("beforeOpen");
        // The bytes of the database's head that the file keeps at its end (0: none displaced).
        QTest::addColumn<int>("headSize");
        // Whether the rows still read as they were (else the read must fail).
        QTest::addColumn<bool>("readsAsOpened");
        QTest::newRow("grows before the open") << "grow" << true << 100 << true;
        QTest::newRow("grows, head in place") << "grow" << false << 0 << true;
        QTest::newRow("shrinks by half") << "shrink" << false << 100 << false;
        QTest::newRow("shrinks by eight pages, head in place") << "shrink pages" << false << 0 << false;
        QTest::newRow("shrinks by eight pages before the open, head in place") << "shrink pages" << true << 0 << false;
        QTest::newRow("its own header rewritten") << "header" << false << 100 << true;
        QTest::newRow("replaced by another file") << "replace" << false << 100 << true;
    }

    void readsTheFileAsOpenedOrFails()
    {
        QFETCH(QString, change);
        QFETCH(bool, beforeOpen);
        QFETCH(int, headSize);
        QFETCH(bool, readsAsOpened);
        QVERIFY(dir.isValid());
        // Each blob overflows into one page of its own, the last of its chain: a page read as zeros
        // there would pass for the blob's bytes.
        QString listing;
        QByteArray database = makeDatabase(&listing, 40, 5000);
        QVERIFY(database.size() > 40 * 4096);
        QByteArray expected;
        {
            PlainDb plain(dir.filePath(QStringLiteral("plain.db")), true);
            QString error;
            expected = rowsDigest(plain.db(), &error);
            QVERIFY2(!expected.isEmpty(), qPrintable(error));
        }
        const qint64 pages = database.size() / 4096;
        // The header's page count counts only while its "valid for" number matches the change
        // counter, as it does not in a file an older writer left: SQLite then sizes the database by
        // the size its file reports.
        database[95] = char(database.at(27) ^ 0x5A);
        const QByteArray scene = QByteArray(headSize, 'H') + database.mid(headSize) + database.left(headSize);
        const QString path = dir.filePath(QStringLiteral("changing.brw"));
        QVERIFY(putBytes(path, scene));

        QByteArray written;
        if (change == QLatin1String("grow")) {
            written = scene + database.right(16 * 4096);
        } else if (change == QLatin1String("shrink")) {
            written = scene.left(scene.size() / 2);
        } else if (change == QLatin1String("shrink pages")) {
            written = scene.left(scene.size() - 8 * 4096);
        } else if (change == QLatin1String("header")) {
            written = QByteArray(headSize, 'X') + scene.mid(headSize);
        } else {
            QByteArray other = database;
            for (qsizetype at = 4096; at < other.size(); at += 97)
                other[at] = char(~other.at(at));
            written = QByteArray(headSize, 'H') + other.mid(headSize) + other.left(headSize);
        }
        const auto changeFile = [&] {
            if (change == QLatin1String("replace")) {
                const QString replacement = dir.filePath(QStringLiteral("replacement.brw"));
                return putBytes(replacement, written) && QFile::remove(path) && QFile::rename(replacement, path);
            }
            // In place, as a writer that keeps the file changes it.
            QFile file(path);
            return file.open(QIODevice::ReadWrite) && file.resize(0) && file.write(written) == written.size();
        };

        if (beforeOpen)
            QVERIFY(changeFile());
        {
            MappedDb mapped(SceneFileVfs::uri(path, database.size(), headSize, scene.size()));
            QVERIFY2(mapped.db().isOpen(), qPrintable(mapped.db().lastError().text()));
            if (!beforeOpen) {
                QCOMPARE(mapped.scalar(QStringLiteral("PRAGMA page_count")).toLongLong(), pages);
                // The table's own pages are read and kept; the blobs' overflow pages are not yet.
                QCOMPARE(mapped.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 40);
                QVERIFY(changeFile());
            }

            QString error;
            const QByteArray digest = rowsDigest(mapped.db(), &error);
            if (readsAsOpened) {
                QVERIFY2(!digest.isEmpty(), qPrintable(error));
                QCOMPARE(digest, expected);
                QCOMPARE(mapped.scalar(QStringLiteral("PRAGMA page_count")).toLongLong(), pages);
                QCOMPARE(mapped.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            } else {
                QVERIFY2(digest.isEmpty(), "the rows read whole from a file that has shrunk under them");
            }
        }
        QCOMPARE(fileBytes(path), written);
        QCOMPARE(QDir(dir.path()).entryList({ QStringLiteral("changing.brw*") }, QDir::Files),
                 QStringList({ QStringLiteral("changing.brw") }));
    }

    // A head said to lie past the file's end opens nothing.
    void refusesAHeadOutsideTheFile()
    {
        QVERIFY(dir.isValid());
        QString digest;
        const QByteArray database = makeDatabase(&digest);
        const QString path = dir.filePath(QStringLiteral("short.brw"));
        QVERIFY(putBytes(path, database));
        MappedDb mapped(SceneFileVfs::uri(path, database.size(), 4096, database.size()));
        QVERIFY(!mapped.db().isOpen() || !mapped.scalar(QStringLiteral("SELECT count(*) FROM t")).isValid());
    }
};

QTEST_GUILESS_MAIN(TestSceneFileVfs)
#include "tst_SceneFileVfs.moc"
