#pragma once

// The statement layer of the scene database: running statements, building their texts from
// schema names, the fixed-name connections of the file operations and the mapping of SQLite
// failures to program errors.

#include "core/Result.h"
#include "storage/SceneSerializerSqlite.h"

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

struct sqlite3;

using RowCallback = std::function<QSqlError(QSqlQuery&)>;

QSqlError runQuery(const QString& statement, const RowCallback& onRows, const QList<QVariant>& values,
                   const QSqlDatabase& db, bool quiet = false);
QSqlError runQuery(const QString& statement, const QList<QVariant>& values, const QSqlDatabase& db, bool quiet = false);
QSqlError runQuery(const QString& statement, const RowCallback& onRows, const QSqlDatabase& db, bool quiet = false);
QSqlError runQuery(const QString& statement, const QSqlDatabase& db, bool quiet = false);
// A transaction begun and committed through statements of its own: the driver's transaction calls
// keep SQLite's message but drop its error code, which then reads 0.
QSqlError beginTransaction(const QSqlDatabase& db);
QSqlError commitTransaction(const QSqlDatabase& db);

// The statement text with each "?" replaced, from the left, by the text of the next value.
QString substituteValues(const QString& statement, const QList<QVariant>& values);

QString buildInsertSql(const QString& table, const QStringList& columns);
QString buildUpsertSql(const QString& table, const QString& keyColumn, const QStringList& columns);
QString buildDeleteOrphansSql(const QString& table, const QString& column, const QString& otherTable,
                              const QString& otherColumn);
QString buildDeleteFlaggedSql(const QString& table, const QString& keyColumn, const QString& schemaName,
                              const QString& flagColumn, const QString& flagValue);
QString buildMergeSql(const QString& table, const QString& keyColumn, const QStringList& columns,
                      const QString& schemaName, const QString& flagColumn, const QString& flagValue);

// A name made safe to stand as an identifier in a statement, whatever it contains.
QString quoteSqlIdentifier(const QString& name);

QString sqliteFileUri(const QString& path);

// The driver's own SQLite handle, or null when the connection is not the SQLite driver's.
sqlite3* rawSqliteHandle(const QSqlDatabase& db);

Result<EmptyResultType> sqliteErrorToResult(const QSqlError& error, const QString& databaseName);

// The schema: table name -> (schema column name -> declared SQL type). Columns whose name begins
// with "mem_" exist only in the in-memory working copies, under the name without the prefix.
using SceneSchema = QMap<QString, QMap<QString, QString>>;
const SceneSchema& sceneSchema();
QString sqlColumnName(const QString& schemaColumn);
bool isMemoryOnlyColumn(const QString& schemaColumn);

// Makes the database match the schema for its kind; an empty error on success.
QSqlError migrateDb(QSqlDatabase db, SceneSerializerSqlite::DBType type);

constexpr int sceneApplicationId = 940753918; // 0x3812C3FE
constexpr int sceneFormatVersion = 200101;
