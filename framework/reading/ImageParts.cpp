#include "reading/ImageParts.h"

#include "reading/DecodeContext.h"

#include <QColorSpace>

#include <algorithm>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>

namespace {

bool isLargerThanPart(const QImage& image)
{
    return qint64(image.width()) * image.height() > ImageParts::partPixels;
}

// Rows first to count of the picture as a picture of their own, sharing its pixels (read only).
QImage bandOfRows(const QImage& image, int first, int count)
{
    QImage band(image.constScanLine(first), image.width(), count, image.bytesPerLine(), image.format());
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono
        || image.format() == QImage::Format_MonoLSB)
        band.setColorTable(image.colorTable());
    band.setColorSpace(image.colorSpace());
    return band;
}

void copyBandRows(const QImage& from, QImage& into, int first)
{
    const qsizetype bytes = std::min(from.bytesPerLine(), into.bytesPerLine());
    for (int y = 0; y < from.height(); ++y)
        std::memcpy(into.scanLine(first + y), from.constScanLine(y), size_t(bytes));
}

void keepPictureDescription(const QImage& from, QImage& into)
{
    into.setDotsPerMeterX(from.dotsPerMeterX());
    into.setDotsPerMeterY(from.dotsPerMeterY());
    into.setOffset(from.offset());
    into.setColorSpace(from.colorSpace());
    for (const QString& key : from.textKeys())
        into.setText(key, from.text(key));
}

// Pixels of a stopped conversion are given back on a thread of their own: the memory of a few
// hundred megabytes written in part takes most of a second to give back on a busy machine, and
// the decode that stopped, and the program's close waiting for it, would wait for it. A smaller
// picture goes at once.
void dropStopped(QImage& image)
{
    constexpr qint64 largeBytes = qint64(64) << 20;
    if (image.sizeInBytes() < largeBytes || !image.isDetached()) {
        image = QImage();
        return;
    }
    try {
        std::thread([held = std::move(image)]() mutable { held = QImage(); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the pixels went back here with the thread's work.
    }
    image = QImage();
}

// Runs work on each band of the picture's rows (first row, row count), asking the decode's cancel
// before each; the picture is null and the result false once the cancel or the work says so.
bool forEachBand(QImage& image, const DecodeContext& context, const std::function<bool(int, int)>& work)
{
    const int rows = ImageParts::bandRows(image.width());
    for (int y = 0; y < image.height(); y += rows) {
        if (context.cancelled() || !work(y, std::min(rows, image.height() - y))) {
            dropStopped(image);
            return false;
        }
    }
    return true;
}

} // namespace

namespace ImageParts {

int bandRows(int width)
{
    return int(std::max<qint64>(1, partPixels / std::max(width, 1)));
}

bool convert(QImage& image, QImage::Format format, const DecodeContext& context)
{
    if (image.isNull() || image.format() == format)
        return !image.isNull();
    if (!isLargerThanPart(image)) {
        image.convertTo(format);
        return !image.isNull();
    }
    // Opaque pixels are premultiplied as they are, as Qt converts them.
    if (image.format() == QImage::Format_RGB32
        && (format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_ARGB32)) {
        image.reinterpretAsFormat(format);
        return true;
    }
    const bool premultiply = image.format() == QImage::Format_ARGB32 && format == QImage::Format_ARGB32_Premultiplied;
    const bool inPlace = QImage::toPixelFormat(format).bitsPerPixel() == image.depth();
    // Other conversions between pixels of one size Qt makes in place in one quick pass.
    if (inPlace && !premultiply) {
        image.convertTo(format);
        return !image.isNull();
    }
    QImage target;
    if (inPlace) {
        // Detached first: the rows written below are this picture's alone.
        if (!image.bits()) {
            image = QImage();
            return false;
        }
    } else {
        target = QImage(image.size(), format);
        if (target.isNull()) {
            image = QImage();
            return false;
        }
    }
    const bool done = forEachBand(image, context, [&](int y, int count) {
        if (premultiply) {
            for (int row = y; row < y + count; ++row) {
                auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(row));
                for (QRgb* end = pixel + image.width(); pixel != end; ++pixel)
                    *pixel = qPremultiply(*pixel);
            }
            return true;
        }
        const QImage converted = bandOfRows(image, y, count).convertToFormat(format);
        if (converted.isNull())
            return false;
        copyBandRows(converted, target, y);
        return true;
    });
    if (!done) {
        dropStopped(target);
        return false;
    }
    if (inPlace) {
        image.reinterpretAsFormat(format);
    } else {
        keepPictureDescription(image, target);
        image = std::move(target);
    }
    return true;
}

bool convertToColorSpace(QImage& image, const QColorSpace& colorSpace, const DecodeContext& context)
{
    if (image.isNull() || !colorSpace.isValid() || image.colorSpace() == colorSpace)
        return !image.isNull();
    if (!isLargerThanPart(image) || image.depth() != 32) {
        image.convertToColorSpace(colorSpace);
        return !image.isNull();
    }
    if (!image.bits()) {
        image = QImage();
        return false;
    }
    const bool done = forEachBand(image, context, [&](int y, int count) {
        // The band shares the picture's rows, and is converted where they lie.
        QImage band(image.scanLine(y), image.width(), count, image.bytesPerLine(), image.format());
        band.setColorSpace(image.colorSpace());
        band.convertToColorSpace(colorSpace);
        if (band.constBits() != image.constScanLine(y))
            copyBandRows(band, image, y);
        return true;
    });
    if (!done)
        return false;
    image.setColorSpace(colorSpace);
    return true;
}

QImage smoothScaled(const QImage& image, const QSize& size, const DecodeContext& context)
{
    if (image.isNull() || size.isEmpty())
        return QImage();
    // An enlargement (never a level) is scaled whole: its bands' edges would show.
    if ((!isLargerThanPart(image) && qint64(size.width()) * size.height() <= partPixels)
        || size.width() > image.width() || size.height() > image.height())
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage target;
    const int rows = bandRows(std::max(size.width(), image.width()));
    for (int y = 0; y < size.height(); y += rows) {
        if (context.cancelled())
            return QImage();
        const int end = std::min(size.height(), y + rows);
        // The source rows this band covers, the boundaries rounded to whole rows.
        const int first = int(qint64(y) * image.height() / size.height());
        const int last = std::max(first + 1, int((qint64(end) * image.height() + size.height() - 1) / size.height()));
        const QImage scaled = bandOfRows(image, first, std::min(last, image.height()) - first)
                                  .scaled(size.width(), end - y, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (scaled.isNull())
            return QImage();
        if (target.isNull()) {
            target = QImage(size, scaled.format());
            if (target.isNull())
                return QImage();
            keepPictureDescription(image, target);
            if (scaled.format() == QImage::Format_Indexed8)
                target.setColorTable(scaled.colorTable());
        }
        copyBandRows(scaled, target, y);
    }
    return target;
}

} // namespace ImageParts
