/*
 * Builds small trees of TestItem objects and compares what the items and their scene report with
 * values worked out by hand. Before each test init() makes a fresh grid and scene, item() then
 * creates numbered items, and the test either adds a tree to the scene or keeps it outside under a
 * smart pointer. Parents are set before a tree enters the scene, since changing the parent of an
 * item already there raises an assertion. Tests ending in _data supply the rows for the test
 * function of the same name.
 */
#include "helper_TestItem.h"

#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"

#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

// The item base: defaults, the item tree, transforms in scene space, the selected-children counts
// and the selection outline.
class TestSceneItems : public QObject
{
    Q_OBJECT

private:
    // The scene receives this grid as a raw pointer, so the grid must outlive it. Declared first,
    // it would also be destroyed last.
    std::unique_ptr<GridHandler> m_grid;
    std::unique_ptr<GraphicsScene> m_scene;
    // Starts again at 1 for every test, so ids follow the order of the item() calls and tests can
    // look up itemById(2) as the second item made.
    qint64 m_nextId = 1;

    // The returned pointer is not owned by the fixture: a parent or the scene takes the item, or
    // the test must hold it itself. Pass the parent here, before that parent is added to the
    // scene.
    TestItem* item(GraphicsItem* parent = nullptr, const QRectF& rect = QRectF(0, 0, 10, 10))
    {
        auto* created = new TestItem(m_nextId++, rect);
        if (parent)
            created->setParentItem(parent);
        return created;
    }

private Q_SLOTS:
    void init()
    {
        m_grid = std::make_unique<GridHandler>();
        m_scene = std::make_unique<GraphicsScene>(nullptr, nullptr, m_grid.get());
        m_nextId = 1;
    }

    void cleanup()
    {
        // The scene goes first because it still holds the raw grid pointer. Items left in the
        // scene are deleted with it.
        m_scene.reset();
        m_grid.reset();
    }

    void newItemDefaults()
    {
        GraphicsItem* fresh = new TestItem(GraphicsItem::InvalidId);
        // The item never enters a scene, so the guard is its only owner. It also frees the item
        // when a failing QCOMPARE returns early.
        std::unique_ptr<GraphicsItem> guard(fresh);
        QCOMPARE(fresh->getId(), qint64(-1));
        QCOMPARE(fresh->orderValue(), BigRational(0));
        QCOMPARE(fresh->itemOpacity(), 1.0f);
        // lowest() is the most negative finite double, while min() would be the smallest positive
        // normal one.
        QCOMPARE(fresh->zValue(), std::numeric_limits<double>::lowest());
        // The whole flag set is compared, so an item that gains a further flag by default fails
        // here.
        QCOMPARE(fresh->flags(), QGraphicsItem::GraphicsItemFlags(QGraphicsItem::ItemIsSelectable));
        QCOMPARE(fresh->displayName(), QStringLiteral("Untitled"));
        QCOMPARE(fresh->typeName(), QStringLiteral("Item"));
        QCOMPARE(fresh->iconPath(), QStringLiteral(":/icons/warning.svg"));
        // Both line breaks are dropped, not turned into spaces, and the name that remains replaces
        // the "Untitled" fallback.
        fresh->setName(QStringLiteral("a\nb\n"));
        QCOMPARE(fresh->name(), QStringLiteral("ab"));
        QCOMPARE(fresh->displayName(), QStringLiteral("ab"));
    }

