/*
 * Tests how a board's changes reach its working database and its scene file. A command run on the
 * history makes the command saver write the touched items to the serializer's working copy, a
 * forced sync puts that copy on disk, and a save of the handler turns the result into a scene file
 * that a load reads back. The fixture wires these parts up, the test serializer and the scripted
 * helpers make chosen steps fail, and modal questions are answered by a hook. The same executable
 * also serves as a child process that saves until it is killed, or that replaces a file from
 * outside.
 */
#include "BrimlowVersion.h"
#include "helper_LegacySceneBuilder.h"
#include "helper_StorageTest.h"
#include "helper_ViewFixture.h"

#include "commands/AddCommand.h"
#include "commands/DeleteCommand.h"
#include "commands/LockCommand.h"
#include "commands/MoveCommand.h"
#include "commands/NameCommand.h"
#include "commands/OrderChangeCommand.h"
#include "commands/TextChangeCommand.h"
#include "core/ErrorCodes.h"
#include "core/Setting.h"
#include "files/CommandSaver.h"
#include "files/SaveFileLoader.h"
#include "files/SaveLoadHandler.h"
#include "files/SceneExporter.h"
#include "files/SceneStateSaver.h"
#include "helper_TestLoadScheduler.h"
#include "helper_ItemFixture.h"
#include "history/CommandGroupScope.h"
#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageResources.h"
#include "images/MovieCache.h"
#include "images/ResourceLoader.h"
#include "images/LoadJob.h"
#include "transfer/LocalServer.h"
#include "scene/BigRational.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/Toast.h"
#include "scene/ToastHandler.h"
#include "widgets/RichTextLabel.h"
#include "storage/SceneDatabase.h"
#include "storage/SceneSerializerSqlite.h"
#include "storage/SceneStateData.h"
#include "storage/SceneThumbnail.h"
#include "helper_StorageTest.h"
#include "storage/VariantCodec.h"
#include "tools/PlatformHandler.h"
#include "tools/PlaybackToolbar.h"
#include "view/GraphicsView.h"
#include "widgets/CheckBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ErrorDialog.h"
#include "widgets/ModalAnswerHook.h"
#include "helper_KillMoment.h"

#include <QApplication>
#include <QBuffer>
#include <QColorSpace>
#include <QPainterPath>
#include <QDir>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemWatcher>
#include <QImage>
#include <QProcess>
#include <QLabel>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTextCursor>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

using AccessMode = SceneSerializer::AccessMode;
using DBType = SceneSerializerSqlite::DBType;


namespace {

// The operation's name travels as the error's first argument. A test reads it back with
// args().value(0), as the group test does to see that "updateItemAttributes" was the call that
// stopped the report.
Error refusal(const char* what)
{
    return Error(ErrorCodes::sqliteerr, QList<QVariant> { QString::fromLatin1(what) });
}

// The real database, with a way to make chosen operations fail and a record of some calls.
class TestSerializer : public SceneSerializerSqlite
{
public:
    using SceneSerializerSqlite::SceneSerializerSqlite;

    // Ids whose item writes fail.
    QSet<qint64> failingIds;
    // The three switches below stay set until a test resets them, so a retry fails again in the
    // same way until then.
    bool failMark = false;
    bool failCommit = false;
    bool failStore = false;
    // The forced flushes of saves and restores.
    bool failSync = false;
    // Counts the attempts and not the successes: a store refused through failStore is counted too.
    // The retry test relies on this when it sees 1, 2 and then 3.
    int stores = 0;
    SceneStateData lastStored;
    // Ids in the order in which attribute writes were asked for, refused ones included. An id that
    // is absent shows that its writer was never run, which the database alone could not tell apart
    // from a write that was rolled back.
    QList<qint64> attributeIds;

    Result<EmptyResultType> updateItems(GraphicsItem* item) override
    {
        // The refusal comes before the base call, so the failing item leaves no trace of its own.
        // Writes made earlier in the same transaction stay there until the caller reverts, and
        // this is what the tests of failing reports look at.
        if (failingIds.contains(item->getId()))
            return refusal("updateItems");
        return SceneSerializerSqlite::updateItems(item);
    }
    Result<EmptyResultType> setItemsDeleted(GraphicsItem* item) override
    {
        if (failingIds.contains(item->getId()))
            return refusal("setItemsDeleted");
        return SceneSerializerSqlite::setItemsDeleted(item);
    }
    Result<EmptyResultType> updateItemAttributes(GraphicsItem* item, const QList<QString>& columns,
                                                 const QList<QVariant>& values) override
    {
        // Logged ahead of the refusal, so that a failing id still counts as asked.
        attributeIds.append(item->getId());
        if (failingIds.contains(item->getId()))
            return refusal("updateItemAttributes");
        return SceneSerializerSqlite::updateItemAttributes(item, columns, values);
    }
    Result<EmptyResultType> markSavedWithVersion(bool saved) override
    {
        if (failMark)
            return refusal("markSavedWithVersion");
        return SceneSerializerSqlite::markSavedWithVersion(saved);
    }
    Result<EmptyResultType> commit() override
    {
        // The base revert really ends the transaction. Returning the error alone would leave it
        // open, and the check in the failure table that a new transaction can begin would then
        // fail because of this class and not because of the saver.
        if (failCommit) {
            // A failed commit has rolled back and ended the transaction.
            SceneSerializerSqlite::revert();
            return refusal("commit");
        }
        return SceneSerializerSqlite::commit();
    }
    Result<EmptyResultType> sync(bool force) override
    {
        // Unforced syncs still reach the database when failSync is set, so background writing goes
        // on while saves and restores fail.
        if (failSync && force)
            return refusal("sync");
        return SceneSerializerSqlite::sync(force);
    }
    Result<EmptyResultType> storeSceneState(const SceneStateData& state) override
    {
        // Count and copy are taken before the refusal, so lastStored shows what the saver tried to
        // write even when the store fails.
        ++stores;
        lastStored = state;
        if (failStore)
            return refusal("storeSceneState");
        return SceneSerializerSqlite::storeSceneState(state);
    }
};

// An item command of a class that no writer knows.
class UnknownCommand : public ItemBaseCommand
{
    Q_OBJECT

public:
    // The items go to the base class, so the command passes as an item command and is turned away
    // only later, when a writer for its type is looked up. PlainCommand below stops one step
    // earlier.
    explicit UnknownCommand(QList<GraphicsItem*> items)
        : ItemBaseCommand(std::move(items))
    {
    }
};

// A command that is no item command.
class PlainCommand : public BaseCommand
{
    Q_OBJECT
};

// The image exporter's thumbnail rendering as the save sees it: records each call and answers
// on the next turn of the event loop with a rendered, failed or cancelled job.
class RecordingExporter : public SceneExporter
{
public:
    // Render answers with a blue picture of 64 by 48, Fail with a null image and an error on the
    // job, Cancel with a null image and a cancelled job without an error.
    enum Outcome { Render, Fail, Cancel };

    void exportScene(const QList<GraphicsItem*>& items, const QRectF& rect, const QString& jobTitle, QSize targetSize,
                     QSize maxSize, int renderOptions, RenderCallback callback) override
    {
        // The whole call becomes one line of text, so a test can compare all its arguments at
        // once. The rectangle enters only as valid or not, 1 or 0, which keeps the text
        // independent of the exact bounds of the drawings.
        calls << QStringLiteral("%0 items=%1 rect=%2 target=%3x%4 max=%5x%6 options=%7")
                     .arg(jobTitle)
                     .arg(items.size())
                     .arg(rect.isValid())
                     .arg(targetSize.width())
                     .arg(targetSize.height())
                     .arg(maxSize.width())
                     .arg(maxSize.height())
                     .arg(renderOptions);
        // The job lives until the queued call below has run the callback and deleted it. The
        // callback must not keep the pointer.
        auto* job = new LoadJob;
        QImage image;
        if (outcome == Fail)
            job->errors << Error(ErrorCodes::sqliteerr, QList<QVariant> { QStringLiteral("render") });
        else if (outcome == Cancel)
            job->cancel();
        else {
            image = QImage(64, 48, QImage::Format_RGB32);
            image.fill(Qt::blue);
        }
        // Queued, so that exportScene returns before the answer comes, as with a rendering done
        // elsewhere. The lambda copies job, image and callback because the locals are gone by the
        // time it runs.
        QMetaObject::invokeMethod(
            qApp,
            [job, image, callback]() {
                callback(job, image);
                delete job;
            },
            Qt::QueuedConnection);
    }

    Outcome outcome = Render;
    QStringList calls;
};

// A canvas view on a scene, the history, the scene database and the save/load handler with its
// two savers. With the workflow, also the scene file loader on a loader thread, the file dialogs,
// the notifications and a recording exporter, and the main window's part of a load: clearing the
// scene and the history, and taking the loaded items.
struct Savers
{
    // With workflow false the loader, scheduler, platform handler and toasts stay null and the
    // handler gets null pointers for them. That is enough for tests of the two savers; a test that
    // calls save() or load() on the handler builds the fixture with true.
    explicit Savers(bool workflow = false)
    {
        // The setting is written before the server and the serializer are built, so that whatever
        // reads it during their construction already finds this fixture's own folder, which is
        // removed with it.
        Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings"))
            .setValue(dir.path());
        // Each object here takes the one before it: the server the pool, the serializer the
        // server, the loader the serializer. The destructor undoes them from the other end.
        server = std::make_unique<LocalServer>(pool);
        serializer = std::make_unique<TestSerializer>(*server);
        if (workflow) {
            scheduler = std::make_unique<TestLoadScheduler>();
            loader = std::make_unique<SaveFileLoader>(&pool, serializer.get());
            platform = std::make_unique<PlatformHandler>(v.window);
            toasts = std::make_unique<ToastHandler>(v.window, nullptr);
        }
        // The handler keeps references to the history, the scene, the view and the serializer and
        // pointers to the rest, so it must be the last one built and the first one deleted.
        handler = new SaveLoadHandler(nullptr, loader.get(), *v.history, scheduler.get(), *v.scene, platform.get(),
                                      toasts.get(), workflow ? &exporter : nullptr, *v.view, *serializer);
        saver = handler->commandSaver();
        stateSaver = handler->sceneStateSaver();
        if (!workflow)
            return;
        // Blocking, so the loader's thread goes on only once the old scene is gone and the new
        // items cannot mix with it. The signal must come from another thread than the handler's:
        // emitted on that one, a blocking queued connection would wait for itself.
        QObject::connect(
            loader.get(), &SaveFileLoader::sceneClearRequested, handler,
            [this](bool) { clearAsTheWindowDoes(); },
            Qt::BlockingQueuedConnection);
        // The hook runs for a job as it starts and connects that job's items to the scene. The
        // queued connection makes addItem run in the scene's thread, although the items are
        // generated on the loader's.
        scheduler->scheduleLoader(loader.get(), [this](LoadJob* job) {
            // The flag resets itself, so it cancels a single job and a later load in the same test
            // runs normally.
            if (cancelNextJob) {
                cancelNextJob = false;
                job->cancel();
            }
            QObject::connect(
                job, &LoadJob::itemGenerated, v.scene, [this](GraphicsItem* item) { v.scene->addItem(item, false); },
                Qt::QueuedConnection);
        });
    }
    // The order matters: the handler goes first because it refers to all the others, then
    // scheduler and loader, so that no job is left to use the database. History and scene are
    // emptied while the serializer still exists, and the server goes last because the serializer
    // was built on it.
    ~Savers()
    {
        delete handler;
        scheduler.reset();
        loader.reset();
        toasts.reset();
        platform.reset();
        // The history goes before the scene because its commands hold pointers to the scene's
        // items.
        v.history->clear();
        v.scene->clearScene();
        serializer.reset();
        server.reset();
    }

    // The main window's clear before a load, or of an empty scene: the history and the scene
    // emptied, then the scene untitled.
    void clearAsTheWindowDoes()
    {
        v.history->clear();
        v.scene->clearScene();
        // Comes last, so that the emptied history is what counts as saved. After it the handler
        // has no current path and reports no unsaved changes.
        handler->resetSavePath();
    }

    // An item of a kind that loads back from the database on its own (a drawing), stored and in
    // the scene without a command.
    GraphicsDrawItem* drawing(qint64 id, GraphicsItem* parent = nullptr, QPointF at = QPointF())
    {
        // The order value and the name are derived from the id: drawing(2) is called "drawing 2"
        // and sorts above drawing(1). Callers pick ids that are not in use yet, since nothing here
        // checks for a duplicate.
        auto* item = new GraphicsDrawItem;
        item->setId(id);
        item->setName(QStringLiteral("drawing %0").arg(id));
        item->setOrderValue(BigRational(double(id)));
        item->setItemTransform(QTransform::fromTranslate(at.x(), at.y()));
        if (parent)
            item->setParentItem(parent);
        // Added straight to the scene and not through the history, so setting up a board leaves no
        // command to undo and no unsaved change.
        v.scene->addItem(item, false);
        // The full row has to exist before a test moves the item, because a move writes the
        // transform alone. The result is not checked here.
        serializer->storeItems(item, id);
        return item;
    }
    GraphicsGroupItem* group(qint64 id)
    {
        auto* item = new GraphicsGroupItem;
        item->setId(id);
        item->setOrderValue(BigRational(double(id)));
        v.scene->addItem(item, false);
        serializer->storeItems(item, id);
        return item;
    }

    // Moves the items by an offset as a drag of the view would.
    void move(const QList<GraphicsItem*>& items, QPointF by)
    {
        // The offset is applied first, then the end positions are recorded, then the history takes
        // the command. Executing it triggers the saver, so when move() returns the report has been
        // written or has failed.
        auto* command = new MoveCommand(v.view, v.scene, items, QPointF(), nullptr, 0);
        command->updateInteraction(by);
        command->recordTransforms();
        v.history->execute(command);
    }

    // The loader thread reports a job's end before it leaves the loader: until the scheduler has
    // seen both, a change notification is ignored as one of the program's own.
    void waitUntilIdle() { QTRY_VERIFY(handler->canAutoSave()); }

    // Makes the working copy start empty, so that it shows exactly what the next writes change.
    void flush()
    {
        // The sync runs on another thread and its result is read after that thread has finished. A
        // failing QVERIFY leaves only this helper and marks the test as failed; the test body goes
        // on. Must not be called while failSync is set or another thread holds a section.
        Result<EmptyResultType> result;
        runOnThread([this, &result]() { result = serializer->sync(true); });
        QVERIFY(result.isOk());
    }

    // A value of the working copy (null when the row or the value is absent).
    QVariant memory(const QString& table, qint64 id, const QString& column)
    {
        // Reads the working copy and not the file on disk. After flush() a null answer therefore
        // means that nothing has written this column since, which is how the tests prove that a
        // command left it alone. A failing query gives null as well, so a mistyped column name
        // would pass such a check.
        auto handle = serializer->openConnection(DBType::Memory, AccessMode::Read, nullptr, false);
        QSqlQuery query(handle->connection);
        if (!query.exec(QStringLiteral("SELECT %0 FROM %1 WHERE id=%2").arg(column, table).arg(id)) || !query.next())
            return QVariant();
        return query.value(0);
    }
    QVariant disk(const QString& statement)
    {
        // Sees only what a sync has put into the file, so a change that is in memory() may not be
        // here yet. The connection is taken and used on the helper thread; value is captured by
        // reference and valid again once runOnThread has returned.
        QVariant value;
        runOnThread([&]() {
            auto handle = serializer->getConnection(AccessMode::Read);
            QSqlQuery query(handle->connection);
            if (query.exec(statement) && query.next())
                value = query.value(0);
        });
        return value;
    }

    // Holds an exclusive section of the database on another thread, as a scene-file save does.
    class Section
    {
    public:
        // Returns only after the other thread has signalled that it holds the lock. Without that
        // wait a command run right after the constructor could still get its transaction through,
        // and the test would see no failure.
        explicit Section(SceneSerializerSqlite& serializer)
        {
            thread.reset(QThread::create([this, &serializer]() {
                serializer.lockAccess(AccessMode::Read | AccessMode::Write);
                locked.release();
                release.acquire();
                // Unlocked by the thread that locked it, which is why the thread is parked on a
                // semaphore for the length of the section instead of ending after the lock.
                serializer.unlockAccess();
            }));
            thread->start();
            locked.acquire();
        }
        ~Section() { end(); }
        // May be called early and again by the destructor: the second call finds no thread and
        // returns. It joins the thread, so the lock is free when it returns.
        void end()
        {
            if (!thread)
                return;
            release.release();
            thread->wait();
            thread.reset();
        }

    private:
        // Released once by the helper thread when the lock is held.
        QSemaphore locked;
        // Released once by end() to let the helper thread unlock and finish.
        QSemaphore release;
        std::unique_ptr<QThread> thread;
    };

