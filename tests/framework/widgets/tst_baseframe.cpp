/*
 * Checks the frame's behaviour in two ways: tables of numbers go straight into its static geometry
 * functions, and simulated mouse input drives a live window whose position, size, cursor and
 * states are then compared. For every test function and table row, init() builds the registry, the
 * window and the frame in that order and cleanup() takes them down in reverse. Mouse positions are
 * local to the window, so a window that moves shifts the meaning of the next position. Input takes
 * effect only once queued events have run, which is why the steps are separated by settle().
 */
#include "helper_KitFixture.h"

#include "actions/ActionState.h"
#include "widgets/BaseFrame.h"
#include "widgets/CornerWidgetContainer.h"
#include "widgets/IconButton.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

#include <memory>

// The keepOnScreen table has a column of this type, and test data columns need a type known to the
// meta-object system.
Q_DECLARE_METATYPE(QList<QRect>)

// A frameless window decorated by a BaseFrame, driven through the action registry's input filter
// with QTest mouse input.
class TestBaseFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void resizeEdges_data();
    void resizeEdges();
    void resizeBounds_data();
    void resizeBounds();
    void keepOnScreen_data();
    void keepOnScreen();
    void settersStoreTheirLimits();
    void cornerWidgetsRunRightToLeft();
    void headerFlagsSetContentMargins_data();
    void headerFlagsSetContentMargins();

    void rightDragMovesPastTheThresholdOnly();
    void lockedWindowDoesNotMove();
    void leftDragOnTheEdgeResizes();
    void resizeZoneFollowsChildren_data();
    void resizeZoneFollowsChildren();
    void headerMoveFollowsThePointerWithoutASystemMove();
    void moveQueuedForAWindowClosedMeanwhile_data();
    void moveQueuedForAWindowClosedMeanwhile();

private:
    static void settle();
    QPoint global(QPoint local) const { return window->mapToGlobal(local); }
    void hover(QPoint local);

    KitFixture kit;
    // Owns the frame through the parent-child tree. The two raw pointers below dangle as soon as
    // this is reset, so whoever resets it must clear them or leave them unused.
    std::unique_ptr<QWidget> window;
    BaseFrame* frame = nullptr;
    QWindow* handle = nullptr;
};

// Handling one queued event can post another, so a single pass may stop halfway; three passes let
// a short chain run out. Deferred deletes are not delivered here, since no event loop is running.
void TestBaseFrame::settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void TestBaseFrame::init()
{
    // The registry instance has to exist before the frame is built and set up.
    QVERIFY(kit.setUp());
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    frame = new BaseFrame(window.get());
    layout->addWidget(frame);
    frame->setupUi(window.get(), TrString("Test", "Board"));
    // The live tests count on this 400 x 300 size: x 396 is 4 pixels from the right border, and
    // (200, 200) is far from all borders.
    window->setGeometry(100, 100, 400, 300);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The native window handle exists only once the widget has been shown, so it is fetched after
    // the wait.
    handle = window->windowHandle();
    // Parks the pointer away from the edges, so that a test starts without a resize cursor or an
    // edge state from where the pointer was before.
    hover(QPoint(200, 200));
}

void TestBaseFrame::cleanup()
{
    // The window goes before the registry that kit.tearDown() deletes. The reset is harmless when
    // a test has already given the window up.
    window.reset();
    frame = nullptr;
    // Override cursors form a stack shared by the whole application. A check that fails in
    // mid-drag leaves the test early with one still set, so the stack is emptied here for the next
    // test.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    kit.tearDown();
}

void TestBaseFrame::hover(QPoint local)
{
    QTest::mouseMove(handle, local);
    settle();
}

