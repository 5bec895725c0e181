/*
 * Checks the functions that take text, links and pictures out of HTML and turn links into full
 * addresses. Most cases are table rows: a slot ending in _data fills the table, and Qt Test runs
 * the slot of the same name once for each row, fetching the columns by name. The slots share no
 * state, so a row can be added or moved without touching another slot. Expected values are
 * compared exactly, down to the escaping of entities and the order of lists.
 */
#include "reading/HtmlUtils.h"
#include "../core/helper_ThreadProcessorClock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestHtmlUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanUrlText();
    void resolveUrl_data();
    void resolveUrl();
    void imageUrlsFromHtml_data();
    void imageUrlsFromHtml();
    void svgBlocksFromHtml();
    void textAndLinksHtml_data();
    void textAndLinksHtml();
    void markupPastTheBoundsIsReadWithoutQt_data();
    void markupPastTheBoundsIsReadWithoutQt();
};

// The slots share their names with the free functions they test, so the calls need the leading
// "::". Without it the name would find the member, which takes no arguments, and the call would
// not compile.
void TestHtmlUtils::cleanUrlText()
{
    // Quotes go wherever they stand, not just at the ends, and so do "&quot;" and "&#xA;", while
    // "&lt;", "&gt;" and "&amp;" become their characters.
    QCOMPARE(::cleanUrlText(QStringLiteral("\"a'b&lt;c&gt;d&amp;e&quot;f&#xA;g\"")), QStringLiteral("ab<c>d&efg"));
    // In order: "&amp;quot;" becomes "&quot;", which is then removed.
    QCOMPARE(::cleanUrlText(QStringLiteral("x&amp;quot;y")), QStringLiteral("xy"));
    QCOMPARE(::cleanUrlText(QStringLiteral("/a.png?w=1&amp;h=2")), QStringLiteral("/a.png?w=1&h=2"));
}

// What a label shows of a server's rich text: its words, links and emphasis, nothing it would load.
void TestHtmlUtils::textAndLinksHtml_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    // The result is itself HTML, so the entities stay escaped, and even the bare quotes around c
    // come out as "&quot;".
    QTest::newRow("text and entities") << "a &lt;b&gt; &amp; \"c\"" << "a &lt;b&gt; &amp; &quot;c&quot;";
    QTest::newRow("link and emphasis")
        << "<b>I</b> <i>read</i> <u>the</u> <a href=\"https://example.org/t?a=1&amp;b=&quot;2&quot;\">terms</a>"
        << "<b>I</b> <i>read</i> <u>the</u> <a href=\"https://example.org/t?a=1&amp;b=&quot;2&quot;\">terms</a>";
    // Neither the background nor the pictures leave a trace, not even a space: the x and y on
    // either side of them join up.
    QTest::newRow("pictures and backgrounds dropped")
        << "<table background=\"data:image/png;base64,AAAA\"><tr><td>x<img src=\"data:image/png;base64,AAAA\">"
           "<img src=\"/etc/passwd\">y</td></tr></table>"
        << "xy";
    // The empty paragraph adds no line of its own, and the heading survives only as bold text.
    QTest::newRow("paragraphs and breaks become lines") << "<p>one</p><p></p><h1>two<br>three</h1>"
                                                        << "one<br><b>two<br>three</b>";
    // The "%1" becomes the path of a real style sheet that makes the body bold. Had it been read,
    // the text would not come back plain.
    QTest::newRow("linked style sheet of this machine is not read")
        << "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head><body>plain</body></html>"
        << "plain";
    QTest::newRow("script and style text left out")
        << "<style>p { color: red; }</style><script>alert(1)</script><p>seen</p>" << "seen";
}

void TestHtmlUtils::textAndLinksHtml()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile css(folder.filePath(QStringLiteral("bold.css")));
    QVERIFY(css.open(QIODevice::WriteOnly));
    css.write("body { font-weight: bold; }");
    // Closing writes out the buffered bytes. An empty sheet on disk would let the linked row pass
    // even if the sheet were read.
    css.close();
    // Only a row with the marker gets the path, as arg() warns when there is no marker to replace.
    if (html.contains(QLatin1String("%1")))
        html = html.arg(css.fileName());
    QCOMPARE(::textAndLinksHtml(html), expected);
}

