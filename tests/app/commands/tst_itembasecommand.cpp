#include "commands/FilterCommand.h"
#include "commands/ItemBaseCommand.h"
#include "commands/LockCommand.h"
#include "commands/OpacityCommand.h"
#include "commands/OpacityDiscreteCommand.h"
#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsItem.h"

#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class PlainItem : public GraphicsItem
{
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 1, 1); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

// A command class without a meta-object of its own, as several transform commands are: it reports
// its nearest base's class name. Redo records a side-effect item, as re-centring a group does.
class SideEffectCommand : public ItemBaseCommand
{
public:
    SideEffectCommand(const QList<GraphicsItem*>& items, GraphicsItem* sideEffect)
        : ItemBaseCommand(items)
        , m_sideEffect(sideEffect)
    {
    }
    void redo() override
    {
        m_changed.insert(m_sideEffect);
        setDone(true);
    }
    void undo() override
    {
        m_changed.insert(m_sideEffect);
        setDone(false);
    }

private:
    GraphicsItem* m_sideEffect;
};

// Items owned by the test, each given one value of the list through the setter, as base pointers.
template <typename Base, typename Item, typename Value, typename Setter>
QList<Base*> makeItems(std::vector<std::unique_ptr<Item>>& owned, const QList<Value>& values, Setter set)
{
    QList<Base*> items;
    for (const Value& value : values) {
        owned.push_back(std::make_unique<Item>());
        std::invoke(set, owned.back().get(), value);
        items.append(owned.back().get());
    }
    return items;
}

template <typename Value, typename Item, typename Getter>
QList<Value> valuesOf(const QList<Item*>& items, Getter get)
{
    QList<Value> values;
    for (Item* item : items)
        values.append(std::invoke(get, item));
    return values;
}

} // namespace

class TestItemBaseCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructionHasNoOtherEffect()
    {
        PlainItem a;
        PlainItem b;
        QList<GraphicsItem*> list{&a, &b};
        ItemBaseCommand command(list);
        list.clear();
        QCOMPARE(command.items(), (QList<GraphicsItem*>{&a, &b}));
        QVERIFY(command.changedItems().isEmpty());
        QVERIFY(!command.parent());
        QVERIFY(!command.isDone());
        QVERIFY(command.isUndone());
        QVERIFY(!command.uuid().isNull());
        QCOMPARE(QString::fromLatin1(command.metaObject()->className()), QStringLiteral("ItemBaseCommand"));
        QCOMPARE(QString::fromLatin1(command.metaObject()->superClass()->className()), QStringLiteral("BaseCommand"));
    }

    void lockToggle_data();
    void lockToggle();
    void filterToggle_data();
    void filterToggle();
    void discreteOpacity_data();
    void discreteOpacity();
    void opacityDrag_data();
    void opacityDrag();
    void opacityUndoAcrossDepths();

    void sideEffectsThroughTheHistory()
    {
        PlainItem item;
        PlainItem group;
        CommandHandler handler;
        QList<BaseCommand*> executed;
        connect(&handler, &CommandHandler::commandsExecuted, this,
                [&executed](const QList<BaseCommand*>& commands) { executed = commands; });
        QPointer<SideEffectCommand> command = new SideEffectCommand({&item}, &group);
        QCOMPARE(QString::fromLatin1(command->metaObject()->className()), QStringLiteral("ItemBaseCommand"));
        handler.execute(command);
        QVERIFY(command);
        QCOMPARE(executed, QList<BaseCommand*>{command.data()});
        auto* recorded = qobject_cast<ItemBaseCommand*>(executed.first());
        QVERIFY(recorded);
        QCOMPARE(recorded->items(), QList<GraphicsItem*>{&item});
        QCOMPARE(recorded->changedItems(), QList<GraphicsItem*>{&group});
        handler.undo();
        // A set: the same item changed again is listed once.
        QCOMPARE(recorded->changedItems(), QList<GraphicsItem*>{&group});
        QVERIFY(recorded->isUndone());
    }
};

