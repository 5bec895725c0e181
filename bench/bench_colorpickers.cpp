// Drags across the saturation-brightness square and along the hue strip: the time of one drag
// step with its repaint, and how often the square rebuilt its gradient image.
#include "BenchTiming.h"

#include "actions/ActionHandler.h"
#include "editors/HueSlider.h"
#include "editors/SaturationBrightnessPicker.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <cstdio>

namespace {
void dragTo(QWidget* widget, const QPoint& p)
{
    QMouseEvent move(QEvent::MouseMove, p, widget->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// One step: move the mouse and paint the widget as the window would.
double stepMs(QWidget* widget, int steps, const std::function<QPoint(int)>& at)
{
    QImage target(widget->size(), QImage::Format_ARGB32_Premultiplied);
    const double us = microsecondsPer(steps, [&](int i) {
        dragTo(widget, at(i));
        widget->render(&target);
    });
    return us / 1000.0;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ActionHandler handler(&app);
    ActionHandler::setInstance(&handler);

    for (int side : {250, 500}) {
        SaturationBrightnessPicker square;
        square.resize(side, side);
        square.setColor(QColor::fromHsv(200, 128, 128));
        square.show();
        QImage warm(square.size(), QImage::Format_ARGB32_Premultiplied);
        square.render(&warm);
        const int before = square.gradientBuilds();
        const int steps = 400;
        double best = 1e9;
        for (int run = 0; run < 5; ++run) {
            best = std::min(best, stepMs(&square, steps, [side](int i) {
                return QPoint(6 + (i * 7) % (side - 12), 6 + (i * 13) % (side - 12));
            }));
        }
        std::printf("saturation-brightness square %dx%d: %.3f ms per drag step (paint included), gradient rebuilds "
                    "during %d steps: %d\n",
                    side, side, best, 5 * steps, square.gradientBuilds() - before);
    }

    HueSlider hue;
    hue.resize(400, 12);
    hue.setColor(QColor::fromHsv(0, 200, 200));
    hue.show();
    double best = 1e9;
    for (int run = 0; run < 5; ++run)
        best = std::min(best, stepMs(&hue, 400, [](int i) { return QPoint(i % 400, 6); }));
    std::printf("hue strip 400x12: %.3f ms per drag step (paint included), gradient builds: %d\n", best,
                hue.gradientBuilds());

    // A hue change (the owner moving the strip) is what rebuilds the square.
    SaturationBrightnessPicker square;
    square.resize(250, 250);
    QImage target(square.size(), QImage::Format_ARGB32_Premultiplied);
    const double rebuildMs = microsecondsPer(50, [&](int i) {
        square.setColor(QColor::fromHsv(i * 7 % 360, 128, 128));
        square.render(&target);
    }) / 1000.0;
    std::printf("saturation-brightness square 250x250 with a new hue each step: %.3f ms per step, rebuilds: %d\n",
                rebuildMs, square.gradientBuilds());
    return 0;
}
