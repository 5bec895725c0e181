/*
 * Exercises the dialog that offers the autosaves left by instances that no longer run. The cases
 * put database files into a temporary folder, named after the key of a gone, a running or this
 * instance, open the dialog over that folder and wait for its background checks. They then compare
 * rows, signals, exit code and the files still on disk. Helper types play the surroundings: one
 * answers nested questions, two stand for other instances, and a gate holds a check in progress.
 * Server, serializer and folder are made anew for each case, in an order their dependencies fix.
 */
#include "BrimlowVersion.h"
#include "actions/ActionHandler.h"
#include "core/Error.h"
#include "core/FileUtils.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "resources/ApplicationResources.h"
#include "transfer/LocalCommandHandler.h"
#include "transfer/LocalServer.h"
#include "storage/SceneSerializerSqlite.h"
#include "tools/AutoSaveRecoveryDialog.h"
#include "tools/AutoSaveSelectTableDelegate.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ErrorDialog.h"
#include "widgets/ItemViewDelegate.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/TreeView.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>

#include <atomic>
#include <functional>
#include <memory>

using Entry = AutoSaveRecoveryDialog::AutoSaveRestoreEntry;
// Lets the cases take the entry pointer out of the signal arguments with value<Entry*>(). The
// macro has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(AutoSaveRecoveryDialog::AutoSaveRestoreEntry*)

