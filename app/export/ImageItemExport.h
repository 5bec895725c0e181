#pragma once

#include "core/Error.h"
#include "core/Result.h"
#include "export/ExportPaths.h"
#include "export/ImageExporter.h"

#include <QSet>
#include <QString>

#include <functional>

class GraphicsImageItem;
class LoadJob;
class QImage;
class SceneSerializer;
struct ImageData;

// The file suffix for an image format, in lower case. Formats come from scene files and the
// settings file: only 1 to 10 letters and digits make a suffix, anything else becomes "png", so
// that no format can turn the file name into a path somewhere else.
QString exportSuffix(const QString& format);

// How much of a picture's write is done, of a total: the rows or parts of the encode written.
using WriteProgress = std::function<void(qint64 done, qint64 total)>;

// Encodes the image into the path (the format follows its suffix) through a safe save: a failed
// or cancelled write keeps what was there. A target that cannot be opened or written is an error
// of kind 2; the write is abandoned once the job is cancelled. The progress is told as the
// encode goes.
Error writeImage(const QImage& image, const QString& path, LoadJob* job, const WriteProgress& progress = {});
// Writes the record's stored bytes unchanged into the path through a safe save.
Error writeOriginalData(const ImageData& data, const QString& path);

// Writes the picture of one image item into the settings' folder, named from the template with
// the number (padded to digits for %2). Returns the path written, or an empty path when nothing
// was written. A name that cannot be written is retried once under the bare number; when that
// fails too the error has kind 1, which ends the whole export. A cancelled job reports no error.
// The progress follows the encode of a re-encoded picture. Runs on the loader thread.
Result<QString> exportImageItem(GraphicsImageItem* item, SceneSerializer& serializer, int digits, int number,
                                const ImageExporter::ExportSettings& settings, LoadJob* job, QSet<QString> usedNames,
                                const OverwriteQuestion& question, const WriteProgress& progress = {});
