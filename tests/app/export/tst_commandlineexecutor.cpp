// The command-line executor on its own: parsing against a table of recording commands, and the
// waiting for the jobs of fake loaders that run on a real loader thread.
#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "core/TrString.h"
#include "export/CommandLineExecutor.h"
#include "images/BaseLoader.h"
#include "images/LoadJob.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

struct ExecutorRecord
{
    QtMsgType type;
    QString text;
};

QMutex executorRecordsMutex;
QList<ExecutorRecord> executorRecords;

void recordExecutorMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    QMutexLocker lock(&executorRecordsMutex);
    executorRecords.append({ type, text });
}

QList<ExecutorRecord> takeExecutorRecords()
{
    QMutexLocker lock(&executorRecordsMutex);
    return std::exchange(executorRecords, {});
}

bool hasRecord(QtMsgType type, const QString& text)
{
    QMutexLocker lock(&executorRecordsMutex);
    for (const ExecutorRecord& record : std::as_const(executorRecords))
        if (record.type == type && record.text == text)
            return true;
    return false;
}

// How a fake job ends.
enum class FakeEnd { Plain, Item, Errors, Cancelled };

// A loader whose jobs end as they are told; it lives on the test's loader thread, like the
// program's loaders, and its finished reports reach the GUI thread the way the scheduler's do.
class FakeLoader : public BaseLoader
{
public:
    explicit FakeLoader(QString name)
        : operation(std::move(name))
    {
    }

    // GUI thread: queues one job on the loader thread.
    void queueJob(FakeEnd end)
    {
        auto* job = new LoadJob();
        if (end == FakeEnd::Cancelled)
            job->cancel();
        QMetaObject::invokeMethod(this, [this, job, end] { run(job, end); }, Qt::QueuedConnection);
    }

    std::function<void()> onFinished;

private:
    void run(LoadJob* job, FakeEnd end)
    {
        startJob(job, TrString("FakeLoader", operation.toUtf8().constData()));
        if (end == FakeEnd::Item)
            generateItem(nullptr, job);
        if (end == FakeEnd::Errors) {
            job->addError(Error(ErrorCodes::sceneexperr));
            job->addError(Error(ErrorCodes::imgwriteerr));
        }
        finishJob(job);
    }

    QString operation;
};

} // namespace

class TestCommandLineExecutor : public QObject
{
    Q_OBJECT

    QThread loaderThread;
    std::unique_ptr<CommandLineExecutor> executor;
    // What ran, in order: "name:argument,argument" for the commands, and the loaders' ends.
    QStringList events;
    QtMessageHandler previousHandler = nullptr;

    FakeLoader* makeLoader(const QString& name)
    {
        auto* loader = new FakeLoader(name);
        loader->moveToThread(&loaderThread);
        // The scheduler's part, as the window has it: watching the loader from the start, it deletes
        // the job when it handles the loader's report, before the executor's report of the same end
        // is handled.
        connect(loader, &BaseLoader::finished, this, [this, name](LoadJob* job) {
            events << name + QStringLiteral(" finished");
            delete job;
        });
        return loader;
    }

    // A command without loaders that records its call.
    void addRecorder(const QString& name, const QList<CommandLineExecutor::Parameter>& parameters)
    {
        CommandLineExecutor::Command command;
        command.parameters = parameters;
        command.function = [this, name](const QList<QVariant>& arguments) {
            QStringList texts;
            for (const QVariant& argument : arguments)
                texts << (argument.metaType() == QMetaType::fromType<QStringList>()
                              ? QLatin1Char('[') + argument.toStringList().join(QLatin1Char('|')) + QLatin1Char(']')
                              : argument.toString());
            events << name + QLatin1Char(':') + texts.join(QLatin1Char(','));
        };
        executor->addCommand(name, command);
    }

    void addWaiter(const QString& name, const QList<BaseLoader*>& loaders, std::function<void()> start)
    {
        CommandLineExecutor::Command command;
        command.loaders = loaders;
        command.function = [this, name, start](const QList<QVariant>&) {
            events << name;
            if (start)
                start();
        };
        executor->addCommand(name, command);
    }

private Q_SLOTS:
    void initTestCase()
    {
        loaderThread.start();
        previousHandler = qInstallMessageHandler(recordExecutorMessage);
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(previousHandler);
        loaderThread.quit();
        loaderThread.wait();
    }

