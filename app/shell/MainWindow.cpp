// The window's construction and destruction: the window tree, the handlers in their dependency
// order, the progress panel, and the canvas lock and empty-scene hint that follow the scene.

#include "shell/MainWindow.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "core/FrameworkResources.h"
#include "core/Setting.h"
#include "core/TrString.h"
#include "export/CommandLineExecutor.h"
#include "export/ImageExporter.h"
#include "files/EmptySceneWidget.h"
#include "files/RecentFilesHandler.h"
#include "files/SaveFileLoader.h"
#include "files/SaveLoadHandler.h"
#include "history/CommandHandler.h"
#include "imagemanagement/CopyPasteHandler.h"
#include "imagemanagement/ImageManagementHandler.h"
#include "imagemanagement/RelinkHandler.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageLoader.h"
#include "images/ImageResources.h"
#include "images/LoadSource.h"
#include "images/MovieCache.h"
#include "images/ResourceLoader.h"
#include "online/AnalyticsHandler.h"
#include "online/AutoUpdater.h"
#include "resources/ApplicationResources.h"
#include "scene/DebugRenderer.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "scene/ToastHandler.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/KeyBinder.h"
#include "settingsui/MainFrame.h"
#include "shell/ApplicationTheme.h"
#include "shell/MainToolbar.h"
#include "shell/OverlayLayoutHandler.h"
#include "shell/OverlayLayoutWindow.h"
#include "shell/SettingsMigrators.h"
#include "shell/TitleBarHandler.h"
#include "storage/SceneSerializerSqlite.h"
#include "tools/PlatformHandler.h"
#include "tools/SceneStatusIcon.h"
#include "tools/SlideshowControls.h"
#include "transfer/LocalServer.h"
#include "view/GraphicsView.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/ErrorDialog.h"
#include "widgets/ProgressWidget.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSplitter>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

// The images of a file of several icon sizes, as an icon reading the file keeps them: one of each
// size, the one of the most colours where a size comes twice.
QList<QImage> readIconImages(const QString& path)
{
    QList<QImage> images;
    const auto depth = [](const QImage& image) {
        const QString stored = image.text(QStringLiteral("_q_icoOrigDepth"));
        return stored.isEmpty() ? 32 : stored.toInt();
    };
    QImageReader reader(path);
    for (bool more = true; more;) {
        const QImage image = reader.read();
        if (!image.size().isValid())
            break;
        more = reader.jumpToNextImage();
        const auto same = std::find_if(images.begin(), images.end(),
                                       [&image](const QImage& kept) { return kept.size() == image.size(); });
        if (same == images.end())
            images.append(image);
        else if (depth(image) > depth(*same))
            *same = image;
    }
    return images;
}

} // namespace

// What the overlay layout reads of the window, answered from the window's members at every call.
class MainWindow::OverlayWindow : public OverlayLayoutWindow
{
public:
    explicit OverlayWindow(const MainWindow& window)
        : window(window)
    {
    }

    QWidget* overlayContentWidget() const override { return window.frame ? window.frame->contentWidget() : nullptr; }
    bool titleBarFloats() const override
    {
        if (!window.titleBarHandler)
            return false;
        const TitleBarHandler::FadeMode mode = window.titleBarHandler->fadeMode();
        return mode == TitleBarHandler::MouseOver || mode == TitleBarHandler::MouseMove;
    }
    int headerHeight() const override
    {
        return window.frame && window.frame->header() ? window.frame->header()->height() : 0;
    }
    // The main toolbar exists in tablet mode only.
    QWidget* mainToolbar() const override { return window.mainToolbar; }
    QWidget* slideshowControls() const override { return window.slideshowControls; }
    bool slideshowRunning() const override { return window.slideshowControls && window.slideshowControls->isActive(); }
    bool editingDrawing() const override
    {
        return window.view && window.view->editingDrawingState()
            && window.view->editingDrawingState()->value().toBool();
    }
    QWidget* drawingToolbar() const override { return window.view ? window.view->drawToolbar() : nullptr; }

private:
    const MainWindow& window;
};

