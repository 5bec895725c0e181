// Costs of the transform gizmo: the hover test, which runs on every mouse move over the canvas,
// and one full paint of the gizmo at 300 x 300 and 3840 x 2160 pixels, device pixel ratios 1 and 2,
// around a rotated selection.
#include "BenchTempRoot.h"
#include "BenchTiming.h"
#include "tools/CanvasView.h"
#include "tools/TransformGizmo.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdio>

namespace {

class Canvas : public QWidget, public CanvasView
{
public:
    QWidget* canvasWidget() override { return this; }
    QPointF mapFromSceneF(const QPointF& point) const override { return point + QPointF(2000, 1200); }
    QRectF mapRectFromSceneF(const QRectF& rect) const override { return rect.translated(2000, 1200); }
    QTransform viewTransform() const override { return QTransform(); }
    QColor itemSelectionColor() const override { return QColor(0, 120, 255); }
    QPointF mapToSceneF(const QPointF& point) const override { return point - QPointF(2000, 1200); }
    void setCursorIcon(const QString&, const QTransform&, int, int) override { }
    GraphicsItem* parentForNewItem() const override { return nullptr; }
    QList<GraphicsItem*> itemsInViewportRect(const QRect&, Qt::ItemSelectionMode) const override { return {}; }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchTempRoot settings;

    Canvas canvas;
    canvas.resize(4000, 2400);
    auto* gizmo = new TransformGizmo(&canvas);

    // The hover test at points around a rotated frame: on handles, in rotation zones, nowhere.
    gizmo->setRectAndTransform(QRectF(-150, -100, 300, 200), QTransform().rotate(30));
    int found = 0;
    const double hover = microsecondsPer(200000, [&](int i) {
        const QPointF position(2000 - 200 + (i * 7) % 400, 1200 - 150 + (i * 13) % 300);
        found += gizmo->updateHoveredHandle(position).edges != 0;
    });
    std::printf("hover test: %.3f us (%d of 200000 on a handle)\n", hover, found);

    for (const QSize size : {QSize(300, 300), QSize(3840, 2160)}) {
        // The widget is the frame plus the margin of 2 handle sizes and the stick (60 pixels a side).
        const QSizeF frame(size.width() - 120, size.height() - 120);
        gizmo->setRectAndTransform(QRectF(QPointF(-frame.width() / 2, -frame.height() / 2), frame), QTransform());
        for (const int ratio : {1, 2}) {
            QImage image(gizmo->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            const int rounds = size.width() > 1000 ? 200 : 2000;
            const double paint = microsecondsPer(rounds, [&](int) { gizmo->render(&image, QPoint(), QRegion(), QWidget::DrawChildren); });
            std::printf("paint %dx%d at ratio %d: %.1f us\n", gizmo->width(), gizmo->height(), ratio, paint);
        }
    }
    return 0;
}
