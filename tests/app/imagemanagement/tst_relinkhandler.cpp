/*
 * Runs RelinkHandler against a scene, an image cache, a command history and loader threads: a test
 * adds items whose picture failed, starts a relink through the window or directly, and checks the
 * items, rows, undo steps and notices. Jobs run on another thread and their results come back
 * through this thread's event loop, so checks on results wait for them. The answer to a file
 * dialog has to be set before the step that opens it. init() builds the whole set for each test
 * and cleanup() takes it down, users before what they use; the action handler alone outlives the
 * tests.
 */
#include "../tools/helper_FileDialogAnswer.h"
#include "helper_CacheFixture.h"
#include "helper_TestLoadScheduler.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/ErrorCodes.h"
#include "history/CommandHandler.h"
#include "imagemanagement/RelinkDialog.h"
#include "imagemanagement/RelinkHandler.h"
#include "imagemanagement/Relinker.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/ResourceLoader.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "scene/Toast.h"
#include "scene/ToastHandler.h"
#include "tools/PlatformHandler.h"
#include "widgets/CheckBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ModalAnswerHook.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QThreadPool>
#include <QtTest>

namespace {

// Answers the delete question of the relink window with the configured button.
struct HandlerAnswers
{
    // Has to outlive every question of its test, because the hook's lambda reads the button text
    // through this.
    HandlerAnswers()
    {
        ModalAnswerHook::set([this](QDialog* dialog) {
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            // Other dialogs get false and are left untouched.
            if (!confirm)
                return false;
            // An unknown button text ends in reject(), so the question does not stay open.
            if (DialogButton* answer = confirm->buttonByText(button))
                answer->click();
            else
                confirm->reject();
            return true;
        });
    }
    // Takes the hook away together with the object it points to.
    ~HandlerAnswers() { ModalAnswerHook::set({}); }
    // The default suits deleteUnresolvedAfterTheRelink(), which sets no text of its own.
    QString button = QStringLiteral("Delete");
};

} // namespace

