/*
 * Exercises the image export settings page on its own and inside the export dialog, with real
 * widgets, stored settings and files written to a temporary folder. Tests write the ExportImages
 * settings first, then build the page or open the dialog, and afterwards check widgets, stored
 * values or the files on disk. Modal dialogs block the calling code, so whatever answers them must
 * be in place before the call that opens them: a hook for confirm dialogs, a timer or a one-time
 * answer for folder dialogs.
 */
#include "../tools/helper_FileDialogAnswer.h"
#include "helper_CacheFixture.h"
#include "helper_ExportRig.h"

#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "export/ImageExportSettingsWidget.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "resources/ApplicationResources.h"
#include "widgets/CheckBox.h"
#include "widgets/ComboBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/LineEdit.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/RichTextLabel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace {

// Rejects every folder or file dialog that comes up while it lives, counting them.
class PageDialogWatcher
{
public:
    // The zero interval makes the timer fire whenever an event loop is idle, including the nested
    // loop a modal dialog runs. That is how a dialog can be rejected while the call that opened it
    // is still blocked.
    PageDialogWatcher()
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Other modal widgets fail the cast and are left alone. A rejected dialog is hidden,
            // so a later tick does not count it twice.
            if (dialog && dialog->isVisible()) {
                ++shown;
                dialog->reject();
            }
        });
        timer.start();
    }
    int shown = 0;

private:
    QTimer timer;
};

// The page's defaults, so that a stored value equal to a default is kept out of the file as the
// page itself would.
QVariant exportImagesDefault(const char* name)
{
    // Names without a branch here get "%0", which suits NameOverride. A new setting with another
    // default needs its own branch.
    const QString key = QString::fromLatin1(name);
    if (key == QLatin1String("ExportPath"))
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (key == QLatin1String("Format"))
        return QStringLiteral("Original");
    if (key == QLatin1String("ExportCropping"))
        return true;
    return QStringLiteral("%0");
}

QString pageTemplateRefusal(const QString& nameTemplate)
{
    // A single arg() call fills the one placeholder, so a "%1" inside the template itself
    // survives: "../dlgesc_%1" is quoted unchanged. A second chained arg() would replace it.
    return QStringLiteral("The naming template \"%1\" can not be used: it must name a file inside the chosen folder, "
                          "so it may not contain \"/\" or \"\\\", nor be \".\" or \"..\".")
        .arg(nameTemplate);
}

// Writes through a short-lived Setting, so call it before building the page that is to start from
// the value.
void storeExportImagesSetting(const char* name, const QVariant& value)
{
    const std::unique_ptr<Setting> setting =
        Setting::create(QString::fromLatin1(name), exportImagesDefault(name), 0, false, QStringLiteral("ExportImages"));
    setting->setValue(value);
}

// Gives back defaultValue when nothing is stored, so a caller that must tell a stored value from a
// missing one passes a default that differs from what it expects.
QVariant storedExportImagesSetting(const char* name, const QVariant& defaultValue)
{
    const std::unique_ptr<Setting> setting =
        Setting::create(QString::fromLatin1(name), defaultValue, 0, false, QStringLiteral("ExportImages"));
    return setting->value();
}

} // namespace

// Qt Test runs init() and cleanup() around every data row, so each row gets new fixtures. The
// _data functions run before init() and can not use the members it creates.
class TestImageExportPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<CacheFixture> cache;
    // The dialogs' frames register their actions.
    ActionHandler* actions = nullptr;
    // Holds a pointer to the cache's serializer, so it must be destroyed before the cache.
    std::unique_ptr<ExportRig> rig;
    std::unique_ptr<QTemporaryDir> dir;
    // A subfolder of the temporary folder, so that a file escaping with "../" still lands where
    // the tests can find it and where it is removed with the rest.
    QString out;
    // The titles of the questions shown, and whether the export dialog is confirmed.
    QStringList questions;
    // Read by the hook when the dialog comes up, so a test sets it before starting the export.
    bool confirmExport = true;

    // The width doubles as the item's id and as the mark by which a written file is recognised, so
    // images within one test need different widths.
    GraphicsImageItem* addImage(const QString& name, int width)
    {
        ImageData data;
        data.format = QStringLiteral("PNG");
        data.data = Fixtures::gradientPng(width, 6);
        auto* item = new GraphicsImageItem(name);
        item->setId(width);
        item->setImage(cache->images->cacheImage(data, {}, DecodeContext()).value());
        rig->scene.addItem(item, false);
        return item;
    }

