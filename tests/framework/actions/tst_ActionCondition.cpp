/*
 * Checks ActionCondition, a tree whose leaves compare an ActionState with a wanted value and whose
 * inner nodes join two conditions with and or or. Evaluating gives 0 when the condition passes, 1
 * when it disables and 2 when it hides, and can collect the states responsible. Further tests
 * cover value semantics of trees that share nodes, structural equality, and conflicts(), which
 * asks whether two conditions can hold at the same time. The tests share the states s, t and u,
 * whose starting values true, true and 0 the expected results rely on, so a test that changes one
 * has to put it back.
 */
#include "actions/ActionCondition.h"
#include "actions/ActionState.h"
#include "core/SoftAssert.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

// Conditions are built inside data rows from states that live as long as the test object.
using ConditionFactory = std::function<ActionCondition()>;
// Lets Qt Test keep the factories in a table column, since addColumn and QFETCH need a type known
// to the meta type system.
Q_DECLARE_METATYPE(ConditionFactory)

class TestActionCondition : public QObject
{
    Q_OBJECT
public:
    // The states have this object as parent although they are members. That works because members
    // are destroyed before the QObject base, so they have left the child list by the time the base
    // deletes its remaining children.
    TestActionCondition()
        : s(this, "S", true)
        , t(this, "T", true)
        , u(this, "U", 0)
    {
    }

private slots:
    void stateValueSignals();
    void evaluate_data();
    void evaluate();
    void excludedStatePassesEvenWhenNegated();
    void operatorsWithEmptyOperands();
    void copyAssignmentReplacesTree();
    void combinationsKeepTheirOperands();
    void equality_data();
    void equality();
    void actionStates();
    void nullStateIsSoftAssert();
    void conflicts_data();
    void conflicts();

private:
    ActionCondition eq(ActionState* state, const QVariant& v, ActionCondition::Effect e = ActionCondition::Disable)
    {
        return ActionCondition(state, v, e);
    }

    ActionState s;
    ActionState t;
    ActionState u;
};

// Setting the value a state already has must stay silent: false over false gives no signal, and
// the change to true gives exactly one.
void TestActionCondition::stateValueSignals()
{
    ActionState state(nullptr, "Window Locked", false);
    QSignalSpy spy(&state, &ActionState::stateChanged);
    state.setValue(false);
    QCOMPARE(spy.count(), 0);
    state.setValue(true);
    QCOMPARE(spy.count(), 1);
    QVERIFY(state.hasValue(true));
    QCOMPARE(state.name(), QString("Window Locked"));
}

