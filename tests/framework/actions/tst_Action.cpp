/*
 * Checks how an action works out whether it is enabled and visible from its condition, its groups,
 * its parent widget and the force flag, and which signals it sends when bindings or texts change.
 * Each test builds its own states, groups and actions, so no test depends on another. Results are
 * read straight after a state's value changes, without running the event loop, so the
 * re-evaluation has to happen within setValue.
 */
#include "actions/Action.h"
#include "actions/ActionGroup.h"
#include "actions/ActionState.h"
#include "helper_ExposedAction.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// Tells how many connections listen to the state.
class CountingState : public ActionState
{
public:
    using ActionState::ActionState;
    // QObject::receivers is protected, hence the subclass. It counts connections, so an object
    // connected twice counts twice.
    int listeners() const { return receivers(SIGNAL(stateChanged())); }
};

class TestAction : public QObject
{
    Q_OBJECT
private slots:
    void emptyCategoryIsActions();
    // Qt Test runs the slot with the _data suffix first, to fill the table for the test of the
    // same name.
    void conditionDecidesEnabledAndVisible_data();
    void conditionDecidesEnabledAndVisible();
    void stateChangeReevaluates();
    void stateUsedTwiceConnectsOnce();
    void replacedConditionNoLongerListens();
    void hiddenParentDisables();
    void forceDisabledWins();
    void groupHideSkipsOwnCondition();
    void groupsCollectBlockingStates();
    void setBindingIdentical();
    void addAndRemoveBinding();
    void bindingText();
    void triggerSource();
    void textsEmitMetadataChanged();
};

void TestAction::emptyCategoryIsActions()
{
    // This binding has neither keys nor a button, yet it counts as one in bindingCount.
    ExposedAction action("a", ActionBinding(TriggerAction), nullptr);
    QCOMPARE(action.category(), TrString("Action", "Actions"));
    ExposedAction other("b", ActionBinding(TriggerAction), nullptr, TrString("Canvas", "Canvas"));
    QCOMPARE(other.category().sourceText, QString("Canvas"));
    QCOMPARE(action.name(), QString("a"));
    QCOMPARE(action.bindingCount(), 1);
    // An action that was never triggered already reports 2, the same value a plain trigger()
    // gives.
    QCOMPARE(action.triggerSource(), 2);
}

void TestAction::conditionDecidesEnabledAndVisible_data()
{
    QTest::addColumn<bool>("stateValue");
    // Held as an int, and cast back to the effect in the test.
    QTest::addColumn<int>("effect");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    QTest::newRow("passes") << true << int(ActionCondition::Disable) << true << true;
    // Both failing rows disable the action; the effect only decides whether it stays visible.
    QTest::newRow("disables") << false << int(ActionCondition::Disable) << false << true;
    QTest::newRow("hides") << false << int(ActionCondition::Hide) << false << false;
}

void TestAction::conditionDecidesEnabledAndVisible()
{
    QFETCH(bool, stateValue);
    QFETCH(int, effect);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);

    ActionState state(nullptr, "S", stateValue);
    ExposedAction action("a", ActionBinding(TriggerAction), nullptr);
    action.setCondition(ActionCondition(&state, true, ActionCondition::Effect(effect)));
    QCOMPARE(action.isEnabled(), enabled);
    QCOMPARE(action.isVisible(), visible);
    // Without a parent or a group, the action's own condition is all that can disable it, so the
    // list is empty exactly when the action is enabled.
    QCOMPARE(action.blockingStates().isEmpty(), enabled);
}

void TestAction::stateChangeReevaluates()
{
    ActionState state(nullptr, "S", true);
    ExposedAction action("a", ActionBinding(TriggerAction), nullptr);
    action.setCondition(ActionCondition(&state, true, ActionCondition::Hide));
    QVERIFY(action.isEnabled());
    state.setValue(false);
    QVERIFY(!action.isEnabled());
    QVERIFY(!action.isVisible());
    QCOMPARE(action.blockingStates(), QList<ActionState*>{&state});
    state.setValue(true);
    QVERIFY(action.isEnabled());
    QVERIFY(action.isVisible());
    QVERIFY(action.blockingStates().isEmpty());
}

void TestAction::stateUsedTwiceConnectsOnce()
{
    CountingState state(nullptr, "S", true);
    ExposedAction action("a", ActionBinding(TriggerAction), nullptr);
    // Both halves read the same state. With true, the first passes, and so does the negated
    // second, as the value is not 5. With false only the first fails, so the state is listed once
    // as blocking.
    action.setCondition(ActionCondition(&state, true) && !ActionCondition(&state, 5));
    QSignalSpy changed(&action, &QAction::enabledChanged);
    state.setValue(false);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(action.blockingStates(), QList<ActionState*>{&state});
    // enabledChanged is sent only on a real change, so a second connection could go unnoticed in
    // the count above. The number of listeners shows it directly.
    QCOMPARE(state.listeners(), 1);
}

