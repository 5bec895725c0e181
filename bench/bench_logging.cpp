// Logging throughput: lines per second from 8 threads, with and without a log file. The console
// goes to /dev/null while measuring so that the terminal's speed does not count.
#include "core/LoggingHandler.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Main points stdout and stderr at /dev/null, calls measure once for each of three option sets,
// restores both descriptors and only then prints. Each call builds a LoggingHandler of its own and
// configures it through a parsed command line, so no state of one measurement reaches the next
// except the log file, which the last two share.
constexpr int threadCount = 8;
constexpr int linesPerThread = 50000;

double measure(const QStringList& options)
{
    LoggingHandler handler;
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringLiteral("logfile"), QString(), QStringLiteral("file")));
    parser.addOption(QCommandLineOption(QStringLiteral("debug-log")));
    parser.addOption(QCommandLineOption(QStringLiteral("log-force-flush")));
    // The parser takes the first entry for the program's name and skips it, hence the "bench" in
    // front.
    parser.parse(QStringList{QStringLiteral("bench")} + options);
    handler.configureFromCommandLine(parser);

    QList<QThread*> threads;
    for (int t = 0; t < threadCount; ++t) {
        // A created thread does not run yet, so the cost of making all eight stays out of the
        // timing.
        threads << QThread::create([t] {
            for (int i = 0; i < linesPerThread; ++i)
                qInfo("bench thread %d line %d with some words to make it a typical length", t, i);
        });
    }
    QElapsedTimer timer;
    timer.start();
    for (QThread* thread : threads)
        thread->start();
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    // Read once the slowest thread has ended: 400,000 lines in 2 s give 200,000 lines/s.
    const double seconds = timer.nsecsElapsed() / 1e9;
    return threadCount * linesPerThread / seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString logFile = dir.filePath(QStringLiteral("bench.log"));

    std::fflush(stdout);
    std::fflush(stderr);
    // Copies of the descriptors, the only way back to the console after dup2 has replaced both.
    const int savedOut = ::dup(1);
    const int savedErr = ::dup(2);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);

    const double withoutFile = measure({});
    const double withFile = measure({QStringLiteral("--logfile"), logFile});
    const double withFlush = measure({QStringLiteral("--logfile"), logFile, QStringLiteral("--log-force-flush")});

    // Text still buffered from the measurements must go to /dev/null before the descriptors are
    // restored, or it would appear on the console.
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(savedOut, 1);
    ::dup2(savedErr, 2);
    ::close(null);

    std::printf("logging, %d threads x %d lines\n", threadCount, linesPerThread);
    std::printf("  without log file:        %10.0f lines/s\n", withoutFile);
    std::printf("  with log file:           %10.0f lines/s\n", withFile);
    std::printf("  with log file, flushed:  %10.0f lines/s\n", withFlush);
    return 0;
}
