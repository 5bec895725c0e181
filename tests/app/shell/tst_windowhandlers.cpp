/*
 * Checks how the title bar handler shows, hides and fades a real frame's header in each visibility
 * mode, and how the overlay layout handler divides a content widget among toolbars. The title bar
 * tests share a settings file in a temporary folder: a test may write a mode into it first, then
 * builds the window, which starts in that mode. Later mode changes go through the setting, and the
 * hide delay is mostly triggered by hand instead of waited for. The overlay tests build no such
 * window and feed the handler from a fake whose fields they set.
 */
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "shell/OverlayLayoutHandler.h"
#include "shell/OverlayLayoutWindow.h"
#include "shell/TitleBarHandler.h"
#include "widgets/Frame.h"
#include "widgets/WidgetFader.h"
#include "widgets/WidgetFaderDelegate.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// A bottom toolbar of a fixed height.
class FakeToolbar : public QWidget
{
public:
    // The offset travels as a dynamic property, not a member. A negative one lifts the toolbar and
    // so takes more height: 40 pixels at -8 cost the overlay 48.
    FakeToolbar(int height, int yOffset)
        : hintHeight(height)
    {
        setProperty("yOffset", yOffset);
    }
    QSize sizeHint() const override { return QSize(100, hintHeight); }
    int hintHeight;
};

// The main window's inputs, set by hand.
class FakeWindow : public OverlayLayoutWindow
{
public:
    QWidget* overlayContentWidget() const override { return content; }
    bool titleBarFloats() const override { return floats; }
    // Fixed, so a floating title bar moves the top of the available area to 32 and leaves 500 - 32
    // = 468 of its height.
    int headerHeight() const override { return 32; }
    QWidget* mainToolbar() const override { return main; }
    QWidget* slideshowControls() const override { return slideshow; }
    bool slideshowRunning() const override { return running; }
    bool editingDrawing() const override { return drawing; }
    QWidget* drawingToolbar() const override { return drawToolbar; }

    // Plain pointers to widgets the test owns; null stands for a toolbar that does not exist. The
    // getters read these fields at each call, so a test can change an input between two calls.
    QWidget* content = nullptr;
    bool floats = false;
    QWidget* main = nullptr;
    QWidget* slideshow = nullptr;
    bool running = false;
    bool drawing = false;
    QWidget* drawToolbar = nullptr;
};

} // namespace

// The title bar's visibility modes on a real frame, and the overlay layout over faked inputs.
class TestWindowHandlers : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString file;
    // Deleted by hand in cleanup(), after the window and the settings.
    ActionHandler* actions = nullptr;
    std::unique_ptr<SettingsHandler> settings;
    std::unique_ptr<QWidget> window;
    // The frame belongs to the window, and the title bar handler is built on the frame. Both
    // pointers are only borrowed, so cleanup() sets them to null once the window is gone.
    Frame* frame = nullptr;
    TitleBarHandler* titleBar = nullptr;

    // Must run before makeWindow(), which creates the settings handler on this file. The local
    // QSettings writes its value out when it is destroyed at the end of the function. The group is
    // spelled with an underscore in the file, while the setting's own key has a space.
    void store(const QString& value)
    {
        QSettings ini(file, QSettings::IniFormat);
        ini.setValue(QStringLiteral("General_Settings/TitlebarVisibility"), value);
    }

    void makeWindow()
    {
        // The settings handler is in place before the frame and the title bar are built, so a mode
        // written by store() holds from the start.
        settings = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
        settingsHandler = settings.get();
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // Without margins the frame fills the window, which gives the header the full 500 pixels
        // of width that the hover test expects.
        layout->setContentsMargins(0, 0, 0, 0);
        frame = new Frame(window.get());
        layout->addWidget(frame);
        window->setGeometry(100, 100, 500, 400);
        frame->setupUi(window.get(), TrString());
        titleBar = new TitleBarHandler(frame);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
    }

    // Takes the name of an enum value and goes through the setting, so the handler has to notice
    // the change by itself. Needs makeWindow() first.
    void setMode(const char* name) { titleBar->visibilitySetting()->setValue(QString::fromLatin1(name)); }

    // Emits the timer's signal without waiting out the second. It neither starts nor stops the
    // timer, so isActive() afterwards tells what the handler did.
    void fireHideTimer() { QVERIFY(QMetaObject::invokeMethod(titleBar->hideTimer(), "timeout")); }

