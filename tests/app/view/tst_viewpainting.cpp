#include "helper_CacheFixture.h"
#include "helper_ViewFixture.h"
#include "../../framework/widgets/helper_PaintedAreaRecorder.h"

#include "commands/DepthChangeCommand.h"
#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/ResourceLoader.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "view/GraphicsView.h"

#include <QAction>
#include <QBuffer>
#include <QGraphicsView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QPainterPath>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <algorithm>
#include <ctime>
#include <limits>

namespace {

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture in a colour of its own, with a darker band so that misplaced pixels show.
QImage pilePicture(int index, int width, int height, bool translucent)
{
    QImage image(width, height, translucent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const QColor colour = QColor::fromHsv((index * 47) % 360, 200, 230, translucent ? 128 : 255);
    image.fill(colour);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, height / 3, width, height / 3, colour.darker(150));
    return image;
}

// Shows the fixture's window over the scene around the origin, painted once; returns the viewport.
// The processor time of this thread, in nanoseconds.
qint64 threadCpuNs()
{
    timespec used {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return qint64(used.tv_sec) * 1000000000 + used.tv_nsec;
}

QWidget* showAroundOrigin(ViewFixture& fixture)
{
    fixture.show();
    fixture.scene->fitSceneRectToItems();
    fixture.view->fitSceneRect(QRectF(-200, -150, 400, 300), Qt::KeepAspectRatio);
    QWidget* viewport = fixture.view->viewport();
    viewport->repaint();
    QCoreApplication::processEvents();
    return viewport;
}

} // namespace

class TestViewPainting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void hiddenItemsLeaveTheFrameUnchanged_data();
    void hiddenItemsLeaveTheFrameUnchanged();
    void selectionOfManyItemsRepaintsThem_data();
    void selectionOfManyItemsRepaintsThem();
    void itemsOfEveryKindPaintAsInThePlainView_data();
    void itemsOfEveryKindPaintAsInThePlainView();
    void deepChainPaintsInLinearTime();
    void picturesSideBySidePaintInLinearTime();
    void changedItemsRepaintWhereTheyWere_data();
    void changedItemsRepaintWhereTheyWere();
    void raisingRepaintsWhereTheItemStands();
};

void TestViewPainting::initTestCase()
{
    QThreadPool::globalInstance()->setMaxThreadCount(2);
}

void TestViewPainting::hiddenItemsLeaveTheFrameUnchanged_data()
{
    QTest::addColumn<QString>("top");

    // Items laid over the pile that must not hide what shows through or around them.
    QTest::newRow("opaque") << QStringLiteral("opaque");
    QTest::newRow("translucent item") << QStringLiteral("opacity");
    QTest::newRow("translucent picture") << QStringLiteral("alpha");
    QTest::newRow("round crop") << QStringLiteral("crop");
    QTest::newRow("rotated") << QStringLiteral("rotated");
    QTest::newRow("scaled up") << QStringLiteral("scaled");
    // Edges on device pixels: an opaque picture hides what is under it up to its edge.
    QTest::newRow("on pixel edges") << QStringLiteral("aligned");
    // Every picture still loading: the loading gradients cover the items under them.
    QTest::newRow("pictures loading") << QStringLiteral("loading");
    // Hundreds of small pictures side by side over the pile leave it open in more pieces than the
    // view follows: what they leave open is painted all the same.
    QTest::newRow("small pictures side by side") << QStringLiteral("grid");
}

