#include "images/PngDecoder.h"

#include "reading/DecodeBudget.h"
#include "reading/ImageSizeBound.h"

#include <QColorSpace>
#include <QPointF>

#include <png.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr char pngSignature[] = "\x89PNG\r\n\x1a\n";
// Signature, the header chunk's length and type, then its fields.
constexpr qsizetype ihdrFields = 16;
constexpr qsizetype ihdrEnd = ihdrFields + 13;
// A colour profile is a few kilobytes; more is no profile a picture needs.
constexpr png_alloc_size_t chunkBytesLimit = png_alloc_size_t(8) << 20;

// Chunks that change nothing in the pixels or their colours: skipped as their bytes pass, so that
// no text is inflated and nothing is kept.
const png_byte skippedChunks[] = "tEXt\0zTXt\0iTXt\0eXIf\0sPLT\0hIST\0bKGD\0pHYs\0sBIT\0tIME\0oFFs\0pCAL\0sCAL\0";
constexpr int skippedChunkCount = int(sizeof(skippedChunks) / 5);

bool hasIhdr(const QByteArray& data)
{
    return PngDecoder::isPng(data) && data.size() >= ihdrEnd && data.mid(12, 4) == "IHDR";
}

// One decode: what the libpng callbacks reach through their pointer. Everything a jump back out of
// libpng must still find lives here rather than in the locals of the function that set the return
// point, which the jump would leave unknown.
struct PngRead
{
    const QByteArray* data = nullptr;
    // Asked between rows.
    const DecodeContext* context = nullptr;
    qsizetype offset = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_byte> row;
    // For each pixel of a file row: the output column it falls in, and its share of that column
    // (of outputs' width parts; the rest goes to the next column).
    std::vector<int> column;
    std::vector<int> share;
    // The premultiplied channel sums of the file row, weighted by the shares, four to an output
    // pixel; and those of the output row being made and of the one after it.
    std::vector<quint64> rowSums;
    std::vector<quint64> sums;
    std::vector<quint64> nextSums;
    QColorSpace colorSpace;
    QImage image;

    ~PngRead() { png_destroy_read_struct(&png, &info, nullptr); }
};

void readPngBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
    if (length > png_size_t(read->data->size() - read->offset))
        png_error(png, "Read Error");
    std::memcpy(out, read->data->constData() + read->offset, length);
    read->offset += qsizetype(length);
}

[[noreturn]] void onPngError(png_structp png, png_const_charp)
{
    longjmp(png_jmpbuf(png), 1);
}

void onPngWarning(png_structp, png_const_charp)
{
}

// The colour space Qt's reader gives the file: its profile, else sRGB when the file says so, else
// the gamma it states, with its primaries when it has valid ones. Invalid when it says none, and
// when its profile is one Qt cannot read, which the caller declines.
QColorSpace pngColorSpace(png_structp png, png_infop info, bool* unreadable)
{
    *unreadable = false;
    if (png_get_valid(png, info, PNG_INFO_iCCP)) {
        png_charp name = nullptr;
        int compression = 0;
        png_bytep profile = nullptr;
        png_uint_32 length = 0;
        png_get_iCCP(png, info, &name, &compression, &profile, &length);
        const QColorSpace space = QColorSpace::fromIccProfile(
            QByteArray(reinterpret_cast<const char*>(profile), qsizetype(length)));
        *unreadable = !space.isValid();
        return space;
    }
    if (png_get_valid(png, info, PNG_INFO_sRGB))
        return QColorSpace(QColorSpace::SRgb);
    double fileGamma = 0.0;
    if (!png_get_valid(png, info, PNG_INFO_gAMA) || !png_get_gAMA(png, info, &fileGamma) || fileGamma <= 0.0)
        return QColorSpace();
    const float gamma = float(1.0 / fileGamma);
    if (png_get_valid(png, info, PNG_INFO_cHRM)) {
        double whiteX, whiteY, redX, redY, greenX, greenY, blueX, blueY;
        png_get_cHRM(png, info, &whiteX, &whiteY, &redX, &redY, &greenX, &greenY, &blueX, &blueY);
        const QColorSpace space(QPointF(whiteX, whiteY), QPointF(redX, redY), QPointF(greenX, greenY),
                                QPointF(blueX, blueY), QColorSpace::TransferFunction::Gamma, gamma);
        if (space.isValid())
            return space;
    }
    return QColorSpace(QColorSpace::Primaries::SRgb, QColorSpace::TransferFunction::Gamma, gamma);
}

// The output row of the finished sums: each the mean of the file's pixels it covers.
void emitReducedRow(PngRead& read, int outputRow, quint64 area, bool alpha)
{
    QRgb* out = reinterpret_cast<QRgb*>(read.image.scanLine(outputRow));
    const int outputWidth = read.image.width();
    quint64* sum = read.sums.data();
    for (int x = 0; x < outputWidth; ++x, sum += 4) {
        const auto mean = [&](int channel) { return uint((sum[channel] + area / 2) / area); };
        // Byte order of the rows: blue, green, red, alpha.
        const QRgb premultiplied = qRgba(mean(2), mean(1), mean(0), alpha ? mean(3) : 255);
        out[x] = alpha ? qUnpremultiply(premultiplied) : premultiplied;
    }
}

