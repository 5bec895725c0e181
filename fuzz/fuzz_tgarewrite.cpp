// TGA bytes through the rewrite that gives the image library a true-colour TGA it reads right: an
// unused colour map dropped, with the footer's offsets moved past it, and alpha bits that the
// extension area calls undefined no longer announced. What it must hold: only the header's map
// and descriptor fields, the map's bytes and the footer's two offsets change; the pixels and
// everything after them stay as they were; the rewritten file needs no rewrite again. Every read
// and write of the rewrite stays within its bytes (the sanitizers of a fuzz build see to that).
//
// Seeds from the sample TGAs and the test suite's TGAs: BRIMLOW_FUZZ_WRITE_SEEDS=corpus
// ./fuzz_tgarewrite, then ./fuzz_tgarewrite corpus -timeout=10

#include "helper_FuzzSupport.h"
#include "helper_SamplePictures.h"

#include "images/DecoderChoice.h"

#include <cstdlib>

namespace {

QList<QByteArray> seeds()
{
    return pictureSeeds({ QStringLiteral("tga") }, { QStringLiteral("*.tga") });
}

constexpr qsizetype headerSize = 18;
constexpr qsizetype footerSize = 26;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzTarget(argc, argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DecoderChoice choice = DecoderChoice::of(bytes, QStringLiteral("tga"));
    const QByteArray& rewritten = choice.reading.bytes;
    if (rewritten.isNull() || bytes.size() < headerSize || (bytes.at(2) != 2 && bytes.at(2) != 10))
        return 0;
    if (choice.decoder != DecoderChoice::Library || choice.reading.inverted || rewritten.size() > bytes.size())
        std::abort();
    const qsizetype removed = bytes.size() - rewritten.size();
    const qsizetype mapStart = headerSize + uchar(bytes.at(0));
    // The header keeps its identification and sides; a dropped map leaves no map fields behind.
    if (rewritten.left(1) != bytes.left(1) || rewritten.mid(8, 9) != bytes.mid(8, 9)
        || (removed > 0 && (rewritten.at(1) != 0 || rewritten.mid(3, 5) != QByteArray(5, '\0'))))
        std::abort();
    // What follows the map is as it was, but for the footer's offsets when a footer follows it.
    const QByteArray after = bytes.mid(mapStart + removed);
    const QByteArray kept = rewritten.mid(mapStart);
    if (kept.size() != after.size())
        std::abort();
    const bool footer = removed > 0 && after.size() >= footerSize && after.endsWith(QByteArray("TRUEVISION-XFILE.\0", 18));
    const qsizetype compared = footer ? after.size() - footerSize : after.size();
    if (kept.left(compared) != after.left(compared) || kept.mid(compared + 8) != after.mid(compared + 8))
        std::abort();
    if (!DecoderChoice::of(rewritten, QStringLiteral("tga")).reading.bytes.isNull())
        std::abort();
    return 0;
}
