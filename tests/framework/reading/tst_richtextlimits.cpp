// The measure of markup before Qt's rich-text parser reads it: hostile markup of every class that
// Qt parses or lays out in time that grows with the square of its size is past the bounds, what the
// program's own editor and the usual clipboards write is within them, and the plain text that
// stands for markup past them is the text it shows, bounded itself.
#include "reading/RichTextLimits.h"

#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>

namespace {

// The closing marks must name the opened elements in reverse order for the result to be balanced.
// One repeat may open several elements, so "<ul><li>" at a depth of 100000 opens 200000.
QString nestedMarkup(const QString& open, const QString& close, int depth)
{
    return open.repeated(depth) + QStringLiteral("deep") + close.repeated(depth);
}

// A large note as the editor writes it: paragraphs of mixed runs, bulleted, numbered and check
// lists at several indents, links and highlights.
QString largeEditorNote(int paragraphs)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    for (int p = 0; p < paragraphs; ++p) {
        // A new QTextDocument already holds one empty block. Inserting a block before the first
        // paragraph too would put an empty line on top and make one block more than was asked for.
        if (p > 0)
            cursor.insertBlock();
        const int kind = p % 20;
        // Of each twenty paragraphs, numbers 12 to 17 belong to a list. Paragraph 32, for example,
        // has kind 12 and opens a list in the second group of twenty.
        if (kind >= 12 && kind < 18) {
            // insertBlock carries the format of the block before it, list membership included. A
            // list is therefore created just where the paragraph has not inherited one, and the
            // paragraphs that follow join it.
            if (!cursor.currentList()) {
                QTextListFormat list;
                list.setStyle(kind < 15 ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal);
                list.setIndent(1 + kind % 3);
                cursor.createList(list);
            }
            if (kind == 13) {
                // The marker is set on a copy of the present format. A fresh QTextBlockFormat
                // would lose the link to the list and turn the item back into a plain paragraph.
                QTextBlockFormat block = cursor.blockFormat();
                block.setMarker(QTextBlockFormat::MarkerType::Unchecked);
                cursor.setBlockFormat(block);
            }
        } else if (cursor.currentList()) {
            // The first paragraph after a list has inherited its membership too. A default block
            // format takes it out again, otherwise the list would run on to the end of the note.
            cursor.setBlockFormat(QTextBlockFormat());
        }
        // Paragraphs hold one to six runs. Paragraph 5 has six, and as (p + run) % 6 then gives 5,
        // 0, 1, 2, 3, 4, each kind of format occurs once. Neighbouring runs differ in kind, so
        // toHtml has to write them as separate spans.
        for (int run = 0; run < 1 + p % 6; ++run) {
            QTextCharFormat format;
            switch ((p + run) % 6) {
            case 0:
                format.setFontWeight(700);
                break;
            case 1:
                format.setFontItalic(true);
                break;
            case 2:
                // The remainder keeps the hue within 0 to 359, the range fromHsv accepts.
                // Paragraph 10 gives 370 % 360, which is hue 10.
                format.setForeground(QColor::fromHsv((p * 37) % 360, 200, 200));
                break;
            case 3:
                format.setProperty(QTextFormat::FontPixelSize, 10 + p % 40);
                break;
            case 4:
                format.setAnchor(true);
                format.setAnchorHref(QStringLiteral("https://example.com/%1").arg(p));
                format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
                break;
            default:
                format.setBackground(QColor::fromHsv((p * 53) % 360, 120, 250));
                break;
            }
            cursor.insertText(QStringLiteral("reference images pile up on the board, run %1 ").arg(run), format);
        }
    }
    return doc.toHtml();
}

} // namespace

// Qt Test runs each private slot as a test. A slot with a partner ending in _data runs once per
// row of that partner, with the row's values fetched by column name, so names and types must agree
// between the two.
class TestRichTextLimits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hostileMarkupIsPastTheBounds_data();
    void hostileMarkupIsPastTheBounds();
    void listItemsAsQtNamesThem_data();
    void listItemsAsQtNamesThem();
    void usualMarkupIsWithinTheBounds_data();
    void usualMarkupIsWithinTheBounds();
    void plainTextIsTheShownText_data();
    void plainTextIsTheShownText();
    void plainTextIsBounded();
};

