#include "images/JpegDecoder.h"

#include "core/ImageSizeBound.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

extern "C" {
#include <jpeglib.h>
}

namespace {

// Errors jump back out of libjpeg instead of ending the process; warnings are only noted, and a
// decode that saw one is declined, since the image library reports and handles them its own way.
struct ErrorManager
{
    jpeg_error_mgr manager;
    jmp_buf jump;
    bool warned = false;
};

void onError(j_common_ptr info)
{
    longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void onMessage(j_common_ptr info, int level)
{
    if (level < 0)
        reinterpret_cast<ErrorManager*>(info->err)->warned = true;
}

void onOutput(j_common_ptr)
{
}

void useErrors(jpeg_decompress_struct& info, ErrorManager& errors)
{
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = &onError;
    errors.manager.emit_message = &onMessage;
    errors.manager.output_message = &onOutput;
}

// Once the error return is set: a decompression of the bytes, ready to read the header.
void openBytes(jpeg_decompress_struct& info, const QByteArray& data)
{
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
}

// What libjpeg calls while it decodes: a progressive file's scans are all read into the
// coefficients before the first row comes out, a walk over the whole picture for each scan.
struct ProgressWatch
{
    jpeg_progress_mgr manager;
    const JpegDecoder::Stop* stop = nullptr;
};

void onProgress(j_common_ptr common)
{
    const auto* info = reinterpret_cast<j_decompress_ptr>(common);
    auto* errors = reinterpret_cast<ErrorManager*>(common->err);
    const JpegDecoder::Stop& stop = *reinterpret_cast<ProgressWatch*>(common->progress)->stop;
    // A decode that warned is declined anyway: it ends now rather than after all its scans.
    if (info->input_scan_number > ImageSizeBound::maxJpegScans || errors->warned || (stop && stop()))
        longjmp(errors->jump, 1);
}

// Once the bytes are open: the watch reports to libjpeg for the life of the decompression.
void watchProgress(jpeg_decompress_struct& info, ProgressWatch& watch, const JpegDecoder::Stop& stop)
{
    watch.manager.progress_monitor = &onProgress;
    watch.stop = &stop;
    info.progress = &watch.manager;
}

constexpr int exifMarker = JPEG_APP0 + 1;
constexpr int iccMarker = JPEG_APP0 + 2;
constexpr int adobeMarker = JPEG_APP0 + 14;

bool startsWith(const jpeg_saved_marker_ptr marker, const char* prefix, size_t length)
{
    return marker->data_length >= length && std::memcmp(marker->data, prefix, length) == 0;
}

quint32 readUnsigned(const JOCTET* p, int bytes, bool bigEndian)
{
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= quint32(p[i]) << (8 * (bigEndian ? bytes - 1 - i : i));
    return value;
}

// The orientation tag of an Exif block: 1 without one, 0 when the block is not one that the
// image library would surely read the same way.
int exifOrientation(const JOCTET* data, size_t length)
{
    const JOCTET* tiff = data + 6;
    const size_t size = length - 6;
    if (size < 8)
        return 0;
    bool bigEndian;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        bigEndian = false;
    else if (tiff[0] == 'M' && tiff[1] == 'M')
        bigEndian = true;
    else
        return 0;
    if (readUnsigned(tiff + 2, 2, bigEndian) != 42)
        return 0;
    const quint32 ifd = readUnsigned(tiff + 4, 4, bigEndian);
    if (ifd < 8 || ifd > size - 2)
        return 0;
    const quint32 entries = readUnsigned(tiff + ifd, 2, bigEndian);
    if (quint64(ifd) + 2 + quint64(entries) * 12 > size)
        return 0;
    int orientation = 1;
    bool found = false;
    for (quint32 i = 0; i < entries; ++i) {
        const JOCTET* entry = tiff + ifd + 2 + 12 * i;
        if (readUnsigned(entry, 2, bigEndian) != 0x0112)
            continue;
        // Only one plain SHORT value of 1 to 8 is beyond doubt.
        if (found || readUnsigned(entry + 2, 2, bigEndian) != 3 || readUnsigned(entry + 4, 4, bigEndian) != 1)
            return 0;
        orientation = int(readUnsigned(entry + 8, 2, bigEndian));
        if (orientation < 1 || orientation > 8)
            return 0;
        found = true;
    }
    return orientation;
}

// What the saved markers say: the orientation to apply, or 0 when the file is declined.
int orientationOf(const jpeg_decompress_struct& info)
{
    int orientation = 1;
    bool exifSeen = false;
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker == iccMarker && startsWith(marker, "ICC_PROFILE", 12))
            return 0;
        if (marker->marker != exifMarker)
            continue;
        if (startsWith(marker, "Exif\0\0", 6)) {
            if (exifSeen)
                return 0;
            exifSeen = true;
            orientation = exifOrientation(marker->data, marker->data_length);
            if (orientation == 0)
                return 0;
        } else if (startsWith(marker, "http://ns.adobe.com/xap/1.0/", 29)) {
            // An orientation in XMP alone is a case the library may read differently.
            const QByteArray xmp = QByteArray::fromRawData(reinterpret_cast<const char*>(marker->data),
                                                           qsizetype(marker->data_length));
            if (xmp.contains("Orientation"))
                return 0;
        }
    }
    return orientation;
}

