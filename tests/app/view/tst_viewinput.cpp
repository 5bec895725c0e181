#include "helper_ViewFixture.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "core/ProcessFlags.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsScene.h"
#include "view/GraphicsView.h"

#include <QGesture>
#include <QLineEdit>
#include <QPointingDevice>
#include <QTimer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

// Real input through the window system and the action handler: which control a press begins under
// which action states, and the keys of the triggered canvas actions.
class TestViewInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void leftPressBeginsControl_data();
    void leftPressBeginsControl();
    void reboundControlFallsUnderSelectionConflict();
    void leftDragOnEmptyCanvas();
    void grayscaleShortcutToggles();
    void viewKeysOnlyWhileViewHasFocus();
    void altDragPans();
    void spaceFocusesAndReturns();
    void wheel_data();
    void wheel();
    void touchpadScrollOverParentMovesCanvasOnce();
    void pinchDeadZone();
    void pinchOnSelectionIsOneUndoStep();
    void mouseEventDuringPinchCommits();
    void swipe_data();
    void swipe();

private:
    void setSetting(const char* key, const QVariant& value) const
    {
        const QList<Setting*> objects = settingsHandler->allSettings().value(QString::fromLatin1(key));
        QVERIFY(!objects.isEmpty());
        objects.first()->setValue(value);
    }
    // Where a scene point is in the viewport.
    QPointF shown(const QPointF& scenePoint) const { return f->view->mapFromSceneF(scenePoint); }
    QPointF globalInViewport(const QPointF& p) const { return f->view->viewport()->mapToGlobal(p); }
    void startPinchOnSelection();

    QPoint inView(int x, int y) const { return f->view->viewport()->mapTo(f->window, QPoint(x, y)); }
    void press(Qt::KeyboardModifiers modifiers, QPoint at);
    void release(Qt::KeyboardModifiers modifiers, QPoint at);

    std::unique_ptr<ViewFixture> f;
    QLineEdit* edit = nullptr;
    QWindow* handle = nullptr;
};

void TestViewInput::init()
{
    f = std::make_unique<ViewFixture>();
    edit = new QLineEdit(f->window);
    f->window->layout()->addWidget(edit);
    f->scene->addItem(new RectItem(1), false);
    f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->window));
    handle = f->window->windowHandle();
    f->view->setFocus();
    QTest::mouseMove(handle, inView(5, 5));
    QCoreApplication::processEvents();
}

void TestViewInput::cleanup()
{
    f.reset();
}

void TestViewInput::press(Qt::KeyboardModifiers modifiers, QPoint at)
{
    QTest::mousePress(handle, Qt::LeftButton, modifiers, at);
    QCoreApplication::processEvents();
}

void TestViewInput::release(Qt::KeyboardModifiers modifiers, QPoint at)
{
    QTest::mouseRelease(handle, Qt::LeftButton, modifiers, at);
    QCoreApplication::processEvents();
}

