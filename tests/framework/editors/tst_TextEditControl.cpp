/*
 * Drives a TextEditControl the way a user and a host program do, with typed keys, clipboard
 * contents, drops and markup, and checks the QTextDocument that results. Data functions supply
 * rows, and most checks read single characters back through the typing helpers, so they depend on
 * exact character positions. The rest of the suite covers the limits around the document: pictures
 * decoded under a shared budget, resources that must not be read, and markup too deep or too large
 * to lay out. The clipboard, the decode budget and the image reader's allocation limit are global
 * to the process, so the tests that change them have to leave them as they found them.
 */
#include "reading/DecodeBudget.h"
#include "reading/RichTextLimits.h"
#include "editors/RestrictedTextDocument.h"
#include "editors/TextEditControl.h"
#include "helper_typing.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDataStream>
#include <QGraphicsSceneDragDropEvent>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextList>
#include <QThread>
#include <QtTest>

#include <sys/stat.h>

using Operation = std::function<void(TextEditControl&)>;
// QTest::addColumn and QFETCH carry values as QVariant, so a std::function can be a table column
// only once its type is known to the meta-type system.
Q_DECLARE_METATYPE(Operation)

namespace {

// A picture as a data: address of PNG bytes, as notes carry them.
QString pngDataAddress(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    // QImage::save writes to a device that is already open; the buffer then fills png in place,
    // which is why the array can be encoded right after the call.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The clipboard format under which copyFormat stores a character format and pasteFormat looks for
// one. Tests that build payloads by hand have to use this same name.
const QString formatType = QStringLiteral("brimlow/textformat");

// Replaces the whole clipboard with the given formats, so anything absent from the map is absent
// from the clipboard too. That lets a test offer one format entirely alone.
void putOnClipboard(const QMap<QString, QByteArray>& formats)
{
    auto* data = new QMimeData;
    for (auto it = formats.cbegin(); it != formats.cend(); ++it)
        data->setData(it.key(), it.value());
    // The clipboard takes ownership of the object, which is why it is allocated with new and not
    // deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

// Serialises a value the way copyFormat is expected to, so a test can compare bytes with the
// clipboard or damage a valid payload at a known offset.
QByteArray formatPayload(const QVariant& value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The version is fixed because the bytes of a QVariant depend on it. With the stream's
    // default, the payload would change with the Qt the test is built against and no longer match
    // what the control writes.
    stream.setVersion(19);
    stream << value;
    return bytes;
}

// Whether any block of the document lies in a list or any table is left in it.
bool holdsListsOrTables(QTextDocument* document)
{
    // Looking only at the root's direct children is enough for tables: a QTextTable is a frame,
    // and a nested one lies inside an outer one that is already found here.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.textList())
            return true;
    }
    return !document->rootFrame()->childFrames().isEmpty();
}

// The text and formatting of a document, block by block and run by run.
QStringList formattingOf(QTextDocument* document)
{
    // Two documents with equal summaries agree in the text and in the attributes listed here, and
    // in nothing more: font size, italics and alignment, for example, are not compared. Add an
    // attribute here if a test is to notice its loss.
    QStringList summary;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextList* list = block.textList();
        // For a list item the indent is taken from the list's format, since that is where Qt keeps
        // the depth of a list; for other blocks it comes from the block itself. Style 0 stands for
        // no list.
        summary << QStringLiteral("block list %1 indent %2 marker %3")
                       .arg(list ? int(list->format().style()) : 0)
                       .arg(list ? list->format().indent() : block.blockFormat().indent())
                       .arg(int(block.blockFormat().marker()));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            summary << QStringLiteral("%1 weight %2 link %3 colour %4 highlight %5")
                           .arg(it.fragment().text())
                           .arg(format.fontWeight())
                           .arg(format.anchorHref(), format.foreground().color().name(),
                                format.background().color().name());
        }
    }
    return summary;
}

// Ways markup from outside reaches a note's text.
enum class MarkupRoute { Set, PastedRichText, PastedHtml, Dropped };

// Selects [from, to) through the control's own cursor.
void select(TextEditControl& control, int from, int to)
{
    // The anchor stays at from and the cursor ends at to, because each Shift+Right extends the
    // selection by one character. With from equal to to nothing is selected. The selection goes
    // through the control's key handling, so it needs positions that a cursor step can reach one
    // by one.
    typing::moveTo(control, from);
    for (int i = from; i < to; ++i)
        typing::press(control, Qt::Key_Right, Qt::ShiftModifier);
}

} // namespace

// The macro specialises a template of Qt's, so it has to stand at global scope, outside the
// unnamed namespace that holds the enum.
Q_DECLARE_METATYPE(MarkupRoute)

class TestTextEditControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and before each row of its table.
    void init();
    // Qt Test pairs functions by name: it runs X_data once to fill the table, then X once for each
    // row. Renaming one without the other leaves the test without its data.
    void formatting_data();
    void formatting();
    void invalidColorRemovesProperty_data();
    void invalidColorRemovesProperty();
    void charFormatOfBackwardSelection();
    void applyToAllAndSavedCursor();
    void isBlank_data();
    void isBlank();
    void clearFormattingLeavesList();
    void emptiedNoteKeepsLastFormat();
    void copyFormatWritesVersion19Variant();
    void pasteFormat_data();
    void pasteFormat();
    void pasteFormatIgnoresBadPayloads_data();
    void pasteFormatIgnoresBadPayloads();
    void pastePicksSource_data();
    void pastePicksSource();
    void pasteConvertsPointSizes_data();
    void pasteConvertsPointSizes();
    void pasteDropsImagesAndTablesAndWrapsPreformatted();
    void setHtmlDropsTables_data();
    void setHtmlDropsTables();
    void pasteLeavesLaterRangesAndUndoesInOneStep();
    void documentsReadNoFiles_data();
    void documentsReadNoFiles();
    void dataAndResourceImagesLoad();
    void dataImagesKeepTheDecodeBounds_data();
    void dataImagesKeepTheDecodeBounds();
    void largePicturesDecodeOnWorkersOnce_data();
    void largePicturesDecodeOnWorkersOnce();
    void pictureWithoutRoomWaitsOnWorker();
    void wrappedTextEditKeepsContentAndGuard();
    void hostileClipboardNeverCrashes();
    void hostileMarkupArrivesAsItsText_data();
    void hostileMarkupArrivesAsItsText();
    void editorMarkupStaysRich();
    void namedStyleSheetsAreNotLoaded_data();
    void namedStyleSheetsAreNotLoaded();
};

void TestTextEditControl::init()
{
    // Without this, a row that expects no usable format on the clipboard could find the one left
    // by the row before it.
    QGuiApplication::clipboard()->clear();
}

