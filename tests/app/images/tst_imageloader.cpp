/*
 * Drives an ImageLoader on its own thread through whole loads and checks what comes out: items,
 * stored ids, notices, job errors and HTTP requests. A test writes files or fills the local web
 * server, describes the drop or paste in a LoadSource, and passes it to run(), which queues the
 * load and spins an event loop until the loader reports its end. Connections made in init()
 * collect the results in member lists meanwhile. init() and cleanup() renew loader, item store,
 * server and notice handler around each data row, while the image caches and the user folder last
 * for the whole run.
 */
#include "../../framework/reading/helper_CostlyPictures.h"
#include "helper_CacheFixture.h"
#include "helper_FakeSceneSerializer.h"
#include "helper_HttpTestServer.h"
#include "helper_OutsideTempFolder.h"
#include "helper_TestLoadScheduler.h"

#include "reading/DecodeBudget.h"
#include "core/ErrorCodes.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageLoader.h"
#include "images/ImageWidthConvertRule.h"
#include "images/LoadJob.h"
#include "images/LoadSource.h"
#include "scene/GraphicsTextItem.h"
#include "scene/ToastHandler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QMimeData>
#include <QScopeGuard>
#include <QFile>
#include <QMutex>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

// Milliseconds, so one minute. It bounds hangs and is not a speed check: the tests wait on
// conditions and normally go on long before it.
constexpr int waitLimit = 60000;

// The scene database's item rows: ids counted from 1, or a failure for every store.
class ItemStore : public FakeSceneSerializer
{
public:
    // Every request is recorded before the outcome is decided, so a test can count refused items
    // as well as stored ones. Ids come out as 1, 2, 3 in the order of the calls; a refused call
    // uses up none.
    Result<qint64> storeItems(GraphicsItem* item, qint64 itemId) override
    {
        // The loader calls this on its own thread. The test bodies read the lists without the
        // lock, which holds because they look only after run() has seen the load end.
        QMutexLocker lock(&mutex);
        requestedIds.append(itemId);
        if (failing) {
            stored.append(item);
            return Error(ErrorCodes::imgdataerr, QList<QVariant> { QStringLiteral("disk full") });
        }
        stored.append(item);
        return nextId++;
    }

    QMutex mutex;
    bool failing = false;
    QList<qint64> requestedIds;
    // Weak pointers, so that a test can tell that a refused item was deleted: its entry stays in
    // the list but turns null.
    QList<QPointer<GraphicsItem>> stored;
    qint64 nextId = 1;
};

// What is noted while the itemGenerated signal is being delivered. Id and thread must be taken at
// that moment, since the item is moved to the test's thread right after and may change later.
struct Generated
{
    QPointer<GraphicsItem> item;
    // Stays below 1 unless the item already had a database id when it was handed out, which
    // taskChain() checks with "greater than 0".
    qint64 idAtSignal = -1;
    bool onLoaderThread = false;
};

// Tests pick different sizes where they need files with different bytes, because the images table
// can reuse a row for bytes it already holds.
QByteArray pngBytes(int width, int height)
{
    return Fixtures::gradientPng(width, height);
}


} // namespace

// The test functions run on the main thread, whose event loop turns only while run() or a QTRY
// macro waits. Settings of the loader are therefore changed between loads, when its thread is
// idle.
class TestImageLoader : public QObject
{
    Q_OBJECT

private:
    // Made once in initTestCase() and kept, so rows stored by one test are still there in the
    // next. Tests that count rows compare with the number before their load, and others search for
    // their own source.
    std::unique_ptr<CacheFixture> caches;
    std::unique_ptr<ItemStore> store;
    std::unique_ptr<HttpTestServer> http;
    // The notices never reach a window: their handler lives on a thread that never runs.
    QThread toastThread;
    // Errors are caught from its errorQueued signal. It has to outlive the loader, which was given
    // a reference to it, so cleanup() frees it after the loader thread has ended.
    std::unique_ptr<ToastHandler> toasts;
    QThread loaderThread;
    // Not owned here: the loader is deleted on its own thread when that thread finishes, and
    // cleanup() only clears this pointer.
    ImageLoader* loader = nullptr;
    // A folder outside the temporary folders, where dropped files count as the user's own.
    std::unique_ptr<QTemporaryDir> userDir;
    QTemporaryDir tempDir;

    // Guards the list of generated items while the loader thread appends to it. Reading without it
    // is fine once run() has returned.
    QMutex generatedLock;
    QList<Generated> generated;
    // Errors that reached the notice handler, in order. storingItems() runs several loads in one
    // test and has to clear this list or count on from the earlier entries.
    QList<Error> notices;
    QStringList scenesFound;
    QStringList validated;
    // Read by the slot for validatePasteText: when set, the job is cancelled instead of the paste
    // being accepted.
    bool declinePaste = false;

