/*
 * Runs image exports against a fresh cache, scene rig and temporary folder, and checks what lands
 * on disk and what is reported. Most tests put pictures into the cache, wrap their handles in
 * scene items, build settings and pass both to runExport, which runs a job on the loader thread
 * and records its signals on the GUI thread in an ImageExportOutcome. A few call the exporter's
 * functions directly. The export folder lies inside the temporary one, so tests can also look
 * beside it for stray files. Several tests edit or remove serializer rows between adding an item
 * and exporting it, which makes the exporter meet data the item was not created with.
 */
#include "../images/helper_GifWriter.h"
#include "helper_CacheFixture.h"
#include "helper_ExportRig.h"

#include "core/ErrorCodes.h"
#include "export/ExportPaths.h"
#include "export/ImageItemExport.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/LoadJob.h"
#include "images/MovieCache.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>

#include <algorithm>
#include <memory>

#include <sys/stat.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so callers compare the
// result with content they know is not empty.
QByteArray imgFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The decoder recognises the format from the bytes, not from the suffix, so this alone does not
// prove that a file named .png holds a PNG. A missing or undecodable file gives a null image of
// size 0 x 0, which fails the size comparisons instead of crashing them.
QImage imgFileImage(const QString& path)
{
    QImage image;
    image.loadFromData(imgFileBytes(path));
    return image;
}

// Hidden files are listed too, so a leftover whose name starts with a dot would break the
// comparisons; folders are left out. Sorting by name puts "x(1).png" before "x.png", because '('
// comes before '.', and the expected lists are written in that order.
QStringList imgFilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// What one image export job left behind.
struct ImageExportOutcome
{
    // Copied from the job when it finishes. The errors shown to the user as notices are kept apart
    // from these, in the rig's queue.
    QList<Error> errors;
    QList<int> progress;
    // The end of the progress range.
    int maximum = 0;
    int questions = 0;

    // The progress values counted in pictures of the count given, where they fall on a whole one.
    QList<int> inPictures(int pictures) const
    {
        // Progress can also move inside one picture, so values between two whole pictures are
        // dropped. With a maximum of 1000 and 10 pictures, 300 gives 3000 % 1000 = 0 and counts as
        // 3, while 350 leaves 500 and is skipped. The product is taken in 64 bits so a large range
        // cannot overflow it, and a maximum of 0 gives an empty list instead of a division by
        // zero.
        QList<int> whole;
        for (int value : progress) {
            if (maximum > 0 && qint64(value) * pictures % maximum == 0)
                whole.append(int(qint64(value) * pictures / maximum));
        }
        return whole;
    }
};

// A bitmap of a few kilobytes declaring a wide picture: four rows of colour runs at its bottom,
// the rest left transparent.
QByteArray wideRunLengthBitmap(int width, int height)
{
    // Each run is two bytes, a length of 255 and a palette index, and two zero bytes end a row.
    // Bitmap rows are stored bottom up, so row 0 here is the lowest one. Only full runs are
    // written: at a width of 16384 there are 64 of them, covering 16320 pixels, and the last 64
    // pixels of the row stay unset.
    QByteArray pixels;
    for (int row = 0; row < 4; ++row) {
        for (int x = 0; x + 255 <= width; x += 255)
            pixels += QByteArray(1, char(255)) + char(row + 1);
        pixels += QByteArray(2, '\0');
    }
    // The end-of-bitmap mark, which leaves the remaining rows without data. The length is given
    // because the text starts with a null byte and would otherwise be taken as empty.
    pixels += QByteArray("\0\1", 2);
    return Fixtures::runLengthBitmap(width, height, 8, pixels);
}

// Takes the size from the file's header without decoding the pixels, so a very large picture costs
// no memory here. An unreadable file gives an invalid size.
QSize pngSize(const QString& path)
{
    QImageReader reader(path, "png");
    return reader.size();
}

} // namespace

class TestImageExport : public QObject
{
    Q_OBJECT

    std::unique_ptr<CacheFixture> cache;
    // Holds a pointer to the cache fixture's serializer, so it has to be created after the cache
    // and destroyed before it.
    std::unique_ptr<ExportRig> rig;
    std::unique_ptr<QTemporaryDir> dir;
    // The export folder, a subfolder of the temporary one, so that a file written one level up is
    // still inside the area the tests can search.
    QString out;
    // Not reset between tests: init leaves it alone, and Qt Test runs all tests on one object. Ids
    // and source names therefore keep rising over the whole run.
    qint64 nextId = 1;

    // Caches the encoded bytes and shows them in a new scene item. The source path is just a
    // label, since no file is created there; tests that look for stray files in the temporary
    // folder rely on that. It is built from the id that addItem will use up, so successive
    // pictures get different sources. Returns null when the cache refuses the picture.
    GraphicsImageItem* addImage(const QString& name, const QByteArray& bytes, const QString& format)
    {
        ImageData data;
        data.source = dir->filePath(QStringLiteral("source_%1.%2").arg(nextId).arg(format.toLower()));
        data.origin = data.source;
        data.format = format;
        data.data = bytes;
        const Result<ResourceHandle> handle = cache->images->cacheImage(data, {}, DecodeContext());
        if (!handle)
            return nullptr;
        return addItem(name, handle.value());
    }

    // Encodes the picture as PNG first, so its stored format, and with it the suffix of an
    // "Original" export, is png.
    GraphicsImageItem* addImage(const QString& name, const QImage& image)
    {
        return addImage(name, Fixtures::qtEncoded(image, "png"), QStringLiteral("PNG"));
    }

    // Uses a handle that may already belong to another item. Tests call it directly to show one
    // cached picture in several items, which the exporter should recognise as the same picture.
    GraphicsImageItem* addItem(const QString& name, const ResourceHandle& handle)
    {
        auto* item = new GraphicsImageItem(name);
        item->setId(nextId++);
        item->setImage(handle);
        rig->scene.addItem(item, false);
        return item;
    }

    // Leaves overwriteExisting at its default; tests that need it set it on the returned value.
    // The default template "%0" stands for the item's name, and the scene name "Board" is what
    // "%3" is replaced with.
    ImageExporter::ExportSettings settingsFor(const QString& format, bool cropping = false,
                                              const QString& nameTemplate = QStringLiteral("%0"))
    {
        ImageExporter::ExportSettings settings;
        settings.valid = true;
        settings.exportCropping = cropping;
        settings.exportPath = out;
        settings.nameOverride = nameTemplate;
        settings.format = format;
        settings.sceneName = QStringLiteral("Board");
        return settings;
    }

