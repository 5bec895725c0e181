/*
 * Decides whether a condition lets an action or binding through, and whether two conditions can
 * hold together. A condition is a tree: a leaf compares one state with a value, an inner node
 * joins two subtrees with And or Or, and each node's operation can turn its own result round.
 * evaluate walks the tree against the current state values and returns 0 for passing, 1 for
 * disabled and 2 for hidden, collecting the blocking states on request. conflicts leaves the
 * current values aside and searches for values under which both conditions pass.
 */
#include "actions/ActionCondition.h"

#include "actions/ActionState.h"
#include "core/SoftAssert.h"

#include <QList>

ActionCondition::ActionCondition() = default;

ActionCondition::ActionCondition(ActionState* actionState, QVariant value, Effect effect, Op op)
    : state(actionState)
    , operation(op)
    , eff(effect)
    , val(std::move(value))
{
    SOFT_ASSERT(actionState != nullptr, "ActionState* can't be a nullptr");
}

// The operands are shared and const, so copying a condition copies its root only, and one subtree
// may serve several parents.
ActionCondition::ActionCondition(std::shared_ptr<const ActionCondition> leftCondition,
                                 std::shared_ptr<const ActionCondition> rightCondition, Combine combine)
    : comb(combine)
    , left(std::move(leftCondition))
    , right(std::move(rightCondition))
{
}

ActionCondition::ActionCondition(const ActionCondition& other) = default;

ActionCondition::ActionCondition(ActionCondition&& other) noexcept = default;

ActionCondition& ActionCondition::operator=(const ActionCondition& other)
{
    if (this == &other)
        return *this;
    // Hold the operands first: other may live inside a subtree that this assignment lets go.
    std::shared_ptr<const ActionCondition> newLeft = other.left;
    std::shared_ptr<const ActionCondition> newRight = other.right;
    state = other.state;
    operation = other.operation;
    eff = other.eff;
    val = other.val;
    comb = other.comb;
    // The operands are assigned last: releasing the old ones may destroy other, which is not read
    // from here on.
    left = std::move(newLeft);
    right = std::move(newRight);
    return *this;
}

ActionCondition& ActionCondition::operator=(ActionCondition&& other) noexcept
{
    if (this == &other)
        return *this;
    std::shared_ptr<const ActionCondition> newLeft = std::move(other.left);
    std::shared_ptr<const ActionCondition> newRight = std::move(other.right);
    state = other.state;
    operation = other.operation;
    eff = other.eff;
    // Only the operands are moved out of other; its remaining fields, the value included, are
    // copied.
    val = other.val;
    comb = other.comb;
    left = std::move(newLeft);
    right = std::move(newRight);
    return *this;
}

ActionCondition::~ActionCondition() = default;

ActionCondition ActionCondition::operator!() const
{
    ActionCondition copy(*this);
    // Only the root's operation flips. On a combined node this negates the joint result, so !(a &&
    // b) stays an And node, and negating twice restores the original.
    copy.operation = operation == Equals ? NotEquals : Equals;
    return copy;
}

ActionCondition operator&&(const ActionCondition& a, const ActionCondition& b)
{
    // An empty operand drops out, so chains can start from an empty condition without adding
    // nodes.
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return ActionCondition(std::make_shared<const ActionCondition>(a), std::make_shared<const ActionCondition>(b),
                           ActionCondition::And);
}

ActionCondition operator||(const ActionCondition& a, const ActionCondition& b)
{
    // Here too an empty operand counts as absent, not as true: joining an empty condition with b
    // gives b alone.
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return ActionCondition(std::make_shared<const ActionCondition>(a), std::make_shared<const ActionCondition>(b),
                           ActionCondition::Or);
}

