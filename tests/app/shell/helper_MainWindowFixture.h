#pragma once

#include "../scene/helper_SettingsFixture.h"
#include "helper_DesktopHome.h"

#include <QCommandLineParser>
#include <QStringList>
#include <memory>

class LocalServer;
class LoggingHandler;
class MainWindow;
class QThreadPool;

// What the program gives its main window: a private settings file with a fresh action registry,
// a logging handler, a worker pool and a local server of its own. Soft assertions raised while it
// is set up are collected instead of reported.
class MainWindowFixture
{
public:
    MainWindowFixture();
    ~MainWindowFixture();

    // Before each test; false when the settings folder could not be made. The instances of the
    // test find only each other: their temporary root lies in the test's own folder.
    bool setUp();
    // The command line of the next window, after the program's name; none unless set.
    void setArguments(const QStringList& arguments);
    // The window as the program builds it; it deletes itself when closed.
    MainWindow* createWindow();
    // The window shown at the size the window tests use, once it is on screen; null when it never
    // got there.
    MainWindow* createShownWindow();
    // After each test, once the windows are gone.
    void tearDown();

    QStringList asserts;
    SettingsFixture settings;
    // The desktop's per-user folders, inside the settings folder while a test runs.
    std::unique_ptr<DesktopHome> desktopHome;
    std::unique_ptr<LoggingHandler> logging;
    std::unique_ptr<QThreadPool> pool;
    std::unique_ptr<LocalServer> server;
    // The program's options; made again by setUp and setArguments.
    std::unique_ptr<QCommandLineParser> parser;
};
