/*
 * Drives a GraphicsView in a shown window with synthetic mouse, key, wheel, pinch and swipe input,
 * and checks the controls, history, overlays and cursors that result. Each data row gets a fresh
 * fixture from init, and the helpers build a scene around the middle of the viewport. A typical
 * drag test goes select, holdKeys, moveTo, set "Selecting Items Conflict" by hand, press, dragTo,
 * release, letGoKeys. That order matters, because hovering rewrites the conflict states and
 * refreshing the selection settles the gizmo. Undo is judged by comparing snapshots of item state
 * taken before and after.
 */
#include "helper_ViewFixture.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "core/ProcessFlags.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "commands/DepthChangeCommand.h"
#include "commands/GizmoCropCommand.h"
#include "commands/TextChangeCommand.h"
#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "tools/GizmoHandleEdges.h"
#include "tools/GroupToolbar.h"
#include "tools/MultiNoteToolbar.h"
#include "tools/NoteEditingToolbar.h"
#include "tools/PlaybackToolbar.h"
#include "tools/TransformGizmo.h"
#include "view/GraphicsView.h"
#include "widgets/SvgIcon.h"

#include <QAbstractTextDocumentLayout>
#include <QGesture>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointingDevice>
#include <QRandomGenerator>
#include <QRubberBand>
#include <QTimer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>

// Real input through the window system and the action handler: which control a press begins under
// which action states, the keys of the triggered canvas actions, what the drag controls leave in the
// history, and the overlays and cursors that follow the selection and the pointer.
class TestViewInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before and cleanup after each data row, not just once per test function,
    // so no row sees the items, history or settings objects another row left in the fixture.
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name ending in _data: that one fills the
    // table, then the test slot runs once per row and reads the row with QFETCH. Renaming one of
    // the pair without the other breaks the link.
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

    void dragIsOneUndoStep_data();
    void dragIsOneUndoStep();
    void dragWithoutChangeAddsNoGroup_data();
    void dragWithoutChangeAddsNoGroup();
    void modifierChangesKeepOneCommand_data();
    void modifierChangesKeepOneCommand();
    void newControlCommitsEditFirst_data();
    void newControlCommitsEditFirst();
    void moveDropsIntoGroup_data();
    void moveDropsIntoGroup();
    void overlaysDuringDrag_data();
    void overlaysDuringDrag();
    void cropSelectionShowsBand();
    void overlaysForSelection_data();
    void overlaysForSelection();
    void gizmoCursorAngle_data();
    void gizmoCursorAngle();
    void drawingLeavesHandlesToSelection();
    void gizmoAppearsWithoutDrag();
    void checkBoxClickZone_data();
    void checkBoxClickZone();
    void randomGestures_data();
    void randomGestures();

private:
    // Looks the setting up by its full key, group included, and writes to the first object
    // registered under it. An unknown key fails the test here instead of leaving the old value in
    // force unnoticed.
    void setSetting(const char* key, const QVariant& value) const
    {
        const QList<Setting*> objects = settingsHandler->allSettings().value(QString::fromLatin1(key));
        QVERIFY(!objects.isEmpty());
        objects.first()->setValue(value);
    }
    // Where a scene point is in the viewport.
    QPointF shown(const QPointF& scenePoint) const { return f->view->mapFromSceneF(scenePoint); }
    // Wheel events and pinch steps carry global positions, so a viewport point has to be turned
    // into screen coordinates before it is handed to them.
    QPointF globalInViewport(const QPointF& p) const { return f->view->viewport()->mapToGlobal(p); }
    void startPinchOnSelection();

    // Where the gesture tests put things: images centred on scene points, selected, with the
    // overlays refreshed as a selection change refreshes them.
    GraphicsImageItem* addImage(qint64 id, const QPointF& centre, const QSizeF& size = QSizeF(100, 80)) const;
    GraphicsTextItem* addNote(qint64 id, const QPointF& centre, const QString& text = QStringLiteral("note")) const;
    // Replaces the whole selection with the given items; an empty list clears it. Call it before
    // opening an edit or setting action states by hand, since it changes the selection, runs
    // queued events and sets "Has Selection" itself.
    void select(const QList<GraphicsItem*>& items) const;
    // The scene point at the middle of the viewport, where the tests build their scenes.
    QPointF mid() const { return f->view->mapToSceneF(QPointF(f->view->viewport()->rect().center())); }
    // QTest sends its events to the top-level window, so a viewport point needs the viewport's
    // offset inside that window. The point is rounded to whole pixels on the way.
    QPoint inViewF(const QPointF& p) const { return f->view->viewport()->mapTo(f->window, p.toPoint()); }
    // Moves the pointer before a press, and during a drag.
    void moveTo(QPoint at);
    // Keeps the pointer member in step with the window system. A move sent by another route leaves
    // that member stale, and the next modifier change would then jump the pointer back to the old
    // place.
    void dragTo(QPoint at);
    // A viewport point on a gizmo handle (index into gizmoHandleEdges): on it for a scale handle,
    // in the turning zone outside the corner for a rotate handle.
    QPointF handlePoint(int index, bool rotation) const;
    void holdKeys(const QList<Qt::Key>& keys);
    void releaseKey(Qt::Key key);
    void changeKey(Qt::Key key, bool press);
    void letGoKeys();

    // The keyboard as the helpers see it: changeKey updates the modifiers, holdKeys and releaseKey
    // update the key list, and dragTo sends the modifiers along with each move. Presses and
    // releases that should agree with the held keys have to pass heldModifiers themselves.
    Qt::KeyboardModifiers heldModifiers;
    QList<Qt::Key> heldKeys;
    QPoint pointer;
    // Direction of the one-pixel move that reports a modifier change. The sign flips before each
    // use, so a pointer at x = 100 goes to 99 and then back to 100 and doesn't drift over a long
    // series of key changes.
    int nudge = 1;

    QPoint inView(int x, int y) const { return f->view->viewport()->mapTo(f->window, QPoint(x, y)); }
    void press(Qt::KeyboardModifiers modifiers, QPoint at);
    void release(Qt::KeyboardModifiers modifiers, QPoint at);

    std::unique_ptr<ViewFixture> f;
    // A second widget that can take the keyboard focus, needed to show that the view's keys stay
    // silent while the focus is elsewhere.
    QLineEdit* edit = nullptr;
    QWindow* handle = nullptr;
};

// Builds the starting point the tests rely on: item 1 in the scene, the window on screen, the
// focus in the view and the pointer resting near the viewport's corner. Held keys are cleared
// first, because this object outlives the rows and a failed row may have returned before
// letGoKeys.
void TestViewInput::init()
{
    heldKeys.clear();
    heldModifiers = {};
    f = std::make_unique<ViewFixture>();
    edit = new QLineEdit(f->window);
    f->window->layout()->addWidget(edit);
    f->scene->addItem(new RectItem(1), false);
    f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->window));
    // Taken only after show, because a widget has no native window handle until its window has
    // been created.
    handle = f->window->windowHandle();
    f->view->setFocus();
    // Gives the pointer a known resting place, so that the hover states at the start don't depend
    // on where the row before left it.
    QTest::mouseMove(handle, inView(5, 5));
    QCoreApplication::processEvents();
}

// Destroys the fixture. The raw pointers edit and handle are not cleared; they hold nothing usable
// until the next init sets them.
void TestViewInput::cleanup()
{
    f.reset();
}

// Sends the press with exactly the modifiers given, not with heldModifiers, then runs the event
// loop so that the control has begun by the time the caller looks.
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

