/*
 * Checks that an item tree survives being written to a byte stream and read back, and that damaged
 * or extreme bytes end in a clean failure. Scenes are built from live items, written by the
 * loader, read again and compared as lines of text covering their fields. Other streams are put
 * together field by field, so the reader is tested without its writer. Where bytes are damaged,
 * the count of live objects is taken before the read and compared afterwards, once the result is
 * gone. One loader and one image fixture serve the whole run.
 */
#include "helper_CacheFixture.h"

#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "core/GeometryUtils.h"
#include "transfer/ItemStreamLoader.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsTextItem.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QPainterPath>
#include <QPolygonF>
#include <QTest>
#include <QtCore/private/qhooks_p.h>

#include <memory>
#include <thread>

namespace {

// Used for writing, for hand-made fields and for reading alike. QDataStream lays out some types
// differently from version to version, so a side that set another number could misread the other's
// bytes.
constexpr int streamVersion = 19;

// Live QObjects of the process, counted through Qt's object hooks: every item is one, so a read
// that leaks an item leaves the count above where it started.
// Only objects of the test's own thread count: the caches' worker threads make objects of their own.
int liveObjects = 0;
// Set once by installObjectCount. Until then it holds the id of no running thread, so the hooks
// would count nothing.
std::thread::id countedThread;

// Qt calls this from the QObject constructor, on whichever thread makes the object. The derived
// parts do not exist yet, so the pointer must not be used for more than counting.
void countAdded(QObject*)
{
    // The thread is compared first, so liveObjects is only touched by one thread and needs no
    // atomic or lock.
    if (std::this_thread::get_id() == countedThread)
        ++liveObjects;
}

void countRemoved(QObject*)
{
    if (std::this_thread::get_id() == countedThread)
        --liveObjects;
}

// The thread id is stored before the hooks go in, because the hooks read it as soon as an object
// is made. Objects that exist already are not counted, so liveObjects has no meaning as a total:
// tests compare it with a value taken shortly before.
void installObjectCount()
{
    countedThread = std::this_thread::get_id();
    qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(&countAdded);
    qtHookData[QHooks::RemoveQObject] = reinterpret_cast<quintptr>(&countRemoved);
}

// The items of one read, deleted with the test.
struct ReadItems
{
    // A flat list of everything that was read, children included, with each parent before its
    // children. The destructor hands it to deleteItems, so a ReadItems is passed by reference: a
    // copy would hold the same pointers and give them up a second time.
    QList<GraphicsItem*> items;
    bool ok = false;
    ~ReadItems() { ItemStreamLoader::deleteItems(items); }
    // Picks the items without a parent in the order they were read, which lets the result be
    // compared line by line with the list that was written.
    QList<GraphicsItem*> topLevel() const
    {
        QList<GraphicsItem*> result;
        for (GraphicsItem* item : items) {
            if (!item->parentGraphicsItem())
                result.append(item);
        }
        return result;
    }
};

QString number(double value)
{
    // Seventeen significant digits tell any two different doubles apart, so equal text means equal
    // values and a transform that lost its last bit shows up.
    return QString::number(value, 'g', 17);
}

QString describeTransform(const QTransform& t)
{
    return QStringList { number(t.m11()), number(t.m12()), number(t.m13()), number(t.m21()), number(t.m22()),
                         number(t.m23()), number(t.m31()), number(t.m32()), number(t.m33()) }
        .join(QLatin1Char(','));
}

QString describePath(const QPainterPath& path)
{
    // The fill rule leads, since two paths with the same elements can still fill differently. An
    // odd-even path from (1.5, -2.25) with a line to (10, 20) gives "0 0:1.5:-2.25 1:10:20": the
    // rule, then type, x and y of each element.
    QStringList parts { QString::number(int(path.fillRule())) };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // The first arg call fills %1 with the type; the second takes two strings at once and
        // fills %2 and %3.
        parts << QStringLiteral("%1:%2:%3").arg(int(e.type)).arg(number(e.x), number(e.y));
    }
    return parts.join(QLatin1Char(' '));
}

QString describeInteger(const BigInteger& value)
{
    // Sign and limbs are printed separately, the limbs in hexadecimal and in the order they are
    // stored. This needs no decimal conversion of the 999-limb key, and a single wrong limb can be
    // found in the output.
    QStringList limbs;
    for (quint32 limb : value.magnitude().limbs())
        limbs << QString::number(limb, 16);
    return QStringLiteral("%1[%2]").arg(value.sign()).arg(limbs.join(QLatin1Char(',')));
}

QString describeColor(const QColor& color)
{
    // An invalid colour has a name too, the same as opaque black, so it gets a word of its own.
    // Otherwise a lost colour and a black one would compare equal.
    return color.isValid() ? color.name(QColor::HexArgb) : QStringLiteral("invalid");
}

// Every field a record carries, one line per item, children indented below their parent. The
// written top-level items are described by their global transforms and z relative to the lowest,
// as the stream keeps them.
void describe(const GraphicsItem* item, double lowestZ, bool topLevel, int depth, QStringList& lines)
{
    QStringList f;
    f << item->metaObject()->className() << QString::number(item->getId()) << item->name() << item->comment()
      << QString::number(item->isLocked())
      << describeTransform(topLevel ? item->globalTransform() : item->transform())
      << number(item->zValue() - lowestZ) << describeInteger(item->orderValue().numerator())
      << describeInteger(item->orderValue().denominator());
    // Source and display size are not described here. The loader hands them back in maps of its
    // own, which roundTrip compares separately.
    if (auto* image = qobject_cast<const GraphicsImageItem*>(item)) {
        f << number(image->itemOpacity()) << describeTransform(image->imageTransform())
          << describePath(image->cropPath()) << QString::number(image->imageFlags())
          << QString::number(image->playbackState()) << number(image->playbackSpeed())
          << QString::number(image->currentFrame());
    } else if (auto* note = qobject_cast<const GraphicsTextItem*>(item)) {
        // The text colour is missing on purpose from this line: the item stream does not keep it,
        // so original and copy may differ there.
        f << note->toHtml() << QStringLiteral("%1x%2").arg(number(note->fixedSize().width()),
                                                           number(note->fixedSize().height()))
          << QString::number(note->noteStyle()) << describeColor(note->backgroundColor());
    } else if (auto* drawing = qobject_cast<const GraphicsDrawItem*>(item)) {
        for (const GraphicsDrawItem::Stroke& s : drawing->strokes()) {
            f << QStringLiteral("stroke %1 %2 %3 %4,%5 %6")
                     .arg(describeColor(s.color), number(s.width), describePath(s.path), number(s.start.x()),
                          number(s.start.y()))
                     .arg(s.penStyle);
        }
    } else if (auto* group = qobject_cast<const GraphicsGroupItem*>(item)) {
        f << describeColor(group->color()) << QString::number(group->lockMode());
    }
    lines << QString(depth * 2, QLatin1Char(' ')) + f.join(QLatin1Char('|'));
    // Children are described with their own transform, because the parent's is already in the line
    // above them. The lowest z is passed on unchanged, as the stream shifts the z of children by
    // the same amount as that of top-level items.
    for (const GraphicsItem* child : item->childGraphicsItems(false))
        describe(child, lowestZ, false, depth + 1, lines);
}

