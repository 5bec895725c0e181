/*
 * Builds a main window over a settings file made for each test function. setUp stores the given
 * values before it starts the settings handler, and createWindow only constructs the window, with
 * no call to completeWindow.
 */
#include "helper_WindowFixture.h"

#include "core/LoggingHandler.h"
#include "images/LocalServer.h"
#include "shell/MainWindow.h"

#include <QStandardPaths>

WindowFixture::WindowFixture() = default;
WindowFixture::~WindowFixture() = default;

void WindowFixture::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    logging = std::make_unique<LoggingHandler>();
    pool = std::make_unique<QThreadPool>();
}

void WindowFixture::cleanupTestCase()
{
    logging.reset();
}

bool WindowFixture::setUp(const QString& settingsFileName, const QVariantMap& stored)
{
    if (!settings.setUp(settingsFileName))
        return false;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        settings.store(it.key(), it.value());
    settings.startHandler();
    server = std::make_unique<LocalServer>(*pool);
    return true;
}

void WindowFixture::createWindow()
{
    window = new MainWindow(*server, *pool, parser, *logging);
}

void WindowFixture::tearDown()
{
    delete window.data();
    server.reset();
    // Jobs left in the shared pool would otherwise run on into the next test function.
    pool->waitForDone();
    settings.tearDown();
}
