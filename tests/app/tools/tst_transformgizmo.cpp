/*
 * Drives a transform gizmo on a stand-alone canvas widget and checks which handle a position hits,
 * what gets painted, how large the widget becomes and how it reacts to settings. Before a test
 * runs, a fresh settings file, settings handler and canvas are set up, and the global handler
 * pointer is aimed at the new one. Tests then write settings, build a gizmo around a 100 by 100
 * selection, and either ask it for the handle at a canvas position or render it into an image and
 * probe pixels. Hover positions are in canvas coordinates, painted pixels are relative to the
 * gizmo widget, and the points in a returned handle are in scene coordinates.
 */
#include "tools/TransformGizmo.h"

#include "core/ProcessFlags.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "tools/CanvasView.h"
#include "tools/SimpleFaderDelegate.h"
#include "widgets/WidgetFader.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {
// A canvas whose view shows the scene unscaled with the scene origin at (200, 200).
class FakeCanvas : public QWidget, public CanvasView
{
public:
    // Tests assign this directly to zoom the canvas. The assignment notifies nobody, so a gizmo
    // needs a new setTransform() call before its geometry is checked again.
    QTransform view;
    QPointF scroll{200, 200};

    QWidget* canvasWidget() override { return this; }
    // The view is applied first and the scroll added afterwards, so the scroll is not zoomed: with
    // a view scaled by 2, (50, 50) becomes (100, 100) and then (300, 300).
    QPointF mapFromSceneF(const QPointF& point) const override { return view.map(point) + scroll; }
    QRectF mapRectFromSceneF(const QRectF& rect) const override { return view.mapRect(rect).translated(scroll); }
    QTransform viewTransform() const override { return view; }
    // isRed() relies on this colour to recognise gizmo pixels, so the two have to change together.
    QColor itemSelectionColor() const override { return QColor(255, 0, 0); }
    // Undoes mapFromSceneF() in reverse order, scroll first and then the view, which has to be
    // invertible for the round trip to hold.
    QPointF mapToSceneF(const QPointF& point) const override { return view.inverted().map(point - scroll); }
    void setCursorIcon(const QString&, const QTransform&, int, int) override { }
    GraphicsItem* parentForNewItem() const override { return nullptr; }
    QList<GraphicsItem*> itemsInViewportRect(const QRect&, Qt::ItemSelectionMode) const override { return {}; }
};

// The local rectangle of a selection of several items: centred on the local origin.
const QRectF selection(-50, -50, 100, 100);

void setSetting(const QString& group, const QString& key, const QVariant& value)
{
    Setting setting(key, value, 2, 0, group);
    setting.setValue(value);
}

void setGeneral(const QString& key, const QVariant& value)
{
    setSetting(QStringLiteral("General Settings"), key, value);
}

void setDev(const QString& key, const QVariant& value)
{
    setSetting(QStringLiteral("Dev Settings"), key, value);
}

// The limits leave room for antialiasing, so a pixel that is nearly covered still counts. A pixel
// between these limits and those of isClear() is neither red nor clear, which is why the probed
// points keep away from the rims of shapes.
bool isRed(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return c.alpha() > 200 && c.red() > 200 && c.green() < 50;
}

bool isClear(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).alpha() < 5;
}
}

// Qt Test calls init() and cleanup() around each test function and also around each data row, so a
// setting written by one row can't reach the next.
class TestTransformGizmo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void hover_data();
    void hover();
    void currentHandleFollowsTransform();
    void collapsedTransformHasNoHandles_data();
    void collapsedTransformHasNoHandles();

    void paintedHandles_data();
    void paintedHandles();
    void handleRadii_data();
    void handleRadii();
    void paintsNothingWithoutRect();
    void geometryGrowsWithRotation();
    void showAndHide();

    void tabletModeDefaults();
    void settingChangesRepaint_data();
    void settingChangesRepaint();
    void fadeWhenInactiveSetsFaderFlags();

private:
    TransformGizmo* makeGizmo(const QTransform& transform = QTransform());
    QImage render(TransformGizmo* gizmo);

    // Members are destroyed in reverse order, so the canvas goes before the settings handler and
    // the handler before the directory holding its file. cleanup() keeps to the same order.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SettingsHandler> settings;
    std::unique_ptr<FakeCanvas> canvas;
};

