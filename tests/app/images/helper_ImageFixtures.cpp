/*
 * Makes the inputs of image tests and measures their results: drawn pictures, files encoded by Qt
 * or Magick++, PNG, BMP and JPEG bytes patched or built by hand, and two ways to compare images.
 * The byte-level helpers work at fixed offsets and expect a well-formed file.
 * withExifOrientation() builds a TIFF block and lets withSegment() insert it, and
 * pngClaimingSize() repairs the header checksum with crc32().
 */
#include "helper_ImageFixtures.h"

#include "images/ImageMagickHandler.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <Magick++.h>
#include <cmath>

// The members are built in the order the class declares them: the registry needs the root's path
// and the handler needs the registry. They are destroyed in reverse, so the folder goes last.
ImageLibraryFixture::ImageLibraryFixture()
    : root(std::make_unique<QTemporaryDir>())
    , registry(std::make_unique<FakeTempResourceRegistry>(root->path()))
    , handler(std::make_unique<ImageMagickHandler>(*registry))
{
}

// Defined here because the header only forward-declares the handler and the temporary folder, and
// unique_ptr needs the complete types to delete them.
ImageLibraryFixture::~ImageLibraryFixture() = default;

namespace Fixtures {

QImage photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same pixels on every run.
    QRandomGenerator random(24);
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int noise = int(random.bounded(16));
            // The mask makes bright values wrap: at x = 999 of 1000 the gradient is 254, and with
            // noise 15 the sum 269 becomes 13.
            row[x] = qRgb((x * 255 / width + noise) & 255, (y * 255 / height + noise) & 255, ((x + y) / 40 + noise) & 255);
        }
    }
    return image;
}

QImage quadrants(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    // The right and lower parts take what halving leaves over, so odd sides are covered too: width
    // 5 splits into 2 and 3.
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::white);
    return image;
}

