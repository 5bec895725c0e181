// The update check: the version request and its reply, the images of the offered update's
// message, and the changelog, each fetched over https with the updater's redirect rule.
#include "online/AutoUpdater.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "reading/HtmlUtils.h"
#include "core/Setting.h"
#include "core/TrString.h"
#include "core/VersionUtils.h"
#include "online/OnlineRequest.h"
#include "widgets/DialogButton.h"
#include "widgets/DocumentPictures.h"
#include "widgets/ProgressEntry.h"
#include "BrimlowVersion.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFutureWatcher>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QThreadPool>
#include <QUrlQuery>

#include <memory>

namespace {

// Has to match the context named in the QT_TRANSLATE_NOOP calls below. Qt finds a translation by
// context and source text together, so a different name here would leave the texts in their source
// language.
constexpr char checkContext[] = "AutoUpdater";
// The property a reply carries when it was stopped at a redirect to a refused address.
constexpr char refusedRedirectProperty[] = "brimlowRefusedRedirect";
// The most an image of the update message may bring; it is read whole before it is decoded.
constexpr qint64 maxMessageImageBytes = qint64(32) << 20;

// Looks the text up when it is called. Callers wrap their literals in QT_TRANSLATE_NOOP, which
// changes nothing at run time but lets the translation tools collect them; a literal passed
// without it would stay out of the translation files.
QString checkTr(const char* text)
{
    return QCoreApplication::translate(checkContext, text);
}

// The detail of a refused request: which address, and why.
Error refusedAddressError(const QUrl& url)
{
    // The outer error names the failed step and the nested one carries the readable sentence.
    // Callers that need plain text for a signal or the changelog take it back out with
    // details().first().message(), so the nested detail has to stay first.
    return Error(ErrorCodes::updatefetcherr,
                 QList<Error>{Error(ErrorCodes::updatesyserr,
                                    QList<QVariant>{QVariant::fromValue(TrString(
                                        checkContext,
                                        QT_TRANSLATE_NOOP("AutoUpdater",
                                                          "Refused to fetch update data from %0: only https "
                                                          "addresses are used for updates."),
                                        {url.toDisplayString()}))})});
}

// Why a reply that limitReplySize cut was not used.
TrString replyTooLargeText(qint64 limit)
{
    return TrString(checkContext, QT_TRANSLATE_NOOP("AutoUpdater", "The server's reply is larger than %0."),
                    {formatDataSize(limit)});
}

// Why a request that passed its deadline was given up.
TrString unansweredText(int milliseconds)
{
    // Whole seconds by integer division: 30000 gives 30, and 2500 would give 2.
    return TrString(checkContext, QT_TRANSLATE_NOOP("AutoUpdater", "The update server did not answer within %0 seconds."),
                    {milliseconds / 1000});
}

} // namespace

QNetworkRequest AutoUpdater::makeRequest(const QUrl& url) const
{
    QNetworkRequest request(url);
    // Every hop is checked against the https rule before it is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // Set here so that the version check, the images, the changelog and the downloads, which build
    // their requests through this method, present the same agent.
    request.setHeader(QNetworkRequest::UserAgentHeader, agent);
    return request;
}

// Starts a request and decides about its redirects. Under the user-verified policy Qt stops at a
// hop until redirectAllowed is emitted, so the handler must either emit that signal or abort. A
// refused hop ends the reply like a network error, and the recorded property is what lets the
// finished handlers tell the two apart.
QNetworkReply* AutoUpdater::get(QNetworkAccessManager* manager, const QNetworkRequest& request, int deadline,
                                NetworkRequestGuard::Scope scope)
{
    QNetworkReply* reply = NetworkRequestGuard::get(manager, request, deadline, scope);
    // The start address is captured from the request, so the downgrade test compares a later hop
    // with where the request began and not with the hop before it. A request that began on https
    // is refused a hop to http on localhost, though isAllowedAddress alone would accept that
    // target.
    connect(reply, &QNetworkReply::redirected, reply, [reply, from = request.url()](const QUrl& to) {
        // A hop from https down to plain http is refused as well, whatever the host.
        const bool downgrade = from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
            && to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
        if (isAllowedAddress(to) && !downgrade) {
            Q_EMIT reply->redirectAllowed();
            return;
        }
        // The property must be set before abort(), because abort() emits finished at once and the
        // handlers of that signal read it to explain the failure.
        reply->setProperty(refusedRedirectProperty, to);
        reply->abort();
    });
    return reply;
}

