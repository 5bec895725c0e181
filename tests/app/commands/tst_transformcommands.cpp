/*
 * Checks the commands that move, scale, rotate, flip, normalise and reset items, together with the
 * rules they share for children, size limits and undo. A test places items in a fresh scene,
 * creates a command, feeds it absolute pointer positions or direct steps that act on the items at
 * once, and compares global transforms or bounds. Where undo matters, finish() records the end
 * state and passes the command to the history, which keeps it only if something changed; otherwise
 * the test deletes the command itself. Items, scene, grid and view must outlive the command that
 * points to them.
 */
#include "helper_CountedItem.h"

#include "commands/CommandView.h"
#include "commands/FlipCommand.h"
#include "commands/ItemTreeFunctions.h"
#include "commands/MoveCommand.h"
#include "commands/NormalizeScaleCommand.h"
#include "commands/ResetTransformCommand.h"
#include "commands/RotateCommand.h"
#include "commands/ScaleCommand.h"
#include "commands/TransformCommand.h"
#include "core/GeometryUtils.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "scene/ItemUtils.h"

#include <QMetaEnum>
#include <QPolygonF>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Stands in for the canvas view: a zoom and a padding.
class FakeView : public CommandView
{
public:
    QTransform viewTransform() const override { return transform; }
    int alignmentPadding() const override { return padding; }

    // The default is the identity, which means zoom 1: one view pixel per scene unit.
    QTransform transform;
    int padding = 0;
};

// The base command with a chosen child rule.
class KindCommand : public TransformCommand
{
public:
    KindCommand(int kind, QList<GraphicsItem*> items)
        : TransformCommand(std::move(items), QPointF())
        , m_kind(kind)
    {
    }
    // The stored value is set only after the base constructor has run, and a virtual call made
    // there would not reach this override, so the rule takes effect once construction is over.
    int kind() const override { return m_kind; }

private:
    int m_kind;
};

// Compares the six affine components without any tolerance. It is used where undo must put back
// the very numbers that were stored, so that a result recomputed with rounding would fail.
bool exactlyEqual(const QTransform& a, const QTransform& b)
{
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m21() == b.m21() && a.m22() == b.m22() && a.dx() == b.dx()
        && a.dy() == b.dy();
}

// Seventeen significant digits tell any two different doubles apart, so a mismatch in the last bit
// shows up in the failure message.
QString describe(const QTransform& t)
{
    return QStringLiteral("[%1 %2 %3 %4 %5 %6]")
        .arg(t.m11(), 0, 'g', 17)
        .arg(t.m12(), 0, 'g', 17)
        .arg(t.m21(), 0, 'g', 17)
        .arg(t.m22(), 0, 'g', 17)
        .arg(t.dx(), 0, 'g', 17)
        .arg(t.dy(), 0, 'g', 17);
}

// This is a macro so that a failure returns from the calling test and reports its line. The
// arguments are evaluated twice and must have no side effects.
#define COMPARE_TRANSFORM(actual, expected)                                                                           \
    QVERIFY2(nearlyEqual(actual, expected), qPrintable(describe(actual) + " != " + describe(expected)))

// The size limit tests compare these texts word for word with what the commands emit.
const QString maximumMessage = QStringLiteral("Reached maximum size, please scale down your images.");
const QString minimumMessage = QStringLiteral("Reached minimum size, please scale up your images.");

} // namespace

// One object serves all tests and data rows: init() and cleanup() run around each row, while the
// id counter keeps counting.
class TestTransformCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<CommandHandler> m_history;
    std::unique_ptr<GridHandler> m_grid;
    std::unique_ptr<GraphicsScene> m_scene;
    FakeView m_view;
    int m_nextId = 1;

    // The parent is set before the transform, which is relative to it. Only a root is added to the
    // scene here; a child arrives with its parent.
    CountedItem* item(GraphicsItem* parent, const QTransform& own, const QRectF& rect = QRectF(0, 0, 100, 50))
    {
        auto* i = new CountedItem(m_nextId++, rect);
        if (parent)
            i->setParentItem(parent);
        i->setItemTransform(own);
        if (!parent)
            m_scene->addItem(i, false);
        return i;
    }

    // Any kind other than "drawing" gives a counted item. A drawing is not added to the scene
    // here, so it needs a parent.
    GraphicsItem* child(const QString& kind, GraphicsItem* parent, const QTransform& own)
    {
        if (kind == QLatin1String("drawing")) {
            auto* d = new GraphicsDrawItem;
            d->setId(m_nextId++);
            d->setParentItem(parent);
            d->setItemTransform(own);
            return d;
        }
        return item(parent, own);
    }

    // Runs the command through the history as the canvas view finishes a gesture.
    void finish(TransformCommand* command)
    {
        // Connected before execution, so that messages sent while the history takes the command
        // over are passed on too.
        connect(command, &BaseCommand::commandMessage, m_history.get(), &CommandHandler::commandMessage);
        command->recordTransforms();
        // The history owns the command from here on and deletes it if nothing changed, so the
        // pointer is usable afterwards only when an entry was made.
        m_history->execute(command);
    }

