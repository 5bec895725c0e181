// The window's start-up in-process: what it opens or offers for a command line, the two questions
// it answers other instances, the updater it makes and its first update check. Other instances
// are local servers of the test on threads of their own, so that they answer while the window's
// constructor waits for them.
#include "files/EmptySceneWidget.h"
#include "helper_MainWindowFixture.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "export/CommandLineExecutor.h"
#include "files/SaveLoadHandler.h"
#include "images/ImageLoader.h"
#include "scene/GraphicsScene.h"
#include "online/AutoUpdater.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "storage/SceneSerializerSqlite.h"
#include "tools/AutoSaveRecoveryDialog.h"
#include "tools/DrawToolbar.h"
#include "transfer/LocalCommandHandler.h"
#include "transfer/LocalServer.h"
#include "widgets/ModalAnswerHook.h"

#include <QDataStream>
#include <QDir>
#include <QImage>
#include <QSemaphore>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <optional>

namespace {

// One recorded call to checkForUpdates. The tests expect flag sets from 0 upwards, so the initial
// -1 cannot pass for one of them; the firstUpdateCheck table uses the same -1 for a row in which
// no check may happen.
struct UpdateCheck
{
    QString applicationPath;
    QString updateUrl;
    QString sceneToReopen;
    int flags = -1;
};

// The checks of every updater made while a test runs; no dialog is shown, nothing is asked.
QList<UpdateCheck> updateChecks;

// Stands in for the updater through the factory that init() installs. The override only records
// its arguments and does not call the base class, so the tests can read updateChecks as soon as
// create() returns, without running the event loop.
class RecordingUpdater : public AutoUpdater
{
public:
    using AutoUpdater::AutoUpdater;

    void checkForUpdates(const QString& applicationPath, const QString& updateUrl, const QString& sceneToReopen,
                         int flags) override
    {
        updateChecks.append({applicationPath, updateUrl, sceneToReopen, flags});
    }
};

// A global, because the window's modifier source is set to a plain function, which cannot capture
// the fixture. A test has to set it before create() if the start-up decision is to see it; init()
// clears it again for each row.
Qt::KeyboardModifiers heldModifiers = Qt::NoModifier;
Qt::KeyboardModifiers injectedModifiers()
{
    return heldModifiers;
}

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

// Another instance of the same temporary root, answering "restoringAutoSaves" from its own thread.
class OtherInstance
{
public:
    // The server is made and its command registered on the calling thread, and only then is it
    // moved to its own. The handler must run there: the window's constructor blocks the calling
    // thread while it waits for the reply, so a server living on that thread could not answer.
    OtherInstance(QThreadPool& pool, bool restoring)
    {
        server = new LocalServer(pool);
        server->registerCommand(QStringLiteral("restoringAutoSaves"), server,
                                [this, restoring](const QByteArray&, LocalCommandHandler* handler) {
                                    ++asked;
                                    QByteArray reply;
                                    QDataStream stream(&reply, QIODevice::WriteOnly);
                                    // Writer and reader have to agree on the stream version; ask()
                                    // sets the same number when it decodes a reply.
                                    stream.setVersion(19);
                                    stream << restoring;
                                    handler->write(reply);
                                    // The reply is written first, and only then is the handler
                                    // told that the exchange is over.
                                    Q_EMIT handler->finishExpected();
                                });
        thread.start();
        // An object can be pushed to another thread only from the one it lives in and only without
        // a parent, so this runs here in the constructor. Requests that come in from now on are
        // handled by the event loop of the new thread.
        server->moveToThread(&thread);
    }
    // Undoes the constructor in reverse. Only the server's own thread may move it away, so the
    // move back runs there, and the blocking call makes sure it has happened before quit() ends
    // that event loop. The server can then be deleted on the calling thread, once the other one
    // has stopped.
    ~OtherInstance()
    {
        QThread* gui = QThread::currentThread();
        QMetaObject::invokeMethod(server, [this, gui] { server->moveToThread(gui); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
        delete server;
    }

    // Incremented on the server's thread and read on the test's thread, hence atomic.
    std::atomic<int> asked{0};

private:
    QThread thread;
    LocalServer* server = nullptr;
};

} // namespace

// Each data row runs init(), the test and cleanup(), and gets a window of its own. Settings, held
// modifiers and other instances must be in place before create(), since the window acts on them
// during construction. What it defers to the event loop is observed by attaching a spy after
// create() and then processing events.
class TestStartup : public QObject
{
    Q_OBJECT

private:
    MainWindowFixture fixture;
    // Becomes null by itself when the window is destroyed. One test deletes the window early, and
    // cleanup() then deletes a null pointer, which does nothing.
    QPointer<MainWindow> window;
    // Lives as long as the test object, not just for one row, so files made by one test are still
    // there for the next. A name that must not exist, such as gone.brw, must therefore not be
    // passed to makeFile() by another test.
    QTemporaryDir files;
    QStringList dialogTitles;

