/*
 * Makes small sample pictures in many formats and picks seeds from them by name. One generated 16
 * x 16 image is converted to several pixel formats and encoded by Qt or by the image library,
 * while some TGA kinds are assembled byte by byte and the SVG is a literal. An encoder that fails
 * yields empty bytes, which samplePictures drops before adding the committed files. pictureSeeds
 * then filters that list by name prefix and appends test pictures found by wildcard, in sorted
 * order.
 */
#include "helper_SamplePictures.h"

#include "images/MagickAdapter.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QImageWriter>

namespace {

// Colours that change across the picture, with a transparent corner and a half-transparent band,
// so that no encoder writes it as one flat colour.
QImage samplePicture(QImage::Format format)
{
    // Drawn with full alpha first and converted at the end, so the variants share one drawing and
    // differ just by what their format can hold.
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            int alpha = 255;
            if (x < 4 && y < 4)
                alpha = 0;
            else if (y >= 12)
                alpha = 128;
            // The factors keep each channel within a byte: x and y reach 15, giving 240 at most,
            // and (15 + 15) * 8 is 240 as well.
            image.setPixelColor(x, y, QColor(x * 16, y * 16, (x + y) * 8, alpha));
        }
    }
    return image.convertToFormat(format);
}

// Returns empty bytes when the write fails, for instance because the Qt plugin for the format is
// not installed. A quality of -1 leaves the choice to the writer.
QByteArray writtenByQt(const QImage& image, const char* format, int quality = -1, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(image) ? bytes : QByteArray();
}

QByteArray writtenByLibrary(const QImage& image, const char* format)
{
    // A format the adapter does not read is skipped before encoding, as its bytes would be no use
    // as a sample.
    if (!MagickAdapter::canRead(QLatin1String(format)))
        return QByteArray();
    const Result<QByteArray> encoded = MagickAdapter::encode(image, QLatin1String(format), {}, -1);
    return encoded.isOk() ? encoded.value() : QByteArray();
}

// A TGA as a file of the given image type (3 gray, 10 RLE true colour) and pixel depth: the
// library writes every TGA as uncompressed true colour.
QByteArray writtenTga(int type, int depth)
{
    // The header is 18 bytes. Width and height are 16-bit little-endian values at 12 and 14, so
    // for 16 only the low byte needs setting. Fields left at zero mean no id text and no colour
    // map.
    QByteArray bytes(18, '\0');
    bytes[2] = char(type);
    bytes[12] = 16;
    bytes[14] = 16;
    bytes[16] = char(depth);
    // Rows from the top; the alpha bits of gray with a second byte.
    bytes[17] = char(0x20 | (depth == 16 ? 8 : 0));
    for (int y = 0; y < 16; ++y) {
        // Gray pixels are stored uncompressed, so the file has 18 + 256 = 274 bytes at depth 8 and
        // 18 + 512 = 530 at depth 16.
        if (type == 3) {
            for (int x = 0; x < 16; ++x) {
                bytes.append(char(x * 16));
                if (depth == 16)
                    bytes.append(char(y * 16));
            }
        } else {
            // Half a row repeated from one pixel, half written out pixel by pixel.
            bytes.append(char(0x80 | 7));
            // Pixels are stored blue, green, red. This branch writes three bytes for each, so it
            // fits a depth of 24 only.
            bytes.append(char(y * 16)).append(char(0x40)).append(char(0xC0));
            // The low seven bits of a packet's first byte hold its pixel count less one: 0x87
            // above repeats one pixel eight times, and 7 here announces eight literal pixels.
            // Together they fill a row of 16 in 4 + 25 = 29 bytes.
            bytes.append(char(7));
            for (int x = 8; x < 16; ++x)
                bytes.append(char(x * 16)).append(char(y * 16)).append(char(0x80));
        }
    }
    return bytes;
}

} // namespace

