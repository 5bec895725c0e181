/*
 * Checks how an ActionHandler begins, updates and ends continuous actions as buttons, keys and the
 * pointer change. Before a test runs, init() builds a new handler and an exposed window holding
 * two recording widgets; cleanup() deletes them afterwards. A test creates its actions through
 * createContinuous(), attaches a ContinuousLog before any input is sent, and then compares the
 * log, whose kinds() string spells begin, update and end as b, u and e. As a rule settle() runs
 * between sending input and comparing, because actions without the Blocking flag are handled from
 * a queue.
 */
#include "helper_HandlerFixture.h"

#include "actions/ActionState.h"

#include <QDateTime>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QVBoxLayout>

// Press-drag-release and hover actions driven through the window system, so that the application
// knows the held buttons as a real session would.
class TestHandlerContinuous : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before each test function, and again before each data row, with
    // cleanup() after it, so no button or key held in one test is known to the next test's
    // handler.
    void init();
    void cleanup();

    void pressDragRelease();
    void transitionBetweenActions();
    void matchingActionIsNotRestarted();
    void onlyOneExclusiveAction();
    void hoverFollowsPointer();
    void exclusiveActionEndsHover();
    void hoverWithoutBindingNeverBegins();
    void disabledActionReportsBlockingStates();
    void missedReleaseEndsAction();
    void keyRepeatKeepsDrag_data();
    void keyRepeatKeepsDrag();
    void deactivationEndsAction();
    void dropActsAsRelease();
    void deletingActiveActionFromItsSlot();
    void movesOfOneTimestampEachCount_data();
    void movesOfOneTimestampEachCount();

private:
    // The mouse helpers that take a QWindow expect positions in that window, so points in a child
    // widget are mapped first. The default (10, 10) lies inside the 100 by 100 minimum size that
    // init() sets.
    QPoint inFrame(int x = 10, int y = 10) const { return frame->mapTo(window, QPoint(x, y)); }
    QPoint inOther(int x = 10, int y = 10) const { return other->mapTo(window, QPoint(x, y)); }
    // Logged positions are global, so expected values have to be converted before they are
    // compared.
    QPointF global(QPoint windowPos) const { return QPointF(window->mapToGlobal(windowPos)); }
    // Handling one event can post another, so a few rounds give such follow-up work a chance to
    // run before a test looks at the log.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // A null parent means frame, which ties the action's life and its shortcut scope to that
    // widget. Without Action::Hover in the flags, the tests expect the action to be exclusive: one
    // runs at a time, as activeContinuousAction().
    Action* createContinuous(const QString& name, ActionBinding binding, Action::ActionFlags flags = {},
                             QObject* parent = nullptr, ActionCondition condition = ActionCondition())
    {
        return handler->createAction(name, TrString("T", name), parent ? parent : frame, std::move(binding),
                                     std::move(condition), flags, TrString());
    }

    ActionHandler* handler = nullptr;
    QWidget* window = nullptr;
    RecordingWidget* frame = nullptr;
    RecordingWidget* other = nullptr;
    // Exists only once show() has created the native window, so init() reads it after that. It
    // belongs to window and is valid until cleanup().
    QWindow* handle = nullptr;
};

void TestHandlerContinuous::init()
{
    handler = new ActionHandler(qApp);
    window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    frame = new RecordingWidget(window);
    other = new RecordingWidget(window);
    frame->setMinimumSize(100, 100);
    other->setMinimumSize(100, 100);
    layout->addWidget(frame);
    layout->addWidget(other);
    // Qt delivers moves without a held button only to widgets that track the mouse, and the hover
    // tests move with no button down.
    window->setMouseTracking(true);
    window->show();
    // If this fails, init() returns early and Qt Test skips the test function, so no test sends
    // input to a window that isn't on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    handle = window->windowHandle();
    // Puts the pointer at a known place in the window's corner. Draining the events here keeps
    // them out of the logs that tests attach later.
    QTest::mouseMove(handle, QPoint(1, 1));
    settle();
}

// The actions are children of the window's widgets, so deleting the window first destroys them
// while the handler still exists.
void TestHandlerContinuous::cleanup()
{
    delete window;
    window = nullptr;
    delete handler;
    handler = nullptr;
}

