#include "images/BmpDecoder.h"

#include "reading/DecodeBudget.h"
#include "core/ErrorCodes.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

// Named: the folder's files are compiled together, so names at file scope must differ.
namespace bmpDecoding {

constexpr qint64 fileHeaderSize = 14;

// Windows' compression values; OS/2's second header gives 3 and 4 other meanings, which
// DecoderChoice refuses before any decode.
enum Compression : quint32 {
    Rgb = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3,
    Jpeg = 4,
    Png = 5,
    AlphaBitFields = 6,
};

// One channel of a bit-field pixel: its bits, and their largest value, which maps to 255.
struct Channel
{
    quint32 mask = 0;
    int shift = 0;
    quint64 max = 0;

    explicit Channel(quint32 bits = 0)
        : mask(bits)
        , shift(bits ? std::countr_zero(bits) : 0)
        , max(bits ? quint64(bits >> shift) : 0)
    {
    }
    uint scaled(quint32 pixel, uint absent) const
    {
        if (max == 0)
            return absent;
        const quint64 value = (pixel & mask) >> shift;
        // Eight-bit channels, by far the most common, need no division.
        if (max == 255)
            return uint(value);
        return uint((value * 255 + max / 2) / max);
    }
};

// Where a bitmap's parts lie and how its pixels read, from the header that starts at `at`.
struct Layout
{
    qint64 headerSize = 0;
    bool core = false;
    qint64 width = 0;
    qint64 height = 0;
    bool topDown = false;
    int bits = 0;
    quint32 compression = Rgb;
    Channel red, green, blue, alpha;
    QList<QRgb> palette;
    qint64 pixelStart = 0;

    qint64 stride() const { return (width * bits + 31) / 32 * 4; }
    bool hasAlpha() const { return alpha.max != 0 || bits == 64; }
};

quint32 u32(const uchar* data, qint64 at) { return qFromLittleEndian<quint32>(data + at); }
quint16 u16(const uchar* data, qint64 at) { return qFromLittleEndian<quint16>(data + at); }

Error damaged()
{
    return Error(ErrorCodes::imgbadheadererr);
}

// The layout of the bitmap whose header starts at `at`; pixelOffset is the file header's field
// (negative in an icon, where the pixels follow the palette). An icon's height counts its mask.
std::optional<Layout> layoutOf(const QByteArray& bytes, qint64 at, qint64 pixelOffset, Error* error)
{
    const auto fail = [error](const char* what) -> std::optional<Layout> {
        if (error) {
            qDebug("Bitmap refused: %s.", what);
            *error = damaged();
        }
        return std::nullopt;
    };
    const uchar* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 size = bytes.size();
    if (at + 4 > size)
        return fail("no bitmap header");
    Layout layout;
    layout.headerSize = u32(data, at);
    const qint64 headerSize = layout.headerSize;
    if (headerSize < 12 || (headerSize > 12 && headerSize < 16) || headerSize > 4096 || at + headerSize > size)
        return fail("bitmap header of an unknown size");
    layout.core = headerSize == 12;
    // OS/2's second header comes in any length from 16 to 64 bytes; Windows' are 40, 52, 56,
    // 108 and 124 bytes long.
    const bool os2 = layout.core || (headerSize <= 64 && headerSize != 40 && headerSize != 52 && headerSize != 56);
    if (layout.core) {
        layout.width = u16(data, at + 4);
        layout.height = u16(data, at + 6);
        layout.bits = u16(data, at + 10);
    } else {
        layout.width = qint32(u32(data, at + 4));
        layout.height = qint32(u32(data, at + 8));
        layout.bits = u16(data, at + 14);
        layout.compression = headerSize >= 20 ? u32(data, at + 16) : Rgb;
    }
    if (layout.height < 0) {
        layout.topDown = true;
        layout.height = -layout.height;
    }
    if (layout.width <= 0 || layout.height <= 0 || layout.width > 0x7fffffff || layout.height > 0x7fffffff)
        return fail("no width or height");
    const int bits = layout.bits;
    // A bitmap carrying a JPEG or PNG has no pixels of its own: its other fields say nothing.
    if (!os2 && (layout.compression == Jpeg || layout.compression == Png)) {
        layout.pixelStart = pixelOffset >= at + headerSize && pixelOffset < size ? pixelOffset : at + headerSize;
        return layout;
    }
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32 && bits != 64)
        return fail("bits a pixel that no bitmap has");
    const quint32 compression = layout.compression;
    const bool fields = compression == BitFields || compression == AlphaBitFields;
    if ((compression == Rle8 && bits != 8) || (compression == Rle4 && bits != 4)
        || (fields && bits != 16 && bits != 24 && bits != 32) || compression > AlphaBitFields
        || (os2 && compression > Rle4) || (bits == 64 && compression != Rgb))
        return fail("a compression that does not fit its pixels");

