#include "files/SaveFileLoader.h"

#include "files/SaveStreamUtils.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/ResumableMd5.h"
#include "core/TrString.h"
#include "core/VersionUtils.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageData.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/SceneSerializer.h"
#include "scene/GraphicsTextItem.h"
#include "storage/SceneStateData.h"

#include <QBuffer>
#include <QDataStream>
#include <QDebug>
#include <QFileDevice>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QPair>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <limits>

// One line per picture that a legacy save encodes, so that an update in place can be told apart
// from a rewrite.
Q_LOGGING_CATEGORY(legacyWriterLog, "brimlow.files.legacywriter", QtWarningMsg)

namespace {

// How a legacy file keeps one image item's picture.
enum class LegacySectionKind {
    // The id of the item whose section holds the same picture.
    Reference,
    // -1: loaded from the item's source.
    FromSource,
    // The picture as PNG.
    Bytes,
};

struct LegacyImageSection
{
    GraphicsImageItem* item = nullptr;
    qint32 id = 0;
    LegacySectionKind kind = LegacySectionKind::Bytes;
    qint32 holderId = 0;
};

// Only images and notes have records in a legacy scene file: the items of drawings and groups
// move to the top level, and a note on a note or an image stays the child record of its holder
// while its own children move up.
QList<GraphicsItem*> legacyItemList(const SceneStateData& state)
{
    QList<GraphicsItem*> all = state.topLevelItems;
    for (qsizetype i = 0; i < all.size(); ++i) {
        GraphicsItem* item = all.at(i);
        const bool keepsNoteRecords = qobject_cast<GraphicsTextItem*>(item) || qobject_cast<GraphicsImageItem*>(item);
        for (GraphicsItem* child : item->childGraphicsItems(false)) {
            if (keepsNoteRecords && qobject_cast<GraphicsTextItem*>(child))
                all += child->childGraphicsItems(false);
            else
                all.append(child);
        }
    }
    QList<GraphicsItem*> kept;
    for (GraphicsItem* item : std::as_const(all)) {
        if (qobject_cast<GraphicsTextItem*>(item) || qobject_cast<GraphicsImageItem*>(item))
            kept.append(item);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const GraphicsItem* a, const GraphicsItem* b) { return a->getId() < b->getId(); });
    return kept;
}

// The first frame of an animation, else the cached picture.
QImage legacySectionImage(GraphicsImageItem* item, const DecodeContext& context)
{
    ResourceHandle handle = item->imageHandle();
    const QVariant& data = handle.data(context);
    if (data.metaType() == QMetaType::fromType<QImage>())
        return data.value<QImage>();
    handle.options = QVariant::fromValue(QPair<int, bool>(0, false));
    return imageFromHandle(handle, context);
}

QString slowSaveMessage(const TrString& first)
{
    return QStringLiteral("%0<br>%1").arg(first.translate(),
                                          Tr("SaveFileLoader", "This might take longer than usual.").translate());
}

// The stored application version's length, so that an update in place keeps the header's size.
// Padding adds parts and digits of 0, which compare equal.
QString versionOfLength(const QString& version, qsizetype length)
{
    if (version.size() > length) {
        qWarning().noquote() << QStringLiteral("Application version will be truncated!");
        return version.left(length);
    }
    QString padded = version;
    while (length - padded.size() >= 2)
        padded += QStringLiteral(".0");
    if (padded.size() < length)
        padded += QLatin1Char('0');
    return padded;
}

} // namespace

