/*
 * Turns JPEG 2000 bytes into a QImage by going over them twice: readHeaderBoxes first gathers a
 * Layout from the boxes of a JP2 file, then OpenJPEG decodes the codestream tile by tile.
 * assignRoles completes the Layout once the component count is known and checks its indexes, so it
 * has to run before layTile, which looks channels and palette columns up unchecked. OpenJPEG pulls
 * its input through readBytes, skipBytes and seekBytes, which share one StreamData. A failure is
 * told through the Outcome, and the image returned is then null.
 */
#include "images/codecs/Jpeg2000Reader.h"

#include "images/FileBoxes.h"

#include <QColorSpace>

#include <openjpeg.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Outcome = CodecLibrary::Outcome;
using Problem = CodecLibrary::Problem;
using Kind = CodecLibrary::Kind;

// The length is given because the bytes include zeros: taken as a plain C string, the signature
// would end at the first of them.
const QByteArray jp2Signature("\x00\x00\x00\x0cjP  \r\n\x87\n", 12);

// An empty result has to be tested wherever the box's length was not checked first, as in the
// palette's loops. The other callers dereference at once, right after a length test.
std::optional<quint64> bigEndianAt(const QByteArray& bytes, qint64 at, int size)
{
    return FileBoxes::bigEndianAt(bytes, at, size);
}

enum class Model {
    Gray,
    Rgb,
    Sycc,
    Cmyk,
};

// The number of colour channels alone; an alpha comes on top of it. Rgb and Sycc share the
// default.
int coloursOf(Model model)
{
    switch (model) {
    case Model::Gray:
        return 1;
    case Model::Cmyk:
        return 4;
    default:
        return 3;
    }
}

// Where a channel of the picture comes from: a component's samples, or a palette's column looked
// up by them.
struct Channel
{
    int component = 0;
    // -1 takes the component's samples as they are, without a palette.
    int paletteColumn = -1;
};

// The values lie row by row: with 3 columns, entry 5 of column 1 is at 5 * 3 + 1 = 16. They are
// kept as the unsigned bits read from the file; layTile applies the sign.
struct Palette
{
    int entries = 0;
    // Each column's bits and signedness.
    std::vector<int> bits;
    std::vector<bool> isSigned;
    // Entry by entry, a value a column.
    std::vector<qint64> values;
};

// How the components make the picture, as the file's header boxes say.
struct Layout
{
    Model model = Model::Rgb;
    // Stays sRGB unless an RGB profile that Qt can read replaces it.
    QColorSpace space = QColorSpace(QColorSpace::SRgb);
    // Set once a colour box has named the model. While it is false, assignRoles may still change
    // the model to gray by the channel count.
    bool described = false;
    std::vector<Channel> channels;
    // True when a mapping box filled the channels; otherwise assignRoles makes one channel for
    // each component.
    bool mapped = false;
    Palette palette;
    // The channels of the colours in the model's order, and of the alpha (-1: none).
    std::array<int, 4> colour { -1, -1, -1, -1 };
    int alpha = -1;
    bool premultiplied = false;
    struct Definition
    {
        int channel;
        int type;
        int association;
    };
    // Kept in file order, so where two definitions claim the same role, assignRoles lets the later
    // one win.
    std::vector<Definition> definitions;
};

