/*
 * Keeps a set of scene images whose load failed, lets the user point them at other files, and
 * records the results as undoable commands. Scene signals feed that set; a file or folder choice
 * becomes a batch that runs as a load job on the relinker, and results come back one item at a
 * time through applyResult. New images go onto the items at once, while the old states wait in
 * pendingStates and pendingOrder until commit wraps them into one command. Without a visible
 * window the end of a job commits; with one, closing it does. The counter clears ties jobs to the
 * scene contents they started with.
 */
#include "imagemanagement/RelinkHandler.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "commands/DeleteCommand.h"
#include "core/ErrorCodes.h"
#include "core/SoftAssert.h"
#include "core/Translator.h"
#include "core/TrString.h"
#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "images/LoadJob.h"
#include "images/LoadScheduler.h"
#include "scene/GraphicsScene.h"
#include "scene/ToastHandler.h"
#include "tools/PlatformHandler.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QWidget>

namespace {

const char* const handlerContext = "RelinkHandler";

// QT_TRANSLATE_NOOP only marks the literal for extraction; the caller gets the text by calling
// translate(), with subject in place of %0.
TrString relinkCaption(const QString& subject)
{
    return TrString(handlerContext, QT_TRANSLATE_NOOP("RelinkHandler", "Relink %0"), { subject });
}

} // namespace

RelinkHandler::RelinkHandler(QWidget* parent, CommandHandler* commandHandler, LoadScheduler& loadScheduler,
                             GraphicsScene* scene, PlatformHandler* platformHandler, ToastHandler* toastHandler,
                             ActionHandler* actionHandler, ActionState* imagesLoadingState,
                             ActionState* singleImageSelectedState)
    : QObject(parent)
    , parentWidget(parent)
    , commandHandler(commandHandler)
    , loadScheduler(loadScheduler)
    , scene(scene)
    , platformHandler(platformHandler)
    , toastHandler(toastHandler)
    , actionHandler(actionHandler)
    , imagesLoadingState(imagesLoadingState)
    , singleImageSelectedState(singleImageSelectedState)
{
    // The scheduler owns the relinker from here on.
    relinkerLoader = new Relinker();
    // The callback hooks a job's finished signal to jobEnded, where its entry in jobClears is
    // dropped and the pending results may be committed.
    loadScheduler.scheduleLoader(relinkerLoader, [this](LoadJob* job) {
        connect(job, &LoadJob::finished, this, [this, job] { jobEnded(job); });
    });

    // Tracking starts with this signal: the constructor does not go through items that are already
    // in the scene.
    connect(scene, &GraphicsScene::itemAdded, this, &RelinkHandler::watchItem);
    connect(scene, &GraphicsScene::itemRemoved, this, &RelinkHandler::releaseItem);
    // Before the items go: the window's items and the applied relinks belong to the old scene.
    connect(scene, &GraphicsScene::aboutToClear, this, &RelinkHandler::endRelinkingForClear);
    // Connected before a window makes its own connection to the same signal, so a result is
    // applied to the item before the row reports it.
    connect(relinkerLoader, &Relinker::itemRelinked, this, &RelinkHandler::applyResult);

    // Starts false because nothing has been found missing yet; checkMissing raises it and
    // releaseItem recomputes it. The relink action's condition depends on it.
    missingState = actionHandler->createActionState(QStringLiteral("Missing Images"), false);

    const Action::ActionFlags flags(Action::Customizable | Action::GlobalBindable);
    // The condition asks for missing images and for no loading in progress. imagesLoadingState may
    // be null, in which case a default ActionCondition takes its place.
    relinkMissingAction = actionHandler->createAction(
        QStringLiteral("Relink Missing Images"), TrString("Action", "Relink missing images"), TrString(), parent,
        ActionBinding(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_R), TriggerAction),
        ActionCondition(missingState, true, ActionCondition::Disable) &&
            (imagesLoadingState ? ActionCondition(imagesLoadingState, false, ActionCondition::Disable)
                                : ActionCondition()),
        flags, TrString());
    connect(relinkMissingAction, &QAction::triggered, parent ? static_cast<QObject*>(parent) : this,
            [this] { relinkMissingImages(); });
    relinkMissingAction->setHelpText(
        TrString("Action",
                 "If Embed local images is disabled and images cannot be found on disk, a question "
                 "mark will be displayed instead of the images. If images are moved or renamed, they "
                 "can be relinked. Use this shortcut or double-click on an image to choose the new "
                 "sources."));
    // Sets the hint once now; later calls come from changed bindings and from the Translator
    // below.
    updateHints();
    connect(relinkMissingAction, &Action::bindingsChanged, this, &RelinkHandler::updateHints);
    actionHandler->addToGroup(relinkMissingAction, QStringLiteral("Edit"));
    actionHandler->addToGroup(relinkMissingAction, QStringLiteral("Items Actions"));

    // The scene receives the hints as finished, translated strings, which cannot follow a language
    // change by themselves, so they have to be built again.
    new Translator(this, [this] { updateHints(); });

    ActionCondition replaceCondition =
        imagesLoadingState ? ActionCondition(imagesLoadingState, false, ActionCondition::Disable) : ActionCondition();
    // The selection state is optional too. Without it the condition does not cover the selection,
    // and replaceImage relies on its own check of the first selected item.
    if (singleImageSelectedState)
        replaceCondition = replaceCondition && ActionCondition(singleImageSelectedState, true, ActionCondition::Disable);
    replaceImageAction = actionHandler->createAction(
        QStringLiteral("Replace image"), TrString("Action", "Replace image"), TrString(), parent,
        ActionBinding(QKeySequence(), TriggerAction), replaceCondition, flags, TrString());
    connect(replaceImageAction, &QAction::triggered, parent ? static_cast<QObject*>(parent) : this,
            [this] { replaceImage(); });
    replaceImageAction->setHelpText(TrString("Action", "Replace a single image with another one selected from disk."));
    actionHandler->addToGroup(replaceImageAction, QStringLiteral("Edit"));
    actionHandler->addToGroup(replaceImageAction, QStringLiteral("Items Actions"));
}

