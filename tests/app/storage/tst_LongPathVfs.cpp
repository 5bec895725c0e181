/*
 * Opens SQLite databases on paths up to and beyond the lengths that SQLite and the system accept,
 * writes to them, and checks the files left behind. Two data-driven tests go through GuardedDb,
 * one for databases that open and one for opens that must fail. Both compare the number of open
 * descriptors before and after, so the connection has to be destroyed before the second count. The
 * last test puts the serializer's autosave on such a path and reads it through a separate
 * connection.
 */
#include "helper_StorageTest.h"

#include "storage/SceneDatabase.h"
#include "storage/SceneSerializerSqlite.h"
#include "storage/StatementGuard.h"
#include "transfer/LocalServer.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <cerrno>
#include <cstring>

namespace {

// The listing holds a descriptor of its own while it runs, but it does so in both counts, so the
// comparison is unaffected. QDir::System is needed because links to pipes and sockets point at no
// real file and would otherwise be left out.
int openDescriptorCount()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

// A connection opened as the program opens the files it is given, closed and removed with the
// object.
class GuardedDb
{
public:
    GuardedDb(const QString& name, const QString& options)
    {
        // The connection name is fixed, so two of these objects must not live at once: addDatabase
        // with a name already in use replaces the earlier connection.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("long path test"));
        m_db.setConnectOptions(options);
        m_db.setDatabaseName(name);
        m_error = StatementGuard::openUntrusted(m_db);
    }
    ~GuardedDb()
    {
        m_db.close();
        // The member has to let go of the connection first, because removeDatabase warns about a
        // connection that a QSqlDatabase object still refers to.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("long path test"));
    }
    const QSqlError& error() const { return m_error; }
    bool exec(const QString& statement)
    {
        QSqlQuery query(m_db);
        const bool ok = query.exec(statement);
        if (!ok)
            qWarning() << statement << query.lastError().text();
        return ok;
    }
    // An invalid QVariant stands for both a failed statement and an empty result.
    QVariant scalar(const QString& statement)
    {
        QSqlQuery query(m_db);
        if (!query.exec(statement) || !query.next())
            return {};
        return query.value(0);
    }

private:
    QSqlDatabase m_db;
    QSqlError m_error;
};

} // namespace