// Follows one complete drag: the press begins it, each move updates it and the release ends it.
void TestHandlerContinuous::pressDragRelease()
{
    Action* move = createContinuous("Move", buttonBinding(Qt::RightButton), Action::Blocking);
    ContinuousLog log;
    log.watch(move);

    QTest::mousePress(handle, Qt::RightButton, {}, inFrame(10, 10));
    settle();
    QCOMPARE(handler->activeContinuousAction(), move);
    QCOMPARE(log.kinds(), QString("b"));
    // The other entry names the action that control came from or goes to. It is null here because
    // nothing was running before the press.
    QCOMPARE(log.entries[0].other, nullptr);
    QCOMPARE(log.entries[0].data.startPos, global(inFrame(10, 10)));
    QCOMPARE(log.entries[0].data.lastPos, global(inFrame(10, 10)));
    QCOMPARE(log.entries[0].data.pos, global(inFrame(10, 10)));
    QCOMPARE(frame->mousePresses, 0); // an input-blocking action takes the press

    QTest::mouseMove(handle, inFrame(20, 15));
    QTest::mouseMove(handle, inFrame(30, 25));
    settle();
    QCOMPARE(log.kinds(), QString("buu"));
    // Each update's lastPos is the pos of the entry before it: the move to (20, 15) reports (10,
    // 10), and the move to (30, 25) reports (20, 15). startPos stays at (10, 10) throughout.
    QCOMPARE(log.entries[1].data.lastPos, global(inFrame(10, 10)));
    QCOMPARE(log.entries[1].data.pos, global(inFrame(20, 15)));
    QCOMPARE(log.entries[2].data.lastPos, global(inFrame(20, 15)));
    QCOMPARE(log.entries[2].data.pos, global(inFrame(30, 25)));
    QCOMPARE(log.entries[2].data.startPos, global(inFrame(10, 10)));

    QTest::mouseRelease(handle, Qt::RightButton, {}, inFrame(30, 25));
    settle();
    QCOMPARE(log.kinds(), QString("buue"));
    // No action matches once the button is up, so the end names no successor.
    QCOMPARE(log.entries[3].other, nullptr);
    QCOMPARE(handler->activeContinuousAction(), nullptr);
    QVERIFY(!log.brokenPairing);
}

// A binding has to match the whole set of held buttons, so adding the right button moves control
// from Left to Both, and releasing it moves control back.
void TestHandlerContinuous::transitionBetweenActions()
{
    Action* left = createContinuous("Left", buttonBinding(Qt::LeftButton));
    Action* both = createContinuous("Both", buttonBinding(Qt::LeftButton | Qt::RightButton));
    ContinuousLog leftLog;
    ContinuousLog bothLog;
    leftLog.watch(left);
    bothLog.watch(both);

    QTest::mousePress(handle, Qt::LeftButton, {}, inFrame(10, 10));
    settle();
    QTest::mouseMove(handle, inFrame(40, 40));
    settle();
    // The held set becomes left plus right. Left no longer matches and ends, naming Both as its
    // successor, while Both begins and names Left as its predecessor.
    QTest::mousePress(handle, Qt::RightButton, {}, inFrame(40, 40));
    settle();
    QCOMPARE(leftLog.kinds(), QString("bue"));
    QCOMPARE(leftLog.entries.last().other, both);
    QCOMPARE(bothLog.kinds(), QString("b"));
    QCOMPARE(bothLog.entries[0].other, left);
    // The new action starts where the input is now.
    QCOMPARE(bothLog.entries[0].data.startPos, global(inFrame(40, 40)));
    QCOMPARE(bothLog.entries[0].data.lastPos, global(inFrame(40, 40)));

    // With just the left button still down, Left matches again and begins a second time, which
    // takes its log from bue to bueb. The final release adds the last e.
    QTest::mouseRelease(handle, Qt::RightButton, {}, inFrame(40, 40));
    settle();
    QCOMPARE(bothLog.kinds(), QString("be"));
    QCOMPARE(bothLog.entries.last().other, left);
    QCOMPARE(leftLog.kinds(), QString("bueb"));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inFrame(40, 40));
    settle();
    QCOMPARE(leftLog.kinds(), QString("buebe"));
    QVERIFY(!leftLog.brokenPairing);
    QVERIFY(!bothLog.brokenPairing);
}

