/*
 * Checks where popups and tool tips land beside their anchors, what closes them, and which object
 * answers a tool tip request. Popups are opened through showFor or asked for a placement directly,
 * while the tool tip tests create a ToolTipHandler and send help events to ordinary widgets.
 * Events sent with sendEvent are handled before the call returns, so their immediate effects are
 * checked on the next line, whereas the end of a fade is polled with QTRY_VERIFY. The data
 * functions hold worked geometry: changing a margin, the arrow size or an offset means recomputing
 * their rows.
 */
#include "widgets/PopupArrow.h"
#include "widgets/PopupContentFrame.h"
#include "widgets/PopupMenu.h"
#include "widgets/PopupMenuContent.h"
#include "widgets/PopupWidget.h"
#include "widgets/HtmlBrowser.h"
#include "widgets/RichTextLabel.h"
#include "widgets/ToolTip.h"
#include "widgets/ToolTipHandler.h"
#include "widgets/WidgetFader.h"
#include "core/ScreenUtils.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QScreen>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(QRect)

class TestPopup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs init and cleanup around each data row as well as around each plain test, so no
    // widget carries over from one row to the next.
    void init();
    void cleanup();

    void placement_data();
    void placement();
    void opensBesideItsButton();
    void closes_data();
    void closes();
    void showForToggles();
    void focusInsideANestedPopupKeepsItOpen();
    void menuRelease();

    void toolTipPlacement_data();
    void toolTipPlacement();
    void toolTipReplacesQts_data();
    void toolTipReplacesQts();
    void toolTipCloses_data();
    void toolTipCloses();
    void itemToolTipFollowsItems();
    void browserAndLabelToolTips();
    void widgetlessTipHidesByItself();

private:
    PopupWidget* makePopup(QWidget* parent, QSize content);

    // Parent of the widgets the tests create, directly or through a popup, so those can be left
    // undeleted at the end of a test.
    std::unique_ptr<QWidget> window;
};

