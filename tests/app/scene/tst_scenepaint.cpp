#include "helper_TestItem.h"

#include "scene/DebugRenderer.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "scene/PaintUtils.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <cstring>
#include <limits>
#include <memory>

namespace {

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Largest alpha in one pixel column (over all rows), so that the test does not depend on which side
// of a coordinate an aliased line lands on.
int columnAlpha(const QImage& image, int x)
{
    int alpha = 0;
    for (int y = 0; y < image.height(); ++y)
        alpha = std::max(alpha, image.pixelColor(x, y).alpha());
    return alpha;
}

int rowAlpha(const QImage& image, int y)
{
    int alpha = 0;
    for (int x = 0; x < image.width(); ++x)
        alpha = std::max(alpha, image.pixelColor(x, y).alpha());
    return alpha;
}

// Alpha of a line that passes between the pixels x - 1 and x (or y - 1 and y).
int alphaNear(const QImage& image, int x, int y)
{
    return std::max(image.pixelColor(x - 1, y).alpha(), image.pixelColor(x, y).alpha());
}

int alphaNearRow(const QImage& image, int x, int y)
{
    return std::max(image.pixelColor(x, y - 1).alpha(), image.pixelColor(x, y).alpha());
}

// Keeps the style option of its last paint.
class OptionRecorder : public TestItem
{
public:
    using TestItem::TestItem;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        lastRect = option->rect;
        lastExposed = option->exposedRect;
        lastState = option->state;
        TestItem::paint(painter, option, widget);
    }
    QRect lastRect;
    QRectF lastExposed;
    QStyle::State lastState;
};

} // namespace

// The background and grid, the debug paths painted over the scene, and the scale-aware text
// painters, each rendered offscreen into an image.
class TestScenePaint : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<GridHandler> m_grid;
    std::unique_ptr<GraphicsScene> m_scene;

    // Renders the scene area (0, 0)-(w, h) one scene unit per pixel.
    QImage render(int width, int height)
    {
        QImage image = blank(width, height);
        QPainter painter(&image);
        m_scene->render(&painter, QRectF(0, 0, width, height), QRectF(0, 0, width, height));
        return image;
    }