// Each row lists the action states to set, the modifiers held, and the control that must begin. A
// leading "!" sets a state to false, and an empty expected name means that the press must begin no
// control at all.
void TestViewInput::leftPressBeginsControl_data()
{
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");

    const int none = Qt::NoModifier;
    // The start values: "Selecting Items Conflict" true, nothing selected, nothing hovered.
    QTest::newRow("empty canvas") << QStringList{} << none << "Select Items";
    // Same press as the row below it, but with "Selecting Items Conflict" left at its starting
    // value of true. The pair shows that this one state decides whether the selection control or
    // the move gets a plain press on a selected item.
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
    // Both conflicts are set at once here, and the gizmo has to win over moving the item
    // underneath its handle.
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
    // "Selecting Items Conflict" stays true in this row and Rotate still begins, because the
    // conflict concerns controls that share the plain left press and Rotate is bound with Ctrl.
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

// Puts the states in place, holds the modifiers, presses, and compares both the begin signals
// received and the handler's active control with the expected name. Checking the signals as a list
// also catches a second control that begins and is then replaced.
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
    // The view's actions are its direct children. Listening to the whole set, not just the
    // expected action, is what lets the rows with an empty name prove that nothing began.
    for (Action* a : f->view->findChildren<Action*>(Qt::FindDirectChildrenOnly))
        connect(a, &Action::continuousBegin, this, [&begun, a] { begun << a->name(); });

    // The modifiers are held before the press, as a hand holds them.
    const auto mods = Qt::KeyboardModifiers(modifiers);
    // Pressed one by one with the modifiers growing: for Ctrl and Shift, Control goes down with
    // Ctrl set, then Shift with both. The release loop clears each bit before sending, so Control
    // goes up with Shift left and Shift goes up with none.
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

// Shows that the conflict state follows the bindings as they are now: Rotate escapes it while it
// needs Ctrl, and falls under it once the Ctrl is taken out of its binding.
void TestViewInput::reboundControlFallsUnderSelectionConflict()
{
    // The cast is unchecked, so the state of this name has to stay a
    // ConflictingBindingsActionState. The type is needed for hasValue and appliesTo.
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

    // The binding is edited as a copy and put back with setBinding. Emptying its key sequence
    // leaves the plain left button, the same input as "Select Items".
    ActionBinding plainLeft = rotate->binding(0);
    plainLeft.setKeySequence(QKeySequence());
    rotate->setBinding(plainLeft, 0);
    QVERIFY(conflict->appliesTo(rotate, nullptr));
    // "Move Item" has the same input and is blocked by the same state; neither may take the press.
    press(Qt::NoModifier, inView(20, 20));
    QCOMPARE(f->handler->activeContinuousAction(), nullptr);
    release(Qt::NoModifier, inView(20, 20));
}

// Follows one drag of the selection control through its signals: exactly one begin, at least one
// update, and the end last. Positions are recorded for begin and update only, so the last one kept
// is the pointer's final place before the release.
void TestViewInput::leftDragOnEmptyCanvas()
{
    // The item covers the scene's first 40 x 40 units; the drag starts well away from it.
    const QPoint start = inView(f->view->viewport()->width() - 20, f->view->viewport()->height() - 20);
    // Guards the setup: in a viewport so small that the start point touched the item, the drag
    // would no longer test the empty canvas.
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
    // The control reports global positions while the test works in window coordinates, hence the
    // mapping on the expected side.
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
        // Posted events are delivered first and the loop is run after that, so that a pending
        // repaint reaches the window before its pixels are grabbed.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QPoint itemCenter = f->view->viewport()->mapTo(f->window, f->view->mapFromScene(QPointF(20, 20)));
        return QColor(f->window->screen()->grabWindow(f->window->winId()).toImage().pixel(itemCenter));
    };
    // The coloured starting pixel gives the later check its meaning. If the item were already
    // grey, a saturation of 0 would prove nothing about the shortcut.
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

// Sends the same two keys twice with "Has Selection" set throughout, so the focus is the only
// thing that differs between the half where nothing triggers and the half where each action
// triggers once.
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

// The pointer travels from (200, 100) to (250, 120), and the scene's origin must move by the same
// (50, 20) in the viewport: the canvas follows the pointer pixel for pixel.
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
    // What the view shows depends on both its transform and its scroll offset, so both are saved.
    // Comparing the transform alone would miss a return to the right zoom at the wrong place.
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

// The functionality column holds 0 for zooming the canvas, 1 for panning it and 2 for neither, as
// the row names show. A row expects either a zoom factor other than 1 or a pan distance; the pan
// column is not looked at when the zoom differs from 1.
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
    // Differs from the notch in size and sign, so a row's result tells which of the event's two
    // deltas was used: a pan by (5, -7) comes from the pixels, a pan by 120 from the angle.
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
    // Ctrl turns the wheel from panning to zooming here, but two rows further on it does nothing
    // when the wheel's function is switched off.
    QTest::newRow("mouse, pan canvas, ctrl") << 1 << false << false << true << true << notch << none << in << QPointF();
    QTest::newRow("mouse, none") << 2 << false << false << true << false << notch << none << 1.0 << QPointF();
    QTest::newRow("mouse, none, ctrl") << 2 << false << false << true << true << notch << none << 1.0 << QPointF();
    QTest::newRow("touchpad, gestures, zoom canvas") << 0 << false << true << true << false << notch << swipe << 1.0
                                                     << QPointF(swipe);
    QTest::newRow("touchpad, gestures, none") << 2 << false << true << true << false << notch << swipe << 1.0
                                              << QPointF(swipe);
    // With no pixel delta in the event, the pan falls back to the angle delta and uses it
    // unscaled, so 30 moves the canvas by 30.
    QTest::newRow("touchpad, gestures, angle only") << 2 << false << true << true << false << QPoint(0, 30) << none
                                                    << 1.0 << QPointF(0, 30);
    QTest::newRow("touchpad, gestures, inverted") << 0 << true << true << true << false << notch << swipe << 1.0
                                                  << QPointF(-swipe);
    // The wheel function is off, yet Ctrl zooms, unlike the mouse row with the same setting. The
    // factor is the one a mouse notch of the same angle gives, although the pixel delta points the
    // other way.
    QTest::newRow("touchpad, gestures, ctrl") << 2 << false << true << true << true << notch << swipe << in
                                              << QPointF();
    // With touchpad gestures switched off, the touchpad obeys the wheel function just as a mouse
    // does, so in these three rows the column of codes decides again.
    QTest::newRow("touchpad, no gestures, zoom canvas") << 0 << false << true << false << false << notch << swipe
                                                        << in << QPointF();
    QTest::newRow("touchpad, no gestures, pan canvas") << 1 << false << true << false << false << notch << swipe
                                                       << 1.0 << QPointF(swipe);
    QTest::newRow("touchpad, no gestures, none") << 2 << false << true << false << false << notch << swipe << 1.0
                                                 << QPointF();
}

// Sends one wheel event straight to the viewport and measures the result from the view's transform
// and from where fixed scene points end up on screen.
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

    // The device is what marks the event as a touchpad's. It has to outlive the event, which only
    // keeps a pointer to it, so it is created first in the same scope.
    const QPointingDevice pad(QStringLiteral("test touchpad"), 4711, QInputDevice::DeviceType::TouchPad,
                              QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 5, 0);
    const QPointF at(150, 90);
    // Two scene points with different jobs: the one under the pointer must stay put during a zoom,
    // while the other one must shift by the full distance during a pan.
    const QPointF underPointer = f->view->mapToSceneF(at);
    const QPointF elsewhere = f->view->mapToSceneF(QPointF(20, 30));
    const QPointF before = shown(elsewhere);
    QWheelEvent event(at, globalInViewport(at), pixels, angle, Qt::NoButton,
                      ctrl ? Qt::ControlModifier : Qt::NoModifier, touchpad ? Qt::ScrollUpdate : Qt::NoScrollPhase,
                      false, Qt::MouseEventNotSynthesized,
                      touchpad ? &pad : QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(f->view->viewport(), &event);

    QVERIFY2(qFuzzyCompare(f->view->transform().m11(), zoom), qPrintable(QString::number(f->view->transform().m11())));
    // A zoom is anchored at the pointer, which is checked to within one pixel, whereas a pan has
    // to match exactly. The rows that expect no reaction at all also end up in the else branch,
    // with a pan of zero.
    if (zoom != 1.0) {
        QVERIFY(std::abs(shown(underPointer).x() - at.x()) <= 1 && std::abs(shown(underPointer).y() - at.y()) <= 1);
    } else {
        QCOMPARE(shown(elsewhere) - before, pan);
    }
}

// The scroll goes to the window, not to the viewport. It has to reach the canvas one time only: if
// it were handled twice on the way, the origin would move by (16, 6) and not by (8, 3).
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
    // An unchanged identity transform shows that the notch didn't zoom the canvas.
    QCOMPARE(f->view->transform(), QTransform());
}

// Feeds pinch steps directly to the view. The second argument is the scale since the pinch started
// and the third the change since the step before, so 0.85 after 1.1 comes with 0.85 / 1.1. The
// zone is judged by the total, and the zoom uses the incremental factor.
void TestViewInput::pinchDeadZone()
{
    QTimer* reset = nullptr;
    // The timer that re-arms the dead zone has no accessor, so it is picked out as the view's
    // single-shot child timer. Adding another single-shot timer directly to the view would make
    // this choice ambiguous.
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
    // The centres are absolute, so the two moves to (20, -10) and (25, -10) add up to a pan of
    // (25, -10), not to their sum.
    QCOMPARE(shown(QPointF(0, 0)) - origin, QPointF(25, -10));

    // Out of it the incremental factor zooms about the fingers' centre.
    f->view->pinchStep(Qt::GestureUpdated, 1.5, 1.5 / 0.85, centre + QPointF(25, -10));
    // The total scale is 1.5, but the view zooms by 1.5 / 0.85, about 1.76. What the fingers did
    // inside the zone is left out, and just the step that crosses its edge counts.
    QVERIFY(qFuzzyCompare(f->view->transform().m11(), 1.5 / 0.85));
    QVERIFY(!reset->isActive());
    // Back within the zone it still zooms, until the zone re-arms after the delay.
    f->view->pinchStep(Qt::GestureUpdated, 1.1, 1.1 / 1.5, centre + QPointF(25, -10));
    // A zoom step out divides by 1 + |step|.
    QVERIFY(qFuzzyCompare(f->view->transform().m11(), 1.5 / 0.85 / (1 + (1 - 1.1 / 1.5))));
    QVERIFY(reset->isActive());
    // Emits the timer's signal through the meta-object, which spares the test the real delay. The
    // next step, at a total of 1.15, is then inside the zone again and must leave the scale alone.
    QVERIFY(QMetaObject::invokeMethod(reset, "timeout"));
    const double rearmed = f->view->transform().m11();
    f->view->pinchStep(Qt::GestureUpdated, 1.15, 1.15 / 1.1, centre + QPointF(25, -10));
    QCOMPARE(f->view->transform().m11(), rearmed);

    f->view->pinchStep(Qt::GestureFinished, 1.15, 1, centre + QPointF(25, -10));
    QVERIFY(!f->state(QStringLiteral("Touch Navigating"))->value().toBool());
}

