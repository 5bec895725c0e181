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
#include "files/SaveLoadHandler.h"
#include "files/SceneStateSaver.h"
#include "history/CommandGroupScope.h"
#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "images/LocalServer.h"
#include "scene/BigRational.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "storage/SceneDatabase.h"
#include "storage/SceneSerializerSqlite.h"
#include "storage/SceneStateData.h"
#include "storage/VariantCodec.h"
#include "tools/PlaybackToolbar.h"
#include "view/GraphicsView.h"

#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTextCursor>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <memory>

using AccessMode = SceneSerializer::AccessMode;
using DBType = SceneSerializerSqlite::DBType;


namespace {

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
    bool failMark = false;
    bool failCommit = false;
    bool failStore = false;
    int stores = 0;
    SceneStateData lastStored;
    QList<qint64> attributeIds;

    Result<EmptyResultType> updateItems(GraphicsItem* item) override
    {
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
        if (failCommit) {
            // A failed commit has rolled back and ended the transaction.
            SceneSerializerSqlite::revert();
            return refusal("commit");
        }
        return SceneSerializerSqlite::commit();
    }
    Result<EmptyResultType> storeSceneState(const SceneStateData& state) override
    {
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

// A canvas view on a scene, the history, the scene database and the save/load handler with its
// two savers.
struct Savers
{
    Savers()
    {
        Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings"))
            .setValue(dir.path());
        server = std::make_unique<LocalServer>(pool);
        serializer = std::make_unique<TestSerializer>(*server);
        handler = new SaveLoadHandler(nullptr, *v.history, *serializer, *v.view, *v.scene);
        saver = handler->commandSaver();
        stateSaver = handler->sceneStateSaver();
    }
    ~Savers()
    {
        delete handler;
        v.history->clear();
        v.scene->clearScene();
        serializer.reset();
        server.reset();
    }

    // An item of a kind that loads back from the database on its own (a drawing), stored and in
    // the scene without a command.
    GraphicsDrawItem* drawing(qint64 id, GraphicsItem* parent = nullptr, QPointF at = QPointF())
    {
        auto* item = new GraphicsDrawItem;
        item->setId(id);
        item->setName(QStringLiteral("drawing %0").arg(id));
        item->setOrderValue(BigRational(double(id)));
        item->setItemTransform(QTransform::fromTranslate(at.x(), at.y()));
        if (parent)
            item->setParentItem(parent);
        v.scene->addItem(item, false);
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
        auto* command = new MoveCommand(v.view, v.scene, items, QPointF(), nullptr, 0);
        command->updateInteraction(by);
        command->recordTransforms();
        v.history->execute(command);
    }

    // Makes the working copy start empty, so that it shows exactly what the next writes change.
    void flush()
    {
        Result<EmptyResultType> result;
        runOnThread([this, &result]() { result = serializer->sync(true); });
        QVERIFY(result.isOk());
    }

    // A value of the working copy (null when the row or the value is absent).
    QVariant memory(const QString& table, qint64 id, const QString& column)
    {
        auto handle = serializer->openConnection(DBType::Memory, AccessMode::Read, nullptr, false);
        QSqlQuery query(handle->connection);
        if (!query.exec(QStringLiteral("SELECT %0 FROM %1 WHERE id=%2").arg(column, table).arg(id)) || !query.next())
            return QVariant();
        return query.value(0);
    }
    QVariant disk(const QString& statement)
    {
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
        explicit Section(SceneSerializerSqlite& serializer)
        {
            thread.reset(QThread::create([this, &serializer]() {
                serializer.lockAccess(AccessMode::Read | AccessMode::Write);
                locked.release();
                release.acquire();
                serializer.unlockAccess();
            }));
            thread->start();
            locked.acquire();
        }
        ~Section() { end(); }
        void end()
        {
            if (!thread)
                return;
            release.release();
            thread->wait();
            thread.reset();
        }

    private:
        QSemaphore locked;
        QSemaphore release;
        std::unique_ptr<QThread> thread;
    };

    ViewFixture v;
    QTemporaryDir dir;
    QThreadPool pool;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<TestSerializer> serializer;
    SaveLoadHandler* handler = nullptr;
    CommandSaver* saver = nullptr;
    SceneStateSaver* stateSaver = nullptr;
};

QString transformText(const GraphicsItem* item)
{
    return variantToString(QVariant(item->transform()));
}

void fireTimer(QTimer* timer)
{
    QVERIFY(timer->isActive());
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout");
}

} // namespace

class TestSavers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<Error>(); }

    // ---------------------------------------------------------------------------------------------
    // Command saving

    void moveWritesOnlyTheTransform()
    {
        Savers s;
        GraphicsDrawItem* a = s.drawing(1);
        GraphicsDrawItem* b = s.drawing(2, nullptr, QPointF(100, 0));
        s.flush();
        const QString before = transformText(a);
        s.move({ a, b }, QPointF(30, 40));
        QVERIFY(transformText(a) != before);
        for (GraphicsItem* item : { static_cast<GraphicsItem*>(a), static_cast<GraphicsItem*>(b) }) {
            QCOMPARE(s.memory("items", item->getId(), "transform").toString(), transformText(item));
            for (const char* untouched : { "name", "z", "parent", "sort_order", "locked", "deleted" })
                QVERIFY2(s.memory("items", item->getId(), untouched).isNull(), untouched);
            QVERIFY(s.memory("items_drawings", item->getId(), "strokes").isNull());
        }
        QCOMPARE(s.memory("metadata", 0, "saved").toInt(), 0);
        QCOMPARE(s.memory("metadata", 0, "application_version").toString(), QStringLiteral("2.1.0.beta6"));

        s.v.history->undo();
        QCOMPARE(s.memory("items", 1, "transform").toString(), before);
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
        QCOMPARE(s.memory("items_groups", 3, "deleted").toInt(), 1);
        QCOMPARE(s.memory("items_drawings", 5, "deleted").toInt(), 1);

        s.v.history->redo();
        for (qint64 id : { 3, 4, 5 })
            QCOMPARE(s.memory("items", id, "deleted").toInt(), 0);
        QCOMPARE(s.memory("items", 4, "parent").toLongLong(), 3);
        s.flush();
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
        auto* command = new TextChangeCommand(note, s.v.view, s.v.grid);
        QTextCursor cursor(note->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral(" and after"));
        const QString newHtml = note->toHtml();
        command->recordTransforms();
        s.v.history->execute(command);
        QCOMPARE(s.memory("items_notes", 8, "text").toString(), newHtml);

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
        s.serializer->failingIds = { 2 };
        QSignalSpy failed(s.saver, &CommandSaver::saveFailed);
        QList<BaseCommand*> commands { new NameCommand(a, QStringLiteral("first")), new LockCommand({ b }),
                                       new NameCommand(c, QStringLiteral("third")) };
        {
            CommandGroupScope scope(s.v.history, this, QUuid::createUuid());
            for (BaseCommand* command : commands)
                s.v.history->execute(command);
        }
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().value<Error>().args().value(0).toString(), QStringLiteral("updateItemAttributes"));
        QCOMPARE(s.saver->failedReport(), commands);
        QVERIFY(s.memory("items", 1, "name").isNull());
        QVERIFY(s.memory("metadata", 0, "saved").isNull());
        // Only the writer that failed ran after the first; the third was never asked.
        QVERIFY(!s.serializer->attributeIds.contains(3));
        QCOMPARE(s.saver->backlog(), (QList<qint64> { 1, 2, 3 }));
    }

    void failureTable_data()
    {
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
        QCOMPARE(s.saver->failedReport(), recorded ? report : QList<BaseCommand*> { &seed });
        QCOMPARE(s.v.asserts.size(), assertText.isEmpty() ? 0 : 1);
        if (!assertText.isEmpty())
            QVERIFY2(s.v.asserts.first().contains(assertText), qPrintable(s.v.asserts.first()));
        // Nothing of the report reached the database, and no transaction was left open.
        QVERIFY(s.memory("items", 1, "name").isNull());
        QVERIFY(s.serializer->transaction().isOk());
        s.serializer->revert();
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
        s.flush();
        s.serializer->failingIds = { 1 };
        QSignalSpy failed(s.saver, &CommandSaver::saveFailed);
        s.v.history->undo();
        QCOMPARE(failed.count(), 1);
        QVERIFY(s.memory("items", 1, "transform").isNull());
        s.serializer->failingIds.clear();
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
        QVERIFY(s.saver->failedReport().contains(nullptr));
        s.flush();
        s.saver->retry();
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
        s.saver->saveCommand({}, CommandHandler::Executed);
        QCOMPARE(s.memory("metadata", 0, "saved").toInt(), 1);
    }

    void orderChangeEmptyingAGroup()
    {
        Savers s;
        GraphicsGroupItem* g = s.group(1);
        GraphicsDrawItem* c = s.drawing(2, g, QPointF(40, 40));
        s.flush();
        s.v.history->execute(new OrderChangeCommand(s.v.scene, { c }, nullptr, BigRational(5), BigRational(6)));
        QVERIFY(!g->scene());
        QCOMPARE(s.memory("items", 1, "deleted").toInt(), 1);
        QCOMPARE(s.memory("items_groups", 1, "deleted").toInt(), 1);
        QCOMPARE(s.memory("items", 2, "parent").toLongLong(), -1);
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
        QVERIFY(s.serializer->storeItems(added, 6).isOk());
        {
            Savers::Section save(*s.serializer);
            s.move({ lone, g }, QPointF(15, -5));
            s.v.history->execute(new DeleteCommand(s.v.scene, QList<GraphicsItem*> { doomed }));
            s.v.history->execute(new AddCommand(s.v.scene, QList<GraphicsItem*> { added }));
            s.v.history->execute(new NameCommand(inGroup, QStringLiteral("renamed while saving")));
        }
        QCOMPARE(failed.count(), 4);
        QVERIFY(!s.saver->backlog().isEmpty());

        if (catchUp == "flush") {
            QVERIFY(s.saver->flushBacklog().isOk());
        } else if (catchUp == "next") {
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
            for (GraphicsItem* item : loaded.value())
                item->moveToThread(gui);
        });
        QVERIFY(loaded.isOk());
        QHash<qint64, GraphicsItem*> byId;
        for (GraphicsItem* item : loaded.value())
            byId.insert(item->getId(), item);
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
            s.move({ a }, QPointF(3, 3));
        }
        // Back at the saved position, but the report that failed is not yet written.
        s.serializer->failingIds = { 1 };
        s.v.history->undo();
        QVERIFY(!s.handler->hasUnsavedChanges());
        QVERIFY(s.memory("metadata", 0, "saved").isNull());
        s.serializer->failingIds.clear();
        QVERIFY(s.saver->flushBacklog().isOk());
        QCOMPARE(s.memory("metadata", 0, "saved").toInt(), 1);
        QCOMPARE(s.memory("items", 1, "transform").toString(), transformText(a));
    }

    // ---------------------------------------------------------------------------------------------
    // Scene state saver

    void aBurstOfViewChangesIsStoredOnce()
    {
        Savers s;
        s.drawing(1);
        for (int i = 1; i <= 10; ++i) {
            s.v.view->setTransform(QTransform::fromScale(1 + i * 0.1, 1 + i * 0.1));
            Q_EMIT s.v.view->visibleSceneRectChanged();
        }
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
        QVERIFY(s.stateSaver->isPending());
        QVERIFY(!s.stateSaver->timer()->isActive());
        s.stateSaver->setBlocked(false);
        QCOMPARE(s.serializer->stores, 0);
        fireTimer(s.stateSaver->timer());
        QCOMPARE(s.serializer->stores, 1);
        QCOMPARE(s.serializer->lastStored.sceneRect, QRectF(0, 0, 500, 400));

        // Blocking while the delay runs stores at once.
        Q_EMIT s.v.view->visibleSceneRectChanged();
        s.stateSaver->setBlocked(true);
        QCOMPARE(s.serializer->stores, 2);
        QVERIFY(!s.stateSaver->timer()->isActive());
        s.stateSaver->setBlocked(false);
        QVERIFY(!s.stateSaver->timer()->isActive());
    }

    void nothingWhileTheSceneIsCleared()
    {
        Savers s;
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
        QVERIFY(s.stateSaver->isPending());
        QVERIFY(s.stateSaver->timer()->isActive());

        // While blocked a failure waits for the release.
        s.stateSaver->setBlocked(true);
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
        Q_EMIT s.v.view->playbackToolbar()->playbackUpdated({ five, nine });
        fireTimer(s.stateSaver->timer());
        QCOMPARE(s.memory("items_images", 5, "playback_speed").toDouble(), 2.5);
        QCOMPARE(s.memory("items_images", 5, "playback_frame").toInt(), five->currentFrame());
        QVERIFY(!s.memory("items_images", 9, "playback_state").isNull());

        // A pan alone rewrites them, for the items still in the scene.
        s.v.scene->removeItems({ nine });
        delete nine;
        s.serializer->attributeIds.clear();
        five->setPlaybackSpeed(4.0f);
        Q_EMIT s.v.view->visibleSceneRectChanged();
        fireTimer(s.stateSaver->timer());
        QCOMPARE(s.serializer->attributeIds, QList<qint64> { 5 });
        QCOMPARE(s.memory("items_images", 5, "playback_speed").toDouble(), 4.0);
    }

    void viewScrollValuesAreTaken()
    {
        Savers s;
        s.drawing(1);
        s.v.show();
        s.v.scene->setSceneRect(-5000, -5000, 10000, 10000);
        s.v.view->horizontalScrollBar()->setValue(s.v.view->horizontalScrollBar()->minimum() + 40);
        s.v.view->verticalScrollBar()->setValue(s.v.view->verticalScrollBar()->minimum() + 90);
        Q_EMIT s.v.view->visibleSceneRectChanged();
        fireTimer(s.stateSaver->timer());
        QCOMPARE(s.serializer->lastStored.horizontalScroll, s.v.view->horizontalScrollBar()->value());
        QCOMPARE(s.serializer->lastStored.verticalScroll, s.v.view->verticalScrollBar()->value());
        QCOMPARE(s.memory("metadata", 0, "vertical_scroll").toInt(), s.v.view->verticalScrollBar()->value());
    }
};

QTEST_MAIN(TestSavers)
#include "tst_savers.moc"
