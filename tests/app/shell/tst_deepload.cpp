// A scene file whose groups nest thousands of levels deep, opened in the main window: the load
// ends, and a cancel or closing the window during the load ends it soon, at any point of it.
// bench_deepload opens and cancels a chain of a hundred thousand.
#include "helper_BoardScene.h"
#include "helper_MainWindowFixture.h"

#include "files/SaveLoadHandler.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

// A cancel or a close that does not end: some hundred times what either takes on an idle machine
// (a few tens of milliseconds).
constexpr int deepLoadBoundMs = 20000;
// The whole load of the chain, generous for a busy machine.
constexpr int wholeLoadBoundMs = 180000;

// A scene file of groups: group i (from 1) lies in the group parentOf(i) returns (0 for none), at
// the z that zOf(i) returns.
bool writeGroupScene(const QString& path, int count, const std::function<int(int)>& parentOf,
                     const std::function<double(int)>& zOf)
{
    std::vector<BoardRow> rows;
    rows.reserve(size_t(count));
    for (int i = 1; i <= count; ++i)
        rows.push_back({ parentOf(i), false, QTransform::fromTranslate(0.05, 0.05), zOf(i) });
    return writeBoardScene(path, rows);
}

// A chain of groups, each the only child of the one before.
bool writeChainScene(const QString& path, int length)
{
    return writeGroupScene(
        path, length, [](int i) { return i - 1; }, [](int i) { return double(i); });
}

// Whether every item on the board lies in the board's top-level items or in a parent on the board.
bool everyParentOnTheBoard(GraphicsScene* scene)
{
    const QList<GraphicsItem*> items = scene->graphicsItems();
    return std::all_of(items.cbegin(), items.cend(), [scene](const GraphicsItem* item) {
        const GraphicsItem* parent = item->parentGraphicsItem();
        return !parent || scene->itemById(parent->getId()) == parent;
    });
}

} // namespace