MainWindow::MainWindow(LocalServer& localServer, QThreadPool& workerPool, QCommandLineParser& commandLineParser,
                       LoggingHandler& loggingHandler)
    : QWidget(nullptr)
    , localServer(localServer)
    , workerPool(workerPool)
    , commandLineParser(commandLineParser)
    , loggingHandler(loggingHandler)
    , frame(std::make_unique<MainFrame>())
{
    qRegisterMetaType<GraphicsItem*>("GraphicsItem*");
    qRegisterMetaType<GraphicsImageItem*>("GraphicsImageItem*");
    setAttribute(Qt::WA_DeleteOnClose);
    registerFrameworkResources();
    registerApplicationResources();
    addSettingsMigrators(this);
    registerRestoringAutoSaves();

    analyticsHandler = new AnalyticsHandler(localServer, this);
    setupUi();
    handleStartupCommandLine();
}

MainWindow::~MainWindow()
{
    // A window still on screen goes off it first, while all its parts exist: the leave and focus
    // events of hiding must not reach widgets that are half destroyed.
    hide();
    shutdownLoadScheduling();
    // The dialogs' process-wide hooks reach into this window.
    ErrorDialog::setErrorHook({});
    ConfirmDialog::setResultHook({});
    // The owned settings, the last declared first.
    delete showEmptyScenePlaceholderSetting;
    delete canvasLockedSetting;
    // Kept without a Qt parent; its submenu goes with it, its actions with this window.
    delete recentFilesHandler;
    recentFilesHandler = nullptr;
    // Owned also when it has no parent, as in an updater process.
    delete updater;
    updater = nullptr;
    // Owned until the settings window takes it.
    if (keyBinder && !keyBinder->parent())
        delete keyBinder.data();
}

void MainWindow::setupUi()
{
    // The whole theme is composed and its sheet applied before the window's widgets exist: each
    // widget is then styled once, when first shown. Applied later, the sheet restyles every widget
    // already made, the largest single cost of starting. The frame's colour roles and presets come
    // first; the application's own build on them.
    ColorCustomizer* appearance = frame->setupAppearance(this);
    ApplicationTheme::setupColors(*appearance);
    if (legacyColorsMigrated)
        updatePresetColors();
    frame->applyStyleSheet(appearance->activeStyleSheet());

    setupWindowTree();
    setupCollaborators();
    frame->setupTheme();
    appearance->flushStyle();
    setupSettings();
    setupProgress();

    setupActions();
    // The tablet toolbar is on screen from the start and offers the menus' actions.
    if (isTabletMode())
        completeWindow();
    setupMainToolbar();
    setupStates();
}

void MainWindow::completeWindow()
{
    if (windowComplete)
        return;
    windowComplete = true;
    // The window's own title bar draws no icon; the desktop's task list takes it when it comes.
    // Read here (about a millisecond) rather than on a thread beside the window's building, which
    // slowed that building by more than the read costs.
    QIcon windowIcon;
    for (const QImage& image : readIconImages(QStringLiteral(":/icons/brimlow.ico")))
        windowIcon.addPixmap(QPixmap::fromImage(image));
    QGuiApplication::setWindowIcon(windowIcon);
    view->createOverlayToolbars();
    setupMenus();
    setupKeyBinder();
    Q_EMIT completed();
}

void MainWindow::setupWindowTree()
{
    // The frame joins the window before anything is built into it: moving a finished tree under
    // another parent restyles all of it.
    frame->setParent(this);
    setAcceptDrops(true);
    setMinimumSize(50, 50);
    resize(600, 400);
    frame->setupUi(this, TrString());
    setWindowTitle(QStringLiteral("Brimlow"));
    setProperty("originalTitle", QStringLiteral("Brimlow"));
    frame->layout()->setContentsMargins(1, 1, 1, 1);
    frame->setObjectName(QStringLiteral("mainWindow"));

    QWidget* content = frame->contentWidget();
    QWidget* windowContent = content->parentWidget();
    splitter = new QSplitter(windowContent);
    connect(splitter, &QSplitter::splitterMoved, this, [this] {
        if (overlayLayoutHandler)
            Q_EMIT overlayLayoutHandler->availableRectChanged();
    });
    hierarchyWidthTimer = new QTimer(splitter);
    hierarchyWidthTimer->setSingleShot(true);
    hierarchyWidthTimer->setInterval(2000);
    splitter->setChildrenCollapsible(false);
    // A splitter only grows sideways by default: the canvas would share the height with a title
    // bar that is always shown.
    splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    splitter->addWidget(content);
    windowContent->layout()->addWidget(splitter);
}