QStringList describeAll(const QList<GraphicsItem*>& topLevel, double lowestZ)
{
    // Pass the lowest z of the written items for originals and 0.0 for items that were read, whose
    // z values are already relative.
    QStringList lines;
    for (const GraphicsItem* item : topLevel)
        describe(item, lowestZ, true, 0, lines);
    return lines;
}

double lowestZOf(const QList<GraphicsItem*>& items)
{
    // The list must not be empty. Only the listed items count, not their children: for the
    // MixedDepths scene, with a group at 5 and a picture at -3, the result is -3 even though the
    // picture has a child at 10.
    double lowest = items.first()->zValue();
    for (const GraphicsItem* item : items)
        lowest = std::min(lowest, item->zValue());
    return lowest;
}

QPainterPath polygonPath(const QPolygonF& polygon)
{
    // addPolygon does not close the outline, so three points make three elements: one move and two
    // lines. The crop path read from an old polygon has to match this exactly.
    QPainterPath path;
    path.addPolygon(polygon);
    return path;
}

// Field-by-field record writing, independent of the writer under test.
template <typename... Fields> QByteArray fields(const Fields&... values)
{
    // The C++ type of each argument decides how many bytes it takes, which is why callers spell
    // out qint32, qint64 or 0.5f. A plain literal of the wrong type would shift all fields after
    // it.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    (out << ... << values);
    return bytes;
}

// Appends a generation "1.9" record (end offset, then the body) to the stream's bytes.
void appendRecord(QByteArray& stream, const QByteArray& body)
{
    // The end offset is an absolute position in the stream and counts its own 8 bytes. A first
    // body of 100 bytes ends at 108, and a second of 50 bytes at 108 + 8 + 50 = 166. It is worked
    // out before anything is appended, and holds only if the array is the whole stream from its
    // start. Children are not included: their records follow after the parent's end.
    stream += fields(qint64(stream.size() + 8 + body.size()));
    stream += body;
}

// The text and background colours of the note record at the stream's position; the stream is
// left at the record's end offset.
QPair<QColor, QColor> noteRecordColours(QDataStream& in)
{
    // The variables follow the order of the note record up to the background colour. The fields
    // behind it are skipped by the seek to the end offset, so a second call reads the next record.
    qint64 end = 0;
    QString className;
    QString plain;
    QTransform transform;
    qint32 id = 0;
    double z = 0;
    QColor text;
    QColor background;
    in >> end >> className >> plain >> transform >> id >> z >> text >> background;
    in.device()->seek(end);
    return { text, background };
}

BigRational bigKey(int limbCount)
{
    // With every bit set the numerator is 2^(32 * limbCount) - 1. One limb gives 4294967295 /
    // 2147483648; 999 limbs give a key that only arbitrary precision can hold.
    QList<quint32> limbs(limbCount, 0xFFFFFFFFu);
    // An odd numerator over a power of two is already in lowest terms.
    return BigRational(BigInteger(1, BigUnsigned::fromLimbs(limbs)), BigInteger(1, BigUnsigned(quint64(1) << 31)));
}

// The path has five elements: a move, a line, and a curve that takes three. It begins at the same
// point as start, so both fields can be told to have been kept.
GraphicsDrawItem::Stroke stroke(qint32 penStyle, QColor color, double width)
{
    GraphicsDrawItem::Stroke s;
    s.color = color;
    s.width = width;
    s.start = QPointF(1.5, -2.25);
    s.path.moveTo(s.start);
    s.path.lineTo(10, 20);
    s.path.cubicTo(11, 21, 30, -5, 40.125, 8);
    s.penStyle = penStyle;
    s.valid = true;
    return s;
}

} // namespace

// The slots build on shared state: scenes pile up in owned until the end of the run, and the
// loader keeps its settings from one test to the next. Tests that count objects therefore build
// their scenes first and take the count afterwards, or the scene's own items would look like a
// leak.
class TestItemStream : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void roundTrip_data();
    void roundTrip();
    void handWrittenRecords_data();
    void handWrittenRecords();
    void recordsWithoutTail_data();
    void recordsWithoutTail();
    void olderGenerations_data();
    void olderGenerations();
    void unknownClass();
    void writerOptions();
    void cutStream();
    void flippedBytes_data();
    void flippedBytes();
    void hostileCounts_data();
    void hostileCounts();
    void fuzzFindings_data();
    void fuzzFindings();
    void placesBeyondTheRange_data();
    void placesBeyondTheRange();

private:
    // The values travel through the test's data table as plain int and are cast back in roundTrip,
    // so the type needs no registration with Qt's meta-type system.
    enum Scene {
        EveryImageField,
        NoteFields,
        DrawingPens,
        GroupModes,
        NestedTransforms,
        WrittenFromInside,
        OrderKeys,
        MixedDepths,
    };

    GraphicsImageItem* image(const QString& source, QSize size);
    void decorate(GraphicsItem* item, int n);
    // The items a scene writes, owning the trees they belong to.
    QList<GraphicsItem*> buildScene(Scene scene);
    QByteArray written(const QList<GraphicsItem*>& items, int options);
    // The count is the number of top-level records, not of all items: children are found through
    // the child count in their parent's record. The version string chooses the record layout; from
    // the default one the reader expects end offsets.
    void read(const QByteArray& bytes, int count, ReadItems& result, const QString& version = QStringLiteral("1.10"));

    std::unique_ptr<CacheFixture> fixture;
    ItemStreamLoader loader;
    // Holds only the roots of trees, as deleting a root takes its children with it. A child listed
    // here as well would be deleted twice.
    QList<GraphicsItem*> owned;
};

