/*
 * Passes a picture's bytes to the codec module and turns its answer into a picture or an Error.
 * During a read the module calls back into decode: the size check reserves memory through the
 * caller's reservation, and the cancel check asks the context. Both callbacks refer to decode's
 * own locals and parameters, so they are good only until the read returns. The outcome's problem
 * then picks the result.
 */
#include "images/CodecAdapter.h"

#include "core/ErrorCodes.h"
#include "images/DecoderChoice.h"
#include "images/ImageDecoding.h"
#include "images/LibraryModule.h"

#include <QDebug>

// Named, not anonymous: the library compiles its sources in batches, whose anonymous namespaces
// would meet.
namespace codecAdapting {

CodecLibrary* codecLibrary()
{
    // Initialised once, even when several threads arrive together. A null from a failed load is
    // kept too, so later calls do not try again.
    static CodecLibrary* const loaded = static_cast<CodecLibrary*>(
        LibraryModule::load(QStringLiteral("libbrimlow_codecs.so"), CodecLibrary::entryPoint, CodecLibrary::interfaceVersion));
    return loaded;
}

TrString reasonOf(CodecLibrary::Kind kind)
{
    switch (kind) {
    case CodecLibrary::Kind::DeepData:
        return TrString("ErrorMessage", "deep data");
    case CodecLibrary::Kind::NoColourChannels:
        return TrString("ErrorMessage", "no colour channels");
    case CodecLibrary::Kind::LabColours:
        return TrString("ErrorMessage", "CIELab colours");
    case CodecLibrary::Kind::ExtendedYccColours:
        return TrString("ErrorMessage", "e-sYCC colours");
    case CodecLibrary::Kind::UnknownColours:
        return TrString("ErrorMessage", "colours of an unknown kind");
    case CodecLibrary::Kind::ComponentLayout:
        return TrString("ErrorMessage", "components that make no picture");
    }
    // Reached only by a value outside the enumerators.
    return TrString();
}

} // namespace codecAdapting

namespace CodecAdapter {

using namespace codecAdapting;

Result<QImage> decode(CodecLibrary::Codec codec, const QByteArray& bytes, const QString& format,
                      DecodeBudget::Reservation& reservation, const DecodeContext& context)
{
    CodecLibrary* codecs = codecLibrary();
    if (!codecs)
        return Error(ErrorCodes::imgdataerr, { QStringLiteral("The libraries of %1 files could not be loaded.").arg(format) });
    Error refusal;
    // The module learns only yes or no; the full error stays in refusal for the Refused case
    // below.
    const CodecLibrary::SizeCheck sizeCheck = [&refusal, &reservation, &context](qint64 width, qint64 height,
                                                                                  qint64 pixelBytes) {
        refusal = ImageDecoding::reserveFor(reservation, width, height, context, pixelBytes);
        return !refusal.isSet();
    };
    const CodecLibrary::CancelCheck cancelled = [&context] { return context.cancelled(); };
    CodecLibrary::Outcome outcome;
    const QImage image = codecs->read(codec, bytes, sizeCheck, cancelled, outcome);
    switch (outcome.problem) {
    case CodecLibrary::Problem::None:
        // A read without a problem but without a picture is still an error, so a successful Result
        // never holds a null image.
        if (image.isNull())
            return Error(ErrorCodes::imgdataemptyimgerr);
        return image;
    case CodecLibrary::Problem::Refused:
        return refusal.isSet() ? refusal : Error(ErrorCodes::imgdataemptyimgerr);
    case CodecLibrary::Problem::Cancelled:
        return Error(Error::Cancelled, Error::Code());
    case CodecLibrary::Problem::CutShort:
        return Error(ErrorCodes::imgcutshorterr);
    case CodecLibrary::Problem::Unsupported:
        return DecoderChoice::unsupported(format, reasonOf(outcome.kind));
    case CodecLibrary::Problem::Failed:
        // Leaves the switch for the log line and the error with the library's own text.
        break;
    }
    qDebug().noquote() << format << "decode failed:" << outcome.text;
    return Error(ErrorCodes::imgdataerr, { outcome.text });
}

} // namespace CodecAdapter
