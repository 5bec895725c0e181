/*
 * Works out what a device holds, gathers that into a SaveMetadata, and writes the header of new
 * stream files. readMetadata tries three cases in turn: an empty device, a database the serializer
 * recognises, and a stream header whose fields depend on the version read first. Hashing starts at
 * checkedStart, either at once or left to a later call of hashStream. writeHeader leaves the table
 * offset and the checksum open and hands back their positions for the caller to fill in.
 * canRestoreDatabaseHead checks the numbers that restoreDatabaseHead needs to turn a stream file
 * from 2.0 on back into a plain database.
 */
#include "files/SaveFileLoader.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/ResumableMd5.h"
#include "core/StreamUtils.h"
#include "core/VersionUtils.h"
#include "files/SaveStreamUtils.h"
#include "images/SceneSerializer.h"
#include "storage/SceneStateData.h"

#include <QDataStream>
#include <QFileDevice>
#include <QIODevice>
#include <algorithm>

using namespace SaveStreamUtils;

namespace {

// A QString or QByteArray length that stands for a null value.
constexpr quint32 nullLength = 0xFFFFFFFF;
// Bytes one table entry takes. The table loop stops when fewer are left, so an entry cut off by
// the end of the file is not begun.
constexpr qint64 sectionEntrySize = 20;
// A resumed checksum hashes about a 512th of the unchanged part again.
qint64 checksumPointInterval(qint64 fileSize)
{
    // A file of 1 MiB gets an interval of 2048 bytes; below 131072 bytes the floor of 256 applies.
    return std::max<qint64>(256, fileSize / 512);
}

// As long as an MD5 in hex, so the real checksum can overwrite it later without moving what
// follows.
const QString checksumPlaceholder = QString(32, QLatin1Char('X'));

bool versionAtLeast(const QString& version, const char* other)
{
    // The callers count on version parts being compared as numbers: 1.10 has to rank above 1.9, as
    // text it would rank below.
    return compareVersions(version, QLatin1String(other)) >= 0;
}

} // namespace

QString SaveFileLoader::formatVersion(int versionNumber)
{
    // The number packs three parts, the last two with room for 1000 and 100 values: 203045 gives
    // 2, 3045 / 100 = 30 and 45, so "2.30.45".
    return QStringLiteral("%1.%2.%3")
        .arg(versionNumber / 100000)
        .arg(versionNumber % 100000 / 100)
        .arg(versionNumber % 100);
}

QString SaveFileLoader::formatHeaderVersion(int versionNumber)
{
    // The same split without the last part: 203045 gives "2.30".
    return QStringLiteral("%1.%2").arg(versionNumber / 100000).arg(versionNumber % 100000 / 100);
}

// Hashes from checkedStart and then puts the device back where it stood, so that readMetadata can
// go on with the header. An error already set is kept, since the first one tells the cause.
void SaveFileLoader::hashStream(QIODevice* device, SaveMetadata& metadata)
{
    // Cleared before the work, so a failed pass counts as done too and leaves its error instead of
    // a pending hash.
    metadata.checksumDeferred = false;
    const qint64 position = device->pos();
    if (!device->seek(metadata.checkedStart)) {
        if (!metadata.error.isSet())
            metadata.error = deviceError(device);
        return;
    }
    metadata.actualChecksum =
        ResumableMd5::hashDevice(device, checksumPointInterval(device->size()), &metadata.checksumPoints);
    // An empty result can only mean a failed read: even no data at all has an MD5.
    if (metadata.actualChecksum.isEmpty() && !metadata.error.isSet())
        metadata.error = deviceError(device);
    // Both checksums agree for a file that records none. For one that does, readMetadata puts the
    // recorded value in here afterwards, and the two can be compared.
    metadata.loadedChecksum = metadata.actualChecksum;
    if (!device->seek(position) && !metadata.error.isSet())
        metadata.error = deviceError(device);
}

