#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTemporaryFile>

class QIODevice;

// The body of one download, kept in a temporary file while it arrives instead of in memory, and
// refused once it grows past a bound: a server decides how much it sends. The file lies where the
// path template says (the instance's private temporary folder, so that a later start removes
// what a crash left behind), else in the system's temporary folder.
class DownloadBuffer : public QObject
{
    Q_OBJECT

public:
    explicit DownloadBuffer(qint64 limit, const QString& pathTemplate = QString(), QObject* parent = nullptr);

    // Moves what the device has ready into the file. False once the body is larger than the bound
    // or the file cannot take it; the download should then stop.
    bool take(QIODevice* device);
    bool failed() const { return !m_failure.isEmpty(); }
    // Why the body was refused, for the user.
    QString failure() const { return m_failure; }
    qint64 size() const { return m_size; }
    // The file's path once the first data arrived; empty before.
    QString fileName() const { return m_file.isOpen() ? m_file.fileName() : QString(); }
    // The whole body, read back from the file.
    Result<QByteArray> body();

private:
    QTemporaryFile m_file;
    qint64 m_limit = 0;
    qint64 m_size = 0;
    QString m_failure;
};
