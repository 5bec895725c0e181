#include "export/PngStreamWriter.h"

#include "core/ErrorCodes.h"
#include "images/ImageUtils.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QScopeGuard>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The filtered bytes one band holds: large enough that the bands' own flushes cost nothing
// measurable, small enough that every thread has bands to do on any picture worth the threads.
constexpr qint64 pngBandBytes = qint64(1) << 20;

constexpr uchar pngSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };

QByteArray pngBigEndian32(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

bool writePngChunk(QIODevice& device, const char* type, const QByteArray& data)
{
    QByteArray head = pngBigEndian32(quint32(data.size()));
    head.append(type, 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    // zlib takes its lengths as unsigned int: a chunk is a band's output, far below that.
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()));
    return device.write(head) == head.size() && device.write(data) == data.size()
        && device.write(pngBigEndian32(quint32(crc))) == 4;
}

// One row as the file stores it: R, G, B (and A, not premultiplied), a byte each.
class PngRowReader
{
public:
    PngRowReader(const QImage& image, bool alpha)
        : m_image(image)
        , m_alpha(alpha)
        , m_direct(image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_ARGB32
                   || image.format() == QImage::Format_RGB32)
    {
    }

    void read(int y, uchar* out) const
    {
        QImage converted;
        const QRgb* line = nullptr;
        if (m_direct) {
            line = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        } else {
            // Formats a render never makes, one row at a time.
            converted = m_image.copy(0, y, m_image.width(), 1).convertToFormat(QImage::Format_ARGB32);
            // Qt gives a null picture where it found no memory for the row.
            if (converted.isNull())
                throw std::bad_alloc();
            line = reinterpret_cast<const QRgb*>(converted.constScanLine(0));
        }
        const bool premultiplied = m_direct && m_image.format() == QImage::Format_ARGB32_Premultiplied;
        const int width = m_image.width();
        if (!m_alpha) {
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = line[x];
                *out++ = uchar(qRed(pixel));
                *out++ = uchar(qGreen(pixel));
                *out++ = uchar(qBlue(pixel));
            }
            return;
        }
        for (int x = 0; x < width; ++x) {
            QRgb pixel = line[x];
            const int a = qAlpha(pixel);
            if (premultiplied && a != 255)
                pixel = a == 0 ? 0 : qUnpremultiply(pixel);
            *out++ = uchar(qRed(pixel));
            *out++ = uchar(qGreen(pixel));
            *out++ = uchar(qBlue(pixel));
            *out++ = uchar(a);
        }
    }

private:
    const QImage& m_image;
    bool m_alpha;
    bool m_direct;
};

inline uchar pngPaeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return uchar(a);
    return uchar(pb <= pc ? b : c);
}

// Filters one row into out (the filter's type byte, then the row): of the five filters the one
// whose bytes, taken as signed, sum to the least, which suits photos and flat areas alike.
void filterPngRow(const uchar* prior, const uchar* row, qsizetype length, int bpp, uchar* out)
{
    quint64 sums[5] = {};
    for (qsizetype i = 0; i < length; ++i) {
        const int x = row[i];
        const int a = i >= bpp ? row[i - bpp] : 0;
        const int b = prior[i];
        const int c = i >= bpp ? prior[i - bpp] : 0;
        sums[0] += std::abs(int(qint8(uchar(x))));
        sums[1] += std::abs(int(qint8(uchar(x - a))));
        sums[2] += std::abs(int(qint8(uchar(x - b))));
        sums[3] += std::abs(int(qint8(uchar(x - ((a + b) >> 1)))));
        sums[4] += std::abs(int(qint8(uchar(x - pngPaeth(a, b, c)))));
    }
    const int type = int(std::min_element(std::begin(sums), std::end(sums)) - std::begin(sums));
    out[0] = uchar(type);
    uchar* filtered = out + 1;
    for (qsizetype i = 0; i < length; ++i) {
        const int x = row[i];
        const int a = i >= bpp ? row[i - bpp] : 0;
        const int b = prior[i];
        switch (type) {
        case 0:
            filtered[i] = uchar(x);
            break;
        case 1:
            filtered[i] = uchar(x - a);
            break;
        case 2:
            filtered[i] = uchar(x - b);
            break;
        case 3:
            filtered[i] = uchar(x - ((a + b) >> 1));
            break;
        default:
            filtered[i] = uchar(x - pngPaeth(a, b, i >= bpp ? prior[i - bpp] : 0));
            break;
        }
    }
}

