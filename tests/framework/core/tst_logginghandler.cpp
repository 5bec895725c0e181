/*
 * Exercises a LoggingHandler by sending Qt messages through it and comparing what arrives in its
 * sinks: the console streams, the log file, the ring of recent lines and the messageLogged signal.
 * Most tests build a handler, configure it from a parsed command line, redirect the process's
 * output with ConsoleCapture while they log, and then compare. Reading a capture ends it, so
 * logging has to come first. Tests that read the log file without forced flushing first let the
 * handler go out of scope, so that its lines are on disk.
 */
#include "core/LoggingHandler.h"
#include "core/MessageRing.h"
#include "core/SettingsHandler.h"
#include "core/SoftAssert.h"
#include "core/StandardErrorLog.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// Sends the process's standard output and error into files while it lives.
class ConsoleCapture
{
public:
    ConsoleCapture()
    {
        // Text still buffered from before the capture must leave now, or it would be flushed into
        // the capture files later.
        std::fflush(stdout);
        std::fflush(stderr);
        // Index i stands for descriptor i + 1, so 0 is standard output and 1 is standard error. A
        // duplicate of the old descriptor is kept so that finish() can put it back.
        for (int i = 0; i < 2; ++i) {
            // A temporary file has no descriptor to redirect to until it is opened.
            m_files[i].open();
            m_saved[i] = ::dup(i + 1);
            ::dup2(m_files[i].handle(), i + 1);
        }
    }
    ~ConsoleCapture() { finish(); }

