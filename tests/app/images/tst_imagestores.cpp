/*
 * Checks the stores that keep the scaled levels of images, above all the one that writes them to
 * files. Levels are stored under a key of three numbers, then looked for in three places: through
 * loadMip(), in the store's folder, and in the bytes of the file itself. Large levels are written
 * behind the caller, so tests that look at their files call waitForWrites() first, except where
 * the waiting itself is under test. Memory budgets, a faked full disk and hand-written files bring
 * about the rarer cases.
 */
#include "core/ErrorCodes.h"
#include "images/InMemoryImageStore.h"
#include "images/NoImageStore.h"
#include "images/OnDiskImageStore.h"

#include <QCryptographicHash>
#include <cstring>
#include <QDataStream>
#include <QDir>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QImage solidImage(int w, int h, QRgb colour = qRgb(10, 200, 30))
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

QImage noise(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // The fixed start value makes two calls with the same size give equal pixels.
    QRandomGenerator random(7);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        // Alpha is forced to 255, so that any random colour is valid in a premultiplied format.
        // The other three bytes are random, and since LZ4 needs repeats of at least four bytes, it
        // finds next to nothing to pack.
        for (int x = 0; x < w; ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    return image;
}

// Noise whose lines each begin with a run of black: LZ4 saves a few percent of it, as of a photo.
QImage photoLike(int w, int h)
{
    QImage image = noise(w, h);
    // A sixteenth of each line is cleared, all four bytes of a pixel: at a width of 1100 that is
    // 68 pixels or 272 of 4400 bytes, about 6 percent.
    for (int y = 0; y < h; ++y)
        memset(image.scanLine(y), 0, size_t(w / 16) * 4);
    return image;
}

QStringList filesIn(const QString& path)
{
    // Sorted by name, so that the result can be compared with a fixed list.
    return QDir(path).entryList(QDir::Files, QDir::Name);
}

// Reports the errors a store sends to its sink.
class ErrorSink : public QObject
{
    Q_OBJECT
signals:
    void errorEncountered(Error error);
};

// A store on a disk with no free space.
class FullDiskStore : public OnDiskImageStore
{
public:
    using OnDiskImageStore::OnDiskImageStore;

protected:
    // 100 bytes is less than the pixels of any level the tests give to this store; the smallest,
    // 50 by 50, has 10000.
    qint64 bytesAvailable(const QStorageInfo&) const override { return 100; }
};

// Writes a mip file whose metadata block is valid and checksummed but describes what it likes.
void writeFile(const QString& path, qint32 w, qint32 h, qint32 format, quint8 compressed, qint32 uncompressed,
               qint32 stored, const QByteArray& pixels)
{
    QByteArray block;
    QDataStream meta(&block, QIODevice::WriteOnly);
    meta.setVersion(19);
    // Five 32-bit numbers and one byte make a block of 21 bytes. The order and the stream version
    // must match what the store writes, or files would be rejected for the wrong reason.
    meta << w << h << format << compressed << uncompressed << stored;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setVersion(19);
    // The checksum is taken over the block alone, so the pixels that follow can be short or
    // senseless without upsetting it.
    out << block << QString::fromLatin1(QCryptographicHash::hash(block, QCryptographicHash::Md5).toHex());
    // QDataStream does not buffer, so the pixels land directly behind the checksum, at offset 93.
    file.write(pixels);
}

} // namespace

class TestImageStores : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void smallestLevelStaysInMemory();
    void rawFileLayout();
    void compressionOnlyWhenSmaller_data();
    void compressionOnlyWhenSmaller();
    void damagedFilesAreRejected_data();
    void damagedFilesAreRejected();
    void fullDiskKeepsLevelInMemory();
    void vanishedFolderIsMadeAgain();
    void folderThatCannotBeMadeIsReported();
    void destroyMipsForgetsEveryLevel();
    void nullImageIsFiled();
    void largeLevelIsWrittenBehind_data();
    void largeLevelIsWrittenBehind();
    void writeBehindFollowsTheLastStore();
    void pendingWritesAreBounded();
    void droppableLevelsStayInMemoryOnly();
    void remakeableLevelsWithoutFileAreDroppable_data();
    void remakeableLevelsWithoutFileAreDroppable();
    void compressionWherePays_data();
    void compressionWherePays();
    void otherStores();

