#include "export/ImageItemExport.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/SaveFile.h"
#include "export/PngStreamWriter.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageResources.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "images/LoadJob.h"
#include "images/NewItemFunctions.h"
#include "images/SceneSerializer.h"

#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThreadPool>

namespace {

// Logged when a record or the settings name no format; the export then writes PNG.
QString formatOrPng(const QString& format)
{
    if (!format.isEmpty())
        return format;
    qDebug() << "exportImageItem";
    qWarning() << "Image data format should never be empty.";
    return QStringLiteral("png");
}

Error withKind(const Error& error, int kind)
{
    Error changed(kind, error.code(), error.args());
    for (const Error& detail : error.details())
        changed.addDetail(detail);
    return changed;
}

// The picture of an item without its crop: the whole image at the size its bytes decode to, an
// animation's first frame.
Result<QImage> uncroppedPicture(GraphicsImageItem* item, SceneSerializer& serializer, const DecodeContext& context)
{
    ResourceHandle handle = item->imageHandle();
    ImageCache* images = ImageResources::imageCache();
    const bool stillImage = images && handle.id().owner == static_cast<const ResourceProvider*>(images);
    if (stillImage) {
        const ImageCache::ImageMetadata metadata = ImageCache::metadata(handle);
        // The cache may hold the image smaller than it is stored (a downscale at load time).
        if (metadata.size.isEmpty() || metadata.size != metadata.storedSize) {
            const Result<ImageData> stored = serializer.getImage(handle.resourceId());
            if (!stored)
                return stored.error();
            ImageData record = stored.value();
            record.size = QSize(-1, -1);
            record.storedSize = QSize(-1, -1);
            return ImageDecoding::decodeImage(serializer, record, ImageUtils::ImageConvertOptions(), context);
        }
    } else {
        handle.options = QVariant::fromValue(GraphicsImageItem::FrameOptions(0, false));
    }
    handle.data(context);
    const QImage picture = imageFromHandle(handle, context);
    const Error loadError = handle.error();
    handle.unload();
    if (picture.isNull()) {
        if (loadError.isSet())
            return loadError;
        return Error(ErrorCodes::imgdataloaderr, QList<QVariant> { item->source() });
    }
    return picture;
}

// Writes under the name, and once more under the bare number when the name cannot be written.
Result<QString> writeWithRetry(const std::function<Error(const QString&)>& write, bool retryAnyError,
                               const QString& baseName, const QString& numberText, const QString& folder,
                               const QString& suffix, const QSet<QString>& usedNames, const OverwriteQuestion& question,
                               LoadJob* job)
{
    // A name that would leave the folder (or an empty folder) is never joined into a path: it is
    // a name that cannot be written there.
    const auto outsideFolder = [&folder](const QString& name) {
        return Error(Error::Recoverable, ErrorCodes::filerr,
                     QList<QVariant> { QStringLiteral("The name does not make a file inside the export folder."),
                                       QString(folder + QLatin1Char('/') + name) });
    };
    QString path = uniqueFilePath(baseName, folder, suffix, usedNames, question);
    if (job->isCanceled())
        return QString();
    Error error = path.isEmpty() ? outsideFolder(baseName) : write(path);
    if (error.isSet() && (retryAnyError || error.kind() == Error::Recoverable)) {
        const QString numbered = uniqueFilePath(numberText, folder, suffix, usedNames, question);
        if (job->isCanceled())
            return QString();
        if (!numbered.isEmpty() && !write(numbered).isSet()) {
            path = numbered;
            error = Error();
        }
    }
    if (!error.isSet())
        return path;
    if (job->isCanceled())
        return QString();
    if (retryAnyError || error.kind() == Error::Recoverable)
        return withKind(error, Error::Inaccessible);
    return error;
}

} // namespace

QString exportSuffix(const QString& format)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    if (!plain.match(format).hasMatch())
        return QStringLiteral("png");
    return format.toLower();
}