int ActionCondition::evaluate(QObject* action, const ActionBinding* binding, QList<ActionState*>* blockingStates) const
{
    // raw is the result before this node's own operation is applied; hide records which kind of
    // failure it would be.
    bool raw = true;
    bool hide = false;
    QList<ActionState*> local;
    // Children collect into a local list, because their states block only if this node fails in
    // the end.
    QList<ActionState*>* localList = blockingStates ? &local : nullptr;

    if (!left) {
        hide = eff != Disable;
        if (!state) {
            raw = true;
        } else if (!state->appliesTo(action, binding)) {
            // A state that does not apply must not block. raw is chosen to match the operation, so
            // the leaf passes for Equals and NotEquals alike.
            raw = operation == Equals;
        } else {
            raw = state->value() == val;
            // The opposite of the passes test below: a NotEquals leaf whose value matches has raw
            // true and fails.
            const bool fails = raw == (operation != Equals);
            if (localList && fails)
                localList->append(state);
        }
    } else if (comb == Or) {
        // A passing left side settles the Or, and the right side is not evaluated.
        const int l = left->evaluate(action, binding, localList);
        if (l == 0) {
            raw = true;
            hide = false;
        } else {
            // The right side's states are kept apart until its result is known. If it passes, the
            // left side's states are dropped as well; if both fail, both sets block.
            QList<ActionState*> second;
            const int r = right ? right->evaluate(action, binding, localList ? &second : nullptr) : 0;
            if (r != 0)
                local.append(second);
            else
                local.clear();
            raw = r == 0;
            // One hiding side is enough when both fail: results 1 and 2 give 2.
            hide = l == 2 || r == 2;
        }
    } else {
        const int l = left->evaluate(action, binding, localList);
        // Nothing can outrank hidden, so the right side is skipped and its states are not listed.
        if (l == 2) {
            raw = false;
            hide = true;
        } else {
            // A left result of 1 still needs the right side, which may raise it to 2 and adds its
            // own blocking states.
            const int r = right ? right->evaluate(action, binding, localList) : 0;
            raw = l == 0 && r == 0;
            hide = !raw && r == 2;
        }
    }

    // Equals passes on a true raw result and NotEquals on a false one.
    const bool passes = raw == (operation == Equals);
    if (passes)
        return 0;
    if (blockingStates)
        blockingStates->append(local);
    return hide ? 2 : 1;
}

// Compares the structure of the trees, not their meaning: a && b differs from b && a. Inner nodes
// compare operation, combination and operands, while leaves compare operation, state, value and
// effect.
bool ActionCondition::operator==(const ActionCondition& other) const
{
    if (operation != other.operation)
        return false;
    if (left) {
        if (!other.left || comb != other.comb || !(*left == *other.left))
            return false;
        if (bool(right) != bool(other.right))
            return false;
        return !right || *right == *other.right;
    }
    if (other.left)
        return false;
    return state == other.state && val == other.val && eff == other.eff;
}

// Being a set, it names a state once however many leaves use it, so a caller can connect to each
// state a single time.
QSet<ActionState*> ActionCondition::actionStates() const
{
    QSet<ActionState*> states;
    if (state)
        states.insert(state);
    if (left)
        states.unite(left->actionStates());
    if (right)
        states.unite(right->actionStates());
    return states;
}

// The conflict test asks whether some assignment of values to the states makes both conditions
// pass. Only the values the conditions name matter, plus one value different from all of them,
// so each state gets a small finite domain and a backtracking search over partial assignments
// (three-valued evaluation prunes early) decides it exactly. Normalising into clauses instead
// loses criteria when clauses share a state.
namespace {

enum class Truth
{
    False,
    True,
    Unknown
};

// The opposite of something undecided is still undecided.
Truth negate(Truth t)
{
    if (t == Truth::Unknown)
        return t;
    return t == Truth::True ? Truth::False : Truth::True;
}

struct Domain
{
    ActionState* state = nullptr;
    QList<QVariant> values; // the values named for the state; index values.size() is "any other"
};

// Both conditions must go through collect before satisfiable runs: eval looks up a domain for each
// state it meets, and the assignment gets one slot per domain.
class ConflictSearch
{
public:
    void collect(const ActionCondition& c)
    {
        if (c.leftCondition()) {
            collect(*c.leftCondition());
            if (c.rightCondition())
                collect(*c.rightCondition());
            return;
        }
        if (!c.actionState())
            return;
        Domain& d = domainFor(c.actionState());
        // A value named by several leaves is stored once, so that equal values share one index.
        if (indexOf(d, c.value()) < 0)
            d.values.append(c.value());
    }

