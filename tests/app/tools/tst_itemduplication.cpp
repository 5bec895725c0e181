/*
 * Runs duplicateItems() on a real GraphicsScene, with fakes in place of the database rows and the
 * canvas. Source items take ids counted from 1 while stored copies take ids from 1000, so the id
 * alone tells a copy from its source. init() builds a new history, grid and scene for each test
 * and clears what the fakes recorded. The tests then add sources, duplicate them, and read the
 * result back from the scene by name and id.
 */
#include "helper_FakeCanvasView.h"
#include "helper_FakeSceneSerializer.h"

#include "core/ErrorCodes.h"
#include "history/CommandHandler.h"
#include "scene/BigRational.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/GridHandler.h"
#include "tools/ItemDuplication.h"
#include "transfer/ItemStreamLoader.h"

#include <QSet>
#include <QtTest>

#include <memory>

namespace {

// Item rows with ids from 1000 on; the items of the chosen names are refused.
class DuplicateRows : public FakeSceneSerializer
{
public:
    Result<qint64> storeItems(GraphicsItem* item, qint64) override
    {
        // The refusal comes before nextId is used, so a refused item takes no id and the accepted
        // copies stay numbered without a gap.
        if (refused.contains(item->name()))
            return Error(ErrorCodes::sqliteerr, QList<QVariant> { QStringLiteral("refused") });
        return nextId++;
    }
    QSet<QString> refused;
    qint64 nextId = 1000;
};

// Records the notes it is asked to style, with the flag passed along, so a test can check both how
// often and how the call was made.
class DuplicateCanvas : public FakeCanvasView
{
public:
    void applyDefaultTextStyle(GraphicsTextItem* note, bool applyLastUsed) override
    {
        styled.append({ note, applyLastUsed });
    }
    QList<QPair<GraphicsTextItem*, bool>> styled;
};

} // namespace

class tst_itemduplication : public QObject
{
    Q_OBJECT

    std::unique_ptr<CommandHandler> history;
    std::unique_ptr<GridHandler> grid;
    std::unique_ptr<GraphicsScene> scene;
    ItemStreamLoader loader;
    DuplicateRows rows;
    DuplicateCanvas canvas;
    qint64 nextSourceId = 1;

    // Adds a source group whose position is relative to its parent, or to the board when there is
    // none.
    GraphicsGroupItem* addGroup(const QString& name, const QPointF& position, GraphicsItem* parent = nullptr)
    {
        auto* group = new GraphicsGroupItem();
        group->setName(name);
        group->setId(nextSourceId++);
        group->setItemTransform(QTransform::fromTranslate(position.x(), position.y()));
        // The parent is set before the group enters the scene, so the scene receives it already in
        // its place in the tree.
        if (parent)
            group->move(BigRational(0), parent);
        scene->addItem(group, false);
        return group;
    }

    // A copy keeps its source's name, so the id limit is what keeps the source from being found
    // here. The result is nullptr when no copy has the name, which refusedCopyReported() uses to
    // show that a refused item left nothing behind.
    GraphicsItem* copyNamed(const QString& name)
    {
        for (GraphicsItem* item : scene->graphicsItems()) {
            if (item->name() == name && item->getId() >= 1000)
                return item;
        }
        return nullptr;
    }

    // Child copies count too: three copied groups, one of them with a child, give four.
    QList<GraphicsItem*> copies()
    {
        QList<GraphicsItem*> found;
        for (GraphicsItem* item : scene->graphicsItems()) {
            if (item->getId() >= 1000)
                found.append(item);
        }
        return found;
    }

private Q_SLOTS:
    void init()
    {
        history = std::make_unique<CommandHandler>();
        grid = std::make_unique<GridHandler>();
        // The scene takes raw pointers to the history and the grid, so both must exist before it.
        scene = std::make_unique<GraphicsScene>(nullptr, history.get(), grid.get());
        rows.refused.clear();
        rows.nextId = 1000;
        canvas.styled.clear();
        nextSourceId = 1;
    }

    void cleanup()
    {
        // Left to the members' own destruction, the history would go last; these calls drop it
        // before the scene, and the grid after.
        history.reset();
        scene.reset();
        grid.reset();
    }

    void rangeGivesEvenKeys()
    {
        GraphicsGroupItem* a = addGroup("a", QPointF(0, 0));
        GraphicsGroupItem* b = addGroup("b", QPointF(100, 0));
        GraphicsGroupItem* c = addGroup("c", QPointF(200, 0));
        // A child between the top-level copies must not move the keys of those after it.
        addGroup("a child", QPointF(5, 5), a);

        DuplicateItemOptions options;
        // Three copies split the range from 1 to 2 into four equal steps of (2 - 1) / 4, giving
        // 5/4, 3/2 and 7/4. Were the child counted as well, the steps would be fifths.
        options.orderFrom = BigRational(1);
        options.orderTo = BigRational(2);
        const QList<Error> errors = duplicateItems(loader, *scene, canvas, rows, { a, b, c }, options);
        QVERIFY(errors.isEmpty());

        QCOMPARE(copyNamed("a")->orderValue(), BigRational(5) / BigRational(4));
        QCOMPARE(copyNamed("b")->orderValue(), BigRational(3) / BigRational(2));
        QCOMPARE(copyNamed("c")->orderValue(), BigRational(7) / BigRational(4));
        // With no offset set in the options, a copy moves by (20, 20), so (100, 0) becomes (120,
        // 20). The child keeps (5, 5) because it already moves with its copied parent.
        QCOMPARE(copyNamed("b")->position(), QPointF(120, 20));
        QCOMPARE(copyNamed("a child")->parentGraphicsItem(), copyNamed("a"));
        QCOMPARE(copyNamed("a child")->position(), QPointF(5, 5));
        for (GraphicsItem* name : { copyNamed("a"), copyNamed("b"), copyNamed("c") }) {
            QVERIFY(name->isSelected());
            QVERIFY(name->zValue() > -1e300);
        }
        QVERIFY(!a->isSelected());

        // One undo step takes all the copies away.
        QCOMPARE(copies().size(), 4);
        history->undo();
        QCOMPARE(copies().size(), 0);
        history->redo();
        QCOMPARE(copies().size(), 4);
    }

