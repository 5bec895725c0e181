#pragma once

#include <QImage>
#include <QString>

#include <functional>

// The thumbnail kept in the scene file at the path (a scene database or a legacy stream file), or
// a null image for anything else. Opens the file read-only with no connection of the serializer's,
// so that any thread may call it. Gives up with a null image once stop says so, which it asks
// while it reads the file and decodes the picture, often enough to end within moments.
QImage readSceneThumbnail(const QString& path, const std::function<bool()>& stop = {});