// Selects item 1 and starts a pinch, which must open a command on the view because it acts on the
// selection and not on the canvas. "Navigating" is cleared first so that the pinch isn't taken as
// a continuation of navigation.
void TestViewInput::startPinchOnSelection()
{
    f->setState(QStringLiteral("Navigating"), false);
    GraphicsItem* item = f->scene->itemById(1);
    item->setSelected(true);
    QCOMPARE(f->scene->selection(), QList<GraphicsItem*>{item});
    f->view->pinchStep(Qt::GestureStarted, 1, 1, globalInViewport(QPointF(100, 100)));
    QVERIFY(f->view->activeCommand());
}

// Two updates bring the total scale to 2 while the history stays untouched; the finish then adds a
// single step. That canUndo is false after one undo proves that the step was the only entry and
// that building the scene adds none.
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
    // The pinch went to the item, so the canvas must not have zoomed along with it.
    QCOMPARE(f->view->transform(), QTransform());

    f->view->pinchStep(Qt::GestureFinished, 2, 1, globalInViewport(QPointF(100, 100)));
    QCOMPARE(executed.size(), 1);
    QVERIFY(!f->view->activeCommand());
    f->history->undo();
    QCOMPARE(item->globalBoundingRect(), start);
    QVERIFY(!f->history->canUndo());
}

// A real mouse move in the middle of a pinch closes it: the open command goes into the history and
// "Touch Navigating" is cleared, even though no finish step ever arrives.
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
    // This move comes from the ordinary mouse, not from the touch screen device used above, and
    // that is the event that must end the pinch.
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

// Started and updated swipes must request nothing; the request comes with the finish. Left asks
// for undo and right for redo, and both need tablet mode.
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
    // Tablet mode is set through free functions and not through the fixture, so the former value
    // is put back ahead of the last two comparisons, which leave the function at once when they
    // fail.
    setTabletMode(wasTablet);
    QCOMPARE(undo.size(), undos);
    QCOMPARE(redo.size(), redos);
}

namespace {

// What the drag controls can change on an item.
struct ItemState
{
    QTransform transform;
    double opacity = 1;
    QPainterPath crop;
    QTransform imageTransform;
    GraphicsItem* parent = nullptr;

    bool operator==(const ItemState& other) const
    {
        return transform == other.transform && opacity == other.opacity && crop == other.crop
               && imageTransform == other.imageTransform && parent == other.parent;
    }
};

// Compares the six affine entries with an allowance of 1e-6, for results that are computed afresh
// and may differ by rounding. The projective entries are left out.
bool nearlySame(const QTransform& a, const QTransform& b)
{
    const double d[] = {a.m11() - b.m11(), a.m12() - b.m12(), a.m21() - b.m21(), a.m22() - b.m22(),
                        a.dx() - b.dx(), a.dy() - b.dy()};
    for (double v : d) {
        if (std::abs(v) > 1e-6)
            return false;
    }
    return true;
}

// Returns one state per item in the order of the input, so callers can match two snapshots by
// index as long as they pass the same list. The transform is the global one, so a change inherited
// from a parent shows up as well.
QList<ItemState> snapshot(const QList<GraphicsItem*>& items)
{
    QList<ItemState> states;
    for (GraphicsItem* item : items) {
        ItemState state;
        state.transform = item->globalTransform();
        state.opacity = item->itemOpacity();
        state.parent = item->parentGraphicsItem();
        if (auto* image = qobject_cast<GraphicsImageItem*>(item)) {
            state.crop = image->cropPath();
            state.imageTransform = image->imageTransform();
        }
        states.append(state);
    }
    return states;
}

// NoModifier doubles as the answer for ordinary keys, and changeKey uses it to tell the two kinds
// apart. A further modifier key has to be added here, or it would be sent as a text key.
Qt::KeyboardModifier modifierOf(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    default:
        return Qt::NoModifier;
    }
}

TransformGizmo* gizmoOf(const GraphicsView* view)
{
    return view->findChild<TransformGizmo*>();
}

} // namespace

// The crop rectangle is centred on the item's own origin, so translating the item to a point puts
// its middle there. The default 100 x 80 image reaches 50 units to the left and right of that
// point and 40 above and below.
GraphicsImageItem* TestViewInput::addImage(qint64 id, const QPointF& centre, const QSizeF& size) const
{
    auto* image = new GraphicsImageItem(QStringLiteral("image %1").arg(id));
    image->setId(id);
    QPainterPath crop;
    crop.addRect(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size));
    image->setCropPath(crop);
    image->setItemTransform(QTransform::fromTranslate(centre.x(), centre.y()));
    f->scene->addItem(image, false);
    return image;
}

// The translation places the note's own origin at the given point. Tests that need the note's
// middle ask for its bounding rectangle afterwards, because its size depends on the text.
GraphicsTextItem* TestViewInput::addNote(qint64 id, const QPointF& centre, const QString& text) const
{
    auto* note = new GraphicsTextItem();
    note->setId(id);
    note->setItemTransform(QTransform::fromTranslate(centre.x(), centre.y()));
    f->scene->addItem(note, false);
    // The note takes its size from its text once it has its text control.
    note->ensureControl();
    note->setPlainText(text);
    QCoreApplication::processEvents();
    return note;
}

void TestViewInput::select(const QList<GraphicsItem*>& items) const
{
    for (GraphicsItem* item : f->scene->selection())
        item->setSelected(false);
    for (GraphicsItem* item : items)
        item->setSelected(true);
    // The view's own refresh after a selection change is queued; it runs here, before the pointer
    // moves, since it hit-tests the gizmo where the platform cursor is.
    QCoreApplication::processEvents();
    // Set by hand after the queued events have run, and before the three refreshes, which then
    // work with the state that belongs to the new selection.
    f->setState(QStringLiteral("Has Selection"), !items.isEmpty());
    f->view->updateItemToolbars(false);
    f->view->updateOverlays();
    f->view->refreshGizmo();
}

void TestViewInput::moveTo(QPoint at)
{
    dragTo(at);
}

void TestViewInput::dragTo(QPoint at)
{
    // With the held modifiers: a move without them reads as their release.
    pointer = at;
    QTest::mouseEvent(QTest::MouseMove, handle, Qt::NoButton, heldModifiers, at);
    QCoreApplication::processEvents();
}

