/*
 * Drops generated image files through an ImageLoader, answers the question about large images by a
 * hook and checks the stored images, the rewritten settings and the text shown. store() writes the
 * rule settings; the dialog reports the change, and installRules() passes the resulting rules to
 * the loader, so a test calls store() before drop(). Caches, scheduler, loader and setting writers
 * are shared by all tests, while the dialog and the active rules are set up anew for each. The
 * last test skips the loader and calls the image cache from two threads.
 */
#include "helper_CacheFixture.h"
#include "helper_FakeSceneSerializer.h"
#include "helper_TestLoadScheduler.h"

#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "imagemanagement/AutoOptimizeRulesDialog.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageLoader.h"
#include "images/ImageWidthConvertRule.h"
#include "images/LoadJob.h"
#include "scene/ToastHandler.h"
#include "widgets/CheckBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/RichTextLabel.h"

#include <QFile>
#include <QLabel>
#include <QMutex>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {

using QuestionDialog = AutoOptimizeRulesDialog;

// Compared with the title's source text, which tells this question from other confirm dialogs.
const QString questionTitle = QStringLiteral("Image exceeds auto optimize limit");

// Item rows of the scene database, numbered from 1.
class QuestionItemRows : public FakeSceneSerializer
{
public:
    // The lock keeps the numbers unique if calls come from several threads. The first call returns
    // 1, as the increment takes effect afterwards.
    Result<qint64> storeItems(GraphicsItem*, qint64) override
    {
        QMutexLocker lock(&mutex);
        return nextId++;
    }
    QMutex mutex;
    qint64 nextId = 1;
};

// Answers the large-image question with a button, optionally after ticking one of its check
// boxes, and keeps what each question showed.
struct QuestionAnswers
{
    QuestionAnswers()
    {
        // The hook keeps a pointer to this object, so the object must stay in place until its
        // destructor clears the hook. Returning false leaves a dialog unanswered, returning true
        // reports it as handled.
        ModalAnswerHook::set([this](QDialog* dialog) {
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            if (!confirm || confirm->title().sourceText != questionTitle)
                return false;
            auto* diff = confirm->findChild<RichTextLabel*>(QStringLiteral("diffLabel"));
            // An entry is added even when the label is missing, so the size of diffs is the number
            // of questions asked.
            diffs.append(diff ? diff->rawText() : QString());
            const QList<RichTextLabel*> labels = confirm->findChildren<RichTextLabel*>();
            messages.append(labels.isEmpty() ? QString() : labels.first()->rawText());
            // The box has to be ticked before the button is clicked, because the click ends the
            // question. With check left empty, no box with a text is ticked.
            for (CheckBox* box : confirm->findChildren<CheckBox*>()) {
                if (box->label() && box->label()->text() == check)
                    box->setChecked(true);
            }
            DialogButton* answer = confirm->buttonByText(button);
            if (!answer)
                return false;
            answer->click();
            return true;
        });
    }
    // Without this the hook would go on calling into a destroyed object.
    ~QuestionAnswers() { ModalAnswerHook::set({}); }

    QString button = QStringLiteral("Keep original");
    QString check;
    QStringList diffs;
    QStringList messages;
};

} // namespace

