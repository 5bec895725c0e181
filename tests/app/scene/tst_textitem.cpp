/*
 * Exercises a scene note, GraphicsTextItem, in two phases: while its text, colour, size and style
 * are held pending, and after ensureControl() has built the control and document that take them
 * over. Tests of the first phase read the text and markup back before and after that call. Later
 * ones work through the live document for sizing, pasting, undo and naming, or paint the note into
 * an image and ask which cache slot was filled. Qt Test runs init() and cleanup() around each test
 * function and each data row, so no row sees the scene or grid of another. Functions ending in
 * _data supply the rows that their namesakes fetch by column name.
 */
#include "editors/RestrictedTextDocument.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/GridHandler.h"
#include "scene/NoteBackgroundUndoItem.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

// Gives the largest gap found in one channel of one pixel, alpha included, so a single stray pixel
// decides the result. The loops follow the size of a, so b must be at least as large.
double maxChannelDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            worst = std::max({worst, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                              std::abs(p.blue() - q.blue()), std::abs(p.alpha() - q.alpha())});
        }
    return worst;
}

// Averages the colour gap over pixels and the three colour channels, leaving alpha out. For a 2 by
// 1 image where one pixel differs by 30 in red alone, the result is 30 / (3 * 2) = 5. The first
// image must not be empty, because its area is the divisor.
double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
        }
    return sum / (3.0 * a.width() * a.height());
}

// Paints the note as the view would at the given zoom, centred in an image.
QImage renderAt(GraphicsTextItem& note, double zoom, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before painting; pixels the note does
    // not cover then compare equal between renders.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Translating before scaling keeps the offset in image pixels. The note's bounding rectangle
    // is centred on its own origin, so its middle lands in the middle of the image at any zoom.
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.scale(zoom, zoom);
    QStyleOptionGraphicsItem option;
    // The whole note is declared exposed, so paint() has no reason to leave out part of it.
    option.exposedRect = note.boundingRect();
    note.paint(&painter, &option, nullptr);
    return image;
}

} // namespace

// Notes that need a scene are created with new and handed to m_scene; the others live on the stack
// and are tested without one.
class TestTextItem : public QObject
{
    Q_OBJECT

    std::unique_ptr<GridHandler> m_grid;
    // Declared after the grid because it keeps a raw pointer to it: members are destroyed in
    // reverse order, so the scene goes first.
    std::unique_ptr<GraphicsScene> m_scene;

private Q_SLOTS:
    void init()
    {
        m_grid = std::make_unique<GridHandler>();
        m_scene = std::make_unique<GraphicsScene>(nullptr, nullptr, m_grid.get());
        // The colours are copied, changed and set back as a whole, which leaves the remaining
        // scene colours at their defaults.
        SceneColors colors = m_scene->colors();
        colors.itemBackgroundColor = QColor(250, 240, 200);
        colors.itemPlaceholderTextColor = QColor(20, 20, 90);
        m_scene->setColors(colors);
    }

    void cleanup()
    {
        // The scene is released before the grid whose pointer it was given; the reverse order
        // would leave it with a dangling pointer while it is torn down.
        m_scene.reset();
        m_grid.reset();
    }

    void pendingHtml_data()
    {
        // A fontSize of -1 means that no size is set, and a default QColor that the colour is
        // invalid. Zero is a real size and must appear in the style. Colours are written with
        // alpha first, so red 11, green 22, blue 33 with alpha 44 becomes #44112233.
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain text after markup replaces it")
            << "<b>x</b>" << "y" << 12 << QColor(Qt::red) << "<span style=\"font-size:12px;color:#ffff0000;\">y</span>";
        QTest::newRow("size only") << "" << "hello" << 12 << QColor() << "<span style=\"font-size:12px;\">hello</span>";
        QTest::newRow("size zero counts") << "" << "a" << 0 << QColor() << "<span style=\"font-size:0px;\">a</span>";
        QTest::newRow("colour only") << "" << "a" << -1 << QColor(0x11, 0x22, 0x33, 0x44)
                                     << "<span style=\"color:#44112233;\">a</span>";
        QTest::newRow("size and colour") << "" << "a" << 30 << QColor(Qt::red)
                                         << "<span style=\"font-size:30px;color:#ffff0000;\">a</span>";
        QTest::newRow("neither") << "" << "a" << -1 << QColor() << "<span style=\"\">a</span>";
        QTest::newRow("markup and lines survive") << "" << "a<b & c\nd\r\ne" << -1 << QColor()
                                                  << "<span style=\"\">a&lt;b &amp; c<br>d<br>e</span>";
    }