private:
    // Holds the folders of all the tests and is removed with the test object. Tests look for files
    // under folderPath(), since the folder in use can change while a store lives.
    QTemporaryDir root;
};

void TestImageStores::smallestLevelStaysInMemory()
{
    // The last argument of storeMip() is the number of levels. With 3, level 2 is the smallest and
    // gets no file, while levels 0 and 1 do. File names join the three numbers of the key with
    // dashes.
    OnDiskImageStore store(root.filePath("a/cache"), false, nullptr);
    for (int level = 0; level < 3; ++level)
        store.storeMip({ 42, level, 0 }, solidImage(40, 40), 3);
    // With a count of 0 no level is the last one, so even this single level is written to a file.
    store.storeMip({ 43, 0, 1 }, solidImage(20, 20), 0);
    QCOMPARE(filesIn(store.folderPath()), (QStringList { "42-0-0", "42-1-0", "43-0-1" }));
    QImage image;
    QVERIFY(store.loadMip({ 42, 2, 0 }, image));
    QCOMPARE(image, solidImage(40, 40));
    QVERIFY(store.loadMip({ 43, 0, 1 }, image));
    QCOMPARE(image, solidImage(20, 20));
    QVERIFY(store.diskUsage() > 0);
}

void TestImageStores::rawFileLayout()
{
    OnDiskImageStore store(root.filePath("b/cache"), false, nullptr);
    const QImage level = noise(10, 10);
    store.storeMip({ 1, 0, 0 }, level, 2);
    QFile file(store.folderPath() + "/1-0-0");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 4 bytes of block length, 21 of block, 4 of checksum length, 64 of checksum and 10 * 10 * 4 =
    // 400 of pixels make 493.
    QCOMPARE(bytes.size(), 493);
    QDataStream in(bytes);
    in.setVersion(19);
    quint32 blockLength = 0;
    in >> blockLength;
    QCOMPARE(blockLength, 21u);
    const QByteArray block = bytes.mid(4, 21);
    QDataStream meta(block);
    qint32 w, h, format, uncompressed, stored;
    quint8 compressed;
    meta >> w >> h >> format >> compressed >> uncompressed >> stored;
    // Width, height, the number of QImage::Format_ARGB32_Premultiplied, the compressed flag, then
    // the size of the pixels unpacked and as stored, which are equal in a raw file.
    QCOMPARE((QList<qint32> { w, h, format, compressed, uncompressed, stored }),
             (QList<qint32> { 10, 10, 6, 0, 400, 400 }));
    // Offset 25 follows the length and the block. QDataStream writes a string's length in bytes,
    // and 32 hex digits in UTF-16 take 64.
    QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 25), 64u);
    const QString checksum = QString::fromLatin1(QCryptographicHash::hash(block, QCryptographicHash::Md5).toHex());
    QByteArray utf16;
    // Builds the checksum as big-endian UTF-16, high byte first; the comma keeps both appends
    // inside the loop. Hex digits are ASCII, so the high byte is zero.
    for (QChar c : checksum)
        utf16 += '\0', utf16 += char(c.unicode());
    QCOMPARE(bytes.mid(29, 64), utf16);
    // A line of 10 pixels takes 40 bytes and needs no padding, so the image's memory is one run of
    // 400 bytes.
    QCOMPARE(bytes.mid(93), QByteArray(reinterpret_cast<const char*>(level.constBits()), 400));
    QImage back;
    QVERIFY(OnDiskImageStore::loadMipFromPath(file.fileName(), back));
    QCOMPARE(back, level);
}

void TestImageStores::compressionOnlyWhenSmaller_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<bool>("compressed");
    QTest::newRow("solid packs") << solidImage(64, 64) << true;
    QTest::newRow("noise stays raw") << noise(64, 64) << false;
}

void TestImageStores::compressionOnlyWhenSmaller()
{
    QFETCH(QImage, image);
    QFETCH(bool, compressed);
    OnDiskImageStore store(root.filePath("c/cache"), true, nullptr);
    store.storeMip({ 5, 0, 0 }, image, 3);
    QFile file(store.folderPath() + "/5-0-0");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The flag follows the 4 bytes of block length and the three 32-bit numbers for width, height
    // and format.
    QCOMPARE(bool(bytes.at(4 + 12)), compressed);
    // A raw file has exactly 93 + 16384 bytes, so anything shorter shows that the pixels were
    // really packed.
    QCOMPARE(bytes.size() < 93 + 64 * 64 * 4, compressed);
    QImage back;
    QVERIFY(store.loadMip({ 5, 0, 0 }, back));
    QCOMPARE(back, image);
}