// Adds one file row into the sums of its output columns, weighted by each pixel's share. A
// column's sums are kept in registers while its pixels come.
void reduceRow(PngRead& read, int width, int outputWidth, bool alpha)
{
    std::fill(read.rowSums.begin(), read.rowSums.end(), 0);
    const uchar* in = read.row.data();
    quint64* sums = read.rowSums.data();
    const int* columns = read.column.data();
    const int* shares = read.share.data();
    int current = 0;
    quint64 blueSum = 0, greenSum = 0, redSum = 0, opacitySum = 0;
    const auto flush = [&] {
        quint64* sum = sums + 4 * current;
        sum[0] += blueSum;
        sum[1] += greenSum;
        sum[2] += redSum;
        sum[3] += opacitySum;
        blueSum = greenSum = redSum = opacitySum = 0;
    };
    for (int x = 0; x < width; ++x, in += 4) {
        uint blue = in[0], green = in[1], red = in[2], opacity = alpha ? in[3] : 255;
        if (opacity != 255) {
            // Premultiplied, so that the colour of a transparent pixel adds nothing.
            const QRgb p = qPremultiply(qRgba(red, green, blue, opacity));
            blue = qBlue(p);
            green = qGreen(p);
            red = qRed(p);
        }
        const int column = columns[x];
        if (column != current) {
            flush();
            current = column;
        }
        const quint64 share = quint64(shares[x]);
        blueSum += blue * share;
        greenSum += green * share;
        redSum += red * share;
        opacitySum += opacity * share;
        if (share != quint64(outputWidth)) {
            // A pixel on a column border gives the rest to the next column.
            const quint64 rest = quint64(outputWidth) - share;
            quint64* next = sums + 4 * (column + 1);
            next[0] += blue * rest;
            next[1] += green * rest;
            next[2] += red * rest;
            next[3] += opacity * rest;
        }
    }
    flush();
}

