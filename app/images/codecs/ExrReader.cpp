#include "images/codecs/ExrReader.h"

#include "images/LinearLight.h"

#include <QColorSpace>
#include <QPointF>
#include <QtEndian>

#include <Iex.h>
#include <ImfChannelList.h>
#include <ImfChromaticities.h>
#include <ImfHeader.h>
#include <ImfIO.h>
#include <ImfPartType.h>
#include <ImfRgbaFile.h>
#include <ImfStandardAttributes.h>
#include <ImfTileDescription.h>
#include <ImfVersion.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using Outcome = CodecLibrary::Outcome;
using Problem = CodecLibrary::Problem;

// The bytes as the stream OpenEXR reads, in place.
class ByteStream : public Imf::IStream
{
public:
    explicit ByteStream(const QByteArray& bytes)
        : Imf::IStream("")
        , m_bytes(bytes)
    {
    }
    bool read(char c[], int n) override
    {
        if (n < 0 || m_position > quint64(m_bytes.size()) || quint64(n) > quint64(m_bytes.size()) - m_position) {
            m_pastEnd = true;
            throw Iex::InputExc("Unexpected end of file.");
        }
        std::memcpy(c, m_bytes.constData() + m_position, size_t(n));
        m_position += quint64(n);
        return m_position < quint64(m_bytes.size());
    }
    uint64_t tellg() override { return m_position; }
    void seekg(uint64_t position) override { m_position = position; }
    // Whether a read asked for more than the bytes hold.
    bool pastEnd() const { return m_pastEnd; }

private:
    const QByteArray& m_bytes;
    quint64 m_position = 0;
    bool m_pastEnd = false;
};

bool hasColour(const Imf::ChannelList& channels, const std::string& prefix)
{
    for (const char* name : { "R", "G", "B", "Y" }) {
        if (channels.findChannel(prefix + name))
            return true;
    }
    return false;
}

// The layer whose channels are read: none (the file's own R, G, B or Y) when the file has them,
// else the first layer, in the order of their names, that has any. False when none has.
bool colourLayer(const Imf::ChannelList& channels, std::string* layer)
{
    layer->clear();
    if (hasColour(channels, std::string()))
        return true;
    std::set<std::string> layers;
    channels.layers(layers);
    for (const std::string& name : layers) {
        if (hasColour(channels, name + ".")) {
            *layer = name;
            return true;
        }
    }
    return false;
}

// The scan lines of one chunk of a file of this compression.
qint64 linesPerChunk(Imf::Compression compression)
{
    switch (compression) {
    case Imf::ZIP_COMPRESSION:
    case Imf::PXR24_COMPRESSION:
        return 16;
    case Imf::PIZ_COMPRESSION:
    case Imf::B44_COMPRESSION:
    case Imf::B44A_COMPRESSION:
    case Imf::DWAA_COMPRESSION:
        return 32;
    case Imf::DWAB_COMPRESSION:
        return 256;
    default:
        return 1;
    }
}

// The chunks the file's table of offsets lists: each takes eight bytes of the file there.
qint64 chunkCount(const Imf::Header& header, qint64 width, qint64 height)
{
    if (!header.hasTileDescription())
        return (height + linesPerChunk(header.compression()) - 1) / linesPerChunk(header.compression());
    const Imf::TileDescription& tiles = header.tileDescription();
    const qint64 tileWidth = std::max<qint64>(tiles.xSize, 1);
    const qint64 tileHeight = std::max<qint64>(tiles.ySize, 1);
    const auto levelSide = [&tiles](qint64 side, int level) {
        const qint64 divisor = qint64(1) << level;
        const qint64 sized = tiles.roundingMode == Imf::ROUND_UP ? (side + divisor - 1) / divisor : side / divisor;
        return std::max<qint64>(sized, 1);
    };
    const auto levels = [&](qint64 side) {
        int count = 1;
        while (count < 62 && levelSide(side, count - 1) > 1)
            ++count;
        return tiles.mode == Imf::ONE_LEVEL ? 1 : count;
    };
    const auto tilesOf = [&](qint64 w, qint64 h) {
        return ((w + tileWidth - 1) / tileWidth) * ((h + tileHeight - 1) / tileHeight);
    };
    qint64 count = 0;
    if (tiles.mode == Imf::RIPMAP_LEVELS) {
        for (int x = 0; x < levels(width); ++x)
            for (int y = 0; y < levels(height); ++y)
                count += tilesOf(levelSide(width, x), levelSide(height, y));
    } else {
        const int mipLevels = levels(std::max(width, height));
        for (int level = 0; level < mipLevels; ++level)
            count += tilesOf(levelSide(width, level), levelSide(height, level));
    }
    return count;
}

