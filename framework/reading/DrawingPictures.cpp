#include "reading/DrawingPictures.h"

#include "reading/DecodeBudget.h"
#include "core/ErrorCodes.h"
#include "reading/FastPng.h"
#include "reading/ImageSizeBound.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <optional>

// Named, not anonymous: the library compiles its sources in batches, whose anonymous namespaces
// would meet.
namespace drawingPictures {

const QLatin1String pngAddress("data:image/png;base64,");

bool isGzip(const QByteArray& data)
{
    return data.size() >= 2 && quint8(data.at(0)) == 0x1f && quint8(data.at(1)) == 0x8b;
}

// Unpacks gzip data up to the bound; false when it is damaged or unpacks past the bound.
bool gunzip(const QByteArray& data, qint64 bound, QByteArray* text)
{
    z_stream stream {};
    // 16 + window bits: gzip framing only.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    QByteArray out;
    char chunk[65536];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        out.append(chunk, qsizetype(sizeof(chunk) - stream.avail_out));
        if (out.size() > bound) {
            status = Z_MEM_ERROR;
            break;
        }
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            break;
    }
    inflateEnd(&stream);
    *text = out;
    return status == Z_STREAM_END;
}

// The attributes Qt's reader, or a later one, takes a reference from: "href" in any namespace.
bool isReference(QStringView qualifiedName)
{
    return qualifiedName == QLatin1String("href") || qualifiedName.endsWith(QLatin1String(":href"));
}

bool isDataAddress(QStringView value)
{
    return value.trimmed().startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

bool isInside(QStringView value)
{
    const QStringView trimmed = value.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'));
}

Error outsideReference(QStringView value)
{
    return Error(ErrorCodes::imgdataerr, { QStringLiteral("The drawing refers to another file: %1").arg(value.left(200)) });
}

// The bytes a data: address holds, base64 or percent-encoded; empty when it has no data.
QByteArray addressBytes(QStringView value)
{
    const QByteArray address = value.trimmed().toLatin1();
    const qsizetype comma = address.indexOf(',');
    if (comma < 0)
        return QByteArray();
    const QByteArray payload = QByteArray::fromPercentEncoding(address.mid(comma + 1));
    return address.left(comma).toLower().endsWith(";base64") ? QByteArray::fromBase64(payload) : payload;
}

// What a drawing refers to, as far as the parser Qt's reader uses reads it.
struct Scan
{
    // The first reference to another file, after which nothing else is read. The markup's first
    // error ends the scan too, as it ends Qt's reader.
    Error refused;
    // data: addresses, those among them not in the form DrawingPictures::bounded writes, and the
    // pixels those in that form hold.
    int addresses = 0;
    int unchecked = 0;
    qint64 pixels = 0;
};

const QString uncheckedText = QStringLiteral("The drawing carries a picture that was not checked.");

// Whether the address is one PNG in plain base64 (which Qt's reader decodes as it is: it reads
// the base64 after the last "base64,"), without text, of checked sides; its pixels then go to
// pixels.
bool isCheckedPicture(QStringView value, qint64* pixels)
{
    if (!value.startsWith(pngAddress))
        return false;
    const QStringView payload = value.mid(pngAddress.size());
    const bool plain = std::all_of(payload.begin(), payload.end(), [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('/')
            || c == QLatin1Char('=');
    });
    if (!plain)
        return false;
    const QByteArray png = QByteArray::fromBase64(payload.toLatin1());
    const QSize size = ImageSizeBound::pngHeaderSize(png);
    if (!size.isValid() || std::max(size.width(), size.height()) > DrawingPictures::maxPictureSide
        || ImageSizeBound::checkPngChunks(png).isSet() || ImageSizeBound::withoutPngText(png).size() != png.size())
        return false;
    *pixels = qint64(size.width()) * size.height();
    return true;
}

Scan scan(const QByteArray& text)
{
    Scan found;
    QXmlStreamReader xml(text);
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Qt's reader reads the file a style-sheet instruction names, whatever it is (a device that
        // never ends, a pipe that never answers), before it draws a thing.
        if (token == QXmlStreamReader::ProcessingInstruction
            && xml.processingInstructionTarget().compare(QLatin1String("xml-stylesheet"), Qt::CaseInsensitive) == 0) {
            found.refused = outsideReference(xml.processingInstructionData());
            return found;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            const QStringView value = attribute.value();
            if (!isReference(attribute.qualifiedName()) || isInside(value))
                continue;
            if (!isDataAddress(value)) {
                found.refused = outsideReference(value);
                return found;
            }
            ++found.addresses;
            qint64 pixels = 0;
            if (isCheckedPicture(value, &pixels))
                found.pixels += pixels;
            else
                ++found.unchecked;
        }
    }
    return found;
}

