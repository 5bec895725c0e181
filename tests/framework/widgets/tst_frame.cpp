/*
 * Drives the frame widget in a real, shown top-level window and checks its modes, saved settings,
 * popup messages, mouse dragging and the overlay mode that follows another window. Before a test,
 * init points the settings at a fresh temporary file, makes a settings handler and installs a
 * factory for fake trackers; makeFrame then builds the window. Tests act through the frame's own
 * calls, through simulated mouse and key events, or by filling the fake tracker's tables and
 * emitting its signals. Results are read back from the window, the settings and the popup label.
 * The frame and tracker pointers own nothing and go stale when their objects are replaced.
 */
#include "helper_KitFixture.h"

#include "actions/ActionState.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "platform/ForeignWindowTracker.h"
#include "platform/NativeWindow.h"
#include "widgets/ContextMenu.h"
#include "widgets/Frame.h"
#include "widgets/IconButton.h"
#include "widgets/OverlayHandler.h"
#include "widgets/PopupLabel.h"

#include <QBoxLayout>
#include <QFrame>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The "path" column of rightButton_data holds lists of points, and test columns store their values
// by metatype.
Q_DECLARE_METATYPE(QList<QPoint>)

// A tracker the test drives: windows are numbers, their geometry and show state set by hand.
class FakeTracker : public ForeignWindowTracker
{
public:
    // The returned text is the reason the overlay can't start, and an empty one means success. The
    // frame's own window number is kept so that a test can report that window as activated.
    QString start(quint64 own) override
    {
        ownWindow = own;
        return failure;
    }
    // Only records the number, which tests compare with the window they expect; zero stands for
    // nothing attached.
    void attach(quint64 window) override { attached = window; }
    void detach() override { attached = 0; }
    QString title(quint64 window) const override { return titles.value(window); }
    // A window without an entry reports failure and leaves *geometry untouched, so tests enter a
    // geometry before activating a window that is meant to be attached.
    bool clientGeometry(quint64 window, QRect* geometry) const override
    {
        if (!geometries.contains(window))
            return false;
        *geometry = geometries.value(window);
        return true;
    }
    int showState(quint64 window) const override { return states.value(window, Normal); }

    // Emits the signal and changes no table. The candidate flag defaults to true, so a test passes
    // false to stand for a desktop or a dock.
    void activate(quint64 window, bool candidate = true) { Q_EMIT windowActivated(window, candidate); }
    // The signal carries only the window's number, so both tables must be written before it: a
    // receiver that asks back through clientGeometry or showState then gets the new values.
    void change(quint64 window, QRect geometry, int state = Normal)
    {
        geometries[window] = geometry;
        states[window] = state;
        Q_EMIT windowChanged(window);
    }

    // Must be set before start is called, hence the test for an unavailable overlay sets it inside
    // the factory.
    QString failure;
    quint64 ownWindow = 0;
    quint64 attached = 0;
    // A window missing here has an empty title, which overlayMinimizesWithTheTarget uses to get
    // the name "Unknown".
    QHash<quint64, QString> titles;
    QHash<quint64, QRect> geometries;
    QHash<quint64, int> states;
};

class TestFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void settingsGroupFollowsTheTitle_data();
    void settingsGroupFollowsTheTitle();
    void geometryAndModesAreRestored();
    void settingAModeTwiceDoesNothing();
    void modesExcludeEachOther();
    void pinOpensTheMenuOrEndsTheModes();
    void lockWhileMaximized();
    void popupMessagesCanBeSwitchedOff();
    void rightButton_data();
    void rightButton();
    void rightDragRestoresAMaximizedWindowUnderTheCursor();
    void headerDragRestoresAFullScreenWindow();

    void overlayAttachesToTheFirstCandidate();
    void overlayFollowsTheTarget_data();
    void overlayFollowsTheTarget();
    void overlayMinimizesWithTheTarget();
    void overlayEndsWhenTheTargetCloses();
    void overlayUnavailableIsReported();
    void overlayEndsWithAnotherMode();
    void escapeCancelsTheWaitForAClick();