    void interactionFlags_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("expected");
        // A free item has all four flags. A lock leaves only InGroupBounds, and selecting the
        // locked item brings the other three back.
        const int all = GraphicsItem::Pickable | GraphicsItem::Selectable | GraphicsItem::Arrangeable
            | GraphicsItem::InGroupBounds;
        QTest::newRow("free") << false << false << all;
        QTest::newRow("locked") << true << false << int(GraphicsItem::InGroupBounds);
        QTest::newRow("locked but selected") << true << true << all;
    }

    void interactionFlags()
    {
        QFETCH(bool, locked);
        QFETCH(bool, selected);
        QFETCH(int, expected);
        TestItem* it = item();
        m_scene->addItem(it, false);
        // The lock is set before the selection, so the last row also shows that a locked item can
        // still be selected from code.
        it->setLocked(locked);
        it->setSelected(selected);
        QCOMPARE(int(it->interactionFlags()), expected);
    }

    void itemTree()
    {
        // The tree is grandparent > (parent > child, sibling), which gives child the depth 2 with
        // a top-level item at 0.
        TestItem* grandparent = item();
        TestItem* parent = item(grandparent);
        TestItem* child = item(parent);
        TestItem* sibling = item(grandparent);
        m_scene->addItem(grandparent, false);

        // Ancestors are listed from the outermost inwards, without the item itself.
        QCOMPARE(child->parentItems(), (QList<GraphicsItem*>{grandparent, parent}));
        QCOMPARE(child->depth(), 2);
        QVERIFY(child->isDescendantOf(grandparent));
        QVERIFY(!grandparent->isDescendantOf(child));
        QVERIFY(!sibling->isDescendantOf(parent));
        QCOMPARE(grandparent->childGraphicsItems(false), (QList<GraphicsItem*>{parent, sibling}));
        // The recursive list is depth first: child follows its parent directly and comes before
        // sibling.
        QCOMPARE(grandparent->childGraphicsItems(true), (QList<GraphicsItem*>{parent, child, sibling}));
        grandparent->setSelected(true);
        QVERIFY(child->hasSelectedAncestor());
        // An item's own selection does not make it its own selected ancestor.
        QVERIFY(!grandparent->hasSelectedAncestor());
    }

    void setParentItemInSceneAsserts()
    {
        TestItem* a = item();
        TestItem* b = item();
        m_scene->addItem(a, false);
        m_scene->addItem(b, false);
        // Created after both items are in the scene, so the count of 1 below belongs to the parent
        // change alone.
        AssertRecorder recorder;
        b->setParentItem(a);
        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY(recorder.messages.first().startsWith(QStringLiteral("Assert (!scene()): Setting the parent item")));
        // The assertion only reports; the new parent is set all the same.
        QCOMPARE(b->parentGraphicsItem(), a);
        // The same parent again changes nothing and reports nothing.
        b->setParentItem(a);
        QCOMPARE(recorder.messages.size(), 1);
    }

    void parentLoopsAreRefusedOutsideTheScene_data()
    {
        QTest::addColumn<bool>("throughMove");
        QTest::newRow("setParentItem") << false;
        QTest::newRow("move") << true;
    }

    void parentLoopsAreRefusedOutsideTheScene()
    {
        // The framework never returns from a parent change that closes a loop.
        QFETCH(bool, throughMove);
        // Owns the whole chain top > middle > bottom, because deleting an item deletes its
        // children.
        std::unique_ptr<TestItem> top(item());
        TestItem* middle = item(top.get());
        TestItem* bottom = item(middle);
        AssertRecorder recorder;
        // Tries the item itself, its child and its grandchild as the new parent. Each attempt is
        // refused with one message, hence 3.
        for (GraphicsItem* parent : QList<GraphicsItem*>{top.get(), middle, bottom}) {
            if (throughMove)
                top->move(BigRational(3), parent);
            else
                top->setParentItem(parent);
        }
        QCOMPARE(recorder.messages.size(), 3);
        QVERIFY(recorder.messages.first().endsWith(QStringLiteral("An item cannot become a child of itself or of one of its descendants.")));
        QCOMPARE(top->parentGraphicsItem(), nullptr);
        QCOMPARE(bottom->parentItems(), (QList<GraphicsItem*>{top.get(), middle}));
        // A refused move changes nothing at all: the order value 3 passed to move() is not stored
        // either.
        QCOMPARE(top->orderValue(), BigRational());
    }

    // The count covers direct children that are selected or have a selected item below them. One
    // selected leaf therefore adds 1 on every level of the chain top > grandparent > parent >
    // child, not just on its parent.
    void selectedChildrenCounts()
    {
        TestItem* top = item();
        TestItem* grandparent = item(top);
        TestItem* parent = item(grandparent);
        TestItem* child = item(parent);
        m_scene->addItem(top, false);

        child->setSelected(true);
        QCOMPARE(parent->selectedChildren(), 1);
        QCOMPARE(grandparent->selectedChildren(), 1);
        QCOMPARE(top->selectedChildren(), 1);

        grandparent->setSelected(true);
        // A selected item with selected descendants was already counted by its parent.
        QCOMPARE(top->selectedChildren(), 1);

        child->setSelected(false);
        QCOMPARE(parent->selectedChildren(), 0);
        QCOMPARE(grandparent->selectedChildren(), 0);
        // The walk stops at the selected grandparent.
        QCOMPARE(top->selectedChildren(), 1);

        // Now grandparent is neither selected nor above a selected item, so top loses its last
        // counted child.
        grandparent->setSelected(false);
        QCOMPARE(top->selectedChildren(), 0);
        QVERIFY(!top->hasSelectedChildren());
    }

    // Starts with groupA > inner > moved and an empty groupB. Items change parent through move(),
    // as setParentItem() asserts once they are in the scene.
    void selectedChildrenFollowMoves()
    {
        TestItem* groupA = item();
        TestItem* inner = item(groupA);
        TestItem* groupB = item();
        TestItem* moved = item(inner);
        m_scene->addItem(groupA, false);
        m_scene->addItem(groupB, false);

        moved->setSelected(true);
        QCOMPARE(inner->selectedChildren(), 1);
        QCOMPARE(groupA->selectedChildren(), 1);

        moved->move(BigRational(5), groupB);
        QCOMPARE(inner->selectedChildren(), 0);
        QCOMPARE(groupA->selectedChildren(), 0);
        QCOMPARE(groupB->selectedChildren(), 1);

        // Re-parenting an item that only has selected descendants moves its count as well.
        inner->move(BigRational(5), groupB);
        // Still 1 for moved alone: inner arrives with nothing selected in it and adds nothing.
        QCOMPARE(groupB->selectedChildren(), 1);
        moved->move(BigRational(1), inner);
        QCOMPARE(inner->selectedChildren(), 1);
        // groupB loses moved as a direct child but now counts inner, which contains it, so the sum
        // stays 1.
        QCOMPARE(groupB->selectedChildren(), 1);
        // A null parent makes inner a top-level item. It keeps its own count of 1 while groupB
        // drops to 0.
        inner->move(BigRational(9), nullptr);
        QCOMPARE(groupB->selectedChildren(), 0);
        QCOMPARE(inner->selectedChildren(), 1);

        // Leaving the scene deselects and releases the counts.
        m_scene->removeItem(inner);
        QVERIFY(!moved->isSelected());
        QCOMPARE(inner->selectedChildren(), 0);
        QVERIFY(m_scene->selection().isEmpty());
        // After removeItem() the scene no longer owns inner, so the test deletes it, and moved
        // goes with it as its child.
        delete inner;
    }

    void negativeCountIsReported()
    {
        TestItem* parent = item();
        std::unique_ptr<GraphicsItem> guard(parent);
        AssertRecorder recorder;
        // Takes one away from a count of 0. The result is not held at 0: it becomes -1 and one
        // assertion is reported.
        parent->updateSelectedChildren(false);
        QCOMPARE(parent->selectedChildren(), -1);
        QCOMPARE(recorder.messages,
                 QStringList{QStringLiteral("Assert (selectedChildren >= 0): Deselected child that was not cached as selected")});
    }

    void globalTransforms()
    {
        TestItem* parent = item();
        TestItem* child = item(parent);
        std::unique_ptr<GraphicsItem> guard(parent);
        // translate() acts before the scaling, so the parent maps (x, y) to (2x + 20, 2y).
        parent->setItemTransform(QTransform::fromScale(2, 2).translate(10, 0));
        child->setGlobalTransform(QTransform::fromTranslate(30, 40));
        QCOMPARE(child->globalTransform(), QTransform::fromTranslate(30, 40));
        // The local transform is the global one with the parent's undone: scale 1 / 2, x (30 - 20)
        // / 2 = 5 and y 40 / 2 = 20.
        QCOMPARE(child->transform(), QTransform(0.5, 0, 0, 0.5, 5, 20));
        QCOMPARE(child->globalPosition(), QPointF(30, 40));
        QCOMPARE(child->globalBoundingRect(), QRectF(30, 40, 10, 10));
        QCOMPARE(child->sceneTransform(), child->globalTransform());

        // A position is in parent coordinates, so (1, 2) lands at (2 * 1 + 20, 2 * 2) = (22, 4) on
        // the board.
        child->setPosition(QPointF(1, 2));
        QCOMPARE(child->position(), QPointF(1, 2));
        QCOMPARE(child->globalPosition(), QPointF(22, 4));

        const double nan = std::numeric_limits<double>::quiet_NaN();
        // A transform containing NaN is replaced by the identity, here in global space, so the
        // parent's scaling is still compensated.
        child->setGlobalTransform(QTransform(nan, 0, 0, 1, 0, 0));
        QCOMPARE(child->globalTransform(), QTransform());

        // Outside a scene, move keeps the item's place on the board.
        TestItem* other = item();
        std::unique_ptr<GraphicsItem> otherGuard(other);
        other->setItemTransform(QTransform::fromTranslate(-7, 3));
        child->setGlobalTransform(QTransform::fromTranslate(30, 40));
        // To stay at (30, 40) under a parent at (-7, 3), the child's local offset has to become
        // (37, 37). From here on otherGuard owns the child through its new parent.
        child->move(BigRational(3), other);
        QCOMPARE(child->parentGraphicsItem(), other);
        QCOMPARE(child->orderValue(), BigRational(3));
        QCOMPARE(child->globalTransform(), QTransform::fromTranslate(30, 40));
    }

    void uniteBounds()
    {
        TestItem* parent = item(nullptr, QRectF(0, 0, 10, 10));
        TestItem* inside = item(parent, QRectF(0, 0, 10, 10));
        TestItem* locked = item(parent, QRectF(0, 0, 10, 10));
        std::unique_ptr<GraphicsItem> guard(parent);
        parent->setItemTransform(QTransform::fromTranslate(100, 0));
        inside->setItemTransform(QTransform::fromTranslate(20, 0));
        locked->setItemTransform(QTransform::fromTranslate(0, 50));
        locked->setLocked(true); // still counts: InGroupBounds does not depend on the lock
        // The parent covers x 100 to 110 and y 0 to 10, inside reaches x 130 and locked reaches y
        // 60, which together gives 30 x 60 from (100, 0). The null start rectangle adds nothing.
        QCOMPARE(parent->uniteBounds(QRectF(), QTransform()), QRectF(100, 0, 30, 60));
    }

    void destroyingRegisteredItemUnregistersIt()
    {
        TestItem* parent = item();
        TestItem* child = item(parent);
        m_scene->addItem(parent, false);
        child->setSelected(true);
        QCOMPARE(m_scene->graphicsItems().size(), 2);
        // Deleted directly, without removeItem(): the destructors alone have to clear the item
        // list, the selection, the ids and the child order, for the child too.
        delete parent;
        QVERIFY(m_scene->graphicsItems().isEmpty());
        QVERIFY(m_scene->selection().isEmpty());
        QVERIFY(!m_scene->itemById(1));
        QVERIFY(!m_scene->itemById(2));
        QVERIFY(m_scene->orderedChildren(nullptr).isEmpty());
    }

    void destroyingItemInUse_data()
    {
        QTest::addColumn<bool>("indexed");
        QTest::addColumn<bool>("viewed");
        QTest::newRow("fresh") << false << false;
        QTest::newRow("indexed") << true << false;
        QTest::newRow("indexed and shown") << true << true;
    }
    void destroyingItemInUse()
    {
        // Once the framework has indexed an item (any query or paint does that), deleting it must not
        // reach into the already destroyed kind, and the registries and counts must still follow.
        QFETCH(bool, indexed);
        QFETCH(bool, viewed);

        // Local to the test, so the view is gone before cleanup() destroys the scene it shows.
        std::unique_ptr<QGraphicsView> view;
        if (viewed) {
            view = std::make_unique<QGraphicsView>(m_scene.get());
            view->resize(100, 100);
            view->show();
        }
        TestItem* root = item();
        TestItem* middle = item(root);
        TestItem* leaf = item(middle);
        TestItem* other = item();
        m_scene->addItem(root, false);
        m_scene->addItem(other, false);
        leaf->setSelected(true);
        QCOMPARE(root->selectedChildren(), 1);
        if (indexed) {
            // All four items cover (5, 5). The query makes the framework build its index, and
            // processing events then lets a shown view paint.
            QCOMPARE(m_scene->items(QPointF(5, 5)).size(), 4);
            QCoreApplication::processEvents();
        }

        // Kept as plain addresses, since the items are being destroyed and must only be compared,
        // not used.
        QList<void*> removed;
        connect(m_scene.get(), &GraphicsScene::itemRemoved, this,
                [&removed](GraphicsItem* gone) { removed.append(gone); });
        // Noted before the deletion. The order matters: the deleted item is announced before its
        // child.
        const QList<void*> expected{middle, leaf};
        delete middle;
        QCOMPARE(removed, expected);
        // middle was counted only for its selected leaf, so losing the branch takes root from 1 to
        // 0.
        QCOMPARE(root->selectedChildren(), 0);
        QCOMPARE(m_scene->graphicsItems(), (QList<GraphicsItem*>{root, other}));
        QVERIFY(m_scene->selection().isEmpty());
        QVERIFY(m_scene->orderedChildren(root).isEmpty());
        QVERIFY(!m_scene->itemById(2));
        QVERIFY(!m_scene->itemById(3));
        // Only root and other are left at this point; an index entry for a deleted item would show
        // up here or in the painting that follows.
        QCOMPARE(m_scene->items(QPointF(5, 5)).size(), 2);
        QCoreApplication::processEvents();
        if (view)
            view->viewport()->repaint();

        delete root;
        QCOMPARE(m_scene->graphicsItems(), QList<GraphicsItem*>{other});
        QCOMPARE(m_scene->items().size(), 1);
    }

    void selectionOutline_data()
    {
        // Mode 0 draws no outline, mode 1 only that of a selection, and mode 2 also the border of
        // an unselected item that has one.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("selectItem");
        QTest::addColumn<bool>("selectParent");
        QTest::addColumn<bool>("border");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QColor>("expected"); // invalid: nothing drawn
        const QColor selection(0, 0, 255);
        const QColor borderColor(0, 255, 0);
        QTest::newRow("mode 1 selected") << 1 << true << false << false << true << selection;
        QTest::newRow("mode 1 unselected with border") << 1 << false << false << true << true << QColor();
        QTest::newRow("mode 2 unselected with border") << 2 << false << false << true << true << borderColor;
        QTest::newRow("mode 2 unselected without border") << 2 << false << false << false << true << QColor();
        QTest::newRow("mode 0 selected") << 0 << true << false << true << true << QColor();
        // With the selection hidden the item is drawn as if unselected, so mode 2 falls back to
        // the border colour.
        QTest::newRow("selected, selection hidden") << 2 << true << false << true << false << borderColor;
        // Pure blue has the luminance 0.0722, so its highlight is the colour lightened by 146 %.
        QTest::newRow("ancestor selected") << 1 << false << true << false << true << QColor(0, 0, 255).lighter(146);
    }

    void selectionOutline()
    {
        QFETCH(int, mode);
        QFETCH(bool, selectItem);
        QFETCH(bool, selectParent);
        QFETCH(bool, border);
        QFETCH(bool, visible);
        QFETCH(QColor, expected);

        SceneColors colors;
        colors.itemSelectionColor = QColor(0, 0, 255);
        colors.itemBorderColor = QColor(0, 255, 0);
        m_scene->setColors(colors);
        m_scene->setItemBorderMode(mode);
        m_scene->setSelectionVisible(visible);

        TestItem* parent = item(nullptr, QRectF(0, 0, 40, 40));
        TestItem* it = item(parent, QRectF(10, 10, 20, 20));
        it->m_border = border;
        m_scene->addItem(parent, false);
        it->setSelected(selectItem);
        parent->setSelected(selectParent);

        QImage image(40, 40, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, and the checks below read alpha 0 as nothing drawn.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Painted directly and not through the scene, so no background or parent outline gets into
        // the image, and image pixels equal item coordinates.
        it->paint(&painter, nullptr, nullptr);
        painter.end();

        // The outline runs along the item's bounding rect; its inside stays untouched.
        const QColor onEdge = image.pixelColor(20, 10);
        // The rectangle spans 10 to 30 on both axes: (20, 20) is its centre and (20, 10) the
        // middle of its top edge.
        QCOMPARE(image.pixelColor(20, 20).alpha(), 0);
        if (!expected.isValid()) {
            QCOMPARE(onEdge.alpha(), 0);
            return;
        }
        // rgb() leaves out the real alpha, so only the colour of the outline is compared.
        QCOMPARE(onEdge.rgb(), expected.rgb());
    }
};

// Provides main() with the application object that QGraphicsView needs. The moc file is included
// below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestSceneItems)
#include "tst_sceneitems.moc"
