// What the usage statistics report: coarse buckets beside exact figures, scene contents, action
// use by trigger, answered questions, shown errors and the shared settings of the start-up batch.
#include "helper_OnlineFixture.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "online/AnalyticsHandler.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {

// (category, action, name, value) of every event, in order.
QStringList describe(const QList<QUrlQuery>& events)
{
    // Items are read by key, and queryItemValue gives an empty string for an absent one, so a line
    // keeps its three bars whatever the event holds. An event for twelve images reads
    // "scene|loading/nofImages|10-25|12": the coarse label in the third place, the exact figure in
    // the fourth.
    QStringList lines;
    for (const QUrlQuery& event : events) {
        lines << QStringList{event.queryItemValue(QStringLiteral("e_c")), event.queryItemValue(QStringLiteral("e_a")),
                             event.queryItemValue(QStringLiteral("e_n")), event.queryItemValue(QStringLiteral("e_v"))}
                     .join(QLatin1Char('|'));
    }
    return lines;
}

// Filters the lines of describe() by category and sorts them, so that a test can compare a set of
// events without depending on the order in which the handler queued them. Tests that do care about
// the order call describe() directly.
QStringList eventsOfCategory(const QList<QUrlQuery>& events, const QString& category)
{
    QStringList lines;
    for (const QString& line : describe(events)) {
        // The bar belongs to the prefix: without it a category would also match any longer one
        // that begins with the same letters.
        if (line.startsWith(category + QLatin1Char('|')))
            lines << line;
    }
    lines.sort();
    return lines;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so a row starts
// with a new fixture and no handler. A test creates the handler itself, because some need
// settings, actions or replies in place beforehand.
class TestAnalyticsEvents : public QObject
{
    Q_OBJECT

private:
    // Declared before the handler, which is built on the fixture's local server: members are
    // destroyed in reverse order, so the handler goes first here too.
    OnlineFixture fixture;
    std::unique_ptr<AnalyticsHandler> handler;

    // A run without consent: events are built and kept in the queue only.
    void startQuietly()
    {
        // With the consent refused, the tests can read what was built from pendingEvents() and
        // need no reply from a service.
        fixture.start(QString(), false);
        handler = std::make_unique<AnalyticsHandler>(*fixture.localServer, nullptr);
    }

private Q_SLOTS:
    void init() { QVERIFY(fixture.setUp()); }

    void cleanup()
    {
        // The handler was given a reference to the fixture's local server, so it has to be gone
        // before tearDown() takes the fixture apart.
        handler.reset();
        fixture.tearDown();
    }

    // The rows sit on the edges of the buckets. A lower bound belongs to its bucket and an upper
    // one to the next: 9 ms is "<10ms" while 10 ms is already "10ms-100ms", and 999 items are
    // "500-1000" while 1000 are ">1000". A negative count falls into the lowest bucket.
    void buckets_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("no items") << "count" << qint64(0) << "<1";
        QTest::newRow("one item") << "count" << qint64(1) << "1-2";
        QTest::newRow("four items") << "count" << qint64(4) << "2-5";
        QTest::newRow("999 items") << "count" << qint64(999) << "500-1000";
        QTest::newRow("1000 items") << "count" << qint64(1000) << ">1000";
        QTest::newRow("negative count") << "count" << qint64(-3) << "<1";
        QTest::newRow("9 ms") << "duration" << qint64(9) << "<10ms";
        QTest::newRow("10 ms") << "duration" << qint64(10) << "10ms-100ms";
        QTest::newRow("a minute") << "duration" << qint64(60000) << ">60s";
        QTest::newRow("10 kb") << "cache" << qint64(10240) << "10kb-100kb";
        // 2147483647 is one byte short of 2 * 1024^3, so it still belongs below 2 GB. The next
        // row, 10 * 1024^3, no longer fits 32 bits, which is why the column is a qint64.
        QTest::newRow("just under 2 gb") << "cache" << qint64(2147483647) << "1gb-2gb";
        QTest::newRow("10 gb") << "cache" << qint64(10737418240LL) << ">10gb";
        QTest::newRow("59 s run") << "run" << qint64(59) << "<1min";
        QTest::newRow("8 h run") << "run" << qint64(28800) << ">8h";
    }

    void buckets()
    {
        QFETCH(QString, table);
        QFETCH(qint64, value);
        // A row names its table by one of these four keys. QHash::value() returns a
        // default-constructed table for an unknown key, so a new kind of row needs its entry here
        // as well.
        const QHash<QString, AnalyticsHandler::BucketTable> tables{
            {QStringLiteral("count"), AnalyticsHandler::countBuckets},
            {QStringLiteral("duration"), AnalyticsHandler::durationBuckets},
            {QStringLiteral("cache"), AnalyticsHandler::cacheSizeBuckets},
            {QStringLiteral("run"), AnalyticsHandler::runLengthBuckets}};
        QTEST(AnalyticsHandler::bucketLabel(value, tables.value(table)), "label");
    }

    void sceneEvents_data()
    {
        QTest::addColumn<qint64>("cacheSize");
        QTest::addColumn<QStringList>("events");
        // Each figure is expected twice, as a bucket and exactly: 1500 ms gives "1s-2s" and 1500.
        // The notes are never set in sceneEvents(), so their line also shows that a zero is
        // reported, as "<1" and 0.
        const QStringList common{"scene|loading/duration|1s-2s|1500", "scene|loading/nofImages|10-25|12",
                                 "scene|loading/nofNotes|<1|0", "scene|loading/nofGroups|1-2|1",
                                 "scene|loading/nofDraws|2-5|3"};
        QTest::newRow("no disk cache") << qint64(0) << common;
        // The disk cache is the exception among the figures: a size of 0 yields no event, while
        // 10240 bytes add one after the common five.
        QTest::newRow("disk cache") << qint64(10240) << common + QStringList{"scene|loading/cacheDiskSize|10kb-100kb|10240"};
    }

    void sceneEvents()
    {
        QFETCH(qint64, cacheSize);
        startQuietly();
        SceneStatistics statistics;
        statistics.duration = 1500;
        statistics.images = 12;
        statistics.groups = 1;
        statistics.drawings = 3;
        statistics.cacheDiskSize = cacheSize;
        handler->sceneStatistics(statistics, QStringLiteral("loading"));
        // Compared without sorting, so the order of the scene events is part of what is checked.
        QTEST(describe(handler->pendingEvents()), "events");
    }

    void actionUseCountedByTrigger()
    {
        // Created before the handler exists. It is triggered once further down, yet no line is
        // expected for it.
        Action* before = fixture.settings.actions->createAction(
            QStringLiteral("Before"), TrString("Action", "Before"), nullptr, ActionBinding(TriggerAction),
            ActionCondition(), Action::Customizable, TrString());
        startQuietly();
        QWidget window;
        // This property supplies the first part of the reported path, as in "Brimlow/Edit/Copy".
        // The action without a parent has no window to take it from and is reported as
        // "Edit/Outside".
        window.setProperty("originalTitle", QStringLiteral("Brimlow"));
        auto* panel = new QWidget(&window);
        // A stack object may have a heap parent here because it is declared after the window: it
        // is destroyed first and takes itself off the panel's list of children, so the window's
        // destructor does not try to delete it.
        QObject holder(panel);
        window.show();
        ActionHandler* actions = fixture.settings.actions;
        const auto make = [&](const char* name, QObject* parent, Action::ActionFlags flags) {
            return actions->createAction(QString::fromLatin1(name), TrString("Action", name), parent,
                                         ActionBinding(TriggerAction), ActionCondition(), flags,
                                         TrString("Action", "Edit"));
        };
        // The window is found through objects that are no widgets too.
        Action* copy = make("Copy", &holder, Action::Customizable);
        // Neither this action nor the next is expected in the report although both are triggered:
        // this one lacks the Customizable flag, and the next has that flag but carries the
        // analyticsBlacklist property.
        Action* fixed = make("Fixed", panel, Action::GlobalBindable);
        Action* recent = make("Recent", panel, Action::Customizable | Action::GlobalBindable);
        recent->setProperty("analyticsBlacklist", true);
        Action* outside = make("Outside", nullptr, Action::Customizable);

        // Uses of one action are counted per kind of trigger. These three calls with 0 become one
        // event, "shortcut" with the value 3; the plain trigger() is reported as "interface", and
        // the call with 1 as "global shortcut".
        for (int i = 0; i < 3; ++i)
            copy->triggerWithType(0);
        copy->trigger();
        copy->triggerWithType(1);
        fixed->triggerWithType(0);
        recent->triggerWithType(0);
        before->triggerWithType(0);
        // The signal is emitted by hand, without any trigger call: the beginning of a continuous
        // action counts as one use from the interface.
        Q_EMIT outside->continuousBegin(Action::ContinuousUpdateData());
        // Two direct counts under one path that differ in their second argument. Together they are
        // expected to leave a single line, "interface" with the value 1.
        handler->countAction(QStringLiteral("LoadSource/Dropped"), 2, 1);
        handler->countAction(QStringLiteral("LoadSource/Dropped"), 5, 1);

        handler->shutdown();
        QCOMPARE(eventsOfCategory(handler->pendingEvents(), QStringLiteral("actions")),
                 (QStringList{"actions|Brimlow/Edit/Copy|global shortcut|1", "actions|Brimlow/Edit/Copy|interface|1",
                              "actions|Brimlow/Edit/Copy|shortcut|3", "actions|Edit/Outside|interface|1",
                              "actions|LoadSource/Dropped|interface|1"}));
        // Sorting puts "duration" before "shutdown". The length of the run differs from one
        // execution to the next, so only its bucket is compared, not the exact figure at the end
        // of the line.
        const QStringList session = eventsOfCategory(handler->pendingEvents(), QStringLiteral("session"));
        QCOMPARE(session.size(), 2);
        QVERIFY2(session.at(0).startsWith(QStringLiteral("session|duration|<1min|")), qPrintable(session.at(0)));
        QCOMPARE(session.at(1), QStringLiteral("session|shutdown|shutdown|1"));
        // The shutdown batch goes out as a copy: the queue keeps it.
        QCOMPARE(describe(handler->pendingEvents()).first(), QStringLiteral("session|shutdown|shutdown|1"));
        // These two were created without a parent, so the test deletes them itself.
        delete before;
        delete outside;
    }

    void errorEvents_data()
    {
        QTest::addColumn<Error>("error");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("alone") << Error(ErrorCodes::duperr) << QStringList{"error|error|duperr|1"};
        // An error counts together with its causes: the outer filerr and the two inside it make
        // one event with the value 3.
        QTest::newRow("two causes of its own code")
            << Error(ErrorCodes::filerr, QList<Error>{Error(ErrorCodes::filerr), Error(ErrorCodes::filerr)})
            << QStringList{"error|error|filerr|3"};
        // The causes are followed to any depth this row has: thumbmisserr holds a duperr and a
        // filerr, and that duperr holds another filerr and duperr. Summed by code this gives
        // duperr 2, filerr 2 and thumbmisserr 1.
        Error nested(ErrorCodes::duperr, QList<Error>{Error(ErrorCodes::filerr), Error(ErrorCodes::duperr)});
        QTest::newRow("nested causes") << Error(ErrorCodes::thumbmisserr, QList<Error>{nested, Error(ErrorCodes::filerr)})
                                       << QStringList{"error|error|duperr|2", "error|error|filerr|2",
                                                      "error|error|thumbmisserr|1"};
    }

    void errorEvents()
    {
        QFETCH(Error, error);
        startQuietly();
        handler->error(error);
        QTEST(eventsOfCategory(handler->pendingEvents(), QStringLiteral("error")), "events");
    }

    void confirmEvents_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("answered") << "Image already exists" << "Keep both"
                                  << QStringList{"confirm|Image already exists|Keep both|1"};
        // A missing button name is reported as the word "empty", so the event is kept; a missing
        // title, in the next row, yields no event at all.
        QTest::newRow("closed without a button") << "Image already exists" << QString()
                                                 << QStringList{"confirm|Image already exists|empty|1"};
        QTest::newRow("no title") << QString() << "OK" << QStringList();
    }

    void confirmEvents()
    {
        QFETCH(QString, title);
        QFETCH(QString, button);
        startQuietly();
        handler->confirm(title, button);
        QTEST(describe(handler->pendingEvents()), "events");
    }

    // Only what the user changed of the shared settings is reported; never a private one, one of
    // a single window, or a default.
    void startupReportsChangedSharedSettings()
    {
        fixture.server->add(QStringLiteral("/stats.php"), statsConfig(fixture.server->base(), true, 1, 100));
        fixture.server->add(QStringLiteral("/track"), "{}");
        // The values are stored before the run starts and the settings are created, under keys
        // made of the group and the name, as in "Appearance/Theme". The setting created below with
        // the same group and name then has a stored value beside its default.
        fixture.settings.store(QStringLiteral("Appearance/Theme"), QStringLiteral("Light"));
        fixture.settings.store(QStringLiteral("General Settings/Secret"), QStringLiteral("hunter2"));
        fixture.settings.store(QStringLiteral("Dialog/LastFolder"), QStringLiteral("/home/someone"));
        fixture.start(fixture.server->base(), true);
        // Four cases, of which one is reported: the theme is stored as Light against a default of
        // Dark. Snap has nothing stored and keeps its default; the other two have stored values
        // that differ from their defaults, but one is private and one belongs to a single window.
        // They must exist before initialize(), whose start-up batch reports them.
        const auto shared = Setting::create(QStringLiteral("Theme"), QStringLiteral("Dark"), 2, 0, QStringLiteral("Appearance"));
        const auto untouched = Setting::create(QStringLiteral("Snap"), true, 1, 0, QStringLiteral("Grid"));
        const auto secret = Setting::create(QStringLiteral("Secret"), QString(), 2, 1, QStringLiteral("General Settings"));
        const auto windowOnly = Setting::create(QStringLiteral("LastFolder"), QString(), 0, 0, QStringLiteral("Dialog"));
        handler = std::make_unique<AnalyticsHandler>(*fixture.localServer, nullptr);
        handler->initialize();
        // Requests arrive through the event loop, which this macro keeps running while it waits.
        // It leaves the test if the batch does not come, so first() below is not reached on an
        // empty list.
        QTRY_COMPARE(fixture.server->requestsTo(QStringLiteral("/track")).size(), 1);
        const QList<QUrlQuery> events = bulkEvents(fixture.server->requestsTo(QStringLiteral("/track")).first().body);
        QCOMPARE(eventsOfCategory(events, QStringLiteral("setting")), QStringList{"setting|Appearance/Theme|Light|1"});
        QCOMPARE(eventsOfCategory(events, QStringLiteral("session")),
                 (QStringList{"session|startup|startup|1",
                              QStringLiteral("session|threads|%1|1").arg(QThread::idealThreadCount())}));
    }
};

// The widgets of the action test need an application object, which this macro creates before the
// tests run. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestAnalyticsEvents)
#include "tst_analyticsevents.moc"
