#pragma once

#include "scene/GraphicsDrawItem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

class QPainterPath;
class SaveFileLoader;
class QPen;

// When BRIMLOW_FUZZ_WRITE_SEEDS names a folder, writes the seeds there, one file each, and ends
// the process; for targets that start their own application.
void writeFuzzSeedsIfAsked(QList<QByteArray> (*seeds)());

// Starts the offscreen GUI application that painting needs and registers the stored value types,
// once per process. When BRIMLOW_FUZZ_WRITE_SEEDS names a folder, writes the seeds there, one file
// each, and ends the process.
void startFuzzTarget(int* argc, char*** argv, QList<QByteArray> (*seeds)());

// The bytes of a fresh database file in which the statements ran, as a seed of a target that reads
// database files.
QByteArray databaseFileBytes(const QByteArray& statements);

// A scene file loader without a scene database, for its header reader and header writer, with
// settings of its own that are never written; one per process.
SaveFileLoader& sceneHeaderLoader();

// The path of a file of the given name in a folder of this process's own, holding the fuzzer's
// input; empty when it cannot be written. Targets that read files from disk take their input here.
QString fuzzInputFile(const QString& name, const uint8_t* data, size_t size);

// Paints the path with the pen into a small image: a path or pen that painting cannot finish
// shows up as a time-out of the fuzzer.
void paintPath(const QPainterPath& path, const QPen& pen);

// Paints the strokes as the window does, through a drawing item's own paint: once at the item's
// own scale and once fitted into a small image, as a view shows a whole board.
void paintStrokes(const QList<GraphicsDrawItem::Stroke>& strokes);