void TestTextEditControl::formatting_data()
{
    // Each row names an operation, the text format property it should touch and the value that
    // should be stored. The expected variants must have the exact type that Qt's own setters use,
    // an int for weight and underline style but a bool for italic, because the test compares types
    // as well.
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("bold") << Operation([](TextEditControl& c) { c.setBold(true); }) << int(QTextFormat::FontWeight)
                          << QVariant(700);
    // Turning bold off is expected to store weight 400 rather than remove the property, so text
    // that inherits boldness from elsewhere still reads as not bold. The same goes for the
    // underline row below, which stores style 0.
    QTest::newRow("not bold") << Operation([](TextEditControl& c) { c.setBold(false); })
                              << int(QTextFormat::FontWeight) << QVariant(400);
    QTest::newRow("italic") << Operation([](TextEditControl& c) { c.setItalic(true); })
                            << int(QTextFormat::FontItalic) << QVariant(true);
    QTest::newRow("underline") << Operation([](TextEditControl& c) { c.setUnderline(true); })
                               << int(QTextFormat::TextUnderlineStyle) << QVariant(1);
    QTest::newRow("no underline") << Operation([](TextEditControl& c) { c.setUnderline(false); })
                                  << int(QTextFormat::TextUnderlineStyle) << QVariant(0);
    QTest::newRow("strike out") << Operation([](TextEditControl& c) { c.setStrikeOut(true); })
                                << int(QTextFormat::FontStrikeOut) << QVariant(true);
    QTest::newRow("pixel size") << Operation([](TextEditControl& c) { c.setFontPixelSize(20); })
                                << int(QTextFormat::FontPixelSize) << QVariant(20);
    // The family is expected as a list with one entry, the form QFont and QTextCharFormat keep it
    // in.
    QTest::newRow("font family only") << Operation([](TextEditControl& c) { c.setFont(QFont(QStringLiteral("Serif"))); })
                                      << int(QTextFormat::FontFamilies) << QVariant(QStringList{"Serif"});
    QTest::newRow("text colour") << Operation([](TextEditControl& c) { c.setTextColor(Qt::red); })
                                 << int(QTextFormat::ForegroundBrush) << QVariant(QBrush(Qt::red));
    QTest::newRow("highlight") << Operation([](TextEditControl& c) { c.setTextHighlightColor(Qt::yellow); })
                               << int(QTextFormat::BackgroundBrush) << QVariant(QBrush(Qt::yellow));
}

void TestTextEditControl::formatting()
{
    QFETCH(Operation, operation);
    QFETCH(int, property);
    QFETCH(QVariant, expected);

    // On a selection: exactly the selected characters change. The text starts in points with a
    // heading level, which the pixel-size rule must take away.
    TextEditControl control(nullptr);
    // Six characters at positions 0 to 5; the selection from 2 to 4 covers exactly c and d,
    // leaving two untouched characters on either side.
    control.setHtml(QStringLiteral("<p><span style=\"font-size:12pt\">abcdef</span></p>"));
    select(control, 2, 4);
    operation(control);
    const QTextDocument* doc = control.document();
    for (int i = 0; i < 6; ++i) {
        const QTextCharFormat format = typing::formatOf(doc, i);
        if (i >= 2 && i < 4) {
            QCOMPARE(format.property(property), expected);
            // QVariant's equality converts between number types, so a value stored with the wrong
            // type could still compare equal. The separate check of the type closes that gap.
            QCOMPARE(format.property(property).metaType(), expected.metaType()); // as Qt's setters store it
        }
        else {
            // A property that was never set reads as an invalid variant, which differs from every
            // expected value in the table. That is how the "not bold" row tells an untouched
            // character from one with an explicit 400.
            QVERIFY2(format.property(property) != expected, qPrintable(QString::number(i)));
        }
    }
    // What is stored reads back as what was set.
    TextEditControl reopened(nullptr);
    // Sends the markup through a second control, so a size that shows correctly but is lost or
    // changed in writing would be noticed. QFont reports -1 for the unit not in use: after the 20
    // pixel row the pixel size is 20 and the point size -1, and both numbers must survive.
    reopened.setHtml(control.toHtml());
    const QFont stored = typing::formatOf(reopened.document(), 2).font();
    const QFont set = typing::formatOf(doc, 2).font();
    QCOMPARE(stored.pixelSize(), set.pixelSize());
    QCOMPARE(stored.pointSizeF(), set.pointSizeF());

    // Without a selection: the next typed text.
    TextEditControl typed(nullptr);
    typing::type(typed, QStringLiteral("ab"));
    // The operation runs with the cursor behind "ab" and no selection, so it may only affect what
    // is typed next: c at position 2 has the property, b at position 1 does not.
    operation(typed);
    typing::type(typed, QStringLiteral("c"));
    QCOMPARE(typing::formatOf(typed.document(), 2).property(property), expected);
    QVERIFY(typing::formatOf(typed.document(), 1).property(property) != expected);
}

void TestTextEditControl::invalidColorRemovesProperty_data()
{
    QTest::addColumn<bool>("highlight");
    QTest::newRow("text colour") << false;
    QTest::newRow("highlight") << true;
}

void TestTextEditControl::invalidColorRemovesProperty()
{
    QFETCH(bool, highlight);
    const char* css = highlight ? "background-color" : "color";
    const int property = highlight ? QTextFormat::BackgroundBrush : QTextFormat::ForegroundBrush;
    TextEditControl control(nullptr);
    // Gives "rrrbbbggg", positions 0 to 8, with arg replacing all three %1 markers at once.
    // Selecting 1 to 7 takes part of the red run, the whole blue run and the first green
    // character, so the removal has to work across runs and stop inside two of them.
    control.setHtml(QStringLiteral("<p><span style=\"%1:red\">rrr</span><span style=\"%1:blue\">bbb</span>"
                                   "<span style=\"%1:green\">ggg</span></p>")
                        .arg(QLatin1String(css)));
    select(control, 1, 7);
    if (highlight)
        control.setTextHighlightColor(QColor());
    else
        control.setTextColor(QColor());
    const QTextDocument* doc = control.document();
    // Positions 0 and 7 lie just outside the selection on each side and must keep their colours,
    // which catches a removal that spreads to the whole run.
    QVERIFY(typing::formatOf(doc, 0).hasProperty(property));
    for (int i = 1; i < 7; ++i)
        QVERIFY2(!typing::formatOf(doc, i).hasProperty(property), qPrintable(QString::number(i)));
    QVERIFY(typing::formatOf(doc, 7).hasProperty(property));
    // One undo step brings every colour back.
    control.document()->undo();
    // Position 4 was blue and 1 was red: if the removal had been recorded as one step per run, a
    // single undo would bring back only one of them.
    QVERIFY(typing::formatOf(doc, 4).hasProperty(property));
    QVERIFY(typing::formatOf(doc, 1).hasProperty(property));

    // Without a selection the next typed text has none.
    TextEditControl typed(nullptr);
    // Sets a colour first so that there is something to remove; an invalid colour on a fresh
    // control would pass without doing anything.
    highlight ? typed.setTextHighlightColor(Qt::red) : typed.setTextColor(Qt::red);
    typing::type(typed, QStringLiteral("a"));
    highlight ? typed.setTextHighlightColor(QColor()) : typed.setTextColor(QColor());
    typing::type(typed, QStringLiteral("b"));
    QVERIFY(typing::formatOf(typed.document(), 0).hasProperty(property));
    QVERIFY(!typing::formatOf(typed.document(), 1).hasProperty(property));
}

void TestTextEditControl::charFormatOfBackwardSelection()
{
    TextEditControl control(nullptr);
    control.setHtml(QStringLiteral("<p>a<b>b</b>c</p>"));
    typing::moveTo(control, 2);
    // With the cursor at 1, in front of "b", a plain QTextCursor would report the format of the
    // character before it, the "a". The control has to answer for the selected text instead,
    // whichever way it was selected.
    typing::press(control, Qt::Key_Left, Qt::ShiftModifier); // selects "b" backwards, cursor at 1
    QCOMPARE(control.textCursor().position(), 1);
    QCOMPARE(control.charFormat().fontWeight(), 700);
    typing::moveTo(control, 1);
    // With no selection the usual rule applies again: position 1 follows "a", so the format is not
    // bold.
    QVERIFY(control.charFormat().fontWeight() != 700);
}