// The blocking column lists state names in the order in which evaluation meets them, left before
// right, so the order within a row matters as well.
void TestActionCondition::evaluate_data()
{
    // s and t are true, u is 0 while evaluating.
    QTest::addColumn<ConditionFactory>("make");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("blocking");

    auto* S = &s;
    auto* T = &t;
    auto* U = &u;
    const auto H = ActionCondition::Hide;
    const auto D = ActionCondition::Disable;

    QTest::newRow("empty") << ConditionFactory([] { return ActionCondition(); }) << 0 << QStringList();
    QTest::newRow("leaf passes") << ConditionFactory([=] { return ActionCondition(S, true); }) << 0 << QStringList();
    QTest::newRow("leaf disables") << ConditionFactory([=] { return ActionCondition(S, false); }) << 1
                                   << QStringList{"S"};
    QTest::newRow("leaf hides") << ConditionFactory([=] { return ActionCondition(S, false, H); }) << 2
                                << QStringList{"S"};
    // The state matches, and negation turns that into a failure. The leaf keeps its default effect
    // Disable, hence 1, and S is still reported as the state to blame.
    QTest::newRow("negated leaf") << ConditionFactory([=] { return !ActionCondition(S, true); }) << 1
                                  << QStringList{"S"};
    QTest::newRow("int value") << ConditionFactory([=] { return ActionCondition(U, 0); }) << 0 << QStringList();
    QTest::newRow("and passes") << ConditionFactory([=] { return ActionCondition(S, true) && ActionCondition(T, true); })
                                << 0 << QStringList();
    QTest::newRow("and both fail") << ConditionFactory([=] {
        return ActionCondition(S, false, D) && ActionCondition(T, false, D);
    }) << 1 << QStringList{"S", "T"};
    // The left side merely disables, so the right side is looked at too and its stronger Hide
    // wins: 1 and 2 give 2.
    QTest::newRow("and right hides") << ConditionFactory([=] {
        return ActionCondition(S, false, D) && ActionCondition(T, false, H);
    }) << 2 << QStringList{"S", "T"};
    // Hide can't be exceeded, so an and stops after a left side that hides. T would fail as well
    // but is missing from the list because it is never looked at.
    QTest::newRow("and left hides skips right") << ConditionFactory([=] {
        return ActionCondition(S, false, H) && ActionCondition(T, false, D);
    }) << 2 << QStringList{"S"};
    // The left side fails first, but the right side rescues the or. What S added to the list has
    // to be taken out again, since it blocks nothing.
    QTest::newRow("or left fails right passes") << ConditionFactory([=] {
        return ActionCondition(S, false, H) || ActionCondition(T, true);
    }) << 0 << QStringList();
    QTest::newRow("or both fail") << ConditionFactory([=] {
        return ActionCondition(S, false, D) || ActionCondition(T, false, D);
    }) << 1 << QStringList{"S", "T"};
    // Unlike an and, an or can't stop at a left side that hides, because the right side might
    // still pass. Here it fails too, so both states are listed and the stronger result 2 remains.
    QTest::newRow("or left hides") << ConditionFactory([=] {
        return ActionCondition(S, false, H) || ActionCondition(T, false, D);
    }) << 2 << QStringList{"S", "T"};
    // T fails with Hide, so the and fails and its negation passes. As in a rescued or, the failing
    // leaf must not stay in the list.
    QTest::newRow("not and, one leaf fails") << ConditionFactory([=] {
        return !(ActionCondition(S, true, H) && ActionCondition(T, false, H));
    }) << 0 << QStringList();
    // A negated combination fails with plain Disable, whatever effect its leaves have: both say
    // Hide, the result is 1. No leaf failed, so there is no state to name.
    QTest::newRow("not and, both pass") << ConditionFactory([=] {
        return !(ActionCondition(S, true, H) && ActionCondition(T, true, H));
    }) << 1 << QStringList();
    // S fails, but U is 0 and saves the or, which removes S from the list. The negated leaf on T
    // then fails with its own Hide, giving 2. So a negated leaf keeps its effect, where a negated
    // combination doesn't.
    QTest::newRow("nested") << ConditionFactory([=] {
        return (ActionCondition(S, false) || ActionCondition(U, 0)) && !ActionCondition(T, true, H);
    }) << 2 << QStringList{"T"};
}

void TestActionCondition::evaluate()
{
    QFETCH(ConditionFactory, make);
    QFETCH(int, result);
    QFETCH(QStringList, blocking);

    const ActionCondition condition = make();
    QList<ActionState*> states;
    QCOMPARE(condition.evaluate(this, nullptr, &states), result);
    QStringList names;
    for (ActionState* state : states)
        names << state->name();
    QCOMPARE(names, blocking);
    // Repeated without a list, since collecting the states is optional and must not influence the
    // result.
    QCOMPARE(condition.evaluate(this), result);
}

// An excluded object is exempt from the state altogether. The exemption has to be decided before
// the negation is applied, or a negated leaf would turn the pass into a failure.
void TestActionCondition::excludedStatePassesEvenWhenNegated()
{
    ActionState state(nullptr, "Canvas Locked", true);
    QObject excluded;
    QObject other;
    state.exclude(&excluded);
    QVERIFY(!state.appliesTo(&excluded, nullptr));
    QVERIFY(state.appliesTo(&other, nullptr));

    QList<ActionState*> states;
    // The state is true, so this leaf and the negated one below would both fail for an ordinary
    // object. For the excluded one they give 0 and leave the list empty, while the last check gets
    // 1 for an object that isn't excluded.
    QCOMPARE(ActionCondition(&state, false).evaluate(&excluded, nullptr, &states), 0);
    QCOMPARE((!ActionCondition(&state, true)).evaluate(&excluded, nullptr, &states), 0);
    QVERIFY(states.isEmpty());
    QCOMPARE(ActionCondition(&state, false).evaluate(&other), 1);
}

