/*
 * Checks the sizes, texts and visibility that the widget classes produce, by building small widget
 * trees and comparing exact values. Qt Test runs the private slots in the order they are declared,
 * and a slot with a _data partner runs once for every row of that table, reading the columns by
 * name. The widgets are local to a test, so nothing passes from one slot to the next through the
 * test class. The clipboard and installed translators belong to the whole application, so tests
 * that use them set them up or clear them themselves.
 */
#include "tests/framework/core/helper_recordinglauncher.h"
#include "tests/framework/core/helper_tabletranslator.h"
#include "widgets/FlowLayout.h"
#include "widgets/DocumentPictures.h"
#include "widgets/HtmlBrowser.h"
#include "widgets/RichTextLabel.h"
#include "widgets/ScrollArea.h"
#include "widgets/TruncatedLabel.h"
#include "widgets/WidgetFilterer.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QRegularExpression>
#include <QtTest>

namespace {
// A widget that asks for a size but may be given less.
class Hinted : public QWidget
{
public:
    // The member initialiser hint(hint) fills the field from the parameter of the same name.
    Hinted(QWidget* parent, QSize hint)
        : QWidget(parent)
        , hint(hint)
    {
    }
    QSize sizeHint() const override { return hint; }
    QSize hint;
};

// The parent owns the result, so callers do not delete it. The size is given as a hint with no
// minimum set, which lets a layout squeeze the widget, as with the 150 wide item that gets 100 in
// flowRows_data.
QWidget* fixed(QWidget* parent, int width, int height = 20)
{
    return new Hinted(parent, QSize(width, height));
}
}

// A new test has to be declared among the private slots to be run. A table function must carry the
// name of its test plus _data, or Qt Test does not connect the two.
class TestLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void flowRows_data();
    void flowRows();
    void flowHeightForWidth();
    void flowSingleRowHint();
    void flowItemAccess();
    void truncation_data();
    void truncation();
    void clickShowsTheWholeText();
    void scrollAreaHintIsItsContent();

    void richTextLabelStyleBlock();
    void richTextLabelOpensLinksOnlyWhenAsked_data();
    void richTextLabelOpensLinksOnlyWhenAsked();
    void browserFlattensHtml();
    void browserStyleWrapping_data();
    void browserStyleWrapping();
    void browserResources_data();
    void browserResources();
    void browserLinks();
    void browserMinimumPolicyHint();
    void browserShowsTheTextOfPagesPastTheBounds_data();
    void browserShowsTheTextOfPagesPastTheBounds();

    void filterMatch_data();
    void filterMatch();
    void filterTree_data();
    void filterTree();
    void filterRenamedEntry();
    void filterLanguageChangeClearsMarks();
};

// The three lists of a row run in parallel: index i is the width, the hidden flag and the expected
// place of the same widget. The places assume the width of 100 and the spacing of 10 that flowRows
// sets.
void TestLayouts::flowRows_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<bool>>("hidden");
    QTest::addColumn<QList<QRect>>("geometries");

    // Two items take 40 + 10 + 40 = 90 of the 100. A third would need 140, so it starts a new row
    // at y = 20 + 10 = 30.
    QTest::newRow("two then one") << QList<int>{40, 40, 40} << QList<bool>{false, false, false}
                                  << QList<QRect>{QRect(0, 0, 40, 20), QRect(50, 0, 40, 20), QRect(0, 30, 40, 20)};
    // The 150 wide item does not fit beside the first, so it gets a row of its own, cut to the
    // full width of 100. The row is then used up, and the last item goes to y = 60.
    QTest::newRow("wide item alone at full width")
        << QList<int>{40, 150, 40} << QList<bool>{false, false, false}
        << QList<QRect>{QRect(0, 0, 40, 20), QRect(0, 30, 100, 20), QRect(0, 60, 40, 20)};
    // The third item lands at x = 50, so the hidden one costs neither its width nor a second
    // spacing. The empty QRect only keeps the lists aligned and is not compared.
    QTest::newRow("hidden takes no place") << QList<int>{40, 40, 40} << QList<bool>{false, true, false}
                                           << QList<QRect>{QRect(0, 0, 40, 20), QRect(), QRect(50, 0, 40, 20)};
}

