/*
 * Tests saving a scene in the legacy "1.10" file format through SaveFileLoader, from the first
 * write to updates and rewrites of an existing file. A LegacyScene supplies the items and the
 * loader, runLegacySave performs one save and records its signals and errors, and readLegacy reads
 * the result back for comparison. Tests of an existing target save twice: the checksum passed to
 * the second save, matching or not, steers it towards an update in place or a full rewrite. The
 * kill tests start this same program as a child process, so main has to recognise the child's
 * arguments before it runs the tests.
 */
#include "helper_FullDiskCopy.h"
#include "helper_GifWriter.h"
#include "helper_LegacySceneBuilder.h"
#include "helper_ItemFixture.h"
#include "helper_StorageTest.h"

#include "core/ErrorCodes.h"
#include "files/SaveFileLoader.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/ResourceLoader.h"
#include "platform/LinuxFileLayer.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsTextItem.h"
#include "storage/SceneSerializerSqlite.h"
#include "storage/SceneStateData.h"
#include "transfer/LocalServer.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QColorSpace>
#include <QImage>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>

namespace {

// First argument of the child process. killedSaveLeavesOldFile passes it and main compares against
// it, so both sides stay in step through this constant.
const char legacyKillChildFlag[] = "--legacy-save-child";

// Gives 32 lower-case hex digits, the form in which the header's checksum field is compared and
// written, so results can be compared as plain strings.
QString legacyMd5(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// The real scene database, whose image rows can be made unreadable.
class LegacyTestSerializer : public SceneSerializerSqlite
{
public:
    using SceneSerializerSqlite::SceneSerializerSqlite;
    // Looked up on each call, so a test can save once successfully, then set it and have only the
    // next save fail.
    bool failImageMetadata = false;

    // The refusal carries the code saveerrdetail, which targetUntouched expects to find among the
    // details under the save's own saveerr.
    Result<ImageData> getImageMetadata(qint64 imageId) override
    {
        if (failImageMetadata)
            return Error(ErrorCodes::saveerrdetail, QList<QVariant> { QStringLiteral("image rows refused") });
        return SceneSerializerSqlite::getImageMetadata(imageId);
    }
};

// Every write into the save's copy fails as on a full disk.
class LegacyFullDiskLayer : public LinuxFileLayer
{
public:
    // Hands the saver a descriptor from the full-disk helper instead of a new file; the requested
    // permissions are ignored. The failure therefore shows up when the copy is written, not when
    // it is created.
    int createExclusive(const QString& path, unsigned, QString* createdPath, int* error) override
    {
        // A name of its own, so that discarding the copy never touches the target.
        *createdPath = path + QStringLiteral(".full-disk");
        return fullDiskCopyDescriptor(error);
    }
};

// What one legacy save told its receivers.
struct LegacySaveRecord
{
    // Kept in order of arrival: "broken", "old", "newer <version>" and "progress <value>". The
    // texts matter, because cancelAt is matched against them.
    QStringList events;
    QStringList messages;
    QList<Error> errors;
    // Stays empty unless checksumSaved was emitted, which is how targetUntouched tells that a
    // failed or cancelled save announced no result.
    QString checksum;
    bool canceled = false;
    // Number of pictures encoded during the save. Sections whose stored bytes are reused do not
    // add to it, so 0 shows that an update left the pictures alone.
    int encoded = 0;

    // One line for each error, for failure messages and for looking up a word in the text; empty
    // when the save had no errors.
    QString errorText() const
    {
        QStringList texts;
        for (const Error& error : errors)
            texts << error.toUntranslatedString();
        return texts.join(QLatin1Char('\n'));
    }
};

// The job is cancelled at the first event that starts with cancelAt.
LegacySaveRecord runLegacySave(SaveFileLoader& loader, const QString& path, const QString& expected,
                               const SceneStateData& state, const QString& cancelAt = QString())
{
    LegacySaveRecord record;
    LegacySaveRecord* r = &record;
    LoadJob job;
    QList<QMetaObject::Connection> connections;
    // The connections have no receiver object, so Qt runs the slot directly in the emitting
    // thread. The job is thus already cancelled when the emit returns, and the save sees it at its
    // next check. The match is by prefix: "progress 1" would also match "progress 10".
    auto note = [r, cancelAt](const QString& event, LoadJob* j) {
        r->events << event;
        if (!cancelAt.isEmpty() && event.startsWith(cancelAt))
            j->cancel();
    };
    // Collects the connections so that they can be taken down again below.
    auto on = [&](auto signal, auto slot) { connections << QObject::connect(&loader, signal, slot); };
    on(&SaveFileLoader::aboutToOverwriteBrokenFile, [note](LoadJob* j) { note(QStringLiteral("broken"), j); });
    on(&SaveFileLoader::aboutToOverwriteSaveFromNewerVersion,
       [note](const QString& version, LoadJob* j) { note(QStringLiteral("newer ") + version, j); });
    on(&SaveFileLoader::aboutToOverwriteOldFormat, [note](LoadJob* j) { note(QStringLiteral("old"), j); });
    on(&BaseLoader::progressChanged,
       [note](int value, LoadJob* j) { note(QStringLiteral("progress %0").arg(value), j); });
    // Empty texts are dropped, so a save without a message for the user leaves an empty list.
    on(&BaseLoader::progressMessage, [r](const QString& text, bool, LoadJob*) {
        if (!text.isEmpty())
            r->messages << text;
    });
    on(&SaveFileLoader::checksumSaved, [r](const QString& checksum, LoadJob*) { r->checksum = checksum; });
    // The save runs through runOnThread, inside the counter, so that the encodings made on that
    // thread are the ones counted.
    const int encoded = countLegacyEncodings(
        [&]() { runOnThread([&]() { loader.save(path, expected, state, &job, SaveFileLoader::LegacyFormat); }); });
    // The slots hold a pointer to the local record while the loader lives on and is used for
    // further saves. A connection left in place would write into a dead record and note later
    // events twice.
    for (const auto& connection : std::as_const(connections))
        QObject::disconnect(connection);
    record.errors = job.errors;
    record.canceled = job.isCanceled();
    record.encoded = encoded;
    return record;
}

// A legacy file read back through the header reader and the item reader.
struct LegacyReadBack
{
    // The struct owns the items it read through raw pointers. A copy would delete them a second
    // time, which is why readLegacy hands it out in a unique_ptr.
    ~LegacyReadBack() { ItemStreamLoader::deleteItems(items); }
    SaveFileLoader::SaveMetadata metadata;
    QByteArray bytes;
    QList<GraphicsItem*> items;
    bool itemsRead = false;

    // Returns the raw bytes of one image section, or an empty array if the table has no such id.
    // Offsets count from the start of the file and the end is exclusive: start 4 and end 10 give
    // six bytes.
    QByteArray section(qint32 id) const
    {
        for (const auto& entry : metadata.imageSections) {
            if (entry.itemId == id)
                return bytes.mid(entry.start, entry.end - entry.start);
        }
        return QByteArray();
    }
    // Searches the flat list, which holds children as well as top-level items; null if the id was
    // not read.
    GraphicsItem* item(qint64 id) const
    {
        for (GraphicsItem* item : items) {
            if (item->getId() == id)
                return item;
        }
        return nullptr;
    }
    // Sorted, so that tests can compare against a fixed list whatever order the items were read
    // in.
    QList<qint64> topLevelIds() const
    {
        QList<qint64> ids;
        for (const GraphicsItem* item : items) {
            if (!item->parentGraphicsItem())
                ids << item->getId();
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The checksum field holds the MD5 of every byte after it (a "1.10" header ends there).
    bool checksumValid() const
    {
        // Two independent checks: the stored value against a digest computed here from the raw
        // bytes, and against the one the header reader computed itself.
        return metadata.loadedChecksum == legacyMd5(bytes.mid(metadata.headerEnd))
            && metadata.loadedChecksum == metadata.actualChecksum;
    }
};

// The result is never null. If the file cannot be opened or its header is refused, itemsRead stays
// false and the item list stays empty, so callers look at metadata.error first.
std::unique_ptr<LegacyReadBack> readLegacy(SaveFileLoader& loader, const QString& path)
{
    auto back = std::make_unique<LegacyReadBack>();
    back->bytes = fileBytes(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return back;
    runOnThread([&]() { back->metadata = loader.readMetadata(&file); });
    if (back->metadata.error.isSet())
        return back;
    QDataStream stream(&file);
    // Has to be the stream version the file was written with, or the rectangles, transforms and
    // strings would be decoded differently. writeHandMadeLegacyFile sets the same one.
    stream.setVersion(19);
    // The items begin where the last image section ends. Without sections there is no such offset,
    // so the scene state behind the header has to be stepped over by reading it.
    if (!back->metadata.imageSections.isEmpty()) {
        file.seek(back->metadata.imageSections.last().end);
    } else {
        file.seek(back->metadata.headerEnd);
        qint32 counter = 0;
        stream >> counter;
        // A counter of 0 means that no scene state follows, so the items start right after these
        // four bytes. Otherwise a rectangle, a transform and two integers come first.
        if (counter != 0) {
            QRectF rect;
            QTransform transform;
            qint32 h = 0;
            qint32 v = 0;
            stream >> rect >> transform >> h >> v;
        }
    }
    back->itemsRead = loader.readItems(back->metadata.version, stream, back->metadata.itemCount, back->items);
    return back;
}

// The pixels of a PNG alone: colour-space tags that the writer may add do not count.
QImage legacyDecoded(const QByteArray& bytes)
{
    // Both sides of a comparison are brought to one pixel format, so a difference in how the PNG
    // stores its pixels does not count. Bytes that are not a PNG give a null image, which differs
    // from a real picture.
    QImage image = QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_ARGB32);
    image.setColorSpace(QColorSpace());
    return image;
}

// Reads a section that holds a number instead of a picture: the id of the item that has the bytes,
// or -1 for a linked file. The bytes 00 00 00 02 give 2. A section of another size gives -2, so a
// stored picture is never mistaken for a reference.
qint32 legacyReference(const QByteArray& section)
{
    if (section.size() != 4)
        return -2;
    QDataStream in(section);
    qint32 value = 0;
    in >> value;
    return value;
}

// Three frames in three plain colours, so that one pixel is enough to tell which frame was saved.
QByteArray legacyGif()
{
    const QList<QRgb> palette { qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255) };
    return makeGif(QSize(4, 3), palette, 0,
                   { solidFrame(0, 0, 4, 3, 0), solidFrame(0, 0, 4, 3, 1), solidFrame(0, 0, 4, 3, 2) });
}

// A working database, the caches and a scene of items built by the test; the items go before the
// caches whose pictures they hold.
struct LegacyScene : LegacySceneBuilder<LegacyTestSerializer>
{
    // The base class is constructed first and destroyed last, so the serializer whose raw pointer
    // the loader gets exists for the loader's whole life.
    SaveFileLoader loader { nullptr, f.serializer.get() };

    // Colours chosen to be unlike others in these tests, so that a note which fell back to the
    // defaults can be recognised after reading.
    LegacyScene() { loader.setDefaultNoteColors(QColor(1, 2, 3), QColor(200, 201, 202, 203)); }

    GraphicsImageItem* image(qint64 id, const ResourceHandle& handle, GraphicsItem* parent = nullptr)
    {
        auto* item = new GraphicsImageItem(QStringLiteral("image %0").arg(id));
        item->setImage(handle);
        adopt(item, id, parent);
        return item;
    }
    // Builds an item that is both moved and rotated, so that the global transform of a child
    // differs from its local one and a lost parent transform shows up in the comparison.
    template <typename T> T* holder(qint64 id)
    {
        auto* item = new T();
        adopt(item, id, nullptr);
        item->setPos(100, 50);
        item->setRotation(30);
        return item;
    }
};

// Writes a "1.10" file of a scene without items by hand, with a chosen stored application
// version, as another writer would.
bool writeHandMadeLegacyFile(const QString& path, const QString& applicationVersion)
{
    QFile file(path);
    // Opened for reading too, because the checksum is computed from what has been written.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    QDataStream stream(&file);
    stream.setVersion(19);
    SaveFileLoader::HeaderPositions positions;
    SceneStateData state;
    // The scene state must be filled in for the header; both counts passed below are 0, as the
    // file has no items and no images.
    state.nextItemId = 1;
    state.sceneRect = QRectF(0, 0, 10, 10);
    if (!SaveFileLoader::writeHeader(stream, QStringLiteral("1.10"), applicationVersion, 0, 0, state, QByteArray(),
                                     positions))
        return false;
    stream << QStringLiteral("/somewhere");
    const qint64 tableOffset = file.pos();
    // The table's offset is only known once the contents are written, so its field is filled in
    // afterwards. The stream writes straight to the file and has no position of its own, which is
    // why seeking the file moves it as well.
    file.seek(positions.tableOffset);
    stream << tableOffset;
    // The checksum comes last: it covers the bytes from checkedStart to the end of the file, so
    // nothing in that range may change after it is computed.
    file.seek(positions.checkedStart);
    const QString checksum = legacyMd5(file.readAll());
    file.seek(positions.checksum);
    stream << checksum;
    // A stream keeps its first error, so this one test covers the writes made above.
    return stream.status() == QDataStream::Ok;
}

// A scene of three distinct images saved once; the child saves it again after deleting the first
// image (in place) or with a checksum that no longer matches (rewrite), killing itself at the
// named progress value or at the copy's sync.
int runLegacyKillChild(const QString& root, const QString& target, const QString& mode, const QString& killAt)
{
    // Has to come before the scene, which creates its database and caches. The exit codes are 2 if
    // the first save fails, 1 if the second fails and 0 if it succeeds; a run that works as
    // intended reaches none of them, as it is killed.
    useTemporaryRoot(root);
    LegacyScene s;
    s.image(1, s.png(30, 20, Qt::red));
    s.image(2, s.png(20, 30, Qt::green));
    s.image(3, s.png(25, 25, Qt::blue));
    const LegacySaveRecord first = runLegacySave(s.loader, target, QString(), s.state());
    if (!first.errors.isEmpty())
        return 2;
    // Tells the parent what the old file looked like. It must be flushed here, since SIGKILL
    // leaves no chance to write out buffered output and the line would be lost.
    std::printf("written %s\n", qPrintable(legacyMd5(fileBytes(target))));
    std::fflush(stdout);

    class KillingLayer : public LinuxFileLayer
    {
    public:
        QString killAt;
        // Dies before the real sync, when the new contents have been written but the save is not
        // finished. SIGKILL cannot be caught, so no destructor or cleanup code runs.
        int syncFile(int fd) override
        {
            if (killAt == QLatin1String("sync"))
                std::raise(SIGKILL);
            return LinuxFileLayer::syncFile(fd);
        }
    } layer;
    // The layer and the kill below are installed only after the first save, which has to complete
    // to leave a whole file behind.
    layer.killAt = killAt;
    s.loader.setFileLayer(&layer);
    // Runs directly within the emit, so the process ends in the middle of the save. Unlike
    // cancelAt, the value is compared as a whole.
    QObject::connect(&s.loader, &BaseLoader::progressChanged, [killAt](int value, LoadJob*) {
        if (killAt == QStringLiteral("progress %0").arg(value))
            std::raise(SIGKILL);
    });
    // The true checksum lets the save accept the target as its own file and update it. Thirty-two
    // zeros do not match the file, which forces a rewrite.
    QString expected = first.checksum;
    if (mode == QLatin1String("in place"))
        s.remove(1);
    else
        expected = QString(32, QLatin1Char('0'));
    const LegacySaveRecord second = runLegacySave(s.loader, target, expected, s.state());
    // Reached only if the kill point never came up. The parent then prints this line as part of
    // its failure message.
    std::printf("saved %d\n", int(second.errors.size()));
    std::fflush(stdout);
    return second.errors.isEmpty() ? 0 : 1;
}

} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the test of the
// same name. Every test builds its own scene and files, so the tests do not depend on their order.
class TestLegacySave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Images, notes on images and on notes, drawings and groups holding images, an animation and
    // linked images: what the header and item readers get back.
    void sceneReadsBack()
    {
        LegacyScene s;
        // One picture for items 1 and 9: the first stores the bytes and item 9 only refers to item
        // 1.
        const ResourceHandle red = s.png(6, 4, Qt::red);
        GraphicsImageItem* first = s.image(1, red);
        GraphicsTextItem* onImage = s.note(2, first);
        s.note(3, onImage);
        GraphicsTextItem* plain = s.note(4);
        GraphicsTextItem* uncoloured = s.note(5, plain);
        // Invalid colours: the note should come back with the loader's default background instead.
        uncoloured->setTextColor(QColor());
        uncoloured->setBackgroundColor(QColor());
        // The format has no drawings or groups. Their children are expected as top-level items
        // that keep their place in the scene.
        auto* drawing = s.holder<GraphicsDrawItem>(6);
        GraphicsImageItem* drawn = s.image(7, s.png(3, 7, Qt::green), drawing);
        drawn->setPos(10, 5);
        auto* group = s.holder<GraphicsGroupItem>(8);
        GraphicsImageItem* shared = s.image(9, red, group);
        shared->setPos(-4, 2);
        GraphicsTextItem* grouped = s.note(10, group);
        ImageData gif;
        gif.format = QStringLiteral("GIF");
        gif.source = QStringLiteral("anim.gif");
        gif.data = legacyGif();
        GraphicsImageItem* animation = s.image(11, s.cache(gif));
        QVERIFY(animation->movie() || animation->imageHandle().isValid());
        // The animation stands at its blue frame, yet the file is expected to hold the first, red
        // one.
        animation->setCurrentFrame(2);
        s.image(12, s.linked(QStringLiteral("kept.png"), Qt::yellow));
        s.image(13, s.linked(QStringLiteral("gone.png"), Qt::magenta));
        // Removed after the picture was loaded. The file can no longer be linked to, so the save
        // has to store the picture itself, unlike kept.png.
        QVERIFY(QFile::remove(s.path(QStringLiteral("gone.png"))));
        // Taken while the items still have their parents; after reading, these have to be the
        // items' own transforms.
        const QTransform drawnGlobal = drawn->globalTransform();
        const QTransform sharedGlobal = shared->globalTransform();
        const QTransform groupedGlobal = grouped->globalTransform();

        const QString path = s.path(QStringLiteral("scene.brw"));
        const LegacySaveRecord saved = runLegacySave(s.loader, path, QString(), s.state());
        QVERIFY2(saved.errors.isEmpty(), qPrintable(saved.errorText()));
        QCOMPARE(saved.messages, QStringList());
        // Items 1, 7, 11 and 13 are encoded. Item 9 refers to item 1, and item 12 is only a link.
        QCOMPARE(saved.encoded, 4);

        const auto back = readLegacy(s.loader, path);
        QVERIFY2(!back->metadata.error.isSet(), qPrintable(back->metadata.error.toUntranslatedString()));
        QCOMPARE(back->metadata.version, QStringLiteral("1.10"));
        QCOMPARE(back->metadata.applicationVersion, QStringLiteral("2.1.0"));
        QVERIFY(back->checksumValid());
        QCOMPARE(back->metadata.loadedChecksum, saved.checksum);
        // Counts top-level items only: notes 2 and 5 are stored with their parents, which leaves
        // nine of the eleven items written.
        QCOMPARE(back->metadata.itemCount, qint16(9));
        QCOMPARE(back->metadata.imageCount, qint16(6));
        QList<qint32> sectionIds;
        for (const auto& entry : back->metadata.imageSections)
            sectionIds << entry.itemId;
        QCOMPARE(sectionIds, (QList<qint32> { 1, 7, 9, 11, 12, 13 }));

        QCOMPARE(legacyDecoded(back->section(1)), legacyDecoded(pngOf(6, 4, Qt::red)));
        QCOMPARE(legacyDecoded(back->section(7)), legacyDecoded(pngOf(3, 7, Qt::green)));
        QCOMPARE(legacyReference(back->section(9)), 1);
        const QImage firstFrame = legacyDecoded(back->section(11));
        QCOMPARE(firstFrame.size(), QSize(4, 3));
        QCOMPARE(QColor(firstFrame.pixel(1, 1)), QColor(Qt::red));
        QCOMPARE(legacyReference(back->section(12)), -1);
        QCOMPARE(legacyDecoded(back->section(13)), legacyDecoded(pngOf(5, 5, Qt::magenta)));

        QVERIFY(back->itemsRead);
        // Note 3 sat on note 2, which sits on image 1. Only one level of nesting survives, so it
        // comes back at the top level.
        QCOMPARE(back->topLevelIds(), (QList<qint64> { 1, 3, 4, 7, 9, 10, 11, 12, 13 }));
        for (GraphicsItem* item : back->items) {
            QVERIFY(!qobject_cast<GraphicsDrawItem*>(item));
            QVERIFY(!qobject_cast<GraphicsGroupItem*>(item));
        }
        QCOMPARE(back->item(2)->parentGraphicsItem(), back->item(1));
        QCOMPARE(back->item(5)->parentGraphicsItem(), back->item(4));
        QVERIFY(!back->item(3)->parentGraphicsItem());
        QCOMPARE(back->item(7)->transform(), drawnGlobal);
        QCOMPARE(back->item(9)->transform(), sharedGlobal);
        QCOMPARE(back->item(10)->transform(), groupedGlobal);
        auto* readUncoloured = qobject_cast<GraphicsTextItem*>(back->item(5));
        QVERIFY(readUncoloured);
        QCOMPARE(readUncoloured->backgroundColor(), QColor(200, 201, 202, 203));
        auto* readPlain = qobject_cast<GraphicsTextItem*>(back->item(4));
        // A note with a background of its own keeps it and does not get the default.
        QCOMPARE(readPlain->backgroundColor(), QColor(40, 50, 60, 70));
    }

    void inPlaceUpdate_data()
    {
        QTest::addColumn<QList<qint64>>("removed");
        QTest::addColumn<bool>("addImage");
        QTest::addColumn<bool>("editNote");
        // Encodings expected in the second save. Only an added picture needs one; the rest is
        // moved or left as it is.
        QTest::addColumn<int>("encoded");
        QTest::newRow("first image deleted") << QList<qint64> { 1 } << false << false << 0;
        QTest::newRow("middle image deleted") << QList<qint64> { 3 } << false << false << 0;
        QTest::newRow("last images deleted") << QList<qint64> { 4, 5 } << false << false << 0;
        QTest::newRow("image others refer to deleted") << QList<qint64> { 2 } << false << false << 0;
        QTest::newRow("image and its first referrer deleted") << QList<qint64> { 2, 5 } << false << false << 0;
        QTest::newRow("image added") << QList<qint64>() << true << false << 1;
        QTest::newRow("note edited") << QList<qint64>() << false << true << 0;
    }

    // Saving over the file the first save wrote: the untouched sections keep their bytes and the
    // file is the one a full rewrite writes.
    void inPlaceUpdate()
    {
        QFETCH(QList<qint64>, removed);
        QFETCH(bool, addImage);
        QFETCH(bool, editNote);
        QFETCH(int, encoded);
        LegacyScene s;
        const ResourceHandle shared = s.png(8, 8, Qt::green);
        s.image(1, s.png(40, 30, Qt::red));
        s.image(2, shared);
        s.image(3, s.png(30, 40, Qt::blue));
        s.image(4, s.png(20, 20, Qt::cyan));
        s.image(5, shared);
        s.image(7, shared);
        GraphicsTextItem* note = s.note(6);
        const QString path = s.path(QStringLiteral("scene.brw"));
        const LegacySaveRecord first = runLegacySave(s.loader, path, QString(), s.state());
        QVERIFY2(first.errors.isEmpty(), qPrintable(first.errorText()));
        const auto before = readLegacy(s.loader, path);
        // Confirms the starting point: item 5 holds a reference to item 2, so deleting item 2 has
        // to hand the bytes on.
        QCOMPARE(legacyReference(before->section(5)), 2);

        for (qint64 id : removed)
            s.remove(id);
        if (addImage)
            s.image(9, s.png(9, 9, Qt::yellow));
        // The longer text makes the part behind the image sections grow, while the sections
        // themselves must stay the same.
        if (editNote)
            note->setPlainText(QStringLiteral("a much longer text than the note had before"));
        // Passing the checksum of the first save says that the file has not changed since, which
        // is what allows an update in place.
        const LegacySaveRecord second = runLegacySave(s.loader, path, first.checksum, s.state());
        QVERIFY2(second.errors.isEmpty(), qPrintable(second.errorText()));
        QCOMPARE(second.messages, QStringList());
        QCOMPARE(second.encoded, encoded);
        const auto after = readLegacy(s.loader, path);
        QVERIFY2(!after->metadata.error.isSet(), qPrintable(after->metadata.error.toUntranslatedString()));
        QVERIFY(after->checksumValid());
        QCOMPARE(after->metadata.loadedChecksum, second.checksum);
        // Items 2, 5 and 7 share one picture: the first left holds the bytes, the others refer to it.
        qint32 holder = -1;
        // With items 2 and 5 removed the loop ends with 7; with nothing removed it stays at 2, as
        // the later ids are skipped once a holder is found.
        for (qint32 id : { 2, 5, 7 }) {
            if (holder < 0 && !removed.contains(id))
                holder = id;
        }
        for (const auto& entry : before->metadata.imageSections) {
            if (removed.contains(entry.itemId))
                continue;
            const QByteArray kept = after->section(entry.itemId);
            // The holder must have the bytes that item 2 had before, whichever item it is now. The
            // remaining items of the three must name the new holder instead of the old one.
            if (entry.itemId == holder)
                QCOMPARE(kept, before->section(2));
            else if (entry.itemId == 5 || entry.itemId == 7)
                QCOMPARE(legacyReference(kept), holder);
            else
                QCOMPARE(kept, before->section(entry.itemId));
        }

        // A save to a new name has nothing to reuse. Equal bytes therefore show that the update
        // produced the same offsets, order and checksum as a rewrite.
        const QString rewritten = s.path(QStringLiteral("rewrite.brw"));
        const LegacySaveRecord full = runLegacySave(s.loader, rewritten, QString(), s.state());
        QVERIFY2(full.errors.isEmpty(), qPrintable(full.errorText()));
        QCOMPARE(after->bytes, fileBytes(rewritten));
    }

    // A file that refuses the move fails the update, which the save turns into a rewrite.
    void sectionUpdateFailsOnAFileThatRefusesWrites()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sections"));
        QVERIFY(putBytes(path, QByteArray("aaaabbbbbbcccc")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Each entry is an id, a start and an exclusive end. The list passed with the table names
        // the sections to keep, so section 1 is to go.
        QList<SaveFileLoader::ImageSection> table { { 1, 0, 4 }, { 2, 4, 10 }, { 3, 10, 14 } };
        // The expected warning has to be announced before the call that prints it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed updating image sections")));
        QVERIFY(!SaveFileLoader::updateImageSectionsInPlace(&file, table, { 2, 3 }));
        file.close();
        QCOMPARE(fileBytes(path), QByteArray("aaaabbbbbbcccc"));

        // The same file open for writing: the gone section's place is taken by the rest.
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Filled in anew because the call takes the table as something it may change.
        table = { { 1, 0, 4 }, { 2, 4, 10 }, { 3, 10, 14 } };
        QVERIFY(SaveFileLoader::updateImageSectionsInPlace(&file, table, { 2, 3 }));
        file.close();
        // Section 2 keeps its six bytes and moves from 4 to 0, and section 3 follows directly with
        // its four, from 6 to 10.
        QCOMPARE(table, (QList<SaveFileLoader::ImageSection> { { 2, 0, 6 }, { 3, 6, 10 } }));
        // Only the ten bytes that the new table covers are compared; what remains behind them is
        // not part of the result.
        QCOMPARE(fileBytes(path).left(10), QByteArray("bbbbbbcccc"));
    }

    void fullRewrites_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        // A rewrite encodes both stored pictures even if only one has changed. The linked picture
        // adds a third only when its file is gone.
        QTest::addColumn<int>("encoded");
        QTest::newRow("1.9 target") << "1.9" << "Updating format information..." << 2;
        QTest::newRow("metadata error") << "garbage" << "Updating incorrect metadata..." << 2;
        QTest::newRow("checksums disagree") << "flipped" << "Updating incorrect metadata..." << 2;
        QTest::newRow("changed since") << "changed" << "" << 2;
        QTest::newRow("picture replaced") << "replaced" << "" << 2;
        QTest::newRow("scene state gone") << "no state" << "" << 2;
        // The linked file that stood in for the picture is gone: the picture is stored now.
        QTest::newRow("linked file gone") << "unlinked" << "" << 3;
    }

    // Whatever is wrong with the target, the result is a whole "1.10" file of the scene.
    void fullRewrites()
    {
        QFETCH(QString, target);
        QFETCH(QString, message);
        QFETCH(int, encoded);
        LegacyScene s;
        GraphicsImageItem* replaced = s.image(1, s.png(10, 10, Qt::red));
        s.image(2, s.png(12, 10, Qt::blue));
        s.note(3);
        s.image(4, s.linked(QStringLiteral("linked.png"), Qt::darkRed));
        const QString path = s.path(QStringLiteral("scene.brw"));
        const LegacySaveRecord first = runLegacySave(s.loader, path, QString(), s.state());
        QVERIFY2(first.errors.isEmpty(), qPrintable(first.errorText()));
        QString expected = first.checksum;
        SceneStateData state = s.state();
        if (target == "1.9") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QDataStream stream(&file);
            stream.setVersion(19);
            // A bare 1.9 header: format version, both counts, table offset and application
            // version, with no checksum.
            stream << QStringLiteral("1.9") << qint16(0) << qint16(0) << qint64(0) << QStringLiteral("2.0.0");
            file.close();
            expected = QStringLiteral("checked");
        } else if (target == "garbage") {
            QVERIFY(putBytes(path, QByteArray("not a scene at all")));
        } else if (target == "flipped") {
            // Changes one byte near the end, well behind the header. The stored checksum still
            // equals the expected one, but no longer fits the contents.
            QByteArray bytes = fileBytes(path);
            bytes[bytes.size() - 30] = char(bytes.at(bytes.size() - 30) ^ 0x55);
            QVERIFY(putBytes(path, bytes));
        } else if (target == "changed") {
            expected = QString(32, QLatin1Char('0'));
        } else if (target == "replaced") {
            // The state taken above refers to the items themselves, so the save sees the new
            // picture without a new state.
            replaced->setImage(s.png(11, 11, Qt::gray));
        } else if (target == "no state") {
            // A null rectangle is how this row expresses a scene state that is missing.
            state.sceneRect = QRectF();
        } else if (target == "unlinked") {
            QVERIFY(QFile::remove(s.path(QStringLiteral("linked.png"))));
        }
        const LegacySaveRecord second = runLegacySave(s.loader, path, expected, state);
        QVERIFY2(second.errors.isEmpty(), qPrintable(second.errorText()));
        QStringList messages;
        if (!message.isEmpty())
            messages << message + QStringLiteral("<br>This might take longer than usual.");
        QCOMPARE(second.messages, messages);
        QCOMPARE(second.encoded, encoded);
        const auto back = readLegacy(s.loader, path);
        QVERIFY2(!back->metadata.error.isSet(), qPrintable(back->metadata.error.toUntranslatedString()));
        QVERIFY(back->checksumValid());
        QCOMPARE(back->metadata.version, QStringLiteral("1.10"));
        // Checked in every row: neither a broken nor an outdated target may cost the scene an
        // item.
        QCOMPARE(back->topLevelIds(), (QList<qint64> { 1, 2, 3, 4 }));
        if (target == "unlinked")
            QCOMPARE(legacyDecoded(back->section(4)), legacyDecoded(pngOf(5, 5, Qt::darkRed)));
        else
            QCOMPARE(legacyReference(back->section(4)), -1);
        const QByteArray expectedFirst = target == "replaced" ? pngOf(11, 11, Qt::gray) : pngOf(10, 10, Qt::red);
        QCOMPARE(legacyDecoded(back->section(1)), legacyDecoded(expectedFirst));
    }