void TestBaseFrame::resizeEdges_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<int>("padding");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("shape");
    // Frame (100, 100, 400, 300) in device pixels: right edge at x 500, bottom at y 400.
    QTest::newRow("middle") << QPoint(300, 250) << 10 << true << "" << int(Qt::ArrowCursor);
    QTest::newRow("left") << QPoint(105, 250) << 10 << true << "l" << int(Qt::SizeHorCursor);
    // The zone includes its last pixel: 110 - 100 equals the padding of 10 and still counts, while
    // 111 in the next row does not.
    QTest::newRow("left at the padding") << QPoint(110, 250) << 10 << true << "l" << int(Qt::SizeHorCursor);
    QTest::newRow("past the padding") << QPoint(111, 250) << 10 << true << "" << int(Qt::ArrowCursor);
    QTest::newRow("right") << QPoint(492, 250) << 10 << true << "r" << int(Qt::SizeHorCursor);
    QTest::newRow("top under a header") << QPoint(300, 104) << 10 << true << "t" << int(Qt::SizeVerCursor);
    // 7 pixels below the top is within the padding of 10 but beyond the cap of 5 that a header
    // imposes. The next row uses the same point without a header and hits the top edge.
    QTest::newRow("top zone capped at 5") << QPoint(300, 107) << 10 << true << "" << int(Qt::ArrowCursor);
    QTest::newRow("top zone without header") << QPoint(300, 107) << 10 << false << "t" << int(Qt::SizeVerCursor);
    QTest::newRow("bottom") << QPoint(300, 392) << 10 << true << "b" << int(Qt::SizeVerCursor);
    // The letters stand in the order in which the test collects them, left, right, top, bottom, so
    // a corner must be written "lt" or "rb" and not the other way round.
    QTest::newRow("top left") << QPoint(103, 103) << 10 << true << "lt" << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom right") << QPoint(498, 398) << 10 << true << "rb" << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom left") << QPoint(102, 398) << 10 << true << "lb" << int(Qt::SizeBDiagCursor);
    QTest::newRow("top right") << QPoint(498, 102) << 10 << true << "rt" << int(Qt::SizeBDiagCursor);
    QTest::newRow("scroll bar padding") << QPoint(101, 250) << -1 << true << "" << int(Qt::ArrowCursor);
    // A padding of 0 still leaves the border column itself: x 101 misses, x 100 in the next row
    // hits.
    QTest::newRow("zero padding off the edge") << QPoint(101, 250) << 0 << true << "" << int(Qt::ArrowCursor);
    QTest::newRow("zero padding on the edge") << QPoint(100, 250) << 0 << true << "l" << int(Qt::SizeHorCursor);
    QTest::newRow("scaled padding 20") << QPoint(118, 250) << 20 << true << "l" << int(Qt::SizeHorCursor);
    // A window narrower than two zones: the nearer edge wins.
    QTest::newRow("narrow window") << QPoint(104, 250) << 300 << true << "l" << int(Qt::SizeHorCursor);
}

void TestBaseFrame::resizeEdges()
{
    QFETCH(QPoint, cursor);
    QFETCH(int, padding);
    QFETCH(bool, header);
    QFETCH(QString, expected);
    QFETCH(int, shape);
    const BaseFrame::ResizeEdges edges = BaseFrame::resizeEdgesAt(cursor, QRect(100, 100, 400, 300), padding, header);
    QString got;
    if (edges.left)
        got += 'l';
    if (edges.right)
        got += 'r';
    if (edges.top)
        got += 't';
    if (edges.bottom)
        got += 'b';
    // Compares all four flags at once, so an edge reported in addition to the expected one fails
    // too.
    QCOMPARE(got, expected);
    QCOMPARE(int(edges.shape), shape);
}

