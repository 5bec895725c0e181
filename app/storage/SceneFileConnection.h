#pragma once

#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>

// A connection to a scene file, opened untrusted (see StatementGuard) under the process-wide
// connection name of its kind. One thread at a time holds each name, for as long as
// the object lives; when it goes, the connection is closed and its name removed. A statement guard
// that bounds the work belongs before it, so that it bounds the checks of the opening too.
class SceneFileConnection
{
public:
    enum class Kind {
        // Reads and writes.
        Editor,
        // Reads only, with the file's journal: for the program's own databases.
        Validator,
        // Reads only a file from outside (one the user names): opened immutable, so that its side
        // files (a journal, a write-ahead log and its index) are neither read nor created and the
        // file is not locked. A journal planted beside a scene is not applied, and nothing is
        // left in the user's folder.
        Reader,
    };
    enum class Missing {
        // Opening creates a missing file, as a new scene database needs.
        Create,
        // A path that names no file stays untouched and is an error.
        Refuse,
    };

    SceneFileConnection(Kind kind, const QString& path, Missing missing = Missing::Create);
    ~SceneFileConnection();
    SceneFileConnection(const SceneFileConnection&) = delete;
    SceneFileConnection& operator=(const SceneFileConnection&) = delete;

    QSqlDatabase& db() { return m_db; }
    // Why the connection cannot be used; no error when it can.
    const QSqlError& openError() const { return m_openError; }
    bool isOpen() const { return m_openError.type() == QSqlError::NoError; }

private:
    QMutexLocker<QMutex> m_lock;
    QString m_name;
    QSqlDatabase m_db;
    QSqlError m_openError;
    // Holds a reader's shared lock on the file while the connection lives.
    int m_lockFd = -1;
};