private:
    static void settle();
    void makeFrame(const QString& title = QStringLiteral("Board"));
    void startHandler();
    FakeTracker* startOverlay();

    KitFixture kit;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SettingsHandler> settings;
    // Owns the frame through Qt's parent link, so resetting it deletes the frame too and leaves
    // the frame pointer dangling until makeFrame or cleanup sets it again.
    std::unique_ptr<QWidget> window;
    Frame* frame = nullptr;
    // The tracker the factory made last. Starting the overlay again can replace it, so a test must
    // fetch it anew after each start.
    FakeTracker* tracker = nullptr;
};

// Events posted while others are being handled may be left for a later pass, so a single pass
// would not be enough for moves and layouts that set off more work.
void TestFrame::settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The new handler is built before the assignment destroys the old one. A test that restarts the
// handler on the same file therefore resets settings first, so that the two never exist together.
void TestFrame::startHandler()
{
    settings = std::make_unique<SettingsHandler>(QStringLiteral("1.0.0"));
    settingsHandler = settings.get();
}

void TestFrame::init()
{
    QVERIFY(kit.setUp());
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Comes before startHandler, so that the handler is made with the temporary file already
    // chosen.
    SettingsHandler::setSettingsFilePath(dir->filePath(QStringLiteral("frame-test.ini")));
    startHandler();
    // Each call makes a new tracker and notes it in the member, which is the test's only way to
    // reach the object the overlay works with.
    OverlayHandler::setTrackerFactory([this] {
        tracker = new FakeTracker;
        return tracker;
    });
}

// Qt Test runs this after a failed test as well, when some members may still be null. The window
// goes first, while the settings its frame uses still exist, and the handler goes before the
// directory that holds its file.
void TestFrame::cleanup()
{
    window.reset();
    frame = nullptr;
    tracker = nullptr;
    OverlayHandler::setTrackerFactory({});
    settings.reset();
    dir.reset();
    kit.tearDown();
}

// A failed check in here returns only from this helper, not from the test that called it.
void TestFrame::makeFrame(const QString& title)
{
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    frame = new Frame(window.get());
    layout->addWidget(frame);
    // Set before setupUi, so that a saved geometry can replace it. In geometryAndModesAreRestored
    // the second window also starts at 500 x 400 here and still ends at 420 x 330.
    window->setGeometry(100, 100, 500, 400);
    frame->setupUi(window.get(), TrString(QStringLiteral("Test"), title));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    settle();
}

void TestFrame::settingsGroupFollowsTheTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("group");
    // Without a title the group has no prefix; with one, the title and a space come before it,
    // giving keys such as "Board General Settings/Size".
    QTest::newRow("untitled") << QString() << QString("General Settings");
    QTest::newRow("titled") << QString("Board") << QString("Board General Settings");
}

void TestFrame::settingsGroupFollowsTheTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, group);
    makeFrame(title);
    QCOMPARE(frame->settingsGroup(), group);
    for (const char* name : {"Size", "Position", "WindowState", "Always On Top", "Always On Bottom",
                             "MaximizedAboveTaskbar", "LockWhileMaximized"})
        QCOMPARE(frame->setting(name)->key(), group + '/' + name);
}

void TestFrame::geometryAndModesAreRestored()
{
    makeFrame();
    // Differs from makeFrame's geometry in place and size, so the later comparison can't pass on
    // the starting values.
    window->setGeometry(150, 120, 420, 330);
    frame->setAlwaysOnTop(true);
    window.reset(); // the frame saves its geometry as it goes
    // Writes the values to the file before the handler goes; the next handler gets them from
    // there, as nothing else survives.
    settings->sync();
    settings.reset();
    startHandler();
    makeFrame();
    QCOMPARE(window->size(), QSize(420, 330));
    QCOMPARE(window->pos(), QPoint(150, 120));
    QVERIFY(frame->isAlwaysOnTop());
    QVERIFY(NativeWindow::isTopmost(window->windowHandle()));
}

