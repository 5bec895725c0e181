#include "helper_MainWindowFixture.h"

#include "core/LoggingHandler.h"
#include "core/SoftAssert.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "transfer/LocalServer.h"

#include <QStandardPaths>
#include <QTest>
#include <QThreadPool>

MainWindowFixture::MainWindowFixture()
{
    QStandardPaths::setTestModeEnabled(true);
    logging = std::make_unique<LoggingHandler>();
    pool = std::make_unique<QThreadPool>();
}

MainWindowFixture::~MainWindowFixture()
{
    pool->waitForDone();
    pool.reset();
    logging.reset();
}

bool MainWindowFixture::setUp()
{
    asserts.clear();
    setAssertHook([this](const QString& text) { asserts << text; });
    if (!settings.setUp(QStringLiteral("mainwindow.ini")))
        return false;
    desktopHome = std::make_unique<DesktopHome>(settings.dir->filePath(QStringLiteral("desktop")));
    settings.store(QStringLiteral("General Settings/TemporaryDirectory"), settings.dir->filePath(QStringLiteral("temp")));
    // The consent question of a first start is queued by every window; answered here, so that
    // no test meets it unasked.
    settings.store(QStringLiteral("Analytics Settings/AllowAnalytics"), false);
    setArguments({});
    settings.startHandler();
    server = std::make_unique<LocalServer>(*pool);
    return true;
}

void MainWindowFixture::setArguments(const QStringList& arguments)
{
    parser = std::make_unique<QCommandLineParser>();
    Application::declareOptions(*parser);
    parser->parse(QStringList{QStringLiteral("brimlow")} + arguments);
}

MainWindow* MainWindowFixture::createWindow()
{
    // The whole window, as the user reaches it: a window shown for the user completes itself only
    // after its first frame.
    auto* window = new MainWindow(*server, *pool, *parser, *logging);
    window->completeWindow();
    return window;
}

MainWindow* MainWindowFixture::createShownWindow()
{
    MainWindow* window = createWindow();
    window->resize(900, 700);
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        delete window;
        return nullptr;
    }
    return window;
}

void MainWindowFixture::tearDown()
{
    server.reset();
    pool->waitForDone();
    desktopHome.reset();
    settings.tearDown();
    setAssertHook(nullptr);
}
