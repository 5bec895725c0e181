// Crash and assert reporting: consent follows the analytics setting, a soft assertion becomes one
// "Assert" event with a stack, and a fatal signal leaves a crash event behind.
#include "BrimlowVersion.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "core/SoftAssert.h"
#include "shell/CrashReporter.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

QStringList eventFiles(const QString& folder)
{
    // The list holds bare file names, so callers join them with the folder again. A folder that
    // does not exist gives an empty list, so a check for no events holds whether or not the folder
    // was made.
    return QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
}

QJsonObject readEvent(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened, like one that is not valid JSON, ends as an empty object, so
    // the caller's field comparisons fail.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Child mode: report crashes into the folder with consent given, then die of the signal.
int crashChild(const QString& folder, const QString& settingsFile, int sig)
{
    char arg0[] = "brimlow";
    char* argv[] = {arg0, nullptr};
    int argc = 1;
    // The reporter gets the raw arguments before the application object exists, so its constructor
    // cannot lean on one.
    CrashReporter reporter(folder, argc, argv);
    QCoreApplication app(argc, argv);
    SettingsHandler::setSettingsFilePath(settingsFile);
    SettingsHandler handler(QString::fromLatin1(brimlowVersion));
    settingsHandler = &handler;
    // Binding needs the global handler set above, since the consent comes from the settings file
    // the parent chose.
    reporter.bindConsentSetting();
    // The return below is reached only if the signal does not end the process; the parent then
    // sees a normal exit and fails its CrashExit check.
    std::raise(sig);
    return 0;
}

} // namespace