// Returns viewport coordinates. Even indices are corners, clockwise from the top left: 0, 2, 4, 6.
// An odd index is the middle of the edge after its corner, so 3 lies between corners 1 and 2, the
// right edge, and 7 wraps round to the left edge. The gizmo must have a valid rectangle, otherwise
// there is no outward direction to normalise.
QPointF TestViewInput::handlePoint(int index, bool rotation) const
{
    TransformGizmo* gizmo = gizmoOf(f->view);
    const QRectF r = gizmo->rect();
    const QPointF corners[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    const QPointF local = index % 2 == 0 ? corners[index / 2] : (corners[index / 2] + corners[(index / 2 + 1) % 4]) / 2;
    const QPointF onScreen = shown(gizmo->transform().map(local));
    if (!rotation)
        return onScreen;
    // Outwards from the centre, past the handle's own disc and outside the frame's cross.
    QPointF out = onScreen - shown(gizmo->transform().map(r.center()));
    out /= std::hypot(out.x(), out.y());
    return onScreen + out * 12;
}

void TestViewInput::holdKeys(const QList<Qt::Key>& keys)
{
    for (Qt::Key key : keys) {
        heldKeys.append(key);
        changeKey(key, true);
    }
}

void TestViewInput::releaseKey(Qt::Key key)
{
    heldKeys.removeOne(key);
    changeKey(key, false);
}

// Ordinary keys are sent as key events with matching text: a space, or the lower-case letter such
// as "c". Modifier keys only change heldModifiers here and are made known by a small pointer move,
// so pointer has to be a sensible place before the first call.
void TestViewInput::changeKey(Qt::Key key, bool press)
{
    const Qt::KeyboardModifier modifier = modifierOf(key);
    if (modifier == Qt::NoModifier) {
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QKeySequence(key).toString().toLower();
        QTest::simulateEvent(handle, press, key, heldModifiers, press ? text : QString(), false);
        QCoreApplication::processEvents();
        return;
    }
    // The offscreen platform reports a modifier key's own event with its bit flipped, unlike a
    // keyboard; the modifiers reach the action handler with the pointer's next event instead.
    heldModifiers.setFlag(modifier, press);
    // The move has to go to a different pixel, since one to the spot where the pointer already
    // rests may not arrive as a move.
    nudge = -nudge;
    dragTo(pointer + QPoint(nudge, 0));
}

// Releases in reverse order of pressing. The loop ends because releaseKey takes the key out of the
// list; calling changeKey directly would make it run forever.
void TestViewInput::letGoKeys()
{
    while (!heldKeys.isEmpty())
        releaseKey(heldKeys.last());
}

// Covers the item controls, chosen by held keys with the press on an image, and the gizmo
// controls, chosen by handle and keys. Index 4 is the bottom-right corner, 2 the top-right, 0 the
// top-left and 3 the right edge.
void TestViewInput::dragIsOneUndoStep_data()
{
    QTest::addColumn<QList<Qt::Key>>("keys");
    // -1: press on the first image; else the gizmo handle of that index.
    QTest::addColumn<int>("handleIndex");
    QTest::addColumn<bool>("rotateHandle");
    QTest::addColumn<QString>("control");

    using K = QList<Qt::Key>;
    QTest::newRow("move") << K{} << -1 << false << "Move Item";
    QTest::newRow("axis snapped move") << K{Qt::Key_Shift} << -1 << false << "Axis Snapped Move Item";
    QTest::newRow("neighbour snapped move") << K{Qt::Key_Shift, Qt::Key_Space} << -1 << false
                                            << "Neighbour Snapped Move Item";
    QTest::newRow("rotate") << K{Qt::Key_Control} << -1 << false << "Rotate";
    QTest::newRow("snapped rotate") << K{Qt::Key_Control, Qt::Key_Shift} << -1 << false << "Snapped Rotate";
    QTest::newRow("scale") << K{Qt::Key_Control, Qt::Key_Alt} << -1 << false << "Scale";
    QTest::newRow("flip") << K{Qt::Key_Shift, Qt::Key_Alt} << -1 << false << "Flip";
    QTest::newRow("change opacity") << K{Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt} << -1 << false
                                    << "Change Opacity";
    QTest::newRow("crop selection") << K{Qt::Key_C} << -1 << false << "Crop Selection";
    QTest::newRow("gizmo scale") << K{} << 4 << false << "Transform Gizmo";
    QTest::newRow("gizmo rotate") << K{} << 2 << true << "Transform Gizmo";
    QTest::newRow("snapped gizmo scale") << K{Qt::Key_Shift} << 4 << false << "Snapped Transform Gizmo";
    QTest::newRow("centre gizmo rotate") << K{Qt::Key_Alt} << 0 << true << "Center Transform Gizmo";
    QTest::newRow("individual gizmo scale") << K{Qt::Key_Shift, Qt::Key_Alt} << 3 << false
                                            << "Individual Transform Gizmo";
}

// Runs a full drag with one control and requires one history entry, one pair of update signals, a
// changed scene, and an exact return to the old state after a single undo.
void TestViewInput::dragIsOneUndoStep()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(int, handleIndex);
    QFETCH(bool, rotateHandle);
    QFETCH(QString, control);

    const QPointF o = mid();
    const QList<GraphicsItem*> images{addImage(10, o + QPointF(-60, -10)), addImage(11, o + QPointF(60, 20))};
    select(images);
    const QList<GraphicsItem*> all = f->scene->graphicsItems();
    const QList<ItemState> before = snapshot(all);

    // The first image spans -110 to -10 horizontally and -50 to 30 vertically around the middle,
    // so (-50, 0) is well inside it and clear of the second image, which starts at 10.
    const QPointF start = handleIndex < 0 ? shown(o + QPointF(-50, 0)) : handlePoint(handleIndex, rotateHandle);
    holdKeys(keys);
    moveTo(inViewF(start));
    if (handleIndex < 0) {
        QVERIFY(f->state(QStringLiteral("Hovering Selected Item Conflict"))->value().toBool());
        // Hands the press over from the selection controls, as their first update does.
        f->setState(QStringLiteral("Selecting Items Conflict"), false);
    } else {
        // In the gizmo rows the hover alone must have found the handle. The state isn't set by
        // hand, so a wrong handlePoint shows up here and not later as an unexpected control.
        QVERIFY(f->state(QStringLiteral("Using Gizmo Conflict"))->value().toBool());
    }

    QStringList begun;
    for (Action* a : f->view->findChildren<Action*>(Qt::FindDirectChildrenOnly))
        connect(a, &Action::continuousBegin, this, [&begun, a] { begun << a->name(); });
    QSignalSpy executed(f->history, &CommandHandler::commandsExecuted);
    QSignalSpy started(f->view, &GraphicsView::updateStarted);
    QSignalSpy finished(f->view, &GraphicsView::updateFinished);

    QTest::mousePress(handle, Qt::LeftButton, heldModifiers, inViewF(start));
    QCoreApplication::processEvents();
    // Left (opacity falls) and down, far enough for a snapped turn of 45 degrees about the pair.
    for (int step = 1; step <= 4; ++step) {
        dragTo(inViewF(start + QPointF(-10 * step, 15 * step)));
        QCoreApplication::processEvents();
    }
    // While the button is down the change lives in the view's active command only. It must exist
    // by now, with nothing executed in the history until the release.
    QVERIFY(f->view->activeCommand());
    QCOMPARE(executed.size(), 0);
    QTest::mouseRelease(handle, Qt::LeftButton, heldModifiers, inViewF(start + QPointF(-40, 60)));
    QCoreApplication::processEvents();
    letGoKeys();

    QCOMPARE(begun, QStringList{control});
    QVERIFY(!f->view->activeCommand());
    QCOMPARE(executed.size(), 1);
    QCOMPARE(started.size(), 1);
    QCOMPARE(finished.size(), 1);
    QVERIFY(snapshot(all) != before);
    f->history->undo();
    QVERIFY(snapshot(all) == before);
    QVERIFY(f->asserts.isEmpty());
}

// Two kinds of drag must leave the history empty: item controls that return to where they began,
// given by a travel of zero, and controls that don't edit items, such as panning or picking a
// colour.
void TestViewInput::dragWithoutChangeAddsNoGroup_data()
{
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<bool>("onItem");
    QTest::addColumn<QPointF>("travel");
    QTest::addColumn<QString>("control");

    using K = QList<Qt::Key>;
    QTest::newRow("move back to the start") << K{} << true << QPointF() << "Move Item";
    QTest::newRow("rotate back to the start") << K{Qt::Key_Control} << true << QPointF() << "Rotate";
    QTest::newRow("scale back to the start") << K{Qt::Key_Control, Qt::Key_Alt} << true << QPointF() << "Scale";
    QTest::newRow("pan") << K{Qt::Key_Alt} << false << QPointF(40, 30) << "Pan";
    QTest::newRow("zoom") << K{Qt::Key_Z} << false << QPointF(40, 0) << "Zoom";
    QTest::newRow("select") << K{} << false << QPointF(40, 30) << "Select Items";
    QTest::newRow("colour pick") << K{Qt::Key_S} << false << QPointF(40, 30) << "Show Color Code";
    QTest::newRow("image coordinates") << K{Qt::Key_D} << false << QPointF(40, 30) << "Show Image Coordinate";
}

void TestViewInput::dragWithoutChangeAddsNoGroup()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(bool, onItem);
    QFETCH(QPointF, travel);
    QFETCH(QString, control);

    const QPointF o = mid();
    GraphicsImageItem* image = addImage(10, o);
    select({image});
    const QList<ItemState> before = snapshot({image});
    // The canvas controls start at (8, 8) in the viewport, and the check that follows makes sure
    // that no item lies there, so that they aren't started over one.
    const QPointF start = onItem ? shown(o + QPointF(10, 10)) : QPointF(8, 8);
    QVERIFY(onItem || f->view->items(start.toPoint()).isEmpty());
    holdKeys(keys);
    moveTo(inViewF(start));
    if (onItem)
        f->setState(QStringLiteral("Selecting Items Conflict"), false);
    QStringList begun;
    for (Action* a : f->view->findChildren<Action*>(Qt::FindDirectChildrenOnly))
        connect(a, &Action::continuousBegin, this, [&begun, a] { begun << a->name(); });
    QSignalSpy executed(f->history, &CommandHandler::commandsExecuted);

    QTest::mousePress(handle, Qt::LeftButton, heldModifiers, inViewF(start));
    QCoreApplication::processEvents();
    // Out and, for the item controls, back again.
    dragTo(inViewF(start + QPointF(35, 25)));
    QCoreApplication::processEvents();
    dragTo(inViewF(start + travel));
    QCoreApplication::processEvents();
    QTest::mouseRelease(handle, Qt::LeftButton, heldModifiers, inViewF(start + travel));
    QCoreApplication::processEvents();
    letGoKeys();

    // value(0) gives an empty string when nothing began, so the comparison fails with a readable
    // message and doesn't index into an empty list.
    QCOMPARE(begun.value(0), control);
    QCOMPARE(executed.size(), 0);
    QVERIFY(!f->history->canUndo());
    if (onItem)
        QVERIFY(nearlySame(image->globalTransform(), before.first().transform));
}

// The changes and the controls run in parallel: entry i of the controls is what must be active
// after change i. Lists of different length would break the loop that walks them together.
void TestViewInput::modifierChangesKeepOneCommand_data()
{
    QTest::addColumn<QList<Qt::Key>>("startKeys");
    QTest::addColumn<int>("handleIndex");
    // "+Key" presses, "-Key" releases; the control expected to run after each change.
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QPointF>("step");

    using K = QList<Qt::Key>;
    QTest::newRow("move") << K{} << -1 << QStringList{"+Shift", "+Space", "-Space", "-Shift"}
                          << QStringList{"Axis Snapped Move Item", "Neighbour Snapped Move Item",
                                         "Axis Snapped Move Item", "Move Item"}
                          << QPointF(20, 12);
    QTest::newRow("rotate") << K{Qt::Key_Control} << -1 << QStringList{"+Shift", "-Shift", "+Shift"}
                            << QStringList{"Snapped Rotate", "Rotate", "Snapped Rotate"} << QPointF(-10, 25);
    QTest::newRow("gizmo rotate") << K{} << 2 << QStringList{"+Shift", "-Shift"}
                                  << QStringList{"Snapped Transform Gizmo", "Transform Gizmo"} << QPointF(-20, 25);
    QTest::newRow("gizmo scale") << K{} << 4 << QStringList{"+Shift", "-Shift"}
                                 << QStringList{"Snapped Transform Gizmo", "Transform Gizmo"} << QPointF(-10, 15);
}

