#include "images/ImageLoader.h"

#include "reading/DecodeBudget.h"
#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "reading/HtmlUtils.h"
#include "reading/ImageSizeBound.h"
#include "reading/JpegDecoder.h"
#include "core/RegularFileReader.h"
#include "core/TempResourceRegistry.h"
#include "core/TrString.h"
#include "images/DecodeAheadQueue.h"
#include "network/DownloadBuffer.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageData.h"
#include "images/ImageResources.h"
#include "images/ImageConvertRule.h"
#include "images/ImageUtils.h"
#include "images/LoadJob.h"
#include "network/NetworkRequestGuard.h"
#include "images/SceneSerializer.h"
#include "images/ViewLoadPriority.h"
#include "scene/GraphicsTextItem.h"
#include "scene/ToastHandler.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QMetaEnum>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The sides a picture file's header gives; a PNG's from its header chunk and a JPEG's from
// libjpeg, since Qt's readers would unpack every text chunk or join every comment before they
// tell them.
QSize fileHeaderSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QSize();
    const QByteArray head = file.peek(24);
    if (head.startsWith("\x89PNG"))
        return ImageSizeBound::pngHeaderSize(head);
    // A JPEG's header lies in front of its picture, within the first megabyte of all but a few.
    if (JpegDecoder::isJpeg(head))
        return JpegDecoder::headerSize(file.read(1 << 20));
    // Qt's reader would read a whole drawing for its size, and decode every picture it carries
    // or names, unchecked.
    const QByteArray format = QImageReader::imageFormat(&file).toLower();
    if (format == "svg" || format == "svgz")
        return QSize();
    return QImageReader(&file).size();
}

// The suffix of a download's file name, taken from its address.
QString formatFromAddress(const QString& address)
{
    const QString path = address.section(QLatin1Char('?'), 0, 0);
    const QString name = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// A downloaded page is someone else's text: it may name only web images, never files or
// resources of this machine.
bool isWebImageAddress(const QString& address)
{
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("data");
}

// Decoded pixels that files read ahead may hold at once: five photos of 12 megapixels, one
// decoding on each of four cores and one waiting for its row. The loader stores a row in far less
// time than a photo takes to decode, so more waiting photos only add to the peak memory.
constexpr qint64 defaultDecodeAheadBudget = qint64(240) << 20;

// What a prepared file keeps in memory until it is stored.
qint64 heldBytes(const QByteArray& data, const QImage& image)
{
    return qint64(data.size()) + image.sizeInBytes();
}

// Whether a line of pasted text names a file or a web address rather than being text.
bool isListedAddress(const QString& line, const QUrl& url)
{
    return url.isValid() && (line.contains(QLatin1Char('.')) || line.contains(QLatin1Char('/')))
        && (!url.scheme().startsWith(QLatin1String("http")) || line.trimmed().startsWith(QLatin1String("http")));
}

bool isListedAddress(const QString& line)
{
    return isListedAddress(line, QUrl::fromUserInput(line));
}

bool isSceneFile(const QString& path)
{
    const QString suffix = path.section(QLatin1Char('.'), -1);
    return suffix == QLatin1String("brw") || suffix == QLatin1String("brwrf");
}

} // namespace

struct ImageLoader::LoadState
{
    LoadSource source;
    LoadJob* job = nullptr;
    QList<QUrl> localUrls;
    QList<QUrl> webUrls;
    QList<int> queue;
    bool loaded = false;
    // Which kinds of local entry the job met: a notice about a folder only when all were folders.
    bool sawFolder = false;
    bool sawFile = false;
    // The failures of the source that loaded: the ones of sources tried before it were only
    // other forms of the same thing.
    QList<Error> partialErrors;
};

struct ImageLoader::PreparedImage
{
    // The file check or the read failed; nothing else is set.
    Error error;
    ImageData record;
    ImageCache::CacheOptions options;
    // The image cache the record was decoded for; null when cacheImageData decides later (a GIF
    // that may become a movie, or no image cache at all).
    ImageCache* cache = nullptr;
    Result<QImage> decoded;
    // The image's smallest level, made from the decoded pixels on the decoding thread.
    QImage smallestLevel;
    // The hex MD5 of the record's bytes, made on the decoding thread; empty: made on storing.
    QString checksum;

