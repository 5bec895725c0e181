// Migration of a scene file whose items table carries 1,500 columns the schema does not know,
// about 4 MB of rows: the time `migrate` takes and the peak memory of the process.

#include "storage/SceneSerializerSqlite.h"
#include "transfer/LocalServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

bool exec(sqlite3* db, const QByteArray& statement)
{
    char* message = nullptr;
    const bool ok = sqlite3_exec(db, statement.constData(), nullptr, nullptr, &message) == SQLITE_OK;
    if (message) {
        std::fprintf(stderr, "%s\n", message);
        sqlite3_free(message);
    }
    return ok;
}

bool makeFile(SceneSerializerSqlite& serializer, const QString& path, int columns, int rows)
{
    QFile(path).open(QIODevice::WriteOnly);
    if (serializer.migrate(path).hasError())
        return false;
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK && exec(db, "BEGIN");
    for (int i = 0; ok && i < columns; ++i)
        ok = exec(db, "ALTER TABLE items ADD unknown" + QByteArray::number(i) + " TEXT");
    // Each row fills a stretch of the unknown columns so that the file reaches its size.
    for (int row = 0; ok && row < rows; ++row) {
        const int first = (row * 7) % (columns - 10);
        QByteArray names = "id, name";
        QByteArray values = QByteArray::number(row + 1) + ", 'item'";
        for (int c = first; c < first + 10; ++c) {
            names += ", unknown" + QByteArray::number(c);
            values += ", '" + QByteArray(40, char('a' + c % 26)) + "'";
        }
        ok = exec(db, "INSERT INTO items(" + names + ") VALUES(" + values + ")");
    }
    ok = ok && exec(db, "COMMIT");
    sqlite3_close(db);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QThreadPool pool;
    LocalServer server(pool);
    SceneSerializerSqlite serializer(server);
    const QString path = dir.filePath(QStringLiteral("columns.brw"));
    if (!makeFile(serializer, path, 1500, 2000)) {
        std::fprintf(stderr, "could not build the file\n");
        return 1;
    }
    const double megabytes = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    // The 1,500 warnings are not the figure.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QElapsedTimer timer;
    timer.start();
    const bool ok = serializer.migrate(path).isOk();
    const qint64 ms = timer.elapsed();
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("migrate of a %.1f MB file with 1,500 unknown columns in items: %s in %lld ms, peak RSS %.0f MB\n",
                megabytes, ok ? "succeeded" : "FAILED", static_cast<long long>(ms), double(usage.ru_maxrss) / 1024.0);
    return ok ? 0 : 1;
}
