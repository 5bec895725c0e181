#include "storage/StatementGuard.h"

#include "images/ImageData.h"
#include "storage/LongPathVfs.h"
#include "storage/SceneDatabase.h"

#include <QSqlDriver>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <sqlite3.h>

namespace {

thread_local StatementGuard* innermostGuard = nullptr;
thread_local StatementGuard::Stop lastGuardStop = StatementGuard::Stop::None;

// Virtual-machine steps between two looks at the guard: a look costs a clock read.
constexpr int stepsPerCheck = 2000;

// The longest text or blob a scene file holds: its largest values are the bytes of embedded
// images, and no image file longer than this is read. SQLite keeps the ceiling it was built with
// where that is lower, as it did when the file was written.
constexpr qint64 largestValue = imageFileReadLimit;

// Expressions of a schema run inside a single step of the statement that meets them, out of reach
// of the progress check and of the trusted-schema switch: a generated column when it is read, an
// index on an expression or a partial index when a row is checked or written, a default when a
// row is inserted. A scene file has none of them, so a file with one is no scene file of ours.
// Virtual tables are left out, as their module may be missing; the migration drops them before
// anything reads them. The file's CHECK constraints are switched off instead.
constexpr char computingSchemaQuery[] =
    "SELECT 1 FROM main.sqlite_master AS s, pragma_table_xinfo(s.name, 'main') AS c"
    " WHERE s.type = 'table' AND s.rootpage <> 0 AND c.hidden IN (2, 3)"
    " UNION ALL SELECT 1 FROM main.sqlite_master AS s, pragma_index_list(s.name, 'main') AS i"
    " WHERE s.type = 'table' AND s.rootpage <> 0 AND i.partial"
    " UNION ALL SELECT 1 FROM main.sqlite_master AS s, pragma_index_xinfo(s.name, 'main') AS c"
    " WHERE s.type = 'index' AND c.cid = -2 LIMIT 1";
constexpr char defaultsQuery[] =
    "SELECT c.dflt_value FROM main.sqlite_master AS s, pragma_table_xinfo(s.name, 'main') AS c"
    " WHERE s.type = 'table' AND s.rootpage <> 0 AND c.dflt_value IS NOT NULL";

// A default that is a value as it stands: a number, one string or blob literal, or a keyword.
bool isLiteralDefault(QByteArray text)
{
    text = text.trimmed();
    while (text.size() >= 2 && text.startsWith('(') && text.endsWith(')'))
        text = text.mid(1, text.size() - 2).trimmed();
    if (text.startsWith('X') || text.startsWith('x'))
        text = text.mid(1);
    if (text.size() >= 2 && text.startsWith('\'') && text.endsWith('\''))
        return !text.mid(1, text.size() - 2).replace("''", "").contains('\'');
    static const QByteArrayList keywords = { "NULL", "TRUE", "FALSE", "CURRENT_TIME", "CURRENT_DATE",
                                             "CURRENT_TIMESTAMP" };
    if (keywords.contains(text.toUpper()))
        return true;
    if (text.startsWith('+') || text.startsWith('-'))
        text = text.mid(1);
    bool number = false;
    if (text.startsWith("0x") || text.startsWith("0X"))
        text.mid(2).toULongLong(&number, 16);
    else
        text.toDouble(&number);
    return number;
}

QSqlError statementGuardError(sqlite3* handle, int code, const QString& text)
{
    return QSqlError(text, QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::ConnectionError,
                     QString::number(code));
}

// The schema check: no error when the schema computes no value of its own.
QSqlError checkUntrustedSchema(sqlite3* handle)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(handle, computingSchemaQuery, -1, &statement, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_step(statement);
    sqlite3_finalize(statement);
    bool computes = code == SQLITE_ROW;
    if (code == SQLITE_DONE) {
        statement = nullptr;
        code = sqlite3_prepare_v2(handle, defaultsQuery, -1, &statement, nullptr);
        while (code == SQLITE_OK && !computes) {
            code = sqlite3_step(statement);
            if (code == SQLITE_ROW) {
                const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, 0));
                computes = !isLiteralDefault(QByteArray(text, sqlite3_column_bytes(statement, 0)));
                code = SQLITE_OK;
            }
        }
        sqlite3_finalize(statement);
    }
    if (computes) {
        return QSqlError(QStringLiteral("The database cannot be opened safely"),
                         QStringLiteral("malformed database schema (computed column or index)"),
                         QSqlError::ConnectionError, QString::number(SQLITE_CORRUPT));
    }
    if (code == SQLITE_DONE)
        return QSqlError();
    return statementGuardError(handle, sqlite3_extended_errcode(handle), QStringLiteral("Unable to read the database schema"));
}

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

StatementGuard::Stop StatementGuard::stopFor(const StatementGuard* innermost)
{
    for (const StatementGuard* guard = innermost; guard; guard = guard->m_outer) {
        if (guard->m_cancelled && guard->m_cancelled())
            return Stop::Cancelled;
        if (guard->m_deadline.hasExpired())
            return Stop::TimedOut;
    }
    return Stop::None;
}

int StatementGuard::check(void*)
{
    const Stop stop = stopFor(innermostGuard);
    if (stop == Stop::None)
        return 0;
    lastGuardStop = stop;
    return 1;
}

std::function<bool()> StatementGuard::stopQuestion()
{
    const StatementGuard* innermost = innermostGuard;
    return [innermost] { return stopFor(innermost) != Stop::None; };
}

QSqlError StatementGuard::protect(sqlite3* handle)
{
    const QSqlError unsafe(QStringLiteral("The database cannot be opened safely"), QString(),
                           QSqlError::ConnectionError, QString::number(SQLITE_CANTOPEN));
    if (!handle)
        return unsafe;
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
            return unsafe;
    }
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, int(std::min<qint64>(largestValue, INT_MAX)));
    sqlite3_progress_handler(handle, stepsPerCheck, &StatementGuard::check, nullptr);
    if (const QSqlError refused = checkUntrustedSchema(handle); refused.isValid())
        return refused;
    if (sqlite3_exec(handle, "PRAGMA ignore_check_constraints = 1", nullptr, nullptr, nullptr) != SQLITE_OK)
        return unsafe;
    return QSqlError();
}

// These two here rather than with the other connection helpers: the thumbnailer program is built
// from this file without them.
QString sqliteFileUri(const QString& path)
{
    QString uri = QUrl::fromLocalFile(path).toString();
    if (path.startsWith(QLatin1String("//")))
        uri.replace(QLatin1String("file://"), QLatin1String("file:////"));
    return uri;
}

sqlite3* rawSqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QSqlError StatementGuard::openUntrusted(QSqlDatabase& db)
{
    LongPathVfs::install();
    if (!db.open()) {
        QSqlError error = db.lastError();
        if (!error.isValid())
            error = QSqlError(QStringLiteral("unable to open database file"), QString(), QSqlError::ConnectionError,
                              QString::number(SQLITE_CANTOPEN));
        // SQLite says only that the file could not be opened; the system's reason says why.
        const int systemError = LongPathVfs::lastOpenError();
        if ((error.nativeErrorCode().toInt() & 0xFF) == SQLITE_CANTOPEN && systemError != 0) {
            error = QSqlError(error.driverText(), error.databaseText() + QStringLiteral(": ") + qt_error_string(systemError),
                              error.type(), error.nativeErrorCode());
        }
        return error;
    }
    const QSqlError error = protect(rawSqliteHandle(db));
    if (error.isValid())
        db.close();
    return error;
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