    // Whether its row may share a commit with the rows of the files around it.
    bool storesInBatch() const { return cache && !error.isSet() && !options.questionDeferred; }
};

ImageLoader::ImageLoader(SceneSerializer& serializer, ToastHandler& toastHandler)
    : serializer(serializer)
    , toastHandler(toastHandler)
    , fileReader(new QThreadPool(this))
    , decodeAheadBudget(defaultDecodeAheadBudget)
{
    qRegisterMetaType<LoadSource>("LoadSource");
    // The threads stay for the loader's life: fresh ones would set up the image library's
    // per-thread state and touch fresh memory for every load.
    fileReader->setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
    fileReader->setExpiryTimeout(-1);
}

void ImageLoader::setDecodeThreadCount(int count)
{
    fileReader->setMaxThreadCount(qMax(1, count));
}

int ImageLoader::decodeThreadCount() const
{
    return fileReader->maxThreadCount();
}

ImageLoader::~ImageLoader() = default;

void ImageLoader::setConvertRules(const ImageUtils::ImageConvertRuleList& newRules)
{
    QMutexLocker lock(&rulesLock);
    rules = newRules;
}

void ImageLoader::load(LoadSource source, LoadJob* loadJob)
{
    LoadState state;
    networkCachesCleared = false;
    state.job = startJob(loadJob, Tr("ImageLoader", "Opening images"));
    state.source = std::move(source);

    // A list past the bound loads nothing: which of its entries were meant is anyone's guess.
    const qsizetype entries = qMax(state.source.refusedEntries, state.source.urls.size());
    if (entries > LoadSource::maxEntries) {
        refuseLongList(entries);
        finishJob(state.job);
        return;
    }

    for (const QUrl& url : std::as_const(state.source.urls)) {
        if (url.isLocalFile())
            state.localUrls.append(url);
        else
            state.webUrls.append(QUrl::fromUserInput(url.toString(QUrl::DecodeReserved)));
    }

    const LoadSource& src = state.source;
    if (!state.localUrls.isEmpty()) {
        // A browser's paste puts its own temporary copy beside the page: the page's image comes first.
        if (!src.html.isNull() && isInTempDirectory(state.localUrls.first().toLocalFile()))
            state.queue.append(Html);
        state.queue.append(LocalFiles);
    }
    if (!src.html.isNull() && !state.queue.contains(Html))
        state.queue.append(Html);
    if (!src.images.isEmpty())
        state.queue.append(Pictures);
    if (!src.data.isEmpty())
        state.queue.append(Data);
    if (!state.webUrls.isEmpty())
        state.queue.append(WebAddresses);
    // HTML that comes without a plain text (a browser's copy of formatted text) is its own text:
    // when it names no picture, it becomes a note. Pictures it names that fail are reported.
    const bool htmlAlone = src.text.isEmpty() && !src.html.isEmpty() && src.urls.isEmpty();
    if ((!src.text.isEmpty() && (src.urls.isEmpty() || QUrl(src.text) != src.urls.first())) || htmlAlone)
        state.queue.append(Text);

    while (!state.queue.isEmpty() && !state.loaded && !state.job->isCanceled()) {
        const int task = state.queue.takeFirst();
        const qsizetype errorsBefore = state.job->errors.size();
        switch (task) {
        case LocalFiles:
            if (!runLocalFiles(state))
                return;
            break;
        case WebAddresses:
            runWebAddresses(state);
            break;
        case Html: {
            const QString base = QUrl(src.text).isValid() ? src.text : QString();
            if (loadHtml(src.html, base, state.job))
                state.loaded = true;
            break;
        }
        case Pictures:
            runPictures(state);
            break;
        case Data:
            runData(state);
            break;
        case Text:
            if (htmlAlone && !state.job->errors.isEmpty())
                break;
            if (!runText(state))
                return;
            break;
        }
        if (state.loaded)
            state.partialErrors = state.job->errors.mid(errorsBefore);
    }

    // Files that failed beside others that loaded are said too: the board shows no hint of them.
    if (!state.job->isCanceled()) {
        if (!state.loaded && !state.job->errors.isEmpty())
            showFailure(state, state.job->errors);
        else if (state.loaded && !state.partialErrors.isEmpty())
            showFailure(state, state.partialErrors);
    }
    finishJob(state.job);
}