    bool satisfiable(const ActionCondition& a, const ActionCondition& b)
    {
        // Resizes the assignment to one entry per state; -1 means not yet chosen.
        assignment.fill(-1, domains.size());
        return search(a, b, 0);
    }

private:
    // The reference holds only until the next state is added, since appending may move the list's
    // elements.
    Domain& domainFor(ActionState* state)
    {
        for (Domain& d : domains)
            if (d.state == state)
                return d;
        domains.append(Domain{state, {}});
        return domains.last();
    }

    int domainIndex(ActionState* state) const
    {
        for (int i = 0; i < domains.size(); ++i)
            if (domains.at(i).state == state)
                return i;
        return -1;
    }

    static int indexOf(const Domain& d, const QVariant& value)
    {
        for (int i = 0; i < d.values.size(); ++i)
            if (d.values.at(i) == value)
                return i;
        return -1;
    }

    Truth eval(const ActionCondition& c) const
    {
        // A leaf without a state counts as true before its operation, as in evaluate.
        Truth raw = Truth::True;
        if (c.leftCondition()) {
            const Truth l = eval(*c.leftCondition());
            // A missing right operand counts as true, matching the result 0 that evaluate gives
            // it.
            const Truth r = c.rightCondition() ? eval(*c.rightCondition()) : Truth::True;
            if (c.combine() == ActionCondition::Or) {
                // One true side decides an Or even if the other is unknown, just as one false side
                // decides an And below. This is what lets the search stop early.
                if (l == Truth::True || r == Truth::True)
                    raw = Truth::True;
                else if (l == Truth::False && r == Truth::False)
                    raw = Truth::False;
                else
                    raw = Truth::Unknown;
            } else {
                if (l == Truth::False || r == Truth::False)
                    raw = Truth::False;
                else if (l == Truth::True && r == Truth::True)
                    raw = Truth::True;
                else
                    raw = Truth::Unknown;
            }
        } else if (c.actionState()) {
            const int di = domainIndex(c.actionState());
            const int assigned = assignment.at(di);
            // The extra index values.size() equals no stored index, so each comparison gives
            // False. With the values 1 and 2 stored, index 2 stands for a value that is neither.
            if (assigned < 0)
                raw = Truth::Unknown;
            else
                raw = assigned == indexOf(domains.at(di), c.value()) ? Truth::True : Truth::False;
        }
        return c.op() == ActionCondition::Equals ? raw : negate(raw);
    }

    // Chooses a value for state number next and recurses. Later states are still unknown, so a
    // false result here rules out each way of filling them in.
    bool search(const ActionCondition& a, const ActionCondition& b, int next)
    {
        const Truth ta = eval(a);
        const Truth tb = eval(b);
        if (ta == Truth::False || tb == Truth::False)
            return false;
        if (ta == Truth::True && tb == Truth::True)
            return true;
        // With a value chosen for each state nothing is unknown, so the tests above have normally
        // decided already; this bound protects the access below.
        if (next >= domains.size())
            return false;
        // The bound is inclusive, to try the "any other" index after the named values.
        for (int v = 0; v <= domains.at(next).values.size(); ++v) {
            assignment[next] = v;
            if (search(a, b, next + 1))
                return true;
        }
        // Back to unknown before returning; otherwise the caller's next value would be judged with
        // a leftover choice for this state.
        assignment[next] = -1;
        return false;
    }

    QList<Domain> domains;
    QList<int> assignment;
};

} // namespace

// True when both conditions can pass at once. "s equals 1" and "s equals 2" do not conflict, as
// none of the indices 0, 1 and 2 satisfies both. "s equals 1" and "s not equal to 2" do, at index
// 0. Effects and appliesTo play no part.
bool ActionCondition::conflicts(const ActionCondition& other) const
{
    ConflictSearch search;
    search.collect(*this);
    search.collect(other);
    return search.satisfiable(*this, other);
}
