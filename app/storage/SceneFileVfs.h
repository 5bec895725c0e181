#pragma once

#include <QString>

// A saved scene file begins with its own header where a database begins, and keeps the database's
// first bytes further on. This reads such a file as the database it holds, where it lies, without
// a copy: the first headSize bytes of the database come from headAt, the others from their own
// place, and nothing past the database's end (size - headSize, size being what the file reported
// when it was opened) is read. A file whose database is not displaced has headSize 0. The file is
// opened read-only and immutable, so nothing is ever written to it or beside it: every write
// through this is refused.
namespace SceneFileVfs {

// The URI that opens the database inside the file at path; the connection needs
// QSQLITE_OPEN_URI and QSQLITE_OPEN_READONLY.
QString uri(const QString& path, qint64 headAt, qint64 headSize, qint64 size);

} // namespace SceneFileVfs
