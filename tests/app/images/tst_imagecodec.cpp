#include "../../framework/reading/helper_CostlyPictures.h"
#include "reading/DecodeBudget.h"
#include "core/ErrorCodes.h"
#include "reading/ImageSizeBound.h"
#include "helper_FakeSceneSerializer.h"
#include "helper_GifWriter.h"
#include "helper_ImageFixtures.h"
#include "images/ImageData.h"
#include "images/ImageMagickHandler.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "images/MagickAdapter.h"
#include "editors/RestrictedTextDocument.h"
#include "scene/GraphicsTextItem.h"
#include "widgets/DocumentPictures.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <Magick++.h>

using Samples = QList<QPair<QPoint, QRgb>>;
Q_DECLARE_METATYPE(Samples)

namespace {

QRgb unpremultiplied(const QImage& image, QPoint point)
{
    return image.pixelColor(point).rgba();
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance && qAbs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

QString describe(QRgb color)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(qRed(color)).arg(qGreen(color)).arg(qBlue(color)).arg(qAlpha(color));
}

Samples quadrantSamples(int width, int height)
{
    return { { QPoint(2, 2), qRgb(255, 0, 0) },
             { QPoint(width - 3, 2), qRgb(0, 255, 0) },
             { QPoint(2, height - 3), qRgb(0, 0, 255) },
             { QPoint(width - 3, height - 3), qRgb(255, 255, 255) } };
}

ImageData record(const QByteArray& bytes, const QString& format, const QString& source = QString())
{
    ImageData data;
    data.data = bytes;
    data.format = format;
    data.source = source;
    data.origin = source;
    return data;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& payload, quint32 claimedLength)
{
    QByteArray chunk;
    QDataStream out(&chunk, QIODevice::WriteOnly);
    out << claimedLength;
    chunk += type + payload;
    QByteArray crc;
    QDataStream(&crc, QIODevice::WriteOnly) << Fixtures::crc32(type + payload);
    return chunk + crc;
}

// A PNG of one pixel whose text chunk claims far more bytes than the file holds.
QByteArray pngWithTextClaim(quint32 claimedLength)
{
    const QByteArray png = Fixtures::qtEncoded(Fixtures::quadrants(1, 1), "png");
    // Signature and header chunk, then the text chunk, then the rest.
    return png.left(33) + pngChunk("tEXt", "Comment", claimedLength) + png.mid(33);
}

// A real baseline JPEG whose frame header claims width x height: what the direct JPEG path would
// allocate if the bound came after it.
QByteArray jpegClaimingSize(QByteArray jpeg, quint16 width, quint16 height)
{
    const qsizetype frame = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    if (frame < 0 || frame + 9 > jpeg.size())
        return {};
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xff);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xff);
    return jpeg;
}

// The header of an SGI picture, a format only the image library reads, claiming its size;
// the pixels given follow it.
QByteArray sgiHeader(int width, int height, const QByteArray& pixels = QByteArray())
{
    QByteArray header(512, '\0');
    qToBigEndian<quint16>(474, header.data());
    header[3] = 1;
    qToBigEndian<quint16>(3, header.data() + 4);
    qToBigEndian<quint16>(quint16(width), header.data() + 6);
    qToBigEndian<quint16>(quint16(height), header.data() + 8);
    qToBigEndian<quint16>(3, header.data() + 10);
    qToBigEndian<quint32>(255, header.data() + 16);
    return header + pixels;
}

// The text header of a Radiance picture claiming its size; no pixels follow.
QByteArray radianceHeader(int width, int height)
{
    return QStringLiteral("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y %1 +X %2\n").arg(height).arg(width).toLatin1()
        + QByteArray(64, '\0');
}

QByteArray svgOfSize(int width, int height)
{
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2' viewBox='0 0 10 10'>"
                          "<rect width='10' height='10' fill='#ff0000'/></svg>")
        .arg(width)
        .arg(height)
        .toLatin1();
}

// Groups nested deeper than any reader should follow.
QByteArray deeplyNestedSvg(int depth)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>" + QByteArray("<g>").repeated(depth)
        + "<rect width='10' height='10'/>" + QByteArray("</g>").repeated(depth) + "</svg>";
}

// Gzip framing around one stored deflate block: a compressed drawing without a compressor.
QByteArray gzipStored(const QByteArray& text)
{
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    const quint16 length = quint16(text.size());
    out += char(1);
    out += char(length & 0xff);
    out += char(length >> 8);
    out += char(~length & 0xff);
    out += char((~length >> 8) & 0xff);
    out += text;
    const quint32 crc = Fixtures::crc32(text);
    const quint32 size = quint32(text.size());
    for (int shift = 0; shift < 32; shift += 8)
        out += char((crc >> shift) & 0xff);
    for (int shift = 0; shift < 32; shift += 8)
        out += char((size >> shift) & 0xff);
    return out;
}

QByteArray svgShowing(const QString& href)
{
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                          "width='20' height='20'><rect width='20' height='20' fill='#0000ff'/>"
                          "<image width='20' height='20' xlink:href='%1'/></svg>")
        .arg(href)
        .toUtf8();
}

QString allText(const Error& error)
{
    return error.toUntranslatedString();
}

// Files of kinds that one of the readers shows with wrong pixels, each beside the picture it holds.
QDir misreadKinds()
{
    return QDir(QStringLiteral(BRIMLOW_TEST_DATA "/images/misread"));
}

// The picture a file of misreadKinds holds.
QString expectedPicture(const QString& file)
{
    return misreadKinds().filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".expected.png"));
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A committed picture of a misread kind whose header is made to claim side x side pixels, in every
// place its format keeps its size.
QByteArray claimingSquare(const QString& file, quint32 side)
{
    QByteArray bytes = fileBytes(misreadKinds().filePath(file));
    const auto bigEndianPair = [&bytes](qsizetype at, quint32 first, quint32 second) {
        qToBigEndian<quint32>(first, bytes.data() + at);
        qToBigEndian<quint32>(second, bytes.data() + at + 4);
    };
    if (file.endsWith(QLatin1String(".heic"))) {
        // Every picture's size property: the colours' and the alpha's.
        for (qsizetype at = bytes.indexOf("ispe"); at >= 0; at = bytes.indexOf("ispe", at + 4))
            bigEndianPair(at + 8, side, side);
    } else if (file.endsWith(QLatin1String(".jp2"))) {
        bigEndianPair(bytes.indexOf("ihdr") + 4, side, side);
        // The codestream's size, its origin and its one tile's size.
        const qsizetype size = bytes.indexOf(QByteArray("\xff\x4f\xff\x51", 4)) + 8;
        bigEndianPair(size, side, side);
        bigEndianPair(size + 8, 0, 0);
        bigEndianPair(size + 16, side, side);
    } else {
        for (const char* name : { "dataWindow", "displayWindow" }) {
            const QByteArray attribute = QByteArray(name) + QByteArray("\0box2i\0", 7);
            const qsizetype box = bytes.indexOf(attribute) + attribute.size() + 4;
            qToLittleEndian<qint32>(qint32(side - 1), bytes.data() + box + 8);
            qToLittleEndian<qint32>(qint32(side - 1), bytes.data() + box + 12);
        }
    }
    return bytes;
}

// The header of a DDS file of 4 x 4 pixels, with its pixel format's flags, four-character code
// and bits; a DX10 header with its format follows when dxgi is not negative. No pixels follow.
QByteArray ddsHeader(quint32 flags, const QByteArray& fourCc, quint32 bits, qint64 dxgi = -1)
{
    QByteArray bytes("DDS ", 4);
    bytes += QByteArray(124, '\0');
    qToLittleEndian<quint32>(124, bytes.data() + 4);
    qToLittleEndian<quint32>(0x100f, bytes.data() + 8);
    qToLittleEndian<quint32>(4, bytes.data() + 12);
    qToLittleEndian<quint32>(4, bytes.data() + 16);
    qToLittleEndian<quint32>(32, bytes.data() + 76);
    qToLittleEndian<quint32>(flags, bytes.data() + 80);
    bytes.replace(84, fourCc.size(), fourCc);
    qToLittleEndian<quint32>(bits, bytes.data() + 88);
    qToLittleEndian<quint32>(0x1000, bytes.data() + 108);
    if (dxgi >= 0) {
        QByteArray dx10(20, '\0');
        qToLittleEndian<quint32>(quint32(dxgi), dx10.data());
        qToLittleEndian<quint32>(3, dx10.data() + 4);
        qToLittleEndian<quint32>(1, dx10.data() + 12);
        bytes += dx10;
    }
    return bytes + QByteArray(256, '\0');
}

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(value, bytes.data());
    return bytes;
}

// An XCF file of 4 x 3 pixels in RGB (or indexed) with one layer of the type, its pixels red on
// the left and blue on the right at alpha 200, compressed by runs or stored as they are.
QByteArray xcfFile(int version, quint32 precision, quint32 compression, quint32 layerType = 1, quint32 baseType = 0)
{
    const bool wide = version >= 11;
    const auto pointer = [wide](quint32 value) { return wide ? QByteArray(4, '\0') + bigEndian32(value) : bigEndian32(value); };
    const int pointerSize = wide ? 8 : 4;
    QByteArray bytes = QByteArray("gimp xcf ") + (version == 0 ? QByteArray("file") : QByteArray("v") + QByteArray::number(version).rightJustified(3, '0'));
    bytes += '\0';
    bytes += bigEndian32(4) + bigEndian32(3) + bigEndian32(baseType);
    if (version >= 4)
        bytes += bigEndian32(precision);
    bytes += bigEndian32(17) + bigEndian32(1) + char(compression) + bigEndian32(0) + bigEndian32(0);
    const int channels = layerType == 0 ? 3 : 4;
    const quint32 layer = quint32(bytes.size() + 3 * pointerSize);
    bytes += pointer(layer) + pointer(0) + pointer(0);
    bytes += bigEndian32(4) + bigEndian32(3) + bigEndian32(layerType) + bigEndian32(2) + QByteArray("L\0", 2) + bigEndian32(0)
        + bigEndian32(0);
    const quint32 hierarchy = quint32(bytes.size() + 2 * pointerSize);
    bytes += pointer(hierarchy) + pointer(0);
    bytes += bigEndian32(4) + bigEndian32(3) + bigEndian32(quint32(channels));
    const quint32 level = quint32(bytes.size() + 2 * pointerSize);
    bytes += pointer(level) + pointer(0);
    bytes += bigEndian32(4) + bigEndian32(3);
    const quint32 tile = quint32(bytes.size() + 2 * pointerSize);
    bytes += pointer(tile) + pointer(0);
    const auto value = [](int channel, int x) -> char {
        const uchar levels[4][2] = { { 255, 0 }, { 0, 0 }, { 0, 255 }, { 200, 200 } };
        return char(levels[channel][x < 2 ? 0 : 1]);
    };
    if (compression == 1) {
        // Runs by channel: each plane of 12 bytes as one literal run.
        for (int channel = 0; channel < channels; ++channel) {
            bytes += char(256 - 12);
            for (int i = 0; i < 12; ++i)
                bytes += value(channel, i % 4);
        }
    } else {
        for (int i = 0; i < 12; ++i)
            for (int channel = 0; channel < channels; ++channel)
                bytes += value(channel, i % 4);
    }
    return bytes;
}

// A PSD file of 4 x 2 pixels in the colour mode with the channels, stored raw, each channel one
// level throughout.
QByteArray psdFile(quint16 mode, quint16 channels)
{
    QByteArray bytes("8BPS\0\1", 6);
    bytes += QByteArray(6, '\0');
    QByteArray fields(14, '\0');
    qToBigEndian<quint16>(channels, fields.data());
    qToBigEndian<quint32>(2, fields.data() + 2);
    qToBigEndian<quint32>(4, fields.data() + 6);
    qToBigEndian<quint16>(8, fields.data() + 10);
    qToBigEndian<quint16>(mode, fields.data() + 12);
    bytes += fields;
    // Colour mode data (a palette of 256 colours when indexed), image resources, layers.
    bytes += mode == 2 ? bigEndian32(768) + QByteArray(768, '\x40') : bigEndian32(0);
    bytes += bigEndian32(0) + bigEndian32(0) + QByteArray(2, '\0');
    for (int channel = 0; channel < channels; ++channel)
        bytes += QByteArray(8, char(channel * 40));
    return bytes;
}

// A 16-bit RGB PNG whose left half is in its transparent colour and whose right half is orange.
QByteArray sixteenBitPngWithTransparentColour(const QSize& size)
{
    const QRgba64 transparent = qRgba64(0x1234, 0x5678, 0x9abc, 0xffff);
    QImage image(size, QImage::Format_RGBX64);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, x < size.width() / 2 ? QColor(transparent) : QColor(255, 128, 1));
    }
    const QByteArray png = Fixtures::qtEncoded(image, "png");
    QByteArray colour;
    QDataStream(&colour, QIODevice::WriteOnly) << transparent.red() << transparent.green() << transparent.blue();
    // Right after the signature and the header chunk.
    return png.left(33) + pngChunk("tRNS", colour, quint32(colour.size())) + png.mid(33);
}

