// Row costs of the scene database: storeImage of a new and of a duplicate image into 1,000 stored
// images of 200 KB and of 4 MB (with the duplicate look-up alone, and the same look-up in a table
// that keeps the image bytes before the columns it tests), getImageMetadata by blob size, and
// getAllItems of 5,000 and 50,000 items. Run in Release with QT_QPA_PLATFORM=offscreen.

#include "BenchTempRoot.h"
#include "BenchTiming.h"
#include "core/FileUtils.h"
#include "images/ImageData.h"
#include "scene/GraphicsItem.h"
#include "storage/SceneDatabase.h"
#include "storage/SceneSerializerSqlite.h"
#include "transfer/LocalServer.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>
#include <QThreadPool>
#include <cstdio>
#include <memory>

namespace {

using AccessMode = SceneSerializer::AccessMode;

// Blocks until fn has finished, so fn may capture locals by reference, and the caller can read
// what it wrote afterwards without a lock.
void onThread(const std::function<void()>& fn)
{
    // QThread::create only prepares the thread; it runs from start(). The wait() has to come
    // before the unique_ptr goes out of scope, because destroying a QThread that is still running
    // aborts the program.
    std::unique_ptr<QThread> thread(QThread::create(fn));
    thread->start();
    thread->wait();
}

// The same size and seed give the same bytes again. The benchmark relies on this to rebuild a
// stored image as a duplicate instead of keeping all thousand in memory.
QByteArray imageBytes(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    // fillRange counts 32-bit words, not bytes: 200 KB is 204,800 bytes, or 51,200 words. The size
    // must be a multiple of 4, or the last bytes stay uninitialized and two calls with one seed
    // could differ.
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// The index only forms the path; whether two images count as duplicates here is decided by the
// bytes passed in. The bytes are random, so the format and the pixel size are just column values.
ImageData image(const QByteArray& bytes, int index)
{
    ImageData data;
    data.origin = QStringLiteral("/images/%0.png").arg(index);
    data.source = data.origin;
    data.format = QStringLiteral("PNG");
    data.data = bytes;
    data.size = QSize(1000, 800);
    return data;
}

// Fills the images table through the serializer's own disk connection in one transaction: the
// rows storeImage would write, without a commit per image.
bool fillImages(SceneSerializerSqlite& serializer, int count, int size)
{
    bool ok = true;
    // The connection is opened, used and released inside this one thread, as Qt ties an SQL
    // connection to the thread that made it.
    onThread([&]() {
        auto disk = serializer.getConnection(AccessMode::Write);
        ok = !disk->error.isSet();
        const QString insert = buildInsertSql("images", { "id", "origin", "source", "format", "checksum", "source_type",
                                                          "data", "width", "height" });
        for (int i = 0; ok && i < count; ++i) {
            // The row with id i gets seed i + 1. benchImages uses the same rule to rebuild the
            // bytes of a chosen row.
            const QByteArray bytes = imageBytes(size, quint32(i + 1));
            // The values are bound by position and must follow the column list above. The 1 is
            // source_type, the same value the look-up later asks for.
            ok = runQuery(insert, { qint64(i), QStringLiteral("/images/%0.png").arg(i), QStringLiteral("/images/%0.png").arg(i),
                                    "PNG", md5Hex(bytes), 1, bytes, 1000, 800 },
                          disk->connection)
                     .type()
                == QSqlError::NoError;
        }
        // Skipped after the first failed insert, so a partly filled table is not committed here.
        ok = ok && disk->commit().isOk();
    });
    // The rows took the ids 0 to count - 1 without going through storeImage, so the counter is
    // moved by hand to the first free id, 1000 here.
    serializer.nextImageId = count;
    return ok;
}

// The duplicate look-up of storeImage alone, on a plain connection to the file.
double lookupMicroseconds(const QString& path, const QStringList& checksums)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench lookup");
    db.setDatabaseName(path);
    db.open();
    double us = 0;
    {
        // The query lives in its own block so that it is gone before the connection is closed and
        // removed; removeDatabase complains about a connection still in use.
        QSqlQuery query(db);
        query.prepare("SELECT id FROM images where checksum=? AND source_type=?");
        // The statement is prepared once outside the timing. Each round covers binding, running
        // and stepping to the first row.
        us = microsecondsPer(int(checksums.size()), [&](int i) {
            query.bindValue(0, checksums[i]);
            query.bindValue(1, 1);
            query.exec();
            query.next();
        });
    }
    db.close();
    // The local handle also counts as a user of the connection, so it is emptied before
    // removeDatabase.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("bench lookup");
    return us;
}

// A copy of the images table with the alphabetical column order (data before source_type, width
// and height), for comparing the look-up against it.
QString alphabeticalCopy(const QString& from, const QString& folder)
{
    const QString path = folder + "/alphabetical.brw";
    // CREATE TABLE would fail on a file left behind by an earlier run.
    QFile::remove(path);
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench copy");
    db.setDatabaseName(path);
    db.open();
    QSqlQuery query(db);
    // SQLite lays out a record in the declared column order and puts a large blob on a chain of
    // overflow pages. With data ahead of source_type, reading source_type means following that
    // chain past the image.
    query.exec("CREATE TABLE images (checksum TEXT, data BLOB, format TEXT, height INTEGER, id INTEGER PRIMARY KEY, "
               "origin TEXT, source TEXT, source_type INTEGER, width INTEGER)");
    query.exec(QStringLiteral("ATTACH DATABASE '%0' AS source").arg(from));
    query.exec("INSERT INTO images(checksum, data, format, height, id, origin, source, source_type, width) "
               "SELECT checksum, data, format, height, id, origin, source, source_type, width FROM source.images");
    query.exec("DETACH source");
    // Assigning an empty query releases the statement, so nothing holds the connection when it is
    // closed and removed.
    query = QSqlQuery();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("bench copy");
    return path;
}

// Writes the look-up time to lookup only when filling succeeded; otherwise the caller's starting
// value remains.
void benchImages(const QString& root, int size, double* lookup)
{
    // The serializer refers to the server and the server to the pool, so they are declared in this
    // order and destroyed in reverse.
    QThreadPool pool;
    LocalServer server(pool);
    SceneSerializerSqlite serializer(server);
    const int count = 1000;
    if (!fillImages(serializer, count, size)) {
        std::printf("images of %d KB: filling failed\n", size / 1024);
        return;
    }

    const int rounds = 40;
    QList<QByteArray> fresh;
    // Seeds from 100000 up lie outside the 1 to 1000 used for the stored rows, so these images are
    // new to the table.
    for (int i = 0; i < rounds; ++i)
        fresh.append(imageBytes(size, quint32(100000 + i)));
    QList<QByteArray> duplicates;
    QStringList checksums;
    for (int i = 0; i < rounds; ++i) {
        // Steps through the table in strides of 37, which shares no factor with 1000, so the 40
        // picks are distinct. For i = 30, 1110 % 1000 gives row 110, rebuilt with its seed 111.
        duplicates.append(imageBytes(size, quint32(1 + (i * 37) % count)));
        checksums.append(md5Hex(duplicates.last()));
    }

    double newUs = 0, duplicateUs = 0, metadataUs = 0;
    bool ok = true;
    onThread([&]() {
        // The call stands before "&& ok" so that it still runs, and is timed, after an earlier
        // failure.
        newUs = microsecondsPer(rounds, [&](int i) { ok = serializer.storeImage(image(fresh[i], i)).isOk() && ok; });
        duplicateUs = microsecondsPer(rounds, [&](int i) {
            // A recognized duplicate must come back with the id of the row already stored, not a
            // new one.
            ok = serializer.storeImage(image(duplicates[i], i)).value() == (i * 37) % count && ok;
        });
        metadataUs = microsecondsPer(400, [&](int i) {
            // The stride visits 400 different rows. The null check confirms that the image bytes
            // were not returned along with the metadata.
            ok = serializer.getImageMetadata((i * 7919) % count).value().data.isNull() && ok;
        });
    });
    *lookup = lookupMicroseconds(serializer.tempDbPath(), checksums);
    const double alphabetical = lookupMicroseconds(alphabeticalCopy(serializer.tempDbPath(), root), checksums);
    std::printf("1000 images of %5d KB: storeImage new %9.1f us, duplicate %8.1f us, duplicate look-up %7.1f us "
                "(alphabetical columns %8.1f us), getImageMetadata %6.1f us%s\n",
                size / 1024, newUs, duplicateUs, *lookup, alphabetical, metadataUs, ok ? "" : " (FAILED)");
    QFile::remove(root + "/alphabetical.brw");
}

// Items as a scene holds them: groups of notes, drawings and groups, a third of them nested.
void benchItems(int count)
{
    QThreadPool pool;
    LocalServer server(pool);
    SceneSerializerSqlite serializer(server);
    bool ok = true;
    onThread([&]() {
        auto disk = serializer.getConnection(AccessMode::Write);
        const QString items = buildInsertSql("items", { "id", "name", "z", "parent" });
        const char* const kinds[] = { "items_groups", "items_notes", "items_drawings" };
        for (int i = 0; ok && i < count; ++i) {
            // Indices divisible by 3 are groups. Items 4 and 5 get group 3 as parent, and items 0
            // to 2 stay at the top with -1. A parent has a lower id than its children, so its row
            // is already there.
            const qint64 parent = i % 3 == 0 || i < 3 ? -1 : qint64(i - i % 3);
            ok = runQuery(items, { qint64(i), QStringLiteral("item %0").arg(i), double(i % 17), parent },
                          disk->connection)
                     .type()
                == QSqlError::NoError;
            ok = ok
                && runQuery(buildInsertSql(kinds[i % 3], { "id" }), { qint64(i) }, disk->connection).type()
                    == QSqlError::NoError;
        }
        ok = ok && disk->commit().isOk();
    });
    double us = 0;
    qsizetype loaded = 0;
    onThread([&]() {
        // A single round, so us is the time of the whole load, including the deletion of the items
        // below.
        us = microsecondsPer(1, [&](int) {
            Result<QList<GraphicsItem*>> result = serializer.getAllItems();
            loaded = result.value().size();
            // Deleting a graphics item deletes its children too, so only the items without a
            // parent are collected; deleting the full list would free nested items twice.
            QList<GraphicsItem*> top;
            for (GraphicsItem* item : result.value()) {
                if (!item->parentGraphicsItem())
                    top.append(item);
            }
            qDeleteAll(top);
        });
    });
    std::printf("getAllItems of %6d items: %9.1f ms, %6.2f us per item%s\n", count, us / 1000.0, us / count,
                ok && loaded == count ? "" : " (FAILED)");
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication is constructed, which is when Qt chooses its platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchTempRoot root;
    // A look-up time of 0 means that filling failed; the ratio below tests small to avoid dividing
    // by it.
    double small = 0, large = 0;
    benchImages(root.path(), 200 * 1024, &small);
    benchImages(root.path(), 4 * 1024 * 1024, &large);
    std::printf("duplicate look-up, 4 MB / 200 KB: %.2f\n", small > 0 ? large / small : 0.0);
    benchItems(5000);
    benchItems(50000);
    return 0;
}
