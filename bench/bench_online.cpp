// The usage statistics: building the bulk body of 10,000 events (time per event), and the wall
// time of the shutdown batch against a service that never answers (at most 5 s per reply, twice
// when the configuration comes late), a refused port and no web address at all (the last two
// must not hold up closing the window).
#include "BenchTempRoot.h"
#include "BenchTiming.h"
#include "helper_StatsServer.h"

#include "core/Setting.h"
#include "online/AnalyticsHandler.h"
#include "transfer/LocalServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int eventCount = 10000;

double bulkBodyMicrosecondsPerEvent(AnalyticsHandler& handler)
{
    QList<QUrlQuery> events;
    events.reserve(eventCount);
    for (int i = 0; i < eventCount; ++i)
        events.append(handler.createEventQuery(QStringLiteral("actions"),
                                               QStringLiteral("Brimlow/Edit/Action number %1").arg(i),
                                               QStringLiteral("shortcut"), i));
    QList<double> rounds;
    qsizetype size = 0;
    for (int round = 0; round < 5; ++round)
        rounds << microsecondsPer(1, [&](int) { size = handler.bulkRequestBody(events).size(); }) / eventCount;
    std::sort(rounds.begin(), rounds.end());
    std::printf("bulk body of %d events: %lld bytes\n", eventCount, static_cast<long long>(size));
    return rounds.at(rounds.size() / 2);
}

// Milliseconds of the shutdown batch, consent given, for the maker's address given.
qint64 shutdownMilliseconds(LocalServer& server, const QString& webAddress)
{
    Setting address(QStringLiteral("WebAddress"), QString(), 2, 0, QStringLiteral("General Settings"));
    address.setValue(webAddress);
    AnalyticsHandler handler(server, nullptr);
    handler.countAction(QStringLiteral("LoadSource/Dropped"), 2, 3);
    QElapsedTimer clock;
    clock.start();
    handler.shutdown();
    return clock.elapsed();
}

// The median of five shutdowns.
qint64 medianShutdownMilliseconds(LocalServer& server, const QString& webAddress)
{
    QList<qint64> rounds;
    for (int round = 0; round < 5; ++round)
        rounds << shutdownMilliseconds(server, webAddress);
    std::sort(rounds.begin(), rounds.end());
    return rounds.at(rounds.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchTempRoot root;
    QThreadPool pool;
    LocalServer server(pool);
    Setting consent(QStringLiteral("AllowAnalytics"), QVariant(), 2, 1, QStringLiteral("Analytics Settings"));
    consent.setValue(true);

    {
        AnalyticsHandler handler(server, nullptr);
        std::printf("bulk body: %.3f us per event\n", bulkBodyMicrosecondsPerEvent(handler));
    }

    StatsServer stalled;
    stalled.add(QStringLiteral("/stats.php"), "{}", 200, -1);
    std::printf("shutdown, service never answers: %lld ms\n",
                static_cast<long long>(shutdownMilliseconds(server, stalled.base())));

    StatsServer stalledTracker;
    stalledTracker.add(QStringLiteral("/stats.php"), statsConfig(stalledTracker.base(), true, 1, 100));
    stalledTracker.add(QStringLiteral("/track"), "{}", 200, -1);
    std::printf("shutdown, tracker never answers: %lld ms\n",
                static_cast<long long>(shutdownMilliseconds(server, stalledTracker.base())));

    // The longest close: the configuration comes just before its wait ends, then the tracker
    // keeps the batch.
    StatsServer slowThenStalled;
    slowThenStalled.add(QStringLiteral("/stats.php"), statsConfig(slowThenStalled.base(), true, 1, 100), 200, 4800);
    slowThenStalled.add(QStringLiteral("/track"), "{}", 200, -1);
    std::printf("shutdown, late configuration and a tracker that never answers: %lld ms (2 x 5000 at most)\n",
                static_cast<long long>(shutdownMilliseconds(server, slowThenStalled.base())));

    const QString refused = QStringLiteral("http://127.0.0.1:%1").arg(StatsServer::refusedPort());
    std::printf("shutdown, refused port: %lld ms, median of 5 (under 50 expected)\n",
                static_cast<long long>(medianShutdownMilliseconds(server, refused)));
    std::printf("shutdown, no web address: %lld ms, median of 5 (under 50 expected)\n",
                static_cast<long long>(medianShutdownMilliseconds(server, QString())));
    return 0;
}
