/*
 * Checks the conversion of a QVariant to a string and back by comparing variantToString and
 * variantFromString with byte streams put together by hand. Small values have a readable form such
 * as "3,4"; structured ones are a QDataStream whose bytes travel one per character as Latin-1. The
 * builders at the top join a type header and a raw body, so a row can spoil one field and leave
 * the rest well formed. The round trip covers values that must survive, the crafted rows those
 * that must be refused, and a separate case proves that the builders yield readable streams. The
 * scene's types are registered once, before the first case.
 */
#include "scene/BigRational.h"
#include "scene/GraphicsDrawItem.h"
#include "storage/VariantCodec.h"
#include "../../framework/core/helper_ThreadProcessorClock.h"

#include <QColor>
#include <QDataStream>
#include <QFile>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QTest>
#include <QTransform>
#include <QUrl>

using StrokeList = QList<GraphicsDrawItem::Stroke>;

namespace {

// Undoes QString::fromLatin1: each character up to U+00FF becomes the byte of the same value, so a
// stream carried in a string can be compared byte by byte.
QByteArray bytesOf(const QString& text)
{
    return text.toLatin1();
}

// QDataStream writes big-endian by default, so 22 becomes the bytes 00 00 00 16.
QByteArray be32(quint32 v)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << v;
    return out;
}

// The header of a user type: type number 1024, a null flag of zero, then the type's name. The
// name's length counts its terminating zero, so "BigRational" with 11 letters is announced as 12
// bytes.
QByteArray userHeader(const char* name)
{
    QByteArray out = be32(1024) + QByteArray(1, '\0');
    out += be32(quint32(qstrlen(name) + 1)) + QByteArray(name, int(qstrlen(name) + 1));
    return out;
}

// Double precision makes each value eight bytes wide; the four of a QRectF are 32 bytes.
QByteArray doubles(std::initializer_list<double> values)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
    for (double v : values)
        s << v;
    return out;
}

QByteArray testData(const char* name)
{
    QFile file(QStringLiteral(BRIMLOW_TEST_DATA "/storage/") + QLatin1String(name));
    // Ending the run here matters: an empty array is refused by the codec too, so a row with an
    // absent file would pass without having tested anything.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test data %s", name);
    return file.readAll();
}

// The stream form of a painter path from its raw elements (type, x, y), start index and fill rule.
// Every element at (1, 2) but the one whose index and x coordinate are given.
QByteArray pathBody(const QList<int>& types, quint32 start = 0, quint32 fillRule = 0,
                    std::pair<int, double> other = { -1, 0.0 })
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
    s << quint32(types.size());
    // An element takes 20 bytes: a four-byte type and two doubles. The default index -1 matches no
    // element, so all x coordinates are then 1. With count, start index and fill rule, pathBody({
    // 0 }) is 4 + 20 + 8 = 32 bytes.
    for (int i = 0; i < types.size(); ++i)
        s << qint32(types[i]) << (i == other.first ? other.second : 1.0) << 2.0;
    s << start << fillRule;
    return out;
}

// A path as a value of its own needs the header; inside a stroke it is the bare body, which is why
// rawStroke takes pathBody instead.
QByteArray rawPath(const QList<int>& types, quint32 start = 0, quint32 fillRule = 0,
                   std::pair<int, double> other = { -1, 0.0 })
{
    return userHeader("QPainterPath") + pathBody(types, start, fillRule, other);
}

// A stroke list of one versioned stroke whose colour spec, pen style and path are given raw.
QByteArray rawStroke(quint8 colorSpec, quint32 penStyle, const QByteArray& path = pathBody({ 0 }))
{
    QByteArray out = userHeader("QList<GraphicsDrawItem::Stroke>");
    // Append places the stream behind the header; a plain WriteOnly stream would start writing at
    // the first byte.
    QDataStream s(&out, QIODevice::Append);
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
    // After the list count comes the version byte 100, where an unversioned stroke has its colour
    // spec. The colour follows as spec, alpha, red, green, blue and padding. The high byte of a
    // 16-bit channel is its 8-bit value, so 0x0100, 0x0200 and 0x0300 read back as 1, 2 and 3.
    s << quint32(1) << qint8(100) << colorSpec << quint16(0xffff) << quint16(0x0100) << quint16(0x0200)
      << quint16(0x0300) << quint16(0) << 1.0;
    // Written raw because streaming a QByteArray would put its length in front.
    s.writeRawData(path.constData(), int(path.size()));
    s << 0.0 << 0.0 << penStyle;
    return out;
}

