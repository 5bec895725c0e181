#pragma once

#include <QApplication>
#include <QCommandLineParser>
#include <QList>
#include <QThreadPool>
#include <QUrl>
#include <memory>

// The process-wide flags isDevMode and isTabletMode, which the application sets from its command line.
#include "core/ProcessFlags.h"

class ImageMagickHandler;
class LocalCommandHandler;
class LocalServer;
class LoggingHandler;
class MainWindow;
class SettingsHandler;

// The program's application object: owns the services that must exist before any window (logging,
// worker pool, command line, settings) and creates the global action handler. Once the event loop
// runs it decides whether this process is needed at all: files of its command line may go to an
// instance that is already running. The setting "OpenFilesIn" decides where files go when this
// instance starts, when another instance sends files and when the system asks to open a file.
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
    // Prints the help or version text and ends the process when the command line asks for one,
    // before any window system is reached; without a window system, does the same with what is
    // wrong with the command line. Otherwise, when only listings or the command help are asked for
    // and there is no window system, chooses the platform that needs no display.
    static void answerInformationOptions(int& argc, char** argv);

protected:
    bool event(QEvent* event) override;

private:
    friend class TestApplication;

    void chooseSettingsFile();
    void applySettingOptions();

    // The stored "OpenFilesIn", read anew each time so that a change in the settings counts.
    static OpenInMode openInMode();
    // True when another instance took the files.
    bool checkIfOtherInstanceClaimsFile(const QList<QString>& paths);
    // The local command "openFiles": another instance hands over its command line's files.
    void handleOpenFilesCommand(const QByteArray& data, LocalCommandHandler* handler);
    // Whether the window's scene is the file.
    bool isFileOpen(const QString& path) const;
    void openHere(const QList<QUrl>& urls);
    void raiseWindow();

    MainWindow* mainWindow = nullptr;
    bool windowReady = false;
    // Declared in the reverse of the order of destruction.
    QList<QUrl> pendingFiles;
    std::unique_ptr<LoggingHandler> loggingHandler;
    std::unique_ptr<QCommandLineParser> commandLineParser;
    std::unique_ptr<SettingsHandler> settingsHandler;
    std::unique_ptr<QThreadPool> workerPool;
    std::unique_ptr<LocalServer> localServer;
    std::unique_ptr<ImageMagickHandler> imageMagickHandler;
};