    // Runs one load on the loader thread and waits for its end; the job is kept for inspection.
    std::unique_ptr<LoadJob> run(const LoadSource& source, std::unique_ptr<LoadJob> job = std::make_unique<LoadJob>())
    {
        // The loader gets a plain pointer while this function keeps ownership, so the job must
        // stay alive until the loop has ended.
        LoadJob* raw = job.get();
        // Queued to this thread, so that an end that comes before the wait is not missed.
        QEventLoop loop;
        connect(loader, &BaseLoader::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        // The loop is the timer's context object, so a timer still pending when run() returns goes
        // with it. On expiry the job is returned as it stands, and the checks of the caller
        // decide.
        QTimer::singleShot(waitLimit, &loop, [&loop] {
            qWarning("load did not finish");
            loop.quit();
        });
        // Queued, so that load() runs on the thread the loader lives in and not on this one. The
        // lambda holds its own copy of the source.
        QMetaObject::invokeMethod(loader, [this, source, raw] { loader->load(source, raw); }, Qt::QueuedConnection);
        loop.exec();
        return job;
    }

    // Takes the text by value because replace() changes it in place. With the server at its base
    // address, "{http}/pic.png" becomes that address followed by "/pic.png"; text without
    // placeholders comes back unchanged.
    QString resolve(QString text) const
    {
        return text.replace(QLatin1String("{user}"), userDir->path())
            .replace(QLatin1String("{tmp}"), tempDir.path())
            .replace(QLatin1String("{http}"), http->base());
    }

    // Picks the pictures out of the generated items, in the order they were handed out. Notes and
    // items deleted since are left out, as the cast gives null for both.
    QList<GraphicsImageItem*> images() const
    {
        QList<GraphicsImageItem*> result;
        for (const Generated& entry : generated) {
            if (auto* image = qobject_cast<GraphicsImageItem*>(entry.item.data()))
                result.append(image);
        }
        return result;
    }

private Q_SLOTS:
    // A skip here skips every test function, not just this one, which is wanted: without a folder
    // outside the temporary one, user files could not be told from temporary ones.
    void initTestCase()
    {
        caches = std::make_unique<CacheFixture>();
        // The user's own files must lie outside the temporary folder, wherever the build sits.
        userDir = makeFolderOutsideTemp(QStringLiteral(".brimlow-loader-XXXXXX"));
        if (!userDir)
            QSKIP("no writable folder outside the temporary folder");
        // Checks with the application's own test for temporary paths. If it took this folder for a
        // temporary one, tests such as linkedFiles() would follow the wrong branch.
        QVERIFY(!isInTempDirectory(userDir->path()));
    }

    // Runs before each data row, so ids start again at 1 and the server's request log is empty
    // each time.
    void init()
    {
        store = std::make_unique<ItemStore>();
        http = std::make_unique<HttpTestServer>();
        toasts = std::make_unique<ToastHandler>(nullptr, nullptr);
        toasts->moveToThread(&toastThread);
        // Direct, so the notice is in the list before the emitting code goes on, whichever thread
        // it runs on. By the time run() returns, no notice of that load is still under way.
        connect(toasts.get(), &ToastHandler::errorQueued, this, [this](Error error) { notices.append(error); },
                Qt::DirectConnection);
        // Created without a parent, because an object with a parent cannot be moved to another
        // thread.
        loader = new ImageLoader(*store, *toasts);
        loader->moveToThread(&loaderThread);
        // Qt still carries out deferred deletions while a thread is finishing, so the loader is
        // gone by the time wait() returns in cleanup().
        connect(&loaderThread, &QThread::finished, loader, &QObject::deleteLater);
        // Runs on the loader thread inside the emission. The move to the main thread has to happen
        // here, as an object can only be pushed away from the thread it lives in; afterwards the
        // tests and cleanup() can use and delete the item.
        connect(loader, &BaseLoader::itemGenerated, loader, [this](GraphicsItem* item, LoadJob*) {
            QMutexLocker lock(&generatedLock);
            generated.append(Generated { item, item->getId(), QThread::currentThread() == &loaderThread });
            item->moveToThread(qApp->thread());
        }, Qt::DirectConnection);
        // Delivered through this thread's event queue, because the loader emits from another
        // thread. It arrives before the queued end of the loop in run(), as events posted earlier
        // at the same priority are handled first.
        connect(loader, &ImageLoader::brwFileFound, this, [this](const QString& path) { scenesFound.append(path); });
        // Blocking: the loader thread stands still until this slot has returned, so a cancel made
        // here is in effect when the loader goes on. It needs this thread's event loop to be
        // running, which run() provides.
        connect(loader, &ImageLoader::validatePasteText, this, [this](const QString& text, LoadJob* job) {
            validated.append(text);
            if (declinePaste)
                job->cancel();
        }, Qt::BlockingQueuedConnection);
        // The loader leaves it to a receiver of this signal to put the text into a note. Direct,
        // so the item has its content when the emission returns and before it is stored or handed
        // out.
        connect(loader, &ImageLoader::textItemSetupRequested, loader,
                [](GraphicsTextItem* item, const QString& text, bool html) {
                    if (html)
                        item->setHtml(text);
                    else
                        item->setPlainText(text);
                }, Qt::DirectConnection);
        loaderThread.start();
    }

    // The order matters: first the loader thread ends and takes the loader with it, then the items
    // go, and last the objects the loader was using.
    void cleanup()
    {
        loaderThread.quit();
        loaderThread.wait();
        loader = nullptr;
        // Items that were deleted in the meantime are null here, and deleting null does nothing.
        for (const Generated& entry : std::as_const(generated))
            delete entry.item.data();
        generated.clear();
        notices.clear();
        scenesFound.clear();
        validated.clear();
        declinePaste = false;
        toasts.reset();
        http.reset();
        store.reset();
    }

    void cleanupTestCase() { caches.reset(); }

    // Each row gives the contents of a drop or paste, then what must come of it. An expected
    // notice has a code name and a number of details, one detail for each entry that is named as
    // failed or left out.
    void taskChain_data()
    {
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QStringList>("expectedSources");
        QTest::addColumn<int>("expectedNotes");
        QTest::addColumn<QString>("expectedNotice");
        QTest::addColumn<int>("expectedNoticeDetails");
        QTest::addColumn<QStringList>("expectedRequests");
        QTest::addColumn<QString>("expectedScene");

        // Null and not merely empty: taskChain() leaves html and text of the source unset for it,
        // and takes a null scene to mean that no scene may be reported.
        const QString none;
        // A board opens by itself; what was given with it is named, never dropped without a word.
        QTest::newRow("scene file among images opens the scene, names the images")
            << QStringList { "{user}/a.png", "{user}/board.brw", "{user}/c.png" } << none << none << 0
            << QStringList() << 0 << "filerr" << 2 << QStringList() << "{user}/board.brw";
        // The three details are second.brw, third.brw and the web picture. The empty request list
        // shows that the picture is named without being fetched.
        QTest::newRow("boards given together: the first opens, the others are named")
            << QStringList { "{user}/board.brw", "{user}/second.brw", "{user}/third.brw", "{http}/pic.png" } << none
            << none << 0 << QStringList() << 0 << "filerr" << 3 << QStringList() << "{user}/board.brw";
        QTest::newRow("a board alone gives no notice")
            << QStringList { "{user}/board.brw" } << none << none << 0 << QStringList() << 0 << none << 0
            << QStringList() << "{user}/board.brw";
        // Only the lower-case suffix marks a scene. This file is tried as a picture, fails to
        // decode and gives one ordinary failure.
        QTest::newRow("scene suffix in capitals goes through the image check")
            << QStringList { "{user}/board.BRW" } << none << none << 0 << QStringList() << 0 << "imgloaderr" << 1
            << QStringList() << none;
        // Two details, one for each text file in the folder. The folder has a notice code of its
        // own, used when it was the only thing given and nothing in it loaded.
        QTest::newRow("folder without images names every file")
            << QStringList { "{user}/texts" } << none << none << 0 << QStringList() << 0 << "imgfolderloaderr" << 2
            << QStringList() << none;
        QTest::newRow("folder without files gives no notice")
            << QStringList { "{user}/empty" } << none << none << 0 << QStringList() << 0 << none << 0
            << QStringList() << none;
        // Three details: notes.txt and the two files in the folder. As the drop held more than the
        // folder, the general code for several failures is expected; the next row checks the same
        // with the order turned round.
        QTest::newRow("file then folder, nothing loads: never the folder text")
            << QStringList { "{user}/notes.txt", "{user}/texts" } << none << none << 0 << QStringList() << 0
            << "imgsloaderr" << 3 << QStringList() << none;
        QTest::newRow("folder then file, nothing loads: never the folder text")
            << QStringList { "{user}/texts", "{user}/notes.txt" } << none << none << 0 << QStringList() << 0
            << "imgsloaderr" << 3 << QStringList() << none;
        // The picture lies one level down, so subfolders are searched. readme.txt accounts for the
        // one detail, while .hidden.png is neither loaded nor named.
        QTest::newRow("a folder's images load, hidden files do not, its other file is named")
            << QStringList { "{user}/pictures" } << none << none << 0
            << QStringList { "{user}/pictures/deep/b.png" } << 0 << "imgloaderr" << 1 << QStringList() << none;
        // All three sources are present here: page address, temporary file and clipboard picture.
        // Only the first gives an item, so one picture copied in a browser does not arrive several
        // times.
        QTest::newRow("browser paste: only the page's image when it downloads")
            << QStringList { "{tmp}/clip.png" } << "<p><img src=\"{http}/pic.png\"></p>" << none << 1
            << QStringList { "{http}/pic.png" } << 0 << none << 0 << QStringList { "/pic.png" } << none;
        // The server has no such path, so the request is made and fails. The next source wins and
        // the failure of the first is not shown; the clipboard picture is not used either.
        QTest::newRow("browser paste whose page image fails: the temporary file")
            << QStringList { "{tmp}/clip.png" } << "<img src=\"{http}/gone.png\">" << none << 1
            << QStringList { "{tmp}/clip.png" } << 0 << none << 0 << QStringList { "/gone.png" } << none;
        QTest::newRow("two addresses on two lines are both fetched")
            << QStringList() << none << "{http}/pic.png\n{http}/second.jpg" << 0
            << QStringList { "{http}/pic.png", "{http}/second.jpg" } << 0 << none << 0
            << QStringList { "/pic.png", "/second.jpg" } << none;
        QTest::newRow("bare host name becomes a note") << QStringList() << none << "example.com" << 0
                                                       << QStringList() << 1 << none << 0 << QStringList() << none;
        // Only the first line decides whether pasted text is a list. The address on the second
        // line stays part of the note and is not requested.
        QTest::newRow("text whose first line is no address becomes a note")
            << QStringList() << none << "look at this\n{http}/pic.png" << 0 << QStringList() << 1 << none << 0
            << QStringList() << none;
        QTest::newRow("web page: its images are fetched")
            << QStringList { "{http}/page.html" } << none << none << 0 << QStringList { "{http}/pic.png" } << 0
            << none << 0 << QStringList { "/page.html", "/pic.png" } << none;
        // Seen from /rel/page.html, "pic.png" becomes /rel/pic.png and "/pic.png" starts at the
        // root of the host. Both are served, with different sizes.
        QTest::newRow("web page names its images relative to its own address")
            << QStringList { "{http}/rel/page.html" } << none << none << 0
            << QStringList { "{http}/rel/pic.png", "{http}/pic.png" } << 0 << none << 0
            << QStringList { "/rel/page.html", "/rel/pic.png", "/pic.png" } << none;
        // The picture is inside the page, so the page is the only request, and its address serves
        // as source because the data itself has no address.
        QTest::newRow("data image of a web page takes the page as source")
            << QStringList { "{http}/datapage.html" } << none << none << 0 << QStringList { "{http}/datapage.html" }
            << 0 << none << 0 << QStringList { "/datapage.html" } << none;
        // The page names the user's a.png, which exists, so the failure comes from the refusal and
        // not from a missing file. Both refused images together give a single detail.
        QTest::newRow("downloaded page cannot reach local files or resources")
            << QStringList { "{http}/localpage.html" } << none << none << 0 << QStringList() << 0 << "imgloaderr"
            << 1 << QStringList { "/localpage.html" } << none;
        QTest::newRow("pasted HTML keeps its local images")
            << QStringList() << "<img src=\"file://{user}/a.png\">" << none << 0 << QStringList { "{user}/a.png" }
            << 0 << none << 0 << QStringList() << none;
        // The address is tried first and is missing on the server. The clipboard picture then
        // takes its place but keeps the address as its source.
        QTest::newRow("clipboard picture after a failed page image")
            << QStringList() << "<img src=\"{http}/photo.jpg\">" << none << 1 << QStringList { "{http}/photo.jpg" }
            << 0 << none << 0 << QStringList { "/photo.jpg" } << none;
        QTest::newRow("missing page address gives the network error")
            << QStringList { "{http}/nothing-here" } << none << none << 0 << QStringList() << 0 << "imgloaderr" << 1
            << QStringList { "/nothing-here" } << none;
    }

    // Which source of a drop or paste becomes items, what is fetched, and the notice of failure.
    void taskChain()
    {
        QFETCH(QStringList, urls);
        QFETCH(QString, html);
        QFETCH(QString, text);
        QFETCH(int, pictures);
        QFETCH(QStringList, expectedSources);
        QFETCH(int, expectedNotes);
        QFETCH(QString, expectedNotice);
        QFETCH(int, expectedNoticeDetails);
        QFETCH(QStringList, expectedRequests);
        QFETCH(QString, expectedScene);

        const QString user = userDir->path();
        QVERIFY(Fixtures::writeFile(user + "/a.png", pngBytes(8, 8)));
        QVERIFY(Fixtures::writeFile(user + "/c.png", pngBytes(8, 8)));
        // The content would fail as a picture, so a board that wrongly went through the image
        // check would show up as an error. Both spellings of the name hold the same bytes, which
        // keeps the row valid on a file system that ignores case.
        QVERIFY(Fixtures::writeFile(user + "/board.brw", "not an image either"));
        QVERIFY(Fixtures::writeFile(user + "/board.BRW", "not an image either"));
        QVERIFY(Fixtures::writeFile(user + "/notes.txt", "plain words"));
        QVERIFY(Fixtures::writeFile(user + "/texts/one.txt", "one"));
        QVERIFY(Fixtures::writeFile(user + "/texts/two.txt", "two"));
        // An existing folder counts as success, so repeating this for each row is harmless.
        QDir().mkpath(user + "/empty");
        QVERIFY(Fixtures::writeFile(user + "/pictures/readme.txt", "x"));
        QVERIFY(Fixtures::writeFile(user + "/pictures/deep/b.png", pngBytes(6, 6)));
        QVERIFY(Fixtures::writeFile(user + "/pictures/.hidden.png", pngBytes(6, 6)));
        QVERIFY(Fixtures::writeFile(tempDir.path() + "/clip.png", pngBytes(5, 5)));

        http->add("/pic.png", "image/png", pngBytes(12, 10));
        http->add("/second.jpg", "image/jpeg", Fixtures::qtEncoded(Fixtures::gradient(9, 9), "JPG"));
        http->add("/page.html", "text/html", ("<html><body><img src=\"" + http->url("/pic.png") + "\"></body></html>").toUtf8());
        http->add("/rel/pic.png", "image/png", pngBytes(11, 10));
        http->add("/rel/page.html", "text/html", "<img src=\"pic.png\"><img src=\"/pic.png\">");
        http->add("/datapage.html", "text/html",
                  "<img src=\"data:image/png;base64," + pngBytes(7, 7).toBase64() + "\">");
        http->add("/localpage.html", "text/html",
                  ("<img src=\"file://" + user + "/a.png\"><img src=\"qrc:/fonts/missing.png\">").toUtf8());

        LoadSource source;
        for (const QString& url : std::as_const(urls)) {
            const QString resolved = resolve(url);
            // A resolved entry that starts with a slash is a path on this machine; anything else
            // is taken as a complete address.
            source.urls.append(resolved.startsWith('/') ? QUrl::fromLocalFile(resolved) : QUrl(resolved));
        }
        if (!html.isNull())
            source.html = resolve(html);
        if (!text.isNull())
            source.text = resolve(text);
        for (int i = 0; i < pictures; ++i) {
            QImage picture(10, 10, QImage::Format_ARGB32);
            // The memory of a new QImage is not initialised, so it is filled before use.
            picture.fill(Qt::transparent);
            source.images.append(picture);
        }

        std::unique_ptr<LoadJob> job = run(source);

        QStringList sources;
        // Sources may come as a plain path or as a file address, the latter from an address in
        // pasted HTML. Both are brought to a plain path before comparing.
        for (GraphicsImageItem* item : images())
            sources.append(item->source().startsWith("file://") ? QUrl(item->source()).toLocalFile() : item->source());
        QStringList expected;
        for (const QString& s : std::as_const(expectedSources))
            expected.append(resolve(s));
        // Compares the order too: items must come out in the order of the files or of the images
        // in the page.
        QCOMPARE(sources, expected);

        int notes = 0;
        for (const Generated& entry : std::as_const(generated))
            notes += qobject_cast<GraphicsTextItem*>(entry.item.data()) ? 1 : 0;
        QCOMPARE(notes, expectedNotes);
        // Each note must have gone through validatePasteText first, and loads without a note must
        // not ask at all.
        QCOMPARE(validated.size(), expectedNotes);
        if (expectedNotes)
            QCOMPARE(validated.first(), source.text);

        QStringList requests;
        for (const HttpTestServer::Request& request : std::as_const(http->requests))
            requests.append(request.path);
        // The full list in order, so an extra or repeated request fails the test just as a missing
        // one does.
        QCOMPARE(requests, expectedRequests);

        if (expectedNotice.isEmpty()) {
            // value(0) gives a default Error when the list is empty, where first() would not be
            // allowed.
            QVERIFY2(notices.isEmpty(), qPrintable(notices.value(0).codeName()));
        } else {
            QCOMPARE(notices.size(), 1);
            QCOMPARE(notices.first().codeName(), expectedNotice);
            QCOMPARE(notices.first().details().size(), expectedNoticeDetails);
        }
        // Rows with a board and nothing else are left out, because there is nothing to name and so
        // no error.
        if (!expectedScene.isNull() && !expectedNotice.isEmpty()) {
            // Every entry but the board is named, to the user and as the job's error for a script.
            QCOMPARE(job->errors.size(), 1);
            const QString told = job->errors.first().toUntranslatedString();
            QCOMPARE(told, notices.first().toUntranslatedString());
            for (const QString& url : std::as_const(urls)) {
                const QString entry = resolve(url);
                const bool isBoard = entry == resolve(expectedScene);
                // For the board the text must not contain the path, for each other entry it must:
                // both cases come down to "contained" being different from "is the board".
                QVERIFY2(told.contains(entry) != isBoard, qPrintable(entry + QLatin1Char('\n') + told));
            }
        }
        QCOMPARE(scenesFound, expectedScene.isNull() ? QStringList() : QStringList { resolve(expectedScene) });
        for (const Generated& entry : std::as_const(generated)) {
            QVERIFY(entry.onLoaderThread);
            QVERIFY(entry.idAtSignal > 0);
        }
    }

    // Each row gives the numbers of good and broken files, and whether they arrive as dropped
    // files or as a pasted text with one path per line.
    void batchFailuresNamed_data()
    {
        QTest::addColumn<int>("good");
        QTest::addColumn<int>("broken");
        QTest::addColumn<bool>("pastedList");

        QTest::newRow("two broken beside one good, dropped") << 1 << 2 << false;
        QTest::newRow("one broken among many, dropped") << 8 << 1 << false;
        QTest::newRow("43 broken of 66, pasted as a list") << 23 << 43 << true;
    }

    // Files that fail beside others that load are named in one notice, each of them.
    void batchFailuresNamed()
    {
        QFETCH(int, good);
        QFETCH(int, broken);
        QFETCH(bool, pastedList);

        const QString user = userDir->path();
        const QByteArray png = pngBytes(8, 8);
        QStringList paths;
        QStringList brokenPaths;
        // A file is broken where i * broken / total, rounded down, steps up at the next i. With 1
        // good and 2 broken, the values for i = 0 to 3 are 0, 0, 1, 2, so files 1 and 2 are
        // broken. The value climbs from 0 to the number of broken files, which gives exactly that
        // many as long as there are no more broken files than files in total.
        for (int i = 0; i < good + broken; ++i) {
            // Broken ones spread among the good ones, so that some fall inside a batch of rows.
            const bool isBroken = (qint64(i) * broken) / (good + broken) != (qint64(i + 1) * broken) / (good + broken);
            const QString path = user + QStringLiteral("/batch/%1%2.png").arg(isBroken ? "broken-" : "photo-").arg(i, 3, 10, QLatin1Char('0'));
            // A picture's signature over bytes that decode to nothing.
            QVERIFY(Fixtures::writeFile(path, isBroken ? png.left(40) : png));
            paths.append(path);
            if (isBroken)
                brokenPaths.append(path);
        }
        // Guards the spreading formula itself: with a wrong count, the checks below would say
        // nothing about the loader.
        QCOMPARE(brokenPaths.size(), broken);

        LoadSource source;
        if (pastedList) {
            source.text = paths.join(QLatin1Char('\n'));
        } else {
            for (const QString& path : std::as_const(paths))
                source.urls.append(QUrl::fromLocalFile(path));
        }
        run(source);

        QCOMPARE(images().size(), good);
        QCOMPARE(notices.size(), 1);
        // One failure and several failures have different notice codes, whatever the number of
        // files that loaded.
        QCOMPARE(notices.first().codeName(), QLatin1String(broken == 1 ? "imgloaderr" : "imgsloaderr"));
        const QList<Error>& details = notices.first().details();
        QCOMPARE(details.size(), broken);
        // Compares entry by entry, so the details must keep the order of the files and not the
        // order in which decoding happened to fail.
        for (qsizetype i = 0; i < details.size(); ++i)
            QVERIFY2(details.at(i).toString().contains(brokenPaths.at(i)), qPrintable(details.at(i).toString()));
        QDir(user + QStringLiteral("/batch")).removeRecursively();
    }

    // A pasted list names a file that is gone: it is told among the list's failures, after the
    // files that are there.
    void pastedListNamesMissingFiles()
    {
        const QString user = userDir->path();
        QVERIFY(Fixtures::writeFile(user + "/listed/a.png", pngBytes(8, 8)));
        QVERIFY(Fixtures::writeFile(user + "/listed/broken.png", pngBytes(8, 8).left(40)));
        LoadSource source;
        // The missing file is put first in the list on purpose: its place at the end of the
        // details then cannot come from the order of the lines.
        source.text = QStringList{user + "/listed/gone.png", user + "/listed/a.png", user + "/listed/broken.png"}.join('\n');
        run(source);

        QCOMPARE(images().size(), 1);
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().codeName(), QStringLiteral("imgsloaderr"));
        const QList<Error>& details = notices.first().details();
        QCOMPARE(details.size(), 2);
        QVERIFY2(details.at(0).toString().contains(user + "/listed/broken.png"), qPrintable(details.at(0).toString()));
        QVERIFY2(details.at(1).toString().contains(user + "/listed/gone.png"), qPrintable(details.at(1).toString()));
        QDir(user + QStringLiteral("/listed")).removeRecursively();
    }