// Markup Qt could not parse in time (a scene file's note, a server's words) is read by the
// measure's own scan: its text, at once.
void TestHtmlUtils::markupPastTheBoundsIsReadWithoutQt_data()
{
    QTest::addColumn<QString>("html");
    // No tag is closed, so the nesting grows with each repeat: 40000 open elements here, 20000 in
    // the next row.
    QTest::newRow("lists 20000 deep") << QStringLiteral("<ul><li>").repeated(20000) + QStringLiteral("one &amp; two");
    QTest::newRow("spans 20000 deep") << QStringLiteral("<span>").repeated(20000) + QStringLiteral("one &amp; two");
}

void TestHtmlUtils::markupPastTheBoundsIsReadWithoutQt()
{
    QFETCH(QString, html);
    // Started before the first call, so the limit below covers both conversions together.
    const ThreadProcessorClock used;
    QCOMPARE(::plainTextFromHtml(html), QStringLiteral("one & two"));
    // The same words as above, but as HTML: the ampersand stays escaped here and is decoded in the
    // plain text.
    QCOMPARE(::textAndLinksHtml(html), QStringLiteral("one &amp; two"));
    // Qt's parser takes half a minute over each of these; the scan a few milliseconds.
    QVERIFY2(used.elapsedMs() < 5000, qPrintable(QStringLiteral("%1 ms of processor time").arg(used.elapsedMs())));
}

void TestHtmlUtils::resolveUrl_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");

    // The user name, password and query must not reach a resolved address, while the port must.
    const QString base = QStringLiteral("https://user:pw@example.com:8080/dir/page.html?q=1");
    QTest::newRow("absolute path") << "/img/a.png" << base << "https://example.com:8080/img/a.png";
    QTest::newRow("relative path") << "a.png" << base << "https://example.com:8080/dir/a.png";
    QTest::newRow("relative subfolder") << "sub/a.png" << base << "https://example.com:8080/dir/sub/a.png";
    QTest::newRow("local server port") << "a.png" << "http://127.0.0.1:41234/p/page.html" << "http://127.0.0.1:41234/p/a.png";
    // Port 80 is the default for http, yet it stays in the result because the base spells it out.
    QTest::newRow("default port written out") << "/a.png" << "http://example.com:80/p" << "http://example.com:80/a.png";
    QTest::newRow("bracketed IPv6 host") << "a.png" << "http://[::1]:8080/page.html" << "http://[::1]:8080/a.png";
    QTest::newRow("base is a folder") << "a.png" << "http://example.com/dir/" << "http://example.com/dir/a.png";
    QTest::newRow("base without path") << "a.png" << "http://example.com" << "http://example.com/a.png";
    // Only the last segment gives way to the link. Replacing the text "p" throughout the path
    // would damage the first segment too.
    QTest::newRow("file name repeated in path") << "a.png" << "http://example.com/p/x/p" << "http://example.com/p/x/a.png";
    QTest::newRow("protocol relative") << "//cdn.example.com/a.png" << base << "https://cdn.example.com/a.png";
    // With no base to take a scheme from, http is used.
    QTest::newRow("protocol relative, no base") << "//cdn.example.com/a.png" << "" << "http://cdn.example.com/a.png";
    QTest::newRow("absolute address unchanged") << "http://other.org/a.png" << base << "http://other.org/a.png";
    QTest::newRow("secure address unchanged") << "https://other.org/a.png" << base << "https://other.org/a.png";
    QTest::newRow("file address unchanged") << "file:///home/u/a.png" << base << "file:///home/u/a.png";
    QTest::newRow("resource address unchanged") << "qrc:/icons/a.png" << base << "qrc:/icons/a.png";
    QTest::newRow("data unchanged") << "data:image/png;base64,AAAA" << base << "data:image/png;base64,AAAA";
    // The quotes have to go before the link is resolved: with one in front, "/a.png" would not be
    // seen as a path from the root.
    QTest::newRow("cleaned") << "'/a.png?x=1&amp;y=2'" << base << "https://example.com:8080/a.png?x=1&y=2";
    // The space makes the host invalid, so the link comes back as it was given.
    QTest::newRow("invalid base") << "a.png" << "http://exa mple.com/" << "a.png";
    // The base path is decoded on the way, so "%20" appears as a plain space in the result.
    QTest::newRow("decoded host and path") << "b.png" << "http://example.com/d%20e/f.html" << "http://example.com/d e/b.png";
}

void TestHtmlUtils::resolveUrl()
{
    QFETCH(QString, link);
    QFETCH(QString, base);
    QFETCH(QString, expected);
    QCOMPARE(::resolveUrl(link, base), expected);
}

