/*
 * Checks that adding and deleting items through the history can be undone and redone, and that
 * items are freed once and by the right owner. Tests make items with item(), hand them to the
 * scene or to a command, and then step the history back and forth. Who owns an item follows from
 * the last step: a command holds the items it keeps out of the scene, and the scene holds the
 * rest. The live counters must be back at zero after each test, so a leak in one test shows in its
 * own cleanup.
 */
#include "helper_CountedItem.h"

#include "commands/AddCommand.h"
#include "commands/DeleteCommand.h"
#include "commands/ItemTreeFunctions.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"

#include <QHash>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// A CountedGroup is not a CountedItem, so the two counters are separate and have to be added to
// get the number of objects still alive.
int alive()
{
    return CountedItem::alive + CountedGroup::alive;
}

} // namespace

// QTest runs each private slot between init() and cleanup(). A slot ending in _data supplies rows
// to the slot it is named after, and init() and cleanup() then run once for each row.
class TestAddDelete : public QObject
{
    Q_OBJECT

    std::unique_ptr<CommandHandler> m_history;
    std::unique_ptr<GridHandler> m_grid;
    std::unique_ptr<GraphicsScene> m_scene;
    // Not reset between tests: ids go on rising over the whole run, so tests here must not count
    // on a certain id.
    int m_nextId = 1;

    // Makes a 100 by 50 item with its top left corner at the given global point. Without a parent
    // it belongs to no scene yet, so the caller has to hand it to the scene or to a command, or it
    // leaks.
    CountedItem* item(GraphicsItem* parent, const QPointF& at)
    {
        auto* i = new CountedItem(m_nextId++, QRectF(0, 0, 100, 50));
        if (parent)
            i->setParentItem(parent);
        // Set after the parent, so that the point given is global whatever transform the parent
        // has.
        i->setGlobalTransform(QTransform::fromTranslate(at.x(), at.y()));
        return i;
    }

    // A group holding items at (1000, 1000) and (1200, 1000), re-centred on them, in the scene.
    CountedGroup* groupOfTwo(CountedItem*& a, CountedItem*& b)
    {
        auto* g = new CountedGroup(m_nextId++);
        g->setItemTransform(QTransform::fromTranslate(1000, 1000));
        a = item(g, QPointF(1000, 1000));
        b = item(g, QPointF(1200, 1000));
        m_scene->addItem(g, false);
        QSet<GraphicsItem*> changed;
        // Naming one child is enough to have its group re-centred over both. The set receives the
        // groups that changed, which is of no interest here.
        updateParentGroups({a}, changed);
        // The group is in the scene already, so this adds nothing new. Clearing the history
        // afterwards drops a command that is done, which leaves the group to the scene and lets
        // the test begin with an empty history.
        m_history->execute(new AddCommand(m_scene.get(), g));
        m_history->clear();
        return g;
    }

private Q_SLOTS:
    void init()
    {
        // The history and the grid come first, as the scene is given plain pointers to both.
        m_history = std::make_unique<CommandHandler>();
        m_grid = std::make_unique<GridHandler>();
        m_scene = std::make_unique<GraphicsScene>(nullptr, m_history.get(), m_grid.get());
        QCOMPARE(alive(), 0);
    }

    void cleanup()
    {
        // The history goes first, as in the program: the commands' items are out of the scene.
        m_history.reset();
        // The grid outlives the scene, which was given a plain pointer to it.
        m_scene.reset();
        m_grid.reset();
        QCOMPARE(alive(), 0);
    }

    void sceneAddIsOneUndoStep()
    {
        CountedItem* a = item(nullptr, QPointF(10, 10));
        CountedItem* b = item(nullptr, QPointF(20, 10));
        // With true the scene puts both items into one AddCommand on the history. With false, as
        // in most other tests, it adds them without leaving an entry.
        m_scene->addItems({a, b}, true);
        QCOMPARE(m_scene->graphicsItems().size(), 2);
        QVERIFY(qobject_cast<AddCommand*>(m_history->lastCommand()));
        m_history->undo();
        QVERIFY(m_scene->isEmpty());
        QVERIFY(!m_history->canUndo());
        m_history->redo();
        QCOMPARE(m_scene->graphicsItems().size(), 2);
        QCOMPARE(a->globalTransform(), QTransform::fromTranslate(10, 10));
    }

