/*
 * Checks the helpers that build SQL text, run queries, turn SQLite errors into results and quote
 * names and paths. Most expectations are exact strings, so a change in spacing or column order
 * shows up here as well as a change in meaning. Soft asserts are collected through a hook that is
 * set before each test and taken away after it, which lets the error mapping test count them.
 */
#include "helper_StorageTest.h"

#include "core/ErrorCodes.h"
#include "core/SoftAssert.h"

#include <QSqlQuery>
#include <QTest>

class TestSceneDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        asserts.clear();
        // The hook captures this object, so cleanup replaces it with an empty one after each test.
        // The list is cleared first, so that a test counts only its own asserts.
        setAssertHook([this](const QString& message) { asserts.append(message); });
    }
    void cleanup() { setAssertHook({}); }

    void builders()
    {
        QCOMPARE(buildUpsertSql("items", "id", { "name", "z" }),
                 QStringLiteral("INSERT INTO items(id,name,z) VALUES(?,?,?) ON CONFLICT(id) DO UPDATE SET "
                                "name=excluded.name,z=excluded.z"));
        QCOMPARE(buildInsertSql("images", { "source", "width" }),
                 QStringLiteral("INSERT INTO images(source,width) VALUES(?,?)"));
        QCOMPARE(buildDeleteOrphansSql("items_images", "id", "items", "id"),
                 QStringLiteral("DELETE FROM items_images WHERE id NOT IN (SELECT items.id FROM items)"));
        // In the merge, COALESCE keeps the target's value wherever the source row holds NULL, so a
        // partly filled row changes only the columns it has. The IS NULL test is needed because
        // NULL != 1 gives NULL, which would leave out rows whose flag was never set.
        QCOMPARE(buildMergeSql("items", "id", { "name", "transform", "z" }, "memdb", "deleted", "1"),
                 QStringLiteral("INSERT INTO main.items(id,name,transform,z) SELECT id,name,transform,z FROM memdb.items "
                                "WHERE memdb.items.deleted IS NULL OR memdb.items.deleted!=1 ON CONFLICT(id) DO UPDATE "
                                "SET name=COALESCE(excluded.name,name),transform=COALESCE(excluded.transform,transform),"
                                "z=COALESCE(excluded.z,z)"));
        QCOMPARE(buildDeleteFlaggedSql("items", "id", "memdb", "deleted", "1"),
                 QStringLiteral("DELETE FROM main.items WHERE id IN (SELECT id from memdb.items WHERE deleted=1)"));
    }

    void failureLineFillsValuesFromTheLeft()
    {
        QCOMPARE(substituteValues("UPDATE images SET origin=?, source=?, width=?, height=? WHERE id=?",
                                  { "a.png", "b.png", 10, 20, 7 }),
                 QStringLiteral("UPDATE images SET origin=a.png, source=b.png, width=10, height=20 WHERE id=7"));
        // A "?" inside a value is not taken for the next placeholder.
        QCOMPARE(substituteValues("SELECT ?, ?", { "why?", 2 }), QStringLiteral("SELECT why?, 2"));
    }

    void runQueryLogsFailureAndStopsOnCallbackError()
    {
        QTemporaryDir dir;
        PlainDb plain(dir.filePath("a.db"));
        QVERIFY(plain.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)"));

        // An announced message that does not arrive fails the test, so this also proves that the
        // failure is logged, with the bound values filled in as x and 3.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SceneSerializer\\(.*\\): Failed querying.*"
                                                              "INSERT INTO nowhere VALUES\\(x, 3\\).*"));
        QSqlError error = runQuery("INSERT INTO nowhere VALUES(?, ?)", { "x", 3 }, plain.db());
        QVERIFY(error.type() != QSqlError::NoError);

        // Quiet runs log nothing.
        error = runQuery("INSERT INTO nowhere VALUES(1)", plain.db(), true);
        QVERIFY(error.type() != QSqlError::NoError);

        QVERIFY(runQuery("INSERT INTO t(id, v) VALUES(?, ?)", { 1, "one" }, plain.db()).type() == QSqlError::NoError);
        int rows = 0;
        // The callback steps through the result itself, and the error it returns must come back
        // from runQuery unchanged even though the statement succeeded.
        error = runQuery(
            "SELECT v FROM t",
            [&rows](QSqlQuery& query) {
                while (query.next())
                    ++rows;
                return QSqlError("driver", "stop", QSqlError::StatementError, "77");
            },
            plain.db());
        QCOMPARE(rows, 1);
        QCOMPARE(error.nativeErrorCode(), QStringLiteral("77"));
    }

    void sqliteErrors_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("nativeCode");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("rawCode");
        QTest::addColumn<bool>("asserts");

        QTest::newRow("busy") << int(QSqlError::StatementError) << "5" << "sqlitelocked" << 1 << "5" << false;
        // Extended codes are classed by their low byte: 261 is 5 + 256 and counts as busy, and
        // 2067 is 19 + 8 * 256 and counts as a constraint. The raw code in the detail keeps the
        // full number.
        QTest::newRow("busy extended") << int(QSqlError::StatementError) << "261" << "sqlitelocked" << 1 << "261"
                                       << false;
        QTest::newRow("cantopen") << int(QSqlError::ConnectionError) << "14" << "sqlitelocked" << 1 << "14" << false;
        QTest::newRow("constraint") << int(QSqlError::StatementError) << "19" << "sqliteerr" << 4 << "19" << false;
        QTest::newRow("unique constraint") << int(QSqlError::StatementError) << "2067" << "sqliteerr" << 4 << "2067"
                                           << false;
        QTest::newRow("corrupt") << int(QSqlError::StatementError) << "11" << "sqliteerr" << 4 << "11" << false;
        QTest::newRow("locked table") << int(QSqlError::StatementError) << "6" << "sqliteerr" << 4 << "6" << true;
        // With an error type of UnknownError the native code is not passed on: 99 goes in and the
        // detail carries 1.
        QTest::newRow("unknown") << int(QSqlError::UnknownError) << "99" << "sqliteerr" << 4 << "1" << false;
    }

    void sqliteErrors()
    {
        QFETCH(int, type);
        QFETCH(QString, nativeCode);
        QFETCH(QString, code);
        QFETCH(int, kind);
        QFETCH(QString, rawCode);
        QFETCH(bool, asserts);

        if (asserts)
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Encountered sqlite error"));
        const Result<EmptyResultType> result = sqliteErrorToResult(
            QSqlError("driver text", "database text", QSqlError::ErrorType(type), nativeCode), "the.db");
        QVERIFY(result.hasError());
        QCOMPARE(result.error().codeName(), code);
        QCOMPARE(result.error().kind(), kind);
        QCOMPARE(result.error().details().size(), 1);
        const Error& detail = result.error().details().first();
        QCOMPARE(detail.codeName(), QStringLiteral("sqliterawerr"));
        QCOMPARE(detail.args(), (QList<QVariant> { "database text", rawCode, "the.db" }));
        // The local flag hides the member list of the same name, hence the explicit this. Of the
        // rows above, only code 6 raises an assert.
        QCOMPARE(this->asserts.size(), asserts ? 1 : 0);
    }

    void noErrorIsSuccess()
    {
        QVERIFY(sqliteErrorToResult(QSqlError(), "anything").isOk());
    }

    void fileUri()
    {
        // A share path keeps its own two slashes after the empty host part, which makes four. A
        // question mark or hash in a name has to be escaped, or SQLite would take the rest as
        // parameters or a fragment.
        QVERIFY(sqliteFileUri("//server/share/scene.brw").startsWith("file:////server/share"));
        QCOMPARE(sqliteFileUri("/home/u/scene.brw"), QStringLiteral("file:///home/u/scene.brw"));
        // URI characters in a file name stay part of the name.
        QCOMPARE(sqliteFileUri("/tmp/a?mode=memory#x.brw"), QStringLiteral("file:///tmp/a%3Fmode=memory%23x.brw"));
    }

    void quotedIdentifiers()
    {
        QCOMPARE(quoteSqlIdentifier("plain"), QStringLiteral("\"plain\""));
        // A quote inside the name is doubled, so it cannot end the identifier early.
        QCOMPARE(quoteSqlIdentifier("a\"b"), QStringLiteral("\"a\"\"b\""));
    }

private:
    QStringList asserts;
};

QTEST_GUILESS_MAIN(TestSceneDatabase)
#include "tst_SceneDatabase.moc"
