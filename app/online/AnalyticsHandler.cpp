/*
 * Tallies how the program is used and posts the figures as JSON to a tracker, provided the user
 * has consented and a configuration fetched from the web service has switched statistics on.
 * Events are built as URL queries, gather in a pending list and leave together once the list
 * outgrows the configured batch size. Uses of actions are merely counted while the program runs
 * and become events at shutdown. The configuration's arrival triggers the start-up events, which
 * go out as a batch of their own. One mutex guards the pending events and the action counts.
 */
#include "online/AnalyticsHandler.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "core/Error.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "core/SoftAssert.h"
#include "network/NetworkRequestGuard.h"
#include "online/OnlineRequest.h"
#include "storage/VariantCodec.h"
#include "transfer/LocalServer.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QWidget>

namespace {

const QString analyticsGroup = QStringLiteral("Analytics Settings");

// The longest any caller waits for one reply.
constexpr int replyWaitMs = 5000;

QString decimal(qint64 value)
{
    return QString::number(value);
}

// An empty text still goes out as "key=", as every other item does.
QString itemValue(const QString& text)
{
    // A null value would make QUrlQuery write the bare key without the equals sign; the text built
    // here is empty but not null.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

} // namespace

// Each table pairs a label with its bound and must stay in ascending order, because bucketLabel
// stops at the first bound above the value.
const AnalyticsHandler::BucketTable AnalyticsHandler::countBuckets = {
    {QStringLiteral("1"), 1},     {QStringLiteral("2"), 2},     {QStringLiteral("5"), 5},
    {QStringLiteral("10"), 10},   {QStringLiteral("25"), 25},   {QStringLiteral("50"), 50},
    {QStringLiteral("100"), 100}, {QStringLiteral("250"), 250}, {QStringLiteral("500"), 500},
    {QStringLiteral("1000"), 1000}};

// Bounds in milliseconds.
const AnalyticsHandler::BucketTable AnalyticsHandler::durationBuckets = {
    {QStringLiteral("10ms"), 10},   {QStringLiteral("100ms"), 100}, {QStringLiteral("1s"), 1000},
    {QStringLiteral("2s"), 2000},   {QStringLiteral("5s"), 5000},   {QStringLiteral("10s"), 10000},
    {QStringLiteral("20s"), 20000}, {QStringLiteral("30s"), 30000}, {QStringLiteral("60s"), 60000}};

// Bounds in bytes, with 1024 to the kilobyte: 500mb is 500 * 1024 * 1024 = 524288000. The upper
// ones exceed 32 bits.
const AnalyticsHandler::BucketTable AnalyticsHandler::cacheSizeBuckets = {
    {QStringLiteral("10kb"), 10240LL},          {QStringLiteral("100kb"), 102400LL},
    {QStringLiteral("1mb"), 1048576LL},         {QStringLiteral("10mb"), 10485760LL},
    {QStringLiteral("100mb"), 104857600LL},     {QStringLiteral("500mb"), 524288000LL},
    {QStringLiteral("1gb"), 1073741824LL},      {QStringLiteral("2gb"), 2147483648LL},
    {QStringLiteral("5gb"), 5368709120LL},      {QStringLiteral("10gb"), 10737418240LL}};

// Bounds in seconds, unlike the milliseconds of durationBuckets.
const AnalyticsHandler::BucketTable AnalyticsHandler::runLengthBuckets = {
    {QStringLiteral("1min"), 60},   {QStringLiteral("5min"), 300},  {QStringLiteral("15min"), 900},
    {QStringLiteral("30min"), 1800}, {QStringLiteral("1h"), 3600},   {QStringLiteral("2h"), 7200},
    {QStringLiteral("4h"), 14400},   {QStringLiteral("8h"), 28800}};

AnalyticsHandler::AnalyticsHandler(LocalServer& localServer, QObject* parent)
    : QObject(parent)
    , startTime(QDateTime::currentDateTime())
    , localServer(localServer)
{
    // Only actions made from now on are counted.
    if (ActionHandler* actions = ActionHandler::instance())
        connect(actions, &ActionHandler::actionCreated, this, &AnalyticsHandler::actionCreated);

    // Kept as a member because hasConsent asks for its value anew before each sending, so consent
    // withdrawn during the run stops the next batch.
    consent = Setting::create(QStringLiteral("AllowAnalytics"), QVariant(), 2, 1, analyticsGroup);

    // Declared only while it is read: the id is made once and then kept in the settings file.
    const auto clientIdSetting = Setting::create(QStringLiteral("AnalyticsClientId"), QVariant(), 0, 1, analyticsGroup);
    if (clientIdSetting->isDefault()) {
        // The id comes from a random UUID, not from anything about the user or the machine. The
        // MD5 digest has 32 hexadecimal digits, of which the first 16 are kept.
        const QByteArray uuid = QUuid::createUuid().toString(QUuid::WithBraces).toLatin1();
        const QString newId = QString::fromLatin1(QCryptographicHash::hash(uuid, QCryptographicHash::Md5).toHex().left(16));
        clientIdSetting->setValue(newId);
    }
    id = clientIdSetting->stringValue();
}

AnalyticsHandler::~AnalyticsHandler() = default;

// Made at the first request, so a run that sends nothing creates no manager. It belongs to this
// object and goes with it.
QNetworkAccessManager* AnalyticsHandler::networkManager()
{
    if (!network)
        network = new QNetworkAccessManager(this);
    return network;
}

// An invalid variant, which is the setting's default, converts to false: as long as the user has
// not answered, there is no consent.
bool AnalyticsHandler::hasConsent() const
{
    return consent && consent->value().toBool();
}

void AnalyticsHandler::initialize()
{
    if (hasConsent())
        fetchConfig(false);
    // Connected even without consent, so that a configuration fetched later in the run still leads
    // to startup. The request above cannot finish before control returns to the event loop, so
    // connecting after it misses nothing. The unique connection keeps a repeated call from sending
    // the start-up events twice.
    connect(this, &AnalyticsHandler::configFetched, this, &AnalyticsHandler::startup, Qt::UniqueConnection);
}

// Asks the web service for the configuration, which handleConfigReply stores. With wait set, the
// call returns once the reply has been handled or the wait has run out, so the caller must check
// configReceived afterwards.
void AnalyticsHandler::fetchConfig(bool wait)
{
    const QUrl address = makerServiceUrl(QStringLiteral("stats.php"));
    if (address.isEmpty()) {
        if (!notConfiguredLogged)
            qInfo().noquote() << "Usage statistics are not configured: no web address is set, nothing is sent.";
        // Said once per run: configReceived stays false without an address, so each later batch
        // comes through here again.
        notConfiguredLogged = true;
        return;
    }
    QNetworkRequest request(address);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    QNetworkReply* reply = NetworkRequestGuard::get(networkManager(), request);
    limitReplySize(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { handleConfigReply(reply); });
    if (wait)
        waitFor(reply);
}

void AnalyticsHandler::handleConfigReply(QNetworkReply* reply)
{
    // Requested before the first return so that every path releases the reply. The deletion is
    // deferred because this runs inside the reply's own signal.
    reply->deleteLater();
    const std::optional<QJsonObject> reading =
        readConfigReply(reply, QStringLiteral("AnalyticsHandler::fetchConfig"), QStringLiteral("analytics"));
    // An unusable reply leaves the earlier configuration, if there was one, as it was.
    if (!reading)
        return;
    const QJsonObject& config = *reading;
    // A missing key or one of the wrong type falls back to the cautious value: statistics stay
    // off. A batch size of 0 makes queueEvent send each event by itself.
    statisticsEnabled = config.value(QStringLiteral("statistics_enabled")).toBool(false);
    siteId = config.value(QStringLiteral("site_id")).toInt(0);
    siteUrl = QUrl(config.value(QStringLiteral("site_url")).toString());
    trackerUrl = QUrl(config.value(QStringLiteral("tracker_url")).toString());
    batch = config.value(QStringLiteral("batch_size")).toInt(0);
    // Must be set before the signal: startup runs directly from it and calls doBulkRequest, which
    // would otherwise fetch the configuration again and drop the start-up events.
    configReceived = true;
    Q_EMIT configFetched();
}

// Blocks the caller in a nested event loop until the reply finishes or replyWaitMs has passed.
// Timers and other network replies are still handled meanwhile, so members may have changed on
// return. A reply that outlasts the wait is not aborted here; it runs on under its guard's own
// deadline of 30 seconds.
void AnalyticsHandler::waitFor(QNetworkReply* reply)
{
    // A finished reply does not emit its signal again, so the loop would sit out the full timeout.
    if (reply->isFinished())
        return;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    // A coarse timer may end the wait up to a twentieth early.
    timeout.setTimerType(Qt::PreciseTimer);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Connected after the reply's handler, so the wait ends once the reply has been handled. Only
    // this reply ends it: another one finishing meanwhile (the start-up batch) must not cut the
    // wait for this one short.
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timeout.start(replyWaitMs);
    // The window may be closing: input waits, so that nothing starts a second close meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!reply->isFinished())
        ++timedOutWaitCount;
}

// Builds one event from the shared base items plus category, action, name and value. The site id
// is left out, since it may not be known yet; bulkRequestBody adds it at sending.
QUrlQuery AnalyticsHandler::createEventQuery(const QString& eventCategory, const QString& eventAction,
                                             const QString& eventName, qint64 value)
{
    // Built at the first event and copied for each one; the id has been set by the constructor.
    if (baseQuery.isEmpty()) {
        baseQuery.addQueryItem(QStringLiteral("rec"), QStringLiteral("1"));
        baseQuery.addQueryItem(QStringLiteral("_id"), id);
    }
    QUrlQuery event = baseQuery;
    SOFT_ASSERT(!eventCategory.isEmpty(), QStringLiteral("Tracking category must be set!"));
    event.addQueryItem(QStringLiteral("e_c"), itemValue(eventCategory));
    SOFT_ASSERT(!eventAction.isEmpty(), QStringLiteral("Tracking action must be set!"));
    event.addQueryItem(QStringLiteral("e_a"), itemValue(eventAction));
    event.addQueryItem(QStringLiteral("e_n"), eventName.isEmpty() ? QStringLiteral("empty") : eventName);
    event.addQueryItem(QStringLiteral("e_v"), decimal(value));
    return event;
}

// Adds an event and sends the whole list once it holds more than batch events: with a batch size
// of 20, the 21st event sends all 21.
void AnalyticsHandler::queueEvent(const QUrlQuery& event)
{
    QList<QUrlQuery> full;
    {
        const QMutexLocker lock(&mutex);
        pending.append(event);
        if (pending.size() > batch) {
            // Taken out under the lock and sent after it is released, so that other threads can go
            // on counting while the request is made, and no event is sent by two callers.
            full = pending;
            pending.clear();
        }
    }
    if (!full.isEmpty())
        doBulkRequest(full, false);
}

QByteArray AnalyticsHandler::bulkRequestBody(const QList<QUrlQuery>& events) const
{
    QJsonArray requests;
    const QString site = decimal(siteId);
    // Copied on purpose: the site id goes into the copy, and the caller's events stay without it.
    // For site 7 an event ends in "&idsite=7".
    for (QUrlQuery event : events) {
        event.addQueryItem(QStringLiteral("idsite"), site);
        requests.append(QString(QLatin1Char('?') + event.toString(QUrl::FullyEncoded)));
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("requests"), requests}}).toJson(QJsonDocument::Indented);
}