    qint64 next = at + headerSize;
    if (fields) {
        // Windows' 40-byte header has its masks after it; the longer ones hold them.
        const int count = compression == AlphaBitFields ? 4 : 3;
        qint64 masksAt = at + 40;
        if (headerSize == 40) {
            masksAt = next;
            next += 4 * count;
        }
        if (masksAt + 16 > size)
            return fail("the bit-field masks are missing");
        layout.red = Channel(u32(data, masksAt));
        layout.green = Channel(u32(data, masksAt + 4));
        layout.blue = Channel(u32(data, masksAt + 8));
        if (count == 4 || headerSize >= 56)
            layout.alpha = Channel(u32(data, masksAt + 12));
    } else if (bits == 16) {
        layout.red = Channel(0x7c00);
        layout.green = Channel(0x03e0);
        layout.blue = Channel(0x001f);
    } else if (bits == 32) {
        layout.red = Channel(0xff0000);
        layout.green = Channel(0x00ff00);
        layout.blue = Channel(0x0000ff);
    }

    if (bits <= 8) {
        const qint64 entrySize = layout.core ? 3 : 4;
        const quint32 used = headerSize >= 36 ? u32(data, at + 32) : 0;
        // A palette may list more colours than the pixels can name; the pixels of an icon
        // follow all of them.
        const qint64 listed = used == 0 ? qint64(1) << bits : qint64(used);
        const qint64 available = std::max<qint64>(0, ((pixelOffset >= next ? std::min(pixelOffset, size) : size) - next) / entrySize);
        const qint64 read = std::min({ listed, qint64(1) << bits, available });
        for (qint64 i = 0; i < read; ++i) {
            const uchar* entry = data + next + i * entrySize;
            layout.palette.append(qRgb(entry[2], entry[1], entry[0]));
        }
        next += std::min(listed, available) * entrySize;
    }
    layout.pixelStart = next;
    if (pixelOffset >= fileHeaderSize + headerSize && pixelOffset < size) {
        layout.pixelStart = pixelOffset;
    } else if (pixelOffset < 0 && headerSize >= 124 && u32(data, at + 56) == 0x4d424544u) {
        // An icon's bitmap of the fifth version may hold its colour profile before its pixels.
        const qint64 profile = at + qint64(u32(data, at + 112));
        const qint64 profileEnd = profile + qint64(u32(data, at + 116));
        if (profile <= next && profileEnd > next && profileEnd <= size)
            layout.pixelStart = profileEnd;
    }
    return layout;
}

// The sRGB value of a linear channel of a 64-bit pixel, in fixed point with 13 fraction bits.
uint fromLinearFixed(quint16 raw)
{
    const double linear = std::clamp(double(qint16(raw)) / 8192.0, 0.0, 1.0);
    const double encoded = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    return uint(std::lround(encoded * 255.0));
}

QRgb paletteColour(const Layout& layout, uint index)
{
    return index < uint(layout.palette.size()) ? layout.palette.at(index) : qRgb(0, 0, 0);
}