void TestItemStream::initTestCase()
{
    // The hooks go in before the fixture is made, so that the objects it creates on this thread
    // are counted both when they come and when they go.
    installObjectCount();
    fixture = std::make_unique<CacheFixture>();
}

void TestItemStream::cleanupTestCase()
{
    // The items go before the fixture, because image items hold images that came out of the
    // fixture's cache.
    qDeleteAll(owned);
    owned.clear();
    fixture.reset();
}

GraphicsImageItem* TestItemStream::image(const QString& source, QSize size)
{
    ImageData data;
    data.source = source;
    data.origin = source;
    data.format = QStringLiteral("PNG");
    // Real PNG bytes go through the cache, so the item ends up with a source and a valid size.
    // roundTrip insists on both, since comparing two empty values would prove nothing.
    data.data = Fixtures::gradientPng(size.width(), size.height());
    auto* item = new GraphicsImageItem(QStringLiteral("picture"));
    item->setImage(fixture->images->cacheImage(data, {}, DecodeContext()).value());
    return item;
}

void TestItemStream::decorate(GraphicsItem* item, int n)
{
    // Each n gives a different set of values, so items that change places show up in the
    // comparison. For n = 7 the id is 1007, the name "Item 7", the order key 7, the z 3.5, and the
    // item is locked; even numbers stay unlocked. Scenes that want another z or order key must set
    // it after this call.
    item->setId(1000 + n);
    item->setName(QStringLiteral("Item %1").arg(n));
    item->setComment(QStringLiteral("<b>comment</b> %1").arg(n));
    item->setLocked(n % 2 == 1);
    item->setOrderValue(BigRational(n));
    item->setZValue(n * 0.5);
}

QList<GraphicsItem*> TestItemStream::buildScene(Scene scene)
{
    QList<GraphicsItem*> written;
    switch (scene) {
    case EveryImageField: {
        GraphicsImageItem* picture = image(QStringLiteral("/pictures/every field.png"), QSize(48, 32));
        decorate(picture, 1);
        // The fraction is 5/8, which a float holds exactly, so no rounding can blur the
        // comparison.
        picture->setItemOpacity(0.625f);
        picture->setTransform(QTransform().translate(-30, 12).rotate(17).scale(2, 0.5));
        picture->setImageTransform(QTransform::fromTranslate(-24, -16));
        QPainterPath crop;
        crop.addEllipse(QRectF(-20, -10, 35, 22));
        picture->setCropPath(crop);
        picture->setImageFlags(GraphicsImageItem::Grayscale);
        picture->setPlaybackState(GraphicsImageItem::Paused);
        picture->setPlaybackSpeed(2.5f);
        picture->setCurrentFrame(3);
        written << picture;
        break;
    }
    case NoteFields: {
        auto* note = new GraphicsTextItem();
        decorate(note, 2);
        note->setHtml(QStringLiteral("<p>Héllo <b>bold</b> 世界</p>"));
        note->setFixedSize(QSizeF(240.5, 80));
        note->setNoteStyle(GraphicsTextItem::Compact, false);
        note->setBackgroundColor(QColor(10, 200, 30, 128));
        // Set so that there is something to lose: the item stream writes the text colour as
        // invalid, and roundTrip checks that the copy has none.
        note->setTextColor(QColor(Qt::red));
        note->setTransform(QTransform::fromTranslate(5, 6));
        auto* plain = new GraphicsTextItem();
        decorate(plain, 3);
        plain->setPlainText(QStringLiteral("only plain"));
        written << note << plain;
        break;
    }
    case DrawingPens: {
        auto* drawing = new GraphicsDrawItem();
        decorate(drawing, 4);
        drawing->setStrokes({ stroke(GraphicsDrawItem::Solid, QColor(1, 2, 3), 5),
                              stroke(GraphicsDrawItem::Dotted, QColor(200, 100, 0, 50), 0.75),
                              stroke(GraphicsDrawItem::Arrow, QColor(Qt::blue), 12) });
        written << drawing;
        break;
    }
    case GroupModes: {
        auto* open = new GraphicsGroupItem();
        decorate(open, 5);
        open->setColor(QColor(40, 50, 60, 70));
        open->setLockMode(GraphicsGroupItem::Open);
        // Colour and lock mode are left as the constructor sets them, so the defaults are carried
        // through the stream as well.
        auto* closed = new GraphicsGroupItem();
        decorate(closed, 6);
        written << open << closed;
        break;
    }
    case NestedTransforms:
    case WrittenFromInside: {
        auto* outer = new GraphicsGroupItem();
        decorate(outer, 7);
        // Qt applies the last call first: points are rotated by 30 degrees and then moved. The
        // levels below add a mirroring on each axis, so a reader that multiplied the matrices in
        // the wrong order would not get the same result.
        outer->setTransform(QTransform().translate(100, -50).rotate(30));
        auto* inner = new GraphicsGroupItem();
        decorate(inner, 8);
        inner->setParentItem(outer);
        inner->setTransform(QTransform().translate(-7, 3).scale(-1, 1.5));
        GraphicsImageItem* picture = image(QStringLiteral("nested.png"), QSize(20, 10));
        decorate(picture, 9);
        picture->setParentItem(inner);
        picture->setTransform(QTransform().rotate(-45).scale(1, -1));
        auto* note = new GraphicsTextItem();
        decorate(note, 10);
        note->setPlainText(QStringLiteral("deepest"));
        note->setParentItem(picture);
        note->setTransform(QTransform().translate(3, 4).rotate(90));
        auto* drawing = new GraphicsDrawItem();
        decorate(drawing, 11);
        drawing->setStrokes({ stroke(GraphicsDrawItem::Solid, QColor(Qt::green), 3) });
        drawing->setParentItem(inner);
        if (scene == NestedTransforms) {
            written << outer;
        } else {
            // Only the inner group is written, but its transform depends on the outer one. The
            // copy has no parent, so its own transform has to equal the original's global
            // transform. The outer group is put in owned here, because the loop at the end skips
            // items that have a parent.
            owned << outer;
            written << inner;
        }
        break;
    }
    case OrderKeys: {
        auto* small = new GraphicsTextItem();
        decorate(small, 12);
        auto* big = new GraphicsGroupItem();
        decorate(big, 13);
        big->setOrderValue(bigKey(999));
        auto* child = new GraphicsTextItem();
        decorate(child, 14);
        // A negative key whose denominator is no power of two, so sign and both integers have to
        // be kept.
        child->setOrderValue(BigRational(-7) / BigRational(3));
        child->setParentItem(big);
        written << small << big;
        break;
    }
    case MixedDepths: {
        GraphicsImageItem* picture = image(QStringLiteral("mixed.png"), QSize(8, 8));
        decorate(picture, 15);
        // Replaces the 7.5 that decorate set. The lowest z is -3, so the stream holds 0 for the
        // picture, 13 for its note and 8 for the group. The lowest item also comes second in the
        // list, which catches a writer that just takes the first.
        picture->setZValue(-3);
        auto* note = new GraphicsTextItem();
        decorate(note, 16);
        note->setZValue(10);
        note->setParentItem(picture);
        auto* group = new GraphicsGroupItem();
        decorate(group, 17);
        group->setZValue(5);
        written << group << picture;
        break;
    }
    }
    // Items with a parent are left out, as they go when their root is deleted.
    for (GraphicsItem* item : std::as_const(written)) {
        if (!item->parentGraphicsItem())
            owned << item;
    }
    return written;
}

