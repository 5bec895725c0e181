// Recovery costs: the salvage engine over a damaged scene file of 1 GB (MB/s, and the peak
// resident size after a file of an eighth of that size and after the whole, which should stay
// flat); images given back by the program's recovery against the sqlite3 tool on the same damaged
// files (never fewer); and cleanupFile of 5,000 and 50,000 items.
// BRIMLOW_BENCH_SALVAGE_MB sets the large file's size (1024 by default; 0 skips it). Run in
// Release with QT_QPA_PLATFORM=offscreen; the files lie in a temporary folder under TMPDIR.
//
// An image counts as recovered when some table of the result holds its bytes whole (an images row,
// a lost-and-found column). The tool's ".recover" reads pages through the sqlite_dbpage virtual
// table, which the system's SQLite library is built without: there it stops at once with the
// error printed beside its row. Its ".dump" reads what SQLite itself can, and is counted too.

#include "BenchTempRoot.h"
#include "scene/BigRational.h"
#include "storage/SceneSerializerSqlite.h"
#include "storage/SqliteSalvage.h"
#include "storage/VariantCodec.h"
#include "transfer/LocalServer.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr qint64 imagesPerMegabyte = 4;

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The images the scenes hold, by the digest of their bytes, so that a blob is known wherever it
// ended up; only whole images count.
QHash<QByteArray, qint64>& imageDigests()
{
    static QHash<QByteArray, qint64> digests;
    return digests;
}

// Image `id`: a PNG of 256 by 256 noise seeded by the id, stored without compression (256 KB),
// which the program's recovery can decode as it must to give an image back.
QByteArray imageData(qint64 id)
{
    QImage image(256, 256, QImage::Format_ARGB32);
    QRandomGenerator random(quint32(id) + 1);
    for (int y = 0; y < image.height(); ++y)
        random.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), image.width());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 100);
    imageDigests().insert(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1), id);
    return bytes;
}

// The id a blob is the whole image of, else -1.
qint64 intactImageId(const void* blob, int size)
{
    if (size < 1024)
        return -1;
    const QByteArray bytes = QByteArray::fromRawData(static_cast<const char*>(blob), size);
    return imageDigests().value(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1), -1);
}

