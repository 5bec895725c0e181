// Drops, files handed over from outside and the end of the jobs that load them: where the new
// items go, how they are arranged and selected, and the clearing of the scene.

#include "shell/MainWindow.h"

#include "actions/Action.h"
#include "actions/ActionState.h"
#include "commands/AlignCommand.h"
#include "core/Setting.h"
#include "core/TrString.h"
#include "files/SaveLoadHandler.h"
#include "history/CommandGroupScope.h"
#include "history/CommandHandler.h"
#include "images/ImageCache.h"
#include "images/ImageLoader.h"
#include "images/LoadJob.h"
#include "images/LoadSource.h"
#include "images/MovieCache.h"
#include "images/ResourceLoader.h"
#include "online/AnalyticsHandler.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/GridHandler.h"
#include "scene/ToastHandler.h"
#include "settingsui/MainFrame.h"
#include "storage/SceneSerializerSqlite.h"
#include "storage/SceneStateData.h"
#include "tools/PlatformHandler.h"
#include "view/GraphicsView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTimer>
#include <QUuid>
#include <QWindow>

#include <cmath>

namespace {

constexpr int dropPopupMs = 2000;
// How often files that wait for the canvas look again while something else refuses them.
constexpr int waitingFilesRetryMs = 250;
// The distance a positioned paste puts between the pasted items and their originals.
constexpr qreal insertionOffset = 20;
// Names longer than this many pixels are cut in the parenting notice.
constexpr int parentNameWidth = 300;

// Half away from zero, so that a drop between two pixels lands on the outer one on both sides of
// the origin.
double roundToPixel(double value)
{
    return value >= 0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5);
}

// "SelectNewPackMethod" as an arrangement.
int packMode(int method)
{
    switch (method) {
    case 1:
        return AlignCommand::SortName;
    case 2:
        return AlignCommand::SortAddition;
    case 3:
        return AlignCommand::SortPath;
    default:
        return AlignCommand::Optimal;
    }
}

} // namespace

QVariant MainWindow::settingValue(const QString& name, const QVariant& fallback) const
{
    const Setting* setting = applicationSetting(name);
    return setting ? setting->value() : fallback;
}

bool MainWindow::isSceneCleared() const
{
    return scene && scene->isCleared();
}

// --- where new items come from ---

void MainWindow::dropAt(const LoadSource& source, QPointF viewPos)
{
    const QPoint pixel(int(roundToPixel(viewPos.x())), int(roundToPixel(viewPos.y())));
    placementPosition = gridHandler->snapPoint(view->mapToScene(pixel), view->transform());
    handleDrop(source);
}

QPointF MainWindow::viewCentrePlacement() const
{
    return gridHandler->snapPoint(view->mapToScene(view->viewport()->rect().center()), view->transform());
}

bool MainWindow::dropAllowedNow() const
{
    return !view->isCanvasLocked() && !QApplication::activeModalWidget();
}

bool MainWindow::checkDropAllowed()
{
    if (dropAllowedNow())
        return true;
    if (isLoading())
        frame->showPopupMessage(QStringLiteral("Canvas"), tr("Please wait, still loading..."), QString(),
                                QStringLiteral(":/icons/warning.svg"), dropPopupMs);
    else
        frame->showPopupMessage(QStringLiteral("Canvas"), tr("Canvas locked"),
                                lockCanvasAction ? lockCanvasAction->bindingText().toUpper() : QString(),
                                QStringLiteral(":/yf/icons/lock.svg"), dropPopupMs);
    return false;
}

void MainWindow::handleDrop(const LoadSource& source)
{
    if (!checkDropAllowed())
        return;
    // A drop under X11 crosses as the clipboard does, with the same few seconds for the transfer:
    // what came too late is named, never taken for a drop of nothing.
    if (source.isEmpty() && !source.unreadFormats.isEmpty()) {
        qWarning().noquote() << QStringLiteral("The drop offered %1 but handed over no data for it.")
                                    .arg(source.unreadFormats.join(QStringLiteral(", ")));
        ToastOptions options;
        options.closable = true;
        options.timeout = 5000;
        options.id = QStringLiteral("MainWindow::dropUnread");
        toastHandler->queueMessage(Tr("MainWindow", "Nothing could be read from the drop:\nthe program it came from "
                                                    "handed over no data.\nTry dropping again.")
                                       .translate()
                                       .toHtmlEscaped()
                                       .replace(QLatin1Char('\n'), QLatin1String("<br>")),
                                   options);
        return;
    }
    runImageLoad(source);
    if (settingValue(QStringLiteral("DropFocus"), true).toBool()) {
        activateWindow();
        raise();
    }
    analyticsHandler->countAction(QStringLiteral("LoadSource/Dropped"), 2, 1);
}

