// The desktop's thumbnailer of scene files: "brimlow-thumbnailer INPUT OUTPUT SIZE" writes the
// thumbnail that the scene file keeps, scaled to fit SIZE pixels, as a PNG at OUTPUT. File
// managers run it on every scene file they show, downloaded ones too: it reads only the file's
// bounded header and thumbnail, decodes nothing but the stored JPEG, and writes nothing when the
// file has no thumbnail.

#include "core/SaveFile.h"
#include "storage/SceneThumbnail.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QUrl>

#include <cstdio>
#include <unistd.h>

namespace {

// The readers are bounded; this ends whatever a hostile file still finds to keep them busy.
constexpr unsigned timeLimitSeconds = 10;

} // namespace

int main(int argc, char** argv)
{
    alarm(timeLimitSeconds);
    if (argc != 4) {
        std::fprintf(stderr, "Usage: %s INPUT OUTPUT SIZE\n", argc > 0 ? argv[0] : "brimlow-thumbnailer");
        return 2;
    }
    // No event loop, no platform: only the image plugins.
    QCoreApplication application(argc, argv);
    QString input = QFile::decodeName(argv[1]);
    const QString output = QFile::decodeName(argv[2]);
    bool sizeOk = false;
    const int size = QByteArray(argv[3]).toInt(&sizeOk);
    if (!sizeOk || size <= 0) {
        std::fprintf(stderr, "Invalid size: %s\n", argv[3]);
        return 2;
    }
    // Some file managers hand over a file URI instead of a path.
    if (input.startsWith(QLatin1String("file:")))
        input = QUrl(input).toLocalFile();

    QImage thumbnail = readSceneThumbnail(input);
    if (thumbnail.isNull())
        return 1;
    if (thumbnail.width() > size || thumbnail.height() > size)
        thumbnail = thumbnail.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    // Written whole or not at all: a caller never finds half a picture, and a folder, pipe or
    // device under the name is refused rather than replaced.
    SaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || !thumbnail.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "Could not write %s: %s\n", argv[2], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
