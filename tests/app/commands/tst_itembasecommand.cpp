/*
 * Runs item commands for locks, image flags, opacity, group colour and lock mode, names, comments
 * and strokes, and compares the items' state after execute, undo and redo. In the table-driven
 * tests a data function supplies start values and expected results, and the test body builds fresh
 * items from them, hands a command to a CommandHandler and reads the items back. Several tests
 * hold the command in a QPointer, which turns null when the object is destroyed, so a null pointer
 * after execute means that no undo step was kept. Items belong to the test and are declared before
 * the handler, so they outlive the commands it holds.
 */
#include "commands/CommentCommand.h"
#include "commands/DrawCommand.h"
#include "commands/FilterCommand.h"
#include "commands/GroupColorCommand.h"
#include "commands/GroupLockModeCommand.h"
#include "commands/ItemBaseCommand.h"
#include "commands/LockCommand.h"
#include "commands/NameCommand.h"
#include "commands/OpacityCommand.h"
#include "commands/OpacityDiscreteCommand.h"
#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsItem.h"

#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Smallest item that can be instantiated: a fixed unit rectangle and an empty paint are enough,
// because the tests read only state such as lock, name and opacity.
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
    // Only items goes to the base class. The side-effect item is kept apart, so items() and
    // changedItems() give different answers and a test can tell them apart.
    SideEffectCommand(const QList<GraphicsItem*>& items, GraphicsItem* sideEffect)
        : ItemBaseCommand(items)
        , m_sideEffect(sideEffect)
    {
    }
    // Touches no item. It only records the side-effect item in m_changed and sets the done state
    // that isDone() and isUndone() are checked against.
    void redo() override
    {
        m_changed.insert(m_sideEffect);
        setDone(true);
    }
    // Inserts the same item a second time on purpose, so the test can check that changedItems()
    // does not list it twice.
    void undo() override
    {
        m_changed.insert(m_sideEffect);
        setDone(false);
    }

private:
    // Not owned. The item has to stay alive for as long as the command can be undone or redone.
    GraphicsItem* m_sideEffect;
};

// Items owned by the test, each given one value of the list through the setter, as base pointers.
template <typename Base, typename Item, typename Value, typename Setter>
QList<Base*> makeItems(std::vector<std::unique_ptr<Item>>& owned, const QList<Value>& values, Setter set)
{
    // Filled in the order of values, so index i of the result matches index i of the test's
    // expected list.
    QList<Base*> items;
    for (const Value& value : values) {
        owned.push_back(std::make_unique<Item>());
        // std::invoke accepts a pointer to member function, so a caller can pass a base class
        // setter such as &GraphicsItem::setLocked for a PlainItem.
        std::invoke(set, owned.back().get(), value);
        // The raw pointer stays valid when the vector grows: reallocation moves the unique_ptr,
        // not the item it points to.
        items.append(owned.back().get());
    }
    return items;
}

// Reads one property from each item, in list order. Value cannot be deduced from the arguments, so
// callers name it, as in valuesOf<bool>(items, &GraphicsItem::isLocked).
template <typename Value, typename Item, typename Getter>
QList<Value> valuesOf(const QList<Item*>& items, Getter get)
{
    QList<Value> values;
    for (Item* item : items)
        values.append(std::invoke(get, item));
    return values;
}

} // namespace

// Qt Test runs each private slot as a test. A slot named with the suffix _data is not a test
// itself: it runs first and fills the table for the slot of the same name, which then runs once
// per row.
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
        // Emptying the caller's list shows that the command keeps a list of its own; the next
        // check still finds both items.
        list.clear();
        QCOMPARE(command.items(), (QList<GraphicsItem*>{&a, &b}));
        // Nothing counts as changed before the first redo, even though the command already has its
        // items.
        QVERIFY(command.changedItems().isEmpty());
        QVERIFY(!command.parent());
        QVERIFY(!command.isDone());
        QVERIFY(command.isUndone());
        // The identifier must exist from construction on, not only after the command has been
        // executed.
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
    void groupColor_data();
    void groupColor();
    void groupLockMode_data();
    void groupLockMode();
    void rename_data();
    void rename();
    void commentAlwaysMakesAStep();
    void drawing();
    void reportedClassNames();

    void sideEffectsThroughTheHistory()
    {
        PlainItem item;
        PlainItem group;
        CommandHandler handler;
        QList<BaseCommand*> executed;
        // The lambda copies the list out of the signal, so the test can inspect what the handler
        // announced after execute has returned.
        connect(&handler, &CommandHandler::commandsExecuted, this,
                [&executed](const QList<BaseCommand*>& commands) { executed = commands; });
        QPointer<SideEffectCommand> command = new SideEffectCommand({&item}, &group);
        QCOMPARE(QString::fromLatin1(command->metaObject()->className()), QStringLiteral("ItemBaseCommand"));
        handler.execute(command);
        QVERIFY(command);
        QCOMPARE(executed, QList<BaseCommand*>{command.data()});
        // The signal carries BaseCommand pointers, so a receiver has to cast. The cast succeeds
        // because ItemBaseCommand has its own meta-object, even though SideEffectCommand has none.
        auto* recorded = qobject_cast<ItemBaseCommand*>(executed.first());
        QVERIFY(recorded);
        QCOMPARE(recorded->items(), QList<GraphicsItem*>{&item});
        // Only the group is listed. The command's own item is not added to the changed set just
        // because the command was built for it.
        QCOMPARE(recorded->changedItems(), QList<GraphicsItem*>{&group});
        handler.undo();
        // A set: the same item changed again is listed once.
        QCOMPARE(recorded->changedItems(), QList<GraphicsItem*>{&group});
        QVERIFY(recorded->isUndone());
    }
};

