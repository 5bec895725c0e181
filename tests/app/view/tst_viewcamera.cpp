/*
 * Drives the view's camera through its public calls, its named actions and real window resizes,
 * and reads the result back through the view's own mapping between scene and viewport. Before a
 * test or data row, init() builds a new fixture with a 400 x 300 window, which is where the (200,
 * 150) centres come from. A test then puts items in the scene, because a cleared scene holds the
 * camera still, takes a snapshot with camera(), acts and compares. Work that the view leaves to
 * the event loop is run with settle() or processEvents() before it is checked. Positions mostly
 * get a tolerance, as scroll offsets are whole pixels.
 */
#include "helper_ViewFixture.h"

#include "actions/ActionState.h"
#include "commands/DepthChangeCommand.h"
#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsScene.h"
#include "view/GraphicsView.h"

#include <QPainterPath>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <limits>

namespace {

// An image item without a picture that counts the calls telling it that it went unpainted.
class CountingImage : public GraphicsImageItem
{
public:
    // The crop path is set to the wanted rectangle because there is no picture to give the item
    // its extent; the tests later read that extent back with globalBoundingRect().
    CountingImage(qint64 id, const QRectF& rect)
    {
        setId(id);
        QPainterPath path;
        path.addRect(rect);
        setCropPath(path);
    }
    void notPainted() override
    {
        // The count goes up before the base class is called, and the base class is still called,
        // so the image behaves as it would without the counter.
        ++notPaintedCalls;
        GraphicsImageItem::notPainted();
    }
    int notPaintedCalls = 0;
};

// A change the history keeps, of no kind the camera knows.
class PlainCommand : public BaseCommand
{
public:
    // Both directions only flip the done flag. The scene stays as it was, so a camera difference
    // after running the command comes from the view's reaction to the command itself.
    void redo() override { setDone(true); }
    void undo() override { setDone(false); }
};

// Compares x and y separately and includes the limit, so with a tolerance of 1.0 the points (0, 0)
// and (1, 1) are near although they lie 1.41 apart. A NaN coordinate makes the comparison false,
// so a broken mapping fails here and cannot slip through.
bool near(const QPointF& a, const QPointF& b, double tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

// Twelve significant digits keep differences visible in failure messages that the default six
// would round away.
QString text(const QPointF& p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'g', 12).arg(p.y(), 0, 'g', 12);
}

} // namespace

// The camera: mapping, fractional scrolling, zoom steps and controls, fitting, focusing with its
// return to the previous view, the visible-rectangle notifications, painting and resizing.
class TestViewCamera : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { f.reset(); }

    void mappingRoundTrips_data();
    void mappingRoundTrips();
    void scrollByKeepsFractions_data();
    void scrollByKeepsFractions();
    void clearedSceneHoldsCameraAndRecentresOnFirstItem();
    void zoomInThenOutRestores();
    void tenZoomSteps();
    void zoomControl_data();
    void zoomControl();
    void panControlMovesContent();
    void fit_data();
    void fit();
    void storedCameraStillFits_data();
    void storedCameraStillFits();
    void refusedInputsLeaveCameraUnchanged_data();
    void refusedInputsLeaveCameraUnchanged();
    void resetCamera();
    void ensureVisible_data();
    void ensureVisible();
    void focusReturnsAndFocusesAgain();
    void cameraMoveMakesSecondPressFocus();
    void secondImageKeepsFirstReturnView();
    void focusAdjacentImage_data();
    void focusAdjacentImage();
    void clearedSceneForgetsFocus();
    void executedCommandForgetsFocus();
    void deferredNotificationOncePerPass();
    void imagesLeftByScrollGetOneNotPaintedCall();
    void imagesMovedAwayGetNotPaintedCallOnRequest();
    void leftEdgeDragKeepsItemsStill();
    void scaleOnResize_data();
    void scaleOnResize();

private:
    void addItems(const QList<QRectF>& rects);
    // Counting images at the rectangles, in the scene and painted once, with their counts at 0.
    QList<CountingImage*> addPaintedImages(const QList<QRectF>& rects);
    // An event posted while another one is handled may have to wait for the next pass, so a single
    // processEvents() could leave follow-up work undone. Three passes cover short chains of such
    // work.
    void settle() const
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The last member is the same true in each snapshot, so two snapshots can differ only in the
    // transform or in the whole-pixel scroll offset. A fraction that scrollBy() is still holding
    // back is not part of the comparison.
    CameraState camera() const { return {f->view->transform(), f->view->scrollOffset(), true}; }
    // Looks the action up by name and insists that it is enabled, because QAction::trigger() does
    // nothing on a disabled action. A failing QVERIFY leaves only this helper: the test is marked
    // as failed, but its caller runs on.
    void trigger(const char* name) const
    {
        QAction* action = f->anyAction(QString::fromLatin1(name));
        QVERIFY(action && action->isEnabled());
        action->trigger();
    }
    // Goes through QRectF on purpose. For a 400 x 300 viewport QRectF gives the centre (200, 150),
    // while the integer QRect::center() gives (199, 149), which would already exceed the 0.5
    // tolerance used by the focus tests.
    QPointF visibleCentre() const
    {
        return f->view->mapRectToSceneF(QRectF(f->view->viewport()->rect())).center();
    }

    std::unique_ptr<ViewFixture> f;
};

