/*
 * Checks the free functions that walk an item tree by depth, find the groups a list of items
 * covers, re-centre groups on their children and choose what an arrangement works on. Each test
 * builds its tree parent first with the two helpers, adds only the roots to a fresh scene, calls
 * the functions directly and compares lists or global transforms. The scene is rebuilt for each
 * test while the id counter runs on, so ids stay distinct over the whole run.
 */
#include "helper_CountedItem.h"

#include "commands/ItemTreeFunctions.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"

#include <QTest>

#include <memory>

class TestItemTree : public QObject
{
    Q_OBJECT

    std::unique_ptr<GridHandler> m_grid;
    std::unique_ptr<GraphicsScene> m_scene;
    int m_nextId = 1;

    // A group without a parent has to be added to the scene by the test; one with a parent comes
    // in when its root is added.
    GraphicsGroupItem* group(GraphicsItem* parent = nullptr)
    {
        auto* g = new GraphicsGroupItem;
        g->setId(m_nextId++);
        if (parent)
            g->setParentItem(parent);
        return g;
    }

    CountedItem* item(GraphicsItem* parent, const QTransform& transform = QTransform())
    {
        auto* i = new CountedItem(m_nextId++);
        i->setItemTransform(transform);
        if (parent)
            i->setParentItem(parent);
        return i;
    }

private Q_SLOTS:
    void init()
    {
        m_grid = std::make_unique<GridHandler>();
        m_scene = std::make_unique<GraphicsScene>(nullptr, nullptr, m_grid.get());
    }

    void cleanup()
    {
        // The scene goes first because it was given a raw pointer to the grid handler.
        m_scene.reset();
        m_grid.reset();
    }

