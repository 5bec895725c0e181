#include "helper_CountedItem.h"

#include "commands/CommandView.h"
#include "commands/ItemTreeFunctions.h"
#include "commands/TransformCommand.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Stands in for the canvas view: a zoom and a padding.
class FakeView : public CommandView
{
public:
    QTransform viewTransform() const override { return transform; }
    int alignmentPadding() const override { return padding; }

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
    int kind() const override { return m_kind; }

private:
    int m_kind;
};

bool exactlyEqual(const QTransform& a, const QTransform& b)
{
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m21() == b.m21() && a.m22() == b.m22() && a.dx() == b.dx()
        && a.dy() == b.dy();
}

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

#define COMPARE_TRANSFORM(actual, expected)                                                                           \
    QVERIFY2(nearlyEqual(actual, expected), qPrintable(describe(actual) + " != " + describe(expected)))

const QString maximumMessage = QStringLiteral("Reached maximum size, please scale down your images.");
const QString minimumMessage = QStringLiteral("Reached minimum size, please scale up your images.");

} // namespace

class TestTransformCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<CommandHandler> m_history;
    std::unique_ptr<GridHandler> m_grid;
    std::unique_ptr<GraphicsScene> m_scene;
    FakeView m_view;
    int m_nextId = 1;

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
        connect(command, &BaseCommand::commandMessage, m_history.get(), &CommandHandler::commandMessage);
        command->recordTransforms();
        m_history->execute(command);
    }

private Q_SLOTS:
    void init()
    {
        m_history = std::make_unique<CommandHandler>();
        m_grid = std::make_unique<GridHandler>();
        m_scene = std::make_unique<GraphicsScene>(nullptr, nullptr, m_grid.get());
        m_view = FakeView();
    }

    void cleanup()
    {
        m_history.reset();
        m_scene.reset();
        m_grid.reset();
    }

    void gestureLeavesEntryOnlyWhenItChangedSomething_data()
    {
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<bool>("entry");
        QTest::newRow("back where it began") << QPointF(0, 0) << false;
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
        command->applyToItem(QTransform::fromTranslate(end.x() - 30, end.y() + 12));
        finish(command);

        QCOMPARE(m_history->canUndo(), entry);
        const QTransform target = a->globalTransform();
        COMPARE_TRANSFORM(target, QTransform::fromTranslate(end.x(), end.y()));
        if (!entry)
            return;
        QVERIFY(target.dx() != 0.0);
        m_history->undo();
        QVERIFY(exactlyEqual(a->globalTransform(), QTransform()));
        m_history->redo();
        QVERIFY(exactlyEqual(a->globalTransform(), target));
    }

    void childrenKeepOrFollow_data()
    {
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
            group->setItemTransform(QTransform().rotate(20) * QTransform::fromTranslate(300, 200));
            parent = group;
        } else {
            parent = item(nullptr, QTransform().rotate(20) * QTransform::fromTranslate(300, 200));
        }
        GraphicsItem* c = child(childKind, parent, QTransform().scale(0.5, 0.5) * QTransform::fromTranslate(20, 10));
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
        QVERIFY(!nearlyEqual(parentTarget, parentStart));
        // Moving with the parent is the same for a listed child (its own entry) and a follower.
        const QTransform moved = childStart * parentStart.inverted() * parentTarget;
        const QTransform expected = keepsPlace ? childStart : moved;
        COMPARE_TRANSFORM(c->globalTransform(), expected);

        finish(command);
        COMPARE_TRANSFORM(c->globalTransform(), expected);
        m_history->undo();
        COMPARE_TRANSFORM(parent->globalTransform(), parentStart);
        COMPARE_TRANSFORM(c->globalTransform(), childStart);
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
        QTest::newRow("maximum") << 1e6 << 10.0 << maximumMessage << 2147483.0;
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
        command->setTransformAboutPivot(false);
        QSignalSpy messages(command, &BaseCommand::commandMessage);

        command->applyToItem(QTransform::fromScale(step, step));
        // Once per item and request.
        QCOMPARE(messages.count(), 2);
        QCOMPARE(messages.at(0).at(0).toString(), message);
        QCOMPARE(messages.at(1).at(0).toString(), message);
        QCOMPARE(std::hypot(a->globalTransform().m11(), a->globalTransform().m12()), clampedLength);
        COMPARE_TRANSFORM(note->globalTransform(), noteGlobal);

        // The requested size is remembered: stepping back returns to the start without a message.
        command->applyToItem(QTransform::fromScale(1 / step, 1 / step));
        QCOMPARE(messages.count(), 2);
        QVERIFY(std::abs(a->globalTransform().m11() / scale - 1) < 1e-12);

        // Ending clamped, undo restores the compensated child exactly.
        command->applyToItem(QTransform::fromScale(step, step));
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
        command->applyToItem(QTransform::fromScale(1000, 0.001));
        command->applyToItem(QTransform().rotate(33));
        QCOMPARE(messages.count(), 0);
        delete command;
    }

};

QTEST_MAIN(TestTransformCommands)
#include "tst_transformcommands.moc"
