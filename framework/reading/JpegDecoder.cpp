#include "reading/JpegDecoder.h"

#include "reading/ImageSizeBound.h"
#include "reading/JpegOrientation.h"

#include <QList>
#include <QTransform>

#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

extern "C" {
#include <jpeglib.h>
}

// Named, not anonymous: the library compiles its sources in batches, whose anonymous namespaces
// would meet.
namespace jpegDecoding {

// Errors jump back out of libjpeg instead of ending the process. Warnings are counted, and only
// the first is put into words: a damaged file may hold millions of them, each of which costs
// libjpeg no more than the bytes it skips.
struct ErrorManager
{
    jpeg_error_mgr manager;
    jmp_buf jump;
    int warnings = 0;
    char firstWarning[JMSG_LENGTH_MAX] = {};
    // Why the progress watch ended the decode.
    bool stopped = false;
    bool tooManyScans = false;
};

void onError(j_common_ptr info)
{
    longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void onMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    if (errors->warnings == 0)
        (*info->err->format_message)(info, errors->firstWarning);
    if (errors->warnings < INT_MAX)
        ++errors->warnings;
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
    errors->tooManyScans = info->input_scan_number > ImageSizeBound::maxJpegScans;
    errors->stopped = !errors->tooManyScans && stop && stop();
    if (errors->tooManyScans || errors->stopped)
        longjmp(errors->jump, 1);
}

// Once the bytes are open: the watch reports to libjpeg for the life of the decompression.
void watchProgress(jpeg_decompress_struct& info, ProgressWatch& watch, const JpegDecoder::Stop& stop)
{
    watch.manager.progress_monitor = &onProgress;
    watch.stop = &stop;
    info.progress = &watch.manager;
}

constexpr int app1Marker = JPEG_APP0 + 1;
constexpr int iccMarker = JPEG_APP0 + 2;
const QByteArrayView iccPrefix("ICC_PROFILE\0", 12);

QByteArrayView payloadOf(const jpeg_saved_marker_ptr marker)
{
    return QByteArrayView(reinterpret_cast<const char*>(marker->data), qsizetype(marker->data_length));
}

// Once the bytes are open: reads the header with the segments that describe the picture. Errors
// jump to the caller's return point; false for a file of tables only.
bool readDecodeHeader(jpeg_decompress_struct& info, JpegDecoder::Header& header)
{
    jpeg_save_markers(&info, app1Marker, 0xFFFF);
    jpeg_save_markers(&info, iccMarker, 0xFFFF);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    header.size = QSize(int(info.image_width), int(info.image_height));
    header.progressive = jpeg_has_multiple_scans(&info);
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        header.colours = JpegDecoder::Colours::Gray;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        header.colours = JpegDecoder::Colours::Cmyk;
        break;
    default:
        header.colours = JpegDecoder::Colours::Rgb;
        break;
    }
    QList<QByteArrayView> app1;
    header.iccProfile.clear();
    // The profile's chunks in the order the file holds them, each after its name and its two
    // bytes of number and count, as the image library joins them.
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        const QByteArrayView payload = payloadOf(marker);
        if (marker->marker == app1Marker)
            app1.append(payload);
        else if (marker->marker == iccMarker && payload.startsWith(iccPrefix) && payload.size() > iccPrefix.size() + 2)
            header.iccProfile.append(payload.sliced(iccPrefix.size() + 2));
    }
    header.orientation = JpegOrientation::of(app1);
    return true;
}

// The libjpeg output of each colour model, with the image it fills.
struct Output
{
    J_COLOR_SPACE space;
    int components;
    QImage::Format format;
};

Output outputFor(JpegDecoder::Colours colours)
{
    switch (colours) {
    case JpegDecoder::Colours::Gray:
        return { JCS_GRAYSCALE, 1, QImage::Format_Grayscale8 };
    case JpegDecoder::Colours::Cmyk:
        return { JCS_CMYK, 4, QImage::Format_RGBA8888 };
    case JpegDecoder::Colours::Rgb:
        break;
    }
    return { JCS_EXT_BGRX, 4, QImage::Format_RGB32 };
}

bool swapsAxes(int orientation)
{
    return orientation >= 5;
}

