// The application object in-process: what its constructor sets up for everything that follows.
#include "actions/ActionHandler.h"
#include "core/LoggingHandler.h"
#include "core/SettingsHandler.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

class TestApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructorSetsUpServices()
    {
        auto* app = qobject_cast<Application*>(QCoreApplication::instance());
        QVERIFY(app);
        QVERIFY(settingsHandler);
        QCOMPARE(settingsHandler->appVersion(), QStringLiteral("2.1.0.beta6"));
        QVERIFY(ActionHandler::instance());
        QCOMPARE(ActionHandler::instance()->parent(), app);
        QCOMPARE(QThreadPool::globalInstance()->threadPriority(), QThread::LowestPriority);
        QVERIFY(isDevMode());
        QVERIFY(!isTabletMode());
    }

    void workerPoolIsLowestPriority()
    {
        auto* app = qobject_cast<Application*>(QCoreApplication::instance());
        QThreadPool* pool = app->workerPool.get();
        QVERIFY(pool);
        QCOMPARE(pool->objectName(), QStringLiteral("Brimlow Worker"));
        QCOMPARE(pool->threadPriority(), QThread::LowestPriority);
        QThread::Priority seen = QThread::InheritPriority;
        pool->start([&seen] { seen = QThread::currentThread()->priority(); });
        QVERIFY(pool->waitForDone(10000));
        QCOMPARE(seen, QThread::LowestPriority);
    }

    void settingOptionAppliedBeforeWindows()
    {
        QCOMPARE(settingsHandler->value(QStringLiteral("General Settings/OpenFilesIn")).toString(),
                 QStringLiteral("CurrentWindow"));
    }

    // Last: it ends with the window gone, which ends the program.
    void setupShowsTheWindowUntilItCloses()
    {
        auto* app = qobject_cast<Application*>(QCoreApplication::instance());
        app->setupUi();
        QVERIFY(app->localServer);
        QPointer<MainWindow> window = app->mainWindow;
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(600, 400));

        QVERIFY(window->close());
        QTRY_VERIFY(!window);
        QVERIFY(!app->mainWindow);
    }
};

int main(int argc, char* argv[])
{
    QTemporaryDir dir;
    const QByteArray settings = dir.filePath(QStringLiteral("app.ini")).toLocal8Bit();
    QByteArray arg0 = argv[0];
    QByteArray a1 = "--settings", a3 = "--force-dev-mode", a4 = "--setting", a5 = "OpenFilesIn=CurrentWindow";
    QByteArray a2 = settings;
    char* appArgv[] = {arg0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), nullptr};
    int appArgc = 6;
    int result = 0;
    {
        Application app(appArgc, appArgv);
        TestApplication test;
        char* testArgv[] = {arg0.data(), nullptr};
        result = QTest::qExec(&test, 1, testArgv);
    }
    // Teardown left nothing global behind.
    if (settingsHandler != nullptr || ActionHandler::instance() != nullptr)
        return 1;
    return result;
}

#include "tst_application.moc"