    // Declared first and so destroyed last: the view, the scene and the history outlast the
    // members below them, which were built on them.
    ViewFixture v;
    QTemporaryDir dir;
    // Shared by the server, the loader and the resource loader of the picture tests. It is
    // declared before them, so its destructor, which waits for running tasks, comes after theirs.
    QThreadPool pool;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<TestSerializer> serializer;
    std::unique_ptr<TestLoadScheduler> scheduler;
    std::unique_ptr<SaveFileLoader> loader;
    std::unique_ptr<PlatformHandler> platform;
    std::unique_ptr<ToastHandler> toasts;
    RecordingExporter exporter;
    // Cancels the next job as it starts, as the progress display's cancel button would.
    bool cancelNextJob = false;
    // Owned through a plain pointer, so that the destructor can delete it ahead of the members it
    // refers to.
    SaveLoadHandler* handler = nullptr;
    // This pointer and the next come from the handler and are not deleted here. They are not to be
    // used once the handler is gone.
    CommandSaver* saver = nullptr;
    SceneStateSaver* stateSaver = nullptr;
};

// The same text form that the serializer stores for a transform, so a scene item and a database
// value can be compared as strings. It can contain NUL characters, which is why the child process
// passes it on as hex.
QString transformText(const GraphicsItem* item)
{
    return variantToString(QVariant(item->transform()));
}

// Answers the kit's modal questions as a user would: the button of each title's answer (none:
// closes the question), with "Remember my choice" checked when asked, and the "Save choice"
// confirmation with its own answer. Records the questions' titles and the codes of shown errors.
struct Answers
{
    // The hook is shared by the whole process and captures this object. Two of these must not live
    // at the same time: the second would take over the questions, and the end of either would
    // remove the hook for both.
    Answers()
    {
        ModalAnswerHook::set([this](QDialog* dialog) { return answer(dialog); });
    }
    ~Answers() { ModalAnswerHook::set({}); }

    bool answer(QDialog* dialog)
    {
        // An error dialog is noted and closed at once, so a failing save or load does not stop the
        // test. Its code name goes into errors and not into asked, which keeps "nothing was asked"
        // and "nothing was reported" two separate checks.
        if (auto* error = qobject_cast<ErrorDialog*>(dialog)) {
            errors << error->shownError().codeName();
            dialog->reject();
            return true;
        }
        auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
        // Other dialogs are not taken: false tells the hook that this object has no answer for
        // them. File dialogs are handled by FileDialogAnswer in the tests that expect them.
        if (!confirm)
            return false;
        // The source text is used and not the translated one, so the answers match in any
        // language.
        const QString title = confirm->title().sourceText;
        asked << title;
        const bool choiceConfirmation = title == QLatin1String("Save choice");
        // Example with remember set and "Discard" for "Unsaved warning": the box is ticked,
        // "Discard" is clicked, then the question "Save choice" arrives and is answered from
        // confirmation. asked then holds both titles in that order. The box is left alone in the
        // second question.
        if (!choiceConfirmation && remember && confirm->rememberCheckBox())
            confirm->rememberCheckBox()->setChecked(true);
        const QString text = choiceConfirmation ? confirmation : buttons.value(title);
        // An empty answer and a text that matches no button both end in reject(). A question
        // without an entry in buttons is therefore closed and not left open.
        if (DialogButton* button = text.isEmpty() ? nullptr : confirm->buttonByText(text))
            button->click();
        else
            confirm->reject();
        return true;
    }

    // Question title to button text. A test may change an entry between two steps, since it is
    // looked up when the question appears.
    QHash<QString, QString> buttons;
    bool remember = false;
    // The button text for "Save choice"; left empty, that question is closed.
    QString confirmation;
    QStringList asked;
    QStringList errors;
};

// The arguments of the next emission of the signal, waiting for it unless it came already.
QList<QVariant> nextEmission(QSignalSpy& spy)
{
    // Gives up after 60 seconds and returns an empty list. Reading value(2) of that gives false,
    // so a save or load that never ends looks like one that failed. Taking the first entry removes
    // it, and the next call waits for the next emission.
    if (spy.isEmpty() && !spy.wait(60000))
        return {};
    return spy.takeFirst();
}

// The spy exists before the save starts, so an end that is reported within save() itself is caught
// too. The third argument of saveFinished is the success flag, after the path and the duration.
bool saveAndWait(Savers& s, const QString& path, SaveLoadHandler::SaveOptions options = {})
{
    QSignalSpy finished(s.handler, &SaveLoadHandler::saveFinished);
    s.handler->save(path, options);
    return nextEmission(finished).value(2).toBool();
}

// path, duration, success, clear of the load's end.
QList<QVariant> loadAndWait(Savers& s, const QString& path, SaveLoadHandler::LoadOptions options = {})
{
    // loadFinished can arrive before the last items are in the scene, because they come through
    // queued connections. Callers check the scene with QTRY_COMPARE for that reason.
    QSignalSpy finished(s.handler, &SaveLoadHandler::loadFinished);
    s.handler->load(path, options);
    return nextEmission(finished);
}

// What a round trip must keep of the scene's top-level items: id, name and transform, by id.
QStringList sceneSummary(GraphicsScene* scene)
{
    // Children are left out, so a summary says nothing about what is inside a group. The sort is
    // by text, which would put 10 before 2; that does no harm, as both sides of a comparison are
    // sorted alike.
    QStringList summary;
    for (GraphicsItem* item : scene->graphicsItems()) {
        if (!item->parentGraphicsItem())
            summary << QStringLiteral("%0 %1 %2").arg(item->getId()).arg(item->name(), transformText(item));
    }
    summary.sort();
    return summary;
}

// The image caches and resource loader of the process over the workflow's scene database, while
// the object lives; the scene is emptied first, so that no item outlives them.
struct WorkflowPictures
{
    // Must be declared after the Savers it refers to, so that it is destroyed first. It puts its
    // caches into the process-wide ImageResources, and only one such object can be in use at a
    // time.
    explicit WorkflowPictures(Savers& savers)
        : s(savers)
        , images(*savers.server, *savers.serializer)
        , movies(*savers.serializer)
        , resources(&savers.pool)
    {
        ImageResources::setImageCache(&images);
        ImageResources::setMovieCache(&movies);
        ImageResources::setResourceLoader(&resources);
        // Pictures stay in memory once cached, as on a board that shows them.
        images.setCacheMode(ImageCache::InMemory);
        // As the main window applies the pictures of a legacy load.
        QObject::connect(s.loader.get(), &SaveFileLoader::itemImageLoaded, s.handler,
                         [](GraphicsImageItem* item, const ResourceHandle& image) { item->setImage(image); });
    }
    ~WorkflowPictures()
    {
        // Items and commands that may hold picture handles go first, then the running pool tasks
        // are waited for, and only then are the process-wide pointers cleared. The members
        // themselves die after this body, when nothing points to them any more.
        s.v.history->clear();
        s.v.scene->clearScene();
        s.pool.waitForDone();
        ImageResources::setResourceLoader(nullptr);
        ImageResources::setImageCache(nullptr);
        ImageResources::setMovieCache(nullptr);
    }
    Savers& s;
    CountingImageCache images;
    MovieCache movies;
    ResourceLoader resources;
};

QImage workflowPixels(const QImage& image)
{
    // Brings both sides of a comparison to one pixel format. Setting an empty colour space drops
    // the tag without converting any pixel, so a picture read from a file with a profile can equal
    // one without.
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    pixels.setColorSpace(QColorSpace());
    return pixels;
}

// The picture an image item of the scene shows, empty while it has none.
QImage workflowPicture(GraphicsScene* scene, qint64 id)
{
    // Gives a null image for an unknown id as well as for a picture that has not arrived yet.
    // Callers poll until it is not null.
    for (GraphicsItem* item : scene->graphicsItems()) {
        auto* image = qobject_cast<GraphicsImageItem*>(item);
        if (image && image->getId() == id)
            return workflowPixels(image->imageHandle().data(DecodeContext()).value<QImage>());
    }
    return QImage();
}

// Runs no loader: ends each job at once with an error of the given kind (none below 0) or
// cancelled.
class ScriptedScheduler : public LoadScheduler
{
public:
    // The loader is not set up and no hook is called, so a job run by this scheduler generates no
    // items.
    void scheduleLoader(BaseLoader*, std::function<void(LoadJob*)>) override { }
    void runJob(QObject*, LoadJob* job, std::function<void()>) override
    {
        // The number is an Error severity and is passed on as it stands. Together with cancel it
        // covers the three ends a test needs: a partial result, a failure and a cancelled job.
        if (kind >= 0)
            job->errors << Error(kind, ErrorCodes::loaderr, QList<QVariant>());
        if (cancel)
            job->cancel();
        // The job's end is queued, so runJob has returned before finished() is emitted, as with a
        // real thread. The job is deleted right after the signal; receivers connected directly
        // have read its state by then.
        QMetaObject::invokeMethod(
            qApp,
            [job]() {
                Q_EMIT job->finished();
                delete job;
            },
            Qt::QueuedConnection);
    }
    bool isLoading() const override { return false; }
    int loadSessionCount() const override { return 0; }

    int kind = -1;
    bool cancel = false;
};

// The child of the killed-save test: a titled scene with a change the autosave has taken, a newer
// change, then a workflow save of the scene, asked for or periodic, that the parent kills. Prints
// the working database's path and the item's transforms, "saving" once the save is under way,
// "saved" at its end.
const char* const workflowSaveChildFlag = "--workflow-save-child";

// Exit code 2 means the first save failed, 3 that the autosave did not take the change within two
// minutes, 4 that the periodic tick started no save. 0 is returned in the other cases, also when
// the last save fails: the parent tells success from the printed "saved" alone.
int runSaveChild(const QString& target, bool periodic)
{
    Savers s(true);
    // A periodic save never runs without a user to answer; none of its questions may come here.
    Answers answers;
    // The two kinds need opposite modes: the plain save runs with nobody to answer, while a
    // periodic save is skipped in that mode.
    s.handler->setNonInteractive(!periodic);
    Setting(QStringLiteral("PeriodicSave"), false, 2, 0, QStringLiteral("General Settings")).setValue(periodic);
    GraphicsDrawItem* item = s.drawing(1);
    // Makes the save long enough to be hit in the middle: one name of 300000 characters and 398
    // drawings with names of 5000 each, about 2.3 million characters in all.
    item->setName(QString(300000, QLatin1Char('n')));
    for (qint64 id = 2; id < 400; ++id)
        s.drawing(id, nullptr, QPointF(id * 10.0, 0))->setName(QString(5000, QLatin1Char('x')));
    // Gives the file its first complete state. The parent compares with it after the kill, and the
    // periodic save needs a titled scene.
    if (!saveAndWait(s, target))
        return 2;
    // Flushed after each line: output to a pipe is buffered, and lines still in the buffer would
    // be lost with the killed process.
    auto out = [](const QString& line) {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    };
    s.move({ item }, QPointF(30, 40));
    const QString flushed = transformText(item);
    // The autosave takes the change once the flush delay has run out.
    const QString query = QStringLiteral("SELECT transform FROM items WHERE id=1");
    QElapsedTimer waited;
    waited.start();
    // Polls the file until the background write has stored the first move. From here on that
    // transform is the least that must survive a kill.
    while (s.disk(query).toString() != flushed) {
        if (waited.elapsed() > 120000)
            return 3;
        QTest::qWait(50);
    }
    out(QStringLiteral("autosave %0").arg(s.serializer->tempDbPath()));
    // Hex: the stored text holds NULs.
    out(QStringLiteral("flushed %0").arg(QString::fromLatin1(flushed.toUtf8().toHex())));
    // This second move may or may not be on disk when the kill comes, so the parent accepts either
    // transform.
    s.move({ item }, QPointF(1, 1));
    out(QStringLiteral("newer %0").arg(QString::fromLatin1(transformText(item).toUtf8().toHex())));
    QSignalSpy finished(s.handler, &SaveLoadHandler::saveFinished);
    if (periodic) {
        // Until the handler is idle a tick would only be put off, and the check below would end
        // the child with code 4.
        s.waitUntilIdle();
        QMetaObject::invokeMethod(s.handler->periodicSaveTimer(), "timeout");
        if (!s.handler->isPeriodicSave())
            return 4;
    } else {
        s.handler->save(target);
    }
    out(QStringLiteral("saving"));
    // A question during the save counts as a failure too, since in a run without a user it would
    // have blocked.
    if (nextEmission(finished).value(2).toBool() && answers.asked.isEmpty())
        out(QStringLiteral("saved"));
    return 0;
}

// Runs the timeout without waiting for the delay. The timer is stopped first, so when a test then
// finds it active, the slot itself has started it again.
void fireTimer(QTimer* timer)
{
    QVERIFY(timer->isActive());
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout");
}

// Emits a loader question as the loader thread does and waits for the answer.
void emitFromLoaderThread(std::function<void()> emission)
{
    // Events are processed while the thread runs. The handler answers loader questions on this
    // thread and the loader's thread waits for the reply, so a plain wait() here would leave both
    // threads waiting for each other.
    std::unique_ptr<QThread> thread(QThread::create(std::move(emission)));
    thread->start();
    while (!thread->wait(5))
        QCoreApplication::processEvents();
}

const char* const replaceChildFlag = "--replace-child";

// The other program of the watch tests: moves the prepared contents beside the file over it, or
// writes them into it in one write, so that the watch sees one finished change and not the states
// in between. In place, the contents are padded to the old length: the databases ignore the tail.
int runReplaceChild(const QString& path, const QString& prepared, bool byRename)
{
    // A rename puts the new file in place in one step, and the path then leads to a different file
    // than the one being watched. That is the case in which a file watch loses its target.
    if (byRename)
        return std::rename(qPrintable(prepared), qPrintable(path)) == 0 ? 0 : 1;
    QByteArray bytes = fileBytes(prepared);
    QFile::remove(prepared);
    QFile file(path);
    // ReadWrite opens the file without cutting it to zero length, and Unbuffered passes the bytes
    // on in a single write. Truncating first would show the watcher an empty file in between.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return 1;
    // Example: with 8192 old and 4096 new bytes, 4096 zero bytes are added, so nothing of the old
    // contents is left behind the new ones. Longer contents are written as they are and extend the
    // file.
    if (bytes.size() < file.size())
        bytes.append(QByteArray(file.size() - bytes.size(), '\0'));
    return file.write(bytes) == bytes.size() ? 0 : 1;
}

// Replaces the file's contents from another process, renamed over it or written in place.
bool replaceFromOutside(const QString& path, const QByteArray& bytes, bool byRename)
{
    // Beside the target and so on the same file system, which rename needs.
    const QString prepared = path + QStringLiteral(".new");
    // Runs this same executable as the child and waits for it. False can mean that the prepared
    // file was not written, that the child did not start, or that it ended with another code than
    // 0.
    return putBytes(prepared, bytes)
        && QProcess::execute(QCoreApplication::applicationFilePath(),
                             { QString::fromLatin1(replaceChildFlag), path, prepared,
                               byRename ? QStringLiteral("rename") : QStringLiteral("write") })
        == 0;
}

} // namespace