// Changes modifiers in the middle of a drag. The active control has to switch each time while the
// view keeps the very same command object, so the whole drag ends as one undo step.
void TestViewInput::modifierChangesKeepOneCommand()
{
    QFETCH(QList<Qt::Key>, startKeys);
    QFETCH(int, handleIndex);
    QFETCH(QStringList, changes);
    QFETCH(QStringList, controls);
    QFETCH(QPointF, step);

    const QPointF o = mid();
    const QList<GraphicsItem*> images{addImage(10, o + QPointF(-60, -10)), addImage(11, o + QPointF(60, 20))};
    select(images);
    const QList<ItemState> before = snapshot(images);
    const QPointF start = handleIndex < 0 ? shown(o + QPointF(-50, 0)) : handlePoint(handleIndex, handleIndex % 2 == 0);
    holdKeys(startKeys);
    moveTo(inViewF(start));
    if (handleIndex < 0)
        f->setState(QStringLiteral("Selecting Items Conflict"), false);
    QSignalSpy executed(f->history, &CommandHandler::commandsExecuted);
    QSignalSpy started(f->view, &GraphicsView::updateStarted);
    QTest::mousePress(handle, Qt::LeftButton, heldModifiers, inViewF(start));
    QCoreApplication::processEvents();
    // The position adds up across the drag. In the move row the step is (20, 12), taken once
    // before the changes and once after each of the four, so the release is at (100, 60) from the
    // start.
    QPointF at = start + step;
    dragTo(inViewF(at));
    QCoreApplication::processEvents();
    TransformCommand* command = f->view->activeCommand();
    QVERIFY(command);

    static const QHash<QString, Qt::Key> keyNames{
        {"Shift", Qt::Key_Shift}, {"Space", Qt::Key_Space}, {"Control", Qt::Key_Control}};
    for (qsizetype i = 0; i < changes.size(); ++i) {
        // Drops the sign and looks the rest up. A name missing from the table would give a key
        // value of zero, so new rows may only use names listed in it.
        const Qt::Key key = keyNames.value(changes[i].mid(1));
        if (changes[i].startsWith(QLatin1Char('+')))
            holdKeys({key});
        else
            releaseKey(key);
        at += step;
        dragTo(inViewF(at));
        QCoreApplication::processEvents();
        Action* active = f->handler->activeContinuousAction();
        QCOMPARE(active ? active->name() : QString(), controls[i]);
        // Compares addresses: a new command of the same kind would fail, since it would mean that
        // the drag had been split.
        QCOMPARE(f->view->activeCommand(), command);
    }
    QTest::mouseRelease(handle, Qt::LeftButton, heldModifiers, inViewF(at));
    QCoreApplication::processEvents();
    letGoKeys();

    QCOMPARE(started.size(), 1);
    QCOMPARE(executed.size(), 1);
    f->history->undo();
    QVERIFY(snapshot(images) == before);
}

void TestViewInput::newControlCommitsEditFirst_data()
{
    QTest::addColumn<bool>("crop");
    QTest::newRow("note text") << false;
    QTest::newRow("image crop") << true;
}

// Leaves an edit open as the view's active command, then begins a move elsewhere. The edit must
// reach the history by itself at the press, before the move, so that the two can be undone
// separately.
void TestViewInput::newControlCommitsEditFirst()
{
    QFETCH(bool, crop);
    const QPointF o = mid();
    GraphicsImageItem* image = addImage(10, o);
    // Selected before the edit begins: a change of the selection ends an edit by itself.
    select({image});
    TransformCommand* edit = nullptr;
    std::function<bool()> editUndone;
    if (crop) {
        GraphicsImageItem* cropped = addImage(11, o + QPointF(-150, -100));
        const QPainterPath before = cropped->cropPath();
        edit = new GizmoCropCommand(cropped);
        // Makes the edit the open one before the crop is changed, as the command needs to be there
        // when the change comes.
        f->view->setActiveCommand(edit);
        QPainterPath smaller;
        smaller.addRect(QRectF(-20, -20, 40, 40));
        cropped->setCropPath(smaller);
        // The old path is captured by value, because the function is called long after this block
        // and its locals are gone.
        editUndone = [cropped, before] { return cropped->cropPath() == before; };
    } else {
        GraphicsTextItem* note = addNote(20, o + QPointF(-150, -100), QStringLiteral("before"));
        edit = new TextChangeCommand(note, f->view, f->grid);
        f->view->setActiveCommand(edit);
        note->setPlainText(QStringLiteral("after"));
        editUndone = [note] { return note->toPlainText() == QLatin1String("before"); };
    }

    QList<QList<BaseCommand*>> groups;
    // Keeps the groups of commands and not just their number, so that the first group can be shown
    // to hold the edit and nothing else.
    connect(f->history, &CommandHandler::commandsExecuted, this,
            [&groups](const QList<BaseCommand*>& commands) { groups.append(commands); });
    // Attached after the edit became the active command. The count of zero below therefore says
    // that the move takes over an update already in progress and doesn't announce another.
    QSignalSpy started(f->view, &GraphicsView::updateStarted);
    const QPointF start = shown(o + QPointF(10, 10));
    moveTo(inViewF(start));
    f->setState(QStringLiteral("Selecting Items Conflict"), false);
    QTest::mousePress(handle, Qt::LeftButton, {}, inViewF(start));
    QCoreApplication::processEvents();
    // The edit went into the history on its own when the move took its place.
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.first(), QList<BaseCommand*>{edit});
    QVERIFY(f->view->activeCommand() != edit);
    dragTo(inViewF(start + QPointF(40, 0)));
    QCoreApplication::processEvents();
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inViewF(start + QPointF(40, 0)));
    QCoreApplication::processEvents();

    QCOMPARE(groups.size(), 2);
    QCOMPARE(started.size(), 0);
    // The history is last in, first out: the first undo takes back the move alone and must leave
    // the edit in place, and the second one reaches the edit.
    f->history->undo();
    QVERIFY(nearlySame(image->globalTransform(), QTransform::fromTranslate(o.x(), o.y())));
    QVERIFY(!editUndone());
    f->history->undo();
    QVERIFY(!f->history->canUndo());
    if (crop)
        QVERIFY(editUndone());
}

void TestViewInput::moveDropsIntoGroup_data()
{
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("axisOnly");
    QTest::addColumn<bool>("overOwnParent");
    QTest::addColumn<bool>("dropped");

    QTest::newRow("free move over another group") << true << false << false << true;
    QTest::newRow("setting off") << false << false << false << false;
    QTest::newRow("axis snapped move only") << true << true << false << false;
    QTest::newRow("over the items' own group") << true << false << true << false;
}