void TestTextEditControl::applyToAllAndSavedCursor()
{
    TextEditControl control(nullptr);
    control.setHtml(QStringLiteral("<p>one</p><p>two</p>"));
    control.restoreCursor(); // nothing saved yet: the control keeps a working cursor
    typing::moveTo(control, 2);
    control.saveCursor();
    // The callback applies bold with no selection of its own, so applyToAll must make the whole
    // text the target while the callback runs and take that selection away afterwards, which the
    // next check confirms.
    control.applyToAll([&control] { control.setBold(true); });
    QVERIFY(!control.textCursor().hasSelection());
    // The text is "one", a block separator at position 3, then "two" from 4 to 6. The positions
    // checked are the first and last letters of both paragraphs, and the separator is left out.
    for (const int position : {0, 2, 4, 6})
        QCOMPARE(typing::formatOf(control.document(), position).fontWeight(), 700);
    // Moves the cursor away before restoring, so that position 2 afterwards can only come from the
    // saved cursor. The x typed there lands between n and e and gives "onxe".
    typing::moveTo(control, 5);
    control.restoreCursor();
    QCOMPARE(control.textCursor().position(), 2);
    typing::type(control, QStringLiteral("x"));
    QCOMPARE(control.toPlainText(), QStringLiteral("onxe\ntwo"));
}

void TestTextEditControl::isBlank_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("blank");
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("text") << QStringLiteral("a") << false;
    // "list" and "indent" are markers that the test turns into calls on the control, not markup to
    // load. Both give a document without a character in it that still must not count as blank,
    // since the list marker or the indent is content the user put there.
    QTest::newRow("empty list item") << QStringLiteral("list") << false;
    QTest::newRow("indented empty paragraph") << QStringLiteral("indent") << false;
}

void TestTextEditControl::isBlank()
{
    QFETCH(QString, html);
    QFETCH(bool, blank);
    TextEditControl control(nullptr);
    if (html == QLatin1String("list"))
        control.setListStyle(1);
    else if (html == QLatin1String("indent"))
        control.indent();
    else
        control.setHtml(html);
    QCOMPARE(control.isBlank(), blank);
}

void TestTextEditControl::clearFormattingLeavesList()
{
    TextEditControl control(nullptr);
    control.setHtml(QStringLiteral("<ul><li style=\"text-align:right\"><b>item</b></li></ul>"));
    // Makes sure the markup really produced a list, or the later check that there is none would
    // prove nothing.
    QVERIFY(control.textCursor().currentList());
    control.selectAll();
    control.clearFormatting();
    const QTextCursor cursor = control.textCursor();
    QVERIFY(!cursor.currentList());
    QVERIFY(!typing::formatOf(control.document(), 1).hasProperty(QTextFormat::FontWeight));
    QVERIFY(!cursor.blockFormat().hasProperty(QTextFormat::BlockAlignment));
    QCOMPARE(cursor.blockFormat().indent(), 0);
    // One undo must bring back the list and the bold together, so clearing block, list and
    // character formatting has to be a single edit.
    control.document()->undo();
    QVERIFY(control.document()->firstBlock().textList());
    QCOMPARE(typing::formatOf(control.document(), 1).fontWeight(), 700);
}

void TestTextEditControl::emptiedNoteKeepsLastFormat()
{
    TextEditControl control(nullptr);
    control.setHtml(QStringLiteral("<p><span style=\"font-size:20px; color:#ff0000\">note</span></p>"));
    // Lets work queued by loading the markup run before the keys arrive, as it would in a running
    // program.
    QCoreApplication::processEvents();
    typing::press(control, Qt::Key_End, Qt::ControlModifier);
    typing::press(control, Qt::Key_A, Qt::ControlModifier); // left to the client: selects nothing
    QVERIFY(!control.textCursor().hasSelection());
    control.selectAll();
    typing::press(control, Qt::Key_Backspace);
    QVERIFY(control.document()->isEmpty());
    // The document has just been emptied, and any work queued by that has to run before typing.
    // The format must survive it: the x typed next is expected to have the 20 pixels and the red
    // of the deleted text.
    QCoreApplication::processEvents();
    typing::type(control, QStringLiteral("x"));
    const QTextCharFormat format = typing::formatOf(control.document(), 0);
    QCOMPARE(format.property(QTextFormat::FontPixelSize).toInt(), 20);
    QCOMPARE(format.foreground().color(), QColor(Qt::red));
}

void TestTextEditControl::copyFormatWritesVersion19Variant()
{
    TextEditControl control(nullptr);
    control.setHtml(QStringLiteral("<p><b style=\"font-size:30px\">bold</b></p>"));
    typing::moveTo(control, 2);
    // Puts other content on the clipboard first, so the check of the formats below shows that
    // copyFormat replaces the clipboard instead of adding to it.
    QGuiApplication::clipboard()->setText(QStringLiteral("replaced"));
    control.copyFormat();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->formats(), QStringList{formatType});
    const QTextCharFormat expected = control.textCursor().charFormat();
    QCOMPARE(data->data(formatType), formatPayload(QVariant::fromValue(expected)));
    // The payload starts as Qt 5 wrote a user type: id 1024, the null flag, then the type's name.
    QDataStream stream(data->data(formatType));
    quint32 typeId = 0;
    qint8 isNull = 1;
    QByteArray name;
    stream >> typeId >> isNull >> name;
    QCOMPARE(typeId, 1024u);
    QCOMPARE(isNull, qint8(0));
    // The name has 15 letters and is stored with its terminating zero, hence the length 16.
    // Comparing with 15 would fail although the name is the same.
    QCOMPARE(name, QByteArray("QTextCharFormat", 16));
}

void TestTextEditControl::pasteFormat_data()
{
    QTest::addColumn<bool>("selection");
    QTest::newRow("onto a selection") << true;
    QTest::newRow("as the typing format") << false;
}

void TestTextEditControl::pasteFormat()
{
    QFETCH(bool, selection);
    TextEditControl source(nullptr);
    // Sets many properties at once, including some that are easily forgotten in a copy: the link,
    // its tool tip and the vertical alignment.
    source.setHtml(QStringLiteral("<p><a href=\"https://example.com\" name=\"n\" title=\"tip\" style=\"color:#ff0000; "
                                  "background-color:#00ff00; text-decoration:underline; font-family:Serif; "
                                  "font-weight:700; font-size:30px; vertical-align:super\">bold</a></p>"));
    typing::moveTo(source, 2);
    source.copyFormat();
    // Exactly what the payload holds (version 19 carries the font families as one text).
    QDataStream payload(QGuiApplication::clipboard()->mimeData()->data(formatType));
    // The reader has to use the version the payload was written with; otherwise the stream would
    // look for the fields in another layout.
    payload.setVersion(19);
    QVariant value;
    payload >> value;
    const QTextCharFormat copied = qvariant_cast<QTextCharFormat>(value);
    QCOMPARE(copied.anchorHref(), QStringLiteral("https://example.com"));
    QCOMPARE(copied.foreground().color(), QColor(Qt::red));
    QCOMPARE(copied.toolTip(), QStringLiteral("tip"));
    QCOMPARE(copied.font().families(), QStringList{"Serif"});

    TextEditControl control(nullptr);
    // "italic green" has 12 characters. The selection covers "italic", so position 3 lies inside
    // it, position 8 lies in "green" outside it, and an x typed at the end gets position 12.
    control.setHtml(QStringLiteral("<p><i style=\"color:#00ff00\">italic green</i></p>"));
    if (selection) {
        select(control, 0, 6);
        control.pasteFormat();
        QCOMPARE(typing::formatOf(control.document(), 3), copied);
        // The copied format has no italic property, so its absence here shows that pasting
        // replaces the old format. Merging would have left the italic in place.
        QVERIFY(!typing::formatOf(control.document(), 3).hasProperty(QTextFormat::FontItalic));
        QVERIFY(typing::formatOf(control.document(), 8).fontItalic());
    } else {
        typing::press(control, Qt::Key_End, Qt::ControlModifier);
        control.pasteFormat();
        typing::type(control, QStringLiteral("x"));
        const QTextCharFormat typed = typing::formatOf(control.document(), 12);
        QCOMPARE(typed.fontWeight(), 700);
        QCOMPARE(typed.property(QTextFormat::FontPixelSize).toInt(), 30);
        QVERIFY(!typed.fontItalic());
    }
}

