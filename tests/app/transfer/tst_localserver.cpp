// The local server against other instances in processes of their own (localserver_peer): blocking
// and asynchronous exchanges, the warnings of failed ones, hostile frames, and the clean-up of what
// dead instances left in the temporary root.

#include "BrimlowVersion.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "transfer/LocalCommandHandler.h"
#include "transfer/LocalMessageUtils.h"
#include "transfer/LocalServer.h"
#include "transfer/SocketMonitor.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLockFile>
#include <QLocalSocket>
#include <QMutex>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QPointer>
#include <QScopeGuard>
#include <QUuid>
#include <QtEndian>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A missing child program would show in the tests as nothing but an empty Peer key, so
// initTestCase checks that this file exists before a test starts one.
const QString peerProgram = QStringLiteral(BRIMLOW_BIN_DIR "/localserver_peer");

// Another instance in a child process; ends cleanly when destroyed unless it was killed.
class Peer
{
public:
    // Blocks until the child has written its first line. The key stays empty when the program does
    // not start, stays silent for 10 seconds or writes something other than "key " first, so tests
    // check the key before they use the peer. For "key ab12" and a line end, mid(4) drops the
    // prefix and trimmed() the line end.
    explicit Peer(const QStringList& arguments)
    {
        process.start(peerProgram, arguments);
        if (!process.waitForStarted(10000))
            return;
        QByteArray out;
        // Output may come in pieces, so it is gathered until a line end is there. The 10 seconds
        // count anew for each piece and are not a limit for the whole wait.
        while (!out.contains('\n') && process.waitForReadyRead(10000))
            out += process.readAllStandardOutput();
        if (out.startsWith("key "))
            key = QString::fromLatin1(out.mid(4).trimmed());
    }
    ~Peer() { stop(); }

    // Closing the child's standard input asks it to end by itself; one that has not ended after 10
    // seconds is killed. A child that is no longer running is left alone, which lets the
    // destructor call this after an earlier stop() or kill().
    void stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.closeWriteChannel();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
        }
    }
    // Gives the child no chance to tidy up, so its lock file and entries stay behind. The clean-up
    // tests depend on that; where an orderly end is wanted, use stop().
    void kill()
    {
        process.kill();
        process.waitForFinished();
    }
    // Everything it logged so far.
    QString log()
    {
        // Reading takes the text out of the process, so it is added to errors and a repeated call
        // still returns the whole log. Text the child has not delivered yet is missing; tests that
        // need the full log call stop() first, whose wait collects the rest.
        errors += QString::fromLocal8Bit(process.readAllStandardError());
        return errors;
    }
    bool running() const { return process.state() == QProcess::Running; }

    QProcess process;
    QString key;
    QString errors;
};

// Four bytes, highest first: 100 becomes 00 00 00 64. QDataStream writes its counts and lengths in
// this order by default, so the tests use it for frame lengths, name lengths and list counts
// alike.
QByteArray beHeader(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Body of the "stream" command: the number of frames, then the size of each, as two 32-bit
// integers, 8 bytes in all. The order and the stream version have to agree with what the peer
// reads.
QByteArray streamRequest(qint32 count, qint32 frameSize)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << count << frameSize;
    return data;
}

// A process's memory in KiB from its status: "VmRSS:" now, "VmHWM:" at its peak.
qint64 processMemoryKiB(qint64 pid, const QByteArray& field)
{
    // A line there looks like "VmRSS:   12345 kB": the field name is cut off, the blanks trimmed
    // and the first word read, giving 12345. The result is -1 when the process is gone or has no
    // such line, so callers check for a positive value before they calculate with it.
    QFile status(QStringLiteral("/proc/%0/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Clients connect to the socket and send the same bytes, as many at once as asked, each a piece
// in turn, until everything is sent or the other side closed; the next one connects as one ends.
// Returns how many sent all.
int floodSocket(const QString& path, int clients, int atOnce, const QByteArray& bytes)
{
    // Plain system calls need no event loop, so this can run on the bare std::thread that
    // floodOfLargeRequests starts.
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // The address was zeroed above, and a path as long as sun_path would leave no room for its
    // closing zero byte. Such a path returns 0, as if no client had got through.
    if (encoded.size() >= qsizetype(sizeof address.sun_path))
        return 0;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    struct Client
    {
        int fd = -1;
        qsizetype sent = 0;
    };
    QList<Client> open;
    int started = 0;
    int whole = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    // The limit of two minutes ends the loop even if the other side neither reads nor closes.
    // Clients still open then are closed below and do not count as whole.
    while ((started < clients || !open.isEmpty()) && elapsed.elapsed() < 120000) {
        while (open.size() < atOnce && started < clients) {
            // Counted before the socket exists, so a failed socket or connect uses up one of the
            // clients. Otherwise a server that refuses everyone would keep this inner loop going
            // without end.
            ++started;
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (fd < 0)
                continue;
            // The connect is made while the socket still blocks, so it can wait for a place in the
            // listener's queue. Afterwards the socket is switched to non-blocking, so that one
            // client with a full buffer does not hold up the others.
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                ::close(fd);
                continue;
            }
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            open.append({ fd, 0 });
        }
        // Built in the order of open, so that waiting[i] describes open[i]; the loop below depends
        // on this.
        QList<pollfd> waiting;
        for (const Client& client : std::as_const(open))
            waiting.append({ client.fd, POLLOUT, 0 });
        if (::poll(waiting.data(), nfds_t(waiting.size()), 1000) < 0)
            break;
        // Goes from the back so that removeAt(i) shifts just those clients that were already
        // handled. Going forward, a removal would pair the remaining clients with the wrong
        // entries of waiting.
        for (qsizetype i = open.size() - 1; i >= 0; --i) {
            if (!(waiting[i].revents & (POLLOUT | POLLERR | POLLHUP)))
                continue;
            Client& client = open[i];
            // At most 256 KiB a turn, so that each ready client gets its share. MSG_NOSIGNAL turns
            // a write to a closed connection into an error; without it the signal SIGPIPE would
            // end the whole test program.
            const ssize_t n = ::send(client.fd, bytes.constData() + client.sent,
                                     size_t(qMin<qsizetype>(bytes.size() - client.sent, 256 * 1024)), MSG_NOSIGNAL);
            if (n > 0)
                client.sent += n;
            // The socket's buffer filled up again: the client stays and is polled in the next
            // round.
            if (n < 0 && errno == EAGAIN)
                continue;
            // Any other failure drops the client without counting it. One that sent everything
            // counts as whole, which means that the system took its bytes, not that the server
            // read them.
            if (n <= 0 || client.sent == bytes.size()) {
                if (client.sent == bytes.size())
                    ++whole;
                ::close(client.fd);
                open.removeAt(i);
            }
        }
    }
    for (const Client& client : std::as_const(open))
        ::close(client.fd);
    return whole;
}

// Collects the log lines of every thread while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        // Set before the handler is installed, because another thread may log at once and handle()
        // uses this pointer unchecked. The destructor goes the opposite way: first the old handler
        // back, then the pointer cleared.
        current = this;
        previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous);
        current = nullptr;
    }
    QStringList lines()
    {
        // Messages may come from the threads of the pool while the test asks for them, so both
        // sides lock. The caller gets a copy that later messages do not change.
        QMutexLocker locker(&mutex);
        return captured;
    }

private:
    // Messages end here and are not passed on to the previous handler, so while a capture lives
    // QTest neither prints them nor matches them against ignoreMessage.
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        QMutexLocker locker(&current->mutex);
        current->captured.append(message);
    }
    // The handler is a plain function and finds its object through this pointer. That allows one
    // capture at a time: an inner one would clear the pointer on its end while the outer one's
    // handler is active again.
    static inline LogCapture* current = nullptr;
    QtMessageHandler previous = nullptr;
    QMutex mutex;
    QStringList captured;
};

} // namespace

