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
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>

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
    // The jobs queued and not finished, as the scheduler counts them for the executor.
    int queuedJobs = 0;

    void queue(FakeLoader* loader, FakeEnd end)
    {
        ++queuedJobs;
        loader->queueJob(end);
    }

    FakeLoader* makeLoader(const QString& name)
    {
        auto* loader = new FakeLoader(name);
        loader->moveToThread(&loaderThread);
        // The scheduler's part, as the window has it: watching the loader from the start, it deletes
        // the job when it handles the loader's report, before the executor's report of the same end
        // is handled.
        connect(loader, &BaseLoader::finished, this, [this, name](LoadJob* job) {
            events << name + QStringLiteral(" finished");
            --queuedJobs;
            delete job;
        });
        return loader;
    }

    // A command without loaders that records its call.
    void addRecorder(const QString& name, const QList<CommandLineExecutor::Parameter>& parameters,
                     const QString& refusal = QString())
    {
        CommandLineExecutor::Command command;
        command.parameters = parameters;
        if (!refusal.isEmpty())
            command.refusal = [refusal](const QList<QVariant>&) { return refusal; };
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
        queuedJobs = 0;
        executor->setJobsPending([this] { return queuedJobs > 0; });
        events.clear();
        takeExecutorRecords();
        using P = CommandLineExecutor::Parameter;
        addRecorder(QStringLiteral("load"), { P { QStringList(), QStringLiteral("Paths"), QString(), false },
                                              P { 0, QStringLiteral("X"), QString(), true },
                                              P { 0, QStringLiteral("Y"), QString(), true } });
        const CommandLineExecutor::Range side { 1, 20000 };
        addRecorder(QStringLiteral("exportScene"), { P { QString(), QStringLiteral("Path"), QString(), false },
                                                     P { -1, QStringLiteral("Width"), QString(), true, side },
                                                     P { -1, QStringLiteral("Height"), QString(), true, side },
                                                     P { true, QStringLiteral("Canvas background"), QString(), true } });
        addRecorder(QStringLiteral("save"), { P { QString(), QStringLiteral("Path"), QString(), false } });
        addRecorder(QStringLiteral("clearScene"), {});
        addRecorder(QStringLiteral("exit"),
                    { P { 0, QStringLiteral("Exit code"), QString(), true, CommandLineExecutor::Range { 0, 255 } } });
        addRecorder(QStringLiteral("refused"), {}, QStringLiteral("nothing to work on."));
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
        QTest::newRow("coordinates") << QStringList { QStringLiteral("load;a.png,,b.png;100;-200") }
                                     << QStringList { "load:[a.png|b.png],100,-200" } << QStringList();
        QTest::newRow("every command checked before the first runs")
            << QStringList { QStringLiteral("clearScene"), QStringLiteral("exportScene;o.png;10;20;false"),
                             QStringLiteral("clearScene") }
            << QStringList { "clearScene:", "exportScene:o.png,10,20,false", "clearScene:" } << QStringList();
        // A path holding the separator, cut into pieces: none of them is written.
        const QString stop = QStringLiteral("The command line stops: the commands after a failed one do not run.");
        QTest::newRow("surplus parts")
            << QStringList { QStringLiteral("clearScene"), QStringLiteral("save;dir/semi;colon/a;b.brw") }
            << QStringList()
            << QStringList { "Failed invoking method 'save': Too many parameters provided.\n"
                             "Command: 'save;dir/semi;colon/a;b.brw'",
                             stop };
        QTest::newRow("surplus parts after optional ones")
            << QStringList { QStringLiteral("load;a.png,,b.png;100;-200;surplus") } << QStringList()
            << QStringList { "Failed invoking method 'load': Too many parameters provided.\n"
                             "Command: 'load;a.png,,b.png;100;-200;surplus'",
                             stop };
        QTest::newRow("empty parts are dropped, not skipped")
            << QStringList { QStringLiteral("clearScene"), QStringLiteral("exportScene;out.png;;;false") }
            << QStringList()
            << QStringList { "Failed invoking method 'exportScene': Failed to parse argument 'false'.\n"
                             "Command: 'exportScene;out.png;;;false'",
                             stop };
        QTest::newRow("too few parameters")
            << QStringList { QStringLiteral("save;s.brw"), QStringLiteral("save") } << QStringList()
            << QStringList { "Failed invoking method 'save': Too few parameters provided.\nCommand: 'save'", stop };
        QTest::newRow("unknown name") << QStringList { QStringLiteral("clearScene"), QStringLiteral("nothing;a") }
                                      << QStringList()
                                      << QStringList { "No method named 'nothing' found.", stop };
        QTest::newRow("names are case-sensitive")
            << QStringList { QStringLiteral("Save;s.brw") } << QStringList()
            << QStringList { "No method named 'Save' found.", stop };
        QTest::newRow("only semicolons")
            << QStringList { QStringLiteral(";;;"), QStringLiteral("exportScene;o.png;10;20;false") } << QStringList()
            << QStringList { "Failed invoking method: malformed command\nCommand: ';;;'", stop };
        // Only what the help states is taken: the whole text a value of the type, within its range.
        const auto outside = [&stop](const QString& command, const QString& reason) {
            return QStringList { QStringLiteral("Failed invoking method '%1': %2\nCommand: '%3'")
                                     .arg(command.section(QLatin1Char(';'), 0, 0), reason, command),
                                 stop };
        };
        const struct
        {
            const char* row;
            const char* command;
            const char* ran;
            const char* reason;
        } values[] = {
            { "the bounds and the default", "exportScene;o.png;1;20000", "exportScene:o.png,1,20000,true", nullptr },
            { "the default given", "exportScene;o.png;-1;-1", "exportScene:o.png,-1,-1,true", nullptr },
            { "booleans in any case, or as digits", "exportScene;o.png;5;5;FALSE", "exportScene:o.png,5,5,false", nullptr },
            { "a boolean as a digit", "exportScene;o.png;5;5;0", "exportScene:o.png,5,5,false", nullptr },
            { "exit codes of a byte", "exit;255", "exit:255", nullptr },
            { "zero width", "exportScene;o.png;0;0", nullptr, "Argument '0' of 'Width' is out of range (1-20000, or -1)." },
            { "width past the bound", "exportScene;o.png;30000", nullptr,
              "Argument '30000' of 'Width' is out of range (1-20000, or -1)." },
            { "negative height", "exportScene;o.png;10;-2", nullptr,
              "Argument '-2' of 'Height' is out of range (1-20000, or -1)." },
            { "a number with a fraction", "exportScene;o.png;1.5", nullptr, "Failed to parse argument '1.5'." },
            { "a number past an int", "exit;99999999999", nullptr, "Failed to parse argument '99999999999'." },
            { "an exit code past a byte", "exit;256", nullptr, "Argument '256' of 'Exit code' is out of range (0-255)." },
            { "a negative exit code", "exit;-1", nullptr, "Argument '-1' of 'Exit code' is out of range (0-255)." },
            { "a word for a number", "exit;abc", nullptr, "Failed to parse argument 'abc'." },
            { "a word for a boolean", "exportScene;o.png;10;20;maybe", nullptr, "Failed to parse argument 'maybe'." },
            { "a list of blanks", "load; , ,", nullptr, "Failed to parse argument ' , ,'." },
        };
        for (const auto& value : values) {
            const QString command = QString::fromLatin1(value.command);
            QTest::newRow(value.row) << QStringList { command }
                                     << (value.ran ? QStringList { QString::fromLatin1(value.ran) } : QStringList())
                                     << (value.reason ? outside(command, QString::fromLatin1(value.reason)) : QStringList());
        }
        // The commands before it have run: it says why it cannot, and the rest do not run.
        QTest::newRow("refused when its turn comes")
            << QStringList { QStringLiteral("clearScene"), QStringLiteral("refused"), QStringLiteral("clearScene") }
            << QStringList { "clearScene:" }
            << QStringList { "Failed invoking method 'refused': nothing to work on.", stop };
        QTest::newRow("several failures, each said")
            << QStringList { QStringLiteral("save"), QStringLiteral("load;x.png"), QStringLiteral(""),
                             QStringLiteral("clearScene") }
            << QStringList()
            << QStringList { "Failed invoking method 'save': Too few parameters provided.\nCommand: 'save'",
                             "Failed invoking method: malformed command\nCommand: ''", stop };
    }

    void parsing()
    {
        QFETCH(QStringList, commandLine);
        QFETCH(QStringList, ran);
        QFETCH(QStringList, critical);
        QSignalSpy stopped(executor.get(), &CommandLineExecutor::commandLineFailed);
        executor->executeCommandLine(commandLine);
        // Each command after the first comes from the event loop.
        QTRY_COMPARE(events, ran);
        QTest::qWait(0);
        QCOMPARE(events, ran);
        QCOMPARE(stopped.count(), critical.isEmpty() ? 0 : 1);
        QCOMPARE(executor->hasFailures(), !critical.isEmpty());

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

    // Every critical record logged so far, in order.
    static QStringList takeCriticals()
    {
        QStringList criticals;
        for (const ExecutorRecord& record : takeExecutorRecords())
            if (record.type == QtCriticalMsg)
                criticals << record.text;
        return criticals;
    }

    void loaderThatNeverStartsFailsTheCommandLine()
    {
        FakeLoader* idle = makeLoader(QStringLiteral("idle"));
        addWaiter(QStringLiteral("stalled"), { idle }, nullptr);
        QSignalSpy stopped(executor.get(), &CommandLineExecutor::commandLineFailed);
        QElapsedTimer clock;
        clock.start();
        executor->executeCommandLine({ QStringLiteral("stalled"), QStringLiteral("clearScene") });
        QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 20000);
        // A coarse timer may fire up to 5 % early.
        QVERIFY2(clock.elapsed() >= CommandLineExecutor::loaderStartTimeoutMs * 95 / 100,
                 qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(0);
        QCOMPARE(events, QStringList({ "stalled" }));
        QVERIFY(executor->hasFailures());
        QCOMPARE(takeCriticals(),
                 QStringList({ "Failed invoking method 'stalled': its work did not start.",
                               "The command line stops: the commands after a failed one do not run." }));
        idle->deleteLater();
    }

    void nextCommandWaitsForTheJobs_data()
    {
        QTest::addColumn<bool>("sameLoader");
        QTest::addColumn<int>("firstEnd");
        QTest::addColumn<int>("handOverDelayMs");
        QTest::addColumn<int>("secondEnd");
        const int late = CommandLineExecutor::loaderStartTimeoutMs + 1000;
        const int plain = int(FakeEnd::Plain);
        const int item = int(FakeEnd::Item);
        const int errors = int(FakeEnd::Errors);
        // The scene export: a render job, whose end starts the job that writes the picture.
        QTest::newRow("two jobs of one loader") << true << plain << 0 << plain;
        // A scene file given to "load": the image loader finds no image and hands it on.
        QTest::newRow("a job handed to the next loader") << false << plain << 0 << plain;
        // The same, on a loader thread busy with other work: the scene file's job starts after
        // the time a loader is given to start.
        QTest::newRow("a job handed on, held back") << false << plain << late << plain;
        QTest::newRow("a job handed on, held back, failing") << false << plain << late << errors;
        // Pictures and a scene file given to one "load": the job of the scene file is no longer
        // needed for the command to have done something, but it is still the command's.
        QTest::newRow("a job handed on after items") << false << item << 0 << plain;
        QTest::newRow("a job handed on after items, failing") << false << item << 0 << errors;
        QTest::newRow("a job handed on after items, held back") << false << item << late << plain;
        // A second job of the command's last loader, beyond its list.
        QTest::newRow("a further job of the last loader") << true << item << 0 << plain;
    }

    void nextCommandWaitsForTheJobs()
    {
        QFETCH(bool, sameLoader);
        QFETCH(int, firstEnd);
        QFETCH(int, handOverDelayMs);
        QFETCH(int, secondEnd);
        FakeLoader* first = makeLoader(QStringLiteral("first"));
        FakeLoader* second = sameLoader ? first : makeLoader(QStringLiteral("second"));
        // The second job is asked for only once the first has ended, on the GUI thread, as the
        // render's completion and the image loader's hand-over do. From then on it counts as
        // queued, as the scheduler counts a job from its hand-over, however late the loader thread
        // gets to it.
        connect(
            first, &BaseLoader::finished, this,
            [this, second, secondEnd, handOverDelayMs, fired = std::make_shared<bool>(false)] {
                if (std::exchange(*fired, true))
                    return;
                ++queuedJobs;
                QTimer::singleShot(handOverDelayMs, this, [second, secondEnd] { second->queueJob(FakeEnd(secondEnd)); });
            },
            Qt::QueuedConnection);
        // A further job of the last loader comes beyond the command's list.
        const QList<BaseLoader*> listed = sameLoader && FakeEnd(firstEnd) == FakeEnd::Item
            ? QList<BaseLoader*> { first }
            : QList<BaseLoader*> { first, second };
        addWaiter(QStringLiteral("twoJobs"), listed,
                  [this, first, firstEnd] { queue(first, FakeEnd(firstEnd)); });
        QSignalSpy stopped(executor.get(), &CommandLineExecutor::commandLineFailed);
        QElapsedTimer clock;
        clock.start();
        executor->executeCommandLine({ QStringLiteral("twoJobs"), QStringLiteral("clearScene") });
        const QString secondName = sameLoader ? QStringLiteral("first finished") : QStringLiteral("second finished");
        const bool fails = FakeEnd(secondEnd) == FakeEnd::Errors;
        QStringList expected { "twoJobs", "first finished", secondName };
        if (fails) {
            QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 20000);
        } else {
            expected << QStringLiteral("clearScene:");
            QTRY_COMPARE_WITH_TIMEOUT(events, expected, 20000);
        }
        // A coarse timer may fire up to 5 % early.
        QVERIFY2(clock.elapsed() >= handOverDelayMs * 95 / 100, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(0);
        QCOMPARE(events, expected);
        QCOMPARE(executor->hasFailures(), fails);
        QCOMPARE(stopped.count(), fails ? 1 : 0);
        first->deleteLater();
        if (!sameLoader)
            second->deleteLater();
    }

    void jobWithErrorsEndsTheCommandLine()
    {
        FakeLoader* exporter = makeLoader(QStringLiteral("exporter"));
        // A failed first job ends the command: its second loader is not waited for.
        addWaiter(QStringLiteral("failing"), { exporter, exporter },
                  [this, exporter] { queue(exporter, FakeEnd::Errors); });
        QSignalSpy stopped(executor.get(), &CommandLineExecutor::commandLineFailed);
        executor->executeCommandLine({ QStringLiteral("failing"), QStringLiteral("clearScene") });
        QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 10000);
        // Longer than a loader is given to start a job: nothing more runs.
        QTest::qWait(CommandLineExecutor::loaderStartTimeoutMs + 200);
        QCOMPARE(events, QStringList({ "failing", "exporter finished" }));
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(takeCriticals(), QStringList({ "Encountered errors while invoking method 'failing': ",
                                                Error(ErrorCodes::sceneexperr).toUntranslatedString(),
                                                Error(ErrorCodes::imgwriteerr).toUntranslatedString(),
                                                "The command line stops: the commands after a failed one do not run." }));
        exporter->deleteLater();
    }

    void commandThatTellsItsEnd_data()
    {
        QTest::addColumn<bool>("done");
        QTest::addColumn<QStringList>("critical");
        QTest::newRow("work done") << true << QStringList();
        QTest::newRow("work not done") << false
                                       << QStringList { "Failed invoking method 'slow': it did not complete.",
                                                        "The command line stops: the commands after a failed one do not run." };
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
        QSignalSpy stopped(executor.get(), &CommandLineExecutor::commandLineFailed);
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
        const QStringList ran = done ? QStringList { "slow:s.brw", "clearScene:" } : QStringList { "slow:s.brw" };
        QTRY_COMPARE(events, ran);
        QTRY_COMPARE(stopped.count(), done ? 0 : 1);
        QTest::qWait(0);
        QCOMPARE(events, ran);
        QCOMPARE(stopped.count(), done ? 0 : 1);
        QCOMPARE(executor->hasFailures(), !done);
        QCOMPARE(takeCriticals(), critical);

        // A command line of its own starts without the failure.
        executor->executeCommandLine({ QStringLiteral("clearScene") });
        QVERIFY(!executor->hasFailures());
    }

    void cancelledJobEndsTheSequence()
    {
        FakeLoader* loader = makeLoader(QStringLiteral("loader"));
        addWaiter(QStringLiteral("cancelled"), { loader, loader },
                  [this, loader] { queue(loader, FakeEnd::Cancelled); });
        QSignalSpy stopped(executor.get(), &CommandLineExecutor::commandLineFailed);
        executor->executeCommandLine({ QStringLiteral("cancelled"), QStringLiteral("clearScene") });
        QTRY_VERIFY_WITH_TIMEOUT(hasRecord(QtCriticalMsg, QStringLiteral("Command line operations canceled by the user.")),
                                 10000);
        // The next command would have been queued at once, and the wait had no timer left.
        QTest::qWait(CommandLineExecutor::loaderStartTimeoutMs + 200);
        QCOMPARE(events, QStringList({ "cancelled", "loader finished" }));
        // The user who cancelled is at the window, which stays; a script still learns of it.
        QVERIFY(executor->hasFailures());
        QCOMPARE(stopped.count(), 0);
        loader->deleteLater();
    }
};

QTEST_MAIN(TestCommandLineExecutor)
#include "tst_commandlineexecutor.moc"
