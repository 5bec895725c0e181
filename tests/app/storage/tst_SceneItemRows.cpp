/*
 * Checks how board items and their images travel between live objects, the serializer's working
 * copy in memory and the database on disk. Rows are written through the serializer's store and
 * update calls, or as plain SQL straight into the file at tempDbPath; syncOffThread flushes what
 * the working copy holds, and loadItems builds items again for comparison. Item rows wait in the
 * working copy until that flush, while image rows are on disk as soon as they are stored and just
 * their deletion marks wait. The tests share one list of recorded asserts, filled through a hook
 * that init installs and cleanup takes out. Two tests near the end drive a real image loader on a
 * thread of its own over the same database.
 */
#include "helper_ItemFixture.h"
#include "helper_SceneMutation.h"
#include "helper_StorageTest.h"

#include "core/GeometryUtils.h"
#include "core/SoftAssert.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageLoader.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/MovieCache.h"
#include "scene/BigRational.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsTextItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "storage/SceneStateData.h"
#include "scene/ToastHandler.h"
#include "storage/VariantCodec.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QGraphicsView>
#include <QScrollBar>
#include <QEventLoop>
#include <QFile>
#include <QMutex>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <QScopeGuard>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QThread>
#include <memory>
#include <tuple>
#include <sys/resource.h>

using AccessMode = SceneSerializer::AccessMode;
using DBType = SceneSerializerSqlite::DBType;

namespace {

// What the working copy holds in one column of a row, read on this thread.
QVariant memoryValue(SceneSerializerSqlite& serializer, const QString& table, qint64 id, const QString& column)
{
    auto handle = serializer.openConnection(DBType::Memory, AccessMode::Read, nullptr, false);
    QSqlQuery query(handle->connection);
    // The column text is pasted into the statement, so an expression such as typeof(name) works as
    // well as a plain column name. A failed statement and an absent row both give an invalid
    // value, while a NULL column gives a valid variant that is null. Callers use the difference:
    // isValid() asks whether there is a row at all, isNull() whether the column was written.
    if (!query.exec(QStringLiteral("SELECT %0 FROM %1 WHERE id=%2").arg(column, table).arg(id)) || !query.next())
        return QVariant();
    return query.value(0);
}

// A failed count gives -1 rather than 0, so a test that expects an empty table cannot pass because
// the statement itself went wrong.
qint64 memoryRowCount(SceneSerializerSqlite& serializer, const QString& table)
{
    auto handle = serializer.openConnection(DBType::Memory, AccessMode::Read, nullptr, false);
    QSqlQuery query(handle->connection);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM %0").arg(table)) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

// The image loader on a thread of its own over a scene database, as the program runs it. The
// items it hands out are moved to the test's thread and deleted with the rig; its notices never
// reach a window.
class LoaderRig
{
public:
    // The member order matters here: toasts is declared before loader and so exists when the
    // loader is handed it. All connections are made before the thread starts, so no signal of the
    // loader can be missed.
    explicit LoaderRig(SceneSerializer& serializer)
        : toasts(nullptr, nullptr)
        , loader(new ImageLoader(serializer, toasts))
    {
        // toastThread is never started, so whatever is queued to toasts stays undelivered. The
        // notices are caught by the direct connection that follows, which runs in whichever thread
        // emits the signal and therefore takes the mutex.
        toasts.moveToThread(&toastThread);
        QObject::connect(&toasts, &ToastHandler::errorQueued, &toasts, [this](const Error& error) {
            QMutexLocker lock(&mutex);
            notices.append(error);
        }, Qt::DirectConnection);
        // The loader has to live in the worker thread so that queued calls to it run there. When
        // the thread finishes it still handles deferred deletions, so the loader is gone by the
        // time wait() returns in the destructor.
        loader->moveToThread(&thread);
        QObject::connect(&thread, &QThread::finished, loader, &QObject::deleteLater);
        QThread* target = QThread::currentThread();
        // An object can be moved to another thread only from the thread it lives in, so this runs
        // directly in the loader's thread and not queued to the test's. The thread to move to is
        // captured beforehand, because currentThread() inside the lambda would name the loader's
        // thread.
        QObject::connect(loader, &BaseLoader::itemGenerated, loader, [this, target](GraphicsItem* item, LoadJob*) {
            QMutexLocker lock(&mutex);
            item->moveToThread(target);
            items.append(item);
        }, Qt::DirectConnection);
        // Answers the loader's request to fill in a text item. As the connection is direct, the
        // text is already set when the loader's emit returns and the loader goes on with the item.
        QObject::connect(loader, &ImageLoader::textItemSetupRequested, loader,
                         [](GraphicsTextItem* item, const QString& text, bool) { item->setPlainText(text); },
                         Qt::DirectConnection);
        thread.start();
    }
    ~LoaderRig()
    {
        // The order is needed: once quit() and wait() are through, no thread can append to items
        // any more, and the list can be walked and deleted without the mutex.
        thread.quit();
        thread.wait();
        qDeleteAll(items);
    }

    // Blocks the test until the loader reports that it has finished. The job lies on this stack
    // frame and the loader gets its address, so the loop below keeps the frame alive while the
    // load runs.
    void run(const LoadSource& source)
    {
        LoadJob job;
        QEventLoop loop;
        // Connected before the load is queued. A load that ends before exec() is entered is not
        // lost, because the queued quit waits in this thread's event queue until the loop picks it
        // up.
        QObject::connect(loader, &BaseLoader::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        // Bounds the wait at sixty seconds, so a load that never reports its end shows up as a
        // warning and as failed checks later in the test rather than as a hung run.
        QTimer::singleShot(60000, &loop, [&loop] {
            qWarning("load did not finish");
            loop.quit();
        });
        QMetaObject::invokeMethod(loader, [this, source, &job] { loader->load(source, &job); }, Qt::QueuedConnection);
        loop.exec();
    }

    // Guards the two lists while the loader's thread may append to them. The tests read them
    // without the lock, after run() has returned.
    QMutex mutex;
    QList<GraphicsItem*> items;
    QList<Error> notices;

private:
    // Gives toasts a thread to belong to, and nothing more. It is declared before toasts because
    // members are destroyed in reverse order, so the handler goes before the thread it was
    // assigned to.
    QThread toastThread;
    ToastHandler toasts;
    QThread thread;
    // Not deleted by the destructor itself: the finished signal of the thread schedules the
    // deletion, as the object lives in that thread.
    ImageLoader* loader;
};

// Lower-case hexadecimal, the form in which the checksum column of the images table holds the
// digest, so the two can be compared as text.
QString md5Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}


// An existing file is truncated by the open. A short write counts as a failure, so a test does not
// go on with half a picture.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// A slot whose name ends in _data fills the table for the slot of the same name, which then runs
// once per row. init and cleanup run around each of these rows, and each test makes its own
// DiskFixture, so no row sees what another one stored.
class TestSceneItemRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The hook gets the mutex along with the list because soft asserts may be raised on the worker
    // threads that several tests start.
    void init() { recordAsserts(asserts, assertMutex); }
    // An empty hook replaces the recording one, so an assert raised between two tests is not
    // written into this object's list.
    void cleanup() { setAssertHook({}); }

    void sceneStateFromScene()
    {
        GridHandler grid;
        GraphicsScene scene(nullptr, nullptr, &grid);
        QGraphicsView view(&scene);
        view.resize(200, 150);
        view.setTransform(QTransform::fromScale(0.5, 0.5).rotate(30));

        // The three items have ids 3, 7 and 12 and depths 5, -2 and -10. The child has both the
        // highest id and the lowest depth, so it shows whether children count for the next id and
        // whether they leak into the list of top-level items.
        auto* group = new GraphicsGroupItem;
        group->setId(3);
        group->setZValue(5);
        auto* top = new PlainItem;
        top->setId(7);
        top->setZValue(-2);
        auto* child = new PlainItem;
        child->setId(12);
        child->setZValue(-10);
        scene.addItem(group, false);
        scene.addItem(top, false);
        child->setParentItem(group);
        scene.addItem(child, false);
        scene.setSceneRect(-1000, -800, 4000, 3000);
        // The range of the scroll bar follows the scene rectangle, so the position is set after
        // setSceneRect(). A value set earlier could be clamped or moved by the new range.
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->minimum() + 7);

        const SceneStateData state = SceneStateData::fromScene(&scene);
        // The child's id counts although it is no top-level item.
        QCOMPARE(state.nextItemId, 13);
        // Top-level items come in ascending depth: -2 before 5, although the group was added
        // first. The child with depth -10 would head the list if children were included.
        QCOMPARE(state.topLevelItems, (QList<GraphicsItem*> { top, group }));
        QCOMPARE(state.sceneRect, QRectF(-1000, -800, 4000, 3000));
        QCOMPARE(state.viewTransform, view.transform());
        QCOMPARE(state.horizontalScroll, view.horizontalScrollBar()->value());
        QCOMPARE(state.verticalScroll, view.verticalScrollBar()->value());
        // fromScene() makes no thumbnail, and the state counts as valid without one.
        QVERIFY(state.thumbnail.isNull());
        QVERIFY(state.isValid());
    }

    void sceneStateValidity_data()
    {
        QTest::addColumn<qint64>("nextItemId");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<bool>("valid");
        // A valid state needs a next id of at least 0 and a rectangle with a positive width and
        // height. A state filled with nothing fails on both counts, and the rows below break one
        // condition at a time.
        QTest::newRow("defaults") << qint64(-1) << QRectF() << false;
        QTest::newRow("empty scene with a rectangle") << qint64(0) << QRectF(0, 0, 10, 10) << true;
        QTest::newRow("zero width") << qint64(4) << QRectF(0, 0, 0, 10) << false;
        QTest::newRow("negative height") << qint64(4) << QRectF(0, 0, 10, -1) << false;
        QTest::newRow("unset id") << qint64(-1) << QRectF(0, 0, 10, 10) << false;
        // The sum is made in 64 bits: 1 + 2147483647 gives 2147483648, which a 32-bit id would
        // turn negative and so take for unset.
        QTest::newRow("id beyond 32 bits") << qint64(1) + std::numeric_limits<qint32>::max() << QRectF(0, 0, 1, 1) << true;
    }

    void sceneStateValidity()
    {
        QFETCH(qint64, nextItemId);
        QFETCH(QRectF, rect);
        SceneStateData state;
        state.nextItemId = nextItemId;
        state.sceneRect = rect;
        QTEST(state.isValid(), "valid");
    }

    void sceneStateOfAnEmptyUnviewedScene()
    {
        GridHandler grid;
        GraphicsScene scene(nullptr, nullptr, &grid);
        scene.setSceneRect(0, 0, 50, 50);
        const SceneStateData state = SceneStateData::fromScene(&scene);
        // With no items the next id is 0, one past a highest id of -1, and with no view the
        // transform is the identity. Such a state is still valid.
        QCOMPARE(state.nextItemId, 0);
        QVERIFY(state.topLevelItems.isEmpty());
        QVERIFY(state.viewTransform.isIdentity());
        QVERIFY(state.isValid());
    }