void TestViewInput::leftPressBeginsControl_data()
{
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");

    const int none = Qt::NoModifier;
    // The start values: "Selecting Items Conflict" true, nothing selected, nothing hovered.
    QTest::newRow("empty canvas") << QStringList{} << none << "Select Items";
    QTest::newRow("over selected item, selection conflict still true")
        << QStringList{"Has Selection", "Hovering Selected Item Conflict"} << none << "Select Items";
    QTest::newRow("over selected item")
        << QStringList{"Has Selection", "Hovering Selected Item Conflict", "!Selecting Items Conflict"} << none
        << "Move Item";
    QTest::newRow("selection conflict false, pointer off the selection")
        << QStringList{"Has Selection", "!Selecting Items Conflict"} << none << "";
    QTest::newRow("selection conflict false, nothing selected")
        << QStringList{"Hovering Selected Item Conflict", "!Selecting Items Conflict"} << none << "";
    QTest::newRow("gizmo handle")
        << QStringList{"Has Selection", "Using Gizmo Conflict", "!Selecting Items Conflict"} << none
        << "Transform Gizmo";
    QTest::newRow("gizmo handle over selected item")
        << QStringList{"Has Selection", "Using Gizmo Conflict", "Hovering Selected Item Conflict",
                       "!Selecting Items Conflict"}
        << none << "Transform Gizmo";
    QTest::newRow("shift on gizmo handle")
        << QStringList{"Has Selection", "Using Gizmo Conflict", "!Selecting Items Conflict"}
        << int(Qt::ShiftModifier) << "Snapped Transform Gizmo";
    QTest::newRow("alt on gizmo handle")
        << QStringList{"Has Selection", "Using Gizmo Conflict", "!Selecting Items Conflict"} << int(Qt::AltModifier)
        << "Center Transform Gizmo";
    QTest::newRow("alt off the gizmo") << QStringList{} << int(Qt::AltModifier) << "Pan";
    QTest::newRow("ctrl with the selection conflict true")
        << QStringList{"Has Selection"} << int(Qt::ControlModifier) << "Rotate";
    QTest::newRow("ctrl without selection") << QStringList{} << int(Qt::ControlModifier) << "";
    QTest::newRow("ctrl shift") << QStringList{"Has Selection"} << int(Qt::ControlModifier | Qt::ShiftModifier)
                                << "Snapped Rotate";
    QTest::newRow("shift on empty canvas") << QStringList{"Has Selection"} << int(Qt::ShiftModifier)
                                           << "Continuous Select";
    QTest::newRow("shift over selected item")
        << QStringList{"Has Selection", "Hovering Selected Item Conflict", "!Selecting Items Conflict"}
        << int(Qt::ShiftModifier) << "Axis Snapped Move Item";
    QTest::newRow("locked canvas") << QStringList{"Canvas Locked", "Has Selection", "Hovering Selected Item Conflict"}
                                   << none << "Pan (While Locked)";
    QTest::newRow("note edited") << QStringList{"Editing Text"} << none << "";
    QTest::newRow("gizmo crop over selected item")
        << QStringList{"Editing Cropping", "Has Selection", "Hovering Selected Item Conflict",
                       "!Selecting Items Conflict"}
        << none << "Transform Gizmo Move";
    QTest::newRow("pinch") << QStringList{"Touch Navigating"} << none << "";
}

void TestViewInput::leftPressBeginsControl()
{
    QFETCH(QStringList, states);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);

    // The hover sets the states from what lies under the pointer; they are set by hand once the
    // pointer rests where it presses.
    QTest::mouseMove(handle, inView(20, 20));
    QCoreApplication::processEvents();
    for (const QString& s : std::as_const(states)) {
        const bool value = !s.startsWith(QLatin1Char('!'));
        f->setState(value ? s : s.mid(1), value);
    }
    QStringList begun;
    for (Action* a : f->view->findChildren<Action*>(Qt::FindDirectChildrenOnly))
        connect(a, &Action::continuousBegin, this, [&begun, a] { begun << a->name(); });

    // The modifiers are held before the press, as a hand holds them.
    const auto mods = Qt::KeyboardModifiers(modifiers);
    const std::pair<Qt::KeyboardModifier, Qt::Key> keys[] = {
        {Qt::ControlModifier, Qt::Key_Control}, {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::AltModifier, Qt::Key_Alt}};
    Qt::KeyboardModifiers held;
    for (const auto& [modifier, key] : keys) {
        if (mods & modifier) {
            held |= modifier;
            QTest::keyPress(handle, key, held);
        }
    }
    QCoreApplication::processEvents();
    press(mods, inView(20, 20));
    QCOMPARE(begun, expected.isEmpty() ? QStringList() : QStringList{expected});
    Action* active = f->handler->activeContinuousAction();
    QCOMPARE(active ? active->name() : QString(), expected);
    release(mods, inView(20, 20));
    QCOMPARE(f->handler->activeContinuousAction(), nullptr);
    for (const auto& [modifier, key] : keys) {
        if (held & modifier) {
            held &= ~modifier;
            QTest::keyRelease(handle, key, held);
        }
    }
    QCoreApplication::processEvents();
}

void TestViewInput::reboundControlFallsUnderSelectionConflict()
{
    auto* conflict = static_cast<ConflictingBindingsActionState*>(f->state(QStringLiteral("Selecting Items Conflict")));
    QVERIFY(conflict->hasValue(true));
    f->setState(QStringLiteral("Has Selection"), true);
    f->setState(QStringLiteral("Hovering Selected Item Conflict"), true);
    // "Select Items" disabled (as in an empty scene) so that it does not take the plain press itself.
    f->setState(QStringLiteral("Empty Scene"), true);
    Action* rotate = f->action(QStringLiteral("Rotate"));
    QVERIFY(!conflict->appliesTo(rotate, nullptr));

    press(Qt::ControlModifier, inView(20, 20));
    QCOMPARE(f->handler->activeContinuousAction(), rotate);
    release(Qt::ControlModifier, inView(20, 20));

    ActionBinding plainLeft = rotate->binding(0);
    plainLeft.setKeySequence(QKeySequence());
    rotate->setBinding(plainLeft, 0);
    QVERIFY(conflict->appliesTo(rotate, nullptr));
    // "Move Item" has the same input and is blocked by the same state; neither may take the press.
    press(Qt::NoModifier, inView(20, 20));
    QCOMPARE(f->handler->activeContinuousAction(), nullptr);
    release(Qt::NoModifier, inView(20, 20));
}

