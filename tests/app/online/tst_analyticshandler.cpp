// The statistics client against a responder on 127.0.0.1: consent, the anonymous id, the remote
// configuration, batches and their body, and the bounded waits when the service misbehaves.
#include "helper_OnlineFixture.h"

#include "core/SoftAssert.h"
#include "online/AnalyticsHandler.h"
#include "online/OnlineRequest.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString statsPath = QStringLiteral("/stats.php");
const QString trackPath = QStringLiteral("/track");

// Keeps the order of the events and puts an empty string where one has no action, so positions in
// the result match positions in the batch.
QStringList actionsOf(const QList<QUrlQuery>& events)
{
    QStringList actions;
    for (const QUrlQuery& event : events)
        actions << event.queryItemValue(QStringLiteral("e_a"));
    return actions;
}

} // namespace

// The tests follow one pattern: start() prepares the responder and the handler, the test drives
// the handler, and the requests recorded by the responder are compared. Sending is asynchronous,
// so the QTRY macros run the event loop until a request is there; plain comparisons follow calls
// that have waited themselves.
class TestAnalyticsHandler : public QObject
{
    Q_OBJECT

private:
    OnlineFixture fixture;
    std::unique_ptr<AnalyticsHandler> handler;
    // Filled by the hook that init() installs, so that a test can compare the exact texts of
    // failed asserts.
    QStringList asserts;

    // A run with the address of the responder and the consent given.
    AnalyticsHandler* start(const QVariant& consent, const QByteArray& config = QByteArray())
    {
        // isNull() tells "no configuration given" from "an empty body": without the argument the
        // path is not registered at all, while a body that is empty but not null would be.
        if (!config.isNull())
            fixture.server->add(statsPath, config);
        fixture.server->add(trackPath, "{}");
        // The replies are registered before the run starts and the handler is built, so a request
        // finds them however early it comes. initialize() is left to the test, since some check
        // what happens without it.
        fixture.start(fixture.server->base(), consent);
        handler = std::make_unique<AnalyticsHandler>(*fixture.localServer, nullptr);
        return handler.get();
    }

    // Events named by their number, from the first number on.
    void queue(int count, int first = 0)
    {
        // The number goes into both the name and the value. queue(100) makes the events 0 to 99,
        // and queue(1, 100) continues with the event 100, which lets a test see from the first and
        // last name whether a batch is complete.
        for (int i = first; i < first + count; ++i)
            handler->queueEvent(handler->createEventQuery(QStringLiteral("test"), QStringLiteral("event"),
                                                          QString::number(i), i));
    }

    QList<StatsServer::Request> tracked() const { return fixture.server->requestsTo(trackPath); }

private Q_SLOTS:
    void init()
    {
        asserts.clear();
        // The hook captures this object, so cleanup() has to remove it again; it does so last,
        // which keeps asserts raised while the handler and the fixture are taken down in the list.
        setAssertHook([this](const QString& text) { asserts << text; });
        QVERIFY(fixture.setUp());
    }

    void cleanup()
    {
        handler.reset();
        fixture.tearDown();
        setAssertHook(nullptr);
    }

    void clientIdMadeOnceAndKept()
    {
        start(QVariant());
        const QString id = handler->clientId();
        // The id is sixteen lowercase hexadecimal digits, and it is stored as soon as it has been
        // asked for, as the next comparison shows.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(id).hasMatch(), qPrintable(id));
        QCOMPARE(fixture.settings.stored(QStringLiteral("Analytics Settings/AnalyticsClientId")).toString(), id);

        // The handler goes before restart(), being tied to the run that ends there. The new one
        // can match the old id only by reading it from the stored settings.
        handler.reset();
        fixture.restart();
        handler = std::make_unique<AnalyticsHandler>(*fixture.localServer, nullptr);
        QCOMPARE(handler->clientId(), id);
    }

    void withoutConsentNothingLeaves_data()
    {
        QTest::addColumn<QVariant>("consent");
        // An invalid QVariant stands for a question never answered, which is distinct from a
        // stored false; both must keep the program silent.
        QTest::newRow("never answered") << QVariant();
        QTest::newRow("refused") << QVariant(false);
    }