void TestRichTextLimits::hostileMarkupIsPastTheBounds_data()
{
    QTest::addColumn<QString>("html");
    // The bound is a piece of the message that RichTextLimits::excess returns, not the whole of
    // it. It ties a row to the limit it is meant to pass, so markup refused for another reason
    // fails the row.
    QTest::addColumn<QString>("bound");
    QTest::addColumn<int>("reading");
    // A row that gives no reading is measured as a note. The rows on named style sheets and
    // laid-out tables pass their own flag, because what they hold costs time in that kind of
    // reading.
    const auto add = [](const char* name, const QString& html, const char* bound,
                        int reading = RichTextLimits::NoteReading) {
        QTest::newRow(name) << html << QString::fromLatin1(bound) << reading;
    };
    add("lists 100000 deep", nestedMarkup(QStringLiteral("<ul><li>"), QStringLiteral("</li></ul>"), 100000), "nested");
    add("spans 100000 deep", nestedMarkup(QStringLiteral("<span style=\"color:red\">"), QStringLiteral("</span>"), 100000),
        "nested");
    add("tables 100000 deep", nestedMarkup(QStringLiteral("<table><tr><td>"), QStringLiteral("</td></tr></table>"), 100000),
        "nested");
    add("fonts 100000 deep", nestedMarkup(QStringLiteral("<font color=red>"), QStringLiteral("</font>"), 100000), "nested");
    add("divs 100000 deep", nestedMarkup(QStringLiteral("<div>"), QStringLiteral("</div>"), 100000), "nested");
    // The two single-line rows differ in size so that they meet different limits: 50 million
    // characters pass the bound on the whole markup, while 3 million are expected to be refused
    // for the length of the line.
    add("one line of 50 MB", QStringLiteral("<p>") + QString(50'000'000, u'a') + QStringLiteral("</p>"), "markup");
    add("one line of 3 MB", QStringLiteral("<p>") + QString(3'000'000, u'a') + QStringLiteral("</p>"), "a line");
    // Forms in which Qt nests what a careless scan would take as closed or as siblings.
    add("tags never closed", QStringLiteral("<b>x").repeated(1000), "nested");
    // A following list item normally ends the one before it. The open div in between prevents that
    // here, so the depth grows with each repeat. The accepted list of 1000 unclosed items further
    // down is the counterpart.
    add("list items holding blocks", QStringLiteral("<li><div>x").repeated(1000), "nested");
    // The "/>" belongs to the quoted title, so it closes nothing. A scan that looked for it
    // without following quotes would count a thousand finished elements instead of a thousand open
    // ones.
    add("a self-closing mark inside a quoted value", QStringLiteral("<b title=\"/>\">x").repeated(1000), "nested");
    add("names after white space", QStringLiteral("< span>x").repeated(1000), "nested");
    add("processing instructions", QStringLiteral("<?x>x").repeated(1000), "nested");
    // With white space between the slash and the name, the end tag closes no b element, so the row
    // expects a thousand of them nested. White space before the slash is another matter: the list
    // item spellings below use it in an end tag that works.
    add("end tags with a space", QStringLiteral("<b>x</ b>").repeated(1000), "nested");
    add("20000 list items", QStringLiteral("<ul>") + QStringLiteral("<li>x</li>").repeated(20000) + QStringLiteral("</ul>"),
        "lists");
    // Sixteen lists of 4000 items make 64000 items, though no single list comes near the 20000 of
    // the row above. The row shows that splitting the items over several lists does not get them
    // within the bound.
    add("16 lists of 4000 items",
        QString(QStringLiteral("<ol>") + QStringLiteral("<li>x</li>").repeated(4000) + QStringLiteral("</ol>")).repeated(16),
        "lists");
    add("2000 pictures", QStringLiteral("<img src=\"data:,\">x").repeated(2000), "pictures");
    add("100000 paragraphs", QStringLiteral("<p>x</p>").repeated(100000), "elements");
    // The 3 million characters are spread over 3000 paragraphs of 1000 each. No line is long, so
    // the total of the text has to be what refuses them.
    add("3 million characters of text", QString(QStringLiteral("<p>") + QString(1000, u'a') + QStringLiteral("</p>")).repeated(3000),
        "characters of text");
    // 255 levels repeated 40 times as siblings give 10,200 div elements while the depth stays at
    // 255. The style rows below need many deep elements for their selectors to be tried on.
    const QString deepDivs = nestedMarkup(QStringLiteral("<div>"), QStringLiteral("</div>"), 255).repeated(40);
    // The sheet has 201 selectors, and with 10,200 elements that comes to about two million tries.
    // Neither the sheet nor the elements are large by themselves; the product is.
    add("a style sheet tried on deep elements",
        QStringLiteral("<style>") + QStringLiteral("div,").repeated(200) + QStringLiteral("div{color:red}</style>")
            + deepDivs,
        "style");
    // One selector of a thousand descendant steps can send the match for a single element up
    // through all its ancestors, so its length has to count as well as the number of selectors.
    add("a long selector chain",
        QStringLiteral("<style>") + QStringLiteral("div ").repeated(1000) + QStringLiteral("{color:red}</style>")
            + deepDivs,
        "style");
    add("a style sheet a link names, where style sheets load",
        QStringLiteral("<link rel=\"stylesheet\" href=\"data:text/css,p%7Bcolor:red%7D\"><p>x</p>"), "style",
        RichTextLimits::LoadsNamedStyleSheets);
    // The reference &#64; stands for the at sign, so the markup holds no literal "@import". The
    // row fails if the scan looks for that word before decoding references.
    add("an import written with a reference, where style sheets load",
        QStringLiteral("<style>&#64;import \"data:text/css,p%7Bcolor:red%7D\";</style><p>x</p>"), "style",
        RichTextLimits::LoadsNamedStyleSheets);
    // Names Qt's reader decodes, ends sooner or takes from quotes, for every kind the scan counts.
    add("pictures named with a reference", QStringLiteral("<im&#103; src=\"data:,\">x").repeated(2000), "pictures");
    add("pictures named in quotes", QStringLiteral("<\"img\" src=\"data:,\">x").repeated(2000), "pictures");
    add("a style sheet named with a reference, tried on deep elements",
        QStringLiteral("<st&#x79;le>") + QStringLiteral("div,").repeated(200) + QStringLiteral("div{color:red}</st&#x79;le>")
            + deepDivs,
        "style");
    // The Kelvin sign U+212A becomes an ordinary k in lower case, which makes the name "link".
    // Comparing without regard to case in ASCII alone would miss it.
    add("a link named with a Kelvin sign, where style sheets load",
        QStringLiteral("<lin\u212A rel=\"stylesheet\" href=\"data:text/css,p%7Bcolor:red%7D\"><p>x</p>"), "style",
        RichTextLimits::LoadsNamedStyleSheets);
    add("a link named up to an equals sign, where style sheets load",
        QStringLiteral("<link=><p>x</p>"), "style", RichTextLimits::LoadsNamedStyleSheets);
    // Both &#116; and &#x74; decode to t, giving table, tr and td. The no-break space after "able"
    // ends the name just as a plain space would, leaving border as an attribute.
    add("tables, rows and cells named with references, 20 deep, laid out",
        QStringLiteral("<&#116;able\u00A0border=1><&#x74;r><&#116;d>").repeated(20) + QStringLiteral("x"), "tables nested",
        RichTextLimits::LaysOutTables);
    // Laid out, twenty nested tables take Qt most of a minute, a row of 2000 cells 8 tables deep
    // several seconds, a megabyte of text 4 tables deep as long.
    add("tables 20 deep, laid out", QStringLiteral("<table><tr><td>").repeated(20) + QStringLiteral("x"), "tables nested",
        RichTextLimits::LaysOutTables);
    add("stray cells nesting tables 20 deep, laid out", QStringLiteral("</tr><td>").repeated(20) + QStringLiteral("x"),
        "tables nested", RichTextLimits::LaysOutTables);
    // Three outer tables and the one that holds the wide row make four levels. The depth is kept
    // low so that the amount inside the tables, here 20000 cells, is what passes the bound.
    add("a wide row 4 tables deep, laid out",
        QStringLiteral("<table><tr><td>").repeated(3) + QStringLiteral("<table><tr>")
            + QStringLiteral("<td>x</td>").repeated(20000) + QStringLiteral("</tr></table>"),
        "tables whose contents", RichTextLimits::LaysOutTables);
    add("a megabyte of text 4 tables deep, laid out",
        QStringLiteral("<table><tr><td>").repeated(4) + QStringLiteral("abcdefg ").repeated(125000), "tables whose contents",
        RichTextLimits::LaysOutTables);
}

