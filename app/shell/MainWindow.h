#pragma once

#include "images/LoadScheduler.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>
#include <functional>

class ActionState;
class BaseLoader;
class GraphicsItem;
class GraphicsScene;
class GraphicsView;
class LoadJob;
class ProgressEntry;
class ProgressWidget;
class QThread;
class QTimer;
class SaveFileLoader;
class SaveLoadHandler;

// The program's one top-level window and the composition root of the application. It runs every
// background load job: the loaders live on its loader thread, and it keeps the "Loading" state,
// the progress panel and the canvas lock in step with the jobs.
class MainWindow : public QWidget, public LoadScheduler
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Locks the canvas while anything that must not race with edits is under way.
    void updateCanvasLock();

    // Load scheduling
    void scheduleLoader(BaseLoader* loader, std::function<void(LoadJob*)> onJobStarted) override;
    void runJob(QObject* context, LoadJob* job, std::function<void()> work) override;
    bool isLoading() const override;
    int loadSessionCount() const override;
    // Cancels every running job and returns once loading has ended, keeping the GUI thread's
    // events flowing meanwhile. Returns at once while a save runs: a save is never cut short.
    void cancelAndWaitForLoadJobs();
    // End of load scheduling

Q_SIGNALS:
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
    friend class TestMainWindowLoading;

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
    // Puts the note or drawing edited when a save started back into editing.
    void resumeEditingAfterSave();

    QThread* loaderThread = nullptr;
    QList<BaseLoader*> loaders;
    QHash<BaseLoader*, std::function<void(LoadJob*)>> jobStartedCallbacks;
    // Handed to runJob and not finished yet.
    QSet<LoadJob*> runningJobs;
    // Reported started by their loader and not finished yet; never below 0.
    int activeLoadJobs = 0;
    // How often loading started from idle.
    int loadSessions = 0;
    QHash<LoadJob*, ProgressEntry*> progressEntries;
    // Items each job generated, in generation order.
    QHash<LoadJob*, QList<GraphicsItem*>> jobItems;
    // Items the scene-file loader reported without their layout, by job.
    QHash<LoadJob*, QList<GraphicsItem*>> partialJobItems;
    // GraphicsItem::InvalidId, or the note or drawing being edited when a save started.
    qint64 editItemAfterJob = -1;
    // End of load scheduling

    ActionState* loadingState = nullptr;
    ProgressWidget* progressWidget = nullptr;
    QTimer* progressTimer = nullptr;
    SaveFileLoader* saveFileLoader = nullptr;
    SaveLoadHandler* saveLoadHandler = nullptr;
    GraphicsScene* scene = nullptr;
    GraphicsView* view = nullptr;
    // Flags: 1 runs load jobs without progress entries.
    int promptSuppression = 0;
};
