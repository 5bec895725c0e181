#include "online/AutoUpdater.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "reading/HtmlUtils.h"
#include "core/Setting.h"
#include "core/Settings.h"
#include "core/Translator.h"
#include "core/TrString.h"
#include "core/VersionUtils.h"
#include "export/MakerWebAddress.h"
#include "transfer/LocalCommandHandler.h"
#include "transfer/LocalServer.h"
#include "online/OnlineRequest.h"
#include "platform/FileLayer.h"
#include "platform/TaskbarButton.h"
#include "widgets/BaseFrame.h"
#include "widgets/CheckBox.h"
#include "widgets/DialogButton.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/DocumentPictures.h"
#include "widgets/ErrorDialog.h"
#include "widgets/HtmlBrowser.h"
#include "widgets/IconButton.h"
#include "widgets/ProgressBar.h"
#include "widgets/ProgressEntry.h"
#include "widgets/RichTextLabel.h"
#include "BrimlowVersion.h"

#include <QRegularExpression>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QDataStream>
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
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QThreadPool>
#include <QUrlQuery>
#include <QWindow>

#include <memory>

namespace {

constexpr char updaterContext[] = "AutoUpdater";
constexpr int updatingStreamVersion = 19;
// The property a reply carries when it was stopped at a redirect to a refused address.
constexpr char refusedRedirectProperty[] = "brimlowRefusedRedirect";
// The most an image of the update message may bring; it is read whole before it is decoded.
constexpr qint64 maxMessageImageBytes = qint64(32) << 20;

QString updaterTr(const char* text)
{
    return QCoreApplication::translate(updaterContext, text);
}

// The text of a progress entry's information with its loading dots.
QString withDots(const QString& text, int dots)
{
    return text + QString(qMax(0, dots), QLatin1Char('.'));
}

// The detail of a refused request: which address, and why.
Error refusedAddressError(const QUrl& url)
{
    return Error(ErrorCodes::updatefetcherr,
                 QList<Error>{Error(ErrorCodes::updatesyserr,
                                    QList<QVariant>{QVariant::fromValue(TrString(
                                        updaterContext,
                                        QT_TRANSLATE_NOOP("AutoUpdater",
                                                          "Refused to fetch update data from %0: only https "
                                                          "addresses are used for updates."),
                                        {url.toDisplayString()}))})});
}

// Why a reply that limitReplySize cut was not used.
TrString replyTooLargeText(qint64 limit)
{
    return TrString(updaterContext, QT_TRANSLATE_NOOP("AutoUpdater", "The server's reply is larger than %0."),
                    {formatDataSize(limit)});
}

// Why a request that passed its deadline was given up.
TrString unansweredText(int milliseconds)
{
    return TrString(updaterContext, QT_TRANSLATE_NOOP("AutoUpdater", "The update server did not answer within %0 seconds."),
                    {milliseconds / 1000});
}

void repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

AutoUpdater::AutoUpdater(LocalServer& server, LoggingHandler& logging, QWidget* parent)
    : QDialog(parent)
    , server(server)
    , logging(logging)
    , applicationPath(applicationExecutablePath())
    , fileLayer(FileLayer::system())
{
    qRegisterMetaType<AutoUpdater::UpdateMessage>("AutoUpdater::UpdateMessage");
    qRegisterMetaType<AutoUpdater::VersionCheckResult>("AutoUpdater::VersionCheckResult");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowModality(Qt::ApplicationModal);

    server.registerTempResource(QStringLiteral("updatecopy"), 0);
    server.registerTempResource(QStringLiteral("updateswapcopy"), 0);
    server.registerTempResource(QStringLiteral("updatedata"), 0);

    // Another instance replacing the program's files must not find this one running from them.
    bool otherUpdating = false;
    server.sendCommand(QStringLiteral("updating"), QByteArray(), 5000, true, [&otherUpdating](const QByteArray& data) {
        QDataStream stream(data);
        stream.setVersion(updatingStreamVersion);
        bool updating = false;
        stream >> updating;
        if (stream.status() == QDataStream::Ok && updating)
            otherUpdating = true;
    });
    if (otherUpdating) {
        qWarning().noquote() << "Another instance of Brimlow is updating! Wait for that to finish before you can restart.";
        QCoreApplication::exit(0);
        // The program ends as soon as its start-up returns: nothing is asked meanwhile.
        ending = true;
    }
    server.registerCommand(QStringLiteral("updating"), this, [this](const QByteArray&, LocalCommandHandler* handler) {
        QByteArray reply;
        QDataStream stream(&reply, QIODevice::WriteOnly);
        stream.setVersion(updatingStreamVersion);
        stream << isVisible();
        handler->write(reply);
        Q_EMIT handler->finishExpected();
    });

    skipVersion = new Setting(QStringLiteral("SkipVersion"), QString(), 1, 0, QStringLiteral("General Settings"));
    skipVersion->setParent(this);
    agent = userAgent();
    versionManager = new QNetworkAccessManager(this);
    connect(versionManager, &QNetworkAccessManager::finished, this, &AutoUpdater::handleVersionReply);
    resetState();
}

AutoUpdater::~AutoUpdater()
{
    stopInstaller();
    sinks.clear();
    delete downloadDir;
}

void AutoUpdater::setFileLayer(FileLayer* layer)
{
    fileLayer = layer ? layer : FileLayer::system();
}

void AutoUpdater::setVisible(bool visible)
{
    if (visible)
        buildDialog();
    QDialog::setVisible(visible);
}

void AutoUpdater::buildDialog()
{
    if (frame)
        return;
    frame = new BaseFrame(this);
    frame->setupUi(this, TrString(updaterContext, QT_TRANSLATE_NOOP("AutoUpdater", "Brimlow updater")));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    frame->setResizable(true);
    resize(600, 400);
    setMinimumWidth(600);
    QBoxLayout* content = frame->contentBoxLayout();
    content->setSpacing(16);

    changelogBrowser = new HtmlBrowser(QString(), this);
    changelogBrowser->setObjectName(QStringLiteral("changelog"));
    changelogBrowser->setLinkToolTipsEnabled(true);
    changelogBrowser->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    changelogBrowser->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    changelogBrowser->setLineWrapMode(QTextEdit::WidgetWidth);
    content->addWidget(changelogBrowser, 1);

    auto* statusFrame = new QFrame(this);
    auto* statusLayout = new QVBoxLayout(statusFrame);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->setSpacing(16);
    statusIcon = new IconButton(QString(), statusFrame);
    statusIcon->setEnabled(false);
    statusIcon->setFixedSize(24, 24);
    statusIcon->setObjectName(QStringLiteral("success"));
    statusLayout->addWidget(statusIcon, 0, Qt::AlignHCenter);
    statusLabel = new RichTextLabel(QString(), statusFrame);
    statusLabel->setAlignment(Qt::AlignCenter);
    statusLabel->setOpenExternalLinks(false);
    connect(statusLabel, &QLabel::linkActivated, this, &AutoUpdater::handleStatusLink);
    statusLayout->addWidget(statusLabel, 0, Qt::AlignHCenter);
    progressBar = new ProgressBar(statusFrame);
    progressBar->setFixedHeight(barHeight);
    statusLayout->addWidget(progressBar);
    content->addWidget(statusFrame);

    ConfirmButton details(TrString(updaterContext, QT_TRANSLATE_NOOP("AutoUpdater", "Details")), 1,
                          ConfirmButton::Primary);
    details.setClosesDialog(false);
    details.setOnClicked([this] { showDetails(); });
    const DialogButtonRow row = createDialogButtons(
        this,
        {details, ConfirmButton(TrString(updaterContext, QT_TRANSLATE_NOOP("AutoUpdater", "Cancel")), 0,
                                ConfirmButton::Plain)},
        [this](DialogButton*, int) { close(); }, 140);
    content->addWidget(row.frame);
    detailsButton = row.buttonsByText.value(QStringLiteral("Details"));
    cancelButton = row.buttonsByText.value(QStringLiteral("Cancel"));
    resetDialog();
    changelogBrowser->setHtml(changelogHtml);
    if (progressEntry) {
        progressBar->setRange(progressEntry->minimum(), progressEntry->maximum());
        progressBar->setValue(progressEntry->value());
    }
}

void AutoUpdater::setProgressBarHeight(int height)
{
    barHeight = height;
    if (progressBar)
        progressBar->setFixedHeight(height);
}

QNetworkRequest AutoUpdater::makeRequest(const QUrl& url) const
{
    QNetworkRequest request(url);
    // Every hop is checked against the https rule before it is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, agent);
    return request;
}

QNetworkReply* AutoUpdater::get(QNetworkAccessManager* manager, const QNetworkRequest& request, int deadline,
                                NetworkRequestGuard::Scope scope)
{
    QNetworkReply* reply = NetworkRequestGuard::get(manager, request, deadline, scope);
    connect(reply, &QNetworkReply::redirected, reply, [reply, from = request.url()](const QUrl& to) {
        // A hop from https down to plain http is refused as well, whatever the host.
        const bool downgrade = from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
            && to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
        if (isAllowedAddress(to) && !downgrade) {
            Q_EMIT reply->redirectAllowed();
            return;
        }
        reply->setProperty(refusedRedirectProperty, to);
        reply->abort();
    });
    return reply;
}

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
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

void AutoUpdater::checkForUpdates(const QString& applicationPath, const QString& updateUrl,
                                  const QString& sceneToReopen, int flags)
{
    if (ending)
        return;
    this->updateUrl = updateUrl;
    showDialog = (flags & ShowDialog) != 0;
    updateToSelf = (flags & UpdateToSelf) != 0;
    if (flags & ClearSkipVersion)
        skipVersion->setValue(QString());

    if (cancelButton)
        cancelButton->setText(updaterTr(QT_TRANSLATE_NOOP("AutoUpdater", "Cancel")));
    if (showDialog) {
        // A failure of an earlier silent check left its ended progress behind.
        if (progressEntry->isCanceled())
            resetState();
        show();
        progressEntry->setInfoText(updaterTr(QT_TRANSLATE_NOOP("AutoUpdater", "Fetching update information")), 3);
        cancelButton->setEnabled(false);
        progressEntry->setRange(0, 0);
        connect(this, &AutoUpdater::versionCheckFinished, this, &AutoUpdater::loadChangelog,
                Qt::ConnectionType(Qt::AutoConnection | Qt::SingleShotConnection));
    }
    this->applicationPath = applicationPath;
    this->sceneToReopen = sceneToReopen;
    Q_EMIT versionCheckStarted();
    setChangelog(
        QStringLiteral("<span>%0</span>").arg(updaterTr(QT_TRANSLATE_NOOP("AutoUpdater", "Loading changelog..."))));

    QUrl url(updateUrl);
    if (updateUrl.isEmpty()) {
        // Without the maker's address there is nobody to ask, and nothing is sent anywhere.
        const TrString text(updaterContext, QT_TRANSLATE_NOOP("AutoUpdater", "No address is configured for update checks."));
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
    if (parseError.error != QJsonParseError::NoError) {
        qWarning().noquote() << "Failed parsing version json:" << parseError.errorString();
        qDebug().noquote() << "Full version check data received:" << QString::fromUtf8(body);
    }
    const QJsonObject object = document.object();
    rawChangelogUrl = object.value(QLatin1String("rawchangelog")).toString();
    changelogUrl = object.value(QLatin1String("changelog")).toString();
    filesUrl = object.value(QLatin1String("filesurl")).toString();
    serverVersion = object.value(QLatin1String("version")).toString();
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
    const bool offered = !serverVersion.isEmpty() && (order < 0 || (updateToSelf && order < 1));
    if (!offered) {
        const TrString detail(updaterContext, QT_TRANSLATE_NOOP("AutoUpdater", "Latest version reported from the server: %0"),
                              {serverVersion});
        const Error error(ErrorCodes::uptodateerr,
                          QList<Error>{Error(ErrorCodes::updatesyserr, QList<QVariant>{QVariant::fromValue(detail)})});
        showUpToDate(error);
        Q_EMIT versionCheckFinished(UpToDate, error.message());
        return;
    }
    if (!object.contains(QLatin1String("message")) || !object.contains(QLatin1String("updatefiles"))
        || !object.contains(QLatin1String("messagebuttons"))) {
        failIncomplete(body);
        return;
    }

    const TrString available(updaterContext, QT_TRANSLATE_NOOP("AutoUpdater", "A new version is available: %0"),
                             {serverVersion});
    qInfo().noquote() << available.untranslated();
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
    if (object.value(QLatin1String("needstempcopy")).toBool(false)) {
        copyFiles.clear();
        for (const QJsonValue& value : object.value(QLatin1String("copyfiles")).toArray()) {
            if (value.isString())
                copyFiles.append(value.toString());
        }
    }
    downloads = parseInstallerFiles(object);
    UpdateFiles parsed = parseUpdateFiles(object);
    files = std::move(parsed.files);
    links = std::move(parsed.links);
    deletes = std::move(parsed.deletes);

    if (showDialog) {
        downloadFiles();
        return;
    }
    if (skipVersion->value().toString() == serverVersion)
        return;
    fetchMessageImages();
}

void AutoUpdater::failIncomplete(const QByteArray& body)
{
    const TrString detail(updaterContext,
                          QT_TRANSLATE_NOOP("AutoUpdater", "Incomplete update data received from the server."));
    showFailure(Error(ErrorCodes::updatefetcherr,
                      QList<Error>{Error(ErrorCodes::updatesyserr, QList<QVariant>{QVariant::fromValue(detail)})}),
                false);
    Q_EMIT versionCheckFinished(CheckFailed, detail.translate());
    qDebug().noquote() << "Full version check data received:" << QString::fromUtf8(body);
}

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
        UpdateMessage message;
        QList<bool> done;
    };
    auto batch = std::make_shared<Batch>(Batch{message, QList<bool>(addresses.size(), false)});
    const auto finishOne = [this, batch](qsizetype index) {
        batch->done[index] = true;
        if (!batch->done.contains(false)) {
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
                const QImage image = watcher->future().resultCount() > 0 ? watcher->result() : QImage();
                if (!image.isNull())
                    batch->message.images.insert(url, image);
                finishOne(i);
            });
            watcher->setFuture(promise->future());
            QThreadPool::globalInstance()->start([promise, bytes = reply->readAll()] {
                promise->start();
                // Kept no larger than a window shows pictures, as notes keep theirs.
                const QSize fit(DocumentPictures::maxPictureSide, DocumentPictures::maxPictureSide);
                promise->addResult(DocumentPictures::decode(bytes, nullptr, fit));
                promise->finish();
            });
        });
    }
}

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

