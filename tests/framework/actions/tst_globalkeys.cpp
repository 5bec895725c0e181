/*
 * Runs system-wide shortcuts from input to triggered action with a fake input source in place of
 * the platform's. init installs a factory for FakeSource; the handler creates a source when an
 * action gets a global binding, passes it the combinations to observe and reacts to its signals.
 * The source works on its own thread, so a mutex guards the record of the running source and its
 * combinations, events are queued through inject, and the tests poll for results. cleanup checks
 * that no source outlives the handler.
 */
#include "helper_HandlerFixture.h"

#include "actions/ActionState.h"
#include "actions/GlobalKeyEventHandler.h"
#include "actions/KeyListener.h"
#include "platform/GlobalInputSource.h"

#include <QMutex>
#include <QSignalSpy>

// A system-wide input source the test drives by hand.
class FakeSource : public GlobalInputSource
{
    Q_OBJECT

public:
    FakeSource() { ++alive; }
    ~FakeSource() override
    {
        --alive;
        QMutexLocker lock(&mutex);
        // Just the source that is still the current one clears the record, so one destroyed late
        // cannot wipe the entries of its successor.
        if (current == this) {
            current = nullptr;
            combinations.clear();
        }
    }
    QString start() override
    {
        QMutexLocker lock(&mutex);
        // Recorded even when startError is set, so a source whose start fails can still be found.
        current = this;
        return startError;
    }
    QString setCombinations(const QList<GlobalKeyCombination>& list) override
    {
        QMutexLocker lock(&mutex);
        // The new list replaces the old one completely, so an empty list means there is nothing
        // left to observe.
        combinations = list;
        return QString();
    }

    static FakeSource* started()
    {
        QMutexLocker lock(&mutex);
        return current;
    }
    static QList<GlobalKeyCombination> lastCombinations()
    {
        QMutexLocker lock(&mutex);
        return combinations;
    }
    // Runs on the source's thread, as the real sources report.
    static void inject(std::function<void(FakeSource*)> step)
    {
        FakeSource* source = started();
        // QVERIFY returns from inject alone, not from the test that called it. Tests therefore
        // wait for started() before they inject.
        QVERIFY(source);
        // With the source as context object, the queued call runs on the source's thread and is
        // dropped if the source is gone by then. Signals emitted within one step keep their order.
        QMetaObject::invokeMethod(source, [source, step] { step(source); }, Qt::QueuedConnection);
    }

    // Atomic, because the constructor and destructor change it without the mutex while the tests
    // read it from their own thread.
    static inline QAtomicInt alive = 0;
    static inline QString startError;
    static inline QMutex mutex;
    static inline FakeSource* current = nullptr;
    static inline QList<GlobalKeyCombination> combinations;
};

class TestGlobalKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void trackerRules_data();
    void trackerRules();
    void hotkeyTriggersWithGlobalSource();
    void disabledHotkeyReportsBlockingStates();
    void sourceFollowsGlobalBindings();
    void filterSkipsGlobalBindings();
    void failedStartReachesErrorSignal();
    void unavailablePlatformReachesErrorSignal();

private:
    ActionHandler* handler = nullptr;
    QWidget* window = nullptr;
};