Error tooManyPixels()
{
    return Error(ErrorCodes::imgdataerr, { QStringLiteral("The pictures inside the drawing take more than %1 pixels together.")
                                               .arg(DrawingPictures::maxPicturePixels) });
}

// What becomes of one reference attribute: its new value, or none to leave it out.
using Rewrite = std::function<Error(QStringView value, std::optional<QString>* replaced)>;

// The drawing written anew from what the parser Qt's reader uses reads of it, each reference
// attribute rewritten; entities come expanded. Up to the first error of the markup, which makes
// Qt's reader draw nothing, and which is the error then.
Error rewritten(const QByteArray& text, const Rewrite& rewrite, QByteArray* out)
{
    QXmlStreamReader xml(text);
    xml.setNamespaceProcessing(false);
    QBuffer buffer(out);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartDocument:
            writer.writeStartDocument(xml.documentVersion().isEmpty() ? QStringLiteral("1.0") : xml.documentVersion().toString());
            break;
        case QXmlStreamReader::EndDocument:
            writer.writeEndDocument();
            break;
        case QXmlStreamReader::DTD:
            writer.writeDTD(xml.text().toString());
            break;
        case QXmlStreamReader::StartElement: {
            writer.writeStartElement(xml.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                std::optional<QString> value = attribute.value().toString();
                if (isReference(attribute.qualifiedName())) {
                    const Error error = rewrite(attribute.value(), &value);
                    if (error.isSet())
                        return error;
                }
                if (value)
                    writer.writeAttribute(attribute.qualifiedName().toString(), *value);
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (xml.isCDATA())
                writer.writeCDATA(xml.text().toString());
            else
                writer.writeCharacters(xml.text().toString());
            break;
        case QXmlStreamReader::Comment:
            writer.writeComment(xml.text().toString());
            break;
        case QXmlStreamReader::EntityReference:
            writer.writeEntityReference(xml.name().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            writer.writeProcessingInstruction(xml.processingInstructionTarget().toString(),
                                              xml.processingInstructionData().toString());
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        return Error(ErrorCodes::imgdataerr, { QStringLiteral("The drawing cannot be read: %1").arg(xml.errorString()) });
    return Error();
}

// A carried picture decoded the program's way and carried anew as a PNG without text; no
// value when it does not decode, as Qt's reader would then draw nothing of it either.
Error carriedAnew(QStringView value, const QSize& fit, const DecodeContext& context, std::optional<QString>* replaced,
                  qint64* pixels)
{
    // A drawing of many small pictures stops between them too.
    if (context.cancelled())
        return Error(Error::Cancelled, Error::Code());
    QByteArray bytes = addressBytes(value);
    replaced->reset();
    if (bytes.isEmpty())
        return Error();
    Error refused;
    // A drawing inside the drawing carries its own pictures, which are bounded first.
    if (DrawingPictures::isDrawing(bytes)) {
        bytes = DrawingPictures::bounded(bytes, context, &refused);
        if (refused.isSet())
            return refused;
    }
    // Past the bounds, whatever the decoder would make of the rest: the whole drawing is refused.
    refused = ImageSizeBound::checkData(bytes);
    if (refused.isSet())
        return refused;
    const QImage image = ImageSizeBound::read(bytes, context, &refused, fit);
    if (image.isNull()) {
        if (context.cancelled() && !refused.isCancelled())
            refused = Error(Error::Cancelled, Error::Code());
        const bool bound = refused.isCancelled() || refused.code() == ErrorCodes::imgtoolargeerr
            || refused.code() == ErrorCodes::imgnoroomerr;
        return bound ? refused : Error();
    }
    *pixels += qint64(image.width()) * image.height();
    if (*pixels > DrawingPictures::maxPicturePixels)
        return tooManyPixels();
    // The pixels alone are carried: Qt's PNG writer would write a reader's text (Qt's icon reader
    // notes each icon's depth) into text chunks, which the bounded form never holds.
    QImage textless(image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format());
    textless.setColorTable(image.colorTable());
    textless.setColorSpace(image.colorSpace());
    // Fast rather than small: the PNG lives only until Qt's reader has decoded it.
    const QByteArray png = fastPng(textless);
    if (png.isEmpty())
        return Error(ErrorCodes::imgdataerr, { QStringLiteral("The picture inside the drawing cannot be written anew.") });
    *replaced = pngAddress + QString::fromLatin1(png.toBase64());
    return Error();
}

// The box the pictures of the drawing are kept within: the drawing's own size as Qt's reader
// draws it, which no picture inside it is shown larger than unless the drawing zooms into it,
// and at most maxPictureSide a side.
QSize pictureBox(const QByteArray& text)
{
    const QSize largest(DrawingPictures::maxPictureSide, DrawingPictures::maxPictureSide);
    Error refused;
    QBuffer buffer;
    buffer.setData(DrawingPictures::withoutPictures(text, &refused));
    buffer.open(QIODevice::ReadOnly);
    const QSize drawn = refused.isSet() ? QSize() : QImageReader(&buffer, "svg").size();
    return drawn.isEmpty() ? largest : drawn.boundedTo(largest);
}

} // namespace drawingPictures

QByteArray DrawingPictures::text(const QByteArray& drawing, Error* error)
{
    if (!drawingPictures::isGzip(drawing))
        return drawing;
    QByteArray text;
    if (!drawingPictures::gunzip(drawing, ImageSizeBound::maxVectorTextBytes, &text)
        && text.size() > ImageSizeBound::maxVectorTextBytes) {
        if (error)
            *error = Error(ErrorCodes::imgdataerr, { QStringLiteral("The compressed drawing unpacks to too much text.") });
        return QByteArray();
    }
    // Damaged data is the reader's to report; what did unpack is still looked at.
    return text;
}

bool DrawingPictures::isDrawing(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer).toLower();
    return format == "svg" || format == "svgz";
}

QByteArray DrawingPictures::bounded(const QByteArray& drawing, const DecodeContext& context, Error* error)
{
    const auto fail = [error](const Error& refused) {
        if (error)
            *error = refused;
        return QByteArray();
    };
    Error refused;
    const QByteArray text = DrawingPictures::text(drawing, &refused);
    if (refused.isSet())
        return fail(refused);
    const drawingPictures::Scan found = drawingPictures::scan(text);
    if (found.refused.isSet())
        return fail(found.refused);
    if (found.unchecked == 0)
        return found.pixels > maxPicturePixels ? fail(drawingPictures::tooManyPixels()) : drawing;
    if (context.drawingNesting >= maxNesting)
        return fail(Error(ErrorCodes::imgdataerr, { QStringLiteral("The drawing holds drawings nested too deep.") }));
    const QSize box = drawingPictures::pictureBox(text);
    // Its pictures are decoded one drawing deeper.
    DecodeContext carried = context.inner();
    ++carried.drawingNesting;
    qint64 pixels = 0;
    QByteArray out;
    refused = drawingPictures::rewritten(
        text,
        [&pixels, &box, &carried](QStringView value, std::optional<QString>* replaced) {
            if (drawingPictures::isInside(value))
                return Error();
            if (!drawingPictures::isDataAddress(value))
                return drawingPictures::outsideReference(value);
            return drawingPictures::carriedAnew(value, box, carried, replaced, &pixels);
        },
        &out);
    return refused.isSet() ? fail(refused) : out;
}

QByteArray DrawingPictures::withoutPictures(const QByteArray& drawing, Error* error)
{
    Error refused;
    const QByteArray text = DrawingPictures::text(drawing, &refused);
    QByteArray out;
    if (!refused.isSet()) {
        const drawingPictures::Scan found = drawingPictures::scan(text);
        if (found.addresses == 0) {
            refused = found.refused;
            out = drawing;
        } else {
            refused = drawingPictures::rewritten(
                text,
                [](QStringView value, std::optional<QString>* replaced) {
                    if (drawingPictures::isInside(value))
                        return Error();
                    if (!drawingPictures::isDataAddress(value))
                        return drawingPictures::outsideReference(value);
                    // A picture of one clear pixel, where a missing one would have Qt's reader
                    // log a warning for each.
                    // Made a QString where it is made: the concatenation alone would refer to
                    // the temporaries it was made of.
                    static const QString blank = []() -> QString {
                        QImage pixel(1, 1, QImage::Format_ARGB32);
                        pixel.fill(Qt::transparent);
                        return drawingPictures::pngAddress + QString::fromLatin1(fastPng(pixel).toBase64());
                    }();
                    *replaced = blank;
                    return Error();
                },
                &out);
        }
    }
    if (error)
        *error = refused;
    return refused.isSet() ? QByteArray() : out;
}

Error DrawingPictures::check(const QByteArray& drawing, qint64* pixels)
{
    Error error;
    const QByteArray text = DrawingPictures::text(drawing, &error);
    if (error.isSet())
        return error;
    const drawingPictures::Scan found = drawingPictures::scan(text);
    if (found.unchecked > 0)
        return Error(ErrorCodes::imgdataerr, { drawingPictures::uncheckedText });
    if (found.pixels > maxPicturePixels)
        return drawingPictures::tooManyPixels();
    if (pixels)
        *pixels = found.pixels;
    return found.refused;
}
