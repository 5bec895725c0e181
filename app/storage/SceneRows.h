#pragma once

#include "core/Result.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>

// What the item and image rows of the scene database share: the names of their tables and
// columns, one row's columns and values, and its insert and upsert.
namespace SceneRows {

inline const QString idColumn = QStringLiteral("id");
inline const QString itemsTable = QStringLiteral("items");
inline const QString imagesTable = QStringLiteral("images");
inline const QString deletedColumn = QStringLiteral("deleted");

inline constexpr int embeddedSourceType = 1;
inline constexpr int linkedSourceType = 2;

bool rowFailed(const QSqlError& error);
Result<EmptyResultType> toResult(const QSqlError& error, const QSqlDatabase& db);

// The columns and values of one row, in binding order; the id is bound first and is not listed.
struct RowValues
{
    QString table;
    QStringList columns;
    QList<QVariant> values;

    void add(const QString& column, const QVariant& value)
    {
        columns.append(column);
        values.append(value);
    }
};

QSqlError insertRow(const RowValues& row, qint64 id, const QSqlDatabase& db);
QSqlError upsertRow(const RowValues& row, qint64 id, const QSqlDatabase& db);

// The counter that follows the largest stored id; ids below 0 (a damaged file) count as none.
qint64 counterAfter(qint64 maxId);
// Raises the id counter past an id that is in use; never lowers it.
void raiseCounter(std::atomic<qint64>& counter, qint64 id);

} // namespace SceneRows
