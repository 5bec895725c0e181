/*
 * Recovers pictures from a save file without reading its item data, by searching the bytes for
 * embedded PNG files and turning those it can read into new scene items. With a known header the
 * search starts at the current file position and stops at the announced image count or after a
 * long run of misses; without one it covers the file from its first byte. A picture passes through
 * the image cache, the serializer and generateItem() in that order before it is announced. Errors
 * are collected on the job, and pictures recovered before an error are kept.
 */
#include "files/SaveFileLoader.h"

#include "files/SaveStreamUtils.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/TrString.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageData.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/SceneSerializer.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>

using namespace SaveStreamUtils;

namespace {

// Progress without a known header counts in units of this many bytes.
constexpr qint64 scanProgressUnit = 100000;
// With a known header, this many positions in a row without an image end the scan.
constexpr qint64 scanGiveUpMisses = 10000000;
// A run of misses this long tells the user that the scan is still looking.
constexpr qint64 scanNoticeMisses = 100000;
// A PNG decode can only succeed where a PNG file's signature starts: every other position is a
// miss without a decode attempt.
const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

// The kind matters to the load handler: when the first error of a job is Recoverable, loadFinished
// is sent without the request to clear the scene.
Error recoveryError(const QString& fileName, const Error& detail, int kind)
{
    Error error(kind, ErrorCodes::recovererror2, QList<QVariant> { fileName });
    error.addDetail(detail);
    return error;
}

} // namespace

bool SaveFileLoader::startsLikeDatabase(QIODevice* device)
{
    // peek() does not advance the device, so it stays at position 0 for whoever reads next. A
    // device shorter than the magic gives fewer bytes and compares unequal.
    static const QByteArray magic("SQLite format 3");
    if (!device->seek(0))
        return false;
    return device->peek(magic.size()) == magic;
}