void TestItemBaseCommand::lockToggle_data()
{
    QTest::addColumn<QList<bool>>("before");
    QTest::addColumn<QList<bool>>("after");
    QTest::newRow("mixed locks all") << QList<bool>{true, false, true} << QList<bool>{true, true, true};
    QTest::newRow("all locked unlocks all") << QList<bool>{true, true} << QList<bool>{false, false};
    QTest::newRow("none locked") << QList<bool>{false} << QList<bool>{true};
    QTest::newRow("empty") << QList<bool>{} << QList<bool>{};
}

void TestItemBaseCommand::lockToggle()
{
    QFETCH(QList<bool>, before);
    QFETCH(QList<bool>, after);
    std::vector<std::unique_ptr<PlainItem>> owned;
    const QList<GraphicsItem*> items = makeItems<GraphicsItem>(owned, before, &GraphicsItem::setLocked);
    auto locks = [&items]() { return valuesOf<bool>(items, &GraphicsItem::isLocked); };
    CommandHandler handler;
    QPointer<LockCommand> command = new LockCommand(items);
    handler.execute(command);
    // Kept even when it changes nothing, as the history records every toggle.
    QVERIFY(command);
    QVERIFY(command->isDone());
    QCOMPARE(locks(), after);
    handler.undo();
    QCOMPARE(locks(), before);
    handler.redo();
    QCOMPARE(locks(), after);
}

void TestItemBaseCommand::filterToggle_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QList<int>>("after");
    QTest::newRow("grayscale on one of two sets both") << QList<int>{1, 3} << 2 << QList<int>{3, 3};
    QTest::newRow("grayscale on both clears both") << QList<int>{3, 2} << 2 << QList<int>{1, 0};
    QTest::newRow("bilinear keeps grayscale") << QList<int>{2, 3} << 1 << QList<int>{3, 3};
    QTest::newRow("other bits stay") << QList<int>{5, 7} << 2 << QList<int>{7, 7};
    QTest::newRow("empty mask, no flags") << QList<int>{0, 0} << 0 << QList<int>{0, 0};
    QTest::newRow("empty mask, some flags") << QList<int>{1, 0} << 0 << QList<int>{1, 0};
    QTest::newRow("no images") << QList<int>{} << 1 << QList<int>{};
}

void TestItemBaseCommand::filterToggle()
{
    QFETCH(QList<int>, before);
    QFETCH(int, mask);
    QFETCH(QList<int>, after);
    std::vector<std::unique_ptr<GraphicsImageItem>> owned;
    const QList<GraphicsImageItem*> images =
        makeItems<GraphicsImageItem>(owned, before, &GraphicsImageItem::setImageFlags);
    auto flags = [&images]() { return valuesOf<int>(images, &GraphicsImageItem::imageFlags); };
    CommandHandler handler;
    QPointer<FilterCommand> command = new FilterCommand(images, mask);
    QCOMPARE(command->items().size(), images.size());
    handler.execute(command);
    QVERIFY(command);
    QCOMPARE(flags(), after);
    handler.undo();
    QCOMPARE(flags(), before);
    handler.redo();
    QCOMPARE(flags(), after);

    // Run again on the result: the mask's bits, now alike on every image, flip on all of them.
    handler.execute(new FilterCommand(images, mask));
    QList<int> again;
    for (const int value : after)
        again.append(value ^ mask);
    QCOMPARE(flags(), again);
}

void TestItemBaseCommand::discreteOpacity_data()
{
    QTest::addColumn<QList<float>>("before");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<bool>("changes");
    QTest::newRow("differs from one") << QList<float>{0.5f, 0.25f} << 0.5 << true;
    QTest::newRow("equal to all") << QList<float>{0.5f, 0.5f} << 0.5 << false;
    // The items keep single precision: the action's fraction widened from it is no change.
    QTest::newRow("equal in single precision") << QList<float>{0.3f} << double(0.3f) << false;
    QTest::newRow("zero against a tiny value") << QList<float>{0.0f} << 1e-9 << true;
    QTest::newRow("no items") << QList<float>{} << 0.2 << false;
}

