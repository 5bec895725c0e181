#pragma once

#include "images/ImageConvertRule.h"
#include "images/LoadScheduler.h"
#include "images/SceneSerializer.h"
#include "scene/BigRational.h"

#include <QHash>
#include <QLoggingCategory>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>

// At debug level, each job and timer that keeps the program from idling, with its cause.
Q_DECLARE_LOGGING_CATEGORY(busyLog)
#include <memory>
#include <vector>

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
class CustomizeSettings;
class CustomizeWindowTab;
class DirectManipulation;
class Error;
class EmptySceneWidget;
class GraphicsItem;
class GraphicsItemTreeView;
class GraphicsTextItem;
class GraphicsScene;
class GraphicsView;
class GridHandler;
class ImageCache;
class ImageExporter;
class ImageLoader;
class KeyBinder;
class AutoOptimizeRulesDialog;
class ImageManagementHandler;
class LoadJob;
class LocalServer;
struct LoadSource;
class LogDialog;
class LoggingHandler;
class MainFrame;
class MainToolbar;
class OrganizeMenu;
class MovieCache;
class OverlayLayoutHandler;
class PlatformHandler;
class QAbstractButton;
class QUrl;
class ProgressEntry;
class ProgressWidget;
class QCommandLineParser;
class QSplitter;
class QSystemTrayIcon;
class QThread;
class QThreadPool;
class QTimer;
class QUrl;
class RecentFilesHandler;
class RelinkHandler;
class ResourceLoader;
class SaveFileLoader;
class SaveLoadHandler;
class SceneStateData;
class SceneSerializerSqlite;
class SceneStatusIcon;
class Setting;
class SettingsFooterWidget;
class SlideshowControls;
class ThumbnailToolButton;
class TitleBarHandler;
class TrString;
class UpdateIcon;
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

    // Builds what the window does not show at first: the view's toolbars, the menus and the key
    // bindings. Once; a window started for the user runs it after its first frame or before the
    // first input that reaches the program, whichever comes first, so that it shows sooner.
    void completeWindow();
    bool isComplete() const { return windowComplete; }

    // Reports an error that was shown or queued: to the usage statistics and, outside command
    // mode, to the log.
    void reportError(const Error& error);
    // A failed flush of the scene database, as a notification that retries.
    void showSyncFailure(const Error& error);
    void setScenePath(const QString& path);
    // The scene file's path as received; empty while the scene is untitled.
    QString currentScenePath() const { return scenePath; }
    void updateWindowTitle(const QString& path);
    // Starts another instance of this program; the arguments reach it after the ones that keep
    // its settings file and logging.
    void startNewInstance(const QString& program, const QStringList& arguments, bool unelevated);
    // Loads what was dropped or handed over at placementPosition, unless the canvas is locked.
    void handleDrop(const LoadSource& source);
    // Asks for image files and loads them at the centre of the view.
    void loadImages();
    // Clears the scene after the unsaved-changes question.
    void clearScene();
    // Empties the scene, the caches and the history without asking.
    void clearForRestart();
    // Requests again every image whose load failed for a reason that may have passed.
    void reloadFailedImages();

    // Load scheduling
    void scheduleLoader(BaseLoader* loader, std::function<void(LoadJob*)> onJobStarted) override;
    void runJob(QObject* context, LoadJob* job, std::function<void()> work) override;
    bool isLoading() const override;
    int loadSessionCount() const override;
    // Cancels every running job and returns once loading has ended, keeping the GUI thread's
    // events flowing meanwhile. Returns at once while a save runs: a save is never cut short.
    void cancelAndWaitForLoadJobs();
    // End of load scheduling

public Q_SLOTS:
    // The updater's request to install what it found, after the unsaved-changes question.
    void handleUpdateRequested();
    // The update has finished: the window closes and the program given starts in its place.
    void finishUpdate(const QString& sceneToReopen, const QString& newApplicationPath, bool forcedUpdate);