    // A null size means that the picture keeps its real 40 by 30 pixels; otherwise the file claims
    // the given size. "shown" tells whether the picture fits the budget and must become an item.
    void pastedPictureTakesItsTurn_data()
    {
        QTest::addColumn<QSize>("claimed");
        QTest::addColumn<bool>("shown");
        QTest::newRow("waits while other decodes fill the budget") << QSize() << true;
        // 3.6 GB decoded on a machine whose budget is 2 GiB.
        QTest::newRow("larger than the whole budget") << QSize(30000, 30000) << false;
    }

    // Another program's picture, pasted or dropped while other decodes hold the budget, is decoded
    // by the load in its turn; one that can never fit is reported. Neither is dropped unseen.
    void pastedPictureTakesItsTurn()
    {
        QFETCH(QSize, claimed);
        QFETCH(bool, shown);
        DecodeBudget& budget = DecodeBudget::shared();
        // The budget follows from the physical memory, so a fixed value makes the sizes below mean
        // the same on every machine.
        budget.setPhysicalMemory(qint64(8) << 30);
        // The budget is shared by the whole process. The guard also runs when a failed check
        // returns early, so later tests do not inherit the pretended memory.
        const auto restore = qScopeGuard([&budget] { budget.setPhysicalMemory(-1); });
        const QByteArray small = pngBytes(40, 30);
        const QByteArray png = claimed.isValid() ? Fixtures::pngClaimingSize(small, quint32(claimed.width()),
                                                                             quint32(claimed.height()))
                                                 : small;
        // Everything but a few pixels held by decodes on another thread, until the paste waits.
        QAtomicInteger<bool> held { false };
        QAtomicInteger<bool> sawWaiting { false };
        // Stands in for decodes elsewhere in the program. The reservation lives until the thread
        // function returns, and its release is what lets the waiting paste go on.
        std::unique_ptr<QThread> other(QThread::create([&] {
            Error error;
            // All but 100 pixels are taken. The pasted picture has 40 * 30 = 1200, so it cannot be
            // decoded until this reservation is given back.
            const qint64 pixels = budget.capacity() / DecodeBudget::bytesPerPixel - 100;
            DecodeBudget::Reservation reservation = budget.reserve(pixels, 1, DecodeContext(), &error);
            held.storeRelease(reservation.isHeld());
            QDeadlineTimer deadline(waitLimit);
            // Leaves once the load is waiting in the budget. In the row that is too large nobody
            // ever waits, and the interruption requested after the load ends the loop instead.
            while (budget.waiting() == 0 && !deadline.hasExpired() && !QThread::currentThread()->isInterruptionRequested())
                QThread::msleep(5);
            sawWaiting.storeRelease(budget.waiting() > 0);
        }));
        other->start();
        // The load must not start before the budget is filled, or it would find room at once and
        // never wait.
        QTRY_VERIFY(held.loadAcquire());

        QMimeData mime;
        mime.setData(QStringLiteral("image/png"), png);
        mime.setData(QStringLiteral("application/x-qt-image"), QByteArray());
        run(LoadSource::fromMimeData(mime));
        other->requestInterruption();
        // The thread uses local variables of this function by reference, so it has to be over
        // before the function returns. Its result is read only after this as well.
        QVERIFY(other->wait(waitLimit));

        QCOMPARE(images().size(), shown ? 1 : 0);
        // A picture that fits after a wait must have been seen waiting; one larger than the whole
        // budget must be refused without queueing for room that can never come.
        QCOMPARE(sawWaiting.loadAcquire(), shown);
        if (shown) {
            QVERIFY2(notices.isEmpty(), qPrintable(notices.value(0).toString()));
        } else {
            QCOMPARE(notices.size(), 1);
            QCOMPARE(notices.first().codeName(), QStringLiteral("imgloaderr"));
            QVERIFY2(notices.first().toString().contains(QLatin1String("too large")), qPrintable(notices.first().toString()));
        }
        // Neither path may keep a reservation, as it would shrink the budget for every later
        // decode.
        QCOMPARE(budget.used(), qint64(0));
    }

