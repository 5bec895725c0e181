#include "../../framework/reading/helper_CostlyPictures.h"
#include "reading/DecodeBudget.h"
#include "reading/ImageSizeBound.h"
#include "reading/JpegDecoder.h"
#include "reading/JpegPicture.h"
#include "helper_ImageFixtures.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "images/MagickAdapter.h"
#include "editors/RestrictedTextDocument.h"
#include "scene/GraphicsTextItem.h"
#include "widgets/DocumentPictures.h"

#include <QColorSpace>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <Magick++.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <pthread.h>
#include <time.h>

extern "C" {
#include <jpeglib.h>
}

namespace {

struct JpegLayout
{
    int hSampling = 2;
    int vSampling = 2;
    bool progressive = false;
    bool gray = false;
    // Stored as RGB rather than YCbCr.
    bool rgb = false;
    // Four inks made of the picture's colours, stored as CMYK or as YCCK.
    enum Inks { NoInks, Cmyk, Ycck } inks = NoInks;
    // Whether Adobe's segment tells the inks' form, as libjpeg writes it for four inks.
    bool adobeSegment = true;
    // The scans after the DC scan, one per component, with the last one repeated until the file
    // holds this many scans in all; 0: libjpeg's own layout.
    int scans = 0;
};

int componentsOf(const JpegLayout& layout)
{
    return layout.gray ? 1 : layout.inks != JpegLayout::NoInks ? 4 : 3;
}

// The samples libjpeg is given: gray, RGB, or four inks that follow the picture's colours and
// their mean, so that every ink varies.
QByteArray samplesOf(const QImage& source, const JpegLayout& layout)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    QByteArray samples;
    samples.reserve(qsizetype(image.width()) * image.height() * componentsOf(layout));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (layout.gray) {
                samples.append(char(qGray(pixel)));
                continue;
            }
            samples.append(char(qRed(pixel)));
            samples.append(char(qGreen(pixel)));
            samples.append(char(qBlue(pixel)));
            if (layout.inks != JpegLayout::NoInks)
                samples.append(char(255 - (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 6));
        }
    }
    return samples;
}

// Encodes through libjpeg itself, for the chroma layouts and colour models Qt's writer never makes.
QByteArray jpegOf(const QImage& source, const JpegLayout& layout, int quality = 90)
{
    const QByteArray samples = samplesOf(source, layout);
    const int components = componentsOf(layout);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = JDIMENSION(source.width());
    info.image_height = JDIMENSION(source.height());
    info.input_components = components;
    info.in_color_space = layout.gray ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (layout.rgb)
        jpeg_set_colorspace(&info, JCS_RGB);
    if (layout.inks != JpegLayout::NoInks) {
        jpeg_set_colorspace(&info, layout.inks == JpegLayout::Ycck ? JCS_YCCK : JCS_CMYK);
        info.write_Adobe_marker = layout.adobeSegment;
    }
    if (!layout.gray && !layout.rgb) {
        info.comp_info[0].h_samp_factor = layout.hSampling;
        info.comp_info[0].v_samp_factor = layout.vSampling;
    }
    std::vector<jpeg_scan_info> script;
    if (layout.scans > 0) {
        for (int c = 0; c < components; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
        // The DC coefficients of all components, then all AC coefficients one component at a
        // time, none by successive approximation, so that a repeat of a scan is as legal to
        // libjpeg as its first appearance.
        jpeg_scan_info dc {};
        dc.comps_in_scan = components;
        for (int c = 0; c < components; ++c)
            dc.component_index[c] = c;
        script.push_back(dc);
        for (int c = 0; c < components; ++c) {
            jpeg_scan_info ac {};
            ac.comps_in_scan = 1;
            ac.component_index[0] = c;
            ac.Ss = 1;
            ac.Se = 63;
            script.push_back(ac);
        }
        info.scan_info = script.data();
        info.num_scans = int(script.size());
    } else if (layout.progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    const qsizetype rowBytes = qsizetype(source.width()) * components;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<char*>(samples.constData()) + info.next_scanline * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(outSize));
    free(out);
    jpeg_destroy_compress(&info);
    if (layout.scans <= int(script.size()))
        return bytes;
    // The last scan runs from its start-of-scan marker to the end-of-image marker.
    const qsizetype last = bytes.lastIndexOf(QByteArray("\xff\xda", 2));
    const QByteArray scan = bytes.mid(last, bytes.size() - 2 - last);
    QByteArray repeated = bytes.left(bytes.size() - 2);
    for (int i = int(script.size()); i < layout.scans; ++i)
        repeated.append(scan);
    return repeated + QByteArray("\xff\xd9", 2);
}

QByteArray withIcc(const QByteArray& jpeg, const QByteArray& profile, int chunks = 1)
{
    // The chunks go in front of the picture from the last, so that the file holds them in order.
    const qsizetype chunk = (profile.size() + chunks - 1) / chunks;
    QByteArray bytes = jpeg;
    for (int i = chunks - 1; i >= 0; --i) {
        QByteArray payload("ICC_PROFILE\0", 12);
        payload.append(char(i + 1));
        payload.append(char(chunks));
        payload.append(profile.mid(i * chunk, chunk));
        bytes = Fixtures::withSegment(bytes, 0xE2, payload);
    }
    return bytes;
}

QByteArray withIcc(const QByteArray& jpeg, const QColorSpace& space)
{
    return withIcc(jpeg, space.iccProfile());
}

// A gray profile of gamma 2.2, as scanners embed it: the header, the white point and the curve.
QByteArray grayProfile()
{
    const auto be32 = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToBigEndian(value, bytes.data());
        return bytes;
    };
    const QByteArray d50 = be32(0xF6D6) + be32(0x10000) + be32(0xD32D);
    const QByteArray whitePoint = QByteArray("XYZ \0\0\0\0", 8) + d50;
    const QByteArray curve = QByteArray("curv\0\0\0\0", 8) + be32(1) + QByteArray("\x02\x33\0\0", 4);
    const quint32 tags = 128 + 4 + 2 * 12;
    QByteArray profile = be32(0) + be32(0) + be32(0x02100000) + "mntrGRAYXYZ " + QByteArray(12, '\0') + "acsp"
        + QByteArray(24, '\0') + be32(0) + d50 + QByteArray(48, '\0');
    profile += be32(2) + "wtpt" + be32(tags) + be32(20) + "kTRC" + be32(tags + 20) + be32(16);
    profile += whitePoint + curve;
    qToBigEndian(quint32(profile.size()), profile.data());
    return profile;
}