// Once the bytes are open and watched: the samples into picture. Errors jump to the caller's
// return point; a failure of another kind leaves its message.
void readSamples(jpeg_decompress_struct& info, JpegDecoder::Picture& picture, const QSize& minimumSize)
{
    if (!readDecodeHeader(info, picture.header)) {
        picture.error = QStringLiteral("The JPEG file holds no image.");
        return;
    }
    // The library's own settings, found equal by comparing outputs: accurate integer IDCT and
    // smooth chroma upsampling, which are libjpeg's defaults.
    const Output output = outputFor(picture.header.colours);
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    info.out_color_space = output.space;
    info.scale_denom = 8;
    info.scale_num = 8;
    if (minimumSize.isValid()) {
        const QSize needed = swapsAxes(picture.header.orientation) ? minimumSize.transposed() : minimumSize;
        for (unsigned int n = 1; n <= 8; ++n) {
            info.scale_num = n;
            jpeg_calc_output_dimensions(&info);
            if (int(info.output_width) >= needed.width() && int(info.output_height) >= needed.height())
                break;
        }
    }
    jpeg_start_decompress(&info);
    if (info.output_components != output.components) {
        picture.error = QStringLiteral("The JPEG image's colours cannot be read.");
        return;
    }
    picture.samples = QImage(int(info.output_width), int(info.output_height), output.format);
    if (picture.samples.isNull()) {
        picture.error = QStringLiteral("There is not enough memory to decode the JPEG image.");
        return;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.samples.scanLine(int(info.output_scanline));
        if (jpeg_read_scanlines(&info, &row, 1) != 1) {
            picture.samples = QImage();
            picture.error = QStringLiteral("The JPEG image ends early.");
            return;
        }
    }
    jpeg_finish_decompress(&info);
}

// What libjpeg and a read change between the return point and a jump back to it. They live
// behind a pointer set before the return point: a local of the function that sets it and changed
// after would hold no defined value once the jump came.
struct Decompression
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    ProgressWatch watch;
    JpegDecoder::Picture picture;
};

// What read finds in the bytes' header, with libjpeg's errors caught; fallback when the bytes
// are no JPEG or libjpeg gives up on them.
template <typename Result, typename Read>
Result readHeaderWith(const QByteArray& data, Result fallback, Read read)
{
    if (!data.startsWith("\xFF\xD8"))
        return fallback;
    const auto decompression = std::make_unique<Decompression>();
    jpeg_decompress_struct& info = decompression->info;
    useErrors(info, decompression->errors);
    if (setjmp(decompression->errors.jump)) {
        jpeg_destroy_decompress(&decompression->info);
        return fallback;
    }
    openBytes(info, data);
    const Result result = read(info);
    jpeg_destroy_decompress(&info);
    return result;
}

} // namespace jpegDecoding

QSize JpegDecoder::Header::orientedSize() const
{
    return jpegDecoding::swapsAxes(orientation) ? size.transposed() : size;
}

bool JpegDecoder::takesFormat(const QString& hint)
{
    return hint.isEmpty() || hint.compare(QLatin1String("JPG"), Qt::CaseInsensitive) == 0
        || hint.compare(QLatin1String("JPEG"), Qt::CaseInsensitive) == 0
        || hint.compare(QLatin1String("JPE"), Qt::CaseInsensitive) == 0;
}

QString JpegDecoder::formatName(const QString& hint)
{
    return hint.isEmpty() || !takesFormat(hint) ? QStringLiteral("JPEG") : hint.toUpper();
}

bool JpegDecoder::isJpeg(const QByteArray& data)
{
    return data.size() >= 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF;
}

bool JpegDecoder::isJpeg(const QByteArray& data, const QString& hint)
{
    return isJpeg(data) || (!hint.isEmpty() && takesFormat(hint) && data.startsWith("\xFF\xD8"));
}

bool JpegDecoder::readHeader(const QByteArray& data, Header* header)
{
    Header read;
    const bool ok = jpegDecoding::readHeaderWith(data, false, [&read](jpeg_decompress_struct& info) { return jpegDecoding::readDecodeHeader(info, read); });
    if (ok && header)
        *header = read;
    return ok;
}