void TestTextEditControl::pasteFormatIgnoresBadPayloads_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("hasFormat");
    QByteArray good = formatPayload(QVariant::fromValue(QTextCharFormat()));
    QTextCharFormat bold;
    bold.setFontWeight(700);
    const QByteArray full = formatPayload(QVariant::fromValue(bold));
    // This row and the next both carry an empty array and differ only in the second column: here
    // the format is missing from the clipboard, there it is present with no bytes in it.
    QTest::newRow("no format on the clipboard") << QByteArray() << false;
    QTest::newRow("empty payload") << QByteArray() << true;
    QTest::newRow("truncated") << full.left(full.size() - 3) << true;
    // The payload begins with four bytes of type id, one null flag and four bytes of name length.
    // Ten bytes therefore end after the first letter of the type's name.
    QTest::newRow("cut in the type name") << full.left(10) << true;
    QTest::newRow("invalid variant") << formatPayload(QVariant()) << true;
    // A list claiming two billion entries (kept from the fuzz target), and lists nested 30,000 deep.
    QTest::newRow("huge list count") << QByteArray::fromBase64("AAAACXh0Q2gA") << true;
    QTest::newRow("deeply nested lists")
        << QByteArray::fromHex("000000090000000001").repeated(30000) + QByteArray::fromHex("000000020000000007") << true;
    QTest::newRow("polygon of a billion points")
        << QByteArray::fromBase64("AAAAVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZW//kA")
        << true;
    QTest::newRow("format holding a polygon")
        << formatPayload(QVariant::fromValue(QTextCharFormat())).left(29) + QByteArray::fromHex("00000001" "00002000")
               + QByteArray::fromHex("0000004700" "7fffffff")
        << true;
    QTest::newRow("unknown type name")
        << QByteArray::fromHex("0000040000000000104e6f5375636854797065486572652100") << true;
}

void TestTextEditControl::pasteFormatIgnoresBadPayloads()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, hasFormat);
    TextEditControl control(nullptr);
    control.setHtml(QStringLiteral("<p><i style=\"color:#00ff00\">italic green</i></p>"));
    select(control, 0, 6);
    const QString before = control.toHtml();
    // Ordinary text is always offered beside the bad payload, so a control that fell back to
    // pasting the text would change the note and be noticed.
    QMap<QString, QByteArray> formats{{QStringLiteral("text/plain"), "text"}};
    if (hasFormat)
        formats.insert(formatType, payload);
    putOnClipboard(formats);
    control.pasteFormat();
    QCOMPARE(control.toHtml(), before);
    // Comparing the markup is not enough: an edit that changes nothing visible would still leave
    // an undo step. A refused payload must not start an edit at all.
    QVERIFY(!control.document()->isUndoAvailable());
}

void TestTextEditControl::pastePicksSource_data()
{
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("richText");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QString>("expectedHref");

    // The rows fix the order of preference: Qt's rich text, then HTML, then plain text. Each
    // source has different words, so the resulting text shows which one was used.
    QTest::newRow("qt rich text wins") << false << "<p><b>rich</b></p>" << "<p>html</p>" << "text" << "rich" << "";
    QTest::newRow("html before text") << false << "" << "<p>html</p>" << "text" << "html" << "";
    QTest::newRow("text alone") << false << "" << "" << "just text" << "just text" << "";
    QTest::newRow("address becomes a link") << false << "" << "" << "https://example.com/a?b=1"
                                            << "https://example.com/a?b=1" << "https://example.com/a?b=1";
    // Text that looks like an address but holds tags and an entity must arrive letter by letter,
    // as both the visible text and the link target. Inserting it as markup would swallow the tags
    // and turn the entity into a plain ampersand.
    QTest::newRow("address with markup stays text") << false << "" << "" << "example.com/<b>x</b>&amp;"
                                                    << "example.com/<b>x</b>&amp;" << "example.com/<b>x</b>&amp;";
    QTest::newRow("plain ignores rich text") << true << "<p>rich</p>" << "<p>html</p>" << "text" << "text" << "";
    QTest::newRow("plain address is no link") << true << "" << "" << "https://example.com" << "https://example.com"
                                              << "";
}

void TestTextEditControl::pastePicksSource()
{
    QFETCH(bool, plain);
    QFETCH(QString, richText);
    QFETCH(QString, html);
    QFETCH(QString, text);
    QFETCH(QString, expectedText);
    QFETCH(QString, expectedHref);

    auto* data = new QMimeData;
    // A format is put on the clipboard only when its column has text, because an empty one would
    // still count as present. Plain text is set in every row.
    if (!richText.isEmpty())
        data->setData(QStringLiteral("application/x-qrichtext"), richText.toUtf8());
    if (!html.isEmpty())
        data->setHtml(html);
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);

    TextEditControl control(nullptr);
    plain ? control.pastePlainText() : control.paste();
    QCOMPARE(control.toPlainText(), expectedText);
    const QTextCharFormat format = typing::formatOf(control.document(), 0);
    // An empty expected target means no link at all, not a link with an empty address.
    QCOMPARE(format.isAnchor(), !expectedHref.isEmpty());
    QCOMPARE(format.anchorHref(), expectedHref);
}

void TestTextEditControl::pasteConvertsPointSizes_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("pixels");
    // The sizes follow 96 dots per inch, where a point is 4/3 of a pixel, rounded to the nearest:
    // 9 gives 12, 10 gives 13.33 and so 13, 11 gives 14.67 and so 15, and 12 gives 16.
    QTest::newRow("9 pt") << "9pt" << 12;
    QTest::newRow("10 pt") << "10pt" << 13;
    QTest::newRow("11 pt") << "11pt" << 15;
    QTest::newRow("12 pt") << "12pt" << 16;
    // An empty size selects the heading markup and -1 the 16 pixels expected from its 12 points.
    QTest::newRow("heading") << "" << -1;
}

void TestTextEditControl::pasteConvertsPointSizes()
{
    QFETCH(QString, size);
    QFETCH(int, pixels);
    QMimeData* data = new QMimeData;
    data->setHtml(size.isEmpty() ? QStringLiteral("<h1 style=\"font-size:12pt\">heading</h1>")
                                 : QStringLiteral("<p><span style=\"font-size:%1\">pasted</span></p>").arg(size));
    QGuiApplication::clipboard()->setMimeData(data);
    TextEditControl control(nullptr);
    control.paste();
    const QTextCharFormat format = typing::formatOf(control.document(), 1);
    QCOMPARE(format.property(QTextFormat::FontPixelSize).toInt(), pixels < 0 ? 16 : pixels);
    // The point size must be removed, not just accompanied by a pixel size. The size adjustment
    // and the heading level are what a heading tag adds in Qt, and either could still affect how
    // the text is shown or written.
    QVERIFY(!format.hasProperty(QTextFormat::FontPointSize));
    QVERIFY(!format.hasProperty(QTextFormat::FontSizeAdjustment));
    QVERIFY(!format.hasProperty(QTextFormat::HeadingLevel));
}