QByteArray xmpOf(const QByteArray& jpeg, const QString& packet)
{
    QByteArray payload("http://ns.adobe.com/xap/1.0/\0", 29);
    payload.append(packet.toUtf8());
    return Fixtures::withSegment(jpeg, 0xE1, payload);
}

// The orientation as the element of a description, as cameras and editors write it.
QByteArray withXmpOrientation(const QByteArray& jpeg, int orientation)
{
    return xmpOf(jpeg, QStringLiteral("<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                                      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n <rdf:RDF "
                                      "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n  "
                                      "<rdf:Description rdf:about=\"\" xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\">\n"
                                      "   <tiff:Orientation>%1</tiff:Orientation>\n  </rdf:Description>\n"
                                      " </rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>")
                           .arg(orientation));
}

// An Exif block whose directory holds the entries (tag, type, count, four bytes of value), in
// either byte order; a second directory after the first, when given.
struct ExifEntry
{
    quint16 tag;
    quint16 type;
    quint32 count;
    quint32 value;
};

QByteArray withExif(const QByteArray& jpeg, const QList<ExifEntry>& entries, bool littleEndian = false,
                    const QList<ExifEntry>& second = {})
{
    QByteArray tiff(littleEndian ? "II" : "MM");
    const auto put = [&tiff, littleEndian](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            tiff.append(char(value >> (8 * (littleEndian ? i : bytes - 1 - i))));
    };
    // A short value lies in the first two of its four bytes.
    const auto putEntries = [&](const QList<ExifEntry>& list) {
        put(quint32(list.size()), 2);
        for (const ExifEntry& entry : list) {
            put(entry.tag, 2);
            put(entry.type, 2);
            put(entry.count, 4);
            if (entry.type == 3 && entry.count == 1) {
                put(entry.value, 2);
                put(0, 2);
            } else {
                put(entry.value, 4);
            }
        }
        put(0, 4);
    };
    put(42, 2);
    put(8, 4);
    putEntries(entries);
    if (!second.isEmpty())
        putEntries(second);
    return Fixtures::withSegment(jpeg, 0xE1, QByteArray("Exif\0\0", 6) + tiff);
}

// Entropy-coded bytes overwritten in the middle of the scan.
QByteArray garbled(QByteArray jpeg)
{
    for (qsizetype i = jpeg.size() / 2; i < jpeg.size() / 2 + 40; ++i)
        jpeg[i] = char(0x5A);
    return jpeg;
}

// A camera's picture: soft light and colour over the frame, smooth shapes with edges, a little
// sensor noise.
QImage cameraPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(5);
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double fy = double(y) / height;
        for (int x = 0; x < width; ++x) {
            const double fx = double(x) / width;
            const double light = 0.5 + 0.35 * std::sin(3.1 * fx) * std::cos(2.3 * fy);
            const double shape = std::sin(17 * fx * fy) > 0.6 ? 0.25 : 0.0;
            const int noise = int(random.bounded(7)) - 3;
            row[x] = qRgb(qBound(0, int(255 * (light + shape * fx)) + noise, 255),
                          qBound(0, int(255 * (0.8 * light + 0.2 * fy)) + noise, 255),
                          qBound(0, int(255 * (1.0 - light) * (0.6 + shape)) + noise, 255));
        }
    }
    return image;
}

// The picture every JPEG shows, its colours as libjpeg gives them.
QImage jpegAsShown(const QByteArray& bytes, const QSize& minimumSize = QSize(), QSize* fullSize = nullptr,
                   const DecodeContext& context = DecodeContext())
{
    return JpegPicture::decode(bytes, JpegPicture::Shown::OnCanvas, nullptr, context, minimumSize, fullSize).value();
}

