// Image pipeline costs: 24-megapixel JPEG, TIFF and PNG through decodeImageData against the bare
// image library or Qt's reader (the added cost of conversion, colour and orientation), playback of
// 500 GIF frames of 1000 x 1000 at 20 ms, and the gray copy's vector pass against the scalar one.

#include "helper_ImageFixtures.h"
#include "images/GifDecoder.h"
#include "images/GifFrameState.h"
#include "images/ImageData.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "images/Movie.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTimer>

#include <Magick++.h>

#include <algorithm>
#include <cstdio>

namespace {

// Prints one line of timings per figure to standard output. Work that can be repeated goes through
// bestOf, which keeps the fastest run in milliseconds, while GIF frames are timed one by one
// because they are composed in order through one shared state. main builds the GUI application,
// lifts Qt's allocation limit and starts the image library before it makes the pictures, and it
// encodes them outside the timed sections.
template <typename F>
double bestOf(int runs, F f)
{
    // Larger than any real time in milliseconds, so the first run replaces it.
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// The bare library read, as the decoder reads: one scene from a blob with the format forced.
void bareLibraryRead(const QByteArray& bytes, const char* format)
{
    Magick::Image image;
    image.subRange(1);
    image.magick(format);
    image.read(Magick::Blob(bytes.constData(), size_t(bytes.size())));
}

void decodeFigure(const char* name, const QByteArray& bytes, const char* hint, bool qtFormat)
{
    // The hint names the format for the baseline and, below, for the decoder, so neither side has
    // to guess it.
    const double bare = bestOf(5, [&] {
        if (qtFormat) {
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer, hint);
            // The reader applies the stored orientation too, so that work counts in the baseline
            // as well.
            reader.setAutoTransform(true);
            reader.read();
        } else {
            bareLibraryRead(bytes, hint);
        }
    });
    const double ours = bestOf(5, [&] {
        ImageData data;
        data.data = bytes;
        data.format = QString::fromLatin1(hint);
        const Result<QImage> result = ImageDecoding::decodeImageData(data, {}, DecodeContext());
        if (!result)
            std::printf("decode failed: %s\n", qPrintable(result.error().toUntranslatedString()));
    });
    // The added cost is relative to the baseline: 200 ms bare and 230 ms here print as +15.0%.
    std::printf("%-5s %6.1f MB: %s %8.1f ms, decodeImageData %8.1f ms, added %+6.1f%%\n", name, bytes.size() / 1e6,
                qtFormat ? "Qt read     " : "bare library", bare, ours, (ours - bare) / bare * 100.0);
}

// The image part of a one-frame GIF written by the library: from its "," to its last sub-block.
QByteArray gifFrameBlock(const QByteArray& gif, QByteArray& header)
{
    const uchar* p = reinterpret_cast<const uchar*>(gif.constData());
    // The signature and screen descriptor take 13 bytes. The top bit of byte 10 announces a global
    // colour table, and its low three bits n give 2 << n entries of 3 bytes: n = 7 means 256
    // colours, so the header ends at 13 + 768 = 781.
    qsizetype at = 13;
    if (p[10] & 0x80)
        at += 3 * (2 << (p[10] & 7));
    header = gif.left(at);
    // Skips extensions such as a graphic control: introducer and label, then length-prefixed
    // sub-blocks up to the zero length that ends them.
    while (at < gif.size() && p[at] == 0x21) {
        at += 2;
        while (at < gif.size() && p[at] != 0)
            at += p[at] + 1;
        ++at;
    }
    const qsizetype start = at;
    // The image descriptor is 10 bytes long and its last byte holds the flags of a local colour
    // table, sized like the global one.
    at += 10;
    if (p[start + 9] & 0x80)
        at += 3 * (2 << (p[start + 9] & 7));
    // Steps over the LZW minimum code size, which stands before the first sub-block.
    ++at;
    while (at < gif.size() && p[at] != 0)
        at += p[at] + 1;
    // The extra byte keeps the closing zero, so that copies of the block can follow one another.
    return gif.mid(start, at + 1 - start);
}

void gifFigures()
{
    // 256 colours of fine detail, the hard case for the LZW decoder.
    QImage frame(1000, 1000, QImage::Format_RGB32);
    // The fixed seed gives the same picture, and so the same LZW data, on every run.
    QRandomGenerator random(500);
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x)
            frame.setPixel(x, y, qRgb((x / 3) & 255, (y / 5) & 255, int(random.bounded(4)) * 60));
    QByteArray header;
    const QByteArray block = gifFrameBlock(Fixtures::libraryEncoded({ frame }, "GIF"), header);
    QByteArray gif = header;
    // Graphic control extensions belong to GIF89a, so the version digit is set whatever the
    // library wrote.
    gif[4] = '9';
    for (int i = 0; i < 500; ++i) {
        // The delay is little-endian in hundredths of a second: 02 00 is 20 ms. The length is
        // passed because the text contains zero bytes, which would otherwise end it early.
        gif.append("\x21\xF9\x04\x04\x02\x00\x00\x00", 8);
        gif.append(block);
    }
    gif.append(char(0x3B));

