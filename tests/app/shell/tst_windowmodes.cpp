// The main window's desktop modes, its fit to the content, its show event and its close sequence
// with the restart after it: what the user sees of the window as a window.
#include "helper_MainWindowFixture.h"

#include "actions/Action.h"
#include "actions/ActionState.h"
#include "core/Error.h"
#include "core/LoggingHandler.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "files/SaveLoadHandler.h"
#include "images/ImageCache.h"
#include "images/ImageUtils.h"
#include "platform/NativeWindow.h"
#include "platform/ThumbnailToolBar.h"
#include "platform/ThumbnailToolButton.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/MainFrame.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "shell/TitleBarHandler.h"
#include "view/GraphicsView.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ErrorDialog.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/PopupLabel.h"

#include <QApplication>
#include <QColorSpace>
#include <QCommandLineParser>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

// Answers the window's questions by the dialog's title; an unlisted title is rejected.
class WindowAnswers
{
public:
    // The hook keeps a pointer to this object, so the object has to live as long as the window can
    // open a dialog. Tests create it before the step that asks, because the dialogs are answered
    // inside that step's own call.
    WindowAnswers()
    {
        // Returns true for a dialog that it has answered and false for one that is neither an
        // error nor a confirmation.
        ModalAnswerHook::set([this](QDialog* dialog) {
            // Errors are sorted out first and kept apart from the questions. They don't appear in
            // asked, so a test can compare asked exactly even when an error was shown as well.
            if (auto* error = qobject_cast<ErrorDialog*>(dialog)) {
                errors << error->shownError();
                dialog->reject();
                return true;
            }
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            if (!confirm)
                return false;
            const QString title = confirm->title().sourceText;
            asked << title;
            // Three cases end in a reject: a title that isn't listed, a title mapped to an empty
            // text, and a button text for which the dialog returns null.
            const QString button = buttons.value(title);
            if (DialogButton* found = button.isEmpty() ? nullptr : confirm->buttonByText(button))
                found->click();
            else
                confirm->reject();
            return true;
        });
    }
    // The hook would otherwise go on writing into the lists of a destroyed object when the next
    // dialog opens.
    ~WindowAnswers() { ModalAnswerHook::set({}); }

    // Maps a dialog title to the text of the button to click. It is read anew for each dialog, so
    // a test may change an answer between two questions, as refusedCloseDropsTheRestart does.
    QHash<QString, QString> buttons;
    // Titles in the order of asking, rejected ones included, so its size is the number of
    // questions put to the user.
    QStringList asked;
    QList<Error> errors;
};

// The frame's state messages by category and text, the one on screen first.
QStringList popupTexts(const PopupLabel* popup)
{
    // An entry reads "category|text", for example "Transparent to mouse|Transparent to mouse
    // enabled". The shown message and the queue are separate in the label. An empty shown text
    // means nothing is on screen and adds no entry, so an idle label gives an empty list.
    QStringList texts;
    if (!popup->shownText().isEmpty())
        texts << popup->shownCategory() + QLatin1Char('|') + popup->shownText();
    for (const PopupMessage& message : popup->queuedMessages())
        texts << message.category + QLatin1Char('|') + message.text;
    return texts;
}

} // namespace

// Each test runs on a window of its own, made in init and destroyed in cleanup. The fixture and
// its logging handler last for the whole run, so what one test configures in the handler is still
// set in the next.
class TestWindowModes : public QObject
{
    Q_OBJECT

private:
    MainWindowFixture fixture;
    // A closed window deletes itself once the event loop runs. The pointer then turns null, which
    // is how the close tests see that the window is gone and why cleanup may delete it in either
    // case.
    QPointer<MainWindow> window;

    Setting* setting(const char* name) const { return MainWindowTestAccess::applicationSetting(*window, QString::fromLatin1(name)); }

