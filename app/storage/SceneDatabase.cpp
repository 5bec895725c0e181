/*
 * Runs bound statements on a SQLite connection, builds statement texts from schema names, and
 * brings a database's tables in line with the program's schema. Failures travel as QSqlError, with
 * NoError for success, until sqliteErrorToResult turns them into program errors. migrateDb drives
 * the schema work: inside one transaction it drops attached objects, creates or migrates each
 * schema table, then drops virtual and unknown tables, and rolls back on the first failure. Names
 * from the schema go through runQuery, while names read from the file go as raw bytes through
 * runRawStatement.
 */
#include "storage/SceneDatabase.h"

#include "core/ErrorCodes.h"
#include "core/SoftAssert.h"
#include "storage/StatementGuard.h"

#include <QDebug>
#include <QSet>
#include <QSqlDriver>
#include <algorithm>
#include <sqlite3.h>

// Values go in without quotes, so the result is text to read in a log and need not be valid SQL.
QString substituteValues(const QString& statement, const QList<QVariant>& values)
{
    QString text = statement;
    qsizetype from = 0;
    for (const QVariant& value : values) {
        const qsizetype at = text.indexOf(QLatin1Char('?'), from);
        if (at < 0)
            break;
        const QString valueText = value.toString();
        text.replace(at, 1, valueText);
        // The search goes on behind the inserted text, so a "?" inside a value is not taken for a
        // mark: "a=? AND b=?" with "x?" and "y" gives "a=x? AND b=y".
        from = at + valueText.size();
    }
    return text;
}

namespace {

void logFailedStatement(const QSqlDatabase& db, const QString& statement, const QSqlError& error)
{
    qWarning() << "SceneSerializer(" << db.connectionName() << "): Failed querying" << statement << ": "
               << error.text();
}

} // namespace

// Prepares the statement, binds the values by position and executes it. The callback, if there is
// one, gets the query placed before its first row, so it has to call next() itself. The query ends
// with this call, so rows must be copied out within the callback.
QSqlError runQuery(const QString& statement, const RowCallback& onRows, const QList<QVariant>& values,
                   const QSqlDatabase& db, bool quiet)
{
    QSqlQuery query(db);
    bool ok = query.prepare(statement);
    if (ok) {
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values[i], QSql::In);
        ok = query.exec();
        if (ok && onRows) {
            const QSqlError rowError = onRows(query);
            // The callback's own error is returned in place of the query's and is not logged here.
            if (rowError.type() != QSqlError::NoError)
                return rowError;
        }
    }
    if (!ok && !quiet)
        logFailedStatement(db, substituteValues(statement, values), query.lastError());
    // Read after the callback has run, so an error met while it stepped through the rows still
    // reaches the caller.
    return query.lastError();
}

QSqlError runQuery(const QString& statement, const QList<QVariant>& values, const QSqlDatabase& db, bool quiet)
{
    return runQuery(statement, RowCallback(), values, db, quiet);
}

QSqlError runQuery(const QString& statement, const RowCallback& onRows, const QSqlDatabase& db, bool quiet)
{
    return runQuery(statement, onRows, QList<QVariant>(), db, quiet);
}

QSqlError runQuery(const QString& statement, const QSqlDatabase& db, bool quiet)
{
    return runQuery(statement, RowCallback(), QList<QVariant>(), db, quiet);
}

// Quiet, like commitTransaction: a failure is returned but not logged, and reporting it is up to
// the caller.
QSqlError beginTransaction(const QSqlDatabase& db)
{
    return runQuery(QStringLiteral("BEGIN"), db, true);
}

QSqlError commitTransaction(const QSqlDatabase& db)
{
    return runQuery(QStringLiteral("COMMIT"), db, true);
}

namespace {

QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QLatin1Char(','));
}

} // namespace

// For table t and columns a and b this gives "INSERT INTO t(a,b) VALUES(?,?)". The names are not
// quoted, here or in the builders below, so they must be plain identifiers such as those of the
// schema.
QString buildInsertSql(const QString& table, const QStringList& columns)
{
    return QStringLiteral("INSERT INTO %0(%1) VALUES(%2)")
        .arg(table, columns.join(QLatin1Char(',')), placeholders(columns.size()));
}

