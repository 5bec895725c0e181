#pragma once

#include "platform/LinuxFileLayer.h"

#include <QMutex>
#include <QStringList>

#include <cerrno>
#include <functional>

// The system's file layer with the updater's moves, free space and write access made to fail on
// request; every move is recorded as "from -> to".
class FaultyUpdateLayer : public LinuxFileLayer
{
public:
    int moveFileAnywhere(const QString& from, const QString& to) override
    {
        moves << from + QStringLiteral(" -> ") + to;
        if (moveFault) {
            if (const int error = moveFault(int(moves.size()), from, to))
                return error;
        }
        return LinuxFileLayer::moveFileAnywhere(from, to);
    }
    // Renames between folders given as other file systems fail as they would there.
    int moveFile(const QString& from, const QString& to) override
    {
        if (!otherFileSystem.isEmpty() && (from.startsWith(otherFileSystem) != to.startsWith(otherFileSystem)))
            return EXDEV;
        return LinuxFileLayer::moveFile(from, to);
    }
    int copyData(int fromFd, int toFd) override
    {
        ++copies;
        return copies == copyFailAt ? ENOSPC : LinuxFileLayer::copyData(fromFd, toFd);
    }
    bool storageSpace(const QString& folder, qint64* bytesAvailable, QString* displayName) const override
    {
        if (freeBytes < 0 || !folder.startsWith(spaceFolder))
            return LinuxFileLayer::storageSpace(folder, bytesAvailable, displayName);
        *bytesAvailable = freeBytes;
        *displayName = QStringLiteral("test disk");
        return true;
    }
    bool isWritable(const QString& path) const override
    {
        return !readOnly.contains(path) && LinuxFileLayer::isWritable(path);
    }

    QStringList moves;
    std::function<int(int number, const QString& from, const QString& to)> moveFault;
    QString otherFileSystem;
    // The copy of that number (from 1) fails as on a full disk.
    int copyFailAt = 0;
    int copies = 0;
    // The free bytes of the storage of the folders below spaceFolder.
    qint64 freeBytes = -1;
    QString spaceFolder;
    QStringList readOnly;
};