    void pendingHtml()
    {
        QFETCH(QString, html);
        QFETCH(QString, plain);
        QFETCH(int, fontSize);
        QFETCH(QColor, color);
        QFETCH(QString, expected);
        GraphicsTextItem note;
        note.setHtml(html);
        note.setPlainText(plain);
        // Skipping the call for -1 leaves the size unset, which is a different state from a size
        // of zero.
        if (fontSize >= 0)
            note.setFontSize(fontSize);
        note.setTextColor(color);
        QCOMPARE(note.toHtml(), expected);
        // Before a control exists, source() and toHtml() must agree on the generated markup.
        QCOMPARE(note.source(), expected);
    }

    // Before the note is shown, the text set last is the note's text, whichever kind it is.
    void laterTextReplacesTheEarlier_data()
    {
        QTest::addColumn<bool>("plainLast");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("plain");
        QTest::newRow("plain text after markup") << true << "<b>old</b>" << "new";
        QTest::newRow("markup after plain text") << false << "<i>new</i>" << "old";
        QTest::newRow("emptied after markup") << true << "<b>old</b>" << "";
    }

    void laterTextReplacesTheEarlier()
    {
        QFETCH(bool, plainLast);
        QFETCH(QString, html);
        QFETCH(QString, plain);
        GraphicsTextItem note;
        if (plainLast) {
            note.setHtml(html);
            note.setPlainText(plain);
        } else {
            note.setPlainText(plain);
            note.setHtml(html);
        }
        // The markup row wraps the word "new" in italics, so its plain reading is that literal and
        // not the html column.
        const QString expected = plainLast ? plain : QStringLiteral("new");
        // When plain text came last, the markup may be generated in any form as long as the old
        // word is gone. When markup came last, it must be returned character for character.
        QVERIFY2(plainLast ? !note.toHtml().contains(QLatin1String("old")) : note.toHtml() == html,
                 qPrintable(note.toHtml()));
        QCOMPARE(note.toPlainText(), expected);
        QCOMPARE(note.isEmpty(), expected.isEmpty());
        // Building the control must pick up the same winner that the pending state reported.
        note.ensureControl();
        QCOMPARE(note.toPlainText(), expected);
    }

