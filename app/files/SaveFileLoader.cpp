#include "files/SaveFileLoader.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/RegularFileReader.h"
#include "core/SaveFile.h"
#include "core/Setting.h"
#include "core/StaleSaveCopies.h"
#include "core/VersionUtils.h"
#include "files/BackgroundChecksum.h"
#include "files/DatabaseSection.h"
#include "files/ImageLoaderRunner.h"
#include "files/SaveStreamUtils.h"
#include "files/SceneFileMessages.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageResources.h"
#include "images/ImageRowWriter.h"
#include "images/ImageStoreQueue.h"
#include "images/LoadJob.h"
#include "images/SceneSerializer.h"
#include "storage/SceneStateData.h"
#include "storage/StatementGuard.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <utility>

using namespace SaveStreamUtils;
using namespace SceneFileMessages;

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