void TestGlobalKeys::init()
{
    FakeSource::startError.clear();
    // Installed before a test creates its first global binding, which is when a source is made.
    GlobalInputSource::setFactory([] { return new FakeSource; });
    handler = new ActionHandler(qApp);
    window = new QWidget;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestGlobalKeys::cleanup()
{
    delete window;
    window = nullptr;
    delete handler;
    handler = nullptr;
    GlobalInputSource::setFactory(nullptr);
    // Read without waiting, so deleting the handler must already have destroyed its source.
    QCOMPARE(FakeSource::alive.loadRelaxed(), 0);
}

namespace {
// Turns one keysPressed signal into short text for the table. Native key 75 with Key_K, Ctrl held
// and no button becomes 75/4b/C/0.
QString describe(const QList<QVariant>& args)
{
    QString mods;
    const auto m = args.at(2).value<Qt::KeyboardModifiers>();
    if (m & Qt::ControlModifier)
        mods += 'C';
    if (m & Qt::ShiftModifier)
        mods += 'S';
    const auto b = args.at(3).value<Qt::MouseButtons>();
    return QStringLiteral("%1/%2/%3/%4")
        .arg(args.at(0).toInt())
        .arg(QString::number(args.at(1).value<Qt::Key>(), 16))
        .arg(mods)
        .arg(int(b));
}
}

void TestGlobalKeys::trackerRules_data()
{
    // Steps: kp/kr key press/release (C control, S shift, or a letter), bp/br left button, reset.
    // Reports: native key/Qt key in hex/modifiers/buttons.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("reports");
    // A modifier on its own reports -1 and 0 for the key. K is reported on its first press, and
    // the repeats after it stay silent.
    QTest::newRow("ctrl then K, K repeats")
        << "kp:C kp:K kp:K kp:K" << QStringList{"-1/0/C/0", "75/4b/C/0"};
    QTest::newRow("held modifier repeats silently") << "kp:C kp:C kp:S" << QStringList{"-1/0/C/0", "-1/0/CS/0"};
    // A is not released here, yet its next press reports again because another key went up in
    // between. The replacement turns 65/41/0 into 65/41//0, with an empty field for the modifiers.
    QTest::newRow("release of another key re-arms repeat")
        << "kp:A kp:B kr:B kp:A" << QStringList{"65/41/0", "66/42/0", "65/41/0"}.replaceInStrings("/0", "//0");
    // Mouse buttons do not repeat by themselves, so a second press means that the release was
    // missed, and it counts as new.
    QTest::newRow("lost button release reports again") << "bp bp" << QStringList{"-1/0//1", "-1/0//1"};
    QTest::newRow("reset forgets the held key") << "kp:K reset kp:K" << QStringList{"75/4b//0", "75/4b//0"};
    QTest::newRow("releases never report") << "kp:C kr:C br kr:K" << QStringList{"-1/0/C/0"};
    QTest::newRow("modifier release clears it") << "kp:C kr:C kp:K" << QStringList{"-1/0/C/0", "75/4b//0"};
}

void TestGlobalKeys::trackerRules()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, reports);
    GlobalInputSource::setFactory([] { return new FakeSource; });
    // Uses a listener of its own. The handler from init has no global binding in this test and so
    // starts no source. The listener goes away at the end of the row, before cleanup counts the
    // sources.
    KeyListener listener;
    QSignalSpy spy(&listener, &KeyListener::keysPressed);
    listener.installHooks();
    QVERIFY(listener.hooksInstalled());
    FakeSource* source = FakeSource::started();
    QVERIFY(source);
    for (const QString& step : steps.split(' ')) {
        if (step == "bp" || step == "br") {
            // Emitted straight from the test instead of through inject. The spy is read right
            // after the loop without waiting, so the reports have to arrive during the emit.
            Q_EMIT source->buttonEvent(step == "bp", Qt::LeftButton);
        } else if (step == "reset") {
            listener.resetState();
        } else {
            const bool press = step.startsWith("kp");
            // The character after "kp:" or "kr:". C and S stand for the modifiers and cannot be
            // used as letters; other letters give their own code as both native and Qt key, such
            // as 75 for K.
            const QChar k = step.at(3);
            const int key = k == 'C' ? int(Qt::Key_Control) : k == 'S' ? int(Qt::Key_Shift) : int(k.unicode());
            const int native = k == 'C' ? 17 : k == 'S' ? 16 : int(k.unicode());
            Q_EMIT source->keyEvent(press, native, key);
        }
    }
    QStringList got;
    for (const QList<QVariant>& args : std::as_const(spy))
        got.append(describe(args));
    QCOMPARE(got, reports);
}

