#pragma once

#include "images/CodecLibrary.h"

// HEIF, HEIC and AVIF pictures through libheif: the primary picture with its alpha, turned and
// mirrored as the file says, its colour profile (ICC, or the coded primaries and transfer curve)
// as its colour space. Pictures coded in YCgCo go to AvifReader, as libheif's conversion of them
// gives wrong colours; pictures of high dynamic range (PQ, HLG) come tone-mapped as LinearLight
// maps linear light, their reference white at the screen's white.
class HeifReader
{
public:
    static QImage read(const QByteArray& bytes, const CodecLibrary::SizeCheck& sizeCheck,
                       const CodecLibrary::CancelCheck& cancelled, CodecLibrary::Outcome& outcome);
};