// Accepts https with a host, and plain http where the host is this machine. Other schemes, invalid
// addresses and addresses without a host are refused, so an empty address from the server's reply
// fails here too.
bool AutoUpdater::isAllowedAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Parsing does no name lookup: a host name other than localhost gives a null address and is
    // refused, even if it would resolve to this machine. A numeric loopback address passes.
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

// Stores what the caller asked for, announces the check and sends the version request. The early
// failures go through failCheck, so whoever hears versionCheckStarted still gets
// versionCheckFinished afterwards. With ShowDialog the changelog load is hooked to that second
// signal.
void AutoUpdater::checkForUpdates(const QString& applicationPath, const QString& updateUrl,
                                  const QString& sceneToReopen, int flags)
{
    if (ending)
        return;
    this->updateUrl = updateUrl;
    showDialog = (flags & ShowDialog) != 0;
    updateToSelf = (flags & UpdateToSelf) != 0;
    // Clearing the stored version lets a silent check offer an update again that was skipped
    // earlier.
    if (flags & ClearSkipVersion)
        skipVersion->setValue(QString());

    if (cancelButton)
        cancelButton->setText(checkTr(QT_TRANSLATE_NOOP("AutoUpdater", "Cancel")));
    if (showDialog) {
        // A failure of an earlier silent check left its ended progress behind.
        if (progressEntry->isCanceled())
            resetState();
        show();
        progressEntry->setInfoText(checkTr(QT_TRANSLATE_NOOP("AutoUpdater", "Fetching update information")), 3);
        // Cancel is off while the version request runs, which is why that request needs a time
        // limit of its own.
        cancelButton->setEnabled(false);
        progressEntry->setRange(0, 0);
        // Single-shot, so repeated checks do not pile up connections and load the changelog
        // several times. It is connected before the request goes out and runs on a failed check as
        // well, since the signal is the same for each outcome.
        connect(this, &AutoUpdater::versionCheckFinished, this, &AutoUpdater::loadChangelog,
                Qt::ConnectionType(Qt::AutoConnection | Qt::SingleShotConnection));
    }
    this->applicationPath = applicationPath;
    this->sceneToReopen = sceneToReopen;
    Q_EMIT versionCheckStarted();
    setChangelog(
        QStringLiteral("<span>%0</span>").arg(checkTr(QT_TRANSLATE_NOOP("AutoUpdater", "Loading changelog..."))));

    QUrl url(updateUrl);
    if (updateUrl.isEmpty()) {
        // Without the maker's address there is nobody to ask, and nothing is sent anywhere.
        const TrString text(checkContext, QT_TRANSLATE_NOOP("AutoUpdater", "No address is configured for update checks."));
        // The last argument marks this as information, passed through to showFailure; a missing
        // address is a matter of configuration and not a failed request.
        failCheck(Error(ErrorCodes::updatefetcherr,
                        QList<Error>{Error(ErrorCodes::updatesyserr, QList<QVariant>{QVariant::fromValue(text)})}),
                  text.translate(), true);
        return;
    }
    if (!isAllowedAddress(url)) {
        const Error error = refusedAddressError(url);
        failCheck(error, error.details().first().message());
        return;
    }
    // Starting from the address's own query keeps parameters already in it; beta and uts are added
    // to them. The finished query has to be put back with setQuery before analyticsUrlQuery is
    // given the address.
    QUrlQuery query(url);
    if (flags & IncludeBeta)
        query.addQueryItem(QStringLiteral("beta"), QStringLiteral("true"));
    if (flags & UpdateToSelf)
        query.addQueryItem(QStringLiteral("uts"), QStringLiteral("true"));
    url.setQuery(query);
    analyticsUrlQuery(url);
    // A server that accepts the connection and then says nothing, or never ends what it sends,
    // would keep the fetching dialog, whose Cancel is disabled, open for good.
    limitReplySize(get(versionManager, makeRequest(url), versionTimeout));
}

