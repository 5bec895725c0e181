/*
 * Renders small scenes through ImageExporter and compares the size, chosen pixels and errors of
 * what comes back. Most tests build an ExportRig, add items of known colours and call
 * rig.render(), which returns a RenderOutcome with the image, the errors and how the callback was
 * reached. Others call exportScene() themselves, to run two renders together, to write to a path
 * or to have the allocation fail. Tests that render with a scale of 1 can read scene coordinates
 * directly as pixels; the others work out where each item lands.
 */
#include "helper_CacheFixture.h"
#include "helper_ExportRig.h"
#include "helper_SettingsFixture.h"

#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/LoadJob.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/ItemUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>


namespace {

using Options = ImageExporter::GraphicsItemsRenderOptions;

// One strong channel each, so a sampled pixel tells which item it came from.
const QColor renderRed(220, 20, 20);
const QColor renderBlue(20, 20, 220);
const QColor renderGreen(20, 220, 20);

// Whether some pixel is mostly green: an antialiased line of one pixel spreads over two.
bool containsGreen(const QImage& image)
{
    // Half of renderGreen over an empty background gives about (10, 110, 10) premultiplied, which
    // passes both conditions. Half over renderRed gives (120, 120, 20), which does not, so the
    // caller's source must leave room around the item. Plain renderRed and renderBlue have a green
    // of 20 and fail at once.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qGreen(pixel) > 100 && qGreen(pixel) > qRed(pixel) + 50)
                return true;
        }
    return false;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// its namesake, which then runs once for each row, with init() before and cleanup() after it.
class TestSceneRender : public QObject
{
    Q_OBJECT

    SettingsFixture settings;

private Q_SLOTS:
    void init()
    {
        // A failed check in init() keeps the test function from running, so no test starts without
        // its settings.
        QVERIFY(settings.setUp(QStringLiteral("render.ini")));
        settings.startHandler();
    }

    // A failed QVERIFY or QCOMPARE returns from the test function at once, so the settings are
    // taken down here, where Qt Test still gets to it.
    void cleanup() { settings.tearDown(); }

    void renderSize_data()
    {
        QTest::addColumn<QRectF>("source");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("maxSize");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QSize>("expected");
        const QSize bound(20000, 20000);
        // Empty, tiny and zero sizes are all raised to one pixel, so a render hands back an image
        // even then.
        QTest::newRow("empty source") << QRectF() << QSize(100, 100) << bound << false << QSize(1, 1);
        QTest::newRow("sub-pixel source") << QRectF(0, 0, 0.4, 0.3) << QSize(100, 100) << bound << false << QSize(1, 1);
        QTest::newRow("zero request") << QRectF(0, 0, 300, 200) << QSize(0, 0) << bound << false << QSize(1, 1);
        // A size of (-1, -1) asks for the natural size. It comes from the scene rect that
        // renderSize() restores, 300 × 150, and not from the 50 × 50 source.
        QTest::newRow("natural size") << QRectF(0, 0, 50, 50) << QSize(-1, -1) << bound << false << QSize(300, 150);
        // The maximum applies to the natural size too and keeps its proportions: 300 × 150 is
        // scaled by 200 / 300 to 200 × 100.
        QTest::newRow("natural size capped") << QRectF(0, 0, 50, 50) << QSize(-1, -1) << QSize(200, 200) << false
                                             << QSize(200, 100);
        // Fitting into a width of 50 would give 50 × 200, yet the source keeps its 100 × 400.
        QTest::newRow("portrait not shrunk") << QRectF(0, 0, 100, 400) << QSize(50, 500) << bound << false
                                             << QSize(100, 400);
        // The width decides here: 200 / 400 halves both sides, giving 200 × 50.
        QTest::newRow("landscape fitted") << QRectF(0, 0, 400, 100) << QSize(200, 200) << bound << false
                                          << QSize(200, 50);
        // The request is larger than the source, but nothing is enlarged. The sides are only
        // rounded up, 99.2 to 100 and 40.1 to 41, so the last partial row and column are kept.
        QTest::newRow("fractional source rounded up") << QRectF(0, 0, 99.2, 40.1) << QSize(500, 500) << bound
                                                      << false << QSize(100, 41);
        // With exact set the request is taken literally, although 30 × 70 has nothing of the
        // source's 4:1 shape.
        QTest::newRow("exact size") << QRectF(0, 0, 400, 100) << QSize(30, 70) << bound << true << QSize(30, 70);
    }

