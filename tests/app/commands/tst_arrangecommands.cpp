/*
 * Checks the commands that arrange items: layouts and packing, stacking order, order keys,
 * grouping and ungrouping. Tests build a small board in a fresh scene, run a command through the
 * history and compare places, z values, keys or parents with figures worked out by hand, and many
 * then undo and redo it. Layout commands go through finish(), which has them record their
 * transforms before the history executes them. The packer is also run on its own, against a plain
 * reference that must agree with it after each insertion.
 */
#include "helper_CountedItem.h"

#include "../images/helper_FakeSceneSerializer.h"

#include "commands/AddCommand.h"
#include "commands/AlignCommand.h"
#include "commands/DepthChangeCommand.h"
#include "commands/GroupingFunctions.h"
#include "commands/GuillotinePacker.h"
#include "commands/NormalizeScaleCommand.h"
#include "commands/OrderChangeCommand.h"
#include "core/ErrorCodes.h"
#include "core/GeometryUtils.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

// An item centred on its position, with a name and a source path of its own.
class SourcedItem : public CountedItem
{
public:
    // The rectangle starts at minus half the size, so 100 by 50 begins at (-50, -25). The item's
    // global position is thus its centre, which is what centres() collects.
    SourcedItem(qint64 id, QSizeF size, QString source)
        : CountedItem(id, QRectF(QPointF(-size.width() / 2, -size.height() / 2), size))
        , m_source(std::move(source))
    {
    }
    // The layouts by path order items by this, and so do the layouts by name for an item that has
    // no name.
    QString source() const override { return m_source; }

private:
    QString m_source;
};

// Describes an item for build(). The data rows hold these instead of items because QTest collects
// the rows before init() has made a scene to put items in.
struct ItemSpec
{
    qint64 id;
    QRectF rect; // global
    QString name;
    QString source;
};

// Takes the centre and the size, since expected places are given as centres too: spec(2, 130, 10,
// 60, 50) has its top left corner at (100, -15).
ItemSpec spec(qint64 id, double cx, double cy, double w, double h, const QString& name = {},
              const QString& source = {})
{
    return ItemSpec{id, QRectF(cx - w / 2, cy - h / 2, w, h), name, source};
}

using Centres = QList<QPointF>;

// The one-pass packer written out as plainly as possible, to hold the fast one against.
struct ReferencePacker
{
    // Kept in the order of placing. The order of the free list matters as well: equal scores go to
    // the earlier entry, and the tests compare both lists entry by entry.
    std::vector<PackRect> used;
    std::vector<PackRect> free;

    // At first the whole bin is one free rectangle.
    explicit ReferencePacker(double w, double h) { free.push_back({0, 0, w, h}); }

    // Puts a w by h rectangle into the top left corner of the best free one, cuts the rest into at
    // most two pieces and merges free neighbours. Returns false, with both lists unchanged, if
    // nothing fits.
    bool insert(double w, double h)
    {
        int chosen = -1;
        double best = std::numeric_limits<double>::max();
        for (int i = 0; i < int(free.size()); ++i) {
            const PackRect& f = free[i];
            // An exact fit ends the search at once, even if an earlier candidate was found, as it
            // leaves no rest.
            if (f.width == w && f.height == h) {
                chosen = i;
                break;
            }
            if (f.width >= w && f.height >= h) {
                // The score is the smaller of the two leftovers, and the lowest wins. 40 by 40 in
                // a free 50 by 100 leaves 10 and 60 and so scores 10.
                const double s = std::min(std::abs(f.height - h), std::abs(f.width - w));
                // Strictly less, so the earlier of two equal scores keeps its place.
                if (s < best) {
                    best = s;
                    chosen = i;
                }
            }
        }
        // A height of 0 would fit anywhere but is refused, as the packer under test refuses it
        // too.
        if (chosen < 0 || h == 0)
            return false;
        // A copy, because the pushes below may move the vector's storage and the entry itself is
        // erased.
        const PackRect f = free[chosen];
        const double wl = f.width - w;
        const double hl = f.height - h;
        // Decides which piece gets the corner. 60 by 40 in 100 by 100 gives 60 * 60 = 3600 against
        // 40 * 40 = 1600, so the cut runs across and the bottom piece gets the full width, 100 by
        // 60, leaving 40 by 40 on the right.
        const bool horizontal = w * hl > h * wl;
        const PackRect bottom{f.x, f.y + h, horizontal ? f.width : w, hl};
        const PackRect right{f.x + w, f.y, wl, horizontal ? h : f.height};
        // A side that fits exactly leaves a piece of no width or no height, which must not enter
        // the free list.
        if (bottom.width > 0 && bottom.height > 0)
            free.push_back(bottom);
        if (right.width > 0 && right.height > 0)
            free.push_back(right);
        // Erased after the pushes. New pieces go to the end, so the chosen index still holds and
        // the other entries keep their order.
        free.erase(free.begin() + chosen);
        // Compares each pair once. A merged neighbour is erased and the scan goes on from the same
        // j with the grown rectangle; earlier pairs are not looked at again, so some neighbours
        // may stay separate until a later insertion.
        for (std::size_t i = 0; i < free.size(); ++i) {
            for (std::size_t j = i + 1; j < free.size();) {
                PackRect& a = free[i];
                const PackRect b = free[j];
                bool merged = true;
                // Two rectangles merge when they share a whole edge: b above a, below it, to its
                // left or to its right, in the order of the branches. The entry at i grows over
                // both and keeps its position in the list. Edges are compared exactly, with no
                // tolerance.
                if (a.width == b.width && a.x == b.x && a.y == b.y + b.height) {
                    a.y -= b.height;
                    a.height += b.height;
                } else if (a.width == b.width && a.x == b.x && a.y + a.height == b.y) {
                    a.height += b.height;
                } else if (a.height == b.height && a.y == b.y && a.x == b.x + b.width) {
                    a.x -= b.width;
                    a.width += b.width;
                } else if (a.height == b.height && a.y == b.y && a.x + a.width == b.x) {
                    a.width += b.width;
                } else {
                    merged = false;
                }
                if (merged)
                    free.erase(free.begin() + std::ptrdiff_t(j));
                else
                    ++j;
            }
        }
        used.push_back({f.x, f.y, w, h});
        return true;
    }
};

// Turns the rectangles into text in list order, so that a failed comparison prints both lists in
// full and a difference in order counts as one.
QString describe(const std::vector<PackRect>& rects)
{
    QStringList parts;
    for (const PackRect& r : rects)
        parts << QStringLiteral("(%1 %2 %3 %4)").arg(r.x).arg(r.y).arg(r.width).arg(r.height);
    return parts.join(QLatin1Char(' '));
}

// The overflow expected where no shortfall was measured: the rectangle was placed, nothing was
// free, or the height was 0.
constexpr double Largest = std::numeric_limits<double>::max();

// Hands out ids from 1000 on, or fails every store with a database error.
class GroupStore : public FakeSceneSerializer
{
public:
    // Counts the call and notes the id before it may fail, so that tests can look at both either
    // way. Ids from 1000 up cannot be confused with the small ones that m_nextId gives out.
    Result<qint64> storeItems(GraphicsItem* item, qint64 id) override
    {
        ++calls;
        lastId = id;
        if (failing)
            return Error(ErrorCodes::sqliteerr, {QStringLiteral("disk I/O error")});
        stored << item;
        return nextId++;
    }

    bool failing = false;
    int calls = 0;
    qint64 lastId = 0;
    qint64 nextId = 1000;
    QList<GraphicsItem*> stored;
};

// Divides as rationals; dividing the integers first would turn 3/4 into 0.
BigRational fraction(int numerator, int denominator)
{
    return BigRational(numerator) / BigRational(denominator);
}

} // namespace

