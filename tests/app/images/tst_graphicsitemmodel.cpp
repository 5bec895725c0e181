/*
 * Checks a tree model over a graphics scene: what its roles report, how renames and drops become
 * requests, and how it follows changes of the scene. init() builds a scene, the model on it and a
 * model tester before each run, and cleanup() takes them down in a fixed order. Tests fill the
 * scene through add(), which hands out ids from a shared counter. Drop tests turn items into mime
 * data with dragged(), pass it to dropMimeData() and read the parent and the key range from the
 * emitted signals. The model only asks by signal for renames and drops, so these tests also check
 * that the scene stays as it was.
 */
#include "helper_CacheFixture.h"

#include "images/GraphicsImageItem.h"
#include "images/GraphicsItemModel.h"
#include "images/ImageCache.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The picture is 40 x 30; rolesFollowTheItem() relies on that size when it records a smaller
// stored one.
ImageData modelPngRecord(const QString& source)
{
    ImageData data;
    data.source = source;
    data.origin = source;
    data.format = QStringLiteral("PNG");
    data.data = Fixtures::gradientPng(40, 30);
    return data;
}

struct ModelRequest
{
    QList<GraphicsItem*> items;
    GraphicsItem* parent = nullptr;
    BigRational begin;
    BigRational end;
};

} // namespace

class tst_graphicsitemmodel : public QObject
{
    Q_OBJECT

    std::unique_ptr<GraphicsScene> scene;
    // Holds a plain pointer to the scene, so the order in which the two go matters; cleanup() sets
    // it explicitly.
    std::unique_ptr<GraphicsItemModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    // Ids are unique within a test only; dropsFromAnotherModelAreRefused() reuses one on purpose
    // in a second scene.
    qint64 nextId = 1;

    // Creates a named item with the next id and brings it into the scene, at the top level or
    // under the parent. Name and id are set before the item enters, so the model already finds
    // both when it hears of the item.
    template <typename Item>
    Item* add(const QString& name, GraphicsItem* parent = nullptr)
    {
        auto* item = new Item();
        item->setName(name);
        item->setId(nextId++);
        if (parent)
            item->setParentItem(parent);
        // Under a parent that is in no scene yet, the item is only attached and enters later
        // together with that parent.
        if (!parent || parent->scene())
            scene->addItem(item, false);
        return item;
    }

    // The rows a drag of these items would carry.
    std::unique_ptr<QMimeData> dragged(const QList<GraphicsItem*>& items, GraphicsItemModel* from = nullptr)
    {
        // The indexes must come from the same model that encodes them, so a foreign drag needs its
        // own model passed in.
        GraphicsItemModel* source = from ? from : model.get();
        QModelIndexList indexes;
        for (GraphicsItem* item : items)
            indexes.append(source->indexOfItem(item));
        // mimeData() returns an object the caller owns, hence the unique_ptr.
        return std::unique_ptr<QMimeData>(source->mimeData(indexes));
    }

private Q_SLOTS:
    void init()
    {
        // Without a grid: the model needs no snapping.
        scene = std::make_unique<GraphicsScene>(nullptr, nullptr, nullptr);
        // The model starts on an empty scene, so the rows a test sees come from changes it was
        // told about afterwards.
        model = std::make_unique<GraphicsItemModel>(nullptr, scene.get());
        // In this mode a broken model rule is reported as a failure of the running test instead of
        // a log line or an abort.
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        nextId = 1;
    }

