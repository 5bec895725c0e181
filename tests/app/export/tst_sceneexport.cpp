/*
 * Exports scenes to image files in a temporary folder and judges the outcome by the bytes on disk,
 * the errors queued and the questions asked. Before a test runs, init() builds a rig with one red
 * 100 × 60 item and installs a modal hook; cleanup() undoes both. Tests either call exportScene()
 * directly or go through exportWithDialog(), where the hook answers the dialogs with what the test
 * put in answerExport and answerWarning. The work goes on in the background, so results are read
 * after waitIdle() has returned. Failures are provoked by file layers that refuse one step, by
 * lowered limits of the image library or by a cap on the address space.
 */
#include "../tools/helper_FileDialogAnswer.h"
#include "helper_ExportRig.h"
#include "helper_SettingsFixture.h"

#include "core/Setting.h"
#include "images/LoadJob.h"
#include "images/MagickAdapter.h"
#include "platform/LinuxFileLayer.h"
#include "scene/Toast.h"
#include "widgets/RichTextLabel.h"
#include "widgets/CheckBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/LineEdit.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/SpinBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <Magick++.h>

#include <atomic>
#include <cerrno>
#include <functional>

namespace {

const QColor exportRed(220, 20, 20);
const QColor exportGreen(20, 220, 20);
// The eight bytes a PNG file starts with. Checking for them shows which format was really written,
// whatever the file is called.
const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
// Deliberately not a picture: a target that still equals these bytes was left alone, and one that
// starts with pngSignature was replaced.
const QByteArray originalBytes("the file that was there before");

// Refuses to put the written file in the target's place.
class RefusingLayer : public LinuxFileLayer
{
public:
    // Returns an errno value and touches neither path, so an export gets as far as a finished file
    // and then fails at the last step, with the old target still there.
    int moveFile(const QString&, const QString&) override { return EACCES; }
};

// A file system whose folders the system does not confirm on the disk.
class UnconfirmedExportLayer : public LinuxFileLayer
{
public:
    // Fails just the folder sync. The other operations are inherited and real, so the picture does
    // arrive at its target.
    int syncFolder(const QString&) override { return EIO; }
};

// A file that is missing or cannot be opened gives the same empty array as an empty file. Tests
// that must tell these apart ask QFile::exists() or list the folder.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held, as WriteOnly truncates. A failure to open is silent here and
// shows up later, when the test compares the bytes.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Lowers one of the image library's resource limits while it lives.
class LoweredExportLimit
{
public:
    LoweredExportLimit(MagickCore::ResourceType type, qint64 limit)
        : m_type(type)
    {
        // Comes before the limit is read and changed, because the library sets up its limits while
        // it initialises and would otherwise overwrite the lowered one.
        MagickAdapter::start();
        m_saved = MagickCore::GetMagickResourceLimit(type);
        MagickCore::SetMagickResourceLimit(type, MagickCore::MagickSizeType(limit));
    }
    // The limits hold for the whole process, so the old one is put back even when a failed check
    // returns early from a test. The object has to live until waitIdle() has returned, or the
    // export would run partly under the normal limit.
    ~LoweredExportLimit() { MagickCore::SetMagickResourceLimit(m_type, m_saved); }

private:
    MagickCore::ResourceType m_type;
    MagickCore::MagickSizeType m_saved = 0;
};

} // namespace

// Qt Test runs the private slots as tests and calls init() and cleanup() around every data row
// too, so a row starts with an empty folder, a new rig and default answers. The slots ending in
// _data supply the rows for the test of the same name.
class TestSceneExport : public QObject
{
    Q_OBJECT

    SettingsFixture settings;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ExportRig> rig;
    // The questions shown, by title, and how the export dialog is answered.
    QStringList questions;
    // Runs inside exportWithDialog(), while the locals of the calling test are alive, which is why
    // the tests can capture them by reference. An answer has to end with the dialog closed.
    std::function<void(ConfirmDialog*)> answerExport;
    // The text of the button clicked in an "Export warning" dialog. It must match a button that
    // the dialog has.
    QString answerWarning = QStringLiteral("Cancel");

    QString path(const QString& name) const { return dir->filePath(name); }

    // An empty list of items exports the whole scene. The title passed on is also what the hook
    // adds to questions, so expected lists start with "Export scene".
    void exportWithDialog(const QList<GraphicsItem*>& items = {}, const QString& sceneName = QStringLiteral("Scene"))
    {
        rig->exporter->exportSceneWithDialog(items, sceneName, Tr("MainWindow", "Export scene"));
        // A failure here returns from this helper alone: it is recorded, but the calling test
        // carries on with its next line.
        QVERIFY(rig->waitIdle());
    }

