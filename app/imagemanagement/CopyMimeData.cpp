#include "imagemanagement/CopyMimeData.h"

#include <QBuffer>
#include <QImageWriter>
#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>

#include <atomic>

const QString CopyMimeData::pngFormat = QStringLiteral("image/png");

namespace copymimedata {

// A buffer that refuses further writes once the encoding is no longer wanted, so that the
// encoder gives up at its next write instead of finishing a picture nobody will read.
class StoppableBuffer : public QBuffer
{
public:
    StoppableBuffer(QByteArray* bytes, const std::atomic<bool>& stopped)
        : QBuffer(bytes)
        , stopped(stopped)
    {
    }

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (stopped.load(std::memory_order_relaxed))
            return -1;
        return QBuffer::writeData(data, length);
    }

private:
    const std::atomic<bool>& stopped;
};

} // namespace copymimedata

struct CopyMimeData::Encoding
{
    QMutex mutex;
    QWaitCondition doneCondition;
    bool done = false;
    QByteArray bytes;
    std::atomic<bool> stopped { false };
};

CopyMimeData::CopyMimeData() = default;

CopyMimeData::~CopyMimeData()
{
    if (encoding)
        encoding->stopped = true;
}

void CopyMimeData::setImage(const QImage& image)
{
    if (encoding)
        encoding->stopped = true;
    encoding.reset();
    setImageData(image);
    if (image.isNull())
        return;

    auto state = std::make_shared<Encoding>();
    encoding = state;
    QThreadPool::globalInstance()->start([state, image] {
        QByteArray bytes;
        {
            copymimedata::StoppableBuffer buffer(&bytes, state->stopped);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "png");
            // Light compression: the bytes stay in memory and are read at once; a smaller result
            // is not worth the longer wait.
            writer.setCompression(1);
            if (!writer.write(image) || state->stopped)
                bytes.clear();
        }
        QMutexLocker locker(&state->mutex);
        state->bytes = std::move(bytes);
        state->done = true;
        state->doneCondition.wakeAll();
    });
}

QStringList CopyMimeData::formats() const
{
    QStringList list = QMimeData::formats();
    if (encoding && !list.contains(pngFormat))
        list.append(pngFormat);
    return list;
}

QVariant CopyMimeData::retrieveData(const QString& mimeType, QMetaType type) const
{
    if (mimeType != pngFormat || !encoding)
        return QMimeData::retrieveData(mimeType, type);
    QMutexLocker locker(&encoding->mutex);
    while (!encoding->done)
        encoding->doneCondition.wait(&encoding->mutex);
    return encoding->bytes;
}
