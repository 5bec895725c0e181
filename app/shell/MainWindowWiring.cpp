// The connections made right after each collaborator is built, and the window's handlers behind
// them: items added and loaded, undo and redo, links, and the ends of loads and saves.

#include "shell/MainWindow.h"

#include "actions/ActionState.h"
#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/LoggingHandler.h"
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
#include "images/LoadJob.h"
#include "images/LoadSource.h"
#include "images/MovieCache.h"
#include "images/ResourceHandle.h"
#include "images/ResourceLoader.h"
#include "online/AnalyticsHandler.h"
#include "platform/PlatformHelpers.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/GridHandler.h"
#include "scene/ToastHandler.h"
#include "settingsui/CustomizeWindow.h"
#include "settingsui/MainFrame.h"
#include "storage/SceneSerializerSqlite.h"
#include "storage/SceneStateData.h"
#include "tools/LongPasteGuard.h"
#include "tools/PlatformHandler.h"
#include "view/GraphicsView.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/ErrorDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QSplitter>
#include <QThread>

namespace {

const QString popupIcon = QStringLiteral(":/icons/load_success.svg");
const QString warningIcon = QStringLiteral(":/icons/warning.svg");
constexpr int popupMs = 2000;

// Image load errors of these kinds need the user (the file is missing or was replaced); the
// others may pass by themselves and are retried.
bool needsRelink(int errorKind)
{
    // Zero counts as "no relink" here too, so a caller that wants failed images only must test for
    // 0 itself, as reloadFailedImages does.
    return errorKind == 2 || errorKind == 4;
}

} // namespace

// Collects connections in which the emitting thread waits for the window's thread, so that they
// can be cut on their own. Each blocking connection made in these functions goes through here, as
// does the direct one to requestTextItemSetup, which blocks inside its slot. A new connection of
// that kind belongs in the list as well.
void MainWindow::addBlockingConnection(const QMetaObject::Connection& connection)
{
    blockingConnections.append(connection);
}

// --- connections, in the order setupCollaborators makes the objects ---

void MainWindow::connectNotifications()
{
    // Reported where the usage statistics live, after the notification is queued.
    connect(toastHandler, &ToastHandler::errorQueued, analyticsHandler,
            [this](const Error& error) { reportError(error); }, Qt::QueuedConnection);
    // These two hooks are stored functions, not connections: Qt does not drop them with the
    // window, so the captured pointer is good only as long as the window lives.
    ErrorDialog::setErrorHook([this](const Error& error) { reportError(error); });
    ConfirmDialog::setResultHook(
        [this](const QString& title, const QString& button) { analyticsHandler->confirm(title, button); });
}

// Routes the platform's requests to the same handlers that the canvas and the recent files use.
// Loads pass through requestLoad and so are ignored while another one runs; a new save goes
// straight to the save handler as SaveAs.
void MainWindow::connectPlatformHandler()
{
    connect(platformHandler, &PlatformHandler::runningOutOfMemory, this, &MainWindow::emergencyClear);
    connect(platformHandler, &PlatformHandler::loadRequested, this, &MainWindow::requestLoad);
    connect(platformHandler, &PlatformHandler::newSaveRequested, this,
            [this](const QString& fileName) { saveLoadHandler->save(fileName, SaveLoadHandler::SaveAs); });
    // The mime data is turned into a LoadSource inside the slot, so the raw pointer is not kept
    // beyond the call. A null pointer is skipped before it is dereferenced.
    connect(platformHandler, &PlatformHandler::dropRequested, this, [this](const QMimeData* data) {
        if (data)
            handleDrop(LoadSource::fromMimeData(*data));
    });
}

void MainWindow::connectCommandHandler()
{
    // Both states are read again at each change, since one step may alter both: undoing the only
    // command ends undo and makes redo possible.
    connect(commandHandler, &CommandHandler::changed, this, [this] {
        canUndoState->setValue(commandHandler->canUndo());
        canRedoState->setValue(commandHandler->canRedo());
    });
    connect(commandHandler, &CommandHandler::commandMessage, this, [this](const QString& message) {
        frame->showPopupMessage(QStringLiteral("Transform Limit"), message, QString(), warningIcon, popupMs);
    });
}

void MainWindow::connectSerializer()
{
    // A sync that succeeds closes the toast with the id "syncFailed", so that the notice does not
    // stay up once syncing works again.
    connect(serializer, &SceneSerializerSqlite::syncFinished, this,
            [this] { toastHandler->closeToast(QStringLiteral("syncFailed")); });
    connect(serializer, &SceneSerializerSqlite::syncFailed, this, &MainWindow::showSyncFailure);
}