    QBuffer buffer(&gif);
    GifDecoder decoder(&buffer);
    GifFrameState state;
    QList<double> times;
    for (int i = 0; i < decoder.frameCount(); ++i) {
        QElapsedTimer timer;
        timer.start();
        // The state carries the picture from frame to frame, so the frames must be taken in order.
        decoder.nextFrame(state, DecodeContext());
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    // The times are sorted by now: of 500, entry 250 is the median and entry 495 the 99% figure.
    std::printf("GIF   %d frames of 1000x1000 (%.1f MB): compose mean %.2f ms, median %.2f ms, 99%% %.2f ms, max %.2f ms "
                "(budget 20 ms)\n",
                decoder.frameCount(), gif.size() / 1e6, sum / times.size(), times.at(times.size() / 2),
                times.at(times.size() * 99 / 100), times.last());

    Movie movie(gif, "gif");
    int changes = 0;
    QEventLoop loop;
    QObject::connect(&movie, &Movie::frameChanged, &loop, [&] {
        if (++changes == 500)
            loop.quit();
    });
    movie.jumpToFrame(0);
    // Cleared after the jump, so that only changes seen during playback count towards the 500.
    changes = 0;
    QElapsedTimer wall;
    wall.start();
    movie.start();
    loop.exec();
    std::printf("Movie played 500 frames at 20 ms in %.2f s (real time: 10.00 s)\n", wall.nsecsElapsed() / 1e9);
}

void grayFigures()
{
    // At 32 bits a pixel the rows have no padding, so each image can be handled as one run of
    // 24,000,000 pixels.
    const QImage source = Fixtures::photo(6000, 4000).convertToFormat(QImage::Format_ARGB32);
    QImage target(source.size(), QImage::Format_ARGB32);
    const QRgb* from = reinterpret_cast<const QRgb*>(source.constBits());
    QRgb* to = reinterpret_cast<QRgb*>(target.bits());
    const qsizetype count = qsizetype(source.width()) * source.height();
    const double scalar = bestOf(5, [&] { ImageUtils::grayscalePixels(from, to, count, false); });
    const double vector = bestOf(5, [&] { ImageUtils::grayscalePixels(from, to, count, true); });
    std::printf("Gray  24 MP: scalar %.1f ms, vector %.1f ms (%.1fx)\n", scalar, vector, scalar / vector);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Zero removes the limit for every reader in the process; one 6000 x 4000 picture takes 96 MB
    // at 4 bytes a pixel.
    QImageReader::setAllocationLimit(0);
    // The image library started as the application starts it.
    ImageLibraryFixture library;

    const QImage image = Fixtures::photo(6000, 4000);
    decodeFigure("JPEG", Fixtures::qtEncoded(image, "jpeg", 90), "jpg", false);
    decodeFigure("TIFF", Fixtures::libraryEncoded({ image }, "TIFF"), "tif", false);
    decodeFigure("PNG", Fixtures::qtEncoded(image, "png"), "png", true);
    grayFigures();
    gifFigures();
    return 0;
}