ImageData jpegRecord(const QByteArray& bytes, const QString& hint)
{
    ImageData data;
    data.data = bytes;
    data.format = hint;
    return data;
}

// Where the two decodes part, for the failure message.
QString firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return QStringLiteral("size or format: %1x%2 (%3) vs %4x%5 (%6)")
            .arg(a.width()).arg(a.height()).arg(a.format()).arg(b.width()).arg(b.height()).arg(b.format());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel %1,%2: %3 vs %4")
                    .arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16);
    return QString();
}

// The processor time a thread's clock has counted, in nanoseconds.
qint64 threadCpuNs(clockid_t clock)
{
    timespec used {};
    clock_gettime(clock, &used);
    return qint64(used.tv_sec) * 1000000000 + used.tv_nsec;
}

} // namespace

class TestJpegDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        library = std::make_unique<ImageLibraryFixture>();
        // As the application reads the pictures of notes and drawings.
        DocumentPictures::setDecoder(&ImageDecoding::decodeFittedPicture);
        JpegPicture::setColourManagement(&ImageDecoding::colourManagement());
    }
    void cleanupTestCase() { library.reset(); }
    void cleanup()
    {
        ImageUtils::setConvertColorProfiles(true);
        ImageUtils::setTargetColorSpace(QColorSpace(QColorSpace::SRgb));
    }
    void decodesAsTheLibrary_data();
    void decodesAsTheLibrary();
    void libraryNeverReadsAJpeg();
    void jpegsShowAsOnTheBoard_data();
    void jpegsShowAsOnTheBoard();
    void downscaledRecordIsScaledSmoothly();
    void reducedDecodeKeepsTheLook_data();
    void reducedDecodeKeepsTheLook();
    void reducedLevelsSkipTheFullImage();
    void decodesEndAtTheScanLimitOrAStop_data();
    void decodesEndAtTheScanLimitOrAStop();
    void cancelledLoadEndsItsDecode();
    void everyKindStopsOnACancel_data();
    void everyKindStopsOnACancel();

private:
    std::unique_ptr<ImageLibraryFixture> library;
};

