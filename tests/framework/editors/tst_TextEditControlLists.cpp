/*
 * Tests how a TextEditControl edits lists, indents and links, both through simulated key presses
 * and through direct calls such as setListStyle() and setLink(). A test sets up a small document
 * with build(), setHtml() or typed text, places the cursor by key or position, performs an action,
 * and then reads blocks, lists and character formats back from the QTextDocument. Data slots
 * supply rows to the test slot of the same name without the _data suffix. Each run of a test makes
 * its own control, so the system clipboard is the only state that outlives one. The list kinds are
 * plain ints: 0 no list, 1 bulleted, 2 numbered, 3 check list.
 */
#include "editors/TextEditControl.h"
#include "helper_typing.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextBlock>
#include <QTextList>
#include <QtTest>

namespace {

// Returns 0 for a block outside a list, so a test can compare one number for both cases. A list
// made at the first level has indent 1, so 0 can't be confused with a real level in these
// documents.
int listIndent(const QTextBlock& block)
{
    return block.textList() ? block.textList()->format().indent() : 0;
}

// A document of lines: "- " starts a bulleted item at ListIndent 1, "-- " one at ListIndent 2,
// "> " a paragraph at BlockIndent 1; the cursor ends at the end of the last line.
void build(TextEditControl& control, const QStringList& lines)
{
    // textCursor() returns a copy. Edits through it change the document, but moving it doesn't
    // move the control's own cursor, which is why the End key is pressed at the bottom.
    QTextCursor cursor = control.textCursor();
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // The fresh block format keeps a new line out of the previous line's list. With the plain
        // insertBlock() it would inherit the list, and an unmarked line after "- a" would become
        // an item too.
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        // The two prefixes can't be mistaken for each other: "-- x" has a dash, not a space, as
        // its second character, so it fails the "- " test.
        if (line.startsWith(QLatin1String("-- ")) || line.startsWith(QLatin1String("- "))) {
            const int depth = line.startsWith(QLatin1String("-- ")) ? 2 : 1;
            QTextListFormat format;
            format.setStyle(QTextListFormat::ListDisc);
            format.setIndent(depth);
            // Only the block directly above is considered. In "- a", "-- b", "- c" the line c
            // finds b's list at indent 2, so it starts a new list instead of rejoining a's. For
            // the first line the previous block is invalid and textList() gives null.
            QTextList* above = cursor.block().previous().textList();
            if (above && above->format().indent() == depth)
                above->add(cursor.block());
            else
                cursor.createList(format);
            // Drops the dashes and the space: "-- b" has depth 2, so mid(3) leaves "b". The line
            // "- " leaves an empty string and so makes an empty item.
            line = line.mid(depth + 1);
        } else if (line.startsWith(QLatin1String("> "))) {
            QTextBlockFormat format;
            format.setIndent(1);
            cursor.setBlockFormat(format);
            line = line.mid(2);
        }
        cursor.insertText(line);
    }
    // Removes the construction steps from the history, so that an undo() in a test reverts what
    // the test did and not part of the setup.
    control.clearUndoRedoStacks();
    typing::press(control, Qt::Key_End, Qt::ControlModifier);
}

QTextBlock lastBlock(const TextEditControl& control)
{
    return control.document()->lastBlock();
}

} // namespace

// Qt Test runs the private slots as test functions and calls a matching _data slot first, then the
// test once per row. Columns are fetched by name and type, so a QFETCH must agree with its
// addColumn.
class TestTextEditControlLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listShortcut_data();
    void listShortcut();
    void spaceWithSelectionMakesNoList();
    void backspaceRightAfterShortcutGivesPatternBack_data();
    void backspaceRightAfterShortcutGivesPatternBack();
    void backspaceLaterLeavesListThenIndent();
    void enterInItem_data();
    void enterInItem();
    void tabAndBacktab_data();
    void tabAndBacktab();
    void indentsStopAtZero();
    void setListStyle_data();
    void setListStyle();
    void toggleCheckState();
    void setLink_data();
    void setLink();
    void typingAtLinkEdge_data();
    void typingAtLinkEdge();
    void clientCommandsNeverReachControl_data();
    void clientCommandsNeverReachControl();
};

