// The real program as an updater process on an X server of the test's own (Xvfb): started with
// "--update" on a temporary installation and "--update-url" on the test's responder, it installs
// the update; closing its finished dialog, as a window manager asks, starts the new main entry
// with the scene. Skipped without Xvfb.
#include "../shell/helper_ProgramRoot.h"
#include "../shell/helper_X11Display.h"
#include "helper_StatsServer.h"
#include "helper_UpdateInstallation.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUrlQuery>

namespace {

// BRIMLOW_BIN_DIR is a string literal supplied by the build and joined to the name at compile
// time, so the program must have been built before this test runs; initTestCase checks that.
const QString updaterProgram = QStringLiteral(BRIMLOW_BIN_DIR "/brimlow");

// What a window manager sends when the user closes a window.
void askToClose(xcb_connection_t* connection, xcb_window_t window)
{
    // The event is cleared first because the whole structure goes over the wire, including the
    // data fields that are not set here. Format 32 says that the data is read as 32-bit values,
    // which is why data32 is filled.
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = x11display::internAtom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = x11display::internAtom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the X server delivers the event to the client that created the
    // window, here the updater process. The flush that follows is needed since xcb only buffers
    // requests.
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// Searches all levels below the root and stops at the first name that contains the text. A root
// that does not exist has no entries and gives false.
bool anyEntryNamed(const QString& root, const QString& part)
{
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (QFileInfo(it.next()).fileName().contains(part))
            return true;
    }
    return false;
}

} // namespace

