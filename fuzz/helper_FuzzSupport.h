#pragma once

#include <QByteArray>
#include <QList>

class QPainterPath;
class QPen;

// Starts the offscreen GUI application that painting needs and registers the stored value types,
// once per process. When BRIMLOW_FUZZ_WRITE_SEEDS names a folder, writes the seeds there, one file
// each, and ends the process.
void startFuzzTarget(int* argc, char*** argv, QList<QByteArray> (*seeds)());

// The bytes of a fresh database file in which the statements ran, as a seed of a target that reads
// database files.
QByteArray databaseFileBytes(const QByteArray& statements);

// Paints the path with the pen into a small image: a path or pen that painting cannot finish
// shows up as a time-out of the fuzzer.
void paintPath(const QPainterPath& path, const QPen& pen);
