/*
 * Tests how touchpad gestures become scrolling and zooming of the canvas, stage by stage. Scripts
 * of statuses and content transforms drive the translator, and a recording sink writes down the
 * gesture events it sends. The wheel sink is then tested by itself, by catching the wheel events
 * it sends to a widget under the cursor. At last native pinches are sent to a real window with a
 * canvas, where they have to change the view's scale. These window tests place the mouse cursor
 * first, since the events go to the spot under it.
 */
#include "helper_ViewFixture.h"

#include "scene/GraphicsScene.h"
#include "view/DirectManipulation.h"
#include "view/GraphicsView.h"
#include "view/TouchpadEventSink.h"
#include "view/TouchpadGestureTranslator.h"
#include "view/TouchpadWheelSink.h"

#include <QCursor>
#include <QPointingDevice>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>
#include <qpa/qwindowsysteminterface.h>

namespace {

// The number of the kind is the index, so the names have to stand in the order of the enumeration,
// and a new kind needs its name at the same place.
const char* touchpadKindName(TouchpadEventKind kind)
{
    static const char* const names[] = {"PanBegin",    "PanUpdate",      "PanEnd",    "MomentumStart", "MomentumUpdate",
                                        "MomentumEnd", "ZoomBegin",      "ZoomUpdate", "ZoomEnd"};
    return names[int(kind)];
}

// Writes down what the translator sends, one entry per event, and whether resets succeed.
class RecordingTouchpadSink : public TouchpadEventSink
{
public:
    // One decimal hides the noise of float arithmetic: a step of 100.00002 is written as 100.0,
    // which lets the tests compare plain text.
    void sendTouchpadEvent(TouchpadEventKind kind, double dx, double dy) override
    {
        events << QStringLiteral("%1 %2 %3")
                      .arg(QLatin1String(touchpadKindName(kind)))
                      .arg(dx, 0, 'f', 1)
                      .arg(dy, 0, 'f', 1);
    }
    bool resetContent(int width, int height) override
    {
        // Written down even when the reset is then refused, so that a test can see the attempt.
        events << QStringLiteral("Reset %1 %2").arg(width).arg(height);
        return resetSucceeds;
    }

    QStringList events;
    bool resetSucceeds = true;
};

// A widget that keeps the wheel events it gets.
class WheelRecorder : public QWidget
{
public:
    // Holds copies, because the event itself is gone once wheelEvent() returns.
    struct Wheel
    {
        QPoint angleDelta;
        QPoint pixelDelta;
        Qt::ScrollPhase phase;
        Qt::KeyboardModifiers modifiers;
        QString device;
        QInputDevice::DeviceType type;
        QPointF position;
    };
    QList<Wheel> wheels;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        // An event may come without a device; it is then kept with an empty name and the type
        // Unknown.
        const QPointingDevice* device = event->pointingDevice();
        wheels << Wheel{event->angleDelta(), event->pixelDelta(), event->phase(), event->modifiers(),
                        device ? device->name() : QString(),
                        device ? device->type() : QInputDevice::DeviceType::Unknown, event->position()};
        // Keeps the event from going on to the parent widget.
        event->accept();
    }
};

// Runs a script of statuses (R running, I inertia, Y ready) and content transforms
// ("c<scale>,<x>,<y>") through a translator.
void runTouchpadScript(TouchpadGestureTranslator& translator, const QString& script)
{
    using Status = TouchpadGestureTranslator::Status;
    // Each script starts from Ready. The translator gets the new and the previous status with each
    // change, so the last one is carried along here.
    Status status = Status::Ready;
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step.startsWith(QLatin1Char('c'))) {
            // "c1.1,0,5" is a scale of 1.1 with the content moved by 0 and 5. The values are
            // totals since the last reset, not steps.
            const QStringList parts = step.mid(1).split(QLatin1Char(','));
            translator.contentUpdated(parts[0].toFloat(), parts[1].toFloat(), parts[2].toFloat());
            continue;
        }
        const Status next = step == QLatin1String("R") ? Status::Running
                            : step == QLatin1String("I") ? Status::Inertia
                                                         : Status::Ready;
        translator.statusChanged(next, status);
        status = next;
    }
}

