#include "storage/SceneFileConnection.h"

#include "storage/SceneDatabase.h"
#include "storage/StatementGuard.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace {

QMutex& mutexOf(SceneFileConnection::Kind kind)
{
    static QMutex editor;
    static QMutex validator;
    return kind == SceneFileConnection::Kind::Editor ? editor : validator;
}

} // namespace

SceneFileConnection::SceneFileConnection(Kind kind, const QString& path, Missing missing)
    : m_lock(&mutexOf(kind))
    , m_name(kind == Kind::Editor ? QStringLiteral("Editor") : QStringLiteral("Validator"))
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(sqliteFileUri(path));
    m_db.setConnectOptions(kind == Kind::Editor ? QStringLiteral("QSQLITE_OPEN_URI")
                                                : QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    if (missing == Missing::Refuse && !QFileInfo(path).isFile()) {
        m_openError = QSqlError(QStringLiteral("unable to open database file"), QString(), QSqlError::ConnectionError,
                                QString::number(SQLITE_CANTOPEN));
        return;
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
}