// Lets QTest carry these types in its data columns. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ItemSpec)
Q_DECLARE_METATYPE(AlignCommand::ItemAlign)

class TestArrangeCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<CommandHandler> m_history;
    std::unique_ptr<GridHandler> m_grid;
    std::unique_ptr<GraphicsScene> m_scene;
    using GroupStoreHolder = std::unique_ptr<GroupStore>;
    GroupStoreHolder m_store;
    int m_nextId = 1;

    // Makes a 100 by 50 item centred on the given global point. The parent is set before the
    // place, so that the point stays global. An item without a parent is added to the scene here,
    // while a child gets there through its parent.
    CountedItem* item(GraphicsItem* parent, QPointF at)
    {
        auto* i = new CountedItem(m_nextId++, QRectF(-50, -25, 100, 50));
        if (parent)
            i->setParentItem(parent);
        i->setGlobalTransform(QTransform::fromTranslate(at.x(), at.y()));
        if (!parent)
            m_scene->addItem(i, false);
        return i;
    }

    // Works as item() does, but the group is empty when it enters the scene. Children are attached
    // afterwards by passing it as their parent.
    CountedGroup* group(GraphicsItem* parent, QPointF at)
    {
        auto* g = new CountedGroup(m_nextId++);
        if (parent)
            g->setParentItem(parent);
        g->setGlobalTransform(QTransform::fromTranslate(at.x(), at.y()));
        if (!parent)
            m_scene->addItem(g, false);
        return g;
    }

    // A null parent stands for the top level. The list comes in the order of the keys, not of the
    // z values.
    QList<GraphicsItem*> topLevel() const { return m_scene->orderedChildren(nullptr); }

    // Lists of different length are unequal, which also keeps the loop within both.
    static bool sameTransforms(const QList<QTransform>& a, const QList<QTransform>& b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (!nearlyEqual(a[i], b[i]))
                return false;
        return true;
    }

    // The values come in the order of the list given, not in stacking order, so index i still
    // belongs to item i.
    static QList<double> globalsZ(const QList<GraphicsItem*>& items)
    {
        QList<double> result;
        for (const GraphicsItem* i : items)
            result << i->zValue();
        return result;
    }

    static QList<QTransform> globals(const QList<GraphicsItem*>& items)
    {
        QList<QTransform> result;
        for (const GraphicsItem* i : items)
            result << i->globalTransform();
        return result;
    }

    // Ids come from the specs and not from m_nextId, so that a row can set list order against id
    // order. Items enter the scene in list order, without a history entry.
    QList<GraphicsItem*> build(const QList<ItemSpec>& specs)
    {
        QList<GraphicsItem*> items;
        for (const ItemSpec& s : specs) {
            auto* item = new SourcedItem(s.id, s.rect.size(), s.source);
            item->setName(s.name);
            item->setGlobalTransform(QTransform::fromTranslate(s.rect.center().x(), s.rect.center().y()));
            m_scene->addItem(item, false);
            items << item;
        }
        return items;
    }

    // Runs the command as the canvas view finishes it.
    void finish(AlignCommand* command)
    {
        command->recordTransforms();
        m_history->execute(command);
    }

    static Centres centres(const QList<GraphicsItem*>& items)
    {
        Centres result;
        for (const GraphicsItem* item : items)
            result << item->globalPosition();
        return result;
    }

