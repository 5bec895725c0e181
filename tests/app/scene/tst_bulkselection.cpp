/*
 * Builds a scene with test items, applies one bulk selection call and compares what listeners
 * heard and what each registry holds with the expected result. The fixture makes a new history,
 * grid and scene before each test and each data row, and fill() adds items whose ids follow their
 * place in m_items. checkSelection() is the common yardstick: it reads the scene's ordered
 * selection, the framework's unordered set and the items' own flags. Signal spies are attached
 * after the starting selection is made, so they count the tested change alone. The later tests
 * cover what a listener reads during the signal, nested items, and the removal of selected items.
 */
#include "helper_TestItem.h"

#include "history/CommandHandler.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

// Selecting or deselecting many items at once is one change of the selection: listeners hear of it
// once, and every registry (the scene's, the framework's selected set, the parents' counts) ends as
// item-by-item changes would leave it.
class TestBulkSelection : public QObject
{
    Q_OBJECT

private:
    // The scene receives the history and the grid as raw pointers, so both are declared before it
    // and outlive it even under default destruction.
    std::unique_ptr<CommandHandler> m_history;
    std::unique_ptr<GridHandler> m_grid;
    std::unique_ptr<GraphicsScene> m_scene;
    // Borrowed pointers: the scene owns the items added to it. The tree test lists just the
    // children here, not the items above them.
    QList<GraphicsItem*> m_items;

    // Ids 1..count, each at its own place.
    void fill(int count)
    {
        // Ids start at 1, so the item at index i has id i + 1; m_items.mid(0, 250) therefore holds
        // ids 1 to 250.
        for (int i = 1; i <= count; ++i) {
            auto* item = new TestItem(i, QRectF(i, 0, 10, 10));
            m_scene->addItem(item, false);
            m_items.append(item);
        }
    }

    // The selection as the scene, the framework and each item see it agree with the expected ids.
    void checkSelection(const QList<qint64>& expected)
    {
        // The scene's selection is compared in order, so this also checks the order in which items
        // were selected.
        QList<qint64> registry;
        for (GraphicsItem* item : m_scene->selection())
            registry.append(item->getId());
        QCOMPARE(registry, expected);
        QCOMPARE(m_scene->selectionCount(), expected.size());
        QList<qint64> framework;
        for (QGraphicsItem* item : m_scene->selectedItems())
            framework.append(static_cast<GraphicsItem*>(item)->getId());
        // The framework promises no order for its selected items, so both sides are sorted before
        // the comparison.
        std::sort(framework.begin(), framework.end());
        QList<qint64> sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(framework, sorted);
        // Goes over the unselected items too, so a flag left set on an item missing from both
        // registries is still found.
        for (GraphicsItem* item : std::as_const(m_items))
            QCOMPARE(item->isSelected(), expected.contains(item->getId()));
    }

private Q_SLOTS:
    void init()
    {
        m_history = std::make_unique<CommandHandler>();
        m_grid = std::make_unique<GridHandler>();
        m_scene = std::make_unique<GraphicsScene>(nullptr, m_history.get(), m_grid.get());
        // The pointers of the previous test dangle once its scene is gone, so the list must start
        // empty.
        m_items.clear();
    }

    void cleanup()
    {
        // The scene goes first, taking the items it still owns with it, while the history and grid
        // it was given still exist.
        m_scene.reset();
        m_history.reset();
        m_grid.reset();
    }

    void oneNotificationPerChange_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<qint64>>("before");
        QTest::addColumn<QList<qint64>>("after");
        QTest::addColumn<int>("notifications");