// The slots run in the order they are declared and share one settings file, so a consent value
// stored by one case is still there for the next.
class TestCrashReporter : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::unique_ptr<SettingsHandler> handler;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        SettingsHandler::setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini")));
        handler = std::make_unique<SettingsHandler>(QString::fromLatin1(brimlowVersion));
        settingsHandler = handler.get();
    }

    void cleanupTestCase()
    {
        // The global is a plain pointer into the handler owned here, so it is cleared before the
        // handler goes.
        settingsHandler = nullptr;
        handler.reset();
    }

    void environmentFromRawArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");
        // Only the exact argument --debug-log selects debug, at any position after the program
        // name: a value, a single hyphen or an extra letter leaves release.
        QTest::newRow("none") << QStringList{"brimlow"} << "release";
        QTest::newRow("debug-log anywhere") << QStringList{"brimlow", "a.brw", "--debug-log", "b"} << "debug";
        QTest::newRow("with value") << QStringList{"brimlow", "--debug-log=1"} << "release";
        QTest::newRow("single hyphen") << QStringList{"brimlow", "-debug-log"} << "release";
        QTest::newRow("longer") << QStringList{"brimlow", "--debug-logs"} << "release";
    }

    void environmentFromRawArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        // Owns the bytes that argv points into, so it has to outlive the reporter built from them.
        QList<QByteArray> storage;
        std::vector<char*> argv;
        for (const QString& a : arguments)
            storage.append(a.toLocal8Bit());
        for (QByteArray& a : storage)
            argv.push_back(a.data());
        CrashReporter reporter(dir.filePath(QStringLiteral("env")), int(argv.size()), argv.data());
        QVERIFY(reporter.isInitialised());
        QCOMPARE(reporter.environment(), environment);
    }

    void assertsFollowConsent()
    {
        const QString folder = dir.filePath(QStringLiteral("asserts"));
        char arg0[] = "brimlow";
        char* argv[] = {arg0, nullptr};
        CrashReporter reporter(folder, 1, argv);

        // An expected message that never arrives fails the test, so each of these lines also
        // checks that the reporter logs the change. It must stand before the call that logs.
        QTest::ignoreMessage(QtDebugMsg, "Sentry consent revoked");
        reporter.bindConsentSetting();
        QVERIFY(!reporter.hasConsent());

        // The log puts the message in quotes; the event's value, compared further down, has none.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Assert \\(1 == 2\\): \"not sent\"")));
        SOFT_ASSERT(1 == 2, "not sent");
        QVERIFY(eventFiles(folder).isEmpty());

        // A second Setting on the same key, not the reporter's own: changing it must still reach
        // the reporter.
        Setting allow(QStringLiteral("AllowAnalytics"), QVariant(), 2, 1, QStringLiteral("Analytics Settings"));
        QTest::ignoreMessage(QtDebugMsg, "Sentry consent given");
        allow.setValue(true);
        QVERIFY(reporter.hasConsent());

        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Assert \\(false\\): \"sent\"")));
        SOFT_ASSERT(false, "sent");
        const QStringList files = eventFiles(folder);
        // Exactly one file also shows that the assertion raised before consent was dropped, not
        // held back and written once consent came.
        QCOMPARE(files.size(), 1);
        const QJsonObject event = readEvent(QDir(folder).filePath(files.first()));
        QCOMPARE(event.value(QStringLiteral("release")).toString(), QStringLiteral("user@example.com6.571a60b6"));
        QCOMPARE(event.value(QStringLiteral("environment")).toString(), QStringLiteral("release"));
        const QJsonObject exception = event.value(QStringLiteral("exception")).toObject();
        QCOMPARE(exception.value(QStringLiteral("type")).toString(), QStringLiteral("Assert"));
        QCOMPARE(exception.value(QStringLiteral("value")).toString(), QStringLiteral("Assert (false): sent"));
        QVERIFY(!exception.value(QStringLiteral("stacktrace")).toArray().isEmpty());

        // Revoking stops the events again; the setting taken out is the caller's to delete.
        QTest::ignoreMessage(QtDebugMsg, "Sentry consent revoked");
        allow.setValue(false);
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Assert")));
        SOFT_ASSERT(false, "revoked");
        QCOMPARE(eventFiles(folder).size(), 1);
        delete reporter.takeConsentSetting();
        reporter.close();
    }

    void storedConsentReachesReporterAtStart()
    {
        // Set before the reporter exists, so binding has to pick up the stored value; there is no
        // later change to react to.
        Setting allow(QStringLiteral("AllowAnalytics"), QVariant(), 2, 1, QStringLiteral("Analytics Settings"));
        allow.setValue(true);
        char arg0[] = "brimlow";
        char* argv[] = {arg0, nullptr};
        CrashReporter reporter(dir.filePath(QStringLiteral("stored")), 1, argv);
        QTest::ignoreMessage(QtDebugMsg, "Sentry consent given");
        reporter.bindConsentSetting();
        QVERIFY(reporter.hasConsent());
        QTest::ignoreMessage(QtDebugMsg, "Sentry consent revoked");
        // An empty value counts as no consent, just as false does.
        allow.setValue(QVariant());
        reporter.close();
    }

    void hookIsRemovedWithReporter()
    {
        {
            char arg0[] = "brimlow";
            char* argv[] = {arg0, nullptr};
            CrashReporter reporter(dir.filePath(QStringLiteral("gone")), 1, argv);
            // The hook is in place from construction on, without the consent setting being bound.
            QVERIFY(bool(assertHook()));
        }
        // A hook left behind could send a later soft assertion to a reporter that no longer
        // exists.
        QVERIFY(!assertHook());
    }

    void fatalSignalWritesCrashEvent_data()
    {
        QTest::addColumn<int>("sig");
        QTest::addColumn<bool>("consent");
        QTest::newRow("segv with consent") << int(SIGSEGV) << true;
        QTest::newRow("abort with consent") << int(SIGABRT) << true;
        QTest::newRow("segv without consent") << int(SIGSEGV) << false;
    }

    void fatalSignalWritesCrashEvent()
    {
        QFETCH(int, sig);
        QFETCH(bool, consent);
        // A fresh folder for each row, so the event count starts at zero.
        QTemporaryDir crashDir;
        const QString settings = crashDir.filePath(QStringLiteral("s.ini"));
        // Without consent no settings file is written at all: a missing value must mean no
        // consent.
        if (consent) {
            // The file closes at the end of this block, which flushes it to disk before the child
            // starts and reads it.
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Analytics_Settings]\nAllowAnalytics=true\n");
        }
        const QString folder = crashDir.filePath(QStringLiteral("crash-data"));
        QProcess child;
        // The test runs its own executable again; with the program name these four arguments make
        // the argc of 5 that main looks for.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--crash-child"), folder, settings, QString::number(sig)});
        QVERIFY(child.waitForFinished(30000));
        // Holds for the row without consent too: the reporter must let the signal end the process,
        // not swallow it.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QStringList files = eventFiles(folder);
        if (!consent) {
            QVERIFY(files.isEmpty());
            return;
        }
        QCOMPARE(files.size(), 1);
        const QJsonObject event = readEvent(QDir(folder).filePath(files.first()));
        QCOMPARE(event.value(QStringLiteral("level")).toString(), QStringLiteral("fatal"));
        QCOMPARE(event.value(QStringLiteral("release")).toString(), QStringLiteral("user@example.com6.571a60b6"));
        const QJsonObject exception = event.value(QStringLiteral("exception")).toObject();
        QCOMPARE(exception.value(QStringLiteral("type")).toString(),
                 QLatin1String(sig == SIGSEGV ? "SIGSEGV" : "SIGABRT"));
        // A crash event keeps its stack under "frames", an assert event under "stacktrace".
        QVERIFY(!exception.value(QStringLiteral("frames")).toArray().isEmpty());
    }
};

// Written out because the child must branch off before any application object exists: crashChild
// makes its own, after the reporter. Any other command line goes on to QTest.
int main(int argc, char* argv[])
{
    if (argc == 5 && qstrcmp(argv[1], "--crash-child") == 0)
        return crashChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), atoi(argv[4]));
    QCoreApplication app(argc, argv);
    TestCrashReporter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashreporter.moc"