// Sends a touchpad's pinch to a window as the window system reports it.
void sendNativePinch(QWindow* window, const QPointingDevice* device, const QPointF& local, double change)
{
    const QPointF global = window->mapToGlobal(local);
    QWindowSystemInterface::handleGestureEvent(window, 1, device, Qt::BeginNativeGesture, local, global);
    QWindowSystemInterface::handleGestureEventWithRealValue(window, 2, device, Qt::ZoomNativeGesture, change, local,
                                                            global);
    QWindowSystemInterface::handleGestureEvent(window, 3, device, Qt::EndNativeGesture, local, global);
    // The pinch is handled, and then the wheel events it made.
    for (int i = 0; i < 3; ++i) {
        // The wheel events arise only while the pinch is being handled, so one round would not be
        // enough to see their effect.
        QWindowSystemInterface::flushWindowSystemEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

// The touchpad: the content-transform machine fed with transforms and statuses, the wheel events it
// sends into a window, and pinches from a touchpad zooming the canvas.
class TestTouchpadGestures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void translator_data();
    void translator();
    void failedResetKeepsTheGesture();
    void sinkSendsWheelEvents_data();
    void sinkSendsWheelEvents();
    void pinchZoomsTheCanvasAboutTheCursor();
    void pinchesOfOtherDevicesAreLeftAlone();
    void newNativeWindowIsFollowed();

private:
    // Both devices are children of the test object and live until it goes, so the events sent may
    // keep pointing to them.
    QPointingDevice* touchpad = nullptr;
    QPointingDevice* mouse = nullptr;
};

void TestTouchpadGestures::initTestCase()
{
    touchpad = new QPointingDevice(QStringLiteral("test touchpad"), 4711, QInputDevice::DeviceType::TouchPad,
                                   QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 5, 1,
                                   QString(), QPointingDeviceUniqueId(), this);
    mouse = new QPointingDevice(QStringLiteral("test mouse"), 4712, QInputDevice::DeviceType::Mouse,
                                QPointingDevice::PointerType::Generic, QInputDevice::Capability::Position, 1, 3,
                                QString(), QPointingDeviceUniqueId(), this);
    // Made known to the window system like real hardware, before any event names them.
    QWindowSystemInterface::registerInputDevice(touchpad);
    QWindowSystemInterface::registerInputDevice(mouse);
}

// Each row gives a script and the complete list of events it has to cause. The resets show the
// viewport of 800 by 600 that translator() sets.
void TestTouchpadGestures::translator_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("events");

    // The second transform sends only the difference, (3, 9) - (0, 5) = (3, 4), and the repeated
    // one sends nothing. On Ready the content is reset first and the end of the pan follows.
    QTest::newRow("pan") << QStringLiteral("R c1,0,5 c1,3,9 c1,3,9 Y")
                         << QStringList{"PanBegin 0.0 5.0", "PanUpdate 3.0 4.0", "Reset 800 600", "PanEnd 0.0 0.0"};
    // Lifting the fingers turns the pan into momentum, which goes on from the last position: (4,
    // 15) - (0, 5) = (4, 10).
    QTest::newRow("flick") << QStringLiteral("R c1,0,5 I c1,4,15 c1,4,15 Y")
                           << QStringList{"PanBegin 0.0 5.0", "MomentumStart 0.0 0.0", "MomentumUpdate 4.0 10.0",
                                          "Reset 800 600", "MomentumEnd 0.0 0.0"};
    // A step is the ratio to the last scale, less one, times 1000. 1.1 / 1 and 1.21 / 1.1 are both
    // 1.1, so both steps are 100.
    QTest::newRow("pinch") << QStringLiteral("R c1.1,0,0 c1.21,0,0 c1.21,0,0 Y")
                           << QStringList{"ZoomBegin 0.0 0.0", "ZoomUpdate 0.0 100.0", "ZoomUpdate 0.0 100.0",
                                          "Reset 800 600", "ZoomEnd 0.0 0.0"};
    // A change of scale ends the pan and starts a zoom, and the transform that caused it already
    // counts as its first step. There is no way back to a pan within the same touch.
    QTest::newRow("pinch during a pan") << QStringLiteral("R c1,0,5 c1.1,0,5 Y")
                                        << QStringList{"PanBegin 0.0 5.0", "PanEnd 0.0 0.0", "ZoomBegin 0.0 0.0",
                                                       "ZoomUpdate 0.0 100.0", "Reset 800 600", "ZoomEnd 0.0 0.0"};
    // No momentum event appears for I, and the reset and the end come once, although two changes
    // of status follow the pinch.
    QTest::newRow("pinch has no inertia") << QStringLiteral("R c1.1,0,0 I Y")
                                          << QStringList{"ZoomBegin 0.0 0.0", "ZoomUpdate 0.0 100.0", "Reset 800 600",
                                                         "ZoomEnd 0.0 0.0"};
    // Fingers put down again end the momentum without a reset. The new pan therefore measures from
    // the last position and begins with 8 - 6 = 2, not with 8.
    QTest::newRow("touch during inertia")
        << QStringLiteral("R c1,0,5 I c1,0,6 R c1,0,8 Y")
        << QStringList{"PanBegin 0.0 5.0", "MomentumStart 0.0 0.0", "MomentumUpdate 0.0 1.0", "MomentumEnd 0.0 0.0",
                       "PanBegin 0.0 2.0", "Reset 800 600", "PanEnd 0.0 0.0"};
    // A millionth of a change in scale is noise and must not start a zoom. As no gesture began,
    // there is nothing to end or reset either.
    QTest::newRow("unchanged transform") << QStringLiteral("R c1,0,0 c1.000001,0,0 Y") << QStringList();
    // A scale of zero could not serve as a divisor for the next step, so the whole transform is
    // dropped, its movement included.
    QTest::newRow("no scale") << QStringLiteral("R c0,3,3 Y") << QStringList();
}