    void withoutConsentNothingLeaves()
    {
        QFETCH(QVariant, consent);
        LogRecorder log;
        // The service is ready and its configuration enables statistics, so the missing consent is
        // the one thing that can hold the requests back.
        start(consent, statsConfig(fixture.server->base(), true, 1, 100));
        handler->initialize();
        // Built and queued all the same, and dropped once the batch is full.
        queue(100);
        // A configured batch size of 100 is not what fills the queue past its limit: 100 events
        // stay, and the next one empties it. fullBatchSendsAllItsEvents() shows the same limit
        // with consent, where the events are sent instead.
        QCOMPARE(handler->pendingEvents().size(), 100);
        queue(1);
        QCOMPARE(handler->pendingEvents().size(), 0);
        queue(3);
        handler->sceneStatistics(SceneStatistics{}, QStringLiteral("saving"));
        handler->shutdown();
        // Nothing sent, so nothing waited for.
        QCOMPARE(handler->timedOutWaits(), 0);
        // With the handler gone and the pending events processed, a request that had merely been
        // delayed gets its chance to show up before the count is taken. The count covers the
        // configuration path as well as the batches.
        handler.reset();
        QCoreApplication::processEvents();
        QCOMPARE(fixture.server->requestCount(), 0);
        QCOMPARE(log.count(QStringLiteral("Sending analytics values:")), 0);
    }