// Every pixel of a picture, as samples.
Samples everyPixel(const QImage& image)
{
    Samples samples;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            samples.append({ QPoint(x, y), image.pixel(x, y) });
    return samples;
}

} // namespace

class TestImageCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void libraryStartsWithPolicyAndFolder();
    void decodesFormats_data();
    void decodesFormats();
    void decodeFailures_data();
    void decodeFailures();
    void pngTextIsNeverUnpacked_data();
    void pngTextIsNeverUnpacked();
    void containedPngTextIsNeverUnpacked_data();
    void containedPngTextIsNeverUnpacked();
    void pngChunksAreCheckedFirst_data();
    void pngChunksAreCheckedFirst();
    void kindsOneReaderMisreadsShowTheirPixels_data();
    void kindsOneReaderMisreadsShowTheirPixels();
    void kindsNoReaderGetsRightAreRefused_data();
    void kindsNoReaderGetsRightAreRefused();
    void kindsJudgedFromTheirHeaders_data();
    void kindsJudgedFromTheirHeaders();
    void bitmapShowsTheJpegItCarries();
    void refusalsSayWhatIsWrong_data();
    void refusalsSayWhatIsWrong();
    void stillGifKeepsItsScreen_data();
    void stillGifKeepsItsScreen();
    void misreadKindsShowTheirPixelsInNotes_data();
    void misreadKindsShowTheirPixelsInNotes();
    void cutJpegKeepsWhatItHas();
    void decodeImageWrapsWithSource();
    void linkedRecordWithoutFileGivesSearchError();
    void linkedRecordIsReadThroughScenePaths();
    void refusedCoders_data();
    void refusedCoders();
    void drawingsReadNoOtherFile_data();
    void drawingsReadNoOtherFile();
    void picturesInDrawingsAreBounded_data();
    void picturesInDrawingsAreBounded();
    void deeplyNestedDrawingIsRefused_data();
    void deeplyNestedDrawingIsRefused();
    void sixteenBitAlphaIsRoundedAndPremultiplied();
    void largeDecodedImageBehavesAsAnyImage();
    void colourManagement();
    void encodeRoundTrips_data();
    void encodeRoundTrips();
    void encodesEightBitsAChannel_data();
    void encodesEightBitsAChannel();
    void cancelledEncodeWritesNothing();
    void encodesPastTheLibraryLimits_data();
    void encodesPastTheLibraryLimits();
    void refusesSizesNoWriterTakes_data();
    void refusesSizesNoWriterTakes();
    void checkImageFile_data();
    void checkImageFile();
    void nameFromSource_data();
    void nameFromSource();
    void grayscale();
    void grayscalePaths_data();
    void grayscalePaths();
    void quarteredByMeans_data();
    void quarteredByMeans();
    void libraryErrorMessage_data();
    void libraryErrorMessage();
    void formatNames();

private:
    std::unique_ptr<ImageLibraryFixture> m_library;
    QTemporaryDir m_dir;
};

void TestImageCodec::initTestCase()
{
    QImageReader::setAllocationLimit(0);
    m_library = std::make_unique<ImageLibraryFixture>();
    // As the application reads them.
    DocumentPictures::setDecoder(&ImageDecoding::decodeFittedPicture);
    QVERIFY(m_dir.isValid());
}

void TestImageCodec::cleanupTestCase()
{
    m_library.reset();
}

void TestImageCodec::cleanup()
{
    ImageUtils::setConvertColorProfiles(true);
    ImageUtils::setTargetColorSpace(QColorSpace(QColorSpace::SRgb));
}

void TestImageCodec::libraryStartsWithPolicyAndFolder()
{
    QCOMPARE(m_library->registry->registered, (QList<QPair<QString, int>> { { QStringLiteral("imagemagick"), 0 } }));
    const QString folder = m_library->handler->temporaryPath();
    QVERIFY(folder.startsWith(m_library->root->path() + QStringLiteral("/instance_imagemagick")));
    QVERIFY(QFileInfo(folder).isDir());
    // The handler only prepares the start; the first call into the library makes it, with the
    // folder and the policy, and a stopped library starts again on the next call.
    MagickAdapter::stop();
    QVERIFY(!MagickAdapter::isStarted());
    QVERIFY(MagickAdapter::canRead(QStringLiteral("PNG")));
    QVERIFY(MagickAdapter::isStarted());
    QCOMPARE(QString::fromUtf8(static_cast<const char*>(
                 MagickCore::GetImageRegistry(MagickCore::StringRegistryType, "temporary-path", nullptr))),
             folder);
    const QList<QString>& lines = ImageMagickHandler::policyLines();
    QCOMPARE(lines.first(), QStringLiteral("<policy domain=\"module\" rights=\"none\" pattern=\"URL\" />"));
    // No external program may ever be started on the bytes of a file.
    QCOMPARE(lines.at(3), QStringLiteral("<policy domain=\"delegate\" rights=\"none\" pattern=\"*\" />"));
    for (const char* delegate : { "gs", "ps:alpha", "video:decode", "ilbm", "browse", "svg:decode" }) {
        for (const MagickCore::PolicyRights rights :
             { MagickCore::ReadPolicyRights, MagickCore::WritePolicyRights, MagickCore::ExecutePolicyRights })
            QVERIFY2(!MagickCore::IsRightsAuthorized(MagickCore::DelegatePolicyDomain, rights, delegate), delegate);
    }
    // The library decodes raster images only: the screen grabbers, the drawing and script coders
    // and the fetching ones are closed, whatever the system's own policy says.
    for (const char* coder : { "X", "SCREENSHOT", "SVG", "MSVG", "RSVG", "MVG", "MSL", "TEXT", "TXT", "URL", "HTTP",
                               "HTTPS", "FTP", "EPHEMERAL", "VID", "PS", "PDF", "XC", "INLINE", "HTML", "CAPTION",
                               "LABEL", "MIFF", "MPC" }) {
        QVERIFY2(!MagickCore::IsRightsAuthorized(MagickCore::CoderPolicyDomain, MagickCore::ReadPolicyRights, coder),
                 coder);
        QVERIFY2(!MagickAdapter::canRead(QLatin1String(coder)), coder);
    }
    for (const char* coder : { "JPEG", "JPG", "PNG", "GIF", "WEBP", "TIFF", "TIF", "BMP", "HEIC", "ICO", "TGA", "PSD" }) {
        for (const MagickCore::PolicyRights rights : { MagickCore::ReadPolicyRights, MagickCore::WritePolicyRights })
            QVERIFY2(MagickCore::IsRightsAuthorized(MagickCore::CoderPolicyDomain, rights, coder), coder);
    }
}

void TestImageCodec::decodesFormats_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("format");
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<bool>("alpha");

    const QImage quads = Fixtures::quadrants(64, 48);
    const Samples quadColours = quadrantSamples(64, 48);
    const QByteArray baseline = Fixtures::qtEncoded(quads, "jpeg", 95);
    QTest::newRow("jpeg baseline") << baseline << "jpg" << QSize(64, 48) << "JPEG" << quadColours << 24 << false;
    QTest::newRow("jpeg progressive") << Fixtures::libraryEncoded({ quads }, "JPEG", [](Magick::Image& image) {
        image.interlaceType(MagickCore::PlaneInterlace);
        image.quality(95);
    }) << "jpeg" << QSize(64, 48) << "JPEG" << quadColours << 24 << false;
    QTest::newRow("jpeg cmyk") << Fixtures::libraryEncoded({ quads }, "JPEG", [](Magick::Image& image) {
        image.colorSpace(MagickCore::CMYKColorspace);
        image.quality(95);
    }) << "jpg" << QSize(64, 48) << "JPEG" << quadColours << 40 << false;
    // Orientation 6: shown turned a quarter clockwise.
    QTest::newRow("jpeg exif rotated")
        << Fixtures::withExifOrientation(baseline, 6) << "jpg" << QSize(48, 64) << "JPEG"
        << Samples { { QPoint(45, 2), qRgb(255, 0, 0) }, { QPoint(2, 2), qRgb(0, 0, 255) },
                     { QPoint(45, 61), qRgb(0, 255, 0) }, { QPoint(2, 61), qRgb(255, 255, 255) } }
        << 24 << false;

    QTest::newRow("png 8 bit") << Fixtures::qtEncoded(quads, "png") << "png" << QSize(64, 48) << "PNG" << quadColours << 0
                               << false;
    QTest::newRow("png 16 bit") << Fixtures::qtEncoded(quads.convertToFormat(QImage::Format_RGBX64), "png") << "png"
                                << QSize(64, 48) << "PNG" << quadColours << 0 << false;
    QImage alpha(4, 4, QImage::Format_ARGB32);
    alpha.fill(qRgba(255, 0, 0, 255));
    alpha.setPixel(3, 3, qRgba(0, 0, 255, 128));
    alpha.setPixel(0, 3, qRgba(0, 0, 0, 0));
    QTest::newRow("png alpha") << Fixtures::qtEncoded(alpha, "png") << "PNG" << QSize(4, 4) << "PNG"
                               << Samples { { QPoint(0, 0), qRgba(255, 0, 0, 255) }, { QPoint(3, 3), qRgba(0, 0, 255, 128) },
                                            { QPoint(0, 3), qRgba(0, 0, 0, 0) } }
                               << 1 << true;
    QImage grey(8, 2, QImage::Format_Grayscale8);
    grey.fill(0);
    for (int x = 0; x < 8; ++x)
        grey.setPixel(x, 1, qRgb(x * 30, x * 30, x * 30));
    QTest::newRow("png grey") << Fixtures::qtEncoded(grey, "png") << "png" << QSize(8, 2) << "PNG"
                              << Samples { { QPoint(7, 1), qRgb(210, 210, 210) }, { QPoint(0, 0), qRgb(0, 0, 0) } } << 0
                              << false;
    QTest::newRow("png palette") << Fixtures::qtEncoded(quads.convertToFormat(QImage::Format_Indexed8), "png") << "png"
                                 << QSize(64, 48) << "PNG" << quadColours << 0 << false;
    // A PNG whose ancillary chunk has a broken checksum: Qt refuses it, the library reads it.
    QByteArray brokenText = Fixtures::qtEncoded(quads, "png");
    {
        QByteArray text("tEXtkey\0value", 13);
        QByteArray chunk;
        QDataStream(&chunk, QIODevice::WriteOnly) << quint32(text.size() - 4);
        chunk.append(text);
        chunk.append("\x00\x00\x00\x00", 4);
        brokenText.insert(33, chunk);
    }
    QTest::newRow("png Qt rejects") << brokenText << "png" << QSize(64, 48) << "PNG" << quadColours << 0 << false;
    QTest::newRow("png named jpg") << Fixtures::qtEncoded(quads, "png") << "jpg" << QSize(64, 48) << "PNG" << quadColours
                                   << 0 << false;
    QTest::newRow("webp") << Fixtures::libraryEncoded({ quads }, "WEBP", [](Magick::Image& image) {
        image.defineValue("webp", "lossless", "true");
    }) << "webp" << QSize(64, 48) << "WEBP" << quadColours << 2 << false;
    QImage green(10, 6, QImage::Format_RGB32);
    green.fill(Qt::green);
    QTest::newRow("tiff first page only") << Fixtures::libraryEncoded({ quads, green }, "TIFF") << "tif" << QSize(64, 48)
                                          << "TIF" << quadColours << 0 << false;
    QTest::newRow("bmp") << Fixtures::qtEncoded(quads, "bmp") << "bmp" << QSize(64, 48) << "BMP" << quadColours << 0
                         << false;
    QImage small(16, 16, QImage::Format_RGB32), large(48, 48, QImage::Format_RGB32), middle(32, 32, QImage::Format_RGB32);
    small.fill(Qt::red);
    large.fill(Qt::green);
    middle.fill(Qt::blue);
    QTest::newRow("ico largest") << Fixtures::libraryEncoded({ small, large, middle }, "ICO") << "ico" << QSize(48, 48)
                                 << "ICO" << Samples { { QPoint(24, 24), qRgb(0, 255, 0) } } << 0 << true;
    QImage otherMiddle = middle;
    otherMiddle.fill(Qt::red);
    QTest::newRow("ico equal areas keep the first")
        << Fixtures::libraryEncoded({ otherMiddle, middle }, "ICO") << "ico" << QSize(32, 32) << "ICO"
        << Samples { { QPoint(16, 16), qRgb(255, 0, 0) } } << 0 << true;
    QImage flat(32, 32, QImage::Format_RGB32);
    flat.fill(qRgb(200, 60, 30));
    QTest::newRow("heic") << Fixtures::libraryEncoded({ flat }, "HEIC", [](Magick::Image& image) { image.quality(90); })
                          << "heic" << QSize(32, 32) << "HEIC" << Samples { { QPoint(16, 16), qRgb(200, 60, 30) } } << 20
                          << false;
    // The library's Radiance writer stores its values raised to a power, which its GAMMA line says.
    QTest::newRow("hdr written by the library") << Fixtures::libraryEncoded({ quads }, "HDR") << "hdr" << QSize(64, 48)
                                                << "HDR" << quadColours << 2 << false;
    // X11's pictures, read by Qt's readers, written by Qt's writers or by hand with named colours and
    // a transparent one.
    QTest::newRow("xpm written by Qt") << Fixtures::qtEncoded(quads.convertToFormat(QImage::Format_Indexed8), "xpm")
                                       << "xpm" << QSize(64, 48) << "XPM" << quadColours << 0 << false;
    QImage halves(16, 8, QImage::Format_Mono);
    halves.setColorTable({ qRgb(255, 255, 255), qRgb(0, 0, 0) });
    halves.fill(0);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x)
            halves.setPixel(x, y, 1);
    QTest::newRow("xbm written by Qt") << Fixtures::qtEncoded(halves, "xbm") << "xbm" << QSize(16, 8) << "XBM"
                                       << Samples { { QPoint(2, 4), qRgb(255, 255, 255) }, { QPoint(12, 4), qRgb(0, 0, 0) } }
                                       << 0 << false;
    QTest::newRow("xpm by hand, unnamed")
        << QByteArray("/* XPM */\nstatic char *picture[] = {\n\"4 2 3 1\",\n\"r c #FF0000\",\n\"b c blue\",\n"
                      "\"  c None\",\n\"rrbb\",\n\"r  b\"\n};\n")
        << "" << QSize(4, 2) << "XPM"
        << Samples { { QPoint(0, 0), qRgb(255, 0, 0) }, { QPoint(3, 1), qRgb(0, 0, 255) }, { QPoint(1, 1), qRgba(0, 0, 0, 0) } }
        << 0 << true;
    QTest::newRow("svg") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'>"
                                       "<rect width='20' height='30' fill='#ff0000'/>"
                                       "<rect x='20' width='20' height='30' fill='#0000ff'/></svg>")
                         << "svg" << QSize(40, 30) << "SVG"
                         << Samples { { QPoint(5, 15), qRgb(255, 0, 0) }, { QPoint(35, 15), qRgb(0, 0, 255) } } << 0
                         << true;
    // A drawing is drawn by Qt whatever it is named.
    for (const char* hint : { "png", "jpg", "" })
        QTest::addRow("svg named '%s'", hint) << svgOfSize(40, 30) << hint << QSize(40, 30) << "SVG"
                                              << Samples { { QPoint(20, 15), qRgb(255, 0, 0) } } << 0 << true;
    // Drawn at most 16384 pixels on its long side.
    QTest::newRow("svg wider than it is drawn") << svgOfSize(163840, 20) << "svg" << QSize(16384, 2) << "SVG"
                                                << Samples { { QPoint(16000, 1), qRgb(255, 0, 0) } } << 0 << true;
}

