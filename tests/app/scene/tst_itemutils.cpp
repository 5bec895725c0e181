/*
 * Builds small parent and child trees of test items and compares what the list helpers return with
 * orders and rectangles worked out by hand. The z values and keys are mostly chosen against the
 * expected order, so a helper that looks at an item's own value where it should look at its
 * ancestors gives a visibly different list. Top-level items are collected as they are made and
 * deleted after each test, and their children go with them.
 */
#include "helper_TestItem.h"

#include "scene/ItemUtils.h"

#include <QTest>
#include <memory>

// Stacking comparators, sorts, walks, nesting clean-up and bounds over item lists. The items here
// are built outside any scene: the functions only read the item tree, z values and keys.
class TestItemUtils : public QObject
{
    Q_OBJECT

private:
    // Holds just the items made without a parent. A QGraphicsItem deletes its children, so a child
    // listed here as well would be deleted twice.
    QList<GraphicsItem*> m_roots;

    TestItem* make(qint64 id, GraphicsItem* parent = nullptr, double z = 0, int key = 0,
                   const QRectF& rect = QRectF(0, 0, 10, 10))
    {
        auto* item = new TestItem(id, rect);
        item->setZValue(z);
        item->setOrderValue(BigRational(key));
        if (parent)
            item->setParentItem(parent);
        else
            m_roots << item;
        return item;
    }

private Q_SLOTS:
    void cleanup()
    {
        qDeleteAll(m_roots);
        // One test object serves every slot, so pointers left in the list would be deleted a
        // second time by the next cleanup.
        m_roots.clear();
    }

    // By their own values the child would come first: z -10 is below 10, and key 1 is below 5 in
    // ascending order. An ancestor still precedes its descendants, at any depth and in both key
    // directions.
    void ancestorsGoFirst()
    {
        TestItem* parent = make(1, nullptr, 10, 5);
        TestItem* child = make(2, parent, -10, 1);
        TestItem* grandchild = make(3, child, -20, 1);
        QVERIFY(compareZValue(parent, child));
        QVERIFY(!compareZValue(child, parent));
        QVERIFY(compareZValue(parent, grandchild));
        QVERIFY(!compareZValue(grandchild, parent));
        for (bool descending : {false, true}) {
            QVERIFY(compareStackingOrder(descending, parent, child));
            QVERIFY(!compareStackingOrder(descending, child, parent));
        }
    }

    void branchesCompare()
    {
        TestItem* groupLow = make(1, nullptr, 1, 2);
        TestItem* groupHigh = make(2, nullptr, 2, 1);
        // The values inside the groups contradict those of the groups: z 100 sits in the group at
        // z 1 and z -100 in the group at z 2. Comparing own values would reverse the result.
        TestItem* inLow = make(3, groupLow, 100, 9);
        TestItem* inHigh = make(4, groupHigh, -100, 1);
        TestItem* topLevel = make(5, nullptr, 1.5, 3);

        // Items in different top-level groups compare by those groups.
        QVERIFY(compareZValue(inLow, inHigh));
        QVERIFY(!compareZValue(inHigh, inLow));
        QVERIFY(compareZValue(groupLow, topLevel));
        QVERIFY(compareZValue(inLow, topLevel));
        QVERIFY(compareStackingOrder(false, inHigh, inLow)); // keys 1 < 2 of the groups
        QVERIFY(compareStackingOrder(true, inLow, inHigh));

        // Siblings inside one group compare by their own values.
        TestItem* deep = make(6, groupLow, 50, 4);
        TestItem* deeper = make(7, deep, 0, 1);
        QVERIFY(compareZValue(deeper, inLow)); // deep (50) below inLow (100)
        QVERIFY(compareStackingOrder(false, deeper, inLow)); // keys 4 < 9

        // The top-level branches have z 1, 1.5 and 2, and a group comes directly before its child.
        // That gives groupLow, inLow, topLevel, groupHigh, inHigh.
        QList<GraphicsItem*> items{topLevel, inHigh, groupHigh, inLow, groupLow};
        sortByZValue(items);
        QCOMPARE(items.first(), groupLow);
        QCOMPARE(items.indexOf(inLow), 1);
        QCOMPARE(items.indexOf(topLevel), 2);
        QCOMPARE(items.indexOf(groupHigh), 3);
        QCOMPARE(items.last(), inHigh);

        // Items of one parent, inside a group or at the top, sort by their own values.
        QList<GraphicsItem*> siblings{inLow, deep};
        sortByZValue(siblings);
        QCOMPARE(siblings, (QList<GraphicsItem*>{deep, inLow}));
        QList<GraphicsItem*> tops{groupHigh, topLevel, groupLow};
        sortByZValue(tops);
        QCOMPARE(tops, (QList<GraphicsItem*>{groupLow, topLevel, groupHigh}));

        QList<GraphicsItem*> byKey{inLow, topLevel, groupHigh, groupLow};
        sortByOrder(byKey, false);
        QCOMPARE(byKey, (QList<GraphicsItem*>{groupHigh, groupLow, inLow, topLevel}));
        // Descending is not the ascending list reversed: the branches now run 3, 2, 1, but
        // groupLow still precedes its child inLow.
        sortByOrder(byKey, true);
        QCOMPARE(byKey, (QList<GraphicsItem*>{topLevel, groupLow, inLow, groupHigh}));
    }