class TestLargeImageQuestion : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CacheFixture> caches;
    std::unique_ptr<TestLoadScheduler> scheduler;
    QuestionItemRows itemRows;
    // Nothing here starts this thread, so calls queued for the toast handler that lives in it are
    // not carried out.
    QThread toastThread;
    std::unique_ptr<ToastHandler> toasts;
    // Not owned through this pointer: the loader is deleted once its thread has finished, so it
    // must not be used after the scheduler is reset.
    ImageLoader* loader = nullptr;
    // Both writers use the setting names the dialog works with, so tests can set its input and
    // also read back what an answer stored.
    std::unique_ptr<Setting> presetWriter;
    std::unique_ptr<Setting> rulesWriter;
    std::unique_ptr<QuestionDialog> dialog;
    // The window's part: the active rules, replaced on every change of the stored rules.
    ImageUtils::ImageConvertRuleList activeRules;
    QTemporaryDir files;

    void installRules()
    {
        activeRules = dialog->getRules();
        // The rules are held by shared pointers, so the loader and activeRules keep the same rule
        // objects alive.
        loader->setConvertRules(activeRules);
    }

    // Returns an empty path if the file could not be written, as writeBmp() does.
    QString writePng(const QString& name, int width, int height)
    {
        const QString path = files.filePath(name);
        return Fixtures::writeFile(path, Fixtures::gradientPng(width, height)) ? path : QString();
    }

    QString writeBmp(const QString& name, int width, int height)
    {
        // Three bytes per pixel, and BMP does not compress them, so the file size follows directly
        // from the dimensions.
        QImage image(width, height, QImage::Format_RGB888);
        image.fill(QColor(90, 140, 200));
        const QString path = files.filePath(name);
        return image.save(path, "BMP") ? path : QString();
    }

    // One drop of the files, run to its end; the images it made, in order.
    QList<GraphicsImageItem*> drop(const QStringList& paths)
    {
        LoadSource source;
        for (const QString& path : paths)
            source.urls.append(QUrl::fromLocalFile(path));
        auto* job = new LoadJob();
        // Created before the job starts, so that a job that ends quickly is not missed.
        QSignalSpy done(scheduler.get(), &TestLoadScheduler::loaderDone);
        // The source is copied into the task and stays valid even if the wait below gives up
        // first.
        scheduler->runJob(loader, job, [this, source, job] { loader->load(source, job); });
        // Waiting runs the event loop of the test's thread, which lets a question be opened and
        // answered while the drop is under way. After a minute the result is an empty list.
        if (!done.wait(60000))
            return {};
        QList<GraphicsImageItem*> images;
        // Takes the job's items out of the scheduler. The tests delete the returned images
        // themselves.
        for (GraphicsItem* item : scheduler->items.take(job)) {
            if (auto* image = dynamic_cast<GraphicsImageItem*>(item))
                images.append(image);
        }
        return images;
    }

    // A conversion rewrites the stored pixels, so its result shows up here, while shownWidths() is
    // the one to ask after a downscale.
    static QList<int> storedWidths(const QList<GraphicsImageItem*>& images)
    {
        QList<int> widths;
        for (GraphicsImageItem* image : images)
            widths.append(ImageCache::metadata(image->imageHandle()).storedSize.width());
        return widths;
    }

    // A downscale keeps the stored image and shows it smaller.
    static QList<int> shownWidths(const QList<GraphicsImageItem*>& images)
    {
        QList<int> widths;
        for (GraphicsImageItem* image : images)
            widths.append(ImageCache::metadata(image->imageHandle()).size.width());
        return widths;
    }

    QByteArray storedBytes(GraphicsImageItem* image) const
    {
        // value() gives a default row for an unknown id instead of failing.
        return caches->serializer.rows.value(ImageCache::metadata(image->imageHandle()).imageId).data;
    }

    void store(QuestionDialog::Preset preset, const QString& rules)
    {
        // The rules go first, so that they are already in place when the preset switches to
        // Custom.
        rulesWriter->setValue(rules);
        presetWriter->setValue(QVariant::fromValue(preset));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The dialog's frame registers its window actions.
        ActionHandler::setInstance(new ActionHandler(qApp));
        // The order matters: the loader needs the toast handler and the scheduler, and each test's
        // dialog is given the scheduler and the image cache.
        caches = std::make_unique<CacheFixture>();
        scheduler = std::make_unique<TestLoadScheduler>();
        toasts = std::make_unique<ToastHandler>(nullptr, nullptr);
        toasts->moveToThread(&toastThread);
        loader = new ImageLoader(itemRows, *toasts);
        scheduler->scheduleLoader(loader, {});
        // Ties the loader's end to that of its thread, so cleanupTestCase() does not delete it by
        // hand.
        connect(scheduler->loaderThread(), &QThread::finished, loader, &QObject::deleteLater);
        presetWriter = Setting::create(QStringLiteral("AutoOptimizeRulesPreset"),
                                       QVariant::fromValue(QuestionDialog::WarnLargeImages), 2, 0,
                                       QStringLiteral("General Settings"));
        rulesWriter = Setting::create(QStringLiteral("AutoOptimizeRules"), QString(), 2, 0, QStringLiteral("General Settings"));
    }

    void init()
    {
        // Puts back the defaults a previous test may have changed. The new dialog then starts from
        // them.
        store(QuestionDialog::WarnLargeImages, QString());
        dialog = std::make_unique<QuestionDialog>(nullptr, nullptr, *scheduler, *caches->images);
        // The colour the question uses for the old dimensions; changeLines() looks for it in the
        // text.
        dialog->setProperty("disabledColor", QColor(QStringLiteral("#80ff0000")));
        connect(dialog.get(), &QuestionDialog::rulesChanged, this, &TestLargeImageQuestion::installRules);
        // The settings were written before the connection existed, so the first set of rules has
        // to be installed by hand.
        installRules();
    }

    void cleanup()
    {
        // The dialog goes first because it was given the scheduler and the caches. Clearing the
        // list and the loader's rules then keeps one test's rules out of the next.
        dialog.reset();
        activeRules.clear();
        loader->setConvertRules({});
    }

    void cleanupTestCase()
    {
        // The scheduler goes before the toast handler and the caches, so that loading has ended
        // before the objects it works with disappear.
        scheduler.reset();
        toasts.reset();
        rulesWriter.reset();
        presetWriter.reset();
        caches.reset();
    }

    // The choice applied to the queue answers the rest of the drop; the next drop asks again.
    void choiceForTheQueue()
    {
        QuestionAnswers answers;
        answers.button = QStringLiteral("Optimize image");
        answers.check = QStringLiteral("Apply choice to this queue");
        // Asks about any image wider than 20 pixels, which all three files of this test are.
        store(QuestionDialog::Custom, QStringLiteral(R"([{"a":"ask","t":"width","v":20}])"));
        const QList<GraphicsImageItem*> first = drop({ writePng("q1.png", 40, 30), writePng("q2.png", 41, 30) });
        QCOMPARE(answers.diffs.size(), 1);
        // Both images are converted to the limit, from 40 and 41 to 20, though only the first was
        // asked about.
        QCOMPARE(storedWidths(first), (QList<int> { 20, 20 }));

        answers.button = QStringLiteral("Keep original");
        // With no box ticked the second answer counts for its own image only. That it is asked for
        // at all shows that the earlier choice ended with its queue.
        answers.check.clear();
        const QString third = writePng("q3.png", 42, 30);
        const QList<GraphicsImageItem*> next = drop({ third });
        QCOMPARE(answers.diffs.size(), 2);
        QCOMPARE(storedWidths(next), QList<int> { 42 });
        QFile file(third);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A kept image is stored byte for byte as in the file, not encoded again.
        QCOMPARE(storedBytes(next.first()), file.readAll());
        qDeleteAll(first);
        qDeleteAll(next);
    }

    // A remembered choice under the warning preset picks the preset; the next large image is not
    // asked about.
    void rememberUnderWarning_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("preset");
        QTest::addColumn<bool>("converted");
        // Optimizing from now on is a preset of its own, while keeping everything amounts to
        // switching the rules off.
        QTest::newRow("optimize") << QStringLiteral("Optimize image") << int(QuestionDialog::OptimizeLargeImages) << true;
        QTest::newRow("keep") << QStringLiteral("Keep original") << int(QuestionDialog::Off) << false;
    }

    void rememberUnderWarning()
    {
        QFETCH(QString, button);
        QFETCH(int, preset);
        QFETCH(bool, converted);
        QuestionAnswers answers;
        answers.button = button;
        answers.check = QStringLiteral("Remember choice for future files");
        // Over the preset's 20,000,000 bytes.
        const QString large = writeBmp("large1.bmp", 2900, 2400);
        // 2900 x 2400 pixels at 3 bytes make 20,880,000 bytes, just over the limit.
        QVERIFY(QFileInfo(large).size() > 20000000);
        const QList<GraphicsImageItem*> first = drop({ large });
        QCOMPARE(answers.diffs.size(), 1);
        QCOMPARE(presetWriter->intValue(), preset);
        // The choice is stored in the preset alone; no custom rule is written for it.
        QCOMPARE(rulesWriter->stringValue(), QString());

        // One more row of pixels makes this a different image that is over the limit too.
        const QString second = writeBmp("large2.bmp", 2900, 2401);
        const QList<GraphicsImageItem*> next = drop({ second });
        QCOMPARE(answers.diffs.size(), 1);
        QCOMPARE(next.size(), 1);
        QFile file(second);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A converted image no longer matches its file, a kept one does. This shows that the
        // remembered choice was applied without asking.
        QCOMPARE(storedBytes(next.first()) != file.readAll(), converted);
        qDeleteAll(first);
        qDeleteAll(next);
    }

    // Under custom rules the matching ask rule (same kind, limit and action) turns into a convert
    // rule or goes; the others stay, unknown kinds drop out. The change applies from the drop's
    // next image on.
    void rememberUnderCustom_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expectedRules");
        QTest::addColumn<QList<int>>("widths");
        // The first image is converted by the answer, the second by the new convert rule, so both
        // end at 20.
        QTest::newRow("optimize") << QStringLiteral("Optimize image")
                                  << QStringLiteral(R"([{"a":"ask","t":"width","v":5000},{"a":"scale","t":"height","v":5000},)"
                                                    R"({"a":"convert","t":"width","v":20}])")
                                  << QList<int> { 20, 20 };
        // With the matching rule gone, no rule left applies to the second image, and it keeps its
        // 41 pixels.
        QTest::newRow("keep") << QStringLiteral("Keep original")
                              << QStringLiteral(R"([{"a":"ask","t":"width","v":5000},{"a":"scale","t":"height","v":5000}])")
                              << QList<int> { 40, 41 };
    }

    void rememberUnderCustom()
    {
        QFETCH(QString, button);
        QFETCH(QString, expectedRules);
        QFETCH(QList<int>, widths);
        QuestionAnswers answers;
        answers.button = button;
        answers.check = QStringLiteral("Remember choice for future files");
        // Four cases in one list: a kind that is not known, an ask rule of the same kind with
        // another limit, a rule with another action, and the rule that fires. Both 5000 limits are
        // far above the 40 x 30 and 41 x 30 images.
        store(QuestionDialog::Custom,
              QStringLiteral(R"([{"a":"ask","t":"depth","v":3},{"a":"ask","t":"width","v":5000},)"
                             R"({"a":"scale","t":"height","v":5000},{"a":"ask","t":"width","v":20}])"));
        const QList<GraphicsImageItem*> images = drop({ writePng("c1.png", 40, 30), writePng("c2.png", 41, 30) });
        // The queue box was not ticked, so the second image goes unasked only because the rules
        // changed during the drop.
        QCOMPARE(answers.diffs.size(), 1);
        QCOMPARE(rulesWriter->stringValue(), expectedRules);
        QCOMPARE(presetWriter->intValue(), int(QuestionDialog::Custom));
        QCOMPARE(storedWidths(images), widths);
        qDeleteAll(images);
    }

    void changeLines_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("formatLine");
        QTest::addColumn<bool>("sizeLine");
        // A PNG stays a PNG when it is made smaller, so only the dimensions are listed.
        QTest::newRow("size only") << QStringLiteral(R"([{"a":"ask","t":"width","v":20}])") << QStringLiteral("png")
                                   << false << true;
        // The rule fires on the format itself. 40 x 30 breaks no size limit, so there is no line
        // for the dimensions.
        QTest::newRow("format only") << QStringLiteral(R"([{"a":"ask","t":"format","v":["bmp"]}])")
                                     << QStringLiteral("bmp") << true << false;
        // A BMP over the width limit changes its format along with its size.
        QTest::newRow("both") << QStringLiteral(R"([{"a":"ask","t":"width","v":20}])") << QStringLiteral("bmp") << true
                              << true;
    }

    void changeLines()
    {
        QFETCH(QString, rules);
        QFETCH(QString, format);
        QFETCH(bool, formatLine);
        QFETCH(bool, sizeLine);
        // The default answer keeps the original, but the question still lists what optimizing
        // would do.
        QuestionAnswers answers;
        store(QuestionDialog::Custom, rules);
        const QString path = format == QLatin1String("png") ? writePng("lines.png", 40, 30) : writeBmp("lines.bmp", 40, 30);
        const QList<GraphicsImageItem*> images = drop({ path });
        QCOMPARE(answers.diffs.size(), 1);
        const QString diff = answers.diffs.first();
        QCOMPARE(diff.contains(QLatin1String("Format:")), formatLine);
        // The line break only separates the two lines, so it is absent when there is just one.
        QCOMPARE(diff.contains(QLatin1String("<br/>")), formatLine && sizeLine);
        // Width 40 is cut to the limit of 20 and the height follows in proportion, 30 to 15.
        // Matching the end of the text also makes this the last line.
        if (sizeLine)
            QVERIFY2(diff.endsWith(QStringLiteral("Dimensions: <span style=\"color: #80ff0000;\">40 x 30</span> → 20 x 15")),
                     qPrintable(diff));
        else
            QVERIFY(!diff.contains(QLatin1String("Dimensions:")));
        qDeleteAll(images);
    }

    // The file's name cannot change the question's markup: the link is an encoded file address
    // and the name is escaped.
    void linkAndNameEscaped()
    {
        QuestionAnswers answers;
        store(QuestionDialog::Custom, QStringLiteral(R"([{"a":"ask","t":"width","v":20}])"));
        const QString path = writePng(QStringLiteral("a&b <i>\"x\".png"), 40, 30);
        // A file system may refuse such a name, in which case writePng() returns an empty path and
        // the test stops here.
        QVERIFY(!path.isEmpty());
        const QList<GraphicsImageItem*> images = drop({ path });
        QCOMPARE(answers.messages.size(), 1);
        const QString message = answers.messages.first();
        QVERIFY2(message.startsWith(QStringLiteral("<a href=\"file://")), qPrintable(message));
        // The same characters appear in two encodings: percent codes inside the link address, such
        // as %3C for the opening bracket, and HTML entities in the visible name, such as &lt;.
        QVERIFY2(message.contains(QStringLiteral("%3Ci%3E%22x%22.png\">a&amp;b &lt;i&gt;&quot;x&quot;.png</a> exceeds")),
                 qPrintable(message));
        QVERIFY(!message.contains(QLatin1String("<i>")));
        qDeleteAll(images);
    }

    // Rules replaced while a drop reads ahead: the images in flight keep the rules they started
    // with, which the replacement must not free under them.
    void rulesReplacedDuringDrop()
    {
        store(QuestionDialog::Off, QString());
        // Set on the loader directly, past the dialog and activeRules, so the loader's list is not
        // kept alive from there.
        loader->setConvertRules(
            { std::make_shared<ImageUtils::ImageWidthConvertRule>(20, ImageUtils::ImageConvertRule::Downscale) });
        QStringList paths;
        // Widths run from 60 to 71, so each file is over both limits used here and no two are the
        // same image.
        for (int i = 0; i < 12; ++i)
            paths.append(writePng(QStringLiteral("r%1.png").arg(i), 60 + i, 30));
        // The direct connection runs the replacement inside the signal, in the thread that emits
        // it, and so in the middle of the drop. It happens again for each item made.
        const QMetaObject::Connection replace = connect(
            loader, &BaseLoader::itemGenerated, loader,
            [this](GraphicsItem*, LoadJob*) {
                loader->setConvertRules(
                    { std::make_shared<ImageUtils::ImageWidthConvertRule>(10, ImageUtils::ImageConvertRule::Downscale) });
            },
            Qt::DirectConnection);
        const QList<GraphicsImageItem*> images = drop(paths);
        // The loader is shared with the other tests, whose rules would otherwise be replaced as
        // well.
        disconnect(replace);
        QCOMPARE(images.size(), 12);
        // The first image is finished before any replacement can happen, so it must follow the
        // first rule.
        QCOMPARE(shownWidths(images).first(), 20);
        // How many images were already in flight at a replacement depends on timing, so either
        // limit is accepted for the rest.
        for (int width : shownWidths(images))
            QVERIFY(width == 20 || width == 10);
        qDeleteAll(images);
    }

    // Two questions from two threads: the second waits while the first's answer rewrites the
    // rules, and still names a live rule.
    void waitingQuestionAfterRemember()
    {
        QuestionAnswers answers;
        answers.check = QStringLiteral("Remember choice for future files");
        // Both images, 40 x 30 and 41 x 30, exceed the width and the height limit, but each
        // question is about the width rule, which comes first.
        store(QuestionDialog::Custom, QStringLiteral(R"([{"a":"ask","t":"width","v":20},{"a":"ask","t":"height","v":10}])"));
        QList<QThread*> threads;
        for (int i = 0; i < 2; ++i) {
            // Each thread takes its own copy of the list. Its shared pointers keep the width rule
            // alive after the first answer has removed it from the settings. The caller owns the
            // threads and deletes them below.
            threads.append(QThread::create([this, i, rules = activeRules] {
                ImageData data;
                data.source = QStringLiteral("/pictures/w%1.png").arg(i);
                data.origin = data.source;
                data.format = QStringLiteral("PNG");
                data.data = Fixtures::gradientPng(40 + i, 30);
                ImageCache::CacheOptions options;
                options.rules = rules;
                // Blocks its thread until the question is answered. The wait below keeps
                // processing events in the test's thread meanwhile, so that the answer can come.
                caches->images->cacheImage(data, options, DecodeContext());
            }));
            threads.last()->start();
        }
        // Drops the window's own references at the first change.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(threads.cbegin(), threads.cend(), [](QThread* t) { return t->isFinished(); }),
                                 60000);
        qDeleteAll(threads);
        // Removing the rule does not cancel the question that was already waiting, so both are
        // asked.
        QCOMPARE(answers.diffs.size(), 2);
        // The first answer dropped the width rule, the second found it gone and kept the rest.
        QCOMPARE(rulesWriter->stringValue(), QStringLiteral(R"([{"a":"ask","t":"height","v":10}])"));
    }
};

QTEST_MAIN(TestLargeImageQuestion)
#include "tst_largeimagequestion.moc"