    // Runs one export job on the loader thread as the dialog does. The question, when given,
    // runs on the GUI thread while the loader thread waits, as the window's does; onProgress too.
    ImageExportOutcome runExport(const QList<GraphicsImageItem*>& items, const ImageExporter::ExportSettings& settings,
                                 const std::function<void(const QString&, LoadJob*)>& question = {},
                                 const std::function<void(int, int, LoadJob*)>& onProgress = {})
    {
        // Shared by the slots below, which each hold a reference. No lock is needed for the values
        // they record: the loader thread is blocked while a slot runs on the GUI thread.
        auto outcome = std::make_shared<ImageExportOutcome>();
        auto* job = new LoadJob;
        // Lives on the GUI thread, so slots bound to it run there. Its destruction at the end of
        // this function cuts the connections, which keeps a second run in the same test from
        // recording into the outcome of the first.
        QObject context;
        QObject::connect(
            rig->exporter, &BaseLoader::progressRangeChanged, &context,
            [outcome](int, int maximum, LoadJob*) { outcome->maximum = maximum; }, Qt::BlockingQueuedConnection);
        QObject::connect(
            rig->exporter, &ImageExporter::confirmFileOverwriteRequested, &context,
            [outcome, question](const QString& path, LoadJob* asking) {
                ++outcome->questions;
                if (question)
                    question(path, asking);
            },
            Qt::BlockingQueuedConnection);
        // The maximum passed on is the one recorded from the range signal, so it is 0 until that
        // signal has come. Since the loader thread waits for the slot, a cancel made in onProgress
        // is in place before the export takes its next step.
        QObject::connect(
            rig->exporter, &BaseLoader::progressChanged, &context,
            [outcome, onProgress](int value, LoadJob* running) {
                outcome->progress.append(value);
                if (onProgress)
                    onProgress(value, outcome->maximum, running);
            },
            Qt::BlockingQueuedConnection);
        // Runs directly in the thread that emits the signal, so the errors are copied while the
        // job still exists instead of after a trip through the event queue.
        QObject::connect(job, &LoadJob::finished, job, [outcome, job] { outcome->errors = job->errors; },
                         Qt::DirectConnection);
        // The items and the settings are captured by value, because the work runs on another
        // thread and must not depend on this function's parameters.
        rig->scheduler.runJob(rig->exporter, job, [this, items, settings, job] {
            rig->exporter->exportImages(Tr("ImageExporter", "Exporting images"), items, settings, job);
        });
        // QVERIFY returns without a value on failure, which does not compile in a function that
        // returns an outcome, so it sits in a lambda of its own. A timeout is thus recorded as a
        // failure, but the caller still goes on with whatever was collected. The blocking slots
        // above need this thread to handle events during the wait.
        [&] { QVERIFY(rig->waitIdle()); }();
        return *outcome;
    }

    // Reads the notices queued for the user, not the errors of the job: several pictures may fail
    // in one export and still lead to a single notice.
    QStringList noticeCodes()
    {
        QStringList codes;
        for (const Error& error : rig->queuedErrors())
            codes << error.codeName();
        return codes;
    }

private Q_SLOTS:
    void init()
    {
        // The cache comes first because the rig is handed the address of its serializer. Every
        // test and every data row starts with an empty cache and an empty export folder.
        cache = std::make_unique<CacheFixture>();
        rig = std::make_unique<ExportRig>(false, &cache->serializer);
        dir = std::make_unique<QTemporaryDir>();
        out = dir->filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
    }

    void cleanup()
    {
        // The rig goes before the cache whose serializer it points to, the reverse of the order in
        // init.
        rig.reset();
        cache.reset();
        dir.reset();
    }

    // --- names ---

    void fileNames_data()
    {
        QTest::addColumn<QString>("nameTemplate");
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected");

        // In the templates "%0" is the item's name, "%1" the plain number, "%2" the number padded
        // to the given digits and "%3" the scene's name. Number 5 with two digits becomes "05".
        QTest::newRow("padded among twelve") << "%2 - %0" << "Photo" << 2 << 5 << "05 - Photo.png";
        QTest::newRow("plain among nine") << "%2 - %0" << "Photo" << 1 << 5 << "5 - Photo.png";
        QTest::newRow("scene name") << "%1 - %3" << "Photo" << 1 << 2 << "2 - Board.png";
        QTest::newRow("unnamed") << "%0" << "" << 1 << 1 << "Untitled.png";
        // The characters are dropped, not replaced: "a:b*c" becomes "abc".
        QTest::newRow("forbidden characters") << "%0" << "a:b*c" << 1 << 1 << "abc.png";
        // CON is a reserved device name on Windows. It is treated like a missing name on all
        // platforms, so folders can be moved between systems.
        QTest::newRow("device name") << "%0" << "CON" << 1 << 1 << "Untitled.png";
        QTest::newRow("empty template keeps the name") << "" << "Photo" << 1 << 1 << "Photo.png";
        // The file system refuses the name: written under the number.
        QTest::newRow("name too long") << "%0" << QString(300, QLatin1Char('n')) << 1 << 3 << "3.png";
    }

    void fileNames()
    {
        QFETCH(QString, nameTemplate);
        QFETCH(QString, itemName);
        QFETCH(int, digits);
        QFETCH(int, number);
        QFETCH(QString, expected);

        GraphicsImageItem* item = addImage(itemName, Fixtures::quadrants(8, 6));
        QVERIFY(item);
        // The function is called directly with a job on the stack, without the loader thread, so
        // digits and number can be chosen freely; in a full export they come from the number of
        // pictures. The two empty arguments at the end leave the optional callbacks out.
        LoadJob job;
        const Result<QString> written = exportImageItem(item, cache->serializer, digits, number,
                                                        settingsFor(QStringLiteral("PNG"), false, nameTemplate), &job,
                                                        {}, {});
        QVERIFY2(written.isOk(), qPrintable(written.error().toUntranslatedString()));
        QCOMPARE(written.value(), out + QLatin1Char('/') + expected);
        QCOMPARE(imgFilesIn(out), QStringList { expected });
        QCOMPARE(imgFileImage(written.value()).size(), QSize(8, 6));
    }