    // The page of a web image is its origin and is sent as the referer; a clipboard picture is
    // stored as PNG under the name of the page's image.
    void originsAndNames()
    {
        http->add("/page.html", "text/html",
                  QStringLiteral("<img src=\"%1\"><img src=\"%2\">").arg(http->url("/pic.png"), http->url("/pic2.png")).toUtf8());
        http->add("/pic.png", "image/png", pngBytes(12, 10));
        http->add("/pic2.png", "image/png", pngBytes(3, 4));
        LoadSource page;
        page.urls = { QUrl(http->url("/page.html")) };
        run(page);
        QCOMPARE(images().size(), 2);
        for (GraphicsImageItem* item : images())
            QCOMPARE(item->origin(), http->url("/page.html"));
        QCOMPARE(http->requests.size(), 3);
        // The first request is the page itself, sent with its own address as referer; the second
        // is the first picture, sent with the address of its page.
        QCOMPARE(http->requests.at(0).referer, http->url("/page.html").toLatin1());
        QCOMPARE(http->requests.at(1).referer, http->url("/page.html").toLatin1());

        LoadSource clip;
        // This address is not served, so the download fails and the load falls back to the
        // clipboard picture below.
        clip.html = QStringLiteral("<img src=\"%1\">").arg(http->url("/shots/sunset.jpg"));
        QImage picture(16, 16, QImage::Format_ARGB32);
        // An opacity of 100 out of 255, so the stored row must be marked as having transparency.
        picture.fill(QColor(10, 200, 30, 100));
        clip.images = { picture };
        run(clip);
        QCOMPARE(images().size(), 3);
        GraphicsImageItem* item = images().last();
        // The last part of the address, sunset.jpg, without its suffix.
        QCOMPARE(item->name(), QStringLiteral("sunset"));
        bool foundRow = false;
        // The table also holds rows of earlier loads, so the row is looked up by its source.
        for (const ImageData& row : std::as_const(caches->serializer.rows)) {
            if (row.source == http->url("/shots/sunset.jpg")) {
                foundRow = true;
                QCOMPARE(row.format.toUpper(), QStringLiteral("PNG"));
                // The first bytes of the PNG signature. The data must really be PNG although the
                // address ends in .jpg. The escape ends before the P, which is no hexadecimal
                // digit.
                QVERIFY(row.data.startsWith("\x89PNG"));
                QVERIFY(row.hasAlpha);
            }
        }
        QVERIFY(foundRow);
    }

