/*
 * Fetches a feedback service's configuration at construction, plans at most one timed invitation
 * per reply and opens the survey in the web browser. The built-in address and texts are set first,
 * so a failed reply leaves them in use and a good one replaces only what it names. The timer leads
 * to showFeedback, whose buttons run giveFeedback or closeFeedback; the title bar button reaches
 * giveFeedback directly. The stored answer, compared with feedbackVersion, decides whether a reply
 * may start the timer.
 */
#include "online/FeedbackToast.h"

#include "reading/HtmlUtils.h"
#include "core/Setting.h"
#include "core/Translator.h"
#include "network/NetworkRequestGuard.h"
#include "online/OnlineRequest.h"
#include "platform/LinkLauncher.h"
#include "scene/ToastHandler.h"
#include "scene/ToastOptions.h"
#include "settingsui/MainFrame.h"
#include "widgets/DialogButton.h"
#include "widgets/IconButton.h"
#include "widgets/RichTextLabel.h"
#include "BrimlowVersion.h"

#include <QBoxLayout>
#include <QDebug>
#include <QFrame>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSpacerItem>
#include <QTimer>

namespace {

// The invitation and the note that follows it have separate ids, so closing one by its id leaves
// the other alone.
const QString invitationId = QStringLiteral("feedback");
const QString dismissNoteId = QStringLiteral("feedback2");

// Both parts go in unescaped: markup in them takes effect, as the span in the dismissal text does.
QString noticeText(const QString& title, const QString& text)
{
    return QStringLiteral("<b>") + title + QStringLiteral("</b><p>") + text + QStringLiteral("</p>");
}

// The desktop opens the survey: only a web address may take the built-in one's place.
bool isWebAddress(const QUrl& url)
{
    // A file address fails on its scheme, and an https address without a host fails on the host.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

// An answer is stored as this text, so a build with another release version no longer matches it
// and may invite again.
const QString FeedbackToast::feedbackVersion = QString::fromLatin1(brimlowReleaseVersion);

FeedbackToast::FeedbackToast(MainFrame& frame, ToastHandler& toastHandler)
    : QObject(&frame)
    , toastHandler(toastHandler)
    , network(new QNetworkAccessManager(this))
{
    answeredVersion = Setting::create(QStringLiteral("BetaFeedback"), QString(), 0, 0, QStringLiteral("General Settings"));
    // Serves both as the address the configuration is asked from and, until a reply names another,
    // as the survey that the button opens.
    survey = makerServiceUrl(QStringLiteral("feedback.php"));
    messageText = noticeText(tr("Hey! How's the Beta?"),
                             tr("Share your thoughts in a quick feedback survey. Your input is invaluable! ✨"));
    dismissText = noticeText(tr("Got it!"), tr("You can always provide feedback through the feedback button "
                                               "<span>☺</span> in the title bar."));

    // The address and texts above must be set by now: an empty address ends the request at once,
    // and the reply overwrites the texts.
    fetchConfig();

    button = new IconButton(QStringLiteral(":/icons/feedback.svg"), frame.header());
    button->setObjectName(QStringLiteral("headerButton"));
    connect(button, &QPushButton::clicked, this, &FeedbackToast::giveFeedback);
    frame.addCornerWidget(button);
    button->setToolTip(tr("Feedback"));
    // Language changes reach widgets, not this object: the button itself is watched.
    new Translator(button, [this] { button->setToolTip(tr("Feedback")); });
}

// Defined here because the header only declares Setting, and the unique_ptr needs the complete
// type to delete it.
FeedbackToast::~FeedbackToast() = default;

void FeedbackToast::fetchConfig()
{
    if (survey.isEmpty()) {
        qInfo().noquote() << "Feedback notices are not configured: no web address is set, nothing is asked.";
        return;
    }
    // The query goes on a copy: survey stays without it, so that a later request or click does not
    // append the same items twice.
    QUrl address = survey;
    analyticsUrlQuery(address);
    QNetworkRequest request(address);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    QNetworkReply* reply = NetworkRequestGuard::get(network, request);
    // An aborted reply still emits finished, so a configuration that is too large also ends in
    // handleConfigReply, where readConfigReply reports it.
    limitReplySize(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { handleConfigReply(reply); });
}

void FeedbackToast::handleConfigReply(QNetworkReply* reply)
{
    // Scheduled before the first return so that every path frees the reply; the deletion waits for
    // the event loop, so the body can still be read below.
    reply->deleteLater();
    const std::optional<QJsonObject> reading =
        readConfigReply(reply, QStringLiteral("FeedbackToast::fetchConfig"), QStringLiteral("feedback"));
    if (!reading)
        return;
    const QJsonObject& config = *reading;
    const QString url = config.value(QStringLiteral("url")).toString();
    if (!url.isEmpty()) {
        // Strict parsing makes a malformed address invalid instead of repairing it, and
        // isWebAddress then turns it down.
        const QUrl address(url, QUrl::StrictMode);
        if (isWebAddress(address))
            survey = address;
        else
            qWarning().noquote() << "Ignoring a feedback survey address that is no web address:" << url;
    }
    // A missing or non-boolean value counts as disabled. Enabled with a timeout of 60000 gives a
    // delay of one minute; enabled without a number gives 0, which starts no timer; disabled gives
    // -1.
    toastEnabled = config.value(QStringLiteral("toast_enabled")).toBool(false);
    delay = toastEnabled ? config.value(QStringLiteral("toast_timeout")).toInt(0) : -1;
    // The notices show the service's text and links only: a label would load and decode on the
    // GUI thread whatever picture or file its rich text names.
    const QString message = config.value(QStringLiteral("toast_message")).toString();
    // An empty or missing text keeps the built-in one.
    if (!message.isEmpty())
        messageText = textAndLinksHtml(message);
    const QString dismissMessage = config.value(QStringLiteral("toast_dismiss_message")).toString();
    if (!dismissMessage.isEmpty())
        dismissText = textAndLinksHtml(dismissMessage);

    if (delay > 0 && answeredVersion->stringValue() != feedbackVersion) {
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setInterval(delay);
        connect(timer, &QTimer::timeout, this, &FeedbackToast::showFeedback);
        timer->start();
    }
}

void FeedbackToast::showFeedback()
{
    // "Maybe later" stores nothing, so the next start may invite again; the other two buttons
    // store the version, "Give feedback" only when there is a survey address.
    const QList<ToastButton> buttons = {
        {tr("Give feedback"), [this] { giveFeedback(); }, true},
        {tr("Maybe later"), [this] { closeFeedback(); }, false},
        {tr("Don't ask again"),
         [this] {
             closeFeedback();
             answeredVersion->setValue(feedbackVersion);
         },
         false},
    };
    ToastOptions options;
    options.closable = true;
    options.closeOnDetails = true;
    options.timeout = -1;
    options.id = invitationId;
    toastHandler.queueWidget(createToastWidget(messageText, QStringLiteral("feedbackShow"), buttons), options);
}

void FeedbackToast::closeFeedback()
{
    // The invitation goes before the note is queued, so the two are not both asked for at once.
    toastHandler.closeToast(invitationId);
    const QList<ToastButton> buttons = {{tr("Dismiss"), [this] { toastHandler.closeToast(dismissNoteId); }, false}};
    ToastOptions options;
    options.closable = true;
    options.closeOnDetails = true;
    options.timeout = 5000;
    options.id = dismissNoteId;
    toastHandler.queueWidget(createToastWidget(dismissText, QStringLiteral("feedbackDismiss"), buttons), options);
}

void FeedbackToast::giveFeedback()
{
    // Returns before the answer is stored: without an address no survey was offered, so nothing
    // counts as answered.
    if (survey.isEmpty())
        return;
    QUrl address = survey;
    analyticsUrlQuery(address);
    // Whether a browser took it or not, the user has answered.
    LinkLauncher::instance()->openUrl(address);
    answeredVersion->setValue(feedbackVersion);
    // Also reached from the title bar button, when an invitation may still be showing. No
    // dismissal note follows here, unlike in closeFeedback.
    toastHandler.closeToast(invitationId);
}

QFrame* FeedbackToast::createToastWidget(const QString& text, const QString& labelName,
                                         const QList<ToastButton>& buttons)
{
    // Made without a parent; both callers pass it straight to the toast handler's queue.
    auto* widget = new QFrame();
    widget->setObjectName(QStringLiteral("betaFeedback"));
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* label = new RichTextLabel(text, widget);
    label->setObjectName(labelName);
    layout->addWidget(label);

    auto* row = new QFrame(widget);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(40);
    // The stretching spacer takes the free width and pushes the buttons to the end of the row.
    rowLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    for (const ToastButton& description : buttons) {
        auto* dialogButton = new DialogButton(description.text, row);
        dialogButton->setObjectName(description.primary ? QStringLiteral("primary") : QStringLiteral("secondary"));
        // Copied because description refers to the caller's local list, which is gone by the time
        // a button is clicked.
        const std::function<void()> action = description.action;
        connect(dialogButton, &QPushButton::clicked, this, [action] {
            if (action)
                action();
        });
        rowLayout->addWidget(dialogButton);
    }
    layout->addWidget(row);
    return widget;
}

#include "moc_FeedbackToast.cpp"
