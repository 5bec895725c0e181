// The operating-system helpers of the shell. The test starts itself as the program that a detached
// launch runs, so that no other program is ever started.

#include "platform/KnownFolders.h"
#include "platform/PlatformHelpers.h"
#include "platform/UserAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cerrno>
#include <cstdlib>
#include <xcb/xcb.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char writeArgumentsFlag[] = "--write-arguments";

} // namespace

class TestPlatformHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void errorTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("no such file") << ENOENT << "No such file or directory";
        QTest::newRow("access") << EACCES << "Permission denied";
        QTest::newRow("unknown number") << 99999 << "Unknown error 99999";
    }

    void errorTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(PlatformHelpers::windowsErrorText(code), text);
    }

    void processCount_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        const QString own = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QTest::newRow("own name") << own << true;
        QTest::newRow("own name, other case") << own.toUpper() << true;
        QTest::newRow("no such program") << "no-such-program-name.exe" << false;
        QTest::newRow("empty") << QString() << false;
    }

    void processCount()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        const int count = PlatformHelpers::countProcessesNamed(name);
        QVERIFY2(found ? count >= 1 : count == 0, qPrintable(QString::number(count)));
    }

    void inertCalls()
    {
        // A folder of the test's own: a call that came to act would change only that.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(!PlatformHelpers::platformPathCheck(folder.path()));
        QCOMPARE(PlatformHelpers::setPathAccessControl(folder.path(), true), QString());
        // Without X11 (offscreen) no window has a profile.
        QWindow window;
        QCOMPARE(PlatformHelpers::monitorColorProfile(&window), QByteArray());
        QCOMPARE(PlatformHelpers::monitorColorProfile(nullptr), QByteArray());
    }

    void colorProfileFromRootWindow()
    {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !connection)
            QSKIP("needs an X11 display (QT_QPA_PLATFORM=xcb)");
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 12, "_ICC_PROFILE"), nullptr);
        QVERIFY(atom);
        const xcb_atom_t profileAtom = atom->atom;
        std::free(atom);
        QWindow window;
        xcb_delete_property(connection, root, profileAtom);
        xcb_flush(connection);
        QCOMPARE(PlatformHelpers::monitorColorProfile(&window), QByteArray());

        const QByteArray profile = QByteArray("acsp") + QByteArray(3000, '\x7f') + QByteArray(1, '\0');
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, profileAtom, XCB_ATOM_CARDINAL, 8,
                            quint32(profile.size()), profile.constData());
        xcb_flush(connection);
        QCOMPARE(PlatformHelpers::monitorColorProfile(&window), profile);
        xcb_delete_property(connection, root, profileAtom);
        xcb_flush(connection);
    }

    void unelevatedLaunchKeepsArguments()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("arguments.txt"));
        const QStringList arguments { QString::fromLatin1(writeArgumentsFlag), out, QStringLiteral("two words"),
                                      QStringLiteral("\"quoted\""), QStringLiteral("it's"), QString(),
                                      QStringLiteral("back\\slash") };
        const PlatformHelpers::Status status =
            PlatformHelpers::launchUnelevated(QCoreApplication::applicationFilePath(), arguments, dir.path());
        QVERIFY2(status.ok, qPrintable(status.text));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(out).size() > 0 && QFile::exists(out + QStringLiteral(".done")), 20000);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList received = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(received.mid(0, received.size() - 1), arguments.mid(2) << dir.path());
    }

    void unelevatedLaunchOfMissingProgramFails()
    {
        const PlatformHelpers::Status status =
            PlatformHelpers::launchUnelevated(QStringLiteral("/nonexistent/program"), {}, QDir::tempPath());
        QVERIFY(!status.ok);
        QVERIFY(!status.text.isEmpty());
    }

    void privateFolders_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("new, with missing parents") << "new" << true;
        QTest::newRow("existing, too open") << "open" << true;
        QTest::newRow("link to a folder") << "link" << false;
        QTest::newRow("a file") << "file" << false;
    }

    void privateFolders()
    {
        QFETCH(QString, kind);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        QTemporaryDir target;
        QString path = dir.filePath(QStringLiteral("a/b/private"));
        if (kind == QLatin1String("open")) {
            path = dir.filePath(QStringLiteral("open"));
            QVERIFY(QDir().mkdir(path));
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                    | QFileDevice::ReadOther | QFileDevice::WriteOther
                                                    | QFileDevice::ExeOther));
        } else if (kind == QLatin1String("link")) {
            path = dir.filePath(QStringLiteral("link"));
            QVERIFY(QFile::link(target.path(), path));
        } else if (kind == QLatin1String("file")) {
            path = dir.filePath(QStringLiteral("file"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        struct stat before;
        QCOMPARE(::stat(QFile::encodeName(target.path()).constData(), &before), 0);
        QString reason;
        QCOMPARE(UserAccess::makePrivateFolder(path, &reason), accepted);
        QCOMPARE(reason.isEmpty(), accepted);
        if (accepted) {
            struct stat info;
            QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
            QVERIFY(S_ISDIR(info.st_mode));
            QCOMPARE(int(info.st_mode & 07777), 0700);
        }
        // The link's target keeps its mode.
        struct stat after;
        QCOMPARE(::stat(QFile::encodeName(target.path()).constData(), &after), 0);
        QCOMPARE(after.st_mode, before.st_mode);
    }

    // A folder that cannot be made is told by its own reason, not by a missing folder below it.
    void folderPathTellsWhyItFailed()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("file"));
        QFile plain(file);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QString reason;
        QVERIFY(!UserAccess::makeFolderPath(file + QStringLiteral("/a/b"), &reason));
        QCOMPARE(reason, QStringLiteral("cannot create %0/a: Not a directory").arg(file));
        QVERIFY(!UserAccess::makePrivateFolder(file + QStringLiteral("/a/b"), &reason));
        QCOMPARE(reason, QStringLiteral("cannot create %0/a: Not a directory").arg(file));
        QVERIFY(UserAccess::makeFolderPath(dir.filePath(QStringLiteral("x/y/z")), &reason));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("x/y/z"))).isDir());
    }

    // A TMPDIR that names no folder this user can write in leads to the system's own temporary
    // folder, never to an empty path, which made the program's folders at the root.
    void temporaryFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("taken");
        QTest::newRow("not set") << "unset" << false;
        QTest::newRow("a folder") << "folder" << true;
        QTest::newRow("a folder, with a trailing slash") << "slash" << true;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("a file") << "file" << false;
        QTest::newRow("a relative path") << "relative" << false;
        QTest::newRow("a folder without write permission") << "readonly" << false;
    }

    void temporaryFolder()
    {
        QFETCH(QString, kind);
        QFETCH(bool, taken);
        if (kind == QLatin1String("readonly") && ::geteuid() == 0)
            QSKIP("the superuser writes in any folder whatever its permissions");
        const QByteArray saved = qgetenv("TMPDIR");
        const bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
        auto restore = qScopeGuard([&] {
            if (wasSet)
                qputenv("TMPDIR", saved);
            else
                qunsetenv("TMPDIR");
        });
        QTemporaryDir dir;
        QString named = dir.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkdir(named));
        if (kind == QLatin1String("slash")) {
            named += QLatin1Char('/');
        } else if (kind == QLatin1String("missing")) {
            named = dir.filePath(QStringLiteral("gone"));
        } else if (kind == QLatin1String("file")) {
            named = dir.filePath(QStringLiteral("file"));
            QFile file(named);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("relative")) {
            named = QStringLiteral("tmp");
        } else if (kind == QLatin1String("readonly")) {
            QVERIFY(QFile::setPermissions(named, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        if (kind == QLatin1String("unset"))
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", QFile::encodeName(named));
        if (!taken && kind != QLatin1String("unset"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The temporary folder .* that TMPDIR "
                                                                                 "names cannot be used .*: using '/tmp' "
                                                                                 "instead\\.$")));
        const QString chosen = KnownFolders::temporary();
        QCOMPARE(chosen, taken ? QDir::cleanPath(named) : QStringLiteral("/tmp"));
        // Asked again, it is not told again.
        QCOMPARE(KnownFolders::temporary(), chosen);
        QFile::setPermissions(dir.filePath(QStringLiteral("tmp")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                      | QFileDevice::ExeOwner);
    }

    void peerOfOwnConnectionIsSameUser()
    {
        QTemporaryDir dir;
        QLocalServer server;
        QVERIFY(server.listen(dir.filePath(QStringLiteral("socket"))));
        QLocalSocket client;
        client.connectToServer(server.fullServerName());
        QVERIFY(client.waitForConnected(5000));
        QVERIFY(server.waitForNewConnection(5000));
        QLocalSocket* accepted = server.nextPendingConnection();
        QVERIFY(accepted);
        QVERIFY(UserAccess::isPeerSameUser(accepted->socketDescriptor()));
        QVERIFY(!UserAccess::isPeerSameUser(-1));
    }
};

int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], writeArgumentsFlag) == 0) {
        // The launched copy: every argument after the file on a line of its own, then its folder.
        QFile out(QString::fromLocal8Bit(argv[2]));
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 3; i < argc; ++i)
            out.write(QByteArray(argv[i]) + '\n');
        out.write(QFile::encodeName(QDir::currentPath()) + '\n');
        out.close();
        QFile done(out.fileName() + QStringLiteral(".done"));
        return done.open(QIODevice::WriteOnly) ? 0 : 1;
    }
    QGuiApplication app(argc, argv);
    TestPlatformHelpers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_PlatformHelpers.moc"