void TestPopup::init()
{
    window = std::make_unique<QWidget>();
    window->resize(400, 300);
    window->show();
    // Waiting matters because several tests compare global coordinates, which can still change
    // while the window system is placing the window.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// Destroying the window takes its child widgets with it. Objects on a test's stack, such as a
// ToolTipHandler, are already gone when this runs.
void TestPopup::cleanup()
{
    window.reset();
}

namespace {
// Sends a tooltip request as the window system would; true when something consumed it.
bool requestToolTip(QWidget* widget, QPoint pos)
{
    // A help event carries its position twice, in widget coordinates and on the screen. Both are
    // derived from the same point here, so a receiver may use either.
    QHelpEvent event(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    // The result comes from whoever handled the event, be it an event filter or the widget.
    // Several tests rely on that to tell a consumed request from one that was passed on.
    return QApplication::sendEvent(widget, &event);
}

// The tip's vertical offset depends on the cursor height, which differs between systems and
// screens, so expectations ask for it instead of fixing a number.
QSize cursorSize(QWidget* widget)
{
    return screenCursorSize(widget->screen());
}
}

// Builds a closed popup whose content is exactly the given size. The popup belongs to the parent,
// and has no target because the second constructor argument is null.
PopupWidget* TestPopup::makePopup(QWidget* parent, QSize content)
{
    auto* popup = new PopupWidget(parent, nullptr);
    // With no layout margins the content's size hint equals the fixed size of the inner widget,
    // which the expected rectangles take for granted.
    popup->content()->layout()->setContentsMargins(0, 0, 0, 0);
    auto* inside = new QWidget;
    inside->setFixedSize(content);
    popup->addWidget(inside);
    // A fade of 10 ms keeps waits for a hidden popup short.
    popup->setFadeDuration(10);
    return popup;
}

// Sides are 0 above, 1 below, 2 left and 3 right. An expected rectangle includes the arrow but not
// the shadow margin. The shift is the centred start along the anchor's edge minus the start really
// used, so it tells how far the arrow must move from the middle to keep pointing at the anchor.
void TestPopup::placement_data()
{
    QTest::addColumn<QSize>("parentSize");
    QTest::addColumn<QPoint>("anchorPoint");
    QTest::addColumn<QRect>("anchorRect");
    QTest::addColumn<int>("preferred");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("side");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QSize>("forced");

    // A 100 x 50 content; the arrow adds 15 towards the anchor; 10 pixels are kept from the edges.
    const QSize parent(400, 300);
    // Centred on x = 200, a width of 100 starts at 150. The top is 149, the anchor's last pixel
    // row (130 + 20 - 1), so the arrow overlaps the anchor by one row. The height is 50 + 15 = 65.
    QTest::newRow("room below") << parent << QPoint(200, 140) << QRect(180, 130, 40, 20) << 1 << 0 << 1
                                << QRect(150, 149, 100, 65) << 0 << QSize();
    // Above, the rectangle ends where the anchor starts: 130 - 65 = 65.
    QTest::newRow("room above") << parent << QPoint(200, 140) << QRect(180, 130, 40, 20) << 0 << 0 << 0
                                << QRect(150, 65, 100, 65) << 0 << QSize();
    // Below, the popup would reach 279 + 65 = 344, past the limit of 300 - 10 = 290. Above it
    // starts at 260 - 65 = 195.
    QTest::newRow("toolbar at the bottom opens above") << parent << QPoint(200, 270) << QRect(180, 260, 40, 20) << 1
                                                       << 0 << 0 << QRect(150, 195, 100, 65) << 0 << QSize();
    // On the right it would start at 389 and run past 390. The anchor covers rows 10 to 289, which
    // leaves no room above or below either, so the left is what remains: 370 - 115 = 255.
    QTest::newRow("right edge falls back to the left side") << parent << QPoint(380, 150) << QRect(370, 10, 20, 280)
                                                            << 3 << 0 << 2 << QRect(255, 125, 115, 50) << 0 << QSize();
    // The left would have room here as well, yet below is expected, so the opposite side is not
    // simply the second choice. Centred, it would start at 380 - 50 = 330 and end at 430; it
    // slides back to 290, giving a shift of 330 - 290 = 40.
    QTest::newRow("no room on the right, nearest side below") << parent << QPoint(380, 140) << QRect(370, 130, 20, 20)
                                                               << 3 << 0 << 1 << QRect(290, 149, 100, 65) << 40
                                                               << QSize();
    // Centred, it would start at 20 - 50 = -30. It is moved to the margin at 10, so the shift is
    // -30 - 10 = -40.
    QTest::newRow("slides right, arrow stays on the anchor") << parent << QPoint(20, 140) << QRect(0, 130, 40, 20)
                                                             << 1 << 0 << 1 << QRect(10, 149, 100, 65) << -40
                                                             << QSize();
    QTest::newRow("slides left") << parent << QPoint(380, 140) << QRect(360, 130, 40, 20) << 1 << 0 << 1
                                 << QRect(290, 149, 100, 65) << 40 << QSize();
    // With rounded corners the arrow may not come that close to the end: the next side is taken.
    QTest::newRow("corner radius stops the slide") << parent << QPoint(20, 140) << QRect(0, 130, 40, 20) << 1 << 8
                                                   << 3 << QRect(39, 115, 115, 50) << 0 << QSize();
    // For the left and right sides the shift runs vertically: 20 - 25 = -5 is moved to 10, a shift
    // of -15.
    QTest::newRow("left side slides down") << parent << QPoint(300, 20) << QRect(290, 0, 20, 40) << 2 << 0 << 2
                                           << QRect(175, 10, 115, 50) << -15 << QSize();
    // Between the anchor and the margin there are 21 rows below (49 to 70) and 20 above (10 to
    // 30). The arrow takes 15 of the 21, which forces the content from 50 down to 6 rows.
    QTest::newRow("nothing fits, largest area shrinks") << QSize(120, 80) << QPoint(60, 40) << QRect(50, 30, 20, 20)
                                                        << 1 << 0 << 1 << QRect(10, 49, 100, 21) << 0 << QSize(100, 6);
}

// Takes each row through two steps: placement() must compute the expected side, rectangle and
// shift, then calculateGeometry() must return the same place with the shadow added and leave the
// arrow widget and the content size set accordingly.
void TestPopup::placement()
{
    QFETCH(QSize, parentSize);
    QFETCH(QPoint, anchorPoint);
    QFETCH(QRect, anchorRect);
    QFETCH(int, preferred);
    QFETCH(int, radius);
    QFETCH(int, side);
    QFETCH(QRect, rect);
    QFETCH(int, shift);
    QFETCH(QSize, forced);

    // The limits are measured against the parent, so it needs the row's size before a placement is
    // asked for.
    window->resize(parentSize);
    PopupWidget* popup = makePopup(window.get(), QSize(100, 50));
    // The radius limits how near the arrow may come to a corner, so it has to be set before the
    // placement is computed. With 0 a shift of 40 is accepted; with 8 the same shift makes the
    // popup change sides.
    popup->setProperty("borderRadius", radius);
    popup->setSide(preferred);
    popup->setAnchor(anchorPoint, anchorRect);
    const PopupWidget::Placement placed = popup->placement();
    QCOMPARE(placed.side, side);
    QCOMPARE(placed.rect, rect);
    QCOMPARE(placed.shift, shift);

    // The panel takes that place, grown by its shadow margin, with the arrow on the chosen side.
    QCOMPARE(popup->calculateGeometry(QRect()), rect.adjusted(-10, -10, 10, 10));
    QCOMPARE(popup->arrowWidget()->side(), side);
    QCOMPARE(popup->arrowWidget()->shift(), shift);
    // An invalid size in the row means that the content keeps its natural 100 x 50. Checked after
    // calculateGeometry(), when a forced size has been applied.
    QCOMPARE(popup->content()->sizeHint(), forced.isValid() ? forced : QSize(100, 50));
    delete popup;
}

// Repeats the bottom toolbar case through showFor() with a real button. The centre of columns 180
// to 219 rounds down to 199, so the popup starts at 199 - 50 = 149, one pixel left of the data
// row's 150. Side 1 is requested and side 0 is the result.
void TestPopup::opensBesideItsButton()
{
    auto* button = new QPushButton(window.get());
    button->setGeometry(180, 260, 40, 20);
    button->show();
    PopupWidget* popup = makePopup(window.get(), QSize(100, 50));
    popup->showFor(button, button, 1);
    QVERIFY(popup->isVisible());
    // The anchor point is the button's centre pixel (199, 269).
    QCOMPARE(popup->geometry(), QRect(149, 195, 100, 65).adjusted(-10, -10, 10, 10));
    QCOMPARE(popup->arrowWidget()->side(), 0);
    // The arrow sits below the bubble, pointing down at the button.
    QVERIFY(popup->arrowWidget()->geometry().top() > popup->content()->geometry().top());
}

// Each row names one user action or event and tells whether the popup must be gone afterwards. The
// names are matched as strings in closes(), so a renamed row value would silently perform no
// action there.
void TestPopup::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closed");

    QTest::newRow("click on the shadow margin") << "margin" << true;
    QTest::newRow("click on a button inside") << "inside" << false;
    QTest::newRow("escape pressed only") << "escape press" << false;
    QTest::newRow("escape released") << "escape release" << true;
    QTest::newRow("shift escape") << "shift escape" << false;
    QTest::newRow("deactivation") << "deactivate" << true;
    QTest::newRow("target hidden") << "hide target" << true;
    QTest::newRow("focus elsewhere") << "focus" << true;
}

// Opens a popup with a button inside and another button outside it, performs the row's action,
// then checks the outcome.
void TestPopup::closes()
{
    QFETCH(QString, how);
    QFETCH(bool, closed);
    auto* target = new QPushButton(window.get());
    target->setGeometry(180, 100, 40, 20);
    target->show();
    auto* other = new QPushButton(window.get());
    other->setGeometry(0, 0, 20, 20);
    other->show();

    // The target is known to the popup as the widget it belongs to; hiding that widget is one of
    // the ways to close it.
    auto* popup = new PopupWidget(window.get(), target);
    popup->setFadeDuration(10);
    auto* inside = new QPushButton(QStringLiteral("Inside"));
    popup->addWidget(inside);
    popup->showFor(target, target, 1);
    QVERIFY(popup->isVisible());

    if (how == QLatin1String("margin")) {
        // (3, 3) lies inside the 10 pixel shadow margin, so the click reaches the popup itself and
        // not the visible bubble.
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(3, 3));
    } else if (how == QLatin1String("inside")) {
        QTest::mouseClick(inside, Qt::LeftButton);
    } else if (how == QLatin1String("escape press")) {
        // Closing waits for the key to come up again, so the press by itself must change nothing.
        QTest::keyPress(popup, Qt::Key_Escape);
    } else if (how == QLatin1String("escape release")) {
        QTest::keyPress(popup, Qt::Key_Escape);
        QTest::keyRelease(popup, Qt::Key_Escape);
    } else if (how == QLatin1String("shift escape")) {
        // A release with Shift held is not a plain Escape and must not count as one.
        QTest::keyRelease(popup, Qt::Key_Escape, Qt::ShiftModifier);
    } else if (how == QLatin1String("deactivate")) {
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(popup, &deactivate);
    } else if (how == QLatin1String("hide target")) {
        target->hide();
    } else if (how == QLatin1String("focus")) {
        popup->setFocus();
        other->setFocus();
        // Qt emits this signal on its own just when the window is active, which a test run cannot
        // rely on. Emitting it by hand tells the popup about the change either way.
        Q_EMIT qApp->focusChanged(popup, other);
    }
    if (closed) {
        QTRY_VERIFY(popup->isHidden());
    } else {
        // Four times the fade duration: had the action started a close, the popup would be hidden
        // by now.
        QTest::qWait(40);
        QVERIFY(popup->isVisible());
    }
}