RelinkHandler::~RelinkHandler()
{
    if (relinkDialog) {
        // Disconnected before the delete, so that a relinkingDone sent while the window goes down
        // cannot start a commit from inside this destructor.
        relinkDialog->disconnect(this);
        delete relinkDialog.data();
    }
}

void RelinkHandler::setConvertRules(const ImageUtils::ImageConvertRuleList& rules)
{
    relinkerLoader->setConvertRules(rules);
}

ImageUtils::ImageConvertRuleList RelinkHandler::convertRules() const
{
    return relinkerLoader->convertRules();
}

// Builds the two hint lines for missing images: the first from the action's current binding, with
// the context menu text passed as the alternative, the second fixed.
void RelinkHandler::updateHints()
{
    const QString first = formatWithActionBinding(relinkMissingAction, TrString(handlerContext, QT_TRANSLATE_NOOP("RelinkHandler", "or %0")).translate(),
                                                  TrString(handlerContext, QT_TRANSLATE_NOOP("RelinkHandler", "or use the context menu")).translate());
    scene->setMissingImageHint(
        { first, TrString(handlerContext, QT_TRANSLATE_NOOP("RelinkHandler", "to open re-link window")).translate() });
}

// --- the missing items ---

void RelinkHandler::watchItem(GraphicsItem* item)
{
    auto* image = qobject_cast<GraphicsImageItem*>(item);
    if (!image)
        return;
    // A load may end after the item was added, and may end again after a new image is set, so the
    // check is tied to the signal as well as made once right away.
    connect(image, &GraphicsImageItem::imageLoadFinished, this, [this, image] { checkMissing(image); });
    checkMissing(image);
}

void RelinkHandler::releaseItem(GraphicsItem* item)
{
    // An item can come back, for instance when a deletion is undone, and watchItem then connects
    // it anew. Without this disconnect the lambda would be connected twice.
    disconnect(item, nullptr, this, nullptr);
    if (missing.remove(item))
        missingState->setValue(!missing.isEmpty());
    // A relink of an item that has left the scene is no step of the history any more.
    if (pendingStates.remove(item))
        pendingOrder.removeOne(item);
}

// The static_cast holds because checkMissing, which takes a GraphicsImageItem, is what appends to
// the set.
QList<GraphicsImageItem*> RelinkHandler::missingItems() const
{
    QList<GraphicsImageItem*> images;
    for (GraphicsItem* item : missing.values())
        images.append(static_cast<GraphicsImageItem*>(item));
    return images;
}

void RelinkHandler::checkMissing(GraphicsImageItem* image)
{
    // An image that is still loading but can already be drawn is left for its imageLoadFinished
    // signal. One that cannot be drawn is judged by its error even before the load is finished.
    if (!image->isLoadFinished() && image->canRenderImage())
        return;
    const int kind = image->loadError().kind();
    // Other error kinds do not make an image count as missing.
    if (kind == Error::Recoverable || kind == Error::Failure) {
        missing.append(image);
        missingState->setValue(true);
    }
}