// An empty condition is neutral in both operators: the other operand comes back unchanged, not
// wrapped in a node with an empty side, and two empty operands give an empty result.
void TestActionCondition::operatorsWithEmptyOperands()
{
    const ActionCondition leaf(&s, true);
    QVERIFY((ActionCondition() && leaf) == leaf);
    QVERIFY((leaf || ActionCondition()) == leaf);
    QVERIFY((ActionCondition() && ActionCondition()).isEmpty());
    QVERIFY((ActionCondition() || ActionCondition()).isEmpty());
    const ActionCondition both = leaf && ActionCondition(&t, true);
    QVERIFY(both.leftCondition() && both.rightCondition());
    QCOMPARE(both.combine(), int(ActionCondition::And));
}

void TestActionCondition::copyAssignmentReplacesTree()
{
    ActionCondition tree = ActionCondition(&s, true) && ActionCondition(&t, false);
    // u is 0 and 3 is wanted, so the leaf hides. The 2 expected after the assignment can't come
    // from the old tree, whose leaves use Disable.
    const ActionCondition leaf(&u, 3, ActionCondition::Hide);
    tree = leaf;
    QVERIFY(!tree.leftCondition());
    QVERIFY(!tree.rightCondition());
    QVERIFY(tree == leaf);
    QCOMPARE(tree.evaluate(this), 2);

    // Assigning a subtree of itself keeps that subtree intact.
    ActionCondition nested = (ActionCondition(&s, false) || ActionCondition(&t, true)) && ActionCondition(&u, 0);
    const ActionCondition expected = ActionCondition(&s, false) || ActionCondition(&t, true);
    // The source is a part of the tree that is being overwritten. It must be kept alive until the
    // assignment is done, because dropping the old root first could free the very nodes to be
    // copied.
    nested = *nested.leftCondition();
    QVERIFY(nested == expected);
}

// Combined conditions share their operands' nodes, yet behave as values: changing, negating or
// reassigning an operand or a copy afterwards leaves every other condition as it was.
void TestActionCondition::combinationsKeepTheirOperands()
{
    ActionCondition a(&s, true);
    ActionCondition b(&t, true);
    const ActionCondition both = a && b;
    ActionCondition copy = both;
    // a gets a new leaf while b and copy are negated. If any of this wrote into shared nodes, both
    // would change as well: a negated b alone would make it evaluate to 1 in place of 0.
    a = ActionCondition(&u, 5);
    b = !b;
    copy = !copy;
    QCOMPARE(both.evaluate(this), 0);
    QVERIFY(both == (ActionCondition(&s, true) && ActionCondition(&t, true)));
    QVERIFY(*both.leftCondition() == ActionCondition(&s, true));

    // A long chain, each step combining the whole chain so far with one more leaf.
    ActionCondition chain(&s, true);
    // If each step copied the chain built so far, the work would grow with the square of the
    // length. Sharing the nodes adds a constant amount per step.
    for (int i = 0; i < 500; ++i)
        chain = chain && ActionCondition(&t, true);
    const ActionCondition kept = chain;
    QCOMPARE(chain.evaluate(this), 0);
    // The leaves read the state when they are evaluated, so this single change makes chain and
    // kept fail alike.
    t.setValue(false);
    QCOMPARE(chain.evaluate(this), 1);
    QCOMPARE(kept.evaluate(this), 1);
    // t belongs to the test object, and later tests expect it to be true again.
    t.setValue(true);
    // The right side is the last leaf added. Assigning it releases the chain's hold on the long
    // tree, which has to survive for kept.
    chain = *chain.rightCondition();
    QVERIFY(chain == ActionCondition(&t, true));
    QCOMPARE(kept.evaluate(this), 0);
}