void TestBaseFrame::resizeBounds_data()
{
    QTest::addColumn<QString>("edges");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");
    const QRect start(100, 100, 400, 300);
    Q_UNUSED(start)
    // Minimum 200 x 150, maximum 600 x 500.
    QTest::newRow("right grows") << "r" << QPoint(50, 0) << QRect(100, 100, 450, 300);
    QTest::newRow("right to the maximum") << "r" << QPoint(900, 0) << QRect(100, 100, 600, 300);
    QTest::newRow("right to the minimum") << "r" << QPoint(-900, 0) << QRect(100, 100, 200, 300);
    QTest::newRow("left grows leftwards") << "l" << QPoint(-50, 0) << QRect(50, 100, 450, 300);
    // When a left or top edge is dragged, the opposite edge is the fixed one and the limit decides
    // the position: the right edge stays at 500, so x is 500 - 200 = 300 here and 500 - 600 = -100
    // in the next row. For the top rows the bottom stays at 400, giving 400 - 150 = 250 and 400 -
    // 500 = -100.
    QTest::newRow("left to the minimum keeps the right edge") << "l" << QPoint(900, 0) << QRect(300, 100, 200, 300);
    QTest::newRow("left to the maximum keeps the right edge") << "l" << QPoint(-900, 0) << QRect(-100, 100, 600, 300);
    QTest::newRow("top to the minimum keeps the bottom") << "t" << QPoint(0, 900) << QRect(100, 250, 400, 150);
    QTest::newRow("top to the maximum") << "t" << QPoint(0, -900) << QRect(100, -100, 400, 500);
    QTest::newRow("bottom to the minimum") << "b" << QPoint(0, -900) << QRect(100, 100, 400, 150);
    QTest::newRow("bottom to the maximum") << "b" << QPoint(0, 900) << QRect(100, 100, 400, 500);
    // Both axes change at once: x 100 - 20 = 80 with width 420, y 100 - 30 = 70 with height 330.
    QTest::newRow("corner") << "lt" << QPoint(-20, -30) << QRect(80, 70, 420, 330);
    QTest::newRow("no edge") << "" << QPoint(40, 40) << QRect(100, 100, 400, 300);
}

void TestBaseFrame::resizeBounds()
{
    QFETCH(QString, edges);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);
    BaseFrame::ResizeEdges e;
    e.left = edges.contains('l');
    e.right = edges.contains('r');
    e.top = edges.contains('t');
    e.bottom = edges.contains('b');
    QCOMPARE(BaseFrame::resizedRect(QRect(100, 100, 400, 300), delta, e, QSize(200, 150), QSize(600, 500)), expected);
}

void TestBaseFrame::keepOnScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QPoint>("expected");
    const QList<QRect> one{QRect(0, 0, 1920, 1080)};
    const QList<QRect> two{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    QTest::newRow("inside stays") << QRect(100, 100, 400, 300) << one << false << QPoint(100, 100);
    QTest::newRow("partly on, normal window stays") << QRect(1700, 100, 400, 300) << one << false << QPoint(1700, 100);
    // Only a dialog is moved when it is partly visible: its right edge would be at 2100, so x
    // becomes 1920 - 400 = 1520.
    QTest::newRow("partly on, dialog pushed on") << QRect(1700, 100, 400, 300) << one << true << QPoint(1520, 100);
    QTest::newRow("partly above, dialog pushed down") << QRect(100, -100, 400, 300) << one << true << QPoint(100, 0);
    // Overhangs of less than 10 pixels, 8 here and 4 in the next two rows, still push a dialog
    // back completely.
    QTest::newRow("a few pixels above, dialog pushed down") << QRect(100, -8, 400, 300) << one << true << QPoint(100, 0);
    QTest::newRow("a few pixels past the right, dialog pushed left") << QRect(1524, 100, 400, 300) << one << true
                                                                      << QPoint(1520, 100);
    QTest::newRow("a few pixels below, dialog pushed up") << QRect(100, 784, 400, 300) << one << true << QPoint(100, 780);
    // The right screen was removed: the window comes back into the band beside it.
    QTest::newRow("removed right screen") << QRect(2200, 100, 400, 300) << one << false << QPoint(1520, 110);
    // The coordinate that is off the screen is pulled to the limit, 1080 - 300 = 780, while the
    // one that was already within it comes back 10 larger, 100 to 110. The removed screen row
    // shows the same with the axes swapped; in the diagonal row both coordinates are pulled to
    // their limits.
    QTest::newRow("below the screens") << QRect(100, 1500, 400, 300) << one << false << QPoint(110, 780);
    QTest::newRow("diagonal: nearest corner") << QRect(3000, 2000, 400, 300) << one << false << QPoint(1520, 780);
    QTest::newRow("across two screens stays") << QRect(1800, 100, 400, 300) << two << false << QPoint(1800, 100);
    // Measured against the second screen, which ends at y 1024: 1024 - 300 = 724, and x goes from
    // 2500 to 2510.
    QTest::newRow("shrunk second screen") << QRect(2500, 1100, 400, 300) << two << false << QPoint(2510, 724);
    QTest::newRow("no screens") << QRect(5000, 5000, 400, 300) << QList<QRect>() << false << QPoint(5000, 5000);
}

