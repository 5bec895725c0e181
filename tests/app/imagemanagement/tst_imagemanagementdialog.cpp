/*
 * Drives the image management dialog on its own, with no handler behind it, and checks what it
 * reports and when it lets the user apply. A test usually writes choices into the shared settings
 * store, builds a dialog that picks them up, feeds it a made-up list of changes through
 * setPreview(), then looks at options(), the Apply button and the signals. Settings, parent widget
 * and platform handler are rebuilt around each test, while the temporary folder serves the whole
 * run. Modal questions are answered by a hook, so that no test blocks on a person.
 */
#include "helper_ManageImagesRig.h"

#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "imagemanagement/ImageManagementDialog.h"
#include "imagemanagement/ImageManagementPreview.h"
#include "imagemanagement/ManageSettingsGroup.h"
#include "images/GraphicsImageItem.h"
#include "settingsui/CustomizeSettings.h"
#include "tools/PlatformHandler.h"
#include "widgets/CheckBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/LineEdit.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/RichTextLabel.h"
#include "widgets/SpinBox.h"

#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace ImageManagement;

namespace {

// Stores a value under "ManageImages/<name>" as the dialog's own setting would.
void storeManageSetting(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    // The temporary object is gone when the function returns; what remains is the value under its
    // name and group, which is how a dialog built afterwards comes to see it. The group must be
    // the one the dialog uses, or the value goes unnoticed.
    Setting setting(name, defaultValue, 0, false, QStringLiteral("ManageImages"));
    setting.setValue(value);
}

} // namespace

class TestImageManagementDialog : public QObject
{
    Q_OBJECT

private:
    // These three are made anew by init() and dropped by cleanup(). The platform handler is given
    // the parent widget as a raw pointer, so the parent has to outlive it.
    std::unique_ptr<ManageImagesRig> rig;
    std::unique_ptr<QWidget> parent;
    std::unique_ptr<PlatformHandler> platform;
    // Lives as long as the test object, not just one test, so a file written by one data row is
    // still there for the next. The tests count on nothing named "nowhere" ever being created in
    // it.
    QTemporaryDir folder;

    // Usable only between init() and cleanup(), since it dereferences the platform handler.
    // Callers keep the result in a local variable, so the dialog is destroyed when the test
    // function ends, before cleanup() takes the platform handler away.
    std::unique_ptr<ImageManagementDialog> makeDialog()
    {
        return std::make_unique<ImageManagementDialog>(nullptr, *platform);
    }

    // Builds one change per picture, with three items in each: the added image and two twins of
    // it. A count of 2 thus gives 2 changes holding 6 items, which lets a test tell a count of
    // pictures from a count of items. A count of 0 gives an empty list, the case where Apply has
    // nothing to do.
    QList<ImageChange> someChanges(int count)
    {
        QList<ImageChange> changes;
        for (int i = 0; i < count; ++i) {
            GraphicsImageItem* item = rig->addImage({});
            ImageChange change;
            change.name = QStringLiteral("image %1").arg(i);
            change.imageId = item->imageHandle().resourceId();
            // The first picture is shown by three items: the question counts pictures.
            change.items = { item, rig->addTwin(item), rig->addTwin(item) };
            change.format = QStringLiteral("JPG");
            changes.append(change);
        }
        return changes;
    }

private Q_SLOTS:
    // Runs once, before the first init(), so the global action handler is in place for every
    // dialog. Its parent is the application object, which deletes it at exit.
    void initTestCase() { ActionHandler::setInstance(new ActionHandler(qApp)); }

    void init()
    {
        // The parent comes before the platform handler, which takes its pointer.
        rig = std::make_unique<ManageImagesRig>();
        parent = std::make_unique<QWidget>();
        platform = std::make_unique<PlatformHandler>(parent.get());
    }
    void cleanup()
    {
        // The hook goes first because a test's answer may capture local variables by reference, as
        // confirmation() does. Those are gone once the test function has returned, early or not,
        // so a question asked later must not reach that answer.
        ModalAnswerHook::set({});
        platform.reset();
        parent.reset();
        rig.reset();
    }