// "typed" is entered at the start of the last line, before "after", and then a space is pressed.
// "text" is the line expected afterwards: for kind 0 the space stays in it, as in "a* ", while a
// recognised pattern disappears together with its space.
void TestTextEditControlLists::listShortcut_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");

    QTest::newRow("bullet") << "*" << "" << 1 << "";
    QTest::newRow("numbered") << "1." << "" << 2 << "";
    QTest::newRow("check list") << "[ ]" << "" << 3 << "";
    QTest::newRow("check list, no space") << "[]" << "" << 3 << "";
    QTest::newRow("leading spaces go too") << "  *" << "" << 1 << "";
    QTest::newRow("text after the cursor becomes the item") << "*" << "abc" << 1 << "abc";
    QTest::newRow("text before the pattern") << "a*" << "" << 0 << "a* ";
    QTest::newRow("other number") << "2." << "" << 0 << "2. ";
    QTest::newRow("pattern inside longer text") << "x[ ]" << "" << 0 << "x[ ] ";
    QTest::newRow("doubled bracket") << "[[]" << "" << 0 << "[[] ";
    QTest::newRow("nothing typed") << "" << "" << 0 << " ";
}

void TestTextEditControlLists::listShortcut()
{
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(int, kind);
    QFETCH(QString, text);

    TextEditControl control(nullptr);
    build(control, {QStringLiteral("first"), after});
    typing::press(control, Qt::Key_Home);
    typing::type(control, typed);
    // The space is the key that triggers the conversion, so it is pressed separately from the
    // pattern.
    typing::press(control, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCOMPARE(control.listStyle(), kind);
    QCOMPARE(lastBlock(control).text(), text);
    QCOMPARE(listIndent(lastBlock(control)), kind ? 1 : 0);
    // The conversion must stay in the cursor's paragraph; the line "first" above it is not drawn
    // into the list.
    QVERIFY(!control.document()->firstBlock().textList());
    if (kind == 3)
        QCOMPARE(lastBlock(control).blockFormat().marker(), QTextBlockFormat::MarkerType::Unchecked);
    // The shortcut is one undo step.
    if (kind) {
        // One undo brings back the pattern without the space: "*" before "abc" returns as "*abc".
        // Backspace straight after the shortcut differs, since it gives the pattern with its
        // space.
        control.document()->undo();
        QVERIFY(!lastBlock(control).textList());
        QCOMPARE(lastBlock(control).text(), typed + after);
    }
}

void TestTextEditControlLists::spaceWithSelectionMakesNoList()
{
    TextEditControl control(nullptr);
    build(control, {QStringLiteral("*a")});
    // Selects the "a" of "*a". The space then replaces it, leaving "* ", which looks like the
    // bullet pattern but must remain plain text because there was a selection.
    typing::press(control, Qt::Key_Left, Qt::ShiftModifier);
    typing::press(control, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCOMPARE(control.listStyle(), 0);
    QCOMPARE(control.toPlainText(), QStringLiteral("* "));
}

void TestTextEditControlLists::backspaceRightAfterShortcutGivesPatternBack_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::newRow("bullet") << "*";
    QTest::newRow("numbered") << "1.";
    QTest::newRow("check list") << "[ ]";
}

void TestTextEditControlLists::backspaceRightAfterShortcutGivesPatternBack()
{
    QFETCH(QString, pattern);
    TextEditControl control(nullptr);
    // The control is empty here, so the pattern starts at position 0 and the trailing space turns
    // it into a list.
    typing::type(control, pattern + QLatin1Char(' '));
    QVERIFY(control.listStyle() != 0);
    typing::press(control, Qt::Key_Backspace);
    QCOMPARE(control.toPlainText(), pattern + QLatin1Char(' '));
    QCOMPARE(control.listStyle(), 0);
    QCOMPARE(control.blockFormat().indent(), 0);
    // The cursor lands behind the restored space: for "1." that is position 3, so typing can go on
    // as if no list had been made.
    QCOMPARE(control.textCursor().position(), pattern.size() + 1);
}

// Three Backspaces at the start of the item undo its structure one layer at a time: first the list
// goes while an indent of 1 remains, then the indent goes, and only then does the paragraph merge
// with the one above.
void TestTextEditControlLists::backspaceLaterLeavesListThenIndent()
{
    TextEditControl control(nullptr);
    build(control, {QStringLiteral("above")});
    typing::type(control, QStringLiteral("\n* item"));
    typing::press(control, Qt::Key_Home); // the cursor moved: no longer just created
    typing::press(control, Qt::Key_Backspace);
    QCOMPARE(lastBlock(control).text(), QStringLiteral("item"));
    QVERIFY(!lastBlock(control).textList());
    QCOMPARE(lastBlock(control).blockFormat().indent(), 1);
    typing::press(control, Qt::Key_Backspace);
    QCOMPARE(lastBlock(control).blockFormat().indent(), 0);
    // Still two blocks: removing the indent must not already join the lines.
    QCOMPARE(control.document()->blockCount(), 2);
    typing::press(control, Qt::Key_Backspace);
    QCOMPARE(control.toPlainText(), QStringLiteral("aboveitem"));
}

// Enter in an empty item adds no block but takes the item out of its list, with a block indent one
// below the list level: level 1 gives 0, level 2 gives 1. An item with text gets a new item below
// it, so one block becomes two.
void TestTextEditControlLists::enterInItem_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<bool>("inList");
    QTest::addColumn<int>("blockIndent");

    QTest::newRow("empty item at level 1") << QStringList{"- a", "- "} << 2 << false << 0;
    QTest::newRow("empty item at level 2") << QStringList{"- a", "-- "} << 2 << false << 1;
    QTest::newRow("item with text") << QStringList{"- a"} << 2 << true << 0;
}

