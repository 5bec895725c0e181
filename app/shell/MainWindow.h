#pragma once

#include "images/LoadScheduler.h"

#include <QList>
#include <QMetaObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class Action;
class ActionState;
class AnalyticsHandler;
class AutoSaveRecoveryDialog;
class AutoUpdater;
class BaseLoader;
class CommandHandler;
class CommandLineExecutor;
class CommandPalette;
class ContextMenu;
class CopyPasteHandler;
class EmptySceneWidget;
class GraphicsItemTreeView;
class GraphicsScene;
class GraphicsView;
class GridHandler;
class ImageCache;
class ImageExporter;
class ImageLoader;
class ImageManagementHandler;
class LocalServer;
class LoggingHandler;
class MainFrame;
class MovieCache;
class OverlayLayoutHandler;
class PlatformHandler;
class ProgressWidget;
class QCommandLineParser;
class QSplitter;
class QThread;
class QThreadPool;
class QTimer;
class RecentFilesHandler;
class RelinkHandler;
class ResourceLoader;
class SaveFileLoader;
class SaveLoadHandler;
class SceneSerializerSqlite;
class SceneStatusIcon;
class Setting;
class SlideshowControls;
class TitleBarHandler;
class ToastHandler;

// The program's one top-level window and the place where the application is put together: it
// builds every handler, cache and loader in one dependency order, hands each its collaborators,
// owns the thread on which all loaders run and schedules their jobs. It deletes itself when it is
// closed. GUI thread only, apart from the loaders it moves to its loader thread.
class MainWindow : public QWidget, public LoadScheduler
{
    Q_OBJECT

public:
    enum PerformanceMode {
        NoCache = 0,
        OnDisk = 1,
        InMemory = 2,
        InMemoryNoMips = 3,
    };
    Q_ENUM(PerformanceMode)

    MainWindow(LocalServer& localServer, QThreadPool& workerPool, QCommandLineParser& commandLineParser,
               LoggingHandler& loggingHandler);
    ~MainWindow() override;

    // The canvas is locked while a failed save is unresolved, while a load runs, while the user
    // keeps it locked ("CanvasLocked") and while images are being relinked.
    void updateCanvasLock();
    // The preset colours of the application's theme; the caller checks legacyColorsMigrated.
    void updatePresetColors();

    // Load scheduling
    void scheduleLoader(BaseLoader* loader, std::function<void(LoadJob*)> onStarted) override;
    void runJob(QObject* context, LoadJob* loadJob, std::function<void()> fn) override;
    bool isLoading() const override;
    int loadSessionCount() const override;

Q_SIGNALS:
    void loadRequested();
    void cancelAllLoadJobs();
    void loaderDone();

    // Load scheduling

private Q_SLOTS:
    // Load scheduling

private:
    friend class TestMainWindow;
    class OverlayWindow;

    void setupUi();
    // The frame, the splitter and the view container around the canvas.
    void setupWindowTree();
    // The handlers, views, caches and loaders, each right after its collaborators.
    void setupCollaborators();
    void setupProgress();
    // Shows the empty-scene hint for a cleared scene unless a scene load cleared it.
    void updateEmptySceneHint(bool isCleared);
    // Waits for the loader thread without ever leaving a loader blocked on this window.
    void joinLoaderThread();