// Drags two images in four steps and checks the drop target while the button is down and the
// parents after the release. The move and the change of parent must come as one group, so one undo
// reverts both.
void TestViewInput::moveDropsIntoGroup()
{
    QFETCH(bool, setting);
    QFETCH(bool, axisOnly);
    QFETCH(bool, overOwnParent);
    QFETCH(bool, dropped);

    setSetting("General Settings/DragDropIntoGroup", setting);
    // The target group, far right, with one child; the dragged pair, in a group of its own when
    // the drop goes over that group.
    const QPointF o = mid();
    auto* target = new GraphicsGroupItem;
    target->setId(30);
    auto* resident = new RectItem(31, QRectF(-40, -40, 80, 80));
    resident->setItemTransform(QTransform::fromTranslate(o.x() + 130, o.y()));
    resident->setParentItem(target);
    f->scene->addItem(target, false);
    GraphicsGroupItem* home = nullptr;
    GraphicsImageItem* a = addImage(10, o + QPointF(-120, -40), QSizeF(60, 60));
    GraphicsImageItem* b = addImage(11, o + QPointF(-120, 50), QSizeF(60, 60));
    if (overOwnParent) {
        // The home group gets another child besides the dragged pair, which gives the pointer
        // something of that group to be over at the end of the drag.
        home = new GraphicsGroupItem;
        home->setId(40);
        auto* other = new RectItem(41, QRectF(-30, -30, 60, 60));
        other->setItemTransform(QTransform::fromTranslate(o.x() + 10, o.y()));
        other->setParentItem(home);
        f->scene->addItem(home, false);
        a->move(BigRational(2), home);
        b->move(BigRational(3), home);
    }
    select({a, b});
    const QList<GraphicsItem*> all = f->scene->graphicsItems();
    const QList<ItemState> before = snapshot(all);

    const QPointF start = shown(o + QPointF(-120, -40));
    // Over the target's child, or over the home group's other child.
    const QPointF end = shown(o + (overOwnParent ? QPointF(10, 0) : QPointF(130, 0)));
    if (axisOnly)
        holdKeys({Qt::Key_Shift});
    moveTo(inViewF(start));
    // Comes after the pointer has moved, because the hover sets this state again. Without it the
    // selection control would be the one to take the press.
    f->setState(QStringLiteral("Selecting Items Conflict"), false);
    QSignalSpy executed(f->history, &CommandHandler::commandsExecuted);
    QTest::mousePress(handle, Qt::LeftButton, heldModifiers, inViewF(start));
    QCoreApplication::processEvents();
    for (int step = 1; step <= 4; ++step) {
        dragTo(inViewF(start + (end - start) * step / 4));
        QCoreApplication::processEvents();
    }
    const bool highlighted = target->isHighlighted() || (home && home->isHighlighted());
    QCOMPARE(highlighted, dropped);
    QCOMPARE(f->view->dropTargetGroupId(), dropped ? qint64(30) : GraphicsItem::InvalidId);
    QTest::mouseRelease(handle, Qt::LeftButton, heldModifiers, inViewF(end));
    QCoreApplication::processEvents();
    letGoKeys();

    QCOMPARE(executed.size(), 1);
    QVERIFY(!target->isHighlighted());
    QCOMPARE(f->view->dropTargetGroupId(), GraphicsItem::InvalidId);
    // Without a drop the images stay where they were: in the home group, or at the top level when
    // home is null.
    GraphicsItem* expectedParent = dropped ? target : home;
    QCOMPARE(a->parentGraphicsItem(), expectedParent);
    QCOMPARE(b->parentGraphicsItem(), expectedParent);
    // The dropped images go behind the existing child in the group's order and keep their own
    // order among themselves.
    if (dropped)
        QCOMPARE(f->scene->orderedChildren(target), (QList<GraphicsItem*>{resident, a, b}));
    QVERIFY(a->globalTransform() != before[all.indexOf(a)].transform);

    f->history->undo();
    QCOMPARE(a->parentGraphicsItem(), static_cast<GraphicsItem*>(home));
    // Groups follow their children; the children come back where they were.
    const QList<ItemState> after = snapshot(all);
    // Only the parents are compared for groups, since a group's transform follows from its
    // children. The other items must also be back in place, within the tolerance of nearlySame.
    for (qsizetype i = 0; i < all.size(); ++i) {
        QVERIFY(after[i].parent == before[i].parent);
        if (!qobject_cast<GraphicsGroupItem*>(all[i]))
            QVERIFY2(nearlySame(after[i].transform, before[i].transform), qPrintable(QString::number(all[i]->getId())));
    }
}

void TestViewInput::overlaysDuringDrag_data()
{
    QTest::addColumn<int>("handleIndex");
    // The press goes to "Select Items" first, which hands it to the move at its first update.
    QTest::addColumn<bool>("handedOver");
    QTest::newRow("move") << -1 << false;
    QTest::newRow("move handed over by the select control") << -1 << true;
    QTest::newRow("gizmo scale") << 4 << false;
}

// Toolbar and gizmo must be visible before the drag, hidden while it runs and visible again after
// it, whether the move takes the press directly or inherits it from the selection control.
void TestViewInput::overlaysDuringDrag()
{
    QFETCH(int, handleIndex);
    QFETCH(bool, handedOver);
    const QPointF o = mid();
    GraphicsTextItem* first = addNote(20, o + QPointF(0, -30), QStringLiteral("one"));
    GraphicsTextItem* second = addNote(21, o + QPointF(0, 30), QStringLiteral("two"));
    select({first, second});
    auto* toolbar = f->window->findChild<MultiNoteToolbar*>();
    TransformGizmo* gizmo = gizmoOf(f->view);
    QVERIFY(toolbar->isVisible());
    QVERIFY(gizmo->isVisible());

    const QPointF start = handleIndex < 0 ? shown(first->globalBoundingRect().center()) : handlePoint(handleIndex, false);
    moveTo(inViewF(start));
    // Skipped for the handed-over row: there the conflict stays true, so that "Select Items" gets
    // the press first.
    if (handleIndex < 0 && !handedOver)
        f->setState(QStringLiteral("Selecting Items Conflict"), false);
    QSignalSpy started(f->view, &GraphicsView::updateStarted);
    QSignalSpy finished(f->view, &GraphicsView::updateFinished);
    QTest::mousePress(handle, Qt::LeftButton, {}, inViewF(start));
    QCoreApplication::processEvents();
    dragTo(inViewF(start + QPointF(30, 20)));
    QCoreApplication::processEvents();
    QVERIFY(f->view->activeCommand());
    // A handed-over drag is the select control's update, finished, then the move's.
    const int updates = handedOver ? 2 : 1;
    QCOMPARE(started.size(), updates);
    // During the drag one update is still open, so there is one finish fewer than starts: 0 of 1
    // for a direct drag, 1 of 2 for one handed over.
    QCOMPARE(finished.size(), updates - 1);
    QVERIFY(!toolbar->isVisible());
    QVERIFY(!gizmo->isVisible());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inViewF(start + QPointF(30, 20)));
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), updates);
    QVERIFY(toolbar->isVisible());
    QVERIFY(gizmo->isVisible());
    // The toolbar is placed over the notes where they are now.
    QRectF moved = first->globalBoundingRect() | second->globalBoundingRect();
    // Mapped from the scene to the viewport and then moved by the viewport's offset, because the
    // toolbar's target rectangle is in window coordinates.
    const QRectF expected =
        f->view->mapRectFromSceneF(moved).translated(f->view->viewport()->mapTo(f->window, QPoint(0, 0)));
    QCOMPARE(toolbar->targetRect(), expected);
}

// Checks the band drawn during a crop drag and the crop that results, with a drag that runs past
// the edges of the image.
void TestViewInput::cropSelectionShowsBand()
{
    const QPointF o = mid();
    GraphicsImageItem* image = addImage(10, o);
    select({image});
    const QPointF start = shown(o + QPointF(-30, -20));
    holdKeys({Qt::Key_C});
    moveTo(inViewF(start));
    f->setState(QStringLiteral("Selecting Items Conflict"), false);
    QTest::mousePress(handle, Qt::LeftButton, {}, inViewF(start));
    QCoreApplication::processEvents();
    // Dragged up and left: the band is the normalised rectangle between press and pointer.
    dragTo(inViewF(start - QPointF(40, 30)));
    QCoreApplication::processEvents();
    QRubberBand* band = nullptr;
    for (QRubberBand* candidate : f->view->findChildren<QRubberBand*>()) {
        // The view may hold other rubber bands; the crop's own is recognised by its empty object
        // name, so giving it a name would break this search.
        if (candidate->objectName().isEmpty())
            band = candidate;
    }
    QVERIFY(band->isVisible());
    QCOMPARE(band->geometry(), QRectF(start - QPointF(40, 30), start).toAlignedRect());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inViewF(start - QPointF(40, 30)));
    QCoreApplication::processEvents();
    letGoKeys();
    QVERIFY(!band->isVisible());
    // The image covers -50 to 50 by -40 to 40. The drag runs from (-30, -20) to (-70, -50), and
    // clipped to the image that leaves -50 to -30 by -40 to -20, a crop of 20 x 20.
    QCOMPARE(image->cropPath().boundingRect().size(), QSizeF(20, 20));
}

// Each row names the one toolbar that may be visible, or none, and the shape of the gizmo's
// handles. A shape of -1 means that the gizmo must be hidden and have no valid rectangle.
void TestViewInput::overlaysForSelection_data()
{
    // "image", "note", "group": the kinds of the selected items.
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<bool>("gizmoEnabled");
    QTest::addColumn<bool>("editNote");
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<int>("handleShape");

    const int none = -1;
    QTest::newRow("two images") << QStringList{"image", "image"} << QStringList{} << true << false << ""
                                << int(TransformGizmo::Circle);
    QTest::newRow("one group") << QStringList{"group"} << QStringList{} << true << false << "GroupToolbar"
                               << int(TransformGizmo::Circle);
    QTest::newRow("group and note") << QStringList{"group", "note"} << QStringList{} << true << false << ""
                                    << int(TransformGizmo::Circle);
    QTest::newRow("two notes") << QStringList{"note", "note"} << QStringList{} << true << false
                               << "MultiNoteToolbar" << int(TransformGizmo::Circle);
    QTest::newRow("two notes, canvas locked") << QStringList{"note", "note"} << QStringList{"Canvas Locked"} << true
                                              << false << "" << none;
    QTest::newRow("note edited, canvas locked") << QStringList{"note"} << QStringList{"Canvas Locked", "Editing Text"}
                                                << true << true << "NoteEditingToolbar" << none;
    // The gizmo shows despite being switched off, because a note is being edited; its handles are
    // then square. The row above hides it again by locking the canvas.
    QTest::newRow("note edited, gizmo off") << QStringList{"note"} << QStringList{"Editing Text"} << false << true
                                            << "NoteEditingToolbar" << int(TransformGizmo::Square);
    QTest::newRow("gizmo off") << QStringList{"image"} << QStringList{} << false << false << "" << none;
    QTest::newRow("drawing") << QStringList{"image"} << QStringList{"Editing Drawing"} << true << false << ""
                             << none;
}