// "before" is set on the groups, "kept" is the list of old colours given to the command, and
// "undone" is the expected result of undo. "undone" is read only in rows where "step" is true.
void TestItemBaseCommand::groupColor_data()
{
    QTest::addColumn<QList<QColor>>("before");
    QTest::addColumn<QList<QColor>>("kept");
    QTest::addColumn<bool>("step");
    QTest::addColumn<QList<QColor>>("undone");
    const QColor red(Qt::red);
    const QColor blue(Qt::blue);
    QTest::newRow("one differs") << QList<QColor>{red, blue} << QList<QColor>{red, blue} << true
                                 << QList<QColor>{red, blue};
    QTest::newRow("all equal the new colour: no step") << QList<QColor>{blue, blue} << QList<QColor>{blue, blue}
                                                      << false << QList<QColor>{};
    // Groups beyond the kept colours fall back to the scene's item background colour.
    QTest::newRow("fewer kept than groups") << QList<QColor>{red, red, QColor()} << QList<QColor>{red} << true
                                            << QList<QColor>{red, QColor(), QColor()};
    // The group started out red, yet no step is expected: with no kept colour the command has
    // nothing to compare the new colour with.
    QTest::newRow("nothing kept") << QList<QColor>{red} << QList<QColor>{} << false << QList<QColor>{};
}

void TestItemBaseCommand::groupColor()
{
    QFETCH(QList<QColor>, before);
    QFETCH(QList<QColor>, kept);
    QFETCH(bool, step);
    QFETCH(QList<QColor>, undone);
    std::vector<std::unique_ptr<GraphicsGroupItem>> owned;
    const QList<GraphicsGroupItem*> groups = makeItems<GraphicsGroupItem>(owned, before, &GraphicsGroupItem::setColor);
    auto colors = [&groups]() { return valuesOf<QColor>(groups, &GraphicsGroupItem::color); };
    // The picker has shown the new colour on the groups already.
    const QColor blue(Qt::blue);
    // By the time the command is built the groups are already blue, so it cannot learn the old
    // colours from them and depends on the kept list.
    for (GraphicsGroupItem* group : groups)
        group->setColor(blue);
    CommandHandler handler;
    QPointer<GroupColorCommand> command = new GroupColorCommand(groups, kept, blue);
    QCOMPARE(command->items().size(), groups.size());
    handler.execute(command);
    QCOMPARE(bool(command), step);
    // Checked before the early return because the groups must be blue whether or not a step was
    // made.
    QCOMPARE(colors(), QList<QColor>(groups.size(), blue));
    if (!step)
        return;
    handler.undo();
    // This can differ from "before". With three groups and only red kept, the first returns to red
    // and the other two get an invalid QColor, although the second was red at the start.
    QCOMPARE(colors(), undone);
    handler.redo();
    QCOMPARE(colors(), QList<QColor>(groups.size(), blue));
}