private Q_SLOTS:
    void init()
    {
        // The order matters: the rig takes the address of the cache's serializer, and the action
        // handler must be in place before anything that registers actions.
        cache = std::make_unique<CacheFixture>();
        actions = new ActionHandler(qApp);
        ActionHandler::setInstance(actions);
        rig = std::make_unique<ExportRig>(false, &cache->serializer);
        dir = std::make_unique<QTemporaryDir>();
        out = dir->filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
        questions.clear();
        confirmExport = true;
        // Answers confirm dialogs by clicking a real button and returns false for other dialogs,
        // which leaves folder dialogs to the test. Titles are recorded as source text, so the
        // comparison does not depend on a translation.
        ModalAnswerHook::set([this](QDialog* dialog) {
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            if (!confirm)
                return false;
            questions << confirm->title().sourceText;
            confirm->buttonByText(confirmExport ? QStringLiteral("Export") : QStringLiteral("Cancel"))->click();
            return true;
        });
    }

    void cleanup()
    {
        // The hook goes first because it holds references: to this object, or to the locals of a
        // test that put in its own hook and has already returned.
        ModalAnswerHook::set({});
        rig.reset();
        // The instance is cleared before the handler is deleted, so that no dangling pointer stays
        // behind. The handler is a child of qApp and would otherwise live until the program ends.
        ActionHandler::setInstance(nullptr);
        delete actions;
        actions = nullptr;
        cache.reset();
        dir.reset();
    }

    // --- the page ---

    void namingExample_data()
    {
        // An index into the preset box, or -1 to type the text of the next column instead. The
        // format column is likewise an index: 0 keeps the original format, 1 is PNG, 2 JPG and 3
        // BMP.
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("expectedTemplate");
        QTest::addColumn<QString>("expected");

        // Shows the placeholders at work: "%2" becomes the padded number "01" and "%0" the image's
        // name. In the next row "%1" is the unpadded number and "%3" the scene's name.
        QTest::newRow("numbered, original") << 1 << "" << 0 << "%2 - %0" << "01 - Image.png";
        QTest::newRow("scene name, jpg") << 2 << "" << 2 << "%1 - %3" << "1 - Scene.jpg";
        // An empty template falls back to the image's name in the example, yet the field and the
        // stored setting stay empty.
        QTest::newRow("empty template, bmp") << -1 << "" << 3 << "" << "Image.bmp";
        QTest::newRow("name twice") << -1 << "%0%0" << 1 << "%0%0" << "ImageImage.png";
        // No example of a file that would not be in the folder: the reason instead.
        QTest::newRow("leaving the folder") << -1 << "../dlgesc_%1" << 1 << "../dlgesc_%1"
                                            << pageTemplateRefusal(QStringLiteral("../dlgesc_%1"));
    }

    void namingExample()
    {
        QFETCH(int, preset);
        QFETCH(QString, typed);
        QFETCH(int, format);
        QFETCH(QString, expectedTemplate);
        QFETCH(QString, expected);

        ImageExportSettingsWidget page(&rig->platform);
        QCOMPARE(page.namingPreview()->text(), QStringLiteral("Image.png"));
        // Steps down from entry 0 as a user would, so format 2 takes two key presses and passes
        // through entry 1.
        for (int i = 0; i < format; ++i)
            QTest::keyClick(page.formatBox(), Qt::Key_Down);
        QCOMPARE(page.formatBox()->currentIndex(), format);
        if (preset >= 0) {
            auto* presets = page.findChild<QComboBox*>(QStringLiteral("namingPresets"));
            QVERIFY(presets);
            QCOMPARE(presets->parentWidget(), page.namingEdit()->parentWidget());
            // Choosing the entry already shown still writes its template.
            presets->setCurrentIndex(preset);
            // Qt emits activated() for a choice made by the user and not for setCurrentIndex(), so
            // the test has to emit it.
            Q_EMIT presets->activated(preset);
        } else {
            page.namingEdit()->setText(typed);
        }
        QCOMPARE(page.namingEdit()->text(), expectedTemplate);
        QCOMPARE(page.namingPreview()->text(), expected);
        // The template is stored as typed even when it is refused: the "../dlgesc_%1" row expects
        // it here as well.
        QCOMPARE(storedExportImagesSetting("NameOverride", QStringLiteral("%0")).toString(), expectedTemplate);
    }

    // The example reads in the page's language: no English word is left in it in any catalogue
    // but the source language's, whose words it keeps.
    void namingExampleIsTranslated_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("expected");

        QTest::newRow("simplified Chinese") << "chinese_simplified" << "01 - \u56fe\u7247 \u573a\u666f.png";
        QTest::newRow("traditional Chinese") << "chinese_traditional" << "01 - \u5716\u7247 \u5834\u666f.png";
        QTest::newRow("Japanese") << "japanese" << "01 - \u753b\u50cf \u30b7\u30fc\u30f3.png";
        QTest::newRow("Korean") << "korean" << "01 - \uc774\ubbf8\uc9c0 \uc7a5\uba74.png";
        QTest::newRow("French") << "french" << "01 - Image Sc\u00e8ne.png";
        QTest::newRow("Spanish") << "spanish_latam" << "01 - Imagen Escena.png";
        QTest::newRow("English") << "english" << "01 - Image Scene.png";
    }

    void namingExampleIsTranslated()
    {
        QFETCH(QString, catalogue);
        QFETCH(QString, expected);
        registerApplicationResources();
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/%1.qm").arg(catalogue)));
        QCoreApplication::installTranslator(&translator);
        ImageExportSettingsWidget page(&rig->platform);
        page.namingEdit()->setText(QStringLiteral("%2 - %0 %3"));
        // Copied while the translator is installed, so that removing it can not change the text
        // being compared.
        const QString shown = page.namingPreview()->text();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(shown, expected);
    }

    void originalFormatTurnsCroppingOff_data()
    {
        QTest::addColumn<bool>("stored");

        QTest::newRow("stored on") << true;
        QTest::newRow("stored off") << false;
    }

    void originalFormatTurnsCroppingOff()
    {
        QFETCH(bool, stored);

        storeExportImagesSetting("Format", QStringLiteral("PNG"));
        // The row that stores false shows that the box later returns to the stored choice and is
        // not simply switched on again.
        storeExportImagesSetting("ExportCropping", stored);
        ImageExportSettingsWidget page(&rig->platform);
        QCOMPARE(page.croppingBox()->isChecked(), stored);
        QVERIFY(page.croppingBox()->isEnabled());

        page.formatBox()->setCurrentIndex(0);
        QVERIFY(!page.croppingBox()->isChecked());
        QVERIFY(!page.croppingBox()->isEnabled());
        QVERIFY(!page.croppingBox()->toolTip().isEmpty());
        // Unchecking the box for the original format must not overwrite the user's choice. With
        // true as the default, the row that stored false passes only if false is still in the
        // settings.
        QCOMPARE(storedExportImagesSetting("ExportCropping", true).toBool(), stored);

        page.formatBox()->setCurrentIndex(2);
        QCOMPARE(page.croppingBox()->isChecked(), stored);
        QVERIFY(page.croppingBox()->isEnabled());
        QVERIFY(page.croppingBox()->toolTip().isEmpty());
    }

    void missingFolderIsAskedFor_data()
    {
        QTest::addColumn<bool>("choose");

        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }

    void missingFolderIsAskedFor()
    {
        QFETCH(bool, choose);

        const QString deleted = dir->filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkpath(deleted));
        storeExportImagesSetting("ExportPath", deleted);
        storeExportImagesSetting("Format", QStringLiteral("JPG"));
        // Deleted after its path was stored, so the page starts with a folder that no longer
        // exists.
        QVERIFY(QDir(deleted).removeRecursively());

        ImageExportSettingsWidget page(&rig->platform);
        bool asked = false;
        // Must be armed before exportSettings(), which opens the folder dialog and returns after
        // it has closed.
        answerNextFileDialog([&](QFileDialog* dialog) {
            asked = true;
            QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
            if (choose) {
                dialog->setDirectory(out);
                // QFileDialog::accept() is protected, while the one in QDialog is public. The call
                // is virtual and still runs the file dialog's own version.
                static_cast<QDialog*>(dialog)->accept();
            } else {
                dialog->reject();
            }
        });
        const ImageExporter::ExportSettings settings = page.exportSettings();
        QVERIFY(asked);
        QCOMPARE(settings.valid, choose);
        if (choose) {
            QCOMPARE(QDir(settings.exportPath), QDir(out));
            QCOMPARE(settings.format, QStringLiteral("JPG"));
            QCOMPARE(QDir(storedExportImagesSetting("ExportPath", QString()).toString()), QDir(out));
        } else {
            QVERIFY(settings.exportPath.isEmpty());
            QVERIFY(settings.format.isEmpty());
            // Cancelling leaves the old path stored, although the returned settings are empty.
            QCOMPARE(storedExportImagesSetting("ExportPath", QString()).toString(), deleted);
        }
    }

    void typingAFolderAsksNothing()
    {
        storeExportImagesSetting("ExportPath", out);
        ImageExportSettingsWidget page(&rig->platform);
        QList<ImageExporter::ExportSettings> changes;
        connect(&page, &ImageExportSettingsWidget::settingsChanged, this,
                [&changes](const ImageExporter::ExportSettings& settings) { changes << settings; });
        PageDialogWatcher watcher;
        QTest::keyClicks(page.pathEdit(), QStringLiteral("/sub"));
        // Gives the watcher's timer a chance to fire, so that a dialog opened by the typing would
        // be counted.
        QCoreApplication::processEvents();
        QCOMPARE(watcher.shown, 0);
        // One change for each of the four characters in "/sub". The last path names a folder that
        // does not exist, so it is reported as invalid, but without a question.
        QCOMPARE(changes.size(), 4);
        QVERIFY(!changes.last().valid);
        QCOMPARE(changes.last().exportPath, out + QStringLiteral("/sub"));
    }

    // --- the dialog ---

    void dialogExportsTheImages()
    {
        storeExportImagesSetting("ExportPath", out);
        storeExportImagesSetting("Format", QStringLiteral("PNG"));
        storeExportImagesSetting("NameOverride", QStringLiteral("%1 - %3"));
        GraphicsImageItem* first = addImage(QStringLiteral("a"), 10);
        GraphicsImageItem* second = addImage(QStringLiteral("b"), 11);
        // Not an image, so it must get neither a file nor a number: exactly two files are
        // expected.
        rig->addSolid(QRectF(0, 0, 5, 5), Qt::red);

        rig->exporter->exportImagesWithDialog(rig->scene.graphicsItems(), QStringLiteral("Board"));
        // The files are written by a job that may outlast the call, so the folder is read once the
        // rig is idle.
        QVERIFY(rig->waitIdle());
        QCOMPARE(questions, QStringList { "Export images" });
        QCOMPARE(QDir(out).entryList(QDir::Files, QDir::Name), (QStringList { "1 - Board.png", "2 - Board.png" }));
        // Stacking order decides the numbers.
        QImage written(out + QStringLiteral("/1 - Board.png"));
        QCOMPARE(written.width(), first->size().width());
        QImage later(out + QStringLiteral("/2 - Board.png"));
        QCOMPARE(later.width(), second->size().width());
    }

    // The dialog says why and exports nothing; it stays open, and a mended template exports into
    // the folder.
    void dialogRefusesATemplateThatLeavesTheFolder_data()
    {
        QTest::addColumn<QString>("nameTemplate");
        QTest::addColumn<bool>("mend");

        QTest::newRow("beside the folder, then mended") << "../dlgesc_%1" << true;
        QTest::newRow("subfolder, cancelled") << "sub/x_%1" << false;
        // The temporary folder does not exist yet when the rows are built, so "{root}" holds its
        // place until the test runs.
        QTest::newRow("absolute, cancelled") << "{root}/x_%1" << false;
    }

    void dialogRefusesATemplateThatLeavesTheFolder()
    {
        QFETCH(QString, nameTemplate);
        QFETCH(bool, mend);

        nameTemplate.replace(QLatin1String("{root}"), dir->path());
        storeExportImagesSetting("ExportPath", out);
        storeExportImagesSetting("Format", QStringLiteral("PNG"));
        // The subfolder exists, so the "sub/x_%1" row is refused for its template and not for a
        // missing folder.
        QVERIFY(QDir(out).mkpath(QStringLiteral("sub")));
        addImage(QStringLiteral("a"), 10);
        addImage(QStringLiteral("b"), 11);

        QStringList notices;
        bool markedWhileTyped = false;
        bool openAfterRefusal = false;
        // Replaces the hook from init() and answers both dialogs: the warning is noted and closed,
        // and the export dialog gets the bad template, then a mended one or a cancel.
        ModalAnswerHook::set([&](QDialog* dialog) {
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            if (!confirm)
                return false;
            if (confirm->title().sourceText == QLatin1String("Export warning")) {
                auto* label = confirm->findChild<RichTextLabel*>();
                // The label's text is reduced from HTML to plain text to match the expected
                // sentence. A missing label gives an empty string, which fails the comparison
                // below instead of crashing.
                notices << (label ? QTextDocumentFragment::fromHtml(label->rawText()).toPlainText() : QString());
                confirm->buttonByText(QStringLiteral("OK"))->click();
                return true;
            }
            auto* page = confirm->findChild<ImageExportSettingsWidget*>();
            if (!page)
                return false;
            page->namingEdit()->setText(nameTemplate);
            markedWhileTyped = page->namingEdit()->hasError()
                && page->namingPreview()->text() == pageTemplateRefusal(nameTemplate);
            confirm->buttonByText(QStringLiteral("Export"))->click();
            // QDialog's result is 0 until the dialog finishes with another code, so 0 right after
            // the click means that Export was not accepted.
            openAfterRefusal = confirm->result() == 0;
            if (mend) {
                page->namingEdit()->setText(QStringLiteral("x_%1"));
                confirm->buttonByText(QStringLiteral("Export"))->click();
            } else {
                confirm->buttonByText(QStringLiteral("Cancel"))->click();
            }
            return true;
        });
        const int sessions = rig->scheduler.loadSessionCount();
        rig->exporter->exportImagesWithDialog(rig->scene.graphicsItems(), QStringLiteral("Board"));
        QVERIFY(rig->waitIdle());
        QCOMPARE(notices, QStringList { pageTemplateRefusal(nameTemplate) });
        QVERIFY(markedWhileTyped);
        QVERIFY(openAfterRefusal);
        QStringList written;
        // Searches the whole temporary folder, hidden files included. Paths are taken relative to
        // the export folder, so a stray file would show up as "../dlgesc_1.png" beside or instead
        // of "x_1.png".
        QDirIterator files(dir->path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext())
            written << QDir(out).relativeFilePath(files.next());
        written.sort();
        QCOMPARE(written, mend ? (QStringList { "x_1.png", "x_2.png" }) : QStringList());
        // A refused and then cancelled export must not even have begun to load images.
        if (!mend)
            QCOMPARE(rig->scheduler.loadSessionCount(), sessions);
    }

    void dialogEndsWithoutAJob_data()
    {
        QTest::addColumn<bool>("withImage");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("expectedQuestions");

        QTest::newRow("no image in the selection") << false << true << QStringList();
        QTest::newRow("dialog cancelled") << true << false << QStringList { "Export images" };
        // The dialog is confirmed, but the empty stored path makes the export ask for a folder,
        // and the watcher rejects that question.
        QTest::newRow("folder dialog cancelled") << true << true << QStringList { "Export images" };
    }

    void dialogEndsWithoutAJob()
    {
        QFETCH(bool, withImage);
        QFETCH(bool, confirm);
        QFETCH(QStringList, expectedQuestions);

        storeExportImagesSetting("ExportPath", QString());
        confirmExport = confirm;
        QList<GraphicsItem*> items { rig->addSolid(QRectF(0, 0, 5, 5), Qt::red) };
        if (withImage)
            items << addImage(QStringLiteral("a"), 10);
        // Created before the export because the call blocks while its dialogs are open. The hook
        // handles the confirm dialog, the watcher the folder dialog.
        PageDialogWatcher watcher;
        const int sessions = rig->scheduler.loadSessionCount();
        rig->exporter->exportImagesWithDialog(items, QStringLiteral("Board"));
        QCOMPARE(questions, expectedQuestions);
        QCOMPARE(watcher.shown, withImage && confirm ? 1 : 0);
        QVERIFY(!rig->scheduler.isLoading());
        // The count also catches a session that started and had already ended, which isLoading()
        // alone would miss.
        QCOMPARE(rig->scheduler.loadSessionCount(), sessions);
    }
};

// Supplies main() with an application object, which the widgets need, and runs the private slots.
// The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestImageExportPage)
#include "tst_imageexportpage.moc"
