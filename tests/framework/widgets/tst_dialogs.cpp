/*
 * Drives confirmation, error, progress and tool windows as a user would, and checks what they
 * show, return, store and signal. A test that runs a modal dialog first installs a hook with
 * ModalAnswerHook::set; the run hands the dialog to that hook, which clicks, presses keys or
 * rejects, and the run then returns the result to compare. Slots ending in _data fill a table
 * whose rows the slot of the same base name reads with QFETCH. Around every row, init and cleanup
 * build and remove a fixture window, a settings file in a temporary folder and the global
 * settingsHandler. The hooks are global too and hold lambdas that refer to a test's locals, so
 * cleanup has to clear them.
 */
#include "actions/ActionState.h"
#include "core/ErrorCodes.h"
#include "core/ScreenUtils.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "helper_KitFixture.h"
#include "platform/TaskbarButton.h"
#include "tests/framework/core/helper_recordinglauncher.h"
#include "widgets/BaseFrame.h"
#include "widgets/CheckBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/Dialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ErrorDialog.h"
#include "widgets/HtmlBrowser.h"
#include "widgets/HtmlDisplayDialog.h"
#include "widgets/IconButton.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/ProgressBar.h"
#include "widgets/ProgressDialog.h"
#include "widgets/ProgressEntry.h"
#include "widgets/ProgressWidget.h"
#include "widgets/RichTextLabel.h"
#include "widgets/ToolTip.h"
#include "widgets/ToolTipHandler.h"
#include "widgets/ToolWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
// What the answering hook saw of a confirmation dialog.
struct Seen
{
    // Stays 0 when a remembered answer makes the dialog skip the question.
    int shown = 0;
    // Left null when the hook never ran, which compares equal to the empty text in the table.
    QString checkBoxText;
    // One "title/button" entry for each reported result; the button part is empty when the dialog
    // was closed by Escape.
    QStringList hookCalls;
};

// The text a user reads of a piece of rich text.
QString plainText(const QString& html)
{
    // The round trip resolves both tags and entities: a real bold tag vanishes, while an escaped
    // one comes back as the literal characters. That difference is what errorMessageIsNotMarkup
    // relies on.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// A hook that lets the test act on the dialog as a user would; the test's actions finish it.
template <typename Act>
ModalAnswerHook::Hook answering(Act act)
{
    // The callable is captured by value so the hook can outlive this call, but whatever it holds
    // by reference must still live when a dialog runs. True is returned whether or not act closed
    // the dialog.
    return [act](QDialog* dialog) {
        act(dialog);
        return true;
    };
}

// The questions a hook was asked, by title, and the result each was finished with.
struct AskedQuestions
{
    // In the order asked. The size also tells an act which question it is in, since the title is
    // appended before act runs.
    QStringList titles;
    // Filled from the finished signal, so a question left open makes this list shorter than
    // titles.
    QList<int> finished;
};

// A hook that records each confirmation question and how it ends, then lets the test answer it.
template <typename Act>
ModalAnswerHook::Hook recording(AskedQuestions* asked, Act act)
{
    // Keeps only the pointer, so the AskedQuestions object must outlive the hook.
    return answering([asked, act](QDialog* dialog) {
        // The cast gives null for other dialog types and is used at once, so this helper is for
        // tests whose modal dialogs are all ConfirmDialogs.
        auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
        asked->titles.append(confirm->title().sourceText);
        // Whatever closes the question must finish it, as a user's answer would.
        QObject::connect(confirm, &QDialog::finished, confirm,
                         [asked](int result) { asked->finished.append(result); });
        // Has to follow the connection: act usually closes the question from inside this call, and
        // a later connection would miss the signal.
        act(confirm);
    });
}

// Three buttons that differ in what matters to remembering: Save gives 1, Discard gives 0 but may
// be remembered, and Cancel gives 0 and may not. The pointer is stored in Discard's callback, so
// the counter must outlive any dialog built from the list.
QList<ConfirmButton> saveDiscardCancel(int* discarded)
{
    ConfirmButton save(TrString("Test", "Save"), 1, ConfirmButton::Primary);
    ConfirmButton discard(TrString("Test", "Discard"), 0, ConfirmButton::Dangerous);
    // Separates Discard from Cancel, which has the same result 0; without it the rows that expect
    // "Discard" to be stored would fail.
    discard.setRememberable(true);
    discard.setOnClicked([discarded] { ++*discarded; });
    ConfirmButton cancel(TrString("Test", "Cancel"), 0, ConfirmButton::Plain);
    return {save, discard, cancel};
}
} // namespace

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// new test needs a slot here, and a table needs a second slot with the same name plus _data.
class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void defaultButtonRow();
    void buttonRowClicks();
    void buttonRowWidths_data();
    void buttonRowWidths();

    void remember_data();
    void remember();
    void saveChoiceQuestion_data();
    void saveChoiceQuestion();
    void contentTakesTheRowWidth_data();
    void contentTakesTheRowWidth();
    void runShowsOnlyThroughRun();
    void customCheckBoxes();

    void errorDialogContent_data();
    void errorDialogContent();
    void errorDialogCopies();
    void errorDetailsWrapToTheDialog();
    void errorHook_data();
    void errorHook();
    void errorMessageIsNotMarkup();
    void errorDetailLinksOpenOutside();

    void progressBarSweepsAndCreeps();
    void progressBarEmptyRange();
    void progressBarReachesTheEnd();
    void progressDialogIgnoresKeys();
    void dialogKeys_data();
    void dialogKeys();

    void progressTitle_data();
    void progressTitle();
    void progressCancel_data();
    void progressCancel();
    void progressEntryCancelsOnce();
    void progressLoadingDots();
    void progressTaskbarSumsTheEntries();
    void progressRemovedEntryIsForgotten();
    void progressPlacement_data();
    void progressPlacement();

    void toolWindowHides_data();
    void toolWindowHides();
    void toolWindowPlacement_data();
    void toolWindowPlacement();
    void toolWindowMovesBesideTheArea();

    void htmlDialogPassesLinksOn();

private:
    KitFixture kit;
    // Declared before settings, so that even without cleanup the handler is destroyed while its
    // folder still exists.
    std::unique_ptr<QTemporaryDir> dir;
    // The owner of the handler; the global settingsHandler only borrows the raw pointer.
    std::unique_ptr<SettingsHandler> settings;
};

void TestDialogs::init()
{
    // A failing check in init makes Qt Test skip the test body, so the tests can use kit.window
    // without checking it.
    QVERIFY(kit.setUp());
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Set before the handler is built, so that the handler starts out with the temporary file as
    // its path.
    SettingsHandler::setSettingsFilePath(dir->filePath(QStringLiteral("dialogs-test.ini")));
    settings = std::make_unique<SettingsHandler>(QStringLiteral("1.0.0"));
    settingsHandler = settings.get();
}

void TestDialogs::cleanup()
{
    // Qt Test calls cleanup even when a check made the test return early, so a failed test does
    // not leave a hook behind that refers to its dead locals.
    ModalAnswerHook::set({});
    ConfirmDialog::setResultHook({});
    ErrorDialog::setErrorHook({});
    // Cleared before the reset below, so the global does not point at a destroyed handler in
    // between.
    settingsHandler = nullptr;
    settings.reset();
    dir.reset();
    // Last, in the reverse of the order in init, so the window outlives the settings.
    kit.tearDown();
}

