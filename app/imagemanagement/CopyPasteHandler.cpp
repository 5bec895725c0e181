#include "imagemanagement/CopyPasteHandler.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "core/ErrorCodes.h"
#include "reading/FastPng.h"
#include "core/Setting.h"
#include "core/TrString.h"
#include "export/ImageExporter.h"
#include "export/ImageItemExport.h"
#include "files/SaveFileLoader.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageLoader.h"
#include "images/LoadJob.h"
#include "images/LoadScheduler.h"
#include "images/LoadSource.h"
#include "images/ResourceHandle.h"
#include "online/AnalyticsHandler.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/GridHandler.h"
#include "scene/ItemUtils.h"
#include "scene/ToastHandler.h"
#include "scene/ToastOptions.h"
#include "settingsui/MainFrame.h"
#include "tools/ItemDuplication.h"
#include "tools/PlatformHandler.h"
#include "transfer/LocalServer.h"
#include "transfer/PasteLoader.h"
#include "view/GraphicsView.h"

#include <QClipboard>
#include <QCursor>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QUrl>

#include <cmath>

const QString CopyPasteHandler::clipboardFormat = QStringLiteral("brimlow/binary");
const QString CopyPasteHandler::copyFilePrefix = QStringLiteral("Brimlow-copy-");

namespace copypaste {

const QString cacheResource = QStringLiteral("copycache");
const QString settingsGroup = QStringLiteral("General Settings");

QVariant settingText(const char* source)
{
    return QVariant::fromValue(TrString("Setting", source));
}

QString timestamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd-hh.mm.ss"));
}

bool boolValue(const std::unique_ptr<Setting>& setting)
{
    return setting && setting->value().toBool();
}

} // namespace copypaste

// One copy on its way to the clipboard: its data, and what a Cut deletes once the data is there.
struct CopyPasteHandler::PendingCopy
{
    std::unique_ptr<QMimeData> mimeData;
    QList<QPointer<GraphicsItem>> items;
    // The image items' pictures, by item id, kept for pastes once the data is on the clipboard.
    QMap<qint64, ResourceHandle> images;
    // The top-level items copied by a Cut, by id: deleted when the clipboard is set, as far as
    // they are still in the scene then.
    QList<qint64> cutIds;
    CopyOptions options;
};

QPointF pastePosition(GraphicsView* view, GridHandler* gridHandler, const QPointF& globalPos)
{
    const QPointF local = view->mapFromGlobal(globalPos);
    // The view's own rectangle: measured against the rectangle it takes in its parent, a view
    // that does not sit at its parent's origin would take points near its edges for outside and
    // put the centre off.
    const QRect area = view->rect();
    QPoint point = area.center();
    // Far outside points (the toolbar's paste passes the largest int) never reach the rounding.
    if (std::abs(local.x()) < 1e9 && std::abs(local.y()) < 1e9) {
        const QPoint rounded(int(std::round(local.x())), int(std::round(local.y())));
        if (area.contains(rounded))
            point = rounded;
    }
    const QPointF scenePoint = view->mapToScene(point);
    return gridHandler ? gridHandler->snapPoint(scenePoint, view->transform()) : scenePoint;
}

CopyPasteHandler::CopyPasteHandler(QWidget* window, MainFrame* frame, GraphicsScene* scene, GraphicsView* view,
                                   GridHandler* gridHandler, LoadScheduler& loadScheduler,
                                   ImageExporter* imageExporter, SaveFileLoader* saveFileLoader,
                                   ImageLoader* imageLoader, LocalServer& localServer, SceneSerializer& serializer,
                                   ToastHandler* toastHandler, PlatformHandler* platformHandler,
                                   ActionHandler* actionHandler, AnalyticsHandler* analyticsHandler)
    : QObject(window)
    , frame(frame)
    , scene(scene)
    , view(view)
    , gridHandler(gridHandler)
    , loadScheduler(loadScheduler)
    , imageExporter(imageExporter)
    , saveFileLoader(saveFileLoader)
    , imageLoader(imageLoader)
    , localServer(localServer)
    , serializer(serializer)
    , toastHandler(toastHandler)
    , platformHandler(platformHandler)
    , actionHandler(actionHandler)
    , analyticsHandler(analyticsHandler)
{
    loader = new PasteLoader(*saveFileLoader, localServer, serializer, *toastHandler);
    loadScheduler.scheduleLoader(loader, {});

    qRegisterMetaType<const QMimeData*>("const QMimeData*");
    qRegisterMetaType<QClipboard::Mode>("QClipboard::Mode");
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
            // The X11 selection of marked text changes with every selection anywhere; only the
            // clipboard proper holds what this instance copied.
            if (mode == QClipboard::Clipboard)
                clipboardChanged();
        });

    view->viewport()->installEventFilter(this);
    localServer.registerTempResource(copypaste::cacheResource, 0);

    createActions();
    createSettings();
}