    void init()
    {
        executor = std::make_unique<CommandLineExecutor>(nullptr);
        events.clear();
        takeExecutorRecords();
        using P = CommandLineExecutor::Parameter;
        addRecorder(QStringLiteral("load"), { P { QStringList(), QStringLiteral("Paths"), QString(), false },
                                              P { 0, QStringLiteral("X"), QString(), true },
                                              P { 0, QStringLiteral("Y"), QString(), true } });
        addRecorder(QStringLiteral("exportScene"), { P { QString(), QStringLiteral("Path"), QString(), false },
                                                     P { -1, QStringLiteral("Width"), QString(), true },
                                                     P { -1, QStringLiteral("Height"), QString(), true },
                                                     P { true, QStringLiteral("Canvas background"), QString(), true } });
        addRecorder(QStringLiteral("save"), { P { QString(), QStringLiteral("Path"), QString(), false } });
        addRecorder(QStringLiteral("clearScene"), {});
    }

    void cleanup()
    {
        executor.reset();
        // Whatever a test left queued for the loaders runs before the next test starts.
        QTest::qWait(0);
    }

    void parsing_data()
    {
        QTest::addColumn<QStringList>("commandLine");
        QTest::addColumn<QStringList>("ran");
        QTest::addColumn<QStringList>("critical");

        QTest::newRow("paths trimmed, defaults filled")
            << QStringList { QStringLiteral("load; a.png , b.png") } << QStringList { "load:[a.png|b.png],0,0" }
            << QStringList();
        QTest::newRow("coordinates and surplus parts")
            << QStringList { QStringLiteral("load;a.png,,b.png;100;-200;surplus") }
            << QStringList { "load:[a.png|b.png],100,-200" } << QStringList();
        QTest::newRow("empty parts are dropped, not skipped")
            << QStringList { QStringLiteral("exportScene;out.png;;;false"), QStringLiteral("clearScene") }
            << QStringList { "clearScene:" }
            << QStringList { "Failed invoking method 'exportScene': Failed to parse argument 'false'.\n"
                             "Command: 'exportScene;out.png;;;false'" };
        QTest::newRow("too few parameters")
            << QStringList { QStringLiteral("save"), QStringLiteral("save;s.brw") } << QStringList { "save:s.brw" }
            << QStringList { "Failed invoking method 'save': Too few parameters provided.\nCommand: 'save'" };
        QTest::newRow("unknown name") << QStringList { QStringLiteral("nothing;a"), QStringLiteral("clearScene") }
                                      << QStringList { "clearScene:" }
                                      << QStringList { "No method named 'nothing' found." };
        QTest::newRow("names are case-sensitive")
            << QStringList { QStringLiteral("Save;s.brw") } << QStringList()
            << QStringList { "No method named 'Save' found." };
        QTest::newRow("only semicolons")
            << QStringList { QStringLiteral(";;;"), QStringLiteral("exportScene;o.png;10;20;false") }
            << QStringList { "exportScene:o.png,10,20,false" }
            << QStringList { "Failed invoking method: malformed command\nCommand: ';;;'" };
        QTest::newRow("several failures, the rest in order")
            << QStringList { QStringLiteral("save"), QStringLiteral("load;x.png"), QStringLiteral(""),
                             QStringLiteral("clearScene") }
            << QStringList { "load:[x.png],0,0", "clearScene:" }
            << QStringList { "Failed invoking method 'save': Too few parameters provided.\nCommand: 'save'",
                             "Failed invoking method: malformed command\nCommand: ''" };
    }

