#include "files/SaveFileLoader.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/Setting.h"
#include "core/StreamUtils.h"
#include "core/VersionUtils.h"
#include "images/SceneSerializer.h"
#include "storage/SceneStateData.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileDevice>
#include <QThreadPool>
#include <QtEndian>
#include <algorithm>

namespace {

// Every header field is written and read with this data-stream version.
constexpr int headerStreamVersion = 19;
// A QString or QByteArray length that stands for a null value.
constexpr quint32 nullLength = 0xFFFFFFFF;
constexpr qint64 sectionEntrySize = 20;
constexpr qint64 copyBlockSize = 4 * 1024 * 1024;

const QString checksumPlaceholder = QString(32, QLatin1Char('X'));

Error deviceError(QIODevice* device)
{
    if (const auto* fileDevice = qobject_cast<QFileDevice*>(device))
        return fileError(*fileDevice);
    return Error();
}

Error deviceOrStreamError(QIODevice* device, const QDataStream& stream)
{
    const Error error = deviceError(device);
    return error.isSet() ? error : dataStreamError(stream);
}

QString deviceName(QIODevice* device)
{
    if (const auto* fileDevice = qobject_cast<QFileDevice*>(device))
        return fileDevice->fileName();
    return QString();
}

bool versionAtLeast(const QString& version, const char* other)
{
    return compareVersions(version, QLatin1String(other)) >= 0;
}

// Copies count bytes of the file from one offset to another in blocks, in the direction that
// keeps an overlapping source intact.
bool copyRange(QFileDevice* file, qint64 from, qint64 to, qint64 count)
{
    const bool backwards = to > from && to < from + count;
    QByteArray block(qsizetype(std::min(count, copyBlockSize)), Qt::Uninitialized);
    qint64 done = 0;
    while (done < count) {
        const qint64 length = std::min(copyBlockSize, count - done);
        const qint64 offset = backwards ? count - done - length : done;
        if (!file->seek(from + offset) || file->read(block.data(), length) != length)
            return false;
        if (!file->seek(to + offset) || file->write(block.constData(), length) != length)
            return false;
        done += length;
    }
    return true;
}

Error headerError(const QString& text)
{
    return Error(ErrorCodes::saveheadererr, QList<Error> { Error(ErrorCodes::saveerrdetail, QList<QVariant> { text }) });
}

Error headerError(QFileDevice* file)
{
    const Error error = fileError(*file);
    if (!error.isSet())
        return headerError(file->errorString());
    return Error(ErrorCodes::saveheadererr, QList<Error> { error });
}

} // namespace

SaveFileLoader::SaveFileLoader(QThreadPool* threadPool, SceneSerializer* serializer)
    : m_threadPool(threadPool)
    , m_serializer(serializer)
{
    qRegisterMetaType<SaveFileLoader::LoadOptions>("SaveFileLoader::LoadOptions");
    qRegisterMetaType<QFile*>("QFile*");
    qRegisterMetaType<SceneStateData>("SceneStateData");

    // Connected before the value is read, so that a stored value reaches the member at once. The
    // settings change on the GUI thread while the loader lives on the loader thread: the value is
    // stored directly into the atomic member.
    auto bind = [this](std::unique_ptr<Setting>& setting, std::atomic<bool>& member, const QString& name,
                       bool defaultValue, const QString& group) {
        setting = std::make_unique<Setting>();
        connect(
            setting.get(), &Setting::changed, this,
            [&member](const QVariant&, const QVariant& value) { member = value.toBool(); }, Qt::DirectConnection);
        setting->init(name, defaultValue, 2, 0, group);
    };
    bind(m_useCustomSaveFileHeaderSetting, m_useCustomSaveFileHeader, QStringLiteral("UseCustomSaveFileHeader"), true,
         QStringLiteral("Dev Settings"));
    bind(m_skipCleanupOnSaveSetting, m_skipCleanupOnSave, QStringLiteral("SkipCleanupOnSave"), false,
         QStringLiteral("General Settings"));
}

SaveFileLoader::~SaveFileLoader()
{
    if (m_threadPool)
        m_threadPool->waitForDone();
    m_useCustomSaveFileHeaderSetting.reset();
    m_skipCleanupOnSaveSetting.reset();
}

QString SaveFileLoader::formatVersion(int versionNumber)
{
    return QStringLiteral("%1.%2.%3")
        .arg(versionNumber / 100000)
        .arg(versionNumber % 100000 / 100)
        .arg(versionNumber % 100);
}

QString SaveFileLoader::formatHeaderVersion(int versionNumber)
{
    return QStringLiteral("%1.%2").arg(versionNumber / 100000).arg(versionNumber % 100000 / 100);
}