// The frame the view paints for a crowded pile equals the frame drawn item by item without any
// skipping (the view's plain rendering), wherever the items on top leave the pile visible.
void TestViewPainting::hiddenItemsLeaveTheFrameUnchanged()
{
    QFETCH(QString, top);

    CacheFixture cache;
    QThreadPool pool;
    ResourceLoader loader(&pool);
    ImageResources::setResourceLoader(&loader);
    {
        ViewFixture fixture;
        fixture.window->resize(640, 480);
        QList<GraphicsImageItem*> items;
        auto add = [&](const QImage& picture, const QTransform& place) {
            ImageData data;
            data.source = QStringLiteral("pile%1.png").arg(items.size());
            data.origin = data.source;
            data.format = QStringLiteral("PNG");
            data.data = pngOf(picture);
            auto* item = new GraphicsImageItem(data.source);
            item->setImage(cache.images->cacheImage(data, {}, DecodeContext()).value());
            item->setId(items.size() + 1);
            item->setItemTransform(place);
            fixture.scene->addItem(item, false);
            items.append(item);
            return item;
        };
        // A pile of opaque pictures on and around one spot, a selected one in its middle.
        for (int i = 0; i < 40; ++i)
            add(pilePicture(i, 60 + (i % 5) * 10, 40 + (i % 3) * 10, false),
                QTransform::fromTranslate((i * 37) % 90, (i * 23) % 70));
        items.at(20)->setSelected(true);
        // One in a corner of the cover's bounds that a round crop leaves open.
        add(pilePicture(40, 20, 14, false), QTransform::fromTranslate(-40, -22));
        GraphicsImageItem* cover = add(pilePicture(99, 200, 140, top == QStringLiteral("alpha")),
                                       QTransform::fromTranslate(45, 35));
        if (top == QStringLiteral("opacity"))
            cover->setItemOpacity(0.5f);
        if (top == QStringLiteral("crop")) {
            QPainterPath round;
            round.addEllipse(cover->cropPath().boundingRect());
            cover->setCropPath(round);
        }
        if (top == QStringLiteral("rotated"))
            cover->setItemTransform(QTransform().translate(45, 35).rotate(30));
        if (top == QStringLiteral("scaled"))
            cover->setItemTransform(QTransform().translate(45.3, 35.6).scale(1.07, 1.05));
        // A selected opaque picture over part of the pile, its outline on top of everything under it.
        add(pilePicture(7, 50, 40, false), QTransform::fromTranslate(-10, 60))->setSelected(true);
        if (top == QStringLiteral("grid")) {
            for (int row = 0; row < 16; ++row) {
                for (int column = 0; column < 24; ++column)
                    add(pilePicture(row * 24 + column, 7, 5, false),
                        QTransform::fromTranslate(-130 + column * 10, -100 + row * 8));
            }
        }

        fixture.show();
        fixture.scene->fitSceneRectToItems();
        QWidget* viewport = fixture.view->viewport();
        const QSize size = viewport->size();
        if (top == QStringLiteral("aligned")) {
            // At a zoom of one, the pile's whole-unit places fall on whole device pixels.
            fixture.view->fitSceneRect(QRectF(QPointF(-140, -110), QSizeF(size)), Qt::KeepAspectRatio);
            const QTransform view = fixture.view->viewportTransform();
            QCOMPARE(view.type(), QTransform::TxTranslate);
            QCOMPARE(view.dx(), std::round(view.dx()));
            QCOMPARE(view.dy(), std::round(view.dy()));
        } else {
            // The whole pile in view, at a zoom that puts item edges between device pixels.
            fixture.view->fitSceneRect(QRectF(-140, -110, 400, 300), Qt::KeepAspectRatio);
        }
        if (top == QStringLiteral("loading"))
            loader.setBlocked(true);
        auto frame = [&]() {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::black);
            viewport->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
            return image;
        };
        // The first frames ask for the pictures.
        QVERIFY(QTest::qWaitFor(
            [&]() {
                frame();
                return std::none_of(items.begin(), items.end(),
                                    [](GraphicsImageItem* item) { return item->isRequestRunning(); });
            },
            30000));
        // The same scene in a plain view of the same geometry paints every item.
        const QImage reference = frameworkFrame(fixture);
        QVERIFY(!reference.isNull());
        const QImage painted = frame();
        // The pile is on screen, so the comparison is not between two empty canvases.
        QVERIFY(reference.pixel(fixture.view->mapFromScene(items.at(0)->sceneBoundingRect().center()))
                != reference.pixel(size.width() - 1, size.height() - 1));
        QCOMPARE(painted, reference);
        if (top == QStringLiteral("loading")) {
            // Once loading can start every picture ends its loading, also those the pile hides, which
            // ask without priority, as pictures out of view do; the frame stays the same.
            loader.setBlocked(false);
            QVERIFY(QTest::qWaitFor(
                [&]() {
                    frame();
                    return std::all_of(items.begin(), items.end(),
                                       [](GraphicsImageItem* item) { return item->isLoadFinished(); });
                },
                30000));
            QCOMPARE(frame(), frameworkFrame(fixture));
            loader.setBlocked(true);
        }
    }
    ImageResources::setResourceLoader(nullptr);
    pool.waitForDone();
}

