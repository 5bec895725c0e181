#include "storage/SceneDatabase.h"

#include "core/ErrorCodes.h"
#include "core/SoftAssert.h"

#include <QDebug>
#include <QSet>
#include <QUrl>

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
        from = at + valueText.size();
    }
    return text;
}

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
            if (rowError.type() != QSqlError::NoError)
                return rowError;
        }
    }
    if (!ok && !quiet) {
        qWarning() << "SceneSerializer(" << db.connectionName() << "): Failed querying"
                   << substituteValues(statement, values) << ": " << query.lastError().text();
    }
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

namespace {

QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QLatin1Char(','));
}

} // namespace

QString buildInsertSql(const QString& table, const QStringList& columns)
{
    return QStringLiteral("INSERT INTO %0(%1) VALUES(%2)")
        .arg(table, columns.join(QLatin1Char(',')), placeholders(columns.size()));
}

QString buildUpsertSql(const QString& table, const QString& keyColumn, const QStringList& columns)
{
    QStringList updates;
    for (const QString& column : columns)
        updates.append(QStringLiteral("%0=excluded.%0").arg(column));
    return QStringLiteral("INSERT INTO %0(%1,%2) VALUES(?,%3) ON CONFLICT(%1) DO UPDATE SET %4")
        .arg(table, keyColumn, columns.join(QLatin1Char(',')), placeholders(columns.size()),
             updates.join(QLatin1Char(',')));
}

QString buildDeleteOrphansSql(const QString& table, const QString& column, const QString& otherTable,
                              const QString& otherColumn)
{
    return QStringLiteral("DELETE FROM %0 WHERE %1 NOT IN (SELECT %2.%3 FROM %2)")
        .arg(table, column, otherTable, otherColumn);
}

QString buildDeleteFlaggedSql(const QString& table, const QString& keyColumn, const QString& schemaName,
                              const QString& flagColumn, const QString& flagValue)
{
    return QStringLiteral("DELETE FROM main.%0 WHERE %1 IN (SELECT %1 from %2.%0 WHERE %3=%4)")
        .arg(table, keyColumn, schemaName, flagColumn, flagValue);
}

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
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString sqliteFileUri(const QString& path)
{
    QString uri = QUrl::fromLocalFile(path).toString();
    if (path.startsWith(QLatin1String("//")))
        uri.replace(QLatin1String("file://"), QLatin1String("file:////"));
    return uri;
}

namespace {

const QString editorName = QStringLiteral("Editor");
const QString validatorName = QStringLiteral("Validator");

QSqlDatabase addFileConnection(const QString& name, const QString& path, const QString& options)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(sqliteFileUri(path));
    db.setConnectOptions(options);
    return db;
}

} // namespace

QSqlDatabase openEditorConnection(const QString& path)
{
    return addFileConnection(editorName, path, QStringLiteral("QSQLITE_OPEN_URI"));
}

