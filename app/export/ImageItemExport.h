#pragma once

#include "core/Error.h"
#include "core/Result.h"
#include "export/ExportPaths.h"
#include "export/ImageExporter.h"

#include <QSet>
#include <QString>

class GraphicsImageItem;
class LoadJob;
class QImage;
class SceneSerializer;
struct ImageData;

// The file suffix for an image format, in lower case. Formats come from scene files and the
// settings file: only 1 to 10 letters and digits make a suffix, anything else becomes "png", so
// that no format can turn the file name into a path somewhere else.
QString exportSuffix(const QString& format);

// Encodes the image into the path (the format follows its suffix) through a safe save: a failed
// or cancelled write keeps what was there. A target that cannot be opened or written is an error
// of kind 2; the write is abandoned once the job is cancelled.
Error writeImage(const QImage& image, const QString& path, LoadJob* job);
// Writes the record's stored bytes unchanged into the path through a safe save.
Error writeOriginalData(const ImageData& data, const QString& path);

// Writes the picture of one image item into the settings' folder, named from the template with
// the number (padded to digits for %2). Returns the path written, or an empty path when nothing
// was written. A name that cannot be written is retried once under the bare number; when that
// fails too the error has kind 1, which ends the whole export. A cancelled job reports no error.
// Runs on the loader thread.
Result<QString> exportImageItem(GraphicsImageItem* item, SceneSerializer& serializer, int digits, int number,
                                const ImageExporter::ExportSettings& settings, LoadJob* job, QSet<QString> usedNames,
                                const OverwriteQuestion& question);