// Failures are reported in the error field of the result, so callers have to look there before
// they use the rest. A null device gives plain default metadata.
SaveFileLoader::SaveMetadata SaveFileLoader::readMetadata(QIODevice* device, ChecksumTiming checksum)
{
    SaveMetadata metadata;
    if (!device)
        return metadata;
    const qint64 size = device->size();
    const QString path = deviceName(device);
    metadata.fileSize = size;

    // An empty file counts as a new database: it takes the loader's own versions and has nothing
    // to hash.
    if (size == 0) {
        metadata.version = formatVersion(m_databaseVersion);
        metadata.applicationVersion = m_applicationVersion;
        metadata.isStreamFile = false;
        return metadata;
    }

    if (m_serializer && !path.isEmpty()) {
        const Result<SceneSerializer::FileInfo> info = m_serializer->getFileInfo(path);
        if (info.isOk()) {
            metadata.version = formatVersion(info.value().version);
            metadata.applicationVersion = info.value().applicationVersion;
            metadata.isStreamFile = false;
            // A bare database records no checksum: its hash is its own.
            metadata.checkedStart = 0;
            // checkedStart is already 0 here, so a hash made later covers the whole database as
            // well.
            if (checksum == ChecksumLater) {
                metadata.checksumDeferred = true;
                return metadata;
            }
            if (device->seek(0))
                metadata.actualChecksum = md5Hex(device);
            if (metadata.actualChecksum.isEmpty())
                metadata.error = deviceError(device);
            metadata.loadedChecksum = metadata.actualChecksum;
            return metadata;
        }
        // Only an inaccessible file ends here. Another error just means that this is no database,
        // and the bytes are tried as a stream header.
        if (info.error().kind() == Error::Inaccessible) {
            metadata.error = info.error();
            return metadata;
        }
    }

    // A stream header. The first part is read into locals, so that a header cut short leaves
    // nothing but its error behind.
    if (!device->seek(0)) {
        metadata.headerComplete = false;
        metadata.error = deviceError(device);
        return metadata;
    }
    QDataStream stream(device);
    stream.setVersion(headerStreamVersion);
    QString version;
    qint16 itemCount = 0;
    qint16 imageCount = 0;
    qint64 tableOffset = 0;
    QString applicationVersion;
    readBoundedString(stream, version);
    if (compareVersions(version, QStringLiteral("1.6")) < 0) {
        // One count stands for items and images alike.
        qint32 count = 0;
        stream >> count;
        itemCount = qint16(count);
        imageCount = qint16(count);
    } else {
        stream >> itemCount >> imageCount;
    }
    // A field is on the stream only from its version on: table offset 1.4, application version
    // 1.9, checksum 1.10, extra data 2.1. Reading one that is absent would shift the fields after
    // it, so checks and order must match the writer.
    if (versionAtLeast(version, "1.4"))
        stream >> tableOffset;
    if (versionAtLeast(version, "1.9"))
        readBoundedString(stream, applicationVersion);
    if (stream.status() != QDataStream::Ok) {
        metadata.headerComplete = false;
        metadata.error = deviceOrStreamError(device, stream);
        return metadata;
    }
    metadata.version = version;
    metadata.itemCount = itemCount;
    metadata.imageCount = imageCount;
    metadata.tableOffset = tableOffset;
    metadata.applicationVersion = applicationVersion;

    const bool hasChecksum = versionAtLeast(version, "1.10");
    QString storedChecksum;
    if (hasChecksum)
        readBoundedString(stream, storedChecksum);
    // The position is now just behind the checksum. Hashing from here keeps the checksum from
    // covering itself, while the extra data that follows is covered.
    if (stream.status() == QDataStream::Ok) {
        metadata.checkedStart = device->pos();
        metadata.checksumRecorded = hasChecksum;
        if (checksum == ChecksumNow)
            hashStream(device, metadata);
        else
            metadata.checksumDeferred = true;
        // Has to come after hashStream, which sets loadedChecksum to the hash it found and would
        // overwrite the recorded value.
        if (hasChecksum)
            metadata.loadedChecksum = storedChecksum;
        if (versionAtLeast(version, "2.1")) {
            // The extra data is skipped, never read: its length may only lead forward and within
            // the file.
            quint32 length = 0;
            stream >> length;
            // A null byte array is written as its length marker alone, so there are no bytes to
            // skip.
            if (stream.status() == QDataStream::Ok && length != nullLength) {
                if (length > quint64(streamBytesLeft(stream)))
                    stream.setStatus(QDataStream::ReadPastEnd);
                else if (!device->seek(device->pos() + length) && !metadata.error.isSet())
                    metadata.error = deviceError(device);
            }
        }
        metadata.headerEnd = device->pos();
    }

    // The section table belongs to versions 1.4 up to, but not including, 2.0. Later files use
    // tableOffset for the moved database head.
    if (!metadata.error.isSet() && stream.status() == QDataStream::Ok
        && compareVersions(version, QStringLiteral("2.0")) < 0 && versionAtLeast(version, "1.4")) {
        // Entries are read only while the file holds them; a count beyond that leaves the table
        // short of the count, which the validation below reports.
        if (imageCount > 0 && tableOffset >= 0 && tableOffset <= size) {
            if (device->seek(tableOffset)) {
                while (metadata.imageSections.size() < imageCount && streamBytesLeft(stream) >= sectionEntrySize) {
                    ImageSection section;
                    stream >> section.itemId >> section.start >> section.end;
                    if (stream.status() != QDataStream::Ok)
                        break;
                    metadata.imageSections.append(section);
                }
            }
            // The scene state is read on from the device's position, so the detour to the table
            // has to end behind the header.
            if (!device->seek(metadata.headerEnd) && !metadata.error.isSet())
                metadata.error = deviceError(device);
        }
    }

    if (!metadata.error.isSet() && stream.status() != QDataStream::Ok)
        metadata.error = deviceOrStreamError(device, stream);

    if (!metadata.error.isSet()) {
        // Only files with an image section table count their images apart.
        const bool countsChecked = versionAtLeast(version, "1.4");
        // Below 1.4 there is no table to compare with. From 2.0 on the table is not read, so such
        // a header passes only with an image count of 0.
        if (!isValidVersion(version)
            || (countsChecked && (itemCount < 0 || imageCount != metadata.imageSections.size())))
            metadata.error = Error(ErrorCodes::metadataerr, QList<QVariant> { path });
    }

    if (!metadata.error.isSet()) {
        qint64 previousEnd = 0;
        for (const ImageSection& section : std::as_const(metadata.imageSections)) {
            // Sections must lie in file order without overlap, though they may be empty: 0-100,
            // 100-100, 100-250 passes, while 90-250 after 0-100 fails. The loaders seek to the
            // last section's end to find the records, which only works in this order.
            if (section.itemId < 0 || section.start < 0 || section.end < section.start || section.start < previousEnd
                || section.end > size) {
                metadata.error = Error(ErrorCodes::imgsectdataerr, QList<QVariant> { path });
                break;
            }
            previousEnd = section.end;
        }
    }
    return metadata;
}

