/*
 * Checks which trigger action an ActionHandler fires for key, mouse, wheel, tablet and context
 * menu events, and whether the event still reaches its widget. A test registers actions on the
 * window or one of its widgets, sends events, and compares the count of triggered signals with
 * what the recording widgets received. A press that fires is consumed and other presses are
 * delivered, so the two counts complement each other. Key presses are followed by releases as a
 * rule, because the handler remembers held keys and matches later presses against them.
 */
#include "helper_HandlerFixture.h"

#include "actions/ActionState.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabletEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

// Key, mouse, wheel and tablet input reaching the application-wide filter.
class TestHandlerInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void keyPressFiresEnabledActionAndConsumes_data();
    void keyPressFiresEnabledActionAndConsumes();
    void keyReleaseNeverFires();
    void bindingEditedAfterRegistrationApplies();
    void autoRepeatFiresAgain();
    void firstKeyOfSequenceFires();
    void modifierOnlyBinding();
    void disabledActionReportsBlockingStates();
    void untriggerableBindingLetsNextActionFire();
    void mouseButtonFiresTrigger_data();
    void mouseButtonFiresTrigger();
    void lineEditKeepsEditingInput_data();
    void lineEditKeepsEditingInput();
    void shortcutFilters_data();
    void shortcutFilters();
    void removedShortcutFilterNoLongerApplies();
    void nearestActionTakesSharedKey_data();
    void nearestActionTakesSharedKey();
    void widgetContextChoosesReceiver();
    void windowContextStaysInItsWindow();
    void wheelAndTabletDoNotFireTriggers();
    void contextMenuEvents_data();
    void contextMenuEvents();
    void actionDeletedByTriggerIsSafe();
    void keysHeldWhenAModalDialogOpensAreForgotten();

private:
    ActionHandler* handler = nullptr;
    QWidget* window = nullptr;
    // first and second count the input that gets through to them, and edit is a real line edit
    // that needs some keys and clicks for itself.
    RecordingWidget* first = nullptr;
    RecordingWidget* second = nullptr;
    QLineEdit* edit = nullptr;
};