// Used for failures found before a request exists. The call is queued, so checkForUpdates has
// returned before the dialog changes or the signal fires. Error and text are captured by value
// because the caller's objects are gone by then, and a queued call is dropped if the updater is
// destroyed first.
void AutoUpdater::failCheck(const Error& error, const QString& text, bool info)
{
    // The outcome of a check always arrives later, as a reply's would.
    QMetaObject::invokeMethod(
        this,
        [this, error, text, info] {
            showFailure(error, info);
            Q_EMIT versionCheckFinished(CheckFailed, text);
        },
        Qt::QueuedConnection);
}

// Turns the reply into one of three outcomes: failed, up to date or update available. Causes with
// a message of their own, a refused redirect and an exceeded size, are tested before the general
// network error, whose errorString would say less. An available update goes on to downloadFiles
// with the dialog, or to fetchMessageImages without it.
void AutoUpdater::handleVersionReply(QNetworkReply* reply)
{
    reply->deleteLater();
    const QUrl refused = reply->property(refusedRedirectProperty).toUrl();
    if (!refused.isEmpty()) {
        const Error error = refusedAddressError(refused);
        showFailure(error, false);
        Q_EMIT versionCheckFinished(CheckFailed, error.details().first().message());
        return;
    }
    if (const qint64 limit = replyLimitExceeded(reply)) {
        const TrString text = replyTooLargeText(limit);
        showFailure(Error(ErrorCodes::updatefetcherr,
                          QList<Error>{Error(ErrorCodes::updatesyserr, QList<QVariant>{QVariant::fromValue(text)})}),
                    false);
        Q_EMIT versionCheckFinished(CheckFailed, text.translate());
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        QString text = reply->errorString();
        // A passed deadline also shows up as a network error, so its text replaces errorString,
        // which would not mention the wait.
        if (NetworkRequestGuard::deadlinePassed(reply))
            text = unansweredText(versionTimeout).translate();
        showFailure(Error(ErrorCodes::updatefetcherr, QList<Error>{Error(ErrorCodes::updatesyserr, QList<QVariant>{text})}),
                    false);
        Q_EMIT versionCheckFinished(CheckFailed, text);
        return;
    }

    const QByteArray body = reply->readAll();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    // A parse error is just logged here. The document is then null, its object empty and the
    // version empty, so the check ends in failIncomplete below.
    if (parseError.error != QJsonParseError::NoError) {
        qWarning().noquote() << "Failed parsing version json:" << parseError.errorString();
        qDebug().noquote() << "Full version check data received:" << QString::fromUtf8(body);
    }
    const QJsonObject object = document.object();
    // These members are filled before versionCheckFinished is emitted, because loadChangelog hangs
    // on that signal and reads both changelog addresses.
    rawChangelogUrl = object.value(QLatin1String("rawchangelog")).toString();
    changelogUrl = object.value(QLatin1String("changelog")).toString();
    filesUrl = object.value(QLatin1String("filesurl")).toString();
    serverVersion = object.value(QLatin1String("version")).toString();
    // An error entry is logged and does not end the check by itself; the presence of a version
    // decides.
    if (object.contains(QLatin1String("error")))
        qWarning().noquote() << QStringLiteral("Update server returned an error:\n\t")
                                    + object.value(QLatin1String("error")).toString();
    // Without a version there is nothing to compare: a broken reply is a failed check, never
    // "up to date".
    if (serverVersion.isEmpty()) {
        failIncomplete(body);
        return;
    }

    const QString current = QString::fromLatin1(brimlowVersion);
    const int order = compareVersions(current, serverVersion);
    // A negative order means the running version is older. Running 5.1 against 5.2 is offered; 5.2
    // against 5.2 is offered only with updateToSelf, which admits order 0; 5.3 against 5.2 is not
    // offered in either case.
    const bool offered = !serverVersion.isEmpty() && (order < 0 || (updateToSelf && order < 1));
    if (!offered) {
        const TrString detail(checkContext, QT_TRANSLATE_NOOP("AutoUpdater", "Latest version reported from the server: %0"),
                              {serverVersion});
        const Error error(ErrorCodes::uptodateerr,
                          QList<Error>{Error(ErrorCodes::updatesyserr, QList<QVariant>{QVariant::fromValue(detail)})});
        showUpToDate(error);
        Q_EMIT versionCheckFinished(UpToDate, error.message());
        return;
    }
    // Tested after the comparison, so an up-to-date reply may leave these three entries out. The
    // test is for presence alone: an empty updatefiles list passes and is dealt with in
    // downloadFiles.
    if (!object.contains(QLatin1String("message")) || !object.contains(QLatin1String("updatefiles"))
        || !object.contains(QLatin1String("messagebuttons"))) {
        failIncomplete(body);
        return;
    }

    const TrString available(checkContext, QT_TRANSLATE_NOOP("AutoUpdater", "A new version is available: %0"),
                             {serverVersion});
    qInfo().noquote() << available.untranslated();
    // A directly connected listener runs before the message and file lists below are filled. It
    // can rely on serverVersion and the addresses, not on this reply's message, files or links.
    Q_EMIT versionCheckFinished(UpdateAvailable, available.translate());

    message = UpdateMessage();
    message.version = serverVersion;
    message.message = object.value(QLatin1String("message")).toString();
    message.buttons = parseMessageButtons(object);
    const QJsonObject consent = object.value(QLatin1String("consentcheckbox")).toObject();
    message.consentLabel = consent.value(QLatin1String("label")).toString();
    message.consentStyle = consent.value(QLatin1String("style")).toString();
    message.consentPos = parsePos(consent.value(QLatin1String("pos")).toString());
    skipPlatformAdjust = object.value(QLatin1String("skipplatformadjust")).toBool(false);
    // The copy list is replaced only when the reply asks for a temporary copy; otherwise it stays
    // as it was. Entries that are not strings are passed over.
    if (object.value(QLatin1String("needstempcopy")).toBool(false)) {
        copyFiles.clear();
        for (const QJsonValue& value : object.value(QLatin1String("copyfiles")).toArray()) {
            if (value.isString())
                copyFiles.append(value.toString());
        }
    }
    // The installers start the download list afresh, and downloadFiles later appends the changed
    // files behind them.
    downloads = parseInstallerFiles(object);
    UpdateFiles parsed = parseUpdateFiles(object);
    files = std::move(parsed.files);
    links = std::move(parsed.links);
    deletes = std::move(parsed.deletes);

    // With the dialog open the user has asked for the update, so the skipped version is not
    // consulted and no message is prepared.
    if (showDialog) {
        downloadFiles();
        return;
    }
    // The silent check stops here for a skipped version. versionCheckFinished has already reported
    // the update, but updateAvailable is not emitted.
    if (skipVersion->value().toString() == serverVersion)
        return;
    fetchMessageImages();
}