// The colours of the file's primaries, at sRGB's curve once tone-mapped.
QColorSpace spaceOf(const Imf::Header& header)
{
    if (!Imf::hasChromaticities(header))
        return QColorSpace(QColorSpace::SRgb);
    const Imf::Chromaticities& c = Imf::chromaticities(header);
    const Imf::Chromaticities rec709;
    const auto same = [](const Imath::V2f& a, const Imath::V2f& b) {
        return std::abs(a.x - b.x) < 0.0005f && std::abs(a.y - b.y) < 0.0005f;
    };
    if (same(c.red, rec709.red) && same(c.green, rec709.green) && same(c.blue, rec709.blue) && same(c.white, rec709.white))
        return QColorSpace(QColorSpace::SRgb);
    const QColorSpace space(QPointF(c.white.x, c.white.y), QPointF(c.red.x, c.red.y), QPointF(c.green.x, c.green.y),
                            QPointF(c.blue.x, c.blue.y), QColorSpace::TransferFunction::SRgb);
    return space.isValid() ? space : QColorSpace(QColorSpace::SRgb);
}

// Whether every attribute of the first header lies within the bytes: OpenEXR would allocate
// what an attribute's size claims before it finds the bytes missing.
bool attributesFit(const QByteArray& bytes)
{
    qint64 at = 8;
    while (at < bytes.size() && bytes.at(at) != '\0') {
        const qint64 nameEnd = bytes.indexOf('\0', at);
        const qint64 typeEnd = nameEnd < 0 ? -1 : bytes.indexOf('\0', nameEnd + 1);
        if (typeEnd < 0 || typeEnd + 5 > bytes.size())
            return false;
        const qint64 size = qint32(qFromLittleEndian<quint32>(bytes.constData() + typeEnd + 1));
        if (size < 0 || size > bytes.size() - (typeEnd + 5))
            return false;
        at = typeEnd + 5 + size;
    }
    return at < bytes.size();
}

QImage refused(Outcome& outcome, Problem problem)
{
    outcome.problem = problem;
    return QImage();
}

} // namespace

