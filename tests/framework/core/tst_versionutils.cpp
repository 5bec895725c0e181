/*
 * Checks the ordering of version strings and the test for a well-formed version, both
 * table-driven. The comparison returns -1, 0 or 1 and is lenient with odd input, while the
 * validity check is strict: an empty text compares as zero but is not a valid version.
 */
#include "core/VersionUtils.h"

#include <QtTest>

class TestVersionUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compareVersions_data();
    void compareVersions();
    void isValidVersion_data();
    void isValidVersion();
};

void TestVersionUtils::compareVersions_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");

    QTest::newRow("equal") << "2.1.0" << "2.1.0" << 0;
    QTest::newRow("padded with zeros") << "2.1" << "2.1.0" << 0;
    QTest::newRow("numeric, not textual") << "1.10" << "1.9" << 1;
    QTest::newRow("older") << "1.9" << "1.10" << -1;
    QTest::newRow("beta before release") << "2.1.0.beta6" << "2.1.0" << -1;
    // The number decides before the beta mark does: 2.0.0 is below 2.0.1, beta or not.
    QTest::newRow("beta of next release") << "2.0.0.beta1" << "2.0.1" << -1;
    QTest::newRow("higher beta newer") << "2.1.0.beta7" << "2.1.0.beta6" << 1;
    QTest::newRow("beta10 after beta9") << "2.1.0.beta10" << "2.1.0.beta9" << 1;
    // The order at one position, from the lowest: a part that is no number, a bare beta, then
    // beta0 and up.
    QTest::newRow("bare beta below beta0") << "1.beta" << "1.beta0" << -1;
    QTest::newRow("not a number lowest") << "1.x" << "1.beta1" << -1;
    QTest::newRow("empty parts dropped") << "2..1" << "2.1" << 0;
    QTest::newRow("empty text is zero") << "" << "0.0" << 0;
    QTest::newRow("empty older than release") << "" << "2.0" << -1;
    // Parts beyond 32 bits must not wrap around (or count as "no number").
    QTest::newRow("long part") << "1.3000000000" << "1.2" << 1;
    // In 32 bits 4294967296 would wrap to 0 and come out older than 4294967295.
    QTest::newRow("long parts ordered") << "1.4294967296" << "1.4294967295" << 1;
    QTest::newRow("long part above int max") << "2147483648" << "2147483647" << 1;
    QTest::newRow("long beta stays a beta") << "1.0.beta9999999999" << "1.0.0" << -1;
    QTest::newRow("long beta above short beta") << "1.0.beta9999999999" << "1.0.beta5" << 1;
}

void TestVersionUtils::compareVersions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    // The leading :: is needed because the test function of the same name hides the free function.
    QCOMPARE(::compareVersions(a, b), expected);
    // Swapping the arguments must flip the sign, so each row checks both directions.
    QCOMPARE(::compareVersions(b, a), -expected);
}

void TestVersionUtils::isValidVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    QTest::newRow("release") << "2.1.0" << true;
    QTest::newRow("beta") << "2.1.0.beta6" << true;
    QTest::newRow("beta not last") << "2.beta1.0" << false;
    QTest::newRow("letters") << "2.1a" << false;
    QTest::newRow("single number") << "7" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("only beta") << "beta3" << false;
}

void TestVersionUtils::isValidVersion()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(::isValidVersion(text), expected);
}

QTEST_GUILESS_MAIN(TestVersionUtils)
#include "tst_versionutils.moc"