private Q_SLOTS:
    // Sends the standard paths to test locations, away from the user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Stops short of building a window, so that a test can still store a mode before makeWindow()
    // reads the file.
    void init()
    {
        actions = new ActionHandler(qApp);
        ActionHandler::setInstance(actions);
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        file = dir->filePath(QStringLiteral("titlebar-test.ini"));
        SettingsHandler::setSettingsFilePath(file);
    }

    void cleanup()
    {
        // The window and its children go first, while the settings and actions they were built
        // with still exist. The folder goes last, after the settings handler whose file it holds.
        window.reset();
        frame = nullptr;
        titleBar = nullptr;
        settings.reset();
        ActionHandler::setInstance(nullptr);
        delete actions;
        actions = nullptr;
        dir.reset();
    }

    void modes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("headerFlags");
        QTest::addColumn<int>("faderFlags");
        QTest::addColumn<bool>("faderEnabled");
        QTest::addColumn<bool>("headerShown");
        // An empty string means that nothing is written to the file, so this row checks the
        // default. The header is still visible in the mouse modes because the hide delay has not
        // fired yet.
        QTest::newRow("nothing stored") << QString() << int(TitleBarHandler::MouseOver) << 5 << 0x9 << true << true;
        QTest::newRow("always") << "Always" << int(TitleBarHandler::Always) << 1 << 0x8 << false << true;
        QTest::newRow("mouse move") << "MouseMove" << int(TitleBarHandler::MouseMove) << 5 << 0xE << true << true;
        // Always and Never both switch the fader off, since their header does not come and go;
        // they differ in whether it is shown.
        QTest::newRow("never") << "Never" << int(TitleBarHandler::Never) << 0 << 0x8 << false << false;
        // A stored "unset" leaves the frame's own header placement.
        QTest::newRow("unset") << "Unset" << int(TitleBarHandler::Unset) << 3 << 0 << true << true;
    }

    void modes()
    {
        QFETCH(QString, stored);
        QFETCH(int, mode);
        if (!stored.isEmpty())
            store(stored);
        makeWindow();
        QCOMPARE(int(titleBar->fadeMode()), mode);
        QTEST(frame->headerFlags(), "headerFlags");
        QTEST(titleBar->headerFader()->flags(), "faderFlags");
        QTEST(titleBar->headerFader()->isEnabled(), "faderEnabled");
        QTEST(frame->header()->isVisible(), "headerShown");
        // The title stays left in the header and never shrinks below 40 pixels.
        QCOMPARE(frame->titleLabel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(frame->titleLabel()->minimumWidth(), 40);
        QCOMPARE(frame->headerLayout()->itemAt(0)->widget(), frame->titleLabel());
    }

    void visibilitySetting()
    {
        makeWindow();
        Setting* setting = titleBar->visibilitySetting();
        QCOMPARE(setting->key(), QStringLiteral("General Settings/TitlebarVisibility"));
        QCOMPARE(setting->storage(), 2);
        QCOMPARE(setting->defaultValue(), QVariant::fromValue(TitleBarHandler::MouseOver));
        // The rows of modes_data() cover five modes, but the setting offers only four options.
        QCOMPARE(setting->metadata().value(QStringLiteral("options")).toList().size(), 4);
        setMode("Never");
        // Brings the value into the file before a second QSettings reads it. The mode is stored by
        // name, not by number.
        settings->sync();
        QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("General_Settings/TitlebarVisibility")),
                 QVariant(QStringLiteral("Never")));
    }

    // The floating header covers the top strip of the window; the cursor leaving it starts the
    // one-second hide delay and coming back stops it.
    void hoverStartsAndStopsTheHideDelay()
    {
        makeWindow();
        QCOMPARE(frame->header()->geometry(), QRect(0, 0, 500, 32));
        QTimer* timer = titleBar->hideTimer();
        QCOMPARE(timer->interval(), 1000);
        QVERIFY(timer->isSingleShot());
        const QPoint inside = frame->header()->mapToGlobal(QPoint(250, 16));
        QCursor::setPos(inside);
        // Some platforms ignore requests to move the cursor, and the hover checks would then say
        // nothing.
        if (QCursor::pos() != inside)
            QSKIP("This platform does not move the cursor.");
        titleBar->updateHover(true);
        QVERIFY(!timer->isActive());
        // 200 is below the header's 32 pixels but still inside the window's 400, so only the
        // header has been left.
        QCursor::setPos(frame->header()->mapToGlobal(QPoint(250, 200)));
        titleBar->updateHover(true);
        QVERIFY(timer->isActive());
        QCursor::setPos(inside);
        titleBar->updateHover(true);
        QVERIFY(!timer->isActive());
        // An inactive window never counts as hovered.
        titleBar->updateHover(false);
        // The cursor is still over the header here, so it is the false argument alone that starts
        // the delay.
        QVERIFY(timer->isActive());
    }

    void hideDelayWaitsForMoveAndResize_data()
    {
        QTest::addColumn<bool>("moving");
        QTest::newRow("moving") << true;
        QTest::newRow("resizing") << false;
    }

    // While the frame is moved or resized, the end of the delay must start the timer again instead
    // of a fade. Once the state is cleared, the same timeout begins the fade.
    void hideDelayWaitsForMoveAndResize()
    {
        QFETCH(bool, moving);
        makeWindow();
        ActionState* state = moving ? frame->windowMovingState() : frame->windowResizingState();
        WidgetFader* fader = titleBar->headerFader();
        state->setValue(true);
        fireHideTimer();
        // The signal was emitted by hand, so an active timer here can only have been started by
        // the handler.
        QVERIFY(titleBar->hideTimer()->isActive());
        QVERIFY(!fader->isFading());
        QCOMPARE(fader->delegate()->opacity(), 1.0);
        state->setValue(false);
        fireHideTimer();
        QVERIFY(fader->isFading());
    }

    void switchingToAlwaysShowsAFadedHeader()
    {
        makeWindow();
        WidgetFader* fader = titleBar->headerFader();
        // A fade without duration still ends through the event loop, so the hidden header is
        // polled for below.
        fader->setFadeDuration(0);
        fireHideTimer();
        QTRY_VERIFY(frame->header()->isHidden());
        setMode("Always");
        QVERIFY(frame->header()->isVisible());
        // Visibility alone is not enough: a header left at the opacity of the finished fade would
        // be shown but not seen.
        QCOMPARE(fader->delegate()->opacity(), 1.0);
        QCOMPARE(frame->headerFlags(), 1);
    }

    // Overlay mode switches the handling off and on without changing the mode.
    void enabledOffAndOn_data()
    {
        // Switching back on is not the same as a fresh start: the mouse modes show the header when
        // the window is built, but leave it hidden here. Only Always brings it back at once.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("shownAgain");
        QTest::addColumn<bool>("faderEnabled");
        QTest::newRow("always") << "Always" << true << false;
        QTest::newRow("mouse over") << "MouseOver" << false << true;
        QTest::newRow("mouse move") << "MouseMove" << false << true;
        QTest::newRow("never") << "Never" << false << false;
    }

    void enabledOffAndOn()
    {
        QFETCH(QString, mode);
        store(mode);
        makeWindow();
        titleBar->setEnabled(false);
        QVERIFY(frame->header()->isHidden());
        QVERIFY(!titleBar->headerFader()->isEnabled());
        titleBar->setEnabled(true);
        QTEST(frame->header()->isVisible(), "shownAgain");
        QTEST(titleBar->headerFader()->isEnabled(), "faderEnabled");
        QCOMPARE(int(titleBar->fadeMode()), QMetaEnum::fromType<TitleBarHandler::FadeMode>().keyToValue(mode.toLatin1()));
        // A mode applied while off leaves the fader off.
        titleBar->setEnabled(false);
        // Picks a mouse mode other than the current one, so the setting really changes. Both mouse
        // modes enable the fader in modes(), so a disabled one here is due to the handling being
        // off.
        setMode(mode == QLatin1String("MouseMove") ? "MouseOver" : "MouseMove");
        QVERIFY(!titleBar->headerFader()->isEnabled());
    }

    void hoverExclusionBecomesTheFadeTargetInMouseMove()
    {
        store(QStringLiteral("MouseMove"));
        makeWindow();
        auto* panel = new QWidget(window.get());
        titleBar->setHoverExclusionWidget(panel);
        // The flags are the same as for MouseMove without a panel, and changing the mode
        // afterwards gives the usual MouseOver flags. The panel is a child of the window and is
        // deleted with it.
        QCOMPARE(titleBar->headerFader()->flags(), 0xE);
        setMode("MouseOver");
        QCOMPARE(titleBar->headerFader()->flags(), 0x9);
    }

    // (title bar floats, main toolbar, slideshow controls exist, slideshow runs, drawing) over a
    // content widget of 1001 by 500 at (7, 30) in its parent.
    void overlayLayout_data()
    {
        QTest::addColumn<bool>("floats");
        QTest::addColumn<bool>("main");
        QTest::addColumn<bool>("slideshow");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("drawing");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("drawColumn");
        QTest::addColumn<QRect>("mainColumn");
        QTest::addColumn<QRect>("slideshowColumn");
        const QRect whole(0, 0, 1001, 500);
        // The slideshow column is given in the parent's coordinates, shifted by (7, 30); the other
        // rectangles are relative to the content widget.
        const QRect wholeInParent(7, 30, 1001, 500);
        QTest::newRow("nothing") << false << false << false << false << false << whole << whole << whole
                                 << wholeInParent;
        QTest::newRow("floating title bar") << true << false << false << false << false << QRect(0, 32, 1001, 468)
                                            << whole << whole << wholeInParent;
        // Controls that exist while no slideshow runs take neither a column nor any height.
        QTest::newRow("slideshow controls idle") << false << false << true << false << false << whole << whole
                                                 << whole << wholeInParent;
        // The drawing toolbar takes its 20 pixels from the bottom: 500 - 32 - 20 = 448. As the
        // only toolbar, it keeps the whole width.
        QTest::newRow("drawing") << true << false << false << false << true << QRect(0, 32, 1001, 448) << whole
                                 << whole << wholeInParent;
        // Only the tallest toolbar counts, not the sum: 30 against 20 leaves 500 - 30 = 470. Two
        // columns get 1001 / 2 = 500 pixels each, and the odd pixel stays unused. The slideshow
        // column starts at 7 + 500 = 507 in the parent.
        QTest::newRow("drawing during a slideshow")
            << false << false << true << true << true << QRect(0, 0, 1001, 470) << QRect(0, 0, 500, 500)
            << QRect(500, 0, 500, 500) << QRect(507, 30, 500, 500);
        // The main toolbar needs the most, 40 + 8 = 48, so 468 - 48 = 420 remain. Three columns
        // are 1001 / 3 = 333 wide, and the third starts at 7 + 2 * 333 = 673 in the parent.
        QTest::newRow("three toolbars") << true << true << true << true << true << QRect(0, 32, 1001, 420)
                                        << QRect(0, 0, 333, 500) << QRect(333, 0, 333, 500)
                                        << QRect(673, 30, 333, 500);
    }

    void overlayLayout()
    {
        QFETCH(bool, floats);
        QFETCH(bool, main);
        QFETCH(bool, slideshow);
        QFETCH(bool, running);
        QFETCH(bool, drawing);
        QWidget parent;
        parent.resize(1100, 600);
        auto* content = new QWidget(&parent);
        // A width that divides evenly by neither 2 nor 3 exposes the rounding, and a position away
        // from the origin tells the two coordinate systems apart.
        content->setGeometry(7, 30, 1001, 500);
        FakeToolbar mainBar(40, -8);
        FakeToolbar slideshowBar(30, 0);
        FakeToolbar drawBar(20, 0);
        FakeWindow inputs;
        inputs.content = content;
        inputs.floats = floats;
        inputs.main = main ? &mainBar : nullptr;
        inputs.slideshow = slideshow ? &slideshowBar : nullptr;
        inputs.running = running;
        inputs.drawing = drawing;
        // Present in every row, so the drawing flag alone decides whether it takes space.
        inputs.drawToolbar = &drawBar;
        // Has the parent widget as its QObject parent although it lives on the stack. Declared
        // after the parent, it is destroyed first and leaves the parent's child list; in the other
        // order the parent would delete it as a child.
        OverlayLayoutHandler layout(&parent, &inputs);
        QCOMPARE(layout.parent(), &parent);
        // Without an argument this is the area left free by the header and toolbars. An index
        // picks a toolbar's column instead: 0 for drawing, 1 for main, 2 for slideshow.
        QTEST(layout.availableRect(), "available");
        QTEST(layout.availableRect(0), "drawColumn");
        QTEST(layout.availableRect(1), "mainColumn");
        QTEST(layout.availableRect(2), "slideshowColumn");
        // Nothing is cached: a changed input shows at the next call.
        inputs.floats = !floats;
        // The input has just been flipped, so a row that started with a floating title bar now
        // expects the top at 0, and the others at 32.
        QCOMPARE(layout.availableRect().top(), floats ? 0 : 32);
    }
};

QTEST_MAIN(TestWindowHandlers)
#include "tst_windowhandlers.moc"
