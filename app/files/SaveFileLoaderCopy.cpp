#include "files/SaveFileLoader.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/SaveFile.h"
#include "core/TrString.h"
#include "core/VersionUtils.h"
#include "files/BackgroundChecksum.h"
#include "files/DatabaseSection.h"
#include "files/SaveStreamUtils.h"
#include "files/SceneFileMessages.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/SceneSerializer.h"
#include "platform/FileIdentity.h"
#include "storage/SceneFileVfs.h"
#include "storage/StatementGuard.h"

#include <QSet>
#include <future>
#include <system_error>

using namespace SaveStreamUtils;
using namespace SceneFileMessages;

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
            const Result<EmptyResultType> recovered = m_serializer->recoverFromFile(copy.fileName(), progress, job->decodeContext());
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