// Walks showFor() through its states: closed, open, fading out and closed again.
void TestPopup::showForToggles()
{
    auto* button = new QPushButton(window.get());
    button->setGeometry(180, 100, 40, 20);
    button->show();
    PopupWidget* popup = makePopup(window.get(), QSize(50, 30));
    // A fade of 100 seconds cannot end by itself during the test, so the checks below see a steady
    // fading state.
    popup->setFadeDuration(100000);
    // Closing a closed popup starts nothing that would swallow the next opening.
    popup->fadeOut();
    QVERIFY(!popup->widgetFader()->isFading());
    popup->showFor(button, button, 1);
    QVERIFY(popup->isVisible());
    QVERIFY(!popup->widgetFader()->isFading());
    // A second call closes it; a call while it fades out is ignored.
    popup->showFor(button, button, 1);
    // The popup stays visible while it fades, so the toggle has to be read from the fader and not
    // from isVisible().
    QVERIFY(popup->widgetFader()->isFading());
    popup->showFor(button, button, 1);
    QVERIFY(popup->widgetFader()->isFading());
    // Cuts the running fade short; without this the wait below would time out.
    popup->widgetFader()->setFadeDuration(1);
    QTRY_VERIFY(popup->isHidden());
    // Once the fade has ended, the same call opens the popup again.
    popup->showFor(button, button, 1);
    QVERIFY(popup->isVisible());
}