void ImageLoader::showFailure(const LoadState& state, const QList<Error>& errors)
{
    Error::Code code = errors.size() == 1 ? ErrorCodes::imgloaderr : ErrorCodes::imgsloaderr;
    if (state.sawFolder && !state.sawFile && !state.loaded)
        code = ErrorCodes::imgfolderloaderr;
    ToastOptions options;
    options.closable = true;
    options.closeOnDetails = true;
    options.timeout = 5000;
    toastHandler.queueError(Error(code, errors), options);
}

void ImageLoader::refuseLongList(qsizetype entries)
{
    qWarning().noquote() << QStringLiteral("A list of %1 files or addresses was not loaded: at most %2 are taken at once.")
                                .arg(entries)
                                .arg(LoadSource::maxEntries);
    ToastOptions options;
    options.closable = true;
    options.timeout = 10000;
    // Pasting it again says it once more instead of stacking.
    options.id = QStringLiteral("ImageLoader::longList");
    const QLocale locale;
    toastHandler.queueMessage(
        Tr("ImageLoader", "Nothing was loaded: the list names %1 files or addresses.\nAt most %2 can be loaded at once.")
            .arg(locale.toString(qint64(entries)))
            .arg(locale.toString(qint64(LoadSource::maxEntries)))
            .translate()
            .toHtmlEscaped()
            .replace(QLatin1Char('\n'), QLatin1String("<br>")),
        options);
}

void ImageLoader::leaveOutBesideBoard(const LoadState& state, const QString& board)
{
    // Quoted, each as it was given: the message's first letter is raised, an address's would be too.
    QList<Error> left;
    const auto name = [&left](const QString& entry) {
        left.append(Error(ErrorCodes::filerr, QList<QVariant> { QStringLiteral("\"%1\"").arg(entry) }));
    };
    for (const QUrl& url : std::as_const(state.localUrls)) {
        if (url.toLocalFile() != board)
            name(QDir::toNativeSeparators(url.toLocalFile()));
    }
    for (const QUrl& url : std::as_const(state.webUrls))
        name(url.toDisplayString());
    if (left.isEmpty())
        return;
    // The reason is the notice's text, the files its details.
    Error error(ErrorCodes::filerr, QList<QVariant> { Tr("ImageLoader", "A board opens by itself: %1 was opened, and "
                                                                        "these files given with it were not:")
                                                          .arg(QFileInfo(board).fileName())
                                                          .translate() });
    for (const Error& entry : std::as_const(left))
        error.addDetail(entry);
    qWarning().noquote() << error.toUntranslatedString();
    state.job->addError(error);
    ToastOptions options;
    options.closable = true;
    options.closeOnDetails = true;
    options.timeout = 10000;
    toastHandler.queueError(error, options);
}

