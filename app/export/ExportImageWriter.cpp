#include "export/ExportImageWriter.h"

#include "core/ErrorCodes.h"
#include "export/PngStreamWriter.h"
#include "export/ProgressDevice.h"
#include "images/ImageUtils.h"
#include "images/MagickAdapter.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QThreadPool>

#include <algorithm>
#include <cstring>

namespace {

bool isJpegWriter(const QByteArray& writer)
{
    return writer == "jpeg" || writer == "jpg";
}

void prepareQtWriter(QImageWriter& writer, const QByteArray& format)
{
    // The image library's own default for a picture without one.
    if (isJpegWriter(format))
        writer.setQuality(92);
}

// What Qt's writer will write for the whole picture, guessed from strips of rows spread over it,
// so that the file's growth can be shown as a share of the whole.
qint64 estimatedBytes(const QImage& image, const QByteArray& format)
{
    constexpr int strips = 16;
    constexpr int stripRows = 16;
    const int height = image.height();
    if (height <= strips * stripRows * 2)
        return std::max<qint64>(1, qint64(image.sizeInBytes()));
    QImage sample(image.width(), strips * stripRows, image.format());
    for (int s = 0; s < strips; ++s) {
        const int from = int(qint64(height - stripRows) * s / (strips - 1));
        for (int r = 0; r < stripRows; ++r) {
            std::memcpy(sample.scanLine(s * stripRows + r), image.constScanLine(from + r),
                        size_t(image.bytesPerLine()));
        }
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    prepareQtWriter(writer, format);
    if (!writer.write(sample))
        return std::max<qint64>(1, qint64(image.sizeInBytes()));
    return std::max<qint64>(1, buffer.size() * height / sample.height());
}

Error writeWithQt(const QImage& image, const QByteArray& format, QIODevice& device,
                  const ExportImageWriter::Progress& progress)
{
    const qint64 expected = estimatedBytes(image, format);
    ProgressDevice followed(device, [&](qint64 written) {
        // Short of the end until the writer is done: the guess may fall short.
        return !progress || progress(std::min(written, expected - expected / 100), expected);
    });
    QImageWriter writer(&followed, format);
    prepareQtWriter(writer, format);
    if (writer.write(image))
        return Error();
    if (followed.wasStopped())
        return Error(Error::Cancelled, ErrorCodes::imgwriteerr, QList<QVariant> { QString::fromLatin1(format) });
    Error error(Error::Recoverable, ErrorCodes::imgwriteerr, QList<QVariant> { QString::fromLatin1(format) });
    error.addDetail(Error(ErrorCodes::imgdataerr, QList<QVariant> { writer.errorString() }));
    return error;
}

} // namespace

Error ExportImageWriter::write(const QImage& image, const QString& format, QIODevice& device, const Progress& progress)
{
    if (format.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        return PngStreamWriter(QThreadPool::globalInstance()->maxThreadCount()).write(image, device, progress);

    const QByteArray qtFormat = ImageUtils::qtWriterFormat(format);
    const Error refusal = ImageUtils::checkEncodable(image.size(), format);
    if (refusal.isSet())
        return refusal;
    if (!qtFormat.isEmpty() && (isJpegWriter(qtFormat) || !MagickAdapter::withinPixelLimits(image.size())))
        return writeWithQt(image, qtFormat, device, progress);

    const Result<QByteArray> encoded = ImageUtils::encodeImage(
        image, format, [&progress](int done, int total) { return !progress || progress(done, total); }, -1);
    if (encoded.hasError())
        return encoded.error();
    // The image library may only warn about a format it cannot write and hand back nothing; an
    // empty file must not replace the target.
    if (encoded.value().isEmpty())
        return Error(ErrorCodes::imgwriteerr, QList<QVariant> { format });
    if (device.write(encoded.value()) != encoded.value().size())
        return Error(Error::Recoverable, ErrorCodes::imgwriteerr, QList<QVariant> { format });
    return Error();
}