void TestFrame::settingAModeTwiceDoesNothing()
{
    makeFrame();
    PopupLabel* popup = frame->popupLabel();
    frame->setAlwaysOnTop(true);
    QCOMPARE(popup->shownText(), QString("Always on top enabled"));
    // Empties the label, so that text found later must come from a new announcement.
    popup->clear();
    QSignalSpy changed(frame->setting("Always On Top"), &Setting::changed);
    frame->setAlwaysOnTop(true);
    frame->setAlwaysOnBottom(false);
    QCOMPARE(changed.count(), 0);
    QVERIFY(popup->queuedMessages().isEmpty());
    QVERIFY(popup->isHidden());
    // Activation re-asserts the mode without announcing it again.
    QEvent activate(QEvent::WindowActivate);
    // Sent to both the window and the frame, so the check holds whichever of them reacts.
    // sendEvent delivers at once, and no settling is needed.
    QCoreApplication::sendEvent(window.get(), &activate);
    QCoreApplication::sendEvent(frame, &activate);
    QVERIFY(popup->isHidden());
    QVERIFY(frame->isAlwaysOnTop());
    // The window was not maximized, so asking for the normal state is no change and must not be
    // announced either.
    frame->setMaximized(false, 0);
    QVERIFY(popup->isHidden());
}

void TestFrame::modesExcludeEachOther()
{
    makeFrame();
    frame->setAlwaysOnTop(true);
    frame->setAlwaysOnBottom(true);
    QVERIFY(!frame->isAlwaysOnTop());
    QVERIFY(frame->isAlwaysOnBottom());
    // The mode is checked in three places that have to agree: the frame's own flag, the native
    // window and the stored setting.
    QVERIFY(!NativeWindow::isTopmost(window->windowHandle()));
    QVERIFY(NativeWindow::isOnBottom(window->windowHandle()));
    QVERIFY(!frame->setting("Always On Top")->boolValue());
    QVERIFY(frame->setting("Always On Bottom")->boolValue());
    // The top mode's end was announced before the bottom mode took over.
    QCOMPARE(frame->popupLabel()->shownText(), QString("Always on top disabled"));
    // Messages are shown one after another: the first stays on the label while the second waits in
    // the queue.
    QCOMPARE(frame->popupLabel()->queuedMessages().size(), 1);
    QCOMPARE(frame->popupLabel()->queuedMessages().first().text, QString("Always on bottom enabled"));
    frame->setAlwaysOnTop(true);
    QVERIFY(!frame->isAlwaysOnBottom());
    QVERIFY(!NativeWindow::isOnBottom(window->windowHandle()));
}

void TestFrame::pinOpensTheMenuOrEndsTheModes()
{
    makeFrame();
    QCOMPARE(frame->pinButton()->iconPath(), QString(":/yf/icons/pin.svg"));
    // With no mode on, a click opens the menu. With a mode on, as further down, the same click
    // ends the mode and leaves the menu closed.
    frame->pinButton()->click();
    QVERIFY(frame->onTopMenu()->isVisible());
    // Hidden by hand, so that the later check tells whether the second click opened it.
    frame->onTopMenu()->hide();
    frame->setAlwaysOnTop(true);
    QCOMPARE(frame->pinButton()->iconPath(), QString(":/yf/icons/pin_off.svg"));
    frame->pinButton()->click();
    QVERIFY(!frame->isAlwaysOnTop());
    QVERIFY(!frame->onTopMenu()->isVisible());
    QCOMPARE(frame->pinButton()->iconPath(), QString(":/yf/icons/pin.svg"));
}

void TestFrame::lockWhileMaximized()
{
    makeFrame();
    // Set before maximizing, so the lock has to come from setMaximized itself; the changes further
    // down take effect while the window is already maximized.
    frame->setting("LockWhileMaximized")->setValue(true);
    frame->setMaximized(true, 0);
    QVERIFY(frame->isWindowMaximized());
    QVERIFY(frame->windowLockedState()->value().toBool());
    QCOMPARE(frame->setting("WindowState")->intValue(), int(Frame::Maximized));
    // Switching the setting off while maximized re-maximizes without the lock.
    frame->setting("LockWhileMaximized")->setValue(false);
    QVERIFY(frame->isWindowMaximized());
    QVERIFY(!frame->windowLockedState()->value().toBool());
    frame->setting("LockWhileMaximized")->setValue(true);
    QVERIFY(frame->windowLockedState()->value().toBool());
    frame->setMaximized(false, 0);
    QVERIFY(!frame->windowLockedState()->value().toBool());
    QCOMPARE(frame->setting("WindowState")->intValue(), int(Frame::Normal));
    // A lock the user set before maximizing stays after restoring.
    frame->setWindowLockedState(true);
    frame->setMaximized(true, 0);
    frame->setMaximized(false, 0);
    QVERIFY(frame->windowLockedState()->value().toBool());
}