    void showWindow()
    {
        window->show();
        // The tests that follow read click-through and topmost from the native window, so they
        // wait until the window system has really put it on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    // A note added as the user adds one: through a command, so the scene has unsaved changes.
    void addNote()
    {
        GraphicsTextItem* note = MainWindowTestAccess::view(*window)->addNote(true);
        QVERIFY(note);
        // An empty note is dropped when its editing ends.
        QTest::keyClicks(MainWindowTestAccess::view(*window)->viewport(), QStringLiteral("note"));
        // The editing has to end before the check below, since that is the moment which decides
        // whether the note stays.
        MainWindowTestAccess::view(*window)->finishEditing();
        QVERIFY(MainWindowTestAccess::saveLoadHandler(*window)->hasUnsavedChanges());
    }

    // Without a native window the answer is false. transparentAtStartUpPassesInputOnceShown
    // depends on this, as it asks after the native window was destroyed.
    bool clickThrough() const
    {
        return window->windowHandle() && NativeWindow::isClickThrough(window->windowHandle());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The handler takes the messages back from the test runner, which installed its own after
        // the fixture's; the close sequence says its steps on the debug level.
        fixture.logging.reset();
        // The reset above is a step of its own on purpose: a plain assignment would construct the
        // new handler while the old one still exists and destroy the old one afterwards.
        fixture.logging = std::make_unique<LoggingHandler>();
        QCommandLineParser parser;
        parser.addOption(QCommandLineOption(QStringLiteral("debug-log")));
        // parse takes the list given here, with the program name as its first entry, and returns
        // false on an error. It leaves the test runner's own command line out of it.
        QVERIFY(parser.parse({QStringLiteral("brimlow"), QStringLiteral("--debug-log")}));
        fixture.logging->configureFromCommandLine(parser);
    }

    void init()
    {
        QVERIFY(fixture.setUp());
        window = fixture.createWindow();
    }

    void cleanup()
    {
        // The hook goes first, so that a test which stopped halfway leaves no answer behind.
        // Deleting a null pointer does nothing, which covers the windows that closed themselves.
        // The fixture is taken down last, when no window uses it any more.
        ModalAnswerHook::set({});
        delete window.data();
        fixture.tearDown();
    }

    void transparentToMouse_data()
    {
        // The first two columns are the starting state, answer is the button to click, and
        // switched tells whether the mode is on afterwards.
        QTest::addColumn<bool>("wasOnTop");
        QTest::addColumn<bool>("warningHidden");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("switched");
        QTest::newRow("confirmed, not on top before") << false << false << "OK" << true;
        QTest::newRow("confirmed, on top before") << true << false << "OK" << true;
        QTest::newRow("refused") << false << false << "Cancel" << false;
        // The empty answer makes this row strict: if the question came up after all, it would be
        // rejected and the mode would stay off, against the expected true.
        QTest::newRow("warning hidden asks nothing") << false << true << "" << true;
    }

    // Switches the mode on, checks every place that shows it, then switches it off and checks that
    // the earlier state is back. A refused row ends after the first half.
    void transparentToMouse()
    {
        QFETCH(bool, wasOnTop);
        QFETCH(bool, warningHidden);
        QFETCH(QString, answer);
        QFETCH(bool, switched);
        showWindow();
        MainWindowTestAccess::frame(*window)->setAlwaysOnTop(wasOnTop);
        setting("Hide Transparent To Mouse Warning")->setValue(warningHidden);
        // Messages are switched on and the label is emptied after the on-top state was set, so
        // that the texts compared below come from the mode switch alone.
        MainWindowTestAccess::frame(*window)->setPopupMessagesEnabled(true);
        MainWindowTestAccess::frame(*window)->popupLabel()->clear();
        WindowAnswers answers;
        answers.buttons.insert(QStringLiteral("Transparent to mouse"), answer);

        MainWindowTestAccess::transparentToMouseAction(*window)->trigger();
        QCOMPARE(answers.asked, warningHidden ? QStringList() : QStringList{"Transparent to mouse"});
        // A trigger toggles a checkable action by itself, so after Cancel the action has to be
        // unchecked again.
        QCOMPARE(MainWindowTestAccess::transparentToMouseAction(*window)->isChecked(), switched);
        QCOMPARE(clickThrough(), switched);
        // The mode puts the window on top, and a refusal leaves it as it was. "Refused" gives
        // false || false, "confirmed, not on top before" gives true || false. The next line checks
        // the same on the native window, not just the frame's flag.
        QCOMPARE(MainWindowTestAccess::frame(*window)->isAlwaysOnTop(), switched || wasOnTop);
        QCOMPARE(NativeWindow::isTopmost(window->windowHandle()), switched || wasOnTop);
        // After a refusal the setting has no value at all, which differs from the 0 that is stored
        // when a mode is switched off below.
        QCOMPARE(setting("LastWindowMode")->value(), switched ? QVariant(1) : QVariant());
        // The mode's own message only: the frame's on-top popup would say the same again.
        QCOMPARE(popupTexts(MainWindowTestAccess::frame(*window)->popupLabel()),
                 switched ? QStringList{"Transparent to mouse|Transparent to mouse enabled"} : QStringList());
        // Popup messages have to be enabled after the switch as they were before it, even though
        // the on-top popup was kept away.
        QVERIFY(MainWindowTestAccess::frame(*window)->popupMessagesEnabled());
        if (!switched)
            return;

        MainWindowTestAccess::frame(*window)->popupLabel()->clear();
        MainWindowTestAccess::transparentToMouseAction(*window)->trigger();
        // The count stays at one: the question belongs to switching on, and switching off goes
        // through without it.
        QCOMPARE(answers.asked.size(), warningHidden ? 0 : 1);
        QVERIFY(!MainWindowTestAccess::transparentToMouseAction(*window)->isChecked());
        QVERIFY(!clickThrough());
        // On top is restored to what it was before the mode, so the row that started on top stays
        // there and the others drop back.
        QCOMPARE(MainWindowTestAccess::frame(*window)->isAlwaysOnTop(), wasOnTop);
        QCOMPARE(setting("LastWindowMode")->value(), QVariant(0));
        QCOMPARE(popupTexts(MainWindowTestAccess::frame(*window)->popupLabel()),
                 QStringList{"Transparent to mouse|Transparent to mouse disabled"});
    }

    void lastWindowMode_data()
    {
        // The stored number adds 1 for transparent and 2 for overlay, so both together give 3 in
        // either order, and switching overlay off from 3 leaves 1. In the last row the mode goes
        // off silently and the stored 2 stays.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("stored");
        QTest::newRow("transparent") << QStringList{"transparent on"} << 1;
        QTest::newRow("overlay") << QStringList{"overlay on"} << 2;
        QTest::newRow("transparent, then overlay") << QStringList{"transparent on", "overlay on"} << 3;
        QTest::newRow("overlay, then transparent") << QStringList{"overlay on", "transparent on"} << 3;
        QTest::newRow("both, overlay off") << QStringList{"transparent on", "overlay on", "overlay off"} << 1;
        QTest::newRow("both, transparent off") << QStringList{"overlay on", "transparent on", "transparent off"} << 2;
        QTest::newRow("overlay off again") << QStringList{"overlay on", "overlay off"} << 0;
        QTest::newRow("overlay off silently keeps it") << QStringList{"overlay on", "overlay off silently"} << 2;
    }

    void lastWindowMode()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, stored);
        showWindow();
        WindowAnswers answers;
        answers.buttons.insert(QStringLiteral("Transparent to mouse"), QStringLiteral("OK"));
        answers.buttons.insert(QStringLiteral("Overlay mode"), QStringLiteral("OK"));
        bool transparent = false;
        bool overlay = false;
        for (const QString& step : steps) {
            // The blank in front of "on" belongs to the match. "overlay off silently" doesn't
            // contain it and so reads as off.
            const bool on = step.contains(QLatin1String(" on"));
            if (step.startsWith(QLatin1String("transparent"))) {
                MainWindowTestAccess::setTransparentToMouse(*window, on, false);
                transparent = on;
            } else {
                // The last argument is true for the silent step, which is what leaves the stored
                // mode alone.
                MainWindowTestAccess::setOverlayMode(*window, on, step.endsWith(QLatin1String("silently")));
                overlay = on;
            }
        }
        QCOMPARE(setting("LastWindowMode")->value(), QVariant(stored));
        QCOMPARE(MainWindowTestAccess::transparentToMouseAction(*window)->isChecked(), transparent);
        QCOMPARE(MainWindowTestAccess::overlaySelectionAction(*window)->isChecked(), overlay);
        // The action and the state show the mode as it is now, even where the stored number still
        // says otherwise: after "overlay off silently" both are false while 2 stays stored.
        QCOMPARE(MainWindowTestAccess::overlayedState(*window)->value().toBool(), overlay);
    }

    void overlayModeShowsTheContentAlone()
    {
        showWindow();
        // Starts from an unlocked window, so that the lock seen during the mode comes from the
        // mode, and its end can be told apart from a lock that was there before.
        MainWindowTestAccess::frame(*window)->setWindowLockedState(false);
        WindowAnswers answers;
        answers.buttons.insert(QStringLiteral("Overlay mode"), QStringLiteral("OK"));
        // The whole sheet is kept, because leaving the mode has to give back exactly this text and
        // not merely drop the transparent frame rule.
        const QString sheetBefore = qApp->styleSheet();

        MainWindowTestAccess::overlaySelectionAction(*window)->trigger();
        QCOMPARE(answers.asked, QStringList{"Overlay mode"});
        QVERIFY(MainWindowTestAccess::overlayedState(*window)->value().toBool());
        QVERIFY(MainWindowTestAccess::overlaySelectionAction(*window)->isChecked());
        QVERIFY(MainWindowTestAccess::frame(*window)->windowMaximizedState()->value().toBool());
        QVERIFY(MainWindowTestAccess::frame(*window)->windowLockedState()->value().toBool());
        QVERIFY(MainWindowTestAccess::scene(*window)->backgroundHidden());
        QVERIFY(!MainWindowTestAccess::titleBarHandler(*window)->isEnabled());
        // The style is flushed before the sheet is read, here and after switching off, so that the
        // text compared already holds the change.
        MainWindowTestAccess::frame(*window)->appearancePage()->flushStyle();
        QVERIFY(qApp->styleSheet().contains(QLatin1String("MainFrame {background-color: transparent; border: none;}")));

        MainWindowTestAccess::overlaySelectionAction(*window)->trigger();
        // Switching off never asks.
        QCOMPARE(answers.asked.size(), 1);
        QVERIFY(!MainWindowTestAccess::overlayedState(*window)->value().toBool());
        QVERIFY(!MainWindowTestAccess::frame(*window)->windowMaximizedState()->value().toBool());
        QVERIFY(!MainWindowTestAccess::frame(*window)->windowLockedState()->value().toBool());
        QVERIFY(!MainWindowTestAccess::scene(*window)->backgroundHidden());
        QVERIFY(MainWindowTestAccess::titleBarHandler(*window)->isEnabled());
        MainWindowTestAccess::frame(*window)->appearancePage()->flushStyle();
        QCOMPARE(qApp->styleSheet(), sheetBefore);
    }

    // The question is asked at once, but the mode itself waits. Until the window is shown, neither
    // the state, the action nor the stored mode may claim that it is on.
    void overlayOnAHiddenWindowWaitsForTheShow()
    {
        WindowAnswers answers;
        answers.buttons.insert(QStringLiteral("Overlay mode"), QStringLiteral("OK"));
        // The window shows itself when it is made.
        window->hide();
        MainWindowTestAccess::setOverlayMode(*window, true, false);
        QCOMPARE(answers.asked, QStringList{"Overlay mode"});
        QVERIFY(!MainWindowTestAccess::overlayedState(*window)->value().toBool());
        QVERIFY(!MainWindowTestAccess::overlaySelectionAction(*window)->isChecked());
        QVERIFY(!setting("LastWindowMode")->value().isValid());

        showWindow();
        // Switched on by the show, without asking again.
        QCOMPARE(answers.asked.size(), 1);
        // The three places that were still off before the show now agree, and 2 is stored for
        // overlay.
        QVERIFY(MainWindowTestAccess::overlayedState(*window)->value().toBool());
        QVERIFY(MainWindowTestAccess::overlaySelectionAction(*window)->isChecked());
        QCOMPARE(setting("LastWindowMode")->value(), QVariant(2));
        // The show has used up the waiting request.
        QVERIFY(!MainWindowTestAccess::pendingOverlay(*window));
    }

    void activationEndsTransparency_data()
    {
        QTest::addColumn<bool>("disableOnActivate");
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<bool>("stillOn");
        // The states go through the table as plain numbers and are cast back when the signal is
        // emitted.
        const int active = Qt::ApplicationActive;
        const int inactive = Qt::ApplicationInactive;
        // The activation that comes with the start must not undo the mode the program has just
        // switched on, so the first one is passed over. With active, inactive, active the second
        // activation ends the mode.
        QTest::newRow("first activation keeps the mode") << true << QList<int>{active} << true;
        QTest::newRow("a later activation ends it") << true << QList<int>{active, inactive, active} << false;
        QTest::newRow("deactivation keeps it") << true << QList<int>{active, inactive} << true;
        QTest::newRow("setting off keeps it") << false << QList<int>{active, inactive, active} << true;
    }

    void activationEndsTransparency()
    {
        QFETCH(bool, disableOnActivate);
        QFETCH(QList<int>, states);
        QFETCH(bool, stillOn);
        setting("DisableMouseTransparencyOnActivate")->setValue(disableOnActivate);
        // As "DefaultWindowMode" switches it at start-up.
        MainWindowTestAccess::setTransparentToMouse(*window, true, true);
        // Installed after the silent switch, so the list below holds only what the activations
        // asked.
        WindowAnswers answers;
        // The signal is emitted by hand, which runs the window's reaction without depending on a
        // window manager to move the focus.
        for (int state : states)
            Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationState(state));
        QCOMPARE(MainWindowTestAccess::transparentToMouseAction(*window)->isChecked(), stillOn);
        QVERIFY(answers.asked.isEmpty());
    }

    void transparentAtStartUpPassesInputOnceShown()
    {
        // As at start-up, before the window shows itself.
        window->hide();
        // Takes the native window away, so that the mode is switched on with nothing to apply it
        // to. The show then has to create a native window and carry the mode over to it.
        MainWindowTestAccess::destroy(*window);
        MainWindowTestAccess::setTransparentToMouse(*window, true, true);
        QVERIFY(!clickThrough());
        showWindow();
        QVERIFY(clickThrough());
        QVERIFY(MainWindowTestAccess::frame(*window)->isAlwaysOnTop());
        QVERIFY(NativeWindow::isTopmost(window->windowHandle()));
    }

    void resizeToSelection_data()
    {
        QTest::addColumn<int>("wider");
        QTest::addColumn<bool>("fits");
        // One pixel too many counts as still fitted, three do not. Two pixels are not covered by a
        // row.
        QTest::newRow("1 px wider stays") << 1 << false;
        QTest::newRow("3 px wider fits again") << 3 << true;
        QTest::newRow("30 px wider fits again") << 30 << true;
    }

    void resizeToSelection()
    {
        QFETCH(int, wider);
        QFETCH(bool, fits);
        // Starts well above the 200 pixels checked below, so the fit has to shrink the window
        // visibly in both directions.
        window->resize(500, 400);
        showWindow();
        addNote();
        MainWindowTestAccess::resizeToSelection(*window);
        // Lets the resize be handled before the geometry is read. The comparisons below are exact,
        // so a resize still under way would upset them.
        QCoreApplication::processEvents();
        const QRect fitted = window->frameGeometry();
        QVERIFY(fitted.width() < 200);
        QVERIFY(fitted.height() < 200);
        // The content now fills the window: a second fit changes nothing.
        MainWindowTestAccess::resizeToSelection(*window);
        QCOMPARE(window->frameGeometry(), fitted);

        // The right edge pulled out: the content stays where it is, the window is wider than it.
        window->resize(fitted.width() + wider, fitted.height());
        QCoreApplication::processEvents();
        const QRect stretched = window->frameGeometry();
        MainWindowTestAccess::resizeToSelection(*window);
        QCoreApplication::processEvents();
        // Compares position as well as size. A window stretched by 3 or 30 pixels returns to the
        // same rectangle, one stretched by 1 pixel is left as the user pulled it.
        QCOMPARE(window->frameGeometry(), fits ? fitted : stretched);
    }

    // With an empty scene there is nothing to fit to, so the window keeps its size instead of
    // shrinking to nothing.
    void resizeToSelectionWithoutContent()
    {
        showWindow();
        const QRect before = window->frameGeometry();
        MainWindowTestAccess::resizeToSelection(*window);
        QCOMPARE(window->frameGeometry(), before);
    }

    void showEventConnectsOnceAndFollowsTheProfile()
    {
        int reads = 0;
        QByteArray profile;
        // Stands in for the monitor's colour profile: it counts how often it is asked and hands
        // out whatever profile holds at that moment. An empty one means the monitor has none.
        MainWindowTestAccess::monitorProfileSource(*window) = [&reads, &profile](QWindow*) {
            ++reads;
            return profile;
        };
        setting("UseScreenColorProfile")->setValue(true);
        // The target starts as sRGB, which is also what a monitor without a profile gives. The
        // shows below therefore change nothing, and no line may be logged.
        ImageUtils::setTargetColorSpace(QColorSpace::SRgb);
        QStringList lines;
        connect(fixture.logging.get(), &LoggingHandler::messageLogged, this,
                [&lines](const LoggingHandler::LogMessage& message) {
                    if (message.message.contains(QLatin1String("Target color profile changed from")))
                        lines << message.message;
                });
        // With the show after the loop the window is shown four times. A connection made on every
        // show would add up, and the single read expected below would become several.
        for (int i = 0; i < 3; ++i) {
            showWindow();
            window->hide();
        }
        showWindow();
        QVERIFY(lines.isEmpty());

        // The thumbnail's settings button and the window's four, made once.
        ThumbnailToolBar* toolBar = MainWindowTestAccess::frame(*window)->thumbnailToolBar();
        QVERIFY(toolBar);
        // The second button is flat and disabled, so it only separates the settings button from
        // the three that act.
        QCOMPARE(toolBar->buttons().size(), 5);
        QVERIFY(toolBar->buttons().at(1)->isFlat());
        QVERIFY(!toolBar->buttons().at(1)->isEnabled());
        QCOMPARE(toolBar->buttons().mid(2),
                 (QList<ThumbnailToolButton*>{MainWindowTestAccess::mouseTransparencyThumbButton(*window), MainWindowTestAccess::overlayThumbButton(*window),
                                               MainWindowTestAccess::pinThumbButton(*window)}));

        // One connection: one read per screen change.
        reads = 0;
        // The signal carries the screen the window is already on. The window reads the profile
        // again all the same, so the tests can change profile and emit.
        Q_EMIT window->windowHandle()->screenChanged(window->windowHandle()->screen());
        QCOMPARE(reads, 1);

        // Another monitor with a profile of its own: one line, and the cached images go.
        ImageStore* storeBefore = nullptr;
        // The addresses are just compared, not followed. A different address afterwards shows that
        // the cache works with a new store.
        MainWindowTestAccess::imageCache(*window)->withStore([&storeBefore](ImageStore& store) { storeBefore = &store; });
        profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();
        // Sent twice with the same profile: the first one changes the target and logs, the second
        // finds nothing new and must stay silent.
        Q_EMIT window->windowHandle()->screenChanged(window->windowHandle()->screen());
        Q_EMIT window->windowHandle()->screenChanged(window->windowHandle()->screen());
        QCOMPARE(lines.size(), 1);
        QCOMPARE(ImageUtils::targetColorSpace(), QColorSpace::fromIccProfile(profile));
        ImageStore* storeAfter = nullptr;
        MainWindowTestAccess::imageCache(*window)->withStore([&storeAfter](ImageStore& store) { storeAfter = &store; });
        QVERIFY(storeAfter != storeBefore);

        // Back on a monitor without a profile: sRGB again, said once more.
        profile.clear();
        Q_EMIT window->windowHandle()->screenChanged(window->windowHandle()->screen());
        QCOMPARE(lines.size(), 2);
        QCOMPARE(ImageUtils::targetColorSpace(), QColorSpace(QColorSpace::SRgb));
        // The receiver is the test object, which outlives this function, while the lambda writes
        // into the local list. The connection has to end here.
        disconnect(fixture.logging.get(), nullptr, this, nullptr);
    }

    // The buttons take the same way as the actions, question included. Four clicks give two
    // questions, as the two that switch off don't ask.
    void thumbnailButtonsSwitchTheModes()
    {
        showWindow();
        WindowAnswers answers;
        answers.buttons.insert(QStringLiteral("Transparent to mouse"), QStringLiteral("OK"));
        answers.buttons.insert(QStringLiteral("Overlay mode"), QStringLiteral("OK"));
        MainWindowTestAccess::mouseTransparencyThumbButton(*window)->click();
        MainWindowTestAccess::overlayThumbButton(*window)->click();
        QVERIFY(MainWindowTestAccess::transparentToMouseAction(*window)->isChecked());
        QVERIFY(MainWindowTestAccess::overlayedState(*window)->value().toBool());
        MainWindowTestAccess::mouseTransparencyThumbButton(*window)->click();
        MainWindowTestAccess::overlayThumbButton(*window)->click();
        QVERIFY(!MainWindowTestAccess::transparentToMouseAction(*window)->isChecked());
        QVERIFY(!MainWindowTestAccess::overlayedState(*window)->value().toBool());
        QCOMPARE(answers.asked, (QStringList{"Transparent to mouse", "Overlay mode"}));
    }

    void closeWithUnsavedChanges_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closesAtOnce");
        QTest::addColumn<bool>("closesAfterSave");
        // closesAtOnce is what close itself returns. Saving refuses the first close and closes the
        // window later, so it is false there and true in the last column.
        QTest::newRow("cancel keeps the window") << "Cancel" << false << false;
        QTest::newRow("save closes after the save") << "Save" << false << true;
        QTest::newRow("discard closes") << "Discard" << true << false;
    }

    void closeWithUnsavedChanges()
    {
        QFETCH(QString, answer);
        QFETCH(bool, closesAtOnce);
        QFETCH(bool, closesAfterSave);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        showWindow();
        addNote();
        // Saved once, so that saving again needs no file name.
        QSignalSpy saved(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::saveFinished);
        MainWindowTestAccess::saveLoadHandler(*window)->save(dir.filePath(QStringLiteral("board.brw")));
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 30000);
        // The first save left nothing unsaved. This second note is what the question below is
        // about.
        addNote();

        QStringList lines;
        connect(fixture.logging.get(), &LoggingHandler::messageLogged, this,
                [&lines](const LoggingHandler::LogMessage& message) { lines << message.message; });
        WindowAnswers answers;
        answers.buttons.insert(QStringLiteral("Unsaved warning"), answer);
        const bool closed = window->close();
        disconnect(fixture.logging.get(), nullptr, this, nullptr);
        QCOMPARE(answers.asked, QStringList{"Unsaved warning"});
        QCOMPARE(closed, closesAtOnce);
        // The window can still be asked here even when the close was accepted, as it is deleted
        // later from the event loop.
        QCOMPARE(MainWindowTestAccess::closeAccepted(*window), closesAtOnce);
        // The message is logged after Cancel too, not just after Save. The scene is cleared when
        // the close goes through at once.
        QCOMPARE(lines.filter(QStringLiteral("Close cancelled, waiting for save.")).size(), closesAtOnce ? 0 : 1);
        QCOMPARE(lines.filter(QStringLiteral("Clearing the scene...")).size(), closesAtOnce ? 1 : 0);
        if (closesAtOnce) {
            QTRY_VERIFY(window.isNull());
            return;
        }
        if (!closesAfterSave) {
            // Gives a close that might still be queued its chance to run, so that the checks below
            // prove the window stays.
            QCoreApplication::processEvents();
            QVERIFY(window);
            QVERIFY(window->isVisible());
            QVERIFY(MainWindowTestAccess::saveLoadHandler(*window)->hasUnsavedChanges());
            return;
        }
        // The save runs, and the window closes by itself once it has finished.
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 30000);
        // One signal from the save at the start and one from the save that the close asked for.
        QCOMPARE(saved.count(), 2);
    }

    // Collects the logged lines and a line of the test's own in one list, so the start of the new
    // instance can be placed between the window's steps.
    void closeLogsItsStepsAndRestartsBeforeClearing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString logPath = dir.filePath(QStringLiteral("brimlow.log"));
        QCommandLineParser parser;
        parser.addOptions({QCommandLineOption(QStringLiteral("logfile"), QString(), QStringLiteral("file")),
                           QCommandLineOption(QStringLiteral("log-force-flush"))});
        QVERIFY(parser.parse({QStringLiteral("brimlow"), QStringLiteral("--logfile"), logPath,
                              QStringLiteral("--log-force-flush")}));
        // Configures the same handler a second time. The debug level from initTestCase stays,
        // which the "--debug-log" in the restart command below confirms. Forced flushing lets the
        // test read the file while the handler still has it open.
        fixture.logging->configureFromCommandLine(parser);

        showWindow();
        addNote();
        QStringList steps;
        connect(fixture.logging.get(), &LoggingHandler::messageLogged, this,
                [&steps](const LoggingHandler::LogMessage& message) { steps << message.message; });
        QList<QStringList> started;
        // Takes the place of the real process start: nothing is launched, and true reports success
        // to the window.
        MainWindowTestAccess::processStarter(*window) = [&](const QString& program, const QStringList& arguments) {
            started << (QStringList{program} + arguments);
            // Where the start falls among the logged steps, and what the scene held then.
            steps << QStringLiteral("started with %1 items").arg(MainWindowTestAccess::scene(*window)->graphicsItems().size());
            return true;
        };
        MainWindowTestAccess::restartProgram(*window) = QStringLiteral("/opt/brimlow/brimlow");
        MainWindowTestAccess::restartArguments(*window) = {QStringLiteral("--update-done"), QStringLiteral("a file with spaces.brw")};
        WindowAnswers answers;
        answers.buttons.insert(QStringLiteral("Unsaved warning"), QStringLiteral("Discard"));
        QVERIFY(window->close());
        disconnect(fixture.logging.get(), nullptr, this, nullptr);

        const QStringList expected{"Closing...",
                                   "Starting new instance:",
                                   "started with 1 items",
                                   "Clearing the scene...",
                                   "Waiting for background tasks to finish...",
                                   "Close finished."};
        // Each step is searched for from just behind the previous hit. Other lines may lie
        // between, but a step that comes too early or not at all runs to the end and fails.
        // "started with 1 items" before "Clearing the scene..." shows that the note was still
        // there when the new instance started.
        qsizetype from = 0;
        for (const QString& step : expected) {
            qsizetype at = from;
            while (at < steps.size() && !steps.at(at).contains(step))
                ++at;
            QVERIFY2(at < steps.size(), qPrintable(step + QStringLiteral(" missing or out of order in:\n")
                                                   + steps.join(QLatin1Char('\n'))));
            from = at + 1;
        }
        QCOMPARE(started.size(), 1);
        // The new instance keeps this one's settings file and logging, then gets the arguments as
        // they were, one by one.
        const QStringList command = started.first();
        QCOMPARE(command.first(), QStringLiteral("/opt/brimlow/brimlow"));
        QVERIFY(command.contains(QStringLiteral("--settings")));
        // The path follows its option as a separate argument and is absolute, so it holds whatever
        // folder the new instance runs in.
        QCOMPARE(command.at(command.indexOf(QStringLiteral("--logfile")) + 1), QFileInfo(logPath).absoluteFilePath());
        QVERIFY(command.contains(QStringLiteral("--debug-log")));
        QCOMPARE(command.mid(command.size() - 2),
                 (QStringList{QStringLiteral("--update-done"), QStringLiteral("a file with spaces.brw")}));

        // The log file holds the same steps in the same order.
        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString written = QString::fromUtf8(log.readAll());
        qsizetype position = 0;
        for (const QString& step : expected) {
            // This line was added by the test's own starter and isn't in the log.
            if (step.startsWith(QLatin1String("started")))
                continue;
            const qsizetype at = written.indexOf(step, position);
            QVERIFY2(at >= 0, qPrintable(step));
            position = at;
        }
        QTRY_VERIFY(window.isNull());
    }

    // The first close is cancelled, the second goes through without the restart being set again.
    // No start at all means that the refusal dropped the request instead of keeping it for the
    // next close.
    void refusedCloseDropsTheRestart()
    {
        showWindow();
        addNote();
        int starts = 0;
        MainWindowTestAccess::processStarter(*window) = [&starts](const QString&, const QStringList&) {
            ++starts;
            return true;
        };
        MainWindowTestAccess::restartProgram(*window) = QStringLiteral("/opt/brimlow/brimlow");
        WindowAnswers answers;
        answers.buttons.insert(QStringLiteral("Unsaved warning"), QStringLiteral("Cancel"));
        QVERIFY(!window->close());
        answers.buttons.insert(QStringLiteral("Unsaved warning"), QStringLiteral("Discard"));
        QVERIFY(window->close());
        QCOMPARE(answers.asked.size(), 2);
        QCOMPARE(starts, 0);
    }

    void forcedUpdateRestartsUnelevated_data()
    {
        // The text is what the starter returns: empty for success, otherwise the reason.
        QTest::addColumn<QString>("failure");
        QTest::newRow("started") << "";
        QTest::newRow("failed") << "permission denied";
    }

    void forcedUpdateRestartsUnelevated()
    {
        QFETCH(QString, failure);
        showWindow();
        int normalStarts = 0;
        // The ordinary starter is replaced too, so that a start by the wrong way is counted
        // instead of launching something.
        MainWindowTestAccess::processStarter(*window) = [&normalStarts](const QString&, const QStringList&) {
            ++normalStarts;
            return true;
        };
        QStringList unelevated;
        MainWindowTestAccess::unelevatedStarter(*window) = [&](const QString& program, const QStringList& arguments, const QString& folder) {
            // Stored as program, folder, then the arguments. The first two can be checked at the
            // front and the given ones at the end, whatever settings and logging arguments lie
            // between.
            unelevated = QStringList{program, folder} + arguments;
            return failure;
        };
        MainWindowTestAccess::restartProgram(*window) = QStringLiteral("/opt/brimlow/brimlow");
        MainWindowTestAccess::restartArguments(*window) = {QStringLiteral("say \"hi\""), QStringLiteral("two words")};
        MainWindowTestAccess::forcedUpdate(*window) = true;
        WindowAnswers answers;
        // A failed start is shown, and the close goes on.
        QVERIFY(window->close());
        QCOMPARE(normalStarts, 0);
        // The working folder is the one that holds the program.
        QCOMPARE(unelevated.mid(0, 2), (QStringList{"/opt/brimlow/brimlow", "/opt/brimlow"}));
        // Each argument arrives whole, quotes and blanks included.
        QCOMPARE(unelevated.mid(unelevated.size() - 2), (QStringList{"say \"hi\"", "two words"}));
        if (failure.isEmpty()) {
            QVERIFY(answers.errors.isEmpty());
            return;
        }
        QCOMPARE(answers.errors.size(), 1);
        const Error shown = answers.errors.first();
        // The error has three levels: the outer one, inside it one that carries the command line,
        // and inside that the starter's reason.
        QCOMPARE(shown.codeName(), QStringLiteral("restarterr"));
        QCOMPARE(shown.details().size(), 1);
        const Error cause = shown.details().first();
        QCOMPARE(cause.codeName(), QStringLiteral("restarterr2"));
        // In the message the arguments are wrapped in quotes, as in "--settings" and "two words",
        // so the reader sees where each begins and ends.
        QVERIFY(cause.args().value(0).toString().startsWith(QLatin1String("/opt/brimlow/brimlow \"--settings\"")));
        QVERIFY(cause.args().value(0).toString().endsWith(QLatin1String("\"two words\"")));
        // value(0) gives an empty error when a level is missing, so the comparison fails instead
        // of the test crashing.
        QCOMPARE(cause.details().value(0).args().value(0).toString(), failure);
    }

    void closingInOverlayModeKeepsItForTheNextStart()
    {
        showWindow();
        WindowAnswers answers;
        answers.buttons.insert(QStringLiteral("Overlay mode"), QStringLiteral("OK"));
        MainWindowTestAccess::overlaySelectionAction(*window)->trigger();
        QVERIFY(MainWindowTestAccess::overlayedState(*window)->value().toBool());
        QVERIFY(window->close());
        QTRY_VERIFY(window.isNull());

        // Stored before the mode went off, and nothing after the close reaches the file.
        settingsHandler->setValue(QStringLiteral("General Settings/AutoLoad"), false);
        settingsHandler->sync();
        QSettings stored(fixture.settings.file, QSettings::IniFormat);
        // In the file the group has an underscore where the handler's key has a blank. The 2
        // stands for overlay, as in lastWindowMode_data.
        QCOMPARE(stored.value(QStringLiteral("General_Settings/LastWindowMode")).toInt(), 2);
        QVERIFY(!stored.contains(QStringLiteral("General_Settings/AutoLoad")));
    }
};

QTEST_MAIN(TestWindowModes)
#include "tst_windowmodes.moc"
