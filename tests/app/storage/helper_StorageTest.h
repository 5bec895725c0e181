#pragma once

#include "core/Result.h"
#include "storage/SceneDatabase.h"
#include "storage/SceneSerializerSqlite.h"
#include "transfer/LocalServer.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>
#include <functional>
#include <memory>

class QMutex;
class QProcess;

// Starts collecting the soft asserts raised on any thread into messages, emptied first; the
// mutex guards the list. The caller removes the hook with setAssertHook({}).
void recordAsserts(QStringList& messages, QMutex& mutex);

// Runs fn on a thread of its own and waits for it, so that disk work happens off the GUI thread as
// the program does it.
void runOnThread(const std::function<void()>& fn);
// How long the thread that made it has waited since: its time neither on a processor nor ready
// for one (on a lock, a sleep, a read). A busy machine lengthens the wall clock and the time a
// thread stands ready, not this. Ask it on the same thread.
class ThreadWaitClock
{
public:
    ThreadWaitClock();
    // -1 where the system does not tell how long a thread stood ready.
    qint64 waitedNs() const;

private:
    QElapsedTimer m_wall;
    qint64 m_cpuStart = 0;
    qint64 m_readyStart = -1;
};

// The whole file, or nothing when it cannot be read.
QByteArray fileBytes(const QString& path);
// Replaces the file's contents; false when they could not all be written.
bool putBytes(const QString& path, const QByteArray& bytes);

// A folder made under base of nested folders named in Chinese characters, up to 240 bytes each,
// whose path takes the bytes asked (a few more where a last name cannot be that short); empty
// when it cannot be made.
QString makeDeepFolder(const QString& base, int bytes);

// Runs statements through SQLite itself, as a file's author would, so that names and types may
// hold any bytes and the file may define anything SQLite allows.
bool rawExec(const QString& path, const QByteArray& statements);

// Writes one items row (id, name) into the current working copy in a handle of its own.
Result<EmptyResultType> writeItemRow(SceneSerializerSqlite& serializer, qint64 id, const QString& name);

// Hands each line the child process writes to its standard output to onLine, until onLine
// returns false, the child ends or timeoutMs pass.
void readChildLines(QProcess& child, const std::function<bool(const QString&)>& onLine, int timeoutMs);

// Forces a flush from a worker thread.
Result<EmptyResultType> syncOffThread(SceneSerializerSqlite& serializer);

// A plain connection of the test's own to a database file, outside the serializer.
class PlainDb
{
public:
    explicit PlainDb(const QString& path, bool readOnly = false);
    ~PlainDb();
    QSqlDatabase& db() { return m_db; }
    bool isOpen() const { return m_db.isOpen(); }
    QVariant scalar(const QString& statement);
    QStringList column(const QString& statement);
    bool exec(const QString& statement);

private:
    QString m_name;
    QSqlDatabase m_db;
};

// Makes the temporary root of servers created afterwards lie in the folder (its "Brimlow"
// subfolder), through a settings file of the test process's own.
void useTemporaryRoot(const QString& folder);

// A temporary root with one instance's server and serializer.
class StorageFixture
{
public:
    StorageFixture();
    ~StorageFixture();
    QString root() const { return server->tempDirectory(); }
    QString key() const { return server->serverKey(); }
    // How many items rows the autosave file holds now (-1 when it cannot be read).
    qint64 diskItemCount();
    bool diskHasItem(qint64 id);

    QTemporaryDir dir;
    QThreadPool pool;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<SceneSerializerSqlite> serializer;
};

// A fixture whose autosave database exists, so that a test can write rows into it directly.
struct DiskFixture : StorageFixture
{
    DiskFixture() { syncOffThread(*serializer); }
    bool exec(const QString& statement)
    {
        PlainDb plain(serializer->tempDbPath());
        return plain.exec(statement);
    }
    QVariant scalar(const QString& statement)
    {
        PlainDb plain(serializer->tempDbPath(), true);
        return plain.scalar(statement);
    }
};

// Makes every insert of an images row with one of these sources fail, inside whatever batch it is
// written in: a unique index on the source, and a row of each source under ids from blockerIds on.
bool refuseImageSources(DiskFixture& f, const QStringList& sources, qint64 blockerIds);
// How many images rows below blockerIds there are (with sourcePart: whose source holds it).
int imageRowsBelow(DiskFixture& f, qint64 blockerIds, const QString& sourcePart = QString());