void TestViewInput::leftDragOnEmptyCanvas()
{
    // The item covers the scene's first 40 x 40 units; the drag starts well away from it.
    const QPoint start = inView(f->view->viewport()->width() - 20, f->view->viewport()->height() - 20);
    QVERIFY(!f->view->itemAt(f->view->viewport()->mapFrom(f->window, start)));
    Action* select = f->action(QStringLiteral("Select Items"));
    QStringList kinds;
    QList<QPointF> positions;
    connect(select, &Action::continuousBegin, this, [&](Action::ContinuousUpdateData d) {
        kinds << QStringLiteral("begin");
        positions << d.startPos;
    });
    connect(select, &Action::continuousUpdate, this, [&](Action::ContinuousUpdateData d) {
        kinds << QStringLiteral("update");
        positions << d.pos;
    });
    connect(select, &Action::continuousEnd, this, [&](Action::ContinuousUpdateData) { kinds << QStringLiteral("end"); });

    press(Qt::NoModifier, start);
    QTest::mouseMove(handle, start - QPoint(30, 20));
    QCoreApplication::processEvents();
    release(Qt::NoModifier, start - QPoint(30, 20));

    QCOMPARE(kinds.first(), QStringLiteral("begin"));
    QVERIFY(kinds.contains(QStringLiteral("update")));
    QCOMPARE(kinds.last(), QStringLiteral("end"));
    QCOMPARE(kinds.count(QStringLiteral("begin")), 1);
    QCOMPARE(positions.first(), QPointF(f->window->mapToGlobal(start)));
    QCOMPARE(positions.last(), QPointF(f->window->mapToGlobal(start - QPoint(30, 20))));
    QCOMPARE(f->handler->activeContinuousAction(), nullptr);
}

void TestViewInput::grayscaleShortcutToggles()
{
    Action* grayscale = f->action(QStringLiteral("Grayscale"));
    QVERIFY(!f->view->graphicsEffect());
    // What the window shows where the red item lies, as the screen has it.
    auto shownItemColor = [this] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QPoint itemCenter = f->view->viewport()->mapTo(f->window, f->view->mapFromScene(QPointF(20, 20)));
        return QColor(f->window->screen()->grabWindow(f->window->winId()).toImage().pixel(itemCenter));
    };
    const QColor before = shownItemColor();
    QVERIFY(before.saturation() > 0);

    QTest::keyClick(handle, Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(f->view->graphicsEffect());
    QVERIFY(grayscale->isChecked());
    // The canvas on screen turns grey at once, not at its next change.
    QCOMPARE(shownItemColor().saturation(), 0);
    QTest::keyClick(handle, Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(!f->view->graphicsEffect());
    QVERIFY(!grayscale->isChecked());
    QCOMPARE(shownItemColor(), before);
}

void TestViewInput::viewKeysOnlyWhileViewHasFocus()
{
    QSignalSpy next(f->action(QStringLiteral("Focus Next Image")), &QAction::triggered);
    QSignalSpy front(f->action(QStringLiteral("Send To Front")), &QAction::triggered);
    f->setState(QStringLiteral("Has Selection"), true);

    edit->setFocus();
    QTest::keyClick(handle, Qt::Key_Right);
    QTest::keyClick(handle, Qt::Key_Up);
    QCoreApplication::processEvents();
    QCOMPARE(next.count(), 0);
    QCOMPARE(front.count(), 0);

    f->view->setFocus();
    QTest::keyClick(handle, Qt::Key_Right);
    QTest::keyClick(handle, Qt::Key_Up);
    QCoreApplication::processEvents();
    QCOMPARE(next.count(), 1);
    QCOMPARE(front.count(), 1);
}

void TestViewInput::altDragPans()
{
    const QPointF before = shown(QPointF(0, 0));
    QTest::mousePress(handle, Qt::LeftButton, Qt::AltModifier, inView(200, 100));
    QTest::mouseMove(handle, inView(250, 120));
    QCoreApplication::processEvents();
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::AltModifier, inView(250, 120));
    QCoreApplication::processEvents();
    QCOMPARE(shown(QPointF(0, 0)) - before, QPointF(50, 20));
}

