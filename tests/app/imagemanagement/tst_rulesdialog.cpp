/*
 * Drives the auto optimize rules dialog through its public methods and real widgets, and checks
 * which rules it makes, which rows it shows and what it writes back to the settings. One set of
 * caches, a scheduler and two settings live for the whole run, while each test gets a fresh
 * dialog. A test stores a preset and a JSON rule list, shows the dialog where it needs widgets,
 * edits cells by row and column, saves, then reads the settings again. Questions the dialog raises
 * are answered through a hook that has to be installed before the click that triggers them.
 */
#include "helper_CacheFixture.h"
#include "helper_TestLoadScheduler.h"

#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "imagemanagement/AutoOptimizeRulesDialog.h"
#include "imagemanagement/ConvertRulesTable.h"
#include "images/ImageAreaConvertRule.h"
#include "images/ImageCache.h"
#include "images/ImageFormatConvertRule.h"
#include "images/ImageHeightConvertRule.h"
#include "images/ImageSizeConvertRule.h"
#include "images/ImageWidthConvertRule.h"
#include "widgets/ComboBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/IconButton.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/SpinBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

namespace {

using Dialog = AutoOptimizeRulesDialog;
using ImageUtils::ImageConvertRule;

// "kind value action" of a rule object.
QString describeRule(const ImageConvertRule& rule)
{
    // Stays empty for a rule class outside this chain, so such a rule gives text starting with a
    // space and fails the comparison.
    QString kind;
    if (dynamic_cast<const ImageUtils::ImageWidthConvertRule*>(&rule))
        kind = QStringLiteral("width");
    else if (dynamic_cast<const ImageUtils::ImageHeightConvertRule*>(&rule))
        kind = QStringLiteral("height");
    else if (dynamic_cast<const ImageUtils::ImageAreaConvertRule*>(&rule))
        kind = QStringLiteral("area");
    else if (dynamic_cast<const ImageUtils::ImageSizeConvertRule*>(&rule))
        kind = QStringLiteral("size");
    else if (dynamic_cast<const ImageUtils::ImageFormatConvertRule*>(&rule))
        kind = QStringLiteral("format");
    // A single string or a list of formats converts to a string list and is joined with commas, as
    // in "format tif,bmp 3". A number has no such conversion, so the list is empty and toString()
    // supplies the text, as in "size 20000000 2". The last figure is the action's enum value: the
    // data below pairs scale with 1, ask with 2 and convert with 3.
    return QStringLiteral("%1 %2 %3").arg(kind, rule.value.toStringList().join(QLatin1Char(',')).isEmpty()
                                                   ? rule.value.toString()
                                                   : rule.value.toStringList().join(QLatin1Char(',')))
        .arg(int(rule.action));
}

// Answers the dialog's questions by title with the button named for it, and records the titles.
struct RulesDialogAnswers
{
    // The hook keeps a pointer to this object, so it must stay where it was built for as long as
    // questions may come. Declare it as a local in the test; the destructor then removes the hook
    // even when a failed check returns early.
    RulesDialogAnswers()
    {
        ModalAnswerHook::set([this](QDialog* dialog) {
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            if (!confirm)
                return false;
            // The untranslated source text is the key, so the lookup does not depend on the
            // interface language.
            const QString title = confirm->title().sourceText;
            // Recorded before the button is looked up, so a question without a usable answer still
            // shows in the list.
            asked.append(title);
            DialogButton* button = confirm->buttonByText(buttons.value(title));
            // False tells the hook's caller that nothing was clicked here; true is returned only
            // after a click.
            if (!button)
                return false;
            button->click();
            return true;
        });
    }
    ~RulesDialogAnswers() { ModalAnswerHook::set({}); }

    // Maps a question's title to the text of the button to click. Inserting the same title again
    // replaces the answer, which lets one test cancel first and agree later.
    QHash<QString, QString> buttons;
    // Titles in the order they were raised; an empty list means no confirm dialog reached the
    // hook.
    QStringList asked;
};

} // namespace