    static LineEdit* pathEdit(ConfirmDialog* dialog) { return dialog->contentWidget()->findChild<LineEdit*>(); }
    // Looks the box up by object name, "Width" or "Height", and gives null when no box has that
    // name.
    static SpinBox* spinBox(ConfirmDialog* dialog, const char* name)
    {
        return dialog->contentWidget()->findChild<SpinBox*>(QString::fromLatin1(name));
    }

    // Writes under the same name and group that the export dialog uses for its last path, so the
    // next dialog starts from this value.
    void storePath(const QString& value)
    {
        const std::unique_ptr<Setting> stored =
            Setting::create(QStringLiteral("ExportPath"), QString(), 0, true, QStringLiteral("ExportScene"));
        stored->setValue(value);
    }

private Q_SLOTS:
    void init()
    {
        // The settings are set up before the rig is built and taken down after it is gone, so they
        // are there for the rig's whole life.
        QVERIFY(settings.setUp(QStringLiteral("export.ini")));
        settings.startHandler();
        dir = std::make_unique<QTemporaryDir>();
        rig = std::make_unique<ExportRig>();
        // The item fills the scene rectangle exactly: an export at natural size is 100 × 60 and
        // red at every pixel.
        rig->addSolid(QRectF(0, 0, 100, 60), exportRed);
        rig->scene.restoreSceneRect(QRectF(0, 0, 100, 60));
        questions.clear();
        // By default both kinds of dialog are cancelled, so a test that opens one without setting
        // an answer writes nothing.
        answerExport = [](ConfirmDialog* dialog) { dialog->buttonByText(QStringLiteral("Cancel"))->click(); };
        answerWarning = QStringLiteral("Cancel");
        // Claims ConfirmDialogs alone. The file dialog behind the browse button is answered
        // through answerNextFileDialog() instead.
        ModalAnswerHook::set([this](QDialog* dialog) {
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            if (!confirm)
                return false;
            // The source text does not depend on the language in use. It is noted before the
            // click, because clicking "Export" can open a warning inside that click; the list then
            // reads in the order the dialogs appeared.
            questions << confirm->title().sourceText;
            if (confirm->title().sourceText == QLatin1String("Export warning"))
                confirm->buttonByText(answerWarning)->click();
            else
                answerExport(confirm);
            return true;
        });
    }

    void cleanup()
    {
        // Goes first, because the hook refers to this object and, in one test, to locals that no
        // longer exist by now. The rig follows before the folder it writes to is removed.
        ModalAnswerHook::set({});
        rig.reset();
        dir.reset();
        settings.tearDown();
    }

    // --- writing the file ---

    void pathWithoutSuffixGetsPngData()
    {
        // The name is kept as given and the data falls back to PNG. The dialog behaves differently
        // and adds the suffix, as typedPathGetsPngSuffix() checks.
        const QString target = path(QStringLiteral("picture"));
        rig->exporter->exportScene(target, -1, -1, {}, {});
        QVERIFY(rig->waitIdle());
        QVERIFY(fileBytes(target).startsWith(pngSignature));
        QImage written;
        // Naming the format keeps the loader from accepting data of another kind.
        QVERIFY(written.loadFromData(fileBytes(target), "PNG"));
        QCOMPARE(written.size(), QSize(100, 60));
        QVERIFY(sameColor(written.pixel(50, 30), exportRed));
        QVERIFY(rig->queuedErrors().isEmpty());
    }

