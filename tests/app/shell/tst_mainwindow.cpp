// The main window as the program builds it: its widget tree, its collaborators, the process-wide
// pointers it publishes, the canvas lock, the empty-scene hint and a teardown that never waits on
// a loader which waits on the window.
#include "helper_WindowFixture.h"

#include "actions/ActionState.h"
#include "core/LoggingHandler.h"
#include "core/Setting.h"
#include "core/TrString.h"
#include "export/ImageExporter.h"
#include "files/SaveFileLoader.h"
#include "files/SaveLoadHandler.h"
#include "history/CommandHandler.h"
#include "imagemanagement/RelinkHandler.h"
#include "images/BaseLoader.h"
#include "images/ImageCache.h"
#include "images/ImageLoader.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/LocalServer.h"
#include "scene/DebugRenderer.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "scene/ToastHandler.h"
#include "settingsui/MainFrame.h"
#include "online/AnalyticsHandler.h"
#include "shell/MainWindow.h"
#include "shell/OverlayLayoutHandler.h"
#include "storage/SceneSerializerSqlite.h"
#include "tools/PlatformHandler.h"
#include "tools/EmptySceneWidget.h"
#include "tools/SlideshowControls.h"
#include "view/GraphicsView.h"
#include "widgets/ProgressWidget.h"

#include <QBoxLayout>
#include <QCommandLineParser>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSemaphore>
#include <QSplitter>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

// A loader whose job blocks on the window: either in its start, which the scheduler takes in
// with a blocking call, or in a blocking signal of its own.
class BlockingLoader : public BaseLoader
{
    Q_OBJECT

public:
    // Loader thread.
    void runStart(LoadJob* job)
    {
        aboutToBlock.release();
        startJob(job, TrString("MainWindow", "Blocking job"));
    }
    void runAsk()
    {
        aboutToBlock.release();
        Q_EMIT askWindow();
    }

    QSemaphore aboutToBlock;

Q_SIGNALS:
    void askWindow();
};

// Ends the process when the guarded block does not finish in time: a hang is a failure with a
// message, not a run that ctest has to kill.
class Watchdog
{
public:
    explicit Watchdog(const char* what)
        : thread([this, what] {
            std::unique_lock lock(mutex);
            if (!condition.wait_for(lock, std::chrono::seconds(60), [this] { return done; })) {
                std::fprintf(stderr, "FAIL: %s did not finish\n", what);
                std::fflush(stderr);
                std::_Exit(3);
            }
        })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        condition.notify_all();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable condition;
    bool done = false;
    std::thread thread;
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    WindowFixture fixture;
    QPointer<MainWindow>& window = fixture.window;

    // The objects of the widget tree by the names the rows use.
    QObject* part(const QString& name) const
    {
        MainWindow* w = window;
        if (name == QLatin1String("window"))
            return w;
        if (name == QLatin1String("frame"))
            return w->frame.get();
        if (name == QLatin1String("splitter"))
            return w->splitter;
        if (name == QLatin1String("view"))
            return w->view;
        if (name == QLatin1String("viewport"))
            return w->view->viewport();
        if (name == QLatin1String("grid"))
            return w->gridHandler;
        if (name == QLatin1String("toasts"))
            return w->toastHandler;
        if (name == QLatin1String("slideshow"))
            return w->slideshowControls;
        if (name == QLatin1String("emptyScene"))
            return w->emptySceneWidget;
        if (name == QLatin1String("hierarchyTimer"))
            return w->hierarchyWidthTimer;
        if (name == QLatin1String("progress"))
            return w->progressWidget;
        if (name == QLatin1String("none"))
            return nullptr;
        const QHash<QString, QObject*> handlers = {
            {QStringLiteral("serializer"), w->serializer},
            {QStringLiteral("history"), w->commandHandler},
            {QStringLiteral("platform"), w->platformHandler},
            {QStringLiteral("overlayLayout"), w->overlayLayoutHandler},
            {QStringLiteral("scene"), w->scene},
            {QStringLiteral("imageCache"), w->imageCache},
            {QStringLiteral("saveLoad"), w->saveLoadHandler},
            {QStringLiteral("analytics"), w->analyticsHandler},
            {QStringLiteral("imageLoader"), w->imageLoader},
            {QStringLiteral("saveFileLoader"), w->saveFileLoader},
            {QStringLiteral("imageExporter"), w->imageExporter},
        };
        if (handlers.contains(name))
            return handlers.value(name);
        // The settings window has a frame of its own with the same names.
        return w->frame->findChild<QObject*>(name);
    }

