#include "files/SaveStreamUtils.h"

#include "core/FileUtils.h"
#include "reading/ImageSizeBound.h"

#include <QByteArray>
#include <QDataStream>
#include <QDebug>
#include <QFileDevice>
#include <QImage>
#include <QtEndian>
#include <algorithm>

namespace SaveStreamUtils {

namespace {
constexpr qint64 copyBlockSize = 4 * 1024 * 1024;
}

Error deviceError(QIODevice* device)
{
    if (const auto* fileDevice = qobject_cast<QFileDevice*>(device))
        return fileError(*fileDevice);
    return Error();
}

Error deviceOrStreamError(QIODevice* device, const QDataStream& stream)
{
    const Error error = deviceError(device);
    return error.isSet() ? error : dataStreamError(stream);
}

QString deviceName(QIODevice* device)
{
    if (const auto* fileDevice = qobject_cast<QFileDevice*>(device))
        return fileDevice->fileName();
    return QString();
}

bool copyRange(QFileDevice* file, qint64 from, qint64 to, qint64 count)
{
    const bool backwards = to > from && to < from + count;
    QByteArray block(qsizetype(std::min(count, copyBlockSize)), Qt::Uninitialized);
    qint64 done = 0;
    while (done < count) {
        const qint64 length = std::min(copyBlockSize, count - done);
        const qint64 offset = backwards ? count - done - length : done;
        if (!file->seek(from + offset) || file->read(block.data(), length) != length)
            return false;
        if (!file->seek(to + offset) || file->write(block.constData(), length) != length)
            return false;
        done += length;
    }
    return true;
}

void logWarning(const char* function, const QString& text)
{
    qDebug().noquote() << QString::fromLatin1(function) + QStringLiteral(": ");
    qWarning().noquote() << text;
}

Error withDetail(Error::Code code, const Error& detail, const QList<QVariant>& args)
{
    Error error(detail.isSet() ? detail.kind() : int(Error::Failure), code, args);
    if (detail.isSet())
        error.addDetail(detail);
    return error;
}

QByteArray readInlinePng(QIODevice* device, const DecodeContext& context)
{
    // The chunks up to the end chunk, each length checked against what the device holds, then a
    // decode of what they make: a PNG decoder reading the device itself would unpack and keep
    // every text chunk on its way.
    QByteArray png = device->read(8);
    if (png != QByteArray("\x89PNG\r\n\x1a\n", 8))
        return QByteArray();
    for (bool first = true, end = false; !end; first = false) {
        const QByteArray header = device->read(8);
        if (header.size() != 8)
            return QByteArray();
        const qint64 length = qint64(qFromBigEndian<quint32>(header.constData()));
        const QByteArray type = header.mid(4);
        // As a decoder would, gives up at once on anything that does not start with a header.
        if (first && (type != "IHDR" || length != 13))
            return QByteArray();
        if (length > 0x7fffffff || (!device->isSequential() && length + 4 > device->size() - device->pos()))
            return QByteArray();
        const QByteArray body = device->read(length + 4);
        if (body.size() != length + 4)
            return QByteArray();
        png += header;
        png += body;
        end = type == "IEND";
    }
    // Whether they make a picture, decoded under the bounds of every decode.
    if (ImageSizeBound::read(png, context).isNull())
        return QByteArray();
    return png;
}

} // namespace SaveStreamUtils