QSize JpegDecoder::headerSize(const QByteArray& data)
{
    return jpegDecoding::readHeaderWith(data, QSize(), [](jpeg_decompress_struct& info) {
        return jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK ? QSize(int(info.image_width), int(info.image_height))
                                                               : QSize();
    });
}

QSize JpegDecoder::reducedSize(const QSize& size, const QSize& minimumSize)
{
    for (qint64 n = 1; n < 8; ++n) {
        const QSize reduced(int((size.width() * n + 7) / 8), int((size.height() * n + 7) / 8));
        if (reduced.width() >= minimumSize.width() && reduced.height() >= minimumSize.height())
            return reduced;
    }
    return size;
}

JpegDecoder::Picture JpegDecoder::decodePicture(const QByteArray& data, const QSize& minimumSize, const Stop& stop)
{
    const auto decompression = std::make_unique<jpegDecoding::Decompression>();
    jpeg_decompress_struct& info = decompression->info;
    jpegDecoding::ErrorManager& errors = decompression->errors;
    Picture& picture = decompression->picture;
    jpegDecoding::useErrors(info, errors);
    if (setjmp(errors.jump)) {
        // Reached through the pointer alone, whose value was set before the return point.
        Picture& failed = decompression->picture;
        const jpegDecoding::ErrorManager& caught = decompression->errors;
        failed.samples = QImage();
        failed.stopped = caught.stopped;
        if (caught.tooManyScans) {
            failed.error = QStringLiteral("The JPEG image comes in more than %1 scans.").arg(ImageSizeBound::maxJpegScans);
        } else if (!caught.stopped) {
            char message[JMSG_LENGTH_MAX] = {};
            (*decompression->info.err->format_message)(reinterpret_cast<j_common_ptr>(&decompression->info), message);
            failed.error = QString::fromLocal8Bit(message);
        }
        jpeg_destroy_decompress(&decompression->info);
        return std::move(failed);
    }
    jpegDecoding::openBytes(info, data);
    jpegDecoding::watchProgress(info, decompression->watch, stop);
    jpegDecoding::readSamples(info, picture, minimumSize);
    jpeg_destroy_decompress(&info);
    picture.warnings = errors.warnings;
    if (errors.warnings > 0)
        picture.firstWarning = QString::fromLocal8Bit(errors.firstWarning);
    return std::move(picture);
}

QImage JpegDecoder::toRgb(const QImage& samples, Colours colours)
{
    if (colours == Colours::Rgb || samples.isNull())
        return samples;
    QImage rgb(samples.size(), QImage::Format_RGB32);
    if (rgb.isNull())
        return rgb;
    for (int y = 0; y < samples.height(); ++y) {
        const uchar* in = samples.constScanLine(y);
        QRgb* out = reinterpret_cast<QRgb*>(rgb.scanLine(y));
        if (colours == Colours::Gray) {
            for (int x = 0; x < samples.width(); ++x)
                out[x] = qRgb(in[x], in[x], in[x]);
            continue;
        }
        // Stored inverted, each ink's sample times black's is the channel, rounded.
        for (int x = 0; x < samples.width(); ++x, in += 4) {
            const uint black = in[3];
            out[x] = qRgb(int((in[0] * black + 127) / 255), int((in[1] * black + 127) / 255),
                          int((in[2] * black + 127) / 255));
        }
    }
    return rgb;
}

QImage JpegDecoder::oriented(const QImage& image, int orientation)
{
    // Qt turns by quarters in tiles, several times faster than a walk across the picture's rows.
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.mirrored(true, true);
    case 4:
        return image.mirrored(false, true);
    case 5: // transpose
        return image.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6: // a quarter turn clockwise
        return image.transformed(QTransform().rotate(90));
    case 7: // transverse
        return image.transformed(QTransform().rotate(270)).mirrored(true, false);
    case 8: // a quarter turn anticlockwise
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

QImage JpegDecoder::decodeStored(const QByteArray& data, const Stop& stop)
{
    const Picture picture = decodePicture(data, QSize(), stop);
    if (picture.warnings > 0 || picture.header.colours == Colours::Cmyk)
        return QImage();
    return toRgb(picture.samples, picture.header.colours);
}