    void cleanup()
    {
        // The tester goes first so that it does not check a model whose scene is being torn down.
        // The scene goes before the model, which therefore has to survive the end of its scene.
        tester.reset();
        scene.reset();
        model.reset();
        // Items given to deleteLater() would otherwise wait for an event loop that does not run
        // between tests, and so outlive their scene into the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void rolesFollowTheItem_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("comment");
        // A variant rather than a bool because there are three answers: true, false, and an
        // invalid value for notes, drawings and groups, to which the question does not apply.
        QTest::addColumn<QVariant>("linked");
        QTest::addColumn<QVariant>("downscaled");
        QTest::newRow("image") << QStringLiteral("image") << false << QString() << QVariant(false) << QVariant(false);
        QTest::newRow("linked downscaled image, locked, with a comment")
            << QStringLiteral("linked downscaled image") << true << QStringLiteral("why") << QVariant(true) << QVariant(true);
        QTest::newRow("note") << QStringLiteral("note") << true << QString() << QVariant() << QVariant();
        QTest::newRow("drawing") << QStringLiteral("drawing") << false << QStringLiteral("a comment") << QVariant() << QVariant();
        QTest::newRow("group") << QStringLiteral("group") << false << QString() << QVariant() << QVariant();
    }

    void rolesFollowTheItem()
    {
        QFETCH(QString, kind);
        QFETCH(bool, locked);
        QFETCH(QString, comment);
        QFETCH(QVariant, linked);
        QFETCH(QVariant, downscaled);

        // Local to the test, so it is gone before cleanup() runs; the last line of the test resets
        // the scene early for that reason.
        CacheFixture caches;
        GraphicsItem* item = nullptr;
        // Matches both image rows of the table; the linked one is then told apart by how its kind
        // starts.
        if (kind.endsWith(QLatin1String("image"))) {
            ImageData record = modelPngRecord(QStringLiteral("a.png"));
            ResourceHandle handle = caches.images->cacheImage(record, {}, DecodeContext()).value();
            if (kind.startsWith(QLatin1String("linked"))) {
                // The metadata is read, changed and written back whole, so the fields not touched
                // here keep their values.
                ImageCache::ImageMetadata meta = ImageCache::metadata(handle);
                meta.linked = true;
                // Half of each side of the 40 x 30 picture, which is what makes the row expect a
                // true DownscaledRole.
                meta.storedSize = QSize(20, 15);
                ImageCache::setMetadata(handle, meta);
            }
            // Built by hand instead of with add(), so that the picture is set before the item
            // enters the scene.
            auto* image = new GraphicsImageItem(QStringLiteral("picture"));
            image->setImage(handle);
            image->setId(nextId++);
            scene->addItem(image, false);
            item = image;
        } else if (kind == QLatin1String("note")) {
            item = add<GraphicsTextItem>(QStringLiteral("picture"));
        } else if (kind == QLatin1String("drawing")) {
            item = add<GraphicsDrawItem>(QStringLiteral("picture"));
        } else {
            item = add<GraphicsGroupItem>(QStringLiteral("picture"));
        }
        item->setLocked(locked);
        item->setComment(comment);

        const QModelIndex index = model->index(0, 0);
        QCOMPARE(GraphicsItemModel::itemAt(index), item);
        QCOMPARE(index.data(Qt::DisplayRole).toString(), QStringLiteral("picture"));
        QCOMPARE(index.data(Qt::EditRole).toString(), QStringLiteral("picture"));
        QCOMPARE(index.data(Qt::ToolTipRole).toString(), item->infoHtml());
        QCOMPARE(index.data(GraphicsItemModel::IconPathRole).toString(), item->iconPath());
        QCOMPARE(index.data(GraphicsItemModel::IdRole).toLongLong(), item->getId());
        QCOMPARE(index.data(GraphicsItemModel::LockedRole), QVariant(locked));
        QCOMPARE(index.data(GraphicsItemModel::HasCommentRole), QVariant(!comment.isEmpty()));
        QCOMPARE(index.data(GraphicsItemModel::LinkedRole), linked);
        QCOMPARE(index.data(GraphicsItemModel::DownscaledRole), downscaled);
        QCOMPARE(index.data(GraphicsItemModel::BlinkRole).toDouble(), 0.0);
        QVERIFY(!index.data(Qt::DecorationRole).isValid());
        QVERIFY(!model->data(QModelIndex(), Qt::DisplayRole).isValid());
        // The id is the only entry. Qt's own encoding of dragged rows writes what itemData()
        // returns, so adding a role here would also change what a drag carries.
        QCOMPARE(model->itemData(index), (QMap<int, QVariant> {{GraphicsItemModel::IdRole, item->getId()}}));
        // Releases the image item, and the handle it holds, while the caches still exist.
        scene.reset();
    }