void AutoUpdater::showDownloading()
{
    show();
    progressEntry->setInfoText(updaterTr(QT_TRANSLATE_NOOP("AutoUpdater", "Downloading new files")), 3);
    cancelButton->setEnabled(true);
    progressEntry->setRange(0, 100 * qMax<qsizetype>(1, downloads.size()));
}

void AutoUpdater::resetDialog()
{
    statusIcon->setObjectName(QStringLiteral("success"));
    statusIcon->setIconPath(QString());
    repolish(statusIcon);
    cancelButton->setText(updaterTr(QT_TRANSLATE_NOOP("AutoUpdater", "Cancel")));
    cancelButton->setEnabled(true);
    detailsButton->hide();
    statusLabel->setText(QString());
}

void AutoUpdater::resetState()
{
    if (frame)
        resetDialog();
    finished = false;

    delete progressEntry;
    ProgressEntryOptions options;
    options.maximum = 1;
    options.cancelable = true;
    progressEntry = new ProgressEntry(options, this);
    if (progressBar) {
        progressBar->setRange(0, 1);
        progressBar->setValue(0);
    }
    connect(progressEntry, &ProgressEntry::valueChanged, this, [this](int value) {
        if (progressBar)
            progressBar->setValue(value);
        updateTaskbarProgress();
    });
    connect(progressEntry, &ProgressEntry::rangeChanged, this, [this](int minimum, int maximum) {
        if (progressBar)
            progressBar->setRange(minimum, maximum);
        updateTaskbarProgress();
    });
    connect(progressEntry, &ProgressEntry::infoTextChanged, this, [this](const QString& text, int dots) {
        // A silent check's text is not kept: a window opened later starts its own check.
        if (statusLabel)
            statusLabel->setText(withDots(text, dots));
    });
    connect(progressEntry, &ProgressEntry::canceled, this, [this] {
        if (finished)
            return;
        showFailure(Error(Error::Cancelled, ErrorCodes::updatecancel), true);
    });
}