// For table t, key id and columns a and b this gives "INSERT INTO t(id,a,b) VALUES(?,?,?) ON
// CONFLICT(id) DO UPDATE SET a=excluded.a,b=excluded.b". The key's value is therefore bound first,
// and the list must name at least one column besides the key.
QString buildUpsertSql(const QString& table, const QString& keyColumn, const QStringList& columns)
{
    QStringList updates;
    for (const QString& column : columns)
        updates.append(QStringLiteral("%0=excluded.%0").arg(column));
    return QStringLiteral("INSERT INTO %0(%1,%2) VALUES(?,%3) ON CONFLICT(%1) DO UPDATE SET %4")
        .arg(table, keyColumn, columns.join(QLatin1Char(',')), placeholders(columns.size()),
             updates.join(QLatin1Char(',')));
}

// NULL follows the rules of NOT IN: a row whose column is NULL stays as long as the other table
// has rows, and goes when that table is empty. A single NULL in the other column keeps every row
// from being deleted.
QString buildDeleteOrphansSql(const QString& table, const QString& column, const QString& otherTable,
                              const QString& otherColumn)
{
    return QStringLiteral("DELETE FROM %0 WHERE %1 NOT IN (SELECT %2.%3 FROM %2)")
        .arg(table, column, otherTable, otherColumn);
}

// Deletes from main the rows whose keys are flagged in the same table of the other schema. The
// flag value is put into the text as it stands, not bound, so it must be a valid SQL literal such
// as 1.
QString buildDeleteFlaggedSql(const QString& table, const QString& keyColumn, const QString& schemaName,
                              const QString& flagColumn, const QString& flagValue)
{
    return QStringLiteral("DELETE FROM main.%0 WHERE %1 IN (SELECT %1 from %2.%0 WHERE %3=%4)")
        .arg(table, keyColumn, schemaName, flagColumn, flagValue);
}

// Copies the unflagged rows of the other schema's table into main, inserting new keys and updating
// existing ones. The IS NULL test is needed because NULL!=1 is not true in SQL, so rows whose flag
// was never set would be left out. The WHERE clause also keeps SQLite from reading the ON of ON
// CONFLICT as a join condition.
QString buildMergeSql(const QString& table, const QString& keyColumn, const QStringList& columns,
                      const QString& schemaName, const QString& flagColumn, const QString& flagValue)
{
    QStringList updates;
    for (const QString& column : columns)
        updates.append(QStringLiteral("%0=COALESCE(excluded.%0,%0)").arg(column));
    return QStringLiteral("INSERT INTO main.%0(%1,%2) SELECT %1,%2 FROM %3.%0 WHERE %3.%0.%4 IS NULL OR "
                          "%3.%0.%4!=%5 ON CONFLICT(%1) DO UPDATE SET %6")
        .arg(table, keyColumn, columns.join(QLatin1Char(',')), schemaName, flagColumn, flagValue,
             updates.join(QLatin1Char(',')));
}

QString quoteSqlIdentifier(const QString& name)
{
    // Doubling the inner quotes keeps them part of the name: a"b becomes "a""b".
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}


// Sorts failures by SQLite's primary code, which is the low byte of an extended one: 522, a short
// read, gives 522 & 0xFF = 10, an I/O error. The detail keeps the full code.
Result<EmptyResultType> sqliteErrorToResult(const QSqlError& error, const QString& databaseName)
{
    if (error.type() == QSqlError::NoError)
        return EmptyResultType();
    int code = error.nativeErrorCode().toInt();
    // An error of unknown type is given SQLite's general error code, which ends in the default
    // branch below.
    if (error.type() == QSqlError::UnknownError)
        code = 1;
    const Error detail(ErrorCodes::sqliterawerr,
                       QList<QVariant> { error.databaseText(), QString::number(code), databaseName });
    // A statement stopped by its guard is no fault of the program: a cancel ends the operation as
    // cancelled, a bound that ran out as a failure of the file.
    if ((code & 0xFF) == SQLITE_INTERRUPT && StatementGuard::lastStop() != StatementGuard::Stop::None) {
        // An interrupt for which no guard noted a stop does not get here; it goes on to the
        // switch, where 9 is among the codes that raise the soft assert.
        if (StatementGuard::lastStop() == StatementGuard::Stop::Cancelled)
            return Error(Error::Cancelled, Error::Code(), QList<QVariant>());
        return Error(ErrorCodes::sqliteerr, QList<Error> { detail });
    }
    // The first group is about access to the file or resources: permission, busy, memory,
    // read-only, I/O, disk full and cannot open. The second raises the soft assert and then, like
    // the codes not listed, ends as a plain sqliteerr.
    switch (code & 0xFF) {
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 13:
    case 14:
        return Error(Error::Inaccessible, ErrorCodes::sqlitelocked, QList<Error> { detail });
    case 4:
    case 6:
    case 9:
    case 12:
    case 15:
    case 16:
    case 23:
    case 24:
    case 25:
    case 27:
    case 28:
        SOFT_ASSERT(false, QStringLiteral("Encountered sqlite error %0").arg(detail.toUntranslatedString()));
        break;
    default:
        break;
    }
    return Error(ErrorCodes::sqliteerr, QList<Error> { detail });
}

