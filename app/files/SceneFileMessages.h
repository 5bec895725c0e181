#pragma once

#include "core/Error.h"
#include "images/SceneSerializer.h"

#include <QString>

// What an open or a save of a scene file tells the user about the file: the warnings and errors
// that name its pictures and its version.
namespace SceneFileMessages {

// What a restored autosave's pictures that are not whole mean for the user, and for the scene
// file the autosave was made from.
QString restoredPicturesWarning(const SceneSerializer::PictureCheck& check, const QString& scenePath);
// A board refused for pictures whose bytes differ from what it recorded for them, named with the
// first of them.
Error damagedPicturesError(const SceneSerializer::PictureCheck& check, const QString& path);
// A file the database could not open or read at the moment (locked by a writer, refused by the
// system) is said to be so, with the reason, under the step's message: nothing in it is known to
// be wrong.
Error notOpenedError(Error::Code code, const Error& failure);
// Whether the version the file names as its writer is newer than this program. A file's format
// may be newer than the version it names (a beta of this release, a version left unchanged by
// another writer): only a newer one is worth naming.
bool writerIsNewer(const QString& fileApplicationVersion, const QString& ownApplicationVersion);
// A file of a newer major version, named with the version that wrote it where that is newer.
Error tooNewError(const QString& fileApplicationVersion, const QString& ownApplicationVersion, const QString& path);

} // namespace SceneFileMessages