    void storedApplicationVersionKeepsItsLength_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        // The new version is fitted to the length of the stored one, so the header keeps its size.
        // "2.1.0.beta6" has 11 characters, so "2.1.0" is filled up with ".0" three times; one
        // spare character gets a "0", and a field of three cuts the version to "2.1".
        QTest::newRow("longer") << "2.1.0.beta6" << "2.1.0.0.0.0";
        QTest::newRow("one longer") << "2.1.0b" << "2.1.00";
        QTest::newRow("shorter") << "2.1" << "2.1";
        QTest::newRow("equal") << "1.0.0" << "2.1.0";
    }

    void storedApplicationVersionKeepsItsLength()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        LegacyScene s;
        const QString path = s.path(QStringLiteral("scene.brw"));
        QVERIFY(writeHandMadeLegacyFile(path, stored));
        const auto before = readLegacy(s.loader, path);
        QVERIFY(!before->metadata.error.isSet());
        // The checksum just read makes the save accept the hand-made file as unchanged, so its
        // header is updated and not written anew.
        const LegacySaveRecord saved = runLegacySave(s.loader, path, before->metadata.actualChecksum, s.state());
        QVERIFY2(saved.errors.isEmpty(), qPrintable(saved.errorText()));
        const auto back = readLegacy(s.loader, path);
        QVERIFY(!back->metadata.error.isSet());
        QVERIFY(back->checksumValid());
        QCOMPARE(back->metadata.applicationVersion, written);
    }

    void targetUntouched_data()
    {
        QTest::addColumn<QString>("cause");
        // The start of the error codes joined by spaces, each error followed by its details. An
        // empty entry means that no error may be reported, as with a cancelled save.
        QTest::addColumn<QString>("error");
        QTest::newRow("cancelled at the newer version") << "newer" << "";
        QTest::newRow("cancelled between sections") << "cancel" << "";
        QTest::newRow("cancelled between sections of a rewrite") << "cancel rewrite" << "";
        QTest::newRow("full disk") << "full disk" << "saveerr";
        QTest::newRow("image writer fails") << "writer" << "saveerr saveimgwriteerr";
        QTest::newRow("database error") << "database" << "saveerr saveerrdetail";
        QTest::newRow("too many items") << "too many" << "saveerr saveerrdetail";
    }

    void targetUntouched()
    {
        QFETCH(QString, cause);
        QFETCH(QString, error);
        LegacyScene s;
        s.image(1, s.png(10, 10, Qt::red));
        s.image(2, s.png(12, 10, Qt::blue));
        s.image(3, s.png(14, 10, Qt::green));
        const QString path = s.path(QStringLiteral("scene.brw"));
        const LegacySaveRecord first = runLegacySave(s.loader, path, QString(), s.state());
        QVERIFY2(first.errors.isEmpty(), qPrintable(first.errorText()));
        QString expected = first.checksum;
        QString cancelAt;
        LegacyFullDiskLayer layer;
        // Owns the surplus items, which are never given to the scene; the state refers to them by
        // raw pointer only, so they must outlive the save.
        std::vector<std::unique_ptr<GraphicsImageItem>> many;
        SceneStateData state = s.state();
        if (cause == "newer") {
            QVERIFY(writeHandMadeLegacyFile(path, QStringLiteral("9.0.0")));
            expected = readLegacy(s.loader, path)->metadata.actualChecksum;
            cancelAt = QStringLiteral("newer 9.0.0");
        } else if (cause == "cancel") {
            s.remove(1);
            // Taken again because the earlier state still lists the item that was just deleted.
            state = s.state();
            cancelAt = QStringLiteral("progress 1");
        } else if (cause == "cancel rewrite") {
            expected = QString(32, QLatin1Char('0'));
            cancelAt = QStringLiteral("progress 2");
        } else if (cause == "full disk") {
            // Saved under another name onto an existing file: the copy starts empty.
            expected.clear();
            s.loader.setFileLayer(&layer);
        } else if (cause == "writer") {
            // An image row whose bytes decode to nothing: the picture cannot be loaded.
            const qint64 id =
                storeImageOffThread(*s.f.serializer, embeddedImage("not a picture", "broken.png")).value();
            ResourceHandle broken;
            runOnThread([&]() { broken = ImageResources::imageCache()->cacheImage(id).value(); });
            s.image(4, broken);
            state = s.state();
            expected.clear();
        } else if (cause == "database") {
            // Switched on only now, as the first save needed the image rows.
            s.serializer->failImageMetadata = true;
            expected.clear();
        } else if (cause == "too many") {
            // Together with the three images already in the state this exceeds maxLegacyCount by
            // three. The ids start at 100 to stay clear of those images.
            for (int i = 0; i < SaveFileLoader::maxLegacyCount; ++i) {
                many.push_back(std::make_unique<GraphicsImageItem>());
                many.back()->setId(100 + i);
                state.topLevelItems << many.back().get();
            }
            expected.clear();
        }
        // Read after the cause has been set up, since the "newer" row replaces the target itself.
        const QByteArray old = fileBytes(path);
        const LegacySaveRecord second = runLegacySave(s.loader, path, expected, state, cancelAt);
        // The layer is declared after the scene and destroyed before it, so the loader must not
        // keep pointing to it.
        s.loader.setFileLayer(nullptr);
        QStringList codes;
        for (const Error& e : second.errors) {
            codes << e.codeName();
            for (const Error& detail : e.details())
                codes << detail.codeName();
        }
        const QString joined = codes.join(QLatin1Char(' '));
        QVERIFY2(error.isEmpty() ? joined.isEmpty() : joined.startsWith(error), qPrintable(joined));
        QCOMPARE(second.checksum, QString());
        QCOMPARE(fileBytes(path), old);
        if (cause == "too many")
            QVERIFY(second.errorText().contains(QStringLiteral("32767")));
        // The copy a save writes to has to be gone as well: the target is the only file of that
        // name left.
        QStringList left = QDir(s.f.dir.path()).entryList({ QStringLiteral("scene.*") }, QDir::Files);
        QCOMPARE(left, QStringList { QStringLiteral("scene.brw") });
    }

    // A child killed while it updates the file in place or rewrites it leaves the old file whole.
    void killedSaveLeavesOldFile_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("killAt");
        // With the first of three images deleted, two sections remain to be moved, so the first
        // progress value falls between them.
        QTest::newRow("in place, between sections") << "in place" << "progress 1";
        QTest::newRow("in place, at the sync") << "in place" << "sync";
        QTest::newRow("rewrite, between sections") << "rewrite" << "progress 2";
        QTest::newRow("rewrite, at the sync") << "rewrite" << "sync";
    }

    void killedSaveLeavesOldFile()
    {
        QFETCH(QString, mode);
        QFETCH(QString, killAt);
        QTemporaryDir root;
        // The child's database and caches live in one directory and the target in another; both
        // are removed with the test.
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("scene.brw"));
        QProcess child;
        child.setStandardErrorFile(QProcess::nullDevice());
        // Starts this very program. The order of the arguments has to match the one in which main
        // reads them.
        child.start(QCoreApplication::applicationFilePath(),
                    { legacyKillChildFlag, root.path(), target, mode, killAt });
        QVERIFY(child.waitForFinished(120000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        // QProcess reports a process ended by a signal as a crash. A normal exit would mean that
        // the kill point was never reached and the test proved nothing.
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, qPrintable(output));
        QString written;
        for (const QString& line : output.split(QLatin1Char('\n'))) {
            // Skips the eight characters of "written " and leaves the checksum the child printed
            // after its first save.
            if (line.startsWith(QStringLiteral("written ")))
                written = line.mid(8);
        }
        QVERIFY2(!written.isEmpty(), qPrintable(output));
        QCOMPARE(legacyMd5(fileBytes(target)), written);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Six arguments are the program, the flag and the four values. This has to come before qExec,
    // which would take them for its own options, and after the application object, which the child
    // needs as well.
    if (argc >= 6 && qstrcmp(argv[1], legacyKillChildFlag) == 0)
        return runLegacyKillChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                  QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]));
    TestLegacySave test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_legacysave.moc"