// A whole QVariant in the codec's stream format.
QByteArray streamed(const QVariant& value)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    // Stream version 19 makes QVariant write the type numbers of Qt 5, which the expected headers
    // here use.
    s.setVersion(19);
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
    s << value;
    return out;
}

// Contains move, line, curve and curve data elements and a second subpath, so all four element
// types pass through the stream.
QPainterPath samplePath()
{
    QPainterPath path;
    path.moveTo(1, 2);
    path.lineTo(10.5, -3);
    path.cubicTo(4, 5, 6, 7, 8, 9);
    path.addEllipse(QRectF(0, 0, 5, 3));
    return path;
}

// The two strokes differ on purpose: the first has a translucent colour, a path and a set pen
// style, the second an empty path and the default style.
StrokeList sampleStrokes()
{
    GraphicsDrawItem::Stroke a;
    a.color = QColor(10, 20, 30, 200);
    a.width = 2.5;
    a.path = samplePath();
    a.start = QPointF(1, 2);
    a.valid = true;
    a.penStyle = GraphicsDrawItem::Arrow;
    GraphicsDrawItem::Stroke b;
    b.color = Qt::red;
    b.width = 1;
    b.start = QPointF(-4, 0.25);
    b.valid = true;
    return { a, b };
}

} // namespace

class TestVariantCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The stream identifies a user type by its name, so the names have to be known before a case
    // reads one.
    void initTestCase() { registerSceneValueTypes(); }

    void textForms()
    {
        QCOMPARE(variantToString(QSize(3, 4)), QStringLiteral("3,4"));
        QCOMPARE(variantToString(QPoint(-1, 7)), QStringLiteral("-1,7"));
        QCOMPARE(variantToString(QColor(Qt::red)), QStringLiteral("#ffff0000"));
        QCOMPARE(variantToString(QColor(0x12, 0xab, 0x3c, 0x80)), QStringLiteral("#8012ab3c"));
        // An invalid colour gives a null string, which is stricter than an empty one.
        QVERIFY(variantToString(QColor()).isNull());
        QCOMPARE(variantToString(42), QStringLiteral("42"));
        QCOMPARE(variantToString(QStringLiteral("note")), QStringLiteral("note"));
        // A colour column is read back by QColor itself.
        QCOMPARE(QColor(variantToString(QColor(0x12, 0xab, 0x3c, 0x80))), QColor(0x12, 0xab, 0x3c, 0x80));
    }

    // Fixes the exact bytes. A round trip alone would still pass if writer and reader changed
    // together, while data stored earlier became unreadable.
    void streamFormsAreQt513Streams()
    {
        // QSizeF: Qt 5 type number 22, not null, two doubles.
        QCOMPARE(bytesOf(variantToString(QSizeF(1.5, 2))), be32(22) + QByteArray(1, '\0') + doubles({ 1.5, 2 }));
        // QRectF: Qt 5 type number 20, x, y, width, height.
        QCOMPARE(bytesOf(variantToString(QRectF(1, 2, 3, 4))),
                 be32(20) + QByteArray(1, '\0') + doubles({ 1, 2, 3, 4 }));
        // QTransform: Qt 5 type number 80, nine doubles.
        const QTransform t(1, 2, 0, 3, 4, 0, 5, 6, 1);
        QCOMPARE(bytesOf(variantToString(t)),
                 be32(80) + QByteArray(1, '\0') + doubles({ 1, 2, 0, 3, 4, 0, 5, 6, 1 }));
        // BigRational 3/4: user type by name, then sign, word count and words of each part.
        QByteArray rational = userHeader("BigRational");
        QDataStream s(&rational, QIODevice::Append);
        // 0.75 is 3/4, so numerator and denominator each have sign 1, a count of one word and that
        // word: 1, 1, 3 and 1, 1, 4.
        s << qint32(1) << qint64(1) << quint32(3) << qint32(1) << qint64(1) << quint32(4);
        QCOMPARE(bytesOf(variantToString(QVariant::fromValue(BigRational(0.75)))), rational);

        // Only the headers are compared for these two; their bodies are covered by the round trip.
        QVERIFY(bytesOf(variantToString(QVariant::fromValue(samplePath()))).startsWith(userHeader("QPainterPath")));
        QVERIFY(bytesOf(variantToString(QVariant::fromValue(sampleStrokes())))
                    .startsWith(userHeader("QList<GraphicsDrawItem::Stroke>")));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("transform") << QVariant(QTransform(0.5, 0.1, 0, -0.2, 2, 0, 100.25, -3, 1));
        QTest::newRow("rotated transform") << QVariant(QTransform().rotate(33).scale(-1, 2));
        QTest::newRow("path") << QVariant::fromValue(samplePath());
        QTest::newRow("empty path") << QVariant::fromValue(QPainterPath());
        QTest::newRow("rect") << QVariant(QRectF(-1.5, 2.25, 300, 0.125));
        // The size of a default-constructed QSizeF, which is invalid as a size but still a value
        // to keep.
        QTest::newRow("size") << QVariant(QSizeF(-1, -1));
        QTest::newRow("rational") << QVariant::fromValue(BigRational(-1234.5678));
        // As an integer 1e300 needs 997 bits, far more than one 32-bit word holds.
        QTest::newRow("huge rational") << QVariant::fromValue(BigRational(1e300));
        QTest::newRow("strokes") << QVariant::fromValue(sampleStrokes());
        QTest::newRow("no strokes") << QVariant::fromValue(StrokeList());
    }

    // Reads each text twice, once with the expected type given and once with the type taken from
    // the stream alone. Comparing the variants of a user type relies on that type's own
    // operator==.
    void roundTrip()
    {
        QFETCH(QVariant, value);
        const QString text = variantToString(value);
        const QVariant typed = variantFromString(text, value.metaType());
        QCOMPARE(typed.metaType(), value.metaType());
        QVERIFY(typed == value);
        const QVariant untyped = variantFromString(text);
        QCOMPARE(untyped.metaType(), value.metaType());
        QVERIFY(untyped == value);
    }

    void olderStrokeWithoutVersionByte()
    {
        QByteArray bytes = userHeader("QList<GraphicsDrawItem::Stroke>");
        QDataStream s(&bytes, QIODevice::Append);
        s.setVersion(19);
        // The colour follows the count directly and nothing follows the start point, so the reader
        // has to recognise the missing version byte and supply the solid pen style itself.
        s << quint32(1) << QColor(Qt::blue) << 3.0 << samplePath() << QPointF(5, 6);
        const QVariant value = variantFromString(QString::fromLatin1(bytes));
        QVERIFY(value.isValid());
        const StrokeList strokes = value.value<StrokeList>();
        QCOMPARE(strokes.size(), 1);
        QCOMPARE(strokes[0].color, QColor(Qt::blue));
        QCOMPARE(strokes[0].width, 3.0);
        QCOMPARE(strokes[0].path, samplePath());
        QCOMPARE(strokes[0].start, QPointF(5, 6));
        QCOMPARE(strokes[0].penStyle, GraphicsDrawItem::Solid);
        QVERIFY(strokes[0].valid);
    }

    // A well-formed rectangle is refused when another type is asked for, even QSizeF, whose two
    // doubles the rectangle's bytes could fill.
    void onlyTheExpectedType()
    {
        const QString rect = variantToString(QRectF(1, 2, 3, 4));
        QVERIFY(!variantFromString(rect, QMetaType::fromType<QTransform>()).isValid());
        QVERIFY(!variantFromString(rect, QMetaType::fromType<QSizeF>()).isValid());
        // A stored type that the scene never writes is not read either.
        QVERIFY(!variantFromString(variantToString(QVariant::fromValue(QList<QPointF> { QPointF(1, 2) }))).isValid());
        QVERIFY(!variantFromString(variantToString(QVariant(QUrl("http://x")))).isValid());
    }

    // Each row must be refused both with its type expected and without. An invalid type in the
    // second column skips the first of these passes.
    void craftedInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QMetaType>("type");

        // The 40 bytes that follow have room for two elements of 20 bytes, against the two
        // thousand million announced.
        QByteArray path = userHeader("QPainterPath") + be32(0x7fffffff) + QByteArray(40, '\0');
        QTest::newRow("path count") << path << QMetaType::fromType<QPainterPath>();
        // Read as a signed number this count is -16, which would slip past a check for an upper
        // limit only.
        QByteArray negativePath = userHeader("QPainterPath") + be32(0xfffffff0) + QByteArray(40, '\0');
        QTest::newRow("negative path count") << negativePath << QMetaType::fromType<QPainterPath>();
        QByteArray strokes = userHeader("QList<GraphicsDrawItem::Stroke>") + be32(0xfffffff0) + QByteArray(64, '\1');
        QTest::newRow("stroke count") << strokes << QMetaType::fromType<StrokeList>();
        QByteArray nested = userHeader("QList<GraphicsDrawItem::Stroke>") + be32(1) + QByteArray(1, char(100));
        {
            QDataStream s(&nested, QIODevice::Append);
            s.setVersion(19);
            // The outer count of one stroke is right; the excessive count sits in the path after
            // colour and width.
            s << QColor(Qt::red) << 1.0 << quint32(0x10000000);
        }
        nested += QByteArray(64, '\0');
        QTest::newRow("path count inside stroke") << nested << QMetaType::fromType<StrokeList>();
        QByteArray rational = userHeader("BigRational");
        {
            QDataStream s(&rational, QIODevice::Append);
            // Announces 0x0fffffffffffffff words and supplies one. The count is 64 bits wide, so
            // its size in bytes no longer fits 32-bit arithmetic.
            s << qint32(1) << qint64(Q_INT64_C(0x0fffffffffffffff)) << quint32(3);
        }
        QTest::newRow("rational count") << rational << QMetaType::fromType<BigRational>();
        // A whole transform is 5 + 72 = 77 bytes; 40 of them end three bytes into the fifth
        // double.
        QTest::newRow("truncated transform") << bytesOf(variantToString(QTransform())).left(40)
                                             << QMetaType::fromType<QTransform>();
        QTest::newRow("unregistered name") << userHeader("EvilType") + QByteArray(16, '\0') << QMetaType();
        QTest::newRow("empty") << QByteArray() << QMetaType::fromType<QRectF>();

        // Painter paths that Qt's reader accepts but no painter finishes drawing.
        const QMetaType pathType = QMetaType::fromType<QPainterPath>();
        // Element types are 0 for a move, 1 for a line, 2 for the start of a curve and 3 for its
        // data; a curve must be followed by exactly two data elements.
        QTest::newRow("path element type 7") << rawPath({ 0, 1, 7 }) << pathType;
        QTest::newRow("path element type -1") << rawPath({ 0, -1 }) << pathType;
        QTest::newRow("curve data without a curve") << rawPath({ 0, 3, 3 }) << pathType;
        QTest::newRow("curve with one data element") << rawPath({ 0, 2, 3, 1 }) << pathType;
        QTest::newRow("curve at the end") << rawPath({ 0, 1, 2 }) << pathType;
        QTest::newRow("curve with three data elements") << rawPath({ 0, 2, 3, 3, 3 }) << pathType;
        QTest::newRow("path starts with a line") << rawPath({ 1, 1 }) << pathType;
        // Two elements have the indices 0 and 1, so 2 is the first index outside.
        QTest::newRow("path start index outside") << rawPath({ 0, 1 }, 2) << pathType;
        QTest::newRow("path fill rule 9") << rawPath({ 0, 1 }, 0, 9) << pathType;
        // Coordinates no painting can follow: Qt's reader would drop the element, leaving the curve
        // that the element belonged to without its data.
        const double infinity = std::numeric_limits<double>::infinity();
        QTest::newRow("curve data at infinity") << rawPath({ 0, 2, 3, 3 }, 0, 0, { 3, infinity }) << pathType;
        QTest::newRow("path point NaN") << rawPath({ 0, 1 }, 0, 0, { 0, std::numeric_limits<double>::quiet_NaN() }) << pathType;
        // A finite number, so a test for infinity and NaN alone would let it through.
        QTest::newRow("path point at 1e300") << rawPath({ 0, 1 }, 0, 0, { 1, 1e300 }) << pathType;

        // Types the codec does not walk announce counts nothing bounds.
        QTest::newRow("polygon of 2^31 points") << be32(71) + QByteArray(1, '\0') + be32(0x80000000)
                                                << QMetaType::fromType<QPolygonF>();
        QTest::newRow("variant list of 2^30") << be32(9) + QByteArray(1, '\0') + be32(0x40000000)
                                              << QMetaType::fromType<QVariantList>();
        QTest::newRow("string list of 2^30") << be32(11) + QByteArray(1, '\0') + be32(0x40000000)
                                             << QMetaType::fromType<QStringList>();

        // Colours with a spec QColor does not have, alone and inside a stroke.
        QTest::newRow("colour spec 0xff") << streamed(QColor(Qt::red)).replace(5, 1, QByteArray(1, char(0xff)))
                                          << QMetaType::fromType<QColor>();
        // The type number and null flag take five bytes, so the byte at index 5 is the colour's
        // spec. Six is the first value past the last one QColor has.
        QTest::newRow("colour spec 6") << streamed(QColor(Qt::red)).replace(5, 1, QByteArray(1, char(6)))
                                       << QMetaType::fromType<QColor>();
        QTest::newRow("stroke colour spec 0xff") << rawStroke(0xff, 1) << QMetaType::fromType<StrokeList>();
        QTest::newRow("stroke pen style 0x7fffffff") << rawStroke(1, 0x7fffffff) << QMetaType::fromType<StrokeList>();
        QTest::newRow("stroke path element type 9") << rawStroke(1, 1, pathBody({ 0, 9 })) << QMetaType::fromType<StrokeList>();

        // Found by the fuzz targets: values that the reader took and painting never finished.
        QTest::newRow("fuzzer: stroke list") << testData("fuzz-codec-strokes-paint-hang.bin")
                                             << QMetaType::fromType<StrokeList>();
        // This data file holds a list's body alone, hence the header in front of it.
        QTest::newRow("fuzzer: stroke list body")
            << userHeader("QList<GraphicsDrawItem::Stroke>") + testData("fuzz-strokes-body-paint-hang.bin")
            << QMetaType::fromType<StrokeList>();
    }

    void wellFormedRawFormsAreRead()
    {
        // The crafted forms above differ from these only in the faulty field.
        const QPainterPath path = variantFromString(QString::fromLatin1(rawPath({ 0, 1, 2, 3, 3, 0, 1 }, 5, 1)))
                                      .value<QPainterPath>();
        // Start index 5 is the second move in the list, and fill rule 1 is the winding fill.
        QCOMPARE(path.elementCount(), 7);
        QCOMPARE(path.fillRule(), Qt::WindingFill);
        const StrokeList strokes = variantFromString(QString::fromLatin1(rawStroke(1, 2))).value<StrokeList>();
        QCOMPARE(strokes.size(), 1);
        QCOMPARE(strokes[0].color.rgba(), QColor(1, 2, 3).rgba());
        QCOMPARE(strokes[0].penStyle, GraphicsDrawItem::Arrow);
        const QColor color(1, 2, 3, 4);
        QCOMPARE(variantFromString(QString::fromLatin1(streamed(color)), QMetaType::fromType<QColor>()).value<QColor>(),
                 color);
        // Components outside 0 to 1 give the extended RGB spec, the highest one, so the limit that
        // refuses spec 6 must still let this one pass.
        const QColor extended = QColor::fromRgbF(1.5f, -0.25f, 0.5f);
        QCOMPARE(variantFromString(QString::fromLatin1(streamed(extended)), QMetaType::fromType<QColor>()).value<QColor>(),
                 extended);
    }

    void craftedInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QMetaType, type);
        // The limit counts processor time, so waiting on a busy machine does not use it up.
        const ThreadProcessorClock used;
        if (type.isValid())
            QVERIFY(!variantFromString(QString::fromLatin1(bytes), type).isValid());
        QVERIFY(!variantFromString(QString::fromLatin1(bytes)).isValid());
        // Refused from the counts alone, without walking or allocating them.
        QVERIFY2(used.elapsedMs() < 2000, qPrintable(QStringLiteral("%1 ms of processor time").arg(used.elapsedMs())));
    }

    void textOutsideLatin1IsRefused()
    {
        QString text = variantToString(QRectF(1, 2, 3, 4));
        // The character has no Latin-1 byte. toLatin1 would put a replacement byte there, and the
        // rectangle would then read back with a changed height instead of being refused.
        text[text.size() - 1] = QChar(0x263A);
        QVERIFY(!variantFromString(text).isValid());
    }
};

// No window system is needed, because colours, paths and transforms work without a
// QGuiApplication.
QTEST_GUILESS_MAIN(TestVariantCodec)
#include "tst_VariantCodec.moc"