// Shared by a reply without a version, which includes one that is not valid JSON, and by an
// offered update that lacks a required entry. The body goes to the debug log so that the server's
// answer can be examined.
void AutoUpdater::failIncomplete(const QByteArray& body)
{
    const TrString detail(checkContext,
                          QT_TRANSLATE_NOOP("AutoUpdater", "Incomplete update data received from the server."));
    showFailure(Error(ErrorCodes::updatefetcherr,
                      QList<Error>{Error(ErrorCodes::updatesyserr, QList<QVariant>{QVariant::fromValue(detail)})}),
                false);
    Q_EMIT versionCheckFinished(CheckFailed, detail.translate());
    qDebug().noquote() << "Full version check data received:" << QString::fromUtf8(body);
}

// Collects the pictures the message's HTML refers to and emits updateAvailable once, after the
// last of them has ended. A refused, failed or undecodable picture is left out of the images and
// does not hold the message back.
void AutoUpdater::fetchMessageImages()
{
    QList<QUrl> addresses;
    for (const QString& address : imageUrlsFromHtml(message.message, QString())) {
        const QUrl url(address);
        if (url.isValid())
            addresses.append(url);
    }
    if (addresses.isEmpty()) {
        Q_EMIT updateAvailable(message);
        return;
    }
    if (!downloadManager)
        downloadManager = new QNetworkAccessManager(this);
    // The message goes out once every image has ended, fetched or not.
    struct Batch
    {
        // A copy of the message as it was when fetching began, so a later check that replaces the
        // member cannot mix its texts into this batch.
        UpdateMessage message;
        QList<bool> done;
    };
    // The flags are sized for all the addresses before the first fetch starts. With three images,
    // two ended ones give true, true, false and nothing happens; the third removes the last false
    // and sends the message. The callbacks share ownership, so the batch lives until the last of
    // them is gone.
    auto batch = std::make_shared<Batch>(Batch{message, QList<bool>(addresses.size(), false)});
    const auto finishOne = [this, batch](qsizetype index) {
        batch->done[index] = true;
        if (!batch->done.contains(false)) {
            // The member gets the pictures only if it still describes the same version; after a
            // newer check has stored another one, it is left alone.
            if (message.version == batch->message.version)
                message.images = batch->message.images;
            Q_EMIT updateAvailable(batch->message);
        }
    };
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        const QUrl url = addresses.at(i);
        if (!isAllowedAddress(url)) {
            qInfo().noquote() << "Skipped the image of the update message at" << url.toDisplayString()
                              << "(not an https address)";
            // Queued so that a message whose images are all refused still goes out after this
            // method has returned, as it would after real fetches.
            QMetaObject::invokeMethod(this, [finishOne, i] { finishOne(i); }, Qt::QueuedConnection);
            continue;
        }
        QNetworkReply* reply = get(downloadManager, makeRequest(url));
        limitReplySize(reply, maxMessageImageBytes);
        connect(reply, &QNetworkReply::finished, this, [this, reply, url, batch, finishOne, i] {
            reply->deleteLater();
            if (reply->error() != QNetworkReply::NoError) {
                finishOne(i);
                return;
            }
            // Decoded on a worker, so that a message with many large pictures never stalls the
            // window; the watcher ends with the updater, and a late result with it.
            auto promise = std::make_shared<QPromise<QImage>>();
            auto* watcher = new QFutureWatcher<QImage>(this);
            connect(watcher, &QFutureWatcherBase::finished, this, [watcher, url, batch, finishOne, i] {
                watcher->deleteLater();
                // A future can finish without a result, for instance when its promise is destroyed
                // early, and result() needs one to exist. The empty image used instead is skipped
                // by the test below.
                const QImage image = watcher->future().resultCount() > 0 ? watcher->result() : QImage();
                if (!image.isNull())
                    batch->message.images.insert(url, image);
                finishOne(i);
            });
            // The future is set after finished has been connected, since a future that ends
            // quickly could otherwise signal before anyone listens. The promise is shared because
            // it can only be moved, yet both this function and the worker use it.
            watcher->setFuture(promise->future());
            // The bytes are read in the capture, on this thread, so the worker never touches the
            // reply, which belongs here and is about to be deleted.
            QThreadPool::globalInstance()->start([promise, bytes = reply->readAll()] {
                promise->start();
                // Kept no larger than a window shows pictures, as notes keep theirs.
                const QSize fit(DocumentPictures::maxPictureSide, DocumentPictures::maxPictureSide);
                promise->addResult(DocumentPictures::decode(bytes, DecodeContext(), nullptr, fit));
                promise->finish();
            });
        });
    }
}