void TestBaseFrame::keepOnScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QList<QRect>, screens);
    QFETCH(bool, dialog);
    QFETCH(QPoint, expected);
    const QPoint got = BaseFrame::keptOnScreen(frame, screens, dialog);
    QCOMPARE(got, expected);
    // With no screens the region would be empty and the check below could not hold; the position
    // is then just expected to be unchanged.
    if (!screens.isEmpty()) {
        QRegion area;
        for (const QRect& r : screens)
            area += r;
        // Shrinking the window by 10 pixels on all sides demands more than a sliver on screen:
        // some part deeper than that must be visible.
        QVERIFY(area.intersects(QRect(got, frame.size()).adjusted(10, 10, -10, -10)));
    }
}

void TestBaseFrame::settersStoreTheirLimits()
{
    // The resize padding has a floor of 1, so 0 and -4 both read back as 1. The move threshold
    // accepts 0 as it is.
    frame->setResizePadding(0);
    QCOMPARE(frame->resizePaddingValue(), 1);
    frame->setResizePadding(-4);
    QCOMPARE(frame->resizePaddingValue(), 1);
    frame->setMoveThreshold(0);
    QCOMPARE(frame->moveThresholdValue(), 0);
}

void TestBaseFrame::cornerWidgetsRunRightToLeft()
{
    QList<QWidget*> added;
    for (int i = 0; i < 3; ++i) {
        auto* button = new IconButton(":/yf/icons/check.svg", frame->cornerContainer());
        button->setFixedSize(20, 20);
        frame->addCornerWidget(button);
        added.append(button);
    }
    // The layout places the buttons only when it runs, so the resize and the settling have to come
    // before positions are compared.
    window->resize(600, 300);
    settle();
    QVERIFY(added[2]->x() < added[1]->x());
    QVERIFY(added[1]->x() < added[0]->x());
    QVERIFY(added[0]->x() < frame->closeButton()->x());
    // The container lists its widgets from the right: the close button stays first, and later
    // additions go further left.
    QCOMPARE(frame->cornerContainer()->widgets().first(), frame->closeButton());
    // The title stays centred over the whole header.
    const QLabel* title = frame->titleLabel();
    const int centre = title->mapTo(frame->header(), title->rect().center()).x();
    // Both centres come from integer halving, so a difference of up to 2 pixels is accepted.
    QVERIFY(qAbs(centre - frame->header()->width() / 2) <= 2);
}

void TestBaseFrame::headerFlagsSetContentMargins_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<bool>("headerShown");
    // The flags add up: 1 shows the header, 2 gives the padding and 4 detaches the header, so 3 is
    // 1 + 2 and 7 is all of them. The top margin is 30 only when there is padding but no header.
    QTest::newRow("header and padding") << 3 << QMargins(30, 0, 30, 30) << true;
    QTest::newRow("padding only") << 2 << QMargins(30, 30, 30, 30) << false;
    QTest::newRow("header only") << 1 << QMargins(0, 0, 0, 0) << true;
    QTest::newRow("detached header") << 7 << QMargins(30, 0, 30, 30) << true;
}

