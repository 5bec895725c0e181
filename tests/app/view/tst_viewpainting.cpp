#include "helper_CacheFixture.h"
#include "helper_ViewFixture.h"

#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/ResourceLoader.h"
#include "scene/GraphicsScene.h"
#include "view/GraphicsView.h"

#include <QAction>
#include <QBuffer>
#include <QGraphicsView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QPainterPath>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <algorithm>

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

// Collects the areas the widget it watches is asked to repaint.
class PaintedAreaRecorder : public QObject
{
public:
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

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
            item->setImage(cache.images->cacheImage(data, {}).value());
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

        fixture.show();
        fixture.scene->fitSceneRectToItems();
        // The whole pile in view, at a zoom that puts item edges between device pixels.
        fixture.view->fitSceneRect(QRectF(-140, -110, 400, 300), Qt::KeepAspectRatio);
        QWidget* viewport = fixture.view->viewport();
        const QSize size = viewport->size();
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
                                    [](GraphicsImageItem* item) { return item->isRequestPending(); });
            },
            30000));
        // The same scene in a plain view of the same geometry paints every item.
        QGraphicsView plain(fixture.scene);
        plain.setFrameStyle(QFrame::NoFrame);
        plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        plain.setRenderHints(fixture.view->renderHints());
        plain.setOptimizationFlags(fixture.view->optimizationFlags());
        plain.setTransformationAnchor(QGraphicsView::NoAnchor);
        plain.setSceneRect(fixture.view->sceneRect());
        plain.setTransform(fixture.view->transform());
        plain.resize(size);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        plain.horizontalScrollBar()->setValue(fixture.view->horizontalScrollBar()->value());
        plain.verticalScrollBar()->setValue(fixture.view->verticalScrollBar()->value());
        QCOMPARE(plain.viewport()->size(), size);
        QCOMPARE(plain.viewportTransform(), fixture.view->viewportTransform());
        QImage reference(size, QImage::Format_RGB32);
        reference.fill(Qt::black);
        plain.viewport()->render(&reference, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const QImage painted = frame();
        // The pile is on screen, so the comparison is not between two empty canvases.
        QVERIFY(reference.pixel(fixture.view->mapFromScene(items.at(0)->sceneBoundingRect().center()))
                != reference.pixel(size.width() - 1, size.height() - 1));
        QCOMPARE(painted, reference);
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
    fixture.anyAction(selectAll ? QStringLiteral("Select All") : QStringLiteral("Clear Selection"))->trigger();

    QCOMPARE(changes.size(), count);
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

QTEST_MAIN(TestViewPainting)
#include "tst_viewpainting.moc"