// One action has both bindings here, so a change of held buttons that switches from one binding to
// the other must not end and restart it.
void TestHandlerContinuous::matchingActionIsNotRestarted()
{
    Action* drag = createContinuous("Drag", buttonBinding(Qt::LeftButton));
    drag->addBinding(buttonBinding(Qt::LeftButton | Qt::RightButton));
    ContinuousLog log;
    log.watch(drag);
    QTest::mousePress(handle, Qt::LeftButton, {}, inFrame(10, 10));
    settle();
    QTest::mouseMove(handle, inFrame(30, 30));
    settle();
    QTest::mousePress(handle, Qt::RightButton, {}, inFrame(30, 30));
    settle();
    // The second press adds nothing to the log: b is from the first press and u from the move to
    // (30, 30).
    QCOMPARE(log.kinds(), QString("bu"));
    QTest::mouseMove(handle, inFrame(35, 35));
    settle();
    // Still the drag that began at the first press.
    QCOMPARE(log.entries.last().data.startPos, global(inFrame(10, 10)));
    QTest::mouseRelease(handle, Qt::RightButton, {}, inFrame(35, 35));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inFrame(35, 35));
    settle();
    // The move to (35, 35) adds the second u. Releasing the right button falls back to the first
    // binding without an entry, and releasing the left one adds the e.
    QCOMPARE(log.kinds(), QString("buue"));
}

void TestHandlerContinuous::onlyOneExclusiveAction()
{
    // A plain and an input-blocking action on the same input: the blocking one is chosen.
    Action* plain = createContinuous("Plain", buttonBinding(Qt::LeftButton));
    // Registered second, yet it is the one expected to run, so the Blocking flag outweighs the
    // order of registration.
    Action* blocking = createContinuous("Blocking", buttonBinding(Qt::LeftButton), Action::Blocking);
    ContinuousLog plainLog;
    ContinuousLog blockingLog;
    plainLog.watch(plain);
    blockingLog.watch(blocking);
    QTest::mousePress(handle, Qt::LeftButton, {}, inFrame());
    settle();
    QCOMPARE(handler->activeContinuousAction(), blocking);
    QCOMPARE(plainLog.begins, 0);
    QCOMPARE(blockingLog.begins, 1);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inFrame());
    settle();
    QCOMPARE(blockingLog.ends, 1);
}

// A hover action's binding has neither key nor button. Its context, frame and its children,
// decides when it runs: it begins when the pointer enters and ends when the pointer leaves.
void TestHandlerContinuous::hoverFollowsPointer()
{
    Action* hover = createContinuous("Hover",
                                     ActionBinding(QKeySequence(), Qt::NoButton, Qt::WidgetWithChildrenShortcut,
                                                   ContinuousAction),
                                     Action::Hover);
    ContinuousLog log;
    log.watch(hover);
    // This move stays outside frame, so it must not begin the hover although the binding asks for
    // no input.
    QTest::mouseMove(handle, inOther());
    settle();
    QCOMPARE(log.begins, 0);
    QTest::mouseMove(handle, inFrame(10, 10));
    settle();
    QCOMPARE(log.begins, 1);
    // The test fixes that an update follows the begin, but not how many updates come, so later
    // checks compare against a count taken here.
    QVERIFY(log.kinds().startsWith("bu"));
    QCOMPARE(handler->activeHoverActionList(), QList<Action*>{hover});
    const int updates = int(log.kinds().count(QLatin1Char('u')));
    QTest::mouseMove(handle, inFrame(20, 20));
    settle();
    QVERIFY(log.kinds().count(QLatin1Char('u')) > updates);
    QTest::mouseMove(handle, inOther());
    settle();
    QCOMPARE(log.ends, 1);
    QVERIFY(handler->activeHoverActionList().isEmpty());
    QVERIFY(!log.brokenPairing);
}

// An exclusive action takes over from a running hover, and the hover returns when the exclusive
// action ends.
void TestHandlerContinuous::exclusiveActionEndsHover()
{
    Action* hover = createContinuous("Hover",
                                     ActionBinding(QKeySequence(), Qt::NoButton, Qt::WidgetWithChildrenShortcut,
                                                   ContinuousAction),
                                     Action::Hover | Action::Blocking);
    Action* move = createContinuous("Move", buttonBinding(Qt::RightButton), Action::Blocking);
    ContinuousLog hoverLog;
    hoverLog.watch(hover);
    QTest::mouseMove(handle, inFrame(10, 10));
    settle();
    QCOMPARE(hoverLog.begins, 1);
    QTest::mousePress(handle, Qt::RightButton, {}, inFrame(10, 10));
    settle();
    QCOMPARE(hoverLog.ends, 1);
    QCOMPARE(hoverLog.entries.last().other, move);
    // While the exclusive action runs, moves begin no hover.
    QTest::mouseMove(handle, inFrame(15, 15));
    settle();
    QCOMPARE(hoverLog.begins, 1);
    QTest::mouseRelease(handle, Qt::RightButton, {}, inFrame(15, 15));
    settle();
    // The pointer never left frame and the test sends no further move, so the release alone must
    // be enough to begin the hover again.
    QCOMPARE(hoverLog.begins, 2);
    QVERIFY(!hoverLog.brokenPairing);
}