bool SaveFileLoader::writeHeader(QDataStream& stream, const QString& version, const QString& applicationVersion,
                                 qint16 itemCount, qint16 imageCount, const SceneStateData& state,
                                 const QByteArray& extraData, HeaderPositions& positions)
{
    QIODevice* device = stream.device();
    if (!device)
        return false;
    stream << version << itemCount << imageCount;
    // The table offset is known only when everything else is written.
    positions.tableOffset = device->pos();
    // Leaves 8 bytes for the offset, the qint64 that readMetadata reads at this place.
    if (!device->seek(positions.tableOffset + 8))
        return false;
    stream << applicationVersion;
    positions.checksum = device->pos();
    stream << checksumPlaceholder;
    positions.checkedStart = device->pos();
    if (!extraData.isEmpty())
        stream << extraData;
    // Same order and widths as readSceneState expects, counter first. An invalid state writes
    // nothing.
    if (state.isValid()) {
        stream << qint32(state.nextItemId) << state.sceneRect << state.viewTransform << qint32(state.horizontalScroll)
               << qint32(state.verticalScroll);
    }
    return stream.status() == QDataStream::Ok;
}

bool SaveFileLoader::canRestoreDatabaseHead(const SaveMetadata& metadata)
{
    // Written as a subtraction because the sum of two offsets from a file could overflow. With
    // 10000 bytes and a header end of 100, a table offset up to 9900 passes.
    return metadata.isStreamFile && isValidVersion(metadata.version)
        && compareVersions(metadata.version, QStringLiteral("2.0")) >= 0 && metadata.tableOffset > 0
        && metadata.headerEnd > 0 && metadata.tableOffset <= metadata.fileSize - metadata.headerEnd;
}

// Copies headerEnd bytes from tableOffset over the stream header and cuts as many bytes off the
// end. The bounds are checked again here, since the copy overwrites the start of the file.
Result<EmptyResultType> SaveFileLoader::restoreDatabaseHead(QFileDevice* file, qint64 tableOffset, qint64 headerEnd)
{
    const qint64 size = file->size();
    if (tableOffset <= 0 || headerEnd <= 0 || headerEnd > size || tableOffset > size - headerEnd)
        return Error(ErrorCodes::metadataerr, QList<QVariant> { file->fileName() });
    // The order matters: the head must be written and flushed before the end of the file is cut,
    // or a failure between the two could lose it.
    if (!copyRange(file, tableOffset, 0, headerEnd) || !file->flush() || !file->resize(size - headerEnd))
        return fileError(*file);
    return EmptyResultType();
}