QByteArray TestItemStream::written(const QList<GraphicsItem*>& items, int options)
{
    // Each call starts with an empty array, so the end offsets in the records count from zero, as
    // a reader of the array expects.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    loader.writeItems(out, items, options);
    return bytes;
}

void TestItemStream::read(const QByteArray& bytes, int count, ReadItems& result, const QString& version)
{
    // A stream made from a const array only reads, so the same bytes can be read again. The
    // version has to be set before the first field is read.
    QDataStream in(bytes);
    in.setVersion(streamVersion);
    result.ok = loader.readItems(version, in, count, result.items);
}

void TestItemStream::roundTrip_data()
{
    QTest::addColumn<int>("scene");
    QTest::newRow("image: crop, image transform, flags, playback") << int(EveryImageField);
    QTest::newRow("notes: html, fixed size, style, background") << int(NoteFields);
    QTest::newRow("drawing: three pen styles") << int(DrawingPens);
    QTest::newRow("groups: colour and lock mode") << int(GroupModes);
    QTest::newRow("four deep, rotated and mirrored") << int(NestedTransforms);
    QTest::newRow("written from inside transformed parents") << int(WrittenFromInside);
    QTest::newRow("order keys of one and of 999 limbs") << int(OrderKeys);
    QTest::newRow("z relative to the lowest") << int(MixedDepths);
}

void TestItemStream::roundTrip()
{
    QFETCH(int, scene);
    const QList<GraphicsItem*> items = buildScene(Scene(scene));
    const QByteArray bytes = written(items, 0);

    ReadItems result;
    read(bytes, int(items.size()), result);
    QVERIFY(result.ok);
    // The originals are described relative to their lowest z, the copies relative to 0.0, since
    // the shift was already applied when writing.
    QCOMPARE(describeAll(result.topLevel(), 0.0), describeAll(items, lowestZOf(items)));

    // Parents come before their children.
    for (qsizetype i = 0; i < result.items.size(); ++i) {
        if (GraphicsItem* parent = result.items[i]->parentGraphicsItem())
            QVERIFY(result.items.indexOf(parent) < i);
    }
    // Each written item is followed by all of its descendants, the same order the reader returns.
    // The loop below relies on this when it pairs the two lists by index.
    QList<GraphicsItem*> all;
    for (GraphicsItem* item : items)
        all << item << item->childGraphicsItems(true);
    QCOMPARE(result.items.size(), all.size());

    // Sources and display sizes reach the loader's maps; notes come back without a text colour.
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (auto* original = qobject_cast<GraphicsImageItem*>(all[i])) {
            auto* copy = qobject_cast<GraphicsImageItem*>(result.items[i]);
            QVERIFY(copy);
            // The maps are keyed by the pointer of the item that was read, so they have to be
            // asked before the result is deleted.
            QCOMPARE(loader.loadedImageSources().value(copy), original->source());
            QVERIFY(!original->source().isEmpty());
            QCOMPARE(loader.loadedImageSizes().value(copy), original->size());
            QVERIFY(original->size().isValid());
        } else if (auto* note = qobject_cast<GraphicsTextItem*>(result.items[i])) {
            QVERIFY(!note->textColor().isValid());
        }
    }
    // The description only shows that copy and original agree. The literal 3 also shows that the
    // original had taken the frame it was given.
    if (scene == EveryImageField)
        QCOMPARE(qobject_cast<GraphicsImageItem*>(result.items.first())->currentFrame(), 3);
}

void TestItemStream::handWrittenRecords_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::newRow("as written") << QByteArray();
    // The extra bytes are appended to the body before its length is taken, so the end offset
    // covers them. A reader that went on from the last field it knows, instead of seeking to the
    // end, would take them for the next record.
    QTest::newRow("with fields of a later writer") << fields(qint32(77), QStringLiteral("later"), 1.5);
}