    // A link at the chosen name is replaced by the picture; the file it points to keeps its bytes.
    void linkAtTheTargetIsReplaced()
    {
        // A second folder, so that anything written through the link, or beside the file it points
        // to, shows up in the listing at the end.
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath(QStringLiteral("notes.txt"));
        writeBytes(victim, originalBytes);
        const QString target = path(QStringLiteral("scene.png"));
        QVERIFY(QFile::link(victim, target));
        rig->exporter->exportScene(target, -1, -1, {}, {});
        QVERIFY(rig->waitIdle());
        QVERIFY(rig->queuedErrors().isEmpty());
        QVERIFY(!QFileInfo(target).isSymLink());
        QVERIFY(fileBytes(target).startsWith(pngSignature));
        QCOMPARE(fileBytes(victim), originalBytes);
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList { QStringLiteral("notes.txt") });
    }

    void failedWritingKeepsTheTarget_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("refuseCommit");
        // What the notice gives as the reason.
        QTest::addColumn<QString>("cause");
        // The two rows fail at different points: no encoder exists for the first suffix, so no
        // picture is produced, while the second produces one and is refused when it should replace
        // the target.
        QTest::newRow("encoding fails") << "scene.notaformat" << false << "imgwriteerr";
        QTest::newRow("commit fails") << "scene.png" << true << "filerr";
    }

    void failedWritingKeepsTheTarget()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, refuseCommit);
        QFETCH(QString, cause);
        // The exporter is given the address of this local, so the layer must stay alive until
        // waitIdle() has returned.
        RefusingLayer layer;
        if (refuseCommit)
            rig->exporter->setFileLayer(&layer);
        const QString target = path(fileName);
        writeBytes(target, originalBytes);
        rig->exporter->exportScene(target, -1, -1, {}, {});
        QVERIFY(rig->waitIdle());
        QCOMPARE(fileBytes(target), originalBytes);
        const QList<Error> errors = rig->queuedErrors();
        QCOMPARE(errors.size(), 1);
        // The queued error says that the export failed; the reason is nested as the first entry of
        // its details.
        QCOMPARE(errors.first().codeName(), QStringLiteral("sceneexperr"));
        QVERIFY(!errors.first().details().isEmpty());
        QCOMPARE(errors.first().details().first().codeName(), cause);
        // Nothing else is left beside the target.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList { fileName });
    }

    // The picture is in its place, but a crash of the system may still take it back: the export
    // succeeds and the notice of a save that was not confirmed says so.
    void unconfirmedExportIsNoticed()
    {
        UnconfirmedExportLayer layer;
        rig->exporter->setFileLayer(&layer);
        const QString target = path(QStringLiteral("scene.png"));
        const QString warning = QStringLiteral("%1 was saved, but the system could not confirm that it reached the "
                                               "disk: %2")
                                    .arg(target, qt_error_string(EIO));
        // The expected messages are registered before the export starts. Qt Test also fails the
        // test if one of them never arrives, so both the layer's warning and the exporter's own
        // are required.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Syncing the folder of .* failed")));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        rig->exporter->exportScene(target, -1, -1, {}, {});
        QVERIFY(rig->waitIdle());
        QVERIFY(rig->queuedErrors().isEmpty());
        QVERIFY(fileBytes(target).startsWith(pngSignature));
        // The toast may appear only after the export has finished, so this keeps processing events
        // until it is there or the wait times out.
        QTRY_VERIFY(rig->toasts.toast(QStringLiteral("saveWarning")));
        const QString shown = rig->toasts.toast(QStringLiteral("saveWarning"))->message()->text();
        // The label holds rich text, so the path and message are compared in their escaped form.
        // Other markup or text may stand in front of them.
        QVERIFY2(shown.endsWith(warning.toHtmlEscaped()), qPrintable(shown));
    }

    void namesAtTheEdges_data()
    {
        QTest::addColumn<QByteArray>("rawName");
        QTest::addColumn<bool>("written");
        // 251 letters and the 4 bytes of ".png" make 255, the longest name usual Linux file
        // systems take. A working file named by adding to the target's name would no longer fit.
        QTest::newRow("255 bytes") << QByteArray(251, 'n') + ".png" << true;
        // 125 characters of 2 bytes are 250, and ".jpeg" adds 5, again 255 bytes. The name has
        // just 130 characters, so a length counted in characters would give a different answer.
        QTest::newRow("255 bytes of two-byte characters")
            << QStringLiteral("\u00e9").repeated(125).toUtf8() + ".jpeg" << true;
        // Written as it reads, the name would become another one.
        QTest::newRow("bytes that are not UTF-8") << QByteArray("sc\xe8ne.png") << false;
    }

    void namesAtTheEdges()
    {
        QFETCH(QByteArray, rawName);
        QFETCH(bool, written);
        // Joined as raw bytes and decoded afterwards, the way a path from the system reaches the
        // program. Building it from a QString would lose the invalid byte before the test began.
        const QString target = QFile::decodeName(QFile::encodeName(dir->path()) + '/' + rawName);
        rig->exporter->exportScene(target, -1, -1, {}, {});
        QVERIFY(rig->waitIdle());
        const QList<Error> errors = rig->queuedErrors();
        // Hidden and system entries are listed as well, so that a working file left under a dotted
        // name is noticed.
        const QStringList entries = QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        if (written) {
            QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).toUntranslatedString()));
            QCOMPARE(entries, QStringList { QFileInfo(target).fileName() });
            QImage image;
            QVERIFY(image.loadFromData(fileBytes(target)));
            QCOMPARE(image.size(), QSize(100, 60));
        } else {
            QCOMPARE(entries, QStringList());
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors.first().toUntranslatedString().contains(QLatin1String("not valid UTF-8")),
                     qPrintable(errors.first().toUntranslatedString()));
        }
    }

    // Without the dialog (the command line), a size the format cannot hold is reported before
    // any rendering.
    void refusesBeforeRendering()
    {
        // 17000 pixels is more than the 16383 a side that WebP can hold.
        rig->addSolid(QRectF(0, 0, 17000, 60), exportGreen);
        rig->scene.restoreSceneRect(QRectF(0, 0, 17000, 60));
        std::atomic<int> renders { 0 };
        // The direct connection counts in whichever thread emits the signal, hence the atomic, and
        // no request can still be waiting in an event queue when the count is read.
        QObject::connect(rig->exporter, &ImageExporter::imageRenderRequested, rig->exporter,
                         [&renders] { ++renders; }, Qt::DirectConnection);
        const QString target = path(QStringLiteral("wide.webp"));
        rig->exporter->exportScene(target, -1, -1, {}, {});
        QVERIFY(rig->waitIdle());
        QCOMPARE(renders.load(), 0);
        QVERIFY(!QFile::exists(target));
        const QList<Error> errors = rig->queuedErrors();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().codeName(), QStringLiteral("sceneexperr"));
        QCOMPARE(errors.first().details().first().codeName(), QStringLiteral("imgsidetoolargeerr"));
    }

    void cancelledRenderWritesNothing()
    {
        // The handler runs in the window's thread while the emitting thread waits, so the job is
        // already cancelled when the exporter goes on. This kind of connection deadlocks if the
        // signal is emitted from the receiver's own thread.
        QObject::connect(
            rig->exporter, &ImageExporter::imageRenderRequested, &rig->window,
            [](int, LoadJob* job) { job->cancel(); }, Qt::BlockingQueuedConnection);
        const QString target = path(QStringLiteral("scene.png"));
        rig->exporter->exportScene(target, -1, -1, {}, {});
        QVERIFY(rig->waitIdle());
        QVERIFY(!QFile::exists(target));
        // Cancelling is the user's choice and not a failure, so nothing is reported.
        QVERIFY(rig->queuedErrors().isEmpty());
    }

    void unallocatableImageIsReported()
    {
        // Only a scene this large renders at 20000 × 20000: a render never enlarges.
        rig->addSolid(QRectF(0, 0, 20000, 20000), exportRed);
        rig->scene.restoreSceneRect(QRectF(0, 0, 20000, 20000));
        const QString target = path(QStringLiteral("huge.png"));
        {
            // 512 << 20 is 512 MiB. A picture of 20000 × 20000 needs about 1.6 GB at four bytes a
            // pixel, so its allocation must fail. The inner scope lifts the cap again before the
            // results are checked.
            AddressSpaceCap cap(qint64(512) << 20);
            if (!cap.active)
                QSKIP("The address space cannot be capped here");
            rig->exporter->exportScene(target, 20000, 20000, {}, {});
            QVERIFY(rig->waitIdle());
        }
        QVERIFY(!QFile::exists(target));
        const QList<Error> errors = rig->queuedErrors();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().codeName(), QStringLiteral("sceneexperr"));
        QCOMPARE(errors.first().details().first().codeName(), QStringLiteral("renderallocerr"));
    }

    // A side given as -1 alone is the one that keeps the scene's proportions at the other side;
    // both -1 ask for the scene's own size, which a render never enlarges.
    void commandLineSides_data()
    {
        QTest::addColumn<QSize>("sceneSize");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("expected");

        const QSize landscape(400, 300);
        const QSize portrait(300, 400);
        QTest::newRow("both natural") << landscape << -1 << -1 << QSize(400, 300);
        // The missing side follows from the proportions: 40 × 300 / 400 = 30.
        QTest::newRow("width alone") << landscape << 40 << -1 << QSize(40, 30);
        QTest::newRow("height alone") << landscape << -1 << 30 << QSize(40, 30);
        QTest::newRow("portrait, width alone") << portrait << 30 << -1 << QSize(30, 40);
        QTest::newRow("portrait, height alone") << portrait << -1 << 40 << QSize(30, 40);
        // Two given sides are a box to fit into, not a size to stretch to: the smaller scale, 40 /
        // 400, wins over 40 / 300 and gives 40 × 30.
        QTest::newRow("both given") << landscape << 40 << 40 << QSize(40, 30);
        QTest::newRow("width past the scene") << landscape << 800 << -1 << QSize(400, 300);
        // Every negative value counts as not given, not just -1: the width becomes 60 × 400 / 300
        // = 80.
        QTest::newRow("any negative side") << landscape << -5 << 60 << QSize(80, 60);
        // 40 × 300 / 401 is about 29.93, which must become 30 and not be cut to 29.
        QTest::newRow("proportion rounded") << QSize(401, 300) << 40 << -1 << QSize(40, 30);
    }

    void commandLineSides()
    {
        QFETCH(QSize, sceneSize);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QSize, expected);
        // Covers the red item from init(), and the scene rectangle set next decides the natural
        // size.
        rig->addSolid(QRectF(QPointF(0, 0), sceneSize), exportGreen);
        rig->scene.restoreSceneRect(QRectF(QPointF(0, 0), sceneSize));
        const QString target = path(QStringLiteral("sized.png"));
        rig->exporter->exportScene(target, width, height, {}, {});
        QVERIFY(rig->waitIdle());
        QVERIFY(rig->queuedErrors().isEmpty());
        QImage written;
        QVERIFY(written.loadFromData(fileBytes(target)));
        QCOMPARE(written.size(), expected);
    }

    // The writing shows its progress as the file grows and can be cancelled while it runs, on each
    // way a format is written: the file is then not there, or keeps what it held, and nothing is
    // left beside it.
    void cancelWhileWriting_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("existing");
        // Lowers the library's width limit to 50, far below the 2000 pixels of the picture, so the
        // file has to be written without it. The two tiff rows differ in this alone and so take
        // different ways.
        QTest::addColumn<bool>("libraryLimited");

        QTest::newRow("png") << "scene.png" << false << false;
        QTest::newRow("png over a file") << "scene.png" << true << false;
        QTest::newRow("jpeg") << "scene.jpg" << false << false;
        QTest::newRow("bmp past the library's limits") << "scene.bmp" << true << true;
        QTest::newRow("tiff past the library's limits") << "scene.tif" << false << true;
        QTest::newRow("tiff through the library") << "scene.tif" << false << false;
    }

    void cancelWhileWriting()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, existing);
        QFETCH(bool, libraryLimited);
        // Patches of colour, so that every format writes a file of many blocks.
        const quint32 seed = QRandomGenerator::global()->generate();
        // Printed so that a failing run can be repeated with the same colours.
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        // 6 rows of 8 patches, 48 in all, cover the 2000 × 1500 scene without gaps.
        for (int y = 0; y < 1500; y += 250) {
            for (int x = 0; x < 2000; x += 250)
                rig->addSolid(QRectF(x, y, 250, 250), QColor::fromRgb(random.generate() | 0xff000000u));
        }
        rig->scene.restoreSceneRect(QRectF(0, 0, 2000, 1500));
        const QString target = path(fileName);
        if (existing)
            writeBytes(target, originalBytes);
        QList<int> progress;
        // The exporting thread waits while the handler runs, so a cancel is in force before more
        // is written. It also means the list needs no lock.
        QObject::connect(
            rig->exporter, &BaseLoader::progressChanged, &rig->window,
            [&progress](int value, LoadJob* job) {
                // Other jobs report through the same signal; their values would spoil the list,
                // and cancelling them would stop the export before it writes.
                if (job->name != QLatin1String("Exporting scene"))
                    return;
                progress << value;
                // Cancelled halfway through, as the user does from the progress display.
                if (value >= 30)
                    job->cancel();
            },
            Qt::BlockingQueuedConnection);
        {
            // Stays null in rows without the limit. Otherwise it is released at the end of this
            // scope, after waitIdle(), so the whole export runs under the limit.
            std::unique_ptr<LoweredExportLimit> lowered;
            if (libraryLimited)
                lowered = std::make_unique<LoweredExportLimit>(MagickCore::WidthResource, 50);
            rig->exporter->exportScene(target, -1, -1, {}, {});
            QVERIFY(rig->waitIdle());
        }
        // Two values or more show that progress was reported along the way, and a last value below
        // 100 that the writing was stopped. A single jump to 100 would fail both checks.
        QVERIFY2(progress.size() >= 2, qPrintable(QString::number(progress.size())));
        QVERIFY2(progress.last() < 100, qPrintable(QString::number(progress.last())));
        QVERIFY(rig->queuedErrors().isEmpty());
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
                 existing ? QStringList { fileName } : QStringList());
        if (existing)
            QCOMPARE(fileBytes(target), originalBytes);
    }

    // --- the dialog ---

    void proposesAFreeName_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sceneName");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("free name") << QStringList() << "Scene.png" << "Scene" << "Scene.png";
        QTest::newRow("second export") << QStringList { "Scene.png" } << "Scene.png" << "Scene" << "Scene(1).png";
        // The number in the stored name is not carried on: counting restarts from "Scene", and as
        // "Scene.png" and "Scene(1).png" are taken, the proposal is "Scene(2).png".
        QTest::newRow("numbered name stored") << QStringList { "Scene.png", "Scene(1).png" } << "Scene(3).png"
                                              << "Scene" << "Scene(2).png";
        // A different scene brings its own name; the folder and suffix still come from the stored
        // path.
        QTest::newRow("another scene") << QStringList { "Scene.png" } << "Scene.png" << "Board" << "Board.png";
        QTest::newRow("suffix kept") << QStringList { "Scene.jpg" } << "Scene.jpg" << "Scene" << "Scene(1).jpg";
    }

    void proposesAFreeName()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, stored);
        QFETCH(QString, sceneName);
        QFETCH(QString, proposed);
        // The first dialog makes "Scene" the scene last exported.
        exportWithDialog({}, QStringLiteral("Scene"));
        for (const QString& name : existing)
            writeBytes(path(name), originalBytes);
        // Stored after the first dialog has closed, so nothing that dialog saves can replace it.
        storePath(path(stored));
        QString shown;
        answerExport = [&shown](ConfirmDialog* dialog) {
            shown = pathEdit(dialog)->text();
            dialog->buttonByText(QStringLiteral("Cancel"))->click();
        };
        exportWithDialog({}, sceneName);
        QCOMPARE(shown, path(proposed));
        // Proposing a name must not touch the files it was checked against.
        for (const QString& name : existing)
            QCOMPARE(fileBytes(path(name)), originalBytes);
    }

    void typedPathGetsPngSuffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("no suffix") << "picture";
        // The dots are dropped before the suffix is added, giving "picture.png" and not
        // "picture....png".
        QTest::newRow("trailing dots") << "picture...";
    }

    void typedPathGetsPngSuffix()
    {
        QFETCH(QString, typed);
        answerExport = [&](ConfirmDialog* dialog) {
            pathEdit(dialog)->setText(path(typed));
            dialog->buttonByText(QStringLiteral("Export"))->click();
        };
        exportWithDialog();
        const QString expected = path(QStringLiteral("picture.png"));
        QVERIFY(fileBytes(expected).startsWith(pngSignature));
        // Read back through a new Setting object: the path remembered is the completed one, not
        // the one typed.
        const std::unique_ptr<Setting> stored =
            Setting::create(QStringLiteral("ExportPath"), QString(), 0, true, QStringLiteral("ExportScene"));
        QCOMPARE(stored->stringValue(), expected);
        QCOMPARE(questions, QStringList { "Export scene" });
    }

    void widthAndHeightKeepTheRatio()
    {
        // Sets a ratio of 10 to 6. A width of 500 then gives a height of 500 × 0.6 = 300, and a
        // height of 150 gives a width of 150 / 0.6 = 250, so the boxes follow each other in both
        // directions.
        rig->scene.restoreSceneRect(QRectF(0, 0, 1000, 600));
        double height = 0;
        double width = 0;
        answerExport = [&](ConfirmDialog* dialog) {
            spinBox(dialog, "Width")->setValue(500);
            height = spinBox(dialog, "Height")->value();
            spinBox(dialog, "Height")->setValue(150);
            width = spinBox(dialog, "Width")->value();
            dialog->buttonByText(QStringLiteral("Cancel"))->click();
        };
        exportWithDialog();
        QCOMPARE(height, 300.0);
        QCOMPARE(width, 250.0);
    }

    void childrenOfferedForSelections_data()
    {
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("children");
        QTest::addColumn<bool>("noteDrawn");
        // The setting is off here and the child is drawn all the same, as it applies to selections
        // alone.
        QTest::newRow("whole scene") << false << false << true;
        QTest::newRow("selection with children") << true << true << true;
        QTest::newRow("selection without children") << true << false << false;
    }

    void childrenOfferedForSelections()
    {
        QFETCH(bool, selection);
        QFETCH(bool, children);
        QFETCH(bool, noteDrawn);
        const std::unique_ptr<Setting> childrenSetting =
            Setting::create(QStringLiteral("Children"), true, 0, false, QStringLiteral("ExportScene"));
        // Set before the dialog opens, since the dialog takes the choice from it.
        childrenSetting->setValue(children);
        GraphicsItem* image = rig->scene.graphicsItems().first();
        // Passing the red item as parent makes the green one its child. It lies wholly inside, so
        // the picture stays 100 × 60 with or without it.
        rig->addSolid(QRectF(10, 10, 20, 20), exportGreen, image);
        image->setSelected(true);
        qsizetype boxes = 0;
        answerExport = [&](ConfirmDialog* dialog) {
            boxes = dialog->contentWidget()->findChildren<CheckBox*>().size();
            pathEdit(dialog)->setText(path(QStringLiteral("selection.png")));
            dialog->buttonByText(QStringLiteral("Export"))->click();
        };
        exportWithDialog(selection ? QList<GraphicsItem*> { image } : QList<GraphicsItem*>());
        // "Background" and "Borders", and "Children" for a selection only.
        QCOMPARE(boxes, selection ? 3 : 2);
        QImage written;
        QVERIFY(written.loadFromData(fileBytes(path(QStringLiteral("selection.png"))), "PNG"));
        // The pixel (20, 20) lies within the child, which spans 10 to 30 on both axes: green if
        // the child was drawn, the parent's red if not. The pixel (60, 40) is outside it and red
        // either way.
        QCOMPARE(sameColor(written.pixel(20, 20), exportGreen), noteDrawn);
        QVERIFY(sameColor(written.pixel(60, 40), exportRed));
    }

    void replaceQuestionAfterHandEdits_data()
    {
        QTest::addColumn<bool>("browse");
        QTest::addColumn<bool>("editAfterBrowsing");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("written");
        const QString title = QStringLiteral("Export scene");
        const QString warning = QStringLiteral("Export warning");
        QTest::newRow("typed, replace") << false << false << "Replace" << QStringList { title, warning } << true;
        QTest::newRow("typed, cancel") << false << false << "Cancel" << QStringList { title, warning } << false;
        // The warning would be answered with "Cancel", so a written file proves that none was
        // shown after browsing to an existing file.
        QTest::newRow("browsed") << true << false << "Cancel" << QStringList { title } << true;
        // Editing the path by hand ends the agreement given by browsing, so the question comes
        // back for the new name.
        QTest::newRow("edited after browsing") << true << true << "Cancel" << QStringList { title, warning } << false;
    }

    void replaceQuestionAfterHandEdits()
    {
        QFETCH(bool, browse);
        QFETCH(bool, editAfterBrowsing);
        QFETCH(QString, warning);
        QFETCH(QStringList, expected);
        QFETCH(bool, written);
        const QString first = path(QStringLiteral("first.png"));
        const QString second = path(QStringLiteral("second.png"));
        writeBytes(first, originalBytes);
        writeBytes(second, originalBytes);
        const QString target = editAfterBrowsing ? second : first;
        answerWarning = warning;
        answerExport = [&](ConfirmDialog* dialog) {
            LineEdit* edit = pathEdit(dialog);
            if (browse) {
                // Prepared before the click below, which opens the file dialog.
                answerNextFileDialog([first](QFileDialog* files) {
                    // The export asks on its own; the file dialog's question would need a user.
                    files->setOption(QFileDialog::DontConfirmOverwrite);
                    files->selectFile(first);
                    // Called by name because QFileDialog makes accept() protected.
                    QMetaObject::invokeMethod(files, "accept");
                });
                edit->parentWidget()->findChild<QAbstractButton*>(QStringLiteral("browse"))->click();
                if (editAfterBrowsing)
                    edit->setText(second);
            } else {
                edit->setText(first);
            }
            dialog->buttonByText(QStringLiteral("Export"))->click();
            // The result is 1 once the export was accepted. After a cancelled warning the export
            // dialog is still open and has to be closed here.
            if (dialog->result() != 1)
                dialog->buttonByText(QStringLiteral("Cancel"))->click();
        };
        exportWithDialog();
        QCOMPARE(questions, expected);
        QCOMPARE(fileBytes(target).startsWith(pngSignature), written);
        if (!written)
            QCOMPARE(fileBytes(target), originalBytes);
    }

    void writesEverySizeOffered_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("png") << "large.png";
        QTest::newRow("jpeg") << "large.jpg";
        QTest::newRow("bmp") << "large.bmp";
    }

    // The image library takes no picture wider than the system allows (lowered here, as a small
    // policy would); the size the dialog proposes is written all the same, in each format the
    // file dialog offers.
    void writesEverySizeOffered()
    {
        QFETCH(QString, name);
        const QString target = path(name);
        answerExport = [&](ConfirmDialog* dialog) {
            pathEdit(dialog)->setText(target);
            dialog->buttonByText(QStringLiteral("Export"))->click();
        };
        {
            // The picture is 100 pixels wide, twice the limit. exportWithDialog() waits for the
            // export, so the limit holds until the file is written.
            LoweredExportLimit lowered(MagickCore::WidthResource, 50);
            exportWithDialog();
        }
        QCOMPARE(questions, QStringList { "Export scene" });
        QVERIFY2(rig->queuedErrors().isEmpty(), qPrintable(rig->queuedErrors().value(0).toUntranslatedString()));
        QImage written;
        QVERIFY(written.loadFromData(fileBytes(target)));
        QCOMPARE(written.size(), QSize(100, 60));
        // The wider tolerance allows for the losses of JPEG.
        QVERIFY(sameColor(written.pixel(50, 30), exportRed, 16));
    }

    // A size the chosen format cannot hold is refused with the reason while the dialog stays open,
    // before anything renders; a smaller one is then written.
    void refusesASizeTheFormatCannotHold()
    {
        rig->addSolid(QRectF(0, 0, 17000, 60), exportGreen);
        rig->scene.restoreSceneRect(QRectF(0, 0, 17000, 60));
        const QString target = path(QStringLiteral("wide.webp"));
        QString notice;
        int proposedWidth = 0;
        bool openAfterRefusal = false;
        answerWarning = QStringLiteral("OK");
        // Replaces the hook from init(), because this test also reads the warning's text and
        // presses "Export" twice in the same dialog.
        ModalAnswerHook::set([&](QDialog* shown) {
            auto* confirm = qobject_cast<ConfirmDialog*>(shown);
            if (!confirm)
                return false;
            questions << confirm->title().sourceText;
            if (confirm->title().sourceText == QLatin1String("Export warning")) {
                for (const QLabel* label : confirm->findChildren<QLabel*>())
                    notice += label->text();
                confirm->buttonByText(QStringLiteral("OK"))->click();
                return true;
            }
            pathEdit(confirm)->setText(target);
            // Read after the WebP path is entered: the proposed width stays that of the scene and
            // is not reduced to fit the format.
            proposedWidth = int(spinBox(confirm, "Width")->value());
            // The warning opens within this click and calls the hook again, so by the next line it
            // has been answered and the result tells whether the export dialog stayed open.
            confirm->buttonByText(QStringLiteral("Export"))->click();
            openAfterRefusal = confirm->result() != 1;
            // A tenth of the width brings the height from 60 to 6 and fits the format, so the
            // second click goes through without another warning.
            spinBox(confirm, "Width")->setValue(1700);
            confirm->buttonByText(QStringLiteral("Export"))->click();
            return true;
        });
        exportWithDialog();
        QCOMPARE(proposedWidth, 17000);
        QVERIFY(openAfterRefusal);
        QCOMPARE(questions, (QStringList { "Export scene", "Export warning" }));
        QVERIFY2(notice.contains(QLatin1String("WEBP files hold at most 16383 pixels a side.")), qPrintable(notice));
        QImage written;
        QVERIFY(written.loadFromData(fileBytes(target)));
        QCOMPARE(written.size(), QSize(1700, 6));
    }

    void clearedSceneShowsNothing()
    {
        rig->scene.clearScene();
        QVERIFY(rig->scene.isCleared());
        // Nothing is left to export, so no dialog may open; the hook would have added its title to
        // questions.
        exportWithDialog();
        QVERIFY(questions.isEmpty());
    }
};

// Supplies a main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestSceneExport)
#include "tst_sceneexport.moc"