void TestImageCodec::decodesFormats()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, hint);
    QFETCH(QSize, size);
    QFETCH(QString, format);
    QFETCH(Samples, samples);
    QFETCH(int, tolerance);
    QFETCH(bool, alpha);
    QVERIFY(!bytes.isEmpty());

    ImageData data = record(bytes, hint);
    const Result<QImage> result = ImageDecoding::decodeImageData(data, {}, DecodeContext());
    QVERIFY2(result.isOk(), qPrintable(allText(result.error())));
    const QImage& image = result.value();
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(image.size(), size);
    QVERIFY2(ImageUtils::formatsEqual(data.format, format), qPrintable(data.format));
    QCOMPARE(data.format, data.format.toUpper());
    QCOMPARE(data.storedSize, size);
    QCOMPARE(data.hasAlpha, alpha);
    QCOMPARE(data.data, bytes);
    for (const auto& [point, expected] : samples) {
        const QRgb actual = unpremultiplied(image, point);
        QVERIFY2(near(actual, expected, tolerance),
                 qPrintable(QStringLiteral("at %1,%2: %3 instead of %4")
                                .arg(point.x())
                                .arg(point.y())
                                .arg(describe(actual), describe(expected))));
    }
}

void TestImageCodec::decodeFailures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("formatAfter");

    const QByteArray png = Fixtures::qtEncoded(Fixtures::quadrants(16, 16), "png");
    QTest::newRow("null data") << QByteArray() << "png" << "imgdataemptyerr" << 4 << "png";
    // The library's blob errors are recoverable ones.
    QTest::newRow("empty data") << QByteArray("") << "jpg" << "imgdataerr" << 2 << "";
    QTest::newRow("cut png") << png.left(40) << "png" << "imgdataerr" << 4 << "";
    QTest::newRow("noise") << QByteArray(300, '\x5a') << "" << "imgunknownkinderr" << 4 << "";
    // Neither reader may allocate what the header claims before the data proves it; a claim past
    // the per-picture bound or the whole decode budget (6.4 GB for 40000 squared, 3.6 GB for
    // 30000 squared, at four bytes a pixel) is refused first.
    for (const qint64 side : { qint64(40000), qint64(30000) }) {
        const bool within = ImageSizeBound::maxPixels() >= side * side
            && DecodeBudget::shared().capacity() >= side * side * DecodeBudget::bytesPerPixel;
        QTest::addRow("png claiming %lld squared", side)
            << Fixtures::pngClaimingSize(png, quint32(side), quint32(side)) << "png"
            << (within ? "imgdataemptyimgerr" : "imgtoolargeerr") << 4 << (within ? "" : "png");
    }
    // libjpeg's own message tells what is missing; the record keeps its name.
    QTest::newRow("jpeg cut before its scan") << Fixtures::qtEncoded(Fixtures::quadrants(64, 48), "jpeg", 95).left(500)
                                              << "jpg" << "imgdataerr" << 4 << "jpg";
    QTest::newRow("noise named webp") << QByteArray(300, '\x5a') << "webp" << "imgdataerr" << 4 << "";
    QTest::newRow("format hint with a path") << QByteArray(300, '\x5a') << "png:/etc/passwd" << "imgunknownkinderr" << 4
                                             << "";
    QTest::newRow("unknown hint") << QByteArray(300, '\x5a') << "nosuchformat" << "imgunknownkinderr" << 4 << "";
    // Refused from the header, before either reader allocates a pixel.
    QTest::newRow("png claiming 50000 squared") << Fixtures::pngClaimingSize(png, 50000, 50000) << "png"
                                                << "imgtoolargeerr" << 4 << "png";
    QTest::newRow("png claiming 50000 squared, named jpg")
        << Fixtures::pngClaimingSize(png, 50000, 50000) << "jpg" << "imgtoolargeerr" << 4 << "jpg";
    QTest::newRow("jpeg claiming 60000 squared")
        << jpegClaimingSize(Fixtures::qtEncoded(Fixtures::quadrants(64, 48), "jpeg", 90), 60000, 60000) << "jpg"
        << "imgtoolargeerr" << 4 << "jpg";
    QTest::newRow("library format claiming 50000 squared") << sgiHeader(50000, 50000) << "sgi" << "imgtoolargeerr" << 4
                                                           << "SGI";
    QTest::newRow("library format by content claiming 50000 squared")
        << sgiHeader(50000, 50000) << "" << "imgtoolargeerr" << 4 << "";
    QTest::newRow("radiance claiming 50000 squared") << radianceHeader(50000, 50000) << "hdr" << "imgtoolargeerr" << 4
                                                     << "hdr";
    QTest::newRow("radiance by content claiming 50000 squared")
        << radianceHeader(50000, 50000) << "" << "imgtoolargeerr" << 4 << "";
    // Qt's reader's verdict on a format only it reads here, not the image library's "unknown kind".
    QTest::newRow("xpm cut short")
        << Fixtures::qtEncoded(Fixtures::quadrants(16, 16).convertToFormat(QImage::Format_Indexed8), "xpm").left(150)
        << "xpm" << "imgdataerr" << 4 << "xpm";
    // The libraries made for their formats are asked for the header's size first.
    QTest::newRow("heic claiming 40000 squared") << claimingSquare(QStringLiteral("heic-alpha.heic"), 40000) << "heic"
                                                 << "imgtoolargeerr" << 4 << "heic";
    QTest::newRow("exr claiming 50000 squared") << claimingSquare(QStringLiteral("exr-premultiplied-alpha.exr"), 50000)
                                                << "exr" << "imgtoolargeerr" << 4 << "exr";
    QTest::newRow("jpeg 2000 claiming 60000 squared") << claimingSquare(QStringLiteral("jp2-cmyk-8-bit.jp2"), 60000)
                                                      << "jp2" << "imgtoolargeerr" << 4 << "jp2";
    // A chunk's claimed length is checked against the bytes left before any decoder reads it.
    QTest::newRow("png text chunk claiming a gigabyte") << pngWithTextClaim(0x50000000u) << "png" << "imgdataerr" << 4
                                                        << "png";
    QTest::newRow("png text chunk claiming a gigabyte, unnamed") << pngWithTextClaim(0x50000000u) << "" << "imgdataerr"
                                                                 << 4 << "";
    QTest::newRow("png chunk claiming past 31 bits") << pngWithTextClaim(0xfffffff0u) << "png" << "imgdataerr" << 4
                                                     << "png";
    // Counted from the markers before any decoder walks the scans.
    QTest::newRow("progressive jpeg of 1001 scans") << CostlyPictures::progressiveJpeg(64, 48, 1001) << "jpg"
                                                    << "imgdataerr" << 4 << "jpg";
    QTest::newRow("progressive jpeg of 1001 scans, unnamed") << CostlyPictures::progressiveJpeg(64, 48, 1001) << ""
                                                             << "imgdataerr" << 4 << "";
}

void TestImageCodec::decodeFailures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, hint);
    QFETCH(QString, code);
    QFETCH(int, kind);
    QFETCH(QString, formatAfter);

    ImageData data = record(bytes, hint);
    const Result<QImage> result = ImageDecoding::decodeImageData(data, {}, DecodeContext());
    QVERIFY(result.hasError());
    QVERIFY(result.value().isNull());
    QCOMPARE(result.error().codeName(), code);
    QCOMPARE(result.error().kind(), kind);
    QCOMPARE(data.format, formatAfter);
    if (code == QLatin1String("imgdataerr")) {
        QCOMPARE(result.error().args().size(), 1);
        QVERIFY(!result.error().args().first().toString().isEmpty());
    }
}

void TestImageCodec::pngTextIsNeverUnpacked_data()
{
    QTest::addColumn<QString>("hint");
    // Qt's reader, and the image library for a PNG under another name.
    QTest::newRow("named png") << "png";
    QTest::newRow("named jpg") << "jpg";
    QTest::newRow("unnamed") << "";
}

// 40 text chunks that unpack to 280 MiB, before the pixels and after them: neither the file check
// nor the decode unpacks them, and the record keeps the file's bytes as they are.
void TestImageCodec::pngTextIsNeverUnpacked()
{
    QFETCH(QString, hint);
    const QImage picture = Fixtures::quadrants(64, 48);
    const QByteArray bytes = CostlyPictures::pngWithText(picture, 20, 1, 20, 1);
    QVERIFY(bytes.size() < (1 << 20));
    const CostlyPictures::PeakMemory peak;
    const QString path = m_dir.filePath(QStringLiteral("text.") + (hint.isEmpty() ? QStringLiteral("bin") : hint));
    QVERIFY(Fixtures::writeFile(path, bytes));
    if (!hint.isEmpty()) {
        const Result<EmptyResultType> checked = ImageUtils::checkImageFile(path, hint);
        QVERIFY2(checked.isOk(), qPrintable(allText(checked.error())));
    }
    ImageData data = record(bytes, hint);
    const Result<QImage> result = ImageDecoding::decodeImageData(data, {}, DecodeContext());
    QVERIFY2(result.isOk(), qPrintable(allText(result.error())));
    QCOMPARE(result.value().size(), QSize(64, 48));
    QVERIFY(result.value().textKeys().isEmpty());
    QCOMPARE(data.format, QStringLiteral("PNG"));
    QCOMPARE(data.data, bytes);

    QVERIFY2(peak.grownMegabytes() < 64, qPrintable(QStringLiteral("%1 MiB").arg(peak.grownMegabytes())));
}

void TestImageCodec::containedPngTextIsNeverUnpacked_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QSize>("size");
    // 40 text chunks that unpack to 280 MiB, in a PNG inside a container the image library reads.
    const QByteArray small = Fixtures::qtEncoded(Fixtures::quadrants(16, 16), "png");
    const QByteArray text = CostlyPictures::pngWithText(Fixtures::quadrants(64, 48), 20, 1, 20, 1);
    QTest::newRow("icon") << CostlyPictures::iconHolding({ small, text }) << "ico" << QSize(64, 48);
    QTest::newRow("cursor") << CostlyPictures::iconHolding({ text }, true) << "cur" << QSize(64, 48);
    // The library reads neither animations of PNGs nor Apple icons; it unpacks nothing to say so.
    QTest::newRow("animation") << CostlyPictures::mngHolding(text) << "mng" << QSize();
    QTest::newRow("apple icon") << CostlyPictures::icnsHolding({ text }) << "icns" << QSize();
}