QString SaveFileLoader::saveBrwBinary(QFileDevice* device, const QString& loadedChecksum, const SaveMetadata& metadata,
                                      const SceneStateData& state, LoadJob* job)
{
    using namespace SaveStreamUtils;
    auto fail = [job](const Error& detail) {
        job->addError(withDetail(ErrorCodes::saveerr, detail));
        return QString();
    };

    // 1-2: the records, the image sections and who holds each picture.
    const QList<GraphicsItem*> items = legacyItemList(state);
    QList<LegacyImageSection> sections;
    for (GraphicsItem* item : items) {
        if (auto* image = qobject_cast<GraphicsImageItem*>(item))
            sections.append(LegacyImageSection { image, qint32(image->getId()) });
    }
    if (items.size() > maxLegacyCount || sections.size() > maxLegacyCount) {
        // The counts are int16 in the header: more would wrap and the file would not read back.
        return fail(Error(ErrorCodes::saveerrdetail,
                          QList<QVariant> { Tr("SaveFileLoader", "A legacy scene file holds at most %0 items and %0 "
                                                                 "images.")
                                                .arg(maxLegacyCount)
                                                .translate() }));
    }
    QHash<QPair<quintptr, qint64>, qint32> holders;
    for (LegacyImageSection& section : sections) {
        section.holderId = section.id;
        if (!section.item->canRenderImage()) {
            section.kind = LegacySectionKind::FromSource;
            continue;
        }
        const ResourceHandle handle = section.item->imageHandle();
        const QPair<quintptr, qint64> key(quintptr(handle.cache()), handle.resourceId());
        if (const auto found = holders.constFind(key); found != holders.constEnd()) {
            section.kind = LegacySectionKind::Reference;
            section.holderId = found.value();
            continue;
        }
        holders.insert(key, section.id);
        // Whether the picture is stored or comes from its linked file is asked of the scene
        // database only for sections that are written anew: the row's size columns lie behind its
        // bytes, so each question reads the whole picture.
        section.kind = LegacySectionKind::Bytes;
    }
    // A picture from its linked file, as far as the item knows.
    auto comesFromSource = [](const LegacyImageSection& section) {
        if (section.kind != LegacySectionKind::Bytes)
            return section.kind == LegacySectionKind::FromSource;
        return section.item->isLinked() && QFileInfo(section.item->source()).isFile();
    };
    auto writtenSection = [](const LegacyImageSection& section, bool fromSource) {
        return writtenSectionOf(section.item, fromSource);
    };

    // 3-4: whether the target can be updated in place.
    const qint64 oldFileSize = device->size();
    setProgressRange(0, int(sections.size()), job);
    QDataStream stream(device);
    stream.setVersion(headerStreamVersion);
    bool rebuild = loadedChecksum.isEmpty();
    if (!rebuild) {
        if (metadata.error.isSet() || metadata.loadedChecksum != metadata.actualChecksum) {
            Q_EMIT progressMessage(slowSaveMessage(Tr("SaveFileLoader", "Updating incorrect metadata...")), false,
                                   job);
            rebuild = true;
        } else if (metadata.version != m_streamVersion) {
            Q_EMIT progressMessage(slowSaveMessage(Tr("SaveFileLoader", "Updating format information...")), false,
                                   job);
            rebuild = true;
        } else if (loadedChecksum != metadata.actualChecksum) {
            rebuild = true;
        }
        // The save entry has asked already about a scene database of a newer program.
        const bool streamTarget =
            metadata.isStreamFile && compareVersions(metadata.version, QStringLiteral("2.0")) < 0;
        if (streamTarget && compareVersions(metadata.applicationVersion, m_applicationVersion) > 0) {
            Q_EMIT aboutToOverwriteSaveFromNewerVersion(metadata.applicationVersion, job);
            if (job->isCanceled())
                return QString();
        }
    }
    const QString applicationVersion =
        rebuild ? m_applicationVersion : versionOfLength(m_applicationVersion, metadata.applicationVersion.size());
    if (applicationVersion.size() != (rebuild ? m_applicationVersion.size() : metadata.applicationVersion.size()))
        logWarning(Q_FUNC_INFO, QStringLiteral("Application version size is incorrect!"));

    if (!rebuild && !metadata.imageSections.isEmpty()) {
        // Sections are matched by item id alone: a picture that changed since this instance wrote
        // the file (replaced, relinked, modified), or one it never wrote, would keep stale bytes.
        const auto known = m_writtenSections.constFind(loadedChecksum);
        QSet<qint32> inFile;
        for (const ImageSection& entry : metadata.imageSections)
            inFile.insert(entry.itemId);
        for (const LegacyImageSection& section : std::as_const(sections)) {
            if (!inFile.contains(section.id))
                continue;
            if (known == m_writtenSections.constEnd()
                || known->value(section.id) != writtenSection(section, comesFromSource(section))) {
                qDebug().noquote() << QStringLiteral("The picture of item %0 is not the one in the file: rewriting it.")
                                          .arg(section.id);
                rebuild = true;
                break;
            }
        }
    }

    // The header and scene state are written over the old ones: when they would not end where the
    // first image section starts, they would overwrite it.
    QByteArray newHeader;
    HeaderPositions bufferPositions;
    {
        QBuffer buffer(&newHeader);
        buffer.open(QIODevice::WriteOnly);
        QDataStream headerStream(&buffer);
        headerStream.setVersion(headerStreamVersion);
        writeHeader(headerStream, m_streamVersion, applicationVersion, qint16(items.size()), qint16(sections.size()),
                    state, QByteArray(), bufferPositions);
    }
    if (!rebuild && !metadata.imageSections.isEmpty() && newHeader.size() != metadata.imageSections.first().start) {
        qDebug().noquote() << QStringLiteral("The new header and scene state end at %0, the first image section "
                                             "starts at %1: rewriting the file.")
                                  .arg(newHeader.size())
                                  .arg(metadata.imageSections.first().start);
        rebuild = true;
    }

    // 5: the sections of images that are gone leave the file.
    QList<ImageSection> table;
    if (!rebuild && !metadata.imageSections.isEmpty()) {
        table = metadata.imageSections;
        QList<qint32> ids;
        for (const LegacyImageSection& section : std::as_const(sections))
            ids.append(section.id);
        if (!updateImageSectionsInPlace(device, table, ids)) {
            Q_EMIT progressMessage(
                slowSaveMessage(Tr("SaveFileLoader", "Failed updating image data, trying to rebuild it...")), false,
                job);
            rebuild = true;
            table.clear();
        }
    }
    if (rebuild)
        table.clear();

    // Up to where the new file keeps the old one's bytes, so that its checksum resumes from the
    // check's hash of the old file there: an in-place save mostly changes the file's end.
    qint64 unchangedUpTo = rebuild ? 0 : std::numeric_limits<qint64>::max();
    if (!rebuild) {
        for (qsizetype i = 0; i < metadata.imageSections.size(); ++i) {
            if (i >= table.size() || table.at(i) != metadata.imageSections.at(i)) {
                unchangedUpTo = metadata.imageSections.at(i).start;
                break;
            }
        }
        QByteArray oldHeader(newHeader.size(), Qt::Uninitialized);
        if (!device->seek(0) || device->read(oldHeader.data(), oldHeader.size()) != oldHeader.size())
            return fail(deviceError(device));
        for (qint64 at = bufferPositions.checkedStart; at < newHeader.size(); ++at) {
            if (oldHeader.at(at) != newHeader.at(at)) {
                unchangedUpTo = std::min(unchangedUpTo, at);
                break;
            }
        }
    }
    if (!device->seek(0))
        return fail(deviceError(device));

    // 6: the header.
    HeaderPositions positions;
    if (!writeHeader(stream, m_streamVersion, rebuild ? m_applicationVersion : applicationVersion,
                     qint16(items.size()), qint16(sections.size()), state, QByteArray(), positions))
        return fail(deviceOrStreamError(device, stream));
    if (!rebuild && metadata.headerEnd != 0 && metadata.headerEnd != positions.checkedStart) {
        logWarning(Q_FUNC_INFO, QStringLiteral("Trying to update the header of a file but wrote more or less header "
                                               "data than the previous header. This will corrupt the next data "
                                               "section!"));
    }

    // 7: the image sections.
    QList<ImageSection> newTable;
    QHash<qint32, WrittenSection> written;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const LegacyImageSection& section = sections.at(i);
        const bool inPlace = i < table.size() && table.at(i).itemId == section.id;
        qint64 start = device->pos();
        LegacySectionKind kind = section.kind;
        if (!inPlace && kind == LegacySectionKind::Bytes) {
            const Result<ImageData> stored = m_serializer->getImageMetadata(section.item->imageHandle().resourceId());
            if (stored.hasError())
                return fail(stored.error());
            if (stored.value().linked && !stored.value().source.isEmpty()
                && QFileInfo(stored.value().source).isFile())
                kind = LegacySectionKind::FromSource;
        }
        if (inPlace) {
            start = table.at(i).start;
            if (!device->seek(table.at(i).end))
                return fail(deviceError(device));
        } else if (kind == LegacySectionKind::Reference) {
            unchangedUpTo = std::min(unchangedUpTo, start);
            stream << section.holderId;
        } else if (kind == LegacySectionKind::FromSource) {
            unchangedUpTo = std::min(unchangedUpTo, start);
            stream << qint32(-1);
        } else {
            unchangedUpTo = std::min(unchangedUpTo, start);
            qCDebug(legacyWriterLog).noquote() << QStringLiteral("Encoding the picture of item %0").arg(section.id);
            QImageWriter writer(device, QByteArrayLiteral("png"));
            if (!writer.write(legacySectionImage(section.item, job->decodeContext()))) {
                const Error deviceFailure = deviceError(device);
                return fail(deviceFailure.isSet()
                                ? deviceFailure
                                : Error(ErrorCodes::saveimgwriteerr, QList<QVariant> { writer.errorString() }));
            }
        }
        if (stream.status() != QDataStream::Ok)
            return fail(deviceOrStreamError(device, stream));
        newTable.append(ImageSection { section.id, start, device->pos() });
        const bool fromSource = inPlace ? comesFromSource(section) : kind == LegacySectionKind::FromSource;
        written.insert(section.id, writtenSection(section, fromSource));
        setProgress(int(i + 1), job);
        if (job->isCanceled())
            return QString();
    }

    // 8: the item records and the folder of the file.
    unchangedUpTo = std::min(unchangedUpTo, device->pos());
    if (!items.isEmpty())
        writeItems(stream, items, SceneFile);
    stream << QFileInfo(device->fileName()).absolutePath();

    // 9: the table, the end of the file and the checksum.
    const qint64 tableOffset = device->pos();
    if (stream.status() != QDataStream::Ok || !device->seek(positions.tableOffset))
        return fail(deviceOrStreamError(device, stream));
    stream << tableOffset;
    if (stream.status() != QDataStream::Ok || !device->seek(tableOffset))
        return fail(deviceOrStreamError(device, stream));
    for (const ImageSection& entry : std::as_const(newTable))
        stream << entry.itemId << entry.start << entry.end;
    if (stream.status() != QDataStream::Ok || !device->flush() || !device->resize(device->pos()))
        return fail(deviceOrStreamError(device, stream));
    QString checksum;
    const ResumableMd5::Points& points = metadata.checksumPoints;
    if (!rebuild && !points.isEmpty() && points.first().first == positions.checkedStart
        && metadata.fileSize == oldFileSize)
        checksum = ResumableMd5::resumeHash(device, points, unchangedUpTo);
    if (checksum.isEmpty()) {
        if (!device->seek(positions.checkedStart))
            return fail(deviceError(device));
        checksum = md5Hex(device);
    }
    if (checksum.isEmpty())
        return fail(deviceError(device));
    if (!device->seek(positions.checksum))
        return fail(deviceError(device));
    stream << checksum;
    if (stream.status() != QDataStream::Ok || !device->flush())
        return fail(deviceOrStreamError(device, stream));

    // Only the files of the last few saves can be the target of the next one.
    m_writtenSections.remove(loadedChecksum);
    if (m_writtenSections.size() >= 8)
        m_writtenSections.clear();
    m_writtenSections.insert(checksum, written);
    return checksum;
}