void TestFrame::popupMessagesCanBeSwitchedOff()
{
    makeFrame();
    frame->setAlwaysOnTop(true);
    QVERIFY(frame->popupLabel()->isVisible());
    // Switching messages off hides the one on show, and the mode change after it is neither shown
    // nor queued for later.
    frame->setPopupMessagesEnabled(false);
    QVERIFY(frame->popupLabel()->isHidden());
    frame->setAlwaysOnTop(false);
    QVERIFY(frame->popupLabel()->isHidden());
    QVERIFY(frame->popupLabel()->queuedMessages().isEmpty());
}

// The path gives offsets from the press point, with the button held. Row by row: a click asks for
// the context menu even when locked or maximized, while a drag never does, not even a locked one
// that moves nothing.
void TestFrame::rightButton_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QList<QPoint>>("path");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<int>("requests");
    const QList<QPoint> click{{3, 2}};
    const QList<QPoint> drag{{40, 25}, {60, 40}, {80, 50}};
    QTest::newRow("click within the threshold") << false << false << click << false << 1;
    QTest::newRow("drag moves") << false << false << drag << true << 0;
    QTest::newRow("locked click") << true << false << click << false << 1;
    QTest::newRow("locked drag moves nothing") << true << false << drag << false << 0;
    QTest::newRow("maximized click") << false << true << click << false << 1;
}

void TestFrame::rightButton()
{
    QFETCH(bool, locked);
    QFETCH(bool, maximized);
    QFETCH(QList<QPoint>, path);
    QFETCH(bool, moves);
    QFETCH(int, requests);
    makeFrame();
    frame->setWindowLockedState(locked);
    frame->setMaximized(maximized, 0);
    settle();
    // Taken after settling, so that the move caused by maximizing isn't counted as a drag.
    const QPoint before = window->pos();
    QSignalSpy requested(frame, &Frame::contextMenuRequested);
    QWindow* handle = window->windowHandle();
    const QPoint inside(250, 300);
    QTest::mouseMove(handle, inside);
    settle();
    QTest::mousePress(handle, Qt::RightButton, {}, inside);
    settle();
    QPoint pointer;
    for (const QPoint& step : path) {
        // QTest takes positions in the window, which may have moved since the last step.
        pointer = window->mapToGlobal(inside + step);
        QTest::mouseMove(handle, inside + step);
        settle();
    }
    QCOMPARE(window->pos() != before, moves);
    // The place before the release. The saved "Position" must equal it, so the release may not
    // shift the window any further.
    const QPoint after = window->pos();
    QTest::mouseRelease(handle, Qt::RightButton, {}, window->mapFromGlobal(pointer));
    settle();
    QCOMPARE(requested.count(), requests);
    QVERIFY(!frame->isWindowMoving());
    if (moves)
        QCOMPARE(frame->setting("Position")->value().toPoint(), after);
}

void TestFrame::rightDragRestoresAMaximizedWindowUnderTheCursor()
{
    makeFrame();
    const QSize normal = window->size();
    frame->setMaximized(true, 0);
    settle();
    QVERIFY(window->size() != normal);
    QWindow* handle = window->windowHandle();
    // The middle of the maximized window, so the relative place worked out below is about 0.5.
    const QPoint grab(window->width() / 2, window->height() / 2);
    QTest::mouseMove(handle, grab);
    settle();
    QTest::mousePress(handle, Qt::RightButton, {}, grab);
    settle();
    QTest::mouseMove(handle, grab + QPoint(20, 0));
    settle();
    // Relies on the window still being maximized after the first move. Taken once the window had
    // shrunk, the same grab point would give a far larger share of the width.
    const double relative = double(grab.x()) / window->width();
    const QPoint pointer = window->mapToGlobal(grab + QPoint(30, 0));
    QTest::mouseMove(handle, grab + QPoint(30, 0));
    settle();
    QVERIFY(!frame->isWindowMaximized());
    QCOMPARE(window->size(), normal);
    // The pointer holds the same relative place in the smaller window.
    QVERIFY(qAbs(double(pointer.x() - window->x()) / window->width() - relative) < 0.1);
    QVERIFY(window->geometry().contains(pointer));
    QTest::mouseRelease(handle, Qt::RightButton, {}, grab);
    settle();
}

