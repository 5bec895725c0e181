// The log viewer as the user waits for it: showing it over 1,000 kept lines, and the longest stall
// of the GUI thread while it stays open and four threads log 1,000 lines a second between them.
#include "BrimlowVersion.h"
#include "BenchTiming.h"
#include "BenchStallMeter.h"

#include "actions/ActionHandler.h"
#include "core/LoggingHandler.h"
#include "core/SettingsHandler.h"
#include "resources/ApplicationResources.h"
#include "tools/LogDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <memory>

// Works in two phases on one LoggingHandler and one dialog. The first logs its lines before the
// dialog exists and times from showLog until the window is exposed; the second runs a StallMeter
// on the GUI thread while workers log, and reads its longest stall after they have ended. Settings
// live in a temporary folder, whose path is set before the SettingsHandler is made.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    registerApplicationResources();
    QTemporaryDir folder;
    SettingsHandler::setSettingsFilePath(folder.filePath(QStringLiteral("bench.ini")));
    SettingsHandler settings(QString::fromLatin1(brimlowVersion));
    settingsHandler = &settings;
    ActionHandler actions(&app);
    ActionHandler::setInstance(&actions);
    LoggingHandler logging;

    for (int i = 0; i < 1000; ++i)
        qWarning("kept line %d of the log, long enough to look like a real one: /some/folder/picture.png", i);
    LogDialog dialog(nullptr, &logging, nullptr);
    dialog.applyStyle(QStringLiteral(".d{color:#777;} .w{color:#f93;} .c{color:#c45;} span{white-space:pre-wrap;}"));

    QElapsedTimer clock;
    clock.start();
    dialog.showLog();
    mustHappen(QTest::qWaitForWindowExposed(&dialog), "the log window's showing");
    const double showMs = clock.nsecsElapsed() / 1e6;

    StallMeter meter;
    meter.start();
    std::atomic<bool> stop = false;
    QList<QThread*> threads;
    for (int t = 0; t < 4; ++t) {
        threads.append(QThread::create([&stop, t]() {
            int n = 0;
            while (!stop.load()) {
                qWarning("worker %d line %d", t, n++);
                // A line every 4 ms is at most 250 a second for each thread, so 1000 for the four.
                QThread::msleep(4);
            }
        }));
        threads.last()->start();
    }
    // Unlike a sleep, this keeps the event loop running, so the dialog can take in the lines and
    // the meter sees real stalls.
    QTest::qWait(3000);
    stop = true;
    // The workers read the local flag by reference and must be joined before it goes out of scope.
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    // Gives events still queued from the last lines time to run while the meter is on.
    QTest::qWait(200);
    meter.stop();
    std::printf("show with 1000 kept lines: %.1f ms (goal 50)\n", showMs);
    std::printf("longest GUI stall while 4 threads log 1000 lines/s for 3 s: %.1f ms\n", meter.longest);
    // The global points at a local object and is cleared before that is destroyed.
    settingsHandler = nullptr;
    return 0;
}