    // With embedding off, a user file is stored as a link, but a temporary file is still embedded.
    void linkedFiles_data()
    {
        QTest::addColumn<int>("embed");
        QTest::addColumn<bool>("inTemp");
        QTest::addColumn<int>("linked");
        QTest::newRow("embedding on, user file") << 1 << false << 0;
        QTest::newRow("embedding off, user file") << 0 << false << 1;
        QTest::newRow("embedding off, temporary file") << 0 << true << 0;
    }

    void linkedFiles()
    {
        QFETCH(int, embed);
        QFETCH(bool, inTemp);
        QFETCH(int, linked);
        // The names are linked-1-0.png, linked-0-0.png and linked-0-1.png for the three rows, and
        // the picture widths below come to 11, 9 and 10.
        const QString path = (inTemp ? tempDir.path() : userDir->path()) + QStringLiteral("/linked-%1-%2.png").arg(embed).arg(inTemp);
        // Bytes of their own, so that no earlier row of the images table is reused.
        QVERIFY(Fixtures::writeFile(path, pngBytes(9 + embed * 2 + int(inTemp), 7)));
        loader->setEmbedLocalFiles(embed);
        LoadSource source;
        source.urls = { QUrl::fromLocalFile(path) };
        run(source);
        QCOMPARE(images().size(), 1);
        bool found = false;
        for (const ImageData& row : std::as_const(caches->serializer.rows)) {
            // Compared as files and not as text, so a different spelling of the same path still
            // matches.
            if (QFileInfo(row.source) == QFileInfo(path)) {
                found = true;
                QCOMPARE(row.linked, linked);
            }
        }
        QVERIFY(found);
    }

    // The same file is loaded twice with the setting changed in between. Each item must follow the
    // setting in force at its own load, even though the picture behind both is the same.
    void smoothSampling()
    {
        QVERIFY(Fixtures::writeFile(userDir->path() + "/s.png", pngBytes(4, 4)));
        LoadSource source;
        source.urls = { QUrl::fromLocalFile(userDir->path() + "/s.png") };
        loader->setSmoothSampling(0);
        run(source);
        loader->setSmoothSampling(1);
        run(source);
        QCOMPARE(images().size(), 2);
        QCOMPARE(images().at(0)->imageFlags() & GraphicsImageItem::Bilinear, 0);
        QCOMPARE(images().at(1)->imageFlags() & GraphicsImageItem::Bilinear, int(GraphicsImageItem::Bilinear));
    }

    // Items are stored under new ids before they are handed out; an item the database refuses is
    // deleted and never handed out, and a job that made items names the file that failed.
    void storingItems()
    {
        QVERIFY(Fixtures::writeFile(userDir->path() + "/mixed/good1.png", pngBytes(4, 4)));
        QVERIFY(Fixtures::writeFile(userDir->path() + "/mixed/good2.png", pngBytes(5, 4)));
        QVERIFY(Fixtures::writeFile(userDir->path() + "/mixed/bad.txt", "nope"));
        LoadSource source;
        source.urls = { QUrl::fromLocalFile(userDir->path() + "/mixed") };
        std::unique_ptr<LoadJob> job = run(source);
        QCOMPARE(generated.size(), 2);
        // -1 is the id passed for an item that has no row yet; the store answers with the new id.
        QCOMPARE(store->requestedIds, (QList<qint64> { -1, -1 }));
        // Compared as a set: this test asks only that both ids were given out before the signal.
        // filesInOrder() checks their order.
        QCOMPARE(QSet<qint64>({ generated.at(0).idAtSignal, generated.at(1).idAtSignal }), QSet<qint64>({ 1, 2 }));
        QCOMPARE(job->errors.size(), 1);
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().codeName(), QStringLiteral("imgloaderr"));
        QVERIFY2(notices.first().toString().contains(QStringLiteral("bad.txt")), qPrintable(notices.first().toString()));
        // The same handler collects for the next load, whose notice is counted from zero.
        notices.clear();

