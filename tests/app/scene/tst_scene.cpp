/*
 * Puts a new scene through adding, parenting, moving, selecting, removing, deleting and clearing,
 * and compares the resulting lists, keys, z values and scene rectangle with values worked out by
 * hand. A signal log is created after the setup of a test, so it holds just what the step under
 * test emits, and recorded assertions show which calls were refused or reported. Two small
 * commands drive the scene through the command history. Items in the scene belong to it, while an
 * item taken out belongs to the test, which has to delete it or put it back.
 */
#include "helper_TestItem.h"

#include "history/BaseCommand.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"

#include "core/GeometryUtils.h"

#include <QGraphicsView>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <ctime>
#include <limits>
#include <memory>

namespace {

// A null item stands for the top level, so a log line ending in "null" speaks of the list of
// parentless items.
QString name(const GraphicsItem* item)
{
    return item ? QString::number(item->getId()) : QStringLiteral("null");
}

// Records every registry signal of a scene as one line, in emission order.
class SignalLog : public QObject
{
public:
    // Recording starts here, so whatever was added before is absent from the lines. The log is the
    // context object of the connections, which therefore end with it. Booleans are written as 0
    // and 1.
    explicit SignalLog(GraphicsScene* scene)
    {
        connect(scene, &GraphicsScene::aboutToClear, this, [this] { lines << "aboutToClear"; });
        connect(scene, &GraphicsScene::clearedChanged, this,
                [this](bool cleared) { lines << QStringLiteral("clearedChanged %1").arg(cleared); });
        connect(scene, &GraphicsScene::itemCountChanged, this,
                [this](int count) { lines << QStringLiteral("itemCountChanged %1").arg(count); });
        connect(scene, &GraphicsScene::itemAboutToBeAdded, this, [this](int index, GraphicsItem* parent) {
            lines << QStringLiteral("itemAboutToBeAdded %1 %2").arg(index).arg(name(parent));
        });
        connect(scene, &GraphicsScene::itemAdded, this,
                [this](GraphicsItem* item) { lines << QStringLiteral("itemAdded %1").arg(name(item)); });
        connect(scene, &GraphicsScene::itemAboutToBeRemoved, this,
                [this](GraphicsItem* item) { lines << QStringLiteral("itemAboutToBeRemoved %1").arg(name(item)); });
        connect(scene, &GraphicsScene::itemRemoved, this,
                [this](GraphicsItem* item) { lines << QStringLiteral("itemRemoved %1").arg(name(item)); });
        // Before a move the signal carries the destination: the new parent and the index there.
        connect(scene, &GraphicsScene::itemAboutToMove, this, [this](GraphicsItem* item, int index, GraphicsItem* parent) {
            lines << QStringLiteral("itemAboutToMove %1 %2 %3").arg(name(item)).arg(index).arg(name(parent));
        });
        // After a move the signal carries the place that was left: the old index and the old
        // parent. Moving the first of three top-level items to the end logs "itemMoved 1 0 null".
        connect(scene, &GraphicsScene::itemMoved, this, [this](GraphicsItem* item, int index, GraphicsItem* parent) {
            lines << QStringLiteral("itemMoved %1 %2 %3").arg(name(item)).arg(index).arg(name(parent));
        });
        connect(scene, &GraphicsScene::itemSelected, this, [this](GraphicsItem* item, bool selected) {
            lines << QStringLiteral("itemSelected %1 %2").arg(name(item)).arg(selected);
        });
    }
    // Tests clear this between steps to look at one step alone.
    QStringList lines;
};

// Adds its items in redo and takes them out in undo, as the undoable add does.
class TestAddCommand : public BaseCommand
{
public:
    TestAddCommand(GraphicsScene* scene, const QList<GraphicsItem*>& items)
        : m_scene(scene)
        , m_items(items)
    {
    }
    void redo() override
    {
        // The false matters: with true the scene would ask the command factory for another command
        // instead of adding the item directly.
        for (GraphicsItem* item : m_items)
            m_scene->addItem(item, false);
        Q_EMIT commandMessage(QStringLiteral("added"));
        setDone(true);
    }
    void undo() override
    {
        // removeItem takes the item out without deleting it, so the pointers kept here are still
        // valid for the next redo.
        for (GraphicsItem* item : m_items)
            m_scene->removeItem(item);
        setDone(false);
    }
    bool hasChanges() const override { return true; }

private:
    GraphicsScene* m_scene;
    QList<GraphicsItem*> m_items;
};

// Moves one item without touching the registries.
class TestMoveCommand : public BaseCommand
{
public:
    TestMoveCommand(GraphicsItem* item, const QTransform& to)
        : m_item(item)
        , m_from(item->transform())
        , m_to(to)
    {
    }
    void redo() override
    {
        m_item->setItemTransform(m_to);
        setDone(true);
    }
    void undo() override
    {
        m_item->setItemTransform(m_from);
        setDone(false);
    }
    bool hasChanges() const override { return true; }

private:
    GraphicsItem* m_item;
    QTransform m_from;
    QTransform m_to;
};

// Comparing ids instead of pointers makes a failed comparison readable. The list must not contain
// null, since the items are dereferenced unchecked.
QList<qint64> ids(const QList<GraphicsItem*>& items)
{
    QList<qint64> result;
    for (const GraphicsItem* item : items)
        result << item->getId();
    return result;
}

} // namespace