class TestRulesDialog : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the dialog goes before the settings, scheduler
    // and caches it was built with, matching the order the cleanup slots follow.
    std::unique_ptr<CacheFixture> caches;
    std::unique_ptr<TestLoadScheduler> scheduler;
    // Separate handles on the settings the dialog works with: a write here shows up in the
    // dialog's rules, and a save in the dialog can be read back here.
    std::unique_ptr<Setting> presetWriter;
    std::unique_ptr<Setting> rulesWriter;
    std::unique_ptr<Dialog> dialog;

    // The rules go in before the preset, so when the preset change is announced the rule list that
    // belongs to it is already stored.
    void store(Dialog::Preset preset, const QString& rules)
    {
        rulesWriter->setValue(rules);
        presetWriter->setValue(QVariant::fromValue(preset));
    }

    QStandardItemModel* model() const { return dialog->rulesModel(); }
    // Columns 1, 3 and 5 hold the kind, value and action editors and 6 the delete button; 0, 2 and
    // 4 are plain model text. Without a widget at that cell the result is null, and the callers'
    // casts then give null too.
    QWidget* cellWidget(int row, int column) const
    {
        return dialog->rulesTable()->indexWidget(model()->index(row, column));
    }
    // Needs the dialog to have been shown, since the button is reached through the dialog's
    // widgets.
    void save() { dialog->buttonRow().buttonsByText.value(QStringLiteral("Save"))->click(); }
    QString storedRules() const { return rulesWriter->stringValue(); }
    int storedPreset() const { return presetWriter->intValue(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The dialog's frame registers its window actions.
        ActionHandler::setInstance(new ActionHandler(qApp));
        caches = std::make_unique<CacheFixture>();
        scheduler = std::make_unique<TestLoadScheduler>();
        // The warning preset is the default here, and init() also stores it, so tests that set
        // nothing start from it.
        presetWriter = Setting::create(QStringLiteral("AutoOptimizeRulesPreset"), QVariant::fromValue(Dialog::WarnLargeImages),
                                       2, 0, QStringLiteral("General Settings"));
        rulesWriter = Setting::create(QStringLiteral("AutoOptimizeRules"), QString(), 2, 0, QStringLiteral("General Settings"));
    }

    void init()
    {
        // Resets what the previous test saved. It runs before the dialog exists, so the new dialog
        // starts from these values and no change signal comes from the reset.
        store(Dialog::WarnLargeImages, QString());
        dialog = std::make_unique<Dialog>(nullptr, nullptr, *scheduler, *caches->images);
    }

    // Destroys the dialog before the next init() writes the settings; otherwise the old dialog
    // would still react to them.
    void cleanup() { dialog.reset(); }

    void cleanupTestCase()
    {
        // The dialog is already gone by now, as cleanup() runs after each test, so what it was
        // using can be released.
        presetWriter.reset();
        rulesWriter.reset();
        scheduler.reset();
        caches.reset();
    }

    void presetRules_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QString>("presetJson");

        const QString someRules = QStringLiteral(R"([{"a":"scale","t":"width","v":300}])");
        // A usable width rule is stored but Off yields no rules, so the preset decides before the
        // stored list is read. The warning row below likewise swaps that width rule for its own
        // size rule.
        QTest::newRow("off ignores stored rules") << int(Dialog::Off) << someRules << QStringList() << QString();
        QTest::newRow("large image warning") << int(Dialog::WarnLargeImages) << someRules
                                             << QStringList { "size 20000000 2" }
                                             << R"([{"a":"ask","t":"size","v":20000000}])";
        QTest::newRow("optimize large images") << int(Dialog::OptimizeLargeImages) << QString()
                                               << QStringList { "size 20000000 3" }
                                               << R"([{"a":"convert","t":"size","v":20000000}])";
        QTest::newRow("always optimize") << int(Dialog::AlwaysOptimize) << QString() << QStringList { "format * 3" }
                                         << R"([{"a":"convert","t":"format","v":"*"}])";
        QTest::newRow("custom empty") << int(Dialog::Custom) << QString() << QStringList() << QString();
        // Text that cannot be parsed gives no rules, yet the JSON getter still hands back the
        // stored text unchanged.
        QTest::newRow("custom broken") << int(Dialog::Custom) << QStringLiteral("[{\"a\":") << QStringList()
                                       << QStringLiteral("[{\"a\":");
        // Valid JSON whose top level is an object is not unpacked into a single rule; only an
        // array yields rules.
        QTest::newRow("custom not an array") << int(Dialog::Custom) << QStringLiteral(R"({"a":"ask","t":"size","v":10})")
                                             << QStringList() << QStringLiteral(R"({"a":"ask","t":"size","v":10})");
        // One bad entry does not discard the list: the depth entry is dropped and the size rule
        // after it is still made.
        const QString unknownKind = QStringLiteral(R"([{"a":"ask","t":"depth","v":3},{"a":"ask","t":"size","v":10}])");
        QTest::newRow("custom unknown kind skipped") << int(Dialog::Custom) << unknownKind << QStringList { "size 10 2" }
                                                     << unknownKind;
        // The first entry has a known kind but the unknown action "shrink", so it is dropped. The
        // other three keep their stored order: scale on height 300 gives "height 300 1", the two
        // formats join to "format tif,bmp 3", and ask on area 5 gives "area 5 2".
        const QString mixed = QStringLiteral(R"([{"a":"shrink","t":"width","v":10},{"a":"scale","t":"height","v":300},)"
                                             R"({"a":"convert","t":"format","v":["tif","bmp"]},{"a":"ask","t":"area","v":5}])");
        QTest::newRow("custom in order") << int(Dialog::Custom) << mixed
                                         << QStringList { "height 300 1", "format tif,bmp 3", "area 5 2" } << mixed;
    }

    void presetRules()
    {
        QFETCH(int, preset);
        QFETCH(QString, stored);
        QFETCH(QStringList, rules);
        QFETCH(QString, presetJson);
        // The dialog already exists, so this also checks that it follows later setting changes,
        // and without being shown.
        store(Dialog::Preset(preset), stored);
        QStringList made;
        for (const std::shared_ptr<ImageConvertRule>& rule : dialog->getRules())
            made.append(describeRule(*rule));
        QCOMPARE(made, rules);
        QCOMPARE(QString::fromUtf8(dialog->presetRulesJson()), presetJson);
    }

    // Every change of either setting is announced, so that the window installs new rules.
    void settingChangesAnnounced()
    {
        // Both stored values differ from those set in init(), so one store() must give two
        // signals. The count is read without running the event loop, so a queued announcement
        // would fail here.
        QSignalSpy changed(dialog.get(), &Dialog::rulesChanged);
        store(Dialog::Custom, QStringLiteral(R"([{"a":"ask","t":"size","v":10}])"));
        QCOMPARE(changed.size(), 2);
    }

    // The table opens with the preset's rules; a kind the program does not know shows no row. The
    // window is made at start for its settings, its widgets only when it first opens.
    void opensWithPresetRows()
    {
        store(Dialog::Custom, QStringLiteral(R"([{"a":"ask","t":"depth","v":3},{"a":"ask","t":"size","v":30000000}])"));
        // Must come before show(), as it proves that the rules on the next line are made without
        // the table.
        QVERIFY(!dialog->findChild<ConvertRulesTable*>());
        QCOMPARE(dialog->getRules().size(), 1);
        dialog->show();
        QVERIFY(dialog->findChild<ConvertRulesTable*>()->isVisible());
        QCOMPARE(model()->rowCount(), 1);
        QCOMPARE(model()->index(0, 0).data().toString(), QStringLiteral("If"));
        QCOMPARE(model()->index(0, 2).data().toString(), QStringLiteral(">"));
        QCOMPARE(model()->index(0, 4).data().toString(), QStringLiteral("then"));
        QCOMPARE(dynamic_cast<ComboBox*>(cellWidget(0, 1))->currentText(), QStringLiteral("File size"));
        // The file size editor works in units of 1000 bytes, so the stored 30000000 appears as
        // 30000.
        QCOMPARE(qobject_cast<SpinBox*>(cellWidget(0, 3))->value(), 30000.0);
        QCOMPARE(dynamic_cast<ComboBox*>(cellWidget(0, 5))->currentText(), QStringLiteral("Ask"));
        dialog->hide();
        // Hiding empties the table, so row counts have to be read while the dialog is open, and
        // showing it again refills the rows from the settings.
        QCOMPARE(model()->rowCount(), 0);
    }

    void unchangedWarningStoresNothing()
    {
        RulesDialogAnswers answers;
        dialog->show();
        QCOMPARE(model()->rowCount(), 1);
        // Created after show(), so it counts only what saving emits. Saving the untouched warning
        // row must leave the preset in place rather than turn it into a custom list.
        QSignalSpy changed(dialog.get(), &Dialog::rulesChanged);
        save();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(storedPreset(), int(Dialog::WarnLargeImages));
        QCOMPARE(storedRules(), QString());
        QVERIFY(answers.asked.isEmpty());
    }

    void unchangedAlwaysOptimizeStoresCustom()
    {
        RulesDialogAnswers answers;
        store(Dialog::AlwaysOptimize, QString());
        dialog->show();
        save();
        QVERIFY(!dialog->isVisible());
        // Unlike the warning preset, this one turns into Custom on save even when untouched.
        QCOMPARE(storedPreset(), int(Dialog::Custom));
        // The preset's own JSON has the plain string "*", but a format row is saved as a list, so
        // it comes back as ["*"]. No rules were stored beforehand, hence no overwrite question.
        QCOMPARE(storedRules(), QStringLiteral(R"([{"a":"convert","t":"format","v":["*"]}])"));
        QVERIFY(answers.asked.isEmpty());
    }

    void offSavesEmptyList_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("addRow");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("expectedRules");
        QTest::addColumn<int>("expectedPreset");
        QTest::addColumn<bool>("staysOpen");

        const QString old = QStringLiteral(R"([{"a":"scale","t":"width","v":300}])");
        QTest::newRow("no stored rules") << QString() << false << QString() << false << QStringLiteral("[]")
                                         << int(Dialog::Custom) << false;
        // Off shows no rows although a width rule is stored. Saving that empty table would wipe
        // the rule, so the dialog asks first and writes "[]" only after Overwrite.
        QTest::newRow("overwrite") << old << false << QStringLiteral("Overwrite") << true << QStringLiteral("[]")
                                   << int(Dialog::Custom) << false;
        // A row is added so that the test can tell an untouched table from a cleared one: after
        // Cancel the old rule and the Off preset remain stored, and the dialog is still open with
        // that one row.
        QTest::newRow("cancel keeps the rows") << old << true << QStringLiteral("Cancel") << true << old
                                               << int(Dialog::Off) << true;
    }

    void offSavesEmptyList()
    {
        QFETCH(QString, stored);
        QFETCH(bool, addRow);
        QFETCH(QString, answer);
        QFETCH(bool, asked);
        QFETCH(QString, expectedRules);
        QFETCH(int, expectedPreset);
        QFETCH(bool, staysOpen);
        RulesDialogAnswers answers;
        // Inserted before saving, because the question comes up during the click. For the case
        // without stored rules the entry goes unused.
        answers.buttons.insert(QStringLiteral("Overwrite auto optimize rules"), answer);
        store(Dialog::Off, stored);
        dialog->show();
        QCOMPARE(model()->rowCount(), 0);
        if (addRow)
            dialog->findChild<IconButton*>(QStringLiteral("rulesButton"))->click();
        save();
        QCOMPARE(answers.asked.contains(QStringLiteral("Overwrite auto optimize rules")), asked);
        QCOMPARE(storedRules(), expectedRules);
        QCOMPARE(storedPreset(), expectedPreset);
        QCOMPARE(dialog->isVisible(), staysOpen);
        // Only an open dialog can be checked for rows, since hiding it clears the table.
        if (staysOpen)
            QCOMPARE(model()->rowCount(), 1);
    }

    // A new kind starts from its editor's default; Downscale is hidden for kinds that cannot
    // downscale, without changing a choice already made.
    void metricChangeReplacesEditor()
    {
        RulesDialogAnswers answers;
        store(Dialog::Custom, QStringLiteral("[]"));
        dialog->show();
        dialog->findChild<IconButton*>(QStringLiteral("rulesButton"))->click();
        QCOMPARE(model()->rowCount(), 1);
        // The action box and its list survive a change of kind, so these pointers are used
        // throughout. The value editor in column 3 is replaced and must be fetched again after
        // each change.
        auto* actions = dynamic_cast<ComboBox*>(cellWidget(0, 5));
        auto* list = qobject_cast<QListView*>(actions->view());
        QVERIFY(list);
        QCOMPARE(actions->currentText(), QStringLiteral("Downscale"));
        QVERIFY(!list->isRowHidden(0));
        QCOMPARE(qobject_cast<SpinBox*>(cellWidget(0, 3))->value(), 2000.0);

        // Index 3 is file size and index 4 is format; the list's row 0 is Downscale.
        dynamic_cast<ComboBox*>(cellWidget(0, 1))->setCurrentIndex(3);
        auto* size = qobject_cast<SpinBox*>(cellWidget(0, 3));
        QVERIFY(size);
        QCOMPARE(size->value(), 20000.0);
        QVERIFY(size->findChildren<QLabel*>().size() >= 1);
        // The unit is drawn by a child label rather than being part of the number, so the labels
        // are searched for it.
        bool hasSuffix = false;
        for (QLabel* label : size->findChildren<QLabel*>())
            hasSuffix = hasSuffix || label->text() == QLatin1String("kb");
        QVERIFY(hasSuffix);
        QVERIFY(list->isRowHidden(0));
        // The entry is hidden from the popup but stays selected, which is why the JSON at the end
        // still says "scale".
        QCOMPARE(actions->currentIndex(), 0);
        QCOMPARE(model()->index(0, 2).data().toString(), QStringLiteral(">"));

        dynamic_cast<ComboBox*>(cellWidget(0, 1))->setCurrentIndex(4);
        QVERIFY(qobject_cast<QLineEdit*>(cellWidget(0, 3)));
        QCOMPARE(model()->index(0, 2).data().toString(), QStringLiteral("in"));
        // Going from format back to size builds a new editor with its default of 20000, saved
        // times 1000 as 20000000.
        dynamic_cast<ComboBox*>(cellWidget(0, 1))->setCurrentIndex(3);
        save();
        QCOMPARE(storedRules(), QStringLiteral(R"([{"a":"scale","t":"size","v":20000000}])"));
    }

    void editedValuesStored_data()
    {
        QTest::addColumn<int>("metric");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // 3000000 times 1000 is 3000000000, above the 2147483647 a signed 32-bit integer can hold,
        // so the conversion to bytes has to be done in a wider type. Width, in the next case, is
        // stored as typed.
        QTest::newRow("large file size in bytes") << 3 << QStringLiteral("3000000")
                                                  << QStringLiteral(R"([{"a":"convert","t":"size","v":3000000000}])");
        QTest::newRow("width") << 0 << QStringLiteral("1500") << QStringLiteral(R"([{"a":"convert","t":"width","v":1500}])");
        // Splitting at the commas gives " tif", " ", "Bmp " and an empty part; after trimming, the
        // blank ones are dropped and "tif" and "Bmp" remain.
        QTest::newRow("formats trimmed, case kept") << 4 << QStringLiteral(" tif, ,Bmp ,")
                                                    << QStringLiteral(R"([{"a":"convert","t":"format","v":["tif","Bmp"]}])");
    }

    void editedValuesStored()
    {
        QFETCH(int, metric);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        store(Dialog::Custom, QStringLiteral("[]"));
        dialog->show();
        dialog->findChild<IconButton*>(QStringLiteral("rulesButton"))->click();
        // The kind has to be set before the value, because changing it swaps in a new editor and
        // would lose the number already entered.
        dynamic_cast<ComboBox*>(cellWidget(0, 1))->setCurrentIndex(metric);
        // Index 1 is the convert action, which the expected JSON names.
        dynamic_cast<ComboBox*>(cellWidget(0, 5))->setCurrentIndex(1);
        // The editor's class depends on the kind: number kinds have a spin box, formats a line
        // edit.
        if (auto* spinBox = qobject_cast<SpinBox*>(cellWidget(0, 3))) {
            spinBox->setValue(input.toDouble());
        } else {
            auto* edit = qobject_cast<QLineEdit*>(cellWidget(0, 3));
            QVERIFY(edit);
            edit->setText(input);
            // Setting text from code does not emit this signal, so the test sends it as leaving
            // the field would.
            Q_EMIT edit->editingFinished();
        }
        save();
        QCOMPARE(storedRules(), expected);
    }

    // The delete button removes the row it sits in, wherever earlier deletions moved it.
    void deleteAfterEarlierDeletes()
    {
        RulesDialogAnswers answers;
        store(Dialog::Custom, QStringLiteral(R"([{"a":"scale","t":"width","v":100},{"a":"scale","t":"width","v":200},)"
                                             R"({"a":"scale","t":"width","v":300},{"a":"scale","t":"width","v":400}])"));
        dialog->show();
        QCOMPARE(model()->rowCount(), 4);
        // Looks up the row at the time of the call, so after a deletion the same row number gives
        // a different button.
        auto deleteButton = [this](int row) { return cellWidget(row, 6)->findChild<IconButton*>(QStringLiteral("closeButton")); };
        // Turns null if the button is destroyed, so the later check shows whether it outlived the
        // removal of a row above it.
        QPointer<IconButton> third = deleteButton(2);
        answers.buttons.insert(QStringLiteral("Delete rule warning"), QStringLiteral("Cancel"));
        // Answered with Cancel, so the row must remain.
        deleteButton(0)->click();
        QCOMPARE(model()->rowCount(), 4);
        answers.buttons.insert(QStringLiteral("Delete rule warning"), QStringLiteral("Delete"));
        deleteButton(0)->click();
        QCOMPARE(model()->rowCount(), 3);
        QVERIFY(third);
        // This button belongs to the rule with 300. With 100 gone that rule has moved from row 2
        // to row 1; a button that remembered its first row would delete 400 instead. What is left
        // is 200 and 400.
        third->click();
        QCOMPARE(model()->rowCount(), 2);
        save();
        QCOMPARE(storedRules(), QStringLiteral(R"([{"a":"scale","t":"width","v":200},{"a":"scale","t":"width","v":400}])"));

        // Saving closed the dialog and emptied the table; showing it again loads the two saved
        // rules, so there is something to clear. Clearing asks under its own title, with "rules"
        // in the plural.
        dialog->show();
        answers.buttons.insert(QStringLiteral("Delete rules warning"), QStringLiteral("Delete"));
        dialog->findChild<IconButton*>(QStringLiteral("clearRulesButton"))->click();
        QCOMPARE(model()->rowCount(), 0);
        QVERIFY(answers.asked.contains(QStringLiteral("Delete rules warning")));
    }

    void escapeCloses()
    {
        dialog->show();
        // Neither Return nor Escape with Shift may close the dialog; only plain Escape does, and
        // it leaves the stored preset as it was.
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QTest::keyClick(dialog.get(), Qt::Key_Escape, Qt::ShiftModifier);
        QVERIFY(dialog->isVisible());
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(storedPreset(), int(Dialog::WarnLargeImages));
    }
};

// Creates the application object that widgets need and runs the slots. The moc file is included
// below because the Q_OBJECT class is declared in a source file rather than a header.
QTEST_MAIN(TestRulesDialog)
#include "tst_rulesdialog.moc"
