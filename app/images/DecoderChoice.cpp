#include "images/DecoderChoice.h"

#include "images/BmpDecoder.h"
#include "images/DdsDecoder.h"
#include "images/FileBoxes.h"
#include "images/GrayTgaDecoder.h"
#include "images/IconDecoder.h"
#include "images/PcxDecoder.h"
#include "images/RadianceDecoder.h"
#include "reading/HeaderBytes.h"
#include "reading/TiffHeader.h"

#include <QHash>
#include <QList>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <limits>

#include <optional>

namespace {

const Error::Code imgkindunsupportederr = Error::_registerErrorMessage(
    "imgkindunsupportederr", TrString("ErrorMessage", "This kind of %0 image cannot be shown: %1."));

// Whether a 16-bit gray or RGB PNG carries a transparent colour: Qt's reader shows such RGB files in
// stripes with the wrong pixels transparent, while the image library reads both right.
bool isSixteenBitPngWithTransparentColour(const QByteArray& bytes)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.startsWith(signature) || bytes.mid(12, 4) != "IHDR")
        return false;
    const std::optional<quint64> depth = unsignedAt(bytes, 24, 1, true);
    const std::optional<quint64> colourType = unsignedAt(bytes, 25, 1, true);
    if (depth != 16u || (colourType != 0u && colourType != 2u))
        return false;
    // The transparent colour comes before the pixel data.
    for (qint64 chunk = 8; chunk + 8 <= bytes.size();) {
        const std::optional<quint64> length = unsignedAt(bytes, chunk, 4, true);
        const QByteArray type = bytes.mid(chunk + 4, 4);
        if (type == "tRNS")
            return true;
        if (!length || type == "IDAT" || type == "IEND")
            return false;
        chunk += 12 + qint64(*length);
    }
    return false;
}

DecoderChoice tiffChoice(const QByteArray& bytes)
{
    DecoderChoice choice;
    const std::optional<TiffHeader> header = TiffHeader::read(bytes);
    if (!header)
        return choice;
    // Old-style JPEG: the library has the pixels turned into RGB but takes them for YCbCr, which
    // would turn them green and magenta. Put right, they stay with the reader of every other TIFF.
    if (header->compression == 6) {
        choice.decoder = DecoderChoice::Library;
        choice.reading.rgbTakenForYcbcr = true;
        return choice;
    }
    // The library mixes up one-bit gray and alpha, whichever of white and black is zero, and Qt's
    // reader has none of it.
    if ((header->photometric == 0 || header->photometric == 1) && header->bitsPerSample == 1
        && header->samplesPerPixel > 1) {
        choice.decoder = DecoderChoice::Refused;
        const TrString reason = TrString("ErrorMessage", "1-bit gray with alpha");
        choice.refusal = DecoderChoice::unsupported(QStringLiteral("TIFF"), reason);
        return choice;
    }
    // White as zero: the library reads some depths as the negative (2 and 4 bits, and gray with
    // alpha at any depth). It reads black as zero right at every depth, and inverting that gray
    // is what white as zero means: so it reads the file told it is black as zero, and inverts.
    if (header->photometric != 0)
        return choice;
    // One-bit fax pages and their like Qt's reader reads right, in a fraction of the time the
    // library takes with the rewrite and inversion below, which stay for a file Qt fails on.
    choice.decoder = header->bitsPerSample == 1 && header->samplesPerPixel == 1 ? DecoderChoice::QtReader
                                                                                : DecoderChoice::Library;
    choice.qtFormat = "tiff";
    if (header->photometricPosition < 0 || header->photometricPosition > bytes.size() - header->photometricSize)
        return DecoderChoice();
    choice.reading.bytes = bytes;
    char* value = choice.reading.bytes.data() + header->photometricPosition;
    if (header->photometricSize == 2)
        header->bigEndian ? qToBigEndian<quint16>(1, value) : qToLittleEndian<quint16>(1, value);
    else if (header->photometricSize == 4)
        header->bigEndian ? qToBigEndian<quint32>(1, value) : qToLittleEndian<quint32>(1, value);
    else
        header->bigEndian ? qToBigEndian<quint64>(1, value) : qToLittleEndian<quint64>(1, value);
    choice.reading.inverted = true;
    return choice;
}

