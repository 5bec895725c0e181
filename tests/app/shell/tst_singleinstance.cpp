// Two real starts of the program that share a socket folder and a temporary root private to the
// test, as two starts by one user share theirs. What the second start does with the files of its
// command line depends on "OpenFilesIn"; each run is watched from outside only: its output, the
// files it leaves in the temporary root and whether it is still running.
#include "helper_ProgramRoot.h"
#include "platform/UserAccess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>
#include <vector>

namespace singleinstancetest {

const QString program = QStringLiteral(BRIMLOW_BIN_DIR "/brimlow");
// Generous: two starts of the program on a busy machine.
constexpr int startTimeoutMs = 120000;

// The processor time a process has spent, in clock ticks; -1 once it is gone.
qint64 processorTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The name in parentheses may hold spaces; the fields after it are counted from its end.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // utime and stime, the 14th and 15th fields of the line.
    return fields.size() > 12 ? fields.at(11).toLongLong() + fields.at(12).toLongLong() : -1;
}

// The origins of the images in a scene database; empty while it cannot be read.
QStringList imageOrigins(const QString& databasePath)
{
    QStringList origins;
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT origin FROM images"))) {
                while (query.next())
                    origins.append(query.value(0).toString());
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return origins;
}

} // namespace singleinstancetest

