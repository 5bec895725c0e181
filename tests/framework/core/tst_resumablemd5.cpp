#include "core/ResumableMd5.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QTest>

namespace {

QString referenceMd5(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QByteArray md5NoiseBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    for (char& byte : bytes)
        byte = char(generator.generate());
    return bytes;
}

} // namespace

class TestResumableMd5 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The hash of a device equals the reference hash of the bytes from its position, and keeps a
    // point at its start and at every interval after it.
    void hashDevice()
    {
        const QByteArray bytes = md5NoiseBytes(10000, 1);
        QBuffer buffer;
        buffer.setData(bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QVERIFY(buffer.seek(13));
        ResumableMd5::Points points;
        QCOMPARE(ResumableMd5::hashDevice(&buffer, 1000, &points), referenceMd5(bytes.mid(13)));
        QList<qint64> offsets;
        for (const auto& point : std::as_const(points))
            offsets << point.first;
        QCOMPARE(offsets, (QList<qint64> { 13, 1013, 2013, 3013, 4013, 5013, 6013, 7013, 8013, 9013 }));
        // The result leaves the state as it was.
        ResumableMd5 hash;
        hash.addData(QByteArrayView(bytes.constData(), 50));
        QCOMPARE(hash.hexResult(), referenceMd5(bytes.left(50)));
        hash.addData(QByteArrayView(bytes.constData() + 50, 50));
        QCOMPARE(hash.hexResult(), referenceMd5(bytes.left(100)));
    }

    void resume_data()
    {
        QTest::addColumn<qint64>("changedAt");
        QTest::addColumn<qint64>("newSize");
        QTest::newRow("first byte") << qint64(13) << qint64(10000);
        QTest::newRow("inside the first interval") << qint64(500) << qint64(10000);
        QTest::newRow("just before a point") << qint64(3012) << qint64(10000);
        QTest::newRow("on a point") << qint64(3013) << qint64(10000);
        QTest::newRow("last byte") << qint64(9999) << qint64(10000);
        QTest::newRow("cut short behind a point") << qint64(9500) << qint64(9500);
        QTest::newRow("cut to before the last point") << qint64(8000) << qint64(8000);
        QTest::newRow("grown") << qint64(10000) << qint64(25000);
        QTest::newRow("only grown by a point's worth") << qint64(10000) << qint64(11000);
    }

    // A file changed from some offset on: resumed from the points of the old file's hash, the
    // checksum is the new file's own, whichever point it resumes from.
    void resume()
    {
        QFETCH(qint64, changedAt);
        QFETCH(qint64, newSize);
        const QByteArray old = md5NoiseBytes(10000, 2);
        QBuffer buffer;
        buffer.setData(old);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QVERIFY(buffer.seek(13));
        ResumableMd5::Points points;
        QVERIFY(!ResumableMd5::hashDevice(&buffer, 1000, &points).isEmpty());
        buffer.close();

        QByteArray changed = old.left(changedAt) + md5NoiseBytes(newSize - changedAt, 3);
        if (changedAt < newSize)
            changed[changedAt] = char(~(changedAt < old.size() ? old.at(changedAt) : 0));
        QBuffer after(&changed);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(ResumableMd5::resumeHash(&after, points, changedAt), referenceMd5(changed.mid(13)));
    }

    // No point before the change, or no points at all: nothing to resume from.
    void nothingToResume()
    {
        const QByteArray bytes = md5NoiseBytes(100, 4);
        QBuffer buffer;
        buffer.setData(bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QVERIFY(buffer.seek(20));
        ResumableMd5::Points points;
        QVERIFY(!ResumableMd5::hashDevice(&buffer, 10, &points).isEmpty());
        QCOMPARE(ResumableMd5::resumeHash(&buffer, points, 19), QString());
        QCOMPARE(ResumableMd5::resumeHash(&buffer, {}, 50), QString());
    }
};

QTEST_MAIN(TestResumableMd5)
#include "tst_resumablemd5.moc"