// One group with a different mode is enough for a step: {Open, Closed} set to Open changes only
// the second group but is still recorded. With no difference, or no groups, there is no step.
void TestItemBaseCommand::groupLockMode_data()
{
    using Modes = QList<GraphicsGroupItem::LockMode>;
    QTest::addColumn<Modes>("before");
    QTest::addColumn<GraphicsGroupItem::LockMode>("mode");
    QTest::addColumn<bool>("step");
    QTest::newRow("open a closed one") << Modes{GraphicsGroupItem::Open, GraphicsGroupItem::Closed}
                                       << GraphicsGroupItem::Open << true;
    QTest::newRow("all already closed") << Modes{GraphicsGroupItem::Closed, GraphicsGroupItem::Closed}
                                        << GraphicsGroupItem::Closed << false;
    QTest::newRow("no groups") << Modes{} << GraphicsGroupItem::Open << false;
}

void TestItemBaseCommand::groupLockMode()
{
    using Modes = QList<GraphicsGroupItem::LockMode>;
    QFETCH(Modes, before);
    QFETCH(GraphicsGroupItem::LockMode, mode);
    QFETCH(bool, step);
    std::vector<std::unique_ptr<GraphicsGroupItem>> owned;
    const QList<GraphicsGroupItem*> groups =
        makeItems<GraphicsGroupItem>(owned, before, &GraphicsGroupItem::setLockMode);
    auto modes = [&groups]() { return valuesOf<GraphicsGroupItem::LockMode>(groups, &GraphicsGroupItem::lockMode); };
    CommandHandler handler;
    // Unlike the colour command, this one is given no old modes. Nothing has changed the groups
    // yet, so the old modes can still be read from them.
    QPointer<GroupLockModeCommand> command = new GroupLockModeCommand(groups, mode);
    handler.execute(command);
    QCOMPARE(bool(command), step);
    // Holds in the rows without a step too: the groups already have the mode there, or both lists
    // are empty.
    QCOMPARE(modes(), Modes(groups.size(), mode));
    if (!step)
        return;
    handler.undo();
    QCOMPARE(modes(), before);
    handler.redo();
    QCOMPARE(modes(), Modes(groups.size(), mode));
}

// "typed" is the raw input and "stored" the name expected afterwards. Whether there is a step
// depends on the simplified text, so "  Sky " over "Sky" is no change, while "sky" to "Sky" is one
// because case counts.
void TestItemBaseCommand::rename_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("step");
    // Leading and trailing white space goes, and each inner run, including tabs and line breaks,
    // becomes a single space.
    QTest::newRow("spaces simplified") << QString() << QStringLiteral("  my \t  board\n item ")
                                       << QStringLiteral("my board item") << true;
    QTest::newRow("same name with extra spaces") << QStringLiteral("Sky") << QStringLiteral("  Sky ")
                                                 << QStringLiteral("Sky") << false;
    QTest::newRow("case differs") << QStringLiteral("sky") << QStringLiteral("Sky") << QStringLiteral("Sky") << true;
    // Input of spaces alone simplifies to an empty name, which clears the old one and counts as a
    // change. QString compares null and empty strings as equal, so QString() works as the expected
    // value.
    QTest::newRow("cleared") << QStringLiteral("Sky") << QStringLiteral("   ") << QString() << true;
}

void TestItemBaseCommand::rename()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, step);
    PlainItem item;
    item.setName(before);
    CommandHandler handler;
    QPointer<NameCommand> command = new NameCommand(&item, typed);
    handler.execute(command);
    QCOMPARE(bool(command), step);
    QCOMPARE(item.name(), stored);
    if (!step)
        return;
    // Must come after the early return, since command is null in rows without a step.
    QCOMPARE(command->items(), QList<GraphicsItem*>{&item});
    handler.undo();
    QCOMPARE(item.name(), before);
    handler.redo();
    QCOMPARE(item.name(), stored);
}

// Comments differ from names in two ways: setting the same text again still makes a step, and
// white space is kept as typed.
void TestItemBaseCommand::commentAlwaysMakesAStep()
{
    PlainItem item;
    item.setComment(QStringLiteral("  keep  these  spaces "));
    CommandHandler handler;
    QPointer<CommentCommand> same = new CommentCommand(&item, item.comment());
    handler.execute(same);
    QVERIFY(same);
    QVERIFY(handler.canUndo());
    handler.execute(new CommentCommand(&item, QStringLiteral("new\ncomment")));
    QCOMPARE(item.comment(), QStringLiteral("new\ncomment"));
    // Takes back only the second command. The result is the comment with its double spaces intact,
    // which shows that neither command simplified it.
    handler.undo();
    QCOMPARE(item.comment(), QStringLiteral("  keep  these  spaces "));
}