    void commandMessageReachesHistory()
    {
        CountedItem* a = item(nullptr, QPointF());
        m_scene->addItem(a, true);
        QSignalSpy messages(m_history.get(), &CommandHandler::commandMessage);
        // Emitted on the command itself: the history has to pass on the messages of a command it
        // holds, even after the command has run.
        Q_EMIT m_history->lastCommand()->commandMessage(QStringLiteral("Reached maximum size"));
        QCOMPARE(messages.count(), 1);
    }

    // Live items through every way the history can end a command.
    void ownership_data()
    {
        QTest::addColumn<bool>("isDelete");
        QTest::addColumn<QString>("ending");
        // Follows from the state in which the command ends. An add that is undone, or a delete
        // that is done, keeps the two items out of the scene and frees them with itself: 0. In the
        // other two states the items are in the scene and outlive the command: 2.
        QTest::addColumn<int>("aliveAfter");
        QTest::newRow("add undone, redo tail discarded") << false << "discard" << 0;
        QTest::newRow("add undone, history cleared") << false << "clear" << 0;
        QTest::newRow("add undone, replaced by a new command") << false << "new command" << 0;
        QTest::newRow("add done, history cleared") << false << "clear done" << 2;
        QTest::newRow("add done, trimmed") << false << "trim" << 2;
        QTest::newRow("delete done, trimmed") << true << "trim" << 0;
        QTest::newRow("delete done, history cleared") << true << "clear done" << 0;
        QTest::newRow("delete undone, redo tail discarded") << true << "discard" << 2;
        QTest::newRow("delete undone, history cleared") << true << "clear" << 2;
    }

    void ownership()
    {
        QFETCH(bool, isDelete);
        QFETCH(QString, ending);
        QFETCH(int, aliveAfter);
        CountedItem* a = item(nullptr, QPointF());
        CountedItem* b = item(nullptr, QPointF(50, 0));
        // Both kinds begin with the items in the scene. The delete takes them out, while the add
        // finds them there and leaves them, hence the counts of 0 and 2 after execute.
        m_scene->addItems({a, b}, false);
        QCOMPARE(alive(), 2);
        if (isDelete)
            m_history->execute(new DeleteCommand(m_scene.get(), {a, b}));
        else
            m_history->execute(new AddCommand(m_scene.get(), {a, b}));
        QCOMPARE(m_scene->graphicsItems().size(), isDelete ? 0 : 2);
        m_history->undo();
        QCOMPARE(m_scene->graphicsItems().size(), isDelete ? 2 : 0);
        m_history->redo();
        // Neither undo nor redo may free or copy an item; they just move it in and out of the
        // scene.
        QCOMPARE(alive(), 2);

        // These endings need the command in the redo tail, so it is undone first. The others end
        // it while it is done.
        if (ending == "discard" || ending == "clear" || ending == "new command")
            m_history->undo();
        if (ending == "discard") {
            m_history->discardRedoHistory();
        } else if (ending == "clear" || ending == "clear done") {
            m_history->clear();
        } else if (ending == "new command") {
            auto* c = item(nullptr, QPointF());
            m_scene->addItem(c, true);
        } else if (ending == "trim") {
            // With room for one entry, adding c pushes the older command out. c is then taken out
            // of the scene and its own command, which is done and so does not own it, is cleared,
            // which leaves c to be deleted by hand.
            m_history->setUndoLimit(1);
            auto* c = item(nullptr, QPointF());
            m_scene->addItem(c, true);
            m_scene->removeItem(c);
            m_history->clear();
            delete c;
        }
        // The two undone items went with the redo entry that the new command replaced, and c is
        // the one left. This row therefore returns before its aliveAfter is looked at.
        if (ending == "new command") {
            QCOMPARE(alive(), 1);
            return;
        }
        QCOMPARE(alive(), aliveAfter);
        // Survivors must all be in the scene; an item alive outside it would have no owner left.
        QCOMPARE(m_scene->graphicsItems().size(), aliveAfter);
    }