// Reads "120x40" as (120, 40). Splitting returns at least one piece, so first() and last() are
// valid even for an empty text, which gives (0, 0). A text without an x uses its one number twice:
// "50" gives (50, 50). Pieces that are not numbers count as 0.
QPoint AutoUpdater::parsePos(const QString& text)
{
    const QStringList pieces = text.split(QLatin1Char('x'));
    return QPoint(pieces.first().toInt(), pieces.last().toInt());
}

QList<AutoUpdater::MessageButton> AutoUpdater::parseMessageButtons(const QJsonObject& reply)
{
    QList<MessageButton> buttons;
    for (const QJsonValue& value : reply.value(QLatin1String("messagebuttons")).toArray()) {
        const QJsonObject object = value.toObject();
        // An entry needs at least three keys to count as a button. Which keys they are is not
        // checked; a missing one leaves its field empty.
        if (!value.isObject() || object.size() <= 2)
            continue;
        MessageButton button;
        button.label = object.value(QLatin1String("label")).toString();
        button.action = object.value(QLatin1String("action")).toString();
        button.role = object.value(QLatin1String("role")).toString();
        button.url = object.value(QLatin1String("url")).toString();
        button.style = object.value(QLatin1String("style")).toString();
        button.pos = parsePos(object.value(QLatin1String("pos")).toString());
        buttons.append(button);
    }
    return buttons;
}