void TestTextEditControlLists::enterInItem()
{
    QFETCH(QStringList, lines);
    QFETCH(int, blocks);
    QFETCH(bool, inList);
    QFETCH(int, blockIndent);
    TextEditControl control(nullptr);
    build(control, lines);
    typing::press(control, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCOMPARE(control.document()->blockCount(), blocks);
    QCOMPARE(bool(lastBlock(control).textList()), inList);
    QCOMPARE(lastBlock(control).blockFormat().indent(), blockIndent);
    // Leaving the list by Enter must be undoable in one step, which puts the empty item back in a
    // list.
    if (!inList) {
        control.document()->undo();
        QVERIFY(lastBlock(control).textList());
    }
}

// "cursorFromEnd" counts Left presses from the end of the last line: 1 in "c" is the start of the
// item, 1 in "cd" lies between the letters. Tab changes the level only at the start of an item;
// elsewhere it inserts a tab character. "joinsAbove" tells whether the last block ends in the same
// QTextList object as the block before it.
void TestTextEditControlLists::tabAndBacktab_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("cursorFromEnd");
    QTest::addColumn<bool>("backtab");
    QTest::addColumn<int>("listIndent");
    QTest::addColumn<bool>("joinsAbove");
    QTest::addColumn<QString>("text");

    QTest::newRow("joins the deeper list above") << QStringList{"- a", "-- b", "- c"} << 1 << false << 2 << true << "c";
    QTest::newRow("starts a new deeper list") << QStringList{"- a", "- c"} << 1 << false << 2 << false << "c";
    QTest::newRow("back to the list above") << QStringList{"- a", "-- b", "-- c"} << 1 << true << 1 << false << "c";
    QTest::newRow("middle of the text types a tab") << QStringList{"- a", "- cd"} << 1 << false << 1 << true << "c\td";
    QTest::newRow("plain paragraph types a tab") << QStringList{"a", "cd"} << 2 << false << 0 << false << "\tcd";
    QTest::newRow("backtab outside a list") << QStringList{"a", "> cd"} << 2 << true << 0 << false << "cd";
}