void TestHandlerInput::init()
{
    handler = new ActionHandler(qApp);
    window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    first = new RecordingWidget(window);
    second = new RecordingWidget(window);
    edit = new QLineEdit(window);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(edit);
    window->resize(200, 300);
    window->show();
    // Window and widget contexts depend on real, visible widgets, so a test doesn't start until
    // the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestHandlerInput::cleanup()
{
    // Destroys the widgets and the actions parented to them while the handler is still there.
    delete window;
    window = nullptr;
    delete handler;
    handler = nullptr;
}

void TestHandlerInput::keyPressFiresEnabledActionAndConsumes_data()
{
    // A row gives the binding, the key and modifiers that are sent, and whether they match. Enum
    // values travel as int and are cast back in the test.
    QTest::addColumn<QKeySequence>("binding");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("fires");

    QTest::newRow("plain key") << QKeySequence(Qt::Key_K) << int(Qt::Key_K) << 0 << true;
    QTest::newRow("ctrl key") << QKeySequence(Qt::CTRL | Qt::Key_K) << int(Qt::Key_K) << int(Qt::ControlModifier)
                              << true;
    // Modifiers have to match exactly. This row lacks one the binding asks for, and the next row
    // holds one it doesn't ask for; neither may fire.
    QTest::newRow("modifier missing") << QKeySequence(Qt::CTRL | Qt::Key_K) << int(Qt::Key_K) << 0 << false;
    QTest::newRow("extra modifier") << QKeySequence(Qt::Key_K) << int(Qt::Key_K) << int(Qt::ShiftModifier) << false;
    QTest::newRow("other key") << QKeySequence(Qt::Key_J) << int(Qt::Key_K) << 0 << false;
    QTest::newRow("function key") << QKeySequence(Qt::Key_F5) << int(Qt::Key_F5) << 0 << true;
    // The keypad flag tells where a key sits, and it is dropped before matching, so Home on the
    // keypad fires a binding for Home.
    QTest::newRow("keypad flag ignored") << QKeySequence(Qt::Key_Home) << int(Qt::Key_Home)
                                         << int(Qt::KeypadModifier) << true;
}

void TestHandlerInput::keyPressFiresEnabledActionAndConsumes()
{
    QFETCH(QKeySequence, binding);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, fires);

    Action* action = handler->createAction("Act", TrString("T", "Act"), first, keyBinding(binding),
                                           ActionCondition(), {}, TrString());
    // Starts at -1 so that a slot that never ran can't be mistaken for a source of 0.
    int source = -1;
    int count = 0;
    connect(action, &QAction::triggered, this, [&] {
        ++count;
        source = action->triggerSource();
    });
    sendKey(first, QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(count, fires ? 1 : 0);
    // A fired binding consumes the press; anything else reaches the widget.
    QCOMPARE(first->keyPresses, fires ? 0 : 1);
    if (fires) {
        // The source is valid only during the trigger: the slot reads 0, and after the signal the
        // action is back at 2. This is why the slot copies it.
        QCOMPARE(source, 0);
        QCOMPARE(action->triggerSource(), 2);
    }
    sendKey(first, QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
}

void TestHandlerInput::keyReleaseNeverFires()
{
    Action* action = handler->createAction("Act", TrString("T", "Act"), first, keyBinding(QKeySequence(Qt::Key_K)),
                                           ActionCondition(), {}, TrString());
    QSignalSpy spy(action, &QAction::triggered);
    sendKey(first, QEvent::KeyRelease, Qt::Key_K);
    QCOMPARE(spy.count(), 0);
    // A release that belongs to no fired press isn't consumed and reaches the widget.
    QCOMPARE(first->keyReleases, 1);
}

void TestHandlerInput::bindingEditedAfterRegistrationApplies()
{
    // The filter must follow bindings that the key-binding editor changes after the action exists.
    Action* action = handler->createAction("Act", TrString("T", "Act"), first, keyBinding(QKeySequence(Qt::Key_K)),
                                           ActionCondition(), {}, TrString());
    QSignalSpy spy(action, &QAction::triggered);
    // Sends the release as well, so that no key stays held and gets in the way of the next press.
    auto press = [this](int key) {
        sendKey(first, QEvent::KeyPress, key);
        sendKey(first, QEvent::KeyRelease, key);
    };
    press(Qt::Key_K);
    QCOMPARE(spy.count(), 1);

    // Replaces K at index 0 with L. Of the two presses that follow only L may fire, which takes
    // the count from 1 to 2.
    action->setBinding(keyBinding(QKeySequence(Qt::Key_L)), 0);
    press(Qt::Key_K);
    press(Qt::Key_L);
    QCOMPARE(spy.count(), 2);

    action->addBinding(keyBinding(QKeySequence(Qt::Key_M)));
    press(Qt::Key_M);
    QCOMPARE(spy.count(), 3);

    // Index 0 is L, and M from index 1 stays. Pressing L must now leave the count at 3.
    action->removeBinding(0);
    press(Qt::Key_L);
    QCOMPARE(spy.count(), 3);

    // A second action registered later with the same input as a removed one.
    Action* other = handler->createAction("Other", TrString("T", "Other"), first, keyBinding(QKeySequence(Qt::Key_L)),
                                          ActionCondition(), {}, TrString());
    QSignalSpy otherSpy(other, &QAction::triggered);
    press(Qt::Key_L);
    // The input freed by the removal must find its new owner, not a leftover entry of the old
    // action.
    QCOMPARE(otherSpy.count(), 1);
}

// Auto-repeated presses arrive without a release between them, and each one has to fire: one real
// press and two repeats make three.
void TestHandlerInput::autoRepeatFiresAgain()
{
    Action* action = handler->createAction("Act", TrString("T", "Act"), first, keyBinding(QKeySequence(Qt::Key_K)),
                                           ActionCondition(), {}, TrString());
    QSignalSpy spy(action, &QAction::triggered);
    sendKey(first, QEvent::KeyPress, Qt::Key_K);
    sendKey(first, QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, true);
    sendKey(first, QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, true);
    QCOMPARE(spy.count(), 3);
    sendKey(first, QEvent::KeyRelease, Qt::Key_K);
}

void TestHandlerInput::firstKeyOfSequenceFires()
{
    // The binding has two steps, Ctrl+K and then X, but the handler matches just the first and
    // fires without waiting for X.
    Action* action = handler->createAction("Act", TrString("T", "Act"), first,
                                           keyBinding(QKeySequence(QKeyCombination(Qt::CTRL | Qt::Key_K), QKeyCombination(Qt::Key_X))),
                                           ActionCondition(), {}, TrString());
    QSignalSpy spy(action, &QAction::triggered);
    // As on the window systems, a modifier key's own event carries the state before it; Qt adds it.
    sendKey(first, QEvent::KeyPress, Qt::Key_Control);
    QCOMPARE(spy.count(), 0);
    sendKey(first, QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(spy.count(), 1);
    // After firing, the snapshot still shows K and Ctrl as held, since neither has been released
    // yet.
    QCOMPARE(handler->triggerInputState().key, int(Qt::Key_K));
    QCOMPARE(handler->triggerInputState().modifiers, Qt::KeyboardModifiers(Qt::ControlModifier));
    sendKey(first, QEvent::KeyRelease, Qt::Key_K, Qt::ControlModifier);
    sendKey(first, QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
}

void TestHandlerInput::modifierOnlyBinding()
{
    // Key 0 in the combination stands for no key, so the binding is Shift alone.
    Action* action = handler->createAction("Shift", TrString("T", "Shift"), first,
                                           keyBinding(QKeySequence(QKeyCombination(Qt::ShiftModifier, Qt::Key(0)))),
                                           ActionCondition(), {}, TrString());
    QSignalSpy spy(action, &QAction::triggered);
    sendKey(first, QEvent::KeyPress, Qt::Key_Shift);
    QCOMPARE(spy.count(), 1);
    sendKey(first, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);

    // With another key held the snapshot carries that key, so the bare modifier no longer matches.
    sendKey(first, QEvent::KeyPress, Qt::Key_J);
    sendKey(first, QEvent::KeyPress, Qt::Key_Shift);
    // J is held when Shift goes down, so the snapshot is Shift with J and the count stays at 1.
    QCOMPARE(spy.count(), 1);
    sendKey(first, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    sendKey(first, QEvent::KeyRelease, Qt::Key_J);
}

void TestHandlerInput::disabledActionReportsBlockingStates()
{
    ActionState locked(nullptr, "Locked", true);
    ActionState loading(nullptr, "Loading", true);
    // Both states have to be false and both are true, so each of them blocks the action on its
    // own.
    const ActionCondition condition =
        ActionCondition(&locked, false) && ActionCondition(&loading, false);
    Action* action = handler->createAction("Act", TrString("T", "Act"), first, keyBinding(QKeySequence(Qt::Key_K)),
                                           condition, {}, TrString());
    QVERIFY(!action->isEnabled());
    QSignalSpy triggered(action, &QAction::triggered);
    QSignalSpy lockedSpy(&locked, &ActionState::blockedAction);
    QSignalSpy loadingSpy(&loading, &ActionState::blockedAction);

    sendKey(first, QEvent::KeyPress, Qt::Key_K);
    QCOMPARE(triggered.count(), 0);
    // Every blocking state sends the signal once for the press. Its argument is the complete list
    // of reasons, in the order the condition names them, not just the sender.
    QCOMPARE(lockedSpy.count(), 1);
    QCOMPARE(loadingSpy.count(), 1);
    const auto reasons = lockedSpy.at(0).at(0).value<QList<ActionState*>>();
    QCOMPARE(reasons, (QList<ActionState*>{&locked, &loading}));
    // A blocked press is not consumed.
    QCOMPARE(first->keyPresses, 1);
    sendKey(first, QEvent::KeyRelease, Qt::Key_K);

    locked.setValue(false);
    loading.setValue(false);
    sendKey(first, QEvent::KeyPress, Qt::Key_K);
    QCOMPARE(triggered.count(), 1);
    // Still 1 from the first press: an action that fires reports no blocking states.
    QCOMPARE(lockedSpy.count(), 1);
    sendKey(first, QEvent::KeyRelease, Qt::Key_K);
}

void TestHandlerInput::untriggerableBindingLetsNextActionFire()
{
    ActionState gate(nullptr, "Gate", false);
    // The condition sits on the binding, not on the action. The action itself stays enabled, but
    // this binding can't trigger while gate is false.
    ActionBinding gated = keyBinding(QKeySequence(Qt::Key_K));
    gated.setCondition(ActionCondition(&gate, true));
    Action* blocked = handler->createAction("A", TrString("T", "A"), first, gated, ActionCondition(), {}, TrString());
    Action* other = handler->createAction("B", TrString("T", "B"), first, keyBinding(QKeySequence(Qt::Key_K)),
                                          ActionCondition(), {}, TrString());
    QSignalSpy blockedSpy(blocked, &QAction::triggered);
    QSignalSpy otherSpy(other, &QAction::triggered);
    sendKey(first, QEvent::KeyPress, Qt::Key_K);
    QCOMPARE(blockedSpy.count(), 0);
    // The first match can't trigger, so the search has to go on to the second action instead of
    // dropping the key.
    QCOMPARE(otherSpy.count(), 1);
    sendKey(first, QEvent::KeyRelease, Qt::Key_K);

    // Of two triggerable matches, the one registered first wins, every time.
    gate.setValue(true);
    sendKey(first, QEvent::KeyPress, Qt::Key_K);
    // With the gate open both actions could fire. Only the first registered does, so its count
    // rises from 0 to 1 while the other stays at 1.
    QCOMPARE(blockedSpy.count(), 1);
    QCOMPARE(otherSpy.count(), 1);
    sendKey(first, QEvent::KeyRelease, Qt::Key_K);
}

void TestHandlerInput::mouseButtonFiresTrigger_data()
{
    QTest::addColumn<int>("bindingButtons");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("fires");
    QTest::newRow("middle") << int(Qt::MiddleButton) << int(Qt::MiddleButton) << 0 << true;
    QTest::newRow("other button") << int(Qt::MiddleButton) << int(Qt::RightButton) << 0 << false;
    // The binding names no modifier, so a held Ctrl prevents the match, just as it does for keys.
    QTest::newRow("modifier held") << int(Qt::MiddleButton) << int(Qt::MiddleButton) << int(Qt::ControlModifier)
                                   << false;
}

void TestHandlerInput::mouseButtonFiresTrigger()
{
    QFETCH(int, bindingButtons);
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, fires);
    // The type is given explicitly because buttonBinding() makes a continuous binding when it is
    // left out, and that would not trigger on a press.
    Action* action = handler->createAction("Click", TrString("T", "Click"), first,
                                           buttonBinding(Qt::MouseButtons(bindingButtons), QKeySequence(),
                                                         Qt::WindowShortcut, TriggerAction),
                                           ActionCondition(), {}, TrString());
    QSignalSpy spy(action, &QAction::triggered);
    QTest::mousePress(first, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(spy.count(), fires ? 1 : 0);
    QCOMPARE(first->mousePresses, fires ? 0 : 1);
    QTest::mouseRelease(first, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers));
    // Checked again after the release: a trigger action fires on the press and not a second time
    // when the button goes up.
    QCOMPARE(spy.count(), fires ? 1 : 0);
}

void TestHandlerInput::lineEditKeepsEditingInput_data()
{
    QTest::addColumn<bool>("mouse");
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("fires");
    // K, Left and the left click are input the line edit uses itself, so they must not fire. F5
    // and the right click are left to the actions.
    QTest::newRow("printable key") << false << int(Qt::Key_K) << false;
    QTest::newRow("arrow key") << false << int(Qt::Key_Left) << false;
    QTest::newRow("function key") << false << int(Qt::Key_F5) << true;
    QTest::newRow("left click") << true << int(Qt::LeftButton) << false;
    QTest::newRow("right click") << true << int(Qt::RightButton) << true;
}

void TestHandlerInput::lineEditKeepsEditingInput()
{
    QFETCH(bool, mouse);
    QFETCH(int, input);
    QFETCH(bool, fires);
    const ActionBinding binding = mouse ? buttonBinding(Qt::MouseButtons(input), QKeySequence(), Qt::WindowShortcut,
                                                        TriggerAction)
                                        : keyBinding(QKeySequence(input));
    // The action sits on the window, so its context includes the line edit. Where it doesn't fire,
    // the reason is the line edit's claim and not the scope.
    Action* action =
        handler->createAction("Act", TrString("T", "Act"), window, binding, ActionCondition(), {}, TrString());
    QSignalSpy spy(action, &QAction::triggered);
    if (mouse) {
        QTest::mousePress(edit, Qt::MouseButton(input));
        QTest::mouseRelease(edit, Qt::MouseButton(input));
    } else {
        // A key that the line edit keeps must not enter the snapshot either, or it would count as
        // held for later matches.
        const int keyBefore = handler->triggerInputState().key;
        sendKey(edit, QEvent::KeyPress, input);
        if (!fires) // the line edit keeps the key and the snapshot is left alone
            QCOMPARE(handler->triggerInputState().key, keyBefore);
        sendKey(edit, QEvent::KeyRelease, input);
    }
    QCOMPARE(spy.count(), fires ? 1 : 0);
}

void TestHandlerInput::shortcutFilters_data()
{
    // result is the filter's answer, inScope tells whether the filter covers the receiving widget,
    // fires is whether the action triggers, and delivered is whether the widget gets the press.
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("inScope");
    QTest::addColumn<bool>("fires");
    QTest::addColumn<bool>("delivered");
    QTest::newRow("block actions") << int(ActionHandler::BlockActions) << true << false << true;
    // Expects the same as Pass, because blocking input doesn't stop an action. The action fires
    // and consumes the press, so the widget sees nothing in either case.
    QTest::newRow("block input") << int(ActionHandler::BlockInput) << true << true << false;
    QTest::newRow("pass") << int(ActionHandler::Pass) << true << true << false;
    // The filter would block, but it covers only the second widget while the key goes to the
    // first, so it isn't asked and the action fires.
    QTest::newRow("out of scope") << int(ActionHandler::BlockActions) << false << true << false;
}

void TestHandlerInput::shortcutFilters()
{
    QFETCH(int, result);
    QFETCH(bool, inScope);
    QFETCH(bool, fires);
    QFETCH(bool, delivered);
    Action* action = handler->createAction("Act", TrString("T", "Act"), window, keyBinding(QKeySequence(Qt::Key_K)),
                                           ActionCondition(), {}, TrString());
    QSignalSpy spy(action, &QAction::triggered);
    QObject owner;
    int asked = 0;
    Qt::Key askedKey = Qt::Key_unknown;
    ActionHandler::ShortcutFilters filters;
    // Counts the calls and keeps the key, so the test can tell a filter that allowed the key from
    // one that was never asked.
    filters.keyFilter = [&](Qt::KeyboardModifiers, Qt::Key key) {
        ++asked;
        askedKey = key;
        return ActionHandler::ShortcutFilterResult(result);
    };
    // The scope is the window, which contains the receiver, or second, which is its sibling.
    handler->addShortcutFilter(&owner, inScope ? static_cast<QObject*>(window) : second, filters);
    sendKey(first, QEvent::KeyPress, Qt::Key_K);
    QCOMPARE(asked, inScope ? 1 : 0);
    if (inScope)
        QCOMPARE(askedKey, Qt::Key_K);
    QCOMPARE(spy.count(), fires ? 1 : 0);
    QCOMPARE(first->keyPresses, delivered ? 1 : 0);
    sendKey(first, QEvent::KeyRelease, Qt::Key_K);
    // The filter refers to locals of this function by reference, so it is taken out before they go
    // out of scope.
    handler->removeShortcutFilter(&owner);
}

void TestHandlerInput::removedShortcutFilterNoLongerApplies()
{
    Action* action = handler->createAction("Act", TrString("T", "Act"), window, keyBinding(QKeySequence(Qt::Key_K)),
                                           ActionCondition(), {}, TrString());
    QSignalSpy spy(action, &QAction::triggered);
    // Created on the heap because the test deletes it later, while its filter is still registered.
    auto* owner = new QObject;
    ActionHandler::ShortcutFilters filters;
    filters.keyFilter = [](Qt::KeyboardModifiers, Qt::Key) { return ActionHandler::BlockActions; };
    handler->addShortcutFilter(owner, window, filters);
    // A second registration for the same owner is dropped: the first filter stays in force.
    ActionHandler::ShortcutFilters passing;
    passing.keyFilter = [](Qt::KeyboardModifiers, Qt::Key) { return ActionHandler::Pass; };
    handler->addShortcutFilter(owner, window, passing);
    sendKey(first, QEvent::KeyPress, Qt::Key_K);
    sendKey(first, QEvent::KeyRelease, Qt::Key_K);
    // The first filter blocks and the second would pass, so zero shows that the second
    // registration did not replace the first.
    QCOMPARE(spy.count(), 0);
    handler->removeShortcutFilter(owner);
    sendKey(first, QEvent::KeyPress, Qt::Key_K);
    sendKey(first, QEvent::KeyRelease, Qt::Key_K);
    QCOMPARE(spy.count(), 1);
    // A filter whose owner died without removing it is not called any more.
    handler->addShortcutFilter(owner, window, filters);
    // The filter added just before blocks K. The count going from 1 to 2 shows that it is no
    // longer asked once its owner is gone.
    delete owner;
    sendKey(first, QEvent::KeyPress, Qt::Key_K);
    sendKey(first, QEvent::KeyRelease, Qt::Key_K);
    QCOMPARE(spy.count(), 2);
}

void TestHandlerInput::nearestActionTakesSharedKey_data()
{
    QTest::addColumn<bool>("inEditor");
    QTest::addColumn<bool>("toolbarShown");
    QTest::addColumn<QString>("fired");

    // fired is the name of the action that must win for the given receiver and toolbar visibility.
    QTest::newRow("key in the editor: its toolbar's action") << true << true << "Editor";
    QTest::newRow("key beside the editor: the window's action") << false << true << "Window";
    QTest::newRow("editor's toolbar hidden: the window's action") << true << false << "Window";
}

// An editor and its toolbar sit side by side in a panel of the window; the window's action with
// the same key was registered first.
void TestHandlerInput::nearestActionTakesSharedKey()
{
    QFETCH(bool, inEditor);
    QFETCH(bool, toolbarShown);
    QFETCH(QString, fired);

    auto* panel = new QWidget(window);
    window->layout()->addWidget(panel);
    auto* panelLayout = new QVBoxLayout(panel);
    auto* toolbar = new QWidget(panel);
    auto* editor = new RecordingWidget(panel);
    panelLayout->addWidget(toolbar);
    panelLayout->addWidget(editor);
    // Children added to a window that is already visible stay hidden until they are shown. Showing
    // the panel brings up the editor and toolbar too, and the toolbar is then set as the row asks.
    panel->show();
    toolbar->setVisible(toolbarShown);

    const QKeySequence keys(Qt::CTRL | Qt::Key_T);
    // Registered first, so it would win if order alone decided. The first row passes only if
    // nearness to the receiver counts for more.
    Action* onWindow = handler->createAction("Window", TrString("T", "Window"), window, keyBinding(keys),
                                             ActionCondition(), {}, TrString());
    Action* onToolbar = handler->createAction("Editor", TrString("T", "Editor"), toolbar, keyBinding(keys),
                                              ActionCondition(), {}, TrString());
    QStringList triggered;
    for (Action* action : {onWindow, onToolbar})
        connect(action, &QAction::triggered, this, [&triggered, action] { triggered << action->name(); });

    QWidget* receiver = inEditor ? static_cast<QWidget*>(editor) : first;
    // Pressing twice shows that the choice is stable. The expected list has two names, so exactly
    // one action fires for each press.
    for (int press = 0; press < 2; ++press) {
        sendKey(receiver, QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier);
        sendKey(receiver, QEvent::KeyRelease, Qt::Key_T, Qt::ControlModifier);
    }
    QCOMPARE(triggered, QStringList({fired, fired}));
}

void TestHandlerInput::widgetContextChoosesReceiver()
{
    // Both actions share name and key. With Qt::WidgetShortcut a binding applies only when its own
    // parent widget receives the key, so the receiver alone decides which one fires.
    Action* onFirst = handler->createAction("Act", TrString("T", "Act"), first,
                                            keyBinding(QKeySequence(Qt::Key_K), Qt::WidgetShortcut),
                                            ActionCondition(), {}, TrString());
    Action* onSecond = handler->createAction("Act", TrString("T", "Act"), second,
                                             keyBinding(QKeySequence(Qt::Key_K), Qt::WidgetShortcut),
                                             ActionCondition(), {}, TrString());
    QSignalSpy firstSpy(onFirst, &QAction::triggered);
    QSignalSpy secondSpy(onSecond, &QAction::triggered);
    sendKey(second, QEvent::KeyPress, Qt::Key_K);
    sendKey(second, QEvent::KeyRelease, Qt::Key_K);
    QCOMPARE(firstSpy.count(), 0);
    QCOMPARE(secondSpy.count(), 1);
    sendKey(first, QEvent::KeyPress, Qt::Key_K);
    sendKey(first, QEvent::KeyRelease, Qt::Key_K);
    QCOMPARE(firstSpy.count(), 1);
    QCOMPARE(secondSpy.count(), 1);
}

void TestHandlerInput::windowContextStaysInItsWindow()
{
    // A second top-level window in the same application, whose keys pass through the same handler.
    QWidget otherWindow;
    auto* inOther = new RecordingWidget(&otherWindow);
    otherWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&otherWindow));
    Action* action = handler->createAction("Act", TrString("T", "Act"), window, keyBinding(QKeySequence(Qt::Key_K)),
                                           ActionCondition(), {}, TrString());
    // The application-wide context makes this binding match in the other window too, although its
    // action belongs to the first one.
    Action* everywhere = handler->createAction("Any", TrString("T", "Any"), window,
                                               keyBinding(QKeySequence(Qt::Key_J), Qt::ApplicationShortcut),
                                               ActionCondition(), {}, TrString());
    QSignalSpy spy(action, &QAction::triggered);
    QSignalSpy everywhereSpy(everywhere, &QAction::triggered);
    sendKey(inOther, QEvent::KeyPress, Qt::Key_K);
    sendKey(inOther, QEvent::KeyRelease, Qt::Key_K);
    QCOMPARE(spy.count(), 0);
    // Nothing matched K here, so the press went on to the widget.
    QCOMPARE(inOther->keyPresses, 1);
    sendKey(inOther, QEvent::KeyPress, Qt::Key_J);
    sendKey(inOther, QEvent::KeyRelease, Qt::Key_J);
    QCOMPARE(everywhereSpy.count(), 1);
    // A popup standing in for the window through its shortcut proxy gets the window's bindings.
    inOther->setProperty("shortcutProxy", QVariant::fromValue<QObject*>(first));
    sendKey(inOther, QEvent::KeyPress, Qt::Key_K);
    sendKey(inOther, QEvent::KeyRelease, Qt::Key_K);
    // The same widget and key gave 0 before the proxy was set. The proxy makes the handler look up
    // bindings as if first had received the key.
    QCOMPARE(spy.count(), 1);
}

// The action is bound to the left button, and the events below carry that button. Still, a wheel
// turn, a pen press and the mouse press that comes from the pen must not fire it.
void TestHandlerInput::wheelAndTabletDoNotFireTriggers()
{
    Action* click = handler->createAction("Click", TrString("T", "Click"), first,
                                          buttonBinding(Qt::LeftButton, QKeySequence(), Qt::WindowShortcut,
                                                        TriggerAction),
                                          ActionCondition(), {}, TrString());
    QSignalSpy spy(click, &QAction::triggered);
    const QPointF local(5, 5);
    const QPointF global = first->mapToGlobal(local);
    QWheelEvent wheel(local, global, QPoint(), QPoint(0, 120), Qt::LeftButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    // The filter is called directly, so its result can be checked: false lets the event go on to
    // the widget.
    QVERIFY(!handler->eventFilter(first, &wheel));

    QTabletEvent press(QEvent::TabletPress, QPointingDevice::primaryPointingDevice(), local, global, 1.0, 0, 0, 0,
                       0, 0, Qt::NoModifier, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(!handler->eventFilter(first, &press));
    QVERIFY(handler->triggerInputState().tabletDown);
    // The mouse press Qt synthesizes from the pen is left alone while the pen is down.
    QMouseEvent synthesized(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    // This press would fire the action at any other time, since it is a left press on the action's
    // own widget. tabletDown holds it back.
    QVERIFY(!handler->eventFilter(first, &synthesized));
    QCOMPARE(spy.count(), 0);
    QTabletEvent release(QEvent::TabletRelease, QPointingDevice::primaryPointingDevice(), local, global, 0, 0, 0, 0,
                         0, 0, Qt::NoModifier, Qt::LeftButton, Qt::NoButton);
    handler->eventFilter(first, &release);
    // The pen's release has to clear the flag, or later real mouse presses would be ignored as
    // well.
    QVERIFY(!handler->triggerInputState().tabletDown);
    QCoreApplication::processEvents();
}

void TestHandlerInput::contextMenuEvents_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("consumed");
    // A context menu request that comes from the mouse is consumed, while one made with the
    // keyboard goes on to the widget.
    QTest::newRow("mouse") << int(QContextMenuEvent::Mouse) << true;
    QTest::newRow("keyboard") << int(QContextMenuEvent::Keyboard) << false;
}

void TestHandlerInput::contextMenuEvents()
{
    QFETCH(int, reason);
    QFETCH(bool, consumed);
    QContextMenuEvent event(QContextMenuEvent::Reason(reason), QPoint(3, 3), first->mapToGlobal(QPoint(3, 3)));
    QCOMPARE(handler->eventFilter(first, &event), consumed);
}

// The slot deletes the action while the handler is still dealing with the press that fired it, so
// the handler must not touch the action after the signal.
void TestHandlerInput::actionDeletedByTriggerIsSafe()
{
    QPointer<Action> action = handler->createAction("Act", TrString("T", "Act"), first,
                                                    keyBinding(QKeySequence(Qt::Key_K)), ActionCondition(), {},
                                                    TrString());
    QSignalSpy removed(handler, &ActionHandler::actionRemoved);
    connect(action, &QAction::triggered, this, [&] { delete action.data(); });
    sendKey(first, QEvent::KeyPress, Qt::Key_K);
    QVERIFY(action.isNull());
    // Deletion is reported exactly once, even though it happens during the trigger.
    QCOMPARE(removed.count(), 1);
    sendKey(first, QEvent::KeyRelease, Qt::Key_K);
    sendKey(first, QEvent::KeyPress, Qt::Key_K);
    sendKey(first, QEvent::KeyRelease, Qt::Key_K);
    // The action consumed the first K. The second finds no action any more and reaches the widget,
    // which makes one press in all.
    QCOMPARE(first->keyPresses, 1);
}

void TestHandlerInput::keysHeldWhenAModalDialogOpensAreForgotten()
{
    Action* action = handler->createAction("Act", TrString("T", "Act"), first,
                                           keyBinding(QKeySequence(Qt::CTRL | Qt::Key_Y)), ActionCondition(), {},
                                           TrString());
    QDialog dialog(window);
    dialog.setWindowModality(Qt::ApplicationModal);
    int count = 0;
    // show() returns at once, unlike exec(), so the slot ends and the press is finished while the
    // dialog is already up.
    connect(action, &QAction::triggered, this, [&] {
        ++count;
        dialog.show();
    });
    sendKey(first, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    sendKey(first, QEvent::KeyPress, Qt::Key_Y, Qt::ControlModifier);
    // Ctrl alone doesn't fire; the one trigger comes from Y, and it opens the dialog.
    QCOMPARE(count, 1);
    // The releases go to the blocked window, which never delivers them: the held keys are
    // forgotten when the dialog takes over, not matched again by the next press.
    QCOMPARE(handler->triggerInputState().key, 0);
    QCOMPARE(handler->triggerInputState().modifiers, Qt::NoModifier);
    // Closes the dialog and lets pending events run, so that the window accepts input again.
    dialog.hide();
    QCoreApplication::processEvents();
    // The next press of Ctrl alone (for another shortcut) must not find Y still held.
    sendKey(first, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    // If Y were still remembered, Ctrl would complete Ctrl+Y and raise the count to 2.
    QCOMPARE(count, 1);
    sendKey(first, QEvent::KeyRelease, Qt::Key_Control);
}

// Creates the application object whose events the handler filters, then runs the test slots in the
// order they are declared.
QTEST_MAIN(TestHandlerInput)
#include "tst_handler_input.moc"
