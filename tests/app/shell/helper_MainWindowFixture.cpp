#include "helper_MainWindowFixture.h"

#include "core/LoggingHandler.h"
#include "images/LocalServer.h"
#include "shell/MainWindow.h"

#include <QStandardPaths>
#include <QThreadPool>

MainWindowFixture::MainWindowFixture() = default;

MainWindowFixture::~MainWindowFixture() = default;

void MainWindowFixture::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    logging = std::make_unique<LoggingHandler>();
    pool = std::make_unique<QThreadPool>();
}

void MainWindowFixture::cleanupTestCase()
{
    logging.reset();
}

bool MainWindowFixture::setUp(const QString& fileName)
{
    return settings.setUp(fileName);
}

MainWindow* MainWindowFixture::createWindow()
{
    settings.startHandler();
    server = std::make_unique<LocalServer>(*pool);
    window = new MainWindow(*server, *pool, parser, *logging);
    return window;
}

void MainWindowFixture::tearDown()
{
    delete window.data();
    server.reset();
    pool->waitForDone();
    settings.tearDown();
}