void TestViewPainting::selectionOfManyItemsRepaintsThem_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("selectAll");

    // Below and well above the number from which the canvas is repainted as a whole.
    QTest::newRow("select all, few") << 12 << true;
    QTest::newRow("select all, many") << 300 << true;
    QTest::newRow("clear selection, few") << 12 << false;
    QTest::newRow("clear selection, many") << 300 << false;
}

// "Select All" and "Clear Selection" on a board of many items leave the same selection as item by
// item, report each item's change, and repaint every item so that its outline shows or goes.
void TestViewPainting::selectionOfManyItemsRepaintsThem()
{
    QFETCH(int, count);
    QFETCH(bool, selectAll);

    ViewFixture fixture;
    fixture.window->resize(640, 480);
    QList<qint64> ids;
    for (int i = 0; i < count; ++i) {
        fixture.addImage(i + 1, QPointF((i % 20) * 110, (i / 20) * 90));
        ids.append(i + 1);
    }
    fixture.show();
    fixture.scene->fitSceneRectToItems();
    fixture.view->fitSceneRect(QRectF(-60, -50, 20 * 110 + 20, 15 * 90 + 20), Qt::KeepAspectRatio);
    if (!selectAll)
        fixture.anyAction(QStringLiteral("Select All"))->trigger();
    QWidget* viewport = fixture.view->viewport();
    viewport->repaint();
    QCoreApplication::processEvents();

    PaintedAreaRecorder recorder;
    viewport->installEventFilter(&recorder);
    QSignalSpy changes(fixture.scene, &GraphicsScene::itemSelected);
    QSignalSpy frameworkChanges(fixture.scene, &QGraphicsScene::selectionChanged);
    fixture.anyAction(selectAll ? QStringLiteral("Select All") : QStringLiteral("Clear Selection"))->trigger();

    // One change of the selection, however many items it takes.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(frameworkChanges.size(), 1);
    QList<qint64> selected;
    for (GraphicsItem* item : fixture.scene->selection())
        selected.append(item->getId());
    QCOMPARE(selected, selectAll ? ids : QList<qint64>());
    QCOMPARE(fixture.scene->selectedItems().size(), selectAll ? count : 0);

    const auto allRepainted = [&]() {
        for (qint64 id : std::as_const(ids)) {
            const QRect onScreen = fixture.view->mapFromScene(fixture.scene->itemById(id)->sceneBoundingRect())
                                       .boundingRect();
            if (!QRegion(onScreen.intersected(viewport->rect())).subtracted(recorder.painted).isEmpty())
                return false;
        }
        return true;
    };
    QTRY_VERIFY(allRepainted());
    viewport->removeEventFilter(&recorder);
}

void TestViewPainting::itemsOfEveryKindPaintAsInThePlainView_data()
{
    QTest::addColumn<QString>("scene");

    QTest::newRow("group with a selected member") << QStringLiteral("group");
    QTest::newRow("translucent group") << QStringLiteral("translucent");
    QTest::newRow("note over pictures") << QStringLiteral("note");
    QTest::newRow("hidden and fully transparent items") << QStringLiteral("hidden");
    QTest::newRow("item raised above later ones") << QStringLiteral("raised");
    QTest::newRow("members restacked, one behind its group") << QStringLiteral("restacked");
    QTest::newRow("groups nested in a selected group") << QStringLiteral("nested");
    QTest::newRow("opaque groups nested, each over the next") << QStringLiteral("opaque nest");
    QTest::newRow("opaque groups nested, one translucent") << QStringLiteral("translucent nest");
    QTest::newRow("opaque groups nested, scaled up") << QStringLiteral("scaled nest");
    QTest::newRow("opaque groups nested, rotated") << QStringLiteral("rotated nest");
}