bool swapsAxes(int orientation)
{
    return orientation >= 5;
}

// The pixels turned as the orientation tag asks; every case is an exact permutation.
QImage oriented(const QImage& image, int orientation)
{
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.mirrored(true, true);
    case 4:
        return image.mirrored(false, true);
    default:
        break;
    }
    if (!swapsAxes(orientation))
        return image;
    const int w = image.width();
    const int h = image.height();
    QImage turned(h, w, image.format());
    if (turned.isNull())
        return turned;
    for (int y = 0; y < w; ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(turned.scanLine(y));
        for (int x = 0; x < h; ++x) {
            int sx = 0, sy = 0;
            switch (orientation) {
            case 5: // transpose
                sx = y;
                sy = x;
                break;
            case 6: // a quarter turn clockwise
                sx = y;
                sy = h - 1 - x;
                break;
            case 7: // transverse
                sx = w - 1 - y;
                sy = h - 1 - x;
                break;
            default: // 8: a quarter turn anticlockwise
                sx = w - 1 - y;
                sy = x;
                break;
            }
            out[x] = reinterpret_cast<const QRgb*>(image.constScanLine(sy))[sx];
        }
    }
    return turned;
}

QSize orientedSize(int width, int height, int orientation)
{
    return swapsAxes(orientation) ? QSize(height, width) : QSize(width, height);
}

// Which JPEGs a decode takes: plain photos decoded as the image library decodes them, or stored
// pictures of any colours libjpeg converts itself, taken as they are.
enum class Kind { Plain, Stored };

// Once the bytes are open: reads the header and returns the orientation to apply, or 0 when the
// header is one the decoder declines (expectedSize as in decode). full receives the oriented size.
// Errors jump to the caller's return point.
int readDecodeHeader(jpeg_decompress_struct& info, const ErrorManager& errors, const QSize& expectedSize, QSize& full,
                     Kind kind = Kind::Plain)
{
    if (kind == Kind::Plain) {
        jpeg_save_markers(&info, exifMarker, 0xFFFF);
        jpeg_save_markers(&info, iccMarker, 0xFFFF);
        jpeg_save_markers(&info, adobeMarker, 0xFFFF);
    }
    bool plain = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK && !errors.warned;
    plain = plain && info.data_precision == 8
        && ((info.jpeg_color_space == JCS_YCbCr && info.num_components == 3)
            || (info.jpeg_color_space == JCS_GRAYSCALE && info.num_components == 1)
            || (kind == Kind::Stored && info.jpeg_color_space == JCS_RGB && info.num_components == 3));
    const int orientation = !plain ? 0 : kind == Kind::Stored ? 1 : orientationOf(info);
    full = orientedSize(int(info.image_width), int(info.image_height), orientation == 0 ? 1 : orientation);
    if (orientation == 0 || (expectedSize.isValid() && !expectedSize.isEmpty() && expectedSize != full))
        return 0;
    return orientation;
}

