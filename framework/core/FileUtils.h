#pragma once

#include "core/Error.h"

#include <QString>
#include <QStringList>

class QDataStream;
class QFile;
class QFileDevice;
class QIODevice;

// File and link functions shared by the framework and the application. They keep no state.

// The stream's failure as an error, or the empty error when the stream is fine.
Error dataStreamError(const QDataStream& stream);
// The device's failure, naming the file, or the empty error when the device reports none.
Error fileError(const QFile& file);
Error fileError(const QFileDevice& device);
Error fileError(const QFileDevice& device, const QString& path);

// True for anything that is not an existing local file outside the temporary folders.
bool isInTempDirectory(const QString& path);

// A file name safe on every file system, made from a pattern: %0 the cleaned name, %1 the number,
// %2 the number padded with zeros to the width, %3, %4, ... the extra texts. The result is always
// one name inside a folder, never a path: separators the pattern holds are dropped, and a result
// that is empty, "." or ".." becomes "Untitled". A pattern that holds separators is refused where
// it is typed (nameTemplateError); what is dropped here only keeps a missed one inside the folder.
QString fileNameFromPattern(const QString& pattern, const QString& name, const QStringList& extraTexts = {},
                            int width = 0, unsigned int number = 0);
// Why a naming pattern cannot name the files of a folder ("nametemplateerr", naming the pattern):
// it holds "/" or "\" (a subfolder, a way out through "..", an absolute path) or is "." or "..".
// The empty error for every other pattern, the empty one included.
Error nameTemplateError(const QString& pattern);
// The path of the file of that name directly inside the folder, or an empty text when the folder is
// empty or the name is not one plain name (empty, "." or "..", or holding "/" or "\"): no name
// leads out of the folder.
QString pathInFolder(const QString& folder, const QString& fileName);

// "1.5 KB", "2 MB", "100 BYTES" in the default locale.
QString formatDataSize(qint64 bytes);

// Shows a local file in the file manager, or opens any other address with the desktop.
Error openLink(const QString& text);
Error openExternalUrl(const QString& text);
void showInExplorer(const QString& path);

// Whether the text is an address that is not a local file, or has the form of a web address.
bool looksLikeUrl(const QString& text);

// Lower-case hexadecimal MD5 digest; for a device, of all its remaining data (empty text when
// reading fails).
QString md5Hex(const QByteArray& data);
QString md5Hex(QIODevice* device);
