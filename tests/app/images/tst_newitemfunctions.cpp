/*
 * Runs the two functions that bring new items into a scene: one stores rows for a list of items,
 * the other draws an image item into a picture. The storing test builds a small tree of groups,
 * lets a callback decline some and fake rows refuse others, then checks what was stored, what was
 * prepared, the errors, and which items still live. The drawing tests put a generated PNG into the
 * image cache held by the fixture, show it through a turned and cropped item, and compare the
 * result with known pixels or with a drawing made in one go. The cache is built once before the
 * test functions run and is shared by them.
 */
#include "helper_CacheFixture.h"
#include "helper_FakeSceneSerializer.h"
#include "helper_ImageFixtures.h"

#include "core/ErrorCodes.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/NewItemFunctions.h"
#include "reading/DecodeBudget.h"
#include "scene/GraphicsGroupItem.h"

#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QtTest>

#include <memory>

namespace {

// Item rows that get ids from 500 on, refusing the items of the chosen names.
class RefusingItemRows : public FakeSceneSerializer
{
public:
    Result<qint64> storeItems(GraphicsItem* item, qint64 itemId) override
    {
        // Noted before the refusal is decided, so the check on requested ids covers refused items
        // as well.
        requested.append(itemId);
        if (refused.contains(item->name()))
            return Error(ErrorCodes::sqliteerr, QList<QVariant> { QVariant(QStringLiteral("refused ") + item->name()) });
        // The first item stored gets 500; a refusal returns earlier and uses up no id.
        return nextId++;
    }

    QSet<QString> refused;
    QList<qint64> requested;
    qint64 nextId = 500;
};

// With a parent, the group belongs to it and is deleted along with it. Without one, it has no
// owner until somebody deletes it.
GraphicsGroupItem* namedGroup(const QString& name, GraphicsItem* parent = nullptr)
{
    auto* group = new GraphicsGroupItem();
    group->setName(name);
    if (parent)
        group->setParentItem(parent);
    return group;
}

// Columns 0 to 9 are red, 10 to 19 green and so on; the bound keeps any x outside the picture on
// the first or last stripe. Column 15 gives index 1, green, and column 24 gives index 2, blue.
QColor stripeColour(int x)
{
    static const QColor stripes[] = { Qt::red, Qt::green, Qt::blue, Qt::yellow };
    return stripes[qBound(0, x / 10, 3)];
}

} // namespace

class tst_newitemfunctions : public QObject
{
    Q_OBJECT

    std::unique_ptr<CacheFixture> caches;

private Q_SLOTS:
    void initTestCase() { caches = std::make_unique<CacheFixture>(); }
    void cleanupTestCase() { caches.reset(); }

    // Names in the expected columns stand in input order, because the lists are compared element
    // by element. An item is prepared when the callback is asked about it, so one that is declined
    // or refused still counts as prepared, while the children of a dropped parent do not. Only
    // refusals add to the errors: in the last row, declining b adds none, while a and c1 make 2.
    void storeNewItems_data()
    {
        QTest::addColumn<QStringList>("declined");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QStringList>("expectedStored");
        QTest::addColumn<QStringList>("expectedPrepared");
        QTest::addColumn<int>("expectedErrors");

        const QStringList everything { "a", "a1", "a2", "b", "c", "c1" };
        QTest::newRow("all kept") << QStringList() << QStringList() << everything << everything << 0;
        QTest::newRow("a declined parent takes its children, unprepared")
            << QStringList { "a" } << QStringList() << QStringList { "b", "c", "c1" }
            << QStringList { "a", "b", "c", "c1" } << 0;
        QTest::newRow("a refused store drops the subtree with one error")
            << QStringList() << QStringList { "c" } << QStringList { "a", "a1", "a2", "b" }
            << QStringList { "a", "a1", "a2", "b", "c" } << 1;
        QTest::newRow("a refused child leaves its parent and siblings")
            << QStringList() << QStringList { "a1" } << QStringList { "a", "a2", "b", "c", "c1" } << everything << 1;
        QTest::newRow("declined and refused together")
            << QStringList { "b" } << QStringList { "a", "c1" } << QStringList { "c" }
            << QStringList { "a", "b", "c", "c1" } << 2;
    }

