// Rebuilding a scene from a damaged scene file: the salvage engine copies what the file's pages
// still hold into the autosave database, and leftovers (images no item shows, kind rows whose
// items row was lost, image data found outside any table) are turned into items.

#include "storage/SceneSerializerSqlite.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageData.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "scene/GraphicsTextItem.h"
#include "storage/SceneDatabase.h"
#include "storage/SceneFileConnection.h"
#include "storage/StatementGuard.h"
#include "storage/SqliteSalvage.h"
#include "storage/VariantCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSizeF>
#include <QSqlRecord>
#include <QTransform>
#include <QUrl>
#include <memory>
#include <sqlite3.h>

namespace {

using RecoverProgress = std::function<bool(int, int, qint64, SceneSerializer::RecoverStepType, const QString&)>;
using StepType = SceneSerializer::RecoverStepType;

constexpr qint64 searchBlockSize = 33554432;
const QByteArray headerMagic("SQLite format 3");

const uchar recoveryDummyHeader[128] = {
    0x53, 0x51, 0x4c, 0x69, 0x74, 0x65, 0x20, 0x66, 0x6f, 0x72, 0x6d, 0x61, 0x74, 0x20, 0x33, 0x00,
    0x10, 0x00, 0x01, 0x01, 0x00, 0x40, 0x20, 0x20, 0x00, 0x00, 0x00, 0x09, 0x01, 0x00, 0x00, 0x09,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x04,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x01, 0x00, 0x03, 0x0d, 0xa5,
    0x00, 0x00, 0x00, 0x00, 0x38, 0x12, 0xc3, 0xfe, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09,
    0x00, 0x2e, 0x76, 0x8b, 0x0d, 0x00, 0x00, 0x00, 0x07, 0x0b, 0x10, 0x00, 0x0f, 0x4b, 0x0e, 0x31,
    0x0d, 0x81, 0x0c, 0xa2, 0x0c, 0x36, 0x0b, 0x91, 0x0b, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

Error cancelled() { return Error(Error::Cancelled, Error::Code(), QList<QVariant>()); }

Result<EmptyResultType> recoverDatabase(const QString& path, const QString& outputPath, const RecoverProgress& progress,
                                        int& lastCode)
{
    // A missing file is an error, not an empty database.
    SceneFileConnection connection(SceneFileConnection::Kind::Editor, path, SceneFileConnection::Missing::Refuse);
    // A schema that cannot be read, or that is refused, is the damage recovery is for: the
    // salvage reads the file's pages without it. Only a file that cannot be opened stops here.
    if (!connection.isOpen()) {
        const Error detail = sqliteErrorToResult(connection.openError(), path).error();
        if (detail.kind() == Error::Inaccessible)
            return Error(ErrorCodes::recoveropenerr, QList<Error> { detail });
    }
    Result<EmptyResultType> result = EmptyResultType();
    {
        SqliteSalvage salvage(path, outputPath);
        salvage.setLostAndFoundName(QStringLiteral("lost_and_found"));
        salvage.setKeepRowIds(false);
        salvage.setCorruptFreelist(true);
        const QString message = QCoreApplication::translate("SceneSerializerSqlite", "Scanning file");
        while (salvage.step() == SQLITE_OK) {
            if (progress && !progress(0, 0, -1, StepType::Progress, message)) {
                result = cancelled();
                break;
            }
        }
        lastCode = salvage.finish();
        if (!result.hasError() && lastCode != SQLITE_OK)
            result = Error(ErrorCodes::sqliterawerr,
                           QList<QVariant> { QStringLiteral("%0: %1").arg(lastCode).arg(salvage.errorMessage()) });
    }
    return result;
}

void logRetry(const char* warning, const Error& error)
{
    qWarning().noquote() << warning;
    qWarning().noquote() << QLatin1Char('\t') + error.toUntranslatedString().replace(QLatin1String("\n\t"), QLatin1String("\n\t\t"));
}

// Copies [from, from + length) to the start of the file in blocks and cuts the file there.
bool moveToStart(QFile& file, qint64 from, qint64 length)
{
    for (qint64 done = 0; done < length;) {
        if (!file.seek(from + done))
            return false;
        const QByteArray block = file.read(std::min(searchBlockSize, length - done));
        if (block.isEmpty() || !file.seek(done) || file.write(block) != block.size())
            return false;
        done += block.size();
    }
    return file.resize(length);
}

// Finds a database header behind other bytes and moves the database to the start of the file.
// Blocks overlap so that a header across a block boundary is found; a header at offset 0 is the
// one that already failed. Returns whether a header was found and moved.
bool moveFoundHeader(QFile& file)
{
    const qint64 size = file.size();
    for (qint64 position = 0; position < size; position += searchBlockSize - (headerMagic.size() - 1)) {
        if (!file.seek(position))
            return false;
        const QByteArray block = file.read(searchBlockSize);
        if (block.isEmpty())
            return false;
        const qsizetype offset = block.indexOf(headerMagic, position == 0 ? 1 : 0);
        if (offset < 0) {
            if (position + block.size() >= size)
                return false;
            continue;
        }
        const qint64 found = position + offset;
        const qint64 tail = size - found;
        // The header's own page count tells whether the whole database follows it, or whether
        // only the database's head was moved behind it (the file's first bytes replaced by a
        // header of another kind): then the head goes back to the start and the copy is cut.
        qint64 declared = 0;
        if (file.seek(found + 16)) {
            const QByteArray fields = file.read(16);
            if (fields.size() == 16) {
                qint64 pageSize = (uchar(fields[0]) << 8) | uchar(fields[1]);
                if (pageSize == 1)
                    pageSize = 65536;
                const qint64 pages = (qint64(uchar(fields[12])) << 24) | (uchar(fields[13]) << 16)
                    | (uchar(fields[14]) << 8) | uchar(fields[15]);
                declared = pageSize * pages;
            }
        }
        if (declared > tail && declared <= size && tail < found && tail <= searchBlockSize) {
            if (!file.seek(found))
                return false;
            const QByteArray head = file.read(tail);
            if (!file.seek(0) || file.write(head) != head.size())
                return false;
            return file.resize(found);
        }
        return moveToStart(file, found, tail);
    }
    return false;
}

// Whether a text reads as a place an image came from: an absolute path or an address with a
// scheme. Bare words (checksums, format names) would otherwise pass as host names.
bool looksLikeSource(const QString& text)
{
    static const QRegularExpression drivePath(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    if (!text.startsWith(QLatin1Char('/')) && !text.startsWith(QLatin1String("\\\\")) && !drivePath.match(text).hasMatch()
        && QUrl(text).scheme().size() < 2)
        return false;
    const QUrl url = QUrl::fromUserInput(text, QString(), QUrl::AssumeLocalFile);
    return url.isValid() && !(url.isLocalFile() && url.isRelative());
}

// The image bytes of a lost row (its first blob) and where they came from (its first text that
// reads as a source). The scene tables keep their columns in name order, which puts an image's
// data before its source, so the whole row is searched for the source.
QString sourceOf(const QSqlQuery& query, int from, QByteArray& bytes)
{
    QString source;
    const int count = query.record().count();
    for (int i = from; i < count; ++i) {
        const QVariant value = query.value(i);
        if (value.metaType().id() == QMetaType::QByteArray) {
            if (bytes.isEmpty())
                bytes = value.toByteArray();
        } else if (source.isEmpty() && value.metaType().id() == QMetaType::QString) {
            const QString text = value.toString();
            if (looksLikeSource(text))
                source = text;
        }
    }
    return source;
}

// Column 0 of the first row; a failing query gives an invalid value, as does an empty result.
QVariant firstValue(const QString& statement, const QSqlDatabase& db)
{
    QVariant value;
    runQuery(
        statement,
        [&value](QSqlQuery& query) {
            if (query.next())
                value = query.value(0);
            return QSqlError();
        },
        db, true);
    return value;
}

} // namespace

Result<EmptyResultType> SceneSerializerSqlite::recoverFromFile(const QString& path, RecoverProgress progress,
                                                              const DecodeContext& context)
{
    HandlePtr handle;
    HandlePtr reader;
    QSqlDatabase db;
    // discard takes every lock and removes the connections, so everything of the operation that
    // holds a connection goes first.
    auto failed = [this, &handle, &reader, &db](const Error& error) -> Result<EmptyResultType> {
        db = QSqlDatabase();
        handle.reset();
        reader.reset();
        discard();
        return error;
    };
    const QString autosave = tempDbPath();
    int lastCode = 0;
    QFile::remove(autosave);
    Result<EmptyResultType> result = recoverDatabase(path, autosave, progress, lastCode);

    if (result.hasError() && lastCode == SQLITE_NOTADB) {
        qDebug().noquote() << Q_FUNC_INFO;
        logRetry("First try to recover file failed, trying to find header.", result.error());
        QFile file(path);
        if (!file.exists() || !file.open(QIODevice::ReadWrite))
            return failed(Error(ErrorCodes::recoveropenerr, QList<Error> { fileError(file, path) }));
        const bool moved = moveFoundHeader(file);
        file.close();
        if (moved) {
            QFile::remove(autosave);
            result = recoverDatabase(path, autosave, progress, lastCode);
        }
    }
    if (result.hasError() && lastCode == SQLITE_NOTADB) {
        logRetry("Header search failed, trying with dummy header.", result.error());
        QFile file(path);
        if (!file.exists() || !file.open(QIODevice::ReadWrite))
            return failed(Error(ErrorCodes::recoveropenerr, QList<Error> { fileError(file, path) }));
        file.write(reinterpret_cast<const char*>(recoveryDummyHeader), sizeof(recoveryDummyHeader));
        file.close();
        QFile::remove(autosave);
        result = recoverDatabase(path, autosave, progress, lastCode);
    }
    if (result.hasError())
        return failed(result.error());

    handle = openConnection(DBType::Disk, AccessMode::Write, nullptr, true);
    if (handle->error.isSet())
        return failed(handle->error);
    const Result<EmptyResultType> committed = handle->commit();
    if (committed.hasError())
        return failed(committed.error());
    db = handle->connection;

    const QVariant largestId = firstValue(QStringLiteral("SELECT MAX(items.id) FROM items"), db);
    qint64 nextId = largestId.isNull() ? 0 : largestId.toLongLong() + 1;

    const QString message = QCoreApplication::translate("SceneSerializerSqlite", "Attempting to recover images");
    const QStringList imageColumns { QStringLiteral("image"), QStringLiteral("image_transform") };
    bool cancel = false;
    auto report = [&](qint64 id, StepType step) {
        if (progress && !cancel && !progress(0, 0, id, step, message))
            cancel = true;
    };
    auto storeImageItem = [&](qint64 imageId, const QString& source) {
        GraphicsImageItem item(ImageUtils::nameFromSource(source));
        item.setId(nextId++);
        storeItems(&item, item.getId());
        updateItemAttributes(&item, imageColumns, { imageId, QStringLiteral("invalid") });
        return item.getId();
    };

    // Images that no item shows. NULL images are left out of the subquery: one of them would make
    // NOT IN false for every row.
    runQuery(
        QStringLiteral("SELECT id, source FROM images WHERE images.id NOT IN "
                       "(SELECT items_images.image FROM items_images WHERE items_images.image IS NOT NULL)"),
        [&](QSqlQuery& query) {
            while (!cancel && query.next())
                report(storeImageItem(query.value(0).toLongLong(), query.value(1).toString()), StepType::ImageRestored);
            return QSqlError();
        },
        db, true);
    if (cancel)
        return failed(cancelled());

    // Image rows whose items row was lost.
    std::vector<std::pair<std::unique_ptr<GraphicsImageItem>, qint64>> images;
    runQuery(
        QStringLiteral("SELECT * FROM items_images WHERE items_images.id NOT IN (SELECT items.id FROM items)"),
        [&](QSqlQuery& query) {
            const QSqlRecord record = query.record();
            while (query.next()) {
                auto item = std::make_unique<GraphicsImageItem>(QString());
                item->setId(nextId++);
                if (query.value(record.indexOf(QStringLiteral("image_transform"))).toString() != QLatin1String("invalid")) {
                    const QVariant transform = variantFromString(
                        query.value(record.indexOf(QStringLiteral("image_transform"))).toString(), QMetaType::fromType<QTransform>());
                    const QVariant bounds = variantFromString(query.value(record.indexOf(QStringLiteral("image_bounds"))).toString(),
                                                              QMetaType::fromType<QPainterPath>());
                    if (transform.canConvert<QTransform>())
                        item->setImageTransform(transform.value<QTransform>());
                    if (bounds.canConvert<QPainterPath>())
                        item->setCropPath(bounds.value<QPainterPath>());
                }
                item->setImageFlags(query.value(record.indexOf(QStringLiteral("flags"))).toInt());
                images.emplace_back(std::move(item), query.value(record.indexOf(QStringLiteral("image"))).toLongLong());
            }
            return QSqlError();
        },
        db, true);
    const QString id = QStringLiteral("id");
    const QString items = QStringLiteral("items");
    runQuery(buildDeleteOrphansSql(QStringLiteral("items_images"), id, items, id), db, true);
    for (auto& [item, imageId] : images) {
        storeItems(item.get(), item->getId());
        updateItemAttributes(item.get(), imageColumns, { imageId, QStringLiteral("invalid") });
        const qint64 itemId = item->getId();
        item.reset();
        report(itemId, StepType::ItemRestored);
    }
    if (cancel)
        return failed(cancelled());

    // Note rows whose items row was lost.
    std::vector<std::unique_ptr<GraphicsTextItem>> notes;
    runQuery(
        QStringLiteral("SELECT * FROM items_notes WHERE items_notes.id NOT IN (SELECT items.id FROM items)"),
        [&](QSqlQuery& query) {
            const QSqlRecord record = query.record();
            auto text = [&](const char* column) { return query.value(record.indexOf(QLatin1String(column))).toString(); };
            while (query.next()) {
                auto note = std::make_unique<GraphicsTextItem>();
                note->setId(nextId++);
                note->setHtml(text("text"));
                const QColor textColor(text("text_color"));
                if (textColor.isValid())
                    note->setTextColor(textColor);
                note->setBackgroundColor(QColor(text("background_color")));
                note->setNoteStyle(GraphicsTextItem::NoteStyle(query.value(record.indexOf(QStringLiteral("style"))).toInt()), false);
                const QVariant size = variantFromString(text("fixed_size"), QMetaType::fromType<QSizeF>());
                note->setFixedSize(size.canConvert<QSizeF>() ? size.toSizeF() : QSizeF(-1, -1));
                notes.push_back(std::move(note));
            }
            return QSqlError();
        },
        db, true);
    runQuery(buildDeleteOrphansSql(QStringLiteral("items_notes"), id, items, id), db, true);
    for (auto& note : notes) {
        storeItems(note.get(), note->getId());
        const qint64 itemId = note->getId();
        note.reset();
        report(itemId, StepType::ItemRestored);
    }
    if (cancel)
        return failed(cancelled());

    // Image data found outside any table.
    if (!firstValue(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name='lost_and_found'"), db)
             .toString()
             .isEmpty()) {
        const int total = firstValue(QStringLiteral("SELECT COUNT(1) FROM lost_and_found"), db).toInt();
        int done = 0;
        runQuery(
            QStringLiteral("SELECT * FROM lost_and_found"),
            [&](QSqlQuery& query) {
                while (query.next()) {
                    QByteArray bytes;
                    const QString source = sourceOf(query, 3, bytes);
                    qint64 made = -1;
                    if (!bytes.isEmpty()) {
                        ImageData data;
                        data.source = source;
                        data.data = bytes;
                        const Result<QImage> decoded = ImageDecoding::decodeImage(*this, data, {}, context);
                        if (decoded.isOk()) {
                            if (!data.size.isValid())
                                data.size = decoded.value().size();
                            const Result<qint64> stored = storeImage(data);
                            if (stored.isOk())
                                made = storeImageItem(stored.value(), source);
                        }
                    }
                    if (progress) {
                        ++done;
                        if (!progress(done, total, made, made >= 0 ? StepType::ImageRestored : StepType::Progress, message))
                            break;
                    }
                }
                return QSqlError();
            },
            db, true);
        runQuery(QStringLiteral("DROP TABLE lost_and_found"), db, true);
    }
    db = QSqlDatabase();
    handle.reset();

    const Result<EmptyResultType> synced = sync(true);
    if (synced.hasError())
        return failed(synced.error());
    reader = getConnection(AccessMode::Read);
    if (reader->error.isSet())
        return failed(reader->error);
    if (firstValue(QStringLiteral("SELECT COUNT(1) FROM items"), reader->connection).toLongLong() == 0)
        return failed(Error(ErrorCodes::recovernofounderr));
    const QSqlError vacuum = runQuery(QStringLiteral("VACUUM"), reader->connection);
    if (vacuum.type() != QSqlError::NoError) {
        return failed(sqliteErrorToResult(vacuum, reader->connection.databaseName()).error());
    }
    return EmptyResultType();
}