QByteArray qtEncoded(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

QByteArray libraryEncoded(const QList<QImage>& images, const char* format,
                          const std::function<void(Magick::Image&)>& tweak)
{
    std::vector<Magick::Image> list;
    for (const QImage& source : images) {
        const QImage image = source.convertToFormat(QImage::Format_ARGB32);
        // ARGB32 pixels lie in memory as blue, green, red, alpha on a little-endian machine, and
        // rows of four-byte pixels have no padding, so the bits can be passed as one block.
        Magick::Image magick(size_t(image.width()), size_t(image.height()), "BGRA", MagickCore::CharPixel,
                             image.constBits());
        // Taken from the source, since the converted copy has an alpha channel in any case.
        magick.matte(source.hasAlphaChannel());
        magick.magick(format);
        // Runs after the format is set, so a tweak can override that as well.
        if (tweak)
            tweak(magick);
        list.push_back(magick);
    }
    Magick::Blob blob;
    Magick::writeImages(list.begin(), list.end(), &blob, true);
    return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
}

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray runLengthBitmap(qint32 width, qint32 height, int bits, const QByteArray& pixels)
{
    const int colours = 1 << bits;
    // File header, info header and four bytes for each palette colour: 1078 bytes at 8 bits, 118
    // at 4.
    const qsizetype pixelStart = 14 + 40 + 4 * colours;
    QByteArray bytes(pixelStart, '\0');
    const auto le16 = [&bytes](qsizetype at, quint16 value) { qToLittleEndian<quint16>(value, bytes.data() + at); };
    const auto le32 = [&bytes](qsizetype at, quint32 value) { qToLittleEndian<quint32>(value, bytes.data() + at); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    le32(2, quint32(pixelStart + pixels.size()));
    le32(10, quint32(pixelStart));
    le32(14, 40);
    le32(18, quint32(width));
    le32(22, quint32(height));
    le16(26, 1);
    le16(28, quint16(bits));
    // Compression 1 is the 8-bit run-length coding and 2 the 4-bit one, so bits must be 8 or 4.
    le32(30, bits == 8 ? 1 : 2);
    le32(34, quint32(pixels.size()));
    le32(46, quint32(colours));
    for (int i = 0; i < colours; ++i) {
        // Entries are stored blue, green, red, zero. Colour 40 has blue 280 & 255 = 24, so it is
        // (40, 215, 24).
        bytes[54 + 4 * i] = char((7 * i) & 0xff);
        bytes[54 + 4 * i + 1] = char(255 - i);
        bytes[54 + 4 * i + 2] = char(i);
    }
    return bytes + pixels;
}

QByteArray pngClaimingSize(QByteArray png, quint32 width, quint32 height)
{
    QByteArray size;
    QDataStream(&size, QIODevice::WriteOnly) << width << height;
    // The signature, chunk length and chunk type take 16 bytes, then come width and height.
    // QDataStream writes big-endian by default, as PNG requires.
    png.replace(16, 8, size);
    QByteArray crc;
    // The checksum covers the type and the 13 payload bytes, 17 from offset 12, and is stored
    // right after them at 29.
    QDataStream(&crc, QIODevice::WriteOnly) << crc32(png.mid(12, 17));
    png.replace(29, 4, crc);
    return png;
}

QByteArray withExifOrientation(const QByteArray& jpeg, int orientation)
{
    // A big-endian TIFF header whose first directory starts at offset 8. The explicit lengths here
    // and below keep the zero bytes, at which a plain C string would end.
    QByteArray tiff("MM\x00\x2A\x00\x00\x00\x08", 8);
    tiff.append("\x00\x01", 2);
    tiff.append("\x01\x12\x00\x03\x00\x00\x00\x01", 8);
    // A two-byte value sits at the front of its four-byte field: orientation 6 is written as 0, 6,
    // 0, 0.
    tiff.append(char(0));
    tiff.append(char(orientation));
    tiff.append("\x00\x00", 2);
    tiff.append("\x00\x00\x00\x00", 4);
    QByteArray segment("Exif\x00\x00", 6);
    segment.append(tiff);
    return withSegment(jpeg, 0xE1, segment);
}

QByteArray withSegment(const QByteArray& jpeg, uchar marker, const QByteArray& payload)
{
    QByteArray segment("\xFF", 1);
    segment.append(char(marker));
    // The length counts its own two bytes but not the marker: the 32-byte EXIF payload gives 34.
    // It must fit in 16 bits, so a payload may have at most 65533 bytes.
    const int length = int(payload.size()) + 2;
    segment.append(char(length >> 8));
    segment.append(char(length & 0xFF));
    segment.append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

double psnr(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const double dr = qRed(p) - qRed(q), dg = qGreen(p) - qGreen(q), db = qBlue(p) - qBlue(q);
            sum += dr * dr + dg * dg + db * db;
        }
    const double mse = sum / (3.0 * a.width() * a.height());
    // Equal images would divide by zero, so they get 99. An error of 1 in every channel gives a
    // mean of 1 and about 48.1 dB.
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString premultipliedDifference(const QImage& actual, const QImage& expected, int tolerance)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1 x %2 instead of %3 x %4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    // Premultiplying turns every fully transparent pixel into zeros, so colours hidden under zero
    // alpha do not count as differences.
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto describe = [](QRgb c) {
        return QStringLiteral("(%1, %2, %3, %4)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).arg(qAlpha(c));
    };
    for (int y = 0; y < e.height(); ++y) {
        for (int x = 0; x < e.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = e.pixel(x, y);
            // Stops at the first differing pixel, row by row. A difference equal to the tolerance
            // passes: with 2, 100 matches 102 but not 103.
            if (qAbs(qRed(p) - qRed(q)) > tolerance || qAbs(qGreen(p) - qGreen(q)) > tolerance
                || qAbs(qBlue(p) - qBlue(q)) > tolerance || qAbs(qAlpha(p) - qAlpha(q)) > tolerance)
                return QStringLiteral("at %1,%2: %3 instead of %4").arg(x).arg(y).arg(describe(p), describe(q));
        }
    }
    return QString();
}

} // namespace Fixtures