        store->failing = true;
        std::unique_ptr<LoadJob> failed = run(source);
        // Still the two items of the first load: the second run of the same source handed out
        // nothing.
        QCOMPARE(generated.size(), 2);
        // Two items stored by the first load and two refused in the second. The refused ones are
        // entries 2 and 3, which must have turned null.
        QCOMPARE(store->stored.size(), 4);
        QVERIFY(store->stored.at(2).isNull());
        QVERIFY(store->stored.at(3).isNull());
        // One error for each of the two refused items and one for bad.txt. As nothing came of the
        // folder this time, the notice changes to the folder's own code.
        QCOMPARE(failed->errors.size(), 3);
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().codeName(), QStringLiteral("imgfolderloaderr"));

        // A note the database refuses goes the same way.
        LoadSource text;
        text.text = QStringLiteral("just words");
        std::unique_ptr<LoadJob> note = run(text);
        QCOMPARE(store->stored.size(), 5);
        QVERIFY(store->stored.last().isNull());
        // The notice list was not cleared after the failed folder, so the note's failure is the
        // second entry.
        QCOMPARE(notices.size(), 2);
        QCOMPARE(notices.last().codeName(), QStringLiteral("imgloaderr"));
    }

    // The last row allows a single byte of decoded data ahead, less than any picture needs. The
    // load must still get through, one file at a time.
    void filesInOrder_data()
    {
        QTest::addColumn<int>("cacheMode");
        QTest::addColumn<qint64>("budget");
        const qint64 plenty = qint64(1) << 30;
        QTest::newRow("no cache") << int(ImageCache::NoCache) << plenty;
        QTest::newRow("cache in memory") << int(ImageCache::InMemory) << plenty;
        QTest::newRow("cache on disk") << int(ImageCache::OnDisk) << plenty;
        QTest::newRow("room for one decoded file ahead") << int(ImageCache::InMemory) << qint64(1);
    }

    // Dropped files become items in their order, each stored before it is handed out; a JPEG that
    // is damaged behind its signature fails with its path, and the others still load.
    void filesInOrder()
    {
        QFETCH(int, cacheMode);
        QFETCH(qint64, budget);
        caches->images->setCacheMode(ImageCache::CacheMode(cacheMode));
        // With several decoding threads, files can be ready in a different order than they were
        // given, which is what the order checks below are about.
        loader->setDecodeThreadCount(4);
        loader->setDecodeAheadBudget(budget);
        const QString dir = userDir->path() + QStringLiteral("/ordered%1").arg(cacheMode);
        const QByteArray jpeg = Fixtures::qtEncoded(Fixtures::photo(64, 48), "JPG");
        // Neither sorted by name nor by type, with the damaged file in the middle, so that only
        // the order of the drop can give the expected result.
        const QStringList names { "z.jpg", "broken.jpg", "a.png", "m.jpeg" };
        QVERIFY(Fixtures::writeFile(dir + "/z.jpg", jpeg));
        QVERIFY(Fixtures::writeFile(dir + "/broken.jpg", jpeg.left(300)));
        QVERIFY(Fixtures::writeFile(dir + "/a.png", pngBytes(10 + cacheMode, 8)));
        QVERIFY(Fixtures::writeFile(dir + "/m.jpeg", Fixtures::qtEncoded(Fixtures::photo(40, 30 + cacheMode), "JPG")));
        LoadSource source;
        for (const QString& name : names)
            source.urls.append(QUrl::fromLocalFile(dir + "/" + name));
        const qsizetype rowsBefore = caches->serializer.rows.size();

        std::unique_ptr<LoadJob> job = run(source);
        // Set back before the first check, because a failed check returns at once and the caches
        // are shared with the tests that follow.
        caches->images->setCacheMode(ImageCache::NoCache);

        QStringList sources;
        for (GraphicsImageItem* item : images())
            sources.append(item->source());
        QCOMPARE(sources, (QStringList { dir + "/z.jpg", dir + "/a.png", dir + "/m.jpeg" }));
        QCOMPARE(generated.size(), 3);
        // Ids are given in the order of storing, so 1, 2, 3 along the items shows that they were
        // stored in file order and that the damaged file used up no id.
        for (int i = 0; i < generated.size(); ++i)
            QCOMPARE(generated.at(i).idAtSignal, qint64(i + 1));
        QCOMPARE(caches->serializer.rows.size(), rowsBefore + 3);
        QCOMPARE(job->errors.size(), 1);
        // The job keeps the error of the file itself, while the notice wraps it: its own code says
        // that an image failed, and its only detail carries the same path.
        QCOMPARE(job->errors.first().codeName(), QStringLiteral("imgdataloaderr"));
        QCOMPARE(job->errors.first().args(), QList<QVariant> { QVariant(dir + "/broken.jpg") });
        // The failure is told although the others loaded.
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().codeName(), QStringLiteral("imgloaderr"));
        QCOMPARE(notices.first().details().size(), 1);
        QCOMPARE(notices.first().details().first().args(), job->errors.first().args());
    }

    // Files that cost a decoder far more than their size, first among others: a PNG whose text
    // unpacks to 560 MiB loads without unpacking it, a JPEG of endless scans is refused with its
    // reason, and the files after them load.
    void costlyFilesAmongOthers()
    {
        loader->setDecodeThreadCount(4);
        const QString dir = userDir->path() + QStringLiteral("/costly");
        QVERIFY(Fixtures::writeFile(dir + "/text.png", CostlyPictures::pngWithText(Fixtures::photo(64, 48), 40, 1, 40, 1)));
        QVERIFY(Fixtures::writeFile(dir + "/scans.jpg", CostlyPictures::progressiveJpeg(4000, 4000, 50000)));
        QVERIFY(Fixtures::writeFile(dir + "/plain.png", pngBytes(10, 8)));
        LoadSource source;
        for (const char* name : { "text.png", "scans.jpg", "plain.png" })
            source.urls.append(QUrl::fromLocalFile(dir + "/" + QLatin1String(name)));

        // Created after the files are written, so that the memory needed to make them does not
        // count. The growth allowed below is far under the size of the unpacked text.
        const CostlyPictures::PeakMemory peak;
        std::unique_ptr<LoadJob> job = run(source);
        QVERIFY2(peak.grownMegabytes() < 64, qPrintable(QStringLiteral("%1 MiB").arg(peak.grownMegabytes())));
        QStringList sources;
        for (GraphicsImageItem* item : images())
            sources.append(item->source());
        QCOMPARE(sources, (QStringList { dir + "/text.png", dir + "/plain.png" }));
        QCOMPARE(job->errors.size(), 1);
        QCOMPARE(job->errors.first().args(), QList<QVariant> { QVariant(dir + "/scans.jpg") });
        // The refusal has to state its reason, the limit on scans, and not just that the file
        // could not be read.
        QVERIFY2(job->errors.first().toUntranslatedString().contains(QLatin1String("1000 scans")),
                 qPrintable(job->errors.first().toUntranslatedString()));
    }

    // A megabyte of 200,000 empty comments in the first JPEG of a load, whose header sizes what
    // the next files may take: read by libjpeg, it holds the load up for no time. Qt's reader
    // joined each comment to the ones before and kept the loader thread for about a minute; the
    // bound is some two hundred times what the load takes idle, for a busy machine.
    void jpegOfEndlessCommentsFirstLoadsAtOnce()
    {
        const QString dir = userDir->path() + QStringLiteral("/comments");
        const QByteArray jpeg = Fixtures::qtEncoded(Fixtures::photo(64, 48), "jpeg", 90);
        QVERIFY(Fixtures::writeFile(dir + "/comments.jpg", CostlyPictures::jpegWithStrayBytes(jpeg, 200000)));
        QVERIFY(Fixtures::writeFile(dir + "/plain.png", pngBytes(10, 8)));
        LoadSource source;
        for (const char* name : { "comments.jpg", "plain.png" })
            source.urls.append(QUrl::fromLocalFile(dir + "/" + QLatin1String(name)));
        // Started after the files are written, so only the load is timed.
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<LoadJob> job = run(source);
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
        QCOMPARE(images().size(), 2);
        // The comments are not treated as damage: both files load without any error.
        QVERIFY(job->errors.isEmpty());
    }

    // A rule that asks the user keeps the decoding on the loader thread, one file after the other:
    // the questions come in the files' order, and the answers apply to their own files.
    void askingRuleAsksInFileOrder()
    {
        // A rule for a width of 20. All the files below are wider, so there is one question for
        // each.
        loader->setConvertRules({ std::make_shared<ImageUtils::ImageWidthConvertRule>(20, ImageUtils::ImageConvertRule::Ask) });
        const QString dir = userDir->path() + QStringLiteral("/asking");
        LoadSource source;
        for (int i = 0; i < 6; ++i) {
            // The names run from f.png down to a.png, so the order of the files is the reverse of
            // the order by name and the two cannot be mixed up.
            const QString path = dir + QStringLiteral("/%1.png").arg(QChar(u'f' - i));
            QVERIFY(Fixtures::writeFile(path, pngBytes(40 + i, 30)));
            source.urls.append(QUrl::fromLocalFile(path));
        }
        QStringList asked;
        bool offThread = false;
        // Direct, so the question is answered on the thread that asks, before the signal returns.
        const QMetaObject::Connection question = connect(
            caches->images.get(), &ImageCache::confirmImageConvertRequested, this,
            [&](ImageData data, ImageUtils::ImageConvertRule*, ImageUtils::ImageConvertRule::ImageConvertMetrics,
                ImageUtils::ImageConvertRule::ImageConvertMetrics) {
                asked.append(QFileInfo(data.source).fileName());
                offThread = offThread || QThread::currentThread() != &loaderThread;
                // Accepts the first, third and fifth question and leaves the others unanswered,
                // which counts as a refusal.
                if (asked.size() % 2 == 1)
                    caches->images->acceptImageConvert();
            },
            Qt::DirectConnection);
        std::unique_ptr<LoadJob> job = run(source);
        // The image cache outlives this test, while the lambda refers to local variables, so the
        // connection must not stay.
        disconnect(question);
        loader->setConvertRules({});
        QCOMPARE(asked, (QStringList { "f.png", "e.png", "d.png", "c.png", "b.png", "a.png" }));
        QVERIFY(!offThread);
        QList<int> widths;
        for (GraphicsImageItem* item : images())
            widths.append(ImageCache::metadata(item->imageHandle()).storedSize.width());
        // The files are 40 to 45 wide. The accepted ones, f, d and b, are stored 20 wide; the
        // others keep 41, 43 and 45. An answer applied to the wrong file would shift this pattern.
        QCOMPARE(widths, (QList<int> { 20, 41, 20, 43, 20, 45 }));
    }

    // Two kinds of entry that look like a picture by name but are no ordinary file with a known
    // size.
    void pipeAmongFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("link to a system file without size") << "pagemap";
    }

    // A named pipe dropped among pictures is refused without being opened, which would wait for a
    // writer, and a system file that reports no size without being read, which may never end; the
    // pictures still load.
    void pipeAmongFiles()
    {
        QFETCH(QString, kind);
        const QString dir = userDir->path() + QStringLiteral("/with") + kind;
        QVERIFY(Fixtures::writeFile(dir + "/a.png", pngBytes(6, 6)));
        const QString pipe = dir + "/pipe.png";
        if (kind == "pipe") {
            // The mode gives read and write access to the user, so a refusal cannot come from
            // missing permission.
            QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        } else {
            if (!QFile::exists(QStringLiteral("/proc/self/pagemap")))
                QSKIP("the system has no such file");
            // The link has the name of a picture and lies in the user's folder, so only a look at
            // its target can tell what it is.
            QVERIFY(QFile::link(QStringLiteral("/proc/self/pagemap"), pipe));
        }
        LoadSource source;
        // The pipe comes first: if it held up the load, the picture behind it would never arrive.
        source.urls = { QUrl::fromLocalFile(pipe), QUrl::fromLocalFile(dir + "/a.png") };
        std::unique_ptr<LoadJob> job = run(source);
        QCOMPARE(generated.size(), 1);
        QCOMPARE(job->errors.size(), 1);
        QCOMPARE(job->errors.first().codeName(), QStringLiteral("imgdatafileerr"));
        // The path is the second argument of the nested detail. value() gives an empty result if
        // the error has another shape, so the comparison fails without reading past the end.
        QCOMPARE(job->errors.first().details().value(0).args().value(1).toString(), pipe);
    }

    // The last row is the counterpart to the refusals: a regular file named by pasted HTML does
    // load.
    void localPageImages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("items");
        QTest::newRow("named pipe") << "pipe" << 0;
        QTest::newRow("device without end") << "device" << 0;
        QTest::newRow("folder") << "folder" << 0;
        QTest::newRow("picture") << "picture" << 1;
    }

    // A page pasted from elsewhere may name any file of this machine: only a regular file is read,
    // as a dropped one is; a pipe or a device is refused without waiting for a writer or an end.
    void localPageImages()
    {
        QFETCH(QString, kind);
        QFETCH(int, items);
        const QString dir = userDir->path() + QStringLiteral("/page-") + kind;
        QVERIFY(QDir().mkpath(dir));
        QString path = dir + QStringLiteral("/pic.png");
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "device")
            path = QStringLiteral("/dev/zero");
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(Fixtures::writeFile(path, pngBytes(7, 5)));
        LoadSource source;
        source.html = QStringLiteral("<p><img src=\"%1\"></p>").arg(QUrl::fromLocalFile(path).toString());
        // Lives in this function as well as the loop in run(), so it can tell a load that ended
        // from a run() that gave up at the time limit.
        QSignalSpy finished(loader, &BaseLoader::finished);
        std::unique_ptr<LoadJob> job = run(source);
        if (finished.isEmpty() && kind == "pipe") {
            // The loader waits in the pipe's open: a writer that comes and goes releases it.
            const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            // Opened without blocking, the pipe gives a negative result when no reader is waiting,
            // and this thread does not hang in its turn.
            if (writer >= 0)
                ::close(writer);
            // The loader still uses the job, so its end is awaited before the job is destroyed on
            // leaving this function.
            QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), waitLimit);
        }
        QCOMPARE(finished.size(), 1);
        QCOMPARE(images().size(), items);
        if (items) {
            QVERIFY(job->errors.isEmpty());
            return;
        }
        QCOMPARE(job->errors.size(), 1);
        const Error& error = job->errors.first();
        QCOMPARE(error.codeName(), QStringLiteral("imgdatafileerr"));
        // The same error and the same place for the path as for a dropped file in
        // pipeAmongFiles().
        QCOMPARE(error.details().value(0).args().value(1).toString(), path);
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().codeName(), QStringLiteral("imgloaderr"));
    }

    // Work handed to the loader thread while a job waits for a download runs after that job, not
    // inside the event loop of its fetch.
    void noJobStartsInsideAFetch()
    {
        // Registered with the last argument true, as in cancelDuringDownload(), so that the
        // download stays open until its job is cancelled.
        http->add("/held.png", "image/png", QByteArray(), true);
        TestLoadScheduler scheduler;
        // A second loader, separate from the member one: it runs on the scheduler's thread, and so
        // it is deleted when that thread finishes.
        auto* fetching = new ImageLoader(*store, *toasts);
        connect(scheduler.loaderThread(), &QThread::finished, fetching, &QObject::deleteLater);
        scheduler.scheduleLoader(fetching, nullptr);
        // The events are added on the loader thread and read by this test while jobs are still
        // running, so both sides take the lock.
        QMutex eventsLock;
        QStringList events;
        const auto record = [&](const QString& event) {
            QMutexLocker lock(&eventsLock);
            events.append(event);
        };
        connect(fetching, &BaseLoader::started, fetching,
                [&](const QString&, LoadJob* job) { record(QStringLiteral("start ") + job->objectName()); },
                Qt::DirectConnection);
        connect(fetching, &BaseLoader::finished, fetching,
                [&](LoadJob* job) { record(QStringLiteral("finish ") + job->objectName()); }, Qt::DirectConnection);
        // Returns a copy made under the lock, so that the comparisons work on a list that no
        // longer changes.
        const auto recorded = [&] {
            QMutexLocker lock(&eventsLock);
            return events;
        };

        auto* first = new LoadJob();
        first->setObjectName(QStringLiteral("page"));
        LoadSource page;
        page.html = QStringLiteral("<img src=\"%1\">").arg(http->url("/held.png"));
        // The lambda keeps its own copy of the page source, because the work runs later on the
        // loader thread.
        scheduler.runJob(fetching, first, [fetching, page, first] { fetching->load(page, first); });
        // A failed check leaves no download behind for the scheduler's end to wait for.
        const auto release = qScopeGuard([guard = QPointer<LoadJob>(first)] {
            // The weak pointer is null if the job has been deleted by now, as happens when the
            // test went through to its end.
            if (guard)
                guard->cancel();
        });
        // The request has reached the server, so the first job is now inside its fetch and the
        // loader thread is running the event loop of that fetch.
        QTRY_COMPARE_WITH_TIMEOUT(http->requests.size(), 1, waitLimit);

        auto* second = new LoadJob();
        second->setObjectName(QStringLiteral("next"));
        // An empty source loads nothing, so the second job shows up only through its start and
        // finish events.
        scheduler.runJob(fetching, second, [fetching, second] { fetching->load(LoadSource(), second); });
        // Delivered after the second job's work, in the same event loop of the loader thread.
        std::atomic<bool> passed { false };
        QMetaObject::invokeMethod(fetching, [&passed] { passed = true; }, Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(passed, waitLimit);
        // The loader thread has handled events posted after the second job, and yet that job has
        // not started: its work was held back.
        QCOMPARE(recorded(), QStringList { "start page" });

        // Cancelling ends the fetch. The first job must finish completely before the held work
        // starts, which the four events in order confirm.
        first->cancel();
        QTRY_COMPARE_WITH_TIMEOUT(recorded().size(), 4, waitLimit);
        QCOMPARE(recorded(), (QStringList { "start page", "finish page", "start next", "finish next" }));
        // The scheduler is destroyed on leaving this function, so it should have no job left by
        // then.
        QTRY_VERIFY_WITH_TIMEOUT(!scheduler.isLoading(), waitLimit);
    }

    // Cancelling while a folder loads ends the job after the file at hand: a file already read
    // ahead is neither kept nor handed out (its row may share the commit of the file at hand, and
    // is then marked deleted), and no notice is shown.
    void cancelDuringFiles()
    {
        // Counts the rows that are not marked as deleted. The plain number of rows would be too
        // high, since a row read ahead may be written and then marked.
        const auto keptRows = [this] {
            qsizetype kept = 0;
            for (auto row = caches->serializer.rows.cbegin(); row != caches->serializer.rows.cend(); ++row)
                kept += caches->serializer.deleted.contains(row.key()) ? 0 : 1;
            return kept;
        };
        const QString dir = userDir->path() + QStringLiteral("/cancelled");
        // Different widths, so that each file has its own bytes and would need its own row.
        for (int i = 0; i < 4; ++i)
            QVERIFY(Fixtures::writeFile(dir + QStringLiteral("/%1.jpg").arg(i),
                                        Fixtures::qtEncoded(Fixtures::photo(32 + i, 24), "JPG")));
        // Added to the connection from init(), which has recorded the item by then, as slots run
        // in the order they were connected. The first item handed out thus cancels the job.
        connect(loader, &BaseLoader::itemGenerated, loader, [](GraphicsItem*, LoadJob* job) { job->cancel(); },
                Qt::DirectConnection);
        const qsizetype rowsBefore = keptRows();
        LoadSource source;
        source.urls = { QUrl::fromLocalFile(dir) };
        // A later source of the same load: if the cancelled job went on, this text would be
        // offered for validation.
        source.text = QStringLiteral("words for a note");
        QSignalSpy finished(loader, &BaseLoader::finished);
        std::unique_ptr<LoadJob> job = run(source);
        QVERIFY(job->isCanceled());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(generated.size(), 1);
        // The files read ahead were not even sent to the item store, so no ids were asked for
        // them.
        QCOMPARE(store->requestedIds.size(), 1);
        QCOMPARE(keptRows(), rowsBefore + 1);
        QVERIFY(validated.isEmpty());
        QVERIFY(notices.isEmpty());
    }

    // "failures" is the number of errors expected on the job. It equals the number of files at the
    // bound and drops to 0 with one more entry.
    void longListsLoadNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("failures");
        const int bound = int(LoadSource::maxEntries);
        QTest::newRow("addresses at the bound") << "urls" << bound << bound;
        QTest::newRow("addresses past the bound") << "urls" << bound + 1 << 0;
        QTest::newRow("refused by the paste") << "refused" << 1000000 << 0;
        QTest::newRow("text lines past the bound") << "text" << bound + 1 << 0;
    }

    // Past the bound a list of missing files loads nothing, checks none of them and reports them
    // in one message instead of one error each; at the bound each file is checked and reported.
    void longListsLoadNothing()
    {
        QFETCH(QString, kind);
        QFETCH(int, entries);
        QFETCH(int, failures);
        LoadSource source;
        if (kind == QLatin1String("refused")) {
            // Only a number is given and no list: the entries were turned away before the load,
            // which just has to report how many there were.
            source.refusedEntries = entries;
        } else {
            QStringList lines;
            // The files are never created, so every entry that is really checked leaves an error
            // behind.
            for (int i = 0; i < entries; ++i)
                lines << QDir(userDir->path()).filePath(QStringLiteral("missing-%1.png").arg(i));
            if (kind == QLatin1String("text"))
                source.text = lines.join(QLatin1Char('\n'));
            for (const QString& line : std::as_const(lines))
                if (kind == QLatin1String("urls"))
                    source.urls << QUrl::fromLocalFile(line);
        }
        // ignoreMessage() also demands the message: the test fails if it does not come. In the
        // other case, at the bound, the same warning makes the test fail.
        if (failures == 0)
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(QStringLiteral("A list of %1 files or addresses was not loaded: at most %2 are taken at once.")
                                                .arg(entries)
                                                .arg(LoadSource::maxEntries)));
        else
            QTest::failOnWarning(QRegularExpression(QStringLiteral("^A list of")));
        std::unique_ptr<LoadJob> job = run(source);
        QVERIFY(generated.isEmpty());
        QVERIFY(store->requestedIds.isEmpty());
        QVERIFY(validated.isEmpty());
        QCOMPARE(int(job->errors.size()), failures);
        // However many files fail at the bound, they share one notice. Past it the warning takes
        // the place of the notice.
        QCOMPARE(int(notices.size()), failures ? 1 : 0);
    }

    // Declining a long paste cancels the job: no note, no later task, no notice.
    void declinedPaste()
    {
        // Makes the slot connected in init() cancel the job while the loader waits for its answer.
        declinePaste = true;
        LoadSource source;
        source.text = QStringLiteral("a long text");
        std::unique_ptr<LoadJob> job = run(source);
        // The user was asked once. Nothing was stored, so the note was not made first and thrown
        // away afterwards.
        QCOMPARE(validated.size(), 1);
        QVERIFY(generated.isEmpty());
        QVERIFY(store->requestedIds.isEmpty());
        QVERIFY(notices.isEmpty());
    }

    // Cancelling while a download runs aborts it, starts no further task and shows no notice.
    void cancelDuringDownload()
    {
        http->add("/slow.png", "image/png", QByteArray(), true);
        auto job = std::make_unique<LoadJob>();
        // Stays valid through the moves into run() and back, because only the ownership changes
        // hands and not the object.
        LoadJob* raw = job.get();
        // Cancels as soon as the server sees the request, so the download is certain to be under
        // way at that moment.
        http->onRequest = [raw](const HttpTestServer::Request&) { raw->cancel(); };
        LoadSource source;
        source.urls = { QUrl(http->url("/slow.png")) };
        source.text = QStringLiteral("words for a note");
        job = run(source, std::move(job));
        QVERIFY(raw->isCanceled());
        QCOMPARE(raw->errors.size(), 1);
        // Qt's own text for an aborted request: the job keeps this error although no notice is
        // shown for it.
        QCOMPARE(raw->errors.first().args().value(0).toString(), QStringLiteral("Operation canceled"));
        QVERIFY(generated.isEmpty());
        // The text in the source would be the next thing tried after a failed download; a
        // cancelled job must not get that far.
        QVERIFY(validated.isEmpty());
        QVERIFY(notices.isEmpty());
    }

    // A certificate the system does not trust fails that download, with the reason.
    void untrustedCertificate()
    {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS backend");
        // A server of its own with encryption switched on. Its certificate is self-signed, as the
        // error expected below shows.
        HttpTestServer https(true);
        https.add("/pic.png", "image/png", pngBytes(4, 4));
        LoadSource source;
        source.urls = { QUrl(https.url("/pic.png")) };
        std::unique_ptr<LoadJob> job = run(source);
        QVERIFY(generated.isEmpty());
        // The connection breaks off during the handshake, before any request is sent.
        QVERIFY(https.requests.isEmpty());
        QCOMPARE(job->errors.size(), 1);
        const Error& error = job->errors.first();
        QCOMPARE(error.codeName(), QStringLiteral("networkfetcherr"));
        // The expected reason is taken from Qt at run time, so the check does not depend on its
        // wording or language.
        QVERIFY2(error.args().value(0).toString().contains(QSslError(QSslError::SelfSignedCertificate).errorString()),
                 qPrintable(error.args().value(0).toString()));
        QCOMPARE(error.args().value(1).toString(), https.url("/pic.png"));
        QCOMPARE(notices.size(), 1);
    }

    // "rangeMax" is the upper end of the last range the loader announces. What one step stands for
    // depends on the kind of load: a file, a finished download, a thousand bytes or a hundredth of
    // a picture.
    void progress_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("rangeMax");
        // The least last value: encoding reports its steps, not always its end.
        QTest::addColumn<int>("lastValue");
        QTest::newRow("files") << "files" << 3 << 3;
        // Two downloads: the second is also the last, and must still be counted.
        QTest::newRow("finished downloads of a page") << "page" << 2 << 2;
        QTest::newRow("kilobytes of one download") << "bytes" << 40 << 40;
        // Two pictures make 2 * 100 steps. At least 101 means that progress went past the first
        // picture and into the second.
        QTest::newRow("hundredths of pictures") << "pictures" << 200 << 101;
    }

    void progress()
    {
        QFETCH(QString, kind);
        QFETCH(int, rangeMax);
        QFETCH(int, lastValue);
        LoadSource source;
        if (kind == "files") {
            for (int i = 0; i < 3; ++i) {
                QVERIFY(Fixtures::writeFile(userDir->path() + QStringLiteral("/p/%1.png").arg(i), pngBytes(4, 4)));
                source.urls.append(QUrl::fromLocalFile(userDir->path() + QStringLiteral("/p/%1.png").arg(i)));
            }
        } else if (kind == "page") {
            QString page;
            for (int i = 1; i <= 2; ++i)
                page += QStringLiteral("<img src=\"%1\">").arg(http->url(QStringLiteral("/%1.png").arg(i)));
            http->add("/p.html", "text/html", page.toUtf8());
            // The heights are 3 and 4, so the two pictures differ in their bytes.
            for (int i = 1; i <= 2; ++i)
                http->add(QStringLiteral("/%1.png").arg(i), "image/png", pngBytes(4, i + 2));
            source.urls = { QUrl(http->url("/p.html")) };
        } else if (kind == "bytes") {
            QByteArray big = pngBytes(4, 4);
            // Zeros behind the end of the picture bring the file to exactly 40000 bytes, 40 steps
            // of a thousand.
            big.append(QByteArray(40000 - big.size(), '\0'));
            http->add("/big.png", "image/png", big);
            source.urls = { QUrl(http->url("/big.png")) };
        } else {
            source.images = { Fixtures::gradient(64, 64), Fixtures::gradient(32, 48) };
        }
        // Both spies are in place before the load starts, so even its first signals are counted.
        QSignalSpy ranges(loader, &BaseLoader::progressRangeChanged);
        QSignalSpy values(loader, &BaseLoader::progressChanged);
        run(source);
        QVERIFY(!ranges.isEmpty());
        // Only the last range counts, as a load may announce others before it, such as one for the
        // page ahead of one for its pictures. Argument 1 is the upper end.
        QCOMPARE(ranges.last().at(1).toInt(), rangeMax);
        QVERIFY(!values.isEmpty());
        QVERIFY(values.last().at(0).toInt() >= lastValue);
        QVERIFY(values.last().at(0).toInt() <= rangeMax);
        // Progress may stand still but must not go back. Starting from -1 lets a first value of 0
        // pass.
        int previous = -1;
        for (const QList<QVariant>& value : std::as_const(values)) {
            QVERIFY(value.at(0).toInt() >= previous);
            previous = value.at(0).toInt();
        }
    }
};

// Provides main() with the application object that the event loops and the items need. The include
// after it is required because a class with Q_OBJECT is defined in this source file itself.
QTEST_MAIN(TestImageLoader)
#include "tst_imageloader.moc"