    void renderSize()
    {
        QFETCH(QRectF, source);
        QFETCH(QSize, size);
        QFETCH(QSize, maxSize);
        QFETCH(bool, exact);
        QFETCH(QSize, expected);
        ExportRig rig;
        rig.addSolid(QRectF(0, 0, 300, 150), renderRed);
        // The scene rect differs from every source in the table, so a row shows which of the two
        // the size was taken from.
        rig.scene.restoreSceneRect(QRectF(0, 0, 300, 150));
        const RenderOutcome outcome =
            rig.render(rig.scene.graphicsItems(), {}, source, size, maxSize, exact);
        QVERIFY(outcome.called);
        QVERIFY(outcome.onGuiThread);
        QVERIFY(outcome.errors.isEmpty());
        QCOMPARE(outcome.image.size(), expected);
        QCOMPARE(outcome.image.format(), QImage::Format_ARGB32_Premultiplied);
    }

    void fixedSizeCentresContent()
    {
        ExportRig rig;
        rig.addSolid(QRectF(0, 0, 800, 400), renderRed);
        // The scale is 256 / 800 = 0.32, which makes the content 256 × 128 and leaves 128 rows, 64
        // above and 64 below.
        const RenderOutcome outcome = rig.render(rig.scene.graphicsItems(), Options(ImageExporter::FixedSize),
                                                 QRectF(0, 0, 800, 400), QSize(256, 256));
        QCOMPARE(outcome.image.size(), QSize(256, 256));
        const QColor grey(24, 24, 24);
        // The content is 256 × 128 at (0, 64): grey above and below it, the item inside.
        for (const QPoint& point : { QPoint(128, 2), QPoint(128, 61), QPoint(3, 196), QPoint(250, 253) })
            QVERIFY2(sameColor(outcome.image.pixel(point), grey), qPrintable(QString::number(point.y())));
        // Content rows run from 64 to 191. Rows 66 and 189 lie just inside and rows 61 and 196
        // just outside, a few pixels off the edge where smoothing could blend the colours.
        for (const QPoint& point : { QPoint(1, 66), QPoint(128, 128), QPoint(254, 189) })
            QVERIFY2(sameColor(outcome.image.pixel(point), renderRed), qPrintable(QString::number(point.y())));
    }

    void background_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<QColor>("expected");
        // The flags travel through the table as int and are turned back into Options in the test.
        QTest::newRow("transparent without background") << 0 << QColor(0, 0, 0, 0);
        QTest::newRow("canvas colour") << int(ImageExporter::Background) << QColor(60, 90, 120);
        // With DefaultColors the fill no longer follows the canvas colour set on the scene, (60,
        // 90, 120).
        QTest::newRow("export colours") << int(ImageExporter::Background | ImageExporter::DefaultColors)
                                        << QColor(29, 29, 29);
    }

    void background()
    {
        QFETCH(int, options);
        QFETCH(QColor, expected);
        ExportRig rig;
        rig.grid.setGridStyle(GridHandler::Lines);
        SceneColors colors;
        // The grid colour is far from each expected background, so a sampled pixel on a grid line
        // would fail the comparison.
        colors.canvasColor = QColor(60, 90, 120);
        colors.gridColor = QColor(250, 250, 250);
        colors.itemBorderColor = renderGreen;
        rig.scene.setColors(colors);
        rig.addSolid(QRectF(0, 0, 40, 40), renderRed);
        rig.scene.restoreSceneRect(QRectF(0, 0, 400, 400));
        QVERIFY(!rig.scene.isCleared());
        // The scale is 200 / 400 = 0.5, so the 40 × 40 item covers pixels 0 to 19 in both
        // directions. The sampling starts at 30 to stay clear of it, and (10, 10) is its middle.
        const RenderOutcome outcome =
            rig.render(rig.scene.graphicsItems(), Options(options), QRectF(0, 0, 400, 400), QSize(200, 200));
        QCOMPARE(outcome.image.size(), QSize(200, 200));
        // No grid line anywhere: every pixel off the item is the background.
        for (int y = 30; y < 200; y += 3)
            for (int x = 30; x < 200; x += 3)
                QVERIFY2(sameColor(outcome.image.pixel(x, y), expected),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        QVERIFY(sameColor(outcome.image.pixel(10, 10), renderRed));
        // The canvas is as it was.
        QCOMPARE(rig.scene.colors(), colors);
        QVERIFY(rig.scene.gridVisible());
    }

    void borders_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("bordered");
        QTest::newRow("without borders") << 0 << false;
        QTest::newRow("with borders") << int(ImageExporter::Borders) << true;
    }