void TestRichTextLimits::hostileMarkupIsPastTheBounds()
{
    QFETCH(QString, html);
    QFETCH(QString, bound);
    QFETCH(int, reading);
    QElapsedTimer clock;
    clock.start();
    const QString excess = RichTextLimits::excess(html, reading);
    qInfo("measured in %lld ms: %s", clock.elapsed(), qPrintable(excess));
    // An empty excess means the markup is within the limits. It contains none of the expected
    // pieces, so markup that is let through fails here as well. The time is only logged, since a
    // fixed limit would depend on the machine.
    QVERIFY2(excess.contains(bound), qPrintable(excess));
}

void TestRichTextLimits::listItemsAsQtNamesThem_data()
{
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    const auto add = [](const char* name, const QString& open, const QString& close) {
        QTest::newRow(name) << open << close;
    };
    add("no-break space", QStringLiteral("<li\u00A0>"), QStringLiteral("</li\u00A0>"));
    add("ideographic space", QStringLiteral("<li\u3000>"), QStringLiteral("</li\u3000>"));
    add("vertical tab", QStringLiteral("<li\v>"), QStringLiteral("</li\v>"));
    // U+2003 is an em space standing before the slash of the end tag. The reader skips it and
    // still sees an end tag, so the item is closed.
    add("space before the name", QStringLiteral("<\u00A0li>"), QStringLiteral("<\u2003/li>"));
    add("decimal reference", QStringLiteral("<l&#105;>"), QStringLiteral("</l&#105;>"));
    // The parts decode to L and I, and the end tag to LI. The row covers the upper-case X of the
    // reference and the folding of the decoded name to lower case together.
    add("hexadecimal reference, upper case", QStringLiteral("<&#X4C;I>"), QStringLiteral("</&#x4c;&#x49;>"));
    add("signed reference", QStringLiteral("<l&#+105;>"), QStringLiteral("</l&#+105;>"));
    add("equals sign", QStringLiteral("<li=>"), QStringLiteral("</li=>"));
    add("double quotes", QStringLiteral("<\"li\">"), QStringLiteral("</\"li\">"));
    add("double quotes with a reference", QStringLiteral("<\"l&#105;\">"), QStringLiteral("</\"l&#105;\">"));
    // The end tag has a space inside its quotes, so the name must be trimmed after it is taken
    // from them, not just before.
    add("single quotes", QStringLiteral("<'li'>"), QStringLiteral("</' li'>"));
}

