#include "reading/JpegOrientation.h"

#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>

// Named, not anonymous: the library compiles its sources in batches, whose anonymous namespaces
// would meet.
namespace jpegOrientation {

const QByteArrayView exifPrefix("Exif\0\0", 6);
const QByteArrayView xmpPrefix("http://ns.adobe.com/xap/1.0/\0", 29);

// The number a text starts with, as C's atoi reads it: after blanks, a sign and digits; 0 for none.
int leadingNumber(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    qint64 value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<qint64>(value * 10 + (text[i] - '0'), std::numeric_limits<int>::max());
    return int(negative ? -value : value);
}

// An Exif block's TIFF structure, every read checked against its end.
class Tiff
{
public:
    explicit Tiff(QByteArrayView bytes)
        : m_bytes(bytes)
        , m_bigEndian(bytes.startsWith("MM"))
    {
    }
    bool isValid() const { return (m_bytes.startsWith("MM") || m_bytes.startsWith("II")) && fits(0, 8) && read(2, 2) == 42; }
    bool fits(quint64 offset, quint64 length) const { return offset + length <= quint64(m_bytes.size()); }
    // Unsigned, of 1, 2 or 4 bytes; the caller checked that they fit.
    quint32 read(quint64 offset, int bytes) const
    {
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= quint32(uchar(m_bytes[qsizetype(offset) + i])) << (8 * (m_bigEndian ? bytes - 1 - i : i));
        return value;
    }
    QByteArrayView view(quint64 offset, quint64 length) const { return m_bytes.sliced(qsizetype(offset), qsizetype(length)); }

private:
    QByteArrayView m_bytes;
    bool m_bigEndian;
};

// The first value of an entry (its 12 bytes at entry) as a number, by its type.
int entryValue(const Tiff& tiff, quint64 entry)
{
    const quint32 type = tiff.read(entry + 2, 2);
    const quint32 count = tiff.read(entry + 4, 4);
    // Bytes a component takes, by type: BYTE, ASCII, SHORT, LONG, RATIONAL, SBYTE, UNDEFINED,
    // SSHORT, SLONG, SRATIONAL.
    static const int sizes[] = { 0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8 };
    if (type == 0 || type >= std::size(sizes) || count == 0)
        return 0;
    const quint64 length = quint64(sizes[type]) * count;
    const quint64 at = length <= 4 ? entry + 8 : tiff.read(entry + 8, 4);
    if (!tiff.fits(at, length))
        return 0;
    switch (type) {
    case 1:
    case 7:
        return int(tiff.read(at, 1));
    case 6:
        return int(qint8(tiff.read(at, 1)));
    case 2:
        return leadingNumber(tiff.view(at, length));
    case 3:
        return int(tiff.read(at, 2));
    case 8:
        return int(qint16(tiff.read(at, 2)));
    case 4:
        return int(std::min<quint32>(tiff.read(at, 4), std::numeric_limits<int>::max()));
    case 9:
    case 5:
    case 10:
        // A fraction counts by its numerator, as its text "n/d" reads.
        return int(qint32(tiff.read(at, 4)));
    default:
        return 0;
    }
}

// The orientation tag of the directory at offset, or of one it points to, in the order of their
// entries. Each directory is walked once, so that directories pointing at each other end.
std::optional<int> findOrientation(const Tiff& tiff, quint64 offset, QSet<quint64>& walked)
{
    if (walked.contains(offset) || walked.size() >= 16 || !tiff.fits(offset, 2))
        return std::nullopt;
    walked.insert(offset);
    const quint32 entries = tiff.read(offset, 2);
    for (quint32 i = 0; i < entries; ++i) {
        const quint64 entry = offset + 2 + 12 * quint64(i);
        if (!tiff.fits(entry, 12))
            break;
        const quint32 tag = tiff.read(entry, 2);
        if (tag == 0x0112)
            return entryValue(tiff, entry);
        // The Exif, GPS and interoperability directories.
        if (tag == 0x8769 || tag == 0x8825 || tag == 0xA005) {
            if (const std::optional<int> found = findOrientation(tiff, tiff.read(entry + 8, 4), walked))
                return found;
        }
    }
    return std::nullopt;
}

std::optional<int> exifOrientation(QByteArrayView segment)
{
    const Tiff tiff(segment.sliced(exifPrefix.size()));
    if (!tiff.isValid())
        return std::nullopt;
    QSet<quint64> walked;
    return findOrientation(tiff, tiff.read(4, 4), walked);
}

// The tiff:Orientation element of the packet's descriptions: the first of each, the last
// description's winning. None in a packet that is not well-formed.
std::optional<int> xmpOrientation(QByteArrayView segment)
{
    QXmlStreamReader xml(segment.sliced(xmpPrefix.size()).toByteArray());
    xml.setNamespaceProcessing(false);
    static const QLatin1StringView path[] = { QLatin1StringView("x:xmpmeta"), QLatin1StringView("rdf:RDF"),
                                              QLatin1StringView("rdf:Description"),
                                              QLatin1StringView("tiff:Orientation") };
    // How many elements of the path the open elements follow, and how deep they are.
    int onPath = 0;
    int depth = 0;
    bool foundInDescription = false;
    std::optional<int> orientation;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (onPath == depth)
                --onPath;
            --depth;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        if (onPath != depth - 1 || xml.qualifiedName() != path[onPath])
            continue;
        ++onPath;
        if (onPath == 3)
            foundInDescription = false;
        if (onPath == 4) {
            const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
            --onPath;
            --depth;
            if (!foundInDescription)
                orientation = leadingNumber(text.toLatin1());
            foundInDescription = true;
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return orientation;
}

} // namespace jpegOrientation

int JpegOrientation::of(const QList<QByteArrayView>& app1Segments)
{
    std::optional<int> orientation;
    bool exifSeen = false;
    bool xmpSeen = false;
    std::optional<int> fromXmp;
    for (const QByteArrayView segment : app1Segments) {
        if (!exifSeen && segment.startsWith(jpegOrientation::exifPrefix)) {
            exifSeen = true;
            orientation = jpegOrientation::exifOrientation(segment);
        } else if (!xmpSeen && segment.startsWith(jpegOrientation::xmpPrefix)) {
            xmpSeen = true;
            fromXmp = jpegOrientation::xmpOrientation(segment);
        }
    }
    const int value = orientation.value_or(fromXmp.value_or(1));
    return value >= 1 && value <= 8 ? value : 1;
}