void TestViewInput::spaceFocusesAndReturns()
{
    const QTransform start = f->view->transform();
    const QPoint startScroll = f->view->scrollOffset();
    QTest::keyClick(handle, Qt::Key_Space);
    QCoreApplication::processEvents();
    // The one item fills the view's height.
    QVERIFY(qFuzzyCompare(f->view->transform().m11(), f->view->viewport()->height() / 40.0));
    QTest::keyClick(handle, Qt::Key_Space);
    QCoreApplication::processEvents();
    QCOMPARE(f->view->transform(), start);
    QCOMPARE(f->view->scrollOffset(), startScroll);
}

void TestViewInput::wheel_data()
{
    QTest::addColumn<int>("functionality");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<bool>("touchpad");
    QTest::addColumn<bool>("gestures");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<QPoint>("pixels");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("pan");

    const QPoint notch(0, 120);
    const QPoint none;
    const QPoint swipe(5, -7);
    const double in = 1.24;
    const double out = 1 / 1.24;
    QTest::newRow("mouse, zoom canvas") << 0 << false << false << true << false << notch << none << in << QPointF();
    QTest::newRow("mouse, zoom canvas, notch back") << 0 << false << false << true << false << -notch << none << out
                                                    << QPointF();
    QTest::newRow("mouse, zoom canvas, inverted") << 0 << true << false << true << false << notch << none << out
                                                  << QPointF();
    QTest::newRow("mouse, zoom canvas, horizontal only") << 0 << false << false << true << false << QPoint(120, 0)
                                                         << none << 1.0 << QPointF();
    QTest::newRow("mouse, pan canvas") << 1 << false << false << true << false << notch << none << 1.0
                                       << QPointF(0, 120);
    QTest::newRow("mouse, pan canvas, inverted") << 1 << true << false << true << false << notch << none << 1.0
                                                 << QPointF(0, -120);
    QTest::newRow("mouse, pan canvas, horizontal") << 1 << false << false << true << false << QPoint(120, 0) << none
                                                   << 1.0 << QPointF(120, 0);
    QTest::newRow("mouse, pan canvas, ctrl") << 1 << false << false << true << true << notch << none << in << QPointF();
    QTest::newRow("mouse, none") << 2 << false << false << true << false << notch << none << 1.0 << QPointF();
    QTest::newRow("mouse, none, ctrl") << 2 << false << false << true << true << notch << none << 1.0 << QPointF();
    QTest::newRow("touchpad, gestures, zoom canvas") << 0 << false << true << true << false << notch << swipe << 1.0
                                                     << QPointF(swipe);
    QTest::newRow("touchpad, gestures, none") << 2 << false << true << true << false << notch << swipe << 1.0
                                              << QPointF(swipe);
    QTest::newRow("touchpad, gestures, angle only") << 2 << false << true << true << false << QPoint(0, 30) << none
                                                    << 1.0 << QPointF(0, 30);
    QTest::newRow("touchpad, gestures, inverted") << 0 << true << true << true << false << notch << swipe << 1.0
                                                  << QPointF(-swipe);
    QTest::newRow("touchpad, gestures, ctrl") << 2 << false << true << true << true << notch << swipe << in
                                              << QPointF();
    QTest::newRow("touchpad, no gestures, zoom canvas") << 0 << false << true << false << false << notch << swipe
                                                        << in << QPointF();
    QTest::newRow("touchpad, no gestures, pan canvas") << 1 << false << true << false << false << notch << swipe
                                                       << 1.0 << QPointF(swipe);
    QTest::newRow("touchpad, no gestures, none") << 2 << false << true << false << false << notch << swipe << 1.0
                                                 << QPointF();
}