// One server lives from initTestCase to cleanupTestCase with its temporary root under base. Peers
// given base.path() or root() work in that same root, so server finds them through their lock
// files there. QTest runs the slots in the order they are declared, with each _data slot filling
// the table for the slot of its name. Since the root is shared, a test that plants entries removes
// them, and one that changes the setting or the environment puts it back.
class TestLocalServer : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed from the last to the first, so the server goes before the pool it
    // works with and before the folder that holds its root. Keep this order when adding members.
    std::unique_ptr<QTemporaryDir> settingsFolder;
    std::unique_ptr<SettingsHandler> settings;
    QTemporaryDir base;
    QThreadPool pool;
    std::unique_ptr<LocalServer> server;

    // An instance settles on its root when it is constructed. The setting can therefore go back to
    // base right after another instance was made, without moving that instance or the shared
    // server.
    void setTemporaryDirectory(const QString& value)
    {
        Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings"))
            .setValue(value);
    }
    QString root() const { return server->tempDirectory(); }
    // Makes an entry as an instance would leave it. A folder gets a file inside, so that its
    // removal has to be recursive. A QVERIFY that fails here leaves just this helper: the test is
    // marked failed but its caller goes on.
    void makeEntry(const QString& name, bool folder)
    {
        const QString path = root() + QLatin1Char('/') + name;
        if (folder) {
            QDir().mkpath(path);
            QFile inside(path + QStringLiteral("/data"));
            QVERIFY(inside.open(QIODevice::WriteOnly));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
    }
    bool exists(const QString& name) const
    {
        // exists() follows links and reports false for one whose target is gone; the second check
        // makes such a link count as present.
        return QFileInfo(root() + QLatin1Char('/') + name).exists()
            || QFileInfo(root() + QLatin1Char('/') + name).isSymLink();
    }
    // The number decides what the clean-up may remove: in cleanupOfOtherInstances the entries
    // registered with 0 go, while AutoSave.brw with 1 stays. Names are read as patterns, so the
    // last one covers numbered files such as AutoSave.7.brw.
    void registerProgramResources(LocalServer& target)
    {
        target.registerTempResource(QStringLiteral("imagecache"), 0);
        target.registerTempResource(QStringLiteral("copycache"), 0);
        target.registerTempResource(QStringLiteral("AutoSave.brw"), 1);
        target.registerTempResource(QStringLiteral("AutoSave.brw-journal"), 0);
        target.registerTempResource(QStringLiteral("AutoSave.brw.tmpbrw"), 0);
        target.registerTempResource(QStringLiteral("AutoSave\\.[0-9]+\\.brw"), 0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QFileInfo::exists(peerProgram));
        settingsFolder = std::make_unique<QTemporaryDir>();
        // The order of these steps matters: the settings file is named before the handler is made,
        // the handler is published before a setting is written, and the temporary directory is set
        // before the server is constructed, because the server picks its root then.
        SettingsHandler::setSettingsFilePath(settingsFolder->filePath(QStringLiteral("test.ini")));
        settings = std::make_unique<SettingsHandler>(QString::fromLatin1(brimlowVersion));
        settingsHandler = settings.get();
        setTemporaryDirectory(base.path());
        server = std::make_unique<LocalServer>(pool);
        registerProgramResources(*server);
    }

    void cleanupTestCase()
    {
        server.reset();
        settings.reset();
    }

    void temporaryRootAndSocketArePrivate()
    {
        QCOMPARE(root(), QDir(base.path()).absoluteFilePath(QStringLiteral("Brimlow")));
        // The length of the key goes into the socket paths; socketFolderFitsTheAddress reckons
        // with the same 32 characters.
        QCOMPARE(server->serverKey().size(), 32);
        QVERIFY(server->waitForLock());
        QVERIFY(QFile::exists(root() + QLatin1Char('/') + server->serverKey() + QStringLiteral(".lock")));
        // Held: another instance cannot take it.
        QLockFile other(root() + QLatin1Char('/') + server->serverKey() + QStringLiteral(".lock"));
        // A timeout of 0 asks once and does not wait for the lock to become free.
        QVERIFY(!other.tryLock(0));
        for (const QString& folder : { root(), LocalServer::socketFolder() }) {
            struct stat info;
            // lstat looks at the name itself, so a link in place of the folder would show its own
            // mode and not that of a private target. The mask leaves the nine permission bits,
            // dropping the file type.
            QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
            QCOMPARE(int(info.st_mode & 0777), 0700);
        }
        QVERIFY(QFileInfo(LocalServer::socketPath(server->serverKey())).exists());
    }

    void socketFolderFitsTheAddress_data()
    {
        QTest::addColumn<int>("runtimeLength");
        QTest::addColumn<int>("temporaryLength");
        QTest::addColumn<QString>("chosen");
        // The runtime folder's sockets add "/Brimlow/" and a 32-digit key: 65 bytes of folder fill
        // the 106 bytes a socket's path may have with Qt (the system's 107 less the room Qt keeps).
        QTest::newRow("runtime folder") << 20 << 20 << "runtime";
        QTest::newRow("runtime folder that just fits") << 65 << 20 << "runtime";
        // 66 + 9 + 32 makes 107, one more than allowed. The temporary folder with 20 characters
        // adds "/Brimlow-", the user id and "/" before the key, and stays far below the limit.
        QTest::newRow("runtime folder a byte too long") << 66 << 20 << "temporary";
        // A length of 0 means that no runtime folder is given. The temporary folder alone cannot
        // do: 90, 9 for "/Brimlow-", at least 1 for the user id, 1 for the slash and 32 for the
        // key make 133 or more.
        QTest::newRow("no runtime folder, long temporary folder") << 0 << 90 << "system";
        QTest::newRow("both too long") << 120 << 120 << "system";
    }

    // A folder whose sockets could not be listened on would leave the instance unreachable ("Name
    // error"): a long folder gives way to a shorter one.
    void socketFolderFitsTheAddress()
    {
        QFETCH(int, runtimeLength);
        QFETCH(int, temporaryLength);
        QFETCH(QString, chosen);
        // Folders of an exact path length, made of segments of at most 50 bytes.
        const auto folderOfLength = [](const QString& start, int length) {
            QString path = start;
            while (path.size() < length) {
                // One byte of the remaining length goes to the slash. From a start of 16 bytes to
                // 90, 74 are missing: the first round adds a slash and 50 letters, which makes 67,
                // the second a slash and 22, which makes 90. With a single byte missing the result
                // would be one too long, which the size checks after the calls catch.
                const int segment = std::min(50, int(length - path.size()) - 1);
                path += QLatin1Char('/') + QString(std::max(1, segment), QLatin1Char('d'));
            }
            // The folders are open to their owner alone. If one cannot be made, the empty string
            // fails the size checks below, so the test stops there and does not go on with a wrong
            // path.
            return QDir().mkpath(path) && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                          | QFileDevice::ExeOwner)
                ? path
                : QString();
        };
        // Placed directly under /tmp, whatever TMPDIR says, because the start of the path has to
        // be shorter than the shortest length asked for.
        QTemporaryDir tree(QStringLiteral("/tmp/bl-XXXXXX"));
        QVERIFY(tree.isValid());
        const QString runtime = runtimeLength > 0 ? folderOfLength(tree.filePath(QStringLiteral("r")), runtimeLength) : QString();
        const QString temporary = folderOfLength(tree.filePath(QStringLiteral("t")), temporaryLength);
        QVERIFY(runtimeLength == 0 || runtime.size() == runtimeLength);
        QCOMPARE(temporary.size(), temporaryLength);

        const QString shared = QStringLiteral("/tmp/Brimlow-%0").arg(::geteuid());
        const bool sharedExisted = QFileInfo::exists(shared);
        const QString folder = LocalServer::chooseSocketFolder(runtime, temporary);
        // The shared folder lies outside the sandbox and may belong to a running instance, so it
        // is removed just when this test brought it about. rmdir takes an empty folder and nothing
        // else. The guard also runs when a check returns early, and after listener and client,
        // which are declared later, have gone.
        const auto removeShared = qScopeGuard([&] {
            if (!sharedExisted)
                QDir().rmdir(shared);
        });
        if (chosen == QLatin1String("runtime"))
            QCOMPARE(folder, runtime + QStringLiteral("/Brimlow"));
        else if (chosen == QLatin1String("temporary"))
            QCOMPARE(folder, temporary + QStringLiteral("/Brimlow-%0").arg(::geteuid()));
        else
            QCOMPARE(folder, shared);

        // A socket of the longest key listens and answers there.
        const QString path = folder + QLatin1Char('/') + QString(32, QLatin1Char('f'));
        // The limit counts bytes, so the encoded name is measured and not the number of
        // characters.
        QVERIFY(QFile::encodeName(path).size() <= LocalServer::maxSocketPathLength());
        QLocalServer listener;
        QVERIFY2(listener.listen(path), qPrintable(listener.errorString()));
        QLocalSocket client;
        client.connectToServer(path);
        // This succeeds although the listener accepts nothing: the system completes the connection
        // as soon as it is in the listener's queue.
        QVERIFY(client.waitForConnected(5000));
        client.disconnectFromServer();
        listener.close();
        QFile::remove(path);
    }

    void temporaryRootChoice_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("underSetting");
        QTest::newRow("existing folder") << "folder" << true;
        QTest::newRow("cannot be created") << "under a file" << false;
        QTest::newRow("name taken by a link") << "link" << false;
        QTest::newRow("name taken by a file") << "file" << false;
        QTest::newRow("empty setting") << "empty" << false;
        // Taken as it was, a relative name made the folder under the working folder.
        QTest::newRow("relative name") << "relative" << false;
    }

    void temporaryRootChoice()
    {
        QFETCH(QString, kind);
        QFETCH(bool, underSetting);
        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        QString value = folder.path();
        // No folder can be made below a regular file, whatever rights the user running the tests
        // has.
        if (kind == QLatin1String("under a file")) {
            QFile blocker(folder.filePath(QStringLiteral("blocker")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            value = blocker.fileName() + QStringLiteral("/deeper");
        } else if (kind == QLatin1String("link")) {
            // The link takes the very name the server would use for its root. elsewhere, to which
            // it leads, has to stay empty to the end.
            QVERIFY(QFile::link(elsewhere.path(), folder.filePath(QStringLiteral("Brimlow"))));
        } else if (kind == QLatin1String("file")) {
            QFile taken(folder.filePath(QStringLiteral("Brimlow")));
            QVERIFY(taken.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("empty")) {
            value.clear();
        } else if (kind == QLatin1String("relative")) {
            value = QStringLiteral("perhaps");
        }
        // Has to come before the server is constructed, and so do the expected messages.
        // ignoreMessage not only silences a warning but demands it: QTest fails a test whose
        // expected message did not come. The empty setting and the usable folder expect none.
        setTemporaryDirectory(value);
        if (kind == QLatin1String("relative"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The setting General Settings/TemporaryDirectory was "
                                                                  "read as \"perhaps\", which does not fit it"));
        else if (!value.isEmpty() && kind != QLatin1String("folder"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to create temporary directory '"));
        LocalServer other(pool);
        // Put back before the first check, since a failing check returns from the test and would
        // leave the wrong folder to all that follow.
        setTemporaryDirectory(base.path());
        // The fallback lies under QDir::tempPath(), which main() points at the sandbox through
        // TMPDIR.
        const QString expected = underSetting
            ? folder.filePath(QStringLiteral("Brimlow"))
            : QDir::tempPath() + QStringLiteral("/Brimlow-%0").arg(::geteuid());
        QCOMPARE(other.tempDirectory(), expected);
        QVERIFY(!QFileInfo::exists(QStringLiteral("perhaps")));
        // Nothing of the instance went through the planted link.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // A TMPDIR that names a missing folder gave an empty temporary path, and the instance made its
    // fresh folder at the root of the file system: it takes the system's temporary folder instead.
    void temporaryRootWithMissingTmpdir()
    {
        QTemporaryDir folder;
        const QString missing = folder.filePath(QStringLiteral("gone"));
        const QString shared = QStringLiteral("/tmp/Brimlow-%0").arg(::geteuid());
        const bool sharedExisted = QFileInfo::exists(shared);
        // An empty TMPDIR counts as none, as an unset one does.
        auto restore = qScopeGuard([this, saved = qgetenv("TMPDIR")] {
            qputenv("TMPDIR", saved);
            setTemporaryDirectory(base.path());
        });
        // This changes the environment of the whole process, which later peers inherit as well.
        // The guard above saved the old value when it was made and restores it on every way out.
        qputenv("TMPDIR", QFile::encodeName(missing));
        setTemporaryDirectory(QString());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The temporary folder '.*/gone' that TMPDIR names cannot "
                                                              "be used \\(No such file or directory\\)"));
        // The names in the root of the file system, hidden ones included, are compared before and
        // after, which shows a folder made in the wrong place whatever it is called.
        const QStringList rootBefore = QDir::root().entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
        {
            // A scope of its own, so that the instance has ended before its folder is removed
            // below.
            LocalServer other(pool);
            QCOMPARE(other.tempDirectory(), shared);
        }
        QCOMPARE(QDir::root().entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), rootBefore);
        QVERIFY(!QFileInfo::exists(missing));
        // If the folder was there before, it may hold the data of other instances and is left as
        // it is.
        if (!sharedExisted)
            QDir(shared).removeRecursively();
    }

    void getTempFolderOfUnregisteredResourceWarns()
    {
        // An unregistered name still gets a path, built like the others: root, key, underscore,
        // name.
        const QString expected = root() + QLatin1Char('/') + server->serverKey() + QStringLiteral("_unknown");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Getting temp folder for unregistered resource"));
        QCOMPARE(server->getTempFolder(QStringLiteral("unknown")), expected);
        // Expected a second time because the warning comes with each call, not just with the first
        // for a name.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Getting temp folder for unregistered resource"));
        QCOMPARE(server->getTempFolder(QStringLiteral("unknown")), expected);
        QCOMPARE(server->getTempFolder(QStringLiteral("imagecache")),
                 root() + QLatin1Char('/') + server->serverKey() + QStringLiteral("_imagecache"));
    }

    void cleanupWhileEntriesChangeUnderIt()
    {
        // Other instances add, touch and remove entries while this one lists them by age.
        std::atomic<bool> stop = false;
        const QString folder = root();
        QThread* churn = QThread::create([&stop, folder]() {
            int n = 0;
            const QDateTime now = QDateTime::currentDateTime();
            while (!stop.load()) {
                // Forty names are used in turn, so the same entries keep appearing, changing and
                // vanishing. Each looks like the image cache of an instance that holds no lock,
                // which makes it a candidate for the clean-up.
                const QString name = folder + QStringLiteral("/churn%1_imagecache").arg(n % 40);
                QFile file(name);
                if (file.open(QIODevice::WriteOnly)) {
                    // Spreads the ages around the present so that the order by time keeps
                    // changing: n = 1 gives 7919 % 600 - 300 = -181 seconds, n = 2 gives -62.
                    file.setFileTime(now.addSecs((n * 7919) % 600 - 300), QFileDevice::FileModificationTime);
                    file.close();
                }
                // Every third round removes an entry, picked by another step than the one that
                // writes: at n = 3, churn3 is written and churn39 removed.
                if (n % 3 == 0)
                    QFile::remove(folder + QStringLiteral("/churn%1_imagecache").arg((n * 13) % 40));
                ++n;
            }
        });
        churn->start();
        for (int i = 0; i < 300; ++i) {
            server->cleanupStaleData();
            QVERIFY(!server->otherServerKeys().contains(server->serverKey()));
        }
        // The thread has to end before its object is deleted and before the leftovers are listed,
        // or it would make new ones behind the listing. The wait for the pool has no time limit
        // and lets removals still under way finish.
        stop = true;
        churn->wait();
        delete churn;
        pool.waitForDone(-1);
        for (const QString& name : QDir(root()).entryList({ QStringLiteral("churn*") }, QDir::Files))
            QFile::remove(root() + QLatin1Char('/') + name);
    }

    // The program's own instance takes its lock on a worker: other instances find it all the same,
    // and it goes with the instance.
    void lockTakenOnWorker()
    {
        // Kept outside the block because it is checked once the instance is gone.
        QString path;
        {
            LocalServer instance(pool, LocalServer::LockTaking::OnWorker);
            // With the lock taken on a worker it need not be there when the constructor returns;
            // the checks below depend on this wait.
            QVERIFY(instance.waitForLock());
            path = root() + QLatin1Char('/') + instance.serverKey() + QStringLiteral(".lock");
            QLockFile other(path);
            QVERIFY(!other.tryLock(0));
            QVERIFY(server->otherServerKeys().contains(instance.serverKey()));
        }
        QVERIFY(!QFile::exists(path));
    }

    void otherKeysNewestFirst()
    {
        LocalServer second(pool);
        LocalServer third(pool);
        // Lock files made within one clock tick would sort either way: give them distinct ages.
        const QDateTime now = QDateTime::currentDateTime();
        int age = 3;
        for (LocalServer* s : { server.get(), &second, &third }) {
            QFile lock(root() + QLatin1Char('/') + s->serverKey() + QStringLiteral(".lock"));
            QVERIFY(lock.open(QIODevice::ReadWrite));
            // Opening for reading and writing does not empty the file, so the lock's contents stay
            // while its time changes. Ages are 3 minutes for server, 2 for second and 1 for third,
            // so third sees second before server.
            QVERIFY(lock.setFileTime(now.addSecs(-60 * age--), QFileDevice::FileModificationTime));
        }
        QCOMPARE(third.otherServerKeys(), QStringList({ second.serverKey(), server->serverKey() }));
        QCOMPARE(server->otherServerKeys(), QStringList({ third.serverKey(), second.serverKey() }));
        QCOMPARE(second.otherInstanceCount(), 2);
    }

    void blockingSends_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("toAll");
        QTest::addColumn<int>("replies");
        QTest::addColumn<int>("peersReached");
        QTest::newRow("echo to all") << "echo" << true << 2 << 2;
        QTest::newRow("echo to the first") << "echo" << false << 1 << 1;
        // An instance that takes the command without answering still counts as the first: the send
        // does not move on to the next one, so one peer is reached and no reply arrives.
        QTest::newRow("to the first even without a reply") << "quiet" << false << 0 << 1;
    }

    void blockingSends()
    {
        QFETCH(QString, command);
        QFETCH(bool, toAll);
        QFETCH(int, replies);
        QFETCH(int, peersReached);
        Peer older({ QStringLiteral("instance"), base.path() });
        Peer newer({ QStringLiteral("instance"), base.path() });
        QVERIFY(!older.key.isEmpty() && !newer.key.isEmpty());
        QFile lock(root() + QLatin1Char('/') + older.key + QStringLiteral(".lock"));
        QVERIFY(lock.open(QIODevice::ReadWrite));
        // Both peers may have made their locks within one clock tick. Moving this one back a
        // minute settles which is the newest, and so which one a send to the first has to reach.
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));

        // One message is enough because the only row with fewer replies than peers reaches a
        // single peer.
        if (replies < peersReached)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Expected response data from other "
                                                                         "instance for '%0' but received nothing")
                                                              .arg(command)));
        QList<QByteArray> received;
        // The call blocks, so the replies are complete when it returns and can be compared without
        // an event loop. The callback runs once for each instance that answered.
        const bool sent = server->sendCommand(command, "hello", 5000, toAll,
                                              [&received](QByteArray data) { received.append(data); });
        QVERIFY(sent);
        QCOMPARE(received, QList<QByteArray>(replies, "hello"));
        // Both peers end before their logs are read, so that no line is still on its way.
        newer.stop();
        older.stop();
        const QString receivedLine = QStringLiteral("Received command: \"%0\"").arg(command);
        QCOMPARE(int(newer.log().contains(receivedLine)) + int(older.log().contains(receivedLine)), peersReached);
        // Newest instance first.
        QVERIFY(newer.log().contains(receivedLine));
    }

    void blockingSendFailures_data()
    {
        QTest::addColumn<QString>("peerKind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("warning");
        QTest::newRow("unregistered command")
            << "instance" << "nosuch" << true
            << "Expected response data from other instance for 'nosuch' but received nothing";
        QTest::newRow("closed without answer")
            << "instance" << "quiet" << true
            << "Expected response data from other instance for 'quiet' but received nothing";
        QTest::newRow("answer shorter than announced")
            << "short" << "anything" << true
            << "Expected response data from other instance for 'anything' but received incorrect size (12 expected, "
               "received 10)";
        QTest::newRow("answer announced beyond the limit")
            << "huge" << "anything" << true
            << "Expected response data from other instance for 'anything' but received incorrect size (2147483647 "
               "expected, received 10)";
        QTest::newRow("nobody listening") << "mute" << "echo" << false << QString();
    }

    void blockingSendFailures()
    {
        QFETCH(QString, peerKind);
        QFETCH(QString, command);
        QFETCH(bool, connected);
        QFETCH(QString, warning);
        // The time in milliseconds as a hexadecimal number, filled up with zeros to the 32
        // characters of a real key. A raw peer is told its key, while an instance makes its own
        // and reports it.
        const QString rawKey = QStringLiteral("%0").arg(QDateTime::currentMSecsSinceEpoch(), 32, 16, QLatin1Char('0'));
        Peer peer(peerKind == QLatin1String("instance")
                      ? QStringList { QStringLiteral("instance"), base.path() }
                      : QStringList { QStringLiteral("raw"), root(), rawKey, peerKind });
        QVERIFY(!peer.key.isEmpty());
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        bool called = false;
        // The result tells whether a connection came about, not whether an answer did: the rows
        // with a wrong or missing answer expect true here and still find the callback not called.
        QCOMPARE(LocalServer::sendCommandTo(peer.key, command, "data", 5000, [&called](QByteArray) { called = true; }),
                 connected);
        QVERIFY(!called);
        // An unknown command is logged by the peer that receives it, which shows that the request
        // arrived and was not lost on the way.
        if (command == QLatin1String("nosuch")) {
            peer.stop();
            QVERIFY(peer.log().contains(QStringLiteral("Received command: \"nosuch\"")));
        }
    }

    void asyncExchanges_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("frameSize");
        QTest::newRow("one frame") << 1 << 10;
        QTest::newRow("several frames asked for with next") << 5 << 3000;
        QTest::newRow("frames larger than a socket buffer") << 3 << 2 * 1024 * 1024;
    }

    void asyncExchanges()
    {
        QFETCH(int, frames);
        QFETCH(int, frameSize);
        Peer peer({ QStringLiteral("instance"), base.path() });
        QVERIFY(!peer.key.isEmpty());
        QObject context;
        QList<QByteArray> received;
        bool done = false;
        // The first answer comes through this callback together with the handler of the
        // connection; later frames come through the handler's readDone signal. That is why take is
        // both connected to the signal and called directly for the first frame.
        server->sendCommandAsync(
            peer.key, QStringLiteral("stream"), streamRequest(frames, frameSize), &context,
            [&](QByteArray data, LocalCommandHandler* handler) {
                QVERIFY(handler);
                // The handler is captured by value because it is a parameter of the outer
                // callback, which has returned by the time later frames arrive. received and done
                // belong to the test and outlive the exchange.
                auto take = [&received, handler, frames](const QByteArray& frame) {
                    received.append(frame);
                    if (received.size() < frames)
                        handler->write("next");
                    else
                        handler->finish();
                };
                // With the handler itself as the receiver, the connection ends with it. take asks
                // for the next frame until the count is reached and then finishes: with 5 frames
                // it writes "next" four times.
                QObject::connect(handler, &LocalCommandHandler::readDone, handler, take);
                QObject::connect(handler, &LocalCommandHandler::done, &context, [&done]() { done = true; });
                take(data);
            });
        QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
        QCOMPARE(received.size(), frames);
        // Frame i is filled with the letter 'a' + i, so a lost, repeated or swapped frame shows as
        // a wrong letter.
        for (int i = 0; i < frames; ++i)
            QCOMPARE(received[i], QByteArray(frameSize, char('a' + i)));
        peer.stop();
        // The peer expected the close after its last frame.
        QVERIFY2(!peer.log().contains(QStringLiteral("failed")), qPrintable(peer.log()));
    }

    void commandRaisesTheFrameLimitForItsData_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        // The answer is the number of bytes that arrived: 12 * 1024 * 1024. An empty answer in the
        // other row means that the large frame was refused.
        QTest::newRow("raised") << QByteArray("raise") << QByteArray("12582912");
        QTest::newRow("left at the request's limit") << QByteArray("keep") << QByteArray();
    }

    void commandRaisesTheFrameLimitForItsData()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        Peer peer({ QStringLiteral("instance"), base.path() });
        QVERIFY(!peer.key.isEmpty());
        QObject context;
        QByteArray received;
        bool done = false;
        // When the peer refuses the frame, this side sees the connection fail, and the warning of
        // that is demanded here.
        if (answer.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Communication with another Brimlow instance failed"));
        server->sendCommandAsync(peer.key, QStringLiteral("sink"), request, &context,
                                 [&](QByteArray data, LocalCommandHandler* handler) {
                                     QCOMPARE(data, QByteArray("ready"));
                                     // Both connections are made before the large frame is
                                     // written, so the answer and the end cannot slip past them.
                                     QObject::connect(handler, &LocalCommandHandler::readDone, handler,
                                                      [&received, handler](const QByteArray& frame) {
                                                          received = frame;
                                                          handler->finish();
                                                      });
                                     QObject::connect(handler, &LocalCommandHandler::done, &context,
                                                      [&done]() { done = true; });
                                     handler->write(QByteArray(12 * 1024 * 1024, 'z'));
                                 });
        QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
        QCOMPARE(received, answer);
        peer.stop();
        // Ties the outcome to its cause: the peer has to have logged the refusal exactly when no
        // answer came.
        QCOMPARE(peer.log().contains(QStringLiteral("Refused a message of 12582912 bytes.")), answer.isEmpty());
    }

    void asyncSendToUnlistedKeyAnswersAtOnce()
    {
        QObject context;
        int calls = 0;
        // The callback has to run before the call returns, since no event loop runs before the
        // count is checked. The null handler tells the caller that there is no connection to write
        // to or to finish.
        server->sendCommandAsync(QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("echo"), "x",
                                 &context, [&calls](QByteArray data, LocalCommandHandler* handler) {
                                     QVERIFY(data.isEmpty());
                                     QVERIFY(!handler);
                                     ++calls;
                                 });
        QCOMPARE(calls, 1);
    }

    void silentPeerTimesOut_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("nothing") << QByteArray();
        // The length is given because the text consists of zero bytes and would otherwise count as
        // empty.
        QTest::newRow("part of a header") << QByteArray("\0\0", 2);
        // The header announces 100 bytes and 10 follow, so the peer waits inside a frame and not
        // just for its start.
        QTest::newRow("part of a frame") << beHeader(100) + QByteArray(10, 'x');
    }

    void silentPeerTimesOut()
    {
        QFETCH(QByteArray, sent);
        Peer peer({ QStringLiteral("instance"), base.path(), QStringLiteral("200") });
        QVERIFY(!peer.key.isEmpty());
        QLocalSocket socket;
        socket.connectToServer(LocalServer::socketPath(peer.key));
        QVERIFY(socket.waitForConnected(5000));
        if (!sent.isEmpty()) {
            socket.write(sent);
            QVERIFY(socket.waitForBytesWritten(5000));
        }
        // The peer may already have closed while the bytes were being written. waitForDisconnected
        // reports false for a socket that is not connected, so the state is looked at first.
        QVERIFY(socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(20000));
        peer.stop();
        QVERIFY(peer.log().contains(
            QStringLiteral("Communication with another Brimlow instance failed: No response within timeout limit.")));
    }

    void hostileFramesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("answered");
        const QByteArray echo = localRequestPayload(QStringLiteral("echo"), "hello");
        // A name consists of two-byte characters, so a length of 3 bytes cannot be right even
        // though 3 bytes follow.
        QByteArray oddName = beHeader(3) + "abc";
        QByteArray longName = localRequestPayload(QString(localMaxCommandNameLength + 1, QLatin1Char('e')), "x");
        // The frame around it is in order; it is the length inside that claims 400 bytes where 8
        // follow. The rows thus test two lengths, that of the frame and that of the name.
        QByteArray nameBeyondPayload = beHeader(400) + QByteArray(8, '\0');
        QTest::newRow("length far beyond the limit") << beHeader(0x7fffffff) + QByteArray(64, 'x') << false;
        QTest::newRow("length just beyond the limit") << beHeader(localRequestFrameLimit + 1) << false;
        // A valid echo follows the empty frame and still gets no answer: the refusal ends the
        // connection and does not skip to the next frame.
        QTest::newRow("length zero") << beHeader(0) + frameLocalMessage(echo) << false;
        QTest::newRow("name of odd length") << frameLocalMessage(oddName) << false;
        QTest::newRow("name beyond the payload") << frameLocalMessage(nameBeyondPayload) << false;
        QTest::newRow("name too long") << frameLocalMessage(longName) << false;
        // QDataStream writes this length for a null string, so it means no name at all and not a
        // very long one.
        QTest::newRow("null name") << frameLocalMessage(beHeader(0xffffffff)) << false;
        QTest::newRow("random bytes") << QByteArray::fromHex("00000010deadbeef0102030405060708090a0b0c") << false;
        QTest::newRow("valid request") << frameLocalMessage(echo) << true;
        // The frame behind the request draws no second answer: the test expects exactly one reply
        // frame here too.
        QTest::newRow("valid request with a frame behind it") << frameLocalMessage(echo) + frameLocalMessage("more")
                                                              << true;
    }

    void hostileFramesAreRefused()
    {
        QFETCH(QByteArray, sent);
        QFETCH(bool, answered);
        Peer peer({ QStringLiteral("instance"), base.path() });
        QVERIFY(!peer.key.isEmpty());
        QLocalSocket socket;
        socket.connectToServer(LocalServer::socketPath(peer.key));
        QVERIFY(socket.waitForConnected(5000));
        socket.write(sent);
        QVERIFY(socket.waitForBytesWritten(5000));
        QByteArray reply;
        // A full answer has 9 bytes, 4 for the length and 5 for "hello". The loop also ends when
        // the peer closes, and what arrived with the close is collected after it.
        while (socket.state() == QLocalSocket::ConnectedState && reply.size() < 9 && socket.waitForReadyRead(10000))
            reply += socket.readAll();
        reply += socket.readAll();
        QCOMPARE(reply, answered ? frameLocalMessage("hello") : QByteArray());
        // The instance lives on and still serves.
        QVERIFY(peer.running());
        QByteArray echoed;
        QVERIFY(LocalServer::sendCommandTo(peer.key, QStringLiteral("echo"), "again", 5000,
                                           [&echoed](QByteArray data) { echoed = data; }));
        QCOMPARE(echoed, QByteArray("again"));
    }

    // Many clients that each send a request of the largest size: the instance holds little more
    // than its budget for them, also when they come one after another to a command that takes its
    // time, its event loop keeps turning, it says so in a line or two rather than one a
    // connection, it serves the next instance afterwards and gives back what the flood took.
    void floodOfLargeRequests_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("atOnce");
        // A hundred requests of the largest size at once always pass the budget; one after another,
        // whether any waits long enough to be refused depends on how fast the sender is against
        // the instance (under a sanitizer, often none does).
        QTest::addColumn<bool>("mustRefuse");
        QTest::newRow("all at once") << QStringLiteral("quiet") << 100 << true;
        QTest::newRow("one after another, handled slowly") << QStringLiteral("slow") << 1 << false;
    }

    void floodOfLargeRequests()
    {
        QFETCH(QString, command);
        QFETCH(int, atOnce);
        QFETCH(bool, mustRefuse);
        Peer peer({ QStringLiteral("instance"), base.path() });
        QVERIFY(!peer.key.isEmpty());
        const qint64 pid = peer.process.processId();
        // Asks the peer for its "stall" figure, a number sent as text. No answer gives -1, which
        // keeps it apart from a real figure of 0.
        const auto longestStall = [&peer]() {
            QByteArray reply;
            LocalServer::sendCommandTo(peer.key, QStringLiteral("stall"), {}, 10000,
                                       [&reply](QByteArray data) { reply = data; });
            return reply.isEmpty() ? qint64(-1) : reply.toLongLong();
        };
        // A first answer shows that the peer serves before its memory is measured as the starting
        // point.
        QVERIFY(longestStall() >= 0);
        const qint64 before = processMemoryKiB(pid, "VmRSS:");
        QVERIFY(before > 0);

        QByteArray request = localRequestPayload(command, {});
        // Fills the request up to exactly the limit, the largest size that is still accepted; one
        // byte more is refused in hostileFramesAreRefused. The frame's own 4 length bytes do not
        // count towards it.
        request += QByteArray(qsizetype(localRequestFrameLimit) - request.size(), 'f');
        const QByteArray frame = frameLocalMessage(request);
        constexpr int clients = 100;
        int whole = 0;
        // The thread writes whole and the test reads it after the join, so the variable needs no
        // lock.
        std::thread flood([&]() { whole = floodSocket(LocalServer::socketPath(peer.key), clients, atOnce, frame); });
        flood.join();

        // The peak is kept by the system, so it can be read after the flood and still covers the
        // worst moment during it.
        const qint64 peakGrowthMiB = (processMemoryKiB(pid, "VmHWM:") - before) / 1024;
        qInfo("%d of %d clients sent their request whole; the instance grew by %lld MiB at most", whole, clients,
              peakGrowthMiB);
        QVERIFY2(peakGrowthMiB < 256, qPrintable(QString::number(peakGrowthMiB)));
        // Refused while the requests taken in still wait for their command, answered after.
        qint64 stall = -1;
        // The condition also stores the figure. As long as the peer refuses, the call gives -1 and
        // is repeated, and the first real figure is the one checked next.
        QTRY_VERIFY_WITH_TIMEOUT((stall = longestStall()) >= 0, 20000);
        // Against a hang only: the old server froze for tens of seconds, while up to eight slow
        // requests taken in one turn legitimately hold the loop for some 800 ms.
        QVERIFY2(stall < 8000, qPrintable(QString::number(stall)));
        QByteArray echoed;
        QVERIFY(LocalServer::sendCommandTo(peer.key, QStringLiteral("echo"), "after", 5000,
                                           [&echoed](QByteArray data) { echoed = data; }));
        QCOMPARE(echoed, QByteArray("after"));
        // What the flood took goes back once it is over.
        QTRY_VERIFY2_WITH_TIMEOUT((processMemoryKiB(pid, "VmRSS:") - before) / 1024 < 32,
                                  qPrintable(QString::number((processMemoryKiB(pid, "VmRSS:") - before) / 1024)),
                                  10000);
        peer.stop();
        const QString log = peer.log();
        // Two kinds of lines count as refusals, single messages and whole connections. The upper
        // bound of 10 against 100 clients shows that they are not logged one by one.
        const qsizetype refusals = log.count(QStringLiteral("Refused a message of"))
            + log.count(QStringLiteral("Refused connections from other instances"));
        qInfo("%lld refusal lines", qint64(refusals));
        // Refusals are demanded just for the row that has to pass the budget; the upper bound
        // below holds for both.
        QVERIFY(!mustRefuse || refusals >= 1);
        QVERIFY2(refusals <= 10, qPrintable(QString::number(refusals)));
    }

    void trickledRequestIsAnswered()
    {
        Peer peer({ QStringLiteral("instance"), base.path() });
        QVERIFY(!peer.key.isEmpty());
        QLocalSocket socket;
        socket.connectToServer(LocalServer::socketPath(peer.key));
        QVERIFY(socket.waitForConnected(5000));
        const QByteArray frame = frameLocalMessage(localRequestPayload(QStringLiteral("echo"), "slowly"));
        // Each byte is pushed out before the next one, so the peer has to put together the length
        // as well as the request from single pieces.
        for (char byte : frame) {
            socket.write(&byte, 1);
            QVERIFY(socket.waitForBytesWritten(5000));
        }
        QByteArray reply;
        // The answer has 10 bytes: 4 for the length and 6 for "slowly".
        while (reply.size() < 10 && socket.waitForReadyRead(10000))
            reply += socket.readAll();
        QCOMPARE(reply, frameLocalMessage("slowly"));
    }

    void cleanupOfOtherInstances_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QStringList>("staying");
        QTest::addColumn<QStringList>("going");
        // These carry a registered name right after the underscore. "_imagecache.old" shows that
        // something may follow the name.
        const QStringList removable { QStringLiteral("_imagecache"), QStringLiteral("_AutoSave.brw-journal"),
                                      QStringLiteral("_AutoSave.7.brw"), QStringLiteral("_imagecache.old"),
                                      QStringLiteral("_copycache") };
        // Each stays for another reason: the first is registered with 1, the second is not
        // registered, the third has other characters before the registered name, and the last
        // lacks the underscore after the key.
        const QStringList kept { QStringLiteral("_AutoSave.brw"), QStringLiteral("_unregistered"),
                                 QStringLiteral("_1-AutoSave.brw-journal"), QStringLiteral("-no-separator") };
        QTest::newRow("killed") << "killed" << kept << (removable + QStringList { QStringLiteral(".lock") });
        // The lock file is expected to go here but is not listed in the next row, where the test
        // itself removes it beforehand.
        QTest::newRow("ended without lock file") << "no lock" << kept << removable;
        QTest::newRow("live") << "live" << (kept + removable + QStringList { QStringLiteral(".lock") })
                              << QStringList();
        // What protects the entries is the held lock, not whether the instance answers.
        QTest::newRow("lock held, no server") << "mute" << (kept + removable + QStringList { QStringLiteral(".lock") })
                                              << QStringList();
    }

    void cleanupOfOtherInstances()
    {
        QFETCH(QString, scenario);
        QFETCH(QStringList, staying);
        QFETCH(QStringList, going);
        // Filled up with 'f' where blockingSendFailures uses '0', so the two tests cannot produce
        // the same key.
        const QString muteKey = QStringLiteral("%0").arg(QDateTime::currentMSecsSinceEpoch(), 32, 16, QLatin1Char('f'));
        Peer peer(scenario == QLatin1String("mute")
                      ? QStringList { QStringLiteral("raw"), root(), muteKey, QStringLiteral("mute") }
                      : QStringList { QStringLiteral("instance"), base.path() });
        const QString key = peer.key;
        QVERIFY(!key.isEmpty());
        // Makes both the entries that stay and those that go. The lock file is left out because
        // the peer has made its own. Names with "cache" become folders, the others files.
        for (const QString& suffix : staying + going) {
            if (suffix != QLatin1String(".lock"))
                makeEntry(key + suffix, suffix.contains(QLatin1String("cache")));
        }
        // A stray name made of pattern characters must reach no instance's entries.
        makeEntry(QStringLiteral("*_x"), false);
        // A link goes, what it leads to stays.
        QTemporaryDir outside;
        QFile precious(outside.filePath(QStringLiteral("precious")));
        QVERIFY(precious.open(QIODevice::WriteOnly));
        precious.close();
        // The name matches the registered copycache, so the clean-up takes it for an entry of the
        // instance. It has to remove the link without following it to the file outside.
        QVERIFY(QFile::link(outside.path(), root() + QLatin1Char('/') + key + QStringLiteral("_copycache.link")));
        if (scenario == QLatin1String("killed") || scenario == QLatin1String("no lock"))
            peer.kill();
        if (scenario == QLatin1String("no lock"))
            QVERIFY(QFile::remove(root() + QLatin1Char('/') + key + QStringLiteral(".lock")));

        QStringList log;
        {
            LogCapture capture;
            server->cleanupStaleData();
            // Waits while the capture still lives, because removals run on the pool and log from
            // there.
            pool.waitForDone(-1);
            log = capture.lines();
        }
        for (const QString& suffix : staying)
            QVERIFY2(exists(key + suffix), qPrintable(key + suffix));
        for (const QString& suffix : going)
            QVERIFY2(!exists(key + suffix), qPrintable(key + suffix));
        // The scenarios in which nothing is to go are those with a held lock. There even the link
        // stays and no clean-up is logged.
        const bool removed = !going.isEmpty();
        QCOMPARE(exists(key + QStringLiteral("_copycache.link")), !removed);
        QVERIFY(QFile::exists(precious.fileName()));
        if (removed) {
            QVERIFY(log.contains(QStringLiteral("Cleaning up stale data from previous run: \"%0_imagecache\"").arg(key)));
            // The socket of a dead instance lies in another folder than its entries and has to go
            // with them.
            QVERIFY(!QFileInfo(LocalServer::socketPath(key)).exists());
        } else {
            QVERIFY(!log.join(QLatin1Char('\n')).contains(QStringLiteral("Cleaning up")));
        }
        // Our own entries are never touched.
        QVERIFY(QFile::exists(root() + QLatin1Char('/') + server->serverKey() + QStringLiteral(".lock")));
        peer.stop();
        // System entries are listed too, since a link whose target is gone would be left out
        // otherwise.
        const QStringList left = QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        for (const QString& name : left) {
            const QFileInfo info(root() + QLatin1Char('/') + name);
            if (!name.startsWith(key) && name != QLatin1String("*_x"))
                continue;
            // isDir() is also true for a link to a folder. Without the second check, removing
            // recursively would empty the folder the link leads to.
            if (info.isDir() && !info.isSymLink())
                QDir(info.filePath()).removeRecursively();
            else
                QFile::remove(info.filePath());
        }
    }

    void destroyedContextRemovesItsCommand()
    {
        auto context = std::make_unique<QObject>();
        // The context owns the command: once it is destroyed, the name is unknown to the server
        // again. The second send below then gets no answer, just as for a command that was never
        // registered.
        server->registerCommand(QStringLiteral("local"), context.get(), [](QByteArray data, LocalCommandHandler* h) {
            h->write(data + "!");
            Q_EMIT h->finishExpected();
        });
        // The server lives on this thread and needs its event loop to answer. A blocking send from
        // here would wait for itself, so it runs on another thread while qWaitFor keeps the events
        // going.
        auto send = [this]() -> QByteArray {
            QByteArray reply;
            bool finished = false;
            std::unique_ptr<QThread> thread(QThread::create([&]() {
                LocalServer::sendCommandTo(server->serverKey(), QStringLiteral("local"), "hi", 10000,
                                           [&reply](QByteArray data) { reply = data; });
            }));
            QObject::connect(thread.get(), &QThread::finished, [&finished]() { finished = true; });
            thread->start();
            if (!QTest::qWaitFor([&finished]() { return finished; }, 20000))
                qWarning("the send did not end");
            // Needed even after the warning, because the thread writes into reply, which is gone
            // when this function returns.
            thread->wait();
            return reply;
        };
        QCOMPARE(send(), QByteArray("hi!"));
        context.reset();
        QTest::ignoreMessage(QtWarningMsg, "Expected response data from other instance for 'local' but received nothing");
        QCOMPARE(send(), QByteArray());
    }

    void serverEndsWithConnectionsOpen()
    {
        auto instance = std::make_unique<LocalServer>(pool);
        // The command does nothing with its handler, neither answering nor finishing, so the
        // connection stays open until the server ends.
        instance->registerCommand(QStringLiteral("hold"), instance.get(), [](QByteArray, LocalCommandHandler*) {});
        QLocalSocket waiting;
        QLocalSocket holding;
        for (QLocalSocket* socket : { &waiting, &holding }) {
            socket->connectToServer(LocalServer::socketPath(instance->serverKey()));
            QVERIFY(socket->waitForConnected(5000));
        }
        // The two connections stand at different points: this one announces 100 bytes and sends
        // none, the other has its request handled and waits for an answer.
        waiting.write(beHeader(100));
        holding.write(frameLocalMessage(localRequestPayload(QStringLiteral("hold"), "x")));
        QVERIFY(waiting.waitForBytesWritten(5000) && holding.waitForBytesWritten(5000));
        // Runs the event loop so that the instance has taken in both before it is destroyed.
        QTest::qWait(50);
        // Ends quietly: no exchange failed, the program ended.
        QTest::failOnWarning(QRegularExpression("Communication with another Brimlow instance failed"));
        instance.reset();
        QVERIFY(holding.state() == QLocalSocket::UnconnectedState || holding.waitForDisconnected(5000));
    }

    void finishTwiceEndsOnce()
    {
        QObject parent;
        auto* socket = new QLocalSocket(&parent);
        auto* monitor = new SocketMonitor(&parent, socket);
        // The handler deletes itself later through the event loop, so the second finish() still
        // finds it alive. The pointer turns null on the deletion, which the last check waits for.
        QPointer<LocalCommandHandler> handler = new LocalCommandHandler(&parent, {}, monitor);
        QSignalSpy done(handler.data(), &LocalCommandHandler::done);
        handler->finish();
        handler->finish();
        QCOMPARE(done.size(), 1);
        QTRY_VERIFY(handler.isNull());
    }

    // Frames of every size side by side on one connection, as a peer may send them: each arrives
    // whole and in order, however the bytes are cut on the way, and a frame cut off by the peer
    // never arrives.
    void framesArriveWholeInOrder_data()
    {
        // The number of bytes written at a time; 0 stands for the whole stream in one write.
        QTest::addColumn<int>("piece");
        QTest::addColumn<bool>("cutOff");
        QTest::newRow("all at once") << 0 << false;
        QTest::newRow("in uneven pieces") << 70001 << false;
        QTest::newRow("in small pieces") << 4093 << false;
        QTest::newRow("cut off inside a large frame") << 65536 << true;
    }

    void framesArriveWholeInOrder()
    {
        QFETCH(int, piece);
        QFETCH(bool, cutOff);
        QLocalServer listener;
        // In the instances' socket folder, which is short enough for a socket whatever TMPDIR is.
        QVERIFY(listener.listen(LocalServer::socketPath(QUuid::createUuid().toString(QUuid::Id128))));
        QObject parent;
        auto* socket = new QLocalSocket(&parent);
        auto* monitor = new SocketMonitor(&parent, socket);
        // Raised because the largest frame below has more than 9 MiB, beyond what a request may
        // have.
        monitor->setFrameLimit(32 * 1024 * 1024);
        QList<QByteArray> received;
        bool failed = false;
        bool disconnected = false;
        connect(monitor, &SocketMonitor::finishedReading, &parent, [&](const QByteArray& data, bool success) {
            if (success)
                received.append(data);
            else
                failed = true;
        });
        connect(monitor, &SocketMonitor::disconnected, &parent, [&disconnected]() { disconnected = true; });
        socket->connectToServer(listener.fullServerName());
        QVERIFY(listener.waitForNewConnection(5000));
        QLocalSocket* sender = listener.nextPendingConnection();
        QTRY_COMPARE(socket->state(), QLocalSocket::ConnectedState);

        // Large frames beside small ones, one beyond a request's limit, and a run of frames each a
        // little smaller than the last; each of bytes of its own.
        const QList<qsizetype> sizes { 300 * 1024, 10, 9 * 1024 * 1024 + 7, 256 * 1024, 3, 100 * 1024 + 3,
                                       1024 * 1024, 1024 * 1024 - 5, 1000 * 1024, 1000 * 1024 - 4097, 20 };
        QList<QByteArray> frames;
        QByteArray stream;
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            QByteArray frame(sizes[i], Qt::Uninitialized);
            // Frame i starts at i * 31 and goes on in steps of 7, modulo 251: frame 1 begins with
            // 31, 38, 45. As 251 divides none of the usual buffer sizes, bytes moved by a buffer's
            // length show up, and the different starts tell the frames apart.
            for (qsizetype j = 0; j < frame.size(); ++j)
                frame[j] = char((j * 7 + i * 31) % 251);
            frames.append(frame);
            stream += frameLocalMessage(frame);
        }
        // Cut off in the middle of the third frame, the one beyond a request's limit.
        if (cutOff)
            stream.truncate(frameLocalMessage(frames[0]).size() + frameLocalMessage(frames[1]).size() + 5 * 1024 * 1024);
        // The last piece may be shorter, since mid() stops at the end of the stream.
        const qsizetype step = piece > 0 ? piece : stream.size();
        for (qsizetype offset = 0; offset < stream.size(); offset += step) {
            sender->write(stream.mid(offset, step));
            // Sent before the next piece goes, so that the receiver finds frames cut here; both
            // ends run on this thread, so the receiver reads while the test waits.
            QTRY_COMPARE_WITH_TIMEOUT(sender->bytesToWrite(), qint64(0), 10000);
        }
        if (cutOff) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Communication with another Brimlow instance failed"));
            sender->disconnectFromServer();
            QTRY_VERIFY_WITH_TIMEOUT(disconnected, 10000);
            // The two whole frames before the cut still arrive; of the third, more than half of
            // whose bytes were sent, nothing does.
            QCOMPARE(received, frames.mid(0, 2));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(received.size(), frames.size(), 10000);
            for (qsizetype i = 0; i < frames.size(); ++i)
                QVERIFY2(received[i] == frames[i], qPrintable(QStringLiteral("frame %1").arg(i)));
            // The connection goes on after them: a small frame still arrives.
            sender->write(frameLocalMessage("tail"));
            QTRY_COMPARE(received.size(), frames.size() + 1);
            QCOMPARE(received.last(), QByteArray("tail"));
        }
        // Holds for the cut-off row too: a frame that breaks off is told through the warning and
        // the disconnected signal, not through finishedReading with a failure.
        QVERIFY(!failed);
    }

    void requestParsing_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("name and data") << localRequestPayload(QStringLiteral("openFiles"), "abc") << true
                                       << "openFiles" << QByteArray("abc");
        QTest::newRow("name only") << localRequestPayload(QStringLiteral("ping"), {}) << true << "ping" << QByteArray();
        QTest::newRow("empty") << QByteArray() << false << QString() << QByteArray();
        QTest::newRow("empty name") << localRequestPayload(QString(""), "x") << false << QString() << QByteArray();
        QTest::newRow("truncated length") << QByteArray("\0\0", 2) << false << QString() << QByteArray();
        // Of the 9 bytes kept, 4 give the name's length as 18 and 5 belong to the name, whose nine
        // characters take two bytes each.
        QTest::newRow("name cut short") << localRequestPayload(QStringLiteral("openFiles"), {}).left(9) << false
                                        << QString() << QByteArray();
    }

    void requestParsing()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, valid);
        QFETCH(QString, command);
        QFETCH(QByteArray, data);
        QString name;
        QByteArray rest;
        QCOMPARE(readLocalRequest(payload, &name, &rest), valid);
        // The results are compared for valid input alone; what the two variables hold after a
        // refusal is not laid down here.
        if (valid) {
            QCOMPARE(name, command);
            QCOMPARE(rest, data);
        }
    }

    void stringListParsing_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("list");
        QByteArray written;
        {
            // The stream version is fixed so that the expected bytes do not change with the Qt the
            // tests are built with. The block ends the stream before written is used.
            QDataStream out(&written, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_5_15);
            out << QStringList { QStringLiteral("/a b/c.png"), QString(), QStringLiteral("\"quoted\"") };
        }
        QTest::newRow("list") << written << true
                              << QStringList { QStringLiteral("/a b/c.png"), QString(), QStringLiteral("\"quoted\"") };
        // Announces 4294967280 texts with one empty text behind it. The count cannot be trusted
        // for making room in advance; it has to be checked against the data.
        QTest::newRow("count beyond the data") << beHeader(0xfffffff0) + beHeader(0) << false << QStringList();
        // The last text announces 16 bytes for its eight characters and 14 are left.
        QTest::newRow("text cut short") << written.left(written.size() - 2) << false << QStringList();
        QTest::newRow("no count") << QByteArray("\0", 1) << false << QStringList();
        QTest::newRow("empty list") << beHeader(0) << true << QStringList();
    }

    void stringListParsing()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, valid);
        QFETCH(QStringList, list);
        QStringList read;
        QCOMPARE(readLocalStringList(data, &read), valid);
        if (valid)
            QCOMPARE(read, list);
    }
};

int main(int argc, char** argv)
{
    // Everything of the run, sockets included, stays in a folder of its own.
    QTemporaryDir sandbox;
    // Has to come before the test object is made, because its member base is a temporary folder
    // that takes its place from TMPDIR. The peers inherit this variable and XDG_RUNTIME_DIR, so
    // they look for sockets where the test does.
    qputenv("TMPDIR", QFile::encodeName(sandbox.path()));
    QDir().mkpath(sandbox.filePath(QStringLiteral("run")));
    QFile::setPermissions(sandbox.filePath(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                        | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(sandbox.filePath(QStringLiteral("run"))));
    QCoreApplication app(argc, argv);
    // Made after the application object and destroyed before it; the sandbox, declared first, goes
    // last and takes along what the run left in it.
    TestLocalServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_localserver.moc"
