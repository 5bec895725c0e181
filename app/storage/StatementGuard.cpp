#include "storage/StatementGuard.h"

#include "storage/SceneDatabase.h"

#include <QSqlDriver>
#include <QVariant>

#include <algorithm>
#include <sqlite3.h>

namespace {

thread_local StatementGuard* innermostGuard = nullptr;
thread_local StatementGuard::Stop lastGuardStop = StatementGuard::Stop::None;

// Virtual-machine steps between two looks at the guard: a look costs a clock read.
constexpr int stepsPerCheck = 2000;

} // namespace

StatementGuard::StatementGuard(std::function<bool()> cancelled, std::chrono::milliseconds bound)
    : m_cancelled(std::move(cancelled))
    , m_deadline(bound.count() > 0 ? QDeadlineTimer(bound) : QDeadlineTimer(QDeadlineTimer::Forever))
    , m_outer(innermostGuard)
{
    if (!m_outer)
        lastGuardStop = Stop::None;
    innermostGuard = this;
}

StatementGuard::StatementGuard(std::chrono::milliseconds bound)
    : StatementGuard(std::function<bool()>(), bound)
{
}

StatementGuard::~StatementGuard()
{
    innermostGuard = m_outer;
}

int StatementGuard::check(void*)
{
    for (const StatementGuard* guard = innermostGuard; guard; guard = guard->m_outer) {
        if (guard->m_cancelled && guard->m_cancelled()) {
            lastGuardStop = Stop::Cancelled;
            return 1;
        }
        if (guard->m_deadline.hasExpired()) {
            lastGuardStop = Stop::TimedOut;
            return 1;
        }
    }
    return 0;
}

bool StatementGuard::protect(sqlite3* handle)
{
    if (!handle)
        return false;
    // Each option is known to the system library of the oldest supported platform; one that the
    // library refuses leaves the file untrusted, so the connection is not used.
    const int options[][2] = {
        { SQLITE_DBCONFIG_ENABLE_TRIGGER, 0 },
        { SQLITE_DBCONFIG_ENABLE_VIEW, 0 },
        { SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0 },
        { SQLITE_DBCONFIG_DEFENSIVE, 1 },
    };
    for (const auto& option : options) {
        int applied = -1;
        if (sqlite3_db_config(handle, option[0], option[1], &applied) != SQLITE_OK || applied != option[1])
            return false;
    }
    sqlite3_progress_handler(handle, stepsPerCheck, &StatementGuard::check, nullptr);
    return true;
}

// Here rather than with the other connection helpers: the thumbnailer program is built from this
// file without them.
sqlite3* rawSqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QSqlError StatementGuard::openUntrusted(QSqlDatabase& db)
{
    if (!db.open()) {
        if (db.lastError().isValid())
            return db.lastError();
        return QSqlError(QStringLiteral("unable to open database file"), QString(), QSqlError::ConnectionError,
                         QString::number(SQLITE_CANTOPEN));
    }
    if (protect(rawSqliteHandle(db)))
        return QSqlError();
    db.close();
    return QSqlError(QStringLiteral("The database cannot be opened safely"), QString(), QSqlError::ConnectionError,
                     QString::number(SQLITE_CANTOPEN));
}

StatementGuard::Stop StatementGuard::lastStop()
{
    return lastGuardStop;
}

std::chrono::milliseconds StatementGuard::boundForFile(qint64 size)
{
    // A minute, and a second more for every 4 MiB.
    return std::chrono::milliseconds(60000 + std::max<qint64>(size, 0) / (4 * 1024 * 1024) * 1000);
}