    void depthWalk_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("expected");
        // Depth 0 is outer and second, depth 1 is inner, b and c, depth 2 is a. Within a level the
        // order is that of first meeting, so outer, reached through a, stands before second,
        // reached through c.
        QTest::newRow("shallow first") << int(GraphicsItemDepthDirection::ShallowFirst)
                                       << QStringList{"outer", "second", "inner", "b", "c", "a"};
        // Only the levels are reversed: inner still comes before b and c, and outer before second.
        QTest::newRow("deep first") << int(GraphicsItemDepthDirection::DeepFirst)
                                    << QStringList{"a", "inner", "b", "c", "outer", "second"};
    }

    void depthWalk()
    {
        QFETCH(int, direction);
        QFETCH(QStringList, expected);
        GraphicsGroupItem* outer = group();
        outer->setName("outer");
        GraphicsGroupItem* inner = group(outer);
        inner->setName("inner");
        CountedItem* a = item(inner);
        a->setName("a");
        CountedItem* b = item(outer);
        b->setName("b");
        GraphicsGroupItem* second = group();
        second->setName("second");
        CountedItem* c = item(second);
        c->setName("c");
        m_scene->addItem(outer, false);
        m_scene->addItem(second, false);

        QStringList visited;
        // Nulls are skipped, a repeated item and an ancestor met again count once.
        forEachByHierarchyDepth<GraphicsItem>(
            {a, nullptr, b, a, c, inner}, [&](GraphicsItem* i) { visited << i->name(); },
            GraphicsItemDepthDirection(direction));
        QCOMPARE(visited, expected);

        QStringList groups;
        // No group is listed here, so each one can only be reached as an ancestor of a, b or c,
        // and the items themselves must be filtered out by the type argument.
        forEachByHierarchyDepth<GraphicsGroupItem>(
            {a, b, c}, [&](GraphicsGroupItem* g) { groups << g->name(); }, GraphicsItemDepthDirection(direction));
        QStringList expectedGroups = expected;
        // This relies on the naming above: items have one-letter names and groups have longer
        // ones.
        expectedGroups.removeIf([](const QString& n) { return n.size() == 1; });
        QCOMPARE(groups, expectedGroups);
    }

    void coveredGroups()
    {
        GraphicsGroupItem* outer = group();
        CountedItem* x = item(outer);
        GraphicsGroupItem* inner = group(outer);
        CountedItem* a = item(inner);
        CountedItem* b = item(inner);
        CountedItem* c = item(inner);
        GraphicsGroupItem* empty = group();
        m_scene->addItem(outer, false);
        m_scene->addItem(empty, false);

        // The child c is missing, so inner is not covered, and one uncovered child is enough to
        // keep outer out as well.
        QCOMPARE(groupsWithAllChildrenInItems({a, b}, false, nullptr), QList<GraphicsItem*>{});
        QCOMPARE(groupsWithAllChildrenInItems({a, b, c}, false, nullptr), QList<GraphicsItem*>{inner});
        // Coverage climbs: a, b and c cover inner, then inner and x together cover outer, which is
        // why the inner group comes first in the result.
        QCOMPARE(groupsWithAllChildrenInItems({a, b, c, x}, false, nullptr), (QList<GraphicsItem*>{inner, outer}));
        // A listed group is no candidate without includeListedGroups, but covers its place.
        QCOMPARE(groupsWithAllChildrenInItems({inner, x}, false, nullptr), QList<GraphicsItem*>{outer});
        // Being listed makes inner a candidate but does not cover it: its own children are not in
        // the list, so only outer is returned.
        QCOMPARE(groupsWithAllChildrenInItems({inner, x}, true, nullptr), QList<GraphicsItem*>{outer});
        QCOMPARE(groupsWithAllChildrenInItems({a, b, c, inner}, true, nullptr), (QList<GraphicsItem*>{inner}));
        // The ignored item covers nothing and is never returned.
        QCOMPARE(groupsWithAllChildrenInItems({a, b, c, x}, false, inner), QList<GraphicsItem*>{});
        // A group with no children has none left uncovered, so it counts as covered once listed
        // groups are allowed.
        QCOMPARE(groupsWithAllChildrenInItems({empty}, true, nullptr), QList<GraphicsItem*>{empty});
    }

    void recentringKeepsGlobalTransforms()
    {
        GraphicsGroupItem* outer = group();
        // Rotation with uneven scaling makes the turned child a sheared in the scene, so the check
        // would catch re-centring that only handles shifts and plain rotations.
        outer->setItemTransform(QTransform().rotate(30).scale(2, 0.5) * QTransform::fromTranslate(40, -7));
        GraphicsGroupItem* inner = group(outer);
        inner->setItemTransform(QTransform::fromTranslate(300, 100));
        CountedItem* a = item(inner, QTransform().rotate(-12) * QTransform::fromTranslate(17.25, 3));
        CountedItem* b = item(inner, QTransform::fromScale(3, 3) * QTransform::fromTranslate(-90, 55));
        CountedItem* c = item(outer, QTransform::fromTranslate(1000, 0));
        m_scene->addItem(outer, false);
        const QList<GraphicsItem*> all{outer, inner, a, b, c};
        QList<QTransform> before;
        for (GraphicsItem* i : all)
            before << i->globalTransform();

        QSet<GraphicsItem*> changed;
        // Naming one leaf re-centres its whole chain of groups, first inner's branch and outer
        // above it.
        updateParentGroups({a}, changed);
        for (qsizetype i = 0; i < all.size(); ++i) {
            // The groups' own origins are meant to move, so only the leaves must keep their global
            // transforms.
            if (all[i] == outer || all[i] == inner)
                continue;
            QVERIFY2(nearlyEqual(all[i]->globalTransform(), before[i]), qPrintable(QString::number(i)));
        }
        // The siblings b and c are reported too: when a group's origin shifts, the own transform
        // of each child is rewritten to hold it in place.
        QCOMPARE(changed, (QSet<GraphicsItem*>{outer, inner, a, b, c}));
        // Each group's origin is now the centre of its bounds.
        for (GraphicsGroupItem* g : {inner, outer}) {
            // The bounding rectangle is in the group's own coordinates, so a centre at (0, 0)
            // means that the origin lies in the middle.
            const QPointF centre = g->boundingRect().center();
            QVERIFY(std::abs(centre.x()) < 1e-9 && std::abs(centre.y()) < 1e-9);
        }
    }

    void recentringLeavesOthersAlone()
    {
        CountedItem* a = item(nullptr, QTransform::fromTranslate(5, 5));
        m_scene->addItem(a, false);
        GraphicsGroupItem* drawingsOnly = group();
        drawingsOnly->setItemTransform(QTransform::fromTranslate(50, 60));
        auto* drawing = new GraphicsDrawItem;
        drawing->setId(m_nextId++);
        drawing->setParentItem(drawingsOnly);
        m_scene->addItem(drawingsOnly, false);
        QSet<GraphicsItem*> changed;
        // The item has no group above it, so there is nothing to re-centre and the set must stay
        // empty.
        updateParentGroups({a}, changed);
        QVERIFY(changed.isEmpty());
        QCOMPARE(a->globalTransform(), QTransform::fromTranslate(5, 5));
        // No counted children: the group does not move.
        updateParentGroups({drawing}, changed);
        QCOMPARE(drawingsOnly->globalTransform(), QTransform::fromTranslate(50, 60));
    }

    void arrangeChoice()
    {
        GraphicsGroupItem* g = group();
        CountedItem* a = item(g);
        CountedItem* b = item(g);
        auto* drawing = new GraphicsDrawItem;
        drawing->setId(m_nextId++);
        drawing->setParentItem(g);
        CountedItem* lone = item(nullptr);
        CountedItem* locked = item(nullptr);
        locked->setLocked(true);
        m_scene->addItem(g, false);
        m_scene->addItem(lone, false);
        m_scene->addItem(locked, false);

        // A group alone stands for its counted children, and the drawing among them is left out.
        QCOMPARE(itemsToArrange({g}), (QList<GraphicsItem*>{a, b}));
        // With one of its children listed as well, the group gives way and only that child is
        // arranged.
        QCOMPARE(itemsToArrange({g, a}), QList<GraphicsItem*>{a});
        // Among several items the group is arranged as one piece and not opened up; the locked
        // item and the drawing drop out, and the list order is kept.
        QCOMPARE(itemsToArrange({lone, locked, g, drawing}), (QList<GraphicsItem*>{lone, g}));
    }
};

QTEST_MAIN(TestItemTree)
#include "tst_itemtree.moc"
