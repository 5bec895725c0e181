// The footer of the settings window: restoring groups of settings to their defaults, importing a
// settings file after a warning and exporting the current settings.
#include "../scene/helper_SettingsFixture.h"
#include "../tools/helper_FileDialogAnswer.h"

#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "core/TrString.h"
#include "shell/SettingsFooterWidget.h"
#include "tools/PlatformHandler.h"
#include "widgets/CheckBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ModalAnswerHook.h"

#include <QDate>
#include <QFileDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The first two entries share a settings group and differ in the number 2 or 1, which is matched
// with the storage number given to add(). The last field is the first tick of the box: only
// "Preferences" starts ticked.
QList<SettingsFooterWidget::GroupData> footerGroups()
{
    return {
        {QStringLiteral("General Settings"), TrString("Setting", "Preferences"), TrString(), 2, true},
        {QStringLiteral("General Settings"), TrString("Setting", "Warning dialogs"), TrString(), 1, false},
        {QStringLiteral("Appearance"), TrString("Setting", "Appearance"), TrString(), 2, false},
        {QStringLiteral("Key_Bindings"), TrString("Setting", "Keyboard shortcuts"), TrString(), 2, false},
    };
}

// The restore dialog as the user sees it: the "All" box first, then one box per group.
struct RestoreDialogView
{
    // The pointers belong to the dialog, so a view is of use only while that dialog is open.
    CheckBox* all = nullptr;
    QList<CheckBox*> groups;
    DialogButton* confirm = nullptr;

    explicit RestoreDialogView(ConfirmDialog* dialog)
    {
        // findChildren() returns siblings in the order they were added, so the first box is "All"
        // and the rest follow footerGroups(). value(0) gives null for an empty list where an index
        // would fail.
        const QList<CheckBox*> boxes = dialog->contentWidget()->findChildren<CheckBox*>();
        all = boxes.value(0);
        groups = boxes.mid(1);
        confirm = dialog->buttonByText(QStringLiteral("Restore to default"));
    }
    // One state for each group in the order of footerGroups(); the "All" box is left out.
    QList<bool> ticks() const
    {
        QList<bool> states;
        for (CheckBox* box : groups)
            states << box->isChecked();
        return states;
    }
};

} // namespace

// Runs the footer on its own, without the settings window. Its dialogs are answered by hooks that
// are set before the footer method is called, and the results are read from the settings and from
// the files.
class TestSettingsFooter : public QObject
{
    Q_OBJECT

    SettingsFixture fixture;
    // Both the platform handler and the footer are made with this widget, so it is created before
    // them and reset after them.
    std::unique_ptr<QWidget> parent;
    std::unique_ptr<PlatformHandler> platform;
    std::unique_ptr<SettingsFooterWidget> footer;
    // Owns what add() makes. The pointers that add() hands out stay valid when the vector grows,
    // since only the unique_ptrs move.
    std::vector<std::unique_ptr<Setting>> settings;

    // The setting starts with the default 1 and is then set to 5, so a test can tell a restored
    // setting (1) from an untouched one (5).
    Setting* add(const QString& group, const QString& name, int storage)
    {
        settings.push_back(std::make_unique<Setting>(name, 1, storage, 0, group));
        settings.back()->setValue(5);
        return settings.back().get();
    }