Error writeImage(const QImage& image, const QString& path, LoadJob* job, const WriteProgress& progress)
{
    const auto carryOn = [job, &progress](qint64 done, qint64 total) {
        if (job && job->isCanceled())
            return false;
        if (progress)
            progress(done, total);
        return true;
    };
    if (QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
        return ImageUtils::writeImageFile(image, path, [&carryOn](int done, int total) { return carryOn(done, total); })
            .error();
    // PNG, the usual export, is compressed on all threads and written band by band: a picture of
    // gigabytes is never held encoded as well, nor written by one thread that no cancel reaches.
    SaveFile file(path);
    file.setDurable(false);
    file.setReplacesLinks(true);
    Error error;
    bool fileFailed = !file.open(QIODevice::WriteOnly);
    if (!fileFailed) {
        const int threads = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
        error = PngStreamWriter(threads).write(image, file, carryOn);
        fileFailed = error.isSet() && !error.isCancelled() && file.error() != QFileDevice::NoError;
        if (error.isSet())
            file.cancelWriting();
        else
            fileFailed = !file.commit();
    }
    if (fileFailed) {
        error = fileError(file, path);
        if (!error.isSet())
            error = Error(ErrorCodes::filerr, QList<QVariant> { file.errorString(), path });
    }
    if (!error.isSet() || error.isCancelled())
        return error;
    // A target that could not be opened or written may be tried under another name; a picture
    // that could not be encoded may not.
    Error saveError(fileFailed ? int(Error::Recoverable) : error.kind(), ErrorCodes::imgsaveerr,
                    QList<QVariant> { path });
    saveError.addDetail(error);
    return saveError;
}

Error writeOriginalData(const ImageData& data, const QString& path)
{
    SaveFile file(path);
    // A copy the scene can make again: the replacement stays one step, without waiting for the disk.
    file.setDurable(false);
    // The name comes from the scene: a link planted under it is replaced, never written through.
    file.setReplacesLinks(true);
    bool written = file.open(QIODevice::WriteOnly);
    if (written)
        written = file.write(data.data) == data.data.size() && file.error() == QFileDevice::NoError;
    if (written)
        written = file.commit();
    else
        file.cancelWriting();
    if (written)
        return Error();
    Error error = fileError(file, path);
    if (!error.isSet())
        error = Error(ErrorCodes::filerr, QList<QVariant> { QStringLiteral("The file could not be written."), path });
    return error;
}

Result<QString> exportImageItem(GraphicsImageItem* item, SceneSerializer& serializer, int digits, int number,
                                const ImageExporter::ExportSettings& settings, LoadJob* job, QSet<QString> usedNames,
                                const OverwriteQuestion& question, const WriteProgress& progress)
{
    const QString baseName = fileNameFromPattern(settings.nameOverride, item->displayName(), { settings.sceneName },
                                                 digits, unsigned(qMax(0, number)));
    const QString numberText = QString::number(number);
    const QString format = formatOrPng(settings.format);

    if (format != QLatin1String("Original")) {
        const DecodeContext context = job ? job->decodeContext() : DecodeContext();
        Error why;
        // A picture shown whole and unmoved is written as it is: a second image of its size would
        // double what a picture of gigabytes takes.
        Result<QImage> picture = settings.exportCropping
            ? Result<QImage>(imageItemToImage(item, context, &why, true))
            : uncroppedPicture(item, serializer, context);
        // A cancel met while the picture was read or drawn is no failure of the picture.
        if (job && job->isCanceled())
            return QString();
        if (!picture)
            return picture.error();
        const QImage image = picture.value();
        if (image.isNull()) {
            // Said with its reason (the picture refused or too large), not only that it failed.
            Error error(ErrorCodes::imgdataloaderr, QList<QVariant> { item->source() });
            if (why.isSet())
                error.addDetail(why);
            return error;
        }
        return writeWithRetry([&image, job, &progress](const QString& path) { return writeImage(image, path, job, progress); }, false,
                              baseName, numberText, settings.exportPath, exportSuffix(format), usedNames, question,
                              job);
    }

    const Result<ImageData> stored = serializer.getImage(item->imageHandle().resourceId());
    if (!stored)
        return stored.error();
    ImageData record = stored.value();
    if (record.linked && record.data.isEmpty()) {
        // The file may have moved with the scene: it is searched for as loading does.
        record.data = QByteArray();
        const Result<EmptyResultType> loaded = ImageDecoding::loadLinkedData(serializer, record);
        if (!loaded)
            return loaded.error();
    }
    const QString suffix = exportSuffix(formatOrPng(record.format));
    return writeWithRetry([&record](const QString& path) { return writeOriginalData(record, path); }, true, baseName,
                          numberText, settings.exportPath, suffix, usedNames, question, job);
}
