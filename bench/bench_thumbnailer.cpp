// The desktop's thumbnailer on 2 GB scene files of each kind (a scene database with a stored
// thumbnail, the same behind a "2.1" stream header, a "1.10" stream that has none), as a file
// manager runs it: a process of its own per file. Wall time from start to exit and the bytes the
// process read (read calls of any kind), beside the floor of the same thumbnailer on a small scene.
// Goals: under 100 ms and 1 MB per file. The files are made in a temporary folder (the first
// argument chooses its parent) and removed afterwards.
#include "BenchSceneFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int rounds = 7;

struct ThumbnailerRun
{
    double ms = -1;
    qint64 bytesRead = -1;
    int exitCode = -1;
};

// The "rchar" of a process that has ended but is not reaped yet.
qint64 bytesReadBy(pid_t pid)
{
    QFile io(QStringLiteral("/proc/%1/io").arg(pid));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

ThumbnailerRun runThumbnailer(const QString& program, const QString& input, const QString& output)
{
    const QByteArray programBytes = QFile::encodeName(program);
    const QByteArray inputBytes = QFile::encodeName(input);
    const QByteArray outputBytes = QFile::encodeName(output);
    char size[] = "256";
    char* arguments[] = {const_cast<char*>(programBytes.constData()), const_cast<char*>(inputBytes.constData()),
                         const_cast<char*>(outputBytes.constData()), size, nullptr};
    QFile::remove(output);
    ThumbnailerRun run;
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, programBytes.constData(), nullptr, nullptr, arguments, environ) != 0)
        return run;
    // Waited for without reaping, so that its counters can still be read.
    siginfo_t info {};
    if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) != 0)
        return run;
    run.ms = timer.nsecsElapsed() / 1e6;
    run.bytesRead = bytesReadBy(pid);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool measure(const QString& program, const QString& kind, const QString& path, const QString& output,
             int expectedExit)
{
    std::vector<double> times;
    qint64 bytes = 0;
    for (int i = 0; i < rounds; ++i) {
        const ThumbnailerRun run = runThumbnailer(program, path, output);
        if (run.ms < 0 || run.exitCode != expectedExit) {
            std::fprintf(stderr, "%s: the thumbnailer ended with %d, expected %d\n", qPrintable(kind), run.exitCode,
                         expectedExit);
            return false;
        }
        times.push_back(run.ms);
        bytes = std::max(bytes, run.bytesRead);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-26s %6.2f GB  wall median %6.1f ms (best %6.1f)  read %8.1f KiB  %s\n", qPrintable(kind),
                QFileInfo(path).size() / 1e9, times[times.size() / 2], times.front(), bytes / 1024.0,
                expectedExit == 0 ? "thumbnail written" : "no thumbnail, no output");
    std::fflush(stdout);
    return true;
}

// A thumbnail as a save stores it: 256 by 256 pixels of JPEG.
QByteArray storedThumbnail()
{
    QImage image(256, 256, QImage::Format_RGB32);
    QRandomGenerator generator(3);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            image.setPixel(x, y, qRgb(x, y, int(generator.bounded(64)) + 96));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

bool storeThumbnail(const QString& path, const QByteArray& jpeg)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("thumb"));
        db.setDatabaseName(path);
        QSqlQuery query(db);
        ok = db.open() && query.prepare(QStringLiteral("UPDATE metadata SET thumbnail = ?"));
        query.addBindValue(jpeg);
        ok = ok && query.exec();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("thumb"));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/brimlow-thumbnailer");
    if (!QFile::exists(program)) {
        std::fprintf(stderr, "Missing %s\n", qPrintable(program));
        return 1;
    }
    SceneFileBench bench(app.arguments().value(1), targetSize + (512 << 20));
    if (!bench.ok)
        return 1;
    QTemporaryDir& dir = bench.dir;
    SceneSerializerSqlite& serializer = *bench.serializer;
    SaveFileLoader& loader = *bench.loader;
    const QString output = dir.filePath(QStringLiteral("thumbnail.png"));
    const QByteArray jpeg = storedThumbnail();

    const QString small = dir.filePath(QStringLiteral("small.brw"));
    if (!makeSceneDatabase(serializer, small, 1, 4096) || !storeThumbnail(small, jpeg)
        || !measure(program, QStringLiteral("floor: small scene"), small, output, 0))
        return 1;

    const QString path = dir.filePath(QStringLiteral("scene.brw"));
    if (!makeSceneDatabase(serializer, path, int(targetSize / blockSize), blockSize) || !storeThumbnail(path, jpeg)
        || !measure(program, QStringLiteral("scene database"), path, output, 0))
        return 1;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite) || loader.moveDatabaseHeadBehindHeader(&file, jpeg).hasError())
            return 1;
    }
    if (!measure(program, QStringLiteral("\"2.1\" header"), path, output, 0))
        return 1;
    QFile::remove(path);
    if (!makeLegacyStream(path) || !measure(program, QStringLiteral("\"1.10\", 1000 sections"), path, output, 1))
        return 1;
    QFile::remove(path);
    return 0;
}
