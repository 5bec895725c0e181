// A scene file whose groups nest a hundred thousand levels deep, opened in the main window: the
// load ends, and a cancel or closing the window during the load ends it soon, at any point of it.
#include "helper_MainWindowFixture.h"

#include "files/SaveLoadHandler.h"
#include "images/LocalServer.h"
#include "scene/BigRational.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "shell/MainWindow.h"
#include "storage/SceneSerializerSqlite.h"
#include "storage/VariantCodec.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

namespace {

// Far more than a cancel or a close needs on a slow machine, far less than the whole load, which
// a cancel that went unseen waited for.
constexpr int deepLoadBoundMs = 20000;
// The whole load of the chain, generous for a busy machine.
constexpr int wholeLoadBoundMs = 180000;

// A scene file of a chain of groups, each the only child of the one before.
bool writeChainScene(const QString& path, int length)
{
    {
        QThreadPool pool;
        LocalServer server(pool);
        SceneSerializerSqlite serializer(server);
        QFile(path).open(QIODevice::WriteOnly);
        if (serializer.migrate(path).hasError())
            return false;
    }
    const QString connection = QStringLiteral("deep chain");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        ok = ok && query.exec(QStringLiteral("BEGIN"));
        query.prepare(QStringLiteral("INSERT INTO metadata (id, application_version, scene_rect) VALUES (0, '2.1.0', ?)"));
        query.bindValue(0, variantToString(QVariant(QRectF(0, 0, 2000, 2000))));
        ok = ok && query.exec();
        QSqlQuery items(db);
        QSqlQuery groups(db);
        ok = ok
            && items.prepare(QStringLiteral(
                "INSERT INTO items (id, name, transform, sort_order, z, parent) VALUES (?, ?, ?, ?, ?, ?)"))
            && groups.prepare(QStringLiteral("INSERT INTO items_groups (id) VALUES (?)"));
        const QString step = variantToString(QVariant(QTransform::fromTranslate(0.05, 0.05)));
        const QString order = variantToString(QVariant::fromValue(BigRational(1)));
        for (int i = 1; ok && i <= length; ++i) {
            items.bindValue(0, i);
            items.bindValue(1, QStringLiteral("group %1").arg(i));
            items.bindValue(2, step);
            items.bindValue(3, order);
            items.bindValue(4, double(i));
            items.bindValue(5, i == 1 ? -1 : i - 1);
            groups.bindValue(0, i);
            ok = items.exec() && groups.exec();
        }
        ok = ok && query.exec(QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

} // namespace

class TestDeepLoad : public QObject
{
    Q_OBJECT

private:
    static constexpr int chainLength = 100000;
    MainWindowFixture fixture;
    QPointer<MainWindow> window;
    QTemporaryDir files;
    QString chainPath;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(files.isValid());
        chainPath = files.filePath(QStringLiteral("chain.brw"));
        QVERIFY(writeChainScene(chainPath, chainLength));
    }

    void init()
    {
        QVERIFY(fixture.setUp());
        window = fixture.createWindow();
        window->resize(900, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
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
        QSignalSpy loaded(window->saveLoadHandler, &SaveLoadHandler::loadFinished);
        QElapsedTimer clock;
        clock.start();
        window->saveLoadHandler->load(chainPath);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, wholeLoadBoundMs);
        QVERIFY(loaded.first().at(2).toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), wholeLoadBoundMs);
        qInfo("loading took %lld ms", clock.elapsed());
        QCOMPARE(window->scene->graphicsItems().size(), chainLength);
        GraphicsItem* deepest = window->scene->itemById(chainLength);
        QVERIFY(deepest);
        QCOMPARE(deepest->depth(), 256);

        clock.restart();
        window->scene->clearScene();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window->scene->graphicsItems().isEmpty());
        QVERIFY2(clock.elapsed() < deepLoadBoundMs, qPrintable(QString::number(clock.elapsed())));
    }

    void cancelEndsTheLoad_data()
    {
        QTest::addColumn<int>("turns");
        QTest::addColumn<bool>("close");
        // Turns of the event loop after the load started: the cancel meets the reading of the
        // rows, the hand-over of the items or the items entering the board.
        for (int turns : { 0, 1, 4, 16, 64 }) {
            QTest::addRow("cancel after %d turns", turns) << turns << false;
            QTest::addRow("close after %d turns", turns) << turns << true;
        }
    }

    void cancelEndsTheLoad()
    {
        QFETCH(int, turns);
        QFETCH(bool, close);
        window->saveLoadHandler->load(chainPath);
        QTRY_VERIFY_WITH_TIMEOUT(window->isLoading(), deepLoadBoundMs);
        for (int i = 0; i < turns && window->isLoading(); ++i)
            QCoreApplication::processEvents();

        QElapsedTimer clock;
        clock.start();
        if (close) {
            window->close();
            QTRY_VERIFY_WITH_TIMEOUT(!window, deepLoadBoundMs);
        } else {
            window->cancelAndWaitForLoadJobs();
            QVERIFY(!window->isLoading());
        }
        qInfo("%s took %lld ms", close ? "closing" : "the cancel", clock.elapsed());
        QVERIFY2(clock.elapsed() < deepLoadBoundMs, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_MAIN(TestDeepLoad)
#include "tst_deepload.moc"