void TestItemBaseCommand::drawing()
{
    GraphicsDrawItem drawing;
    GraphicsDrawItem::Stroke first;
    first.color = Qt::red;
    first.path = QPainterPath(QPointF(0, 0));
    first.path.lineTo(10, 10);
    first.valid = true;
    drawing.setStrokes({first});

    // The tool builds the command, commits the stroke it drew, then executes.
    CommandHandler handler;
    // The command has to be built before the stroke is committed. It receives only the item, so
    // the strokes present at this point are what undo must return to.
    auto* draw = new DrawCommand(&drawing);
    drawing.currentStroke() = first;
    // The second stroke runs from (50, 0) to (60, 10), well away from the first, so the eraser
    // line further down can hit one without the other.
    drawing.currentStroke().path.translate(50, 0);
    drawing.commitStroke();
    const QList<GraphicsDrawItem::Stroke> drawn = drawing.strokes();
    handler.execute(draw);
    // The stroke is already in the item when the command is executed, so this first run must not
    // add it again.
    QCOMPARE(drawing.strokes(), drawn);

    // The eraser likewise.
    auto* erase = new DrawCommand(&drawing);
    // The eraser line runs down x = 55 from y = -5 to 20. It crosses the second stroke at (55, 5)
    // and misses the first, which covers x from 0 to 10.
    drawing.removeStroke(drawing.strokeIndexAt(QPointF(55, -5), QPointF(55, 20)));
    handler.execute(erase);
    QCOMPARE(drawing.strokes(), QList<GraphicsDrawItem::Stroke>{first});

    // The first undo brings back the erased stroke, giving two again; the second removes the drawn
    // one and leaves only the first.
    handler.undo();
    QCOMPARE(drawing.strokes(), drawn);
    handler.undo();
    QCOMPARE(drawing.strokes(), QList<GraphicsDrawItem::Stroke>{first});
    // Redo restores exactly what the first execution saw, even while a stroke is being re-edited.
    drawing.editLastStroke();
    handler.redo();
    QVERIFY(!drawing.isEditingLastStroke());
    QCOMPARE(drawing.strokes(), drawn);
    // Comparing with the union of both strokes' rectangles shows that redo also updates the item's
    // bounds, not just its stroke list.
    QCOMPARE(drawing.boundingRect(), GraphicsDrawItem::strokeBoundingRect(drawn[0]).united(
                                         GraphicsDrawItem::strokeBoundingRect(drawn[1])));
}

void TestItemBaseCommand::reportedClassNames()
{
    PlainItem item;
    GraphicsDrawItem drawing;
    // These commands never go to a handler, so the array owns them. The item and the drawing are
    // declared first and therefore outlive them.
    const std::unique_ptr<BaseCommand> commands[] = {
        std::make_unique<GroupColorCommand>(QList<GraphicsGroupItem*>{}, QList<QColor>{}, QColor()),
        std::make_unique<GroupLockModeCommand>(QList<GraphicsGroupItem*>{}, GraphicsGroupItem::Open),
        std::make_unique<NameCommand>(&item, QString()),
        std::make_unique<CommentCommand>(&item, QString()),
        std::make_unique<DrawCommand>(&drawing),
    };
    const QStringList expected{QStringLiteral("GroupColorCommand"), QStringLiteral("GroupLockModeCommand"),
                               QStringLiteral("NameCommand"), QStringLiteral("CommentCommand"),
                               QStringLiteral("DrawCommand")};
    // The literal 5 has to match both the array and the expected list, whose entries pair up by
    // position. Change all three together when adding a command.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(QString::fromLatin1(commands[i]->metaObject()->className()), expected[i]);
}

// One unlocked item is enough for the toggle to lock the whole selection; it unlocks only when
// every item is locked. So {true, false, true} becomes all true, and {true, true} becomes all
// false.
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
    // Undo has to restore each item's own state. Flipping the locks back would turn {true, true,
    // true} into all false instead of {true, false, true}.
    QCOMPARE(locks(), before);
    handler.redo();
    QCOMPARE(locks(), after);
}

