// The load scheduling: the loader thread, the jobs' progress entries, and the generated items
// that the jobs hand over to the GUI thread.

#include "shell/MainWindow.h"

#include "actions/ActionState.h"
#include "core/SoftAssert.h"
#include "files/SaveFileLoader.h"
#include "files/SaveLoadHandler.h"
#include "files/SceneStateSaver.h"
#include "images/BaseLoader.h"
#include "images/GraphicsImageItem.h"
#include "images/LoadJob.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "storage/DbFlushScheduler.h"
#include "view/GraphicsView.h"
#include "widgets/ProgressEntry.h"
#include "widgets/ProgressWidget.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHash>
#include <QThread>
#include <QTimer>

Q_LOGGING_CATEGORY(busyLog, "brimlow.shell.busy")

static_assert(GraphicsItem::InvalidId == -1, "editItemAfterJob starts as GraphicsItem::InvalidId");

namespace {

// How long the teardown waits for the loader thread before it looks again for a blocking call
// that a loader posted just before its connections were cut.
constexpr int teardownPollMs = 50;

// Items a job puts on the board before the canvas waits for the rest: a board this large loads
// faster than its repaints between the items would show it.
constexpr qint64 paintHoldItems = 1000;

} // namespace

void MainWindow::setupLoadScheduling()
{
    loaderThread = new QThread(this);
    loaderThread->setObjectName(QStringLiteral("Brimlow Loader"));
    loaderThread->start();
    loaderThread->setPriority(QThread::LowPriority);
}

void MainWindow::shutdownLoadScheduling()
{
    if (!loaderThread)
        return;
    Q_EMIT cancelAllLoadJobs();
    // A job whose start the window never saw is not connected to cancelAllLoadJobs; its loader
    // still reads the flag.
    for (LoadJob* job : std::as_const(runningJobs))
        job->cancel();

    // A loader blocked on the GUI thread (its started, or a question the wiring answers) would
    // never return while this thread waits for it. Its connections to the window and everything
    // in it go first, and the blocking ones the wiring recorded, whatever their receiver; a
    // blocking call already posted is dropped, which releases the loader.
    for (const QMetaObject::Connection& connection : std::as_const(blockingConnections))
        QObject::disconnect(connection);
    blockingConnections.clear();
    QObjectList receivers = findChildren<QObject*>();
    receivers.prepend(this);
    for (BaseLoader* loader : std::as_const(loaders)) {
        for (QObject* receiver : std::as_const(receivers))
            QObject::disconnect(loader, nullptr, receiver, nullptr);
        loader->deleteLater();
    }
    loaderThread->quit();
    do {
        for (QObject* receiver : std::as_const(receivers))
            QCoreApplication::removePostedEvents(receiver, QEvent::MetaCall);
    } while (!loaderThread->wait(QDeadlineTimer(teardownPollMs)));
    for (QObject* receiver : std::as_const(receivers))
        QCoreApplication::removePostedEvents(receiver, QEvent::MetaCall);
    // Their finish reports were dropped with the window's posted calls; nothing else deletes them.
    qDeleteAll(runningJobs);
    runningJobs.clear();
    loaders.clear();
    loaderThread = nullptr;
}

void MainWindow::scheduleLoader(BaseLoader* loader, std::function<void(LoadJob*)> onJobStarted)
{
    loaders.append(loader);
    loader->moveToThread(loaderThread);
    connect(loader, &BaseLoader::started, this, &MainWindow::loaderStarted, Qt::BlockingQueuedConnection);
    connect(loader, &BaseLoader::progressRangeChanged, this, &MainWindow::loaderProgressRangeChanged);
    connect(loader, &BaseLoader::progressChanged, this, &MainWindow::loaderProgressChanged);
    connect(loader, &BaseLoader::progressMessage, this, &MainWindow::loaderProgressMessage);
    connect(loader, &BaseLoader::finished, this, &MainWindow::loaderFinished);
    if (onJobStarted)
        jobStartedCallbacks.insert(loader, std::move(onJobStarted));
}

void MainWindow::runJob(QObject* context, LoadJob* job, std::function<void()> work)
{
    runningJobs.insert(job);
    qCDebug(busyLog).noquote() << QStringLiteral("Job queued on %1: it locks the canvas until it finishes (%2 running)")
                                      .arg(QString::fromLatin1(context->metaObject()->className()))
                                      .arg(runningJobs.size());
    loadingState->setValue(true);
    updateCanvasLock();
    postJob(context, std::move(work), Qt::AutoConnection);
}