// Neither the file check nor the decode unpacks the text, and the record keeps the file's bytes.
void TestImageCodec::containedPngTextIsNeverUnpacked()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, hint);
    QFETCH(QSize, size);
    QVERIFY(bytes.size() < (1 << 20));
    const CostlyPictures::PeakMemory peak;
    const QString suffix = hint.isEmpty() ? QStringLiteral("bin") : hint;
    const QString path = m_dir.filePath(QStringLiteral("contained.") + suffix);
    QVERIFY(Fixtures::writeFile(path, bytes));
    const Result<EmptyResultType> checked = ImageUtils::checkImageFile(path, suffix);
    QCOMPARE(checked.isOk(), size.isValid());
    ImageData data = record(bytes, hint);
    const Result<QImage> result = ImageDecoding::decodeImageData(data, {}, DecodeContext());
    QCOMPARE(result.isOk(), size.isValid());
    if (size.isValid()) {
        QCOMPARE(result.value().size(), size);
        QCOMPARE(result.value().pixel(2, 2), qRgb(255, 0, 0));
    }
    QCOMPARE(data.data, bytes);
    QVERIFY2(peak.grownMegabytes() < 64, qPrintable(QStringLiteral("%1 MiB").arg(peak.grownMegabytes())));
}

void TestImageCodec::pngChunksAreCheckedFirst_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("refused");
    const QByteArray png = Fixtures::qtEncoded(Fixtures::quadrants(4, 4), "png");
    QTest::newRow("whole file") << png << false;
    // The text chunk carries 7 bytes.
    QTest::newRow("chunk that fits exactly") << pngWithTextClaim(7) << false;
    QTest::newRow("chunk one byte past the data") << pngWithTextClaim(8) << true;
    QTest::newRow("chunk claiming a gigabyte") << pngWithTextClaim(0x50000000u) << true;
    QTest::newRow("cut inside a chunk header") << png.left(37) << false;
    QTest::newRow("not a png") << QByteArray("GIF89a") + QByteArray(4, '\xff') << false;
}

void TestImageCodec::pngChunksAreCheckedFirst()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, refused);
    const Error error = ImageSizeBound::checkPngChunks(bytes);
    QCOMPARE(error.isSet(), refused);
    if (refused)
        QVERIFY2(allText(error).contains(QLatin1String("chunk")), qPrintable(allText(error)));
}

void TestImageCodec::kindsOneReaderMisreadsShowTheirPixels_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("tolerance");
    // 16-bit PNGs with a transparent colour (Qt's reader); gray TGA with alpha; TIFF with white
    // as zero at every depth, with and without alpha, in both byte orders and as BigTIFF, and
    // with old-style JPEG; OS/2 bitmaps of the second version at every depth, run-length encoded
    // and with short headers; a GIF whose picture lies on a wider screen. Bitmaps with narrow bit
    // fields (alpha too), four masks, 2 and 64 bits a pixel, a palette longer than its depth, a
    // PNG inside, a size field that is off, run-length pixels skipped or cut short; icons with
    // entries of several depths at one size and with a fifth-version bitmap and its profile; TGA
    // with alpha its file calls undefined and with an unused colour map; EXR whose data window
    // leaves part of its display window empty, whose channels lie in a layer, whose alpha is
    // premultiplied, of luminance alone. HEIC and AVIF with alpha, AVIF coded in YCgCo at 8 and
    // 10 bits; CMYK JPEG 2000 at 8 and 16 bits; a PSD of 16 bits whose merged picture's
    // transparency a block beside its layers' announces. Uncompressed DDS with channels in other
    // orders and widths than the library's few (ABGR, 10 bits, 5 bits with a bit of alpha, gray
    // with alpha, 16-bit gray, alpha alone, a DX10 header); PCX of one bit, with and without a
    // palette of two colours. Each was made from the picture beside it.
    int rows = 0;
    for (const QString& file : misreadKinds().entryList(QDir::Files, QDir::Name)) {
        if (file.endsWith(QLatin1String(".expected.png")) || !QFile::exists(expectedPicture(file)))
            continue;
        // The JPEG stream is lossy, and so are the conversion to YCgCo and to half floats.
        const bool lossy = file.contains(QLatin1String("jpeg")) || file.contains(QLatin1String("ycgco"))
            || file.endsWith(QLatin1String(".exr"));
        QTest::newRow(qPrintable(file)) << file << (lossy ? 4 : 1);
        ++rows;
    }
    QVERIFY(rows >= 36);
}

void TestImageCodec::kindsOneReaderMisreadsShowTheirPixels()
{
    QFETCH(QString, file);
    QFETCH(int, tolerance);
    QVERIFY(!file.isEmpty());
    const QByteArray bytes = fileBytes(misreadKinds().filePath(file));
    const QImage expected(expectedPicture(file));
    QVERIFY(!bytes.isEmpty() && !expected.isNull());

    ImageData data = record(bytes, QFileInfo(file).suffix(), file);
    const Result<QImage> result = ImageDecoding::decodeImageData(data, {}, DecodeContext());
    QVERIFY2(result.isOk(), qPrintable(allText(result.error())));
    QCOMPARE(result.value().format(), QImage::Format_ARGB32_Premultiplied);
    const QString difference = Fixtures::premultipliedDifference(result.value(), expected, tolerance);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The scene keeps the file as it came, whatever was read in its place.
    QCOMPARE(data.data, bytes);
    QCOMPARE(data.storedSize, expected.size());
    bool transparent = false;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            transparent = transparent || qAlpha(expected.pixel(x, y)) < 255;
    if (transparent)
        QVERIFY(data.hasAlpha);
}

void TestImageCodec::kindsNoReaderGetsRightAreRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("tiff, 1-bit gray with alpha, white as zero") << "tiff-white-is-zero-1-bit-alpha.tif"
                                                                 << "1-bit gray with alpha";
    QTest::newRow("tiff, 1-bit gray with alpha, black as zero") << "tiff-black-is-zero-1-bit-alpha.tif"
                                                                 << "1-bit gray with alpha";
    QTest::newRow("os/2 bitmap, Huffman 1D") << "bmp-os2-v2-huffman.bmp" << "OS/2 Huffman 1D compression";
    QTest::newRow("os/2 bitmap, RLE24") << "bmp-os2-v2-rle24.bmp" << "OS/2 RLE24 compression";
    // The uncompressed codec, which the Debian build of libheif lacks, stored as it is or
    // compressed whole.
    QTest::newRow("heif, uncompressed") << "heif-uncompressed.heif" << "HEIF image cannot be shown: uncompressed pictures";
    QTest::newRow("heif, brotli") << "heif-uncompressed-brotli.heif" << "HEIF image cannot be shown: brotli compression";
    QTest::newRow("heif, deflate") << "heif-uncompressed-deflate.heif" << "HEIF image cannot be shown: deflate compression";
    QTest::newRow("heif, zlib") << "heif-uncompressed-zlib.heif" << "HEIF image cannot be shown: zlib compression";
}

void TestImageCodec::kindsNoReaderGetsRightAreRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QVERIFY(!QFile::exists(expectedPicture(file)));
    FakeSceneSerializer serializer;
    ImageData data = record(fileBytes(misreadKinds().filePath(file)), QFileInfo(file).suffix(), file);
    QVERIFY(!data.data.isEmpty());
    const Result<QImage> result = ImageDecoding::decodeImage(serializer, data, {}, DecodeContext());
    QVERIFY(result.value().isNull());
    QCOMPARE(result.error().codeName(), QStringLiteral("imgdataloaderr"));
    QCOMPARE(result.error().details().size(), 1);
    const Error& refusal = result.error().details().first();
    QCOMPARE(refusal.codeName(), QStringLiteral("imgkindunsupportederr"));
    QVERIFY2(allText(result.error()).contains(reason), qPrintable(allText(result.error())));
}

// A bitmap of Windows' fifth version whose pixels are a JPEG stream shows that JPEG, and stays
// a bitmap in the scene.
void TestImageCodec::bitmapShowsTheJpegItCarries()
{
    const QByteArray jpeg = Fixtures::qtEncoded(Fixtures::quadrants(40, 24), "jpeg", 95);
    QByteArray info(124, '\0');
    qToLittleEndian<quint32>(124, info.data());
    qToLittleEndian<qint32>(40, info.data() + 4);
    qToLittleEndian<qint32>(24, info.data() + 8);
    qToLittleEndian<quint16>(1, info.data() + 12);
    qToLittleEndian<quint32>(4, info.data() + 16);
    qToLittleEndian<quint32>(quint32(jpeg.size()), info.data() + 20);
    QByteArray bitmap("BM", 2);
    bitmap += QByteArray(12, '\0');
    qToLittleEndian<quint32>(quint32(14 + info.size() + jpeg.size()), bitmap.data() + 2);
    qToLittleEndian<quint32>(quint32(14 + info.size()), bitmap.data() + 10);
    bitmap += info + jpeg;

    ImageData alone = record(jpeg, QStringLiteral("jpg"));
    const Result<QImage> expected = ImageDecoding::decodeImageData(alone, {}, DecodeContext());
    QVERIFY(expected.isOk());
    ImageData data = record(bitmap, QStringLiteral("bmp"));
    const Result<QImage> result = ImageDecoding::decodeImageData(data, {}, DecodeContext());
    QVERIFY2(result.isOk(), qPrintable(allText(result.error())));
    const QString difference = Fixtures::premultipliedDifference(result.value(), expected.value(), 0);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(data.format, QStringLiteral("BMP"));
    QCOMPARE(data.data, bitmap);
    QCOMPARE(data.storedSize, QSize(40, 24));
}

// A linked record of the file decoded as a load decodes it.
Result<QImage> decodeLinkedFile(const QString& path, const QString& hint)
{
    FakeSceneSerializer serializer;
    ImageData linked;
    linked.linked = 1;
    linked.source = path;
    linked.format = hint;
    return ImageDecoding::decodeImage(serializer, linked, {}, DecodeContext());
}

// The codes of an error and of all its details.
QStringList codeNames(const Error& error)
{
    QStringList names { error.codeName() };
    for (const Error& detail : error.details())
        names += codeNames(detail);
    return names;
}

// A 24-bit TGA of 4 x 4 pixels, with a header that may lie about its width.
QByteArray rawTga(int width, int pixelBytes)
{
    QByteArray bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = char(width);
    bytes[14] = 4;
    bytes[16] = 24;
    return bytes + QByteArray(pixelBytes, '\x40');
}

void TestImageCodec::refusalsSayWhatIsWrong_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("code");
    const QByteArray bitmap = Fixtures::qtEncoded(Fixtures::quadrants(8, 8), "bmp");
    QByteArray badDepth = bitmap;
    badDepth[28] = 3;
    QTest::newRow("bitmap cut short") << bitmap.left(bitmap.size() - 40) << "bmp" << "imgcutshorterr";
    QTest::newRow("bitmap of no depth") << badDepth << "bmp" << "imgbadheadererr";
    QTest::newRow("library, cut short") << sgiHeader(4, 4, QByteArray(20, '\x40')) << "sgi" << "imgcutshorterr";
    QTest::newRow("radiance, cut short") << radianceHeader(4, 4).left(50) << "hdr" << "imgcutshorterr";
    // Read by the libraries made for their formats.
    for (const char* file : { "heic-alpha.heic", "avif-alpha.avif", "exr-premultiplied-alpha.exr", "jp2-cmyk-8-bit.jp2" }) {
        const QByteArray whole = fileBytes(misreadKinds().filePath(QLatin1String(file)));
        QTest::addRow("%s, cut short", file) << whole.left(whole.size() * 2 / 3) << QFileInfo(QLatin1String(file)).suffix()
                                             << "imgcutshorterr";
    }
    QTest::newRow("library, damaged header") << rawTga(0, 48) << "tga" << "imgbadheadererr";
    QTest::newRow("library, no reader") << QByteArray("\x01\x02 no image of any kind here") << "ff"
                                        << "imgunknownkinderr";
}

void TestImageCodec::refusalsSayWhatIsWrong()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, hint);
    QFETCH(QString, code);
    // Read as a linked file is read, so that the file's path is in the library's hands.
    const QString path = m_dir.filePath(QStringLiteral("refusal.") + hint);
    QVERIFY(Fixtures::writeFile(path, bytes));
    const Result<QImage> result = decodeLinkedFile(path, hint);
    QVERIFY(result.hasError());
    const QString message = result.error().toUntranslatedString();
    QVERIFY2(codeNames(result.error()).contains(code), qPrintable(message));
    // Plain words: no stale system error, no library jargon, the path once.
    for (const char* stray : { "No such file", "delegate", "Improper", "end-of-file", "`" })
        QVERIFY2(!message.contains(QLatin1String(stray)), qPrintable(message));
    QCOMPARE(message.count(path), 1);
}