SaveFileLoader::SaveMetadata SaveFileLoader::readMetadata(QIODevice* device)
{
    SaveMetadata metadata;
    if (!device)
        return metadata;
    const qint64 size = device->size();
    const QString path = deviceName(device);
    metadata.fileSize = size;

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
            if (device->seek(0))
                metadata.actualChecksum = md5Hex(device);
            if (metadata.actualChecksum.isEmpty())
                metadata.error = deviceError(device);
            metadata.loadedChecksum = metadata.actualChecksum;
            return metadata;
        }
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
    if (stream.status() == QDataStream::Ok) {
        const qint64 checkedStart = device->pos();
        metadata.actualChecksum = md5Hex(device);
        if (metadata.actualChecksum.isEmpty())
            metadata.error = deviceError(device);
        metadata.loadedChecksum = hasChecksum ? storedChecksum : metadata.actualChecksum;
        if (!device->seek(checkedStart) && !metadata.error.isSet())
            metadata.error = deviceError(device);
        if (versionAtLeast(version, "2.1")) {
            // The extra data is skipped, never read: its length may only lead forward and within
            // the file.
            quint32 length = 0;
            stream >> length;
            if (stream.status() == QDataStream::Ok && length != nullLength) {
                if (length > quint64(streamBytesLeft(stream)))
                    stream.setStatus(QDataStream::ReadPastEnd);
                else if (!device->seek(device->pos() + length) && !metadata.error.isSet())
                    metadata.error = deviceError(device);
            }
        }
        metadata.headerEnd = device->pos();
    }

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
            if (!device->seek(metadata.headerEnd) && !metadata.error.isSet())
                metadata.error = deviceError(device);
        }
    }

    if (!metadata.error.isSet() && stream.status() != QDataStream::Ok)
        metadata.error = deviceOrStreamError(device, stream);

    if (!metadata.error.isSet()) {
        const bool countsChecked = compareVersions(version, QStringLiteral("1.3")) > 0;
        if (!isValidVersion(version)
            || (countsChecked && (itemCount < 0 || imageCount != metadata.imageSections.size())))
            metadata.error = Error(ErrorCodes::metadataerr, QList<QVariant> { path });
    }

    if (!metadata.error.isSet()) {
        qint64 previousEnd = 0;
        for (const ImageSection& section : std::as_const(metadata.imageSections)) {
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
    if (!device->seek(positions.tableOffset + 8))
        return false;
    stream << applicationVersion;
    positions.checksum = device->pos();
    stream << checksumPlaceholder;
    positions.checkedStart = device->pos();
    if (!extraData.isEmpty())
        stream << extraData;
    if (state.isValid()) {
        stream << qint32(state.nextItemId) << state.sceneRect << state.viewTransform << qint32(state.horizontalScroll)
               << qint32(state.verticalScroll);
    }
    return stream.status() == QDataStream::Ok;
}

Result<QString> SaveFileLoader::moveDatabaseHeadBehindHeader(QFileDevice* file, const QByteArray& extraData) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setVersion(headerStreamVersion);
    HeaderPositions positions;
    if (!writeHeader(stream, formatHeaderVersion(m_databaseVersion), m_applicationVersion, 0, 0, SceneStateData(),
                     extraData, positions))
        return headerError(buffer.errorString());
    QByteArray header = buffer.data();
    // The 8 bytes that writeHeader skipped at the end of the buffer do not exist yet.
    header.resize(std::max<qsizetype>(header.size(), positions.tableOffset + 8), '\0');
    const qint64 headerLength = header.size();

    const qint64 databaseLength = file->size();
    if (databaseLength < headerLength)
        return headerError(QStringLiteral("The scene database is shorter than its header."));
    if (!copyRange(file, 0, databaseLength, headerLength))
        return headerError(file);
    qToBigEndian<qint64>(databaseLength, header.data() + positions.tableOffset);
    if (!file->seek(0) || file->write(header) != headerLength)
        return headerError(file);

    if (!file->seek(positions.checkedStart))
        return headerError(file);
    const QString checksum = md5Hex(file);
    if (checksum.isEmpty())
        return headerError(file);
    if (!file->seek(positions.checksum))
        return headerError(file);
    QDataStream patch(file);
    patch.setVersion(headerStreamVersion);
    patch << checksum;
    if (patch.status() != QDataStream::Ok || !file->flush())
        return headerError(file);
    return checksum;
}

bool SaveFileLoader::canRestoreDatabaseHead(const SaveMetadata& metadata)
{
    return metadata.isStreamFile && isValidVersion(metadata.version)
        && compareVersions(metadata.version, QStringLiteral("2.0")) >= 0 && metadata.tableOffset > 0
        && metadata.headerEnd > 0 && metadata.tableOffset <= metadata.fileSize - metadata.headerEnd;
}

Result<EmptyResultType> SaveFileLoader::restoreDatabaseHead(QFileDevice* file, qint64 tableOffset, qint64 headerEnd)
{
    const qint64 size = file->size();
    if (tableOffset <= 0 || headerEnd <= 0 || headerEnd > size || tableOffset > size - headerEnd)
        return Error(ErrorCodes::metadataerr, QList<QVariant> { file->fileName() });
    if (!copyRange(file, tableOffset, 0, headerEnd) || !file->flush() || !file->resize(size - headerEnd))
        return fileError(*file);
    return EmptyResultType();
}
