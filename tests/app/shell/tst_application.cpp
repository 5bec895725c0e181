// The application object in-process: what its constructor sets up for everything that follows, its
// set-up of the window, and where files go that the system or another instance hands it. The test
// process is a full instance: it has a local server in a socket folder and temporary root of its
// own, which the real program started by some cases shares.
#include "BrimlowVersion.h"
#include "actions/ActionHandler.h"
#include "core/LoggingHandler.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "files/SaveLoadHandler.h"
#include "helper_ProgramRoot.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageMagickHandler.h"
#include "images/MagickAdapter.h"
#include "scene/GraphicsScene.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "transfer/LocalCommandHandler.h"
#include "transfer/LocalMessageUtils.h"
#include "transfer/LocalServer.h"
#include "widgets/DocumentPictures.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMutex>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <memory>
#include <utility>

namespace applicationtest {

// Folders of the test process made before the application, shared with the programs it starts.
QString applicationTestRoot;

enum class SceneState { Cleared, Items, SceneFile };
enum class Outcome { Here, NewInstance, Raised, Nothing };

QByteArray fileListData(const QStringList& files)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << files;
    return data;
}

// Another instance that takes every file offered: a local server in the temporary root of the
// test, answering "openFiles" from a thread of its own while this thread waits for the answer.
class ClaimingInstance
{
public:
    ClaimingInstance()
        : server(std::make_unique<LocalServer>(pool))
        , context(std::make_unique<QObject>())
    {
        server->registerCommand(QStringLiteral("openFiles"), context.get(),
                                [this](const QByteArray& data, LocalCommandHandler* handler) {
                                    {
                                        QMutexLocker locker(&mutex);
                                        QStringList files;
                                        readLocalStringList(data, &files);
                                        requests.append(files);
                                    }
                                    QByteArray reply;
                                    QDataStream stream(&reply, QIODevice::WriteOnly);
                                    stream.setVersion(QDataStream::Qt_5_15);
                                    stream << true;
                                    handler->write(reply);
                                    Q_EMIT handler->finishExpected();
                                });
        thread.start();
        server->moveToThread(&thread);
        context->moveToThread(&thread);
    }

    ~ClaimingInstance()
    {
        // Its objects end in their own thread.
        QMetaObject::invokeMethod(
            context.get(),
            [this] {
                server.reset();
                context.reset();
            },
            Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }

    QList<QStringList> takeRequests()
    {
        QMutexLocker locker(&mutex);
        return std::exchange(requests, {});
    }

private:
    QThreadPool pool;
    QThread thread;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<QObject> context;
    QMutex mutex;
    QList<QStringList> requests;
};

} // namespace applicationtest

Q_DECLARE_METATYPE(applicationtest::SceneState)
Q_DECLARE_METATYPE(applicationtest::Outcome)

class TestApplication : public QObject
{
    Q_OBJECT

    using SceneState = applicationtest::SceneState;
    using Outcome = applicationtest::Outcome;

private:
    QTemporaryDir files;
    QString picture;
    QString otherPicture;
    QString scenePath;
    QList<QStringList> started;

    static Application* app() { return qobject_cast<Application*>(QCoreApplication::instance()); }

    static void setMode(Application::OpenInMode mode)
    {
        Setting(QStringLiteral("OpenFilesIn"), QVariant::fromValue(Application::NewWindow), 2, 0,
                QStringLiteral("General Settings"))
            .setValue(QVariant::fromValue(mode));
    }

    static QString writePicture(const QString& path, const QColor& color)
    {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(color);
        return image.save(path) ? path : QString();
    }

    static int imagesFrom(const QString& path)
    {
        int count = 0;
        const QList<GraphicsItem*> items = MainWindowTestAccess::scene(*app()->mainWindow)->graphicsItems();
        for (GraphicsItem* item : items) {
            auto* image = qobject_cast<GraphicsImageItem*>(item);
            if (image && image->origin() == path)
                ++count;
        }
        return count;
    }

