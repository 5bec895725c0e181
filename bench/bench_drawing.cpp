// A drawing of 2,000 strokes of 100 cubic curves each: prints the eraser's time per pointer segment
// (goal 2 ms or less) and the time to paint the drawing with a tenth of it exposed against the whole
// (goal: at most a fifth).
#include "BenchTiming.h"

#include "scene/GraphicsDrawItem.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QStyleOptionGraphicsItem>
#include <cstdio>

namespace {

constexpr double Side = 10000;

// Strokes wander from random starts in short curves, as hand drawing does, over a square board.
QList<GraphicsDrawItem::Stroke> strokes()
{
    QRandomGenerator random(31);
    QList<GraphicsDrawItem::Stroke> list;
    for (int s = 0; s < 2000; ++s) {
        GraphicsDrawItem::Stroke stroke;
        stroke.color = QColor::fromHsv(s % 360, 200, 150);
        stroke.width = 4;
        stroke.valid = true;
        stroke.penStyle = s % 3;
        QPointF at(random.bounded(Side), random.bounded(Side));
        stroke.start = at;
        stroke.path.moveTo(at);
        for (int c = 0; c < 100; ++c) {
            const QPointF step(random.bounded(20.0) - 10, random.bounded(20.0) - 10);
            stroke.path.cubicTo(at + step * 0.3 + QPointF(2, -2), at + step * 0.7 + QPointF(-2, 2), at + step);
            at += step;
        }
        list.append(stroke);
    }
    return list;
}

double paintMs(GraphicsDrawItem& item, const QRectF& exposed)
{
    QImage frame(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionGraphicsItem option;
    option.exposedRect = exposed;
    return microsecondsPer(5, [&](int) {
               frame.fill(Qt::white);
               QPainter painter(&frame);
               painter.scale(0.1, 0.1);
               item.paint(&painter, &option, nullptr);
           })
        / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    GraphicsDrawItem item;
    item.setStrokes(strokes());

    QRandomGenerator random(7);
    int hits = 0;
    const double eraserUs = microsecondsPer(2000, [&](int) {
        const QPointF a(random.bounded(Side), random.bounded(Side));
        hits += item.strokeIndexAt(a, a + QPointF(6, 4)) >= 0;
    });
    std::printf("eraser: %.3f ms per pointer segment (%d of 2000 segments hit a stroke; goal 2 ms)\n",
                eraserUs / 1000.0, hits);

    const double whole = paintMs(item, item.boundingRect());
    const QRectF bounds = item.boundingRect();
    const QRectF tenth(bounds.topLeft(), QSizeF(bounds.width() * std::sqrt(0.1), bounds.height() * std::sqrt(0.1)));
    const double part = paintMs(item, tenth);
    std::printf("paint: whole %.1f ms, a tenth exposed %.1f ms (ratio %.2f; goal 0.20 or less)\n", whole, part,
                part / whole);
    return 0;
}