void MainWindow::connectScene()
{
    connect(scene, &GraphicsScene::clearedChanged, this, &MainWindow::hideHierarchyOnClear);
    // These two signals keep loadingImageCount right only as a pair: an image that leaves while
    // still loading has to be counted down by its removal.
    connect(scene, &GraphicsScene::itemAdded, this, &MainWindow::onImageItemAdded);
    connect(scene, &GraphicsScene::itemRemoved, this, &MainWindow::onImageItemRemoved);
}

void MainWindow::connectView()
{
    connect(view, &GraphicsView::focusedMissingImage, this, &MainWindow::relinkFocusedMissingImage);
    connect(view, &GraphicsView::dropRequested, this, [this](const QMimeData* mimeData, QPointF pos) {
        if (mimeData)
            dropAt(LoadSource::fromMimeData(*mimeData), pos);
    });
    // A paint may come between a new item's landing in the middle of the screen and its queued
    // arrangement: it would show the item there, over the picture in view, for one frame.
    connect(view, &GraphicsView::aboutToPaint, this, &MainWindow::arrangeDueLiveItems);
    // Connected to the window's own undo and redo, not to the command handler, because those check
    // the canvas lock first.
    connect(view, &GraphicsView::requestUndo, this, &MainWindow::undo);
    connect(view, &GraphicsView::requestRedo, this, &MainWindow::redo);
    connect(view, &GraphicsView::brwLinkClicked, this, &MainWindow::openLink);
    // Files handed over while the canvas was locked open once it unlocks; after the change has
    // settled, as the lock also changes inside the scheduler's bookkeeping.
    connect(view->canvasLockedState(), &ActionState::stateChanged, this, &MainWindow::openWaitingFiles,
            Qt::QueuedConnection);
}

void MainWindow::connectRecentFiles()
{
    connect(recentFilesHandler, &RecentFilesHandler::loadRequested, this, &MainWindow::requestLoad);
}

void MainWindow::connectEmptyScene()
{
    // The empty scene widget is the context object, although the lambda uses the window: when the
    // widget is deleted, Qt drops both the connection and a call still queued for it.
    connect(scene, &GraphicsScene::clearedChanged, emptySceneWidget,
            [this](bool isCleared) { updateEmptySceneHint(isCleared); }, Qt::QueuedConnection);
    connect(emptySceneWidget, &EmptySceneWidget::loadRequested, this, &MainWindow::requestLoad);
    connect(emptySceneWidget, &EmptySceneWidget::browseRequested, this, &MainWindow::loadImages);
    connect(emptySceneWidget, &EmptySceneWidget::recentSettingsRequested, this, [this] {
        CustomizeWindow* settings = frame->settingsWindow();
        if (!settings)
            return;
        settings->show();
        settings->setSearchText(QStringLiteral(":recent"));
    });
}

void MainWindow::connectImageCache()
{
    connect(imageCache, &ImageCache::errorEncountered, this, [this](const Error& error) {
        ErrorDialog dialog(this);
        dialog.showError(error);
    });
}

void MainWindow::connectImageExporter()
{
    // The exporter made this connection itself; here only its handle joins the list of blocking
    // ones.
    addBlockingConnection(imageExporter->renderConnection());
    // The exporting thread stands still until the slot has returned, so the question is settled
    // before the export goes on. Emitted from the window's own thread, a blocking queued signal
    // would deadlock.
    addBlockingConnection(connect(imageExporter, &ImageExporter::confirmFileOverwriteRequested, this,
                                  &MainWindow::confirmImageOverwrite, Qt::BlockingQueuedConnection));
}

void MainWindow::connectCopyPaste()
{
    connect(copyPasteHandler, &CopyPasteHandler::pasteStarted, this,
            [this](LoadJob* job) { finishJobWithSelection(job, &MainWindow::finishPasteJob); });
    // Only the latest position is kept, so a second paste replaces the position of the first.
    connect(copyPasteHandler, &CopyPasteHandler::pasteImageLoadStarted, this,
            [this](QPointF pastePos) { placementPosition = pastePos; });
}

void MainWindow::connectRelinking()
{
    // What this handler sets, the finish handler puts back, so the two signals must come in pairs.
    // In both, updateCanvasLock comes last, after the new values are in place.
    connect(relinkHandler, &RelinkHandler::startedRelinking, this, [this] {
        promptSuppression = 3;
        saveLoadHandler->setNonInteractive(true);
        updateCanvasLock();
    });
    connect(relinkHandler, &RelinkHandler::finishedRelinking, this, [this] {
        promptSuppression = 0;
        saveLoadHandler->setNonInteractive(false);
        updateCanvasLock();
    });
}