CopyPasteHandler::~CopyPasteHandler()
{
    // The settings unregister before the object goes; the loader belongs to the scheduler.
    copyAsImageSetting.reset();
    copyAsTempFileSetting.reset();
    copyMaxSizeSetting.reset();
    copyBackgroundSetting.reset();
    copyBordersSetting.reset();
    copyIncludeChildrenSetting.reset();
}

void CopyPasteHandler::createActions()
{
    const Action::ActionFlags flags(Action::Customizable | Action::GlobalBindable);
    QWidget* window = qobject_cast<QWidget*>(parent());
    auto make = [this, flags](const char* name, const char* text, const char* help, QObject* parentObject,
                              ActionBinding binding, const QString& group = QStringLiteral("Edit")) {
        Action* action = actionHandler->createAction(QString::fromLatin1(name), TrString("Action", text), TrString(),
                                                     parentObject, std::move(binding), ActionCondition(), flags,
                                                     TrString());
        if (help)
            action->setHelpText(TrString("Action", help));
        actionHandler->addToGroup(action, group);
        return action;
    };

    Action* copyAction = make("Copy", QT_TRANSLATE_NOOP("Action", "Copy"),
                              QT_TRANSLATE_NOOP("Action", "Copy the current selection."), view,
                              ActionBinding(QKeySequence(Qt::CTRL | Qt::Key_C), 3, TriggerAction));
    connect(copyAction, &QAction::triggered, this, [this] { copy(); });

    Action* copyAsFileAction = make(
        "Copy as file", QT_TRANSLATE_NOOP("Action", "Copy as file"),
        QT_TRANSLATE_NOOP("Action", "Copy the current selection as a temporary PNG file for pasting into file-only "
                                    "applications, for example a file browser."),
        window, ActionBinding(QKeySequence(), 3, TriggerAction));
    connect(copyAsFileAction, &QAction::triggered, this, [this] { copy(CopyAsFile); });

    Action* duplicateAction = make("Duplicate", QT_TRANSLATE_NOOP("Action", "Duplicate"),
                                   QT_TRANSLATE_NOOP("Action", "Duplicate the current selection."), view,
                                   ActionBinding(QKeySequence(Qt::CTRL | Qt::Key_D), 3, TriggerAction));
    connect(duplicateAction, &QAction::triggered, this,
            [this, duplicateAction] { duplicate(actionPosition(duplicateAction)); });

    Action* cutAction = make("Cut", QT_TRANSLATE_NOOP("Action", "Cut"),
                             QT_TRANSLATE_NOOP("Action", "Cut out the current selection."), window,
                             ActionBinding(QKeySequence(Qt::CTRL | Qt::Key_X), TriggerAction));
    connect(cutAction, &QAction::triggered, this, [this] { cut(); });

    // A paste while a load runs waits its turn: its group is not held by the lock of the loads.
    pasteAction = make("Paste", QT_TRANSLATE_NOOP("Action", "Paste"), nullptr, frame->contentWidget(),
                       ActionBinding(QKeySequence(Qt::CTRL | Qt::Key_V), 3, TriggerAction), QStringLiteral("Paste"));
    connect(pasteAction, &QAction::triggered, this, [this] { paste(actionPosition(pasteAction)); });

    for (Action* action : {copyAction, copyAsFileAction, cutAction, duplicateAction})
        actionHandler->addToGroup(action, QStringLiteral("Selected Items Actions"));
}