// The scene's registries: ids, sibling order, z values and keys handed out, moves, selection, the
// cleared state and the scene rect.
class TestScene : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CommandHandler> m_history;
    std::unique_ptr<GridHandler> m_grid;
    // Declared last, and so destroyed first, because the scene is given raw pointers to the two
    // objects above.
    std::unique_ptr<GraphicsScene> m_scene;

    // Setting a parent that is in the scene already brings the child in and registers it, which
    // childrenAreOrderedByKey relies on. For such a child the addItem call below must not register
    // it a second time.
    TestItem* add(qint64 id, GraphicsItem* parent = nullptr)
    {
        auto* item = new TestItem(id);
        if (parent)
            item->setParentItem(parent);
        m_scene->addItem(item, false);
        return item;
    }

    // The processor time of this thread, in nanoseconds: what a step costs, however long a busy
    // machine keeps the thread waiting for a core.
    static qint64 threadCpuNs()
    {
        timespec used {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
        // The seconds are widened before the multiplication, because a 32-bit product would
        // overflow from 3 seconds on.
        return qint64(used.tv_sec) * 1000000000 + used.tv_nsec;
    }

    // The processor time it takes to find the items under a point of a board of items and to clear
    // the scene of them: a pile where they all overlap, or the same items side by side. -1 when
    // the query missed the pile or the cleared scene still finds items.
    qint64 boardQueryAndClearNs(int count, bool pile)
    {
        QList<GraphicsItem*> items;
        for (int i = 0; i < count; ++i) {
            auto* item = new TestItem(i + 1, QRectF(0, 0, 180, 130));
            // In the pile the 180 by 130 items start within 400 by 300 units and so overlap
            // heavily. Side by side they stand 300 units apart, 100 to a row, and do not touch.
            item->setItemTransform(pile ? QTransform::fromTranslate(i % 400, (i * 7) % 300)
                                        : QTransform::fromTranslate((i % 100) * 300, (i / 100) * 300));
            items.append(item);
        }
        m_scene->addItems(items, false);
        // The scene rectangle is grown before the clock starts, so this cost is not part of the
        // result.
        m_scene->updateSceneRect();
        // In the pile, an item covers this point if it starts at x 120 to 300 and y 70 to 200,
        // which holds for roughly a fifth of them. The check below asks for more than a tenth, 500
        // of 5000. Side by side, (310, 10) lies in the second item, which starts at (300, 0), so
        // the count must be at least 2.
        const QPointF inside = pile ? QPointF(300, 200) : QPointF(310, 10);
        const qint64 start = threadCpuNs();
        // The framework indexes new items when it is first asked for items in an area, so this
        // query pays for the indexing as well as for the search.
        const bool found = m_scene->items(inside).size() > (pile ? count / 10 : 0);
        m_scene->clearScene();
        const qint64 elapsed = threadCpuNs() - start;
        // Asked after the time was taken, so that checking the result does not count.
        const bool cleared = m_scene->items(inside).isEmpty();
        // Deletions posted with deleteLater would otherwise wait for an event loop. Running them
        // here keeps them out of the measured time and out of the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return found && cleared ? elapsed : -1;
    }

private Q_SLOTS:
    void init()
    {
        m_history = std::make_unique<CommandHandler>();
        m_grid = std::make_unique<GridHandler>();
        // The scene gets no parent, which leaves the unique_ptr as its one owner. Being new for
        // each test, it lets the tests reuse small ids and count on fresh keys and z values.
        m_scene = std::make_unique<GraphicsScene>(nullptr, m_history.get(), m_grid.get());
    }

    // The scene goes first because it was given pointers to the other two. The factory is static
    // and outlives the scene: left in place, it would make addWithCommandWithoutFactoryStillAdds
    // find the one set by addWithCommand.
    void cleanup()
    {
        m_scene.reset();
        m_history.reset();
        m_grid.reset();
        GraphicsScene::setAddCommandFactory(nullptr);
    }

    void newScene()
    {
        QVERIFY(m_scene->isCleared());
        QVERIFY(m_scene->isEmpty());
        QCOMPARE(m_scene->sceneRect(), QRectF(0, 0, 1, 1));
        QVERIFY(m_scene->orderedChildren(nullptr).isEmpty());
        // An item without a z value of its own gets topZ() + 1, so 0 here makes the first one
        // start at 1.
        QCOMPARE(m_scene->topZ(), 0.0);
        QCOMPARE(m_scene->bottomZ(), -1.0);
    }

    void addingHandsOutZAndKeys()
    {
        SignalLog log(m_scene.get());
        TestItem* first = add(7);
        // The index is announced before the item is listed, and the count follows once it is. The
        // cleared state ends last, and it is reported for the first item because the scene was
        // empty until then.
        QCOMPARE(log.lines, (QStringList{"itemAboutToBeAdded 0 null", "itemAdded 7", "itemCountChanged 1",
                                         "clearedChanged 0"}));
        QCOMPARE(first->zValue(), 1.0);
        QCOMPARE(first->orderValue(), BigRational(1));
        TestItem* second = add(8);
        QCOMPARE(second->zValue(), 2.0);
        QCOMPARE(second->orderValue(), BigRational(2));
        QCOMPARE(m_scene->itemById(7), first);
        // The result follows the order of the requested ids, and an unknown id such as 99 is left
        // out instead of yielding a null.
        QCOMPARE(m_scene->itemsByIds({8, 99, 7}), (QList<GraphicsItem*>{second, first}));
        QCOMPARE(m_scene->graphicsItems(), (QList<GraphicsItem*>{first, second}));
        QVERIFY(!m_scene->itemById(99));

        auto* raised = new TestItem(9);
        // A z value set beforehand is kept and raises the top, so the next item without one gets 5
        // + 1 = 6. The later item with z 3 lies below the top and leaves it at 6.
        raised->setZValue(5);
        m_scene->addItem(raised, false);
        QCOMPARE(m_scene->topZ(), 5.0);
        QCOMPARE(add(10)->zValue(), 6.0);
        auto* lower = new TestItem(11);
        lower->setZValue(3);
        m_scene->addItem(lower, false);
        QCOMPARE(m_scene->topZ(), 6.0);
    }

    void childrenAreOrderedByKey()
    {
        TestItem* parent = add(1);
        auto* a = new TestItem(2);
        a->setOrderValue(BigRational(3));
        a->setParentItem(parent);
        // This child has no key, so it gets one past the last sibling: 3 + 1 = 4. The next child
        // brings 1/2 and goes to the front, which gives the ids 4, 2, 3.
        auto* b = new TestItem(3);
        b->setParentItem(parent);
        auto* c = new TestItem(4);
        c->setOrderValue(BigRational(1) / BigRational(2));
        c->setParentItem(parent);
        // The children enter the scene with their parent's registry already in place.
        QCOMPARE(ids(m_scene->orderedChildren(parent)), (QList<qint64>{4, 2, 3}));
        QCOMPARE(b->orderValue(), BigRational(4));
        QCOMPARE(ids(m_scene->orderedChildren(nullptr)), (QList<qint64>{1}));

        // An equal key goes before the sibling that holds it.
        SignalLog log(m_scene.get());
        auto* d = new TestItem(5);
        d->setOrderValue(BigRational(3));
        d->setParentItem(parent);
        // The first number is the index and the second the parent's id. Key 3 is held by item 2 at
        // index 1, so the new item takes index 1 and pushes item 2 back.
        QCOMPARE(log.lines.first(), QStringLiteral("itemAboutToBeAdded 1 1"));
        QCOMPARE(ids(m_scene->orderedChildren(parent)), (QList<qint64>{4, 5, 2, 3}));
        QVERIFY(m_scene->orderedChildren(d).isEmpty());
    }

    void equalKeysGoBeforeTheSiblingsThatHoldThem_data()
    {
        // The children's keys in the order they enter; their ids are 10, 11, ... in that order.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<qint64>>("order");
        QTest::newRow("all one key") << QList<int>{1, 1, 1, 1} << QList<qint64>{13, 12, 11, 10};
        // Among several equal keys the new item goes before the first holder. After the keys 2, 3,
        // 2, 1 the order is 13, 12, 10, 11; the last key 2 then goes before 12, which gives 13,
        // 14, 12, 10, 11.
        QTest::newRow("the first sibling's key") << QList<int>{2, 3, 2, 1, 2} << QList<qint64>{13, 14, 12, 10, 11};
        QTest::newRow("the last sibling's key") << QList<int>{1, 2, 2} << QList<qint64>{10, 12, 11};
    }

    void equalKeysGoBeforeTheSiblingsThatHoldThem()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QList<qint64>, order);
        TestItem* parent = add(1);
        for (int i = 0; i < keys.size(); ++i) {
            auto* child = new TestItem(10 + i);
            // The key has to be set before the parent, because entering the scene is what places
            // the child by its key.
            child->setOrderValue(BigRational(keys.at(i)));
            child->setParentItem(parent);
        }
        QCOMPARE(ids(m_scene->orderedChildren(parent)), order);
    }

    void invalidAdditionsAreReported()
    {
        AssertRecorder recorder;
        // A missing id is reported, but the item still enters the scene, which then owns it.
        auto* noId = new TestItem(GraphicsItem::InvalidId);
        m_scene->addItem(noId, false);
        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY(recorder.messages[0].startsWith("Assert (item->getId() != GraphicsItem::InvalidId): Adding an item"));
        QCOMPARE(noId->scene(), m_scene.get());

        recorder.messages.clear();
        auto* outsideParent = new TestItem(50);
        // The parent stays outside the scene, so the guard deletes it together with the child.
        // Unlike the missing id, a child of an outside parent is refused altogether.
        std::unique_ptr<GraphicsItem> guard(outsideParent);
        auto* child = new TestItem(51);
        child->setParentItem(outsideParent);
        m_scene->addItem(child, false);
        QCOMPARE(recorder.messages,
                 QStringList{"Assert (item->parentItem()->scene()): Trying to add a child of an item that is not in "
                             "the scene is not supported."});
        QVERIFY(!child->scene());
        QVERIFY(!m_scene->itemById(51));
    }

    // The second addition is reported but still goes through: both items are in the scene, and the
    // id leads to the later one.
    void duplicateIdKeepsLaterItem()
    {
        AssertRecorder recorder;
        TestItem* first = add(3);
        TestItem* second = add(3);
        QCOMPARE(recorder.messages,
                 QStringList{"Assert (!itemsById.value(item->getId(), nullptr)): Trying to register an item with an id "
                             "that already exists!"});
        QCOMPARE(m_scene->itemById(3), second);
        // Removing the earlier item leaves the later one reachable by its id.
        m_scene->removeItem(first);
        // The removed item belongs to the test. Neither its removal nor its deletion may produce
        // another report, hence the count of 1 below.
        delete first;
        QCOMPARE(m_scene->itemById(3), second);
        QCOMPARE(recorder.messages.size(), 1);
    }

    void removalUnregisters()
    {
        TestItem* parent = add(1);
        TestItem* child = add(2, parent);
        TestItem* other = add(3);
        SignalLog log(m_scene.get());
        m_scene->removeItem(parent);
        // Removing the parent unregisters its child as well. The parent goes first, and the count
        // drops item by item from 3 to 2 to 1.
        QCOMPARE(log.lines, (QStringList{"itemAboutToBeRemoved 1", "itemRemoved 1", "itemCountChanged 2",
                                         "itemAboutToBeRemoved 2", "itemRemoved 2", "itemCountChanged 1"}));
        QCOMPARE(m_scene->graphicsItems(), (QList<GraphicsItem*>{other}));
        QCOMPARE(m_scene->orderedChildren(nullptr), (QList<GraphicsItem*>{other}));
        QVERIFY(m_scene->orderedChildren(parent).isEmpty());
        // The subtree stays together outside the scene.
        QCOMPARE(child->parentGraphicsItem(), parent);
        // Deletes the child too, because the two are still parent and child.
        delete parent;
    }

    void moveWithinParent()
    {
        TestItem* a = add(1);
        TestItem* b = add(2);
        TestItem* c = add(3);
        SignalLog log(m_scene.get());
        m_scene->moveItem(a, BigRational(10), nullptr);
        // The keys are 1, 2 and 3, so key 10 belongs at the end. The announced index is 3, not 2,
        // because the moved item is still counted in the list.
        QCOMPARE(log.lines, (QStringList{"itemAboutToMove 1 3 null", "itemMoved 1 0 null"}));
        QCOMPARE(m_scene->orderedChildren(nullptr), (QList<GraphicsItem*>{b, c, a}));
        QCOMPARE(a->orderValue(), BigRational(10));

        // The same position again: nothing changes, not even the key.
        log.lines.clear();
        // The order is now b, c, a with the keys 2, 3 and 10. A key of 5/2 falls between 2 and 10,
        // where c already stands, so the call does nothing and c keeps its 3.
        m_scene->moveItem(c, BigRational(5) / BigRational(2), nullptr);
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(c->orderValue(), BigRational(3));

        m_scene->moveItem(a, BigRational(1), nullptr);
        QCOMPARE(m_scene->orderedChildren(nullptr), (QList<GraphicsItem*>{a, b, c}));

        // Forward into the middle: the index announced counts the item itself, the place taken does
        // not.
        log.lines.clear();
        m_scene->moveItem(a, BigRational(5) / BigRational(2), nullptr);
        QCOMPARE(log.lines, (QStringList{"itemAboutToMove 1 2 null", "itemMoved 1 0 null"}));
        QCOMPARE(m_scene->orderedChildren(nullptr), (QList<GraphicsItem*>{b, a, c}));
        // Backwards.
        m_scene->moveItem(c, BigRational(1), nullptr);
        QCOMPARE(m_scene->orderedChildren(nullptr), (QList<GraphicsItem*>{c, b, a}));
    }

    void moveToOtherParentKeepsPlace()
    {
        TestItem* group = add(1);
        // The group's own scale and offset make the place in the scene worth checking: its origin
        // lies at (10, 10) and its content is doubled.
        group->setItemTransform(QTransform::fromScale(2, 2).translate(5, 5));
        TestItem* inGroup = add(2, group);
        TestItem* loose = add(3);
        loose->setItemTransform(QTransform::fromTranslate(40, 50));
        loose->setSelected(true);

        SignalLog log(m_scene.get());
        // The item already in the group holds key 1, so 1/2 puts the newcomer at index 0 there.
        // The log names that destination first and then the place left, index 1 at the top level.
        loose->move(BigRational(1) / BigRational(2), group);
        QCOMPARE(log.lines, (QStringList{"itemAboutToMove 3 0 1", "itemMoved 3 1 null"}));
        QCOMPARE(loose->parentGraphicsItem(), group);
        // The item stays put in the scene, so its local transform has to change. Within the group
        // its origin becomes (15, 20), since (15 + 5) * 2 = 40 and (20 + 5) * 2 = 50, at half
        // scale.
        QCOMPARE(loose->globalTransform(), QTransform::fromTranslate(40, 50));
        QCOMPARE(m_scene->orderedChildren(group), (QList<GraphicsItem*>{loose, inGroup}));
        QCOMPARE(m_scene->orderedChildren(nullptr), (QList<GraphicsItem*>{group}));
        // The selection survives the change of parent, and the new parent counts the item among
        // its selected children.
        QCOMPARE(group->selectedChildren(), 1);
        QCOMPARE(m_scene->selection(), (QList<GraphicsItem*>{loose}));
    }

    void refusedMovesChangeNothing_data()
    {
        // Items: 1 and 2 top level, 3 a child of 1 and 4 a child of 3; 5 is outside the scene.
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("newParent"); // 0: top level
        // The first four rows would put an item below itself and so close a loop in the tree. The
        // other three involve the item outside the scene, as the moved item or as the new parent.
        QTest::newRow("into itself") << 1 << 1;
        QTest::newRow("into its child") << 1 << 3;
        QTest::newRow("into its grandchild") << 1 << 4;
        QTest::newRow("child into itself") << 3 << 3;
        QTest::newRow("outside item to top level") << 5 << 0;
        QTest::newRow("outside item into the scene") << 5 << 1;
        QTest::newRow("into an outside parent") << 2 << 5;
    }

    void refusedMovesChangeNothing()
    {
        QFETCH(int, moved);
        QFETCH(int, newParent);
        TestItem* a = add(1);
        TestItem* b = add(2);
        TestItem* c = add(3, a);
        TestItem* d = add(4, c);
        auto* stray = new TestItem(5);
        std::unique_ptr<GraphicsItem> guard(stray);
        const QList<GraphicsItem*> items{a, b, c, d, stray};
        // Reads the parents of the five items in list order, so the state before and after the
        // refused move can be compared in one step.
        const auto parents = [&] {
            QList<GraphicsItem*> result;
            for (GraphicsItem* item : items)
                result << item->parentGraphicsItem();
            return result;
        };
        const QList<GraphicsItem*> parentsBefore = parents();
        const QTransform strayPlace = QTransform::fromTranslate(30, 40);
        // An accepted move to another parent rewrites the transform, so a distinct place shows
        // whether a refused one touched it.
        stray->setItemTransform(strayPlace);

        AssertRecorder asserts;
        SignalLog log(m_scene.get());
        m_scene->moveItem(items.at(moved - 1), BigRational(7), newParent ? items.at(newParent - 1) : nullptr);
        // The refusal is reported once and happens before any signal, so listeners do not see a
        // move begin that does not end.
        QCOMPARE(asserts.messages.size(), 1);
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(parents(), parentsBefore);
        QCOMPARE(m_scene->orderedChildren(nullptr), (QList<GraphicsItem*>{a, b}));
        QCOMPARE(m_scene->orderedChildren(a), (QList<GraphicsItem*>{c}));
        QCOMPARE(m_scene->orderedChildren(c), (QList<GraphicsItem*>{d}));
        QCOMPARE(m_scene->graphicsItems(), (QList<GraphicsItem*>{a, b, c, d}));
        QCOMPARE(stray->scene(), nullptr);
        QCOMPARE(stray->globalTransform(), strayPlace);
        // The requested key must not stick to the item, because it would then disagree with its
        // place among the siblings.
        QCOMPARE(items.at(moved - 1)->orderValue() == BigRational(7), false);

        // An item that was never listed leaves nothing behind that a later addition would read.
        guard.reset();
        TestItem* later = add(6);
        QCOMPARE(m_scene->orderedChildren(nullptr), (QList<GraphicsItem*>{a, b, later}));
        // The last top-level key is 2, so the next one is 3. Had the refused move left its 7 in
        // the list, this would be 8.
        QCOMPARE(later->orderValue(), BigRational(3));
    }

    void deletingManyItemsKeepsRegistries_data()
    {
        QTest::addColumn<bool>("reversed");
        QTest::newRow("first to last") << false;
        QTest::newRow("last to first") << true;
    }

    void deletingManyItemsKeepsRegistries()
    {
        // Removal from the middle of the registries, in both orders, with a key changed in place
        // (not where its key says any more) and two siblings of equal key.
        QFETCH(bool, reversed);
        TestItem* group = add(1);
        QList<GraphicsItem*> items;
        // Every third item goes into the group and the rest to the top level, so both lists lose
        // entries at their ends and in between.
        for (int i = 0; i < 300; ++i)
            items << add(10 + i, i % 3 == 0 ? group : nullptr);
        // Setting the key directly does not move the item in its list. It stands among larger keys
        // now, so a search by key would miss it when it is deleted, which happens below because 4
        // is even.
        items.at(4)->setOrderValue(BigRational(-5));
        auto* twin = new TestItem(5000);
        // Item 7 is odd and stays, while its twin of equal key is deleted. Removal has to take out
        // that very item, not just one with its key.
        twin->setOrderValue(items.at(7)->orderValue());
        m_scene->addItem(twin, false);
        for (GraphicsItem* item : items)
            item->setSelected(true);
        group->setSelected(true);

        QList<GraphicsItem*> doomed;
        for (qsizetype i = 0; i < items.size(); i += 2)
            doomed << items.at(i);
        doomed << twin;
        if (reversed)
            std::reverse(doomed.begin(), doomed.end());
        // The items are deleted without being taken out first, so the deletion itself has to
        // unregister them from the lists, the selection and the id lookup.
        for (GraphicsItem* item : doomed)
            delete item;

        QList<GraphicsItem*> kept;
        for (qsizetype i = 1; i < items.size(); i += 2)
            kept << items.at(i);
        QCOMPARE(m_scene->graphicsItems(), QList<GraphicsItem*>{group} + kept);
        // The group is first in the registration order but was selected last, so the two lists
        // place it at opposite ends. The twin was not selected.
        QCOMPARE(m_scene->selection(), kept + QList<GraphicsItem*>{group});
        QList<GraphicsItem*> topLevel{group};
        QList<GraphicsItem*> inGroup;
        // Keys were handed out in ascending order under both parents, so splitting the kept items
        // in sequence gives the expected sibling orders.
        for (GraphicsItem* item : kept)
            (item->parentGraphicsItem() ? inGroup : topLevel) << item;
        QCOMPARE(m_scene->orderedChildren(nullptr), topLevel);
        QCOMPARE(m_scene->orderedChildren(group), inGroup);
        QCOMPARE(m_scene->itemById(10 + 2), nullptr);
        QCOMPARE(m_scene->itemById(10 + 1), items.at(1));
    }

    void removeItemsAtOnce_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("a few") << 12;
        QTest::newRow("many, never painted nor indexed") << 200;
    }

    void removeItemsAtOnce()
    {
        // Items spread far beyond the scene rect, each with a child, taken out together in one list
        // with listed children of listed and of kept items, a null, an item of another scene and one
        // in none. The scene's area index must find exactly the others, before and after the event
        // loop has run the framework's deferred work.
        QFETCH(int, count);
        QList<TestItem*> topLevel;
        QList<TestItem*> children;
        for (int i = 0; i < count; ++i) {
            TestItem* item = add(100 + i);
            // The items stand 500 units apart, 20 to a row.
            item->setItemTransform(QTransform::fromTranslate(i % 20 * 500, i / 20 * 500));
            topLevel << item;
            children << add(10000 + i, item);
        }
        GraphicsScene other(nullptr, nullptr, nullptr);
        auto* foreign = new TestItem(1);
        other.addItem(foreign, false);
        TestItem loose(2);

        // None of these three belongs to this scene. removeItems has to pass over them and leave
        // them where they are.
        QList<GraphicsItem*> doomed{nullptr, foreign, &loose};
        QList<TestItem*> removedTopLevel;
        QSet<GraphicsItem*> kept;
        QList<GraphicsItem*> keptTopLevel;
        for (int i = 0; i < count; ++i) {
            // The index modulo 4 decides the case. For 0 and 2 the item and its child are both
            // listed, for 1 just the child, for 3 neither. With 12 items that keeps 6 parents and
            // 3 children, 9 in all.
            if (i % 2 == 0) {
                // The child before its parent in every other pair, after it in the rest.
                doomed << (i % 4 == 0 ? QList<GraphicsItem*>{children[i], topLevel[i]}
                                      : QList<GraphicsItem*>{topLevel[i], children[i]});
                removedTopLevel << topLevel[i];
            } else if (i % 4 == 1) {
                doomed << children[i];
                kept << topLevel[i];
                keptTopLevel << topLevel[i];
            } else {
                kept << topLevel[i] << children[i];
                keptTopLevel << topLevel[i];
            }
        }

        m_scene->removeItems(doomed);

        for (int i = 0; i < count; ++i) {
            QCOMPARE(topLevel[i]->scene() == m_scene.get(), kept.contains(topLevel[i]));
            QCOMPARE(children[i]->scene() == m_scene.get(), kept.contains(children[i]));
            // A subtree leaves together; a child taken out alone leaves its parent behind.
            const bool takenAlone = kept.contains(topLevel[i]) && !kept.contains(children[i]);
            QCOMPARE(children[i]->parentGraphicsItem(), takenAlone ? nullptr : topLevel[i]);
        }
        QCOMPARE(foreign->scene(), &other);
        QCOMPARE(loose.scene(), nullptr);
        const QList<GraphicsItem*> registered = m_scene->graphicsItems();
        QCOMPARE(QSet<GraphicsItem*>(registered.cbegin(), registered.cend()), kept);
        QCOMPARE(m_scene->orderedChildren(nullptr), keptTopLevel);
        // Covers the whole board: with 200 items the last one starts at (9500, 4500).
        const QRectF everywhere(-1000, -1000, 20000, 20000);
        QList<GraphicsItem*> found = m_scene->itemsInRect(everywhere);
        // Compared as sets, since itemsInRect returns the topmost item first and the order does
        // not matter here.
        QCOMPARE(QSet<GraphicsItem*>(found.cbegin(), found.cend()), kept);

        QCoreApplication::processEvents();
        found = m_scene->itemsInRect(everywhere);
        QCOMPARE(QSet<GraphicsItem*>(found.cbegin(), found.cend()), kept);
        // A child taken out alone has neither parent nor scene, so nobody else deletes it. The
        // other removed children go with their parents below, and the kept items go with the
        // scene.
        for (int i = 0; i < count; ++i) {
            if (!kept.contains(children[i]) && kept.contains(topLevel[i]))
                delete children[i];
        }
        qDeleteAll(removedTopLevel);
    }

    void selectionOrder()
    {
        TestItem* a = add(1);
        TestItem* b = add(2);
        TestItem* c = add(3, a);
        // With nothing selected, the first call falls back to all items in registration order and
        // the second to the parentless ones.
        QCOMPARE(m_scene->selectedOrAllItems(), (QList<GraphicsItem*>{a, b, c}));
        QCOMPARE(m_scene->selectedOrTopLevelItems(), (QList<GraphicsItem*>{a, b}));
        QVERIFY(m_scene->selectedItemsBoundingRect().isNull());

        SignalLog log(m_scene.get());
        c->setSelected(true);
        b->setSelected(true);
        QCOMPARE(log.lines, (QStringList{"itemSelected 3 1", "itemSelected 2 1"}));
        QCOMPARE(m_scene->selection(), (QList<GraphicsItem*>{c, b}));
        QCOMPARE(m_scene->selectedOrAllItems(), (QList<GraphicsItem*>{c, b}));
        // The restriction to top-level items applies to the fallback alone: c is a child of a and
        // is still returned. The order is that of selecting, not of registration.
        QCOMPARE(m_scene->selectedOrTopLevelItems(), (QList<GraphicsItem*>{c, b}));
        b->setItemTransform(QTransform::fromTranslate(100, 100));
        // c covers (0, 0) to (10, 10) and b (100, 100) to (110, 110). The unselected item does not
        // count.
        QCOMPARE(m_scene->selectedItemsBoundingRect(), QRectF(0, 0, 110, 110));
        c->setSelected(false);
        QCOMPARE(m_scene->selection(), (QList<GraphicsItem*>{b}));
    }

    void itemsInRectTopmostFirst()
    {
        TestItem* low = add(1);
        TestItem* high = add(2);
        TestItem* away = add(3);
        away->setItemTransform(QTransform::fromTranslate(100, 0));
        // The z values handed out are 1 and 2, so the later item lies on top and comes first.
        QCOMPARE(m_scene->itemsInRect(QRectF(2, 2, 4, 4)), (QList<GraphicsItem*>{high, low}));
        QCOMPARE(m_scene->itemsInRect(QRectF(95, 0, 10, 10)), (QList<GraphicsItem*>{away}));
    }

    void sceneRectGrows()
    {
        add(1);
        // Registration marks the rect dirty; the next background paint grows it.
        m_scene->updateSceneRect();
        QCOMPARE(m_scene->sceneRect(), QRectF(0, 0, 10, 10));
        TestItem* far = add(2);
        far->setItemTransform(QTransform::fromTranslate(-500, 300));
        QImage image(20, 20, QImage::Format_ARGB32);
        QPainter painter(&image);
        // Only a 20 by 20 corner is painted, but the rectangle grows to hold an item far outside
        // it: x from -500 to 10 and y from 0 to 310.
        m_scene->render(&painter, QRectF(0, 0, 20, 20), QRectF(0, 0, 20, 20));
        painter.end();
        QCOMPARE(m_scene->sceneRect(), QRectF(-500, 0, 510, 310));

        // Removing items does not shrink it; fitting does.
        m_scene->removeItem(far);
        delete far;
        m_scene->updateSceneRect();
        QCOMPARE(m_scene->sceneRect(), QRectF(-500, 0, 510, 310));
        m_scene->fitSceneRectToItems();
        QCOMPARE(m_scene->sceneRect(), QRectF(0, 0, 10, 10));
    }

    void executedCommandsMarkSceneRectDirty()
    {
        TestItem* item = add(1);
        m_scene->updateSceneRect();
        // Painting the background is what brings a dirty scene rectangle up to date, so a small
        // picture is enough to trigger it.
        auto paint = [this] {
            QImage image(4, 4, QImage::Format_ARGB32);
            QPainter painter(&image);
            m_scene->render(&painter, QRectF(0, 0, 4, 4), QRectF(0, 0, 4, 4));
        };
        // A transform change alone is not noticed...
        item->setItemTransform(QTransform::fromTranslate(0, 50));
        paint();
        QCOMPARE(m_scene->sceneRect(), QRectF(0, 0, 10, 10));
        // ...until a command has run through the history.
        m_history->execute(new TestMoveCommand(item, QTransform::fromTranslate(0, 70)));
        paint();
        // The item now ends at 70 + 10 = 80, and the earlier rectangle is kept as part of the new
        // one.
        QCOMPARE(m_scene->sceneRect(), QRectF(0, 0, 10, 80));
    }

    void sceneRectWhileCleared()
    {
        m_scene->fitSceneRectToItems();
        QCOMPARE(m_scene->sceneRect(), QRectF(0, 0, 1, 1));
        QSignalSpy cleared(m_scene.get(), &GraphicsScene::clearedChanged);
        // Restoring a rectangle ends the cleared state although the scene has no items, and it
        // reports this once.
        m_scene->restoreSceneRect(QRectF(-10, -10, 50, 50));
        QCOMPARE(m_scene->sceneRect(), QRectF(-10, -10, 50, 50));
        QCOMPARE(cleared.size(), 1);
        QVERIFY(!m_scene->isCleared());
    }

    // A stored rectangle that is no number or infinite is refused, and the scene keeps finding its
    // rectangle from its items; a finite one is held where items are placed.
    void restoredSceneRectIsHeld_data()
    {
        QTest::addColumn<QRectF>("stored");
        QTest::addColumn<QRectF>("restored");
        const double infinity = std::numeric_limits<double>::infinity();
        const double far = MaximumCoordinate;
        // A null rectangle in the second column marks a stored one that must be refused.
        const QRectF none;
        QTest::newRow("ordinary") << QRectF(-10, -10, 50, 50) << QRectF(-10, -10, 50, 50);
        QTest::newRow("infinite width") << QRectF(0, 0, infinity, 10) << none;
        QTest::newRow("NaN left") << QRectF(std::numeric_limits<double>::quiet_NaN(), 0, 10, 10) << none;
        QTest::newRow("reaching past the largest double")
            << QRectF(-1e308, -1e308, 1.7e308, 1.7e308) << QRectF(QPointF(-far, -far), QPointF(far, far));
        // The left, top and right edges are within the limit and stay as they are, while the
        // bottom is cut back to it. In the last row the left edge already lies past the limit, so
        // nothing is left to keep.
        QTest::newRow("across the far edge") << QRectF(-5, 1e127, 10, 1e300) << QRectF(QPointF(-5, 1e127), QPointF(5, far));
        QTest::newRow("wholly beyond it") << QRectF(1e300, 0, 10, 10) << none;
    }

    void restoredSceneRectIsHeld()
    {
        QFETCH(QRectF, stored);
        QFETCH(QRectF, restored);
        m_scene->restoreSceneRect(stored);
        // After a refusal the scene is as new: the 1 by 1 rectangle and the cleared state both
        // remain.
        if (restored.isNull()) {
            QCOMPARE(m_scene->sceneRect(), QRectF(0, 0, 1, 1));
            QVERIFY(m_scene->isCleared());
            return;
        }
        QCOMPARE(m_scene->sceneRect(), restored);
        QVERIFY(!m_scene->isCleared());
        // The background of the whole rectangle is painted.
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        // Without a source rectangle, render paints the whole scene rectangle, here up to the
        // coordinate limit in both directions. The picture is not examined; the step passes when
        // the painting ends.
        m_scene->render(&painter);
    }

    void clearScene()
    {
        // The view lives in this test and takes the scene with it at the end, before cleanup()
        // destroys the history and the grid that the scene was given.
        QGraphicsView view;
        // The canvas view owns its scene.
        auto* scene = new GraphicsScene(&view, m_history.get(), m_grid.get());
        view.setScene(scene);
        // Without a scale of its own the view could not show that clearing resets its transform.
        view.setTransform(QTransform::fromScale(3, 3));
        auto addTo = [scene](qint64 id, GraphicsItem* parent) {
            auto* item = new TestItem(id);
            if (parent)
                item->setParentItem(parent);
            scene->addItem(item, false);
            return item;
        };

        TestItem* a = addTo(1, nullptr);
        addTo(2, a);
        addTo(3, nullptr)->setSelected(true);
        scene->updateSceneRect();
        SignalLog log(scene);
        AssertRecorder recorder;
        scene->clearScene();
        // The clearing is framed by these two signals, with the removals, that of the child
        // included, in between. The cleared state is reported when the scene is already empty.
        QCOMPARE(log.lines.first(), QStringLiteral("aboutToClear"));
        QCOMPARE(log.lines.last(), QStringLiteral("clearedChanged 1"));
        QVERIFY(log.lines.contains("itemRemoved 2"));
        QVERIFY(log.lines.contains("itemCountChanged 0"));
        QVERIFY(recorder.messages.isEmpty());
        QVERIFY(scene->isEmpty());
        QVERIFY(scene->isCleared());
        QVERIFY(scene->selection().isEmpty());
        QVERIFY(scene->orderedChildren(nullptr).isEmpty());
        QVERIFY(!scene->itemById(1));
        QVERIFY(scene->items().isEmpty());
        QCOMPARE(scene->topZ(), 0.0);
        QCOMPARE(scene->bottomZ(), -1.0);
        QCOMPARE(scene->sceneRect(), QRectF(0, 0, 1, 1));
        QCOMPARE(view.transform(), QTransform());

        // The scene works as new afterwards.
        TestItem* again = addTo(4, nullptr);
        // The z values and keys start again at 1 instead of continuing from the cleared items.
        QCOMPARE(again->zValue(), 1.0);
        QCOMPARE(again->orderValue(), BigRational(1));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A pile of thousands of overlapping items is indexed by an area query and cleared as fast as
    // the same items side by side. The framework's own index depth put each item of such a pile
    // into thousands of cells (20,000 items took 40 s and gigabytes to index), and taking the items
    // out of the cells one by one took the square of their number. The processor time of each, the
    // best of three rounds taken in turns.
    void pileIsIndexedAndClearedInLinearTime()
    {
        constexpr int count = 5000;
        // The largest value makes the first round win the comparison below.
        qint64 piled = std::numeric_limits<qint64>::max();
        qint64 apart = std::numeric_limits<qint64>::max();
        for (int round = 0; round < 3; ++round) {
            const qint64 pileRound = boardQueryAndClearNs(count, true);
            // A failed round returns -1 and has to stop here, because std::min would otherwise
            // take it for the best time.
            QVERIFY(pileRound >= 0);
            piled = std::min(piled, pileRound);
            const qint64 apartRound = boardQueryAndClearNs(count, false);
            QVERIFY(apartRound >= 0);
            apart = std::min(apart, apartRound);
        }
        qInfo("%d items piled: %.1f ms, side by side: %.1f ms", count, double(piled) / 1e6, double(apart) / 1e6);
        // The limit is a ratio of two times from the same run, so the speed of the machine cancels
        // out to a large extent. The factor 4 leaves room for noise.
        QVERIFY2(piled < 4 * apart, qPrintable(QStringLiteral("%1 ns against %2 ns").arg(piled).arg(apart)));

        // The index works as new: an item added afterwards is found where it lies, and only there.
        auto* again = new TestItem(1, QRectF(0, 0, 10, 10));
        again->setItemTransform(QTransform::fromTranslate(50, 50));
        m_scene->addItem(again, false);
        QCOMPARE(m_scene->items(QPointF(55, 55)), QList<QGraphicsItem*> { again });
        // This is the point the pile was queried at, so an entry left over in the index would show
        // up here.
        QVERIFY(m_scene->items(QPointF(300, 200)).isEmpty());
    }

    void addWithCommand()
    {
        // The factory is static and applies to every scene until cleanup() takes it away again.
        GraphicsScene::setAddCommandFactory([](GraphicsScene* scene, const QList<GraphicsItem*>& items) -> BaseCommand* {
            return new TestAddCommand(scene, items);
        });
        QSignalSpy executed(m_history.get(), &CommandHandler::commandsExecuted);
        QSignalSpy messages(m_history.get(), &CommandHandler::commandMessage);
        auto* a = new TestItem(1);
        auto* b = new TestItem(2);
        m_scene->addItems({a, b}, true);
        QCOMPARE(executed.size(), 1);
        // Both items travel in one command, so a single undo takes them out together and a single
        // redo puts the same two back.
        QCOMPARE(executed[0][0].value<QList<BaseCommand*>>().size(), 1);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(m_scene->graphicsItems(), (QList<GraphicsItem*>{a, b}));
        m_history->undo();
        QVERIFY(m_scene->isEmpty());
        m_history->redo();
        QCOMPARE(m_scene->graphicsItems().size(), 2);
    }

    void addWithCommandWithoutFactoryStillAdds()
    {
        AssertRecorder recorder;
        auto* a = new TestItem(1);
        m_scene->addItem(a, true);
        // The missing factory is reported once, and the item is then added directly, without an
        // undo step of the factory's making.
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(m_scene->itemById(1), a);
    }
};

// Creates the application object that the QGraphicsView in clearScene() needs. The moc output is
// included after it because the class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(TestScene)
#include "tst_scene.moc"