void TestDialogs::defaultButtonRow()
{
    QWidget context;
    // An empty button list asks for the default row, OK and Cancel. The finish callback does
    // nothing because no button is clicked, and 0 sets no minimum width.
    const DialogButtonRow row = createDialogButtons(&context, {}, [](DialogButton*, int) {}, 0);
    QCOMPARE(row.buttonsByText.size(), 2);
    DialogButton* ok = row.buttonsByText.value(QStringLiteral("OK"));
    DialogButton* cancel = row.buttonsByText.value(QStringLiteral("Cancel"));
    // value() gives null for a missing text, so this check has to come before the pointers are
    // used below.
    QVERIFY(ok && cancel);
    QCOMPARE(row.buttonInfo.value(ok).result, 1);
    QCOMPARE(row.buttonInfo.value(cancel).result, 0);
    QVERIFY(row.buttonInfo.value(ok).rememberable);
    // With Cancel excluded, ticking the box and then cancelling does not turn the cancel into a
    // lasting answer.
    QVERIFY(!row.buttonInfo.value(cancel).rememberable);
    // Default buttons carry no style name, unlike the "primary" and "dangerous" ones in
    // buttonRowClicks.
    QVERIFY(ok->objectName().isEmpty() && cancel->objectName().isEmpty());
    QCOMPARE(row.frame->objectName(), QStringLiteral("buttonFrame"));
    QCOMPARE(ok->parentWidget(), row.frame);
    // The row is built for a context widget but not parented to it, so the caller owns the frame.
    // That is why it is deleted here and held by a unique_ptr in the tests below.
    QVERIFY(!row.frame->parentWidget());
    delete row.frame;

    // A failed lookup stands for a plain, rememberable button of result 1.
    const ConfirmButton missing;
    QCOMPARE(missing.result, 1);
    QCOMPARE(missing.style, 1);
    QVERIFY(missing.closesDialog && missing.rememberable);
}

// A click runs the button's own callback first and then the finish callback, which is left out for
// a button that does not close the dialog. The shared list of calls records that order.
void TestDialogs::buttonRowClicks()
{
    QWidget context;
    QStringList calls;
    ConfirmButton apply(TrString("Test", "Apply"), 1, ConfirmButton::Primary);
    // With this off, a click on Apply must stay in the dialog and not reach the finish callback.
    apply.setClosesDialog(false);
    apply.setOnClicked([&calls] { calls.append(QStringLiteral("apply")); });
    ConfirmButton remove(TrString("Test", "Remove"), 0, ConfirmButton::Dangerous);
    remove.setOnClicked([&calls] { calls.append(QStringLiteral("remove")); });
    const DialogButtonRow row = createDialogButtons(
        &context, {apply, remove},
        [&calls](DialogButton* button, int result) {
            // Writes the button text and result into one entry, so Remove with result 0 becomes
            // "finish Remove 0".
            calls.append(QStringLiteral("finish %1 %2").arg(button->text()).arg(result));
        },
        0);
    std::unique_ptr<QFrame> frame(row.frame);
    QCOMPARE(row.buttonsByText.value(QStringLiteral("Apply"))->objectName(), QStringLiteral("primary"));
    QCOMPARE(row.buttonsByText.value(QStringLiteral("Remove"))->objectName(), QStringLiteral("dangerous"));
    row.buttonsByText.value(QStringLiteral("Apply"))->click();
    // Compared between the two clicks, so a finish call caused by Apply is caught here and not
    // confused with the one from Remove.
    QCOMPARE(calls, QStringList{QStringLiteral("apply")});
    row.buttonsByText.value(QStringLiteral("Remove"))->click();
    QCOMPARE(calls, (QStringList{QStringLiteral("apply"), QStringLiteral("remove"), QStringLiteral("finish Remove 0")}));
}

void TestDialogs::buttonRowWidths_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("minimumWidth");
    // The number of different source texts, which is the size of the lookup by text: Keep, Keep,
    // Drop makes three buttons but two keys.
    QTest::addColumn<int>("distinct");

    QTest::newRow("different texts") << QStringList{QStringLiteral("No"), QStringLiteral("Save all changes")} << 0
                                     << 2;
    QTest::newRow("minimum width") << QStringList{QStringLiteral("No"), QStringLiteral("Yes")} << 140 << 2;
    QTest::newRow("same source text twice")
        << QStringList{QStringLiteral("Keep"), QStringLiteral("Keep"), QStringLiteral("Drop")} << 0 << 2;
}

void TestDialogs::buttonRowWidths()
{
    QFETCH(QStringList, texts);
    QFETCH(int, minimumWidth);
    QFETCH(int, distinct);
    QWidget context;
    QList<ConfirmButton> buttons;
    for (const QString& text : texts)
        buttons.append(ConfirmButton(TrString(QStringLiteral("Test"), text), 1, ConfirmButton::Plain));
    const DialogButtonRow row = createDialogButtons(&context, buttons, [](DialogButton*, int) {}, minimumWidth);
    std::unique_ptr<QFrame> frame(row.frame);
    // Children come back in the order they were added, which the last check uses: at(1) is the
    // second Keep.
    const QList<DialogButton*> made = row.frame->findChildren<DialogButton*>();
    QCOMPARE(made.size(), texts.size());
    QCOMPARE(row.buttonsByText.size(), distinct);
    // Every button is expected to have the same width, so the first one stands for them all.
    const int width = made.first()->width();
    for (DialogButton* button : made) {
        // Equal minimum and maximum pin the width; the size hint check then makes sure the longest
        // text still fits in it.
        QCOMPARE(button->minimumWidth(), width);
        QCOMPARE(button->maximumWidth(), width);
        QVERIFY(button->sizeHint().width() <= width);
    }
    QVERIFY(width >= minimumWidth);
    // Each button adds its width and a gap of 15, and the last gap is taken off again. Two buttons
    // of 140 give 2 * 155 - 15 = 295.
    QCOMPARE(row.rowWidth, distinct * (width + 15) - 15);
    // The later of two equal texts is the one found.
    if (texts.count(QStringLiteral("Keep")) == 2)
        QCOMPARE(row.buttonsByText.value(QStringLiteral("Keep")), made.at(1));
}

