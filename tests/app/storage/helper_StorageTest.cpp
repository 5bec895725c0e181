/*
 * Gives storage tests their surroundings: a settings file and temporary folder of their own, a
 * serializer with its server, and ways to look at a database without going through that
 * serializer. StorageFixture points the temporary folder setting at its own directory before it
 * creates the serializer. Changes go in through the serializer, while PlainDb and rawExec open the
 * file on connections of their own and so see what has reached the disk. Further helpers run work
 * on another thread, measure how long a thread waited, read a child process line by line and make
 * chosen image inserts fail.
 */
#include "BrimlowVersion.h"
#include "helper_StorageTest.h"
#include "../../framework/core/helper_ThreadProcessorClock.h"

#include "core/Setting.h"
#include "core/SoftAssert.h"
#include "core/SettingsHandler.h"

#include <QAtomicInteger>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <sqlite3.h>

// The hook keeps references to both arguments, so they must outlive it. It may be called from any
// thread that asserts, so a reader of the messages should hold the mutex as well.
void recordAsserts(QStringList& messages, QMutex& mutex)
{
    messages.clear();
    setAssertHook([&messages, &mutex](const QString& message) {
        QMutexLocker locker(&mutex);
        messages.append(message);
    });
}

// A file that cannot be opened and an empty one both give an empty array.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool putBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Lengths are counted in encoded bytes, since path limits are. With a base of 6 bytes and 500
// wanted, the first two names take 240 bytes each, giving 247 and then 488 with their slashes, and
// the last takes 11 to reach 500. Each of the characters takes three bytes in UTF-8, and the x's
// fill what is left over. The level number and underscore go in even when less room remains, so
// the path can end a few bytes longer.
QString makeDeepFolder(const QString& base, int bytes)
{
    const QString characters = QStringLiteral("长路径的文件夹");
    QString folder = base;
    for (int level = 0; QFile::encodeName(folder).size() < bytes; ++level) {
        // 240 stays below the 255 bytes that common file systems allow for one name; the 1 is the
        // slash.
        const qsizetype room = std::min<qsizetype>(240, bytes - QFile::encodeName(folder).size() - 1);
        QString name = QStringLiteral("%1_").arg(level);
        for (int i = 0; QFile::encodeName(name).size() + 3 <= room; ++i)
            name += characters[i % characters.size()];
        while (QFile::encodeName(name).size() < room)
            name += QLatin1Char('x');
        folder += QLatin1Char('/') + name;
    }
    return QDir().mkpath(folder) ? folder : QString();
}

// Takes several statements at once. They stop at the first error, and what ran before it stays in
// effect unless the statements opened a transaction.
bool rawExec(const QString& path, const QByteArray& statements)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK;
    char* message = nullptr;
    ok = ok && sqlite3_exec(db, statements.constData(), nullptr, nullptr, &message) == SQLITE_OK;
    if (message) {
        qWarning() << message;
        sqlite3_free(message);
    }
    // Needed after a failed open too, as SQLite usually hands out a handle even then; closing a
    // null one does nothing.
    sqlite3_close(db);
    return ok;
}

// Blocks until fn has returned, so fn may write to the caller's locals. It must not wait for
// something the calling thread has to do, or neither would go on.
void runOnThread(const std::function<void()>& fn)
{
    std::unique_ptr<QThread> thread(QThread::create(fn));
    thread->start();
    thread->wait();
}