// The size is set before the window is shown, so the view starts at 400 x 300 with an empty scene.
// The fixture is rebuilt for each data row, so no camera, focus memory or history carries over
// from one row to the next.
void TestViewCamera::init()
{
    f = std::make_unique<ViewFixture>();
    f->window->resize(400, 300);
    f->show();
}

// Ids start at 1 again on each call and follow the order of the list, which is how tests find
// items with itemById(). A second call in one test therefore needs a cleared scene first, or two
// items would share an id. The closing settle() lets the view react to its first items before a
// test records the camera.
void TestViewCamera::addItems(const QList<QRectF>& rects)
{
    qint64 id = 1;
    for (const QRectF& rect : rects)
        f->scene->addItem(new RectItem(id++, rect), false);
    settle();
}

// The order matters: the items are added, queued work is run, a synchronous repaint is made, and
// only then are the counters set to 0. That first paint may already report images lying outside
// the view, and those calls must not be mixed with the ones a test provokes.
QList<CountingImage*> TestViewCamera::addPaintedImages(const QList<QRectF>& rects)
{
    QList<CountingImage*> images;
    qint64 id = 1;
    for (const QRectF& rect : rects) {
        images.append(new CountingImage(id++, rect));
        f->scene->addItem(images.last(), false);
    }
    settle();
    f->view->viewport()->repaint();
    for (CountingImage* image : std::as_const(images))
        image->notPaintedCalls = 0;
    return images;
}

// The offsets have to be reachable for the item and transform used, because the test reads them
// back exactly and a scroll bar would clamp a value outside its range.
void TestViewCamera::mappingRoundTrips_data()
{
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<QPoint>("offset");

    QTest::newRow("identity") << QTransform() << QPoint(0, 0);
    QTest::newRow("scaled, scrolled") << QTransform::fromScale(2.5, 2.5) << QPoint(37, -12);
    QTest::newRow("rotated") << QTransform().rotate(30) << QPoint(-25, 14);
    QTest::newRow("mirrored") << QTransform::fromScale(-1, 1) << QPoint(-120, 3);
    QTest::newRow("scaled, rotated, mirrored") << QTransform().rotate(-75).scale(0.4, -0.4) << QPoint(-90, -60);
}

void TestViewCamera::mappingRoundTrips()
{
    QFETCH(QTransform, transform);
    QFETCH(QPoint, offset);
    addItems({QRectF(-300, -200, 600, 400)});
    f->view->setViewTransform(transform, false);
    f->view->setScrollOffset(offset);
    QCOMPARE(f->view->transform(), transform);
    QCOMPARE(f->view->scrollOffset(), offset);

    const QList<QPointF> points{{0, 0}, {13.25, -7.5}, {-150, 90}, {280, 190}};
    for (const QPointF& p : points) {
        // In the row scaled by 2.5 with offset (37, -12), the point (13.25, -7.5) maps to 33.125 -
        // 37 = -3.875 and -18.75 + 12 = -6.75. Qt's own mapping rounds that to (-4, -7), hence the
        // tolerance of 1.0 against Qt and the far tighter 1e-9 for the way back.
        const QPointF inView = f->view->mapFromSceneF(p);
        QVERIFY2(near(f->view->mapToSceneF(inView), p, 1e-9), qPrintable(text(f->view->mapToSceneF(inView))));
        // What the camera computes is where Qt paints.
        QVERIFY2(near(inView, QPointF(f->view->mapFromScene(p)), 1.0), qPrintable(text(inView)));
    }
    const QRectF rect(-40, 10, 70, 25);
    const QRectF inView = f->view->mapRectFromSceneF(rect);
    for (const QPointF& corner : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()})
        QVERIFY(inView.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(f->view->mapFromSceneF(corner)));
    // Mapping a rectangle gives the box around its mapped corners, so under a rotation the way
    // back may grow and can only be asked to contain the original. At 30 degrees a 70 x 25
    // rectangle already needs a box 70 * 0.866 + 25 * 0.5 = 73.1 wide.
    QVERIFY(f->view->mapRectToSceneF(inView).adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(rect));
}

void TestViewCamera::scrollByKeepsFractions_data()
{
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<QList<int>>("moves");

    // The expected moves are differences between rounded running totals. Steps of 0.4 add up to
    // 0.4, 0.8 and 1.2, which round to 0, 1 and 1, so the content moves by 0, 1 and 0 pixels.
    // Steps of -0.6 reach -0.6, -1.2 and -1.8, that is -1, -1 and -2, so the moves are -1, 0 and
    // -1.
    QTest::newRow("0.4 three times") << QPointF(0.4, 0) << QList<int>{0, 1, 0};
    QTest::newRow("-0.6 three times") << QPointF(-0.6, 0) << QList<int>{-1, 0, -1};
    QTest::newRow("half steps") << QPointF(0.5, 0) << QList<int>{1, 0, 1};
}

