/*
 * Checks the freehand drawing item from its stored form to its pixels. Small helpers build strokes
 * from paths, and render() calls the item's paint() directly on a white image so that single
 * pixels can be tested. The stream tests write records, current, older or damaged, and read them
 * back through the list operator. The geometry tests compare bounds and arrow heads with computed
 * values, and the ink test ties the two together by looking for painted pixels outside the bounds.
 * The last tests cover the search for the stroke that a point or segment touches, including the
 * coarse rectangle filter in front of it.
 */
#include "helper_StrokeInkCheck.h"

#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTest>

#include <cmath>
#include <memory>

using Stroke = GraphicsDrawItem::Stroke;
using StrokeList = QList<Stroke>;

namespace {

// Builds a finished stroke whose start is the first path element. An empty path gives a start at
// the origin, which dotAt() then replaces.
Stroke stroke(const QPainterPath& path, double width = 5.0, qint32 style = GraphicsDrawItem::Solid,
              QColor color = Qt::black)
{
    Stroke s;
    s.color = color;
    s.width = width;
    s.path = path;
    s.start = path.elementCount() ? QPointF(path.elementAt(0)) : QPointF();
    s.valid = true;
    s.penStyle = style;
    return s;
}

QPainterPath line(QPointF a, QPointF b)
{
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

QPainterPath cubic(QPointF p0, QPointF p1, QPointF p2, QPointF p3)
{
    QPainterPath path(p0);
    path.cubicTo(p1, p2, p3);
    return path;
}

// A dot has no path elements at all: its place is held by the start point and its size by the
// width.
Stroke dotAt(QPointF at, double width)
{
    Stroke s = stroke(QPainterPath(), width);
    s.start = at;
    return s;
}

// Paints the item's whole bounds (or the given exposed rect) into a white image, item units 1:1
// with an offset so negative coordinates stay inside.
QImage render(GraphicsDrawItem& item, QRectF exposed = QRectF(), QPointF offset = QPointF(50, 50))
{
    // With the default offset the image shows item coordinates from -50 to 150 on both axes, so
    // item point (20, 30) lands on pixel (70, 80).
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(offset);
    QStyleOptionGraphicsItem option;
    // A null rect stands for the whole bounds. Passing a rect matters when the bounds are far
    // larger than the image.
    option.exposedRect = exposed.isNull() ? item.boundingRect() : exposed;
    item.paint(&painter, &option, nullptr);
    return image;
}

bool dark(const QImage& image, int x, int y)
{
    // Black ink on white falls below 100 once it covers about 61 % of a pixel, so faint
    // antialiased edges do not count as painted.
    return qGray(image.pixel(x, y)) < 100;
}

int darkCount(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += dark(image, x, y);
    return count;
}

// Catches infinities and NaN, which a direction computed from a zero-length segment could bring
// into the bounds.
bool finite(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

} // namespace

// The drawing item: the stroke record and its stream, bounds, arrow heads, painting, hit testing
// and the eraser's stroke search.
class TestDrawItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void strokeDefaults()
    {
        const Stroke s;
        QVERIFY(!s.color.isValid());
        QCOMPARE(s.width, 5.0);
        QVERIFY(s.path.isEmpty());
        QCOMPARE(s.start, QPointF());
        QVERIFY(!s.valid);
        QCOMPARE(s.penStyle, GraphicsDrawItem::Solid);
        GraphicsDrawItem item;
        // A new item has a unit square as bounds, not a null rect.
        QCOMPARE(item.boundingRect(), QRectF(0, 0, 1, 1));
        QVERIFY(item.isEmpty());
        // With no accepted buttons, the framework passes mouse presses on to whatever lies beneath
        // the item.
        QCOMPARE(item.acceptedMouseButtons(), Qt::NoButton);
        // Without this flag the framework hands paint() the full bounds as the exposed rect
        // instead of the part that needs painting.
        QVERIFY(item.flags() & QGraphicsItem::ItemUsesExtendedStyleOption);
    }

    void streamBytes()
    {
        Stroke s = stroke(line(QPointF(1, 2), QPointF(3, 4)), 2.5, GraphicsDrawItem::Arrow, QColor(255, 0, 0));
        s.start = QPointF(1, 2);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // The encoding of colours and paths depends on the stream version, so it is fixed here
            // for the byte comparison and again for reading.
            out.setVersion(QDataStream::Qt_6_4);
            out << s;
        }
        // Version, colour (spec 1 Rgb, alpha, r, g, b, pad, each 16-bit), width, path (count, then
        // type and x, y per element, start of the current subpath, fill rule), start, pen style.
        const QByteArray expected = QByteArray::fromHex("64"
                                                        "01" "ffff" "ffff" "0000" "0000" "0000"
                                                        "4004000000000000"
                                                        "00000002"
                                                        "00000000" "3ff0000000000000" "4000000000000000"
                                                        "00000001" "4008000000000000" "4010000000000000"
                                                        "00000000" "00000000"
                                                        "3ff0000000000000" "4000000000000000"
                                                        "00000002");
        // Compared as hex text, so a mismatch is readable in the test output.
        QCOMPARE(bytes.toHex(), expected.toHex());

        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_6_4);
        Stroke back;
        in >> back;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(back, s);
    }

    // The older record has no version byte and begins with the colour, whose first byte is its
    // spec, 0 to 5. The current record begins with 0x64, that is 100, which none of these specs
    // can equal. One row per spec shows that each is still taken for an older record.
    void olderRecord_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::newRow("invalid (spec 0)") << QColor();
        QTest::newRow("rgb (spec 1)") << QColor(10, 20, 30);
        QTest::newRow("hsv (spec 2)") << QColor::fromHsv(100, 50, 60);
        QTest::newRow("cmyk (spec 3)") << QColor::fromCmyk(1, 2, 3, 4);
        QTest::newRow("hsl (spec 4)") << QColor::fromHsl(10, 20, 30);
        // Components outside 0 to 1 make the colour an extended RGB one, which reaches the highest
        // spec.
        QTest::newRow("extended rgb (spec 5)") << QColor::fromRgbF(1.5f, 0.5f, -0.25f);
    }

    void olderRecord()
    {
        QFETCH(QColor, color);
        const QPainterPath path = line(QPointF(0, 0), QPointF(7, 8));
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // A count of 2, then colour, width, path and start for each record, with neither a
            // version nor a pen style. The second record would be misread if the first consumed a
            // byte too many or too few.
            out << quint32(2) << color << 3.0 << path << QPointF(5, 6) << color << 1.0 << QPainterPath()
                << QPointF(-1, -2);
        }
        QDataStream in(bytes);
        StrokeList strokes;
        in >> strokes;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(strokes.size(), 2);
        QCOMPARE(strokes[0].color, color);
        QCOMPARE(strokes[0].width, 3.0);
        QCOMPARE(strokes[0].path, path);
        QCOMPARE(strokes[0].start, QPointF(5, 6));
        // The older record stores no pen style, so reading must fill in the solid one.
        QCOMPARE(strokes[0].penStyle, GraphicsDrawItem::Solid);
        // The flag is not part of the stream; a record that was read counts as valid.
        QVERIFY(strokes[0].valid);
        QCOMPARE(strokes[1].start, QPointF(-1, -2));
        // Nothing may remain, or data that follows the list in a larger stream would be read from
        // the wrong place.
        QVERIFY(in.atEnd());
    }

    void listRoundTrip()
    {
        QPainterPath curved(QPointF(1, 1));
        curved.cubicTo(4, 5, 6, 7, 8, 9);
        // Together these cover a curve with a translucent colour, a straight arrow, and a dot
        // whose path is empty.
        const StrokeList strokes { stroke(curved, 3, GraphicsDrawItem::Dotted, QColor(1, 2, 3, 4)),
                                   stroke(line(QPointF(), QPointF(10, 0)), 1, GraphicsDrawItem::Arrow),
                                   dotAt(QPointF(3, 3), 12) };
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << strokes;
        }
        QDataStream in(bytes);
        // Starts with one stroke, so reading has to replace the contents and not append to them.
        StrokeList back { dotAt(QPointF(), 1) };
        in >> back;
        QCOMPARE(back, strokes);
    }

    void damagedList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray one;
        {
            // One intact record, which the rows below damage in different places.
            QDataStream out(&one, QIODevice::WriteOnly);
            out << StrokeList { stroke(line(QPointF(), QPointF(1, 1))) };
        }
        QTest::newRow("huge count, no records") << QByteArray::fromHex("fffffff0");
        QByteArray claimed = one;
        // The first four bytes are the list's count; the single real record stays behind it.
        claimed.replace(0, 4, QByteArray::fromHex("7fffffff"));
        QTest::newRow("huge count, one record") << claimed;
        // The record ends with the four-byte pen style, so one byte of it is left.
        QTest::newRow("cut inside the record") << one.left(one.size() - 3);
        // Two of the count's four bytes.
        QTest::newRow("count only cut") << QByteArray::fromHex("0000");
        // After the list's count: the version byte, the colour (11 bytes) and the width.
        constexpr int pathAt = 4 + 1 + 11 + 8;
        QByteArray longPath = one;
        // The offset is 4 + 1 + 11 + 8 = 24, where the path's element count begins.
        longPath.replace(pathAt, 4, QByteArray::fromHex("7fffffff"));
        QTest::newRow("path claims more elements than there are") << longPath;
        QByteArray spec = one;
        // Byte 4 is the record's version and byte 5 the colour's spec.
        spec[5] = char(0x7f);
        QTest::newRow("colour of an unknown spec") << spec;
        QByteArray curve;
        {
            QDataStream out(&curve, QIODevice::WriteOnly);
            out << quint32(1) << qint8(100) << QColor(Qt::red) << 2.0;
            // A curve without its two data points, which the path's users would read beyond.
            out << qint32(2) << qint32(QPainterPath::MoveToElement) << 0.0 << 0.0
                << qint32(QPainterPath::CurveToElement) << 1.0 << 1.0 << qint32(0) << qint32(Qt::WindingFill);
            // The rest of the record is complete, so this row has to fail on the path's structure
            // and not on running out of data.
            out << QPointF() << qint32(0);
        }
        QTest::newRow("curve without its data points") << curve;
    }

    void damagedList()
    {
        QFETCH(QByteArray, bytes);
        QDataStream in(bytes);
        // A failed read must also drop what the list held before.
        StrokeList strokes { dotAt(QPointF(), 1) };
        in >> strokes;
        QVERIFY(strokes.isEmpty());
        // The count in the data must not decide how much memory is reserved: a claim of 0x7fffffff
        // records may not lead to a matching allocation.
        QVERIFY(strokes.capacity() < 1000);
        QVERIFY(in.status() != QDataStream::Ok);
    }

    // The rows show the padding: a full pen width on each side, not half of one. A dot gets one
    // unit more in width and height.
    void bounds_data()
    {
        QTest::addColumn<Stroke>("stroke");
        QTest::addColumn<QRectF>("expected");
        // The left edge is 20 - 10 = 10, the top 30 - 10 = 20, and each side measures 2 * 10 + 1 =
        // 21.
        QTest::newRow("one-point stroke width 10") << dotAt(QPointF(20, 30), 10) << QRectF(10, 20, 21, 21);
        Stroke invalid = dotAt(QPointF(20, 30), 10);
        invalid.valid = false;
        QTest::newRow("not valid") << invalid << QRectF();
        // The width of 2 is added on each side: 10 + 4 = 14 across and 20 + 4 = 24 down.
        QTest::newRow("line") << stroke(line(QPointF(0, 0), QPointF(10, 20)), 2) << QRectF(-2, -2, 14, 24);
        // Ends where it starts: no head, only the line.
        QPainterPath closed(QPointF(0, 0));
        closed.lineTo(10, 0);
        closed.lineTo(0, 0);
        // The head of the closing segment points left: its barbs stand behind the tip, above and
        // below the line.
        const double barbY = std::sin(2.4) * 2.5;
        // The bounds make room for a head although paintArrow() expects none to be painted on a
        // closed path. Bounds may exceed the ink but must not fall short of it.
        QTest::newRow("closed arrow: bounds hold the head")
            << stroke(closed, 1, GraphicsDrawItem::Arrow) << QRectF(-1, -barbY - 1, 12, 2 * barbY + 2);
        // Both elements coincide, so the dot's formula applies: 4 - 2 = 2 for the corner and 2 * 2
        // + 1 = 5 for the side. The arrow style adds nothing.
        QTest::newRow("two elements at one point is a dot")
            << stroke(line(QPointF(4, 4), QPointF(4, 4)), 2, GraphicsDrawItem::Arrow) << QRectF(2, 2, 5, 5);
    }

    void bounds()
    {
        QFETCH(Stroke, stroke);
        QFETCH(QRectF, expected);
        QCOMPARE(GraphicsDrawItem::strokeBoundingRect(stroke), expected);
    }

    // The expected direction is a unit vector in item coordinates, where y grows downwards, so (0,
    // -1) points up.
    void arrowHeads_data()
    {
        QTest::addColumn<QPainterPath>("path");
        QTest::addColumn<double>("width");
        QTest::addColumn<QPointF>("direction"); // (0,0): no head
        QTest::newRow("line to the right") << line(QPointF(0, 0), QPointF(100, 0)) << 2.0 << QPointF(1, 0);
        QTest::newRow("zero-length last line") << line(QPointF(5, 5), QPointF(5, 5)) << 2.0 << QPointF();
        QTest::newRow("cubic downwards") << cubic(QPointF(0, 0), QPointF(0, 30), QPointF(0, 60), QPointF(0, 100))
                                         << 2.0 << QPointF(0, 1);
        // The last curve is 4 long, the width 10: the head comes from the curve before, which runs
        // upwards.
        QPainterPath twoCurves = cubic(QPointF(0, 100), QPointF(0, 70), QPointF(0, 30), QPointF(0, 0));
        twoCurves.cubicTo(1, 0, 3, 0, 4, 0);
        QTest::newRow("wide pen takes the curve before") << twoCurves << 10.0 << QPointF(0, -1);
        // The last curve has no length and so no direction; the head must follow the curve before
        // it.
        QPainterPath pointCurve = cubic(QPointF(0, 100), QPointF(0, 70), QPointF(0, 30), QPointF(0, 0));
        pointCurve.cubicTo(0, 0, 0, 0, 0, 0);
        QTest::newRow("zero-length last curve, longer one before") << pointCurve << 2.0 << QPointF(0, -1);
        QTest::newRow("zero-length only curve")
            << cubic(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3), QPointF(3, 3)) << 2.0 << QPointF();
        // Neither curve has a direction, so going back one curve finds nothing either and there is
        // no head.
        QPainterPath bothPoints = cubic(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        bothPoints.cubicTo(3, 3, 3, 3, 3, 3);
        QTest::newRow("zero-length curve before a zero-length curve") << bothPoints << 2.0 << QPointF();
        QTest::newRow("empty path") << QPainterPath() << 2.0 << QPointF();
    }

    void arrowHeads()
    {
        QFETCH(QPainterPath, path);
        QFETCH(double, width);
        QFETCH(QPointF, direction);
        const auto [tip, barb1, barb2] = GraphicsDrawItem::arrowHead(path, width);
        const Stroke s = stroke(path, width, GraphicsDrawItem::Arrow);
        const QRectF bounds = GraphicsDrawItem::strokeBoundingRect(s);
        QVERIFY(finite(bounds));
        // A missing head is expressed by barbs that coincide with the tip, not by a separate flag.
        if (direction.isNull()) {
            QCOMPARE(barb1, tip);
            QCOMPARE(barb2, tip);
            QVERIFY(GraphicsDrawItem::arrowHeadBounds(s).isNull());
            return;
        }
        // Even when the direction comes from an earlier curve, the tip stays at the end of the
        // path.
        QCOMPARE(tip, path.currentPosition());
        // Both barbs lie behind the tip, symmetric about the direction, 2.5 widths away.
        const QPointF mid = (barb1 + barb2) / 2 - tip;
        // A negative product means that the barbs point back against the direction.
        QVERIFY(QPointF::dotProduct(mid, direction) < 0);
        QVERIFY(std::abs(QLineF(tip, barb1).length() - width * 2.5) < 1e-6);
        // The cross product is zero when the middle lies on the line through the tip, that is when
        // the barbs are symmetric about it.
        QVERIFY(std::abs(mid.x() * direction.y() - mid.y() * direction.x()) < 1e-3);
        QVERIFY(bounds.contains(barb1) && bounds.contains(barb2));
    }

    void updateBoundingRect()
    {
        GraphicsDrawItem item;
        // With no strokes there is nothing to compute from, so bounds set by hand must survive the
        // update.
        item.setBoundingRect(QRectF(-5, -5, 3, 3));
        item.updateBoundingRect();
        QCOMPARE(item.boundingRect(), QRectF(-5, -5, 3, 3));
        item.setStrokes({ stroke(line(QPointF(0, 0), QPointF(10, 0)), 2), dotAt(QPointF(50, 50), 4) });
        // The line covers -2 to 12 across and the dot 46 to 55 on both axes, so the union runs
        // from -2 to 55, 57 on each side.
        QCOMPARE(item.boundingRect(), QRectF(-2, -2, 57, 57));
        // The current stroke does not count.
        item.currentStroke() = stroke(line(QPointF(-100, -100), QPointF(-90, -90)));
        item.updateBoundingRect();
        QCOMPARE(item.boundingRect(), QRectF(-2, -2, 57, 57));
    }

    void commitAndEdit()
    {
        GraphicsDrawItem item;
        // There is no last stroke yet, so the request must leave the item out of editing.
        item.editLastStroke();
        QVERIFY(!item.isEditingLastStroke());
        item.currentStroke() = stroke(line(QPointF(0, 0), QPointF(10, 0)), 3, GraphicsDrawItem::Dotted, Qt::red);
        item.commitStroke();
        QCOMPARE(item.strokes().size(), 1);
        // Committing empties the current stroke but keeps its colour and width, ready for the next
        // one.
        QVERIFY(item.currentStroke().path.isEmpty());
        QVERIFY(!item.currentStroke().valid);
        QCOMPARE(item.currentStroke().color, QColor(Qt::red));
        QCOMPARE(item.currentStroke().width, 3.0);

        item.editLastStroke();
        QVERIFY(item.isEditingLastStroke());
        // While a stroke is being edited, the list still holds the original and the current stroke
        // is a copy of it.
        QCOMPARE(item.currentStroke(), item.strokes().last());
        item.currentStroke().path.lineTo(10, 10);
        item.commitStroke();
        // Committing an edit replaces the last stroke instead of adding one. The path now has
        // three elements: the move, the old line and the new one.
        QCOMPARE(item.strokes().size(), 1);
        QCOMPARE(item.strokes()[0].path.elementCount(), 3);

        item.editLastStroke();
        // Cancelling drops the copy; the stroke in the list was never touched.
        item.cancelStrokeEdit();
        QVERIFY(!item.isEditingLastStroke());
        QCOMPARE(item.strokes().size(), 1);
        QVERIFY(!item.currentStroke().valid);

        item.editLastStroke();
        // Replacing the strokes must end the edit too, since the stroke being edited is no longer
        // there.
        item.setStrokes({});
        QVERIFY(!item.isEditingLastStroke());
        QVERIFY(item.isEmpty());
    }

    void paintDot()
    {
        GraphicsDrawItem item;
        item.setStrokes({ dotAt(QPointF(20, 30), 10) });
        const QImage image = render(item);
        // Circle of radius 5 about (70, 80) in the image.
        QVERIFY(dark(image, 70, 80));
        QVERIFY(dark(image, 73, 80));
        QVERIFY(dark(image, 70, 76));
        QVERIFY(!dark(image, 76, 80));
        QVERIFY(!dark(image, 74, 84)); // corner of the square, outside the circle
        // The area is about 78 pixels. The tolerance of 12 leaves room for partly covered pixels
        // along the edge.
        QVERIFY(std::abs(darkCount(image) - int(M_PI * 25)) < 12);
    }

    void paintSkipsInvalidAndEdited()
    {
        GraphicsDrawItem item;
        Stroke invalid = dotAt(QPointF(20, 30), 10);
        invalid.valid = false;
        item.setStrokes({ invalid });
        // render() exposes the item's bounds, so they are set by hand: the empty image must come
        // from the stroke being invalid, not from an empty exposed rect.
        item.setBoundingRect(QRectF(0, 0, 100, 100));
        QCOMPARE(darkCount(render(item)), 0);

        item.setStrokes({ stroke(line(QPointF(0, 10), QPointF(100, 10)), 4) });
        QVERIFY(dark(render(item), 100, 60));
        // From here the stored stroke at y = 10 must vanish, because the current stroke is painted
        // in its place. Otherwise the old and the edited version would show together.
        item.editLastStroke();
        item.currentStroke().path = line(QPointF(0, 80), QPointF(100, 80));
        // The tool grows the bounds as it draws.
        item.setBoundingRect(QRectF(0, 0, 100, 100));
        const QImage editing = render(item);
        QVERIFY(!dark(editing, 100, 60));
        QVERIFY(dark(editing, 100, 130));
    }

    void paintArrow()
    {
        GraphicsDrawItem item;
        item.setStrokes({ stroke(line(QPointF(0, 50), QPointF(100, 50)), 2, GraphicsDrawItem::Arrow) });
        // A barb 5 behind the tip and 4.3 off the line.
        // The barbs end 5 behind the tip and 4.3 off the line, tip at (150, 100) in the image.
        const QImage head = render(item);
        // At width 2 a barb is 5 long. Turned 2.4 radians from the line, it ends about 3.7 behind
        // the tip and 3.4 to the side, near (146.3, 103.4) and (146.3, 96.6).
        QVERIFY(dark(head, 146, 103));
        QVERIFY(dark(head, 146, 96));
        QPainterPath closed(QPointF(0, 50));
        closed.lineTo(100, 50);
        closed.lineTo(50, 0);
        // This segment runs down and to the left at 135 degrees. A barb 2.4 radians, about 137.5
        // degrees, further round would point almost straight up from the tip, where the pixels
        // below are tested.
        closed.lineTo(0, 50);
        item.setStrokes({ stroke(closed, 2, GraphicsDrawItem::Arrow) });
        // The head of the closing segment would end at the tip (50, 100) with a barb straight up to
        // (50, 95): a closed path has none.
        const QImage image = render(item);
        QVERIFY(!dark(image, 50, 96));
        QVERIFY(!dark(image, 50, 95));
    }

    // Dashes are expected for the line of ordinary length. The far longer ones must come out
    // solid, as cutting tens of millions of units or more into dashes would be an enormous amount
    // of work.
    void paintDottedFarOut_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("dashed");
        QTest::newRow("near the origin") << QPointF(-50, 10) << QPointF(150, 10) << 2.0 << true;
        QTest::newRow("across the view from 1e17") << QPointF(-1e17, 10) << QPointF(1e17, 10) << 2.0 << false;
        // Starts far out and ends inside the view, so a single distant end is enough to give up
        // the dashes.
        QTest::newRow("from 1e17 into the view") << QPointF(1e17, 10) << QPointF(-50, 10) << 2.0 << false;
        QTest::newRow("twenty million units out") << QPointF(-2e7, 10) << QPointF(2e7, 10) << 2.0 << false;
    }

    void paintDottedFarOut()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(double, width);
        QFETCH(bool, dashed);
        GraphicsDrawItem item;
        item.setStrokes({ stroke(line(from, to), width, GraphicsDrawItem::Dotted) });
        // The part of the line inside the image, at y = 60 there.
        const QImage image = render(item, QRectF(-50, -50, 200, 200));
        int gaps = 0;
        // Leaves out two columns at each side, so the edge of the image cannot be mistaken for a
        // gap.
        for (int x = 2; x < 198; ++x)
            gaps += dark(image, x, 60) ? 0 : 1;
        if (dashed)
            QVERIFY(gaps > 20);
        else
            QCOMPARE(gaps, 0);
    }

    // Shapes whose ink reaches far from the points that define them: the bounds hold every painted
    // pixel, at every zoom and pen width, whether thinner than a pixel on screen or much wider.
    void inkStaysInsideBounds_data()
    {
        QTest::addColumn<Stroke>("stroke");
        QTest::addColumn<QTransform>("toDevice");

        QList<QPair<const char*, Stroke>> shapes;
        // Out and straight back within a few units: the inside of the turn is narrower than a wide
        // pen.
        const QPainterPath hairpin = cubic(QPointF(0, 0), QPointF(200, 0), QPointF(200, 6), QPointF(0, 6));
        shapes.append({ "hairpin curve", stroke(hairpin) });
        shapes.append({ "arrow out of a hairpin", stroke(hairpin, 5, GraphicsDrawItem::Arrow) });
        // Handles crossed over: the curve loops back over itself.
        shapes.append(
            { "loop", stroke(cubic(QPointF(0, 0), QPointF(200, 150), QPointF(-100, 150), QPointF(100, 0))) });
        // The curve's extremes lie far past both ends, between them and the handles.
        shapes.append({ "overshooting fit", stroke(cubic(QPointF(0, 0), QPointF(-120, -150), QPointF(220, -150),
                                                         QPointF(100, 0))) });
        // Far jumps that turn almost straight back at every position.
        QPainterPath jumps(QPointF(0, 0));
        // Odd legs end at x = 250 and even ones at 0, each 3 lower than the last: (250, 3), (0,
        // 6), (250, 9) and so on to (0, 18).
        for (int leg = 1; leg <= 6; ++leg)
            jumps.lineTo(leg % 2 == 0 ? 0 : 250, 3 * leg);
        shapes.append({ "far jumps with sharp turns", stroke(jumps) });
        shapes.append({ "dotted far jumps", stroke(jumps, 5, GraphicsDrawItem::Dotted) });
        shapes.append({ "arrow after far jumps", stroke(jumps, 5, GraphicsDrawItem::Arrow) });
        shapes.append({ "dot", dotAt(QPointF(10, 10), 5) });

        // Width times zoom gives the width on screen: 2 at 25 % is half a pixel, 40 at 50 % is 20
        // pixels.
        struct Pen
        {
            const char* name;
            double width;
            double zoom;
            double angle;
        };
        // The first three are thinner than a pixel on screen.
        const Pen pens[] = {
            { "1 wide at 100 %", 1, 1, 0 },
            { "0.5 wide at 100 %", 0.5, 1, 0 },
            { "2 wide at 25 %", 2, 0.25, 0 },
            { "5 wide at 100 %", 5, 1, 0 },
            { "20 wide at 100 %", 20, 1, 0 },
            { "5 wide at 300 %, turned", 5, 3, 30 },
            { "40 wide at 50 %, turned", 40, 0.5, -70 },
        };
        // Pairs each shape with each pen, 8 times 7, so 56 rows.
        for (const auto& [shape, base] : shapes) {
            for (const Pen& pen : pens) {
                Stroke s = base;
                // The pen's width replaces the one the shape was built with.
                s.width = pen.width;
                QTest::addRow("%s, %s", shape, pen.name)
                    << s << QTransform().rotate(pen.angle) * QTransform::fromScale(pen.zoom, pen.zoom);
            }
        }
    }

    void inkStaysInsideBounds()
    {
        QFETCH(Stroke, stroke);
        QFETCH(QTransform, toDevice);
        GraphicsDrawItem item;
        item.setStrokes({ stroke });
        // An empty text means that no ink escaped; otherwise the text serves as the failure
        // message.
        const QString escape = StrokeInkCheck::escape(item, toDevice);
        QVERIFY2(escape.isEmpty(), qPrintable(escape));
    }

    void paintOpacity()
    {
        // Declared before the scene, which holds a pointer to it, so it is destroyed after the
        // scene.
        GridHandler grid;
        GraphicsScene scene(nullptr, nullptr, &grid);
        auto* item = new GraphicsDrawItem;
        item->setId(1);
        item->setStrokes({ dotAt(QPointF(20, 30), 10) });
        item->setItemOpacity(0.5f);
        // The scene owns the item from here on.
        scene.addItem(item, false);
        // Half of black over white is about 127. render() calls paint() without going through the
        // scene, so the item has to apply its opacity itself.
        QVERIFY(std::abs(qGray(render(*item).pixel(70, 80)) - 127) <= 1);
        // With the switch off the item's own value of 0.5 is ignored and the dot is fully black.
        scene.setItemOpacityEnabled(false);
        QCOMPARE(qGray(render(*item).pixel(70, 80)), 0);
    }

    void hits_data()
    {
        QTest::addColumn<Stroke>("stroke");
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<bool>("hit");
        // At width 4 the ink reaches 2 from the centre line, which decides the rows below: a
        // distance of 1 or 1.5 hits, 3 or 5 misses.
        const Stroke horizontal = stroke(line(QPointF(0, 0), QPointF(100, 0)), 4);
        const Stroke vertical = stroke(line(QPointF(0, 0), QPointF(0, 100)), 4);
        QTest::newRow("line: point on it") << horizontal << QPointF(50, 1) << QPointF(50, 1) << true;
        QTest::newRow("line: point beside it") << horizontal << QPointF(50, 3) << QPointF(50, 3) << false;
        QTest::newRow("line: segment across") << horizontal << QPointF(50, -20) << QPointF(50, 20) << true;
        QTest::newRow("line: segment parallel near") << horizontal << QPointF(10, 1.5) << QPointF(90, 1.5) << true;
        QTest::newRow("line: segment parallel far") << horizontal << QPointF(10, 5) << QPointF(90, 5) << false;
        QTest::newRow("line: segment ends before it") << horizontal << QPointF(50, -20) << QPointF(50, -3) << false;
        // The line ends at x = 100 and the segment passes 1 beyond it, still within the reach of 2
        // around the end.
        QTest::newRow("line: past its end") << horizontal << QPointF(101, -20) << QPointF(101, 20) << true;
        QTest::newRow("line: far past its end") << horizontal << QPointF(110, -20) << QPointF(110, 20) << false;
        QTest::newRow("vertical line: across") << vertical << QPointF(-20, 50) << QPointF(20, 50) << true;
        QTest::newRow("vertical line: beside") << vertical << QPointF(3, 10) << QPointF(3, 90) << false;
        // At its middle this curve reaches (50, 75), as 0.375 * 100 + 0.375 * 100 = 75. A segment
        // ending at y = 70 stays 5 short of it.
        const Stroke arc = stroke(cubic(QPointF(0, 0), QPointF(0, 100), QPointF(100, 100), QPointF(100, 0)), 4);
        QTest::newRow("cubic: across the apex") << arc << QPointF(50, 50) << QPointF(50, 100) << true;
        QTest::newRow("cubic: under the apex") << arc << QPointF(50, 50) << QPointF(50, 70) << false;
        QTest::newRow("cubic: point on the apex") << arc << QPointF(50, 75) << QPointF(50, 75) << true;
        QTest::newRow("cubic: slanted across a flank") << arc << QPointF(-10, 20) << QPointF(30, 40) << true;
        // The x of this curve is 0 throughout, so one coordinate does not vary along it. The
        // horizontal counterpart below does the same for y.
        const Stroke straightDown =
            stroke(cubic(QPointF(0, 0), QPointF(0, 30), QPointF(0, 60), QPointF(0, 100)), 4);
        QTest::newRow("vertical cubic: horizontal segment")
            << straightDown << QPointF(-20, 40) << QPointF(20, 40) << true;
        // Parallel to the curve at a distance of 5, so the two never meet and the reach of 2 is
        // not enough.
        QTest::newRow("vertical cubic: vertical segment beside")
            << straightDown << QPointF(5, 0) << QPointF(5, 100) << false;
        QTest::newRow("vertical cubic: vertical segment on it")
            << straightDown << QPointF(1, 20) << QPointF(1, 80) << true;
        const Stroke straightRight =
            stroke(cubic(QPointF(0, 0), QPointF(30, 0), QPointF(60, 0), QPointF(100, 0)), 4);
        QTest::newRow("horizontal cubic: vertical segment")
            << straightRight << QPointF(40, -20) << QPointF(40, 20) << true;
        QTest::newRow("horizontal cubic: vertical segment short")
            << straightRight << QPointF(40, 5) << QPointF(40, 20) << false;
        // The radius is 3. Point (12, 12) is 2.83 from the centre and hits; (13, 13) is 4.24 away
        // and misses.
        QTest::newRow("dot: near") << dotAt(QPointF(10, 10), 6) << QPointF(12, 12) << QPointF(12, 12) << true;
        QTest::newRow("dot: far") << dotAt(QPointF(10, 10), 6) << QPointF(13, 13) << QPointF(13, 13) << false;
        QTest::newRow("dot: segment passing") << dotAt(QPointF(10, 10), 6) << QPointF(0, 12) << QPointF(20, 12)
                                              << true;
        // Passes 4 from the centre, outside the radius, while the row before passes at 2.
        QTest::newRow("dot: segment passing wide") << dotAt(QPointF(10, 10), 6) << QPointF(0, 14)
                                                   << QPointF(20, 14) << false;
        // Coarse filter: a segment wholly to one side of the bounds never reaches the path test.
        QTest::newRow("filter: all left") << horizontal << QPointF(-20, -1) << QPointF(-10, 1) << false;
        QTest::newRow("filter: all below") << horizontal << QPointF(0, 30) << QPointF(100, 40) << false;
        QTest::newRow("filter: diagonal through") << horizontal << QPointF(-10, -10) << QPointF(10, 10) << true;
    }

    void hits()
    {
        QFETCH(Stroke, stroke);
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        QFETCH(bool, hit);
        GraphicsDrawItem item;
        item.setStrokes({ stroke });
        QCOMPARE(item.strokeIndexAt(a, b), hit ? 0 : -1);
        // A segment without length is a point, so the point test must agree. The item is not
        // selected here, which would change that answer.
        if (a == b)
            QCOMPARE(item.hitTest(a), hit);
        // A dot has no path to test; its hits depend on the start point and the width.
        if (!stroke.isDot()) {
            QCOMPARE(GraphicsDrawItem::pathHit(stroke.path, a, b, stroke.width / 2), hit);
            // Other misses may well pass the filter: the point (50, 3) beside the line is inside
            // the bounds, which reach to 4, and the exact test has to turn it down.
            if (!hit && QByteArray(QTest::currentDataTag()).startsWith("filter"))
                QVERIFY(!GraphicsDrawItem::segmentMayCrossRect(a, b, GraphicsDrawItem::strokeBoundingRect(stroke)));
        }
    }

    // The filter may let a miss through, since the exact test follows, but it must not turn away a
    // segment that crosses the rect.
    void coarseFilter_data()
    {
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<bool>("may");
        QTest::newRow("both above") << QPointF(0, -5) << QPointF(20, -1) << false;
        QTest::newRow("both right") << QPointF(11, 0) << QPointF(30, 20) << false;
        QTest::newRow("across left edge") << QPointF(-5, 5) << QPointF(5, 5) << true;
        // A vertical segment has no finite slope, so its crossing cannot be found by dividing by
        // the horizontal distance.
        QTest::newRow("vertical through") << QPointF(5, -5) << QPointF(5, 15) << true;
        // At y = 0 the segment is at x = 5.33, between 0 and 10, so it enters through the top
        // edge.
        QTest::newRow("steep through top") << QPointF(4, -10) << QPointF(6, 5) << true;
        // Both coordinate ranges overlap those of the rect, so comparing ranges would not reject
        // it. At x = 0 the segment is already at y = 14.5, below the corner at (0, 10).
        QTest::newRow("misses the corner") << QPointF(-5, 8) << QPointF(8, 25) << false;
    }

    void coarseFilter()
    {
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        QFETCH(bool, may);
        QCOMPARE(GraphicsDrawItem::segmentMayCrossRect(a, b, QRectF(0, 0, 10, 10)), may);
    }

    void lowestIndexAndSelection()
    {
        GraphicsDrawItem item;
        item.setStrokes({ stroke(line(QPointF(0, 100), QPointF(100, 100))), stroke(line(QPointF(0, 0), QPointF(100, 0))),
                          stroke(line(QPointF(50, -50), QPointF(50, 50))) });
        // Touches strokes 1 and 2 where they cross at (50, 0); the lower index is the answer.
        QCOMPARE(item.strokeIndexAt(QPointF(40, -10), QPointF(60, 10)), 1);
        // This segment meets all three strokes, so the answer is 0 although stroke 0 is the last
        // one along the way.
        QCOMPARE(item.strokeIndexAt(QPointF(50, -10), QPointF(50, 200)), 0);
        item.removeStroke(0);
        // The later strokes moved down by one index, so the line at y = 0 is now stroke 0.
        QCOMPARE(item.strokeIndexAt(QPointF(50, -10), QPointF(50, 200)), 0);
        QVERIFY(!item.hitTest(QPointF(30, 30)));
        // The stroke being drawn is not hit.
        item.currentStroke() = stroke(line(QPointF(0, 30), QPointF(100, 30)));
        QVERIFY(!item.hitTest(QPointF(30, 30)));
        QCOMPARE(item.strokeIndexAt(QPointF(30, 30), QPointF(30, 30)), -1);
        // The framework ignores setSelected(true) on an item without this flag.
        item.setFlag(QGraphicsItem::ItemIsSelectable);
        item.setSelected(true);
        // No stored stroke passes through (30, 30), but the point lies within the item's bounds,
        // and that is enough once the item is selected.
        QVERIFY(item.hitTest(QPointF(30, 30)));
    }
};

QTEST_MAIN(TestDrawItem)
#include "tst_drawitem.moc"