void TestTouchpadGestures::translator()
{
    QFETCH(QString, script);
    QFETCH(QStringList, events);
    RecordingTouchpadSink sink;
    TouchpadGestureTranslator translator(&sink);
    translator.setViewportSize(800, 600);
    runTouchpadScript(translator, script);
    QCOMPARE(sink.events, events);
    // Whatever the script did, Ready at its end has to leave no gesture open.
    QCOMPARE(translator.state(), TouchpadGestureTranslator::GestureState::Idle);
}

// When the content cannot be reset, the end of the gesture is held back, so the same change of
// status can be handed in again later.
void TestTouchpadGestures::failedResetKeepsTheGesture()
{
    using Status = TouchpadGestureTranslator::Status;
    RecordingTouchpadSink sink;
    TouchpadGestureTranslator translator(&sink);
    runTouchpadScript(translator, QStringLiteral("R c1,0,5"));
    sink.resetSucceeds = false;
    QVERIFY(!translator.statusChanged(Status::Ready, Status::Running));
    QCOMPARE(translator.state(), TouchpadGestureTranslator::GestureState::Pan);
    // No viewport was set here, hence the zeros. What matters is that no PanEnd follows the failed
    // reset.
    QCOMPARE(sink.events, (QStringList{"PanBegin 0.0 5.0", "Reset 0 0"}));
    sink.resetSucceeds = true;
    QVERIFY(translator.statusChanged(Status::Ready, Status::Running));
    QCOMPARE(sink.events.last(), QStringLiteral("PanEnd 0.0 0.0"));
    // The next gesture starts from the identity transform.
    translator.contentUpdated(1, 0, 2);
    QCOMPARE(sink.events.last(), QStringLiteral("PanBegin 0.0 2.0"));
}