    // Answers the next confirmation with the given test of the dialog, then the button of that text.
    void answer(std::function<void(ConfirmDialog*)> look, const QString& button)
    {
        // The test function and the button text are captured by value, because answer() returns
        // before any dialog opens. Returning false leaves a dialog of another type unanswered.
        ModalAnswerHook::set([look, button](QDialog* dialog) {
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            if (!confirm)
                return false;
            // Calling an empty std::function throws, and tests pass {} when they only want the
            // button pressed.
            if (look)
                look(confirm);
            confirm->buttonByText(button)->click();
            return true;
        });
    }

private Q_SLOTS:
    // Points QStandardPaths at its test locations, so that the run does not touch the user's own
    // files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        QVERIFY(fixture.setUp(QStringLiteral("footer.ini")));
        // The footer takes a reference to the fixture's settings handler, so the handler has to be
        // started before the footer is made.
        fixture.startHandler();
        parent = std::make_unique<QWidget>();
        platform = std::make_unique<PlatformHandler>(parent.get());
        footer = std::make_unique<SettingsFooterWidget>(*fixture.settings, *platform, footerGroups(), parent.get());
    }

    void cleanup()
    {
        // Clears a hook that a failed or dialog-less test left behind, which would otherwise
        // answer a dialog of the next test. The footer then goes before the platform handler and
        // the settings handler, to which it was given references.
        ModalAnswerHook::set({});
        footer.reset();
        settings.clear();
        platform.reset();
        parent.reset();
        fixture.tearDown();
    }

    void restoreBoxesFollowEachOther()
    {
        QList<QList<bool>> seen;
        QList<bool> allSeen;
        QList<bool> confirmSeen;
        answer(
            [&](ConfirmDialog* dialog) {
                RestoreDialogView view(dialog);
                QCOMPARE(view.groups.size(), 4);
                // Adds one snapshot to each of the three lists, so the same index in all of them
                // means the same step. The lists are compared after the dialog has closed.
                const auto record = [&] {
                    seen << view.ticks();
                    allSeen << view.all->isChecked();
                    confirmSeen << view.confirm->isEnabled();
                };
                record();
                // None ticked: nothing to restore.
                view.groups[0]->click();
                record();
                // "All" ticks every group.
                view.all->click();
                record();
                // Clearing one clears "All" and nothing else.
                view.groups[2]->click();
                record();
                // The last unticked one ticks "All" again.
                view.groups[2]->click();
                record();
                // These two clicks are not recorded. All four boxes are ticked at this point, so
                // "All" clears them and the click on group 1 leaves {false, true, false, false},
                // which the reopened dialog has to show.
                view.all->click();
                view.groups[1]->click();
            },
            QStringLiteral("Cancel"));
        footer->restoreDefaults(parent.get());
        using Ticks = QList<bool>;
        // One row for each call of record(). In the fourth, clearing group 2 also clears "All",
        // but the confirm button stays enabled because three groups are still ticked; it is
        // disabled only in the second, where none is.
        QCOMPARE(seen, (QList<Ticks>{{true, false, false, false},
                                     {false, false, false, false},
                                     {true, true, true, true},
                                     {true, true, false, true},
                                     {true, true, true, true}}));
        QCOMPARE(allSeen, (QList<bool>{false, false, true, false, true}));
        QCOMPARE(confirmSeen, (QList<bool>{true, false, true, true, true}));

        // The next dialog starts with the boxes as the user left them.
        QList<bool> reopened;
        // The ticks were kept although the first dialog was cancelled.
        answer([&](ConfirmDialog* dialog) { reopened = RestoreDialogView(dialog).ticks(); }, QStringLiteral("Cancel"));
        footer->restoreDefaults(parent.get());
        QCOMPARE(reopened, (QList<bool>{false, true, false, false}));
    }

    void restoreResetsOnlyTheTickedGroups()
    {
        // Three settings share one group and differ in storage: 2 belongs to the first box, 1 to
        // the second, and 0 to none of them, so "State" has to survive every restore here.
        Setting* preference = add(QStringLiteral("General Settings"), QStringLiteral("Preference"), 2);
        Setting* remembered = add(QStringLiteral("General Settings"), QStringLiteral("Remembered"), 1);
        Setting* state = add(QStringLiteral("General Settings"), QStringLiteral("State"), 0);
        Setting* colour = add(QStringLiteral("Appearance"), QStringLiteral("Colour"), 2);
        Setting* binding = add(QStringLiteral("Key_Bindings"), QStringLiteral("Undo"), 2);

        // Cancelled: nothing changes.
        answer({}, QStringLiteral("Cancel"));
        footer->restoreDefaults(parent.get());
        QCOMPARE(preference->value(), QVariant(5));

        // No box is touched, so only "Preferences" is ticked: the setting with storage 2 goes from
        // 5 to 1 and the others keep 5.
        answer({}, QStringLiteral("Restore to default"));
        footer->restoreDefaults(parent.get());
        QCOMPARE(preference->value(), QVariant(1));
        // Going back to the default also takes the key out of the file.
        QVERIFY(!fixture.stored(QStringLiteral("General Settings/Preference")).isValid());
        for (Setting* untouched : {remembered, state, colour, binding})
            QVERIFY2(untouched->value() == QVariant(5), qPrintable(untouched->key()));

        // Adds the boxes for storage 1 and for the key bindings. "Appearance" stays clear, so
        // "Colour" keeps its 5.
        answer(
            [](ConfirmDialog* dialog) {
                RestoreDialogView view(dialog);
                view.groups[1]->click();
                view.groups[3]->click();
            },
            QStringLiteral("Restore to default"));
        footer->restoreDefaults(parent.get());
        QCOMPARE(remembered->value(), QVariant(1));
        QCOMPARE(binding->value(), QVariant(1));
        QCOMPARE(colour->value(), QVariant(5));
        QCOMPARE(state->value(), QVariant(5));
    }

    // The setting holds 5 before the import and the file holds 7, so the value afterwards tells
    // whether the file was read.
    void importAfterTheWarning_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expected");
        QTest::newRow("cancelled") << "Cancel" << 5;
        QTest::newRow("confirmed") << "Import and overwrite" << 7;
    }

    void importAfterTheWarning()
    {
        QFETCH(QString, button);
        QFETCH(int, expected);
        Setting* preference = add(QStringLiteral("General Settings"), QStringLiteral("Preference"), 2);
        const QString other = fixture.dir->filePath(QStringLiteral("other.ini"));
        {
            // The inner block ends the life of this QSettings, which writes the file before the
            // import opens it. The group is spelled with an underscore in the file and still has
            // to reach the setting in "General Settings".
            QSettings file(other, QSettings::IniFormat);
            file.setValue(QStringLiteral("General_Settings/Preference"), 7);
            file.setValue(QStringLiteral("General_Settings/Version"), QStringLiteral("2.1.0"));
        }
        QStringList filters;
        // The cast is needed because accept() is protected in QFileDialog but public in QDialog;
        // the virtual call still runs the file dialog's own version.
        answerNextFileDialog([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            dialog->selectFile(other);
            static_cast<QDialog*>(dialog)->accept();
        });
        QString title;
        // Both answers are set before the import starts, since the file dialog and then the
        // warning open inside that one call.
        answer([&title](ConfirmDialog* dialog) { title = dialog->title().sourceText; }, button);
        footer->importSettings(parent.get());
        QCOMPARE(filters, QStringList{QStringLiteral("Brimlow settings (*.ini)")});
        QCOMPARE(title, QStringLiteral("Import settings warning"));
        QCOMPARE(preference->value(), QVariant(expected));
    }

    void importWithoutFileAsksNothing()
    {
        Setting* preference = add(QStringLiteral("General Settings"), QStringLiteral("Preference"), 2);
        // Rejecting the file dialog has to end the import before the warning. The answer set below
        // would note the warning if it came.
        answerNextFileDialog([](QFileDialog* dialog) { dialog->reject(); });
        bool asked = false;
        answer([&asked](ConfirmDialog*) { asked = true; }, QStringLiteral("Import and overwrite"));
        footer->importSettings(parent.get());
        QVERIFY(!asked);
        QCOMPARE(preference->value(), QVariant(5));
    }

    void exportProposesDatedName()
    {
        // A fixed date pins the exact form of the name, with weekday, month, day and year.
        QCOMPARE(SettingsFooterWidget::exportFileName(QDate(2026, 12, 14)),
                 QStringLiteral("Brimlow settings - Mon Dec 14 2026.ini"));
        add(QStringLiteral("General Settings"), QStringLiteral("Preference"), 2);
        const QString target = fixture.dir->filePath(QStringLiteral("exported.ini"));
        QString proposed;
        QStringList filters;
        answerNextFileDialog([&](QFileDialog* dialog) {
            // The proposed name has to be read before selectFile() replaces it with the test's
            // target.
            proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            filters = dialog->nameFilters();
            dialog->selectFile(target);
            static_cast<QDialog*>(dialog)->accept();
        });
        footer->exportSettings();
        QCOMPARE(proposed, SettingsFooterWidget::exportFileName(QDate::currentDate()));
        QCOMPARE(filters, QStringList{QStringLiteral("Brimlow Settings (*.ini)")});
        // Values read from an INI file come back as text, so the number 5 is compared as "5".
        QCOMPARE(QSettings(target, QSettings::IniFormat).value(QStringLiteral("General_Settings/Preference")),
                 QVariant(QStringLiteral("5")));
    }
};

QTEST_MAIN(TestSettingsFooter)
#include "tst_settingsfooter.moc"
