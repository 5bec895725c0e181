#include "images/ImageData.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/RegularFileReader.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

Error missingFileError(const QString& path)
{
    return Error(Error::Recoverable, ErrorCodes::imgdatafileerr,
                 QList<Error>{Error(ErrorCodes::imgdatafilemissing, {path})});
}

// Everything from the first "/" on; a path without one, or starting with one, stays whole.
QString withoutDrive(const QString& path)
{
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    return slash > 0 ? path.mid(slash) : path;
}

} // namespace

bool ImageData::isLoadable() const
{
    return (linked == 1 && !source.isEmpty()) || !data.isEmpty();
}

Result<EmptyResultType> ImageData::loadFile(const QString& path)
{
    origin = path;
    source = path;
    return readImageFile(*this);
}

Result<EmptyResultType> ImageData::loadLinkedImage(const QString& searchDir, const QString& lastSavePath)
{
    if (!data.isNull())
        return EmptyResultType();

    const QStringList parts = source.split(QLatin1Char('/'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    // Without a scene folder (a scene never saved) the tails would be tried from the root of the
    // file system, where they name unrelated files.
    const qsizetype tries = searchDir.isEmpty() ? qMin<qsizetype>(parts.size(), 1) : parts.size();
    QString found;
    for (qsizetype i = 0; i < tries && found.isEmpty(); ++i) {
        if (i == 0) {
            if (QFile::exists(source))
                found = source;
            continue;
        }
        if (i == 1)
            qInfo() << "Searching for missing linked image" << source << ":";
        const QString candidate = searchDir + QLatin1Char('/') + parts.mid(i).join(QLatin1Char('/'));
        if (QFile::exists(candidate)) {
            qInfo() << "    Found at" << candidate;
            found = candidate;
        } else {
            qInfo() << "    Searched" << candidate;
        }
    }

    if (found.isEmpty() && !source.isEmpty() && !searchDir.isEmpty()) {
        // The image sat beside or above the scene's old folder, and the whole tree was moved.
        const QString relative = QDir(withoutDrive(lastSavePath)).relativeFilePath(withoutDrive(source));
        const QString candidate = QFileInfo(searchDir + QLatin1Char('/') + relative).absoluteFilePath();
        if (QFile::exists(candidate))
            found = candidate;
    }

    if (found.isEmpty())
        return missingFileError(source);

    ImageData loaded = *this;
    loaded.source = found;
    loaded.origin = found;
    Result<EmptyResultType> result = readImageFile(loaded);
    if (result)
        *this = loaded;
    return result;
}

Result<EmptyResultType> readImageFile(ImageData& data)
{
    if (!QFile::exists(data.origin))
        return missingFileError(data.origin);
    // A path may name a device, a pipe or a system file: only a regular file is read, within a bound.
    Result<QByteArray> bytes = RegularFileReader::read(data.origin, imageFileReadLimit);
    if (bytes.isOk()) {
        data.data = std::move(bytes.value());
        data.format = QFileInfo(data.origin).suffix();
        return EmptyResultType();
    }
    Error error = bytes.error();
    error.wrap(ErrorCodes::imgdatafileerr);
    return error;
}

QDataStream& operator<<(QDataStream& stream, const ImageData& data)
{
    stream << data.origin << data.source << data.format << data.data << data.size << data.linked;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, ImageData& data)
{
    ImageData read;
    stream >> read.origin >> read.source >> read.format >> read.data >> read.size >> read.linked;
    if (stream.status() == QDataStream::Ok)
        data = read;
    return stream;
}
