// Writing and reading back the item stream of copying and pasting: 1,000 and 100,000 mixed items
// (groups holding images, notes and drawings). The time per item must stay flat across the sizes,
// and 1,000 items must take at most 50 ms each way.
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsTextItem.h"
#include "transfer/ItemStreamLoader.h"

#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QPainterPath>

#include <algorithm>
#include <cstdio>

namespace {

// Writer and reader must set the same version, since QDataStream's encoding of Qt types depends on
// it.
constexpr int streamVersion = 19;

// Derives kind, content and placement from n, so a scene is the same in each run. Item 7, for
// example, has remainder 1 and becomes a text item with "note 7", moved by (7, -7) and turned by 7
// degrees. The caller owns the result until it gets a parent.
GraphicsItem* makeItem(int n)
{
    GraphicsItem* item = nullptr;
    switch (n % 3) {
    case 0: {
        auto* image = new GraphicsImageItem(QStringLiteral("image %1").arg(n));
        QPainterPath crop;
        crop.addRect(0, 0, 100, 80);
        image->setCropPath(crop);
        item = image;
        break;
    }
    case 1: {
        auto* note = new GraphicsTextItem();
        note->setHtml(QStringLiteral("<p>note <b>%1</b></p>").arg(n));
        item = note;
        break;
    }
    default: {
        auto* drawing = new GraphicsDrawItem();
        GraphicsDrawItem::Stroke stroke;
        stroke.color = Qt::red;
        stroke.path.moveTo(0, 0);
        // Adds 19 segments to the start point, with y running through 2, 4, 6, 0, so that a
        // drawing carries a path of some length through the stream.
        for (int i = 1; i < 20; ++i)
            stroke.path.lineTo(i * 3, (i % 4) * 2);
        drawing->setStrokes({ stroke });
        item = drawing;
        break;
    }
    }
    item->setId(n);
    item->setOrderValue(BigRational(n));
    item->setTransform(QTransform().translate(n, -n).rotate(n % 360));
    item->setZValue(n);
    return item;
}

// Groups of ten: a group and nine children.
QList<GraphicsItem*> makeScene(int count)
{
    // Groups take the multiples of ten and count as items themselves, so the total is exactly
    // count. With 25 the groups are 0, 10 and 20, and the last has just the children 21 to 24. The
    // list holds the groups alone; the children belong to them through setParentItem.
    QList<GraphicsItem*> topLevel;
    for (int n = 0; n < count; n += 10) {
        auto* group = new GraphicsGroupItem();
        group->setId(n);
        group->setName(QStringLiteral("group %1").arg(n));
        for (int i = 1; i < 10 && n + i < count; ++i)
            makeItem(n + i)->setParentItem(group);
        topLevel.append(group);
    }
    return topLevel;
}

// The huge start values lose against any real time, so the first round replaces them through
// std::min.
struct Figures
{
    double writeMs = 1e300;
    double readMs = 1e300;
};

// The best of the rounds: the machine may be shared, and the best round is the least disturbed.
Figures measure(int count, int rounds)
{
    // Builds the scene once, outside the timing, and writes and reads it anew in each round.
    ItemStreamLoader loader;
    const QList<GraphicsItem*> scene = makeScene(count);
    Figures best;
    for (int round = 0; round < rounds; ++round) {
        QByteArray bytes;
        QElapsedTimer timer;
        timer.start();
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(streamVersion);
            loader.writeItems(out, scene, 0);
        }
        best.writeMs = std::min(best.writeMs, timer.nsecsElapsed() / 1e6);

        QList<GraphicsItem*> items;
        timer.restart();
        QDataStream in(bytes);
        in.setVersion(streamVersion);
        // The reader is told the number of top-level items but returns children in the list as
        // well: for 1,000 items it gets 100 and must deliver 1,000.
        const bool ok = loader.readItems(QStringLiteral("1.10"), in, int(scene.size()), items);
        best.readMs = std::min(best.readMs, timer.nsecsElapsed() / 1e6);
        // Checked after the time is taken. A failed or short read ends the program with code 1,
        // because its time would look better than a complete one.
        if (!ok || items.size() != count) {
            std::fprintf(stderr, "reading %d items failed\n", count);
            std::exit(1);
        }
        // This list names groups and children alike, and a group deletes its children with itself,
        // so a plain qDeleteAll could meet items that are already gone. The scene list below holds
        // groups alone, where qDeleteAll fits.
        ItemStreamLoader::deleteItems(items);
    }
    qDeleteAll(scene);
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The small scene gets more rounds because a short run is disturbed more easily, while 100,000
    // items take long enough for 3.
    const Figures small = measure(1000, 30);
    const Figures large = measure(100000, 3);
    std::printf("item stream, best of 30 rounds (1,000 items) and of 3 (100,000)\n");
    std::printf("  %7s %12s %12s %14s %14s\n", "items", "write ms", "read ms", "write us/item", "read us/item");
    for (const auto& [count, figures] : { std::pair { 1000, small }, std::pair { 100000, large } }) {
        std::printf("  %7d %12.2f %12.2f %14.3f %14.3f\n", count, figures.writeMs, figures.readMs,
                    figures.writeMs * 1000 / count, figures.readMs * 1000 / count);
    }
    // The small scene's times alone decide the exit code: 0 within the limit, 2 above it, apart
    // from the 1 of a failed read. The growth per item is left to the reader of the table.
    const bool fast = small.writeMs <= 50 && small.readMs <= 50;
    std::printf("  1,000 items each way within 50 ms: %s\n", fast ? "ok" : "TOO SLOW");
    return fast ? 0 : 2;
}