private Q_SLOTS:
    void init()
    {
        m_history = std::make_unique<CommandHandler>();
        m_grid = std::make_unique<GridHandler>();
        m_scene = std::make_unique<GraphicsScene>(nullptr, nullptr, m_grid.get());
        // Data rows change zoom and padding, so each one has to start from a plain view again.
        m_view = FakeView();
    }

    void cleanup()
    {
        // The history is destroyed first, because its commands hold pointers to items that go away
        // with the scene.
        m_history.reset();
        m_scene.reset();
        m_grid.reset();
    }

    void gestureLeavesEntryOnlyWhenItChangedSomething_data()
    {
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<bool>("entry");
        QTest::newRow("back where it began") << QPointF(0, 0) << false;
        // So small a shift still has to leave an entry: only a real return to the start may be
        // dropped, not an almost equal result.
        QTest::newRow("1e-9 away") << QPointF(1e-9, 0) << true;
        QTest::newRow("moved") << QPointF(-40, 25) << true;
    }

    void gestureLeavesEntryOnlyWhenItChangedSomething()
    {
        QFETCH(QPointF, end);
        QFETCH(bool, entry);
        CountedItem* a = item(nullptr, QTransform());
        auto* command = new TransformCommand({a}, QPointF());
        // Steps apply live, before anything is recorded.
        command->applyToItem(QTransform::fromTranslate(30, -12));
        COMPARE_TRANSFORM(a->globalTransform(), QTransform::fromTranslate(30, -12));
        // The second step makes up the difference to the wanted end. For (-40, 25) it is (-70,
        // 37), since 30 - 70 = -40 and -12 + 37 = 25.
        command->applyToItem(QTransform::fromTranslate(end.x() - 30, end.y() + 12));
        finish(command);

        QCOMPARE(m_history->canUndo(), entry);
        const QTransform target = a->globalTransform();
        COMPARE_TRANSFORM(target, QTransform::fromTranslate(end.x(), end.y()));
        // Without an entry the command is already deleted and there is nothing to undo.
        if (!entry)
            return;
        // Guards the 1e-9 row: if rounding in the two steps had swallowed the shift, the exact
        // comparisons below would prove nothing.
        QVERIFY(target.dx() != 0.0);
        m_history->undo();
        // Applying the steps backwards could leave rounding errors, so the stored start transform
        // itself has to come back.
        QVERIFY(exactlyEqual(a->globalTransform(), QTransform()));
        m_history->redo();
        QVERIFY(exactlyEqual(a->globalTransform(), target));
    }

    void childrenKeepOrFollow_data()
    {
        // In these rows kinds 0 and 2 let children follow and kind 1 holds them in place. Kind 3
        // holds a child unless it is a drawing, belongs to a group or is listed itself.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("groupParent");
        QTest::addColumn<QString>("childKind");
        QTest::addColumn<bool>("childListed");
        QTest::addColumn<bool>("keepsPlace");
        QTest::newRow("0: child follows") << 0 << false << "item" << false << false;
        QTest::newRow("0: group child follows") << 0 << true << "item" << false << false;
        QTest::newRow("1: child kept") << 1 << false << "item" << false << true;
        QTest::newRow("1: drawing kept") << 1 << false << "drawing" << false << true;
        QTest::newRow("1: group child kept") << 1 << true << "item" << false << true;
        QTest::newRow("2: unlisted child follows") << 2 << false << "item" << false << false;
        // A listed child could be moved twice, once by its parent and once by its own entry. It
        // must end where a plain follower would.
        QTest::newRow("2: listed child moved once") << 2 << false << "item" << true << false;
        QTest::newRow("2: drawing follows") << 2 << false << "drawing" << false << false;
        QTest::newRow("3: unlisted child kept") << 3 << false << "item" << false << true;
        QTest::newRow("3: drawing follows") << 3 << false << "drawing" << false << false;
        QTest::newRow("3: group child follows") << 3 << true << "item" << false << false;
        QTest::newRow("3: listed child scaled once") << 3 << false << "item" << true << false;
    }

    void childrenKeepOrFollow()
    {
        QFETCH(int, kind);
        QFETCH(bool, groupParent);
        QFETCH(QString, childKind);
        QFETCH(bool, childListed);
        QFETCH(bool, keepsPlace);

        GraphicsItem* parent = nullptr;
        if (groupParent) {
            auto* group = new GraphicsGroupItem;
            group->setId(m_nextId++);
            // Rotated and shifted, so that the child's own and global transforms differ and mixing
            // them up would be noticed.
            group->setItemTransform(QTransform().rotate(20) * QTransform::fromTranslate(300, 200));
            parent = group;
        } else {
            parent = item(nullptr, QTransform().rotate(20) * QTransform::fromTranslate(300, 200));
        }
        GraphicsItem* c = child(childKind, parent, QTransform().scale(0.5, 0.5) * QTransform::fromTranslate(20, 10));
        // The group is centred up front. Otherwise the command would re-centre it and rewrite the
        // child's own transform, and the expected place worked out below from the start transforms
        // would not hold.
        if (groupParent) {
            m_scene->addItem(parent, false);
            QSet<GraphicsItem*> ignored;
            updateParentGroups({parent}, ignored);
        }
        const QTransform parentStart = parent->globalTransform();
        const QTransform childStart = c->globalTransform();
        const QTransform childOwn = c->transform();

        QList<GraphicsItem*> listed{parent};
        if (childListed)
            listed.append(c);
        auto* command = new KindCommand(kind, listed);
        command->applyToItem(QTransform::fromScale(2, 3));
        const QTransform parentTarget = parent->globalTransform();
        // Makes sure that the step did something; with an unmoved parent, keeping and following
        // would look the same.
        QVERIFY(!nearlyEqual(parentTarget, parentStart));
        // Moving with the parent is the same for a listed child (its own entry) and a follower.
        const QTransform moved = childStart * parentStart.inverted() * parentTarget;
        // The child's start times the inverse of the parent's start is its place within the
        // parent; the parent's target then carries that place along.
        const QTransform expected = keepsPlace ? childStart : moved;
        COMPARE_TRANSFORM(c->globalTransform(), expected);

        finish(command);
        // Recording and executing must not apply the step a second time.
        COMPARE_TRANSFORM(c->globalTransform(), expected);
        m_history->undo();
        COMPARE_TRANSFORM(parent->globalTransform(), parentStart);
        COMPARE_TRANSFORM(c->globalTransform(), childStart);
        // A held child gets a compensating own transform during the gesture, and undo has to
        // return the stored original and not a recomputed one.
        if (!groupParent && !childListed)
            QVERIFY2(exactlyEqual(c->transform(), childOwn), qPrintable(describe(c->transform())));
        m_history->redo();
        COMPARE_TRANSFORM(c->globalTransform(), expected);
    }

    void sizeLimitsClampAndTheGestureGoesOn_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("step");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("clampedLength");
        // Scale 1e6 times 10 asks for 1e7 and is held at 2147483.
        QTest::newRow("maximum") << 1e6 << 10.0 << maximumMessage << 2147483.0;
        // Scale 1e-5 times 0.01 asks for 1e-7 and is held just below 1e-6.
        QTest::newRow("minimum") << 1e-5 << 0.01 << minimumMessage << 9.999999974752427e-7;
    }

    void sizeLimitsClampAndTheGestureGoesOn()
    {
        QFETCH(double, scale);
        QFETCH(double, step);
        QFETCH(QString, message);
        QFETCH(double, clampedLength);

        CountedItem* a = item(nullptr, QTransform::fromScale(scale, scale) * QTransform::fromTranslate(5, 5));
        CountedItem* b = item(nullptr, QTransform::fromScale(scale, scale) * QTransform::fromTranslate(-50, 5));
        CountedItem* note = item(a, QTransform::fromTranslate(3, 4));
        const QTransform noteOwn = note->transform();
        const QTransform noteGlobal = note->globalTransform();
        auto* command = new TransformCommand({a, b}, QPointF());
        // Each item is scaled about its own origin, so the two stay where they are and only their
        // size reaches the limit.
        command->setTransformAboutPivot(false);
        QSignalSpy messages(command, &BaseCommand::commandMessage);

        command->applyToItem(QTransform::fromScale(step, step));
        // Once per item and request.
        QCOMPARE(messages.count(), 2);
        QCOMPARE(messages.at(0).at(0).toString(), message);
        QCOMPARE(messages.at(1).at(0).toString(), message);
        // The length of the first matrix row is the item's scale along its x axis, and would be so
        // even for a rotated item.
        QCOMPARE(std::hypot(a->globalTransform().m11(), a->globalTransform().m12()), clampedLength);
        // The child keeps its place although its parent was clamped, so the compensation has to
        // use the scale that was applied and not the one requested.
        COMPARE_TRANSFORM(note->globalTransform(), noteGlobal);

        // The requested size is remembered: stepping back returns to the start without a message.
        command->applyToItem(QTransform::fromScale(1 / step, 1 / step));
        QCOMPARE(messages.count(), 2);
        // In the maximum row 1e7 * 0.1 gives the starting 1e6, whereas going back from the clamped
        // 2147483 would give about 214748. The error is taken relative to the scale because the
        // two rows differ by eleven orders of magnitude.
        QVERIFY(std::abs(a->globalTransform().m11() / scale - 1) < 1e-12);

        // Ending clamped, undo restores the compensated child exactly.
        command->applyToItem(QTransform::fromScale(step, step));
        // Going over the limit again is a new request, so both items report once more.
        QCOMPARE(messages.count(), 4);
        finish(command);
        QVERIFY(m_history->canUndo());
        m_history->undo();
        QVERIFY2(exactlyEqual(note->transform(), noteOwn), qPrintable(describe(note->transform())));
        QCOMPARE(a->globalTransform().m11(), scale);
    }

    void withinLimitsSaysNothing()
    {
        CountedItem* a = item(nullptr, QTransform());
        auto* command = new TransformCommand({a}, QPointF());
        QSignalSpy messages(command, &BaseCommand::commandMessage);
        // Factors of 1000 and 0.001 are large but lie between the two limits, so neither message
        // may appear.
        command->applyToItem(QTransform::fromScale(1000, 0.001));
        command->applyToItem(QTransform().rotate(33));
        QCOMPARE(messages.count(), 0);
        // This command never reached the history, so the test still owns it.
        delete command;
    }

    void subclassesAreStoredAsTransformCommands()
    {
        CountedItem* a = item(nullptr, QTransform());
        ScaleCommand::Anchors anchors;
        std::vector<std::unique_ptr<TransformCommand>> commands;
        // View and grid are null because this test only constructs the commands and sends them no
        // pointer movement.
        commands.emplace_back(new MoveCommand(nullptr, m_scene.get(), {a}, QPointF(), nullptr, 0));
        commands.emplace_back(new ScaleCommand(nullptr, {a}, QPointF(), nullptr, anchors));
        commands.emplace_back(new NormalizeScaleCommand({a}, NormalizeScale::SameWidth, NormalizeScale::Average));
        commands.emplace_back(new RotateCommand({a}, QPointF(0, -10)));
        commands.emplace_back(new FlipCommand({a}, QPointF()));
        commands.emplace_back(new ResetTransformCommand({a}));
        for (const auto& command : commands)
            QCOMPARE(command->metaObject()->className(), "TransformCommand");
        // The rule's name can be read back from its value, which works only while the enum stays
        // registered with Qt's meta-object system.
        QCOMPARE(QMetaEnum::fromType<NormalizeScale::ResizeRule>().valueToKey(NormalizeScale::SameArea), "SameArea");
    }

    void moveSnapsToTheGrid_data()
    {
        QTest::addColumn<bool>("snap");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QPointF>("expectedTopLeft");
        // The item starts at (3, 5); the pointer starts at (50, 25).
        QTest::newRow("no snapping follows the pointer") << false << 1.0 << QPointF(70, 32) << QPointF(23, 12);
        // The pointer moved by (20, 7), which puts the corner at (23, 12) before snapping. 23 goes
        // to 24, and 12 lies halfway between 8 and 16 and goes up to 16.
        QTest::newRow("steps of 8 at zoom 1") << true << 1.0 << QPointF(70, 32) << QPointF(24, 16);
        // At zoom 2 the step is 4 units, so 23 still goes to 24 while 12 already lies on a line.
        QTest::newRow("steps of 4 at zoom 2") << true << 2.0 << QPointF(70, 32) << QPointF(24, 12);
        // The pointer moved by (-7, -9), which brings both coordinates to -4. That is half a step
        // below 0 and must go to -8, not to 0.
        QTest::newRow("negative half rounds away from 0") << true << 1.0 << QPointF(43, 16) << QPointF(-8, -8);
    }

    void moveSnapsToTheGrid()
    {
        QFETCH(bool, snap);
        QFETCH(double, zoom);
        QFETCH(QPointF, pointer);
        QFETCH(QPointF, expectedTopLeft);
        m_grid->setSnapEnabled(snap);
        m_view.transform = QTransform::fromScale(zoom, zoom);
        CountedItem* a = item(nullptr, QTransform::fromTranslate(3, 5));
        CountedItem* note = item(a, QTransform::fromTranslate(10, 60), QRectF(0, 0, 20, 20));
        // The last argument is the snap mode: 0 uses the grid if it is enabled, 1 locks the
        // movement to an axis, 2 snaps to neighbouring items.
        auto* command = new MoveCommand(&m_view, m_scene.get(), {a}, QPointF(50, 25), m_grid.get(), 0);
        command->updateInteraction(pointer);
        QCOMPARE(a->globalBoundingRect().topLeft(), expectedTopLeft);
        // Children travel with a moved item.
        QCOMPARE(note->globalBoundingRect().topLeft(), expectedTopLeft + QPointF(10, 60));
        finish(command);
        m_history->undo();
        // The pointer is not involved in undo: the item returns to its unsnapped start, and the
        // child with it.
        QCOMPARE(a->globalBoundingRect().topLeft(), QPointF(3, 5));
        QCOMPARE(note->globalBoundingRect().topLeft(), QPointF(13, 65));
    }

    void moveLocksToTheFirstAxisLeft_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPolygonF>("path");
        QTest::addColumn<QPointF>("expectedOffset");
        // The first position is 15 to the right and only 2 down, so the lock is horizontal and the
        // later 60 down is ignored.
        QTest::newRow("diagonal wander stays horizontal")
            << 1.0 << QPolygonF({{15, 2}, {30, 20}, {40, 60}}) << QPointF(40, 0);
        // (5, 8) is still within 10 pixels on both axes and fixes nothing. At (30, 9) the
        // horizontal distance is the first to leave that range, which settles the axis.
        QTest::newRow("within 10 pixels the pointer decides")
            << 1.0 << QPolygonF({{5, 8}, {30, 9}, {35, 60}}) << QPointF(35, 0);
        QTest::newRow("vertical once left vertically") << 1.0 << QPolygonF({{2, -12}, {50, -20}}) << QPointF(0, -20);
        // 3 units are 12 pixels at this zoom, so the first position already locks the movement
        // horizontally.
        QTest::newRow("10 view pixels are 2.5 units at zoom 4") << 4.0 << QPolygonF({{3, 1}, {3, 40}}) << QPointF(3, 0);
        // The same path as above, but 3 units are now 3 pixels, so the axis is not settled until
        // the pointer has gone 40 down.
        QTest::newRow("3 units are within 10 pixels at zoom 1") << 1.0 << QPolygonF({{3, 1}, {3, 40}}) << QPointF(0, 40);
    }

    void moveLocksToTheFirstAxisLeft()
    {
        QFETCH(double, zoom);
        QFETCH(QPolygonF, path);
        QFETCH(QPointF, expectedOffset);
        m_view.transform = QTransform::fromScale(zoom, zoom);
        CountedItem* a = item(nullptr, QTransform::fromTranslate(100, 100));
        const QPointF start(120, 110);
        auto* command = new MoveCommand(&m_view, m_scene.get(), {a}, start, m_grid.get(), 1);
        // The positions must be fed one after another, because the lock depends on which axis was
        // left first and not on the last position alone.
        for (const QPointF& step : path)
            command->updateInteraction(start + step);
        QCOMPARE(a->globalBoundingRect().topLeft(), QPointF(100, 100) + expectedOffset);
        delete command;
    }

    void moveSwitchesToAxisLockMidway()
    {
        CountedItem* a = item(nullptr, QTransform());
        auto* command = new MoveCommand(&m_view, m_scene.get(), {a}, QPointF(), m_grid.get(), 0);
        command->updateInteraction(QPointF(40, 30));
        // After the switch the pointer goes (5, 50) further, so the lock is vertical and x stays
        // at 40. Measured from the start of the gesture, x would have fallen back to 0.
        command->setSnapMode(1);
        // The lock is measured from where the switch happened.
        command->updateInteraction(QPointF(45, 80));
        QCOMPARE(a->globalBoundingRect().topLeft(), QPointF(40, 80));
        delete command;
    }

    void moveSnapsToNeighbours_data()
    {
        QTest::addColumn<int>("padding");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QPointF>("desired");
        QTest::addColumn<QPointF>("expected");
        // The neighbour covers (0, 0)-(100, 100); the moved item is 100 by 50. A neighbour counts
        // within 30 view pixels of the padded rectangle.
        QTest::newRow("tops aligned, right of it") << 10 << 1.0 << false << QPointF(115, 5) << QPointF(110, 0);
        // The neighbour ends at 100, and a padding of 10 puts the next item at 110.
        QTest::newRow("below with the padding as gap") << 10 << 1.0 << false << QPointF(0, 112) << QPointF(0, 110);
        // The moved item is 100 wide, so its left edge goes to 0 - 10 - 100 = -110, and its top
        // lines up with the neighbour's at 0.
        QTest::newRow("left with the padding as gap") << 10 << 1.0 << false << QPointF(-113, 20) << QPointF(-110, 0);
        // A bottom edge at 100 needs the top of this 50 high item at 50, which is nearer to 47
        // than the aligned top at 0.
        QTest::newRow("no padding: bottoms aligned") << 0 << 1.0 << false << QPointF(110, 47) << QPointF(100, 50);
        QTest::newRow("15 units reach at zoom 1") << 10 << 1.0 << false << QPointF(115, 25) << QPointF(110, 0);
        // The 25 units up to the neighbour's top are 50 view pixels at zoom 2, too far to snap.
        // The padding is not affected by the zoom: x still goes to 110.
        QTest::newRow("15 units out of reach at zoom 2") << 10 << 2.0 << false << QPointF(115, 25) << QPointF(110, 25);
        // The padded corner is at (390, 393). Both values snap to 392, and adding the padding of
        // 10 gives 402.
        QTest::newRow("out of reach the padded corner snaps to the grid")
            << 10 << 1.0 << true << QPointF(400, 403) << QPointF(402, 402);
        // The padded rectangle begins at 145 - 10 = 135, which is 35 pixels from the neighbour and
        // so beyond the reach of 30.
        QTest::newRow("out of reach without grid") << 10 << 1.0 << false << QPointF(145, 3) << QPointF(145, 3);
    }

    void moveSnapsToNeighbours()
    {
        QFETCH(int, padding);
        QFETCH(double, zoom);
        QFETCH(bool, grid);
        QFETCH(QPointF, desired);
        QFETCH(QPointF, expected);
        m_view.padding = padding;
        m_view.transform = QTransform::fromScale(zoom, zoom);
        m_grid->setSnapEnabled(grid);
        // The neighbour is not passed to the command, which has to find it through the scene.
        item(nullptr, QTransform(), QRectF(0, 0, 100, 100));
        CountedItem* moved = item(nullptr, QTransform::fromTranslate(300, 300));
        const QPointF start(310, 310);
        auto* command = new MoveCommand(&m_view, m_scene.get(), {moved}, start, m_grid.get(), 2);
        // Subtracting the item's starting place turns the wanted position into a pointer movement,
        // so that the unsnapped corner would land on it.
        command->updateInteraction(start + desired - QPointF(300, 300));
        QCOMPARE(moved->globalBoundingRect().topLeft(), expected);
        delete command;
    }

    void neighboursExcludeWhatMoves()
    {
        CountedItem* moved = item(nullptr, QTransform());
        // Right below the moved item: it would be the closest edge if it counted.
        item(moved, QTransform::fromTranslate(0, 52));
        CountedItem* other = item(nullptr, QTransform::fromTranslate(0, 200));
        // Both items are listed, so neither may serve as a neighbour for the other, and the child
        // is excluded because it travels with its parent. With nothing left to snap to, the plain
        // movement of (3, 3) remains.
        auto* command = new MoveCommand(&m_view, m_scene.get(), {moved, other}, QPointF(), m_grid.get(), 2);
        command->updateInteraction(QPointF(3, 3));
        QCOMPARE(moved->globalBoundingRect().topLeft(), QPointF(3, 3));
        QCOMPARE(other->globalBoundingRect().topLeft(), QPointF(3, 203));
        delete command;
    }

    void scaleWithoutAnchorsFollowsHorizontalMotion_data()
    {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<double>("expectedWidth");
        // The handle moves along the diagonal of 100 by 50; the item's origin, its centre, stays.
        const double diagonal = std::hypot(100.0, 50.0);
        // The diagonal is about 111.8, so moving 20 to the right gives a factor of 131.8 / 111.8
        // and a width of about 117.9.
        QTest::newRow("right grows") << QPointF(210, 200) << 100 * (diagonal + 20) / diagonal;
        // Here the factor is 91.8 / 111.8, which makes the width about 82.1.
        QTest::newRow("left shrinks") << QPointF(190, 200) << 100 * (diagonal - 20) / diagonal;
        QTest::newRow("vertical does nothing") << QPointF(200, 260) << 100.0;
    }

    void scaleWithoutAnchorsFollowsHorizontalMotion()
    {
        QFETCH(QPointF, pointer);
        QFETCH(double, expectedWidth);
        CountedItem* a = item(nullptr, QTransform::fromTranslate(50, 25), QRectF(-50, -25, 100, 50));
        // Left at their defaults, so the command has to choose the anchors itself: top-left as
        // handle, bottom-right as opposite corner and the centre as pivot.
        ScaleCommand::Anchors anchors;
        auto* command = new ScaleCommand(&m_view, {a}, QPointF(200, 200), m_grid.get(), anchors);
        // The chosen anchors are written back.
        QCOMPARE(anchors.handle, QPointF(0, 0));
        QCOMPARE(anchors.opposite, QPointF(100, 50));
        QCOMPARE(anchors.pivot, QPointF(50, 25));
        command->updateInteraction(pointer);
        const QRectF bounds = a->globalBoundingRect();
        QVERIFY2(std::abs(bounds.width() - expectedWidth) < 1e-9, qPrintable(QString::number(bounds.width(), 'g', 17)));
        // The item is twice as wide as high, so doubling the height checks that the proportions
        // were kept.
        QVERIFY2(std::abs(bounds.height() * 2 - expectedWidth) < 1e-9, qPrintable(QString::number(bounds.height())));
        QVERIFY(std::abs(bounds.center().x() - 50) < 1e-9 && std::abs(bounds.center().y() - 25) < 1e-9);
        delete command;
    }

    void scaleFollowsTheHandle_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPolygonF>("path");
        QTest::addColumn<double>("expectedSide");
        // A 100 by 100 item scaled about its top-left by its bottom-right corner.
        QTest::newRow("free") << false << 1.0 << QPolygonF({{124, 124}}) << 124.0;
        // The nearest point to (150, 98) on the diagonal is (124, 124), as (150 + 98) / 2 = 124.
        QTest::newRow("pointer off the line is projected") << false << 1.0 << QPolygonF({{150, 98}}) << 124.0;
        // The second position must be measured against the handle where the first one left it, at
        // 124, and still end at 150.
        QTest::newRow("anchors travel with the bounds") << false << 1.0 << QPolygonF({{124, 124}, {150, 150}}) << 150.0;
        // The grid step is 8 at zoom 1, and 138 comes back to 17 * 8 = 136.
        QTest::newRow("handle lands on the grid line crossed") << true << 1.0 << QPolygonF({{138, 138}}) << 136.0;
        // 124 lies halfway between 120 and 128. The chosen line at 128 is past the pointer, so the
        // item keeps its size.
        QTest::newRow("grid line beyond the pointer: refused") << true << 1.0 << QPolygonF({{124, 124}}) << 100.0;
        QTest::newRow("past the opposite anchor: refused") << false << 1.0 << QPolygonF({{-10, -10}}) << 100.0;
        QTest::newRow("down to 5 view pixels") << false << 1.0 << QPolygonF({{5, 5}}) << 5.0;
        // A side of 0.5 is half a pixel at zoom 1. The step is refused outright and not clamped,
        // so the side stays at 100.
        QTest::newRow("below one view pixel: refused") << false << 1.0 << QPolygonF({{0.5, 0.5}}) << 100.0;
        QTest::newRow("half a unit is 2 pixels at zoom 4") << false << 4.0 << QPolygonF({{0.5, 0.5}}) << 0.5;
        // At this zoom the item is 0.1 pixels wide and would still be only 0.3 afterwards. The
        // lower limit must not block growth, or so small an item could never be enlarged again.
        QTest::newRow("growing an item under one pixel") << false << 0.001 << QPolygonF({{300, 300}}) << 300.0;
    }

    void scaleFollowsTheHandle()
    {
        QFETCH(bool, grid);
        QFETCH(double, zoom);
        QFETCH(QPolygonF, path);
        QFETCH(double, expectedSide);
        m_grid->setSnapEnabled(grid);
        m_view.transform = QTransform::fromScale(zoom, zoom);
        CountedItem* a = item(nullptr, QTransform(), QRectF(0, 0, 100, 100));
        // The values are pivot, handle and opposite corner; with true as the last one the command
        // works with the anchors it is given.
        ScaleCommand::Anchors anchors{QPointF(0, 0), QPointF(100, 100), QPointF(0, 0), true};
        auto* command = new ScaleCommand(&m_view, {a}, QPointF(100, 100), m_grid.get(), anchors);
        for (const QPointF& point : path)
            command->updateInteraction(point);
        const QRectF bounds = a->globalBoundingRect();
        QVERIFY2(std::abs(bounds.width() - expectedSide) < 1e-9, qPrintable(QString::number(bounds.width(), 'g', 17)));
        QVERIFY2(std::abs(bounds.height() - expectedSide) < 1e-9, qPrintable(QString::number(bounds.height(), 'g', 17)));
        QCOMPARE(bounds.topLeft(), QPointF(0, 0));
        finish(command);
        // A refused step leaves the item as it was, so those rows must make no history entry
        // either.
        QCOMPARE(m_history->canUndo(), expectedSide != 100.0);
    }

    void scaleOfSeveralItemsAboutTheirOwnOrigins_data()
    {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<double>("expectedFactor");
        // Each item needs its own factor to bring its handle onto the line; the smallest growth
        // wins, and the strongest shrink.
        QTest::newRow("growing") << QPointF(300, 120) << 2.0;
        // The left edge of b is at 200 and its width is 50, so a factor of 0.5 brings its right
        // edge to 225, the pointer's x. In the growing row 2.0 brings it to 300, while a would
        // need 3.0 to get there.
        QTest::newRow("shrinking") << QPointF(225, 90) << 0.5;
    }

    void scaleOfSeveralItemsAboutTheirOwnOrigins()
    {
        QFETCH(QPointF, pointer);
        QFETCH(double, expectedFactor);
        CountedItem* a = item(nullptr, QTransform(), QRectF(0, 0, 100, 100));
        CountedItem* b = item(nullptr, QTransform::fromTranslate(200, 0), QRectF(0, 0, 50, 50));
        ScaleCommand::Anchors anchors{QPointF(0, 0), QPointF(250, 100), QPointF(0, 0), true};
        auto* command = new ScaleCommand(&m_view, {a, b}, QPointF(250, 100), m_grid.get(), anchors);
        // Each item is scaled about its own origin, so b stays at x = 200 and only the common
        // factor is shared.
        command->setTransformAboutPivot(false);
        command->updateInteraction(pointer);
        const QTransform scale = QTransform::fromScale(expectedFactor, expectedFactor);
        COMPARE_TRANSFORM(a->globalTransform(), scale);
        COMPARE_TRANSFORM(b->globalTransform(), scale * QTransform::fromTranslate(200, 0));
        delete command;
    }

    void scaleReanchored()
    {
        CountedItem* a = item(nullptr, QTransform(), QRectF(0, 0, 100, 100));
        ScaleCommand::Anchors anchors{QPointF(0, 0), QPointF(100, 100), QPointF(0, 0), true};
        auto* command = new ScaleCommand(&m_view, {a}, QPointF(100, 100), m_grid.get(), anchors);
        command->updateInteraction(QPointF(200, 200));
        // Now about the centre, by the top-left corner.
        command->setAnchors({QPointF(100, 100), QPointF(0, 0), QPointF(200, 200), true});
        // The item is now 200 wide and its corner lies 100 from the centre on each axis. Moving
        // that corner to -50 makes it 150, a factor of 1.5, and the width becomes 300.
        command->updateInteraction(QPointF(-50, -50));
        QCOMPARE(a->globalBoundingRect(), QRectF(-50, -50, 300, 300));
        delete command;
    }

    void normalise_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("source");
        QTest::addColumn<QRectF>("rectA");
        QTest::addColumn<QRectF>("rectB");
        QTest::addColumn<bool>("aInGroup");
        QTest::addColumn<double>("factorA");
        QTest::addColumn<double>("factorB");
        using namespace NormalizeScale;
        // a is shown at scale 2 and b at 0.5: a tall 20 by 60, b wide 10 by 5.
        const QRectF tall(0, 0, 10, 30);
        const QRectF wide(0, 0, 20, 10);
        // The widths 20 and 10 average 15, which gives 15 / 20 = 0.75 and 15 / 10 = 1.5.
        QTest::newRow("width, average") << int(SameWidth) << int(Average) << tall << wide << false << 0.75 << 1.5;
        // The height of a is 60 and that of b is 5, so b needs 60 / 5 = 12.
        QTest::newRow("height, first") << int(SameHeight) << int(First) << tall << wide << false << 1.0 << 12.0;
        // "First" means first in the list: a sits deeper in the tree here, yet it still sets the
        // height.
        QTest::newRow("height, first listed though deeper")
            << int(SameHeight) << int(First) << tall << wide << true << 1.0 << 12.0;
        // Size is the longer side: 60 and 10 average 35.
        QTest::newRow("size, average") << int(SameSize) << int(Average) << tall << wide << false << 35.0 / 60 << 3.5;
        // The areas 400 and 100 average 250. A factor acts on both sides, so the square root of
        // the area ratio is needed.
        QTest::newRow("area, average") << int(SameArea) << int(Average) << QRectF(0, 0, 10, 10) << QRectF(0, 0, 20, 20)
                                       << false << std::sqrt(250.0 / 400) << std::sqrt(2.5);
        QTest::newRow("scale, first") << int(SameScale) << int(First) << tall << wide << false << 1.0 << 4.0;
        QTest::newRow("all equal") << int(SameWidth) << int(Average) << QRectF(0, 0, 5, 30) << wide << false << 1.0
                                   << 1.0;
        // The width of 0 still counts in the average, (0 + 10) / 2 = 5, so b is halved. No factor
        // can widen a itself, so it keeps 1.
        QTest::newRow("width 0 is left alone") << int(SameWidth) << int(Average) << QRectF(0, 0, 0, 30) << wide
                                               << false << 1.0 << 0.5;
        // The target width would be 0, which would collapse b, so the command leaves both items as
        // they are.
        QTest::newRow("first of width 0 leaves all alone")
            << int(SameWidth) << int(First) << QRectF(0, 0, 0, 30) << wide << false << 1.0 << 1.0;
        // The areas 0 and 50 average 25, which gives b the square root of 25 / 50.
        QTest::newRow("area 0 is left alone") << int(SameArea) << int(Average) << QRectF(0, 0, 0, 30) << wide
                                              << false << 1.0 << std::sqrt(0.5);
    }

    void normalise()
    {
        QFETCH(int, rule);
        QFETCH(int, source);
        QFETCH(QRectF, rectA);
        QFETCH(QRectF, rectB);
        QFETCH(bool, aInGroup);
        QFETCH(double, factorA);
        QFETCH(double, factorB);
        CountedItem* a = nullptr;
        if (aInGroup) {
            auto* group = new GraphicsGroupItem;
            group->setId(m_nextId++);
            a = new CountedItem(m_nextId++, rectA);
            a->setParentItem(group);
            m_scene->addItem(group, false);
        } else {
            a = item(nullptr, QTransform(), rectA);
        }
        // Set globally, so that a has the same place and size in the scene whether or not it sits
        // in a group.
        a->setGlobalTransform(QTransform::fromScale(2, 2) * QTransform::fromTranslate(7, 9));
        CountedItem* b = item(nullptr, QTransform::fromScale(0.5, 0.5) * QTransform::fromTranslate(300, 40), rectB);
        // Nested in b: left to b, and its size counts for nothing.
        CountedItem* nested = item(b, QTransform::fromTranslate(1, 1), QRectF(0, 0, 1000, 1000));
        const QTransform startA = a->globalTransform();
        const QTransform startB = b->globalTransform();

        auto* command = new NormalizeScaleCommand({a, b, nested}, NormalizeScale::ResizeRule(rule),
                                                  NormalizeScale::SizeSource(source));
        // The nested item was passed in but must not be kept: it would be scaled by b and by its
        // own entry, and its 1000 by 1000 size would spoil the average.
        QCOMPARE(command->items().size(), 2);
        // Nothing changes before the view finishes the command.
        QVERIFY(exactlyEqual(a->globalTransform(), startA));
        finish(command);
        // The factor stands in front of the start transform, so it acts in the item's own
        // coordinates and the origin keeps its place in the scene.
        COMPARE_TRANSFORM(a->globalTransform(), QTransform::fromScale(factorA, factorA) * startA);
        COMPARE_TRANSFORM(b->globalTransform(), QTransform::fromScale(factorB, factorB) * startB);
        // When both factors are 1 nothing changed, so the command must not remain as an entry.
        QCOMPARE(m_history->canUndo(), factorA != 1.0 || factorB != 1.0);
        if (m_history->canUndo()) {
            m_history->undo();
            COMPARE_TRANSFORM(a->globalTransform(), startA);
            COMPARE_TRANSFORM(b->globalTransform(), startB);
        }
    }

    void rotate_data()
    {
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<bool>("snap");
        QTest::addColumn<double>("startAngle");
        QTest::addColumn<double>("pointerAngle");
        QTest::addColumn<double>("expectedAngle");
        // Degrees, clockwise on screen from up; the pointer turns from straight up.
        QTest::newRow("follows the pointer") << false << false << 0.0 << 90.0 << 90.0;
        QTest::newRow("mirrored turns the same way") << true << false << 0.0 << 90.0 << 90.0;
        // The pointer's turn is added to the starting angle: 10 + 40 = 50.
        QTest::newRow("from a turned item") << false << false << 10.0 << 40.0 << 50.0;
        // Snapping applies to the item's resulting angle and not to the pointer's turn: 50 is
        // nearest to 45.
        QTest::newRow("snapped down") << false << true << 10.0 << 40.0 << 45.0;
        QTest::newRow("snapped up") << false << true << 0.0 << 70.0 << 90.0;
        // Turning anticlockwise by 100 snaps back to -90, and mirroring must not reverse the
        // direction.
        QTest::newRow("mirrored snapped") << true << true << 0.0 << -100.0 << -90.0;
    }

    void rotate()
    {
        QFETCH(bool, mirrored);
        QFETCH(bool, snap);
        QFETCH(double, startAngle);
        QFETCH(double, pointerAngle);
        QFETCH(double, expectedAngle);
        const QTransform mirror = mirrored ? QTransform::fromScale(-1, 1) : QTransform();
        CountedItem* a = item(nullptr, mirror * QTransform().rotate(startAngle) * QTransform::fromTranslate(40, 60));
        // Gives a point 100 away from the pivot (40, 60). With y pointing down, 0 degrees is
        // straight above it and 90 is to its right.
        const auto onCircle = [](double degrees) {
            const double r = qDegreesToRadians(degrees);
            return QPointF(40 + 100 * std::sin(r), 60 - 100 * std::cos(r));
        };
        auto* command = new RotateCommand({a}, onCircle(0));
        command->setSnap(snap);
        command->updateInteraction(onCircle(pointerAngle / 2));
        command->updateInteraction(onCircle(pointerAngle));
        const double r = qDegreesToRadians(expectedAngle);
        // The left-right mirror leaves the upward vector alone, so its image shows the angle for
        // plain and mirrored items alike. The translation has to be dropped first, because only
        // the direction matters.
        const QPointF up = linearPart(a->globalTransform()).map(QPointF(0, -1));
        QVERIFY2(std::abs(up.x() - std::sin(r)) < 1e-9 && std::abs(up.y() + std::cos(r)) < 1e-9,
                 qPrintable(QStringLiteral("%1, %2").arg(up.x()).arg(up.y())));
        QCOMPARE(isMirrored(a->globalTransform()), mirrored);
        // The pivot (the item's origin) stays, and the pivot frame turns with the item.
        QVERIFY(std::abs(a->globalPosition().x() - 40) < 1e-9 && std::abs(a->globalPosition().y() - 60) < 1e-9);
        COMPARE_TRANSFORM(command->pivotFrame(), a->globalTransform());
        delete command;
    }

    void rotateRestartsAboutTheCentre()
    {
        CountedItem* a = item(nullptr, QTransform(), QRectF(0, 0, 100, 100));
        auto* command = new RotateCommand({a}, QPointF(0, -100));
        // The turn first starts about the item's origin; restarting moves the pivot to the centre
        // (50, 50), with the pointer straight above it. The next position is to the right of the
        // centre, a quarter turn clockwise.
        command->restartAt(QPointF(50, -100));
        command->updateInteraction(QPointF(150, 50));
        COMPARE_TRANSFORM(a->globalTransform(),
                          QTransform::fromTranslate(-50, -50) * QTransform().rotate(90) * QTransform::fromTranslate(50, 50));
        delete command;
    }

    void flip_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<QPolygonF>("drag");
        QTest::addColumn<int>("expected");
        // axis -1: interactive; expected 0 left-right, 1 top-bottom, -1 unchanged.
        QTest::newRow("10 pixels never flip") << -1 << QPolygonF({{10, 0}, {-10, 10}, {0, -10}}) << -1;
        // The first position flips the items. The later ones are well beyond the limit too, but
        // must neither flip again nor change the axis.
        QTest::newRow("11 right flips left-right once") << -1 << QPolygonF({{11, 0}, {0, 80}, {-50, 0}}) << 0;
        QTest::newRow("11 down flips top-bottom") << -1 << QPolygonF({{5, 11}}) << 1;
        // With equal distances on both axes the vertical one wins, so the flip is top-bottom.
        QTest::newRow("diagonal goes vertical") << -1 << QPolygonF({{12, 12}}) << 1;
        QTest::newRow("fixed left-right") << 0 << QPolygonF() << 0;
        QTest::newRow("fixed top-bottom") << 1 << QPolygonF() << 1;
        // An axis that is neither 0 nor 1 changes nothing, and so leaves no entry.
        QTest::newRow("fixed other") << 2 << QPolygonF() << -1;
    }

    void flip()
    {
        QFETCH(int, axis);
        QFETCH(QPolygonF, drag);
        QFETCH(int, expected);
        // The two items cover (20, 30) to (120, 80) and (220, 80) to (320, 130), which together
        // gives the centre used below.
        CountedItem* a = item(nullptr, QTransform::fromTranslate(20, 30));
        CountedItem* b = item(nullptr, QTransform::fromTranslate(220, 80));
        // The start lies outside both items, since only the distance dragged decides and not the
        // place.
        const QPointF start(500, 400);
        TransformCommand* command = axis < 0 ? new FlipCommand({a, b}, start) : new FlipCommand({a, b}, axis);
        QVERIFY(command->usesViewportCoordinates());
        for (const QPointF& step : drag)
            command->updateInteraction(start + step);
        // Mirrored about the centre of the united bounds, (170, 80).
        QTransform mirror;
        // Mirroring about x = 170 sends x to 340 - x, and about y = 80 sends y to 160 - y.
        if (expected == 0)
            mirror = QTransform(-1, 0, 0, 1, 340, 0);
        else if (expected == 1)
            mirror = QTransform(1, 0, 0, -1, 0, 160);
        COMPARE_TRANSFORM(a->globalTransform(), QTransform::fromTranslate(20, 30) * mirror);
        COMPARE_TRANSFORM(b->globalTransform(), QTransform::fromTranslate(220, 80) * mirror);
        finish(command);
        QCOMPARE(m_history->canUndo(), expected >= 0);
    }

    void resetKeepsPositions_data()
    {
        QTest::addColumn<QTransform>("parentTransform");
        QTest::addColumn<QTransform>("childTransform");
        // The identity as child transform means that no child is made for this row.
        QTest::newRow("moved, rotated and mirrored")
            << (QTransform::fromScale(-2, 3) * QTransform().rotate(30) * QTransform::fromTranslate(40, 70))
            << QTransform();
        QTest::newRow("with a listed child")
            << (QTransform().rotate(90) * QTransform::fromTranslate(100, 100))
            << (QTransform::fromScale(2, 2) * QTransform().rotate(-15) * QTransform::fromTranslate(10, 0));
    }

    void resetKeepsPositions()
    {
        QFETCH(QTransform, parentTransform);
        QFETCH(QTransform, childTransform);
        CountedItem* a = item(nullptr, parentTransform);
        QList<GraphicsItem*> listed{a};
        // The child is put in front of its parent, so a command that simply worked through the
        // list would reset the child and then move it again with the parent.
        if (!childTransform.isIdentity())
            listed.prepend(item(a, childTransform));
        QList<QTransform> starts;
        for (const GraphicsItem* i : listed)
            starts << i->globalTransform();
        // There is no gesture here: the whole change has to happen while the command is being
        // finished.
        finish(new ResetTransformCommand(listed));
        // Only the translation of each global transform may survive, for the child as well,
        // although its parent turned underneath it.
        for (qsizetype i = 0; i < listed.size(); ++i)
            COMPARE_TRANSFORM(listed[i]->globalTransform(), QTransform::fromTranslate(starts[i].dx(), starts[i].dy()));
        m_history->undo();
        for (qsizetype i = 0; i < listed.size(); ++i)
            COMPARE_TRANSFORM(listed[i]->globalTransform(), starts[i]);
    }

    void groupAndChildComeBackExactly_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("groupListed");
        QTest::addColumn<bool>("childListed");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<bool>("backToStart");
        // A board may hold a group whose origin is off its children's centre (files keep what they
        // were given); the first command on it re-centres it, and undo must bring that back too.
        QTest::newRow("move group") << "move" << true << false << false << false;
        QTest::newRow("move child") << "move" << false << true << false << false;
        QTest::newRow("move both") << "move" << true << true << false << false;
        QTest::newRow("rotate group") << "rotate" << true << false << false << false;
        QTest::newRow("rotate child") << "rotate" << false << true << false << false;
        QTest::newRow("scale group") << "scale" << true << false << false << false;
        QTest::newRow("flip group") << "flip" << true << false << false << false;
        QTest::newRow("flip both") << "flip" << true << true << false << false;
        // "keep" stands for child rule 1 and "entry" for rule 3 of the command whose kind can be
        // chosen.
        QTest::newRow("children kept, group") << "keep" << true << false << false << false;
        QTest::newRow("listed set by entry, both") << "entry" << true << true << false << false;
        // Already centred and turned: nothing may drift by rounding either.
        QTest::newRow("centred: rotate group") << "rotate" << true << false << true << false;
        // Changing the child moves the group's centre again, so the group is re-centred even
        // though it was centred before.
        QTest::newRow("centred: scale child") << "scale" << false << true << true << false;
        QTest::newRow("centred: children kept, group") << "keep" << true << false << true << false;
        // A gesture that ends where it began leaves no entry, and so no trace either.
        QTest::newRow("moved back, group") << "move" << true << false << false << true;
        QTest::newRow("moved back, child") << "move" << false << true << false << true;
        QTest::newRow("turned back, both") << "rotate" << true << true << false << true;
        QTest::newRow("children kept, back") << "keep" << true << false << false << true;
    }

    void groupAndChildComeBackExactly()
    {
        QFETCH(QString, command);
        QFETCH(bool, groupListed);
        QFETCH(bool, childListed);
        QFETCH(bool, centred);
        QFETCH(bool, backToStart);

        auto* group = new GraphicsGroupItem;
        group->setId(m_nextId++);
        group->setItemTransform(QTransform().rotate(15) * QTransform::fromTranslate(200, 100));
        // The child covers 50 by 25 from (165, 40) in the group, so its centre is far from the
        // group's origin, which is what makes re-centring necessary.
        CountedItem* c = item(group, QTransform().scale(0.5, 0.5) * QTransform::fromTranslate(165, 40));
        m_scene->addItem(group, false);
        if (centred) {
            QSet<GraphicsItem*> ignored;
            updateParentGroups({group}, ignored);
        }

        // Own and global transforms are both kept, because re-centring changes the own ones while
        // the global place of the child stays the same.
        struct State
        {
            QTransform groupOwn, groupGlobal, childOwn, childGlobal;
            QRectF groupRect;
            GraphicsItem* parent;
            double opacity;
        };
        const auto state = [&] {
            return State{group->transform(), group->globalTransform(), c->transform(), c->globalTransform(),
                         group->boundingRect(), c->parentGraphicsItem(), double(c->itemOpacity())};
        };
        // A failed check returns only from this lambda; the failure is recorded and the test goes
        // on.
        const auto compare = [&](const State& a, const State& b, const char* when) {
            const QString at = QString::fromLatin1(when);
            QVERIFY2(exactlyEqual(a.groupOwn, b.groupOwn), qPrintable(at + " group " + describe(a.groupOwn) + " != "
                                                                      + describe(b.groupOwn)));
            QVERIFY2(exactlyEqual(a.groupGlobal, b.groupGlobal), qPrintable(at + " group global"));
            QVERIFY2(exactlyEqual(a.childOwn, b.childOwn), qPrintable(at + " child " + describe(a.childOwn) + " != "
                                                                      + describe(b.childOwn)));
            QVERIFY2(exactlyEqual(a.childGlobal, b.childGlobal), qPrintable(at + " child global"));
            QCOMPARE(a.groupRect, b.groupRect);
            QCOMPARE(a.parent, b.parent);
            QCOMPARE(a.opacity, b.opacity);
        };
        const State start = state();

        QList<GraphicsItem*> listed;
        if (groupListed)
            listed.append(group);
        if (childListed)
            listed.append(c);
        const QPointF centre = itemsBoundingRect(listed).center();
        TransformCommand* t = nullptr;
        if (command == QLatin1String("move")) {
            t = new MoveCommand(&m_view, m_scene.get(), listed, centre, m_grid.get(), 0);
            // Two positions are sent, so the group may be re-centred in the middle of the gesture
            // and not only at its end.
            t->updateInteraction(centre + QPointF(37, -12));
            t->updateInteraction(centre + QPointF(-81, 45));
            if (backToStart)
                t->updateInteraction(centre);
        } else if (command == QLatin1String("rotate")) {
            t = new RotateCommand(listed, centre + QPointF(0, -100));
            t->updateInteraction(centre + QPointF(100, -30));
            if (backToStart)
                t->updateInteraction(centre + QPointF(0, -100));
        } else if (command == QLatin1String("scale")) {
            // The pivot is the centre and the two handles lie opposite each other, 60 away on both
            // axes.
            ScaleCommand::Anchors anchors{centre, centre + QPointF(60, 60), centre - QPointF(60, 60), true};
            t = new ScaleCommand(&m_view, listed, centre + QPointF(60, 60), m_grid.get(), anchors);
            // The pointer is off the diagonal on purpose, so the factor comes from its projection
            // and is not a round number.
            t->updateInteraction(centre + QPointF(95, 80));
        } else if (command == QLatin1String("flip")) {
            t = new FlipCommand(listed, 0);
        } else {
            t = new KindCommand(command == QLatin1String("keep") ? 1 : 3, listed);
            if (backToStart) {
                // 30.5 and 12 are exact in binary, and the second step takes back the first.
                t->applyToItem(QTransform::fromTranslate(30.5, -12));
                t->applyToItem(QTransform::fromTranslate(-30.5, 12));
            } else {
                t->applyToItem(QTransform().rotate(-40) * QTransform::fromScale(1.5, 0.75));
            }
        }
        finish(t);
        // The dropped command is already deleted, and its re-centring of the group has to be taken
        // back as well: the off-centre origin must return.
        if (backToStart) {
            QVERIFY(!m_history->canUndo());
            compare(state(), start, "dropped");
            return;
        }
        QVERIFY(m_history->canUndo());
        const State done = state();
        // Makes sure that the command moved something, since otherwise the comparison after undo
        // would pass without testing anything.
        QVERIFY(!exactlyEqual(done.childGlobal, start.childGlobal) || !exactlyEqual(done.groupGlobal, start.groupGlobal));

        m_history->undo();
        compare(state(), start, "undo");
        // Redo must not replace the stored start with recomputed values, so a second undo has to
        // match as exactly as the first.
        m_history->redo();
        m_history->undo();
        compare(state(), start, "second undo");
    }
};

QTEST_MAIN(TestTransformCommands)
#include "tst_transformcommands.moc"