// 20000 items of one list take Qt's reader 20 seconds whatever their names are written like; each
// spelling is first shown to make list items in Qt's reader.
void TestRichTextLimits::listItemsAsQtNamesThem()
{
    QFETCH(QString, open);
    QFETCH(QString, close);
    const QString item = open + QStringLiteral("x") + close;
    const QString three = QStringLiteral("<ul>") + item.repeated(3) + QStringLiteral("</ul>");
    QTextDocument document;
    document.setHtml(three);
    // A name Qt did not know would leave the three texts in one paragraph. Three blocks, with the
    // first and last in the same list, prove that the spelling makes real items before the scan is
    // judged on it.
    QCOMPARE(document.blockCount(), 3);
    QVERIFY(document.firstBlock().textList() && document.lastBlock().textList() == document.firstBlock().textList());
    QCOMPARE(RichTextLimits::plainText(three), QStringLiteral("x\nx\nx"));
    const QString many = QStringLiteral("<ul>") + item.repeated(20000) + QStringLiteral("</ul>");
    QElapsedTimer clock;
    clock.start();
    const QString excess = RichTextLimits::excess(many);
    qInfo("measured in %lld ms: %s", clock.elapsed(), qPrintable(excess));
    QVERIFY2(excess.contains(QLatin1String("lists")), qPrintable(excess));
}

