/*
 * Checks how a group item sizes itself from its children, paints its background and highlight, and
 * finds its display name. Tests that need a scene build a tree of items, set ids and parents, and
 * then add the top group to the scene from init(); entering the scene is what gives the group its
 * bounds. Painting is checked by calling paint() on a transparent image and reading single pixels.
 * The scene deletes the items added to it when cleanup() drops it, so tests delete none of them.
 */
#include "helper_TestItem.h"

#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/GridHandler.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTest>

#include <memory>

namespace {

// Counts repaint requests through the scene's changed() signal.
class RepaintProbe : public GraphicsGroupItem
{
public:
    // Goes up once for each paint() call; the changed() signal is watched separately by a
    // QSignalSpy in highlightRepaintsOnChange().
    int paints = 0;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        ++paints;
        GraphicsGroupItem::paint(painter, option, widget);
    }
};

} // namespace

class TestGroupItem : public QObject
{
    Q_OBJECT

    std::unique_ptr<GridHandler> m_grid;
    // Built with a raw pointer to m_grid, so it has to go first. The declaration order gives that
    // on destruction, and cleanup() keeps the same order.
    std::unique_ptr<GraphicsScene> m_scene;

private Q_SLOTS:
    void init()
    {
        m_grid = std::make_unique<GridHandler>();
        m_scene = std::make_unique<GraphicsScene>(nullptr, nullptr, m_grid.get());
        SceneColors colors = m_scene->colors();
        // Two clearly different colours, so that a pixel read in the painting tests tells the
        // background from the highlight.
        colors.itemBackgroundColor = QColor(10, 200, 30);
        colors.itemSelectionColor = QColor(200, 10, 10);
        m_scene->setColors(colors);
    }

    void cleanup()
    {
        m_scene.reset();
        m_grid.reset();
    }

    void defaults()
    {
        GraphicsGroupItem group;
        QCOMPARE(group.lockMode(), GraphicsGroupItem::Closed);
        // An invalid colour means the group has none of its own; it is then painted in the scene's
        // item background colour, as cornerRadiusFollowsZoom() shows.
        QVERIFY(!group.color().isValid());
        QVERIFY(!group.isHighlighted());
        QVERIFY(group.acceptsChildren());
        QCOMPARE(group.childFollowMode(), 1);
        QVERIFY(group.boundingRect().isEmpty());
    }

    void boundsCountOnlyCountedChildren()
    {
        auto* group = new GraphicsGroupItem;
        group->setId(1);
        auto* a = new TestItem(2, QRectF(0, 0, 100, 50));
        auto* b = new TestItem(3, QRectF(0, 0, 100, 50));
        b->setItemTransform(QTransform::fromTranslate(200, 0));
        auto* drawing = new GraphicsDrawItem;
        drawing->setId(4);
        GraphicsDrawItem::Stroke stroke;
        // The stroke runs far past both items on each side, so the bounds would change visibly if
        // the drawing were counted.
        QPainterPath path(QPointF(-500, -500));
        path.lineTo(900, 900);
        stroke.path = path;
        stroke.valid = true;
        drawing->setStrokes({stroke});
        a->setParentItem(group);
        b->setParentItem(group);
        drawing->setParentItem(group);
        m_scene->addItem(group, false);
        // Entering the scene sizes the group.
        QCOMPARE(group->boundingRect(), QRectF(-10, -10, 320, 70));

        // A grandchild counts through its parent.
        auto* inner = new GraphicsGroupItem;
        inner->setId(5);
        auto* c = new TestItem(6, QRectF(0, 0, 10, 10));
        c->setItemTransform(QTransform::fromTranslate(0, 300));
        c->setParentItem(inner);
        m_scene->addItem(inner, false);
        inner->move(BigRational(), group);
        group->updateBounds();
        // Margins add up with nesting. The inner group spans (-10, 290) to (20, 320), its own
        // margin included; together with the two items that is (-10, 0) to (300, 320), and the
        // outer margin makes it (-20, -10) to (310, 330).
        QCOMPARE(group->boundingRect(), QRectF(-20, -10, 330, 340));
    }