void TestViewCamera::scrollByKeepsFractions()
{
    QFETCH(QPointF, delta);
    QFETCH(QList<int>, moves);
    addItems({QRectF(0, 0, 40, 40)});
    for (int expected : moves) {
        // The shift is measured on the scene's origin, so it also shows the direction: a positive
        // delta moves the content right. The exact mapping has to move by whole pixels too, which
        // means that the held-back fraction must not leak into it.
        const QPointF before = f->view->mapFromSceneF(QPointF(0, 0));
        f->view->scrollBy(delta);
        const QPointF moved = f->view->mapFromSceneF(QPointF(0, 0)) - before;
        QCOMPARE(moved, QPointF(expected, 0));
    }
}

// Three different ways of moving the camera are tried on the empty scene, and none may leave a
// trace. The first item then has to recentre the view; without that the user would start wherever
// the empty view happened to stand.
void TestViewCamera::clearedSceneHoldsCameraAndRecentresOnFirstItem()
{
    QVERIFY(f->scene->isCleared());
    const CameraState before = camera();
    f->view->scrollBy(QPointF(30, 30));
    f->view->setScrollOffset(QPoint(50, 50));
    f->view->zoomBy(0.5);
    QVERIFY(camera() == before);

    addItems({QRectF(0, 0, 40, 40)});
    QVERIFY(!f->scene->isCleared());
    // The scene's origin comes to the middle of the view.
    QVERIFY2(near(f->view->mapFromSceneF(QPointF(0, 0)), QPointF(200, 150), 1.0),
             qPrintable(text(f->view->mapFromSceneF(QPointF(0, 0)))));
}

void TestViewCamera::zoomInThenOutRestores()
{
    addItems({QRectF(-100, -100, 300, 200)});
    f->view->scrollBy(QPointF(-33.3, 12.7));
    const QPointF centre(f->view->rect().center());
    const QPointF underCentre = f->view->mapToSceneF(centre);
    trigger("Zoom in");
    // The step is a float 0.1 widened to double, about 0.1000000015, so the expected scale is
    // written the same way. Zooming out has to divide by this factor: multiplying by 0.9 instead
    // would end at 0.99 and not at 1.
    QCOMPARE(f->view->transform().m11(), double(0.1f) + 1);
    trigger("Zoom out");
    QVERIFY(qFuzzyCompare(f->view->transform().m11(), 1.0));
    QVERIFY(qFuzzyCompare(f->view->transform().m22(), 1.0));
    QVERIFY2(near(f->view->mapFromSceneF(underCentre), centre, 1.0),
             qPrintable(text(f->view->mapFromSceneF(underCentre))));
}

void TestViewCamera::tenZoomSteps()
{
    addItems({QRectF(0, 0, 40, 40)});
    for (int i = 0; i < 10; ++i)
        trigger("Zoom in");
    // Steps multiply and do not add, so ten of them give 1.1 to the power of 10, about 2.594,
    // where adding 0.1 ten times would give 2. The second check repeats the result as a plain
    // number, independent of std::pow.
    QVERIFY(qFuzzyCompare(f->view->transform().m11(), std::pow(1.10000000149011612, 10)));
    QVERIFY(std::abs(f->view->transform().m11() - 2.5937425) < 1e-6);
}

void TestViewCamera::zoomControl_data()
{
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<double>("scale");

    // Left is the inverse of right: 100 pixels right multiply the scale by 1 + 1 = 2 and 100
    // pixels left divide it by 2. A linear rule would reach 1 - 1 = 0 on the left, a scale that
    // cannot be inverted.
    QTest::newRow("100 px right") << QPoint(100, 0) << 2.0;
    QTest::newRow("100 px left") << QPoint(-100, 0) << 0.5;
    QTest::newRow("vertical only") << QPoint(0, 100) << 1.0;
}

void TestViewCamera::zoomControl()
{
    QFETCH(QPoint, drag);
    QFETCH(double, scale);
    addItems({QRectF(0, 0, 40, 40)});
    const QPoint start = f->view->mapToGlobal(QPoint(120, 80));
    const QPointF underStart = f->view->mapToSceneF(QPointF(120, 80));
    Action* zoom = f->view->zoomAction();
    // The signals are sent directly, without mouse events, and carry global positions. Only the
    // third point moves in the update, and the scene point under the start of the drag, not the
    // one under the moving pointer, has to stay in place.
    Q_EMIT zoom->continuousBegin({start, start, start}, nullptr);
    Q_EMIT zoom->continuousUpdate({start, start, start + drag});
    QCOMPARE(f->view->transform().m11(), scale);
    QVERIFY(near(f->view->mapFromSceneF(underStart), QPointF(120, 80), 1.0));
}