    // Reading either stream ends the capture of both, so text written afterwards goes to the real
    // console. Both can still be read, repeatedly and in any order.
    QString standardOutput() { return read(0); }
    QString standardError() { return read(1); }

private:
    // Runs from the first read and again from the destructor, so it has to tolerate repeated
    // calls.
    void finish()
    {
        // Both descriptors are saved and restored together, so the first one tells whether the
        // capture is still active.
        if (m_saved[0] < 0)
            return;
        // Buffered text belongs to the capture and has to reach the files before the descriptors
        // are switched back.
        std::fflush(stdout);
        std::fflush(stderr);
        for (int i = 0; i < 2; ++i) {
            ::dup2(m_saved[i], i + 1);
            ::close(m_saved[i]);
            // Marks the descriptor as restored; a second close could hit an unrelated file that
            // was given the same number.
            m_saved[i] = -1;
        }
    }
    QString read(int index)
    {
        // Without this, text still in the stdio buffers would be absent from the result.
        finish();
        // A second QFile on the same name starts reading at the beginning, whereas the redirected
        // descriptor stands at the end of what was written.
        QFile file(m_files[index].fileName());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    // The files are removed together with this object, so their text must be fetched while the
    // capture lives.
    QTemporaryFile m_files[2];
    // -1 means that nothing is saved and the stream is not redirected.
    int m_saved[2] = {-1, -1};
};

// Feeds options through a real parser so that the handler sees them as it would at program start.
// The handler starts to receive messages when constructed, so tests that need no options skip this
// call.
void configure(LoggingHandler& handler, const QStringList& arguments)
{
    QCommandLineParser parser;
    // The value name makes this option take an argument; the two after it are plain switches.
    parser.addOption(QCommandLineOption(QStringLiteral("logfile"), QString(), QStringLiteral("file")));
    parser.addOption(QCommandLineOption(QStringLiteral("debug-log")));
    parser.addOption(QCommandLineOption(QStringLiteral("log-force-flush")));
    // The parser skips the first entry as the program name. A failed QVERIFY leaves just this
    // helper, so the calling test would carry on with an unconfigured handler.
    QVERIFY(parser.parse(QStringList{QStringLiteral("brimlow")} + arguments));
    handler.configureFromCommandLine(parser);
}

// Goes straight to qt_message_output so that a test can pick type and category at run time, which
// the qInfo and qWarning macros do not offer.
void logMessage(QtMsgType type, const QString& text, const char* category = "default")
{
    qt_message_output(type, QMessageLogContext(__FILE__, __LINE__, Q_FUNC_INFO, category), text);
}

// Returns the stored lines from oldest to newest, each still carrying its date and level;
// lineText() takes those off.
QStringList ringTexts(const LoggingHandler& handler)
{
    QStringList texts;
    for (const LoggingHandler::LogMessage& message : handler.messages().inOrder())
        texts << message.message;
    return texts;
}

// Splits at newlines, so a file that ends in one yields an extra empty last entry: "a\nb\n" gives
// three entries. The line counts in the tests include it.
QStringList fileLines(const QString& path)
{
    QFile file(path);
    // An unreadable file gives this marker, which differs from the single empty string that an
    // empty file gives.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// The text of a stored line after its date and level, or a null string when the line is not
// made of a recent date, the level and a text.
QString lineText(const QString& line, const QString& level)
{
    // The groups are the date with milliseconds and an optional zone suffix, the level, and the
    // text. The dot also matches newlines, so a message of several lines is captured whole.
    static const QRegularExpression form(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\S*) \\[(\\w+)\\]: (.*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = form.match(line);
    // A null QString compares equal to an empty one, so callers have to expect a non-empty text
    // for a mismatch to show.
    if (!match.hasMatch() || match.captured(2) != level)
        return QString();
    const QDateTime when = QDateTime::fromString(match.captured(1), Qt::ISODateWithMs);
    // Allows two minutes of difference either way, which means a line has to be checked soon after
    // it was logged.
    if (!when.isValid() || qAbs(when.secsTo(QDateTime::currentDateTime())) > 120)
        return QString();
    return match.captured(3);
}

// The location line expected ahead of the advice when debug logging is on. It is compared exactly,
// including the space at its end.
const QString locationLine =
    QStringLiteral("void LoggingHandler::handleMessage(QtMsgType, const QMessageLogContext&, const QString&): ");

} // namespace

// Qt Test runs initTestCase() once and init() before each test function, and again for each row
// that the matching _data slot supplies. Tests therefore share the settings path but not a folder.
class TestLoggingHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void lineFormatAndRouting_data();
    void lineFormatAndRouting();
    void ringKeepsLastThousand_data();
    void ringKeepsLastThousand();
    void adviceFollowsWarnings_data();
    void adviceFollowsWarnings();
    void logFileGetsHeaderPerStart();
    void forceFlushWritesEachLine();
    void unopenableLogFileIsReportedOnce();
    void receiverThatLogsDoesNotDeadlock();
    void libraryLinesOnStandardErrorAreLogged();
    void relaunchArguments_data();
    void relaunchArguments();
    void manyThreadsLoseNoLines();
    void teardownWhileOtherThreadsLog();

private:
    // Holds the files of the current test or row; init() replaces it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Kept because relaunchArguments() expects this very path after --settings.
    QString m_settingsFile;
};

void TestLoggingHandler::initTestCase()
{
    // Sends QStandardPaths to test locations, away from the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("BrimlowLoggingTest"));
    // The log file header carries this display name, and logFileGetsHeaderPerStart() looks for it.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Brimlow Test"));
    // Static, so the folder outlives this function and the settings path stays usable in later
    // tests.
    static QTemporaryDir settingsDir;
    m_settingsFile = settingsDir.filePath(QStringLiteral("relaunch.ini"));
    SettingsHandler::setSettingsFilePath(m_settingsFile);
}

void TestLoggingHandler::init()
{
    // Assigning a new folder deletes the former one with its contents, so no log file carries over
    // to the next row.
    m_dir = std::make_unique<QTemporaryDir>();
}

// The expected console texts have no date, unlike the stored lines. An empty level marks a row
// whose message must be dropped everywhere.
void TestLoggingHandler::lineFormatAndRouting_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("debugLog");
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<QString>("expectedOut");
    QTest::addColumn<QString>("expectedErr");
    QTest::addColumn<QString>("level");