// Sorts the entries by their optional third element. A pair of path and checksum is an ordinary
// file, "main" marks the program itself, and "link" and "delete" go to their own lists. An unknown
// kind, or an entry with four or more elements, is taken as an ordinary file.
AutoUpdater::UpdateFiles AutoUpdater::parseUpdateFiles(const QJsonObject& reply)
{
    UpdateFiles result;
    const QJsonArray entries = reply.value(QLatin1String("updatefiles")).toArray();
    result.files.reserve(entries.size());
    for (const QJsonValue& value : entries) {
        const QJsonArray entry = value.toArray();
        if (entry.size() <= 1)
            continue;
        const QString first = entry.at(0).toString();
        const QString second = entry.at(1).toString();
        const QString kind = entry.size() == 3 ? entry.at(2).toString() : QString();
        if (kind == QLatin1String("link"))
            result.links.append(UpdateLink{first, second});
        else if (kind == QLatin1String("delete"))
            result.deletes.append(UpdateDeletion{first, second});
        else
            result.files.append(UpdateFile{first, second, kind == QLatin1String("main")});
    }
    return result;
}

QList<AutoUpdater::DownloadEntry> AutoUpdater::parseInstallerFiles(const QJsonObject& reply)
{
    QList<DownloadEntry> installers;
    for (const QJsonValue& value : reply.value(QLatin1String("installerfiles")).toArray()) {
        const QJsonArray entry = value.toArray();
        // Exactly four elements are needed: name, checksum, arguments and expected exit code. An
        // exit code that is not a number reads as 0.
        if (entry.size() != 4)
            continue;
        DownloadEntry download;
        download.name = entry.at(0).toString();
        download.checksum = entry.at(1).toString();
        download.installer = true;
        download.installerArguments = entry.at(2).toString();
        download.expectedExitCode = entry.at(3).toInt();
        installers.append(download);
    }
    return installers;
}