void MainWindow::handleOpenFileRequest(const QList<QUrl>& urls)
{
    if (!checkDropAllowed()) {
        // The sender was told that the files will be opened: they wait for the canvas.
        waitingFiles.append(urls);
        if (!waitingFilesTimer) {
            waitingFilesTimer = new QTimer(this);
            waitingFilesTimer->setInterval(waitingFilesRetryMs);
            connect(waitingFilesTimer, &QTimer::timeout, this, &MainWindow::openWaitingFiles);
        }
        waitingFilesTimer->start();
        qCDebug(busyLog).noquote() << QStringLiteral("%1 files wait for the canvas, a retry every %2 ms")
                                          .arg(waitingFiles.size())
                                          .arg(waitingFilesRetryMs);
        return;
    }
    LoadSource source;
    source.urls = waitingFiles + urls;
    waitingFiles.clear();
    if (waitingFilesTimer)
        waitingFilesTimer->stop();
    if (source.urls.isEmpty())
        return;
    placementPosition = viewCentrePlacement();
    runImageLoad(source);
    if (QWindow* native = windowHandle()) {
        native->raise();
        native->requestActivate();
    }
}

void MainWindow::openWaitingFiles()
{
    if (waitingFiles.isEmpty()) {
        if (waitingFilesTimer && waitingFilesTimer->isActive()) {
            qCDebug(busyLog) << "No files wait for the canvas: the retry timer stops";
            waitingFilesTimer->stop();
        }
        return;
    }
    if (dropAllowedNow())
        handleOpenFileRequest({});
}

void MainWindow::runImageLoad(const LoadSource& source)
{
    auto* job = new LoadJob();
    ImageLoader* loader = imageLoader;
    runJob(loader, job, [loader, source, job] { loader->load(source, job); });
}

void MainWindow::loadImages()
{
    LoadSource source;
    source.urls = platformHandler->openImagesDialog();
    placementPosition = viewCentrePlacement();
    // Run even without files: an empty job finishes at once.
    runImageLoad(source);
    analyticsHandler->countAction(QStringLiteral("LoadSource/Loaded"), 2, 1);
}

// --- the jobs' items ---

void MainWindow::connectImageLoadJob(LoadJob* job)
{
    finishJobWithSelection(job, &MainWindow::finishImageLoadJob);
    // Placed by the scheduler's own adding of each item, before the item enters the scene: placed
    // in a call of its own, a paint in between would show it where the loader left it.
    placingJobs.insert(job);
}

void MainWindow::finishJobWithSelection(LoadJob* job, FinishJob finish)
{
    // The selection at the job's start decides where pasted notes go. Guarded: the job may outlive
    // an item of it.
    QList<QPointer<GraphicsItem>> selection;
    for (GraphicsItem* item : scene->selection())
        selection.append(item);
    connect(job, &LoadJob::finished, this, [this, job, finish, selection] {
        QList<GraphicsItem*> selected;
        for (const QPointer<GraphicsItem>& item : selection)
            if (item)
                selected.append(item.data());
        (this->*finish)(job, selected);
    });
}

void MainWindow::connectSceneFileJob(LoadJob* job)
{
    connect(job, &LoadJob::finished, this, [this, job] {
        // The items a repair load yields without their layout.
        const QList<GraphicsItem*> items = partialJobItems.value(job);
        if (!items.isEmpty() && !job->isCanceled())
            view->alignItems(items, AlignCommand::Optimal, false);
    });
}

void MainWindow::placeGeneratedItem(LoadJob* job, GraphicsItem* item)
{
    item->setPosition(placementPosition);
    if (qobject_cast<GraphicsTextItem*>(item)) {
        // A new note shows at its natural size on screen, whatever the zoom.
        QTransform transform = view->transform().inverted();
        transform.setMatrix(transform.m11(), transform.m12(), transform.m13(), transform.m21(), transform.m22(),
                            transform.m23(), item->position().x(), item->position().y(), transform.m33());
        item->setItemTransform(transform);
    }
    if (!settingValue(QStringLiteral("SelectNew"), true).toBool())
        return;
    // Arranging all items so far after every single one would take time growing with the square
    // of their number; once per pass gives the same layout, as the arrangement depends only on the
    // items, their order and the corner of their bounds.
    if (liveArrangementsDue.contains(job))
        return;
    liveArrangementsDue.insert(job);
    QMetaObject::invokeMethod(this, [this, job] { arrangeLiveItems(job); }, Qt::QueuedConnection);
}

void MainWindow::arrangeLiveItems(LoadJob* job)
{
    if (!liveArrangementsDue.remove(job))
        return;
    const QList<GraphicsItem*> items = jobItems.value(job);
    if (items.isEmpty())
        return;
    const float aspectRatio = height() > 0 ? float(width()) / float(height()) : 1.0f;
    // Only moves the items: they are in no command yet, and the job's end records where they are.
    AlignCommand arrangement(items, AlignCommand::SortAddition,
                             settingValue(QStringLiteral("Alignment Padding"), 10).toInt(), aspectRatio, 0);
    arrangement.recordTransforms();
    arrangement.redo();
    // Each new item lands in the middle of the screen and is shown there at the zoom's level,
    // often the full image; moved aside it would keep that level until the camera moves.
    if (view)
        view->checkUnpaintedImages();
}