void TestLayouts::flowRows()
{
    QFETCH(QList<int>, widths);
    QFETCH(QList<bool>, hidden);
    QFETCH(QList<QRect>, geometries);
    QWidget parent;
    auto* layout = new FlowLayout(&parent);
    // Margins and spacing otherwise come from the style, which would make the expected places
    // depend on the platform.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    QList<QWidget*> widgets;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        QWidget* widget = fixed(&parent, widths.at(i));
        // The parent is not shown, so none of these widgets is visible on screen. The layout
        // therefore has to go by the explicit hidden flag, not by isVisible().
        widget->setHidden(hidden.at(i));
        layout->addWidget(widget);
        widgets << widget;
    }
    // Laying out by hand places the items at once, without showing the parent or running the event
    // loop.
    layout->setGeometry(QRect(0, 0, 100, 200));
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        if (!hidden.at(i))
            QCOMPARE(widgets.at(i)->geometry(), geometries.at(i));
    }
}

void TestLayouts::flowHeightForWidth()
{
    QWidget parent;
    auto* layout = new FlowLayout(&parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (int i = 0; i < 3; ++i)
        layout->addWidget(fixed(&parent, 40));
    QVERIFY(layout->hasHeightForWidth());
    // The narrowest width that holds all three in one row: 3 * 40 + 2 * 10 = 140.
    QCOMPARE(layout->heightForWidth(140), 20);
    // One pixel less pushes the third item down: 20 + 10 + 20 = 50.
    QCOMPARE(layout->heightForWidth(139), 50);
    // One item per row: 3 * 20 + 2 * 10 = 80.
    QCOMPARE(layout->heightForWidth(40), 80);
}

void TestLayouts::flowSingleRowHint()
{
    QWidget parent;
    auto* layout = new FlowLayout(&parent);
    // Four different margins show which ones enter which direction: left and right add 1 + 3 = 4,
    // top and bottom 2 + 4 = 6.
    layout->setContentsMargins(1, 2, 3, 4);
    layout->setSpacing(10);
    layout->addWidget(fixed(&parent, 40, 20));
    layout->addWidget(fixed(&parent, 30, 25));
    // Without the single-row hint only the minimum sizes count.
    QCOMPARE(layout->sizeHint(), QSize(4, 6));
    layout->setSizeHintSingleRow(true);
    // In a row the widths and the spacing add up to 80, plus 4 for the margins, and the taller
    // item gives 25 + 6 = 31.
    QCOMPARE(layout->sizeHint(), QSize(40 + 10 + 30 + 4, 25 + 6));
    layout->setOrientation(Qt::Vertical);
    // In a column the wider item gives 40 + 4 = 44. The heights add up to 20 + 25 = 45, with the
    // spacing of 10 not counted, plus 6 for the margins.
    QCOMPARE(layout->sizeHint(), QSize(40 + 4, 45 + 6));
}

// The order after the inserts is second, first, third, and the index checks below rest on it.
void TestLayouts::flowItemAccess()
{
    QWidget parent;
    auto* layout = new FlowLayout(&parent);
    QWidget* first = fixed(&parent, 10);
    QWidget* second = fixed(&parent, 10);
    layout->addWidget(first);
    layout->insertWidget(0, second);
    // For inserting, -1 means at the end. For takeAt below, the same index is out of range and
    // gives null.
    layout->insertWidget(-1, fixed(&parent, 10));
    QCOMPARE(layout->count(), 3);
    QCOMPARE(layout->itemAt(0)->widget(), second);
    QCOMPARE(layout->itemAt(3), nullptr);
    QCOMPARE(layout->takeAt(-1), nullptr);
    QCOMPARE(layout->takeAt(3), nullptr);
    QLayoutItem* taken = layout->takeAt(1);
    QCOMPARE(taken->widget(), first);
    // takeAt hands the layout item to the caller, who must delete it. The widget inside stays
    // alive, as it belongs to the parent.
    delete taken;
    QCOMPARE(layout->count(), 2);
}

void TestLayouts::truncation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("elided");

    QTest::newRow("short") << "cat.png" << false;
    // 200 letters in 100 pixels would leave half a pixel for each, so this text is cut whatever
    // font the platform picks.
    QTest::newRow("long") << QString(200, QLatin1Char('x')) << true;
}