// --- relinking ---

bool RelinkHandler::relinkMissingImage(const QList<GraphicsImageItem*>& items)
{
    if (items.isEmpty())
        return false;
    // The first item stands for the whole list: its source gives the caption and the suggested
    // file, and the file chosen is then used for the others too.
    const QString source = items.first()->source();
    const QFontMetrics metrics(parentWidget ? parentWidget->font() : QFont());
    // Cut on the left, so a long path keeps its end, where the file name is.
    const QString caption = relinkCaption(metrics.elidedText(source, Qt::ElideLeft, 500)).translate();
    const QList<QString> files = platformHandler->showFileDialog(QFileDialog::ExistingFile, caption, QFileDialog::AcceptOpen,
                                                                 {}, QFileInfo(source).fileName(), source, false);
    // Nothing chosen means no job was started; the false tells relinkRow to leave the row as it
    // is.
    if (files.isEmpty())
        return false;
    QList<Relinker::ItemData> batch;
    // The middle value is fixed at 1 here, whereas replaceImage takes 1 or 0 from isLinked().
    for (GraphicsImageItem* item : items)
        batch.append({ item->getId(), 1, files.first() });
    runBatch(batch);
    // True means that a batch was handed over, not that the file could be loaded; that is learned
    // in applyResult.
    return true;
}

void RelinkHandler::replaceImage()
{
    const QList<GraphicsItem*> selected = scene->selection();
    // value(0) yields null for an empty selection, and the cast yields null for an item that is no
    // image, so one check covers both.
    auto* image = qobject_cast<GraphicsImageItem*>(selected.value(0));
    if (!image)
        return;
    const QString source = image->source();
    const QFontMetrics metrics(parentWidget ? parentWidget->font() : QFont());
    const QString caption =
        TrString(handlerContext, QT_TRANSLATE_NOOP("RelinkHandler", "Replace %0"), { metrics.elidedText(source, Qt::ElideLeft, 500) })
            .translate();
    const QList<QString> files = platformHandler->showFileDialog(QFileDialog::ExistingFile, caption, QFileDialog::AcceptOpen,
                                                                 {}, QFileInfo(source).fileName(), source, false);
    if (files.isEmpty())
        return;
    runBatch({ { image->getId(), image->isLinked() ? 1 : 0, files.first() } });
}

void RelinkHandler::runBatch(const QList<Relinker::ItemData>& batch)
{
    auto* job = new LoadJob();
    // Stored before the job can run, since applyResult and jobEnded compare this count with the
    // current one to detect a scene clear in between.
    jobClears.insert(job, clears);
    Relinker* target = relinkerLoader;
    // The lambda holds a copy of the batch and the relinker pointer instead of this, so running it
    // touches no member of the handler.
    loadScheduler.runJob(relinkerLoader, job, [target, batch, job] { target->relink(batch, job); });
}

void RelinkHandler::relinkMissingImages()
{
    // One window at a time: a second request brings the open one to the front and leaves its rows
    // alone.
    if (relinkDialog) {
        relinkDialog->show();
        relinkDialog->raise();
        relinkDialog->activateWindow();
        return;
    }
    if (missing.isEmpty())
        return;

    // Items that share a resource id become one record and so one row. The hash has no order of
    // its own, so order keeps the sequence in which the keys were first met.
    QHash<qint64, RelinkDialog::MissingImage> records;
    QList<qint64> order;
    qint64 unresolved = 0;
    for (GraphicsImageItem* image : missingItems()) {
        qint64 key = image->imageHandle().resourceId();
        // A negative id names no shared resource, so such items must not be merged. Two items with
        // id -1 get the keys -1 - 1 = -2 and -1 - 2 = -3, and with them separate rows.
        if (key < 0)
            key -= ++unresolved;
        const auto found = records.find(key);
        if (found != records.end()) {
            found->items.append(image->getId());
            continue;
        }
        RelinkDialog::MissingImage record;
        record.error = image->loadError();
        record.path = image->source();
        // The path falls back to the item's name and then to a fixed word, so a record does not
        // enter the window with an empty path.
        if (record.path.isEmpty())
            record.path = image->name();
        if (record.path.isEmpty())
            record.path = QStringLiteral("unknown");
        record.items.append(image->getId());
        records.insert(key, record);
        order.append(key);
    }

    relinkDialog = new RelinkDialog(parentWidget);
    Q_EMIT startedRelinking();
    RelinkDialog* window = relinkDialog;
    // Queued, so the row is updated from the event loop. relinkRow marks its row as relinking only
    // after the batch was handed over; a result delivered directly in between would be overwritten
    // by that mark and the row would stay busy. With the window as context, the connection ends
    // when it is destroyed.
    connect(
        relinkerLoader, &Relinker::itemRelinked, window,
        [window](const Relinker::ItemData& item, const ResourceHandle& handle, LoadJob*) {
            // The error has to be stored first, because setRelinking(false) is what displays the
            // stored result. A valid handle stores an empty Error, which clears an earlier
            // failure.
            window->setImageError(item.itemId, handle.isValid() ? Error() : handle.error());
            window->setRelinking(item.itemId, false);
        },
        Qt::QueuedConnection);
    connect(window, &RelinkDialog::relinkRequested, this, &RelinkHandler::relinkRow);
    connect(window, &RelinkDialog::massRelinkRequested, this, &RelinkHandler::relinkFolder);
    connect(window, &RelinkDialog::relinkingDone, this, &RelinkHandler::relinkingDone);

    QList<RelinkDialog::MissingImage> list;
    for (qint64 key : std::as_const(order))
        list.append(records.value(key));
    // Returns while the window stays open, as it is not modal; the rest happens through the
    // connections made above.
    window->exec(list);
}

