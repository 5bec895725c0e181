/*
 * Feeds a body to a buffer bounded at 4096 bytes, piece by piece through in-memory devices, and
 * checks that it comes back unchanged when it fits, or ends as a failure naming the bound when it
 * does not.
 */
#include "images/DownloadBuffer.h"

#include <QBuffer>
#include <QtTest>

class TestDownloadBuffer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsTheBodyWithinItsBound_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("chunks");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << 0 << 1 << true;
        QTest::newRow("below the bound in pieces") << 3000 << 7 << true;
        QTest::newRow("at the bound") << 4096 << 2 << true;
        QTest::newRow("one byte above the bound") << 4097 << 1 << false;
        QTest::newRow("above the bound in pieces") << 9000 << 5 << false;
    }

    void keepsTheBodyWithinItsBound()
    {
        QFETCH(int, size);
        QFETCH(int, chunks);
        QFETCH(bool, accepted);
        QByteArray body(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            body[i] = char(i * 7);
        DownloadBuffer buffer(4096);
        bool taken = true;
        // Rounded up, so the pieces never outnumber the chunks: 3000 bytes in 7 give six pieces of
        // 429 and a last one of 426.
        const int step = qMax(1, (size + chunks - 1) / chunks);
        // The second condition lets an empty body through once, so that taking nothing is tested
        // too.
        for (int from = 0; from < size || from == 0; from += step) {
            QByteArray piece = body.mid(from, step);
            QBuffer device(&piece);
            QVERIFY(device.open(QIODevice::ReadOnly));
            taken = buffer.take(&device);
            // A refusal ends the feeding, so the result checked below is that of the last piece
            // offered.
            if (!taken || size == 0)
                break;
        }
        QCOMPARE(taken, accepted);
        QCOMPARE(buffer.failed(), !accepted);
        const Result<QByteArray> read = buffer.body();
        if (accepted) {
            QVERIFY(read.isOk());
            QCOMPARE(read.value(), body);
        } else {
            // Even after a refusal, the buffer may not report more than its bound.
            QVERIFY(buffer.size() <= 4096);
            QVERIFY(read.hasError());
            QVERIFY(buffer.failure().contains(QStringLiteral("4096")));
        }
    }
};

QTEST_GUILESS_MAIN(TestDownloadBuffer)
#include "tst_downloadbuffer.moc"