    // Whatever the template or a picture's name holds, files land only inside the folder; a
    // template that names another place is refused before anything is written.
    void filesLandOnlyInsideTheFolder_data()
    {
        QTest::addColumn<QString>("nameTemplate");
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QStringList>("expected");

        // An empty list of expected files marks a template that has to be refused; the test then
        // looks for the error instead of the files.
        const QStringList refused;
        QTest::newRow("beside the folder") << "../esc_%1" << "a" << refused;
        QTest::newRow("parent") << ".." << "a" << refused;
        QTest::newRow("down and out again") << "sub/../../esc_%1" << "a" << refused;
        // Refused although the folder exists and lies inside the export folder: a template gives a
        // file name and may not choose a folder at all.
        QTest::newRow("an existing subfolder") << "sub/x_%1" << "a" << refused;
        QTest::newRow("absolute, into a folder beside") << "{root}/beside/x_%1" << "a" << refused;
        QTest::newRow("backslash") << "..\\x_%1" << "a" << refused;
        // Separators in an item's name are removed instead of refused, so "../../esc" keeps its
        // four dots and becomes "....esc". The second item has the same name and gets "(1)".
        QTest::newRow("name holding a way out")
            << "%0" << "../../esc" << QStringList { "....esc.png", "....esc(1).png" };
        // Both characters of the name are separators. With nothing left the name falls back to
        // "Untitled", and the number from the template keeps the two files apart.
        QTest::newRow("name that becomes empty")
            << "%1_%0" << "/\\" << QStringList { "1_Untitled.png", "2_Untitled.png" };
        QTest::newRow("valid template") << "%2 - %0" << "a" << QStringList { "1 - a.png", "2 - a.png" };
    }