bool MainWindow::isLoading() const
{
    // "Loading" is made late in the set-up; the canvas lock asks before that.
    return loadingState && loadingState->value().toBool();
}

int MainWindow::loadSessionCount() const
{
    return loadSessions;
}

void MainWindow::loaderStarted(const QString& operationName, LoadJob* job)
{
    if (activeLoadJobs == 0) {
        ++loadSessions;
        loadingState->setValue(true);
        updateCanvasLock();
    }
    ++activeLoadJobs;
    if (view)
        job->shownSize = view->viewport()->size();
    qCDebug(busyLog).noquote() << QStringLiteral("Job \"%1\" started: %2 load jobs keep the program busy")
                                      .arg(job->name)
                                      .arg(activeLoadJobs);

    QThread* guiThread = thread();
    connect(
        job, &LoadJob::itemGenerated, job, [guiThread](GraphicsItem* item) { handOverGeneratedItem(item, guiThread); },
        Qt::DirectConnection);
    connect(job, &LoadJob::itemGenerated, this, [this, job](GraphicsItem* item) { addGeneratedItem(job, item); });
    connect(
        job, &LoadJob::treePartGenerated, job,
        [guiThread](const QList<GraphicsItem*>& items, const QList<qint64>&) {
            for (GraphicsItem* item : items)
                handOverGeneratedItem(item, guiThread);
        },
        Qt::DirectConnection);
    connect(job, &LoadJob::treePartGenerated, this,
            [this, job](const QList<GraphicsItem*>& items, const QList<qint64>& parentIds) {
                addGeneratedTreePart(job, items, parentIds);
            });
    // Painting is held only while the items come in: a scene's open may go on long after them.
    connect(job, &LoadJob::handOverEnded, this, [this, job] {
        releaseCanvasPaint(job);
        releaseOffScreenLoads(job, false);
    });
    // An item out of view is never painted, so it would not ask again for its picture by itself: each
    // item whose request the move cancelled asks for its smallest level, those in view for theirs at
    // the next paint.
    connect(job, &LoadJob::picturesMoved, this, [this] {
        if (!scene)
            return;
        for (GraphicsItem* item : scene->graphicsItems()) {
            auto* image = qobject_cast<GraphicsImageItem*>(item);
            if (image && image->needsRequest() && !image->isRequestRunning())
                image->notPainted();
        }
        if (view)
            view->viewport()->update();
    });
    // Set before the loader hands its first item over: it waits for this window to take its items in.
    job->countsTakenItems = true;

    if (const auto callback = jobStartedCallbacks.constFind(job->loader); callback != jobStartedCallbacks.cend())
        (*callback)(job);

    if (promptSuppression & 1)
        return;
    ProgressEntryOptions options;
    options.text = operationName;
    options.minimum = 0;
    options.maximum = 0;
    options.cancelable = job->loader && job->loader->isCancelable();
    ProgressEntry* entry = progressWidget->addEntry(options);
    progressEntries.insert(job, entry);
    connect(entry, &ProgressEntry::canceled, this, [this, job]() { cancelLoadJob(job); });
    connect(this, &MainWindow::cancelAllLoadJobs, job, [this, job]() { cancelLoadJob(job); });
    progressTimer->start();
}

void MainWindow::cancelLoadJob(LoadJob* job)
{
    // The job emits canceledCalled only for the request that actually cancels it.
    job->cancel();
    if (ProgressEntry* entry = progressEntries.value(job)) {
        entry->setRange(0, 0);
        entry->setInfoText(tr("Canceling"), 3);
    }
}

void MainWindow::loaderProgressRangeChanged(int min, int max, LoadJob* job)
{
    if ((promptSuppression & 1) || job->isCanceled())
        return;
    if (ProgressEntry* entry = progressEntries.value(job))
        entry->setRange(min, max);
}

void MainWindow::loaderProgressChanged(int value, LoadJob* job)
{
    if ((promptSuppression & 1) || job->isCanceled())
        return;
    if (ProgressEntry* entry = progressEntries.value(job))
        entry->setValue(value);
}

void MainWindow::loaderProgressMessage(const QString& message, bool elipsis, LoadJob* job)
{
    if ((promptSuppression & 1) || job->isCanceled())
        return;
    if (ProgressEntry* entry = progressEntries.value(job))
        entry->setInfoText(message, elipsis ? 3 : 0);
}