void TestRichTextLimits::usualMarkupIsWithinTheBounds_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("reading");
    // The int conversions in these rows keep the value of the type the column was declared with,
    // which Qt Test checks when a row is filled.
    QTest::newRow("a note of 3000 paragraphs from the editor") << largeEditorNote(3000) << int(RichTextLimits::NoteReading);
    QTest::newRow("a short note from the editor") << largeEditorNote(5) << int(RichTextLimits::NoteReading);
    QTest::newRow("a note saved by an older version")
        << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                          "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
                          "p, li { white-space: pre-wrap; }\n</style></head><body>")
               + QStringLiteral("<p style=\" margin-top:0px;\"><span style=\" font-size:22px;\">a line</span></p>\n")
                     .repeated(2000)
               + QStringLiteral("</body></html>")
        << int(RichTextLimits::NoteReading);
    QTest::newRow("a page pasted from a browser, 60 levels deep")
        << QStringLiteral("<html><body><!--StartFragment-->")
               + nestedMarkup(QStringLiteral("<div class=\"c\" style=\"margin:0\">"), QStringLiteral("</div>"), 60)
               + QStringLiteral("<p>one</p><img src=\"https://example.com/a.png\"><br>").repeated(50)
               + QStringLiteral("<!--EndFragment--></body></html>")
        << int(RichTextLimits::NoteReading);
    QTest::newRow("a text pasted from an office suite")
        << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\"><html><head>"
                          "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"/><title></title>"
                          "<style type=\"text/css\">@page { size: 21cm 29.7cm; margin: 2cm } p { line-height: 115%; "
                          "margin-bottom: 0.25cm; background: transparent } a:link { color: #000080 }</style></head>"
                          "<body lang=\"en-US\" link=\"#000080\" dir=\"ltr\">")
               + QStringLiteral("<p style=\"margin-bottom: 0cm\"><b>a word</b> and <i>another</i></p>").repeated(2000)
               + QStringLiteral("</body></html>")
        << int(RichTextLimits::NoteReading);
    // Each new item ends the one before it, so a thousand unclosed items stay at one level. A scan
    // that counted missing end tags as depth would refuse this ordinary page.
    QTest::newRow("a list of 1000 items, unclosed as old pages write them")
        << QStringLiteral("<ul>") + QStringLiteral("<li>item").repeated(1000) + QStringLiteral("</ul>")
        << int(RichTextLimits::NoteReading);
    QTest::newRow("a table of 500 rows, cells unclosed")
        << QStringLiteral("<table>") + QStringLiteral("<tr><td>a<td>b<td>c").repeated(500) + QStringLiteral("</table>")
        << int(RichTextLimits::NoteReading);
    // The reading refuses sheets that a link or import names, as the hostile rows show. A sheet
    // written out in the page itself stays allowed. The flags combine with a bitwise or, so a page
    // can be measured for both costs at once.
    QTest::newRow("a window's page with a style sheet of its own")
        << QStringLiteral("<style>p { color: red; }</style><p>one</p>")
        << int(RichTextLimits::LoadsNamedStyleSheets | RichTextLimits::LaysOutTables);
    QTest::newRow("a page with a table of 500 rows, laid out")
        << QStringLiteral("<table>") + QStringLiteral("<tr><td>a</td><td>b</td><td>c</td></tr>").repeated(500)
               + QStringLiteral("</table>")
        << int(RichTextLimits::LaysOutTables);
    QTest::newRow("a page with tables 3 deep, laid out")
        << QStringLiteral("<table><tr><td>").repeated(3) + QStringLiteral("<p>cell</p>").repeated(100)
        << int(RichTextLimits::LaysOutTables);
}