void MainWindow::connectLoaderQuestions()
{
    // Goes round requestLoad and its isLoading() test, so a scene file found by the image loader
    // is passed on even while a load is under way.
    connect(imageLoader, &ImageLoader::brwFileFound, this, [this](const QString& path) { saveLoadHandler->load(path); });
    // Blocking, so that the loader learns of a cancelled job before it goes on with the pasted
    // text.
    addBlockingConnection(connect(imageLoader, &ImageLoader::validatePasteText, this, &MainWindow::validatePasteText,
                                  Qt::BlockingQueuedConnection));
    // Direct: the first step runs on the loader thread, which alone can hand the note over.
    addBlockingConnection(connect(imageLoader, &ImageLoader::textItemSetupRequested, this,
                                  &MainWindow::requestTextItemSetup, Qt::DirectConnection));

    // The window is the context object, so with the default connection type the image is set in
    // the window's thread even when the loader emits from another one.
    connect(saveFileLoader, &SaveFileLoader::itemImageLoaded, this,
            [](GraphicsImageItem* item, const ResourceHandle& image) { item->setImage(image); });
    // The first item of a job creates its list; later ones are appended in order of arrival, so
    // the items of different jobs stay apart.
    connect(saveFileLoader, &SaveFileLoader::partialItemGenerated, this,
            [this](GraphicsItem* item, LoadJob* job) { partialJobItems[job].append(item); });
    // The loader waits while this runs, so the job's fields can be written here without a lock and
    // read by the loader once its emit returns.
    addBlockingConnection(connect(
        saveFileLoader, &SaveFileLoader::loadedSceneState, this,
        [this](const SceneStateData& state, LoadJob* job) {
            // Has to come before the area is read: until the stored state is applied, the view
            // still maps the viewport to the place shown before.
            applySceneState(state);
            // What the first paint will show, so that the loader can start its pictures early.
            if (job && view) {
                // Mapping the viewport gives a polygon, which a rotated view tilts, hence the
                // bounding rectangle. At a scale of 2, a viewport of 800 by 600 covers 400 by 300
                // in the scene.
                job->shownArea = view->mapToScene(view->viewport()->rect()).boundingRect();
                job->shownTransform = view->viewportTransform();
            }
        },
        Qt::BlockingQueuedConnection));
    // Blocking, so that the old scene is gone before the loader continues with the new one.
    addBlockingConnection(connect(saveFileLoader, &SaveFileLoader::sceneClearRequested, this,
                                  &MainWindow::clearForSceneLoad, Qt::BlockingQueuedConnection));
}

void MainWindow::connectSaveLoad()
{
    connect(saveLoadHandler, &SaveLoadHandler::savePathChanged, this, &MainWindow::setScenePath);
    // A second connection to the same signal, beside the one for the undo and redo states; the
    // path stays as it was and only the title is built again.
    connect(commandHandler, &CommandHandler::changed, this, [this] { updateWindowTitle(scenePath); });
    // The edited item is noted when the save starts, while the note or drawing is still open in
    // the view.
    connect(saveLoadHandler, &SaveLoadHandler::saveStarted, this, &MainWindow::recordEditedItemForSave);
    connect(saveLoadHandler, &SaveLoadHandler::saveFinished, this,
            [this](const QString&, qint64 duration, bool success) { onSaveFinished(duration, success); });
    // The flag stays set from the failure until saveFailureResolved, and the canvas lock is worked
    // out again at both ends.
    connect(saveLoadHandler, &SaveLoadHandler::saveFailed, this, [this] {
        saveFailed = true;
        updateCanvasLock();
    });
    connect(saveLoadHandler, &SaveLoadHandler::saveFailureResolved, this, [this] {
        saveFailed = false;
        updateCanvasLock();
    });
    // Reset at the start of each load, so that onLoadFinished sees true only if this very load had
    // the scene cleared.
    connect(saveLoadHandler, &SaveLoadHandler::loadStarted, this, [this] { sceneClearedForLoad = false; });
    connect(saveLoadHandler, &SaveLoadHandler::loadFinished, this,
            [this](const QString&, qint64 duration, bool success, bool clear) {
                onLoadFinished(duration, success, clear);
            });
    connect(view, &GraphicsView::emptyCanvasDoubleClicked, saveLoadHandler, &SaveLoadHandler::openScene);
}

// --- the loaders' job-started callbacks ---