void TestLayouts::truncation()
{
    QFETCH(QString, text);
    QFETCH(bool, elided);
    TruncatedLabel label;
    // The limit is set by property name, so it works only while the class declares a property
    // spelled exactly like this. Otherwise Qt would quietly add a dynamic property and the label
    // would keep its old limit.
    label.setProperty("maxWidth", 100);
    label.setText(text);
    QCOMPARE(label.label()->text() != text, elided);
    // The tool tip carries the whole text when the label cuts it and stays empty when everything
    // can be read anyway.
    QCOMPARE(label.toolTip(), elided ? text : QString());
    // The edit holds the uncut text in both cases, which is what makes copying from a shortened
    // label possible.
    QCOMPARE(label.edit()->text(), text);
    if (elided) {
        // U+2026 is the single ellipsis character, not three dots. The width check below includes
        // it.
        QVERIFY(label.label()->text().endsWith(QChar(0x2026)));
        QVERIFY(label.fontMetrics().horizontalAdvance(label.label()->text()) <= 100);
    }
}

// A click turns the shortened label into an edit with the whole text, and losing the focus turns
// it back. The second line edit is there to take that focus.
void TestLayouts::clickShowsTheWholeText()
{
    QWidget window;
    auto* label = new TruncatedLabel(QString(), &window);
    auto* other = new QLineEdit(&window);
    other->move(0, 100);
    const QString text = QStringLiteral("D:/reference/boards/very/long/path/to/an/image/file.png");
    label->setProperty("maxWidth", 60);
    label->setText(text);
    label->resize(label->sizeHint());
    window.show();
    // Keyboard focus needs an active window. Without this wait the focus change at the end might
    // not happen.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(!label->isEditing());

    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 5));
    QVERIFY(label->isEditing());
    QCOMPARE(label->edit()->text(), text);
    label->edit()->selectAll();
    // Clearing first makes sure that the text found below comes from this copy and was not left
    // there earlier.
    QApplication::clipboard()->clear();
    // The key is sent to the label while the selection is in its edit, so the copy has to work
    // through the label.
    QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), text);

    other->setFocus();
    // Polls, because the end of editing may need another turn of the event loop after the focus
    // has moved.
    QTRY_VERIFY(!label->isEditing());
}

void TestLayouts::scrollAreaHintIsItsContent()
{
    ScrollArea area;
    auto* content = new QWidget;
    // The minimum size is not part of the expected values below. They are built from the content's
    // own sizeHint(), which for a plain widget without a layout is (-1, -1).
    content->setMinimumSize(800, 900);
    area.setWidget(content);
    // The frame is drawn on both sides, hence twice its width in each direction.
    const int frame = 2 * area.frameWidth();
    // The bars cross over: the vertical bar adds to the width, the horizontal bar to the height.
    QCOMPARE(area.sizeHint(), QSize(frame + content->sizeHint().width() + area.verticalScrollBar()->sizeHint().width(),
                                    frame + content->sizeHint().height()
                                        + area.horizontalScrollBar()->sizeHint().height()));
    // A bar that can never appear must not reserve room, so both bar terms drop out of the hint.
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QCOMPARE(area.sizeHint(), QSize(frame, frame) + content->sizeHint());
}

// text() is put together from a style block and the raw text, and rawText() gives back just what
// was set. Code that compares or edits a label's text has to use rawText().
void TestLayouts::richTextLabelStyleBlock()
{
    RichTextLabel label(QStringLiteral("<b>Hi</b>"), nullptr);
    // The block is written even while the style is empty.
    QCOMPARE(label.text(), QStringLiteral("<style></style><b>Hi</b>"));
    label.setStyle(QStringLiteral("b { color: red; }"));
    QCOMPARE(label.text(), QStringLiteral("<style>b { color: red; }</style><b>Hi</b>"));
    label.setText(QStringLiteral("plain"));
    QCOMPARE(label.rawText(), QStringLiteral("plain"));
    // The style outlives a change of text, so the two can be set in either order.
    QCOMPARE(label.text(), QStringLiteral("<style>b { color: red; }</style>plain"));
    QVERIFY(label.textInteractionFlags() & Qt::TextSelectableByMouse);
}

void TestLayouts::richTextLabelOpensLinksOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("switchedOff");
    QTest::newRow("default") << false;
    QTest::newRow("switched off") << true;
}

void TestLayouts::richTextLabelOpensLinksOnlyWhenAsked()
{
    QFETCH(bool, switchedOff);
    // Collects in openedUrls the addresses that would otherwise go to the desktop. It has to exist
    // before the link is activated.
    RecordingLauncher launcher;
    RichTextLabel label(QStringLiteral("<a href=\"https://example.com/a\">a</a>"), nullptr);
    QVERIFY(label.openExternalLinks());
    if (switchedOff)
        label.setOpenExternalLinks(false);
    QSignalSpy activated(&label, &QLabel::linkActivated);
    // Emitting the signal stands for a click on the link, without having to find where the link is
    // drawn.
    Q_EMIT label.linkActivated(QStringLiteral("https://example.com/a"));
    // Listeners hear of the link in both rows. The switch decides only whether the label also
    // opens it, which the next check covers.
    QCOMPARE(activated.size(), 1);
    QCOMPARE(launcher.openedUrls.size(), switchedOff ? 0 : 1);
}

void TestLayouts::browserFlattensHtml()
{
    // Has both kinds of line end, indents, and blanks before a line end, to show that all of them
    // go.
    HtmlBrowser browser(QStringLiteral("<p>\n    <b>One</b>\r\n    two  \n</p>\n"), nullptr);
    // A line break goes together with the blanks around it and leaves no space behind: "One" and
    // "two" end up side by side. Text that needs a space there must have it within a line.
    QCOMPARE(browser.html(), QStringLiteral("<p><b>One</b>two</p>"));
    // QTextDocument starts with a margin of its own, so zero shows that the browser has set it.
    QCOMPARE(browser.document()->documentMargin(), 0.0);
    QCOMPARE(browser.lineWrapMode(), QTextEdit::NoWrap);
}

// A page from a server that Qt could not parse in time, or that names a style sheet for the
// browser to load (which could hold any number of rules): its text, escaped, without formatting.
void TestLayouts::browserShowsTheTextOfPagesPastTheBounds_data()
{
    QTest::addColumn<QString>("html");
    // The entities have to come out as the characters they stand for, so each row ends in the text
    // a <b> and not in a bold tag.
    QTest::newRow("lists 20000 deep") << QStringLiteral("<ul><li>").repeated(20000) + QStringLiteral("a &lt;b&gt;");
    // Tables reach the bound at a far smaller depth than the lists above: 20 levels against 20000.
    QTest::newRow("tables 20 deep") << QStringLiteral("<table><tr><td>").repeated(20) + QStringLiteral("a &lt;b&gt;");
    // There is no table tag here at all. The cells that follow a closing row tag are what nests,
    // so counting table tags would not catch this page.
    QTest::newRow("stray cells nesting tables 20 deep")
        << QStringLiteral("</tr><td>").repeated(20) + QStringLiteral("a &lt;b&gt;");
    // This page is short and shallow. The link to a style sheet is enough by itself to bring the
    // plain text.
    QTest::newRow("a linked style sheet")
        << QStringLiteral("<link rel=\"stylesheet\" href=\"data:text/css,ul%7Bcolor:red%7D\"><ul><li>a &lt;b&gt;</li></ul>");
}

void TestLayouts::browserShowsTheTextOfPagesPastTheBounds()
{
    QFETCH(QString, html);
    // Has to come before the browser is built, since the constructor already takes in the page. Qt
    // Test also fails the row if the warning does not appear, so this checks the message as well
    // as silencing it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^A page holds ")));
    HtmlBrowser browser(html, nullptr);
    QCOMPARE(browser.toPlainText(), QStringLiteral("a <b>"));
    // The first block belongs to no list, which plain text alone would not show.
    QVERIFY(!browser.document()->begin().textList());
}

