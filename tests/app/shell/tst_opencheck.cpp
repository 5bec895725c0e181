// A saved scene opened in the main window is hashed beside its load, so its pictures show before
// the hash ends: a file that does not match the checksum its header records still gets its
// question before anything of it is changed or saved, and whatever the answer, nothing loaded from
// it stays. An intact file opens without a question and writes nothing to the working copy.
// Pictures imported into the window leave nothing waiting once the import ends: the process then
// stays quiet instead of waking for delayed stores, flushes and index rebuilds.
#include "helper_BoardScene.h"
#include "helper_MainWindowFixture.h"

#include "files/SaveFileLoader.h"
#include "files/SaveLoadHandler.h"
#include "files/SceneStateSaver.h"
#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "storage/DbFlushScheduler.h"
#include "storage/SceneSerializerSqlite.h"
#include "view/GraphicsView.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ModalAnswerHook.h"

#include <QFile>
#include <QImage>
#include <QUrl>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int openCheckPictures = 8;
constexpr int openCheckBoundMs = 20000;

QByteArray openCheckBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A board of a few pictures saved as the program saves it: the database behind a header that
// records its checksum. The pictures lie inside the stored scene rectangle, as a saved board's do.
bool writeCheckedBoard(const QString& path)
{
    std::vector<BoardRow> rows;
    for (int i = 0; i < openCheckPictures; ++i)
        rows.push_back({ 0, true, QTransform::fromTranslate(200.0 + 80.0 * i, 200.0 + 40.0 * (i % 2)), std::nullopt });
    if (!writeBoardScene(path, rows))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    SaveFileLoader loader(nullptr, nullptr);
    return loader.moveDatabaseHeadBehindHeader(&file, QByteArrayLiteral("none")).isOk();
}

// The ids of the items on the board; repeated ids show twice.
QList<qint64> boardIds(GraphicsScene* scene)
{
    QList<qint64> ids;
    for (GraphicsItem* item : scene->graphicsItems())
        ids.append(item->getId());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Counts the timers that fire anywhere on the GUI thread.
class TimerCount : public QObject
{
public:
    QStringList fired;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The fades that end a load are animations, which stop on their own; a busy machine
        // may still be drawing one when the count begins.
        if (event->type() == QEvent::Timer && !watched->inherits("QAnimationDriver")) {
            const QObject* owner = watched->parent() ? watched->parent() : watched;
            fired << QString::fromLatin1(watched->metaObject()->className()) + QLatin1Char('@')
                    + QString::fromLatin1(owner->metaObject()->className());
        }
        return QObject::eventFilter(watched, event);
    }
};

QString dialogText(QWidget* dialog)
{
    QString text;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        text += label->text();
    return text;
}

} // namespace

class TestOpenCheck : public QObject
{
    Q_OBJECT

private:
    MainWindowFixture fixture;
    QPointer<MainWindow> window;
    QTemporaryDir files;

    SaveLoadHandler* handler() const { return MainWindowTestAccess::saveLoadHandler(*window); }
    GraphicsScene* scene() const { return MainWindowTestAccess::scene(*window); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(files.isValid());
        QVERIFY(fixture.setUp());
        window = fixture.createShownWindow();
        QVERIFY(window);
    }