void TestTextEditControl::setHtmlDropsTables_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("dropped");
    // Laid out, forty nested tables would take Qt longer than anyone waits.
    QTest::newRow("forty nested tables")
        << QStringLiteral("<p>before</p>") + QStringLiteral("<table><tr><td>x").repeated(40) + QStringLiteral("deep")
            + QStringLiteral("</td></tr></table>").repeated(40) + QStringLiteral("<p>after</p>")
        << QStringList { "before", "after" } << QStringList { "deep", "x" };
    QTest::newRow("upper case") << QStringLiteral("<P>one</P><TABLE><TR><TD>cell</TD></TR></TABLE><P>two</P>")
                                << QStringList { "one", "two" } << QStringList { "cell" };
    // Qt opens a table for a cell after a stray end of a row, inside the cell before: forty of them
    // nest forty tables deep without the word "table" anywhere.
    QTest::newRow("stray cells") << QStringLiteral("<p>before</p>") + QStringLiteral("</tr><td>x").repeated(40)
                                        + QStringLiteral("deep")
                                 << QStringList { "before" } << QStringList { "deep", "x" };
    // Ordinary text that only mentions a table must stay, so the removal cannot go by finding the
    // word in the markup.
    QTest::newRow("the word alone") << QStringLiteral("<p>a table</p>") << QStringList { "a table" } << QStringList {};
    QTest::newRow("no table") << QStringLiteral("<p>one</p><p><b>two</b></p>") << QStringList { "one\ntwo" }
                              << QStringList {};
}

void TestTextEditControl::setHtmlDropsTables()
{
    QFETCH(QString, html);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, dropped);
    TextEditControl control(nullptr);
    control.setHtml(html);
    QVERIFY(control.document()->rootFrame()->childFrames().isEmpty());
    const QString text = control.toPlainText();
    for (const QString& part : kept)
        QVERIFY2(text.contains(part), qPrintable(text));
    for (const QString& part : dropped)
        QVERIFY2(!text.contains(part), qPrintable(text));
    // Asking for the size forces a full layout, which is where deep nesting would cost its time.
    QVERIFY(control.document()->size().height() > 0);
}

void TestTextEditControl::pasteDropsImagesAndTablesAndWrapsPreformatted()
{
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<p>a<img src=\"data:image/png;base64,iVBORw0KGgo=\" width=\"10\" height=\"10\">b</p>"
                                 "<table border=\"1\"><tr><td>cell1</td><td><table><tr><td>inner</td></tr></table>"
                                 "</td></tr></table><pre>preformatted text</pre>"));
    QGuiApplication::clipboard()->setMimeData(data);
    TextEditControl control(nullptr);
    // Gives the note content of its own before the paste, so the undo at the end has something to
    // return to other than an empty document.
    typing::type(control, QStringLiteral("x"));
    control.paste();
    const QTextDocument* doc = control.document();
    QVERIFY(doc->rootFrame()->childFrames().isEmpty());
    // Qt stands this character in the text for each inline picture, so its absence means that no
    // picture was left behind, not even one that failed to load.
    QVERIFY(!control.toPlainText().contains(QChar::ObjectReplacementCharacter));
    QVERIFY(!control.toPlainText().contains(QLatin1String("cell1")));
    QVERIFY(control.toPlainText().startsWith(QLatin1String("xab")));
    bool sawPre = false;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        // Preformatted blocks arrive with lines that may not break, which would run past the edge
        // of the note. The flag has to go while the text stays, so the loop also looks for the
        // block itself.
        QVERIFY(!block.blockFormat().nonBreakableLines());
        sawPre = sawPre || block.text() == QLatin1String("preformatted text");
    }
    QVERIFY(sawPre);
    // One undo takes back the paste with its clean-up.
    control.document()->undo();
    QCOMPARE(control.toPlainText(), QStringLiteral("x"));
}

void TestTextEditControl::pasteLeavesLaterRangesAndUndoesInOneStep()
{
    TextEditControl control(nullptr);
    control.setHtml(QStringLiteral("<p>aaaa<span style=\"font-size:9pt; font-weight:700\">BBBB</span></p>"));
    // Loading may leave steps behind; with the history empty, the last check can prove that the
    // paste added exactly one.
    control.clearUndoRedoStacks();
    const QString before = control.toHtml();
    // Pasting "new" at 2 gives "aanewaaBBBB": the pasted letters are at 2 to 4 and the bold run
    // moves from 4 to 7. Position 3 is therefore inside the paste and 8 inside the bold run. A
    // clean-up that used positions from before the insertion would convert the wrong range.
    typing::moveTo(control, 2);
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<span style=\"font-size:12pt\">new</span>"));
    QGuiApplication::clipboard()->setMimeData(data);
    control.paste();
    QCOMPARE(control.toPlainText(), QStringLiteral("aanewaaBBBB"));
    QCOMPARE(typing::formatOf(control.document(), 3).property(QTextFormat::FontPixelSize).toInt(), 16);
    // The bold range begins after the pasted text: it keeps its point size.
    const QTextCharFormat later = typing::formatOf(control.document(), 8);
    QCOMPARE(later.fontPointSize(), 9.0);
    QVERIFY(!later.hasProperty(QTextFormat::FontPixelSize));
    control.document()->undo();
    QCOMPARE(control.toHtml(), before);
    QVERIFY(!control.document()->isUndoAvailable());
}

void TestTextEditControl::documentsReadNoFiles_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("viaPaste");
    QTest::addColumn<bool>("wrapped");
    // %1 is a real PNG file, %2 a named pipe without a writer: reading either shows as a picture of
    // the file's size or as a hang.
    const QString images = QStringLiteral("<p>x<img src=\"%1\"><img src=\"file://%1\"><img src=\"/dev/zero\">"
                                          "<img src=\"%2\"></p>");
    const QString styleSheets = QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"/dev/zero\">"
                                               "<link rel=\"stylesheet\" type=\"text/css\" href=\"%2\"></head>"
                                               "<body style=\"background-image:url(%1)\"><p background=\"%1\">x</p>"
                                               "<table background=\"%2\"><tr><td>c</td></tr></table></body></html>");
    QTest::newRow("images, set") << images << false << false;
    QTest::newRow("images, set, wrapped") << images << false << true;
    QTest::newRow("style sheets, set") << styleSheets << false << false;
    QTest::newRow("style sheets, pasted") << styleSheets << true << false;
    QTest::newRow("style sheets, pasted, wrapped") << styleSheets << true << true;
}

void TestTextEditControl::documentsReadNoFiles()
{
    QFETCH(QString, html);
    QFETCH(bool, viaPaste);
    QFETCH(bool, wrapped);

    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("a.png"));
    // The odd size serves as a mark: a resource that measures 37 by 23 can only have come from
    // this file.
    QImage image(37, 23, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(png));
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    // Opening a named pipe for reading blocks until something opens it for writing, and nothing
    // here does. A document that tries to read it stops the test instead of quietly passing.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    html = html.arg(png, fifo);

    // Declared before the control that wraps it, so it is destroyed after that control.
    QTextEdit edit;
    TextEditControl own(nullptr);
    TextEditControl wrapper(nullptr, TextEditControl::controlOf(&edit));
    TextEditControl& control = wrapped ? wrapper : own;
    if (viaPaste) {
        auto* data = new QMimeData;
        data->setHtml(html);
        QGuiApplication::clipboard()->setMimeData(data);
        control.paste();
    } else {
        control.setHtml(html);
    }
    QTextDocument* doc = control.document();
    doc->setTextWidth(400);
    QVERIFY(doc->size().height() > 0); // lays the images out
    // The file is asked for by its bare path and by its file address, since a check on the address
    // scheme alone would miss the first. The result is tested as an image and as a pixmap because
    // a resource may be stored as either; one that is missing has a size other than the file's.
    for (const QString& name : {png, QUrl::fromLocalFile(png).toString()}) {
        const QVariant resource = doc->resource(QTextDocument::ImageResource, QUrl(name));
        QVERIFY2(qvariant_cast<QImage>(resource).size() != image.size(), qPrintable(name));
        QVERIFY(qvariant_cast<QPixmap>(resource).size() != image.size());
    }
}