// The X server and the connection to it are opened once for the whole class and closed in
// cleanupTestCase. The connection stays null until the server runs, so that clean-up can tell how
// far set-up came.
class TestUpdateEndToEnd : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir root;
    QProcess xserver;
    QString display;
    xcb_connection_t* connection = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        // A missing program is a failure while a missing Xvfb is only a skip, so the program is
        // looked for first; a broken build is reported even on a machine without Xvfb.
        QVERIFY2(QFileInfo::exists(updaterProgram), qPrintable(updaterProgram));
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed.");
        QVERIFY(root.isValid());
        QVERIFY(ProgramRoot::prepare(root.path()));
        display = x11display::startXvfb(xserver, xvfb);
        QVERIFY(!display.isEmpty());
        connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        QVERIFY(connection && !xcb_connection_has_error(connection));
    }

    void cleanupTestCase()
    {
        // Both steps are guarded because set-up may have ended before either existed. The
        // connection is closed while its server still runs, and the server gets five seconds to
        // end by itself before it is killed.
        if (connection)
            xcb_disconnect(connection);
        if (xserver.state() != QProcess::NotRunning) {
            xserver.terminate();
            if (!xserver.waitForFinished(5000))
                xserver.kill();
        }
    }

    void installsAndRestartsWithTheScene()
    {
        UpdateInstallation install;
        QVERIFY(install.create());
        StatsServer server;
        QVERIFY(server.isListening());
        const QByteArray newMain = install.mainScript(QStringLiteral("new"));
        // The responder holds this table by reference. Table and server are declared before the
        // updater process, so they are destroyed after it and stay valid for as long as it may ask
        // for files.
        const QHash<QString, QByteArray> files{{QStringLiteral("brimlow"), newMain},
                                               {QStringLiteral("lib/data.txt"), QByteArray("new data\n")}};
        server.responder = [&files](const StatsServer::Request& request, StatsServer::Response* response) {
            if (request.path != QLatin1String("/files"))
                return false;
            // The name arrives as a query value, where a slash may be percent-encoded. Decoding it
            // fully turns lib%2Fdata.txt into lib/data.txt, the form in which the table has it.
            const QString name = QUrlQuery(request.query).queryItemValue(QStringLiteral("file"), QUrl::FullyDecoded);
            response->status = files.contains(name) ? 200 : 404;
            response->body = files.value(name);
            return true;
        };
        QJsonObject reply;
        reply.insert(QStringLiteral("version"), QStringLiteral("2.2.0"));
        reply.insert(QStringLiteral("message"), QStringLiteral("<p>New</p>"));
        reply.insert(QStringLiteral("messagebuttons"), QJsonArray());
        reply.insert(QStringLiteral("filesurl"), QString(server.base() + QStringLiteral("/files")));
        // Each entry is a path, the MD5 sum of the body to be served and, if needed, a kind;
        // "main" marks the entry that gets started. The sums come from the same bytes as the
        // table, so the downloads pass the check.
        reply.insert(QStringLiteral("updatefiles"),
                     QJsonArray{QJsonArray{QStringLiteral("brimlow"), UpdateInstallation::md5(newMain), QStringLiteral("main")},
                                QJsonArray{QStringLiteral("lib/data.txt"), UpdateInstallation::md5("new data\n")}});
        server.add(QStringLiteral("/version.php"), QJsonDocument(reply).toJson(QJsonDocument::Compact));

        QFile settings(root.filePath(QStringLiteral("updater.ini")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Analytics_Settings]\nAllowAnalytics=false\n");
        settings.close();
        // Folder and file name both contain a blank. If the path were split anywhere on its way
        // through the updater to the new program, the argument list compared at the end would be
        // longer.
        const QString scene = root.filePath(QStringLiteral("my boards/mood board.brw"));

        QProcess updater;
        QProcessEnvironment env = ProgramRoot::environment(root.path());
        // Set after the helper's environment is made, so these two win over whatever it contains
        // and the window opens on the test's own display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display);
        updater.setProcessEnvironment(env);
        updater.setProcessChannelMode(QProcess::MergedChannels);
        updater.start(updaterProgram, {QStringLiteral("--settings"), settings.fileName(), QStringLiteral("--update"),
                                       install.mainEntry(), QStringLiteral("--update-url"),
                                       server.base() + QStringLiteral("/version.php"), scene});
        QVERIFY(updater.waitForStarted());

        // Installed once the new files are in place and the saved ones are gone with their folder.
        const QString temporary = ProgramRoot::temporaryRoot(root.path());
        // All four conditions are needed: new contents can be in place while saved copies are
        // still being removed, and the window must exist before it can be asked to close. qWaitFor
        // processes this program's events between its looks, for up to two minutes.
        const bool installed = QTest::qWaitFor(
            [&] {
                return install.read(QStringLiteral("brimlow")) == newMain
                    && install.read(QStringLiteral("lib/data.txt")) == "new data\n"
                    && !anyEntryNamed(temporary, QStringLiteral("updateswapcopy"))
                    && x11display::windowOfProcess(connection, updater.processId()) != 0;
            },
            120000);
        QVERIFY2(installed, updater.readAll().constData());
        QCOMPARE(QFile::permissions(install.mainEntry()) & QFileDevice::ExeOwner, QFileDevice::ExeOwner);
        // The readme is not in the list of update files, so it has to come through the update
        // unchanged.
        QCOMPARE(install.read(QStringLiteral("share/readme.txt")), QByteArray("old readme\n"));

        askToClose(connection, x11display::windowOfProcess(connection, updater.processId()));
        QVERIFY2(updater.waitForFinished(60000), updater.readAll().constData());
        QCOMPARE(updater.exitCode(), 0);
        const QString started = install.outside(QStringLiteral("started.txt"));
        // The restarted program is a process of its own and may write its record after the updater
        // has exited, so the file is waited for instead of expected at once.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(started), 20000);
        QFile record(started);
        QVERIFY(record.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The new main entry itself, with the settings of the updater and the scene as one argument.
        QCOMPARE(lines.value(0), install.mainEntry());
        QCOMPARE(lines.mid(1), (QStringList{"--settings", settings.fileName(), scene}));
    }
};

QTEST_MAIN(TestUpdateEndToEnd)
#include "tst_updateendtoend.moc"