// Of all the kinds only the zoom step asks for the Control key, which makes the wheel zoom instead
// of scroll. The start of the momentum and its steps share one phase, and the end of either a pan
// or a momentum is ScrollEnd.
void TestTouchpadGestures::sinkSendsWheelEvents_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<int>("phase");
    QTest::addColumn<bool>("control");

    // The fractions test the rounding to whole deltas: at a pixel ratio of 1 these become 3 and
    // -8.
    QTest::newRow("pan begin") << int(TouchpadEventKind::PanBegin) << 3.4 << -7.6 << int(Qt::ScrollBegin) << false;
    QTest::newRow("pan update") << int(TouchpadEventKind::PanUpdate) << 2.5 << 0.0 << int(Qt::ScrollUpdate) << false;
    QTest::newRow("pan end") << int(TouchpadEventKind::PanEnd) << 0.0 << 0.0 << int(Qt::ScrollEnd) << false;
    QTest::newRow("momentum start") << int(TouchpadEventKind::MomentumStart) << 0.0 << 0.0 << int(Qt::ScrollMomentum)
                                    << false;
    QTest::newRow("momentum") << int(TouchpadEventKind::MomentumUpdate) << -1.0 << 4.0 << int(Qt::ScrollMomentum)
                              << false;
    QTest::newRow("momentum end") << int(TouchpadEventKind::MomentumEnd) << 0.0 << 0.0 << int(Qt::ScrollEnd) << false;
    QTest::newRow("zoom begin") << int(TouchpadEventKind::ZoomBegin) << 0.0 << 0.0 << int(Qt::NoScrollPhase) << false;
    // A pinch to 1.1 times the scale.
    QTest::newRow("zoom") << int(TouchpadEventKind::ZoomUpdate) << 0.0 << double(1.1f / 1.0f - 1) * 1000
                          << int(Qt::NoScrollPhase) << true;
    QTest::newRow("zoom end") << int(TouchpadEventKind::ZoomEnd) << 0.0 << 0.0 << int(Qt::NoScrollPhase) << false;
}

void TestTouchpadGestures::sinkSendsWheelEvents()
{
    QFETCH(int, kind);
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(int, phase);
    QFETCH(bool, control);
    QWidget window;
    window.resize(300, 200);
    auto* layout = new QVBoxLayout(&window);
    // Without margins the recorder fills the window, so a position in the window is the same in
    // the recorder, as the check of the position below needs.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* recorder = new WheelRecorder;
    layout->addWidget(recorder);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint inside(120, 80);
    // The event sent carries no position of its own; it has to arrive where the cursor is.
    QCursor::setPos(window.mapToGlobal(inside));

    TouchpadWheelSink sink(&window, {});
    sink.sendTouchpadEvent(TouchpadEventKind(kind), dx, dy);
    QTRY_VERIFY(!recorder->wheels.isEmpty());
    const WheelRecorder::Wheel& wheel = recorder->wheels.first();
    const double ratio = window.windowHandle()->devicePixelRatio();
    // Deltas are scaled by the window's pixel ratio before rounding: at a ratio of 2, -7.6 becomes
    // -15.2 and then -15.
    const QPoint delta(int(std::lround(dx * ratio)), int(std::lround(dy * ratio)));
    QCOMPARE(wheel.angleDelta, delta);
    QCOMPARE(wheel.pixelDelta, delta);
    if (kind == int(TouchpadEventKind::ZoomUpdate))
        QCOMPARE(wheel.angleDelta.y(), int(std::lround(100 * ratio)));
    QCOMPARE(int(wheel.phase), phase);
    if (control)
        QVERIFY(wheel.modifiers & Qt::ControlModifier);
    QCOMPARE(wheel.device, QStringLiteral("DirectManipulation"));
    QCOMPARE(wheel.type, QInputDevice::DeviceType::TouchPad);
    QCOMPARE(wheel.position, QPointF(inside));
    // Qt may follow a phase with an empty event of its own; it moves nothing.
    for (qsizetype i = 1; i < recorder->wheels.size(); ++i)
        QVERIFY(recorder->wheels[i].angleDelta.isNull() && recorder->wheels[i].pixelDelta.isNull());
}

