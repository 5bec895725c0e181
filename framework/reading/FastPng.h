#pragma once

#include <QByteArray>

class QImage;

// The picture as PNG bytes, compressed at zlib's fastest level (1), for bytes that are read at
// once and never stored; empty when it cannot be encoded.
QByteArray fastPng(const QImage& image);