// SQLite's own file layer takes paths of up to 512 bytes; the system takes 4,096.
class TestLongPathVfs : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    // Written with its journal or log beside it, read back in place, and every descriptor the
    // long path took is given back.
    void databaseWithItsSideFiles_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("sideFile");
        QTest::newRow("4,000 bytes, rollback journal") << 4000 << "DELETE" << "-journal";
        QTest::newRow("4,000 bytes, write-ahead log") << 4000 << "WAL" << "-wal";
        QTest::newRow("just past SQLite's limit") << 520 << "DELETE" << "-journal";
        QTest::newRow("within SQLite's limit") << 300 << "DELETE" << "-journal";
    }

    void databaseWithItsSideFiles()
    {
        QFETCH(int, bytes);
        QFETCH(QString, journal);
        QFETCH(QString, sideFile);
        const QString name = QStringLiteral("板.brw");
        // The file name takes 7 bytes in UTF-8, 3 for the character and 4 for the extension. For
        // 4,000 bytes the folder is asked to fill 3,992, and the slash and the name bring the path
        // to 4,000.
        const QString folder = makeDeepFolder(dir.filePath(journal + QString::number(bytes)),
                                              bytes - int(QFile::encodeName(name).size()) - 1);
        QVERIFY(!folder.isEmpty());
        const QString path = folder + QLatin1Char('/') + name;
        QVERIFY(QFile::encodeName(path).size() >= bytes);
        const int descriptorsBefore = openDescriptorCount();
        {
            GuardedDb db(path, QString());
            QVERIFY2(!db.error().isValid(), qPrintable(db.error().text()));
            QCOMPARE(db.scalar(QStringLiteral("PRAGMA journal_mode = %1").arg(journal)).toString().toUpper(), journal);
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE t(v TEXT)")));
            QVERIFY(db.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QVERIFY(db.exec(QStringLiteral("INSERT INTO t VALUES ('长')")));
            // The two modes need the check at different moments. A write-ahead log stays after the
            // commit until the last connection closes, while a rollback journal exists only during
            // the transaction, so that one is looked for before its commit.
            if (journal == "WAL")
                QVERIFY(db.exec(QStringLiteral("COMMIT")));
            // Beside the file under its own name, where any other connection looks for it.
            QVERIFY(QFileInfo::exists(path + sideFile));
            if (journal != "WAL")
                QVERIFY(db.exec(QStringLiteral("COMMIT")));
        }
        QVERIFY(!QFileInfo::exists(path + sideFile));
        {
            // An immutable database is read without locks and without its side files, so the row
            // must have reached the main file. The URI option is what makes SQLite read the part
            // after the question mark as a parameter.
            GuardedDb db(sqliteFileUri(path) + QStringLiteral("?immutable=1"),
                         QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
            QVERIFY2(!db.error().isValid(), qPrintable(db.error().text()));
            QCOMPARE(db.scalar(QStringLiteral("SELECT v FROM t")).toString(), QStringLiteral("长"));
        }
        QCOMPARE(openDescriptorCount(), descriptorsBefore);
    }

    // SQLite says only that it could not open the file: the system's reason comes with it.
    void openFailureSaysWhy_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<int>("systemError");
        QTest::newRow("missing folder, long path") << 4000 << "gone/board.brw" << ENOENT;
        QTest::newRow("missing folder, short path") << 0 << "gone/board.brw" << ENOENT;
        // Forty characters of 3 bytes make a folder name of 120 bytes, which is allowed by itself.
        // The whole path comes to 4,000 + 1 + 120 + 10 = 4,131 bytes, past 4,096.
        QTest::newRow("past the system's limit") << 4000 << QStringLiteral("长").repeated(40) + "/board.brw"
                                                 << ENAMETOOLONG;
    }

    void openFailureSaysWhy()
    {
        QFETCH(int, bytes);
        QFETCH(QString, tail);
        QFETCH(int, systemError);
        const QString folder = makeDeepFolder(dir.filePath(QStringLiteral("fail%1").arg(bytes)), bytes);
        QVERIFY(!folder.isEmpty());
        const QString path = folder + QLatin1Char('/') + tail;
        const int descriptorsBefore = openDescriptorCount();
        {
            GuardedDb db(path, QString());
            QVERIFY(db.error().isValid());
            // The low byte of an extended SQLite code is its primary code, and 14 is
            // SQLITE_CANTOPEN. An extended code such as 526 passes too, as 526 & 0xFF is 14.
            QCOMPARE(db.error().nativeErrorCode().toInt() & 0xFF, 14);
            QVERIFY2(db.error().databaseText().contains(QString::fromLocal8Bit(std::strerror(systemError))),
                     qPrintable(db.error().databaseText()));
        }
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(openDescriptorCount(), descriptorsBefore);
    }

    // The working copy, kept as the autosave, in a temporary folder on a long path.
    void autosaveInALongTemporaryFolder()
    {
        const QString root = makeDeepFolder(dir.filePath(QStringLiteral("root")), 3600);
        QVERIFY(!root.isEmpty());
        useTemporaryRoot(root);
        QThreadPool pool;
        LocalServer server(pool);
        {
            SceneSerializerSqlite serializer(server);
            QVERIFY(writeItemRow(serializer, 7, QStringLiteral("长路径")).isOk());
            // The row has to be written out to the autosave before another connection can find it
            // there.
            QVERIFY(syncOffThread(serializer).isOk());
            const QString autosave = serializer.tempDbPath();
            QVERIFY(QFile::encodeName(autosave).size() > 3600);
            PlainDb plain(autosave, true);
            QCOMPARE(plain.scalar(QStringLiteral("SELECT name FROM items WHERE id = 7")).toString(),
                     QStringLiteral("长路径"));
        }
        useTemporaryRoot(dir.path());
    }
};

QTEST_GUILESS_MAIN(TestLongPathVfs)
#include "tst_LongPathVfs.moc"