void TestViewCamera::panControlMovesContent()
{
    addItems({QRectF(0, 0, 40, 40)});
    for (const char* name : {"Pan", "Pan (While Locked)", "Pan (While Maximized)"}) {
        const QPointF before = f->view->mapFromSceneF(QPointF(0, 0));
        const QPoint from = f->view->mapToGlobal(QPoint(100, 100));
        // No begin is sent first, so the distance has to come from the points of the update alone.
        // The content follows the pointer one to one, 30 right and 20 up, whichever of the three
        // controls is used.
        Q_EMIT f->action(QString::fromLatin1(name))->continuousUpdate({from, from, from + QPoint(30, -20)});
        QCOMPARE(f->view->mapFromSceneF(QPointF(0, 0)) - before, QPointF(30, -20));
        QVERIFY(f->view->isInteractive());
    }
}

void TestViewCamera::fit_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("startScale");
    QTest::addColumn<bool>("emptyViewport");
    QTest::addColumn<QPointF>("scale");

    const QRectF r(10, 20, 200, 100);
    QTest::newRow("null rectangle") << QRectF() << 1 << 1.0 << false << QPointF(1, 1);
    QTest::newRow("empty viewport") << r << 1 << 3.0 << true << QPointF(3, 3);
    // The test's viewport is 1000 x 1000, so the 200 x 100 rectangle allows a factor of 5 across
    // and 10 down. Mode 1 takes the smaller one, mode 2 the larger one and mode 0 each on its own
    // axis. Starting from scale 3 must still end at 5, because a fit replaces the scale and does
    // not multiply it.
    QTest::newRow("keep aspect ratio") << r << 1 << 1.0 << false << QPointF(5, 5);
    QTest::newRow("keep aspect ratio from zoomed view") << r << 1 << 3.0 << false << QPointF(5, 5);
    QTest::newRow("by expanding") << r << 2 << 1.0 << false << QPointF(10, 10);
    QTest::newRow("ignore aspect ratio") << r << 0 << 1.0 << false << QPointF(5, 10);
}

void TestViewCamera::fit()
{
    QFETCH(QRectF, rect);
    QFETCH(int, mode);
    QFETCH(double, startScale);
    QFETCH(bool, emptyViewport);
    QFETCH(QPointF, scale);
    f->window->resize(1000, 1000);
    // The view's scene rectangle reaches one view size beyond the items: every fit can be centred.
    addItems({QRectF(0, 0, 220, 120)});
    QCOMPARE(f->view->viewport()->size(), QSize(1000, 1000));
    f->view->setViewTransform(QTransform::fromScale(startScale, startScale), false);
    f->view->scrollBy(QPointF(17, -9));
    if (emptyViewport)
        f->view->viewport()->resize(0, 0);
    // Taken after the viewport has been shrunk, since the resize may move the camera by itself and
    // only the effect of fitSceneRect() is in question.
    const CameraState before = camera();

    f->view->fitSceneRect(rect, mode);
    QVERIFY(qFuzzyCompare(f->view->transform().m11(), scale.x()));
    QVERIFY(qFuzzyCompare(f->view->transform().m22(), scale.y()));
    if (rect.isNull() || emptyViewport)
        QVERIFY(camera() == before);
    else
        QVERIFY2(near(f->view->mapFromSceneF(rect.center()), QPointF(500, 500), 1.0),
                 qPrintable(text(f->view->mapFromSceneF(rect.center()))));
}

// A stored camera is set whole; one that a damaged or hostile file carried far off or into
// perspective must still let the user fit the board.
void TestViewCamera::storedCameraStillFits_data()
{
    QTest::addColumn<QTransform>("stored");
    QTest::addColumn<QTransform>("kept");

    QTest::newRow("scaled, rotated") << QTransform().rotate(30).scale(2, 2) << QTransform().rotate(30).scale(2, 2);
    // The scale survives while the offset is dropped, because 1e150 can still be shown and undone
    // by a fit. The next row loses its offset as well: near 1e17 neighbouring doubles are 16
    // apart, so single pixels could no longer be told apart.
    QTest::newRow("offset 1e300, zoomed 1e150") << QTransform(1e150, 0, 0, 1e150, 1e300, -1e300)
                                                << QTransform::fromScale(1e150, 1e150);
    QTest::newRow("offset 1e17") << QTransform::fromTranslate(1e17, 3) << QTransform();
    QTest::newRow("perspective") << QTransform(1, 0, 0.01, 0, 1, 0.02, 0, 0, 1) << QTransform();
}

void TestViewCamera::storedCameraStillFits()
{
    QFETCH(QTransform, stored);
    QFETCH(QTransform, kept);
    f->window->resize(1000, 1000);
    const QRectF board(0, 0, 220, 120);
    addItems({board});
    f->view->setViewTransform(stored, false);
    QCOMPARE(f->view->transform(), kept);
    f->view->fitSceneRect(board, Qt::KeepAspectRatio);
    QVERIFY2(near(f->view->mapFromSceneF(board.center()), QPointF(500, 500), 1.0),
             qPrintable(text(f->view->mapFromSceneF(board.center()))));
    // The box around the board is measured, so the check holds whether or not the fit keeps a
    // rotation. Upright, 220 x 120 is limited by its width. Turned by 30 degrees the box is about
    // 250.5 x 213.9, and again the width fills the 1000 pixels.
    QVERIFY(std::abs(f->view->mapRectFromSceneF(board).width() - 1000) < 1.0);
}