// The view paints its items itself rather than through the framework: the frame of any kind of
// item, nested, translucent, hidden or restacked, equals the framework's own.
void TestViewPainting::itemsOfEveryKindPaintAsInThePlainView()
{
    QFETCH(QString, scene);

    ViewFixture fixture;
    fixture.window->resize(480, 360);
    GraphicsImageItem* first = fixture.addImage(1, QPointF(0, 0));
    GraphicsImageItem* second = fixture.addImage(2, QPointF(60, 30));
    fixture.addImage(3, QPointF(-40, 50));
    if (scene == QStringLiteral("group") || scene == QStringLiteral("translucent")) {
        auto* group = new GraphicsGroupItem;
        group->setId(10);
        auto* a = new GraphicsImageItem(QStringLiteral("member a"));
        auto* b = new GraphicsImageItem(QStringLiteral("member b"));
        for (auto* member : { a, b }) {
            QPainterPath crop;
            crop.addRect(QRectF(-30, -20, 60, 40));
            member->setCropPath(crop);
            member->setParentItem(group);
        }
        a->setId(11);
        b->setId(12);
        a->setItemTransform(QTransform::fromTranslate(20, 10));
        b->setItemTransform(QTransform::fromTranslate(50, 35));
        group->setItemTransform(QTransform::fromTranslate(-20, -10));
        fixture.scene->addItem(group, false);
        group->updateBounds();
        if (scene == QStringLiteral("group"))
            b->setSelected(true);
        else
            group->setItemOpacity(0.4f);
    } else if (scene == QStringLiteral("note")) {
        auto* note = new GraphicsTextItem();
        note->setId(20);
        note->setItemTransform(QTransform::fromTranslate(-10, 5));
        fixture.scene->addItem(note, false);
        note->ensureControl();
        note->setPlainText(QStringLiteral("A note over the pictures"));
        note->setSelected(true);
    } else if (scene == QStringLiteral("restacked") || scene == QStringLiteral("nested")) {
        // Three levels of groups, each holding a picture; the middle level's pictures are
        // restacked against their order of addition, and one lies behind its group.
        GraphicsItem* parent = nullptr;
        QList<GraphicsGroupItem*> groups;
        for (int level = 0; level < 3; ++level) {
            auto* group = new GraphicsGroupItem;
            group->setId(30 + level);
            group->setItemTransform(QTransform::fromTranslate(level == 0 ? -40 : 12, level == 0 ? -30 : 10));
            if (parent)
                group->setParentItem(parent);
            for (int i = 0; i < 3; ++i) {
                auto* member = new GraphicsImageItem(QStringLiteral("member %1.%2").arg(level).arg(i));
                member->setId(40 + level * 3 + i);
                QPainterPath crop;
                crop.addRect(QRectF(-20, -15, 40, 30));
                member->setCropPath(crop);
                member->setItemTransform(QTransform::fromTranslate(15 * i, 8 * i));
                member->setParentItem(group);
                if (scene == QStringLiteral("restacked") && level == 1) {
                    member->setZValue(10 - i);
                    if (i == 2)
                        member->setFlag(QGraphicsItem::ItemStacksBehindParent);
                }
            }
            groups.append(group);
            parent = group;
        }
        fixture.scene->addItem(groups.first(), false);
        for (auto it = groups.crbegin(); it != groups.crend(); ++it)
            (*it)->updateBounds();
        if (scene == QStringLiteral("nested"))
            groups.first()->setSelected(true);
    } else if (scene.endsWith(QStringLiteral(" nest"))) {
        // Groups each holding the next, each in a colour of its own so that a ring painted in the
        // wrong colour shows; the pictures added first lie behind them all, one picture on top.
        GraphicsItem* parent = nullptr;
        QList<GraphicsGroupItem*> groups;
        for (int level = 0; level < 14; ++level) {
            auto* group = new GraphicsGroupItem;
            group->setId(60 + level);
            QColor colour = QColor::fromHsv((level * 53) % 360, 160, 220);
            if (scene == QStringLiteral("translucent nest") && level == 9)
                colour.setAlpha(90);
            group->setColor(colour);
            group->setItemTransform(QTransform::fromTranslate(level == 0 ? -30 : 1.3, level == 0 ? -20 : 0.7));
            if (parent)
                group->setParentItem(parent);
            groups.append(group);
            parent = group;
        }
        auto* inside = new GraphicsImageItem(QStringLiteral("inside"));
        inside->setId(90);
        QPainterPath crop;
        crop.addRect(QRectF(0, 0, 30, 20));
        inside->setCropPath(crop);
        inside->setParentItem(parent);
        fixture.scene->addItem(groups.first(), false);
        for (auto it = groups.crbegin(); it != groups.crend(); ++it)
            (*it)->updateBounds();
        groups.at(4)->setSelected(true);
    } else if (scene == QStringLiteral("hidden")) {
        second->setVisible(false);
        first->setOpacity(0.0);
    } else if (scene == QStringLiteral("raised")) {
        first->setZValue(second->zValue() + 1);
        first->setSelected(true);
    }
    fixture.show();
    fixture.scene->fitSceneRectToItems();
    fixture.view->fitSceneRect(QRectF(-110, -90, 240, 180), Qt::KeepAspectRatio);
    if (scene == QStringLiteral("scaled nest"))
        fixture.view->fitSceneRect(QRectF(-30, -20, 60, 45), Qt::KeepAspectRatio);
    else if (scene == QStringLiteral("rotated nest"))
        fixture.view->rotate(20);
    QCoreApplication::processEvents();

    const QImage reference = frameworkFrame(fixture);
    QVERIFY(!reference.isNull());
    QCOMPARE(viewportFrame(fixture.view->viewport()), reference);
}