void TestDialogs::remember_data()
{
    // The type of this value picks the way of remembering: a bool stores whether to skip the
    // question, a string stores the text of the chosen button, and a hash stores that text under
    // rememberKey.
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("rememberKey");
    QTest::addColumn<bool>("ignoreRemembered");
    // An empty text means that the hook closes the dialog with Escape and presses no button.
    QTest::addColumn<QString>("click");
    QTest::addColumn<bool>("check");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("boxText");
    // For a skipped bool question this is 7, the fallback the test passes to runWithText;
    // otherwise it is the button's own result, or 0 for Escape.
    QTest::addColumn<int>("result");
    QTest::addColumn<QVariant>("after");
    // How often Discard's callback ran, which also counts answers given without showing the
    // dialog.
    QTest::addColumn<int>("discards");

    const QVariant no(false);
    const QVariant yes(true);
    // An empty string and not an invalid QVariant, so the setting still has the string type.
    const QVariant empty(QString{});
    const QString dontShow = QStringLiteral("Don't show this again");
    const QString remember = QStringLiteral("Remember my choice");
    // An unrelated entry that must survive: the rows compare the whole hash, so losing or changing
    // it would fail them.
    const QVariantHash other{{QStringLiteral("other"), QStringLiteral("Keep")}};
    QVariantHash discardScene = other;
    discardScene.insert(QStringLiteral("scene"), QStringLiteral("Discard"));
    QVariantHash saveScene = other;
    saveScene.insert(QStringLiteral("scene"), QStringLiteral("Save"));
    QVariantHash saveNoKey = other;
    // Without a remember key the answer is filed under the empty string, next to the other entry.
    saveNoKey.insert(QString(), QStringLiteral("Save"));

    // A stored true skips the question, so the fallback 7 is returned and the hook sees no box
    // text.
    QTest::newRow("bool set: skipped") << no << yes << QString() << false << QString() << false << false << QString()
                                       << 7 << yes << 0;
    // The box starts cleared although true is stored, and a bool setting takes the state of the
    // box either way, so Save turns the stored true into false.
    QTest::newRow("bool set, ignored: shown, unchecked writes false")
        << no << yes << QString() << true << QStringLiteral("Save") << false << true << dontShow << 1 << no << 0;
    QTest::newRow("bool, checked writes true") << no << no << QString() << false << QStringLiteral("Save") << true
                                               << true << dontShow << 1 << yes << 0;
    // The box is ticked, yet Cancel is not rememberable and so the setting keeps its false.
    QTest::newRow("bool, non-rememberable button") << no << no << QString() << false << QStringLiteral("Cancel")
                                                   << true << true << dontShow << 0 << no << 0;
    QTest::newRow("bool, closed without a button") << no << no << QString() << false << QString() << true << true
                                                   << dontShow << 0 << no << 0;
    // The stored text stands in for the click: the result is Discard's 0 and its callback runs
    // once, with no dialog shown.
    QTest::newRow("string names a button: answered") << empty << QVariant(QStringLiteral("Discard")) << QString()
                                                     << false << QString() << false << false << QString() << 0
                                                     << QVariant(QStringLiteral("Discard")) << 1;
    // Ignoring applies to the reading only: the question appears despite the stored Discard, and
    // the new answer replaces it.
    QTest::newRow("string, ignored: shown and stored")
        << empty << QVariant(QStringLiteral("Discard")) << QString() << true << QStringLiteral("Save") << true << true
        << remember << 1 << QVariant(QStringLiteral("Save")) << 0;
    // Unlike a bool setting, a string one is left alone when the box is not ticked.
    QTest::newRow("string, unchecked stores nothing") << empty << empty << QString() << false << QStringLiteral("Save")
                                                      << false << true << remember << 1 << empty << 0;
    // The rememberable flag decides what is stored, not the result: Discard ends with 0 like
    // Cancel and is still kept.
    QTest::newRow("string, rememberable result 0") << empty << empty << QString() << false
                                                   << QStringLiteral("Discard") << true << true << remember << 0
                                                   << QVariant(QStringLiteral("Discard")) << 1;
    // A stored text that matches no button cannot answer, so the question is shown. Cancel is not
    // rememberable, so the old text stays.
    QTest::newRow("string names no button") << empty << QVariant(QStringLiteral("Gone")) << QString() << false
                                            << QStringLiteral("Cancel") << true << true << remember << 0
                                            << QVariant(QStringLiteral("Gone")) << 0;
    QTest::newRow("hash with key: answered") << QVariant(QVariantHash()) << QVariant(discardScene)
                                             << QStringLiteral("scene") << false << QString() << false << false
                                             << QString() << 0 << QVariant(discardScene) << 1;
    // The answer is merged into the existing hash, which ends with both "other" and "scene".
    QTest::newRow("hash with key: only that key changes")
        << QVariant(QVariantHash()) << QVariant(other) << QStringLiteral("scene") << false << QStringLiteral("Save")
        << true << true << remember << 1 << QVariant(saveScene) << 0;
    QTest::newRow("hash without key") << QVariant(QVariantHash()) << QVariant(other) << QString() << false
                                      << QStringLiteral("Save") << true << true << remember << 1
                                      << QVariant(saveNoKey) << 0;
}

void TestDialogs::remember()
{
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariant, stored);
    QFETCH(QString, rememberKey);
    QFETCH(bool, ignoreRemembered);
    QFETCH(QString, click);
    QFETCH(bool, check);
    QFETCH(bool, shown);
    QFETCH(QString, boxText);
    QFETCH(int, result);
    QFETCH(QVariant, after);
    QFETCH(int, discards);

    Setting setting(QStringLiteral("Remembered"), defaultValue, 1, 0, QStringLiteral("Dialogs"));
    // Plays the part of an answer kept from an earlier run.
    setting.setValue(stored);
    Seen seen;
    ConfirmDialog::setResultHook([&seen](const QString& title, const QString& button) {
        seen.hookCalls.append(title + QLatin1Char('/') + button);
    });
    ModalAnswerHook::set(answering([&](QDialog* dialog) {
        auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
        ++seen.shown;
        // Read here because the dialog is in the hook's hands; after a skipped question the field
        // keeps its null text.
        seen.checkBoxText = confirm->rememberLabel()->text();
        // isHidden looks at the frame's own state, while isVisible would also need the dialog
        // itself to be on screen. The label is clicked, not the box, so this also covers the label
        // toggling its box.
        if (!confirm->rememberFrame()->isHidden() && check)
            QTest::mouseClick(confirm->rememberLabel(), Qt::LeftButton);
        if (click.isEmpty())
            QTest::keyClick(confirm, Qt::Key_Escape);
        else
            confirm->buttonByText(click)->click();
    }));

    // Declared before the dialog, whose Discard button keeps a pointer to it.
    int discarded = 0;
    ConfirmDialog dialog(kit.window.get(), TrString("Test", "Unsaved changes"), saveDiscardCancel(&discarded));
    // The key and the ignore flag must be set before the run, which uses them to decide whether to
    // show the question at all.
    dialog.setRememberKey(rememberKey);
    dialog.setIgnoreRemembered(ignoreRemembered);
    QCOMPARE(dialog.runWithText(QStringLiteral("Save the scene?"), &setting, 7), result);
    QCOMPARE(seen.shown, shown ? 1 : 0);
    QCOMPARE(seen.checkBoxText, boxText);
    QCOMPARE(setting.value(), after);
    QCOMPARE(discarded, discards);
    // A question that was skipped reports nothing to the result hook, and one closed by Escape
    // reports an empty button text.
    const QStringList hookCalls =
        shown ? QStringList{QStringLiteral("Unsaved changes/") + click} : QStringList();
    QCOMPARE(seen.hookCalls, hookCalls);
    QVERIFY(!dialog.isVisible());
}

// The answer goes to the second question, "Save choice", which decides whether "Always" is really
// stored.
void TestDialogs::saveChoiceQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QVariant>("after");
    QTest::newRow("confirmed") << QStringLiteral("Yes") << QVariant(QStringLiteral("Always"));
    QTest::newRow("declined") << QStringLiteral("No") << QVariant(QString());
}

void TestDialogs::saveChoiceQuestion()
{
    QFETCH(QString, answer);
    QFETCH(QVariant, after);
    Setting setting(QStringLiteral("Choice"), QString(), 1, 0, QStringLiteral("Dialogs"));
    ConfirmButton always(TrString("Test", "Always"), 1, ConfirmButton::Primary);
    // Gives the button a question of its own, with its own buttons, to be asked before its text is
    // remembered.
    always.setRememberConfirmation(TrString("Test", "Never ask again?"),
                                   {ConfirmButton(TrString("Test", "Yes"), 1, ConfirmButton::Primary),
                                    ConfirmButton(TrString("Test", "No"), 0, ConfirmButton::Plain)});
    AskedQuestions asked;
    // One hook serves both questions. The helper appends the title before calling this, so the
    // size is 1 in the first question and 2 in the second.
    ModalAnswerHook::set(recording(&asked, [&](ConfirmDialog* confirm) {
        if (asked.titles.size() == 1) {
            // Without the tick there would be nothing to remember and no second question to
            // expect.
            confirm->rememberCheckBox()->setChecked(true);
            confirm->buttonByText(QStringLiteral("Always"))->click();
        } else {
            QCOMPARE(qobject_cast<RichTextLabel*>(confirm->contentWidget())->rawText(),
                     QStringLiteral("Never ask again?"));
            // The second question offers no box of its own, so confirming cannot lead to yet
            // another question.
            QVERIFY(confirm->rememberFrame()->isHidden());
            confirm->buttonByText(answer)->click();
        }
    }));
    ConfirmDialog dialog(nullptr, TrString("Test", "Question"), {always});
    // The result is that of "Always" whichever way the second question is answered; only the
    // stored value differs.
    QCOMPARE(dialog.runWithText(QStringLiteral("Go on?"), &setting, 0), 1);
    QCOMPARE(asked.titles, (QStringList{QStringLiteral("Question"), QStringLiteral("Save choice")}));
    QCOMPARE(setting.value(), after);
}