// Posts the events in one request if consent and configuration allow it, and otherwise drops them;
// nothing is put back into the pending list. With wait set it may block twice, for the
// configuration and for the post, about 10 seconds at most.
void AnalyticsHandler::doBulkRequest(const QList<QUrlQuery>& events, bool wait)
{
    if (!hasConsent() || (configReceived && !statisticsEnabled))
        return;
    if (!configReceived) {
        // Without a configuration there is no tracker to send to: these events are lost unless
        // the caller can wait for it.
        fetchConfig(wait);
        // After a wait, handleConfigReply has already filled in the tracker address and site id.
        // Without one the fetch has only begun, and it serves later events.
        if (!wait || !configReceived || !statisticsEnabled)
            return;
    }

    QNetworkRequest request(trackerUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    const QByteArray body = bulkRequestBody(events);
    qDebug().noquote() << "Sending analytics values:" << body;
    QNetworkReply* reply = NetworkRequestGuard::post(networkManager(), request, body);
    // Its body is never read, but kept until the reply ends.
    limitReplySize(reply);
    connect(reply, &QNetworkReply::finished, this, [reply] {
        if (reply->error() != QNetworkReply::NoError)
            qDebug().noquote() << "AnalyticsHandler::doBulkRequest: " + reply->errorString();
        reply->deleteLater();
    });
    if (wait)
        waitFor(reply);
}

// Adds to one of the three counters of a key: 0 is a shortcut, 1 a global shortcut and 2
// everything else. Other trigger types are ignored.
void AnalyticsHandler::countAction(const QString& key, int triggerType, int count)
{
    if (triggerType < 0 || triggerType > 2)
        return;
    const QMutexLocker lock(&mutex);
    // Creates zeroed counters at a key's first use. The reference may be used only under the lock,
    // since another insertion can move the entries.
    ActionUsage& usage = actionUsage[key];
    (triggerType == 0 ? usage.shortcut : triggerType == 1 ? usage.globalShortcut : usage.interface) += count;
}

ActionUsage AnalyticsHandler::usage(const QString& key) const
{
    const QMutexLocker lock(&mutex);
    // An unknown key yields zero counts and, unlike the subscript operator, adds no entry.
    return actionUsage.value(key);
}

QList<QUrlQuery> AnalyticsHandler::pendingEvents() const
{
    const QMutexLocker lock(&mutex);
    return pending;
}

void AnalyticsHandler::actionCreated(Action* action)
{
    // Only customizable actions are followed.
    if (!action || !action->flags().testFlag(Action::Customizable))
        return;
    if (action->property("analyticsBlacklist").toBool())
        return;
    // With this object as context, the connection ends when either side goes, so the captured
    // action is still there when the handler runs.
    connect(action, &QAction::triggered, this, [this, action] { actionTriggered(action); });
    connect(action, &Action::continuousBegin, this, [this, action] { actionTriggered(action); });
}

void AnalyticsHandler::actionTriggered(Action* action)
{
    // The mark may come only after the action was made (its maker sets it on the returned action).
    if (action->property("analyticsBlacklist").toBool())
        return;
    countAction(actionPath(action), action->triggerSource(), 1);
}

// Builds the usage key from the title of the window that holds the action, its category and its
// name. Category "Edit" and name "Crop" give "Edit/Crop", or "Main/Edit/Crop" in a window whose
// originalTitle is "Main".
QString AnalyticsHandler::actionPath(const Action* action)
{
    QString title;
    // Parents may be plain objects; the first widget among them decides, even if its window
    // carries no title.
    for (QObject* parent = action->parent(); parent; parent = parent->parent()) {
        if (parent->isWidgetType()) {
            title = static_cast<QWidget*>(parent)->window()->property("originalTitle").toString();
            break;
        }
    }
    const QString core = action->category().sourceText + QLatin1Char('/') + action->name();
    return title.isEmpty() ? core : title + QLatin1Char('/') + core;
}

// Names the range a value falls in, the lower bound included and the upper one not. With
// countBuckets, 0 gives "<1", 5 and 7 give "5-10", and 1000 or more gives ">1000".
QString AnalyticsHandler::bucketLabel(qint64 value, const BucketTable& table)
{
    for (qsizetype i = 0; i < table.size(); ++i) {
        if (table.at(i).second > value)
            return i == 0 ? QString(QLatin1Char('<') + table.at(i).first)
                          : QString(table.at(i - 1).first + QLatin1Char('-') + table.at(i).first);
    }
    return table.isEmpty() ? QString() : QString(QLatin1Char('>') + table.last().first);
}

QString AnalyticsHandler::countBucket(qint64 count)
{
    return bucketLabel(count, countBuckets);
}

// Records which button closed a dialog, as an event with the title as its action and the button as
// its name; dialogs without a title are not counted.
void AnalyticsHandler::confirm(const QString& title, const QString& button)
{
    if (title.isEmpty())
        return;
    queueEvent(createEventQuery(QStringLiteral("confirm"), title, button, 1));
}

// Queues one event per distinct error code found in the error and its nested causes, with the
// number of occurrences as its value. An error A with the details B, C and B yields A 1, B 2 and C
// 1.
void AnalyticsHandler::error(const Error& error)
{
    // In the order the codes first occur; a long chain of causes is walked without recursion.
    QList<QString> order;
    QHash<QString, qint64> counts;
    QList<const Error*> stack{&error};
    while (!stack.isEmpty()) {
        const Error* current = stack.takeLast();
        const QString name = current->codeName();
        if (!counts.contains(name))
            order.append(name);
        ++counts[name];
        // Pushed from last to first, so that the first detail is taken next and the codes come in
        // reading order.
        for (qsizetype i = current->details().size() - 1; i >= 0; --i)
            stack.append(&current->details().at(i));
    }
    for (const QString& name : order)
        queueEvent(createEventQuery(QStringLiteral("error"), QStringLiteral("error"), name, counts.value(name)));
}

// Queues the figures of a scene, each under its own action below the prefix. The name holds the
// range and the value the exact number: a duration of 1500 is named "1s-2s".
void AnalyticsHandler::sceneStatistics(const SceneStatistics& statistics, const QString& prefix)
{
    const QString scene = QStringLiteral("scene");
    queueEvent(createEventQuery(scene, prefix + QStringLiteral("/duration"),
                                bucketLabel(statistics.duration, durationBuckets), statistics.duration));
    queueEvent(createEventQuery(scene, prefix + QStringLiteral("/nofImages"), countBucket(statistics.images),
                                statistics.images));
    queueEvent(createEventQuery(scene, prefix + QStringLiteral("/nofNotes"), countBucket(statistics.notes),
                                statistics.notes));
    queueEvent(createEventQuery(scene, prefix + QStringLiteral("/nofGroups"), countBucket(statistics.groups),
                                statistics.groups));
    queueEvent(createEventQuery(scene, prefix + QStringLiteral("/nofDraws"), countBucket(statistics.drawings),
                                statistics.drawings));
    // Without a cache on disk there is no event at all, rather than one in the lowest range.
    if (statistics.cacheDiskSize > 0)
        queueEvent(createEventQuery(scene, prefix + QStringLiteral("/cacheDiskSize"),
                                    bucketLabel(statistics.cacheDiskSize, cacheSizeBuckets),
                                    statistics.cacheDiskSize));
}

// Runs when a configuration has arrived and sends its events directly, past the pending list, so
// they do not wait for a batch to fill.
void AnalyticsHandler::startup()
{
    const QString session = QStringLiteral("session");
    QList<QUrlQuery> events;
    events.append(createEventQuery(session, QStringLiteral("startup"), QStringLiteral("startup"), 1));
    events.append(createEventQuery(session, QStringLiteral("threads"), decimal(QThread::idealThreadCount()), 1));
    if (settingsHandler) {
        const QHash<QString, QList<Setting*>> settings = settingsHandler->allSettings();
        for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
            // The first setting stands for all that share the key; an empty list gives null, which
            // is skipped below.
            const Setting* setting = it.value().value(0);
            // Private settings, settings of one window and untouched defaults say nothing of use.
            if (!setting || setting->storage() == 0 || setting->isDefault() || setting->isPrivate())
                continue;
            events.append(createEventQuery(QStringLiteral("setting"), it.key(), variantToString(setting->value()), 1));
        }
    }
    const int others = localServer.otherInstanceCount();
    if (others > 0)
        events.append(createEventQuery(session, QStringLiteral("multi-instance"), decimal(others), 1));
    doBulkRequest(events, false);
}