void AutoUpdater::showFailure(const Error& error, bool info)
{
    if (info)
        qInfo().noquote() << error.toUntranslatedString();
    else
        qWarning().noquote() << error.toUntranslatedString();
    QString text = error.messageHtml();
    if (!error.isCancelled()) {
        lastError = error;
        if (detailsButton)
            detailsButton->show();
        QString advice = updaterTr(QT_TRANSLATE_NOOP(
            "AutoUpdater",
            "Check <a href=\"details\">details</a> or try <a href=\"download\">downloading</a> Brimlow again."));
        // Without the maker's address there is no download page to lead to.
        if (makerPage(QStringLiteral("download.php"), QString()).isEmpty()) {
            static const QRegularExpression download(QStringLiteral("<a href=\"download\">(.*?)</a>"));
            advice.replace(download, QStringLiteral("\\1"));
        }
        text = QStringLiteral("<center>%0<br>%1</center>").arg(text, advice);
    }
    showEnded(text, false);
    for (DownloadEntry& download : downloads) {
        if (download.reply)
            download.reply->abort();
    }
    stopInstaller();
    queuedInstallers.clear();
    sinks.clear();
    delete downloadDir;
    downloadDir = nullptr;
}

void AutoUpdater::showUpToDate(const Error& error)
{
    qInfo().noquote() << error.toUntranslatedString();
    // Nothing went wrong: the window says so as a success, with the server's version below and
    // nothing to retry.
    const QStringList lines{error.messageHtml(), error.details().value(0).messageHtml()};
    if (detailsButton)
        detailsButton->hide();
    showEnded(QStringLiteral("<center>%0</center>").arg(lines.join(QStringLiteral("<br>"))), true);
}