void TestTransformGizmo::init()
{
    dir = std::make_unique<QTemporaryDir>();
    // The path has to be set before the handler is constructed, and the global pointer before a
    // gizmo is built or a setting written.
    SettingsHandler::setSettingsFilePath(dir->filePath(QStringLiteral("gizmo-test.ini")));
    settings = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
    settingsHandler = settings.get();
    canvas = std::make_unique<FakeCanvas>();
    canvas->resize(600, 600);
}

void TestTransformGizmo::cleanup()
{
    canvas.reset();
    settings.reset();
    settingsHandler = nullptr;
    dir.reset();
    // Tablet mode is not part of the objects rebuilt by init(), so without this reset
    // tabletModeDefaults() would leave it on for the tests that follow.
    setTabletMode(false);
}

// The local frame is always the selection constant; only the transform varies. The gizmo comes
// back hidden, and tests that need it on screen call showGizmo() themselves.
TransformGizmo* TestTransformGizmo::makeGizmo(const QTransform& transform)
{
    auto* gizmo = new TransformGizmo(canvas.get());
    gizmo->setRectAndTransform(selection, transform);
    return gizmo;
}

QImage TestTransformGizmo::render(TransformGizmo* gizmo)
{
    QImage image(gizmo->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Passing DrawChildren alone leaves out the window background, so whatever the gizmo doesn't
    // paint stays transparent for isClear(). Image coordinates are canvas coordinates minus the
    // gizmo's position: with the position at (90, 90), the corner at (150, 150) is pixel (60, 60).
    gizmo->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Positions in the canvas's coordinates; the selection's corners lie at 150 and 250.
void TestTransformGizmo::hover_data()
{
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<int>("features");
    QTest::addColumn<int>("rotationMode");
    QTest::addColumn<int>("lollipopSize");
    QTest::addColumn<int>("displayMode");
    // Expected code: 1 top, 2 right, 4 bottom, 8 left, and a corner is the sum of its two sides,
    // so 9 is top-left. 16 is the lollipop and 0 means nothing was hit.
    QTest::addColumn<int>("edges");
    QTest::addColumn<bool>("rotation");

    const int all = TransformGizmo::Scale | TransformGizmo::Rotate;
    const QTransform identity;
    // 12 / sqrt(2) is about 8.49, which puts the point near (141.5, 141.5), exactly 12 pixels from
    // the corner along the diagonal. That is too far to scale but near enough to rotate.
    const double diagonal12 = 12 / std::sqrt(2.0);
    const QPointF outsideCorner(150 - diagonal12, 150 - diagonal12);
    // 12 pixels from the top-left corner, beside the left edge and 9.6 pixels from it.
    const QPointF besideEdge(140.4, 157.2);

    QTest::newRow("4 px from a corner scales") << identity << QPointF(146, 150) << all << 0 << 0 << 0 << 9 << false;
    QTest::newRow("12 px outside the cross rotates") << identity << outsideCorner << all << 0 << 0 << 0 << 9 << true;
    QTest::newRow("12 px inside the cross does nothing") << identity << besideEdge << all << 0 << 0 << 0 << 0 << false;
    // The left edge lies at x = 150, so this point is 4 pixels away and the next row's is 6, one
    // on either side of the limit. At y = 175 both are well clear of the corner and of the middle
    // handle.
    QTest::newRow("edge within 5 px scales") << identity << QPointF(146, 175) << all << 0 << 0 << 0 << 8 << false;
    QTest::newRow("edge 6 px away misses") << identity << QPointF(144, 175) << all << 0 << 0 << 0 << 0 << false;
    QTest::newRow("bottom edge handle") << identity << QPointF(202, 253) << all << 0 << 0 << 0 << 4 << false;
    QTest::newRow("far away") << identity << QPointF(20, 20) << all << 0 << 0 << 0 << 0 << false;
    QTest::newRow("display mode 3 still hits") << identity << QPointF(146, 150) << all << 0 << 0 << 3 << 9 << false;
    QTest::newRow("display mode 3 still rotates") << identity << outsideCorner << all << 0 << 0 << 3 << 9 << true;
    // The point is about 4.2 pixels from the corner, close enough to scale if that feature were
    // on. With rotation alone, the same corner code comes back with the rotation flag set.
    QTest::newRow("scale off: a corner only rotates")
        << identity << QPointF(147, 147) << int(TransformGizmo::Rotate) << 0 << 0 << 0 << 9 << true;
    QTest::newRow("scale off: no edge") << identity << QPointF(146, 175) << int(TransformGizmo::Rotate) << 0 << 0 << 0
                                        << 0 << false;
    QTest::newRow("rotate off: no zone") << identity << outsideCorner << int(TransformGizmo::Scale) << 0 << 0 << 0 << 0
                                         << false;
    QTest::newRow("lollipop size 0: corners do not rotate")
        << identity << outsideCorner << all << 1 << 0 << 0 << 0 << false;
    // The stick's tip is at y = 250 + 40 = 290, so even a position right on the tip misses when
    // the head has no size.
    QTest::newRow("lollipop size 0: no hit") << identity << QPointF(200, 290) << all << 1 << 0 << 0 << 0 << false;
    QTest::newRow("lollipop size 14 hits") << identity << QPointF(203, 295) << all << 1 << 14 << 0 << 16 << true;
    QTest::newRow("lollipop without rotate") << identity << QPointF(203, 295) << int(TransformGizmo::Scale) << 1 << 14
                                             << 0 << 0 << false;
    // Mirrored, handle 0 (the local top-left) is on the right of the screen.
    QTest::newRow("mirrored keeps the numbering")
        << QTransform::fromScale(-1, 1) << QPointF(253, 150) << all << 0 << 0 << 0 << 9 << false;
    // Mirroring sends the local left edge from x = -50 to 50, which is 250 on the canvas. The code
    // stays 8 because it names the local side, not the side seen on screen.
    QTest::newRow("mirrored left edge is on the right")
        << QTransform::fromScale(-1, 1) << QPointF(253, 175) << all << 0 << 0 << 0 << 8 << false;
    // Turned by 45 degrees, the local top-left corner points straight up.
    QTest::newRow("rotated handles move along")
        << QTransform().rotate(45) << QPointF(200, 200 - 50 * std::sqrt(2.0) - 3) << all << 0 << 0 << 0 << 9 << false;
    // The middle of the local top edge, (0, -50), turns to about (35.4, -35.4), or (235.4, 164.6)
    // on the canvas. The position lies 2 pixels further out on both axes.
    QTest::newRow("rotated top edge")
        << QTransform().rotate(45) << QPointF(200 + 25 * std::sqrt(2.0) + 2, 200 - 25 * std::sqrt(2.0) - 2) << all
        << 0 << 0 << 0 << 1 << false;
}

void TestTransformGizmo::hover()
{
    QFETCH(QTransform, transform);
    QFETCH(QPointF, position);
    QFETCH(int, features);
    QFETCH(int, rotationMode);
    QFETCH(int, lollipopSize);
    QFETCH(int, displayMode);
    QFETCH(int, edges);
    QFETCH(bool, rotation);

    setGeneral(QStringLiteral("TransformGizmoRotationMode"), rotationMode);
    setGeneral(QStringLiteral("TransformGizmoDisplayMode"), displayMode);
    setDev(QStringLiteral("TransformGizmoLollipopHandleSize"), lollipopSize);
    TransformGizmo* gizmo = makeGizmo(transform);
    gizmo->setFeatures(features);

    const GizmoHandle handle = gizmo->updateHoveredHandle(position);
    QCOMPARE(handle.edges, edges);
    QCOMPARE(handle.rotation, rotation);
    // The hover result is also kept as the current handle, so it can be read later without a
    // position.
    QCOMPARE(gizmo->currentHandle().edges, edges);
    // Only the eight frame handles have an opposite to compare; the lollipop's 16 and the miss
    // code 0 are left out.
    if (edges > 0 && edges < 16) {
        // The grabbed handle and its opposite, in scene coordinates, lie on either side of the centre.
        const QPointF local[8] = {{-50, -50}, {0, -50}, {50, -50}, {50, 0}, {50, 50}, {0, 50}, {-50, 50}, {-50, 0}};
        // Same order as the corner and midpoint list above, so one index serves both. Code 6 is at
        // index 4, local (50, 50), and (4 + 4) % 8 gives index 0, local (-50, -50), as its
        // opposite.
        const QList<int> codes = {9, 1, 3, 2, 6, 4, 12, 8};
        const int index = int(codes.indexOf(edges));
        QCOMPARE(handle.point, transform.map(local[index]));
        QCOMPARE(handle.oppositePoint, transform.map(local[(index + 4) % 8]));
    }
}

void TestTransformGizmo::currentHandleFollowsTransform()
{
    TransformGizmo* gizmo = makeGizmo();
    QCOMPARE(gizmo->updateHoveredHandle(QPointF(250, 252)).edges, 6);
    // No new hover follows. The handle keeps its code while its points are worked out from the new
    // transform: local (50, 50) doubled is (100, 100).
    gizmo->setTransform(QTransform::fromScale(2, 2));
    const GizmoHandle handle = gizmo->currentHandle();
    QCOMPARE(handle.edges, 6);
    QCOMPARE(handle.point, QPointF(100, 100));
    QCOMPARE(handle.oppositePoint, QPointF(-100, -100));
}

void TestTransformGizmo::collapsedTransformHasNoHandles_data()
{
    QTest::addColumn<QTransform>("transform");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("x axis of length 0") << QTransform::fromScale(0, 1);
    QTest::newRow("everything collapsed") << QTransform::fromScale(0, 0);
    QTest::newRow("not a number") << QTransform(nan, 0, 0, 1, 0, 0);
    QTest::newRow("infinite") << QTransform(inf, 0, 0, 1, 0, 0);
    // Both components are finite, but the axis length is about 2.1e308, beyond the largest double
    // of about 1.8e308. A check of the matrix entries alone would let this one through.
    QTest::newRow("overflowing length") << QTransform(1.5e308, 1.5e308, 0, 1, 0, 0);
}

void TestTransformGizmo::collapsedTransformHasNoHandles()
{
    QFETCH(QTransform, transform);
    TransformGizmo* gizmo = makeGizmo();
    // Hovering a valid corner first gives the gizmo a current handle, so the test also covers
    // leaving a usable state, not just starting in a collapsed one.
    gizmo->updateHoveredHandle(QPointF(150, 150));
    gizmo->setTransform(transform);

    // Every point that could have been a handle: the corners of the former frame and the origin.
    for (const QPointF& position : {QPointF(150, 150), QPointF(200, 200), QPointF(200, 150), QPointF(250, 250)})
        QCOMPARE(gizmo->updateHoveredHandle(position).edges, 0);
    const QImage image = render(gizmo);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isClear(image, x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 painted").arg(x).arg(y)));
        }
    }
}

// The gizmo widget starts 60 pixels (2 handle sizes and the stick) before the frame, whose
// top-left corner is at (60, 60) and the middle of its top edge at (110, 60).
void TestTransformGizmo::paintedHandles_data()
{
    QTest::addColumn<int>("shape");
    // Judging by the rows below, mode 1 paints the frame without handles, 2 the handles without
    // the frame, and 3 neither. Hover tests still find handles in mode 3.
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<int>("rotationMode");
    QTest::addColumn<QList<QPoint>>("red");
    QTest::addColumn<QList<QPoint>>("clear");

    // A corner disc has radius 5, so (57, 57), about 4.2 pixels from the centre, is red and (55,
    // 55), about 7.1 away, is clear. Edge discs are smaller: (110, 58) is inside, (110, 55)
    // outside. With rotation mode 0 there is no stick, hence the clear pixel at (110, 180).
    QTest::newRow("circles") << int(TransformGizmo::Circle) << 0 << 0
                             << QList<QPoint>{{60, 57}, {57, 57}, {110, 58}, {110, 61}}
                             << QList<QPoint>{{55, 55}, {110, 55}, {52, 52}, {40, 40}, {140, 140}, {100, 100}, {110, 180}};
    // The square fills the corners that a disc leaves empty, so (55, 55) turns red here while (54,
    // 54) stays clear. The edge square is smaller: it covers (107, 57) but not (105, 55).
    QTest::newRow("squares") << int(TransformGizmo::Square) << 0 << 0
                             << QList<QPoint>{{55, 55}, {64, 55}, {107, 57}}
                             << QList<QPoint>{{54, 54}, {105, 55}, {100, 100}};
    // Without the frame, the bars alone: the corner's arms run along the edges into the frame.
    QTest::newRow("crop bars point inward") << int(TransformGizmo::CropBar) << 2 << 0
                                            << QList<QPoint>{{60, 72}, {72, 60}, {100, 60}, {160, 72}, {148, 60}}
                                            << QList<QPoint>{{60, 48}, {48, 60}, {60, 52}, {52, 60}, {170, 60}};
    QTest::newRow("frame only") << int(TransformGizmo::Circle) << 1 << 0 << QList<QPoint>{{60, 100}, {100, 60}}
                                << QList<QPoint>{{60, 57}, {110, 56}};
    QTest::newRow("handles only") << int(TransformGizmo::Circle) << 2 << 0 << QList<QPoint>{{60, 57}, {110, 58}}
                                  << QList<QPoint>{{60, 100}, {100, 60}};
    QTest::newRow("invisible") << int(TransformGizmo::Circle) << 3 << 0 << QList<QPoint>{}
                               << QList<QPoint>{{60, 57}, {110, 58}, {60, 100}};
    // The stick hangs 40 pixels below the middle of the bottom edge; a lollipop of size 0 has no head.
    QTest::newRow("stick without a head") << int(TransformGizmo::Circle) << 0 << 1
                                          << QList<QPoint>{{110, 180}, {110, 195}}
                                          << QList<QPoint>{{110, 204}, {115, 200}, {105, 200}};
}

void TestTransformGizmo::paintedHandles()
{
    QFETCH(int, shape);
    QFETCH(int, displayMode);
    QFETCH(int, rotationMode);
    QFETCH(QList<QPoint>, red);
    QFETCH(QList<QPoint>, clear);

    setGeneral(QStringLiteral("TransformGizmoDisplayMode"), displayMode);
    setGeneral(QStringLiteral("TransformGizmoRotationMode"), rotationMode);
    TransformGizmo* gizmo = makeGizmo();
    gizmo->setHandleShape(shape);
    // The frame spans 150 to 250 on the canvas. A margin of 2 * 10 + 40 = 60 on both sides gives a
    // start of 90 and a size of 220, and the pixel lists depend on it.
    QCOMPARE(gizmo->geometry(), QRect(90, 90, 220, 220));

    const QImage image = render(gizmo);
    for (const QPoint& p : red)
        QVERIFY2(isRed(image, p.x(), p.y()), qPrintable(QStringLiteral("%1, %2").arg(p.x()).arg(p.y())));
    for (const QPoint& p : clear)
        QVERIFY2(isClear(image, p.x(), p.y()), qPrintable(QStringLiteral("%1, %2").arg(p.x()).arg(p.y())));
}

void TestTransformGizmo::handleRadii_data()
{
    // The corner radius is half the size in whole pixels, and the edge radius three quarters of
    // that: size 11 gives 5 and 3.75, the same as size 10.
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("cornerRadius");
    QTest::addColumn<double>("edgeRadius");
    QTest::newRow("10") << 10 << 5.0 << 3.75;
    QTest::newRow("odd size loses half a pixel") << 11 << 5.0 << 3.75;
    QTest::newRow("24") << 24 << 12.0 << 9.0;
}

// The painted area around a handle, in pixels, against the disc's.
void TestTransformGizmo::handleRadii()
{
    QFETCH(int, size);
    QFETCH(double, cornerRadius);
    QFETCH(double, edgeRadius);

    setGeneral(QStringLiteral("TransformGizmoHandleSize"), size);
    // Handles only, since the frame's line would add to the measured area. Limiting the features
    // to scaling below keeps rotation out of the picture as well.
    setGeneral(QStringLiteral("TransformGizmoDisplayMode"), 2);
    TransformGizmo* gizmo = makeGizmo();
    gizmo->setFeatures(TransformGizmo::Scale);
    const QImage image = render(gizmo);

    const int margin = 2 * size + 40;
    // Sums the alpha of the pixels in a square around the centre, so a half-covered rim pixel adds
    // about one half and the total approximates the disc's area. Neighbouring handles are 50
    // pixels apart and the largest size, 24, gives a square 48 wide, so the squares don't overlap.
    // A size above 25 would need a larger selection.
    auto coveredArea = [&](QPoint centre) {
        double area = 0;
        for (int y = centre.y() - size; y < centre.y() + size; ++y) {
            for (int x = centre.x() - size; x < centre.x() + size; ++x)
                area += image.pixelColor(x, y).alphaF();
        }
        return area;
    };
    const double corner = coveredArea(QPoint(margin, margin));
    const double edge = coveredArea(QPoint(margin + 50, margin));
    // The tolerance is relative to the measured area. For size 10 the disc has about 78.5 square
    // pixels, so roughly 74.8 to 82.7 passes. An unpainted handle measures 0 and fails, because
    // the difference can't be below 0.
    QVERIFY2(std::abs(corner - M_PI * cornerRadius * cornerRadius) < 0.05 * corner, qPrintable(QString::number(corner)));
    QVERIFY2(std::abs(edge - M_PI * edgeRadius * edgeRadius) < 0.05 * edge, qPrintable(QString::number(edge)));
}

void TestTransformGizmo::paintsNothingWithoutRect()
{
    TransformGizmo* gizmo = makeGizmo();
    gizmo->showGizmo();
    // The gizmo is shown first, so finding it hidden afterwards proves that the null rectangle
    // itself hides it.
    gizmo->setRectAndTransform(QRectF(), QTransform());
    QVERIFY(gizmo->isHidden());
    QCOMPARE(gizmo->updateHoveredHandle(QPointF(150, 150)).edges, 0);
    const QImage image = render(gizmo);
    QCOMPARE(image, [&] {
        QImage empty(image.size(), image.format());
        empty.fill(Qt::transparent);
        return empty;
    }());
}

void TestTransformGizmo::geometryGrowsWithRotation()
{
    TransformGizmo* gizmo = makeGizmo(QTransform().rotate(45));
    // Turned by 45 degrees, a corner lies 50 * sqrt(2), about 70.7 pixels, from the centre along
    // an axis. Adding the margin of 60 makes the widget reach about 130.7 pixels each way.
    const double half = 50 * std::sqrt(2.0) + 60;
    QCOMPARE(gizmo->geometry(), QRectF(200 - half, 200 - half, 2 * half, 2 * half).toRect());

    // A zoomed view scales the frame but not the margin.
    canvas->view = QTransform::fromScale(2, 2);
    // Makes the gizmo read the changed view. The frame now spans 100 to 300, and the unscaled
    // margin of 60 gives a start of 40 and a size of 320.
    gizmo->setTransform(QTransform());
    QCOMPARE(gizmo->geometry(), QRect(40, 40, 320, 320));

    // Rotated handles are painted where the hover test finds them.
    canvas->view = QTransform();
    gizmo->setTransform(QTransform().rotate(45));
    const QImage image = render(gizmo);
    // Converts the turned top-left corner from canvas to image coordinates. The probe 3 pixels
    // above it is still within the disc's radius of 5.
    const QPoint top = QPointF(200, 200 - 50 * std::sqrt(2.0)).toPoint() - gizmo->pos();
    QVERIFY(isRed(image, top.x(), top.y() - 3));
}

void TestTransformGizmo::showAndHide()
{
    TransformGizmo* gizmo = makeGizmo();
    QVERIFY(gizmo->isHidden());
    // Mouse events pass through to the widget below, so the gizmo learns of the pointer from
    // updateHoveredHandle() calls.
    QVERIFY(gizmo->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(!gizmo->fader()->isEnabled());

    // A geometry setter never shows a hidden gizmo.
    gizmo->setTransform(QTransform::fromTranslate(5, 5));
    QVERIFY(gizmo->isHidden());

    // A lowered opacity stands for a gizmo that has partly faded; showing it has to bring it back
    // to full opacity.
    gizmo->faderDelegate()->setOpacity(0.25);
    gizmo->showGizmo();
    QVERIFY(!gizmo->isHidden());
    QVERIFY(gizmo->fader()->isEnabled());
    QCOMPARE(gizmo->faderDelegate()->opacity(), 1.0);

    gizmo->hideGizmo();
    QVERIFY(gizmo->isHidden());
    QVERIFY(!gizmo->fader()->isEnabled());
}

void TestTransformGizmo::tabletModeDefaults()
{
    // Outside tablet mode the corners rotate and there is no lollipop.
    const QPointF outsideCorner(141, 141);
    const QPointF lollipop(200, 290);
    {
        TransformGizmo* gizmo = makeGizmo();
        QCOMPARE(gizmo->updateHoveredHandle(outsideCorner).edges, 9);
        QCOMPARE(gizmo->updateHoveredHandle(lollipop).edges, 0);
        // This gizmo goes before its settings handler is replaced, so it doesn't outlive the
        // settings it was built with.
        delete gizmo;
    }
    settings.reset();
    dir = std::make_unique<QTemporaryDir>();
    SettingsHandler::setSettingsFilePath(dir->filePath(QStringLiteral("gizmo-tablet.ini")));
    settings = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
    settingsHandler = settings.get();
    // The new file holds no gizmo settings, so the rotation mode seen below is a default. The flag
    // has to be set before the gizmo is built, and the results then swap: the corner stops
    // rotating and the lollipop answers.
    setTabletMode(true);
    TransformGizmo* gizmo = makeGizmo();
    QCOMPARE(gizmo->updateHoveredHandle(outsideCorner).edges, 0);
    const GizmoHandle handle = gizmo->updateHoveredHandle(lollipop);
    QCOMPARE(handle.edges, 16);
    QVERIFY(handle.rotation);
}

void TestTransformGizmo::settingChangesRepaint_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    const QString general = QStringLiteral("General Settings");
    const QString dev = QStringLiteral("Dev Settings");
    QTest::newRow("display mode") << general << QStringLiteral("TransformGizmoDisplayMode") << QVariant(2);
    QTest::newRow("handle size") << general << QStringLiteral("TransformGizmoHandleSize") << QVariant(20);
    QTest::newRow("rotation mode") << general << QStringLiteral("TransformGizmoRotationMode") << QVariant(1);
    QTest::newRow("lollipop size") << dev << QStringLiteral("TransformGizmoLollipopHandleSize") << QVariant(14);
    QTest::newRow("lollipop length") << dev << QStringLiteral("TransformGizmoLollipopLength") << QVariant(60);
}

namespace {
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        // Returning false lets the event go on to the gizmo, which still paints normally while
        // being counted.
        return false;
    }
};
}

