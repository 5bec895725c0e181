// Two real instances on an X server of the test's own (Xvfb): one copies with Ctrl+C, the test
// reads the X clipboard as any other application would, and the other instance pastes with
// Ctrl+V; the pictures that arrive are read from its scene database. Skipped without Xvfb.
#include "helper_ProgramRoot.h"
#include "helper_X11Display.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <xcb/xcb.h>

#include <memory>
#include <optional>

namespace instanceclipboardtest {

const QString program = QStringLiteral(BRIMLOW_BIN_DIR "/brimlow");
constexpr int startTimeoutMs = 120000;
using x11display::internAtom;

template<typename T>
using Reply = x11display::XReply<T>;

using x11display::atomName;
using x11display::controlKey;
using x11display::windowOfProcess;

// What the clipboard's owner hands out for the target, as a requesting application gets it;
// empty when there is no owner or it refuses.
QByteArray readClipboard(xcb_connection_t* connection, xcb_window_t requestor, const char* target)
{
    const xcb_atom_t clipboard = internAtom(connection, "CLIPBOARD");
    const xcb_atom_t property = internAtom(connection, "BRIMLOW_TEST_CLIPBOARD");
    xcb_convert_selection(connection, requestor, clipboard, internAtom(connection, target), property,
                          XCB_CURRENT_TIME);
    xcb_flush(connection);
    QElapsedTimer timer;
    timer.start();
    bool answered = false;
    while (!answered && timer.elapsed() < 10000) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            QTest::qWait(10);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY) {
            answered = true;
            if (reinterpret_cast<xcb_selection_notify_event_t*>(event)->property == XCB_NONE) {
                free(event);
                return QByteArray();
            }
        }
        free(event);
    }
    if (!answered)
        return QByteArray();
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 1, requestor, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 24), nullptr));
    if (!reply)
        return QByteArray();
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QStringList clipboardTargets(xcb_connection_t* connection, xcb_window_t requestor)
{
    const QByteArray atoms = readClipboard(connection, requestor, "TARGETS");
    QStringList names;
    for (qsizetype i = 0; i + 4 <= atoms.size(); i += 4)
        names << atomName(connection, *reinterpret_cast<const xcb_atom_t*>(atoms.constData() + i));
    return names;
}

// The next request that another client makes of a selection this connection owns; empty when
// none came in time. Other events are dropped.
std::optional<xcb_selection_request_event_t> nextSelectionRequest(xcb_connection_t* connection, xcb_atom_t selection,
                                                                  int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            QTest::qWait(10);
            continue;
        }
        const std::unique_ptr<xcb_generic_event_t, FreeDeleter> owned(event);
        if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST)
            continue;
        const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
        if (request->selection == selection)
            return *request;
    }
    return std::nullopt;
}

// Tells the requestor that its request is done, as an owner does once it has written (or
// refused) the property.
void answerSelectionRequest(xcb_connection_t* connection, const xcb_selection_request_event_t& request)
{
    xcb_selection_notify_event_t notify = {};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = request.property;
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(connection);
}

// The pictures stored in a scene database, decoded.
QList<QImage> storedPictures(const QString& databasePath)
{
    QList<QImage> pictures;
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT data FROM images")))
                while (query.next())
                    pictures << QImage::fromData(query.value(0).toByteArray());
        }
    }
    QSqlDatabase::removeDatabase(name);
    return pictures;
}

} // namespace instanceclipboardtest