void TestImageCodec::kindsJudgedFromTheirHeaders_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("suffix");
    // The whole refusal; empty for a kind that is shown.
    QTest::addColumn<QString>("refusal");
    const auto kind = [](const char* format, const char* what) {
        return QStringLiteral("This kind of %1 image cannot be shown: %2.").arg(QLatin1String(format), QLatin1String(what));
    };
    // DDS kinds the image library called an unsupported type.
    QTest::newRow("dds, floating point") << ddsHeader(0x4, QByteArray("\x74\0\0\0", 4), 0) << "dds"
                                         << kind("DDS", "floating-point pixels");
    QTest::newRow("dds, 16 bits a channel") << ddsHeader(0x4, QByteArray("\x24\0\0\0", 4), 0) << "dds"
                                            << kind("DDS", "16 bits a channel");
    QTest::newRow("dds, indexed") << ddsHeader(0x20, QByteArray(), 8) << "dds" << kind("DDS", "indexed colours");
    QTest::newRow("dds, ATI2") << ddsHeader(0x4, "ATI2", 0) << "dds" << kind("DDS", "ATI2 compression");
    QTest::newRow("dds, DX10 BC7") << ddsHeader(0x4, "DX10", 0, 98) << "dds" << kind("DDS", "BC7 compression");
    QTest::newRow("dds, DX10 half floats") << ddsHeader(0x4, "DX10", 0, 10) << "dds" << kind("DDS", "floating-point pixels");
    QTest::newRow("dds, DX10 unknown") << ddsHeader(0x4, "DX10", 0, 190) << "dds" << kind("DDS", "pixel format DXGI 190");
    QTest::newRow("dds, 4 bits a pixel") << ddsHeader(0x40, QByteArray(), 4) << "dds" << kind("DDS", "pixels of 4 bits");
    // XCF kinds the library called a failed memory allocation, pixel data cut short, or showed
    // invisible.
    QTest::newRow("xcf, version 11") << xcfFile(11, 150, 1) << "xcf" << kind("XCF", "files of format version 11");
    QTest::newRow("xcf, 16 bits") << xcfFile(7, 250, 1) << "xcf" << kind("XCF", "16 bits a channel");
    QTest::newRow("xcf, floating point") << xcfFile(12, 650, 2) << "xcf" << kind("XCF", "floating-point pixels");
    QTest::newRow("xcf, zlib") << xcfFile(8, 150, 2) << "xcf" << kind("XCF", "zlib compression");
    QTest::newRow("xcf, indexed") << xcfFile(0, 0, 1, 4, 2) << "xcf" << kind("XCF", "indexed colours");
    QTest::newRow("xcf, uncompressed") << xcfFile(0, 0, 0) << "xcf" << kind("XCF", "uncompressed layers");
    QTest::newRow("xcf, layer without alpha") << xcfFile(1, 0, 1, 0) << "xcf" << kind("XCF", "layers without transparency");
    QTest::newRow("xcf, runs, with alpha") << xcfFile(3, 0, 1) << "xcf" << "";
    // PSD kinds the library called a damaged header or too many channels.
    QTest::newRow("psd, indexed") << psdFile(2, 1) << "psd" << kind("PSD", "indexed colours");
    QTest::newRow("psd, multichannel") << psdFile(7, 53) << "psd" << kind("PSD", "multichannel pictures");
    QTest::newRow("psd, 57 channels") << psdFile(3, 57) << "psd" << kind("PSD", "more than 56 channels");
    QTest::newRow("psd, RGB with extra channels") << psdFile(3, 53) << "psd" << "";
}

// A file the program does not read is refused in plain words from its header, before the image
// library looks at it: the format, what is not supported, and the path once. What the library
// reads right still goes to it.
void TestImageCodec::kindsJudgedFromTheirHeaders()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, suffix);
    QFETCH(QString, refusal);
    const QString path = m_dir.filePath(QStringLiteral("kind.") + suffix);
    QVERIFY(Fixtures::writeFile(path, bytes));
    const Result<EmptyResultType> checked = ImageUtils::checkImageFile(path, suffix);
    const Result<QImage> result = decodeLinkedFile(path, suffix);
    if (refusal.isEmpty()) {
        QVERIFY2(checked.isOk(), qPrintable(allText(checked.error())));
        QVERIFY2(result.isOk(), qPrintable(allText(result.error())));
        QCOMPARE(result.value().size(), QSize(4, suffix == QLatin1String("xcf") ? 3 : 2));
        if (suffix == QLatin1String("xcf")) {
            QCOMPARE(unpremultiplied(result.value(), QPoint(0, 0)), qRgba(255, 0, 0, 200));
            QCOMPARE(unpremultiplied(result.value(), QPoint(3, 2)), qRgba(0, 0, 255, 200));
        }
        return;
    }
    // The check before a load leaves the verdict to the decode, as for every kind a decoder of the
    // program's own or a format's library judges, rather than have the library guess a cause.
    QVERIFY2(checked.isOk(), qPrintable(allText(checked.error())));
    const Error& error = result.error();
    const QString message = allText(error);
    QCOMPARE(error.codeName(), QStringLiteral("imgdataloaderr"));
    QCOMPARE(error.details().size(), 1);
    QCOMPARE(error.details().first().codeName(), QStringLiteral("imgkindunsupportederr"));
    QVERIFY2(message.contains(refusal), qPrintable(message));
    QCOMPARE(message.count(path), 1);
}

void TestImageCodec::stillGifKeepsItsScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("transparent");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRgb>("uncovered");
    // A 50 x 50 picture at (25, 0). The screen stays unless it is ten times larger than the
    // picture (and than 200 pixels); what the picture leaves of it shows the background colour,
    // or nothing where the picture has a transparent colour.
    const QRgb background = qRgb(0, 0, 255);
    QTest::newRow("screen a half wider") << QSize(75, 50) << -1 << QSize(75, 50) << background;
    QTest::newRow("screen a half wider, transparent colour") << QSize(75, 50) << 0 << QSize(75, 50) << qRgba(0, 0, 0, 0);
    QTest::newRow("screen 2000 wide") << QSize(2000, 50) << -1 << QSize(2000, 50) << background;
    QTest::newRow("screen 2010 wide, dropped") << QSize(2010, 50) << -1 << QSize(75, 50) << background;
}

void TestImageCodec::stillGifKeepsItsScreen()
{
    QFETCH(QSize, screen);
    QFETCH(int, transparent);
    QFETCH(QSize, size);
    QFETCH(QRgb, uncovered);
    GifTestFrame frame = solidFrame(25, 0, 50, 50, 1);
    frame.pixels[0] = 0;
    frame.transparent = transparent;
    const QByteArray gif = makeGif(screen, { qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255) }, 2, { frame });
    ImageData data = record(gif, QStringLiteral("gif"));
    const Result<QImage> result = ImageDecoding::decodeImageData(data, {}, DecodeContext());
    QVERIFY2(result.isOk(), qPrintable(allText(result.error())));
    const QImage& image = result.value();
    QCOMPARE(image.size(), size);
    QCOMPARE(data.storedSize, size);
    QCOMPARE(data.format, QStringLiteral("GIF"));
    QCOMPARE(data.hasAlpha, transparent >= 0);
    QCOMPARE(unpremultiplied(image, QPoint(10, 20)), uncovered);
    QCOMPARE(unpremultiplied(image, QPoint(50, 20)), qRgb(0, 255, 0));
    QCOMPARE(unpremultiplied(image, QPoint(25, 0)), transparent == 0 ? qRgba(0, 0, 0, 0) : qRgb(255, 0, 0));
    QCOMPARE(unpremultiplied(image, QPoint(74, 49)), qRgb(0, 255, 0));
}

void TestImageCodec::misreadKindsShowTheirPixelsInNotes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The picture as the note keeps it.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Samples>("samples");
    // Past 2^20 pixels the picture comes from a worker.
    QTest::addColumn<bool>("onWorker");
    const QImage expected(expectedPicture(QStringLiteral("png16-rgb-transparent.png")));
    QTest::newRow("16-bit RGB with a transparent colour")
        << fileBytes(misreadKinds().filePath(QStringLiteral("png16-rgb-transparent.png"))) << expected.size()
        << everyPixel(expected) << false;
    const QRgb orange = qRgb(255, 128, 1);
    QTest::newRow("wider than a note keeps a picture")
        << sixteenBitPngWithTransparentColour(QSize(2100, 9)) << QSize(2048, 8)
        << Samples { { QPoint(10, 4), qRgba(0, 0, 0, 0) }, { QPoint(2040, 4), orange } } << false;
    QTest::newRow("decoded on a worker") << sixteenBitPngWithTransparentColour(QSize(1100, 1000)) << QSize(1100, 1000)
                                         << Samples { { QPoint(10, 500), qRgba(0, 0, 0, 0) }, { QPoint(1090, 500), orange } }
                                         << true;
}

void TestImageCodec::misreadKindsShowTheirPixelsInNotes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(Samples, samples);
    QFETCH(bool, onWorker);
    QVERIFY(!bytes.isEmpty());
    const QUrl url(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64()));
    GraphicsTextItem note;
    note.ensureControl();
    note.setHtml(QStringLiteral("<p>A picture: <img src=\"%1\"></p>").arg(url.toString()));
    auto* document = qobject_cast<RestrictedTextDocument*>(note.document());
    QVERIFY(document);
    QVERIFY(note.boundingRect().width() >= size.width());
    QCOMPARE(document->picture(url).decoding, onWorker);
    QTRY_VERIFY(!document->picture(url).decoding);
    const QImage shown = document->picture(url).image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown.size(), size);
    for (const auto& [point, colour] : samples) {
        QVERIFY2(near(shown.pixel(point), qPremultiply(colour), 1),
                 qPrintable(QStringLiteral("at %1,%2: %3 instead of %4")
                                .arg(point.x())
                                .arg(point.y())
                                .arg(describe(shown.pixel(point)), describe(qPremultiply(colour)))));
    }
}

void TestImageCodec::cutJpegKeepsWhatItHas()
{
    // The library only warns about the missing end: the image decodes at its full size.
    const QByteArray jpeg = Fixtures::qtEncoded(Fixtures::quadrants(256, 192), "jpeg", 95);
    ImageData data = record(jpeg.left(jpeg.size() * 3 / 4), "jpg");
    const Result<QImage> result = ImageDecoding::decodeImageData(data, {}, DecodeContext());
    QVERIFY2(result.isOk(), qPrintable(allText(result.error())));
    QCOMPARE(result.value().size(), QSize(256, 192));
    QVERIFY(near(result.value().pixel(2, 2), qRgb(255, 0, 0), 24));
}

void TestImageCodec::decodeImageWrapsWithSource()
{
    FakeSceneSerializer serializer;
    ImageData cut = record(Fixtures::qtEncoded(Fixtures::quadrants(16, 16), "png").left(40), "png", "/pics/cut.png");
    Result<QImage> result = ImageDecoding::decodeImage(serializer, cut, {}, DecodeContext());
    QCOMPARE(result.error().codeName(), QStringLiteral("imgdataloaderr"));
    QCOMPARE(result.error().args(), QList<QVariant> { QStringLiteral("/pics/cut.png") });
    QCOMPARE(result.error().details().size(), 1);
    QCOMPARE(result.error().details().first().codeName(), QStringLiteral("imgdataerr"));
    QCOMPARE(result.error().kind(), 4);

    ImageData pasted = record(QByteArray(""), QString());
    result = ImageDecoding::decodeImage(serializer, pasted, {}, DecodeContext());
    QCOMPARE(result.error().args(), QList<QVariant> { QStringLiteral("data") });
}

void TestImageCodec::linkedRecordWithoutFileGivesSearchError()
{
    FakeSceneSerializer serializer;
    serializer.lastLoadPath = m_dir.filePath(QStringLiteral("scene.brw"));
    ImageData data;
    data.linked = 1;
    data.source = m_dir.filePath(QStringLiteral("gone/missing.png"));
    const Result<QImage> result = ImageDecoding::decodeImage(serializer, data, {}, DecodeContext());
    QCOMPARE(result.error().codeName(), QStringLiteral("imgdatafileerr"));
    QCOMPARE(result.error().kind(), 2);
    QCOMPARE(result.error().details().first().codeName(), QStringLiteral("imgdatafilemissing"));

    // The scene database's failure comes back as it is.
    serializer.lastLoadPath = Error(ErrorCodes::sqliteerr, { QStringLiteral("x") });
    QCOMPARE(ImageDecoding::decodeImage(serializer, data, {}, DecodeContext()).error().codeName(), QStringLiteral("sqliteerr"));
}

