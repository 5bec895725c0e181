#pragma once

#include "images/CodecLibrary.h"

// AVIF pictures coded in YCgCo through libavif: the Debian build of libheif turns such pictures
// of more than eight bits a sample into wrong colours, where libavif converts them right. Turned
// and mirrored as the file says, alpha straight.
class AvifReader
{
public:
    static QImage read(const QByteArray& bytes, const CodecLibrary::SizeCheck& sizeCheck,
                       const CodecLibrary::CancelCheck& cancelled, CodecLibrary::Outcome& outcome);
};