    QTest::newRow("debug dropped by default") << int(QtDebugMsg) << false << QByteArray("default") << "" << ""
                                              << "";
    QTest::newRow("debug with debug-log") << int(QtDebugMsg) << true << QByteArray("default")
                                          << "[Debug]: some text\n" << "" << "Debug";
    QTest::newRow("info") << int(QtInfoMsg) << false << QByteArray("default") << "[Info]: some text\n" << ""
                          << "Info";
    QTest::newRow("warning") << int(QtWarningMsg) << false << QByteArray("default") << ""
                             << "[Warning]: some text\n" << "Warning";
    QTest::newRow("critical") << int(QtCriticalMsg) << false << QByteArray("default") << ""
                              << "[Critical]: some text\n" << "Critical";
    // The category stands before the text on the console, while the stored line is still expected
    // to hold just "some text".
    QTest::newRow("category shown on the console only") << int(QtInfoMsg) << false << QByteArray("qt.yf.test")
                                                        << "[Info]: qt.yf.test: some text\n" << "" << "Info";
}

// Follows one message into all sinks and requires the file, the ring and the signal to carry the
// identical line.
void TestLoggingHandler::lineFormatAndRouting()
{
    QFETCH(int, type);
    QFETCH(bool, debugLog);
    QFETCH(QByteArray, category);
    QFETCH(QString, expectedOut);
    QFETCH(QString, expectedErr);
    QFETCH(QString, level);

    const QString logPath = m_dir->filePath(QStringLiteral("format.log"));
    QStringList ring;
    QList<LoggingHandler::LogMessage> emitted;
    {
        // The handler ends with this block, so the log file is complete when it is read below.
        // Ring and signal contents are copied out before that.
        LoggingHandler handler;
        QStringList arguments{QStringLiteral("--logfile"), logPath};
        if (debugLog)
            arguments << QStringLiteral("--debug-log");
        configure(handler, arguments);
        connect(&handler, &LoggingHandler::messageLogged, this,
                [&](const LoggingHandler::LogMessage& message) { emitted << message; });
        // Starts after the configuration, so the comparison covers just what the message itself
        // prints.
        ConsoleCapture console;
        logMessage(QtMsgType(type), QStringLiteral("some text"), category.constData());
        // This first read ends the capture; the one after it reads the other file.
        QCOMPARE(console.standardOutput(), expectedOut);
        QCOMPARE(console.standardError(), expectedErr);
        ring = ringTexts(handler);
    }
    // An empty line, the header, the line unless dropped, and the final newline.
    const QStringList file = fileLines(logPath);
    QCOMPARE(file.size(), level.isEmpty() ? 3 : 4);
    if (level.isEmpty()) {
        // A dropped message must not reach the ring or the signal either.
        QVERIFY(ring.isEmpty());
        QVERIFY(emitted.isEmpty());
        return;
    }
    QCOMPARE(ring.size(), 1);
    QCOMPARE(lineText(ring.first(), level), QStringLiteral("some text"));
    // Entry 2 follows the empty line and the header.
    QCOMPARE(file.at(2), ring.first());
    QCOMPARE(emitted.size(), 1);
    QCOMPARE(int(emitted.first().type), type);
    QCOMPARE(emitted.first().message, ring.first());
}

void TestLoggingHandler::ringKeepsLastThousand_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expectedStart");
    QTest::addColumn<int>("expectedPosition");
    QTest::addColumn<int>("oldestKept");

    QTest::newRow("empty") << 0 << 1000 << -1 << 0;
    QTest::newRow("999") << 999 << 1000 << 998 << 1;
    QTest::newRow("1000") << 1000 << 1000 << 999 << 1;
    QTest::newRow("1001") << 1001 << 1 << 0 << 2;
    QTest::newRow("2000, newest in the last slot") << 2000 << 0 << 999 << 1001;
    QTest::newRow("2500") << 2500 << 500 << 499 << 1501;
}

