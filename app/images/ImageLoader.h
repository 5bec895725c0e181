#pragma once

#include "core/Result.h"
#include "images/BaseLoader.h"
#include "images/ImageConvertRule.h"
#include "images/LoadSource.h"
#include "images/ResourceHandle.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <atomic>
#include <vector>

class DecodeAheadQueue;
class GraphicsItem;
class GraphicsTextItem;
class QNetworkAccessManager;
class TempResourceRegistry;
class QNetworkReply;
class QThreadPool;
class SceneSerializer;
class ToastHandler;
struct ImageData;


// Turns what the user drops, pastes or opens into items: files and folders, web addresses and
// "data:" addresses, images named in HTML and inline SVG, clipboard pictures, encoded image data
// and plain text. The kinds of content form a fallback chain: the first that yields an item ends
// the load. Lives on the loader thread; every item is cached and stored there before it is handed
// out through itemGenerated.
class ImageLoader : public BaseLoader
{
    Q_OBJECT

public:
    enum LoadTask : int {
        LocalFiles = 0,
        WebAddresses = 1,
        Html = 2,
        Pictures = 3,
        Data = 4,
        Text = 5,
    };

    ImageLoader(SceneSerializer& serializer, ToastHandler& toastHandler);
    ~ImageLoader() override;

    // Loader thread: the whole load of one job (a new job when none is given).
    void load(LoadSource source, LoadJob* loadJob);

    // Any thread. Images already being read keep the rules they started with.
    void setConvertRules(const ImageUtils::ImageConvertRuleList& rules);
    void setEmbedLocalFiles(int embed) { embedLocalFiles.store(embed); }
    void setSmoothSampling(int smooth) { smoothSampling.store(smooth); }
    bool embedsLocalFiles() const { return embedLocalFiles.load(); }
    bool samplesSmoothly() const { return smoothSampling.load(); }
    // Threads that decode dropped files ahead of the one being stored (the "CPUUsage" share of
    // the processor); at least 1.
    void setDecodeThreadCount(int count);
    int decodeThreadCount() const;
    // Bytes of decoded pixels that files decoded ahead may hold while they wait to be stored.
    void setDecodeAheadBudget(qint64 bytes) { decodeAheadBudget.store(bytes); }
    // Downloads are kept in the instance's private temporary folder from now on, under a resource
    // the registry removes after a crash; without it they go to the system's temporary folder.
    void setTemporaryRegistry(TempResourceRegistry& registry);

Q_SIGNALS:
    void brwFileFound(const QString& path);
    // Connected blocking: the receiver may cancel the job before the note is made.
    void validatePasteText(const QString& text, LoadJob* loadJob);
    // Connected directly: the receiver sets the note's content before the note is stored.
    void textItemSetupRequested(GraphicsTextItem* item, const QString& text, bool html);
    void doneFetching();

private:
    struct FetchState
    {
        LoadJob* job = nullptr;
        QNetworkAccessManager* network = nullptr;
        QString referer;
        QString current;
        QStringList pending;
        qint32 finishedCount = 0;
        QString pageText;
        bool byteProgressStarted = false;
        bool imageLoaded = false;
        // The SSL errors of the current download; they fail it.
        QStringList sslErrors;
    };
    struct LoadState;
    struct PreparedImage;

    // Any thread: the file check, the read and the decoding of one file.
    // mayAsk false: an image that a rule would ask about comes back with its question deferred.
    PreparedImage loadFile(const QString& path, LoadJob* loadJob, bool mayAsk = true);
    Result<EmptyResultType> makeImage(const QByteArray& bytes, const QString& format, const QString& source,
                                      const QString& origin, LoadJob* loadJob);
    // Any thread: how the record is kept (embedded or linked) and its decoding for the image cache.
    PreparedImage prepareImage(ImageData record, const DecodeContext& context, bool mayAsk = true);
    // Loader thread: caches and stores the prepared image and makes its item.
    Result<EmptyResultType> addImageItem(PreparedImage& image, LoadJob* loadJob);
    // Loader thread: caches the prepared images from, to (all of one image cache and free of
    // errors) with their rows in one commit, then makes their items in order, each released from
    // the queue once its item is made; false when the job was cancelled meanwhile.
    bool addImageItems(std::vector<PreparedImage>& prepared, qsizetype from, qsizetype to, DecodeAheadQueue& queue,
                       LoadState& state);
    // Loader thread: the outcome and progress of the file at index; false when the job was cancelled.
    bool countFile(const Result<EmptyResultType>& result, qsizetype index, LoadState& state);
    // Loader thread: the item of a cached image.
    Result<EmptyResultType> addImageItem(const Result<ResourceHandle>& handle, const ImageData& record,
                                         LoadJob* loadJob);
    Result<EmptyResultType> storeItem(GraphicsItem* item, LoadJob* loadJob);
    // fromWeb: the html was downloaded, so only its http, https and "data:" images are fetched.
    bool loadHtml(const QString& html, const QString& base, LoadJob* loadJob, bool fromWeb = false);
    // Fetches the pending addresses in order until one needs the network, whose download then
    // goes on from its reply; files of this machine are read at once.
    void fetchNext(FetchState& state);
    void startDownload(FetchState& state);
    void handleReply(QNetworkReply* reply, FetchState& state);
    // The body of the current address: an image item, or kept as the page text.
    void takeDownload(QByteArray body, FetchState& state);
    void countFinished(FetchState& state);
    // Runs the addresses of the state one after the other in a local event loop.
    void runFetch(FetchState& state);

    // False when the load has ended (a scene file was found or the job was canceled).
    bool runLocalFiles(LoadState& state);
    void runWebAddresses(LoadState& state);
    // The first image the HTML of a drop or paste names, as the source of its picture; empty without one.
    static QString pageImageAddress(const LoadSource& source);
    void runPictures(LoadState& state);
    void runData(LoadState& state);
    bool runText(LoadState& state);
    void showFailure(const LoadState& state, const QList<Error>& errors);
    // Tells the user and the log that a list of `entries` files or addresses was not loaded.
    void refuseLongList(qsizetype entries);
    // A board opens by itself: the other files and addresses given with it are named to the user
    // and as the job's error.
    void leaveOutBesideBoard(const LoadState& state, const QString& board);

    SceneSerializer& serializer;
    ToastHandler& toastHandler;
    QNetworkAccessManager* networkManager();

    QNetworkAccessManager* network = nullptr;
    QMutex downloadFolderLock;
    // The path template of download files; empty: the system's temporary folder.
    QString downloadTemplate;
    // Loader thread: whether the current load has cleared the network manager's caches.
    bool networkCachesCleared = false;
    QMutex rulesLock;
    ImageUtils::ImageConvertRuleList rules;
    std::atomic<int> embedLocalFiles { 1 };
    std::atomic<int> smoothSampling { 1 };
    // Child object: the threads that read and decode the next dropped files while the loader
    // thread stores the one before them.
    QThreadPool* fileReader;
    std::atomic<qint64> decodeAheadBudget;
};