// Reads one row of uncompressed pixels into line.
void readRow(const Layout& layout, const uchar* row, QRgb* line)
{
    const qint64 width = layout.width;
    switch (layout.bits) {
    case 1:
    case 2:
    case 4:
    case 8: {
        const int bits = layout.bits;
        const uint mask = (1u << bits) - 1;
        for (qint64 x = 0; x < width; ++x) {
            const qint64 bit = x * bits;
            const uint index = (row[bit / 8] >> (8 - bits - bit % 8)) & mask;
            line[x] = paletteColour(layout, index);
        }
        break;
    }
    case 24:
        if (layout.red.mask == 0) {
            for (qint64 x = 0; x < width; ++x)
                line[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            break;
        }
        [[fallthrough]];
    case 16:
    case 32: {
        const int bytes = layout.bits / 8;
        for (qint64 x = 0; x < width; ++x) {
            const uchar* p = row + x * bytes;
            const quint32 pixel = bytes == 2 ? u16(p, 0) : bytes == 3 ? quint32(p[0] | p[1] << 8 | p[2] << 16) : u32(p, 0);
            line[x] = qRgba(layout.red.scaled(pixel, 0), layout.green.scaled(pixel, 0), layout.blue.scaled(pixel, 0),
                            layout.alpha.scaled(pixel, 255));
        }
        break;
    }
    case 64:
        for (qint64 x = 0; x < width; ++x) {
            const uchar* p = row + 8 * x;
            const double alpha = std::clamp(double(qint16(u16(p, 6))) / 8192.0, 0.0, 1.0);
            line[x] = qRgba(fromLinearFixed(u16(p, 4)), fromLinearFixed(u16(p, 2)), fromLinearFixed(u16(p, 0)),
                            int(std::lround(alpha * 255.0)));
        }
        break;
    default:
        break;
    }
}

// Run-length pixels; what they skip or never reach stays transparent. False when they end
// before their end mark, with the part that is there drawn. Each row is written once, runs as
// fills and skipped or absent parts as transparent fills, so a few bytes that claim a large
// picture cost no more than its pixels; the cancel is asked at every new row.
bool readRunLength(const Layout& layout, const QByteArray& bytes, QImage& image, bool* skipped,
                   const DecodeContext& context)
{
    const uchar* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 end = bytes.size();
    const bool four = layout.compression == Rle4;
    // An icon's header counts its mask's rows too: the picture's own are the image's.
    const qint64 height = image.height();
    const qint64 width = layout.width;
    uchar* bits = image.bits();
    const qint64 bytesPerLine = image.bytesPerLine();
    const auto lineOf = [&](qint64 row) {
        return reinterpret_cast<QRgb*>(bits + (layout.topDown ? row : height - 1 - row) * bytesPerLine);
    };
    qint64 at = layout.pixelStart;
    qint64 x = 0;
    qint64 row = 0;
    QRgb* line = height > 0 ? lineOf(0) : nullptr;
    // Pixels from x up to `to` (clipped to the row) as transparent.
    const auto clearTo = [&](qint64 to) {
        to = std::min(to, width);
        if (line && x < to)
            std::fill(line + x, line + to, QRgb(0));
    };
    // Ends the row (its rest transparent) and the `count` rows after it; false when cancelled.
    const auto nextRows = [&](qint64 count) {
        clearTo(width);
        const qint64 last = std::min(row + count, height);
        for (qint64 r = row + 1; r < last; ++r)
            std::fill(lineOf(r), lineOf(r) + width, QRgb(0));
        row += count;
        x = 0;
        line = row < height ? lineOf(row) : nullptr;
        return !context.cancelled();
    };
    // The rows not reached, transparent, when the pixels end.
    const auto finish = [&](bool whole) {
        if (row < height)
            nextRows(height - row);
        return whole;
    };
    const QRgb* palette = layout.palette.constData();
    const uint colours = uint(layout.palette.size());
    const auto colour = [palette, colours](uint index) { return index < colours ? palette[index] : qRgb(0, 0, 0); };
    // count pixels from x taking the two colours in turn (one colour for eight-bit runs).
    const auto run = [&](qint64 count, QRgb first, QRgb second) {
        const qint64 drawn = line ? std::clamp<qint64>(width - x, 0, count) : 0;
        if (drawn > 0 && first == second) {
            std::fill(line + x, line + x + drawn, first);
        } else {
            for (qint64 i = 0; i < drawn; ++i)
                line[x + i] = i % 2 ? second : first;
        }
        x += count;
    };
    while (row < height) {
        if (at + 2 > end) {
            *skipped = true;
            return finish(false);
        }
        const uint count = data[at];
        const uint value = data[at + 1];
        at += 2;
        if (count > 0) {
            if (four)
                run(count, colour(value >> 4), colour(value & 0x0f));
            else
                run(count, colour(value), colour(value));
            continue;
        }
        if (value == 0) {
            *skipped = *skipped || x < width;
            if (!nextRows(1))
                return true;
        } else if (value == 1) {
            *skipped = *skipped || x < width || row < height - 1;
            return finish(true);
        } else if (value == 2) {
            if (at + 2 > end) {
                *skipped = true;
                return finish(false);
            }
            *skipped = true;
            const qint64 right = data[at];
            const qint64 down = data[at + 1];
            at += 2;
            // Where the pixels go on: all before it, in this row and those passed, is skipped.
            const qint64 column = x;
            if (down > 0 && !nextRows(down))
                return true;
            clearTo(column + right);
            x = column + right;
        } else {
            const qint64 size = four ? (value + 1) / 2 : value;
            const qint64 available = std::min<qint64>(size, end - at);
            const qint64 pixels = four ? std::min<qint64>(value, 2 * available) : available;
            const qint64 drawn = line ? std::clamp<qint64>(width - x, 0, pixels) : 0;
            for (qint64 i = 0; i < drawn; ++i) {
                const uint byte = data[at + (four ? i / 2 : i)];
                line[x + i] = colour(four ? (i % 2 ? byte & 0x0f : byte >> 4) : byte);
            }
            x += pixels;
            if (available < size) {
                *skipped = true;
                return finish(false);
            }
            at += size + (size & 1);
        }
    }
    return true;
}

QImage decodeLayout(const Layout& layout, const QByteArray& bytes, bool icon, const DecodeContext& context,
                    Error* error)
{
    const auto fail = [error](Error refusal) {
        if (error)
            *error = refusal;
        return QImage();
    };
    const qint64 height = icon ? layout.height / 2 : layout.height;
    if (height <= 0)
        return fail(damaged());
    const bool runLength = layout.compression == Rle8 || layout.compression == Rle4;
    const qint64 stride = layout.stride();
    // Checked before the picture is allocated: a header may claim any size. The last row may lack
    // its padding.
    const qint64 rowBytes = (layout.width * layout.bits + 7) / 8;
    const qint64 available = bytes.size() - layout.pixelStart;
    if (!runLength && (available < rowBytes || (height - 1) > (available - rowBytes) / stride))
        return fail(Error(ErrorCodes::imgcutshorterr));
    QImage image(int(layout.width), int(height), QImage::Format_ARGB32);
    if (image.isNull())
        return fail(Error(ErrorCodes::imgtoolargeerr, { layout.width, height }));

    const uchar* data = reinterpret_cast<const uchar*>(bytes.constData());
    if (runLength) {
        bool skipped = false;
        const bool whole = readRunLength(layout, bytes, image, &skipped, context);
        if (context.cancelled())
            return fail(Error(Error::Cancelled, Error::Code()));
        if (!whole)
            qInfo("A run-length bitmap ends early: the part that is there is shown.");
        // Every pixel is a palette colour, opaque, or transparent black: the pixels are those of
        // either format as they stand, and are not rewritten.
        image.reinterpretAsFormat(skipped ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        return image;
    }
    for (qint64 row = 0; row < height; ++row) {
        if (row % 64 == 63 && context.cancelled())
            return fail(Error(Error::Cancelled, Error::Code()));
        const qint64 y = layout.topDown ? row : height - 1 - row;
        readRow(layout, data + layout.pixelStart + row * stride, reinterpret_cast<QRgb*>(image.scanLine(int(y))));
    }

    bool alpha = layout.hasAlpha();
    if (icon) {
        // 32-bit pixels carry their own alpha unless every pixel's is zero; all others, and
        // those, take the mask after the pixels, a set bit transparent.
        if (layout.bits == 32 && layout.compression == Rgb) {
            const Channel byAlpha(0xff000000u);
            bool any = false;
            for (qint64 row = 0; row < height && !any; ++row) {
                const uchar* in = data + layout.pixelStart + row * stride;
                for (qint64 x = 0; x < layout.width && !any; ++x)
                    any = in[4 * x + 3] != 0;
            }
            if (any) {
                for (qint64 row = 0; row < height; ++row) {
                    const uchar* in = data + layout.pixelStart + row * stride;
                    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(int(layout.topDown ? row : height - 1 - row)));
                    for (qint64 x = 0; x < layout.width; ++x)
                        line[x] = (line[x] & 0x00ffffffu) | (quint32(in[4 * x + 3]) << 24);
                }
                return image;
            }
        }
        if (!alpha) {
            const qint64 maskStride = (layout.width + 31) / 32 * 4;
            const qint64 maskStart = layout.pixelStart + stride * height;
            if (maskStart + maskStride * height <= bytes.size()) {
                for (qint64 row = 0; row < height; ++row) {
                    const uchar* in = data + maskStart + row * maskStride;
                    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(int(layout.topDown ? row : height - 1 - row)));
                    for (qint64 x = 0; x < layout.width; ++x) {
                        if (in[x / 8] & (0x80 >> (x % 8))) {
                            line[x] = 0;
                            alpha = true;
                        }
                    }
                }
            }
        }
    }
    if (!alpha)
        image.convertTo(QImage::Format_RGB32);
    return image;
}