bool SaveFileLoader::updateImageSectionsInPlace(QFileDevice* file, QList<ImageSection>& table,
                                                const QList<qint32>& imageIds)
{
    auto failed = [file]() {
        SaveStreamUtils::logWarning(Q_FUNC_INFO,
                                    QStringLiteral("Failed updating image sections: ") + file->errorString());
        return false;
    };
    auto readReference = [file](qint64 at, qint32& value) {
        QByteArray bytes(4, Qt::Uninitialized);
        if (!file->seek(at) || file->read(bytes.data(), 4) != 4)
            return false;
        value = qFromBigEndian<qint32>(bytes.constData());
        return true;
    };
    auto writeReference = [file](qint64 at, qint32 value) {
        char bytes[4];
        qToBigEndian<qint32>(value, bytes);
        return file->seek(at) && file->write(bytes, 4) == 4;
    };

    qsizetype a = 0;
    qsizetype i = 0;
    while (a < table.size() && i < imageIds.size()) {
        if (table.at(a).itemId == imageIds.at(i)) {
            ++a;
            ++i;
            continue;
        }
        const ImageSection gone = table.at(a);
        // The sections that refer to the gone image's bytes; the first of them takes the bytes.
        QList<qsizetype> referrers;
        for (qsizetype g = a + 1; g < table.size(); ++g) {
            if (table.at(g).end - table.at(g).start != 4)
                continue;
            qint32 value = 0;
            if (!readReference(table.at(g).start, value))
                return failed();
            if (value == gone.itemId)
                referrers.append(g);
        }
        QByteArray data;
        if (!referrers.isEmpty()) {
            const qint64 length = gone.end - gone.start;
            data.resize(qsizetype(length));
            if (!file->seek(gone.start) || file->read(data.data(), length) != length)
                return failed();
        }
        qint64 write = gone.start;
        for (qsizetype g = a + 1; g < table.size(); ++g) {
            ImageSection& entry = table[g];
            if (!referrers.isEmpty() && g == referrers.first()) {
                if (!file->seek(write) || file->write(data) != data.size())
                    return failed();
                for (qsizetype r = 1; r < referrers.size(); ++r) {
                    if (!writeReference(table.at(referrers.at(r)).start, entry.itemId))
                        return failed();
                }
                entry.start = write;
                entry.end = write + data.size();
            } else {
                const qint64 length = entry.end - entry.start;
                if (write != entry.start && !SaveStreamUtils::copyRange(file, entry.start, write, length))
                    return failed();
                entry.start = write;
                entry.end = write + length;
            }
            write = entry.end;
        }
        table.removeAt(a);
    }
    return true;
}