void MainWindow::setupCollaborators()
{
    ActionHandler* actionHandler = ActionHandler::instance();
    QFrame* content = frame->contentWidget();
    // The inner content frame now sits in the splitter, which sits in "windowContent".
    QWidget* windowContent = splitter->parentWidget();

    titleBarHandler = new TitleBarHandler(frame.get());
    overlayWindow = std::make_unique<OverlayWindow>(*this);
    overlayLayoutHandler = new OverlayLayoutHandler(this, overlayWindow.get());
    toastHandler = new ToastHandler(content, overlayLayoutHandler);
    connectNotifications();
    platformHandler = new PlatformHandler(this);
    connectPlatformHandler();

    commandHandler = new CommandHandler(this);
    canUndoState = actionHandler->createActionState(QStringLiteral("Can undo"), true);
    canRedoState = actionHandler->createActionState(QStringLiteral("Can redo"), true);
    connectCommandHandler();

    serializer = new SceneSerializerSqlite(localServer, this);
    connectSerializer();
    // Published by its constructor.
    new DebugRenderer(this);
    gridHandler = new GridHandler(content, *actionHandler);
    scene = new GraphicsScene(this, commandHandler, gridHandler);
    connectScene();
    content->setObjectName(QStringLiteral("viewContainer"));

    slideshowControls = new SlideshowControls(windowContent, overlayLayoutHandler);
    view = new GraphicsView(scene, content, commandHandler, serializer, frame->windowMaximizedState(),
                            slideshowControls, toastHandler, overlayLayoutHandler, frame->toolTipHandler(),
                            platformHandler, gridHandler);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHorizontalStretch(1);
    view->setSizePolicy(policy);
    content->setFocusProxy(view);
    view->setAlignmentPadding(10);
    view->setFrameStyle(QFrame::NoFrame);
    connectView();

    recentFilesHandler = new RecentFilesHandler(this);
    connectRecentFiles();
    emptySceneWidget = new EmptySceneWidget(view->viewport(), recentFilesHandler, overlayLayoutHandler);
    connectEmptyScene();
    updateEmptySceneHint(scene->isCleared());

    auto* windowLayout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(frame.get());
    frame->contentBoxLayout()->addWidget(view);

    imagesLoadingState = actionHandler->createActionState(QStringLiteral("Images Loading"), false);
    sceneStatusIcon = new SceneStatusIcon(view, frame->toolTipHandler(), overlayLayoutHandler, imagesLoadingState);

    imageCache = new ImageCache(localServer, *serializer, this);
    ImageResources::setImageCache(imageCache);
    connect(imageCache, &QObject::destroyed, [cache = imageCache] {
        if (ImageResources::imageCache() == cache)
            ImageResources::setImageCache(nullptr);
    });
    connectImageCache();
    // Never deleted: animations may still reach it while the process ends.
    movieCache = new MovieCache(*serializer);
    ImageResources::setMovieCache(movieCache);
    resourceLoader = new ResourceLoader(&workerPool, this);
    ImageResources::setResourceLoader(resourceLoader);
    connect(resourceLoader, &QObject::destroyed, [loader = resourceLoader] {
        if (ImageResources::resourceLoader() == loader)
            ImageResources::setResourceLoader(nullptr);
    });

    setupLoadScheduling();
    imageLoader = new ImageLoader(*serializer, *toastHandler);
    imageLoader->setTemporaryRegistry(localServer);
    scheduleLoader(imageLoader, [this](LoadJob* job) { connectImageLoadJob(job); });
    saveFileLoader = new SaveFileLoader(&workerPool, serializer);
    scheduleLoader(saveFileLoader, [this](LoadJob* job) { connectSceneFileJob(job); });
    imageExporter = new ImageExporter(*serializer, toastHandler, *this, scene, this, platformHandler);
    scheduleLoader(imageExporter, [this](LoadJob* job) { connectExportJob(job); });
    connectImageExporter();

    copyPasteHandler = new CopyPasteHandler(this, frame.get(), scene, view, gridHandler, *this, imageExporter,
                                            saveFileLoader, imageLoader, localServer, *serializer, toastHandler,
                                            platformHandler, actionHandler, analyticsHandler);
    connectCopyPaste();
    relinkHandler = new RelinkHandler(this, commandHandler, *this, scene, platformHandler, toastHandler, actionHandler,
                                      imagesLoadingState, view->singleImageSelectedState());
    connectRelinking();
    imageManagementHandler = new ImageManagementHandler(this, *this, *scene, *serializer, *toastHandler, *actionHandler,
                                                        imagesLoadingState, *platformHandler, *commandHandler, *frame);
    connectLoaderQuestions();

    saveLoadHandler = new SaveLoadHandler(this, saveFileLoader, *commandHandler, this, *scene, platformHandler,
                                          toastHandler, imageExporter, *view, *serializer);
    sceneName = tr("Untitled");
    connectSaveLoad();

    commandLineExecutor = new CommandLineExecutor(this);
    registerCommands();
}

