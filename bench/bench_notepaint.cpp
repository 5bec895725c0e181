// Painting 1,000 notes at zoom 0.1 from warm render caches: prints the time per frame with the
// note cache limit at 1,000 and at 100,000 pixels (the goal is 16 ms or less).
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/GridHandler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

double framePerMs(bool largeCache)
{
    GridHandler grid;
    GraphicsScene scene(nullptr, nullptr, &grid);
    scene.setLargeNoteCache(largeCache);
    const int columns = 40;
    for (int i = 0; i < 1000; ++i) {
        auto* note = new GraphicsTextItem;
        note->setId(i + 1);
        note->setPlainText(QStringLiteral("Note %1\nA second line of text\nand a third").arg(i));
        note->ensureControl();
        note->setFixedSize(QSizeF(300, 150));
        note->setItemTransform(QTransform::fromTranslate((i % columns) * 320.0, (i / columns) * 170.0));
        scene.addItem(note, false);
    }
    const QRectF source(-200, -100, columns * 320.0, 25 * 170.0 + 100);
    QImage frame(source.size().toSize() * 0.1, QImage::Format_ARGB32_Premultiplied);
    auto paint = [&] {
        QPainter painter(&frame);
        scene.render(&painter, QRectF(frame.rect()), source);
    };
    paint(); // warms the caches
    const int frames = 30;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < frames; ++i)
        paint();
    return timer.nsecsElapsed() / 1e6 / frames;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::printf("1,000 notes at zoom 0.1, cache limit 1,000:   %6.2f ms per frame\n", framePerMs(false));
    std::printf("1,000 notes at zoom 0.1, cache limit 100,000: %6.2f ms per frame\n", framePerMs(true));
    return 0;
}