// Reads the header and sets libpng to hand out every kind of file as eight bits of blue, green,
// red and alpha (or filler) a pixel; a transparent colour is matched on all the file's bits before
// they are narrowed. False when the file is declined: interlaced unless allowed, or a colour
// profile Qt cannot read. Errors jump back to the caller's return point.
bool readHeader(PngRead& read, bool interlaced, bool* alpha)
{
    png_set_read_fn(read.png, &read, &readPngBytes);
    png_set_keep_unknown_chunks(read.png, PNG_HANDLE_CHUNK_NEVER, skippedChunks, skippedChunkCount);
    png_set_chunk_malloc_max(read.png, chunkBytesLimit);
    png_read_info(read.png, read.info);

    const png_uint_32 width = png_get_image_width(read.png, read.info);
    const png_uint_32 height = png_get_image_height(read.png, read.info);
    const int colorType = png_get_color_type(read.png, read.info);
    const int bitDepth = png_get_bit_depth(read.png, read.info);
    if ((!interlaced && png_get_interlace_type(read.png, read.info) != PNG_INTERLACE_NONE) || width == 0
        || height == 0 || width > png_uint_32(INT_MAX / 4) || height > png_uint_32(INT_MAX))
        return false;
    bool unreadableProfile = false;
    read.colorSpace = pngColorSpace(read.png, read.info, &unreadableProfile);
    if (unreadableProfile)
        return false;

    const bool transparentColor = png_get_valid(read.png, read.info, PNG_INFO_tRNS) != 0;
    *alpha = (colorType & PNG_COLOR_MASK_ALPHA) || transparentColor;
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(read.png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(read.png);
    if (transparentColor)
        png_set_tRNS_to_alpha(read.png);
    if (bitDepth == 16)
        png_set_scale_16(read.png);
    if (!(colorType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(read.png);
    png_set_bgr(read.png);
    if (!*alpha)
        png_set_filler(read.png, 0xff, PNG_FILLER_AFTER);
    if (interlaced)
        png_set_interlace_handling(read.png);
    png_read_update_info(read.png, read.info);
    return png_get_rowbytes(read.png, read.info) == png_size_t(width) * 4;
}

// Reads the whole picture into its rows; false when libpng failed, the file is declined or the
// decode was cancelled. Errors jump back to the return point set here, past no destructor.
bool readWhole(PngRead& read)
{
    if (setjmp(png_jmpbuf(read.png)))
        return false;
    bool alpha = false;
    if (!readHeader(read, true, &alpha))
        return false;
    const int width = int(png_get_image_width(read.png, read.info));
    const int height = int(png_get_image_height(read.png, read.info));
    read.image = QImage(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (read.image.isNull())
        return false;
    read.image.setColorSpace(read.colorSpace);
    // An interlaced file's passes each add their pixels to the rows the earlier ones left.
    const int passes = png_get_interlace_type(read.png, read.info) == PNG_INTERLACE_NONE ? 1 : 7;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            if (read.context->cancelled())
                return false;
            png_read_row(read.png, read.image.scanLine(y), nullptr);
        }
    }
    return true;
}

// Reads and reduces; false when libpng failed, the file is declined or the decode was cancelled.
// Errors jump back to the return point set here, past no destructor: whatever is not plain data
// lives in read.
bool readReduced(PngRead& read, const QSize& size)
{
    if (setjmp(png_jmpbuf(read.png)))
        return false;
    bool alpha = false;
    if (!readHeader(read, false, &alpha))
        return false;
    const png_uint_32 width = png_get_image_width(read.png, read.info);
    const png_uint_32 height = png_get_image_height(read.png, read.info);

    const int w = int(width);
    const int h = int(height);
    const int outputWidth = std::clamp(size.width(), 1, w);
    const int outputHeight = std::clamp(size.height(), 1, h);
    read.image = QImage(outputWidth, outputHeight, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (read.image.isNull())
        return false;
    read.image.setColorSpace(read.colorSpace);
    read.row.resize(size_t(width) * 4);
    // Measured in parts of which a file pixel has outputWidth and an output pixel w: file pixel x
    // spans [x * outputWidth, (x + 1) * outputWidth), output column c spans [c * w, (c + 1) * w).
    read.column.resize(size_t(w));
    read.share.resize(size_t(w));
    for (int x = 0; x < w; ++x) {
        const qint64 left = qint64(x) * outputWidth;
        const int c = int(left / w);
        read.column[size_t(x)] = c;
        read.share[size_t(x)] = int(std::min(left + outputWidth, qint64(c + 1) * w) - left);
    }
    // One column more, which the last border pixel gives nothing.
    read.rowSums.assign(size_t(outputWidth + 1) * 4, 0);
    read.sums.assign(read.rowSums.size(), 0);
    read.nextSums.assign(read.rowSums.size(), 0);
    // The shares of the file pixels of one output pixel, both ways.
    const quint64 area = quint64(w) * quint64(h);

    int outputRow = 0;
    for (int y = 0; y < h; ++y) {
        if (read.context->cancelled())
            return false;
        png_read_row(read.png, read.row.data(), nullptr);
        reduceRow(read, w, outputWidth, alpha);
        // The same parts downwards: rows of outputHeight parts, output rows of h.
        const qint64 top = qint64(y) * outputHeight;
        const qint64 share = std::min(top + outputHeight, qint64(outputRow + 1) * h) - top;
        const qint64 rest = outputHeight - share;
        const quint64* rowSums = read.rowSums.data();
        quint64* sums = read.sums.data();
        const size_t count = read.rowSums.size();
        for (size_t i = 0; i < count; ++i)
            sums[i] += rowSums[i] * quint64(share);
        if (rest > 0) {
            // A row on an output row's border gives the rest to the next output row.
            quint64* nextSums = read.nextSums.data();
            for (size_t i = 0; i < count; ++i)
                nextSums[i] += rowSums[i] * quint64(rest);
        }
        if (top + outputHeight >= qint64(outputRow + 1) * h) {
            emitReducedRow(read, outputRow, area, alpha);
            read.sums.swap(read.nextSums);
            std::fill(read.nextSums.begin(), read.nextSums.end(), 0);
            ++outputRow;
        }
    }
    return outputRow == outputHeight;
}

// One decode with its own libpng state: the picture read reads, or null when it fails.
template <typename Read>
QImage runRead(const QByteArray& data, const DecodeContext& context, Read read)
{
    auto state = std::make_unique<PngRead>();
    state->data = &data;
    state->context = &context;
    state->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &onPngError, &onPngWarning);
    if (!state->png)
        return QImage();
    state->info = png_create_info_struct(state->png);
    if (!state->info || !read(*state))
        return QImage();
    return std::move(state->image);
}

} // namespace

bool PngDecoder::isPng(const QByteArray& data)
{
    return data.startsWith(QByteArray::fromRawData(pngSignature, 8));
}

QSize PngDecoder::headerSize(const QByteArray& data)
{
    // The whole header chunk is asked for, as its last fields are read here too.
    return hasIhdr(data) ? ImageSizeBound::pngHeaderSize(data) : QSize();
}

bool PngDecoder::readsRows(const QByteArray& data)
{
    // The interlace method is the last field of the header.
    return headerSize(data).isValid() && data.at(ihdrEnd - 1) == 0;
}

bool PngDecoder::isWide(const QByteArray& data)
{
    // The bit depth follows the header's width and height.
    return headerSize(data).isValid() && data.at(ihdrFields + 8) == 16;
}

QImage PngDecoder::decode(const QByteArray& data, const DecodeContext& context)
{
    return headerSize(data).isValid() ? runRead(data, context, [](PngRead& read) { return readWhole(read); }) : QImage();
}

QImage PngDecoder::decodeReduced(const QByteArray& data, const QSize& size, const DecodeContext& context)
{
    return readsRows(data) ? runRead(data, context, [&size](PngRead& read) { return readReduced(read, size); })
                           : QImage();
}
