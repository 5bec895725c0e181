/*
 * Checks which actions a state covers when it is told to watch some actions and finds others
 * through the inputs they share. The tests give actions their bindings, hand one to addAction, and
 * then either ask appliesTo directly or attach a condition that needs the state to be false and
 * look at isEnabled. The state is declared before the actions, so those on the stack are destroyed
 * before the state their conditions point to.
 */
#include "actions/Action.h"
#include "actions/ConflictingBindingsActionState.h"
#include "helper_ExposedAction.h"

#include <QSignalSpy>
#include <QTest>

class TestConflictingBindingsActionState : public QObject
{
    Q_OBJECT
private slots:
    void blocksExactlySharedInput();
    void bindingTestBlocksOnlyThatBinding();
    void emptyBindingsNeverShare();
    void excludedWatchedActionIsNotBlocked();
    void bindingChangeReevaluates();
    void destroyedWatchedActionIsForgotten();
};

void TestConflictingBindingsActionState::blocksExactlySharedInput()
{
    // Starts with the value false, so attaching the conditions below blocks nothing until
    // setValue(true). The other tests start with true and are in force at once.
    ConflictingBindingsActionState state(nullptr, "Context Menu Open", false);
    ExposedAction menu("Context Menu", ActionBinding(QKeySequence(), Qt::RightButton, 1, TriggerAction), nullptr);
    // Same button as the menu but a different third argument and action type. It still counts as
    // shared, so the button itself decides.
    ExposedAction sameButton("Pan", ActionBinding(QKeySequence(), Qt::RightButton, 0, ContinuousAction), nullptr);
    ExposedAction secondBinding("Zoom", ActionBinding(QKeySequence("Z"), TriggerAction), nullptr);
    // The first binding, Z, has nothing in common with the menu. The match is in the second one,
    // which shows that one shared binding is enough to disable the whole action.
    secondBinding.addBinding(ActionBinding(QKeySequence(), Qt::RightButton, 2, TriggerAction));
    ExposedAction otherInput("Select", ActionBinding(QKeySequence(), Qt::LeftButton, 1, TriggerAction), nullptr);
    ActionBinding blockingRight(QKeySequence(), Qt::RightButton, 1, ContinuousAction);
    // Uses the menu's button, but the blocking flag keeps it from counting as a shared input, so
    // this action stays enabled below.
    blockingRight.setBlocking(true);
    ExposedAction blockingFlag("Drag", blockingRight, nullptr);
    state.addAction(&menu);

    // The same condition goes to all five actions, so differences in the results come from what
    // the state applies to.
    for (Action* a : QList<Action*>{&menu, &sameButton, &secondBinding, &otherInput, &blockingFlag})
        a->setCondition(ActionCondition(&state, false));
    state.setValue(true);

    QVERIFY(!menu.isEnabled());
    QVERIFY(!sameButton.isEnabled());
    QVERIFY(!secondBinding.isEnabled());
    QVERIFY(otherInput.isEnabled());
    QVERIFY(blockingFlag.isEnabled());
    QCOMPARE(sameButton.blockingStates(), QList<ActionState*>{&state});

    // Dropping the value has to free the actions again without touching their conditions.
    state.setValue(false);
    QVERIFY(menu.isEnabled());
    QVERIFY(sameButton.isEnabled());
}

void TestConflictingBindingsActionState::bindingTestBlocksOnlyThatBinding()
{
    ConflictingBindingsActionState state(nullptr, "S", true);
    ExposedAction watched("w", ActionBinding(QKeySequence("Ctrl+M"), TriggerAction), nullptr);
    ExposedAction other("o", ActionBinding(QKeySequence("Ctrl+M"), TriggerAction), nullptr);
    other.addBinding(ActionBinding(QKeySequence("Ctrl+N"), TriggerAction));
    state.addAction(&watched);

    // A null binding asks about the action as a whole, where one shared input is enough. With a
    // binding given, that one alone is judged: Ctrl+M at index 0 is shared, Ctrl+N at index 1 is
    // not.
    QVERIFY(state.appliesTo(&other, nullptr));
    QVERIFY(state.appliesTo(&other, &other.binding(0)));
    QVERIFY(!state.appliesTo(&other, &other.binding(1)));
    QVERIFY(state.appliesTo(&watched, &watched.binding(0)));
    // A watched action is covered whatever binding is asked about.
    const ActionBinding unrelated(QKeySequence("F9"), TriggerAction);
    QVERIFY(state.appliesTo(&watched, &unrelated));
}

