// The salvage engine over any file: the input is the damaged file itself. Every step must end,
// and the engine must neither crash nor read outside the pages it was given.
//
// Seeds: BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_salvage, then ./fuzz_salvage -max_len=65536 corpus

#include "helper_FuzzSupport.h"

#include "storage/SqliteSalvage.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

// Small scene-like databases with rows on leaf and overflow pages.
QList<QByteArray> seeds()
{
    QList<QByteArray> forms;
    for (int rows : { 3, 40 }) {
        QByteArray sql = "PRAGMA page_size=512; CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT, z REAL);"
                         "CREATE TABLE images(id INTEGER PRIMARY KEY, source TEXT, data BLOB);";
        for (int i = 0; i < rows; ++i) {
            sql += "INSERT INTO items VALUES(" + QByteArray::number(i) + ", 'item', 1.5);"
                + "INSERT INTO images VALUES(" + QByteArray::number(i) + ", '/a/b.png', randomblob(" + QByteArray::number(i * 50) + "));";
        }
        forms.append(databaseFileBytes(sql));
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
    const QString input = fuzzInputFile(QStringLiteral("input.db"), data, size);
    if (input.isEmpty())
        return 0;
    const QString output = QFileInfo(input).dir().filePath(QStringLiteral("output.db"));
    QFile::remove(output);
    SqliteSalvage salvage(input, output);
    salvage.setCorruptFreelist(size % 2 == 0);
    // Each step handles a bounded batch of pages, so the step count is bounded by the file.
    const qint64 limit = qint64(size) / 512 + 16;
    qint64 steps = 0;
    while (salvage.step() == SQLITE_OK)
        if (++steps > limit)
            abort();
    salvage.finish();
    return 0;
}