// Reads the colour, palette, mapping and channel boxes of a JP2 file's header; an unsupported
// kind, or a box that makes no sense, ends in the outcome.
bool readHeaderBoxes(const QByteArray& bytes, Layout* layout, Outcome& outcome)
{
    // This flag is the function's result, as what the walks return is not looked at. Each path
    // that gives up therefore goes through unsupported, which clears it.
    bool ok = true;
    const auto unsupported = [&](Kind kind) {
        outcome.problem = Problem::Unsupported;
        outcome.kind = kind;
        ok = false;
    };
    bool colourRead = false;
    FileBoxes::walk(bytes, 0, bytes.size(), [&](const QByteArray& type, qint64 payload, qint64 end) {
        if (type != "jp2h")
            return type != "jp2c";
        FileBoxes::walk(bytes, payload, end, [&](const QByteArray& child, qint64 at, qint64 childEnd) {
            // The first colour box of a known method decides and later ones are passed over. A box
            // with another method leaves colourRead false, so one after it can still be used.
            if (child == "colr" && !colourRead && childEnd - at >= 3) {
                const quint64 method = *bigEndianAt(bytes, at, 1);
                if (method == 1 && childEnd - at >= 7) {
                    colourRead = true;
                    layout->described = true;
                    switch (*bigEndianAt(bytes, at + 3, 4)) {
                    case 16:
                        layout->model = Model::Rgb;
                        break;
                    case 17:
                        layout->model = Model::Gray;
                        break;
                    case 18:
                        layout->model = Model::Sycc;
                        break;
                    case 12:
                        layout->model = Model::Cmyk;
                        break;
                    case 14:
                        unsupported(Kind::LabColours);
                        break;
                    case 24:
                        unsupported(Kind::ExtendedYccColours);
                        break;
                    default:
                        unsupported(Kind::UnknownColours);
                        break;
                    }
                } else if (method == 2 || method == 3) {
                    colourRead = true;
                    layout->described = true;
                    const QByteArray profile = bytes.mid(at + 3, childEnd - at - 3);
                    // An ICC profile names the colour space of its data at byte 16 of its header,
                    // which is enough to choose the model even if Qt cannot use the profile
                    // itself.
                    const QByteArray space = profile.mid(16, 4);
                    if (space == "RGB ") {
                        layout->model = Model::Rgb;
                        // An unreadable profile is no error: the picture keeps the model RGB and
                        // the default sRGB space.
                        const QColorSpace read = QColorSpace::fromIccProfile(profile);
                        if (read.isValid())
                            layout->space = read;
                    } else if (space == "GRAY") {
                        // Only the model is taken from a gray or CMYK profile. layTile writes RGB
                        // pixels for these models, and their space stays sRGB.
                        layout->model = Model::Gray;
                    } else if (space == "CMYK") {
                        layout->model = Model::Cmyk;
                    } else {
                        unsupported(Kind::UnknownColours);
                    }
                }
            } else if (child == "pclr" && childEnd - at >= 3) {
                Palette& palette = layout->palette;
                palette.entries = int(*bigEndianAt(bytes, at, 2));
                const int columns = int(*bigEndianAt(bytes, at + 2, 1));
                qint64 position = at + 3;
                std::vector<int> sizes;
                for (int column = 0; column < columns; ++column) {
                    const std::optional<quint64> depth = bigEndianAt(bytes, position++, 1);
                    // The position has already moved past the byte, so this compares the byte's
                    // end with the end of the box.
                    if (!depth || position > childEnd) {
                        unsupported(Kind::ComponentLayout);
                        return false;
                    }
                    // The low seven bits hold the depth less one and the top bit the sign: 0x07 is
                    // 8 bits unsigned, 0x87 is 8 bits signed.
                    palette.bits.push_back(int(*depth & 0x7f) + 1);
                    // The standard's palettes hold at most 38 bits a value.
                    if (palette.bits.back() > 38) {
                        unsupported(Kind::ComponentLayout);
                        return false;
                    }
                    palette.isSigned.push_back((*depth & 0x80) != 0);
                    // Values take whole bytes, so a 12-bit column reads (12 + 7) / 8 = 2 bytes an
                    // entry.
                    sizes.push_back((palette.bits.back() + 7) / 8);
                }
                for (int entry = 0; entry < palette.entries && ok; ++entry) {
                    for (int column = 0; column < columns; ++column) {
                        const std::optional<quint64> value = bigEndianAt(bytes, position, sizes[size_t(column)]);
                        // The value must end inside this box, not merely inside the file, or bytes
                        // of the next box would be taken for colours.
                        if (!value || position + sizes[size_t(column)] > childEnd) {
                            unsupported(Kind::ComponentLayout);
                            return false;
                        }
                        palette.values.push_back(qint64(*value));
                        position += sizes[size_t(column)];
                    }
                }
            } else if (child == "cmap") {
                // Set even for a box without entries. The channels are then empty, and assignRoles
                // refuses the picture for want of a first colour.
                layout->mapped = true;
                // Four bytes an entry; an incomplete one at the end is ignored.
                for (qint64 position = at; position + 4 <= childEnd; position += 4) {
                    Channel channel;
                    channel.component = int(*bigEndianAt(bytes, position, 2));
                    if (*bigEndianAt(bytes, position + 2, 1) == 1)
                        channel.paletteColumn = int(*bigEndianAt(bytes, position + 3, 1));
                    layout->channels.push_back(channel);
                }
            } else if (child == "cdef" && childEnd - at >= 2) {
                const qint64 count = qint64(*bigEndianAt(bytes, at, 2));
                // The count is the file's claim, so the loop also stops at the last six-byte entry
                // that fits in the box.
                for (qint64 i = 0; i < count && at + 2 + (i + 1) * 6 <= childEnd; ++i) {
                    const qint64 entry = at + 2 + i * 6;
                    layout->definitions.push_back({ int(*bigEndianAt(bytes, entry, 2)), int(*bigEndianAt(bytes, entry + 2, 2)),
                                                    int(*bigEndianAt(bytes, entry + 4, 2)) });
                }
            }
            return ok;
        });
        // The header box has been read, so nothing after it is visited.
        return false;
    });
    return ok;
}