std::optional<Layout> fileLayout(const QByteArray& bytes, Error* error)
{
    if (!bytes.startsWith("BM") || bytes.size() < fileHeaderSize + 4) {
        if (error)
            *error = damaged();
        return std::nullopt;
    }
    const qint64 pixelOffset = u32(reinterpret_cast<const uchar*>(bytes.constData()), 10);
    return layoutOf(bytes, fileHeaderSize, pixelOffset, error);
}

} // namespace bmpDecoding

bool BmpDecoder::takes(const QByteArray& bytes)
{
    using namespace bmpDecoding;
    return fileLayout(bytes, nullptr).has_value();
}

QSize BmpDecoder::size(const QByteArray& bytes)
{
    using namespace bmpDecoding;
    const std::optional<Layout> layout = fileLayout(bytes, nullptr);
    return layout ? QSize(int(layout->width), int(layout->height)) : QSize();
}

QByteArray BmpDecoder::embeddedStream(const QByteArray& bytes)
{
    using namespace bmpDecoding;
    const std::optional<Layout> layout = fileLayout(bytes, nullptr);
    if (!layout || (layout->compression != Jpeg && layout->compression != Png))
        return QByteArray();
    return bytes.mid(layout->pixelStart);
}

QImage BmpDecoder::decode(const QByteArray& bytes, const DecodeContext& context, Error* error)
{
    using namespace bmpDecoding;
    const std::optional<Layout> layout = fileLayout(bytes, error);
    if (!layout)
        return QImage();
    if (layout->compression == Jpeg || layout->compression == Png) {
        if (error)
            *error = damaged();
        return QImage();
    }
    return decodeLayout(*layout, bytes, false, context, error);
}

QImage BmpDecoder::decodeIconEntry(const QByteArray& entry, const DecodeContext& context, Error* error)
{
    using namespace bmpDecoding;
    const std::optional<Layout> layout = layoutOf(entry, 0, -1, error);
    if (!layout)
        return QImage();
    if (layout->core || layout->compression == Jpeg || layout->compression == Png) {
        if (error)
            *error = damaged();
        return QImage();
    }
    return decodeLayout(*layout, entry, true, context, error);
}

QSize BmpDecoder::iconEntrySize(const QByteArray& entry, int* bitsPerPixel)
{
    using namespace bmpDecoding;
    const std::optional<Layout> layout = layoutOf(entry, 0, -1, nullptr);
    if (!layout || layout->height < 2)
        return QSize();
    if (bitsPerPixel)
        *bitsPerPixel = layout->bits;
    return QSize(int(layout->width), int(layout->height / 2));
}
