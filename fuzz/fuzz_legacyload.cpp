// The legacy scene readers, each generation through the load entry: the first input byte picks the
// generation ("1.2", "1.3", "1.4", "1.5", or the stream reader's "1.9" and "1.10", which the legacy
// writer writes) and whether header errors are ignored; the rest follows the version string in the
// file. A load must end, neither crash nor read outside the file, and allocate no more than the
// file's bytes allow.
//
// Seeds from the legacy writer, also with a picture of every format read in place of its PNG:
// BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_legacyload, then
// ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=512 \
//   ./fuzz_legacyload corpus -timeout=20 -max_len=200000

#include "helper_FuzzSupport.h"
#include "helper_LegacyLoad.h"
#include "helper_SamplePictures.h"

#include <QDataStream>
#include <QIODevice>

namespace {

const char* const generations[] = { "1.2", "1.3", "1.4", "1.5", "1.9", "1.10" };
constexpr int generationCount = 6;
constexpr int ignoreHeaderErrors = 0x08;

// A legacy file after its version string.
QByteArray bodyOf(const QByteArray& file)
{
    QDataStream in(file);
    QString version;
    in >> version;
    return in.status() == QDataStream::Ok ? file.mid(in.device()->pos()) : QByteArray();
}

QList<QByteArray> seeds()
{
    const QByteArray body = bodyOf(LegacyLoadRig::instance().legacySave());
    QList<QByteArray> forms;
    for (int generation = 0; generation < generationCount; ++generation)
        forms << QByteArray(1, char(generation)) + body;
    forms << QByteArray(1, char(generationCount - 1 + ignoreHeaderErrors)) + body;
    // The stream generations keep pictures as their files' bytes: one of every format read.
    for (const SamplePicture& picture : samplePictures()) {
        const QByteArray holding = bodyOf(LegacyLoadRig::instance().legacySaveHolding(picture.bytes));
        if (!holding.isEmpty())
            forms << QByteArray(1, char(generationCount - 1)) + holding;
    }
    return forms;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzTarget(argc, argv, seeds);
    LegacyLoadRig::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int choice = data[0];
    QByteArray file;
    {
        QDataStream out(&file, QIODevice::WriteOnly);
        out << QString::fromLatin1(generations[(choice & 0x07) % generationCount]);
    }
    file.append(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    SaveFileLoader::LoadOptions options;
    if (choice & ignoreHeaderErrors)
        options |= SaveFileLoader::IgnoreHeaderErrors;
    LegacyLoadRig::instance().load(file, options);
    return 0;
}