namespace {

// The maps sort by name, so tables and columns are visited alphabetically whatever their order
// here. The type texts go as they stand into CREATE TABLE and ALTER TABLE, and migrateTable
// compares their first word with the type found in a file.
SceneSchema buildSceneSchema()
{
    const QString integerKey = QStringLiteral("INTEGER PRIMARY KEY");
    const QString integer = QStringLiteral("INTEGER");
    const QString text = QStringLiteral("TEXT");
    const QString blob = QStringLiteral("BLOB");
    const QString real = QStringLiteral("REAL");
    // Becomes a column named "deleted" in memory databases and is left out of those on disk.
    const QString deleted = QStringLiteral("mem_deleted");
    SceneSchema schema;
    schema[QStringLiteral("metadata")] = {
        { QStringLiteral("id"), integerKey },
        { QStringLiteral("application_version"), text },
        { QStringLiteral("scene_rect"), text },
        { QStringLiteral("view_transform"), text },
        { QStringLiteral("horizontal_scroll"), integer },
        { QStringLiteral("vertical_scroll"), integer },
        { QStringLiteral("last_save_path"), text },
        { QStringLiteral("last_load_path"), text },
        { QStringLiteral("last_load_checksum"), text },
        { QStringLiteral("saved"), integer },
        { QStringLiteral("thumbnail"), blob },
        { deleted, integer },
    };
    schema[QStringLiteral("items")] = {
        { QStringLiteral("id"), integerKey },   { QStringLiteral("name"), text },
        { QStringLiteral("transform"), blob },  { QStringLiteral("sort_order"), blob },
        { QStringLiteral("z"), real },          { QStringLiteral("opacity"), real },
        { QStringLiteral("parent"), integer },  { QStringLiteral("locked"), integer },
        { QStringLiteral("comment"), text },    { deleted, integer },
    };
    schema[QStringLiteral("items_images")] = {
        { QStringLiteral("id"), integerKey },
        { QStringLiteral("image"), integer },
        { QStringLiteral("image_transform"), blob },
        { QStringLiteral("image_bounds"), blob },
        { QStringLiteral("flags"), integer },
        { QStringLiteral("playback_state"), integer },
        { QStringLiteral("playback_frame"), integer },
        { QStringLiteral("playback_speed"), real },
        { deleted, integer },
    };
    schema[QStringLiteral("items_notes")] = {
        { QStringLiteral("id"), integerKey },      { QStringLiteral("text"), text },
        { QStringLiteral("text_color"), text },    { QStringLiteral("background_color"), text },
        { QStringLiteral("style"), integer },      { QStringLiteral("fixed_size"), text },
        { deleted, integer },
    };
    schema[QStringLiteral("items_drawings")] = {
        { QStringLiteral("id"), integerKey },
        { QStringLiteral("strokes"), blob },
        { deleted, integer },
    };
    schema[QStringLiteral("items_groups")] = {
        { QStringLiteral("id"), integerKey },
        { QStringLiteral("background_color"), text },
        { QStringLiteral("lock_mode"), integer },
        { deleted, integer },
    };
    schema[QStringLiteral("images")] = {
        { QStringLiteral("id"), integerKey },     { QStringLiteral("origin"), text },
        { QStringLiteral("source"), text },       { QStringLiteral("format"), text },
        { QStringLiteral("checksum"), text },     { QStringLiteral("source_type"), integer },
        { QStringLiteral("data"), blob },         { QStringLiteral("width"), integer },
        { QStringLiteral("height"), integer },    { deleted, integer },
    };
    return schema;
}

// Has to agree with the start of the flag column's name, which buildSceneSchema spells out itself.
const QString memPrefix = QStringLiteral("mem_");

} // namespace