// The decode behind the entries. minimumSize empty: the full size. Returns null when declined.
QImage decodeJpeg(const QByteArray& data, const QSize& minimumSize, const QSize& expectedSize, QSize* fullSize,
                  const JpegDecoder::Stop& stop, Kind kind = Kind::Plain)
{
    if (!JpegDecoder::isJpeg(data))
        return QImage();
    jpeg_decompress_struct info;
    ErrorManager errors;
    ProgressWatch watch;
    useErrors(info, errors);
    QImage image;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        image = QImage();
        return image;
    }
    openBytes(info, data);
    watchProgress(info, watch, stop);
    QSize full;
    const int orientation = readDecodeHeader(info, errors, expectedSize, full, kind);
    if (orientation == 0) {
        jpeg_destroy_decompress(&info);
        return QImage();
    }
    if (fullSize)
        *fullSize = full;

    // The library's own settings, found equal by comparing outputs: accurate integer IDCT and
    // smooth chroma upsampling, which are libjpeg's defaults.
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    info.out_color_space = JCS_EXT_BGRX;
    info.scale_denom = 8;
    info.scale_num = 8;
    if (!minimumSize.isEmpty()) {
        const QSize needed = swapsAxes(orientation) ? minimumSize.transposed() : minimumSize;
        for (unsigned int n = 1; n <= 8; ++n) {
            info.scale_num = n;
            jpeg_calc_output_dimensions(&info);
            if (int(info.output_width) >= needed.width() && int(info.output_height) >= needed.height())
                break;
        }
    }
    jpeg_start_decompress(&info);
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image.isNull() || info.output_components != 4) {
        jpeg_destroy_decompress(&info);
        image = QImage();
        return image;
    }
    while (info.output_scanline < info.output_height && !errors.warned) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            break;
    }
    const bool complete = info.output_scanline == info.output_height && !errors.warned;
    if (complete)
        jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (!complete || errors.warned) {
        image = QImage();
        return image;
    }
    return oriented(image, orientation);
}

// What read finds in the bytes' header, with libjpeg's errors caught; fallback when the bytes
// are no JPEG or libjpeg gives up on them.
template <typename Result, typename Read>
Result readHeader(const QByteArray& data, Result fallback, Read read)
{
    if (!JpegDecoder::isJpeg(data))
        return fallback;
    jpeg_decompress_struct info;
    ErrorManager errors;
    useErrors(info, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return fallback;
    }
    openBytes(info, data);
    const Result result = read(info, errors);
    jpeg_destroy_decompress(&info);
    return result;
}

} // namespace

QSize JpegDecoder::headerSize(const QByteArray& data)
{
    return readHeader(data, QSize(), [](jpeg_decompress_struct& info, const ErrorManager&) {
        return jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK ? QSize(int(info.image_width), int(info.image_height))
                                                               : QSize();
    });
}

QSize JpegDecoder::progressiveSize(const QByteArray& data)
{
    return readHeader(data, QSize(), [](jpeg_decompress_struct& info, const ErrorManager&) {
        return jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK && jpeg_has_multiple_scans(&info)
            ? QSize(int(info.image_width), int(info.image_height))
            : QSize();
    });
}

bool JpegDecoder::takesHeader(const QByteArray& data, const QSize& expectedSize)
{
    return readHeader(data, false, [&expectedSize](jpeg_decompress_struct& info, const ErrorManager& errors) {
        QSize full;
        return readDecodeHeader(info, errors, expectedSize, full) != 0;
    });
}

bool JpegDecoder::takesFormat(const QString& hint)
{
    return hint.isEmpty() || hint.compare(QLatin1String("JPG"), Qt::CaseInsensitive) == 0
        || hint.compare(QLatin1String("JPEG"), Qt::CaseInsensitive) == 0
        || hint.compare(QLatin1String("JPE"), Qt::CaseInsensitive) == 0;
}

QString JpegDecoder::formatName(const QString& hint)
{
    return hint.isEmpty() ? QStringLiteral("JPEG") : hint.toUpper();
}

bool JpegDecoder::isJpeg(const QByteArray& data)
{
    return data.size() >= 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF;
}

QImage JpegDecoder::decode(const QByteArray& data, const QSize& expectedSize, const Stop& stop)
{
    return decodeJpeg(data, QSize(), expectedSize, nullptr, stop);
}

QImage JpegDecoder::decodeReduced(const QByteArray& data, const QSize& minimumSize, const QSize& expectedSize,
                                  QSize* fullSize, const Stop& stop)
{
    return decodeJpeg(data, minimumSize.isEmpty() ? QSize(1, 1) : minimumSize, expectedSize, fullSize, stop);
}

QImage JpegDecoder::decodeStored(const QByteArray& data, const Stop& stop)
{
    return decodeJpeg(data, QSize(), QSize(), nullptr, stop, Kind::Stored);
}
