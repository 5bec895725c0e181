#include "images/FrameBufferSupply.h"

#include <QtTest>

namespace {

constexpr qsizetype supplyMegabyte = 1024 * 1024;

char supplyPattern(qsizetype index, int seed)
{
    return char((index * 13 + seed) % 251);
}

} // namespace

class TestFrameBufferSupply : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each taken array is exactly its frame, ends in a terminating zero, and holds what was
    // written for it alone, however frames of different sizes follow one another and whether they
    // were cut from a prepared block or came fresh.
    void framesKeepTheirOwnBytes_data()
    {
        QTest::addColumn<QList<qsizetype>>("sizes");
        QTest::addColumn<bool>("prepared");
        const QList<qsizetype> equal(40, supplyMegabyte);
        QTest::newRow("equal frames, more than a block holds") << equal << true;
        QTest::newRow("equal frames, before any block is ready") << equal << false;
        QTest::newRow("each a little smaller than the last")
                << QList<qsizetype> { supplyMegabyte + 60000, supplyMegabyte, supplyMegabyte - 4093, 900 * 1024, 3 }
                << true;
        QTest::newRow("frames that fill a block exactly, and one byte more")
                << QList<qsizetype> { FrameBufferSupply::largestSupplied - 1, FrameBufferSupply::largestSupplied - 1,
                                      FrameBufferSupply::largestSupplied - 1, FrameBufferSupply::largestSupplied - 1,
                                      1, FrameBufferSupply::largestSupplied }
                << true;
        QTest::newRow("frames too large for a block between others")
                << QList<qsizetype> { supplyMegabyte, FrameBufferSupply::largestSupplied + 1, 300 * 1024,
                                      20 * supplyMegabyte, supplyMegabyte }
                << true;
        QTest::newRow("empty and tiny") << QList<qsizetype> { 0, 1, supplyMegabyte, 0, 2 } << true;
    }

    void framesKeepTheirOwnBytes()
    {
        QFETCH(QList<qsizetype>, sizes);
        QFETCH(bool, prepared);
        FrameBufferSupply supply;
        QList<QByteArray> taken;
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            if (prepared)
                supply.waitUntilPrepared();
            char* writable = nullptr;
            const QByteArray frame = supply.take(sizes[i], writable);
            QCOMPARE(frame.size(), sizes[i]);
            QVERIFY(writable);
            QCOMPARE(frame.constData(), writable);
            for (qsizetype j = 0; j < sizes[i]; ++j)
                writable[j] = supplyPattern(j, int(i));
            taken.append(frame);
        }
        for (qsizetype i = 0; i < taken.size(); ++i) {
            const QByteArray& frame = taken[i];
            QCOMPARE(frame.size(), sizes[i]);
            QCOMPARE(frame.constData()[frame.size()], '\0');
            for (qsizetype j = 0; j < frame.size(); ++j) {
                if (frame.at(j) != supplyPattern(j, int(i)))
                    QFAIL(qPrintable(QStringLiteral("frame %1 changed at byte %2").arg(i).arg(j)));
            }
        }
    }

    // Changing a frame's array copies it instead of writing over the frames beside it; frames
    // outlive their supply.
    void framesAreIndependentArrays()
    {
        QByteArray first;
        QByteArray second;
        {
            FrameBufferSupply supply;
            supply.waitUntilPrepared();
            char* writable = nullptr;
            first = supply.take(1000, writable);
            std::fill(writable, writable + 1000, 'a');
            second = supply.take(1000, writable);
            std::fill(writable, writable + 1000, 'b');
        }
        first.append("tail");
        first[0] = 'x';
        second.resize(2000, 'c');
        QCOMPARE(first, QByteArray("x") + QByteArray(999, 'a') + "tail");
        QCOMPARE(second, QByteArray(1000, 'b') + QByteArray(1000, 'c'));
    }
};

QTEST_GUILESS_MAIN(TestFrameBufferSupply)
#include "tst_framebuffersupply.moc"