void TestHandlerContinuous::hoverWithoutBindingNeverBegins()
{
    // The application-wide context matches wherever the pointer is, so if nothing begins, the
    // scope can't be the cause.
    Action* hover = createContinuous("Hover",
                                     ActionBinding(QKeySequence(), Qt::NoButton, Qt::ApplicationShortcut,
                                                   ContinuousAction),
                                     Action::Hover);
    // This was the action's one binding. An empty list of bindings must not be taken for a binding
    // that needs no input.
    hover->removeBinding(0);
    ContinuousLog log;
    log.watch(hover);
    QTest::mouseMove(handle, inFrame(10, 10));
    QTest::mouseMove(handle, inFrame(12, 12));
    QTest::mousePress(handle, Qt::LeftButton, {}, inFrame(12, 12));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inFrame(12, 12));
    settle();
    QCOMPARE(log.entries.size(), 0);
}

void TestHandlerContinuous::disabledActionReportsBlockingStates()
{
    ActionState locked(nullptr, "Window Locked", true);
    // The condition asks for locked to be false while it is true, so the action starts out
    // disabled.
    Action* move = createContinuous("Move", buttonBinding(Qt::RightButton), Action::Blocking, nullptr,
                                    ActionCondition(&locked, false));
    QVERIFY(!move->isEnabled());
    ContinuousLog log;
    log.watch(move);
    QSignalSpy blocked(&locked, &ActionState::blockedAction);
    QTest::mousePress(handle, Qt::RightButton, {}, inFrame());
    settle();
    // The signal has to come, but how often a single press reports it is left open. Its argument
    // lists the states that stand in the way.
    QVERIFY(blocked.count() >= 1);
    QCOMPARE(blocked.at(0).at(0).value<QList<ActionState*>>(), QList<ActionState*>{&locked});
    QCOMPARE(log.begins, 0);
    QCOMPARE(frame->mousePresses, 1); // a disabled action takes nothing
    QTest::mouseRelease(handle, Qt::RightButton, {}, inFrame());
    settle();
}

// If a release is lost, the handler still believes the button is held. The next move it sees has
// to correct that and end the action.
void TestHandlerContinuous::missedReleaseEndsAction()
{
    Action* move = createContinuous("Move", buttonBinding(Qt::RightButton), Action::Blocking);
    ContinuousLog log;
    log.watch(move);
    QTest::mousePress(handle, Qt::RightButton, {}, inFrame(10, 10));
    settle();
    QCOMPARE(log.begins, 1);

    // The release happens where the filter never sees it.
    QWindow elsewhere;
    elsewhere.resize(50, 50);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    QTest::mouseRelease(&elsewhere, Qt::RightButton, {}, QPoint(5, 5));
    settle();
    // Nothing has told the handler yet, so the action is still running at this point. The move
    // below arrives with no button held and reveals the lost release.
    QCOMPARE(log.ends, 0);

    QTest::mouseMove(handle, inFrame(20, 20));
    settle();
    QCOMPARE(log.ends, 1);
    QCOMPARE(handler->activeContinuousAction(), nullptr);
    QCOMPARE(handler->continuousInputState().buttons, Qt::MouseButtons());
}

void TestHandlerContinuous::keyRepeatKeepsDrag_data()
{
    // flagged sets the auto-repeat mark on the release and press pair, oneTimestamp gives both
    // events the same time, and begins is how often the drag is expected to begin in all.
    QTest::addColumn<bool>("flagged");
    QTest::addColumn<bool>("oneTimestamp");
    QTest::addColumn<int>("begins");
    QTest::newRow("repeat marked by the platform") << true << true << 1;
    // Under X11 the platform marks the pair only when the press is queued behind the release.
    QTest::newRow("unmarked release and press of one timestamp") << false << true << 1;
    // With no mark and timestamps of 900 and 901, the pair counts as the user letting go and
    // pressing again, so the drag ends and a second one begins.
    QTest::newRow("real release and press") << false << false << 2;
}