    void consentFetchesConfigurationAndSendsStartup()
    {
        start(true, statsConfig(fixture.server->base(), true, 3, 100));
        QSignalSpy fetched(handler.get(), &AnalyticsHandler::configFetched);
        handler->initialize();
        QTRY_COMPARE(tracked().size(), 1);
        QCOMPARE(fetched.size(), 1);

        const QList<StatsServer::Request> configRequests = fixture.server->requestsTo(statsPath);
        QCOMPARE(configRequests.size(), 1);
        QCOMPARE(configRequests.first().method, QByteArray("GET"));
        // The configuration is asked for without any query items, so the client id does not travel
        // with this request.
        QCOMPARE(configRequests.first().query, QString());
        QCOMPARE(configRequests.first().headers.value("user-agent"), userAgent().toUtf8());

        const StatsServer::Request bulk = tracked().first();
        QCOMPARE(bulk.method, QByteArray("POST"));
        QCOMPARE(bulk.headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(bulk.headers.value("user-agent"), userAgent().toUtf8());
        const QList<QUrlQuery> events = bulkEvents(bulk.body);
        // Only the first two actions are compared, since changed settings may follow them in the
        // start-up batch.
        QCOMPARE(actionsOf(events).mid(0, 2), (QStringList{QStringLiteral("startup"), QStringLiteral("threads")}));
        QCOMPARE(events.at(1).queryItemValue(QStringLiteral("e_n")), QString::number(QThread::idealThreadCount()));
        for (const QUrlQuery& event : events) {
            // The id is put into the event when it is built, while the site number, 3 here, comes
            // from the configuration and is added when the batch is sent.
            QCOMPARE(event.queryItemValue(QStringLiteral("_id")), handler->clientId());
            QCOMPARE(event.queryItemValue(QStringLiteral("idsite")), QStringLiteral("3"));
        }
        // The start-up batch went alone: the queue was neither used nor changed.
        QVERIFY(handler->pendingEvents().isEmpty());
        QCOMPARE(fixture.server->requestsTo(statsPath).size(), 1);
    }

    void everyConfigurationReplySendsStartup()
    {
        start(true, statsConfig(fixture.server->base(), true, 3, 100));
        handler->initialize();
        // initialize() has already asked for the configuration, and false means that this second
        // request is not waited for. Two replies arrive, so two start-up batches are expected.
        handler->fetchConfig(false);
        QTRY_COMPARE(tracked().size(), 2);
        for (const StatsServer::Request& bulk : tracked())
            QCOMPARE(actionsOf(bulkEvents(bulk.body)).value(0), QStringLiteral("startup"));
    }

    void fullBatchSendsAllItsEvents()
    {
        start(true, statsConfig(fixture.server->base(), true, 3, 100));
        handler->initialize();
        // The start-up batch is awaited first, so that it is certain to be the request at index 0
        // and the full batch the one at index 1.
        QTRY_COMPARE(tracked().size(), 1);
        queue(100);
        QCOMPARE(handler->pendingEvents().size(), 100);
        // The event that exceeds the limit is part of the batch it sets off: 100 waiting events
        // and this one make 101, named 0 to 100.
        queue(1, 100);
        QVERIFY(handler->pendingEvents().isEmpty());
        QTRY_COMPARE(tracked().size(), 2);
        const QList<QUrlQuery> events = bulkEvents(tracked().at(1).body);
        QCOMPARE(events.size(), 101);
        QCOMPARE(events.first().queryItemValue(QStringLiteral("e_n")), QStringLiteral("0"));
        QCOMPARE(events.last().queryItemValue(QStringLiteral("e_n")), QStringLiteral("100"));
    }

    void fullBatchBeforeConfigurationIsDropped()
    {
        start(true, statsConfig(fixture.server->base(), true, 3, 100));
        // No initialize: nothing has asked for the configuration yet.
        queue(101);
        QVERIFY(handler->pendingEvents().isEmpty());
        // Nothing but the overflowing queue can have asked for the configuration here, so its
        // arrival shows that a full batch without one requests it, once, while its events are
        // lost.
        QTRY_VERIFY(handler->isConfigReceived());
        QCOMPARE(fixture.server->requestsTo(statsPath).size(), 1);
        // The next full batch goes out; the dropped one never does.
        queue(101);
        // The single request holds the 101 events, so no start-up batch came before it: that batch
        // depends on initialize(), which this test leaves out.
        QTRY_COMPARE(tracked().size(), 1);
        QCOMPARE(bulkEvents(tracked().first().body).size(), 101);
        QCoreApplication::processEvents();
        QCOMPARE(tracked().size(), 1);
    }

    void disabledStatisticsSendNothing()
    {
        LogRecorder log;
        // The batch size of 1 makes the five events below overflow the queue more than once, so a
        // handler that ignored the disabled flag would send before shutdown() is even reached.
        start(true, statsConfig(fixture.server->base(), false, 3, 1));
        handler->initialize();
        QTRY_VERIFY(handler->isConfigReceived());
        queue(5);
        handler->shutdown();
        QCoreApplication::processEvents();
        QCOMPARE(log.count(QStringLiteral("Sending analytics values:")), 0);
        QCOMPARE(tracked().size(), 0);
        QCOMPARE(fixture.server->requestsTo(statsPath).size(), 1);
    }

    void bulkBodyOfTwoEvents()
    {
        // A fixed id replaces the random one, as the body is compared byte for byte.
        fixture.settings.store(QStringLiteral("Analytics Settings/AnalyticsClientId"), QStringLiteral("0123456789abcdef"));
        start(true, statsConfig(fixture.server->base(), true, 7, 1));
        // With true the call returns after the reply has been handled, which is why the next line
        // can check without waiting. The configuration must be there before events are queued, or
        // the full batch would be dropped.
        handler->fetchConfig(true);
        QVERIFY(handler->isConfigReceived());
        handler->confirm(QStringLiteral("Save changes?"), QStringLiteral("Don't save & quit"));
        // The batch size is 1, so this second event exceeds it and sends both. Its value lies
        // below the 32-bit range and has to come out unrounded.
        handler->queueEvent(handler->createEventQuery(QStringLiteral("scene"), QStringLiteral("loading/cacheDiskSize"),
                                                      QStringLiteral(">10gb"), -10737418240LL));
        QTRY_COMPARE(tracked().size(), 1);
        // Spaces, the ampersand and the greater-than sign are percent-encoded, as in
        // "Don't%20save%20%26%20quit"; a raw ampersand would split the name into two items. The
        // question mark, apostrophe and slash stay as they are.
        const QByteArray expected = "{\n"
                                    "    \"requests\": [\n"
                                    "        \"?rec=1&_id=0123456789abcdef&e_c=confirm&e_a=Save%20changes?"
                                    "&e_n=Don't%20save%20%26%20quit&e_v=1&idsite=7\",\n"
                                    "        \"?rec=1&_id=0123456789abcdef&e_c=scene&e_a=loading/cacheDiskSize"
                                    "&e_n=%3E10gb&e_v=-10737418240&idsite=7\"\n"
                                    "    ]\n"
                                    "}\n";
        QCOMPARE(tracked().first().body, expected);
    }

    // The items are those of a single event before sending, so idsite is absent. An empty name is
    // replaced by "empty"; an empty category or action raises an assert and stays empty in the
    // result.
    void eventItems_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QStringList>("asserted");
        const QString id = QStringLiteral("rec=1&_id=0123456789abcdef&");
        QTest::newRow("plain") << "scene" << "saving/nofImages" << "1-2" << qint64(1)
                               << id + "e_c=scene&e_a=saving/nofImages&e_n=1-2&e_v=1" << QStringList();
        QTest::newRow("empty name") << "confirm" << "Question" << QString() << qint64(1)
                                    << id + "e_c=confirm&e_a=Question&e_n=empty&e_v=1" << QStringList();
        QTest::newRow("negative value") << "a" << "b" << "c" << qint64(-42) << id + "e_c=a&e_a=b&e_n=c&e_v=-42"
                                        << QStringList();
        // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold: a detour
        // through floating point would turn the last digit into 2.
        QTest::newRow("beyond 32 bits") << "a" << "b" << "c" << qint64(9007199254740993LL)
                                        << id + "e_c=a&e_a=b&e_n=c&e_v=9007199254740993" << QStringList();
        QTest::newRow("empty category") << QString() << "b" << "c" << qint64(1) << id + "e_c=&e_a=b&e_n=c&e_v=1"
                                        << QStringList{"Assert (!eventCategory.isEmpty()): Tracking category must be set!"};
        QTest::newRow("empty action") << "a" << QString() << "c" << qint64(1) << id + "e_c=a&e_a=&e_n=c&e_v=1"
                                      << QStringList{"Assert (!eventAction.isEmpty()): Tracking action must be set!"};
    }