// Each test slot builds its own Savers and therefore starts with an empty scene, history and
// database. A slot whose name ends in _data fills the table for the slot without the suffix, which
// then runs once per row.
class TestSavers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Needed so that an Error can be carried in a QVariant by name, through queued signals and the
    // argument lists of signal spies.
    void initTestCase() { qRegisterMetaType<Error>(); }

    // ---------------------------------------------------------------------------------------------
    // Command saving

    void moveWritesOnlyTheTransform()
    {
        Savers s;
        GraphicsDrawItem* a = s.drawing(1);
        GraphicsDrawItem* b = s.drawing(2, nullptr, QPointF(100, 0));
        // Empties the working copy, so that the nulls checked below really mean "not written by
        // the move".
        s.flush();
        const QString before = transformText(a);
        s.move({ a, b }, QPointF(30, 40));
        // Guards the comparisons that follow: if the move changed nothing, they would prove
        // nothing.
        QVERIFY(transformText(a) != before);
        for (GraphicsItem* item : { static_cast<GraphicsItem*>(a), static_cast<GraphicsItem*>(b) }) {
            QCOMPARE(s.memory("items", item->getId(), "transform").toString(), transformText(item));
            // Columns that the command does not touch must stay out of the write. Writing them
            // would cost time on each drag and could replace newer values.
            for (const char* untouched : { "name", "z", "parent", "sort_order", "locked", "deleted" })
                QVERIFY2(s.memory("items", item->getId(), untouched).isNull(), untouched);
            QVERIFY(s.memory("items_drawings", item->getId(), "strokes").isNull());
        }
        QCOMPARE(s.memory("metadata", 0, "saved").toInt(), 0);
        QCOMPARE(s.memory("metadata", 0, "application_version").toString(), QString::fromLatin1(brimlowVersion));

        s.v.history->undo();
        QCOMPARE(s.memory("items", 1, "transform").toString(), before);
        // The undo leads back to the position the scene started from, which counts as saved, so
        // the flag returns to 1 without any save.
        QCOMPARE(s.memory("metadata", 0, "saved").toInt(), 1);
        QVERIFY(s.v.asserts.isEmpty());
    }

    void undoingTheAddOfAGroupMarksItsChildren()
    {
        Savers s;
        auto* g = new GraphicsGroupItem;
        g->setId(3);
        auto* c1 = new GraphicsDrawItem;
        c1->setId(4);
        auto* c2 = new GraphicsDrawItem;
        c2->setId(5);
        // The children are attached before the add and are not in the command's list. The scene
        // and the writer have to find them through the group.
        c1->setParentItem(g);
        c2->setParentItem(g);
        for (GraphicsItem* item : { static_cast<GraphicsItem*>(g), static_cast<GraphicsItem*>(c1),
                                    static_cast<GraphicsItem*>(c2) })
            QVERIFY(s.serializer->storeItems(item, item->getId()).isOk());
        s.v.history->execute(new AddCommand(s.v.scene, QList<GraphicsItem*> { g }));
        QCOMPARE(s.v.scene->itemById(4), c1);

        s.v.history->undo();
        for (qint64 id : { 3, 4, 5 })
            QCOMPARE(s.memory("items", id, "deleted").toInt(), 1);
        // The deleted mark is kept twice, in items and in the table of the item's kind, and both
        // must agree.
        QCOMPARE(s.memory("items_groups", 3, "deleted").toInt(), 1);
        QCOMPARE(s.memory("items_drawings", 5, "deleted").toInt(), 1);

        s.v.history->redo();
        for (qint64 id : { 3, 4, 5 })
            QCOMPARE(s.memory("items", id, "deleted").toInt(), 0);
        // The redo writes the parent as well. With the mark alone, a child could come back outside
        // its group.
        QCOMPARE(s.memory("items", 4, "parent").toLongLong(), 3);
        s.flush();
        // Three rows after add, undo and redo: the items were marked and unmarked and not inserted
        // a second time.
        QCOMPARE(s.disk("SELECT count(*) FROM items").toInt(), 3);
        QVERIFY(s.v.asserts.isEmpty());
    }

    void undoingATextChangeWritesTheOldText()
    {
        Savers s;
        auto* note = new GraphicsTextItem;
        note->setId(8);
        note->ensureControl();
        note->setPlainText(QStringLiteral("before"));
        s.v.scene->addItem(note, false);
        QVERIFY(s.serializer->storeItems(note, 8).isOk());
        const QString oldHtml = note->toHtml();
        // Created before the edit, so that it can hold the old text for the undo. The edit is then
        // made directly in the document, and recordTransforms() is called after it, once the new
        // size is known.
        auto* command = new TextChangeCommand(note, s.v.view, s.v.grid);
        QTextCursor cursor(note->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral(" and after"));
        const QString newHtml = note->toHtml();
        command->recordTransforms();
        s.v.history->execute(command);
        QCOMPARE(s.memory("items_notes", 8, "text").toString(), newHtml);

        // Without this flush the text, style and colour of the first write would still be in the
        // working copy, and the checks after the undo could pass although the undo wrote nothing.
        s.flush();
        s.v.history->undo();
        QCOMPARE(s.memory("items_notes", 8, "text").toString(), oldHtml);
        QCOMPARE(s.memory("items", 8, "transform").toString(), transformText(note));
        QCOMPARE(s.memory("items_notes", 8, "style").toInt(), int(note->noteStyle()));
        QCOMPARE(s.memory("items_notes", 8, "fixed_size").toString(), variantToString(QVariant(note->fixedSize())));
        QVERIFY(!s.memory("items_notes", 8, "background_color").isNull());
        QVERIFY(s.v.asserts.isEmpty());
    }

    void aFailingWriterLeavesNothingOfTheReport()
    {
        Savers s;
        GraphicsDrawItem* a = s.drawing(1);
        GraphicsDrawItem* b = s.drawing(2);
        GraphicsDrawItem* c = s.drawing(3);
        s.flush();
        // The middle one of three fails, so the test sees both a write that has to be taken back
        // and one that must not be started.
        s.serializer->failingIds = { 2 };
        QSignalSpy failed(s.saver, &CommandSaver::saveFailed);
        QList<BaseCommand*> commands { new NameCommand(a, QStringLiteral("first")), new LockCommand({ b }),
                                       new NameCommand(c, QStringLiteral("third")) };
        {
            // The scope joins the three commands into one report, sent when the scope closes. That
            // is why a single failure is counted and the failed report holds all three.
            CommandGroupScope scope(s.v.history, this, QUuid::createUuid());
            for (BaseCommand* command : commands)
                s.v.history->execute(command);
        }
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().value<Error>().args().value(0).toString(), QStringLiteral("updateItemAttributes"));
        QCOMPARE(s.saver->failedReport(), commands);
        // The first name was written and then rolled back with the rest. A report is stored as a
        // whole or not at all, and the saved flag goes with it.
        QVERIFY(s.memory("items", 1, "name").isNull());
        QVERIFY(s.memory("metadata", 0, "saved").isNull());
        // Only the writer that failed ran after the first; the third was never asked.
        QVERIFY(!s.serializer->attributeIds.contains(3));
        // All three ids wait, also that of the command that was never tried, because the rollback
        // left none of them stored.
        QCOMPARE(s.saver->backlog(), (QList<qint64> { 1, 2, 3 }));
    }

    void failureTable_data()
    {
        // The column "recorded" separates two kinds of trouble. A database that refuses is
        // expected to happen: the signal is sent and the report kept for a retry. A command that
        // cannot be written at all is an error in the program: it raises an assert, sends no
        // signal and leaves the earlier failed report in place.
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("assertText");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("transaction refused") << "locked" << "" << true;
        QTest::newRow("not an item command") << "plain" << "The command writer only supports writing item commands, not 'PlainCommand'" << false;
        QTest::newRow("no writer") << "unknown" << "No database writer function was found for command type 'UnknownCommand'" << false;
        QTest::newRow("writer fails") << "writer" << "" << true;
        QTest::newRow("saved flag fails") << "mark" << "" << true;
        QTest::newRow("commit fails") << "commit" << "" << true;
    }

    void failureTable()
    {
        QFETCH(QString, situation);
        QFETCH(QString, assertText);
        QFETCH(bool, recorded);
        Savers s;
        GraphicsDrawItem* a = s.drawing(1);
        GraphicsDrawItem* b = s.drawing(2);
        s.flush();
        // An earlier failure, which only a new failure may replace.
        NameCommand seed(b, QStringLiteral("seed"));
        // The commands in this test are run by hand and handed to the saver directly. Through the
        // history each of them would be reported on its own before the report under test is put
        // together.
        seed.redo();
        s.serializer->failingIds = { 2 };
        s.saver->saveCommand({ &seed }, CommandHandler::Executed);
        QCOMPARE(s.saver->failedReport(), QList<BaseCommand*> { &seed });
        s.serializer->failingIds.clear();
        QSignalSpy failed(s.saver, &CommandSaver::saveFailed);

        // The report: a name change that would be written first, then the command of the situation.
        auto* first = new NameCommand(a, QStringLiteral("renamed"));
        first->redo();
        std::unique_ptr<BaseCommand> second;
        if (situation == "plain")
            second = std::make_unique<PlainCommand>();
        else if (situation == "unknown")
            second = std::make_unique<UnknownCommand>(QList<GraphicsItem*> { b });
        else
            second = std::make_unique<LockCommand>(QList<GraphicsItem*> { b });
        second->redo();
        const QList<BaseCommand*> report { first, second.get() };
        std::unique_ptr<Savers::Section> section;
        // Taken only now, after the setup has made its own writes, and ended before the database
        // is read back.
        if (situation == "locked")
            section = std::make_unique<Savers::Section>(*s.serializer);
        s.serializer->failingIds = situation == "writer" ? QSet<qint64> { 2 } : QSet<qint64>();
        s.serializer->failMark = situation == "mark";
        s.serializer->failCommit = situation == "commit";

        s.saver->saveCommand(report, CommandHandler::Executed);
        if (section)
            section->end();

        QCOMPARE(failed.count(), recorded ? 1 : 0);
        if (situation == "locked")
            QCOMPARE(failed.first().first().value<Error>().code(), ErrorCodes::dblocked);
        // In the rows with an assert the seed is still the failed report, so a retry would not be
        // pointed at commands that no writer can store.
        QCOMPARE(s.saver->failedReport(), recorded ? report : QList<BaseCommand*> { &seed });
        QCOMPARE(s.v.asserts.size(), assertText.isEmpty() ? 0 : 1);
        if (!assertText.isEmpty())
            QVERIFY2(s.v.asserts.first().contains(assertText), qPrintable(s.v.asserts.first()));
        // Nothing of the report reached the database, and no transaction was left open.
        QVERIFY(s.memory("items", 1, "name").isNull());
        // Beginning a transaction would fail if the saver had left one open after its error.
        QVERIFY(s.serializer->transaction().isOk());
        s.serializer->revert();
        // No history owns this command. The second one is deleted by its smart pointer.
        delete first;
    }

    void retryRules()
    {
        Savers s;
        GraphicsDrawItem* a = s.drawing(1);
        s.flush();

        // Nothing failed yet.
        s.saver->retry();
        QCOMPARE(s.v.asserts.size(), 1);
        QVERIFY(s.v.asserts.first().contains("Retrying failed save of command data but the command history has changed"));

        // An undo fails; the retry right after it writes the undo.
        s.move({ a }, QPointF(10, 0));
        const QString moved = transformText(a);
        // Clears the transform written by the move, so that the null below shows the undo's write
        // did fail.
        s.flush();
        s.serializer->failingIds = { 1 };
        QSignalSpy failed(s.saver, &CommandSaver::saveFailed);
        s.v.history->undo();
        QCOMPARE(failed.count(), 1);
        QVERIFY(s.memory("items", 1, "transform").isNull());
        s.serializer->failingIds.clear();
        // The history has not moved since the failure, so the retry is accepted. It must write the
        // state after the undo, not the one the command had when it was first executed.
        s.saver->retry();
        QCOMPARE(s.memory("items", 1, "transform").toString(), transformText(a));
        QVERIFY(transformText(a) != moved);
        QCOMPARE(s.v.asserts.size(), 1);

        // Another failure, then the history moves on: the retry is refused.
        s.flush();
        s.serializer->failingIds = { 1 };
        s.v.history->redo();
        QCOMPARE(failed.count(), 2);
        s.serializer->failingIds.clear();
        // This move is stored, and it brings the waiting changes of the failed redo along. The
        // retry afterwards has nothing left to write, and as the history has moved on it is
        // refused with a second assert.
        s.move({ a }, QPointF(5, 5));
        s.flush();
        s.saver->retry();
        QCOMPARE(s.v.asserts.size(), 2);
        QVERIFY(s.memory("items", 1, "transform").isNull());
    }

    void retryWhenTheFailedCommandsAreGone()
    {
        Savers s;
        GraphicsDrawItem* a = s.drawing(1);
        s.move({ a }, QPointF(10, 0));
        s.serializer->failingIds = { 1 };
        s.v.history->undo();
        s.serializer->failingIds.clear();
        // The redo tail goes without the cursor moving: the retry must not touch the deleted command.
        s.v.history->discardRedoHistory();
        // The failed report does not own its commands: an entry turns null when its command is
        // deleted. Whoever goes through the report has to check for that.
        QVERIFY(s.saver->failedReport().contains(nullptr));
        s.flush();
        s.saver->retry();
        // The assert and the writing are independent. The report can no longer be repeated, but
        // the waiting ids are still written, which keeps the database in step with the scene.
        QCOMPARE(s.v.asserts.size(), 1);
        // What the failed undo touched is written all the same, from the scene as it stands.
        QCOMPARE(s.memory("items", 1, "transform").toString(), transformText(a));
        QVERIFY(s.saver->backlog().isEmpty());
    }

    void lockedDuringAnotherThreadsSectionThenRetried()
    {
        Savers s;
        GraphicsDrawItem* a = s.drawing(1);
        s.flush();
        QSignalSpy failed(s.saver, &CommandSaver::saveFailed);
        {
            Savers::Section section(*s.serializer);
            // The scene and the history take the move although the database is held. Only the
            // write fails, at once and without waiting for the other thread.
            s.move({ a }, QPointF(0, 25));
        }
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().value<Error>().code(), ErrorCodes::dblocked);
        QVERIFY(s.memory("items", 1, "transform").isNull());
        s.saver->retry();
        QCOMPARE(failed.count(), 1);
        QCOMPARE(s.memory("items", 1, "transform").toString(), transformText(a));
        QVERIFY(s.v.asserts.isEmpty());
    }

    void savedFlagFollowsTheSavedPosition()
    {
        Savers s;
        GraphicsDrawItem* a = s.drawing(1);
        s.move({ a }, QPointF(10, 0));
        // Takes the current position, one move deep, as the saved one. From there the flag goes 0
        // with the second move, 1 with the first undo and 0 with the second undo, which lies
        // before the saved position.
        s.handler->resetSavePath();
        QVERIFY(!s.handler->hasUnsavedChanges());
        s.move({ a }, QPointF(10, 0));
        QCOMPARE(s.memory("metadata", 0, "saved").toInt(), 0);
        s.v.history->undo();
        QCOMPARE(s.memory("metadata", 0, "saved").toInt(), 1);
        s.v.history->undo();
        QCOMPARE(s.memory("metadata", 0, "saved").toInt(), 0);

        // An empty report still writes the flag in a transaction of its own.
        s.v.history->redo();
        s.flush();
        // After the flush the working copy holds no flag, so the 1 read below can only come from
        // this empty report.
        s.saver->saveCommand({}, CommandHandler::Executed);
        QCOMPARE(s.memory("metadata", 0, "saved").toInt(), 1);
    }

    void orderChangeEmptyingAGroup()
    {
        Savers s;
        GraphicsGroupItem* g = s.group(1);
        GraphicsDrawItem* c = s.drawing(2, g, QPointF(40, 40));
        s.flush();
        // Moves the group's only child to the top level, to a place between the orders 5 and 6.
        // The emptied group leaves the scene, so one command has to write a changed child and a
        // deleted group.
        s.v.history->execute(new OrderChangeCommand(s.v.scene, { c }, nullptr, BigRational(5), BigRational(6)));
        QVERIFY(!g->scene());
        QCOMPARE(s.memory("items", 1, "deleted").toInt(), 1);
        QCOMPARE(s.memory("items_groups", 1, "deleted").toInt(), 1);
        // -1 stands for "no parent". A null would mean that the column was not written, and the
        // child would come back inside the deleted group.
        QCOMPARE(s.memory("items", 2, "parent").toLongLong(), -1);
        // The transform is relative to the parent, so it has to be written again when the parent
        // changes, even though the item does not move on the board.
        QCOMPARE(s.memory("items", 2, "transform").toString(), transformText(c));
        QVERIFY(!s.memory("items", 2, "sort_order").isNull());

        s.v.history->undo();
        QCOMPARE(s.memory("items", 1, "deleted").toInt(), 0);
        QCOMPARE(s.memory("items", 2, "parent").toLongLong(), 1);
        QCOMPARE(s.memory("items", 2, "sort_order").toString(), variantToString(QVariant::fromValue(c->orderValue())));
        QVERIFY(s.v.asserts.isEmpty());
    }

    // The backlog: commands whose reports fail while a save holds the database are written later
    // from the scene as it then stands, and a save after that holds the scene exactly.
    void commandsDuringAnotherThreadsSaveAreNotLost_data()
    {
        QTest::addColumn<QString>("catchUp");
        QTest::newRow("flushBacklog before the save") << "flush";
        QTest::newRow("the next report") << "next";
        QTest::newRow("retry") << "retry";
    }

    // Covers a move of two items, a delete, an add and a rename in one go, because each of them
    // leaves different columns to catch up on.
    void commandsDuringAnotherThreadsSaveAreNotLost()
    {
        QFETCH(QString, catchUp);
        Savers s;
        GraphicsGroupItem* g = s.group(1);
        GraphicsDrawItem* inGroup = s.drawing(2, g, QPointF(10, 10));
        GraphicsDrawItem* lone = s.drawing(3, nullptr, QPointF(200, 0));
        GraphicsDrawItem* doomed = s.drawing(4, nullptr, QPointF(300, 0));
        GraphicsDrawItem* spare = s.drawing(5, nullptr, QPointF(400, 0));
        s.flush();

        QSignalSpy failed(s.saver, &CommandSaver::saveFailed);
        auto* added = new GraphicsDrawItem;
        added->setId(6);
        added->setOrderValue(BigRational(6));
        // Stored before the section begins, since an add marks and updates a row that is already
        // there.
        QVERIFY(s.serializer->storeItems(added, 6).isOk());
        {
            Savers::Section save(*s.serializer);
            s.move({ lone, g }, QPointF(15, -5));
            s.v.history->execute(new DeleteCommand(s.v.scene, QList<GraphicsItem*> { doomed }));
            s.v.history->execute(new AddCommand(s.v.scene, QList<GraphicsItem*> { added }));
            s.v.history->execute(new NameCommand(inGroup, QStringLiteral("renamed while saving")));
        }
        // One failure for each of the four commands. The count stays at 4 below, which shows that
        // catching up went through at the first attempt.
        QCOMPARE(failed.count(), 4);
        QVERIFY(!s.saver->backlog().isEmpty());

        if (catchUp == "flush") {
            QVERIFY(s.saver->flushBacklog().isOk());
        } else if (catchUp == "next") {
            // The command touches an unrelated item. Its report must carry the waiting changes
            // with it, without anyone asking for them.
            s.move({ spare }, QPointF(1, 1));
        } else {
            s.saver->retry();
        }
        QCOMPARE(failed.count(), 4);
        QVERIFY(s.saver->backlog().isEmpty());
        QVERIFY(s.v.asserts.isEmpty());

        // Save (the working copy onto the disk), open again, compare with the scene.
        s.flush();
        Result<QList<GraphicsItem*>> loaded;
        QThread* gui = QThread::currentThread();
        runOnThread([&]() {
            loaded = s.serializer->getAllItems();
            // An object can be handed over only by the thread it lives in, so the items are moved
            // before the helper thread ends.
            for (GraphicsItem* item : loaded.value())
                item->moveToThread(gui);
        });
        QVERIFY(loaded.isOk());
        QHash<qint64, GraphicsItem*> byId;
        for (GraphicsItem* item : loaded.value())
            byId.insert(item->getId(), item);
        // Equal counts first, then each scene item is looked up by id. Together they exclude both
        // lost items and extra ones, such as the deleted one coming back.
        QCOMPARE(byId.size(), s.v.scene->graphicsItems().size());
        for (GraphicsItem* item : s.v.scene->graphicsItems()) {
            GraphicsItem* copy = byId.value(item->getId());
            QVERIFY2(copy, qPrintable(QString::number(item->getId())));
            QCOMPARE(copy->transform(), item->transform());
            QCOMPARE(copy->name(), item->name());
            const GraphicsItem* parent = item->parentGraphicsItem();
            const GraphicsItem* copyParent = copy->parentGraphicsItem();
            QCOMPARE(copyParent ? copyParent->getId() : -1, parent ? parent->getId() : -1);
        }
        QVERIFY(!byId.contains(4));
        QVERIFY(byId.contains(6));
        // Only the top-level items are deleted by hand. A parent deletes its children, so deleting
        // them here as well would free them twice.
        QList<GraphicsItem*> topLevel;
        for (GraphicsItem* item : loaded.value()) {
            if (!item->parentGraphicsItem())
                topLevel.append(item);
        }
        qDeleteAll(topLevel);
    }

    void savedIsNeverWrittenWhileTheBacklogWaits()
    {
        Savers s;
        GraphicsDrawItem* a = s.drawing(1);
        s.handler->resetSavePath();
        {
            Savers::Section save(*s.serializer);
            // Leaves a failed report behind: the scene has moved and the database has not.
            s.move({ a }, QPointF(3, 3));
        }
        // Back at the saved position, but the report that failed is not yet written.
        s.serializer->failingIds = { 1 };
        // The undo returns to the saved position, but its own report fails too. The window may
        // call the scene saved, while the database must not, as it does not match the scene yet.
        s.v.history->undo();
        QVERIFY(!s.handler->hasUnsavedChanges());
        QVERIFY(s.memory("metadata", 0, "saved").isNull());
        s.serializer->failingIds.clear();
        // The waiting changes and the flag become visible together, and the flag is 1 because the
        // history stands at the saved position.
        QVERIFY(s.saver->flushBacklog().isOk());
        QCOMPARE(s.memory("metadata", 0, "saved").toInt(), 1);
        QCOMPARE(s.memory("items", 1, "transform").toString(), transformText(a));
    }

    // ---------------------------------------------------------------------------------------------
    // Scene state saver

    void aBurstOfViewChangesIsStoredOnce()
    {
        Savers s;
        // An item is needed because a cleared scene stores no state at all.
        s.drawing(1);
        for (int i = 1; i <= 10; ++i) {
            s.v.view->setTransform(QTransform::fromScale(1 + i * 0.1, 1 + i * 0.1));
            Q_EMIT s.v.view->visibleSceneRectChanged();
        }
        // Ten changes have only started the delay. The last scale is 1 + 10 * 0.1 = 2, and this is
        // the one that must arrive, not the first.
        QCOMPARE(s.serializer->stores, 0);
        QCOMPARE(s.stateSaver->timer()->interval(), 2000);
        QVERIFY(s.stateSaver->timer()->isSingleShot());
        fireTimer(s.stateSaver->timer());
        QCOMPARE(s.serializer->stores, 1);
        QCOMPARE(s.serializer->lastStored.viewTransform, QTransform::fromScale(2, 2));
        // No scene rectangle was reported: the null one goes with it.
        QVERIFY(s.serializer->lastStored.sceneRect.isNull());
        QCOMPARE(s.memory("metadata", 0, "view_transform").toString(),
                 variantToString(QVariant(QTransform::fromScale(2, 2))));
        QVERIFY(!s.stateSaver->isPending());
        QVERIFY(!s.stateSaver->timer()->isActive());
    }

    void heldWhileBlocked()
    {
        Savers s;
        s.drawing(1);
        s.stateSaver->setBlocked(true);
        s.v.scene->setSceneRect(0, 0, 500, 400);
        // The change is remembered while blocked, but no delay runs for it.
        QVERIFY(s.stateSaver->isPending());
        QVERIFY(!s.stateSaver->timer()->isActive());
        // Releasing starts the delay and does not store by itself. fireTimer() also checks that
        // the timer is running.
        s.stateSaver->setBlocked(false);
        QCOMPARE(s.serializer->stores, 0);
        fireTimer(s.stateSaver->timer());
        QCOMPARE(s.serializer->stores, 1);
        QCOMPARE(s.serializer->lastStored.sceneRect, QRectF(0, 0, 500, 400));

        // Blocking while the delay runs stores at once.
        Q_EMIT s.v.view->visibleSceneRectChanged();
        s.stateSaver->setBlocked(true);
        // Blocking writes what was pending, so a save that blocks the saver finds the newest view
        // in the database. The release afterwards finds nothing to do and starts no timer.
        QCOMPARE(s.serializer->stores, 2);
        QVERIFY(!s.stateSaver->timer()->isActive());
        s.stateSaver->setBlocked(false);
        QVERIFY(!s.stateSaver->timer()->isActive());
    }

    // The end of a load stores a change waiting for its delay at once; a view told again what it
    // shows starts no delay, as there is nothing to store.
    void pendingChangeStoredAtOnceAndRepeatsIgnored()
    {
        Savers s;
        s.drawing(1);
        s.v.scene->setSceneRect(0, 0, 500, 400);
        Q_EMIT s.v.view->visibleSceneRectChanged();
        QVERIFY(s.stateSaver->timer()->isActive());
        // Stores without waiting and ends the delay, so the timer does not store the same state a
        // second time.
        s.stateSaver->storePending();
        QCOMPARE(s.serializer->stores, 1);
        QCOMPARE(s.serializer->lastStored.sceneRect, QRectF(0, 0, 500, 400));
        QVERIFY(!s.stateSaver->isPending());
        QVERIFY(!s.stateSaver->timer()->isActive());

        Q_EMIT s.v.view->visibleSceneRectChanged();
        QVERIFY(!s.stateSaver->isPending());
        QVERIFY(!s.stateSaver->timer()->isActive());
        // A change and its undoing before the delay ends: nothing left to store.
        s.v.scene->setSceneRect(0, 0, 600, 400);
        QVERIFY(s.stateSaver->timer()->isActive());
        s.v.scene->setSceneRect(0, 0, 500, 400);
        QVERIFY(!s.stateSaver->timer()->isActive());
        s.stateSaver->storePending();
        QCOMPARE(s.serializer->stores, 1);

        // Nothing is stored while blocked, not even at the end of a load.
        s.v.scene->setSceneRect(0, 0, 700, 400);
        // Blocking stores the change to 700 first. The count is therefore read after it, and the
        // change to 800 is the one that has to wait.
        s.stateSaver->setBlocked(true);
        const int stored = s.serializer->stores;
        s.v.scene->setSceneRect(0, 0, 800, 400);
        s.stateSaver->storePending();
        QCOMPARE(s.serializer->stores, stored);
        QVERIFY(s.stateSaver->isPending());
    }

    void nothingWhileTheSceneIsCleared()
    {
        Savers s;
        // A fresh scene counts as cleared. View changes then belong to no board and must not be
        // recorded, whether or not the saver is blocked in between.
        QVERIFY(s.v.scene->isCleared());
        Q_EMIT s.v.view->visibleSceneRectChanged();
        s.v.scene->setSceneRect(0, 0, 10, 10);
        QVERIFY(!s.stateSaver->isPending());
        QVERIFY(!s.stateSaver->timer()->isActive());
        s.stateSaver->setBlocked(true);
        Q_EMIT s.v.view->visibleSceneRectChanged();
        s.stateSaver->setBlocked(false);
        QVERIFY(!s.stateSaver->isPending());
        QVERIFY(!s.stateSaver->timer()->isActive());
        QCOMPARE(s.serializer->stores, 0);
    }

    void failedStoresAreRetried()
    {
        Savers s;
        s.drawing(1);
        s.serializer->failStore = true;
        Q_EMIT s.v.view->visibleSceneRectChanged();
        fireTimer(s.stateSaver->timer());
        QCOMPARE(s.serializer->stores, 1);
        // After a failure the change stays pending and the timer runs again, so the next attempt
        // comes without a new change of the view.
        QVERIFY(s.stateSaver->isPending());
        QVERIFY(s.stateSaver->timer()->isActive());

        // While blocked a failure waits for the release.
        s.stateSaver->setBlocked(true);
        // Blocking tries the store at once and fails as well. The third attempt comes from the
        // delay that starts with the release.
        QCOMPARE(s.serializer->stores, 2);
        QVERIFY(s.stateSaver->isPending());
        s.serializer->failStore = false;
        s.stateSaver->setBlocked(false);
        fireTimer(s.stateSaver->timer());
        QCOMPARE(s.serializer->stores, 3);
        QVERIFY(!s.stateSaver->isPending());
    }

    void playbackAttributesAreRewrittenWithEveryStore()
    {
        Savers s;
        auto* five = new GraphicsImageItem;
        five->setId(5);
        auto* nine = new GraphicsImageItem;
        nine->setId(9);
        s.v.scene->addItem(five, false);
        s.v.scene->addItem(nine, false);
        QVERIFY(s.serializer->storeItems(five, 5).isOk());
        QVERIFY(s.serializer->storeItems(nine, 9).isOk());
        s.flush();
        five->setPlaybackSpeed(2.5f);
        // Names both items, so the saver learns of them although only one has a changed speed.
        Q_EMIT s.v.view->playbackToolbar()->playbackUpdated({ five, nine });
        fireTimer(s.stateSaver->timer());
        QCOMPARE(s.memory("items_images", 5, "playback_speed").toDouble(), 2.5);
        QCOMPARE(s.memory("items_images", 5, "playback_frame").toInt(), five->currentFrame());
        QVERIFY(!s.memory("items_images", 9, "playback_state").isNull());

        // A pan alone rewrites them, for the items still in the scene.
        s.v.scene->removeItems({ nine });
        // The saver was told about this item earlier. Reaching it now would use a deleted object,
        // so it has to drop items that have left the scene.
        delete nine;
        s.serializer->attributeIds.clear();
        five->setPlaybackSpeed(4.0f);
        Q_EMIT s.v.view->visibleSceneRectChanged();
        fireTimer(s.stateSaver->timer());
        // One entry only: the remaining item is rewritten by a mere view change, which is how the
        // playback position gets stored while a movie runs.
        QCOMPARE(s.serializer->attributeIds, QList<qint64> { 5 });
        QCOMPARE(s.memory("items_images", 5, "playback_speed").toDouble(), 4.0);
    }

    void viewScrollValuesAreTaken()
    {
        Savers s;
        s.drawing(1);
        // The view is shown and the scene rectangle made much larger than it, so that the scroll
        // bars have a range to move in.
        s.v.show();
        s.v.scene->setSceneRect(-5000, -5000, 10000, 10000);
        // Two different offsets, 40 and 90, make it easier to notice if the two directions were
        // mixed up.
        s.v.view->horizontalScrollBar()->setValue(s.v.view->horizontalScrollBar()->minimum() + 40);
        s.v.view->verticalScrollBar()->setValue(s.v.view->verticalScrollBar()->minimum() + 90);
        Q_EMIT s.v.view->visibleSceneRectChanged();
        fireTimer(s.stateSaver->timer());
        QCOMPARE(s.serializer->lastStored.horizontalScroll, s.v.view->horizontalScrollBar()->value());
        QCOMPARE(s.serializer->lastStored.verticalScroll, s.v.view->verticalScrollBar()->value());
        QCOMPARE(s.memory("metadata", 0, "vertical_scroll").toInt(), s.v.view->verticalScrollBar()->value());
    }

    // ---------------------------------------------------------------------------------------------
    // The save and load workflow

    // Each row is a script of steps, each with whether the scene then has unsaved changes.
    void unsavedFollowsTheSavedPosition_data()
    {
        // An entry such as "undo=1" is split at the equals sign: the left part is the step, the
        // right part the expected hasUnsavedChanges() after it.
        QTest::addColumn<QStringList>("script");
        QTest::newRow("execute, undo to the saved point") << QStringList { "execute=1", "execute=1", "undo=1", "undo=0" };
        // The save takes position 1. The next command leads to 2, undo back to 1 is clean, a
        // second undo to 0 is unsaved again, and redo to 1 is clean. Undoing past a save therefore
        // counts as a change.
        QTest::newRow("save, then undo past it")
            << QStringList { "execute=1", "save=0", "execute=1", "undo=0", "undo=1", "redo=0" };
        QTest::newRow("failed save") << QStringList { "execute=1", "failed save=1", "save=0" };
        QTest::newRow("load: the clear resets") << QStringList { "execute=1", "save=0", "execute=1", "load=0" };
        // The restored copy is marked as saved, and still the scene must open as unsaved, because
        // the scene file itself has not been written.
        QTest::newRow("restore from autosave") << QStringList { "execute=1", "save=0", "restore=1", "save=0" };
        QTest::newRow("recovery load") << QStringList { "save=0", "recover=1" };
    }

    void unsavedFollowsTheSavedPosition()
    {
        QFETCH(QStringList, script);
        Savers s(true);
        Answers answers;
        answers.buttons.insert(QStringLiteral("Unsaved warning"), QStringLiteral("Discard"));
        s.drawing(1);
        s.drawing(2, nullptr, QPointF(100, 0));
        const QString path = s.dir.filePath(QStringLiteral("board.brw"));
        QVERIFY(!s.handler->hasUnsavedChanges());
        for (const QString& entry : script) {
            const QString step = entry.section(QLatin1Char('='), 0, 0);
            const bool unsaved = entry.section(QLatin1Char('='), 1) == QLatin1String("1");
            if (step == QLatin1String("execute")) {
                // The item is looked up by id each time, since a load in between replaces the
                // objects.
                s.move(s.v.scene->itemsByIds({ 1 }), QPointF(5, 5));
            } else if (step == QLatin1String("undo")) {
                s.v.history->undo();
            } else if (step == QLatin1String("redo")) {
                s.v.history->redo();
            } else if (step == QLatin1String("save")) {
                QVERIFY(saveAndWait(s, path));
                QCOMPARE(s.handler->currentPath(), path);
            } else if (step == QLatin1String("failed save")) {
                // Failing the forced flush makes the whole save fail, with one error dialog. The
                // history position must not be taken as saved then.
                s.serializer->failSync = true;
                QVERIFY(!saveAndWait(s, path));
                s.serializer->failSync = false;
                QCOMPARE(answers.errors.size(), 1);
            } else if (step == QLatin1String("load")) {
                const QList<QVariant> end = loadAndWait(s, path);
                QCOMPARE(end.value(2).toBool(), true);
                QCOMPARE(answers.asked, QStringList { "Unsaved warning" });
                QCOMPARE(s.handler->currentPath(), path);
                QVERIFY(!s.handler->knownChecksum().isEmpty());
                // Waits for the queued items. Without it the next step could run on a half-filled
                // scene.
                QTRY_COMPARE(s.v.scene->graphicsItems().size(), 2);
            } else if (step == QLatin1String("restore")) {
                // This instance's autosave as another instance left it, marked saved.
                s.flush();
                const QString autoSave = s.dir.filePath(QStringLiteral("autosave.db"));
                QVERIFY(QFile::copy(s.serializer->tempDbPath(), autoSave));
                QCOMPARE(s.disk(QStringLiteral("SELECT saved FROM metadata")).toInt(), 1);
                const QList<QVariant> end = loadAndWait(s, autoSave, SaveLoadHandler::RestoreAutoSave);
                QCOMPARE(end.value(2).toBool(), true);
                QVERIFY(!QFile::exists(autoSave));
                // The scene's own file, recorded in the autosave.
                QCOMPARE(s.handler->currentPath(), path);
                // The unsaved mark reached this instance's autosave file before the restored copy
                // went.
                QCOMPARE(s.disk(QStringLiteral("SELECT saved FROM metadata")).toInt(), 0);
            } else if (step == QLatin1String("recover")) {
                const QList<QVariant> end = loadAndWait(s, path, SaveLoadHandler::Recover);
                QCOMPARE(end.value(2).toBool(), true);
                // -1 is reported for the duration of a recovery, and there is no known checksum
                // afterwards, as the scene no longer stands for the file's contents.
                QCOMPARE(end.value(1).toLongLong(), -1);
                QVERIFY(s.handler->knownChecksum().isEmpty());
            }
            QVERIFY2(s.handler->hasUnsavedChanges() == unsaved, qPrintable(entry));
        }
        // Whatever the script did, the busy count must be balanced and the state saver released. A
        // step that left either behind would block later autosaves.
        QCOMPARE(s.handler->busyCount(), 0);
        QVERIFY(!s.stateSaver->isBlocked());
        QCOMPARE(s.v.asserts, QStringList());
    }

    void saveAsThroughTheDialog_data()
    {
        QTest::addColumn<QString>("typed");
        // 0 picks the dialog's database filter, 1 the legacy one. Only the legacy filter leads to
        // a question, whose answer is in the next column.
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("legacyAnswer");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("errors");

        QTest::newRow("the suffix is added") << "board" << 0 << "" << "board.brw" << QStringList();
        QTest::newRow("a suffix in capitals is kept") << "BOARD.BRW" << 0 << "" << "BOARD.BRW" << QStringList();
        QTest::newRow("legacy filter, Cancel: the database format")
            << "board" << 1 << "Cancel" << "board.brw" << QStringList();
        QTest::newRow("legacy filter, Continue: the legacy form")
            << "board" << 1 << "Continue" << "board.brw" << QStringList();
    }

    // "Save" on a board whose file or folder has gone (renamed, moved, removed) asks for a new
    // place: it says why, and the dialog opens in the nearest folder that is still there.
    void saveOfAGoneFileSaysWhy_data()
    {
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QString>("named");
        // Relative to the test's temporary folder: an empty text means that folder itself, the
        // nearest one left once "outer" is gone.
        QTest::addColumn<QString>("shownFolder");
        QTest::newRow("folder renamed") << "renamed" << "inner" << "";
        QTest::newRow("folder and its parent removed") << "removed" << "inner" << "";
        QTest::newRow("file removed") << "file" << "inner/board.brw" << "outer/inner";
    }

    void saveOfAGoneFileSaysWhy()
    {
        QFETCH(QString, gone);
        QFETCH(QString, named);
        QFETCH(QString, shownFolder);
        Savers s(true);
        Answers answers;
        s.drawing(1);
        QDir root(s.dir.path());
        QVERIFY(root.mkpath(QStringLiteral("outer/inner")));
        const QString path = root.filePath(QStringLiteral("outer/inner/board.brw"));
        QVERIFY(saveAndWait(s, path));
        if (gone == QLatin1String("renamed"))
            QVERIFY(root.rename(QStringLiteral("outer"), QStringLiteral("elsewhere")));
        else if (gone == QLatin1String("removed"))
            QVERIFY(QDir(root.filePath(QStringLiteral("outer"))).removeRecursively());
        else
            QVERIFY(QFile::remove(path));
        // Gives the scene an unsaved change after its file or folder has disappeared.
        s.move(s.v.scene->itemsByIds({ 1 }), QPointF(5, 5));

        // An empty path cancels the dialog. The object still notes that the dialog appeared and
        // which folder it showed.
        FileDialogAnswer fileDialog { QString() };
        s.handler->saveCurrent();
        QTRY_VERIFY(fileDialog.answered);
        QCOMPARE(fileDialog.folder, QDir::cleanPath(root.filePath(shownFolder)));
        const QString id = QStringLiteral("SaveLoadHandler::currentFileGone");
        QTRY_VERIFY(s.toasts->toast(id));
        const QString told = s.toasts->toast(id)->message()->rawText();
        // The toast names what has gone: the folder "inner" when a folder was lost, or
        // "inner/board.brw" when only the file was. The comma in the pattern makes sure that the
        // name ends there.
        QVERIFY2(told.contains(QLatin1String("no longer exists")) && told.contains(QLatin1String("/outer/") + named + ","),
                 qPrintable(told));
        QVERIFY2(told.contains(QLatin1String("Choose where to save the board.")), qPrintable(told));
        QCOMPARE(answers.errors, QStringList());
    }

    // Save on an untitled scene asks for a name; a saved scene cleared and opened again is the
    // same scene.
    void saveAsThroughTheDialog()
    {
        QFETCH(QString, typed);
        QFETCH(int, filter);
        QFETCH(QString, legacyAnswer);
        QFETCH(QString, saved);
        QFETCH(QStringList, errors);
        Savers s(true);
        Answers answers;
        answers.buttons.insert(QStringLiteral("Save warning"), legacyAnswer);
        const bool legacy = legacyAnswer == QLatin1String("Continue");
        s.drawing(1);
        s.drawing(2, nullptr, QPointF(100, 0));
        s.move(s.v.scene->itemsByIds({ 2 }), QPointF(7, -3));
        if (legacy) {
            // A note without colours of its own: the legacy file gives it the scene's.
            auto* note = new GraphicsTextItem;
            note->setId(3);
            note->setPlainText(QStringLiteral("kept"));
            note->setBackgroundColor(QColor());
            s.v.scene->addItem(note, false);
            s.serializer->storeItems(note, 3);
        }
        // Taken after the move, so it holds the state that the file must give back.
        const QStringList before = sceneSummary(s.v.scene);

        QSignalSpy finished(s.handler, &SaveLoadHandler::saveFinished);
        QSignalSpy pathChanged(s.handler, &SaveLoadHandler::savePathChanged);
        FileDialogAnswer fileDialog(s.dir.filePath(typed), filter);
        s.handler->saveCurrent();
        const QList<QVariant> end = nextEmission(finished);
        QVERIFY(fileDialog.answered);
        QCOMPARE(answers.asked, legacyAnswer.isEmpty() ? QStringList() : QStringList { "Save warning" });
        QCOMPARE(answers.errors, errors);
        QCOMPARE(end.value(2).toBool(), !saved.isEmpty());
        if (saved.isEmpty()) {
            // The legacy form renders no thumbnail, and a failed save leaves the scene untitled.
            QCOMPARE(s.exporter.calls, QStringList());
            QVERIFY(s.handler->currentPath().isEmpty());
            QVERIFY(s.handler->hasUnsavedChanges());
            return;
        }
        const QString path = s.dir.filePath(saved);
        QCOMPARE(end.value(0).toString(), path);
        // The path change is announced with the completed path, suffix included, and not with the
        // name as it was typed.
        QCOMPARE(pathChanged.value(0).value(0).toString(), path);
        QCOMPARE(s.handler->currentPath(), path);
        QVERIFY(!s.handler->hasUnsavedChanges());
        // Exactly one file: "BOARD.BRW" must not become "BOARD.BRW.brw", and no second file may be
        // left beside it.
        QCOMPARE(QDir(s.dir.path()).entryList({ "*.brw", "*.BRW" }), QStringList { saved });
        if (legacy) {
            // The legacy form renders no thumbnail and keeps the note alone: drawings have no
            // record in it.
            QCOMPARE(s.exporter.calls, QStringList());
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const SaveFileLoader::SaveMetadata metadata = s.loader->readMetadata(&file);
            QVERIFY(!metadata.error.isSet());
            QCOMPARE(metadata.version, QStringLiteral("1.10"));
            QCOMPARE(metadata.loadedChecksum, metadata.actualChecksum);
            QCOMPARE(metadata.actualChecksum, s.handler->knownChecksum());
            QCOMPARE(metadata.itemCount, qint16(1));
            QDataStream stream(&file);
            // Has to match the version the file was written with, or the rectangle and the
            // transform would be read with a wrong layout.
            stream.setVersion(19);
            QVERIFY(file.seek(metadata.headerEnd));
            qint32 counter = 0;
            QRectF rect;
            QTransform transform;
            qint32 scrolls[2] = { 0, 0 };
            // The stream has no field names. These values precede the items and must be read in
            // this order for readItems() to start at the right byte.
            stream >> counter >> rect >> transform >> scrolls[0] >> scrolls[1];
            QCOMPARE(counter, 4);
            QList<GraphicsItem*> items;
            QVERIFY(s.loader->readItems(metadata.version, stream, metadata.itemCount, items));
            QCOMPARE(items.size(), 1);
            auto* note = qobject_cast<GraphicsTextItem*>(items.first());
            QVERIFY(note);
            QCOMPARE(note->toPlainText(), QStringLiteral("kept"));
            QCOMPARE(note->backgroundColor(), s.v.scene->itemBackgroundColor());
            // The items were read straight from the stream and belong to no scene, so the test has
            // to delete them.
            ItemStreamLoader::deleteItems(items);
            return;
        }
        // The expected text of RecordingExporter: one call for the two drawings, with a valid
        // rectangle.
        QCOMPARE(s.exporter.calls,
                 QStringList { "Rendering thumbnail items=2 rect=1 target=256x256 max=20000x20000 options=14" });
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(s.loader->readMetadata(&file).version, QStringLiteral("2.1"));
        QCOMPARE(readSceneThumbnail(path).isNull(), false);

        // Cleared, then opened.
        s.clearAsTheWindowDoes();
        QVERIFY(s.handler->currentPath().isEmpty());
        QCOMPARE(loadAndWait(s, path).value(2).toBool(), true);
        QTRY_COMPARE(sceneSummary(s.v.scene), before);
        QVERIFY(!s.handler->hasUnsavedChanges());
    }

    void unsavedQuestion_data()
    {
        QTest::addColumn<QString>("behavior");
        QTest::addColumn<bool>("titled");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("confirmation");
        // The return value of checkForSaveBeforeOperation(). True lets the caller go on at once.
        // False with a save means the operation runs after it, and false without a save means it
        // is dropped.
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("behaviorAfter");

        const QStringList question { "Unsaved warning" };
        const QStringList confirmed { "Unsaved warning", "Save choice" };
        QTest::newRow("Discard goes on") << "Prompt" << true << "Discard" << "" << true << question << false << "Prompt";
        QTest::newRow("Cancel stops") << "Prompt" << true << "Cancel" << "" << false << question << false << "Prompt";
        QTest::newRow("closed stops") << "Prompt" << true << "" << "" << false << question << false << "Prompt";
        QTest::newRow("Save saves, then the operation runs")
            << "Prompt" << true << "Save" << "" << false << question << true << "Prompt";
        QTest::newRow("Discard remembered once confirmed")
            << "Prompt" << true << "Discard" << "Yes, always discard" << true << confirmed << false << "Discard";
        QTest::newRow("Save remembered once confirmed")
            << "Prompt" << true << "Save" << "Yes, always save" << false << confirmed << true << "Save";
        // Refusing to remember does not cancel the answer itself: the save still runs, and only
        // the setting stays at "Prompt".
        QTest::newRow("remembering refused") << "Prompt" << true << "Save" << "No, always ask" << false << confirmed
                                             << true << "Prompt";
        QTest::newRow("remembered Discard asks nothing")
            << "Discard" << true << "" << "" << true << QStringList() << false << "Discard";
        QTest::newRow("remembered Save saves unasked")
            << "Save" << true << "" << "" << false << QStringList() << true << "Save";
        // A remembered "Save" needs a path to save to. Without one the question comes back instead
        // of a file dialog out of nowhere.
        QTest::newRow("untitled with Save remembered still asks")
            << "Save" << false << "Cancel" << "" << false << question << false << "Save";
        QTest::newRow("untitled: Save asks for a name; cancelled, the operation is dropped")
            << "Prompt" << false << "Save" << "" << false << question << false << "Prompt";
    }

    void unsavedQuestion()
    {
        QFETCH(QString, behavior);
        QFETCH(bool, titled);
        QFETCH(QString, answer);
        QFETCH(QString, confirmation);
        QFETCH(bool, goOn);
        QFETCH(QStringList, asked);
        QFETCH(bool, saved);
        QFETCH(QString, behaviorAfter);
        Savers s(true);
        Answers answers;
        answers.buttons.insert(QStringLiteral("Unsaved warning"), answer);
        // The rows give only the confirmation text. A text there means that the box is to be
        // ticked in the first question.
        answers.remember = !confirmation.isEmpty();
        answers.confirmation = confirmation;
        Setting setting(QStringLiteral("Unsaved Scene Behavior"), QVariant::fromValue(SaveLoadHandler::Prompt), 2, 0,
                        QStringLiteral("General Settings"));
        // Turns the row's text into the enum value through the enum's key names, so a misspelled
        // row would give -1 and not a valid behaviour.
        const int value = QMetaEnum::fromType<SaveLoadHandler::UnsavedSceneBehavior>().keyToValue(qPrintable(behavior));
        setting.setValue(QVariant::fromValue(SaveLoadHandler::UnsavedSceneBehavior(value)));
        s.drawing(1);
        const QString path = s.dir.filePath(QStringLiteral("board.brw"));
        if (titled)
            QVERIFY(saveAndWait(s, path));
        s.move(s.v.scene->itemsByIds({ 1 }), QPointF(5, 5));
        // Untitled, "Save" asks for a name: the dialog is cancelled.
        FileDialogAnswer fileDialog { QString() };

        QSignalSpy started(s.handler, &SaveLoadHandler::saveStarted);
        QSignalSpy finished(s.handler, &SaveLoadHandler::saveFinished);
        int ran = 0;
        // The counter shows whether and how often the operation ran. On false the caller must not
        // run it itself, since the handler may still do so.
        QCOMPARE(s.handler->checkForSaveBeforeOperation(QStringLiteral("Save first?"), [&ran]() { ++ran; }), goOn);
        QCOMPARE(answers.asked, asked);
        QCOMPARE(fileDialog.answered, !titled && answer == QLatin1String("Save"));
        QCOMPARE(setting.value().toString(), behaviorAfter);
        QCOMPARE(started.size(), saved ? 1 : 0);
        if (saved) {
            QCOMPARE(nextEmission(finished).value(2).toBool(), true);
            QVERIFY(!s.handler->hasUnsavedChanges());
            // The deferred operation runs once, after the save's end.
            QCOMPARE(ran, 0);
            QTRY_COMPARE(ran, 1);
        } else {
            QVERIFY(s.handler->hasUnsavedChanges());
        }
        // A dropped operation does not come back with a later save.
        QVERIFY(saveAndWait(s, path, SaveLoadHandler::SaveAs));
        QCoreApplication::processEvents();
        QCOMPARE(ran, saved ? 1 : 0);
    }

    void deferredLoadFollowsTheSave_data()
    {
        QTest::addColumn<bool>("saveFails");
        QTest::newRow("the save succeeds: the load runs unasked") << false;
        QTest::newRow("the save fails: the load is dropped") << true;
    }

    void deferredLoadFollowsTheSave()
    {
        QFETCH(bool, saveFails);
        Savers s(true);
        Answers answers;
        s.drawing(1);
        const QString path = s.dir.filePath(QStringLiteral("board.brw"));
        QVERIFY(saveAndWait(s, path));
        s.move(s.v.scene->itemsByIds({ 1 }), QPointF(5, 5));

        QSignalSpy saveEnd(s.handler, &SaveLoadHandler::saveFinished);
        QSignalSpy loadStart(s.handler, &SaveLoadHandler::loadStarted);
        QSignalSpy loadEnd(s.handler, &SaveLoadHandler::loadFinished);
        s.serializer->failSync = saveFails;
        s.handler->save(path);
        QVERIFY(s.handler->isSaving());
        // Called while the save is running and the change is not yet on disk. The load is put off
        // and asks nothing, because a successful save leaves nothing to ask about.
        s.handler->load(path);
        QCOMPARE(loadStart.size(), 0);
        QCOMPARE(nextEmission(saveEnd).value(2).toBool(), !saveFails);
        s.serializer->failSync = false;
        if (saveFails) {
            // Gives a wrongly kept load the chance to start. If it did, it would replace the
            // unsaved change that the failed save had left in the scene.
            QCoreApplication::processEvents();
            QCOMPARE(loadStart.size(), 0);
            QVERIFY(s.handler->hasUnsavedChanges());
            QCOMPARE(answers.errors, QStringList { "saveerr" });
        } else {
            QCOMPARE(nextEmission(loadEnd).value(2).toBool(), true);
            QCOMPARE(answers.asked, QStringList());
            QVERIFY(!s.handler->hasUnsavedChanges());
        }
    }

    void failedLoadLeavesTheScene_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("nonInteractive");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("clear");

        // A newer format that this very version is named as the writer of: no version is named.
        QTest::newRow("too new") << "too new" << false << "loadtoonewerr" << true;
        // In this mode the error goes to the log in place of a dialog, while loadFinished carries
        // the same values.
        QTest::newRow("too new, non-interactive: logged") << "too new" << true << "loadtoonewerr" << true;
        QTest::newRow("damaged, recovery refused") << "damaged" << false << "" << true;
        QTest::newRow("missing") << "missing" << false << "loadopenerr" << true;
        QTest::newRow("cancelled: no error shown") << "cancelled" << false << "" << true;
    }

    void failedLoadLeavesTheScene()
    {
        QFETCH(QString, file);
        QFETCH(bool, nonInteractive);
        QFETCH(QString, error);
        QFETCH(bool, clear);
        Savers s(true);
        Answers answers;
        Setting useHeader(QStringLiteral("UseCustomSaveFileHeader"), true, 2, 0, QStringLiteral("Dev Settings"));
        // Without the custom header the file is a plain SQLite database, which PlainDb can open
        // and change below.
        useHeader.setValue(false);
        s.drawing(1);
        s.drawing(2, nullptr, QPointF(100, 0));
        const QString good = s.dir.filePath(QStringLiteral("board.brw"));
        QVERIFY(saveAndWait(s, good));
        const QString checksum = s.handler->knownChecksum();
        const QStringList before = sceneSummary(s.v.scene);

        QString path = s.dir.filePath(QStringLiteral("other.brw"));
        if (file == QLatin1String("too new")) {
            QVERIFY(QFile::copy(good, path));
            PlainDb plain(path);
            // The number is built as major * 100000 + minor * 100 + patch, as the rows of
            // filesFromOtherVersions show with 200107 for 2.1.7. 300000 therefore stands for
            // 3.0.0, a newer major version.
            QVERIFY(plain.exec(QStringLiteral("PRAGMA user_version = 300000")));
        } else if (file == QLatin1String("damaged")) {
            QFile damaged(path);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            QByteArray bytes = fileBytes(good);
            // Overwrites the first 4096 bytes, among them the header that an SQLite file begins
            // with, and keeps the length. The file can no longer be recognised as a scene.
            bytes.replace(0, 4096, QByteArray(4096, '\x5a'));
            damaged.write(bytes);
        } else if (file == QLatin1String("cancelled")) {
            path = good;
            s.cancelNextJob = true;
        }
        s.handler->setNonInteractive(nonInteractive);
        // ignoreMessage also fails the test when the warning does not appear, so this checks the
        // log entry as well as silencing it.
        if (nonInteractive)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("newer version of Brimlow")));

        const QList<QVariant> end = loadAndWait(s, path);
        QCOMPARE(end.value(2).toBool(), false);
        QCOMPARE(end.value(3).toBool(), clear);
        QCOMPARE(answers.errors.size(), error.isEmpty() || nonInteractive ? 0 : 1);
        QCOMPARE(answers.asked, file == QLatin1String("damaged") ? QStringList { "Load error" } : QStringList());
        if (!error.isEmpty() && !nonInteractive)
            QCOMPARE(answers.errors.value(0), error);
        QCoreApplication::processEvents();
        // The other failures must leave the open board, its path and its checksum as they were.
        // For the cancelled load only the flags and the idle state below are checked.
        if (file != QLatin1String("cancelled")) {
            QCOMPARE(sceneSummary(s.v.scene), before);
            QCOMPARE(s.handler->currentPath(), good);
            QCOMPARE(s.handler->knownChecksum(), checksum);
        }
        QCOMPARE(s.handler->busyCount(), 0);
        QVERIFY(!s.stateSaver->isBlocked());
    }

    void clearFlagOfFailedLoads_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("canceled");
        QTest::addColumn<bool>("clear");
        // A recoverable error means that part of the scene was loaded and is worth keeping, so the
        // window is not told to clear it. The other two ends leave nothing to keep.
        QTest::newRow("partial result") << int(Error::Recoverable) << false << false;
        QTest::newRow("failure") << int(Error::Failure) << false << true;
        QTest::newRow("cancelled") << -1 << true << true;
    }

    // The loader's end as a scheduler that runs nothing reports it.
    void clearFlagOfFailedLoads()
    {
        QFETCH(int, kind);
        QFETCH(bool, canceled);
        QFETCH(bool, clear);
        Savers s(true);
        Answers answers;
        ScriptedScheduler scripted;
        scripted.kind = kind;
        scripted.cancel = canceled;
        // A second handler on the same scene, history and serializer, with the scripted scheduler
        // in place of the real one. It is destroyed before the fixture it refers to.
        SaveLoadHandler handler(nullptr, s.loader.get(), *s.v.history, &scripted, *s.v.scene, s.platform.get(),
                                s.toasts.get(), nullptr, *s.v.view, *s.serializer);
        QSignalSpy finished(&handler, &SaveLoadHandler::loadFinished);
        handler.load(s.dir.filePath(QStringLiteral("any.brw")), SaveLoadHandler::Recover);
        const QList<QVariant> end = nextEmission(finished);
        QCOMPARE(end.value(2).toBool(), false);
        QCOMPARE(end.value(3).toBool(), clear);
        // Cancelling is the user's own act and shows no error.
        QCOMPARE(answers.errors.size(), canceled ? 0 : 1);
    }

    void writeProtectedAndThumbnails_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("success");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("renders");
        QTest::addColumn<bool>("thumbnail");

        QTest::newRow("thumbnail rendered") << "render" << true << false << 1 << true;
        QTest::newRow("render failed: saved without thumbnail") << "fail" << true << false << 1 << false;
        QTest::newRow("render cancelled: the save is cancelled") << "cancel" << false << false << 1 << false;
        QTest::newRow("thumbnails off") << "off" << true << false << 0 << false;
        QTest::newRow("write protected, Overwrite") << "protected Overwrite" << true << true << 1 << true;
        QTest::newRow("write protected, Cancel: the save is cancelled")
            << "protected Cancel" << false << true << 0 << false;
    }

    void writeProtectedAndThumbnails()
    {
        QFETCH(QString, setup);
        QFETCH(bool, success);
        QFETCH(bool, asked);
        QFETCH(int, renders);
        QFETCH(bool, thumbnail);
        Savers s(true);
        Answers answers;
        s.drawing(1);
        const QString path = s.dir.filePath(QStringLiteral("board.brw"));
        // Known old contents make it visible whether the file was replaced. They are no scene, so
        // the file cannot pass for a result of the save.
        const QByteArray old("an older file");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        Setting generate(QStringLiteral("GenerateThumbnails"), true, 2, 0, QStringLiteral("General Settings"));
        generate.setValue(setup != QLatin1String("off"));
        if (setup == QLatin1String("fail")) {
            s.exporter.outcome = RecordingExporter::Fail;
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Rendering the thumbnail failed")));
        }
        else if (setup == QLatin1String("cancel"))
            s.exporter.outcome = RecordingExporter::Cancel;
        if (setup.startsWith(QLatin1String("protected"))) {
            // Takes away the write permission also from the owner, which is what the handler asks
            // about before it overwrites.
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
            answers.buttons.insert(QStringLiteral("Save warning"), setup.section(QLatin1Char(' '), 1));
        }

        QSignalSpy finished(s.handler, &SaveLoadHandler::saveFinished);
        s.handler->save(path, SaveLoadHandler::SaveAs);
        const QList<QVariant> end = nextEmission(finished);
        QCOMPARE(end.value(2).toBool(), success);
        // The time of a save that waited for an answer means nothing.
        QCOMPARE(end.value(1).toLongLong() == -1, asked);
        QCOMPARE(answers.asked, asked ? QStringList { "Save warning" } : QStringList());
        QCOMPARE(answers.errors, QStringList());
        QCOMPARE(s.exporter.calls.size(), renders);
        // A cancelled save must leave the old file byte for byte, even when the cancelling came as
        // late as the rendering.
        QCOMPARE(fileBytes(path) == old, !success);
        if (success)
            QCOMPARE(!readSceneThumbnail(path).isNull(), thumbnail);
        // The path is taken over at a successful end only, so the scene stays untitled after a
        // cancelled save.
        QCOMPARE(s.handler->currentPath(), success ? path : QString());
        QCOMPARE(s.handler->isSaving(), false);
        QCOMPARE(s.handler->busyCount(), 0);
        QVERIFY(!s.stateSaver->isBlocked());
    }

    void saveWithoutThumbnailDropsTheEarlierOne_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::newRow("thumbnails turned off") << "off";
        QTest::newRow("render failed") << "fail";
    }

    void saveWithoutThumbnailDropsTheEarlierOne()
    {
        QFETCH(QString, setup);
        Savers s(true);
        Answers answers;
        s.drawing(1);
        Setting generate(QStringLiteral("GenerateThumbnails"), true, 2, 0, QStringLiteral("General Settings"));
        // A plain database, so that its row can be read as well.
        Setting useHeader(QStringLiteral("UseCustomSaveFileHeader"), true, 2, 0, QStringLiteral("Dev Settings"));
        useHeader.setValue(false);
        const QString path = s.dir.filePath(QStringLiteral("board.brw"));
        QVERIFY(saveAndWait(s, path, SaveLoadHandler::SaveAs));
        // Makes sure there is a thumbnail to drop; otherwise the checks below would pass on their
        // own.
        QVERIFY(!readSceneThumbnail(path).isNull());

        if (setup == QLatin1String("off")) {
            generate.setValue(false);
        } else {
            s.exporter.outcome = RecordingExporter::Fail;
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Rendering the thumbnail failed")));
        }
        const QString second = s.dir.filePath(QStringLiteral("second.brw"));
        // Saves over the file that has the thumbnail and then to a new path. The picture could
        // survive in the old file or in the working database that is copied into the new one, so
        // both are checked.
        QVERIFY(saveAndWait(s, path));
        QVERIFY(saveAndWait(s, second, SaveLoadHandler::SaveAs));
        for (const QString& saved : {path, second}) {
            QVERIFY2(readSceneThumbnail(saved).isNull(), qPrintable(saved));
            // No empty picture either: the scene simply has none.
            PlainDb plain(saved, true);
            QVERIFY(plain.isOpen());
            // IS NULL gives 1 for an absent picture and 0 for an empty one, which the thumbnail
            // reader alone might not tell apart.
            QCOMPARE(plain.scalar(QStringLiteral("SELECT thumbnail IS NULL FROM metadata")).toInt(), 1);
        }
        QCOMPARE(answers.errors, QStringList());
    }

    void commandStoreFailureWithRetry()
    {
        Savers s(true);
        Answers answers;
        GraphicsDrawItem* item = s.drawing(1);
        const QString path = s.dir.filePath(QStringLiteral("board.brw"));
        QVERIFY(saveAndWait(s, path));
        QSignalSpy failed(s.handler, &SaveLoadHandler::saveFailed);
        QSignalSpy resolved(s.handler, &SaveLoadHandler::saveFailureResolved);

        // The writes of this item fail from now on, so the move changes the scene and not the
        // database.
        s.serializer->failingIds = { 1 };
        s.move({ item }, QPointF(30, 40));
        const QString moved = transformText(item);
        QCOMPARE(failed.size(), 1);
        const QString id = QStringLiteral("CommandSaver::saveFailed");
        QTRY_VERIFY(s.toasts->toast(id));
        Toast* toast = s.toasts->toast(id);
        // The notification shows the general "commanderr", not the database error that caused it,
        // and offers the retry as its action.
        QCOMPARE(toast->shownError().codeName(), QStringLiteral("commanderr"));
        QVERIFY(toast->options().closable);
        QVERIFY(toast->options().action);

        // Each save while the failure is pending says so, and the file lacks the change: neither
        // the window nor the working database's saved mark calls the scene saved.
        for (int i = 0; i < 2; ++i) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed writing the changes")));
            // The save succeeds as such, since the file is written from the database. The change
            // is not in it, so success here must not lead to a clean state.
            QVERIFY(saveAndWait(s, path));
            QVERIFY(s.handler->hasUnsavedChanges());
            QVERIFY(!s.saver->backlog().isEmpty());
            QCOMPARE(s.disk(QStringLiteral("SELECT saved FROM metadata")).toInt(), 0);
        }
        QCOMPARE(answers.errors, QStringList({ "commanderr2", "commanderr2" }));

        // A retry that fails again stays pending.
        QCOMPARE(toast->options().action(), false);
        // The attempt first announces that the failure is taken care of, then fails and reports a
        // new one: resolved goes to 1 and failed to 2. Listeners must expect the two signals in
        // turn.
        QCOMPARE(resolved.size(), 1);
        QCOMPARE(failed.size(), 2);

        s.serializer->failingIds.clear();
        // With the writes working again the action returns true and writes the waiting change.
        // Only the save after it may call the scene saved.
        QCOMPARE(toast->options().action(), true);
        QCOMPARE(resolved.size(), 2);
        QVERIFY(saveAndWait(s, path));
        QCOMPARE(answers.errors.size(), 2);
        QVERIFY(!s.handler->hasUnsavedChanges());
        QCOMPARE(s.disk(QStringLiteral("SELECT saved FROM metadata")).toInt(), 1);

        // The file holds the change.
        s.clearAsTheWindowDoes();
        QCOMPARE(loadAndWait(s, path).value(2).toBool(), true);
        QTRY_COMPARE(s.v.scene->graphicsItems().size(), 1);
        QCOMPARE(transformText(s.v.scene->graphicsItems().first()), moved);
    }

    void killedWorkflowSave_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("save") << "save";
        QTest::newRow("periodic save") << "periodic";
    }

    // Killed at a random moment of a workflow save, the process leaves the old file or the whole new
    // one, and its autosave keeps every change that the flush delay had let through.
    void killedWorkflowSave()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("board.brw"));
        KillMoment killMoment;
        qint64 cleanRunMs = 0;
        // Run 0 is left to finish and gives the duration of a clean save. Runs 1 and 2 are killed
        // after a delay chosen below that time.
        for (int run = 0; run < 3; ++run) {
            const bool kill = run > 0;
            QFile::remove(target);
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        { QString::fromLatin1(workflowSaveChildFlag), target, kind });
            QHash<QString, QString> lines;
            QElapsedTimer timer;
            // Collects the child's lines as pairs split at the first space, such as "flushed" and
            // its hex text, until the save is under way. Only then does the clock for the kill
            // start.
            while (!lines.contains(QStringLiteral("saving"))) {
                QVERIFY2(child.waitForReadyRead(180000), qPrintable(QString::fromUtf8(child.readAllStandardError())));
                while (child.canReadLine()) {
                    const QString line = QString::fromUtf8(child.readLine()).trimmed();
                    lines.insert(line.section(QLatin1Char(' '), 0, 0), line.section(QLatin1Char(' '), 1));
                }
            }
            timer.start();
            const QByteArray old = fileBytes(target);
            QVERIFY(!old.isEmpty());
            if (kill) {
                QThread::msleep(killMoment.delayBelow(cleanRunMs));
                child.kill();
            }
            QVERIFY(child.waitForFinished(180000));
            // "saved" may have come in the same read as "saving" or may still be in the pipe, so
            // both places are searched.
            const bool saved = lines.contains(QStringLiteral("saved"))
                || QString::fromUtf8(child.readAllStandardOutput()).contains(QStringLiteral("saved"));
            if (!kill) {
                cleanRunMs = timer.elapsed();
                QVERIFY(saved);
            }

            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // A changed file must be a complete one, with the checksum it records equal to that of
            // its contents. An unchanged file is acceptable only when the child was killed.
            if (file.readAll() != old) {
                SaveFileLoader reader(nullptr, nullptr);
                file.seek(0);
                const SaveFileLoader::SaveMetadata metadata = reader.readMetadata(&file);
                QVERIFY(!metadata.error.isSet());
                QCOMPARE(metadata.loadedChecksum, metadata.actualChecksum);
            } else {
                QVERIFY(kill);
            }
            // After the save the child removes the working database with its temporary folder. The
            // next instance opens a killed one for writing, which rolls back a write cut short.
            const QString autosave = lines.value(QStringLiteral("autosave"));
            if (!saved) {
                PlainDb plain(autosave);
                const QString stored = QString::fromLatin1(
                    plain.scalar(QStringLiteral("SELECT transform FROM items WHERE id=1")).toString().toUtf8().toHex());
                // The first move had reached the disk before the save began, so it is the least
                // that may be found. The second one may have been written too. The position before
                // both would mean that a stored change was lost.
                QVERIFY2(stored == lines.value(QStringLiteral("flushed")) || stored == lines.value(QStringLiteral("newer")),
                         qPrintable(stored));
            }
            // A killed child leaves its temporary folder behind.
            QDir(QFileInfo(autosave).absolutePath()).removeRecursively();
        }
    }

    void loaderQuestions_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("nonInteractive");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("canceled");
        // -1: the choice of format is not touched, 0: the old format is kept, 1: the file is
        // converted.
        QTest::addColumn<int>("convert");
        // The options with which the load is to be started again once the job has ended. The
        // cancelled job only makes room for that second load.
        QTest::addColumn<int>("reload");
        QTest::addColumn<bool>("saveAsFollows");
        const int none = 0;
        const int recover = SaveLoadHandler::Recover;
        const int recoverDb = SaveLoadHandler::RecoverDatabase;
        QTest::newRow("changed outside: overwrite") << "changed" << "Overwrite" << false << "Save warning" << false << -1 << none << false;
        QTest::newRow("changed outside: save as") << "changed" << "Save as" << false << "Save warning" << true << -1 << none << true;
        QTest::newRow("changed outside: cancel") << "changed" << "Cancel" << false << "Save warning" << true << -1 << none << false;
        QTest::newRow("changed outside: closed") << "changed" << "" << false << "Save warning" << true << -1 << none << false;
        QTest::newRow("checksum as known") << "unchanged" << "Cancel" << false << "" << false << -1 << none << false;
        QTest::newRow("changed, non-interactive") << "changed" << "Cancel" << true << "" << false << -1 << none << false;
        QTest::newRow("newer 2.2.0: overwrite") << "newer 2.2.0" << "Overwrite" << false << "Save warning" << false << -1 << none << false;
        QTest::newRow("newer 2.2.0: save as") << "newer 2.2.0" << "Save as" << false << "Save warning" << true << -1 << none << true;
        QTest::newRow("newer 10.0: cancel") << "newer 10.0" << "Cancel" << false << "Save warning" << true << -1 << none << false;
        // Only a newer major or minor version is worth a question. A higher patch number passes,
        // and so does a text without a dot, which cannot be compared.
        QTest::newRow("newer patch 2.1.7") << "newer 2.1.7" << "Cancel" << false << "" << false << -1 << none << false;
        QTest::newRow("version without dot") << "newer 3" << "Cancel" << false << "" << false << -1 << none << false;
        QTest::newRow("legacy mismatch: recover") << "mismatch legacy" << "Try to recover" << false << "Load error" << true << -1 << recover << false;
        QTest::newRow("legacy mismatch: open anyway") << "mismatch legacy" << "Open anyway (unstable)" << false << "Load error" << false << -1 << none << false;
        QTest::newRow("legacy mismatch: cancel") << "mismatch legacy" << "Cancel" << false << "Load error" << true << -1 << none << false;
        // Nobody can answer: the load is refused as "Cancel" would, without a question, in both forms.
        QTest::newRow("legacy mismatch, non-interactive") << "mismatch legacy" << "Cancel" << true << "" << true << -1 << none << false;
        QTest::newRow("database mismatch: recover") << "mismatch sqlite" << "Try to recover" << false << "Load error" << true << -1 << recoverDb << false;
        QTest::newRow("database mismatch, non-interactive") << "mismatch sqlite" << "Cancel" << true << "" << true << -1 << none << false;
        QTest::newRow("broken items legacy: recover") << "broken legacy" << "Try to recover" << false << "Load error" << true << -1 << recover << false;
        QTest::newRow("broken items database: cancel") << "broken sqlite" << "Cancel" << false << "Load error" << true << -1 << none << false;
        QTest::newRow("old format: keep") << "old format" << "Keep old format" << false << "Legacy save format" << false << 0 << none << false;
        QTest::newRow("old format: convert") << "old format" << "Convert to new format" << false << "Legacy save format" << false << 1 << none << false;
        QTest::newRow("old format: cancel") << "old format" << "Cancel" << false << "Legacy save format" << true << -1 << none << false;
        // The opposite of the signature rows: with nobody to answer, the save goes on and leaves
        // the format setting as it is, without an error.
        QTest::newRow("old format, non-interactive") << "old format" << "Cancel" << true << "" << false << -1 << none << false;
        QTest::newRow("no longer a scene: overwrite") << "broken file" << "Overwrite" << false << "Save warning" << false << -1 << none << false;
        QTest::newRow("no longer a scene: save as") << "broken file" << "Save as" << false << "Save warning" << true << -1 << none << true;
    }

    void loaderQuestions()
    {
        QFETCH(QString, signal);
        QFETCH(QString, button);
        QFETCH(bool, nonInteractive);
        QFETCH(QString, asked);
        QFETCH(bool, canceled);
        QFETCH(int, convert);
        QFETCH(int, reload);
        QFETCH(bool, saveAsFollows);
        Savers s(true);
        s.drawing(1);
        const QString path = s.dir.filePath(QStringLiteral("board.brw"));
        QVERIFY(saveAndWait(s, path));
        s.handler->setNonInteractive(nonInteractive);
        Answers answers;
        answers.buttons.insert(asked, button);
        // The value a refusal leaves alone differs from the one each choice sets.
        s.loader->setConvertToNewFormat(convert != 1);
        SaveFileLoader* loader = s.loader.get();
        auto* job = new LoadJob;
        QSignalSpy canceledCalled(job, &LoadJob::canceledCalled);
        const QString known = s.handler->knownChecksum();
        bool openDuringQuestion = false;
        // Replaces the hook of the Answers object to look at the handler while the question is
        // open, then lets that object answer as usual. The hook is removed with it.
        ModalAnswerHook::set([&](QDialog* dialog) {
            openDuringQuestion = s.handler->isPromptOpen();
            return answers.answer(dialog);
        });
        emitFromLoaderThread([&]() {
            const QString kind = signal.section(QLatin1Char(' '), 0, 0);
            const QString argument = signal.section(QLatin1Char(' '), 1);
            if (kind == QLatin1String("changed"))
                Q_EMIT loader->checksumLoadedBeforeSave(known, QStringLiteral("0123"), job);
            else if (kind == QLatin1String("unchanged"))
                Q_EMIT loader->checksumLoadedBeforeSave(known, known, job);
            else if (kind == QLatin1String("newer"))
                Q_EMIT loader->aboutToOverwriteSaveFromNewerVersion(argument, job);
            else if (kind == QLatin1String("mismatch"))
                Q_EMIT loader->checksumMismatchDetected(job, argument == QLatin1String("sqlite"));
            else if (kind == QLatin1String("broken") && argument == QLatin1String("file"))
                Q_EMIT loader->aboutToOverwriteBrokenFile(job);
            else if (kind == QLatin1String("broken"))
                Q_EMIT loader->brokenItemMetadataDetected(job, argument == QLatin1String("sqlite"));
            else if (kind == QLatin1String("old"))
                Q_EMIT loader->aboutToOverwriteOldFormat(job);
        });
        QCOMPARE(answers.asked, asked.isEmpty() ? QStringList() : QStringList { asked });
        QCOMPARE(job->isCanceled(), canceled);
        // A refusal without a question says why, for the log and a script's exit code.
        const bool refusedUnasked = nonInteractive && signal.startsWith(QLatin1String("mismatch"));
        QCOMPARE(job->errors.size(), refusedUnasked ? 1 : 0);
        if (refusedUnasked)
            QVERIFY2(job->errors.first().toUntranslatedString().contains(QLatin1String("(incorrect signature)")),
                     qPrintable(job->errors.first().toUntranslatedString()));
        // The job must be cancelled once and not twice, even where an answer both refuses and
        // starts something else.
        QCOMPARE(canceledCalled.size(), canceled ? 1 : 0);
        QCOMPARE(s.loader->convertToNewFormat(), convert < 0 ? true : convert == 1);
        QCOMPARE(int(s.handler->pendingReloadOptions()), reload);
        QVERIFY(!s.handler->isPromptOpen());
        if (!asked.isEmpty())
            QCOMPARE(openDuringQuestion, asked != QLatin1String("Legacy save format") && !signal.startsWith("newer"));

        // "Save as" waits for the job's end.
        int fileDialogs = 0;
        // With an interval of 0 it fires on each turn of the event loop, also inside a modal
        // dialog's own loop, where it counts and closes the file dialog.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&fileDialogs]() {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                ++fileDialogs;
                dialog->reject();
            }
        });
        poll.start(0);
        QCoreApplication::processEvents();
        // The job has not ended, so the dialog must not be open yet: the refused save still holds
        // the loader.
        QCOMPARE(fileDialogs, 0);
        Q_EMIT job->finished();
        delete job;
        if (saveAsFollows)
            QTRY_COMPARE_WITH_TIMEOUT(fileDialogs, 1, 60000);
        // Two more turns give a dialog opened by mistake, or a second one, the chance to appear
        // before the final count.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(fileDialogs, saveAsFollows ? 1 : 0);
    }

    // The legacy-format choice is remembered per file, and a remembered conversion converts.
    void rememberedOldFormatChoice()
    {
        Savers s(true);
        // Starts from an empty table, so that no choice remembered earlier answers for the files
        // used here.
        Setting(QStringLiteral("Overwrite Old Format Warning"), QVariantHash(), 1, 1,
                QStringLiteral("General Settings"))
            .setValue(QVariantHash());
        s.drawing(1);
        Answers answers;
        answers.remember = true;
        SaveFileLoader* loader = s.loader.get();
        // Asks the way the loader does before it overwrites an old file. True means that the save
        // may go on, with the chosen format then set in the loader.
        auto ask = [&]() {
            LoadJob job;
            emitFromLoaderThread([&]() { Q_EMIT loader->aboutToOverwriteOldFormat(&job); });
            return !job.isCanceled();
        };
        const QString first = s.dir.filePath(QStringLiteral("first.brw"));
        const QString second = s.dir.filePath(QStringLiteral("second.brw"));
        QVERIFY(saveAndWait(s, first, SaveLoadHandler::SaveAs));
        answers.buttons.insert(QStringLiteral("Legacy save format"), QStringLiteral("Keep old format"));
        s.loader->setConvertToNewFormat(true);
        QVERIFY(ask());
        QVERIFY(!s.loader->convertToNewFormat());
        // The second time the remembered answer is used: the count of questions stays at 1.
        QVERIFY(ask());
        QCOMPARE(answers.asked.size(), 1);

        // Saving under another name makes that file the current one. The choice for the first file
        // must not apply to it, so the question is asked again.
        QVERIFY(saveAndWait(s, second, SaveLoadHandler::SaveAs));
        answers.buttons.insert(QStringLiteral("Legacy save format"), QStringLiteral("Convert to new format"));
        s.loader->setConvertToNewFormat(false);
        QVERIFY(ask());
        QCOMPARE(answers.asked.size(), 2);
        // Set back to false, so that the true checked below must come from the remembered answer
        // and not from the one before.
        s.loader->setConvertToNewFormat(false);
        QVERIFY(ask());
        QCOMPARE(answers.asked.size(), 2);
        QVERIFY(s.loader->convertToNewFormat());
    }

    void periodicSave_data()
    {
        QTest::addColumn<QString>("setup");
        // Number of saves expected from the tick once nothing is in the way any more.
        QTest::addColumn<int>("saves");
        QTest::newRow("titled, changed") << "changed" << 1;
        QTest::newRow("titled, unchanged") << "unchanged" << 0;
        QTest::newRow("untitled, changed") << "untitled" << 0;
        QTest::newRow("file gone") << "gone" << 0;
        QTest::newRow("non-interactive") << "non-interactive" << 0;
        QTest::newRow("due during a load") << "loading" << 1;
        QTest::newRow("due during a question") << "modal" << 1;
    }

    void periodicSave()
    {
        QFETCH(QString, setup);
        QFETCH(int, saves);
        Savers s(true);
        Setting periodic(QStringLiteral("PeriodicSave"), false, 2, 0, QStringLiteral("General Settings"));
        Setting interval(QStringLiteral("PeriodicSaveInterval"), 10, 2, 0, QStringLiteral("General Settings"));
        // The setting is off by default, so the timer rests until the setting is switched on. The
        // interval is given in minutes: 3 becomes 180000 milliseconds.
        QVERIFY(!s.handler->periodicSaveTimer()->isActive());
        interval.setValue(3);
        periodic.setValue(true);
        Answers answers;
        QTimer* timer = s.handler->periodicSaveTimer();
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 3 * 60000);
        GraphicsDrawItem* item = s.drawing(1);
        const QString path = s.dir.filePath(QStringLiteral("board.brw"));
        if (setup != QLatin1String("untitled"))
            QVERIFY(saveAndWait(s, path));
        // Without a change a titled scene has nothing to save, which is the row "unchanged".
        if (setup != QLatin1String("unchanged"))
            s.move({ item }, QPointF(3, 4));
        if (setup == QLatin1String("gone"))
            QVERIFY(QFile::remove(path));
        if (setup == QLatin1String("non-interactive"))
            s.handler->setNonInteractive(true);

        QSignalSpy started(s.handler, &SaveLoadHandler::saveStarted);
        QSignalSpy finished(s.handler, &SaveLoadHandler::saveFinished);
        if (setup == QLatin1String("loading") || setup == QLatin1String("modal")) {
            std::unique_ptr<QDialog> modal;
            QSignalSpy loaded(s.handler, &SaveLoadHandler::loadFinished);
            if (setup == QLatin1String("loading")) {
                // The load waits for the unsaved question: answer it later, so the save stays due.
                answers.buttons.insert(QStringLiteral("Unsaved warning"), QStringLiteral("Discard"));
                // load() returns before the question about unsaved changes is answered. The
                // handler counts as busy meanwhile, which is the state needed here.
                s.handler->load(path);
                QCOMPARE(s.handler->busyCount(), 1);
            } else {
                modal = std::make_unique<QDialog>();
                modal->setModal(true);
                modal->show();
                QTRY_VERIFY(QApplication::activeModalWidget());
            }
            // A tick that comes at a bad time is not dropped: the timer is set to one second and
            // tries again, as often as needed, without starting a save.
            fireTimer(timer);
            QCOMPARE(started.size(), 0);
            QCOMPARE(timer->interval(), 1000);
            fireTimer(timer);
            QCOMPARE(started.size(), 0);
            QCOMPARE(timer->interval(), 1000);
            if (modal) {
                modal->hide();
                modal.reset();
            } else {
                QVERIFY(!nextEmission(loaded).isEmpty());
                // The load took the file as saved: make the scene unsaved again.
                s.move(s.v.scene->itemsByIds({ 1 }), QPointF(3, 4));
            }
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        // After a tick that was put off the short interval is still set. In the other rows it must
        // still be the full one.
        if (timer->interval() != 1000)
            QCOMPARE(timer->interval(), 3 * 60000);
        // A tick that finds nothing to do leaves the timer running.
        QVERIFY(timer->isActive());
        s.waitUntilIdle();
        // The timer is not stopped here, unlike in fireTimer(), as the test also checks that it
        // keeps running.
        QMetaObject::invokeMethod(timer, "timeout");
        if (saves) {
            QCOMPARE(started.size(), 1);
            QVERIFY(s.handler->isPeriodicSave());
            QVERIFY(nextEmission(finished).value(2).toBool());
            QVERIFY(!s.handler->isPeriodicSave());
            QVERIFY(!s.handler->hasUnsavedChanges());
        } else {
            QCoreApplication::processEvents();
            QCOMPARE(started.size(), 0);
        }
        // Never the save-as dialog, and no other question.
        QCOMPARE(answers.asked, setup == QLatin1String("loading") ? QStringList { "Unsaved warning" } : QStringList());
        QVERIFY(timer->isActive());
        // The save or the tick without work has set the full interval again, so the one-second
        // rhythm does not stay.
        QCOMPARE(timer->interval(), 3 * 60000);

        // A new interval reaches a running timer at once. While the periodic save is off it must
        // not start the timer, as the last lines check.
        interval.setValue(5);
        QCOMPARE(timer->interval(), 5 * 60000);
        periodic.setValue(false);
        QVERIFY(!timer->isActive());
        interval.setValue(7);
        QVERIFY(!timer->isActive());
    }

    void externalChangeWatch_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<bool>("asked");
        // Whether the scene counts as unsaved afterwards. It does when the file now differs from
        // the scene, that is after ignoring the change or when the file is no longer a scene.
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("rewritten: ignore") << "rewrite" << "Ignore" << "" << true << true;
        QTest::newRow("renamed over: ignore") << "rename" << "Ignore" << "" << true << true;
        QTest::newRow("rewritten: reload") << "rewrite" << "Reload" << "" << true << false;
        QTest::newRow("renamed over: reload") << "rename" << "Reload" << "" << true << false;
        QTest::newRow("closed question") << "rename" << "" << "" << true << true;
        QTest::newRow("remembered reload") << "rename" << "" << "Reload" << false << false;
        QTest::newRow("remembered ignore") << "rename" << "" << "Ignore" << false << true;
        QTest::newRow("same contents written in place") << "touch" << "Reload" << "" << false << false;
        QTest::newRow("same contents renamed over") << "same" << "Reload" << "" << false << false;
        QTest::newRow("not a scene") << "garbage" << "Reload" << "" << false << true;
    }

    void externalChangeWatch()
    {
        QFETCH(QString, change);
        QFETCH(QString, answer);
        QFETCH(QString, remembered);
        QFETCH(bool, asked);
        QFETCH(bool, unsaved);
        Savers s(true);
        Setting hide(QStringLiteral("Hide External Change Notification"), QString(), 1, 0,
                     QStringLiteral("General Settings"));
        hide.setValue(remembered);
        Setting watch(QStringLiteral("WatchOpenSceneForChanges"), true, 2, 0, QStringLiteral("General Settings"));
        watch.setValue(true);
        Answers answers;
        answers.buttons.insert(QStringLiteral("External change detected"), answer);
        // Two other scenes, written beside the open one.
        s.drawing(7);
        const QString other = s.dir.filePath(QStringLiteral("other.brw"));
        QVERIFY(saveAndWait(s, other, SaveLoadHandler::SaveAs));
        s.drawing(8);
        const QString third = s.dir.filePath(QStringLiteral("third.brw"));
        QVERIFY(saveAndWait(s, third, SaveLoadHandler::SaveAs));
        s.clearAsTheWindowDoes();
        // A scene without a file has nothing to watch. A path left over here would report changes
        // of a file that is no longer open.
        QVERIFY(s.handler->watcher()->files().isEmpty());
        s.drawing(1);
        s.drawing(2);
        const QString path = s.dir.filePath(QStringLiteral("board.brw"));
        QVERIFY(saveAndWait(s, path, SaveLoadHandler::SaveAs));
        QCOMPARE(s.handler->watcher()->files(), QStringList { path });
        // The program's own save of a change is not reported: the only question below is the
        // outside change's.
        s.move(s.v.scene->itemsByIds({ 1 }), QPointF(2, 2));
        QVERIFY(saveAndWait(s, path));
        QCOMPARE(s.handler->watcher()->files(), QStringList { path });

        QSignalSpy handled(s.handler, &SaveLoadHandler::externalChangeHandled);
        QSignalSpy loaded(s.handler, &SaveLoadHandler::loadFinished);
        if (change == QLatin1String("garbage"))
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^Failed to read metadata of externally changed file: ")));
        // While the handler is busy a change is taken for the program's own, so an outside change
        // made too early would be ignored and the test would time out.
        s.waitUntilIdle();
        if (change == QLatin1String("touch")) {
            QVERIFY(replaceFromOutside(path, fileBytes(path), false));
        } else if (change == QLatin1String("same")) {
            QVERIFY(replaceFromOutside(path, fileBytes(path), true));
        } else if (change == QLatin1String("garbage")) {
            QVERIFY(replaceFromOutside(path, QByteArray(4096, 'g'), true));
        } else {
            QVERIFY(replaceFromOutside(path, fileBytes(other), change == QLatin1String("rename")));
        }
        QList<QVariant> outcome = nextEmission(handled);
        QCOMPARE(outcome.value(0).toString(), path);
        // The second value is true when the change was acted on, by a question or by a remembered
        // answer. It is false when the contents turned out to be the same or unreadable.
        QCOMPARE(outcome.value(1).toBool(), asked || !remembered.isEmpty());
        QCOMPARE(answers.asked, asked ? QStringList { "External change detected" } : QStringList());
        const bool reloads = (asked && answer == QLatin1String("Reload")) || remembered == QLatin1String("Reload");
        if (reloads) {
            QCOMPARE(nextEmission(loaded).value(2).toBool(), true);
            QTRY_COMPARE(s.v.scene->graphicsItems().size(), 1);
            // Id 7 proves that the contents of the other file were loaded and not those of the
            // former board.
            QCOMPARE(s.v.scene->graphicsItems().first()->getId(), 7);
        } else {
            QCOMPARE(s.v.scene->graphicsItems().size(), 2);
        }
        QCOMPARE(s.handler->hasUnsavedChanges(), unsaved);
        QCOMPARE(s.handler->currentPath(), path);
        QCOMPARE(s.handler->busyCount(), 0);
        // Still watched, also after a rename dropped the old watch: a second change asks again.
        QCOMPARE(s.handler->watcher()->files(), QStringList { path });
        if (change == QLatin1String("garbage"))
            return;
        // The answer is now "Ignore", but a remembered "Reload" still reloads, and the two items
        // of the third file then arrive.
        answers.buttons.insert(QStringLiteral("External change detected"), QStringLiteral("Ignore"));
        const qsizetype questions = answers.asked.size();
        s.waitUntilIdle();
        QVERIFY(replaceFromOutside(path, fileBytes(third), true));
        outcome = nextEmission(handled);
        QVERIFY(outcome.value(1).toBool());
        if (remembered == QLatin1String("Reload")) {
            QCOMPARE(nextEmission(loaded).value(2).toBool(), true);
            QTRY_COMPARE(s.v.scene->graphicsItems().size(), 2);
        }
        // Exactly one more question, or none if an answer is remembered. Two would mean that the
        // file is watched twice.
        QCOMPARE(answers.asked.size(), questions + (remembered.isEmpty() ? 1 : 0));
    }

    void filesFromOtherVersions_data()
    {
        // The database's user_version in the form major * 100000 + minor * 100 + patch: 200107 is
        // 2.1.7 and 200200 is 2.2.0.
        QTest::addColumn<int>("userVersion");
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("written");
        QTest::newRow("2.1.7 is overwritten unasked") << 200107 << "2.1.7" << "" << QStringList() << true;
        QTest::newRow("2.2.0, Overwrite") << 200200 << "2.2.0" << "Overwrite"
                                          << QStringList({ "Open warning", "Save warning" }) << true;
        QTest::newRow("2.2.0, Cancel") << 200200 << "2.2.0" << "Cancel"
                                       << QStringList({ "Open warning", "Save warning" }) << false;
        QTest::newRow("3.0.0 is refused") << 300000 << "3.0.0" << "" << QStringList() << false;
    }

    // A scene file written by another version, opened and saved again.
    void filesFromOtherVersions()
    {
        QFETCH(int, userVersion);
        QFETCH(QString, recorded);
        QFETCH(QString, answer);
        QFETCH(QStringList, asked);
        QFETCH(bool, written);
        Savers s(true);
        Answers answers;
        answers.buttons.insert(QStringLiteral("Save warning"), answer);
        // The other version's file: this scene's database as that version records itself.
        s.drawing(5);
        // Gives the copied database a saved mark and a version, which the statements below then
        // change to those of the other version.
        QVERIFY(s.serializer->markSavedWithVersion(true).isOk());
        s.flush();
        const QString path = s.dir.filePath(QStringLiteral("other version.brw"));
        QVERIFY(QFile::copy(s.serializer->tempDbPath(), path));
        {
            PlainDb plain(path);
            QVERIFY(plain.exec(QStringLiteral("PRAGMA user_version = %0").arg(userVersion)));
            QVERIFY(plain.exec(QStringLiteral("UPDATE metadata SET application_version = '%0'").arg(recorded)));
        }
        const QByteArray original = fileBytes(path);
        // The scene open before: titled, saved.
        s.clearAsTheWindowDoes();
        s.drawing(1);
        s.drawing(2);
        const QString current = s.dir.filePath(QStringLiteral("current.brw"));
        QVERIFY(saveAndWait(s, current, SaveLoadHandler::SaveAs));
        const QString checksum = s.handler->knownChecksum();
        s.waitUntilIdle();

        // Only a different major version is refused. A higher minor one opens after "Open
        // warning", for which no answer is set: closing that warning does not stop the load.
        const bool refused = userVersion >= 300000;
        QCOMPARE(loadAndWait(s, path).value(2).toBool(), !refused);
        if (refused) {
            // Nothing of the open scene changes: its items, its file, its saved state, its watch.
            QCOMPARE(answers.errors, QStringList { "loadtoonewerr2" });
            QCOMPARE(sceneSummary(s.v.scene).size(), 2);
            QCOMPARE(s.handler->currentPath(), current);
            QCOMPARE(s.handler->knownChecksum(), checksum);
            QVERIFY(!s.handler->hasUnsavedChanges());
            QCOMPARE(s.handler->watcher()->files(), QStringList { current });
            QCOMPARE(fileBytes(path), original);
            return;
        }
        QTRY_COMPARE(sceneSummary(s.v.scene).size(), 1);
        QCOMPARE(s.v.scene->graphicsItems().first()->getId(), 5);
        s.move(s.v.scene->graphicsItems(), QPointF(4, 4));
        QCOMPARE(saveAndWait(s, path), written);
        QCOMPARE(answers.asked, asked);
        QCOMPARE(answers.errors, QStringList());
        // Compares the whole file: after "Cancel" not one byte may have changed, and after a save
        // it must differ because of the move.
        QCOMPARE(fileBytes(path) == original, !written);
        QCOMPARE(s.handler->hasUnsavedChanges(), !written);
        if (written) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The save records the running program's version in place of the one found in the
            // file.
            QCOMPARE(s.loader->readMetadata(&file).applicationVersion, QStringLiteral("2.1.0"));
        }
    }

    void damagedSceneOffersRecovery_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Try to recover") << "Try to recover";
        QTest::newRow("Cancel") << "Cancel";
    }

    // A saved scene damaged on disk: the load asks, and the recovered scene opens unsaved.
    void damagedSceneOffersRecovery()
    {
        QFETCH(QString, answer);
        Savers s(true);
        Answers answers;
        answers.buttons.insert(QStringLiteral("Load error"), answer);
        s.drawing(1);
        s.drawing(2, nullptr, QPointF(40, 0));
        const QStringList saved = sceneSummary(s.v.scene);
        const QString path = s.dir.filePath(QStringLiteral("board.brw"));
        QVERIFY(saveAndWait(s, path, SaveLoadHandler::SaveAs));
        s.clearAsTheWindowDoes();
        // A different item in the scene and in the database shows afterwards that the recovered
        // items really come from the file.
        s.drawing(9);
        s.flush();
        // A byte of the last page, well behind the header.
        QByteArray bytes = fileBytes(path);
        // The exclusive or with a value other than 0 changes the byte whatever it was, so the
        // checksum can no longer match.
        bytes[bytes.size() - 2000] = char(bytes[bytes.size() - 2000] ^ 0x5a);
        QVERIFY(putBytes(path, bytes));

        QSignalSpy started(s.handler, &SaveLoadHandler::loadStarted);
        QSignalSpy finished(s.handler, &SaveLoadHandler::loadFinished);
        s.handler->load(path);
        const QList<QVariant> failed = nextEmission(finished);
        QCOMPARE(failed.value(2).toBool(), false);
        QCOMPARE(answers.asked, QStringList { "Load error" });
        if (answer == QLatin1String("Cancel")) {
            QCoreApplication::processEvents();
            // After "Cancel" there must be one load only, and no recovery may start by itself.
            QCOMPARE(started.size(), 1);
            // The file is hashed beside its load: its items came before the question, and the
            // failed load tells the window to clear them.
            QVERIFY(failed.value(3).toBool());
            QVERIFY(s.handler->currentPath().isEmpty());
            return;
        }
        // The answer starts a second load on its own once the first has ended. The spy still holds
        // or receives that second end.
        const QList<QVariant> recovered = nextEmission(finished);
        QCOMPARE(started.size(), 2);
        QCOMPARE(recovered.value(2).toBool(), true);
        QTRY_COMPARE(sceneSummary(s.v.scene), saved);
        QVERIFY(s.handler->hasUnsavedChanges());
        QCOMPARE(s.handler->currentPath(), path);
        QVERIFY(s.handler->knownChecksum().isEmpty());
        // No other question, and the damaged file is left as it was.
        QCOMPARE(answers.asked, QStringList { "Load error" });
        // Recovery only reads. The damaged file stays available for another attempt until the user
        // saves.
        QCOMPARE(fileBytes(path), bytes);
    }

    // An old scene file through the workflow: opened, one image deleted, saved in its old format
    // at the user's choice, and opened again with the rest.
    void legacyFileThroughTheWorkflow()
    {
        Savers s(true);
        // Declared after the fixture and so destroyed before it, while the serializer and the pool
        // that the caches use still exist.
        WorkflowPictures pictures(s);
        Setting(QStringLiteral("Overwrite Old Format Warning"), QVariantHash(), 1, 1,
                QStringLiteral("General Settings"))
            .setValue(QVariantHash());
        Answers answers;
        answers.buttons.insert(QStringLiteral("Legacy save format"), QStringLiteral("Keep old format"));
        // Three sizes and three colours, so that a picture given to the wrong item would be
        // noticed.
        const QList<std::pair<qint32, QByteArray>> pngs { { 1, pngOf(30, 20, Qt::red) },
                                                          { 2, pngOf(20, 30, Qt::green) },
                                                          { 3, pngOf(9, 9, Qt::blue) } };
        const QString path = s.dir.filePath(QStringLiteral("old board.brw"));
        QVERIFY(putBytes(path, legacyVersion19File(pngs)));
        // Picture data arrives after the items, so each one is waited for and then compared pixel
        // by pixel with its source.
        auto expectPictures = [&](const QList<qint32>& ids) {
            for (const auto& [id, png] : pngs) {
                if (!ids.contains(id))
                    continue;
                QTRY_VERIFY_WITH_TIMEOUT(!workflowPicture(s.v.scene, id).isNull(), 30000);
                QCOMPARE(workflowPicture(s.v.scene, id), workflowPixels(QImage::fromData(png)));
            }
        };

        QVERIFY(loadAndWait(s, path).value(2).toBool());
        // The expected summaries: pictures 1 to 3 stand at 100, 200 and 300 on the x axis. Item 9
        // has no name, which leaves two spaces in its line.
        const QStringList opened { QStringLiteral("1 picture 1 %0").arg(variantToString(QTransform::fromTranslate(100, 0))),
                                   QStringLiteral("2 picture 2 %0").arg(variantToString(QTransform::fromTranslate(200, 0))),
                                   QStringLiteral("3 picture 3 %0").arg(variantToString(QTransform::fromTranslate(300, 0))),
                                   QStringLiteral("9  %0").arg(variantToString(QTransform::fromTranslate(0, 300))) };
        QTRY_COMPARE(sceneSummary(s.v.scene), opened);
        expectPictures({ 1, 2, 3 });
        QCOMPARE(s.handler->currentPath(), path);
        s.waitUntilIdle();

        GraphicsItem* doomed = nullptr;
        for (GraphicsItem* item : s.v.scene->graphicsItems()) {
            if (item->getId() == 2)
                doomed = item;
        }
        QVERIFY(doomed);
        // Deleted through the history and not directly, so the scene has an unsaved change and the
        // database learns of the deletion.
        s.v.history->execute(new DeleteCommand(s.v.scene, QList<GraphicsItem*> { doomed }));
        QVERIFY(saveAndWait(s, path));
        QCOMPARE(answers.asked, QStringList { "Legacy save format" });
        QCOMPARE(answers.errors, QStringList());
        QVERIFY(!s.handler->hasUnsavedChanges());
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const SaveFileLoader::SaveMetadata header = s.loader->readMetadata(&file);
            // "Keep old format" must write the legacy form again, now with two images. An entry
            // for the deleted one would make the count 3.
            QCOMPARE(header.version, QStringLiteral("1.10"));
            QCOMPARE(header.imageCount, qint16(2));
            QVERIFY(!header.error.isSet());
        }
        s.waitUntilIdle();

        s.clearAsTheWindowDoes();
        QVERIFY(loadAndWait(s, path).value(2).toBool());
        // The first, third and fourth entry of the earlier list: the rest of the board came
        // through unchanged. No question appears on opening, so the list of questions still has
        // its single entry.
        QTRY_COMPARE(sceneSummary(s.v.scene), (QStringList { opened.at(0), opened.at(2), opened.at(3) }));
        expectPictures({ 1, 3 });
        QCOMPARE(answers.asked, QStringList { "Legacy save format" });
        QCOMPARE(answers.errors, QStringList());
        s.waitUntilIdle();
    }

    // Another process's change, then the program's own save asks "Save warning" first.
    void saveAfterOutsideChangeAsks()
    {
        Savers s(true);
        Setting hide(QStringLiteral("Hide External Change Notification"), QString(), 1, 0,
                     QStringLiteral("General Settings"));
        // An answer remembered earlier would replace the first question.
        hide.setValue(QString());
        Answers answers;
        answers.buttons.insert(QStringLiteral("External change detected"), QStringLiteral("Ignore"));
        answers.buttons.insert(QStringLiteral("Save warning"), QStringLiteral("Cancel"));
        s.drawing(1);
        const QString path = s.dir.filePath(QStringLiteral("board.brw"));
        const QString other = s.dir.filePath(QStringLiteral("other.brw"));
        // Saved before the move, so that this file's contents differ from those of the board saved
        // below.
        QVERIFY(saveAndWait(s, other, SaveLoadHandler::SaveAs));
        QVERIFY(saveAndWait(s, path, SaveLoadHandler::SaveAs));
        s.move(s.v.scene->itemsByIds({ 1 }), QPointF(9, 9));
        QVERIFY(saveAndWait(s, path));
        const QByteArray outside = fileBytes(other);
        QSignalSpy handled(s.handler, &SaveLoadHandler::externalChangeHandled);
        s.waitUntilIdle();
        QVERIFY(replaceFromOutside(path, outside, false));
        QVERIFY(nextEmission(handled).value(1).toBool());
        QVERIFY(s.handler->hasUnsavedChanges());
        // The file no longer has the checksum the handler knows, although the user has already
        // chosen to ignore the change. Ignoring is therefore no permission to overwrite.
        QVERIFY(!saveAndWait(s, path));
        QCOMPARE(answers.asked, QStringList({ "External change detected", "Save warning" }));
        QCOMPARE(fileBytes(path), outside);
        answers.buttons.insert(QStringLiteral("Save warning"), QStringLiteral("Overwrite"));
        // The same save with the other answer goes through and replaces the outside contents.
        QVERIFY(saveAndWait(s, path));
        QVERIFY(fileBytes(path) != outside);
    }
};

int main(int argc, char** argv)
{
    // The child modes are recognised by the number of arguments and the flag, before the arguments
    // reach the test framework. Replacing a file needs no application object, so none is created
    // for it.
    if (argc == 5 && qstrcmp(argv[1], replaceChildFlag) == 0)
        return runReplaceChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                               qstrcmp(argv[4], "rename") == 0);
    // The arguments are the flag, the target file and the kind, where "periodic" selects the
    // timer's save and any other text the plain one. This mode needs the application object for
    // its scene, view and event loop.
    if (argc == 4 && qstrcmp(argv[1], workflowSaveChildFlag) == 0) {
        QApplication app(argc, argv);
        return runSaveChild(QString::fromLocal8Bit(argv[2]), qstrcmp(argv[3], "periodic") == 0);
    }
    QApplication app(argc, argv);
    TestSavers test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_savers.moc"
