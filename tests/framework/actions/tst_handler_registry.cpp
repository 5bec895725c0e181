/*
 * Each test gets a fresh ActionHandler and an exposed top-level widget from init(), and cleanup()
 * destroys both. Soft-assert texts reach a string list through a hook, so a test can check that
 * misuse was reported and with which words. Critical log lines are announced with
 * QTest::ignoreMessage before the call that logs them, because Qt Test fails a test whose
 * announced message never comes. A test that deletes the handler itself must also null the member,
 * since cleanup() deletes it again.
 */
#include "helper_HandlerFixture.h"

#include "actions/ActionState.h"
#include "core/SoftAssert.h"

#include <QSignalSpy>

// Creation, registration, removal and lookups of the action registry.
class TestHandlerRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this pair around every test function, and around each row of a data-driven
    // one.
    void init();
    void cleanup();

    void processWidePointer();
    void sameNameSortedByCategory();
    void noActionTypeIsForceDisabled();
    void invalidDefaultBindingAsserts();
    // Qt Test finds the table by its name: the test function's name plus the _data suffix.
    void setMembershipFollowsKindAndFlags_data();
    void setMembershipFollowsKindAndFlags();
    void blockingFlagReachesAddedBindings();
    void registerActionLogsDuplicates();
    void registeredActionLeavesWhenDestroyed();
    void nullActionIsRefused();
    void removeUnregisteredAsserts();
    void destroyedActionIsRemoved();
    void lookupWithContext();
    void groupsAndCategories();
    void actionsOutliveHandler();

private:
    // Null once a test has deleted the handler itself.
    ActionHandler* handler = nullptr;
    // Parent of the test widgets and of most actions, so deleting it takes them along.
    QWidget* window = nullptr;
    // Holds the assert texts of the current test in the order they were raised.
    QStringList asserts;
};