// Focus that moves into a popup opened from another popup must not count as focus elsewhere for
// the first one.
void TestPopup::focusInsideANestedPopupKeepsItOpen()
{
    auto* button = new QPushButton(window.get());
    button->setGeometry(180, 100, 40, 20);
    button->show();
    auto* first = new PopupWidget(window.get(), button);
    first->setFadeDuration(10);
    auto* opener = new QPushButton(QStringLiteral("More"));
    first->addWidget(opener);
    first->showFor(button, button, 1);

    // The second popup is a child of the window, not of the first popup. What ties it to the first
    // is its target, the button inside that popup, so a check of widget parents alone would not
    // find the connection.
    auto* second = new PopupWidget(window.get(), opener);
    second->setFadeDuration(10);
    auto* field = new QPushButton(QStringLiteral("Field"));
    second->addWidget(field);
    second->showFor(opener, opener, 3);
    field->setFocus();
    Q_EMIT qApp->focusChanged(opener, field);
    // Outlasts both 10 ms fades, so a close wrongly started in either popup would show.
    QTest::qWait(40);
    QVERIFY(first->isVisible());
    QVERIFY(second->isVisible());
}

// A release on a disabled item keeps the menu open and triggers nothing; one on an enabled item
// triggers it once and closes the menu.
void TestPopup::menuRelease()
{
    auto* button = new QPushButton(window.get());
    button->setGeometry(180, 100, 40, 20);
    button->show();
    PopupMenu menu(window.get(), nullptr);
    menu.setFadeDuration(10);
    QAction enabled(QStringLiteral("Enabled"));
    QAction disabled(QStringLiteral("Disabled"));
    disabled.setEnabled(false);
    QAction hidden(QStringLiteral("Hidden"));
    hidden.setVisible(false);
    // The hidden action sits between the two visible ones, so a gap left for it would show in the
    // rectangles compared below.
    menu.addAction(&disabled);
    menu.addAction(&hidden);
    menu.addAction(&enabled);
    QSignalSpy triggeredEnabled(&enabled, &QAction::triggered);
    QSignalSpy triggeredDisabled(&disabled, &QAction::triggered);
    menu.showFor(button, button, 1);
    PopupMenuContent* content = menu.menuContent();
    QVERIFY(content->itemRect(&hidden).isNull());
    // bottom() is the last row inside a rectangle, so the next item starts one row further down:
    // the hidden action takes up no height.
    QCOMPARE(content->itemRect(&enabled).top(), content->itemRect(&disabled).bottom() + 1);
    QCOMPARE(content->actionAt(content->itemRect(&enabled).center()), &enabled);

    QTest::mouseClick(content, Qt::LeftButton, {}, content->itemRect(&disabled).center());
    QTest::qWait(40);
    QVERIFY(menu.isVisible());
    QCOMPARE(triggeredDisabled.size(), 0);

    QTest::mouseClick(content, Qt::LeftButton, {}, content->itemRect(&enabled).center());
    QCOMPARE(triggeredEnabled.size(), 1);
    QTRY_VERIFY(menu.isHidden());
    // Counted again after the menu has closed, to catch a second trigger during the fade.
    QCOMPARE(triggeredEnabled.size(), 1);
}