void TestAction::replacedConditionNoLongerListens()
{
    CountingState first(nullptr, "S", true);
    ActionState second(nullptr, "T", true);
    ExposedAction action("a", ActionBinding(TriggerAction), nullptr);
    action.setCondition(ActionCondition(&first, true));
    action.setCondition(ActionCondition(&second, true));
    // The old condition's connection must go when it is replaced; otherwise the states of dropped
    // conditions would keep triggering evaluations.
    QCOMPARE(first.listeners(), 0);
    first.setValue(false);
    QVERIFY(action.isEnabled());
    second.setValue(false);
    QVERIFY(!action.isEnabled());
}

void TestAction::hiddenParentDisables()
{
    QWidget parent;
    ActionState state(nullptr, "S", true);
    // Created with new and left to its parent, which deletes its children.
    auto* action = new ExposedAction("a", ActionBinding(TriggerAction), &parent);
    action->setCondition(ActionCondition(&state, true));
    // A widget that was never shown counts as hidden, so the action is disabled although its
    // condition passes.
    QVERIFY(action->isParentHidden());
    QVERIFY(!action->isEnabled());

    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QVERIFY(!action->isParentHidden());
    QVERIFY(action->isEnabled());

    parent.hide();
    QVERIFY(!action->isEnabled());
    // A state change while hidden does not enable it.
    state.setValue(false);
    // The value has to go to false first so that this is a real change. It makes the condition
    // pass again, which must not outweigh the hidden parent.
    state.setValue(true);
    QVERIFY(!action->isEnabled());
    parent.show();
    QVERIFY(action->isEnabled());
}

void TestAction::forceDisabledWins()
{
    QWidget parent;
    ActionState state(nullptr, "S", true);
    auto* action = new ExposedAction("a", ActionBinding(TriggerAction), &parent);
    action->setCondition(ActionCondition(&state, true));
    // Set while the parent is still hidden, so that showing the parent is tried against the flag,
    // and then a state change.
    action->setForceDisabled(true);
    parent.show();
    QVERIFY(!action->isEnabled());
    state.setValue(false);
    state.setValue(true);
    QVERIFY(!action->isEnabled());

    parent.hide();
    // The flag is gone but the parent is hidden, which is enough on its own to keep the action
    // disabled. Only showing the parent again enables it.
    action->setForceDisabled(false);
    QVERIFY(!action->isEnabled());
    parent.show();
    QVERIFY(action->isEnabled());
    // With the parent shown and the condition passing, the flag alone decides, and takes effect at
    // once in both directions.
    action->setForceDisabled(true);
    QVERIFY(!action->isEnabled());
    action->setForceDisabled(false);
    QVERIFY(action->isEnabled());
}

void TestAction::groupHideSkipsOwnCondition()
{
    ActionState groupState(nullptr, "G", true);
    ActionState ownState(nullptr, "O", false);
    ActionGroup group(nullptr, "Canvas");
    group.setCondition(ActionCondition(&groupState, true, ActionCondition::Hide));
    ExposedAction action("a", ActionBinding(TriggerAction), nullptr);
    // Passes at first, because the state starts as false and false is what it asks for.
    action.setCondition(ActionCondition(&ownState, false));
    group.addAction(&action);
    QVERIFY(action.isEnabled());
    QVERIFY(action.isVisible());

    groupState.setValue(false);
    QVERIFY(!action.isEnabled());
    QVERIFY(!action.isVisible());
    // The action's own condition now fails as well, but a group that hides the action ends the
    // evaluation, so only the group's state is listed.
    ownState.setValue(true);
    QCOMPARE(action.blockingStates(), QList<ActionState*>{&groupState});
    // Once the group passes, the own condition counts again and sees the value set in the
    // meantime. Its effect is to disable, so the action is visible but not enabled.
    groupState.setValue(true);
    QVERIFY(action.isVisible());
    QVERIFY(!action.isEnabled());
    QCOMPARE(action.blockingStates(), QList<ActionState*>{&ownState});
}

void TestAction::groupsCollectBlockingStates()
{
    ActionState a(nullptr, "A", false);
    ActionState b(nullptr, "B", false);
    ActionState own(nullptr, "Own", false);
    ActionGroup first(nullptr, "first");
    ActionGroup second(nullptr, "second");
    first.setCondition(ActionCondition(&a, true));
    second.setCondition(ActionCondition(&b, true));
    ExposedAction action("x", ActionBinding(TriggerAction), nullptr);
    action.setCondition(ActionCondition(&own, true));
    first.addAction(&action);
    second.addAction(&action);
    // Groups that only disable do not end the evaluation: every failing state is collected, the
    // groups' first in the order they were joined, then the action's own.
    QCOMPARE(action.blockingStates(), (QList<ActionState*>{&a, &b, &own}));
    QVERIFY(!action.isEnabled());
    QVERIFY(action.isVisible());
    // Leaving a group re-evaluates at once, so its state drops out of the list.
    second.removeAction(&action);
    QCOMPARE(action.groups(), QList<ActionGroup*>{&first});
    QCOMPARE(action.blockingStates(), (QList<ActionState*>{&a, &own}));
}