void TestLoggingHandler::ringKeepsLastThousand()
{
    QFETCH(int, count);
    QFETCH(int, expectedStart);
    QFETCH(int, expectedPosition);
    QFETCH(int, oldestKept);

    LoggingHandler handler;
    {
        // Keeps up to 2500 lines out of the test's own output.
        ConsoleCapture console;
        for (int i = 1; i <= count; ++i)
            logMessage(QtInfoMsg, QString::number(i));
    }
    const MessageRing ring = handler.messages();
    QCOMPARE(ring.capacity, 1000);
    // The slots exist from the beginning, even with nothing logged, so the number of entries does
    // not tell how many lines are stored.
    QCOMPARE(ring.entries.size(), 1000);
    QCOMPARE(ring.start, expectedStart);
    QCOMPARE(ring.position, expectedPosition);
    const QStringList texts = ringTexts(handler);
    QCOMPARE(texts.size(), qMin(count, 1000));
    // Each message is its own number, so consecutive values prove that inOrder() neither skips nor
    // repeats a line across the wrap.
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(lineText(texts.at(i), QStringLiteral("Info")), QString::number(oldestKept + i));
}

// Each row lists the ring lines that must follow the message, without their dates. An empty list
// means that no advice may follow.
void TestLoggingHandler::adviceFollowsWarnings_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("debugLog");
    QTest::addColumn<QStringList>("expectedAfter");

    const QString connectAdvice =
        QStringLiteral("[Warning]: Connection failed, this shouldn't happen please fix! If you're doing dynamic "
                       "connecting and need to check if connections are valid you can use "
                       "QMetaObject::checkConnectArgs.");
    QTest::newRow("connect warning") << int(QtWarningMsg) << "QObject::connect: No such signal" << false
                                     << QStringList{connectAdvice};
    // With debug logging the location comes first as a line of its own, so two lines follow the
    // warning instead of one.
    QTest::newRow("connect warning with location") << int(QtWarningMsg) << "QObject::connect: No such signal"
                                                   << true
                                                   << QStringList{QStringLiteral("[Debug]: ") + locationLine,
                                                                  connectAdvice};
    // The message begins with a quotation mark that counts as part of the prefix, and the advice
    // repeats the message at its end.
    QTest::newRow("key binder") << int(QtCriticalMsg) << "\"KeyBinder: clash\"" << false
                                << QStringList{QStringLiteral("[Warning]: Fix any keybinder issues! \"KeyBinder: clash\"")};
    QTest::newRow("invoke") << int(QtWarningMsg) << "QMetaObject::invokeMethod: No such method" << false
                            << QStringList{QStringLiteral("[Warning]: Invoke failed, this should never happen. Use "
                                                          "lambdas instead so we get compile errors!")};
    // This case goes through the soft assertion, so besides the critical line the assertion hook
    // must be called.
    QTest::newRow("wrong thread") << int(QtWarningMsg)
                                  << "QObject::killTimer: Timers cannot be stopped from another thread" << false
                                  << QStringList{QStringLiteral("[Critical]: void LoggingHandler::giveAdvice(QtMsgType, "
                                                                "const QString&, const char*): Assert (false): "
                                                                "\"Failed creating qobjects in the intended thread.\"")};
    QTest::newRow("info gets no advice") << int(QtInfoMsg) << "QObject::connect: fine" << false << QStringList();
    // The leading space alone must be enough to prevent the advice.
    QTest::newRow("prefix must start the text") << int(QtWarningMsg) << " QObject::connect: x" << false
                                                << QStringList();
}

