#pragma once

#include <QImage>
#include <QString>

// The thumbnail kept in the scene file at the path (a scene database or a legacy stream file), or
// a null image for anything else. Opens the file read-only with no connection of the serializer's,
// so that any thread may call it, the recent-files list while painting among them.
QImage readSceneThumbnail(const QString& path);