    void eventItems()
    {
        QFETCH(QString, category);
        QFETCH(QString, action);
        QFETCH(QString, name);
        QFETCH(qint64, value);
        QFETCH(QStringList, asserted);
        fixture.settings.store(QStringLiteral("Analytics Settings/AnalyticsClientId"), QStringLiteral("0123456789abcdef"));
        start(QVariant());
        // Has to come before the call that logs the message. Qt Test also fails the test if an
        // expected message never arrives, so it is announced just for the rows with an assert.
        if (!asserted.isEmpty())
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Assert")));
        // The event is built all the same.
        QTEST(handler->createEventQuery(category, action, name, value).toString(QUrl::FullyEncoded), "items");
        QCOMPARE(asserts, asserted);
    }

    // The configuration service failing in each way: nothing is sent, and the wait at shutdown
    // ends with the reply, or after 5 s for a service that never answers.
    void configurationFaults_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("delay");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("logged");
        QTest::newRow("server error") << 500 << QByteArray("<html>Internal error</html>") << 0 << false
                                      << "AnalyticsHandler::fetchConfig: the request failed: ";
        QTest::newRow("not JSON") << 200 << QByteArray("{\"statistics_enabled\": tru") << 0 << false
                                  << "Failed parsing analytics config json:";
        QTest::newRow("empty body") << 200 << QByteArray("") << 0 << false << "Failed parsing analytics config json:";
        QTest::newRow("refused port") << 200 << QByteArray() << 0 << true << "AnalyticsHandler::fetchConfig: ";
        // A delay of -1 keeps the reply back for good. The empty log text marks this row for the
        // branch that expects the wait to time out.
        QTest::newRow("never answers") << 200 << QByteArray("{}") << -1 << false << QString();
        QByteArray oversized = statsConfig(QStringLiteral("http://127.0.0.1:1"), true, 1, 0);
        // The body is a valid configuration padded with spaces, which JSON permits, to one byte
        // over the bound. A parser would accept it, so the size is the only reason left to refuse
        // it.
        oversized.append(QByteArray(maxReplyBytes + 1 - oversized.size(), ' '));
        QTest::newRow("larger than the bound") << 200 << oversized << 0 << false
                                               << "AnalyticsHandler::fetchConfig: the analytics config is larger than "
                                                  "1048576 bytes; it was not read.";
    }

    void configurationFaults()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, delay);
        QFETCH(bool, refused);
        QFETCH(QString, logged);
        LogRecorder log;
        fixture.server->add(statsPath, body, status, delay);
        fixture.server->add(trackPath, "{}");
        // The refused row points the client at a port where nothing listens, so the fixture's own
        // responder must record no request; the last comparison expects 0 for it and 1 otherwise.
        const QString base = refused ? QStringLiteral("http://127.0.0.1:%1").arg(StatsServer::refusedPort())
                                     : fixture.server->base();
        fixture.start(base, true);
        handler = std::make_unique<AnalyticsHandler>(*fixture.localServer, nullptr);
        QSignalSpy fetched(handler.get(), &AnalyticsHandler::configFetched);
        QElapsedTimer clock;
        clock.start();
        // initialize() is not called, so shutdown() itself has to ask for the configuration and
        // wait for the outcome. This is the wait that the clock measures.
        handler->shutdown();
        const qint64 waited = clock.elapsed();
        if (!logged.isEmpty()) {
            // Handled, and the wait ended with it rather than after the 5 s that a reply which
            // never comes is given.
            QCOMPARE(log.count(logged), 1);
            QCOMPARE(handler->timedOutWaits(), 0);
        } else {
            // The 5 s a reply is given, and then no longer: the one request below had its wait.
            QCOMPARE(handler->timedOutWaits(), 1);
            // The lower limit leaves half a second of slack below the 5 s for timer inaccuracy,
            // and the wide upper one keeps a busy machine from failing the test while still
            // catching a wait without end.
            QVERIFY2(waited >= 4500 && waited < 60000, qPrintable(QString::number(waited)));
        }
        // One message under this prefix means that a failed request is reported once, with no
        // second complaint from the same function.
        if (status == 500)
            QCOMPARE(log.count(QStringLiteral("AnalyticsHandler::fetchConfig: ")), 1);
        QVERIFY(!handler->isConfigReceived());
        QCOMPARE(fetched.size(), 0);
        QCOMPARE(tracked().size(), 0);
        QCOMPARE(fixture.server->requestsTo(statsPath).size(), refused ? 0 : 1);
    }

    // The start-up batch's reply may arrive while shutdown waits for its own: the wait goes on
    // until the shutdown batch was answered.
    void shutdownWaitsForItsOwnReply()
    {
        // Consent is refused while initialize() runs, so no configuration is fetched yet, and then
        // granted in the settings directly. shutdown() therefore has to fetch it, and the reply
        // sets off the start-up batch in the middle of the wait.
        start(false, statsConfig(fixture.server->base(), true, 3, 100));
        handler->initialize();
        fixture.settings.settings->setValue(QStringLiteral("Analytics Settings/AllowAnalytics"), true);
        // The shutdown batch is answered after 500 ms and other requests after their usual delay,
        // so the start-up reply is likely to come first. A wait that ended with any reply would
        // return too early.
        fixture.server->delayOf = [](const StatsServer::Request& request, int delay) {
            return request.body.contains("shutdown") ? 500 : delay;
        };
        handler->shutdown();
        QCOMPARE(tracked().size(), 2);
        // Either may have arrived first; both were answered before shutdown returned.
        for (const StatsServer::Request& bulk : tracked()) {
            const QStringList actions = actionsOf(bulkEvents(bulk.body));
            // For two booleans, != is an exclusive or: each batch must hold exactly one of the two
            // actions, so neither batch has swallowed the other.
            QVERIFY(actions.contains(QStringLiteral("startup")) != actions.contains(QStringLiteral("shutdown")));
            QVERIFY(bulk.answered);
        }
    }

    void stalledTrackerEndsTheWait()
    {
        LogRecorder log;
        start(true, statsConfig(fixture.server->base(), true, 3, 100));
        // Replaces the reply that start() registered for this path: the responder takes the batch
        // but never answers it.
        fixture.server->add(trackPath, "{}", 200, -1);
        // Fetched before the clock starts, so the measured time is the wait for the tracker alone.
        // Without initialize() there is no start-up batch either, which leaves one batch to send
        // and one wait to time out.
        handler->fetchConfig(true);
        QVERIFY(handler->isConfigReceived());
        QElapsedTimer clock;
        clock.start();
        handler->shutdown();
        const qint64 waited = clock.elapsed();
        // The 5 s a reply is given, and then no longer: one batch was sent and waited for.
        QCOMPARE(handler->timedOutWaits(), 1);
        QVERIFY2(waited >= 4500 && waited < 60000, qPrintable(QString::number(waited)));
        QCOMPARE(log.count(QStringLiteral("Sending analytics values:")), 1);
        // The shutdown batch reached the service, which kept it.
        QTRY_VERIFY(!tracked().isEmpty());
    }
};

QTEST_MAIN(TestAnalyticsHandler)
#include "tst_analyticshandler.moc"
