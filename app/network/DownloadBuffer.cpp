/*
 * Spools a download into a temporary file, keeping its size under a limit, then returns it as one
 * byte array. take() appends whatever the device has ready and may be called repeatedly; body()
 * rewinds and reads everything back. A failure message stored by take() becomes the error body()
 * returns.
 */
#include "network/DownloadBuffer.h"

#include "core/ErrorCodes.h"
#include "platform/KnownFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>

namespace {

constexpr qint64 blockSize = 1 << 20;

} // namespace

DownloadBuffer::DownloadBuffer(qint64 limit, const QString& pathTemplate, QObject* parent)
    : QObject(parent)
    , m_file(pathTemplate.isEmpty() ? KnownFolders::temporary() + QStringLiteral("/Brimlow-download-XXXXXX")
                                    : pathTemplate + QStringLiteral("-XXXXXX"))
    , m_limit(limit)
{
}

bool DownloadBuffer::take(QIODevice* device)
{
    if (failed())
        return false;
    if (!m_file.isOpen()) {
        // The private folder is made on first need, as the instance's other temporary resources are.
        QDir().mkpath(QFileInfo(m_file.fileTemplate()).absolutePath());
        if (!m_file.open()) {
            m_failure = m_file.errorString();
            return false;
        }
    }
    QByteArray block;
    while (device->bytesAvailable() > 0) {
        // One byte beyond the remaining room is requested so that excess shows: with limit 10 and
        // 10 bytes stored, it asks for 1, and 11 > 10 fails. Exactly 10 passes.
        block = device->read(std::min<qint64>(blockSize, m_limit - m_size + 1));
        if (block.isEmpty())
            break;
        if (m_size + block.size() > m_limit) {
            m_failure = QCoreApplication::translate("DownloadBuffer", "The download is larger than %0 bytes.").arg(m_limit);
            return false;
        }
        if (m_file.write(block) != block.size()) {
            m_failure = m_file.errorString();
            return false;
        }
        m_size += block.size();
    }
    return true;
}

Result<QByteArray> DownloadBuffer::body()
{
    if (failed())
        return Error(ErrorCodes::networkfetcherr, QList<QVariant> { m_failure });
    // take() opens the file, so without it the body is empty, not an error.
    if (!m_file.isOpen())
        return QByteArray();
    // Writing leaves the position at the end, so reading must start from 0.
    if (!m_file.flush() || !m_file.seek(0))
        return Error(ErrorCodes::networkfetcherr, QList<QVariant> { m_file.errorString() });
    QByteArray bytes = m_file.read(m_size);
    if (bytes.size() != m_size)
        return Error(ErrorCodes::networkfetcherr, QList<QVariant> { m_file.errorString() });
    return bytes;
}

#include "moc_DownloadBuffer.cpp"
