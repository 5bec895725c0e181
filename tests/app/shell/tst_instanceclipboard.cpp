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

namespace instanceclipboardtest {

const QString program = QStringLiteral(BRIMLOW_BIN_DIR "/brimlow");
constexpr int startTimeoutMs = 120000;
using x11display::internAtom;

template<typename T>
using Reply = x11display::XReply<T>;

QString atomName(xcb_connection_t* connection, xcb_atom_t atom)
{
    const Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr));
    if (!reply)
        return QString();
    return QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

// Control and a letter, typed into the window.
void controlKey(xcb_connection_t* connection, xcb_window_t window, char letter)
{
    x11display::sendKey(connection, window, x11display::keycodeFor(connection, xcb_keysym_t(letter)),
                        x11display::keycodeFor(connection, x11display::controlKeysym));
}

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
                      xcb_get_property_value_length(reply.get()) * (reply->format / 8));
}

QStringList clipboardTargets(xcb_connection_t* connection, xcb_window_t requestor)
{
    const QByteArray atoms = readClipboard(connection, requestor, "TARGETS");
    QStringList names;
    for (qsizetype i = 0; i + 4 <= atoms.size(); i += 4)
        names << atomName(connection, *reinterpret_cast<const xcb_atom_t*>(atoms.constData() + i));
    return names;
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
                                  QStringLiteral("OpenFilesIn=NewWindow")}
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
        QVERIFY(QFile::copy(files[0], path(QStringLiteral("red again.png"))));
        files << path(QStringLiteral("red again.png"));

        start(first, QStringLiteral("first"), files);
        QString firstDatabase;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QStringList found = autosaves();
                         if (found.size() != 1)
                             return false;
                         firstDatabase = temporaryRoot() + QLatin1Char('/') + found.first();
                         return storedPictures(firstDatabase).size() >= 2;
                     },
                     startTimeoutMs),
                 first.readAll().constData());
        xcb_window_t firstWindow = 0;
        QVERIFY(QTest::qWaitFor([&] { return (firstWindow = x11display::windowOfProcess(connection, first.processId())) != 0; },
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
        // What an image editor pastes: the rendered selection.
        const QStringList targets = clipboardTargets(connection, requestor);
        QVERIFY2(targets.contains(QStringLiteral("image/png")), qPrintable(targets.join(QLatin1Char(' '))));
        const QImage rendered = QImage::fromData(readClipboard(connection, requestor, "image/png"), "PNG");
        QVERIFY(!rendered.isNull());

        start(second, QStringLiteral("second"), {});
        xcb_window_t secondWindow = 0;
        QVERIFY2(QTest::qWaitFor(
                     [&] { return (secondWindow = x11display::windowOfProcess(connection, second.processId())) != 0; },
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
};

QTEST_GUILESS_MAIN(TestInstanceClipboard)
#include "tst_instanceclipboard.moc"