    void renameAsksOnlyForAChange_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("asks");
        QTest::newRow("same name") << QStringLiteral("Sky") << false;
        // Names are compared with regard to case, so changing only "Sky" to "sky" counts as a
        // rename.
        QTest::newRow("differs in case") << QStringLiteral("sky") << true;
        QTest::newRow("new name") << QStringLiteral("Clouds") << true;
    }

    void renameAsksOnlyForAChange()
    {
        QFETCH(QString, name);
        QFETCH(bool, asks);
        GraphicsTextItem* note = add<GraphicsTextItem>(QStringLiteral("Sky"));
        QSignalSpy requests(model.get(), &GraphicsItemModel::nameChangeRequested);
        QSignalSpy changes(model.get(), &QAbstractItemModel::dataChanged);
        // The return value tells whether a request was sent, not whether the item has a new name.
        QCOMPARE(model->setData(model->index(0, 0), name, Qt::EditRole), asks);
        QCOMPARE(requests.count(), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(requests.at(0).at(0).value<GraphicsItem*>(), note);
            QCOMPARE(requests.at(0).at(1).toString(), name);
        }
        // The model leaves renaming to whoever answers the request.
        QCOMPARE(note->name(), QStringLiteral("Sky"));
        // The name is unchanged at this point, so announcing new data would be wrong; that belongs
        // to the actual rename.
        QCOMPARE(changes.count(), 0);
        QVERIFY(!model->setData(QModelIndex(), name, Qt::EditRole));
        // The index is valid here, so with a new name it is the unknown role alone that leads to
        // the refusal.
        QVERIFY(!model->setData(model->index(0, 0), name, Qt::DisplayRole + 100));
    }

    void blinkValueIsKeptWithoutNotice()
    {
        add<GraphicsTextItem>(QStringLiteral("a"));
        QSignalSpy changes(model.get(), &QAbstractItemModel::dataChanged);
        // 0.625 is 5/8 and exact in binary, so the value can be compared without tolerance.
        // Whoever sets a blink value has to repaint the row, as no dataChanged announces it.
        QVERIFY(model->setData(model->index(0, 0), 0.625, GraphicsItemModel::BlinkRole));
        QCOMPARE(model->index(0, 0).data(GraphicsItemModel::BlinkRole).toDouble(), 0.625);
        QCOMPARE(changes.count(), 0);
    }

    void flagsAllowOnlyDropsAtTheRoot()
    {
        add<GraphicsTextItem>(QStringLiteral("a"));
        // 8 is Qt::ItemIsDropEnabled alone: the empty area takes drops but cannot be selected or
        // dragged.
        QCOMPARE(int(model->flags(QModelIndex())), 8);
        // 47 is 1 + 2 + 4 + 8 + 32: selectable, editable, draggable, open to drops and enabled.
        QCOMPARE(int(model->flags(model->index(0, 0))), 47);
        QCOMPARE(int(model->supportedDropActions()), int(Qt::CopyAction | Qt::MoveAction));
    }

    void dropsAskForTheRange_data()
    {
        // Five notes at the top level with keys 1 to 5, and an empty group with key 6.
        QTest::addColumn<QList<int>>("dragged");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("intoGroup");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("end");
        const int move = Qt::MoveAction;
        const int copy = Qt::CopyAction;
        // A drop at row 2 means between rows 1 and 2. Taking row 1 there leaves the order as it
        // is, so no request is made.
        QTest::newRow("move onto the row just below itself") << QList<int> {1} << move << 2 << false << false << 0 << 0;
        QTest::newRow("move onto its own row") << QList<int> {1} << move << 1 << false << false << 0 << 0;
        // A copy does add something at the same place, between the keys 2 and 3 of rows 1 and 2.
        QTest::newRow("copy onto the row just below itself") << QList<int> {1} << copy << 2 << false << true << 2 << 3;
        QTest::newRow("move between two rows") << QList<int> {0} << move << 3 << false << true << 3 << 4;
        // The last key at the top level is the group's 6, so two items appended there get the
        // range 6 to 6 + 2 = 8.
        QTest::newRow("two after a last key of 5") << QList<int> {0, 1} << move << -1 << false << true << 6 << 8;
        QTest::newRow("row beyond the end") << QList<int> {0, 1} << copy << 99 << false << true << 6 << 8;
        // With no neighbours the range starts at 0 and is as long as the number of items, here 3.
        QTest::newRow("row 0 of an empty parent") << QList<int> {0, 1, 2} << move << 0 << true << true << 0 << 3;
        // The target is one the previous row accepts, so the action alone causes the refusal.
        QTest::newRow("refused action") << QList<int> {0} << int(Qt::LinkAction) << 0 << true << false << 0 << 0;
    }

    void dropsAskForTheRange()
    {
        QFETCH(QList<int>, dragged);
        QFETCH(int, action);
        QFETCH(int, row);
        QFETCH(bool, intoGroup);
        QFETCH(bool, accepted);
        QFETCH(int, begin);
        QFETCH(int, end);

        QList<GraphicsItem*> notes;
        for (int i = 0; i < 5; ++i)
            notes.append(add<GraphicsTextItem>(QString::number(i)));
        GraphicsGroupItem* group = add<GraphicsGroupItem>(QStringLiteral("empty"));
        // Guards the assumption behind the table: items added one after another get the keys 1, 2,
        // 3 and so on.
        QCOMPARE(group->orderValue(), BigRational(6));

        QList<GraphicsItem*> items;
        for (int i : dragged)
            items.append(notes.at(i));
        const std::unique_ptr<QMimeData> data = dragged_rows(items);
        QSignalSpy moves(model.get(), &GraphicsItemModel::moveRequested);
        QSignalSpy copies(model.get(), &GraphicsItemModel::copyRequested);
        const QModelIndex parent = intoGroup ? model->indexOfItem(group) : QModelIndex();
        QCOMPARE(model->dropMimeData(data.get(), Qt::DropAction(action), row, 0, parent), accepted);
        if (!accepted) {
            QCOMPARE(moves.count() + copies.count(), 0);
            return;
        }
        QSignalSpy& spy = action == Qt::MoveAction ? moves : copies;
        // One signal in total and one in the expected spy together show that the other signal
        // stayed silent.
        QCOMPARE(moves.count() + copies.count(), 1);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QList<GraphicsItem*>>(), items);
        QCOMPARE(spy.at(0).at(1).value<GraphicsItem*>(), intoGroup ? static_cast<GraphicsItem*>(group) : nullptr);
        QCOMPARE(spy.at(0).at(2).value<BigRational>(), BigRational(begin));
        QCOMPARE(spy.at(0).at(3).value<BigRational>(), BigRational(end));
        // Nothing moves until the request is carried out.
        QCOMPARE(scene->orderedChildren(nullptr).first(), notes.first());
    }

    void lastKeyOfFiveGivesFiveToSeven()
    {
        GraphicsGroupItem* group = add<GraphicsGroupItem>(QStringLiteral("g"));
        GraphicsTextItem* a = add<GraphicsTextItem>(QStringLiteral("a"));
        GraphicsTextItem* b = add<GraphicsTextItem>(QStringLiteral("b"));
        GraphicsTextItem* last = add<GraphicsTextItem>(QStringLiteral("last"));
        // Makes this note the group's only child, with key 5. Two items dropped after it therefore
        // get 5 to 5 + 2 = 7.
        last->move(BigRational(5), group);
        const std::unique_ptr<QMimeData> data = dragged_rows({a, b});
        QSignalSpy moves(model.get(), &GraphicsItemModel::moveRequested);
        // Row and column -1 are what Qt passes for a drop on the item itself; the model takes it
        // as appending to the group.
        QVERIFY(model->dropMimeData(data.get(), Qt::MoveAction, -1, -1, model->indexOfItem(group)));
        QCOMPARE(moves.count(), 1);
        QCOMPARE(moves.at(0).at(2).value<BigRational>(), BigRational(5));
        QCOMPARE(moves.at(0).at(3).value<BigRational>(), BigRational(7));
    }

    // Rows carry ids, which name other items in another scene: rows dragged from another panel or
    // another instance are refused however well formed.
    void dropsFromAnotherModelAreRefused()
    {
        GraphicsTextItem* here = add<GraphicsTextItem>(QStringLiteral("here"));
        add<GraphicsTextItem>(QStringLiteral("second"));
        GraphicsScene otherScene(nullptr, nullptr, nullptr);
        GraphicsItemModel otherModel(nullptr, &otherScene);
        auto* there = new GraphicsTextItem();
        // With the same id in both scenes, looking up the id alone would find "here" and wrongly
        // accept the drop.
        there->setId(here->getId());
        otherScene.addItem(there, false);

        QSignalSpy moves(model.get(), &GraphicsItemModel::moveRequested);
        QSignalSpy copies(model.get(), &GraphicsItemModel::copyRequested);
        const std::unique_ptr<QMimeData> foreign = dragged({there}, &otherModel);
        QVERIFY(!model->canDropMimeData(foreign.get(), Qt::CopyAction, 2, 0, QModelIndex()));
        QVERIFY(!model->dropMimeData(foreign.get(), Qt::CopyAction, 2, 0, QModelIndex()));
        QVERIFY(!model->dropMimeData(foreign.get(), Qt::MoveAction, 2, 0, QModelIndex()));
        // The default row format alone, as any other program could write it.
        QMimeData bare;
        // Carries the foreign rows in the model's first format and nothing else, so readable rows
        // are not enough to be accepted.
        bare.setData(model->mimeTypes().first(), foreign->data(model->mimeTypes().first()));
        QVERIFY(!model->dropMimeData(&bare, Qt::CopyAction, 2, 0, QModelIndex()));
        QCOMPARE(moves.count() + copies.count(), 0);

        // The counterpart: the same id at the same place is accepted once the rows come from this
        // model, so the refusals above are due to where the rows came from.
        const std::unique_ptr<QMimeData> own = dragged({here});
        QVERIFY(model->canDropMimeData(own.get(), Qt::CopyAction, 2, 0, QModelIndex()));
        QVERIFY(model->dropMimeData(own.get(), Qt::CopyAction, 2, 0, QModelIndex()));
        QCOMPARE(copies.count(), 1);
    }

    void damagedRowsAreRefused()
    {
        add<GraphicsTextItem>(QStringLiteral("a"));
        const std::unique_ptr<QMimeData> data = dragged_rows({scene->orderedChildren(nullptr).first()});
        const QString format = model->mimeTypes().first();
        // Qt's row format opens with the row and the column as four-byte integers, so five bytes
        // break off inside the column. Other formats in the data stay intact, which leaves the
        // rows as the reason for the refusal.
        data->setData(format, data->data(format).left(5));
        QSignalSpy copies(model.get(), &GraphicsItemModel::copyRequested);
        QVERIFY(!model->dropMimeData(data.get(), Qt::CopyAction, 0, 0, QModelIndex()));
        QCOMPARE(copies.count(), 0);
    }

    // The tester (installed in init) fails the test on any inconsistent notification.
    void structureChangesKeepTheModelConsistent()
    {
        GraphicsGroupItem* group = add<GraphicsGroupItem>(QStringLiteral("g"));
        GraphicsTextItem* a = add<GraphicsTextItem>(QStringLiteral("a"), group);
        GraphicsTextItem* b = add<GraphicsTextItem>(QStringLiteral("b"), group);
        GraphicsTextItem* c = add<GraphicsTextItem>(QStringLiteral("c"));
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->rowCount(model->indexOfItem(group)), 2);
        QCOMPARE(model->parent(model->indexOfItem(b)), model->indexOfItem(group));

        // A group entering with its members already under it.
        auto* nested = new GraphicsGroupItem();
        nested->setId(nextId++);
        auto* member = new GraphicsTextItem();
        member->setId(nextId++);
        // Attached while the group is in no scene, so the model gets no separate insertion for it
        // and must count it when the group enters.
        member->setParentItem(nested);
        scene->addItem(nested, false);
        QCOMPARE(model->rowCount(model->indexOfItem(nested)), 1);

        // The key 1/2 lies below those of the group's members, so the row moves from the top level
        // to the front of the group.
        c->move(BigRational(1) / BigRational(2), group);
        QCOMPARE(model->indexOfItem(c), model->index(0, 0, model->indexOfItem(group)));
        // Out of the group and behind the top-level rows, whose keys are far below 100.
        a->move(BigRational(100), nullptr);
        // A new key within its own gap leaves the row where it is.
        a->move(BigRational(101), nullptr);
        QCOMPARE(model->indexOfItem(a).row(), model->rowCount() - 1);
        // Removes the group with b and c still in it, leaving nested and a. The group is not
        // deleted and is added again below.
        scene->removeItems({group});
        QCOMPARE(model->rowCount(), 2);
        // Deleting an item directly, without removeItems(), must also take its row out of the
        // model.
        delete nested;
        QCOMPARE(model->rowCount(), 1);
        // The group returns with b and c, which stayed its children while it was outside the
        // scene.
        scene->addItem(group, false);
        QCOMPARE(model->rowCount(model->indexOfItem(group)), 2);
        delete b;
        QCOMPARE(model->rowCount(model->indexOfItem(group)), 1);
    }

    void clearIsOneResetThatForgetsBlinks()
    {
        GraphicsTextItem* note = add<GraphicsTextItem>(QStringLiteral("a"));
        add<GraphicsTextItem>(QStringLiteral("b"));
        QVERIFY(model->setData(model->indexOfItem(note), 1.0, GraphicsItemModel::BlinkRole));
        QSignalSpy aboutToReset(model.get(), &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
        scene->clearScene();
        // One pair of reset signals for two items: clearing is not reported as a removal for each
        // row.
        QCOMPARE(aboutToReset.count(), 1);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model->rowCount(), 0);
        // The note waits for the event loop to be deleted; back in the scene, it has no blink left.
        scene->addItem(note, false);
        QCOMPARE(model->indexOfItem(note).data(GraphicsItemModel::BlinkRole).toDouble(), 0.0);
        // Taken out so that the scene no longer owns the note when its pending deletion runs in
        // cleanup().
        scene->removeItems({note});
    }

    // A scene that is clear already reports no change of its cleared state; the reset must not
    // stay open and swallow what follows.
    void clearingAClearSceneClosesItsReset()
    {
        QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
        scene->clearScene();
        scene->clearScene();
        // Each call opens and closes a reset of its own, although there was nothing to clear
        // either time.
        QCOMPARE(reset.count(), 2);
        add<GraphicsTextItem>(QStringLiteral("after"));
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("after"));
    }

private:
    // Does the same as dragged() under a second name, because in dropsAskForTheRange() the fetched
    // column named dragged hides the method.
    std::unique_ptr<QMimeData> dragged_rows(const QList<GraphicsItem*>& items) { return dragged(items); }
};

// Supplies main() with the application object that scenes and text items need. The moc output is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_graphicsitemmodel)
#include "tst_graphicsitemmodel.moc"