    // The three sources have keys 1, 2 and 3. After the last there is no neighbour, so the key is
    // 3 + 1/2 = 7/2; after the middle one it is (2 + 3) / 2 = 5/2.
    void keyAfterSource_data()
    {
        QTest::addColumn<int>("sourceIndex");
        QTest::addColumn<BigRational>("expectedKey");
        QTest::newRow("last item: its key + 1/2") << 2 << BigRational(7) / BigRational(2);
        QTest::newRow("middle item: halfway to the next") << 1 << BigRational(5) / BigRational(2);
    }

    void keyAfterSource()
    {
        QFETCH(int, sourceIndex);
        QFETCH(BigRational, expectedKey);
        // A braced list is evaluated from left to right, so x, y and z enter the scene in that
        // order and their keys rise with it.
        const QList<GraphicsItem*> sources { addGroup("x", QPointF()), addGroup("y", QPointF()),
                                             addGroup("z", QPointF()) };
        // The expected keys rest on this numbering; if the scene numbered items otherwise, the
        // test stops here and not at a puzzling key below.
        QCOMPARE(sources[2]->orderValue(), BigRational(3));
        DuplicateItemOptions options;
        options.keepParents = true;
        QVERIFY(duplicateItems(loader, *scene, canvas, rows, { sources[sourceIndex] }, options).isEmpty());
        QCOMPARE(copies().size(), 1);
        QCOMPARE(copies().first()->orderValue(), expectedKey);
        QVERIFY(!copies().first()->parentGraphicsItem());
    }

    void parents_data()
    {
        QTest::addColumn<bool>("keepParents");
        QTest::addColumn<bool>("giveParent");
        QTest::newRow("copies stay in their sources' parents") << true << false;
        QTest::newRow("copies go under the given parent") << false << true;
        QTest::newRow("copies go to the top level") << false << false;
    }

    void parents()
    {
        QFETCH(bool, keepParents);
        QFETCH(bool, giveParent);
        // The parents lie far apart, so a position not converted between them shows clearly. The
        // source is at (1010, 1010) on the board and its copy must be at (1030, 1030): (30, 30)
        // within outer, or (1530, 1030) within target.
        GraphicsGroupItem* outer = addGroup("outer", QPointF(1000, 1000));
        GraphicsGroupItem* target = addGroup("target", QPointF(-500, 0));
        GraphicsGroupItem* inner = addGroup("inner", QPointF(10, 10), outer);
        const QPointF globalBefore = inner->globalPosition();

        DuplicateItemOptions options;
        options.keepParents = keepParents;
        options.parent = giveParent ? target : nullptr;
        QVERIFY(duplicateItems(loader, *scene, canvas, rows, { inner }, options).isEmpty());
        GraphicsItem* copy = copyNamed("inner");
        QVERIFY(copy);
        GraphicsItem* expectedParent = keepParents ? outer : (giveParent ? target : nullptr);
        QCOMPARE(copy->parentGraphicsItem(), expectedParent);
        // Wherever it goes, the copy lies offset from its source on the board.
        QCOMPARE(copy->globalPosition(), globalBefore + QPointF(20, 20));
        QVERIFY(copy->isSelected());
    }

    void refusedCopyReported()
    {
        GraphicsGroupItem* a = addGroup("a", QPointF());
        GraphicsGroupItem* b = addGroup("b", QPointF(50, 0));
        auto* note = new GraphicsTextItem();
        note->setName("note");
        note->setId(nextSourceId++);
        scene->addItem(note, false);
        // The refused item stands in the middle, so the note after it shows that one failure does
        // not stop the rest.
        rows.refused = { QStringLiteral("b") };

        const QList<Error> errors = duplicateItems(loader, *scene, canvas, rows, { a, b, note }, DuplicateItemOptions());
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().codeName(), QStringLiteral("sqliteerr"));
        QVERIFY(copyNamed("a") && copyNamed("note"));
        QVERIFY(!copyNamed("b"));
        QVERIFY(copyNamed("a")->isSelected() && copyNamed("note")->isSelected());
        // Only the copied note asks for a text style; the groups do not, and the call comes with
        // applyLastUsed off.
        QCOMPARE(canvas.styled.size(), 1);
        QCOMPARE(canvas.styled.first().first, copyNamed("note"));
        QCOMPARE(canvas.styled.first().second, false);
    }
};

// The class with Q_OBJECT lives in this source file, so its generated moc code has to be included
// below it.
QTEST_MAIN(tst_itemduplication)
#include "tst_itemduplication.moc"
