/*
 * Runs the image management handler against a real scene, scene database and background jobs, from
 * opening the dialog to the changed pictures. A test puts pictures into both the scene and the
 * database, stores the dialog's choices as settings, opens the dialog through the handler and
 * sends its apply signal, then waits for the jobs to finish. Results are read from the items, the
 * database, the written files, and the notices or popups. The objects hold references to one
 * another, so the order in which init() builds them and cleanup() drops them matters.
 */
#include "BrimlowVersion.h"
#include "helper_SceneLoaderRig.h"
#include "helper_TestLoadScheduler.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "commands/NameCommand.h"
#include "core/ErrorCodes.h"
#include "core/Setting.h"
#include "history/CommandHandler.h"
#include "imagemanagement/ImageManagementDialog.h"
#include "imagemanagement/ImageManagementHandler.h"
#include "imagemanagement/ImageManagementPreview.h"
#include "imagemanagement/ImageManagementPreviewDelegate.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageResources.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "images/ResourceLoader.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "scene/ToastHandler.h"
#include "storage/SceneSerializerSqlite.h"
#include "tools/PlatformHandler.h"
#include "transfer/LocalServer.h"
#include "widgets/Frame.h"
#include "widgets/PopupLabel.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QThreadPool>
#include <QtTest>

using namespace ImageManagement;

namespace {

// The scene database of the tests, whose unsaved mark can be made to fail.
class MarkingSceneSerializer : public SceneSerializerSqlite
{
public:
    using SceneSerializerSqlite::SceneSerializerSqlite;
    // Off by default, and init() makes a new serializer, so a test that sets it does not affect
    // the next one.
    bool failMark = false;
    Result<EmptyResultType> markSavedWithVersion(bool saved) override
    {
        // Returns before the base class is called, so the mark in the database stays as it was, as
        // after a real failure. The file error is what the failing test later looks for among the
        // details.
        if (failMark)
            return Error(ErrorCodes::filerr, QList<QVariant>{ QStringLiteral("refused"), QStringLiteral("metadata") });
        return SceneSerializerSqlite::markSavedWithVersion(saved);
    }
};

// Stores a choice of the dialog; the default is the dialog's own, so that the value is written.
void chooseManageOption(const QString& name, const QVariant& value)
{
    // A name that is not in this table gets an invalid default, so an option used by a new test
    // should be added here with the dialog's default. Choices are stored before open(), so that
    // the dialog starts out with them.
    const QHash<QString, QVariant> defaults{ { QStringLiteral("Optimize images"), false },
                                             { QStringLiteral("Change image locations"), false },
                                             { QStringLiteral("Format"), QStringLiteral("Optimal") },
                                             { QStringLiteral("ExportPath"), QString() },
                                             { QStringLiteral("NameOverride"), QStringLiteral("%0") },
                                             { QStringLiteral("Link"), QVariant::fromValue(LinkMode::Relink) } };
    Setting setting(name, defaults.value(name), 0, false, QStringLiteral("ManageImages"));
    setting.setValue(value);
}

} // namespace