const SceneSchema& sceneSchema()
{
    static const SceneSchema schema = buildSceneSchema();
    return schema;
}

// Filled before main so that no thread ever races the first build.
[[maybe_unused]] static const SceneSchema& sceneSchemaAtStart = sceneSchema();

bool isMemoryOnlyColumn(const QString& schemaColumn)
{
    return schemaColumn.startsWith(memPrefix);
}

QString sqlColumnName(const QString& schemaColumn)
{
    return isMemoryOnlyColumn(schemaColumn) ? schemaColumn.mid(memPrefix.size()) : schemaColumn;
}

namespace {

// The SQL name under which the database of this kind has the schema column, or a null string when
// it has none.
QString columnInDatabase(const QString& schemaColumn, SceneSerializerSqlite::DBType type)
{
    if (isMemoryOnlyColumn(schemaColumn) && type == SceneSerializerSqlite::DBType::Disk)
        return QString();
    return sqlColumnName(schemaColumn);
}

// The error is taken before the rollback, so the caller learns why the work failed and not how the
// rollback went.
QSqlError rollbackWith(QSqlDatabase& db, const QSqlError& error)
{
    db.rollback();
    return error;
}

bool failed(const QSqlError& error)
{
    return error.type() != QSqlError::NoError;
}

} // namespace

