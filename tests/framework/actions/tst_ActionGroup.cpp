/*
 * Checks how actions, groups and states work together. A group and its actions know each other,
 * and a group's condition is applied to its members again when the state it refers to changes.
 * Binding conditions are a separate gate: they decide whether an input may trigger an action and
 * leave its enabled state alone. The later tests cover ProxyAction, which stands in for one action
 * out of an ordered list, and formatWithActionBinding, which puts an action's shortcut into a
 * sentence.
 */
#include "actions/Action.h"
#include "actions/ActionGroup.h"
#include "actions/ActionState.h"
#include "actions/ProxyAction.h"
#include "helper_ExposedAction.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

class TestActionGroup : public QObject
{
    Q_OBJECT
private slots:
    void membershipBothWays();
    void removingNonMemberDoesNotReevaluate();
    void groupConditionFollowsState();
    void destroyedMemberLeavesGroup();
    void triggerable_data();
    void triggerable();
    void triggerableNeedsVisibleWidget();
    void proxyStandsForFirstEnabled();
    void proxyDisabledButVisible();
    void proxyFollowsDestroyedSource();
    void proxyBinding();
    void formatWithBinding_data();
    void formatWithBinding();
};

void TestActionGroup::membershipBothWays()
{
    ActionGroup group(nullptr, "Canvas");
    ExposedAction action("a", ActionBinding(TriggerAction), nullptr);
    group.addAction(&action);
    // Added a second time on purpose: membership is unique, so both lists show one entry, and a
    // single removal clears both sides.
    group.addAction(&action);
    QCOMPARE(group.actions(), QList<Action*>{&action});
    QCOMPARE(action.groups(), QList<ActionGroup*>{&group});
    group.removeAction(&action);
    QVERIFY(group.actions().isEmpty());
    QVERIFY(action.groups().isEmpty());
}

// Uses an outdated enabled flag as a probe: whatever re-evaluates the action will notice the
// silently changed state and disable it.
void TestActionGroup::removingNonMemberDoesNotReevaluate()
{
    ActionState state(nullptr, "S", true);
    ActionGroup group(nullptr, "g");
    ExposedAction action("a", ActionBinding(TriggerAction), nullptr);
    action.setCondition(ActionCondition(&state, true));
    // Flip the state's value without a signal to see whether anything re-evaluates.
    state.blockSignals(true);
    state.setValue(false);
    state.blockSignals(false);
    // Still enabled, because the flag is stored and no signal arrived. Removing the action from a
    // group it isn't in must leave it that way, while adding it re-evaluates and finds the state
    // false.
    QVERIFY(action.isEnabled());
    group.removeAction(&action);
    QVERIFY(action.isEnabled());
    group.addAction(&action);
    QVERIFY(!action.isEnabled());
}

void TestActionGroup::groupConditionFollowsState()
{
    ActionState state(nullptr, "Canvas Locked", false);
    ActionGroup group(nullptr, "Canvas");
    ExposedAction a("a", ActionBinding(TriggerAction), nullptr);
    ExposedAction b("b", ActionBinding(TriggerAction), nullptr);
    group.addAction(&a);
    group.addAction(&b);
    // Changed before the condition is set, so setCondition has to evaluate the members itself and
    // can't wait for the next signal.
    state.setValue(true);
    group.setCondition(ActionCondition(&state, false));
    QVERIFY(!a.isEnabled());
    QVERIFY(!b.isEnabled());
    state.setValue(false);
    QVERIFY(a.isEnabled());
    QVERIFY(b.isEnabled());
    state.setValue(true);
    QVERIFY(!b.isEnabled());
    // The blocking state is reported by the action although the condition belongs to its group.
    QCOMPARE(b.blockingStates(), QList<ActionState*>{&state});

    // A replaced condition stops listening to the old state.
    ActionState other(nullptr, "Other", true);
    // The new condition passes at once, so both members are released from the old one.
    group.setCondition(ActionCondition(&other, true));
    QVERIFY(a.isEnabled());
    state.setValue(false);
    // Ends on true, the value that failed the old condition, so an action still bound to it would
    // be disabled here.
    state.setValue(true);
    QVERIFY(a.isEnabled());
}