    // The content is neither a picture nor a scene, whatever the suffix says, so the file exists
    // but cannot really be loaded. That is enough for tests that look only at whether a load
    // starts. An existing file of the same name is overwritten.
    QString makeFile(const QString& name)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("not an image");
        return path;
    }

    // The arguments go to the fixture first because the window reads them while it is being made.
    // The returned pointer is the one kept in the window member, which cleanup() deletes.
    MainWindow* create(const QStringList& arguments = {})
    {
        fixture.setArguments(arguments);
        window = fixture.createWindow();
        return window;
    }

    // Asks the window's instance as another instance would, from a thread of its own.
    std::optional<bool> ask(const QString& command, const QByteArray& data)
    {
        // The request is sent from a worker while this thread keeps processing events in qWaitFor,
        // so that the window can answer from here. No value means that no readable reply came,
        // which is different from a reply of false; commandModeOpensNothing relies on that
        // difference.
        std::optional<bool> answer;
        std::atomic<bool> finished{false};
        const QString key = fixture.server->serverKey();
        std::unique_ptr<QThread> thread(QThread::create([&] {
            LocalServer::sendCommandTo(key, command, data, 10000, [&answer](const QByteArray& reply) {
                QDataStream stream(reply);
                stream.setVersion(19);
                bool value = false;
                stream >> value;
                // An empty or short reply leaves the stream in an error state with value still
                // false. Checking the status keeps such a reply from being taken for a real "no".
                if (stream.status() == QDataStream::Ok)
                    answer = value;
            });
            finished = true;
        }));
        thread->start();
        if (!QTest::qWaitFor([&finished] { return finished.load(); }, 20000))
            return std::nullopt;
        // The flag is set just before the worker's function returns, so the thread may still be
        // running at this point. It must have ended before the unique_ptr destroys the QThread
        // object.
        thread->wait();
        return answer;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(files.isValid()); }

    void init()
    {
        QVERIFY(fixture.setUp());
        updateChecks.clear();
        dialogTitles.clear();
        // Must be set before a window is made, because the window creates its updater through this
        // factory during start-up. updateCheckAsksNobody() clears it again so that a
        // RecordingUpdater is not used there.
        MainWindowTestAccess::updaterFactory() = [](LocalServer& server, LoggingHandler& logging, QWidget* parent) {
            return new RecordingUpdater(server, logging, parent);
        };
        heldModifiers = Qt::NoModifier;
        MainWindowTestAccess::keyboardModifiersSource() = &injectedModifiers;
        // A failed load's error dialog is answered as a user closing it.
        ModalAnswerHook::set([this](QDialog* dialog) {
            // The title is kept so that a test can also prove that no dialog came up. Rejecting it
            // at once keeps a modal dialog from holding up the test run.
            dialogTitles.append(dialog->windowTitle());
            dialog->reject();
            return true;
        });
    }

    // The window goes first, while the hook, the factories and the fixture's server that it refers
    // to still exist. The hook captures this object, so it is removed rather than left for later
    // dialogs, and the fixture is taken down last.
    void cleanup()
    {
        delete window.data();
        ModalAnswerHook::set({});
        MainWindowTestAccess::updaterFactory() = nullptr;
        MainWindowTestAccess::keyboardModifiersSource() = &QGuiApplication::queryKeyboardModifiers;
        fixture.tearDown();
    }

    void restoringAutoSavesAnswersWhileTheOfferShows_data()
    {
        // The stage the offer has reached: 0 for no dialog, 1 for a dialog the window knows of but
        // that is hidden, 2 for one that is shown. Row 1 expects false, so the answer has to
        // depend on visibility and not merely on the pointer being set.
        QTest::addColumn<int>("dialog");
        QTest::addColumn<bool>("answer");
        QTest::newRow("no offer") << 0 << false;
        QTest::newRow("offer made, not shown") << 1 << false;
        QTest::newRow("offer on screen") << 2 << true;
    }