void TestFrame::headerDragRestoresAFullScreenWindow()
{
    makeFrame();
    const QSize normal = window->size();
    // Makes maximizing cover the whole screen, which is why isFullScreen is checked next.
    frame->setting("MaximizedAboveTaskbar")->setValue(true);
    frame->setMaximized(true, 0);
    settle();
    QVERIFY(window->isFullScreen());
    QWindow* handle = window->windowHandle();
    // Mapped to the window because QTest sends its mouse events in window positions.
    const QPoint grab = frame->header()->mapTo(window.get(), QPoint(frame->header()->width() / 4, 10));
    QTest::mouseMove(handle, grab);
    settle();
    // The move before the press is what tells the frame that the cursor is over its header.
    QVERIFY(frame->cursorOverHeaderState()->value().toBool());
    QTest::mousePress(handle, Qt::LeftButton, {}, grab);
    settle();
    // Within the threshold nothing happens yet.
    QTest::mouseMove(handle, grab + QPoint(3, 0));
    settle();
    QVERIFY(frame->isWindowMaximized());
    // Must be computed while the window still fills the screen; after the restore the same local
    // point lies elsewhere.
    const QPoint pointer = window->mapToGlobal(grab + QPoint(12, 0));
    QTest::mouseMove(handle, grab + QPoint(12, 0));
    settle();
    QVERIFY(!frame->isWindowMaximized());
    QCOMPARE(window->size(), normal);
    QVERIFY(window->geometry().contains(pointer));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, window->mapFromGlobal(pointer));
    settle();
}

// This toggles, so it starts the overlay only when it is off. The tracker returned is the one the
// factory made on the way, or null if none was asked for.
FakeTracker* TestFrame::startOverlay()
{
    frame->toggleOverlay();
    return tracker;
}

void TestFrame::overlayAttachesToTheFirstCandidate()
{
    makeFrame();
    FakeTracker* fake = startOverlay();
    QVERIFY(fake);
    QVERIFY(frame->isOverlayOn());
    QCOMPARE(frame->popupLabel()->shownText(), QString("Click on a window to attach Brimlow"));
    QCOMPARE(frame->pinButton()->toolTip(), QString("Disable always on top"));
    fake->geometries[7] = QRect(0, 0, 800, 600);
    fake->titles[9] = "Viewer";
    fake->geometries[9] = QRect(50, 60, 800, 600);
    // The desktop, a dock and the program's own window are not candidates.
    fake->activate(7, false);
    fake->activate(fake->ownWindow, true);
    QVERIFY(frame->overlayWindowTitle().isEmpty());
    fake->activate(9);
    QCOMPARE(fake->attached, quint64(9));
    QCOMPARE(frame->overlayWindowTitle(), QString("Viewer"));
    QCOMPARE(frame->popupLabel()->shownText(), QString("Always on top of Viewer"));
    QCOMPARE(frame->pinButton()->toolTip(), QString("Disable always on top of Viewer"));
    QVERIFY(NativeWindow::isTopmost(window->windowHandle()));
    // Once attached, another window only changes the focus.
    fake->geometries[11] = QRect(0, 0, 10, 10);
    fake->activate(11);
    QCOMPARE(fake->attached, quint64(9));
    QVERIFY(!frame->overlay()->isTargetFocused());
}

void TestFrame::overlayFollowsTheTarget_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("state");
    QTest::addColumn<QPoint>("expected");
    // Attached at (50, 60) with the window at (100, 100): offset (50, 40).
    QTest::newRow("focused move follows") << true << int(ForeignWindowTracker::Normal) << QPoint(130, 140);
    // The window stays at (100, 100) while the target goes to (80, 100), so the offset becomes
    // (20, 0). The maximized row ends with the same offset.
    QTest::newRow("unfocused move only updates the offset") << false << int(ForeignWindowTracker::Normal)
                                                           << QPoint(100, 100);
    QTest::newRow("maximized keeps the place") << true << int(ForeignWindowTracker::Maximized) << QPoint(100, 100);
}

