// The check that an untrusted connection makes of a scene file's schema, over any file: the input
// is the database file itself. The check must end and never crash; a file it lets through has no
// column that computes its value, and reading every row of every table it holds then ends too.
//
// Seeds: BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_untrustedschema, then
// ./fuzz_untrustedschema -max_len=65536 corpus

#include "helper_FuzzSupport.h"

#include "storage/StatementGuard.h"

#include <QFile>
#include <cstdlib>
#include <sqlite3.h>

namespace {

const char sceneTables[] =
    "PRAGMA page_size=512; PRAGMA application_id=940753918;"
    "CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT, comment TEXT, z REAL);"
    "CREATE TABLE images(id INTEGER PRIMARY KEY, source TEXT, data BLOB);";

// Scene-like databases: plain ones, and ones whose columns compute values in the ways a hostile
// file would use (a virtual or a stored column, in a table the scene reads or another, behind a
// view standing for a table).
QList<QByteArray> seeds()
{
    const char* const extras[] = {
        "CREATE TABLE metadata(id INTEGER PRIMARY KEY, thumbnail BLOB);",
        "CREATE TABLE metadata(id INTEGER PRIMARY KEY, thumbnail AS (hex(zeroblob(450000000))));",
        "CREATE TABLE metadata(id INTEGER PRIMARY KEY, saved INTEGER, thumbnail BLOB AS (zeroblob(saved)) STORED);",
        "CREATE TABLE other(a INTEGER, b AS (a * 2)); CREATE TABLE metadata(id INTEGER PRIMARY KEY);",
        "CREATE VIEW metadata AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
        "SELECT x AS id FROM c;",
    };
    QList<QByteArray> forms;
    for (const char* extra : extras) {
        QByteArray sql = QByteArray(sceneTables) + extra;
        for (int i = 0; i < 20; ++i) {
            sql += "INSERT INTO items(id, name, z) VALUES(" + QByteArray::number(i) + ", 'item', 1.5);"
                + "INSERT INTO images VALUES(" + QByteArray::number(i) + ", '/a/b.png', randomblob("
                + QByteArray::number(i * 40) + "));";
        }
        forms.append(databaseFileBytes(sql + "INSERT INTO metadata(id) VALUES(0);"));
    }
    return forms;
}

int countRows(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* statement = nullptr;
    int rows = 0;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzTarget(argc, argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = fuzzInputFile(QStringLiteral("input.db"), data, size);
    if (input.isEmpty())
        return 0;
    // A bound far above what a file of this size may cost: a statement that reaches it never
    // ended by itself, which the fuzzer reports as a time-out.
    const StatementGuard bound(std::chrono::seconds(20));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(input).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && !StatementGuard::protect(db).isValid()) {
        if (countRows(db, "SELECT 1 FROM main.sqlite_master AS s, pragma_table_xinfo(s.name, 'main') AS c"
                          " WHERE s.type = 'table' AND s.rootpage <> 0 AND c.hidden IN (2, 3)")
            != 0)
            abort();
        QList<QByteArray> tables;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM main.sqlite_master WHERE type = 'table' AND rootpage <> 0", -1,
                               &statement, nullptr)
            == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                tables.append(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
        }
        sqlite3_finalize(statement);
        for (QByteArray table : std::as_const(tables))
            countRows(db, "SELECT * FROM \"" + table.replace('"', "\"\"") + '"');
    }
    sqlite3_close(db);
    return 0;
}