void TestRichTextLimits::usualMarkupIsWithinTheBounds()
{
    QFETCH(QString, html);
    QFETCH(int, reading);
    const QString excess = RichTextLimits::excess(html, reading);
    QVERIFY2(excess.isEmpty(), qPrintable(excess));
}

void TestRichTextLimits::plainTextIsTheShownText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    QTest::newRow("paragraphs, items and breaks are lines")
        << "<p>one</p><p>two<br>three</p><ul><li>four<li>five</ul><table><tr><td>six<td>seven</table>"
        << "one\ntwo\nthree\nfour\nfive\nsix\nseven";
    QTest::newRow("white space collapses") << "<p>  a \n\t b  </p>\n\n<p> c</p>" << "a b\nc";
    // The decoded no-break space is kept and does not merge with the space before it. A name that
    // is not known stays as written, and the number zero becomes the replacement character U+FFFD.
    QTest::newRow("references are decoded")
        << "a &lt;b&gt; &amp; &quot;c&quot; &#65;&#x42; &nbsp;&unknown; &#0;"
        << QStringLiteral("a <b> & \"c\" AB \u00a0&unknown; \ufffd");
    QTest::newRow("style, script, head and title are not shown")
        << "<html><head><title>t</title><style>p{}</style></head><script>s()</script><body>seen</body></html>"
        << "seen";
    QTest::newRow("comments and inline tags leave their text")
        << "<!-- note --><p><b>bold</b> <i>and</i> <a href=\"x\">link</a></p>" << "bold and link";
}

void TestRichTextLimits::plainTextIsTheShownText()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QCOMPARE(RichTextLimits::plainText(html), expected);
}

void TestRichTextLimits::plainTextIsBounded()
{
    // One line of 50 MB: broken into lines Qt lays out quickly, and cut where the text is long.
    const QString line =
        RichTextLimits::plainText(QString(QStringLiteral("<p>") + QString(50'000'000, u'a') + QStringLiteral("</p>")));
    // The limit counts the whole result, including the line breaks put in and the ellipsis at the
    // end, so the cut has to leave room for them.
    QCOMPARE(line.size(), RichTextLimits::maxPlainTextLength);
    QVERIFY(line.endsWith(QChar(0x2026)));
    const QStringList lines = line.split(QLatin1Char('\n'));
    QCOMPARE(lines.first().size(), RichTextLimits::maxPlainTextLineLength);
    for (const QString& each : lines)
        QVERIFY(each.size() <= RichTextLimits::maxPlainTextLineLength);

    // Many short paragraphs: at most so many lines.
    const QString many = RichTextLimits::plainText(QStringLiteral("<p>x</p>").repeated(200000));
    // The last line has no line break after it, so the number of lines is one more than the number
    // of breaks.
    QCOMPARE(many.count(QLatin1Char('\n')) + 1, RichTextLimits::maxPlainTextLines);
    QVERIFY(many.endsWith(QChar(0x2026)));

    // A line is never broken between the halves of a character outside the basic plane.
    const QString wide = RichTextLimits::plainText(QString::fromUcs4(U"\U0001F600").repeated(200000));
    // U+1F600 takes two UTF-16 units. A break between them would leave a high surrogate at the end
    // of one line and a low one at the start of the next. The check for an empty line comes first
    // because front and back need a character.
    for (const QString& each : wide.split(QLatin1Char('\n')))
        QVERIFY(!each.isEmpty() && !each.front().isLowSurrogate() && !each.back().isHighSurrogate());
}

QTEST_MAIN(TestRichTextLimits)
#include "tst_richtextlimits.moc"