void TestLayouts::browserStyleWrapping_data()
{
    QTest::addColumn<bool>("wrapping");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("wrapped in the style block") << true << "<p>Text</p>" << QColor(255, 0, 0);
    // Shown as given, the page still takes the style as its default rules, below its own.
    QTest::newRow("bare") << false << "<p>Text</p>" << QColor(255, 0, 0);
    // The page's inline colour beats the style's red, so blue is expected.
    QTest::newRow("bare, the page's own rule") << false << "<p style=\"color: #0000ff\">Text</p>" << QColor(0, 0, 255);
}

void TestLayouts::browserStyleWrapping()
{
    QFETCH(bool, wrapping);
    QFETCH(QString, html);
    // Starts empty, so that mode and style are in place before the page arrives. Formats are
    // worked out while the HTML is read.
    HtmlBrowser browser(QString(), nullptr);
    browser.setStyleWrapping(wrapping);
    // Set by name as a property, so the spelling has to match the one the class declares.
    browser.setProperty("style", QStringLiteral("p { color: #ff0000; }"));
    browser.setHtml(html);
    // The first fragment of the first block carries the format that the rules gave to the word
    // "Text".
    const QColor colour = browser.document()->begin().begin().fragment().charFormat().foreground().color();
    QTEST(colour, "expected");
}

void TestLayouts::browserResources_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("answered");

    // In the browser's table with a real picture, which browserResources compares pixel by pixel.
    QTest::newRow("table image") << QStringLiteral("https://example.com/picture.png")
                                 << int(QTextDocument::ImageResource) << true;
    // browserResources does enter this address in the table, but with a null QImage. A null entry
    // counts as no picture, so the missing-image picture is expected.
    QTest::newRow("web image not in the table") << QStringLiteral("https://example.com/other.png")
                                                << int(QTextDocument::ImageResource) << false;
    // The answer must be the decoded bytes, "hello", not the base64 text.
    QTest::newRow("data, base64") << QStringLiteral("data:text/plain;base64,aGVsbG8=")
                                  << int(QTextDocument::StyleSheetResource) << true;
    // "@" is not in the base64 alphabet, so decoding has to fail as a whole instead of skipping
    // the characters. As an image it gets the missing-image picture.
    QTest::newRow("data, malformed base64") << QStringLiteral("data:image/png;base64,@@@@")
                                            << int(QTextDocument::ImageResource) << false;
    // The same payload asked for as a style sheet gives an invalid variant, as the missing-image
    // picture stands in for images only.
    QTest::newRow("data, malformed base64 text") << QStringLiteral("data:text/plain;base64,@@@@")
                                                 << int(QTextDocument::StyleSheetResource) << false;
    // This row and the next name one resource in the two spellings Qt knows, as a URL and as a
    // path. Both have to be answered.
    QTest::newRow("resource") << QStringLiteral("qrc:/yf/icons/check.svg") << int(QTextDocument::ImageResource)
                              << true;
    QTest::newRow("resource path") << QStringLiteral(":/yf/icons/check.svg") << int(QTextDocument::ImageResource)
                                   << true;
    // %1 becomes the path of a file that really exists, so a refusal cannot come from the file
    // being absent. The next row gives the same path without a scheme.
    QTest::newRow("local file") << QStringLiteral("file:%1") << int(QTextDocument::ImageResource) << false;
    QTest::newRow("local path") << QStringLiteral("%1") << int(QTextDocument::HtmlResource) << false;
    QTest::newRow("style sheet from a server") << QStringLiteral("http://127.0.0.1:1/style.css")
                                               << int(QTextDocument::StyleSheetResource) << false;
}