void TestDialogs::contentTakesTheRowWidth_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("wide");
    QTest::newRow("narrow row") << QStringList{QStringLiteral("OK")} << false;
    QTest::newRow("wide row") << QStringList{QStringLiteral("Keep the linked files"),
                                             QStringLiteral("Embed every image now"),
                                             QStringLiteral("Ask me again later on")}
                              << true;
}

void TestDialogs::contentTakesTheRowWidth()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, wide);
    QList<ConfirmButton> buttons;
    for (const QString& text : texts)
        buttons.append(ConfirmButton(TrString(QStringLiteral("Test"), text), 1, ConfirmButton::Plain));
    // Rejecting ends each of the runs below with result 0, since only the widths matter here.
    ModalAnswerHook::set(answering([](QDialog* dialog) {
        dialog->reject();
    }));
    ConfirmDialog dialog(nullptr, TrString("Test", "Wide"), buttons);
    const int rowWidth = dialog.buttonRow().rowWidth;
    // Confirms that the texts fall on the intended side of 300 with the font in use, so that both
    // outcomes of the maximum are really tested.
    QCOMPARE(rowWidth > 300, wide);
    // The dialog is at least 300 wide and grows with its buttons: a row of 250 gives 300, and a
    // row of 460 gives 460.
    QCOMPARE(dialog.contentWidth(), std::max(300, rowWidth));
    auto* content = new QLabel(QStringLiteral("Content"));
    QCOMPARE(dialog.runWithWidget(content, nullptr, nullptr, 1), 0);
    // Read after the run, so the dialog must not delete its content when it closes. The same
    // dialog is then run twice more with other content.
    QCOMPARE(content->minimumWidth(), std::max(300, rowWidth));
    // A form whose rows need more, in a longer language, widens the dialog rather than being cut.
    auto* wider = new QLabel(QStringLiteral("Emplacement d'enregistrement ").repeated(4));
    QCOMPARE(dialog.runWithWidget(wider, nullptr, nullptr, 1), 0);
    // Checks the premise: if this text fitted the normal width, the next check would prove
    // nothing.
    QVERIFY(wider->minimumSizeHint().width() > std::max(300, rowWidth));
    QVERIFY(wider->maximumWidth() >= wider->minimumSizeHint().width());
    // A message wraps at the dialog's width.
    QCOMPARE(dialog.runWithText(QStringLiteral("A message ").repeated(40), nullptr, 1), 0);
    QCOMPARE(dialog.contentWidget()->maximumWidth(), std::max(300, rowWidth));
}

void TestDialogs::runShowsOnlyThroughRun()
{
    int asked = 0;
    // Would count any question that reached it; returning false leaves the dialog unanswered.
    ModalAnswerHook::set([&asked](QDialog*) {
        ++asked;
        return false;
    });
    ConfirmDialog confirm(nullptr, TrString("Test", "Question"), {});
    // A direct exec() has to return 0 at once without showing the dialog or consulting the hook,
    // and would block the test if it waited for a user.
    QCOMPARE(confirm.exec(), 0);
    QVERIFY(!confirm.isVisible());
    ErrorDialog error(nullptr);
    QCOMPARE(error.exec(), 0);
    QVERIFY(!error.isVisible());
    QCOMPARE(asked, 0);
}

// Boxes supplied by the caller take over the frame of the remember box. They appear even though no
// setting is passed, and the built-in box is hidden.
void TestDialogs::customCheckBoxes()
{
    CheckBox first(nullptr);
    CheckBox second(nullptr);
    ModalAnswerHook::set(answering([&](QDialog* dialog) {
        auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
        QVERIFY(!confirm->rememberFrame()->isHidden());
        QVERIFY(confirm->rememberCheckBox()->isHidden());
        QCOMPARE(first.label()->text(), QStringLiteral("Also delete the files"));
        // A click on the label must toggle its own box and leave the first one alone, which the
        // checks after the run confirm.
        QTest::mouseClick(second.label(), Qt::LeftButton);
        confirm->buttonByText(QStringLiteral("OK"))->click();
    }));
    ConfirmDialog dialog(nullptr, TrString("Test", "Delete"), {});
    // Each pair gives the text for a box's label and the box itself, which the dialog adopts as a
    // child.
    dialog.setCheckBoxes({{QStringLiteral("Also delete the files"), &first}, {QStringLiteral("Keep a copy"), &second}});
    QCOMPARE(dialog.runWithText(QStringLiteral("Delete?"), nullptr, 0), 1);
    QVERIFY(!first.isChecked());
    QVERIFY(second.isChecked());
    // The caller's boxes are the dialog's children now; give them back before both go.
    first.setParent(nullptr);
    second.setParent(nullptr);
}

void TestDialogs::errorDialogContent_data()
{
    QTest::addColumn<bool>("nested");
    QTest::newRow("no causes: no browser") << false;
    QTest::newRow("nested causes") << true;
}

void TestDialogs::errorDialogContent()
{
    QFETCH(bool, nested);
    // This code shows its argument as the message, so each test can choose the text it looks for.
    Error error(ErrorCodes::filerr, QList<QVariant>{QStringLiteral("Saving failed")});
    if (nested) {
        Error cause(ErrorCodes::filerr, QList<QVariant>{QStringLiteral("Disk full")});
        // Built from the inside out: the cause is complete before it is added to the outer error,
        // making a tree of three levels.
        cause.addDetail(Error(ErrorCodes::opensrcmissing));
        error.addDetail(cause);
        error.addDetail(Error(ErrorCodes::filerr, QList<QVariant>{QStringLiteral("Second cause")}));
    }
    ModalAnswerHook::set(answering([&](QDialog* dialog) {
        auto* shown = qobject_cast<ErrorDialog*>(dialog);
        auto* message = shown->findChild<RichTextLabel*>();
        // A failing check returns from this lambda only. The dialog then stays unanswered and the
        // test goes on after showError.
        QVERIFY(message);
        QCOMPARE(plainText(message->rawText()), QStringLiteral("Saving failed"));
        QVERIFY(shown->findChild<IconButton*>(QStringLiteral("copyButton")));
        auto* browser = shown->findChild<HtmlBrowser*>(QStringLiteral("errorBrowser"));
        // The browser is created only for an error with details, which is why the nested flag
        // doubles as the expected answer.
        QCOMPARE(browser != nullptr, nested);
        if (browser) {
            // Only the direct causes are joined with line breaks; deeper ones are part of their
            // parent's HTML. The next check proves that by finding the text of the innermost
            // error.
            QCOMPARE(browser->html(), error.details().at(0).toHtml() + QStringLiteral("<br>")
                                          + error.details().at(1).toHtml());
            QVERIFY(browser->toPlainText().contains(QStringLiteral("Source not found.")));
        }
        const QList<DialogButton*> buttons = shown->findChildren<DialogButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), QStringLiteral("OK"));
        buttons.first()->click();
    }));
    ErrorDialog dialog(nullptr);
    QCOMPARE(dialog.showError(error), 1);
}

