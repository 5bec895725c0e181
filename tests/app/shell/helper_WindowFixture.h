#pragma once

#include "../scene/helper_SettingsFixture.h"

#include <QCommandLineParser>
#include <QPointer>
#include <QThreadPool>
#include <QVariantMap>
#include <memory>

class LocalServer;
class LoggingHandler;
class MainWindow;

// The main window as the program builds it, over a settings file and an action registry of its
// own that are made afresh for every test function.
class WindowFixture
{
public:
    WindowFixture();
    ~WindowFixture();

    // Once per test case.
    void initTestCase();
    void cleanupTestCase();
    // Per test function: the settings file as an earlier run left it ("Group/Key" to value), then
    // the window.
    bool setUp(const QString& settingsFileName, const QVariantMap& stored = {});
    void createWindow();
    void tearDown();

    SettingsFixture settings;
    std::unique_ptr<LoggingHandler> logging;
    std::unique_ptr<QThreadPool> pool;
    std::unique_ptr<LocalServer> server;
    QCommandLineParser parser;
    QPointer<MainWindow> window;
};