// Equality is about structure, not outcome: wanted value, state, effect, negation and operator all
// count, even where two conditions would evaluate alike.
void TestActionCondition::equality_data()
{
    QTest::addColumn<ConditionFactory>("a");
    QTest::addColumn<ConditionFactory>("b");
    QTest::addColumn<bool>("equal");
    auto* S = &s;
    auto* T = &t;
    QTest::newRow("same leaf") << ConditionFactory([=] { return ActionCondition(S, true); })
                               << ConditionFactory([=] { return ActionCondition(S, true); }) << true;
    // Both leaves pass while S is true, yet they differ in what they do once it isn't.
    QTest::newRow("effect") << ConditionFactory([=] { return ActionCondition(S, true); })
                            << ConditionFactory([=] { return ActionCondition(S, true, ActionCondition::Hide); }) << false;
    QTest::newRow("negation") << ConditionFactory([=] { return ActionCondition(S, true); })
                              << ConditionFactory([=] { return !ActionCondition(S, true); }) << false;
    QTest::newRow("value") << ConditionFactory([=] { return ActionCondition(S, true); })
                           << ConditionFactory([=] { return ActionCondition(S, false); }) << false;
    QTest::newRow("state") << ConditionFactory([=] { return ActionCondition(S, true); })
                           << ConditionFactory([=] { return ActionCondition(T, true); }) << false;
    QTest::newRow("combine") << ConditionFactory([=] { return ActionCondition(S, true) && ActionCondition(T, true); })
                             << ConditionFactory([=] { return ActionCondition(S, true) || ActionCondition(T, true); })
                             << false;
    // The two trees are built separately, so they share no nodes and must be compared node by
    // node.
    QTest::newRow("same tree") << ConditionFactory([=] { return ActionCondition(S, true) && !ActionCondition(T, 1); })
                               << ConditionFactory([=] { return ActionCondition(S, true) && !ActionCondition(T, 1); })
                               << true;
    // The leaf equals the left side of the tree, so a comparison that ignored missing children
    // would wrongly call them equal.
    QTest::newRow("leaf vs tree") << ConditionFactory([=] { return ActionCondition(S, true); })
                                  << ConditionFactory([=] { return ActionCondition(S, true) && ActionCondition(T, 1); })
                                  << false;
    QTest::newRow("empty") << ConditionFactory([] { return ActionCondition(); })
                           << ConditionFactory([] { return ActionCondition(); }) << true;
}

void TestActionCondition::equality()
{
    QFETCH(ConditionFactory, a);
    QFETCH(ConditionFactory, b);
    QFETCH(bool, equal);
    QCOMPARE(a() == b(), equal);
    QCOMPARE(b() == a(), equal);
}

void TestActionCondition::actionStates()
{
    // s occurs twice, with different wanted values and once under a negation, but is listed once
    // because the result is a set.
    const ActionCondition c = (ActionCondition(&s, true) || ActionCondition(&t, true)) && !ActionCondition(&s, false);
    QCOMPARE(c.actionStates(), (QSet<ActionState*>{&s, &t}));
    QVERIFY(ActionCondition().actionStates().isEmpty());
}

// A leaf without a state reports a soft assert and carries on as an empty condition.
void TestActionCondition::nullStateIsSoftAssert()
{
    QStringList reports;
    // The hook writes to a local list by reference, so it is removed right after the constructor
    // call. The checks below return early when they fail, and a hook still installed then would
    // refer to a list that is gone.
    setAssertHook([&](const QString& text) { reports << text; });
    // Announces the critical message that goes with the assert. Qt Test also fails the test if no
    // such message arrives.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(".*"));
    const ActionCondition leaf(nullptr, true);
    setAssertHook({});
    QCOMPARE(reports.size(), 1);
    QVERIFY(reports.first().contains("ActionState* can't be a nullptr"));
    QVERIFY(leaf.isEmpty());
    QCOMPARE(leaf.evaluate(this), 0);
    // Negation applies to an empty condition too: passing turns into failing, with the result 1.
    QCOMPARE((!leaf).evaluate(this), 1);
}