namespace {

// The time the calling thread has stood ready to run, from the second field of its schedstat.
qint64 threadReadyNs()
{
    QFile stats(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stats.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    // A line of "5000000 120000 42" gives 120000. A missing field is an empty text, which fails to
    // convert and gives -1.
    const qint64 ready = stats.readLine().split(' ').value(1).toLongLong(&ok);
    return ok ? ready : -1;
}

} // namespace

ThreadWaitClock::ThreadWaitClock()
    : m_readyStart(threadReadyNs())
{
    m_cpuStart = ThreadProcessorClock::nowNs();
    m_wall.start();
}

// Must be called on the thread that made the clock, because the ready time is read for the calling
// thread. Of 100 ms elapsed with 30 ms running and 20 ms ready to run, 50 ms were spent waiting.
// -1 means that the system does not tell the ready time.
qint64 ThreadWaitClock::waitedNs() const
{
    // The wall clock starts last and is read first, so the other two spans enclose it. The cost of
    // measuring can then make the wait look shorter, but not longer.
    const qint64 wall = m_wall.nsecsElapsed();
    const qint64 cpu = ThreadProcessorClock::nowNs() - m_cpuStart;
    const qint64 readyEnd = threadReadyNs();
    if (m_readyStart < 0 || readyEnd < 0)
        return -1;
    return wall - cpu - (readyEnd - m_readyStart);
}

// z is set to the id, so a test can tell from the row which write it came from. An error returns
// before the commit.
Result<EmptyResultType> writeItemRow(SceneSerializerSqlite& serializer, qint64 id, const QString& name)
{
    auto handle = serializer.openConnection(SceneSerializerSqlite::DBType::Memory,
                                            SceneSerializer::AccessMode::Write, nullptr, false);
    if (handle->error.isSet())
        return handle->error;
    const QSqlError error = runQuery(buildUpsertSql(QStringLiteral("items"), QStringLiteral("id"),
                                                    { QStringLiteral("name"), QStringLiteral("z") }),
                                     { id, name, double(id) }, handle->connection);
    if (error.type() != QSqlError::NoError)
        return sqliteErrorToResult(error, handle->connection.databaseName());
    return handle->commit();
}

Result<EmptyResultType> syncOffThread(SceneSerializerSqlite& serializer)
{
    Result<EmptyResultType> result;
    runOnThread([&]() { result = serializer.sync(true); });
    return result;
}

namespace {

QString uniqueConnectionName()
{
    // Connection names are shared by the whole process, and adding one that exists would replace
    // that connection. The counter is atomic so that threads can open databases at the same time.
    static QAtomicInteger<int> counter;
    return QStringLiteral("test plain %0").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

PlainDb::PlainDb(const QString& path, bool readOnly)
    : m_name(uniqueConnectionName())
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(path);
    if (readOnly)
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    m_db.open();
}

PlainDb::~PlainDb()
{
    m_db.close();
    // The member has to let go of the connection first; removeDatabase warns about one that is
    // still in use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

// A failed statement and one without rows both give an invalid value, which diskItemCount turns
// into -1.
QVariant PlainDb::scalar(const QString& statement)
{
    QSqlQuery query(m_db);
    if (!query.exec(statement) || !query.next())
        return QVariant();
    return query.value(0);
}

QStringList PlainDb::column(const QString& statement)
{
    QStringList values;
    QSqlQuery query(m_db);
    if (!query.exec(statement))
        return values;
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

bool PlainDb::exec(const QString& statement)
{
    QSqlQuery query(m_db);
    return query.exec(statement);
}

void useTemporaryRoot(const QString& folder)
{
    static QTemporaryDir settingsFolder;
    static std::unique_ptr<SettingsHandler> handler;
    // The handler is made once and serves every later fixture; only the folder changes per call.
    // The file path must be set before it is constructed. The settings folder is declared first
    // and therefore destroyed after the handler.
    if (!handler) {
        SettingsHandler::setSettingsFilePath(settingsFolder.filePath(QStringLiteral("storage-test.ini")));
        handler = std::make_unique<SettingsHandler>(QString::fromLatin1(brimlowVersion));
        settingsHandler = handler.get();
    }
    Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings")).setValue(folder);
}

StorageFixture::StorageFixture()
{
    useTemporaryRoot(dir.path());
    server = std::make_unique<LocalServer>(pool);
    serializer = std::make_unique<SceneSerializerSqlite>(*server);
}

StorageFixture::~StorageFixture()
{
    // The serializer refers to the server, so it goes first whatever the order of the members.
    serializer.reset();
}

// -1 means no file or no readable items table, 0 a table without rows. Items that are only in
// memory are not counted.
qint64 StorageFixture::diskItemCount()
{
    const QString path = serializer->tempDbPath();
    if (!QFile::exists(path))
        return -1;
    PlainDb plain(path, true);
    const QVariant count = plain.scalar(QStringLiteral("SELECT count(*) FROM items"));
    return count.isValid() ? count.toLongLong() : -1;
}

bool StorageFixture::diskHasItem(qint64 id)
{
    const QString path = serializer->tempDbPath();
    if (!QFile::exists(path))
        return false;
    PlainDb plain(path, true);
    return plain.scalar(QStringLiteral("SELECT count(*) FROM items WHERE id=%0").arg(id)).toLongLong() == 1;
}

// Returns when onLine gives false, when the child has ended or after about timeoutMs; one wait can
// add up to a second. Lines are cut before decoding, so a character split between two reads
// arrives whole. Text without a final newline is not passed on, and lines read after the one that
// stopped the loop are dropped.
void readChildLines(QProcess& child, const std::function<bool(const QString&)>& onLine, int timeoutMs)
{
    QByteArray pending;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (!child.waitForReadyRead(1000) && child.state() != QProcess::Running)
            return;
        pending += child.readAllStandardOutput();
        qsizetype end = -1;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            if (!onLine(line))
                return;
        }
    }
}

// Rows with these sources are put in first, so a later insert of the same source breaks the unique
// index. The blockers take ids upwards from blockerIds, which must lie above the ids of the images
// under test. Sources go into the statement as they are and must not contain a single quote.
bool refuseImageSources(DiskFixture& f, const QStringList& sources, qint64 blockerIds)
{
    if (!f.exec(QStringLiteral("CREATE UNIQUE INDEX refused_sources ON images(source)")))
        return false;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        if (!f.exec(QStringLiteral("INSERT INTO images (id, source, checksum, source_type) VALUES (%0, '%1', "
                                   "'blocker', 2)")
                        .arg(blockerIds + i)
                        .arg(sources.at(i))))
            return false;
    }
    return true;
}

int imageRowsBelow(DiskFixture& f, qint64 blockerIds, const QString& sourcePart)
{
    QString statement = QStringLiteral("SELECT count(*) FROM images WHERE id < %0").arg(blockerIds);
    // instr compares literally, so a percent sign or underscore in a path is no wildcard as it
    // would be with LIKE.
    if (!sourcePart.isEmpty())
        statement += QStringLiteral(" AND instr(source, '%0') > 0").arg(sourcePart);
    return f.scalar(statement).toInt();
}
