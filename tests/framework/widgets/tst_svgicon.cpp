/*
 * Checks how SvgIcon recolours, caches and paints icon files, together with the helpers that
 * rewrite SVG colours and render pixmaps and cursors. An icon keeps one rendering per requested
 * colour, at most five at a time, and drops them when an override colour is set. Most tests paint
 * into a small transparent image and read back one pixel, which shows both whether something was
 * drawn and in which colour. The rewrite tests work on SVG text alone and compare it character by
 * character.
 */
#include "widgets/SvgIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {
const QString arrow = QStringLiteral(":/yf/icons/arrow_down.svg");

// Gives distinct colours for the cache tests. Numbers 0 to 6 are used, so red stays at or below
// 120 and within the valid range.
QColor colorNumber(int i)
{
    return QColor(i * 20, 0, 0);
}

// The colour of a pixel of an icon painted 24 x 24; (12, 14) lies on the arrow's stroke, (12, 11)
// inside the outline it draws.
QColor paintedCentre(SvgIcon& icon, const QColor& color, QPoint at = QPoint(12, 14))
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so without this an icon that paints nothing could not
    // be told from one that does.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, color, QRectF(0, 0, 24, 24), 0, true);
    // The painter has to finish before the image is read.
    painter.end();
    return image.pixelColor(at);
}
}

class TestSvgIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void evictsOldestBuilt_data();
    void evictsOldestBuilt();
    void setColorDropsTheCache();
    void emptyPathPaintsNothing();
    void emptyTargetPaintsNothing_data();
    void emptyTargetPaintsNothing();
    void unreadableSvgOccupiesAnEntry();
    void recolours();
    void rewrite_data();
    void rewrite();
    void rasterImages();
    void pixmapOfIcon();
    void cursorFollowsPixelRatio();
    void copiesShareRenderings();
};

// The cache holds five colours and drops the one built first. The second column lists what is
// left, oldest first, as cachedColors() returns it.
void TestSvgIcon::evictsOldestBuilt_data()
{
    QTest::addColumn<QList<int>>("painted");
    QTest::addColumn<QList<int>>("cached");

    QTest::newRow("five fit") << QList<int>{0, 1, 2, 3, 4} << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("sixth evicts the first") << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{1, 2, 3, 4, 5};
    // A hit does not refresh a colour: the first built goes first even when painted last.
    QTest::newRow("hit keeps order") << QList<int>{0, 1, 2, 3, 4, 0, 5} << QList<int>{1, 2, 3, 4, 5};
    // After six colours 1 to 5 remain. Painting 0 again builds it anew at the end, which pushes
    // out 1 and leaves 2, 3, 4, 5, 0.
    QTest::newRow("rebuilt evicts next oldest") << QList<int>{0, 1, 2, 3, 4, 5, 0} << QList<int>{2, 3, 4, 5, 0};
}

void TestSvgIcon::evictsOldestBuilt()
{
    QFETCH(QList<int>, painted);
    QFETCH(QList<int>, cached);
    SvgIcon icon(arrow);
    // Left unfilled because the pixels are never read; painting just serves to fill the cache.
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (int i : painted)
        icon.paint(&painter, colorNumber(i), QRectF(0, 0, 8, 8), 0, true);
    QList<QColor> expected;
    for (int i : cached)
        expected << colorNumber(i);
    QCOMPARE(icon.cachedColors(), expected);
    // Number 6 is never painted, so the loop also covers a colour the cache has not seen.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(icon.hasRendering(colorNumber(i)), cached.contains(i));
}

// An override set through setColor() makes the existing renderings wrong, so they have to go. An
// invalid colour removes the override and the painted colour counts again.
void TestSvgIcon::setColorDropsTheCache()
{
    SvgIcon icon(arrow);
    QCOMPARE(icon.size(Qt::red), QSize(24, 24));
    QCOMPARE(icon.size(Qt::green), QSize(24, 24));
    icon.setColor(0, Qt::blue);
    QVERIFY(icon.cachedColors().isEmpty());
    QVERIFY(!icon.hasRendering(Qt::red));
    // The override wins over the painted colour for the first attribute.
    QCOMPARE(paintedCentre(icon, Qt::red), QColor(Qt::blue));
    icon.setColor(0, QColor());
    QCOMPARE(paintedCentre(icon, Qt::red), QColor(Qt::red));
}