bool ImageLoader::runLocalFiles(LoadState& state)
{
    LoadJob* job = state.job;
    QStringList files;
    for (const QUrl& url : std::as_const(state.localUrls)) {
        const QString path = url.toLocalFile();
        if (isSceneFile(path)) {
            leaveOutBesideBoard(state, path);
            Q_EMIT brwFileFound(path);
            finishJob(job);
            return false;
        }
        if (QFileInfo(path).isDir()) {
            state.sawFolder = true;
            // Symbolic links to folders are not followed, so a link loop cannot hold the load.
            QDirIterator it(path, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext())
                files.append(it.next());
        } else {
            state.sawFile = true;
            files.append(path);
        }
    }

    if (files.size() == 1 && !state.source.html.isNull() && state.queue.contains(Html)) {
        const QStringList pageImages = imageUrlsFromHtml(state.source.html, QString());
        const QString pageImage = pageImages.isEmpty() ? QString() : pageImages.first();
        if (pageImage.section(QLatin1Char('.'), -1) != QFileInfo(files.first()).suffix()) {
            // The file is probably not the page's image: let the page's own image be tried first.
            files.clear();
            state.queue.insert(state.queue.indexOf(Html) + 1, LocalFiles);
        }
    }

    setProgressRange(0, int(files.size()), job);
    // The next files are checked, read and decoded on the reader threads while this thread stores
    // the one before them, so that decoding runs on every core the user gave and the database
    // writes hide behind it. Items, errors, progress and ids come in the order of the files, as
    // they are all made here. A file that a rule would ask about is read again here when its turn
    // comes, so that the questions come in the files' order, under the rules of that moment.
    const bool ahead = files.size() > 1;
    std::vector<PreparedImage> prepared(ahead ? size_t(files.size()) : 0);
    std::unique_ptr<DecodeAheadQueue> queue;
    if (ahead) {
        const int threads = fileReader->maxThreadCount();
        // Until a file has been decoded, its header tells what a decoded picture will hold. Only a
        // regular file is asked: opening a pipe would wait for its writer.
        const QSize firstSize = RegularFileReader::isRegularFile(files.first()) ? fileHeaderSize(files.first()) : QSize();
        const qint64 expected = firstSize.isValid() ? qint64(firstSize.width()) * firstSize.height() * 4 : 0;
        queue = std::make_unique<DecodeAheadQueue>(
            *fileReader, files.size(), 2 * threads, decodeAheadBudget.load(), expected,
            [this, &prepared, &files, job](qsizetype i) {
                // The first picture in view, and any a view waits for, before the files ahead.
                ViewLoadPriority::giveWay();
                PreparedImage& image = prepared[size_t(i)];
                image = loadFile(files.at(i), job, false);
                // Hashed beside the decode on every reader thread, not on the loader thread that
                // writes the rows one after the other.
                if (image.storesInBatch() && image.record.linked == 0 && image.decoded.isOk())
                    image.checksum = md5Hex(image.record.data);
                return heldBytes(image.record.data, image.decoded.isOk() ? image.decoded.value() : QImage());
            });
    }
    const auto end = [&] {
        // What was decoded ahead is dropped, never stored.
        if (queue)
            queue->cancel();
        finishJob(job);
        return false;
    };
    for (qsizetype i = 0; i < files.size(); ++i) {
        PreparedImage image;
        if (queue) {
            queue->wait(i);
            // The files decoded while the rows before them were written are stored together: each
            // commit costs its syncs whatever it holds.
            qsizetype batchEnd = i;
            if (prepared[size_t(i)].storesInBatch()) {
                ImageCache* cache = prepared[size_t(i)].cache;
                batchEnd = i + 1;
                while (batchEnd < files.size() && queue->isDone(batchEnd)
                       && prepared[size_t(batchEnd)].storesInBatch() && prepared[size_t(batchEnd)].cache == cache)
                    ++batchEnd;
            }
            if (batchEnd > i) {
                // A commit locks the database a view's level is read from.
                ViewLoadPriority::giveWay();
                if (job->isCanceled() || !addImageItems(prepared, i, batchEnd, *queue, state))
                    return end();
                i = batchEnd - 1;
                continue;
            }
            image = std::move(prepared[size_t(i)]);
            if (image.options.questionDeferred)
                image = loadFile(files.at(i), job);
        } else {
            image = loadFile(files.at(i), job);
        }
        if (job->isCanceled())
            return end();
        Result<EmptyResultType> result = addImageItem(image, job);
        image = PreparedImage();
        if (queue)
            queue->release(i);
        if (!countFile(result, i, state))
            return end();
    }
    return true;
}

bool ImageLoader::countFile(const Result<EmptyResultType>& result, qsizetype index, LoadState& state)
{
    if (result)
        state.loaded = true;
    else
        state.job->addError(result.error());
    setProgress(int(index + 1), state.job);
    return !state.job->isCanceled();
}