// The names matter beyond labelling: pictureSeeds selects by their beginnings, so a new variant
// should start with its format's name, as png-gray does.
QList<SamplePicture> samplePictures()
{
    const QImage argb = samplePicture(QImage::Format_ARGB32);
    const QImage rgb = samplePicture(QImage::Format_RGB32);
    const QImage gray = samplePicture(QImage::Format_Grayscale8);
    const QImage mono = samplePicture(QImage::Format_Mono);
    const QImage indexed = argb.convertToFormat(QImage::Format_Indexed8);
    // Each entry uses an image its format can represent, such as opaque RGB for JPEG and one-bit
    // for WBMP. Entries are encoded whether or not a writer exists; failures show up as empty
    // bytes.
    const QList<SamplePicture> written {
        { QStringLiteral("png"), writtenByQt(argb, "png") },
        { QStringLiteral("png-16bit"), writtenByQt(samplePicture(QImage::Format_RGBA64), "png") },
        { QStringLiteral("png-gray"), writtenByQt(gray, "png") },
        { QStringLiteral("png-palette"), writtenByQt(indexed, "png") },
        { QStringLiteral("jpeg-baseline"), writtenByQt(rgb, "jpeg", 80) },
        { QStringLiteral("jpeg-progressive"), writtenByQt(rgb, "jpeg", 80, true) },
        { QStringLiteral("jpeg-gray"), writtenByQt(gray, "jpeg", 80) },
        { QStringLiteral("bmp"), writtenByQt(rgb, "bmp") },
        { QStringLiteral("bmp-palette"), writtenByQt(indexed, "bmp") },
        { QStringLiteral("tiff"), writtenByQt(argb, "tiff") },
        { QStringLiteral("webp-lossy"), writtenByQt(argb, "webp", 50) },
        { QStringLiteral("webp-lossless"), writtenByQt(argb, "webp", 100) },
        { QStringLiteral("ico"), writtenByQt(argb, "ico") },
        { QStringLiteral("cur"), writtenByQt(argb, "cur") },
        { QStringLiteral("icns"), writtenByQt(argb, "icns") },
        { QStringLiteral("ppm"), writtenByQt(rgb, "ppm") },
        { QStringLiteral("pgm"), writtenByQt(gray, "pgm") },
        { QStringLiteral("pbm"), writtenByQt(mono, "pbm") },
        { QStringLiteral("xbm"), writtenByQt(mono, "xbm") },
        { QStringLiteral("xpm"), writtenByQt(indexed, "xpm") },
        { QStringLiteral("wbmp"), writtenByQt(mono, "wbmp") },
        { QStringLiteral("svg"),
          QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
                            "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#f00\"/>"
                            "<stop offset=\"1\" stop-color=\"#00f\" stop-opacity=\"0.5\"/></linearGradient></defs>"
                            "<rect x=\"1\" y=\"1\" width=\"14\" height=\"10\" fill=\"url(#g)\"/>"
                            "<circle cx=\"8\" cy=\"12\" r=\"3\" fill=\"none\" stroke=\"#080\"/>"
                            "<text x=\"2\" y=\"8\" font-size=\"5\">Ab</text></svg>\n") },
        { QStringLiteral("gif"), writtenByLibrary(indexed, "GIF") },
        { QStringLiteral("tga"), writtenByLibrary(argb, "TGA") },
        { QStringLiteral("tga-gray"), writtenTga(3, 8) },
        { QStringLiteral("tga-gray-alpha"), writtenTga(3, 16) },
        { QStringLiteral("tga-rle"), writtenTga(10, 24) },
        { QStringLiteral("psd"), writtenByLibrary(argb, "PSD") },
        { QStringLiteral("pcx"), writtenByLibrary(rgb, "PCX") },
        { QStringLiteral("heic"), writtenByLibrary(rgb, "HEIC") },
        { QStringLiteral("avif"), writtenByLibrary(argb, "AVIF") },
        { QStringLiteral("jp2"), writtenByLibrary(argb, "JP2") },
        { QStringLiteral("sgi"), writtenByLibrary(argb, "SGI") },
        { QStringLiteral("dds"), writtenByLibrary(argb, "DDS") },
        { QStringLiteral("hdr"), writtenByLibrary(rgb, "HDR") },
        { QStringLiteral("pam"), writtenByLibrary(argb, "PAM") },
    };
    QList<SamplePicture> pictures;
    for (const SamplePicture& picture : written) {
        // Empty bytes mark a format that could not be written here, so the length of the result
        // depends on the installed writers.
        if (!picture.bytes.isEmpty())
            pictures << picture;
    }
    // Kinds no writer here makes (interlaced PNG, 16-bit PNG with a transparent colour, CMYK JPEG),
    // committed beside the seeds.
    const QDir committed(QStringLiteral(BRIMLOW_FUZZ_PICTURES));
    // Listed by name to keep the order fixed. A missing folder gives an empty list, and files that
    // cannot be opened are passed over.
    for (const QString& name : committed.entryList(QDir::Files, QDir::Name)) {
        QFile file(committed.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            pictures << SamplePicture { QFileInfo(name).completeBaseName(), file.readAll() };
    }
    return pictures;
}

QList<QByteArray> pictureSeeds(const QStringList& prefixes, const QStringList& testPictures)
{
    QList<QByteArray> seeds;
    // Samples keep the order of samplePictures, whatever the order of the prefixes.
    for (const SamplePicture& picture : samplePictures()) {
        for (const QString& prefix : prefixes) {
            if (picture.name.startsWith(prefix)) {
                seeds << picture.bytes;
                // One match is enough: with the prefixes "png" and "png-gray", the gray picture
                // would otherwise be added twice.
                break;
            }
        }
    }
    // Without this return an empty pattern list would act as no filter at all, and QDirIterator
    // would hand out every file in the folder.
    if (testPictures.isEmpty())
        return seeds;
    QStringList paths;
    QDirIterator files(QStringLiteral(BRIMLOW_FUZZ_TEST_PICTURES), testPictures, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        paths << files.next();
    // In a fixed order, so that the written seeds stay the same from run to run.
    paths.sort();
    // The same file contents may already be among the samples; duplicates are not removed. A file
    // that cannot be opened is skipped without a report.
    for (const QString& path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            seeds << file.readAll();
    }
    return seeds;
}