void MainWindow::loaderFinished(LoadJob* job)
{
    SOFT_ASSERT(activeLoadJobs > 0,
                QStringLiteral("A load job that wasn't started signaled finished. Job name: %0").arg(job->name));
    activeLoadJobs = std::max(0, activeLoadJobs - 1);
    qCDebug(busyLog).noquote() << QStringLiteral("Job \"%1\" finished%2: %3 load jobs left, %4 queued jobs")
                                      .arg(job->name, job->isCanceled() ? QStringLiteral(" (canceled)") : QString())
                                      .arg(activeLoadJobs)
                                      .arg(qMax(0, int(runningJobs.size()) - (runningJobs.contains(job) ? 1 : 0)));

    // The entry goes even when prompts became suppressed while the job ran; a job that started
    // suppressed has none.
    if (ProgressEntry* entry = progressEntries.take(job))
        progressWidget->removeEntry(entry);
    if (activeLoadJobs == 0) {
        progressWidget->hide();
        progressTimer->stop();
    }

    releaseCanvasPaint(job);
    releaseOffScreenLoads(job, true);
    jobItems.remove(job);
    placingJobs.remove(job);
    partialJobItems.remove(job);
    runningJobs.remove(job);

    if (activeLoadJobs == 0) {
        if (runningJobs.isEmpty()) {
            loadingState->setValue(false);
            // After what the jobs' ends queued: the last arrangement and the board growing round it.
            QMetaObject::invokeMethod(this, &MainWindow::settleAfterLoading, Qt::QueuedConnection);
        }
        updateCanvasLock();
        if (runningJobs.isEmpty() && saveFileLoader && job->loader == saveFileLoader)
            resumeEditingAfterSave();
        if (runningJobs.isEmpty())
            showPendingUpdateMessage();
    }

    job->deleteLater();
    Q_EMIT loaderDone();
}

void MainWindow::settleAfterLoading()
{
    // What the jobs left to do later is done now, so that the process goes quiet with the last
    // picture instead of waking seconds later: the view state they changed is stored and the
    // working copy flushed at once, and a query brings the scene's area index up to date, which
    // the framework would otherwise rebuild on a timer two seconds after the last item came. A job
    // started meanwhile settles when it ends.
    if (isLoading())
        return;
    if (scene)
        scene->items(QRectF(0, 0, 1, 1));
    if (saveLoadHandler && saveLoadHandler->sceneStateSaver())
        saveLoadHandler->sceneStateSaver()->storePending();
    // Only what was written: an open by itself writes nothing, and then nothing is flushed.
    if (serializer && serializer->flushScheduler()->isPending())
        serializer->requestFlush();
}

void MainWindow::resumeEditingAfterSave()
{
    const qint64 id = editItemAfterJob;
    editItemAfterJob = GraphicsItem::InvalidId;
    if (id == GraphicsItem::InvalidId || !scene || !view)
        return;
    GraphicsItem* item = scene->itemById(id);
    if (auto* note = qobject_cast<GraphicsTextItem*>(item)) {
        view->editItem(note);
        note->restoreTextCursor();
    } else if (qobject_cast<GraphicsDrawItem*>(item)) {
        view->editItem(item);
    }
}

void MainWindow::cancelAndWaitForLoadJobs()
{
    if (!isLoading() || (saveLoadHandler && saveLoadHandler->isSaving()))
        return;
    Q_EMIT cancelAllLoadJobs();
    // A job whose start the window has not seen yet is not connected to cancelAllLoadJobs: without
    // this it would run to its end, a whole scene file read and handed over, before the wait ends.
    for (LoadJob* job : std::as_const(runningJobs))
        job->cancel();
    QEventLoop loop;
    connect(this, &MainWindow::loaderDone, &loop, [this, &loop]() {
        if (!isLoading())
            loop.quit();
    });
    loop.exec();
}

void MainWindow::handOverGeneratedItem(GraphicsItem* item, QThread* guiThread)
{
    item->moveToThread(guiThread);
    for (GraphicsItem* child : item->childGraphicsItems(true))
        child->moveToThread(guiThread);
}

void MainWindow::prepareGeneratedItems(const QList<GraphicsItem*>& delivered)
{
    // A loader fills a note's text and style in pending fields only: the note's text control, which
    // lays out and draws the text and gives the note its size, must be made here on the GUI thread
    // and before the note enters the scene. Without it a loaded note is neither drawn nor pickable.
    for (GraphicsItem* each : delivered) {
        if (auto* note = qobject_cast<GraphicsTextItem*>(each)) {
            if (view)
                view->applyDefaultTextStyle(note, false);
            else
                note->ensureControl();
        }
    }
}