void TestImageStores::damagedFilesAreRejected_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("metadata byte flipped") << 0;
    QTest::newRow("pixel block cut short") << 1;
    QTest::newRow("sizes claim more than the block") << 2;
    QTest::newRow("buffer smaller than lines times height") << 3;
    QTest::newRow("block is not lz4") << 4;
    QTest::newRow("lz4 block that unpacks short") << 5;
    QTest::newRow("format without pixels") << 6;
    QTest::newRow("missing file") << 7;
    // Drawing an image of a palette format without its colour table crashes.
    QTest::newRow("indexed without a colour table") << 8;
    QTest::newRow("one bit without a colour table") << 9;
    // Line bytes times height wrap to the stored size in 32-bit arithmetic.
    QTest::newRow("sides whose product wraps") << 10;
}

void TestImageStores::damagedFilesAreRejected()
{
    // The number picks the case in the test's switch and names the file, so the rows do not
    // overwrite each other.
    QFETCH(int, damage);
    const QString path = root.filePath(QStringLiteral("damaged-%1").arg(damage));
    const QImage image = noise(10, 10);
    const QByteArray raw(reinterpret_cast<const char*>(image.constBits()), 400);
    switch (damage) {
    case 0: {
        OnDiskImageStore store(root.filePath("d/cache"), false, nullptr);
        store.storeMip({ 1, 0, 0 }, image, 2);
        QFile::copy(store.folderPath() + "/1-0-0", path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Past the 4 bytes of block length this is the lowest byte of the big-endian width, so 10
        // becomes 127 and the checksum no longer fits. The file is closed at the end of this
        // scope, before it is loaded.
        file.seek(4 + 3);
        file.write("\x7f");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^File has corrupted metadata: "));
        break;
    }
    case 1:
        writeFile(path, 10, 10, 6, 0, 400, 400, raw.left(399));
        break;
    case 2:
        writeFile(path, 10, 10, 6, 0, 400, 4000, raw);
        break;
    case 3:
        // The two sizes agree with each other and with the file, but ten lines of 40 bytes need
        // 400, so reading the image would run past the 40 bytes.
        writeFile(path, 10, 10, 6, 0, 40, 40, raw.left(40));
        break;
    case 4:
        // In LZ4 a run of 0xFF keeps adding to the length of a literal, which soon exceeds the 40
        // bytes there are.
        writeFile(path, 10, 10, 6, 1, 400, 40, QByteArray(40, '\xff'));
        break;
    case 5: {
        // A valid block of fewer bytes than the metadata promises.
        writeFile(path, 10, 10, 6, 1, 400, 2, QByteArray("\x10\x41", 2));
        break;
    }
    case 6:
        // Format 0 is QImage::Format_Invalid; all the other values are those of a good file.
        writeFile(path, 10, 10, 0, 0, 400, 400, raw);
        break;
    case 7:
        break;
    case 8:
        // At one byte per pixel a line of 10 is padded to 12 bytes, so 120 is the right size and
        // only the missing colour table is left as a reason to reject the file.
        writeFile(path, 10, 10, QImage::Format_Indexed8, 0, 120, 120, QByteArray(120, '\x07'));
        break;
    case 9:
        // Ten bits per line are padded to 4 bytes, and ten lines make 40, so the sizes fit here as
        // well.
        writeFile(path, 10, 10, QImage::Format_Mono, 0, 40, 40, QByteArray(40, '\x55'));
        break;
    case 10:
        // Four bytes times 2^30 + 100 is 2^32 + 400, which 32 bits cut down to 400, the stored
        // size. Only a product in 64 bits shows the mismatch.
        writeFile(path, (1 << 30) + 100, 1, QImage::Format_ARGB32_Premultiplied, 0, 400, 400, raw);
        break;
    }
    // A failed load must leave the caller's image as it was, so it starts with content that can be
    // compared.
    QImage untouched = solidImage(2, 2);
    QVERIFY(!OnDiskImageStore::loadMipFromPath(path, untouched));
    QCOMPARE(untouched, solidImage(2, 2));
}

void TestImageStores::fullDiskKeepsLevelInMemory()
{
    FullDiskStore store(root.filePath("e/cache"), true, nullptr);
    // QtTest fails the test if an ignored message does not arrive, so this also checks that the
    // warning is given. It has to be set before the call that warns.
    QTest::ignoreMessage(QtWarningMsg, "There is not enough space on the disk for the temporary data to be store.");
    store.storeMip({ 3, 0, 0 }, solidImage(50, 50), 2);
    QVERIFY(filesIn(store.folderPath()).isEmpty());
    QImage image;
    QVERIFY(store.loadMip({ 3, 0, 0 }, image));
    QCOMPARE(image, solidImage(50, 50));
}

void TestImageStores::vanishedFolderIsMadeAgain()
{
    OnDiskImageStore store(root.filePath("f/cache"), false, nullptr);
    const QString first = store.folderPath();
    QVERIFY(!first.isEmpty());
    // Takes the folder away behind the store's back, so that the next write has to notice it and
    // make another one under a new name.
    QVERIFY(QDir(first).removeRecursively());
    QTest::ignoreMessage(QtWarningMsg, "Failed to query temporary cache directories storage info.");
    QTest::ignoreMessage(QtWarningMsg, "Trying to recreate cache...");
    store.storeMip({ 8, 0, 0 }, solidImage(40, 40), 2);
    QVERIFY(store.folderPath() != first);
    QCOMPARE(filesIn(store.folderPath()), QStringList { "8-0-0" });
    QImage image;
    QVERIFY(store.loadMip({ 8, 0, 0 }, image));
    QCOMPARE(image, solidImage(40, 40));
}

void TestImageStores::folderThatCannotBeMadeIsReported()
{
    // The template's parent is a file, so no folder can be made under it.
    QFile blocker(root.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ErrorSink sink;
    QList<Error> errors;
    // Connected before the store is made, because its constructor already reports the first error.
    connect(&sink, &ErrorSink::errorEncountered, this, [&](const Error& e) { errors.append(e); });
    OnDiskImageStore store(root.filePath("blocker/cache"), false, &sink);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().code() == ErrorCodes::cacheerr);
    QCOMPARE(errors.first().details().size(), 1);
    QVERIFY(errors.first().details().first().code() == ErrorCodes::tmpdirerr);
    // Levels stay in memory; the failed re-creation is tried once only.
    QTest::ignoreMessage(QtWarningMsg, "Failed to query temporary cache directories storage info.");
    QTest::ignoreMessage(QtWarningMsg, "Trying to recreate cache...");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Recreating cache failed: "));
    // This store tries to make the folder again and fails, which gives three warnings and the
    // second error. The next one gives a single warning and no error, so the count ends at 2.
    store.storeMip({ 1, 0, 0 }, solidImage(40, 40), 2);
    QTest::ignoreMessage(QtWarningMsg, "Failed to query temporary cache directories storage info.");
    store.storeMip({ 1, 1, 0 }, solidImage(30, 30), 3);
    QImage image;
    QVERIFY(store.loadMip({ 1, 0, 0 }, image));
    QCOMPARE(image, solidImage(40, 40));
    QVERIFY(store.loadMip({ 1, 1, 0 }, image));
    QCOMPARE(image, solidImage(30, 30));
    QCOMPARE(errors.size(), 2);
}

void TestImageStores::destroyMipsForgetsEveryLevel()
{
    OnDiskImageStore store(root.filePath("g/cache"), true, nullptr);
    store.storeMip({ 4, 0, 0 }, solidImage(60, 60), 3);
    store.storeMip({ 4, 1, 1 }, solidImage(30, 30), 3);
    store.storeMip({ 4, 2, 0 }, solidImage(20, 20), 3);
    store.storeMip({ 5, 0, 0 }, solidImage(60, 60), 3);
    // Of the four levels stored, level 2 of image 4 is the smallest and lives in memory, which
    // leaves three files.
    QCOMPARE(filesIn(store.folderPath()).size(), 3);
    // The id alone selects what goes: files and memory, and levels that differ in the third number
    // of the key.
    store.destroyMips(4);
    QCOMPARE(filesIn(store.folderPath()), QStringList { "5-0-0" });
    QImage image;
    QVERIFY(!store.loadMip({ 4, 0, 0 }, image));
    QVERIFY(!store.loadMip({ 4, 1, 1 }, image));
    QVERIFY(!store.loadMip({ 4, 2, 0 }, image));
    QVERIFY(store.loadMip({ 5, 0, 0 }, image));
}

void TestImageStores::nullImageIsFiled()
{
    OnDiskImageStore store(root.filePath("h/cache"), true, nullptr);
    store.storeMip({ 6, 1, 0 }, QImage(), 4);
    QImage image = solidImage(3, 3);
    // The level counts as found although there is nothing to show: the load succeeds and leaves
    // the caller's image alone.
    QVERIFY(store.loadMip({ 6, 1, 0 }, image));
    QCOMPARE(image, solidImage(3, 3));
    QVERIFY(filesIn(store.folderPath()).isEmpty());
}

void TestImageStores::largeLevelIsWrittenBehind_data()
{
    QTest::addColumn<qint64>("residentBudget");
    QTest::newRow("pixels kept after the write") << (qint64(64) << 20);
    QTest::newRow("pixels dropped after the write") << qint64(0);
}

// A level of a photo's size is in the store at once, from memory, and reaches its file behind the
// caller; once written it reads back the same whether its pixels were kept or not, and
// destroyMips removes the file in either case.
void TestImageStores::largeLevelIsWrittenBehind()
{
    QFETCH(qint64, residentBudget);
    OnDiskImageStore store(root.filePath("w/cache"), false, nullptr);
    // The first budget is for pixels waiting to be written, the second for pixels kept after that.
    // With 0 for the second, later loads have to read the file.
    store.setMemoryBudgets(qint64(64) << 20, residentBudget);
    const QImage level = noise(1100, 1000);
    QVERIFY(level.sizeInBytes() >= OnDiskImageStore::writeBehindBytes);
    store.storeMip({ 9, 0, 0 }, level, 3);
    QImage image;
    // Right after the store the level must be found whether or not the writer has finished.
    QVERIFY(store.loadMip({ 9, 0, 0 }, image));
    QCOMPARE(image, level);
    store.waitForWrites();
    QCOMPARE(filesIn(store.folderPath()), QStringList { "9-0-0" });
    QImage fromFile;
    QVERIFY(OnDiskImageStore::loadMipFromPath(store.folderPath() + "/9-0-0", fromFile));
    QCOMPARE(fromFile, level);
    QImage again;
    QVERIFY(store.loadMip({ 9, 0, 0 }, again));
    QCOMPARE(again, level);
    // Images share their pixels when copied, so an equal address means the level was kept in
    // memory; one read from the file has memory of its own.
    QCOMPARE(again.constBits() == level.constBits(), residentBudget > 0);
    store.destroyMips(9);
    QVERIFY(filesIn(store.folderPath()).isEmpty());
    QVERIFY(!store.loadMip({ 9, 0, 0 }, image));
}

// A level stored again, or forgotten, while the writer still has it leaves the file of the last
// store only, and never a file of a forgotten image.
void TestImageStores::writeBehindFollowsTheLastStore()
{
    OnDiskImageStore store(root.filePath("x/cache"), false, nullptr);
    // The first budget has room for all three levels of 4.4 million bytes, so no store waits for
    // the writer. The second is 0, so the load at the end shows what the file holds.
    store.setMemoryBudgets(qint64(256) << 20, 0);
    const QImage first = noise(1100, 1000);
    const QImage second = solidImage(1100, 1000);
    store.storeMip({ 1, 0, 0 }, first, 3);
    store.storeMip({ 2, 0, 0 }, first, 3);
    // Replaces a level the writer may not have started, may be writing or may have finished; the
    // outcome has to be the same each time.
    store.storeMip({ 1, 0, 0 }, second, 3);
    store.destroyMips(2);
    store.waitForWrites();
    QCOMPARE(filesIn(store.folderPath()), QStringList { "1-0-0" });
    QImage image;
    QVERIFY(store.loadMip({ 1, 0, 0 }, image));
    QCOMPARE(image, second);
    QVERIFY(!store.loadMip({ 2, 0, 0 }, image));
}

// With less room for waiting pixels than one level, a store waits until the level before it is
// in its file.
void TestImageStores::pendingWritesAreBounded()
{
    OnDiskImageStore store(root.filePath("y/cache"), false, nullptr);
    store.setMemoryBudgets(1, 0);
    store.storeMip({ 3, 0, 0 }, noise(1100, 1000), 3);
    store.storeMip({ 4, 0, 0 }, noise(1100, 1000), 3);
    // Checked before waitForWrites(), since the file must be there as soon as the second store
    // returns. The first level was accepted although it alone exceeds the budget of 1 byte.
    QVERIFY(filesIn(store.folderPath()).contains("3-0-0"));
    store.waitForWrites();
}

// A droppable level never gets a file: it is kept while the budget has room, the oldest first
// forgotten, and then found no more, so that the cache makes it again. The smallest level stays.
void TestImageStores::droppableLevelsStayInMemoryOnly()
{
    OnDiskImageStore store(root.filePath("d/cache"), false, nullptr);
    const QImage first = noise(1100, 1000);
    const QImage second = solidImage(1100, 1000);
    const QImage smallest = solidImage(40, 36);
    // Room for exactly two large levels, so storing the third pushes out the first. The smallest
    // level must not count: its 5760 bytes would push out the first at once, and the third would
    // then push out the second.
    store.setMemoryBudgets(qint64(64) << 20, 2 * first.sizeInBytes());
    store.storeDroppableMip({ 1, 0, 0 }, first, 3);
    store.storeDroppableMip({ 2, 0, 0 }, second, 3);
    store.storeDroppableMip({ 2, 2, 0 }, smallest, 3);
    store.storeDroppableMip({ 3, 0, 0 }, second, 3);
    // Waits so that an empty folder means no file was written, not that one is still to come.
    store.waitForWrites();
    QVERIFY(filesIn(store.folderPath()).isEmpty());
    QImage image;
    QVERIFY(!store.loadMip({ 1, 0, 0 }, image));
    QVERIFY(store.loadMip({ 2, 0, 0 }, image));
    QCOMPARE(image, second);
    QVERIFY(store.loadMip({ 3, 0, 0 }, image));

    // Lowering the budget takes effect at once, without another store; only the smallest level
    // outlasts it.
    store.setMemoryBudgets(qint64(64) << 20, 0);
    QVERIFY(!store.loadMip({ 2, 0, 0 }, image));
    QVERIFY(!store.loadMip({ 3, 0, 0 }, image));
    QVERIFY(store.loadMip({ 2, 2, 0 }, image));
    QCOMPARE(image, smallest);
    // Stored again as a level with a file, the same id is no longer the droppable one.
    store.storeDroppableMip({ 1, 0, 0 }, first, 3);
    store.storeMip({ 1, 0, 0 }, second, 3);
    store.waitForWrites();
    QCOMPARE(filesIn(store.folderPath()), QStringList { "1-0-0" });
    QVERIFY(store.loadMip({ 1, 0, 0 }, image));
    QCOMPARE(image, second);
    store.destroyMips(1);
    store.destroyMips(2);
    QVERIFY(filesIn(store.folderPath()).isEmpty());
    QVERIFY(!store.loadMip({ 2, 2, 0 }, image));
}

void TestImageStores::remakeableLevelsWithoutFileAreDroppable_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<bool>("remakeable");
    // Whether the level can still be loaded once the budget for kept pixels is 0, either from its
    // file or from memory that the budget does not govern.
    QTest::addColumn<bool>("keptWithoutRoom");
    QTest::newRow("written behind, no room on disk") << QSize(1100, 1000) << true << true << false;
    QTest::newRow("written at once, no room on disk") << QSize(50, 50) << true << true << false;
    QTest::newRow("written behind, no room on disk, not remakeable") << QSize(1100, 1000) << true << false << true;
    QTest::newRow("written behind") << QSize(1100, 1000) << false << true << true;
    QTest::newRow("written at once") << QSize(50, 50) << false << true << true;
}