void TestJpegDecoder::decodesAsTheLibrary_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("hint");
    // Whether the default colour management leaves the pixels as libjpeg gives them.
    QTest::addColumn<bool>("plain");
    // Whether the library shows the picture too; the decoder always does.
    QTest::addColumn<bool>("libraryShows");

    // Odd sizes, so that chroma upsampling meets the right and bottom edges.
    const QImage picture = Fixtures::photo(157, 93);
    const QByteArray baseline = jpegOf(picture, {});
    const QByteArray gray = jpegOf(picture, { 1, 1, false, true });
    QTest::newRow("baseline 4:2:0") << baseline << "jpg" << true << true;
    QTest::newRow("baseline 4:2:2") << jpegOf(picture, { 2, 1 }) << "jpg" << true << true;
    QTest::newRow("baseline 4:4:4") << jpegOf(picture, { 1, 1 }) << "jpg" << true << true;
    QTest::newRow("baseline 4:4:0") << jpegOf(picture, { 1, 2 }) << "jpg" << true << true;
    QTest::newRow("progressive") << jpegOf(picture, { 2, 2, true }) << "jpg" << true << true;
    QTest::newRow("gray") << gray << "jpg" << true << true;
    QTest::newRow("progressive gray") << jpegOf(picture, { 1, 1, true, true }) << "jpg" << true << true;
    QTest::newRow("Qt's writer") << Fixtures::qtEncoded(picture, "jpeg", 85) << "jpg" << true << true;
    QTest::newRow("hint jpeg") << baseline << "jpeg" << true << true;
    QTest::newRow("hint JPE") << baseline << "JPE" << true << true;
    QTest::newRow("no hint") << baseline << "" << true << true;
    QTest::newRow("hint jfif") << baseline << "jfif" << true << true;
    QTest::newRow("hint png") << baseline << "png" << true << true;
    QTest::newRow("stored as RGB") << jpegOf(picture, { 1, 1, false, false, true }) << "jpg" << true << true;

    // Four inks, which the library takes for Adobe's inverted form, with or without its segment.
    QTest::newRow("CMYK by the library") << Fixtures::libraryEncoded({ picture }, "JPEG", [](Magick::Image& image) {
        image.colorSpace(MagickCore::CMYKColorspace);
        image.quality(90);
    }) << "jpg" << true << true;
    JpegLayout inks { 1, 1 };
    inks.inks = JpegLayout::Cmyk;
    QTest::newRow("CMYK") << jpegOf(picture, inks) << "jpg" << true << true;
    inks.adobeSegment = false;
    QTest::newRow("CMYK without Adobe's segment") << jpegOf(picture, inks) << "jpg" << true << true;
    inks.adobeSegment = true;
    inks.inks = JpegLayout::Ycck;
    QTest::newRow("YCCK") << jpegOf(picture, inks) << "jpg" << true << true;
    inks.progressive = true;
    QTest::newRow("progressive YCCK") << jpegOf(picture, inks) << "jpg" << true << true;
    inks.progressive = false;

    // Profiles: the target's own leaves the pixels alone, others are converted by the library.
    QTest::newRow("sRGB profile") << withIcc(baseline, QColorSpace(QColorSpace::SRgb)) << "jpg" << true << true;
    QTest::newRow("Display P3 profile") << withIcc(baseline, QColorSpace(QColorSpace::DisplayP3)) << "jpg" << false << true;
    QTest::newRow("ProPhoto profile") << withIcc(baseline, QColorSpace(QColorSpace::ProPhotoRgb)) << "jpg" << false << true;
    QTest::newRow("profile in three chunks") << withIcc(baseline, QColorSpace(QColorSpace::AdobeRgb).iccProfile(), 3)
                                             << "jpg" << false << true;
    QTest::newRow("gray profile") << withIcc(gray, grayProfile()) << "jpg" << false << true;
    QTest::newRow("CMYK, Display P3 profile") << withIcc(jpegOf(picture, inks), QColorSpace(QColorSpace::DisplayP3))
                                              << "jpg" << false << true;
    QTest::newRow("damaged profile") << withIcc(baseline, QByteArray(300, 'x')) << "jpg" << true << true;

    // Orientations, as the library reads them.
    for (int orientation = 1; orientation <= 8; ++orientation)
        QTest::addRow("EXIF orientation %d", orientation)
            << Fixtures::withExifOrientation(baseline, orientation) << "jpg" << true << true;
    QTest::newRow("gray EXIF orientation 6") << Fixtures::withExifOrientation(gray, 6) << "jpg" << true << true;
    QTest::newRow("CMYK EXIF orientation 5") << Fixtures::withExifOrientation(jpegOf(picture, inks), 5) << "jpg" << true << true;
    QTest::newRow("Display P3 EXIF orientation 7")
        << Fixtures::withExifOrientation(withIcc(baseline, QColorSpace(QColorSpace::DisplayP3)), 7) << "jpg" << false << true;
    QTest::newRow("EXIF orientation 9") << Fixtures::withExifOrientation(baseline, 9) << "jpg" << true << true;
    QTest::newRow("EXIF little-endian") << withExif(baseline, { { 0x112, 3, 1, 6 } }, true) << "jpg" << true << true;
    QTest::newRow("EXIF as a long") << withExif(baseline, { { 0x112, 4, 1, 8 } }) << "jpg" << true << true;
    QTest::newRow("EXIF in the Exif directory") << withExif(baseline, { { 0x8769, 4, 1, 8 + 18 } }, false, { { 0x112, 3, 1, 3 } })
                                                << "jpg" << true << true;
    QTest::newRow("two EXIF blocks") << Fixtures::withExifOrientation(Fixtures::withExifOrientation(baseline, 6), 3)
                                     << "jpg" << true << true;
    for (int orientation : { 2, 5, 6, 8 })
        QTest::addRow("XMP orientation %d", orientation) << withXmpOrientation(baseline, orientation) << "jpg" << true << true;
    QTest::newRow("XMP orientation as an attribute")
        << xmpOf(baseline, QStringLiteral("<x:xmpmeta><rdf:RDF><rdf:Description tiff:Orientation=\"6\"/></rdf:RDF></x:xmpmeta>"))
        << "jpg" << true << true;
    QTest::newRow("XMP orientation, later description")
        << xmpOf(baseline, QStringLiteral("<x:xmpmeta><rdf:RDF><rdf:Description><tiff:Orientation>3</tiff:Orientation>"
                                          "</rdf:Description><rdf:Description><tiff:Orientation>6</tiff:Orientation>"
                                          "</rdf:Description></rdf:RDF></x:xmpmeta>"))
        << "jpg" << true << true;
    QTest::newRow("XMP orientation, broken packet")
        << xmpOf(baseline, QStringLiteral("<x:xmpmeta><rdf:RDF><rdf:Description><tiff:Orientation>6</tiff:Orientation>"
                                          "</rdf:Description></rdf:RDF>"))
        << "jpg" << true << true;
    QTest::newRow("EXIF 1 hides XMP 6") << withXmpOrientation(Fixtures::withExifOrientation(baseline, 1), 6) << "jpg" << true << true;
    QTest::newRow("EXIF without orientation, XMP 6")
        << withXmpOrientation(withExif(baseline, { { 0x100, 3, 1, 157 } }), 6) << "jpg" << true << true;

    // Past the library's own limits, which the system's policy caps: the decode budget is the
    // bound.
    QVERIFY(MagickAdapter::start());
    const auto widthLimit = MagickCore::GetMagickResourceLimit(MagickCore::WidthResource);
    if (widthLimit < 30000) {
        const QImage wide = Fixtures::photo(int(widthLimit) + 8, 8);
        QTest::newRow("wider than the library allows") << jpegOf(wide, { 1, 1, false, true }) << "jpg" << true << false;
    }

    // Damage: the decode goes on through libjpeg's warnings, as the library's does.
    QTest::newRow("truncated") << baseline.left(baseline.size() * 3 / 4) << "jpg" << true << true;
    const QByteArray progressive = jpegOf(picture, { 2, 2, true });
    QTest::newRow("truncated progressive") << progressive.left(progressive.size() / 2) << "jpg" << true << true;
    QTest::newRow("truncated CMYK") << jpegOf(picture, inks).left(baseline.size() / 2) << "jpg" << true << false;
    QTest::newRow("garbled scan") << garbled(baseline) << "jpg" << true << true;
    QTest::newRow("200000 warnings") << CostlyPictures::jpegWithStrayBytes(baseline, 200000, true) << "jpg" << true << true;
    QTest::newRow("stray bytes after the start marker") << CostlyPictures::jpegWithStrayBytes(baseline, 3, false) << "jpg" << true << true;
    QTest::newRow("header only") << baseline.left(300) << "jpg" << false << true;
}