void AutoUpdater::showEnded(const QString& text, bool success)
{
    progressEntry->setInfoText(text, 0);
    // Without its widgets the window was never shown: opening it starts over from a reset.
    if (frame) {
        statusIcon->setObjectName(success ? QStringLiteral("success") : QStringLiteral("failure"));
        repolish(statusIcon);
        statusIcon->setIconPath(success ? QStringLiteral(":/icons/success.svg") : QStringLiteral(":/icons/warning_circle.svg"));
        cancelButton->setText(updaterTr(QT_TRANSLATE_NOOP("AutoUpdater", "Close")));
        cancelButton->setEnabled(true);
    }
    progressEntry->setRange(0, 1);
    progressEntry->setValue(1);
    // The run has ended: a close leaves without a cancel notice.
    disconnect(progressEntry, nullptr, this, nullptr);
    progressEntry->cancel();
}

void AutoUpdater::showDetails()
{
    ErrorDialog dialog(this);
    dialog.setErrorHookBypassed(true);
    dialog.showError(lastError);
}

void AutoUpdater::handleStatusLink(const QString& link)
{
    if (link == QLatin1String("details")) {
        showDetails();
        return;
    }
    const QUrl page = makerPage(QStringLiteral("download.php"), QString());
    if (!page.isEmpty())
        openExternalUrl(page.toString());
}