void TestViewCamera::refusedInputsLeaveCameraUnchanged_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<double>("value");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("zoom NaN") << "zoom" << nan;
    QTest::newRow("zoom infinite") << "zoom" << inf;
    // A scale of 1e300 still fits into a double, whose limit is about 1.8e308, but its determinant
    // is the square of that and overflows. The opposite step underflows to a determinant of 0,
    // which leaves nothing to invert.
    QTest::newRow("zoom in past the double range") << "zoom" << 1e300;
    QTest::newRow("zoom out to a singular transform") << "zoom" << -1e300;
    QTest::newRow("scale by 0") << "scale" << 0.0;
    QTest::newRow("scale by a negative factor") << "scale" << -2.0;
    QTest::newRow("scale by NaN") << "scale" << nan;
    QTest::newRow("scroll NaN") << "scroll" << nan;
    QTest::newRow("scroll infinite") << "scroll" << inf;
    QTest::newRow("fit NaN rectangle") << "fit" << nan;
    QTest::newRow("fit infinite rectangle") << "fit" << inf;
    QTest::newRow("fit a rectangle too small to invert") << "fit" << 1e-300;
    QTest::newRow("singular transform") << "transform" << 0.0;
    QTest::newRow("NaN transform") << "transform" << nan;
    // A quarter turn has 0 in m11 and m22, so a reset that reads the current scale from there
    // would have to divide by 0.
    QTest::newRow("reset zoom of a quarter turn") << "reset zoom" << 90.0;
    QTest::newRow("pinch NaN") << "pinch" << nan;
}

void TestViewCamera::refusedInputsLeaveCameraUnchanged()
{
    QFETCH(QString, operation);
    QFETCH(double, value);
    addItems({QRectF(0, 0, 40, 40)});
    if (operation == QLatin1String("reset zoom"))
        f->view->setViewTransform(QTransform().rotate(value), false);
    else
        f->view->setViewTransform(QTransform::fromScale(1.5, 1.5), false);
    f->view->setScrollOffset(QPoint(-20, -30));
    f->view->setZoomAnchor(QPointF(10, 10));
    const CameraState before = camera();

    if (operation == QLatin1String("zoom"))
        f->view->zoomBy(value);
    else if (operation == QLatin1String("scale"))
        f->view->scaleAboutAnchor(value, value);
    else if (operation == QLatin1String("scroll"))
        f->view->scrollBy(QPointF(value, 1));
    else if (operation == QLatin1String("fit"))
        f->view->fitSceneRect(QRectF(0, 0, value, value), 1);
    else if (operation == QLatin1String("transform"))
        f->view->setViewTransform(QTransform(value, 0, 0, value, 0, 0), false);
    else if (operation == QLatin1String("reset zoom"))
        trigger("Reset Camera Zoom");
    else if (operation == QLatin1String("pinch")) {
        // The gesture starts with valid factors and turns NaN in its update and its end, so the
        // refusal has to work in the middle of a gesture as well.
        const QPointF centre = f->view->viewport()->mapToGlobal(QPointF(100, 100));
        f->view->pinchStep(Qt::GestureStarted, 1, 1, centre);
        f->view->pinchStep(Qt::GestureUpdated, value, value, centre);
        f->view->pinchStep(Qt::GestureFinished, value, value, centre);
    }
    QVERIFY(camera() == before);
    QVERIFY(f->asserts.isEmpty());
    // Later moves still work from there.
    f->view->scrollBy(QPointF(1, 0));
    // Moving the content right by 1 lowers the scroll offset by 1, here from -20 to -21. A NaN
    // kept in the held-back fraction would show up at this point, although the snapshot above
    // could not reveal it.
    QCOMPARE(f->view->scrollOffset(), before.scroll - QPoint(1, 0));
}

void TestViewCamera::resetCamera()
{
    addItems({QRectF(-500, -400, 1000, 800)});
    f->view->setZoomAnchor(QPointF(100, 50));
    f->view->zoomBy(2);
    f->view->scrollBy(QPointF(-70, 40));
    const QPointF anchorShown = f->view->mapFromSceneF(QPointF(100, 50));
    trigger("Reset Camera Zoom");
    QVERIFY(qFuzzyCompare(f->view->transform().m11(), 1.0));
    // Only the scale goes back to 1. The zoom anchor stays where it was on the screen, so the
    // earlier scroll by (-70, 40) is kept.
    QVERIFY(near(f->view->mapFromSceneF(QPointF(100, 50)), anchorShown, 1.0));

    f->view->zoomBy(1);
    trigger("Reset Camera");
    QCOMPARE(f->view->transform(), QTransform());
    const QScrollBar* h = f->view->horizontalScrollBar();
    const QScrollBar* v = f->view->verticalScrollBar();
    // The formula has to be this one, because integer division rounds toward 0. For a range from
    // -5 to 4 it gives 9 / 2 - 5 = -1, while (4 - 5) / 2 would give 0.
    QCOMPARE(f->view->scrollOffset(), QPoint((h->maximum() - h->minimum()) / 2 + h->minimum(),
                                             (v->maximum() - v->minimum()) / 2 + v->minimum()));

    // Overlay mode keeps its camera.
    f->view->zoomBy(1);
    const CameraState before = camera();
    f->setState(QStringLiteral("Navigating"), false);
    for (const char* name : {"Reset Camera", "Reset Camera Zoom"}) {
        QVERIFY(!f->anyAction(QString::fromLatin1(name))->isEnabled());
        // Invoking the signal goes past the enabled check that trigger() makes, so this shows that
        // the slots behind the two actions refuse on their own in this state.
        QMetaObject::invokeMethod(f->anyAction(QString::fromLatin1(name)), "triggered", Q_ARG(bool, false));
    }
    QVERIFY(camera() == before);
}