private Q_SLOTS:
    void init()
    {
        m_history = std::make_unique<CommandHandler>();
        m_grid = std::make_unique<GridHandler>();
        m_scene = std::make_unique<GraphicsScene>(nullptr, m_history.get(), m_grid.get());
        m_store = GroupStoreHolder(new GroupStore);
        // QTest uses one test object for all tests, so the ids are set back here.
        // emptiedGroupsBelongToTheDoneCommand() relies on its first item having the id 1.
        m_nextId = 1;
    }

    void cleanup()
    {
        // The history goes first, as in the program: the commands' items are out of the scene.
        m_history.reset();
        m_scene.reset();
        m_grid.reset();
        QCOMPARE(CountedItem::alive, 0);
        QCOMPARE(CountedGroup::alive, 0);
    }

    void layouts_data()
    {
        QTest::addColumn<AlignCommand::ItemAlign>("align");
        QTest::addColumn<int>("padding");
        QTest::addColumn<float>("aspect");
        QTest::addColumn<int>("descending");
        // The expected centres stand in the order of the specs, whatever order the layout puts the
        // items in.
        QTest::addColumn<QList<ItemSpec>>("specs");
        QTest::addColumn<Centres>("expected");

        // A and B share a band, C lies outside it.
        const QList<ItemSpec> band{spec(1, 100, 0, 100, 50), spec(2, 130, 10, 60, 50), spec(3, 400, 200, 40, 40)};
        // The common edge is A's left one, 50. B overlaps A's band, so its left edge goes to 150 +
        // 10 = 160 and its centre to 190. C is clear of both and goes flush: 50 + 20 = 70.
        QTest::newRow("left: pushed item p to the right, the other flush")
            << AlignCommand::Left << 10 << 1.f << 0 << band << Centres{{100, 0}, {190, 10}, {70, 200}};
        // Mirrored from the right edge of C, 420. B goes flush with its centre at 390 and its left
        // edge at 360, and A ends 10 before that, at 350, with its centre at 300.
        QTest::newRow("right: pushed item p to the left, the other flush")
            << AlignCommand::Right << 10 << 1.f << 0 << band << Centres{{300, 0}, {390, 10}, {400, 200}};
        // The band turned by a quarter, so that the same sums apply to y: the second item starts
        // at 150 + 10 = 160 and is 60 high, which gives 190.
        const QList<ItemSpec> column{spec(1, 0, 100, 50, 100), spec(2, 10, 130, 50, 60), spec(3, 200, 400, 40, 40)};
        QTest::newRow("top")
            << AlignCommand::Top << 10 << 1.f << 0 << column << Centres{{0, 100}, {10, 190}, {200, 70}};
        QTest::newRow("bottom")
            << AlignCommand::Bottom << 10 << 1.f << 0 << column << Centres{{0, 300}, {10, 390}, {200, 400}};
        // Both left edges are at 0 and the bands overlap. Item 1 is listed second but stays flush,
        // and item 2 moves right by its full width, as the padding is 0.
        QTest::newRow("left: equal edges order by id")
            << AlignCommand::Left << 0 << 1.f << 0
            << QList<ItemSpec>{spec(2, 50, 0, 100, 20), spec(1, 50, 5, 100, 20)} << Centres{{150, 0}, {50, 5}};

        // The widest item is 300, so the pitch is 310, counted from the first centre at 50: 50,
        // 360, 670. The common y of 30 is that of the widest item.
        QTest::newRow("distribute horizontally: pitch of the widest padded item on its centre line")
            << AlignCommand::DistributeHorizontal << 10 << 1.f << 0
            << QList<ItemSpec>{spec(1, 50, 0, 100, 20), spec(2, 500, 30, 300, 40), spec(3, 900, -10, 200, 20)}
            << Centres{{50, 30}, {360, 30}, {670, 30}};
        QTest::newRow("distribute vertically")
            << AlignCommand::DistributeVertical << 10 << 1.f << 0
            << QList<ItemSpec>{spec(1, 0, 50, 20, 100), spec(2, 30, 500, 40, 300), spec(3, -10, 900, 20, 200)}
            << Centres{{30, 50}, {30, 360}, {30, 670}};
        // The united bounds run from -50 to 325 across and from -50 to 125 down, which puts the
        // centre at (137.5, 37.5).
        QTest::newRow("stack on the centre of the united bounds")
            << AlignCommand::Stack << 10 << 1.f << 0
            << QList<ItemSpec>{spec(1, 0, 0, 100, 100), spec(2, 300, 100, 50, 50)}
            << Centres{{137.5, 37.5}, {137.5, 37.5}};

        // Rows of at most about sqrt(50 * 300) = 122 units of width.
        const QList<ItemSpec> named{spec(1, 0, 0, 100, 50, QStringLiteral("beta")),
                                    spec(2, 200, 0, 100, 50, {}, QStringLiteral("/tmp/pics/Zeta.png")),
                                    spec(3, 400, 100, 100, 50, QStringLiteral("alpha"))};
        // alpha and beta share the first row, 100 + 10 apart, and Zeta opens the second, 50 + 10
        // lower. Zeta comes last because case is ignored; compared by character code, its capital
        // would put it first.
        QTest::newRow("by name, an unnamed item by its file name")
            << AlignCommand::SortName << 10 << 1.f << 0 << named << Centres{{110, 0}, {0, 60}, {0, 0}};
        QTest::newRow("by name descending")
            << AlignCommand::SortName << 10 << 1.f << 1 << named << Centres{{110, 0}, {0, 0}, {0, 60}};
        // The whole path counts. By file name alone the order would be one, three, two.
        QTest::newRow("by path ignoring case")
            << AlignCommand::SortPath << 10 << 1.f << 0
            << QList<ItemSpec>{spec(1, 0, 0, 100, 50, {}, QStringLiteral("/b/one.png")),
                               spec(2, 200, 0, 100, 50, {}, QStringLiteral("/A/two.png")),
                               spec(3, 400, 100, 100, 50, {}, QStringLiteral("/c/three.png"))}
            << Centres{{110, 0}, {0, 0}, {0, 60}};
        // Added in list order, so the order keys follow the list.
        const QList<ItemSpec> added{spec(3, 400, 100, 100, 50), spec(1, 0, 0, 100, 50), spec(2, 200, 0, 100, 50)};
        QTest::newRow("by order")
            << AlignCommand::SortOrder << 10 << 1.f << 0 << added << Centres{{0, 0}, {110, 0}, {0, 60}};
        QTest::newRow("by order descending")
            << AlignCommand::SortOrder << 10 << 1.f << 1 << added << Centres{{0, 60}, {110, 0}, {0, 0}};
        // Addition goes by id: item 1 comes first and item 3 last, although item 3 was the first
        // to enter the scene.
        QTest::newRow("by addition")
            << AlignCommand::SortAddition << 10 << 1.f << 0 << added << Centres{{0, 60}, {0, 0}, {110, 0}};
        QTest::newRow("a wide aspect keeps one row")
            << AlignCommand::SortAddition << 10 << 8.f << 0 << added << Centres{{220, 0}, {0, 0}, {110, 0}};

        // The packing begins at the top left of the items' united bounds, (0, -5). The 40 by 40
        // item sits there, the 40 by 30 one lies 10 below it and the 20 by 20 one 10 to its right.
        QTest::newRow("optimal: longest side first from the third attempt")
            << AlignCommand::Optimal << 10 << 1.f << 0
            << QList<ItemSpec>{spec(1, 10, 10, 20, 20), spec(2, 100, 100, 40, 40), spec(3, 200, 10, 40, 30)}
            << Centres{{60, 5}, {20, 15}, {20, 60}};
    }

    void layouts()
    {
        QFETCH(AlignCommand::ItemAlign, align);
        QFETCH(int, padding);
        QFETCH(float, aspect);
        QFETCH(int, descending);
        QFETCH(QList<ItemSpec>, specs);
        QFETCH(Centres, expected);

        const QList<GraphicsItem*> items = build(specs);
        // Taken before the command is made, so that undo is measured against places no layout has
        // touched.
        const Centres before = centres(items);
        finish(new AlignCommand(items, align, padding, aspect, descending));
        QCOMPARE(centres(items), expected);
        QVERIFY(m_history->canUndo());
        m_history->undo();
        QCOMPARE(centres(items), before);
        m_history->redo();
        QCOMPARE(centres(items), expected);
    }

    void satisfiedLayoutLeavesNoEntry_data()
    {
        QTest::addColumn<AlignCommand::ItemAlign>("align");
        QTest::addColumn<QList<ItemSpec>>("specs");
        QTest::newRow("left edges equal, no overlap")
            << AlignCommand::Left << QList<ItemSpec>{spec(1, 50, 0, 100, 20), spec(2, 100, 100, 200, 20)};
        // These are the places that the Right layout gives in layouts_data(): item 1 ends at 350
        // and item 2 begins at 360, exactly the padding of 10 apart.
        QTest::newRow("right, already pushed apart")
            << AlignCommand::Right << QList<ItemSpec>{spec(1, 300, 0, 100, 50), spec(2, 390, 10, 60, 50)};
        QTest::newRow("stacked") << AlignCommand::Stack
                                 << QList<ItemSpec>{spec(1, 5, 5, 10, 10), spec(2, 5, 5, 40, 20)};
        // A single item already sits at the top left of its own bounds, where the packing begins.
        QTest::newRow("optimal, one item") << AlignCommand::Optimal << QList<ItemSpec>{spec(1, 100, 100, 50, 30)};
        QTest::newRow("nothing") << AlignCommand::Left << QList<ItemSpec>{};
    }

    void satisfiedLayoutLeavesNoEntry()
    {
        QFETCH(AlignCommand::ItemAlign, align);
        QFETCH(QList<ItemSpec>, specs);
        const QList<GraphicsItem*> items = build(specs);
        const Centres before = centres(items);
        finish(new AlignCommand(items, align, 10, 1.f, 0));
        QCOMPARE(centres(items), before);
        // A layout that moves nothing must not stay in the history, or the user would meet an undo
        // step without effect.
        QVERIFY(!m_history->canUndo());
    }

    void nestedItemsOnlyInEdgeLayouts_data()
    {
        QTest::addColumn<AlignCommand::ItemAlign>("align");
        // How many of the three items given the command keeps. An item whose parent is also listed
        // counts in the edge layouts and is left out of the rows and the packing.
        QTest::addColumn<int>("ordered");
        QTest::newRow("left keeps the child") << AlignCommand::Left << 3;
        QTest::newRow("by name leaves it out") << AlignCommand::SortName << 2;
        QTest::newRow("optimal leaves it out") << AlignCommand::Optimal << 2;
    }

    void nestedItemsOnlyInEdgeLayouts()
    {
        QFETCH(AlignCommand::ItemAlign, align);
        QFETCH(int, ordered);
        const QList<GraphicsItem*> items = build({spec(1, 0, 0, 100, 100), spec(2, 300, 0, 50, 50)});
        auto* child = new SourcedItem(3, QSizeF(20, 20), QString());
        child->setParentItem(items[0]);
        child->setGlobalTransform(QTransform::fromTranslate(-200, 300));
        auto* command = new AlignCommand({items[0], child, items[1]}, align, 10, 1.f, 0);
        QCOMPARE(command->orderedItems().size(), ordered);
        // Without the Q_OBJECT macro in the command, the name of a base class would come back
        // here.
        QCOMPARE(command->metaObject()->className(), "AlignCommand");
        finish(command);
        if (align == AlignCommand::Left) {
            // The child, leftmost, stays flush and keeps its place while its parent moves after it.
            QCOMPARE(items[0]->globalPosition(), QPointF(-160, 0));
            QCOMPARE(child->globalPosition(), QPointF(-200, 300));
            // The second item shares the parent's band and follows it at the padding: its left
            // edge is at -210 + 100 + 10 = -100, its centre at -75.
            QCOMPARE(items[1]->globalPosition(), QPointF(-75, 0));
        }
    }

    // A padding or an aspect ratio out of its usual range (a hand-edited setting, a window of no
    // height) still ends with finite places.
    void oddPaddingAndAspectEnd_data()
    {
        QTest::addColumn<AlignCommand::ItemAlign>("align");
        QTest::addColumn<int>("padding");
        QTest::addColumn<float>("aspect");
        // Runs through the values as integers, so they must be consecutive from Left to Optimal; a
        // layout added between them is covered without a new row.
        for (int align = AlignCommand::Left; align <= AlignCommand::Optimal; ++align) {
            const auto value = AlignCommand::ItemAlign(align);
            const QByteArray key = QMetaEnum::fromType<AlignCommand::ItemAlign>().valueToKey(align);
            // For items 100 wide this makes the padded width -50, so a layout that adds up widths
            // runs backwards.
            QTest::newRow(QByteArray(key + ", padding -150").constData()) << value << -150 << 1.f;
            QTest::newRow(QByteArray(key + ", aspect 0").constData()) << value << 10 << 0.f;
            QTest::newRow(QByteArray(key + ", aspect infinite").constData()) << value << 10 << std::numeric_limits<float>::infinity();
            QTest::newRow(QByteArray(key + ", aspect not a number").constData()) << value << 10 << std::numeric_limits<float>::quiet_NaN();
        }
    }

    void oddPaddingAndAspectEnd()
    {
        QFETCH(AlignCommand::ItemAlign, align);
        QFETCH(int, padding);
        QFETCH(float, aspect);
        // All four items overlap one another, which gives the edge layouts the most pushing to do.
        // The last is 200 high, so its padded height stays positive where the others' does not.
        const QList<GraphicsItem*> items = build({spec(1, 0, 0, 100, 50), spec(2, 30, 10, 100, 50),
                                                  spec(3, 60, -10, 100, 50), spec(4, 45, 5, 40, 200)});
        finish(new AlignCommand(items, align, padding, aspect, 0));
        // The places themselves are left open. The test asks that the command comes to an end and
        // that no infinity or NaN reaches an item.
        for (const QPointF& place : centres(items))
            QVERIFY(std::isfinite(place.x()) && std::isfinite(place.y()));
    }

    void randomRowsArePermutations()
    {
        const QList<GraphicsItem*> items =
            build({spec(1, 400, 100, 100, 50), spec(2, 0, 0, 100, 50), spec(3, 200, 0, 100, 50)});
        finish(new AlignCommand(items, AlignCommand::SortRandom, 10, 1.f, 0));
        Centres places = centres(items);
        // Sorted by row and then by column, because the order is random. The three items have one
        // size, so whichever comes first, the same three places are filled.
        std::sort(places.begin(), places.end(),
                  [](QPointF a, QPointF b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
        QCOMPARE(places, (Centres{{0, 0}, {110, 0}, {0, 60}}));
    }

    void itemAlignKnownByName()
    {
        const QMetaEnum values = QMetaEnum::fromType<AlignCommand::ItemAlign>();
        // The count and the numbers together fail as soon as a layout is dropped or put in ahead
        // of Optimal.
        QCOMPARE(values.keyCount(), 13);
        QCOMPARE(values.valueToKey(12), "Optimal");
        QCOMPARE(values.valueToKey(5), "DistributeHorizontal");
    }

    void packerEdgeCases_data()
    {
        // These sizes are placed first, and each must fit; the request is then tried on what they
        // leave.
        QTest::addColumn<QList<QSizeF>>("before");
        QTest::addColumn<QSizeF>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("overflow");
        QTest::addColumn<QRectF>("placedAt");

        // All into a 100 by 100 bin.
        QTest::newRow("exactly the bin") << QList<QSizeF>{} << QSizeF(100, 100) << int(PackResult::Placed) << Largest
                                         << QRectF(0, 0, 100, 100);
        // The height fits, so the shortfall is one of width: 110 - 100 = 10.
        QTest::newRow("too wide only") << QList<QSizeF>{} << QSizeF(110, 50) << int(PackResult::WidthShort) << 10.0
                                       << QRectF();
        // Short both ways, the smaller shortfall decides: 4 in height against 10 in width.
        QTest::newRow("10 too wide, 4 too tall") << QList<QSizeF>{} << QSizeF(110, 104)
                                                 << int(PackResult::HeightShort) << 4.0 << QRectF();
        // With equal shortfalls the height is the one reported.
        QTest::newRow("4 too wide, 4 too tall")
            << QList<QSizeF>{} << QSizeF(104, 104) << int(PackResult::HeightShort) << 4.0 << QRectF();
        // The 50 by 50 item leaves two free pieces, both 50 wide and at least 50 high, so a width
        // of 70 is 20 too much for either.
        QTest::newRow("least excess width of two")
            << QList<QSizeF>{{50, 50}} << QSizeF(70, 40) << int(PackResult::WidthShort) << 20.0 << QRectF();
        QTest::newRow("nothing free") << QList<QSizeF>{{100, 100}} << QSizeF(1, 1) << int(PackResult::HeightShort)
                                      << Largest << QRectF();
        // The free pieces are 50 by 50 at (0, 50) and 50 by 100 at (50, 0). Both score 10 for a 40
        // by 40 item, and the first in the list takes it.
        QTest::newRow("equal scores take the earlier")
            << QList<QSizeF>{{50, 50}} << QSizeF(40, 40) << int(PackResult::Placed) << Largest << QRectF(0, 50, 40, 40);
        // The result still carries the rectangle it would have had, at (0, 0) and 10 wide, though
        // the status says that it was not placed.
        QTest::newRow("height 0 is never placed")
            << QList<QSizeF>{} << QSizeF(10, 0) << int(PackResult::HeightShort) << Largest << QRectF(0, 0, 10, 0);
    }

    void packerEdgeCases()
    {
        QFETCH(QList<QSizeF>, before);
        QFETCH(QSizeF, request);
        QFETCH(int, status);
        QFETCH(double, overflow);
        QFETCH(QRectF, placedAt);

        GuillotinePacker packer(100, 100);
        for (const QSizeF& size : before)
            QCOMPARE(packer.insert(size.width(), size.height(), true, 1, 2).status, int(PackResult::Placed));
        const PackResult result = packer.insert(request.width(), request.height(), true, 1, 2);
        QCOMPARE(result.status, status);
        QCOMPARE(result.overflow, overflow);
        const PackRect r = result.rect;
        QCOMPARE(QRectF(r.x, r.y, r.width, r.height), placedAt);
        // An exact fill must not leave a free piece of no size behind.
        if (request == QSizeF(100, 100))
            QVERIFY(packer.freeRects().empty());
    }

    void packerSplitAndMerge()
    {
        // The vertical cut of split rule 2.
        GuillotinePacker strip(100, 20);
        // 10 * 10 = 100 is not more than 10 * 90 = 900, so the cut runs down: the right piece gets
        // the full height of 20 and the bottom one just the width of the item.
        strip.insert(10, 10, true, 1, 2);
        QCOMPARE(describe(strip.freeRects()), QStringLiteral("(0 10 10 10) (10 0 90 20)"));

        // 60x40 cuts across, the second 60x40 cuts down and its right piece joins the strip above
        // it, which 40x100 then fills exactly; 30x20 leaves one piece.
        GuillotinePacker packer(100, 100);
        packer.insert(60, 40, true, 1, 2);
        QCOMPARE(describe(packer.freeRects()), QStringLiteral("(0 40 100 60) (60 0 40 40)"));
        // Only the lower piece, 100 by 60, is wide enough. 60 * 20 = 1200 is not more than 40 * 40
        // = 1600, so the cut runs down and leaves (60, 40) with 40 by 60, which meets the free 40
        // by 40 above it at y 40 and merges into 40 by 100.
        packer.insert(60, 40, true, 1, 2);
        QCOMPARE(describe(packer.freeRects()), QStringLiteral("(60 0 40 100) (0 80 60 20)"));
        packer.insert(40, 100, true, 1, 2);
        // Goes into (0, 80) with 60 by 20. The height fits exactly, so no bottom piece arises and
        // 30 by 20 is left on the right.
        packer.insert(30, 20, true, 1, 2);
        QCOMPARE(describe(packer.usedRects()), QStringLiteral("(0 0 60 40) (0 40 60 40) (60 0 40 100) (0 80 30 20)"));
        QCOMPARE(describe(packer.freeRects()), QStringLiteral("(30 80 30 20)"));

        // Takes a new bin size and forgets both what was placed and what was free.
        packer.reset(10, 20);
        QVERIFY(packer.usedRects().empty());
        QCOMPARE(describe(packer.freeRects()), QStringLiteral("(0 0 10 20)"));
    }

    void optimalPacksNormalisedItems_data()
    {
        // A rule of -1 stands for no normalising at all, so the items are packed as they were
        // made.
        QTest::addColumn<int>("rule");
        // The upper limit for the part of the packed frame that no padded item covers.
        QTest::addColumn<double>("emptyBound");
        QTest::newRow("fresh sizes") << -1 << 0.35;
        QTest::newRow("same width") << int(NormalizeScale::SameWidth) << 0.35;
        QTest::newRow("same height") << int(NormalizeScale::SameHeight) << 0.35;
        QTest::newRow("same size") << int(NormalizeScale::SameSize) << 0.35;
        // One area in shapes from 1:10 to 10:1 leaves more gaps than one measure does; packed
        // longest side first, such pictures formed a diagonal staircase nine tenths empty.
        QTest::newRow("same area") << int(NormalizeScale::SameArea) << 0.5;
    }

    // Pictures brought to one measure by width, height or size pack as tightly as fresh ones:
    // the empty share of the packed frame stays bounded.
    void optimalPacksNormalisedItems()
    {
        QFETCH(int, rule);
        QFETCH(double, emptyBound);
        bool seedGiven = false;
        // An unset or unreadable variable makes the conversion fail, and a random seed is drawn
        // instead.
        const quint32 givenSeed = qEnvironmentVariable("BRIMLOW_TEST_SEED").toUInt(&seedGiven);
        const quint32 seed = seedGiven ? givenSeed : std::random_device{}();
        // Logged before anything can fail, since the sizes of a failed run are otherwise lost.
        qInfo("sizes from seed %u (BRIMLOW_TEST_SEED=%u replays them)", seed, seed);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> side(200, 2000);
        QList<ItemSpec> specs;
        // Twenty to a row, 2500 apart. As no side is longer than 2000, the items do not overlap at
        // the start.
        for (qint64 i = 0; i < 200; ++i)
            specs << spec(i + 1, double(i % 20) * 2500, double(i / 20) * 2500, side(random), side(random));
        const QList<GraphicsItem*> items = build(specs);
        if (rule >= 0) {
            auto* normalise = new NormalizeScaleCommand(items, NormalizeScale::ResizeRule(rule), NormalizeScale::Average);
            // Recorded and executed before the layout is made, so that the AlignCommand works with
            // the normalised sizes.
            normalise->recordTransforms();
            m_history->execute(normalise);
        }
        const double padding = 10;
        finish(new AlignCommand(items, AlignCommand::Optimal, int(padding), 1.f, 0));

        // Padding counts as used space: a 100 by 50 item adds 110 by 60 here and widens the frame
        // by the same rectangle. What remains as empty is therefore just the gaps that the packing
        // left.
        double used = 0;
        QRectF frame;
        for (const GraphicsItem* item : items) {
            const QRectF r = item->globalBoundingRect();
            used += (r.width() + padding) * (r.height() + padding);
            frame |= r.adjusted(0, 0, padding, padding);
        }
        const double empty = 1 - used / (frame.width() * frame.height());
        qInfo("empty share %.3f, frame %.0f x %.0f", empty, frame.width(), frame.height());
        QVERIFY2(empty < emptyBound, qPrintable(QString::number(empty)));
    }

    void packerMatchesPlainMerging()
    {
        // Whole-number sizes make many exact edges, so merges of every kind happen.
        std::mt19937 generator(7);
        std::uniform_int_distribution<int> side(1, 12);
        for (int round = 0; round < 20; ++round) {
            GuillotinePacker packer(60, 60);
            ReferencePacker reference(60, 60);
            // Sides average 6.5, so 80 items come to about 3380 of the 3600 square units. The bin
            // gets tight towards the end, and the two packers must also agree on what they refuse.
            for (int i = 0; i < 80; ++i) {
                const double w = side(generator);
                const double h = side(generator);
                const bool placed = packer.insert(w, h, true, 1, 2).status == PackResult::Placed;
                QCOMPARE(placed, reference.insert(w, h));
                // Compared after each insertion, so that the first step at which the two part is
                // the one reported. Order counts, as it decides between equal scores later on.
                QCOMPARE(describe(packer.freeRects()), describe(reference.free));
            }
            QCOMPARE(describe(packer.usedRects()), describe(reference.used));
        }
    }

    void bringToFrontRaisesAncestorsFirst()
    {
        CountedGroup* g = group(nullptr, QPointF());
        CountedItem* c = item(g, QPointF(0, 0));
        CountedItem* other = item(nullptr, QPointF(50, 0));
        CountedItem* a = item(nullptr, QPointF(100, 0));
        CountedItem* b = item(nullptr, QPointF(200, 0));
        g->setZValue(1);
        c->setZValue(1);
        a->setZValue(2);
        b->setZValue(3);
        other->setZValue(5);
        // Set by hand to the highest z on the board, so that the values handed out below are
        // known: the next one is 6.
        m_scene->setTopZ(5);

        // Only the child is listed, but it cannot come to the front while its group lies under
        // other items. The group is raised first, to 6, and the child then gets 7.
        m_history->execute(new DepthChangeCommand(m_scene.get(), {c}, 0));
        QCOMPARE(g->zValue(), 6.0);
        QCOMPARE(c->zValue(), 7.0);
        QCOMPARE(m_scene->topZ(), 7.0);

        // Listed out of order, raised in their stacking order.
        m_history->execute(new DepthChangeCommand(m_scene.get(), {b, a}, 0));
        QCOMPARE(a->zValue(), 8.0);
        QCOMPARE(b->zValue(), 9.0);
        QCOMPARE(m_scene->topZ(), 9.0);

        // One undo for each of the two commands; all four items must be back at the values set
        // above.
        m_history->undo();
        m_history->undo();
        QCOMPARE(QList<double>({g->zValue(), c->zValue(), a->zValue(), b->zValue()}), QList<double>({1, 1, 2, 3}));
        m_history->redo();
        QCOMPARE(QList<double>({g->zValue(), c->zValue()}), QList<double>({6, 7}));
        // Only the first run hands out values.
        QCOMPARE(m_scene->topZ(), 9.0);
    }

    void sendToBackReversesSiblings()
    {
        CountedItem* low = item(nullptr, QPointF());
        const QList<GraphicsItem*> siblings{item(nullptr, QPointF(10, 0)), item(nullptr, QPointF(20, 0)),
                                            item(nullptr, QPointF(30, 0))};
        low->setZValue(1);
        for (int i = 0; i < 3; ++i)
            siblings[i]->setZValue(5 + i);
        // bottomZ() is the next value to hand out, unlike topZ(), which is the highest one in use.
        // Three items therefore get -1, -2 and -3 and leave it at -4.
        QCOMPARE(m_scene->bottomZ(), -1.0);

        // The list is out of order, but the items are taken in stacking order: z 5 becomes -1, 6
        // becomes -2 and 7 becomes -3. The one that was on top ends up lowest.
        m_history->execute(new DepthChangeCommand(m_scene.get(), {siblings[2], siblings[0], siblings[1]}, 1));
        QCOMPARE(globalsZ(siblings), QList<double>({-1, -2, -3}));
        QCOMPARE(m_scene->bottomZ(), -4.0);
        m_history->undo();
        QCOMPARE(globalsZ(siblings), QList<double>({5, 6, 7}));
        m_history->redo();
        QCOMPARE(globalsZ(siblings), QList<double>({-1, -2, -3}));
        QCOMPARE(m_scene->bottomZ(), -4.0);
    }

    void depthChangeWithoutEffectIsDropped_data()
    {
        QTest::addColumn<int>("direction");
        // Positions in the order of adding. No z is set in this test, so the last item added is
        // the front one and the first is the back one.
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("front item to the front") << 0 << QList<int>{2};
        QTest::newRow("back item to the back") << 1 << QList<int>{0};
        QTest::newRow("nothing listed") << 0 << QList<int>{};
        QTest::newRow("unknown direction") << 7 << QList<int>{0};
    }

    void depthChangeWithoutEffectIsDropped()
    {
        QFETCH(int, direction);
        QFETCH(QList<int>, listed);
        const QList<GraphicsItem*> items{item(nullptr, QPointF()), item(nullptr, QPointF(10, 0)),
                                         item(nullptr, QPointF(20, 0))};
        QList<GraphicsItem*> chosen;
        for (int i : listed)
            chosen << items[i];
        const QList<double> before = globalsZ(items);
        const double top = m_scene->topZ();
        m_history->execute(new DepthChangeCommand(m_scene.get(), chosen, direction));
        QVERIFY(!m_history->canUndo());
        QCOMPARE(globalsZ(items), before);
        // A dropped command must not use up values either, or the top would creep upwards with
        // every attempt.
        QCOMPARE(m_scene->topZ(), top);
    }

    // Whether a depth change finds an item outside the listed ones (and their descendants) in its
    // way. The board: items at z 1, 2 and 3, a group at 4 holding an item at 4.5, an item at 5.
    void depthChangeLooksPastListedSubtrees_data()
    {
        QTest::addColumn<int>("direction");
        // Positions on the board: 0 to 2 are the single items, 3 is the group, 4 its child, 5 the
        // front item and 6 a second item at the same z as 5.
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<bool>("changes");
        // The child of the group is not listed, but it belongs to a listed group and so does not
        // count as being in the way.
        QTest::newRow("every top-level item to the front") << 0 << QList<int>{5, 0, 3, 1, 2} << false;
        QTest::newRow("the two front items, with a group") << 0 << QList<int>{3, 5} << false;
        QTest::newRow("the front item listed twice") << 0 << QList<int>{5, 5} << false;
        QTest::newRow("an item under the group to the front") << 0 << QList<int>{2, 5} << true;
        QTest::newRow("the group under the front item") << 0 << QList<int>{3} << true;
        // Three entries name two items. Counting entries instead of items would hide that the
        // group at 4 still lies between them.
        QTest::newRow("an item under one listed twice") << 0 << QList<int>{2, 2, 5} << true;
        // Items of equal z count as level, so neither is in the way of the other when both are
        // listed. In the row below, the one at position 5 is missing from the list and is in the
        // way.
        QTest::newRow("two items of one z under none") << 0 << QList<int>{5, 6} << false;
        QTest::newRow("two items of one z under the front item") << 0 << QList<int>{2, 6} << true;
        QTest::newRow("the child of the group to the front") << 0 << QList<int>{4} << true;
        QTest::newRow("the two back items to the back") << 1 << QList<int>{1, 0} << false;
        // The item at z 2 lies under one of the listed items without being listed itself, so there
        // is something to pass.
        QTest::newRow("items with one between to the back") << 1 << QList<int>{0, 2} << true;
        QTest::newRow("every top-level item to the back") << 1 << QList<int>{0, 1, 2, 3, 5} << false;
    }

    void depthChangeLooksPastListedSubtrees()
    {
        QFETCH(int, direction);
        QFETCH(QList<int>, listed);
        QFETCH(bool, changes);
        QList<GraphicsItem*> board{item(nullptr, QPointF()), item(nullptr, QPointF(10, 0)),
                                   item(nullptr, QPointF(20, 0))};
        CountedGroup* g = group(nullptr, QPointF(30, 0));
        board << g << item(g, QPointF(30, 0)) << item(nullptr, QPointF(40, 0)) << item(nullptr, QPointF(50, 0));
        const QList<double> z{1, 2, 3, 4, 4.5, 5, 5};
        for (int i = 0; i < board.size(); ++i)
            board[i]->setZValue(z[i]);
        // The last item shares the front z with the one before; it stays off the board unless listed.
        if (!listed.contains(6))
            m_scene->removeItems({board[6]});
        // Set by hand to fit the board: 5 is the highest z in use, and 0 is the next free value
        // below the lowest, 1.
        m_scene->setTopZ(5);
        m_scene->setBottomZ(0);
        QList<GraphicsItem*> chosen;
        for (int i : listed)
            chosen << board[i];
        const QList<double> before = globalsZ(board);
        m_history->execute(new DepthChangeCommand(m_scene.get(), chosen, direction));
        // A history entry and a changed z value must go together: neither an empty step nor a
        // change that cannot be undone.
        QCOMPARE(m_history->canUndo(), changes);
        QCOMPARE(globalsZ(board) != before, changes);
        // Taken out of the scene above and known to no command, so nothing else frees it.
        if (!listed.contains(6))
            delete board[6];
    }

    void orderChangeSpreadsKeysBetweenBounds()
    {
        // Away from the origin, so that an item moved into the group needs a new local transform
        // to keep its global place. A group at the origin would hide an error there.
        CountedGroup* g = group(nullptr, QPointF(500, 500));
        item(g, QPointF(500, 500));
        const QList<GraphicsItem*> moved{item(nullptr, QPointF(0, 0)), item(nullptr, QPointF(100, 40)),
                                         item(nullptr, QPointF(-30, 90))};
        const QList<QTransform> places = globals(moved);
        QList<BigRational> oldKeys;
        for (const GraphicsItem* i : moved)
            oldKeys << i->orderValue();

        auto* command = new OrderChangeCommand(m_scene.get(), moved, g, BigRational(0), BigRational(3));
        QCOMPARE(command->metaObject()->className(), "OrderChangeCommand");
        m_history->execute(command);
        // Three items cut the span from 0 to 3 into four steps of 3/4, and neither bound is given
        // out itself. Rational keys hold such fractions exactly, so they are compared without a
        // tolerance.
        const QList<BigRational> expected{fraction(3, 4), fraction(3, 2), fraction(9, 4)};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(moved[i]->parentGraphicsItem(), g);
            QVERIFY(moved[i]->orderValue() == expected[i]);
            QVERIFY(nearlyEqual(moved[i]->globalTransform(), places[i]));
        }
        // The group was not listed, but its contents changed, so it has to be reported.
        QVERIFY(command->changedItems().contains(g));

        m_history->undo();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(moved[i]->parentGraphicsItem(), nullptr);
            QVERIFY(moved[i]->orderValue() == oldKeys[i]);
            QVERIFY(nearlyEqual(moved[i]->globalTransform(), places[i]));
        }
        m_history->redo();
        QVERIFY(moved[2]->orderValue() == expected[2]);
    }

    void emptiedGroupLeavesAndReturnsUnderItsParent()
    {
        CountedGroup* outer = group(nullptr, QPointF());
        CountedGroup* inner = group(outer, QPointF(100, 0));
        // Keeps the outer group from being emptied as well once the inner one has gone.
        item(outer, QPointF(-200, 0));
        CountedItem* c = item(inner, QPointF(100, 0));
        const QTransform place = c->globalTransform();

        // The new key lies between that of the last top-level item, the outer group, and 10, so
        // the item lands behind it.
        auto* command =
            new OrderChangeCommand(m_scene.get(), {c}, nullptr, topLevel().last()->orderValue(), BigRational(10));
        // Known as soon as the command is made: the inner group loses its one child and has to
        // leave the scene with the move.
        QCOMPARE(command->affectedItems(), QList<GraphicsItem*>{inner});
        m_history->execute(command);
        QCOMPARE(c->parentGraphicsItem(), nullptr);
        QVERIFY(!inner->scene());
        // The scene must forget the id too, or a lookup would find a group that is no longer on
        // the board.
        QCOMPARE(m_scene->itemById(inner->getId()), nullptr);
        QCOMPARE(m_scene->orderedChildren(outer).size(), 1);

        m_history->undo();
        // The group has to be back before its child can return to it, and at its old parent, not
        // at the top level.
        QCOMPARE(inner->parentGraphicsItem(), outer);
        QCOMPARE(m_scene->itemById(inner->getId()), inner);
        QCOMPARE(c->parentGraphicsItem(), inner);
        QCOMPARE(m_scene->orderedChildren(inner), QList<GraphicsItem*>{c});
        QVERIFY(nearlyEqual(c->globalTransform(), place));
    }

    void listedGroupEmptiedByTheMoveIsNotMoved()
    {
        CountedGroup* g = group(nullptr, QPointF());
        CountedItem* c = item(g, QPointF(10, 0));
        // Moving c out empties the group, although the group is listed for moving too. It is then
        // removed instead of moved, and c is the one item that gets a key.
        auto* command = new OrderChangeCommand(m_scene.get(), {g, c}, nullptr, BigRational(5), BigRational(6));
        QCOMPARE(command->items(), QList<GraphicsItem*>{c});
        QCOMPARE(command->affectedItems(), QList<GraphicsItem*>{g});
        m_history->execute(command);
        QVERIFY(!g->scene());
        QCOMPARE(topLevel(), QList<GraphicsItem*>{c});
    }

    void emptiedGroupsBelongToTheDoneCommand_data()
    {
        QTest::addColumn<bool>("undone");
        QTest::addColumn<int>("groupsAlive");
        // While the command is done, it holds the emptied group outside the scene and frees it
        // with itself. After undo the group is back in the scene and must outlive the command.
        QTest::newRow("done, trimmed from the history") << false << 0;
        QTest::newRow("undone, dropped from the redo tail") << true << 1;
    }

    void emptiedGroupsBelongToTheDoneCommand()
    {
        QFETCH(bool, undone);
        QFETCH(int, groupsAlive);
        CountedGroup* g = group(nullptr, QPointF());
        CountedItem* c = item(g, QPointF());
        m_history->execute(new OrderChangeCommand(m_scene.get(), {c}, nullptr, BigRational(5), BigRational(6)));
        QCOMPARE(CountedGroup::alive, 1);
        if (undone) {
            m_history->undo();
            m_history->discardRedoHistory();
        } else {
            // With room for one entry, the second move pushes the first command out while that is
            // done.
            m_history->setUndoLimit(1);
            m_history->execute(new OrderChangeCommand(m_scene.get(), {c}, nullptr, BigRational(6), BigRational(7)));
        }
        QCOMPARE(CountedGroup::alive, groupsAlive);
        // Compares the pointers without looking into g, which may be freed by now. The group was
        // made first in this test and so has the id 1.
        QCOMPARE(g == m_scene->itemById(1), groupsAlive == 1);
    }

    void groupingMakesOneUndoStep_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one item") << 1;
        QTest::newRow("three items") << 3;
    }

    void groupingMakesOneUndoStep()
    {
        QFETCH(int, count);
        QList<GraphicsItem*> items;
        for (int i = 0; i < count; ++i)
            items << item(nullptr, QPointF(i * 150, i * 20));
        CountedItem* after = item(nullptr, QPointF(0, 400));
        const QList<QTransform> places = globals(items);
        const QList<GraphicsItem*> before = topLevel();
        // Rotated and zoomed: the group is to look straight on screen.
        const QTransform view = QTransform().rotate(30) * QTransform::fromScale(2, 2);

        // The store gives the new group its id, so it is called before the group can be found in
        // the scene under 1000.
        const Result<qint64> result = groupItems(items, m_history.get(), m_scene.get(), m_store.get(), view,
                                                 QColor(Qt::red), GraphicsGroupItem::Open);
        QVERIFY(result.isOk());
        QCOMPARE(result.value(), qint64(1000));
        // The group is handed over with -1, as it has no id of its own before the store returns
        // one.
        QCOMPARE(m_store->lastId, qint64(-1));
        auto* g = qobject_cast<GraphicsGroupItem*>(m_scene->itemById(1000));
        QVERIFY(g);
        QCOMPARE(g->color(), QColor(Qt::red));
        QCOMPARE(g->lockMode(), GraphicsGroupItem::Open);
        QCOMPARE(m_scene->selection(), QList<GraphicsItem*>{g});
        // The group takes the place of the items in the order, ahead of the item that followed
        // them.
        QCOMPARE(topLevel(), (QList<GraphicsItem*>{g, after}));
        QCOMPARE(m_scene->orderedChildren(g), items);
        // Both translations are set to zero, which leaves rotation and scale. The group carries
        // the inverse of the view, so the two cancel and the group stands upright at its natural
        // size on screen.
        QVERIFY(nearlyEqual(withTranslation(g->globalTransform(), QPointF()),
                            withTranslation(view.inverted(), QPointF())));
        for (int i = 0; i < count; ++i)
            QVERIFY(nearlyEqual(items[i]->globalTransform(), places[i]));

        // Adding the group and moving the items into it must come back in one step, which is why
        // nothing may be left to undo.
        m_history->undo();
        QVERIFY(!m_history->canUndo());
        QVERIFY(!g->scene());
        QCOMPARE(topLevel(), before);
        for (int i = 0; i < count; ++i)
            QVERIFY(nearlyEqual(items[i]->globalTransform(), places[i]));
        m_history->redo();
        // Redo brings back the same group object, which the history kept alive while it was
        // undone.
        QCOMPARE(m_scene->orderedChildren(g), items);
    }

    void groupingFirstGroupJoinsIt_data()
    {
        QTest::addColumn<bool>("ownChild");
        QTest::newRow("two other items") << false;
        QTest::newRow("one of its own children") << true;
    }

    void groupingFirstGroupJoinsIt()
    {
        QFETCH(bool, ownChild);
        CountedGroup* g = group(nullptr, QPointF());
        CountedItem* low = item(g, QPointF(0, 0));
        CountedItem* top = item(g, QPointF(0, 100));
        QList<GraphicsItem*> joining;
        // In one case the list names the group and a child it already has, in the other two items
        // from outside.
        if (ownChild)
            joining << low;
        else
            joining << item(nullptr, QPointF(300, 0)) << item(nullptr, QPointF(300, 300));
        const QList<QTransform> places = globals(joining);

        const Result<qint64> result = groupItems(QList<GraphicsItem*>{g} + joining, m_history.get(), m_scene.get(),
                                                 m_store.get(), QTransform(), QColor(), GraphicsGroupItem::Closed);
        QVERIFY(result.isOk());
        // The group listed first takes in the others, so no new group is made and nothing is
        // stored.
        QCOMPARE(m_store->calls, 0);
        QVERIFY(qobject_cast<OrderChangeCommand*>(m_history->lastCommand()));
        const QList<GraphicsItem*> children = m_scene->orderedChildren(g);
        // A child that is listed again goes behind the remaining ones, so low changes places with
        // top. Items from outside join at the end in their listed order.
        if (ownChild)
            QCOMPARE(children, (QList<GraphicsItem*>{top, low}));
        else
            QCOMPARE(children, (QList<GraphicsItem*>{low, top, joining[0], joining[1]}));
        QVERIFY(sameTransforms(globals(joining), places));
        QCOMPARE(topLevel(), QList<GraphicsItem*>{g});

        m_history->undo();
        QVERIFY(!m_history->canUndo());
        QCOMPARE(m_scene->orderedChildren(g), (QList<GraphicsItem*>{low, top}));
    }

    void groupingChildrenOfAGroupNestsTheNewGroup()
    {
        CountedGroup* outer = group(nullptr, QPointF());
        CountedItem* first = item(outer, QPointF(0, 0));
        CountedItem* second = item(outer, QPointF(0, 100));
        CountedItem* third = item(outer, QPointF(0, 200));
        const BigRational secondKey = second->orderValue();

        // Listed against their order on the board, so that the test can tell which of the two
        // orders counts.
        const Result<qint64> result = groupItems({second, first}, m_history.get(), m_scene.get(), m_store.get(),
                                                 QTransform(), QColor(), GraphicsGroupItem::Closed);
        QVERIFY(result.isOk());
        GraphicsItem* g = m_scene->itemById(result.value());
        QCOMPARE(g->parentGraphicsItem(), outer);
        // The new group takes the key of the item listed first, second, and so stays in front of
        // third. Inside it, the children follow the list.
        QVERIFY(g->orderValue() == secondKey);
        QCOMPARE(m_scene->orderedChildren(outer), (QList<GraphicsItem*>{g, third}));
        QCOMPARE(m_scene->orderedChildren(g), (QList<GraphicsItem*>{second, first}));
        m_history->undo();
        QCOMPARE(m_scene->orderedChildren(outer), (QList<GraphicsItem*>{first, second, third}));
    }

    void failedStoreChangesNothing()
    {
        const QList<GraphicsItem*> items{item(nullptr, QPointF()), item(nullptr, QPointF(200, 0))};
        m_store->failing = true;
        const int before = int(m_scene->graphicsItems().size());
        const Result<qint64> result = groupItems(items, m_history.get(), m_scene.get(), m_store.get(), QTransform(),
                                                 QColor(), GraphicsGroupItem::Closed);
        QVERIFY(result.hasError());
        // The error names the failed grouping and carries the cause from the store as a detail
        // with its arguments, so that both can be shown.
        QCOMPARE(result.error().code(), ErrorCodes::addgrouperr);
        QCOMPARE(result.error().details().size(), 1);
        QCOMPARE(result.error().details().first().code(), ErrorCodes::sqliteerr);
        QCOMPARE(result.error().details().first().args(), QList<QVariant>{QStringLiteral("disk I/O error")});
        QVERIFY(!m_history->canUndo());
        // The group is not added and no item is moved before the store has succeeded, so there is
        // nothing to take back.
        QCOMPARE(int(m_scene->graphicsItems().size()), before);
        QCOMPARE(topLevel(), items);
    }

    void ungroupTopLevelGroup()
    {
        CountedItem* below = item(nullptr, QPointF(-300, 0));
        CountedGroup* g = group(nullptr, QPointF());
        const QList<GraphicsItem*> children{item(g, QPointF(0, 0)), item(g, QPointF(0, 100))};
        CountedItem* above = item(nullptr, QPointF(300, 0));
        const QList<QTransform> places = globals(children);

        ungroupItems({g}, m_history.get(), m_scene.get());
        // The children take the place of their group between the two neighbours and keep their
        // order among themselves.
        QCOMPARE(topLevel(), (QList<GraphicsItem*>{below, children[0], children[1], above}));
        // Once its children have left, the group is empty and is taken out in the same command.
        QVERIFY(!g->scene());
        QVERIFY(sameTransforms(globals(children), places));

        m_history->undo();
        QVERIFY(!m_history->canUndo());
        QCOMPARE(topLevel(), (QList<GraphicsItem*>{below, g, above}));
        QCOMPARE(m_scene->orderedChildren(g), children);
    }

    void ungroupNestedGroupMovesItUp()
    {
        CountedGroup* outer = group(nullptr, QPointF());
        CountedGroup* inner = group(outer, QPointF(0, 0));
        CountedItem* sibling = item(outer, QPointF(300, 0));
        CountedItem* c = item(inner, QPointF(0, 0));
        CountedItem* next = item(nullptr, QPointF(900, 0));

        ungroupItems({inner}, m_history.get(), m_scene.get());
        // A nested group is not taken apart. It moves up one level as a whole, behind its former
        // parent and ahead of the next item, and keeps its own child.
        QCOMPARE(topLevel(), (QList<GraphicsItem*>{outer, inner, next}));
        QCOMPARE(m_scene->orderedChildren(outer), QList<GraphicsItem*>{sibling});
        QCOMPARE(c->parentGraphicsItem(), inner);
    }

    void ungroupTwoGroupsInOneCommand()
    {
        CountedGroup* g1 = group(nullptr, QPointF());
        const QList<GraphicsItem*> first{item(g1, QPointF(0, 0)), item(g1, QPointF(0, 100))};
        CountedGroup* g2 = group(nullptr, QPointF(500, 0));
        const QList<GraphicsItem*> second{item(g2, QPointF(500, 0))};

        ungroupItems({g1, g2}, m_history.get(), m_scene.get());
        // The two children of the first group and the one child of the second; both emptied groups
        // are gone.
        QCOMPARE(topLevel().size(), 3);
        QVERIFY(!g1->scene() && !g2->scene());
        auto* command = qobject_cast<OrderChangeCommand*>(m_history->lastCommand());
        QVERIFY(command);
        // The command moves the children. The groups are not among its items, as they leave by
        // being emptied.
        QCOMPARE(command->items().size(), 3);
        m_history->undo();
        QCOMPARE(topLevel(), (QList<GraphicsItem*>{g1, g2}));
        QCOMPARE(m_scene->orderedChildren(g1), first);
        QCOMPARE(m_scene->orderedChildren(g2), second);
        QVERIFY(!m_history->canUndo());
    }

    void ungroupTopLevelItemChangesNothing()
    {
        CountedItem* a = item(nullptr, QPointF());
        QSignalSpy started(m_history.get(), &CommandHandler::aboutToExecuteCommands);
        ungroupItems({a}, m_history.get(), m_scene.get());
        // The history announces that commands are coming even though an item at the top level has
        // no group to leave, and no entry results.
        QCOMPARE(started.count(), 1);
        QVERIFY(!m_history->canUndo());
        QCOMPARE(topLevel(), QList<GraphicsItem*>{a});
    }

    void groupsInItemsKeepsListOrder()
    {
        CountedGroup* outer = group(nullptr, QPointF());
        CountedGroup* inner = group(outer, QPointF());
        CountedItem* a = item(nullptr, QPointF());
        // The item that is not a group is dropped, and the rest stays as listed, the inner group
        // ahead of the outer one.
        QCOMPARE(groupsInItems({inner, a, outer}, false), (QList<GraphicsItem*>{inner, outer}));
        // With true, the inner group is left out, as it lies within the outer one.
        QCOMPARE(groupsInItems({inner, a, outer}, true), QList<GraphicsItem*>{outer});
    }
};

QTEST_MAIN(TestArrangeCommands)
#include "tst_arrangecommands.moc"