void CopyPasteHandler::createSettings()
{
    using copypaste::settingsGroup;
    copyAsImageSetting = Setting::create(QStringLiteral("CopyAsImage"), true, 2, 0, settingsGroup);
    copyAsTempFileSetting = Setting::create(QStringLiteral("CopyAsTempFile"), false, 2, 0, settingsGroup);
    copyMaxSizeSetting = Setting::create(
        QStringLiteral("CopyMaxSize"), QSize(10000, 10000), 2, 0, settingsGroup,
        {{QStringLiteral("label"), copypaste::settingText(QT_TRANSLATE_NOOP("Setting", "Clipboard copy image max size"))},
         {QStringLiteral("description"),
          copypaste::settingText(QT_TRANSLATE_NOOP("Setting", "Limit clipboard copy image size to the set pixel limit "
                                                              "to speed up copying and use less system resources."))},
         {QStringLiteral("min"), 100},
         {QStringLiteral("max"), 20000},
         {QStringLiteral("suffix"), copypaste::settingText(QT_TRANSLATE_NOOP("Setting", "px"))}});
    copyBackgroundSetting = Setting::create(QStringLiteral("CopyBackground"),
                                            QVariant::fromValue(BackgroundIfMultiselect), 2, 0, settingsGroup);
    copyBordersSetting = Setting::create(QStringLiteral("CopyBorders"), false, 2, 0, settingsGroup);
    copyIncludeChildrenSetting = Setting::create(QStringLiteral("CopyIncludeChildren"), false, 2, 0, settingsGroup);
}

QString CopyPasteHandler::copyFolder() const
{
    return localServer.getTempFolder(copypaste::cacheResource);
}

bool CopyPasteHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && watched == view->viewport())
        lastMousePos = static_cast<QMouseEvent*>(event)->globalPosition();
    return false;
}

QPointF CopyPasteHandler::actionPosition(const Action* action) const
{
    // From a menu or a button the cursor sits on the menu: the point meant is where the mouse
    // last moved over the canvas.
    if (action && action->triggerSource() == 2)
        return lastMousePos;
    return QCursor::pos();
}

void CopyPasteHandler::cut()
{
    cutRequested = true;
    copy();
}

void CopyPasteHandler::copy(CopyOptions options)
{
    // A Cut that does not reach the clipboard deletes nothing, and leaves nothing for a later copy.
    const bool isCut = std::exchange(cutRequested, false);
    QList<GraphicsItem*> items = scene->selection();
    if (items.isEmpty())
        return;

    auto pending = std::make_shared<PendingCopy>();
    pending->mimeData = std::make_unique<QMimeData>();
    pending->options = options;
    pendingCopy = pending;

    removeNestedItems(items);
    sortByZValue(items);
    const QRectF bounds = itemsBoundingRect(items);
    for (GraphicsItem* item : std::as_const(items))
        pending->items.append(item);
    if (isCut)
        pending->cutIds = itemIds(items);

    QByteArray payload;
    {
        QDataStream stream(&payload, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_15);
        stream.setByteOrder(QDataStream::BigEndian);
        stream << localServer.serverKey() << qint32(items.size()) << bounds;
        saveFileLoader->writeItems(stream, items, 0);
    }

    forEachItemRecursive(items, [&pending](GraphicsItem* item) {
        if (auto* image = qobject_cast<GraphicsImageItem*>(item))
            pending->images.insert(image->getId(), image->imageHandle());
    });

    pending->mimeData->setData(clipboardFormat, payload);

    if (items.size() == 1) {
        if (auto* note = qobject_cast<GraphicsTextItem*>(items.first())) {
            pending->mimeData->setText(note->toPlainText());
            pending->mimeData->setHtml(note->toHtml());
            finishCopy(pending, QImage(), QString());
            return;
        }
    }
    if (!copypaste::boolValue(copyAsImageSetting)) {
        finishCopy(pending, QImage(), QString());
        return;
    }

    ImageExporter::GraphicsItemsRenderOptions renderOptions(ImageExporter::Selection);
    if (copypaste::boolValue(copyBordersSetting))
        renderOptions |= ImageExporter::Borders;
    QVariant background = copyBackgroundSetting->value();
    if (background.metaType() != QMetaType::fromType<CopyBackgroundMode>())
        background.convert(QMetaType::fromType<CopyBackgroundMode>());
    const auto backgroundMode = background.value<CopyBackgroundMode>();
    if (backgroundMode == AlwaysBackground || (backgroundMode == BackgroundIfMultiselect && items.size() >= 2))
        renderOptions |= ImageExporter::Background;
    if (copypaste::boolValue(copyIncludeChildrenSetting))
        renderOptions |= ImageExporter::Children;

    // The picture may take seconds to render and encode: until then a paste, here or in another
    // instance, would find what the clipboard held before the copy. The items go there at once.
    publishItems(pending);

    // Measured at the native scale of the largest item, so that it shows at full resolution.
    const QRectF unscaled = unscaledItemsBoundingRect(items);
    const QSize size(int(std::ceil(unscaled.width())), int(std::ceil(unscaled.height())));
    imageExporter->exportScene(
        TrString("CopyPasteHandler", "Copying"), items,
        [guard = QPointer<CopyPasteHandler>(this), pending](LoadJob* job, const QImage& image) {
            if (guard)
                guard->copyImageRendered(pending, job, image);
        },
        renderOptions, bounds, size, copyMaxSizeSetting->value().toSize(), true);
}