    // Brings the window's scene into the state, with no load running afterwards.
    bool prepareScene(SceneState state)
    {
        MainWindow* window = app()->mainWindow;
        if (!QTest::qWaitFor([&] { return !window->isLoading(); }, 30000))
            return false;
        if (state == SceneState::Cleared) {
            window->clearForRestart();
            return window->isSceneCleared() && window->currentScenePath().isEmpty();
        }
        if (window->isSceneCleared()) {
            window->handleOpenFileRequest({ QUrl::fromLocalFile(picture) });
            if (!QTest::qWaitFor([&] { return !window->isLoading() && imagesFrom(picture) == 1; }, 30000))
                return false;
        }
        if (state == SceneState::SceneFile && window->currentScenePath() != scenePath) {
            QSignalSpy saved(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::saveFinished);
            MainWindowTestAccess::saveLoadHandler(*window)->save(scenePath);
            if (!QTest::qWaitFor([&] { return saved.count() == 1 && !window->isLoading(); }, 30000))
                return false;
        }
        return !window->isSceneCleared()
            && (state != SceneState::SceneFile || window->currentScenePath() == scenePath);
    }

    // Another top-level window takes the focus, so that raising the main window shows.
    std::unique_ptr<QWidget> activateOtherWindow()
    {
        auto other = std::make_unique<QWidget>();
        other->resize(100, 100);
        other->show();
        other->activateWindow();
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == other.get(); }, 10000))
            return nullptr;
        return other;
    }

    // What a policy row compares with afterwards.
    struct Before
    {
        int images = 0;
        int items = 0;
        int sessions = 0;
        // Active while the main window is expected to come to the front.
        std::unique_ptr<QWidget> otherWindow;
    };

    // The scene in its state, the mode set and the counts taken before the file goes anywhere.
    bool beginRow(Application::OpenInMode mode, SceneState state, Outcome outcome,
                  const QString& file, Before& before)
    {
        if (!prepareScene(state))
            return false;
        if (outcome == Outcome::Raised && !(before.otherWindow = activateOtherWindow()))
            return false;
        setMode(mode);
        started.clear();
        MainWindow* window = app()->mainWindow;
        before.images = imagesFrom(file);
        before.items = int(MainWindowTestAccess::scene(*window)->graphicsItems().size());
        before.sessions = window->loadSessionCount();
        return true;
    }

    void checkOutcome(Outcome outcome, const QString& file, const Before& before)
    {
        MainWindow* window = app()->mainWindow;
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 30000);
        // Nothing opened is no load at all.
        QCOMPARE(window->loadSessionCount() > before.sessions, outcome == Outcome::Here);
        if (outcome == Outcome::NewInstance) {
            QCOMPARE(started.size(), 1);
            QCOMPARE(started.first().first(), QCoreApplication::applicationFilePath());
            // The path comes last, after "--", whatever it starts with.
            QCOMPARE(started.first().mid(started.first().size() - 2), (QStringList { QStringLiteral("--"), file }));
        } else {
            QVERIFY(started.isEmpty());
        }
        if (outcome == Outcome::Here)
            QCOMPARE(imagesFrom(file), before.images + 1);
        else
            QCOMPARE(MainWindowTestAccess::scene(*window)->graphicsItems().size(), before.items);
        if (outcome == Outcome::Raised)
            QTRY_COMPARE(QApplication::activeWindow(), window);
    }

    void policyRows()
    {
        QTest::addColumn<Application::OpenInMode>("mode");
        QTest::addColumn<SceneState>("state");
        QTest::addColumn<bool>("sceneFileAsked");
        // Another instance runs that takes every file.
        QTest::addColumn<bool>("claimedElsewhere");
        QTest::addColumn<Outcome>("outcome");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(files.isValid());
        picture = writePicture(files.filePath(QStringLiteral("red.png")), Qt::red);
        otherPicture = writePicture(files.filePath(QStringLiteral("-blue.png")), Qt::blue);
        QVERIFY(!picture.isEmpty() && !otherPicture.isEmpty());
        scenePath = files.filePath(QStringLiteral("board.brw"));
    }

    void constructorSetsUpServices()
    {
        auto* app = qobject_cast<Application*>(QCoreApplication::instance());
        QVERIFY(app);
        QVERIFY(settingsHandler);
        QCOMPARE(settingsHandler->appVersion(), QString::fromLatin1(brimlowVersion));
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

    // The first setting of the key made takes the option's value, before any window exists.
    void settingOptionAppliedBeforeWindows()
    {
        QCOMPARE(Application::openInMode(), Application::CurrentWindow);
        QCOMPARE(settingsHandler->value(QStringLiteral("General Settings/OpenFilesIn")).toString(),
                 QStringLiteral("CurrentWindow"));
    }

    // Before the window exists every file waits for it, whatever the mode: the instance is only
    // starting and its scene is still empty.
    void filesWaitForTheWindow_data()
    {
        QTest::addColumn<Application::OpenInMode>("mode");
        QTest::newRow("current window") << Application::CurrentWindow;
        QTest::newRow("new window") << Application::NewWindow;
        QTest::newRow("new or existing") << Application::NewOrExisting;
    }

    void filesWaitForTheWindow()
    {
        QFETCH(Application::OpenInMode, mode);
        QVERIFY(!app()->mainWindow);
        QVERIFY(!app()->windowReady);
        setMode(mode);
        const qsizetype before = app()->pendingFiles.size();
        QCoreApplication::postEvent(app(), new QFileOpenEvent(picture));
        QCoreApplication::sendPostedEvents(app(), QEvent::FileOpen);
        QCOMPARE(app()->pendingFiles.size(), before + 1);
        QCOMPARE(app()->pendingFiles.last(), QUrl::fromLocalFile(picture));
        setMode(Application::CurrentWindow);
    }

    void setupBuildsTheWindowAndOpensWaitingFiles()
    {
        Application* application = app();
        application->setupUi();
        // Starting leaves the image library unloaded until an image needs it.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("libMagickCore"));
        QVERIFY(!MagickAdapter::isStarted());
        QVERIFY(application->localServer);
        QPointer<MainWindow> window = application->mainWindow;
        QVERIFY(window);
        QVERIFY(application->windowReady);
        QVERIFY(window->isVisible());
        QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The settings finish loading once the window has completed itself after its first frame.
        QTRY_VERIFY(window->isComplete());
        QVERIFY(!settingsHandler->isLoading());

        // The image library's folder lies in the instance's temporary root, under its resource name.
        QVERIFY(application->imageMagickHandler);
        QCOMPARE(application->localServer->registeredTempResources().value(QStringLiteral("imagemagick"), -1), 0);
        const QString libraryFolder = application->imageMagickHandler->temporaryPath();
        QVERIFY(libraryFolder.startsWith(application->localServer->getTempFolder(QStringLiteral("imagemagick"))));
        QVERIFY(QFileInfo(libraryFolder).isDir());

        // The files that came before the window are all opened, and the list stays.
        QCOMPARE(application->pendingFiles.size(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading() && imagesFrom(picture) == 3, 30000);
        QCOMPARE(application->pendingFiles.size(), 3);
        MainWindowTestAccess::processStarter(*window) = [this](const QString& program, const QStringList& arguments) {
            started.append(QStringList { program } + arguments);
            return true;
        };
    }

    void fileOpenEventPolicy_data()
    {
        policyRows();
        QTest::newRow("current window, scene has items")
            << Application::CurrentWindow << SceneState::Items << false << false << Outcome::Here;
        QTest::newRow("current window, the scene's file")
            << Application::CurrentWindow << SceneState::SceneFile << true << false << Outcome::Here;
        QTest::newRow("current window asks nobody")
            << Application::CurrentWindow << SceneState::Items << false << true << Outcome::Here;
        QTest::newRow("new window, cleared scene")
            << Application::NewWindow << SceneState::Cleared << false << false << Outcome::Here;
        QTest::newRow("new window, scene has items")
            << Application::NewWindow << SceneState::Items << false << false << Outcome::NewInstance;
        QTest::newRow("new window, the scene's file")
            << Application::NewWindow << SceneState::SceneFile << true << false << Outcome::NewInstance;
        QTest::newRow("new window asks nobody")
            << Application::NewWindow << SceneState::Items << false << true << Outcome::NewInstance;
        QTest::newRow("new or existing, the scene's file")
            << Application::NewOrExisting << SceneState::SceneFile << true << false << Outcome::Raised;
        QTest::newRow("new or existing, other file")
            << Application::NewOrExisting << SceneState::SceneFile << false << false << Outcome::NewInstance;
        QTest::newRow("new or existing, cleared scene")
            << Application::NewOrExisting << SceneState::Cleared << false << false << Outcome::Here;
        QTest::newRow("new or existing, another instance has it")
            << Application::NewOrExisting << SceneState::Items << false << true << Outcome::Nothing;
    }

    void fileOpenEventPolicy()
    {
        QFETCH(Application::OpenInMode, mode);
        QFETCH(SceneState, state);
        QFETCH(bool, sceneFileAsked);
        QFETCH(bool, claimedElsewhere);
        QFETCH(Outcome, outcome);
        MainWindow* window = app()->mainWindow;
        QVERIFY(window);
        // A scene file opened here replaces the scene; a picture named like an option stays a file.
        const QString file = sceneFileAsked ? scenePath : otherPicture;
        Before before;
        QVERIFY(beginRow(mode, state, outcome, file, before));
        std::unique_ptr<applicationtest::ClaimingInstance> another;
        if (claimedElsewhere)
            another = std::make_unique<applicationtest::ClaimingInstance>();

        QCoreApplication::postEvent(app(), new QFileOpenEvent(file));
        QCoreApplication::sendPostedEvents(app(), QEvent::FileOpen);
        // The decision is taken at once: a load runs from now on, or nothing does.
        QCOMPARE(window->isLoading(), outcome == Outcome::Here);
        if (sceneFileAsked && outcome == Outcome::Here) {
            // The scene file is loaded in place of the scene.
            QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 30000);
            QCOMPARE(window->currentScenePath(), scenePath);
            QVERIFY(window->loadSessionCount() > before.sessions);
            QVERIFY(started.isEmpty());
        } else {
            checkOutcome(outcome, file, before);
        }
        // Only the mode that looks for the window with the scene asks the others, with the file.
        if (another) {
            const QList<QStringList> asked = another->takeRequests();
            const QList<QStringList> expected =
                mode == Application::NewOrExisting ? QList<QStringList> { { file } } : QList<QStringList>();
            QCOMPARE(asked, expected);
        }
        setMode(Application::CurrentWindow);
    }

    // The receiving side of "openFiles": the instance's own mode decides the answer. Data that
    // cannot be read is an empty list.
    void openFilesCommand_data()
    {
        QTest::addColumn<Application::OpenInMode>("mode");
        QTest::addColumn<SceneState>("state");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("reply");
        QTest::addColumn<Outcome>("outcome");

        QByteArray huge;
        {
            QDataStream stream(&huge, QIODevice::WriteOnly);
            stream << quint32(0xFFFFFFFF) << QStringLiteral("a");
        }
        const QByteArray cut = applicationtest::fileListData({ QStringLiteral("/pictures/a.png") }).left(10);
        // Filled in by the test: the scene file and the picture.
        const QByteArray sceneFile("scene");
        const QByteArray picture("picture");
        QTest::newRow("current window opens")
            << Application::CurrentWindow << SceneState::Items << picture << true << Outcome::Here;
        QTest::newRow("new window opens beside items")
            << Application::NewWindow << SceneState::Items << picture << true << Outcome::Here;
        QTest::newRow("new or existing, has the scene")
            << Application::NewOrExisting << SceneState::SceneFile << sceneFile << true << Outcome::Raised;
        QTest::newRow("new or existing, other file")
            << Application::NewOrExisting << SceneState::SceneFile << picture << false << Outcome::Nothing;
        QTest::newRow("new or existing, no files")
            << Application::NewOrExisting << SceneState::SceneFile << applicationtest::fileListData(QStringList())
            << false << Outcome::Nothing;
        QTest::newRow("current window, count beyond the data")
            << Application::CurrentWindow << SceneState::Items << huge << true << Outcome::Nothing;
        QTest::newRow("new window, cut data")
            << Application::NewWindow << SceneState::Items << cut << true << Outcome::Nothing;
        QTest::newRow("new or existing, cut data")
            << Application::NewOrExisting << SceneState::SceneFile << cut << false << Outcome::Nothing;
    }

    void openFilesCommand()
    {
        QFETCH(Application::OpenInMode, mode);
        QFETCH(SceneState, state);
        QFETCH(QByteArray, data);
        QFETCH(bool, reply);
        QFETCH(Outcome, outcome);
        QVERIFY(app()->mainWindow);
        QString file = otherPicture;
        if (data == "scene")
            data = applicationtest::fileListData({ file = scenePath });
        else if (data == "picture")
            data = applicationtest::fileListData({ otherPicture });
        Before before;
        QVERIFY(beginRow(mode, state, outcome, file, before));

        // The command is answered on this thread's event loop, so it is sent from another.
        bool connected = false;
        QList<QByteArray> replies;
        const QString key = app()->localServer->serverKey();
        std::unique_ptr<QThread> sender(QThread::create([&] {
            connected = LocalServer::sendCommandTo(key, QStringLiteral("openFiles"), data, 10000,
                                                   [&replies](const QByteArray& bytes) { replies.append(bytes); });
        }));
        sender->start();
        QTRY_VERIFY_WITH_TIMEOUT(sender->isFinished(), 30000);
        QVERIFY(connected);
        QCOMPARE(replies.size(), 1);
        QDataStream stream(replies.first());
        stream.setVersion(QDataStream::Qt_5_15);
        bool accepted = !reply;
        stream >> accepted;
        QCOMPARE(stream.status(), QDataStream::Ok);
        QVERIFY(stream.atEnd());
        QCOMPARE(accepted, reply);
        checkOutcome(outcome, file, before);
        setMode(Application::CurrentWindow);
    }

    // A real second start whose file is this instance's scene: this instance answers, comes to
    // the front, and the second start ends. The second start names the file relative to its own
    // working folder.
    void secondStartWithTheSceneFileEnds()
    {
        const QString program = QStringLiteral(BRIMLOW_BIN_DIR "/brimlow");
        QVERIFY2(QFileInfo::exists(program), qPrintable(program));
        Before before;
        QVERIFY(beginRow(Application::NewOrExisting, SceneState::SceneFile,
                         Outcome::Raised, scenePath, before));

        QProcess second;
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.setProcessEnvironment(ProgramRoot::environment(applicationtest::applicationTestRoot));
        second.setWorkingDirectory(QFileInfo(scenePath).absolutePath());
        const QString settings = QDir(applicationtest::applicationTestRoot).filePath(QStringLiteral("second.ini"));
        second.start(program, { QStringLiteral("--settings"), settings,
                                QStringLiteral("--setting"), QStringLiteral("OpenFilesIn=NewOrExisting"),
                                QFileInfo(scenePath).fileName() });
        QVERIFY2(second.waitForStarted(30000), qPrintable(second.errorString()));
        // This instance answers on its event loop while the other waits for the answer.
        const bool ended = QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 60000);
        if (!ended) {
            second.kill();
            second.waitForFinished(10000);
        }
        const QByteArray log = second.readAll();
        QVERIFY2(ended, log.constData());
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(log.contains("Passed files to already running instance, quitting."), log.constData());
        checkOutcome(Outcome::Raised, scenePath, before);
        setMode(Application::CurrentWindow);
    }

    // The pictures of notes, comments and HTML windows are read as the canvas reads them: a 16-bit
    // PNG with a transparent colour, which Qt's reader shows in stripes, keeps its pixels.
    void documentPicturesAreReadAsOnTheCanvas()
    {
        const QString kinds = QStringLiteral(BRIMLOW_TEST_DATA "/images/misread/");
        QFile file(kinds + QStringLiteral("png16-rgb-transparent.png"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QImage expected = QImage(kinds + QStringLiteral("png16-rgb-transparent.expected.png"))
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage shown = DocumentPictures::decode(file.readAll(), DecodeContext(), nullptr, QSize(2048, 2048))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown.size(), expected.size());
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                QVERIFY2(qAbs(qRed(a) - qRed(b)) <= 1 && qAbs(qGreen(a) - qGreen(b)) <= 1 && qAbs(qBlue(a) - qBlue(b)) <= 1
                             && qAbs(qAlpha(a) - qAlpha(b)) <= 1,
                         qPrintable(QStringLiteral("at %1,%2: %3 instead of %4").arg(x).arg(y).arg(a, 8, 16).arg(b, 8, 16)));
            }
        }
    }

    // Last: it ends with the window gone, which ends the program.
    void setupShowsTheWindowUntilItCloses()
    {
        auto* app = qobject_cast<Application*>(QCoreApplication::instance());
        QVERIFY(app->localServer);
        QPointer<MainWindow> window = app->mainWindow;
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(600, 400));

        // Nothing is left to save: the close asks no question.
        window->clearForRestart();
        QVERIFY(window->close());
        QTRY_VERIFY(!window);
        QVERIFY(!app->mainWindow);
    }
};

int main(int argc, char* argv[])
{
    // The instance's socket folder and temporary root are the test's own, and so are those of
    // the programs it starts.
    QTemporaryDir root;
    applicationtest::applicationTestRoot = root.path();
    if (!ProgramRoot::prepare(root.path()))
        return 1;
    const QProcessEnvironment environment = ProgramRoot::environment(root.path());
    for (const char* name : { "XDG_RUNTIME_DIR", "TMPDIR" })
        qputenv(name, environment.value(QString::fromLatin1(name)).toLocal8Bit());

    const QByteArray settings = root.filePath(QStringLiteral("app.ini")).toLocal8Bit();
    // The consent question of a first start would hold the window's event loop: answered before.
    QFile settingsFile(QString::fromLocal8Bit(settings));
    if (!settingsFile.open(QIODevice::WriteOnly) || settingsFile.write("[Analytics_Settings]\nAllowAnalytics=false\n") < 0)
        return 1;
    settingsFile.close();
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
