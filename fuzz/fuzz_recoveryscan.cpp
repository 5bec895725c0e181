// The image recovery scan over any file: the input is the damaged scene file itself. The scan must
// end, keep only whole pictures and never read outside the file.
//
// Seeds: BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_recoveryscan, then
// ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=512 \
//   ./fuzz_recoveryscan corpus -timeout=20 -max_len=200000

#include "helper_FuzzSupport.h"
#include "helper_LegacyLoad.h"

#include <QBuffer>
#include <QImage>

namespace {

QByteArray smallPng(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QList<QByteArray> seeds()
{
    const QByteArray written = LegacyLoadRig::instance().legacySave();
    const QByteArray png = smallPng(5);
    return { written, QByteArray("garbage") + png + QByteArray(40, '\x7f'), png + smallPng(3),
             written.left(written.size() / 2) + png.left(png.size() - 5) + png };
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
    LegacyLoadRig::instance().load(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                                   SaveFileLoader::Recover | SaveFileLoader::BruteForce);
    return 0;
}