void TestTextEditControl::dataAndResourceImagesLoad()
{
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::blue);
    TextEditControl control(nullptr);
    const QString url = pngDataAddress(image);
    control.setHtml(QStringLiteral("<p><img src=\"%1\"></p>").arg(url));
    QCOMPARE(qvariant_cast<QImage>(control.document()->resource(QTextDocument::ImageResource, QUrl(url))).size(),
             QSize(7, 5));
    // The program's own resources answer too.
    const QString icon = QStringLiteral(":/qt-project.org/qmessagebox/images/qtlogo-64.png");
    // The picture belongs to Qt's own resources and need not be in every build of Qt, so its
    // absence skips this part. Where it exists, both spellings, with and without the qrc scheme,
    // must work.
    if (QFile::exists(icon)) {
        QVERIFY(!control.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("qrc") + icon)).value<QImage>().isNull());
        QVERIFY(!control.document()->resource(QTextDocument::ImageResource, QUrl(icon)).value<QImage>().isNull());
    }
}

void TestTextEditControl::dataImagesKeepTheDecodeBounds_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QSize>("size");

    const QByteArray wide("<svg xmlns='http://www.w3.org/2000/svg' width='163840' height='20' viewBox='0 0 10 10'>"
                          "<rect width='10' height='10' fill='#ff0000'/></svg>");
    // Laid out at the size it is drawn at, and kept within the pictures' bound.
    QTest::newRow("drawing drawn at most 16384 wide")
        << QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(wide.toBase64()) << QSize(16384, 2);
}