void TestViewCamera::ensureVisible_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QRectF>("shown");

    // The view shows the scene from (-200, -150) to (200, 150).
    QTest::newRow("already visible") << QRectF(0, 0, 50, 50) << QRectF(0, 0, 50, 50).translated(200, 150);
    // The view moves by the least that is needed. The rectangle's right edge lands on the view's
    // right edge at 400, so its left edge is at 350, and the vertical position stays at 150.
    QTest::newRow("beyond the right edge") << QRectF(300, 0, 50, 50) << QRectF(350, 150, 50, 50);
    QTest::newRow("beyond the left and top edges") << QRectF(-400, -300, 50, 50) << QRectF(0, 0, 50, 50);
    // A rectangle of 1000 pixels cannot fit into 400, so its left edge decides and comes to 0.
    QTest::newRow("wider than the view") << QRectF(-500, 0, 1000, 50) << QRectF(0, 150, 1000, 50);
}

void TestViewCamera::ensureVisible()
{
    QFETCH(QRectF, rect);
    QFETCH(QRectF, shown);
    addItems({QRectF(-1000, -1000, 2000, 2000)});
    f->view->setScrollOffset(QPoint(-200, -150));
    QCOMPARE(f->view->mapFromSceneF(QPointF(0, 0)), QPointF(200, 150));
    f->view->ensureVisible(rect);
    const QRectF result = f->view->mapRectFromSceneF(rect);
    QVERIFY2(near(result.topLeft(), shown.topLeft(), 1.0), qPrintable(text(result.topLeft())));
}

void TestViewCamera::focusReturnsAndFocusesAgain()
{
    addItems({QRectF(0, 0, 40, 40), QRectF(100, 50, 60, 30)});
    const CameraState start = camera();
    trigger("Focus Image");
    const CameraState focused = camera();
    QVERIFY(focused != start);
    // Nothing is selected, so the focus covers both items together: their common box is (0, 0) to
    // (160, 80), with its centre at (80, 40).
    QVERIFY(near(visibleCentre(), QRectF(0, 0, 160, 80).center(), 0.5));
    trigger("Focus Image");
    QVERIFY(camera() == start);
    trigger("Focus Image");
    QVERIFY(camera() == focused);
}

void TestViewCamera::cameraMoveMakesSecondPressFocus()
{
    addItems({QRectF(0, 0, 40, 40)});
    trigger("Focus Image");
    const CameraState focused = camera();
    // Moving the camera by hand ends the focused state. The next press therefore focuses again and
    // stores this moved view as the one to return to, which the last press confirms.
    f->view->scrollBy(QPointF(50, 0));
    const CameraState moved = camera();
    trigger("Focus Image");
    QVERIFY(camera() == focused);
    trigger("Focus Image");
    QVERIFY(camera() == moved);
}

void TestViewCamera::secondImageKeepsFirstReturnView()
{
    addItems({QRectF(0, 0, 40, 40), QRectF(300, 0, 40, 40)});
    const CameraState start = camera();
    GraphicsItem* first = f->scene->itemById(1);
    GraphicsItem* second = f->scene->itemById(2);
    f->view->focusItems({first}, false);
    f->view->focusItems({second}, false);
    QVERIFY(near(visibleCentre(), QPointF(320, 20), 0.5));
    // Repeating the focus on the same item is what triggers the return. The view it goes back to
    // is the one from before the first focus, not the one that showed the first image.
    f->view->focusItems({second}, false);
    QVERIFY(camera() == start);
}

void TestViewCamera::focusAdjacentImage_data()
{
    QTest::addColumn<int>("images");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("focused");

    // Each step focuses the image of that index in stacking order; -1: the camera stays.
    QTest::newRow("next wraps to the first") << 3 << "nnnn" << QList<int>{0, 1, 2, 0};
    // With nothing focused yet, the first step back goes to the last image, index 2. From there
    // the steps lead to 1, forward to 2 and back to 1.
    QTest::newRow("previous wraps to the last") << 3 << "ppnp" << QList<int>{2, 1, 2, 1};
    // Stepping never acts as a return: with a single image a repeated step has to stay on it,
    // unlike a repeated press of "Focus Image".
    QTest::newRow("one image every time") << 1 << "npn" << QList<int>{0, 0, 0};
    QTest::newRow("no image") << 0 << "np" << QList<int>{-1, -1};
}

