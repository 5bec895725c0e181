/*
 * Checks the process-wide target colour space and its ICC profile, which must change together and
 * under a lock. The slots run in the order declared and share that state: the first needs it
 * untouched, and the two that set it put sRGB back at their end.
 */
#include "images/ImageUtils.h"

#include <QThread>
#include <QtTest>

class TestTargetColorSpace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsAsSrgb();
    void setterReplacesBothTogether();
    void setterWaitsForReaders();
};

void TestTargetColorSpace::startsAsSrgb()
{
    QCOMPARE(::targetColorSpace, QColorSpace(QColorSpace::SRgb));
    QCOMPARE(ImageUtils::targetColorSpace(), QColorSpace(QColorSpace::SRgb));
    QVERIFY(!::targetIccProfile.isEmpty());
    QCOMPARE(QColorSpace::fromIccProfile(::targetIccProfile), QColorSpace(QColorSpace::SRgb));
}

void TestTargetColorSpace::setterReplacesBothTogether()
{
    const QByteArray displayP3 = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    // A colour space parsed from a profile keeps that profile's bytes, so the stored profile can
    // be compared byte for byte below.
    const QColorSpace fromProfile = QColorSpace::fromIccProfile(displayP3);
    QVERIFY(fromProfile.isValid());

    ImageUtils::setTargetColorSpace(fromProfile);
    QCOMPARE(ImageUtils::targetColorSpace(), fromProfile);
    QCOMPARE(::targetIccProfile, displayP3);

    ImageUtils::setTargetColorSpace(QColorSpace(QColorSpace::SRgb));
    QCOMPARE(ImageUtils::targetColorSpace(), QColorSpace(QColorSpace::SRgb));
    QCOMPARE(QColorSpace::fromIccProfile(::targetIccProfile), QColorSpace(QColorSpace::SRgb));
}

void TestTargetColorSpace::setterWaitsForReaders()
{
    // While this thread holds the lock as a reader, the setter must still be waiting after 100 ms.
    // It is joined without a time limit only after the unlock; before it, that wait would not end.
    targetColorSpaceLock.lockForRead();
    QThread* setter = QThread::create([]() { ImageUtils::setTargetColorSpace(QColorSpace(QColorSpace::AdobeRgb)); });
    setter->start();
    // Whatever the scheduling, the setter cannot finish while a decoder reads.
    QVERIFY(!setter->wait(100));
    QCOMPARE(::targetColorSpace, QColorSpace(QColorSpace::SRgb));
    targetColorSpaceLock.unlock();
    QVERIFY(setter->wait(QDeadlineTimer(QDeadlineTimer::Forever)));
    delete setter;
    QCOMPARE(ImageUtils::targetColorSpace(), QColorSpace(QColorSpace::AdobeRgb));
    QCOMPARE(::targetIccProfile, QColorSpace(QColorSpace::AdobeRgb).iccProfile());
    ImageUtils::setTargetColorSpace(QColorSpace(QColorSpace::SRgb));
}

QTEST_GUILESS_MAIN(TestTargetColorSpace)
#include "tst_targetcolorspace.moc"
