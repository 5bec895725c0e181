#pragma once

#include "core/Result.h"
#include "reading/DecodeContext.h"
#include "reading/JpegDecoder.h"

#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QSize>

// The one way a JPEG becomes a picture the program shows, on the canvas, in a note or inside a
// drawing: libjpeg's samples (JpegDecoder), stopped by the decode's cancel (DecodeContext), their colours managed as the image library manages those
// of an image it reads, and turned by the file's orientation, so that a photo looks the same
// wherever it is shown, upright as in a browser. Only where its colours end differs: a picture on
// the canvas ends in the canvas's colour target, a picture in a note or a drawing in sRGB, the
// colours of the text and shapes around it, which are drawn as they are (the canvas brings a
// drawing into its target as a whole). The bound and the room in the decode budget are held by
// the caller before it asks.
class JpegPicture
{
public:
    // The program's colour management, which the image library does: the application implements
    // it, as only the application reaches the library.
    class ColourManagement
    {
    public:
        virtual ~ColourManagement() = default;
        // Whether colours are managed now, and then the canvas's target with its ICC profile.
        virtual bool canvasTarget(QColorSpace* target, QByteArray* targetProfile) const = 0;
        // The samples as JpegDecoder gives them, with the file's profile (empty for none), in the
        // target: QImage::Format_RGB32. Stops with a cancelled error once the decode is cancelled.
        virtual Result<QImage> convert(const QImage& samples, bool cmyk, const QByteArray& profile,
                                       const QColorSpace& target, const QByteArray& targetProfile,
                                       const DecodeContext& context) const = 0;
    };

    // Where a picture is shown, which says where its colours end.
    enum class Shown { OnCanvas, InDocument };

    // The colour management of the pictures of notes and drawings, which the application sets at
    // its start; until then their colours are taken as the samples hold them.
    static void setColourManagement(const ColourManagement* management);
    static const ColourManagement* colourManagement();

    // The picture in QImage::Format_RGB32, its colours managed by management (none: the samples'
    // colours) for where it is shown, turned by its orientation: at full size, or, given a valid
    // minimumSize, at the smallest of libjpeg's reduced sizes that covers it as the picture shows.
    // fullSize, when given, receives the size of the full picture as it shows. The error says why
    // there is none: cancelled, libjpeg's message, or the colour management's.
    static Result<QImage> decode(const QByteArray& data, Shown shown, const ColourManagement* management,
                                 const DecodeContext& context, const QSize& minimumSize = QSize(),
                                 QSize* fullSize = nullptr);
    // Whether the decode of a file of this header takes libjpeg's colours as they are, and so
    // does no more than turn them.
    static bool keepsColours(const JpegDecoder::Header& header, Shown shown, const ColourManagement* management);
    // Whether the bytes are a JPEG whose colours the decode in a note or a drawing converts, which
    // takes the image library about a third of a second a million pixels, a hundred times what
    // the decode itself takes. Read from the header.
    static bool convertsColoursInDocument(const QByteArray& data);
};
