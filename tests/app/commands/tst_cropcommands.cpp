/*
 * Drives the crop, pan, zoom, gizmo, reset and relink commands on picture items in a scene and
 * checks where the picture and its crop end up on the canvas. A typical test builds an item,
 * records its state, feeds canvas points to a command, hands the command to the history and
 * compares again after undo and redo. Undo is mostly held to exact equality with the recorded
 * state, while freshly computed geometry gets a small tolerance. Commands that changed nothing
 * must be deleted by the history instead of kept, which the tests observe through a QPointer
 * turning null. Fixture, history, grid and scene are rebuilt for every data row, so no undo entry
 * carries over.
 */
#include "helper_CacheFixture.h"
#include "helper_CountedItem.h"

#include "commands/CropCommand.h"
#include "commands/CropPanCommand.h"
#include "commands/CropZoomCommand.h"
#include "commands/GizmoCropCommand.h"
#include "commands/RelinkCommand.h"
#include "commands/ResetCropCommand.h"
#include "core/GeometryUtils.h"
#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"

#include <QPointer>
#include <QTest>

namespace {

QPainterPath rectPath(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

// The tolerance is absolute, 1e-6 per coordinate, which absorbs the rounding of chained rotations
// and inversions at the coordinates used here. The overloads in this namespace cover points and
// rectangles; the calls with transforms resolve to one from an included header.
bool nearlyEqual(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

bool nearlyEqual(const QRectF& a, const QRectF& b)
{
    return nearlyEqual(a.topLeft(), b.topLeft()) && nearlyEqual(a.bottomRight(), b.bottomRight());
}

QString describe(const QRectF& r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A macro rather than a function, because QVERIFY2 leaves the calling test by returning from it
// and reports the line of the call. Both arguments appear twice in the expansion, so pass
// expressions without side effects.
#define COMPARE_RECT(actual, expected)                                                                                \
    QVERIFY2(nearlyEqual(actual, expected), qPrintable(describe(actual) + " != " + describe(expected)))

// Where a pixel of the picture sits on the canvas.
QPointF onCanvas(const GraphicsImageItem* image, QPointF pixel)
{
    // QTransform applies the left operand first: pixel to item coordinates, then item to canvas.
    // For a centred 100 x 80 picture in an item moved to (300, 200), pixel (0, 0) goes to (-50,
    // -40) and then to (250, 160).
    return (image->imageTransform() * image->globalTransform()).map(pixel);
}

// mapRect gives the axis-aligned bounding box, so the result equals the crop itself only while the
// item is not rotated on the canvas. The callers use it on upright items.
QRectF cropOnCanvas(const GraphicsImageItem* image)
{
    return image->globalTransform().mapRect(image->cropPath().boundingRect());
}

// Everything a crop command may change, to compare before and after.
struct CropState
{
    QPainterPath crop;
    QTransform imageTransform;
    QTransform transform;
    // The transforms are compared without tolerance, so an undo that recalculates them instead of
    // putting the old values back would fail on the last digits.
    bool operator==(const CropState& other) const = default;
};

CropState stateOf(const GraphicsImageItem* image)
{
    // The item's own transform is relative to its parent, so a state taken before reparenting
    // can't be compared with one taken after.
    return { image->cropPath(), image->imageTransform(), image->transform() };
}

} // namespace

class TestCropCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void cropKeepsPictureInPlace_data();
    void cropKeepsPictureInPlace();
    void cropListsFollowTheDepthOrder();
    void panSlidesPictureOnly();
    void zoomAboutTheStartPoint_data();
    void zoomAboutTheStartPoint();
    void gizmoHandles_data();
    void gizmoHandles();
    void cancelledGizmoRestoresExactly();
    void resetCropUndoesACrop();
    void resetCropWithoutChangeLeavesNoEntry_data();
    void resetCropWithoutChangeLeavesNoEntry();
    void otherItemsAreDropped();
    void relinkRestoresPictureAndPlace_data();
    void relinkRestoresPictureAndPlace();
    void imageContentEquality();

private:
    GraphicsImageItem* image(QSize size, const QTransform& transform = QTransform());
    // Takes a command that has had its interaction. The history may delete it, so a test that
    // looks at the command afterwards holds it in a QPointer.
    void finish(TransformCommand* command);

    std::unique_ptr<CacheFixture> m_fixture;
    std::unique_ptr<CommandHandler> m_history;
    std::unique_ptr<GridHandler> m_grid;
    std::unique_ptr<GraphicsScene> m_scene;
    // Not reset between tests. Qt Test runs all of them on one object, so ids keep rising and no
    // two items share one.
    qint64 m_nextId = 1;
};

void TestCropCommands::init()
{
    m_fixture = std::make_unique<CacheFixture>();
    m_history = std::make_unique<CommandHandler>();
    m_grid = std::make_unique<GridHandler>();
    // The scene gets a plain pointer to the grid, so the grid has to be created first and has to
    // outlive the scene.
    m_scene = std::make_unique<GraphicsScene>(nullptr, nullptr, m_grid.get());
}

// The order matters: the history goes first, while the items its commands refer to still exist,
// then the scene before the grid it points to, and the image cache last because the items hold
// handles from it. Leaving this to the member destructors would destroy the scene before the
// history.
void TestCropCommands::cleanup()
{
    m_history.reset();
    m_scene.reset();
    m_grid.reset();
    m_fixture.reset();
}

// Puts a new picture item into the scene, with its pixels taken from the fixture's cache. The
// transform places the item as a whole; the picture lies centred on the item's origin, which the
// expected numbers in the tests depend on.
GraphicsImageItem* TestCropCommands::image(QSize size, const QTransform& transform)
{
    ImageData data;
    data.format = QStringLiteral("PNG");
    data.data = Fixtures::gradientPng(size.width(), size.height());
    auto* item = new GraphicsImageItem(QStringLiteral("picture"));
    item->setImage(m_fixture->images->cacheImage(data, {}, DecodeContext()).value());
    item->setItemTransform(transform);
    item->setId(m_nextId++);
    m_scene->addItem(item, false);
    return item;
}

void TestCropCommands::finish(TransformCommand* command)
{
    // Has to come before execution: it records where the interaction left the items, which is what
    // undo and redo then switch between. Commands without an interaction skip this helper and go
    // straight to the history.
    command->recordTransforms();
    m_history->execute(command);
}

void TestCropCommands::cropKeepsPictureInPlace_data()
{
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<QRectF>("rectangle");
    // Expected crop size in item units, not canvas units.
    QTest::addColumn<QSizeF>("cropSize");

    const QTransform moved = QTransform::fromTranslate(300, 200);
    QTest::newRow("plain") << moved << QRectF(QPointF(260, 170), QPointF(330, 230)) << QSizeF(70, 60);
    // Built from swapped corners, this rectangle has a negative width and height. Its topLeft() is
    // still the point given first, so the drag really starts at (330, 230).
    QTest::newRow("drawn right to left, bottom to top")
        << moved << QRectF(QPointF(330, 230), QPointF(260, 170)) << QSizeF(70, 60);
    QTest::newRow("rotated") << QTransform().rotate(30) * moved << QRectF(QPointF(280, 180), QPointF(320, 220))
                             << QSizeF(40, 40);
    // The canvas rectangle is 40 x 80; at a scale of 2 that makes a crop of 20 x 40 in the item.
    QTest::newRow("mirrored and scaled") << QTransform::fromScale(-2, 2) * moved
                                         << QRectF(QPointF(250, 150), QPointF(290, 230)) << QSizeF(20, 40);
    // The picture covers (250, 160) to (350, 240), so nothing overlaps and the expected size is
    // the full 100 x 80.
    QTest::newRow("rectangle misses the picture") << moved << QRectF(0, 0, 20, 20) << QSizeF(100, 80);
}

void TestCropCommands::cropKeepsPictureInPlace()
{
    QFETCH(QTransform, transform);
    QFETCH(QRectF, rectangle);
    QFETCH(QSizeF, cropSize);
    GraphicsImageItem* item = image(QSize(100, 80), transform);
    const CropState before = stateOf(item);
    const QList<QPointF> pixels { { 0, 0 }, { 37, 11 }, { 100, 80 } };
    QList<QPointF> placed;
    for (const QPointF& p : pixels)
        placed.append(onCanvas(item, p));

    // A drag is a start point in the constructor followed by updates with the current point. The
    // corners are taken as stored, so that the backwards row keeps its direction.
    QPointer<CropCommand> command = new CropCommand({ item }, rectangle.topLeft());
    command->updateInteraction(rectangle.bottomRight());
    finish(command);
    // The full picture size doubles as the mark of the row that misses. A new row whose real crop
    // is 100 x 80 would be mistaken for it.
    const bool misses = cropSize == QSizeF(100, 80);
    QCOMPARE(command.isNull(), misses);
    if (misses) {
        QVERIFY(stateOf(item) == before);
        return;
    }

    const QRectF crop = item->cropPath().boundingRect();
    // The crop is recentred on the item's origin, so 70 x 60 is expected as (-35, -30, 70, 60).
    // The item moves to make up for it, which is why the pixels are checked on the canvas below.
    COMPARE_RECT(crop, QRectF(QPointF(-cropSize.width() / 2, -cropSize.height() / 2), cropSize));
    // The crop is axis-aligned in an item without rotation or mirroring.
    const QTransform g = item->globalTransform();
    QVERIFY(nearlyEqual(rotationPart(g), QTransform()));
    for (qsizetype i = 0; i < pixels.size(); ++i)
        QVERIFY(nearlyEqual(onCanvas(item, pixels[i]), placed[i]));
    // Bounding rectangles have positive sizes, so the rectangle drawn backwards has to be
    // normalized before comparing.
    COMPARE_RECT(cropOnCanvas(item), rectangle.normalized());

    m_history->undo();
    QVERIFY(stateOf(item) == before);
    m_history->redo();
    COMPARE_RECT(item->cropPath().boundingRect(), crop);
    QVERIFY(nearlyEqual(onCanvas(item, pixels[1]), placed[1]));
}

void TestCropCommands::cropListsFollowTheDepthOrder()
{
    // A child listed before its parent: the command orders the items by depth, and each keeps its own
    // crop through undo.
    GraphicsImageItem* parent = image(QSize(100, 100));
    auto* child = new GraphicsImageItem;
    ImageData data;
    data.format = QStringLiteral("PNG");
    data.data = Fixtures::gradientPng(40, 20);
    child->setImage(m_fixture->images->cacheImage(data, {}, DecodeContext()).value());
    child->setId(m_nextId++);
    m_scene->addItem(child, false);
    child->move(BigRational(1), parent);
    // Taken after the child has its parent, since the child's transform is relative to it.
    const CropState parentBefore = stateOf(parent);
    const CropState childBefore = stateOf(child);

    // The rectangle of 20 x 10 around the origin fits inside both pictures, so both get cropped.
    // Cropping the parent also affects where the child sits, hence the exact check of both states
    // after undo.
    auto* command = new CropCommand({ child, parent }, QPointF(-10, -5));
    command->updateInteraction(QPointF(10, 5));
    finish(command);
    QVERIFY(m_history->canUndo());
    COMPARE_RECT(child->cropPath().boundingRect(), QRectF(-10, -5, 20, 10));
    m_history->undo();
    QVERIFY(stateOf(parent) == parentBefore);
    QVERIFY(stateOf(child) == childBefore);
}

// The drag covers (20, 10) on the canvas, which at a scale of 2 is (10, 5) in the item. Only the
// image transform may take that up; the crop and the item's transform stay as they were.
void TestCropCommands::panSlidesPictureOnly()
{
    GraphicsImageItem* item = image(QSize(100, 80), QTransform::fromScale(2, 2));
    const CropState before = stateOf(item);
    QPointer<CropPanCommand> command = new CropPanCommand({ item }, QPointF(10, 10));
    // An intermediate point, to show that the shift is measured from the start of the drag. Adding
    // up the distances from the start would give (15, 7.5) instead of (10, 5).
    command->updateInteraction(QPointF(20, 15));
    command->updateInteraction(QPointF(30, 20));
    QCOMPARE(item->imageTransform(), before.imageTransform * QTransform::fromTranslate(10, 5));
    finish(command);
    QVERIFY(command);
    QCOMPARE(item->transform(), before.transform);
    QCOMPARE(item->cropPath(), before.crop);
    m_history->undo();
    QVERIFY(stateOf(item) == before);
    m_history->redo();
    QCOMPARE(item->imageTransform(), before.imageTransform * QTransform::fromTranslate(10, 5));

    // Back where it started: nothing to keep.
    QPointer<CropPanCommand> still = new CropPanCommand({ item }, QPointF(0, 0));
    still->updateInteraction(QPointF(4, 4));
    // The last update returns to the start point, so the net shift is zero even though the picture
    // moved in between, and the history drops the command.
    still->updateInteraction(QPointF(0, 0));
    finish(still);
    QVERIFY(still.isNull());
}

void TestCropCommands::zoomAboutTheStartPoint_data()
{
    QTest::addColumn<QList<double>>("moves");
    QTest::addColumn<double>("zoom");
    // Bounds 100 wide: half of it to the right doubles the zoom.
    QTest::newRow("half the width right") << QList<double>{ 50 } << 2.0;
    // Each update replaces the previous zoom. Multiplying the steps would give 1.5 * 2 = 3 instead
    // of 2.
    QTest::newRow("in steps") << QList<double>{ 25, 50 } << 2.0;
    QTest::newRow("a quarter left") << QList<double>{ -25 } << 0.5;
    // The rows follow 1 + dx / 50 for these bounds, so -60 would give -0.2. A zoom that isn't
    // positive is not applied, and the picture stays at 1.
    QTest::newRow("too far left is skipped") << QList<double>{ -60 } << 1.0;
}

void TestCropCommands::zoomAboutTheStartPoint()
{
    QFETCH(QList<double>, moves);
    QFETCH(double, zoom);
    GraphicsImageItem* item = image(QSize(100, 80), QTransform::fromTranslate(500, 500));
    const CropState before = stateOf(item);
    const QPointF start(510, 490);
    // Finds the picture pixel under the start point by inverting the way to the canvas: (510, 490)
    // is (10, -10) in the item and pixel (60, 30) in the picture. Zooming about the start point
    // means this pixel must stay there.
    const QPointF pixel = (item->imageTransform() * item->globalTransform()).inverted().map(start);
    const QRectF window = cropOnCanvas(item);

    QPointer<CropZoomCommand> command = new CropZoomCommand({ item }, start);
    for (const double x : moves)
        command->updateInteraction(start + QPointF(x, 7));
    const QTransform shown = item->imageTransform() * item->globalTransform();
    // The item is neither rotated nor scaled at the start, so m11 is the whole horizontal scale,
    // and after the drag it equals the zoom.
    QVERIFY(std::abs(shown.m11() - zoom) < 1e-9);
    QVERIFY(nearlyEqual(shown.map(pixel), start));
    COMPARE_RECT(cropOnCanvas(item), window);
    finish(command);
    QCOMPARE(command.isNull(), zoom == 1.0);
    if (zoom == 1.0)
        return;
    m_history->undo();
    QVERIFY(stateOf(item) == before);
    m_history->redo();
    QVERIFY(nearlyEqual((item->imageTransform() * item->globalTransform()).map(pixel), start));
    COMPARE_RECT(cropOnCanvas(item), window);
}

void TestCropCommands::gizmoHandles_data()
{
    // A sum of edge bits: 1 top, 2 right, 4 bottom, 8 left, so 9 is the top-left corner. Zero
    // moves the whole crop.
    QTest::addColumn<int>("edges");
    // Width divided by height; 0 leaves the shape free.
    QTest::addColumn<double>("ratio");
    // The point opposite the grabbed handle, which stays put during the drag. A move has no use
    // for it and passes a null point.
    QTest::addColumn<QPointF>("anchor");
    QTest::addColumn<QPointF>("grab");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QRectF>("expected");

    // A 200 x 200 picture at the origin, cropped to its middle (-50, -50, 100, 100).
    QTest::newRow("top-left corner, ratio 1: the top edge leads, the width follows leftwards")
        << 9 << 1.0 << QPointF(50, 50) << QPointF(-50, -50) << QPointF(-60, -70) << QRectF(-70, -70, 120, 120);
    QTest::newRow("top-left corner, free") << 9 << 0.0 << QPointF(50, 50) << QPointF(-50, -50) << QPointF(-60, -70)
                                           << QRectF(-60, -70, 110, 120);
    QTest::newRow("right edge stops at the picture") << 2 << 0.0 << QPointF(-50, 0) << QPointF(50, 0)
                                                     << QPointF(400, 30) << QRectF(-50, -50, 150, 100);
    // The pointer passes the bottom edge at 50. The crop doesn't flip over; it keeps a height of
    // 1, so its top stops at 49.
    QTest::newRow("top edge keeps the minimum size") << 1 << 0.0 << QPointF(0, 50) << QPointF(0, -50)
                                                     << QPointF(0, 90) << QRectF(-50, 49, 100, 1);
    // The pointer asks for a height of 150, and ratio 2 then for a width of 300. The picture is
    // only 200 wide, so the height falls back to 100. The width grows evenly on both sides of the
    // anchor.
    QTest::newRow("bottom edge, ratio 2: the width is capped at the picture")
        << 4 << 2.0 << QPointF(0, -50) << QPointF(0, 50) << QPointF(0, 100) << QRectF(-100, -50, 200, 100);
    // The crop follows the pointer 20 up, but sideways it stops after 50, when its right edge
    // reaches the picture's edge at 100.
    QTest::newRow("move stays inside the picture") << 0 << 0.0 << QPointF() << QPointF(0, 0) << QPointF(300, -20)
                                                   << QRectF(0, -70, 100, 100);
}

void TestCropCommands::gizmoHandles()
{
    QFETCH(int, edges);
    QFETCH(double, ratio);
    QFETCH(QPointF, anchor);
    QFETCH(QPointF, grab);
    QFETCH(QPointF, to);
    QFETCH(QRectF, expected);
    GraphicsImageItem* item = image(QSize(200, 200));
    item->setCropPath(rectPath(QRectF(-50, -50, 100, 100)));
    const QPointF corner = onCanvas(item, QPointF(0, 0));
    item->setShowUncropped(true);

    auto* command = new GizmoCropCommand(item);
    QCOMPARE(command->imageItem(), item);
    QVERIFY(!command->finishesWithInteraction());
    command->beginHandleDrag(edges, anchor, grab);
    command->setAspectRatio(ratio);
    // Half of the way first, so the result has to come from the drag's start and its last point,
    // not from the crop the previous update left.
    command->updateInteraction(grab + (to - grab) / 2);
    command->updateInteraction(to);
    COMPARE_RECT(cropOnCanvas(item), expected);
    // The crop stays centred on the item's origin, and the picture does not move.
    QVERIFY(nearlyEqual(item->cropPath().boundingRect().center(), QPointF(0, 0)));
    QVERIFY(nearlyEqual(onCanvas(item, QPointF(0, 0)), corner));

    item->setShowUncropped(false);
    finish(command);
    QVERIFY(m_history->canUndo());
    m_history->undo();
    COMPARE_RECT(cropOnCanvas(item), QRectF(-50, -50, 100, 100));
    m_history->redo();
    COMPARE_RECT(cropOnCanvas(item), expected);
}

// A gizmo command can go through several drags before it ends. After a cancel, the item must match
// its starting state exactly; the uneven angle and offsets make any recalculated transform likely
// to differ.
void TestCropCommands::cancelledGizmoRestoresExactly()
{
    GraphicsImageItem* item = image(QSize(300, 200), QTransform().rotate(17) * QTransform::fromTranslate(0.1, 7.3));
    item->setCropPath(rectPath(QRectF(-40.25, -30.5, 80.5, 61)));
    const CropState before = stateOf(item);
    item->setShowUncropped(true);
    auto* command = new GizmoCropCommand(item);
    command->beginHandleDrag(0, QPointF(), QPointF(3, 3));
    command->updateInteraction(QPointF(31.7, -12.9));
    // Handle positions are canvas points. The first drag has moved the item, so the corners are
    // mapped from its present position.
    command->beginHandleDrag(6, item->mapToScene(QPointF(-40, -30)), item->mapToScene(QPointF(40, 30)));
    command->setAspectRatio(-1);
    command->updateInteraction(QPointF(90, 70));
    // Makes sure the drags had an effect, as the final comparison would prove nothing otherwise.
    QVERIFY(!(stateOf(item) == before));

    // The view's cancel: no execution, so no history entry.
    item->setShowUncropped(false);
    command->recordTransforms();
    command->redo();
    command->undo();
    // The history never received this command, so the test still owns it.
    delete command;
    QVERIFY(stateOf(item) == before);
    QVERIFY(!m_history->canUndo());
}

void TestCropCommands::resetCropUndoesACrop()
{
    const QTransform placed = QTransform().rotate(40) * QTransform::fromTranslate(120, -30);
    GraphicsImageItem* item = image(QSize(100, 80), placed);
    // The crop turns the item upright and moves the 40 degree rotation into the image transform,
    // so the reset has to bring it back from there.
    auto* crop = new CropCommand({ item }, QPointF(100, -50));
    crop->updateInteraction(QPointF(130, -20));
    finish(crop);
    QVERIFY(item->isCropped());
    const CropState cropped = stateOf(item);

    QPointer<ResetCropCommand> reset = new ResetCropCommand({ item });
    m_history->execute(reset);
    QVERIFY(reset);
    QVERIFY(!item->isCropped());
    // Half of 100 x 80: the whole picture is centred again, and the image transform holds no
    // rotation any more.
    QCOMPARE(item->imageTransform(), QTransform::fromTranslate(-50, -40));
    // The rotation is back in the item, and the picture where it was at first.
    QVERIFY(nearlyEqual(item->globalTransform(), placed));
    m_history->undo();
    QVERIFY(stateOf(item) == cropped);
    m_history->redo();
    QVERIFY(nearlyEqual(item->globalTransform(), placed));
    QVERIFY(!item->isCropped());
}

void TestCropCommands::resetCropWithoutChangeLeavesNoEntry_data()
{
    QTest::addColumn<bool>("missing");
    QTest::newRow("already whole") << false;
    QTest::newRow("missing picture") << true;
}

void TestCropCommands::resetCropWithoutChangeLeavesNoEntry()
{
    QFETCH(bool, missing);
    GraphicsImageItem* item = image(QSize(100, 80), QTransform::fromTranslate(5, 5));
    if (missing) {
        // The crop is set while the picture is still there and the picture is removed afterwards,
        // so the item is cropped but has nothing to be reset to.
        item->setCropPath(rectPath(QRectF(-10, -10, 20, 20)));
        item->setImage(ResourceHandle());
    }
    const CropState before = stateOf(item);
    QPointer<ResetCropCommand> reset = new ResetCropCommand({ item });
    m_history->execute(reset);
    QVERIFY(reset.isNull());
    QVERIFY(stateOf(item) == before);
}

void TestCropCommands::otherItemsAreDropped()
{
    GraphicsImageItem* picture = image(QSize(100, 80));
    // Lives on the stack and is never added to the scene, so nothing else may take ownership of
    // it.
    CountedItem other(99, QRectF(-50, -50, 100, 100));
    const QList<GraphicsItem*> mixed { &other, picture };
    const QList<GraphicsItem*> expected { picture };
    // These temporaries are never executed; the items are already filtered when the constructor
    // returns.
    QCOMPARE(CropCommand(mixed, QPointF()).items(), expected);
    QCOMPARE(CropPanCommand(mixed, QPointF()).items(), expected);
    QCOMPARE(CropZoomCommand(mixed, QPointF()).items(), expected);
    QCOMPARE(ResetCropCommand(mixed).items(), expected);
}


void TestCropCommands::relinkRestoresPictureAndPlace_data()
{
    QTest::addColumn<bool>("emptySavedCrop");
    QTest::newRow("saved crop") << false;
    QTest::newRow("saved crop empty") << true;
}

void TestCropCommands::relinkRestoresPictureAndPlace()
{
    QFETCH(bool, emptySavedCrop);
    const QTransform placed = QTransform().rotate(30) * QTransform::fromTranslate(40, 60);
    GraphicsImageItem* item = image(QSize(100, 80), placed);
    GraphicsImageItem* other = image(QSize(30, 30));
    item->setCropPath(rectPath(QRectF(-40, -30, 60, 50)));
    RelinkCommand::ItemState saved = RelinkCommand::stateOf(item);
    // The image bounds in a saved state are the item's crop path, so this stands for a state saved
    // without a crop.
    if (emptySavedCrop)
        saved.content.imageBounds = QPainterPath();
    const qint64 oldResource = item->imageHandle().resourceId();

    // The relink handling shows the new picture before it builds the command.
    ImageData data;
    data.format = QStringLiteral("PNG");
    data.data = Fixtures::gradientPng(50, 20);
    item->setImage(m_fixture->images->cacheImage(data, {}, DecodeContext()).value());
    item->setImageTransform(QTransform::fromTranslate(-25, -10));
    item->setCropPath(rectPath(QRectF(-25, -10, 50, 20)));
    // Differs from the saved place, so that undo and redo can be told apart by position as well as
    // by picture.
    item->setGlobalTransform(QTransform::fromTranslate(5, 5));
    const RelinkCommand::ItemState relinked = RelinkCommand::stateOf(item);
    QVERIFY(!(relinked.content == saved.content));

    // Two items but only one saved state. The states the items have now are what redo returns to,
    // the saved one is what undo returns to.
    QPointer<RelinkCommand> command = new RelinkCommand({ item, other }, { saved });
    QCOMPARE(command->items(), (QList<GraphicsItem*>{ item, other }));
    m_history->execute(command);
    QVERIFY(command);
    QVERIFY(RelinkCommand::stateOf(item).content == relinked.content);

    m_history->undo();
    QCOMPARE(item->imageHandle().resourceId(), oldResource);
    QCOMPARE(item->imageTransform(), saved.content.imageTransform);
    // An empty saved crop leaves the present one in place.
    QCOMPARE(item->cropPath(), emptySavedCrop ? relinked.content.imageBounds : saved.content.imageBounds);
    QVERIFY(nearlyEqual(item->globalTransform(), placed));
    // An item the caller saved nothing for gets the default state: no picture, at the origin.
    QVERIFY(!other->imageHandle().isValid());
    QVERIFY(nearlyEqual(other->globalTransform(), QTransform()));

    m_history->redo();
    QVERIFY(RelinkCommand::stateOf(item).content == relinked.content);
    QVERIFY(nearlyEqual(item->globalTransform(), QTransform::fromTranslate(5, 5)));
}

void TestCropCommands::imageContentEquality()
{
    GraphicsImageItem* a = image(QSize(20, 20));
    const ImageItemContent content = RelinkCommand::stateOf(a).content;
    ImageItemContent copy = content;
    QVERIFY(copy == content);
    QCOMPARE(qHash(copy), qHash(content));
    // Off by 1e-9, far below the tolerance of nearlyEqual, and still unequal: the content is
    // compared exactly. The copy is restored before the next change, so that just one field
    // differs at a time.
    copy.imageTransform = QTransform::fromTranslate(-10, -10.000000001);
    QVERIFY(!(copy == content));
    copy = content;
    copy.imageBounds = rectPath(QRectF(0, 0, 1, 1));
    QVERIFY(!(copy == content));
    copy = content;
    copy.handle = ResourceHandle();
    QVERIFY(!(copy == content));
    // The duplicate content collapses into one entry and the copy without a handle stays separate,
    // which needs the hash and the equality to agree.
    QSet<ImageItemContent> set { content, content, copy };
    QCOMPARE(set.size(), 2);
}

// Provides the main function and the application object. The moc include below it is needed
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestCropCommands)
#include "tst_cropcommands.moc"
