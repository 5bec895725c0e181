#pragma once

#include "../scene/helper_SettingsFixture.h"
#include "helper_DesktopHome.h"

#include <QCommandLineParser>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <memory>

class LocalServer;
class LoggingHandler;
class MainWindow;
class QThreadPool;

// The main window as the program builds it, over a settings file of its own per test function.
// The logging handler and the worker pool live for the whole test case; the settings, the local
// server and the window for one test function. Between setUp and createWindow a test may write
// the settings file as an earlier run left it, or hand setUp those values ("Group/Key" to value).
class MainWindowSettingsFixture
{
public:
    MainWindowSettingsFixture();
    ~MainWindowSettingsFixture();

    void initTestCase();
    void cleanupTestCase();
    bool setUp(const QString& fileName, const QVariantMap& stored = {});
    // Starts the settings handler, with the values of the command line's option 'setting' given
    // ("Group/Key" and its text), and builds the window.
    MainWindow* createWindow(const QList<QPair<QString, QString>>& settingOptions = {});
    void tearDown();

    SettingsFixture settings;
    // The desktop's per-user folders, inside the settings folder while a test runs.
    std::unique_ptr<DesktopHome> desktopHome;
    std::unique_ptr<LoggingHandler> logging;
    std::unique_ptr<QThreadPool> pool;
    std::unique_ptr<LocalServer> server;
    // The program's options, with no argument given.
    std::unique_ptr<QCommandLineParser> parser;
    QPointer<MainWindow> window;
};