void MainWindow::connectExportJob(LoadJob* job)
{
    // A job that was canceled or has collected errors ends without the success message.
    connect(job, &LoadJob::finished, this, [this, job] {
        if (job->isCanceled() || !job->errors.isEmpty())
            return;
        // The names are compared as plain untranslated text and must match those the jobs are
        // given; a job renamed elsewhere would finish without a message.
        if (job->name == QLatin1String("Exporting images") || job->name == QLatin1String("Exporting scene"))
            frame->showPopupMessage(QStringLiteral("Export"), tr("Export successful!"), QString(), popupIcon, popupMs);
    });
}

// --- handlers ---

void MainWindow::emergencyClear()
{
    // The jobs are stopped and waited for first, so that none is still delivering items while the
    // scene is emptied.
    cancelAndWaitForLoadJobs();
    clearScene();
}

void MainWindow::hideHierarchyOnClear()
{
    // The hierarchy panel, once made, is the splitter's first widget; hiding it keeps
    // hierarchyOpen, so that a loaded scene opens it again.
    if (hierarchyView && splitter->count() > 1)
        splitter->widget(0)->hide();
}

// Counts images that are still loading and keeps imagesLoadingState true while there are some.
// With three such images added, two that finish and one that is removed bring loadingImageCount
// from 3 back to 0, and the state to false. Other items and images that have already finished are
// neither counted nor connected.
void MainWindow::onImageItemAdded(GraphicsItem* item)
{
    auto* image = qobject_cast<GraphicsImageItem*>(item);
    if (!image || image->isLoadFinished())
        return;
    ++loadingImageCount;
    // This connection is also the mark that the image is counted: onImageItemRemoved relies on
    // disconnect finding it. Another connection from an image to the window would upset that test,
    // and would be cut together with this one.
    connect(image, &GraphicsImageItem::imageLoadFinished, this, [this, image] { onImageLoadFinished(image); });
    imagesLoadingState->setValue(true);
}

// Counts down for an image that leaves before its load has ended. disconnect returns false when
// there was nothing to cut, so an image never counted changes nothing. Null is passed on because
// the connection is already gone by then.
void MainWindow::onImageItemRemoved(GraphicsItem* item)
{
    auto* image = qobject_cast<GraphicsImageItem*>(item);
    if (!image)
        return;
    // Only an item that is still counted: one whose load finished was counted down then.
    if (!image->isLoadFinished() && disconnect(image, nullptr, this, nullptr))
        onImageLoadFinished(nullptr);
}

void MainWindow::onImageLoadFinished(GraphicsItem* item)
{
    // Cut at the first signal, so that an image which reports a finished load again is not counted
    // down twice.
    if (item)
        disconnect(item, nullptr, this, nullptr);
    // Held at zero, so that a surplus call cannot make the count negative and leave the next
    // loading image hidden behind a sum of 0.
    loadingImageCount = std::max(0, loadingImageCount - 1);
    if (loadingImageCount == 0)
        imagesLoadingState->setValue(false);
}

// A request made while the canvas is locked is dropped, not kept for the time after the lock; the
// same goes for redo.
void MainWindow::undo()
{
    if (!view->isCanvasLocked())
        commandHandler->undo();
}

void MainWindow::redo()
{
    if (!view->isCanvasLocked())
        commandHandler->redo();
}

// A new window is a separate process and opens the link even while this one is loading. In the
// same window the link is subject to requestLoad and is dropped during a load.
void MainWindow::openLink(const QString& link, bool newWindow)
{
    if (newWindow) {
        // After "--" the link is an argument whatever it starts with, never an option.
        startNewInstance(QCoreApplication::applicationFilePath(), {QStringLiteral("--"), link}, false);
        return;
    }
    requestLoad(link);
}

// The common entry for paths from the platform, the recent files, the empty scene and links. A
// path that arrives during a load is ignored, not queued.
void MainWindow::requestLoad(const QString& path)
{
    if (!isLoading())
        saveLoadHandler->load(path);
}

// Runs after each save and load, whether it succeeded or not. Kind 0 means there is nothing to
// retry, kinds 2 and 4 are left for relinking, and any other kind, such as 3, is requested again.
void MainWindow::reloadFailedImages()
{
    for (GraphicsItem* item : scene->graphicsItems()) {
        auto* image = qobject_cast<GraphicsImageItem*>(item);
        if (image && image->loadErrorKind() != 0 && !needsRelink(image->loadErrorKind()))
            image->requestAgain();
    }
}

void MainWindow::validatePasteText(const QString& text, LoadJob* job)
{
    // The job is asked last, after the question has been answered, because it may have been
    // canceled while the dialog was open.
    if (!confirmLongPaste(text, this, applicationSetting(QStringLiteral("HidePasteWarning"))) && !job->isCanceled())
        job->cancel();
}