void TestDialogs::errorDetailsWrapToTheDialog()
{
    // A path of 119 characters without a space, so it fits only if the text may break inside a
    // word.
    const QString path = QStringLiteral("/home/someone/") + QString(40, QLatin1Char('x')) + QStringLiteral("/")
                         + QString(60, QLatin1Char('y')) + QStringLiteral(".png");
    QString sentence;
    // Forty words that can wrap at spaces; the last one, word39, is searched for below to show
    // that the end is not cut off.
    for (int i = 0; i < 40; ++i)
        sentence += QStringLiteral("word%1 ").arg(i);
    Error error(ErrorCodes::filerr, QList<QVariant>{QStringLiteral("Saving failed")});
    error.addDetail(Error(ErrorCodes::filerr, QList<QVariant>{path}));
    error.addDetail(Error(ErrorCodes::filerr, QList<QVariant>{sentence.trimmed()}));
    ModalAnswerHook::set(answering([&](QDialog* dialog) {
        // Scroll ranges and document sizes are settled by a real layout, so the dialog is shown
        // here and waited for before anything is measured.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCoreApplication::processEvents();
        auto* browser = dialog->findChild<HtmlBrowser*>(QStringLiteral("errorBrowser"));
        QVERIFY(browser);
        // A maximum of 0 means there is nothing to scroll to sideways.
        QCOMPARE(browser->horizontalScrollBar()->maximum(), 0);
        // The document's width is a fraction and the viewport's a whole number, hence the
        // tolerance of 1.
        QVERIFY(browser->document()->size().width() <= browser->viewport()->width() + 1);
        QVERIFY(browser->toPlainText().remove(QLatin1Char('\n')).contains(QStringLiteral("word39")));
        QVERIFY(dialog->width() <= dialog->screen()->availableGeometry().width());
        dialog->reject();
    }));
    ErrorDialog dialog(nullptr);
    dialog.showError(error);
}

void TestDialogs::errorDialogCopies()
{
    // Has to live through the whole run, since the tooltip raised by the copy button is read back
    // from it.
    ToolTipHandler tips(nullptr);
    Error error(ErrorCodes::filerr, QList<QVariant>{QStringLiteral("Export failed")});
    Error cause(ErrorCodes::filerr, QList<QVariant>{QStringLiteral("Cannot write")});
    cause.addDetail(Error(ErrorCodes::opensrcmissing));
    error.addDetail(cause);
    // The copied text has one line for each error and one more tab for each level of nesting.
    const QString whole = QStringLiteral("Export failed\n\tCannot write\n\t\tSource not found.");
    QCOMPARE(error.toString(), whole);

    ModalAnswerHook::set(answering([&](QDialog* dialog) {
        // Cleared before each way of copying, so the second comparison cannot pass on text left by
        // the first.
        QApplication::clipboard()->clear();
        // Ctrl+C arrives as a ShortcutOverride event, and a true result from sendEvent means that
        // the dialog handled it.
        QKeyEvent copy(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
        QVERIFY(QApplication::sendEvent(dialog, &copy));
        QCOMPARE(QApplication::clipboard()->text(), whole);
        // Copying by keyboard shows no tooltip; only the button, tried next, confirms the copy.
        QVERIFY(!tips.toolTip());

        QApplication::clipboard()->clear();
        dialog->findChild<IconButton*>(QStringLiteral("copyButton"))->click();
        QCOMPARE(QApplication::clipboard()->text(), whole);
        QVERIFY(tips.toolTip() && tips.toolTip()->isVisible());
        QCOMPARE(tips.toolTip()->text(), QStringLiteral("Copied to clipboard!"));
        // Escape ends the dialog with 0, whereas its OK button gives 1.
        QTest::keyClick(dialog, Qt::Key_Escape);
    }));
    ErrorDialog dialog(nullptr);
    QCOMPARE(dialog.showError(error), 0);
}

void TestDialogs::errorHook_data()
{
    QTest::addColumn<bool>("bypassed");
    QTest::newRow("reported before showing") << false;
    QTest::newRow("bypassed") << true;
}

void TestDialogs::errorHook()
{
    QFETCH(bool, bypassed);
    QList<Error> reported;
    ErrorDialog::setErrorHook([&reported](const Error& error) { reported.append(error); });
    // Starts at -1 to tell a dialog that was never shown from one shown with nothing reported,
    // which gives 0.
    int reportedWhenShown = -1;
    ModalAnswerHook::set(answering([&](QDialog* dialog) {
        // Taken while the dialog is up: a 1 here proves that the error was reported before the
        // user saw it.
        reportedWhenShown = int(reported.size());
        dialog->reject();
    }));
    ErrorDialog dialog(nullptr);
    // The hook is shared by all error dialogs, while the bypass is set on this one alone.
    dialog.setErrorHookBypassed(bypassed);
    dialog.showError(Error(ErrorCodes::opensrcmissing));
    QCOMPARE(reportedWhenShown, bypassed ? 0 : 1);
    QCOMPARE(reported.size(), bypassed ? 0 : 1);
    // The error stays readable after the dialog has closed, with or without the bypass.
    QCOMPARE(dialog.shownError().code(), ErrorCodes::opensrcmissing);
}

void TestDialogs::errorMessageIsNotMarkup()
{
    // Holds tags and a bare ampersand, all of which must reach the reader as typed characters.
    const QString name = QStringLiteral("<img src=\"https://example.com/x.png\"><b>scene</b>&.brw");
    ModalAnswerHook::set(answering([&](QDialog* dialog) {
        auto* message = dialog->findChild<RichTextLabel*>();
        QVERIFY(!message->rawText().contains(QLatin1String("<img")));
        // Turning the message back into plain text must give exactly the original name; a tag
        // taken as markup would drop out of it.
        QCOMPARE(plainText(message->text()), name);
        dialog->reject();
    }));
    ErrorDialog dialog(nullptr);
    dialog.showError(Error(ErrorCodes::filerr, QList<QVariant>{name}));
}

void TestDialogs::errorDetailLinksOpenOutside()
{
    // Records the addresses handed to it, so the test can check them without starting a real
    // browser.
    RecordingLauncher launcher;
    Error error(ErrorCodes::filerr, QList<QVariant>{QStringLiteral("Download failed")});
    error.addDetail(Error(ErrorCodes::filerr, QList<QVariant>{QStringLiteral("https://example.com/a%20b")}));
    ModalAnswerHook::set(answering([&](QDialog* dialog) {
        auto* browser = dialog->findChild<HtmlBrowser*>(QStringLiteral("errorBrowser"));
        const QString before = browser->toHtml();
        // With openLinks off, the browser reports a click through its signal and does not load the
        // target in place of the error.
        QVERIFY(!browser->openLinks());
        // Emitted directly instead of finding the link's position and clicking there.
        Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("https://example.com/a%20b")));
        QCOMPARE(browser->toHtml(), before);
        dialog->reject();
    }));
    ErrorDialog dialog(nullptr);
    dialog.showError(error);
    QCOMPARE(launcher.openedUrls.size(), 1);
    QCOMPARE(launcher.openedUrls.first().host(), QStringLiteral("example.com"));
    // path() decodes once, so "%20" reads as a space. An address encoded twice on the way would
    // show "/a%20b" instead.
    QCOMPARE(launcher.openedUrls.first().path(), QStringLiteral("/a b"));
}

void TestDialogs::progressBarSweepsAndCreeps()
{
    ProgressBar bar(kit.window.get());
    bar.resize(200, 10);
    // Neither animation may run while the bar is hidden; the last check covers the same rule after
    // hide().
    QVERIFY(!bar.isSweeping());
    bar.show();
    QVERIFY(bar.isRangeEmpty());
    // With no range set the bar cannot show a share, so it sweeps. A real range switches it to
    // creeping onward from the value.
    QVERIFY(bar.isSweeping());
    QVERIFY(!bar.isCreeping());
    bar.setRange(0, 100);
    QVERIFY(!bar.isSweeping());
    QVERIFY(bar.isCreeping());
    QCOMPARE(bar.value(), 0);
    bar.setValue(50);
    // The creep reaches at most 95% of one step beyond the value, and the end glides there.
    bar.setProperty("progressAnimationPos", 0.95f);
    float previous = 0;
    // Each repaint moves the drawn end nearer to its target. It may pause but not go back, and 60
    // passes are enough to arrive.
    for (int i = 0; i < 60; ++i) {
        bar.repaint();
        QVERIFY(bar.drawnEndPos() >= previous);
        previous = bar.drawnEndPos();
    }
    // On a bar 200 wide the target is 200 * 50.95 / 100 = 101.9, checked to within half a pixel.
    QVERIFY(std::abs(previous - 200 * 50.95f / 100) < 0.5f);
    bar.hide();
    QVERIFY(!bar.isCreeping() && !bar.isSweeping());
}