void TestAction::setBindingIdentical()
{
    ExposedAction action("a", ActionBinding(QKeySequence("Ctrl+A"), TriggerAction), nullptr);
    QSignalSpy bindings(&action, &Action::bindingsChanged);
    QSignalSpy changed(&action, &QAction::changed);

    // Only the type differs from the current binding, which does not count as a change, so neither
    // signal is sent.
    action.setBinding(ActionBinding(QKeySequence("Ctrl+A"), ContinuousAction), 0);
    QCOMPARE(bindings.count(), 0);
    QCOMPARE(changed.count(), 0);

    // The same keys with another context do count as a change.
    action.setBinding(ActionBinding(QKeySequence("Ctrl+A"), Qt::ApplicationShortcut, TriggerAction), 0);
    QCOMPARE(bindings.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(bindings.first().at(0).value<Action*>(), &action);
    // The signal's second argument is the list from before the change, so it still holds the
    // window context.
    const auto old = bindings.first().at(1).value<QList<ActionBinding>>();
    QCOMPARE(old.size(), 1);
    QCOMPARE(old.first().context(), int(Qt::WindowShortcut));
    QCOMPARE(action.binding(0).context(), int(Qt::ApplicationShortcut));
}

void TestAction::addAndRemoveBinding()
{
    ExposedAction action("a", ActionBinding(TriggerAction), nullptr);
    QSignalSpy bindings(&action, &Action::bindingsChanged);
    action.addBinding(ActionBinding(QKeySequence("B"), TriggerAction));
    QCOMPARE(action.bindingCount(), 2);
    QCOMPARE(bindings.last().at(1).value<QList<ActionBinding>>().size(), 1);
    // The later binding moves down to index 0, and the signal carries the two bindings there were
    // before.
    action.removeBinding(0);
    QCOMPARE(action.bindingCount(), 1);
    QCOMPARE(bindings.count(), 2);
    QCOMPARE(bindings.last().at(1).value<QList<ActionBinding>>().size(), 2);
    QCOMPARE(action.binding(0).keySequence(), QKeySequence("B"));
}

void TestAction::bindingText()
{
    ExposedAction action("a", ActionBinding(TriggerAction), nullptr);
    // A binding without keys or button is counted by bindingCount but not by hasBinding.
    QVERIFY(!action.hasBinding());
    QCOMPARE(action.bindingText(), QString());
    action.addBinding(ActionBinding(ContinuousAction));
    QCOMPARE(action.bindingText(), QString());
    action.addBinding(ActionBinding(QKeySequence("Ctrl+K"), Qt::RightButton, 1, TriggerAction));
    action.addBinding(ActionBinding(QKeySequence("X"), TriggerAction));
    QVERIFY(action.hasBinding());
    // The text comes from the first binding that has keys or a button, here the third; "X" is left
    // out. The mouse button is written before the keys.
    QCOMPARE(action.bindingText(), QString("Right MB  +  Ctrl+K"));
}

void TestAction::triggerSource()
{
    ExposedAction action("a", ActionBinding(TriggerAction), nullptr);
    QList<int> seen;
    // Read inside the slot, while the trigger is running, to catch the source of each one.
    connect(&action, &QAction::triggered, this, [&] { seen << action.triggerSource(); });
    action.triggerWithType(0);
    action.triggerWithType(1);
    action.trigger();
    QCOMPARE(seen, (QList<int>{0, 1, 2}));
    QCOMPARE(action.triggerSource(), 2);
}

void TestAction::textsEmitMetadataChanged()
{
    ExposedAction action("a", ActionBinding(TriggerAction), nullptr);
    QSignalSpy meta(&action, &Action::metadataChanged);
    QSignalSpy changed(&action, &QAction::changed);
    action.setText(TrString("Action", "Undo"));
    QCOMPARE(action.text(), QString("Undo"));
    QCOMPARE(meta.count(), 1);
    action.setDescription(TrString("Action", "Undo last step"));
    QCOMPARE(meta.count(), 2);
    QCOMPARE(action.descriptionOrText().sourceText, QString("Undo last step"));
    action.setToolTipTitle(TrString("Action", "Title"));
    action.setMetadata("menu", "Edit");
    // Neither the tooltip title nor a metadata entry sends metadataChanged, so the count stays at
    // 2.
    QCOMPARE(meta.count(), 2);
    QCOMPARE(action.metadata().value("menu"), QString("Edit"));
    // The calls above may have sent changed already, so only the difference is checked.
    const int before = changed.count();
    action.setIconPath(":/yf/icons/undo.svg");
    QCOMPARE(changed.count(), before + 1);
}

// The tests with a parent show real widgets, so they need the QApplication this macro creates.
QTEST_MAIN(TestAction)
#include "tst_Action.moc"