        using Ids = QList<qint64>;
        Ids all;
        for (int i = 1; i <= 500; ++i)
            all.append(i);
        Ids firstHalf = all.mid(0, 250);
        // Ids 251 to 500; the first half holds 1 to 250.
        Ids secondHalf = all.mid(250);
        QTest::newRow("select all of many") << 500 << "select all" << Ids{} << all << 1;
        // Item 2 is already selected and keeps its place, and the others follow in list order: 2,
        // 1, 3 rather than 1, 2, 3.
        QTest::newRow("select all of a few") << 3 << "select all" << Ids{2} << Ids{2, 1, 3} << 1;
        QTest::newRow("select the rest of many") << 500 << "select all" << firstHalf << all << 1;
        // A call that changes nothing must stay silent, hence no notification.
        QTest::newRow("select what is selected") << 500 << "select all" << all << all << 0;
        QTest::newRow("deselect half of many") << 500 << "deselect first half" << all << secondHalf << 1;
        QTest::newRow("clear many") << 500 << "clear" << all << Ids{} << 1;
        // The starting order 3, 1 is checked as well, so itemsByIds() has to return items in the
        // order asked for.
        QTest::newRow("clear a few") << 3 << "clear" << Ids{3, 1} << Ids{} << 1;
        QTest::newRow("clear nothing") << 500 << "clear" << Ids{} << Ids{} << 0;
        QTest::newRow("only a selected one of many") << 500 << "only 300" << all << Ids{300} << 1;
        QTest::newRow("only an unselected one of many") << 500 << "only 300" << firstHalf << Ids{300} << 1;
        QTest::newRow("only the one already alone") << 500 << "only 300" << Ids{300} << Ids{300} << 0;
        QTest::newRow("only none") << 500 << "only none" << firstHalf << Ids{} << 1;
    }

    void oneNotificationPerChange()
    {
        QFETCH(int, count);
        QFETCH(QString, change);
        QFETCH(QList<qint64>, before);
        QFETCH(QList<qint64>, after);
        QFETCH(int, notifications);

        fill(count);
        // The starting selection is made before the spies exist, so its own signal is not counted.
        m_scene->setItemsSelected(m_scene->itemsByIds(before), true);
        checkSelection(before);

        // The scene's own signal and the framework's are watched side by side, since a bulk change
        // could merge one and still repeat the other.
        QSignalSpy itemSelected(m_scene.get(), &GraphicsScene::itemSelected);
        QSignalSpy selectionChanged(m_scene.get(), &QGraphicsScene::selectionChanged);
        if (change == QLatin1String("select all"))
            m_scene->setItemsSelected(m_items, true);
        else if (change == QLatin1String("deselect first half"))
            m_scene->setItemsSelected(m_items.mid(0, count / 2), false);
        else if (change == QLatin1String("clear"))
            m_scene->clearSelection();
        else if (change == QLatin1String("only 300"))
            m_scene->selectOnly(m_scene->itemById(300));
        else if (change == QLatin1String("only none"))
            m_scene->selectOnly(nullptr);
        QCOMPARE(itemSelected.size(), notifications);
        QCOMPARE(selectionChanged.size(), notifications);
        checkSelection(after);

        // The selection keeps working item by item afterwards, with a notification each. The item
        // toggled twice is an unselected one, or else the last selected, so the order stays.
        GraphicsItem* toggled = nullptr;
        // After "deselect half of many" this finds item 1. After "select all of many" nothing is
        // unselected and item 500, the last one, is taken.
        for (GraphicsItem* item : std::as_const(m_items)) {
            if (!after.contains(item->getId())) {
                toggled = item;
                break;
            }
        }
        // The expected list cannot be empty here, because the loop would then have stopped at the
        // first item.
        if (!toggled)
            toggled = m_scene->itemById(after.last());
        // Deselecting the last item and selecting it again appends it at the same place; an item
        // from the middle would move to the end.
        toggled->setSelected(!toggled->isSelected());
        QCOMPARE(itemSelected.size(), notifications + 1);
        QCOMPARE(selectionChanged.size(), notifications + 1);
        toggled->setSelected(!toggled->isSelected());
        QCOMPARE(itemSelected.size(), notifications + 2);
        checkSelection(after);
    }

    // A listener reading the selection when told of a change finds it complete.
    void listenersSeeTheWholeChange()
    {
        fill(200);
        QList<qsizetype> seen;
        // Reads the count inside the signal, so a signal sent before the registry is complete
        // would record a smaller number than 200.
        connect(m_scene.get(), &GraphicsScene::itemSelected, this, [&] { seen.append(m_scene->selectionCount()); });
        m_scene->setItemsSelected(m_items, true);
        m_scene->selectOnly(m_items.at(7));
        m_scene->clearSelection();
        QCOMPARE(seen, (QList<qsizetype>{200, 1, 0}));
    }

    // The parents' counts of selected children and the outlines' answer for descendants follow a
    // bulk change as they follow single ones; hidden and unselectable items stay unselected.
    void treesFollowBulkChanges()
    {
        auto* top = new TestItem(1);
        auto* group = new TestItem(2);
        group->setParentItem(top);
        QList<GraphicsItem*> children;
        for (int i = 0; i < 300; ++i) {
            auto* child = new TestItem(10 + i);
            child->setParentItem(group);
            children.append(child);
            m_items.append(child);
        }
        auto* grandchild = new TestItem(5000);
        grandchild->setParentItem(children.first());
        // Adding the root brings the whole tree into the scene, so the nested items can be
        // selected as well.
        m_scene->addItem(top, false);
        children.at(1)->setVisible(false);
        children.at(2)->setFlag(QGraphicsItem::ItemIsSelectable, false);

        // Asking before the change gives the item an answer to remember, which the bulk change
        // must then replace.
        QVERIFY(!grandchild->hasSelectedAncestor());
        m_scene->setItemsSelected(children, true);
        // 300 children less the hidden one and the unselectable one.
        QCOMPARE(m_scene->selectionCount(), 298);
        QVERIFY(!children.at(1)->isSelected());
        QVERIFY(!children.at(2)->isSelected());
        QCOMPARE(group->selectedChildren(), 298);
        // The group is not selected itself, yet its parent counts it once because a selection lies
        // below it. The count is per direct child, so it is 1 and not 298.
        QCOMPARE(top->selectedChildren(), 1);
        QVERIFY(grandchild->hasSelectedAncestor());

        m_scene->selectOnly(children.at(5));
        QCOMPARE(group->selectedChildren(), 1);
        QCOMPARE(top->selectedChildren(), 1);
        // The selection moved to a sibling branch, so the first child no longer counts as a
        // selected ancestor.
        QVERIFY(!grandchild->hasSelectedAncestor());

        // Now the group and one of its children are selected together, so clearing has to undo a
        // selection at two levels of the same branch.
        m_scene->setItemsSelected({group}, true);
        m_scene->clearSelection();
        QCOMPARE(group->selectedChildren(), 0);
        QCOMPARE(top->selectedChildren(), 0);
        QVERIFY(!group->isSelected());
        QVERIFY(m_scene->selection().isEmpty());
        QVERIFY(m_scene->selectedItems().isEmpty());
    }

    // Removing or clearing selected items tells listeners once, and the selection is empty after.
    void removingSelectedItemsNotifiesOnce_data()
    {
        QTest::addColumn<bool>("clear");
        QTest::newRow("removing them") << false;
        QTest::newRow("clearing the board") << true;
    }

    void removingSelectedItemsNotifiesOnce()
    {
        QFETCH(bool, clear);
        fill(300);
        m_scene->setItemsSelected(m_items, true);
        QSignalSpy itemSelected(m_scene.get(), &GraphicsScene::itemSelected);
        QSignalSpy selectionChanged(m_scene.get(), &QGraphicsScene::selectionChanged);
        if (clear) {
            m_scene->clearScene();
        } else {
            // Items 1 to 200 leave in one call, and the 100 still in the scene stay selected.
            m_scene->removeItems(m_items.mid(0, 200));
            QCOMPARE(m_scene->selectionCount(), 100);
        }
        QCOMPARE(itemSelected.size(), 1);
        QCOMPARE(selectionChanged.size(), 1);
        if (clear) {
            QVERIFY(m_scene->selection().isEmpty());
            // Carries out deletions that were posted for later while the scene still exists,
            // instead of leaving them to the event loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            // Removed items no longer belong to the scene, so the test deletes them; the other 100
            // go with the scene in cleanup().
            qDeleteAll(m_items.mid(0, 200));
        }
    }
};

QTEST_MAIN(TestBulkSelection)
#include "tst_bulkselection.moc"