void TestLoggingHandler::adviceFollowsWarnings()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(bool, debugLog);
    QFETCH(QStringList, expectedAfter);

    QStringList assertions;
    // The hook refers to a local list, so it has to be removed before this function returns.
    setAssertHook([&assertions](const QString& text) { assertions << text; });
    LoggingHandler handler;
    if (debugLog)
        configure(handler, {QStringLiteral("--debug-log")});
    {
        ConsoleCapture console;
        logMessage(QtMsgType(type), text);
    }
    // Cleared ahead of the first comparison, because a failing QCOMPARE returns at once and would
    // leave the hook pointing at a dead list.
    setAssertHook(nullptr);
    // The row itself tells whether an assertion is due: its expected lines then contain "Assert
    // (false)". In the other rows the hook must stay silent.
    const bool asserts = !expectedAfter.filter(QStringLiteral("Assert (false)")).isEmpty();
    QCOMPARE(assertions, asserts ? QStringList{QStringLiteral("Assert (false): Failed creating qobjects in the intended "
                                                             "thread.")}
                                 : QStringList());
    const QStringList texts = ringTexts(handler);
    QCOMPARE(texts.size(), 1 + expectedAfter.size());
    // Cuts the date and level off at the first "]: "; the message itself must be stored unchanged.
    QCOMPARE(texts.first().section(QStringLiteral("]: "), 1), text);
    // The date contains no space, so cutting at the first one leaves the level and the text, as
    // the rows are written.
    for (int i = 0; i < expectedAfter.size(); ++i)
        QCOMPARE(texts.at(i + 1).section(QLatin1Char(' '), 1), expectedAfter.at(i));
}

// Two handlers in turn use one file; the second must add to it and not replace it.
void TestLoggingHandler::logFileGetsHeaderPerStart()
{
    const QString logPath = m_dir->filePath(QStringLiteral("runs.log"));
    for (int run = 1; run <= 2; ++run) {
        // Ends with each pass, so the second run opens a file that is already closed and filled.
        LoggingHandler handler;
        configure(handler, {QStringLiteral("--logfile"), logPath});
        ConsoleCapture console;
        logMessage(QtWarningMsg, QStringLiteral("run %1").arg(run));
    }
    const QStringList lines = fileLines(logPath);
    // Each run adds an empty line, a header and one message, so 2 * 3 entries plus the empty one
    // after the last newline make 7.
    QCOMPARE(lines.size(), 7);
    const QRegularExpression header(QStringLiteral("^-{26} New Brimlow Test instance started (.+) -{26}$"));
    // A run's block starts at run * 3: entries 0 to 2 for the first, 3 to 5 for the second.
    for (int run = 0; run < 2; ++run) {
        QCOMPARE(lines.at(run * 3), QString());
        const QRegularExpressionMatch match = header.match(lines.at(run * 3 + 1));
        QVERIFY2(match.hasMatch(), qPrintable(lines.at(run * 3 + 1)));
        QVERIFY(QDateTime::fromString(match.captured(1), Qt::TextDate).isValid());
        QCOMPARE(lineText(lines.at(run * 3 + 2), QStringLiteral("Warning")), QStringLiteral("run %1").arg(run + 1));
    }
    QCOMPARE(lines.last(), QString());
}

void TestLoggingHandler::forceFlushWritesEachLine()
{
    const QString logPath = m_dir->filePath(QStringLiteral("flushed.log"));
    // Stays alive while the file is read, so the line can be there just because it was flushed,
    // not because closing the file wrote it.
    LoggingHandler handler;
    configure(handler, {QStringLiteral("--logfile"), logPath, QStringLiteral("--log-force-flush")});
    QVERIFY(handler.forceFlush());
    ConsoleCapture console;
    logMessage(QtInfoMsg, QStringLiteral("on disk at once"));
    const QStringList lines = fileLines(logPath);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lineText(lines.at(2), QStringLiteral("Info")), QStringLiteral("on disk at once"));
}

