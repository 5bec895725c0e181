/*
 * Runs "Manage images" from the menu action to the stored result. The action opens a single
 * dialog, whose previews are planned on the event loop from its options and the scene. On apply
 * the changes are planned once more and handed to the image modifier as a scheduled job. Each
 * modified image comes back through writeBack, which updates the item and its stored row and
 * collects errors in writeErrors; when the job finishes, reportResult shows them together with the
 * job's own.
 */
#include "imagemanagement/ImageManagementHandler.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/ErrorCodes.h"
#include "core/TrString.h"
#include "history/CommandHandler.h"
#include "imagemanagement/ImageChangePlanning.h"
#include "imagemanagement/ImageManagementDialog.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageModifier.h"
#include "images/LoadJob.h"
#include "images/LoadScheduler.h"
#include "images/SceneSerializer.h"
#include "scene/GraphicsScene.h"
#include "scene/ToastHandler.h"
#include "storage/VariantCodec.h"
#include "widgets/Frame.h"

#include <QPainterPath>
#include <QWidget>

ImageManagementHandler::ImageManagementHandler(QWidget* parent, LoadScheduler& loadScheduler, GraphicsScene& scene,
                                               SceneSerializer& serializer, ToastHandler& toastHandler,
                                               ActionHandler& actionHandler, ActionState* imagesLoadingState,
                                               PlatformHandler& platformHandler, CommandHandler& commandHandler,
                                               Frame& frame)
    : QObject(parent)
    , parentWidget(parent)
    , loadScheduler(loadScheduler)
    , scene(scene)
    , serializer(serializer)
    , toastHandler(toastHandler)
    , platformHandler(platformHandler)
    , commandHandler(commandHandler)
    , frame(frame)
{
    // The scheduler owns the modifier from here on.
    imageModifier = new ImageModifier(serializer);
    // The callback receives the job so that its end can be reported; without this connection the
    // errors gathered in writeErrors would never be shown.
    loadScheduler.scheduleLoader(imageModifier, [this](LoadJob* job) {
        connect(job, &LoadJob::finished, this, [this, job] { reportResult(job); });
    });
    connect(imageModifier, &ImageModifier::itemModified, this, &ImageManagementHandler::writeBack);
    connect(imageModifier, &ImageModifier::saveWarning, this,
            [this](const QString& warning, LoadJob*) { this->toastHandler.queueSaveWarning(warning); });

    // Given a loading state, the action is tied to it being false; with a null pointer it gets an
    // empty condition instead.
    manageAction = actionHandler.createAction(
        QStringLiteral("Manage images"), TrString("Action", "Manage images"), TrString(), parent,
        ActionBinding(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J), TriggerAction),
        imagesLoadingState ? ActionCondition(imagesLoadingState, false, ActionCondition::Disable) : ActionCondition(),
        Action::ActionFlags(Action::Customizable | Action::GlobalBindable), TrString());
    connect(manageAction, &QAction::triggered, this, [this] { modifyImages(); });
    manageAction->setHelpText(TrString("Action",
                                       "Batch modify image resolution, image sizes, formats and the "
                                       "location of image data."));
    actionHandler.addToGroup(manageAction, QStringLiteral("Scene Edit"));
    actionHandler.addToGroup(manageAction, QStringLiteral("Items Actions"));
}

ImageManagementHandler::~ImageManagementHandler()
{
    // Disconnected first, so that nothing the dialog emits while being deleted reaches this
    // half-destroyed object.
    if (currentDialog) {
        currentDialog->disconnect(this);
        delete currentDialog.data();
    }
}

ImageManagementDialog* ImageManagementHandler::dialog() const
{
    return currentDialog;
}

// Only one dialog exists at a time: triggering the action again brings the open one to the front
// and keeps its choices.
void ImageManagementHandler::modifyImages()
{
    if (currentDialog) {
        currentDialog->raise();
        currentDialog->activateWindow();
        return;
    }
    auto* dialog = new ImageManagementDialog(parentWidget, platformHandler);
    currentDialog = dialog;
    // Connected before openDialog, which emits the first request. The scene connections use the
    // dialog as context object, so they end with it and a closed dialog causes no more planning.
    connect(dialog, &ImageManagementDialog::previewRequested, this, &ImageManagementHandler::requestPreview);
    connect(&scene, &QGraphicsScene::selectionChanged, dialog, [this] { requestPreview(); });
    connect(&scene, &GraphicsScene::itemAdded, dialog, [this] { requestPreview(); });
    connect(&scene, &GraphicsScene::itemRemoved, dialog, [this] { requestPreview(); });
    connect(dialog, &ImageManagementDialog::applyModifyRequested, this, &ImageManagementHandler::applyChanges);
    // The signal arrives from inside the dialog's own hideEvent, so the dialog may only be deleted
    // later. The reference is cleared at once, which lets a new dialog open before the old one is
    // gone.
    connect(dialog, &ImageManagementDialog::modifyDone, this, [this, dialog] {
        dialog->deleteLater();
        // Only this dialog's own end clears the reference.
        if (currentDialog == dialog)
            currentDialog = nullptr;
    });
    dialog->openDialog();
    // Only a clear ends the dialog: the scene reports itself uncleared again as soon as it grows.
    connect(&scene, &GraphicsScene::clearedChanged, dialog, [this](bool cleared) {
        if (cleared && currentDialog)
            currentDialog->close();
    });
}

