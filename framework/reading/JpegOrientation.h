#pragma once

#include <QByteArrayView>
#include <QList>

// The orientation a JPEG's metadata asks for, read as the image library reads it, so that a photo
// comes out turned the same way whichever decoder reads it: the tag of the file's first Exif
// block, from its first directory or a directory that one points to, whichever comes first in
// their order; without such a tag, the tiff:Orientation element of the first XMP packet, written
// as an element of a description (x:xmpmeta, rdf:RDF, rdf:Description) in a packet that is
// well-formed XML. A value outside 1 to 8 turns nothing, and still hides the packet's.
class JpegOrientation
{
public:
    // From the payloads of the file's APP1 segments, in their order: 1 to 8.
    static int of(const QList<QByteArrayView>& app1Segments);
};