void TestLoggingHandler::unopenableLogFileIsReportedOnce()
{
    // The folder is never created, so opening the file has to fail.
    const QString logPath = m_dir->filePath(QStringLiteral("missing-folder/app.log"));
    LoggingHandler handler;
    QString errors;
    {
        ConsoleCapture console;
        // Configured inside the capture, so the report is counted whether it comes now or with the
        // first message.
        configure(handler, {QStringLiteral("--logfile"), logPath});
        for (int i = 0; i < 3; ++i)
            logMessage(QtWarningMsg, QStringLiteral("still logging"));
        errors = console.standardError();
    }
    // Three messages follow the failure, yet it may be reported just once, while each message
    // still reaches the console.
    QCOMPARE(errors.count(QStringLiteral("Could not open log file ") + logPath), 1);
    QCOMPARE(errors.count(QStringLiteral("[Warning]: still logging\n")), 3);
    // The report itself must not take a place in the ring.
    QCOMPARE(ringTexts(handler).size(), 3);
    QVERIFY(!QFileInfo::exists(logPath));
    QVERIFY(handler.logFile());
    // The leading :: is needed because the test slot of the same name hides the free function.
    // mid(2) skips --settings and its path; the log path must be passed on although it could not
    // be opened.
    QCOMPARE(::relaunchArguments(handler).mid(2), (QStringList{QStringLiteral("--logfile"), logPath}));
}

void TestLoggingHandler::libraryLinesOnStandardErrorAreLogged()
{
    // A PNG cut short: Qt's reader leaves the error to libpng, which prints it on stderr itself.
    QImage picture(64, 48, QImage::Format_RGB32);
    // The factors keep the colours within 0 to 255: 63 * 4 is 252 and 47 * 5 is 235.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(picture.save(&buffer, "PNG"));
    const QString path = m_dir->filePath(QStringLiteral("cut.png"));
    QFile cut(path);
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // Half of the data keeps the beginning, so the file is still taken for a PNG but runs out
    // while being decoded.
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();

    LoggingHandler handler;
    // Remembered to prove below that uninstall() puts the same stream back.
    FILE* const before = stderr;
    QString errors;
    {
        // Has to be in place before install(), so that what the log prints in the end lands in the
        // capture.
        ConsoleCapture console;
        QVERIFY(StandardErrorLog::install());
        QImageReader reader(path, "png");
        QVERIFY(reader.read().isNull());
        // A line written in pieces is one line of the log; the last one may lack its break.
        std::fprintf(stderr, "written ");
        // The newline completes the line begun above. The rest has no newline and must be logged
        // by the time uninstall() returns.
        std::fprintf(stderr, "in pieces\nunfinished");
        StandardErrorLog::uninstall();
        errors = console.standardError();
    }
    QCOMPARE(stderr, before);
    const QStringList texts = ringTexts(handler);
    // Counts the stored lines that contain a text, so a line logged twice shows up as well as a
    // missing one.
    const auto logged = [&texts](const QString& text) {
        return std::count_if(texts.begin(), texts.end(), [&text](const QString& line) { return line.contains(text); });
    };
    QCOMPARE(logged(QStringLiteral("libpng error")), 1);
    QCOMPARE(logged(QStringLiteral("written in pieces")), 1);
    QCOMPARE(logged(QStringLiteral("unfinished")), 1);
    // On the console each shows once, as the log prints it.
    QCOMPARE(errors.count(QStringLiteral("libpng error")), 1);
    // The level in front shows that the text came through the log and not straight from libpng.
    QVERIFY2(errors.contains(QStringLiteral("[Warning]: libpng error")), qPrintable(errors));
    QCOMPARE(errors.count(QStringLiteral("written in pieces")), 1);
}

// The receiver logs while the handler is still busy with the message that called it, which would
// hang if a lock were held across the signal.
void TestLoggingHandler::receiverThatLogsDoesNotDeadlock()
{
    LoggingHandler handler;
    int calls = 0;
    // The direct connection runs the receiver inside the logging call, the situation under test.
    connect(&handler, &LoggingHandler::messageLogged, this, [&](const LoggingHandler::LogMessage& message) {
        ++calls;
        // Reacts to the outer line alone, so the receiver could not call itself endlessly even if
        // the inner line were signalled.
        if (message.message.endsWith(QLatin1String("outer")))
            qWarning("inner");
    }, Qt::DirectConnection);
    ConsoleCapture console;
    logMessage(QtWarningMsg, QStringLiteral("outer"));
    // The nested line reaches the console only, right after the line that caused it.
    QVERIFY(console.standardError().startsWith(QStringLiteral("[Warning]: outer\n")));
    QVERIFY(console.standardError().contains(QStringLiteral("inner\n")));
    // The inner line must neither raise the signal again nor, as checked next, enter the ring.
    QCOMPARE(calls, 1);
    const QStringList texts = ringTexts(handler);
    QCOMPARE(texts.size(), 1);
    QCOMPARE(lineText(texts.first(), QStringLiteral("Warning")), QStringLiteral("outer"));
}

