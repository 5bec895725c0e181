#include "files/SaveStreamUtils.h"

#include "core/DecodeBudget.h"
#include "core/FileUtils.h"

#include <QByteArray>
#include <QDataStream>
#include <QDebug>
#include <QFileDevice>
#include <QImage>
#include <QImageReader>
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

QByteArray readInlinePng(QIODevice* device)
{
    const qint64 start = device->pos();
    qint64 end = -1;
    {
        QImageReader reader(device, QByteArrayLiteral("png"));
        reader.setDecideFormatFromContent(false);
        // The picture is decoded to find where it ends: under the bounds of every decode.
        Error refused;
        const DecodeBudget::Reservation reservation = DecodeBudget::shared().reserve(reader.size(), &refused);
        if (!refused.isSet() && !reader.read().isNull())
            end = device->pos();
    }
    if (end <= start || !device->seek(start))
        return QByteArray();
    QByteArray png = device->read(end - start);
    if (png.size() != end - start || !device->seek(end))
        return QByteArray();
    return png;
}

} // namespace SaveStreamUtils