void RelinkHandler::relinkRow(const RelinkDialog::MissingImage& record)
{
    QList<GraphicsImageItem*> items;
    for (qint64 id : record.items) {
        // The record holds ids rather than pointers, and items may have left the scene since the
        // window was filled, so each id is looked up again.
        if (auto* image = qobject_cast<GraphicsImageItem*>(scene->itemById(id)))
            items.append(image);
    }
    if (items.isEmpty())
        return;
    // The window is tested after the file dialog, since it may have been closed meanwhile. One id
    // is enough for setRelinking, as the items of a record share a row.
    if (relinkMissingImage(items) && relinkDialog)
        relinkDialog->setRelinking(record.items.first(), true);
}

void RelinkHandler::relinkFolder(const RelinkDialog::RelinkGroup* group)
{
    if (!group)
        return;
    const QList<QString> folders = platformHandler->showFileDialog(
        QFileDialog::Directory, relinkCaption(group->path).translate(), QFileDialog::AcceptOpen, {}, QString(),
        group->path, false);
    if (folders.isEmpty())
        return;
    const QString oldPrefix = group->path;
    QString newPrefix = folders.first();
    // Group paths end in "/", so the new prefix must as well. With the group "/a/img/" and the
    // choice "/b", the file "/a/img/x/p.png" becomes "/b/" + "x/p.png"; without the slash it would
    // be "/bx/p.png".
    if (!newPrefix.endsWith(QLatin1Char('/')))
        newPrefix += QLatin1Char('/');

    QList<Relinker::ItemData> batch;
    // A std::function, because the lambda calls itself to reach subfolders at any depth. The
    // results go into a single batch, hence a single job.
    std::function<void(const RelinkDialog::RelinkGroup&)> walk = [&](const RelinkDialog::RelinkGroup& folder) {
        for (const RelinkDialog::RelinkGroup& child : folder.children)
            walk(child);
        for (const RelinkDialog::MissingImage& record : folder.images) {
            // Only the leading folder changes: the same name further down the path stays.
            const QString newPath =
                record.path.startsWith(oldPrefix) ? newPrefix + record.path.mid(oldPrefix.size()) : record.path;
            for (qint64 id : record.items) {
                // Skipped before the row is marked: an id without an item gets no result that
                // could end the relinking state.
                if (!qobject_cast<GraphicsImageItem*>(scene->itemById(id)))
                    continue;
                if (relinkDialog)
                    relinkDialog->setRelinking(id, true);
                batch.append({ id, 1, newPath });
            }
        }
    };
    walk(*group);
    runBatch(batch);
}