void TestItemStream::handWrittenRecords()
{
    QFETCH(QByteArray, extra);
    QPainterPath crop;
    crop.addRect(QRectF(1, 2, 30, 40));
    const QTransform transform = QTransform().rotate(12).translate(3, 4);
    const BigRational order = BigRational(5) / BigRational(7);

    QByteArray stream;
    // The first qint32(2) after the size is the number of children; the fields from the playback
    // state on form a tail that recordsWithoutTail leaves out. The playback state 3 is expected
    // back as Playing.
    appendRecord(stream, fields(QStringLiteral("GraphicsImageItem"), QStringLiteral("src.png"), QStringLiteral("Pic"),
                                0.5f, transform, qint32(42), 7.5, QTransform::fromTranslate(-4, -5), crop,
                                qint32(GraphicsImageItem::Grayscale), true, QSize(300, 200), qint32(2), qint32(3),
                                1.75f, qint32(6), order, true, QStringLiteral("image comment"))
                             + extra);
    appendRecord(stream, fields(QStringLiteral("GraphicsTextItem"), QStringLiteral("plain"), QTransform::fromScale(2, 2),
                                qint32(43), 1.0, QColor(Qt::red), QColor(1, 2, 3, 4), qint32(0),
                                QStringLiteral("<b>rich</b>"), QSizeF(120, 60), QStringLiteral("Note"), BigRational(2),
                                false, QStringLiteral("note comment"), qint32(GraphicsTextItem::Compact))
                             + extra);
    appendRecord(stream, fields(QStringLiteral("GraphicsGroupItem"), QTransform(), qint32(44), 2.0,
                                QStringLiteral("Group"), BigRational(3), true, QString(), QColor(9, 8, 7), qint32(0),
                                qint32(GraphicsGroupItem::Open))
                             + extra);
    // The tail stops after an empty rich text, so fixed size, name and the rest are missing here,
    // which the reader has to accept.
    appendRecord(stream, fields(QStringLiteral("GraphicsTextItem"), QStringLiteral("second"), QTransform(), qint32(45),
                                0.0, QColor(), QColor(), qint32(0), QString()));

    ReadItems result;
    // Two top-level records are asked for and four items come back, because the image brings its
    // two children along.
    read(stream, 2, result);
    QVERIFY(result.ok);
    QCOMPARE(result.items.size(), 4);

    auto* picture = qobject_cast<GraphicsImageItem*>(result.items[0]);
    QVERIFY(picture);
    QCOMPARE(picture->name(), QStringLiteral("Pic"));
    QCOMPARE(picture->itemOpacity(), 0.5f);
    QCOMPARE(picture->transform(), transform);
    QCOMPARE(picture->getId(), 42);
    QCOMPARE(picture->zValue(), 7.5);
    QCOMPARE(picture->imageTransform(), QTransform::fromTranslate(-4, -5));
    QCOMPARE(picture->cropPath(), crop);
    QCOMPARE(picture->imageFlags(), int(GraphicsImageItem::Grayscale));
    QCOMPARE(picture->playbackState(), GraphicsImageItem::Playing);
    QCOMPARE(picture->playbackSpeed(), 1.75f);
    QCOMPARE(picture->currentFrame(), 6);
    QCOMPARE(picture->orderValue(), order);
    QVERIFY(picture->isLocked());
    QCOMPARE(picture->comment(), QStringLiteral("image comment"));
    QCOMPARE(loader.loadedImageSources().value(picture), QStringLiteral("src.png"));
    QCOMPARE(loader.loadedImageSizes().value(picture), QSize(300, 200));

    // The image's two children: the note and the group after it, each read after seeking past
    // whatever its parent's record holds beyond the known fields.
    auto* note = qobject_cast<GraphicsTextItem*>(result.items[1]);
    QVERIFY(note);
    QCOMPARE(note->parentGraphicsItem(), picture);
    QCOMPARE(note->toHtml(), QStringLiteral("<b>rich</b>"));
    QCOMPARE(note->fixedSize(), QSizeF(120, 60));
    QCOMPARE(note->name(), QStringLiteral("Note"));
    QCOMPARE(note->noteStyle(), GraphicsTextItem::Compact);
    QCOMPARE(note->backgroundColor(), QColor(1, 2, 3, 4));
    // The record holds red, but it also holds rich text, and then the text colour is not applied.
    // recordsWithoutTail covers the record without rich text, where it is.
    QVERIFY(!note->textColor().isValid());
    QCOMPARE(note->comment(), QStringLiteral("note comment"));
    QCOMPARE(note->transform(), QTransform::fromScale(2, 2));

    auto* group = qobject_cast<GraphicsGroupItem*>(result.items[2]);
    QVERIFY(group);
    QCOMPARE(group->parentGraphicsItem(), picture);
    QCOMPARE(group->lockMode(), GraphicsGroupItem::Open);
    QCOMPARE(group->color(), QColor(9, 8, 7));
    QCOMPARE(group->orderValue(), BigRational(3));

    // The second top-level record is the one after the image's children.
    QVERIFY(!result.items[3]->parentGraphicsItem());
    QCOMPARE(result.items[3]->getId(), 45);
}

void TestItemStream::recordsWithoutTail_data()
{
    QTest::addColumn<QColor>("textColor");
    QTest::addColumn<QColor>("backgroundColor");
    QTest::addColumn<QColor>("expectedText");
    QTest::addColumn<QColor>("expectedBackground");
    const QColor invalid;
    // Both old defaults are matched exactly. The second row differs by one step in a single
    // channel, 121 instead of 122 and 52 instead of 51, and that is already a chosen colour.
    QTest::newRow("old default colours are not applied")
        << QColor(122, 122, 122, 255) << QColor(0, 0, 0, 51) << invalid << invalid;
    QTest::newRow("chosen colours are applied")
        << QColor(122, 122, 121, 255) << QColor(0, 0, 0, 52) << QColor(122, 122, 121, 255) << QColor(0, 0, 0, 52);
}

void TestItemStream::recordsWithoutTail()
{
    QFETCH(QColor, textColor);
    QFETCH(QColor, backgroundColor);
    QFETCH(QColor, expectedText);
    QFETCH(QColor, expectedBackground);

    QByteArray stream;
    // The last field is the child count, 2 here, so one requested record yields three items. What
    // would follow it has to take its default: no playback, speed 1, an unlocked item and a
    // default order key.
    appendRecord(stream, fields(QStringLiteral("GraphicsImageItem"), QStringLiteral("a.png"), QStringLiteral("A"),
                                1.0f, QTransform(), qint32(1), 0.0, QTransform(), QPainterPath(), qint32(0), false,
                                QSize(), qint32(2)));
    appendRecord(stream, fields(QStringLiteral("GraphicsTextItem"), QStringLiteral("old note"), QTransform(), qint32(2),
                                0.0, textColor, backgroundColor, qint32(0)));
    appendRecord(stream, fields(QStringLiteral("GraphicsGroupItem"), QTransform(), qint32(3), 0.0, QString(),
                                BigRational(), false, QString(), QColor(), qint32(0)));

    ReadItems result;
    read(stream, 1, result);
    QVERIFY(result.ok);
    QCOMPARE(result.items.size(), 3);

    auto* picture = qobject_cast<GraphicsImageItem*>(result.items[0]);
    QCOMPARE(picture->playbackState(), GraphicsImageItem::NoPlayback);
    QCOMPARE(picture->playbackSpeed(), 1.0f);
    QCOMPARE(picture->orderValue(), BigRational());
    QVERIFY(!picture->isLocked());
    // Without the has-size flag the display size stays unknown.
    QVERIFY(!loader.loadedImageSizes().contains(picture));
    QCOMPARE(loader.loadedImageSources().value(picture), QStringLiteral("a.png"));

    auto* note = qobject_cast<GraphicsTextItem*>(result.items[1]);
    QCOMPARE(note->toPlainText(), QStringLiteral("old note"));
    QCOMPARE(note->textColor(), expectedText);
    QCOMPARE(note->backgroundColor(), expectedBackground);
    QCOMPARE(note->noteStyle(), GraphicsTextItem::Compact);
    // A size of -1 by -1 means that no size is fixed.
    QCOMPARE(note->fixedSize(), QSizeF(-1, -1));
    QVERIFY(note->toHtml().contains(QStringLiteral("font-size:12px")));

    QCOMPARE(qobject_cast<GraphicsGroupItem*>(result.items[2])->lockMode(), GraphicsGroupItem::Closed);
}