// Whichever side dies first has to take itself out of the other's list. The calls after the
// deletions walk those lists and would run into a dangling pointer otherwise.
void TestActionGroup::destroyedMemberLeavesGroup()
{
    ActionGroup group(nullptr, "g");
    auto* action = new ExposedAction("a", ActionBinding(TriggerAction), nullptr);
    group.addAction(action);
    delete action;
    QVERIFY(group.actions().isEmpty());
    group.updateActions();

    // The reverse case: the group goes first, and updating the survivor afterwards must not
    // consult it.
    auto* shortLived = new ActionGroup(nullptr, "short");
    ExposedAction survivor("s", ActionBinding(TriggerAction), nullptr);
    shortLived->addAction(&survivor);
    delete shortLived;
    QVERIFY(survivor.groups().isEmpty());
    survivor.updateState();
}

// Being triggerable takes the binding's own condition and the binding conditions of all groups the
// action is in. One failing group is enough to block the input, whichever position it has.
void TestActionGroup::triggerable_data()
{
    QTest::addColumn<bool>("groupPasses");
    QTest::addColumn<bool>("secondGroupPasses");
    QTest::addColumn<bool>("bindingPasses");
    QTest::addColumn<bool>("ownConditionPasses");
    QTest::addColumn<bool>("triggerable");
    QTest::newRow("all pass") << true << true << true << true << true;
    QTest::newRow("group binding condition fails") << false << true << true << true << false;
    QTest::newRow("second group fails") << true << false << true << true << false;
    QTest::newRow("binding condition fails") << true << true << false << true << false;
    // The action is disabled here and the binding is still triggerable, because isTriggerableFor
    // doesn't look at the action's state condition.
    QTest::newRow("own state condition not consulted") << true << true << true << false << true;
}

void TestActionGroup::triggerable()
{
    QFETCH(bool, groupPasses);
    QFETCH(bool, secondGroupPasses);
    QFETCH(bool, bindingPasses);
    QFETCH(bool, ownConditionPasses);
    QFETCH(bool, triggerable);

    // The widget has to be visible, since otherwise every row would give false for that reason
    // alone and the conditions would go untested.
    QWidget parent;
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    ActionState g1(nullptr, "G1", groupPasses);
    ActionState g2(nullptr, "G2", secondGroupPasses);
    ActionState bs(nullptr, "B", bindingPasses);
    ActionState own(nullptr, "Own", ownConditionPasses);
    ActionGroup first(nullptr, "first");
    ActionGroup second(nullptr, "second");
    first.setBindingCondition(ActionCondition(&g1, true));
    second.setBindingCondition(ActionCondition(&g2, true));
    // Created on the heap because the parent widget owns and deletes it.
    auto* action = new ExposedAction("a", ActionBinding(QKeySequence("A"), TriggerAction), &parent);
    action->setCondition(ActionCondition(&own, true));
    first.addAction(action);
    second.addAction(action);

    // This binding is separate from the one the action was built with, and it is its condition on
    // bs that is tested. Its keys equal those of the action's binding.
    const ActionBinding binding(QKeySequence("A"), {}, Qt::WindowShortcut, TriggerAction, ActionCondition(&bs, true));
    QCOMPARE(binding.isTriggerableFor(action), triggerable);
    // A binding condition gates input only: it never disables the action.
    QCOMPARE(action->isEnabled(), ownConditionPasses);
}

