// The item rows of SceneSerializerSqlite: every item's row of "items" and of its kind's table,
// written into the working copy.

#include "storage/SceneSerializerSqlite.h"

#include "core/SoftAssert.h"
#include "storage/SceneDatabase.h"
#include "storage/SceneRows.h"
#include "storage/VariantCodec.h"

#include "images/GraphicsImageItem.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsTextItem.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QSqlQuery>
#include <QTime>
#include <QTransform>
#include <QUuid>
#include <memory>

using namespace SceneRows;

namespace {

// Turns a graphics item into table rows and writes them through a write connection of type
// DBType::Memory. An item has one row in "items" and, if it is of a known kind, a second row with
// the same id in its kind's table. The row builders only collect column names and values; the
// member functions insert or upsert them, and nothing is committed until every row has gone
// through. A failed row returns its error before the commit. Deletion only sets a mark here, which
// the later flush acts on.
RowValues itemRow(GraphicsItem* item)
{
    const GraphicsItem* parent = item->parentGraphicsItem();
    RowValues row { itemsTable, {}, {} };
    row.add(QStringLiteral("name"), item->name());
    row.add(QStringLiteral("transform"), variantToString(QVariant(item->transform())));
    row.add(QStringLiteral("sort_order"), variantToString(QVariant::fromValue(item->orderValue())));
    row.add(QStringLiteral("z"), item->zValue());
    row.add(QStringLiteral("opacity"), item->itemOpacity());
    // A top-level item stores InvalidId rather than NULL, because the flush sorts out NULL values
    // and would not carry the change.
    row.add(QStringLiteral("parent"), parent ? parent->getId() : GraphicsItem::InvalidId);
    row.add(QStringLiteral("locked"), item->isLocked());
    row.add(QStringLiteral("comment"), item->comment());
    return row;
}

// The kind table of an item; a null string for an item of no kind.
QString kindTable(const GraphicsItem* item)
{
    // kindRow() tests the same types in the same order. Change both chains together, or columns of
    // one kind end up in a row for another kind's table.
    if (qobject_cast<const GraphicsImageItem*>(item))
        return QStringLiteral("items_images");
    if (qobject_cast<const GraphicsTextItem*>(item))
        return QStringLiteral("items_notes");
    if (qobject_cast<const GraphicsDrawItem*>(item))
        return QStringLiteral("items_drawings");
    if (qobject_cast<const GraphicsGroupItem*>(item))
        return QStringLiteral("items_groups");
    return QString();
}

// The kind row of an item. The text colour of a note is written only by a full rewrite, and only
// as NULL, so that the flush keeps whatever the disk row holds.
RowValues kindRow(GraphicsItem* item, bool fullRewrite)
{
    // An item of no kind gets a row with a null table name and no columns. Callers must test the
    // table name before writing the row.
    RowValues row { kindTable(item), {}, {} };
    if (auto* image = qobject_cast<GraphicsImageItem*>(item)) {
        row.add(QStringLiteral("image"), image->imageHandle().resourceId());
        row.add(QStringLiteral("image_transform"), variantToString(QVariant(image->imageTransform())));
        row.add(QStringLiteral("image_bounds"), variantToString(QVariant::fromValue(image->cropPath())));
        row.add(QStringLiteral("flags"), qint32(image->imageFlags()));
        row.add(QStringLiteral("playback_state"), qint32(image->playbackState()));
        row.add(QStringLiteral("playback_frame"), qint32(image->currentFrame()));
        row.add(QStringLiteral("playback_speed"), image->playbackSpeed());
    } else if (auto* note = qobject_cast<GraphicsTextItem*>(item)) {
        row.add(QStringLiteral("text"), note->toHtml());
        if (fullRewrite)
            row.add(QStringLiteral("text_color"), QVariant());
        row.add(QStringLiteral("background_color"), variantToString(QVariant(note->backgroundColor())));
        row.add(QStringLiteral("style"), qint32(note->noteStyle()));
        row.add(QStringLiteral("fixed_size"), variantToString(QVariant(note->fixedSize())));
    } else if (auto* drawing = qobject_cast<GraphicsDrawItem*>(item)) {
        row.add(QStringLiteral("strokes"), variantToString(QVariant::fromValue(drawing->strokes())));
    } else if (auto* group = qobject_cast<GraphicsGroupItem*>(item)) {
        row.add(QStringLiteral("background_color"), variantToString(QVariant(group->color())));
        row.add(QStringLiteral("lock_mode"), qint32(group->lockMode()));
    }
    return row;
}

// The upsert of one row through the statement that the handle's connection keeps prepared.
QSqlError upsertPrepared(const RowValues& row, qint64 id, SceneSerializerSqlite::DBConnectionHandle& handle)
{
    // The SQL text depends on the table and its columns, not on the values, so it can serve as the
    // cache key: rows of the same shape share one prepared statement.
    const QString statement = buildUpsertSql(row.table, idColumn, row.columns);
    QList<QVariant> values = row.values;
    // Values are bound by position and the id takes position 0. Marking item 7 as deleted binds 7
    // at position 0 and 1 at position 1.
    values.prepend(id);
    // A first use creates an empty entry here, which the branch below fills.
    std::shared_ptr<QSqlQuery>& query = handle.entry->statements[statement];
    if (!query) {
        auto prepared = std::make_shared<QSqlQuery>(handle.connection);
        prepared->setForwardOnly(true);
        if (!prepared->prepare(statement)) {
            const QSqlError error = prepared->lastError();
            // Drops the empty entry made by the lookup. The reference in query is dead from here
            // on, so the function must return without using it.
            handle.entry->statements.remove(statement);
            qWarning() << "SceneSerializer(" << handle.connection.connectionName() << "): Failed querying"
                       << substituteValues(statement, values) << ": " << error.text();
            return error;
        }
        // Stored only after prepare() succeeded, so a cached entry that is not null can be
        // executed straight away.
        query = std::move(prepared);
    }
    // Every position is bound anew, so no value from the statement's previous use is carried over.
    for (qsizetype i = 0; i < values.size(); ++i)
        query->bindValue(int(i), values[i], QSql::In);
    const bool ok = query->exec();
    // Copied before finish(), which may clear the query's last error.
    const QSqlError error = query->lastError();
    // Reset at once: a finished statement keeps nothing of the transaction alive.
    query->finish();
    if (!ok)
        qWarning() << "SceneSerializer(" << handle.connection.connectionName() << "): Failed querying"
                   << substituteValues(statement, values) << ": " << error.text();
    return error;
}

// Whether a value would reach the database as NULL (and so be sorted out by the flush).
bool isVariantNull(const QVariant& value)
{
    // In Qt 6 this is not true for a variant holding a null QString or an invalid QDate, so the
    // contained types are looked at one by one below.
    if (value.isNull())
        return true;
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QByteArray:
        return value.toByteArray().isNull();
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QTime:
        return value.toTime().isNull();
    case QMetaType::QDateTime:
        return value.toDateTime().isNull();
    case QMetaType::QUuid:
        return value.toUuid().isNull();
    default:
        // Numbers and other types count as set, even a plain 0 or false.
        return false;
    }
}

} // namespace