void TestJpegDecoder::decodesAsTheLibrary()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, hint);
    QFETCH(bool, plain);
    QFETCH(bool, libraryShows);

    ImageUtils::setConvertColorProfiles(true);
    ImageUtils::setTargetColorSpace(QColorSpace(QColorSpace::SRgb));
    QCOMPARE(ImageDecoding::decodesDirectly(jpegRecord(bytes, hint)), plain);

    // The decode gives what the image library alone gives, under every colour setting.
    struct ColourState
    {
        bool convert;
        QColorSpace target;
    };
    const ColourState states[] = { { true, QColorSpace(QColorSpace::SRgb) },
                                   { false, QColorSpace(QColorSpace::SRgb) },
                                   { true, QColorSpace(QColorSpace::DisplayP3) } };
    for (const ColourState& state : states) {
        ImageUtils::setConvertColorProfiles(state.convert);
        ImageUtils::setTargetColorSpace(state.target);
        ImageData viaDecoder = jpegRecord(bytes, hint);
        const Result<QImage> decoded = ImageDecoding::decodeImageData(viaDecoder, {}, DecodeContext());
        ImageData viaLibrary = jpegRecord(bytes, hint);
        const Result<QImage> expected = MagickAdapter::decode(viaLibrary, {}, DecodeContext());
        if (!libraryShows) {
            QCOMPARE(decoded.value().size(), JpegDecoder::headerSize(bytes));
            continue;
        }
        // The library's null image is the decode's "imgdataemptyimgerr".
        const bool libraryShowed = expected.isOk() && !expected.value().isNull();
        QVERIFY2(decoded.isOk() == libraryShowed,
                 qPrintable(decoded.isOk() ? QStringLiteral("the library shows nothing")
                                           : decoded.error().toUntranslatedString()));
        if (!libraryShowed)
            continue;
        const QImage image = decoded.value();
        QVERIFY2(image == expected.value(), qPrintable(firstDifference(image, expected.value())));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(viaDecoder.format, viaLibrary.format);
        QCOMPARE(viaDecoder.storedSize, viaLibrary.storedSize);
        QCOMPARE(viaDecoder.size, viaLibrary.size);
        QCOMPARE(viaDecoder.hasAlpha, viaLibrary.hasAlpha);
    }
}

// Whatever its name, colour model, orientation or damage, a JPEG that needs no colours converted
// is decoded without the library, and a file of any name is looked at without it.
void TestJpegDecoder::libraryNeverReadsAJpeg()
{
    const QImage picture = Fixtures::photo(64, 48);
    const QByteArray baseline = jpegOf(picture, {});
    JpegLayout inks { 1, 1 };
    inks.inks = JpegLayout::Ycck;
    const QByteArray files[] = { baseline, jpegOf(picture, inks), Fixtures::withExifOrientation(baseline, 6),
                                 withXmpOrientation(baseline, 8), baseline.left(baseline.size() / 2),
                                 withIcc(baseline, QColorSpace(QColorSpace::SRgb)), baseline.left(100) };
    const QTemporaryDir folder;
    MagickAdapter::stop();
    for (const QByteArray& bytes : files) {
        for (const QString& hint : { QStringLiteral("jpg"), QStringLiteral("tif"), QStringLiteral("png") }) {
            ImageData record = jpegRecord(bytes, hint);
            const Result<QImage> decoded = ImageDecoding::decodeImageData(record, {}, DecodeContext());
            QCOMPARE(decoded.isOk(), bytes.size() > 100);
            const QString path = folder.filePath(QStringLiteral("picture.") + hint);
            QVERIFY(Fixtures::writeFile(path, bytes));
            QVERIFY(ImageUtils::checkImageFile(path, hint).isOk());
        }
    }
    QVERIFY(!MagickAdapter::isStarted());
}