    void restoringAutoSavesAnswersWhileTheOfferShows()
    {
        QFETCH(int, dialog);
        QFETCH(bool, answer);
        create();
        QVERIFY(!MainWindowTestAccess::recoveryDialog(*window));
        std::unique_ptr<AutoSaveRecoveryDialog> offer;
        if (dialog > 0) {
            offer = std::make_unique<AutoSaveRecoveryDialog>(*fixture.server, *MainWindowTestAccess::serializer(*window));
            // The accessor gives a reference to the window's own pointer, so the test can plant
            // its dialog there without having any autosaves to recover.
            MainWindowTestAccess::recoveryDialog(*window) = offer.get();
            if (dialog == 2)
                offer->show();
        }
        QCOMPARE(ask(QStringLiteral("restoringAutoSaves"), QByteArray()), std::optional<bool>(answer));
        // The dialog belongs to this function and is destroyed when it returns, whereas the window
        // lives until cleanup(). The pointer is cleared so that the window is not left with a
        // dangling one.
        MainWindowTestAccess::recoveryDialog(*window) = nullptr;
    }

    // A window shown for the user builds what it does not show (the view's toolbars, the menus,
    // the key bindings) after its first frame; input that comes sooner has it built first, so
    // that a binding the user stored is in place for the very first key.
    void windowCompletesAfterItsFirstFrameOrFirstInput_data()
    {
        QTest::addColumn<bool>("inputFirst");
        QTest::newRow("first frame") << false;
        QTest::newRow("a key before the first frame") << true;
    }

    void windowCompletesAfterItsFirstFrameOrFirstInput()
    {
        QFETCH(bool, inputFirst);
        // Stored before the window exists, so that the key sent later can work only if the user's
        // stored binding was read when the key bindings were built.
        fixture.settings.store(QStringLiteral("Key Bindings/HierarchyShortcut"), QStringLiteral("F7"));
        fixture.settings.store(QStringLiteral("Key Bindings/HierarchyButtons"), 0);
        // Made as the program makes it, without the fixture's completion.
        window = new MainWindow(*fixture.server, *fixture.pool, *fixture.parser, *fixture.logging);
        // Visible but incomplete is the state under test. No events may be processed between the
        // construction and the installation of the filters below, or the first frame could pass
        // unseen.
        QVERIFY(window->isVisible());
        QVERIFY(!window->isComplete());
        QVERIFY(!MainWindowTestAccess::keyBinder(*window));
        QVERIFY(!MainWindowTestAccess::mainMenu(*window));
        QVERIFY(!window->findChild<DrawToolbar*>());

        // What the window had built when its first frame was painted and when the first key
        // reached the canvas.
        struct Watch : QObject
        {
            MainWindow* window = nullptr;
            QWidget* canvas = nullptr;
            // Both fields are optional so that only the first event of each kind is recorded, and
            // so that "did not happen" can be told from a recorded false or an empty key sequence.
            std::optional<bool> completeWhenPainted;
            std::optional<QKeySequence> bindingAtFirstKey;
            // A filter sees an event before its target does, so this captures the state at the
            // moment of delivery. It returns false to let the event go on, as it only observes.
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (watched == window && event->type() == QEvent::Paint && !completeWhenPainted)
                    completeWhenPainted = window->isComplete();
                if (watched == canvas && event->type() == QEvent::KeyPress && !bindingAtFirstKey) {
                    const QList<QAction*> found = ActionHandler::instance()->actions(QStringLiteral("Hierarchy"), window);
                    auto* hierarchy = qobject_cast<Action*>(found.value(0));
                    // An empty sequence is recorded when the key arrives before the action, its
                    // binding or the rest of the window is ready. The later comparison with F7
                    // then fails with a visible value instead of a missing one.
                    bindingAtFirstKey = hierarchy && hierarchy->bindingCount() > 0 && window->isComplete()
                        ? hierarchy->binding(0).keySequence()
                        : QKeySequence();
                }
                return false;
            }
        } watch;
        watch.window = window;
        watch.canvas = MainWindowTestAccess::view(*window)->viewport();
        window->installEventFilter(&watch);
        watch.canvas->installEventFilter(&watch);

