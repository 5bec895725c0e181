// Order keys under the worst ordinary use: every new item is placed between the same lower
// neighbour and the item placed there just before, so each key needs one more bit than the last.
// Prints key size, the cost of one insertion and of one comparison at several depths, and how much
// each grew since the first depth next to the growth of n log n. Last, the cost of reading the
// longest key a stream may hold when its normal form is hardest to check: consecutive Fibonacci
// numbers of 999 limbs.

#include "scene/BigRational.h"

#include <QByteArray>
#include <QDataStream>
#include <QElapsedTimer>
#include <QIODevice>
#include <QList>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

int streamSize(const BigRational& key)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << key;
    return int(bytes.size());
}

void reportLongestKeyRead()
{
    BigUnsigned previous(1);
    BigUnsigned current(1);
    for (;;) {
        BigUnsigned next = previous + current;
        if (next.limbCount() > 999)
            break;
        previous = current;
        current = next;
    }
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        for (const BigUnsigned* part : {&previous, &current}) {
            stream << qint32(1) << qint64(part->limbCount());
            for (quint32 limb : part->limbs())
                stream << limb;
        }
    }
    double best = 0;
    bool ok = true;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        QDataStream in(bytes);
        BigRational key;
        in >> key;
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        ok = ok && in.status() == QDataStream::Ok && key.denominator().magnitude() == current;
        best = round == 0 ? ms : std::min(best, ms);
    }
    std::printf("\nRead of a 999-limb key (consecutive Fibonacci numbers): %.2f ms%s\n", best,
                ok ? "" : "  READ FAILED");
}

} // namespace

int main()
{
    const BigRational lower(1);
    QList<BigRational> keys{BigRational(2)};
    const QList<int> checkpoints{1000, 2000, 5000, 10000};
    keys.reserve(checkpoints.last() + 1);
    const int sample = 200; // insertions per timed batch

    std::printf("%7s %8s %8s %8s %12s %12s %10s %10s %10s %10s\n", "n", "key bits", "limbs", "bytes",
                "insert ns", "compare ns", "total ms", "x insert", "x compare", "x nlogn");
    double firstInsert = 0;
    double firstCompare = 0;
    double firstNLogN = 0;
    qint64 totalInsertNs = 0;
    for (int checkpoint : checkpoints) {
        QElapsedTimer bulkTimer;
        bulkTimer.start();
        while (keys.size() <= checkpoint)
            keys.append(lower + (keys.last() - lower) / BigRational(2));
        totalInsertNs += bulkTimer.nsecsElapsed();
        const double totalMs = double(totalInsertNs) / 1e6;

        // The machine may be busy: each cost is the best of several batches.
        const BigRational& deepest = keys.last();
        const BigRational& previous = keys.at(keys.size() - 2);
        double insertNs = 0;
        double compareNs = 0;
        int less = 0;
        const int rounds = 1000;
        for (int batch = 0; batch < 5; ++batch) {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < sample; ++i) {
                const BigRational next = lower + (deepest - lower) / BigRational(2);
                less += next < deepest ? 0 : 1; // keeps the work observable; never true
            }
            const double batchInsert = double(timer.nsecsElapsed()) / sample;
            timer.start();
            for (int i = 0; i < rounds; ++i)
                less += (deepest < previous) ? 1 : 0;
            const double batchCompare = double(timer.nsecsElapsed()) / rounds;
            insertNs = batch == 0 ? batchInsert : std::min(insertNs, batchInsert);
            compareNs = batch == 0 ? batchCompare : std::min(compareNs, batchCompare);
        }

        int ordered = 0;
        for (qsizetype i = 1; i < keys.size(); ++i)
            ordered += keys.at(i) < keys.at(i - 1) ? 1 : 0;

        const double n = checkpoint;
        const double nLogN = n * std::log2(n);
        if (firstInsert == 0) {
            firstInsert = insertNs;
            firstCompare = compareNs;
            firstNLogN = nLogN;
        }
        std::printf("%7d %8lld %8d %8d %12.0f %12.0f %10.1f %10.2f %10.2f %10.2f%s\n", checkpoint,
                    deepest.denominator().magnitude().bitLength(), deepest.denominator().magnitude().limbCount(),
                    streamSize(deepest), insertNs, compareNs, totalMs, insertNs / firstInsert,
                    compareNs / firstCompare, nLogN / firstNLogN,
                    (less == 5 * rounds && ordered == keys.size() - 1) ? "" : "  ORDER BROKEN");
    }
    reportLongestKeyRead();
    return 0;
}