// The action needs C and the left button together. While the button stays down, the key sends a
// release and a press, as auto-repeat does, and the drag must survive that unless the pair is
// real.
void TestHandlerContinuous::keyRepeatKeepsDrag()
{
    QFETCH(bool, flagged);
    QFETCH(bool, oneTimestamp);
    QFETCH(int, begins);
    Action* crop = createContinuous("Crop", ActionBinding(QKeySequence(Qt::Key_C), Qt::LeftButton,
                                                          Qt::WindowShortcut, ContinuousAction));
    ContinuousLog log;
    log.watch(crop);
    // Key events are built by hand and sent straight to frame because the test needs to choose
    // their timestamp and auto-repeat mark.
    auto key = [this](QEvent::Type type, quint64 timestamp, bool repeat) {
        QKeyEvent event(type, Qt::Key_C, Qt::NoModifier, 0, 0, 0, type == QEvent::KeyPress ? "c" : "", repeat);
        event.setTimestamp(timestamp);
        QApplication::sendEvent(frame, &event);
    };
    key(QEvent::KeyPress, 500, false);
    settle();
    QTest::mousePress(handle, Qt::LeftButton, {}, inFrame(10, 10));
    settle();
    QTest::mouseMove(handle, inFrame(40, 40));
    settle();
    QCOMPARE(log.begins, 1);

    key(QEvent::KeyRelease, 900, flagged);
    key(QEvent::KeyPress, oneTimestamp ? 900 : 901, flagged);
    settle();
    QTest::mouseMove(handle, inFrame(60, 70));
    settle();
    QCOMPARE(log.begins, begins);
    QCOMPARE(handler->activeContinuousAction(), crop);
    QCOMPARE(handler->continuousInputState().key, int(Qt::Key_C));
    // The drag measures from where it began, not from where the repeat came.
    const QPointF start = begins == 1 ? global(inFrame(10, 10)) : global(inFrame(40, 40));
    // A pair taken for a repeat leaves the start at (10, 10). A real one starts the new drag at
    // (40, 40), where the pointer was when the key went down again.
    QCOMPARE(log.entries.last().data.startPos, start);

    QTest::mouseRelease(handle, Qt::LeftButton, {}, inFrame(60, 70));
    // The button release has already broken the combination and ended the drag, so this late key
    // release must not add another end.
    key(QEvent::KeyRelease, 1500, false);
    settle();
    QCOMPARE(log.ends, begins);
    QCOMPARE(handler->activeContinuousAction(), nullptr);
    QVERIFY(!log.brokenPairing);
}

void TestHandlerContinuous::deactivationEndsAction()
{
    Action* drag = createContinuous("Drag", buttonBinding(Qt::LeftButton));
    ContinuousLog log;
    log.watch(drag);
    QTest::mousePress(handle, Qt::LeftButton, {}, inFrame());
    settle();
    QCOMPARE(log.begins, 1);
    handler->resetInput();
    // Checked without settle(), so resetInput() has to end the action before it returns, even
    // though this action is not blocking.
    QCOMPARE(log.ends, 1);
    QCOMPARE(handler->triggerInputState().buttons, Qt::MouseButtons());
    QVERIFY(handler->continuousInputState().objects.isEmpty());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inFrame());
    settle();
    // The real release arrives after the reset and finds nothing active, so the count stays at
    // one.
    QCOMPARE(log.ends, 1);
}

void TestHandlerContinuous::dropActsAsRelease()
{
    Action* drag = createContinuous("Drag", buttonBinding(Qt::LeftButton));
    ContinuousLog log;
    log.watch(drag);
    QTest::mousePress(handle, Qt::LeftButton, {}, inFrame());
    settle();
    QCOMPARE(log.begins, 1);
    // The button goes up in a drag-and-drop loop the filter does not see; the drop ends the drag.
    QWindow elsewhere;
    elsewhere.resize(50, 50);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    // Lets the application know that the button is up, while the handler still counts it as held
    // until the drop arrives.
    QTest::mouseRelease(&elsewhere, Qt::LeftButton, {}, QPoint(5, 5));
    QMimeData data;
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    // The filter is called directly, and false means the drop goes on to its widget. The handler's
    // button state is corrected within the call; the queued end is checked after settle().
    QVERIFY(!handler->eventFilter(frame, &drop));
    QCOMPARE(handler->triggerInputState().buttons, Qt::MouseButtons());
    settle();
    QCOMPARE(log.ends, 1);
    // The end takes its position from the drop event, (20, 20) in frame, not from the press.
    QCOMPARE(log.entries.last().data.pos, QPointF(frame->mapToGlobal(QPoint(20, 20))));
}