void TestHtmlUtils::imageUrlsFromHtml_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("plain image") << R"h(<p><img class="x" src="a.png" alt="A"></p>)h"
                                 << QStringList{"https://example.com/dir/a.png"};
    QTest::newRow("upper-case tag and spaces") << R"h(< IMG SRC="/b.png">)h" << QStringList{"https://example.com/b.png"};
    // The widest candidate wins wherever it stands: 1280w beats the 800w listed after it, and src
    // is not listed at all.
    QTest::newRow("srcset wins over src")
        << R"h(<img src="small.png" srcset="small.png 320w, big.png 1280w, mid.png 800w">)h"
        << QStringList{"https://example.com/dir/big.png"};
    QTest::newRow("density descriptors") << R"h(<img srcset="a1.png 1x,a2.png 2x">)h"
                                         << QStringList{"https://example.com/dir/a2.png"};
    // A candidate without a descriptor takes over even from one of 2000w before it.
    QTest::newRow("candidate without descriptor replaces")
        << R"h(<img srcset="big.png 2000w, plain.png">)h" << QStringList{"https://example.com/dir/plain.png"};
    QTest::newRow("hidden image") << R"h(<img style="visibility: hidden" src="h.png"><img src="v.png">)h"
                                  << QStringList{"https://example.com/dir/v.png"};
    // The style is found after src as well, behind another declaration and with a space before its
    // colon.
    QTest::newRow("hidden by later style text") << R"h(<img src="h.png" style="color:red; visibility :hidden">)h"
                                                << QStringList{};
    // Duplicates are judged by the resolved address: "a.png" and "/dir/a.png" are the same picture
    // from this base.
    QTest::newRow("duplicates listed once") << R"h(<img src="a.png"><img src="a.png"><img src="/dir/a.png">)h"
                                            << QStringList{"https://example.com/dir/a.png"};
    // The address may be in single quotes or in escaped double quotes, and a colour may come
    // before url().
    QTest::newRow("css background")
        << R"h(<div style="background-image: url('/bg.jpg')"></div><div style="background: red url(&quot;x.gif&quot;)">)h"
        << QStringList{"https://example.com/bg.jpg", "https://example.com/dir/x.gif"};
    // The markup names c, b, a, and the list comes back a, b, c: grouped by where an address was
    // found, not by its place in the page.
    QTest::newRow("order: src, srcset, background")
        << R"h(<div style="background:url(c.png)"></div><img srcset="b.png 1x"><img src="a.png">)h"
        << QStringList{"https://example.com/dir/a.png", "https://example.com/dir/b.png", "https://example.com/dir/c.png"};
    QTest::newRow("data address kept") << R"h(<img src="data:image/gif;base64,R0lG">)h"
                                       << QStringList{"data:image/gif;base64,R0lG"};
    QTest::newRow("entities in src") << R"h(<img src="/i.png?a=1&amp;b=2">)h"
                                     << QStringList{"https://example.com/i.png?a=1&b=2"};
    QTest::newRow("srcset without candidates names nothing") << R"h(<img srcset=" , ">)h" << QStringList{};
    QTest::newRow("no images") << "<p>text</p>" << QStringList{};
}

void TestHtmlUtils::imageUrlsFromHtml()
{
    QFETCH(QString, html);
    QFETCH(QStringList, expected);
    // Each relative address in the rows resolves against this page, so "a.png" lands in /dir/.
    QCOMPARE(::imageUrlsFromHtml(html, QStringLiteral("https://example.com/dir/page.html")), expected);
}

void TestHtmlUtils::svgBlocksFromHtml()
{
    const QString first = QStringLiteral("<svg width=\"2\">\n<rect/>\n</svg>");
    const QString second = QStringLiteral("<SVG><circle/></SVG>");
    // The first block appears twice and the last is never closed. The result lists the repeated
    // block once and leaves the open one out.
    const QString html = QStringLiteral("<p>") + first + QStringLiteral("</p>") + second + first + QStringLiteral("<svg>open");
    // Blocks keep their line breaks and the case of their tags. The parentheses around the list
    // stop the macro from splitting it at its comma.
    QCOMPARE(::svgBlocksFromHtml(html), (QStringList{first, second}));
    QCOMPARE(::svgBlocksFromHtml(QStringLiteral("<p>none</p>")), QStringList());
}

QTEST_GUILESS_MAIN(TestHtmlUtils)
#include "tst_htmlutils.moc"
