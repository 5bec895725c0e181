/*
 * Runs the insert or upsert of one row, binding the id ahead of the row's values, and works out
 * which id comes next.
 */
#include "storage/SceneRows.h"

#include "storage/SceneDatabase.h"

#include <limits>

namespace SceneRows {

bool rowFailed(const QSqlError& error)
{
    return error.type() != QSqlError::NoError;
}

Result<EmptyResultType> toResult(const QSqlError& error, const QSqlDatabase& db)
{
    return sqliteErrorToResult(error, db.databaseName());
}

QSqlError insertRow(const RowValues& row, qint64 id, const QSqlDatabase& db)
{
    QStringList columns = row.columns;
    columns.prepend(idColumn);
    QList<QVariant> values = row.values;
    values.prepend(id);
    return runQuery(buildInsertSql(row.table, columns), values, db);
}

QSqlError upsertRow(const RowValues& row, qint64 id, const QSqlDatabase& db)
{
    QList<QVariant> values = row.values;
    values.prepend(id);
    return runQuery(buildUpsertSql(row.table, idColumn, row.columns), values, db);
}

qint64 counterAfter(qint64 maxId)
{
    if (maxId < 0)
        return 1;
    // A largest id of 41 gives 42; the largest 64-bit value stays as it is, since adding 1 would
    // overflow.
    return maxId < std::numeric_limits<qint64>::max() ? maxId + 1 : maxId;
}

void raiseCounter(std::atomic<qint64>& counter, qint64 id)
{
    if (id == std::numeric_limits<qint64>::max())
        return;
    qint64 current = counter.load();
    // A failed exchange reloads current, so the loop ends once another thread has gone past id.
    // Counter 5 and id 7 give 8.
    while (id >= current && !counter.compare_exchange_weak(current, id + 1)) {
    }
}

} // namespace SceneRows
