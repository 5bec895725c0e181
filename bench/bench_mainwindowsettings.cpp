// The settings section of the main window's set-up: creating the application's settings with their
// handlers, on a fresh settings file and on one where every handled setting holds another value
// than its default (so that every handler runs), beside the whole window construction for scale.
#include "BenchTiming.h"
#include "actions/ActionHandler.h"
#include "core/LoggingHandler.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "transfer/LocalServer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>

#include <cstdio>
#include <memory>

class BenchMainWindowSettings
{
public:
    // Drops the window's settings, as its destructor would, so that the section can run again.
    static void dropSettings(MainWindow& window)
    {
        MainWindowTestAccess::applicationSettings(window).clear();
        delete MainWindowTestAccess::showEmptyScenePlaceholderSetting(window);
        MainWindowTestAccess::showEmptyScenePlaceholderSetting(window) = nullptr;
    }
    static void setupSettings(MainWindow& window) { MainWindowTestAccess::setupSettings(window); }
};

namespace {

struct Figures
{
    double construction = 0;
    double settings = 0;
};

Figures measure(bool changedValues, int rounds)
{
    LoggingHandler logging;
    QThreadPool pool;
    // The program's options with none given: each window starts as a plain start would.
    QCommandLineParser parser;
    Application::declareOptions(parser);
    parser.parse({QStringLiteral("brimlow")});
    Figures figures;
    for (int r = 0; r < rounds; ++r) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bench.ini"));
        if (changedValues) {
            QSettings ini(file, QSettings::IniFormat);
            const QList<QPair<const char*, QVariant>> values = {
                {"General_Settings/Embed_Local_Files", false}, {"General_Settings/DoubleClickTaskbarToMaximize", false},
                {"General_Settings/MoveThreshold", 9},         {"General_Settings/ResizeBorder", 4},
                {"General_Settings/PopupLabelEnabled", false}, {"Appearance/MainWindowBorder", false},
                {"General_Settings/ScaleOnResize", true},      {"General_Settings/DrawImageBorders", 1},
                {"General_Settings/TrackpadGestures", false},  {"General_Settings/TransformGizmo", false},
                {"General_Settings/ActivateSelectedImages", false}, {"General_Settings/Redos", 50},
                {"General_Settings/Alignment_Padding", 4},     {"General_Settings/PerformanceMode", "InMemory"},
                {"General_Settings/CPUUsage", 0.5},            {"General_Settings/DefaultImageSampling", "Nearest neighbor"},
            };
            for (const auto& [key, value] : values)
                ini.setValue(QString::fromLatin1(key), value);
        }
        // The window's instance meets no other: its temporary root is the round's own.
        QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("General_Settings/TemporaryDirectory"), dir.path());
        SettingsHandler::setSettingsFilePath(file);
        auto handler = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
        settingsHandler = handler.get();
        auto actions = std::make_unique<ActionHandler>(nullptr);
        ActionHandler::setInstance(actions.get());
        {
            LocalServer server(pool);
            QElapsedTimer timer;
            timer.start();
            auto* window = new MainWindow(server, pool, parser, logging);
            window->completeWindow();
            figures.construction += double(timer.nsecsElapsed()) / 1e6;

            // Again on the built window, with the values the file gave.
            BenchMainWindowSettings::dropSettings(*window);
            timer.restart();
            BenchMainWindowSettings::setupSettings(*window);
            figures.settings += double(timer.nsecsElapsed()) / 1e6;
            delete window;
        }
        pool.waitForDone();
        ActionHandler::setInstance(nullptr);
        actions.reset();
        handler.reset();
        settingsHandler = nullptr;
    }
    figures.construction /= rounds;
    figures.settings /= rounds;
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    constexpr int rounds = 10;
    const Figures fresh = measure(false, rounds);
    const Figures changed = measure(true, rounds);
    std::printf("settings section of the main window's set-up, fresh file: %.2f ms (whole window: %.2f ms)\n",
                fresh.settings, fresh.construction);
    std::printf("settings section with every handler running: %.2f ms (whole window: %.2f ms)\n", changed.settings,
                changed.construction);
    return 0;
}
