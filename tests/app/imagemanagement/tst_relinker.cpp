#include "helper_CacheFixture.h"
#include "helper_GifWriter.h"
#include "helper_TestLoadScheduler.h"

#include "core/ErrorCodes.h"
#include "imagemanagement/Relinker.h"
#include "images/ImageCache.h"
#include "images/ImageConvertRule.h"
#include "images/LoadJob.h"
#include "images/MovieCache.h"

#include <QAtomicInt>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

// Counts the decodes it is asked about (one per cache request of a file) and may act on the n-th.
class CountingRule : public ImageUtils::ImageConvertRule
{
public:
    ConvertAction check(ImageConvertMetrics& metrics) override
    {
        // The checks that plan a decode's room come before it: one decode, one check counted.
        if (metrics.planning)
            return NoAction;
        const int n = checks.fetchAndAddOrdered(1) + 1;
        if (onCheck)
            onCheck(n);
        return NoAction;
    }
    QAtomicInt checks;
    std::function<void(int)> onCheck;
};

struct RelinkResult
{
    Relinker::ItemData item;
    ResourceHandle handle;
    LoadJob* job = nullptr;
};

} // namespace

class TestRelinker : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CacheFixture> caches;
    std::unique_ptr<TestLoadScheduler> scheduler;
    Relinker* relinker = nullptr;
    QList<RelinkResult> results;
    // Framing signals of the relinker as they arrived: "started" and "finished".
    QStringList frames;
    QList<LoadJob*> framedJobs;

    QString writePng(const QString& name, int width = 8, int height = 6)
    {
        const QString path = caches->folder.filePath(name);
        return Fixtures::writeFile(path, Fixtures::gradientPng(width, height)) ? path : QString();
    }

    QString writeGif(const QString& name)
    {
        const QString path = caches->folder.filePath(name);
        const QByteArray gif = makeGif(QSize(4, 4), { qRgb(255, 0, 0), qRgb(0, 0, 255) }, 0,
                                       { solidFrame(0, 0, 4, 4, 0), solidFrame(0, 0, 4, 4, 1) });
        return Fixtures::writeFile(path, gif) ? path : QString();
    }

    static QList<Relinker::ItemData> entries(const QStringList& paths, int sourceType = 1)
    {
        QList<Relinker::ItemData> list;
        qint64 id = 1;
        for (const QString& path : paths)
            list.append({ id++, sourceType, path });
        return list;
    }

    // One job to its end, as the relink handler runs it; the job is given unless null is asked.
    bool run(const QList<Relinker::ItemData>& list, bool withJob = true)
    {
        QSignalSpy done(scheduler.get(), &TestLoadScheduler::loaderDone);
        const qsizetype finishedBefore = frames.count(QStringLiteral("finished"));
        if (withJob) {
            auto* job = new LoadJob();
            Relinker* target = relinker;
            scheduler->runJob(relinker, job, [target, list, job] { target->relink(list, job); });
        } else {
            QMetaObject::invokeMethod(relinker, [target = relinker, list] { target->relink(list, nullptr); });
        }
        // The scheduler's signal can arrive before the loader's own queued finish.
        return done.wait(60000) && QTest::qWaitFor([this, finishedBefore] {
                   return frames.count(QStringLiteral("finished")) > finishedBefore;
               }, 10000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        caches = std::make_unique<CacheFixture>();
        scheduler = std::make_unique<TestLoadScheduler>();
        relinker = new Relinker();
        scheduler->scheduleLoader(relinker, {});
        connect(scheduler->loaderThread(), &QThread::finished, relinker, &QObject::deleteLater);
        // Queued to this thread, in the order the relinker emitted them.
        connect(relinker, &Relinker::itemRelinked, this,
                [this](Relinker::ItemData item, ResourceHandle handle, LoadJob* job) { results.append({ item, handle, job }); });
        connect(relinker, &BaseLoader::started, this, [this](const QString&, LoadJob* job) {
            frames.append(QStringLiteral("started"));
            framedJobs.append(job);
        });
        connect(relinker, &BaseLoader::finished, this, [this](LoadJob* job) {
            frames.append(QStringLiteral("finished"));
            framedJobs.append(job);
        });
    }

    void init()
    {
        results.clear();
        frames.clear();
        framedJobs.clear();
        relinker->setConvertRules({});
    }

    void cleanupTestCase()
    {
        scheduler.reset();
        caches.reset();
    }

    // Runs of one path share one cache request and one handle; a path that comes back after
    // another is requested again. Each result keeps its entry, in list order.
    void oneRequestPerRunOfAPath_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QList<int>>("sameHandleAsPrevious");
        QTest::newRow("empty") << QStringList() << 0 << QList<int>();
        QTest::newRow("A A B") << QStringList{ "a.png", "a.png", "b.png" } << 2 << QList<int>{ 0, 1, 0 };
        QTest::newRow("A B A") << QStringList{ "a.png", "b.png", "a.png" } << 3 << QList<int>{ 0, 0, 0 };
        QTest::newRow("A A A") << QStringList{ "a.png", "a.png", "a.png" } << 1 << QList<int>{ 0, 1, 1 };
    }

    void oneRequestPerRunOfAPath()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, sameHandleAsPrevious);
        writePng(QStringLiteral("a.png"), 8, 6);
        writePng(QStringLiteral("b.png"), 5, 9);
        QStringList paths;
        for (const QString& name : std::as_const(names))
            paths.append(caches->folder.filePath(name));
        auto rule = std::make_shared<CountingRule>();
        relinker->setConvertRules({ rule });

        QVERIFY(run(entries(paths)));
        QTEST(rule->checks.loadRelaxed(), "requests");
        QCOMPARE(frames, (QStringList{ QStringLiteral("started"), QStringLiteral("finished") }));
        QCOMPARE(results.size(), paths.size());
        for (qsizetype i = 0; i < results.size(); ++i) {
            QCOMPARE(results[i].item.itemId, i + 1);
            QCOMPARE(results[i].item.path, paths[i]);
            QVERIFY(results[i].handle.isValid());
            QCOMPARE(results[i].job, framedJobs.first());
            if (i > 0 && sameHandleAsPrevious[i])
                QCOMPARE(results[i].handle.id(), results[i - 1].handle.id());
        }
        // The same file gives the same image, whether or not it was requested again.
        if (names.size() == 3 && names[0] == names[2])
            QCOMPARE(results[2].handle.resourceId(), results[0].handle.resourceId());
    }

    // A GIF by its suffix, in any case, goes to the movie cache; the same bytes under another
    // suffix or none become a still image.
    void cacheBySuffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("movie");
        QTest::newRow("gif") << "anim.gif" << true;
        QTest::newRow("GIF") << "ANIM.GIF" << true;
        QTest::newRow("Gif") << "anim2.Gif" << true;
        QTest::newRow("no suffix") << "anim" << false;
        QTest::newRow("png suffix") << "anim3.png" << false;
    }

    void cacheBySuffix()
    {
        QFETCH(QString, name);
        const QString path = writeGif(name);
        QVERIFY(run(entries({ path })));
        QCOMPARE(results.size(), 1);
        const ResourceHandle handle = results.first().handle;
        QVERIFY2(handle.isValid(), qPrintable(handle.error().toUntranslatedString()));
        QTEST(handle.cache() == &caches->movies->resources(), "movie");
        if (!handle.cache() || handle.cache() != &caches->movies->resources())
            QCOMPARE(ImageCache::metadata(handle).size, QSize(4, 4));
    }

    // A file that is not there fails alone: its result carries the file error, later entries
    // still relink, and an entry of the same missing path right after shares the failure.
    void missingFileFailsAlone()
    {
        const QString gone = caches->folder.filePath(QStringLiteral("gone/missing.png"));
        const QString present = writePng(QStringLiteral("present.png"));
        auto rule = std::make_shared<CountingRule>();
        relinker->setConvertRules({ rule });
        QVERIFY(run(entries({ gone, gone, present })));
        QCOMPARE(results.size(), 3);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!results[i].handle.isValid());
            QCOMPARE(results[i].handle.error().kind(), int(Error::Recoverable));
            QVERIFY2(results[i].handle.error().toUntranslatedString().contains(gone),
                     qPrintable(results[i].handle.error().toUntranslatedString()));
        }
        QVERIFY(results[2].handle.isValid());
        QCOMPARE(rule->checks.loadRelaxed(), 1);
    }

    // Rules replaced while a job runs apply from the next path on; the path in hand keeps the
    // list it copied, and the replaced rules live while it uses them.
    void rulesChangedMidJobApplyFromTheNextPath()
    {
        const QString a = writePng(QStringLiteral("r1.png"));
        const QString b = writePng(QStringLiteral("r2.png"), 7, 7);
        const QString c = writePng(QStringLiteral("r3.png"), 6, 5);
        auto first = std::make_shared<CountingRule>();
        auto second = std::make_shared<CountingRule>();
        std::weak_ptr<CountingRule> firstAlive = first;
        Relinker* target = relinker;
        first->onCheck = [target, second](int n) {
            if (n == 1)
                target->setConvertRules({ second });
        };
        relinker->setConvertRules({ first });
        first.reset();
        QVERIFY(run(entries({ a, b, c })));
        QCOMPARE(second->checks.loadRelaxed(), 2);
        QVERIFY(firstAlive.expired());
        for (const RelinkResult& result : std::as_const(results))
            QVERIFY(result.handle.isValid());
    }

    // Without a job the relinker makes its own and frames its results with it.
    void nullJobMakesItsOwn()
    {
        const QString path = writePng(QStringLiteral("own.png"));
        QVERIFY(run(entries({ path, path }), false));
        QCOMPARE(frames, (QStringList{ QStringLiteral("started"), QStringLiteral("finished") }));
        QVERIFY(framedJobs.first());
        QCOMPARE(framedJobs.first(), framedJobs.last());
        QCOMPARE(results.size(), 2);
        for (const RelinkResult& result : std::as_const(results))
            QCOMPARE(result.job, framedJobs.first());
    }

    // Embedding keeps the file's bytes with the image; linking keeps only the path.
    void sourceTypeDecidesEmbedding_data()
    {
        QTest::addColumn<int>("sourceType");
        QTest::newRow("linked") << 1;
        QTest::newRow("embedded") << 0;
    }

    void sourceTypeDecidesEmbedding()
    {
        QFETCH(int, sourceType);
        const QString path = writePng(QStringLiteral("kind%0.png").arg(sourceType), 9, 4 + sourceType);
        QVERIFY(run(entries({ path }, sourceType)));
        QCOMPARE(results.size(), 1);
        const ImageCache::ImageMetadata meta = ImageCache::metadata(results.first().handle);
        QCOMPARE(meta.linked, sourceType == 1);
        QCOMPARE(meta.source, path);
    }
};

QTEST_MAIN(TestRelinker)
#include "tst_relinker.moc"
