/*
 * Runs a main window over a settings file that lasts one test function, on a logging handler and
 * thread pool shared by the whole test case. setUp only writes the file; createWindow starts the
 * settings handler on it, so values stored between the two calls are still in time. tearDown goes
 * in reverse, the window first, since it was built on the server, pool and parser.
 */
#include "helper_MainWindowSettingsFixture.h"

#include "core/LoggingHandler.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "transfer/LocalServer.h"

#include <QStandardPaths>
#include <QThreadPool>

MainWindowSettingsFixture::MainWindowSettingsFixture() = default;

MainWindowSettingsFixture::~MainWindowSettingsFixture() = default;

void MainWindowSettingsFixture::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    logging = std::make_unique<LoggingHandler>();
    pool = std::make_unique<QThreadPool>();
}

void MainWindowSettingsFixture::cleanupTestCase()
{
    logging.reset();
}

bool MainWindowSettingsFixture::setUp(const QString& fileName, const QVariantMap& stored)
{
    if (!settings.setUp(fileName))
        return false;
    desktopHome = std::make_unique<DesktopHome>(settings.dir->filePath(QStringLiteral("desktop")));
    // The instances of the test find only each other.
    settings.store(QStringLiteral("General Settings/TemporaryDirectory"), settings.dir->filePath(QStringLiteral("temp")));
    parser = std::make_unique<QCommandLineParser>();
    Application::declareOptions(*parser);
    parser->parse(QStringList{QStringLiteral("brimlow")});
    // Comes after the temporary folder above, so a test can hand in its own value for that key.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        settings.store(it.key(), it.value());
    return true;
}

MainWindow* MainWindowSettingsFixture::createWindow(const QList<QPair<QString, QString>>& settingOptions)
{
    settings.startHandler();
    settingsHandler->setCommandLineValues(settingOptions);
    server = std::make_unique<LocalServer>(*pool);
    window = new MainWindow(*server, *pool, *parser, *logging);
    window->completeWindow();
    // The consent question of a first start waits in the event queue; these tests read the
    // unanswered setting, so the question is kept away rather than answered.
    MainWindowTestAccess::promptSuppression(*window) |= 2;
    return window;
}

void MainWindowSettingsFixture::tearDown()
{
    // Null when the window has already been deleted, for instance by closing; deleting null does
    // nothing.
    delete window.data();
    server.reset();
    // The pool outlives the test function, so its jobs must end before the environment and
    // settings go.
    pool->waitForDone();
    desktopHome.reset();
    settings.tearDown();
}