QSqlDatabase openValidatorConnection(const QString& path)
{
    return addFileConnection(validatorName, path, QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
}

void closeEditorConnection(QSqlDatabase& db)
{
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(editorName);
}

void closeValidatorConnection(QSqlDatabase& db)
{
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(validatorName);
}

Result<EmptyResultType> sqliteErrorToResult(const QSqlError& error, const QString& databaseName)
{
    if (error.type() == QSqlError::NoError)
        return EmptyResultType();
    int code = error.nativeErrorCode().toInt();
    if (error.type() == QSqlError::UnknownError)
        code = 1;
    const Error detail(ErrorCodes::sqliterawerr,
                       QList<QVariant> { error.databaseText(), QString::number(code), databaseName });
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

SceneSchema buildSceneSchema()
{
    const QString integerKey = QStringLiteral("INTEGER PRIMARY KEY");
    const QString integer = QStringLiteral("INTEGER");
    const QString text = QStringLiteral("TEXT");
    const QString blob = QStringLiteral("BLOB");
    const QString real = QStringLiteral("REAL");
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

QSqlError rollbackWith(QSqlDatabase& db, const QSqlError& error)
{
    db.rollback();
    return error;
}

} // namespace

QSqlError migrateDb(QSqlDatabase db, SceneSerializerSqlite::DBType type)
{
    QSqlError error = runQuery(QStringLiteral("PRAGMA auto_vacuum = 1"), db);
    if (error.type() != QSqlError::NoError)
        return error;
    error = runQuery(QStringLiteral("PRAGMA encoding = 'UTF-8'"), db);
    if (error.type() != QSqlError::NoError)
        return error;

    if (!db.transaction())
        return db.lastError();

    const SceneSchema& schema = sceneSchema();
    QStringList existing;
    for (const QString& table : db.tables(QSql::Tables)) {
        // SQLite's own tables are not ours to judge.
        if (!table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            existing.append(table);
    }
    auto hasTable = [&existing](const QString& name) {
        return existing.contains(name, Qt::CaseInsensitive);
    };

    for (auto table = schema.cbegin(); table != schema.cend(); ++table) {
        const QString& tableName = table.key();
        const QMap<QString, QString>& columns = table.value();
        if (!hasTable(tableName)) {
            QStringList definitions;
            for (auto column = columns.cbegin(); column != columns.cend(); ++column) {
                const QString name = columnInDatabase(column.key(), type);
                if (!name.isNull())
                    definitions.append(name + QLatin1Char(' ') + column.value());
            }
            error = runQuery(QStringLiteral("CREATE TABLE %0 (%1)").arg(tableName, definitions.join(QLatin1Char(','))),
                             db);
            if (error.type() != QSqlError::NoError)
                return rollbackWith(db, error);
            continue;
        }

        QList<QPair<QString, QString>> present; // name, declared type
        error = runQuery(
            QStringLiteral("PRAGMA table_info(%0)").arg(tableName),
            [&present](QSqlQuery& query) {
                while (query.next())
                    present.append({ query.value(1).toString(), query.value(2).toString() });
                return QSqlError();
            },
            db);
        if (error.type() != QSqlError::NoError)
            return rollbackWith(db, error);

        auto findPresent = [&present](const QString& name) -> const QPair<QString, QString>* {
            for (const auto& column : present) {
                if (column.first.compare(name, Qt::CaseInsensitive) == 0)
                    return &column;
            }
            return nullptr;
        };

        for (auto column = columns.cbegin(); column != columns.cend(); ++column) {
            const QString name = columnInDatabase(column.key(), type);
            if (name.isNull())
                continue;
            if (const auto* found = findPresent(name)) {
                const QString expected = column.value().section(QLatin1Char(' '), 0, 0);
                if (found->second.compare(expected, Qt::CaseInsensitive) != 0) {
                    qDebug() << Q_FUNC_INFO;
                    qWarning().noquote() << QStringLiteral(
                                                "Wrong data type of column '%0'. The database has it set to '%1', expected '%2'")
                                                .arg(name, found->second, expected);
                }
                continue;
            }
            error = runQuery(QStringLiteral("ALTER TABLE %0 ADD %1 %2").arg(tableName, name, column.value()), db);
            if (error.type() != QSqlError::NoError)
                return rollbackWith(db, error);
        }

        for (const auto& column : std::as_const(present)) {
            bool known = false;
            for (auto schemaColumn = columns.cbegin(); schemaColumn != columns.cend(); ++schemaColumn) {
                const QString name = columnInDatabase(schemaColumn.key(), type);
                if (!name.isNull() && name.compare(column.first, Qt::CaseInsensitive) == 0) {
                    known = true;
                    break;
                }
            }
            if (known)
                continue;
            qDebug() << Q_FUNC_INFO;
            qWarning().noquote() << QStringLiteral("Encountered unknown column '%0' in table '%1' it will be dropped on save.")
                                        .arg(column.first, tableName);
            // The name comes from the file: it is quoted, never pasted into the statement.
            runQuery(QStringLiteral("ALTER TABLE %0 DROP COLUMN %1").arg(tableName, quoteSqlIdentifier(column.first)), db);
        }
    }

    for (const QString& table : std::as_const(existing)) {
        if (table.compare(QLatin1String("lost_and_found"), Qt::CaseInsensitive) == 0 || schema.contains(table))
            continue;
        bool known = false;
        for (auto it = schema.cbegin(); it != schema.cend(); ++it) {
            if (it.key().compare(table, Qt::CaseInsensitive) == 0)
                known = true;
        }
        if (known)
            continue;
        qDebug() << Q_FUNC_INFO;
        qWarning().noquote() << QStringLiteral("Encountered unknown table '%0' it will be dropped on save.").arg(table);
        error = runQuery(QStringLiteral("DROP TABLE %0").arg(quoteSqlIdentifier(table)), db);
        if (error.type() != QSqlError::NoError)
            return rollbackWith(db, error);
    }

    if (!db.commit())
        return db.lastError();

    error = runQuery(QStringLiteral("PRAGMA application_id = %0").arg(sceneApplicationId), db);
    if (error.type() != QSqlError::NoError)
        return error;
    error = runQuery(QStringLiteral("PRAGMA user_version = %0").arg(sceneFormatVersion), db);
    if (error.type() != QSqlError::NoError)
        return error;
    return QSqlError();
}