    void addedGroupTakesItsListedChild()
    {
        auto* g = new CountedGroup(m_nextId++);
        CountedItem* child = item(g, QPointF(5, 5));
        m_scene->addItem(g, false);
        // The child is listed ahead of its group, so dropping it cannot depend on having met the
        // group first. Kept in the list, it would be moved on its own as well as with the group.
        auto* command = new AddCommand(m_scene.get(), {child, g});
        QCOMPARE(command->items(), QList<GraphicsItem*>{g});
        m_history->execute(command);
        m_history->undo();
        QVERIFY(m_scene->isEmpty());
        // The child leaves the scene with its group and stays attached to it, so that redo brings
        // back the pair.
        QVERIFY(!child->scene());
        QCOMPARE(child->parentItem(), g);
        m_history->redo();
        QCOMPARE(m_scene->graphicsItems().size(), 2);
        QCOMPARE(child->parentItem(), g);
    }

    void redoDoesNotAddTwice()
    {
        CountedItem* a = item(nullptr, QPointF());
        m_scene->addItem(a, false);
        QSignalSpy added(m_scene.get(), &GraphicsScene::itemAdded);
        m_history->execute(new AddCommand(m_scene.get(), a));
        // The item was in the scene before the command ran, so execute must skip it without
        // announcing it again.
        QCOMPARE(added.count(), 0);
        QCOMPARE(m_scene->graphicsItems().size(), 1);
    }

    void deletingLastChildrenDeletesGroup()
    {
        CountedItem *a, *b;
        CountedGroup* g = groupOfTwo(a, b);
        const QTransform aAt = a->globalTransform();
        const QTransform bAt = b->globalTransform();
        auto* command = new DeleteCommand(m_scene.get(), {a, b});
        // Deleting both children would leave the group empty, so the command deletes the group
        // instead and its children go along with it.
        QCOMPARE(command->items(), QList<GraphicsItem*>{g});
        m_history->execute(command);
        QVERIFY(m_scene->isEmpty());
        m_history->undo();
        QCOMPARE(m_scene->graphicsItems().size(), 3);
        QCOMPARE(a->parentItem(), g);
        QVERIFY(nearlyEqual(a->globalTransform(), aAt));
        QVERIFY(nearlyEqual(b->globalTransform(), bAt));
        // Re-centred on its children: (1000,1000)-(1300,1050) grown by 10.
        QVERIFY(nearlyEqual(g->globalTransform(), QTransform::fromTranslate(1150, 1025)));
        // The children span 300 by 50. Grown by 10 on each side that is 320 by 70, and half of
        // each lies on either side of the centre: -160 and -35.
        QCOMPARE(g->boundingRect(), QRectF(-160, -35, 320, 70));
    }

    void deletingOneChildRecentresGroup()
    {
        CountedItem *a, *b;
        CountedGroup* g = groupOfTwo(a, b);
        const QTransform bAt = b->globalTransform();
        m_history->execute(new DeleteCommand(m_scene.get(), a));
        QCOMPARE(m_scene->graphicsItems().size(), 2);
        QVERIFY(nearlyEqual(b->globalTransform(), bAt));
        // Only b is left, covering (1200,1000)-(1300,1050), so the group moves to that centre. b
        // must not move with it, which is why its global transform is compared first.
        QVERIFY(nearlyEqual(g->globalTransform(), QTransform::fromTranslate(1250, 1025)));
        QCOMPARE(g->boundingRect(), QRectF(-60, -35, 120, 70));
        // The group is not among the deleted items, yet its transform and bounds changed, so the
        // command has to report it.
        QVERIFY(qobject_cast<DeleteCommand*>(m_history->lastCommand())->changedItems().contains(g));
    }