void TestItemStream::olderGenerations_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QByteArray>("imageFields");
    QTest::addColumn<QTransform>("imageTransform");
    QTest::addColumn<QPainterPath>("cropPath");
    QTest::addColumn<int>("flags");

    const QPolygonF polygon({ QPointF(0, 0), QPointF(10, 0), QPointF(10, 5) });
    const QByteArray common = fields(QStringLiteral("GraphicsImageItem"), QStringLiteral("old.png"),
                                     QStringLiteral("Old"), 0.75f, QTransform::fromTranslate(9, 9), qint32(5), 2.0);
    // The old offset becomes a translation the other way: (3, 4) turns into (-3, -4). This
    // generation has no flags field, so Bilinear is expected although nothing in the bytes says
    // so.
    QTest::newRow("1.6: offset and polygon")
        << QStringLiteral("1.6") << common + fields(QPointF(3, 4), polygon) << QTransform::fromTranslate(-3, -4)
        << polygonPath(polygon) << int(GraphicsImageItem::Bilinear);
    QTest::newRow("1.7: offset, polygon and flags")
        << QStringLiteral("1.7") << common + fields(QPointF(-2, 8), polygon, qint32(GraphicsImageItem::Grayscale))
        << QTransform::fromTranslate(2, -8) << polygonPath(polygon) << int(GraphicsImageItem::Grayscale);
    QPainterPath crop;
    crop.addEllipse(0, 0, 8, 6);
    QTest::newRow("1.8: image transform and crop path")
        << QStringLiteral("1.8") << common + fields(QTransform::fromScale(2, 3), crop, qint32(0))
        << QTransform::fromScale(2, 3) << crop << 0;
}

void TestItemStream::olderGenerations()
{
    QFETCH(QString, version);
    QFETCH(QByteArray, imageFields);
    QFETCH(QTransform, imageTransform);
    QFETCH(QPainterPath, cropPath);
    QFETCH(int, flags);

    // An image with one note child, records without end offsets.
    const QByteArray stream = imageFields + fields(qint32(1)) +
        fields(QStringLiteral("GraphicsTextItem"), QStringLiteral("child"), QTransform(), qint32(6), 1.0,
               QColor(122, 122, 122), QColor(Qt::yellow), qint32(0));

    ReadItems result;
    read(stream, 1, result, version);
    QVERIFY(result.ok);
    QCOMPARE(result.items.size(), 2);
    auto* picture = qobject_cast<GraphicsImageItem*>(result.items[0]);
    QVERIFY(picture);
    QCOMPARE(picture->name(), QStringLiteral("Old"));
    QCOMPARE(picture->itemOpacity(), 0.75f);
    QCOMPARE(picture->transform(), QTransform::fromTranslate(9, 9));
    QCOMPARE(picture->getId(), 5);
    QCOMPARE(picture->imageTransform(), imageTransform);
    QCOMPARE(picture->cropPath(), cropPath);
    QCOMPARE(picture->imageFlags(), flags);
    QCOMPARE(loader.loadedImageSources().value(picture), QStringLiteral("old.png"));
    auto* note = qobject_cast<GraphicsTextItem*>(result.items[1]);
    QVERIFY(note);
    QCOMPARE(note->parentGraphicsItem(), picture);
    QVERIFY(!note->textColor().isValid());
    QCOMPARE(note->backgroundColor(), QColor(Qt::yellow));

    // Drawings and groups came later: the old generations have no such records.
    const QByteArray group = fields(QStringLiteral("GraphicsGroupItem"), QTransform(), qint32(1), 0.0, QString(),
                                    BigRational(), false, QString(), QColor(), qint32(0));
    ReadItems refused;
    // The same record is accepted in the newer layout, where an end offset precedes it. Here the
    // class name alone must make the read fail, with nothing handed back.
    read(group, 1, refused, version);
    QVERIFY(!refused.ok);
    QVERIFY(refused.items.isEmpty());
}

void TestItemStream::unknownClass()
{
    auto note = [](qint32 id) {
        return fields(QStringLiteral("GraphicsTextItem"), QStringLiteral("n"), QTransform(), id, 0.0, QColor(),
                      QColor(), qint32(0), QStringLiteral("n"));
    };
    QByteArray stream;
    // The group announces three children: note 2, the unknown record and note 4. Note 5 would be
    // the second top-level item.
    appendRecord(stream, fields(QStringLiteral("GraphicsGroupItem"), QTransform(), qint32(1), 0.0, QString(),
                                BigRational(), false, QString(), QColor(), qint32(3), qint32(1)));
    appendRecord(stream, note(2));
    appendRecord(stream, fields(QStringLiteral("GraphicsFutureItem"), qint32(5), qint32(0)));
    appendRecord(stream, note(4));
    appendRecord(stream, note(5));

    ReadItems result;
    read(stream, 2, result);
    // The read counts as a success but ends at the unknown record. Notes 4 and 5 are not returned,
    // although their bytes are intact.
    QVERIFY(result.ok);
    QCOMPARE(result.items.size(), 2);
    QCOMPARE(result.items[0]->getId(), 1);
    QCOMPARE(result.items[1]->getId(), 2);
    QCOMPARE(result.items[1]->parentGraphicsItem(), result.items[0]);

    // At the top level the record itself is lost: the read fails.
    QByteArray top;
    appendRecord(top, note(1));
    appendRecord(top, fields(QStringLiteral("GraphicsFutureItem"), qint32(0)));
    const int before = liveObjects;
    ReadItems failed;
    read(top, 2, failed);
    QVERIFY(!failed.ok);
    QVERIFY(failed.items.isEmpty());
    // Compared while the failed result still exists. Its list is empty, so the note that was read
    // before the unknown record must have been deleted by the loader itself.
    QCOMPARE(liveObjects, before);
}