    void storeNewItems()
    {
        QFETCH(QStringList, declined);
        QFETCH(QStringList, refused);
        QFETCH(QStringList, expectedStored);
        QFETCH(QStringList, expectedPrepared);
        QFETCH(int, expectedErrors);

        // a (a1, a2), b, c (c1): parents before their children, as the item stream reads them.
        GraphicsGroupItem* a = namedGroup("a");
        GraphicsGroupItem* a1 = namedGroup("a1", a);
        GraphicsGroupItem* a2 = namedGroup("a2", a);
        GraphicsGroupItem* b = namedGroup("b");
        GraphicsGroupItem* c = namedGroup("c");
        GraphicsGroupItem* c1 = namedGroup("c1", c);
        const QList<GraphicsItem*> items { a, a1, a2, b, c, c1 };
        // These pointers turn null when their item is deleted, which lets the test see what was
        // dropped without touching freed memory.
        QList<QPointer<GraphicsItem>> watched;
        for (GraphicsItem* item : items)
            watched.append(item);

        RefusingItemRows rows;
        rows.refused = QSet<QString>(refused.cbegin(), refused.cend());
        QStringList prepared;
        QList<int> indexes;
        QList<Error> errors;
        const QList<GraphicsItem*> stored = ::storeNewItems(
            items,
            [&](GraphicsItem* item, int index) {
                // Recorded before the answer is given, so declined items appear in the list too.
                prepared.append(item->name());
                indexes.append(index);
                return !declined.contains(item->name());
            },
            rows, errors);

        QStringList storedNames;
        for (GraphicsItem* item : stored) {
            storedNames.append(item->name());
            // An id of 500 or more shows that the id handed out by the rows reached the item
            // itself.
            QVERIFY(item->getId() >= 500);
        }
        QCOMPARE(storedNames, expectedStored);
        QCOMPARE(prepared, expectedPrepared);
        const QStringList order { "a", "a1", "a2", "b", "c", "c1" };
        // The index is the position in the whole input, not a count of the items prepared so far:
        // with a declined, b comes second but must arrive with index 3. An index out of range
        // yields an empty name and fails the comparison.
        for (int i = 0; i < indexes.size(); ++i)
            QCOMPARE(order.value(indexes[i]), prepared[i]);
        QCOMPARE(int(errors.size()), expectedErrors);
        for (qint64 requested : rows.requested)
            QCOMPARE(requested, qint64(-1));

        // Dropped items are gone, with their descendants; kept ones are alive.
        for (const QPointer<GraphicsItem>& item : watched) {
            const QString name = item ? item->name() : QString();
            if (item)
                QVERIFY2(expectedStored.contains(name), qPrintable(name));
        }
        int alive = 0;
        for (const QPointer<GraphicsItem>& item : watched)
            alive += item ? 1 : 0;
        // Every live item was found among the expected names above, so an equal count means
        // exactly the stored items survived.
        QCOMPARE(alive, int(expectedStored.size()));
        // Only items without a parent are deleted here, since they take their children with them
        // and deleting a child as well would free it twice. The list is finished before the first
        // delete, because asking a deleted item for its parent would read freed memory.
        QList<GraphicsItem*> topLevel;
        for (GraphicsItem* item : stored) {
            if (!item->parentGraphicsItem())
                topLevel.append(item);
        }
        qDeleteAll(topLevel);
    }

    void imageItemToImage_data()
    {
        QTest::addColumn<bool>("ellipse");
        QTest::newRow("rectangular crop") << false;
        QTest::newRow("elliptic crop, transparent outside") << true;
    }

    void imageItemToImage()
    {
        QFETCH(bool, ellipse);
        // Four vertical stripes of 10 pixels: red, green, blue, yellow.
        QImage picture(40, 20, QImage::Format_RGB32);
        // The format has no alpha, so any transparency in the result comes from the crop.
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 20; ++y)
                picture.setPixelColor(x, y, stripeColour(x));
        ImageData record;
        record.data = Fixtures::qtEncoded(picture, "png");
        record.format = QStringLiteral("PNG");
        const Result<ResourceHandle> handle = caches->images->cacheImage(record, {}, DecodeContext());
        QVERIFY(handle.isOk());