class TestImageManagementHandler : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SceneLoaderRig> rig;
    // A plain pointer to the serializer that the rig was given in init(). It is valid until the
    // rig is reset and gives the tests access to failMark and to the database.
    MarkingSceneSerializer* serializer = nullptr;
    QThreadPool pool;
    std::unique_ptr<ResourceLoader> resources;
    std::unique_ptr<TestLoadScheduler> scheduler;
    std::unique_ptr<GridHandler> grid;
    std::unique_ptr<CommandHandler> commands;
    std::unique_ptr<GraphicsScene> scene;
    std::unique_ptr<QWidget> parent;
    std::unique_ptr<PlatformHandler> platform;
    std::unique_ptr<QWidget> window;
    Frame* frame = nullptr;
    std::unique_ptr<ActionState> imagesLoading;
    std::unique_ptr<ImageManagementHandler> handler;
    // Never reset, so ids keep growing from 100 through the whole run and two items never share
    // one.
    qint64 nextId = 100;

    // Caches the picture, wraps it in an item and records the item in both the scene and the
    // database. The id has to be set before storeItems(), which is called with it. Returns null
    // when the picture cannot be cached, which is why several tests check the result first.
    GraphicsImageItem* addPicture(const QImage& picture, const QString& name = QStringLiteral("picture"))
    {
        const Result<ResourceHandle> handle = rig->cachePicture(picture, QString());
        if (handle.hasError())
            return nullptr;
        auto* item = new GraphicsImageItem(name);
        item->setId(nextId++);
        item->setImage(handle.value());
        scene->addItem(item, false);
        serializer->storeItems(item, item->getId());
        return item;
    }

    // Waits up to a minute until nothing is loading and no job is active. Events still queued for
    // this thread are delivered afterwards, so that results handed over by the last job have taken
    // effect when the tests look at them.
    void waitForJobs()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!scheduler->isLoading() && scheduler->activeLoadJobs() == 0, 60000);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Opens the dialog and lets its first preview arrive.
    ImageManagementDialog* open()
    {
        // The preview is rebuilt in a later pass of the event loop, not inside modifyImages(), so
        // one pass is run before the dialog is handed out. Its model can then be read straight
        // away.
        handler->modifyImages();
        QCoreApplication::processEvents();
        return handler->dialog();
    }

    // Sends the dialog's signal directly, passing by the Apply button and its question. This also
    // allows an apply with an empty list, for which the button would be disabled.
    void applyAndWait()
    {
        QVERIFY(handler->dialog());
        Q_EMIT handler->dialog()->applyModifyRequested();
        waitForJobs();
    }

    // Reads one value from the working database in memory, not from the file on disk. The column
    // name goes into the statement as text, so it has to be a literal name. The result is an
    // invalid QVariant when the query fails or finds no row.
    QVariant metadata(const QString& column)
    {
        auto handle = serializer->openConnection(SceneSerializerSqlite::DBType::Memory,
                                                 SceneSerializer::AccessMode::Read, nullptr, false);
        QSqlQuery query(handle->connection);
        if (!query.exec(QStringLiteral("SELECT %1 FROM metadata").arg(column)) || !query.next())
            return QVariant();
        return query.value(0);
    }

    // The database is read on another thread, through the rig, and the result is handed back by
    // reference. value() expects the image to be there, so the id must be that of a stored
    // picture.
    ImageData storedImage(qint64 id)
    {
        ImageData data;
        SceneLoaderRig::runOffThread([&] { data = serializer->getImage(id).value(); });
        return data;
    }

    // Lists the popup on screen first and then the waiting ones in their order. An empty list
    // means that nothing was announced, including the case where no popup label exists yet.
    QStringList shownPopups() const
    {
        QStringList texts;
        PopupLabel* popup = frame->popupLabel();
        if (!popup)
            return texts;
        if (!popup->shownText().isEmpty())
            texts.append(popup->shownText());
        for (const PopupMessage& message : popup->queuedMessages())
            texts.append(message.text);
        return texts;
    }