    void filesLandOnlyInsideTheFolder()
    {
        QFETCH(QString, nameTemplate);
        QFETCH(QString, itemName);
        QFETCH(QStringList, expected);

        // The temporary folder is known only at run time, so the data row carries a placeholder
        // for it.
        nameTemplate.replace(QLatin1String("{root}"), dir->path());
        // Both target folders exist beforehand, so a refused template cannot pass merely because
        // its folder was missing.
        QVERIFY(QDir(out).mkpath(QStringLiteral("sub")));
        QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("beside")));
        GraphicsImageItem* first = addImage(itemName, Fixtures::quadrants(8, 6));
        GraphicsImageItem* second = addImage(itemName, Fixtures::gradient(7, 5));
        QVERIFY(first && second);

        const ImageExportOutcome outcome =
            runExport({ first, second }, settingsFor(QStringLiteral("PNG"), false, nameTemplate));
        QStringList written;
        // The whole temporary folder is searched, not just the export folder. Paths are made
        // relative to the export folder, so a file that got out would show up as something like
        // "../esc_1.png" and fail the comparison.
        QDirIterator files(dir->path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext())
            written << QDir(out).relativeFilePath(files.next());
        // The iterator gives files in no particular order, so both lists are sorted before they
        // are compared.
        written.sort();
        expected.sort();
        QCOMPARE(written, expected);
        if (expected.isEmpty()) {
            // One error for two items: the template is refused for the export as a whole, not once
            // per picture.
            QCOMPARE(outcome.errors.size(), 1);
            QCOMPARE(outcome.errors.first().code(), ErrorCodes::nametemplateerr);
            QCOMPARE(noticeCodes(), QStringList { "imgexperr" });
        } else {
            QVERIFY(outcome.errors.isEmpty());
        }
    }

    void uniqueNames_data()
    {
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QStringList>("onDisk");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("questions");

        // Names used earlier in the same export are passed over without a question: x.png and
        // x(1).png are taken, so x(2).png is the result.
        QTest::newRow("used names, nothing on disk") << QStringList { "x.png", "x(1).png" } << QStringList() << false
                                                     << "x(2).png" << 0;
        // The question comes once, for x.png. After a no, x(1).png is skipped silently because it
        // exists, and x(2).png is the first free name; that x(3).png is there as well does not
        // matter.
        QTest::newRow("kept, first free number") << QStringList() << QStringList { "x.png", "x(1).png", "x(3).png" }
                                                 << false << "x(2).png" << 1;
        QTest::newRow("replaced") << QStringList() << QStringList { "x.png" } << true << "x.png" << 1;
        // x.png was written by this export, so it is not offered for replacement although it is on
        // disk. The next name, x(1).png, exists but is not used, so this is the one asked about,
        // and the yes lets it be replaced.
        QTest::newRow("used name is never asked about") << QStringList { "x.png" } << QStringList { "x.png", "x(1).png" }
                                                        << true << "x(1).png" << 1;
    }

    void uniqueNames()
    {
        QFETCH(QStringList, used);
        QFETCH(QStringList, onDisk);
        QFETCH(bool, replace);
        QFETCH(QString, expected);
        QFETCH(int, questions);

        QSet<QString> usedNames;
        // The set holds full paths, not bare file names.
        for (const QString& name : used)
            usedNames.insert(out + QLatin1Char('/') + name);
        for (const QString& name : onDisk)
            QVERIFY(Fixtures::writeFile(out + QLatin1Char('/') + name, "there"));
        int asked = 0;
        const QString path = uniqueFilePath(QStringLiteral("x"), out, QStringLiteral("png"), usedNames,
                                            [&](const QString&) {
                                                ++asked;
                                                return replace;
                                            });
        QCOMPARE(path, out + QLatin1Char('/') + expected);
        QCOMPARE(asked, questions);
    }

    // --- what is written ---

    void originalWritesTheStoredBytes_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expectedName");

        // The suffix is the stored format in lower case, so JPEG and JPG keep their different
        // spellings. Formats unfit for a suffix fall back to png even though the bytes are a JPEG.
        QTest::newRow("jpeg") << "JPEG" << "photo.jpeg";
        QTest::newRow("jpg") << "jpg" << "photo.jpg";
        // A format from a scene file never becomes a path.
        QTest::newRow("path in the format") << "../../photo" << "photo.png";
        QTest::newRow("separator in the format") << "a/b" << "photo.png";
        QTest::newRow("format too long") << "abcdefghijk" << "photo.png";
    }

    void originalWritesTheStoredBytes()
    {
        QFETCH(QString, format);
        QFETCH(QString, expectedName);

        const QByteArray jpeg = Fixtures::qtEncoded(Fixtures::photo(40, 30), "jpeg", 80);
        GraphicsImageItem* item = addImage(QStringLiteral("photo"), jpeg, QStringLiteral("JPEG"));
        QVERIFY(item);
        // The item is cached with a valid format first and its stored row changed afterwards, so
        // the odd format reaches the exporter the way one from a scene file would.
        ImageData& row = cache->serializer.rows[item->imageHandle().resourceId()];
        row.format = format;
        row.data = jpeg;

        // Cropping is switched on, yet an "Original" export has to write the stored bytes
        // unchanged. They are compared byte for byte, which a re-encoded JPEG would not survive.
        const ImageExportOutcome outcome = runExport({ item }, settingsFor(QStringLiteral("Original"), true));
        QVERIFY(outcome.errors.isEmpty());
        QCOMPARE(imgFilesIn(out), QStringList { expectedName });
        QCOMPARE(imgFileBytes(out + QLatin1Char('/') + expectedName), jpeg);
        QVERIFY(imgFilesIn(dir->path()).isEmpty());
    }

    // The row says the picture lies in old/, which is never created, while the scene was last
    // loaded from moved/. The path pictures/linked.jpg is the same below both folders, and the
    // file has to be found next to the scene. The row's data is emptied so the bytes can come only
    // from the linked file.
    void originalFindsAMovedLinkedFile()
    {
        const QByteArray jpeg = Fixtures::qtEncoded(Fixtures::photo(40, 30), "jpeg", 80);
        const QString oldPlace = dir->filePath(QStringLiteral("old/pictures/linked.jpg"));
        const QString newPlace = dir->filePath(QStringLiteral("moved/pictures/linked.jpg"));
        QVERIFY(Fixtures::writeFile(newPlace, jpeg));
        GraphicsImageItem* item = addImage(QStringLiteral("linked"), jpeg, QStringLiteral("JPG"));
        QVERIFY(item);
        ImageData& row = cache->serializer.rows[item->imageHandle().resourceId()];
        row.linked = 1;
        row.data = QByteArray();
        row.source = oldPlace;
        row.origin = oldPlace;
        cache->serializer.lastLoadPath = dir->filePath(QStringLiteral("moved/scene.brw"));

        const ImageExportOutcome outcome = runExport({ item }, settingsFor(QStringLiteral("Original")));
        QVERIFY(outcome.errors.isEmpty());
        QCOMPARE(imgFileBytes(out + QStringLiteral("/linked.jpg")), jpeg);
    }

    void reencodedPicture_data()
    {
        QTest::addColumn<bool>("cropping");
        QTest::addColumn<bool>("downscaled");
        QTest::addColumn<QSize>("expectedSize");

        // The picture is 80 x 60 in all rows. The crop shows 30 x 20 of it, and without cropping
        // the full size is expected.
        QTest::newRow("the visible crop") << true << false << QSize(30, 20);
        QTest::newRow("the whole image") << false << false << QSize(80, 60);
        QTest::newRow("the whole image after a downscale") << false << true << QSize(80, 60);
    }

    void reencodedPicture()
    {
        QFETCH(bool, cropping);
        QFETCH(bool, downscaled);
        QFETCH(QSize, expectedSize);

        const QByteArray png = Fixtures::qtEncoded(Fixtures::quadrants(80, 60), "png");
        ResourceHandle handle;
        // The row claims 40 x 30 while its bytes decode to 80 x 60. The export has to go back to
        // the bytes instead of writing the picture at the size it is shown.
        if (downscaled) {
            // Known by its row, shown at half its size.
            ImageData data;
            data.format = QStringLiteral("PNG");
            data.data = png;
            data.size = QSize(40, 30);
            const qint64 id = cache->serializer.storeImage(data).value();
            handle = cache->images->cacheImage(id).value();
        } else {
            ImageData data;
            data.format = QStringLiteral("PNG");
            data.data = png;
            handle = cache->images->cacheImage(data, {}, DecodeContext()).value();
        }
        GraphicsImageItem* item = addItem(QStringLiteral("picture"), handle);
        if (cropping) {
            // A part of the top-left quadrant (red); the crop is centred on the item's origin.
            QPainterPath crop;
            crop.addRect(QRectF(-15, -10, 30, 20));
            item->setCropPath(crop);
            // Puts the picture's top-left corner on that of the crop, so picture columns 0 to 29
            // and rows 0 to 19 are visible. That lies within the 40 x 30 red quadrant.
            item->setImageTransform(QTransform::fromTranslate(-15, -10));
        }

        const ImageExportOutcome outcome = runExport({ item }, settingsFor(QStringLiteral("PNG"), cropping));
        QVERIFY(outcome.errors.isEmpty());
        const QImage written = imgFileImage(out + QStringLiteral("/picture.png"));
        QCOMPARE(written.size(), expectedSize);
        QVERIFY(sameColor(written.pixel(5, 5), QColor(Qt::red), 8));
        // The pixel at (75, 55) lies in the opposite quadrant, so a picture that has the right
        // size but was filled from its top-left part alone would fail.
        if (!cropping)
            QVERIFY(sameColor(written.pixel(expectedSize.width() - 5, expectedSize.height() - 5), QColor(Qt::white), 8));
    }

    void animationWritesItsFirstFrame()
    {
        // The first frame is solid red and the second solid blue, so one pixel tells which of them
        // was written.
        const QList<QRgb> table { qRgb(255, 0, 0), qRgb(0, 0, 255) };
        ImageData data;
        data.format = QStringLiteral("GIF");
        data.data = makeGif(QSize(6, 4), table, 0, { solidFrame(0, 0, 6, 4, 0), solidFrame(0, 0, 6, 4, 1) });
        const Result<ResourceHandle> handle = cache->movies->cacheMovie(data);
        QVERIFY(handle.isOk());
        GraphicsImageItem* item = addItem(QStringLiteral("animation"), handle.value());
        // The item is stopped on its second frame, index 1. A red pixel in the file then proves
        // that the export did not simply take the frame being shown.
        item->setPlaybackState(GraphicsImageItem::Paused);
        item->setCurrentFrame(1);
        // The item shows its second frame.
        QCOMPARE(item->imageHandle().options.value<GraphicsImageItem::FrameOptions>().first, 1);

        const ImageExportOutcome outcome = runExport({ item }, settingsFor(QStringLiteral("BMP")));
        QVERIFY(outcome.errors.isEmpty());
        const QImage written = imgFileImage(out + QStringLiteral("/animation.bmp"));
        QCOMPARE(written.size(), QSize(6, 4));
        QVERIFY(sameColor(written.pixel(2, 2), QColor(Qt::red), 8));
    }

    // --- distinct pictures ---

    void eachPictureOnce_data()
    {
        QTest::addColumn<bool>("cropping");
        QTest::addColumn<bool>("sameCrop");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("files");

        // Two items share one cached picture. They count as one file unless the crop makes their
        // output differ, which needs cropping switched on and a re-encoded format.
        QTest::newRow("cropping off") << false << false << "PNG" << 1;
        QTest::newRow("different crops") << true << false << "PNG" << 2;
        QTest::newRow("equal crops") << true << true << "PNG" << 1;
        // The stored bytes hold no crop.
        QTest::newRow("different crops, original") << true << false << "Original" << 1;
    }

    void eachPictureOnce()
    {
        QFETCH(bool, cropping);
        QFETCH(bool, sameCrop);
        QFETCH(QString, format);
        QFETCH(int, files);

        ImageData data;
        data.format = QStringLiteral("PNG");
        data.data = Fixtures::qtEncoded(Fixtures::quadrants(40, 30), "png");
        const ResourceHandle handle = cache->images->cacheImage(data, {}, DecodeContext()).value();
        GraphicsImageItem* first = addItem(QStringLiteral("same"), handle);
        GraphicsImageItem* second = addItem(QStringLiteral("same"), handle);
        QPainterPath crop;
        crop.addRect(QRectF(-20, -15, 10, 10));
        first->setCropPath(crop);
        // The path is extended after the first item has received it, so just the second item gets
        // the wider crop of 20 x 10 in place of 10 x 10.
        if (!sameCrop)
            crop.addRect(QRectF(-20, -15, 20, 10));
        second->setCropPath(crop);

        const ImageExportOutcome outcome = runExport({ first, second }, settingsFor(format, cropping));
        QVERIFY(outcome.errors.isEmpty());
        QCOMPARE(imgFilesIn(out).size(), files);
    }

    void numberingCountsDistinctPictures_data()
    {
        QTest::addColumn<int>("distinct");
        QTest::addColumn<QString>("fifth");

        QTest::newRow("twelve") << 12 << "05 - Photo.png";
        // Here 11 items are exported, but 9 distinct pictures need one digit. Counting the items
        // would pad the number and give "05 - Photo.png".
        QTest::newRow("nine") << 9 << "5 - Photo.png";
    }

    void numberingCountsDistinctPictures()
    {
        QFETCH(int, distinct);
        QFETCH(QString, fifth);

        QList<GraphicsImageItem*> items;
        for (int i = 0; i < distinct; ++i)
            items << addImage(QStringLiteral("Photo"), Fixtures::gradient(10 + i, 8));
        // Repeats of one picture are not counted.
        items << addItem(QStringLiteral("Photo"), items.first()->imageHandle());
        items << addItem(QStringLiteral("Photo"), items.first()->imageHandle());

        // The progress range is laid out for the items given, before repeats are left out. With 12
        // distinct pictures in 14 items, the last value stands at 12/14 of the maximum.
        const ImageExportOutcome outcome =
            runExport(items, settingsFor(QStringLiteral("PNG"), false, QStringLiteral("%2 - %0")));
        QVERIFY(outcome.errors.isEmpty());
        QCOMPARE(imgFilesIn(out).size(), distinct);
        // Widths start at 10 and grow by one, so the fifth picture is 14 wide. This ties the
        // number in the name to the item's place in the list.
        QCOMPARE(imgFileImage(out + QLatin1Char('/') + fifth).size(), QSize(14, 8));
        // All the pictures written, within the range of the items given.
        QCOMPARE(outcome.inPictures(distinct + 2).last(), distinct);
    }

    // --- existing files and names used twice ---

    void secondImageOfOneNameIsNumbered_data()
    {
        QTest::addColumn<bool>("overwriteExisting");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("questions");

        QTest::newRow("asked, nothing there") << false << false << 0;
        QTest::newRow("asked, replacing") << false << true << 1;
        // Replacing applies to files that were there before the export. Even without questions,
        // the second picture named x must not overwrite the first and becomes x(1).png.
        QTest::newRow("replacing unasked") << true << true << 0;
        QTest::newRow("replacing unasked, nothing there") << true << false << 0;
    }

    void secondImageOfOneNameIsNumbered()
    {
        QFETCH(bool, overwriteExisting);
        QFETCH(bool, existing);
        QFETCH(int, questions);

        if (existing)
            QVERIFY(Fixtures::writeFile(out + QStringLiteral("/x.png"), "there before"));
        // The widths 11 and 12 show which picture ended up in which file.
        const QList<GraphicsImageItem*> items { addImage(QStringLiteral("x"), Fixtures::gradient(11, 5)),
                                                addImage(QStringLiteral("x"), Fixtures::gradient(12, 5)) };
        ImageExporter::ExportSettings settings = settingsFor(QStringLiteral("PNG"));
        settings.overwriteExisting = overwriteExisting;
        // The answer is given on the GUI thread while the loader thread waits in the blocking
        // signal, so it is in place when the export goes on.
        const ImageExportOutcome outcome =
            runExport(items, settings, [this](const QString&, LoadJob*) { rig->exporter->confirmFileOverwrite(); });
        QVERIFY(outcome.errors.isEmpty());
        QCOMPARE(outcome.questions, questions);
        QCOMPARE(imgFilesIn(out), (QStringList { "x(1).png", "x.png" }));
        QCOMPARE(imgFileImage(out + QStringLiteral("/x.png")).size(), QSize(11, 5));
        QCOMPARE(imgFileImage(out + QStringLiteral("/x(1).png")).size(), QSize(12, 5));
    }

    void cancelRemovesOnlyNewFiles_data()
    {
        QTest::addColumn<bool>("overwriteExisting");

        QTest::newRow("replaced after the question") << false;
        QTest::newRow("replaced unasked") << true;
    }

    void cancelRemovesOnlyNewFiles()
    {
        QFETCH(bool, overwriteExisting);

        // The second of ten pictures has a file in its way, and other.txt belongs to nobody in the
        // export. A cancel must leave both names in the folder.
        QVERIFY(Fixtures::writeFile(out + QStringLiteral("/img1.png"), "there before"));
        QVERIFY(Fixtures::writeFile(out + QStringLiteral("/other.txt"), "not ours"));
        QList<GraphicsImageItem*> items;
        for (int i = 0; i < 10; ++i)
            items << addImage(QStringLiteral("img%1").arg(i), Fixtures::gradient(10 + i, 6));
        ImageExporter::ExportSettings settings = settingsFor(QStringLiteral("PNG"));
        settings.overwriteExisting = overwriteExisting;

        const ImageExportOutcome outcome = runExport(
            items, settings, [this](const QString&, LoadJob*) { rig->exporter->confirmFileOverwrite(); },
            [](int value, int maximum, LoadJob* job) {
                // Cancels once three of ten pictures are done. By then img0, img1 and img2 are
                // written; img0 and img2 are new and are removed again.
                if (value == 3 * maximum / 10)
                    job->cancel();
            });
        QCOMPARE(outcome.inPictures(10), (QList<int> { 1, 2, 3 }));
        QCOMPARE(outcome.progress.last(), 3 * outcome.maximum / 10);
        QCOMPARE(imgFilesIn(out), (QStringList { "img1.png", "other.txt" }));
        // The replacement the user allowed stays.
        QCOMPARE(imgFileImage(out + QStringLiteral("/img1.png")).size(), QSize(11, 6));
        // A cancel is the user's own wish and leads to no notice.
        QVERIFY(rig->queuedErrors().isEmpty());
    }

    void cancelInTheQuestionWritesNothingMore()
    {
        QVERIFY(Fixtures::writeFile(out + QStringLiteral("/b.png"), "there before"));
        const QList<GraphicsImageItem*> items { addImage(QStringLiteral("a"), Fixtures::gradient(10, 6)),
                                                addImage(QStringLiteral("b"), Fixtures::gradient(11, 6)),
                                                addImage(QStringLiteral("c"), Fixtures::gradient(12, 6)) };
        // The handler cancels instead of answering. The question comes up at b, the one name
        // already on disk: b must keep its content, c is not written, and nothing of a remains
        // either.
        const ImageExportOutcome outcome =
            runExport(items, settingsFor(QStringLiteral("PNG")), [](const QString&, LoadJob* job) { job->cancel(); });
        QCOMPARE(outcome.questions, 1);
        QVERIFY(outcome.errors.isEmpty());
        QCOMPARE(imgFilesIn(out), QStringList { "b.png" });
        QCOMPARE(imgFileBytes(out + QStringLiteral("/b.png")), QByteArray("there before"));
        QVERIFY(rig->queuedErrors().isEmpty());
    }

    // --- a large picture ---

    // A wide picture of 128 MiB is written with no second image of its size beside it: where it is
    // shown whole, the picture itself goes to the writer; a crop is drawn once. The address space
    // the export may take is capped below what a second copy needs.
    void largePictureIsWrittenWithoutASecondCopy_data()
    {
        QTest::addColumn<bool>("cropping");
        QTest::addColumn<bool>("leftHalf");
        QTest::addColumn<bool>("loaded");
        // In eighths of the picture's bytes.
        QTest::addColumn<int>("headroom");
        QTest::addColumn<QSize>("expectedSize");

        // The picture takes 16384 x 2048 x 4 bytes, 128 MiB, so an eighth is 16 MiB. A loaded
        // picture gets 64 MiB, too little for a copy. One read by the export gets 192 MiB, enough
        // for the picture but not for two. The left half takes 64 MiB itself and gets 96 MiB, too
        // little to be drawn twice.
        const QSize whole(16384, 2048);
        QTest::newRow("shown whole, loaded") << true << false << true << 4 << whole;
        QTest::newRow("shown whole, read by the export") << true << false << false << 12 << whole;
        QTest::newRow("without cropping") << false << false << true << 4 << whole;
        QTest::newRow("left half cropped, drawn once") << true << true << true << 6 << QSize(8192, 2048);
    }

    void largePictureIsWrittenWithoutASecondCopy()
    {
        QFETCH(bool, cropping);
        QFETCH(bool, leftHalf);
        QFETCH(bool, loaded);
        QFETCH(int, headroom);
        QFETCH(QSize, expectedSize);

        const QSize size(16384, 2048);
        const qint64 pictureBytes = qint64(size.width()) * size.height() * 4;
        GraphicsImageItem* item =
            addImage(QStringLiteral("wide"), wideRunLengthBitmap(size.width(), size.height()), QStringLiteral("BMP"));
        QVERIFY(item);
        QCOMPARE(item->size(), size);
        if (leftHalf) {
            // The crop is centred on the item's origin; the picture moves under it.
            QPainterPath crop;
            crop.addRect(QRectF(-size.width() / 4, -size.height() / 2, size.width() / 2, size.height()));
            item->setCropPath(crop);
            // Moves the picture's left edge to x = -4096, where the crop begins, so the crop
            // covers columns 0 to 8191.
            item->setImageTransform(QTransform::fromTranslate(-size.width() / 4, -size.height() / 2));
        }
        // Keeps the picture in use through the export. For the loaded rows it is decoded here,
        // before the cap is set, so its 128 MiB do not count against the headroom.
        ResourceHandle held = item->imageHandle();
        if (loaded)
            QVERIFY(!held.data(DecodeContext()).value<QImage>().isNull());
        // One thread writes: helpers would each take address space of their own for their stacks.
        const int threads = QThreadPool::globalInstance()->maxThreadCount();
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        // Declared outside the block because the cap ends with it, while the outcome is still
        // needed for the checks.
        ImageExportOutcome outcome;
        {
#if !defined(__SANITIZE_ADDRESS__)
            // AddressSanitizer's own allocator keeps freed memory mapped to catch late uses.
            AddressSpaceCap cap(pictureBytes * headroom / 8);
            if (!cap.active)
                qInfo("The address space cannot be capped here: only the files are checked");
#endif
            outcome = runExport({ item }, settingsFor(QStringLiteral("PNG"), cropping));
        }
        // Restored before the first check that follows, since a failing QVERIFY leaves the
        // function at once and later tests would be left with a single thread.
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
        for (const Error& error : outcome.errors)
            qWarning().noquote() << error.toUntranslatedString();
        QVERIFY(outcome.errors.isEmpty());
        // Lets go of the decoded picture before the written file is decoded for the checks, which
        // needs up to another 128 MiB.
        held = ResourceHandle();
        cache->images->clear();

        const QString written = out + QStringLiteral("/wide.png");
        QCOMPARE(imgFilesIn(out), QStringList { "wide.png" });
        QCOMPARE(pngSize(written), expectedSize);
        const QImage image = imgFileImage(written);
        QCOMPARE(image.size(), expectedSize);
        // The bottom row holds runs of palette colour 1; the rows above and the end of it are
        // transparent.
        QCOMPARE(image.pixel(0, size.height() - 1), qRgb(1, 254, 7));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        // The runs cover columns 0 to 16319. The last column of the whole picture, 16383, lies
        // beyond them and is transparent, while the last column of the left half, 8191, lies
        // inside a run and is opaque.
        QCOMPARE(qAlpha(image.pixel(expectedSize.width() - 1, size.height() - 1)), leftHalf ? 255 : 0);
    }

    // The rows of a single picture show in the progress as they are written, and a cancel among
    // them stops the write: no file is left of it, and a file it was to replace keeps what it held.
    void largePictureShowsItsRowsAndStopsWhenCancelled_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("existing");

        QTest::newRow("written whole") << false << false;
        QTest::newRow("cancelled") << true << false;
        QTest::newRow("cancelled, replacing a file") << true << true;
    }

    void largePictureShowsItsRowsAndStopsWhenCancelled()
    {
        QFETCH(bool, cancel);
        QFETCH(bool, existing);

        GraphicsImageItem* item =
            addImage(QStringLiteral("wide"), wideRunLengthBitmap(16384, 2048), QStringLiteral("BMP"));
        QVERIFY(item);
        const QString target = out + QStringLiteral("/wide.png");
        if (existing)
            QVERIFY(Fixtures::writeFile(target, "there before"));
        ImageExporter::ExportSettings settings = settingsFor(QStringLiteral("PNG"), true);
        // Replacing is allowed in advance, so the export does not stop for a question and the
        // cancel among the rows is the one thing that interrupts it.
        settings.overwriteExisting = true;

        // Cancels at the first value between 0 and the maximum, which for a single picture means
        // while its rows are being written.
        const ImageExportOutcome outcome = runExport({ item }, settings, {}, [cancel](int value, int maximum, LoadJob* job) {
            if (cancel && value > 0 && value < maximum)
                job->cancel();
        });
        QVERIFY(outcome.errors.isEmpty());
        QVERIFY(rig->queuedErrors().isEmpty());
        QVERIFY(outcome.maximum > 0);
        QVERIFY(!outcome.progress.isEmpty());
        QVERIFY(std::is_sorted(outcome.progress.begin(), outcome.progress.end()));
        if (cancel) {
            // The value that triggered the cancel is the last one reported; no further step
            // follows it.
            QCOMPARE(outcome.progress.size(), 1);
            QVERIFY(outcome.progress.first() < outcome.maximum);
            // An existing file must still hold its old content, so the new picture may take its
            // place only once it is complete.
            QCOMPARE(imgFilesIn(out), existing ? QStringList { "wide.png" } : QStringList());
            if (existing)
                QCOMPARE(imgFileBytes(target), QByteArray("there before"));
        } else {
            // Steps within the one picture, then the whole.
            QVERIFY2(outcome.progress.size() >= 10, qPrintable(QString::number(outcome.progress.size())));
            QCOMPARE(outcome.progress.last(), outcome.maximum);
            QCOMPARE(pngSize(target), QSize(16384, 2048));
        }
    }

    // --- failures ---

    void unreadableImageIsReportedAndSkipped_data()
    {
        QTest::addColumn<bool>("allUnreadable");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("cropping");
        QTest::addColumn<QString>("notice");

        // The notice is imgexperr2 when at least one picture was written and imgexperr when none
        // was.
        QTest::newRow("some written") << false << "Original" << false << "imgexperr2";
        QTest::newRow("none written") << true << "Original" << false << "imgexperr";
        // A picture that cannot be drawn is no empty picture of its size.
        QTest::newRow("some written, cropped") << false << "PNG" << true << "imgexperr2";
        QTest::newRow("none written, cropped") << true << "PNG" << true << "imgexperr";
        QTest::newRow("some written, whole") << false << "PNG" << false << "imgexperr2";
    }

    void unreadableImageIsReportedAndSkipped()
    {
        QFETCH(bool, allUnreadable);
        QFETCH(QString, format);
        QFETCH(bool, cropping);
        QFETCH(QString, notice);

        QList<GraphicsImageItem*> items;
        for (int i = 0; i < 3; ++i)
            items << addImage(QStringLiteral("img%1").arg(i), Fixtures::gradient(10 + i, 6));
        // The rows are removed after the items were created, so the items still know their picture
        // while the bytes can no longer be read. In the mixed rows just img1 is affected, and img2
        // shows that the export went on after it.
        for (int i = 0; i < 3; ++i) {
            if (allUnreadable || i == 1)
                cache->serializer.rows.remove(items.at(i)->imageHandle().resourceId());
        }

        const ImageExportOutcome outcome = runExport(items, settingsFor(format, cropping));
        QCOMPARE(outcome.errors.size(), allUnreadable ? 3 : 1);
        QCOMPARE(imgFilesIn(out), allUnreadable ? QStringList() : (QStringList { "img0.png", "img2.png" }));
        QCOMPARE(noticeCodes(), QStringList { notice });
        // There is one notice for the whole export, with one detail for each picture that failed.
        QCOMPARE(rig->queuedErrors().first().details().size(), outcome.errors.size());
        // Each says why its picture could not be had, not only that it failed.
        for (const Error& error : outcome.errors) {
            QVERIFY2(error.codeName() != QLatin1String("imgdataloaderr") || !error.details().isEmpty(),
                     qPrintable(error.toUntranslatedString()));
        }
    }

    void unwritableFolderStopsTheExport_data()
    {
        QTest::addColumn<QString>("format");

        QTest::newRow("re-encoded") << "PNG";
        QTest::newRow("original") << "Original";
    }

    void unwritableFolderStopsTheExport()
    {
        QFETCH(QString, format);

        QList<GraphicsImageItem*> items;
        for (int i = 0; i < 3; ++i)
            items << addImage(QStringLiteral("img%1").arg(i), Fixtures::gradient(10 + i, 6));
        ImageExporter::ExportSettings settings = settingsFor(format);
        // Neither folder of this path exists, and the export must not create them, as the last
        // check confirms.
        settings.exportPath = dir->filePath(QStringLiteral("missing/folder"));

        const ImageExportOutcome outcome = runExport(items, settings);
        // Three items but one error: a folder that cannot be written to would fail for the other
        // pictures too, so the export ends at the first. An unreadable picture, by contrast, is
        // skipped. Progress stops after one picture of three.
        QCOMPARE(outcome.errors.size(), 1);
        QCOMPARE(outcome.errors.first().kind(), 1);
        QCOMPARE(outcome.inPictures(3), QList<int> { 1 });
        QCOMPARE(outcome.progress.size(), 1);
        QCOMPARE(noticeCodes(), QStringList { "imgexperr" });
        QVERIFY(!QFileInfo::exists(settings.exportPath));
    }

    void plantedLinkIsReplaced_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("pointsTo");
        QTest::newRow("picture over a link to a file") << "PNG" << "file";
        QTest::newRow("original over a link to a file") << "Original" << "file";
        // Opening a pipe for writing waits until somebody reads from it, so an export that
        // followed this link would hang instead of finishing.
        QTest::newRow("picture over a link to a pipe") << "PNG" << "pipe";
        // Here the target does not exist. Writing through the link would create it, which the
        // later check for the target would notice.
        QTest::newRow("original over a link to nothing") << "Original" << "nothing";
    }

    // A link planted in the export folder under the name the scene gives an image is replaced by
    // the exported file: what it points to, outside the folder, stays as it was.
    void plantedLinkIsReplaced()
    {
        QFETCH(QString, format);
        QFETCH(QString, pointsTo);
        const QByteArray jpeg = Fixtures::qtEncoded(Fixtures::photo(20, 10), "jpeg", 80);
        GraphicsImageItem* item = addImage(QStringLiteral("holiday"), jpeg, QStringLiteral("JPEG"));
        QVERIFY(item);
        const QString elsewhere = dir->filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        const QString victim = elsewhere + QStringLiteral("/notes.txt");
        if (pointsTo == "file")
            QVERIFY(Fixtures::writeFile(victim, "precious"));
        else if (pointsTo == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(victim).constData(), 0600), 0);
        const QString name = format == "Original" ? QStringLiteral("holiday.jpeg") : QStringLiteral("holiday.png");
        const QString planted = out + QLatin1Char('/') + name;
        // The target is relative to the folder that holds the link, so from the export folder it
        // leads to notes.txt in the folder beside it.
        QVERIFY(QFile::link(QStringLiteral("../elsewhere/notes.txt"), planted));

        ImageExporter::ExportSettings settings = settingsFor(format);
        settings.overwriteExisting = true;
        const ImageExportOutcome outcome = runExport({ item }, settings);
        QVERIFY(outcome.errors.isEmpty());
        QVERIFY(!QFileInfo(planted).isSymLink());
        QCOMPARE(imgFilesIn(out), QStringList { name });
        if (format == "Original")
            QCOMPARE(imgFileBytes(planted), jpeg);
        else
            QCOMPARE(imgFileImage(planted).size(), QSize(20, 10));
        struct stat info {};
        // lstat looks at the entry itself without following links, so a target turned into a link
        // would not pass for the pipe that was put there.
        const bool victimThere = ::lstat(QFile::encodeName(victim).constData(), &info) == 0;
        QCOMPARE(victimThere, pointsTo != "nothing");
        if (pointsTo == "file")
            QCOMPARE(imgFileBytes(victim), QByteArray("precious"));
        else if (pointsTo == "pipe")
            QVERIFY(S_ISFIFO(info.st_mode));
        // Nothing else may appear beside the target either, such as a temporary file. The System
        // filter is needed for the pipe to be listed.
        QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                 victimThere ? 1 : 0);
    }

    // --- the command line's export ---

    void exportAllImagesReplacesAndWritesPng()
    {
        const QByteArray jpeg = Fixtures::qtEncoded(Fixtures::photo(20, 10), "jpeg", 80);
        QVERIFY(addImage(QStringLiteral("a"), jpeg, QStringLiteral("JPG")));
        QVERIFY(addImage(QStringLiteral("b"), Fixtures::gradient(7, 5)));
        // An item that is not an image. It must produce no file, so two files are expected from
        // three items.
        rig->addSolid(QRectF(0, 0, 10, 10), Qt::red);
        QVERIFY(Fixtures::writeFile(out + QStringLiteral("/a.png"), "there before"));
        int questions = 0;
        QObject context;
        // Counts questions without answering them. The export runs without a LoadJob of the test's
        // own, so the connection is made here, and errors can be seen only in the rig's queue.
        QObject::connect(rig->exporter, &ImageExporter::confirmFileOverwriteRequested, &context,
                         [&questions] { ++questions; }, Qt::BlockingQueuedConnection);

        rig->exporter->exportAllImages(out, false, QStringLiteral("%0"), QStringLiteral("Board"), true);
        QVERIFY(rig->waitIdle());
        QCOMPARE(questions, 0);
        QCOMPARE(imgFilesIn(out), (QStringList { "a.png", "b.png" }));
        // The first bytes of the PNG signature. The picture was stored as a JPEG, so the suffix
        // alone would not show that it was re-encoded.
        QVERIFY(imgFileBytes(out + QStringLiteral("/a.png")).startsWith("\x89PNG"));
        QCOMPARE(imgFileImage(out + QStringLiteral("/a.png")).size(), QSize(20, 10));
        QVERIFY(rig->queuedErrors().isEmpty());
    }
};

// The test class is declared in a source file, so the code moc generates for it has to be included
// below, after the class is complete.
QTEST_MAIN(TestImageExport)
#include "tst_imageexport.moc"