QUrl AutoUpdater::makerPage(const QString& fileName, const QString& query) const
{
    QUrl url = makerServiceUrl(fileName);
    if (!url.isEmpty() && !query.isEmpty())
        url.setQuery(query);
    return url;
}

void AutoUpdater::loadChangelog()
{
    delete changelogManager;
    changelogManager = new QNetworkAccessManager(this);
    QUrl address = rawChangelogUrl.isEmpty() ? makerPage(QStringLiteral("changelog.html"), QStringLiteral("beta=true"))
                                             : QUrl(rawChangelogUrl);
    const QString link = changelogUrl.isEmpty()
        ? makerPage(QStringLiteral("changelog.php"), QStringLiteral("beta=true")).toString()
        : changelogUrl;
    // Without the maker's address there is no page to point to: the texts do not offer one.
    const bool linked = !QUrl(link).scheme().isEmpty();
    const auto show = [this, link, linked](QString body, const QString& failure) {
        if (!failure.isNull() && linked)
            body = TrString(updaterContext,
                            QT_TRANSLATE_NOOP("AutoUpdater", "Failed to load changelog. It can be found <a "
                                                             "href=\"%0\">here</a>.<br><br>Reason: %1"),
                            {link.toHtmlEscaped(), failure.toHtmlEscaped()})
                       .translate();
        else if (!failure.isNull())
            body = TrString(updaterContext, QT_TRANSLATE_NOOP("AutoUpdater", "Failed to load changelog.<br><br>Reason: %0"),
                            {failure.toHtmlEscaped()})
                       .translate();
        body = body.trimmed();
        if (body.isEmpty() && linked)
            body = TrString(updaterContext,
                            QT_TRANSLATE_NOOP("AutoUpdater",
                                              "No changes found, you can find the full changelog <a href=\"%0\">here</a>."),
                            {link.toHtmlEscaped()})
                       .translate();
        else if (body.isEmpty())
            body = updaterTr(QT_TRANSLATE_NOOP("AutoUpdater", "No changes found."));
        setChangelog(QStringLiteral("<p>%0</p>").arg(body));
    };
    if (address.isEmpty() || !isAllowedAddress(address)) {
        show(QString(),
             address.isEmpty()
                 ? updaterTr(QT_TRANSLATE_NOOP("AutoUpdater", "No address is configured for update checks."))
                 : refusedAddressError(address).details().first().message());
        return;
    }
    QUrlQuery query(address);
    query.addQueryItem(QStringLiteral("version"), QString::fromLatin1(brimlowVersion));
    address.setQuery(query);
    QNetworkReply* reply = get(changelogManager, makeRequest(address));
    limitReplySize(reply);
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

void AutoUpdater::setChangelog(const QString& html)
{
    changelogHtml = QStringLiteral("<h3>%0</h3>").arg(updaterTr(QT_TRANSLATE_NOOP("AutoUpdater", "Changelog"))) + html;
    if (changelogBrowser)
        changelogBrowser->setHtml(changelogHtml);
}

void AutoUpdater::updateTaskbarProgress()
{
    if (isVisible() && !taskbarButton) {
        QWidget* owner = parentWidget() ? parentWidget() : this;
        if (owner->isVisible() && owner->isWindow()) {
            taskbarButton = new TaskbarButton(this);
            taskbarButton->setWindow(owner->windowHandle());
        }
    }
    if (!taskbarButton)
        return;
    taskbarButton->setProgressVisible(true);
    taskbarButton->setProgressRange(0, progressEntry->maximum() - progressEntry->minimum());
    taskbarButton->setProgressValue(progressEntry->value());
}

void AutoUpdater::closeEvent(QCloseEvent* event)
{
    // Neither the check nor the replacing of files can be stopped half-way.
    if (cancelButton && !cancelButton->isEnabled()) {
        event->ignore();
        return;
    }
    if (!finished)
        progressEntry->cancel();
    event->accept();
    QDialog::closeEvent(event);
    if (finished)
        Q_EMIT finishedUpdating(sceneToReopen, applicationPath, showDialog);
    else if (showDialog)
        quitApplication();
    resetState();
}

void AutoUpdater::keyPressEvent(QKeyEvent* event)
{
    // A hidden updater process would go on downloading and installing with nobody to restart it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AutoUpdater::hideEvent(QHideEvent* event)
{
    if (taskbarButton)
        taskbarButton->setProgressVisible(false);
    QDialog::hideEvent(event);
}

namespace {

// Opens an address that came from the update server: web pages only, never a local file, a
// program's own scheme or anything else a desktop handler would act on.
void openServerLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        openExternalUrl(url.toString(QUrl::FullyEncoded));
    else
        qWarning().noquote() << "Ignored a link of the update message that is no web address:" << url.toString();
}

} // namespace

void AutoUpdater::showUpdateMessage(QWidget* updater, const UpdateMessage& message, const QString& styleSheet)
{
    auto* owner = qobject_cast<AutoUpdater*>(updater);
    QWidget* parent = updater && updater->parentWidget() ? updater->parentWidget() : updater;
    QDialog window(parent);
    window.setStyleSheet(styleSheet);
    auto* messageFrame = new BaseFrame(&window);
    messageFrame->setupUi(&window, TrString());
    messageFrame->setResizable(false);
    messageFrame->setHeaderFlags(5);
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(messageFrame);

    auto* browser = new HtmlBrowser(QString(), &window);
    browser->setObjectName(QStringLiteral("updateMessage"));
    browser->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    browser->setStyleWrapping(false);
    // The window's size is the text's own: a frame around it would take the last pixels.
    browser->setFrameShape(QFrame::NoFrame);
    browser->setImages(message.images);
    // Every link is read here: the window's own commands, and web pages for the desktop's browser.
    browser->setOpenLinks(false);
    browser->setHtml(message.message);
    messageFrame->contentBoxLayout()->addWidget(browser);
    QObject::connect(browser, &QTextBrowser::anchorClicked, &window, [&window](const QUrl& link) {
        const QString path = link.path();
        if (link.scheme().isEmpty() && path == QLatin1String(":/startUpdate")) {
            window.accept();
        } else if (link.scheme().isEmpty() && path == QLatin1String(":/cancelUpdate")) {
            window.reject();
        } else if (link.scheme().isEmpty() && path.startsWith(QLatin1String(":/gotoAndCancel"))) {
            if (link.hasFragment())
                openServerLink(QUrl(link.fragment(QUrl::FullyDecoded)));
            window.reject();
        } else {
            openServerLink(link);
        }
    });
    // The style sheet decides the frame's paddings: the size is taken once it applies.
    window.ensurePolished();
    window.resize(window.sizeHint());
    // The server decides how wide its message is. One wider than the screen wraps at the width the
    // screen leaves, and one taller scrolls, so that the whole message shows on the screen.
    const QScreen* screen = (parent ? parent : &window)->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const auto refit = [&window, browser] {
        // The layouts keep the sizes they took until they next run: each on the way up forgets them.
        for (QWidget* widget = browser; widget && widget != &window; widget = widget->parentWidget())
            widget->updateGeometry();
        window.resize(window.sizeHint());
    };
    // The frame's paddings around the text are known only once the window is laid out: a margin
    // keeps their share.
    constexpr int paddings = 32;
    if (room.isValid() && window.width() > room.width()) {
        const int around = qMax(0, window.width() - browser->sizeHint().width()) + paddings;
        const int width = qMax(100, room.width() - around);
        // A picture wider than the lines would keep the window past the screen all the same.
        browser->pictures()->setMaximumWidth(width);
        browser->setLineWrapMode(QTextEdit::FixedPixelWidth);
        browser->setLineWrapColumnOrWidth(width);
        // The lines are as wide as the wrap, whatever their words leave free.
        browser->setMinimumWidth(width);
        refit();
    }
    if (room.isValid() && window.height() > room.height()) {
        const int around = qMax(0, window.height() - browser->sizeHint().height()) + paddings;
        browser->setMaximumHeight(qMax(100, room.height() - around));
        // The scroll bar takes its width beside the text, not from it.
        browser->setMinimumWidth(qMax(browser->minimumWidth(), browser->sizeHint().width())
                                 + browser->verticalScrollBar()->sizeHint().width());
        refit();
    }
    if (room.isValid()) {
        // Centred over the window it belongs to and kept inside the screen, once shown at its
        // final size.
        const QRect over = parent && parent->window()->isVisible() ? parent->window()->frameGeometry() : room;
        const auto place = [&window, room, over] {
            QRect placed = window.frameGeometry();
            placed.moveCenter(over.center());
            placed.moveLeft(qBound(room.left(), placed.left(), qMax(room.left(), room.right() + 1 - placed.width())));
            placed.moveTop(qBound(room.top(), placed.top(), qMax(room.top(), room.bottom() + 1 - placed.height())));
            window.move(placed.topLeft());
        };
        place();
        QTimer::singleShot(0, &window, place);
    }

    QList<DialogButton*> acceptButtons;
    for (const MessageButton& description : message.buttons) {
        auto* button = new DialogButton(description.label, &window);
        button->setObjectName(description.role);
        if (!description.style.isEmpty())
            button->setStyleSheet(description.style);
        button->move(description.pos);
        button->resize(button->sizeHint());
        QObject::connect(button, &QPushButton::clicked, &window, [&window, owner, description] {
            if (!description.url.isEmpty())
                openServerLink(QUrl(description.url));
            if (description.action == QLatin1String("accept")) {
                window.accept();
            } else if (description.action == QLatin1String("skip")) {
                if (owner)
                    owner->skipVersion->setValue(owner->serverVersion);
                window.reject();
            } else if (description.action == QLatin1String("reject")) {
                window.reject();
            }
        });
        if (description.action == QLatin1String("accept"))
            acceptButtons.append(button);
    }

    QFrame* consentFrame = nullptr;
    if (!message.consentLabel.isEmpty()) {
        consentFrame = new QFrame(&window);
        consentFrame->setObjectName(QStringLiteral("dontShowAgainFrame"));
        auto* grid = new QGridLayout(consentFrame);
        grid->setContentsMargins(0, 0, 0, 0);
        auto* box = new CheckBox(consentFrame);
        box->setObjectName(QStringLiteral("dontShowAgain"));
        grid->addWidget(box, 0, 0);
        // The label's links take the theme's rules as the message's do. A check box's line needs
        // no pictures: it shows the server's text and links only, so that nothing it names is
        // loaded or decoded.
        auto* label = new QLabel(QStringLiteral("<html><head><style>%1</style></head><body>%2</body></html>")
                                     .arg(browser->style(), textAndLinksHtml(message.consentLabel)),
                                 consentFrame);
        label->setTextFormat(Qt::RichText);
        label->setOpenExternalLinks(false);
        QObject::connect(label, &QLabel::linkActivated, label, [](const QString& link) { openServerLink(QUrl(link)); });
        QFont font = label->font();
        font.setPixelSize(11);
        label->setFont(font);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(label, 0, 1);
        box->setLabel(label);
        for (DialogButton* button : acceptButtons) {
            button->setEnabled(false);
            QObject::connect(box, &QCheckBox::toggled, button, &QWidget::setEnabled);
        }
        if (!message.consentStyle.isEmpty())
            consentFrame->setStyleSheet(message.consentStyle);
        consentFrame->move(message.consentPos);
        consentFrame->resize(consentFrame->sizeHint());
    }

    // The header floats over the content, across the whole window, above the placed buttons.
    if (QFrame* header = messageFrame->header()) {
        header->setGeometry(0, 0, window.width(), header->sizeHint().height());
        header->raise();
    }
    if (window.exec() == QDialog::Accepted && owner)
        Q_EMIT owner->updateRequested();
}

#include "moc_AutoUpdater.cpp"
