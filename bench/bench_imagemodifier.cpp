// Re-encoding stored 2000 x 2000 pictures to JPEG through the image modifier, against the bare
// encoder (ImageUtils::encodeImage) on the same pictures. The count is the first argument (100).

#include "helper_SceneLoaderRig.h"

#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageModifier.h"
#include "images/ImageResources.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "images/LoadJob.h"
#include "storage/SceneSerializerSqlite.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>

#include <cstdio>

namespace {

// Builds a picture from the index alone, so runs are repeatable while neighbouring pictures differ
// in both hues and in the rectangles' positions. Index 60, for example, gives the hues 60 and 180.
QImage benchPicture(int index)
{
    // A new QImage has undefined pixels. The gradient below fills the whole area, so nothing
    // undefined reaches the encoder.
    QImage image(2000, 2000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 2000, 2000);
    gradient.setColorAt(0, QColor::fromHsv(index * 7 % 360, 200, 220));
    gradient.setColorAt(1, QColor::fromHsv((index * 7 + 120) % 360, 180, 90));
    painter.fillRect(image.rect(), gradient);
    // The remainder by 1900 keeps the 60x40 rectangles inside the 2000x2000 picture. For index 0,
    // rectangle 20 sits at x = 1940 % 1900 = 40 and y = 1220.
    for (int i = 0; i < 200; ++i)
        painter.fillRect(QRect((i * 97 + index) % 1900, (i * 61) % 1900, 60, 40), QColor::fromHsv(i % 360, 255, 255));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before the QApplication exists, because its constructor picks the platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is no number becomes 0 and is then raised to 1, so the divisions by count further
    // down can't divide by zero.
    const int count = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 100;

    SceneLoaderRig rig;
    auto* modifier = new ImageModifier(*rig.serializer);
    rig.adopt(modifier);

    QList<ImageModifier::ImageModifyData> requests;
    QList<QByteArray> stored;
    // Held as the items that show the pictures hold them: a row without a handle is dropped.
    QList<ResourceHandle> handles;
    for (int i = 0; i < count; ++i) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        benchPicture(i).save(&buffer, "JPEG", 90);
        stored.append(bytes);
        ImageData record;
        record.data = bytes;
        record.format = QStringLiteral("JPEG");
        Result<ResourceHandle> handle = Error();
        // The lambda writes to a local by reference and the result is read on the next line, so
        // this needs runOffThread to return only after the lambda has finished. Until then the
        // handle holds an error.
        SceneLoaderRig::runOffThread([&]() { handle = cacheImageData(record, ImageCache::CacheOptions(), DecodeContext()); });
        if (handle.hasError()) {
            std::printf("caching failed: %s\n", qPrintable(handle.error().codeName()));
            return 1;
        }
        handles.append(handle.value());
        ImageModifier::ImageModifyData request;
        // A request names the picture by its row id, which is why the handles list has to stay
        // alive until the job is done.
        request.imageId = handle.value().resourceId();
        request.format = QStringLiteral("JPEG");
        requests.append(request);
    }

    // The bare encoder on the same pictures, on this (the GUI) thread and on a thread of its own like
    // the loader's, and the decode of the stored bytes that a re-encode needs before it.
    double encodeMs = 0;
    // These three are sums over all pictures in milliseconds, as modifyMs is, so the ratios at the
    // end compare like with like.
    double encodeOffMs = 0;
    double decodeMs = 0;
    for (int i = 0; i < count; ++i) {
        ImageData record;
        record.data = stored[i];
        record.format = QStringLiteral("JPEG");
        QElapsedTimer timer;
        timer.start();
        const Result<QImage> picture = ImageDecoding::decodeImageData(record, ImageUtils::ImageConvertOptions(), DecodeContext());
        decodeMs += timer.nsecsElapsed() / 1e6;
        if (picture.hasError())
            return 1;
        // Restarting here keeps the error check out of the encoding time.
        timer.start();
        Result<QByteArray> encoded = ImageUtils::encodeImage(picture.value(), QStringLiteral("JPEG"), {}, -1);
        encodeMs += timer.nsecsElapsed() / 1e6;
        // The second encoding has the same arguments, so the two sums differ by the thread it runs
        // on. Its timer starts inside the lambda, which leaves the cost of getting onto that
        // thread out.
        SceneLoaderRig::runOffThread([&]() {
            QElapsedTimer offTimer;
            offTimer.start();
            encoded = ImageUtils::encodeImage(picture.value(), QStringLiteral("JPEG"), {}, -1);
            encodeOffMs += offTimer.nsecsElapsed() / 1e6;
        });
        if (encoded.hasError())
            return 1;
    }

    // Times the whole job as the caller sees it, from handing over the request list until runJob
    // returns, including any handover between threads.
    QElapsedTimer timer;
    timer.start();
    LoadJob* job = nullptr;
    rig.runJob([modifier, requests](LoadJob* j) { modifier->modify(requests, j); }, &job, 3600000);
    const double modifyMs = timer.nsecsElapsed() / 1e6;
    // The percentages are the modifier's extra time over each baseline: 120 ms against 100 ms
    // prints +20.0 %. If no job was reported, the error count prints as -1, which tells it apart
    // from a job with 0 errors.
    std::printf("re-encode %d pictures of 2000x2000 to JPEG: modifier %.1f ms each (%lld errors)\n"
                "  encodeImage alone on the GUI thread %.1f ms each: %+.1f %%\n"
                "  encodeImage alone on a thread of its own %.1f ms each: %+.1f %%\n"
                "  decode and encodeImage on the GUI thread %.1f ms each: %+.1f %%\n",
                count, modifyMs / count, job ? qint64(job->errors.size()) : -1LL, encodeMs / count,
                (modifyMs / encodeMs - 1) * 100, encodeOffMs / count, (modifyMs / encodeOffMs - 1) * 100,
                (encodeMs + decodeMs) / count, (modifyMs / (encodeMs + decodeMs) - 1) * 100);
    // Errors inside the job are printed but leave the exit code at 0. The code 1 is kept for
    // failures while preparing the pictures or measuring the baselines.
    if (job && !job->errors.isEmpty())
        std::printf("first error: %s\n", qPrintable(job->errors.first().formatMessage(Error::Untranslated)));
    return 0;
}
