/*
 * Tests the actions that each TextEdit creates for itself, driving them by trigger() or simulated
 * keys and then reading the result back from the document, the action's state or the font boxes.
 * The fixture f supplies a window with one editor and is set up and torn down around every test,
 * so a test may leave text, focus and bindings changed. Document changes are checked straight
 * after a trigger, while checked states and the boxes' current entries are read only after
 * processEvents(). Two tests add further editors or a dialog to see which widget a shortcut
 * reaches.
 */
#include "helper_EditorFixture.h"

#include "actions/Action.h"
#include "editors/ColorUtils.h"
#include "editors/FontComboBox.h"
#include "widgets/ComboBox.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtTest>

namespace {

// Returns the format of the character at a zero-based position. QTextCursor::charFormat()
// describes the character before the cursor, hence the step to position + 1: for "some words",
// position 2 puts the cursor at 3 and reads the "m". The position must therefore be that of an
// existing character.
QTextCharFormat formatOfCharacter(QTextDocument* document, int position)
{
    QTextCursor cursor(document);
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// The empty name matches every Action, and the direct-children option leaves out actions that
// belong to widgets nested inside the editor, which would otherwise upset the count of 30. The
// list follows the order of the editor's children, which theThirtyActions() relies on for its
// order check.
QList<Action*> editorActions(TextEdit* editor)
{
    return editor->findChildren<Action*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

class TestTextEditActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() and cleanup() around each test function and, for the data-driven ones,
    // around each row, so every row starts with a fresh editor. A failed QVERIFY here keeps the
    // test itself from running on a half-built fixture.
    void init();
    void cleanup();
    // QtTest pairs a slot with its data function by the _data suffix, so the two must be renamed
    // together.
    void theThirtyActions_data();
    void theThirtyActions();
    void bindingsActInTheirOwnEditor();
    void undoIsTheText();
    void checkList();
    void fontSizeSteps_data();
    void fontSizeSteps();
    void fontSteps();
    void rebindingRenewsTooltip();

private:
    EditorFixture f;
};

void TestTextEditActions::init()
{
    QVERIFY(f.setUp());
}

void TestTextEditActions::cleanup()
{
    f.tearDown();
}

void TestTextEditActions::theThirtyActions_data()
{
    // The column names and types must match the QFETCH calls in theThirtyActions(), and each row
    // must stream its values in this same order.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("keys");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<int>("flags");

    const QString none;
    struct Row
    {
        const char* name;
        const char* context;
        const char* text;
        const char* description;
        int keys;
        const char* icon;
        bool checkable;
        int flags;
    };
    // The keys are Qt's combined form, modifier bits plus key code: 0x04000000 is Ctrl, 0x02000000
    // Shift and 0x08000000 Alt. So 0x0A000053 is Alt+Shift+S, and 0x05000001 is Ctrl plus
    // Qt::Key_Tab, which is itself 0x01000001. An empty description means that the action falls
    // back to its text, and an empty icon that it has no icon path.
    const Row rows[] = {
        {"Undo", "Action", "Undo", "", 0x0400005A, "", false, 3},
        {"Redo", "Action", "Redo", "", 0x0600005A, "", false, 3},
        {"Copy", "Action", "Copy", "", 0x04000043, "", false, 3},
        {"Copy formatting", "Action", "Copy text formatting", "", 0x0A000043, "", false, 3},
        {"Cut", "Action", "Cut", "", 0x04000058, "", false, 3},
        {"Paste", "Action", "Paste", "", 0x04000056, "", false, 3},
        {"Paste without formatting", "Action", "Paste without formatting", "", 0x06000056, "", false, 3},
        {"Paste formatting", "Action", "Paste text formatting", "", 0x0A000056, "", false, 3},
        {"Select All", "Action", "Select all", "", 0x04000041, "", false, 3},
        {"Change Text Foreground Color", "Note", "Text color", "", 0x04000054, ":/icons/text_color.svg", false, 1},
        {"Change Text Highlight Color", "Note", "Text highlight color", "", 0x04000048,
         ":/icons/text_highlight_color.svg", false, 1},
        {"Toggle Bold Text", "Note", "Bold", "Toggle bold text", 0x04000042, ":/icons/font_bold.svg", true, 1},
        {"Toggle Italic Text", "Note", "Italic", "Toggle italic text", 0x04000049, ":/icons/font_italic.svg", true, 1},
        {"Toggle Underline Text", "Note", "Underline", "Toggle text underline", 0x04000055,
         ":/icons/font_underline.svg", true, 1},
        {"Toggle Strikethrough Text", "Note", "Strikethrough", "Toggle text strikethrough", 0x0A000053,
         ":/icons/font_strikethrough.svg", true, 1},
        {"Toggle Text Link", "Note", "Insert link", "", 0x0400004B, ":/icons/link.svg", true, 1},
        {"Toggle Bulleted List", "Note", "Bulleted list", "Toggle bulleted list", 0x06000042,
         ":/icons/bullet_list.svg", true, 1},
        {"Toggle Numbered List", "Note", "Numbered list", "Toggle numbered list", 0x0600004E,
         ":/icons/ordered_list.svg", true, 1},
        {"Toggle Check List", "Note", "Checklist", "Toggle checklist", 0x06000043, ":/icons/checked_list.svg", true,
         1},
        {"Indent Text", "Note", "Increase indentation", "", 0x05000001, ":/icons/text_indent.svg", false, 1},
        {"Unindent Text", "Note", "Decrease indentation", "", 0x07000001, ":/icons/text_unindent.svg", false, 1},
        {"Align Text Left", "Note", "Align left", "Align text left", 0x0600004C, ":/icons/text_align_left.svg", true,
         1},
        {"Align Text Center", "Note", "Align center", "Align text center", 0x06000045,
         ":/icons/text_align_center.svg", true, 1},
        {"Align Text Justify", "Note", "Align justify", "Align text justify", 0x0600004A,
         ":/icons/text_align_justify.svg", true, 1},
        {"Align Text Right", "Note", "Align right", "Align text right", 0x06000052, ":/icons/text_align_right.svg",
         true, 1},
        {"Clear Text Formatting", "Note", "Clear formatting", "Clear text formatting", 0x0400005C,
         ":/icons/text_clear_format.svg", false, 1},
        {"Increase Font Size", "Note", "Increase font size", "", 0x0600002E, "", false, 1},
        {"Decrease Font Size", "Note", "Decrease font size", "", 0x0600002C, "", false, 1},
        {"Select Next Font", "Note", "Select next font", "", 0x0C00002E, "", false, 1},
        {"Select Previous Font", "Note", "Select previous font", "", 0x0C00002C, "", false, 1},
    };
    // The action name doubles as the row's tag, so a failure names the action and a single one can
    // be run from the command line. The const char* members are turned into QString when streamed,
    // as the QString columns require.
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.name << row.context << row.text << row.description << row.keys << row.icon
                                << row.checkable << row.flags;
}

void TestTextEditActions::theThirtyActions()
{
    QFETCH(QString, name);
    QFETCH(QString, context);
    QFETCH(QString, text);
    QFETCH(QString, description);
    QFETCH(int, keys);
    QFETCH(QString, icon);
    QFETCH(bool, checkable);
    QFETCH(int, flags);

    const QList<Action*> actions = editorActions(f.editor);
    // The exact count catches an action added to the editor without a row here. A new action needs
    // a row, this number and an entry in the order list below.
    QCOMPARE(actions.size(), 30);
    Action* action = f.action(name);
    QVERIFY(action);
    // In the order of creation: the editing actions, then the formatting ones.
    const int index = int(actions.indexOf(action));
    QCOMPARE(QString::fromLatin1(QTest::currentDataTag()), name);
    QCOMPARE(action->translatableText().context, context);
    QCOMPARE(action->translatableText().sourceText, text);
    // Checks the fallback as well: "Undo" has no description, so its text is expected back, while
    // "Toggle Bold Text" must give "Toggle bold text" and not "Bold".
    QCOMPARE(action->descriptionOrText().sourceText, description.isEmpty() ? text : description);
    QCOMPARE(action->bindingCount(), 1);
    QCOMPARE(action->binding(0).keySequence(), QKeySequence(QKeyCombination::fromCombined(keys)));
    // This context limits the shortcut to focus within the editor or its child widgets, which lets
    // several editors in one window use the same keys. bindingsActInTheirOwnEditor() tests the
    // effect.
    QCOMPARE(action->binding(0).context(), int(Qt::WidgetWithChildrenShortcut));
    QCOMPARE(action->binding(0).type(), int(TriggerAction));
    QVERIFY(action->condition().isEmpty());
    QCOMPARE(int(action->flags()), flags);
    QCOMPARE(action->category().context, QStringLiteral("TextEdit"));
    QCOMPARE(action->category().sourceText, QStringLiteral("TextEdit"));
    QCOMPARE(action->iconPath(), icon);
    // The path starts with ":/", so this looks in the compiled-in Qt resources and fails if the
    // icon was not built into the test program.
    if (!icon.isEmpty())
        QVERIFY2(QFile::exists(icon), qPrintable(icon));
    QCOMPARE(action->isCheckable(), checkable);
    QCOMPARE(action->parent(), f.editor);

    static const QHash<QString, QString> helps{
        {"Toggle Bulleted List", "Type '* ' to start a new bulleted list."},
        {"Toggle Numbered List", "Type '1. ' to start a new numbered list."},
        {"Toggle Check List", "Type '[ ] ' to start a new checklist."},
    };
    // value() gives an empty string for a name that is not in the hash, so this also asserts that
    // the other 27 actions have no help text.
    QCOMPARE(action->helpText().sourceText, helps.value(name));
    if (!action->helpText().isEmpty())
        QCOMPARE(action->helpText().context, QStringLiteral("Note"));

    static const QStringList order{"Undo", "Redo", "Copy", "Copy formatting", "Cut", "Paste",
                                   "Paste without formatting", "Paste formatting", "Select All",
                                   "Change Text Foreground Color", "Change Text Highlight Color", "Toggle Bold Text",
                                   "Toggle Italic Text", "Toggle Underline Text", "Toggle Strikethrough Text",
                                   "Toggle Text Link", "Toggle Bulleted List", "Toggle Numbered List",
                                   "Toggle Check List", "Indent Text", "Unindent Text", "Align Text Left",
                                   "Align Text Center", "Align Text Justify", "Align Text Right",
                                   "Clear Text Formatting", "Increase Font Size", "Decrease Font Size",
                                   "Select Next Font", "Select Previous Font"};
    QCOMPARE(index, int(order.indexOf(name)));
}

// Two editors in one window bind the same keys. Each Ctrl+B must reach only the editor that has
// the focus, and none when the focus is in a sibling widget.
void TestTextEditActions::bindingsActInTheirOwnEditor()
{
    auto* second = new TextEdit(f.window.get());
    f.window->layout()->addWidget(second);
    auto* outside = new QLineEdit(f.window.get());
    f.window->layout()->addWidget(outside);
    QApplication::processEvents();
    for (TextEdit* editor : {f.editor, second}) {
        editor->setHtml(QStringLiteral("<p>some words</p>"));
        // Everything is selected in both editors, so a shortcut that reached the wrong one would
        // show up as a weight of 700 instead of 400 in its text.
        editor->control()->selectAll();
    }
    Action* firstBold = f.action(QStringLiteral("Toggle Bold Text"));
    QSignalSpy firstTriggered(firstBold, &QAction::triggered);

    second->input()->setFocus();
    QTest::keyClick(second->input(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(formatOfCharacter(second->document(), 2).fontWeight(), 700);
    QCOMPARE(formatOfCharacter(f.editor->document(), 2).fontWeight(), 400);
    QCOMPARE(firstTriggered.count(), 0);
    // The checked state follows the text format only once events have been processed, so it can't
    // be read right after the key press.
    QApplication::processEvents();
    Action* secondBold = nullptr;
    // Searches the second editor's own children, because an action of the same name exists in both
    // editors.
    for (Action* action : editorActions(second))
        if (action->name() == QLatin1String("Toggle Bold Text"))
            secondBold = action;
    QVERIFY(secondBold->isChecked());
    QVERIFY(!firstBold->isChecked());

    // Outside both editors the binding does nothing to them.
    outside->setFocus();
    QTest::keyClick(outside, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(formatOfCharacter(second->document(), 2).fontWeight(), 700);
    QCOMPARE(formatOfCharacter(f.editor->document(), 2).fontWeight(), 400);

    f.editor->input()->setFocus();
    QTest::keyClick(f.editor->input(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(formatOfCharacter(f.editor->document(), 2).fontWeight(), 700);
    // Still a single trigger in total: the two earlier key presses, in the second editor and in
    // the line edit, must not have counted.
    QCOMPARE(firstTriggered.count(), 1);
}

// With the focus in an editor, Ctrl+Z and Ctrl+Shift+Z must work on that editor's text, even
// though the parent window has an "Undo" action with the same keys and a window-wide context.
void TestTextEditActions::undoIsTheText()
{
    // The window's own "Undo", registered first, as the canvas's is; the comment editor lives in a
    // dialog of that window.
    int windowUndos = 0;
    Action* windowUndo = f.handler->createAction(
        QStringLiteral("Undo"), Tr("Action", "Undo"), f.window.get(),
        ActionBinding(QKeySequence(Qt::CTRL | Qt::Key_Z), Qt::NoButton, Qt::WindowShortcut, TriggerAction),
        ActionCondition(), Action::ActionFlags(3), TrString());
    connect(windowUndo, &QAction::triggered, this, [&windowUndos] { ++windowUndos; });

    // The dialog is on the stack and is destroyed with its layout and editor when the test
    // returns, before cleanup() tears down the parent window.
    QDialog dialog(f.window.get());
    auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, &dialog);
    auto* editor = new TextEdit(&dialog);
    layout->addWidget(editor);
    dialog.show();
    // Shortcuts are matched against the active window and focus widget, so the dialog has to be on
    // screen and activated before keys are sent.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    editor->input()->setFocus();
    QTest::keyClicks(editor->input(), QStringLiteral("abc"));
    QCOMPARE(editor->document()->toPlainText(), QStringLiteral("abc"));

    QTest::keyClick(editor->input(), Qt::Key_Z, Qt::ControlModifier);
    // Only asks for a shorter text, since how many typed characters one undo step covers is left
    // open. The single redo below must bring back whatever that step removed.
    QVERIFY(editor->document()->toPlainText().size() < 3);
    QCOMPARE(windowUndos, 0);
    QTest::keyClick(editor->input(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor->document()->toPlainText(), QStringLiteral("abc"));
}

// Toggling from plain text gives list style 3 and toggling again gives 0. While the check list is
// on, the bulleted and numbered actions must stay unchecked, as the three share one list style.
void TestTextEditActions::checkList()
{
    f.editor->setHtml(QStringLiteral("<p>item</p>"));
    f.moveTo(2);
    Action* check = f.action(QStringLiteral("Toggle Check List"));
    check->trigger();
    QCOMPARE(f.editor->control()->listStyle(), 3);
    QApplication::processEvents();
    QVERIFY(check->isChecked());
    QVERIFY(!f.action(QStringLiteral("Toggle Bulleted List"))->isChecked());
    QVERIFY(!f.action(QStringLiteral("Toggle Numbered List"))->isChecked());
    check->trigger();
    QCOMPARE(f.editor->control()->listStyle(), 0);
    QApplication::processEvents();
    QVERIFY(!check->isChecked());
}

// Documents carry pixels while the size box and row names speak of points, at 96 pixels to 72
// points. 17 px is 12.75, rounded to 13 points; one step up is 14 points, 18.67 px, stored as 19,
// and one step down is 12 points, or 16 px. The ends are 72 points (96 px) and 6 points (8 px),
// where a further step changes nothing.
void TestTextEditActions::fontSizeSteps_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("noCurrent");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixels"); // -1: unchanged

    const QString at17 = QStringLiteral("<p><span style=\"font-size:17px\">abc</span></p>");
    const QString at72 = QStringLiteral("<p><span style=\"font-size:96px\">abc</span></p>");
    const QString at6 = QStringLiteral("<p><span style=\"font-size:8px\">abc</span></p>");
    QTest::newRow("increase from 13") << at17 << false << "Increase Font Size" << 19;
    QTest::newRow("decrease from 13") << at17 << false << "Decrease Font Size" << 16;
    QTest::newRow("increase at the last") << at72 << false << "Increase Font Size" << -1;
    QTest::newRow("decrease at the first") << at6 << false << "Decrease Font Size" << -1;
    // With no current entry, an increase lands on the first size, 6 points or 8 px, whatever size
    // the text has; a decrease has nowhere to go and leaves the 17 px alone.
    QTest::newRow("increase without a size") << at17 << true << "Increase Font Size" << 8;
    QTest::newRow("decrease without a size") << at17 << true << "Decrease Font Size" << -1;
}

void TestTextEditActions::fontSizeSteps()
{
    QFETCH(QString, html);
    QFETCH(bool, noCurrent);
    QFETCH(QString, name);
    QFETCH(int, pixels);
    f.editor->setHtml(html);
    f.select(0, 3);
    QApplication::processEvents();
    // The index is cleared after the events of the selection have been handled, and no further
    // processEvents() comes before the trigger. Otherwise the box could be set back to the size of
    // the selected text.
    if (noCurrent)
        f.editor->fontSizeBox()->setCurrentIndex(-1);
    const int before = formatOfCharacter(f.editor->document(), 1).intProperty(QTextFormat::FontPixelSize);
    f.editor->input()->setFocus();
    f.action(name)->trigger();
    const int after = formatOfCharacter(f.editor->document(), 1).intProperty(QTextFormat::FontPixelSize);
    QCOMPARE(after, pixels < 0 ? before : pixels);
    // Changing the size goes along with a change in the size box, yet the focus must stay in the
    // text so that typing can go on.
    QVERIFY(f.editor->input()->hasFocus());
    QApplication::processEvents();
    if (pixels > 0)
        QCOMPARE(f.editor->fontSizeBox()->currentText(), QString::number(pixelSizeToPointSize(pixels)));
}

// Steps through the font box from entry 1 to 2 and back down to 0, which is why at least three
// fonts are needed. The bold weight in the HTML shows that a new family leaves the other character
// attributes as they were.
void TestTextEditActions::fontSteps()
{
    FontComboBox* box = f.editor->fontBox();
    QVERIFY(box->count() > 2);
    const QString family = box->itemText(1);
    f.editor->setHtml(QStringLiteral("<p><span style=\"font-family:'%1'; font-weight:700\">abc</span></p>").arg(family));
    f.select(0, 3);
    QApplication::processEvents();
    QCOMPARE(box->currentIndex(), 1);
    f.action(QStringLiteral("Select Next Font"))->trigger();
    QTextCharFormat format = formatOfCharacter(f.editor->document(), 1);
    QCOMPARE(format.fontFamilies().toStringList().value(0), box->itemText(2));
    QCOMPARE(format.fontWeight(), 700);
    QApplication::processEvents();
    QCOMPARE(box->currentIndex(), 2);
    for (int i = 0; i < 2; ++i) {
        f.action(QStringLiteral("Select Previous Font"))->trigger();
        // Events are processed after each step so that the box has caught up with the document
        // before the next one.
        QApplication::processEvents();
    }
    QCOMPARE(box->currentIndex(), 0);
    // At the first entry a further step back must stay at 0, neither wrapping round to the last
    // font nor clearing the selection.
    f.action(QStringLiteral("Select Previous Font"))->trigger();
    QApplication::processEvents();
    QCOMPARE(box->currentIndex(), 0);
}

// The tooltips of both boxes quote the shortcuts of their step actions. They must be renewed
// inside setBinding() itself, as no events are processed between a rebinding and the check.
void TestTextEditActions::rebindingRenewsTooltip()
{
    ComboBox* sizes = f.editor->fontSizeBox();
    // The expected text is built from bindingText(), so it holds whatever way the platform writes
    // its shortcuts.
    QCOMPARE(sizes->toolTip(), QStringLiteral("<b>Font size</b><br>(Increase %1)<br>(Decrease %2)")
                                   .arg(f.action(QStringLiteral("Increase Font Size"))->bindingText(),
                                        f.action(QStringLiteral("Decrease Font Size"))->bindingText()));
    Action* increase = f.action(QStringLiteral("Increase Font Size"));
    // Edits a copy of the binding, so nothing changes for the action until setBinding() stores it
    // at index 0.
    ActionBinding binding = increase->binding(0);
    binding.setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_Up));
    increase->setBinding(binding, 0);
    QVERIFY2(sizes->toolTip().contains(QStringLiteral("(Increase %1)").arg(increase->bindingText())),
             qPrintable(sizes->toolTip()));
    QVERIFY(increase->bindingText().contains(QStringLiteral("Up")));

    // A binding without a key sequence takes the whole "(Increase ...)" part out of the tooltip
    // instead of leaving empty brackets. The font box below is held to the same rule, with the
    // exact text that remains.
    increase->setBinding(ActionBinding(TriggerAction), 0);
    QVERIFY(!sizes->toolTip().contains(QStringLiteral("Increase")));

    Action* next = f.action(QStringLiteral("Select Next Font"));
    next->setBinding(ActionBinding(TriggerAction), 0);
    QCOMPARE(f.editor->fontBox()->toolTip(), QStringLiteral("<b>Font</b><br>(Previous %1)")
                                                 .arg(f.action(QStringLiteral("Select Previous Font"))->bindingText()));
}

// Creates the QApplication that the widgets need and runs the slots. The .moc include after it is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestTextEditActions)
#include "tst_TextEditActions.moc"