void TestJpegDecoder::jpegsShowAsOnTheBoard_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Whether the note decodes it on a worker: a large one, and one whose colours the image library
    // converts, which takes it far longer than the pixels alone would.
    QTest::addColumn<bool>("onWorker");
    const QImage picture = Fixtures::photo(157, 93);
    const QByteArray baseline = jpegOf(picture, {});
    QTest::newRow("EXIF orientation 6") << Fixtures::withExifOrientation(baseline, 6) << false;
    QTest::newRow("EXIF 6 hides XMP 8") << withXmpOrientation(Fixtures::withExifOrientation(baseline, 6), 8) << false;
    QTest::newRow("Display P3 profile") << withIcc(baseline, QColorSpace(QColorSpace::DisplayP3)) << true;
    JpegLayout inks { 1, 1 };
    inks.inks = JpegLayout::Ycck;
    QTest::newRow("YCCK") << jpegOf(picture, inks) << false;
    QTest::newRow("YCCK, Adobe RGB profile, EXIF orientation 8")
        << Fixtures::withExifOrientation(withIcc(jpegOf(picture, inks), QColorSpace(QColorSpace::AdobeRgb)), 8) << true;
    // Past what a note decodes at once and keeps: read reduced, fitted as it shows.
    QTest::newRow("large, EXIF orientation 6")
        << Fixtures::withExifOrientation(jpegOf(cameraPicture(2400, 1000), {}), 6) << true;
}

// A photo in a note and inside a drawing shows as on the board: turned upright, its colours
// managed the same way, laid out at the size it shows at.
void TestJpegDecoder::jpegsShowAsOnTheBoard()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, onWorker);
    ImageData record = jpegRecord(bytes, "jpg");
    const Result<QImage> decoded = ImageDecoding::decodeImageData(record, {}, DecodeContext());
    QVERIFY(decoded.isOk());
    const QImage board = decoded.value();

    const QUrl url(QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64()));
    GraphicsTextItem note;
    note.ensureControl();
    note.setHtml(QStringLiteral("<p><img src=\"%1\"></p>").arg(url.toString()));
    auto* document = qobject_cast<RestrictedTextDocument*>(note.document());
    QVERIFY(document);
    QCOMPARE(document->picture(url).size, board.size());
    QCOMPARE(document->picture(url).decoding, onWorker);
    QTRY_VERIFY(!document->picture(url).decoding);
    const QImage inNote = document->picture(url).image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QSize kept = board.size().boundedTo(QSize(RestrictedTextDocument::maxPictureSide, RestrictedTextDocument::maxPictureSide));
    if (kept == board.size()) {
        QVERIFY2(inNote == board, qPrintable(firstDifference(inNote, board)));
    } else {
        const QSize fitted = board.size().scaled(kept, Qt::KeepAspectRatio);
        QCOMPARE(inNote.size(), fitted);
        const double db = Fixtures::psnr(inNote, board.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        QVERIFY2(db >= 38.0, qPrintable(QStringLiteral("%1 dB").arg(db)));
    }

    // A drawing of the photo's size drawn on the board, its picture carried at the size it shows.
    const QByteArray drawing = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                                              "width='%1' height='%2'><image width='%1' height='%2' xlink:href='%3'/></svg>")
                                   .arg(board.width())
                                   .arg(board.height())
                                   .arg(url.toString())
                                   .toUtf8();
    ImageData drawingRecord = jpegRecord(drawing, "svg");
    const Result<QImage> drawn = ImageDecoding::decodeImageData(drawingRecord, {}, DecodeContext());
    QVERIFY2(drawn.isOk(), qPrintable(drawn.error().toUntranslatedString()));
    // The drawing names its colours sRGB, which the photo's pixels do not: the pixels are compared.
    const QString difference = firstDifference(drawn.value(), board);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestJpegDecoder::downscaledRecordIsScaledSmoothly()
{
    // A record whose size an earlier rule made smaller is decoded whole and scaled down to it, as
    // every picture Qt's readers decode is.
    const QByteArray bytes = jpegOf(Fixtures::photo(160, 120), {});
    ImageData record = jpegRecord(bytes, "jpg");
    record.size = QSize(80, 60);
    const QImage image = ImageDecoding::decodeImageData(record, {}, DecodeContext()).value();
    QCOMPARE(image.size(), QSize(80, 60));
    const QImage expected = jpegAsShown(bytes)
                                .scaled(80, 60, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(image, expected);
    QCOMPARE(record.storedSize, QSize(160, 120));
    QCOMPARE(record.size, QSize(80, 60));
}

void TestJpegDecoder::reducedDecodeKeepsTheLook_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("upright") << 1;
    QTest::newRow("turned") << 6;
}

