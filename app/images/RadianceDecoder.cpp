#include "images/RadianceDecoder.h"

#include "core/ErrorCodes.h"
#include "images/LinearLight.h"
#include "reading/DecodeBudget.h"

#include <QByteArrayList>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

// Named, not anonymous: the library compiles its sources in batches, whose anonymous namespaces
// would meet.
namespace radianceDecoding {

// What the text header says: the picture's layout as its resolution line gives it.
struct RadianceHeader
{
    bool xyz = false;
    // The power the values were raised to, by writers that store them so (the image library's,
    // which says so in a GAMMA line); 1 for linear light, as Radiance itself writes.
    float gamma = 1.0f;
    // Scan lines and the pixels of each, as stored.
    qint64 lines = 0;
    qint64 perLine = 0;
    // Whether the scan lines are columns (the first axis named is X), and in which directions
    // lines and pixels run on the picture shown.
    bool linesAreColumns = false;
    bool linesReversed = false;
    bool pixelsReversed = false;
    qint64 pixelStart = 0;

    QSize shown() const
    {
        return linesAreColumns ? QSize(int(lines), int(perLine)) : QSize(int(perLine), int(lines));
    }
};

// The header lines end at an empty line, which the resolution line follows. A header longer than
// this is not a picture's.
constexpr qint64 maxHeaderBytes = 1 << 20;

std::optional<RadianceHeader> headerOf(const QByteArray& bytes)
{
    if (!bytes.startsWith("#?"))
        return std::nullopt;
    RadianceHeader header;
    qint64 at = 0;
    for (;;) {
        const qint64 end = bytes.indexOf('\n', at);
        if (end < 0 || end > maxHeaderBytes)
            return std::nullopt;
        const QByteArray line = bytes.mid(at, end - at).trimmed();
        at = end + 1;
        if (line.isEmpty())
            break;
        if (line.startsWith("GAMMA=")) {
            bool ok = false;
            const float gamma = line.mid(6).toFloat(&ok);
            if (ok && gamma > 0.01f && gamma < 100.0f)
                header.gamma = gamma;
        }
        if (line.startsWith("FORMAT=")) {
            const QByteArray format = line.mid(7);
            if (format == "32-bit_rle_xyze")
                header.xyz = true;
            else if (format != "32-bit_rle_rgbe")
                return std::nullopt;
        }
    }
    const qint64 end = bytes.indexOf('\n', at);
    if (end < 0 || end - at > 64)
        return std::nullopt;
    const QByteArrayList words = bytes.mid(at, end - at).simplified().split(' ');
    if (words.size() != 4)
        return std::nullopt;
    const auto axis = [](const QByteArray& word, char* name, bool* plus) {
        if (word.size() != 2 || (word.at(0) != '+' && word.at(0) != '-') || (word.at(1) != 'X' && word.at(1) != 'Y'))
            return false;
        *plus = word.at(0) == '+';
        *name = word.at(1);
        return true;
    };
    char first = 0, second = 0;
    bool firstPlus = false, secondPlus = false;
    bool linesOk = false, perLineOk = false;
    header.lines = words.at(1).toLongLong(&linesOk);
    header.perLine = words.at(3).toLongLong(&perLineOk);
    if (!axis(words.at(0), &first, &firstPlus) || !axis(words.at(2), &second, &secondPlus) || first == second || !linesOk
        || !perLineOk || header.lines <= 0 || header.perLine <= 0 || header.lines > std::numeric_limits<int>::max()
        || header.perLine > std::numeric_limits<int>::max())
        return std::nullopt;
    // Y grows upwards: -Y runs from the top down, +X from left to right.
    header.linesAreColumns = first == 'X';
    header.linesReversed = header.linesAreColumns ? !firstPlus : firstPlus;
    header.pixelsReversed = header.linesAreColumns ? secondPlus : !secondPlus;
    header.pixelStart = end + 1;
    return header;
}

enum class LineRead {
    Read,
    CutShort,
    Damaged,
};

// One scan line of RGBE pixels from where the bytes are at.
LineRead readLine(const QByteArray& bytes, qint64& at, std::vector<std::array<uchar, 4>>& line)
{
    const qint64 width = qint64(line.size());
    const auto byte = [&bytes](qint64 position) { return uchar(bytes.at(position)); };
    if (at + 4 > bytes.size())
        return LineRead::CutShort;
    // Run-length encoded in four planes: two 2s and the width as the line's start.
    if (width >= 8 && width < 0x8000 && byte(at) == 2 && byte(at + 1) == 2 && (byte(at + 2) & 0x80) == 0) {
        if ((qint64(byte(at + 2)) << 8 | byte(at + 3)) != width)
            return LineRead::Damaged;
        at += 4;
        for (int channel = 0; channel < 4; ++channel) {
            qint64 x = 0;
            while (x < width) {
                if (at >= bytes.size())
                    return LineRead::CutShort;
                int count = byte(at++);
                if (count > 128) {
                    count -= 128;
                    if (count > width - x)
                        return LineRead::Damaged;
                    if (at >= bytes.size())
                        return LineRead::CutShort;
                    const uchar value = byte(at++);
                    for (int i = 0; i < count; ++i)
                        line[size_t(x++)][size_t(channel)] = value;
                } else {
                    if (count == 0 || count > width - x)
                        return LineRead::Damaged;
                    if (at + count > bytes.size())
                        return LineRead::CutShort;
                    for (int i = 0; i < count; ++i)
                        line[size_t(x++)][size_t(channel)] = byte(at++);
                }
            }
        }
        return LineRead::Read;
    }
    // Flat pixels, among which (1, 1, 1, n) repeats the one before n times, shifted by a byte more
    // for each such pixel in a row.
    int shift = 0;
    for (qint64 x = 0; x < width;) {
        if (at + 4 > bytes.size())
            return LineRead::CutShort;
        const std::array<uchar, 4> pixel { byte(at), byte(at + 1), byte(at + 2), byte(at + 3) };
        at += 4;
        if (pixel[0] == 1 && pixel[1] == 1 && pixel[2] == 1) {
            const qint64 count = qint64(pixel[3]) << shift;
            if (x == 0 || shift > 24 || count > width - x)
                return LineRead::Damaged;
            for (qint64 i = 0; i < count; ++i, ++x)
                line[size_t(x)] = line[size_t(x - 1)];
            shift += 8;
            continue;
        }
        line[size_t(x++)] = pixel;
        shift = 0;
    }
    return LineRead::Read;
}

// The linear light of an RGBE (or XYZE) pixel, as Radiance defines it: each mantissa in the
// middle of its step, scaled by the shared exponent.
std::array<float, 3> lightOf(const std::array<uchar, 4>& pixel, bool xyz)
{
    if (pixel[3] == 0)
        return { 0.0f, 0.0f, 0.0f };
    const float scale = std::ldexp(1.0f, int(pixel[3]) - (128 + 8));
    const float a = (pixel[0] + 0.5f) * scale, b = (pixel[1] + 0.5f) * scale, c = (pixel[2] + 0.5f) * scale;
    if (!xyz)
        return { a, b, c };
    // CIE XYZ into sRGB's primaries.
    return { 3.2404542f * a - 1.5371385f * b - 0.4985314f * c, -0.9692660f * a + 1.8760108f * b + 0.0415560f * c,
             0.0556434f * a - 0.2040259f * b + 1.0572252f * c };
}

} // namespace radianceDecoding