// Takes one result from the relinker: a valid handle is put on its item and the old state kept for
// undo, an error is collected for jobEnded.
void RelinkHandler::applyResult(const Relinker::ItemData& item, const ResourceHandle& handle, LoadJob* job)
{
    // A job that started before the scene was cleared names items of the old scene, whose ids the
    // new one may give to others.
    if (jobClears.value(job, clears) != clears)
        return;
    if (handle.isValid()) {
        auto* image = qobject_cast<GraphicsImageItem*>(scene->itemById(item.itemId));
        SOFT_ASSERT(image, "Assigning relinked image failed, target item not found.");
        if (!image)
            return;
        // The state before the first relink since the last commit: one undo takes back them all.
        if (!pendingStates.contains(image)) {
            // Must be read before setImage below, which replaces the very state that undo needs.
            // pendingOrder receives the item in the same step, so both containers name the same
            // items.
            pendingStates.insert(image, RelinkCommand::stateOf(image));
            pendingOrder.append(image);
        }
        image->setImage(handle, GraphicsImageItem::KeepImageSize);
        return;
    }
    const Error error = handle.error();
    if (error.kind() != Error::NoError)
        relinkErrors.append(error);
}

void RelinkHandler::jobEnded(LoadJob* job)
{
    // Read before the entry is removed, because an unknown job falls back to the current count and
    // would look current. A job stored with 2 is stale once a clear has raised the counter to 3.
    const bool stale = jobClears.value(job, clears) != clears;
    jobClears.remove(job);
    if (stale)
        return;
    // While the window is open, results of several jobs pile up and relinkingDone commits them
    // together as one step.
    if (relinkDialog && relinkDialog->isVisible())
        return;
    // Shown before commit, which empties relinkErrors. The collected errors go into one toast as
    // the details of a single error.
    if (!relinkErrors.isEmpty()) {
        ToastOptions options;
        options.closable = true;
        options.closeOnDetails = true;
        options.timeout = 5000;
        toastHandler->queueError(Error(ErrorCodes::relinkerr, relinkErrors), options);
    }
    commit();
}

// Turns the pending relinks into one command. The items already show their new images, so the
// command is given their earlier states, paired with the items by index.
void RelinkHandler::commit()
{
    QList<RelinkCommand::ItemState> oldStates;
    QList<GraphicsImageItem*> items;
    for (GraphicsItem* item : std::as_const(pendingOrder)) {
        oldStates.append(pendingStates.value(item));
        items.append(static_cast<GraphicsImageItem*>(item));
    }
    // Emptied before execute, so that calls back into the handler during the command find no
    // leftovers. The errors go too, even when no item was relinked.
    pendingStates.clear();
    pendingOrder.clear();
    relinkErrors.clear();
    if (items.isEmpty())
        return;
    auto* command = new RelinkCommand(items, oldStates);
    connect(command, &BaseCommand::commandMessage, commandHandler, &CommandHandler::commandMessage);
    commandHandler->execute(command);
}

void RelinkHandler::relinkingDone()
{
    RelinkDialog* window = relinkDialog;
    if (!window)
        return;
    // An item that still cannot draw its image counts as unresolved, whatever its row says. Ids
    // whose item has left the scene are passed over.
    QList<GraphicsItem*> unresolved;
    for (const RelinkDialog::MissingImage& record : window->missingImages()) {
        for (qint64 id : record.items) {
            auto* image = qobject_cast<GraphicsImageItem*>(scene->itemById(id));
            if (image && !image->canRenderImage())
                unresolved.append(image);
        }
    }
    // Relinks are committed before the deletion, as separate commands, so undo first brings back
    // the deleted items and then the old sources.
    commit();
    if (window->deleteUnresolved() && !unresolved.isEmpty()) {
        auto* command = new DeleteCommand(scene, unresolved);
        connect(command, &BaseCommand::commandMessage, commandHandler, &CommandHandler::commandMessage);
        commandHandler->execute(command);
    }
    window->disconnect(this);
    // Deleted later, because this runs inside a signal of the window itself. The pointer is reset
    // at once so that the next request builds a new window.
    window->deleteLater();
    relinkDialog = nullptr;
    Q_EMIT finishedRelinking();
}

void RelinkHandler::endRelinkingForClear()
{
    // Makes the jobs now running stale: their later results are ignored by applyResult, and
    // jobEnded commits nothing for them.
    ++clears;
    pendingStates.clear();
    pendingOrder.clear();
    relinkErrors.clear();
    RelinkDialog* window = relinkDialog;
    if (!window)
        return;
    // Closed without its done-handling: nothing of the old scene is committed or deleted.
    window->disconnect(this);
    // The row updates are connected from the relinker straight to the window, so disconnecting the
    // window from the handler does not cover them.
    relinkerLoader->disconnect(window);
    window->hide();
    window->deleteLater();
    relinkDialog = nullptr;
    // Sent here because the disconnected window no longer reaches relinkingDone, and
    // startedRelinking still needs its counterpart.
    Q_EMIT finishedRelinking();
}

#include "moc_RelinkHandler.cpp"