void TestItemStream::writerOptions()
{
    const QList<GraphicsItem*> items = buildScene(NestedTransforms);
    GraphicsItem* outer = items.first();

    ReadItems bare;
    read(written(items, ItemStreamLoader::NoChildren), 1, bare);
    QVERIFY(bare.ok);
    QCOMPARE(bare.items.size(), 1);
    QCOMPARE(bare.items.first()->getId(), outer->getId());

    // A scene file keeps only the note children of top-level items and fills in the note colours.
    auto* note = new GraphicsTextItem();
    decorate(note, 20);
    note->setParentItem(outer);
    auto* coloured = new GraphicsTextItem();
    decorate(coloured, 21);
    coloured->setTextColor(QColor(1, 1, 1));
    coloured->setBackgroundColor(QColor(2, 2, 2));
    coloured->setParentItem(outer);
    // The defaults only fill in for colours a note does not have: the first note takes both, the
    // second keeps its own. They stay set in the shared loader after this test.
    loader.setDefaultNoteColors(QColor(200, 201, 202), QColor(10, 11, 12, 13));
    const QByteArray scene = written(items, ItemStreamLoader::SceneFile);

    ReadItems notesOnly;
    read(scene, 1, notesOnly);
    QVERIFY(notesOnly.ok);
    // The outer group and its two new notes. The inner group is dropped with everything below it,
    // including the note deep inside.
    QCOMPARE(notesOnly.items.size(), 3);
    QCOMPARE(notesOnly.items[1]->getId(), note->getId());
    QCOMPARE(notesOnly.items[2]->getId(), coloured->getId());
    QCOMPARE(qobject_cast<GraphicsTextItem*>(notesOnly.items[1])->backgroundColor(), QColor(10, 11, 12, 13));

    // The colours as the two note records hold them.
    QDataStream in(scene);
    in.setVersion(streamVersion);
    qint64 end = 0;
    in >> end;
    in.device()->seek(end);
    QCOMPARE(noteRecordColours(in), qMakePair(QColor(200, 201, 202), QColor(10, 11, 12, 13)));
    QCOMPARE(noteRecordColours(in), qMakePair(QColor(1, 1, 1), QColor(2, 2, 2)));

    // The item stream writes the text colour invalid and the background as the note has it.
    QDataStream copy(written({ coloured }, 0));
    copy.setVersion(streamVersion);
    QCOMPARE(noteRecordColours(copy), qMakePair(QColor(), QColor(2, 2, 2)));
}

void TestItemStream::cutStream()
{
    const QList<GraphicsItem*> items = buildScene(NestedTransforms) + buildScene(DrawingPens);
    const QByteArray bytes = written(items, 0);
    const QStringList whole = describeAll(items, lowestZOf(items));
    // The first tree has five lines: two groups, a picture, a note and a drawing. The lowest z is
    // taken over both trees, as the writer did; the first tree's own lowest would shift every z.
    const qsizetype firstTreeLines = describeAll({ items.first() }, lowestZOf(items)).size();

    // The stream is cut after each possible number of bytes, from none to all but the last. The
    // last tree is thus never complete and must not turn up in a successful read.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        const int before = liveObjects;
        {
            ReadItems result;
            read(bytes.left(cut), int(items.size()), result);
            if (result.ok) {
                // Only whole top-level trees: none or the first.
                const QStringList lines = describeAll(result.topLevel(), 0.0);
                QVERIFY2(lines.isEmpty() || lines == whole.mid(0, firstTreeLines), qPrintable(QString::number(cut)));
            } else {
                QVERIFY(result.items.isEmpty());
            }
        }
        QCOMPARE(liveObjects, before);
    }
}

void TestItemStream::flippedBytes_data()
{
    // Each mask is applied to one byte at a time. The highest bit turns small counts negative or
    // huge, while the lowest one makes values that are only slightly wrong.
    QTest::addColumn<int>("mask");
    QTest::newRow("every bit") << 0xFF;
    QTest::newRow("lowest bit") << 0x01;
    QTest::newRow("highest bit") << 0x80;
}

void TestItemStream::flippedBytes()
{
    QFETCH(int, mask);
    const QList<GraphicsItem*> items = buildScene(NestedTransforms) + buildScene(EveryImageField);
    const QByteArray bytes = written(items, 0);
    for (qsizetype offset = 0; offset < bytes.size(); ++offset) {
        // Every round starts from the intact bytes, so exactly one byte is damaged. The read may
        // still succeed, for instance when the byte was a letter of a name; what has to hold is
        // that a failure returns nothing and that no item is left over.
        QByteArray damaged = bytes;
        damaged[offset] = char(damaged[offset] ^ mask);
        const int before = liveObjects;
        {
            ReadItems result;
            read(damaged, int(items.size()), result);
            if (!result.ok)
                QVERIFY(result.items.isEmpty());
        }
        QCOMPARE(liveObjects, before);
    }
}