void TestBaseFrame::headerFlagsSetContentMargins()
{
    QFETCH(int, flags);
    QFETCH(QMargins, margins);
    QFETCH(bool, headerShown);
    frame->setHeaderFlags(flags);
    QCOMPARE(frame->contentWidget()->parentWidget()->layout()->contentsMargins(), margins);
    // Asks whether the header would show if the frame did, so the answer depends on the header's
    // own hidden state and not on the window's.
    QCOMPARE(frame->header()->isVisibleTo(frame), headerShown);
    // Going back to 3 must restore its margins whichever flags were set before, so no setting may
    // leave a trace.
    frame->setHeaderFlags(3);
    QCOMPARE(frame->contentWidget()->parentWidget()->layout()->contentsMargins(), QMargins(30, 0, 30, 30));
}

void TestBaseFrame::rightDragMovesPastTheThresholdOnly()
{
    const QPoint start(200, 200);
    const QPoint before = window->pos();
    QTest::mousePress(handle, Qt::RightButton, {}, start);
    settle();
    // An offset of (3, 2) is still within the threshold, and one more pixel, (4, 2), starts the
    // move.
    QTest::mouseMove(handle, start + QPoint(3, 2));
    settle();
    QVERIFY(!frame->isWindowMoving());
    QCOMPARE(window->pos(), before);
    QTest::mouseMove(handle, start + QPoint(4, 2));
    settle();
    QVERIFY(frame->isWindowMoving());
    QTest::mouseMove(handle, start + QPoint(40, 30));
    settle();
    // The window is displaced by the full (40, 30) from the press point; the pixels spent on
    // reaching the threshold are not deducted.
    QCOMPARE(window->pos(), before + QPoint(40, 30));
    // The window moved under the pointer: the pointer stays at the same window point.
    QTest::mouseRelease(handle, Qt::RightButton, {}, start);
    settle();
    QVERIFY(!frame->isWindowMoving());
}

void TestBaseFrame::lockedWindowDoesNotMove()
{
    frame->windowLockedState()->setValue(true);
    const QPoint before = window->pos();
    QTest::mousePress(handle, Qt::RightButton, {}, QPoint(200, 200));
    settle();
    // 60 pixels each way is far beyond the (4, 2) that starts a move in an unlocked window, so
    // only the lock can hold it still.
    QTest::mouseMove(handle, QPoint(260, 260));
    settle();
    QTest::mouseRelease(handle, Qt::RightButton, {}, QPoint(260, 260));
    settle();
    QCOMPARE(window->pos(), before);
    QVERIFY(!frame->isWindowMoving());
}

void TestBaseFrame::leftDragOnTheEdgeResizes()
{
    // Set above 0 so that the second mouse move below runs into it.
    window->setMinimumSize(250, 200);
    const QRect before = window->geometry();
    hover(QPoint(396, 250));
    QVERIFY(frame->cursorAtResizeEdgeState()->value().toBool());
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(396, 250));
    settle();
    QVERIFY(frame->isWindowResizing());
    QTest::mouseMove(handle, QPoint(446, 250));
    settle();
    // The right edge follows the pointer by 446 - 396 = 50, so the width is 450. The top left
    // corner stays put, which keeps window-local positions valid for the next step.
    QCOMPARE(window->geometry(), QRect(before.topLeft(), QSize(450, 300)));
    // The minimum bounds the resize.
    QTest::mouseMove(handle, QPoint(0, 250));
    settle();
    // The pointer at x 0 asks for 400 - 396 = 4 pixels of width; the minimum holds it at 250.
    QCOMPARE(window->width(), 250);
    QCOMPARE(window->pos(), before.topLeft());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(0, 250));
    settle();
    QVERIFY(!frame->isWindowResizing());
    // The middle of the window, now 250 wide, is clear of both side edges, so the state and the
    // override cursor must both be gone.
    hover(QPoint(125, 250));
    QVERIFY(!frame->cursorAtResizeEdgeState()->value().toBool());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestBaseFrame::resizeZoneFollowsChildren_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("edge");
    QTest::newRow("plain child") << 0 << true;
    QTest::newRow("resizePadding 0") << 1 << false;
    QTest::newRow("scroll bar") << 2 << false;
}