// Turns the action counts into events, adds the length of the run and sends everything still
// pending, waiting for the reply because the program is about to end.
void AnalyticsHandler::shutdown()
{
    const QString session = QStringLiteral("session");
    QList<QUrlQuery> events;
    {
        // Released before the sending: the wait there runs an event loop, whose handlers may queue
        // or count something and need this mutex.
        const QMutexLocker lock(&mutex);
        pending.append(createEventQuery(session, QStringLiteral("shutdown"), QStringLiteral("shutdown"), 1));
        for (auto it = actionUsage.cbegin(); it != actionUsage.cend(); ++it) {
            const ActionUsage& usage = it.value();
            const QList<QPair<QString, int>> counters = {{QStringLiteral("shortcut"), usage.shortcut},
                                                         {QStringLiteral("global shortcut"), usage.globalShortcut},
                                                         {QStringLiteral("interface"), usage.interface}};
            for (const auto& counter : counters) {
                // Kinds that were not used are left out: 3 shortcuts and 1 menu click make two
                // events, with the values 3 and 1.
                if (counter.second > 0)
                    pending.append(createEventQuery(QStringLiteral("actions"), it.key(), counter.first, counter.second));
            }
        }
        // Measured by the wall clock: a run of 5400 seconds is named "1h-2h", and a clock set back
        // past the start gives a negative number, named "<1min".
        const qint32 seconds = qint32(startTime.secsTo(QDateTime::currentDateTime()));
        pending.append(createEventQuery(session, QStringLiteral("duration"), bucketLabel(seconds, runLengthBuckets),
                                        seconds));
        events = pending;
    }
    doBulkRequest(events, true);
}

#include "moc_AnalyticsHandler.cpp"