    // The markup of a note not yet shown comes from a scene file: its text is read without the
    // style sheet (or any picture) it names, which could be a device that never ends.
    void pendingMarkupReadsNothingItNames()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile css(folder.filePath(QStringLiteral("pre.css")));
        QVERIFY(css.open(QIODevice::WriteOnly));
        css.write("body { white-space: pre; }");
        css.close();
        GraphicsTextItem note;
        note.setHtml(QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head>"
                                    "<body>a   b</body></html>")
                         .arg(QFileInfo(css).absoluteFilePath()));
        // Confirms that the text below is read from the pending markup and not from a document.
        QVERIFY(!note.hasControl());
        // The style sheet would preserve the three spaces between the letters. Getting a single
        // space back shows that normal whitespace collapsing applied and the file's rule did not.
        QCOMPARE(note.toPlainText(), QStringLiteral("a b"));
    }

    // A loader's note whose markup Qt could not parse or lay out in time: read on the loader's
    // thread by the note's own scan, it holds its text as plain text before it is ever shown, so
    // that making its control on the GUI thread is quick, and the log names the note.
    void pendingMarkupPastTheBoundsIsItsText_data()
    {
        // One row exceeds the nesting bound with 20000 list levels, the other the length bound
        // with five million characters in one paragraph. The logged column holds the part of the
        // warning that tells the two cases apart.
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("logged");
        QTest::newRow("lists 20000 deep")
            << QStringLiteral("<ul><li>").repeated(20000) + QStringLiteral("deep") << QStringLiteral("nested more than 256 deep");
        QTest::newRow("a 5 MB line") << QStringLiteral("<p>") + QString(5'000'000, u'a') + QStringLiteral("deep</p>")
                                     << QStringLiteral("characters of markup");
    }

    void pendingMarkupPastTheBoundsIsItsText()
    {
        QFETCH(QString, html);
        QFETCH(QString, logged);
        GraphicsTextItem note;
        // The id has to be set before the markup, since the expected warning names the note by it.
        note.setId(41);
        note.setFontSize(30);
        // The expected message is registered before the markup is set. Qt Test also fails the
        // function if a message announced this way does not arrive, so this line checks that the
        // warning is issued.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Note 41 holds .*") + logged));
        note.setHtml(html);
        QVERIFY(!note.hasControl());
        const QString text = note.toPlainText();
        // The list row leaves just its word "deep", while the long line starts with its run of
        // a's.
        QVERIFY(text.startsWith(QLatin1String("deep")) || text.startsWith(QLatin1String("aaaa")));
        QVERIFY(!note.toHtml().contains(QLatin1String("<ul>")));
        note.ensureControl();
        QCOMPARE(note.toPlainText(), text);
        // A null list on the first block shows that the document was built from the plain text and
        // not from the list markup.
        QVERIFY(!note.document()->begin().textList());
        // The size set before the markup must survive the fall back to plain text.
        QCOMPARE(note.charFormat().intProperty(QTextFormat::FontPixelSize), 30);
        QVERIFY(note.boundingRect().height() > 0);
    }

    // A note stored before its control existed reads back the same text through its own markup.
    void pendingPlainTextRoundTrip()
    {
        // The text holds a less-than sign and a line break, the two things that would be lost if
        // the generated markup did not escape the one and encode the other.
        GraphicsTextItem stored;
        stored.setPlainText(QStringLiteral("a<b\nsecond line"));
        stored.setFontSize(14);
        GraphicsTextItem loaded;
        loaded.setHtml(stored.toHtml());
        loaded.ensureControl();
        QCOMPARE(loaded.toPlainText(), QStringLiteral("a<b\nsecond line"));
    }

    void ensureControlAppliesPending()
    {
        // Each property is set while there is no control, so the getters below first read pending
        // values and then the values applied to the document.
        GraphicsTextItem note;
        note.setPlainText(QStringLiteral("first\nsecond"));
        note.setFontSize(30);
        note.setNoteStyle(GraphicsTextItem::Compact, true);
        note.setTextColor(QColor(Qt::blue));
        note.setFixedSize(QSizeF(600, 400));
        QVERIFY(!note.hasControl());
        QCOMPARE(note.noteStyle(), GraphicsTextItem::Compact);
        QCOMPARE(note.fixedSize(), QSizeF(600, 400));

        note.ensureControl();
        QVERIFY(note.hasControl());
        QCOMPARE(note.toPlainText(), QStringLiteral("first\nsecond"));
        QCOMPARE(note.noteStyle(), GraphicsTextItem::Compact);
        QCOMPARE(note.document()->documentMargin(), 4.0);
        QCOMPARE(note.textColor(), QColor(Qt::blue));
        QTextCursor cursor(note.document());
        // A cursor reports the format of the character before it, hence the + 1. The second block
        // starts at position 6, after "first" and its break, so position 7 reads the "s" of
        // "second" and shows that the size reached the last line too.
        cursor.setPosition(note.document()->lastBlock().position() + 1);
        QCOMPARE(cursor.charFormat().font().pixelSize(), 30);
        QCOMPARE(note.fixedSize(), QSizeF(600, 400));
        // The rectangle is centred on the origin: 600 by 400 starts at (-300, -200).
        QCOMPARE(note.boundingRect(), QRectF(-300, -200, 600, 400));
        // Applying the pending values must leave no history, or a user's first undo would strip
        // the note of its loaded text or style.
        QVERIFY(!note.document()->isUndoAvailable());
        QVERIFY(!note.document()->isRedoAvailable());
        // A second call changes nothing.
        TextEditControl* control = note.control();
        note.ensureControl();
        QCOMPARE(note.control(), control);
    }

    void fixedSizeRules()
    {
        GraphicsTextItem note;
        note.setPlainText(QStringLiteral("some words here"));
        note.ensureControl();
        // The size is copied before anything is fixed, because the document's own size changes
        // once a width is imposed.
        const QSizeF text = note.document()->size();
        QVERIFY(note.isAutoSized());
        QCOMPARE(note.boundingRect().size(), text);

        // The spy is created after the control, so it counts just the change made by the next
        // call.
        QSignalSpy fixedSpy(&note, &GraphicsTextItem::fixedSizeChanged);
        note.setFixedSize(QSizeF(text.width() + 100, text.height() + 50));
        QCOMPARE(note.fixedSize(), QSizeF(text.width() + 100, text.height() + 50));
        QCOMPARE(note.boundingRect().size(), note.fixedSize());
        QCOMPARE(fixedSpy.count(), 1);

        // A requested height the text already fills goes back to the text.
        note.setFixedSize(QSizeF(text.width() + 100, 1));
        QCOMPARE(note.fixedSize().height(), -1.0);
        QCOMPARE(note.boundingRect().height(), note.document()->size().height());

        // A width below what the text cannot break under is raised to it.
        note.setPlainText(QStringLiteral("unbreakablewordunbreakableword"));
        // The ideal width of a text that is one long word is the width that word needs, which
        // makes it the lower bound for the request of 10.
        const double wordWidth = note.document()->idealWidth();
        note.setFixedSize(QSizeF(10, -1));
        QVERIFY(note.fixedSize().width() >= wordWidth);
        QCOMPARE(note.boundingRect().width(), note.fixedSize().width());

        // A value of -1 in a dimension means automatic, so -1 in both hands the size back to the
        // text.
        note.setFixedSize(QSizeF(-1, -1));
        QVERIFY(note.isAutoSized());
        QCOMPARE(note.boundingRect().size(), note.document()->size());
    }

    void pasteWideningIsUndoneWithTheSize()
    {
        GraphicsTextItem note;
        note.setPlainText(QStringLiteral("x"));
        note.ensureControl();
        note.setItemTransform(QTransform::fromTranslate(5, 7));
        // Rectangle and transform are recorded before the paste because undo has to bring back
        // both along with the text.
        const QRectF oldRect = note.boundingRect();
        const QTransform oldTransform = note.transform();

        // One word of 200 letters cannot wrap and is far wider than the note, which triggers the
        // widening by 800 checked below.
        QApplication::clipboard()->setText(QString(200, QLatin1Char('w')));
        note.pastePlainText();
        QCOMPARE(note.fixedSize().width(), oldRect.width() + 800);
        QCOMPARE(note.boundingRect().width(), oldRect.width() + 800);

        // Moves the note after the paste, so that the undo has a different position to replace. It
        // must return to the transform from before the paste, (5, 7), and not stay at (50, 70).
        note.setItemTransform(QTransform::fromTranslate(50, 70));
        note.document()->undo();
        QCOMPARE(note.toPlainText(), QStringLiteral("x"));
        QVERIFY(note.isAutoSized());
        QCOMPARE(note.boundingRect(), oldRect);
        QCOMPARE(note.transform(), oldTransform);
        // Text, size and position must come back in a single step, leaving nothing further to
        // undo.
        QVERIFY(!note.document()->isUndoAvailable());
    }

    void smallPasteStaysAutoSized()
    {
        GraphicsTextItem note;
        note.setPlainText(QStringLiteral("x"));
        note.ensureControl();
        // Counterpart to the widening case: three letters fit without a fixed width, so the note
        // must keep following its text.
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        note.pastePlainText();
        QVERIFY(note.isAutoSized());
        QVERIFY(note.toPlainText().contains(QLatin1String("abc")));
    }

    void styleChange_data()
    {
        QTest::addColumn<bool>("undoable");
        QTest::newRow("undoable") << true;
        QTest::newRow("not undoable") << false;
    }

    void styleChange()
    {
        QFETCH(bool, undoable);
        GraphicsTextItem note;
        note.setPlainText(QStringLiteral("x"));
        note.ensureControl();
        QCOMPARE(note.document()->documentMargin(), 16.0);

        // Setting the style the note already has must not create an undo step, even when an
        // undoable change is requested.
        note.setNoteStyle(GraphicsTextItem::Default, undoable);
        QVERIFY(!note.document()->isUndoAvailable());

        note.setNoteStyle(GraphicsTextItem::Compact, undoable);
        QCOMPARE(note.noteStyle(), GraphicsTextItem::Compact);
        QCOMPARE(note.document()->documentMargin(), 4.0);
        QVERIFY(!note.document()->isRedoAvailable());
        // The margin changes in both rows, but just the undoable one may leave a step in the
        // history.
        QCOMPARE(note.document()->isUndoAvailable(), undoable);
        if (undoable) {
            note.document()->undo();
            QCOMPARE(note.noteStyle(), GraphicsTextItem::Default);
            QCOMPARE(note.document()->documentMargin(), 16.0);
            note.document()->redo();
            QCOMPARE(note.noteStyle(), GraphicsTextItem::Compact);
        }
    }

    void backgroundUndoItem()
    {
        GraphicsTextItem note;
        note.ensureControl();
        note.setBackgroundColor(Qt::green);
        // Appending an item to a document's history does not run its redo, so the colour is
        // applied beforehand. The item carries the old and new colours, and the invalid one stands
        // for no background of its own.
        note.document()->appendUndoItem(new NoteBackgroundUndoItem(&note, QColor(), Qt::green));
        note.document()->undo();
        QVERIFY(!note.backgroundColor().isValid());
        note.document()->redo();
        QCOMPARE(note.backgroundColor(), QColor(Qt::green));
    }

    void alignmentFixesAutoSize_data()
    {
        // Alignments travel as int so that the column has a type Qt Test already knows; the test
        // converts them back.
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("autoAfter");
        QTest::newRow("left") << int(Qt::AlignLeft) << true;
        QTest::newRow("centre") << int(Qt::AlignHCenter) << false;
        QTest::newRow("right") << int(Qt::AlignRight) << false;
    }

    void alignmentFixesAutoSize()
    {
        QFETCH(int, alignment);
        QFETCH(bool, autoAfter);
        GraphicsTextItem note;
        note.setPlainText(QStringLiteral("line one\nlonger line two"));
        note.ensureControl();
        // Centring or right-aligning turns the automatic size off but must freeze it at the
        // present value, so the size is compared across the change.
        const QSizeF before = note.boundingRect().size();
        note.setAlignment(Qt::Alignment(alignment));
        QCOMPARE(note.isAutoSized(), autoAfter);
        QCOMPARE(note.boundingRect().size(), before);
    }

    void textColourKeepsOwnColours()
    {
        GraphicsTextItem note;
        note.ensureControl();
        note.setHtml(QStringLiteral("plain <span style=\"color:#00ff00\">green</span> plain"));
        note.setTextColor(Qt::red);
        QTextCursor cursor(note.document());
        auto colourAt = [&](int position) {
            // Stepping one past the character makes the cursor report that character's format. In
            // "plain green plain", index 7 is the "r" of green and index 13 the "l" of the last
            // word, so the samples lie on both sides of the coloured span.
            cursor.setPosition(position + 1);
            return cursor.charFormat().foreground().color();
        };
        QCOMPARE(colourAt(0), QColor(Qt::red));
        QCOMPARE(colourAt(7), QColor(0, 255, 0));
        QCOMPARE(colourAt(13), QColor(Qt::red));
        // One undo step, joined to the text it coloured.
        note.setTextColor(QColor());
        // An invalid colour does not take back the red already applied to the text.
        QCOMPARE(colourAt(0), QColor(Qt::red));
    }

    void displayName_data()
    {
        // An empty name lets the text decide. A blank first line yields an empty name without
        // falling through to the next line, whereas a note with no text at all is called "Note".
        // The Unicode line separator ends the first line just as a newline does.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first line") << "Title\nbody" << "" << "Title";
        QTest::newRow("trimmed") << "  Title  " << "" << "Title";
        QTest::newRow("blank first line") << "   \nbody" << "" << "";
        QTest::newRow("empty") << "" << "" << "Note";
        QTest::newRow("line separator") << QStringLiteral(u"one\u2028two") << "" << "one";
        QTest::newRow("name wins") << "Title" << "Mine" << "Mine";
    }

    void displayName()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        auto* note = new GraphicsTextItem;
        note->setId(1);
        note->setName(name);
        note->setPlainText(text);
        note->ensureControl();
        // The scene takes over the note here, so the test does not delete it.
        m_scene->addItem(note, false);
        QCOMPARE(note->displayName(), expected);
        // Typing renames the note.
        if (name.isEmpty()) {
            note->setPlainText(QStringLiteral("Other"));
            QCOMPARE(note->displayName(), QStringLiteral("Other"));
        }
    }

    void withoutControlNameIsTheItemName()
    {
        GraphicsTextItem note;
        note.setPlainText(QStringLiteral("Title"));
        // Pending text is not used for the name: until the control exists, just the item's own
        // name counts, and here that is empty.
        QCOMPARE(note.displayName(), QString());
    }

    void renderCacheSize_data()
    {
        // The unrestricted cache is five times the note's size, as in the last row, where 40 by 80
        // gives 200 by 400. Larger results shrink with their proportions kept: 200 by 100 would
        // need 1000 by 500, and becomes 446 by 223 or, with the small limit, 44 by 22.
        QTest::addColumn<bool>("large");
        QTest::addColumn<QSizeF>("rect");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("small limit") << false << QSizeF(200, 100) << QSize(44, 22);
        QTest::newRow("large limit") << true << QSizeF(200, 100) << QSize(446, 223);
        QTest::newRow("under the limit") << true << QSizeF(40, 80) << QSize(200, 400);
    }

    void renderCacheSize()
    {
        QFETCH(bool, large);
        QFETCH(QSizeF, rect);
        QFETCH(QSize, expected);
        m_scene->setLargeNoteCache(large);
        auto* note = new GraphicsTextItem;
        note->setId(1);
        note->ensureControl();
        // The size is fixed so that the expected numbers do not depend on the fonts of the
        // machine.
        note->setFixedSize(rect);
        m_scene->addItem(note, false);
        QCOMPARE(note->boundingRect().size(), rect);
        QCOMPARE(note->renderCacheSize(), expected);
    }

    void renderCacheBands_data()
    {
        // Bands are numbered from the sharpest, 0, to the coarsest, 3, so a larger zoom gives a
        // smaller index.
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("band");
        QTest::newRow("far") << 0.1 << 3;
        QTest::newRow("middle") << 0.8 << 2;
        QTest::newRow("near") << 1.2 << 1;
        QTest::newRow("nearest") << 2.4 << 0;
    }

    void renderCacheBands()
    {
        QFETCH(double, zoom);
        QFETCH(int, band);
        m_scene->setLargeNoteCache(true);
        auto* note = new GraphicsTextItem;
        note->setId(1);
        note->ensureControl();
        note->setPlainText(QStringLiteral("Far away"));
        note->setFixedSize(QSizeF(100, 60)); // cache 500 x 300 scaled to 408 x 244: max scale 4.08
        m_scene->addItem(note, false);
        renderAt(*note, zoom, QSize(300, 200));
        // Painting must fill the band for this zoom and leave the other three empty.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(note->hasCachedImage(i), i == band);

        // Colours key the cache: a new scene colour redraws.
        SceneColors colors = m_scene->colors();
        colors.itemBackgroundColor = Qt::cyan;
        m_scene->setColors(colors);
        const QImage cyan = renderAt(*note, zoom, QSize(300, 200));
        // Samples 25 note units below the centre, inside the bottom edge at 30 and clear of the
        // single text line at the top. At zoom 2.4 that is pixel (150, 160).
        QCOMPARE(cyan.pixelColor(150, 100 + int(25 * zoom)), QColor(Qt::cyan));

        note->setPlainText(QStringLiteral("changed"));
        // Changing the text must drop the image at once, without waiting for another paint.
        QVERIFY(!note->hasCachedImage(band));

        // While the note is edited, a paint must leave the slot empty, since the image would be
        // stale after the next keystroke.
        note->setEditing(true);
        renderAt(*note, zoom, QSize(300, 200));
        QVERIFY(!note->hasCachedImage(band));
        note->setEditing(false);

        // Editing is switched off first, so this checks the cache switch by itself.
        note->setRenderCacheEnabled(false);
        renderAt(*note, zoom, QSize(300, 200));
        QVERIFY(!note->hasCachedImage(band));
    }

    void pictureDecodedLaterRedrawsTheCachedNote()
    {
        // Large enough to be decoded on a worker: the first paint has no picture yet.
        QImage picture(1500, 1000, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        // The picture is embedded as base64 data in the address, so the test needs no file, and
        // the same address later serves as the key for asking the document about it.
        const QUrl url(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
        m_scene->setLargeNoteCache(true);
        auto* note = new GraphicsTextItem;
        note->setId(1);
        note->ensureControl();
        note->setHtml(QStringLiteral("<img src=\"%1\">").arg(url.toString()));
        m_scene->addItem(note, false);
        auto* doc = qobject_cast<RestrictedTextDocument*>(note->document());
        QVERIFY(doc);
        // The layout must already reserve the picture's full width before its pixels are
        // available.
        QVERIFY(note->boundingRect().width() >= 1500);
        // At zoom 0.1 the picture covers about 150 by 100 pixels around the centre, so the middle
        // pixel would be red had the picture been drawn.
        QVERIFY(renderAt(*note, 0.1, QSize(300, 200)).pixelColor(150, 100) != QColor(Qt::red));
        QVERIFY(note->hasCachedImage(3));
        // Runs the event loop until decoding is finished, which also lets its result be delivered
        // to the document.
        QTRY_VERIFY(!doc->picture(url).decoding);
        // The paint without the picture was cached above, so red here shows that finishing the
        // decoding invalidated that image.
        QCOMPARE(renderAt(*note, 0.1, QSize(300, 200)).pixelColor(150, 100), QColor(Qt::red));
    }

    void beyondCacheResolutionDrawsDirectly()
    {
        auto* note = new GraphicsTextItem;
        note->setId(1);
        note->ensureControl();
        note->setFixedSize(QSizeF(100, 60));
        m_scene->addItem(note, false);
        // Zoom 8 asks for 800 by 480 pixels, more than the 500 by 300 a cache of five times the
        // note's size could offer, so no band may be filled.
        renderAt(*note, 8.0, QSize(100, 100));
        for (int i = 0; i < 4; ++i)
            QVERIFY(!note->hasCachedImage(i));
    }

    void cachedFarZoomMatchesDirect()
    {
        m_scene->setLargeNoteCache(true);
        auto* note = new GraphicsTextItem;
        note->setId(1);
        note->ensureControl();
        note->setPlainText(QStringLiteral("A heading\nand some more text\nto draw"));
        m_scene->addItem(note, false);
        const QSize size(200, 120);
        // The two zooms fall on either side of the band boundary this test assumes at 0.6, so
        // bands 3 and 2 are both compared with direct drawing.
        for (double zoom : {0.3, 0.8}) {
            const QImage cached = renderAt(*note, zoom, size);
            QVERIFY(note->hasCachedImage(zoom < 0.6 ? 3 : 2));
            // Turning the cache off forces a direct paint of the same note; it is turned on again
            // below so that the next zoom goes through the cache.
            note->setRenderCacheEnabled(false);
            const QImage direct = renderAt(*note, zoom, size);
            note->setRenderCacheEnabled(true);
            // Scaling a cached image softens the edges of letters, so the two renders are compared
            // by average, with a tolerance of 4 out of 255.
            QVERIFY2(meanDifference(cached, direct) < 4.0, qPrintable(QString::number(meanDifference(cached, direct))));
            QVERIFY(maxChannelDifference(cached, direct) < 256);
        }
    }

    void leavingTheSceneClearsCaches()
    {
        auto* note = new GraphicsTextItem;
        note->setId(1);
        note->ensureControl();
        note->setPlainText(QStringLiteral("x"));
        m_scene->addItem(note, false);
        renderAt(*note, 0.1, QSize(50, 50));
        QVERIFY(note->hasCachedImage(3));
        m_scene->removeItem(note);
        QVERIFY(!note->hasCachedImage(3));
        // Removing the note from the scene gives its ownership back to the test, so cleanup()
        // would not free it.
        delete note;
    }
};

// Supplies a main() with the application object that the clipboard and text layout need. The moc
// output is included after it because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(TestTextItem)
#include "tst_textitem.moc"