class TestDeepLoad : public QObject
{
    Q_OBJECT

private:
    // Many times the nesting a load keeps and several steps of the hand-over: what the cases
    // guard shows at this length as it does at a hundred thousand.
    static constexpr int chainLength = 20000;
    MainWindowFixture fixture;
    QPointer<MainWindow> window;
    QTemporaryDir files;
    QString chainPath;
    QString flatPath;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(files.isValid());
        chainPath = files.filePath(QStringLiteral("chain.brw"));
        QVERIFY(writeChainScene(chainPath, chainLength));
        flatPath = files.filePath(QStringLiteral("flat.brw"));
        QVERIFY(writeGroupScene(
            flatPath, chainLength, [](int) { return 0; }, [](int i) { return double(i); }));
    }

    void init()
    {
        QVERIFY(fixture.setUp());
        window = fixture.createShownWindow();
        QVERIFY(window);
    }

    void cleanup()
    {
        if (window)
            QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), deepLoadBoundMs);
        delete window.data();
        const QStringList asserts = fixture.asserts;
        fixture.tearDown();
        QVERIFY2(asserts.isEmpty(), qPrintable(asserts.join(QLatin1Char('\n'))));
    }

    // The whole chain arrives, its nesting capped, and the board can be cleared again.
    void deepChainLoads()
    {
        QSignalSpy loaded(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::loadFinished);
        QElapsedTimer clock;
        clock.start();
        MainWindowTestAccess::saveLoadHandler(*window)->load(chainPath);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, wholeLoadBoundMs);
        QVERIFY(loaded.first().at(2).toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), wholeLoadBoundMs);
        qInfo("loading took %lld ms", clock.elapsed());
        QCOMPARE(MainWindowTestAccess::scene(*window)->graphicsItems().size(), chainLength);
        GraphicsItem* deepest = MainWindowTestAccess::scene(*window)->itemById(chainLength);
        QVERIFY(deepest);
        QCOMPARE(deepest->depth(), 256);
        QVERIFY(everyParentOnTheBoard(MainWindowTestAccess::scene(*window)));
        // The deepest level came over in steps after its group: the groups above still hold it.
        for (GraphicsItem* group = deepest->parentGraphicsItem(); group; group = group->parentGraphicsItem())
            QVERIFY(group->sceneBoundingRect().contains(deepest->sceneBoundingRect()));

        clock.restart();
        MainWindowTestAccess::scene(*window)->clearScene();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(MainWindowTestAccess::scene(*window)->graphicsItems().isEmpty());
        QVERIFY2(clock.elapsed() < deepLoadBoundMs, qPrintable(QString::number(clock.elapsed())));
    }

    // A group wider than a step of the hand-over: its children keep their stacking, which for
    // equal z values is the order of the rows.
    void wideGroupKeepsItsStacking_data()
    {
        QTest::addColumn<bool>("sameZ");
        QTest::newRow("children of one z, stacked by row") << true;
        QTest::newRow("children stacked against the rows by z") << false;
    }

    void wideGroupKeepsItsStacking()
    {
        QFETCH(bool, sameZ);
        constexpr int children = 5000;
        const QString path = files.filePath(QStringLiteral("wide.brw"));
        QVERIFY(writeGroupScene(
            path, children + 1, [](int i) { return i == 1 ? 0 : 1; },
            [sameZ](int i) { return i == 1 || sameZ ? 1.0 : double(children + 2 - i); }));
        QSignalSpy loaded(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::loadFinished);
        MainWindowTestAccess::saveLoadHandler(*window)->load(path);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, wholeLoadBoundMs);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), wholeLoadBoundMs);
        GraphicsItem* group = MainWindowTestAccess::scene(*window)->itemById(1);
        QVERIFY(group);
        const QList<QGraphicsItem*> stack = static_cast<QGraphicsItem*>(group)->childItems();
        QCOMPARE(stack.size(), children);
        QList<qint64> ids;
        for (QGraphicsItem* child : stack)
            ids.append(static_cast<GraphicsItem*>(child->toGraphicsObject())->getId());
        QList<qint64> expected;
        for (int i = 2; i <= children + 1; ++i)
            expected.append(i);
        if (!sameZ)
            std::reverse(expected.begin(), expected.end());
        QCOMPARE(ids, expected);
    }

    void cancelEndsTheLoad_data()
    {
        QTest::addColumn<int>("turns");
        QTest::addColumn<bool>("close");
        // Turns of the event loop after the load started: the cancel meets the reading of the
        // rows, the hand-over of the items or the items entering the board. -1: once the first
        // items are on the board, in the middle of the hand-over.
        for (int turns : { 0, 1, 4, 16, 64 }) {
            QTest::addRow("cancel after %d turns", turns) << turns << false;
            QTest::addRow("close after %d turns", turns) << turns << true;
        }
        QTest::newRow("cancel during the hand-over") << -1 << false;
        QTest::newRow("close during the hand-over") << -1 << true;
    }

    void cancelEndsTheLoad()
    {
        QFETCH(int, turns);
        QFETCH(bool, close);
        MainWindowTestAccess::saveLoadHandler(*window)->load(chainPath);
        QTRY_VERIFY_WITH_TIMEOUT(window->isLoading(), deepLoadBoundMs);
        for (int i = 0; i < turns && window->isLoading(); ++i)
            QCoreApplication::processEvents();
        if (turns < 0)
            QTRY_VERIFY_WITH_TIMEOUT(!MainWindowTestAccess::scene(*window)->graphicsItems().isEmpty(), wholeLoadBoundMs);
        const qsizetype shown = MainWindowTestAccess::scene(*window)->graphicsItems().size();

        QElapsedTimer clock;
        clock.start();
        if (close) {
            window->close();
            QTRY_VERIFY_WITH_TIMEOUT(!window, deepLoadBoundMs);
        } else {
            window->cancelAndWaitForLoadJobs();
            QVERIFY(!window->isLoading());
            // The cancel came in the middle of the hand-over, and nothing more of the tree came
            // over after it; what the board keeps is whole.
            if (turns < 0) {
                QVERIFY(shown < chainLength);
                QVERIFY(MainWindowTestAccess::scene(*window)->graphicsItems().size() <= shown);
                QVERIFY(everyParentOnTheBoard(MainWindowTestAccess::scene(*window)));
            }
        }
        qInfo("%s took %lld ms", close ? "closing" : "the cancel", clock.elapsed());
        QVERIFY2(clock.elapsed() < deepLoadBoundMs, qPrintable(QString::number(clock.elapsed())));
    }

    // A cancel or closing the window, asked for as a user would between two turns of the event loop
    // once a share of the board is on it: the hand-over ends with at most the steps already queued.
    void cancelDuringTheHandOver_data()
    {
        QTest::addColumn<bool>("flat");
        QTest::addColumn<double>("share");
        QTest::addColumn<bool>("close");
        for (const bool flat : { false, true }) {
            for (const double share : { 0.01, 0.5 }) {
                for (const bool close : { false, true }) {
                    QTest::addRow("%s at %d %% of a %s", close ? "close" : "cancel", int(share * 100),
                                  flat ? "flat board" : "chain")
                        << flat << share << close;
                }
            }
        }
    }

    void cancelDuringTheHandOver()
    {
        QFETCH(bool, flat);
        QFETCH(double, share);
        QFETCH(bool, close);
        const qsizetype point = qsizetype(chainLength * share);
        QElapsedTimer clock;
        qsizetype shown = -1;
        bool loadingWhenAsked = false;
        QMetaObject::Connection watch;
        watch = connect(MainWindowTestAccess::scene(*window), &GraphicsScene::itemCountChanged, this, [&](int count) {
            if (count < point)
                return;
            disconnect(watch);
            // Queued behind the items the loader has already sent, as a click would be.
            QMetaObject::invokeMethod(
                this,
                [&]() {
                    shown = MainWindowTestAccess::scene(*window)->graphicsItems().size();
                    loadingWhenAsked = window->isLoading();
                    clock.start();
                    if (close)
                        window->close();
                    else
                        window->cancelAndWaitForLoadJobs();
                },
                Qt::QueuedConnection);
        });
        MainWindowTestAccess::saveLoadHandler(*window)->load(flat ? flatPath : chainPath);
        QTRY_VERIFY_WITH_TIMEOUT(shown >= 0, wholeLoadBoundMs);
        QVERIFY(loadingWhenAsked);
        QVERIFY(shown < chainLength);
        if (close) {
            QTRY_VERIFY_WITH_TIMEOUT(!window, deepLoadBoundMs);
        } else {
            QVERIFY(!window->isLoading());
            const qsizetype kept = MainWindowTestAccess::scene(*window)->graphicsItems().size();
            // A tree takes no step in after the cancel; a flat board only the items already queued.
            QVERIFY2(flat ? kept < chainLength : kept <= shown, qPrintable(QString::number(kept)));
            QVERIFY(everyParentOnTheBoard(MainWindowTestAccess::scene(*window)));
        }
        qInfo("%s took %lld ms", close ? "closing" : "the cancel", clock.elapsed());
        QVERIFY2(clock.elapsed() < deepLoadBoundMs, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_MAIN(TestDeepLoad)
#include "tst_deepload.moc"