    void undoRestoresPlaceAfterParentMoved()
    {
        CountedItem *a, *b;
        CountedGroup* g = groupOfTwo(a, b);
        const QTransform aAt = a->globalTransform();
        m_history->execute(new DeleteCommand(m_scene.get(), a));
        // The group travels with its remaining child.
        g->setGlobalTransform(g->globalTransform() * QTransform().rotate(40) * QTransform::fromTranslate(-300, 77));
        m_history->undo();
        QCOMPARE(a->parentItem(), g);
        // The item returns to its old global place. Restoring its old transform relative to the
        // group would put it elsewhere, as the group has been turned and shifted since.
        QVERIFY(nearlyEqual(a->globalTransform(), aAt));
    }

    void largeDeleteRestoresTree_data()
    {
        // topFirst sets whether the doomed items are listed by falling or rising z.
        // stackedAgainstKeys makes the z order of the top-level items the reverse of their key
        // order, so that a restore which mistakes one order for the other shows.
        QTest::addColumn<bool>("topFirst");
        QTest::addColumn<bool>("stackedAgainstKeys");
        QTest::newRow("listed bottom first") << false << false;
        QTest::newRow("listed top first") << true << false;
        QTest::newRow("stacked against the keys") << false << true;
    }

    void largeDeleteRestoresTree()
    {
        // A delete large enough for the scene's bulk removal: top-level items, whole groups (deleted
        // with them) and part of a group (re-centred), undone, redone and undone again without an
        // event loop turn in between, as a quick undo and redo would. Every item must come back under
        // its parent, at its key, stacking value and place, and every parent's children in their order.
        QFETCH(bool, topFirst);
        QFETCH(bool, stackedAgainstKeys);
        QList<GraphicsItem*> topLevel;
        for (int i = 0; i < 150; ++i) {
            // Thirty to a row, 120 apart and 60 from row to row, so 100 by 50 items do not
            // overlap: item 31 lands at (120, 60).
            CountedItem* it = item(nullptr, QPointF(i % 30 * 120, i / 30 * 60));
            m_scene->addItem(it, false);
            topLevel << it;
        }
        QList<GraphicsItem*> groups;
        for (int g = 0; g < 6; ++g) {
            auto* group = new CountedGroup(m_nextId++);
            // Five children 110 apart span 540, less than the 700 between groups. Child 3 of group
            // 0, for instance, lands at (330, 1080).
            group->setItemTransform(QTransform::fromTranslate(g * 700, 1000));
            for (int c = 0; c < 5; ++c)
                item(group, QPointF(g * 700 + c * 110, 1000 + c % 2 * 80));
            m_scene->addItem(group, false);
            QSet<GraphicsItem*> changed;
            updateParentGroups(group->childGraphicsItems(false), changed);
            groups << group;
        }
        if (stackedAgainstKeys) {
            // The first of the 156 top-level items in key order gets z 156 and the last gets 1.
            const QList<GraphicsItem*> inKeyOrder = m_scene->orderedChildren(nullptr);
            for (qsizetype i = 0; i < inKeyOrder.size(); ++i)
                inKeyOrder[i]->setZValue(double(inKeyOrder.size() - i));
        }

        // What an item must get back on undo. The pointers used as keys stay valid throughout, as
        // the history keeps the deleted items alive.
        struct Placement
        {
            GraphicsItem* parent;
            BigRational key;
            double z;
            QTransform global;
        };
        QHash<GraphicsItem*, Placement> placements;
        QHash<GraphicsItem*, QList<GraphicsItem*>> childOrder;
        for (GraphicsItem* it : m_scene->graphicsItems())
            placements.insert(it, {it->parentGraphicsItem(), it->orderValue(), it->zValue(), it->globalTransform()});
        // A null parent stands for the top level, whose order is checked like that of the groups.
        for (GraphicsItem* parent : QList<GraphicsItem*>{nullptr} + groups)
            childOrder.insert(parent, m_scene->orderedChildren(parent));
        // Collects every deviation as text instead of stopping at the first, so that comparing
        // with an empty list prints all of them. Parent, key and z must match exactly, the
        // transform within the tolerance of nearlyEqual().
        const auto differences = [&]() {
            QStringList found;
            if (m_scene->graphicsItems().size() != placements.size())
                found << QStringLiteral("%1 items").arg(m_scene->graphicsItems().size());
            for (auto it = placements.cbegin(); it != placements.cend(); ++it) {
                GraphicsItem* i = it.key();
                if (i->scene() != m_scene.get() || i->parentGraphicsItem() != it->parent || i->orderValue() != it->key
                    || i->zValue() != it->z || !nearlyEqual(i->globalTransform(), it->global))
                    found << QStringLiteral("item %1 misplaced").arg(i->getId());
            }
            for (auto it = childOrder.cbegin(); it != childOrder.cend(); ++it) {
                if (m_scene->orderedChildren(it.key()) != it.value())
                    found << QStringLiteral("children of %1 reordered").arg(it.key() ? it.key()->getId() : 0);
            }
            return found;
        };

        // Every third top-level item makes 50, all children of groups 0 to 3 make 20, and two
        // children of group 5 bring the list to 72. Group 4 stays whole.
        QList<GraphicsItem*> doomed;
        for (qsizetype i = 0; i < topLevel.size(); i += 3)
            doomed << topLevel[i];
        for (int g = 0; g < 4; ++g)
            doomed << groups[g]->childGraphicsItems(false);
        const QList<GraphicsItem*> partial = groups[5]->childGraphicsItems(false);
        doomed << partial[1] << partial[3];
        // Stable, so that items of equal z stay in the order in which they were listed above.
        std::stable_sort(doomed.begin(), doomed.end(), [topFirst](const GraphicsItem* a, const GraphicsItem* b) {
            return topFirst ? a->zValue() > b->zValue() : a->zValue() < b->zValue();
        });
        QVERIFY(doomed.size() >= 64);
        // The four groups emptied by losing all their children go too, though they are not listed:
        // 186 - 72 - 4 = 110 items stay.
        const qsizetype left = placements.size() - doomed.size() - 4;

        m_history->execute(new DeleteCommand(m_scene.get(), doomed));
        QCOMPARE(m_scene->graphicsItems().size(), left);
        m_history->undo();
        QCOMPARE(differences(), QStringList());
        m_history->redo();
        QCOMPARE(m_scene->graphicsItems().size(), left);
        for (int g = 0; g < 4; ++g)
            QVERIFY(!groups[g]->scene());
        m_history->undo();
        QCOMPARE(differences(), QStringList());
    }

    void duplicatesAreOwnedOnce()
    {
        CountedItem* a = item(nullptr, QPointF());
        m_scene->addItem(a, false);
        // The repeat and the null are dropped from the list. If the item were kept twice, clearing
        // the history would delete it twice.
        auto* command = new DeleteCommand(m_scene.get(), {a, a, nullptr});
        QCOMPARE(command->items(), QList<GraphicsItem*>{a});
        m_history->execute(command);
        m_history->clear();
        QCOMPARE(alive(), 0);
    }

    void sceneGoneFirstLeavesOnlyOwnedItems()
    {
        CountedItem* a = item(nullptr, QPointF());
        CountedItem* b = item(nullptr, QPointF());
        m_scene->addItems({a, b}, false);
        m_history->execute(new DeleteCommand(m_scene.get(), a));
        // The reverse of the order in cleanup(). b is in the scene and goes with it, while a is
        // held by the delete that is done and has to survive until the history goes.
        m_scene.reset();
        QCOMPARE(alive(), 1);
        m_history.reset();
        QCOMPARE(alive(), 0);
    }
};

QTEST_MAIN(TestAddDelete)
#include "tst_adddelete.moc"