void TestImageCodec::linkedRecordIsReadThroughScenePaths()
{
    // The scene and its images folder moved together: found below the scene's new folder.
    QDir(m_dir.path()).mkpath(QStringLiteral("moved/refs"));
    QFile file(m_dir.filePath(QStringLiteral("moved/refs/cat.png")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Fixtures::qtEncoded(Fixtures::quadrants(20, 10), "png"));
    file.close();
    FakeSceneSerializer serializer;
    serializer.lastLoadPath = m_dir.filePath(QStringLiteral("moved/scene.brw"));
    serializer.lastSavePath = QStringLiteral("/old");
    ImageData data;
    data.linked = 1;
    data.source = QStringLiteral("/old/refs/cat.png");
    const Result<QImage> result = ImageDecoding::decodeImage(serializer, data, {}, DecodeContext());
    QVERIFY2(result.isOk(), qPrintable(allText(result.error())));
    QCOMPARE(result.value().size(), QSize(20, 10));
    QCOMPARE(data.source, m_dir.filePath(QStringLiteral("moved/refs/cat.png")));
    QCOMPARE(data.format, QStringLiteral("PNG"));
}

void TestImageCodec::refusedCoders_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("hint");

    const QByteArray postscript("%!PS-Adobe-3.0\n0 0 moveto 10 10 lineto stroke showpage\n");
    const QByteArray eps("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nnewpath 0 0 moveto 10 10 lineto stroke\n");
    const QByteArray pdf("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[]/Count 0>>endobj\n"
                         "trailer<</Root 1 0 R>>\n%%EOF\n");
    const QByteArray pcl("\x1b" "E\x1b&l0O hello\x1b" "E");
    const QByteArray mvg("viewbox 0 0 10 10\nfill red\nrectangle 0 0 9 9\n");
    const QByteArray msl("<?xml version=\"1.0\"?><image size=\"10x10\"><read filename=\"/etc/hostname\"/></image>");
    const QByteArray text("hello\n");
    const QByteArray xps("PK\x03\x04 not really a package");
    const QByteArray ept("\xC5\xD0\xD3\xC6\x20\x00\x00\x00");

    for (const auto& [name, bytes] : { std::pair { "ps", postscript }, std::pair { "eps", eps }, std::pair { "pdf", pdf },
                                        std::pair { "pcl", pcl }, std::pair { "mvg", mvg }, std::pair { "msl", msl } }) {
        QTest::addRow("%s by content", name) << bytes << QString();
        QTest::addRow("%s by suffix", name) << bytes << QString::fromLatin1(name);
    }
    for (const char* suffix : { "ps2", "ps3", "eps2", "eps3", "epsf", "epsi", "epi", "ai", "pdfa", "epdf" })
        QTest::addRow("%s by suffix", suffix) << postscript << QString::fromLatin1(suffix);
    QTest::newRow("ept by suffix") << ept << "ept";
    QTest::newRow("xps by suffix") << xps << "xps";
    QTest::newRow("text by suffix") << text << "text";
    QTest::newRow("text with the library's prefix") << text << "TEXT";
    // The screen grabber waits for a click on the desktop: it must never be reached.
    QTest::newRow("x by suffix") << QByteArray("abc") << "x";
    QTest::newRow("x with the library's prefix") << QByteArray("abc") << "X";
    QTest::newRow("colour source by suffix") << QByteArray("red") << "xc";
}

void TestImageCodec::refusedCoders()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, hint);
    // Should the screen grabber ever be reached, it finds no display instead of the desktop's.
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":65000");
    const auto restoreDisplay = qScopeGuard([&] {
        if (display.isNull())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", display);
    });
    ImageData data = record(bytes, hint);
    const Result<QImage> result = ImageDecoding::decodeImageData(data, {}, DecodeContext());
    QVERIFY(result.hasError());
    QVERIFY(result.value().isNull());
    const QString message = result.error().toUntranslatedString();
    // The content of a script or page format is never handed to its coder; a format named by the
    // suffix is refused outright.
    // Named by the suffix, or recognised by content, the coder is refused outright.
    const bool recognisable = !bytes.startsWith("viewbox") && !bytes.startsWith("hello") && !bytes.startsWith("PK");
    if (!hint.isEmpty() || recognisable)
        QVERIFY2(message.contains(QLatin1String("Unrecognized image format.")), qPrintable(message));

    // The same bytes as a file on disk, read as a dropped or linked file is read.
    const QString path = m_dir.filePath(QStringLiteral("refused_%1.%2")
                                            .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'), hint))
                             .chopped(hint.isEmpty() ? 1 : 0);
    QVERIFY(Fixtures::writeFile(path, bytes));
    const Result<QImage> fromFile = decodeLinkedFile(path, hint);
    QVERIFY(fromFile.hasError());
    QVERIFY(fromFile.value().isNull());
    const QString fileMessage = fromFile.error().toUntranslatedString();
    QVERIFY2(fileMessage.contains(path), qPrintable(fileMessage));
    if (!hint.isEmpty() || recognisable)
        QVERIFY2(fileMessage.contains(QLatin1String("Unrecognized image format.")), qPrintable(fileMessage));
}

void TestImageCodec::drawingsReadNoOtherFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("drawn");

    const QString file = m_dir.filePath(QStringLiteral("outside_red.png"));
    QVERIFY(Fixtures::writeFile(file, Fixtures::qtEncoded(Fixtures::quadrants(20, 20).copy(0, 0, 10, 10).scaled(20, 20), "png")));
    QTest::newRow("absolute path") << svgShowing(file) << "svg" << false;
    QTest::newRow("file address") << svgShowing(QUrl::fromLocalFile(file).toString()) << "svg" << false;
    QTest::newRow("plain href") << svgShowing(file).replace("xlink:href", "href") << "svg" << false;
    QTest::newRow("named png") << svgShowing(file) << "png" << false;
    QTest::newRow("compressed") << gzipStored(svgShowing(file)) << "svgz" << false;
    QTest::newRow("compressed, unnamed") << gzipStored(svgShowing(file)) << "" << false;
    // An image the drawing carries is held to the same bounds.
    const QByteArray claim = Fixtures::pngClaimingSize(Fixtures::qtEncoded(Fixtures::quadrants(4, 4), "png"), 50000, 50000);
    QTest::newRow("carried image claiming 50000 squared")
        << svgShowing(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(claim.toBase64())) << "svg" << false;
    // What the drawing carries itself is drawn.
    const QByteArray red = Fixtures::qtEncoded(Fixtures::quadrants(20, 20).copy(0, 0, 10, 10).scaled(20, 20), "png");
    QTest::newRow("data address") << svgShowing(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(red.toBase64()))
                                  << "svg" << true;
}

void TestImageCodec::drawingsReadNoOtherFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, hint);
    QFETCH(bool, drawn);
    ImageData data = record(bytes, hint);
    const Result<QImage> result = ImageDecoding::decodeImageData(data, {}, DecodeContext());
    if (!drawn) {
        QVERIFY(result.hasError());
        QVERIFY(result.value().isNull());
        const QString text = allText(result.error());
        QVERIFY2(text.contains(QLatin1String("refers to another file")) || result.error().codeName() == "imgtoolargeerr",
                 qPrintable(text));
        return;
    }
    QVERIFY2(result.isOk(), qPrintable(allText(result.error())));
    QVERIFY(near(unpremultiplied(result.value(), QPoint(10, 10)), qRgb(255, 0, 0), 2));
}

void TestImageCodec::picturesInDrawingsAreBounded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QRgb>("shown");
    const auto filled = [](QRgb colour) {
        QImage image(30, 30, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    };
    const auto address = [](const char* type, const QByteArray& bytes) {
        return QStringLiteral("data:%1;base64,%2").arg(QLatin1String(type), QString::fromLatin1(bytes.toBase64()));
    };
    // 40 text chunks of 7 MiB each, some 300 KB in all.
    const QByteArray text = CostlyPictures::pngWithText(filled(qRgb(255, 0, 0)), 40, 0);
    QTest::newRow("PNG with 280 MiB of text") << svgShowing(address("image/png", text)) << "svg" << qRgb(255, 0, 0);
    QTest::newRow("PNG with 280 MiB of text, compressed, unnamed")
        << CostlyPictures::gzipped(svgShowing(address("image/png", text))) << "" << qRgb(255, 0, 0);
    // Qt's reader decodes the base64 after the last "base64,": not a picture here, and left out.
    QTest::newRow("JPEG of 50000 scans after a false start")
        << svgShowing(QStringLiteral("data:text/plain,zzbase64,")
                      + QString::fromLatin1(CostlyPictures::progressiveJpeg(2048, 2048, 50000).toBase64()))
        << "svg" << qRgb(0, 0, 255);
    QTest::newRow("JPEG") << svgShowing(address("image/jpeg", Fixtures::qtEncoded(filled(qRgb(0, 255, 0)), "jpeg"))) << "svg"
                          << qRgb(0, 255, 0);
}

// A picture the drawing carries is decoded the program's way before Qt's drawing reader sees it;
// what is stored stays as it came.
void TestImageCodec::picturesInDrawingsAreBounded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, hint);
    QFETCH(QRgb, shown);
    const CostlyPictures::PeakMemory peak;
    QElapsedTimer clock;
    clock.start();
    ImageData data = record(bytes, hint);
    const Result<QImage> result = ImageDecoding::decodeImageData(data, {}, DecodeContext());
    QVERIFY2(result.isOk(), qPrintable(allText(result.error())));
    // Idle, well under a second.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    QVERIFY2(peak.grownMegabytes() < 64, qPrintable(QStringLiteral("%1 MiB").arg(peak.grownMegabytes())));
    QCOMPARE(result.value().size(), QSize(20, 20));
    QVERIFY(near(unpremultiplied(result.value(), QPoint(10, 10)), shown, 8));
    QCOMPARE(data.data, bytes);
}

void TestImageCodec::deeplyNestedDrawingIsRefused_data()
{
    QTest::addColumn<QString>("hint");
    for (const char* hint : { "svg", "png", "jpg", "" })
        QTest::addRow("named '%s'", hint) << QString::fromLatin1(hint);
}

void TestImageCodec::deeplyNestedDrawingIsRefused()
{
    // Found by content under any name, the drawing goes to Qt's reader only, never to the
    // library's drawing coder.
    QFETCH(QString, hint);
    ImageData data = record(deeplyNestedSvg(2048), hint);
    const Result<QImage> result = ImageDecoding::decodeImageData(data, {}, DecodeContext());
    QVERIFY(result.hasError());
    QVERIFY(result.value().isNull());
    // Qt's reader says why for the names it reads; the library refuses what it does not know as such.
    const bool qtNamed = hint == QLatin1String("svg") || hint == QLatin1String("png");
    QCOMPARE(result.error().codeName(), qtNamed ? QStringLiteral("imgdataerr") : QStringLiteral("imgunknownkinderr"));
}

void TestImageCodec::sixteenBitAlphaIsRoundedAndPremultiplied()
{
    const quint16 pixel[4] = { 65535, 0, 0, 32768 };
    Magick::Image image(1, 1, "RGBA", MagickCore::ShortPixel, pixel);
    image.matte(true);
    image.depth(16);
    image.magick("TIFF");
    Magick::Blob blob;
    image.write(&blob);
    ImageData data = record(QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length())), "tif");
    const Result<QImage> result = ImageDecoding::decodeImageData(data, {}, DecodeContext());
    QVERIFY2(result.isOk(), qPrintable(allText(result.error())));
    const QRgb raw = reinterpret_cast<const QRgb*>(result.value().constBits())[0];
    QCOMPARE(qAlpha(raw), 128);
    QCOMPARE(qRed(raw), 128);
    QCOMPARE(qGreen(raw), 0);
    QCOMPARE(qBlue(raw), 0);
    QVERIFY(data.hasAlpha);
}

void TestImageCodec::largeDecodedImageBehavesAsAnyImage()
{
    // Large enough for the decoder's own buffer: copies, changes and the end of the original
    // work as with any image.
    const QImage source = Fixtures::quadrants(3000, 3000);
    ImageData data = record(Fixtures::libraryEncoded({ source }, "TIFF"), "tif");
    QImage image = ImageDecoding::decodeImageData(data, {}, DecodeContext()).value();
    QCOMPARE(image.size(), QSize(3000, 3000));
    QCOMPARE(image.pixel(2999, 0), qRgb(0, 255, 0));
    QImage copy = image;
    copy.setPixel(0, 0, qRgb(1, 2, 3));
    QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 0));
    image.fill(Qt::black);
    image = QImage();
    QCOMPARE(copy.pixel(2999, 2999), qRgb(255, 255, 255));
    QCOMPARE(copy.convertToFormat(QImage::Format_RGB32).pixel(0, 0), qRgb(1, 2, 3));
}