    void orderValueComparesExactly()
    {
        TestItem* a = make(1);
        TestItem* b = make(2);
        a->setOrderValue(BigRational(1) / BigRational(3));
        b->setOrderValue(BigRational(1) / BigRational(2));
        QVERIFY(compareOrderValue(false, a, b));
        QVERIFY(!compareOrderValue(false, b, a));
        QVERIFY(compareOrderValue(true, b, a));
        // An item must not precede itself in descending order either, because std::sort requires a
        // strict ordering.
        QVERIFY(!compareOrderValue(true, a, a));
    }

    void sortByDepthAndId()
    {
        TestItem* root = make(3);
        TestItem* child = make(1, root);
        TestItem* grandchild = make(2, child);
        // The ids run 3, 1, 2 from the root down, so sorting by id cannot pass for sorting by
        // depth. A null entry counts as shallower than a root.
        QList<GraphicsItem*> items{grandchild, nullptr, root, child};
        sortByDepth(items, false);
        QCOMPARE(items, (QList<GraphicsItem*>{nullptr, root, child, grandchild}));
        sortByDepth(items, true);
        QCOMPARE(items, (QList<GraphicsItem*>{grandchild, child, root, nullptr}));

        QList<GraphicsItem*> byId{root, grandchild, child};
        sortById(byId, false);
        QCOMPARE(itemIds(byId), (QList<qint64>{1, 2, 3}));
        sortById(byId, true);
        QCOMPARE(itemIds(byId), (QList<qint64>{3, 2, 1}));
    }

    void walks()
    {
        TestItem* a = make(1);
        TestItem* a1 = make(2, a);
        TestItem* a11 = make(3, a1);
        TestItem* a2 = make(4, a);
        TestItem* b = make(5);
        QList<qint64> visited;
        // The walk skips the null, follows the list order for the roots and goes depth first: 3, a
        // child of 2, comes before 2's sibling 4.
        forEachItemRecursive({b, nullptr, a}, [&visited](GraphicsItem* item) { visited << item->getId(); });
        QCOMPARE(visited, (QList<qint64>{5, 1, 2, 3, 4}));

        // a11 is listed and is also a child of the listed a1, yet it may appear just once in the
        // result. Both lists are sorted by pointer because their order is not under test.
        QList<GraphicsItem*> items{a1, b, a11};
        graphicsItemsIncludeChildren(items);
        std::sort(items.begin(), items.end());
        QList<GraphicsItem*> expected{a1, a11, b};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(items, expected);
        Q_UNUSED(a2);
    }

    // An item is dropped when an ancestor is in the same list, and the rest keep their order. In
    // the second list the group is absent, so inner stays while deep, below inner, goes. The
    // leading :: is needed because this slot hides the free function of the same name.
    void removeNestedItems()
    {
        TestItem* group = make(1);
        TestItem* inner = make(2, group);
        TestItem* deep = make(3, inner);
        TestItem* other = make(4);
        QList<GraphicsItem*> items{deep, group, inner, other};
        ::removeNestedItems(items);
        QCOMPARE(items, (QList<GraphicsItem*>{group, other}));
        QList<GraphicsItem*> withoutGroup{deep, other, inner};
        ::removeNestedItems(withoutGroup);
        QCOMPARE(withoutGroup, (QList<GraphicsItem*>{other, inner}));
    }

    void boundingRects()
    {
        QVERIFY(itemsBoundingRect({}).isNull());
        QVERIFY(unscaledItemsBoundingRect({}).isNull());
        TestItem* a = make(1);
        // QTransform applies the translation first here: the corner (0, 0) moves to (5, 5) and is
        // then scaled to (10, 15), while the 10 by 10 size becomes 20 by 30.
        a->setItemTransform(QTransform::fromScale(2, 3).translate(5, 5));
        QCOMPARE(itemsBoundingRect({a}), QRectF(10, 15, 20, 30));
        TestItem* b = make(2, a);
        // The global transform overrides the parent's scale, so b covers x -40 to -30 and y 0 to
        // 10. United with a, which ends at (30, 45), this is 70 wide and 45 high.
        b->setGlobalTransform(QTransform::fromTranslate(-40, 0));
        QCOMPARE(itemsBoundingRect({a, b}), QRectF(-40, 0, 70, 45));
        QCOMPARE(itemIds({a, b}), (QList<qint64>{1, 2}));
    }

    void boundsInLargestFrame()
    {
        // The largest item is turned by 90 degrees; the other lies beside it in scene space.
        TestItem* large = make(1, nullptr, 0, 0, QRectF(0, 0, 100, 50));
        large->setItemTransform(QTransform().rotate(90) * QTransform::fromTranslate(200, 0));
        TestItem* small = make(2, nullptr, 0, 0, QRectF(0, 0, 10, 10));
        small->setItemTransform(QTransform::fromTranslate(200, 0));
        // In the frame of the large item (rotation kept, translation removed), the small one sits at
        // the frame's origin.
        const QRectF rect = unscaledItemsBoundingRect({small, large});
        // Turned by 90 degrees, the large item spans x -50 to 0 and y 0 to 100 about its origin.
        // The small one adds x 0 to 10, which makes the width 60.
        QCOMPARE(rect, QRectF(-50, 0, 60, 100));
    }
};

QTEST_MAIN(TestItemUtils)
#include "tst_itemutils.moc"