void TestViewCamera::focusAdjacentImage()
{
    QFETCH(int, images);
    QFETCH(QString, steps);
    QFETCH(QList<int>, focused);
    // A plain item that is no image is never stepped to.
    f->scene->addItem(new RectItem(100, QRectF(-500, -500, 40, 40)), false);
    // The images stand 200 apart, so their centres lie at x = 25, 225 and 425, and the tolerance
    // of 0.5 cannot mistake one for another.
    QList<QRectF> rects;
    for (int i = 0; i < images; ++i) {
        rects << QRectF(i * 200, 0, 50, 50);
        f->scene->addItem(new CountingImage(i + 1, rects.last()), false);
    }
    settle();
    for (int i = 0; i < steps.size(); ++i) {
        const CameraState before = camera();
        trigger(steps[i] == QLatin1Char('n') ? "Focus Next Image" : "Focus Previous Image");
        if (focused[i] < 0)
            QVERIFY(camera() == before);
        else
            QVERIFY2(near(visibleCentre(), rects[focused[i]].center(), 0.5),
                     qPrintable(QStringLiteral("step %1 at %2").arg(i).arg(text(visibleCentre()))));
    }
}

void TestViewCamera::clearedSceneForgetsFocus()
{
    addItems({QRectF(0, 0, 40, 40)});
    trigger("Focus Image");
    const CameraState focused = camera();
    // Makes sure that the focus really changed the zoom. Otherwise the identity transform expected
    // after clearing would prove nothing.
    QVERIFY(focused.transform != QTransform());
    f->scene->clearScene();
    settle();
    QCOMPARE(f->view->transform(), QTransform());
    addItems({QRectF(0, 0, 40, 40)});
    // The focused camera is rebuilt by hand, so the view looks just as it did after the focus. A
    // leftover memory would take the next press for a return and move the camera away.
    f->view->setViewTransform(focused.transform, false);
    f->view->setScrollOffset(focused.scroll);
    QVERIFY(camera() == focused);
    // Without the memory of the earlier focus the press focuses instead of returning.
    trigger("Focus Image");
    QVERIFY(camera() == focused);
    f->view->scrollBy(QPointF(10, 10));
    const CameraState moved = camera();
    trigger("Focus Image");
    trigger("Focus Image");
    QVERIFY(camera() == moved);
}

void TestViewCamera::executedCommandForgetsFocus()
{
    addItems({QRectF(0, 0, 40, 40), QRectF(20, 20, 40, 40)});
    const CameraState start = camera();
    trigger("Focus Image");
    const CameraState focused = camera();
    // The depth command is run while the view is focused. The press that follows has to return to
    // the start, so the view must tell this command apart from the plain one used below.
    f->history->execute(new DepthChangeCommand(f->scene, {f->scene->itemById(1)}, 0));
    trigger("Focus Image");
    QVERIFY2(camera() == start, "a depth change keeps the focus memory");

    trigger("Focus Image");
    QVERIFY(camera() == focused);
    f->history->execute(new PlainCommand);
    // Any other command: the press focuses again instead of returning.
    trigger("Focus Image");
    QVERIFY(camera() == focused);
}