// Inserts the rows of a new item and returns the id they were stored under. A negative itemId asks
// for a fresh id. The id is not set on the item here, so the caller has to take it from the
// result.
Result<qint64> SceneSerializerSqlite::storeItems(GraphicsItem* item, qint64 itemId)
{
    HandlePtr handle = openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
    if (handle->error.isSet())
        return handle->error;
    const QSqlDatabase& db = handle->connection;

    qint64 id = itemId;
    // fetch_add returns the value before the addition: with the counter at 12, this item gets 12
    // and the next one 13. An id given by the caller must be passed to the counter too, since a
    // counter at or below it would hand the same id out again.
    if (id < 0)
        id = nextItemId.fetch_add(1);
    else
        raiseCounter(nextItemId, id);

    QSqlError error = insertRow(itemRow(item), id, db);
    const RowValues kind = kindRow(item, false);
    // The kind row is tried only after the "items" row went in, so error holds the first failure
    // and the single check below covers both inserts.
    if (!rowFailed(error) && !kind.table.isNull())
        error = insertRow(kind, id, db);
    if (rowFailed(error))
        return toResult(error, db).error();
    const Result<EmptyResultType> committed = handle->commit();
    if (committed.hasError())
        return committed.error();
    return id;
}

// Writes all columns that itemRow() and kindRow() supply, not just changed ones. Use
// updateItemAttributes() to touch single columns.
Result<EmptyResultType> SceneSerializerSqlite::updateItems(GraphicsItem* item)
{
    HandlePtr handle = openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
    if (handle->error.isSet())
        return handle->error;
    const QSqlDatabase& db = handle->connection;
    const qint64 id = item->getId();

    // The rows are taken by value because the loop adds another column to each.
    for (RowValues row : { itemRow(item), kindRow(item, true) }) {
        if (row.table.isNull())
            continue;
        // Clears the mark that setItemsDeleted() sets, so an item that comes back after a deletion
        // counts as present again.
        row.add(deletedColumn, 0);
        const QSqlError error = upsertPrepared(row, id, *handle);
        if (rowFailed(error))
            return toResult(error, db);
    }
    return handle->commit();
}