// Builds the selection from the listed kinds, applies the states and settings, and refreshes the
// overlays in the same three calls that select uses.
void TestViewInput::overlaysForSelection()
{
    QFETCH(QStringList, kinds);
    QFETCH(QStringList, states);
    QFETCH(bool, gizmoEnabled);
    QFETCH(bool, editNote);
    QFETCH(QString, toolbar);
    QFETCH(int, handleShape);

    QList<GraphicsItem*> items;
    qint64 id = 10;
    for (const QString& kind : std::as_const(kinds)) {
        // Spreads the items sideways, with the first at -60 and the second at 60 from the middle.
        const QPointF at = mid() + QPointF(double(items.size()) * 120 - 60, 0);
        if (kind == QLatin1String("image")) {
            items.append(addImage(id++, at));
            continue;
        }
        if (kind == QLatin1String("note")) {
            items.append(addNote(id++, at));
            continue;
        }
        auto* group = new GraphicsGroupItem;
        group->setId(id++);
        // The identifier has already moved on at this point: a first group gets 10 and its child
        // 111, which keeps children clear of the numbers given to the items themselves.
        auto* child = new RectItem(id + 100);
        child->setItemTransform(QTransform::fromTranslate(at.x(), at.y()));
        child->setParentItem(group);
        f->scene->addItem(group, false);
        items.append(group);
    }
    // Selected first: a change of the selection ends a note edit.
    select(items);
    for (const QString& state : std::as_const(states))
        f->setState(state, true);
    f->view->setGizmoEnabled(gizmoEnabled);
    if (editNote)
        f->view->setActiveCommand(new TextChangeCommand(qobject_cast<GraphicsTextItem*>(items.first()), f->view, f->grid));
    // Repeated although select has done the same, since the states, the gizmo switch and the open
    // edit were changed after it.
    f->view->updateItemToolbars(false);
    f->view->updateOverlays();
    f->view->refreshGizmo();

    const QList<ViewToolbar*> toolbars{f->window->findChild<NoteEditingToolbar*>(),
                                       f->window->findChild<MultiNoteToolbar*>(),
                                       f->window->findChild<PlaybackToolbar*>(), f->window->findChild<GroupToolbar*>()};
    // Collects the class names of all visible toolbars, so an additional one fails the comparison
    // just as a missing one does.
    QStringList visible;
    for (ViewToolbar* t : toolbars) {
        if (t->isVisible())
            visible << QString::fromLatin1(t->metaObject()->className());
    }
    QCOMPARE(visible, toolbar.isEmpty() ? QStringList() : QStringList{toolbar});
    const int none = -1;
    TransformGizmo* gizmo = gizmoOf(f->view);
    QCOMPARE(gizmo->rect().isValid(), handleShape != none);
    QCOMPARE(gizmo->isVisible(), handleShape != none);
    if (handleShape != none)
        QCOMPARE(gizmo->handleShape(), handleShape);
    QVERIFY(!f->state(QStringLiteral("Selection Supports Playback"))->value().toBool());
}

// The expected angles are multiples of 45 degrees. In the same turning zone a rotation of 30 gives
// 45 and one of 10 gives 0, so the cursor goes to the nearest step and doesn't follow the item
// smoothly.
void TestViewInput::gizmoCursorAngle_data()
{
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<int>("handleIndex");
    QTest::addColumn<bool>("rotation");
    QTest::addColumn<double>("angle");

    // Handle indices: 0 top-left (code 9), 2 top-right (3), 3 right (2), 4 bottom-right (6).
    QTest::newRow("bottom-right corner") << QTransform() << 4 << false << 90.0;
    QTest::newRow("top-left corner") << QTransform() << 0 << false << -90.0;
    QTest::newRow("bottom-right corner, mirrored") << QTransform::fromScale(-1, 1) << 4 << false << -180.0;
    QTest::newRow("right edge, turned 30 degrees") << QTransform().rotate(30) << 3 << false << 90.0;
    QTest::newRow("top-right turning zone, turned 30 degrees") << QTransform().rotate(30) << 2 << true << 45.0;
    QTest::newRow("top-right turning zone, turned 10 degrees") << QTransform().rotate(10) << 2 << true << 0.0;
}

// Hovers a handle of a transformed image and compares the viewport's cursor, pixel by pixel, with
// the expected icon rendered at the expected angle.
void TestViewInput::gizmoCursorAngle()
{
    QFETCH(QTransform, transform);
    QFETCH(int, handleIndex);
    QFETCH(bool, rotation);
    QFETCH(double, angle);

    const QPointF o = mid();
    GraphicsImageItem* image = addImage(10, o, QSizeF(120, 120));
    // The order of the product matters: the image is turned or mirrored about its own centre first
    // and moved to its place second. The other way round, the rotation would carry it away from
    // the middle.
    image->setItemTransform(transform * QTransform::fromTranslate(o.x(), o.y()));
    select({image});
    moveTo(inViewF(handlePoint(handleIndex, rotation)));
    QVERIFY(f->state(QStringLiteral("Using Gizmo Conflict"))->value().toBool());
    QVERIFY(!f->state(QStringLiteral("Selecting Items Conflict"))->value().toBool());

    QWidget* viewport = f->view->viewport();
    // This attribute is set only while the widget has a cursor of its own. cursor() alone returns
    // an inherited one too, so it couldn't show that the cursor was removed later on.
    QVERIFY(viewport->testAttribute(Qt::WA_SetCursor));
    const QString path = rotation ? QStringLiteral(":/cursors/rotate.svg") : QStringLiteral(":/cursors/scale.svg");
    const QImage expected = renderSvgCursor(f->view, path, QTransform().rotate(angle)).toImage();
    QVERIFY(!expected.isNull());
    QCOMPARE(viewport->cursor().pixmap().toImage(), expected);

    // Off the gizmo the cursor goes and the selection controls take the press again.
    moveTo(inViewF(QPointF(8, 8)));
    QVERIFY(!viewport->testAttribute(Qt::WA_SetCursor));
    QVERIFY(!f->state(QStringLiteral("Using Gizmo Conflict"))->value().toBool());
    QVERIFY(f->state(QStringLiteral("Selecting Items Conflict"))->value().toBool());
}

void TestViewInput::drawingLeavesHandlesToSelection()
{
    GraphicsImageItem* image = addImage(10, mid());
    select({image});
    // Read before "Editing Drawing" is set, because the gizmo has no valid rectangle while drawing
    // and handlePoint needs one.
    const QPointF corner = handlePoint(4, false);
    f->setState(QStringLiteral("Editing Drawing"), true);
    moveTo(inViewF(corner));
    QVERIFY(!f->state(QStringLiteral("Using Gizmo Conflict"))->value().toBool());
    QVERIFY(f->state(QStringLiteral("Selecting Items Conflict"))->value().toBool());
    press({}, inViewF(corner));
    // The pen takes the press, not the gizmo's handle.
    QCOMPARE(f->handler->activeContinuousAction(), f->action(QStringLiteral("Draw update")));
    release({}, inViewF(corner));
}