void TestImageCodec::colourManagement()
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    red.setColorSpace(QColorSpace(QColorSpace::SRgb));
    const QByteArray png = Fixtures::qtEncoded(red, "png");
    const QByteArray tiff = Fixtures::libraryEncoded({ red }, "TIFF");

    for (const QByteArray& bytes : { png, tiff }) {
        const QString hint = bytes == png ? QStringLiteral("png") : QStringLiteral("tif");
        ImageData data = record(bytes, hint);
        QCOMPARE(ImageDecoding::decodeImageData(data, {}, DecodeContext()).value().pixel(1, 1), qRgb(255, 0, 0));

        // Into a wider target the same red has less saturated coordinates.
        ImageUtils::setTargetColorSpace(QColorSpace(QColorSpace::DisplayP3));
        data = record(bytes, hint);
        const QRgb converted = ImageDecoding::decodeImageData(data, {}, DecodeContext()).value().pixel(1, 1);
        QVERIFY2(qRed(converted) < 250 && qGreen(converted) > 20, qPrintable(describe(converted)));

        ImageUtils::setConvertColorProfiles(false);
        data = record(bytes, hint);
        QCOMPARE(ImageDecoding::decodeImageData(data, {}, DecodeContext()).value().pixel(1, 1), qRgb(255, 0, 0));
        ImageUtils::setConvertColorProfiles(true);
        ImageUtils::setTargetColorSpace(QColorSpace(QColorSpace::SRgb));
    }

    // CMYK pixels leave as RGB even without colour management.
    ImageUtils::setConvertColorProfiles(false);
    ImageData cmyk = record(Fixtures::libraryEncoded({ red }, "JPEG", [](Magick::Image& image) {
        image.colorSpace(MagickCore::CMYKColorspace);
        image.quality(95);
    }),
                            "jpg");
    const QRgb fromCmyk = ImageDecoding::decodeImageData(cmyk, {}, DecodeContext()).value().pixel(1, 1);
    QVERIFY2(near(fromCmyk, qRgb(255, 0, 0), 40), qPrintable(describe(fromCmyk)));
}

void TestImageCodec::encodeRoundTrips_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("tolerance");
    QTest::newRow("png") << "PNG" << 0;
    QTest::newRow("jpg") << "JPG" << 24;
    QTest::newRow("webp") << "WEBP" << 40;
    QTest::newRow("tiff") << "TIFF" << 0;
    QTest::newRow("bmp") << "BMP" << 0;
}

void TestImageCodec::encodeRoundTrips()
{
    QFETCH(QString, format);
    QFETCH(int, tolerance);
    const QImage image = Fixtures::quadrants(40, 30);
    QList<QPair<int, int>> progress;
    const Result<QByteArray> encoded = ImageUtils::encodeImage(image, format, [&](int done, int total) {
        progress.append({ done, total });
        return true;
    });
    QVERIFY2(encoded.isOk(), qPrintable(allText(encoded.error())));
    // One call per row while building, of three times the height in all.
    QVERIFY(progress.size() >= 30);
    QCOMPARE(progress.first(), qMakePair(1, 90));
    QCOMPARE(progress.at(29), qMakePair(30, 90));
    for (const auto& [done, total] : progress)
        QVERIFY(done <= total && total >= 30);

    ImageData data = record(encoded.value(), QString());
    const Result<QImage> decoded = ImageDecoding::decodeImageData(data, {}, DecodeContext());
    QVERIFY2(decoded.isOk(), qPrintable(allText(decoded.error())));
    QVERIFY(ImageUtils::formatsEqual(data.format, format));
    QCOMPARE(decoded.value().size(), image.size());
    for (const auto& [point, expected] : quadrantSamples(40, 30))
        QVERIFY2(near(decoded.value().pixel(point), expected, tolerance), qPrintable(describe(decoded.value().pixel(point))));

    const QString path = m_dir.filePath(QStringLiteral("written.") + format.toLower());
    QVERIFY(ImageUtils::writeImageFile(image, path, {}).isOk());
    ImageData fromFile;
    QVERIFY(fromFile.loadFile(path).isOk());
    QCOMPARE(ImageDecoding::decodeImageData(fromFile, {}, DecodeContext()).value().size(), image.size());
}

void TestImageCodec::encodesEightBitsAChannel_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("alpha");
    QTest::newRow("tiff") << "TIFF" << false;
    QTest::newRow("tiff with alpha") << "TIFF" << true;
    QTest::newRow("png") << "PNG" << false;
    QTest::newRow("png with alpha") << "PNG" << true;
}

// A render holds eight bits a channel: the file stores them as eight bits, every value kept.
void TestImageCodec::encodesEightBitsAChannel()
{
    QFETCH(QString, format);
    QFETCH(bool, alpha);
    QImage image(64, 3, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int x = 0; x < 64; ++x) {
        image.setPixel(x, 0, qRgba(x * 4, 255 - x * 4, x * 4 + 1, alpha ? 255 - x : 255));
        image.setPixel(x, 1, qRgba(x * 4 + 3, x, 128, alpha ? x * 4 : 255));
        image.setPixel(x, 2, qRgba(0, 255, x * 2, 255));
    }
    const Result<QByteArray> encoded = ImageUtils::encodeImage(image, format, {});
    QVERIFY2(encoded.isOk(), qPrintable(allText(encoded.error())));
    Magick::Image written;
    written.read(Magick::Blob(encoded.value().constData(), size_t(encoded.value().size())));
    QCOMPARE(int(written.depth()), 8);

    ImageData data = record(encoded.value(), QString());
    const Result<QImage> decoded = ImageDecoding::decodeImageData(data, {}, DecodeContext());
    QVERIFY2(decoded.isOk(), qPrintable(allText(decoded.error())));
    // Shown premultiplied, as the decode hands pictures over.
    const QImage expected = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage actual = decoded.value().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(actual.size(), expected.size());
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 64; ++x)
            QCOMPARE(describe(actual.pixel(x, y)), describe(expected.pixel(x, y)));
    }
}

// Lowers some of the image library's resource limits while it lives, as a system policy would,
// so that a small picture stands for one past the real limits.
class LoweredCodecLimits
{
public:
    LoweredCodecLimits(const QList<int>& resources, qint64 limit)
    {
        MagickAdapter::start();
        for (int resource : resources) {
            const auto type = MagickCore::ResourceType(resource);
            m_saved.append({ type, MagickCore::GetMagickResourceLimit(type) });
            MagickCore::SetMagickResourceLimit(type, MagickCore::MagickSizeType(limit));
        }
    }
    ~LoweredCodecLimits()
    {
        for (const auto& [type, limit] : m_saved)
            MagickCore::SetMagickResourceLimit(type, limit);
    }

private:
    QList<QPair<MagickCore::ResourceType, MagickCore::MagickSizeType>> m_saved;
};

void TestImageCodec::encodesPastTheLibraryLimits_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QList<int>>("resources");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("tolerance");
    const QList<int> width { MagickCore::WidthResource };
    QTest::newRow("png past the width") << "PNG" << width << qint64(64) << 0;
    QTest::newRow("jpg past the height") << "jpg" << QList<int> { MagickCore::HeightResource } << qint64(16) << 24;
    QTest::newRow("bmp past the width") << "BMP" << width << qint64(64) << 0;
    QTest::newRow("tiff past the width") << "TIFF" << width << qint64(64) << 0;
    QTest::newRow("webp past the width") << "WEBP" << width << qint64(64) << 40;
    // Within its sides the library still keeps the pixels in a cache of its own, which memory,
    // map and disk limits bound.
    QTest::newRow("png, no room for the library's cache")
        << "PNG" << QList<int> { MagickCore::MemoryResource, MagickCore::MapResource, MagickCore::DiskResource }
        << qint64(0) << 0;
}

// A picture past the library's limits is still written, in each format an export offers, with
// its pixels.
void TestImageCodec::encodesPastTheLibraryLimits()
{
    QFETCH(QString, format);
    QFETCH(QList<int>, resources);
    QFETCH(qint64, limit);
    QFETCH(int, tolerance);
    const QImage image = Fixtures::quadrants(100, 30);
    QByteArray bytes;
    QString path = m_dir.filePath(QStringLiteral("large.") + format.toLower());
    {
        LoweredCodecLimits lowered(resources, limit);
        const Result<QByteArray> encoded = ImageUtils::encodeImage(image, format, {});
        QVERIFY2(encoded.isOk(), qPrintable(allText(encoded.error())));
        bytes = encoded.value();
        const Result<EmptyResultType> written = ImageUtils::writeImageFile(image, path, {});
        QVERIFY2(written.isOk(), qPrintable(allText(written.error())));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    for (const QByteArray& data : { bytes, file.readAll() }) {
        ImageData read = record(data, QString());
        const Result<QImage> decoded = ImageDecoding::decodeImageData(read, {}, DecodeContext());
        QVERIFY2(decoded.isOk(), qPrintable(allText(decoded.error())));
        // Qt's BMP writer writes the Windows 3 form, which the library names apart.
        QVERIFY2(ImageUtils::formatsEqual(read.format, format) || read.format == QLatin1String("BMP3"),
                 qPrintable(read.format));
        QCOMPARE(decoded.value().size(), image.size());
        for (const auto& [point, expected] : quadrantSamples(100, 30))
            QVERIFY2(near(decoded.value().pixel(point), expected, tolerance),
                     qPrintable(describe(decoded.value().pixel(point))));
    }
}

void TestImageCodec::refusesSizesNoWriterTakes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("webp wider than it holds") << QSize(16384, 10) << "WEBP" << "imgsidetoolargeerr";
    QTest::newRow("webp at its widest") << QSize(16383, 10) << "webp" << "";
    QTest::newRow("jpeg taller than it holds") << QSize(10, 65501) << "jpg" << "imgsidetoolargeerr";
    QTest::newRow("png past the library, Qt writes it") << QSize(20000, 12006) << "png" << "";
    QTest::newRow("bmp past the library, Qt writes it") << QSize(20000, 20000) << "BMP" << "";
    QTest::newRow("no writer but the library's, past it") << QSize(100, 10) << "PSD" << "imgpastlimitserr";
    QTest::newRow("no writer but the library's, within it") << QSize(64, 10) << "PSD" << "";
}

// The reason a size is refused before anything is rendered or encoded; the encode refuses alike.
void TestImageCodec::refusesSizesNoWriterTakes()
{
    QFETCH(QSize, size);
    QFETCH(QString, format);
    QFETCH(QString, refusal);
    LoweredCodecLimits lowered({ MagickCore::WidthResource }, 64);
    const Error error = ImageUtils::checkEncodable(size, format);
    QCOMPARE(error.isSet() ? error.codeName() : QString(), refusal);
    if (refusal.isEmpty())
        return;
    QVERIFY2(error.message().contains(format.toUpper()), qPrintable(error.message()));
    if (size.width() * qint64(size.height()) > 1000000)
        return;
    const Result<QByteArray> encoded = ImageUtils::encodeImage(QImage(size, QImage::Format_RGB32), format, {});
    QVERIFY(!encoded.isOk());
    QCOMPARE(encoded.error().details().value(0).codeName(), refusal);
}