// An input needs a visible widget above the action. Without a parent there is no such widget, so
// the orphan can't be triggered.
void TestActionGroup::triggerableNeedsVisibleWidget()
{
    const ActionBinding binding(QKeySequence("A"), TriggerAction);
    ExposedAction orphan("a", binding, nullptr);
    QVERIFY(!binding.isTriggerableFor(&orphan));

    QWidget parent;
    // A plain object sits between action and widget, so the search must climb past parents that
    // aren't widgets. It is declared after the widget so that it is destroyed first; in the other
    // order the widget would delete an object living on the stack.
    QObject middle(&parent);
    auto* action = new ExposedAction("b", binding, &middle);
    // The widget is found but not shown yet. Showing it is the one change before the same check
    // succeeds.
    QVERIFY(!binding.isTriggerableFor(action));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QVERIFY(binding.isTriggerableFor(action));
}

// The proxy stands for the first enabled source in list order and follows later changes without
// being asked.
void TestActionGroup::proxyStandsForFirstEnabled()
{
    ExposedAction a("a", ActionBinding(QKeySequence("A"), TriggerAction), nullptr);
    ExposedAction b("b", ActionBinding(QKeySequence("B"), TriggerAction), nullptr);
    QAction c("Plain");
    a.setText(TrString("Action", "First"));
    b.setText(TrString("Action", "Second"));
    // Disabling the first source before the proxy is built makes the constructor choose b by
    // itself.
    a.setForceDisabled(true);

    ProxyAction proxy(nullptr, {&a, &b, &c});
    QCOMPARE(proxy.currentAction(), &b);
    QCOMPARE(proxy.text(), QString("Second"));
    QVERIFY(proxy.isEnabled());
    QSignalSpy firedB(&b, &QAction::triggered);
    proxy.trigger();
    QCOMPARE(firedB.count(), 1);

    b.setForceDisabled(true);
    // Sources may be plain QAction objects as well, so the proxy can't rely on Action features for
    // its text or state.
    QCOMPARE(proxy.currentAction(), &c);
    QCOMPARE(proxy.currentText(), QString("Plain"));
    // The order of the list decides, not the current choice: a takes over again as soon as it is
    // enabled, although c still is.
    a.setForceDisabled(false);
    QCOMPARE(proxy.currentAction(), &a);
    QCOMPARE(proxy.text(), QString("First"));
}

// No source is enabled, but b is merely disabled and thus visible, which keeps the proxy visible
// too.
void TestActionGroup::proxyDisabledButVisible()
{
    ActionState hide(nullptr, "H", false);
    ExposedAction a("a", ActionBinding(TriggerAction), nullptr);
    ExposedAction b("b", ActionBinding(TriggerAction), nullptr);
    ExposedAction c("c", ActionBinding(TriggerAction), nullptr);
    a.setText(TrString("Action", "First"));
    a.setCondition(ActionCondition(&hide, true, ActionCondition::Hide));
    b.setCondition(ActionCondition(&hide, true, ActionCondition::Disable));
    c.setCondition(ActionCondition(&hide, true, ActionCondition::Hide));

    ProxyAction proxy(nullptr, {&a, &b, &c});
    QVERIFY(!proxy.isEnabled());
    QVERIFY(proxy.isVisible());
    // Without an enabled source the proxy falls back to the first in the list, even though a is
    // hidden and b is the visible one.
    QCOMPARE(proxy.currentAction(), &a);
    QCOMPARE(proxy.text(), QString("First"));
    QSignalSpy firedA(&a, &QAction::triggered);
    // Calling trigger() on the disabled proxy would end before the signal. Emitting the signal
    // directly gets past that and reaches the forwarding to a.
    QMetaObject::invokeMethod(&proxy, "triggered", Q_ARG(bool, false));
    QCOMPARE(firedA.count(), 0); // a disabled action ignores activation

    // b was the last visible source, so after the update the proxy disappears as well.
    b.setVisible(false);
    proxy.update();
    QVERIFY(!proxy.isVisible());
}