void CopyPasteHandler::copyImageRendered(const std::shared_ptr<PendingCopy>& pending, LoadJob* job,
                                         const QImage& image)
{
    if (pending != pendingCopy)
        return;
    // Cancelled: the items stay on the clipboard without their picture.
    if (job && job->isCanceled()) {
        pendingCopy.reset();
        return;
    }

    const QString folderPath = copyFolder();
    QDir folder(folderPath);
    folder.mkpath(QStringLiteral("."));
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.fileName().startsWith(copyFilePrefix))
            QFile::remove(entry.absoluteFilePath());
    }

    const TrString savingTitle("CopyPasteHandler", QT_TRANSLATE_NOOP("CopyPasteHandler", "Saving copy"));
    GraphicsImageItem* animated = nullptr;
    if (pending->items.size() == 1) {
        auto* image = qobject_cast<GraphicsImageItem*>(pending->items.first().data());
        if (image && image->isPlaybackActive() && image->scene() == scene)
            animated = image;
    }

    if (animated) {
        // The stored bytes keep the animation, which a rendered frame would lose.
        const QString name = copyFilePrefix + copypaste::timestamp();
        // The suffix follows the export's own rule, so that the file looked for is the file written.
        const QString path = folder.absolutePath() + QLatin1Char('/') + name + QLatin1Char('.')
            + exportSuffix(animated->format());
        ImageExporter::ExportSettings settings;
        settings.exportPath = folder.absolutePath();
        settings.nameOverride = name;
        settings.format = QStringLiteral("Original");
        settings.exportCropping = false;
        settings.overwriteExisting = true;
        const QList<GraphicsImageItem*> list{animated};
        writeCopyFile(pending, image, path, [savingTitle, list, settings](ImageExporter* exporter, LoadJob* job) {
            exporter->exportImages(savingTitle, list, settings, job);
        });
        return;
    }

    if (copypaste::boolValue(copyAsTempFileSetting) || pending->options.testFlag(CopyAsFile)) {
        const QString path = folder.absoluteFilePath(copyFilePrefix + copypaste::timestamp() + QStringLiteral(".png"));
        ImageExporter::ExportSettings settings;
        settings.exportPath = path;
        writeCopyFile(pending, image, path, [savingTitle, image, settings](ImageExporter* exporter, LoadJob* job) {
            exporter->exportImage(savingTitle, image, settings, job);
        });
        return;
    }

    finishCopy(pending, image, QString());
}

void CopyPasteHandler::writeCopyFile(const std::shared_ptr<PendingCopy>& pending, const QImage& image,
                                     const QString& path, std::function<void(ImageExporter*, LoadJob*)> write)
{
    auto* fileJob = new LoadJob;
    connect(fileJob, &LoadJob::finished, this, [this, pending, fileJob, image, path] {
        if (!fileJob->isCanceled())
            finishCopy(pending, image, path);
        else if (pending == pendingCopy)
            pendingCopy.reset();
    });
    ImageExporter* exporter = imageExporter;
    loadScheduler.runJob(exporter, fileJob, [exporter, fileJob, write = std::move(write)] { write(exporter, fileJob); });
}