void TestGlobalKeys::hotkeyTriggersWithGlobalSource()
{
    const ActionBinding global(QKeySequence(Qt::CTRL | Qt::Key_G), Qt::NoButton, SystemGlobalShortcut, TriggerAction);
    Action* first = handler->createAction("G1", TrString("T", "G1"), window, global, ActionCondition(), {},
                                          TrString());
    Action* second = handler->createAction("G2", TrString("T", "G2"), window, global, ActionCondition(), {},
                                           TrString());
    QList<int> sources;
    // The trigger source is read inside the slot because it holds just for the duration of the
    // trigger: 1 is recorded here, while a later read gives 2.
    connect(first, &QAction::triggered, this, [&] { sources.append(first->triggerSource()); });
    connect(second, &QAction::triggered, this, [&] { sources.append(second->triggerSource()); });
    QTRY_VERIFY(FakeSource::started());
    // Two actions with the same hotkey lead to a single combination for the source.
    QTRY_COMPARE(FakeSource::lastCombinations().size(), 1);
    QCOMPARE(FakeSource::lastCombinations().first().key, int(Qt::Key_G));
    QCOMPARE(FakeSource::lastCombinations().first().modifiers, Qt::KeyboardModifiers(Qt::ControlModifier));
    QVERIFY(!handler->globalHandlerError().isSet());

    FakeSource::inject([](FakeSource* s) {
        // No press of Ctrl is sent, so the listener learns about it from this signal, which has to
        // come before the key.
        Q_EMIT s->modifiersObserved(Qt::ControlModifier);
        Q_EMIT s->keyEvent(true, 42, Qt::Key_G);
    });
    // One hotkey triggers every matching action once, each as a global trigger.
    QTRY_COMPARE(sources, (QList<int>{1, 1}));
    QCOMPARE(first->triggerSource(), 2);
    // After the trigger the input state is back to no key, -1 and 0.
    QCOMPARE(handler->triggerInputState().nativeKey, -1);
    QCOMPARE(handler->triggerInputState().key, 0);

    // A hotkey without Ctrl matches nothing.
    FakeSource::inject([](FakeSource* s) {
        // G has to go up first. Otherwise the next press would count as a repeat and stay silent,
        // and the missing Ctrl would not be what is tested.
        Q_EMIT s->keyEvent(false, 42, Qt::Key_G);
        Q_EMIT s->modifiersObserved(Qt::NoModifier);
        Q_EMIT s->keyEvent(true, 42, Qt::Key_G);
    });
    // There is no signal to wait for when nothing should happen, so this gives the queued events
    // time to arrive.
    QTest::qWait(50);
    QCOMPARE(sources.size(), 2);
}

void TestGlobalKeys::disabledHotkeyReportsBlockingStates()
{
    // The state is true and the condition needs it to be false, so the action is disabled from the
    // start.
    ActionState locked(nullptr, "Locked", true);
    const ActionBinding global(QKeySequence(Qt::Key_F9), Qt::NoButton, SystemGlobalShortcut, TriggerAction);
    Action* action = handler->createAction("G", TrString("T", "G"), window, global,
                                           ActionCondition(&locked, false), {}, TrString());
    QSignalSpy triggered(action, &QAction::triggered);
    QSignalSpy blocked(&locked, &ActionState::blockedAction);
    QTRY_VERIFY(FakeSource::started());
    FakeSource::inject([](FakeSource* s) { Q_EMIT s->keyEvent(true, 120, Qt::Key_F9); });
    // Waiting for the blocked signal first shows that the press was handled, so the zero below is
    // not just an early look.
    QTRY_COMPARE(blocked.count(), 1);
    QCOMPARE(triggered.count(), 0);
}