// A level that the cache can make again and that gets no file is held like a droppable one: kept
// while the budget has room, then forgotten, instead of staying in memory for good. Where its
// file is written it is kept as any level; a level the cache cannot make again stays in memory.
void TestImageStores::remakeableLevelsWithoutFileAreDroppable()
{
    QFETCH(QSize, size);
    QFETCH(bool, diskFull);
    QFETCH(bool, remakeable);
    QFETCH(bool, keptWithoutRoom);
    const QString path = root.filePath(QStringLiteral("r/%1").arg(QTest::currentDataTag()));
    std::unique_ptr<OnDiskImageStore> store = diskFull ? std::make_unique<FullDiskStore>(path, false, nullptr)
                                                       : std::make_unique<OnDiskImageStore>(path, false, nullptr);
    // 16 MiB for kept pixels holds the larger level of 4.4 million bytes, so the first load
    // succeeds in every row, with or without a file.
    store->setMemoryBudgets(qint64(64) << 20, qint64(16) << 20);
    const QImage level = noise(size.width(), size.height());
    if (diskFull)
        QTest::ignoreMessage(QtWarningMsg, "There is not enough space on the disk for the temporary data to be store.");
    if (remakeable)
        store->storeRemakeableMip({ 5, 1, 0 }, level, 4);
    else
        store->storeMip({ 5, 1, 0 }, level, 4);
    store->waitForWrites();
    QCOMPARE(filesIn(store->folderPath()).isEmpty(), diskFull);
    QImage image;
    QVERIFY(store->loadMip({ 5, 1, 0 }, image));
    QCOMPARE(image, level);

    store->setMemoryBudgets(qint64(64) << 20, 0);
    // Cleared so that the comparison below cannot pass on the image of the earlier load.
    image = QImage();
    QCOMPARE(store->loadMip({ 5, 1, 0 }, image), keptWithoutRoom);
    if (keptWithoutRoom)
        QCOMPARE(image, level);
    store->destroyMips(5);
    QVERIFY(filesIn(store->folderPath()).isEmpty());
}