namespace {

// Names and declared types in a file are bytes that need not be UTF-8; read through Qt they come
// back altered and no longer name what they named. Statements that carry them are therefore built
// from the raw bytes and run on the connection's own SQLite handle.
QByteArray quoteRawIdentifier(const QByteArray& name)
{
    QByteArray escaped = name;
    escaped.replace('"', "\"\"");
    return '"' + escaped + '"';
}

// Runs one statement by a single step, which is enough for the schema changes and row copies built
// here, as they return no rows. Text after the first statement would be ignored.
QSqlError runRawStatement(const QSqlDatabase& db, const QByteArray& statement)
{
    sqlite3* handle = rawSqliteHandle(db);
    // The "1" is the native code that sqliteErrorToResult reads; it leads to a plain sqliteerr.
    if (!handle)
        return QSqlError(QStringLiteral("No SQLite handle"), QString(), QSqlError::ConnectionError, QStringLiteral("1"));
    sqlite3_stmt* prepared = nullptr;
    int code = sqlite3_prepare_v2(handle, statement.constData(), int(statement.size()), &prepared, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(prepared);
        if (code == SQLITE_DONE || code == SQLITE_ROW)
            code = SQLITE_OK;
    }
    QSqlError error;
    if (code != SQLITE_OK) {
        // Message and code belong to the handle and can change with its next call, so they are
        // read before the statement is finalized.
        error = QSqlError(QStringLiteral("Unable to execute statement"), QString::fromUtf8(sqlite3_errmsg(handle)),
                          QSqlError::StatementError, QString::number(sqlite3_extended_errcode(handle)));
        logFailedStatement(db, QString::fromUtf8(statement), error);
    }
    // Also reached when preparing failed: the pointer is then null, which sqlite3_finalize
    // accepts.
    sqlite3_finalize(prepared);
    return error;
}

// One schema object of the file: its name as the bytes the file holds, and as Qt reads it (for
// the log only).
struct FileObject
{
    QByteArray rawName;
    QString name;
};

// The name travels as hex digits, which are ASCII and pass through Qt's decoding unchanged;
// fromHex then restores the exact bytes. The list is complete and the query closed before a caller
// drops anything, since SQLite refuses to drop a table while a SELECT is still running. The
// condition becomes part of the statement text, so it must be fixed text and not data.
QSqlError listObjects(const QSqlDatabase& db, const QString& condition, QList<FileObject>* objects)
{
    return runQuery(QStringLiteral("SELECT hex(name), name FROM sqlite_master WHERE %0").arg(condition),
                    [objects](QSqlQuery& query) {
                        while (query.next())
                            objects->append({ QByteArray::fromHex(query.value(0).toByteArray()), query.value(1).toString() });
                        return QSqlError();
                    },
                    db);
}

// The schema has no triggers, views or indexes: a file's own could change what every write does
// (a trigger that empties a table on each insert). Virtual tables go with their shadow tables,
// which cannot be dropped on their own. The indexes SQLite makes for a table's constraints have no
// statement and go with their table.
struct ObjectKind
{
    const char* condition;
    const char* drop;
};

const ObjectKind attachedObjects[] = {
    { "type='trigger'", "DROP TRIGGER IF EXISTS " },
    { "type='view'", "DROP VIEW IF EXISTS " },
    { "type='index' AND sql IS NOT NULL", "DROP INDEX IF EXISTS " },
};
// A virtual table has no pages of its own in the file, so SQLite records its root page as 0.
const ObjectKind virtualTables[] = {
    { "type='table' AND rootpage=0", "DROP TABLE IF EXISTS " },
};

template<size_t N>
QSqlError dropForeignObjects(const QSqlDatabase& db, const ObjectKind (&kinds)[N])
{
    // Each kind is listed only after the one before it has been dropped. IF EXISTS in the drop
    // texts covers an object that already went along with another from the same list.
    for (const ObjectKind& kind : kinds) {
        QList<FileObject> objects;
        QSqlError error = listObjects(db, QLatin1String(kind.condition), &objects);
        if (failed(error))
            return error;
        for (const FileObject& object : std::as_const(objects)) {
            qDebug() << Q_FUNC_INFO;
            qWarning().noquote() << QStringLiteral("Encountered unknown schema object '%0' it will be dropped on save.")
                                        .arg(object.name);
            error = runRawStatement(db, kind.drop + quoteRawIdentifier(object.rawName));
            if (failed(error))
                return error;
        }
    }
    return QSqlError();
}

// A column the table has: its name as Qt reads it, and its declared type as the file holds it.
struct PresentColumn
{
    QString name;
    QString type;
    QByteArray rawType;
    bool primaryKey = false;
};

// Builds the table anew with only the columns the schema knows, each with the declared type it
// had (and so its affinity), the missing ones with the schema's, and copies the rows with their
// row ids: one rewrite of the table however many columns go.
QSqlError rebuildTable(const QSqlDatabase& db, const QString& table, const QList<const PresentColumn*>& kept,
                       const QList<QPair<QString, QString>>& added, bool withoutRowid)
{
    const QByteArray target = quoteRawIdentifier(table.toUtf8());
    // For "items" this is "items__rebuild"; it takes the table's own name only in the last
    // statement.
    const QByteArray scratch = quoteRawIdentifier(table.toUtf8() + "__rebuild");
    QList<QByteArray> definitions;
    QList<QByteArray> copied;
    for (const PresentColumn* column : kept) {
        const QByteArray name = quoteRawIdentifier(column->name.toUtf8());
        QByteArray definition = name;
        // The whole type is quoted as one name, so whatever bytes it holds stay a type:
        // VARCHAR(10) becomes "VARCHAR(10)", which still contains CHAR and so keeps its text
        // affinity. A column without a type stays without one.
        if (!column->rawType.isEmpty())
            definition += ' ' + quoteRawIdentifier(column->rawType);
        if (column->primaryKey)
            definition += " PRIMARY KEY";
        definitions.append(definition);
        copied.append(name);
    }
    // These columns are defined but not copied, so the existing rows hold NULL in them, or the row
    // id where the column is the INTEGER PRIMARY KEY.
    for (const auto& column : added)
        definitions.append(quoteRawIdentifier(column.first.toUtf8()) + ' ' + column.second.toUtf8());

    // The row id first, then the kept columns; a table without row ids keeps its rows by their key.
    if (!withoutRowid)
        copied.prepend(QByteArrayLiteral("rowid"));
    const QByteArray columns = copied.join(',');
    // The order matters: a scratch table already in the file would make CREATE fail, and the old
    // table may go only once its rows are copied and must be gone before its name is free for the
    // rename. A failure half way is undone by the rollback in migrateDb, so this must run inside
    // its transaction.
    const QByteArray statements[] = {
        "DROP TABLE IF EXISTS " + scratch,
        "CREATE TABLE " + scratch + " (" + definitions.join(',') + ')',
        "INSERT INTO " + scratch + '(' + columns + ") SELECT " + columns + " FROM " + target,
        "DROP TABLE " + target,
        "ALTER TABLE " + scratch + " RENAME TO " + target,
    };
    for (const QByteArray& statement : statements) {
        const QSqlError error = runRawStatement(db, statement);
        if (failed(error))
            return error;
    }
    return QSqlError();
}

// Sorts the table's columns into kept, missing and unknown ones. If there is an unknown column the
// table is rebuilt, which adds the missing ones too; otherwise those are added one by one with
// ALTER TABLE.
QSqlError migrateTable(const QSqlDatabase& db, const QString& tableName, const QMap<QString, QString>& columns,
                       SceneSerializerSqlite::DBType type)
{
    QList<PresentColumn> present;
    QSqlError error = runQuery(
        QStringLiteral("SELECT name, type, hex(type), pk FROM pragma_table_info(?)"),
        [&present](QSqlQuery& query) {
            while (query.next()) {
                present.append({ query.value(0).toString(), query.value(1).toString(),
                                 QByteArray::fromHex(query.value(2).toByteArray()), query.value(3).toInt() != 0 });
            }
            return QSqlError();
        },
        { tableName }, db);
    if (failed(error))
        return error;
    // Only a single-column key can be given again on its column.
    if (std::count_if(present.cbegin(), present.cend(), [](const PresentColumn& c) { return c.primaryKey; }) > 1) {
        // SQLite rejects a table with PRIMARY KEY on two columns, so a table with a composite key
        // is rebuilt without any key.
        for (PresentColumn& column : present)
            column.primaryKey = false;
    }

    // Schema names are ASCII: a name that Qt had to alter never matches one.
    auto findPresent = [&present](const QString& name) -> const PresentColumn* {
        for (const PresentColumn& column : present) {
            if (column.name.compare(name, Qt::CaseInsensitive) == 0)
                return &column;
        }
        return nullptr;
    };

    // Points into "present", which must not grow or be copied apart from here on; the search for
    // unknown columns below compares these addresses.
    QList<const PresentColumn*> kept;
    QList<QPair<QString, QString>> added; // SQL name, declared type
    for (auto column = columns.cbegin(); column != columns.cend(); ++column) {
        const QString name = columnInDatabase(column.key(), type);
        // In a disk database the memory-only columns are skipped, so a "deleted" column found in a
        // file matches nothing and counts as unknown.
        if (name.isNull())
            continue;
        if (const PresentColumn* found = findPresent(name)) {
            // Only the first word is compared: "INTEGER PRIMARY KEY" is expected as "INTEGER". A
            // different type is logged, but the column stays with the type the file gave it.
            const QString expected = column.value().section(QLatin1Char(' '), 0, 0);
            if (found->type.compare(expected, Qt::CaseInsensitive) != 0) {
                qDebug() << Q_FUNC_INFO;
                qWarning().noquote() << QStringLiteral(
                                            "Wrong data type of column '%0'. The database has it set to '%1', expected '%2'")
                                            .arg(name, found->type, expected);
            }
            kept.append(found);
            continue;
        }
        added.append({ name, column.value() });
    }

    bool unknown = false;
    for (const PresentColumn& column : std::as_const(present)) {
        if (kept.contains(&column))
            continue;
        unknown = true;
        qDebug() << Q_FUNC_INFO;
        qWarning().noquote() << QStringLiteral("Encountered unknown column '%0' in table '%1' it will be dropped on save.")
                                    .arg(column.name, tableName);
    }
    if (unknown) {
        // rebuildTable has to know this because a WITHOUT ROWID table has no rowid column, and
        // selecting it would fail.
        bool withoutRowid = false;
        error = runQuery(
            QStringLiteral("SELECT wr FROM pragma_table_list(?)"),
            [&withoutRowid](QSqlQuery& query) {
                withoutRowid = query.next() && query.value(0).toInt() != 0;
                return QSqlError();
            },
            { tableName }, db);
        if (failed(error))
            return error;
        return rebuildTable(db, tableName, kept, added, withoutRowid);
    }

    for (const auto& column : std::as_const(added)) {
        error = runQuery(QStringLiteral("ALTER TABLE %0 ADD %1 %2").arg(tableName, column.first, column.second), db);
        if (failed(error))
            return error;
    }
    return QSqlError();
}

} // namespace

