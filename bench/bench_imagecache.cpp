// Image cache costs: the first display of a new 8000 x 6000 PNG (the full image comes from the
// store, not from a second decode), the time per mip level, LZ4 against raw mip files, and the
// resident memory with 500 images in each performance mode (each in a child process of its own).

#include "helper_CacheFixture.h"
#include "helper_ImageFixtures.h"
#include "images/ImageCache.h"
#include "images/OnDiskImageStore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// PNG is lossless, so the quality changes only the compression effort and file size, not the
// pixels; -1 leaves it to Qt's default.
QByteArray png(const QImage& image, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", quality);
    return bytes;
}

double ms(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Linux only: reads the VmRSS line, which is in kB. "VmRSS: 2048 kB" gives 2048 * 1024 = 2,097,152
// bytes. Returns -1 if the file can't be opened or has no such line.
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// The PNG is encoded once for both modes, while each mode gets a fixture of its own, so the second
// can't profit from images the first has cached.
void firstDisplayAndLevels()
{
    const QByteArray bytes = png(Fixtures::photo(8000, 6000), 90);
    std::printf("8000x6000 PNG: %.1f MB\n", bytes.size() / 1e6);
    for (ImageCache::CacheMode mode : { ImageCache::InMemory, ImageCache::OnDisk }) {
        CacheFixture fixture;
        fixture.images->setCacheMode(mode);
        ImageData data;
        data.format = QStringLiteral("PNG");
        data.data = bytes;
        QElapsedTimer timer;
        timer.start();
        ResourceHandle image = fixture.images->cacheImage(data, {}, DecodeContext()).value();
        const double cached = ms(timer);
        timer.restart();
        // The pixels are thrown away; the call is made only to time how long they take to arrive.
        image.data();
        const double shown = ms(timer);
        std::printf("%s: cacheImage (decode + store) %.0f ms, first display of level 0 %.0f ms, database reads %d\n",
                    mode == ImageCache::InMemory ? "in memory" : "on disk", cached, shown,
                    fixture.serializer.getImageCalls.loadRelaxed());
        // Starts at 1 because level 0, the full image, was timed above.
        for (int level = 1; level < fixture.images->mipCount(image); ++level) {
            ResourceHandle mip = fixture.images->getMipHandle(image, level, {});
            timer.restart();
            const QImage pixels = mip.data().value<QImage>();
            const double made = ms(timer);
            // Lets go of the pixels the handle holds, so the second data() call has to get them
            // again. Without it the "served again" time would measure just a held image.
            mip.unload();
            timer.restart();
            mip.data();
            std::printf("  level %d (%dx%d): made %.1f ms, served again %.1f ms\n", level, pixels.width(),
                        pixels.height(), made, ms(timer));
        }
    }
}

void lz4AgainstRaw()
{
    QTemporaryDir root;
    const QImage level = Fixtures::photo(4800, 3600);
    // A single colour is the best case for compression, beside a photo with real detail. At 4
    // bytes a pixel it takes 69.1 MB unpacked.
    const QImage flat = [] {
        QImage image(4800, 3600, QImage::Format_ARGB32_Premultiplied);
        image.fill(qRgba(30, 60, 90, 255));
        return image;
    }();
    for (const auto& [name, image] : { std::pair { "photo", level }, std::pair { "flat", flat } }) {
        for (bool compress : { false, true }) {
            // The four runs use the same folder and the same key, each with a new store object.
            OnDiskImageStore store(root.filePath(QStringLiteral("cache")), compress, nullptr);
            QElapsedTimer timer;
            timer.start();
            store.storeMip({ 1, 0, 0 }, image, 3);
            const double write = ms(timer);
            // The file name is the key { 1, 0, 0 } joined by dashes, so this has to follow the
            // store's way of naming files.
            const QString path = store.folderPath() + QStringLiteral("/1-0-0");
            QImage back;
            timer.restart();
            // Loads by path through a static function, without the store object. The file was
            // written a moment ago, so the system may serve it from its file cache instead of the
            // disk.
            OnDiskImageStore::loadMipFromPath(path, back);
            std::printf("%s 4800x3600 %s: file %.1f MB, write %.0f ms, read %.0f ms\n", name,
                        compress ? "lz4" : "raw", QFileInfo(path).size() / 1e6, write, ms(timer));
        }
    }
}

// Runs in a child process and prints one line for one mode. The name must be a key of the table
// below; QHash returns a default value for others.
int residentRun(const QString& modeName)
{
    CacheFixture fixture;
    const QHash<QString, ImageCache::CacheMode> modes { { "NoCache", ImageCache::NoCache },
                                                        { "OnDisk", ImageCache::OnDisk },
                                                        { "InMemory", ImageCache::InMemory } };
    fixture.images->setCacheMode(modes.value(modeName));
    const QImage base = Fixtures::photo(512, 384);
    // Taken after the fixture and the base picture exist, so neither counts as growth.
    const qint64 before = residentBytes();
    QList<ResourceHandle> levels;
    qint64 loadedBytes = 0;
    for (int i = 0; i < 500; ++i) {
        QImage picture = base;
        // Changes a different pixel in each copy, so that the cache isn't handed the same picture
        // 500 times. Round 300 sets pixel (300, 0) to red 44. The write detaches the copy and
        // leaves base as it was.
        picture.setPixel(i % 512, i / 512, qRgb(i & 255, 0, 0));
        ImageData data;
        data.format = QStringLiteral("PNG");
        data.data = png(picture);
        ResourceHandle image = fixture.images->cacheImage(data, {}, DecodeContext()).value();
        // A zoomed-out board: every image shows its smallest level.
        ResourceHandle mip = fixture.images->getMipHandle(image, fixture.images->mipCount(image) - 1, {});
        loadedBytes += mip.data().value<QImage>().sizeInBytes();
        // Keeps the handles alive until the memory is read below; the handle to the full image
        // goes at the end of each round.
        levels.append(mip);
    }
    const qint64 after = residentBytes();
    // The stand-in images table keeps the encoded bytes in memory, where the scene database keeps
    // them in its file; they are taken off the growth.
    qint64 tableBytes = 0;
    for (const ImageData& row : std::as_const(fixture.serializer.rows))
        tableBytes += row.data.size();
    // With a growth of 100 MB and a table of 60 MB, the figure after the equals sign is 40 MB.
    std::printf("%s: 500 images, loaded levels %.1f MB, RSS growth %.1f MB less the images table's %.1f MB = "
                "%.1f MB, RSS %.1f MB, disk %.1f MB\n",
                qPrintable(modeName), loadedBytes / 1e6, (after - before) / 1e6, tableBytes / 1e6,
                (after - before - tableBytes) / 1e6, after / 1e6, fixture.images->diskUsage() / 1e6);
    return 0;
}

} // namespace

// The program plays two parts: with "rss" and a mode name it is the child that measures memory,
// otherwise the parent. "lz4" alone runs just the file comparison.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "rss")
        return residentRun(QString::fromLatin1(argv[2]));
    if (argc == 2 && QByteArray(argv[1]) == "lz4") {
        lz4AgainstRaw();
        return 0;
    }
    firstDisplayAndLevels();
    lz4AgainstRaw();
    for (const char* mode : { "NoCache", "OnDisk", "InMemory" }) {
        // The child writes to the same output, so lines still buffered here would otherwise appear
        // after the child's.
        std::fflush(stdout);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // Starts this same program again. A new process has none of the memory the earlier
        // benchmarks or another mode left behind, which would distort the resident size.
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("rss"), QString::fromLatin1(mode) });
        // Waits without a time limit, so the modes run one after another.
        child.waitForFinished(-1);
    }
    return 0;
}
