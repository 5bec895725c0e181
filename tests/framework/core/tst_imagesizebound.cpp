#include "core/ImageSizeBound.h"

#include <QtTest>

class TestImageSizeBound : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boundFollowsMemory_data();
    void boundFollowsMemory();
    void sizesAgainstTheBound_data();
    void sizesAgainstTheBound();
};

void TestImageSizeBound::boundFollowsMemory_data()
{
    QTest::addColumn<qint64>("memory");
    QTest::addColumn<qint64>("pixels");
    const qint64 gib = qint64(1) << 30;
    QTest::newRow("large machine keeps the ceiling") << 64 * gib << (qint64(1) << 31);
    QTest::newRow("ceiling reached exactly") << 16 * gib << (qint64(1) << 31);
    // Four bytes a pixel in half the memory.
    QTest::newRow("small machine") << 8 * gib << gib;
    QTest::newRow("memory unknown") << qint64(-1) << (qint64(1) << 31);
}

void TestImageSizeBound::boundFollowsMemory()
{
    QFETCH(qint64, memory);
    QFETCH(qint64, pixels);
    QCOMPARE(ImageSizeBound::maxPixelsForMemory(memory), pixels);
    QVERIFY(ImageSizeBound::maxPixels() > 0);
    QVERIFY(ImageSizeBound::maxPixels() <= ImageSizeBound::pixelCeiling);
}

void TestImageSizeBound::sizesAgainstTheBound_data()
{
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("refused");
    const qint64 ceiling = ImageSizeBound::pixelCeiling;
    QTest::newRow("at the ceiling") << qint64(1) << ceiling << ceiling << false;
    QTest::newRow("one row past the ceiling") << qint64(2) << ceiling / 2 + 1 << ceiling << true;
    QTest::newRow("square under the ceiling") << qint64(46340) << qint64(46340) << ceiling << false;
    QTest::newRow("square past the ceiling") << qint64(46341) << qint64(46341) << ceiling << true;
    // A product that overflows 64 bits must not wrap into a small number.
    QTest::newRow("sides whose product overflows") << (qint64(1) << 40) << (qint64(1) << 40) << ceiling << true;
    QTest::newRow("lower limit") << qint64(1001) << qint64(1000) << qint64(1000000) << true;
    QTest::newRow("no size yet") << qint64(0) << qint64(0) << ceiling << false;
}

void TestImageSizeBound::sizesAgainstTheBound()
{
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(qint64, limit);
    QFETCH(bool, refused);
    const Error error = ImageSizeBound::checkSize(width, height, limit);
    QCOMPARE(error.isSet(), refused);
    if (refused) {
        QCOMPARE(error.codeName(), QStringLiteral("imgtoolargeerr"));
        QCOMPARE(error.args(), (QList<QVariant> { width, height }));
        QVERIFY(error.toUntranslatedString().contains(QString::number(width)));
    }
}

QTEST_GUILESS_MAIN(TestImageSizeBound)
#include "tst_imagesizebound.moc"