class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> root;
    std::vector<std::unique_ptr<QProcess>> processes;
    QHash<QProcess*, QByteArray> logs;
    QHash<QProcess*, QElapsedTimer> startTimes;

    QString path(const QString& name) const { return root->filePath(name); }
    // Where every instance of the test keeps its lock file and temporary folders.
    QString temporaryRoot() const { return ProgramRoot::temporaryRoot(root->path()); }

    QProcess* start(const QString& name, const QString& mode, const QStringList& files, const QString& workingFolder)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(ProgramRoot::environment(root->path()));
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setWorkingDirectory(workingFolder);
        // A first start asks for consent to usage statistics, and its question would refuse the
        // handed-over files for as long as it is open: answered before the start.
        QFile settingsFile(path(name + QStringLiteral(".ini")));
        if (!settingsFile.exists() && settingsFile.open(QIODevice::WriteOnly))
            settingsFile.write("[Analytics_Settings]\nAllowAnalytics=false\n");
        settingsFile.close();
        const QStringList options { QStringLiteral("--settings"), path(name + QStringLiteral(".ini")),
                                    QStringLiteral("--setting"), QStringLiteral("OpenFilesIn=") + mode,
                                    QStringLiteral("--debug-log") };
        // A busy machine may refuse a new process for a moment (no memory or process slot for the
        // fork, or for the exec): the program never ran, which is no fault of its own and would
        // look like an instance that ended before it wrote a line. The start is tried again, and
        // each refusal is in the test's output.
        for (int attempt = 1;; ++attempt) {
            startTimes[process.get()].start();
            process->start(singleinstancetest::program, options + files);
            if (process->waitForStarted(singleinstancetest::startTimeoutMs) || process->error() != QProcess::FailedToStart
                || attempt == 3)
                break;
            qWarning("start %d of the %s instance refused by the system: %s", attempt, qPrintable(name),
                     qPrintable(process->errorString()));
            QTest::qWait(1000);
        }
        processes.push_back(std::move(process));
        return processes.back().get();
    }

    QByteArray log(QProcess* process)
    {
        QByteArray& text = logs[process];
        text += process->readAll();
        return text;
    }

    // How the process ended, or that it runs, with its output: what tells a fault of the program
    // from a start that failed or a process that something else ended.
    QByteArray report(QProcess* process)
    {
        const qint64 ms = startTimes.value(process).isValid() ? startTimes.value(process).elapsed() : -1;
        QString how;
        if (process->state() == QProcess::Starting)
            how = QStringLiteral("still starting");
        else if (process->state() == QProcess::Running)
            how = QStringLiteral("still running (pid %1)").arg(process->processId());
        else if (process->error() == QProcess::FailedToStart)
            how = QStringLiteral("never started: %1").arg(process->errorString());
        else if (process->exitStatus() == QProcess::CrashExit)
            how = QStringLiteral("ended by signal %1").arg(process->exitCode());
        else
            how = QStringLiteral("exited with code %1").arg(process->exitCode());
        const QByteArray output = log(process);
        return QStringLiteral("%1, %2 ms after its start; its output (%3 bytes):\n")
                   .arg(how)
                   .arg(ms)
                   .arg(output.size())
                   .toUtf8()
            + output;
    }

    // What a crashed instance leaves behind: the instance that removes it has come to the end of
    // its set-up, with its window built.
    QString plantLeftover() const
    {
        const QString key = QUuid::createUuid().toString(QUuid::Id128);
        const QString folder = temporaryRoot() + QLatin1Char('/') + key + QStringLiteral("_imagemagick.Xy12Ab");
        return QDir().mkpath(folder) ? folder : QString();
    }

    // Running with its window built: it removed the leftover planted for it.
    bool waitUntilReady(QProcess* process, const QString& leftover)
    {
        return QTest::qWaitFor([&] { return !QFileInfo::exists(leftover) || process->state() == QProcess::NotRunning; },
                               singleinstancetest::startTimeoutMs)
            && !QFileInfo::exists(leftover) && process->state() == QProcess::Running;
    }

    // Quiet: its processor time has not grown for half a second. The window completes itself
    // after its first frame, and an instance still busy with that on a busy machine may not answer
    // a second start within the 3 s that a start gives each instance to take its files.
    bool waitUntilQuiet(QProcess* process)
    {
        qint64 spent = -2;
        QElapsedTimer still;
        return QTest::qWaitFor(
            [&] {
                const qint64 now = singleinstancetest::processorTicks(process->processId());
                if (now != spent) {
                    spent = now;
                    still.start();
                    return false;
                }
                return now >= 0 && still.elapsed() >= 500;
            },
            singleinstancetest::startTimeoutMs);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QFileInfo::exists(singleinstancetest::program), qPrintable(singleinstancetest::program));
    }

    void init()
    {
        root = std::make_unique<QTemporaryDir>();
        QVERIFY(root->isValid());
        QVERIFY(ProgramRoot::prepare(root->path()));
        for (const char* folder : { "first", "second/pictures" })
            QVERIFY(QDir().mkpath(path(QString::fromLatin1(folder))));
        QVERIFY(UserAccess::makePrivateFolder(temporaryRoot()));
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(path(QStringLiteral("second/pictures/green.png"))));
    }

    // Every started process ends with its test, also when the test failed.
    void cleanup()
    {
        for (const std::unique_ptr<QProcess>& process : processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(30000);
            }
        }
        processes.clear();
        logs.clear();
        startTimes.clear();
        root.reset();
    }

    void secondStart_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("withFile");
        // The second start asks the running instance.
        QTest::addColumn<bool>("asks");
        // And the running instance takes the file.
        QTest::addColumn<bool>("handsOver");

        QTest::newRow("current window hands the file over") << "CurrentWindow" << true << true << true;
        QTest::newRow("new window never asks") << "NewWindow" << true << false << false;
        QTest::newRow("new or existing, nobody has the file") << "NewOrExisting" << true << true << false;
        QTest::newRow("current window without files") << "CurrentWindow" << false << false << false;
        QTest::newRow("new window without files") << "NewWindow" << false << false << false;
        QTest::newRow("new or existing without files") << "NewOrExisting" << false << false << false;
    }

    void secondStart()
    {
        QFETCH(QString, mode);
        QFETCH(bool, withFile);
        QFETCH(bool, asks);
        QFETCH(bool, handsOver);

        const QString firstLeftover = plantLeftover();
        QVERIFY(!firstLeftover.isEmpty());
        QProcess* first = start(QStringLiteral("first"), mode, {}, path(QStringLiteral("first")));
        QVERIFY2(waitUntilReady(first, firstLeftover), report(first).constData());
        QVERIFY2(waitUntilQuiet(first), report(first).constData());

        // Named relative to the second start's own working folder, which the first does not share.
        const QString relative = QStringLiteral("pictures/green.png");
        const QString absolute = QFileInfo(path(QStringLiteral("second/") + relative)).absoluteFilePath();
        const QString secondLeftover = plantLeftover();
        QVERIFY(!secondLeftover.isEmpty());
        QProcess* second = start(QStringLiteral("second"), mode, withFile ? QStringList { relative } : QStringList(),
                                 path(QStringLiteral("second")));

        if (handsOver) {
            QVERIFY2(QTest::qWaitFor([&] { return second->state() == QProcess::NotRunning; },
                                     singleinstancetest::startTimeoutMs),
                     report(second).constData());
            QVERIFY2(second->exitStatus() == QProcess::NormalExit && second->exitCode() == 0, report(second).constData());
            QVERIFY2(log(second).contains("Passed files to already running instance, quitting."),
                     log(second).constData());
            // It ended before building a window.
            QVERIFY(QFileInfo::exists(secondLeftover));

            // The first shows the picture: its scene database lists it, by its full path.
            const auto firstScene = [this] {
                const QStringList found =
                    QDir(temporaryRoot()).entryList({ QStringLiteral("*_AutoSave.brw") }, QDir::Files);
                return found.size() == 1 ? temporaryRoot() + QLatin1Char('/') + found.first() : QString();
            };
            QStringList origins;
            const bool listed = QTest::qWaitFor(
                [&] {
                    const QString database = firstScene();
                    origins = database.isEmpty() ? QStringList() : singleinstancetest::imageOrigins(database);
                    return !origins.isEmpty();
                },
                singleinstancetest::startTimeoutMs);
            QVERIFY2(listed, report(first).constData());
            QCOMPARE(origins, QStringList { absolute });
            QVERIFY2(first->state() == QProcess::Running, report(first).constData());
        } else {
            QVERIFY2(waitUntilReady(second, secondLeftover), report(second).constData());
            QVERIFY(!log(second).contains("Passed files"));
            QVERIFY2(first->state() == QProcess::Running, report(first).constData());
        }
        // Asking waits for the answer: by now the first has taken the request.
        QCOMPARE(log(second).contains("Sending command \"openFiles\""), asks);
        QCOMPARE(log(first).contains("Received command: \"openFiles\""), asks);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
