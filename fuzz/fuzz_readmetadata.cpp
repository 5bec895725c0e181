// The scene file header reader on arbitrary bytes. Run with the seeds of every file kind:
//   fuzz_readmetadata fuzz/seeds/readmetadata
// Besides the committed seeds (a header of each generation, a database), the legacy writer's
// files holding a picture of every format read: BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_readmetadata
#include "helper_FuzzSupport.h"
#include "helper_LegacyLoad.h"
#include "helper_SamplePictures.h"

#include "files/SaveFileLoader.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

QList<QByteArray> seeds()
{
    QList<QByteArray> files;
    for (const SamplePicture& picture : samplePictures()) {
        const QByteArray file = LegacyLoadRig::instance().legacySaveHolding(picture.bytes);
        if (!file.isEmpty())
            files << file;
    }
    return files;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The header reader needs no application: one is started only to write the seeds.
    if (qEnvironmentVariableIsSet("BRIMLOW_FUZZ_WRITE_SEEDS"))
        startFuzzTarget(argc, argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const SaveFileLoader::SaveMetadata metadata = sceneHeaderLoader().readMetadata(&buffer);
    // What the load relies on: a table that passed the reader is within the bytes.
    if (!metadata.error.isSet()) {
        for (const auto& section : metadata.imageSections) {
            if (section.start < 0 || section.end < section.start || section.end > qint64(size))
                __builtin_trap();
        }
    }
    if (metadata.headerEnd < 0 || metadata.headerEnd > qint64(size))
        __builtin_trap();
    return 0;
}