void TestHandlerRegistry::init()
{
    asserts.clear();
    // The lambda captures this object, so the hook must not stay installed after the test;
    // cleanup() takes it out.
    setAssertHook([this](const QString& text) { asserts.append(text); });
    handler = new ActionHandler(qApp);
    window = new QWidget;
    window->show();
    // Some tests send mouse events through windowHandle(), which is null until the native window
    // exists.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestHandlerRegistry::cleanup()
{
    // The window goes first, so its remaining actions normally die while the handler still exists.
    // The reverse order has its own test in actionsOutliveHandler().
    delete window;
    window = nullptr;
    delete handler;
    handler = nullptr;
    // The hook is cleared last, so an assert raised during the two deletes above still lands in
    // the list.
    setAssertHook(nullptr);
}

void TestHandlerRegistry::processWidePointer()
{
    // Constructing a handler does not publish it: init() has already made one and the pointer is
    // still null.
    QCOMPARE(ActionHandler::instance(), nullptr);
    ActionHandler::setInstance(handler);
    QCOMPARE(ActionHandler::instance(), handler);
    delete handler;
    // Without this, cleanup() would delete the same handler twice.
    handler = nullptr;
    // A destroyed handler is never reachable through the pointer.
    QCOMPARE(ActionHandler::instance(), nullptr);
}

// Three actions may share a name without an assert. They are created as Zeta, Alpha,
// uncategorised, and come back in the opposite order, so insertion order cannot pass the check.
// The empty category becomes "Actions", which sorts before "Alpha" because 'c' comes before 'l'.
void TestHandlerRegistry::sameNameSortedByCategory()
{
    QSignalSpy created(handler, &ActionHandler::actionCreated);
    Action* zeta = handler->createAction("Close", TrString("T", "Close"), window, keyBinding(QKeySequence()),
                                         ActionCondition(), {}, TrString("C", "Zeta"));
    Action* alpha = handler->createAction("Close", TrString("T", "Close"), window, keyBinding(QKeySequence()),
                                          ActionCondition(), {}, TrString("C", "Alpha"));
    Action* plain = handler->createAction("Close", TrString("T", "Close"), window, keyBinding(QKeySequence()),
                                          ActionCondition(), {}, TrString());
    QCOMPARE(created.count(), 3);
    QCOMPARE(handler->actions("Close"), (QList<QAction*>{plain, alpha, zeta}));
    QCOMPARE(plain->category().sourceText, QString("Actions"));
    QVERIFY(asserts.isEmpty());
}

// An action of type NoActionType is still registered under its name, in the group "All" and in the
// group of its category; it just stays disabled.
void TestHandlerRegistry::noActionTypeIsForceDisabled()
{
    ActionBinding none(QKeySequence(Qt::Key_N), NoActionType);
    Action* action = handler->createAction("None", TrString("T", "None"), window, none, ActionCondition(), {},
                                           TrString("C", "Misc"));
    QVERIFY(!action->isEnabled());
    QVERIFY(action->isForceDisabled());
    QCOMPARE(handler->actions("None"), QList<QAction*>{action});
    QVERIFY(handler->groupActions("All").contains(action));
    QVERIFY(handler->groupActions("Misc").contains(action));
    // In no action set: its key neither fires it nor reports anything.
    QSignalSpy triggered(action, &QAction::triggered);
    // Both halves of the stroke are sent, so a trigger on either the press or the release would be
    // counted.
    sendKey(window, QEvent::KeyPress, Qt::Key_N);
    sendKey(window, QEvent::KeyRelease, Qt::Key_N);
    QCOMPARE(triggered.count(), 0);
}

void TestHandlerRegistry::invalidDefaultBindingAsserts()
{
    // A default-constructed binding has no action type. The assert is soft, so createAction()
    // reports it once and still returns an action.
    Action* action = handler->createAction("Bad", TrString("T", "Bad"), window, ActionBinding(), ActionCondition(),
                                           {}, TrString());
    QVERIFY(action);
    QCOMPARE(asserts.size(), 1);
    QVERIFY(asserts.first().contains("binding.isValid()"));
    QVERIFY(asserts.first().contains("The default binding of an action must at least specify the action type."));
}

void TestHandlerRegistry::setMembershipFollowsKindAndFlags_data()
{
    // The flags travel as a plain int and become ActionFlags again at the createAction() call.
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("beginsOnMove");
    QTest::addColumn<bool>("consumesPress");
    QTest::newRow("plain continuous") << 0 << false << false;
    QTest::newRow("blocking") << int(Action::Blocking) << false << true;
    QTest::newRow("hover") << int(Action::Hover) << true << false;
    // With both flags set the action behaves as a hover action: it begins on the move alone, and
    // the press column is not checked for this row.
    QTest::newRow("hover wins over blocking") << int(Action::Hover | Action::Blocking) << true << false;
}

// A hover row binds neither key nor button, so moving the pointer over the target is enough to
// begin. The other rows bind the middle button and must stay idle until it is pressed. For them
// the widget's own press count tells whether the action swallowed the event: 1 for the plain row,
// 0 for the blocking one.
void TestHandlerRegistry::setMembershipFollowsKindAndFlags()
{
    QFETCH(int, flags);
    QFETCH(bool, beginsOnMove);
    QFETCH(bool, consumesPress);
    auto* target = new RecordingWidget(window);
    // The child sits at the window's origin, so the point (10, 10) used below lies inside it.
    target->resize(50, 50);
    target->show();
    ActionBinding binding = (flags & Action::Hover)
                                ? ActionBinding(QKeySequence(), Qt::NoButton, Qt::WindowShortcut, ContinuousAction)
                                : buttonBinding(Qt::MiddleButton);
    Action* action = handler->createAction("C", TrString("T", "C"), target, binding, ActionCondition(),
                                           Action::ActionFlags(flags), TrString());
    ContinuousLog log;
    log.watch(action);
    QTest::mouseMove(window->windowHandle(), QPoint(10, 10));
    QCoreApplication::processEvents();
    QCOMPARE(log.begins > 0, beginsOnMove);
    if (!beginsOnMove) {
        QTest::mousePress(window->windowHandle(), Qt::MiddleButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
        QCOMPARE(target->mousePresses, consumesPress ? 0 : 1);
        QCOMPARE(log.begins, 1);
        // Releases the button so that it is not still held when the next row starts.
        QTest::mouseRelease(window->windowHandle(), Qt::MiddleButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
    }
}

void TestHandlerRegistry::blockingFlagReachesAddedBindings()
{
    Action* action = handler->createAction("Move", TrString("T", "Move"), window, buttonBinding(Qt::RightButton),
                                           ActionCondition(), Action::Blocking, TrString());
    QVERIFY(action->binding(0).blocking());
    // The binding is added without restating the flag; it has to take it from the action, as the
    // first binding did.
    action->addBinding(buttonBinding(Qt::MiddleButton));
    QVERIFY(action->binding(1).blocking());
}

void TestHandlerRegistry::registerActionLogsDuplicates()
{
    QAction plain;
    handler->registerAction("Plain", &plain);
    QVERIFY(handler->actions("Plain").contains(&plain));
    // A name whose last action went away still counts as known.
    Action* gone = handler->createAction("Gone", TrString("T", "Gone"), window, keyBinding(QKeySequence()),
                                         ActionCondition(), {}, TrString());
    // Deleting the action empties its list but keeps the name as a key, which is why the next
    // registration counts as a duplicate.
    delete gone;
    QVERIFY(handler->actions("Gone").isEmpty());
    QAction other;
    QTest::ignoreMessage(QtCriticalMsg, "Registering an Action that already exists: Gone");
    handler->registerAction("Gone", &other);
    // The duplicate is only logged; the new action is stored all the same.
    QCOMPARE(handler->actions("Gone"), QList<QAction*>{&other});
}

void TestHandlerRegistry::registeredActionLeavesWhenDestroyed()
{
    // Registered actions belong to menus and widgets that may close long before the registry goes.
    auto* first = new QAction(window);
    auto* second = new QAction(window);
    handler->registerAction("Widget Action", first);
    QTest::ignoreMessage(QtCriticalMsg, "Registering an Action that already exists: Widget Action");
    handler->registerAction("Widget Action", second);
    delete first;
    QCOMPARE(handler->actions("Widget Action"), QList<QAction*>{second});
    // The lookup with a context follows parent pointers, so a deleted action left in the list
    // would be dereferenced here.
    QCOMPARE(handler->actions("Widget Action", window), QList<QAction*>{second});
    delete second;
    QVERIFY(handler->actions("Widget Action").isEmpty());
    QVERIFY(handler->actions("Widget Action", window).isEmpty());
    QVERIFY(handler->actionMap().contains("Widget Action"));
}

void TestHandlerRegistry::nullActionIsRefused()
{
    // A stack object with a parent must die before that parent; it does, as the window lives until
    // cleanup().
    QAction plain(window);
    handler->registerAction("Plain", &plain);
    handler->registerAction("Plain", nullptr);
    handler->registerAction("Nothing", nullptr);
    // One assert for each null, whether the name was already known ("Plain") or new ("Nothing").
    QCOMPARE(asserts.size(), 2);
    QVERIFY(asserts.first().endsWith("Registering a null action is not allowed."));
    // The lookups walk the stored actions' parents and would meet the null.
    QCOMPARE(handler->actions("Plain"), QList<QAction*>{&plain});
    QCOMPARE(handler->actions("Plain", window), QList<QAction*>{&plain});
    QVERIFY(handler->actions("Nothing", window).isEmpty());
    // The refusal comes before the name is entered, unlike a destroyed action, whose name stays in
    // the map.
    QVERIFY(!handler->actionMap().contains("Nothing"));
}

void TestHandlerRegistry::removeUnregisteredAsserts()
{
    ActionHandler second(nullptr);
    // The action belongs to the window, so it outlives the local handler that registered it.
    Action* foreign = second.createAction("Foreign", TrString("T", "Foreign"), window, keyBinding(QKeySequence()),
                                          ActionCondition(), {}, TrString());
    QSignalSpy removed(handler, &ActionHandler::actionRemoved);
    handler->removeAction(foreign);
    // A refused removal emits no signal, and the last check shows that the owning handler keeps
    // its action.
    QCOMPARE(removed.count(), 0);
    QCOMPARE(asserts.size(), 1);
    QVERIFY(asserts.first().contains("actions.contains(actionToRemove->name)"));
    QVERIFY(asserts.first().contains("Trying to remove unregistered action 'Foreign'"));
    QCOMPARE(second.actions("Foreign"), QList<QAction*>{foreign});
}

void TestHandlerRegistry::destroyedActionIsRemoved()
{
    Action* action = handler->createAction("K", TrString("T", "K"), window, keyBinding(QKeySequence(Qt::Key_K)),
                                           ActionCondition(), {}, TrString("C", "Cat"));
    QSignalSpy removed(handler, &ActionHandler::actionRemoved);
    // Nobody calls removeAction(): destroying the action must itself lead to one actionRemoved
    // signal.
    delete action;
    QCOMPARE(removed.count(), 1);
    QVERIFY(handler->actionMap().contains("K"));
    QVERIFY(handler->actions("K").isEmpty());
    // The pointer dangles from here on and is compared by address only.
    QVERIFY(!handler->groupActions("All").contains(action));
    QVERIFY(!handler->groupActions("Cat").contains(action));
    QVERIFY(handler->categories().contains(TrString("C", "Cat")));
    // Input for the removed action reaches the window as if nothing had been bound.
    auto* target = new RecordingWidget(window);
    sendKey(target, QEvent::KeyPress, Qt::Key_K);
    sendKey(target, QEvent::KeyRelease, Qt::Key_K);
    QCOMPARE(target->keyPresses, 1);
}

// The widgets nest as window, outer, inner, holder, with elsewhere beside outer. A context lookup
// returns the actions whose parent lies at or below the context, nearest first.
void TestHandlerRegistry::lookupWithContext()
{
    auto* outer = new QWidget(window);
    auto* inner = new QWidget(outer);
    auto* elsewhere = new QWidget(window);
    QObject holder(inner);
    Action* deep = handler->createAction("Open", TrString("T", "Open"), &holder, keyBinding(QKeySequence()),
                                         ActionCondition(), {}, TrString());
    Action* shallow = handler->createAction("Open", TrString("T", "Open"), inner, keyBinding(QKeySequence()),
                                            ActionCondition(), {}, TrString());
    Action* apart = handler->createAction("Open", TrString("T", "Open"), elsewhere, keyBinding(QKeySequence()),
                                          ActionCondition(), {}, TrString());
    // From outer, the parent of shallow is one step down and that of deep two. Since deep was
    // created first, the order has to come from the distance.
    QCOMPARE(handler->actions("Open", outer), (QList<QAction*>{shallow, deep}));
    QCOMPARE(handler->actions("Open", elsewhere), QList<QAction*>{apart});
    // An action used as the context does not find itself.
    QVERIFY(handler->actions("Open", shallow).isEmpty());
    QVERIFY(handler->actions("Missing", outer).isEmpty());
}

void TestHandlerRegistry::groupsAndCategories()
{
    ActionState editing(nullptr, "Editing", false);
    Action* a = handler->createAction("A", TrString("T", "A"), window, keyBinding(QKeySequence(Qt::Key_A)),
                                      ActionCondition(), {}, TrString("C", "Edit"));
    Action* b = handler->createAction("B", TrString("T", "B"), window, keyBinding(QKeySequence(Qt::Key_B)),
                                      ActionCondition(), {}, TrString("C", "Edit"));
    // The category name doubles as a group name, without any addToGroup() call.
    QCOMPARE(handler->groupActions("Edit"), (QList<Action*>{a, b}));
    QVERIFY(handler->groupActions("Nothing").isEmpty());
    handler->addToGroup(a, "Tools");
    handler->addGroupCondition("Tools", ActionCondition(&editing, true));
    // The condition takes effect at once on a member that joined before it was added: editing is
    // still false. The other action is not in "Tools" and stays enabled.
    QVERIFY(!a->isEnabled());
    QVERIFY(b->isEnabled());
    editing.setValue(true);
    QVERIFY(a->isEnabled());

    // A group binding condition gates the bindings without disabling the action.
    handler->addGroupBindingCondition("Edit", ActionCondition(&editing, false));
    // The condition wants editing to be false and it is true now, so the first stroke does
    // nothing. After the switch below the second one counts, giving 1 in total.
    QSignalSpy bTriggered(b, &QAction::triggered);
    sendKey(window, QEvent::KeyPress, Qt::Key_B);
    sendKey(window, QEvent::KeyRelease, Qt::Key_B);
    QVERIFY(b->isEnabled());
    QCOMPARE(bTriggered.count(), 0);
    editing.setValue(false);
    sendKey(window, QEvent::KeyPress, Qt::Key_B);
    sendKey(window, QEvent::KeyRelease, Qt::Key_B);
    QCOMPARE(bTriggered.count(), 1);
}

void TestHandlerRegistry::actionsOutliveHandler()
{
    ActionState state(nullptr, "S", false);
    Action* action = handler->createAction("A", TrString("T", "A"), window, keyBinding(QKeySequence(Qt::Key_A)),
                                           ActionCondition(&state, false), {}, TrString("C", "Edit"));
    delete handler;
    handler = nullptr;
    // The groups went with the handler; the action must not reach them any more.
    QVERIFY(action->groups().isEmpty());
    // The action's own condition wants the state to be false and keeps following it without a
    // handler.
    state.setValue(true);
    QVERIFY(!action->isEnabled());
    // Deleted here rather than with the window, so that destruction after the handler is exercised
    // explicitly.
    delete action;
}

QTEST_MAIN(TestHandlerRegistry)
#include "tst_handler_registry.moc"