void TestDialogs::progressBarEmptyRange()
{
    ProgressBar bar(kit.window.get());
    bar.resize(200, 10);
    bar.show();
    // A maximum below the minimum is raised to it, so 10 to 5 becomes 10 to 10.
    bar.setRange(10, 5);
    QCOMPARE(bar.minimumValue(), 10);
    QCOMPARE(bar.maximumValue(), 10);
    QVERIFY(bar.isRangeEmpty());
    // An empty range alone does not start the sweep: the untouched bar in the test above sweeps,
    // and this one at 10 does not.
    QVERIFY(!bar.isSweeping());
    bar.repaint();
    // The span is 0 here, so a plain share of it would divide by zero; the bar must draw nothing
    // instead.
    QCOMPARE(bar.drawnEndPos() - bar.drawnStartPos(), 0.0f);
    bar.setValue(3);
    // Values are held within the range, so 3 becomes 10.
    QCOMPARE(bar.value(), 10);
}

void TestDialogs::progressBarReachesTheEnd()
{
    ProgressBar bar(kit.window.get());
    bar.resize(200, 10);
    bar.show();
    bar.setRange(0, 4);
    bar.setValue(1);
    QVERIFY(bar.isCreeping());
    bar.setValue(4);
    // At the maximum there is no further step to creep towards.
    QVERIFY(!bar.isCreeping());
    bar.repaint();
    // One repaint is enough: a finished bar jumps to its full width and does not glide there.
    QCOMPARE(bar.drawnEndPos(), 200.0f);
}

// The user has no way to dismiss this dialog: the close button is hidden and Escape has no effect.
// It sweeps because no range was set.
void TestDialogs::progressDialogIgnoresKeys()
{
    ProgressDialog dialog(kit.window.get(), TrString("Test", "Installing"));
    dialog.show();
    QVERIFY(dialog.baseFrame()->closeButton()->isHidden());
    QCOMPARE(dialog.progressBar()->minimumWidth(), 300);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(rejected.size(), 0);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.progressBar()->isSweeping());
}

void TestDialogs::dialogKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("rejects");

    QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true;
    // Only the bare key rejects; a tool window, by contrast, also hides on Shift+Escape.
    QTest::newRow("Shift+Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false;
    // The keypad's Enter comes with the keypad modifier, so the row sends the key as a real
    // keyboard would.
    QTest::newRow("Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << false;
}

void TestDialogs::dialogKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, rejects);
    Dialog dialog(kit.window.get());
    auto* button = new QPushButton(QStringLiteral("Default"), &dialog);
    // A plain QDialog would click its default button on Return. Having one here shows that Dialog
    // does not.
    button->setDefault(true);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QSignalSpy clicked(button, &QPushButton::clicked);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key(key), modifiers);
    QCOMPARE(rejected.size(), rejects ? 1 : 0);
    QCOMPARE(accepted.size(), 0);
    QCOMPARE(clicked.size(), 0);
}

void TestDialogs::progressTitle_data()
{
    QTest::addColumn<QStringList>("texts");
    // The index of the entry to remove after all were added, or -1 to keep them all.
    QTest::addColumn<int>("removed");
    // The texts that are not empty, joined with " & "; when none is left the title falls back to
    // "Loading".
    QTest::addColumn<QString>("title");

    QTest::newRow("one") << QStringList{"A"} << -1 << QStringLiteral("A");
    QTest::newRow("two") << QStringList{"A", "B"} << -1 << QStringLiteral("A & B");
    QTest::newRow("three, one empty") << QStringList{"A", "", "C"} << -1 << QStringLiteral("A & C");
    QTest::newRow("only empty texts") << QStringList{"", ""} << -1 << QStringLiteral("Loading");
    QTest::newRow("first removed") << QStringList{"A", "B"} << 0 << QStringLiteral("B");
    QTest::newRow("text left is empty") << QStringList{"A", ""} << 0 << QStringLiteral("Loading");
}

void TestDialogs::progressTitle()
{
    QFETCH(QStringList, texts);
    QFETCH(int, removed);
    QFETCH(QString, title);
    // The title must be kept up to date even while the widget is hidden.
    ProgressWidget widget(kit.window.get(), ProgressWidget::StartHidden);
    QList<ProgressEntry*> entries;
    for (const QString& text : texts)
        entries.append(widget.addEntry({text, 0, 10, false}));
    if (removed >= 0)
        widget.removeEntry(entries.at(removed));
    QCOMPARE(widget.titleLabel()->text(), title);
    QCOMPARE(widget.entryList().size(), texts.size() - (removed >= 0 ? 1 : 0));
}

void TestDialogs::progressCancel_data()
{
    // In milliseconds. Up to ten seconds a cancel is carried out at once; after that the user is
    // asked first.
    QTest::addColumn<qint64>("shownFor");
    // What the user does with the question: nothing asked, a button, or the widget hidden.
    QTest::addColumn<QString>("answer");
    // Apart from the five outcomes, this says whether the question "Cancel load" appears at all.
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("canceled");

    QTest::newRow("within ten seconds") << qint64(2000) << QString() << false << true;
    QTest::newRow("later, cancel") << qint64(11000) << QStringLiteral("Cancel") << true << true;
    QTest::newRow("later, continue") << qint64(11000) << QStringLiteral("Continue") << true << false;
    QTest::newRow("later, dismissed") << qint64(11000) << QStringLiteral("escape") << true << false;
    // Hiding the widget has to close the open question as a "no", without canceling any entry.
    QTest::newRow("hidden while asked") << qint64(11000) << QStringLiteral("hide") << true << false;
}

void TestDialogs::progressCancel()
{
    QFETCH(qint64, shownFor);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, canceled);

    // Flags of 0 leave the widget to appear with its first entry, as checked below.
    ProgressWidget widget(kit.window.get(), 0);
    ProgressEntry* first = widget.addEntry({QStringLiteral("A"), 0, 10, true});
    ProgressEntry* second = widget.addEntry({QStringLiteral("B"), 0, 10, true});
    ProgressEntry* fixed = widget.addEntry({QStringLiteral("C"), 0, 10, false});
    QVERIFY(widget.isVisible());
    QVERIFY(widget.row(first)->cancelButton);
    // The last field of an entry says whether it can be canceled, and a row gets a cancel button
    // only if it can.
    QVERIFY(!widget.row(fixed)->cancelButton);
    // Pretends the widget has already been visible for this long, so no test has to wait ten
    // seconds.
    widget.restartShownTimer(shownFor);

    AskedQuestions questions;
    ModalAnswerHook::set(recording(&questions, [&](ConfirmDialog* confirm) {
        if (answer == QLatin1String("hide"))
            widget.hide();
        else if (answer == QLatin1String("escape"))
            QTest::keyClick(confirm, Qt::Key_Escape);
        else
            confirm->buttonByText(answer)->click();
    }));
    // Set up before the click, since a spy sees only what is emitted after it was created.
    QSignalSpy firstCanceled(first, &ProgressEntry::canceled);
    QSignalSpy secondCanceled(second, &ProgressEntry::canceled);
    QSignalSpy fixedCanceled(fixed, &ProgressEntry::canceled);
    // The second row's button cancels every entry, not only its own.
    widget.row(second)->cancelButton->click();

    QCOMPARE(questions.titles, asked ? QStringList{QStringLiteral("Cancel load")} : QStringList());
    // One result for one question: 1 for Cancel, and 0 for Continue, Escape and hiding alike.
    QCOMPARE(questions.finished, asked ? QList<int>{canceled ? 1 : 0} : QList<int>());
    QCOMPARE(firstCanceled.size(), canceled ? 1 : 0);
    QCOMPARE(secondCanceled.size(), canceled ? 1 : 0);
    QCOMPARE(first->isCanceled(), canceled);
    // An entry that cannot be canceled is left alone even when all the others are.
    QCOMPARE(fixedCanceled.size(), 0);
    QVERIFY(!fixed->isCanceled());
    // A cancel hides the widget; a declined one leaves it as it was.
    QCOMPARE(widget.isVisible(), !canceled && answer != QLatin1String("hide"));
}