    void borders()
    {
        QFETCH(int, options);
        QFETCH(bool, bordered);
        ExportRig rig;
        SceneColors colors;
        colors.itemBorderColor = renderGreen;
        rig.scene.setColors(colors);
        // The border mode stays on in both rows, so only the Borders option can decide whether
        // green appears.
        rig.scene.setItemBorderMode(2);
        rig.addSolid(QRectF(0, 0, 100, 100), renderRed);
        // The source reaches 10 units past the item on each side and is drawn at scale 1. The item
        // therefore covers pixels 10 to 109, with room around it for a border.
        const RenderOutcome outcome = rig.render(rig.scene.graphicsItems(), Options(options),
                                                 QRectF(-10, -10, 120, 120), QSize(120, 120));
        QCOMPARE(containsGreen(outcome.image), bordered);
        QVERIFY(sameColor(outcome.image.pixel(60, 60), renderRed));
        // Rendering without borders must not leave them switched off on the board.
        QCOMPARE(rig.scene.itemBorderMode(), 2);
    }

    void childrenAndSelection_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("childSelected");
        QTest::addColumn<bool>("giveGroup");
        QTest::addColumn<bool>("selectedDrawn");
        QTest::addColumn<bool>("unselectedDrawn");
        QTest::addColumn<bool>("attachedDrawn");
        const int selection = ImageExporter::Selection;
        const int children = ImageExporter::Children;
        // With Selection, a group that has a selected child is narrowed down to that child: the
        // red one is drawn and the blue one is not.
        QTest::newRow("group with a selected child") << selection << true << true << true << false << false;
        // With no child selected there is nothing to narrow down to, so the group is drawn whole.
        // The selectedDrawn column stands for the first child whether or not it is selected.
        QTest::newRow("group without selected children") << selection << false << true << true << true << false;
        // Children overrides the narrowing: the unselected child and the attached note are drawn
        // as well.
        QTest::newRow("children of everything") << (selection | children) << true << true << true << true << true;
        // Without the group, the two columns for its children are not checked. The note is a child
        // of the given image, and is left out unless Children is set.
        QTest::newRow("note attached to an image") << selection << true << false << false << false << false;
        QTest::newRow("note attached, children on") << (selection | children) << true << false << false << false
                                                    << true;
    }

    void childrenAndSelection()
    {
        QFETCH(int, options);
        QFETCH(bool, childSelected);
        QFETCH(bool, giveGroup);
        QFETCH(bool, selectedDrawn);
        QFETCH(bool, unselectedDrawn);
        QFETCH(bool, attachedDrawn);
        ExportRig rig;
        auto* group = new GraphicsGroupItem;
        group->setId(100);
        auto* first = new SolidItem(QRectF(0, 0, 50, 50), renderRed);
        auto* second = new SolidItem(QRectF(60, 0, 50, 50), renderBlue);
        first->setId(101);
        second->setId(102);
        first->setParentItem(group);
        second->setParentItem(group);
        rig.scene.addItem(group, false);
        SolidItem* image = rig.addSolid(QRectF(0, 100, 100, 50), QColor(120, 120, 120));
        SolidItem* note = rig.addSolid(QRectF(10, 110, 20, 20), renderGreen, image);
        group->setSelected(true);
        image->setSelected(true);
        if (childSelected)
            first->setSelected(true);
        // The group is itself selected. That must not count as a selected child, or the second row
        // would not test what its name says.
        QCOMPARE(group->hasSelectedChildren(), childSelected);
        QList<GraphicsItem*> given { image };
        if (giveGroup)
            given.prepend(group);
        // The size equals the source, so scene point (25, 25) is pixel (25, 25). The probes are
        // the middles of the two children and of the note; (60, 140) is on the image but off the
        // note.
        const RenderOutcome outcome =
            rig.render(given, Options(options), QRectF(0, 0, 110, 150), QSize(110, 150), QSize(20000, 20000), true);
        if (giveGroup) {
            QCOMPARE(sameColor(outcome.image.pixel(25, 25), renderRed), selectedDrawn);
            QCOMPARE(sameColor(outcome.image.pixel(85, 25), renderBlue), unselectedDrawn);
        }
        QVERIFY(sameColor(outcome.image.pixel(60, 140), QColor(120, 120, 120)));
        QCOMPARE(sameColor(outcome.image.pixel(20, 120), renderGreen), attachedDrawn);
        Q_UNUSED(note);
    }

    void cancelGivesPartialImage()
    {
        ExportRig rig;
        SolidItem* a = rig.addSolid(QRectF(0, 0, 10, 10), renderRed);
        SolidItem* b = rig.addSolid(QRectF(20, 0, 10, 10), renderBlue);
        SolidItem* c = rig.addSolid(QRectF(40, 0, 10, 10), renderGreen);
        // The Z values fix the drawing order as a, b, c, which the index in the signal below
        // relies on.
        a->setZValue(1);
        b->setZValue(2);
        c->setZValue(3);
        // Queued behind the drawing of the second item: the job is cancelled once it is drawn.
        QObject::connect(
            rig.exporter, &ImageExporter::imageRenderRequested, &rig.window,
            [](int index, LoadJob* job) {
                // Indexes count from 0, so 1 is b. The blocking connection holds the emitting
                // thread until this has run on the window's thread, so the cancel is in place
                // before the render goes on to c. The signal must come from another thread, as a
                // blocking connection within one thread deadlocks.
                if (index == 1)
                    job->cancel();
            },
            Qt::BlockingQueuedConnection);
        const RenderOutcome outcome =
            rig.render({ a, b, c }, {}, QRectF(0, 0, 50, 10), QSize(50, 10), QSize(20000, 20000), true);
        // A cancelled render still calls back and hands over what it had drawn: a and b are there,
        // and the place of c is still transparent.
        QVERIFY(outcome.called);
        QVERIFY(outcome.canceled);
        QVERIFY(sameColor(outcome.image.pixel(5, 5), renderRed));
        QVERIFY(sameColor(outcome.image.pixel(25, 5), renderBlue));
        QCOMPARE(qAlpha(outcome.image.pixel(45, 5)), 0);
    }

    void rendersTogetherEachFinish()
    {
        ExportRig rig;
        rig.addSolid(QRectF(0, 0, 10, 10), renderRed);
        auto first = std::make_shared<RenderOutcome>();
        auto second = std::make_shared<RenderOutcome>();
        // Each callback shares ownership of its outcome, so a callback that arrives after a failed
        // check has left the test still writes to live memory.
        const auto keep = [](std::shared_ptr<RenderOutcome> outcome) {
            return [outcome](LoadJob* job, const QImage& image) {
                outcome->called = true;
                outcome->image = image;
                outcome->canceled = job->isCanceled();
            };
        };
        // Both renders are started before either is waited for, so each has to deliver its own
        // image to its own callback.
        rig.exporter->exportScene(Tr("ImageExporter", "Copying"), rig.scene.graphicsItems(), keep(first), {},
                                  QRectF(0, 0, 10, 10), QSize(10, 10), QSize(20000, 20000), true);
        rig.exporter->exportScene(Tr("ImageExporter", "Rendering thumbnail"), rig.scene.graphicsItems(), keep(second),
                                  Options(ImageExporter::FixedSize), QRectF(0, 0, 10, 10), QSize(20, 20),
                                  QSize(20000, 20000), false);
        QVERIFY(QTest::qWaitFor([&] { return first->called && second->called; }, 30000));
        QCOMPARE(first->image.size(), QSize(10, 10));
        QVERIFY(sameColor(first->image.pixel(5, 5), renderRed));
        // The 10 × 10 item is not enlarged to fill the fixed 20 × 20. It sits centred on pixels 5
        // to 14, so (10, 10) is red and the corner is grey.
        QCOMPARE(second->image.size(), QSize(20, 20));
        QVERIFY(sameColor(second->image.pixel(10, 10), renderRed));
        QVERIFY(sameColor(second->image.pixel(0, 0), QColor(24, 24, 24)));
    }

    void imagesAreDecodedOnTheLoaderThread()
    {
        CacheFixture cache;
        ExportRig rig(false);
        QList<GraphicsItem*> items;
        for (int i = 0; i < 3; ++i) {
            ImageData data;
            data.source = QStringLiteral("picture%1.png").arg(i);
            data.origin = data.source;
            data.format = QStringLiteral("PNG");
            // The widths 400, 401 and 402 make three different pictures, so no two share the same
            // bytes.
            data.data = Fixtures::gradientPng(400 + i, 300);
            const ResourceHandle handle = cache.images->cacheImage(data, {}, DecodeContext()).value();
            auto* item = new GraphicsImageItem(QStringLiteral("image"));
            item->setId(10 + i);
            item->setImage(handle);
            // Steps of 420 leave a gap between the pictures, the widest being 402.
            item->setPos(i * 420, 0);
            rig.scene.addItem(item, false);
            items.append(item);
        }
        // Nothing decoded is kept: each level must be decoded again from the stored bytes.
        cache.images->recreateStore();
        // Taken before the render, so that threads which read images during the setup can be
        // subtracted below.
        const QSet<QThread*> before = cache.serializer.getImageThreads();
        // The row is about 1242 units wide, so 313 pixels give a scale of about 0.252. The first
        // picture ends near pixel 101 and the third begins near pixel 212, which puts x = 50 and x
        // = 262 inside them.
        const RenderOutcome outcome =
            rig.render(items, {}, itemsBoundingRect(items), QSize(313, 100));
        QVERIFY(outcome.errors.isEmpty());
        const QSet<QThread*> readers = cache.serializer.getImageThreads() - before;
        QVERIFY(!readers.isEmpty());
        QVERIFY(!readers.contains(QCoreApplication::instance()->thread()));
        QVERIFY(readers.contains(rig.scheduler.loaderThread()));
        // Every picture made it into the image.
        QVERIFY(qAlpha(outcome.image.pixel(50, 50)) == 255);
        QVERIFY(qAlpha(outcome.image.pixel(262, 50)) == 255);
    }

    // A picture whose data cannot be loaded shows its placeholder on the board, and a render for
    // the board's own use (a thumbnail, a copy) draws that; a scene exported to a file fails
    // instead of passing the placeholder off as the picture.
    void pictureThatCannotBeLoaded()
    {
        CacheFixture cache;
        ExportRig rig(false);
        QTemporaryDir dir;
        ImageData data;
        data.source = QStringLiteral("gone.png");
        data.origin = data.source;
        data.format = QStringLiteral("PNG");
        data.data = Fixtures::gradientPng(400, 300);
        const ResourceHandle handle = cache.images->cacheImage(data, {}, DecodeContext()).value();
        auto* item = new GraphicsImageItem(QStringLiteral("image"));
        item->setId(10);
        item->setImage(handle);
        rig.scene.addItem(item, false);
        rig.scene.restoreSceneRect(item->sceneBoundingRect());
        // Nothing decoded is kept, and the stored bytes are gone.
        cache.images->recreateStore();
        // Both steps are needed: with either the decoded picture or its stored row left, there
        // would still be something to load from.
        cache.serializer.rows.remove(handle.resourceId());

        const RenderOutcome outcome = rig.render({ item }, {}, item->sceneBoundingRect(), QSize(100, 75));
        QVERIFY(outcome.called);
        QVERIFY(outcome.errors.isEmpty());

        const QString target = dir.filePath(QStringLiteral("scene.png"));
        // The same scene now goes to a path, and this time the missing picture must be an error.
        rig.exporter->exportScene(target, -1, -1, {}, {});
        QVERIFY(rig.waitIdle());
        // A failed export leaves no file behind.
        QVERIFY(!QFile::exists(target));
        const QList<Error> errors = rig.queuedErrors();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().codeName(), QStringLiteral("sceneexperr"));
        // The outer error names the export and its first detail the cause. value(0) gives a
        // default Error when there are no details, so the comparison fails instead of reading past
        // the end.
        QCOMPARE(errors.first().details().value(0).codeName(), QStringLiteral("imgdataloaderr"));
    }

    void unallocatableImageFailsTheJob()
    {
        ExportRig rig;
        rig.addSolid(QRectF(0, 0, 100, 100), renderRed);
        RenderOutcome outcome;
        {
            // The cap is 512 MiB, while 20000 × 20000 pixels of 4 bytes need 1.6 billion bytes.
            // The inner block ends the cap's life before the outcome is checked.
            AddressSpaceCap cap(qint64(512) << 20);
            if (!cap.active)
                QSKIP("The address space cannot be capped here");
            auto result = std::make_shared<RenderOutcome>();
            // FixedSize matters here: without it the 100 × 100 source would not be enlarged, and
            // the small image could be allocated.
            rig.exporter->exportScene(
                Tr("ImageExporter", "Rendering scene"), rig.scene.graphicsItems(),
                [result](LoadJob* job, const QImage& image) {
                    result->called = true;
                    result->image = image;
                    // The errors are copied while the callback still has the job at hand.
                    result->errors = job->errors;
                },
                Options(ImageExporter::FixedSize), QRectF(0, 0, 100, 100), QSize(20000, 20000), QSize(20000, 20000),
                false);
            QVERIFY(QTest::qWaitFor([&] { return result->called; }, 30000));
            outcome = *result;
        }
        // The failure is reported through the callback like any other result, with a null image
        // and exactly one error.
        QVERIFY(outcome.image.isNull());
        QCOMPARE(outcome.errors.size(), 1);
        QCOMPARE(outcome.errors.first().codeName(), QStringLiteral("renderallocerr"));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestSceneRender)
#include "tst_scenerender.moc"