void TestViewInput::wheel()
{
    QFETCH(int, functionality);
    QFETCH(bool, invert);
    QFETCH(bool, touchpad);
    QFETCH(bool, gestures);
    QFETCH(bool, ctrl);
    QFETCH(QPoint, angle);
    QFETCH(QPoint, pixels);
    QFETCH(double, zoom);
    QFETCH(QPointF, pan);
    setSetting("General Settings/WheelFunctionality", functionality);
    setSetting("General Settings/InvertWheel", invert);
    setSetting("General Settings/TrackpadGestures", gestures);
    // Room to scroll in every direction.
    f->scene->addItem(new RectItem(2, QRectF(-1000, -1000, 2000, 2000)), false);
    QCoreApplication::processEvents();

    const QPointingDevice pad(QStringLiteral("test touchpad"), 4711, QInputDevice::DeviceType::TouchPad,
                              QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 5, 0);
    const QPointF at(150, 90);
    const QPointF underPointer = f->view->mapToSceneF(at);
    const QPointF elsewhere = f->view->mapToSceneF(QPointF(20, 30));
    const QPointF before = shown(elsewhere);
    QWheelEvent event(at, globalInViewport(at), pixels, angle, Qt::NoButton,
                      ctrl ? Qt::ControlModifier : Qt::NoModifier, touchpad ? Qt::ScrollUpdate : Qt::NoScrollPhase,
                      false, Qt::MouseEventNotSynthesized,
                      touchpad ? &pad : QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(f->view->viewport(), &event);

    QVERIFY2(qFuzzyCompare(f->view->transform().m11(), zoom), qPrintable(QString::number(f->view->transform().m11())));
    if (zoom != 1.0) {
        QVERIFY(std::abs(shown(underPointer).x() - at.x()) <= 1 && std::abs(shown(underPointer).y() - at.y()) <= 1);
    } else {
        QCOMPARE(shown(elsewhere) - before, pan);
    }
}

void TestViewInput::touchpadScrollOverParentMovesCanvasOnce()
{
    const QPointingDevice pad(QStringLiteral("test touchpad"), 4712, QInputDevice::DeviceType::TouchPad,
                              QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 5, 0);
    const QPointF before = shown(QPointF(0, 0));
    const QPointF at(5, 5);
    QWheelEvent event(at, f->window->mapToGlobal(at), QPoint(8, 3), QPoint(8, 3), Qt::NoButton, Qt::NoModifier,
                      Qt::ScrollUpdate, false, Qt::MouseEventNotSynthesized, &pad);
    QCoreApplication::sendEvent(f->window, &event);
    QCOMPARE(shown(QPointF(0, 0)) - before, QPointF(8, 3));

    // A mouse wheel over the window is left to the window.
    QWheelEvent mouse(at, f->window->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f->window, &mouse);
    QCOMPARE(f->view->transform(), QTransform());
}

void TestViewInput::pinchDeadZone()
{
    QTimer* reset = nullptr;
    for (QTimer* t : f->view->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        if (t->isSingleShot())
            reset = t;
    QVERIFY(reset);
    const QPointF centre = globalInViewport(QPointF(150, 100));
    const QPointF origin = shown(QPointF(0, 0));
    f->view->pinchStep(Qt::GestureStarted, 1, 1, centre);
    QVERIFY(f->state(QStringLiteral("Touch Navigating"))->value().toBool());

    // Inside the dead zone the fingers' movement pans, without zooming.
    f->view->pinchStep(Qt::GestureUpdated, 1.1, 1.1, centre + QPointF(20, -10));
    f->view->pinchStep(Qt::GestureUpdated, 0.85, 0.85 / 1.1, centre + QPointF(25, -10));
    QCOMPARE(f->view->transform().m11(), 1.0);
    QCOMPARE(shown(QPointF(0, 0)) - origin, QPointF(25, -10));

    // Out of it the incremental factor zooms about the fingers' centre.
    f->view->pinchStep(Qt::GestureUpdated, 1.5, 1.5 / 0.85, centre + QPointF(25, -10));
    QVERIFY(qFuzzyCompare(f->view->transform().m11(), 1.5 / 0.85));
    QVERIFY(!reset->isActive());
    // Back within the zone it still zooms, until the zone re-arms after the delay.
    f->view->pinchStep(Qt::GestureUpdated, 1.1, 1.1 / 1.5, centre + QPointF(25, -10));
    // A zoom step out divides by 1 + |step|.
    QVERIFY(qFuzzyCompare(f->view->transform().m11(), 1.5 / 0.85 / (1 + (1 - 1.1 / 1.5))));
    QVERIFY(reset->isActive());
    QVERIFY(QMetaObject::invokeMethod(reset, "timeout"));
    const double rearmed = f->view->transform().m11();
    f->view->pinchStep(Qt::GestureUpdated, 1.15, 1.15 / 1.1, centre + QPointF(25, -10));
    QCOMPARE(f->view->transform().m11(), rearmed);

    f->view->pinchStep(Qt::GestureFinished, 1.15, 1, centre + QPointF(25, -10));
    QVERIFY(!f->state(QStringLiteral("Touch Navigating"))->value().toBool());
}

void TestViewInput::startPinchOnSelection()
{
    f->setState(QStringLiteral("Navigating"), false);
    GraphicsItem* item = f->scene->itemById(1);
    item->setSelected(true);
    QCOMPARE(f->scene->selection(), QList<GraphicsItem*>{item});
    f->view->pinchStep(Qt::GestureStarted, 1, 1, globalInViewport(QPointF(100, 100)));
    QVERIFY(f->view->activeCommand());
}

void TestViewInput::pinchOnSelectionIsOneUndoStep()
{
    GraphicsItem* item = f->scene->itemById(1);
    const QRectF start = item->globalBoundingRect();
    startPinchOnSelection();
    QSignalSpy executed(f->history, &CommandHandler::commandsExecuted);
    f->view->pinchStep(Qt::GestureUpdated, 1.5, 1.5, globalInViewport(QPointF(100, 100)));
    f->view->pinchStep(Qt::GestureUpdated, 2, 2 / 1.5, globalInViewport(QPointF(100, 100)));
    QCOMPARE(executed.size(), 0);
    // Scaled about its own centre, whatever the fingers' centre.
    const QRectF scaled = item->globalBoundingRect();
    QVERIFY2(qFuzzyCompare(scaled.width(), 2 * start.width()), qPrintable(QString::number(scaled.width())));
    QVERIFY(std::abs(scaled.center().x() - start.center().x()) < 1e-6);
    QCOMPARE(f->view->transform(), QTransform());

    f->view->pinchStep(Qt::GestureFinished, 2, 1, globalInViewport(QPointF(100, 100)));
    QCOMPARE(executed.size(), 1);
    QVERIFY(!f->view->activeCommand());
    f->history->undo();
    QCOMPARE(item->globalBoundingRect(), start);
    QVERIFY(!f->history->canUndo());
}

void TestViewInput::mouseEventDuringPinchCommits()
{
    // The fingers on the screen come first, as mouse events synthesised from the touch points.
    const QPointingDevice screen(QStringLiteral("test touch screen"), 4713, QInputDevice::DeviceType::TouchScreen,
                                 QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 5, 0);
    const QPointF at(90, 90);
    QMouseEvent touch(QEvent::MouseMove, at, at, globalInViewport(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier,
                      &screen);
    QCoreApplication::sendEvent(f->view->viewport(), &touch);
    startPinchOnSelection();
    f->view->pinchStep(Qt::GestureUpdated, 1.5, 1.5, globalInViewport(QPointF(100, 100)));
    QVERIFY(!f->history->canUndo());
    QTest::mouseMove(handle, inView(60, 60));
    QCoreApplication::processEvents();
    QVERIFY(!f->view->activeCommand());
    QVERIFY(!f->state(QStringLiteral("Touch Navigating"))->value().toBool());
    QVERIFY(f->history->canUndo());
}

void TestViewInput::swipe_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("undos");
    QTest::addColumn<int>("redos");

    QTest::newRow("left in tablet mode") << true << int(QSwipeGesture::Left) << 1 << 0;
    QTest::newRow("right in tablet mode") << true << int(QSwipeGesture::Right) << 0 << 1;
    QTest::newRow("left without tablet mode") << false << int(QSwipeGesture::Left) << 0 << 0;
}

void TestViewInput::swipe()
{
    QFETCH(bool, tablet);
    QFETCH(int, direction);
    QFETCH(int, undos);
    QFETCH(int, redos);
    const bool wasTablet = isTabletMode();
    setTabletMode(tablet);
    QSignalSpy undo(f->view, &GraphicsView::requestUndo);
    QSignalSpy redo(f->view, &GraphicsView::requestRedo);
    f->view->swipeStep(Qt::GestureStarted, direction);
    f->view->swipeStep(Qt::GestureUpdated, direction);
    QCOMPARE(undo.size() + redo.size(), 0);
    f->view->swipeStep(Qt::GestureFinished, direction);
    setTabletMode(wasTablet);
    QCOMPARE(undo.size(), undos);
    QCOMPARE(redo.size(), redos);
}

QTEST_MAIN(TestViewInput)
#include "tst_viewinput.moc"