void MainWindow::arrangeDueLiveItems()
{
    if (liveArrangementsDue.isEmpty())
        return;
    const QList<LoadJob*> due = liveArrangementsDue.values();
    for (LoadJob* job : due)
        arrangeLiveItems(job);
}

void MainWindow::finishImageLoadJob(LoadJob* job, const QList<GraphicsItem*>& selection)
{
    // The arrangement still queued for this job comes first, so that the end sees the same layout.
    arrangeLiveItems(job);
    // Taken: a job finished twice adds its items once.
    const QList<GraphicsItem*> items = jobItems.take(job);
    if (!items.isEmpty())
        addLoadedItems(true, items, selection);
}

void MainWindow::finishPasteJob(LoadJob* job, const QList<GraphicsItem*>& selection)
{
    const QList<GraphicsItem*> items = jobItems.take(job);
    if (!items.isEmpty())
        addLoadedItems(false, items, selection);
}

void MainWindow::addLoadedItems(bool arrange, const QList<GraphicsItem*>& items, const QList<GraphicsItem*>& selection)
{
    if (pendingInsertion) {
        const int n = int(items.size());
        if (insertionUpperBound == BigRational(-1))
            insertionUpperBound = insertionLowerBound + BigRational(n + 1);
        const BigRational step = (insertionUpperBound - insertionLowerBound) / BigRational(n + 1);
        GraphicsItem* parent = insertionParent.data();
        for (int i = 0; i < n; ++i) {
            GraphicsItem* item = items[i];
            item->setPosition(item->position() + QPointF(insertionOffset, insertionOffset));
            const BigRational orderValue = insertionLowerBound + BigRational(i + 1) * step;
            item->move(orderValue, parent);
            // The scene keeps an item's old key when the new one leaves it at the same index among
            // its siblings; the new key sorts there too, so it is set here.
            if (item->parentGraphicsItem() == parent && item->orderValue() != orderValue)
                item->setOrderValue(orderValue);
        }
        pendingInsertion = false;
    } else if (settingValue(QStringLiteral("AutoParentPastedNotes"), false).toBool()) {
        parentPastedNotes(items, selection);
    }

    scene->clearSelection();
    CommandGroupScope group(commandHandler, this, QUuid::createUuid());
    scene->addItems(items, true);
    if (settingValue(QStringLiteral("SelectNew"), true).toBool()) {
        scene->setItemsSelected(items, true);
        if (arrange)
            view->alignItems(items, packMode(settingValue(QStringLiteral("SelectNewPackMethod"), 0).toInt()), false);
    }
}

void MainWindow::parentPastedNotes(const QList<GraphicsItem*>& items, const QList<GraphicsItem*>& selection)
{
    if (selection.isEmpty())
        return;
    for (GraphicsItem* item : items)
        if (!qobject_cast<GraphicsTextItem*>(item))
            return;
    GraphicsItem* parent = selection.first();
    while (parent && !parent->acceptsChildren())
        parent = parent->parentGraphicsItem();
    if (!parent)
        return;
    const QList<GraphicsItem*> children = scene->orderedChildren(parent);
    const BigRational orderValue = children.isEmpty() ? BigRational(1) : children.last()->orderValue() + BigRational(1);
    for (GraphicsItem* note : items)
        note->move(orderValue, parent);

    ToastOptions options;
    options.timeout = 2000;
    // The notice is rich text: a name is shown as it is written, never as markup.
    const QString name = QFontMetrics(font()).elidedText(parent->displayName(), Qt::ElideRight, parentNameWidth);
    toastHandler->queueMessage(QCoreApplication::translate("GraphicsView", "Parented to %0.").arg(name.toHtmlEscaped()),
                               options);
}

// --- the scene as a whole ---

void MainWindow::clearScene()
{
    view->finishEditing();
    cancelAndWaitForLoadJobs();
    const bool goOn = saveLoadHandler->checkForSaveBeforeOperation(
        tr("You still have unsaved changes in the current scene. Do you want to save before clearing?"),
        [this] { clearScene(); });
    if (goOn)
        clearForRestart();
}

void MainWindow::clearForRestart()
{
    resourceLoader->setBlocked(true);
    imageCache->clear();
    movieCache->clear();
    if (serializerNeedsReset)
        serializer->discard();
    serializerNeedsReset = true;
    scene->clearScene();
    commandHandler->clear();
    saveLoadHandler->resetSavePath();
    resourceLoader->setBlocked(false);
    updateCanvasLock();
}

void MainWindow::applySceneState(const SceneStateData& state)
{
    // The saved rectangle ends the cleared state at once: the view grows its own around it before the
    // camera is set, instead of recentring when the first item arrives.
    scene->restoreSceneRect(state.sceneRect);
    view->setViewTransform(state.viewTransform, false);
    view->horizontalScrollBar()->setValue(state.horizontalScroll);
    view->verticalScrollBar()->setValue(state.verticalScroll);
    // Hidden with the cleared scene, the panel comes back for the loaded one.
    if (hierarchyView && hierarchyOpen)
        toggleHierarchy();
}