void MainWindow::setupProgress()
{
    loadingState = ActionHandler::instance()->createActionState(QStringLiteral("Loading"), false);
    canvasLockedBesidesLoadingState =
        ActionHandler::instance()->createActionState(QStringLiteral("Canvas Locked Besides Loading"), false);
    ActionHandler::instance()->addGroupCondition(QStringLiteral("Paste"),
                                                 ActionCondition(canvasLockedBesidesLoadingState, false));

    progressWidget = new ProgressWidget(frame->contentWidget(), ProgressWidget::StartHidden);
    progressTimer = new QTimer(this);
    progressTimer->setSingleShot(true);
    progressTimer->setInterval(500);
    connect(progressTimer, &QTimer::timeout, this, [this] {
        // An automatic save in the background does not interrupt work in another program, and
        // the panel waits while the window cannot be seen or a question of the save or load
        // stands in front of it.
        const bool backgroundSave =
            saveLoadHandler->isPeriodicSave() && QGuiApplication::applicationState() != Qt::ApplicationActive;
        if (backgroundSave || isMinimized() || !isVisible() || saveLoadHandler->isPromptOpen()) {
            qCDebug(busyLog).noquote()
                << QStringLiteral("Progress panel waits (%1): its timer runs again")
                       .arg(backgroundSave      ? QStringLiteral("a save in the background")
                            : isMinimized()     ? QStringLiteral("window minimized")
                            : !isVisible()      ? QStringLiteral("window hidden")
                                                : QStringLiteral("a question of the save or load"));
            progressTimer->start();
            return;
        }
        progressWidget->show();
    });
}

void MainWindow::updatePresetColors()
{
    if (ColorCustomizer* appearance = frame->appearancePage())
        ApplicationTheme::updatePresetColors(*appearance);
}

bool MainWindow::emptySceneHintEnabled() const
{
    return !showEmptyScenePlaceholderSetting || showEmptyScenePlaceholderSetting->value().toBool();
}

void MainWindow::updateEmptySceneHint(bool isCleared)
{
    emptySceneWidget->setHintShown(emptySceneHintEnabled() && !sceneClearedForLoad && isCleared);
}

void MainWindow::updateCanvasLock()
{
    if (!view)
        return;
    const bool lockedBesidesLoading = saveFailed || (canvasLockedSetting && canvasLockedSetting->value().toBool())
        || (relinkHandler && relinkHandler->isRelinking());
    if (canvasLockedBesidesLoadingState)
        canvasLockedBesidesLoadingState->setValue(lockedBesidesLoading);
    // Through the view, which also ends its editing modes when it locks.
    view->setCanvasLocked(lockedBesidesLoading || isLoading());
}

#include "moc_MainWindow.cpp"
