#include "images/FrameBufferSupply.h"
#include "images/LocalMessageUtils.h"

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

    // Blocks are cut again once their frames are gone, never while any part of one is held: a
    // frame kept whole, a part of a frame kept after the frame itself was let go, or a copy of a
    // frame's array. Frames of varied sizes let go in varied orders cycle through more blocks
    // than the supply keeps.
    void blocksReusedOnlyWhenFree_data()
    {
        QTest::addColumn<int>("keepEvery");
        QTest::addColumn<QString>("kept");

        QTest::newRow("every third frame kept") << 3 << "frame";
        QTest::newRow("a part of every fifth frame kept") << 5 << "part";
        QTest::newRow("nothing kept") << 0 << "frame";
    }

    void blocksReusedOnlyWhenFree()
    {
        QFETCH(int, keepEvery);
        QFETCH(QString, kept);

        FrameBufferSupply supply;
        struct Held
        {
            QByteArray bytes;
            qsizetype offset;
            int seed;
        };
        QList<Held> held;
        const QList<qsizetype> sizes { supplyMegabyte, 300 * 1024, 3 * supplyMegabyte, 17, supplyMegabyte / 2 + 5 };
        for (int i = 0; i < 160; ++i) {
            supply.waitUntilPrepared();
            const qsizetype size = sizes[i % sizes.size()];
            char* writable = nullptr;
            QByteArray frame = supply.take(size, writable);
            for (qsizetype j = 0; j < size; ++j)
                writable[j] = supplyPattern(j, i);
            if (keepEvery == 0 || i % keepEvery != 0)
                continue;
            if (kept == QLatin1String("part") && size > 10)
                held.append({ sharedLocalPart(frame, 5, size - 10), 5, i });
            else
                held.append({ QByteArray(frame), 0, i });
        }
        for (const Held& part : std::as_const(held)) {
            for (qsizetype j = 0; j < part.bytes.size(); ++j) {
                if (part.bytes.at(j) != supplyPattern(j + part.offset, part.seed))
                    QFAIL(qPrintable(QStringLiteral("frame %1 overwritten at byte %2").arg(part.seed).arg(j)));
            }
        }
    }

    // Once every frame of a block is gone, the next block is that one again, not fresh memory.
    void freeBlockCutAgain()
    {
        FrameBufferSupply supply;
        const qsizetype quarter = FrameBufferSupply::largestSupplied - 1;
        const auto fill = [&](QList<QByteArray>& frames) {
            for (int i = 0; i < 4; ++i) {
                supply.waitUntilPrepared();
                char* writable = nullptr;
                frames.append(supply.take(quarter, writable));
            }
        };
        QList<QByteArray> first;
        fill(first);
        const char* firstBegin = first.first().constData();
        const char* firstEnd = first.last().constData() + quarter;
        first.clear();
        QList<QByteArray> second;
        fill(second);
        QList<QByteArray> third;
        fill(third);
        for (const QByteArray& frame : std::as_const(third))
            QVERIFY(frame.constData() >= firstBegin && frame.constData() + quarter <= firstEnd);
        for (const QByteArray& frame : std::as_const(second))
            QVERIFY(frame.constData() + quarter <= firstBegin || frame.constData() >= firstEnd);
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
