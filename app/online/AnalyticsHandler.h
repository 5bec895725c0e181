#pragma once

#include "online/ActionUsage.h"
#include "online/SceneStatistics.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

class Action;
class Error;
class LocalServer;
class QNetworkAccessManager;
class QNetworkReply;
class Setting;

// The opt-in usage statistics: counts how the program is used, turns counts, scene sizes,
// answered questions and shown errors into events, and sends them in batches to the statistics
// service of the maker's web address. Nothing leaves the program unless "AllowAnalytics" is true
// and the service's configuration enables statistics; without a web address no request is made.
class AnalyticsHandler : public QObject
{
    Q_OBJECT

public:
    // Ascending (label, threshold) pairs that turn an exact figure into a coarse label.
    using BucketTable = QList<QPair<QString, qint64>>;

    // Makes the anonymous client id on a first start, whatever the consent.
    AnalyticsHandler(LocalServer& localServer, QObject* parent);
    ~AnalyticsHandler() override;

    // Once, after the consent question: fetches the configuration when consent is given, and
    // sends the start-up batch whenever a configuration arrives.
    void initialize();
    // With wait, returns once the reply was handled or after 5000 ms.
    void fetchConfig(bool wait);
    QUrlQuery createEventQuery(const QString& eventCategory, const QString& eventAction, const QString& eventName,
                               qint64 value);
    // Sends the queue once it holds more than the batch size.
    void queueEvent(const QUrlQuery& event);
    // Sends the events in one request when consent and the configuration allow it; with wait,
    // returns once the reply was handled or after 5000 ms (twice that when the configuration has
    // to be fetched first).
    void doBulkRequest(const QList<QUrlQuery>& events, bool wait);
    // The body of a bulk request: every event with the site id, fully encoded.
    QByteArray bulkRequestBody(const QList<QUrlQuery>& events) const;

    // Adds count to the key's counter of the trigger type (0 shortcut, 1 global shortcut,
    // 2 interface); any other type changes nothing. Any thread.
    void countAction(const QString& key, int triggerType, int count);
    // A confirmation's untranslated title and chosen button (empty when closed without one).
    void confirm(const QString& title, const QString& button);
    // An error shown to the user: one event per code among it and its causes.
    void error(const Error& error);
    // After a successful save ("saving") or scene load ("loading").
    void sceneStatistics(const SceneStatistics& statistics, const QString& prefix);
    // The start-up batch, sent at once on its own.
    void startup();
    // Once, while the window closes: sends the queue with the counters and the length of the
    // run, and waits for it.
    void shutdown();

    static QString bucketLabel(qint64 value, const BucketTable& table);
    static QString countBucket(qint64 count);
    // The window's untranslated title, the action's category and its name.
    static QString actionPath(const Action* action);

    static const BucketTable countBuckets;
    static const BucketTable durationBuckets;
    static const BucketTable cacheSizeBuckets;
    static const BucketTable runLengthBuckets;

    // The counters of one key, zeros when it was never counted.
    ActionUsage usage(const QString& key) const;
    QList<QUrlQuery> pendingEvents() const;
    QString clientId() const { return id; }
    bool isConfigReceived() const { return configReceived; }
    // How many waits for a reply ended because its time ran out rather than with the reply.
    int timedOutWaits() const { return timedOutWaitCount; }
    int batchSize() const { return batch; }

Q_SIGNALS:
    void configFetched();

private:
    void actionCreated(Action* action);
    void actionTriggered(Action* action);
    bool hasConsent() const;
    void handleConfigReply(QNetworkReply* reply);
    // Runs an event loop until the reply has been handled or 5000 ms have passed.
    void waitFor(QNetworkReply* reply);
    // Made on the first request: most starts send none.
    QNetworkAccessManager* networkManager();

    QNetworkAccessManager* network = nullptr;
    QString id;
    QDateTime startTime;
    QList<QUrlQuery> pending;
    QHash<QString, ActionUsage> actionUsage;
    std::unique_ptr<Setting> consent;
    LocalServer& localServer;
    mutable QMutex mutex;
    bool configReceived = false;
    int timedOutWaitCount = 0;
    bool statisticsEnabled = false;
    int siteId = 0;
    QUrl siteUrl;
    QUrl trackerUrl;
    int batch = 100;
    QUrlQuery baseQuery;
    bool notConfiguredLogged = false;
};