    LocalServer& localServer;
    QThreadPool& workerPool;
    QCommandLineParser& commandLineParser;
    LoggingHandler& loggingHandler;
    SceneSerializerSqlite* serializer = nullptr;
    // Declared before the frame so that it outlives the widgets that ask the overlay layout.
    std::unique_ptr<OverlayWindow> overlayWindow;
    std::unique_ptr<MainFrame> frame;
    TitleBarHandler* titleBarHandler = nullptr;
    ImageCache* imageCache = nullptr;
    MovieCache* movieCache = nullptr;
    ResourceLoader* resourceLoader = nullptr;
    ToastHandler* toastHandler = nullptr;
    ImageLoader* imageLoader = nullptr;
    CommandLineExecutor* commandLineExecutor = nullptr;
    OverlayLayoutHandler* overlayLayoutHandler = nullptr;
    SlideshowControls* slideshowControls = nullptr;
    GraphicsView* view = nullptr;
    GraphicsScene* scene = nullptr;
    GridHandler* gridHandler = nullptr;
    GraphicsItemTreeView* hierarchyView = nullptr;
    QSplitter* splitter = nullptr;
    bool hierarchyOpen = false;
    QTimer* hierarchyWidthTimer = nullptr;
    SaveFileLoader* saveFileLoader = nullptr;
    CopyPasteHandler* copyPasteHandler = nullptr;
    ImageExporter* imageExporter = nullptr;
    CommandHandler* commandHandler = nullptr;
    ActionState* canUndoState = nullptr;
    ActionState* canRedoState = nullptr;
    PlatformHandler* platformHandler = nullptr;
    // A child of the window; started by setupUi, quit and joined by the destructor.
    QThread* loaderThread = nullptr;
    QPointF placementPosition;
    SaveLoadHandler* saveLoadHandler = nullptr;
    RelinkHandler* relinkHandler = nullptr;
    ImageManagementHandler* imageManagementHandler = nullptr;
    ActionState* imagesLoadingState = nullptr;
    SceneStatusIcon* sceneStatusIcon = nullptr;
    RecentFilesHandler* recentFilesHandler = nullptr;
    EmptySceneWidget* emptySceneWidget = nullptr;
    AnalyticsHandler* analyticsHandler = nullptr;
    // "Loading": true from the moment a job is handed over until the last started job finished.
    ActionState* loadingState = nullptr;
    ProgressWidget* progressWidget = nullptr;
    // Single shot, 500 ms: the progress panel shows only for jobs that outlast it.
    QTimer* progressTimer = nullptr;

    AutoSaveRecoveryDialog* recoveryDialog = nullptr;
    QString restorePath;
    AutoUpdater* updater = nullptr;
    QString updateUrl;
    bool updateToSelf = false;
    QString restartProgram;
    QStringList restartArguments;
    bool forcedUpdate = false;
    QString sceneName;
    QString sceneFolder;
    QString scenePath;
    // 1: jobs run without progress entries; 2: command mode (no consent question, no error log
    // lines); 3 while images are relinked.
    int promptSuppression = 0;
    bool manualUpdateCheck = false;
    bool legacyColorsMigrated = false;
    int exportChoiceSession = -1;
    bool exportChoiceReplace = false;
    bool startupLoadPending = false;
    // A save failed and the failure is not resolved yet.
    bool saveFailed = false;
    // The scene was cleared for the scene load that runs now.
    bool sceneClearedForLoad = false;

    // Made by the settings section; null until then, and read as their defaults.
    Setting* canvasLockedSetting = nullptr;
    Setting* showEmptyScenePlaceholderSetting = nullptr;

    // Connections on which a loader waits for this window; cut before the loader thread is joined.
    QList<QMetaObject::Connection> blockingConnections;

    // Actions and menus
    friend class TestMainWindowActions;
    friend struct MainWindowActionsBench;
    void setupActions();
    // The colour presets' actions on Alt+1 onwards, named by the presets' source texts.
    void setupPresetActions();
    void setupMenus();
    // The entries of the menu that opens over the canvas, in order.
    static QStringList mainMenuPaths(bool devMode);
    // The title-bar menu over the header, else the main menu; at the cursor.
    void showContextMenu();
    void toggleHelpDialog();
    void toggleAboutDialog();
    void toggleHierarchy();
    void setTransparentToMouse(bool on);
    void setOverlaySelection(bool on);
    void resizeToSelection();
    void lockWindow(bool locked);
    void lockCanvas(bool locked);
    void save();
    void saveAs();
    // The whole scene or the selection, as one image or as separate images.
    void exportScene(bool selectedOnly);
    void exportImages(bool selectedOnly);
    void openScene();
    void openSceneLocation();
    void increaseMasterOpacity();
    void decreaseMasterOpacity();
    [[noreturn]] void crashForTesting();
    void simulateAssert();
    void showTitleBarSettings();

    CommandPalette* commandPalette = nullptr;
    ActionState* overlayedState = nullptr;
    ActionState* emptyOrUnsavedSceneState = nullptr;
    ActionState* sceneHasSavedFileState = nullptr;
    Action* transparentToMouseAction = nullptr;
    Action* overlaySelectionAction = nullptr;
    Action* loadImagesAction = nullptr;
    Action* lockWindowAction = nullptr;
    Action* lockCanvasAction = nullptr;
    std::unique_ptr<Setting> windowLockedSetting;
    ContextMenu* mainMenu = nullptr;
    ContextMenu* titleBarMenu = nullptr;
    // End of actions and menus

    // Load scheduling
    // Every loader handed to scheduleLoader; the destructor schedules each for deletion.
    QList<BaseLoader*> loaders;
};
