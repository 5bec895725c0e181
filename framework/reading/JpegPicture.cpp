#include "reading/JpegPicture.h"

#include "core/ErrorCodes.h"
#include "reading/DecodeBudget.h"

#include <QDebug>

#include <atomic>

// Named, not anonymous: the library compiles its sources in batches, whose anonymous namespaces
// would meet.
namespace jpegPicturing {

std::atomic<const JpegPicture::ColourManagement*> documentColours { nullptr };

// Where a decode's colours go: managed, the colour management is handed the samples for the
// target; otherwise they are taken as they are.
struct ColourPlan
{
    bool managed = false;
    QColorSpace target;
    QByteArray targetProfile;
};

// As the image library manages the colours of an image it read: from the profile the file
// carries (sRGB without one, or with one Qt cannot read) and its colour model.
ColourPlan colourPlan(const JpegDecoder::Header& header, JpegPicture::Shown shown,
                      const JpegPicture::ColourManagement* management)
{
    ColourPlan plan;
    if (!management || !management->canvasTarget(&plan.target, &plan.targetProfile))
        return plan;
    const QColorSpace srgb(QColorSpace::SRgb);
    if (shown == JpegPicture::Shown::InDocument) {
        static const QByteArray srgbProfile = srgb.iccProfile();
        plan.target = srgb;
        plan.targetProfile = srgbProfile;
    }
    QColorSpace own = header.iccProfile.isEmpty() ? srgb : QColorSpace::fromIccProfile(header.iccProfile);
    if (!own.isValid())
        own = srgb;
    // CMYK or gray pixels go through sRGB, even under a profile of the target's.
    plan.managed = plan.target != own || (header.colours != JpegDecoder::Colours::Rgb && plan.target != srgb);
    return plan;
}

} // namespace jpegPicturing

void JpegPicture::setColourManagement(const ColourManagement* management)
{
    jpegPicturing::documentColours.store(management);
}

const JpegPicture::ColourManagement* JpegPicture::colourManagement()
{
    return jpegPicturing::documentColours.load();
}

Result<QImage> JpegPicture::decode(const QByteArray& data, Shown shown, const ColourManagement* management,
                                   const DecodeContext& context, const QSize& minimumSize, QSize* fullSize)
{
    JpegDecoder::Picture picture = JpegDecoder::decodePicture(data, minimumSize, [&context] { return context.cancelled(); });
    if (picture.stopped)
        return Error(Error::Cancelled, Error::Code());
    if (picture.samples.isNull())
        return Error(ErrorCodes::imgdataerr, { picture.error });
    if (picture.warnings > 0) {
        // As the library reports a damaged file it reads: once, with the first warning.
        qWarning().noquote() << "JPEG data:" << picture.firstWarning
                             << (picture.warnings > 1 ? QStringLiteral("(%1 warnings)").arg(picture.warnings) : QString());
    }
    const jpegPicturing::ColourPlan plan = jpegPicturing::colourPlan(picture.header, shown, management);
    QImage rgb;
    if (plan.managed) {
        const Result<QImage> managed = management->convert(picture.samples, picture.header.colours == JpegDecoder::Colours::Cmyk,
                                                           picture.header.iccProfile, plan.target, plan.targetProfile,
                                                           context);
        if (!managed)
            return managed.error();
        rgb = managed.value();
    } else {
        rgb = JpegDecoder::toRgb(picture.samples, picture.header.colours);
    }
    // Given back before the turn, which makes a copy of its own.
    picture.samples = QImage();
    if (rgb.isNull())
        return Error(ErrorCodes::imgdataemptyimgerr);
    if (fullSize)
        *fullSize = picture.header.orientedSize();
    return JpegDecoder::oriented(rgb, picture.header.orientation);
}

bool JpegPicture::keepsColours(const JpegDecoder::Header& header, Shown shown, const ColourManagement* management)
{
    return !jpegPicturing::colourPlan(header, shown, management).managed;
}

bool JpegPicture::convertsColoursInDocument(const QByteArray& data)
{
    JpegDecoder::Header header;
    return JpegDecoder::readHeader(data, &header) && !keepsColours(header, Shown::InDocument, colourManagement());
}