class TestInstanceClipboard : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> root;
    QProcess server;
    QProcess first;
    QProcess second;
    QString display;
    xcb_connection_t* connection = nullptr;
    xcb_window_t requestor = 0;
    // The scene database of the first instance.
    QString firstDatabase;

    QString path(const QString& name) const { return root->filePath(name); }
    QString temporaryRoot() const { return ProgramRoot::temporaryRoot(root->path()); }

    void start(QProcess& process, const QString& name, const QStringList& files)
    {
        QProcessEnvironment env = ProgramRoot::environment(root->path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        QFile settings(path(name + QStringLiteral(".ini")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Analytics_Settings]\nAllowAnalytics=false\n");
        settings.close();
        process.start(instanceclipboardtest::program,
                      QStringList{QStringLiteral("--settings"), settings.fileName(), QStringLiteral("--setting"),
                                  QStringLiteral("OpenFilesIn=NewWindow"), QStringLiteral("--setting"),
                                  QStringLiteral("Unsaved Scene Behavior=Discard")}
                          + files);
        QVERIFY(process.waitForStarted());
    }

    QStringList autosaves() const
    {
        return QDir(temporaryRoot()).entryList({QStringLiteral("*_AutoSave.brw")}, QDir::Files);
    }

    static QSet<QRgb> colours(const QList<QImage>& pictures)
    {
        QSet<QRgb> set;
        for (const QImage& picture : pictures)
            if (!picture.isNull())
                set.insert(picture.pixel(picture.width() / 2, picture.height() / 2) | 0xff000000u);
        return set;
    }

    // Starts the first instance with three image items of two pictures, selects them all and
    // copies them with the keys.
    void startAndCopy(xcb_window_t& firstWindow)
    {
        using namespace instanceclipboardtest;
        QStringList files;
        const QList<QPair<QString, QColor>> pictures{
            {QStringLiteral("red.png"), Qt::red}, {QStringLiteral("blue.png"), Qt::blue}};
        for (const auto& [name, colour] : pictures) {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(colour);
            files << path(name);
            QVERIFY(picture.save(files.last()));
        }
        // The same picture a second time, under another name.
        files << path(QStringLiteral("red again.png"));
        QFile::remove(files.last());
        QVERIFY(QFile::copy(files[0], files.last()));

        const QStringList before = autosaves();
        start(first, QStringLiteral("first"), files);
        firstDatabase.clear();
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         for (const QString& name : autosaves())
                             if (!before.contains(name))
                                 firstDatabase = temporaryRoot() + QLatin1Char('/') + name;
                         return !firstDatabase.isEmpty() && storedPictures(firstDatabase).size() >= 2;
                     },
                     startTimeoutMs),
                 first.readAll().constData());
        QVERIFY(QTest::qWaitFor([&] { return (firstWindow = windowOfProcess(connection, first.processId())) != 0; },
                                startTimeoutMs));

        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, firstWindow, XCB_CURRENT_TIME);
        xcb_flush(connection);
        // Keys that arrive while the window still finishes its load are not acted on (editing waits
        // for the load), so they are sent again until the copy shows on the clipboard.
        QElapsedTimer sinceKeys;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         if (clipboardTargets(connection, requestor).contains(QStringLiteral("brimlow/binary")))
                             return true;
                         if (!sinceKeys.isValid() || sinceKeys.elapsed() > 2000) {
                             controlKey(connection, firstWindow, 'a');
                             controlKey(connection, firstWindow, 'c');
                             sinceKeys.start();
                         }
                         return false;
                     },
                     60000),
                 first.readAll().constData());
        // The copied items reach the clipboard at once; their rendered picture follows once it is
        // drawn, which takes a while on a busy machine.
        QVERIFY2(QTest::qWaitFor(
                     [&] { return clipboardTargets(connection, requestor).contains(QStringLiteral("image/png")); },
                     startTimeoutMs),
                 first.readAll().constData());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QFileInfo::exists(instanceclipboardtest::program), qPrintable(instanceclipboardtest::program));
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed.");
        root = std::make_unique<QTemporaryDir>();
        QVERIFY(root->isValid());
        QVERIFY(ProgramRoot::prepare(root->path()));
        display = x11display::startXvfb(server, xvfb);
        QVERIFY(!display.isEmpty());
        connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        QVERIFY(connection && !xcb_connection_has_error(connection));
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        requestor = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, requestor, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_flush(connection);
    }

    void cleanupTestCase()
    {
        for (QProcess* process : {&first, &second}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
        if (connection)
            xcb_disconnect(connection);
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(5000))
                server.kill();
        }
    }

    // Three image items of two pictures copied in the first instance arrive in the second with
    // their pixels, fetched from the first while it runs.
    void itemsCopiedInOneInstancePasteInAnother()
    {
        using namespace instanceclipboardtest;
        xcb_window_t firstWindow = 0;
        startAndCopy(firstWindow);
        if (QTest::currentTestFailed())
            return;
        // What an image editor pastes: the rendered selection.
        const QStringList targets = clipboardTargets(connection, requestor);
        QVERIFY2(targets.contains(QStringLiteral("image/png")), qPrintable(targets.join(QLatin1Char(' '))));
        const QImage rendered = QImage::fromData(readClipboard(connection, requestor, "image/png"), "PNG");
        QVERIFY(!rendered.isNull());

        start(second, QStringLiteral("second"), {});
        xcb_window_t secondWindow = 0;
        QVERIFY2(QTest::qWaitFor(
                     [&] { return (secondWindow = windowOfProcess(connection, second.processId())) != 0; },
                     startTimeoutMs),
                 second.readAll().constData());
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, secondWindow, XCB_CURRENT_TIME);
        xcb_flush(connection);
        controlKey(connection, secondWindow, 'v');

        // The second instance's scene database appears with its first item.
        QString secondDatabase;
        QList<QImage> arrived;
        const bool pasted = QTest::qWaitFor(
            [&] {
                for (const QString& name : autosaves())
                    if (temporaryRoot() + QLatin1Char('/') + name != firstDatabase)
                        secondDatabase = temporaryRoot() + QLatin1Char('/') + name;
                arrived = secondDatabase.isEmpty() ? QList<QImage>() : storedPictures(secondDatabase);
                return colours(arrived).size() == 2;
            },
            60000);
        QVERIFY2(pasted, QByteArray(first.readAll() + second.readAll()).constData());
        QCOMPARE(colours(arrived), (QSet<QRgb>{qRgb(255, 0, 0), qRgb(0, 0, 255)}));
        for (const QImage& picture : std::as_const(arrived))
            QCOMPARE(picture.size(), QSize(40, 30));
        QCOMPARE(first.state(), QProcess::Running);
        QCOMPARE(second.state(), QProcess::Running);
    }

    // A closing instance takes its own item format off the clipboard it owns and keeps the
    // picture: what a clipboard manager saves while the instance hands the clipboard over on its
    // way out, with the test in the manager's part.
    void closingInstanceLeavesOnlyThePicture()
    {
        using namespace instanceclipboardtest;
        xcb_window_t firstWindow = first.state() == QProcess::Running ? windowOfProcess(connection, first.processId()) : 0;
        if (!firstWindow || !clipboardTargets(connection, requestor).contains(QStringLiteral("brimlow/binary"))) {
            if (first.state() != QProcess::NotRunning) {
                first.kill();
                first.waitForFinished();
            }
            startAndCopy(firstWindow);
            if (QTest::currentTestFailed())
                return;
        }
        const QImage before = QImage::fromData(readClipboard(connection, requestor, "image/png"), "PNG");
        QVERIFY(!before.isNull());

        const xcb_atom_t manager = internAtom(connection, "CLIPBOARD_MANAGER");
        xcb_set_selection_owner(connection, requestor, manager, XCB_CURRENT_TIME);
        const Reply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, manager), nullptr));
        QVERIFY(owner && owner->owner == requestor);

        first.readAll();
        controlKey(connection, firstWindow, 'q');
        const std::optional<xcb_selection_request_event_t> handOver =
            nextSelectionRequest(connection, manager, startTimeoutMs);
        QVERIFY2(handOver, first.readAll().constData());
        QCOMPARE(atomName(connection, handOver->target), QStringLiteral("SAVE_TARGETS"));
        // The instance is still there, waiting for the manager to save what it offers.
        QCOMPARE(first.state(), QProcess::Running);
        const QStringList targets = clipboardTargets(connection, requestor);
        const QImage kept = QImage::fromData(readClipboard(connection, requestor, "image/png"), "PNG");
        answerSelectionRequest(connection, *handOver);
        xcb_set_selection_owner(connection, XCB_NONE, manager, XCB_CURRENT_TIME);
        xcb_flush(connection);

        QVERIFY2(!targets.contains(QStringLiteral("brimlow/binary")), qPrintable(targets.join(QLatin1Char(' '))));
        QVERIFY2(targets.contains(QStringLiteral("image/png")), qPrintable(targets.join(QLatin1Char(' '))));
        QCOMPARE(kept, before);
        QVERIFY2(first.waitForFinished(startTimeoutMs), first.readAll().constData());
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestInstanceClipboard)
#include "tst_instanceclipboard.moc"