    // A group that is off reports no change of its kind; the values of its settings stay.
    void optionsFollowTheGroups()
    {
        // Each value stored here differs from the default passed beside it, so finding it in the
        // options proves that it was read from the settings. No group is switched on yet.
        storeManageSetting(QStringLiteral("Downscale"), QVariant::fromValue(DownscaleMode::Unscale),
                           QVariant::fromValue(DownscaleMode::Downscale));
        storeManageSetting(QStringLiteral("DownscaleMaxWidth"), 1234, 2000);
        storeManageSetting(QStringLiteral("Format"), QStringLiteral("BMP"), QStringLiteral("Optimal"));
        storeManageSetting(QStringLiteral("DiscardCrop"), true, false);
        storeManageSetting(QStringLiteral("Link"), QVariant::fromValue(LinkMode::Embed),
                           QVariant::fromValue(LinkMode::Relink));
        storeManageSetting(QStringLiteral("ExportPath"), folder.path(), QString());
        storeManageSetting(QStringLiteral("NameOverride"), QStringLiteral("%1_%0"), QStringLiteral("%0"));
        storeManageSetting(QStringLiteral("ReplaceExisting"), true, false);

        auto dialog = makeDialog();
        Options options = dialog->options();
        // Unscale and Embed are stored, yet both modes read None because their groups are off. The
        // plain values below come through regardless.
        QCOMPARE(options.downscaleMode, DownscaleMode::None);
        QCOMPARE(options.optimize, false);
        QCOMPARE(options.linkMode, LinkMode::None);
        // Only the width was stored; the height of 2000 is the default.
        QCOMPARE(options.downscaleMaxSize, QSize(1234, 2000));
        QCOMPARE(options.format, QStringLiteral("BMP"));
        QCOMPARE(options.discardCrop, true);
        QCOMPARE(options.exportPath, folder.path());
        QCOMPARE(options.nameOverride, QStringLiteral("%1_%0"));
        QCOMPARE(options.replaceExisting, true);
        // The dialog leaves the scene name empty; it is not something the user chooses here.
        QVERIFY(options.sceneName.isEmpty());

        // Switching the groups on must bring back the stored Unscale and Embed without anything
        // else being set again. This is what shows that an off group masks its mode and does not
        // overwrite it.
        for (ManageSettingsGroup* group : dialog->groups())
            group->checkBox()->setChecked(true);
        options = dialog->options();
        QCOMPARE(options.downscaleMode, DownscaleMode::Unscale);
        QCOMPARE(options.optimize, true);
        QCOMPARE(options.linkMode, LinkMode::Embed);
        for (ManageSettingsGroup* group : dialog->groups())
            QVERIFY(group->settings()->isEnabled());
    }