void TestDialogs::progressEntryCancelsOnce()
{
    ProgressEntry fixed({QStringLiteral("Fixed"), 0, 1, false}, nullptr);
    QSignalSpy fixedSpy(&fixed, &ProgressEntry::canceled);
    // Without permission to cancel, the call neither emits the signal nor marks the entry.
    fixed.cancel();
    QCOMPARE(fixedSpy.size(), 0);
    QVERIFY(!fixed.isCanceled());

    ProgressEntry entry({QStringLiteral("Load"), 0, 1, true}, nullptr);
    QSignalSpy spy(&entry, &ProgressEntry::canceled);
    entry.cancel();
    // The second call must do nothing, so a listener handles the cancel once.
    entry.cancel();
    QCOMPARE(spy.size(), 1);
    QVERIFY(entry.isCanceled());
    QVERIFY(entry.id() != fixed.id());

    // With the stay-visible flag a cancel leaves the widget shown.
    ProgressWidget widget(kit.window.get(), ProgressWidget::StayVisibleAfterCancel);
    ProgressEntry* added = widget.addEntry({QStringLiteral("A"), 0, 1, true});
    widget.cancelAll();
    QVERIFY(added->isCanceled());
    QVERIFY(widget.isVisible());
}

void TestDialogs::progressLoadingDots()
{
    ProgressWidget widget(kit.window.get(), 0);
    ProgressEntry* entry = widget.addEntry({QStringLiteral("A"), 0, 10, false});
    // Points to the widget's own record, so its fields show the current state after every change
    // below.
    const ProgressWidget::Row* row = widget.row(entry);
    QVERIFY(row->infoFrame->isHidden());

    // The number is the most dots shown after the text.
    entry->setInfoText(QStringLiteral("Reading"), 3);
    QVERIFY(!row->infoFrame->isHidden());
    QVERIFY(row->dotsTimer);
    QCOMPARE(row->dotsTimer->interval(), 1000);
    QStringList shown{row->infoLabel->text()};
    for (int i = 0; i < 5; ++i) {
        // Fires the timer by name and so skips the one-second wait; QTimer's timeout is a private
        // signal that cannot be emitted from outside.
        QMetaObject::invokeMethod(row->dotsTimer, "timeout");
        shown.append(row->infoLabel->text());
    }
    // With at most three dots the cycle has four steps: 1, 2, 3, 0 and then 1 again.
    QCOMPARE(shown, (QStringList{"Reading.", "Reading..", "Reading...", "Reading", "Reading.", "Reading.."}));

    // An empty text hides the line and leaves the dots running.
    QTimer* timer = row->dotsTimer;
    entry->setInfoText(QString(), 0);
    QVERIFY(row->infoFrame->isHidden());
    // The same timer object, so the animation was neither stopped nor started anew.
    QCOMPARE(row->dotsTimer, timer);
    QVERIFY(timer->isActive());

    // A new text without dots ends the old animation.
    QPointer<QTimer> old(timer);
    entry->setInfoText(QStringLiteral("Done"), 0);
    // No events were processed since the call, so the old timer must be deleted at once and not by
    // a later event.
    QVERIFY(old.isNull());
    QVERIFY(!row->dotsTimer);
    QCOMPARE(row->infoLabel->text(), QStringLiteral("Done"));
    QVERIFY(!row->infoFrame->isHidden());
}

void TestDialogs::progressTaskbarSumsTheEntries()
{
    ProgressWidget widget(kit.window.get(), 0);
    ProgressEntry* first = widget.addEntry({QStringLiteral("A"), 0, 10, false});
    // Starts at 5 to show that each entry counts by the length of its range and its progress from
    // its own minimum.
    ProgressEntry* second = widget.addEntry({QStringLiteral("B"), 5, 15, false});
    first->setValue(5);
    second->setValue(10);
    TaskbarButton* taskbar = widget.taskbarButton();
    QVERIFY(taskbar);
    QCOMPARE(taskbar->window(), kit.window->windowHandle());
    QVERIFY(taskbar->isProgressVisible());
    QCOMPARE(taskbar->progressMinimum(), 0);
    // Lengths 10 and 10 make 20, and the progress is (5 - 0) + (10 - 5) = 10.
    QCOMPARE(taskbar->progressMaximum(), 20);
    QCOMPARE(taskbar->progressValue(), 10);

    // The second entry keeps its value 10 in the new range, so the sum becomes 10 + 30 = 40 and
    // the progress 5 + 10 = 15.
    second->setRange(0, 30);
    QCOMPARE(taskbar->progressMaximum(), 40);
    QCOMPARE(taskbar->progressValue(), 15);

    widget.removeEntry(first);
    QVERIFY(taskbar->isProgressVisible());
    widget.removeEntry(second);
    // The progress goes away with the last entry, not with the first one removed.
    QVERIFY(!taskbar->isProgressVisible());

    // A widget inside a child widget has no taskbar entry to mirror to.
    auto* inner = new QWidget(kit.window.get());
    inner->show();
    ProgressWidget nested(inner, 0);
    nested.addEntry({QStringLiteral("C"), 0, 10, false})->setValue(3);
    QVERIFY(!nested.taskbarButton());
}

void TestDialogs::progressRemovedEntryIsForgotten()
{
    ProgressWidget widget(kit.window.get(), 0);
    ProgressEntry* entry = widget.addEntry({QStringLiteral("A"), 0, 10, true});
    entry->setInfoText(QStringLiteral("Reading"), 2);
    // These guarded pointers turn null when their objects are destroyed, which shows that neither
    // the row nor the entry leaks.
    QPointer<QFrame> rowFrame(widget.row(entry)->rowFrame);
    QPointer<ProgressEntry> guard(entry);
    widget.removeEntry(entry);
    // The lookup forgets the entry at once, although the object itself lives a little longer.
    QVERIFY(!widget.row(entry));
    // The owner may still drive the entry until it is deleted on the next pass.
    entry->setValue(4);
    entry->setInfoText(QStringLiteral("Late"), 1);
    // Carries out pending deleteLater() calls by hand; processEvents() alone does not handle them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    QVERIFY(rowFrame.isNull());
    // Removing the last entry does not hide the widget.
    QVERIFY(widget.isVisible());
}

void TestDialogs::toolWindowHides_data()
{
    // Names a key to press or an activation event to send; toolWindowHides turns it into the
    // action.
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("hideOnDeactivate");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("escape") << QStringLiteral("escape") << true << true;
    QTest::newRow("shift+escape") << QStringLiteral("shift+escape") << true << true;
    QTest::newRow("other key") << QStringLiteral("a") << true << false;
    // Activating the main window hides the tool window even when hiding on deactivation is off.
    QTest::newRow("main window activated") << QStringLiteral("parent") << false << true;
    QTest::newRow("deactivated") << QStringLiteral("deactivate") << true << true;
    QTest::newRow("deactivated, kept") << QStringLiteral("deactivate") << false << false;
}

void TestDialogs::toolWindowHides()
{
    QFETCH(QString, event);
    QFETCH(bool, hideOnDeactivate);
    QFETCH(bool, hidden);
    ToolWindow tool(kit.window.get());
    QVERIFY(tool.isWindow());
    QVERIFY(tool.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!tool.windowFrame()->windowResizableState()->value().toBool());
    tool.setHideOnDeactivate(hideOnDeactivate);
    tool.show();
    QVERIFY(tool.isVisible());
    if (event == QLatin1String("escape")) {
        QTest::keyClick(&tool, Qt::Key_Escape);
    } else if (event == QLatin1String("shift+escape")) {
        QTest::keyClick(&tool, Qt::Key_Escape, Qt::ShiftModifier);
    } else if (event == QLatin1String("a")) {
        QTest::keyClick(&tool, Qt::Key_A);
    } else if (event == QLatin1String("parent")) {
        // Sent by hand, since real activation depends on the window system. sendEvent delivers at
        // once, so the event can live on the stack.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(kit.window.get(), &activate);
    } else {
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&tool, &deactivate);
    }
    QCOMPARE(tool.isHidden(), hidden);
}

