#include "files/SaveFileLoader.h"

#include "files/BackgroundChecksum.h"

#include "files/ImageLoaderRunner.h"
#include "files/SaveStreamUtils.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/RegularFileReader.h"
#include "core/SaveFile.h"
#include "core/Setting.h"
#include "core/StaleSaveCopies.h"
#include "core/StreamUtils.h"
#include "core/VersionUtils.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageResources.h"
#include "images/ImageRowWriter.h"
#include "images/ImageStoreQueue.h"
#include "images/ImageUtils.h"
#include "images/LoadJob.h"
#include "images/ResourceLoader.h"
#include "images/SceneSerializer.h"
#include "scene/GraphicsItem.h"
#include "platform/FileIdentity.h"
#include "platform/FileLayer.h"
#include "storage/SceneFileVfs.h"
#include "storage/SceneStateData.h"
#include "storage/StatementGuard.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QThreadPool>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <future>
#include <system_error>
#include <vector>

using namespace SaveStreamUtils;

namespace {

// A QString or QByteArray length that stands for a null value.
constexpr quint32 nullLength = 0xFFFFFFFF;
constexpr qint64 sectionEntrySize = 20;
// A resumed checksum hashes about a 512th of the unchanged part again.
qint64 checksumPointInterval(qint64 fileSize)
{
    return std::max<qint64>(256, fileSize / 512);
}

const QString checksumPlaceholder = QString(32, QLatin1Char('X'));
// The extra data of a header without thumbnail.
const QByteArray noThumbnail = QByteArrayLiteral("none");

// The pictures a warning names: the first few, and how many more.
QString pictureList(const QStringList& names)
{
    constexpr qsizetype shown = 10;
    const QString list = names.mid(0, shown).join(QStringLiteral(", "));
    if (names.size() <= shown)
        return list;
    return Tr("SaveFileLoader", "%0 and %1 more").arg(list).arg(names.size() - shown).translate();
}

// What a restored autosave's pictures that are not whole mean for the user, and for the scene
// file the autosave was made from.
QString restoredPicturesWarning(const SceneSerializer::PictureCheck& check, const QString& scenePath)
{
    QStringList parts;
    const auto tell = [&parts, &check](const QStringList& names, const char* text) {
        if (!names.isEmpty())
            parts.append(
                Tr("SaveFileLoader", text).arg(names.size()).arg(check.pictures).arg(pictureList(names)).translate());
    };
    tell(check.damagedNames, QT_TRANSLATE_NOOP("SaveFileLoader", "%0 of the %1 pictures in this autosave are damaged: "
                                                                  "their bytes differ from what was stored. They show as "
                                                                  "missing pictures, to relink to a whole copy: %2."));
    tell(check.unrecordedNames, QT_TRANSLATE_NOOP("SaveFileLoader", "%0 of the %1 pictures in this autosave were stored "
                                                                     "without a checksum and could not be checked: %2."));
    if (!scenePath.isEmpty())
        parts.append(Tr("SaveFileLoader", "The restored board is not tied to %0, so that saving it does not replace "
                                          "that file. Save it under a new name.")
                         .arg(QDir::toNativeSeparators(scenePath))
                         .translate());
    return parts.join(QStringLiteral("\n\n"));
}

// A board refused for pictures whose bytes differ from what it recorded for them, named with the
// first of them.
Error damagedPicturesError(const SceneSerializer::PictureCheck& check, const QString& path)
{
    Error error(ErrorCodes::loadgenericdetails, QList<QVariant> { QDir::toNativeSeparators(path) });
    error.addDetail(Error(ErrorCodes::filerr,
                          QList<QVariant> { Tr("SaveFileLoader", "%0 of the %1 pictures in this board are damaged: their "
                                                                 "bytes differ from what the board recorded for them. "
                                                                 "Without anyone to answer whether to open it anyway, it "
                                                                 "is not opened: %2.")
                                                .arg(check.damaged.size())
                                                .arg(check.pictures)
                                                .arg(pictureList(check.damagedNames))
                                                .translate() }));
    return error;
}

// A file the database could not open or read at the moment (locked by a writer, refused by the
// system) is said to be so, with the reason, under the step's message: nothing in it is known to
// be wrong. The database layer's own wording speaks of the temporary save file, which this is not.
Error notOpenedError(Error::Code code, const Error& failure)
{
    const bool databaseWording = failure.code() == ErrorCodes::sqlitelocked && !failure.details().isEmpty();
    return Error(Error::Inaccessible, code, databaseWording ? failure.details() : QList<Error> { failure });
}

bool versionAtLeast(const QString& version, const char* other)
{
    return compareVersions(version, QLatin1String(other)) >= 0;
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

// The working database held for a load's swap or a save's copy: background flushing on and the
// access lock taken, and resource loading blocked while a load replaces the database. Released
// once, early or at the end of the scope.
class DatabaseSection
{
public:
    DatabaseSection(SceneSerializer* serializer, SceneSerializer::AccessModes modes, ResourceLoader* resources = nullptr)
        : m_serializer(serializer)
        , m_resources(resources)
    {
        if (m_resources)
            m_resources->setBlocked(true);
        m_serializer->setBackgroundFlush(true);
        m_serializer->lockAccess(modes);
    }
    ~DatabaseSection() { release(); }
    DatabaseSection(const DatabaseSection&) = delete;
    DatabaseSection& operator=(const DatabaseSection&) = delete;

    void release()
    {
        if (!m_locked)
            return;
        m_locked = false;
        m_serializer->unlockAccess();
        m_serializer->setBackgroundFlush(false);
        if (m_resources)
            m_resources->setBlocked(false);
    }

private:
    SceneSerializer* m_serializer;
    ResourceLoader* m_resources;
    bool m_locked = true;
};

// Items of a large tree handed over in one step at most: the receiving side puts a step on the board
// in one go, which a cancel has to wait for.
constexpr qsizetype TreeStepItems = 1024;

// A step of a large tree: tops of subtrees, each with the id of its parent in an earlier step.
struct TreeStep
{
    QList<GraphicsItem*> items;
    QList<qint64> parentIds;
    // All the items of the step, subtrees included.
    qint64 size = 0;
};

// Cuts a tree not yet handed over into steps of TreeStepItems items, parents first: an item whose
// parent lies in an earlier step is detached from it and becomes the top of a subtree in its own
// step. The first step holds the tree's top, and a tree smaller than a step stays whole.
std::vector<TreeStep> cutIntoSteps(GraphicsItem* top)
{
    std::vector<TreeStep> steps(1);
    steps[0].items.append(top);
    steps[0].parentIds.append(GraphicsItem::InvalidId);
    const QList<GraphicsItem*> below = top->childGraphicsItems(true);
    steps[0].size = 1 + below.size();
    if (below.size() < TreeStepItems)
        return steps;
    steps[0].size = 1;
    QHash<const GraphicsItem*, qsizetype> stepOf;
    stepOf.reserve(below.size() + 1);
    stepOf.insert(top, 0);
    QList<GraphicsItem*> cutParents;
    QSet<const GraphicsItem*> cut;
    for (GraphicsItem* item : below) {
        if (steps.back().size >= TreeStepItems)
            steps.emplace_back();
        const qsizetype step = qsizetype(steps.size()) - 1;
        stepOf.insert(item, step);
        ++steps.back().size;
        GraphicsItem* parent = item->parentGraphicsItem();
        if (stepOf.value(parent) == step)
            continue;
        steps.back().items.append(item);
        steps.back().parentIds.append(parent->getId());
        if (!cut.contains(parent)) {
            cut.insert(parent);
            cutParents.append(parent);
        }
    }
    // The children a parent keeps are the first of its stacking order. The framework finds a child
    // to detach by a search from the front of that order: detaching all from the front keeps each
    // search short, where taking the later ones alone would cost the square of a wide group's size.
    // Those kept are attached again in the same order, which keeps their stacking.
    for (GraphicsItem* parent : std::as_const(cutParents)) {
        const QList<GraphicsItem*> children = parent->childGraphicsItems(false);
        for (GraphicsItem* child : children)
            static_cast<QGraphicsItem*>(child)->setParentItem(nullptr);
        const qsizetype step = stepOf.value(parent);
        for (GraphicsItem* child : children) {
            if (stepOf.value(child) == step)
                static_cast<QGraphicsItem*>(child)->setParentItem(parent);
        }
    }
    return steps;
}

// Where a window whose canvas has this size will look once it applies the stored camera: the
// camera's scale and turn, moved by its scroll values; an empty area when the size is unknown.
QRectF expectedShownArea(const SceneStateData& state, QSize canvas, QTransform& viewportTransform)
{
    if (!state.isValid() || canvas.isEmpty())
        return QRectF();
    const QTransform camera = state.viewTransform;
    viewportTransform = QTransform(camera.m11(), camera.m12(), camera.m21(), camera.m22(), 0, 0)
        * QTransform::fromTranslate(-state.horizontalScroll, -state.verticalScroll);
    if (!viewportTransform.isInvertible())
        return QRectF();
    return viewportTransform.inverted().mapRect(QRectF(QPointF(), QSizeF(canvas)));
}

// Whether the version the file names as its writer is newer than this program. A file's format
// may be newer than the version it names (a beta of this release, a version left unchanged by
// another writer): only a newer one is worth naming.
bool writerIsNewer(const QString& fileApplicationVersion, const QString& ownApplicationVersion)
{
    return isValidVersion(fileApplicationVersion) && compareVersions(fileApplicationVersion, ownApplicationVersion) > 0;
}

Error tooNewError(const QString& fileApplicationVersion, const QString& ownApplicationVersion, const QString& path)
{
    Error error = writerIsNewer(fileApplicationVersion, ownApplicationVersion)
        ? Error(ErrorCodes::loadtoonewerr2, QList<QVariant> { fileApplicationVersion, ownApplicationVersion })
        : Error(ErrorCodes::loadtoonewerr);
    error.addDetail(Error(ErrorCodes::loadgenericdetails, QList<QVariant> { QFileInfo(path).fileName() }));
    return error;
}

} // namespace

SaveFileLoader::SaveFileLoader(QThreadPool* threadPool, SceneSerializer* serializer)
    : m_threadPool(threadPool)
    , m_serializer(serializer)
{
    qRegisterMetaType<SaveFileLoader::LoadOptions>("SaveFileLoader::LoadOptions");
    qRegisterMetaType<SaveFileLoader::SaveOptions>("SaveFileLoader::SaveOptions");
    qRegisterMetaType<QFile*>("QFile*");
    qRegisterMetaType<SceneStateData>("SceneStateData");
    // itemImageLoaded reaches the GUI thread queued.
    qRegisterMetaType<GraphicsImageItem*>("GraphicsImageItem*");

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
    QThreadPool* pool = m_threadPool ? m_threadPool : QThreadPool::globalInstance();
    if (m_currentJob)
        m_abortingRunners = true;
    m_closing = true;
    pool->waitForDone();
    if (m_imageStore)
        m_imageStore->waitForDone();
    if (m_rowWriter)
        m_rowWriter->waitForDone();
    // A legacy load whose runners were still out when the loader went with its thread (the window
    // closed): their hand-backs are gone with the thread's queue, so the mapping is released and
    // the job ends here, once.
    if (m_currentJob)
        completeRunners();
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

void SaveFileLoader::hashStream(QIODevice* device, SaveMetadata& metadata)
{
    metadata.checksumDeferred = false;
    const qint64 position = device->pos();
    if (!device->seek(metadata.checkedStart)) {
        if (!metadata.error.isSet())
            metadata.error = deviceError(device);
        return;
    }
    metadata.actualChecksum =
        ResumableMd5::hashDevice(device, checksumPointInterval(device->size()), &metadata.checksumPoints);
    if (metadata.actualChecksum.isEmpty() && !metadata.error.isSet())
        metadata.error = deviceError(device);
    metadata.loadedChecksum = metadata.actualChecksum;
    if (!device->seek(position) && !metadata.error.isSet())
        metadata.error = deviceError(device);
}

SaveFileLoader::SaveMetadata SaveFileLoader::readMetadata(QIODevice* device, ChecksumTiming checksum)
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
            // A bare database records no checksum: its hash is its own.
            metadata.checkedStart = 0;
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
        metadata.checkedStart = device->pos();
        metadata.checksumRecorded = hasChecksum;
        if (checksum == ChecksumNow)
            hashStream(device, metadata);
        else
            metadata.checksumDeferred = true;
        if (hasChecksum)
            metadata.loadedChecksum = storedChecksum;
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
        // Only files with an image section table count their images apart.
        const bool countsChecked = versionAtLeast(version, "1.4");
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
    const qint64 databaseLength = file->size();
    HeaderPositions positions;
    auto buildHeader = [&](const QByteArray& extra) -> Result<QByteArray> {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        stream.setVersion(headerStreamVersion);
        positions = HeaderPositions();
        if (!writeHeader(stream, formatHeaderVersion(m_databaseVersion), m_applicationVersion, 0, 0,
                         SceneStateData(), extra, positions))
            return headerError(buffer.errorString());
        QByteArray header = buffer.data();
        // The 8 bytes that writeHeader skipped at the end of the buffer do not exist yet.
        header.resize(std::max<qsizetype>(header.size(), positions.tableOffset + 8), '\0');
        return header;
    };
    Result<QByteArray> built = buildHeader(extraData);
    if (built.isOk() && built.value().size() > databaseLength && extraData != noThumbnail)
        built = buildHeader(noThumbnail);
    if (built.hasError())
        return built.error();
    QByteArray header = built.value();
    const qint64 headerLength = header.size();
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

void SaveFileLoader::failLoad(LoadJob* job, const Error& error)
{
    job->addError(error);
    finishLoad(job);
}

void SaveFileLoader::load(const QString& path, LoadJob* job, SaveFileLoader::LoadOptions options,
                          const SceneSerializer::CheckedPictures& checked)
{
    const bool recover = options.testFlag(Recover);
    job = startJob(job, recover ? Tr("SaveFileLoader", "Attempting to recover scene")
                                : Tr("SaveFileLoader", "Opening scene"));
    m_loadedPath = path;
    m_loadedChecksum.clear();
    const QString fileName = QFileInfo(path).fileName();
    // A cancel reaches the statements on the file too, however long one of them runs.
    const StatementGuard cancelGuard([job] { return job->isCanceled(); });
    StaleSaveCopies::removeBeside(path);

    // A folder, pipe or device is no scene file: opening a pipe would wait for a writer, and a
    // device, like a system file that reports no size, may never end.
    const QFileInfo info(path);
    if (info.exists() && !RegularFileReader::isRegularFile(path)) {
        failLoad(job, withDetail(ErrorCodes::loadopenerr, RegularFileReader::notRegularFile(path)));
        return;
    }
    m_file = new QFile(path);
    if (!m_file->open(QIODevice::ReadOnly)) {
        failLoad(job, withDetail(ErrorCodes::loadopenerr, fileError(*m_file)));
        return;
    }

    SaveMetadata header = readMetadata(m_file, ChecksumLater);
    const bool isDatabase = header.version.isEmpty() || compareVersions(header.version, QStringLiteral("2.0")) >= 0;
    // A large scene is hashed beside its load, so that its first pictures do not wait for the
    // whole file. A legacy file that records no checksum cannot differ from it. A scene database
    // is read from a private copy and the load holds the canvas until its end, where the checksum
    // is compared: a mismatch still gets its question before anything of the scene is changed or
    // saved, and the answer can drop all that was loaded. A legacy file with a checksum is hashed
    // first, since its reader may fail on a file that does not match.
    const bool plainLoad = header.checksumDeferred && !options.testFlag(BruteForce) && !recover
        && !header.error.isSet();
    const bool hashAlongside = plainLoad
        && (isDatabase ? !options.testFlag(RestoreAutoSave)
                       : !header.checksumRecorded && compareVersions(header.version, QStringLiteral("1.2")) >= 0);
    if (header.checksumDeferred && !hashAlongside) {
        hashNow(header, job);
        if (job->isCanceled()) {
            finishLoad(job);
            return;
        }
    }

    if (!options.testFlag(BruteForce)) {
        const int nextMajor = m_databaseVersion / 100000 * 100000 + 100000;
        if (header.headerComplete && !header.version.isEmpty()
            && compareVersions(header.version, formatVersion(nextMajor)) >= 0) {
            if (compareVersions(header.version, QStringLiteral("1.9")) < 0) {
                Error error(ErrorCodes::loadtoonewerr);
                error.addDetail(Error(ErrorCodes::loadgenericdetails, QList<QVariant> { fileName }));
                failLoad(job, error);
            } else {
                failLoad(job, tooNewError(header.applicationVersion, m_applicationVersion, path));
            }
            return;
        }

        if (header.error.isSet()) {
            if (recover) {
                if (header.error.code() == ErrorCodes::metadataerr) {
                    logWarning(Q_FUNC_INFO,
                               QStringLiteral("Force loading ") + fileName
                                   + QStringLiteral(" despite encountering an error while loading its header: ")
                                   + header.error.toUntranslatedString());
                    header.error = Error();
                }
            } else if (header.error.code() == ErrorCodes::imgsectdataerr) {
                logWarning(Q_FUNC_INFO, QStringLiteral("Failed loading ") + fileName + QStringLiteral(": ")
                                            + header.error.toUntranslatedString());
                Q_EMIT brokenItemMetadataDetected(job, false);
                finishLoad(job);
                return;
            }
        } else if (!recover && !hashAlongside) {
            Q_EMIT checksumLoaded(header.loadedChecksum, header.actualChecksum, job);
            if (header.loadedChecksum != header.actualChecksum) {
                logWarning(Q_FUNC_INFO, QStringLiteral("Failed loading ") + fileName
                                            + QStringLiteral(": Checksum mismatch."));
                Q_EMIT checksumMismatchDetected(job, isDatabase);
            }
            if (job->isCanceled()) {
                finishLoad(job);
                return;
            }
        }

        m_loadedChecksum = header.actualChecksum;
        if (header.error.isSet() && !options.testFlag(IgnoreHeaderErrors)) {
            const Error headerError = header.error;
            if (headerError.kind() == Error::Inaccessible) {
                failLoad(job, notOpenedError(ErrorCodes::loadopenerr, headerError));
                return;
            }
            if (isDatabase && headerError.kind() == Error::Failure)
                Q_EMIT brokenItemMetadataDetected(job, true);
            failLoad(job, withDetail(ErrorCodes::metadataerr2, headerError));
            return;
        }
    }

    // Forced open, a file whose header could not be read at all is scanned for its pictures, unless
    // it is a bare scene database.
    const bool headerless =
        options.testFlag(BruteForce) && header.version.isEmpty() && !startsLikeDatabase(m_file);
    if (hashAlongside) {
        // A scene database is copied whole before the load ends: its hash takes the bytes the copy
        // reads, so that the file is read once. A legacy file is read in place, beside its hash.
        const auto cancelled = [job] { return job->isCanceled(); };
        m_pendingChecksum = isDatabase && !headerless
            ? BackgroundChecksum::fedBy(m_file, header.checkedStart, cancelled)
            : std::make_unique<BackgroundChecksum>(m_file, header.checkedStart, cancelled);
        m_pendingChecksumRecorded = header.checksumRecorded;
        m_pendingRecordedChecksum = header.loadedChecksum;
    }
    if (isDatabase && !headerless) {
        // The hash beside the load reads through the file's descriptor until the load's end.
        if (!m_pendingChecksum)
            m_file->close();
        HeadRestorer restorer;
        if (canRestoreDatabaseHead(header)) {
            const qint64 tableOffset = header.tableOffset;
            const qint64 headerEnd = header.headerEnd;
            restorer = [tableOffset, headerEnd](SaveFile& copy) {
                return restoreDatabaseHead(&copy, tableOffset, headerEnd);
            };
        }
        loadSqlite(path, header, job, restorer, options, checked);
        return;
    }
    if (headerless) {
        bruteForceLoad(header, job);
        return;
    }

    // A version between two generations has the fields of the older one, as the header reading
    // took them: it is read by that generation's reader.
    if (compareVersions(header.version, QStringLiteral("1.6")) >= 0) {
        if (recover)
            bruteForceLoad(header, job);
        else
            loadBrwBinary(header, options, job);
        return;
    }
    if (compareVersions(header.version, QStringLiteral("1.5")) >= 0) {
        loadVersion15(header, job);
        return;
    }
    if (compareVersions(header.version, QStringLiteral("1.4")) >= 0) {
        loadVersion14(header, job);
        return;
    }
    if (compareVersions(header.version, QStringLiteral("1.3")) >= 0) {
        loadVersion13(header, job);
        return;
    }
    if (compareVersions(header.version, QStringLiteral("1.2")) >= 0) {
        loadVersion12(header, job);
        return;
    }
    if (options.testFlag(BruteForce)) {
        bruteForceLoad(header, job);
        return;
    }
    Error error(ErrorCodes::loadunknown);
    error.addDetail(Error(ErrorCodes::loadgenericdetails, QList<QVariant> { fileName }));
    failLoad(job, error);
}

bool SaveFileLoader::makeCopy(SaveFile& copy, const HeadRestorer& headRestorer, LoadJob* job)
{
    copy.setCancelCheck([job] { return job->isCanceled(); });
    // The copy can be made again from the file, which stays as it was: waiting until a large copy
    // is on the disk would hold the first pictures back. The working copy's own writes sync it.
    copy.setDurable(false);
    if (m_pendingChecksum) {
        BackgroundChecksum* checksum = m_pendingChecksum.get();
        copy.setCopyReader([checksum](qint64 offset, QByteArrayView bytes) { checksum->feed(offset, bytes); });
    }
    const bool opened = copy.open(QIODevice::ReadWrite);
    // The hash may go before the copy does.
    copy.setCopyReader({});
    if (!opened) {
        failLoad(job, withDetail(ErrorCodes::loaderr, fileError(copy)));
        return false;
    }
    setProgress(1, job);
    if (headRestorer) {
        Result<EmptyResultType> restored = headRestorer(copy);
        if (restored.isOk() && !copy.flush())
            restored = fileError(copy);
        if (restored.hasError()) {
            copy.cancelWriting();
            failLoad(job, withDetail(ErrorCodes::loaderr, restored.error()));
            return false;
        }
    }
    return true;
}

bool SaveFileLoader::prepareCopy(SaveFile& copy, const QString& path, const SaveMetadata& header, LoadJob* job,
                                 LoadOptions options, bool& loadRecorded,
                                 SceneSerializer::PictureCheck* restoredPictures,
                                 const SceneSerializer::PictureCheck* knownPictures)
{
    auto sendProgressText = [this, job](const QString& text) { Q_EMIT progressMessage(text, true, job); };
    const QString copyName = copy.fileName();
    // Errors of the checks on the copy: the file is broken unless the database was only locked.
    auto failCheck = [&](const Error& error) {
        copy.cancelWriting();
        if (error.kind() != Error::Inaccessible && !job->isCanceled())
            Q_EMIT brokenItemMetadataDetected(job, true);
        failLoad(job, error);
        return false;
    };
    if (copy.size() > 0) {
        if (const auto saved = m_serializer->setSaved(copyName); saved.hasError())
            return failCheck(withDetail(ErrorCodes::loaderr, saved.error()));
        // A file whose header records a checksum is, when it matches, the database this
        // program wrote: it is compared at the end of the load, and only a file that does not
        // match is checked page by page then (a large file's check would hold its first
        // pictures back as long as its hash did). Any other file is checked now.
        if (!m_pendingChecksumRecorded) {
            if (const auto checked = m_serializer->integrityCheckFile(copyName); checked.hasError())
                return failCheck(withDetail(ErrorCodes::loadintegerr, checked.error()));
        }
    }
    const Result<SceneSerializer::MigrateInfo> migrated = m_serializer->migrate(copyName);
    if (migrated.hasError())
        return failCheck(withDetail(ErrorCodes::loadmigrateerr, migrated.error()));
    // A plain database has no header: its own metadata names the version that wrote it.
    const QString fileVersion =
        header.applicationVersion.isEmpty() ? migrated.value().applicationVersion : header.applicationVersion;
    if (migrated.value().status == SceneSerializer::MigrateInfo::Status::NewerMajorVersion) {
        // A newer major version is not damage: offering recovery would migrate it down and let
        // a later save overwrite the newer file.
        copy.cancelWriting();
        failLoad(job, tooNewError(fileVersion, m_applicationVersion, path));
        return false;
    }
    if (migrated.value().status == SceneSerializer::MigrateInfo::Status::NewerMinorVersion) {
        if (writerIsNewer(fileVersion, m_applicationVersion)) {
            Q_EMIT loadWarning(Tr("SaveFileLoader", "This Brimlow file is from a newer version of Brimlow (%0). Some "
                                                    "features are unavailable until Brimlow is updated.")
                                   .arg(fileVersion)
                                   .translate());
        } else {
            Q_EMIT loadWarning(Tr("SaveFileLoader", "This Brimlow file is from a newer version of Brimlow. Some "
                                                    "features are unavailable until Brimlow is updated.")
                                   .translate());
        }
    }
    const Result<EmptyResultType> cleaned = m_serializer->cleanupFile(copyName, sendProgressText);
    Q_EMIT progressMessage(QString(), false, job);
    if (cleaned.hasError())
        return failCheck(withDetail(ErrorCodes::loadcleanerr, cleaned.error()));
    // Every picture is hashed: the share done shows, and a cancel stops the check.
    int shownPercent = -1;
    const auto checkProgress = [&](int done, int total) {
        if (job->isCanceled())
            return false;
        const int percent = total > 0 ? int(qint64(done) * 100 / total) : 0;
        if (percent != shownPercent) {
            shownPercent = percent;
            sendProgressText(Tr("SaveFileLoader", "Checking pictures... %0%").arg(percent).translate());
        }
        return true;
    };
    if (options.testFlag(RestoreAutoSave) && copy.size() > 0 && restoredPictures) {
        // The pages of an autosave hold together, yet a crash of the system may have torn a
        // picture inside them: its bytes go before anything shows them as whole. A check of the
        // same bytes made before the restore is not made again, unless the migration changed the
        // tables it looked at.
        const bool known = knownPictures && !migrated.value().upgraded;
        const Result<SceneSerializer::PictureCheck> checked = known
            ? m_serializer->applyPictureCheck(copyName, *knownPictures)
            : m_serializer->checkPictures(copyName, true, checkProgress);
        Q_EMIT progressMessage(QString(), false, job);
        if (checked.hasError())
            return failCheck(withDetail(ErrorCodes::loaderr, checked.error()));
        *restoredPictures = checked.value();
    }
    if (options.testFlag(CheckPictures) && !options.testFlag(RestoreAutoSave) && copy.size() > 0) {
        // Saved again, damaged pictures would go out under a fresh signature that vouches for them.
        const Result<SceneSerializer::PictureCheck> checked =
            m_serializer->checkPictures(copyName, false, checkProgress);
        Q_EMIT progressMessage(QString(), false, job);
        if (checked.hasError())
            return failCheck(withDetail(ErrorCodes::loaderr, checked.error()));
        if (!checked.value().damaged.isEmpty()) {
            copy.cancelWriting();
            failLoad(job, damagedPicturesError(checked.value(), path));
            return false;
        }
    }
    if (!options.testFlag(RestoreAutoSave) && copy.size() > 0) {
        // The load's record goes into the copy with the checks' writes, which wait for no disk:
        // written into the working copy, its commit would be the first to wait until the whole
        // copy is on the disk, holding the reading of the pictures back meanwhile. A checksum
        // still being hashed is recorded as the header gives it, and replaced at the end when
        // the file differs or the header gives none.
        const QString checksum = header.checksumDeferred ? header.loadedChecksum : header.actualChecksum;
        if (const auto recorded = m_serializer->storeLoadRecord(copyName, path, checksum); recorded.hasError())
            return failCheck(withDetail(ErrorCodes::loaderr, recorded.error()));
        loadRecorded = true;
    }
    return true;
}

SaveFileLoader::HandOver SaveFileLoader::handOverItems(LoadJob* job, const QSet<qint64>& partialIds, bool recover,
                                                       const std::function<bool()>& readStands)
{
    auto readFailed = [&](Error::Code code, const Error& error) {
        m_shownReadAhead.release();
        if (!recover && error.kind() == Error::Failure)
            Q_EMIT brokenItemMetadataDetected(job, true);
        failLoad(job, withDetail(code, error));
        return HandOver::Ended;
    };
    const auto topsOf = [](const QList<GraphicsItem*>& items) {
        QList<GraphicsItem*> tops;
        for (GraphicsItem* item : items) {
            if (!item->parentGraphicsItem())
                tops.append(item);
        }
        return tops;
    };
    // The tops are found first: a top takes its children with it, and they may come later in the list.
    const auto dropItems = [&topsOf](const QList<GraphicsItem*>& items) { qDeleteAll(topsOf(items)); };
    const Result<SceneStateData> state = m_serializer->getSceneState();
    std::optional<Result<QList<GraphicsItem*>>> read;
    if (!state.hasError()) {
        // The pictures in view begin to load as the reading makes them, where the window will look
        // once it takes the stored camera; what it then shows settles them after the reading.
        ++m_shownReadAheads;
        QTransform expectedTransform;
        const QRectF expected = expectedShownArea(state.value(), job->shownSize, expectedTransform);
        m_shownReadAhead.begin(expected, expectedTransform);
        read.emplace(m_serializer->getAllItems([this](GraphicsItem* item) { m_shownReadAhead.offer(item); }));
    }
    if (readStands && !readStands()) {
        m_shownReadAhead.release();
        if (read && read->isOk())
            dropItems(read->value());
        return HandOver::Dropped;
    }
    if (state.hasError())
        return readFailed(ErrorCodes::loadsceneerr, state.error());
    if (state.value().isValid())
        Q_EMIT loadedSceneState(state.value(), job);

    const Result<QList<GraphicsItem*>>& items = *read;
    if (items.hasError())
        return readFailed(ErrorCodes::loaditemserr, items.error());
    // A cancel during the reading leaves the items made from the rows unshown: handing a large
    // board over and clearing it again would keep the cancel waiting for both.
    if (job->isCanceled()) {
        m_shownReadAhead.release();
        dropItems(items.value());
        finishLoad(job);
        return HandOver::Ended;
    }
    // The loads of the pictures in view run on beside the hand-over, which on a large board takes
    // as long as they do; the paint that asks for them comes only after it.
    m_shownReadAhead.settle(items.value(), job->shownArea, job->shownTransform);
    // A large tree goes over in steps. When the receiver counts what it took in, at most a step or
    // two wait in its queue: a cancel there, or the window closing, meets little left to do, and the
    // steps not yet handed over are dropped here.
    const QList<GraphicsItem*> tops = topsOf(items.value());
    qint64 handedOver = 0;
    // The next step goes over while the receiver still works on the one before: it never waits for
    // the loader, and a step at most is queued behind the one it takes in.
    const auto receiverCaughtUp = [&]() { return job->waitForReceiver(handedOver, TreeStepItems); };
    for (qsizetype i = 0; i < tops.size(); ++i) {
        if (!receiverCaughtUp()) {
            for (qsizetype rest = i; rest < tops.size(); ++rest)
                delete tops.at(rest);
            break;
        }
        GraphicsItem* top = tops.at(i);
        const qint64 id = top->getId();
        const std::vector<TreeStep> steps = cutIntoSteps(top);
        generateItem(top, job);
        handedOver += steps.front().size;
        if (partialIds.contains(id))
            Q_EMIT partialItemGenerated(top, job);
        for (auto step = steps.cbegin() + 1; step != steps.cend(); ++step) {
            if (!receiverCaughtUp()) {
                for (; step != steps.cend(); ++step)
                    qDeleteAll(step->items);
                break;
            }
            Q_EMIT job->treePartGenerated(step->items, step->parentIds);
            handedOver += step->size;
        }
    }
    Q_EMIT job->handOverEnded();
    // Long enough for the window to take the last items in and paint; no longer, so that the levels
    // of pictures then scrolled away can go.
    constexpr int shownHoldMs = 3000;
    QTimer::singleShot(shownHoldMs, this, [this, hold = m_shownReadAheads] {
        if (hold == m_shownReadAheads)
            m_shownReadAhead.release();
    });
    return HandOver::Done;
}

bool SaveFileLoader::canReadInPlace(const SaveMetadata& header, LoadOptions options) const
{
    // A file this program wrote and whose checksum is compared at the end: what it shows is dropped
    // when the file does not match, as when it was read from the copy.
    return !options.testFlag(Recover) && !options.testFlag(RestoreAutoSave) && m_pendingChecksum
        && m_pendingChecksumRecorded && canRestoreDatabaseHead(header);
}

void SaveFileLoader::loadSqlite(const QString& path, SaveMetadata header, LoadJob* job,
                                const HeadRestorer& headRestorer, LoadOptions options,
                                const SceneSerializer::CheckedPictures& checked)
{
    const bool recover = options.testFlag(Recover);
    setProgressRange(0, 4, job);

    // A large board shows its first pictures before its copy is whole: the items and pictures are
    // read from the user's file itself (read-only, through the database it holds in place) while
    // the copy is made and checked behind them, and the checked copy takes the reads over at the
    // swap. Only a file whose copy the checks would leave as it is, so that the items shown are
    // those the copy holds; any other is read from its checked copy. The schema is compared before
    // the scene is cleared (a file to migrate whose open then fails leaves the scene as it was);
    // whether the checks would change any row is asked on a thread of its own while the items are
    // read, and they go out only once it answers no.
    QString inPlaceUri;
    std::future<Result<bool>> tidyCheck;
    if (canReadInPlace(header, options)) {
        const QString uri = SceneFileVfs::uri(path, header.tableOffset, header.headerEnd, header.fileSize);
        if (const Result<bool> current = m_serializer->hasCurrentSchema(uri); current.isOk() && current.value()) {
            inPlaceUri = uri;
            tidyCheck = checkTidiness(uri);
        }
        if (job->isCanceled()) {
            finishLoad(job);
            return;
        }
    }

    SaveFile copy(m_serializer->tempDbPath(), path);
    bool loadRecorded = false;
    bool sceneCleared = false;
    if (!inPlaceUri.isEmpty()) {
        setProgress(1, job);
        Q_EMIT sceneClearRequested(false);
        sceneCleared = true;
        {
            DatabaseSection section(m_serializer,
                                    SceneSerializer::AccessMode::Read | SceneSerializer::AccessMode::Write,
                                    ImageResources::resourceLoader());
            if (!m_serializer->setReadSource(inPlaceUri))
                inPlaceUri.clear();
        }
    }
    if (!inPlaceUri.isEmpty()) {
        // Every way out before the swap turns the reads back (finishLoad).
        m_readingInPlace = true;
        const HandOver handedOver = handOverItems(job, {}, false, [&tidyCheck] {
            const Result<bool> tidy = tidyCheck.get();
            return tidy.isOk() && tidy.value();
        });
        if (handedOver == HandOver::Dropped) {
            // Nothing of the file went out: the working database stays until the copy replaces it.
            m_readingInPlace = false;
            {
                DatabaseSection section(m_serializer,
                                        SceneSerializer::AccessMode::Read | SceneSerializer::AccessMode::Write,
                                        ImageResources::resourceLoader());
                m_serializer->setReadSource(QString());
            }
            inPlaceUri.clear();
            if (job->isCanceled()) {
                finishLoad(job);
                return;
            }
        } else if (handedOver == HandOver::Ended || !makeCopy(copy, headRestorer, job)
                   || !prepareCopy(copy, path, header, job, options, loadRecorded)) {
            return;
        }
    }
    if (!inPlaceUri.isEmpty()) {
        setProgress(2, job);
        DatabaseSection section(m_serializer, SceneSerializer::AccessMode::Read | SceneSerializer::AccessMode::Write,
                                ImageResources::resourceLoader());
        m_serializer->setReadSource(QString());
        m_readingInPlace = false;
        if (!copy.commit(1000)) {
            // The items stay without pictures: the error shows over them and the canvas is cleared.
            m_serializer->discard();
            section.release();
            failLoad(job, withDetail(ErrorCodes::loaderr, fileError(copy)));
            return;
        }
        section.release();
        Q_EMIT job->picturesMoved();
        setProgress(3, job);
    } else {
        // The copy holds the bytes the check before the restore looked at only when the file was
        // unchanged since the check, from before the copy began to after it ended.
        const auto unchangedSinceCheck = [&path, &checked] {
            return checked.file.valid && FileIdentity::at(path).isUnchanged(checked.file);
        };
        const bool checkedBefore = options.testFlag(RestoreAutoSave) && !headRestorer && unchangedSinceCheck();
        if (!makeCopy(copy, headRestorer, job))
            return;
        const bool copiedChecked = checkedBefore && unchangedSinceCheck();
        SceneSerializer::PictureCheck restoredPictures;
        if (!recover
            && !prepareCopy(copy, path, header, job, options, loadRecorded, &restoredPictures,
                            copiedChecked ? &checked.pictures : nullptr))
            return;
        setProgress(2, job);
        if (!sceneCleared)
            Q_EMIT sceneClearRequested(false);

        DatabaseSection section(m_serializer,
                                SceneSerializer::AccessMode::Read | SceneSerializer::AccessMode::Write,
                                ImageResources::resourceLoader());

        QSet<qint64> partialIds;
        if (recover) {
            auto sendProgressText = [this, job](const QString& text) { Q_EMIT progressMessage(text, true, job); };
            m_serializer->discard();
            setProgressRange(0, 0, job);
            int lastMaximum = -1;
            QString lastText;
            auto progress = [&](int value, int maximum, qint64 id, SceneSerializer::RecoverStepType type,
                                const QString& text) {
                if (job->isCanceled())
                    return false;
                if (value > 0 && maximum > 0) {
                    if (maximum != lastMaximum) {
                        lastMaximum = maximum;
                        setProgressRange(0, maximum, job);
                    }
                    setProgress(value, job);
                }
                if (text != lastText) {
                    lastText = text;
                    Q_EMIT progressMessage(text, true, job);
                }
                if (type == SceneSerializer::RecoverStepType::ImageRestored)
                    partialIds.insert(id);
                return true;
            };
            const Result<EmptyResultType> recovered = m_serializer->recoverFromFile(copy.fileName(), progress);
            copy.cancelWriting();
            copy.commit();
            if (recovered.hasError()) {
                Error error = withDetail(ErrorCodes::recovererror2, recovered.error(), QList<QVariant> { path });
                failLoad(job, withDetail(ErrorCodes::recovererror, error));
                return;
            }
            const Result<EmptyResultType> cleaned =
                m_serializer->cleanupFile(m_serializer->tempDbPath(), sendProgressText);
            Q_EMIT progressMessage(QString(), false, job);
            if (cleaned.hasError()) {
                failLoad(job, withDetail(ErrorCodes::loaderr, cleaned.error()));
                return;
            }
        } else {
            m_serializer->close();
            if (!copy.commit(1000)) {
                failLoad(job, withDetail(ErrorCodes::loaderr, fileError(copy)));
                return;
            }
            setProgress(3, job);
        }
        section.release();

        if (options.testFlag(RestoreAutoSave)) {
            m_loadedPath = m_serializer->getLastLoadPath().value();
            m_loadedChecksum = m_serializer->getLastLoadChecksum().value();
            if (!restoredPictures.isWhole()) {
                Q_EMIT loadWarning(restoredPicturesWarning(restoredPictures, m_loadedPath));
                // Its scene file may hold these pictures whole: a save must not replace it unasked.
                m_loadedPath.clear();
                m_loadedChecksum.clear();
            }
        }
        if (handOverItems(job, partialIds, recover) != HandOver::Done)
            return;
    }

    // A load that could not record itself in the copy (a recovery, an empty file) does so in the
    // working copy once the items are out: that commit waits until the copy is on the disk.
    if (loadRecorded) {
        m_recordPendingChecksum = m_pendingChecksum && !m_pendingChecksumRecorded;
        m_loadRecordedWhileHashing = m_pendingChecksum != nullptr;
    } else if (!options.testFlag(RestoreAutoSave)) {
        if (const auto stored = storeLoadInfo(path, header.actualChecksum, false); stored.hasError()) {
            failLoad(job, withDetail(ErrorCodes::loaderr, stored.error()));
            return;
        }
    }
    if (options.testFlag(RestoreAutoSave)) {
        if (const auto marked = m_serializer->markSavedWithVersion(false); marked.hasError()) {
            failLoad(job, withDetail(ErrorCodes::loaderr, marked.error()));
            return;
        }
    }
    finishLoad(job);
}

void SaveFileLoader::setFileLayer(FileLayer* layer)
{
    m_fileLayer = layer;
}

void SaveFileLoader::failSave(LoadJob* job, const Error& error)
{
    forgetSaveTarget();
    job->addError(error);
    finishJob(job);
}

void SaveFileLoader::forgetSaveTarget()
{
    if (!m_pathsBeforeSave)
        return;
    const auto [folder, path] = *m_pathsBeforeSave;
    m_pathsBeforeSave.reset();
    Result<EmptyResultType> restored = m_serializer->setLastSavePath(folder);
    if (restored.isOk())
        restored = m_serializer->setLastLoadPath(path);
    if (restored.hasError())
        logWarning(Q_FUNC_INFO, QStringLiteral("Failed to put back the scene's path after a failed save: ")
                                    + restored.error().toUntranslatedString());
}

bool SaveFileLoader::checkSaveTarget(const QString& path, LoadJob* job, SaveMetadata& header)
{
    QFile target(path);
    if (!target.open(QIODevice::ReadOnly)) {
        failSave(job, withDetail(ErrorCodes::saveopenerr, fileError(target)));
        return false;
    }
    header = readMetadata(&target);
    if (header.error.kind() == Error::Inaccessible) {
        failSave(job, notOpenedError(ErrorCodes::saveopenerr, header.error));
        return false;
    }
    if (header.error.isSet()) {
        logWarning(Q_FUNC_INFO, QStringLiteral("Failed to read metadata of target save file: ")
                                    + header.error.toUntranslatedString());
        Q_EMIT aboutToOverwriteBrokenFile(job);
    } else {
        Q_EMIT checksumLoadedBeforeSave(header.loadedChecksum, header.actualChecksum, job);
        if (!job->isCanceled()) {
            const bool isDatabase = !header.isStreamFile || compareVersions(header.version, QStringLiteral("2.0")) >= 0;
            if (isDatabase) {
                const QString current = formatVersion(m_databaseVersion / 100 * 100);
                if (compareVersions(header.version, current) >= 0)
                    Q_EMIT aboutToOverwriteSaveFromNewerVersion(header.applicationVersion, job);
            } else {
                m_convertToNewFormat = false;
                Q_EMIT aboutToOverwriteOldFormat(job);
            }
        }
    }
    if (job->isCanceled()) {
        finishJob(job);
        return false;
    }
    return true;
}

bool SaveFileLoader::writeSaveCopy(SaveFile& file, const QString& path, const QString& source,
                                   const SceneStateData& state, const QString& expectedChecksum,
                                   const SaveMetadata& header, LoadJob* job, QString& checksum)
{
    QByteArray thumbnail = noThumbnail;
    const bool convert = m_convertToNewFormat;

    DatabaseSection section(m_serializer, SceneSerializer::AccessMode::Write);
    auto fail = [&](const Error& error) {
        section.release();
        failSave(job, error);
        return false;
    };

    Error stepError;
    auto step = [&stepError](const Result<EmptyResultType>& result) {
        if (result.hasError() && !stepError.isSet())
            stepError = withDetail(ErrorCodes::saveerr, result.error());
        return !stepError.isSet();
    };
    if (step(m_serializer->setLastSavePath(QFileInfo(path).absolutePath())) && step(m_serializer->setLastLoadPath(path))) {
        QByteArray stored;
        if (!state.thumbnail.isNull()) {
            const Result<QByteArray> encoded = ImageUtils::encodeImage(state.thumbnail, QStringLiteral("JPEG"),
                                                                       [job](int, int) { return !job->isCanceled(); });
            if (encoded.hasError())
                logWarning(Q_FUNC_INFO, Error(ErrorCodes::savethumberr).toUntranslatedString());
            else
                thumbnail = stored = encoded.value();
        }
        // The working database still holds the picture of the save it was loaded from: a save
        // without a thumbnail replaces it with none, or file managers would show the old one.
        step(m_serializer->storeThumbnail(stored));
    }
    if (!stepError.isSet())
        step(m_serializer->sync(true));
    if (stepError.isSet())
        return fail(stepError);

    if (!file.open(QIODevice::ReadWrite)) {
        const Error reason = fileError(file);
        FileLayer* layer = m_fileLayer ? m_fileLayer : FileLayer::system();
        const qint64 needed = source.isEmpty() ? 0 : QFileInfo(source).size();
        qint64 available = 0;
        QString disk;
        if (layer->storageSpace(QFileInfo(path).absolutePath(), &available, &disk) && available < needed) {
            Error detail(ErrorCodes::savenospaceerr2, QList<QVariant> { formatDataSize(needed), disk });
            detail.addDetail(reason);
            return fail(Error(ErrorCodes::savenospaceerr, QList<Error> { detail }));
        }
        return fail(withDetail(ErrorCodes::saveopenerr, reason));
    }
    section.release();

    if (convert && !m_skipCleanupOnSave) {
        const Result<EmptyResultType> cleaned = m_serializer->cleanupFile(
            file.fileName(), [this, job](const QString& text) { Q_EMIT progressMessage(text, true, job); });
        Q_EMIT progressMessage(QString(), false, job);
        if (cleaned.hasError()) {
            failSave(job, withDetail(ErrorCodes::savecleanerr, cleaned.error()));
            return false;
        }
    }

    if (!convert) {
        checksum = saveBrwBinary(&file, expectedChecksum, header, state, job);
        if (checksum.isEmpty()) {
            forgetSaveTarget();
            finishJob(job);
            return false;
        }
        return true;
    }
    if (m_useCustomSaveFileHeader) {
        const Result<QString> written = moveDatabaseHeadBehindHeader(&file, thumbnail);
        if (written.hasError()) {
            failSave(job, written.error());
            return false;
        }
        checksum = written.value();
    }
    return true;
}

void SaveFileLoader::save(const QString& path, const QString& expectedChecksum, const SceneStateData& state,
                          LoadJob* job, SaveFileLoader::SaveOptions options)
{
    job = startJob(job, Tr("SaveFileLoader", "Saving scene"));
    StaleSaveCopies::removeBeside(path);
    m_convertToNewFormat = !options.testFlag(LegacyFormat);
    const bool checked = !expectedChecksum.isEmpty();
    SaveMetadata header;
    if (checked && !checkSaveTarget(path, job, header))
        return;

    // The legacy writer may update a checked target in place, so it starts from its bytes.
    const QString source = m_convertToNewFormat ? m_serializer->tempDbPath() : checked ? path : QString();
    SaveFile file(path, source);
    file.setFileLayer(m_fileLayer);
    // The working database names the target before the copy is taken, so that the saved file
    // holds its own place; a save that is not committed puts back what it named before, or a
    // recovery would offer a file that was never written.
    const Result<QString> folderBefore = m_serializer->getLastSavePath();
    const Result<QString> pathBefore = m_serializer->getLastLoadPath();
    if (folderBefore.isOk() && pathBefore.isOk())
        m_pathsBeforeSave = std::pair(folderBefore.value(), pathBefore.value());
    QString checksum;
    if (!writeSaveCopy(file, path, source, state, expectedChecksum, header, job, checksum))
        return;
    if (!job->errors.isEmpty() || job->isCanceled()) {
        forgetSaveTarget();
        finishJob(job);
        return;
    }

    const bool targetExisted = QFileInfo::exists(path);
    if (!file.commit(1000)) {
        failSave(job, withDetail(targetExisted ? ErrorCodes::savecommiterr2 : ErrorCodes::savecommiterr,
                                 fileError(file)));
        return;
    }
    m_pathsBeforeSave.reset();
    if (!file.warningString().isEmpty())
        Q_EMIT saveWarning(file.warningString(), job);
    if (const auto stored = m_serializer->setLastLoadChecksum(checksum); stored.hasError()) {
        failSave(job, withDetail(ErrorCodes::saveerr, stored.error()));
        return;
    }
    Q_EMIT checksumSaved(checksum, job);
    if (const auto marked = m_serializer->markSavedWithVersion(!options.testFlag(ChangesOutstanding));
        marked.hasError())
        job->addError(withDetail(ErrorCodes::marksavederr, marked.error()));
    finishJob(job);
}

Result<EmptyResultType> SaveFileLoader::storeLoadInfo(const QString& path, const QString& checksum,
                                                      bool backgroundFlush)
{
    if (auto result = m_serializer->setLastLoadPath(path); result.hasError())
        return result;
    if (auto result = m_serializer->setLastLoadChecksum(checksum); result.hasError())
        return result;
    if (auto result = m_serializer->markSavedWithVersion(true); result.hasError())
        return result;
    m_serializer->setBackgroundFlush(backgroundFlush);
    // A checksum still being hashed takes the place of the empty one when it arrives.
    m_recordPendingChecksum = m_pendingChecksum != nullptr;
    m_loadRecordedWhileHashing = m_pendingChecksum != nullptr;
    return EmptyResultType();
}

void SaveFileLoader::hashNow(SaveMetadata& metadata, LoadJob* job)
{
    metadata.checksumDeferred = false;
    const Result<QString> hashed =
        BackgroundChecksum::hashHere(m_file, metadata.checkedStart, [job] { return job->isCanceled(); });
    if (hashed.hasError()) {
        if (!metadata.error.isSet())
            metadata.error = hashed.error();
        return;
    }
    metadata.actualChecksum = hashed.value();
    if (!metadata.checksumRecorded)
        metadata.loadedChecksum = metadata.actualChecksum;
}

void SaveFileLoader::settleChecksum(LoadJob* job)
{
    if (!m_pendingChecksum)
        return;
    const bool record = std::exchange(m_recordPendingChecksum, false);
    const bool loadRecorded = std::exchange(m_loadRecordedWhileHashing, false);
    const bool recorded = std::exchange(m_pendingChecksumRecorded, false);
    const QString expected = std::exchange(m_pendingRecordedChecksum, QString());
    // A cancelled load keeps nothing of the file, and a closing window waits for no hash. A load
    // that failed after it recorded itself keeps that record, which must then name the whole
    // file's checksum, as it does when the file is hashed before it is read; one that failed
    // before has reported its own failure and is asked nothing about the checksum. Which of them
    // holds decides, never how far the hash got meanwhile.
    if (m_closing || job->isCanceled() || (!job->errors.isEmpty() && !loadRecorded)) {
        m_pendingChecksum.reset();
        return;
    }
    const Result<QString> hashed = m_pendingChecksum->result();
    m_pendingChecksum.reset();
    if (hashed.hasError()) {
        job->addError(withDetail(ErrorCodes::loaderr, hashed.error()));
        return;
    }
    if (hashed.value().isEmpty() || m_closing || job->isCanceled())
        return;
    const QString loaded = recorded ? expected : hashed.value();
    Q_EMIT checksumLoaded(loaded, hashed.value(), job);
    if (loaded != hashed.value()) {
        logWarning(Q_FUNC_INFO, QStringLiteral("Failed loading ") + QFileInfo(m_loadedPath).fileName()
                                    + QStringLiteral(": Checksum mismatch."));
        // Only a scene database is hashed beside its load while its header records a checksum.
        Q_EMIT checksumMismatchDetected(job, true);
        if (job->isCanceled())
            return;
        // Nobody was asked: as before a load, a database that does not match its checksum is
        // kept only when its pages hold together.
        if (const auto checked = m_serializer->integrityCheckFile(m_serializer->tempDbPath()); checked.hasError()) {
            Q_EMIT brokenItemMetadataDetected(job, true);
            job->addError(withDetail(ErrorCodes::loadintegerr, checked.error()));
            return;
        }
    }
    m_loadedChecksum = hashed.value();
    if (record || loaded != m_loadedChecksum) {
        if (const auto stored = m_serializer->setLastLoadChecksum(m_loadedChecksum); stored.hasError()) {
            job->addError(withDetail(ErrorCodes::loaderr, stored.error()));
            return;
        }
    }
}

std::future<Result<bool>> SaveFileLoader::checkTidiness(const QString& uri)
{
    // The check stops with this thread's statements (a cancel, the load's time bound), and this
    // thread waits for it before those guards end: the future's end waits for its thread.
    const std::function<bool()> stop = StatementGuard::stopQuestion();
    const auto check = [serializer = m_serializer, uri, stop] {
        const StatementGuard guard(stop);
        return serializer->isTidy(uri);
    };
    try {
        return std::async(std::launch::async, check);
    } catch (const std::system_error&) {
        // No thread to be had: the check runs here, before the items are read.
        std::promise<Result<bool>> answered;
        answered.set_value(check());
        return answered.get_future();
    }
}

void SaveFileLoader::finishLoad(LoadJob* job)
{
    if (m_readingInPlace) {
        // An open that ends before its copy took the reads over: what it showed goes with the
        // autosave database, as after any open that fails or is cancelled once items were out.
        m_readingInPlace = false;
        DatabaseSection section(m_serializer, SceneSerializer::AccessMode::Read | SceneSerializer::AccessMode::Write,
                                ImageResources::resourceLoader());
        m_serializer->setReadSource(QString());
        m_serializer->discard();
    }
    settleChecksum(job);
    if (m_file) {
        m_file->close();
        delete m_file;
        m_file = nullptr;
    }
    if (m_serializer)
        m_serializer->setBackgroundFlush(false);
    if (job->isCanceled()) {
        bool first = true;
        for (const Error& error : std::as_const(job->errors)) {
            if (error.kind() == Error::Cancelled)
                continue;
            if (first) {
                qWarning().noquote() << QStringLiteral("Errors encountered during cancelled load: ");
                first = false;
            }
            QString text = error.toUntranslatedString();
            text.replace(QStringLiteral("\n\t"), QStringLiteral("\n\t\t"));
            qWarning().noquote() << QStringLiteral("\t") + text;
        }
    }
    finishJob(job);
}

#include "moc_SaveFileLoader.cpp"
