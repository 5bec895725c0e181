/*
 * Writes the scene to its save file from the loader's side. save() checks the target if it was
 * given an expected checksum, records the new path in the working database, takes a copy of that
 * database, turns the copy into the final format and commits it over the target. Until the commit
 * the old paths are kept in m_pathsBeforeSave, and the failing and canceled ways out go through
 * forgetSaveTarget(), which puts them back. Helpers that return false or an empty checksum to
 * save() have already finished the job, so their caller just returns.
 */
#include "files/SaveFileLoader.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/SaveFile.h"
#include "core/StaleSaveCopies.h"
#include "core/VersionUtils.h"
#include "files/DatabaseSection.h"
#include "files/SaveStreamUtils.h"
#include "files/SceneFileMessages.h"
#include "images/ImageUtils.h"
#include "images/LoadJob.h"
#include "images/SceneSerializer.h"
#include "platform/FileLayer.h"
#include "storage/SceneStateData.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

using namespace SaveStreamUtils;
using namespace SceneFileMessages;

namespace {

// The extra data of a header without thumbnail.
const QByteArray noThumbnail = QByteArrayLiteral("none");

Error headerError(const QString& text)
{
    return Error(ErrorCodes::saveheadererr, QList<Error> { Error(ErrorCodes::saveerrdetail, QList<QVariant> { text }) });
}

// Falls back to the device's own text when fileError() finds nothing to report, so that the header
// error does not go out without a detail.
Error headerError(QFileDevice* file)
{
    const Error error = fileError(*file);
    if (!error.isSet())
        return headerError(file->errorString());
    return Error(ErrorCodes::saveheadererr, QList<Error> { error });
}

} // namespace