void TestJpegDecoder::reducedDecodeKeepsTheLook()
{
    QFETCH(int, orientation);
    const QByteArray bytes = Fixtures::withExifOrientation(jpegOf(cameraPicture(1600, 1200), {}), orientation);
    const QImage full = jpegAsShown(bytes);
    QVERIFY(!full.isNull());
    const int levels = ImageCache::mipCountForSize(full.size());
    QCOMPARE(levels, 5);
    for (int level = 1; level < levels; ++level) {
        const QSize levelSize = ImageCache::mipSize(full.size(), level);
        QSize fullSize;
        const QImage reduced = jpegAsShown(bytes, levelSize, &fullSize);
        QCOMPARE(fullSize, full.size());
        // The smallest of libjpeg's sizes that still covers the level.
        QVERIFY(reduced.width() >= levelSize.width() && reduced.height() >= levelSize.height());
        QVERIFY2(reduced.width() < full.width(), qPrintable(QString::number(reduced.width())));
        const QImage expected = full.scaled(levelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QImage level_ = reduced.scaled(expected.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double db = Fixtures::psnr(level_, expected);
        QVERIFY2(db >= 38.0, qPrintable(QStringLiteral("level %1: %2 dB").arg(level).arg(db)));
    }
    // A truncated file decodes reduced as far as it holds, at the size the whole one would.
    QSize fullSize;
    const QImage truncated = jpegAsShown(bytes.left(bytes.size() / 2), QSize(100, 75), &fullSize);
    QCOMPARE(fullSize, full.size());
    QCOMPARE(truncated.size(), jpegAsShown(bytes, QSize(100, 75)).size());
}

void TestJpegDecoder::reducedLevelsSkipTheFullImage()
{
    // Shown in a later test case through the cache; here the record-level entry.
    const QByteArray bytes = jpegOf(Fixtures::photo(640, 480), {});
    ImageData record = jpegRecord(bytes, "jpg");
    record.size = QSize(640, 480);
    const QImage reduced = ImageDecoding::decodeReducedJpeg(record, QSize(100, 75), DecodeContext());
    QCOMPARE(reduced.size(), QSize(160, 120));
    QCOMPARE(record.storedSize, QSize(640, 480));
    QCOMPARE(record.format, QStringLiteral("JPG"));
    QVERIFY(!record.hasAlpha);

    // Under another colour target too, its colours managed as the full decode's are.
    ImageUtils::setTargetColorSpace(QColorSpace(QColorSpace::DisplayP3));
    ImageData other = jpegRecord(bytes, "jpg");
    const QImage managed = ImageDecoding::decodeReducedJpeg(other, QSize(100, 75), DecodeContext());
    QCOMPARE(managed.size(), QSize(160, 120));
    ImageData whole = jpegRecord(bytes, "jpg");
    const QImage full = ImageDecoding::decodeImageData(whole, {}, DecodeContext()).value();
    const double db = Fixtures::psnr(managed, full.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QVERIFY2(db >= 38.0, qPrintable(QStringLiteral("%1 dB").arg(db)));
    ImageUtils::setTargetColorSpace(QColorSpace(QColorSpace::SRgb));

    // Not for a record an earlier rule made smaller, nor for other formats; the record stays.
    other = jpegRecord(bytes, "jpg");
    other.size = QSize(320, 240);
    QVERIFY(ImageDecoding::decodeReducedJpeg(other, QSize(100, 75), DecodeContext()).isNull());
    QCOMPARE(other.format, QStringLiteral("jpg"));
    ImageData png = jpegRecord(Fixtures::qtEncoded(Fixtures::photo(64, 48), "png"), "png");
    QVERIFY(ImageDecoding::decodeReducedJpeg(png, QSize(10, 10), DecodeContext()).isNull());
}

void TestJpegDecoder::decodesEndAtTheScanLimitOrAStop_data()
{
    QTest::addColumn<int>("scans");
    // The stop check says so from its call after this many; -1: never.
    QTest::addColumn<int>("stopAfter");
    QTest::addColumn<bool>("decoded");
    QTest::newRow("scans at the limit") << 1000 << -1 << true;
    QTest::newRow("one scan past the limit") << 1001 << -1 << false;
    QTest::newRow("stop from the start") << 10 << 0 << false;
    QTest::newRow("stop among the scans") << 400 << 300 << false;
}

void TestJpegDecoder::decodesEndAtTheScanLimitOrAStop()
{
    QFETCH(int, scans);
    QFETCH(int, stopAfter);
    QFETCH(bool, decoded);
    const QByteArray bytes = CostlyPictures::progressiveJpeg(256, 128, scans);
    QVERIFY(!bytes.isEmpty());
    const std::function<QImage(const JpegDecoder::Stop&)> entries[] = {
        [&bytes](const JpegDecoder::Stop& stop) {
            const DecodeContext context(stop);
            return jpegAsShown(bytes, QSize(), nullptr, context);
        },
        [&bytes](const JpegDecoder::Stop& stop) {
            const DecodeContext context(stop);
            return jpegAsShown(bytes, QSize(32, 16), nullptr, context);
        },
        [&bytes](const JpegDecoder::Stop& stop) { return JpegDecoder::decodeStored(bytes, stop); },
    };
    for (const auto& entry : entries) {
        int checks = 0;
        int checksAfterStop = 0;
        const QImage image = entry([&] {
            if (stopAfter >= 0 && checks > stopAfter)
                ++checksAfterStop;
            return stopAfter >= 0 && ++checks > stopAfter;
        });
        QCOMPARE(!image.isNull(), decoded);
        // Asked once per row of blocks of every scan, and never again once it said stop.
        QVERIFY2(checks >= (stopAfter >= 0 ? stopAfter + 1 : 0), qPrintable(QString::number(checks)));
        QCOMPARE(checksAfterStop, 0);
    }
    const JpegDecoder::Picture picture = JpegDecoder::decodePicture(bytes);
    QCOMPARE(picture.samples.isNull(), scans > 1000);
    if (scans > 1000)
        QCOMPARE(picture.error, QStringLiteral("The JPEG image comes in more than 1000 scans."));
}

// A load cancelled while its JPEG decodes: the decode ends with the cancellation, and the image
// library never decodes the picture again.
void TestJpegDecoder::cancelledLoadEndsItsDecode()
{
    const QByteArray bytes = CostlyPictures::progressiveJpeg(1024, 768, 900);
    int checks = 0;
    const DecodeContext context([&checks] { return ++checks > 200; });
    ImageData full = jpegRecord(bytes, "jpg");
    const Result<QImage> result = ImageDecoding::decodeImageData(full, {}, context);
    QVERIFY(result.hasError());
    QVERIFY(result.error().isCancelled());
    QVERIFY2(checks < 210, qPrintable(QString::number(checks)));
    ImageData reduced = jpegRecord(bytes, "jpg");
    QVERIFY(ImageDecoding::decodeReducedJpeg(reduced, QSize(64, 48), context).isNull());
}

void TestJpegDecoder::everyKindStopsOnACancel_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Pictures that take a decoder a few hundred scans over a million blocks, in each form
    // the decoder reads; the colour target converts them all, through the library's colour step.
    const QImage picture = cameraPicture(1024, 1024);
    JpegLayout layout { 1, 1 };
    layout.scans = 300;
    const QByteArray colour = jpegOf(picture, layout);
    QTest::newRow("Display P3 profile") << withIcc(colour, QColorSpace(QColorSpace::DisplayP3));
    QTest::newRow("EXIF orientation 6") << Fixtures::withExifOrientation(colour, 6);
    QTest::newRow("XMP orientation 8") << withXmpOrientation(colour, 8);
    QTest::newRow("truncated") << colour.left(colour.size() - colour.size() / 20);
    layout.gray = true;
    QTest::newRow("gray, gray profile") << withIcc(jpegOf(picture, layout), grayProfile());
    layout.gray = false;
    layout.inks = JpegLayout::Cmyk;
    QTest::newRow("CMYK") << jpegOf(picture, layout);
    layout.inks = JpegLayout::Ycck;
    QTest::newRow("YCCK") << jpegOf(picture, layout);
}

// Whatever the file, a cancel stops its decode at the next row of blocks or part of the colour
// step: the check is asked all along, and not again once it said stop.
void TestJpegDecoder::everyKindStopsOnACancel()
{
    QFETCH(QByteArray, bytes);
    ImageUtils::setTargetColorSpace(QColorSpace(QColorSpace::ProPhotoRgb));
    // A whole decode, counting the checks.
    std::atomic<int> checks { 0 };
    {
        const DecodeContext context([&checks] {
            ++checks;
            return false;
        });
        ImageData record = jpegRecord(bytes, "jpg");
        QVERIFY(ImageDecoding::decodeImageData(record, {}, context).isOk());
    }
    const int total = checks.load();
    QVERIFY2(total > 1000, qPrintable(QString::number(total)));
    // Stopped at a check among the scans, at the colour step's start, and at its end.
    for (const int stopAt : { total / 2, total - 1, total }) {
        int asked = 0;
        int askedAfterStop = 0;
        const DecodeContext context([&] {
            if (asked >= stopAt)
                ++askedAfterStop;
            return ++asked >= stopAt;
        });
        ImageData record = jpegRecord(bytes, "jpg");
        const Result<QImage> result = ImageDecoding::decodeImageData(record, {}, context);
        QVERIFY2(result.hasError() && result.error().isCancelled(), qPrintable(QString::number(stopAt)));
        QCOMPARE(asked, stopAt);
        QCOMPARE(askedAfterStop, 0);
    }

    // From another thread, once a quarter of the decode has run: what the decode's thread works
    // after the cancel, in processor time however long a busy machine keeps it from a core, is a
    // step, far less than the quarter before it; without the cancel it would be the rest.
    std::atomic<bool> cancel { false };
    std::atomic<int> asked { 0 };
    std::atomic<bool> ended { false };
    Result<QImage> result = QImage();
    qint64 cpuAtEnd = 0;
    std::thread decode([&] {
        const DecodeContext context([&] {
            ++asked;
            return cancel.load();
        });
        ImageData record = jpegRecord(bytes, "jpg");
        result = ImageDecoding::decodeImageData(record, {}, context);
        cpuAtEnd = threadCpuNs(CLOCK_THREAD_CPUTIME_ID);
        ended = true;
    });
    clockid_t decodeClock {};
    QCOMPARE(pthread_getcpuclockid(decode.native_handle(), &decodeClock), 0);
    while (!ended.load() && asked.load() < total / 4)
        QThread::yieldCurrentThread();
    const qint64 cpuAtCancel = threadCpuNs(decodeClock);
    cancel = true;
    decode.join();
    QVERIFY(result.hasError() && result.error().isCancelled());
    QVERIFY2(cpuAtEnd - cpuAtCancel < cpuAtCancel / 2,
             qPrintable(QStringLiteral("%1 ns after the cancel, %2 ns before").arg(cpuAtEnd - cpuAtCancel).arg(cpuAtCancel)));
}

QTEST_MAIN(TestJpegDecoder)
#include "tst_jpegdecoder.moc"