void TestTextEditControl::dataImagesKeepTheDecodeBounds()
{
    QFETCH(QString, url);
    QFETCH(QSize, size);
    // As the program runs: Qt's own allocation limit is off, the image pipeline's bounds hold.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    // The limit is global to the process, and a failing check returns from the function at once,
    // so it is put back by a guard and not at the end.
    const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
    TextEditControl control(nullptr);
    control.setHtml(QStringLiteral("<p><img src=\"%1\"></p>").arg(url));
    QTextDocument* doc = control.document();
    // Without a margin the ideal width of the document is the width of the picture alone.
    doc->setDocumentMargin(0);
    QCOMPARE(doc->idealWidth(), qreal(size.width()));
    QTRY_VERIFY(!static_cast<RestrictedTextDocument*>(doc)->picture(QUrl(url)).decoding);
    const QSize kept = qvariant_cast<QImage>(doc->resource(QTextDocument::ImageResource, QUrl(url))).size();
    // A picture is kept smaller than it is laid out, with both sides within maxPictureSide. For a
    // side of 2048, as the sizes in the next test imply, 16384 by 2 becomes 2048 by a quarter of a
    // pixel; expandedTo raises the height from 0 to 1 so that the image is not empty.
    QCOMPARE(kept, size.scaled(RestrictedTextDocument::maxPictureSide, RestrictedTextDocument::maxPictureSide,
                               Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
}

void TestTextEditControl::largePicturesDecodeOnWorkersOnce_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("onWorker");
    QTest::addColumn<QSize>("kept");
    // Each row gives the size of the file, whether a worker decodes it, and the size kept. 3000 by
    // 2000 becomes 2048 by 1365 (2000 * 2048 / 3000, cut off), and 600 by 4096 is halved to 300 by
    // 2048 because there the height is the longer side.
    QTest::newRow("small decoded at once, at full size") << QSize(700, 500) << false << QSize(700, 500);
    QTest::newRow("large decoded on a worker, scaled down") << QSize(3000, 2000) << true << QSize(2048, 1365);
    QTest::newRow("tall decoded on a worker, scaled down") << QSize(600, 4096) << true << QSize(300, 2048);
}

void TestTextEditControl::largePicturesDecodeOnWorkersOnce()
{
    QFETCH(QSize, size);
    QFETCH(bool, onWorker);
    QFETCH(QSize, kept);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString url = pngDataAddress(image);

    TextEditControl control(nullptr);
    control.setHtml(QStringLiteral("<p><img src=\"%1\"></p>").arg(url));
    auto* doc = static_cast<RestrictedTextDocument*>(control.document());
    // The spy is connected before the first layout, so it sees every decode the document
    // announces. The final counts rely on that.
    QSignalSpy decoded(doc, &RestrictedTextDocument::pictureDecoded);
    // A picture arriving is no edit of the text: nothing may take the note for changed.
    QSignalSpy edited(doc, &QTextDocument::contentsChanged);
    doc->setDocumentMargin(0);
    // Loading and the margin belong to the set-up; from here on an arriving picture must not cause
    // a single change signal.
    edited.clear();
    // Laid out at the file's own size at once, whether or not the picture is there yet.
    QCOMPARE(doc->idealWidth(), qreal(size.width()));
    QVERIFY(doc->size().height() >= size.height());
    // The thread that lays out never holds the whole picture: a large one is not decoded yet.
    const QImage first = qvariant_cast<QImage>(doc->resource(QTextDocument::ImageResource, QUrl(url)));
    QVERIFY(first.width() <= RestrictedTextDocument::maxPictureSide && first.height() <= RestrictedTextDocument::maxPictureSide);
    // Whether a worker is busy is checked before the event loop runs again. QTRY_VERIFY below runs
    // the loop, which lets a finished picture be delivered.
    QCOMPARE(doc->picture(QUrl(url)).decoding, onWorker);
    QTRY_VERIFY(!doc->picture(QUrl(url)).decoding);
    QCOMPARE(decoded.size(), onWorker ? 1 : 0);
    QCOMPARE(doc->picture(QUrl(url)).image.size(), kept);
    // The document remembers the file's own size beside the smaller image, so the layout stays the
    // same when the scaled picture arrives.
    QCOMPARE(doc->picture(QUrl(url)).size, size);

    // Drawn from the kept picture, and the same picture on every later layout and paint.
    const QImage keptPicture = doc->picture(QUrl(url)).image;
    QImage drawn(size / 10, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    for (int round = 0; round < 2; ++round) {
        // The first round lays out without a width and the second at half the picture's width, so
        // the second paint follows a new layout. A document that decoded anew for each layout
        // would show it in the counts and the key below.
        doc->setTextWidth(round == 0 ? -1 : size.width() / 2);
        QPainter painter(&drawn);
        painter.scale(0.1, 0.1);
        doc->drawContents(&painter);
    }
    QCOMPARE(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), QColor(Qt::red));
    // Copies of a QImage that share their pixels have the same cache key. An equal key therefore
    // means the very same picture, where equal pixels could also come from a second decode.
    QCOMPARE(doc->picture(QUrl(url)).image.cacheKey(), keptPicture.cacheKey());
    QCOMPARE(decoded.size(), onWorker ? 1 : 0);
    QCOMPARE(edited.size(), 0);
}

void TestTextEditControl::pictureWithoutRoomWaitsOnWorker()
{
    // Other decodes hold the whole budget: a small picture, decoded at once otherwise, is not
    // shown as missing for good but waits on a worker for its turn.
    DecodeBudget& budget = DecodeBudget::shared();
    // Shrinks the budget so that a single reservation of 1000 by 1000 can use it up. The setting
    // belongs to the shared budget, so it outlives this test unless the guard below resets it.
    budget.setPhysicalMemory(qint64(16) * 1000 * 1000);
    QAtomicInteger<bool> held { false };
    QAtomicInteger<bool> letGo { false };
    // The reservation lives inside the thread's function and ends with it, so the budget stays
    // occupied exactly as long as the loop runs. The two flags pass between the threads with
    // acquire and release: held says the reservation was granted, letGo asks for it back.
    std::unique_ptr<QThread> other(QThread::create([&] {
        Error error;
        const DecodeBudget::Reservation reservation = budget.reserve(1000, 1000, DecodeContext(), &error);
        held.storeRelease(reservation.isHeld());
        while (!letGo.loadAcquire())
            QThread::msleep(5);
    }));
    // Runs on every way out, including a failed check. Without it the thread would loop on, and
    // destroying a QThread that is still running ends the program. Being declared after the
    // thread, the guard runs before the pointer deletes it; setting letGo a second time changes
    // nothing.
    const auto restore = qScopeGuard([&] {
        letGo.storeRelease(true);
        other->wait();
        budget.setPhysicalMemory(-1);
    });
    other->start();
    // Going on before the reservation is held would let the small picture find room and be decoded
    // at once, and the test would miss its case.
    QTRY_VERIFY(held.loadAcquire());

    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QUrl url(pngDataAddress(image));
    TextEditControl control(nullptr);
    control.setHtml(QStringLiteral("<p><img src=\"%1\"></p>").arg(url.toString()));
    auto* doc = static_cast<RestrictedTextDocument*>(control.document());
    doc->setDocumentMargin(0);
    // The width is right although the pixels are still waiting, so the text does not move when
    // they arrive.
    QCOMPARE(doc->idealWidth(), 300.0);
    QVERIFY(doc->picture(url).decoding);
    letGo.storeRelease(true);
    QTRY_VERIFY(!doc->picture(url).decoding);
    QCOMPARE(doc->picture(url).image.size(), QSize(300, 200));
    QCOMPARE(doc->picture(url).image.pixelColor(150, 100), QColor(Qt::green));
}

void TestTextEditControl::wrappedTextEditKeepsContentAndGuard()
{
    QTextEdit edit;
    edit.setHtml(QStringLiteral("<p><b>kept</b></p>"));
    TextEditControl control(nullptr, TextEditControl::controlOf(&edit));
    QCOMPARE(edit.document(), control.document());
    QCOMPARE(control.toPlainText(), QStringLiteral("kept"));
    QCOMPARE(typing::formatOf(control.document(), 0).fontWeight(), 700);
    // Qt's defaults are a margin of 4 and an indent of 40, so these values show that wrapping
    // applies the control's own settings to the document while its content stays.
    QCOMPARE(control.document()->documentMargin(), 16.0);
    QCOMPARE(control.document()->indentWidth(), 20.0);
    typing::press(control, Qt::Key_End, Qt::ControlModifier);
    typing::type(control, QStringLiteral("!"));
    // Typed through the control and read through the QTextEdit: both must be working on the same
    // document.
    QCOMPARE(edit.toPlainText(), QStringLiteral("kept!"));
}

void TestTextEditControl::hostileClipboardNeverCrashes()
{
    // Random, truncated and foreign payloads: the document stays or changes by one undo step.
    QRandomGenerator random(1917);
    QTextCharFormat rich;
    rich.setFontWeight(700);
    rich.setForeground(Qt::red);
    rich.setAnchorHref(QStringLiteral("https://example.com"));
    rich.setFontFamilies({QStringLiteral("Serif")});
    const QByteArray good = formatPayload(QVariant::fromValue(rich));
    QList<QByteArray> payloads;
    // Every length from no bytes to the whole payload, so each field is cut at each of its bytes.
    // The last one is complete and really does change the format.
    for (int i = 0; i <= good.size(); ++i)
        payloads << good.left(i);
    for (int i = 0; i < 300; ++i) {
        QByteArray bytes = good;
        // One to four bytes are overwritten, depending on the round. Few changes keep most of the
        // structure valid, so the damage reaches deeper into the reader than the pure noise added
        // after it.
        for (int flips = 0; flips < 1 + i % 4; ++flips)
            bytes[random.bounded(bytes.size())] = char(random.bounded(256));
        payloads << bytes;
        QByteArray noise(random.bounded(200), 0);
        for (char& c : noise)
            c = char(random.bounded(256));
        payloads << noise;
    }
    // Well-formed values of other types: these can be read without an error and have to be turned
    // down for what they hold.
    payloads << formatPayload(QVariant(42)) << formatPayload(QVariant(QStringLiteral("text")))
             << formatPayload(QVariant::fromValue(QTextBlockFormat()))
             << formatPayload(QVariant(QVariantList{QVariantList{QVariantList{}}}));

    TextEditControl control(nullptr);
    control.setHtml(QStringLiteral("<p><i style=\"color:#00ff00\">italic green</i> plain</p>"));
    control.clearUndoRedoStacks();
    const QString before = control.toHtml();
    for (const QByteArray& payload : std::as_const(payloads)) {
        putOnClipboard({{formatType, payload}});
        select(control, 2, 8);
        control.pasteFormat();
        typing::type(control, QStringLiteral("z"));
        // The first undo takes back the typed z, which replaced the selection. If the payload was
        // accepted, its format is still there and takes a second undo. Needing a third would mean
        // that the paste made more than one step, and the comparison fails.
        control.document()->undo();
        if (control.toHtml() != before)
            control.document()->undo();
        QCOMPARE(control.toHtml(), before);
    }

    // Deeply nested HTML pasted in one piece.
    const QList<QString> nested{
        QStringLiteral("<div>").repeated(20000) + QStringLiteral("deep"),
        QStringLiteral("<ul><li>").repeated(3000) + QStringLiteral("deep"),
        QStringLiteral("<span style=\"font-size:11pt\"><b><i>").repeated(5000) + QStringLiteral("deep"),
        QStringLiteral("<table><tr><td>").repeated(200) + QStringLiteral("deep"),
        QStringLiteral("<blockquote>").repeated(3000) + QStringLiteral("deep"),
    };
    // These go through the same control, so each paste must be undone completely in one step or
    // the next one starts from a different note. Asking for the height makes Qt lay out whatever
    // the control let through.
    for (const QString& html : nested) {
        auto* data = new QMimeData;
        data->setHtml(html);
        QGuiApplication::clipboard()->setMimeData(data);
        typing::moveTo(control, 1);
        control.paste();
        QVERIFY(control.document()->size().height() > 0);
        control.document()->undo();
        QCOMPARE(control.toHtml(), before);
    }
}

// Markup whose nesting, size or lines Qt's parser and layout cannot take in time (twenty thousand
// nested lists take half a minute, five thousand nested tables end the program): however it
// arrives, the note gets its text, without formatting, and the cause is logged.
void TestTextEditControl::hostileMarkupArrivesAsItsText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<MarkupRoute>("route");
    QTest::addColumn<bool>("wrapped");
    const QString deep = QStringLiteral("deep");
    const QString nested = QStringLiteral("nested more than");
    const QList<std::tuple<const char*, QString, QString, QString>> markups{
        {"lists 20000 deep", QStringLiteral("<ul><li>").repeated(20000) + deep + QStringLiteral("</li></ul>").repeated(20000),
         deep, nested},
        {"spans 20000 deep",
         QStringLiteral("<span style=\"font-size:11pt\">").repeated(20000) + deep + QStringLiteral("</span>").repeated(20000),
         deep, nested},
        {"tables 5000 deep",
         QStringLiteral("<table><tr><td>").repeated(5000) + deep + QStringLiteral("</td></tr></table>").repeated(5000),
         deep, nested},
        {"fonts and divs 20000 deep", QStringLiteral("<font color=red><div>").repeated(10000) + deep, deep, nested},
        {"one line of 50 MB", QStringLiteral("<p>") + QString(50'000'000, u'a') + QStringLiteral("</p>"),
         QString(1000, u'a'), QStringLiteral("characters of markup")},
    };
    // Dropped, tables reach the document by Qt's own insertion, which lays them out as they are.
    QTest::addRow("tables 20 deep, dropped")
        << QStringLiteral("<table><tr><td>").repeated(20) + deep << deep << QStringLiteral("tables nested more than 4 deep")
        << MarkupRoute::Dropped << false;
    QTest::addRow("stray cells nesting tables 20 deep, dropped")
        << QStringLiteral("</tr><td>").repeated(20) + deep << deep << QStringLiteral("tables nested more than 4 deep")
        << MarkupRoute::Dropped << false;
    const QList<std::tuple<const char*, MarkupRoute, bool>> routes{
        {"set", MarkupRoute::Set, false},
        {"set in a comment", MarkupRoute::Set, true},
        {"pasted as rich text", MarkupRoute::PastedRichText, false},
        {"pasted as HTML", MarkupRoute::PastedHtml, false},
        {"dropped", MarkupRoute::Dropped, false},
    };
    // Crosses each markup with each route, 25 rows beside the two above. The strings are shared
    // between the rows, so the line of 50 million letters is held in memory only once.
    for (const auto& [markupName, html, text, logged] : markups) {
        for (const auto& [routeName, route, wrapped] : routes)
            QTest::addRow("%s, %s", markupName, routeName) << html << text << logged << route << wrapped;
    }
}