void TestFrame::overlayFollowsTheTarget()
{
    QFETCH(bool, focused);
    QFETCH(int, state);
    QFETCH(QPoint, expected);
    makeFrame();
    FakeTracker* fake = startOverlay();
    fake->titles[9] = "Viewer";
    fake->geometries[9] = QRect(50, 60, 800, 600);
    fake->geometries[11] = QRect(0, 0, 10, 10);
    fake->activate(9);
    QCOMPARE(window->pos(), QPoint(100, 100));
    // Window 11 takes the focus, but window 9 stays attached.
    if (!focused)
        fake->activate(11);
    fake->change(9, QRect(80, 100, 800, 600), state);
    QCOMPARE(window->pos(), expected);
    // Focused again, the next move keeps the offset the window had.
    fake->activate(9);
    // The target moves by (10, 10) and so must the window. With the offset (20, 0), the target at
    // (90, 110) puts it at (110, 110), ten beyond (100, 100) both ways. The maximized row follows
    // here too, since its state is the same as before.
    fake->change(9, QRect(90, 110, 800, 600), state);
    QCOMPARE(window->pos(), expected + QPoint(10, 10));
}

void TestFrame::overlayMinimizesWithTheTarget()
{
    makeFrame();
    FakeTracker* fake = startOverlay();
    fake->geometries[9] = QRect(50, 60, 800, 600);
    fake->activate(9);
    QCOMPARE(frame->overlayWindowTitle(), QString("Unknown"));
    // The geometry is the one already known, so the show state is the only thing that changes.
    fake->change(9, QRect(50, 60, 800, 600), ForeignWindowTracker::Minimized);
    QVERIFY(window->isMinimized());
    fake->change(9, QRect(50, 60, 800, 600), ForeignWindowTracker::Normal);
    QVERIFY(!window->isMinimized());
}

void TestFrame::overlayEndsWhenTheTargetCloses()
{
    makeFrame();
    FakeTracker* fake = startOverlay();
    fake->titles[9] = "Viewer";
    fake->geometries[9] = QRect(50, 60, 800, 600);
    fake->activate(9);
    Q_EMIT fake->windowDestroyed(9);
    // Lets the mode end through a posted event as well as inside the signal, while the tracker is
    // still emitting it.
    settle();
    QVERIFY(!frame->isOverlayOn());
    QCOMPARE(frame->popupLabel()->shownText(), QString("Disabled always on top of Viewer"));
    QVERIFY(!NativeWindow::isTopmost(window->windowHandle()));
    QCOMPARE(frame->pinButton()->iconPath(), QString(":/yf/icons/pin.svg"));
}

void TestFrame::overlayUnavailableIsReported()
{
    // Replaces init's factory for this test only, since cleanup clears it and the next init
    // installs its own.
    OverlayHandler::setTrackerFactory([this] {
        tracker = new FakeTracker;
        tracker->failure = "Not here";
        return tracker;
    });
    makeFrame();
    frame->toggleOverlay();
    settle();
    QVERIFY(!frame->isOverlayOn());
    QCOMPARE(frame->popupLabel()->shownText(), QString("Not here"));
    // A failed start must not leave the window on top of others.
    QVERIFY(!NativeWindow::isTopmost(window->windowHandle()));
}

void TestFrame::overlayEndsWithAnotherMode()
{
    makeFrame();
    // No window is activated, so the overlay is on but still waiting for its target when the other
    // mode begins.
    startOverlay();
    frame->setAlwaysOnBottom(true);
    QVERIFY(!frame->isOverlayOn());
    QVERIFY(frame->isAlwaysOnBottom());
    // The prompt to click on a window went with the mode.
    for (const PopupMessage& message : frame->popupLabel()->queuedMessages())
        QVERIFY(message.text != QString("Click on a window to attach Brimlow"));
}

void TestFrame::escapeCancelsTheWaitForAClick()
{
    makeFrame();
    FakeTracker* fake = startOverlay();
    // Qt offers a key as a shortcut override before the key press; the event goes straight to the
    // frame, so keyboard focus plays no part.
    QKeyEvent escape(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &escape);
    QVERIFY(!frame->isOverlayOn());
    QVERIFY(frame->popupLabel()->isHidden());
    // Once attached, Escape no longer ends the mode.
    startOverlay();
    fake = tracker;
    fake->geometries[9] = QRect(50, 60, 800, 600);
    fake->activate(9);
    // A new event, because the first one may keep the accepted flag from its delivery.
    QKeyEvent again(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &again);
    QVERIFY(frame->isOverlayOn());
}

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
