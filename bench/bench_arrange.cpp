// Arranging and grouping many items:
// - Optimal pack of 5,000 items of random sizes: the whole layout (goal: 2 s or less), and one
//   packing attempt on the first attempt's bin, with the free rectangles the packer holds after
//   each insertion;
// - Left on 1,000 items in one band (goal: 1 s or less);
// - grouping and ungrouping 5,000 top-level items, each with its undo (goal: 1 s or less each).
#include "commands/AlignCommand.h"
#include "commands/GroupingFunctions.h"
#include "commands/GuillotinePacker.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"

#include "helper_FakeSceneSerializer.h"

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QTransform>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

// The bounds are centred on the item's origin, so the translation given to an item places its
// centre. An 80 x 60 item reaches 40 to each side and 30 up and down. Painting is empty and adds
// no drawing cost.
class BenchItem : public GraphicsItem
{
public:
    explicit BenchItem(QSizeF size)
        : m_rect(QPointF(-size.width() / 2, -size.height() / 2), size)
    {
    }
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    QRectF m_rect;
};

// Stores groups under fresh ids; nothing else is asked of it here.
class GroupIds : public FakeSceneSerializer
{
public:
    // Ids start at 1,000,000, far above the board's own item ids, which run from 1 to at most
    // 5,000 here, so a new group can't share an id with an item.
    Result<qint64> storeItems(GraphicsItem*, qint64) override { return m_next++; }

private:
    qint64 m_next = 1000000;
};

// The scene is built with pointers to the history and the grid, so both must stay declared before
// it: members are constructed in this order and destroyed in reverse.
struct Board
{
    CommandHandler history;
    GridHandler grid;
    GraphicsScene scene{nullptr, &history, &grid};
    QList<GraphicsItem*> items;

    void add(QSizeF size, QPointF at)
    {
        auto* item = new BenchItem(size);
        // The list's size before the append plus one: the first item gets id 1, the 5,000th gets
        // 5000.
        item->setId(items.size() + 1);
        item->setItemTransform(QTransform::fromTranslate(at.x(), at.y()));
        scene.addItem(item, false);
        items.append(item);
    }
};

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void optimal()
{
    constexpr int Count = 5000;
    constexpr int Padding = 10;
    Board board;
    // The fixed seed makes runs of the same build pack the same sizes, so their times can be
    // compared.
    std::mt19937 generator(42);
    std::uniform_real_distribution<double> side(20, 400);
    QList<QSizeF> sizes;
    for (int i = 0; i < Count; ++i) {
        sizes.append(QSizeF(std::round(side(generator)), std::round(side(generator))));
        // The spacing of 450 exceeds the longest side of 400, so no two items overlap at the
        // start. Item 4999 lands in column 99, row 49.
        board.add(sizes.last(), QPointF((i % 100) * 450, (i / 100) * 450));
    }

    // One attempt on the first attempt's bin, in the layout's order (left plus top).
    double area = 0;
    // The padding counts once per side, as in the insertions below: a 20 x 20 item takes 30 x 30 =
    // 900.
    for (const QSizeF& s : sizes)
        area += (s.width() + Padding) * (s.height() + Padding);
    // The bin is 1.6 times as wide as high, so its area is 1.6 * height². The factor 1.05 leaves
    // 5% of slack: a padded area of 1,600,000 gives a height of about 1025 and a width of about
    // 1640.
    const double height = std::sqrt(area * double(1.05f) / 1.6);
    GuillotinePacker packer(1.6 * height, height);
    double freeSum = 0;
    std::size_t freeMax = 0;
    int placed = 0;
    QElapsedTimer timer;
    timer.start();
    for (const QSizeF& s : sizes) {
        // The comparison adds 1 for a placed item and 0 otherwise, so a bin that is too small
        // shows as a count below 5,000.
        placed += packer.insert(s.width() + Padding, s.height() + Padding, true, 1, 2).status == PackResult::Placed;
        freeSum += double(packer.freeRects().size());
        freeMax = std::max(freeMax, packer.freeRects().size());
    }
    std::printf("optimal, one packing attempt of %d: %.1f ms, %d placed; free rectangles per insertion: mean %.0f, "
                "max %zu\n",
                Count, msSince(timer), placed, freeSum / Count, freeMax);

    timer.restart();
    auto* command = new AlignCommand(board.items, AlignCommand::Optimal, Padding, 1.6f, 0);
    command->recordTransforms();
    // The timer runs on after this reading, so the second figure printed below covers the layout
    // and the execute together.
    const double layout = msSince(timer);
    board.history.execute(command);
    std::printf("optimal layout of %d items: %.1f ms (goal 2000 ms); with the history's first redo %.1f ms\n",
                Count, layout, msSince(timer));
}

void leftInOneBand()
{
    constexpr int Count = 1000;
    Board board;
    std::mt19937 generator(7);
    std::uniform_real_distribution<double> offset(-20, 20);
    // Centres differ by at most 40 vertically while the items are 60 high, so all of them share
    // one band: even at -20 and 20 the spans -50..10 and -10..50 overlap. Horizontally the centres
    // spread over -200..200.
    for (int i = 0; i < Count; ++i)
        board.add(QSizeF(80, 60), QPointF(std::round(offset(generator) * 10), std::round(offset(generator))));
    QElapsedTimer timer;
    timer.start();
    auto* command = new AlignCommand(board.items, AlignCommand::Left, 10, 1.6f, 0);
    command->recordTransforms();
    board.history.execute(command);
    std::printf("left on %d items in one band: %.1f ms (goal 1000 ms)\n", Count, msSince(timer));
}

void grouping()
{
    constexpr int Count = 5000;
    Board board;
    GroupIds ids;
    for (int i = 0; i < Count; ++i)
        board.add(QSizeF(100, 80), QPointF((i % 70) * 130, (i / 70) * 110));

    QElapsedTimer timer;
    timer.start();
    const Result<qint64> group = groupItems(board.items, &board.history, &board.scene, &ids, QTransform(),
                                            QColor(Qt::gray), GraphicsGroupItem::Closed);
    const double grouped = msSince(timer);
    timer.restart();
    board.history.undo();
    const double undone = msSince(timer);
    // This redo is not timed. It puts the group back after the undo, because the ungrouping below
    // needs it in the scene.
    board.history.redo();
    std::printf("grouping %d items: %.1f ms, its undo %.1f ms (goal 1000 ms each)%s\n", Count, grouped, undone,
                group.isOk() ? "" : " FAILED");

    GraphicsItem* made = board.scene.itemById(group.value());
    // Restarted after the redo and the lookup by id, so that neither counts towards the
    // ungrouping.
    timer.restart();
    ungroupItems({made}, &board.history, &board.scene);
    const double ungrouped = msSince(timer);
    timer.restart();
    board.history.undo();
    std::printf("ungrouping %d items: %.1f ms, its undo %.1f ms (goal 1000 ms each)\n", Count, ungrouped,
                msSince(timer));
}

} // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen while the application object is constructed, so the variable
    // has to be set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    optimal();
    leftInOneBand();
    grouping();
    return 0;
}
