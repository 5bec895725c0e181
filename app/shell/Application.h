#pragma once

#include <QApplication>
#include <QCommandLineParser>
#include <QList>
#include <QThreadPool>
#include <QUrl>
#include <memory>

// The process-wide flags isDevMode and isTabletMode, which the application sets from its command line.
#include "core/ProcessFlags.h"

class LocalServer;
class LoggingHandler;
class MainWindow;
class SettingsHandler;

// The program's application object: owns the services that must exist before any window (logging,
// worker pool, command line, settings) and creates the global action handler.
class Application : public QApplication
{
    Q_OBJECT

public:
    enum OpenInMode {
        NewWindow = 0,
        CurrentWindow = 1,
        NewOrExisting = 2,
    };
    Q_ENUM(OpenInMode)

    Application(int& argc, char** argv);
    ~Application() override;

    // Queued by main once the event loop runs.
    void setupUi();
    // The program's options and its positional files, declared on the parser.
    static void declareOptions(QCommandLineParser& parser);

private:
    friend class TestApplication;

    void chooseSettingsFile();
    void applySettingOptions();

    MainWindow* mainWindow = nullptr;
    bool windowReady = false;
    // Declared in the reverse of the order of destruction.
    QList<QUrl> pendingFiles;
    std::unique_ptr<LoggingHandler> loggingHandler;
    std::unique_ptr<QCommandLineParser> commandLineParser;
    std::unique_ptr<SettingsHandler> settingsHandler;
    std::unique_ptr<QThreadPool> workerPool;
    std::unique_ptr<LocalServer> localServer;
};

