// File bytes through the whole decode a load makes of them (ImageDecoding::decodeImageData, as
// ImageLoader hands it a file's bytes and its suffix): the decoder choice, the bound and header
// checks, the decode budget, every reader behind them and the convert rules. Run as the program
// runs on a small machine: the image library started with its security policy, Qt's allocation cap
// off, the decode budget that of 2 GB of memory. The format hint is the suffix of one of the
// formats, chosen by the input's length, as a file may be named for another format than its own.
// What it must hold: a picture comes out within the bound, its format named, or an error does;
// every reservation in the budget is given back when the decode ends.
//
// Seeds from the sample pictures of most formats read: BRIMLOW_FUZZ_WRITE_SEEDS=corpus
// ./fuzz_wholedecode, then ./fuzz_wholedecode corpus -timeout=10 -rss_limit_mb=4096

#include "helper_FuzzSupport.h"
#include "helper_SamplePictures.h"

#include "core/TempResourceRegistry.h"
#include "images/ImageData.h"
#include "images/ImageDecoding.h"
#include "images/ImageMagickHandler.h"
#include "reading/DecodeBudget.h"
#include "reading/ImageSizeBound.h"

#include <QTemporaryDir>

#include <cstdlib>

namespace {

QList<QByteArray> seeds()
{
    return pictureSeeds({ QStringLiteral("png"), QStringLiteral("jpeg-baseline"), QStringLiteral("gif"),
                          QStringLiteral("bmp"), QStringLiteral("webp-lossless"), QStringLiteral("tiff"),
                          QStringLiteral("tga-rle"), QStringLiteral("ico"), QStringLiteral("xpm"),
                          QStringLiteral("psd"), QStringLiteral("pcx"), QStringLiteral("hdr"),
                          QStringLiteral("dds"), QStringLiteral("svg") });
}

// The instance's temporary folders, under one of the process's own.
class FuzzTempRegistry : public TempResourceRegistry
{
public:
    void registerTempResource(const QString&, int) override {}
    QString getTempFolder(const QString& name) const override { return m_root.filePath(QStringLiteral("instance_") + name); }

private:
    QTemporaryDir m_root;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzTarget(argc, argv, seeds);
    static FuzzTempRegistry registry;
    static ImageMagickHandler library(registry);
    DecodeBudget::shared().setPhysicalMemory(qint64(2) << 30);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QStringList hints { QString(),          QStringLiteral("png"), QStringLiteral("jpg"),
                                     QStringLiteral("gif"), QStringLiteral("bmp"), QStringLiteral("tga"),
                                     QStringLiteral("ico"), QStringLiteral("tif"), QStringLiteral("psd"),
                                     QStringLiteral("exr"), QStringLiteral("hdr"), QStringLiteral("svg") };
    ImageData record;
    record.data = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    record.format = hints.at(qsizetype(size % size_t(hints.size())));
    const Result<QImage> decoded = ImageDecoding::decodeImageData(record, {}, DecodeContext());
    if (decoded.isOk()) {
        const QImage& image = decoded.value();
        if (image.isNull() || ImageSizeBound::checkSize(image.size()).isSet() || record.format.isEmpty())
            std::abort();
    } else if (!decoded.error().isSet()) {
        std::abort();
    }
    if (DecodeBudget::shared().used() != 0)
        std::abort();
    return 0;
}