void TestTextEditControlLists::tabAndBacktab()
{
    QFETCH(QStringList, lines);
    QFETCH(int, cursorFromEnd);
    QFETCH(bool, backtab);
    QFETCH(int, listIndent);
    QFETCH(bool, joinsAbove);
    QFETCH(QString, text);

    TextEditControl control(nullptr);
    build(control, lines);
    for (int i = 0; i < cursorFromEnd; ++i)
        typing::press(control, Qt::Key_Left);
    if (backtab)
        typing::press(control, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        typing::press(control, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    const QTextBlock block = lastBlock(control);
    QCOMPARE(block.text(), text);
    // The leading :: is needed because the fetched column listIndent hides the helper function of
    // the same name.
    QCOMPARE(::listIndent(block), listIndent);
    // Outside lists both textList() pointers can be null and would compare equal, so the
    // comparison means something only for an item.
    if (listIndent)
        QCOMPARE(block.textList() == block.previous().textList(), joinsAbove);
}

// Plain paragraphs stop at block indent 0, but a list item stops at list indent 1: neither
// unindent() nor Backtab takes it below that or out of the list.
void TestTextEditControlLists::indentsStopAtZero()
{
    TextEditControl paragraph(nullptr);
    paragraph.unindent();
    QCOMPARE(paragraph.blockFormat().indent(), 0);
    paragraph.indent();
    QCOMPARE(paragraph.blockFormat().indent(), 1);

    TextEditControl list(nullptr);
    list.setListStyle(1);
    list.unindent();
    QCOMPARE(listIndent(lastBlock(list)), 1);
    typing::press(list, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(listIndent(lastBlock(list)), 1);
    list.indent();
    QCOMPARE(listIndent(lastBlock(list)), 2);
}

// "marker" is the integer value of QTextBlockFormat::MarkerType, 0 for none and 1 for unchecked. A
// check list has the same disc style as a bulleted list, so the marker is what tells kinds 1 and 3
// apart.
void TestTextEditControlLists::setListStyle_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("marker");
    QTest::newRow("bulleted") << 1 << int(QTextListFormat::ListDisc) << 0;
    QTest::newRow("numbered") << 2 << int(QTextListFormat::ListDecimal) << 0;
    QTest::newRow("check list") << 3 << int(QTextListFormat::ListDisc) << 1;
}

void TestTextEditControlLists::setListStyle()
{
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(int, marker);
    TextEditControl control(nullptr);
    build(control, {QStringLiteral("-- item")});
    control.setListStyle(kind);
    const QTextBlock block = lastBlock(control);
    QCOMPARE(int(block.textList()->format().style()), style);
    QCOMPARE(int(block.blockFormat().marker()), marker);
    QCOMPARE(listIndent(block), 2); // the indent of the list it was in carries over
    QCOMPARE(control.listStyle(), kind);
    // A checked item must count as a check list just as an unchecked one does, so listStyle() is
    // read again after the toggle.
    if (kind == 3) {
        control.toggleCheckState(block);
        QCOMPARE(control.listStyle(), 3);
    }
    // Any other bullet reads as a bulleted list.
    QTextListFormat square = block.textList()->format();
    square.setStyle(QTextListFormat::ListSquare);
    block.textList()->setFormat(square);
    // With a square bullet the numbered row now reads as 1, as does the bulleted one, while the
    // check list stays 3 because its block marker outweighs the bullet style.
    QCOMPARE(control.listStyle(), kind == 2 ? 1 : kind);
    // Leaving the list keeps only the indent and drops the check marker.
    QTextBlockFormat indented = block.blockFormat();
    indented.setIndent(1);
    indented.setAlignment(Qt::AlignRight);
    // Starts from a copy of the block's own format, which carries its list membership, so the item
    // is still in the list when setListStyle(0) is called. The right alignment is there to show
    // that it gets dropped.
    QTextCursor(block).setBlockFormat(indented);
    control.setListStyle(0);
    QCOMPARE(control.listStyle(), 0);
    QCOMPARE(lastBlock(control).blockFormat().indent(), 1);
    QCOMPARE(int(lastBlock(control).blockFormat().marker()), 0);
    QVERIFY(!lastBlock(control).blockFormat().hasProperty(QTextFormat::BlockAlignment));
}

void TestTextEditControlLists::toggleCheckState()
{
    TextEditControl control(nullptr);
    build(control, {QStringLiteral("- plain"), QStringLiteral("todo")});
    control.setListStyle(3);
    // A QTextBlock is a handle into the document, and the toggles change formats only, so this one
    // handle shows the current marker after each call.
    const QTextBlock item = lastBlock(control);
    control.toggleCheckState(item);
    QCOMPARE(item.blockFormat().marker(), QTextBlockFormat::MarkerType::Checked);
    control.toggleCheckState(item);
    QCOMPARE(item.blockFormat().marker(), QTextBlockFormat::MarkerType::Unchecked);
    // The item goes to checked and one undo returns it to unchecked, so a toggle is a single undo
    // step.
    control.toggleCheckState(item);
    control.document()->undo();
    QCOMPARE(item.blockFormat().marker(), QTextBlockFormat::MarkerType::Unchecked);
    const QTextBlock plain = control.document()->firstBlock();
    // A bulleted item without a marker must not gain one from a toggle.
    control.toggleCheckState(plain);
    QCOMPARE(plain.blockFormat().marker(), QTextBlockFormat::MarkerType::NoMarker);
    // An invalid block must be accepted and leave the text as it was.
    control.toggleCheckState(QTextBlock());
    QCOMPARE(control.toPlainText(), QStringLiteral("plain\ntodo"));
}

// "position" and "selectLength" place the cursor or selection before the call. In "ablinkcd" the
// link covers characters 2 to 5, so position 4 is inside it and 6 is its end edge; both change all
// four letters. With no selection and no link at the cursor, the target itself is inserted as the
// text: "new" at 2 in "abcd" gives "abnewcd".
void TestTextEditControlLists::setLink_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expectedText");
    // One character per position of the expected text: L a link to the target, - no link.
    QTest::addColumn<QString>("linked");

    const QString linkHtml = QStringLiteral("<p>ab<a href=\"old\">link</a>cd</p>");
    QTest::newRow("selection") << "<p>abcdef</p>" << 1 << 3 << "t" << "abcdef" << "-LLL--";
    QTest::newRow("no selection inserts the target") << "<p>abcd</p>" << 2 << 0 << "new" << "abnewcd" << "--LLL--";
    QTest::newRow("inside a link changes it whole") << linkHtml << 4 << 0 << "t" << "ablinkcd" << "--LLLL--";
    QTest::newRow("at a link's end changes it whole") << linkHtml << 6 << 0 << "t" << "ablinkcd" << "--LLLL--";
    QTest::newRow("empty target removes the link") << linkHtml << 3 << 0 << "" << "ablinkcd" << "--------";
    QTest::newRow("link at the start of the text") << "<p><a href=\"old\">link</a> x</p>" << 0 << 0 << "t"
                                                   << "link x" << "LLLL--";
    QTest::newRow("empty target outside a link") << "<p>ab</p>" << 1 << 0 << "" << "ab" << "--";
}

void TestTextEditControlLists::setLink()
{
    QFETCH(QString, html);
    QFETCH(int, position);
    QFETCH(int, selectLength);
    QFETCH(QString, target);
    QFETCH(QString, expectedText);
    QFETCH(QString, linked);

    TextEditControl control(nullptr);
    control.setHtml(html);
    typing::moveTo(control, position);
    // Selects with Shift+Right from the start position, so the cursor ends up at the right end:
    // position 1 and length 3 select "bcd" in "abcdef".
    for (int i = 0; i < selectLength; ++i)
        typing::press(control, Qt::Key_Right, Qt::ShiftModifier);
    control.setLink(target, Qt::magenta);
    QCOMPARE(control.toPlainText(), expectedText);
    for (int i = 0; i < linked.size(); ++i) {
        const QTextCharFormat format = typing::formatOf(control.document(), i);
        const bool isLink = linked.at(i) == QLatin1Char('L');
        QVERIFY2(format.isAnchor() == isLink, qPrintable(QString::number(i)));
        if (isLink) {
            QCOMPARE(format.anchorHref(), target);
            QCOMPARE(format.foreground().color(), QColor(Qt::magenta));
            QCOMPARE(format.underlineStyle(), QTextCharFormat::SingleUnderline);
        } else if (html.contains(QLatin1String("href"))) {
            QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush)
                    || format.foreground().color() != QColor(Qt::magenta));
            QVERIFY(format.underlineStyle() == QTextCharFormat::NoUnderline);
        }
    }
}