void CopyPasteHandler::finishCopy(const std::shared_ptr<PendingCopy>& pending, const QImage& image,
                                  const QString& filePath)
{
    if (image.isNull()) {
        publishCopy(pending, image, filePath, QByteArray());
        return;
    }
    // Other applications ask for "image/png" (a clipboard manager does so on every change), and
    // the clipboard answers on the GUI thread: encoded there, a large copy would hold the window
    // up for as long. So the bytes are made here, on a worker thread, before the copy is offered.
    auto promise = std::make_shared<QPromise<QByteArray>>();
    QFuture<QByteArray> encoded = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, image] {
        promise->addResult(fastPng(image));
        promise->finish();
    });
    // A child of the handler, so that an encoding that ends after the window has gone reaches
    // nothing.
    auto* watcher = new QFutureWatcher<QByteArray>(this);
    connect(watcher, &QFutureWatcher<QByteArray>::finished, this, [this, watcher, pending, image, filePath] {
        watcher->deleteLater();
        publishCopy(pending, image, filePath, watcher->future().result());
    });
    watcher->setFuture(encoded);
}

void CopyPasteHandler::publishItems(const std::shared_ptr<PendingCopy>& pending)
{
    auto* items = new QMimeData;
    items->setData(clipboardFormat, pending->mimeData->data(clipboardFormat));
    // The images go with the data that names them, before the clipboard reports the change.
    loader->setCopiedImages(pending->images);
    clipboardData = items;
    QGuiApplication::clipboard()->setMimeData(items, QClipboard::Clipboard);
}

void CopyPasteHandler::publishCopy(const std::shared_ptr<PendingCopy>& pending, const QImage& image,
                                   const QString& filePath, const QByteArray& png)
{
    // A later copy has taken over the clipboard's next content.
    if (pending != pendingCopy || !pending->mimeData)
        return;
    pendingCopy.reset();

    if (!image.isNull())
        pending->mimeData->setImageData(image);
    if (!png.isEmpty())
        pending->mimeData->setData(QStringLiteral("image/png"), png);
    if (!filePath.isEmpty() && QFileInfo::exists(filePath))
        pending->mimeData->setUrls({QUrl::fromLocalFile(filePath)});

    // The images go with the data that names them, known before the clipboard reports this
    // change, which it may do at once.
    loader->setCopiedImages(std::move(pending->images));
    clipboardData = pending->mimeData.get();
    QGuiApplication::clipboard()->setMimeData(pending->mimeData.release(), QClipboard::Clipboard);

    if (pending->cutIds.isEmpty())
        return;
    // The items copied, not what is selected now: the selection may have changed while the copy
    // image was rendered.
    QList<GraphicsItem*> cutItems;
    for (qint64 id : std::as_const(pending->cutIds)) {
        GraphicsItem* item = scene->itemById(id);
        if (item && item->scene() == scene)
            cutItems.append(item);
    }
    view->deleteItems(cutItems);
}

void CopyPasteHandler::clipboardChanged()
{
    // Asked of the clipboard rather than counted: an X server reports this instance's own change
    // again, late, and the clipboard deletes the data it held once another owner takes over.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboardData || clipboard->mimeData(QClipboard::Clipboard) != clipboardData.data())
        loader->setCopiedImages({});
}

void CopyPasteHandler::duplicate(const QPointF& globalPos)
{
    const QList<GraphicsItem*> selected = scene->selection();
    if (selected.isEmpty())
        return;
    const QPointF target = pastePosition(view, gridHandler, globalPos);
    const QRectF bounds = scene->selectedItemsBoundingRect();
    DuplicateItemOptions options;
    options.keepParents = true;
    options.offset = target - bounds.center();
    const QList<Error> errors = duplicateItems(*saveFileLoader, *scene, *view, serializer, selected, options);
    if (errors.isEmpty() || !toastHandler)
        return;
    ToastOptions toastOptions;
    toastOptions.closable = true;
    toastOptions.closeOnDetails = true;
    toastOptions.timeout = 5000;
    toastHandler->queueError(Error(ErrorCodes::duperr, errors), toastOptions);
}