// A frame of a chain of groups nested thousands deep, its top selected so that every group draws
// the outline of a selected ancestor, takes about as long as a frame of the same groups side by
// side. Sorting the items each frame compared nested items by walking their ancestors, and each
// group walked up to the top for a selected ancestor: a cost that grows with the square of the
// depth, five times the side-by-side frame at this depth. The processor time of each frame (what
// a busy machine does not stretch), the best of three frames of each board taken in turns.
void TestViewPainting::deepChainPaintsInLinearTime()
{
    constexpr int groups = 4000;
    qint64 nestedFrame = std::numeric_limits<qint64>::max();
    qint64 flatFrame = std::numeric_limits<qint64>::max();
    for (int round = 0; round < 3; ++round) {
        for (const bool nested : { true, false }) {
            ViewFixture fixture;
            fixture.window->resize(480, 360);
            auto* top = new GraphicsGroupItem;
            top->setId(1);
            GraphicsItem* deepest = top;
            for (int i = 1; i < groups; ++i) {
                auto* group = new GraphicsGroupItem;
                group->setId(i + 1);
                if (nested) {
                    group->setItemTransform(QTransform::fromTranslate(0.01, 0.01));
                    // Attached below the deepest group, which has no children yet: constant work per
                    // level.
                    static_cast<QGraphicsItem*>(group)->setParentItem(deepest);
                    deepest = group;
                } else {
                    group->setItemTransform(QTransform::fromTranslate(0.01 * i, 0.01 * i));
                    fixture.scene->addItem(group, false);
                }
            }
            fixture.scene->addItem(top, false);
            fixture.show();
            QCoreApplication::processEvents();
            top->setSelected(true);
            const qint64 start = threadCpuNs();
            fixture.view->viewport()->repaint();
            const qint64 frame = threadCpuNs() - start;
            if (nested) {
                QVERIFY(static_cast<GraphicsGroupItem*>(deepest)->hasSelectedAncestor());
                nestedFrame = std::min(nestedFrame, frame);
            } else {
                flatFrame = std::min(flatFrame, frame);
            }
            fixture.scene->clearScene();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    qInfo("a frame of %d groups nested: %.1f ms, side by side: %.1f ms", groups, double(nestedFrame) / 1e6,
          double(flatFrame) / 1e6);
    QVERIFY2(nestedFrame < 4 * flatFrame,
             qPrintable(QStringLiteral("%1 ns against %2 ns").arg(nestedFrame).arg(flatFrame)));
}

// Each picture that covers others narrows the part of the view still open under it. Thousands of
// small pictures side by side leave that part in thousands of pieces, and testing each picture
// against it would cost a frame the square of their number.
void TestViewPainting::picturesSideBySidePaintInLinearTime()
{
    CacheFixture cache;
    QThreadPool pool;
    ResourceLoader loader(&pool);
    ImageResources::setResourceLoader(&loader);
    // The pictures stay loading: their gradients cover what is under them as pictures would, and
    // nothing is decoded meanwhile.
    loader.setBlocked(true);
    const ResourceHandle picture = [&cache] {
        ImageData data;
        data.source = QStringLiteral("small.png");
        data.origin = data.source;
        data.format = QStringLiteral("PNG");
        data.data = pngOf(pilePicture(1, 8, 6, false));
        return cache.images->cacheImage(data, {}, DecodeContext()).value();
    }();
    const auto frameOf = [&](int side) {
        qint64 fastest = std::numeric_limits<qint64>::max();
        ViewFixture fixture;
        fixture.window->resize(640, 480);
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                auto* item = new GraphicsImageItem(QString());
                item->setImage(picture);
                item->setId(row * side + column + 1);
                item->setItemTransform(QTransform::fromTranslate(column * 10, row * 8));
                fixture.scene->addItem(item, false);
            }
        }
        fixture.show();
        fixture.scene->fitSceneRectToItems();
        fixture.view->fitSceneRect(QRectF(0, 0, side * 10, side * 8), Qt::KeepAspectRatio);
        fixture.view->viewport()->repaint();
        for (int round = 0; round < 3; ++round) {
            const qint64 start = threadCpuNs();
            fixture.view->viewport()->repaint();
            fastest = std::min(fastest, threadCpuNs() - start);
        }
        fixture.scene->clearScene();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return fastest;
    };
    const qint64 few = frameOf(20);
    const qint64 many = frameOf(80);
    ImageResources::setResourceLoader(nullptr);
    pool.waitForDone();
    qInfo("a frame of 400 pictures side by side: %.1f ms, of 6400: %.1f ms", double(few) / 1e6, double(many) / 1e6);
    // Sixteen times the pictures; the square of their number would be 256 times the frame.
    QVERIFY2(many < 48 * few, qPrintable(QStringLiteral("%1 ns against %2 ns").arg(many).arg(few)));
}