// Turns a plain database file into one that starts with the header, without shifting the whole
// content: just the bytes under the header move to the end. With a database of 1,000,000 bytes and
// a header of 5,000, bytes 0 to 4,999 are copied to offset 1,000,000, the header takes their
// place, and 1,000,000 is stored at tableOffset to tell where they went. Returns the checksum that
// was written into the header.
Result<QString> SaveFileLoader::moveDatabaseHeadBehindHeader(QFileDevice* file, const QByteArray& extraData) const
{
    const qint64 databaseLength = file->size();
    HeaderPositions positions;
    auto buildHeader = [&](const QByteArray& extra) -> Result<QByteArray> {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        stream.setVersion(headerStreamVersion);
        // Reset for each build, because a second header without the thumbnail has other offsets,
        // and the later steps must use those of the header that is really written.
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
    // The moved part must lie wholly within the database. A thumbnail can make the header longer
    // than a small database, so the header is built again without it before the save is refused.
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

    // The digest has to come after the copy, the header and the table offset are in place, since
    // it is taken over the bytes as they will be read later. The checksum itself is patched in
    // last.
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

void SaveFileLoader::setFileLayer(FileLayer* layer)
{
    m_fileLayer = layer;
}

void SaveFileLoader::failSave(LoadJob* job, const Error& error)
{
    // The old paths go back before finishJob() reports the end of the job, so whoever reacts to
    // that finds the working database as it was.
    forgetSaveTarget();
    job->addError(error);
    finishJob(job);
}

void SaveFileLoader::forgetSaveTarget()
{
    if (!m_pathsBeforeSave)
        return;
    // Copied out before the reset, which destroys the stored pair. With the member empty, a second
    // call does nothing, and so does a call after the commit.
    const auto [folder, path] = *m_pathsBeforeSave;
    m_pathsBeforeSave.reset();
    Result<EmptyResultType> restored = m_serializer->setLastSavePath(folder);
    if (restored.isOk())
        restored = m_serializer->setLastLoadPath(path);
    if (restored.hasError())
        logWarning(Q_FUNC_INFO, QStringLiteral("Failed to put back the scene's path after a failed save: ")
                                    + restored.error().toUntranslatedString());
}

// Returns true when the save may go on. On false the job is already finished, with an error or as
// canceled. A target that opens but whose metadata cannot be read does not stop the save by
// itself: it is announced, and a listener may cancel.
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
        // SaveLoadHandler connects this signal and the overwrite signals below as blocking, so
        // emit returns after the slot has run and the job's canceled state already holds the
        // answer.
        Q_EMIT checksumLoadedBeforeSave(header.loadedChecksum, header.actualChecksum, job);
        if (!job->isCanceled()) {
            const bool isDatabase = !header.isStreamFile || compareVersions(header.version, QStringLiteral("2.0")) >= 0;
            if (isDatabase) {
                const QString current = formatVersion(m_databaseVersion / 100 * 100);
                if (compareVersions(header.version, current) >= 0)
                    Q_EMIT aboutToOverwriteSaveFromNewerVersion(header.applicationVersion, job);
            } else {
                // An old stream file keeps its format. This changes what save() does next, from
                // copying the working database to calling the legacy writer.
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

// The order is fixed: the paths and the thumbnail go into the working database, sync() writes them
// out, and file.open() follows, so that the copy contains them. The cleanup and the header then
// work on the new file.
bool SaveFileLoader::writeSaveCopy(SaveFile& file, const QString& path, const QString& source,
                                   const SceneStateData& state, const QString& expectedChecksum,
                                   const SaveMetadata& header, LoadJob* job, QString& checksum)
{
    QByteArray thumbnail = noThumbnail;
    const bool convert = m_convertToNewFormat;

    // Held from the first write until the file is open. The failure path gives it up before
    // failSave(), which goes on to write the old paths through the same serializer.
    DatabaseSection section(m_serializer, SceneSerializer::AccessMode::Write);
    auto fail = [&](const Error& error) {
        section.release();
        failSave(job, error);
        return false;
    };

    Error stepError;
    // Keeps the first error and returns false from then on. The && between two steps is what
    // prevents the second write, because an argument is evaluated before step() looks at the
    // earlier error.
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
            // A thumbnail that cannot be encoded is logged and does not fail the save: the
            // database then gets empty data and the header the text for no thumbnail.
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
        // Lack of space is reported just when the disk answers and has less than the source's
        // size; otherwise the plain open error stands. Without a source, needed is 0 and this
        // branch is not taken.
        if (layer->storageSpace(QFileInfo(path).absolutePath(), &available, &disk) && available < needed) {
            Error detail(ErrorCodes::savenospaceerr2, QList<QVariant> { formatDataSize(needed), disk });
            detail.addDetail(reason);
            return fail(Error(ErrorCodes::savenospaceerr, QList<Error> { detail }));
        }
        return fail(withDetail(ErrorCodes::saveopenerr, reason));
    }
    section.release();

    // Must precede moveDatabaseHeadBehindHeader(), which overwrites the first bytes and leaves a
    // file that no longer starts as a database.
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
        // The legacy writer signals failure with an empty checksum. No error is added here, so the
        // job ends with what it already carries.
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
    // The source was chosen after checkSaveTarget(), because the check can switch
    // m_convertToNewFormat off.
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
    // The last point at which a cancel or a collected error leaves the target as it was; the
    // commit follows.
    if (!job->errors.isEmpty() || job->isCanceled()) {
        forgetSaveTarget();
        finishJob(job);
        return;
    }

    // Asked before the commit, since afterwards the answer could be about the new file.
    const bool targetExisted = QFileInfo::exists(path);
    if (!file.commit(1000)) {
        failSave(job, withDetail(targetExisted ? ErrorCodes::savecommiterr2 : ErrorCodes::savecommiterr,
                                 fileError(file)));
        return;
    }
    // From here the new path is true. A later failSave() must not put the old one back, and with
    // the member empty it does not.
    m_pathsBeforeSave.reset();
    if (!file.warningString().isEmpty())
        Q_EMIT saveWarning(file.warningString(), job);
    if (const auto stored = m_serializer->setLastLoadChecksum(checksum); stored.hasError()) {
        failSave(job, withDetail(ErrorCodes::saveerr, stored.error()));
        return;
    }
    Q_EMIT checksumSaved(checksum, job);
    // The file is already committed at this point, so a failure is added to the job without
    // undoing anything. With ChangesOutstanding the scene is not marked as fully saved.
    if (const auto marked = m_serializer->markSavedWithVersion(!options.testFlag(ChangesOutstanding));
        marked.hasError())
        job->addError(withDetail(ErrorCodes::marksavederr, marked.error()));
    finishJob(job);
}
