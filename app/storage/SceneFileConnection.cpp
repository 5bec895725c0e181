#include "storage/SceneFileConnection.h"

#include "storage/SceneDatabase.h"
#include "storage/StatementGuard.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

QMutex& mutexOf(SceneFileConnection::Kind kind)
{
    static QMutex editor;
    static QMutex validator;
    static QMutex reader;
    switch (kind) {
    case SceneFileConnection::Kind::Editor:
        return editor;
    case SceneFileConnection::Kind::Validator:
        return validator;
    case SceneFileConnection::Kind::Reader:
        break;
    }
    return reader;
}

QString nameOf(SceneFileConnection::Kind kind)
{
    switch (kind) {
    case SceneFileConnection::Kind::Editor:
        return QStringLiteral("Editor");
    case SceneFileConnection::Kind::Validator:
        return QStringLiteral("Validator");
    case SceneFileConnection::Kind::Reader:
        break;
    }
    return QStringLiteral("Reader");
}

// SQLite's lock bytes in every database file: a writer about to write holds the pending byte, one
// writing holds the shared range.
constexpr off_t pendingByte = 0x40000000;
constexpr off_t sharedFirst = pendingByte + 2;
constexpr off_t sharedSize = 510;

// 0, or the system's error number.
int setLock(int fd, off_t start, off_t length, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

// Takes the shared lock a reading SQLite connection takes, on a descriptor of its own: an immutable
// connection takes none, and would read a file that another program is writing. Locks of the open
// file description meet every other lock on the file, those of this process's connections too.
// Returns the descriptor that holds it; -1 when a writer holds the file (busy), or the file cannot
// be opened or locked at all (a file system without locks), which leaves the reading to SQLite.
int takeSharedLock(const QString& path, bool* busy)
{
    *busy = false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int error = setLock(fd, pendingByte, 1, F_RDLCK);
    if (error == 0) {
        error = setLock(fd, sharedFirst, sharedSize, F_RDLCK);
        setLock(fd, pendingByte, 1, F_UNLCK);
    }
    if (error != 0) {
        *busy = error == EAGAIN || error == EACCES;
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

SceneFileConnection::SceneFileConnection(Kind kind, const QString& path, Missing missing)
    : m_lock(&mutexOf(kind))
    , m_name(nameOf(kind))
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    const QString uri = sqliteFileUri(path);
    m_db.setDatabaseName(kind == Kind::Reader ? uri + QStringLiteral("?immutable=1") : uri);
    m_db.setConnectOptions(kind == Kind::Editor ? QStringLiteral("QSQLITE_OPEN_URI")
                                                : QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    if (missing == Missing::Refuse && !QFileInfo(path).isFile()) {
        m_openError = QSqlError(QStringLiteral("unable to open database file"), QString(), QSqlError::ConnectionError,
                                QString::number(SQLITE_CANTOPEN));
        return;
    }
    if (kind == Kind::Reader) {
        bool busy = false;
        m_lockFd = takeSharedLock(path, &busy);
        if (busy) {
            m_openError = QSqlError(QStringLiteral("database is locked"), QString(), QSqlError::ConnectionError,
                                    QString::number(SQLITE_BUSY));
            return;
        }
    }
    m_openError = StatementGuard::openUntrusted(m_db);
    // The editor writes to copies that nothing depends on yet: a scene's copy being opened, whose
    // file stays as it was, and a save's file before SaveFile syncs it whole and puts it in place.
    // Syncing each of its statements would only write out a large copy early, while the open or
    // save waits.
    if (kind == Kind::Editor && isOpen()) {
        if (sqlite3_exec(rawSqliteHandle(m_db), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr) != SQLITE_OK) {
            m_openError = QSqlError(QStringLiteral("Unable to set up the database"),
                                    QString::fromUtf8(sqlite3_errmsg(rawSqliteHandle(m_db))),
                                    QSqlError::ConnectionError, QString::number(sqlite3_errcode(rawSqliteHandle(m_db))));
            m_db.close();
        }
    }
}

SceneFileConnection::~SceneFileConnection()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}