void TestImageStores::compressionWherePays_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<bool>("compressed");
    QTest::newRow("flat picture packs") << solidImage(1100, 1000) << true;
    QTest::newRow("photo saving a few percent stays raw") << photoLike(1100, 1000) << false;
    // Here 12 of 200 pixels per line are black, again about 6 percent, but the level is small
    // enough that any saving counts.
    QTest::newRow("small level packs when smaller at all") << photoLike(200, 200) << true;
}

// Compression is used only where it pays: a large level that would save a few percent is
// written raw, so that it is neither compressed nor decompressed for nothing.
void TestImageStores::compressionWherePays()
{
    QFETCH(QImage, image);
    QFETCH(bool, compressed);
    OnDiskImageStore store(root.filePath("z/cache"), true, nullptr);
    store.storeMip({ 6, 0, 0 }, image, 3);
    store.waitForWrites();
    QFile file(store.folderPath() + "/6-0-0");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The 93 bytes before the pixels are enough to read the flag; the size of the file then
    // confirms it.
    const QByteArray head = file.read(93);
    QCOMPARE(bool(head.at(4 + 12)), compressed);
    QCOMPARE(file.size() < 93 + image.sizeInBytes(), compressed);
    QImage back;
    QVERIFY(OnDiskImageStore::loadMipFromPath(file.fileName(), back));
    QCOMPARE(back, image);
}

void TestImageStores::otherStores()
{
    NoImageStore none;
    // This store accepts a level and keeps nothing, so the load that follows has to fail.
    none.storeMip({ 1, 0, 0 }, solidImage(4, 4), 1);
    QImage image;
    QVERIFY(!none.loadMip({ 1, 0, 0 }, image));

    InMemoryImageStore memory;
    memory.storeMip({ 1, 0, 0 }, solidImage(4, 4), 1);
    memory.storeMip({ 1, 1, 1 }, solidImage(2, 2), 1);
    QVERIFY(memory.loadMip({ 1, 1, 1 }, image));
    QCOMPARE(image, solidImage(2, 2));
    // All three numbers of the key must match; a level stored with 1 as the third is not found
    // under 0.
    QVERIFY(!memory.loadMip({ 1, 1, 0 }, image));
    memory.destroyMips(1);
    QVERIFY(!memory.loadMip({ 1, 0, 0 }, image));
}

// QImage needs no GUI application, so these tests run without a display.
QTEST_GUILESS_MAIN(TestImageStores)
#include "tst_imagestores.moc"