Q_SIGNALS:
    // completeWindow has run.
    void completed();
    void loadRequested();
    // Load scheduling
    void cancelAllLoadJobs();
    void loaderDone();
    // End of load scheduling

private Q_SLOTS:
    // Load scheduling
    // Runs while the loader thread waits, so that the job's connections exist before it reports.
    void loaderStarted(const QString& operationName, LoadJob* job);
    void loaderProgressRangeChanged(int min, int max, LoadJob* job);
    void loaderProgressChanged(int value, LoadJob* job);
    void loaderProgressMessage(const QString& message, bool elipsis, LoadJob* job);
    void loaderFinished(LoadJob* job);
    // End of load scheduling

private:
    // Tests and benchmarks read and drive the window through this one class alone.
    friend class MainWindowTestAccess;
    friend void addSettingsMigrators(MainWindow* window);
    class OverlayWindow;
    // Shows the window and completes it after the first frame or at the first input.
    void showAndComplete();
    bool windowComplete = false;

    void setupUi();
    // The frame, the splitter and the view container around the canvas.
    void setupWindowTree();
    // The handlers, views, caches and loaders, each right after its collaborators.
    void setupCollaborators();
    void setupProgress();
    // Shows the empty-scene hint for a cleared scene unless a scene load cleared it.
    void updateEmptySceneHint(bool isCleared);
    // "ShowEmptyScenePlaceholder", read as on while the setting is not made yet.
    bool emptySceneHintEnabled() const;

    // Wiring: the connections setupCollaborators makes right after each object.
    void connectNotifications();
    void connectPlatformHandler();
    void connectCommandHandler();
    void connectSerializer();
    void connectScene();
    void connectView();
    void connectRecentFiles();
    void connectEmptyScene();
    void connectImageCache();
    void connectImageExporter();
    void connectCopyPaste();
    void connectRelinking();
    void connectLoaderQuestions();
    void connectSaveLoad();
    // The loaders' job-started callbacks.
    void connectImageLoadJob(LoadJob* job);
    void connectSceneFileJob(LoadJob* job);
    void connectExportJob(LoadJob* job);
    // Records a connection on which a loader waits for this window, so that the teardown cuts it.
    void addBlockingConnection(const QMetaObject::Connection& connection);

    // The window's handlers behind the wiring.
    void emergencyClear();
    void hideHierarchyOnClear();
    void onImageItemAdded(GraphicsItem* item);
    void onImageItemRemoved(GraphicsItem* item);
    void onImageLoadFinished(GraphicsItem* item);
    void undo();
    void redo();
    void openLink(const QString& link, bool newWindow);
    // A scene to open from a list or the platform; dropped while a load runs.
    void requestLoad(const QString& path);
    void dropAt(const LoadSource& source, QPointF viewPos);
    QPointF viewCentrePlacement() const;
    bool checkDropAllowed();
    void runImageLoad(const LoadSource& source);
    void relinkFocusedMissingImage(GraphicsItem* image);
    void confirmImageOverwrite(const QString& filePath, LoadJob* job);
    void validatePasteText(const QString& text, LoadJob* job);
    // Loader thread first: hands the note to the GUI thread and waits there for its set-up.
    void requestTextItemSetup(GraphicsTextItem* item, const QString& text, bool html);
    void setupTextItem(GraphicsTextItem* item, const QString& text, bool html);
    void applySceneState(const SceneStateData& state);
    void clearForSceneLoad(bool clearSceneSerializer);
    void finishPasteJob(LoadJob* job, const QList<GraphicsItem*>& selection);
    void recordEditedItemForSave();
    void onSaveFinished(qint64 duration, bool success);
    void onLoadFinished(qint64 duration, bool success, bool clear);
    void reportSceneContents(const QString& operation, qint64 duration);

    // Load scheduling
    // Makes and starts the loader thread; runs before the first loader is scheduled.
    void setupLoadScheduling();
    // The loader side of the window's destruction: cancels the jobs, cuts every connection on
    // which a loader could wait for the GUI thread, then stops and joins the loader thread.
    void shutdownLoadScheduling();
    void cancelLoadJob(LoadJob* job);
    // Loader thread, at the moment the item is generated: it and its descendants change threads.
    static void handOverGeneratedItem(GraphicsItem* item, QThread* guiThread);
    void addGeneratedItem(LoadJob* job, GraphicsItem* item);
    void addGeneratedTreePart(LoadJob* job, const QList<GraphicsItem*>& items, const QList<qint64>& parentIds);
    void prepareGeneratedItems(const QList<GraphicsItem*>& delivered);
    // The canvas stops painting while a job puts a large board or tree on it, and paints it whole
    // once the job ends.
    void holdCanvasPaintFor(LoadJob* job);
    void releaseCanvasPaint(LoadJob* job);
    // While a scene file's items come in, the pictures out of sight wait to be loaded until a
    // picture in view has been (or a short while after the last item, when none is).
    void holdOffScreenLoadsFor(LoadJob* job);
    void releaseOffScreenLoads(LoadJob* job, bool now);
    void settleAfterLoading();
    // Puts the note or drawing edited when a save started back into editing.
    void resumeEditingAfterSave();
    // End of load scheduling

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
    // Tablet mode only.
    MainToolbar* mainToolbar = nullptr;
    OrganizeMenu* organizeMenu = nullptr;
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
    // A child of the window; made and started by setupLoadScheduling, quit and joined by the
    // destructor.
    QThread* loaderThread = nullptr;
    QPointF placementPosition;
    SaveLoadHandler* saveLoadHandler = nullptr;
    RelinkHandler* relinkHandler = nullptr;
    AutoOptimizeRulesDialog* autoOptimizeRulesDialog = nullptr;
    // The active convert rules. The loader, the relink handler and every image being decoded
    // share them, so replaced rules live on until the last image that uses them is done.
    ImageUtils::ImageConvertRuleList convertRules;
    ImageManagementHandler* imageManagementHandler = nullptr;
    ActionState* imagesLoadingState = nullptr;
    SceneStatusIcon* sceneStatusIcon = nullptr;
    RecentFilesHandler* recentFilesHandler = nullptr;
    EmptySceneWidget* emptySceneWidget = nullptr;
    AnalyticsHandler* analyticsHandler = nullptr;
    // "Loading": true from the moment a job is handed over until the last started job finished.
    ActionState* loadingState = nullptr;
    // True while the canvas is locked for another reason than the loads: the pastes, which wait
    // for running loads, are refused only then.
    ActionState* canvasLockedBesidesLoadingState = nullptr;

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
    // Image items in the scene whose image has not finished loading.
    int loadingImageCount = 0;
    // The next scene reset also discards the scene database's working copy.
    bool serializerNeedsReset = true;
    // Starts a detached process; false when it could not be started. Tests replace it, so that
    // no other program is ever started by them.
    std::function<bool(const QString& program, const QStringList& arguments)> processStarter;

    // Made by the settings section; null until then, and read as their defaults.
    Setting* canvasLockedSetting = nullptr;
    Setting* showEmptyScenePlaceholderSetting = nullptr;

    // Application settings
    // Creates the application's settings in their fixed order, each with its change handler.
    void setupSettings();
    // The object of this window for the key's name, null when it has none.
    Setting* applicationSetting(const QString& name) const;
    // Tells the user once that the settings file was moved aside, and names the settings whose
    // stored values gave way to their defaults.
    void reportSettingsFileProblems();
    // The actions whose stored key bindings passed what the key binder keeps.
    void reportIgnoredKeyBindings(const QStringList& names);
    bool settingsFileMoveReported = false;
    void applyMainWindowBorder(bool border);
    void applyShowInTray(bool inTray);
    void applyPerformanceMode(const QVariant& mode);
    void applyCpuUsage(const QVariant& usage);
    void applyTrackpadGestures(bool enabled);
    // Hands fresh rule objects of the rules dialog to the image loader and the relink handler.
    void applyConvertRules();
    void updateColorProfile();
    // The worker threads for a share of the ideal thread count: never fewer than 4, and a share
    // that is not a number or lies outside 0.1 to 1 is brought into that range first.
    static int workerThreadCount(const QVariant& usage, int idealThreadCount);
    // QThread::idealThreadCount unless a test puts another count in.
    static int (*idealThreadCountSource)();
    std::vector<std::unique_ptr<Setting>> applicationSettings;
    // The style rule that takes the window's border away; -1 while the border shows.
    int borderStyleId = -1;
    QSystemTrayIcon* trayIcon = nullptr;
    DirectManipulation* directManipulation = nullptr;
    // End of application settings

    // Connections on which a loader waits for this window; cut before the loader thread is joined.
    QList<QMetaObject::Connection> blockingConnections;

    // Window modes, close and show

