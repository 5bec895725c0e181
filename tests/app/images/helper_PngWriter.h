#pragma once

#include <QByteArray>

// PNG files written chunk by chunk, for the tests of the row reader of large PNGs.
namespace Fixtures {

// A PNG of colour bands that deflate compresses at once, written row by row, so that a picture of
// any size is made in moments and its pixels are never held; with alpha a quarter of each band is
// half transparent.
QByteArray bandedPng(int width, int height, bool alpha);
// A PNG chunk of the type (four letters) and payload, with its length and checksum.
QByteArray pngChunk(const QByteArray& type, const QByteArray& payload);
// The PNG with the chunks (each made by pngChunk) placed right after its header chunk.
QByteArray withPngChunks(const QByteArray& png, const QByteArray& chunks);

} // namespace Fixtures