    void cleanup()
    {
        ModalAnswerHook::set({});
        if (window)
            QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), openCheckBoundMs);
        delete window.data();
        const QStringList asserts = fixture.asserts;
        fixture.tearDown();
        QVERIFY2(asserts.isEmpty(), qPrintable(asserts.join(QLatin1Char('\n'))));
    }

    // An intact file: no question, its checksum known for the next save, and the open itself
    // leaves nothing to store or flush into the working copy.
    void intactFileOpensWithoutWriting()
    {
        const QString path = files.filePath(QStringLiteral("intact.brw"));
        QVERIFY(writeCheckedBoard(path));
        QString recorded;
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            SaveFileLoader reader(nullptr, nullptr);
            recorded = reader.readMetadata(&file).loadedChecksum;
        }
        QVERIFY(!recorded.isEmpty());
        QStringList questions;
        ModalAnswerHook::set([&questions](QDialog* dialog) {
            questions << dialog->windowTitle();
            dialog->reject();
            return true;
        });

        QSignalSpy loaded(handler(), &SaveLoadHandler::loadFinished);
        handler()->load(path);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, openCheckBoundMs);
        QVERIFY(loaded.first().at(2).toBool());
        QCOMPARE(questions, QStringList());
        QCOMPARE(boardIds(scene()).size(), openCheckPictures);
        QCOMPARE(handler()->knownChecksum(), recorded);
        QCOMPARE(handler()->currentPath(), path);
        QVERIFY(!handler()->hasUnsavedChanges());
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), openCheckBoundMs);
        QCoreApplication::processEvents();
        QVERIFY(!handler()->sceneStateSaver()->isPending());
        QVERIFY(!handler()->sceneStateSaver()->timer()->isActive());
        QVERIFY(!MainWindowTestAccess::serializer(*window)->flushScheduler()->isPending());
        QVERIFY(!MainWindowTestAccess::serializer(*window)->flushScheduler()->flushTimer()->isActive());
        // A change of the view's state is stored as before.
        scene()->setSceneRect(scene()->sceneRect().adjusted(-500, -500, 500, 500));
        QVERIFY(handler()->sceneStateSaver()->isPending());
    }

    // The import changes the view (the board grows around the new pictures), which is kept at once
    // with the rows of the import; after the fades of its end nothing fires any more.
    void importLeavesNothingWaiting()
    {
        QList<QUrl> urls;
        for (int i = 0; i < 3; ++i) {
            QImage image(320, 240, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 90, 180, 200));
            const QString path = files.filePath(QStringLiteral("import%1.png").arg(i));
            QVERIFY(image.save(path));
            urls << QUrl::fromLocalFile(path);
        }
        // The window's own start-up is over before the count begins.
        QTest::qWait(1500);
        window->handleOpenFileRequest(urls);
        // Three small pictures may come and go between two looks at the window's loading state.
        QTRY_COMPARE_WITH_TIMEOUT(boardIds(scene()).size(), 3, openCheckBoundMs);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), openCheckBoundMs);
        // The window settles in a call queued behind the last job's end; the view is kept then, not
        // by the saver's 2-second countdown.
        QCoreApplication::processEvents();
        QVERIFY(!handler()->sceneStateSaver()->timer()->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!handler()->sceneStateSaver()->isPending(), openCheckBoundMs);
        QVERIFY(!handler()->sceneStateSaver()->timer()->isActive());
        SceneSerializerSqlite* serializer = MainWindowTestAccess::serializer(*window);
        QVERIFY(!serializer->flushScheduler()->flushTimer()->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!serializer->flushScheduler()->isPending(), openCheckBoundMs);

        // Past the fades that end the import.
        QTest::qWait(1000);
        TimerCount timers;
        QCoreApplication::instance()->installEventFilter(&timers);
        QTest::qWait(2500);
        QCoreApplication::instance()->removeEventFilter(&timers);
        QVERIFY2(timers.fired.isEmpty(), qPrintable(timers.fired.join(QLatin1String(", "))));

        // What the working copy holds is the view the import left.
        Result<SceneStateData> stored;
        std::unique_ptr<QThread> reader(
            QThread::create([serializer, &stored] { stored = serializer->getSceneState(); }));
        reader->start();
        reader->wait();
        QVERIFY(stored.isOk());
        QCOMPARE(stored.value().sceneRect, scene()->sceneRect());
        QCOMPARE(stored.value().viewTransform, MainWindowTestAccess::view(*window)->transform());
    }

    void mismatchAsksBeforeAnyChange_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Try to recover") << "Try to recover";
    }

    // A byte of a picture changed after the save: the file's rows hold together, so the load goes
    // on while the hash runs, and the mismatch question comes at its end, with the canvas still
    // held and nothing done or saved. Cancel leaves an empty, untitled board; recovery starts from
    // the file again and keeps nothing of the first load.
    void mismatchAsksBeforeAnyChange()
    {
        QFETCH(QString, answer);
        const QString path = files.filePath(QStringLiteral("changed.brw"));
        QVERIFY(writeCheckedBoard(path));
        QByteArray bytes = openCheckBytes(path);
        const qsizetype picture = bytes.indexOf("IDAT");
        QVERIFY(picture > 0);
        bytes[picture + 6] = char(bytes[picture + 6] ^ 0x5a);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
        }

        QSignalSpy saves(handler(), &SaveLoadHandler::saveStarted);
        QStringList questions;
        bool signatureQuestion = false;
        bool lockedWhenAsked = false;
        bool unchangedWhenAsked = false;
        int itemsWhenAsked = -1;
        ModalAnswerHook::set([&](QDialog* dialog) {
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            if (!confirm)
                return false;
            questions << confirm->title().sourceText;
            signatureQuestion = dialogText(confirm).contains(QLatin1String("incorrect signature"));
            lockedWhenAsked = MainWindowTestAccess::view(*window)->isCanvasLocked();
            unchangedWhenAsked = !MainWindowTestAccess::commandHandler(*window)->canUndo()
                && openCheckBytes(path) == bytes && saves.isEmpty();
            itemsWhenAsked = int(scene()->graphicsItems().size());
            confirm->buttonByText(answer)->click();
            return true;
        });

        QSignalSpy loaded(handler(), &SaveLoadHandler::loadFinished);
        handler()->load(path);
        // A recovery's own load may end before the first end is looked at.
        QTRY_VERIFY_WITH_TIMEOUT(loaded.count() >= 1, openCheckBoundMs);
        QVERIFY(!loaded.first().at(2).toBool());
        QCOMPARE(questions, QStringList { QStringLiteral("Load error") });
        QVERIFY(signatureQuestion);
        QVERIFY(lockedWhenAsked);
        QVERIFY(unchangedWhenAsked);
        // The pictures did not wait for the hash.
        QCOMPARE(itemsWhenAsked, openCheckPictures);

        if (answer == QLatin1String("Cancel")) {
            QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), openCheckBoundMs);
            QCOMPARE(boardIds(scene()), QList<qint64>());
            QVERIFY(handler()->currentPath().isEmpty());
            QVERIFY(handler()->knownChecksum().isEmpty());
            // Nor in the working copy, read as a loader reads it.
            SceneSerializerSqlite* serializer = MainWindowTestAccess::serializer(*window);
            qsizetype kept = -1;
            std::unique_ptr<QThread> reader(QThread::create([serializer, &kept] {
                const Result<QList<GraphicsItem*>> items = serializer->getAllItems();
                if (items.isOk()) {
                    kept = items.value().size();
                    qDeleteAll(items.value());
                }
            }));
            reader->start();
            reader->wait();
            QCOMPARE(kept, 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, openCheckBoundMs);
            QVERIFY(loaded.at(1).at(2).toBool());
            QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), openCheckBoundMs);
            const QList<qint64> ids = boardIds(scene());
            QCOMPARE(ids.size(), openCheckPictures);
            QCOMPARE(QSet<qint64>(ids.cbegin(), ids.cend()).size(), openCheckPictures);
            QVERIFY(handler()->hasUnsavedChanges());
            QCOMPARE(handler()->currentPath(), path);
            QVERIFY(handler()->knownChecksum().isEmpty());
            QCOMPARE(questions, QStringList { QStringLiteral("Load error") });
        }
        QCOMPARE(saves.count(), 0);
        QCOMPARE(openCheckBytes(path), bytes);
    }
};

QTEST_MAIN(TestOpenCheck)
#include "tst_opencheck.moc"