void TestViewCamera::deferredNotificationOncePerPass()
{
    addItems({QRectF(0, 0, 40, 40)});
    QSignalSpy instant(f->view, &GraphicsView::visibleSceneRectChangedInstant);
    QSignalSpy deferred(f->view, &GraphicsView::visibleSceneRectChanged);
    f->view->scrollBy(QPointF(10, 0));
    f->view->scrollBy(QPointF(0, 10));
    f->view->zoomBy(0.5);
    // The instant signal comes with each of the three moves, while the deferred one waits for the
    // event loop and gathers them into one. A further pass without a move must not send it again.
    QVERIFY(instant.size() >= 3);
    QCOMPARE(deferred.size(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(deferred.size(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(deferred.size(), 1);
    f->view->scrollBy(QPointF(10, 0));
    QCoreApplication::processEvents();
    QCOMPARE(deferred.size(), 2);
}

void TestViewCamera::imagesLeftByScrollGetOneNotPaintedCall()
{
    const QList<CountingImage*> images =
        addPaintedImages({QRectF(-150, -100, 40, 40), QRectF(100, -100, 40, 40), QRectF(5000, 0, 40, 40)});
    CountingImage* leaving = images[0];
    CountingImage* staying = images[1];
    CountingImage* away = images[2];
    QVERIFY(f->view->viewport()->rect().contains(f->view->mapRectFromSceneF(leaving->globalBoundingRect()).toRect()));

    f->view->scrollBy(QPointF(-150, 0));
    settle();
    f->view->viewport()->repaint();
    QVERIFY(!f->view->viewport()->rect().intersects(f->view->mapRectFromSceneF(leaving->globalBoundingRect()).toRect()));
    QCOMPARE(leaving->notPaintedCalls, 1);
    QCOMPARE(staying->notPaintedCalls, 0);
    // The image at 5000 was never in view and is told as well. The check after a camera move
    // concerns images that were not painted, not just those that have left the view.
    QCOMPARE(away->notPaintedCalls, 1);

    // Without a camera move, paints check nothing.
    f->view->viewport()->repaint();
    // This paint covers 10 x 10 pixels and leaves out the staying image. If such partial paints
    // were checked, an image in plain sight would be reported as unpainted.
    f->view->viewport()->repaint(QRect(0, 0, 10, 10));
    QCOMPARE(leaving->notPaintedCalls, 1);
    QCOMPARE(staying->notPaintedCalls, 0);
    QCOMPARE(away->notPaintedCalls, 1);
}

void TestViewCamera::imagesMovedAwayGetNotPaintedCallOnRequest()
{
    // The far one holds the scene rectangle out where the moving one goes, so the move itself
    // changes nothing the camera watches.
    const QList<CountingImage*> images =
        addPaintedImages({QRectF(-150, -100, 40, 40), QRectF(100, -100, 40, 40), QRectF(5000, 0, 40, 40)});
    CountingImage* moving = images[0];
    CountingImage* staying = images[1];
    CountingImage* far = images[2];

    moving->setPosition(QPointF(4000, 0));
    settle();
    f->view->viewport()->repaint();
    QVERIFY(!f->view->viewport()->rect().intersects(f->view->mapRectFromSceneF(moving->globalBoundingRect()).toRect()));
    QCOMPARE(moving->notPaintedCalls, 0);

    // The request only marks the check as due; the repaint after it does the work, because only a
    // paint shows which images were drawn. The far image is therefore counted along with the moved
    // one.
    f->view->checkUnpaintedImages();
    f->view->viewport()->repaint();
    QCOMPARE(moving->notPaintedCalls, 1);
    QCOMPARE(staying->notPaintedCalls, 0);
    QCOMPARE(far->notPaintedCalls, 1);
    // Asked once, checked once.
    f->view->viewport()->repaint();
    QCOMPARE(moving->notPaintedCalls, 1);
}

void TestViewCamera::leftEdgeDragKeepsItemsStill()
{
    addItems({QRectF(-2000, -2000, 4000, 4000)});
    f->view->scrollBy(QPointF(-37, 21));
    settle();
    const QPointF point(120, -60);
    const QPoint onScreen = f->view->viewport()->mapToGlobal(f->view->mapFromSceneF(point).toPoint());
    const QRect geometry = f->window->geometry();
    // Only the left edge moves, so the viewport's origin goes 100 pixels left on the screen. For
    // the content to stand still there, it has to move 100 pixels right within the view.
    f->window->setGeometry(geometry.adjusted(-100, 0, 0, 0));
    settle();
    QCOMPARE(f->view->viewport()->width(), geometry.width() + 100);
    // Guards the comparison below: if the window had only grown without moving, equal screen
    // positions would mean something else.
    QVERIFY(f->window->geometry().x() < geometry.x() - 90);
    QCOMPARE(f->view->viewport()->mapToGlobal(f->view->mapFromSceneF(point).toPoint()), onScreen);
}

void TestViewCamera::scaleOnResize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("lastRect");
    QTest::addColumn<double>("scale");

    // From a 400 x 300 view at scale 2: mode 2 when the new view is not wider than the old area,
    // else mode 1; a remembered area is always fitted whole.
    QTest::newRow("shrinking fills") << QSize(200, 250) << false << 2.0 * 250 / 300;
    // At scale 2 the old area is 200 x 150 scene units. Fitting it whole into 800 x 300 allows 4
    // across and 2 down, so the scale stays at 2. In the row before, 200 x 250 allows 1 and 1.67,
    // and filling takes the larger one.
    QTest::newRow("widening fits") << QSize(800, 300) << false << 2.0;
    // The same narrow size without a remembered area would fill the view and keep scale 2. With
    // one the smaller factor wins, 200 / 200 = 1.
    QTest::newRow("remembered area") << QSize(200, 300) << true << 2.0 * 200 / 400;
}

void TestViewCamera::scaleOnResize()
{
    QFETCH(QSize, size);
    QFETCH(bool, lastRect);
    QFETCH(double, scale);
    addItems({QRectF(-2000, -2000, 4000, 4000)});
    // With the anchor in the middle of the viewport the zoom doesn't shift the centre, which is
    // compared again after the resize.
    f->view->setZoomAnchor(f->view->mapToSceneF(QPointF(200, 150)));
    f->view->zoomBy(1);
    settle();
    QCOMPARE(f->view->transform().m11(), 2.0);
    const QRectF area = f->view->mapRectToSceneF(QRectF(f->view->viewport()->rect()));
    if (lastRect)
        f->view->setLastVisibleSceneRect(area);
    f->view->setScaleOnResize(true);
    f->window->resize(size);
    settle();
    QCOMPARE(f->view->viewport()->size(), size);
    QVERIFY2(qFuzzyCompare(f->view->transform().m11(), scale), qPrintable(QString::number(f->view->transform().m11())));
    QVERIFY2(near(visibleCentre(), area.center(), 1.0), qPrintable(text(visibleCentre())));
}

QTEST_MAIN(TestViewCamera)
#include "tst_viewcamera.moc"