        if (inputFirst) {
            // The key is sent before any frame was painted, so the window must complete itself
            // while handling this very event. The check follows directly, with no wait in between.
            QTest::keyClick(watch.canvas, Qt::Key_F7);
            QVERIFY(window->isComplete());
        } else {
            // The pointer passing over the window holds no frame back.
            QTest::mouseMove(watch.canvas, QPoint(20, 20));
            QVERIFY(!window->isComplete());
            QVERIFY(QTest::qWaitFor([this] { return window->isComplete(); }));
            // False here proves the order: the first paint was delivered while the window was
            // still incomplete, so completing it did not delay that frame.
            QCOMPARE(watch.completeWhenPainted, std::optional<bool>(false));
            QTest::keyClick(watch.canvas, Qt::Key_F7);
        }
        QCOMPARE(watch.bindingAtFirstKey, std::optional<QKeySequence>(QKeySequence(Qt::Key_F7)));
        QVERIFY(MainWindowTestAccess::keyBinder(*window));
        QVERIFY(MainWindowTestAccess::mainMenu(*window));
        // Made late, the toolbars still stand between the canvas and the widgets made after it.
        auto* drawToolbar = window->findChild<DrawToolbar*>();
        QVERIFY(drawToolbar);
        // Qt keeps sibling widgets in their parent's child list from bottom to top, so comparing
        // indexes compares stacking. The toolbar has to lie above the canvas and below the
        // progress widget.
        const QObjectList stacking = drawToolbar->parentWidget()->children();
        QVERIFY(stacking.indexOf(MainWindowTestAccess::view(*window)) < stacking.indexOf(drawToolbar));
        QVERIFY(stacking.indexOf(drawToolbar) < stacking.indexOf(MainWindowTestAccess::progressWidget(*window)));
        QVERIFY2(fixture.asserts.isEmpty(), qPrintable(fixture.asserts.join(QLatin1Char('\n'))));
    }

    void anotherInstanceRestoringStopsTheOpening_data()
    {
        QTest::addColumn<bool>("restoring");
        QTest::addColumn<bool>("withFiles");
        QTest::newRow("restoring: files") << true << true;
        QTest::newRow("restoring: last scene") << true << false;
        QTest::newRow("not restoring: files") << false << true;
        QTest::newRow("not restoring: last scene") << false << false;
    }

    void anotherInstanceRestoringStopsTheOpening()
    {
        QFETCH(bool, restoring);
        QFETCH(bool, withFiles);
        // The last scene and AutoLoad are set in every row, including those with files, so the row
        // alone decides which of the two sources may open.
        const QString scene = makeFile(QStringLiteral("last.brw"));
        fixture.settings.store(QStringLiteral("General Settings/AutoLoad"), true);
        fixture.settings.store(QStringLiteral("General Settings/RecentFiles0"), scene);
        const QStringList arguments = withFiles ? QStringList{makeFile(QStringLiteral("given.png"))} : QStringList();

        // Has to exist before create(), since the window puts its question to other instances
        // while it is being constructed. It is declared in this scope so that it keeps answering
        // until the test ends.
        OtherInstance other(*fixture.pool, restoring);
        create(arguments);
        QCOMPARE(other.asked.load(), 1);
        QVERIFY(!MainWindowTestAccess::recoveryDialog(*window));
        // Files from the command line are already a running job when the constructor returns, so
        // this is checked before events are processed. The last scene is loaded only from the
        // event loop, which is why the spy can still be attached below.
        QCOMPARE(!MainWindowTestAccess::runningJobs(*window).isEmpty(), !restoring && withFiles);
        QCOMPARE(MainWindowTestAccess::startupLoadPending(*window), !restoring && withFiles);
        QSignalSpy loads(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::loadStarted);
        QCoreApplication::processEvents();

        // Of the four rows only "not restoring: last scene" expects a load: with restoring false
        // and withFiles false the condition gives 1. Given files suppress the last scene, and a
        // restoring instance suppresses both.
        QCOMPARE(loads.count(), !restoring && !withFiles ? 1 : 0);
        if (!loads.isEmpty())
            QCOMPARE(loads.first().first().toString(), scene);
        // The window still shows, with its hint while nothing opens.
        QVERIFY(window->isVisible());
        if (restoring)
            QVERIFY(MainWindowTestAccess::emptySceneWidget(*window)->isVisible());
    }

