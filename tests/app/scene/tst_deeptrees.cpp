#include "helper_TestItem.h"

#include "scene/GraphicsGroupItem.h"
#include "scene/ItemUtils.h"

#include <QTest>
#include <QThread>
#include <functional>

namespace {

// Runs the work on a thread with a small stack, so that a walk that recurses once per level of a
// deep tree overflows it at once instead of depending on the size of the main thread's stack.
void onSmallStack(const std::function<void()>& work)
{
    QThread* thread = QThread::create(work);
    thread->setStackSize(256 * 1024);
    thread->start();
    thread->wait();
    delete thread;
}

// A chain of items, each the only child of the one before and one unit right of it.
QList<GraphicsItem*> makeChain(int length, GraphicsItem* top)
{
    QList<GraphicsItem*> chain { top };
    for (int i = 1; i < length; ++i) {
        auto* item = new TestItem(i + 1, QRectF(0, 0, 10, 10));
        item->setTransform(QTransform::fromTranslate(1, 0));
        // Attached below the deepest item, which has no children yet: constant work per level.
        static_cast<QGraphicsItem*>(item)->setParentItem(chain.last());
        chain.append(item);
    }
    return chain;
}

} // namespace

// Item trees nested far deeper than a file may bring them (loading caps the nesting): every walk
// over them is iterative, and deleting them does not recurse either.
class TestDeepTrees : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void walksOverADeepChain()
    {
        constexpr int length = 12000;
        struct Seen
        {
            qsizetype descendants = -1;
            qsizetype ancestors = -1;
            bool ancestorsOutermostFirst = false;
            int depth = -1;
            bool descendant = false;
            QRectF bounds;
            QRectF groupBounds;
            int visited = 0;
            qsizetype withChildren = 0;
            bool deleted = false;
        } seen;
        onSmallStack([&seen] {
            auto* top = new GraphicsGroupItem();
            top->setId(1);
            const QList<GraphicsItem*> chain = makeChain(length, top);
            GraphicsItem* deepest = chain.last();
            const QList<GraphicsItem*> descendants = top->childGraphicsItems(true);
            seen.descendants = descendants == chain.mid(1) ? descendants.size() : -1;
            const QList<GraphicsItem*> ancestors = deepest->parentItems();
            seen.ancestors = ancestors.size();
            seen.ancestorsOutermostFirst = ancestors == chain.first(length - 1);
            seen.depth = deepest->depth();
            seen.descendant = deepest->isDescendantOf(top) && !top->isDescendantOf(deepest);
            seen.bounds = chain[1]->uniteBounds(QRectF(), QTransform());
            seen.groupBounds = top->childrenBounds();
            deepest->updateRecursive();
            top->updateRecursive();
            forEachItemRecursive({ top }, [&seen](GraphicsItem*) { ++seen.visited; });
            QList<GraphicsItem*> withChildren { chain[length / 2] };
            graphicsItemsIncludeChildren(withChildren);
            seen.withChildren = withChildren.size();
            delete top;
            seen.deleted = true;
        });
        QVERIFY(seen.deleted);
        QCOMPARE(seen.descendants, length - 1);
        QCOMPARE(seen.ancestors, length - 1);
        QVERIFY(seen.ancestorsOutermostFirst);
        QCOMPARE(seen.depth, length - 1);
        QVERIFY(seen.descendant);
        // Items 1 to length - 1 of the chain lie at x = 1 … length - 1 of the top; the walk from
        // the second item starts with its own transform.
        QCOMPARE(seen.bounds, QRectF(1, 0, length - 1 + 10 - 1, 10));
        QCOMPARE(seen.groupBounds, seen.bounds);
        QCOMPARE(seen.visited, length);
        QCOMPARE(seen.withChildren, length - length / 2);
    }

    // The answer is kept between calls for painting: each change of a selection or a parent
    // anywhere in the chain shows in the next answer of every item below it.
    void selectedAncestorFollowsChanges()
    {
        auto* top = new TestItem(1, QRectF(0, 0, 10, 10));
        const QList<GraphicsItem*> chain = makeChain(6, top);
        const auto below = [&chain]() {
            QString answers;
            for (const GraphicsItem* item : chain)
                answers += item->hasSelectedAncestor() ? QLatin1Char('1') : QLatin1Char('0');
            return answers;
        };
        QCOMPARE(below(), QStringLiteral("000000"));
        chain[1]->setSelected(true);
        QCOMPARE(below(), QStringLiteral("001111"));
        chain[3]->setSelected(true);
        chain[1]->setSelected(false);
        QCOMPARE(below(), QStringLiteral("000011"));
        // The last two leave the chain, away from the selected item, then come back selected.
        static_cast<QGraphicsItem*>(chain[4])->setParentItem(nullptr);
        QCOMPARE(below(), QStringLiteral("000000"));
        chain[4]->setSelected(true);
        QCOMPARE(below(), QStringLiteral("000001"));
        static_cast<QGraphicsItem*>(chain[4])->setParentItem(chain[3]);
        QCOMPARE(below(), QStringLiteral("000011"));
        chain[3]->setSelected(false);
        chain[0]->setSelected(true);
        QCOMPARE(below(), QStringLiteral("011111"));
        delete top;
    }
};

QTEST_MAIN(TestDeepTrees)
#include "tst_deeptrees.moc"