bool namedTga(const QString& formatHint)
{
    for (const char* name : { "TGA", "ICB", "VDA", "VST" }) {
        if (formatHint.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// True-colour TGA files that the library misreads, rewritten into the form it reads right: a colour
// map that true-colour pixels do not use is dropped (the library would take it for part of the
// pixels), and alpha bits that the file's own extension area calls undefined (attributes type 0
// to 2 in a 16-bit file) are no longer announced (the library would make the picture invisible).
DecoderChoice tgaChoice(const QByteArray& bytes, const QString& formatHint)
{
    DecoderChoice choice;
    constexpr qint64 headerSize = 18;
    constexpr qint64 footerSize = 26;
    if (!namedTga(formatHint) || bytes.size() < headerSize)
        return choice;
    const quint64 idLength = *unsignedAt(bytes, 0, 1, false);
    const quint64 mapType = *unsignedAt(bytes, 1, 1, false);
    const quint64 imageType = *unsignedAt(bytes, 2, 1, false);
    const quint64 mapLength = *unsignedAt(bytes, 5, 2, false);
    const quint64 mapBits = *unsignedAt(bytes, 7, 1, false);
    const quint64 pixelBits = *unsignedAt(bytes, 16, 1, false);
    const quint64 descriptor = *unsignedAt(bytes, 17, 1, false);
    if (imageType != 2 && imageType != 10)
        return choice;
    const qint64 mapSize = mapType == 1 ? qint64(mapLength * ((mapBits + 7) / 8)) : 0;
    const qint64 mapStart = headerSize + qint64(idLength);
    const bool unusedMap = mapSize > 0 && mapStart + mapSize <= bytes.size();

    bool undefinedAlpha = false;
    qint64 extension = 0;
    // A footer counts only after the header and the map: one inside a map that is dropped would be
    // dropped with it, and its offsets written before the bytes that are left.
    const qint64 footerStart = bytes.size() - footerSize;
    if (footerStart >= headerSize && (!unusedMap || footerStart >= mapStart + mapSize)
        && bytes.endsWith(QByteArray("TRUEVISION-XFILE.\0", 18))) {
        extension = qint64(*unsignedAt(bytes, footerStart, 4, false));
        const std::optional<quint64> attributes = unsignedAt(bytes, extension + 494, 1, false);
        undefinedAlpha = extension >= headerSize && (pixelBits == 15 || pixelBits == 16) && (descriptor & 0x0f) != 0
            && attributes && *attributes <= 2 && extension + 495 <= bytes.size() - footerSize;
    }
    if (!unusedMap && !undefinedAlpha)
        return choice;

    choice.decoder = DecoderChoice::Library;
    QByteArray rewritten = bytes;
    if (undefinedAlpha)
        rewritten[17] = char(descriptor & 0xf0);
    if (unusedMap) {
        rewritten.remove(mapStart, mapSize);
        rewritten[1] = 0;
        std::fill(rewritten.begin() + 3, rewritten.begin() + 8, '\0');
        // The footer's offsets point past the map that went.
        if (extension > 0 && rewritten.size() - footerSize >= headerSize) {
            char* footer = rewritten.data() + rewritten.size() - footerSize;
            for (int field = 0; field < 2; ++field) {
                const quint32 offset = qFromLittleEndian<quint32>(footer + 4 * field);
                if (offset >= quint32(mapStart + mapSize))
                    qToLittleEndian<quint32>(offset - quint32(mapSize), footer + 4 * field);
            }
        }
    }
    choice.reading.bytes = rewritten;
    return choice;
}

// The brands of the ISO base media files that hold HEIF pictures (HEIC and AVIF among them).
bool isHeifBrand(const QByteArray& brand)
{
    static const QList<QByteArray> brands { "heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "mif2",
                                            "msf1", "miaf", "avif", "avis" };
    return brands.contains(brand);
}

// The brands a file's type box names, the major one first; empty for bytes that start otherwise.
QList<QByteArray> brandsOf(const QByteArray& bytes)
{
    QList<QByteArray> brands;
    const std::optional<quint64> length = FileBoxes::bigEndianAt(bytes, 0, 4);
    if (!length || bytes.mid(4, 4) != "ftyp" || *length < 16 || *length > quint64(bytes.size()))
        return brands;
    brands.append(bytes.mid(8, 4));
    for (qint64 at = 16; at + 4 <= qint64(*length); at += 4)
        brands.append(bytes.mid(at, 4));
    return brands;
}

// What a HEIF file's primary item is: its type, and the compression its properties name.
struct HeifPrimary
{
    QByteArray type;
    QByteArray compression;
};

// Reads the primary item of a HEIF file's meta box: its type from the item information, and for
// the uncompressed codec the compression its associated properties name. Empty where the boxes
// do not say.
HeifPrimary heifPrimaryOf(const QByteArray& bytes)
{
    HeifPrimary primary;
    qint64 meta = -1;
    qint64 metaEnd = -1;
    FileBoxes::walk(bytes, 0, bytes.size(), [&](const QByteArray& type, qint64 payload, qint64 end) {
        if (type != "meta")
            return true;
        // A full box: its version and flags come first.
        meta = payload + 4;
        metaEnd = end;
        return false;
    });
    if (meta < 0)
        return primary;
    std::optional<quint64> primaryId;
    QHash<quint64, QByteArray> types;
    QList<QByteArray> properties;
    QList<QPair<qint64, qint64>> propertyPlaces;
    QHash<quint64, QList<int>> associations;
    const auto fullBoxVersion = [&bytes](qint64 payload) { return FileBoxes::bigEndianAt(bytes, payload, 1).value_or(0); };
    FileBoxes::walk(bytes, meta, metaEnd, [&](const QByteArray& type, qint64 payload, qint64 end) {
        const quint64 version = fullBoxVersion(payload);
        if (type == "pitm") {
            primaryId = FileBoxes::bigEndianAt(bytes, payload + 4, version == 0 ? 2 : 4);
        } else if (type == "iinf") {
            const qint64 entries = payload + 4 + (version == 0 ? 2 : 4);
            FileBoxes::walk(bytes, entries, end, [&](const QByteArray& entry, qint64 at, qint64) {
                const quint64 entryVersion = fullBoxVersion(at);
                if (entry != "infe" || entryVersion < 2)
                    return true;
                const int idSize = entryVersion == 2 ? 2 : 4;
                const std::optional<quint64> id = FileBoxes::bigEndianAt(bytes, at + 4, idSize);
                const qint64 typeAt = at + 4 + idSize + 2;
                if (id && typeAt + 4 <= end)
                    types.insert(*id, bytes.mid(typeAt, 4));
                return true;
            });
        } else if (type == "iprp") {
            FileBoxes::walk(bytes, payload, end, [&](const QByteArray& child, qint64 at, qint64 childEnd) {
                if (child == "ipco") {
                    FileBoxes::walk(bytes, at, childEnd, [&](const QByteArray& property, qint64 propertyAt, qint64 propertyEnd) {
                        properties.append(property);
                        propertyPlaces.append({ propertyAt, propertyEnd });
                        return true;
                    });
                } else if (child == "ipma") {
                    const quint64 mapVersion = fullBoxVersion(at);
                    const bool wide = (FileBoxes::bigEndianAt(bytes, at + 3, 1).value_or(0) & 1) != 0;
                    const quint64 count = FileBoxes::bigEndianAt(bytes, at + 4, 4).value_or(0);
                    qint64 position = at + 8;
                    for (quint64 i = 0; i < count && position < childEnd; ++i) {
                        const std::optional<quint64> id = FileBoxes::bigEndianAt(bytes, position, mapVersion < 1 ? 2 : 4);
                        position += mapVersion < 1 ? 2 : 4;
                        const std::optional<quint64> associated = FileBoxes::bigEndianAt(bytes, position++, 1);
                        if (!id || !associated)
                            break;
                        for (quint64 a = 0; a < *associated && position < childEnd; ++a) {
                            const std::optional<quint64> value = FileBoxes::bigEndianAt(bytes, position, wide ? 2 : 1);
                            position += wide ? 2 : 1;
                            if (value)
                                associations[*id].append(int(*value & (wide ? 0x7fff : 0x7f)));
                        }
                    }
                }
                return true;
            });
        }
        return true;
    });
    if (!primaryId)
        return primary;
    primary.type = types.value(*primaryId);
    for (const int index : associations.value(*primaryId)) {
        if (index >= 1 && index <= properties.size() && properties.at(index - 1) == "cmpC") {
            // A full box: the compression's four letters after its version and flags.
            primary.compression = bytes.mid(propertyPlaces.at(index - 1).first + 4, 4);
        }
    }
    return primary;
}

// HEIF, HEIC and AVIF files go to libheif; a primary picture of a codec the Debian build of
// libheif does not have is refused, saying which.
DecoderChoice heifChoice(const QByteArray& bytes)
{
    DecoderChoice choice;
    const QList<QByteArray> brands = brandsOf(bytes);
    if (std::none_of(brands.begin(), brands.end(), isHeifBrand))
        return choice;
    const bool avif = brands.contains("avif") || brands.contains("avis");
    const bool heic = std::any_of(brands.begin(), brands.end(), [](const QByteArray& brand) {
        return brand.startsWith("hei") || brand.startsWith("hev");
    });
    const HeifPrimary primary = heifPrimaryOf(bytes);
    choice.decoder = DecoderChoice::Heif;
    choice.format = primary.type == "av01" || (avif && primary.type != "hvc1") ? QStringLiteral("AVIF")
        : primary.type == "hvc1" || heic                                       ? QStringLiteral("HEIC")
                                                                               : QStringLiteral("HEIF");
    static const QList<QByteArray> decoded { "hvc1", "av01", "grid", "iden", "iovl" };
    if (primary.type.isEmpty() || decoded.contains(primary.type))
        return choice;
    choice.decoder = DecoderChoice::Refused;
    TrString reason;
    if (primary.type == "unci" && primary.compression.isEmpty()) {
        reason = TrString("ErrorMessage", "uncompressed pictures");
    } else if (primary.type == "unci") {
        static const QHash<QByteArray, QString> compressions { { "brot", QStringLiteral("brotli") },
                                                               { "defl", QStringLiteral("deflate") },
                                                               { "zlib", QStringLiteral("zlib") } };
        reason = TrString("ErrorMessage", "%1 compression")
                     .arg(compressions.value(primary.compression, QString::fromLatin1(primary.compression)));
    } else {
        static const QHash<QByteArray, QString> codecs { { "j2k1", QStringLiteral("JPEG 2000") },
                                                         { "jpeg", QStringLiteral("JPEG") },
                                                         { "avc1", QStringLiteral("H.264") },
                                                         { "vvc1", QStringLiteral("H.266") },
                                                         { "evc1", QStringLiteral("EVC") } };
        reason = TrString("ErrorMessage", "pictures coded as %1")
                     .arg(codecs.value(primary.type, QString::fromLatin1(primary.type)));
    }
    choice.refusal = DecoderChoice::unsupported(choice.format, reason);
    return choice;
}

// The formats whose files name themselves in their first bytes and that the library made for
// each, or a decoder of our own, reads: OpenEXR, JPEG 2000 (a JP2 or JPX file, or a bare
// codestream), Radiance.
DecoderChoice signedFormatChoice(const QByteArray& bytes)
{
    DecoderChoice choice;
    if (bytes.startsWith(QByteArray("\x76\x2f\x31\x01", 4))) {
        choice.decoder = DecoderChoice::Exr;
        choice.format = QStringLiteral("EXR");
    } else if (bytes.startsWith(QByteArray("\x00\x00\x00\x0cjP  \r\n\x87\n", 12))) {
        choice.decoder = DecoderChoice::Jpeg2000;
        choice.format = QStringLiteral("JP2");
    } else if (bytes.startsWith(QByteArray("\xff\x4f\xff\x51", 4))) {
        choice.decoder = DecoderChoice::Jpeg2000;
        choice.format = QStringLiteral("J2K");
    } else if (RadianceDecoder::takes(bytes)) {
        choice.decoder = DecoderChoice::Radiance;
        choice.format = QStringLiteral("HDR");
    }
    return choice;
}

// X11's pictures, which Qt reads and the image library here is not let read.
DecoderChoice x11Choice(const QByteArray& bytes)
{
    DecoderChoice choice;
    const QByteArray firstLine = bytes.left(bytes.indexOf('\n') < 0 ? 256 : bytes.indexOf('\n'));
    if (bytes.startsWith("/* XPM */"))
        choice.qtFormat = "xpm";
    else if (firstLine.startsWith("#define") && firstLine.contains("_width"))
        choice.qtFormat = "xbm";
    if (!choice.qtFormat.isEmpty())
        choice.decoder = DecoderChoice::QtReader;
    return choice;
}

// PSD files whose merged picture keeps its transparency in its first extra channel, as a block of
// their layer section says (Mtrn, Mt16 or Mt32, which files of 16 and 32 bits write beside their
// layers' block) rather than a negative layer count: the library takes that channel for alpha
// only under a negative count, and otherwise shows the picture matted on white, as the file
// stores it. Rewritten with a layer section of one empty layer under a negative count; only the
// merged picture is read.
DecoderChoice psdChoice(const QByteArray& bytes)
{
    DecoderChoice choice;
    const std::optional<quint64> version = unsignedAt(bytes, 4, 2, true);
    const std::optional<quint64> mode = unsignedAt(bytes, 24, 2, true);
    if (!bytes.startsWith("8BPS") || !version || (*version != 1 && *version != 2) || !mode)
        return choice;
    // Gray, RGB and CMYK, with their colour channels.
    const int colours = *mode == 1 ? 1 : *mode == 3 ? 3 : *mode == 4 ? 4 : 0;
    const std::optional<quint64> channels = unsignedAt(bytes, 12, 2, true);
    if (colours == 0 || !channels || *channels <= quint64(colours))
        return choice;
    const int lengthSize = *version == 2 ? 8 : 4;
    // The colour mode data and the image resources come first.
    qint64 at = 26;
    for (int section = 0; section < 2; ++section) {
        const std::optional<quint64> length = unsignedAt(bytes, at, 4, true);
        if (!length || *length > quint64(bytes.size() - at - 4))
            return choice;
        at += 4 + qint64(*length);
    }
    const qint64 sectionStart = at;
    const std::optional<quint64> sectionLength = unsignedAt(bytes, at, lengthSize, true);
    if (!sectionLength || *sectionLength > quint64(bytes.size() - at - lengthSize))
        return choice;
    const qint64 sectionEnd = at + lengthSize + qint64(*sectionLength);
    const QByteArray section = bytes.mid(sectionStart, sectionEnd - sectionStart);
    // A negative layer count, in the layer information or in a block of 16 or 32 bits' layers,
    // already says so.
    const auto negativeCountAt = [&section](qint64 countAt) {
        const std::optional<quint64> count = unsignedAt(section, countAt, 2, true);
        return count && qint16(*count) < 0;
    };
    const std::optional<quint64> layerInfoLength = unsignedAt(section, lengthSize, lengthSize, true);
    if (layerInfoLength && *layerInfoLength >= 2 && negativeCountAt(2 * lengthSize))
        return choice;
    bool mergedTransparency = false;
    for (const char* signature : { "8BIM", "8B64" }) {
        for (const char* key : { "Lr16", "Lr32" }) {
            const qint64 block = section.indexOf(QByteArray(signature).append(key));
            if (block >= 0 && negativeCountAt(block + 8 + lengthSize))
                return choice;
        }
        for (const char* key : { "Mtrn", "Mt16", "Mt32" })
            mergedTransparency = mergedTransparency || section.contains(QByteArray(signature).append(key));
    }
    if (!mergedTransparency)
        return choice;

    const auto bigEndian = [](quint64 value, int size) {
        QByteArray field(size, '\0');
        for (int i = size - 1; i >= 0; --i, value >>= 8)
            field[i] = char(value & 0xff);
        return field;
    };
    // One layer of no pixels: its bounds empty, its channels the transparency and the colours,
    // each holding only its compression field.
    QByteArray layerInfo = bigEndian(quint16(-1), 2) + QByteArray(16, '\0') + bigEndian(quint64(colours + 1), 2);
    for (int channel = -1; channel < colours; ++channel)
        layerInfo += bigEndian(quint16(channel), 2) + bigEndian(2, lengthSize);
    layerInfo += QByteArray("8BIMnorm\xff\0\0\0", 12) + bigEndian(12, 4) + QByteArray(12, '\0');
    layerInfo += QByteArray(2 * (colours + 1), '\0');
    QByteArray rewritten = bigEndian(quint64(layerInfo.size()), lengthSize) + layerInfo + QByteArray(4, '\0');
    rewritten = bigEndian(quint64(rewritten.size()), lengthSize) + rewritten;
    choice.decoder = DecoderChoice::Library;
    choice.reading.bytes = bytes.left(sectionStart) + rewritten + bytes.mid(sectionEnd);
    return choice;
}

// A refusal of a kind of the format, saying which.
DecoderChoice refusedKind(const QString& format, const TrString& reason)
{
    DecoderChoice choice;
    choice.decoder = DecoderChoice::Refused;
    choice.refusal = DecoderChoice::unsupported(format, reason);
    return choice;
}

// A four-character code as its letters where they are printable, else as its number.
QString fourCcName(quint32 code)
{
    QString name;
    for (int shift = 0; shift < 32; shift += 8) {
        const char c = char((code >> shift) & 0xff);
        if (c < 0x20 || c > 0x7e)
            return QString::number(code);
        name.append(QLatin1Char(c));
    }
    return name.trimmed();
}

// DDS: uncompressed pixels go to the decoder of our own, which reads them from the header's bit
// masks; DXT1, DXT3 and DXT5 to the image library, which reads them right (also when a DX10
// header names them, which it does not read: they are given to it under the older header). Every
// other kind is refused, saying which, before the library calls it an unsupported type.
DecoderChoice ddsChoice(const QByteArray& bytes)
{
    DecoderChoice choice;
    const DdsDecoder::Header header = DdsDecoder::header(bytes);
    if (!header.valid)
        return choice;
    const QString format = QStringLiteral("DDS");
    if (DdsDecoder::takes(bytes)) {
        choice.decoder = DecoderChoice::Dds;
        return choice;
    }
    const TrString floating = TrString("ErrorMessage", "floating-point pixels");
    const auto compression = [&format](const QString& name) {
        return refusedKind(format, TrString("ErrorMessage", "%1 compression").arg(name));
    };
    if (header.dxgiFormat >= 0) {
        const qint64 dxgi = header.dxgiFormat;
        const char* legacy = dxgi >= 70 && dxgi <= 72 ? "DXT1" : dxgi >= 73 && dxgi <= 75 ? "DXT3"
            : dxgi >= 76 && dxgi <= 78                                                   ? "DXT5"
                                                                                         : nullptr;
        if (legacy) {
            choice.decoder = DecoderChoice::Library;
            choice.reading.bytes = bytes.left(128) + bytes.mid(148);
            qToLittleEndian<quint32>(DdsDecoder::hasFourCc, choice.reading.bytes.data() + 80);
            std::copy(legacy, legacy + 4, choice.reading.bytes.data() + 84);
            return choice;
        }
        static const QHash<qint64, QString> blocks { { 79, QStringLiteral("BC4") }, { 80, QStringLiteral("BC4") },
                                                     { 81, QStringLiteral("BC4") }, { 82, QStringLiteral("BC5") },
                                                     { 83, QStringLiteral("BC5") }, { 84, QStringLiteral("BC5") },
                                                     { 94, QStringLiteral("BC6H") }, { 95, QStringLiteral("BC6H") },
                                                     { 96, QStringLiteral("BC6H") }, { 97, QStringLiteral("BC7") },
                                                     { 98, QStringLiteral("BC7") }, { 99, QStringLiteral("BC7") } };
        if (blocks.contains(dxgi))
            return compression(blocks.value(dxgi));
        static const QList<qint64> floats { 1, 2, 3, 5, 6, 9, 10, 15, 16, 17, 19, 20, 21, 22, 26, 33, 34, 39, 40, 41, 53, 54, 67 };
        if (floats.contains(dxgi))
            return refusedKind(format, floating);
        return refusedKind(format, TrString("ErrorMessage", "pixel format %1").arg(QStringLiteral("DXGI %1").arg(dxgi)));
    }
    if (header.pixelFlags & DdsDecoder::hasFourCc) {
        for (const char* read : { "DXT1", "DXT3", "DXT5" }) {
            if (header.fourCc == qFromLittleEndian<quint32>(read))
                return choice;
        }
        // Direct3D's numbered formats: 16 bits a channel, and floating point.
        if (header.fourCc == 36 || header.fourCc == 110)
            return refusedKind(format, TrString("ErrorMessage", "16 bits a channel"));
        if (header.fourCc >= 111 && header.fourCc <= 116)
            return refusedKind(format, floating);
        const QString name = fourCcName(header.fourCc);
        const bool blockCompressed = name.startsWith(QLatin1String("DXT")) || name.startsWith(QLatin1String("ATI"))
            || name.startsWith(QLatin1String("BC"));
        if (blockCompressed)
            return compression(name);
        return refusedKind(format, TrString("ErrorMessage", "pixel format %1").arg(name));
    }
    if (header.pixelFlags & DdsDecoder::paletteIndexed)
        return refusedKind(format, TrString("ErrorMessage", "indexed colours"));
    if (header.pixelFlags & DdsDecoder::yuv)
        return refusedKind(format, TrString("ErrorMessage", "YUV pixels"));
    return refusedKind(format, TrString("ErrorMessage", "pixels of %1 bits").arg(header.bitsPerPixel));
}

// PCX of one bit a pixel, which the library shows inverted.
DecoderChoice pcxChoice(const QByteArray& bytes)
{
    DecoderChoice choice;
    if (PcxDecoder::takes(bytes))
        choice.decoder = DecoderChoice::Pcx;
    return choice;
}

// XCF: the image library reads files of the first format versions (0 to 3) whose layers are
// compressed by runs, in RGB or gray, with transparency; it calls the rest a failed memory
// allocation or pixel data cut short, or shows layers without transparency as invisible. Those
// are refused from the header, saying what the library lacks.
DecoderChoice xcfChoice(const QByteArray& bytes)
{
    DecoderChoice choice;
    if (!bytes.startsWith("gimp xcf ") || bytes.size() < 26)
        return choice;
    const QString format = QStringLiteral("XCF");
    const QByteArray tag = bytes.mid(9, 4);
    bool numbered = false;
    const int version = tag == "file" ? 0 : tag.startsWith('v') ? tag.mid(1).toInt(&numbered) : -1;
    if (version < 0 || (version > 0 && !numbered))
        return choice;
    const quint64 baseType = *unsignedAt(bytes, 22, 4, true);
    if (baseType == 2)
        return refusedKind(format, TrString("ErrorMessage", "indexed colours"));
    qint64 at = 26;
    if (version >= 4) {
        const std::optional<quint64> precision = unsignedAt(bytes, 26, 4, true);
        if (!precision)
            return choice;
        // Versions 4 to 6 number the precisions from 0, later ones by hundreds.
        const quint64 kind = version == 4 ? std::array<quint64, 5> { 1, 2, 3, 5, 6 }.at(std::min<quint64>(*precision, 4))
                                          : *precision / 100;
        if (kind == 2 || kind == 3)
            return refusedKind(format, TrString("ErrorMessage", "%1 bits a channel").arg(kind == 2 ? 16 : 32));
        if (kind >= 5)
            return refusedKind(format, TrString("ErrorMessage", "floating-point pixels"));
        at += 4;
    }
    // The image's properties, up to their end: the compression of the layers among them.
    quint64 compression = 0;
    for (int property = 0; property < 10000; ++property) {
        const std::optional<quint64> type = unsignedAt(bytes, at, 4, true);
        const std::optional<quint64> length = unsignedAt(bytes, at + 4, 4, true);
        if (!type || !length || *length > quint64(bytes.size()))
            return choice;
        if (*type == 17)
            compression = unsignedAt(bytes, at + 8, 1, true).value_or(0);
        at += 8 + qint64(*length);
        if (*type == 0)
            break;
    }
    if (compression == 2)
        return refusedKind(format, TrString("ErrorMessage", "%1 compression").arg(QStringLiteral("zlib")));
    if (compression == 3)
        return refusedKind(format, TrString("ErrorMessage", "%1 compression").arg(QStringLiteral("fractal")));
    if (version >= 4)
        return refusedKind(format, TrString("ErrorMessage", "files of format version %1").arg(version));
    if (compression == 0)
        return refusedKind(format, TrString("ErrorMessage", "uncompressed layers"));
    // Each layer's type: RGB, gray and indexed without transparency are 0, 2 and 4.
    for (int layer = 0; layer < 10000; ++layer, at += 4) {
        const std::optional<quint64> pointer = unsignedAt(bytes, at, 4, true);
        if (!pointer || *pointer == 0)
            break;
        const std::optional<quint64> type = unsignedAt(bytes, qint64(*pointer) + 8, 4, true);
        if (type && *type % 2 == 0)
            return refusedKind(format, TrString("ErrorMessage", "layers without transparency"));
    }
    return choice;
}

// PSD kinds the image library calls a damaged header or too many channels: indexed colours and
// multichannel pictures, and more channels than the format allows.
DecoderChoice psdKindChoice(const QByteArray& bytes)
{
    DecoderChoice choice;
    const std::optional<quint64> version = unsignedAt(bytes, 4, 2, true);
    const std::optional<quint64> channels = unsignedAt(bytes, 12, 2, true);
    const std::optional<quint64> mode = unsignedAt(bytes, 24, 2, true);
    if (!bytes.startsWith("8BPS") || !version || (*version != 1 && *version != 2) || !mode || !channels)
        return choice;
    const QString format = QStringLiteral("PSD");
    if (*mode == 2)
        return refusedKind(format, TrString("ErrorMessage", "indexed colours"));
    if (*mode == 7)
        return refusedKind(format, TrString("ErrorMessage", "multichannel pictures"));
    if (*channels > 56)
        return refusedKind(format, TrString("ErrorMessage", "more than %1 channels").arg(56));
    return choice;
}

// Bitmaps are read by a decoder of our own (BmpDecoder): the library shifts narrow bit fields
// instead of scaling them, refuses files whose size field is off, and misses several kinds that
// valid files use. OS/2's Huffman 1D and RLE24, which mean bit fields and JPEG in Windows' header,
// no reader here has.
DecoderChoice bmpChoice(const QByteArray& bytes, const QString& formatHint)
{
    DecoderChoice choice;
    constexpr qint64 fileHeader = 14;
    if (!bytes.startsWith("BM"))
        return choice;
    const std::optional<quint64> headerSize = unsignedAt(bytes, fileHeader, 4, false);
    if (headerSize && *headerSize >= 20 && *headerSize <= 64 && *headerSize != 40 && *headerSize != 52
        && *headerSize != 56) {
        const std::optional<quint64> compression = unsignedAt(bytes, fileHeader + 16, 4, false);
        if (compression == 3u || compression == 4u) {
            choice.decoder = DecoderChoice::Refused;
            const TrString reason = compression == 3u ? TrString("ErrorMessage", "OS/2 Huffman 1D compression")
                                                      : TrString("ErrorMessage", "OS/2 RLE24 compression");
            choice.refusal = DecoderChoice::unsupported(QStringLiteral("BMP"), reason);
            return choice;
        }
    }
    if (BmpDecoder::takes(bytes) || formatHint.compare(QLatin1String("BMP"), Qt::CaseInsensitive) == 0)
        choice.decoder = DecoderChoice::Bmp;
    return choice;
}

} // namespace

DecoderChoice DecoderChoice::of(const QByteArray& bytes, const QString& formatHint)
{
    DecoderChoice choice;
    if (isSixteenBitPngWithTransparentColour(bytes)) {
        choice.decoder = Library;
        return choice;
    }
    if (GrayTgaDecoder::takes(bytes, formatHint)) {
        choice.decoder = GrayTga;
        return choice;
    }
    choice = tiffChoice(bytes);
    if (choice.decoder != Usual)
        return choice;
    choice = tgaChoice(bytes, formatHint);
    if (choice.decoder != Usual)
        return choice;
    choice = heifChoice(bytes);
    if (choice.decoder != Usual)
        return choice;
    choice = signedFormatChoice(bytes);
    if (choice.decoder != Usual)
        return choice;
    choice = x11Choice(bytes);
    if (choice.decoder != Usual)
        return choice;
    choice = psdKindChoice(bytes);
    if (choice.decoder != Usual)
        return choice;
    choice = psdChoice(bytes);
    if (choice.decoder != Usual)
        return choice;
    for (DecoderChoice (*kind)(const QByteArray&) : { &ddsChoice, &xcfChoice, &pcxChoice }) {
        choice = kind(bytes);
        if (choice.decoder != Usual)
            return choice;
    }
    // A colour-mapped TGA may start as an icon does; its name tells them apart.
    if (!namedTga(formatHint) && IconDecoder::takes(bytes)) {
        choice.decoder = Icon;
        return choice;
    }
    return bmpChoice(bytes, formatHint);
}

bool DecoderChoice::readsItself(const QByteArray& head)
{
    for (const DecoderChoice& choice : { heifChoice(head), signedFormatChoice(head), x11Choice(head), psdKindChoice(head),
                                         ddsChoice(head), xcfChoice(head), pcxChoice(head) }) {
        if (choice.decoder != Usual)
            return true;
    }
    return false;
}

Error DecoderChoice::unsupported(const QString& format, const TrString& reason)
{
    return Error(imgkindunsupportederr, { format, QVariant::fromValue(reason) });
}