void TestLoggingHandler::relaunchArguments_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("expectedAfterSettings");

    // Merely fills the row: the test replaces this path, since its working folder does not exist
    // yet when the rows are built.
    const QString absoluteLog = QDir::current().absoluteFilePath(QStringLiteral("relative.log"));
    QTest::newRow("nothing set") << QStringList() << QStringList();
    QTest::newRow("debug only") << QStringList{QStringLiteral("--debug-log")}
                                << QStringList{QStringLiteral("--debug-log")};
    // The options are given in another order than expected, which shows that the result does not
    // follow the command line.
    QTest::newRow("everything, in fixed order")
        << QStringList{QStringLiteral("--log-force-flush"), QStringLiteral("--debug-log"), QStringLiteral("--logfile"),
                       QStringLiteral("relative.log")}
        << QStringList{QStringLiteral("--logfile"), absoluteLog, QStringLiteral("--debug-log"),
                       QStringLiteral("--log-force-flush")};
}

void TestLoggingHandler::relaunchArguments()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, expectedAfterSettings);

    // A relative log file is created in the working folder; keep it in the test's folder.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    QStringList arguments;
    {
        LoggingHandler handler;
        // Both this and the call below run while the test's folder is current, so the relative
        // name must resolve against it.
        configure(handler, options);
        arguments = ::relaunchArguments(handler);
    }
    // Restored before any check, as a failure would otherwise leave the process in a folder that
    // is about to be deleted.
    QDir::setCurrent(previous);
    QStringList expectedAfter = expectedAfterSettings;
    // --logfile is entry 0 when present, so its path is entry 1.
    if (expectedAfter.contains(QStringLiteral("--logfile")))
        expectedAfter[1] = QDir(m_dir->path()).absoluteFilePath(QStringLiteral("relative.log"));
    QCOMPARE(arguments, QStringList({QStringLiteral("--settings"), m_settingsFile}) + expectedAfter);
}