void TestHandlerContinuous::deletingActiveActionFromItsSlot()
{
    // A QPointer turns null when the action is deleted, which lets the test see that the slot
    // really ran.
    QPointer<Action> first = createContinuous("First", buttonBinding(Qt::LeftButton));
    Action* second = createContinuous("Second", buttonBinding(Qt::LeftButton | Qt::RightButton));
    ContinuousLog secondLog;
    secondLog.watch(second);
    // Ending the first action deletes it; the transition must still begin the second one.
    connect(first, &Action::continuousEnd, this, [&] { delete first.data(); });
    QTest::mousePress(handle, Qt::LeftButton, {}, inFrame());
    settle();
    QCOMPARE(handler->activeContinuousAction(), first.data());
    QTest::mousePress(handle, Qt::RightButton, {}, inFrame());
    settle();
    QVERIFY(first.isNull());
    QCOMPARE(secondLog.begins, 1);
    // The predecessor was deleted by its own end slot, so the second action must be given null
    // instead of a pointer to it.
    QCOMPARE(secondLog.entries[0].other, nullptr);
    // After the right button goes up, the left one alone would match the first action again. That
    // action is gone, so the second one simply ends.
    QTest::mouseRelease(handle, Qt::RightButton, {}, inFrame());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inFrame());
    settle();
    QCOMPARE(secondLog.ends, 1);
    QCOMPARE(handler->activeContinuousAction(), nullptr);
}

void TestHandlerContinuous::movesOfOneTimestampEachCount_data()
{
    // The Blocking flag decides which way the moves take through the handler, and both ways must
    // count them alike.
    QTest::addColumn<bool>("blocking");
    QTest::newRow("handled at once") << true;
    QTest::newRow("queued") << false;
}

// Two moves the system reports within one millisecond are two moves: the drag ends where the
// pointer ended. One move passed on from the widget under the pointer to its parent stays one.
void TestHandlerContinuous::movesOfOneTimestampEachCount()
{
    QFETCH(bool, blocking);
    Action* drag = createContinuous("Drag", buttonBinding(Qt::RightButton), blocking ? Action::Blocking : Action::ActionFlags());
    ContinuousLog log;
    log.watch(drag);
    QTest::mousePress(handle, Qt::RightButton, {}, inFrame(10, 10));
    settle();
    QCOMPARE(log.kinds(), QString("b"));

    // Keeps the low 30 bits, so the value fits even where ulong has 32 bits. Both moves below
    // share it.
    const ulong timestamp = ulong(QDateTime::currentMSecsSinceEpoch() & 0x3fffffff);
    for (const QPoint& local : {QPoint(20, 15), QPoint(30, 25)}) {
        // The frame leaves moves to its parent, so the window sees each one again.
        QMouseEvent move(QEvent::MouseMove, local, QPointF(frame->mapToGlobal(local)), Qt::NoButton,
                         Qt::RightButton, Qt::NoModifier);
        move.setTimestamp(timestamp);
        QApplication::sendEvent(frame, &move);
    }
    settle();
    // Each move is seen twice, by frame and then by window. Merging moves by timestamp alone would
    // give bu, and counting every sighting would give buuuu; two moves must give buu.
    QCOMPARE(log.kinds(), QString("buu"));
    QCOMPARE(log.entries.last().data.pos, QPointF(frame->mapToGlobal(QPoint(30, 25))));
    QCOMPARE(log.entries.last().data.lastPos, QPointF(frame->mapToGlobal(QPoint(20, 15))));
    QTest::mouseRelease(handle, Qt::RightButton, {}, inFrame(30, 25));
    settle();
    QVERIFY(!log.brokenPairing);
}


// Supplies a main() that creates the application object, so qApp exists before init() runs. The
// moc file included after it is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestHandlerContinuous)
#include "tst_handler_continuous.moc"
