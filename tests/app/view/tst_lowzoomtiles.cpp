#include "helper_ViewFixture.h"

#include "history/CommandHandler.h"
#include "scene/GraphicsScene.h"
#include "view/GraphicsView.h"

#include <QPainter>
#include <QTest>

namespace {

// A swatch in a colour of its own with a darker band, so that a picture left where an item was, or
// drawn where it is not, shows; it counts its paints.
class TilesSwatch : public GraphicsItem
{
public:
    static inline int paints = 0;

    explicit TilesSwatch(qint64 id)
    {
        setId(id);
    }
    QRectF boundingRect() const override { return QRectF(0, 0, 400, 300); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        ++paints;
        const QColor colour = QColor::fromHsv(int(getId() * 47) % 360, 200, 230);
        painter->fillRect(boundingRect(), colour);
        painter->fillRect(QRectF(0, 100, 400, 100), colour.darker(170));
        paintSelectionOutline(painter);
    }
};

// A board of swatches side by side, columns wide, each 400 x 300 at a pitch of 500 x 400.
void tilesFillBoard(const ViewFixture& fixture, int count, int columns)
{
    for (int index = 0; index < count; ++index) {
        auto* item = new TilesSwatch(index + 1);
        item->setItemTransform(QTransform::fromTranslate((index % columns) * 500, (index / columns) * 400));
        fixture.scene->addItem(item, false);
    }
}

// Waits until the changes of the scene reached the view and every tile they touched is made again.
// A busy machine may leave tiles to the later turns of the event loop.
void tilesSettle(const ViewFixture& fixture)
{
    QCoreApplication::processEvents();
    fixture.view->viewport()->repaint();
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.view->isMakingTiles(), 20000);
    QCoreApplication::processEvents();
}

// Shows the whole board, as the view's fit does, once every tile is made.
void tilesShowAll(const ViewFixture& fixture)
{
    fixture.scene->fitSceneRectToItems();
    fixture.view->fitSceneRect(fixture.scene->itemsBoundingRect(), Qt::KeepAspectRatio);
    tilesSettle(fixture);
}

// The cells of 4 x 4 pixels whose mean differs by more than a fifth of the range in a channel: a
// tile drawn smaller blends an edge differently by at most half a pixel, far under that, while an
// item's colour missing from where it stands, or left where it stood, differs in whole cells.
int tilesDifferingCells(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int differing = 0;
    for (int y = 0; y + 4 <= a.height(); y += 4) {
        for (int x = 0; x + 4 <= a.width(); x += 4) {
            int sums[2][3] = {};
            for (int dy = 0; dy < 4; ++dy) {
                for (int dx = 0; dx < 4; ++dx) {
                    const QRgb pa = a.pixel(x + dx, y + dy);
                    const QRgb pb = b.pixel(x + dx, y + dy);
                    sums[0][0] += qRed(pa);
                    sums[0][1] += qGreen(pa);
                    sums[0][2] += qBlue(pa);
                    sums[1][0] += qRed(pb);
                    sums[1][1] += qGreen(pb);
                    sums[1][2] += qBlue(pb);
                }
            }
            for (int channel = 0; channel < 3; ++channel) {
                if (std::abs(sums[0][channel] - sums[1][channel]) > 16 * 51) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return differing;
}

} // namespace

class TestLowZoomTiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tilesShowWhatTheItemsPaint_data();
    void tilesShowWhatTheItemsPaint();
    void framePaintsNoMoreItemsForMoreInView();
};

void TestLowZoomTiles::tilesShowWhatTheItemsPaint_data()
{
    QTest::addColumn<QString>("change");

    QTest::newRow("as first shown") << QStringLiteral("none");
    QTest::newRow("moved") << QStringLiteral("move");
    QTest::newRow("moved onto another") << QStringLiteral("overlap");
    QTest::newRow("added") << QStringLiteral("add");
    QTest::newRow("an addition undone") << QStringLiteral("undo");
    QTest::newRow("removed") << QStringLiteral("remove");
    QTest::newRow("raised") << QStringLiteral("raise");
    QTest::newRow("selected") << QStringLiteral("select");
    QTest::newRow("selection cleared") << QStringLiteral("deselect");
}

// The zoomed-out board drawn from its tiles matches what the items paint directly, after each
// kind of change of the board since the tiles were made.
void TestLowZoomTiles::tilesShowWhatTheItemsPaint()
{
    QFETCH(QString, change);

    ViewFixture fixture;
    fixture.window->resize(480, 360);
    tilesFillBoard(fixture, 80, 10);
    if (change == QStringLiteral("undo")) {
        auto* added = new TilesSwatch(1000);
        added->setItemTransform(QTransform::fromTranslate(1200, 900));
        fixture.scene->addItem(added, true);
    }
    fixture.show();
    tilesShowAll(fixture);
    // Far enough out that the view draws from tiles, which are then shrunk to the view's scale.
    QVERIFY(fixture.view->transform().m11() < 0.25);
    QVERIFY(!viewportFrame(fixture.view->viewport()).isNull());

    GraphicsItem* first = fixture.scene->itemById(1);
    GraphicsItem* middle = fixture.scene->itemById(45);
    QVERIFY(first && middle);
    if (change == QStringLiteral("move")) {
        first->setItemTransform(QTransform::fromTranslate(2250, 1630));
    } else if (change == QStringLiteral("overlap")) {
        first->setItemTransform(QTransform::fromTranslate(2200, 1700));
    } else if (change == QStringLiteral("add")) {
        auto* added = new TilesSwatch(1000);
        added->setItemTransform(QTransform::fromTranslate(1200, 900));
        fixture.scene->addItem(added, true);
    } else if (change == QStringLiteral("undo")) {
        QVERIFY(fixture.history->canUndo());
        fixture.history->undo();
    } else if (change == QStringLiteral("remove")) {
        fixture.scene->removeItems({ middle });
        delete middle;
    } else if (change == QStringLiteral("raise")) {
        first->setItemTransform(QTransform::fromTranslate(2200, 1700));
        tilesSettle(fixture);
        middle->setZValue(first->zValue() + 1);
    } else if (change == QStringLiteral("select") || change == QStringLiteral("deselect")) {
        fixture.select({ 1, 45 });
        if (change == QStringLiteral("deselect")) {
            tilesSettle(fixture);
            fixture.scene->clearSelection();
        }
    }
    tilesSettle(fixture);

    const QImage shown = viewportFrame(fixture.view->viewport());
    const QImage direct = frameworkFrame(fixture);
    QVERIFY(!direct.isNull());
    const int differing = tilesDifferingCells(shown, direct);
    if (differing != 0) {
        shown.save(QStringLiteral("tiles-shown.png"));
        direct.save(QStringLiteral("tiles-direct.png"));
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 cells differ").arg(differing)));
}

// Once the tiles are made, a frame of the whole board paints no item, however many are in view.
void TestLowZoomTiles::framePaintsNoMoreItemsForMoreInView()
{
    const auto paintsPerFrame = [](int count) {
        ViewFixture fixture;
        fixture.window->resize(640, 480);
        tilesFillBoard(fixture, count, 20);
        fixture.show();
        tilesShowAll(fixture);
        TilesSwatch::paints = 0;
        fixture.view->viewport()->repaint();
        return TilesSwatch::paints;
    };
    const int few = paintsPerFrame(100);
    const int many = paintsPerFrame(1600);
    qInfo("items painted in a frame of 100 in view: %d, of 1600: %d", few, many);
    QCOMPARE(many, few);
    QCOMPARE(many, 0);
}

QTEST_MAIN(TestLowZoomTiles)
#include "tst_lowzoomtiles.moc"