void ImageLoader::runWebAddresses(LoadState& state)
{
    LoadJob* job = state.job;
    for (int i = 0; i < state.webUrls.size() && !job->isCanceled(); ++i) {
        const QString address = state.webUrls.at(i).toString();
        FetchState fetch;
        fetch.job = job;
        fetch.network = networkManager();
        fetch.referer = address;
        fetch.pending = { address };
        const qsizetype errorsBefore = job->errors.size();
        runFetch(fetch);
        if (fetch.imageLoaded) {
            state.loaded = true;
        } else if (!fetch.pageText.isEmpty() && !job->isCanceled()) {
            const qsizetype pageErrors = job->errors.size();
            if (loadHtml(fetch.pageText, address, job, true)) {
                state.loaded = true;
                // The page was never meant as a picture itself once its pictures load: only
                // those of them that fail are told.
                job->errors.remove(errorsBefore, pageErrors - errorsBefore);
            }
        }
    }
}

QString ImageLoader::pageImageAddress(const LoadSource& source)
{
    if (source.html.isNull())
        return QString();
    const QStringList pageImages = imageUrlsFromHtml(source.html, QString());
    return pageImages.isEmpty() ? QString() : pageImages.first();
}

void ImageLoader::runPictures(LoadState& state)
{
    LoadJob* job = state.job;
    const QString address = pageImageAddress(state.source);
    const QList<QImage>& pictures = state.source.images;
    setProgressRange(0, int(pictures.size()) * 100, job);
    int reported = -1;
    for (int i = 0; i < pictures.size(); ++i) {
        const auto progress = [&](int done, int total) {
            if (job->isCanceled())
                return false;
            const int p = (total > 0 ? int(qint64(done) * 100 / total) : 0) + i * 100;
            if (p > reported) {
                reported = p;
                setProgress(p, job);
            }
            return true;
        };
        Result<QByteArray> encoded = ImageUtils::encodeImage(pictures.at(i), QStringLiteral("PNG"), progress, 78);
        if (!encoded) {
            job->addError(encoded.error());
            continue;
        }
        Result<EmptyResultType> result = makeImage(encoded.value(), QStringLiteral("PNG"), address, address, job);
        if (result)
            state.loaded = true;
        else
            job->addError(result.error());
    }
}

void ImageLoader::runData(LoadState& state)
{
    // A browser's picture is named after the page's image, as its decoded picture would be.
    const QString address = pageImageAddress(state.source);
    for (const QByteArray& bytes : std::as_const(state.source.data)) {
        Result<EmptyResultType> result = makeImage(bytes, QString(), address, address, state.job);
        if (result)
            state.loaded = true;
        else
            state.job->addError(result.error());
    }
}

bool ImageLoader::runText(LoadState& state)
{
    LoadJob* job = state.job;
    const LoadSource& src = state.source;
    if (src.html.isEmpty()) {
        bool found = false;
        const QStringList lines = src.text.split(QLatin1Char('\n'));
        // A text of more lines than a list may hold is taken as text unless its first line names
        // a file or an address; a list that long loads nothing, without a look at its entries.
        if (lines.size() > LoadSource::maxEntries && isListedAddress(lines.first())) {
            qsizetype entries = 0;
            for (const QString& line : lines)
                entries += line.trimmed().isEmpty() ? 0 : 1;
            if (entries > LoadSource::maxEntries) {
                refuseLongList(entries);
                return true;
            }
        }
        QList<QUrl> missing;
        for (const QString& line : lines) {
            const QUrl url = QUrl::fromUserInput(line);
            if (!isListedAddress(line, url)) {
                if (!found)
                    break;
                continue;
            }
            if (url.isLocalFile()) {
                if (!QFileInfo::exists(url.toLocalFile())) {
                    missing.append(url);
                    continue;
                }
                if (state.localUrls.isEmpty())
                    state.queue.append(LocalFiles);
                state.localUrls.append(url);
            } else {
                if (state.webUrls.isEmpty())
                    state.queue.append(WebAddresses);
                state.webUrls.append(url);
            }
            found = true;
        }
        if (found) {
            // Named files that are gone fail among the others of the list, and are told with them.
            if (!missing.isEmpty() && state.localUrls.isEmpty())
                state.queue.append(LocalFiles);
            state.localUrls.append(missing);
            return true;
        }
    }

    const bool html = !src.html.isEmpty();
    const QString content = html ? src.html : src.text;
    Q_EMIT validatePasteText(content, job);
    if (job->isCanceled()) {
        finishJob(job);
        return false;
    }
    auto* item = new GraphicsTextItem();
    Q_EMIT textItemSetupRequested(item, content, html);
    Result<EmptyResultType> result = storeItem(item, job);
    if (result)
        state.loaded = true;
    else
        job->addError(result.error());
    return true;
}