// Which channel is which colour and which the alpha, once the channels are known.
bool assignRoles(Layout* layout, int components)
{
    // Without a mapping each component is a channel of its own, in order, and a palette, if there
    // was one, is not used.
    if (!layout->mapped) {
        layout->channels.clear();
        for (int component = 0; component < components; ++component)
            layout->channels.push_back({ component, -1 });
    }
    // With no colour box, one or two channels mean gray, the second being alpha. Three or more
    // keep the default RGB, so four channels become RGB and alpha.
    if (!layout->described && layout->channels.size() <= 2)
        layout->model = Model::Gray;
    const int colours = coloursOf(layout->model);
    const int channels = int(layout->channels.size());
    // These checks are what lets layTile index the tile's components and the palette's columns
    // directly. A palette without entries is refused too, as clamping a sample to 0..entries - 1
    // needs at least one entry.
    for (const Channel& channel : layout->channels) {
        if (channel.component < 0 || channel.component >= components)
            return false;
        if (channel.paletteColumn >= 0 && channel.paletteColumn >= int(layout->palette.bits.size()))
            return false;
        if (channel.paletteColumn >= 0 && layout->palette.entries <= 0)
            return false;
    }
    for (const Layout::Definition& definition : layout->definitions) {
        if (definition.channel >= channels)
            continue;
        // Associations count colours from 1, the array from 0: in RGB, association 3 is blue and
        // goes to colour[2]. Type 0 is a colour, 1 an alpha, and 2 an alpha the colours were
        // already multiplied by; other types are passed over.
        if (definition.type == 0 && definition.association >= 1 && definition.association <= colours)
            layout->colour[size_t(definition.association - 1)] = definition.channel;
        else if (definition.type == 1 || definition.type == 2) {
            layout->alpha = definition.channel;
            layout->premultiplied = definition.type == 2;
        }
    }
    // Without definitions, the colours come first and one channel more is their alpha.
    for (int colour = 0; colour < colours; ++colour) {
        if (layout->colour[size_t(colour)] >= 0)
            continue;
        // A colour left undefined falls back to the channel of its own number. That fails if there
        // is no such channel or if it is the alpha, which must not be shown as a colour too.
        if (colour >= channels || colour == layout->alpha)
            return false;
        layout->colour[size_t(colour)] = colour;
    }
    if (layout->definitions.empty() && channels == colours + 1)
        layout->alpha = colours;
    return true;
}

// A sample of so many bits, signed or not, as eight bits.
inline uint eightBits(qint64 value, int bits, bool isSigned)
{
    // Up to 38 bits, the shifts and the product with 255 below stay well within 64 bits.
    if (bits < 1 || bits > 38)
        return 0;
    // Moves the signed range up to start at zero: for 8 bits, -128 becomes 0 and 0 becomes 128.
    if (isSigned)
        value += qint64(1) << (bits - 1);
    const qint64 top = (qint64(1) << bits) - 1;
    // Lossy decoding can overshoot the nominal range, and a value past it would come out above
    // 255.
    value = std::clamp<qint64>(value, 0, top);
    // Adding half of the divisor rounds to the nearest: a 12-bit 2048 gives (2048 * 255 + 2047) /
    // 4095 = 128, and a 1-bit 1 gives 255.
    return uint((value * 255 + top / 2) / top);
}

// The read position shared by the three stream callbacks. It does not own the bytes, which must
// outlive the stream.
struct StreamData
{
    const QByteArray* bytes;
    qint64 position = 0;
    // Whether OpenJPEG asked for bytes past the end.
    bool pastEnd = false;
};