namespace {

// A fresh UUID as 32 hexadecimal digits without braces or hyphens. No server of the test has this
// key, so an autosave named after it has no living owner.
QString deadKey()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

// Statements on a database file through a connection of the test's own.
bool runStatements(const QString& path, const QStringList& statements, const QList<QVariant>& values = {})
{
    // Connection names are shared by the whole process, and adding one that exists replaces it, so
    // each call takes a new number.
    static int counter = 0;
    const QString name = QStringLiteral("recovery test %0").arg(++counter);
    bool ok = true;
    {
        // The inner block ends the life of the database handle and the queries before
        // removeDatabase, which would otherwise find the connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            // After the first failure the short circuit skips the remaining statements, and the
            // function returns false.
            ok = ok && query.prepare(statement);
            for (const QVariant& value : values) {
                // The whole value list is bound to each statement that contains a question mark,
                // so such a statement needs exactly these placeholders in this order. Statements
                // without one, such as the item rows of writeAutosave, run unbound.
                if (statement.contains(QLatin1Char('?')))
                    query.addBindValue(value);
            }
            ok = ok && query.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// A connection of the test's own that stays open while the test works on the file beside it.
class RecoveryTestConnection
{
public:
    // Keeps the name rather than a QSqlDatabase member, since a handle that is still alive would
    // stand in the way of removing the connection.
    explicit RecoveryTestConnection(const QString& path)
        : m_name(QStringLiteral("recovery test connection %0").arg(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~RecoveryTestConnection()
    {
        // The handle is a temporary that dies with this statement, so the removal below finds
        // none. The false argument keeps the lookup from opening the connection.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool exec(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        return query.exec(statement);
    }
    // The first column of the first row. A failed statement and an empty result both give an
    // invalid variant, which toInt() turns into 0, so a count of 0 does not prove that the query
    // ran.
    QVariant scalar(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        return query.exec(statement) && query.next() ? query.value(0) : QVariant();
    }

private:
    static inline int s_count = 0;
    QString m_name;
};

// A device that keeps the texts painted onto it, as they were laid out for it.
class RecoveryTextRecorder : public QPaintDevice
{
public:
    // The widget is only borrowed and is asked for its metrics while painting, so it has to
    // outlive the recorder.
    explicit RecoveryTextRecorder(const QWidget* like)
        : m_like(like)
    {
    }
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QStringList texts() const { return m_engine.texts; }

protected:
    // Passes on the widget's size and resolution, so that text is measured, wrapped and shortened
    // for this device just as it would be for the widget itself.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_like->width();
        case PdmHeight:
            return m_like->height();
        case PdmWidthMM:
            return m_like->widthMM();
        case PdmHeightMM:
            return m_like->heightMM();
        case PdmNumColors:
            return m_like->colorCount();
        case PdmDepth:
            return m_like->depth();
        case PdmDpiX:
            return m_like->logicalDpiX();
        case PdmDpiY:
            return m_like->logicalDpiY();
        case PdmPhysicalDpiX:
            return m_like->physicalDpiX();
        case PdmPhysicalDpiY:
            return m_like->physicalDpiY();
        case PdmDevicePixelRatio:
            // The whole-number ratio loses its fraction, 1.5 becoming 1; the scaled one below
            // keeps it as 1.5 * 65536 = 98304.
            return int(m_like->devicePixelRatio());
        case PdmDevicePixelRatioScaled:
            return int(m_like->devicePixelRatio() * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claims all features, so that QPainter has no reason to emulate one and texts arrive at
        // drawTextItem.
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        // One call covers one run of text, so a string drawn in several runs would be recorded in
        // pieces and a search for the whole string would miss it.
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts.append(item.text()); }
        Type type() const override { return QPaintEngine::User; }
        QStringList texts;
    };
    const QWidget* m_like;
    // Mutable because paintEngine() is const but has to return an engine that can be changed.
    mutable Engine m_engine;
};

// Has to come after the last write to the file, which would set a new time. A failed check returns
// from this helper only: the case is marked as failed but its remaining statements still run.
void setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Answers the kit's questions by pressing the button of the configured source text, and records
// what was asked and which errors were shown.
struct Answers
{
    // The hook returns true for the dialogs it has dealt with and false for the others. Questions
    // are looked up by the source text of their title, so the answers do not depend on the
    // language. Errors are recorded and closed at once.
    Answers()
    {
        ModalAnswerHook::set([this](QDialog* dialog) {
            if (auto* error = qobject_cast<ErrorDialog*>(dialog)) {
                errors.append(error->shownError());
                dialog->reject();
                return true;
            }
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            if (!confirm)
                return false;
            const QString title = confirm->title().sourceText;
            asked.append(title);
            // A question for which no button is found is rejected, so an unforeseen one ends up in
            // the record of questions instead of blocking the run.
            if (DialogButton* button = confirm->buttonByText(buttons.value(title)))
                button->click();
            else
                confirm->reject();
            return true;
        });
    }
    // The hook holds a pointer to this object, so it has to go before the members do.
    ~Answers() { ModalAnswerHook::set({}); }

    QHash<QString, QString> buttons;
    QStringList asked;
    QList<Error> errors;
};

// An instance that started after a restore was asked for: it answers "loadedAutoSave" for the
// paths it was told it restored.
class NewInstance
{
public:
    // Confirms answers true for its own path, Denies answers false, and Silent sends an empty
    // reply. The values start at 0, which lets a case use -1 for no instance at all.
    enum Answer { Confirms, Denies, Silent };

    NewInstance(QThreadPool& pool, const QString& restoredPath, Answer answer)
        : server(std::make_unique<LocalServer>(pool))
    {
        server->registerCommand(QStringLiteral("loadedAutoSave"), server.get(),
                                [this, restoredPath, answer](QByteArray data, LocalCommandHandler* handler) {
                                    // Recorded before the answer is chosen, so that denied and
                                    // unanswered questions count as well.
                                    asked.append(QString::fromUtf8(data));
                                    if (answer == Silent) {
                                        // An empty reply leaves the asking side no bool to read;
                                        // unconfirmedRestoreGivesUp expects a warning for each of
                                        // these.
                                        handler->write(QByteArray());
                                        return;
                                    }
                                    QByteArray reply;
                                    QDataStream stream(&reply, QIODevice::WriteOnly);
                                    stream.setVersion(19);
                                    // Even a confirming instance says false to a path other than
                                    // its own, so it cannot vouch for an autosave that another
                                    // instance was to restore.
                                    stream << (answer == Confirms && QString::fromUtf8(data) == restoredPath);
                                    handler->write(reply);
                                    Q_EMIT handler->finishExpected();
                                });
    }

    std::unique_ptr<LocalServer> server;
    QStringList asked;
};

// An instance that still runs, on a thread of its own so that it answers while the test's thread
// blocks in its "ping".
class RunningInstance
{
public:
    // The server is created without a parent, because an object with a parent cannot be moved to
    // another thread.
    explicit RunningInstance(QThreadPool& pool)
        : server(new LocalServer(pool))
    {
        server->moveToThread(&thread);
        thread.start();
    }
    ~RunningInstance()
    {
        // Deleted on its thread once its loop ends.
        server->deleteLater();
        // The deletion is posted first, then the loop is ended. Waiting comes last, since
        // destroying a QThread that still runs aborts the program.
        thread.quit();
        thread.wait();
    }
    QString key() const { return server->serverKey(); }

private:
    QThread thread;
    LocalServer* server;
};

} // namespace

// The settings last for the whole run, while the action handler, folder, server and serializer
// belong to one case. The helpers use the current server and serializer, so they work only between
// init and cleanup.
class TestAutoSaveRecovery : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir settingsFolder;
    std::unique_ptr<SettingsHandler> settings;
    ActionHandler* actions = nullptr;
    std::unique_ptr<QTemporaryDir> base;
    // Shared by the servers of all cases and declared before the test's own server, so that it is
    // destroyed after it.
    QThreadPool pool;
    std::unique_ptr<LocalServer> own;
    std::unique_ptr<SceneSerializerSqlite> serializer;

    QString root() const { return own->tempDirectory(); }

    // A scene database as an instance of the key left it: items rows, the scene it belongs to and
    // whether it was saved there.
    QString writeAutosave(const QString& key, int items, const QString& scenePath = QString(), bool saved = false,
                          const QString& suffix = QStringLiteral("AutoSave.brw"))
    {
        // The name is the owner's key, an underscore and the suffix. A suffix such as
        // "0-AutoSave.brw" makes a numbered autosave of the same owner.
        const QString path = root() + QLatin1Char('/') + key + QLatin1Char('_') + suffix;
        QFile(path).open(QIODevice::WriteOnly);
        // The file begins empty and the migration builds the tables in it. A failure at any step
        // returns a null string, which is why callers check the path before they use it.
        if (!serializer->migrate(path).isOk())
            return QString();
        QStringList statements;
        // Both markers take the same number, so the second row becomes VALUES(2, 'item', 2).
        for (int i = 1; i <= items; ++i)
            statements.append(QStringLiteral("INSERT INTO items(id, name, z) VALUES(%0, 'item', %0)").arg(i));
        statements.append(QStringLiteral("INSERT OR REPLACE INTO metadata(id, application_version, saved, "
                                         "last_load_path) VALUES(0, '2.1.0', 0, ?)"));
        if (!runStatements(path, statements, { scenePath.isEmpty() ? QVariant(QString()) : QVariant(scenePath) }))
            return QString();
        // Comes after the statements because the metadata row they insert sets the saved mark to
        // 0.
        if (saved && !serializer->setSaved(path).isOk())
            return QString();
        return path;
    }

    // A relative name lands in the autosave folder, an absolute one is used as it is, as for the
    // scene files. A short write counts as a failure and gives an empty string.
    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir::isAbsolutePath(name) ? name : root() + QLatin1Char('/') + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // Finds a row through the entry pointer stored in the third column, since the order of the
    // rows is not fixed. Returns -1 once a restored autosave has left the table.
    static int rowOf(const AutoSaveRecoveryDialog& dialog, const QString& path)
    {
        for (int row = 0; row < dialog.model()->rowCount(); ++row) {
            const auto* entry = static_cast<const Entry*>(
                dialog.model()->index(row, 2).data(AutoSaveRecoveryDialog::EntryRole).value<void*>());
            if (entry && entry->path == path)
                return row;
        }
        return -1;
    }

    // Searches the entries instead of the rows. An entry stays reachable after its row is gone, so
    // its state can still be read.
    static Entry* entryOf(const AutoSaveRecoveryDialog& dialog, const QString& path)
    {
        for (int i = 0; i < dialog.entryCount(); ++i) {
            if (dialog.entry(i)->path == path)
                return dialog.entry(i);
        }
        return nullptr;
    }

    // Clicks the row's Restore button as a user would.
    static void clickRestore(AutoSaveRecoveryDialog& dialog, const QString& path)
    {
        const int row = rowOf(dialog, path);
        QVERIFY(row >= 0);
        TreeView* view = dialog.view();
        // The rectangle is in viewport coordinates, so the click is sent to the viewport and not
        // to the view. A row without a visible cell has an invalid rectangle and fails here.
        const QRect cell = view->visualRect(dialog.model()->index(row, 2));
        QVERIFY(cell.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // The pages and pictures of every offered autosave are checked off the window's thread.
    static bool checked(const AutoSaveRecoveryDialog& dialog)
    {
        // Keeps the event loop running while it waits, which the dialog needs to take in the
        // results. After 30 seconds it gives up and returns false.
        return QTest::qWaitFor([&dialog]() { return !dialog.isChecking(); }, 30000);
    }

    // A row that does not exist counts as not busy, so a case that cares about the difference has
    // to check the row as well.
    static bool isBusy(const AutoSaveRecoveryDialog& dialog, const QString& path)
    {
        const int row = rowOf(dialog, path);
        return row >= 0 && dialog.model()->index(row, 2).data(ItemViewDelegate::InactiveRole).toBool();
    }

    // Runs the modal dialog while the steps act on it; a dialog the steps leave open is closed
    // with -99 so that a failing step cannot hang the test.
    static int runModal(AutoSaveRecoveryDialog& dialog, const std::function<void()>& steps)
    {
        // A timer of 0 ms fires only once exec() runs its event loop, so the steps find the dialog
        // already modal. Their captures by reference hold because exec() does not return before
        // they have run.
        QTimer::singleShot(0, &dialog, [&dialog, &steps]() {
            steps();
            if (dialog.isVisible())
                dialog.done(-99);
        });
        return dialog.exec();
    }

    // Stores pictures in the autosave, the second with a checksum its bytes do not have.
    bool addPictures(const QString& path, int count)
    {
        for (int i = 1; i <= count; ++i) {
            const QByteArray bytes(5000, char('a' + i % 26));
            // Picture 2 gets the checksum of other bytes, so with a count of 2 or more exactly one
            // picture is reported as damaged, without touching the file by hand.
            const QString checksum = i == 2 ? md5Hex("other bytes") : md5Hex(bytes);
            if (!runStatements(path,
                               { QStringLiteral("INSERT INTO images(id, origin, source, format, checksum, source_type, "
                                                "data, width, height) VALUES(%0, ?, ?, 'jpg', ?, 1, ?, 10, 10)")
                                     .arg(i) },
                               { QStringLiteral("/pictures/photo-%0.jpg").arg(i),
                                 QStringLiteral("/pictures/photo-%0.jpg").arg(i), checksum, bytes }))
                return false;
        }
        return true;
    }

    // The first check waits at the gate; the checks started are counted.
    struct CheckGate
    {
        // Starts without permits, so the first check blocks. One release lets one check pass.
        QSemaphore open;
        // Written on the thread that checks and read on the test's thread, hence atomic, like the
        // flag below.
        std::atomic<int> started { 0 };
        std::atomic<bool> waiting { false };
        std::function<void(const QString&)> hook()
        {
            return [this](const QString&) {
                // Set before the counter is raised, so a case that has seen the count reach 1 can
                // rely on the flag being true already.
                waiting = true;
                ++started;
                // Bounded, so that a fault cannot hang the test.
                open.tryAcquire(1, 30000);
                waiting = false;
            };
        }
    };

private Q_SLOTS:
    void initTestCase()
    {
        // The state icons and the spinner.
        registerApplicationResources();
        // The path has to be set before the handler is created, so that the run uses a private
        // settings file and not the user's.
        SettingsHandler::setSettingsFilePath(settingsFolder.filePath(QStringLiteral("recovery.ini")));
        settings = std::make_unique<SettingsHandler>(QString::fromLatin1(brimlowVersion));
        settingsHandler = settings.get();
    }

    void cleanupTestCase()
    {
        // The global pointer is cleared before its object goes, so that nothing can reach the
        // destroyed handler through it.
        settingsHandler = nullptr;
        settings.reset();
    }

    // The order matters: the folder is created and stored in the setting first, because the server
    // takes its directory from there. The serializer is built on the server and so comes last.
    void init()
    {
        actions = new ActionHandler(qApp);
        ActionHandler::setInstance(actions);
        base = std::make_unique<QTemporaryDir>();
        QVERIFY(base->isValid());
        Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings"))
            .setValue(base->path());
        own = std::make_unique<LocalServer>(pool);
        // Confirms that the server works below this case's folder. Otherwise the cases would
        // create and discard files in a real autosave folder.
        QCOMPARE(root(), QDir(base->path()).filePath(QStringLiteral("Brimlow")));
        serializer = std::make_unique<SceneSerializerSqlite>(*own);
    }

    // Takes things down in reverse: the serializer refers to the server, and the server works in
    // the folder.
    void cleanup()
    {
        serializer.reset();
        own.reset();
        base.reset();
        ActionHandler::setInstance(nullptr);
        delete actions;
        actions = nullptr;
    }

    // In the names %0 stands for this instance's key and %1 for the key of a gone one. The last
    // row has a valid owner and fails on its ending alone.
    void nothingToOffer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("nothing at all") << QString();
        QTest::newRow("this instance's own autosave") << QStringLiteral("%0_AutoSave.brw");
        QTest::newRow("its numbered autosave") << QStringLiteral("%0_3-AutoSave.brw");
        QTest::newRow("a name without an owner") << QStringLiteral("AutoSave.brw");
        QTest::newRow("not an autosave") << QStringLiteral("%1_AutoSave.brw.tmpbrw");
    }

    void nothingToOffer()
    {
        QFETCH(QString, name);
        if (!name.isEmpty()) {
            // Writes a complete autosave with two items first and then renames it, so that the
            // name is the only reason left to pass it over.
            const QString written = writeAutosave(deadKey(), 2);
            QVERIFY(!written.isEmpty());
            QVERIFY(QFile::rename(written, root() + QLatin1Char('/') + QString(name).replace(QStringLiteral("%0"), own->serverKey()).replace(QStringLiteral("%1"), deadKey())));
        }
        // Compared again at the end: what is not offered must not be deleted as stale either.
        const QStringList before = QDir(root()).entryList(QDir::Files);

        AutoSaveRecoveryDialog dialog(*own, *serializer);
        QVERIFY(checked(dialog));
        QCOMPARE(dialog.entryCount(), 0);
        // With nothing to offer there is no table, and exec() returns 0 without the window staying
        // up.
        QVERIFY(!dialog.view());
        QCOMPARE(dialog.exec(), 0);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(QDir(root()).entryList(QDir::Files), before);
    }

    void runningOwnerIsLeftAlone()
    {
        // The server answers on its own thread. On the test's thread it could not, because the
        // dialog blocks that thread while it asks whether the owner still runs.
        RunningInstance running(pool);
        // Even its empty autosave is its own business, not a stale leftover.
        const QString empty = writeAutosave(running.key(), 0);
        const QString full = writeAutosave(running.key(), 3, QString(), false, QStringLiteral("0-AutoSave.brw"));
        QVERIFY(!empty.isEmpty() && !full.isEmpty());

        AutoSaveRecoveryDialog dialog(*own, *serializer);
        QVERIFY(checked(dialog));
        QCOMPARE(dialog.entryCount(), 0);
        QCOMPARE(dialog.exec(), 0);
        QVERIFY(QFile::exists(empty));
        QVERIFY(QFile::exists(full));
    }

    // A count of -1 stands for a file of zero bytes instead of a database. The second row shows
    // the order of the reasons: an autosave that is both empty and saved is logged as empty.
    void staleAutosavesAreDeletedAndLogged_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no items") << 0 << false << QStringLiteral("empty,");
        QTest::newRow("no items, saved") << 0 << true << QStringLiteral("empty,");
        QTest::newRow("saved to its scene file") << 4 << true << QStringLiteral("already saved,");
        // What an instance leaves when it dies before its database got its first page.
        QTest::newRow("no bytes at all") << -1 << false << QStringLiteral("empty,");
    }

    void staleAutosavesAreDeletedAndLogged()
    {
        QFETCH(int, items);
        QFETCH(bool, saved);
        QFETCH(QString, reason);
        const QString stale = items < 0 ? writeBytes(deadKey() + QStringLiteral("_AutoSave.brw"), QByteArray())
                                        : writeAutosave(deadKey(), items, QStringLiteral("/scenes/board.brw"), saved);
        // A second autosave that is worth offering stands beside the stale one, so the case also
        // shows that the cleanup removes only what it should.
        const QString offered = writeAutosave(deadKey(), 1);
        QVERIFY(!stale.isEmpty() && !offered.isEmpty());

        // Announced before the dialog exists, since the message comes while it looks through the
        // folder. Qt Test fails the case if an announced message never arrives.
        QTest::ignoreMessage(QtInfoMsg,
                             qPrintable(QStringLiteral("Cleaned up stale, %0 autosave from previous session: \"%1\"")
                                            .arg(reason, stale)));
        AutoSaveRecoveryDialog dialog(*own, *serializer);
        QVERIFY(checked(dialog));
        QVERIFY(!QFile::exists(stale));
        QVERIFY(QFile::exists(offered));
        QCOMPARE(dialog.entryCount(), 1);
        QCOMPARE(dialog.entry(0)->path, offered);
    }

    void rowsDescribeTheirAutosave_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        // State 0 is a plain offer, 1 is older than its scene file and 2 holds errors. State 3,
        // for a locked file, has a case of its own.
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tooltipPart");

        // The text keeps markers that the test fills in later: %1 is the time, %2 the size, %3 the
        // autosave's path and %4 the scene's path. The call with three arguments replaces all
        // markers in one pass, so the inserted ones are not replaced again.
        const QString details = QStringLiteral("<b>Location</b><br>%0<br><br><b>Modified</b><br>%1<br><br><b>Size</b><br>%2");
        QTest::newRow("never saved") << "unsaved" << "Unsaved %1 (%2)" << 0 << QString() << details.arg("%3", "%1", "%2");
        QTest::newRow("saved scene, newer autosave")
            << "newer" << "board.brw" << 0 << QString() << details.arg("%4", "%1", "%2");
        QTest::newRow("scene file gone") << "gone" << "board.brw" << 0 << QString() << details.arg("%4", "%1", "%2");
        QTest::newRow("older than its scene file")
            << "older" << "board.brw" << 1 << ":/icons/warning_circle.svg"
            << "<b>This autosave is older than the existing save file.</b><br><br>" + details.arg("%4", "%1", "%2");
        // The tooltip is rich text, so the path has to be escaped or its characters would be taken
        // for tags. The name in the table is plain text and stays as it is.
        QTest::newRow("scene path made of markup")
            << "markup" << "a&<i>b.brw" << 0 << QString()
            << details.arg("/scenes/a&amp;&lt;i&gt;b.brw", "%1", "%2");
        QTest::newRow("not a database") << "garbage" << "Unknown (Corrupt) %1 (%2)" << 2 << ":/icons/failed.svg"
                                        << "<b>This autosave contains errors:<br>";
        QTest::newRow("invalid version") << "version" << "Unknown (Corrupt) %1 (%2)" << 2 << ":/icons/failed.svg"
                                         << "invalid file version";
        // What a crash of the system leaves of a copy written without waiting for the disk: the
        // first pages there, the later ones zero. Its metadata reads; its pages do not hold.
        QTest::newRow("torn") << "torn" << "Unknown (Corrupt) %1 (%2)" << 2 << ":/icons/failed.svg"
                              << "<b>This autosave contains errors:<br>";
    }

    void rowsDescribeTheirAutosave()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(int, state);
        QFETCH(QString, icon);
        QFETCH(QString, tooltipPart);

        const QString scene = QDir(base->path()).filePath(QStringLiteral("board.brw"));
        // One hour back, so the scene can be made 60 seconds newer or older and both times still
        // lie in the past.
        const QDateTime now = QDateTime::currentDateTime().addSecs(-3600);
        QString path;
        if (kind == QLatin1String("garbage")) {
            path = writeBytes(deadKey() + QStringLiteral("_AutoSave.brw"), QByteArray(4096, 'j'));
        } else if (kind == QLatin1String("version")) {
            path = writeAutosave(deadKey(), 2);
            QVERIFY(runStatements(path, { QStringLiteral("PRAGMA user_version = -5") }));
        } else if (kind == QLatin1String("markup")) {
            path = writeAutosave(deadKey(), 2, QStringLiteral("/scenes/a&<i>b.brw"));
        } else if (kind == QLatin1String("unsaved")) {
            path = writeAutosave(deadKey(), 2);
        } else if (kind == QLatin1String("torn")) {
            path = writeAutosave(deadKey(), 400, scene);
            // Each name grows to 400 characters, so the 400 rows hold about 160000 bytes. That is
            // well above the 16 pages of 4096 bytes demanded below, and the metadata stays in the
            // half that is kept.
            QVERIFY(runStatements(path, { QStringLiteral("UPDATE items SET name = hex(randomblob(200))") }));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const qint64 size = file.size();
            QVERIFY(size > 16 * 4096);
            QVERIFY(file.seek(size / 2));
            // Written as size - size / 2 so that an odd length is covered to its last byte and the
            // file keeps its size.
            QCOMPARE(file.write(QByteArray(size - size / 2, '\0')), size - size / 2);
            file.close();
            // The rows the offer reads are still there.
            QVERIFY(serializer->getFileInfo(path).isOk());
        } else {
            path = writeAutosave(deadKey(), 2, scene);
            // The metadata names the scene in each of these kinds; for "gone" the file itself is
            // simply not created.
            if (kind != QLatin1String("gone"))
                QVERIFY(!writeBytes(scene, "scene").isEmpty());
            if (kind == QLatin1String("older"))
                setModified(scene, now.addSecs(60));
            else if (kind == QLatin1String("newer"))
                setModified(scene, now.addSecs(-60));
        }
        QVERIFY(!path.isEmpty());
        // Comes after all writes to the database, since each of them would have moved the time
        // that the row is going to show.
        setModified(path, now);
        const QString modified = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString size = formatDataSize(QFileInfo(path).size());
        name.replace(QStringLiteral("%1"), modified).replace(QStringLiteral("%2"), size);
        tooltipPart = tooltipPart.replace(QStringLiteral("%1"), modified)
                          .replace(QStringLiteral("%2"), size)
                          .replace(QStringLiteral("%3"), path)
                          .replace(QStringLiteral("%4"), scene);

        AutoSaveRecoveryDialog dialog(*own, *serializer);
        QVERIFY(checked(dialog));
        QCOMPARE(dialog.entryCount(), 1);
        Entry* entry = dialog.entry(0);
        QCOMPARE(entry->path, path);
        QCOMPARE(entry->modified, modified);
        QCOMPARE(entry->state, state);
        QCOMPARE(entry->restorable, state < 2);
        // Retried because the rows may appear later than the entries.
        QTRY_COMPARE(dialog.model()->rowCount(), 1);

        const QStandardItemModel* model = dialog.model();
        QCOMPARE(model->index(0, 0).data().toString(), name);
        QVERIFY2(model->index(0, 0).data(Qt::ToolTipRole).toString().contains(tooltipPart),
                 qPrintable(model->index(0, 0).data(Qt::ToolTipRole).toString()));
        QCOMPARE(model->index(0, 1).data(ItemViewDelegate::IconRole).toString(), icon);
        QVERIFY(model->index(0, 1).data(ItemViewDelegate::IconCenteredRole).toBool());
        QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("Restore"));
        // The cell has its text even when nothing can be restored; the hidden role is what takes
        // the button away.
        QCOMPARE(model->index(0, 2).data(ItemViewDelegate::HiddenRole).toBool(), state >= 2);
        QCOMPARE(model->index(0, 2).data(AutoSaveRecoveryDialog::EntryRole).value<void*>(), static_cast<void*>(entry));
        QCOMPARE(dialog.infoLabel()->text(),
                 QStringLiteral("The following file can be recovered from the autosave folder. Restore or discard it."));
        QCOMPARE(dialog.discardButton()->text(), QStringLiteral("Discard"));
    }

    // A power loss may zero bytes inside the pages of a picture while the pages still hold
    // together: the row names the pictures whose bytes differ from their stored checksum and still
    // offers the rest of the board.
    void damagedPicturesAreListed_data()
    {
        // The first column picks the damage. Only zeroed bytes lead to state 2; a missing checksum
        // is no evidence of damage and leaves state 0, with a note in the tooltip when single
        // pictures lack one.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("tooltipPart");
        QTest::newRow("whole") << "none" << "board.brw" << 0 << "<b>Location</b>";
        QTest::newRow("bytes zeroed inside a picture")
            << "zeroed" << "board.brw (damaged pictures)" << 2
            << "<b>This autosave holds 1 damaged pictures of 3. A restore keeps the rest of the board and shows these "
               "as missing pictures:</b><br>photo-2<br>";
        // Written before pictures kept checksums: nothing to compare, offered as it always was.
        QTest::newRow("no checksum column") << "column" << "board.brw" << 0 << "<b>Location</b>";
        QTest::newRow("a picture without a checksum")
            << "unrecorded" << "board.brw" << 0
            << "<b>1 pictures of this autosave were stored without a checksum and cannot be checked:</b><br>photo-2<br>";
    }

    void damagedPicturesAreListed()
    {
        QFETCH(QString, damage);
        QFETCH(QString, name);
        QFETCH(int, state);
        QFETCH(QString, tooltipPart);
        const QString scene = QDir(base->path()).filePath(QStringLiteral("board.brw"));
        const QString path = writeAutosave(deadKey(), 3, scene);
        QVERIFY(!path.isEmpty());
        // Pictures of several pages each, their bytes fixed so that the torn span is the same in
        // every run.
        QList<QByteArray> pictures;
        for (int i = 1; i <= 3; ++i) {
            QByteArray bytes;
            // Joins SHA-256 digests of 32 bytes, so 625 of them give exactly 20000 bytes. The
            // seeds of picture 1 run from 100000 to 100624 and those of picture 2 start at 200000,
            // so no two pictures share a digest input.
            for (int n = 0; bytes.size() < 20000; ++n)
                bytes += QCryptographicHash::hash(QByteArray::number(i * 100000 + n), QCryptographicHash::Sha256);
            pictures.append(bytes);
            QVERIFY(runStatements(path,
                                  { QStringLiteral("INSERT INTO images(id, origin, source, format, checksum, source_type, "
                                                   "data, width, height) VALUES(%0, ?, ?, 'jpg', ?, 1, ?, 10, 10)")
                                        .arg(i) },
                                  { QStringLiteral("/pictures/photo-%0.jpg").arg(i),
                                    QStringLiteral("/pictures/photo-%0.jpg").arg(i),
                                    damage == QLatin1String("unrecorded") && i == 2 ? QVariant() : QVariant(md5Hex(bytes)),
                                    bytes }));
        }
        // Without the column the database looks like one from before checksums were stored, and
        // the check has to cope with that.
        if (damage == QLatin1String("column"))
            QVERIFY(runStatements(path, { QStringLiteral("ALTER TABLE images DROP COLUMN checksum") }));
        if (damage == QLatin1String("zeroed")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const QByteArray content = file.readAll();
            // A span of the second picture that lies whole in one page.
            qint64 at = -1;
            // SQLite spreads a large blob over linked pages, and each link interrupts the run of
            // bytes. A window of 2000 bytes that turns up unbroken in the file therefore lies
            // within one page. The start moves by 512 bytes until such a window is found.
            for (int from = 4000; at < 0 && from < 16000; from += 512)
                at = content.indexOf(pictures.at(1).mid(from, 2000));
            QVERIFY(at > 0);
            QVERIFY(file.seek(at));
            // Overwrites content only and leaves the page links alone. The structural check below
            // still passes, so the stored checksum is the one thing that can reveal the damage.
            QCOMPARE(file.write(QByteArray(2000, '\0')), 2000);
            file.close();
            QVERIFY(serializer->quickCheckFile(path).isOk());
        }

        AutoSaveRecoveryDialog dialog(*own, *serializer);
        QVERIFY(checked(dialog));
        QCOMPARE(dialog.entryCount(), 1);
        Entry* entry = dialog.entry(0);
        QCOMPARE(entry->name, name);
        QCOMPARE(entry->state, state);
        // State 2 does not rule out a restore: a board with damaged pictures stays restorable,
        // unlike a file whose structure is broken.
        QVERIFY(entry->restorable);
        QTRY_COMPARE(dialog.model()->rowCount(), 1);
        const QString tooltip = dialog.model()->index(0, 0).data(Qt::ToolTipRole).toString();
        QVERIFY2(tooltip.contains(tooltipPart), qPrintable(tooltip));
        // The intact pictures must not be named, or the user could not tell which ones are lost.
        QVERIFY2(!tooltip.contains(QStringLiteral("photo-1")) && !tooltip.contains(QStringLiteral("photo-3")),
                 qPrintable(tooltip));
        QCOMPARE(dialog.model()->index(0, 2).data(ItemViewDelegate::HiddenRole).toBool(), false);
        // What the check found goes with the row, for a restore here to take.
        QCOMPARE(entry->checkedPictures.pictures.damaged,
                 damage == QLatin1String("zeroed") ? QList<qint64>({ 2 }) : QList<qint64>());
        // The check reads the file alone: the offer leaves it as it was.
        RecoveryTestConnection autosave(path);
        // Three pictures of 20000 bytes. Zeroing does not change a length, so the sum holds for
        // the damaged file too and shows that no picture was removed.
        QCOMPARE(autosave.scalar(QStringLiteral("SELECT sum(length(data)) FROM images")).toInt(), 60000);
    }

    // An instance killed in the middle of a flush leaves part of it in the file and the pages
    // before it in the journal: the flush is rolled back before the file is read, so that what is
    // offered, and restored by copying the file alone, is the last whole flush.
    void autosaveLeftMidFlushIsRolledBack()
    {
        const QString scene = QDir(base->path()).filePath(QStringLiteral("board.brw"));
        const QString path = writeAutosave(deadKey(), 3, scene);
        QVERIFY(!path.isEmpty());
        const QString copyOfFlush = QDir(base->path()).filePath(QStringLiteral("mid-flush"));
        {
            RecoveryTestConnection flush(path);
            // With a cache of two pages SQLite has to write changed pages to the file before the
            // commit. That produces the half-written file and the journal this case needs.
            QVERIFY(flush.exec(QStringLiteral("PRAGMA cache_size=2")));
            QVERIFY(flush.exec(QStringLiteral("BEGIN")));
            // Adds rows 4 to 400 with names of 600 characters, about 238000 bytes, far more than
            // the small cache can hold back.
            QVERIFY(flush.exec(QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM c WHERE i < 400) "
                                              "INSERT INTO items(id, name, z) SELECT i, hex(randomblob(300)), i FROM c")));
            // Gives the rollback something visible to restore: without it the row would lose the
            // scene's name.
            QVERIFY(flush.exec(QStringLiteral("DELETE FROM metadata")));
            // The file and its journal as the kill left them.
            QVERIFY(QFile::copy(path, copyOfFlush));
            QVERIFY(QFile::copy(path + QStringLiteral("-journal"), copyOfFlush + QStringLiteral("-journal")));
            QVERIFY(flush.exec(QStringLiteral("ROLLBACK")));
        }
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(copyOfFlush, path));
        // SQLite looks for the journal under the database's name with "-journal" added. Under
        // another name it would not be applied, and the half flush would be read as it stands.
        QVERIFY(QFile::rename(copyOfFlush + QStringLiteral("-journal"), path + QStringLiteral("-journal")));

        AutoSaveRecoveryDialog dialog(*own, *serializer);
        QVERIFY(checked(dialog));
        QCOMPARE(dialog.entryCount(), 1);
        QCOMPARE(dialog.entry(0)->state, 0);
        QVERIFY(dialog.entry(0)->restorable);
        // The name comes from the metadata row deleted in the flush, so seeing it here proves that
        // the rollback came before the read.
        QCOMPARE(dialog.entry(0)->name, QStringLiteral("board.brw"));
        QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
        RecoveryTestConnection restored(path);
        QCOMPARE(restored.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(restored.scalar(QStringLiteral("SELECT count(*) FROM items")).toInt(), 3);
    }

    // The rows as they are laid out and painted: a name that the screen has room for shows whole
    // (before, the dialog kept its smallest width and cut the longer ones); one that it has no
    // room for is cut, and the dialog stays on the screen.
    void rowsShowTheirWholeText()
    {
        const QString fits = QStringLiteral("Reference board for the spring campaign, second round.brw");
        // The 15 characters repeated 40 times make 600. The name exists only in the metadata,
        // since file systems commonly allow no file name of that length.
        const QString tooLong = QStringLiteral("An endless name").repeated(40) + QStringLiteral(".brw");
        const QString scenes = QDir(base->path()).filePath(QStringLiteral("scenes"));
        QVERIFY(QDir().mkpath(scenes));
        QVERIFY(!writeAutosave(deadKey(), 2, scenes + QLatin1Char('/') + fits).isEmpty());
        QVERIFY(!writeAutosave(deadKey(), 2, scenes + QLatin1Char('/') + tooLong).isEmpty());
        QVERIFY(!writeAutosave(deadKey(), 2).isEmpty());

        AutoSaveRecoveryDialog dialog(*own, *serializer);
        QVERIFY(checked(dialog));
        QCOMPARE(dialog.entryCount(), 3);
        QString unsaved;
        for (int i = 0; i < dialog.entryCount(); ++i) {
            // The name of an unsaved autosave contains its time and size, so it is taken from the
            // entry and not spelled out.
            if (dialog.entry(i)->name.startsWith(QLatin1String("Unsaved ")))
                unsaved = dialog.entry(i)->name;
        }
        QVERIFY(!unsaved.isEmpty());
        QStringList painted;
        QRect frame;
        runModal(dialog, [&]() {
            QTest::qWait(50);
            // Renders the viewport into the recorder, which catches the texts after the delegate
            // has shortened them. The model would give the full strings and hide a cut.
            RecoveryTextRecorder recorder(dialog.view()->viewport());
            dialog.view()->viewport()->render(&recorder);
            painted = recorder.texts();
            // Taken while the dialog is open. The steps do not close it, so runModal does, and its
            // return code is of no interest here.
            frame = dialog.frameGeometry();
        });
        QVERIFY2(painted.contains(fits), qPrintable(painted.join(QLatin1Char('|'))));
        QVERIFY2(painted.contains(unsaved), qPrintable(painted.join(QLatin1Char('|'))));
        QCOMPARE(painted.count(QStringLiteral("Restore")), 3);
        const QStringList cut = painted.filter(QStringLiteral("An endless name"));
        QCOMPARE(cut.size(), 1);
        // U+2026 is the ellipsis that marks a shortened text.
        QVERIFY(cut.first().endsWith(QChar(0x2026)));
        QVERIFY2(dialog.screen()->availableGeometry().contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                                  .arg(frame.x()).arg(frame.y())
                                                                                  .arg(frame.width()).arg(frame.height())));
    }

    void lockedAutosave()
    {
        const QString path = writeAutosave(deadKey(), 2);
        QVERIFY(!path.isEmpty());
        // Size and time are noted before the lock is taken, to be compared with the row of a file
        // that can no longer be read.
        const QString size = formatDataSize(QFileInfo(path).size());
        const QString modified = QFileInfo(path).lastModified().toString(Qt::ISODate).replace(QLatin1Char('T'), QLatin1Char(' '));

        // Another process writing to it holds it; reading it waits out the driver's busy time.
        const QString holder = QStringLiteral("recovery lock holder");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holder);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery query(db);
            // An exclusive transaction keeps other connections from even reading. It outlasts this
            // block because the connection stays registered under its name; only the local handles
            // go.
            QVERIFY(query.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QVERIFY(query.exec(QStringLiteral("UPDATE items SET name = 'held'")));
        }
        auto dialog = std::make_unique<AutoSaveRecoveryDialog>(*own, *serializer);
        QVERIFY(checked(*dialog));
        {
            // The lock is released before the rows are looked at. The entry still says locked, as
            // its state was settled when the check ended, and the later discard can delete the
            // file.
            QSqlDatabase db = QSqlDatabase::database(holder);
            db.rollback();
            db.close();
        }
        QSqlDatabase::removeDatabase(holder);

        QCOMPARE(dialog->entryCount(), 1);
        Entry* entry = dialog->entry(0);
        QCOMPARE(entry->state, 3);
        QVERIFY(!entry->restorable);
        QTRY_COMPARE(dialog->model()->rowCount(), 1);
        QCOMPARE(dialog->model()->index(0, 0).data().toString(),
                 QStringLiteral("Unknown (Locked) %0 (%1)").arg(modified, size));
        QVERIFY(dialog->model()->index(0, 0).data(Qt::ToolTipRole).toString().startsWith(
            QStringLiteral("<b>This autosave is not available to read/write:<br>")));
        QCOMPARE(dialog->model()->index(0, 1).data(ItemViewDelegate::IconRole).toString(),
                 QStringLiteral(":/yf/icons/lock.svg"));
        QVERIFY(dialog->model()->index(0, 2).data(ItemViewDelegate::HiddenRole).toBool());

        Answers answers;
        answers.buttons.insert(QStringLiteral("Discard autosave warning"), QStringLiteral("Discard"));
        QSignalSpy instant(dialog.get(), &AutoSaveRecoveryDialog::recoverInstantRequested);
        QSignalSpy remote(dialog.get(), &AutoSaveRecoveryDialog::recoverRequested);
        const int result = runModal(*dialog, [&]() {
            // Its button takes no press, not even one reported past the kit's own checks.
            clickRestore(*dialog, path);
            Q_EMIT dialog->delegate()->buttonPressed(dialog->model()->index(0, 2));
            QCOMPARE(instant.count() + remote.count(), 0);
            QVERIFY(dialog->isVisible());
            // A locked autosave cannot be restored but can still be discarded.
            dialog->discardButton()->click();
        });
        QCOMPARE(result, 0);
        QCOMPARE(answers.asked, QStringList { QStringLiteral("Discard autosave warning") });
        QVERIFY(!QFile::exists(path));
    }

    // The result is the dialog's exit code: 10 means restored in this instance, 0 that nothing was
    // restored. The cases with new instances end with 1 once an autosave went to one of them.
    void singleAutosaveRestoresHere_data()
    {
        QTest::addColumn<bool>("older");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("newer than its scene") << false << QString() << 10;
        QTest::newRow("older, restored anyway") << true << QStringLiteral("Restore") << 10;
        QTest::newRow("older, cancelled") << true << QStringLiteral("Cancel") << 0;
    }

    void singleAutosaveRestoresHere()
    {
        QFETCH(bool, older);
        QFETCH(QString, answer);
        QFETCH(int, result);
        const QString scene = QDir(base->path()).filePath(QStringLiteral("board.brw"));
        QVERIFY(!writeBytes(scene, "scene").isEmpty());
        const QString path = writeAutosave(deadKey(), 2, scene);
        QVERIFY(!path.isEmpty());
        const QDateTime now = QDateTime::currentDateTime();
        setModified(path, now.addSecs(-100));
        // The autosave is 100 seconds old. The scene is stamped either now, which makes the
        // autosave the older one, or 200 seconds back, which makes it the newer.
        setModified(scene, now.addSecs(older ? 0 : -200));

        Answers answers;
        answers.buttons.insert(QStringLiteral("Restore warning"), answer);
        AutoSaveRecoveryDialog dialog(*own, *serializer);
        QVERIFY(checked(dialog));
        QSignalSpy instant(&dialog, &AutoSaveRecoveryDialog::recoverInstantRequested);
        QSignalSpy remote(&dialog, &AutoSaveRecoveryDialog::recoverRequested);
        const int code = runModal(dialog, [&]() {
            QTRY_COMPARE(dialog.model()->rowCount(), 1);
            clickRestore(dialog, path);
            // Cancelling the warning returns to the open dialog with the row usable again, so the
            // case has to close it. A restore here closes the dialog by itself.
            if (result == 0) {
                QVERIFY(dialog.isVisible());
                QVERIFY(!isBusy(dialog, path));
                dialog.reject();
            }
        });
        QCOMPARE(code, result);
        // An autosave newer than its scene must be restored without any question.
        QCOMPARE(answers.asked, older ? QStringList { QStringLiteral("Restore warning") } : QStringList());
        QCOMPARE(remote.count(), 0);
        QCOMPARE(instant.count(), result == 10 ? 1 : 0);
        if (result == 10) {
            // The signal carries a pointer to an entry of the dialog, so it can be used only while
            // the dialog lives.
            auto* entry = instant.first().first().value<Entry*>();
            QCOMPARE(entry->path, path);
            QVERIFY(entry->restored);
        }
        // Restoring here or asking later both keep the file.
        QVERIFY(QFile::exists(path));
    }

    // With two autosaves listed, a press asks for a new instance instead of restoring here. The
    // dialog then polls until an instance confirms the path, removes the row, and closes when no
    // row is left.
    void restoresInNewInstances()
    {
        const QString first = writeAutosave(deadKey(), 1);
        const QString second = writeAutosave(deadKey(), 2, QStringLiteral("/scenes/second.brw"));
        QVERIFY(!first.isEmpty() && !second.isEmpty());

        AutoSaveRecoveryDialog dialog(*own, *serializer);
        QVERIFY(checked(dialog));
        // Pure blue and pure red are easy to tell apart in the rendered spinner.
        dialog.setProperty("spinnerColor", QColor(0, 0, 255));
        dialog.setProperty("spinnerBackgroundColor", QColor(255, 0, 0));
        QSignalSpy remote(&dialog, &AutoSaveRecoveryDialog::recoverRequested);
        QSignalSpy instant(&dialog, &AutoSaveRecoveryDialog::recoverInstantRequested);
        // Declared outside the steps so that both instances can still be examined after the dialog
        // has closed.
        std::unique_ptr<NewInstance> started;
        std::unique_ptr<NewInstance> startedSecond;
        const int code = runModal(dialog, [&]() {
            QTRY_COMPARE(dialog.model()->rowCount(), 2);
            QCOMPARE(dialog.discardButton()->text(), QStringLiteral("Discard all"));
            QCOMPARE(dialog.infoLabel()->text(), QStringLiteral("The following files can be recovered from the "
                                                                "autosave folder. Restore or discard them."));

            clickRestore(dialog, first);
            QCOMPARE(remote.count(), 1);
            Entry* entry = remote.first().first().value<Entry*>();
            QCOMPARE(entry->path, first);
            QVERIFY(entry->restoring);
            QVERIFY(isBusy(dialog, first));
            QVERIFY(!isBusy(dialog, second));
            QVERIFY(entry->pollTimer && entry->pollTimer->isActive());
            // The normal interval is checked first; later the case sets it to 0 so that it does
            // not wait a second for each poll.
            QCOMPARE(entry->pollTimer->interval(), 1000);

            // The spinner takes the style's colours; its arc keeps its gradient.
            QVERIFY(entry->spinner && entry->spinner->isValid());
            QImage spinner(48, 48, QImage::Format_ARGB32_Premultiplied);
            spinner.fill(Qt::transparent);
            {
                QPainter painter(&spinner);
                entry->spinner->render(&painter);
            }
            bool red = false;
            bool blue = false;
            for (int y = 0; y < spinner.height(); ++y) {
                for (int x = 0; x < spinner.width(); ++x) {
                    const QColor pixel = spinner.pixelColor(x, y);
                    // Looks for strong, nearly opaque pixels only, since the gradient and the
                    // smoothed edges also produce mixtures. One pixel of each colour is enough.
                    red = red || (pixel.red() > 200 && pixel.blue() < 50 && pixel.alpha() > 200);
                    blue = blue || (pixel.blue() > 200 && pixel.red() < 50 && pixel.alpha() > 200);
                }
            }
            QVERIFY(red && blue);
            QVERIFY(!dialog.view()->grab().isNull());

            // A second press of the busy row does nothing.
            clickRestore(dialog, first);
            QCOMPARE(remote.count(), 1);

            // Started only after the press, because the dialog asks instances that appeared after
            // the request.
            started = std::make_unique<NewInstance>(pool, first, NewInstance::Confirms);
            entry->pollTimer->setInterval(0);
            QTRY_COMPARE(dialog.model()->rowCount(), 1);
            // Exactly one question: after the confirmation the polling has to stop.
            QCOMPARE(started->asked, QStringList { first });
            // The entry outlives its row, so its flags can still be read after the table has
            // shrunk.
            QVERIFY(entry->restored);
            QVERIFY(!entry->restoring);
            QVERIFY(dialog.isRestoredElsewhere());
            QCOMPARE(rowOf(dialog, first), -1);
            QCOMPARE(dialog.discardButton()->text(), QStringLiteral("Discard"));

            // The instance that restored the first one is no longer new to the second.
            clickRestore(dialog, second);
            QCOMPARE(remote.count(), 2);
            Entry* secondEntry = remote.last().first().value<Entry*>();
            QCOMPARE(secondEntry->path, second);
            startedSecond = std::make_unique<NewInstance>(pool, second, NewInstance::Confirms);
            secondEntry->pollTimer->setInterval(0);
            QTRY_VERIFY(!dialog.isVisible());
            // The first instance is not asked about the second autosave; its list still holds only
            // its own path.
            QCOMPARE(started->asked, QStringList { first });
            QCOMPARE(startedSecond->asked, QStringList { second });
        });
        QCOMPARE(code, 1);
        QCOMPARE(instant.count(), 0);
        // Both now live in the instances that restored them.
        QVERIFY(QFile::exists(first));
        QVERIFY(QFile::exists(second));
    }

    // The second column is the number of questions the instance receives before the dialog gives
    // up. Without an instance there is nobody to ask, so it is 0, yet the restore must end all the
    // same.
    void unconfirmedRestoreGivesUp_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("asked");
        QTest::newRow("new instance denies") << int(NewInstance::Denies) << 10;
        QTest::newRow("new instance answers nothing") << int(NewInstance::Silent) << 10;
        QTest::newRow("no new instance") << -1 << 0;
    }

    void unconfirmedRestoreGivesUp()
    {
        QFETCH(int, answer);
        QFETCH(int, asked);
        const QString first = writeAutosave(deadKey(), 1);
        const QString second = writeAutosave(deadKey(), 1);
        QVERIFY(!first.isEmpty() && !second.isEmpty());

        AutoSaveRecoveryDialog dialog(*own, *serializer);
        QVERIFY(checked(dialog));
        QSignalSpy remote(&dialog, &AutoSaveRecoveryDialog::recoverRequested);
        std::unique_ptr<NewInstance> started;
        const int code = runModal(dialog, [&]() {
            QTRY_COMPARE(dialog.model()->rowCount(), 2);
            clickRestore(dialog, first);
            QCOMPARE(remote.count(), 1);
            Entry* entry = entryOf(dialog, first);
            if (answer >= 0)
                started = std::make_unique<NewInstance>(pool, first, NewInstance::Answer(answer));
            if (answer == NewInstance::Silent) {
                // Each call absorbs one message, so ten attempts need ten of them. A warning too
                // few would fail the case as well.
                for (int i = 0; i < asked; ++i)
                    QTest::ignoreMessage(QtWarningMsg,
                                         QRegularExpression("^Communication with another Brimlow instance failed"));
            }
            entry->pollTimer->setInterval(0);
            QTRY_VERIFY_WITH_TIMEOUT(!entry->restoring, 20000);
            QVERIFY(!isBusy(dialog, first));
            QVERIFY(!entry->pollTimer->isActive());
            // The counter goes back to 0, so a second press gets the full number of attempts
            // again.
            QCOMPARE(entry->attempts, 0);
            QCOMPARE(started ? int(started->asked.size()) : 0, asked);
            QCOMPARE(dialog.model()->rowCount(), 2);

            // The button works again.
            clickRestore(dialog, first);
            // The request is sent anew, which shows that giving up leaves the row as usable as
            // before the first press.
            QCOMPARE(remote.count(), 2);
            QVERIFY(entry->restoring);
            QVERIFY(isBusy(dialog, first));
            dialog.reject();
        });
        QCOMPARE(code, 0);
        QVERIFY(QFile::exists(first));
        QVERIFY(QFile::exists(second));
    }

    void discardDeletesWhatIsStillListed()
    {
        const QString restored = writeAutosave(deadKey(), 1);
        const QString listed = writeAutosave(deadKey(), 1);
        // These bytes are no database, so the row cannot be restored, but discarding has to remove
        // it with the others.
        const QString broken = writeBytes(deadKey() + QStringLiteral("_AutoSave.brw"), QByteArray(4096, 'j'));
        QVERIFY(!restored.isEmpty() && !listed.isEmpty() && !broken.isEmpty());

        Answers answers;
        AutoSaveRecoveryDialog dialog(*own, *serializer);
        QVERIFY(checked(dialog));
        std::unique_ptr<NewInstance> started;
        const int code = runModal(dialog, [&]() {
            QTRY_COMPARE(dialog.model()->rowCount(), 3);
            clickRestore(dialog, restored);
            started = std::make_unique<NewInstance>(pool, restored, NewInstance::Confirms);
            // Polls without delay, so that the restored autosave leaves the table before the
            // discard begins.
            entryOf(dialog, restored)->pollTimer->setInterval(0);
            QTRY_COMPARE(dialog.model()->rowCount(), 2);

            // Cancelling the question keeps everything.
            answers.buttons.insert(QStringLiteral("Discard autosave warning"), QStringLiteral("Cancel"));
            dialog.discardButton()->click();
            QVERIFY(dialog.isVisible());
            QVERIFY(QFile::exists(listed) && QFile::exists(broken));

            answers.buttons.insert(QStringLiteral("Discard autosave warning"), QStringLiteral("Discard"));
            dialog.discardButton()->click();
        });
        // The code is 1 although the rest was discarded, because one autosave went to another
        // instance. Its file must survive, since that instance now works with it.
        QCOMPARE(code, 1);
        QCOMPARE(answers.asked.size(), 2);
        QVERIFY(answers.errors.isEmpty());
        QVERIFY(QFile::exists(restored));
        QVERIFY(!QFile::exists(listed));
        QVERIFY(!QFile::exists(broken));
    }

    void askLaterKeepsEverything()
    {
        const QString first = writeAutosave(deadKey(), 1);
        const QString second = writeAutosave(deadKey(), 1);
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        AutoSaveRecoveryDialog dialog(*own, *serializer);
        QVERIFY(checked(dialog));
        const int code = runModal(dialog, [&]() {
            QTRY_COMPARE(dialog.model()->rowCount(), 2);
            DialogButton* later = nullptr;
            for (DialogButton* button : dialog.findChildren<DialogButton*>()) {
                // The button is found by its text among the dialog's children.
                if (button->text() == QLatin1String("Ask later"))
                    later = button;
            }
            QVERIFY(later);
            later->click();
        });
        QCOMPARE(code, 0);
        QVERIFY(QFile::exists(first) && QFile::exists(second));
    }

    // A file that has already gone counts as discarded, and one that cannot be removed is reported
    // without stopping the deletion of the others.
    void failedDiscardIsShownOnce()
    {
        const QString gone = writeAutosave(deadKey(), 1);
        const QString stuck = writeAutosave(deadKey(), 1);
        const QString deleted = writeAutosave(deadKey(), 1);
        QVERIFY(!gone.isEmpty() && !stuck.isEmpty() && !deleted.isEmpty());

        Answers answers;
        answers.buttons.insert(QStringLiteral("Discard autosave warning"), QStringLiteral("Discard"));
        AutoSaveRecoveryDialog dialog(*own, *serializer);
        QVERIFY(checked(dialog));
        QCOMPARE(dialog.entryCount(), 3);
        // Meanwhile one autosave went away and another became something that cannot be removed.
        QVERIFY(QFile::remove(gone));
        QVERIFY(QFile::remove(stuck));
        // A folder with something inside takes the file's place, and removing it as a file fails.
        QVERIFY(QDir().mkpath(stuck + QStringLiteral("/inside")));
        const int code = runModal(dialog, [&]() {
            QTRY_COMPARE(dialog.model()->rowCount(), 3);
            dialog.discardButton()->click();
        });
        QCOMPARE(code, 0);
        QVERIFY(!QFile::exists(deleted));
        // One error for the whole discard, with one detail per failed file. The single detail
        // names the stuck path, so the missing file was not reported.
        QCOMPARE(answers.errors.size(), 1);
        const Error& error = answers.errors.first();
        QCOMPARE(error.codeName(), QStringLiteral("autosavediscerr"));
        QCOMPARE(error.details().size(), 1);
        QCOMPARE(error.details().first().codeName(), QStringLiteral("filerr"));
        QVERIFY(error.details().first().toUntranslatedString().contains(stuck));
    }

    // The pictures of a large leftover take seconds to check: the dialog is up and answers while
    // they are, its rows saying so, and each row shows what its check found when it ends.
    void dialogShowsBeforeTheCheckEnds()
    {
        const QString scene = QDir(base->path()).filePath(QStringLiteral("board.brw"));
        const QString path = writeAutosave(deadKey(), 2, scene);
        QVERIFY(!path.isEmpty());
        // Three pictures, of which the second has a wrong checksum, so the finished check has
        // something to show.
        QVERIFY(addPictures(path, 3));

        AutoSaveRecoveryDialog dialog(*own, *serializer);
        CheckGate gate;
        // Set before the event loop runs again. The case depends on no check having begun by then,
        // because the gate would miss it.
        dialog.setBeforeCheck(gate.hook());
        QSignalSpy instant(&dialog, &AutoSaveRecoveryDialog::recoverInstantRequested);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_COMPARE(gate.started.load(), 1);
        // The window answers while the check is held.
        QVERIFY(gate.waiting.load());
        QVERIFY(dialog.isChecking());
        // The row is there before its check has ended, marked as busy and with a note after its
        // name.
        QCOMPARE(dialog.model()->rowCount(), 1);
        QCOMPARE(dialog.model()->index(0, 0).data().toString(), QStringLiteral("board.brw (Checking...)"));
        QVERIFY(isBusy(dialog, path));
        // Not restorable before the row says what a restore keeps.
        clickRestore(dialog, path);
        // Gives a wrongly sent request time to arrive, so that the count of 0 below means
        // something.
        QTest::qWait(50);
        QCOMPARE(instant.count(), 0);
        QVERIFY(dialog.isVisible());

        // One permit is enough, since there is one autosave to check.
        gate.open.release();
        QVERIFY(checked(dialog));
        QCOMPARE(dialog.model()->index(0, 0).data().toString(), QStringLiteral("board.brw (damaged pictures)"));
        QVERIFY(dialog.model()->index(0, 0).data(Qt::ToolTipRole).toString().contains(
            QStringLiteral("This autosave holds 1 damaged pictures of 3.")));
        QCOMPARE(dialog.model()->index(0, 1).data(ItemViewDelegate::IconRole).toString(),
                 QStringLiteral(":/icons/failed.svg"));
        QCOMPARE(dialog.entry(0)->state, int(Entry::Corrupt));
        QVERIFY(!isBusy(dialog, path));
        clickRestore(dialog, path);
        // Despite its state the board can be restored, now that the row tells which pictures are
        // damaged.
        QTRY_COMPARE(instant.count(), 1);
        dialog.hide();
    }

    // Closed while a check runs, however, the dialog stops the checks, starts no other, and
    // deletes only once none reads any more.
    void closingDuringACheckEndsIt_data()
    {
        QTest::addColumn<QString>("close");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("kept");
        QTest::newRow("ask later") << "later" << 0 << true;
        QTest::newRow("discard all") << "discard" << 0 << false;
        // The code -1 is the initial value of the result: in this row the dialog is destroyed
        // without ever having been run.
        QTest::newRow("dialog deleted") << "delete" << -1 << true;
    }

    void closingDuringACheckEndsIt()
    {
        QFETCH(QString, close);
        QFETCH(int, code);
        QFETCH(bool, kept);
        const QString first = writeAutosave(deadKey(), 2);
        const QString second = writeAutosave(deadKey(), 2);
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        QVERIFY(addPictures(first, 3) && addPictures(second, 3));

        Answers answers;
        answers.buttons.insert(QStringLiteral("Discard autosave warning"), QStringLiteral("Discard"));
        auto dialog = std::make_unique<AutoSaveRecoveryDialog>(*own, *serializer);
        CheckGate gate;
        dialog->setBeforeCheck(gate.hook());
        // The gate opens only once the dialog has been told to close: the check must then stop.
        QTimer opener;
        opener.setSingleShot(true);
        std::unique_ptr<QThread> releaser;
        int result = -1;
        if (close == QLatin1String("delete")) {
            QTRY_COMPARE(gate.started.load(), 1);
            // A second thread opens the gate after 100 ms. The test's own thread cannot do it,
            // because it is busy closing or destroying the dialog while the check still waits.
            releaser.reset(QThread::create([&gate]() {
                QThread::msleep(100);
                gate.open.release();
            }));
            releaser->start();
            // Destroying the dialog has to wait for the held check, which still uses the gate and
            // reads the file.
            dialog.reset();
        } else {
            result = runModal(*dialog, [&]() {
                QTRY_COMPARE(gate.started.load(), 1);
                QVERIFY(dialog->isChecking());
                releaser.reset(QThread::create([&gate]() {
                    QThread::msleep(100);
                    gate.open.release();
                }));
                releaser->start();
                if (close == QLatin1String("later")) {
                    dialog->reject();
                } else {
                    dialog->discardButton()->click();
                }
            });
            // The dialog still counts as checking after exec() has returned, and it is destroyed
            // in that state.
            QVERIFY(dialog->isChecking());
            dialog.reset();
        }
        // The releasing thread has to be finished before its object goes, since destroying a
        // running QThread aborts the program.
        QVERIFY(releaser->wait(30000));
        QCOMPARE(result, code);
        // The second autosave's check never began, and nothing reached the gone dialog.
        QCoreApplication::processEvents();
        // Both autosaves had pictures to check, so a count of 1 shows that closing kept the second
        // check from starting.
        QCOMPARE(gate.started.load(), 1);
        QCOMPARE(QFile::exists(first), kept);
        QCOMPARE(QFile::exists(second), kept);
        QVERIFY(answers.errors.isEmpty());
    }

    void styleReachesTheTable()
    {
        const QString scene = QDir(base->path()).filePath(QStringLiteral("board.brw"));
        QVERIFY(!writeBytes(scene, "scene").isEmpty());
        const QString older = writeAutosave(deadKey(), 1, scene);
        const QString broken = writeBytes(deadKey() + QStringLiteral("_AutoSave.brw"), "not a database at all");
        QVERIFY(!older.isEmpty() && !broken.isEmpty());
        // The scene file was written just now, so an autosave stamped ten minutes back counts as
        // the older one and gets the warning icon.
        setModified(older, QDateTime::currentDateTime().addSecs(-600));

        AutoSaveRecoveryDialog dialog(*own, *serializer);
        QVERIFY(checked(dialog));
        QTRY_COMPARE(dialog.model()->rowCount(), 2);
        // A copy of the values, which is why it is read again after the style sheet has been
        // applied.
        ItemViewLook look = dialog.delegate()->lookValues();
        QCOMPARE(look.columnSpacing, 5);
        QCOMPARE(look.rowPadding, 20);
        QCOMPARE(look.buttonPadding, QSize(8, 4));
        // No colour of their own: the icons take the text's.
        QVERIFY(!dialog.model()->index(rowOf(dialog, older), 1).data(Qt::ForegroundRole).isValid());

        dialog.setStyleSheet(QStringLiteral("AutoSaveRecoveryDialog { qproperty-rowPadding: 13; "
                                            "qproperty-buttonPadding: 3px 2px; qproperty-buttonColor: #102030; "
                                            "qproperty-warningColor: #ffaa00; qproperty-errorColor: #ee0000; }"));
        // Style sheet properties are set when the widget is polished. Without this call the old
        // values could still be in place, as the dialog is never shown here.
        dialog.ensurePolished();
        look = dialog.delegate()->lookValues();
        QCOMPARE(look.rowPadding, 13);
        // The style sheet gives "3px 2px", the width first and then the height.
        QCOMPARE(look.buttonPadding, QSize(3, 2));
        QCOMPARE(look.buttonColor, QColor(0x10, 0x20, 0x30));
        // Not named in the style sheet, so it has to keep its default while the others change.
        QCOMPARE(look.columnSpacing, 5);
        // The rows are looked up by path, since their order is not fixed. The warning colour
        // belongs to the older autosave and the error colour to the broken one.
        QCOMPARE(ItemViewDelegate::colorFromData(dialog.model()->index(rowOf(dialog, older), 1).data(Qt::ForegroundRole)),
                 QColor(0xff, 0xaa, 0x00));
        QCOMPARE(ItemViewDelegate::colorFromData(dialog.model()->index(rowOf(dialog, broken), 1).data(Qt::ForegroundRole)),
                 QColor(0xee, 0x00, 0x00));
    }
};

// Creates a QApplication, which the widgets, the simulated clicks and the modal dialogs of these
// cases need.
QTEST_MAIN(TestAutoSaveRecovery)
#include "tst_autosaverecovery.moc"
