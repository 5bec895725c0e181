// Loading the items of a damaged autosave database: the input chooses the rows (parent ids,
// ids shared by kind tables, NULLs, garbled codec texts, image rows) and getAllItems must give
// every item once, each after its parent, none its own ancestor, or fail for a refused image.
//
// Seeds: BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_sceneitems, then ./fuzz_sceneitems corpus

#include "helper_FuzzSupport.h"
#include "helper_SceneMutation.h"
#include "helper_StorageTest.h"

#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/MovieCache.h"
#include "scene/GraphicsItem.h"

#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace {

QList<QByteArray> seeds()
{
    QList<QByteArray> forms;
    for (int i = 0; i < 8; ++i) {
        QByteArray bytes;
        for (int j = 0; j < 200; ++j)
            bytes.append(char((i * 131 + j * 29) & 0xFF));
        forms.append(bytes);
    }
    return forms;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzTarget(argc, argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static StorageFixture* fixture = [] {
        auto* made = new StorageFixture;
        syncOffThread(*made->serializer);
        ImageResources::setImageCache(new ImageCache(*made->server, *made->serializer));
        ImageResources::setMovieCache(new MovieCache(*made->serializer));
        return made;
    }();
    const QString path = fixture->serializer->tempDbPath();
    {
        PlainDb plain(path);
        for (const char* table : { "items", "items_notes", "items_drawings", "items_groups", "items_images" })
            plain.exec(QStringLiteral("DELETE FROM %0").arg(QLatin1String(table)));
        writeMutatedRows(plain.db(), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    }
    Result<QList<GraphicsItem*>> loaded;
    runOnThread([&]() { loaded = fixture->serializer->getAllItems(); });
    PlainDb plain(path, true);
    // A negative image id fails the whole load; any other failure is a fault.
    QString failure;
    if (loaded.hasError() != hasRefusedImage(plain.db()))
        failure = QStringLiteral("load %0: %1").arg(loaded.hasError() ? "failed" : "succeeded",
                                                    loaded.error().toUntranslatedString());
    else if (loaded.isOk())
        failure = checkLoadedItems(loaded.value(), plain.db());
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        std::abort();
    }
    deleteLoadedItems(loaded.value());
    return 0;
}