// Merges bursts into one rebuild: removing 50 items in one go sends 50 signals, but the first
// queues the call and the other 49 return here.
void ImageManagementHandler::requestPreview()
{
    if (previewPending)
        return;
    previewPending = true;
    QMetaObject::invokeMethod(this, &ImageManagementHandler::rebuildPreview, Qt::QueuedConnection);
}

void ImageManagementHandler::rebuildPreview()
{
    if (currentDialog) {
        ImageManagement::PreviewStats stats;
        const QList<ImageManagement::ImageChange> changes = collectImageChanges(currentDialog->options(), scene, &stats);
        currentDialog->setPreview(changes, stats);
        ++rebuilds;
    }
    // Reset even when the dialog has closed meanwhile, or no later dialog would get a preview.
    // Because it comes last, requests raised during the rebuild itself are dropped rather than
    // queued again.
    previewPending = false;
}

void ImageManagementHandler::applyChanges()
{
    if (!currentDialog)
        return;
    ImageManagement::Options options = currentDialog->options();
    options.sceneName = sceneName;
    // Planned afresh instead of taken from the preview, which was made without the scene name and
    // may lag behind a queued request.
    const QList<ImageManagement::ImageChange> changes = collectImageChanges(options, scene, nullptr);
    QList<ImageModifier::ImageModifyData> requests;
    requests.reserve(changes.size());
    // Appending copies only the ImageModifyData part of each change; the name and the HTML
    // information serve the preview alone.
    for (const ImageManagement::ImageChange& change : changes)
        requests.append(change);

    auto* job = new LoadJob();
    ImageModifier* modifier = imageModifier;
    // The lambda holds its own copy of the requests, so it stays valid after this function
    // returns, whenever the scheduler runs it.
    loadScheduler.runJob(modifier, job, [modifier, requests, job] { modifier->modify(requests, job); });
    currentDialog->close();
}

void ImageManagementHandler::writeBack(GraphicsImageItem* item, const ResourceHandle& handle, int option, LoadJob*)
{
    // No new image was produced: the item and its stored row stay as they are, and the error, if
    // there is one, waits for reportResult.
    if (!handle.isValid()) {
        const Error error = handle.error();
        if (error.isSet())
            writeErrors.append(error);
        return;
    }
    // Connected before setImage, so a load that finishes within that call is noticed too. The slot
    // then removes this object's connections to the item, which makes it fire once per change.
    connect(item, &GraphicsImageItem::imageLoadFinished, this, [this, item] {
        disconnect(item, nullptr, this, nullptr);
        if (parentWidget)
            parentWidget->update();
    });
    item->setImage(handle, GraphicsImageItem::SizeAdjustOption(option));

    const QList<QString> columns{ QStringLiteral("transform"), QStringLiteral("image"), QStringLiteral("image_transform"),
                                  QStringLiteral("image_bounds") };
    // Read back after setImage, so the row stores the transforms and crop the item has with its
    // new image. The values must stay in the order of the columns above.
    const QList<QVariant> values{ variantToString(QVariant::fromValue(item->transform())), QVariant(qint64(handle.resourceId())),
                                  variantToString(QVariant::fromValue(item->imageTransform())),
                                  variantToString(QVariant::fromValue(item->cropPath())) };
    const Result<EmptyResultType> written = serializer.updateItemAttributes(item, columns, values);
    if (written.hasError())
        writeErrors.append(written.error());
    // Unmarked, autosave recovery would take the changed images for saved ones and drop them.
    const Result<EmptyResultType> marked = serializer.markSavedWithVersion(false);
    if (marked.hasError())
        writeErrors.append(marked.error());
    // Earlier undo steps would refer to the state before the change, which the dialog has
    // announced as final.
    commandHandler.clear();
}

// Write errors come first, then the job's; one of the former and two of the latter make a single
// message with three causes. The list is emptied so that the next job doesn't report them again.
void ImageManagementHandler::reportResult(LoadJob* job)
{
    QList<Error> errors = writeErrors;
    errors.append(job->errors);
    writeErrors.clear();
    if (!errors.isEmpty()) {
        ToastOptions options;
        options.closable = true;
        options.closeOnDetails = true;
        options.timeout = 5000;
        toastHandler.queueError(Error(ErrorCodes::modifyerr, errors), options);
        return;
    }
    frame.showPopupMessage(QStringLiteral("Modify"), tr("Images were modified successfully!"), QString(),
                           QStringLiteral(":/icons/load_success.svg"), 2000);
}

#include "moc_ImageManagementHandler.cpp"
