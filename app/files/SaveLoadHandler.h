#pragma once

#include "core/Error.h"
#include "images/SceneSerializer.h"

#include <QElapsedTimer>
#include <QFlags>
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <functional>
#include <memory>

class CommandHandler;
class CommandSaver;
class GraphicsScene;
class GraphicsView;
class LoadJob;
class LoadScheduler;
class PlatformHandler;
class QFileSystemWatcher;
class QThread;
class QTimer;
class QImage;
class QWidget;
class SaveFileLoader;
class SceneExporter;
class SceneStateSaver;
class Setting;
class ToastHandler;

// The GUI-thread controller of everything that reads or writes the scene file as a whole: save,
// save as, open, the unsaved-changes question before anything that would drop the scene, and the
// bookkeeping of whether the scene has unsaved changes. Each save or load is one job of the scene
// file loader on the loader thread. It owns the savers that keep the scene database in step.
class SaveLoadHandler : public QObject
{
    Q_OBJECT

public:
    enum UnsavedSceneBehavior {
        Prompt = 0,
        Discard = 1,
        Save = 2,
    };
    Q_ENUM(UnsavedSceneBehavior)

    enum SaveOption {
        // The target is not the loaded file: no overwrite checks, and saveCurrent skips its
        // existence test.
        SaveAs = 1,
        LegacyFormat = 2,
    };
    Q_DECLARE_FLAGS(SaveOptions, SaveOption)

    enum LoadOption {
        Recover = 1,
        RecoverDatabase = 2,
        RestoreAutoSave = 4,
        BruteForce = 8,
    };
    Q_DECLARE_FLAGS(LoadOptions, LoadOption)

    // The services are not owned. The loader, scheduler, file dialogs, notifications and exporter
    // may be null only where nothing is saved or loaded (the savers' own tests).
    SaveLoadHandler(QWidget* parent, SaveFileLoader* saveFileLoader, CommandHandler& commandHandler,
                    LoadScheduler* loadScheduler, GraphicsScene& scene, PlatformHandler* platformHandler,
                    ToastHandler* toastHandler, SceneExporter* exporter, GraphicsView& view,
                    SceneSerializer& serializer);
    ~SaveLoadHandler() override;

    void save(const QString& path, SaveOptions options = {});
    void saveCurrent(SaveOptions options = {});
    void saveAs();
    // An autosave's restore (RestoreAutoSave) takes the check of its pictures made before, for as
    // long as the file stays unchanged.
    void load(const QString& path, LoadOptions options = {}, const SceneSerializer::CheckedPictures& checked = {});
    // True when the caller may go on now; false when it must not: cancelled, or deferred until
    // the save that the user chose has succeeded.
    bool checkForSaveBeforeOperation(const QString& text, std::function<void()> operation);
    bool hasUnsavedChanges() const;
    // The scene now stands cleared and untitled: the history's present position becomes the saved
    // one.
    void resetSavePath();
    void requestBruteForceLoad() { bruteForcePending = true; }
    void setNonInteractive(bool value) { nonInteractive = value; }
    bool isSaving() const { return saving; }
    bool isPeriodicSave() const { return periodicSaveRunning; }
    void openScene();
    void displayErrorMessage(const Error& error);
    // No save, load or question is running, nothing is loading and no modal widget is open.
    bool canAutoSave() const;
    // The main window hides its progress display while one of the loader's questions is open.
    bool isPromptOpen() const { return promptOpen; }
    // What the end of the running load starts next: a recovery load chosen in one of its questions.
    LoadOptions pendingReloadOptions() const { return reloadOptions; }
    QTimer* periodicSaveTimer() const { return m_periodicSaveTimer; }
    QFileSystemWatcher* watcher() const { return m_watcher; }

    QString currentPath() const { return m_currentPath; }
    QString knownChecksum() const { return m_knownChecksum; }
    int busyCount() const { return m_busyCount; }
    GraphicsScene& scene() const { return m_scene; }
    CommandSaver* commandSaver() const { return m_commandSaver; }
    SceneStateSaver* sceneStateSaver() const { return m_sceneStateSaver; }

Q_SIGNALS:
    void savePathChanged(const QString& path);
    void saveStarted(const QString& path);
    // duration in milliseconds, -1 when a question was shown during the save.
    void saveFinished(const QString& path, qint64 duration, bool success);
    void saveFailed();
    void saveFailureResolved();
    void loadStarted(const QString& path);
    // clear asks the main window to clear the scene after a failed load.
    void loadFinished(const QString& path, qint64 duration, bool success, bool clear);
    // An outside change of the open file was examined: asked is whether it came to the reload
    // question, answered by the user or by a remembered choice.
    void externalChangeHandled(const QString& path, bool asked);

private:
    // Shows the first error of a failed job that was not cancelled; false when this handler was
    // deleted while the message showed.
    bool showJobError(LoadJob* job);
    struct SaveRun;