// Fills the changelog pane with the server's raw changelog, or with the maker's page if the reply
// named none. Success and failure both end in the show lambda, which replaces the loading text.
void AutoUpdater::loadChangelog()
{
    // Replies are children of their manager, so deleting it also ends a load still under way, and
    // an older changelog cannot arrive over the new one.
    delete changelogManager;
    changelogManager = new QNetworkAccessManager(this);
    QUrl address = rawChangelogUrl.isEmpty() ? makerPage(QStringLiteral("changelog.html"), QStringLiteral("beta=true"))
                                             : QUrl(rawChangelogUrl);
    const QString link = changelogUrl.isEmpty()
        ? makerPage(QStringLiteral("changelog.php"), QStringLiteral("beta=true")).toString()
        : changelogUrl;
    // Without the maker's address there is no page to point to: the texts do not offer one.
    const bool linked = !QUrl(link).scheme().isEmpty();
    // A null failure means success, so the two are told apart by isNull and not by isEmpty. Link
    // and reason are escaped because they are placed inside HTML.
    const auto show = [this, link, linked](QString body, const QString& failure) {
        if (!failure.isNull() && linked)
            body = TrString(checkContext,
                            QT_TRANSLATE_NOOP("AutoUpdater", "Failed to load changelog. It can be found <a "
                                                             "href=\"%0\">here</a>.<br><br>Reason: %1"),
                            {link.toHtmlEscaped(), failure.toHtmlEscaped()})
                       .translate();
        else if (!failure.isNull())
            body = TrString(checkContext, QT_TRANSLATE_NOOP("AutoUpdater", "Failed to load changelog.<br><br>Reason: %0"),
                            {failure.toHtmlEscaped()})
                       .translate();
        body = body.trimmed();
        // Reached on success alone, since a failure has already put its text into the body. A
        // reply of nothing but white space is trimmed to empty and gets the sentence about no
        // changes.
        if (body.isEmpty() && linked)
            body = TrString(checkContext,
                            QT_TRANSLATE_NOOP("AutoUpdater",
                                              "No changes found, you can find the full changelog <a href=\"%0\">here</a>."),
                            {link.toHtmlEscaped()})
                       .translate();
        else if (body.isEmpty())
            body = checkTr(QT_TRANSLATE_NOOP("AutoUpdater", "No changes found."));
        setChangelog(QStringLiteral("<p>%0</p>").arg(body));
    };
    if (address.isEmpty() || !isAllowedAddress(address)) {
        show(QString(),
             address.isEmpty()
                 ? checkTr(QT_TRANSLATE_NOOP("AutoUpdater", "No address is configured for update checks."))
                 : refusedAddressError(address).details().first().message());
        return;
    }
    QUrlQuery query(address);
    // Added to the address's own query, so the fallback page is asked with beta=true and the
    // version together.
    query.addQueryItem(QStringLiteral("version"), QString::fromLatin1(brimlowVersion));
    address.setQuery(query);
    QNetworkReply* reply = get(changelogManager, makeRequest(address));
    limitReplySize(reply);
    // The special causes come before the general error, as in handleVersionReply. This request was
    // started without a deadline argument, so the text names the default deadline and not
    // versionTimeout.
    connect(reply, &QNetworkReply::finished, this, [reply, show] {
        reply->deleteLater();
        const QUrl refused = reply->property(refusedRedirectProperty).toUrl();
        if (!refused.isEmpty())
            show(QString(), refusedAddressError(refused).details().first().message());
        else if (const qint64 limit = replyLimitExceeded(reply))
            show(QString(), replyTooLargeText(limit).translate());
        else if (NetworkRequestGuard::deadlinePassed(reply))
            show(QString(), unansweredText(NetworkRequestGuard::defaultDeadlineMs).translate());
        else if (reply->error() != QNetworkReply::NoError)
            show(QString(), reply->errorString());
        else
            show(QString::fromUtf8(reply->readAll()), QString());
    });
}
