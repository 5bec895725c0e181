#pragma once

#include "core/Error.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class QImage;
class QIODevice;

// Writes one rendered picture into a file being saved, in the format its suffix names, while it
// encodes: progress is reported as the file grows and a stop asked for ends the write soon after,
// on every path. PNG is compressed on all the threads the program may use; JPEG, and any format
// Qt writes once the picture is past the image library's limits, go through Qt's writer straight
// into the file; other formats are encoded by the image library and then written.
class ExportImageWriter
{
public:
    // done of total; false stops the write.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    // An error of kind Cancelled when the progress stopped the write. A failed write to the
    // device leaves its reason in the device.
    static Error write(const QImage& image, const QString& format, QIODevice& device, const Progress& progress);
};