void TestItemBaseCommand::discreteOpacity()
{
    QFETCH(QList<float>, before);
    QFETCH(double, opacity);
    QFETCH(bool, changes);
    std::vector<std::unique_ptr<PlainItem>> owned;
    const QList<GraphicsItem*> items = makeItems<GraphicsItem>(owned, before, &GraphicsItem::setItemOpacity);
    CommandHandler handler;
    QPointer<OpacityDiscreteCommand> command = new OpacityDiscreteCommand(items, opacity);
    handler.execute(command);
    QCOMPARE(!command.isNull(), changes);
    if (!changes)
        return;
    for (GraphicsItem* item : items)
        QCOMPARE(item->itemOpacity(), float(opacity));
    handler.undo();
    for (qsizetype i = 0; i < items.size(); ++i)
        QCOMPARE(items[i]->itemOpacity(), before[i]);
}

void TestItemBaseCommand::opacityDrag_data()
{
    QTest::addColumn<float>("before");
    QTest::addColumn<QList<QPointF>>("moves");
    QTest::addColumn<float>("after");
    QTest::addColumn<bool>("changes");
    // Each step starts from the item's current opacity, so a clamped step is not given back.
    QTest::newRow("right stops at 1, back goes below the start")
        << 0.9f << QList<QPointF>{{50, 0}, {0, 0}} << 0.75f << true;
    QTest::newRow("left stops at 0") << 0.2f << QList<QPointF>{{-300, 0}} << 0.0f << true;
    QTest::newRow("vertical motion is ignored") << 0.4f << QList<QPointF>{{0, 80}, {0, -30}} << 0.4f << false;
    QTest::newRow("from zero any step counts") << 0.0f << QList<QPointF>{{1, 0}} << float(0.005f * 1.0) << true;
}

void TestItemBaseCommand::opacityDrag()
{
    QFETCH(float, before);
    QFETCH(QList<QPointF>, moves);
    QFETCH(float, after);
    QFETCH(bool, changes);
    PlainItem item;
    item.setItemOpacity(before);
    const QTransform transform = item.transform();
    CommandHandler handler;
    QPointer<OpacityCommand> command = new OpacityCommand({&item}, QPointF(0, 0));
    QVERIFY(command->usesViewportCoordinates());
    for (const QPointF& point : moves)
        command->updateInteraction(point);
    QVERIFY(qAbs(item.itemOpacity() - after) < 1e-6f);
    QVERIFY(!command->isDone());
    command->recordTransforms();
    handler.execute(command);
    QCOMPARE(!command.isNull(), changes);
    QCOMPARE(item.transform(), transform);
    if (!changes)
        return;
    handler.undo();
    QCOMPARE(item.itemOpacity(), before);
    handler.redo();
    QVERIFY(qAbs(item.itemOpacity() - after) < 1e-6f);
}

void TestItemBaseCommand::opacityUndoAcrossDepths()
{
    // A child listed before a top-level item: the command orders them by depth, and undo still gives
    // each its own opacity back.
    PlainItem group;
    PlainItem child;
    child.setParentItem(&group);
    PlainItem top;
    child.setItemOpacity(0.3f);
    top.setItemOpacity(0.8f);
    CommandHandler handler;
    auto* command = new OpacityCommand({&child, &top}, QPointF(10, 10));
    command->updateInteraction(QPointF(30, 10));
    command->recordTransforms();
    handler.execute(command);
    QCOMPARE(child.itemOpacity(), float(0.3 + 20 * double(0.005f)));
    QCOMPARE(top.itemOpacity(), float(0.8 + 20 * double(0.005f)));
    handler.undo();
    QCOMPARE(child.itemOpacity(), 0.3f);
    QCOMPARE(top.itemOpacity(), 0.8f);
}

QTEST_MAIN(TestItemBaseCommand)
#include "tst_itembasecommand.moc"
