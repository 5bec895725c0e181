// Two real starts of the program while the first one updates: the first runs as an updater
// process whose version request the test's responder never answers, so its dialog stays open; the
// second start must step aside. Both are watched from outside only.
#include "helper_ProgramRoot.h"
#include "../online/helper_StatsServer.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace updatinginstancetest {

// Runs both starts as child processes on one temporary root and reads their states, exit code and
// output, along with the requests that a local server counts. The held version request does double
// duty: it tells the test that the updater is up, and it keeps the updater waiting. The second
// start comes only after that, and cleanup kills whatever still runs before the root is removed.
const QString program = QStringLiteral(BRIMLOW_BIN_DIR "/brimlow");
// This is a ceiling and not a delay, since the waits return as soon as their condition holds.
constexpr int startTimeoutMs = 120000;

} // namespace updatinginstancetest

class TestUpdatingInstance : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> root;
    // The vector holds owners, so the raw pointers that start returns stay valid when it grows,
    // until cleanup clears it.
    std::vector<std::unique_ptr<QProcess>> processes;

    QString path(const QString& name) const { return root->filePath(name); }

    QProcess* start(const QString& name, const QStringList& arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(ProgramRoot::environment(root->path()));
        // With both channels merged, readAll finds the message whether the program prints it to
        // standard output or to standard error.
        process->setProcessChannelMode(QProcess::MergedChannels);
        QFile settingsFile(path(name + QStringLiteral(".ini")));
        if (settingsFile.open(QIODevice::WriteOnly))
            settingsFile.write("[Analytics_Settings]\nAllowAnalytics=false\n[General_Settings]\nCheckForUpdates=true\n");
        // Closing flushes the settings to disk before the process that reads them is started.
        settingsFile.close();
        process->start(updatinginstancetest::program,
                       QStringList{QStringLiteral("--settings"), path(name + QStringLiteral(".ini"))} + arguments);
        processes.push_back(std::move(process));
        return processes.back().get();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QFileInfo::exists(updatinginstancetest::program), qPrintable(updatinginstancetest::program));
    }

    void init()
    {
        root = std::make_unique<QTemporaryDir>();
        QVERIFY(root->isValid());
        QVERIFY(ProgramRoot::prepare(root->path()));
    }

    void cleanup()
    {
        // The updater is still waiting when the test ends, so it has to be killed. The wait
        // matters because its files lie under root, which is deleted right after.
        for (const std::unique_ptr<QProcess>& process : processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(30000);
            }
        }
        processes.clear();
        root.reset();
    }

    void secondStartEndsWhileAnUpdaterShows()
    {
        StatsServer service;
        QVERIFY(service.isListening());
        service.add(QStringLiteral("/version.php"), "{}", 200, -1);
        const QString versionUrl = service.base() + QStringLiteral("/version.php");

        QProcess* updater = start(QStringLiteral("updater"),
                                  {QStringLiteral("--update"), path(QStringLiteral("installed/brimlow")),
                                   QStringLiteral("--update-url"), versionUrl});
        // Its dialog shows from the moment it asks for the version.
        QVERIFY2(QTest::qWaitFor([&] { return service.heldCount() == 1 || updater->state() == QProcess::NotRunning; },
                                 updatinginstancetest::startTimeoutMs),
                 updater->readAll().constData());
        // The wait above also ends when the updater dies, so that a failed start shows at once;
        // this line tells the two outcomes apart.
        QCOMPARE(updater->state(), QProcess::Running);

        // It gets the same address but no --update, so a version request from it would raise the
        // count that is checked below.
        QProcess* second = start(QStringLiteral("second"), {QStringLiteral("--update-url"), versionUrl});
        QVERIFY(QTest::qWaitFor([&] { return second->state() == QProcess::NotRunning; },
                                updatinginstancetest::startTimeoutMs));
        const QByteArray log = second->readAll();
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QVERIFY2(log.contains("Another instance of Brimlow is updating! Wait for that to finish before you can restart."),
                 log.constData());
        // It asked the version service nothing.
        QCOMPARE(service.requestsTo(QStringLiteral("/version.php")).size(), 1);
        // The second start must also leave the first one running.
        QCOMPARE(updater->state(), QProcess::Running);
    }
};

QTEST_MAIN(TestUpdatingInstance)
#include "tst_updatinginstance.moc"
