/*
 * Supplies the process-wide Linux layer and a default storage query that derived layers may
 * override.
 */
#include "platform/FileLayer.h"

#include "platform/LinuxFileLayer.h"

#include <QStorageInfo>

FileLayer::~FileLayer() = default;

FileLayer* FileLayer::system()
{
    static LinuxFileLayer layer;
    return &layer;
}

bool FileLayer::storageSpace(const QString& folder, qint64* bytesAvailable, QString* displayName) const
{
    const QStorageInfo storage(folder);
    // Checked before any output is written, so on false both targets keep their values.
    if (!storage.isValid() || !storage.isReady() || storage.isReadOnly() || storage.bytesTotal() <= 0)
        return false;
    if (bytesAvailable)
        *bytesAvailable = storage.bytesAvailable();
    if (displayName)
        *displayName = storage.displayName();
    return true;
}