using namespace radianceDecoding;

bool RadianceDecoder::takes(const QByteArray& bytes)
{
    for (const char* magic : { "#?RADIANCE", "#?RGBE" }) {
        if (bytes.startsWith(magic)) {
            const QByteArray rest = bytes.mid(qsizetype(qstrlen(magic)), 2);
            return rest.startsWith('\n') || rest == "\r\n";
        }
    }
    return false;
}

QSize RadianceDecoder::size(const QByteArray& bytes)
{
    const std::optional<RadianceHeader> header = headerOf(bytes);
    return header ? header->shown() : QSize();
}

QImage RadianceDecoder::decode(const QByteArray& bytes, const DecodeContext& context, Error* error)
{
    const auto fail = [error](const Error& reason) {
        if (error)
            *error = reason;
        return QImage();
    };
    const std::optional<RadianceHeader> header = headerOf(bytes);
    if (!header)
        return fail(Error(ErrorCodes::imgbadheadererr));
    QImage image(header->shown(), QImage::Format_RGB32);
    if (image.isNull())
        return fail(Error(ErrorCodes::imgdataerr, { QStringLiteral("Memory allocation failed") }));
    std::vector<std::array<uchar, 4>> line(size_t(header->perLine));
    std::vector<float> light(size_t(header->perLine) * 3);
    std::vector<QRgb> shown(size_t(header->perLine));
    qint64 at = header->pixelStart;
    for (qint64 index = 0; index < header->lines; ++index) {
        if (context.cancelled())
            return fail(Error(Error::Cancelled, Error::Code()));
        const LineRead read = readLine(bytes, at, line);
        if (read == LineRead::CutShort)
            return fail(Error(ErrorCodes::imgcutshorterr));
        if (read == LineRead::Damaged)
            return fail(Error(ErrorCodes::imgdataerr, { QStringLiteral("The picture's run-length data is damaged.") }));
        for (size_t x = 0; x < line.size(); ++x) {
            const std::array<float, 3> value = lightOf(line[x], header->xyz);
            std::copy(value.begin(), value.end(), light.begin() + qsizetype(x) * 3);
        }
        if (header->gamma != 1.0f) {
            for (float& value : light)
                value = value > 0.0f ? std::pow(value, 1.0f / header->gamma) : 0.0f;
        }
        LinearLight::toOpaqueRow(light.data(), shown.data(), int(header->perLine));
        const qint64 lineOnPicture = header->linesReversed ? header->lines - 1 - index : index;
        for (qint64 x = 0; x < header->perLine; ++x) {
            const qint64 along = header->pixelsReversed ? header->perLine - 1 - x : x;
            if (header->linesAreColumns)
                reinterpret_cast<QRgb*>(image.scanLine(int(along)))[lineOnPicture] = shown[size_t(x)];
            else
                reinterpret_cast<QRgb*>(image.scanLine(int(lineOnPicture)))[along] = shown[size_t(x)];
        }
    }
    return image;
}
