/*
 * Checks ActionBinding as a value type: how its constructors fill in missing parts, which fields
 * count when two bindings are compared, what assignInput takes over, and whether copies stay
 * independent. The rest covers the conversion of key sequences and mouse buttons to text, first
 * through the free functions and then through toString, which joins both parts. The cases are
 * mostly table driven, with a data slot filling rows that the slot of the same name reads back by
 * column name. Expected types, contexts and buttons are written as plain integers, so the tables
 * also pin the numeric values of the enums.
 */
#include "actions/ActionBinding.h"
#include "actions/ActionState.h"

#include <QTest>

// Qt Test runs the private slots and pairs a slot with its _data slot purely by name. Renaming one
// without the other leaves the test without its table, and QFETCH then fails.
class TestActionBinding : public QObject
{
    Q_OBJECT
private slots:
    void constructors_data();
    void constructors();
    void equality_data();
    void equality();
    void assignInputKeepsKindAndCondition();
    void copyIsDeep();
    void keySequenceText_data();
    void keySequenceText();
    void mouseButtonNames_data();
    void mouseButtonNames();
    void mouseButtonsText_data();
    void mouseButtonsText();
    void toString_data();
    void toString();
};

// The type column expects 0 for NoActionType, 1 for TriggerAction and 2 for ContinuousAction. In
// the context column, 1 is Qt::WindowShortcut, which is also what a constructor without a context
// argument must yield, and 2 is Qt::ApplicationShortcut.
void TestActionBinding::constructors_data()
{
    QTest::addColumn<ActionBinding>("binding");
    QTest::addColumn<int>("type");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("valid");

    // A default binding is the one invalid row, although it reports type 1 like a real trigger
    // binding. Validity therefore can't be read off the type, and the row with NoActionType is
    // valid in turn.
    QTest::newRow("default") << ActionBinding() << 1 << QKeySequence() << 0 << 1 << false;
    QTest::newRow("type") << ActionBinding(ContinuousAction) << 2 << QKeySequence() << 0 << 1 << true;
    QTest::newRow("no type") << ActionBinding(NoActionType) << 0 << QKeySequence() << 0 << 1 << true;
    QTest::newRow("keys") << ActionBinding(QKeySequence("Ctrl+A"), TriggerAction) << 1 << QKeySequence("Ctrl+A") << 0
                          << 1 << true;
    QTest::newRow("keys context") << ActionBinding(QKeySequence("B"), Qt::ApplicationShortcut, TriggerAction) << 1
                                  << QKeySequence("B") << 0 << 2 << true;
    // Left is 1 and right is 2, so the button mask is 3. SystemGlobalShortcut is expected as 4,
    // one past Qt's own last context value, which is why context() is compared as an int.
    QTest::newRow("buttons") << ActionBinding(QKeySequence(), Qt::LeftButton | Qt::RightButton, SystemGlobalShortcut,
                                              ContinuousAction)
                             << 2 << QKeySequence() << 3 << 4 << true;
}

void TestActionBinding::constructors()
{
    QFETCH(ActionBinding, binding);
    QFETCH(int, type);
    QFETCH(QKeySequence, keys);
    QFETCH(int, buttons);
    QFETCH(int, context);
    QFETCH(bool, valid);
    QCOMPARE(binding.type(), type);
    QCOMPARE(binding.keySequence(), keys);
    QCOMPARE(int(binding.mouseButtons().toInt()), buttons);
    QCOMPARE(binding.context(), context);
    QCOMPARE(binding.isValid(), valid);
    QCOMPARE(binding.blocking(), false);
    QVERIFY(binding.condition().isEmpty());
    // Empty means no keys and no buttons, which is independent of being valid: the "type" row is
    // valid and empty at once.
    QCOMPARE(binding.isEmpty(), keys.isEmpty() && buttons == 0);
}

