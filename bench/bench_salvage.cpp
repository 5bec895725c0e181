// Recovery costs: the salvage engine over a damaged scene file of 1 GB (MB/s, and the peak
// resident size after a file of an eighth of that size and after the whole, which should stay
// flat), images given back by the engine against the sqlite3 tool's ".recover" on the same
// damaged files (never fewer), and cleanupFile of 5,000 and 50,000 items.
// BRIMLOW_BENCH_SALVAGE_MB sets the large file's size (1024 by default). Run in Release with
// QT_QPA_PLATFORM=offscreen.

#include "BenchTempRoot.h"
#include "images/LocalServer.h"
#include "scene/BigRational.h"
#include "storage/SceneSerializerSqlite.h"
#include "storage/SqliteSalvage.h"
#include "storage/VariantCodec.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThreadPool>
#include <cstdio>
#include <sqlite3.h>

namespace {

bool exec(sqlite3* db, const QByteArray& sql) { return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK; }

// A scene-like file of about the size: images of 256 KB of noise, each shown by an item.
void makeScene(const QString& path, qint64 megabytes)
{
    QFile::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    exec(db, "PRAGMA page_size=4096; PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
             "CREATE TABLE images(checksum TEXT, data BLOB, format TEXT, height INTEGER, id INTEGER PRIMARY KEY, "
             "origin TEXT, source TEXT, source_type INTEGER, width INTEGER);"
             "CREATE TABLE items(comment TEXT, id INTEGER PRIMARY KEY, locked INTEGER, name TEXT, opacity REAL, "
             "parent INTEGER, sort_order BLOB, transform BLOB, z REAL);"
             "CREATE TABLE items_images(flags INTEGER, id INTEGER PRIMARY KEY, image INTEGER, image_bounds BLOB, "
             "image_transform BLOB, playback_frame INTEGER, playback_speed REAL, playback_state INTEGER);BEGIN");
    const qint64 images = megabytes * 4;
    for (qint64 i = 0; i < images; ++i) {
        const QByteArray n = QByteArray::number(i);
        exec(db, "INSERT INTO images(id, source, format, data) VALUES(" + n + ", '/pics/p" + n + ".png', 'png', randomblob(262144));"
                 "INSERT INTO items(id, name, z) VALUES(" + n + ", 'p" + n + "', " + n + ");"
                 "INSERT INTO items_images(id, image) VALUES(" + n + ", " + n + ");");
    }
    exec(db, "COMMIT");
    sqlite3_close(db);
}

void spoil(const QString& path, const QString& damage)
{
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    const qint64 size = file.size();
    if (damage == "zeroed first page") {
        file.write(QByteArray(4096, '\0'));
    } else if (damage == "truncated") {
        file.resize(size * 6 / 10);
    } else {
        QRandomGenerator random(7);
        for (int i = 0; i < 40; ++i) {
            file.seek(random.bounded(size / 4096) * 4096);
            file.write(QByteArray(4096, '\x5a'));
        }
    }
}

qint64 peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

int salvage(const QString& input, const QString& output)
{
    QFile::remove(output);
    SqliteSalvage engine(input, output);
    engine.setCorruptFreelist(true);
    while (engine.step() == SQLITE_OK) { }
    return engine.finish();
}

// Images found: rows of images plus blobs in lost-and-found.
qint64 imagesIn(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    qint64 count = 0;
    for (const char* sql : { "SELECT COUNT(1) FROM images WHERE length(data) > 0",
                             "SELECT COUNT(1) FROM lost_and_found WHERE typeof(c1) = 'blob' AND length(c1) > 0" }) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            count += sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

qint64 toolRecover(const QString& input, const QString& output)
{
    QFile::remove(output);
    QProcess dump;
    dump.start(QStringLiteral("sqlite3"), { input, QStringLiteral(".recover") });
    dump.waitForFinished(-1);
    QProcess load;
    load.start(QStringLiteral("sqlite3"), { output });
    load.waitForStarted();
    load.write(dump.readAllStandardOutput());
    load.closeWriteChannel();
    load.waitForFinished(-1);
    return imagesIn(output);
}

void cleanupBench(SceneSerializerSqlite& serializer, const QString& folder, int items)
{
    const QString path = folder + QStringLiteral("/cleanup%1.brw").arg(items);
    QFile(path).open(QIODevice::WriteOnly);
    serializer.migrate(path);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO items(id, parent, z, sort_order) VALUES(?, ?, ?, ?)", -1, &insert, nullptr);
    QRandomGenerator random(11);
    for (int i = 0; i < items; ++i) {
        const QByteArray key = variantToString(QVariant::fromValue(BigRational(BigInteger(random.bounded(1000000)), BigInteger(997)))).toUtf8();
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_int(insert, 2, i % 10 == 0 ? -1 : (i / 10) * 10);
        sqlite3_bind_double(insert, 3, random.generateDouble() * 1000);
        sqlite3_bind_text(insert, 4, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
    QElapsedTimer timer;
    timer.start();
    const bool ok = serializer.cleanupFile(path, {}).isOk();
    std::printf("cleanupFile of %d items: %.1f ms%s\n", items, timer.nsecsElapsed() / 1e6, ok ? "" : " (failed)");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchTempRoot root;
    const QString folder = root.path();
    const qint64 megabytes = qEnvironmentVariableIntValue("BRIMLOW_BENCH_SALVAGE_MB") > 0
        ? qEnvironmentVariableIntValue("BRIMLOW_BENCH_SALVAGE_MB")
        : 1024;

    for (const QString& damage : { QStringLiteral("zeroed first page"), QStringLiteral("corrupted pages"), QStringLiteral("truncated") }) {
        const QString path = folder + QStringLiteral("/small.brw");
        makeScene(path, 24);
        spoil(path, damage);
        salvage(path, folder + QStringLiteral("/ours.db"));
        const qint64 ours = imagesIn(folder + QStringLiteral("/ours.db"));
        const qint64 tool = toolRecover(path, folder + QStringLiteral("/tool.db"));
        std::printf("images recovered, %s: salvage %lld, sqlite3 .recover %lld\n", qPrintable(damage), ours, tool);
    }

    for (const qint64 size : { megabytes / 8, megabytes }) {
        const QString path = folder + QStringLiteral("/large.brw");
        makeScene(path, size);
        spoil(path, QStringLiteral("corrupted pages"));
        const qint64 bytes = QFile(path).size();
        QElapsedTimer timer;
        timer.start();
        salvage(path, folder + QStringLiteral("/large-out.db"));
        const double seconds = timer.nsecsElapsed() / 1e9;
        std::printf("salvage of %lld MB: %.1f s, %.1f MB/s, peak RSS %lld KB\n", bytes >> 20, seconds,
                    (bytes >> 20) / seconds, peakRssKb());
        QFile::remove(path);
        QFile::remove(folder + QStringLiteral("/large-out.db"));
    }

    QThreadPool pool;
    LocalServer server(pool);
    SceneSerializerSqlite serializer(server);
    for (int items : { 5000, 50000 })
        cleanupBench(serializer, folder, items);
    return 0;
}