    void lastSceneAtStart_data()
    {
        QTest::addColumn<bool>("autoLoad");
        QTest::addColumn<bool>("ctrlHeld");
        QTest::addColumn<bool>("sceneExists");
        QTest::addColumn<bool>("opened");
        QTest::newRow("auto load") << true << false << true << true;
        QTest::newRow("ctrl held") << true << true << true << false;
        QTest::newRow("other modifier held") << true << false << true << true;
        QTest::newRow("auto load off") << false << false << true << false;
        QTest::newRow("scene gone") << true << false << false << false;
    }

    void lastSceneAtStart()
    {
        QFETCH(bool, autoLoad);
        QFETCH(bool, ctrlHeld);
        QFETCH(bool, sceneExists);
        QFETCH(bool, opened);
        // Only the path is built for the missing scene, no file. The setting still names it, so
        // the window has to notice for itself that the file is gone.
        const QString scene = sceneExists ? makeFile(QStringLiteral("recent.brw")) : files.filePath(QStringLiteral("gone.brw"));
        fixture.settings.store(QStringLiteral("General Settings/AutoLoad"), autoLoad);
        fixture.settings.store(QStringLiteral("General Settings/RecentFiles0"), scene);
        heldModifiers = ctrlHeld ? Qt::ControlModifier : Qt::KeyboardModifiers();
        // This row has ctrlHeld false like the plain one, so it is picked out by its tag. Shift
        // and Alt together must not stop the load; only Ctrl does.
        if (QByteArray(QTest::currentDataTag()) == "other modifier held")
            heldModifiers = Qt::ShiftModifier | Qt::AltModifier;

        create();
        // Attached after the constructor and still in time, because the load of the last scene
        // begins when events are processed. One pass of the event loop is enough for it to start.
        QSignalSpy loads(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::loadStarted);
        QCoreApplication::processEvents();
        QCOMPARE(loads.count(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(loads.first().first().toString(), scene);
        // Nothing opened: the empty scene says what to do.
        if (!opened)
            QVERIFY(MainWindowTestAccess::emptySceneWidget(*window)->isVisible());
    }

    void commandLineFilesOpenAsOneJob()
    {
        const QString first = makeFile(QStringLiteral("one.png"));
        const QString second = makeFile(QStringLiteral("two.png"));
        fixture.settings.store(QStringLiteral("General Settings/AutoLoad"), true);
        fixture.settings.store(QStringLiteral("General Settings/RecentFiles0"), makeFile(QStringLiteral("r.brw")));
        create({first, second});
        // Two files, yet one job: they are opened together and not as one job per file.
        QCOMPARE(MainWindowTestAccess::runningJobs(*window).size(), 1);
        QVERIFY(MainWindowTestAccess::startupLoadPending(*window));
        QVERIFY(window->isVisible());
        // The hint stays away while the files open.
        QVERIFY(!MainWindowTestAccess::emptySceneWidget(*window)->isVisible());
        // The files win over the last scene.
        QSignalSpy loads(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::loadStarted);
        QCoreApplication::processEvents();
        QCOMPARE(loads.count(), 0);
    }

    void restoreAnswersLoadedAutoSave_data()
    {
        QTest::addColumn<QString>("restore");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("answer");
        // The rows pin down an exact comparison of paths: a different letter case or a trailing
        // slash already makes it another path. The last two rows show that an empty question is
        // answered with false, even where the restore value is equally empty.
        QTest::newRow("that path") << "/tmp/brimlow-autosave/a b.brw" << "/tmp/brimlow-autosave/a b.brw" << true;
        QTest::newRow("another path") << "/tmp/brimlow-autosave/a b.brw" << "/tmp/brimlow-autosave/c.brw" << false;
        QTest::newRow("other letter case") << "/tmp/brimlow-autosave/a b.brw" << "/tmp/brimlow-autosave/A b.brw"
                                           << false;
        QTest::newRow("longer path") << "/tmp/brimlow-autosave/a b.brw" << "/tmp/brimlow-autosave/a b.brw/"
                                     << false;
        QTest::newRow("non-ASCII path") << "/tmp/brimlow-autosave/\u00e9t\u00e9.brw"
                                        << "/tmp/brimlow-autosave/\u00e9t\u00e9.brw" << true;
        QTest::newRow("empty restore value") << "" << "" << false;
        QTest::newRow("no restore") << QString() << "" << false;
    }

    void restoreAnswersLoadedAutoSave()
    {
        QFETCH(QString, restore);
        QFETCH(QString, asked);
        QFETCH(bool, answer);
        // A null QString stands for no --restore option at all, an empty one for the option with
        // an empty value. Testing isNull() and not isEmpty() keeps these two rows apart.
        create(restore.isNull() ? QStringList() : QStringList{QStringLiteral("--restore"), restore});
        QSignalSpy loads(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::loadStarted);
        // Asking also processes this thread's events, so the restore begins during this call and
        // the spy above can count it.
        QCOMPARE(ask(QStringLiteral("loadedAutoSave"), utf8(asked)), std::optional<bool>(answer));
        // The restore is the one load; its failure here is answered by the hook.
        QCOMPARE(loads.count(), restore.isEmpty() ? 0 : 1);
        if (!restore.isEmpty())
            QCOMPARE(loads.first().first().toString(), restore);
        QVERIFY(window->isVisible());
    }

    void commandModeOpensNothing()
    {
        const QString image = makeFile(QStringLiteral("cmd.png"));
        fixture.settings.store(QStringLiteral("General Settings/AutoLoad"), true);
        fixture.settings.store(QStringLiteral("General Settings/RecentFiles0"), makeFile(QStringLiteral("c.brw")));
        // The image is passed besides the command, and a last scene is stored with AutoLoad on, so
        // each of the usual sources is present and has to be ignored.
        create({QStringLiteral("--command"), QStringLiteral("clearScene"), image});
        QSignalSpy loads(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::loadStarted);
        QCoreApplication::processEvents();
        QVERIFY(window->isVisible());
        QCOMPARE(MainWindowTestAccess::promptSuppression(*window), 2);
        QVERIFY(MainWindowTestAccess::runningJobs(*window).isEmpty());
        QVERIFY(!MainWindowTestAccess::startupLoadPending(*window));
        QCOMPARE(loads.count(), 0);
        // No updater, no check, and no answer about autosaves it never restores.
        QVERIFY(!MainWindowTestAccess::updater(*window));
        QVERIFY(updateChecks.isEmpty());
        // No value, as opposed to false: in command mode the window gives no readable answer to
        // this question.
        QCOMPARE(ask(QStringLiteral("loadedAutoSave"), utf8(image)), std::nullopt);
        QVERIFY(dialogTitles.isEmpty());
    }

    // On a busy machine the loader thread may reach a scene file's job long after the image
    // loader handed the file on: the export after the load still waits for the whole board.
    void commandWaitsForALoadHeldBack()
    {
        // A real picture, unlike those from makeFile(), because it has to survive loading, saving
        // to a board and exporting. Its size of 20 by 10 is compared again at the end.
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(files.filePath(QStringLiteral("held.png"))));
        const QString board = files.filePath(QStringLiteral("held.brw"));
        const QString folder = files.filePath(QStringLiteral("exported"));
        QVERIFY(QDir(files.path()).mkpath(QStringLiteral("exported")));
        create({QStringLiteral("--command"), QStringLiteral("load;") + files.filePath(QStringLiteral("held.png")),
                QStringLiteral("--command"), QStringLiteral("save;") + board, QStringLiteral("--command"),
                QStringLiteral("clearScene")});
        // The first command line builds the board that the second one loads. Waiting for the file
        // and then for the empty scene shows that the save and the clearing after it have both
        // happened, so items found later must come from the new load.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(board) && !window->isLoading(), 30000);
        CommandLineExecutor* executor = MainWindowTestAccess::commandLineExecutor(*window);
        QTRY_VERIFY(MainWindowTestAccess::scene(*window)->graphicsItems().isEmpty());

        // The loader thread is held from the end of the image loader's job, which hands the scene
        // file on, until well past the time a loader is given to start.
        ImageLoader* images = MainWindowTestAccess::imageLoader(*window);
        // Shared, because the lambda posted to the loader thread may still hold the semaphore
        // after this function has left its scope.
        auto held = std::make_shared<QSemaphore>();
        // Frees the loader thread even if a check below fails and returns early; otherwise it
        // would stay blocked while cleanup() destroys the window. On the normal path this is a
        // second release, which merely raises the count.
        auto release = qScopeGuard([held] { held->release(); });
        connect(
            images, &ImageLoader::brwFileFound, images,
            [images, held](const QString&) {
                // The direct connection runs the outer lambda inside the emitting job. Queuing the
                // acquire lets that job finish and hand the scene file on first, and blocks the
                // thread only when it returns to its event loop.
                QMetaObject::invokeMethod(images, [held] { held->acquire(); }, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
        executor->executeCommandLine({QStringLiteral("load;") + board, QStringLiteral("exportImages;") + folder});
        // Waits one second longer than the executor allows a loader to start, so a plain timeout
        // would already have let the export run against an empty scene.
        QTest::qWait(CommandLineExecutor::loaderStartTimeoutMs + 1000);
        QVERIFY(MainWindowTestAccess::scene(*window)->graphicsItems().isEmpty());
        held->release();
        // The export may appear only after the release. Finding exactly this one file shows that
        // it waited for the board's picture to be loaded.
        QTRY_COMPARE_WITH_TIMEOUT(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("held.png")}, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 30000);
        QVERIFY(!executor->hasFailures());
        QCOMPARE(QImage(QDir(folder).filePath(QStringLiteral("held.png"))).size(), QSize(20, 10));
    }

    void firstUpdateCheck_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("scene");
        // The flags combine as bits: 2 appears when no beta setting is stored, and 8 comes with
        // --update-to-self, so that row expects 2 + 8 = 10. A value of -1 means that no check may
        // be made.
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("url");
        const QVariantMap none;
        const QVariantMap noBeta{{QStringLiteral("General Settings/CheckForBeta"), false}};
        // A scene to reopen is passed on only if there is exactly one and its suffix is lower-case
        // .brw. Two scenes, a capital suffix or an image give an empty name.
        QTest::newRow("one scene") << QStringList{"a.brw"} << noBeta << "a.brw" << 0 << "";
        QTest::newRow("capital suffix") << QStringList{"a.BRW"} << noBeta << "" << 0 << "";
        QTest::newRow("two scenes") << QStringList{"a.brw", "b.brw"} << noBeta << "" << 0 << "";
        QTest::newRow("an image") << QStringList{"a.png"} << noBeta << "" << 0 << "";
        QTest::newRow("beta on first run") << QStringList() << none << "" << 2 << "";
        QTest::newRow("update to self") << QStringList{"--update-to-self", "s.brw"} << none << "s.brw" << 10 << "";
        QTest::newRow("given address") << QStringList{"--update-url", "http://127.0.0.1:9/v?x=1"} << noBeta << ""
                                       << 0 << "http://127.0.0.1:9/v?x=1";
        // A configured site gets /version.php appended, whereas an address given on the command
        // line is passed on unchanged, query included.
        QTest::newRow("configured address")
            << QStringList() << QVariantMap{{"General Settings/CheckForBeta", false},
                                            {"General Settings/WebAddress", "http://127.0.0.1:9/site"}}
            << "" << 0 << "http://127.0.0.1:9/site/version.php";
        QTest::newRow("checks off") << QStringList{"a.brw"}
                                    << QVariantMap{{"General Settings/CheckForUpdates", false}} << "" << -1 << "";
    }

    void firstUpdateCheck()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QVariantMap, stored);
        QFETCH(QString, scene);
        QFETCH(int, flags);
        QFETCH(QString, url);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            fixture.settings.store(it.key(), it.value());
        create(arguments);
        QVERIFY(MainWindowTestAccess::updater(*window));
        // In a normal start the updater is a child of the window, also when checks are switched
        // off; in update mode it has no parent.
        QCOMPARE(MainWindowTestAccess::updater(*window)->parent(), static_cast<QObject*>(window.data()));
        QVERIFY(window->isVisible());
        if (flags < 0) {
            QVERIFY(updateChecks.isEmpty());
            return;
        }
        QCOMPARE(updateChecks.size(), 1);
        QCOMPARE(updateChecks.first().sceneToReopen, scene);
        QCOMPARE(updateChecks.first().flags, flags);
        QCOMPARE(updateChecks.first().updateUrl, url);
        QCOMPARE(updateChecks.first().applicationPath, QCoreApplication::applicationFilePath());
    }