void TestViewPainting::changedItemsRepaintWhereTheyWere_data()
{
    QTest::addColumn<bool>("afterWholeRepaint");

    QTest::newRow("after a frame") << false;
    // A repaint of the whole scene leaves the scene waiting for its next frame to take changes of
    // areas again.
    QTest::newRow("after the whole scene was repainted") << true;
}

// Once the view has painted an item, moving it repaints both the place it left and the place it
// went to, and selecting it repaints it where it is.
void TestViewPainting::changedItemsRepaintWhereTheyWere()
{
    QFETCH(bool, afterWholeRepaint);

    ViewFixture fixture;
    fixture.window->resize(480, 360);
    GraphicsImageItem* item = fixture.addImage(1, QPointF(0, 0));
    fixture.addImage(2, QPointF(400, 300));
    QWidget* viewport = showAroundOrigin(fixture);
    if (afterWholeRepaint) {
        fixture.scene->update();
        QCoreApplication::processEvents();
        viewport->repaint();
    }
    const auto onScreen = [&]() {
        return fixture.view->mapFromScene(item->sceneBoundingRect()).boundingRect().intersected(viewport->rect());
    };
    const QRect before = onScreen();
    QVERIFY(!before.isEmpty());

    PaintedAreaRecorder recorder;
    viewport->installEventFilter(&recorder);
    item->setItemTransform(QTransform::fromTranslate(120, 0));
    const QRect after = onScreen();
    QVERIFY(!after.isEmpty() && !after.contains(before));
    QTRY_VERIFY(QRegion(before).subtracted(recorder.painted).isEmpty());
    QTRY_VERIFY(QRegion(after).subtracted(recorder.painted).isEmpty());

    recorder.painted = QRegion();
    item->setSelected(true);
    QTRY_VERIFY(QRegion(after).subtracted(recorder.painted).isEmpty());
    viewport->removeEventFilter(&recorder);
}

// Raising an item through the history, and undoing it, repaints the item where it stands and not
// the canvas around it; the frame then shows the stacking as the framework's own view does.
void TestViewPainting::raisingRepaintsWhereTheItemStands()
{
    ViewFixture fixture;
    fixture.window->resize(480, 360);
    GraphicsImageItem* under = fixture.addImage(1, QPointF(0, 0));
    fixture.addImage(2, QPointF(60, 30));
    GraphicsImageItem* aside = fixture.addImage(3, QPointF(-130, -80));
    QWidget* viewport = showAroundOrigin(fixture);
    const auto onScreen = [&](const GraphicsItem* item) {
        return fixture.view->mapFromScene(item->sceneBoundingRect()).boundingRect().intersected(viewport->rect());
    };
    QVERIFY(!onScreen(aside).isEmpty());

    PaintedAreaRecorder recorder;
    viewport->installEventFilter(&recorder);
    for (bool undo : { false, true }) {
        recorder.painted = QRegion();
        if (undo)
            fixture.history->undo();
        else
            fixture.history->execute(new DepthChangeCommand(fixture.scene, { under }, 0));
        QCOMPARE(fixture.history->canUndo(), !undo);
        QTRY_VERIFY(QRegion(onScreen(under)).subtracted(recorder.painted).isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(!recorder.painted.intersects(onScreen(aside)));
        const QImage reference = frameworkFrame(fixture);
        QVERIFY(!reference.isNull());
        QCOMPARE(viewportFrame(viewport), reference);
    }
    viewport->removeEventFilter(&recorder);
}

QTEST_MAIN(TestViewPainting)
#include "tst_viewpainting.moc"