void TestLayouts::browserResources()
{
    QFETCH(QString, url);
    QFETCH(int, type);
    QFETCH(bool, answered);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("private");
    secret.close();
    // The table is built before the temporary folder exists, so the path can be filled in only
    // here.
    if (url.contains(QLatin1String("%1")))
        url = url.arg(secret.fileName());

    QImage picture(4, 4, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and without the fill the comparison at the end would rest
    // on chance.
    picture.fill(Qt::green);
    HtmlBrowser browser(QString(), nullptr);
    browser.setImages({{QUrl(QStringLiteral("https://example.com/picture.png")), picture},
                       {QUrl(QStringLiteral("https://example.com/other.png")), QImage()}});
    // Asked directly, as the document would while laying out a page, so that the type can be
    // chosen freely.
    const QVariant answer = browser.loadResource(type, QUrl(url));
    // A picture is always answered, so that Qt never looks for one itself: what is not there is
    // the missing-image picture.
    if (type == QTextDocument::ImageResource && !answered)
        QCOMPARE(answer.value<QImage>(), DocumentPictures::missingImage());
    else
        QCOMPARE(answer.isValid(), answered);
    // Of the data rows only the well-formed one is marked as answered, and its payload is this
    // word.
    if (url.startsWith(QLatin1String("data:")) && answered)
        QCOMPARE(answer.toByteArray(), QByteArray("hello"));
    if (url.contains(QLatin1String("picture")))
        QCOMPARE(answer.value<QImage>(), picture);
}

// A web link goes to the launcher and a local file goes nowhere. In neither case does the browser
// leave the page it shows.
void TestLayouts::browserLinks()
{
    RecordingLauncher launcher;
    QTemporaryDir dir;
    QFile page(dir.filePath(QStringLiteral("page.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    // The file exists and its text differs from the body, so loading it would show in
    // toPlainText().
    page.write("<p>local page</p>");
    page.close();

    HtmlBrowser browser(QStringLiteral("<p>Body</p>"), nullptr);
    browser.setSource(QUrl(QStringLiteral("https://example.com/changes")));
    QCOMPARE(launcher.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.com/changes"))});
    browser.setSource(QUrl::fromLocalFile(page.fileName()));
    // Still 1: the local address was not handed to the launcher either.
    QCOMPARE(launcher.openedUrls.size(), 1);
    QCOMPARE(browser.toPlainText(), QStringLiteral("Body"));
}

void TestLayouts::browserMinimumPolicyHint()
{
    HtmlBrowser browser(QStringLiteral("<p>A rather long line of text for the hint</p>"), nullptr);
    // Lines do not wrap, so the hint follows the length of the text.
    QVERIFY(browser.sizeHint().width() > 100);
    browser.setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    // A Minimum policy makes the hint a lower bound in Qt's layouts. The browser then answers with
    // its small minimum hint, so that a long line does not force the window wide.
    QCOMPARE(browser.sizeHint(), browser.minimumSizeHint());
}

void TestLayouts::filterMatch_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("matched");
    QTest::addColumn<QString>("text");

    QTest::newRow("inside a word") << "ab" << "Tab bar" << 0 << true << "T<b>ab</b> bar";
    // The marks keep the letters of the text, not those of the query, and neighbouring hits are
    // not merged.
    QTest::newRow("adjacent hits, any case") << "AB" << "Abab" << 0 << true << "<b>Ab</b><b>ab</b>";
    // Hits could start at 0, 1 and 2. The search goes on behind each hit, so only 0 and 2 are
    // marked and the tags do not cross.
    QTest::newRow("overlapping hits stay well formed") << "aa" << "aaaa" << 0 << true << "<b>aa</b><b>aa</b>";
    QTest::newRow("miss") << "zz" << "Tab bar" << 0 << false << "Tab bar";
    QTest::newRow("empty query") << "" << "Tab bar" << 0 << true << "Tab bar";
    // The flag wins over a text that plainly contains the query, and the text comes back without
    // marks.
    QTest::newRow("never matches") << "Tab" << "Tab bar" << int(WidgetFilterer::NoMatch) << false << "Tab bar";
    // Translated labels: the plain query meets the translation, ":" the source text.
    QTest::newRow("translation") << "ong" << "Tabs" << 0 << true << "<b>Ong</b>lets";
    // The hit is in "Tabs" but "Onglets" is what the user sees. Positions in one say nothing about
    // the other, so nothing is marked.
    QTest::newRow("source text through colon") << ":TABS" << "Tabs" << 0 << true << "Onglets";
    QTest::newRow("source text not the translation") << ":onglets" << "Tabs" << 0 << false << "Onglets";
    QTest::newRow("translation not the source") << "tabs" << "Tabs" << 0 << false << "Onglets";
}

void TestLayouts::filterMatch()
{
    QFETCH(QString, query);
    QFETCH(QString, source);
    QFETCH(int, flags);
    QFETCH(bool, matched);
    QFETCH(QString, text);

    // Translates one word in one context. Other sources, such as "Tab bar", come through
    // unchanged.
    TableTranslator french(QStringLiteral("Setting"), {{QStringLiteral("Tabs"), QStringLiteral("Onglets")}});
    QCoreApplication::installTranslator(&french);
    QString shown;
    // The UTF-8 bytes are a temporary that lasts until this comparison ends, which covers the
    // whole match.
    QCOMPARE(WidgetFilterer::match(query, TrString("Setting", source.toUtf8().constData()), &shown, flags), matched);
    QCOMPARE(shown, text);
    // A translator acts on the whole application, so it is taken out again before the next row
    // runs.
    QCoreApplication::removeTranslator(&french);
}

void TestLayouts::filterTree_data()
{
    // Rows: parent, child of parent, grandchild of child, a separate row, one always visible and
    // one never matched itself but with a child.
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<bool>>("visible");
    QTest::addColumn<bool>("result");

    QTest::newRow("empty shows all") << "" << 0 << QList<bool>{true, true, true, true, true, true, true} << true;
    // A match on a parent brings along rows 1 and 2, although neither of them contains "canvas".
    QTest::newRow("parent shows its subtree")
        << "canvas" << 0 << QList<bool>{true, true, true, false, true, false, false} << true;
    // Row 2 matches, and its parents, rows 1 and 0, are shown so that it does not stand alone.
    QTest::newRow("grandchild shows its ancestors")
        << "snap" << 0 << QList<bool>{true, true, true, false, true, false, false} << true;
    // The always visible row stays, yet the result is false: it does not count as a match.
    QTest::newRow("nothing") << "xyz" << 0 << QList<bool>{false, false, false, false, true, false, false} << false;
    // Here the flag goes to filter() itself, for a page whose title matched. It shows every row,
    // while the result still reports that no row matched.
    QTest::newRow("title matched keeps all")
        << "xyz" << int(WidgetFilterer::AlwaysVisible) << QList<bool>{true, true, true, true, true, true, true} << false;
    // "Hidden child" matches, so its parent is shown although it can never match by itself.
    QTest::newRow("unmatchable row shown through its child")
        << "hidden" << 0 << QList<bool>{false, false, false, false, true, true, true} << true;
    QTest::newRow("unmatchable row itself") << "headline" << 0
                                            << QList<bool>{false, false, false, false, true, false, false} << false;
}

void TestLayouts::filterTree()
{
    QFETCH(QString, query);
    QFETCH(int, flags);
    QFETCH(QList<bool>, visible);
    QFETCH(bool, result);

    QWidget page;
    WidgetFilterer filterer(&page);
    const QStringList names{QStringLiteral("Canvas"), QStringLiteral("Grid"), QStringLiteral("Snap to grid"),
                            QStringLiteral("Window"), QStringLiteral("Note"), QStringLiteral("Headline"),
                            QStringLiteral("Hidden child")};
    QList<QWidget*> rows;
    QList<RichTextLabel*> labels;
    for (const QString& name : names) {
        // All rows are direct children of the page. The hierarchy exists only in the parent names
        // given to addEntry(), so hiding a parent row does not hide its children by itself.
        rows.append(new QWidget(&page));
        labels.append(new RichTextLabel(name, rows.last()));
    }
    auto label = [&](int i) { return TrString(QStringLiteral("Setting"), names.at(i)); };
    filterer.addEntry(label(0), labels[0], rows[0]);
    // A parent is named by its source text and must be registered first, so the entries go in from
    // the top down.
    filterer.addEntry(label(1), labels[1], rows[1], QStringLiteral("Canvas"));
    filterer.addEntry(label(2), labels[2], rows[2], QStringLiteral("Grid"));
    filterer.addEntry(label(3), labels[3], rows[3]);
    filterer.addEntry(label(4), labels[4], rows[4], QString(), WidgetFilterer::AlwaysVisible);
    filterer.addEntry(label(5), labels[5], rows[5], QString(), WidgetFilterer::NoMatch);
    filterer.addEntry(label(6), labels[6], rows[6], QStringLiteral("Headline"));
    // A parent that was never registered drops the entry: it is neither searched nor hidden.
    auto* orphan = new QWidget(&page);
    filterer.addEntry(TrString(QStringLiteral("Setting"), QStringLiteral("Snap orphan")), nullptr, orphan,
                      QStringLiteral("Missing"));
    QVERIFY(!filterer.contains(QStringLiteral("Snap orphan")));

    QCOMPARE(filterer.filter(query, flags), result);
    for (int i = 0; i < rows.size(); ++i)
        QVERIFY2(!rows[i]->isHidden() == visible[i], qPrintable(names[i]));
    QVERIFY(!orphan->isHidden());
    if (query == QLatin1String("snap"))
        QCOMPARE(labels[2]->rawText(), QStringLiteral("<b>Snap</b> to grid"));
}

// Entries are found by source text, so a rename has to move the key as well as the name that
// searches see.
void TestLayouts::filterRenamedEntry()
{
    QWidget page;
    WidgetFilterer filterer(&page);
    auto* row = new QWidget(&page);
    auto* child = new QWidget(&page);
    filterer.addEntry(TrString(QStringLiteral("Setting"), QStringLiteral("Old")), nullptr, row);
    filterer.renameEntry(QStringLiteral("Old"), TrString(QStringLiteral("Setting"), QStringLiteral("Fresh")));
    // The new name is the one children and searches find.
    filterer.addEntry(TrString(QStringLiteral("Setting"), QStringLiteral("Inner")), nullptr, child,
                      QStringLiteral("Fresh"));
    QVERIFY(!filterer.contains(QStringLiteral("Old")));
    QVERIFY(filterer.filter(QStringLiteral("fresh")));
    QVERIFY(!row->isHidden());
    // "Inner" does not contain the query. It stays visible as the child of the renamed entry, so
    // the link to the parent goes by the new name.
    QVERIFY(!child->isHidden());
    QVERIFY(!filterer.filter(QStringLiteral("old")));
    QVERIFY(row->isHidden());
}

void TestLayouts::filterLanguageChangeClearsMarks()
{
    QWidget page;
    WidgetFilterer filterer(&page);
    auto* row = new QWidget(&page);
    auto* label = new RichTextLabel(QStringLiteral("Tabs"), row);
    auto* other = new QWidget(&page);
    filterer.addEntry(TrString(QStringLiteral("Setting"), QStringLiteral("Tabs")), label, row);
    filterer.addEntry(TrString(QStringLiteral("Setting"), QStringLiteral("Zoom")), nullptr, other);
    // Hits "Tabs" and misses "Zoom", which leaves one marked label and one hidden row for the
    // language change to undo.
    filterer.filter(QStringLiteral("ab"));
    QVERIFY(other->isHidden());

    TableTranslator french(QStringLiteral("Setting"), {{QStringLiteral("Tabs"), QStringLiteral("Onglets")}});
    QCoreApplication::installTranslator(&french);
    // Qt passes a language change on through posted events, so the checks have to wait until those
    // are delivered.
    TableTranslator::settle();
    // The translation replaces the text along with its marks, which were set for the old word. The
    // filter is dropped too, so the row hidden by it comes back.
    QCOMPARE(label->rawText(), QStringLiteral("Onglets"));
    QVERIFY(!other->isHidden());
    QCoreApplication::removeTranslator(&french);
    // Removing the translator is another language change, which is worked off while the page and
    // the filterer still exist.
    TableTranslator::settle();
}

// Supplies a main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestLayouts)
#include "tst_layouts.moc"