    // Apply needs at least one listed image and, with the location group on, an existing folder.
    void applyEnabled_data()
    {
        // The path column holds a placeholder that applyEnabled() swaps for a real path. The embed
        // row is there to pin down that a missing folder blocks Apply whatever the link mode,
        // unlike the naming template, which is ignored while embedding.
        QTest::addColumn<int>("changes");
        QTest::addColumn<bool>("locationOn");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("link");
        QTest::addColumn<bool>("enabled");

        const int relink = int(LinkMode::Relink);
        const int embed = int(LinkMode::Embed);
        QTest::newRow("no rows") << 0 << false << "{folder}" << relink << false;
        QTest::newRow("rows, location off, folder missing") << 1 << false << "{missing}" << relink << true;
        QTest::newRow("rows, folder exists") << 1 << true << "{folder}" << relink << true;
        QTest::newRow("rows, folder missing") << 1 << true << "{missing}" << relink << false;
        QTest::newRow("rows, folder missing under embed") << 1 << true << "{missing}" << embed << false;
        QTest::newRow("rows, a file for a folder") << 1 << true << "{file}" << relink << false;
        QTest::newRow("no rows, folder missing") << 0 << true << "{missing}" << relink << false;
    }
    void applyEnabled()
    {
        QFETCH(int, changes);
        QFETCH(bool, locationOn);
        QFETCH(QString, path);
        QFETCH(int, link);
        QFETCH(bool, enabled);

        // An existing path that is not a directory. A check for mere existence would accept it, so
        // the "{file}" row needs it to be really there.
        QFile file(folder.filePath(QStringLiteral("file.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Each row carries one placeholder, so one of the three replacements takes effect and the
        // others leave the path alone. "{missing}" becomes "<folder>/nowhere".
        path.replace(QLatin1String("{folder}"), folder.path())
            .replace(QLatin1String("{missing}"), folder.filePath(QStringLiteral("nowhere")))
            .replace(QLatin1String("{file}"), file.fileName());
        storeManageSetting(QStringLiteral("ExportPath"), path, QString());
        storeManageSetting(QStringLiteral("Link"), QVariant::fromValue(LinkMode(link)), QVariant::fromValue(LinkMode::Relink));
        storeManageSetting(QStringLiteral("Change image locations"), locationOn, false);

        auto dialog = makeDialog();
        // The location group is the last one. Checking its switch first separates a setting that
        // was not picked up from a wrong decision about Apply.
        QCOMPARE(dialog->groups().last()->isChecked(), locationOn);
        dialog->setPreview(someChanges(changes), PreviewStats{});
        QCOMPARE(dialog->applyButton()->isEnabled(), enabled);
        // Validity of the folder is judged apart from the number of rows. With no rows and the
        // location group off, Apply is disabled but the tooltip stays empty and the path field
        // shows no error; with one row and "{missing}", Apply is off and both the button and the
        // field give the reason.
        const bool folderValid = !locationOn || path == folder.path();
        QCOMPARE(dialog->exportPathEdit()->hasError(), !folderValid);
        const QString tip = folderValid ? QString() : QStringLiteral("Invalid export directory, please select an existing location.");
        QCOMPARE(dialog->applyButton()->toolTip(), tip);
        QCOMPARE(dialog->exportPathEdit()->toolTip(), tip);
    }

    // A template that would put the linked files outside the folder keeps Apply off and says why
    // in its row; it matters only while the images are linked to files of the folder.
    void applyRefusesATemplateThatLeavesTheFolder_data()
    {
        // The refused templates contain a separator or are exactly "..", which has no separator
        // and so needs a rule of its own. The backslash row is a\%0 once the string literal is
        // read. "%2 - %0" shows that placeholders, spaces and dashes are fine.
        QTest::addColumn<QString>("nameTemplate");
        QTest::addColumn<int>("link");
        QTest::addColumn<bool>("refused");

        const int relink = int(LinkMode::Relink);
        QTest::newRow("beside the folder") << "../x_%1" << relink << true;
        QTest::newRow("subfolder") << "sub/%0" << relink << true;
        QTest::newRow("absolute") << "/tmp/%0" << relink << true;
        QTest::newRow("backslash") << "a\\%0" << relink << true;
        QTest::newRow("parent") << ".." << relink << true;
        QTest::newRow("unused while embedding") << "../x_%1" << int(LinkMode::Embed) << false;
        QTest::newRow("numbered") << "%2 - %0" << relink << false;
    }
    void applyRefusesATemplateThatLeavesTheFolder()
    {
        QFETCH(QString, nameTemplate);
        QFETCH(int, link);
        QFETCH(bool, refused);

        // The folder exists, the location group is on and one change is listed below, so the
        // template is the one thing left that can keep Apply off.
        storeManageSetting(QStringLiteral("ExportPath"), folder.path(), QString());
        storeManageSetting(QStringLiteral("Link"), QVariant::fromValue(LinkMode(link)),
                           QVariant::fromValue(LinkMode::Relink));
        storeManageSetting(QStringLiteral("Change image locations"), true, false);
        storeManageSetting(QStringLiteral("NameOverride"), nameTemplate, QStringLiteral("%0"));

        auto dialog = makeDialog();
        dialog->openDialog();
        dialog->setPreview(someChanges(1), PreviewStats{});
        QCOMPARE(dialog->applyButton()->isEnabled(), !refused);
        // A single arg() call puts the template in place of %1 and does not scan the inserted text
        // again. A template such as "../x_%1" therefore appears in the message with its own %1
        // intact.
        const QString reason = QStringLiteral("The naming template \"%1\" can not be used: it must name a file inside "
                                              "the chosen folder, so it may not contain \"/\" or \"\\\", nor be "
                                              "\".\" or \"..\".")
                                   .arg(nameTemplate);
        QCOMPARE(dialog->applyButton()->toolTip(), refused ? reason : QString());
        // The field and its example are checked under relinking alone, where the template is in
        // use. The example label normally shows a sample name; when the template is refused it
        // carries the same sentence as the tooltip.
        if (link == int(LinkMode::Relink)) {
            QCOMPARE(dialog->namingTemplateEdit()->hasError(), refused);
            auto* example = dialog->findChild<QLabel*>(QStringLiteral("namingExample"));
            QVERIFY(example);
            QCOMPARE(example->text() == reason, refused);
        }
        // Nothing is asked for while the template is refused, even by a click that came first.
        QSignalSpy applies(dialog.get(), &ImageManagementDialog::applyModifyRequested);
        // Answers the confirmation with Apply and leaves any other dialog alone by returning
        // false. Without an answer here, the accepted rows would wait on the modal question.
        ModalAnswerHook::set([](QDialog* question) {
            auto* confirm = qobject_cast<ConfirmDialog*>(question);
            if (!confirm)
                return false;
            confirm->buttonByText(QStringLiteral("Apply"))->click();
            return true;
        });
        // click() does nothing on a disabled button, so the button is forced on to get the click
        // through to the dialog's own check. A refused template must then still yield 0 requests,
        // while an accepted one yields 1.
        dialog->applyButton()->setEnabled(true);
        dialog->applyButton()->click();
        QCOMPARE(applies.size(), refused ? 0 : 1);
    }

    // Rows that belong to one choice hide under the other and keep their values.
    void conditionalRowsKeepTheirValues()
    {
        auto dialog = makeDialog();
        dialog->show();
        // Exactly two spin boxes are expected in the first group, so that first() and last()
        // together cover both size limits.
        const QList<SpinBox*> spins = dialog->groups().first()->findChildren<SpinBox*>();
        QCOMPARE(spins.size(), 2);
        // Separate objects with the same name and group as the dialog's own settings. Setting a
        // value on them must reach the open dialog at once, since no events are processed between
        // a change and the check after it.
        Setting downscale(QStringLiteral("Downscale"), QVariant::fromValue(DownscaleMode::Downscale), 0, false,
                          QStringLiteral("ManageImages"));
        Setting width(QStringLiteral("DownscaleMaxWidth"), 2000, 0, false, QStringLiteral("ManageImages"));
        width.setValue(1500);
        // isVisibleTo() tells whether the row would show if the dialog does, so it reflects the
        // hiding of the row itself and not the state of the window on screen.
        QVERIFY(spins.first()->isVisibleTo(dialog.get()));

        downscale.setValue(QVariant::fromValue(DownscaleMode::Unscale));
        QVERIFY(!spins.first()->isVisibleTo(dialog.get()));
        QVERIFY(!spins.last()->isVisibleTo(dialog.get()));
        downscale.setValue(QVariant::fromValue(DownscaleMode::Downscale));
        QVERIFY(spins.first()->isVisibleTo(dialog.get()));
        // The width of 1500 was set before the row was hidden and shown again, so hiding did not
        // reset it to 2000.
        QCOMPARE(dialog->options().downscaleMaxSize.width(), 1500);

        Setting link(QStringLiteral("Link"), QVariant::fromValue(LinkMode::Relink), 0, false, QStringLiteral("ManageImages"));
        QVERIFY(dialog->exportPathEdit()->isVisibleTo(dialog.get()));
        link.setValue(QVariant::fromValue(LinkMode::Embed));
        QVERIFY(!dialog->exportPathEdit()->isVisibleTo(dialog.get()));
        link.setValue(QVariant::fromValue(LinkMode::Relink));
        QVERIFY(dialog->exportPathEdit()->isVisibleTo(dialog.get()));
    }

    // The switches and choices of one opening come back at the next, from the settings file.
    void reopeningRestoresTheChoices()
    {
        {
            // The inner scope destroys the first dialog before the file is read and the second one
            // is built, so the second has nothing but the stored settings to go by.
            auto dialog = makeDialog();
            dialog->groups().at(0)->checkBox()->setChecked(true);
            dialog->groups().at(2)->checkBox()->setChecked(true);
            Setting format(QStringLiteral("Format"), QStringLiteral("Optimal"), 0, false, QStringLiteral("ManageImages"));
            format.setValue(QStringLiteral("PNG"));
            Setting mode(QStringLiteral("Downscale"), QVariant::fromValue(DownscaleMode::Downscale), 0, false,
                         QStringLiteral("ManageImages"));
            mode.setValue(QVariant::fromValue(DownscaleMode::Unscale));
            Setting path(QStringLiteral("ExportPath"), QString(), 0, true, QStringLiteral("ManageImages"));
            path.setValue(folder.path());
            QCOMPARE(dialog->exportPathEdit()->text(), folder.path());
        }
        // Pending values have to be written out first, because the file is then read through a
        // QSettings of its own.
        settingsHandler->sync();
        QSettings file(rig->caches->folder.filePath(QStringLiteral("test.ini")), QSettings::IniFormat);
        // Checks the stored form, which later runs must still be able to read: spaces in a name
        // become underscores in the key, and the mode is kept by its name, "Unscale", not as a
        // number. Renaming a group or a mode would lose what users have saved.
        QCOMPARE(file.value(QStringLiteral("ManageImages/Change_image_resolutions")).toString(), QStringLiteral("true"));
        QCOMPARE(file.value(QStringLiteral("ManageImages/Downscale")).toString(), QStringLiteral("Unscale"));

        auto dialog = makeDialog();
        const QList<ManageSettingsGroup*> groups = dialog->groups();
        // The extra parentheses keep the commas inside the braces from being taken as macro
        // arguments. The middle group was never touched, so it must come back off.
        QCOMPARE((QList<bool>{ groups.at(0)->isChecked(), groups.at(1)->isChecked(), groups.at(2)->isChecked() }),
                 (QList<bool>{ true, false, true }));
        QVERIFY(groups.at(0)->settings()->isEnabled());
        QVERIFY(!groups.at(1)->settings()->isEnabled());
        const Options options = dialog->options();
        QCOMPARE(options.downscaleMode, DownscaleMode::Unscale);
        QCOMPARE(options.format, QStringLiteral("PNG"));
        QCOMPARE(options.exportPath, folder.path());
    }

    // Building asks for no preview; opening asks once; each later change asks again.
    void previewRequests()
    {
        auto dialog = makeDialog();
        // Counting starts with the finished dialog: 1 after opening, 2 after the switch, 3 after
        // the crop setting. The requests are expected at once, with no events processed in
        // between; merging several into one rebuild is not done here.
        QSignalSpy requests(dialog.get(), &ImageManagementDialog::previewRequested);
        dialog->openDialog();
        QCOMPARE(requests.size(), 1);
        dialog->groups().at(1)->checkBox()->setChecked(true);
        QCOMPARE(requests.size(), 2);
        // Changed through the setting and not through a widget, to show that the request follows
        // the value however it was set.
        Setting crop(QStringLiteral("DiscardCrop"), false, 0, false, QStringLiteral("ManageImages"));
        crop.setValue(true);
        QCOMPARE(requests.size(), 3);
    }

    // The question counts the listed pictures; only its Apply asks for the modification.
    void confirmation_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("applied");
        QTest::newRow("apply") << "Apply" << true;
        QTest::newRow("cancel") << "Cancel" << false;
    }
    void confirmation()
    {
        QFETCH(QString, answer);
        QFETCH(bool, applied);

        auto dialog = makeDialog();
        dialog->openDialog();
        // Two pictures shown by six items in all. The question has to say 2, so a count of items
        // would be caught.
        dialog->setPreview(someChanges(2), PreviewStats{ 6, 6, 2 });
        // Filled by the hook while click() below is still running, since the question is modal. If
        // no question came up it stays empty and the check of its first words fails.
        QString asked;
        ModalAnswerHook::set([&](QDialog* question) {
            auto* confirm = qobject_cast<ConfirmDialog*>(question);
            if (!confirm)
                return false;
            if (auto* label = confirm->findChild<RichTextLabel*>())
                asked = label->rawText();
            confirm->buttonByText(answer)->click();
            return true;
        });
        // Apply in the dialog is just a request, so after it modifyDone is still silent and the
        // window still open, whichever answer was given.
        QSignalSpy applies(dialog.get(), &ImageManagementDialog::applyModifyRequested);
        QSignalSpy done(dialog.get(), &ImageManagementDialog::modifyDone);
        QVERIFY(dialog->applyButton()->isEnabled());
        dialog->applyButton()->click();
        QVERIFY2(asked.startsWith(QStringLiteral("Changes will be applied on 2 image(s).")), qPrintable(asked));
        QVERIFY(asked.contains(QStringLiteral("This change can't be undone.")));
        QCOMPARE(applies.size(), applied ? 1 : 0);
        // The dialog stays until its owner closes it.
        QVERIFY(dialog->isVisible());
        QCOMPARE(done.size(), 0);
    }

    // Plain Escape alone closes the dialog. The modifiers travel as int and are cast back in the
    // test.
    void escapeCloses_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("plain") << int(Qt::NoModifier) << true;
        QTest::newRow("shift") << int(Qt::ShiftModifier) << false;
        QTest::newRow("control") << int(Qt::ControlModifier) << false;
    }
    void escapeCloses()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        auto dialog = makeDialog();
        // The dialog has to be open before the key is sent, as closing is judged by its
        // visibility. One modifyDone must accompany the closing and none may come when the key is
        // ignored.
        dialog->openDialog();
        QSignalSpy done(dialog.get(), &ImageManagementDialog::modifyDone);
        QTest::keyClick(dialog.get(), Qt::Key_Escape, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(dialog->isVisible(), !closes);
        QCOMPARE(done.size(), closes ? 1 : 0);
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestImageManagementDialog)
#include "tst_imagemanagementdialog.moc"