void TestSvgIcon::emptyPathPaintsNothing()
{
    SvgIcon icon;
    QVERIFY(!icon.isValid());
    QVERIFY(!icon.size(Qt::red).isValid());
    QCOMPARE(paintedCentre(icon, Qt::red), QColor(Qt::transparent));
    // A rendering without content is still kept under its colour.
    QCOMPARE(icon.cachedColors(), QList<QColor>{QColor(Qt::red)});
}

// The inset is taken off on each side, so 10 - 2 * 5 leaves 0 and 6 - 2 * 4 leaves -2. Both must
// count as empty and not turn into a flipped rectangle.
void TestSvgIcon::emptyTargetPaintsNothing_data()
{
    QTest::addColumn<QRectF>("target");
    QTest::addColumn<int>("inset");
    QTest::addColumn<bool>("square");
    QTest::newRow("no rectangle") << QRectF() << 0 << true;
    QTest::newRow("no width") << QRectF(4, 4, 0, 16) << 0 << false;
    QTest::newRow("inset eats a square") << QRectF(0, 0, 10, 10) << 5 << true;
    QTest::newRow("inset eats a strip") << QRectF(0, 0, 40, 6) << 4 << false;
}

void TestSvgIcon::emptyTargetPaintsNothing()
{
    QFETCH(QRectF, target);
    QFETCH(int, inset);
    QFETCH(bool, square);
    SvgIcon icon(arrow);
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, Qt::red, target, inset, square);
    painter.end();
    // Comparing with a blank image covers all pixels, so a stray one outside the target shows as
    // well.
    QImage blank(image.size(), image.format());
    blank.fill(Qt::transparent);
    QVERIFY(image == blank);
}

// A missing file and one cut off in the middle of a path behave alike: nothing is painted and the
// size is invalid, but the colour takes up a cache entry.
void TestSvgIcon::unreadableSvgOccupiesAnEntry()
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.svg"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<svg fill=\"#000\"><path d=\"M0 0 L");
    // Closing writes the buffered bytes out before the icon reads the file.
    file.close();
    const QString paths[] = {dir.filePath(QStringLiteral("missing.svg")), broken};
    for (const QString& path : paths) {
        SvgIcon icon(path);
        QCOMPARE(paintedCentre(icon, Qt::red), QColor(Qt::transparent));
        QVERIFY(icon.hasRendering(Qt::red));
        QVERIFY(!icon.size(Qt::red).isValid());
    }
}

void TestSvgIcon::recolours()
{
    SvgIcon icon(arrow);
    QCOMPARE(paintedCentre(icon, QColor(10, 200, 30)), QColor(10, 200, 30));
    // Outlines stay outlines: recolouring fills nothing that the icon leaves open.
    QCOMPARE(paintedCentre(icon, QColor(10, 200, 30), QPoint(12, 11)).alpha(), 0);
    // Half-transparent colours keep their alpha through the opacity attributes.
    const QColor half = paintedCentre(icon, QColor(0, 0, 255, 128));
    // The alpha passes through an opacity number and premultiplied pixels, each of which may
    // round, so a difference of one step is accepted.
    QVERIFY(qAbs(half.alpha() - 128) <= 1);
}