    void eachKindRoundTrips_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("kindTable");
        QTest::newRow("image") << "image" << "items_images";
        QTest::newRow("note") << "note" << "items_notes";
        QTest::newRow("drawing") << "drawing" << "items_drawings";
        QTest::newRow("group") << "group" << "items_groups";
        // The table name is a null string, not an empty one: the test asks isNull() to tell that
        // this kind has a row in items and none in a kind table.
        QTest::newRow("plain item") << "plain" << QString();
    }

    // Each kind inside a group, so that the parent column travels too.
    void eachKindRoundTrips()
    {
        QFETCH(QString, kind);
        QFETCH(QString, kindTable);
        DiskFixture f;
        PublishedCaches caches(f);
        QCOMPARE(storeImageOffThread(*f.serializer, embeddedImage("bytes", "a.png")).value(), 0);
        // The number given to makeItem ends up in the name, as in "Näme 2"; the ids come from the
        // order of storing. The group is stored first and gets 0, the item under test gets 1, and
        // its parent column must therefore hold 0.
        std::unique_ptr<GraphicsItem> parent(makeItem("group", 1));
        GraphicsItem* item = makeItem(kind, 2);
        item->setParentItem(parent.get());
        QVERIFY(storeWithId(*f.serializer, parent.get()).isOk());
        QVERIFY(storeWithId(*f.serializer, item).isOk());
        QCOMPARE(item->getId(), 1);
        QVERIFY(syncOffThread(*f.serializer).isOk());

        // The rows on disk, column by column.
        PlainDb plain(f.serializer->tempDbPath(), true);
        // A child names its parent's id, and an item without a parent holds -1. The column cannot
        // use 0 for "none", because 0 is the first id handed out, here that of the group.
        QCOMPARE(plain.scalar("SELECT parent FROM items WHERE id=1").toLongLong(), 0);
        QCOMPARE(plain.scalar("SELECT parent FROM items WHERE id=0").toLongLong(), -1);
        QCOMPARE(plain.scalar("SELECT typeof(opacity) FROM items WHERE id=1").toString(), QStringLiteral("real"));
        QCOMPARE(plain.scalar("SELECT locked FROM items WHERE id=1").toInt(), 1);
        QCOMPARE(plain.scalar("SELECT name FROM items WHERE id=1").toString(), QStringLiteral("Näme 2"));
        // Summed over the four kind tables, so the check covers two things: the item has a row in
        // some kind table, and no second table holds a row under the same id.
        int kindRows = 0;
        for (const char* table : { "items_notes", "items_drawings", "items_groups", "items_images" })
            kindRows += plain.scalar(QStringLiteral("SELECT count(*) FROM %0 WHERE id=1").arg(table)).toInt();
        QCOMPARE(kindRows, kindTable.isNull() ? 0 : 1);
        // Storing this note leaves its text colour NULL. pendingStatesAfterTheFlush builds on
        // that: it puts a colour there by hand and checks that later flushes leave it alone.
        if (kind == "note")
            QVERIFY(plain.scalar("SELECT text_color FROM items_notes WHERE id=1").isNull());

        auto loaded = loadItems(*f.serializer);
        QVERIFY(!loaded->error.isSet());
        if (kindTable.isNull()) {
            // An items row alone makes no item.
            QCOMPARE(loaded->ids(), QList<qint64>({ 0 }));
        } else {
            QCOMPARE(loaded->ids(), QList<qint64>({ 0, 1 }));
            QCOMPARE(describe(loaded->items[0]), describe(parent.get()));
            QCOMPARE(describe(loaded->items[1]), describe(item));
        }
        QVERIFY2(asserts.isEmpty(), qPrintable(asserts.join('\n')));
    }

    // Each row has an id and nothing else, so every value read for the items comes from the
    // loader's own defaults. The loop checks what the kinds share, the lines after it what is
    // special to notes, drawings and groups.
    void nullColumnsGiveDefaults()
    {
        DiskFixture f;
        QVERIFY(f.exec("INSERT INTO items(id) VALUES(1),(2),(3)"));
        QVERIFY(f.exec("INSERT INTO items_notes(id) VALUES(1)"));
        QVERIFY(f.exec("INSERT INTO items_drawings(id) VALUES(2)"));
        QVERIFY(f.exec("INSERT INTO items_groups(id) VALUES(3)"));
        auto loaded = loadItems(*f.serializer);
        QVERIFY(!loaded->error.isSet());
        QCOMPARE(loaded->ids(), QList<qint64>({ 1, 2, 3 }));
        // A freshly made note is the yardstick for the text colour, so the test needs no change
        // when the default colour does.
        const GraphicsTextItem defaultNote;
        for (GraphicsItem* item : loaded->items) {
            QVERIFY(item->name().isEmpty());
            QVERIFY(item->transform().isIdentity());
            QVERIFY(item->orderValue() == BigRational(0.0));
            // A depth that is NULL loads as the lowest finite double and not as 0, so such an item
            // lies beneath one with an ordinary stored depth. Its order value is 0 all the same;
            // the two are separate numbers.
            QCOMPARE(item->zValue(), -1.7976931348623157e308);
            QCOMPARE(item->itemOpacity(), 1.0f);
            QVERIFY(!item->isLocked());
            QVERIFY(item->comment().isEmpty());
            QVERIFY(!item->parentGraphicsItem());
        }
        auto* note = qobject_cast<GraphicsTextItem*>(loaded->items[0]);
        QVERIFY(note);
        QCOMPARE(note->textColor(), defaultNote.textColor());
        QVERIFY(!note->backgroundColor().isValid());
        QCOMPARE(int(note->noteStyle()), 0);
        // A width and height of -1 are QSizeF's own invalid size, which here means that the note
        // has no fixed size.
        QCOMPARE(note->fixedSize(), QSizeF(-1, -1));
        QVERIFY(qobject_cast<GraphicsDrawItem*>(loaded->items[1])->strokes().isEmpty());
        auto* group = qobject_cast<GraphicsGroupItem*>(loaded->items[2]);
        QCOMPARE(group->lockMode(), GraphicsGroupItem::Closed);
        QVERIFY(!group->color().isValid());
    }

    // A damaged or hostile file may hold any finite or infinite width: one that no painting can
    // draw is left out, one far wider than the tool makes is narrowed, and what is kept paints.
    void strokeWidthsAreHeldWithinTheToolsRange_data()
    {
        // kept is the number of strokes that survive the load, 0 or 1. Where it is 0 the
        // loadedWidth of the row is not looked at, because the test returns before comparing it.
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("kept");
        QTest::addColumn<double>("loadedWidth");
        const int dotted = GraphicsDrawItem::Dotted;
        const double widest = GraphicsDrawItem::MaxStrokeWidth;
        const double infinity = std::numeric_limits<double>::infinity();
        // A finite width is kept and narrowed however large it is, so 6e307 becomes the widest
        // stroke. Infinite widths and NaN cost the drawing that stroke, whatever its pen style.
        QTest::newRow("dotted 6e307") << 6e307 << dotted << 1 << widest;
        QTest::newRow("dotted +inf") << infinity << dotted << 0 << 0.0;
        QTest::newRow("solid -inf") << -infinity << int(GraphicsDrawItem::Solid) << 0 << 0.0;
        QTest::newRow("arrow NaN") << std::numeric_limits<double>::quiet_NaN() << int(GraphicsDrawItem::Arrow) << 0 << 0.0;
        QTest::newRow("arrow 40000") << 40000.0 << int(GraphicsDrawItem::Arrow) << 1 << widest;
        QTest::newRow("dotted -2") << -2.0 << dotted << 1 << GraphicsDrawItem::MinStrokeWidth;
        // Zero is not raised to the minimum as -2 is. QPen draws a width of 0 as a line one pixel
        // wide at any scale, so it is a drawable width of its own kind.
        QTest::newRow("dotted hairline") << 0.0 << dotted << 1 << 0.0;
        QTest::newRow("dotted 5") << 5.0 << dotted << 1 << 5.0;
    }

    void strokeWidthsAreHeldWithinTheToolsRange()
    {
        QFETCH(double, width);
        QFETCH(int, style);
        QFETCH(int, kept);
        QFETCH(double, loadedWidth);
        GraphicsDrawItem::Stroke stroke;
        stroke.color = QColor(Qt::darkRed);
        stroke.width = width;
        stroke.path.moveTo(0, 0);
        stroke.path.cubicTo(30, -20, 60, 80, 120, 10);
        stroke.penStyle = style;
        stroke.valid = true;
        // Stored as the program stores strokes: the codec's text, as UTF-8 in the column.
        const QByteArray text = variantToString(QVariant::fromValue(QList<GraphicsDrawItem::Stroke> { stroke })).toUtf8();
        DiskFixture f;
        QVERIFY(f.exec("INSERT INTO items(id) VALUES(1)"));
        // Writing the text as a hexadecimal blob cast to TEXT keeps quotes and other special
        // characters in it from ending the SQL literal early. The column still holds text, as it
        // does when the program stores a drawing.
        QVERIFY(f.exec(QStringLiteral("INSERT INTO items_drawings(id, strokes) VALUES(1, CAST(X'%1' AS TEXT))")
                           .arg(QString::fromLatin1(text.toHex()))));
        auto loaded = loadItems(*f.serializer);
        QVERIFY(!loaded->error.isSet());
        QCOMPARE(loaded->items.size(), 1);
        auto* drawing = qobject_cast<GraphicsDrawItem*>(loaded->items.first());
        QVERIFY(drawing);
        const QList<GraphicsDrawItem::Stroke> strokes = drawing->strokes();
        QCOMPARE(strokes.size(), kept);
        // The drawing itself loads even when its one stroke was dropped; there is just nothing
        // left to compare or paint.
        if (kept == 0)
            return;
        QCOMPARE(strokes.first().width, loadedWidth);
        QCOMPARE(strokes.first().penStyle, style);
        // Painted as the window paints it, at the drawing's own scale and fitted into a small view.
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        // No pixel is compared after this. What counts is that painting returns at all with the
        // widths the load let through.
        image.fill(Qt::white);
        QPainter painter(&image);
        drawing->paint(&painter, nullptr, nullptr);
        const QRectF bounds = drawing->boundingRect();
        // Maps the longer side of the drawing to the 64 pixels of the image. Bounds of 1280 by
        // 640, for example, give a scale of 0.05 and fill 64 by 32 pixels; the translation then
        // brings the top left corner to the origin.
        const double scale = 64 / std::max(bounds.width(), bounds.height());
        painter.setTransform(QTransform::fromScale(scale, scale).translate(-bounds.left(), -bounds.top()));
        drawing->paint(&painter, nullptr, nullptr);
        painter.end();
    }

    // Opacities, depths and note sizes outside what the program writes are brought back or taken
    // as missing, never handed to the painter as they are.
    void itemNumbersOutsideTheirRange()
    {
        DiskFixture f;
        // SQLite reads 1e999 as infinity because it is past the largest double. Opacity is clamped
        // to the range 0 to 1, so 7.5 becomes 1 and -3 becomes 0, while item 3 carries ordinary
        // values that must come through unchanged.
        QVERIFY(f.exec("INSERT INTO items(id, opacity, z) VALUES(1, 7.5, 1e999), (2, -3, -1e999), (3, 0.25, 4)"));
        QVERIFY(f.exec("INSERT INTO items_drawings(id) VALUES(1), (2)"));
        // Just the width is infinite, the height of 20 is usable. The size is nevertheless taken
        // as a whole: both numbers are dropped and the note ends up with no fixed size.
        const QByteArray size = variantToString(QSizeF(std::numeric_limits<double>::infinity(), 20)).toUtf8();
        QVERIFY(f.exec(QStringLiteral("INSERT INTO items_notes(id, fixed_size) VALUES(3, CAST(X'%1' AS TEXT))")
                           .arg(QString::fromLatin1(size.toHex()))));
        auto loaded = loadItems(*f.serializer);
        QVERIFY(!loaded->error.isSet());
        QCOMPARE(loaded->ids(), QList<qint64>({ 1, 2, 3 }));
        QCOMPARE(loaded->items[0]->itemOpacity(), 1.0f);
        QCOMPARE(loaded->items[1]->itemOpacity(), 0.0f);
        QCOMPARE(loaded->items[2]->itemOpacity(), 0.25f);
        // An infinite depth counts as missing, as one that is no number does.
        QCOMPARE(loaded->items[0]->zValue(), std::numeric_limits<double>::lowest());
        // Minus infinity is treated as plus infinity is: both give the depth of an item that has
        // none stored, so neither is clamped to the end of the range it lies nearest to.
        QCOMPARE(loaded->items[1]->zValue(), std::numeric_limits<double>::lowest());
        QCOMPARE(loaded->items[2]->zValue(), 4.0);
        auto* note = qobject_cast<GraphicsTextItem*>(loaded->items[2]);
        QVERIFY(note);
        QCOMPARE(note->fixedSize(), QSizeF(-1, -1));
        QVERIFY(std::isfinite(note->boundingRect().width()));
    }

    // Places, scales and rotations past what the program places items at are brought back, nested
    // ones after their groups' too, and the board is painted whole.
    void placesOutsideTheirRange_data()
    {
        // group is the transform of a parent, where the identity stands for no parent at all.
        // stored is the item's own transform as written to its row, and onBoard the global
        // transform expected after the load.
        QTest::addColumn<QTransform>("group");
        QTest::addColumn<QTransform>("stored");
        QTest::addColumn<QTransform>("onBoard");
        const double largest = std::numeric_limits<double>::max();
        const double far = MaximumCoordinate;
        const QTransform none;
        QTest::newRow("1e300 right, above") << none << QTransform::fromTranslate(1e300, -1e300)
                                            << QTransform::fromTranslate(far, -far);
        QTest::newRow("largest double") << none << QTransform::fromTranslate(-largest, largest)
                                        << QTransform::fromTranslate(-far, far);
        QTest::newRow("farthest kept") << none << QTransform(2, 0, 0, 2, far, -far) << QTransform(2, 0, 0, 2, far, -far);
        // The scale is held at 2147483 while the quarter turn, the signs and the offset of 3 and 4
        // stay as they were.
        QTest::newRow("rotated, scaled past the largest scale")
            << none << QTransform(0, 1e300, -1e300, 0, 3, 4) << QTransform(0, 2147483, -2147483, 0, 3, 4);
        QTest::newRow("in a far group") << QTransform::fromTranslate(-1e300, 0) << QTransform::fromTranslate(5, 7)
                                        << QTransform::fromTranslate(-far, 7);
        // Taken alone the child's offset is 1e125, and the group multiplies it to 2e131 on the
        // board. The limit therefore has to be applied to the global place. The scale of 2e6 is
        // below the limit and stays.
        QTest::newRow("offset scaled by its group") << QTransform::fromScale(2e6, 2e6)
                                                    << QTransform::fromTranslate(1e125, -1e125)
                                                    << QTransform(2e6, 0, 0, 2e6, far, -far);
        // Multiplied out, the scales are 4e12 and 8e11. Both are reduced by the same factor, so
        // the larger becomes 2147483 and the other a fifth of that: the item keeps its proportions
        // instead of turning square.
        QTest::newRow("scale times its group's") << QTransform::fromScale(2e6, 2e6) << QTransform::fromScale(2e6, 4e5)
                                                 << QTransform(2147483, 0, 0, 2147483 / 5.0, 0, 0);
        // The group only shifts, so the child's offset of 5 and 6 becomes 105 and 206 and its turn
        // and scale of 2 pass through. This is the control row: nothing in range may be altered.
        QTest::newRow("ordinary in a group") << QTransform::fromTranslate(100, 200) << QTransform(0, 2, -2, 0, 5, 6)
                                             << QTransform(0, 2, -2, 0, 105, 206);
    }

    void placesOutsideTheirRange()
    {
        QFETCH(QTransform, group);
        QFETCH(QTransform, stored);
        QFETCH(QTransform, onBoard);
        // Without a group transform item 2 is written with parent -1. Item 1 is stored either way
        // and is then just another group on the board.
        const bool grouped = !group.isIdentity();
        DiskFixture f;
        {
            PlainDb plain(f.serializer->tempDbPath());
            QSqlQuery items(plain.db());
            QVERIFY(items.prepare("INSERT INTO items(id, parent, transform) VALUES(?, ?, ?)"));
            for (const auto& [id, parent, transform] : { std::tuple(1, -1, group), std::tuple(2, grouped ? 1 : -1, stored) }) {
                items.addBindValue(id);
                items.addBindValue(parent);
                items.addBindValue(variantToString(QVariant(transform)));
                QVERIFY(items.exec());
            }
            QVERIFY(plain.exec("INSERT INTO items_groups(id) VALUES(1)"));
            QVERIFY(plain.exec("INSERT INTO items_drawings(id) VALUES(2)"));
        }
        auto loaded = loadItems(*f.serializer);
        QVERIFY(!loaded->error.isSet());
        GraphicsItem* item = loaded->byId(2);
        QVERIFY(item);
        QCOMPARE(item->parentGraphicsItem() != nullptr, grouped);
        const QTransform global = item->globalTransform();
        // The six entries of an affine transform are compared one by one with a tolerance relative
        // to the wanted value. For 2147483 that allows about 0.002, and for an entry of 0 it
        // allows 1e-9, because the bound never drops below that of 1.
        const double values[] = { global.m11(), global.m12(), global.m21(), global.m22(), global.dx(), global.dy() };
        const double wanted[] = { onBoard.m11(), onBoard.m12(), onBoard.m21(), onBoard.m22(), onBoard.dx(), onBoard.dy() };
        for (int i = 0; i < 6; ++i)
            QVERIFY2(std::abs(values[i] - wanted[i]) <= 1e-9 * std::max(1.0, std::abs(wanted[i])),
                     qPrintable(QStringLiteral("entry %1: %2 instead of %3").arg(i).arg(values[i], 0, 'g', 17).arg(wanted[i], 0, 'g', 17)));

        // The board holding them fits a view whose transform can still be inverted.
        GridHandler grid;
        GraphicsScene scene(nullptr, nullptr, &grid);
        QList<GraphicsItem*> tops;
        for (GraphicsItem* top : loaded->items) {
            if (!top->parentGraphicsItem())
                tops.append(top);
        }
        // Children come along with their parents, so only parentless items are added. The scene
        // deletes whatever it still holds when it is destroyed, and the load deletes its items
        // too; the guard is declared after both and thus empties the scene before either goes.
        scene.addItems(tops, false);
        // The items stay the load's to delete.
        auto release = qScopeGuard([&]() { scene.removeItems(tops); });
        const QRectF bounds = scene.itemsBoundingRect();
        QVERIFY(std::isfinite(bounds.width()) && std::isfinite(bounds.height()));
        // Scales the longest side to 100, and the 1.0 keeps empty bounds from causing a division
        // by zero. The determinant is the square of this factor: bounds 1e200 wide would give
        // 1e-198, whose square is too small for a double and becomes 0, and such a transform has
        // no inverse.
        const double fit = 100 / std::max({ bounds.width(), bounds.height(), 1.0 });
        QVERIFY(QTransform::fromScale(fit, fit).determinant() != 0.0);
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 100, 100), bounds);
        painter.end();
    }

    void pendingStatesAfterTheFlush_data()
    {
        // before is what the working copy holds for note 7 when the operation comes: nothing, a
        // full pending row, or a deletion mark. Each of the three is combined with the four
        // operations.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("succeeds");
        // The disk row's name after the flush; null: no rows left.
        QTest::addColumn<QString>("diskName");

        // Passed as a null string, which the test tells from an empty name by isNull().
        const QString none;
        QTest::newRow("no row, store") << "none" << "store" << true << "stored";
        QTest::newRow("no row, update") << "none" << "update" << true << "updated";
        QTest::newRow("no row, delete") << "none" << "delete" << true << none;
        QTest::newRow("no row, attributes") << "none" << "attributes" << true << "attribute";
        // Storing inserts a new row, so it fails when the working copy already has one under the
        // id. The pending row is left as it was and still reaches the disk, hence the name
        // "pending".
        QTest::newRow("full rows, store") << "full" << "store" << false << "pending";
        QTest::newRow("full rows, update") << "full" << "update" << true << "updated";
        QTest::newRow("full rows, delete") << "full" << "delete" << true << none;
        QTest::newRow("full rows, attributes") << "full" << "attributes" << true << "attribute";
        // A deletion mark is a row too and blocks the insert in the same way. The mark survives
        // the failed call, and the flush removes the note.
        QTest::newRow("deleted, store") << "deleted" << "store" << false << none;
        // A full update replaces the deletion mark, so it brings the item back. Setting single
        // attributes, two rows further on, succeeds but leaves the mark standing, and the item
        // still goes.
        QTest::newRow("deleted, update") << "deleted" << "update" << true << "updated";
        QTest::newRow("deleted, delete") << "deleted" << "delete" << true << none;
        QTest::newRow("deleted, attributes") << "deleted" << "attributes" << true << none;
    }

    void pendingStatesAfterTheFlush()
    {
        QFETCH(QString, before);
        QFETCH(QString, operation);
        QFETCH(bool, succeeds);
        QFETCH(QString, diskName);
        DiskFixture f;
        // On disk: note 7 with a name, a text colour that no write of ours sets, and z 4.
        std::unique_ptr<GraphicsTextItem> note(static_cast<GraphicsTextItem*>(makeItem("note", 0)));
        note->setName("disk");
        note->setZValue(4);
        QVERIFY(storeWithId(*f.serializer, note.get(), 7).isOk());
        QVERIFY(syncOffThread(*f.serializer).isOk());
        // Written on disk behind the serializer's back. The note itself has no stored text colour,
        // so if a flush copied NULL columns this value would vanish.
        QVERIFY(f.exec("UPDATE items_notes SET text_color='#ff00ff00' WHERE id=7"));

        // The sync above has emptied the working copy, so the case "none" needs no step of its own
        // here.
        if (before == "full") {
            note->setName("pending");
            QVERIFY(f.serializer->updateItems(note.get()).isOk());
        } else if (before == "deleted") {
            QVERIFY(f.serializer->setItemsDeleted(note.get()).isOk());
        }

        Result<EmptyResultType> result;
        if (operation == "store") {
            note->setName("stored");
            const Result<qint64> stored = f.serializer->storeItems(note.get(), 7);
            // A store returns the new id as well, which is of no interest here since 7 was asked
            // for. Only its error goes into the result that all four operations share.
            result = stored.error();
        } else if (operation == "update") {
            note->setName("updated");
            result = f.serializer->updateItems(note.get());
        } else if (operation == "delete") {
            result = f.serializer->setItemsDeleted(note.get());
        } else {
            result = f.serializer->updateItemAttributes(note.get(), { "name" }, { QStringLiteral("attribute") });
        }
        QCOMPARE(result.isOk(), succeeds);
        if (!succeeds)
            QCOMPARE(result.error().codeName(), QStringLiteral("sqliteerr"));
        QVERIFY(syncOffThread(*f.serializer).isOk());

        // A deletion has to take the row in items and the one in the kind table. One left over in
        // either would be an items row without a kind, or the reverse.
        if (diskName.isNull()) {
            QCOMPARE(f.scalar("SELECT count(*) FROM items WHERE id=7").toInt(), 0);
            QCOMPARE(f.scalar("SELECT count(*) FROM items_notes WHERE id=7").toInt(), 0);
            return;
        }
        QCOMPARE(f.scalar("SELECT name FROM items WHERE id=7").toString(), diskName);
        // The depth is part of the full rows and absent from a row made by updateItemAttributes.
        // It has to be 4 in both cases, in the second because the flush leaves the disk's value
        // where the working copy has NULL.
        QCOMPARE(f.scalar("SELECT z FROM items WHERE id=7").toDouble(), 4.0);
        // A NULL in the working copy never overwrites what the disk holds.
        QCOMPARE(f.scalar("SELECT text_color FROM items_notes WHERE id=7").toString(), QStringLiteral("#ff00ff00"));
        QCOMPARE(f.scalar("SELECT style FROM items_notes WHERE id=7").toInt(), 1);
        auto loaded = loadItems(*f.serializer);
        auto* loadedNote = qobject_cast<GraphicsTextItem*>(loaded->byId(7));
        QVERIFY(loadedNote);
        QCOMPARE(loadedNote->textColor(), QColor("#ff00ff00"));
    }

    void attributesGoToTheirTables_data()
    {
        // itemsRow and groupRow say which of the two tables gets a row in the working copy from
        // the call, and assertText is the one message expected from the soft assert, empty when
        // none is.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("itemsRow");
        QTest::addColumn<bool>("groupRow");
        QTest::addColumn<QString>("assertText");

        QTest::newRow("kind columns only") << QStringList { "background_color", "lock_mode" }
                                           << QVariantList { "#ff102030", 0 } << false << true << QString();
        QTest::newRow("both tables") << QStringList { "opacity", "lock_mode" } << QVariantList { 0.5, 0 } << true
                                     << true << QString();
        // The name "comment" is a column of items and is written; the other three are reported
        // together and skipped. id and mem_deleted are refused like an unknown name, so an
        // attribute update cannot change an item's id or its deletion mark.
        QTest::newRow("unknown names") << QStringList { "comment", "colour", "mem_deleted", "id" }
                                       << QVariantList { "c", 1, 1, 5 } << true << false
                                       << "Assert (attributeNames.isEmpty()): Not all given attribute names was found "
                                          "in the database! Missing attributes: 'colour', 'mem_deleted', 'id'";
        // The value is refused with an assert, yet the row in items is still created with a NULL
        // depth. That row is harmless to the disk, because the flush passes over NULL.
        QTest::newRow("NULL value") << QStringList { "z" } << QVariantList { QVariant() } << true << false
                                    << "Assert (!isVariantNull(var)): Trying to store NULL value to 'z', this will not "
                                       "work since the flush sorts out NULL values.";
        // A null QString stands for an emptied name. Written as NULL the flush would skip it and
        // the old name would stay on disk, so it has to be stored as an empty text.
        QTest::newRow("null text is an empty text") << QStringList { "name" } << QVariantList { QString() } << true
                                                    << false << QString();
    }

    void attributesGoToTheirTables()
    {
        QFETCH(QStringList, names);
        QFETCH(QVariantList, values);
        QFETCH(bool, itemsRow);
        QFETCH(bool, groupRow);
        QFETCH(QString, assertText);
        DiskFixture f;
        GraphicsGroupItem group;
        group.setId(3);
        group.setZValue(9);
        // Puts the group on disk with depth 9 and leaves the working copy empty, so the row counts
        // taken below show what the one attribute call wrote.
        QVERIFY(f.serializer->updateItems(&group).isOk());
        QVERIFY(syncOffThread(*f.serializer).isOk());

        // Expects a critical message from the assert. Qt Test fails the test if the message does
        // not come, so this checks that it is logged as well as recorded.
        if (!assertText.isEmpty())
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Assert"));
        // The call reports success even when names or values were refused: a refusal is signalled
        // through the assert and not through the result.
        QVERIFY(f.serializer->updateItemAttributes(&group, names, values).isOk());
        QCOMPARE(memoryRowCount(*f.serializer, "items"), qint64(itemsRow));
        QCOMPARE(memoryRowCount(*f.serializer, "items_groups"), qint64(groupRow));
        QCOMPARE(asserts, assertText.isEmpty() ? QStringList() : QStringList { assertText });
        // Only the named columns are written; the rest stays NULL and so leaves the disk alone.
        if (itemsRow) {
            // A column may hold a value only if the test row names it. The depth is the exception,
            // because the one row that names it passes a null value, which must not be stored.
            for (const QString column : { "name", "z", "opacity", "comment", "transform" }) {
                const QVariant value = memoryValue(*f.serializer, "items", 3, column);
                QCOMPARE(value.isNull(), !names.contains(column) || column == QLatin1String("z"));
            }
            QVERIFY(memoryValue(*f.serializer, "items", 3, "deleted").isNull());
        }
        if (names.contains("name"))
            QCOMPARE(memoryValue(*f.serializer, "items", 3, "typeof(name)").toString(), QStringLiteral("text"));

        QVERIFY(syncOffThread(*f.serializer).isOk());
        // The flush must not undo the earlier state: the depth of 9 survives though the pending
        // row has none, and the group row is still there even when the call touched items alone.
        QCOMPARE(f.scalar("SELECT z FROM items WHERE id=3").toDouble(), 9.0);
        QCOMPARE(f.scalar("SELECT count(*) FROM items_groups WHERE id=3").toInt(), 1);
    }

    void itemIdCounters()
    {
        DiskFixture f;
        PlainItem a, b, c, d, e;
        // An id of -1 asks for the next free one. The calls give 0 and 1, then 41 by request,
        // which moves the counter to 42; the next free id is 42, and the request for 3 lies below
        // the counter and leaves it at 43.
        QCOMPARE(f.serializer->storeItems(&a, -1).value(), 0);
        QCOMPARE(f.serializer->storeItems(&b, -1).value(), 1);
        QCOMPARE(f.serializer->storeItems(&c, 41).value(), 41);
        QCOMPARE(f.serializer->storeItems(&d, -1).value(), 42);
        QCOMPARE(f.serializer->storeItems(&e, 3).value(), 3);
        QCOMPARE(f.serializer->nextItemId.load(), 43);

        // The next id already has a row: the insert fails and its id is gone for good.
        QVERIFY(writeItemRow(*f.serializer, 43, "in the way").isOk());
        // The failed insert has already taken 43 from the counter and does not give it back, so
        // the same call succeeds at the second try with 44. Without that the store would run into
        // the same row again and again.
        QCOMPARE(f.serializer->storeItems(&a, -1).error().codeName(), QStringLiteral("sqliteerr"));
        QCOMPARE(f.serializer->storeItems(&a, -1).value(), 44);
        // Nothing of the failed call stays behind.
        QCOMPARE(memoryValue(*f.serializer, "items", 43, "name").toString(), QStringLiteral("in the way"));
    }

    void countersAfterLoadingAre64Bit_data()
    {
        // The first two columns are the highest ids stored in the file, where -1 means that the
        // table gets no row. The other two are the counters expected once it is loaded.
        QTest::addColumn<qint64>("maxItemId");
        QTest::addColumn<qint64>("maxImageId");
        QTest::addColumn<qint64>("nextItemId");
        QTest::addColumn<qint64>("nextImageId");
        // A load of an empty file sets both counters to 1, whereas a database that nothing was
        // loaded from starts counting at 0, as itemIdCounters shows.
        QTest::newRow("empty") << qint64(-1) << qint64(-1) << qint64(1) << qint64(1);
        QTest::newRow("small") << qint64(40) << qint64(12) << qint64(41) << qint64(13);
        QTest::newRow("past 32 bits") << qint64(3000000000) << (qint64(1) << 40) << qint64(3000000001)
                                      << (qint64(1) << 40) + 1;
        // The highest value an unsigned 32-bit number can hold. Adding 1 in 32 bits would wrap to
        // 0 and hand out ids that are already taken.
        QTest::newRow("2^32 - 1") << qint64(4294967295) << qint64(0) << qint64(4294967296) << qint64(1);
    }

    void countersAfterLoadingAre64Bit()
    {
        QFETCH(qint64, maxItemId);
        QFETCH(qint64, maxImageId);
        QFETCH(qint64, nextItemId);
        QFETCH(qint64, nextImageId);
        DiskFixture f;
        if (maxItemId >= 0) {
            // Row 0 has no row in a kind table and makes no item. The highest id gets a group row
            // and is loaded as one.
            QVERIFY(f.exec(QStringLiteral("INSERT INTO items(id) VALUES(0),(%0)").arg(maxItemId)));
            QVERIFY(f.exec(QStringLiteral("INSERT INTO items_groups(id) VALUES(%0)").arg(maxItemId)));
        }
        if (maxImageId >= 0)
            QVERIFY(f.exec(QStringLiteral("INSERT INTO images(id, source_type) VALUES(%0, 1)").arg(maxImageId)));
        // A value that is too high for the smaller rows. A load that merely raised the counter
        // would leave it at 1000, so this shows that the counter is set from the file.
        f.serializer->nextItemId = 1000;
        auto loaded = loadItems(*f.serializer);
        QVERIFY(!loaded->error.isSet());
        QCOMPARE(f.serializer->nextItemId.load(), nextItemId);
        QCOMPARE(f.serializer->nextImageId.load(), nextImageId);

        // New rows continue after the stored ones instead of landing on them.
        GraphicsGroupItem group;
        QCOMPARE(f.serializer->storeItems(&group, -1).value(), nextItemId);
        Result<qint64> image = storeImageOffThread(*f.serializer, embeddedImage("new bytes", "a.png"));
        QCOMPARE(image.value(), nextImageId);
    }

    void concurrentWritersNeverShareAnId()
    {
        DiskFixture f;
        constexpr int threads = 4;
        constexpr int perThread = 25;
        // Each thread appends to the lists at its own index, so they need no lock. They are read
        // after the threads have been waited for.
        QList<qint64> itemIds[threads];
        QList<qint64> imageIds[threads];
        std::vector<std::unique_ptr<QThread>> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back(QThread::create([&, t]() {
                // Failures are not checked here, because the Qt Test macros return from the
                // function they stand in, which would be this lambda. A failed call just leaves
                // the list short, and the size check below finds it.
                for (int i = 0; i < perThread; ++i) {
                    PlainItem item;
                    const Result<qint64> stored = f.serializer->storeItems(&item, -1);
                    if (stored.isOk())
                        itemIds[t].append(stored.value());
                    const Result<qint64> image
                        = f.serializer->storeImage(embeddedImage(QByteArray::number(t * 1000 + i), "x"));
                    if (image.isOk())
                        imageIds[t].append(image.value());
                }
            }));
            workers.back()->start();
        }
        for (auto& worker : workers)
            QVERIFY(worker->wait(120000));
        QSet<qint64> items, images;
        for (int t = 0; t < threads; ++t) {
            QCOMPARE(itemIds[t].size(), perThread);
            QCOMPARE(imageIds[t].size(), perThread);
            items.unite(QSet<qint64>(itemIds[t].cbegin(), itemIds[t].cend()));
            images.unite(QSet<qint64>(imageIds[t].cbegin(), imageIds[t].cend()));
        }
        // Four threads with 25 calls each must give 100 different ids. The image bytes are t *
        // 1000 + i, for example 2003 for the fourth image of the third thread, so no two images
        // are equal and none may share a row.
        QCOMPARE(items.size(), threads * perThread);
        QCOMPARE(images.size(), threads * perThread);
        // The counter stands at exactly 100, so no id was skipped either.
        QCOMPARE(f.serializer->nextItemId.load(), threads * perThread);
    }

    // Threads storing images together may have their rows written in one transaction by one of
    // them: each must still get its own row back, and equal bytes one row between them.
    void imagesStoredTogetherKeepTheirOwnRows()
    {
        DiskFixture f;
        constexpr int threads = 6;
        constexpr int perThread = 12;
        // What one call stored and which row it was given. The id stays -1 if the call failed,
        // which the checks after the threads have ended look for.
        struct Stored
        {
            QByteArray bytes;
            QString origin;
            qint64 id = -1;
        };
        QList<Stored> stored[threads];
        std::vector<std::unique_ptr<QThread>> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back(QThread::create([&, t]() {
                for (int i = 0; i < perThread; ++i) {
                    // Every third image has the same bytes in every thread.
                    Stored entry;
                    // Images 0, 3, 6 and 9 have the same bytes in all six threads; the others
                    // carry t * 100 + i and are unique. The origin always differs, so it cannot be
                    // what makes two images count as the same.
                    entry.bytes = i % 3 == 0 ? QByteArray("shared ") + QByteArray::number(i)
                                             : QByteArray("own ") + QByteArray::number(t * 100 + i);
                    entry.origin = QStringLiteral("t%1-%2.png").arg(t).arg(i);
                    const Result<qint64> image = f.serializer->storeImage(embeddedImage(entry.bytes, entry.origin));
                    if (image.isOk())
                        entry.id = image.value();
                    stored[t].append(entry);
                }
            }));
            workers.back()->start();
        }
        for (auto& worker : workers)
            QVERIFY(worker->wait(120000));

        // Remembers the row first seen for each content. The lookup falls back to the entry's own
        // id, so the first image with some bytes passes and each later one must name the same row.
        QHash<QByteArray, qint64> rowOfBytes;
        for (int t = 0; t < threads; ++t) {
            QCOMPARE(stored[t].size(), perThread);
            for (const Stored& entry : std::as_const(stored[t])) {
                QVERIFY2(entry.id >= 0, qPrintable(entry.origin));
                // One row per distinct bytes, whichever thread wrote it.
                QCOMPARE(rowOfBytes.value(entry.bytes, entry.id), entry.id);
                rowOfBytes.insert(entry.bytes, entry.id);
                Result<ImageData> read;
                runOnThread([&]() { read = f.serializer->getImage(entry.id); });
                QVERIFY(read.isOk());
                QCOMPARE(read.value().data, entry.bytes);
            }
        }
        // Two thirds of the 72 images are unique, which makes 48, and the 4 shared contents add
        // one row each: 52 in all.
        const int distinct = threads * perThread * 2 / 3 + perThread / 3;
        QCOMPARE(rowOfBytes.size(), distinct);
        QCOMPARE(f.scalar("SELECT count(*) FROM images").toInt(), distinct);
        QCOMPARE(f.scalar("SELECT count(DISTINCT checksum) FROM images").toInt(), distinct);
    }

    void loadOrder_data()
    {
        QTest::addColumn<QString>("rows"); // id:parent:z, space separated
        QTest::addColumn<QList<qint64>>("order");
        // Those the reading hands on as it makes them: stored without a parent.
        QTest::addColumn<QList<qint64>>("madeTops");
        // Children follow their group in ascending depth, so 9 with depth 1 comes before 3 with
        // depth 2. Only item 5 is handed on early, as the other two name a parent.
        QTest::newRow("children by z") << "5:-1:0 3:5:2 9:5:1" << QList<qint64> { 5, 9, 3 } << QList<qint64> { 5 };
        // On the top level the order is by id, and the depth has no say: 2 comes first although it
        // lies higher than 8.
        QTest::newRow("top level by id") << "8:-1:5 2:-1:9" << QList<qint64> { 2, 8 } << QList<qint64> { 2, 8 };
        QTest::newRow("equal z by query order") << "1:-1:0 7:1:1 4:1:1 6:1:1" << QList<qint64> { 1, 4, 6, 7 }
                                                << QList<qint64> { 1 };
        // Parent 99 does not exist. The item is kept and put after all true top-level items, even
        // though its id 4 is lower than 6. It is not handed on early either, since its row does
        // name a parent.
        QTest::newRow("missing parent after the top level")
            << "4:99:0 6:-1:0 2:-1:0" << QList<qint64> { 2, 6, 4 } << QList<qint64> { 2, 6 };
        // The order is depth first: item 4 belongs to 2 and comes right after it, before 2's
        // sibling 3.
        QTest::newRow("grandchildren before the next child")
            << "1:-1:0 2:1:0 3:1:1 4:2:0" << QList<qint64> { 1, 2, 4, 3 } << QList<qint64> { 1 };
        // Row 50 exists in items but in no kind table, so no item is made of it, and its child is
        // treated like one whose parent is absent altogether.
        QTest::newRow("parent without a kind row")
            << "1:-1:0 2:50:0 3:-1:0" << QList<qint64> { 1, 3, 2 } << QList<qint64> { 1, 3 };
    }

    void loadOrder()
    {
        QFETCH(QString, rows);
        QFETCH(QList<qint64>, order);
        QFETCH(QList<qint64>, madeTops);
        DiskFixture f;
        QVERIFY(f.exec("INSERT INTO items(id) VALUES(50)")); // an items row alone
        for (const QString& row : rows.split(' ')) {
            const QStringList parts = row.split(':');
            QVERIFY(f.exec(QStringLiteral("INSERT INTO items(id, parent, z) VALUES(%0, %1, %2)")
                               .arg(parts[0], parts[1], parts[2])));
            QVERIFY(f.exec(QStringLiteral("INSERT INTO items_groups(id) VALUES(%0)").arg(parts[0])));
        }
        QList<qint64> made;
        QList<const GraphicsItem*> madeItems;
        // Called by the load for items stored without a parent, while it is still reading. A
        // failed check inside returns from the lambda alone, but Qt Test has recorded the failure
        // by then.
        auto loaded = loadItems(*f.serializer, [&](GraphicsItem* item) {
            // Handed on whole, and before the read puts any item under its parent.
            QVERIFY(!item->parentGraphicsItem() && item->childGraphicsItems().isEmpty());
            made.append(item->getId());
            madeItems.append(item);
        });
        QVERIFY(!loaded->error.isSet());
        QCOMPARE(loaded->ids(), order);
        // The items may be handed on in another order than the one they end up in, so both sides
        // are compared as sorted lists.
        std::sort(made.begin(), made.end());
        QCOMPARE(made, madeTops);
        // The very objects handed on early must be in the final list. A copy, or an object dropped
        // later, would leave the receiver with a pointer to something else.
        for (const GraphicsItem* item : std::as_const(madeItems))
            QVERIFY(loaded->items.contains(item));
        PlainDb plain(f.serializer->tempDbPath(), true);
        // The helper returns a description of the first thing that is wrong, and an empty text
        // when the items agree with the rows.
        QCOMPARE(checkLoadedItems(loaded->items, plain.db()), QString());
    }

    void damagedFilesGiveEveryItemOnce_data()
    {
        QTest::addColumn<QString>("rows"); // id:parent
        QTest::addColumn<QString>("alsoNotes"); // ids that have a note row besides the group row
        // Neither item has a way up to a top-level one, so walking down from the top would not
        // reach them. The load has to cut the loop somewhere and still return each item once.
        QTest::newRow("two-item loop") << "1:2 2:1 3:-1" << "";
        QTest::newRow("three-item loop") << "1:3 2:1 3:2" << "";
        QTest::newRow("loop below a top-level item") << "1:-1 2:1 3:4 4:3" << "";
        QTest::newRow("self parent") << "1:1 2:1" << "";
        // Both ids have a row in items_notes and one in items_groups. Each must give a single
        // item, and the group wins because its table is read later.
        QTest::newRow("id in two kind tables") << "1:-1 2:1" << "1 2";
    }

    void damagedFilesGiveEveryItemOnce()
    {
        QFETCH(QString, rows);
        QFETCH(QString, alsoNotes);
        DiskFixture f;
        for (const QString& row : rows.split(' ')) {
            const QStringList parts = row.split(':');
            QVERIFY(f.exec(QStringLiteral("INSERT INTO items(id, parent) VALUES(%0, %1)").arg(parts[0], parts[1])));
            QVERIFY(f.exec(QStringLiteral("INSERT INTO items_groups(id) VALUES(%0)").arg(parts[0])));
        }
        // Splitting an empty text gives one empty part. Skipping it keeps the rows without extra
        // notes from running an insert with no id.
        for (const QString& id : alsoNotes.split(' ', Qt::SkipEmptyParts))
            QVERIFY(f.exec(QStringLiteral("INSERT INTO items_notes(id) VALUES(%0)").arg(id)));
        auto loaded = loadItems(*f.serializer);
        QVERIFY(!loaded->error.isSet());
        PlainDb plain(f.serializer->tempDbPath(), true);
        QCOMPARE(checkLoadedItems(loaded->items, plain.db()), QString());
        // A later kind table wins an id that two tables claim.
        for (const QString& id : alsoNotes.split(' ', Qt::SkipEmptyParts))
            QVERIFY(qobject_cast<GraphicsGroupItem*>(loaded->byId(id.toLongLong())));
        QVERIFY2(asserts.isEmpty(), qPrintable(asserts.join('\n')));
    }

    void deepNestingIsCapped_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("bottomUp"); // each item's parent has the next id rather than the one before
        QTest::addColumn<bool>("loop"); // the outermost item names the innermost as its parent
        // Depth counts from 0, so 257 items in a chain reach depth 256, the deepest one allowed.
        // This row must therefore keep its nesting unchanged.
        QTest::newRow("chain just within the cap") << 257 << false << false;
        QTest::newRow("chain past the cap") << 600 << false << false;
        QTest::newRow("chain whose rows come innermost first") << 600 << true << false;
        QTest::newRow("loop of six hundred") << 600 << false << true;
        QTest::newRow("chain of twenty thousand") << 20000 << false << false;
    }

    void deepNestingIsCapped()
    {
        QFETCH(int, count);
        QFETCH(bool, bottomUp);
        QFETCH(bool, loop);
        DiskFixture f;
        {
            // Every item one unit right of its parent: the n-th level lies at x = n.
            PlainDb plain(f.serializer->tempDbPath());
            // All inserts go into one transaction. SQLite would otherwise commit each of up to
            // 40000 statements by itself, which is far slower.
            QVERIFY(plain.exec("BEGIN"));
            QSqlQuery items(plain.db());
            QSqlQuery groups(plain.db());
            QVERIFY(items.prepare("INSERT INTO items(id, parent, transform) VALUES(?, ?, ?)"));
            QVERIFY(groups.prepare("INSERT INTO items_groups(id) VALUES(?)"));
            const QString step = variantToString(QVariant(QTransform::fromTranslate(1, 0)));
            for (int level = 0; level < count; ++level) {
                // Level 0 is the outermost item. Counting down, it has id 1 and each next level
                // names the id before it; bottom up it has the highest id, so in a chain of 600
                // level 599 has id 1 and names 2. The rows of inner items then come first when
                // read by id.
                const qint64 id = bottomUp ? count - level : level + 1;
                qint64 parent = bottomUp ? id + 1 : id - 1;
                // The outermost item has no parent, or, to close a loop, the innermost one: that
                // is the highest id when ids count downwards from the top and 1 when they run the
                // other way.
                if (level == 0)
                    parent = loop ? (bottomUp ? 1 : count) : -1;
                items.addBindValue(id);
                items.addBindValue(parent);
                items.addBindValue(step);
                groups.addBindValue(id);
                QVERIFY(items.exec() && groups.exec());
            }
            QVERIFY(plain.exec("COMMIT"));
        }
        auto loaded = loadItems(*f.serializer);
        QVERIFY(!loaded->error.isSet());
        // No item may be lost to the cap, however deep its row was nested.
        QCOMPARE(loaded->items.size(), count);
        {
            PlainDb plain(f.serializer->tempDbPath(), true);
            QCOMPARE(checkLoadedItems(loaded->items, plain.db()), QString());
        }
        int deepest = 0;
        int topLevel = 0;
        for (const GraphicsItem* item : loaded->items) {
            deepest = std::max(deepest, item->depth());
            topLevel += item->parentGraphicsItem() ? 0 : 1;
        }
        // Items past the cap are not set free on the board: they are hung under an item further
        // up, so the chain still has a single root. A loop is likewise cut in one place.
        QCOMPARE(topLevel, 1);
        // A chain of 257 gives 256 by either bound, and the longer ones are held at 256.
        QCOMPARE(deepest, std::min(count - 1, 256));
        // A loop is left out because its outermost item depends on where the load cuts it, so
        // there is no fixed place to compare with.
        if (!loop) {
            // Items moved up keep their places on the board.
            for (int level : { 0, 1, 255, 256, 257, count - 1 }) {
                if (level >= count)
                    continue;
                // Turns a level back into the id it was written under, by the same rule as the
                // insert loop. Level 0 lies at x = 1 and level 256 at 257, each item being one
                // unit right of its parent.
                const GraphicsItem* item = loaded->byId(bottomUp ? count - level : level + 1);
                QVERIFY(item);
                QCOMPARE(item->globalTransform(), QTransform::fromTranslate(level + 1, 0));
            }
        }
        QVERIFY2(asserts.isEmpty(), qPrintable(asserts.join('\n')));
    }

    void mutatedRowsLoadSafely()
    {
        // A scene that makes the loader run away in memory ends the test instead of the machine.
        rlimit before {};
        getrlimit(RLIMIT_AS, &before);
        // Counted above what the process has mapped already: AddressSanitizer maps terabytes of
        // address space of its own before the test starts.
        qint64 mapped = 0;
        // The VmSize line gives the mapped address space in kilobytes, hence the factor of 1024.
        // If the file cannot be read, mapped stays 0 and the limit is a flat 4 GiB.
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("VmSize:"))
                    mapped = line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
            }
        }
        // Only the soft limit is lowered, by 4 GiB above what is mapped and never above the
        // previous value. With 1 GiB mapped the limit is 5 GiB. As the hard limit stays as it was,
        // the guard can raise the soft one again at the end of the test, also when a check fails.
        rlimit capped = before;
        capped.rlim_cur = std::min<rlim_t>(before.rlim_cur, rlim_t(mapped) + (rlim_t(4) << 30));
        setrlimit(RLIMIT_AS, &capped);
        auto restore = qScopeGuard([&]() { setrlimit(RLIMIT_AS, &before); });

        DiskFixture f;
        PublishedCaches caches(f);
        // The seed is fixed, so each run goes through the same 400 inputs and a round named in a
        // failure can be run again. The failure message prints the input bytes too.
        QRandomGenerator random(20261213);
        int refused = 0;
        for (int round = 0; round < 400; ++round) {
            QByteArray bytes(600, Qt::Uninitialized);
            for (char& byte : bytes)
                byte = char(random.bounded(256));
            {
                // The scope ends this connection before the load. Waiting for the disk is turned
                // off, since nothing here has to survive a crash and the rounds would take much
                // longer with it.
                PlainDb plain(f.serializer->tempDbPath());
                plain.exec("PRAGMA synchronous = OFF");
                // Empties the item tables so that a round depends on its own bytes and not on rows
                // of the round before.
                for (const char* table : { "items", "items_images", "items_notes", "items_drawings", "items_groups" })
                    QVERIFY(plain.exec(QStringLiteral("DELETE FROM %0").arg(table)));
                writeMutatedRows(plain.db(), bytes);
            }
            auto loaded = loadItems(*f.serializer);
            PlainDb plain(f.serializer->tempDbPath(), true);
            // A negative image id fails the whole load, and nothing it made stays behind.
            QCOMPARE(loaded->error.isSet(), hasRefusedImage(plain.db()));
            // After a refusal no item may be left listening to the image cache. One that was made
            // and not deleted would still be counted there.
            if (loaded->error.isSet()) {
                QVERIFY(loaded->items.isEmpty());
                QCOMPARE(caches.images.listeningItems(), 0);
                ++refused;
                continue;
            }
            const QString failure = checkLoadedItems(loaded->items, plain.db());
            QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("round %0: %1, input %2")
                                                        .arg(round)
                                                        .arg(failure, QString::fromLatin1(bytes.toHex()))));
            // The counter must lie above every loaded id, however odd the stored ids are, or the
            // next new item would collide with one of them.
            for (const GraphicsItem* item : loaded->items)
                QVERIFY(item->getId() < f.serializer->nextItemId.load());
        }
        // Both ways were taken.
        QVERIFY(refused > 0 && refused < 400);
    }

    void imageRowsOnLoad_data()
    {
        // Each entry gives the item's id, the id of its image, the playback state and whether the
        // stored transform can be read. The error column is null when the load has to succeed.
        QTest::addColumn<QString>("imageRows"); // id:image:playback_state:image_transform, space separated
        QTest::addColumn<QString>("error");
        QTest::newRow("stored transform and crop") << "1:3:0:stored" << QString();
        QTest::newRow("invalid keeps what the image gave") << "1:3:0:invalid" << QString();
        // The images table has no row 77. The item is still made and keeps that id in its handle.
        QTest::newRow("image without a row") << "1:77:0:stored" << QString();
        QTest::newRow("animation") << "1:3:2:stored" << QString();
        // One refused picture is enough to fail the load, although item 1 is in order. The two
        // error names show which way was taken: a playback state of 0 asks for a still image, any
        // other for an animation.
        QTest::newRow("negative image id") << "1:3:0:stored 2:-1:0:stored" << "cacheinvaliderr";
        QTest::newRow("negative animation id") << "1:3:0:stored 2:-1:1:stored" << "cacheinvaliderr2";
    }

    void imageRowsOnLoad()
    {
        QFETCH(QString, imageRows);
        QFETCH(QString, error);
        DiskFixture f;
        PublishedCaches caches(f);
        QVERIFY(f.exec("INSERT INTO images(id, origin, source, format, source_type, width, height) "
                       "VALUES(3, 'o.png', 's.png', 'PNG', 1, 40, 30)"));
        QPainterPath crop;
        crop.addRect(2, 3, 10, 11);
        const QString transformText = variantToString(QVariant(QTransform::fromScale(2, 3)));
        for (const QString& row : imageRows.split(' ')) {
            const QStringList parts = row.split(':');
            QVERIFY(f.exec(QStringLiteral("INSERT INTO items(id) VALUES(%0)").arg(parts[0])));
            PlainDb plain(f.serializer->tempDbPath());
            QSqlQuery insert(plain.db());
            // The frame and the speed are the same for each row. The speed is the text 'nan',
            // which is no usable number and must leave the item at its normal speed of 1.
            insert.prepare("INSERT INTO items_images(id, image, playback_state, playback_frame, playback_speed, "
                           "image_transform, image_bounds) VALUES(?,?,?,2,'nan',?,?)");
            insert.addBindValue(parts[0].toLongLong());
            insert.addBindValue(parts[1].toLongLong());
            insert.addBindValue(parts[2].toInt());
            // The crop is valid in each case and only the transform may be unreadable.
            insert.addBindValue(parts[3] == "invalid" ? QStringLiteral("invalid") : transformText);
            insert.addBindValue(variantToString(QVariant::fromValue(crop)));
            QVERIFY(insert.exec());
        }
        // A row of another kind besides: nothing the load made stays once an image is refused.
        QVERIFY(f.exec("INSERT INTO items(id) VALUES(5)"));
        QVERIFY(f.exec("INSERT INTO items_notes(id) VALUES(5)"));

        auto loaded = loadItems(*f.serializer);
        QCOMPARE(loaded->error.isSet(), !error.isNull());
        if (!error.isNull()) {
            QCOMPARE(loaded->error.codeName(), error);
            QVERIFY(loaded->items.isEmpty());
            QCOMPARE(caches.images.listeningItems(), 0);
            return;
        }
        auto* image = qobject_cast<GraphicsImageItem*>(loaded->byId(1));
        QVERIFY(image);
        const qint64 imageId = imageRows.split(':')[1].toLongLong();
        QCOMPARE(image->imageHandle().resourceId(), imageId);
        QCOMPARE(image->playbackSpeed(), 1.0f); // a speed that is no number is left alone
        // An unreadable transform makes the load pass over the stored crop as well, although that
        // one is fine. The item must look like a new one that was just given the same image, so
        // such an item is made for comparison.
        if (imageRows.endsWith("invalid")) {
            GraphicsImageItem fresh;
            ResourceHandle handle;
            runOnThread([&]() { handle = caches.images.cacheImage(imageId).value(); });
            fresh.setImage(handle);
            QCOMPARE(image->imageTransform(), fresh.imageTransform());
            QCOMPARE(image->cropPath(), fresh.cropPath());
        } else {
            QCOMPARE(image->imageTransform(), QTransform::fromScale(2, 3));
            QCOMPARE(image->cropPath(), crop);
        }
        // Any state but 0 means an animation, and its handle must come from the movie cache. For a
        // still picture the same comparison has to be false.
        const bool animation = imageRows.split(':')[2] != "0";
        QCOMPARE(image->imageHandle().cache() == &caches.movies.resources(), animation);
        QCOMPARE(int(image->playbackState()), animation ? 2 : 0);
        // Only image 3 has a row with a size. Nothing is known about the size of image 77, so
        // there is nothing to compare.
        if (imageId == 3)
            QCOMPARE(image->size(), QSize(40, 30));
    }

    // The pictures are read after the other kinds, yet an id that a picture row and a row of a
    // later kind both claim still goes to the later kind, as it would in the order of the tables.
    void laterKindWinsAPicturesId()
    {
        DiskFixture f;
        PublishedCaches caches(f);
        QVERIFY(f.exec("INSERT INTO images(id, origin, source, format, source_type, width, height) "
                       "VALUES(3, 'o.png', 's.png', 'PNG', 1, 40, 30)"));
        QVERIFY(f.exec("INSERT INTO items(id, parent, name) VALUES(1, -1, 'claimed'), (2, -1, 'picture')"));
        QVERIFY(f.exec("INSERT INTO items_images(id, image) VALUES(1, 3), (2, 3)"));
        QVERIFY(f.exec("INSERT INTO items_notes(id) VALUES(1)"));
        // Collects the ids as the load hands the items on, to set them against the items that are
        // left in the end.
        QList<qint64> madeTops;
        auto loaded = loadItems(*f.serializer, [&](GraphicsItem* item) { madeTops.append(item->getId()); });
        QVERIFY(!loaded->error.isSet());
        QCOMPARE(loaded->ids(), (QList<qint64> { 1, 2 }));
        QVERIFY(qobject_cast<GraphicsTextItem*>(loaded->byId(1)));
        QCOMPARE(loaded->byId(1)->name(), QStringLiteral("claimed"));
        QVERIFY(qobject_cast<GraphicsImageItem*>(loaded->byId(2)));
        std::sort(madeTops.begin(), madeTops.end());
        // Item 1 is handed on twice, once for each kind that claims the id, but appears once in
        // the result. A receiver of these early items must be ready to meet an id again and to see
        // the first object replaced.
        QCOMPARE(madeTops, (QList<qint64> { 1, 1, 2 }));
        // Two picture rows were stored and one picture item is left, so the picture that lost its
        // id must have stopped listening to the cache.
        QCOMPARE(caches.images.listeningItems(), 1);
        QVERIFY2(asserts.isEmpty(), qPrintable(asserts.join('\n')));
    }

    // A damaged file whose tables share a column name besides the id: each value is read from
    // the table it belongs to.
    void columnsOfTheSameNameKeepTheirTables()
    {
        DiskFixture f;
        // Gives the two tables z and background_color in common, with different values in each:
        // depth 4 against 9, green against red. The depth must come from items and the colour from
        // items_groups, so a lookup by bare column name would get one of them wrong.
        QVERIFY(f.exec("ALTER TABLE items_groups ADD COLUMN z REAL"));
        QVERIFY(f.exec("ALTER TABLE items ADD COLUMN background_color TEXT"));
        QVERIFY(f.exec("INSERT INTO items(id, parent, z, background_color) VALUES(1, -1, 4, '#00ff00')"));
        QVERIFY(f.exec("INSERT INTO items_groups(id, z, background_color) VALUES(1, 9, '#ff0000')"));
        auto loaded = loadItems(*f.serializer);
        QVERIFY(!loaded->error.isSet());
        auto* group = qobject_cast<GraphicsGroupItem*>(loaded->byId(1));
        QVERIFY(group);
        QCOMPARE(group->zValue(), 4.0);
        QCOMPARE(group->color(), QColor(Qt::red));
    }

    void manyPicturesGetTheirOwnRows_data()
    {
        // idStep is the distance between neighbouring image ids, so item i shows image i * idStep.
        // The other two columns remove every fifth image row or move the last one far away.
        QTest::addColumn<qint64>("idStep");
        QTest::addColumn<bool>("someRowsMissing");
        QTest::addColumn<bool>("oneIdFarOff");
        // Hundreds of pictures are read ahead in ranges of ids on several threads.
        QTest::newRow("ids side by side") << qint64(1) << false << false;
        QTest::newRow("ids far apart") << qint64(1000003) << false << false;
        QTest::newRow("rows missing") << qint64(7) << true << false;
        // Ids spread wider than any board's are read one by one.
        QTest::newRow("one id far off") << qint64(1) << false << true;
    }

    void manyPicturesGetTheirOwnRows()
    {
        QFETCH(qint64, idStep);
        QFETCH(bool, someRowsMissing);
        QFETCH(bool, oneIdFarOff);
        constexpr int pictures = 1200;
        DiskFixture f;
        PublishedCaches caches(f);
        // A recursive query that yields the numbers 1 to 1200. It heads the three inserts below,
        // so each table is filled by a single statement.
        const QString numbers =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %0) ").arg(pictures);
        // Each value is worked out from i, so a picture given another one's row is noticed. For i
        // = 8 the row has size 18 by 21, source s8.png and source type 1, embedded; for i = 7 it
        // has 17 by 20 and type 2, linked.
        QVERIFY(f.exec(numbers
                       + QStringLiteral("INSERT INTO images(id, origin, source, format, source_type, width, height) "
                                        "SELECT i * %0, 'o' || i, 's' || i || '.png', 'PNG', 1 + i % 2, 10 + i, "
                                        "20 + i % 7 FROM n")
                             .arg(idStep)));
        QVERIFY(f.exec(numbers + QStringLiteral("INSERT INTO items(id, z) SELECT i, i FROM n")));
        QVERIFY(f.exec(numbers + QStringLiteral("INSERT INTO items_images(id, image) SELECT i, i * %0 FROM n").arg(idStep)));
        // Dividing by the step turns the image id back into i, so the rows of items 5, 10, 15 and
        // so on go, while the items that name them stay.
        if (someRowsMissing)
            QVERIFY(f.exec(QStringLiteral("DELETE FROM images WHERE (id / %0) % 5 == 0").arg(idStep)));
        const qint64 farOff = qint64(1) << 41;
        if (oneIdFarOff) {
            // The image row and the reference to it are moved together, so the last item still has
            // a picture, only at an id far from all others.
            QVERIFY(f.exec(QStringLiteral("UPDATE images SET id = %0 WHERE id = %1").arg(farOff).arg(pictures * idStep)));
            QVERIFY(f.exec(QStringLiteral("UPDATE items_images SET image = %0 WHERE id = %1").arg(farOff).arg(pictures)));
        }

        auto loaded = loadItems(*f.serializer);
        QVERIFY(!loaded->error.isSet());
        QCOMPARE(loaded->items.size(), pictures);
        for (int i = 1; i <= pictures; ++i) {
            auto* image = qobject_cast<GraphicsImageItem*>(loaded->byId(i));
            QVERIFY(image);
            const qint64 imageId = oneIdFarOff && i == pictures ? farOff : i * idStep;
            QCOMPARE(image->imageHandle().resourceId(), imageId);
            const ImageCache::ImageMetadata meta = ImageCache::metadata(image->imageHandle());
            // The handle keeps the id even though no row was found. The metadata then has no
            // source and an invalid size, and must not have been filled from a neighbouring row.
            if (someRowsMissing && i % 5 == 0) {
                QVERIFY2(meta.source.isEmpty(), qPrintable(meta.source));
                QCOMPARE(meta.size, QSize(-1, -1));
                continue;
            }
            QCOMPARE(meta.size, QSize(10 + i, 20 + i % 7));
            QCOMPARE(image->size(), meta.size);
            QCOMPARE(meta.source, QStringLiteral("s%0.png").arg(i));
            QCOMPARE(meta.origin, QStringLiteral("o%0").arg(i));
            QCOMPARE(meta.format, QStringLiteral("PNG"));
            QCOMPARE(meta.linked, i % 2 == 1);
        }
    }

    // A crop outline or picture offset no painting can follow is not taken: the item shows its
    // whole picture, as one without a stored crop does.
    void unusableCropShowsTheWholePicture()
    {
        DiskFixture f;
        PublishedCaches caches(f);
        QVERIFY(f.exec("INSERT INTO images(id, origin, source, format, source_type, width, height) "
                       "VALUES(3, 'o.png', 's.png', 'PNG', 1, 40, 30)"));
        // QPainterPath itself takes no such point: one is written in and then moved out.
        QPainterPath crop;
        crop.moveTo(0, 0);
        crop.cubicTo(1e100, 0, 0, 20, 30, 25);
        QByteArray cropBytes = variantToString(QVariant::fromValue(crop)).toLatin1();
        // QDataStream writes numbers in big-endian order by default, and a double takes eight
        // bytes at this precision. That is the byte pattern a coordinate has inside the encoded
        // path.
        const auto bigEndian = [](double value) {
            QByteArray bytes;
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
            stream << value;
            return bytes;
        };
        // Makes sure that the pattern is there before it is replaced. Otherwise the replacement
        // would do nothing and the test would run on a crop that can be drawn.
        QVERIFY(cropBytes.contains(bigEndian(1e100)));
        cropBytes.replace(bigEndian(1e100), bigEndian(1e300));
        QVERIFY(f.exec("INSERT INTO items(id) VALUES(1)"));
        PlainDb plain(f.serializer->tempDbPath());
        QSqlQuery insert(plain.db());
        insert.prepare("INSERT INTO items_images(id, image, image_transform, image_bounds) VALUES(1, 3, ?, ?)");
        insert.addBindValue(variantToString(QVariant(QTransform::fromTranslate(-1e300, 5))));
        // Latin-1 maps each byte to one character and back, so the altered bytes reach the column
        // as the same text the codec would have written.
        insert.addBindValue(QString::fromLatin1(cropBytes));
        QVERIFY(insert.exec());

        QTest::ignoreMessage(QtWarningMsg, "Image 1: a crop that cannot be drawn was left out.");
        auto loaded = loadItems(*f.serializer);
        auto* image = qobject_cast<GraphicsImageItem*>(loaded->byId(1));
        QVERIFY(image);
        GraphicsImageItem fresh;
        ResourceHandle handle;
        runOnThread([&]() { handle = caches.images.cacheImage(3).value(); });
        fresh.setImage(handle);
        QCOMPARE(image->cropPath(), fresh.cropPath());
        // The transform is judged apart from the crop: it is kept, with the offset of -1e300
        // brought back to the limit and the 5 left alone.
        QCOMPARE(image->imageTransform(), QTransform::fromTranslate(-MaximumCoordinate, 5));
        QVERIFY(std::isfinite(image->boundingRect().width()));
        // Paints the item once with its whole area exposed. The pixels are not looked at; the
        // finite bounds and the return from paint() are what matters.
        QImage canvas(64, 64, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        QStyleOptionGraphicsItem option;
        option.exposedRect = image->boundingRect();
        image->paint(&painter, &option, nullptr);
    }

    void sameImageIsStoredOnce_data()
    {
        QTest::addColumn<ImageData>("first");
        QTest::addColumn<ImageData>("second");
        QTest::addColumn<bool>("sameRow");
        // Embedded images are the same if their bytes are, whatever they are called. Linked ones
        // have no stored bytes and go by their source path, compared with regard to case.
        QTest::newRow("same bytes, new origin") << embeddedImage("bytes", "a.png") << embeddedImage("bytes", "b.png")
                                                << true;
        QTest::newRow("other bytes") << embeddedImage("bytes", "a.png") << embeddedImage("bytez", "a.png") << false;
        QTest::newRow("same linked source") << linkedImage("/p/a.jpg") << linkedImage("/p/a.jpg") << true;
        QTest::newRow("linked source differs in case") << linkedImage("/p/a.jpg") << linkedImage("/p/A.jpg") << false;
        // An embedded picture that carries the very path of the linked one. The two must stay
        // apart in either order of storing, since merging them would turn one kind into the other.
        ImageData embeddedAtPath = embeddedImage("bytes", "/p/a.jpg");
        QTest::newRow("embedded and linked never merge") << embeddedAtPath << linkedImage("/p/a.jpg") << false;
        QTest::newRow("linked and embedded never merge") << linkedImage("/p/a.jpg") << embeddedAtPath << false;
    }

    void sameImageIsStoredOnce()
    {
        QFETCH(ImageData, first);
        QFETCH(ImageData, second);
        QFETCH(bool, sameRow);
        DiskFixture f;
        const Result<qint64> a = storeImageOffThread(*f.serializer, first);
        const Result<qint64> b = storeImageOffThread(*f.serializer, second);
        QVERIFY(a.isOk() && b.isOk());
        QCOMPARE(a.value(), 0);
        QCOMPARE(b.value() == a.value(), sameRow);
        QCOMPARE(f.scalar("SELECT count(*) FROM images").toInt(), sameRow ? 1 : 2);

        // The row a reuse leaves: the newer origin and source, the first one's bytes and kind.
        Result<ImageData> read;
        runOnThread([&]() { read = f.serializer->getImage(b.value()); });
        QVERIFY(read.isOk());
        QCOMPARE(read.value().origin, second.origin);
        QCOMPARE(read.value().source, second.source);
        QCOMPARE(read.value().linked, second.linked);
        QCOMPARE(read.value().data, second.linked ? QByteArray() : second.data);
        QCOMPARE(read.value().size, second.size);
        // An embedded image has the checksum of its bytes, while a linked one has none. The lookup
        // for equal bytes therefore cannot land on a linked row.
        const QString checksum = f.scalar(QStringLiteral("SELECT checksum FROM images WHERE id=%0").arg(b.value())).toString();
        QCOMPARE(checksum, second.linked ? QString()
                                         : QString::fromLatin1(QCryptographicHash::hash(second.data,
                                                                                        QCryptographicHash::Md5)
                                                                   .toHex()));
        // The column holds 2 for a linked picture and 1 for an embedded one.
        QCOMPARE(f.scalar(QStringLiteral("SELECT source_type FROM images WHERE id=%0").arg(b.value())).toInt(),
                 second.linked ? 2 : 1);
    }

    // Images stored in one call are each stored as they would be one at a time: the same bytes take
    // one row, within the call and with a row stored before (whose deletion mark goes), a linked
    // file keeps a row of its own, and a checksum the caller made is the one kept.
    void imagesStoredInOneCall()
    {
        DiskFixture f;
        const qint64 earlier = storeImageOffThread(*f.serializer, embeddedImage("earlier", "e.png")).value();
        QVERIFY(f.serializer->setImagesDeleted(earlier).isOk());
        const QList<ImageData> images { embeddedImage("one", "1.png"), embeddedImage("two", "2.png"),
                                        embeddedImage("one", "1b.png"), linkedImage("/p/a.jpg"),
                                        embeddedImage("earlier", "e2.png") };
        // Each entry points to its image instead of holding it, so images has to stay alive and
        // unchanged until the checks are done. The id of -1 and the unset error are filled in by
        // the call.
        QList<SceneSerializer::NewImage> batch;
        for (const ImageData& image : images)
            batch.append({ &image, QString(), -1, Error() });
        // One entry brings its checksum along, the others leave it to the serializer. All of them
        // must end up with the checksum of their bytes, which the last loop counts by value.
        batch[1].checksum = md5Hex("two");
        runOnThread([&]() { f.serializer->storeImages(batch); });

        for (const SceneSerializer::NewImage& stored : std::as_const(batch))
            QVERIFY2(!stored.error.isSet() && stored.id >= 0, qPrintable(stored.data->origin));
        // The third image has the bytes of the first and shares its row, and the fifth finds the
        // row stored before the call. Five images thus take four rows: "one", "two", the linked
        // file and "earlier".
        QCOMPARE(batch[2].id, batch[0].id);
        QCOMPARE(batch[4].id, earlier);
        // Invalid and not merely null: the working copy has no row for this image any more, so no
        // deletion mark is left for the flush to act on.
        QVERIFY(!memoryValue(*f.serializer, "images", earlier, "deleted").isValid());
        QCOMPARE(QSet<qint64>({ batch[0].id, batch[1].id, batch[3].id, earlier }).size(), 4);
        QCOMPARE(f.scalar("SELECT count(*) FROM images").toInt(), 4);
        for (qsizetype i = 0; i < batch.size(); ++i) {
            Result<ImageData> read;
            runOnThread([&]() { read = f.serializer->getImage(batch[i].id); });
            QVERIFY(read.isOk());
            QCOMPARE(read.value().data, images[i].data);
            QCOMPARE(read.value().linked, images[i].linked);
        }
        // When two images of one call share a row, the origin of the later one is kept.
        QCOMPARE(f.scalar(QStringLiteral("SELECT origin FROM images WHERE id=%0").arg(batch[0].id)).toString(),
                 QStringLiteral("1b.png"));
        for (const char* bytes : { "one", "two", "earlier" }) {
            QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM images WHERE checksum='%0'").arg(md5Hex(bytes))).toInt(),
                     1);
        }
    }

    void restoredImageSurvivesTheFlush()
    {
        DiskFixture f;
        const qint64 id = storeImageOffThread(*f.serializer, embeddedImage("bytes", "a.png")).value();
        // The mark goes into the working copy alone, and the row on disk stays until the flush.
        // Storing the same bytes in between finds that row and takes the mark away, so the flush
        // has nothing to remove.
        QVERIFY(f.serializer->setImagesDeleted(id).isOk());
        QCOMPARE(memoryValue(*f.serializer, "images", id, "deleted").toInt(), 1);
        QCOMPARE(storeImageOffThread(*f.serializer, embeddedImage("bytes", "b.png")).value(), id);
        QVERIFY(!memoryValue(*f.serializer, "images", id, "deleted").isValid());
        QVERIFY(syncOffThread(*f.serializer).isOk());
        QCOMPARE(f.scalar("SELECT origin FROM images").toString(), QStringLiteral("b.png"));

        // Without a new store the mark removes the row.
        QVERIFY(f.serializer->setImagesDeleted(id).isOk());
        QCOMPARE(f.scalar("SELECT count(*) FROM images").toInt(), 1); // readable until the flush
        QVERIFY(syncOffThread(*f.serializer).isOk());
        QCOMPARE(f.scalar("SELECT count(*) FROM images").toInt(), 0);
    }

    void imageReads()
    {
        DiskFixture f;
        const qint64 id = storeImageOffThread(*f.serializer, embeddedImage(QByteArray(5000, 'x'), "a.png")).value();
        // Source type 7 is neither of the two the program writes. The row has no data either, so
        // it tests the reading of the kind and nothing else.
        QVERIFY(f.exec("INSERT INTO images(id, source_type, width, height) VALUES(9, 7, 1, 2)"));
        Result<ImageData> metadata, missing, odd;
        runOnThread([&]() {
            metadata = f.serializer->getImageMetadata(id);
            missing = f.serializer->getImage(123);
            odd = f.serializer->getImage(9);
        });
        QVERIFY(metadata.isOk());
        // A metadata read leaves out the picture's bytes, which are 5000 here and may be many
        // more, and gives a null array in their place.
        QVERIFY(metadata.value().data.isNull());
        QCOMPARE(metadata.value().format, QStringLiteral("PNG"));
        QCOMPARE(metadata.value().size, QSize(4, 3));
        QCOMPARE(metadata.value().origin, QStringLiteral("a.png"));
        // An absent row is not an error. The caller gets an empty result and has to recognise it
        // by the null data and the invalid size.
        QVERIFY(missing.isOk());
        QVERIFY(missing.value().data.isNull());
        QVERIFY(!missing.value().size.isValid());
        QCOMPARE(odd.value().linked, 0); // an unknown source type reads as embedded

        // An update rewrites where the image comes from and its size, nothing else.
        ImageData moved = linkedImage("/elsewhere/b.png");
        // The update is passed an image that is linked and has no bytes. Neither may reach the
        // row: the checks below find the old bytes, format, checksum and kind beside the new
        // source and size.
        moved.size = QSize(8, 6);
        Result<EmptyResultType> updated;
        runOnThread([&]() { updated = f.serializer->updateImage(id, moved); });
        QVERIFY(updated.isOk());
        Result<ImageData> read;
        runOnThread([&]() { read = f.serializer->getImage(id); });
        QCOMPARE(read.value().source, QStringLiteral("/elsewhere/b.png"));
        QCOMPARE(read.value().size, QSize(8, 6));
        QCOMPARE(read.value().data, QByteArray(5000, 'x'));
        QCOMPARE(read.value().format, QStringLiteral("PNG"));
        QCOMPARE(read.value().linked, 0);
        QCOMPARE(f.scalar("SELECT checksum FROM images").toString(),
                 QString::fromLatin1(QCryptographicHash::hash(QByteArray(5000, 'x'), QCryptographicHash::Md5).toHex()));
    }

    // What a picture's row holds in its data column comes back as it is stored: bytes as they are,
    // an emptied picture as bytes of none (never a link), a link as no bytes at all, and a value
    // of another type that an outside file may hold as its text.
    void imageDataByStoredType_data()
    {
        // expected and isNull are separate columns because QByteArray compares a null array and an
        // empty one as equal. The comparison of the bytes alone could not tell an emptied picture
        // from a link.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("isNull");
        // The length is given explicitly, since without it the array would end at the first zero
        // byte of the literal.
        QTest::newRow("bytes with a zero") << "X'00FF1000'" << QByteArray("\x00\xff\x10\x00", 4) << false;
        QTest::newRow("no bytes") << "X''" << QByteArray("", 0) << false;
        QTest::newRow("null") << "NULL" << QByteArray() << true;
        QTest::newRow("text") << "'abc'" << QByteArray("abc") << false;
        QTest::newRow("integer") << "42" << QByteArray("42") << false;
        QTest::newRow("large bytes") << "zeroblob(3000000)" << QByteArray(3000000, '\0') << false;
    }

    void imageDataByStoredType()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, expected);
        QFETCH(bool, isNull);
        DiskFixture f;
        QVERIFY(f.exec(QStringLiteral("INSERT INTO images(id, origin, source_type, width, height, data) "
                                      "VALUES(7, 'a.jpg', 1, 3, 2, %1)")
                           .arg(value)));
        Result<ImageData> read;
        runOnThread([&]() { read = f.serializer->getImage(7); });
        QVERIFY(read.isOk());
        QCOMPARE(read.value().data.isNull(), isNull);
        QCOMPARE(read.value().data, expected);
        QCOMPARE(read.value().origin, QStringLiteral("a.jpg"));
        QCOMPARE(read.value().size, QSize(3, 2));
    }

    void imageIdCounter()
    {
        DiskFixture f;
        QCOMPARE(storeImageOffThread(*f.serializer, embeddedImage("a", "a")).value(), 0);
        QCOMPARE(storeImageOffThread(*f.serializer, embeddedImage("b", "b")).value(), 1);
        // A row past the counter (written by another instance's recovery, say) raises it when reused.
        QVERIFY(f.exec(QStringLiteral("INSERT INTO images(id, checksum, source_type) VALUES(41, '%0', 1)")
                           .arg(QString::fromLatin1(QCryptographicHash::hash("c", QCryptographicHash::Md5).toHex()))));
        // The row was written directly, so the counter, at 2, knows nothing of it. Storing the
        // bytes "c" finds the row by its checksum and returns 41, and the counter moves to 42,
        // which the next new image gets.
        QCOMPARE(storeImageOffThread(*f.serializer, embeddedImage("c", "c")).value(), 41);
        QCOMPARE(storeImageOffThread(*f.serializer, embeddedImage("d", "d")).value(), 42);
    }

    void imagesTableKeepsItsBytesLast()
    {
        DiskFixture f;
        PlainDb plain(f.serializer->tempDbPath(), true);
        // SQLite stores the columns of a row in their order in the table and continues long rows
        // on further pages. With the bytes last, the small columns can be read without following
        // the picture's pages.
        const QStringList columns = plain.column("SELECT name FROM pragma_table_info('images')");
        QCOMPARE(columns.last(), QStringLiteral("data"));
    }

    void storingImagesReportsMissingSizeAndData()
    {
        DiskFixture f;
        ImageData image;
        image.format = "PNG";
        // Both messages must appear. The asserts do not stop the store: the call succeeds, and the
        // invalid size is written as it is, which is why the width on disk is -1.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("a size must be set"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("empty data"));
        const Result<qint64> stored = storeImageOffThread(*f.serializer, image);
        QVERIFY(stored.isOk());
        QCOMPARE(asserts,
                 QStringList({ "Assert (imageData.size.isValid()): When storing a image in the db a size must be set.",
                               "Assert (!imageData.data.isNull()): Trying to store an image with empty data in the db" }));
        QCOMPARE(f.scalar("SELECT width FROM images").toInt(), -1);
        QCOMPARE(f.scalar("SELECT checksum FROM images").toString(), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    }

    void writesRefusedWhileAnotherThreadHoldsTheLock_data()
    {
        QTest::addColumn<QString>("operation");
        // The names are matched in the chain of comparisons in the test, whose last branch takes
        // whatever is left, here "setImagesDeleted". A new operation needs a branch of its own
        // before that one.
        for (const char* operation : { "storeItems", "storeItems with id", "updateItems", "setItemsDeleted",
                                       "updateItemAttributes", "storeImage", "updateImage", "setImagesDeleted" })
            QTest::newRow(operation) << operation;
    }

    void writesRefusedWhileAnotherThreadHoldsTheLock()
    {
        QFETCH(QString, operation);
        DiskFixture f;
        const qint64 imageId = storeImageOffThread(*f.serializer, embeddedImage("bytes", "a.png")).value();
        QVERIFY(syncOffThread(*f.serializer).isOk());
        GraphicsGroupItem group;
        group.setId(5);
        const qint64 nextItem = f.serializer->nextItemId.load();
        const qint64 nextImage = f.serializer->nextImageId.load();

        std::atomic<bool> locked { false };
        std::atomic<bool> release { false };
        // The lock is taken and given back by the same thread, which just polls for the release in
        // between. It cannot be the test's own thread, since the point is that another thread's
        // writes are refused.
        std::unique_ptr<QThread> holder(QThread::create([&]() {
            f.serializer->lockAccess(AccessMode::Write);
            locked = true;
            while (!release)
                QThread::msleep(2);
            f.serializer->unlockAccess();
        }));
        // Also runs if a check fails and the test returns early. The holder would otherwise wait
        // for the release for ever, and destroying a QThread that still runs ends the program.
        auto join = qScopeGuard([&]() {
            release = true;
            holder->wait();
        });
        holder->start();
        QTRY_VERIFY(locked.load());

        Error error;
        runOnThread([&]() {
            if (operation == "storeItems")
                error = f.serializer->storeItems(&group, -1).error();
            else if (operation == "storeItems with id")
                error = f.serializer->storeItems(&group, 500).error();
            else if (operation == "updateItems")
                error = f.serializer->updateItems(&group).error();
            else if (operation == "setItemsDeleted")
                error = f.serializer->setItemsDeleted(&group).error();
            else if (operation == "updateItemAttributes")
                error = f.serializer->updateItemAttributes(&group, { "name" }, { QStringLiteral("n") }).error();
            else if (operation == "storeImage")
                error = f.serializer->storeImage(embeddedImage("other", "b.png")).error();
            else if (operation == "updateImage")
                error = f.serializer->updateImage(imageId, linkedImage("/moved.png")).error();
            else
                error = f.serializer->setImagesDeleted(imageId).error();
        });
        // Each write gives up with the same error while the lock is held, and the store calls do
        // so before they take an id. That differs from an insert that fails, which uses up its id,
        // as itemIdCounters shows.
        QCOMPARE(error.codeName(), QStringLiteral("dblocked"));
        QCOMPARE(f.serializer->nextItemId.load(), nextItem);
        QCOMPARE(f.serializer->nextImageId.load(), nextImage);
        // Released by hand here because the row counts below open the working copy themselves. The
        // guard does the same again at the end, where waiting for a finished thread returns at
        // once.
        release = true;
        holder->wait();

        // Nothing of the refused calls may be left, in the working copy or on disk. The image
        // stored at the start still has its first origin, so the refused updateImage changed
        // nothing.
        QCOMPARE(memoryRowCount(*f.serializer, "items"), 0);
        QCOMPARE(memoryRowCount(*f.serializer, "items_groups"), 0);
        QCOMPARE(memoryRowCount(*f.serializer, "images"), 0);
        QCOMPARE(f.scalar("SELECT count(*) FROM images").toInt(), 1);
        QCOMPARE(f.scalar("SELECT origin FROM images").toString(), QStringLiteral("a.png"));
    }

    // What the image loader makes reaches the scene database: each item under its own id with the
    // row of its kind, the same picture once in the images table, and all of it back on load.
    void imageLoaderStoresItsItems()
    {
        DiskFixture f;
        PublishedCaches caches(f);
        LoaderRig rig(*f.serializer);
        QTemporaryDir files;
        const QByteArray red = pngOf(4, 3, Qt::red);
        const QByteArray blue = pngOf(5, 2, Qt::blue);
        // Three files are written with two different contents, and "copy of a.png" repeats the
        // bytes of a.png. The folder should give three picture items and two image rows, and the
        // text adds one note.
        QVERIFY(writeBytes(files.filePath("a.png"), red));
        QVERIFY(writeBytes(files.filePath("b.png"), blue));
        QVERIFY(writeBytes(files.filePath("copy of a.png"), red));

        LoadSource folder;
        folder.urls = { QUrl::fromLocalFile(files.path()) };
        rig.run(folder);
        LoadSource words;
        words.text = QStringLiteral("a note of plain words");
        rig.run(words);

        QCOMPARE(rig.items.size(), 4);
        QVERIFY(rig.notices.isEmpty());
        QCOMPARE(memoryRowCount(*f.serializer, "items"), 4);
        QCOMPARE(memoryRowCount(*f.serializer, "items_images"), 3);
        QCOMPARE(memoryRowCount(*f.serializer, "items_notes"), 1);
        // Pictures go straight to the database file.
        QCOMPARE(f.scalar("SELECT count(*) FROM images").toInt(), 2);
        QSet<qint64> ids;
        // Items are named after their files without the suffix, so the map leads from "a", "b" and
        // "copy of a" to the image row each one uses.
        QHash<QString, qint64> imageOfName;
        for (GraphicsItem* item : std::as_const(rig.items)) {
            ids.insert(item->getId());
            if (auto* image = qobject_cast<GraphicsImageItem*>(item)) {
                const qint64 imageId = memoryValue(*f.serializer, "items_images", item->getId(), "image").toLongLong();
                QCOMPARE(image->imageHandle().resourceId(), imageId);
                imageOfName.insert(image->name(), imageId);
            }
        }
        QCOMPARE(ids.size(), 4);
        // An id of -1 would mean that an item was handed out without having been stored.
        QVERIFY(!ids.contains(-1));
        QCOMPARE(imageOfName.value("a"), imageOfName.value("copy of a"));
        QVERIFY(imageOfName.value("a") != imageOfName.value("b"));
        // The common end of the five statements below, which look at the one row that both red
        // pictures share.
        const QString redRow = QStringLiteral(" FROM images WHERE id=%0").arg(imageOfName.value("a"));
        QCOMPARE(f.scalar("SELECT checksum" + redRow).toString(), md5Hex(red));
        QCOMPARE(f.scalar("SELECT source_type" + redRow).toInt(), 1);
        QCOMPARE(f.scalar("SELECT width" + redRow).toInt(), 4);
        QCOMPARE(f.scalar("SELECT height" + redRow).toInt(), 3);
        QCOMPARE(f.scalar("SELECT data" + redRow).toByteArray(), red);

        // After the flush the load reads from disk, and it must find the ids that were given to
        // the items when the loader made them.
        QVERIFY(syncOffThread(*f.serializer).isOk());
        auto loaded = loadItems(*f.serializer);
        QVERIFY(!loaded->error.isSet());
        const QList<qint64> loadedIds = loaded->ids();
        QCOMPARE(QSet<qint64>(loadedIds.cbegin(), loadedIds.cend()), ids);
    }

    // An item the scene database refuses is deleted: no half-written rows, no item handed out, its
    // picture's row flagged for removal, and the failure shown.
    void imageLoaderDropsARefusedItem()
    {
        DiskFixture f;
        PublishedCaches caches(f);
        LoaderRig rig(*f.serializer);
        QTemporaryDir files;
        const QByteArray green = pngOf(6, 6, Qt::green);
        QVERIFY(writeBytes(files.filePath("g.png"), green));
        {
            // The block drops the handle before the load starts. Write access still held by this
            // thread would make the loader's own writes fail as locked, which is not the failure
            // wanted here.
            auto handle = f.serializer->openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
            QVERIFY(!handle->error.isSet());
            // The trigger makes each insert into items_images fail with an error of the database
            // itself. It is set up in the working copy, so the image row, which goes straight to
            // the disk, is still written.
            QCOMPARE(runQuery("CREATE TRIGGER refuse_images BEFORE INSERT ON items_images "
                              "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                              handle->connection)
                         .type(),
                     QSqlError::NoError);
            QVERIFY(handle->commit().isOk());
        }

        LoadSource file;
        file.urls = { QUrl::fromLocalFile(files.filePath("g.png")) };
        rig.run(file);

        QVERIFY(rig.items.isEmpty());
        // The row in items is gone as well, although the trigger refuses only the one in
        // items_images: the two rows of an item are written together or not at all.
        QCOMPARE(memoryRowCount(*f.serializer, "items"), 0);
        QCOMPARE(memoryRowCount(*f.serializer, "items_images"), 0);
        QCOMPARE(rig.notices.size(), 1);
        QCOMPARE(rig.notices.first().codeName(), QStringLiteral("imgloaderr"));
        QCOMPARE(rig.notices.first().details().size(), 1);
        // The picture's row was on disk before its item was refused. It is not deleted at once but
        // marked in the working copy, and it disappears with the flush, as for any other removed
        // image.
        QCOMPARE(f.scalar("SELECT checksum FROM images").toString(), md5Hex(green));
        const qint64 imageId = f.scalar("SELECT id FROM images").toLongLong();
        QCOMPARE(memoryValue(*f.serializer, "images", imageId, "deleted").toInt(), 1);
        QVERIFY(syncOffThread(*f.serializer).isOk());
        QCOMPARE(f.scalar("SELECT count(*) FROM images").toInt(), 0);
    }

private:
    // Both are handed to the hook in init(). Asserts may come from worker threads, so the hook
    // appends under the mutex; the tests read the list once their threads are done.
    QMutex assertMutex;
    QStringList asserts;
};

// The tests need a full application object, because sceneStateFromScene makes a QGraphicsView,
// which is a widget. The moc output is included below since the class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_MAIN(TestSceneItemRows)
#include "tst_SceneItemRows.moc"