// A scene file of about the size: the program's own schema, and images shown by items.
void makeScene(SceneSerializerSqlite& serializer, const QString& path, qint64 megabytes)
{
    QFile::remove(path);
    QFile(path).open(QIODevice::WriteOnly);
    serializer.migrate(path);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    sqlite3_stmt* image = nullptr;
    sqlite3_stmt* item = nullptr;
    sqlite3_stmt* shown = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO images(id, source, format, data) VALUES(?1, '/pics/p' || ?1 || '.png', 'png', ?2)", -1,
                       &image, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO items(id, name, z, parent) VALUES(?1, 'p' || ?1, ?1, -1)", -1, &item, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO items_images(id, image) VALUES(?1, ?1)", -1, &shown, nullptr);
    const qint64 images = megabytes * imagesPerMegabyte;
    for (qint64 i = 0; i < images; ++i) {
        const QByteArray data = imageData(i);
        for (sqlite3_stmt* statement : { image, item, shown }) {
            sqlite3_bind_int64(statement, 1, i);
            if (statement == image)
                sqlite3_bind_blob(statement, 2, data.constData(), int(data.size()), SQLITE_STATIC);
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
    }
    for (sqlite3_stmt* statement : { image, item, shown })
        sqlite3_finalize(statement);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

void spoil(const QString& path, const QString& damage)
{
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    const qint64 size = file.size();
    if (damage == QLatin1String("zeroed first page")) {
        file.write(QByteArray(4096, '\0'));
    } else if (damage == QLatin1String("truncated")) {
        file.resize(size * 6 / 10);
    } else if (damage == QLatin1String("corrupted pages")) {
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

// Whole images found in any table of the database.
qint64 intactImagesIn(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return 0;
    }
    QList<QByteArray> tables;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &statement, nullptr) == SQLITE_OK)
        while (sqlite3_step(statement) == SQLITE_ROW)
            tables.append(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    QSet<qint64> ids;
    for (const QByteArray& table : std::as_const(tables)) {
        QByteArray quoted = table;
        quoted.replace('"', "\"\"");
        const QByteArray select = "SELECT * FROM \"" + quoted + '"';
        if (sqlite3_prepare_v2(db, select.constData(), -1, &statement, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                if (sqlite3_column_type(statement, column) != SQLITE_BLOB)
                    continue;
                const qint64 id = intactImageId(sqlite3_column_blob(statement, column), sqlite3_column_bytes(statement, column));
                if (id >= 0)
                    ids.insert(id);
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return ids.size();
}

// The salvage engine alone, as the recovery drives it.
int salvage(const QString& input, const QString& output)
{
    QFile::remove(output);
    SqliteSalvage engine(input, output);
    engine.setLostAndFoundName(QStringLiteral("lost_and_found"));
    engine.setCorruptFreelist(true);
    while (engine.step() == SQLITE_OK) { }
    return engine.finish();
}

// What a user of the program gets: recovery of a copy of the damaged file (its header steps
// write to the file), with the header search and stock header retries, into the autosave file.
QString programRecover(const QString& damaged, const QString& folder)
{
    const QString copy = folder + QStringLiteral("/program-input.brw");
    QFile::remove(copy);
    QFile::copy(damaged, copy);
    QThreadPool pool;
    LocalServer server(pool);
    SceneSerializerSqlite serializer(server);
    Result<EmptyResultType> result = EmptyResultType();
    std::unique_ptr<QThread> thread(QThread::create([&] { result = serializer.recoverFromFile(copy, {}, DecodeContext()); }));
    thread->start();
    thread->wait();
    QFile::remove(copy);
    const QString output = folder + QStringLiteral("/program-output.db");
    QFile::remove(output);
    if (result.hasError())
        return QStringLiteral("failed: ") + result.error().toUntranslatedString();
    QFile::copy(serializer.tempDbPath(), output);
    return {};
}

struct ToolRun
{
    QByteArray sql;
    QString error; // empty when the tool succeeded
};

ToolRun runTool(const QString& input, const QString& command)
{
    QProcess tool;
    tool.start(QStringLiteral("sqlite3"), { QStringLiteral("-bail"), input, command });
    ToolRun run;
    if (!tool.waitForStarted()) {
        run.error = QStringLiteral("cannot start sqlite3: ") + tool.errorString();
        return run;
    }
    tool.closeWriteChannel();
    tool.waitForFinished(-1);
    run.sql = tool.readAllStandardOutput();
    const QString errors = QString::fromLocal8Bit(tool.readAllStandardError()).trimmed();
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0 || !errors.isEmpty())
        run.error = QStringLiteral("exit %1: %2").arg(tool.exitCode()).arg(errors.isEmpty() ? QStringLiteral("(no message)") : errors);
    // .dump reports what it could not read inside its output ("/**** ERROR: ...", "/****** CORRUPTION
    // ERROR *******/") and still exits 0.
    for (const char* marker : { "/**** ERROR:", "/****** CORRUPTION ERROR" }) {
        const qsizetype at = run.sql.indexOf(marker);
        if (run.error.isEmpty() && at >= 0)
            run.error = QString::fromUtf8(run.sql.mid(at, run.sql.indexOf('\n', at) - at));
    }
    return run;
}

// Loads the tool's SQL text into a new database, as a user would, and counts its whole images.
qint64 loadToolOutput(const QByteArray& sql, const QString& output)
{
    QFile::remove(output);
    QProcess load;
    load.start(QStringLiteral("sqlite3"), { output });
    if (!load.waitForStarted())
        return 0;
    load.write(sql);
    load.closeWriteChannel();
    load.waitForFinished(-1);
    return intactImagesIn(output);
}

void compareWithTool(SceneSerializerSqlite& serializer, const QString& folder)
{
    const qint64 megabytes = 16;
    const qint64 total = megabytes * imagesPerMegabyte;
    std::printf("Whole images recovered of %lld (%lld MB scene):\n", total, megabytes);
    std::printf("  %-20s %8s %8s %15s %8s\n", "damage", "program", "engine", "sqlite3 .recover", ".dump");
    const QString damaged = folder + QStringLiteral("/damaged.brw");
    for (const QString& damage : { QStringLiteral("intact"), QStringLiteral("zeroed first page"),
                                   QStringLiteral("corrupted pages"), QStringLiteral("truncated") }) {
        makeScene(serializer, damaged, megabytes);
        spoil(damaged, damage);

        const QString failure = programRecover(damaged, folder);
        const qint64 program = failure.isEmpty() ? intactImagesIn(folder + QStringLiteral("/program-output.db")) : 0;
        const int engineCode = salvage(damaged, folder + QStringLiteral("/engine.db"));
        const qint64 engine = engineCode == SQLITE_OK ? intactImagesIn(folder + QStringLiteral("/engine.db")) : 0;

        QStringList notes;
        if (!failure.isEmpty())
            notes.append(QStringLiteral("program recovery %1").arg(failure));
        if (engineCode != SQLITE_OK)
            notes.append(QStringLiteral("engine alone: code %1").arg(engineCode));
        qint64 best = 0;
        QString counts[2];
        const QString commands[2] = { QStringLiteral(".recover"), QStringLiteral(".dump") };
        for (int i = 0; i < 2; ++i) {
            ToolRun run = runTool(damaged, commands[i]);
            // A failed .recover leaves a half script behind; only what the tool finished counts.
            // .dump goes on past what it cannot read but then ends its script in a rollback: the
            // tool gets the benefit of a commit there, as a user who edits the script would.
            const bool usable = run.error.isEmpty() || i == 1;
            run.sql.replace("ROLLBACK; -- due to errors", "COMMIT;");
            const qint64 found = usable ? loadToolOutput(run.sql, folder + QStringLiteral("/tool.db")) : 0;
            best = std::max(best, found);
            counts[i] = usable ? QString::number(found) : QStringLiteral("failed");
            if (!run.error.isEmpty())
                notes.append(QStringLiteral("sqlite3 %1: %2").arg(commands[i], run.error.left(200)));
        }
        std::printf("  %-20s %8lld %8lld %15s %8s%s\n", qPrintable(damage), program, engine, qPrintable(counts[0]),
                    qPrintable(counts[1]), program >= best ? "" : "  FEWER THAN THE TOOL");
        for (const QString& note : std::as_const(notes))
            std::printf("      %s\n", qPrintable(note));
    }
    for (const char* name : { "/damaged.brw", "/program-output.db", "/engine.db", "/tool.db" })
        QFile::remove(folder + QLatin1String(name));
}

void salvageLarge(SceneSerializerSqlite& serializer, const QString& folder, qint64 megabytes)
{
    for (const qint64 size : { megabytes / 8, megabytes }) {
        const QString path = folder + QStringLiteral("/large.brw");
        const QString output = folder + QStringLiteral("/large-out.db");
        makeScene(serializer, path, size);
        spoil(path, QStringLiteral("corrupted pages"));
        const qint64 bytes = QFile(path).size();
        QElapsedTimer timer;
        timer.start();
        const int code = salvage(path, output);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        const qint64 found = intactImagesIn(output);
        std::printf("salvage of %lld MB: %.1f s, %.1f MB/s, peak RSS %lld KB, %lld of %lld images whole%s\n",
                    bytes >> 20, seconds, double(bytes >> 20) / seconds, peakRssKb(), found,
                    size * imagesPerMegabyte, code == SQLITE_OK ? "" : " (engine failed)");
        QFile::remove(path);
        QFile::remove(output);
    }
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
    std::printf("cleanupFile of %d items: %.1f ms%s\n", items, double(timer.nsecsElapsed()) / 1e6, ok ? "" : " (failed)");
    QFile::remove(path);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchTempRoot root;
    const QString folder = root.path();
    const QByteArray size = qgetenv("BRIMLOW_BENCH_SALVAGE_MB");
    const qint64 megabytes = size.isEmpty() ? 1024 : size.toLongLong();

    QThreadPool pool;
    LocalServer server(pool);
    SceneSerializerSqlite serializer(server);
    // The large salvage runs first, so that the peak resident size is its own.
    if (megabytes > 0)
        salvageLarge(serializer, folder, megabytes);
    compareWithTool(serializer, folder);
    for (int items : { 5000, 50000 })
        cleanupBench(serializer, folder, items);
    return 0;
}