OPJ_SIZE_T readBytes(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto* data = static_cast<StreamData*>(user);
    const qint64 left = data->bytes->size() - data->position;
    // Only a read that starts at the end counts as past it; one that merely gets fewer bytes than
    // it asked for does not. OpenJPEG takes -1 as the end of the stream.
    if (left <= 0) {
        data->pastEnd = true;
        return OPJ_SIZE_T(-1);
    }
    // The count is cut to what is left while still unsigned, so a huge request cannot turn
    // negative in the cast.
    const qint64 taken = std::min<qint64>(left, qint64(std::min<OPJ_SIZE_T>(count, OPJ_SIZE_T(left))));
    std::memcpy(buffer, data->bytes->constData() + data->position, size_t(taken));
    data->position += taken;
    return OPJ_SIZE_T(taken);
}

OPJ_OFF_T skipBytes(OPJ_OFF_T count, void* user)
{
    auto* data = static_cast<StreamData*>(user);
    // The position is held between 0 and the size, which keeps the pointer readBytes copies from
    // inside the array.
    const qint64 target = std::clamp<qint64>(data->position + count, 0, data->bytes->size());
    const qint64 skipped = target - data->position;
    data->position = target;
    return skipped;
}

OPJ_BOOL seekBytes(OPJ_OFF_T position, void* user)
{
    auto* data = static_cast<StreamData*>(user);
    // The size itself is a valid target: the next read then reports the end.
    if (position < 0 || position > data->bytes->size())
        return OPJ_FALSE;
    data->position = position;
    return OPJ_TRUE;
}

// The first error OpenJPEG reports, which names the cause; those after it say what failed
// because of it.
void keepError(const char* message, void* user)
{
    QString& kept = *static_cast<QString*>(user);
    // OpenJPEG ends its messages with a line break.
    if (kept.isEmpty())
        kept = QString::fromUtf8(message).trimmed();
}

void ignoreMessage(const char*, void*) {}