// The mask's bits are set on all images unless every image already has them, in which case they
// are cleared. With mask 2, {1, 3} becomes {3, 3}, while {3, 2} becomes {1, 0}.
void TestItemBaseCommand::filterToggle_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QList<int>>("after");
    QTest::newRow("grayscale on one of two sets both") << QList<int>{1, 3} << 2 << QList<int>{3, 3};
    QTest::newRow("grayscale on both clears both") << QList<int>{3, 2} << 2 << QList<int>{1, 0};
    QTest::newRow("bilinear keeps grayscale") << QList<int>{2, 3} << 1 << QList<int>{3, 3};
    // Bits outside the mask must survive: 5 | 2 is 7, so the bit worth 4 is still there
    // afterwards.
    QTest::newRow("other bits stay") << QList<int>{5, 7} << 2 << QList<int>{7, 7};
    // A mask of 0 selects no bits, so neither setting nor clearing changes a flag. The command is
    // still kept as a step.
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
    // XOR predicts the second run in both directions: with mask 2, {3, 3} gives {1, 1} and {1, 0}
    // gives {3, 2}. It would not work for the first run, where the images may differ in the mask's
    // bits.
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
    // 1e-9 is still non-zero as a float, so it counts as a change from 0. A comparison with a
    // fixed tolerance would miss it.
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
    // The opacity is narrowed to float before comparing, because that is the precision the items
    // store.
    for (GraphicsItem* item : items)
        QCOMPARE(item->itemOpacity(), float(opacity));
    handler.undo();
    for (qsizetype i = 0; i < items.size(); ++i)
        QCOMPARE(items[i]->itemOpacity(), before[i]);
}

// Opacity changes by 0.005 per unit of horizontal motion and is clamped to 0..1. In the first row
// 0.9 + 50 * 0.005 is 1.15, clamped to 1; moving back 50 then gives 1 - 0.25 = 0.75, below the
// starting 0.9.
void TestItemBaseCommand::opacityDrag_data()
{
    QTest::addColumn<float>("before");
    QTest::addColumn<QList<QPointF>>("moves");
    QTest::addColumn<float>("after");
    QTest::addColumn<bool>("changes");
    // Each step starts from the item's current opacity, so a clamped step is not given back.
    QTest::newRow("right stops at 1, back goes below the start")
        << 0.9f << QList<QPointF>{{50, 0}, {0, 0}} << 0.75f << true;
    // 300 units to the left would subtract 1.5 from 0.2, so the result is clamped to 0.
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
    // The point is where the drag begins; the first updateInteraction is measured from it.
    QPointer<OpacityCommand> command = new OpacityCommand({&item}, QPointF(0, 0));
    QVERIFY(command->usesViewportCoordinates());
    for (const QPointF& point : moves)
        command->updateInteraction(point);
    // Uses an absolute tolerance because QCOMPARE compares floats relatively, which leaves no room
    // for rounding around an expected 0.
    QVERIFY(qAbs(item.itemOpacity() - after) < 1e-6f);
    // The drag changes the item live, but the command does not count as done until the handler
    // executes it.
    QVERIFY(!command->isDone());
    command->recordTransforms();
    handler.execute(command);
    QCOMPARE(!command.isNull(), changes);
    // An opacity drag goes through the same recordTransforms call as an interactive transform, yet
    // it must leave the item's transform untouched.
    QCOMPARE(item.transform(), transform);
    if (!changes)
        return;
    handler.undo();
    // Undo must go back to the opacity from before the drag, not to the value before the last
    // move.
    QCOMPARE(item.itemOpacity(), before);
    handler.redo();
    QVERIFY(qAbs(item.itemOpacity() - after) < 1e-6f);
}

void TestItemBaseCommand::opacityUndoAcrossDepths()
{
    // A child listed before a top-level item: the command orders them by depth, and undo still gives
    // each its own opacity back.
    PlainItem group;
    // Declared after group so that it is destroyed first. A QGraphicsItem deletes its remaining
    // children in its destructor, which must not happen to an object on the stack.
    PlainItem child;
    child.setParentItem(&group);
    PlainItem top;
    // The two starting values differ, so undo would fail the checks below if reordering the items
    // paired them with each other's old opacity.
    child.setItemOpacity(0.3f);
    top.setItemOpacity(0.8f);
    CommandHandler handler;
    auto* command = new OpacityCommand({&child, &top}, QPointF(10, 10));
    command->updateInteraction(QPointF(30, 10));
    command->recordTransforms();
    handler.execute(command);
    // The pointer moved from x = 10 to x = 30, so each item gains 20 * 0.005 = 0.1: the child goes
    // from 0.3 to 0.4 and the top item from 0.8 to 0.9.
    QCOMPARE(child.itemOpacity(), float(0.3 + 20 * double(0.005f)));
    QCOMPARE(top.itemOpacity(), float(0.8 + 20 * double(0.005f)));
    handler.undo();
    QCOMPARE(child.itemOpacity(), 0.3f);
    QCOMPARE(top.itemOpacity(), 0.8f);
}

// Generates main(), which creates the application object and runs the tests. The moc output has to
// be included after it because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestItemBaseCommand)
#include "tst_itembasecommand.moc"