void TestConflictingBindingsActionState::emptyBindingsNeverShare()
{
    ConflictingBindingsActionState state(nullptr, "S", true);
    // Both actions carry a binding without key or button. A plain comparison would find these two
    // equal and call them shared, so empty bindings have to be left out.
    ExposedAction watched("w", ActionBinding(TriggerAction), nullptr);
    watched.addBinding(ActionBinding(QKeySequence("K"), TriggerAction));
    ExposedAction empty("e", ActionBinding(TriggerAction), nullptr);
    state.addAction(&watched);
    QVERIFY(!state.appliesTo(&empty, nullptr));
    // The state is also asked about objects that are no actions and must answer false for them.
    QObject notAnAction;
    QVERIFY(!state.appliesTo(&notAnAction, nullptr));
}

void TestConflictingBindingsActionState::excludedWatchedActionIsNotBlocked()
{
    ConflictingBindingsActionState state(nullptr, "S", true);
    ExposedAction watched("w", ActionBinding(QKeySequence("K"), TriggerAction), nullptr);
    ExposedAction sharer("s", ActionBinding(QKeySequence("K"), TriggerAction), nullptr);
    state.addAction(&watched);
    // Excluding takes out the watched action itself, but its K still counts, so the other action
    // on K stays covered.
    state.exclude(&watched);
    QVERIFY(!state.appliesTo(&watched, nullptr));
    QVERIFY(state.appliesTo(&sharer, nullptr));
}

void TestConflictingBindingsActionState::bindingChangeReevaluates()
{
    ConflictingBindingsActionState state(nullptr, "S", true);
    ExposedAction watched("w", ActionBinding(QKeySequence("K"), TriggerAction), nullptr);
    ExposedAction other("o", ActionBinding(QKeySequence("L"), TriggerAction), nullptr);
    // Created before addAction, because adding a watched action already emits the first
    // stateChanged.
    QSignalSpy changed(&state, &ActionState::stateChanged);
    state.addAction(&watched);
    QCOMPARE(changed.count(), 1);
    other.setCondition(ActionCondition(&state, false));
    QVERIFY(other.isEnabled());

    // Replaces K with L at index 0, so both actions now use L. The state's value stays true
    // throughout; the new binding alone must emit the signal and disable the other action.
    watched.setBinding(ActionBinding(QKeySequence("L"), TriggerAction), 0);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!other.isEnabled());
}

void TestConflictingBindingsActionState::destroyedWatchedActionIsForgotten()
{
    ConflictingBindingsActionState state(nullptr, "S", true);
    auto* watched = new ExposedAction("w", ActionBinding(QKeySequence("K"), TriggerAction), nullptr);
    ExposedAction sharer("s", ActionBinding(QKeySequence("K"), TriggerAction), nullptr);
    state.addAction(watched);
    QVERIFY(state.appliesTo(&sharer, nullptr));
    // Created after addAction, so it counts just what the deletion emits, which has to be nothing.
    QSignalSpy changed(&state, &ActionState::stateChanged);
    delete watched;
    QCOMPARE(changed.count(), 0);
    QVERIFY(state.watchedActions().isEmpty());
    QVERIFY(!state.appliesTo(&sharer, nullptr));
}

QTEST_MAIN(TestConflictingBindingsActionState)
#include "tst_ConflictingBindingsActionState.moc"