    void parsing()
    {
        QFETCH(QStringList, commandLine);
        QFETCH(QStringList, ran);
        QFETCH(QStringList, critical);
        executor->executeCommandLine(commandLine);
        // Each command after the first comes from the event loop.
        QTRY_COMPARE(events, ran);
        QTest::qWait(0);
        QCOMPARE(events, ran);

        // Every message is a debug record naming the reporting function, then the message itself.
        const QList<ExecutorRecord> records = takeExecutorRecords();
        QStringList criticals;
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (records.at(i).type != QtCriticalMsg)
                continue;
            criticals << records.at(i).text;
            QVERIFY(i > 0);
            QCOMPARE(records.at(i - 1).type, QtDebugMsg);
            QVERIFY2(records.at(i - 1).text.contains(QStringLiteral("CommandLineExecutor::"))
                         && records.at(i - 1).text.endsWith(QStringLiteral(": ")),
                     qPrintable(records.at(i - 1).text));
        }
        QCOMPARE(criticals, critical);
    }

    void loaderThatNeverStartsCostsTheWait()
    {
        FakeLoader* idle = makeLoader(QStringLiteral("idle"));
        addWaiter(QStringLiteral("stalled"), { idle }, nullptr);
        QElapsedTimer clock;
        clock.start();
        executor->executeCommandLine({ QStringLiteral("stalled"), QStringLiteral("clearScene") });
        QTRY_COMPARE_WITH_TIMEOUT(events, QStringList({ "stalled", "clearScene:" }), 10000);
        // A coarse timer may fire up to 5 % early.
        QVERIFY2(clock.elapsed() >= CommandLineExecutor::loaderStartTimeoutMs * 95 / 100,
                 qPrintable(QString::number(clock.elapsed())));
        idle->deleteLater();
    }

    void nextCommandWaitsForTheJobs_data()
    {
        QTest::addColumn<bool>("sameLoader");
        // The scene export: a render job, whose end starts the job that writes the picture.
        QTest::newRow("two jobs of one loader") << true;
        // A scene file given to "load": the image loader finds no image and hands it on.
        QTest::newRow("a job handed to the next loader") << false;
    }

    void nextCommandWaitsForTheJobs()
    {
        QFETCH(bool, sameLoader);
        FakeLoader* first = makeLoader(QStringLiteral("first"));
        FakeLoader* second = sameLoader ? first : makeLoader(QStringLiteral("second"));
        // The second job is asked for only once the first has ended, on the GUI thread, as the
        // render's completion and the image loader's hand-over do.
        connect(
            first, &BaseLoader::finished, this,
            [second, fired = std::make_shared<bool>(false)] {
                if (!std::exchange(*fired, true))
                    second->queueJob(FakeEnd::Plain);
            },
            Qt::QueuedConnection);
        addWaiter(QStringLiteral("twoJobs"), { first, second }, [first] { first->queueJob(FakeEnd::Plain); });
        executor->executeCommandLine({ QStringLiteral("twoJobs"), QStringLiteral("clearScene") });
        const QString secondEnd = sameLoader ? QStringLiteral("first finished") : QStringLiteral("second finished");
        QTRY_COMPARE_WITH_TIMEOUT(events,
                                  QStringList({ "twoJobs", "first finished", secondEnd, "clearScene:" }), 10000);
        first->deleteLater();
        if (!sameLoader)
            second->deleteLater();
    }

    void jobWithErrorsIsReportedAndTheSequenceGoesOn()
    {
        FakeLoader* exporter = makeLoader(QStringLiteral("exporter"));
        // A failed first job ends the command: its second loader is not waited for.
        addWaiter(QStringLiteral("failing"), { exporter, exporter },
                  [exporter] { exporter->queueJob(FakeEnd::Errors); });
        executor->executeCommandLine({ QStringLiteral("failing"), QStringLiteral("clearScene") });
        QTRY_COMPARE_WITH_TIMEOUT(events, QStringList({ "failing", "exporter finished", "clearScene:" }), 10000);
        const QList<ExecutorRecord> records = takeExecutorRecords();
        QStringList criticals;
        for (const ExecutorRecord& record : records)
            if (record.type == QtCriticalMsg)
                criticals << record.text;
        QCOMPARE(criticals, QStringList({ "Encountered errors while invoking method 'failing': ",
                                          Error(ErrorCodes::sceneexperr).toUntranslatedString(),
                                          Error(ErrorCodes::imgwriteerr).toUntranslatedString() }));
        exporter->deleteLater();
    }

    void commandThatTellsItsEnd_data()
    {
        QTest::addColumn<bool>("done");
        QTest::addColumn<QStringList>("critical");
        QTest::newRow("work done") << true << QStringList();
        QTest::newRow("work not done") << false
                                       << QStringList { "Failed invoking method 'slow': it did not complete." };
    }

    void commandThatTellsItsEnd()
    {
        QFETCH(bool, done);
        QFETCH(QStringList, critical);
        CommandLineExecutor::Done finish;
        CommandLineExecutor::Command command;
        command.parameters = { CommandLineExecutor::Parameter { QString(), QStringLiteral("Path"), QString(), false } };
        command.finishing = [this, &finish](const QList<QVariant>& arguments, const CommandLineExecutor::Done& end) {
            events << QStringLiteral("slow:") + arguments.value(0).toString();
            finish = end;
        };
        executor->addCommand(QStringLiteral("slow"), command);
        executor->executeCommandLine({ QStringLiteral("slow;s.brw"), QStringLiteral("clearScene") });
        QCOMPARE(events, QStringList({ "slow:s.brw" }));
        // Longer than a loader is given to start a job: the next command still waits.
        QTest::qWait(CommandLineExecutor::loaderStartTimeoutMs + 200);
        QCOMPARE(events, QStringList({ "slow:s.brw" }));
        QVERIFY(!executor->hasFailures());

        QVERIFY(finish);
        finish(done);
        // Only the first end counts.
        finish(true);
        finish(false);
        QTRY_COMPARE(events, QStringList({ "slow:s.brw", "clearScene:" }));
        QTest::qWait(0);
        QCOMPARE(events, QStringList({ "slow:s.brw", "clearScene:" }));
        QCOMPARE(executor->hasFailures(), !done);
        QStringList criticals;
        for (const ExecutorRecord& record : takeExecutorRecords())
            if (record.type == QtCriticalMsg)
                criticals << record.text;
        QCOMPARE(criticals, critical);

        // A command line of its own starts without the failure.
        executor->executeCommandLine({ QStringLiteral("clearScene") });
        QVERIFY(!executor->hasFailures());
    }

    void failuresOfTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("commandLine");
        QTest::addColumn<int>("jobEnd");
        QTest::addColumn<bool>("failed");
        QTest::newRow("every command ran") << QStringList { "job", "clearScene" } << int(FakeEnd::Plain) << false;
        QTest::newRow("a job reported errors") << QStringList { "job", "clearScene" } << int(FakeEnd::Errors) << true;
        QTest::newRow("a command could not run")
            << QStringList { "save", "job", "clearScene" } << int(FakeEnd::Plain) << true;
    }

    // What the exit code of a script rests on: whether anything the command line asked for failed.
    // A new command line starts without the failures of the one before.
    void failuresOfTheCommandLine()
    {
        QFETCH(QStringList, commandLine);
        QFETCH(int, jobEnd);
        QFETCH(bool, failed);
        FakeLoader* loader = makeLoader(QStringLiteral("loader"));
        const auto end = FakeEnd(jobEnd);
        addWaiter(QStringLiteral("job"), { loader }, [loader, end] { loader->queueJob(end); });
        executor->executeCommandLine(commandLine);
        QTRY_VERIFY_WITH_TIMEOUT(events.contains(QStringLiteral("clearScene:")), 10000);
        QCOMPARE(executor->hasFailures(), failed);
        executor->executeCommandLine({ QStringLiteral("clearScene") });
        QVERIFY(!executor->hasFailures());
        loader->deleteLater();
    }

    void cancelledJobEndsTheSequence()
    {
        FakeLoader* loader = makeLoader(QStringLiteral("loader"));
        addWaiter(QStringLiteral("cancelled"), { loader, loader },
                  [loader] { loader->queueJob(FakeEnd::Cancelled); });
        executor->executeCommandLine({ QStringLiteral("cancelled"), QStringLiteral("clearScene") });
        QTRY_VERIFY_WITH_TIMEOUT(hasRecord(QtCriticalMsg, QStringLiteral("Command line operations canceled by the user.")),
                                 10000);
        // The next command would have been queued at once, and the wait had no timer left.
        QTest::qWait(CommandLineExecutor::loaderStartTimeoutMs + 200);
        QCOMPARE(events, QStringList({ "cancelled", "loader finished" }));
        loader->deleteLater();
    }
};

QTEST_MAIN(TestCommandLineExecutor)
#include "tst_commandlineexecutor.moc"
