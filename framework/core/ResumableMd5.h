#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <utility>

class QIODevice;

// An MD5 hash whose running state can be copied: the hash of a file read once can later be resumed
// from a kept point, so that a file whose first part did not change is hashed again only from
// where it did.
class ResumableMd5
{
public:
    // Running states with the device offset up to which each has hashed, ascending.
    using Points = QList<std::pair<qint64, ResumableMd5>>;

    ResumableMd5();

    void addData(QByteArrayView bytes);
    // The hex digest of what was added; the state stays as it was.
    QString hexResult() const;

    // Hashes the device from its position to its end, keeping the state at its start and at every
    // multiple of interval bytes after it in points (when given). The hex digest, empty when the
    // device fails.
    static QString hashDevice(QIODevice* device, qint64 interval = 0, Points* points = nullptr);
    // Hashes the device from the last point at or before offset to its end, the bytes before that
    // point taken as they were when the points were kept; empty when no point lies there or the
    // device fails.
    static QString resumeHash(QIODevice* device, const Points& points, qint64 offset);

private:
    // The library's context, kept as plain bytes so that copies are plain copies.
    alignas(8) unsigned char m_context[128];
};