// The members hold each other by plain pointers, so their order of creation in init() and of
// release in cleanup() belongs together: a new member needs its place in both.
class TestRelinkHandler : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CacheFixture> caches;
    QThreadPool pool;
    std::unique_ptr<ResourceLoader> resources;
    std::unique_ptr<TestLoadScheduler> scheduler;
    std::unique_ptr<GridHandler> grid;
    std::unique_ptr<CommandHandler> commands;
    std::unique_ptr<GraphicsScene> scene;
    std::unique_ptr<QWidget> parent;
    std::unique_ptr<PlatformHandler> platform;
    std::unique_ptr<ToastHandler> toasts;
    std::unique_ptr<ActionState> imagesLoading;
    std::unique_ptr<ActionState> singleImage;
    std::unique_ptr<RelinkHandler> handler;
    // The errors queued as toasts during the current test.
    QList<Error> notices;
    // One folder for the whole run, not for each test: files written by earlier tests are still
    // there, so a test that needs a path to be absent has to pick an unused name.
    QTemporaryDir files;
    // Not reset between tests, so addMissing() hands out a new id each time.
    qint64 nextId = 100;
    // Goes into a pixel of each picture made by addMissing(), to keep pictures of one source
    // apart.
    int pictureCount = 0;
    // Raised by a queued signal, so it is up to date only after the event loop has run.
    int jobsStarted = 0;

    // Creates the folders on the way, such as found/ for "found/shared.png". Returns the full
    // path, or an empty string if the file could not be written.
    QString writePicture(const QString& relative, int width = 8, int height = 6)
    {
        const QString path = files.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        return Fixtures::writeFile(path, Fixtures::gradientPng(width, height)) ? path : QString();
    }

    // An image item that failed to show its source: with its own cached picture (so that items of
    // one source share a resource), or without any resource.
    GraphicsImageItem* addMissing(const QString& source, int kind = Error::Recoverable, bool withResource = true,
                                  const QString& name = QStringLiteral("picture"))
    {
        // Without a resource the handle still carries the error set below, but no source: that is
        // the case recordsWithoutResource() needs.
        ResourceHandle handle;
        if (withResource) {
            QImage pixels(4, 4, QImage::Format_RGB32);
            // The fill colour comes from the source's hash, made opaque: a hash of 0x00123456
            // gives 0xff123456.
            pixels.fill(QColor::fromRgb(uint(qHash(source)) | 0xff000000u));
            // The counter makes the picture unique among those of the same source. qRgb() keeps
            // the low eight bits, so the red value repeats after 256 pictures.
            pixels.setPixel(0, 0, qRgb(++pictureCount, 0, 0));
            QBuffer png;
            png.open(QIODevice::WriteOnly);
            pixels.save(&png, "PNG");
            ImageData data;
            data.source = source;
            data.origin = source;
            data.format = QStringLiteral("PNG");
            data.data = png.data();
            // Embedded, since the source names a file that need not exist: the PNG bytes made
            // above are the picture.
            data.linked = 0;
            handle = caches->images->cacheImage(data, {}, DecodeContext()).value();
        }
        // The cached pixels are fine; it is this error on the handle that makes the item count as
        // missing. It has to be set before the item gets the handle and enters the scene.
        handle.setError(Error(kind, ErrorCodes::imgdatafileerr, QList<QVariant>{ source }));
        auto* image = new GraphicsImageItem(name);
        image->setId(nextId++);
        image->setImage(handle);
        // Adding an item this way leaves no undo step, which the step counts in the tests rely on.
        scene->addItem(image, false);
        return image;
    }

    // The twins take the first item's handle, and with it the resource, source and error. The
    // first item is made in any case, so a count of 0 still gives one.
    QList<GraphicsImageItem*> addShared(const QString& source, int count)
    {
        GraphicsImageItem* first = addMissing(source);
        QList<GraphicsImageItem*> items{ first };
        for (int i = 1; i < count; ++i) {
            auto* twin = new GraphicsImageItem(QStringLiteral("picture"));
            twin->setId(nextId++);
            twin->setImage(first->imageHandle());
            scene->addItem(twin, false);
            items.append(twin);
        }
        return items;
    }

    void answerFile(const QString& path)
    {
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        // The file has to be selected first, as accepting takes the selection of that moment.
        answerNextFileDialog([path](QFileDialog* dialog) {
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

    // Waits until every relink job started so far has ended and its results were applied.
    void waitForJobs() { QTRY_VERIFY_WITH_TIMEOUT(!scheduler->isLoading() && scheduler->activeLoadJobs() == 0, 30000); }

    // Needs an open window. Finds folder rows as well as file rows by the exact text shown, and
    // gives -1 if there is none.
    int fileRow(const QString& text) const
    {
        QStandardItemModel* model = handler->dialog()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 1).data().toString() == text)
                return row;
        return -1;
    }

    // Emits what a click on the row's button would. The file dialog opens inside this call, so its
    // answer must already be set.
    void pressRow(int row) { Q_EMIT handler->dialog()->delegate()->buttonPressed(handler->dialog()->model()->index(row, 2)); }

    // Empties the undo history and returns the number of steps, so the checks after it see the
    // items as they were before the first step.
    int undoAll()
    {
        int steps = 0;
        while (commands->canUndo()) {
            commands->undo();
            ++steps;
        }
        return steps;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Made once for all tests and owned by the application; cleanup() therefore has to remove
        // the actions that each handler registered.
        ActionHandler::setInstance(new ActionHandler(qApp));
    }

    void init()
    {
        caches = std::make_unique<CacheFixture>();
        resources = std::make_unique<ResourceLoader>(&pool);
        // A static pointer to an object owned here, set before the scene and its items exist and
        // cleared in cleanup() before the loader is deleted.
        ImageResources::setResourceLoader(resources.get());
        scheduler = std::make_unique<TestLoadScheduler>();
        grid = std::make_unique<GridHandler>();
        commands = std::make_unique<CommandHandler>();
        scene = std::make_unique<GraphicsScene>(nullptr, commands.get(), grid.get());
        parent = std::make_unique<QWidget>();
        platform = std::make_unique<PlatformHandler>(parent.get());
        toasts = std::make_unique<ToastHandler>(parent.get(), nullptr);
        connect(toasts.get(), &ToastHandler::errorQueued, this, [this](Error error) { notices.append(error); });
        imagesLoading = std::make_unique<ActionState>(nullptr, QStringLiteral("Images Loading"), false);
        singleImage = std::make_unique<ActionState>(nullptr, QStringLiteral("Single Image Selected"), false);
        // Built last, because it takes the scene, the history, the scheduler and both states from
        // above without owning them.
        handler = std::make_unique<RelinkHandler>(parent.get(), commands.get(), *scheduler, scene.get(), platform.get(),
                                                  toasts.get(), ActionHandler::instance(), imagesLoading.get(),
                                                  singleImage.get());
        jobsStarted = 0;
        // The relinker runs on the loader thread. With this as the context the lambda is queued to
        // the test's thread, so the counter needs no lock.
        connect(handler->relinker(), &BaseLoader::started, this, [this] { ++jobsStarted; });
        notices.clear();
    }

    void cleanup()
    {
        // First of all, since a job still running would bring its results to a handler that is
        // being taken apart.
        waitForJobs();
        handler.reset();
        scene.reset();
        commands.reset();
        scheduler.reset();
        // Background loads must end while the caches they fill still exist. The posted events are
        // then delivered before the remaining objects go.
        pool.waitForDone();
        QCoreApplication::sendPostedEvents();
        toasts.reset();
        platform.reset();
        parent.reset();
        ImageResources::setResourceLoader(nullptr);
        resources.reset();
        imagesLoading.reset();
        singleImage.reset();
        // Last of the set, after the scene and the loader that hold and use its images.
        caches.reset();
        // The action handler lives on, so actions left here would still be registered when the
        // next test's RelinkHandler adds its own under the same names.
        for (QAction* action : ActionHandler::instance()->actions(QStringLiteral("Relink Missing Images")))
            ActionHandler::instance()->removeAction(qobject_cast<Action*>(action));
        for (QAction* action : ActionHandler::instance()->actions(QStringLiteral("Replace image")))
            ActionHandler::instance()->removeAction(qobject_cast<Action*>(action));
    }

    // Items that could not find or open their file are missing; a locked one or one that shows
    // its picture is not. "Missing Images" falls again only when the last of them leaves.
    void missingKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("missing");
        QTest::newRow("not found") << int(Error::Recoverable) << true;
        QTest::newRow("failed to open") << int(Error::Failure) << true;
        QTest::newRow("locked") << int(Error::Inaccessible) << false;
        QTest::newRow("cancelled") << int(Error::Cancelled) << false;
    }

    void missingKinds()
    {
        QFETCH(int, kind);
        QFETCH(bool, missing);
        GraphicsImageItem* image = addMissing(QStringLiteral("/gone/a.png"), kind);
        // The state and the list have to agree; the state is what the rest of the application can
        // watch.
        QCOMPARE(handler->missingImagesState()->value().toBool(), missing);
        QCOMPARE(handler->missingItems().contains(image), missing);
        QSignalSpy started(handler.get(), &RelinkHandler::startedRelinking);
        handler->relinkMissingImages();
        // With nothing missing the call opens no window and sends no signal, so the row expects
        // zero.
        QCOMPARE(started.size(), missing ? 1 : 0);
        QCOMPARE(handler->isRelinking(), missing);
        // The window exists only for the kinds that count as missing. Closing it ends the
        // relinking before the item is taken away.
        if (handler->dialog())
            handler->dialog()->close();
        scene->removeItems({ image });
        QVERIFY(!handler->missingImagesState()->value().toBool());
        // removeItems() hands the item back without deleting it, so the test has to.
        delete image;
    }

    // A linked image whose file went away after it was stored counts as missing once its first
    // load has ended, not before.
    void deletedLinkedFileIsMissingOnceLoaded()
    {
        // Written with the default 8 by 6 pixels, which the stored sizes below have to match.
        const QString path = writePicture(QStringLiteral("linked/kept.png"));
        ImageData row;
        row.source = path;
        row.origin = path;
        row.format = QStringLiteral("png");
        row.linked = 1;
        row.size = QSize(8, 6);
        row.storedSize = QSize(8, 6);
        // Plays the stored row of a saved image: cacheImage(9000) finds it by this id, and as the
        // image is linked the row holds no picture bytes.
        caches->serializer.rows.insert(9000, row);
        QVERIFY(QFile::remove(path));
        // The file is already gone, but nothing has tried to read it, so the handle carries no
        // error that counts yet.
        const ResourceHandle handle = caches->images->cacheImage(9000).value();
        auto* image = new GraphicsImageItem(QStringLiteral("kept"));
        image->setId(nextId++);
        image->setImage(handle);
        // Set up before the load is requested, so that its end cannot be missed.
        QSignalSpy loaded(image, &GraphicsImageItem::imageLoadFinished);
        scene->addItem(image, false);
        QVERIFY(!handler->missingImagesState()->value().toBool());
        // Starts the first load, which is what finds out that the file has gone.
        image->requestNewMipLevel(0, true);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(image->loadError().kind(), int(Error::Recoverable));
        QVERIFY(handler->missingImagesState()->value().toBool());
        QCOMPARE(handler->missingItems(), QList<GraphicsImageItem*>{ image });
    }

    // Three items of one missing file are one row; relinking that row is one job, and closing the
    // window makes one undo step that gives all three their missing picture back.
    void sharedFileIsOneRowOneJobOneUndo()
    {
        const QList<GraphicsImageItem*> items = addShared(QStringLiteral("/gone/shared.png"), 3);
        addMissing(QStringLiteral("/gone/other.png"));
        const QString found = writePicture(QStringLiteral("found/shared.png"), 12, 9);
        handler->relinkMissingImages();
        QVERIFY(handler->dialog());
        // Four items, two files, two records: the items are grouped by source.
        QCOMPARE(handler->dialog()->missingImages().size(), 2);
        const int row = fileRow(QStringLiteral("shared.png"));
        QVERIFY(row >= 0);
        for (const RelinkDialog::MissingImage& record : handler->dialog()->missingImages())
            QCOMPARE(record.items.size(), record.path == QLatin1String("/gone/shared.png") ? 3 : 1);

        answerFile(found);
        pressRow(row);
        // Checked before control returns to the event loop, so the result cannot have been applied
        // yet.
        QCOMPARE(handler->dialog()->model()->index(row, 0).data(RelinkDialog::StatusRole).toInt(),
                 int(RelinkDialog::StatusRelinking));
        waitForJobs();
        QCOMPARE(jobsStarted, 1);
        // The job may have ended before its queued results reach the window, hence the retry.
        QTRY_COMPARE(handler->dialog()->model()->index(row, 0).data(RelinkDialog::StatusRole).toInt(),
                     int(RelinkDialog::StatusRelinked));
        // All three must end up on this one resource, as they did before the relink.
        const qint64 resource = items.first()->imageHandle().resourceId();
        for (GraphicsImageItem* image : items) {
            QVERIFY(image->canRenderImage());
            QCOMPARE(image->source(), found);
            QCOMPARE(image->imageHandle().resourceId(), resource);
        }
        // Nothing enters the history while the window is open.
        QVERIFY(!commands->canUndo());
        QSignalSpy finished(handler.get(), &RelinkHandler::finishedRelinking);
        // finishedRelinking is sent during close(), so it can be checked without waiting.
        handler->dialog()->close();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!handler->isRelinking());
        QCOMPARE(undoAll(), 1);
        for (GraphicsImageItem* image : items) {
            QVERIFY(!image->canRenderImage());
            QCOMPARE(image->source(), QStringLiteral("/gone/shared.png"));
        }
        // Relinked items stay recorded.
        QVERIFY(handler->missingImagesState()->value().toBool());
    }

    // Items without any resource (and so without source) get a row each even under one name; a
    // missing item is listed by its name when it has no source, or as "unknown".
    void recordsWithoutResource()
    {
        addMissing(QStringLiteral("/gone/same.png"), Error::Recoverable, false, QStringLiteral("same.png"));
        addMissing(QStringLiteral("/gone/same.png"), Error::Recoverable, false, QStringLiteral("same.png"));
        addMissing(QString(), Error::Recoverable, false, QStringLiteral("named"));
        addMissing(QString(), Error::Recoverable, false, QString());
        // The name never serves as a key: the two items called same.png have no source to share,
        // so they must not be merged.
        handler->relinkMissingImages();
        QStringList paths;
        for (const RelinkDialog::MissingImage& record : handler->dialog()->missingImages())
            paths.append(record.path);
        // The records come sorted by the text they are listed under, not in the order the items
        // were added.
        QCOMPARE(paths, (QStringList{ "named", "same.png", "same.png", "unknown" }));
    }

    // A folder relink moves every file under the folder, sub-folders kept, to the chosen folder;
    // only the leading folder of each path changes.
    void folderRelinkMapsUnderTheNewFolder()
    {
        const QString old = files.filePath(QStringLiteral("old/"));
        GraphicsImageItem* a = addMissing(old + QStringLiteral("a.png"));
        GraphicsImageItem* b = addMissing(old + QStringLiteral("sub/b.png"));
        // "old/" occurs twice in this path. Replacing every occurrence would look for
        // new/sub/new/c.png; only the leading one may change, giving new/sub/old/c.png.
        GraphicsImageItem* c = addMissing(old + QStringLiteral("sub/old/c.png"));
        // Beyond testing that it stays missing, this item gives the tree a second branch, so
        // "old/" gets a row of its own instead of folding into a longer path.
        GraphicsImageItem* outside = addMissing(files.filePath(QStringLiteral("elsewhere/d.png")));
        const QString na = writePicture(QStringLiteral("new/a.png"));
        const QString nb = writePicture(QStringLiteral("new/sub/b.png"));
        const QString nc = writePicture(QStringLiteral("new/sub/old/c.png"));
        handler->relinkMissingImages();
        const int folderRow = fileRow(QStringLiteral("old/"));
        // On failure it prints the first row, which shows how the tree was folded.
        QVERIFY2(folderRow >= 0, qPrintable(handler->dialog()->model()->index(0, 1).data().toString()));
        const QString newFolder = files.filePath(QStringLiteral("new"));
        answerNextFileDialog([newFolder](QFileDialog* dialog) {
            // A folder is chosen through the directory, not through selectFile(). The path has no
            // closing slash, while the group's path has one.
            dialog->setDirectory(newFolder);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        pressRow(folderRow);
        waitForJobs();
        QTRY_VERIFY(c->canRenderImage());
        QCOMPARE(a->source(), na);
        QCOMPARE(b->source(), nb);
        QCOMPARE(c->source(), nc);
        QVERIFY(!outside->canRenderImage());
        // Three files, but one job for the whole folder.
        QCOMPARE(jobsStarted, 1);
        handler->dialog()->close();
        QCOMPARE(undoAll(), 1);
        QVERIFY(!a->canRenderImage());
    }

    // "Delete unresolved" deletes exactly the listed items that still cannot show, as its own step
    // after the relink.
    void deleteUnresolvedAfterTheRelink()
    {
        HandlerAnswers answers;
        GraphicsImageItem* kept = addMissing(QStringLiteral("/gone/kept.png"));
        GraphicsImageItem* lost = addMissing(QStringLiteral("/gone/lost.png"));
        GraphicsImageItem* lostToo = addMissing(QStringLiteral("/gone/lost2.png"));
        // Shows its picture and is not in the window's list, so the deletion must pass it by.
        auto* shown = new GraphicsImageItem(QStringLiteral("fine"));
        shown->setId(nextId++);
        ImageData fine;
        fine.data = Fixtures::gradientPng(5, 5);
        fine.format = QStringLiteral("PNG");
        shown->setImage(caches->images->cacheImage(fine, {}, DecodeContext()).value());
        scene->addItem(shown, false);
        // Taken before the deletion, so the lookups afterwards need no pointer to a deleted item.
        const qint64 lostId = lost->getId();
        const qint64 lostTooId = lostToo->getId();
        handler->relinkMissingImages();
        answerFile(writePicture(QStringLiteral("found/kept.png")));
        pressRow(fileRow(QStringLiteral("kept.png")));
        waitForJobs();
        QTRY_VERIFY(kept->canRenderImage());
        handler->dialog()->deleteUnresolvedBox()->setChecked(true);
        // The hook answers "Delete" inside this click, so both the relink step and the deletion
        // are done when it returns.
        handler->dialog()->doneButton()->click();
        QVERIFY(!handler->isRelinking());
        QVERIFY(!scene->itemById(lostId));
        QVERIFY(!scene->itemById(lostTooId));
        QCOMPARE(scene->itemById(kept->getId()), kept);
        QCOMPARE(scene->itemById(shown->getId()), shown);
        // The deletion is the newer step: undoing it brings the two lost items back while the kept
        // one stays relinked. The second undo then takes the relink back.
        commands->undo();
        QVERIFY(scene->itemById(lostId));
        QVERIFY(scene->itemById(lostTooId));
        QVERIFY(kept->canRenderImage());
        commands->undo();
        QVERIFY(!kept->canRenderImage());
        QVERIFY(!commands->canUndo());
    }

    // Outside the window every job's failures make one notice with a detail per failed item, shown
    // for five seconds; successes of the same job still enter one undo step.
    void failuresOutsideTheWindowMakeOneNotice()
    {
        const QList<GraphicsImageItem*> items = addShared(QStringLiteral("/gone/twice.png"), 2);
        // The file exists but holds no picture, so the relink gets past the search and fails on
        // the contents.
        const QString broken = files.filePath(QStringLiteral("broken.png"));
        QVERIFY(Fixtures::writeFile(broken, QByteArray("no picture here")));
        answerFile(broken);
        // Called without a window, so the outcome has to reach the user as a notice instead of a
        // row.
        QVERIFY(handler->relinkMissingImage(items));
        waitForJobs();
        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(notices.first().code(), ErrorCodes::relinkerr);
        // One file was tried, but two items failed, and the details count items.
        QCOMPARE(notices.first().details().size(), 2);
        QCOMPARE(notices.first().message(), QStringLiteral("Relinking failed."));
        QTRY_VERIFY(!parent->findChildren<Toast*>().isEmpty());
        // In milliseconds.
        QCOMPARE(parent->findChildren<Toast*>().first()->options().timeout, 5000);
        // Nothing succeeded, so there is no step to undo.
        QVERIFY(!commands->canUndo());
        for (GraphicsImageItem* image : items)
            QVERIFY(!image->canRenderImage());
    }

    // A cancelled file dialog starts nothing and the row stays as it was.
    void cancelledDialogStartsNothing()
    {
        addMissing(QStringLiteral("/gone/a.png"));
        handler->relinkMissingImages();
        // The dialog is rejected inside pressRow(), so the checks below need no waiting.
        answerNextFileDialog([](QFileDialog* dialog) { dialog->reject(); });
        const int row = fileRow(QStringLiteral("a.png"));
        pressRow(row);
        QCOMPARE(handler->dialog()->model()->index(row, 0).data(RelinkDialog::StatusRole).toInt(), int(Error::Recoverable));
        QCOMPARE(jobsStarted, 0);
        QVERIFY(!scheduler->isLoading());
    }

    // "Replace image" gives the selected image a new file and keeps how it is stored; the job's end
    // makes the undo step.
    void replaceKeepsLinkedOrEmbedded_data()
    {
        QTest::addColumn<int>("linked");
        QTest::newRow("linked") << 1;
        QTest::newRow("embedded") << 0;
    }

    void replaceKeepsLinkedOrEmbedded()
    {
        QFETCH(int, linked);
        const QString original = writePicture(QStringLiteral("orig%0.png").arg(linked), 10, 10);
        ImageData data;
        data.source = original;
        data.origin = original;
        data.format = QStringLiteral("png");
        data.linked = linked;
        // An embedded image needs its bytes in the data; a linked one is read from its path.
        if (!linked)
            QVERIFY(data.loadFile(original));
        auto* image = new GraphicsImageItem(QStringLiteral("orig"));
        image->setId(nextId++);
        image->setImage(caches->images->cacheImage(data, {}, DecodeContext()).value());
        scene->addItem(image, false);
        QCOMPARE(image->isLinked(), linked == 1);
        // replaceImage() takes no item and works on the selection.
        image->setSelected(true);
        const qint64 before = image->imageHandle().resourceId();
        answerFile(writePicture(QStringLiteral("replacement%0.png").arg(linked), 20, 10));
        handler->replaceImage();
        waitForJobs();
        // The item still shows its old picture while the job runs, so a changed resource id is the
        // sign that the new one was applied.
        QTRY_VERIFY(image->imageHandle().resourceId() != before);
        QCOMPARE(image->isLinked(), linked == 1);
        // The new picture covers the old one's longer side.
        QCOMPARE(image->sceneBoundingRect().width(), 10.0);
        QCOMPARE(undoAll(), 1);
        // Undo gives back the very same cached resource, not a reloaded copy.
        QCOMPARE(image->imageHandle().resourceId(), before);
    }

    // The hint under a missing picture names the action's binding, and follows its changes.
    void hintFollowsTheBinding()
    {
        const QStringList first = scene->missingImageHint();
        QCOMPARE(first.size(), 2);
        // The default binding of the action, written out the way the canvas shows it.
        QCOMPARE(first.at(0), QStringLiteral("or Ctrl + Alt + Shift + R"));
        QCOMPARE(first.at(1), QStringLiteral("to open re-link window"));
        Action* action = handler->relinkAction();
        // Replaces the binding at position 0; the hint has to change without any further call.
        action->setBinding(ActionBinding(QKeySequence(Qt::CTRL | Qt::Key_L), TriggerAction), 0);
        QCOMPARE(scene->missingImageHint().at(0), QStringLiteral("or Ctrl + L"));
        // The list shrinks with each removal, so position 0 is the next one until none is left.
        while (action->bindingCount() > 0)
            action->removeBinding(0);
        QCOMPARE(scene->missingImageHint().at(0), QStringLiteral("or use the context menu"));
    }

    // Clearing the scene ends the relinking: the window goes, the canvas is free again and
    // nothing applied to the old scene's items enters the history.
    void clearEndsTheRelinking()
    {
        GraphicsImageItem* image = addMissing(QStringLiteral("/gone/a.png"));
        handler->relinkMissingImages();
        // A QPointer becomes null when the window is deleted, which a plain pointer could not
        // show.
        QPointer<RelinkDialog> window = handler->dialog();
        answerFile(writePicture(QStringLiteral("found/a.png")));
        pressRow(fileRow(QStringLiteral("a.png")));
        waitForJobs();
        // The relink has to be applied first: it is now waiting for the window to close, and this
        // is what clearing must drop.
        QTRY_VERIFY(image->canRenderImage());
        QSignalSpy finished(handler.get(), &RelinkHandler::finishedRelinking);
        scene->clearScene();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!handler->isRelinking());
        // Retried because the window may be deleted through the event loop and not during
        // clearScene().
        QTRY_VERIFY(window.isNull());
        QVERIFY(!commands->canUndo());
        QVERIFY(!handler->missingImagesState()->value().toBool());
    }

    // A relink that started before the scene was cleared gives nothing to the next scene's items,
    // even where they carry the same ids.
    void relinkFromBeforeAClearLeavesTheNextSceneAlone()
    {
        GraphicsImageItem* old = addMissing(QStringLiteral("/gone/old.png"));
        // Kept so that an item of the next scene can be given the same id.
        const qint64 id = old->getId();
        answerFile(writePicture(QStringLiteral("found/old.png")));
        QVERIFY(handler->relinkMissingImage({ old }));
        // The results wait in this thread's queue until the test returns to the event loop.
        scene->clearScene();
        GraphicsImageItem* next = addMissing(QStringLiteral("/gone/next.png"));
        next->setId(id);
        // The id was changed while the item was in the scene; taking it out and adding it again
        // makes the scene know it under the new id, which the next check confirms.
        scene->removeItems({ next });
        scene->addItem(next, false);
        QCOMPARE(scene->itemById(id), next);
        waitForJobs();
        // Nothing happening cannot be waited for, so this leaves late results a moment to arrive
        // before the checks.
        QTest::qWait(50);
        QVERIFY(!next->canRenderImage());
        QCOMPARE(next->source(), QStringLiteral("/gone/next.png"));
        QVERIFY(!commands->canUndo());
        // Results that are dropped are not reported as failures either.
        QVERIFY(notices.isEmpty());
    }

    // An item that leaves the scene while its relink waits for the window to close is no part of
    // the relink step; the others are.
    void removedItemLeavesThePendingRelink()
    {
        GraphicsImageItem* stays = addMissing(QStringLiteral("/gone/stays.png"));
        GraphicsImageItem* leaves = addMissing(QStringLiteral("/gone/leaves.png"));
        handler->relinkMissingImages();
        answerFile(writePicture(QStringLiteral("found/stays.png")));
        pressRow(fileRow(QStringLiteral("stays.png")));
        waitForJobs();
        // One answer serves one dialog, so the second press needs its own.
        answerFile(writePicture(QStringLiteral("found/leaves.png")));
        pressRow(fileRow(QStringLiteral("leaves.png")));
        waitForJobs();
        QTRY_VERIFY(stays->canRenderImage() && leaves->canRenderImage());
        // Leaves after its relink was applied but before the window closes and turns the pending
        // changes into a step.
        scene->removeItems({ leaves });
        handler->dialog()->close();
        QCOMPARE(undoAll(), 1);
        QVERIFY(!stays->canRenderImage());
        // The undo did not touch it, so it still shows the new picture.
        QVERIFY(leaves->canRenderImage());
        // No longer in the scene, so the test has to delete it.
        delete leaves;
    }

    // Relinked twice while the window is open, an item goes back to its missing picture in one
    // undo.
    void relinkedTwiceUndoesToTheFirstState()
    {
        GraphicsImageItem* image = addMissing(QStringLiteral("/gone/twice.png"));
        handler->relinkMissingImages();
        const int row = fileRow(QStringLiteral("twice.png"));
        answerFile(writePicture(QStringLiteral("one/twice.png")));
        pressRow(row);
        waitForJobs();
        QTRY_VERIFY(image->canRenderImage());
        answerFile(writePicture(QStringLiteral("two/twice.png"), 9, 9));
        // The row stays in the list after its success, so the same index can be pressed again.
        pressRow(row);
        waitForJobs();
        // canRenderImage() has been true since the first relink; only the source tells that the
        // second one has arrived.
        QTRY_COMPARE(image->source(), files.filePath(QStringLiteral("two/twice.png")));
        handler->dialog()->close();
        QCOMPARE(undoAll(), 1);
        QVERIFY(!image->canRenderImage());
        // The step goes back to the missing source, not to one/twice.png from in between.
        QCOMPARE(image->source(), QStringLiteral("/gone/twice.png"));
    }

    // The action with a window open raises that window instead of making another; without
    // missing items it opens nothing.
    void oneWindowAtATime()
    {
        handler->relinkMissingImages();
        QVERIFY(!handler->dialog());
        addMissing(QStringLiteral("/gone/a.png"));
        // Set up after the call with nothing missing, so it counts just the two calls that follow.
        QSignalSpy started(handler.get(), &RelinkHandler::startedRelinking);
        handler->relinkMissingImages();
        RelinkDialog* window = handler->dialog();
        QVERIFY(window);
        handler->relinkMissingImages();
        QCOMPARE(handler->dialog(), window);
        // The second call sends no signal of its own, so whoever listens sees one start for one
        // end.
        QCOMPARE(started.size(), 1);
        window->close();
    }
};

// Provides the application object that initTestCase() hands to the action handler as its parent.
QTEST_MAIN(TestRelinkHandler)
#include "tst_relinkhandler.moc"
