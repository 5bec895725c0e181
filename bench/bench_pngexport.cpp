// PNG export of a 12-megapixel photo: the time the program's encode takes (what the scene and
// image exports write), beside Qt's own PNG writer for the same pixels in the same run. Goal: at
// most twice Qt's time. Both files are decoded again and must hold the photo's pixels. Argument:
// the number of rounds (default 3).
#include "helper_ImageFixtures.h"

#include "images/ImageUtils.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

bool samePixels(const QByteArray& png, const QImage& expected)
{
    QImage decoded;
    if (!decoded.loadFromData(png, "PNG"))
        return false;
    return decoded.convertToFormat(QImage::Format_ARGB32) == expected.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QImageReader::setAllocationLimit(0);
    ImageLibraryFixture library;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    const QImage photo = Fixtures::photo(4000, 3000).convertToFormat(QImage::Format_RGB32);
    double program = 1e300;
    double qt = 1e300;
    QByteArray programPng;
    QByteArray qtPng;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        const Result<QByteArray> encoded = ImageUtils::encodeImage(photo, QStringLiteral("PNG"), {});
        program = std::min(program, clock.nsecsElapsed() / 1e6);
        if (encoded.hasError()) {
            std::fprintf(stderr, "the program's encode failed\n");
            return 1;
        }
        programPng = encoded.value();

        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        clock.restart();
        QImageWriter writer(&buffer, "png");
        if (!writer.write(photo)) {
            std::fprintf(stderr, "Qt's writer failed\n");
            return 1;
        }
        qt = std::min(qt, clock.nsecsElapsed() / 1e6);
        qtPng = buffer.data();
    }
    const bool programSame = samePixels(programPng, photo);
    const bool qtSame = samePixels(qtPng, photo);
    std::printf("PNG of a %d x %d photo, best of %d rounds\n", photo.width(), photo.height(), rounds);
    std::printf("  program's encode: %8.0f ms, %9lld bytes, same pixels: %s\n", program, qlonglong(programPng.size()),
                programSame ? "yes" : "NO");
    std::printf("  Qt's PNG writer:  %8.0f ms, %9lld bytes, same pixels: %s\n", qt, qlonglong(qtPng.size()),
                qtSame ? "yes" : "NO");
    std::printf("  ratio: %.2f (goal: 2.00 or less)\n", program / qt);
    return programSame && qtSame ? 0 : 1;
}