// In "ab link cd" the link covers characters 3 to 6, so position 7 is just behind it and 5 is
// inside. A space or tab at the end leaves the link, a letter there extends it, and a space inside
// stays part of it.
void TestTextEditControlLists::typingAtLinkEdge_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typedIsLink");

    const QString middle = QStringLiteral("<p>ab <a href=\"h\" style=\"color:#ff0000\">link</a> cd</p>");
    QTest::newRow("space after the link") << middle << 7 << int(Qt::Key_Space) << " " << false;
    QTest::newRow("tab after the link") << middle << 7 << int(Qt::Key_Tab) << "\t" << false;
    QTest::newRow("space after a link ending the text")
        << QStringLiteral("<p>ab <a href=\"h\">link</a></p>") << 7 << int(Qt::Key_Space) << " " << false;
    QTest::newRow("space inside the link") << middle << 5 << int(Qt::Key_Space) << " " << true;
    QTest::newRow("letter after the link") << middle << 7 << int(Qt::Key_X) << "x" << true;
    QTest::newRow("enter after a lone link")
        << QStringLiteral("<p><a href=\"h\" style=\"color:#ff0000; font-size:30px\">link</a></p>") << 4
        << int(Qt::Key_Return) << "\r" << false;
}

void TestTextEditControlLists::typingAtLinkEdge()
{
    QFETCH(QString, html);
    QFETCH(int, position);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, typedIsLink);

    TextEditControl control(nullptr);
    control.setHtml(html);
    typing::moveTo(control, position);
    typing::press(control, key, Qt::NoModifier, text);
    if (key == Qt::Key_Return) {
        // Enter puts a paragraph separator at the old position, so the typed "x" stands one
        // further on: for the link ending at 4, the separator is at 4 and "x" at 5.
        typing::type(control, QStringLiteral("x"));
        const QTextCharFormat format = typing::formatOf(control.document(), position + 1);
        QVERIFY(!format.isAnchor());
        QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
        QCOMPARE(format.underlineStyle(), QTextCharFormat::NoUnderline);
        QCOMPARE(format.property(QTextFormat::FontPixelSize).toInt(), 30); // the rest of the link's look stays
        return;
    }
    const QTextCharFormat typed = typing::formatOf(control.document(), position);
    // Confirms that the key really put its character there before its format is judged.
    QCOMPARE(control.document()->characterAt(position), text.at(0));
    QCOMPARE(typed.isAnchor(), typedIsLink);
    if (!typedIsLink)
        QVERIFY(typed.foreground().color() != QColor(Qt::red));
}