    void setSetting(Setting*& member, const QString& name, int value)
    {
        if (value < 0)
            return;
        member = new Setting(name, false, 2, 0, QStringLiteral("General Settings"));
        member->setValue(value == 1);
    }

private Q_SLOTS:
    void initTestCase() { fixture.initTestCase(); }

    void init()
    {
        QVERIFY(fixture.setUp(QStringLiteral("mainwindow.ini")));
        fixture.createWindow();
    }

    void cleanup() { fixture.tearDown(); }

    void cleanupTestCase() { fixture.cleanupTestCase(); }

    void windowIsFramelessAndSized()
    {
        QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(window->acceptDrops());
        QCOMPARE(window->windowTitle(), QStringLiteral("Brimlow"));
        QCOMPARE(window->property("originalTitle").toString(), QStringLiteral("Brimlow"));
        QCOMPARE(window->minimumSize(), QSize(50, 50));
        QVERIFY(!QGuiApplication::windowIcon().pixmap(32).isNull());
        // The frame's theme is in place, so the window is drawn in the preset's colours.
        QVERIFY(!qApp->styleSheet().isEmpty());

        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(600, 400));
        window->resize(10, 10);
        QVERIFY(window->width() >= 50 && window->height() >= 50);
    }

    void treeParents_data()
    {
        QTest::addColumn<QString>("child");
        QTest::addColumn<QString>("parent");
        QTest::newRow("frame in the window") << "frame" << "window";
        QTest::newRow("splitter in the window content") << "splitter" << "windowContent";
        QTest::newRow("view container in the splitter") << "viewContainer" << "splitter";
        QTest::newRow("view in its container") << "view" << "viewContainer";
        QTest::newRow("grid on the view container") << "grid" << "viewContainer";
        QTest::newRow("notifications on the view container") << "toasts" << "viewContainer";
        QTest::newRow("slideshow on the window content") << "slideshow" << "windowContent";
        QTest::newRow("empty-scene hint on the viewport") << "emptyScene" << "viewport";
        QTest::newRow("hierarchy timer on the splitter") << "hierarchyTimer" << "splitter";
        QTest::newRow("progress on the view container") << "progress" << "viewContainer";
        // Handlers made with the window as parent end with it; the loaders move to the loader
        // thread and so have none.
        for (const char* handler : {"serializer", "history", "platform", "overlayLayout", "imageCache", "saveLoad",
                                    "analytics"})
            QTest::newRow(handler) << handler << "window";
        // The view takes the scene over, so that the scene ends with it.
        QTest::newRow("scene") << "scene" << "view";
        for (const char* loader : {"imageLoader", "saveFileLoader", "imageExporter"})
            QTest::newRow(loader) << loader << "none";
    }

    void treeParents()
    {
        QFETCH(QString, child);
        QFETCH(QString, parent);
        QObject* childObject = part(child);
        QObject* parentObject = part(parent);
        QVERIFY2(childObject, qPrintable(child));
        QVERIFY2(parentObject || parent == QLatin1String("none"), qPrintable(parent));
        QCOMPARE(childObject->parent(), parentObject);
    }

    void treeLayout()
    {
        auto* layout = qobject_cast<QBoxLayout*>(window->layout());
        QVERIFY(layout);
        QCOMPARE(layout->direction(), QBoxLayout::TopToBottom);
        QCOMPARE(layout->contentsMargins(), QMargins());
        QCOMPARE(layout->count(), 1);
        QCOMPARE(layout->itemAt(0)->widget(), window->frame.get());
        QCOMPARE(window->frame->objectName(), QStringLiteral("mainWindow"));
        QCOMPARE(window->frame->layout()->contentsMargins(), QMargins(1, 1, 1, 1));

        auto* windowContent = window->frame->findChild<QWidget*>(QStringLiteral("windowContent"));
        QVERIFY(windowContent->layout()->indexOf(window->splitter) >= 0);
        QCOMPARE(window->splitter->count(), 1);
        QCOMPARE(window->splitter->widget(0)->objectName(), QStringLiteral("viewContainer"));

        QWidget* container = window->splitter->widget(0);
        QVERIFY(container->layout()->indexOf(window->view) >= 0);
        QCOMPARE(container->layout()->contentsMargins(), QMargins());
        QCOMPARE(container->focusProxy(), window->view);
        QCOMPARE(window->view->sizePolicy().horizontalStretch(), 1);
        QCOMPARE(window->view->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(window->view->frameShape(), QFrame::NoFrame);
        QCOMPARE(window->view->alignmentPadding(), 10);

        QVERIFY(window->hierarchyWidthTimer->isSingleShot());
        QCOMPARE(window->hierarchyWidthTimer->interval(), 2000);
        QVERIFY(!window->progressTimer->isActive());
        QVERIFY(window->progressTimer->isSingleShot());
        QCOMPARE(window->progressTimer->interval(), 500);
        QVERIFY(window->progressWidget->isHidden());
    }

    void splitterNeverCollapses()
    {
        // The hierarchy panel goes before the view container, as the panel does when it opens.
        auto* panel = new QWidget;
        panel->setMinimumWidth(30);
        window->splitter->insertWidget(0, panel);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!window->splitter->childrenCollapsible());
        window->splitter->setSizes({0, 600});
        const QList<int> sizes = window->splitter->sizes();
        QVERIFY2(sizes.at(0) > 0 && sizes.at(1) > 0, qPrintable(QStringLiteral("%1 %2").arg(sizes.at(0)).arg(sizes.at(1))));
    }

    void clickInContainerFocusesView()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        QWidget* container = window->splitter->widget(0);
        container->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(window->view->hasFocus());
    }

    void collaboratorsExist()
    {
        MainWindow* w = window;
        const QList<QPair<const char*, const void*>> members = {
            {"serializer", w->serializer},
            {"titleBarHandler", w->titleBarHandler},
            {"imageCache", w->imageCache},
            {"movieCache", w->movieCache},
            {"resourceLoader", w->resourceLoader},
            {"toastHandler", w->toastHandler},
            {"imageLoader", w->imageLoader},
            {"commandLineExecutor", w->commandLineExecutor},
            {"overlayLayoutHandler", w->overlayLayoutHandler},
            {"slideshowControls", w->slideshowControls},
            {"view", w->view},
            {"scene", w->scene},
            {"gridHandler", w->gridHandler},
            {"splitter", w->splitter},
            {"hierarchyWidthTimer", w->hierarchyWidthTimer},
            {"saveFileLoader", w->saveFileLoader},
            {"copyPasteHandler", w->copyPasteHandler},
            {"imageExporter", w->imageExporter},
            {"commandHandler", w->commandHandler},
            {"canUndoState", w->canUndoState},
            {"canRedoState", w->canRedoState},
            {"platformHandler", w->platformHandler},
            {"saveLoadHandler", w->saveLoadHandler},
            {"relinkHandler", w->relinkHandler},
            {"imageManagementHandler", w->imageManagementHandler},
            {"imagesLoadingState", w->imagesLoadingState},
            {"sceneStatusIcon", w->sceneStatusIcon},
            {"recentFilesHandler", w->recentFilesHandler},
            {"emptySceneWidget", w->emptySceneWidget},
            {"analyticsHandler", w->analyticsHandler},
            {"loadingState", w->loadingState},
            {"progressWidget", w->progressWidget},
            {"progressTimer", w->progressTimer},
        };
        for (const auto& member : members)
            QVERIFY2(member.second, member.first);
        QVERIFY(!w->hierarchyView);
        QCOMPARE(w->sceneName, QStringLiteral("Untitled"));

        // The loaders run on the loader thread, which runs at low priority.
        QVERIFY(w->loaderThread->isRunning());
        QCOMPARE(w->loaderThread->priority(), QThread::LowPriority);
        QCOMPARE(w->imageLoader->thread(), w->loaderThread);
        QCOMPARE(w->saveFileLoader->thread(), w->loaderThread);
        QCOMPARE(w->imageExporter->thread(), w->loaderThread);
        QCOMPARE(w->loaders.size(), 3);
    }

    void actionStatesStartAndFollowTheHistory()
    {
        // Owned by the action registry, so that they outlive the window's actions.
        const QList<QPair<ActionState*, QString>> states = {{window->canUndoState, QStringLiteral("Can undo")},
                                                             {window->canRedoState, QStringLiteral("Can redo")},
                                                             {window->imagesLoadingState, QStringLiteral("Images Loading")},
                                                             {window->loadingState, QStringLiteral("Loading")}};
        for (const auto& [state, name] : states) {
            QCOMPARE(state->name(), name);
            QCOMPARE(state->parent(), ActionHandler::instance());
        }
        // Undo and redo start enabled until the history first reports.
        QCOMPARE(window->canUndoState->value(), QVariant(true));
        QCOMPARE(window->canRedoState->value(), QVariant(true));
        QCOMPARE(window->imagesLoadingState->value(), QVariant(false));
        QCOMPARE(window->loadingState->value(), QVariant(false));
        QVERIFY(!window->isLoading());

        Q_EMIT window->commandHandler->changed();
        QCOMPARE(window->canUndoState->value(), QVariant(false));
        QCOMPARE(window->canRedoState->value(), QVariant(false));
    }

    void processWidePointers()
    {
        QCOMPARE(ImageResources::imageCache(), window->imageCache);
        QCOMPARE(ImageResources::movieCache(), window->movieCache);
        QCOMPARE(ImageResources::resourceLoader(), window->resourceLoader);
        QVERIFY(DebugRenderer::instance());
        QCOMPARE(DebugRenderer::instance()->parent(), window.data());

        // Nothing left pointing into a window that is gone; the movie cache stays for the process.
        MovieCache* movies = window->movieCache;
        delete window.data();
        QVERIFY(!ImageResources::imageCache());
        QVERIFY(!ImageResources::resourceLoader());
        QVERIFY(!DebugRenderer::instance());
        QCOMPARE(ImageResources::movieCache(), movies);
    }

    void emptySceneHintFollowsTheScene()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->scene->items().isEmpty());
        QVERIFY(window->emptySceneWidget->isVisible());
        QCOMPARE(window->emptySceneWidget->geometry(), window->view->viewport()->rect());

        Q_EMIT window->scene->clearedChanged(false);
        QTRY_VERIFY(window->emptySceneWidget->isHidden());
        Q_EMIT window->scene->clearedChanged(true);
        QTRY_VERIFY(window->emptySceneWidget->isVisible());
    }

    void emptySceneHintConditions_data()
    {
        QTest::addColumn<int>("setting"); // -1: not made yet
        QTest::addColumn<bool>("clearedForLoad");
        QTest::addColumn<bool>("isCleared");
        QTest::addColumn<bool>("visible");
        QTest::newRow("cleared, setting not made") << -1 << false << true << true;
        QTest::newRow("cleared, setting on") << 1 << false << true << true;
        QTest::newRow("cleared, setting off") << 0 << false << true << false;
        QTest::newRow("cleared by a scene load") << 1 << true << true << false;
        QTest::newRow("not cleared") << 1 << false << false << false;
    }

    void emptySceneHintConditions()
    {
        QFETCH(int, setting);
        QFETCH(bool, clearedForLoad);
        QFETCH(bool, isCleared);
        QFETCH(bool, visible);
        setSetting(window->showEmptyScenePlaceholderSetting, QStringLiteral("ShowEmptyScenePlaceholder"), setting);
        window->sceneClearedForLoad = clearedForLoad;
        // Starts from the opposite, so that the queued update has something to change.
        window->emptySceneWidget->setVisible(!visible);
        Q_EMIT window->scene->clearedChanged(isCleared);
        QTRY_COMPARE(!window->emptySceneWidget->isHidden(), visible);
    }

    void canvasLock_data()
    {
        QTest::addColumn<bool>("saveFailed");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<int>("setting"); // -1: not made yet
        QTest::addColumn<bool>("relinking");
        QTest::addColumn<bool>("locked");
        QTest::newRow("nothing") << false << false << -1 << false << false;
        QTest::newRow("setting off") << false << false << 0 << false << false;
        QTest::newRow("failed save") << true << false << -1 << false << true;
        QTest::newRow("loading") << false << true << -1 << false << true;
        QTest::newRow("setting on") << false << false << 1 << false << true;
        QTest::newRow("relinking") << false << false << -1 << true << true;
        QTest::newRow("all") << true << true << 1 << true << true;
    }

    void canvasLock()
    {
        QFETCH(bool, saveFailed);
        QFETCH(bool, loading);
        QFETCH(int, setting);
        QFETCH(bool, relinking);
        QFETCH(bool, locked);
        ActionState* canvasLocked = window->view->canvasLockedState();
        QCOMPARE(canvasLocked->value(), QVariant(false));

        setSetting(window->canvasLockedSetting, QStringLiteral("CanvasLocked"), setting);
        window->loadingState->setValue(loading);
        if (relinking)
            Q_EMIT window->relinkHandler->startedRelinking();
        window->updateCanvasLock();
        if (saveFailed)
            Q_EMIT window->saveLoadHandler->saveFailed();
        QCOMPARE(canvasLocked->value(), QVariant(locked));
        QCOMPARE(window->isLoading(), loading);
    }

    void canvasUnlocksWhenTheCausesEnd()
    {
        ActionState* canvasLocked = window->view->canvasLockedState();
        Q_EMIT window->saveLoadHandler->saveFailed();
        Q_EMIT window->relinkHandler->startedRelinking();
        QCOMPARE(canvasLocked->value(), QVariant(true));
        Q_EMIT window->saveLoadHandler->saveFailureResolved();
        QCOMPARE(canvasLocked->value(), QVariant(true));
        Q_EMIT window->relinkHandler->finishedRelinking();
        window->updateCanvasLock();
        QCOMPARE(canvasLocked->value(), QVariant(false));
    }

    void teardownReleasesBlockedLoader_data()
    {
        QTest::addColumn<bool>("inJobStart");
        QTest::newRow("job start taken in by the window") << true;
        QTest::newRow("loader's own blocking question") << false;
    }

    void teardownReleasesBlockedLoader()
    {
        QFETCH(bool, inJobStart);
        auto* loader = new BlockingLoader;
        QPointer<BlockingLoader> loaderAlive(loader);
        window->scheduleLoader(loader, {});
        bool asked = false;
        connect(loader, &BlockingLoader::askWindow, window, [&asked] { asked = true; }, Qt::BlockingQueuedConnection);

        auto* job = new LoadJob;
        if (inJobStart)
            window->runJob(loader, job, [loader, job] { loader->runStart(job); });
        else
            QMetaObject::invokeMethod(loader, [loader] { loader->runAsk(); });
        QVERIFY(loader->aboutToBlock.tryAcquire(1, 30000));

        {
            Watchdog watchdog("destroying the window while a loader waits on it");
            delete window.data();
        }
        QVERIFY(!window);
        // The loader was let go, ended with its thread and was deleted there; the window's side
        // of the call never ran on a half-destroyed window.
        QVERIFY(!loaderAlive);
        QVERIFY(!asked);
        delete job;
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