// Clears the selection with Escape and selects all with Ctrl+A, then checks that hit testing
// follows what is visible: a hidden gizmo must no longer claim the pointer.
void TestViewInput::gizmoAppearsWithoutDrag()
{
    // Select all after the selection was cleared: no drag ends that would show the gizmo.
    GraphicsImageItem* first = addImage(10, mid() + QPointF(-70, 0));
    GraphicsImageItem* second = addImage(11, mid() + QPointF(70, 0));
    select({first, second});
    f->view->setFocus();
    TransformGizmo* gizmo = gizmoOf(f->view);
    QVERIFY(gizmo->isVisible());

    QTest::keyClick(handle, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(f->scene->selection().isEmpty());
    QVERIFY(!gizmo->isVisible());
    QTest::keyClick(handle, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // Select all includes item 1 from init, so the count is compared with the scene and not with
    // the two images added here.
    QCOMPARE(f->scene->selection().size(), f->scene->graphicsItems().size());
    QVERIFY(gizmo->rect().isValid());
    QVERIFY(gizmo->isVisible());

    // The corner that is shown takes the pointer; once hidden (as during a drag) it no longer does.
    const QPointF corner = handlePoint(4, false);
    moveTo(inViewF(corner));
    QVERIFY(f->state(QStringLiteral("Using Gizmo Conflict"))->value().toBool());
    gizmo->hideGizmo();
    // One pixel further on, since the state is worked out again only when the pointer moves. The
    // point would still be on the handle if the gizmo were shown.
    moveTo(inViewF(corner + QPointF(1, 0)));
    QVERIFY(!f->state(QStringLiteral("Using Gizmo Conflict"))->value().toBool());
}

void TestViewInput::checkBoxClickZone_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("onBox");
    QTest::newRow("box") << false << true;
    QTest::newRow("text beside the box") << false << false;
    QTest::newRow("box, note edited") << true << true;
    QTest::newRow("text beside the box, note edited") << true << false;
}

// Finds the check box by painting the note's document and looking for inked columns, then clicks
// either there or on the first letter. This avoids building font metrics or margins into the test.
void TestViewInput::checkBoxClickZone()
{
    QFETCH(bool, editing);
    QFETCH(bool, onBox);
    GraphicsTextItem* note = addNote(20, mid(), QStringLiteral("first item"));
    note->setListStyle(3);
    if (editing)
        f->view->setEditingNote(note);
    QCoreApplication::processEvents();
    // Reads the marker afresh at each call, as the first block's format is what a click changes.
    auto marker = [note] { return note->document()->firstBlock().blockFormat().marker(); };
    QCOMPARE(marker(), QTextBlockFormat::MarkerType::Unchecked);

    // Where the box and the first letter are drawn: the first two runs of inked columns of the
    // note's document painted on grey, whatever colours the note's text has.
    QTextDocument* doc = note->document();
    QImage page(doc->size().toSize(), QImage::Format_RGB32);
    const QColor grey(128, 128, 128);
    page.fill(grey);
    {
        QPainter painter(&page);
        doc->documentLayout()->draw(&painter, QAbstractTextDocumentLayout::PaintContext());
    }
    auto inked = [&](int x, int y) {
        const QColor c = page.pixelColor(x, y);
        // Adds up the distances of the three colour channels from the grey. Black or white ink
        // gives more than 380, while faint edge pixels stay under the limit of 150.
        return std::abs(c.red() - grey.red()) + std::abs(c.green() - grey.green()) + std::abs(c.blue() - grey.blue()) > 150;
    };
    QList<QPair<int, int>> runs;
    // Goes on until two runs are found and the second has ended. With ink at columns 3 to 10 and
    // 15 to 18, column 19 is still visited and found empty, and at 20 the loop stops because the
    // last run ended before 19.
    for (int x = 0; x < page.width() && (runs.size() < 2 || runs.last().second == x - 1); ++x) {
        bool any = false;
        for (int y = 0; y < page.height() && !any; ++y)
            any = inked(x, y);
        if (!any)
            continue;
        if (!runs.isEmpty() && runs.last().second == x - 1)
            runs.last().second = x;
        else
            runs.append({x, x});
    }
    QVERIFY2(runs.size() == 2, "no box and text drawn");
    // The range starts inverted, with the top at the page height and the bottom at 0, so the first
    // inked pixel sets both ends. At least one exists, because a run is made of inked columns.
    int top = page.height();
    int bottom = 0;
    for (int x = runs[0].first; x <= runs[0].second; ++x) {
        for (int y = 0; y < page.height(); ++y) {
            if (inked(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const double y = (top + bottom) / 2.0;
    // The middle of the box in document coordinates. The text point uses the same height, so the
    // two clicks differ in their horizontal place only.
    const QPointF box((runs[0].first + runs[0].second) / 2.0, y);
    // The first letter, at the height of the box.
    const QPointF text((runs[1].first + runs[1].second) / 2.0, y);
    // The document's origin sits at the top left of the note's bounding rectangle, so that corner
    // is added before mapping to the scene.
    const QPointF scenePoint = note->mapToScene((onBox ? box : text) + note->boundingRect().topLeft());
    const QPoint at = inViewF(shown(scenePoint));

    press({}, at);
    release({}, at);
    QCOMPARE(marker(), onBox ? QTextBlockFormat::MarkerType::Checked : QTextBlockFormat::MarkerType::Unchecked);
    // Checked only without an open edit, where the click goes into the history as a step of its
    // own.
    if (onBox && !editing) {
        // One undoable step.
        f->history->undo();
        QCOMPARE(marker(), QTextBlockFormat::MarkerType::Unchecked);
    }
}

// Fixed seeds make each sequence repeatable, and naming the row after its seed tells which one to
// run again after a failure.
void TestViewInput::randomGestures_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// Plays 25 random gestures and checks after each one that no command, control or update is left
// open, then undoes everything and compares with the start. Adding, removing or reordering a
// random call changes what each seed produces.
void TestViewInput::randomGestures()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);

    const QPointF o = mid();
    QList<GraphicsItem*> pool;
    for (int i = 0; i < 4; ++i)
        pool.append(addImage(10 + i, o + QPointF(i % 2 * 140 - 70, i / 2 * 110 - 55)));
    auto* group = new GraphicsGroupItem;
    group->setId(30);
    auto* child = new RectItem(31, QRectF(-25, -25, 50, 50));
    child->setItemTransform(QTransform::fromTranslate(o.x() + 165, o.y()));
    child->setParentItem(group);
    f->scene->addItem(group, false);
    pool.append(group);
    const QList<GraphicsItem*> all = f->scene->graphicsItems();
    const QList<ItemState> start = snapshot(all);

    int started = 0;
    int finished = 0;
    connect(f->view, &GraphicsView::updateStarted, this, [&started] { ++started; });
    connect(f->view, &GraphicsView::updateFinished, this, [&finished] { ++finished; });
    // Every executed group, undone at the end; and those of the drag controls alone. A press that
    // selects brings the selection to the front as a step of its own, at the press and again when
    // the release changed the selection, so only the controls' groups are held to one per gesture.
    int groups = 0;
    int controlGroups = 0;
    connect(f->history, &CommandHandler::commandsExecuted, this,
            [&groups, &controlGroups](const QList<BaseCommand*>& commands, CommandHandler::ExecuteType type) {
                // The signal also carries other types, so this filter keeps the counts to newly
                // executed groups, which is what the undo loop at the end has to match.
                if (type != CommandHandler::Executed)
                    return;
                ++groups;
                const bool activation = std::all_of(commands.cbegin(), commands.cend(), [](BaseCommand* command) {
                    return qobject_cast<DepthChangeCommand*>(command) != nullptr;
                });
                if (!activation)
                    ++controlGroups;
            });
    auto randomPoint = [&] { return QPointF(random.bounded(10, 390), random.bounded(10, 250)); };
    // Modifier changes that keep a drag within one family of controls (move, rotate, gizmo,
    // selection); a change that leaves the family ends the drag's command and may start another.
    auto toggleKey = [&](bool onHandle) {
        const bool ctrl = heldModifiers & Qt::ControlModifier;
        const bool alt = heldModifiers & Qt::AltModifier;
        QList<Qt::Key> keys;
        if (!alt)
            keys << Qt::Key_Shift;
        if (!ctrl && !alt && !onHandle)
            keys << Qt::Key_Space;
        if (keys.isEmpty())
            return;
        const Qt::Key key = keys.at(random.bounded(int(keys.size())));
        if (heldKeys.contains(key))
            releaseKey(key);
        else
            holdKeys({key});
    };

    int undoSteps = 0;
    for (int gesture = 0; gesture < 25; ++gesture) {
        QList<GraphicsItem*> selection;
        for (GraphicsItem* item : std::as_const(pool)) {
            if (random.bounded(2))
                selection.append(item);
        }
        select(selection);
        QPointF at = randomPoint();
        // The random number is drawn before the other conditions are tested, so it is used up even
        // with an empty selection. The valid rectangle is what handlePoint requires.
        const bool onHandle = random.bounded(3) == 0 && !selection.isEmpty() && gizmoOf(f->view)->rect().isValid();
        if (onHandle)
            at = handlePoint(random.bounded(8), random.bounded(2));
        for (Qt::Key key : {Qt::Key_Control, Qt::Key_Alt, Qt::Key_Shift}) {
            if (random.bounded(3) == 0)
                holdKeys({key});
        }
        moveTo(inViewF(at));
        if (random.bounded(2))
            f->setState(QStringLiteral("Selecting Items Conflict"), false);
        // Counted from just before the press, so the limit below applies to this gesture and not
        // to the run so far.
        const int groupsBefore = groups;
        const int controlGroupsBefore = controlGroups;
        QTest::mousePress(handle, Qt::LeftButton, heldModifiers, inViewF(at));
        QCoreApplication::processEvents();
        const int steps = random.bounded(1, 6);
        for (int step = 0; step < steps; ++step) {
            if (random.bounded(3) == 0)
                toggleKey(onHandle);
            // The upper bound is exclusive, so each step moves up to 30 pixels either way along
            // both axes, and the number of steps above is 1 to 5.
            at += QPointF(random.bounded(-30, 31), random.bounded(-30, 31));
            dragTo(inViewF(at));
            QCoreApplication::processEvents();
        }
        QTest::mouseRelease(handle, Qt::LeftButton, heldModifiers, inViewF(at));
        QCoreApplication::processEvents();
        letGoKeys();

        QVERIFY2(controlGroups - controlGroupsBefore <= 1, qPrintable(QStringLiteral("gesture %1").arg(gesture)));
        // Adds every executed group, those that only bring items to the front included, because
        // each of them is a separate step to undo.
        undoSteps += groups - groupsBefore;
        QVERIFY(!f->view->activeCommand());
        QCOMPARE(started, finished);
        QCOMPARE(f->handler->activeContinuousAction(), nullptr);
        QVERIFY2(f->asserts.isEmpty(), qPrintable(f->asserts.join(QStringLiteral("; "))));
    }

    // Every gesture's step undone leaves the board as it was.
    for (int i = 0; i < undoSteps; ++i)
        f->history->undo();
    QVERIFY(!f->history->canUndo());
    const QList<ItemState> end = snapshot(all);
    for (qsizetype i = 0; i < all.size(); ++i) {
        QVERIFY(end[i].parent == start[i].parent);
        QVERIFY(qFuzzyCompare(end[i].opacity, start[i].opacity));
        // Long chains of transforms don't undo to the last bit, so small differences are allowed.
        // The horizontal offset and the first matrix entry stand for the whole transform here.
        QVERIFY2(std::abs(end[i].transform.dx() - start[i].transform.dx()) < 1e-6
                     && std::abs(end[i].transform.m11() - start[i].transform.m11()) < 1e-9,
                 qPrintable(QString::number(all[i]->getId())));
    }
}

// Supplies main with a QApplication, which the widgets need. The .moc include after it is required
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestViewInput)
#include "tst_viewinput.moc"