public:
    // The close sequence: true when the window may close now. A refused close (cancelled, or
    // saving first and closing again after the save) leaves the scene, the clipboard and the
    // settings untouched and drops a pending restart.
    bool tryClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // The activation rule: activating the window ends the transparent-to-mouse mode when
    // "DisableMouseTransparencyOnActivate" asks for it, except on the very first state change.
    void onApplicationStateChanged(Qt::ApplicationState state);
    void storeLastWindowMode(int mode);
    // The input pass-through of the window, on the native window when it exists already.
    void applyClickThrough(bool enable);
    // The unelevated launch of startNewInstance; a failure is shown, and the caller goes on.
    void startUnelevated(const QString& program, const QStringList& arguments);
    // The mouse-transparency, overlay and pin buttons under the taskbar thumbnail, once.
    void setupThumbnailButtons();

    bool transparentToMouse = false;
    // No application state change was seen since start.
    bool transparencyFirstActivation = true;
    // Overlay mode was asked for while the window was hidden; the show event switches it on.
    bool pendingOverlay = false;
    bool onTopBeforeTransparency = false;
    bool maximizedBeforeOverlay = false;
    bool windowLockedBeforeOverlay = false;
    QRectF visibleRectBeforeOverlay;
    int overlayStyleId = -1;
    // The result of the last close attempt.
    bool closeAccepted = false;
    ThumbnailToolButton* mouseTransparencyThumbButton = nullptr;
    ThumbnailToolButton* overlayThumbButton = nullptr;
    ThumbnailToolButton* pinThumbButton = nullptr;
    // The ICC profile of the monitor that shows the window; tests put another monitor in.
    std::function<QByteArray(QWindow* window)> monitorProfileSource;
    // Starts a program unelevated; an empty text means it started, else the system's cause.
    // Tests replace it, so that no other program is ever started by them.
    std::function<QString(const QString& program, const QStringList& arguments, const QString& workingFolder)>
        unelevatedStarter;
    // End of window modes, close and show

    // Actions and menus
    void setupActions();
    // The colour presets' actions on Alt+1 onwards, named by the presets' source texts.
    void setupPresetActions();
    void setupMenus();
    // In tablet mode only: the touch toolbar at the bottom of the canvas.
    void setupMainToolbar();
    // The entries of the menu that opens over the canvas, in order.
    static QStringList mainMenuPaths(bool devMode);
    // The title-bar menu over the header, else the main menu; at the cursor.
    void showContextMenu();
    void toggleHelpDialog();
    void toggleAboutDialog();
    void toggleHierarchy();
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
    // The palette is made when first opened: it is a window of its own that many sessions never show.
    void openCommandPalette(const QString& query = QString());

    CommandPalette* commandPalette = nullptr;
    ActionState* overlayedState = nullptr;
    ActionState* emptyOrUnsavedSceneState = nullptr;
    ActionState* sceneHasSavedFileState = nullptr;
    Action* transparentToMouseAction = nullptr;
    Action* overlaySelectionAction = nullptr;
    Action* loadImagesAction = nullptr;
    Action* lockWindowAction = nullptr;
    Action* lockCanvasAction = nullptr;
    ContextMenu* mainMenu = nullptr;
    ContextMenu* titleBarMenu = nullptr;
    // End of actions and menus

    // Action states and late wiring
    // Runs last in setupUi: the connections that need the actions and menus, the start-up window
    // mode, the lock settings and the window's translated texts.
    void setupStates();
    // Switches the modes; silent skips the confirmation question, and switching overlay mode off
    // silently leaves "LastWindowMode" as it was.
    void setTransparentToMouse(bool enable, bool silent);
    void setOverlayMode(bool enable, bool silent);
    // The mode "DefaultWindowMode" asks for at start-up, unless it has its default value.
    void applyDefaultWindowMode();
    void onWindowLockedChanged(bool locked);
    void onCanvasLockedChanged(bool locked);
    // The frame's short state message for a lock change or a refused action.
    void showLockPopup(const QString& category, const QString& text, Action* lockAction, bool locked);
    // The scene status icon's hint while the canvas is locked, with the key that unlocks it.
    void updateCanvasLockText();
    // The window's texts in the current language.
    void retranslateUi();
    std::unique_ptr<Setting> windowLockedSetting;
    // End of action states and late wiring

    // Start-up
    // Answers another instance whether this one offers the recovery of autosaves at the moment.
    void registerRestoringAutoSaves();
    // After the set-up: the listings, the command help, command mode, update mode or a normal
    // start, then the updater, the window's showing and the first update check.
    void handleStartupCommandLine();
    // A run without a person ends with code 1 when the option 'setting' names a setting the
    // program does not have; true then.
    bool refuseUnknownSettingOptions();
    // Writes each listing the command line asks for; one that cannot be written is skipped.
    void writeListings();
    QString keyBindingsListing();
    QString settingsListing() const;
    // The normal start's opening: brute force, the restore of one autosave, or the recovery offer
    // followed by the command line's files or the last scene. startupLoad tells whether a load
    // was started or queued. False when this instance ends without showing itself.
    bool openAtStartup(QStringList& files, bool& startupLoad);
    // Queues the load of restorePath as the restore of an autosave, with the check of its pictures
    // that the recovery dialog made.
    void queueRestoreLoad(const SceneSerializer::CheckedPictures& checked = {});
    // The command line's files, as one load job.
    void openStartupFiles(const QStringList& files);
    // Queued: the most recent scene, unless a load already runs.
    void openLastScene();
    // Answers another instance whether this one restored the autosave at the given path.
    void registerLoadedAutoSave();
    void connectUpdater();
    // Shows an update message that waited for the loading to end.
    void showPendingUpdateMessage();
    // Makes the updater; tests put in one that records its checks.
    static std::function<AutoUpdater*(LocalServer&, LoggingHandler&, QWidget*)> updaterFactory;
    // QGuiApplication::queryKeyboardModifiers unless a test puts in a key state of its own.
    static Qt::KeyboardModifiers (*keyboardModifiersSource)();
    // An AutoUpdater::UpdateMessage that arrived while jobs were loading; invalid while none waits.
    QVariant pendingUpdateMessage;
    // End of start-up

    // Load scheduling
    // Every loader handed to scheduleLoader; the destructor schedules each for deletion.
    QList<BaseLoader*> loaders;
    QHash<BaseLoader*, std::function<void(LoadJob*)>> jobStartedCallbacks;
    // Handed to runJob and not finished yet.
    QSet<LoadJob*> runningJobs;
    // Reported started by their loader and not finished yet; never below 0.
    int activeLoadJobs = 0;
    // How often loading started from idle.
    int loadSessions = 0;
    QHash<LoadJob*, ProgressEntry*> progressEntries;
    ProgressWidget* progressWidget = nullptr;
    // Single shot, 500 ms: the progress panel shows only for jobs that outlast it.
    QTimer* progressTimer = nullptr;
    // Items each job generated, in generation order.
    QHash<LoadJob*, QList<GraphicsItem*>> jobItems;
    // Items the scene-file loader reported without their layout, by job.
    QHash<LoadJob*, QList<GraphicsItem*>> partialJobItems;
    // The job whose board the canvas waits for before it paints again, if any.
    LoadJob* canvasPaintHeldFor = nullptr;
    // The job whose items hold the loads of pictures out of sight back, if any, and the count of
    // such holds, so that a late release of one leaves a later one alone.
    LoadJob* offScreenLoadsHeldFor = nullptr;
    quint64 offScreenHolds = 0;
    // GraphicsItem::InvalidId, or the note or drawing being edited when a save started.
    qint64 editItemAfterJob = -1;
    // End of load scheduling

    // Drops and finished jobs
