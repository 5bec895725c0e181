/*
 * Checks that the states and connected actions an ActionHandler creates are named, parented,
 * registered and wired as asked. States belong to the handler and die with it, while an action
 * belongs to the parent object passed in and its callback lasts as long as the receiver. A test
 * works on a new handler from init() and triggers the actions directly, without sending input.
 */
#include "helper_HandlerFixture.h"

#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"

#include <QSignalSpy>

// The handler's factories of states and of actions connected to a handler.
class TestHandlerFactories : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { handler = new ActionHandler(qApp); }
    void cleanup()
    {
        // statesBelongToTheHandler() deletes the handler itself and sets the pointer to null.
        // Deleting null does nothing, so cleanup() works after that test too.
        delete handler;
        handler = nullptr;
    }

    void statesBelongToTheHandler();
    void connectedActionCallsItsHandler();
    void connectedActionEndsWithItsReceiver();

private:
    ActionHandler* handler = nullptr;
};

// Needs no Q_OBJECT because onTriggered() is connected through a member function pointer, not by
// its name.
class Receiver : public QObject
{
public:
    int calls = 0;
    void onTriggered() { ++calls; }
};

void TestHandlerFactories::statesBelongToTheHandler()
{
    ActionState* plain = handler->createActionState(QStringLiteral("Plain"), true);
    auto* conflict = handler->createActionState<ConflictingBindingsActionState>(QStringLiteral("Conflict"), false);
    QCOMPARE(plain->parent(), handler);
    QCOMPARE(conflict->parent(), handler);
    QCOMPARE(plain->name(), QStringLiteral("Plain"));
    QCOMPARE(conflict->name(), QStringLiteral("Conflict"));
    QVERIFY(plain->hasValue(true));
    QVERIFY(conflict->hasValue(false));
    // The overload without a template argument has to create a plain ActionState, not the derived
    // type.
    QVERIFY(!qobject_cast<ConflictingBindingsActionState*>(plain));

    // A state that conditions read goes with the handler, not with whoever asked for it.
    const QPointer<ActionState> guard(plain);
    delete handler;
    handler = nullptr;
    QVERIFY(guard.isNull());
}

void TestHandlerFactories::connectedActionCallsItsHandler()
{
    // Not a widget: the actions are enabled without a shown window.
    QObject window;
    Receiver receiver;
    ActionState* state = handler->createActionState(QStringLiteral("On"), true);
    Action* member = handler->createConnectedAction(
        QStringLiteral("Member"), TrString("T", "Member"), TrString("T", "Longer member"), &window,
        keyBinding(QKeySequence(Qt::Key_F5)), ActionCondition(state, true),
        Action::ActionFlags(Action::Customizable | Action::GlobalBindable), TrString("T", "Tests"), &receiver,
        &Receiver::onTriggered);
    int lambdaCalls = 0;
    Action* functor = handler->createConnectedAction(
        QStringLiteral("Functor"), TrString("T", "Functor"), TrString(), &window,
        keyBinding(QKeySequence(Qt::Key_F6)), ActionCondition(), Action::ActionFlags(), TrString(), &receiver,
        [&lambdaCalls] { ++lambdaCalls; });

    // Registered like any created action.
    QCOMPARE(handler->actions(QStringLiteral("Member")), QList<QAction*>{member});
    QCOMPARE(member->descriptionOrText().sourceText, QStringLiteral("Longer member"));
    QCOMPARE(member->category().sourceText, QStringLiteral("Tests"));
    // Customizable and GlobalBindable together make 3, so this also pins the numeric values of the
    // two flags.
    QCOMPARE(int(member->flags()), 3);
    QCOMPARE(member->parent(), &window);
    QCOMPARE(handler->actions(QStringLiteral("Functor")), QList<QAction*>{functor});

    member->trigger();
    functor->trigger();
    QCOMPARE(receiver.calls, 1);
    QCOMPARE(lambdaCalls, 1);

    // The condition given applies.
    state->setValue(false);
    // The condition asks for the state to be true, so setting it to false disables the action at
    // once.
    QVERIFY(!member->isEnabled());
}

// The lambda captures a local that outlives the receiver, so a call after the deletion would be
// counted. Zero shows that the connection ended with the receiver.
void TestHandlerFactories::connectedActionEndsWithItsReceiver()
{
    QObject window;
    auto* receiver = new Receiver;
    int calls = 0;
    Action* action = handler->createConnectedAction(
        QStringLiteral("Gone"), TrString("T", "Gone"), TrString(), &window, keyBinding(QKeySequence(Qt::Key_F7)),
        ActionCondition(), Action::ActionFlags(), TrString(), receiver, [&calls] { ++calls; });
    delete receiver;
    action->trigger();
    QCOMPARE(calls, 0);
}

QTEST_MAIN(TestHandlerFactories)
#include "tst_handler_factories.moc"