private Q_SLOTS:
    void init()
    {
        m_grid = std::make_unique<GridHandler>();
        m_scene = std::make_unique<GraphicsScene>(nullptr, nullptr, m_grid.get());
    }

    void cleanup()
    {
        m_scene.reset();
        m_grid.reset();
    }

    void clearedScenePaintsNoBackground()
    {
        m_grid->setGridStyle(GridHandler::Lines);
        SceneColors colors;
        colors.canvasColor = Qt::white;
        colors.gridColor = Qt::black;
        m_scene->setColors(colors);
        const QImage image = render(200, 200);
        for (int x = 0; x < 200; x += 7)
            QCOMPARE(columnAlpha(image, x), 0);
    }

    void linesGridLevels()
    {
        // One device pixel is one scene unit: e = log(50)/log(4) ≈ 2.82, minor 16, major 64,
        // fade ≈ 0.178; the major alpha is half of 200 and the minor alpha that times the fade (17).
        // The raster engine covers half a pixel with the 0.5-wide pens, halving both once more.
        m_grid->setGridStyle(GridHandler::Lines);
        QImage image = blank(200, 200);
        QPainter painter(&image);
        m_scene->drawGrid(&painter, QRectF(0.5, 0.5, 199, 199), QColor(0, 0, 0, 200));
        painter.end();

        // Sampled on row 8 and column 8, where no line of the other direction crosses.
        QCOMPARE(alphaNear(image, 64, 8), 50);
        QCOMPARE(alphaNear(image, 128, 8), 50);
        QCOMPARE(alphaNear(image, 16, 8), 8);
        QCOMPARE(alphaNear(image, 80, 8), 8);
        QCOMPARE(image.pixelColor(8, 8).alpha(), 0);
        QCOMPARE(image.pixelColor(40, 8).alpha(), 0);
        QCOMPARE(alphaNearRow(image, 8, 64), 50);
        QCOMPARE(alphaNearRow(image, 8, 48), 8);
    }

    void gridFollowsZoom()
    {
        // At a zoom of 2 a device pixel is half a unit: e = log(25)/log(4) ≈ 2.32, minor 16 units
        // (32 pixels), major 64 units (128 pixels).
        m_grid->setGridStyle(GridHandler::Lines);
        QImage image = blank(260, 10);
        QPainter painter(&image);
        painter.scale(2, 2);
        m_scene->drawGrid(&painter, QRectF(0.25, 0, 129, 5), QColor(0, 0, 0, 200));
        painter.end();
        QCOMPARE(alphaNear(image, 128, 5), 50);
        QVERIFY(alphaNear(image, 32, 5) > 0);
        QVERIFY(alphaNear(image, 32, 5) < 50);
        QCOMPARE(image.pixelColor(16, 5).alpha(), 0);
    }

    void dotsGrid()
    {
        m_grid->setGridStyle(GridHandler::Dots);
        QImage image = blank(100, 100);
        QPainter painter(&image);
        // Dots use base 2 and 20 pixels: e = log2(20) ≈ 4.32, minor 16.
        m_scene->drawGrid(&painter, QRectF(8, 8, 90, 90), QColor(255, 0, 0, 255));
        painter.end();
        int dots = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (image.pixelColor(x, y).alpha() > 0)
                    ++dots;
            }
        }
        QCOMPARE(dots, 36); // 16, 32, ... 96 on both axes
        QVERIFY(std::max(image.pixelColor(16, 16).alpha(), image.pixelColor(15, 15).alpha()) > 0);
    }

    void gridEndsForExtremeTransforms_data()
    {
        QTest::addColumn<QTransform>("transform");
        QTest::addColumn<QRectF>("rect");
        // Around x = 1e14 at zoom 1000 the step (1/1024 of a unit) no longer changes a coordinate.
        QTest::newRow("zoomed in far from the origin")
            << QTransform(1000, 0, 0, 1000, -1e17, -1e17) << QRectF(1e14, 1e14, 0.1, 0.1);
        QTest::newRow("far out on one axis only")
            << QTransform(1000, 0, 0, 1000, 0, -1e17) << QRectF(0, 1e14, 0.1, 0.1);
        QTest::newRow("near the largest double")
            << QTransform(1, 0, 0, 1, 0, 0) << QRectF(1e308, 1e308, 100, 100);
        // One device pixel is measured along x: squeezed along y the rect asks for 10^11 lines.
        QTest::newRow("squeezed along one axis") << QTransform(1000, 0, 0, 1e-6, 0, 0) << QRectF(0, 0, 0.1, 1e8);
        QTest::newRow("sheared flat") << QTransform(1000, 1000, 1000, 1000.001, 0, 0) << QRectF(0, 0, 100, 1e9);
    }

    void gridEndsForExtremeTransforms()
    {
        QFETCH(QTransform, transform);
        QFETCH(QRectF, rect);
        for (const GridHandler::GridStyle style : {GridHandler::Lines, GridHandler::Dots}) {
            m_grid->setGridStyle(style);
            QImage image = blank(100, 100);
            QPainter painter(&image);
            painter.setTransform(transform);
            m_scene->drawGrid(&painter, rect, QColor(0, 0, 0, 200));
        }
    }

    void noGridForNoneOrHidden()
    {
        auto* item = new TestItem(1, QRectF(0, 0, 100, 100));
        m_scene->addItem(item, false);
        SceneColors colors;
        colors.gridColor = Qt::black;
        colors.canvasColor = Qt::transparent;
        m_scene->setColors(colors);
        m_grid->setGridStyle(GridHandler::None);
        QCOMPARE(alphaNear(render(100, 100), 64, 8), 0);
        m_grid->setGridStyle(GridHandler::Lines);
        QVERIFY(alphaNear(render(100, 100), 64, 8) > 0);
        m_scene->setGridVisible(false);
        QCOMPARE(alphaNear(render(100, 100), 64, 8), 0);
        m_scene->setGridVisible(true);
        m_scene->setBackgroundHidden(true);
        QCOMPARE(alphaNear(render(100, 100), 64, 8), 0);
    }

    void canvasInsideSceneRect()
    {
        m_grid->setGridStyle(GridHandler::Lines);
        auto* item = new TestItem(1, QRectF(0, 0, 100, 100));
        m_scene->addItem(item, false);
        SceneColors colors;
        colors.gridColor = QColor(0, 0, 0, 200);
        colors.canvasColor = QColor(255, 255, 255);
        m_scene->setColors(colors);
        const QImage image = render(200, 200);

        // Inside the scene rect: the canvas colour, and the stronger grid on it.
        QCOMPARE(image.pixelColor(40, 40), QColor(255, 255, 255));
        // Black at alpha 100, half covered by the 0.5-wide pen, over white.
        QCOMPARE(std::min(image.pixelColor(63, 40).red(), image.pixelColor(64, 40).red()), 205);
        // Outside: only the faint grid, the major lines at half of half the alpha.
        QCOMPARE(image.pixelColor(150, 150).alpha(), 0);
        QCOMPARE(std::max(image.pixelColor(128, 150).alpha(), image.pixelColor(127, 150).alpha()), 25);
    }

    void faintCanvasColourPaintsHalfGridOnly()
    {
        m_grid->setGridStyle(GridHandler::Lines);
        auto* item = new TestItem(1, QRectF(0, 0, 100, 100));
        m_scene->addItem(item, false);
        SceneColors colors;
        colors.gridColor = QColor(0, 0, 0, 200);
        colors.canvasColor = QColor(255, 255, 255, 2);
        m_scene->setColors(colors);
        const QImage image = render(200, 200);
        QCOMPARE(image.pixelColor(40, 40).alpha(), 0);
        QCOMPARE(std::max(image.pixelColor(64, 40).alpha(), image.pixelColor(63, 40).alpha()), 25);
    }

    void debugRendererPaintsOverScene()
    {
        DebugRenderer renderer;
        GraphicsScene scene(nullptr, nullptr, m_grid.get());
        auto* item = new TestItem(1, QRectF(0, 0, 50, 50));
        item->m_fill = Qt::blue;
        scene.addItem(item, false);
        QPainterPath path;
        path.moveTo(5, 25);
        path.lineTo(45, 25);
        renderer.addPath(Qt::red, path);

        QImage image = blank(50, 50);
        {
            QPainter painter(&image);
            scene.render(&painter, QRectF(0, 0, 50, 50), QRectF(0, 0, 50, 50));
        }
        QVERIFY(image.pixelColor(20, 25) == QColor(Qt::red) || image.pixelColor(20, 24) == QColor(Qt::red));
        QCOMPARE(image.pixelColor(20, 10), QColor(Qt::blue));

        QSignalSpy changed(&scene, &QGraphicsScene::changed);
        QCoreApplication::processEvents();
        changed.clear();
        renderer.clear();
        QTRY_VERIFY(!changed.isEmpty());
        QVERIFY(renderer.isEmpty());
        image = blank(50, 50);
        {
            QPainter painter(&image);
            scene.render(&painter, QRectF(0, 0, 50, 50), QRectF(0, 0, 50, 50));
        }
        QCOMPARE(image.pixelColor(20, 25), QColor(Qt::blue));
    }

    void renderItemOutsideCanvas()
    {
        auto* parent = new TestItem(1, QRectF(0, 0, 5, 5));
        auto* item = new TestItem(2, QRectF(0, 0, 10, 10));
        item->setParentItem(parent);
        item->m_fill = Qt::green;
        m_scene->addItem(parent, false);
        parent->setItemTransform(QTransform::fromTranslate(10, 0));
        item->setItemTransform(QTransform::fromScale(2, 1));

        QImage image = blank(60, 30);
        QPainter painter(&image);
        painter.translate(5, 5);
        m_scene->renderItem(&painter, item, QRectF(0, 0, 10, 10));
        // The painter's own transform is kept around the call.
        QCOMPARE(painter.transform(), QTransform::fromTranslate(5, 5));
        painter.end();
        // Drawn at its scene place (10..30, 0..10), moved by the painter's translation.
        QCOMPARE(image.pixelColor(16, 6), QColor(Qt::green));
        QCOMPARE(image.pixelColor(34, 14), QColor(Qt::green));
        QCOMPARE(image.pixelColor(13, 6).alpha(), 0);
        QCOMPARE(image.pixelColor(36, 6).alpha(), 0);
    }

    void renderItemStyleOption_data()
    {
        QTest::addColumn<bool>("extended");
        QTest::addColumn<QRectF>("exposed");
        QTest::addColumn<QRectF>("expected");

        // The item covers the scene rect (10, 0)-(30, 10): its own 10 x 10 scaled by 2 horizontally.
        QTest::newRow("whole item") << false << QRectF(15, 0, 10, 10) << QRectF(0, 0, 10, 10);
        QTest::newRow("exposed part") << true << QRectF(15, 0, 10, 10) << QRectF(2.5, 0, 5, 10);
        QTest::newRow("integer exposed rect") << true << QRectF(15.2, 0, 10, 10) << QRectF(2.5, 0, 5, 10);
        QTest::newRow("held to the bounds") << true << QRectF(0, -5, 100, 100) << QRectF(0, 0, 10, 10);
    }
    void renderItemStyleOption()
    {
        // The option is in item coordinates, as the framework gives it to the items it paints.
        QFETCH(bool, extended);
        QFETCH(QRectF, exposed);
        QFETCH(QRectF, expected);

        auto* item = new OptionRecorder(1, QRectF(0, 0, 10, 10));
        item->setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, extended);
        m_scene->addItem(item, false);
        item->setItemTransform(QTransform::fromScale(2, 1) * QTransform::fromTranslate(10, 0));
        item->setSelected(true);

        QImage image = blank(40, 20);
        QPainter painter(&image);
        m_scene->renderItem(&painter, item, exposed);
        painter.end();
        QCOMPARE(item->lastRect, QRect(0, 0, 10, 10));
        QCOMPARE(item->lastExposed, expected);
        QVERIFY(item->lastState.testFlag(QStyle::State_Selected));
        QVERIFY(item->lastState.testFlag(QStyle::State_Enabled));
    }

    void fitScale()
    {
        QImage image = blank(10, 10);
        QPainter painter(&image);
        // The smaller of the two ratios wins.
        QCOMPARE(::fitScale(&painter, QRectF(0, 0, 100, 50), QRectF(0, 0, 400, 100)), 2.0);
        QCOMPARE(painter.transform(), QTransform::fromScale(2, 2));
        // Combined with the painter's own scaling.
        painter.resetTransform();
        painter.scale(1.5, 1.5);
        QCOMPARE(::fitScale(&painter, QRectF(0, 0, 10, 10), QRectF(0, 0, 20, 30)), 3.0);
        QCOMPARE(painter.transform(), QTransform::fromScale(3, 3));
    }

    void textOrLine_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("lineMode");
        QTest::addColumn<int>("expected"); // 0 nothing, 1 text, 2 line
        QTest::newRow("legible") << 0.71 << true << 1;
        QTest::newRow("at the limit, line mode") << 0.7 << true << 2;
        QTest::newRow("at the limit, no line mode") << 0.7 << false << 0;
    }

    void textOrLine()
    {
        QFETCH(double, scale);
        QFETCH(bool, lineMode);
        QFETCH(int, expected);

        QImage image = blank(100, 40);
        QPainter painter(&image);
        QFont font;
        font.setPixelSize(10);
        painter.setFont(font);
        painter.setPen(QPen(Qt::black, 1));
        const QString text = QStringLiteral("WWWW");
        const QTextOption option(Qt::AlignCenter);
        QCOMPARE(drawTextOrLine(&painter, QRectF(0, 0, 100, 40), text, option, scale, lineMode), scale);
        painter.end();

        const QFontMetricsF metrics(font);
        const double advance = metrics.horizontalAdvance(text);
        QList<int> rows;
        for (int y = 0; y < 40; ++y) {
            if (rowAlpha(image, y) > 0)
                rows << y;
        }

        if (expected == 0) {
            QVERIFY(rows.isEmpty());
        } else if (expected == 1) {
            QVERIFY(rows.size() > 3); // glyphs span several rows
        } else {
            // A centred caption: one row at rect.y + font height / 2 + rect.height / 2, as long as
            // the text and centred horizontally.
            QCOMPARE(rows.size(), 1);
            QVERIFY(std::abs(rows[0] - (metrics.height() / 2 + 20)) <= 1);
            const int start = int(std::round((100 - advance) / 2));
            const int end = int(std::round((100 + advance) / 2));
            QVERIFY(image.pixelColor(start + 1, rows[0]).alpha() > 0);
            QVERIFY(image.pixelColor(end - 1, rows[0]).alpha() > 0);
            QCOMPARE(image.pixelColor(start - 2, rows[0]).alpha(), 0);
            QCOMPARE(image.pixelColor(end + 2, rows[0]).alpha(), 0);
        }
    }

    void textIfLegible()
    {
        QImage image = blank(100, 40);
        QPainter painter(&image);
        drawTextIfLegible(&painter, QRectF(0, 0, 100, 40), QStringLiteral("WWW"), QTextOption(Qt::AlignCenter), 0.7);
        for (int y = 0; y < 40; ++y)
            QCOMPARE(rowAlpha(image, y), 0);
        drawTextIfLegible(&painter, QRectF(0, 0, 100, 40), QStringLiteral("WWW"), QTextOption(Qt::AlignCenter), 1.0);
        painter.end();
        QVERIFY(rowAlpha(image, 20) > 0);
    }

    void snapPoint_data()
    {
        QTest::addColumn<bool>("snap");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QPointF>("expected");
        // A snap cell of 10 view pixels at zoom 1 gives the step 8; at zoom 4, 2; far in, 1/32.
        QTest::newRow("off") << false << 1.0 << QPointF(13.3, -2.2) << QPointF(13.3, -2.2);
        QTest::newRow("zoom 1") << true << 1.0 << QPointF(13.3, -12.0) << QPointF(16, -16);
        QTest::newRow("zoom 4") << true << 4.0 << QPointF(13.3, -2.9) << QPointF(14, -2);
        QTest::newRow("half rounds away from zero") << true << 1.0 << QPointF(4, -4) << QPointF(8, -8);
        QTest::newRow("clamped step") << true << 10000.0 << QPointF(0.02, 0) << QPointF(1.0 / 32, 0);
        QTest::newRow("just under half") << true << 1.0 << QPointF(3.9, -3.9) << QPointF(0, 0);
        QTest::newRow("zoom 2") << true << 2.0 << QPointF(5.9, -6.1) << QPointF(4, -8);
        QTest::newRow("zoom 1000") << true << 1000.0 << QPointF(0.05, -0.05) << QPointF(0.0625, -0.0625);
        // Far beyond 2^31 steps from the origin the point still lands on the grid.
        QTest::newRow("far out") << true << 1.0 << QPointF(1e12 + 5, -1e12 - 5) << QPointF(1e12 + 8, -1e12 - 8);
        QTest::newRow("beyond double steps") << true << 1.0 << QPointF(1e300, -1e300) << QPointF(1e300, -1e300);
    }

    void snapPoint()
    {
        QFETCH(bool, snap);
        QFETCH(double, zoom);
        QFETCH(QPointF, point);
        QFETCH(QPointF, expected);
        m_grid->setSnapEnabled(snap);
        const QPointF snapped = m_grid->snapPoint(point, QTransform::fromScale(zoom, zoom));
        QCOMPARE(snapped.x(), expected.x());
        QCOMPARE(snapped.y(), expected.y());
    }

    // The step depends on the snap cell in scene units alone: rotation keeps it, a cell of 0
    // takes the smallest step.
    void snapStep_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QTransform>("transform");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QPointF>("expected");
        QTest::newRow("rotated") << 10 << QTransform().rotate(37) << QPointF(4, -11.9) << QPointF(8, -8);
        QTest::newRow("rotated and scaled") << 10 << QTransform().rotate(90).scale(2, 2) << QPointF(6.1, 1.9)
                                            << QPointF(8, 0);
        QTest::newRow("cell 0") << 0 << QTransform() << QPointF(0.02, -0.05) << QPointF(1.0 / 32, -0.0625);
        QTest::newRow("not invertible") << 10 << QTransform::fromScale(0, 0) << QPointF(4, 3.9) << QPointF(8, 0);
    }

    void snapStep()
    {
        QFETCH(int, cell);
        QFETCH(QTransform, transform);
        QFETCH(QPointF, point);
        QFETCH(QPointF, expected);
        m_grid->setSnapEnabled(true);
        m_grid->setSnapCellSize(cell);
        QCOMPARE(m_grid->snapPoint(point, transform), expected);
    }

    // With snapping off the input comes back bit for bit; a point that is not finite comes back
    // unchanged with snapping on.
    void snapKeepsBits_data()
    {
        QTest::addColumn<bool>("snap");
        QTest::addColumn<QPointF>("point");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("off, fraction") << false << QPointF(0.1 + 0.2, -1.0 / 3);
        QTest::newRow("off, negative zero") << false << QPointF(-0.0, 5e-324);
        QTest::newRow("on, NaN") << true << QPointF(nan, 4.0);
        QTest::newRow("on, infinity") << true << QPointF(3.9, -inf);
    }

    void snapKeepsBits()
    {
        QFETCH(bool, snap);
        QFETCH(QPointF, point);
        m_grid->setSnapEnabled(snap);
        const QPointF result = m_grid->snapPoint(point, QTransform::fromScale(3, 3));
        QCOMPARE(std::memcmp(&result, &point, sizeof(QPointF)), 0);
    }
};

QTEST_MAIN(TestScenePaint)
#include "tst_scenepaint.moc"