private Q_SLOTS:
    void initTestCase() { ActionHandler::setInstance(new ActionHandler(qApp)); }

    void init()
    {
        // The rig calls this to get its serializer. The plain pointer is noted before ownership
        // moves to the rig with the returned unique_ptr.
        rig = std::make_unique<SceneLoaderRig>([this](LocalServer& server) {
            auto made = std::make_unique<MarkingSceneSerializer>(server);
            serializer = made.get();
            return made;
        });
        resources = std::make_unique<ResourceLoader>(&pool);
        // The loader is installed globally and must be there before any picture is made or shown.
        ImageResources::setResourceLoader(resources.get());
        scheduler = std::make_unique<TestLoadScheduler>();
        grid = std::make_unique<GridHandler>();
        commands = std::make_unique<CommandHandler>();
        scene = std::make_unique<GraphicsScene>(nullptr, commands.get(), grid.get());
        parent = std::make_unique<QWidget>();
        platform = std::make_unique<PlatformHandler>(parent.get());
        window = std::make_unique<QWidget>();
        frame = new Frame();
        frame->setupUi(window.get(), TrString("Test", "Board"));
        imagesLoading = std::make_unique<ActionState>(nullptr, QStringLiteral("Images Loading"), false);
        // Made last, because it takes references to nearly everything above. For the same reason
        // cleanup() drops it first.
        handler = std::make_unique<ImageManagementHandler>(parent.get(), *scheduler, *scene, *serializer, *rig->toasts,
                                                           *ActionHandler::instance(), imagesLoading.get(), *platform,
                                                           *commands, *frame);
        handler->setSceneName(QStringLiteral("Untitled"));
    }

    void cleanup()
    {
        // Jobs may still be using the handler, the scene or the database, so they are allowed to
        // finish before anything is taken down.
        waitForJobs();
        handler.reset();
        scene.reset();
        commands.reset();
        scheduler.reset();
        // The loader's threads have to be idle before the loader goes, and what they posted is
        // delivered while the objects below still exist.
        pool.waitForDone();
        QCoreApplication::sendPostedEvents();
        imagesLoading.reset();
        window.reset();
        platform.reset();
        parent.reset();
        // The global pointer is cleared before the loader is destroyed, or it would be left
        // dangling until the next init().
        ImageResources::setResourceLoader(nullptr);
        resources.reset();
        rig.reset();
        // The action handler outlives the single tests, so the action registered by this test's
        // handler would stay behind and the next handler would add a second one in the same
        // category.
        for (QAction* action : ActionHandler::instance()->actions(QStringLiteral("Manage images")))
            ActionHandler::instance()->removeAction(qobject_cast<Action*>(action));
    }

    // The action opens one dialog, raises it when open, and is off while images load.
    void actionOpensOneDialog()
    {
        Action* action = handler->action();
        // The action works while its window shows.
        parent->show();
        action->trigger();
        // The QPointer turns null when the dialog is deleted, which separates two moments: the
        // handler forgets the dialog as soon as it closes, while the object itself goes later, in
        // the event loop.
        QPointer<ImageManagementDialog> first = handler->dialog();
        QVERIFY(first);
        action->trigger();
        QCOMPARE(handler->dialog(), first.data());
        first->close();
        QCOMPARE(handler->dialog(), nullptr);
        QTRY_VERIFY(first.isNull());
        imagesLoading->setValue(true);
        QVERIFY(!action->isEnabled());
    }

    // However many selection signals one pass of the event loop brings, the preview is rebuilt once.
    void previewRebuildsCoalesce()
    {
        // The first rebuild belongs to opening. Ten selections leave the count at 1 until events
        // are processed, then raise it to 2 and not to 11. A further pass with nothing new leaves
        // it at 2, so a rebuild does not trigger another.
        QList<GraphicsImageItem*> items;
        for (int i = 0; i < 10; ++i)
            items.append(addPicture(Fixtures::gradient(8, 6)));
        open();
        QCOMPARE(handler->previewRebuilds(), 1);
        for (GraphicsImageItem* item : std::as_const(items))
            item->setSelected(true);
        QCOMPARE(handler->previewRebuilds(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(handler->previewRebuilds(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(handler->previewRebuilds(), 2);
        // A new item counts.
        addPicture(Fixtures::gradient(8, 6));
        QCoreApplication::processEvents();
        QCOMPARE(handler->previewRebuilds(), 3);
    }

    // An apply whose list turned out empty still runs and reports success.
    void emptyApplySucceeds()
    {
        // With no pictures in the scene the preview has no rows, yet the run must end like any
        // other: dialog closed, no notice, one success popup.
        open();
        QCOMPARE(handler->dialog()->preview()->model()->rowCount(), 0);
        applyAndWait();
        QTRY_COMPARE(handler->dialog(), nullptr);
        QCOMPARE(rig->takeNotices().size(), 0);
        QCOMPARE(shownPopups(), QStringList{ QStringLiteral("Images were modified successfully!") });
    }

    // One picture that cannot be encoded is reported; the others change; the history is gone and
    // the working database is marked unsaved.
    void failedEncodeIsReportedOthersChange()
    {
        // JPEG stores width and height in 16 bits, so a side of 70000 exceeds its limit of 65535
        // and the encoding has to fail. PNG has no such limit, which is why the picture can be
        // cached in the first place.
        GraphicsImageItem* tooWide = addPicture(Fixtures::gradient(70000, 1), QStringLiteral("a wide"));
        GraphicsImageItem* plain = addPicture(Fixtures::gradient(40, 30), QStringLiteral("b plain"));
        QVERIFY(tooWide && plain);
        // Puts one step into the history, so that its absence at the end shows that the apply
        // dropped it.
        commands->execute(new NameCommand(plain, QStringLiteral("b renamed")));
        QVERIFY(commands->canUndo());
        // Marked as saved beforehand, so that the 0 found later can be put down to the apply.
        QVERIFY(serializer->markSavedWithVersion(true).isOk());
        chooseManageOption(QStringLiteral("Optimize images"), true);
        chooseManageOption(QStringLiteral("Format"), QStringLiteral("JPG"));

        open();
        QCOMPARE(handler->dialog()->preview()->model()->rowCount(), 2);
        applyAndWait();
        // The item takes on its new picture some time after the job, hence the waiting comparison.
        // The picture that failed keeps its PNG.
        QTRY_COMPARE(plain->format(), QStringLiteral("JPG"));
        QCOMPARE(tooWide->format(), QStringLiteral("PNG"));
        const QList<Error> notices = rig->takeNotices();
        // One notice for the whole run, with one detail for the one picture that failed. A partly
        // failed run must not show the success popup as well.
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().code(), ErrorCodes::modifyerr);
        QCOMPARE(notices.first().details().size(), 1);
        QVERIFY(shownPopups().isEmpty());
        QVERIFY(!commands->canUndo());
        QCOMPARE(metadata(QStringLiteral("saved")).toInt(), 0);
        QCOMPARE(metadata(QStringLiteral("application_version")).toString(), QString::fromLatin1(brimlowVersion));
    }

    // A database that cannot be marked unsaved is an error: autosave recovery would otherwise
    // take the changed images for saved ones.
    void failedMarkIsReported()
    {
        GraphicsImageItem* plain = addPicture(Fixtures::gradient(40, 30));
        QVERIFY(plain);
        // Set just before the apply, so that the marking is the one step that fails. The picture
        // must still change to BMP, since the failure concerns the mark and not the encoding.
        serializer->failMark = true;
        chooseManageOption(QStringLiteral("Optimize images"), true);
        chooseManageOption(QStringLiteral("Format"), QStringLiteral("BMP"));
        open();
        applyAndWait();
        QTRY_COMPARE(plain->format(), QStringLiteral("BMP"));
        const QList<Error> notices = rig->takeNotices();
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().code(), ErrorCodes::modifyerr);
        // value(0) gives a default error when the list is empty, so a missing detail shows up as a
        // failed comparison and not as a crash.
        QCOMPARE(notices.first().details().value(0).code(), ErrorCodes::filerr);
        QVERIFY(shownPopups().isEmpty());
    }

    void clearingTheSceneClosesTheDialog()
    {
        addPicture(Fixtures::gradient(8, 6));
        // Clearing the scene must hide the dialog at once, as its list refers to items that are
        // going away. Its deletion may follow later, in the event loop.
        QPointer<ImageManagementDialog> dialog = open();
        QVERIFY(dialog && dialog->isVisible());
        scene->clearScene();
        QVERIFY(!dialog->isVisible());
        QTRY_VERIFY(dialog.isNull());
    }

    // The naming template's %3 is the scene's name when applied, empty in the preview.
    void sceneNameFillsTheTemplateOnApply()
    {
        QTemporaryDir out;
        addPicture(Fixtures::gradient(8, 6), QStringLiteral("photo"));
        chooseManageOption(QStringLiteral("Change image locations"), true);
        chooseManageOption(QStringLiteral("ExportPath"), out.path());
        chooseManageOption(QStringLiteral("NameOverride"), QStringLiteral("%3_%0"));
        // Replaces the "Untitled" set by init(). With the template "%3_%0" and a picture named
        // photo, the preview shows "_photo.png" and the written file is "Board_photo.png".
        handler->setSceneName(QStringLiteral("Board"));
        open();
        QStandardItemModel* model = handler->dialog()->preview()->model();
        QCOMPARE(model->rowCount(), 1);
        // The top row stands for the picture and its first child for the change of location, the
        // only kind of change switched on here.
        const QModelIndex location = model->index(0, 0, model->index(0, 0));
        QCOMPARE(location.data(ImageManagementPreviewDelegate::NewValueRole).toString(), out.filePath(QStringLiteral("_photo.png")));
        applyAndWait();
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{ QStringLiteral("Board_photo.png") });
    }

    // Embedded pictures are linked into a folder, then embedded again: they still show once the
    // folder is gone.
    void linkThenEmbed()
    {
        QTemporaryDir out;
        GraphicsImageItem* first = addPicture(Fixtures::gradient(40, 30), QStringLiteral("first"));
        GraphicsImageItem* second = addPicture(Fixtures::gradient(30, 20), QStringLiteral("second"));
        QVERIFY(first && second);
        chooseManageOption(QStringLiteral("Change image locations"), true);
        chooseManageOption(QStringLiteral("ExportPath"), out.path());

        open();
        applyAndWait();
        QCOMPARE(rig->takeNotices().size(), 0);
        // entryList() sorts by name, so the order of the two files does not depend on which was
        // written first.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), (QStringList{ "first.png", "second.png" }));
        for (GraphicsImageItem* item : { first, second }) {
            QTRY_VERIFY(item->isLinked());
            // The id is asked for after the wait above, so it belongs to the picture that the item
            // shows now.
            const ImageData stored = storedImage(item->imageHandle().resourceId());
            QCOMPARE(stored.linked, 1);
            QCOMPARE(stored.source, out.filePath(item->name() + QStringLiteral(".png")));
        }

        // Flushed to the disk file and read back through a connection of its own, as a reopened
        // scene reads it: the pictures are links to the written files, without data.
        Result<EmptyResultType> synced = Error();
        SceneLoaderRig::runOffThread([&] { synced = serializer->sync(true); });
        QVERIFY(synced.isOk());
        {
            // A connection of its own, opened read-only, sees what is in the file and not what the
            // serializer holds in memory. The block ends the lives of the connection object and
            // its queries before removeDatabase(), which Qt requires to drop a connection that is
            // no longer in use.
            QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reopened"));
            file.setDatabaseName(serializer->tempDbPath());
            file.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY(file.open());
            for (GraphicsImageItem* item : { first, second }) {
                QSqlQuery row(file);
                QVERIFY(row.exec(QStringLiteral("SELECT source, source_type, length(data) FROM images WHERE id = %1")
                                     .arg(item->imageHandle().resourceId())));
                QVERIFY(row.next());
                QCOMPARE(row.value(0).toString(), out.filePath(item->name() + QStringLiteral(".png")));
                QCOMPARE(row.value(1).toInt(), 2);
                // Holds for an empty value as well as for NULL, since a NULL length also converts
                // to 0.
                QCOMPARE(row.value(2).toLongLong(), 0);
            }
            file.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("reopened"));

        // The location group and the folder are still stored from the first half, so changing the
        // link mode alone turns the same dialog from linking to embedding.
        chooseManageOption(QStringLiteral("Link"), QVariant::fromValue(LinkMode::Embed));
        open();
        QCOMPARE(handler->dialog()->preview()->model()->rowCount(), 2);
        applyAndWait();
        QCOMPARE(rig->takeNotices().size(), 0);
        // The folder is deleted before the checks, so any picture that still depended on its file
        // could not be read back.
        QVERIFY(out.remove());
        for (GraphicsImageItem* item : { first, second }) {
            QTRY_VERIFY(!item->isLinked());
            QVERIFY(item->canRenderImage());
            const qint64 id = item->imageHandle().resourceId();
            ImageData stored = storedImage(id);
            QCOMPARE(stored.linked, 0);
            QVERIFY(!stored.data.isEmpty());
            // Read back from the scene database alone, the folder being gone.
            Result<ResourceHandle> reread = Error();
            SceneLoaderRig::runOffThread([&] { reread = rig->images->cacheImage(id); });
            QVERIFY(reread.isOk());
            QCOMPARE(reread.value().resourceId(), id);
            // Decodes the stored bytes themselves and compares the size with the item's, which
            // shows that they are the whole picture and not merely some data.
            const Result<QImage> decoded = ImageDecoding::decodeImageData(stored, {}, DecodeContext());
            QVERIFY(decoded.isOk());
            QCOMPARE(decoded.value().size(), item->size());
        }
    }
};

// Supplies main() with an application object, needed for the widgets and for the event loop that
// the waiting helpers rely on.
QTEST_MAIN(TestImageManagementHandler)
#include "tst_imagemanagementhandler.moc"