    void runSave(const std::shared_ptr<SaveRun>& run, const QImage& thumbnail);
    void onThumbnailRendered(const std::shared_ptr<SaveRun>& run, LoadJob* renderJob, const QImage& image);
    void onSaveJobFinished(const std::shared_ptr<SaveRun>& run);
    void endSave(const std::shared_ptr<SaveRun>& run, qint64 duration, bool success);
    void onLoadJobFinished(const QString& path, LoadJob* job, LoadOptions options, const QElapsedTimer& clock);
    void onChecksumLoaded(const QString& loadedChecksum, const QString& actualChecksum);
    void onChecksumSaved(const QString& checksum);
    void onCommandSaveFailed(Error error);
    qint64 logDuration(const QElapsedTimer& clock, const QString& path, const QString& operation) const;
    // Whether the path names the file the scene was loaded from or last saved to.
    bool isCurrentFile(const QString& path) const;
    // Writes what failed to store before a save or load locks the scene database.
    void flushCommandBacklog();
    // Carries the restored scene's unsaved mark into this instance's own autosave file, then
    // deletes the restored file; the error of the step that failed, else the empty Error.
    Error finishAutoSaveRestore(const QString& restoredPath);
    UnsavedSceneBehavior unsavedSceneBehavior() const;

    // The loader's questions, answered on the GUI thread while the loader thread waits.
    void handleChecksumLoadedBeforeSave(const QString& loadedChecksum, const QString& actualChecksum, LoadJob* job);
    void handleChecksumMismatch(LoadJob* job, bool sqlite);
    void onBrokenItemMetadata(LoadJob* job, bool sqlite);
    void handleCorruptFile(const QString& text, LoadJob* job, bool sqlite);
    void handleNewerSave(const QString& applicationVersion, LoadJob* job);
    void handleNewerSaveFormat(LoadJob* job);
    void handleOverwriteBrokenFile(LoadJob* job);
    void onLoadWarning(const QString& warning);
    void onSaveWarning(const QString& warning);
    // "Overwrite", "Save as" (after the job) and "Cancel": whether the user chose to overwrite.
    bool askOverwrite(const QString& content, LoadJob* job, bool setsPromptOpen);
    void saveAsAfter(LoadJob* job);
    // Says that the board's file, or its folder, is gone, before Save As asks for a new place.
    void tellCurrentFileGone();

    int periodicSaveInterval() const;
    void onPeriodicSaveTimeout();
    void restartRunningTimer();
    void unwatchFiles();
    void watchCurrentFile();
    bool externalChangeAllowed(const QString& path) const;
    void onExternalFileChanged(const QString& path);
    void onExternalMetadataRead(const QString& path, const Error& error, const QString& actualChecksum);
    void askExternalChange(const QString& path);
    void createSettings();

    QPointer<QWidget> m_parent;
    SaveFileLoader* m_saveFileLoader = nullptr;
    CommandHandler& m_commandHandler;
    LoadScheduler* m_loadScheduler = nullptr;
    GraphicsScene& m_scene;
    PlatformHandler* m_platformHandler = nullptr;
    ToastHandler* m_toastHandler = nullptr;
    SceneExporter* m_exporter = nullptr;
    SceneSerializer& m_serializer;
    CommandSaver* m_commandSaver = nullptr;
    SceneStateSaver* m_sceneStateSaver = nullptr;

    QString m_currentPath;
    QUuid m_savedCursorId;
    QString m_knownChecksum;
    QString m_loadedActualChecksum;
    int m_busyCount = 0;
    bool periodicSaveRunning = false;
    bool nonInteractive = false;
    bool bruteForcePending = false;
    bool promptShown = false;
    bool promptOpen = false;
    // An outside change is being read on a worker; later notifications wait for its result.
    bool externalCheckRunning = false;
    // A change arrived while the check ran: read the file again once it ends.
    bool externalCheckAgain = false;
    QPointer<QThread> m_externalCheck;
    QTimer* m_periodicSaveTimer = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    bool saving = false;
    Error pendingSaveError;
    std::function<void()> pendingOperation;
    LoadOptions reloadOptions;

    std::unique_ptr<Setting> m_periodicSaveInterval;
    std::unique_ptr<Setting> m_periodicSave;
    std::unique_ptr<Setting> m_generateThumbnails;
    std::unique_ptr<Setting> m_hideExternalChangeNotification;
    std::unique_ptr<Setting> m_unsavedSceneBehavior;
    std::unique_ptr<Setting> m_hideSaveAsLegacyFormatWarning;
    std::unique_ptr<Setting> m_overwriteOldFormatWarning;
    std::unique_ptr<Setting> m_watchOpenSceneForChanges;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SaveLoadHandler::SaveOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(SaveLoadHandler::LoadOptions)