// Mode 0 replaces the colour alone, mode 2 also writes an opacity attribute from the colour's
// alpha, and mode 1 takes the opacity from the grey level of the old value.
void TestSvgIcon::rewrite_data()
{
    QTest::addColumn<QString>("svg");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");

    QTest::newRow("opaque writes 1") << "<path fill=\"#000\"/>" << "fill" << QColor(255, 0, 0) << 2
                                     << "<path fill=\"#ff0000\" fill-opacity=\"1\"/>";
    // The alpha is written as a fraction, 128 / 255 or about 0.502. The expected text goes through
    // float too, so that both sides round the same way.
    QTest::newRow("alpha 128") << "<path fill=\"#000\"/>" << "fill" << QColor(0, 0, 0, 128) << 2
                               << QStringLiteral("<path fill=\"#000000\" fill-opacity=\"%1\"/>")
                                      .arg(QString::number(double(float(128 / 255.0)), 'g', -1));
    // Both elements change, which shows that the replacement does not stop at the first match.
    QTest::newRow("none is rewritten too") << "<a fill=\"none\"/><b fill=\"#fff\"/>" << "fill" << QColor(1, 2, 3) << 0
                                           << "<a fill=\"#010203\"/><b fill=\"#010203\"/>";
    QTest::newRow("own opacity stays") << "<a fill=\"#000\" fill-opacity=\"0.5\"/>" << "fill" << QColor(0, 0, 255) << 2
                                       << "<a fill=\"#0000ff\" fill-opacity=\"1\" fill-opacity=\"0.5\"/>";
    // The fill keeps its value: one call touches just the attribute it is given.
    QTest::newRow("stroke only") << "<a fill=\"#000\" stroke=\"#000\"/>" << "stroke" << QColor(0, 255, 0) << 0
                                 << "<a fill=\"#000\" stroke=\"#00ff00\"/>";
    // #80 is 128, so the new white gets an opacity of 128 / 255. A lighter grey would come out
    // more opaque.
    QTest::newRow("grey level becomes alpha") << "<a fill=\"#808080\"/>" << "fill" << QColor(255, 255, 255) << 1
                                              << QStringLiteral("<a fill=\"#ffffff\" fill-opacity=\"%1\"/>")
                                                     .arg(QString::number(double(float(128 / 255.0)), 'g', -1));
    // With no closing quote the value reaches to the end of the text. It is replaced, and no quote
    // is added.
    QTest::newRow("unterminated value") << "<a fill=\"#000" << "fill" << QColor(255, 0, 0) << 0 << "<a fill=\"#ff0000";
}

void TestSvgIcon::rewrite()
{
    QFETCH(QString, svg);
    QFETCH(QString, attribute);
    QFETCH(QColor, color);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    QCOMPARE(rewriteSvgColor(svg, attribute, color, mode, {}), expected);
}

void TestSvgIcon::rasterImages()
{
    // The indexed close icon takes the colour; a full-colour picture stays as it is.
    SvgIcon indexed(QStringLiteral(":/yf/icons/close.png"));
    QCOMPARE(indexed.size(Qt::red), QSize(10, 10));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.png"));
    QImage plain(4, 4, QImage::Format_ARGB32);
    plain.fill(QColor(0, 128, 0));
    QVERIFY(plain.save(path));
    SvgIcon icon(path);
    // The picture measures 4 x 4, so the pixel read at (12, 14) is covered just because the icon
    // is scaled up to the 24 x 24 target. Red is requested, yet the green stays.
    QCOMPARE(paintedCentre(icon, Qt::red), QColor(0, 128, 0));
}

void TestSvgIcon::pixmapOfIcon()
{
    const QPixmap pixmap = svgIconPixmap(arrow, Qt::white);
    QCOMPARE(pixmap.size(), QSize(24, 24));
    QCOMPARE(pixmap.toImage().pixelColor(12, 14), QColor(Qt::white));
    // The corner lies off the arrow and has to stay transparent, not be filled with the icon's
    // colour.
    QCOMPARE(pixmap.toImage().pixelColor(0, 0).alpha(), 0);
}

// The cursor is 32 x 32 in logical pixels; its real size grows with the ratio, so 1.5 gives 48 x
// 48.
void TestSvgIcon::cursorFollowsPixelRatio()
{
    QWidget widget;
    const QPixmap cursor = renderSvgCursor(&widget, QStringLiteral(":/yf/cursors/color_pick.svg"), QTransform());
    const qreal dpr = widget.devicePixelRatioF();
    QCOMPARE(cursor.size(), QSize(int(dpr * 32), int(dpr * 32)));
    QCOMPARE(cursor.deviceIndependentSize(), QSizeF(32, 32));
}

// Copies use the same renderings, and these must outlive any single icon that refers to them.
void TestSvgIcon::copiesShareRenderings()
{
    SvgIcon icon(arrow);
    QCOMPARE(paintedCentre(icon, Qt::red), QColor(Qt::red));
    SvgIcon copy = icon;
    {
        // Destroyed at the end of the block; the renderings it shared must survive for the others.
        SvgIcon temporary = icon;
    }
    // The copy has not painted anything itself, so this rendering can only come from the original.
    QVERIFY(copy.hasRendering(Qt::red));
    QCOMPARE(paintedCentre(copy, Qt::red), QColor(Qt::red));
    // Gives up the original's hold on the renderings, leaving the copy as their last user.
    icon = SvgIcon();
    QCOMPARE(paintedCentre(copy, Qt::red), QColor(Qt::red));
}

QTEST_MAIN(TestSvgIcon)
#include "tst_svgicon.moc"