public:
    // Opens files handed over from outside (another instance, the desktop, files that came before
    // the window) at the centre of the view. While new items are refused the files wait and open
    // as soon as they are allowed again: the sender was already told that they will be opened.
    void handleOpenFileRequest(const QList<QUrl>& urls);
    // The scene is in its cleared state: nothing was added since it was made or last cleared.
    bool isSceneCleared() const;

private:
    using FinishJob = void (MainWindow::*)(LoadJob*, const QList<GraphicsItem*>&);
    // Calls finish when the job has finished, with the scene's selection of now in selection order.
    void finishJobWithSelection(LoadJob* job, FinishJob finish);
    // Puts a generated item at the drop point; with "SelectNew" the job's items line up as they
    // arrive, arranged at most once per event-loop pass.
    void placeGeneratedItem(LoadJob* job, GraphicsItem* item);
    // Runs the live arrangement of the job's items now, if one is due.
    void arrangeLiveItems(LoadJob* job);
    void arrangeDueLiveItems();
    // The end of an image-loader job: its items enter the history as one step.
    void finishImageLoadJob(LoadJob* job, const QList<GraphicsItem*>& selection);
    // Gives the items their order values, adds them with one undoable add and, with "SelectNew",
    // selects them and (when arrange is set) packs them.
    void addLoadedItems(bool arrange, const QList<GraphicsItem*>& items, const QList<GraphicsItem*>& selection);
    // The pasted notes under the first selected item that holds children, when there is one.
    void parentPastedNotes(const QList<GraphicsItem*>& items, const QList<GraphicsItem*>& selection);
    // Opens the files that waited while new items were refused, once they are allowed.
    void openWaitingFiles();
    // Whether a drop would be taken now, without telling the user.
    bool dropAllowedNow() const;
    // The value of an application setting; fallback while the settings are not made yet.
    QVariant settingValue(const QString& name, const QVariant& fallback) const;

    // The next finished job that yields items goes between two order values.
    bool pendingInsertion = false;
    // Parent of that insertion; null for the top level.
    QPointer<GraphicsItem> insertionParent;
    BigRational insertionLowerBound;
    // -1: no upper bound.
    BigRational insertionUpperBound = BigRational(-1);
    // Jobs whose items wait for their live arrangement in the next event-loop pass.
    QSet<LoadJob*> liveArrangementsDue;
    // Jobs whose items are placed and arranged as they come (the image loader's).
    QSet<LoadJob*> placingJobs;
    // Files handed over while new items were refused, in arrival order.
    QList<QUrl> waitingFiles;
    // Looks again for the end of the refusal while files wait (a modal dialog closing says
    // nothing to the window).
    QTimer* waitingFilesTimer = nullptr;
    // End of drops and finished jobs

    // Prompts and window operations
    // Asks once whether usage statistics may be sent (never in command mode or while relinking),
    // then starts the statistics either way.
    void askAnalyticsConsent();
    // A failure of the global-hotkey listener, as a notification that replaces an earlier one.
    void showGlobalKeyHandlerError(const Error& error);
    // The taskbar thumbnail buttons follow their actions; each does nothing while its button is
    // null (the buttons are made when the window is first shown, and dropped once its close has
    // been accepted).
    void updateMouseTransparencyThumbButton();
    void updateOverlayThumbButton();
    void updatePinThumbButton();
    // A page of the settings window with an action that opens the window on it.
    void addSettingsTab(CustomizeWindowTab* tab, const TrString& title, const QString& iconPath);
    // The action that opens the settings window on the page of that title, made once.
    Action* createSettingsTabAction(const TrString& title);
    // The "Manage current scene" row of a settings page, whose button follows "Manage images".
    void addManageImagesRow(CustomizeSettings* page);
    // The texts of the settings pages' own buttons, in the current language.
    void retranslateTexts();
    // The program's own links of the about and help dialogs; every other link is left alone.
    void openInfoLink(const QUrl& url);
    // The connections of the notifications and thumbnail buttons; once the actions exist.
    void connectPrompts();
    // Builds the hierarchy panel on its first use and wires it to the clipboard and the splitter.
    void createHierarchyView();

    // Widgets of the settings pages whose texts retranslateTexts sets; null until the pages exist.
    QPointer<QAbstractButton> autoOptimizeRulesButton;
    QPointer<QAbstractButton> checkNowButton;
    QPointer<QAbstractButton> associationButton;
    QPointer<QAbstractButton> thumbnailProviderButton;
    QPointer<QAbstractButton> viewLogButton;
    bool associationsInstalled = false;
    bool thumbnailProviderInstalled = false;
    // The key-binding page of the settings window, made at start: it applies the stored bindings.
    QPointer<KeyBinder> keyBinder;
    QWidget* aboutDialog = nullptr;
    QWidget* helpDialog = nullptr;
    QWidget* licenseDialog = nullptr;
    // End of prompts and window operations

    // Command-line commands
    // The six commands of the command line, in the executor's table.
    void registerCommands();
    // Loader thread: the "load" command's job, with absolute paths.
    void runLoadCommand(const QStringList& paths, LoadJob* job);
    // The exporter's render options of the "exportScene" arguments.
    static int exportSceneRenderOptions(const QList<QVariant>& arguments);
    void runExportSceneCommand(const QList<QVariant>& arguments);
    void runExportImagesCommand(const QList<QVariant>& arguments);
    // Ends a run of the command line: what is still loading is cancelled, the scene cleared
    // without a question and the event loop ended with the code.
    void endCommandLine(int code);
    // End of command-line commands

    // Settings pages
    // The key binder with the window's further default bindings, the pages' opening actions, and
    // the settings window's filling on its first use.
    void setupKeyBinder();
    // Fills the settings window with the application's pages and its footer; runs once, when the
    // settings window is made.
    void createSettingsUi();
    void createSystemPage();
    // The "Check now" button and the icon beside it follow the updater once both exist.
    void connectUpdateCheckRow();
    CustomizeSettings* addSettingsPage(const TrString& title, const QString& iconPath);
    // The setting of that name in the window's settings group; null, and logged, when none is.
    Setting* findSetting(const QString& name) const;

    // The pages by their untranslated titles; the key-binding page is not among them.
    QMap<QString, QWidget*> settingsPages;
    UpdateIcon* updateStatusIcon = nullptr;
    // Made on the first click of "View log".
    LogDialog* logDialog = nullptr;
    SettingsFooterWidget* settingsFooter = nullptr;
    // End of settings pages

    // Desktop integration
    // The installed states of the scene file type and of the thumbnailer, as the desktop has them.
    void readDesktopIntegrationState();
    // The System page's two buttons: after the question, register or remove, with the dialogs over
    // the page.
    void toggleFileAssociations(QWidget* dialogParent);
    void toggleThumbnailProvider(QWidget* dialogParent);
    bool confirmDesktopChange(QWidget* dialogParent, bool uninstall, const QString& question);
    // The thumbnailer program beside this one, unless a test put another path in.
    QString thumbnailerProgram() const;
    QString thumbnailerProgramPath;
    // End of desktop integration
};