void TestTransformGizmo::settingChangesRepaint()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QVariant, value);

    // The gizmo gets paint events only while its canvas is really on screen, so the test waits for
    // the window before counting.
    canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
    TransformGizmo* gizmo = makeGizmo();
    gizmo->showGizmo();
    PaintCounter counter;
    gizmo->installEventFilter(&counter);
    QTRY_VERIFY(counter.paints > 0);
    // Drops the paints caused by showing the gizmo, so that the later check counts those after the
    // setting change.
    counter.paints = 0;
    QSignalSpy updated(gizmo, &TransformGizmo::settingsUpdated);

    setSetting(group, key, value);
    // The signal has arrived by the time setValue() returns, exactly once. The repaint comes later
    // through the event loop and therefore needs the retrying check.
    QCOMPARE(updated.count(), 1);
    QTRY_VERIFY(counter.paints > 0);
    QCOMPARE(gizmo->fader()->flags(), 26);
}

void TestTransformGizmo::fadeWhenInactiveSetsFaderFlags()
{
    TransformGizmo* gizmo = makeGizmo();
    QCOMPARE(gizmo->fader()->flags(), 26);
    QSignalSpy updated(gizmo, &TransformGizmo::settingsUpdated);

    setGeneral(QStringLiteral("TransformGizmoFadeWhenInactive"), false);
    QCOMPARE(gizmo->fader()->flags(), 0);
    setGeneral(QStringLiteral("TransformGizmoFadeWhenInactive"), true);
    QCOMPARE(gizmo->fader()->flags(), 26);
    // The fade setting changes the flags of an existing gizmo at once but stays out of
    // settingsUpdated, unlike the settings in the test above.
    QCOMPARE(updated.count(), 0);

    // Read once at construction too.
    setGeneral(QStringLiteral("TransformGizmoFadeWhenInactive"), false);
    TransformGizmo* other = makeGizmo();
    QCOMPARE(other->fader()->flags(), 0);
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestTransformGizmo)
#include "tst_transformgizmo.moc"
