#pragma once

#include "images/CodecLibrary.h"

// JPEG 2000 pictures (a JP2 or JPX file, or a bare codestream) through OpenJPEG, tile by tile with
// the cancel asked between tiles. OpenJPEG decodes the codestream's components; how they make
// the picture (the colour space, a palette, which component is which colour and which is alpha)
// is read here from the file's header boxes, so that every tile is laid out alike: gray, RGB,
// sYCC and CMYK, an ICC profile as the colour space, alpha straight or premultiplied. A bare
// codestream is gray or RGB by its component count, with alpha after the colours.
class Jpeg2000Reader
{
public:
    static QImage read(const QByteArray& bytes, const CodecLibrary::SizeCheck& sizeCheck,
                       const CodecLibrary::CancelCheck& cancelled, CodecLibrary::Outcome& outcome);
};