// The shortcuts here have to be left alone by the control: the press must return false and change
// nothing. Modifiers are stored as int and turned back into Qt::KeyboardModifiers in the test.
void TestTextEditControlLists::clientCommandsNeverReachControl_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("select all") << int(Qt::Key_A) << int(Qt::ControlModifier);
    QTest::newRow("copy") << int(Qt::Key_C) << int(Qt::ControlModifier);
    QTest::newRow("cut") << int(Qt::Key_X) << int(Qt::ControlModifier);
    QTest::newRow("paste") << int(Qt::Key_V) << int(Qt::ControlModifier);
    QTest::newRow("undo") << int(Qt::Key_Z) << int(Qt::ControlModifier);
    QTest::newRow("redo") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("redo, other binding") << int(Qt::Key_Y) << int(Qt::ControlModifier);
    QTest::newRow("paste with shift insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
}

void TestTextEditControlLists::clientCommandsNeverReachControl()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    // Two undo steps, one of them undone, and a selection: each command would show.
    TextEditControl control(nullptr);
    typing::type(control, QStringLiteral("ab"));
    // Typing "c" at the start, away from the end of "ab", keeps it a separate undo step. After
    // undo() the text is "ab", with one step left to undo and one to redo.
    typing::press(control, Qt::Key_Home);
    typing::type(control, QStringLiteral("c"));
    control.document()->undo();
    QVERIFY(control.document()->isRedoAvailable());
    typing::press(control, Qt::Key_End);
    // Selects the "b", so that each command would leave a trace: cut would delete it, copy would
    // replace "clip" on the clipboard, paste would overwrite it, and select all would move the
    // anchor.
    typing::press(control, Qt::Key_Left, Qt::ShiftModifier);
    const QString html = control.toHtml();
    // Kept as a copy, so a change to the control's selection doesn't alter it and the old position
    // and anchor remain available for comparison.
    const QTextCursor cursor = control.textCursor();
    QVERIFY(!typing::press(control, key, Qt::KeyboardModifiers(modifiers)));
    QCOMPARE(control.toHtml(), html);
    QCOMPARE(control.textCursor().position(), cursor.position());
    QCOMPARE(control.textCursor().anchor(), cursor.anchor());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("clip"));
}

// Supplies main() with a QApplication, which the widgets under test need before they can be
// created. The moc output is included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestTextEditControlLists)
#include "tst_TextEditControlLists.moc"