QImage ExrReader::read(const QByteArray& bytes, const CodecLibrary::SizeCheck& sizeCheck,
                       const CodecLibrary::CancelCheck& cancelled, CodecLibrary::Outcome& outcome)
{
    // The header alone first, sized before OpenEXR allocates anything for the pixels.
    ByteStream headerStream(bytes);
    ByteStream stream(bytes);
    try {
        char start[8];
        headerStream.read(start, 8);
        int version = int(qFromLittleEndian<quint32>(start + 4));
        if (qFromLittleEndian<quint32>(start) != quint32(Imf::MAGIC)) {
            outcome.problem = Problem::Failed;
            outcome.text = QStringLiteral("Not an OpenEXR file.");
            return QImage();
        }
        if (!attributesFit(bytes))
            return refused(outcome, Problem::CutShort);
        Imf::Header header;
        header.readFrom(headerStream, version);
        if (Imf::isNonImage(version) || (header.hasType() && Imf::isDeepData(header.type()))) {
            outcome.kind = CodecLibrary::Kind::DeepData;
            return refused(outcome, Problem::Unsupported);
        }
        header.sanityCheck(header.hasTileDescription());
        std::string layer;
        if (!colourLayer(header.channels(), &layer)) {
            outcome.kind = CodecLibrary::Kind::NoColourChannels;
            return refused(outcome, Problem::Unsupported);
        }
        const Imath::Box2i display = header.displayWindow();
        const Imath::Box2i data = header.dataWindow();
        const qint64 width = qint64(display.max.x) - display.min.x + 1;
        const qint64 height = qint64(display.max.y) - display.min.y + 1;
        const qint64 dataWidth = qint64(data.max.x) - data.min.x + 1;
        const qint64 dataHeight = qint64(data.max.y) - data.min.y + 1;
        // The picture at four bytes a pixel, over the data window where that is larger, and a band
        // of the data window's rows at eight with a chunk of them as the library unpacks it (four
        // bytes a sample at most), spread over the picture's pixels.
        const qint64 bandRows = 16;
        const qint64 chunkRows = std::min(dataHeight, header.hasTileDescription()
                                                          ? qint64(std::max(1u, header.tileDescription().ySize))
                                                          : linesPerChunk(header.compression()));
        qint64 channels = 0;
        for (Imf::ChannelList::ConstIterator channel = header.channels().begin(); channel != header.channels().end(); ++channel)
            ++channels;
        const qint64 sideWidth = std::max(width, dataWidth);
        const qint64 sideHeight = std::max(height, dataHeight);
        // Counted in floating point: a header may claim sides and tiles whose products overflow.
        const double workBytes = double(dataWidth) * (double(bandRows) * 8 + double(chunkRows) * double(channels) * 8);
        const double extraBytes = std::ceil(workBytes / (double(sideWidth) * double(sideHeight)));
        const qint64 pixelBytes = 4 + qint64(std::min(extraBytes, double(1 << 24)));
        if (sizeCheck && !sizeCheck(sideWidth, sideHeight, pixelBytes))
            return refused(outcome, Problem::Refused);
        // Eight bytes of offset a chunk lie in the file before any pixel.
        if (chunkCount(header, dataWidth, dataHeight) > (bytes.size() - qint64(headerStream.tellg())) / 8)
            return refused(outcome, Problem::CutShort);
        if (cancelled && cancelled())
            return refused(outcome, Problem::Cancelled);

        QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            outcome.problem = Problem::Failed;
            outcome.text = QStringLiteral("Memory allocation failed");
            return image;
        }
        image.fill(Qt::transparent);
        Imf::RgbaInputFile file(stream, layer, 0);
        std::vector<Imf::Rgba> band(size_t(dataWidth * bandRows));
        // The columns of the data window the display window shows, and the rows of both.
        const qint64 left = std::max<qint64>(data.min.x, display.min.x);
        const qint64 right = std::min<qint64>(data.max.x, display.max.x);
        const qint64 top = std::max<qint64>(data.min.y, display.min.y);
        const qint64 bottom = std::min<qint64>(data.max.y, display.max.y);
        std::vector<float> row(size_t(std::max<qint64>(right - left + 1, 0)) * 4);
        for (qint64 y0 = top; left <= right && y0 <= bottom; y0 += bandRows) {
            if (cancelled && cancelled())
                return refused(outcome, Problem::Cancelled);
            const qint64 y1 = std::min(bottom, y0 + bandRows - 1);
            // Where pixel (0, 0) of the data window's coordinates would lie for this band: an
            // address outside the band, reached by integer arithmetic, which the library only
            // ever offsets back into it.
            const std::uintptr_t origin = reinterpret_cast<std::uintptr_t>(band.data())
                - (std::uintptr_t(qint64(data.min.x)) + std::uintptr_t(y0) * std::uintptr_t(dataWidth)) * sizeof(Imf::Rgba);
            file.setFrameBuffer(reinterpret_cast<Imf::Rgba*>(origin), 1, size_t(dataWidth));
            file.readPixels(int(y0), int(y1));
            for (qint64 y = y0; y <= y1; ++y) {
                const Imf::Rgba* in = band.data() + (y - y0) * dataWidth + (left - data.min.x);
                for (qint64 x = 0; x <= right - left; ++x) {
                    float* pixel = row.data() + x * 4;
                    pixel[0] = in[x].r;
                    pixel[1] = in[x].g;
                    pixel[2] = in[x].b;
                    pixel[3] = in[x].a;
                }
                QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(int(y - display.min.y))) + (left - display.min.x);
                LinearLight::toPremultipliedRow(row.data(), out, int(right - left + 1));
            }
        }
        image.setColorSpace(spaceOf(header));
        return image;
    } catch (const std::exception& exception) {
        outcome.problem = headerStream.pastEnd() || stream.pastEnd() ? Problem::CutShort : Problem::Failed;
        outcome.text = QString::fromLocal8Bit(exception.what());
        return QImage();
    }
}
