/*
 * Checks what collectImageChanges plans for a scene: which pictures change, to what size, format
 * and path, and in what order. Each test fills a new rig with items, sets up Options, runs the
 * planner and compares the returned changes. Most tests are table driven, with the _data function
 * giving the rows that the function of the same name fetches. The planner's result is looked up by
 * item where its order is not the point.
 */
#include "helper_ManageImagesRig.h"

#include "imagemanagement/ImageChangePlanning.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace ImageManagement;

namespace {

using Picture = ManageImagesRig::Picture;

// Leaves all other options at their defaults, so a test sets only the fields it is about on the
// returned copy.
Options optimizeTo(const QString& format)
{
    Options options;
    options.optimize = true;
    options.format = format;
    return options;
}

// The marker for an item that no change contains cannot be an empty string, because an empty path
// is itself an expected result: the embed rows in locations_data plan a change without a path.
QString planLocationOf(const QList<ImageChange>& changes, const GraphicsImageItem* item)
{
    for (const ImageChange& change : changes)
        if (change.items.contains(item))
            return change.path;
    return QStringLiteral("<none>");
}

} // namespace

class TestImageChangePlanning : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ManageImagesRig> rig;
    // Unlike the rig, this folder lives as long as the test object, so a file written for one row
    // is still there for the following ones.
    QTemporaryDir files;

    // One byte is enough, as the tests only need the file to exist. The file is closed when the
    // local QFile goes out of scope, and the full path is returned.
    QString writeFile(const QString& name)
    {
        QFile file(files.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("x");
        return file.fileName();
    }

private Q_SLOTS:
    // Qt Test calls this before every data row, not just once per test function, so items,
    // selection and the rig's id counter start afresh for each row.
    void init() { rig = std::make_unique<ManageImagesRig>(); }
    void cleanup() { rig.reset(); }

    // The counters and the scope: without a selection every image counts; with one only the
    // pictures of selected items, each with all the items that show it.
    void scopeAndCounters_data()
    {
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("twins");
        QTest::addColumn<QString>("select");
        QTest::addColumn<int>("changes");
        QTest::addColumn<QList<int>>("counters");
        QTest::addColumn<int>("itemsOfFirst");

        // The counters column lists images, selected and affected in that order, as the comparison
        // in scopeAndCounters builds it.
        QTest::newRow("empty scene") << 0 << 0 << "none" << 0 << QList<int>{ 0, 0, 0 } << 0;
        QTest::newRow("no selection") << 2 << 0 << "none" << 2 << QList<int>{ 2, 2, 2 } << 1;
        // A selection without any image gives an empty scope. It must not fall back to the whole
        // scene as having no selection does.
        QTest::newRow("only a note selected") << 2 << 0 << "note" << 0 << QList<int>{ 2, 0, 0 } << 0;
        // One image and two twins make three items showing one picture. Selecting a single twin
        // brings all three into scope, but they need only one change, hence 3, 3, 1.
        QTest::newRow("one of three twins selected") << 1 << 2 << "twin" << 1 << QList<int>{ 3, 3, 1 } << 3;
        // Twins are always made from the first picture, so it has three items and the second has
        // one: four images in total, one in scope and one affected.
        QTest::newRow("other picture selected") << 2 << 2 << "second" << 1 << QList<int>{ 4, 1, 1 } << 1;
    }
    void scopeAndCounters()
    {
        QFETCH(int, images);
        QFETCH(int, twins);
        QFETCH(QString, select);
        QFETCH(int, changes);
        QFETCH(QList<int>, counters);
        QFETCH(int, itemsOfFirst);

        QList<GraphicsImageItem*> made;
        for (int i = 0; i < images; ++i)
            made.append(rig->addImage(Picture{ .name = QStringLiteral("image %1").arg(i) }));
        QList<GraphicsImageItem*> twinItems;
        for (int i = 0; i < twins; ++i)
            twinItems.append(rig->addTwin(made.first()));
        // The note is in the scene in every row, so the counters also show that text items are not
        // counted as images. Its id 1 stays clear of the rig's ids, which start at 100.
        auto* note = new GraphicsTextItem();
        note->setId(1);
        rig->scene->addItem(note, false);
        if (select == QLatin1String("note"))
            note->setSelected(true);
        else if (select == QLatin1String("twin"))
            twinItems.last()->setSelected(true);
        else if (select == QLatin1String("second"))
            made.at(1)->setSelected(true);

        // No row expects -1, so a counter that the planner fails to write makes the comparison
        // fail.
        PreviewStats stats{ -1, -1, -1 };
        const QList<ImageChange> planned = collectImageChanges(optimizeTo(QStringLiteral("JPG")), *rig->scene, &stats);
        QCOMPARE(planned.size(), changes);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE((QList<int>{ stats.images, stats.selected, stats.affected }), counters);
        if (!planned.isEmpty()) {
            QCOMPARE(planned.first().items.size(), itemsOfFirst);
            QCOMPARE(planned.first().format, QStringLiteral("JPG"));
        }
    }

    // Size and format of one picture under the resolution and optimisation choices.
    void sizeAndFormat_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("display");
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<bool>("animated");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("newFormat");

        // This invalid size has two uses: as display it leaves the picture at its stored size, and
        // as the expected size it says that the plan sets none.
        const QSize none(-1, -1);
        const int keep = int(DownscaleMode::None);
        const int down = int(DownscaleMode::Downscale);
        const int unscale = int(DownscaleMode::Unscale);
        // The limit is 2000 x 2000, so 4000 x 3000 is halved to 2000 x 1500.
        QTest::newRow("downscale landscape") << QSize(4000, 3000) << none << false << false << down << "" << true
                                             << QSize(2000, 1500) << "";
        // Fitting the width alone would give about 2000 x 2667, which is still too tall. The
        // height decides here, and half of 3000 x 4000 is 1500 x 2000.
        QTest::newRow("downscale portrait, both steps") << QSize(3000, 4000) << none << false << false << down << ""
                                                        << true << QSize(1500, 2000) << "";
        // Halving a height of 1 gives 0.5, which must not end up as an empty picture, so 1 is
        // expected.
        QTest::newRow("downscale a line keeps a pixel") << QSize(4000, 1) << none << false << false << down << "" << true
                                                        << QSize(2000, 1) << "";
        QTest::newRow("already within the maximum") << QSize(300, 200) << none << false << false << down << "" << false
                                                    << none << "";
        // A change is expected although its size is invalid and its format empty: the picture is
        // only to lose its display size of 1000 x 750.
        QTest::newRow("unscale without optimising") << QSize(4000, 3000) << QSize(1000, 750) << false << false
                                                    << unscale << "" << true << none << "";
        // This row and the next differ only in alpha, which is what makes Optimal choose between
        // JPG and PNG.
        QTest::newRow("optimal, opaque") << QSize(40, 30) << QSize(20, 15) << false << false << keep << "Optimal"
                                         << true << QSize(20, 15) << "JPG";
        QTest::newRow("optimal, alpha") << QSize(40, 30) << QSize(20, 15) << true << false << keep << "Optimal" << true
                                        << QSize(20, 15) << "PNG";
        // The rig stores its pictures as PNG, so asking for PNG at an unchanged size leaves
        // nothing to do.
        QTest::newRow("same format and size") << QSize(40, 30) << none << false << false << keep << "PNG" << false
                                              << none << "";
        // The format already matches, but 400 x 300 pixels are stored for a display of 200 x 150,
        // and that difference alone is enough for a change.
        QTest::newRow("optimising makes a downscale permanent") << QSize(400, 300) << QSize(200, 150) << false << false
                                                                << keep << "PNG" << true << QSize(200, 150) << "PNG";
        // Both the size above the limit and the other format would call for a change in a still
        // picture, yet none is expected here.
        QTest::newRow("animated keeps size and format") << QSize(4000, 3000) << none << false << true << down << "JPG"
                                                        << false << none << "";
    }
    void sizeAndFormat()
    {
        QFETCH(QSize, stored);
        QFETCH(QSize, display);
        QFETCH(bool, alpha);
        QFETCH(bool, animated);
        QFETCH(int, mode);
        QFETCH(QString, format);
        QFETCH(bool, changes);
        QFETCH(QSize, size);
        QFETCH(QString, newFormat);

        GraphicsImageItem* image = rig->addImage(Picture{ .stored = stored, .display = display, .alpha = alpha });
        // addImage returns null when caching fails, and the item is used right below.
        QVERIFY(image);
        // The stored picture is a still PNG in all rows; the playback state set on the item is
        // what makes it count as animated.
        if (animated)
            image->setPlaybackState(GraphicsImageItem::Paused);
        Options options;
        options.downscaleMode = DownscaleMode(mode);
        options.downscaleMaxSize = QSize(2000, 2000);
        options.optimize = !format.isEmpty();
        options.format = format;
        const QList<ImageChange> planned = collectImageChanges(options, *rig->scene, nullptr);
        QCOMPARE(planned.size(), changes ? 1 : 0);
        // Rows without a change have no first element to read, so their size and newFormat cells
        // are mere fillers.
        if (changes) {
            QCOMPARE(planned.first().size, size);
            QCOMPARE(planned.first().format, newFormat);
            QCOMPARE(planned.first().useRendered, false);
        }
    }

    // With cropped pixels dropped each crop of a picture is its own change, sized as its crop and
    // re-encoded losslessly.
    void discardedCropsPlanEachCrop()
    {
        GraphicsImageItem* first = rig->addImage(Picture{ .stored = QSize(40, 30) });
        GraphicsImageItem* second = rig->addTwin(first);
        // Both crops start at the same corner and differ in extent, so the sizes 10 x 6 and 30 x
        // 20 tell the two changes apart.
        first->setCropPath([] { QPainterPath p; p.addRect(-20, -15, 10, 6); return p; }());
        second->setCropPath([] { QPainterPath p; p.addRect(-20, -15, 30, 20); return p; }());
        Options options = optimizeTo(QStringLiteral("Optimal"));
        options.discardCrop = true;

        QList<ImageChange> planned = collectImageChanges(options, *rig->scene, nullptr);
        QCOMPARE(planned.size(), 2);
        // Both changes carry the same image id, so with discardCrop the id alone does not identify
        // a change.
        QCOMPARE(planned.at(0).imageId, planned.at(1).imageId);
        for (const ImageChange& change : planned) {
            QVERIFY(change.useRendered);
            // Optimal gives JPG for an opaque picture in sizeAndFormat, but a rendered crop of an
            // equally opaque one must come out as PNG.
            QCOMPARE(change.format, QStringLiteral("PNG"));
            QCOMPARE(change.items.size(), 1);
            // The expected size is picked by item, so the test does not depend on the order of the
            // two changes.
            QCOMPARE(change.size, change.items.first() == first ? QSize(10, 6) : QSize(30, 20));
        }

        // Without dropping crops the picture is one change.
        options.discardCrop = false;
        planned = collectImageChanges(options, *rig->scene, nullptr);
        QCOMPARE(planned.size(), 1);
        QCOMPARE(planned.first().items.size(), 2);
    }

    // Where the data goes under Link and Embed.
    void locations_data()
    {
        QTest::addColumn<int>("linkMode");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("sourceExists");
        QTest::addColumn<bool>("relinkLinked");
        QTest::addColumn<bool>("toExistingSource");
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("newLinked");
        QTest::addColumn<QString>("newFormat");

        const int relink = int(LinkMode::Relink);
        const int embed = int(LinkMode::Embed);
        // JPG is asked for in all rows, but a linked picture is left alone unless relinkLinked is
        // set.
        QTest::newRow("link: linked stays") << relink << true << true << false << false << "<none>" << 0 << "";
        QTest::newRow("link: embedded is exported") << relink << false << false << false << false << "{export}" << 1
                                                    << "JPG";
        QTest::newRow("link: linked is copied") << relink << true << true << true << false << "{export}" << 1 << "JPG";
        // The existing file is linked as it is, so the planned format is empty despite the request
        // for JPG.
        QTest::newRow("link: to its existing source") << relink << false << true << false << true << "{source}" << 1
                                                      << "";
        QTest::newRow("link: missing source is exported") << relink << false << false << false << true << "{export}"
                                                          << 1 << "JPG";
        // The picture is already linked to the source it would be sent to, so even relinkLinked
        // leaves nothing to change.
        QTest::newRow("link: linked, source kept") << relink << true << true << true << true << "<none>" << 0 << "";
        QTest::newRow("embed: linked") << embed << true << true << false << false << "" << 0 << "JPG";
        // Nothing moves here; the change exists only because the stored PNG is to become JPG.
        QTest::newRow("embed: embedded, re-encoded only") << embed << false << false << false << false << "" << 0
                                                          << "JPG";
    }
    void locations()
    {
        QFETCH(int, linkMode);
        QFETCH(bool, linked);
        QFETCH(bool, sourceExists);
        QFETCH(bool, relinkLinked);
        QFETCH(bool, toExistingSource);
        QFETCH(QString, location);
        QFETCH(int, newLinked);
        QFETCH(QString, newFormat);

        // The missing file needs a name of its own, since Photo.png from an earlier row would
        // still be in the shared folder.
        const QString source = sourceExists ? writeFile(QStringLiteral("Photo.png")) : files.filePath(QStringLiteral("gone.png"));
        GraphicsImageItem* image = rig->addImage(Picture{ .linked = linked, .source = source, .name = QStringLiteral("Photo") });
        QVERIFY(image);
        // From the second row on the folder is already there, so the result of mkdir is not
        // checked.
        QDir(files.path()).mkdir(QStringLiteral("out"));
        Options options = optimizeTo(QStringLiteral("JPG"));
        options.linkMode = LinkMode(linkMode);
        options.exportPath = files.filePath(QStringLiteral("out"));
        options.relinkLinked = relinkLinked;
        options.relinkToExistingSource = toExistingSource;

        const QList<ImageChange> planned = collectImageChanges(options, *rig->scene, nullptr);
        QString expected = location;
        expected.replace(QLatin1String("{export}"), files.filePath(QStringLiteral("out/Photo.jpg")))
            .replace(QLatin1String("{source}"), source);
        QCOMPARE(planLocationOf(planned, image), expected);
        if (!planned.isEmpty()) {
            QCOMPARE(planned.first().linked, newLinked);
            QCOMPARE(planned.first().format, newFormat);
        }
    }

    // Exported names: taken names get (1), (2), ...; names stay apart within one run; the
    // template's numbers follow the scene's order, not the sorted one; no format leaves the folder.
    void exportNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("nameOverride");
        QTest::addColumn<bool>("replaceExisting");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("files");

        // exportNames() puts a Photo.png in the folder before planning, so the first item gets (1)
        // and the second (2).
        QTest::newRow("taken name") << QStringList{ "Photo", "Photo" } << "%0" << false << "" << QStringList{ "Photo(1).png", "Photo(2).png" };
        // The file on disk may be replaced, but the second item must not take the name just given
        // to the first, so it still gets (1).
        QTest::newRow("replacing") << QStringList{ "Photo", "Photo" } << "%0" << true << "" << QStringList{ "Photo.png", "Photo(1).png" };
        QTest::newRow("unnamed, empty template") << QStringList{ "", "" } << "" << false << "" << QStringList{ "Untitled.png", "Untitled(1).png" };
        // Here %3 becomes the scene name, %2 the number and %0 the item name. Item b was added
        // first and keeps number 1, although a sorts before it.
        QTest::newRow("numbered in scene order") << QStringList{ "b", "a" } << "%3-%2-%0" << false << ""
                                                 << QStringList{ "Board-1-b.png", "Board-2-a.png" };
        // This is the one row with a format, so the one that optimises. The unknown format must
        // not reach the path, and the extension stays png.
        QTest::newRow("hostile format") << QStringList{ "x" } << "%0" << false << "../../evil" << QStringList{ "x.png" };
        // The slashes and the colon are dropped while the dots stay, so a, .., b and c join to
        // a..bc.
        QTest::newRow("cleaned name") << QStringList{ "a/../b:c" } << "%0" << false << "" << QStringList{ "a..bc.png" };
    }
    void exportNames()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, nameOverride);
        QFETCH(bool, replaceExisting);
        QFETCH(QString, format);
        // This list hides the class member of the same name, so the folder below is a separate
        // one, made anew for each row to keep the taken names predictable.
        QFETCH(QStringList, files);

        QTemporaryDir folder;
        QFile taken(folder.filePath(QStringLiteral("Photo.png")));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();
        QList<GraphicsImageItem*> items;
        for (const QString& name : std::as_const(names))
            items.append(rig->addImage(Picture{ .name = name }));
        Options options;
        options.linkMode = LinkMode::Relink;
        // A trailing slash names the same folder.
        options.exportPath = folder.path() + QLatin1Char('/');
        options.nameOverride = nameOverride;
        options.sceneName = QStringLiteral("Board");
        options.replaceExisting = replaceExisting;
        options.optimize = !format.isEmpty();
        options.format = format;

        const QList<ImageChange> planned = collectImageChanges(options, *rig->scene, nullptr);
        QCOMPARE(planned.size(), files.size());
        // names and files run in parallel, but the plan may be sorted differently, so each path is
        // looked up through its item.
        for (qsizetype i = 0; i < items.size(); ++i)
            QCOMPARE(planLocationOf(planned, items.at(i)), folder.filePath(files.at(i)));
        // Preview and apply agree.
        const QList<ImageChange> again = collectImageChanges(options, *rig->scene, nullptr);
        // A second run must give the same paths. If the first had created files or remembered its
        // names, Photo(1).png would now be taken and the numbers would move on.
        for (qsizetype i = 0; i < items.size(); ++i)
            QCOMPARE(planLocationOf(again, items.at(i)), planLocationOf(planned, items.at(i)));
    }

    // A case-sensitive sort would give Bravo, Charlie, alpha, delta, and the order of adding is
    // different again, so only a sort that ignores case passes.
    void sortedByNameIgnoringCase()
    {
        for (const char* name : { "delta", "Bravo", "alpha", "Charlie" })
            rig->addImage(Picture{ .name = QString::fromLatin1(name) });
        const QList<ImageChange> planned = collectImageChanges(optimizeTo(QStringLiteral("JPG")), *rig->scene, nullptr);
        QStringList order;
        for (const ImageChange& change : planned)
            order.append(change.name);
        QCOMPARE(order, (QStringList{ "alpha", "Bravo", "Charlie", "delta" }));
    }
};

// Supplies main() for the test program. The moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp and not in a header.
QTEST_MAIN(TestImageChangePlanning)
#include "tst_imagechangeplanning.moc"
