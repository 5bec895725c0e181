// Reading the header of 2 GB scene files of each kind (a plain scene database, the same behind a
// "2.1" stream header, a "1.10" stream with 1,000 image sections) against md5sum of the same file.
// The header read hashes the whole file, so the ratio must stay at or below 1.1. The files are
// made in a temporary folder (the first argument chooses its parent) and removed afterwards.
#include "BenchSceneFiles.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "files/SaveFileLoader.h"
#include "storage/SceneSerializerSqlite.h"
#include "storage/SceneStateData.h"
#include "transfer/LocalServer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtEndian>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int rounds = 5;

double readMetadataMs(SaveFileLoader& loader, const QString& path, QString* description)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const SaveFileLoader::SaveMetadata metadata = loader.readMetadata(&file);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (metadata.error.isSet())
        return -1;
    *description = QStringLiteral("version %0, %1 sections, checksum %2")
                       .arg(metadata.version)
                       .arg(metadata.imageSections.size())
                       .arg(metadata.loadedChecksum == metadata.actualChecksum ? "matches" : "differs");
    return ms;
}

bool measure(SaveFileLoader& loader, const QString& kind, const QString& path)
{
    md5sumMs(path); // the file into the page cache
    double bestHash = 1e300;
    double bestRead = 1e300;
    QString description;
    for (int i = 0; i < rounds; ++i) {
        const double hash = md5sumMs(path);
        const double read = readMetadataMs(loader, path, &description);
        if (hash < 0 || read < 0) {
            std::fprintf(stderr, "%s: measuring failed\n", qPrintable(kind));
            return false;
        }
        bestHash = std::min(bestHash, hash);
        bestRead = std::min(bestRead, read);
    }
    std::printf("%-22s %6.2f GB  readMetadata %8.1f ms  md5sum %8.1f ms  ratio %.3f  (%s)\n", qPrintable(kind),
                QFileInfo(path).size() / 1e9, bestRead, bestHash, bestRead / bestHash, qPrintable(description));
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    SceneFileBench bench(arguments.value(1), targetSize * 3 / 2 + (512 << 20));
    if (!bench.ok)
        return 1;
    QTemporaryDir& dir = bench.dir;
    SceneSerializerSqlite& serializer = *bench.serializer;
    SaveFileLoader& loader = *bench.loader;

    const QString path = dir.filePath(QStringLiteral("scene.brw"));
    if (!makeSceneDatabase(serializer, path, int(targetSize / blockSize), blockSize)
        || !measure(loader, QStringLiteral("scene database"), path))
        return 1;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite) || loader.moveDatabaseHeadBehindHeader(&file, "none").hasError())
            return 1;
    }
    if (!measure(loader, QStringLiteral("\"2.1\" header"), path))
        return 1;
    QFile::remove(path);
    if (!makeLegacyStream(path) || !measure(loader, QStringLiteral("\"1.10\", 1000 sections"), path))
        return 1;
    QFile::remove(path);
    return 0;
}