// Separates two comparisons: == looks at keys, buttons and the blocking flag, while isIdentical
// also looks at context and condition. Rows with true and false in the last two columns show where
// they part.
void TestActionBinding::equality_data()
{
    // Static because the rows outlive this function: the condition in one of them refers to the
    // state by pointer and is still compared when equality() runs.
    static ActionState state(nullptr, "S", true);
    QTest::addColumn<ActionBinding>("a");
    QTest::addColumn<ActionBinding>("b");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("identical");

    const ActionBinding ctrlA(QKeySequence("Ctrl+A"), TriggerAction);
    QTest::newRow("same") << ctrlA << ActionBinding(QKeySequence("Ctrl+A"), TriggerAction) << true << true;
    // Not even isIdentical sees the type, so a trigger and a continuous binding on Ctrl+A count as
    // identical.
    QTest::newRow("type ignored") << ctrlA << ActionBinding(QKeySequence("Ctrl+A"), ContinuousAction) << true << true;
    QTest::newRow("context differs") << ctrlA
                                     << ActionBinding(QKeySequence("Ctrl+A"), Qt::ApplicationShortcut, TriggerAction)
                                     << true << false;
    QTest::newRow("condition differs")
        << ctrlA << ActionBinding(QKeySequence("Ctrl+A"), {}, Qt::WindowShortcut, TriggerAction, ActionCondition(&state, true))
        << true << false;
    QTest::newRow("keys differ") << ctrlA << ActionBinding(QKeySequence("Ctrl+B"), TriggerAction) << false << false;
    // The context 1 equals the default Qt::WindowShortcut of ctrlA, so the buttons are the one
    // difference in this row.
    QTest::newRow("buttons differ") << ctrlA
                                    << ActionBinding(QKeySequence("Ctrl+A"), Qt::RightButton, 1, TriggerAction)
                                    << false << false;
    ActionBinding blocking = ctrlA;
    blocking.setBlocking(true);
    QTest::newRow("blocking differs") << ctrlA << blocking << false << false;
}

void TestActionBinding::equality()
{
    QFETCH(ActionBinding, a);
    QFETCH(ActionBinding, b);
    QFETCH(bool, equal);
    QFETCH(bool, identical);
    QCOMPARE(a == b, equal);
    // Compared in both directions, so that an operator which favours its left operand is noticed.
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
    QCOMPARE(a.isIdentical(b), identical);
}

// assignInput replaces keys, buttons and context, but leaves type, blocking flag and condition
// alone. Every field of the two bindings is chosen to differ, so a field copied by mistake, or
// forgotten, shows up.
void TestActionBinding::assignInputKeepsKindAndCondition()
{
    ActionState state(nullptr, "S", true);
    ActionBinding target(QKeySequence("A"), Qt::LeftButton, Qt::WidgetShortcut, ContinuousAction,
                         ActionCondition(&state, true));
    target.setBlocking(true);
    ActionBinding user(QKeySequence("Ctrl+K"), Qt::MiddleButton, Qt::ApplicationShortcut, TriggerAction);

    target.assignInput(user);
    QCOMPARE(target.type(), int(ContinuousAction));
    QVERIFY(target.blocking());
    QVERIFY(target.condition() == ActionCondition(&state, true));
    QCOMPARE(target.keySequence(), QKeySequence("Ctrl+K"));
    QCOMPARE(target.mouseButtons(), Qt::MouseButtons(Qt::MiddleButton));
    QCOMPARE(target.context(), int(Qt::ApplicationShortcut));
    QVERIFY(target.isValid());

    // Validity travels with the input: this target starts valid, as bindings built from a type
    // are, and becomes invalid by taking the input of a default binding.
    ActionBinding invalidTarget(ContinuousAction);
    invalidTarget.assignInput(ActionBinding());
    QVERIFY(!invalidTarget.isValid());
}

// A copy has to keep its condition when the original gets a new one.
void TestActionBinding::copyIsDeep()
{
    ActionState s(nullptr, "S", true);
    ActionState t(nullptr, "T", true);
    ActionBinding original(QKeySequence("A"), {}, 1, TriggerAction, ActionCondition(&s, true) && ActionCondition(&t, true));
    ActionBinding copy = original;
    // S is true, so the new condition fails and the original evaluates to 1, which means disabled.
    // The copy still requires S and T to be true and evaluates to 0, which means passed.
    original.setCondition(ActionCondition(&s, false));
    QCOMPARE(copy.condition().evaluate(nullptr), 0);
    // A left operand exists in combined conditions, so this confirms that the copy still holds the
    // whole tree and not just a leaf that happens to pass.
    QVERIFY(copy.condition().leftCondition() != nullptr);
    QCOMPARE(original.condition().evaluate(nullptr), 1);
}

void TestActionBinding::keySequenceText_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QKeySequence() << QString();
    QTest::newRow("key") << QKeySequence(Qt::Key_A) << "A";
    QTest::newRow("combination") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A) << "Ctrl+Shift+A";
    // A sequence may hold modifiers without a key. The text must then end with the last modifier
    // and carry no dangling plus.
    QTest::newRow("modifier only") << QKeySequence(Qt::SHIFT) << "Shift";
    QTest::newRow("two modifiers only") << QKeySequence(Qt::CTRL | Qt::ALT) << "Ctrl+Alt";
    // The first plus separates and the second is the key itself. Cutting off trailing pluses to
    // serve the modifier rows would break this one.
    QTest::newRow("plus key") << QKeySequence(Qt::CTRL | Qt::Key_Plus) << "Ctrl++";
    QTest::newRow("plus alone") << QKeySequence(Qt::Key_Plus) << "+";
}

