#pragma once

#include "core/Error.h"
#include "reading/DecodeContext.h"

#include <QList>
#include <QString>
#include <QVariant>

class QDataStream;
class QFileDevice;
class QIODevice;

// What the scene file's reading and writing halves share about devices, errors and logging.
namespace SaveStreamUtils {

// Every header and image-section field is written and read with this data-stream version.
constexpr int headerStreamVersion = 19;

// The file's error for a file device, else none.
Error deviceError(QIODevice* device);
// The device's error, else the stream's.
Error deviceOrStreamError(QIODevice* device, const QDataStream& stream);
QString deviceName(QIODevice* device);
// Copies count bytes of the file from one offset to another in blocks, in the direction that keeps
// an overlapping source intact.
bool copyRange(QFileDevice* file, qint64 from, qint64 to, qint64 count);
// The debug line with the function's signature, then the warning.
void logWarning(const char* function, const QString& text);
// An error of the code carrying detail, of detail's kind when it has one.
Error withDetail(Error::Code code, const Error& detail, const QList<QVariant>& args = {});
// The complete PNG file that starts at the device's position, up to its end chunk, with the device
// left just after it. Empty when no PNG decodes there; the device's position is then unknown.
QByteArray readInlinePng(QIODevice* device, const DecodeContext& context);

} // namespace SaveStreamUtils