    void updateCheckAsksNobody_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no address") << QStringList() << "No address is configured for update checks.";
        QTest::newRow("given address, nobody listening") << QStringList{"--update-url", "http://127.0.0.1:9/version.php"}
                                                         << "Connection refused";
    }

    void updateCheckAsksNobody()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // Without the recording factory a real check runs. It ends in a failure in both rows: in
        // one there is no address to ask, in the other the loopback port refuses the connection.
        MainWindowTestAccess::updaterFactory() = nullptr;
        create(arguments);
        // The spy is attached after construction, so the test depends on the result being
        // delivered later, through the event loop. wait() returns at the first signal or gives up
        // after ten seconds.
        QSignalSpy finished(MainWindowTestAccess::updater(*window), &AutoUpdater::versionCheckFinished);
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().at(0).value<AutoUpdater::VersionCheckResult>(), AutoUpdater::CheckFailed);
        QCOMPARE(finished.first().at(1).toString(), message);
        // A silent check: the updater's dialog stays away.
        QVERIFY(!MainWindowTestAccess::updater(*window)->isVisible());
    }

    void updateModeChecksForcedWithoutShowing()
    {
        // Update checks are switched off here, yet one check is expected below: update mode makes
        // it regardless of the setting.
        fixture.settings.store(QStringLiteral("General Settings/CheckForUpdates"), false);
        fixture.settings.store(QStringLiteral("General Settings/CheckForBeta"), false);
        fixture.settings.store(QStringLiteral("General Settings/AutoLoad"), true);
        fixture.settings.store(QStringLiteral("General Settings/RecentFiles0"), makeFile(QStringLiteral("u.brw")));
        const QString target = files.filePath(QStringLiteral("installed/brimlow"));
        create({QStringLiteral("--update"), target, QStringLiteral("--update-to-self"), QStringLiteral("x.brw")});
        QSignalSpy loads(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::loadStarted);
        QCoreApplication::processEvents();
        QVERIFY(!window->isVisible());
        QVERIFY(MainWindowTestAccess::updater(*window));
        QVERIFY(!MainWindowTestAccess::updater(*window)->parent());
        QCOMPARE(updateChecks.size(), 1);
        QCOMPARE(updateChecks.first().applicationPath, target);
        // Here 1 comes with --update and 8 with --update-to-self, 9 in all. The beta bit 2 is
        // absent because CheckForBeta was stored as false above.
        QCOMPARE(updateChecks.first().flags, 1 | 8);
        QCOMPARE(updateChecks.first().sceneToReopen, QStringLiteral("x.brw"));
        // Nothing is opened in an updater process.
        QVERIFY(MainWindowTestAccess::runningJobs(*window).isEmpty());
        QCOMPARE(loads.count(), 0);
        // The window owns the updater without being its parent.
        QPointer<AutoUpdater> updater = MainWindowTestAccess::updater(*window);
        // With no parent, the updater is not deleted by Qt's object tree, so the window has to do
        // it. The QPointer turning null proves that it did.
        delete window.data();
        QVERIFY(!updater);
    }

    void finishedUpdateRestartsWithTheScene_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("restartProgram");
        QTest::addColumn<QStringList>("restartArguments");
        const QString self = QCoreApplication::applicationFilePath();
        QTest::newRow("new program with a scene") << "/s/a.brw" << "/opt/b/brimlow" << "/opt/b/brimlow"
                                                  << QStringList{"/s/a.brw"};
        // With no program named in the signal, the restart falls back to the running executable.
        QTest::newRow("same program, no scene") << "" << "" << self << QStringList();
    }

    void finishedUpdateRestartsWithTheScene()
    {
        QFETCH(QString, scene);
        QFETCH(QString, program);
        QFETCH(QString, restartProgram);
        QFETCH(QStringList, restartArguments);
        create();
        // Replaces the starting of processes, so that the test launches nothing while the window
        // believes it succeeded.
        MainWindowTestAccess::processStarter(*window) = [](const QString&, const QStringList&) { return true; };
        // A forced update restarts unelevated once the window has closed.
        QString startedProgram;
        QStringList startedArguments;
        int starts = 0;
        MainWindowTestAccess::unelevatedStarter(*window) = [&](const QString& started, const QStringList& arguments, const QString&) {
            ++starts;
            startedProgram = started;
            startedArguments = arguments;
            return QString();
        };
        // The restart is counted right after the signal, without processing events, so closing the
        // window and starting the program must both happen within this call. The final true marks
        // the update as forced, which selects the unelevated starter.
        Q_EMIT MainWindowTestAccess::updater(*window)->finishedUpdating(scene, program, true);
        QCOMPARE(starts, 1);
        QCOMPARE(startedProgram, restartProgram);
        // The relaunch arguments come first, the scene to reopen last.
        QVERIFY(startedArguments.size() >= restartArguments.size());
        QCOMPARE(startedArguments.mid(startedArguments.size() - restartArguments.size()), restartArguments);
    }
};

// Supplies main() with an application object, which widgets need before they can be made. The moc
// file is included afterwards because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