// The stream and the codec are both the same untyped handle to OpenJPEG.
struct StreamFree
{
    void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct CodecFree
{
    void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct ImageFree
{
    void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};
using StreamPointer = std::unique_ptr<opj_stream_t, StreamFree>;
using CodecPointer = std::unique_ptr<opj_codec_t, CodecFree>;
using ImagePointer = std::unique_ptr<opj_image_t, ImageFree>;

// A tile's samples laid into the picture, each pixel as the layout makes it.
void layTile(const opj_image_t& tile, const Layout& layout, qint64 originX, qint64 originY, QImage& image)
{
    const int channels = int(layout.channels.size());
    std::vector<uint> codes(static_cast<size_t>(channels));
    // The part of the tile that lies inside the picture, in the codestream's own coordinates,
    // whose origin need not be zero. With the origin at 0 and a width of 1000, a tile from 512 to
    // 1024 is laid from 512 up to 999.
    const qint64 left = std::max<qint64>(tile.x0, originX);
    const qint64 top = std::max<qint64>(tile.y0, originY);
    const qint64 right = std::min<qint64>(tile.x1, originX + image.width());
    const qint64 bottom = std::min<qint64>(tile.y1, originY + image.height());
    const bool alpha = layout.alpha >= 0;
    for (qint64 y = top; y < bottom; ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(int(y - originY)));
        for (qint64 x = left; x < right; ++x) {
            for (int c = 0; c < channels; ++c) {
                const Channel& channel = layout.channels[size_t(c)];
                const opj_image_comp_t& component = tile.comps[channel.component];
                // A channel whose component has no samples stays 0 instead of keeping the code of
                // the pixel before, as the buffer is reused.
                codes[size_t(c)] = 0;
                if (!component.data || component.w == 0 || component.h == 0 || component.dx == 0 || component.dy == 0)
                    continue;
                // Dividing by the component's step finds its sample, so a subsampled component is
                // repeated over its pixels: with a step of 2 and the component starting at 256, x
                // = 515 gives 257 - 256 = 1. The clamp covers odd edges: a tile from x = 5 has its
                // component start at 3, while 5 / 2 = 2 would give -1.
                const qint64 u = std::clamp<qint64>(x / component.dx - component.x0, 0, component.w - 1);
                const qint64 v = std::clamp<qint64>(y / component.dy - component.y0, 0, component.h - 1);
                const qint64 sample = component.data[v * component.w + u];
                if (channel.paletteColumn < 0) {
                    codes[size_t(c)] = eightBits(sample, int(component.prec), component.sgnd != 0);
                    continue;
                }
                const Palette& palette = layout.palette;
                // A sample beyond the palette takes its last entry, a negative one the first.
                const qint64 entry = std::clamp<qint64>(sample, 0, palette.entries - 1);
                const size_t column = size_t(channel.paletteColumn);
                qint64 value = palette.values[size_t(entry) * palette.bits.size() + column];
                // Undoes two's complement at the column's own width: in 8 bits, 240 is at least
                // 128 and becomes 240 - 256 = -16.
                if (palette.isSigned[column])
                    value = value >= (qint64(1) << (palette.bits[column] - 1)) ? value - (qint64(1) << palette.bits[column]) : value;
                codes[size_t(c)] = eightBits(value, palette.bits[column], palette.isSigned[column]);
            }
            const auto colour = [&](int i) { return codes[size_t(layout.colour[size_t(i)])]; };
            uint a = alpha ? codes[size_t(layout.alpha)] : 255u;
            uint red, green, blue;
            switch (layout.model) {
            case Model::Gray:
                red = green = blue = colour(0);
                break;
            case Model::Sycc: {
                // The chroma codes are centred on 128, so Cb and Cr of 128 leave a gray of the
                // luma. With Y 100, Cb 128 and Cr 228, red is 240, green 29 and blue 100. The 0.5
                // rounds, as the cast truncates.
                const double luma = colour(0), cb = double(colour(1)) - 128.0, cr = double(colour(2)) - 128.0;
                red = uint(std::clamp(luma + 1.402 * cr + 0.5, 0.0, 255.0));
                green = uint(std::clamp(luma - 0.344136 * cb - 0.714136 * cr + 0.5, 0.0, 255.0));
                blue = uint(std::clamp(luma + 1.772 * cb + 0.5, 0.0, 255.0));
                break;
            }
            case Model::Cmyk: {
                // Each ink and the black take light away in turn: cyan 51 with black 51 leaves
                // (204 * 204 + 127) / 255 = 163 of red.
                const uint white = 255 - colour(3);
                red = ((255 - colour(0)) * white + 127) / 255;
                green = ((255 - colour(1)) * white + 127) / 255;
                blue = ((255 - colour(2)) * white + 127) / 255;
                break;
            }
            default:
                red = colour(0);
                green = colour(1);
                blue = colour(2);
                break;
            }
            // QImage's ARGB32 holds straight colours, so the multiplication is undone: a colour of
            // 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128. Alpha 0 would divide by zero
            // and gives black; a colour above its alpha is held at 255.
            if (alpha && layout.premultiplied && a < 255) {
                const auto straight = [a](uint c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
                red = straight(red);
                green = straight(green);
                blue = straight(blue);
            }
            out[x - originX] = qRgba(int(red), int(green), int(blue), int(a));
        }
    }
}

} // namespace

QImage Jpeg2000Reader::read(const QByteArray& bytes, const CodecLibrary::SizeCheck& sizeCheck,
                            const CodecLibrary::CancelCheck& cancelled, CodecLibrary::Outcome& outcome)
{
    const bool jp2 = bytes.startsWith(jp2Signature);
    // A box that claims more than the file holds: the file was cut.
    if (jp2 && !FileBoxes::walk(bytes, 0, bytes.size(), [](const QByteArray&, qint64, qint64) { return true; })) {
        outcome.problem = Problem::CutShort;
        return QImage();
    }
    // A bare codestream has no boxes and goes on with these defaults, which assignRoles adapts to
    // its component count.
    Layout layout;
    if (jp2 && !readHeaderBoxes(bytes, &layout, outcome))
        return QImage();

    // Declared before the stream, so that it is destroyed after it: the stream keeps a pointer to
    // it.
    StreamData data { &bytes, 0 };
    const StreamPointer stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
    const CodecPointer codec(opj_create_decompress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
    if (!stream || !codec) {
        outcome.problem = Problem::Failed;
        outcome.text = QStringLiteral("Memory allocation failed");
        return QImage();
    }
    // No free function is given, since the data lives on this stack frame.
    opj_stream_set_user_data(stream.get(), &data, nullptr);
    opj_stream_set_user_data_length(stream.get(), OPJ_UINT64(bytes.size()));
    opj_stream_set_read_function(stream.get(), &readBytes);
    opj_stream_set_skip_function(stream.get(), &skipBytes);
    opj_stream_set_seek_function(stream.get(), &seekBytes);
    QString error;
    opj_set_error_handler(codec.get(), &keepError, &error);
    opj_set_warning_handler(codec.get(), &ignoreMessage, nullptr);
    opj_set_info_handler(codec.get(), &ignoreMessage, nullptr);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    // The layout is applied here, alike for every tile.
    parameters.flags |= OPJ_DPARAMETERS_IGNORE_PCLR_CMAP_CDEF_FLAG;
    // Reads pastEnd and the kept error at the moment it is called. Running past the end matters
    // only here, once decoding has failed; a picture that decodes is not refused for it.
    const auto failed = [&]() {
        outcome.problem = data.pastEnd ? Problem::CutShort : Problem::Failed;
        outcome.text = error.isEmpty() ? QStringLiteral("The JPEG 2000 codestream could not be decoded.") : error;
        return QImage();
    };
    opj_image_t* rawHeader = nullptr;
    // The order matters to OpenJPEG: the threads are set after the decoder's setup and before the
    // header is read.
    if (!opj_setup_decoder(codec.get(), &parameters) || !opj_codec_set_threads(codec.get(), 1)
        || !opj_read_header(stream.get(), codec.get(), &rawHeader))
        return failed();
    const ImagePointer header(rawHeader);
    // An empty area would also make the division by the pixel count below meaningless.
    if (!header || header->numcomps == 0 || header->x1 <= header->x0 || header->y1 <= header->y0)
        return failed();
    // Has to come before the image is made, as whether there is an alpha decides its format.
    if (!assignRoles(&layout, int(header->numcomps))) {
        outcome.problem = Problem::Unsupported;
        outcome.kind = Kind::ComponentLayout;
        return QImage();
    }

    opj_codestream_info_v2_t* info = opj_get_cstr_info(codec.get());
    if (!info)
        return failed();
    // The tile grid is copied out, so that the info can be freed before any of the returns below.
    const qint64 tilesAcross = info->tw;
    const qint64 tilesDown = info->th;
    const qint64 tileArea = qint64(info->tdx) * info->tdy;
    opj_destroy_cstr_info(&info);
    const qint64 width = qint64(header->x1) - header->x0;
    const qint64 height = qint64(header->y1) - header->y0;
    // The picture at four bytes a pixel, and a tile's components as OpenJPEG decodes them (its
    // own copy of them beside), four bytes a sample, spread over the picture's pixels.
    // In floating point: the sides may reach 2^32 each.
    const double pixels = double(width) * double(height);
    // The 8 is four bytes a sample, held twice. A tile larger than the picture counts only as the
    // picture's size.
    const double tileBytes = std::min(double(tileArea), pixels) * double(header->numcomps) * 8;
    // Three components in a single tile give 3 * 8 + 4 = 28 bytes a pixel. With tiles of a
    // sixteenth of the picture, 24 / 16 = 1.5 is rounded up to 2, giving 6.
    const qint64 pixelBytes = 4 + qint64(std::min(std::ceil(tileBytes / pixels), double(1 << 24)));
    // Asked before the image is allocated and before any tile is decoded, so a refused size costs
    // only the header.
    if (sizeCheck && !sizeCheck(width, height, pixelBytes)) {
        outcome.problem = Problem::Refused;
        return QImage();
    }
    QImage image(int(width), int(height), layout.alpha >= 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) {
        outcome.problem = Problem::Failed;
        outcome.text = QStringLiteral("Memory allocation failed");
        return image;
    }
    image.fill(0);
    // Step, depth and sign are all that is copied from the header; the width and height stay zero,
    // as they differ from tile to tile.
    std::vector<opj_image_cmptparm_t> parts(header->numcomps);
    for (OPJ_UINT32 c = 0; c < header->numcomps; ++c) {
        parts[c] = {};
        parts[c].dx = header->comps[c].dx;
        parts[c].dy = header->comps[c].dy;
        parts[c].prec = header->comps[c].prec;
        parts[c].sgnd = header->comps[c].sgnd;
    }
    for (qint64 index = 0; index < tilesAcross * tilesDown; ++index) {
        if (cancelled && cancelled()) {
            outcome.problem = Problem::Cancelled;
            return QImage();
        }
        // A tile of its own each time: OpenJPEG sizes it to the tile it decodes into it.
        const ImagePointer tile(opj_image_tile_create(header->numcomps, parts.data(), header->color_space));
        if (!tile)
            return failed();
        tile->x0 = header->x0;
        tile->y0 = header->y0;
        tile->x1 = header->x1;
        tile->y1 = header->y1;
        // One tile that fails refuses the whole picture; the tiles already laid are dropped with
        // the image.
        if (!opj_get_decoded_tile(codec.get(), stream.get(), tile.get(), OPJ_UINT32(index)))
            return failed();
        layTile(*tile, layout, header->x0, header->y0, image);
    }
    // This only labels the pixels and changes no values, so it can wait until all tiles are laid.
    image.setColorSpace(layout.space);
    return image;
}
