// Safe saving against a plain write: a SaveFile commit of 200 MB next to writing the same bytes
// into the file directly and syncing it. The ratio must stay below 1.15. Give a folder on a real
// disk as the first argument (the temporary folder may live in memory).
#include "core/SaveFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr qint64 chunkSize = 1 << 20;
constexpr int chunkCount = 200;
constexpr int rounds = 6;

double plainWrite(const QString& path, const QByteArray& chunk)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    for (int i = 0; i < chunkCount; ++i) {
        if (file.write(chunk) != chunk.size())
            return -1;
    }
    file.flush();
    if (::fsync(file.handle()) != 0)
        return -1;
    file.close();
    return timer.nsecsElapsed() / 1e6;
}

double safeWrite(const QString& path, const QByteArray& chunk)
{
    QElapsedTimer timer;
    timer.start();
    SaveFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return -1;
    for (int i = 0; i < chunkCount; ++i) {
        if (file.write(chunk) != chunk.size())
            return -1;
    }
    if (!file.commit(1000))
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTemporaryDir dir(arguments.size() > 1 ? arguments.at(1) + QStringLiteral("/bench-savefile-XXXXXX")
                                           : QString());
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create the working folder\n");
        return 1;
    }
    const QByteArray chunk(chunkSize, 'b');
    const QString plainPath = dir.filePath(QStringLiteral("plain.bin"));
    const QString safePath = dir.filePath(QStringLiteral("safe.bin"));
    // Both targets exist beforehand, as when a file is saved again.
    plainWrite(plainPath, chunk);
    safeWrite(safePath, chunk);

    double bestPlain = 1e300;
    double bestSafe = 1e300;
    for (int round = 0; round < rounds; ++round) {
        // Alternate the order, so that neither pays more often for the other's freed blocks.
        double plain = 0;
        double safe = 0;
        if (round % 2 == 0) {
            plain = plainWrite(plainPath, chunk);
            safe = safeWrite(safePath, chunk);
        } else {
            safe = safeWrite(safePath, chunk);
            plain = plainWrite(plainPath, chunk);
        }
        if (plain < 0 || safe < 0) {
            std::fprintf(stderr, "writing failed\n");
            return 1;
        }
        bestPlain = std::min(bestPlain, plain);
        bestSafe = std::min(bestSafe, safe);
    }
    const double ratio = bestSafe / bestPlain;
    std::printf("saving %d MB in %s (best of %d)\n", chunkCount, qPrintable(dir.path()), rounds);
    std::printf("  plain write + fsync: %8.1f ms\n", bestPlain);
    std::printf("  SaveFile commit:     %8.1f ms\n", bestSafe);
    std::printf("  ratio:               %8.3f (limit 1.15) %s\n", ratio, ratio < 1.15 ? "ok" : "TOO SLOW");
    return ratio < 1.15 ? 0 : 2;
}