void MainWindow::addGeneratedItem(LoadJob* job, GraphicsItem* item)
{
    holdOffScreenLoadsFor(job);
    QList<GraphicsItem*> delivered = item->childGraphicsItems(true);
    delivered.prepend(item);
    prepareGeneratedItems(delivered);

    // Shown at once but in no command yet: the job's end turns its items into one history entry.
    jobItems[job].append(item);
    if (placingJobs.contains(job))
        placeGeneratedItem(job, item);
    if (scene)
        scene->addItem(item, false);
    if (job) {
        job->addTakenItems(delivered.size());
        // Items of other loaders (dropped or pasted pictures) show as each arrives.
        if (job->takenItemCount() > paintHoldItems && saveFileLoader && job->loader == saveFileLoader)
            holdCanvasPaintFor(job);
    }
}

void MainWindow::holdCanvasPaintFor(LoadJob* job)
{
    if (!job || canvasPaintHeldFor || !view)
        return;
    canvasPaintHeldFor = job;
    view->viewport()->setUpdatesEnabled(false);
}

void MainWindow::releaseCanvasPaint(LoadJob* job)
{
    if (!job || job != canvasPaintHeldFor)
        return;
    canvasPaintHeldFor = nullptr;
    if (view)
        view->viewport()->setUpdatesEnabled(true);
}

void MainWindow::holdOffScreenLoadsFor(LoadJob* job)
{
    // Each item out of view asks for its smallest picture as it comes; on a board of thousands those
    // took every worker before the paint after the last item asked for the pictures in view.
    if (!job || offScreenLoadsHeldFor || !resourceLoader || !saveFileLoader || job->loader != saveFileLoader)
        return;
    offScreenLoadsHeldFor = job;
    ++offScreenHolds;
    resourceLoader->holdLowPriority(true);
}

void MainWindow::releaseOffScreenLoads(LoadJob* job, bool now)
{
    if (!job || job != offScreenLoadsHeldFor)
        return;
    offScreenLoadsHeldFor = nullptr;
    if (now) {
        if (resourceLoader)
            resourceLoader->holdLowPriority(false);
        return;
    }
    // The loader lets them go as soon as a picture in view is loaded; a board showing none, or a
    // window that does not paint, lets them go after this while.
    constexpr int longestHoldMs = 300;
    const quint64 hold = offScreenHolds;
    QTimer::singleShot(longestHoldMs, this, [this, hold] {
        if (hold == offScreenHolds && !offScreenLoadsHeldFor && resourceLoader)
            resourceLoader->holdLowPriority(false);
    });
}

void MainWindow::addGeneratedTreePart(LoadJob* job, const QList<GraphicsItem*>& items, const QList<qint64>& parentIds)
{
    // Each paint of the canvas and each pass of the framework over the items changed since the last
    // turn of the event loop cost the whole board, items many levels deep the more: between steps
    // they would cost the square of the tree's size. An update of the whole scene is what the
    // framework merges without looking at each item.
    holdCanvasPaintFor(job);
    holdOffScreenLoadsFor(job);
    if (scene)
        scene->update();
    qint64 taken = 0;
    // The parts each parent gained, parents in the order first met.
    QList<GraphicsItem*> parents;
    QHash<GraphicsItem*, QList<GraphicsItem*>> joined;
    for (qsizetype i = 0; i < items.size(); ++i) {
        GraphicsItem* item = items.at(i);
        QList<GraphicsItem*> delivered = item->childGraphicsItems(true);
        delivered.prepend(item);
        taken += delivered.size();
        // A cancelled load hands no more of its tree over, nor does a part whose parent has left.
        GraphicsItem* parent =
            scene && job && !job->isCanceled() ? scene->itemById(parentIds.value(i, GraphicsItem::InvalidId)) : nullptr;
        if (!parent) {
            delete item;
            continue;
        }
        prepareGeneratedItems(delivered);
        // The part is new and the parent on the board, so no loop can form: the ancestor test of
        // GraphicsItem::setParentItem is left out. The part enters the board with its parent.
        static_cast<QGraphicsItem*>(item)->setParentItem(parent);
        auto entry = joined.find(parent);
        if (entry == joined.end()) {
            entry = joined.insert(parent, {});
            parents.append(parent);
        }
        entry->append(item);
    }
    // The groups that gained children grow to hold them, and their ancestors as far as a group grew.
    for (GraphicsItem* parent : std::as_const(parents)) {
        QList<GraphicsItem*> grownChildren = joined.value(parent);
        for (GraphicsItem* at = parent; at; at = at->parentGraphicsItem()) {
            auto* group = qobject_cast<GraphicsGroupItem*>(at);
            if (!group || !group->growToHold(grownChildren))
                break;
            grownChildren = { group };
        }
    }
    if (job)
        job->addTakenItems(taken);
}