struct PngBand
{
    QByteArray compressed;
    uLong adler = 1;
    qint64 length = 0;
    // Every band taken ends done, failed or not, so that the writer waiting for it goes on.
    bool done = false;
    bool failed = false;
};

// A band's rows, filtered and compressed into a raw deflate stream of its own. Every band but the
// last ends on a flush to a byte boundary, so that the bands one after another make one stream.
PngBand compressPngBand(const PngRowReader& rows, int width, int height, int bpp, int level, int first, int count)
{
    PngBand band;
    const qsizetype length = qsizetype(width) * bpp;
    std::vector<uchar> prior(static_cast<size_t>(length), 0);
    std::vector<uchar> row(static_cast<size_t>(length));
    std::vector<uchar> filtered(static_cast<size_t>(length) + 1);
    if (first > 0)
        rows.read(first - 1, prior.data());

    z_stream stream {};
    band.done = true;
    if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        band.failed = true;
        return band;
    }
    const auto end = qScopeGuard([&stream] { deflateEnd(&stream); });
    const bool last = first + count == height;
    band.length = qint64(count) * (length + 1);
    band.compressed.resize(qsizetype(deflateBound(&stream, uLong(band.length))) + 64);
    stream.next_out = reinterpret_cast<Bytef*>(band.compressed.data());
    stream.avail_out = uInt(band.compressed.size());
    for (int y = first; y < first + count; ++y) {
        rows.read(y, row.data());
        filterPngRow(prior.data(), row.data(), length, bpp, filtered.data());
        band.adler = adler32(band.adler, filtered.data(), uInt(filtered.size()));
        stream.next_in = filtered.data();
        stream.avail_in = uInt(filtered.size());
        const int flush = y + 1 < first + count ? Z_NO_FLUSH : (last ? Z_FINISH : Z_SYNC_FLUSH);
        const int result = deflate(&stream, flush);
        if ((result != Z_OK && result != Z_STREAM_END) || stream.avail_in != 0) {
            band.failed = true;
            break;
        }
        std::swap(prior, row);
    }
    band.compressed.resize(qsizetype(stream.total_out));
    // The bands waiting to be written hold what they compressed to, not the room they were given.
    band.compressed.squeeze();
    return band;
}

// The band compressed, or failed where it found no memory: on a helper thread an escaping
// exception would end the whole program.
PngBand tryCompressPngBand(const PngRowReader& rows, int width, int height, int bpp, int level, int first, int count)
{
    try {
        return compressPngBand(rows, width, height, bpp, level, first, count);
    } catch (const std::bad_alloc&) {
        PngBand failed;
        failed.done = true;
        failed.failed = true;
        return failed;
    }
}

} // namespace

PngStreamWriter::PngStreamWriter(int threads, int compressionLevel)
    : m_threads(std::max(1, threads))
    , m_level(std::clamp(compressionLevel, 0, 9))
{
}