// The tip goes 2 right of the cursor position and one cursor height (16) below it. If it would
// cross the right edge it moves left by its width plus 4, and if it would cross the bottom it
// moves up by its height plus 24; what then lies before the screen's start is set to that start.
void TestPopup::toolTipPlacement_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");

    const QRect screen(0, 0, 800, 600);
    const QRect second(800, 100, 1024, 768);
    QTest::newRow("below and right") << QPoint(100, 100) << QSize(120, 40) << screen << QPoint(102, 116);
    // 752 + 120 = 872 passes 800, so x becomes 752 - 124 = 628.
    QTest::newRow("right edge: left of the cursor") << QPoint(750, 100) << QSize(120, 40) << screen
                                                    << QPoint(750 + 2 - 124, 116);
    // 596 + 40 = 636 passes 600, so y becomes 596 - 64 = 532.
    QTest::newRow("bottom edge: above the cursor") << QPoint(100, 580) << QSize(120, 40) << screen
                                                   << QPoint(102, 580 + 16 - 64);
    QTest::newRow("corner") << QPoint(790, 590) << QSize(120, 40) << screen << QPoint(668, 542);
    // Moving left gives 402 - 904 = -502, which is raised to the screen's left edge at 0.
    QTest::newRow("wider than the screen") << QPoint(400, 100) << QSize(900, 40) << screen << QPoint(0, 116);
    // 26 + 590 = 616 passes 600, and moving up gives 26 - 614 = -588, raised to 0.
    QTest::newRow("flipped past the top") << QPoint(100, 10) << QSize(120, 590) << screen << QPoint(102, 0);
    QTest::newRow("second screen's left edge") << QPoint(805, 150) << QSize(120, 40) << second << QPoint(807, 166);
    // This screen ends at 800 + 1024 = 1824, and 1822 + 120 passes that. Edges count in global
    // coordinates, not from 0.
    QTest::newRow("second screen's right edge") << QPoint(1820, 150) << QSize(120, 40) << second
                                                << QPoint(1822 - 124, 166);
}

