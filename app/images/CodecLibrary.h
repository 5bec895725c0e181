#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

// The formats the program reads through the library made for each (libheif for HEIF, HEIC and
// AVIF, libavif for AVIF in YCgCo, OpenEXR, OpenJPEG for JPEG 2000) where the image library here
// gets them wrong, behind a small interface, built as a module of its own (brimlow_codecs) that
// CodecAdapter loads when a picture first needs it (LibraryModule): those libraries and what they
// bring along (the video decoders behind HEIF among them) would otherwise be loaded at every
// start. The module sees Qt types only and reports failures as plain values; no exception leaves
// it.
class CodecLibrary
{
public:
    // Changes whenever this interface does, so that a module of another build is refused.
    static constexpr int interfaceVersion = 1;
    // The module's entry point: "void* brimlowCodecLibrary(int interfaceVersion)", giving the one
    // instance as a CodecLibrary pointer, or null for another version.
    static constexpr const char* entryPoint = "brimlowCodecLibrary";

    enum class Codec {
        Heif,
        Exr,
        Jpeg2000,
    };

    // What a read that gave no picture ran into.
    enum class Problem {
        None,
        // The library failed; the outcome's text is its message.
        Failed,
        // The size check refused the picture the header claims.
        Refused,
        // The cancel check said so.
        Cancelled,
        // The file ends before what its header announces.
        CutShort,
        // A kind of the format the library here does not read; the outcome says which.
        Unsupported,
    };
    // The kinds a read refuses as not supported.
    enum class Kind {
        // OpenEXR: samples of varying count a pixel, not a picture.
        DeepData,
        // OpenEXR: no red, green, blue or luminance channel in the first part or any layer of it.
        NoColourChannels,
        // JPEG 2000: colours in CIELab.
        LabColours,
        // JPEG 2000: colours in e-sYCC.
        ExtendedYccColours,
        // JPEG 2000: colours the file names in a way the library does not know.
        UnknownColours,
        // JPEG 2000: no picture of one, two, three or more components the program can lay out.
        ComponentLayout,
    };
    struct Outcome
    {
        Problem problem = Problem::None;
        Kind kind = Kind::UnknownColours;
        QString text;
    };

    // Answers whether a picture of a header's width and height may be decoded, given the bytes a
    // pixel its decode holds at its peak: the library's own buffers and the picture made of them.
    using SizeCheck = std::function<bool(qint64 width, qint64 height, qint64 pixelBytes)>;
    // Asked between rows, tiles or steps of a read; true stops it.
    using CancelCheck = std::function<bool()>;

    virtual ~CodecLibrary() = default;

    // Reads the bytes as the codec's format: the header first, its picture's size shown to the
    // size check before any pixel is allocated, then the pixels, stopped between rows or tiles
    // once cancelled says so. The picture comes turned as the file says, its colour profile as
    // its colour space (sRGB, when the file names none), in QImage::Format_ARGB32 or
    // Format_ARGB32_Premultiplied; a picture of linear light (OpenEXR) comes tone-mapped as
    // LinearLight maps it. Null, with what went wrong in the outcome, when there is none.
    virtual QImage read(Codec codec, const QByteArray& bytes, const SizeCheck& sizeCheck, const CancelCheck& cancelled,
                        Outcome& outcome) = 0;
};