void TestTextEditControl::hostileMarkupArrivesAsItsText()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QFETCH(QString, logged);
    QFETCH(MarkupRoute, route);
    QFETCH(bool, wrapped);

    QTextEdit edit;
    TextEditControl own(nullptr);
    TextEditControl wrapper(nullptr, TextEditControl::controlOf(&edit));
    TextEditControl& control = wrapped ? wrapper : own;
    // "before " has seven characters, so position 7 is its end. It shows that pasting and dropping
    // add to the note, and it explains the 7 allowed on top of the maximum length below.
    control.setPlainText(QStringLiteral("before "));
    typing::moveTo(control, 7);
    // Must come before the markup is handed over. It does more than silence the warning: Qt Test
    // fails the row if no such message appears. The text is escaped because it is to be found
    // literally.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(logged)));
    switch (route) {
    case MarkupRoute::Set:
        control.setHtml(html);
        break;
    case MarkupRoute::PastedRichText:
        putOnClipboard({{QStringLiteral("application/x-qrichtext"), html.toUtf8()}});
        control.paste();
        break;
    case MarkupRoute::PastedHtml: {
        auto* data = new QMimeData;
        data->setHtml(html);
        QGuiApplication::clipboard()->setMimeData(data);
        control.paste();
        break;
    }
    case MarkupRoute::Dropped: {
        // Unlike the clipboard, a drop event does not own its data, so this object can live on the
        // stack. It only has to last until processEvent returns.
        QMimeData data;
        data.setHtml(html);
        QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
        drop.setMimeData(&data);
        // A point at the right edge, beyond the end of the first line, so the drop lands behind
        // "before " and the check of the beginning can hold.
        drop.setPos(QPointF(control.size().width() - 1, 20));
        drop.setPossibleActions(Qt::CopyAction);
        drop.setProposedAction(Qt::CopyAction);
        drop.setDropAction(Qt::CopyAction);
        control.setFocus(true);
        control.processEvent(&drop, QPointF(), nullptr);
        QVERIFY(drop.isAccepted());
        break;
    }
    }
    QTextDocument* doc = control.document();
    QVERIFY(doc->size().height() > 0);
    const QString shown = control.toPlainText();
    QVERIFY2(shown.contains(text), qPrintable(shown.left(100)));
    // The letters alone could also come from a document that kept its nesting; this shows that the
    // structure is gone.
    QVERIFY(!holdsListsOrTables(doc));
    QVERIFY(shown.size() <= RichTextLimits::maxPlainTextLength + 7);
    // Setting markup replaces the whole note, so only the other routes keep the words that were
    // there.
    if (route != MarkupRoute::Set)
        QVERIFY(shown.startsWith(QLatin1String("before ")));
}

// What the editor writes for a large note reads back with all its formatting.
void TestTextEditControl::editorMarkupStaysRich()
{
    TextEditControl writer(nullptr);
    // Mixes the formats so that many different runs arise: bold in every second paragraph, a new
    // hue each time (37 for p = 1, 10 for p = 10), and a highlight set or removed for the text
    // typed next.
    for (int p = 0; p < 1500; ++p) {
        typing::type(writer, QStringLiteral("paragraph %1 ").arg(p));
        writer.setBold(p % 2);
        writer.setTextColor(QColor::fromHsv((p * 37) % 360, 200, 200));
        typing::type(writer, QStringLiteral("in colour"));
        writer.setBold(false);
        writer.setTextHighlightColor(p % 3 ? QColor() : QColor(Qt::yellow));
        // Within each fifty paragraphs a list begins at 10, is indented at 20, gets a link at 30
        // and ends at 40. The style 1 + p % 3 changes from one list to the next: 2 for p = 10, 1
        // for p = 60, 3 for p = 110.
        if (p % 50 == 10)
            writer.setListStyle(1 + p % 3);
        if (p % 50 == 20)
            writer.indent();
        if (p % 50 == 30)
            writer.setLink(QStringLiteral("https://example.com/%1").arg(p), Qt::blue);
        if (p % 50 == 40)
            writer.setListStyle(0);
        typing::press(writer, Qt::Key_Return);
    }
    const QString html = writer.toHtml();
    // An empty result means that the markup is within the limits; otherwise it gives the reason,
    // which is printed. Checking it first separates a limit that is too tight from an error in
    // reading.
    QVERIFY2(RichTextLimits::excess(html).isEmpty(), qPrintable(RichTextLimits::excess(html)));

    TextEditControl reader(nullptr);
    reader.setHtml(html);
    // As Qt itself reads the markup, unmeasured.
    QTextDocument plain;
    plain.setHtml(html);
    QCOMPARE(formattingOf(reader.document()), formattingOf(&plain));
    // Guards the comparison above against proving too little: the markup must really have
    // contained lists.
    QVERIFY(holdsListsOrTables(reader.document()));
}

// Style sheets that markup names (a link, an import) could hold any number of rules, which the
// measure of the markup cannot see: a note reads none of them, from data addresses either.
void TestTextEditControl::namedStyleSheetsAreNotLoaded_data()
{
    QTest::addColumn<QString>("html");
    // Encoded in base64 so that the spaces and the # of the rule do not appear in the address,
    // where a # would begin a fragment.
    const QString css = QStringLiteral("data:text/css;base64,") + QString::fromLatin1(QByteArray("p { color: #ff0000; }").toBase64());
    QTest::newRow("linked") << QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head>"
                                              "<body><p>x</p></body></html>").arg(css);
    QTest::newRow("imported") << QStringLiteral("<style>@import \"%1\";</style><p>x</p>").arg(css);
    // &#64; is the HTML character reference for @, so a search of the raw markup for "@import"
    // would not find this one.
    QTest::newRow("imported through a reference") << QStringLiteral("<style>&#64;import \"%1\";</style><p>x</p>").arg(css);
}

void TestTextEditControl::namedStyleSheetsAreNotLoaded()
{
    QFETCH(QString, html);
    TextEditControl control(nullptr);
    control.setHtml(html);
    QCOMPARE(control.toPlainText(), QStringLiteral("x"));
    QVERIFY(typing::formatOf(control.document(), 0).foreground().color() != QColor(0xff, 0, 0));
    // Written into the markup itself, the same rule holds.
    control.setHtml(QStringLiteral("<style>p { color: #ff0000; }</style><p>x</p>"));
    QCOMPARE(typing::formatOf(control.document(), 0).foreground().color(), QColor(0xff, 0, 0));
}

// Supplies main with the application object that the clipboard, the widgets and the event loop in
// these tests need, then runs the slots of the class.
QTEST_MAIN(TestTextEditControl)
#include "tst_TextEditControl.moc"