ImageLoader::PreparedImage ImageLoader::loadFile(const QString& path, LoadJob* loadJob, bool mayAsk)
{
    PreparedImage image;
    // A file read ahead after the job was cancelled is never stored.
    if (loadJob->isCanceled())
        return image;
    // A dropped pipe, device or system file that reports no size is no picture: reading it would
    // hold the loader until someone writes to it, or for ever.
    const QFileInfo info(path);
    if (info.exists() && !RegularFileReader::isRegularFile(path)) {
        image.error = RegularFileReader::notRegularFile(path);
        image.error.wrap(ErrorCodes::imgdatafileerr);
        return image;
    }
    Result<EmptyResultType> check = ImageUtils::checkImageFile(path, info.suffix());
    if (!check) {
        image.error = check.error();
        return image;
    }
    ImageData record;
    Result<EmptyResultType> read = record.loadFile(path);
    if (!read) {
        image.error = read.error();
        return image;
    }
    // Read ahead on a pool thread too: the decode stops when the job is cancelled.
    return prepareImage(std::move(record), loadJob->decodeContext(), mayAsk);
}

Result<EmptyResultType> ImageLoader::makeImage(const QByteArray& bytes, const QString& format, const QString& source,
                                               const QString& origin, LoadJob* loadJob)
{
    ImageData record;
    record.data = bytes;
    record.format = format;
    record.source = source;
    record.origin = origin;
    PreparedImage image = prepareImage(std::move(record), loadJob->decodeContext());
    return addImageItem(image, loadJob);
}

ImageLoader::PreparedImage ImageLoader::prepareImage(ImageData record, const DecodeContext& context, bool mayAsk)
{
    PreparedImage image;
    image.record = std::move(record);
    image.record.linked = (embedLocalFiles.load() || isInTempDirectory(image.record.source)) ? 0 : 1;
    {
        QMutexLocker lock(&rulesLock);
        image.options.rules = rules;
    }
    image.cache = stillImageCache(image.record);
    if (image.cache) {
        image.options.deferQuestions = !mayAsk;
        image.decoded = image.cache->decodeForCache(image.record, image.options, context, &image.smallestLevel);
        // Whatever decodes this record later is free to ask.
        image.options.deferQuestions = false;
    }
    return image;
}

Result<EmptyResultType> ImageLoader::addImageItem(PreparedImage& image, LoadJob* loadJob)
{
    if (image.error.isSet())
        return image.error;
    ImageData& record = image.record;
    Result<ResourceHandle> handle = image.cache ? image.cache->cacheDecodedImage(record, image.options, image.decoded, image.smallestLevel)
                                                : cacheImageData(record, image.options, loadJob->decodeContext());
    image.decoded = Result<QImage>();
    image.smallestLevel = QImage();
    return addImageItem(handle, record, loadJob);
}

bool ImageLoader::addImageItems(std::vector<PreparedImage>& prepared, qsizetype from, qsizetype to,
                                DecodeAheadQueue& queue, LoadState& state)
{
    LoadJob* job = state.job;
    QList<ImageCache::DecodedImage> batch;
    batch.reserve(to - from);
    for (qsizetype i = from; i < to; ++i) {
        PreparedImage& image = prepared[size_t(i)];
        batch.append({ &image.record, &image.options, &image.decoded, std::exchange(image.smallestLevel, QImage()),
                       image.checksum, Result<ResourceHandle>() });
    }
    prepared[size_t(from)].cache->cacheDecodedImages(batch);
    for (qsizetype i = from; i < to; ++i) {
        ImageCache::DecodedImage& stored = batch[i - from];
        Result<EmptyResultType> result = addImageItem(stored.handle, prepared[size_t(i)].record, job);
        // The picture's memory goes with its item made: the queue may decode further ahead.
        stored = ImageCache::DecodedImage();
        prepared[size_t(i)] = PreparedImage();
        queue.release(i);
        if (!countFile(result, i, state))
            return false;
    }
    return true;
}