void TestItemStream::hostileCounts_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QString>("version");
    const QString current = QStringLiteral("1.10");

    // Stops right before the child count, so each row can add a count of its own.
    const QByteArray groupHead = fields(QStringLiteral("GraphicsGroupItem"), QTransform(), qint32(1), 0.0, QString(),
                                        BigRational(), false, QString(), QColor());
    QByteArray children;
    appendRecord(children, groupHead + fields(qint32(0x7FFFFFFF)));
    QTest::newRow("child count") << children << current;

    QByteArray strokes;
    appendRecord(strokes, fields(QStringLiteral("GraphicsDrawItem"), QTransform(), qint32(1), 0.0, QString(),
                                 BigRational(), false, QString(), qint32(0x7FFFFFFF)));
    QTest::newRow("stroke count") << strokes << current;

    QByteArray limbs;
    // The two integers stand where the order key belongs: a sign and a limb count near the top of
    // the 64-bit range, with no limbs behind it.
    appendRecord(limbs, fields(QStringLiteral("GraphicsGroupItem"), QTransform(), qint32(1), 0.0, QString(),
                               qint32(1), qint64(0x7FFFFFFFFFFFFFFF)));
    QTest::newRow("limb count") << limbs << current;

    QByteArray name;
    // A string is streamed as its length in bytes followed by its characters. Here the name
    // consists of the length alone, almost 4 GiB of it.
    appendRecord(name, fields(QStringLiteral("GraphicsGroupItem"), QTransform(), qint32(1), 0.0, quint32(0xFFFFFFF0)));
    QTest::newRow("string length") << name << current;

    QByteArray crop;
    appendRecord(crop, fields(QStringLiteral("GraphicsImageItem"), QString(), QString(), 1.0f, QTransform(), qint32(1),
                              0.0, QTransform(), qint32(0x7FFFFFFF)));
    QTest::newRow("path elements") << crop << current;

    // Only the older layouts hold a polygon, so this row names its version. The record has no end
    // offset and stops at the number of points.
    QTest::newRow("polygon points") << fields(QStringLiteral("GraphicsImageItem"), QString(), QString(), 1.0f,
                                              QTransform(), qint32(1), 0.0, QPointF(), quint32(0xFFFFFFFF))
                                     << QStringLiteral("1.7");

    // A path whose curve lacks its data points, which painting would read beyond.
    QByteArray curve = fields(qint32(2), qint32(QPainterPath::MoveToElement), 0.0, 0.0,
                              qint32(QPainterPath::CurveToElement), 1.0, 1.0, qint32(0), qint32(1));
    QByteArray brokenPath;
    appendRecord(brokenPath, fields(QStringLiteral("GraphicsImageItem"), QString(), QString(), 1.0f, QTransform(),
                                    qint32(1), 0.0, QTransform()) + curve);
    QTest::newRow("curve without data") << brokenPath << current;

    // Each group the only child of the one before: far deeper than the stack allows.
    QByteArray deep;
    // Every group promises one child, and the last one's is missing, so the read has to fail. It
    // must do so without a nested call for each of the 20000 levels.
    for (int i = 0; i < 20000; ++i)
        appendRecord(deep, groupHead + fields(qint32(1)));
    QTest::newRow("nesting") << deep << current;
}

void TestItemStream::hostileCounts()
{
    QFETCH(QByteArray, stream);
    QFETCH(QString, version);
    const int before = liveObjects;
    {
        ReadItems result;
        read(stream, 1, result, version);
        QVERIFY(!result.ok);
        QVERIFY(result.items.isEmpty());
    }
    QCOMPARE(liveObjects, before);
}

// Inputs that once stopped the fuzz target; each must read to an end, whether it fails or not.
void TestItemStream::fuzzFindings_data()
{
    QTest::addColumn<QString>("file");
    // An arrow whose curve lies near 1e81: its length was refined without end.
    QTest::newRow("arrow curve far out") << QStringLiteral("itemstream-far-curve.bin");
}

void TestItemStream::fuzzFindings()
{
    QFETCH(QString, file);
    QFile input(QStringLiteral(BRIMLOW_TEST_DATA "/images/") + file);
    QVERIFY(input.open(QIODevice::ReadOnly));
    const int before = liveObjects;
    {
        ReadItems result;
        // Up to 16 top-level records are asked for, and the outcome is left open. What counts is
        // that the call returns, that a failure hands back nothing and that no object remains.
        read(input.readAll(), 16, result);
        if (!result.ok)
            QVERIFY(result.items.isEmpty());
    }
    QCOMPARE(liveObjects, before);
}

// Another process may send transforms that each pass on their own, yet put a child beyond what
// the program places and paints once its groups' are applied.
void TestItemStream::placesBeyondTheRange_data()
{
    QTest::addColumn<QTransform>("group");
    QTest::addColumn<QTransform>("child");
    QTest::addColumn<QTransform>("onBoard");
    const double far = MaximumCoordinate;
    // The child's offset becomes 1e125 * 2e6 = 2e131 on the board, far beyond MaximumCoordinate,
    // and is expected to be held at that limit. The scale of 2e6 is kept.
    QTest::newRow("offset scaled by its group") << QTransform::fromScale(2e6, 2e6) << QTransform::fromTranslate(1e125, 0)
                                                << QTransform(2e6, 0, 0, 2e6, far, 0);
    // The two scales multiply to 4e12, which is expected to come back as 2147483. The last row
    // stays within the range and must not be changed at all.
    QTest::newRow("scale times its group's") << QTransform::fromScale(2e6, 2e6) << QTransform::fromScale(2e6, 2e6)
                                             << QTransform::fromScale(2147483, 2147483);
    QTest::newRow("ordinary") << QTransform::fromTranslate(10, 20) << QTransform::fromScale(2, 3)
                              << QTransform(2, 0, 0, 3, 10, 20);
}

void TestItemStream::placesBeyondTheRange()
{
    QFETCH(QTransform, group);
    QFETCH(QTransform, child);
    QFETCH(QTransform, onBoard);
    auto* outer = new GraphicsGroupItem();
    owned << outer;
    outer->setTransform(group);
    auto* drawing = new GraphicsDrawItem();
    drawing->setStrokes({ stroke(GraphicsDrawItem::Solid, QColor(Qt::green), 3) });
    drawing->setParentItem(outer);
    drawing->setTransform(child);

    ReadItems result;
    read(written({ outer }, 0), 1, result);
    // A place out of range does not make the read fail: the items come back, with the child's
    // place limited.
    QVERIFY(result.ok);
    QCOMPARE(result.items.size(), 2);
    const QTransform global = result.items[1]->globalTransform();
    // The six entries that place, turn and scale an item; the projective ones are not compared.
    const double values[] = { global.m11(), global.m12(), global.m21(), global.m22(), global.dx(), global.dy() };
    const double wanted[] = { onBoard.m11(), onBoard.m12(), onBoard.m21(), onBoard.m22(), onBoard.dx(), onBoard.dy() };
    // The tolerance grows with the expected value, since limiting and multiplying back costs some
    // last digits: for 2147483 it is about 0.002. Below 1 it stays at 1e-9, so that an expected
    // zero can be met.
    for (int i = 0; i < 6; ++i)
        QVERIFY2(std::abs(values[i] - wanted[i]) <= 1e-9 * std::max(1.0, std::abs(wanted[i])),
                 qPrintable(QStringLiteral("entry %1: %2 instead of %3").arg(i).arg(values[i], 0, 'g', 17).arg(wanted[i], 0, 'g', 17)));
}

// Supplies main and runs the private slots in the order they are declared. The moc file has to be
// included below, because a class with Q_OBJECT is defined in this source file rather than in a
// header.
QTEST_MAIN(TestItemStream)
#include "tst_itemstream.moc"