// Keeps the rows and upserts only the id and the mark, so the other columns of an existing row
// stay as they are. updateItems() takes the mark back.
Result<EmptyResultType> SceneSerializerSqlite::setItemsDeleted(GraphicsItem* item)
{
    HandlePtr handle = openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
    if (handle->error.isSet())
        return handle->error;
    const QSqlDatabase& db = handle->connection;

    for (const QString& table : { itemsTable, kindTable(item) }) {
        if (table.isNull())
            continue;
        RowValues row { table, {}, {} };
        row.add(deletedColumn, 1);
        const QSqlError error = upsertPrepared(row, item->getId(), *handle);
        if (rowFailed(error))
            return toResult(error, db);
    }
    return handle->commit();
}

// Does the work of setItemsDeleted() for a caller that has only the id.
Result<EmptyResultType> SceneSerializerSqlite::setItemIdDeleted(qint64 itemId)
{
    HandlePtr handle = openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
    if (handle->error.isSet())
        return handle->error;
    const QSqlDatabase& db = handle->connection;

    // Without the item its kind is unknown: every item table gets the mark, and a table without a
    // row of the id has nothing for the flush to delete.
    const SceneSchema& schema = sceneSchema();
    // The prefix test matches kind tables such as "items_notes" but not "items" itself, which
    // therefore needs its own comparison.
    for (auto table = schema.cbegin(); table != schema.cend(); ++table) {
        if (table.key() != itemsTable && !table.key().startsWith(QStringLiteral("items_")))
            continue;
        RowValues row { table.key(), {}, {} };
        row.add(deletedColumn, 1);
        const QSqlError error = upsertPrepared(row, itemId, *handle);
        if (rowFailed(error))
            return toResult(error, db);
    }
    return handle->commit();
}

// Writes single columns, given as names and values paired by index. Each name goes to the first
// table that has it, "items" before the kind table. For a note with "opacity" and "text", the
// first pass writes opacity to "items" and the second writes text to "items_notes".
Result<EmptyResultType> SceneSerializerSqlite::updateItemAttributes(GraphicsItem* item, const QList<QString>& columns,
                                                                    const QList<QVariant>& values)
{
    HandlePtr handle = openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
    if (handle->error.isSet())
        return handle->error;
    const QSqlDatabase& db = handle->connection;

    // Working copies: matched entries are removed as the tables are walked, so whatever remains at
    // the end belongs to neither table.
    QList<QString> attributeNames = columns;
    QList<QVariant> attributeValues = values;
    for (const QString& table : { itemsTable, kindTable(item) }) {
        if (table.isNull())
            continue;
        RowValues row { table, {}, {} };
        const QMap<QString, QString> schemaColumns = sceneSchema().value(table);
        for (auto column = schemaColumns.cbegin(); column != schemaColumns.cend(); ++column) {
            // The key is never written this way, and the pending-state column is the flush's own.
            if (column.key() == idColumn || isMemoryOnlyColumn(column.key()))
                continue;
            const qsizetype index = attributeNames.indexOf(column.key());
            if (index < 0)
                continue;
            // A name without a matching value yields an invalid variant, which the assertion below
            // reports as NULL.
            QVariant var = index < attributeValues.size() ? attributeValues[index] : QVariant();
            // A null QString counts as empty too. Replacing it with a string built from a literal
            // keeps it from being treated as NULL.
            if (var.metaType() == QMetaType::fromType<QString>() && var.toString().isEmpty())
                var = QString(QLatin1String(""));
            SOFT_ASSERT(!isVariantNull(var),
                        QStringLiteral("Trying to store NULL value to '%0', this will not work since the flush "
                                       "sorts out NULL values.")
                            .arg(column.key()));
            row.add(column.key(), var);
            attributeNames.removeAt(index);
            // Both lists must shrink at the same index, or the remaining names would pair with the
            // wrong values.
            if (index < attributeValues.size())
                attributeValues.removeAt(index);
        }
        // None of the names belong to this table, so no upsert runs and no row is created for it.
        if (row.columns.isEmpty())
            continue;
        const QSqlError error = upsertPrepared(row, item->getId(), *handle);
        if (rowFailed(error))
            return toResult(error, db);
    }
    const Result<EmptyResultType> committed = handle->commit();
    if (committed.hasError())
        return committed;
    // Checked after the commit, so the columns that did match are stored even when a name is left
    // over.
    SOFT_ASSERT(attributeNames.isEmpty(),
                QStringLiteral("Not all given attribute names was found in the database! Missing attributes: '%0'")
                    .arg(attributeNames.join(QStringLiteral("', '"))));
    return EmptyResultType();
}