void TestImageCodec::cancelledEncodeWritesNothing()
{
    const QImage image = Fixtures::quadrants(40, 30);
    int calls = 0;
    const auto cancelAtFirstRow = [&](int, int) {
        ++calls;
        return false;
    };
    const Result<QByteArray> encoded = ImageUtils::encodeImage(image, QStringLiteral("PNG"), cancelAtFirstRow);
    QCOMPARE(calls, 1);
    QCOMPARE(encoded.error().kind(), 3);
    QCOMPARE(encoded.error().codeName(), QStringLiteral("imgdataerr"));
    QVERIFY(encoded.error().args().isEmpty());
    QVERIFY(encoded.value().isEmpty());

    const QString fresh = m_dir.filePath(QStringLiteral("cancelled.png"));
    QCOMPARE(ImageUtils::writeImageFile(image, fresh, cancelAtFirstRow).error().kind(), 3);
    QVERIFY(!QFile::exists(fresh));

    // Cancelled while the library writes: an existing file keeps its content.
    const QString existing = m_dir.filePath(QStringLiteral("existing.png"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old content");
    file.close();
    const Result<EmptyResultType> late = ImageUtils::writeImageFile(image, existing, [](int done, int) { return done <= 30; });
    QCOMPARE(late.error().kind(), 3);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old content"));
    QCOMPARE(QDir(m_dir.path()).entryList({ QStringLiteral("existing*") }, QDir::Files | QDir::Hidden).size(), 1);

    // An unwritable place is a save error naming the path.
    const Result<EmptyResultType> nowhere
        = ImageUtils::writeImageFile(image, m_dir.filePath(QStringLiteral("no/such/folder/x.png")), {});
    QCOMPARE(nowhere.error().codeName(), QStringLiteral("imgsaveerr"));
    // A place that cannot be written may be tried under another name.
    QCOMPARE(nowhere.error().kind(), 2);
}

void TestImageCodec::checkImageFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("detail");

    const QByteArray png = Fixtures::qtEncoded(Fixtures::quadrants(8, 8), "png");
    QTest::newRow("qt format unread") << QByteArray("not an image") << "png" << "";
    QTest::newRow("svg unread") << QByteArray("<nothing/>") << "SVG" << "";
    QTest::newRow("gif signature") << QByteArray("GIF89a garbage") << "gif" << "";
    QTest::newRow("gif without signature") << QByteArray("GIF00a garbage that is no image") << "gif" << "imgbadheadererr";
    QTest::newRow("refused pdf") << png << "pdf" << "imgloadunsupportederr";
    QTest::newRow("refused video") << png << "MP4" << "imgloadunsupportederr";
    QTest::newRow("refused apng") << png << "apng" << "imgloadunsupportederr";
    QTest::newRow("jpeg header") << Fixtures::qtEncoded(Fixtures::quadrants(8, 8), "jpeg") << "jpg" << "";
    QTest::newRow("png with other suffix") << png << "tif" << "";
    QTest::newRow("noise") << QByteArray(200, '\x11') << "tga2" << "imgunknownkinderr";
    // The signature of the format the suffix names is enough: the damage behind it is the
    // decoder's to report. Without the signature the library looks, unless the bytes are a PNG's
    // or a JPEG's, which are the decode's whatever their name.
    const QByteArray jpegSignature = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(200, '\x11');
    QTest::newRow("jpeg signature, damaged body") << jpegSignature << "JPG" << "";
    QTest::newRow("jpeg signature, foreign suffix") << jpegSignature << "tga2" << "";
    QTest::newRow("empty jpg") << QByteArray() << "jpg" << "imgcutshorterr";
    QTest::newRow("tiff suffix, noise") << QByteArray(200, '\x11') << "tif" << "imgdataerr";
    // Read by Qt's readers, which the image library here is not let read.
    const QImage indexed = Fixtures::quadrants(8, 8).convertToFormat(QImage::Format_Indexed8);
    QTest::newRow("xpm written by Qt") << Fixtures::qtEncoded(indexed, "xpm") << "xpm" << "";
    QTest::newRow("xbm written by Qt") << Fixtures::qtEncoded(indexed.convertToFormat(QImage::Format_Mono), "xbm")
                                       << "xbm" << "";
    // Read by the format's own library, whose refusal of a kind it lacks the decode gives.
    QTest::newRow("heif of a codec libheif lacks")
        << fileBytes(misreadKinds().filePath(QStringLiteral("heif-uncompressed-brotli.heif"))) << "heif" << "";
}

void TestImageCodec::checkImageFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, suffix);
    QFETCH(QString, detail);
    const QString path = m_dir.filePath(QStringLiteral("check_%1.%2").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'), suffix));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const Result<EmptyResultType> result = ImageUtils::checkImageFile(path, suffix);
    if (detail.isEmpty()) {
        QVERIFY2(result.isOk(), qPrintable(allText(result.error())));
        return;
    }
    QCOMPARE(result.error().codeName(), QStringLiteral("imgdataloaderr"));
    QCOMPARE(result.error().args(), QList<QVariant> { path });
    QCOMPARE(result.error().details().first().codeName(), detail);
    if (detail == QLatin1String("imgloadunsupportederr"))
        QCOMPARE(result.error().details().first().args(), QList<QVariant> { suffix });
}

void TestImageCodec::nameFromSource_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::newRow("path with dots") << "C:/pics/cat.photo.jpg" << "cat.photo";
    QTest::newRow("web image") << "https://example.com/img/cat.png" << "cat";
    QTest::newRow("web query") << "https://example.com/view?id=5&w=2" << "";
    QTest::newRow("web without extension") << "https://example.com/a/b" << "b";
    QTest::newRow("no extension") << "/home/me/README" << "README";
    QTest::newRow("percent encoded") << "https://example.com/my%20cat.png" << "my cat";
    QTest::newRow("trailing slash") << "/pics/" << "";
    QTest::newRow("query kept for files") << "/pics/a?b.png" << "a?b";
    QTest::newRow("empty") << "" << "";
}

void TestImageCodec::nameFromSource()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QCOMPARE(ImageUtils::nameFromSource(source), name);
}

void TestImageCodec::grayscale()
{
    QImage red(1, 1, QImage::Format_ARGB32);
    red.fill(qRgba(255, 0, 0, 255));
    QImage gray = red;
    ImageUtils::toGrayscale(red, gray);
    QCOMPARE(gray.pixel(0, 0), qRgba(87, 87, 87, 255));
    QCOMPARE(red.pixel(0, 0), qRgba(255, 0, 0, 255));

    // Vector and scalar passes agree on every pixel, odd lengths and unaligned starts included.
    QList<QRgb> source(1037);
    QRandomGenerator random(28);
    for (QRgb& pixel : source)
        pixel = random.generate();
    for (const qsizetype offset : { 0, 1, 3 }) {
        QList<QRgb> vector(source.size()), scalar(source.size());
        const qsizetype count = source.size() - offset;
        ImageUtils::grayscalePixels(source.constData() + offset, vector.data(), count, true);
        ImageUtils::grayscalePixels(source.constData() + offset, scalar.data(), count, false);
        QCOMPARE(vector, scalar);
        for (qsizetype i = 0; i < count; i += 97) {
            const QRgb in = source.at(i + offset);
            const int level = (11 * qRed(in) + 16 * qGreen(in) + 5 * qBlue(in)) / 32;
            QCOMPARE(scalar.at(i), qRgba(level, level, level, qAlpha(in)));
        }
    }
    // In place, the vector pass too.
    QList<QRgb> inPlace = source;
    QList<QRgb> expected(source.size());
    ImageUtils::grayscalePixels(source.constData(), expected.data(), source.size(), false);
    ImageUtils::grayscalePixels(inPlace.constData(), inPlace.data(), inPlace.size(), true);
    QCOMPARE(inPlace, expected);
}

void TestImageCodec::grayscalePaths_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("separate");
    QTest::newRow("whole into copy") << QRect() << true;
    QTest::newRow("rect into copy at origin") << QRect(2, 1, 3, 2) << true;
    QTest::newRow("rect in place") << QRect(2, 1, 3, 2) << false;
    QTest::newRow("rect past the edge") << QRect(4, 2, 10, 10) << false;
}

void TestImageCodec::grayscalePaths()
{
    QFETCH(QRect, rect);
    QFETCH(bool, separate);
    const QImage source = Fixtures::quadrants(6, 4).convertToFormat(QImage::Format_ARGB32);
    QImage target = separate ? QImage(rect.isNull() ? source.size() : rect.size(), QImage::Format_ARGB32) : source.copy();
    if (separate)
        target.fill(0);
    QImage expectedImage = target.copy();
    const QRect area = rect.isNull() ? source.rect() : rect.intersected(source.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb in = source.pixel(x, y);
            const int level = (11 * qRed(in) + 16 * qGreen(in) + 5 * qBlue(in)) / 32;
            const QPoint at = separate ? QPoint(x, y) - (rect.isNull() ? QPoint() : rect.topLeft()) : QPoint(x, y);
            expectedImage.setPixel(at, qRgba(level, level, level, qAlpha(in)));
        }
    }
    if (separate)
        ImageUtils::toGrayscale(source, target, rect);
    else
        ImageUtils::toGrayscale(target, target, rect);
    QCOMPARE(target, expectedImage);
}

void TestImageCodec::quarteredByMeans_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("vector");
    // Outputs of odd widths end past the vector's blocks of two; inputs with 1
    // to 3 rows and columns past the last whole square; some too small for one vector block.
    const QSize sizes[] = { QSize(64, 16), QSize(17, 18), QSize(141, 35), QSize(83, 7),
                            QSize(62, 66), QSize(4, 4),   QSize(7, 9),    QSize(23, 6) };
    for (const QSize size : sizes) {
        for (const QImage::Format format :
             { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBA8888_Premultiplied }) {
            for (const bool vector : { true, false })
                QTest::addRow("%dx%d, format %d, %s", size.width(), size.height(), int(format),
                              vector ? "vector" : "plain")
                    << size << int(format) << vector;
        }
    }
}

void TestImageCodec::quarteredByMeans()
{
    QFETCH(QSize, size);
    QFETCH(int, format);
    QFETCH(bool, vector);
    static const quint32 seed = [] {
        bool ok = false;
        const quint32 given = qEnvironmentVariable("BRIMLOW_TEST_SEED").toUInt(&ok);
        const quint32 chosen = ok ? given : QRandomGenerator::global()->generate();
        qInfo("quarter-size pixels from seed %u (BRIMLOW_TEST_SEED=%u replays them)", chosen, chosen);
        return chosen;
    }();
    QRandomGenerator random(seed ^ quint32(size.width() * 1000 + size.height()) ^ quint32(format << 20));
    QImage source(size, QImage::Format(format));
    for (int y = 0; y < source.height(); ++y) {
        uchar* line = source.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            // Premultiplied pixels keep every colour byte at or below the alpha byte, the last in
            // memory in all three formats.
            const int alpha = int(random.bounded(256));
            for (int c = 0; c < 3; ++c)
                line[4 * x + c] = uchar(random.bounded(alpha + 1));
            line[4 * x + 3] = uchar(alpha);
        }
    }

    // Each output byte plainly: the rounded mean of the same byte of the 4 x 4 square of the source.
    QImage expected(size.width() / 4, size.height() / 4, source.format());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int row = 0; row < 4; ++row) {
                    for (int column = 0; column < 4; ++column)
                        sum += source.constScanLine(4 * y + row)[4 * (4 * x + column) + c];
                }
                expected.scanLine(y)[4 * x + c] = uchar((sum + 8) / 16);
            }
        }
    }

    const QImage quartered = ImageUtils::quarteredByMeans(source, DecodeContext(), vector);
    QCOMPARE(quartered.size(), expected.size());
    QCOMPARE(quartered.format(), source.format());
    for (int y = 0; y < expected.height(); ++y) {
        const QByteArray got(reinterpret_cast<const char*>(quartered.constScanLine(y)), 4 * expected.width());
        const QByteArray want(reinterpret_cast<const char*>(expected.constScanLine(y)), 4 * expected.width());
        QVERIFY2(got == want, qPrintable(QStringLiteral("row %1: %2, expected %3")
                                             .arg(y)
                                             .arg(QString::fromLatin1(got.toHex(' ')), QString::fromLatin1(want.toHex(' ')))));
    }
}

void TestImageCodec::libraryErrorMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("blob")
        << "brimlow: UnableToOpenBlob `x.png': No such file or directory @ error/blob.c/OpenBlob/2924"
        << "Unable to open blob: x.png No such file or directory";
    QTest::newRow("tag only") << "brimlow: NoDecodeDelegateForThisImageFormat `' @ error/constitute.c/ReadImage/562"
                              << "No decode delegate for this image format";
    QTest::newRow("policy") << "brimlow: NotAuthorized `PS' @ error/constitute.c/IsCoderAuthorized/408"
                            << "Unrecognized image format.";
    QTest::newRow("line breaks") << "brimlow: Corrupt\r\nImage `a' @ error/x" << "Corrupt image: a";
    QTest::newRow("no prefix") << "plain words" << "Plain words";
    // A delegate library's own text is passed on as it came.
    QTest::newRow("libjpeg's text") << "brimlow: Not a JPEG file: starts with 0xff 0x07 `' @ error/jpeg.c/JPEGErrorHandler/332"
                                    << "Not a JPEG file: starts with 0xff 0x07";
    QTest::newRow("libtiff's text")
        << "brimlow: Defined set_field_type of custom tag 65280 (Tag 65280) is TIFF_SETGET_UNDEFINED. `TIFFReadDirectory' @ "
           "warning/tiff.c/TIFFWarnings/914"
        << "Defined set_field_type of custom tag 65280 (Tag 65280) is TIFF_SETGET_UNDEFINED: TIFFReadDirectory";
}

void TestImageCodec::libraryErrorMessage()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(MagickAdapter::libraryErrorMessage(text), message);
}

void TestImageCodec::formatNames()
{
    QVERIFY(ImageUtils::formatsEqual(QStringLiteral("jpeg"), QStringLiteral("JPG")));
    QVERIFY(ImageUtils::formatsEqual(QStringLiteral("Png"), QStringLiteral("PNG")));
    QVERIFY(!ImageUtils::formatsEqual(QStringLiteral("png"), QStringLiteral("jpg")));
    QCOMPARE(ImageUtils::formatDisplayName(QStringLiteral("jpeg")), QStringLiteral("JPG"));
    QCOMPARE(ImageUtils::formatDisplayName(QStringLiteral("webp")), QStringLiteral("WEBP"));
    QCOMPARE(ImageUtils::splitCamelCase(QStringLiteral("UnableToOpenBlob")), QStringLiteral("Unable to open blob"));
    QCOMPARE(ImageUtils::splitCamelCase(QStringLiteral("NoDecodeDelegateForThisImageFormat")),
             QStringLiteral("No decode delegate for this image format"));
}

QTEST_MAIN(TestImageCodec)
#include "tst_imagecodec.moc"