void TestActionGroup::proxyFollowsDestroyedSource()
{
    auto* a = new ExposedAction("a", ActionBinding(TriggerAction), nullptr);
    ExposedAction b("b", ActionBinding(TriggerAction), nullptr);
    b.setText(TrString("Action", "Second"));
    ProxyAction proxy(nullptr, {a, &b});
    QCOMPARE(proxy.currentAction(), a);
    // The current source is destroyed, so the proxy must drop it from its list and move on to b,
    // text included.
    delete a;
    QCOMPARE(proxy.currentAction(), &b);
    QCOMPARE(proxy.sourceActions().size(), 1);
    QCOMPARE(proxy.text(), QString("Second"));

    // A proxy without sources has no current action, so its state and binding need defaults:
    // disabled, hidden and an invalid binding.
    ProxyAction empty(nullptr, {});
    QCOMPARE(empty.currentAction(), nullptr);
    QVERIFY(!empty.isEnabled());
    QVERIFY(!empty.isVisible());
    QVERIFY(!empty.binding().isValid());
}

void TestActionGroup::proxyBinding()
{
    ExposedAction a("a", ActionBinding(QKeySequence("Ctrl+S"), TriggerAction), nullptr);
    QAction plain("plain");
    ProxyAction proxy(nullptr, {&a});
    QCOMPARE(proxy.binding().keySequence(), QKeySequence("Ctrl+S"));
    // A plain QAction carries no ActionBinding, so an invalid binding is expected.
    ProxyAction plainProxy(nullptr, {&plain});
    QVERIFY(!plainProxy.binding().isValid());
}

// Covers the choice between the two sentences and the spacing of the inserted text. The fallback
// is used when no binding has keys or buttons.
void TestActionGroup::formatWithBinding_data()
{
    QTest::addColumn<QList<ActionBinding>>("bindings");
    QTest::addColumn<QString>("result");
    const QString fallback = "Canvas locked, unlock through the context menu.";
    QTest::newRow("no binding") << QList<ActionBinding>{ActionBinding(TriggerAction)} << fallback;
    QTest::newRow("empty bindings") << QList<ActionBinding>{ActionBinding(TriggerAction), ActionBinding(ContinuousAction)}
                                    << fallback;
    QTest::newRow("keys") << QList<ActionBinding>{ActionBinding(QKeySequence("Ctrl+Shift+A"), TriggerAction)}
                          << "Canvas locked, unlock with Ctrl + Shift + A.";
    // The wide join of toString and the tight pluses of the key sequence both come out with one
    // space on each side.
    QTest::newRow("buttons and keys") << QList<ActionBinding>{ActionBinding(QKeySequence("Ctrl+A"), Qt::RightButton, 1,
                                                                            TriggerAction)}
                                      << "Canvas locked, unlock with Right MB + Ctrl + A.";
    // For Ctrl++ the separator and the plus key end up as a single plus after Ctrl. The full stop
    // belongs to the pattern.
    QTest::newRow("plus key") << QList<ActionBinding>{ActionBinding(QKeySequence(Qt::CTRL | Qt::Key_Plus), TriggerAction)}
                              << "Canvas locked, unlock with Ctrl +.";
    // The first binding has no input and is passed over, so the second one supplies the text.
    QTest::newRow("first non-empty") << QList<ActionBinding>{ActionBinding(TriggerAction),
                                                             ActionBinding(QKeySequence("L"), TriggerAction)}
                                     << "Canvas locked, unlock with L.";
}

void TestActionGroup::formatWithBinding()
{
    QFETCH(QList<ActionBinding>, bindings);
    QFETCH(QString, result);
    ExposedAction action("Lock Canvas", bindings.first(), nullptr);
    // The constructor takes one binding and the rest are added in row order, which matters because
    // the first one with an input is used. Rows need at least one entry, since first() requires a
    // list that isn't empty.
    for (int i = 1; i < bindings.size(); ++i)
        action.addBinding(bindings.at(i));
    QCOMPARE(formatWithActionBinding(&action, "Canvas locked, unlock with %0.",
                                     "Canvas locked, unlock through the context menu."),
             result);
}

QTEST_MAIN(TestActionGroup)
#include "tst_ActionGroup.moc"