void SaveFileLoader::bruteForceLoad(SaveMetadata metadata, LoadJob* job)
{
    // When metadata holds a version, the file must already stand where the search is to begin,
    // because the scan takes its start from file->pos().
    QFile* file = m_file;
    const QString path = file->fileName();
    const QString fileName = QFileInfo(path).fileName();
    m_loadedPath.clear();
    const bool knownHeader = !metadata.version.isEmpty();
    // Lives outside the scan because the check after it needs the number: a run without pictures
    // and without another error still has to end in an error. That includes a known header that
    // announces no items, for which the scan is skipped.
    int recovered = 0;

    auto scan = [&]() {
        if (knownHeader) {
            setProgressRange(0, metadata.imageCount, job);
        } else {
            // A file of 25,000,000 bytes gives a range of 250 units.
            setProgressRange(0, int(std::min<qint64>(metadata.fileSize / scanProgressUnit, INT_MAX)), job);
            Q_EMIT progressMessage(Tr("SaveFileLoader", "Scanning for images").translate(), true, job);
        }
        // Nothing of a header that could not be read tells where it ends: such a file is scanned
        // from its first byte.
        qint64 pos = knownHeader ? file->pos() : 0;
        Q_EMIT sceneClearRequested(true);
        if (const auto stored = storeLoadInfo(path, metadata.actualChecksum, true); stored.hasError()) {
            job->addError(withDetail(ErrorCodes::loaderr, stored.error()));
            return;
        }

        const qint64 size = file->size();
        int found = 0;
        qint64 misses = 0;
        qint64 positionProgress = -1;
        auto deviceFailed = [&]() {
            job->addError(recoveryError(fileName, withDetail(ErrorCodes::forceloaderr, fileError(*file)),
                                        Error::Failure));
        };
        // The positions from pos on, count of them, hold no image. False when the scan gives up.
        auto countMisses = [&](qint64 count) {
            if (count <= 0)
                return true;
            if (!knownHeader) {
                // The last position of the range decides the unit: 100,000 misses from position 0
                // end at 99,999 and still report 0.
                const qint64 value = (pos + count - 1) / scanProgressUnit;
                if (value > positionProgress) {
                    positionProgress = value;
                    setProgress(int(value), job);
                }
                return true;
            }
            // A run may reach the limit exactly; one miss more gives up. Pictures found until then
            // make the error a partial one, and their number goes into its detail.
            if (misses + count > scanGiveUpMisses) {
                setProgress(metadata.imageCount, job);
                Error partial(Error::Recoverable,
                              recovered > 0 ? ErrorCodes::forceloadpartialerr : ErrorCodes::forceloadcompleteerr);
                partial.addDetail(Error(ErrorCodes::forcepartialdetailserr, QList<QVariant> { recovered }));
                job->addError(recoveryError(fileName, partial, Error::Recoverable));
                return false;
            }
            if (misses == 0)
                setProgressRange(0, 0, job);
            // True once per run, when the count crosses the threshold, for example from 60,000 to
            // 160,000 misses.
            if (misses <= scanNoticeMisses && scanNoticeMisses < misses + count)
                Q_EMIT progressMessage(Tr("SaveFileLoader", "Attempting to recover images").translate(), true, job);
            misses += count;
            return true;
        };

        while (!knownHeader || found < metadata.imageCount) {
            if (pos >= size || job->isCanceled())
                return;
            // One progress unit at a time, and the signature bytes that may start within it.
            const qint64 windowEnd = std::min(size, (pos / scanProgressUnit + 1) * scanProgressUnit);
            // From position 250,000 the window ends at 300,000 and the read at 300,007, so a
            // signature starting on the last position, 299,999, is still seen whole. A miss moves
            // pos to windowEnd and not to readEnd, so the extra bytes are searched again as
            // starting positions.
            const qint64 readEnd = std::min(size, windowEnd + pngSignature.size() - 1);
            if (!file->seek(pos))
                return deviceFailed();
            const QByteArray window = file->read(readEnd - pos);
            if (window.size() != readEnd - pos)
                return deviceFailed();
            const qsizetype at = window.indexOf(pngSignature);
            const qint64 signature = at >= 0 ? pos + at : -1;
            const qint64 missEnd = signature >= 0 ? signature : windowEnd;
            if (!countMisses(missEnd - pos))
                return;
            pos = missEnd;
            if (signature < 0)
                continue;

            if (!file->seek(pos))
                return deviceFailed();
            const QByteArray png = readInlinePng(file, job->decodeContext());
            // A signature without a readable picture behind it costs one miss, and the search
            // resumes one byte further on.
            if (png.isEmpty()) {
                if (!countMisses(1))
                    return;
                ++pos;
                continue;
            }

            auto* item = new GraphicsImageItem(QStringLiteral("BruteForceLoaded"));
            ImageData record;
            record.format = QStringLiteral("PNG");
            record.data = png;
            const Result<ResourceHandle> cached = cacheImageData(record, {}, job->decodeContext());
            if (cached.hasError()) {
                // The item has not been handed over yet, so it still has to be deleted here.
                delete item;
                job->addError(withDetail(ErrorCodes::loaderr, cached.error()));
                return;
            }
            item->setImage(cached.value());
            const Result<qint64> id = m_serializer->storeItems(item, found);
            if (id.hasError()) {
                delete item;
                job->addError(withDetail(ErrorCodes::loaderr, id.error()));
                return;
            }
            item->setId(id.value());
            generateItem(item, job);
            Q_EMIT partialItemGenerated(item, job);
            ++recovered;
            pos += png.size();
            // The first miss of a run had replaced the range with 0 to 0. A new picture puts the
            // image count back, takes the message away and starts the count of misses afresh.
            if (knownHeader && misses > 0) {
                setProgressRange(0, metadata.imageCount, job);
                Q_EMIT progressMessage(QString(), false, job);
                misses = 0;
            }
            ++found;
            if (knownHeader) {
                setProgress(found, job);
            } else {
                // Kept in step with the jump over the picture, so that countMisses() reports just
                // the units beyond it.
                positionProgress = pos / scanProgressUnit;
                setProgress(int(positionProgress), job);
            }
        }
    };

    if (!knownHeader || metadata.itemCount != 0)
        scan();
    if (recovered == 0 && job->errors.isEmpty() && !job->isCanceled()) {
        Error nothing(ErrorCodes::forceloadcompleteerr);
        job->addError(recoveryError(fileName, nothing, Error::Failure));
    }
    finishLoad(job);
}