// The database is taken by value because rollback needs a non-const object; the copy refers to the
// same connection.
QSqlError migrateDb(QSqlDatabase db, SceneSerializerSqlite::DBType type)
{
    QSqlError error = runQuery(QStringLiteral("PRAGMA auto_vacuum = 1"), db);
    if (failed(error))
        return error;
    error = runQuery(QStringLiteral("PRAGMA encoding = 'UTF-8'"), db);
    if (failed(error))
        return error;

    error = beginTransaction(db);
    if (failed(error))
        return error;

    // This comes before any table is touched: a trigger or view that refers to a table being
    // rebuilt can make SQLite refuse the rename.
    error = dropForeignObjects(db, attachedObjects);
    if (failed(error))
        return rollbackWith(db, error);

    const SceneSchema& schema = sceneSchema();
    // SQLite's own tables are not ours to judge.
    const QString ordinaryTables = QStringLiteral("type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    QList<FileObject> existing;
    error = listObjects(db, ordinaryTables, &existing);
    if (failed(error))
        return rollbackWith(db, error);
    // SQLite ignores case in table names, so a file's "Items" is the schema's "items": it is
    // migrated, where creating it again would fail.
    auto hasTable = [&existing](const QString& name) {
        for (const FileObject& table : std::as_const(existing)) {
            if (table.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };

    for (auto table = schema.cbegin(); table != schema.cend(); ++table) {
        const QString& tableName = table.key();
        const QMap<QString, QString>& columns = table.value();
        if (hasTable(tableName)) {
            error = migrateTable(db, tableName, columns, type);
        } else {
            // Blob columns go last: SQLite reads a row's columns in order, so a column stored
            // after an image's bytes would cost every look-up of it a walk through them.
            QStringList definitions;
            QStringList blobs;
            for (auto column = columns.cbegin(); column != columns.cend(); ++column) {
                const QString name = columnInDatabase(column.key(), type);
                if (!name.isNull())
                    (column.value() == QLatin1String("BLOB") ? blobs : definitions)
                        .append(name + QLatin1Char(' ') + column.value());
            }
            // On disk the images table gets checksum, format, height, id, origin, source,
            // source_type, width and then data: the map's alphabetical order with the blob moved
            // to the end.
            definitions.append(blobs);
            error = runQuery(QStringLiteral("CREATE TABLE %0 (%1)").arg(tableName, definitions.join(QLatin1Char(','))),
                             db);
        }
        if (failed(error))
            return rollbackWith(db, error);
    }

    // A virtual table takes its shadow tables along; what is left is listed again.
    error = dropForeignObjects(db, virtualTables);
    if (failed(error))
        return rollbackWith(db, error);
    // The first list is out of date by now: shadow tables may be gone, and a rebuild may have
    // removed a scratch table that was in the file. The DROP below has no IF EXISTS and would fail
    // on such a name.
    existing.clear();
    error = listObjects(db, ordinaryTables, &existing);
    if (failed(error))
        return rollbackWith(db, error);

    for (const FileObject& table : std::as_const(existing)) {
        // A table of this name is kept as it is, although the schema does not list it.
        bool known = table.name.compare(QLatin1String("lost_and_found"), Qt::CaseInsensitive) == 0;
        for (auto it = schema.cbegin(); !known && it != schema.cend(); ++it)
            known = it.key().compare(table.name, Qt::CaseInsensitive) == 0;
        if (known)
            continue;
        qDebug() << Q_FUNC_INFO;
        qWarning().noquote() << QStringLiteral("Encountered unknown table '%0' it will be dropped on save.").arg(table.name);
        error = runRawStatement(db, "DROP TABLE " + quoteRawIdentifier(table.rawName));
        if (failed(error))
            return rollbackWith(db, error);
    }

    error = commitTransaction(db);
    // A COMMIT refused because the database is busy leaves the transaction open, so it has to be
    // rolled back here as well.
    if (failed(error))
        return rollbackWith(db, error);

    error = runQuery(QStringLiteral("PRAGMA application_id = %0").arg(sceneApplicationId), db);
    if (failed(error))
        return error;
    error = runQuery(QStringLiteral("PRAGMA user_version = %0").arg(sceneFormatVersion), db);
    if (failed(error))
        return error;
    return QSqlError();
}