void TestGlobalKeys::sourceFollowsGlobalBindings()
{
    const ActionBinding global(QKeySequence(Qt::Key_F9), Qt::NoButton, SystemGlobalShortcut, TriggerAction);
    Action* action = handler->createAction("G", TrString("T", "G"), window, keyBinding(QKeySequence(Qt::Key_F8)),
                                           ActionCondition(), {}, TrString());
    // Gives the event loop time to start a source, which an ordinary binding on F8 must not cause.
    QTest::qWait(20);
    QCOMPARE(FakeSource::alive.loadRelaxed(), 0);
    action->addBinding(global);
    QTRY_COMPARE(FakeSource::alive.loadRelaxed(), 1);
    // Index 1 is the global binding added above; the ordinary one stays at index 0.
    action->removeBinding(1);
    // The last global binding gone, the source and its thread work stop at once.
    QCOMPARE(FakeSource::alive.loadRelaxed(), 0);
    QVERIFY(!handler->globalHandlerError().isSet());

    // Removing the action itself keeps the source, with nothing left to observe.
    action->addBinding(global);
    QTRY_COMPARE(FakeSource::alive.loadRelaxed(), 1);
    // Waits until the combination has reached the source, or the empty list checked at the end
    // could simply be the one from the start.
    QTRY_COMPARE(FakeSource::lastCombinations().size(), 1);
    delete action;
    QCOMPARE(FakeSource::alive.loadRelaxed(), 1);
    // The source is told on its own thread, so the list empties a little later and has to be
    // polled.
    QTRY_VERIFY(FakeSource::lastCombinations().isEmpty());
}

void TestGlobalKeys::filterSkipsGlobalBindings()
{
    auto* target = new RecordingWidget(window);
    const ActionBinding global(QKeySequence(Qt::Key_F9), Qt::NoButton, SystemGlobalShortcut, TriggerAction);
    Action* action = handler->createAction("G", TrString("T", "G"), window, global, ActionCondition(), {},
                                           TrString());
    QSignalSpy triggered(action, &QAction::triggered);
    // These are ordinary key events inside the window, and the fake source reports nothing. If the
    // window's filter also handled global bindings, one real press could trigger the action twice.
    sendKey(target, QEvent::KeyPress, Qt::Key_F9);
    sendKey(target, QEvent::KeyRelease, Qt::Key_F9);
    QCOMPARE(triggered.count(), 0);
    // The press has to reach the widget as if the binding did not exist.
    QCOMPARE(target->keyPresses, 1);
}

void TestGlobalKeys::failedStartReachesErrorSignal()
{
    // Set before the action is created, because its global binding is what starts the source.
    FakeSource::startError = QStringLiteral("no hooks for you");
    QSignalSpy errors(handler, &ActionHandler::globalHandlerErrorEncountered);
    const ActionBinding global(QKeySequence(Qt::Key_F9), Qt::NoButton, SystemGlobalShortcut, TriggerAction);
    Action* action = handler->createAction("G", TrString("T", "G"), window, global, ActionCondition(), {},
                                           TrString());
    // Returns as soon as the signal arrives; the 20 seconds are just the upper limit.
    QVERIFY(errors.wait(20000));
    const Error error = errors.at(0).at(0).value<Error>();
    QVERIFY(error.isSet());
    QVERIFY2(error.message().contains("no hooks for you", Qt::CaseInsensitive), qPrintable(error.message()));
    QVERIFY(handler->globalHandlerError().isSet());
    // The source stays, with the bindings.
    QVERIFY(action->isEnabled());
    QCOMPARE(FakeSource::alive.loadRelaxed(), 1);
}

void TestGlobalKeys::unavailablePlatformReachesErrorSignal()
{
    // Takes away the factory from init, so the handler has to fall back on what the platform
    // offers.
    GlobalInputSource::setFactory(nullptr);
    QSignalSpy errors(handler, &ActionHandler::globalHandlerErrorEncountered);
    const ActionBinding global(QKeySequence(Qt::Key_F9), Qt::NoButton, SystemGlobalShortcut, TriggerAction);
    handler->createAction("G", TrString("T", "G"), window, global, ActionCondition(), {}, TrString());
    QVERIFY(errors.wait(20000));
    // The message has to name the platform, so this test expects to run on Qt's offscreen
    // platform.
    QVERIFY(errors.at(0).at(0).value<Error>().message().contains("offscreen"));
}

QTEST_MAIN(TestGlobalKeys)
#include "tst_globalkeys.moc"