Result<EmptyResultType> ImageLoader::addImageItem(const Result<ResourceHandle>& handle, const ImageData& record,
                                                  LoadJob* loadJob)
{
    if (!handle)
        return handle.error();
    if (loadJob->isCanceled())
        return EmptyResultType();
    auto* item = new GraphicsImageItem(ImageUtils::nameFromSource(record.source));
    item->setImage(handle.value());
    item->setImageFlags(smoothSampling.load() ? GraphicsImageItem::Bilinear : 0);
    return storeItem(item, loadJob);
}

Result<EmptyResultType> ImageLoader::storeItem(GraphicsItem* item, LoadJob* loadJob)
{
    Result<qint64> id = serializer.storeItems(item, -1);
    if (!id) {
        delete item;
        return id.error();
    }
    item->setId(id.value());
    generateItem(item, loadJob);
    return EmptyResultType();
}

bool ImageLoader::loadHtml(const QString& html, const QString& base, LoadJob* loadJob, bool fromWeb)
{
    bool loaded = false;
    for (const QString& svg : svgBlocksFromHtml(html)) {
        Result<EmptyResultType> result = makeImage(svg.toUtf8(), QStringLiteral("svg"), base, base, loadJob);
        if (result)
            loaded = true;
        else
            loadJob->addError(result.error());
    }

    QStringList addresses = imageUrlsFromHtml(html, base);
    if (fromWeb)
        addresses.removeIf([](const QString& address) { return !isWebImageAddress(address); });
    if (!addresses.isEmpty() && !loadJob->isCanceled()) {
        FetchState fetch;
        fetch.job = loadJob;
        fetch.network = networkManager();
        fetch.referer = base;
        fetch.pageText = html;
        fetch.pending = addresses;
        if (addresses.size() > 1)
            setProgressRange(0, int(addresses.size()), loadJob);
        runFetch(fetch);
        loaded = loaded || fetch.imageLoaded;
    }
    return loaded;
}

void ImageLoader::setTemporaryRegistry(TempResourceRegistry& registry)
{
    registry.registerTempResource(QStringLiteral("download"), 0);
    QMutexLocker lock(&downloadFolderLock);
    downloadTemplate = registry.getTempFolder(QStringLiteral("download"));
}

QNetworkAccessManager* ImageLoader::networkManager()
{
    // Made at the first web address, on the loader thread: most starts of the program never
    // download, and the manager's set-up would delay every one of them.
    if (!network) {
        network = new QNetworkAccessManager(this);
        network->setTransferTimeout(5000);
    }
    return network;
}

void ImageLoader::runFetch(FetchState& state)
{
    // Each load starts without the connections and credentials of earlier ones. Within one load
    // they are kept: clearing the connection cache also ends the manager's network thread, which
    // then starts again for the next address, and that cost several milliseconds per image of a
    // long list.
    if (!networkCachesCleared) {
        state.network->clearConnectionCache();
        state.network->clearAccessCache();
        networkCachesCleared = true;
    }
    QEventLoop loop;
    bool done = false;
    const QMetaObject::Connection connection = connect(this, &ImageLoader::doneFetching, &loop, [&] {
        done = true;
        loop.quit();
    });
    fetchNext(state);
    if (!done)
        loop.exec();
    disconnect(connection);
}

void ImageLoader::fetchNext(FetchState& state)
{
    while (!state.pending.isEmpty() && !state.job->isCanceled()) {
        state.current = state.pending.takeFirst();
        state.sslErrors.clear();
        qDebug().noquote() << "Looking for images in" << state.current;
        const QUrl url(state.current);
        if (!url.isLocalFile()) {
            startDownload(state);
            return;
        }
        // A file of this machine is read as a dropped one is: the network manager would open a
        // named pipe or a device on this thread, and that open waits for a writer that may never
        // come, past any cancel or close.
        ImageData record;
        record.origin = url.toLocalFile();
        Result<EmptyResultType> read = readImageFile(record);
        if (read)
            takeDownload(std::move(record.data), state);
        else
            state.job->addError(read.error());
        countFinished(state);
    }
    Q_EMIT doneFetching();
}