void CopyPasteHandler::paste(const QPointF& globalPos)
{
    const QMimeData* data = platformHandler ? platformHandler->clipboardMimeData()
                                            : QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data) {
        reportNothingToPaste();
        return;
    }
    // A paste while other jobs run is not refused: its job waits for theirs on the loader thread.
    // What the clipboard holds is taken now, and where the paste goes travels with its job.
    const QPointF position = pastePosition(view, gridHandler, globalPos);

    if (!data->hasFormat(clipboardFormat)) {
        loadClipboardData(*data, position);
        if (analyticsHandler)
            analyticsHandler->countAction(QStringLiteral("LoadSource/Pasted"), 2, 1);
        return;
    }

    const QByteArray bytes = data->data(clipboardFormat);
    // Offered but not handed over (see LoadSource::unreadFormats): if nothing else stands in, the
    // clipboard could not be read rather than held nothing.
    const bool itemsUnread = bytes.isEmpty();
    // Each paste's own: another paste may start while this one waits or runs.
    auto producedItems = std::make_shared<bool>(false);
    auto* job = new LoadJob;
    Q_EMIT pasteStarted(job);
    connect(job, &LoadJob::itemGenerated, this, [producedItems] { *producedItems = true; });
    connect(job, &LoadJob::finished, this, [this, job, producedItems, position, itemsUnread] {
        itemPasteFinished(job, *producedItems, position, itemsUnread);
    });
    PasteLoader* pasteLoader = loader;
    loadScheduler.runJob(pasteLoader, job,
                         [pasteLoader, bytes, position, job] { pasteLoader->paste(bytes, position, job); });
}

void CopyPasteHandler::itemPasteFinished(LoadJob* job, bool producedItems, const QPointF& position, bool itemsUnread)
{
    if (producedItems || job->isCanceled())
        return;
    const QStringList unreadFormats = itemsUnread ? QStringList{ clipboardFormat } : QStringList();
    // What the clipboard holds now: its picture, files or text stand in for items that could not
    // be made.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data) {
        reportNothingToPaste(unreadFormats);
        return;
    }
    loadClipboardData(*data, position, unreadFormats);
}

void CopyPasteHandler::loadClipboardData(const QMimeData& data, const QPointF& position, QStringList unreadFormats)
{
    const LoadSource source = LoadSource::fromMimeData(data);
    unreadFormats += source.unreadFormats;
    if (!unreadFormats.isEmpty())
        qWarning().noquote() << QStringLiteral("The clipboard offered %1 but handed over no data for it.")
                                    .arg(unreadFormats.join(QStringLiteral(", ")));
    if (source.isEmpty()) {
        reportNothingToPaste(unreadFormats, source.listTooLongToArrive);
        return;
    }
    auto* job = new LoadJob;
    // Told when the job starts, after what ran before it: the items of a load that was running
    // when the paste came stay where that load puts them.
    connect(job, &LoadJob::started, this, [this, position] { Q_EMIT pasteImageLoadStarted(position); });
    ImageLoader* imageLoad = imageLoader;
    loadScheduler.runJob(imageLoad, job, [imageLoad, source, job] { imageLoad->load(source, job); });
}

void CopyPasteHandler::reportNothingToPaste(const QStringList& unreadFormats, bool listTooLong)
{
    if (!toastHandler)
        return;
    ToastOptions options;
    options.closable = true;
    options.timeout = 5000;
    if (listTooLong) {
        // Asking again waits as long and ends the same: the user is told what would fit instead.
        options.timeout = 10000;
        options.id = QStringLiteral("CopyPasteHandler::listTooLong");
        const QLocale locale;
        toastHandler->queueMessage(
            Tr("CopyPasteHandler", "The list of files on the clipboard is too long to arrive:\nthe program holding it "
                                   "did not hand it over within the %1 seconds a transfer is given.\nCopy fewer files "
                                   "at a time; at most %2 can be pasted at once.")
                .arg(locale.toString(LoadSource::transferTimeLimitMs / 1000))
                .arg(locale.toString(qint64(LoadSource::maxEntries)))
                .translate()
                .toHtmlEscaped()
                .replace(QLatin1Char('\n'), QLatin1String("<br>")),
            options);
        return;
    }
    // Pasting again says it once more instead of stacking.
    if (unreadFormats.isEmpty()) {
        options.id = QStringLiteral("CopyPasteHandler::nothingToPaste");
        toastHandler->queueMessage(
            TrString("CopyPasteHandler", "The clipboard holds nothing that can be pasted.").translate().toHtmlEscaped(),
            options);
        return;
    }
    // Not "nothing": it may be a list too long to take, or anything else, that came too late.
    options.id = QStringLiteral("CopyPasteHandler::clipboardUnread");
    toastHandler->queueMessage(TrString("CopyPasteHandler", "Nothing could be read from the clipboard:\nthe program "
                                                            "holding its contents handed over no data.\nTry pasting again.")
                                   .translate()
                                   .toHtmlEscaped()
                                   .replace(QLatin1Char('\n'), QLatin1String("<br>")),
                               options);
}

#include "moc_CopyPasteHandler.cpp"