// A conflict means that some assignment of values satisfies both conditions at once. The current
// values play no part: "other state" expects a conflict for T being false, although t is true.
void TestActionCondition::conflicts_data()
{
    QTest::addColumn<ConditionFactory>("a");
    QTest::addColumn<ConditionFactory>("b");
    QTest::addColumn<bool>("conflict");
    auto* S = &s;
    auto* T = &t;
    auto* U = &u;
    auto leaf = [](ActionState* st, QVariant v) { return ActionCondition(st, v); };

    QTest::newRow("same state, other value") << ConditionFactory([=] { return leaf(S, true); })
                                             << ConditionFactory([=] { return leaf(S, false); }) << false;
    QTest::newRow("other state") << ConditionFactory([=] { return leaf(S, true); })
                                 << ConditionFactory([=] { return leaf(T, false); }) << true;
    QTest::newRow("negation") << ConditionFactory([=] { return leaf(S, true); })
                              << ConditionFactory([=] { return !leaf(S, true); }) << false;
    QTest::newRow("same leaf") << ConditionFactory([=] { return leaf(S, true); })
                               << ConditionFactory([=] { return leaf(S, true); }) << true;
    // The second condition makes both S and T false, which leaves the or on the first side nothing
    // to hold on to.
    QTest::newRow("or against and of opposites")
        << ConditionFactory([=] { return leaf(S, true) || leaf(T, true); })
        << ConditionFactory([=] { return leaf(S, false) && leaf(T, false); }) << false;
    // An empty condition holds under all circumstances, so it conflicts with whatever can be
    // satisfied.
    QTest::newRow("empty") << ConditionFactory([] { return ActionCondition(); })
                           << ConditionFactory([=] { return leaf(S, true); }) << true;
    // U can be neither 1 nor 2, for example 0, and then both hold.
    QTest::newRow("different values, both negated") << ConditionFactory([=] { return !leaf(U, 1); })
                                                    << ConditionFactory([=] { return !leaf(U, 2); }) << true;
    // Clauses sharing a state: an or that is always true must not be narrowed to its other criteria.
    QTest::newRow("tautology keeps conflict")
        << ConditionFactory([=] { return (leaf(S, true) || leaf(T, true)) || !leaf(S, true); })
        << ConditionFactory([=] { return leaf(T, false); }) << true;
    // Merging must not drop the criteria that follow a shared state.
    QTest::newRow("or over shared state keeps later criteria")
        << ConditionFactory([=] { return leaf(U, 1) || (leaf(U, 2) || leaf(T, true)); })
        << ConditionFactory([=] { return leaf(U, 3) && leaf(T, false); }) << false;
    // With U at 2 and T false the or holds through its middle leaf. The row above differs by
    // asking for 3, which neither of the named values matches.
    QTest::newRow("or over shared state satisfiable")
        << ConditionFactory([=] { return leaf(U, 1) || (leaf(U, 2) || leaf(T, true)); })
        << ConditionFactory([=] { return leaf(U, 2) && leaf(T, false); }) << true;
    // A contradiction needing both sides together.
    QTest::newRow("chained implication")
        << ConditionFactory([=] { return leaf(S, true); })
        << ConditionFactory([=] { return (!leaf(S, true) || leaf(T, true)) && !leaf(T, true); }) << false;
    // U can't be 1 and 2 at once, so there is no conflict even with an empty condition.
    QTest::newRow("unsatisfiable on its own") << ConditionFactory([=] { return leaf(U, 1) && leaf(U, 2); })
                                              << ConditionFactory([] { return ActionCondition(); }) << false;
    // Negating the or demands that neither S nor T is true. S being false fits that, whereas T
    // being true in the next row doesn't.
    QTest::newRow("negated or") << ConditionFactory([=] { return !(leaf(S, true) || leaf(T, true)); })
                                << ConditionFactory([=] { return leaf(S, false); }) << true;
    QTest::newRow("negated or against one side") << ConditionFactory([=] { return !(leaf(S, true) || leaf(T, true)); })
                                                 << ConditionFactory([=] { return leaf(T, true); }) << false;
    // The named values 1, 2 and 3 are all excluded, but a state isn't limited to values that occur
    // in conditions. Trying the named ones alone would miss the conflict.
    QTest::newRow("value outside named ones") << ConditionFactory([=] { return !leaf(U, 1) && !leaf(U, 2); })
                                              << ConditionFactory([=] { return !leaf(U, 3); }) << true;
}

void TestActionCondition::conflicts()
{
    QFETCH(ConditionFactory, a);
    QFETCH(ConditionFactory, b);
    QFETCH(bool, conflict);
    QCOMPARE(a().conflicts(b()), conflict);
    // The relation is symmetric, so both orders must agree, also where one side is empty or
    // contradictory.
    QCOMPARE(b().conflicts(a()), conflict);
}

QTEST_MAIN(TestActionCondition)
#include "tst_ActionCondition.moc"
