#pragma once

#include "core/TempResourceRegistry.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class ImageMagickHandler;
class QTemporaryDir;
namespace Magick {
class Image;
}

// A registry that hands out folders under one temporary root, recording what was declared.
class FakeTempResourceRegistry : public TempResourceRegistry
{
public:
    explicit FakeTempResourceRegistry(const QString& root)
        : m_root(root)
    {
    }
    void registerTempResource(const QString& name, int flag) override { registered.append({ name, flag }); }
    QString getTempFolder(const QString& name) const override { return m_root + QStringLiteral("/instance_") + name; }
    QList<QPair<QString, int>> registered;

private:
    QString m_root;
};

// The image library started as the application starts it, for the life of a test case.
class ImageLibraryFixture
{
public:
    ImageLibraryFixture();
    ~ImageLibraryFixture();
    std::unique_ptr<QTemporaryDir> root;
    std::unique_ptr<FakeTempResourceRegistry> registry;
    std::unique_ptr<ImageMagickHandler> handler;
};

namespace Fixtures {

// Four coloured quadrants: red top left, green top right, blue bottom left, white bottom right.
QImage quadrants(int width, int height);
// A photo-like picture: smooth gradients with some noise, so that encoders work as on real images.
QImage photo(int width, int height);
QByteArray qtEncoded(const QImage& image, const char* format, int quality = -1);
// Encoded by the image library, each image a page or an icon size.
QByteArray libraryEncoded(const QList<QImage>& images, const char* format,
                          const std::function<void(Magick::Image&)>& tweak = {});
// Writes the bytes to the path, making its folders; false when the file cannot be written.
bool writeFile(const QString& path, const QByteArray& bytes);
// The CRC-32 of PNG chunks and gzip members.
quint32 crc32(const QByteArray& bytes);
// A valid PNG whose header claims another size, its checksum matching.
QByteArray pngClaimingSize(QByteArray png, quint32 width, quint32 height);
// A run-length bitmap (8 bits a pixel, or 4) of the sides, its palette colour i being (i, 255 - i,
// 7 i), bottom-up, with the run-length bytes given.
QByteArray runLengthBitmap(qint32 width, qint32 height, int bits, const QByteArray& pixels);
// A JPEG with an EXIF block that carries only the orientation tag.
QByteArray withExifOrientation(const QByteArray& jpeg, int orientation);
// A JPEG with an application segment (marker 0xE0 to 0xEF) right after its start-of-image marker.
QByteArray withSegment(const QByteArray& jpeg, uchar marker, const QByteArray& payload);
// The peak signal-to-noise ratio of two images of one size over their colour channels, in dB.
double psnr(const QImage& a, const QImage& b);
// Where two pictures, premultiplied, differ by more than the tolerance in a channel; empty when
// they do not.
QString premultipliedDifference(const QImage& actual, const QImage& expected, int tolerance);

} // namespace Fixtures