void TestDialogs::toolWindowPlacement_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("avoid");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("placed");

    // QRect::right() and bottom() are the last pixel inside, so an area 40 wide from 10 ends at
    // 49. The expected points below count on this.
    const QRect screen(0, 0, 800, 600);
    // Cursor 32 px, gap 34: the window keeps the cursor's size plus 2 from the area.
    QTest::newRow("right of an area at the left edge")
        << QPoint(40, 120) << QSize(100, 80) << QRect(10, 100, 40, 40) << screen << QPoint(49 + 34, 120);
    // To the right, 759 + 34 + 100 would pass the screen's edge at 800, so the window goes left,
    // where its last pixel, 666, lies 34 before the area.
    QTest::newRow("left of an area at the right edge")
        << QPoint(710, 110) << QSize(100, 80) << QRect(700, 100, 60, 60) << screen << QPoint(700 - 99 - 34, 110);
    // No side is free, and the cursor at 310 is in the upper half of the area, so the window goes
    // above it.
    QTest::newRow("above a full-width area")
        << QPoint(400, 310) << QSize(100, 80) << QRect(0, 300, 800, 100) << screen << QPoint(400, 300 - 79 - 34);
    // The same area with the cursor at 390, in its lower half: now the window goes below.
    QTest::newRow("below a full-width area, cursor low")
        << QPoint(400, 390) << QSize(100, 80) << QRect(0, 300, 800, 100) << screen << QPoint(400, 399 + 34);
    // With no room around the area, the window goes inside it, to the corner opposite the cursor
    // and 34 in from its edges: 289 - 34 - 99 = 156 and 189 - 34 - 79 = 76.
    QTest::newRow("no room, cursor top-left")
        << QPoint(50, 50) << QSize(100, 80) << QRect(10, 10, 280, 180) << QRect(0, 0, 300, 200) << QPoint(156, 76);
    // The mirrored case: 34 in from the area's top-left corner at 10 gives 44 both ways.
    QTest::newRow("no room, cursor bottom-right")
        << QPoint(250, 150) << QSize(100, 80) << QRect(10, 10, 280, 180) << QRect(0, 0, 300, 200) << QPoint(44, 44);
    // A window that cannot fit starts at the screen's top-left corner, so its beginning stays in
    // view.
    QTest::newRow("larger than the screen")
        << QPoint(400, 300) << QSize(1000, 700) << QRect() << screen << QPoint(0, 0);
    // Positions are global: on a screen that starts at 1000, the rule for the right side gives
    // 1049 + 34.
    QTest::newRow("second screen") << QPoint(1040, 120) << QSize(100, 80) << QRect(1010, 100, 40, 40)
                                   << QRect(1000, 0, 800, 600) << QPoint(1049 + 34, 120);
}

void TestDialogs::toolWindowPlacement()
{
    QFETCH(QPoint, point);
    QFETCH(QSize, size);
    QFETCH(QRect, avoid);
    QFETCH(QRect, available);
    QFETCH(QPoint, placed);
    // A static function of plain geometry, so the table can describe screens that the test machine
    // does not have.
    const QPoint pos = ToolWindow::placement(point, size, avoid, available, QSize(34, 34));
    QCOMPARE(pos, placed);
    // Whatever the case, a window that fits stays on the screen.
    if (size.width() <= available.width() && size.height() <= available.height())
        QVERIFY(available.contains(QRect(pos, size)));
}

void TestDialogs::toolWindowMovesBesideTheArea()
{
    ToolWindow tool(kit.window.get());
    tool.resize(100, 80);
    QScreen* screen = kit.window->screen();
    const QRect available = screen->availableGeometry();
    const QRect avoid(available.left() + 10, available.top() + 100, 40, 40);
    tool.setAvoidRect(avoid);
    // The point lies inside the area to avoid, so the window has to move away from it.
    tool.moveInsideScreenAt(avoid.center() + QPoint(5, 0));
    // The gap is the screen's actual cursor width plus 2, which is where the 34 in the table comes
    // from for a cursor of 32.
    QCOMPARE(tool.pos().x(), avoid.right() + screenCursorSize(screen).width() + 2);
    QVERIFY(!tool.frameGeometry().intersects(avoid));
}

void TestDialogs::htmlDialogPassesLinksOn()
{
    RecordingLauncher launcher;
    HtmlDisplayDialog dialog(TrString("Test", "About"), kit.window.get());
    QCOMPARE(dialog.windowFrame()->title().sourceText, QStringLiteral("About"));
    QVERIFY(!dialog.windowFrame()->windowResizableState()->value().toBool());
    dialog.setHtml(QStringLiteral("<p>See <a href=\"https://example.com/licence\">the licence</a>.</p>"));
    QVERIFY(dialog.browser()->toPlainText().contains(QStringLiteral("the licence")));
    QSignalSpy spy(&dialog, &HtmlDisplayDialog::linkClicked);
    Q_EMIT dialog.browser()->anchorClicked(QUrl(QStringLiteral("https://example.com/licence")));
    QCOMPARE(spy.size(), 1);
    // The spy keeps the arguments of each emission: the first first() picks the emission, the
    // second its only argument.
    QCOMPARE(spy.first().first().toUrl(), QUrl(QStringLiteral("https://example.com/licence")));
}

void TestDialogs::progressPlacement_data()
{
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<float>("yRelPos");
    // Where the content's top lands: "relative", "above the bottom margin" or "centred".
    QTest::addColumn<QString>("rule");

    // Inside the margins of 10 the height is 980, so the top lands at 980 * 0.75 = 735, and at 245
    // in the next row.
    QTest::newRow("tall window") << 1000 << 0.75f << QStringLiteral("relative");
    QTest::newRow("tall window, higher") << 1000 << 0.25f << QStringLiteral("relative");
    // The top would be at 280 * 0.75 = 210, too low for the panel to end above the margin, so it
    // is moved up.
    QTest::newRow("would reach the bottom") << 300 << 0.75f << QStringLiteral("bottom");
    QTest::newRow("lower than the panel") << 90 << 0.75f << QStringLiteral("centred");
}

void TestDialogs::progressPlacement()
{
    QFETCH(int, windowHeight);
    QFETCH(float, yRelPos);
    QFETCH(QString, rule);
    // Resized before the widget exists, so the panel is laid out for this height from the start.
    kit.window->resize(500, windowHeight);
    ProgressWidget widget(kit.window.get(), 0);
    widget.setYRelPos(yRelPos);
    widget.addEntry({QStringLiteral("A"), 0, 10, true});
    widget.addEntry({QStringLiteral("B"), 0, 10, true});
    // The rows show on the next pass, the panel's size follows its layout and its place its size:
    // a few passes settle it.
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();

    const QRect available = kit.window->rect().adjusted(10, 10, -10, -10);
    // The widget is 10 larger than its content on every side, so that border is taken off before
    // comparing.
    const QRect content = widget.geometry().adjusted(10, 10, -10, -10);
    QCOMPARE(content.width(), 364);
    QCOMPARE(content.center().x(), available.center().x());
    QCOMPARE(content.height(), widget.contentWidget()->sizeHint().height());
    if (rule == QLatin1String("relative"))
        QCOMPARE(content.top(), int(available.height() * yRelPos));
    else if (rule == QLatin1String("bottom"))
        QCOMPARE(content.top(), available.bottom() - content.height() - 20);
    else
        QCOMPARE(content.top(), available.center().y() - content.height() / 2);
}

// Supplies main() with a QApplication and runs the slots. The moc file is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