Error PngStreamWriter::write(const QImage& image, QIODevice& device, const Progress& progress) const
{
    if (image.isNull())
        return Error(ErrorCodes::imgwriteerr, QList<QVariant> { QStringLiteral("PNG") });
    const bool alpha = !ImageUtils::isFullyOpaque(image);
    const int bpp = alpha ? 4 : 3;
    const int width = image.width();
    const int height = image.height();
    const qint64 rowLength = qint64(width) * bpp + 1;
    const int rowsPerBand = int(std::clamp<qint64>(pngBandBytes / rowLength, 1, height));
    const int bandCount = (height + rowsPerBand - 1) / rowsPerBand;
    const PngRowReader rows(image, alpha);
    const Error deviceError(Error::Recoverable, ErrorCodes::imgwriteerr, QList<QVariant> { QStringLiteral("PNG") });

    QByteArray header;
    header.append(pngBigEndian32(quint32(width)));
    header.append(pngBigEndian32(quint32(height)));
    // Eight bits a sample, truecolour with or without alpha, deflate, adaptive filtering, no interlace.
    header.append(char(8)).append(char(alpha ? 6 : 2)).append(char(0)).append(char(0)).append(char(0));
    // The zlib stream's header on its own: the bands follow as raw deflate data.
    const QByteArray zlibHeader("\x78\x9c", 2);
    if (device.write(reinterpret_cast<const char*>(pngSignature), sizeof(pngSignature)) != qint64(sizeof(pngSignature))
        || !writePngChunk(device, "IHDR", header) || !writePngChunk(device, "IDAT", zlibHeader))
        return deviceError;

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<PngBand> bands(static_cast<size_t>(bandCount));
    int nextBand = 0;
    int written = 0;
    bool stop = false;
    // Bands done but not yet written stay few, whatever the threads' pace.
    const int window = m_threads + 2;
    const auto takeBand = [&](std::unique_lock<std::mutex>& lock) {
        if (stop || nextBand >= bandCount || nextBand >= written + window)
            return false;
        const int index = nextBand++;
        lock.unlock();
        PngBand band = tryCompressPngBand(rows, width, height, bpp, m_level, index * rowsPerBand,
                                          std::min(rowsPerBand, height - index * rowsPerBand));
        lock.lock();
        bands[size_t(index)] = std::move(band);
        changed.notify_all();
        return true;
    };

    std::vector<std::thread> helpers;
    const int helperCount = std::min(m_threads, bandCount) - 1;
    helpers.reserve(size_t(std::max(0, helperCount)));
    for (int i = 0; i < helperCount; ++i) {
        // A helper the system cannot start leaves its bands to the others and the writing thread.
        try {
            helpers.emplace_back([&] {
                std::unique_lock<std::mutex> lock(mutex);
                while (!stop && nextBand < bandCount) {
                    if (!takeBand(lock))
                        changed.wait(lock);
                }
            });
        } catch (const std::system_error&) {
            break;
        }
    }

    Error error;
    uLong adler = 1;
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (written < bandCount) {
            PngBand& band = bands[size_t(written)];
            // The writing thread compresses too while the band it writes next is still being made.
            if (!band.done) {
                if (!takeBand(lock))
                    changed.wait(lock);
                continue;
            }
            PngBand done = std::move(band);
            band = PngBand();
            lock.unlock();
            if (done.failed)
                error = Error(ErrorCodes::imgwriteerr, QList<QVariant> { QStringLiteral("PNG") });
            else if (!writePngChunk(device, "IDAT", done.compressed))
                error = deviceError;
            adler = adler32_combine(adler, done.adler, z_off_t(done.length));
            const bool goOn = !error.isSet() && (!progress || progress(written + 1, bandCount));
            if (!goOn && !error.isSet())
                error = Error(Error::Cancelled, ErrorCodes::imgwriteerr, QList<QVariant> { QStringLiteral("PNG") });
            lock.lock();
            ++written;
            changed.notify_all();
            if (error.isSet())
                break;
        }
        stop = true;
        changed.notify_all();
    }
    for (std::thread& helper : helpers)
        helper.join();
    if (error.isSet())
        return error;
    if (!writePngChunk(device, "IDAT", pngBigEndian32(quint32(adler))) || !writePngChunk(device, "IEND", QByteArray()))
        return deviceError;
    return Error();
}