void TestLoggingHandler::manyThreadsLoseNoLines()
{
    // Must not exceed ten, because the pattern below accepts a single digit for the thread.
    constexpr int threadCount = 8;
    constexpr int linesPerThread = 500;
    const QString logPath = m_dir->filePath(QStringLiteral("threads.log"));
    // Atomic because the direct connection counts on the logging threads, several at a time.
    std::atomic<int> signalled = 0;
    QString console;
    QStringList ring;
    {
        LoggingHandler handler;
        configure(handler, {QStringLiteral("--logfile"), logPath});
        connect(&handler, &LoggingHandler::messageLogged, this, [&] { ++signalled; }, Qt::DirectConnection);
        ConsoleCapture capture;
        QList<QThread*> threads;
        for (int t = 0; t < threadCount; ++t) {
            // The number is copied into the lambda; a reference would see later values of the loop
            // variable.
            threads << QThread::create([t] {
                for (int i = 0; i < linesPerThread; ++i)
                    qInfo("thread %d line %d", t, i);
            });
        }
        for (QThread* thread : threads)
            thread->start();
        // Every thread has ended before the sinks are read, so nothing can arrive after the
        // capture is finished.
        for (QThread* thread : threads) {
            thread->wait();
            delete thread;
        }
        console = capture.standardOutput();
        ring = ringTexts(handler);
    }
    QCOMPARE(signalled.load(), threadCount * linesPerThread);

    // Every sink holds every thread's lines whole and in that thread's order.
    const auto checkLines = [](const QStringList& lines, bool stored, int expectedPerThread) -> QString {
        // Holds the last number seen from each thread, with -1 for none so far.
        QList<int> next(threadCount, -1);
        static const QRegularExpression form(QStringLiteral("^thread (\\d) line (\\d+)$"));
        for (const QString& line : lines) {
            // Stored lines lose date and level through lineText(); console lines have just
            // "[Info]: " in front, which is 8 characters.
            const QString text = stored ? lineText(line, QStringLiteral("Info")) : line.mid(8);
            const QRegularExpressionMatch match = form.match(text);
            if (!match.hasMatch() || (!stored && !line.startsWith(QLatin1String("[Info]: "))))
                return QStringLiteral("malformed line: ") + line;
            const int t = match.captured(1).toInt();
            const int i = match.captured(2).toInt();
            // The first number seen from a thread may be any, since the ring begins in the middle.
            // For the console and the file, a missing first line shows in the total count instead.
            if (next[t] >= 0 && i != next[t] + 1)
                return QStringLiteral("out of order or lost before: ") + line;
            next[t] = i;
        }
        for (int t = 0; t < threadCount; ++t) {
            if (expectedPerThread > 0 && next[t] != linesPerThread - 1)
                return QStringLiteral("thread %1 ended at %2").arg(t).arg(next[t]);
        }
        return QString();
    };

    QStringList consoleLines = console.split(QLatin1Char('\n'));
    QCOMPARE(consoleLines.takeLast(), QString());
    QCOMPARE(consoleLines.size(), threadCount * linesPerThread);
    QCOMPARE(checkLines(consoleLines, false, linesPerThread), QString());

    QStringList file = fileLines(logPath);
    // 8 * 500 lines plus the empty line, the header and the empty entry after the last newline
    // make 4003.
    QCOMPARE(file.size(), threadCount * linesPerThread + 3);
    QCOMPARE(checkLines(file.mid(2, threadCount * linesPerThread), true, linesPerThread), QString());

    QCOMPARE(ring.size(), 1000);
    QCOMPARE(checkLines(ring, true, 0), QString());
    // The ring must equal the last 1000 lines of the file, entries 3002 to 4001, so both sinks saw
    // the threads in one common order.
    QCOMPARE(ring, file.mid(2 + threadCount * linesPerThread - 1000, 1000));
}

// Two threads log without pause while 300 handlers come and go, to show that destroying one in use
// neither crashes nor tears a line.
void TestLoggingHandler::teardownWhileOtherThreadsLog()
{
    // Lines that miss every handler go nowhere instead of to the test's own output.
    const QtMessageHandler testHandler = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QString console;
    {
        ConsoleCapture capture;
        std::atomic<bool> stop = false;
        QList<QThread*> threads;
        for (int t = 0; t < 2; ++t) {
            // The flag is shared by reference, so the threads have to be joined before it goes out
            // of scope.
            threads << QThread::create([&stop] {
                for (int i = 0; !stop; ++i)
                    qInfo("racing line %d", i);
            });
            threads.last()->start();
        }
        // Each handler goes while lines are on their way through it.
        for (int cycle = 0; cycle < 300; ++cycle) {
            LoggingHandler handler;
            // Gives the threads a chance to log through this handler before it is destroyed at the
            // end of the pass.
            QThread::yieldCurrentThread();
        }
        stop = true;
        for (QThread* thread : threads) {
            thread->wait();
            delete thread;
        }
        console = capture.standardOutput();
    }
    // Put back before the checks, so that messages from here on are seen again.
    qInstallMessageHandler(testHandler);

    static const QRegularExpression form(QStringLiteral("^\\[Info\\]: racing line \\d+$"));
    // How many lines get through depends on timing, so their number is not checked, only that each
    // one is whole.
    const QStringList lines = console.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines)
        QVERIFY2(form.match(line).hasMatch(), qPrintable(line));
}

// Starts a QCoreApplication without a window system, so the tests also run where there is no
// display.
QTEST_GUILESS_MAIN(TestLoggingHandler)

#include "tst_logginghandler.moc"
