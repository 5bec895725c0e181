// What every request to the maker's services carries: the query items naming the program, its
// anonymous client and language, the user agent, and the addresses under the maker's web address.
#include "BrimlowVersion.h"
#include "helper_OnlineFixture.h"

#include "online/OnlineRequest.h"

#include <QSysInfo>
#include <QTest>
#include <QUrl>

// A case puts its values into the settings file, calls fixture.start, which begins the run, and
// then looks at what the free functions of OnlineRequest.h return. The user agent case needs no
// start. The expected strings fix an order: items already in the address come first, then version,
// then cid if there is one, then lang.
class TestOnlineRequest : public QObject
{
    Q_OBJECT

private:
    OnlineFixture fixture;

private Q_SLOTS:
    // QVERIFY marks the test as failed when set-up does not succeed, and QTest then leaves out the
    // test function itself, so no case works on a half-built fixture.
    void init() { QVERIFY(fixture.setUp()); }
    void cleanup() { fixture.tearDown(); }

    void queryItems_data()
    {
        QTest::addColumn<QString>("url");
        // In the three variant columns an invalid QVariant means that the value is not set at all.
        // That differs from a valid variant holding an empty text, on which the last row depends.
        QTest::addColumn<QVariant>("clientId");
        // Stored in the file, or held by a setting of this run.
        QTest::addColumn<QVariant>("storedLanguage");
        QTest::addColumn<QVariant>("registeredLanguage");
        QTest::addColumn<QString>("query");

        QTest::newRow("no client id yet, default language")
            << "https://example.org/feedback.php" << QVariant() << QVariant() << QVariant()
            << QStringLiteral("version=%1&lang=english").arg(QLatin1String(brimlowVersion));
        QTest::newRow("behind the version check's items")
            << "https://example.org/version.php?beta=1&uts=1700000000" << QVariant("0123456789abcdef") << QVariant()
            << QVariant() << QStringLiteral("beta=1&uts=1700000000&version=%1&cid=0123456789abcdef&lang=english").arg(QLatin1String(brimlowVersion));
        QTest::newRow("stored language") << "https://example.org/f.php" << QVariant("00ff00ff00ff00ff")
                                         << QVariant("german") << QVariant()
                                         << QStringLiteral("version=%1&cid=00ff00ff00ff00ff&lang=german").arg(QLatin1String(brimlowVersion));
        QTest::newRow("language of this run over the stored one")
            << "https://example.org/f.php" << QVariant() << QVariant("german") << QVariant("japanese")
            << QStringLiteral("version=%1&lang=japanese").arg(QLatin1String(brimlowVersion));
        // QVariant(QString()) is valid although its text is empty, so the language setting is
        // created and given an empty value. The whole item is then missing from the query, where a
        // naive join would give "lang=".
        QTest::newRow("empty language left out") << "https://example.org/f.php" << QVariant() << QVariant()
                                                 << QVariant(QString()) << QStringLiteral("version=%1").arg(QLatin1String(brimlowVersion));
    }

    void queryItems()
    {
        QFETCH(QString, url);
        QFETCH(QVariant, clientId);
        QFETCH(QVariant, storedLanguage);
        QFETCH(QVariant, registeredLanguage);
        if (clientId.isValid())
            fixture.settings.store(QStringLiteral("Analytics Settings/AnalyticsClientId"), clientId);
        if (storedLanguage.isValid())
            fixture.settings.store(QStringLiteral("Appearance/Language"), storedLanguage);
        fixture.start(QString(), QVariant());
        std::unique_ptr<Setting> language;
        // The pointer is declared outside this block so that the setting still exists when the
        // query is built below; destroyed at the closing brace, it could no longer override the
        // file. In the japanese row the file says german, the setting says japanese, and
        // lang=japanese is expected.
        if (registeredLanguage.isValid()) {
            language = Setting::create(QStringLiteral("Language"), QStringLiteral("english"), 2, 0,
                                       QStringLiteral("Appearance"));
            language->setValue(registeredLanguage);
        }

        QUrl address(url);
        analyticsUrlQuery(address);
        QTEST(address.query(), "query");
        // Nothing but the query changes.
        QCOMPARE(address.adjusted(QUrl::RemoveQuery), QUrl(url).adjusted(QUrl::RemoveQuery));
    }

    void secondCallAppendsAgain()
    {
        fixture.start(QString(), QVariant());
        QUrl address(QStringLiteral("https://example.org/feedback.php?x=1"));
        analyticsUrlQuery(address);
        // The function does not look for items that are already there: x=1 becomes x=1 with
        // version and lang twice. Calling code therefore has to call it once for an address.
        analyticsUrlQuery(address);
        QCOMPARE(address.query(),
                 QStringLiteral("x=1&version=%1&lang=english&version=%1&lang=english").arg(QLatin1String(brimlowVersion)));
    }

    void userAgentNamesTheProgram()
    {
        // The version and the system's name and release are taken from the same sources at run
        // time, so the expectation follows the machine. The words Windows and WIN64 are fixed text
        // on every platform.
        QCOMPARE(userAgent(), QStringLiteral("Brimlow/%1 (Windows ").arg(QLatin1String(brimlowVersion)) + QSysInfo::productVersion()
                                  + QStringLiteral("; ") + QSysInfo::productType() + QStringLiteral("; WIN64)"));
    }

    void serviceAddresses_data()
    {
        QTest::addColumn<QString>("webAddress");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none configured") << QString() << QString();
        QTest::newRow("site") << "https://example.org" << "https://example.org/stats.php";
        QTest::newRow("trailing slash") << "http://127.0.0.1:8080/brimlow/" << "http://127.0.0.1:8080/brimlow/stats.php";
        // An address that is not a web address gives an empty URL, whose text is empty too, just
        // as when none is configured.
        QTest::newRow("no web address") << "file:///etc" << QString();
        QTest::newRow("script") << "javascript:alert(1)" << QString();
    }

    void serviceAddresses()
    {
        QFETCH(QString, webAddress);
        fixture.start(webAddress, QVariant());
        QTEST(makerServiceUrl(QStringLiteral("stats.php")).toString(), "expected");
    }
};

QTEST_MAIN(TestOnlineRequest)
#include "tst_onlinerequest.moc"
