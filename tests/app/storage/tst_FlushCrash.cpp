// A flush killed halfway must leave an autosave file that SQLite accepts and that holds whole
// flushes only. The test runs itself as the child that is killed.

#include "helper_StorageTest.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <cstdio>

namespace {

constexpr int rowsPerBatch = 400;
const char childFlag[] = "--flush-child";

int runChild(const QString& root)
{
    useTemporaryRoot(root);
    QThreadPool pool;
    LocalServer server(pool);
    SceneSerializerSqlite serializer(server);
    std::printf("path %s\n", qPrintable(serializer.tempDbPath()));
    std::fflush(stdout);
    const QString comment(300, QLatin1Char('x'));
    std::unique_ptr<QThread> worker(QThread::create([&]() {
        for (qint64 batch = 0;; ++batch) {
            {
                auto handle = serializer.openConnection(SceneSerializerSqlite::DBType::Memory,
                                                        SceneSerializer::AccessMode::Write, nullptr, false);
                if (handle->error.isSet())
                    return;
                const QString statement = buildUpsertSql(QStringLiteral("items"), QStringLiteral("id"),
                                                         { QStringLiteral("name"), QStringLiteral("comment") });
                for (int i = 0; i < rowsPerBatch; ++i) {
                    const qint64 id = batch * rowsPerBatch + i;
                    if (runQuery(statement, { id, QStringLiteral("batch %0").arg(batch), comment }, handle->connection)
                            .type()
                        != QSqlError::NoError)
                        return;
                }
                if (handle->commit().hasError())
                    return;
            }
            if (serializer.sync(true).hasError())
                return;
            std::printf("flushed %lld\n", static_cast<long long>(batch));
            std::fflush(stdout);
        }
    }));
    worker->start();
    worker->wait();
    return 1;
}

} // namespace

class TestFlushCrash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedFlushLeavesAConsistentAutosave_data()
    {
        QTest::addColumn<int>("delayMs");
        for (int delay : { 0, 4, 7, 10, 14, 20 })
            QTest::newRow(qPrintable(QStringLiteral("%0 ms").arg(delay))) << delay;
    }

    void killedFlushLeavesAConsistentAutosave()
    {
        QFETCH(int, delayMs);
        QTemporaryDir root;
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(), { childFlag, root.path() });
        QVERIFY(child.waitForStarted(10000));

        QString path;
        int flushed = -1;
        readChildLines(child, [&](const QString& line) {
            if (line.startsWith("path "))
                path = line.mid(5);
            else if (line.startsWith("flushed "))
                flushed = line.mid(8).toInt();
            return flushed < 2;
        }, 30000);
        QVERIFY2(flushed >= 2, "the child did not flush");
        QThread::msleep(delayMs);
        child.kill(); // SIGKILL: no clean-up of any kind
        QVERIFY(child.waitForFinished(10000));
        QVERIFY(QFile::exists(path));
        qDebug() << "hot journal left:" << QFile::exists(path + QStringLiteral("-journal"));

        PlainDb plain(path); // read-write, so that a hot journal is rolled back
        QVERIFY(plain.isOpen());
        QCOMPARE(plain.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        QSqlQuery query(plain.db());
        QVERIFY(query.exec("SELECT count(*), max(id), count(DISTINCT name) FROM items"));
        QVERIFY(query.next());
        const qint64 count = query.value(0).toLongLong();
        QVERIFY(count >= qint64(flushed + 1) * rowsPerBatch);
        QCOMPARE(count % rowsPerBatch, 0);
        QCOMPARE(query.value(1).toLongLong(), count - 1);
        QCOMPARE(query.value(2).toLongLong(), count / rowsPerBatch);
        QCOMPARE(plain.scalar("PRAGMA user_version").toInt(), 200101);
    }
};

int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], childFlag) == 0) {
        QCoreApplication app(argc, argv);
        return runChild(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestFlushCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FlushCrash.moc"
