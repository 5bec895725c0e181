#pragma once

#include "images/CodecLibrary.h"

// OpenEXR pictures through OpenEXR's RGBA interface: the first part of the file, its red, green,
// blue (or luminance and chroma) and alpha channels, or those of its first layer that has any
// when the file keeps them in layers only, over its display window (what the data window leaves
// of it is transparent), tone-mapped as LinearLight maps linear light, in the colours of the
// file's primaries. Read in bands of rows with the cancel asked between them.
class ExrReader
{
public:
    static QImage read(const QByteArray& bytes, const CodecLibrary::SizeCheck& sizeCheck,
                       const CodecLibrary::CancelCheck& cancelled, CodecLibrary::Outcome& outcome);
};
