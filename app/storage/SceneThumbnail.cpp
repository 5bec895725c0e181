// The thumbnail reader of scene files. It reads files that anyone may have made (file managers run
// the thumbnailer on downloads): every read is bounded before it is made. Built into the storage
// library and, alone, into the thumbnailer program.

#include "storage/SceneThumbnail.h"

#include "reading/ImageSizeBound.h"
#include "reading/JpegDecoder.h"
#include "reading/JpegScans.h"
#include "core/VersionUtils.h"
#include "storage/LongPathVfs.h"
#include "storage/SceneDatabase.h"
#include "storage/StatementGuard.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

// Named, not anonymous: the library compiles its sources in batches, whose anonymous namespaces
// are shared.
namespace thumbnailReading {

constexpr quint32 legacyThumbnailLimit = 100000;
constexpr quint32 legacyVersionBytesLimit = 64;
// The header's other texts (the writer's version, an MD5 checksum) are a few dozen bytes: a
// longer length field would have the reader pass through the whole file.
constexpr quint32 legacyTextBytesLimit = 1024;
// Saves store a thumbnail of 256 by 256 pixels in some kilobytes. A stored value past these is
// no thumbnail of ours, and reading or decoding it would only cost the caller.
constexpr int databaseThumbnailLimit = 1024 * 1024;
constexpr qint64 thumbnailPixelLimit = qint64(2048) * 2048;
// Virtual-machine steps after which a thumbnail query is given up: a hostile file may define
// "metadata" as a view that never ends, and the caller may be painting.
constexpr int thumbnailStepsPerCheck = 1000;
constexpr int thumbnailCheckLimit = 20000;

// What the progress handler of a thumbnail query looks at.
struct QueryWatch
{
    int checks = 0;
    const std::function<bool()>* stop = nullptr;
};

QByteArray databaseThumbnail(const QString& path, bool& isDatabase, const std::function<bool()>& stop)
{
    isDatabase = false;
    QByteArray bytes;
    sqlite3* db = nullptr;
    // Immutable: the file is only read, as it lies, and nothing is written beside it (a scene in
    // WAL mode would otherwise get its shared-memory and log files in the reader's Downloads).
    const QByteArray uri = (sqliteFileUri(path) + QStringLiteral("?immutable=1")).toUtf8();
    LongPathVfs::install();
    const int opened = sqlite3_open_v2(uri.constData(), &db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, nullptr);
    if (opened == SQLITE_OK && !StatementGuard::protect(db).isValid()) {
        QueryWatch watch { 0, &stop };
        sqlite3_progress_handler(
            db, thumbnailStepsPerCheck,
            [](void* data) {
                QueryWatch* watch = static_cast<QueryWatch*>(data);
                return ++watch->checks > thumbnailCheckLimit || (*watch->stop && (*watch->stop)()) ? 1 : 0;
            },
            &watch);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA application_id;", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW) {
            isDatabase = true;
            if (sqlite3_column_int(statement, 0) == sceneApplicationId) {
                sqlite3_finalize(statement);
                statement = nullptr;
                // The length is known without reading the value: a huge one is never read.
                if (sqlite3_prepare_v2(db, "SELECT CASE WHEN length(thumbnail) <= ? THEN thumbnail END FROM metadata;",
                                       -1, &statement, nullptr) == SQLITE_OK
                    && sqlite3_bind_int(statement, 1, databaseThumbnailLimit) == SQLITE_OK
                    && sqlite3_step(statement) == SQLITE_ROW) {
                    const int size = sqlite3_column_bytes(statement, 0);
                    const void* blob = sqlite3_column_blob(statement, 0);
                    if (blob && size > 0)
                        bytes = QByteArray(static_cast<const char*>(blob), size);
                }
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return bytes;
}

// Passes over a stream text of at most limit bytes; false for a longer or cut one.
bool skipShortText(QDataStream& stream, quint32 limit)
{
    quint32 bytes = 0;
    stream >> bytes;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (bytes == 0xffffffff)
        return true;
    return bytes <= limit && stream.skipRawData(int(bytes)) == int(bytes);
}

QByteArray legacyThumbnail(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream stream(&file);
    // A version is a few characters: a longer length field is no stream header, and reading the
    // string it claims would read through a large file.
    quint32 versionBytes = 0;
    stream >> versionBytes;
    if (stream.status() != QDataStream::Ok || versionBytes > legacyVersionBytesLimit || !file.seek(0))
        return {};
    QString version;
    stream >> version;
    if (compareVersions(version, QStringLiteral("2.0")) <= 0)
        return {};
    qint16 first = 0;
    qint16 second = 0;
    qint64 tableOffset = 0;
    stream >> first >> second >> tableOffset;
    // The writer's version and the checksum.
    if (!skipShortText(stream, legacyTextBytesLimit) || !skipShortText(stream, legacyTextBytesLimit))
        return {};
    qint32 length = 0;
    stream >> length;
    if (stream.status() != QDataStream::Ok || quint32(length) >= legacyThumbnailLimit)
        return {};
    return file.read(length);
}

} // namespace thumbnailReading

QImage readSceneThumbnail(const QString& path, const std::function<bool()>& stop)
{
    // Only a regular file: opening a pipe or a device would wait or read for ever. Absolute, as a
    // file URI needs it.
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    const QString absolute = info.absoluteFilePath();
    bool isDatabase = false;
    QByteArray bytes = thumbnailReading::databaseThumbnail(absolute, isDatabase, stop);
    if (!isDatabase)
        bytes = thumbnailReading::legacyThumbnail(absolute);
    if (bytes.isEmpty() || (stop && stop()))
        return {};
    // Saves store JPEG only: nothing else is decoded, whatever the bytes look like, and none of
    // more scans than any picture is decoded in, which the decode would find only at its end.
    const QSize size = JpegDecoder::headerSize(bytes);
    if (!size.isValid() || qint64(size.width()) * size.height() > thumbnailReading::thumbnailPixelLimit
        || JpegScans::count(bytes, ImageSizeBound::maxJpegScans) > ImageSizeBound::maxJpegScans)
        return {};
    return JpegDecoder::decodeStored(bytes, stop);
}