void ImageLoader::startDownload(FetchState& state)
{
    QNetworkRequest request { QUrl(state.current) };
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setRawHeader("Referer", state.referer.toLatin1());
    // The body has the load's progress and Cancel; the headers must come within the deadline.
    QNetworkReply* reply = NetworkRequestGuard::get(state.network, request, NetworkRequestGuard::defaultDeadlineMs,
                                                    NetworkRequestGuard::UntilHeaders);
    // The body goes to a file as it arrives; the reply itself keeps no more than a block of it.
    reply->setReadBufferSize(1 << 20);
    QString pathTemplate;
    {
        QMutexLocker lock(&downloadFolderLock);
        pathTemplate = downloadTemplate;
    }
    auto* download = new DownloadBuffer(imageFileReadLimit, pathTemplate, reply);
    connect(reply, &QNetworkReply::readyRead, reply, [reply, download] {
        if (!download->take(reply))
            reply->abort();
    });

    connect(reply, &QNetworkReply::errorOccurred, reply, [](QNetworkReply::NetworkError error) {
        qWarning().noquote() << "Network error encountered while loading image:"
                             << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    });
    // Certificate problems are never ignored: the download fails and says why.
    connect(reply, &QNetworkReply::sslErrors, reply, [&state](const QList<QSslError>& errors) {
        for (const QSslError& error : errors) {
            qWarning().noquote() << "SSL Error:" << error.errorString();
            state.sslErrors.append(error.errorString());
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [this, reply, &state](qint64 received, qint64 total) {
        if (state.job->isCanceled()) {
            reply->abort();
            return;
        }
        if (state.finishedCount != 0 || !state.pending.isEmpty())
            return;
        if (!state.byteProgressStarted) {
            state.byteProgressStarted = true;
            setProgressRange(0, int(qMax<qint64>(total, 0) / 1000), state.job);
        }
        setProgress(int(received / 1000), state.job);
    });
    connect(state.job, &LoadJob::canceledCalled, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, this, [this, reply, &state] { handleReply(reply, state); });
    if (state.job->isCanceled())
        reply->abort();
}

void ImageLoader::handleReply(QNetworkReply* reply, FetchState& state)
{
    DownloadBuffer* download = reply->findChild<DownloadBuffer*>(QString(), Qt::FindDirectChildrenOnly);
    QByteArray body;
    QString failure;
    if (reply->error() == QNetworkReply::NoError && download && download->take(reply)) {
        Result<QByteArray> read = download->body();
        if (read.isOk() && !read.value().isEmpty())
            body = std::move(read.value());
        else if (read.hasError())
            failure = read.error().args().value(0).toString();
    } else if (download && download->failed()) {
        failure = download->failure();
    }
    if (body.isNull()) {
        QString text = state.sslErrors.isEmpty() ? reply->errorString() : state.sslErrors.join(QLatin1String("; "));
        if (!failure.isEmpty())
            text = failure;
        state.job->addError(Error(ErrorCodes::networkfetcherr, QList<QVariant> { text, state.current }));
    } else {
        takeDownload(std::move(body), state);
    }
    countFinished(state);

    // Nothing of this download may reach the state once the next one runs or the fetch has ended.
    disconnect(state.job, &LoadJob::canceledCalled, reply, nullptr);
    reply->disconnect();
    reply->deleteLater();
    fetchNext(state);
}

void ImageLoader::takeDownload(QByteArray body, FetchState& state)
{
    if (state.job->isCanceled())
        return;
    const QString source = state.current.startsWith(QLatin1String("data:")) ? state.referer : state.current;
    Result<EmptyResultType> result = makeImage(body, formatFromAddress(state.current), source, state.referer, state.job);
    if (result) {
        state.imageLoaded = true;
    } else {
        state.job->addError(result.error());
        if (state.pageText.isEmpty() || !state.imageLoaded)
            state.pageText = QString::fromUtf8(body);
    }
}

void ImageLoader::countFinished(FetchState& state)
{
    // Counted from the first finished download, so that the last one reaches the announced range.
    if (state.finishedCount > 0 || !state.pending.isEmpty()) {
        ++state.finishedCount;
        setProgress(state.finishedCount, state.job);
    }
}

#include "moc_ImageLoader.cpp"