void TestBaseFrame::resizeZoneFollowsChildren()
{
    QFETCH(int, kind);
    QFETCH(bool, edge);
    // A child reaching the window's left edge under the cursor.
    QWidget* child = kind == 2 ? static_cast<QWidget*>(new QScrollBar(Qt::Vertical, window.get())) : new QFrame(window.get());
    // The child covers (4, 250), the point hovered below, so the edge lookup meets the child there
    // and not the frame.
    child->setGeometry(0, 200, 30, 100);
    // A child can narrow the zone through this dynamic property: with 0, the point 4 pixels in no
    // longer counts as an edge, while over the plain child it does.
    if (kind == 1)
        child->setProperty("resizePadding", 0);
    child->show();
    child->raise();
    hover(QPoint(4, 250));
    QCOMPARE(frame->cursorAtResizeEdgeState()->value().toBool(), edge);
}

void TestBaseFrame::headerMoveFollowsThePointerWithoutASystemMove()
{
    const QPoint inHeader = frame->header()->mapTo(window.get(), frame->header()->rect().center());
    // Mouse input is given in window coordinates, so the header's centre has to be mapped to the
    // window first.
    hover(inHeader);
    QVERIFY(frame->cursorOverHeaderState()->value().toBool());
    QVERIFY(!frame->cursorAtResizeEdgeState()->value().toBool());
    const QPoint before = window->pos();
    QTest::mousePress(handle, Qt::LeftButton, {}, inHeader);
    settle();
    // Positions are window-local: the window moves under the pointer, so one step is taken.
    QTest::mouseMove(handle, inHeader + QPoint(30, 20));
    settle();
    QCOMPARE(window->pos(), before + QPoint(30, 20));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inHeader + QPoint(30, 20));
    settle();
}

void TestBaseFrame::moveQueuedForAWindowClosedMeanwhile_data()
{
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("deleteLater");
    QTest::newRow("header drag, deleted at once") << true << false;
    QTest::newRow("header drag, deleted later") << true << true;
    QTest::newRow("hover, deleted at once") << false << false;
}

// Pointer moves reach the frame's actions queued; a window gone before they are handled takes its
// part of them along, and the moves still waiting reach nothing of it.
void TestBaseFrame::moveQueuedForAWindowClosedMeanwhile()
{
    QFETCH(bool, header);
    QFETCH(bool, deleteLater);
    const QPoint inHeader = frame->header()->mapTo(window.get(), frame->header()->rect().center());
    const QPoint start = header ? inHeader : QPoint(200, 200);
    hover(start);
    if (header) {
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        settle();
    }
    // No settle() after these moves: it would have them handled while the window still exists,
    // leaving nothing queued for the case under test.
    QTest::mouseMove(handle, start + QPoint(30, 20));
    QTest::mouseMove(handle, start + QPoint(40, 25));
    if (deleteLater) {
        // Ownership is released first, because the object now deletes itself and the smart pointer
        // must not delete it a second time.
        window.release()->deleteLater();
    } else {
        window.reset();
    }
    frame = nullptr;
    handle = nullptr;
    settle();
    // Outside an event loop, processEvents() leaves deferred deletes waiting, so the window of
    // that row survives the settle() above and is destroyed only here. The queued moves thus run
    // before its deletion, and in the other rows after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    // The program goes on taking pointer input with the window gone.
    QWidget next;
    next.setGeometry(100, 100, 200, 150);
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QTest::mouseMove(next.windowHandle(), QPoint(50, 50));
    // In the header rows the left button went down on the window that is gone, so its release
    // arrives at a different window.
    QTest::mouseRelease(next.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    settle();
}

// Creates the QApplication that the kit passes to the registry as qApp, then runs the test slots.
QTEST_MAIN(TestBaseFrame)
#include "tst_baseframe.moc"