// Runs the whole way, from a native pinch through the wheel event to the zoom of the view, and
// checks that the scene point under the cursor stays there.
void TestTouchpadGestures::pinchZoomsTheCanvasAboutTheCursor()
{
    ViewFixture f;
    f.window->resize(400, 300);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    f.scene->addItem(new RectItem(1, QRectF(0, 0, 100, 80)), false);
    QCoreApplication::processEvents();
    auto* touchpadObject = new DirectManipulation(f.window);
    // The translator works in device pixels: a window 400 wide has a viewport of 600 at a pixel
    // ratio of 1.5.
    QCOMPARE(touchpadObject->translator().viewportWidth(),
             int(std::lround(400 * f.window->devicePixelRatioF())));

    const QPoint cursor(250, 90);
    QCursor::setPos(f.window->mapToGlobal(cursor));
    // The cursor is given in the window's coordinates and goes through the view's to the scene's.
    // The same way is taken again after the zoom to see which point lies there then.
    const QPointF underCursor = f.view->mapToSceneF(QPointF(f.view->mapFrom(f.window, cursor)));
    const double scale = f.view->transform().m11();
    // 1.1 times the scale asks for a wheel step of 100, a zoom of 1.2.
    sendNativePinch(f.window->windowHandle(), touchpad, QPointF(cursor), 0.1);
    QVERIFY2(std::abs(f.view->transform().m11() / scale - 1.2) < 1e-5,
             qPrintable(QString::number(f.view->transform().m11())));
    const QPointF after = f.view->mapToSceneF(QPointF(f.view->mapFrom(f.window, cursor)));
    // One unit of play, as the view scrolls by whole pixels.
    QVERIFY2(std::abs(after.x() - underCursor.x()) <= 1 && std::abs(after.y() - underCursor.y()) <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(after.x()).arg(after.y())));
    QCOMPARE(touchpadObject->translator().state(), TouchpadGestureTranslator::GestureState::Idle);

    // A pinch together zooms out again.
    sendNativePinch(f.window->windowHandle(), touchpad, QPointF(cursor), 1 / 1.1 - 1);
    QVERIFY2(f.view->transform().m11() < scale * 1.2, qPrintable(QString::number(f.view->transform().m11())));
}

// Both pinches would zoom if taken up, so the unchanged transform shows that it takes the touchpad
// object and a touchpad together.
void TestTouchpadGestures::pinchesOfOtherDevicesAreLeftAlone()
{
    ViewFixture f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    f.scene->addItem(new RectItem(1, QRectF(0, 0, 100, 80)), false);
    QCoreApplication::processEvents();
    const QTransform transform = f.view->transform();
    QCursor::setPos(f.window->mapToGlobal(QPoint(100, 100)));
    // Without the touchpad object a touchpad's pinch does nothing to the canvas...
    sendNativePinch(f.window->windowHandle(), touchpad, QPointF(100, 100), 0.1);
    QCOMPARE(f.view->transform(), transform);
    // ...and with it, one from another kind of device neither.
    new DirectManipulation(f.window);
    sendNativePinch(f.window->windowHandle(), mouse, QPointF(100, 100), 0.1);
    QCOMPARE(f.view->transform(), transform);
}

// The order is the point here: the object is made first and the native window appears only with
// show(), so the object has to find that window by itself for the pinch to arrive.
void TestTouchpadGestures::newNativeWindowIsFollowed()
{
    ViewFixture f;
    // Made before the window has a native window, as the main window makes it.
    QVERIFY(!f.window->windowHandle());
    auto* touchpadObject = new DirectManipulation(f.window);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    f.scene->addItem(new RectItem(1, QRectF(0, 0, 100, 80)), false);
    QCoreApplication::processEvents();
    QCursor::setPos(f.window->mapToGlobal(QPoint(100, 100)));
    const double scale = f.view->transform().m11();
    sendNativePinch(f.window->windowHandle(), touchpad, QPointF(100, 100), 0.1);
    // The full step gives 1.2; the lower bound is enough to show that the pinch was taken up.
    QVERIFY(f.view->transform().m11() > scale * 1.1);

    QVERIFY(touchpadObject);
}

QTEST_MAIN(TestTouchpadGestures)
#include "tst_touchpadgestures.moc"