        GraphicsImageItem item;
        item.setImage(handle.value());
        // Turned a quarter clockwise and centred: image x runs down the item, y to the left.
        item.setImageTransform(QTransform().rotate(90) * QTransform::fromTranslate(10, -20));
        QPainterPath crop;
        if (ellipse)
            crop.addEllipse(QRectF(-10, -5, 20, 10));
        else
            crop.addRect(QRectF(-10, -5, 20, 10));
        item.setCropPath(crop);

        const QImage image = ::imageItemToImage(&item, DecodeContext());
        // The size is that of the crop, one pixel for each item unit, not the 40 by 20 of the
        // picture.
        QCOMPARE(image.size(), QSize(20, 10));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        // Visible: image columns 15 to 24, green above blue.
        QCOMPARE(image.pixelColor(10, 2), QColor(Qt::green));
        QCOMPARE(image.pixelColor(10, 7), QColor(Qt::blue));
        // The centre of the corner pixel is at (-9.5, -4.5), inside the rectangle but outside the
        // ellipse.
        QCOMPARE(image.pixelColor(0, 0).alpha(), ellipse ? 0 : 255);
        QCOMPARE(image.pixelColor(19, 9).alpha(), ellipse ? 0 : 255);
    }

    // A picture of millions of pixels is drawn in parts with the cancel asked between them:
    // the parts meet without a seam, and a cancel gives no picture.
    void largeDrawingIsWholeAndStopsWhenCancelled()
    {
        QImage picture(4096, 2100, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            // Neighbouring pixels differ in every row and column, so a part drawn one pixel off
            // would show in the comparison.
            for (int x = 0; x < picture.width(); ++x)
                line[x] = qRgb(x & 0xff, y & 0xff, (x ^ y) & 0xff);
        }
        ImageData record;
        record.data = Fixtures::qtEncoded(picture, "png");
        record.format = QStringLiteral("PNG");
        const Result<ResourceHandle> handle = caches->images->cacheImage(record, {}, DecodeContext());
        QVERIFY(handle.isOk());
        GraphicsImageItem item;
        item.setImage(handle.value());
        // Turned a little and cut to an ellipse, so that every part draws edges and smooth pixels.
        item.setImageTransform(QTransform::fromTranslate(-2048, -1050) * QTransform().rotate(7));
        QPainterPath crop;
        crop.addEllipse(QRectF(-2000, -1000, 4000, 2000));
        item.setCropPath(crop);
        // Held loaded, so that only the drawing asks the cancel.
        ResourceHandle held = item.imageHandle();
        QVERIFY(!held.data(DecodeContext()).value<QImage>().isNull());

        QImage expected(4000, 2000, QImage::Format_ARGB32_Premultiplied);
        // A new image holds undefined pixels, and those outside the ellipse are never painted, so
        // they must be cleared to compare equal.
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            // Brings the crop's top left corner, (-2000, -1000), to pixel (0, 0).
            painter.translate(2000, 1000);
            item.drawImageInto(&painter, picture, item.size(), QRectF(), false);
        }
        const QImage drawn = ::imageItemToImage(&item, DecodeContext());
        QCOMPARE(drawn.size(), expected.size());
        // The allowed difference is 0, so even a faint seam between parts fails; an empty text
        // means the pictures agree.
        QCOMPARE(Fixtures::premultipliedDifference(drawn, expected, 0), QString());

        // Unchanged in its own format when asked for it only where it is shown whole and unmoved.
        Error error;
        // This item is turned and cropped, so even with the last argument true it has to be drawn.
        QCOMPARE(::imageItemToImage(&item, DecodeContext(), &error, true).format(), QImage::Format_ARGB32_Premultiplied);

        int asked = 0;
        // The first question is answered no and the second yes, so the cancel comes once the work
        // is under way.
        const DecodeContext cancelledSecondTime([&asked] { return ++asked > 1; });
        QVERIFY(::imageItemToImage(&item, cancelledSecondTime, &error).isNull());
        QVERIFY(error.isCancelled());
        // Exactly two questions: the drawing asked again after the first, and stopped at the yes
        // without asking a third time.
        QCOMPARE(asked, 2);
    }
};

QTEST_MAIN(tst_newitemfunctions)
#include "tst_newitemfunctions.moc"