void TestPopup::toolTipPlacement()
{
    QFETCH(QPoint, cursor);
    QFETCH(QSize, size);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(ToolTip::placement(cursor, size, screen, QSize(16, 16)), expected);
}

void TestPopup::toolTipReplacesQts_data()
{
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("with a tool tip") << QStringLiteral("Saves the scene");
    QTest::newRow("without") << QString();
}

// A handler on the stack is enough to take over the requests of other widgets; nothing connects it
// to the button. A request for a widget without a tool tip is consumed too, but creates no tip.
void TestPopup::toolTipReplacesQts()
{
    QFETCH(QString, toolTip);
    ToolTipHandler handler(nullptr);
    auto* button = new QPushButton(QStringLiteral("Save"), window.get());
    button->setGeometry(20, 20, 80, 30);
    button->setToolTip(toolTip);
    button->show();
    const QPoint pos(10, 10);
    QVERIFY(requestToolTip(button, pos));
    QVERIFY(!QToolTip::isVisible());
    if (toolTip.isEmpty()) {
        QVERIFY(!handler.toolTip());
        return;
    }
    ToolTip* tip = handler.toolTip();
    QVERIFY(tip && tip->isVisible());
    QCOMPARE(tip->text(), toolTip);
    QVERIFY(tip->wordWrap());
    QCOMPARE(tip->pos(), button->mapToGlobal(pos) + QPoint(2, cursorSize(button).height()));
    // A tip that belongs to a widget is not timed; the hide timer is for tips shown without one.
    QVERIFY(!handler.hideTimer()->isActive());

    // The same text again stays where it is; mode 1 keeps a long text on one line.
    QVERIFY(requestToolTip(button, pos + QPoint(5, 5)));
    // The request came from 5 pixels further on, yet the expected position is still that of the
    // first request.
    QCOMPARE(tip->pos(), button->mapToGlobal(pos) + QPoint(2, cursorSize(button).height()));
    const QString longText(300, QLatin1Char('w'));
    handler.showToolTip(button, longText, pos, ToolTipHandler::NoWordWrap);
    // A new text for the same widget reuses the visible window.
    QCOMPARE(handler.toolTip(), tip);
    QVERIFY(!tip->wordWrap());
    // The text has no spaces and is as wide as 300 letters, so a tip narrower than that would have
    // cut or broken the line.
    QVERIFY(tip->width() >= tip->fontMetrics().horizontalAdvance(longText));
}

void TestPopup::toolTipCloses_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("atOnce");

    QTest::newRow("click elsewhere") << 0 << true;
    QTest::newRow("wheel") << 1 << true;
    QTest::newRow("focus change") << 2 << true;
    QTest::newRow("leaving the widget fades") << 3 << false;
}