void TestActionBinding::keySequenceText()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, text);
    // The leading colons are needed: inside the class the plain name finds this test slot, which
    // takes no arguments and hides the free function.
    QCOMPARE(::keySequenceText(keys), text);
    QCOMPARE(ActionBinding(keys, TriggerAction).keySequenceText(), text);
}

void TestActionBinding::mouseButtonNames_data()
{
    QTest::addColumn<int>("bit");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << int(Qt::LeftButton) << "Left";
    QTest::newRow("1") << 1 << int(Qt::RightButton) << "Right";
    QTest::newRow("2") << 2 << int(Qt::MiddleButton) << "Middle";
    QTest::newRow("3") << 3 << int(Qt::BackButton) << "Back";
    QTest::newRow("4") << 4 << int(Qt::ForwardButton) << "Forward";
    QTest::newRow("5") << 5 << int(Qt::TaskButton) << "Task";
    // From bit 6 on the names are numbered, with the number two below the bit: bit 6 is
    // ExtraButton4 and gives "Extra 4", bit 26 gives "Extra 24".
    for (int bit = 6; bit <= 26; ++bit) {
        const int button = int(Qt::ExtraButton4) << (bit - 6);
        QTest::addRow("%d", bit) << bit << button << QStringLiteral("Extra %1").arg(bit - 2);
    }
}

void TestActionBinding::mouseButtonNames()
{
    QFETCH(int, bit);
    QFETCH(int, button);
    QFETCH(QString, name);
    // 27 names cover bits 0 to 26, and the index into the list is the bit number. The next check
    // guards the table itself, by making sure that bit and button agree.
    QCOMPARE(::mouseButtonNames().size(), 27);
    QCOMPARE(1 << bit, button);
    QCOMPARE(::mouseButtonNames().at(bit), name);
    QCOMPARE(::mouseButtonsText(Qt::MouseButtons::fromInt(button)), name);
}

void TestActionBinding::mouseButtonsText_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("left middle") << int(Qt::LeftButton | Qt::MiddleButton) << "Left+Middle";
    // The flags are combined from high to low, yet the text follows the bit order: 0, 1, then 26.
    QTest::newRow("ascending order") << int(Qt::ExtraButton24 | Qt::RightButton | Qt::LeftButton)
                                     << "Left+Right+Extra 24";
    // Bit 27 has no entry in the list of 27 names, so it has to be skipped and must not index past
    // the end.
    QTest::newRow("bits above 26 ignored") << int(Qt::LeftButton) + (1 << 27) << "Left";
}

void TestActionBinding::mouseButtonsText()
{
    QFETCH(int, buttons);
    QFETCH(QString, text);
    QCOMPARE(::mouseButtonsText(Qt::MouseButtons::fromInt(buttons)), text);
}

// Buttons come before keys and carry the suffix MB. Two spaces on each side of the plus set the
// join between both parts apart from the tight pluses within each part.
void TestActionBinding::toString_data()
{
    QTest::addColumn<ActionBinding>("binding");
    QTest::addColumn<QString>("text");
    // The binding is valid but has no input, so neither the suffix nor the joining plus may
    // appear.
    QTest::newRow("empty") << ActionBinding(TriggerAction) << QString();
    QTest::newRow("keys only") << ActionBinding(QKeySequence("Ctrl+A"), TriggerAction) << "Ctrl+A";
    QTest::newRow("buttons only") << ActionBinding(QKeySequence(), Qt::LeftButton | Qt::RightButton, 1, TriggerAction)
                                  << "Left+Right MB";
    QTest::newRow("buttons and keys") << ActionBinding(QKeySequence("Ctrl+A"), Qt::RightButton, 1, TriggerAction)
                                      << "Right MB  +  Ctrl+A";
    QTest::newRow("button and modifier") << ActionBinding(QKeySequence(Qt::SHIFT), Qt::LeftButton, 1, ContinuousAction)
                                         << "Left MB  +  Shift";
}

void TestActionBinding::toString()
{
    QFETCH(ActionBinding, binding);
    QFETCH(QString, text);
    QCOMPARE(binding.toString(), text);
}

QTEST_MAIN(TestActionBinding)
#include "tst_ActionBinding.moc"
