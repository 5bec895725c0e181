// The format libraries' side of CodecLibrary, loaded by CodecAdapter when a picture first needs it.
#include "images/CodecLibrary.h"
#include "images/codecs/ExrReader.h"
#include "images/codecs/HeifReader.h"
#include "images/codecs/Jpeg2000Reader.h"

namespace {

class CodecModule : public CodecLibrary
{
public:
    QImage read(Codec codec, const QByteArray& bytes, const SizeCheck& sizeCheck, const CancelCheck& cancelled,
                Outcome& outcome) override
    {
        // Clears what an earlier read left, since the readers set only what differs from the
        // defaults.
        outcome = Outcome();
        switch (codec) {
        case Codec::Heif:
            return HeifReader::read(bytes, sizeCheck, cancelled, outcome);
        case Codec::Exr:
            return ExrReader::read(bytes, sizeCheck, cancelled, outcome);
        case Codec::Jpeg2000:
            return Jpeg2000Reader::read(bytes, sizeCheck, cancelled, outcome);
        }
        // Reached only by a codec value outside the cases above.
        outcome.problem = Problem::Failed;
        return QImage();
    }
};

} // namespace

extern "C" Q_DECL_EXPORT void* brimlowCodecLibrary(int interfaceVersion)
{
    // One module serves every call and stays owned here, so the caller must not delete it.
    static CodecModule module;
    // Cast to the base before it becomes void*, because the receiver can only cast back to the
    // exact type put in.
    return interfaceVersion == CodecLibrary::interfaceVersion ? static_cast<CodecLibrary*>(&module) : nullptr;
}