// The first three events go to the other button, so the handler has to notice input outside the
// tip's own widget. Leaving is sent to the widget the tip belongs to.
void TestPopup::toolTipCloses()
{
    QFETCH(int, kind);
    QFETCH(bool, atOnce);
    ToolTipHandler handler(nullptr);
    auto* button = new QPushButton(QStringLiteral("Save"), window.get());
    button->setToolTip(QStringLiteral("Saves the scene"));
    button->setGeometry(20, 20, 80, 30);
    auto* other = new QPushButton(QStringLiteral("Other"), window.get());
    other->setGeometry(200, 20, 80, 30);
    button->show();
    other->show();
    QVERIFY(requestToolTip(button, QPoint(10, 10)));
    ToolTip* tip = handler.toolTip();
    QVERIFY(tip && tip->isVisible());
    switch (kind) {
    case 0:
        QTest::mouseClick(other, Qt::LeftButton);
        break;
    case 1: {
        // An angle delta of 120 is one notch of an ordinary mouse wheel.
        QWheelEvent wheel(QPointF(5, 5), other->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(other, &wheel);
        break;
    }
    case 2: {
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(other, &focus);
        break;
    }
    default: {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        break;
    }
    }
    if (atOnce) {
        // No waiting here: the tip has to be hidden by the time the event has been delivered.
        QVERIFY(tip->isHidden());
    } else {
        QVERIFY(tip->widgetFader()->isFading());
        QTRY_VERIFY(tip->isHidden());
    }
    // A tip needed after it was hidden is a new window.
    QVERIFY(requestToolTip(button, QPoint(10, 10)));
    // Asks the handler again, since the earlier pointer refers to the tip that was hidden.
    QVERIFY(handler.toolTip()->isVisible());
}

// All three items carry the same text, so a handler that compared texts alone would leave the tip
// at the first item.
void TestPopup::itemToolTipFollowsItems()
{
    ToolTipHandler handler(nullptr);
    auto* list = new QListWidget(window.get());
    list->setGeometry(0, 0, 300, 200);
    for (int i = 0; i < 3; ++i) {
        auto* item = new QListWidgetItem(QStringLiteral("Image %1").arg(i), list);
        item->setToolTip(QStringLiteral("Embedded image"));
    }
    list->show();
    // Item views receive mouse and help events on their viewport, and visualItemRect() uses its
    // coordinates as well.
    QWidget* viewport = list->viewport();
    const QRect first = list->visualItemRect(list->item(0));
    const QRect second = list->visualItemRect(list->item(1));
    QVERIFY(requestToolTip(viewport, first.center()));
    ToolTip* tip = handler.toolTip();
    QVERIFY(tip && tip->isVisible());
    const QPoint shown = tip->pos();

    // Within the same item the tip stays; over another item with the same text it follows.
    QVERIFY(requestToolTip(viewport, first.center() + QPoint(20, 0)));
    QCOMPARE(tip->pos(), shown);
    QVERIFY(requestToolTip(viewport, second.center()));
    QCOMPARE(tip->text(), QStringLiteral("Embedded image"));
    QCOMPARE(tip->pos(), viewport->mapToGlobal(second.center()) + QPoint(2, cursorSize(viewport).height()));

    // Below the items there is nothing to explain: the request passes on to the view, which
    // shows nothing either.
    requestToolTip(viewport, QPoint(5, 190));
    QVERIFY(!QToolTip::isVisible());
    // The unanswered request must not move the visible tip either.
    QCOMPARE(tip->pos(), viewport->mapToGlobal(second.center()) + QPoint(2, cursorSize(viewport).height()));
}

// Covers the tips that depend on the position inside a widget: per block and per link in the
// browser, and per link with the label's own tip as fallback.
void TestPopup::browserAndLabelToolTips()
{
    ToolTipHandler handler(nullptr);
    auto* browser = new HtmlBrowser(QStringLiteral("<p>First paragraph</p><p><a href=\"https://example.com/a\">"
                                                   "link</a> second</p>"),
                                    window.get());
    browser->setGeometry(0, 0, 300, 120);
    browser->show();
    browser->setBlockToolTip(0, QStringLiteral("About the first"));
    QWidget* viewport = browser->viewport();
    const QTextBlock second = browser->document()->findBlockByNumber(1);
    // cursorRect() gives the caret at the start of the block in viewport coordinates; 10 pixels to
    // the right of it lies the text itself.
    const QPoint onFirst = browser->cursorRect(QTextCursor(browser->document()->findBlockByNumber(0))).center()
        + QPoint(10, 0);
    const QPoint onLink = browser->cursorRect(QTextCursor(second)).center() + QPoint(5, 0);

    QVERIFY(requestToolTip(viewport, onFirst));
    QCOMPARE(handler.toolTip()->text(), QStringLiteral("About the first"));
    // A block without a tooltip and with link tooltips off passes the request on.
    requestToolTip(viewport, onLink);
    // The old text is still there because nothing answered the second request.
    QCOMPARE(handler.toolTip()->text(), QStringLiteral("About the first"));
    QVERIFY(!QToolTip::isVisible());
    browser->setLinkToolTipsEnabled(true);
    QVERIFY(requestToolTip(viewport, onLink));
    QCOMPARE(handler.toolTip()->text(), QStringLiteral("https://example.com/a"));

    auto* label = new RichTextLabel(QStringLiteral("<a href=\"https://example.com/b\">Details</a> and more"),
                                    window.get());
    label->setGeometry(0, 150, 300, 30);
    label->setToolTip(QStringLiteral("Own tip"));
    label->show();
    const QPoint onLabelLink(5, 15);
    QVERIFY(requestToolTip(label, onLabelLink));
    QCOMPARE(handler.toolTip()->text(), QStringLiteral("Own tip"));
    label->setLinkToolTipsEnabled(true);
    QVERIFY(requestToolTip(label, onLabelLink));
    // With link tips on, the link's address takes precedence over the label's own tip.
    QCOMPARE(handler.toolTip()->text(), QStringLiteral("https://example.com/b"));
    // x = 290 lies past the end of the short text, so no link is hit and the label's own tip
    // returns.
    QVERIFY(requestToolTip(label, QPoint(290, 15)));
    QCOMPARE(handler.toolTip()->text(), QStringLiteral("Own tip"));
}

// With no widget to leave, a tip needs the timer to go away. The position then counts as global,
// as the expected 100 + 2 shows.
void TestPopup::widgetlessTipHidesByItself()
{
    ToolTipHandler handler(nullptr);
    QCOMPARE(ToolTipHandler::instance(), &handler);
    handler.showToolTip(nullptr, QStringLiteral("Copied to clipboard!"), QPoint(100, 100), 0);
    ToolTip* tip = handler.toolTip();
    QVERIFY(tip && tip->isVisible());
    QCOMPARE(tip->pos(), QPoint(102, 100 + screenCursorSize(tip->screen()).height()));
    QVERIFY(handler.hideTimer()->isActive());
    QCOMPARE(handler.hideTimer()->interval(), 2000);
    QVERIFY(handler.hideTimer()->isSingleShot());
    // Run out the clock without waiting for it.
    handler.hideTimer()->stop();
    // Code outside QTimer cannot emit timeout directly, so it is invoked by name; the check
    // catches a failed lookup. Stopping the timer first keeps the real timeout from arriving as
    // well.
    QVERIFY(QMetaObject::invokeMethod(handler.hideTimer(), "timeout"));
    QTRY_VERIFY(tip->isHidden());
}

// Creates the QApplication that widgets need and runs the private slots. The class is declared in
// a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestPopup)
#include "tst_popup.moc"
