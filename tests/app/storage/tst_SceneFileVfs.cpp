#include "helper_StorageTest.h"

#include "storage/SceneFileVfs.h"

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

} // namespace

class TestSceneFileVfs : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // A database of blobs over many pages, and what reading it whole gives.
    QByteArray makeDatabase(QString* digest)
    {
        const QString path = dir.filePath(QStringLiteral("plain.db"));
        QFile::remove(path);
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        {
            PlainDb plain(path);
            plain.exec(QStringLiteral("CREATE TABLE t(k INTEGER PRIMARY KEY, b BLOB)"));
            for (int k = 0; k < 60; ++k) {
                QByteArray blob(500 + int(random.bounded(6000)), Qt::Uninitialized);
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
