// The application's settings window: filling it with its pages on first use (the window's
// createSettingsUi), its first showing until painted, and the wall time of a whole
// "--print-settings" run of the program. Goals: under 150 ms for each of the first two. Run it
// under a real display for the showing (xvfb-run -a build/bin/bench_settingswindow); the program
// run uses the offscreen platform.
#include "BenchTiming.h"
#include "actions/ActionHandler.h"
#include "core/LoggingHandler.h"
#include "core/SettingsHandler.h"
#include "settingsui/CustomizeWindow.h"
#include "settingsui/MainFrame.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "transfer/LocalServer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

struct SettingsPagesBench
{
    static CustomizeWindow* makeSettingsWindow(MainWindow& window) { return MainWindowTestAccess::frame(window)->settingsWindow(); }
};

namespace {

// Takes a copy to sort, so the caller's samples keep their order and front() still means the first
// round. Seven values give index 3, the middle one; an empty list gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Milliseconds, one entry per round in each list, in the order the rounds ran.
struct Figures
{
    std::vector<double> fill;
    std::vector<double> show;
};

// Builds the handlers, the server and the main window anew and takes them down again, so that each
// round measures a first use of the settings window.
void measureWindow(Figures& figures)
{
    LoggingHandler logging;
    QThreadPool pool;
    QCommandLineParser parser;
    Application::declareOptions(parser);
    // Only the program name is parsed, so the options keep their defaults.
    parser.parse({QStringLiteral("brimlow")});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.ini"));
    // The temporary QSettings object writes its value to the file when it is destroyed at the end
    // of the statement, so the file is complete before SettingsHandler is created below.
    QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("General_Settings/TemporaryDirectory"), dir.path());
    QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("Analytics_Settings/AllowAnalytics"), false);
    SettingsHandler::setSettingsFilePath(file);
    auto handler = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
    settingsHandler = handler.get();
    auto actions = std::make_unique<ActionHandler>(nullptr);
    ActionHandler::setInstance(actions.get());
    {
        // The inner block ends the server's life while the pool, the handlers and the logging
        // still exist.
        LocalServer server(pool);
        auto* window = new MainWindow(server, pool, parser, logging);
        window->completeWindow();
        window->show();
        (void)QTest::qWaitForWindowExposed(window);
        // Lets the main window finish its own showing first, so that this work does not fall into
        // the times below.
        QCoreApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        CustomizeWindow* settings = SettingsPagesBench::makeSettingsWindow(*window);
        figures.fill.push_back(double(timer.nsecsElapsed()) / 1e6);

        // Restarted so that the showing does not include the time for filling the pages.
        timer.restart();
        settings->show();
        (void)QTest::qWaitForWindowExposed(settings);
        // Until the first frame is painted.
        settings->repaint();
        QCoreApplication::processEvents();
        figures.show.push_back(double(timer.nsecsElapsed()) / 1e6);
        settings->hide();
        // The window was given references to the server, the pool and the parser, so it is deleted
        // before any of them goes away.
        delete window;
    }
    // Jobs still running in the pool could use the global handlers, so they are waited for before
    // those are reset.
    pool.waitForDone();
    ActionHandler::setInstance(nullptr);
    actions.reset();
    handler.reset();
    settingsHandler = nullptr;
}

// Returns the wall time in milliseconds from starting the process to its exit, including its
// start-up.
double printSettingsRun(const QString& program)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("s.ini"));
    QSettings(settings, QSettings::IniFormat)
        .setValue(QStringLiteral("General_Settings/TemporaryDirectory"), dir.filePath(QStringLiteral("temp")));
    // Starts from the full environment and overrides two entries, so the child still finds its
    // libraries and other settings. Its runtime directory becomes the temporary folder, which is
    // removed after the run.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    QProcess process;
    process.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {QStringLiteral("--settings"), settings, QStringLiteral("--print-settings"),
                            dir.filePath(QStringLiteral("settings.json"))});
    process.waitForFinished(60000);
    // Read before the checks below, so looking for the output file is not counted.
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // An exit code of 0 is not enough; the output file must exist too. A failed run is only
    // reported, and its time still goes into the median.
    if (process.exitCode() != 0 || !QFile::exists(dir.filePath(QStringLiteral("settings.json"))))
        std::printf("the --print-settings run failed (exit code %d)\n", process.exitCode());
    return ms;
}

} // namespace

// The window is measured in this process seven times; the program run is a separate process,
// started five times.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    constexpr int rounds = 7;
    Figures figures;
    for (int r = 0; r < rounds; ++r)
        measureWindow(figures);
    std::printf("settings window filled with its pages on first use: median %.1f ms, first %.1f ms (goal < 150 ms)\n",
                median(figures.fill), figures.fill.front());
    std::printf("settings window's first showing until painted: median %.1f ms, first %.1f ms (goal < 150 ms)\n",
                median(figures.show), figures.show.front());

    // The program is looked up in the folder of this benchmark's own executable, whatever the
    // current directory is.
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("brimlow"));
    std::vector<double> runs;
    for (int r = 0; r < 5; ++r)
        runs.push_back(printSettingsRun(program));
    std::printf("--print-settings, whole program run: median %.0f ms\n", median(runs));
    return 0;
}