void MainWindow::requestTextItemSetup(GraphicsTextItem* item, const QString& text, bool html)
{
    // Qt lets an object be moved only from the thread it lives in, so this must happen before the
    // call below, which works on the note in the window's thread.
    item->moveToThread(thread());
    // The teardown drops this call when the window goes first, which releases the loader.
    QMetaObject::invokeMethod(
        this, [this, item, text, html] { setupTextItem(item, text, html); }, Qt::BlockingQueuedConnection);
}

// Runs in the window's thread while the loader waits, so the note is ready when the loader gets it
// back. Text marked as HTML is taken as it is, a URL becomes a link, and the rest is set as plain
// text.
void MainWindow::setupTextItem(GraphicsTextItem* item, const QString& text, bool html)
{
    view->applyDefaultTextStyle(item, true);
    if (html) {
        item->setHtml(text);
    } else if (looksLikeUrl(text)) {
        // The pasted text is shown, not interpreted: markup in it stays text.
        const QString escaped = text.toHtmlEscaped();
        // One arg() call fills both markers, as it replaces each occurrence of the lowest number.
        // Escaping covers double quotes too, so a quote in the text cannot end the href attribute
        // early.
        item->setHtml(QStringLiteral("<a href=\"%0\">%0</a>").arg(escaped));
    } else {
        item->setPlainText(text);
        item->limitAutoWidth();
    }
    item->ensureControl();
    item->normalizeRange(0, -1);
}

void MainWindow::clearForSceneLoad(bool clearSceneSerializer)
{
    // Both flags are set before the clearing, so that they already hold while it runs.
    // onLoadFinished later reads sceneClearedForLoad to tell whether the former scene is gone.
    serializerNeedsReset = clearSceneSerializer;
    sceneClearedForLoad = true;
    clearForRestart();
}

void MainWindow::recordEditedItemForSave()
{
    // Reset first, so that a save with nothing being edited does not leave the id of an earlier
    // one. An edited note takes precedence over an open drawing toolbar.
    editItemAfterJob = GraphicsItem::InvalidId;
    if (GraphicsTextItem* note = view->editedNote()) {
        editItemAfterJob = note->getId();
        note->saveTextCursor();
    } else if (const DrawToolbar* drawing = view->drawToolbar()) {
        // A save keeps drawing mode on the drawing being drawn.
        editItemAfterJob = drawing->currentItemId();
    }
}

void MainWindow::onSaveFinished(qint64 duration, bool success)
{
    if (success) {
        frame->showPopupMessage(QStringLiteral("Save"), tr("Save successful!"), QString(), popupIcon, popupMs);
        // A negative duration means there is no time to report: the user still gets the message,
        // but no statistics are sent.
        if (duration >= 0)
            reportSceneContents(QStringLiteral("saving"), duration);
    }
    reloadFailedImages();
}

// Takes at most one of three ways. A successful, timed load is reported. Otherwise, if clearing is
// asked for and the scene was already emptied for this load, whatever it brought in is removed; a
// load that failed before that point leaves the former scene alone. Failing both, a load made at
// startup shows the empty scene hint, if enabled.
void MainWindow::onLoadFinished(qint64 duration, bool success, bool clear)
{
    if (success && duration >= 0) {
        reportSceneContents(QStringLiteral("loading"), duration);
    } else if (clear && sceneClearedForLoad) {
        clearForRestart();
    } else if (startupLoadPending) {
        emptySceneWidget->setVisible(emptySceneHintEnabled());
    }
    // Both flags are dropped whichever way was taken, so the startup case can apply to one load
    // only.
    startupLoadPending = false;
    sceneClearedForLoad = false;
    reloadFailedImages();
}

// Counts the items by kind in one pass. Each item raises at most one counter, as the casts form a
// chain, and an item of none of the four types is left out.
void MainWindow::reportSceneContents(const QString& operation, qint64 duration)
{
    SceneStatistics statistics;
    statistics.duration = duration;
    for (GraphicsItem* item : scene->graphicsItems()) {
        if (qobject_cast<GraphicsImageItem*>(item))
            ++statistics.images;
        else if (qobject_cast<GraphicsTextItem*>(item))
            ++statistics.notes;
        else if (qobject_cast<GraphicsGroupItem*>(item))
            ++statistics.groups;
        else if (qobject_cast<GraphicsDrawItem*>(item))
            ++statistics.drawings;
    }
    statistics.cacheDiskSize = imageCache->diskUsage();
    analyticsHandler->sceneStatistics(statistics, operation);
}
