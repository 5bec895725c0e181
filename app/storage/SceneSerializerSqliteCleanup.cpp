// Tidying a saved scene file: rows that belong to no item go, stacking values and order keys are
// renumbered to small whole numbers, and the file is compacted when much of it is free.

#include "storage/SceneSerializerSqlite.h"

#include "scene/BigRational.h"
#include "storage/SceneDatabase.h"
#include "storage/SceneFileConnection.h"
#include "storage/StatementGuard.h"
#include "storage/VariantCodec.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <sqlite3.h>
#include <unordered_map>

namespace {

constexpr qint64 compactionThreshold = 52428800;

void toBigRational(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const BigRational value(double(sqlite3_value_int(arguments[0])));
    const QString text = variantToString(QVariant::fromValue(value));
    sqlite3_result_text16(context, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

BigRational orderKeyValue(const void* bytes, int length)
{
    const QString text = QString::fromUtf8(static_cast<const char*>(bytes), length);
    const QVariant decoded = variantFromString(text);
    if (decoded.metaType() != QMetaType::fromType<BigRational>())
        return BigRational(0);
    return decoded.value<BigRational>();
}

// The sort compares each key some log n times, and decoding a key costs far more than comparing
// two: each distinct key text is decoded once per cleanup. A node container keeps the values in
// place while later keys are added.
struct OrderKeyCache
{
    struct Hash
    {
        size_t operator()(const QByteArray& bytes) const noexcept { return size_t(qHash(bytes)); }
    };
    std::unordered_map<QByteArray, BigRational, Hash> values;

    const BigRational& value(const void* bytes, int length)
    {
        const auto* text = static_cast<const char*>(bytes);
        const auto found = values.find(QByteArray::fromRawData(text, length));
        if (found != values.end())
            return found->second;
        return values.emplace(QByteArray(text, length), orderKeyValue(bytes, length)).first->second;
    }
};

int collateBigRational(void* cache, int length1, const void* text1, int length2, const void* text2)
{
    auto& keys = *static_cast<OrderKeyCache*>(cache);
    const BigRational& first = keys.value(text1, length1);
    const BigRational& second = keys.value(text2, length2);
    if (first == second)
        return 0;
    return first < second ? -1 : 1;
}

qint64 pragmaValue(const QString& statement, qint64 initial, QSqlError& error, const QSqlDatabase& db)
{
    qint64 value = initial;
    error = runQuery(
        statement,
        [&value](QSqlQuery& query) {
            if (query.next())
                value = query.value(0).toLongLong();
            return QSqlError();
        },
        db);
    return value;
}

// The rows that belong to no item, as (table, column, owner table, owner column).
struct OrphanRule
{
    const char* table;
    const char* column;
    const char* owners;
    const char* ownerColumn;
};
constexpr OrphanRule orphanRules[] = {
    { "items_images", "id", "items", "id" },
    { "items_notes", "id", "items", "id" },
    { "items_drawings", "id", "items", "id" },
    { "items_groups", "id", "items", "id" },
    { "images", "id", "items_images", "image" },
};

// Each item's stacking value and order key beside those the tidying numbers it with.
const QString renumberedSql = QStringLiteral(
    "SELECT z, sort_order, row_number() OVER(ORDER BY z) AS new_z, row_number() OVER(PARTITION by parent ORDER BY "
    "sort_order COLLATE collateBigRational) AS new_order FROM items");

void registerOrderFunctions(const QSqlDatabase& db)
{
    sqlite3_initialize();
    if (sqlite3* handle = rawSqliteHandle(db)) {
        sqlite3_create_function(handle, "toBigRational", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                &toBigRational, nullptr, nullptr);
        // The connection owns the cache and frees it when it closes; a failed registration
        // leaves it to us.
        auto* cache = new OrderKeyCache;
        if (sqlite3_create_collation_v2(handle, "collateBigRational", SQLITE_UTF8, cache, &collateBigRational,
                                        [](void* owned) { delete static_cast<OrderKeyCache*>(owned); })
            != SQLITE_OK)
            delete cache;
    }
}

} // namespace

Result<bool> SceneSerializerSqlite::hasCurrentSchema(const QString& uri)
{
    return isTidy(uri, false);
}

Result<bool> SceneSerializerSqlite::isTidy(const QString& uri)
{
    return isTidy(uri, true);
}

Result<bool> SceneSerializerSqlite::isTidy(const QString& uri, bool rows)
{
    // The check reads the items table and the ids of the others, not the pictures.
    const StatementGuard bound(StatementGuard::boundForFile(0));
    const QString name = QStringLiteral("Tidy check %0").arg(quintptr(QThread::currentThreadId()));
    QSqlError error;
    bool tidy = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(uri);
        error = StatementGuard::openUntrusted(db);
        if (error.type() == QSqlError::NoError) {
            // Any schema but the current one is migrated first.
            tidy = pragmaValue(QStringLiteral("PRAGMA user_version"), -1, error, db) == m_formatVersion;
        }
        if (rows && tidy && error.type() == QSqlError::NoError) {
            registerOrderFunctions(db);
            QStringList counts;
            for (const OrphanRule& rule : orphanRules) {
                counts.append(QStringLiteral("(SELECT count(*) FROM %0 WHERE %1 NOT IN (SELECT %2.%3 FROM %2))")
                                  .arg(QLatin1String(rule.table), QLatin1String(rule.column),
                                       QLatin1String(rule.owners), QLatin1String(rule.ownerColumn)));
            }
            // Equal keys or values always move one of them: only a file numbered as the tidying
            // numbers it is left as it is.
            counts.append(QStringLiteral("(SELECT count(*) FROM (%0) WHERE z IS NOT new_z OR "
                                         "sort_order IS NOT toBigRational(new_order))")
                              .arg(renumberedSql));
            tidy = pragmaValue(QStringLiteral("SELECT ") + counts.join(QStringLiteral(" + ")), -1, error, db) == 0;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (error.type() != QSqlError::NoError)
        return sqliteErrorToResult(error, uri).error();
    return tidy && error.type() == QSqlError::NoError;
}

Result<EmptyResultType> SceneSerializerSqlite::cleanupFile(const QString& path,
                                                            std::function<void(const QString&)> progress)
{
    const StatementGuard bound(StatementGuard::boundForFile(QFileInfo(path).size()));
    SceneFileConnection connection(SceneFileConnection::Kind::Editor, path, SceneFileConnection::Missing::Refuse);
    if (!connection.isOpen())
        return sqliteErrorToResult(connection.openError(), path);
    QSqlDatabase& db = connection.db();
    const QString name = db.databaseName();
    auto fail = [&name](const QSqlError& error) { return sqliteErrorToResult(error, name); };

    for (const OrphanRule& rule : orphanRules) {
        runQuery(buildDeleteOrphansSql(QLatin1String(rule.table), QLatin1String(rule.column),
                                       QLatin1String(rule.owners), QLatin1String(rule.ownerColumn)),
                 db, true);
    }

    QSqlError error = runQuery(QStringLiteral("UPDATE items SET z = new_z FROM(SELECT id AS id2, row_number() "
                                              "OVER(ORDER BY z) AS new_z FROM items) WHERE id2 == id"),
                               db);
    if (error.type() != QSqlError::NoError)
        return fail(error);

    registerOrderFunctions(db);
    error = runQuery(QStringLiteral("UPDATE items SET sort_order = toBigRational(new_order) FROM(SELECT id AS id2, "
                                    "row_number() OVER(PARTITION by parent ORDER BY sort_order COLLATE "
                                    "collateBigRational) AS new_order FROM items) WHERE id2 == id"),
                     db);
    if (error.type() != QSqlError::NoError)
        return fail(error);

    error = runQuery(QStringLiteral("PRAGMA optimize"), db);
    if (error.type() != QSqlError::NoError)
        return fail(error);
    const qint64 pageSize = pragmaValue(QStringLiteral("PRAGMA page_size"), 4096, error, db);
    if (error.type() != QSqlError::NoError)
        return fail(error);
    const qint64 freePages = pragmaValue(QStringLiteral("PRAGMA freelist_count"), 0, error, db);
    if (error.type() != QSqlError::NoError)
        return fail(error);

    if (pageSize * freePages > compactionThreshold) {
        if (progress)
            progress(QCoreApplication::translate("SceneSerializerSqlite", "Optimizing save file"));
        error = runQuery(QStringLiteral("PRAGMA auto_vacuum = 1"), db);
        if (error.type() != QSqlError::NoError)
            return fail(error);
        error = runQuery(QStringLiteral("VACUUM"), db);
        if (error.type() != QSqlError::NoError)
            return fail(error);
    }
    return EmptyResultType();
}