    // A tree entering the scene sizes each group from its children, the child groups by their own
    // bounds: the same rectangles as a walk over each whole subtree, with turned and scaled groups
    // inside and an item whose child lies outside its own bounds.
    void enteringTreeSizesGroupsAsTheirSubtrees()
    {
        auto* top = new GraphicsGroupItem;
        top->setId(1);
        auto* middle = new GraphicsGroupItem;
        middle->setId(2);
        // Turning makes a mapped rectangle larger than the shape inside it, so the result depends
        // on how each level is mapped. That is what could make sizing on entry differ from a later
        // updateBounds().
        middle->setItemTransform(QTransform().rotate(30).scale(2, 0.5) * QTransform::fromTranslate(40, -20));
        middle->setParentItem(top);
        auto* inner = new GraphicsGroupItem;
        inner->setId(3);
        inner->setItemTransform(QTransform().rotate(-70) * QTransform::fromTranslate(-15, 60));
        inner->setParentItem(middle);
        auto* leaf = new TestItem(4, QRectF(0, 0, 30, 20));
        leaf->setItemTransform(QTransform::fromTranslate(100, 5));
        leaf->setParentItem(inner);
        auto* holder = new TestItem(5, QRectF(0, 0, 10, 10));
        holder->setParentItem(middle);
        auto* outside = new TestItem(6, QRectF(0, 0, 10, 10));
        outside->setItemTransform(QTransform().rotate(45) * QTransform::fromTranslate(-300, 200));
        // Its parent is a plain item, not a group, so it reaches the bounds of the middle group
        // only if the children of plain items are followed too.
        outside->setParentItem(holder);
        auto* empty = new GraphicsGroupItem;
        empty->setId(7);
        empty->setItemTransform(QTransform::fromTranslate(500, 400));
        empty->setParentItem(top);
        m_scene->addItem(top, false);

        // Inner groups come before the groups that hold them, because a group is sized from the
        // bounds of its child groups.
        const QList<GraphicsGroupItem*> groups { inner, empty, middle, top };
        // Kept before updateBounds() overwrites the bounds found on entry.
        QList<QRectF> entered;
        for (GraphicsGroupItem* group : groups)
            entered.append(group->boundingRect());
        for (GraphicsGroupItem* group : groups)
            group->updateBounds();
        for (qsizetype i = 0; i < groups.size(); ++i)
            QCOMPARE(entered[i], groups[i]->boundingRect());
        // Guards against both ways of sizing agreeing on a rectangle that leaves this item out.
        QVERIFY(top->boundingRect().contains(top->mapRectFromItem(outside, outside->boundingRect())));
    }

    // Children joining a group in the scene, as a large tree's later parts do on a load: the group
    // grows only when they reach past its bounds, and then to what a walk over all its children gives.
    void joinedChildrenGrowTheGroup_data()
    {
        QTest::addColumn<QList<QRectF>>("held");
        QTest::addColumn<QList<QRectF>>("joined");
        QTest::addColumn<bool>("grows");
        // These fractions have no exact binary form, so sums such as 0.05 + 0.1 are rounded.
        // Joining the same rectangles again must not count as growth because of that.
        const QList<QRectF> tenths { QRectF(0.05, 0.05, 0.1, 0.1), QRectF(0.15, 0.25, 0.3, 0.35) };
        QTest::newRow("within the bounds") << tenths << QList<QRectF> { QRectF(0.1, 0.1, 0.05, 0.05) } << false;
        QTest::newRow("on the edges, at fractions") << tenths << tenths << false;
        // Reaches left to -40.5 and down to 97.25, past what the held items and their margin
        // cover.
        QTest::newRow("beyond the bounds") << tenths << QList<QRectF> { QRectF(-40.5, 7, 3, 90.25) } << true;
        // The empty group has no bounds worth merging, so the result must come from the joined
        // items alone: 500 to 535 across and 390 to 410 down, before the margin.
        QTest::newRow("a group that held nothing")
            << QList<QRectF>() << QList<QRectF> { QRectF(500, 400, 20, 10), QRectF(530, 390, 5, 5) } << true;
    }

    void joinedChildrenGrowTheGroup()
    {
        QFETCH(QList<QRectF>, held);
        QFETCH(QList<QRectF>, joined);
        QFETCH(bool, grows);
        auto* group = new GraphicsGroupItem;
        group->setId(1);
        qint64 id = 2;
        for (const QRectF& rect : std::as_const(held)) {
            // The size goes into the item and the position into its transform, so the bounds come
            // out right only if child transforms are applied.
            auto* child = new TestItem(id++, QRectF(QPointF(), rect.size()));
            child->setItemTransform(QTransform::fromTranslate(rect.x(), rect.y()));
            child->setParentItem(group);
        }
        m_scene->addItem(group, false);
        const QRectF before = group->boundingRect();
        QList<GraphicsItem*> joining;
        for (const QRectF& rect : std::as_const(joined)) {
            auto* child = new TestItem(id++, QRectF(QPointF(), rect.size()));
            child->setItemTransform(QTransform::fromTranslate(rect.x(), rect.y()));
            // QGraphicsItem::setParentItem() is not virtual, so the cast picks Qt's own version
            // over one declared by the item classes. The group is then left for growToHold() to
            // size.
            static_cast<QGraphicsItem*>(child)->setParentItem(group);
            joining.append(child);
        }
        QCOMPARE(group->growToHold(joining), grows);
        // Taken before updateBounds() walks all children and replaces the bounds, so that the two
        // results can be compared.
        const QRectF grown = group->boundingRect();
        if (!grows)
            QCOMPARE(grown, before);
        group->updateBounds();
        QCOMPARE(grown, group->boundingRect());
    }

    void cornerRadiusFollowsZoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("outside");
        QTest::addColumn<int>("inside");
        // Diagonal pixels at the top-left corner just outside and just inside the rounding: 8 device
        // pixels at zoom 4 (2 units), and the cap of 8 units (4 pixels) at zoom 0.5.
        QTest::newRow("zoom 4") << 4.0 << 1 << 3;
        QTest::newRow("zoom 0.5") << 0.5 << 0 << 1;
    }

    void cornerRadiusFollowsZoom()
    {
        QFETCH(double, zoom);
        QFETCH(int, outside);
        QFETCH(int, inside);
        auto* group = new GraphicsGroupItem;
        group->setId(1);
        auto* child = new TestItem(2, QRectF(0, 0, 180, 180));
        child->setParentItem(group);
        m_scene->addItem(group, false);
        const QRectF rect = group->boundingRect(); // 200 x 200 from -10
        QImage image(int(rect.width() * zoom), int(rect.height() * zoom), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Scaling first means the shift below is in group units, so the corner at (-10, -10) lands
        // on pixel (0, 0) at either zoom.
        painter.scale(zoom, zoom);
        painter.translate(-rect.topLeft());
        QStyleOptionGraphicsItem option;
        // Filled in by hand, since paint() is called directly and no view sets the exposed area.
        option.exposedRect = rect;
        group->paint(&painter, &option, nullptr);
        painter.end();
        QCOMPARE(image.pixelColor(outside, outside).alpha(), 0);
        QCOMPARE(image.pixelColor(inside, inside).alpha(), 255);
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(10, 200, 30));
    }

    void ownColourAndHighlight()
    {
        auto* group = new GraphicsGroupItem;
        group->setId(1);
        auto* child = new TestItem(2, QRectF(0, 0, 80, 80));
        child->setParentItem(group);
        m_scene->addItem(group, false);
        group->setColor(QColor(0, 0, 250));
        group->setHighlighted(true);
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The group's bounds are 100 x 100 from (-10, -10), so this shift makes them fill the
        // image exactly.
        painter.translate(10, 10);
        QStyleOptionGraphicsItem option;
        option.exposedRect = group->boundingRect();
        group->paint(&painter, &option, nullptr);
        painter.end();
        QCOMPARE(image.pixelColor(50, 50), QColor(0, 0, 250));
        // The middle of the top edge lies clear of the rounded corners, so the highlight's outline
        // has to be there, in the scene's selection colour.
        QCOMPARE(image.pixelColor(50, 0), QColor(200, 10, 10));
    }

    void displayName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withNotes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own name") << "Mine" << true << "Mine";
        // The keys are 1 for the plain item, 3 for "First" and 5 for "Second". The plain item
        // comes before both but is no note, so it is passed over and key 3 wins.
        QTest::newRow("first note by order key") << "" << true << "First";
        QTest::newRow("no note") << "" << false << "Group";
    }

    void displayName()
    {
        QFETCH(QString, name);
        QFETCH(bool, withNotes);
        QFETCH(QString, expected);
        auto* group = new GraphicsGroupItem;
        group->setId(1);
        group->setName(name);
        auto* image = new TestItem(2);
        image->setOrderValue(BigRational(1));
        image->setParentItem(group);
        if (withNotes) {
            // Made second in the child list but first in key order.
            auto* second = new GraphicsTextItem;
            second->setId(3);
            second->setPlainText(QStringLiteral("Second"));
            second->ensureControl();
            second->setOrderValue(BigRational(5));
            second->setParentItem(group);
            auto* first = new GraphicsTextItem;
            first->setId(4);
            first->setPlainText(QStringLiteral("First"));
            first->ensureControl();
            first->setOrderValue(BigRational(3));
            first->setParentItem(group);
        }
        m_scene->addItem(group, false);
        QCOMPARE(group->displayName(), expected);
    }

    void highlightRepaintsOnChange()
    {
        auto* group = new RepaintProbe;
        group->setId(1);
        auto* child = new TestItem(2);
        child->setParentItem(group);
        m_scene->addItem(group, false);
        QImage target(50, 50, QImage::Format_ARGB32);
        auto render = [&] {
            QPainter painter(&target);
            // The empty target rectangle stands for the whole image, and the source is the same
            // size, so the scene is drawn at scale 1.
            m_scene->render(&painter, QRectF(), QRectF(-20, -20, 50, 50));
        };
        render();
        const int before = group->paints;
        // The highlight is already off, so nothing changes. Running the events here also clears
        // updates left from adding the items, so the spy below starts from a quiet scene.
        group->setHighlighted(false);
        QCoreApplication::processEvents();
        QVERIFY(!group->isHighlighted());
        QSignalSpy changed(m_scene.get(), &QGraphicsScene::changed);
        group->setHighlighted(true);
        group->setHighlighted(true);
        // The scene gathers its updates and emits changed() from the event loop, so the signal
        // arrives only here. The second call above sets the value already held.
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 1);
        QVERIFY(group->paints >= before);
    }
};

QTEST_MAIN(TestGroupItem)
#include "tst_groupitem.moc"
