/*
 * Checks the input widgets the way a user meets them: line edits with a clear button or a typing
 * pause, the spin box, the combo boxes and the slider with its number field. Each test builds its
 * own widgets, drives them with keys, mouse, wheel or clipboard, and reads back texts, values,
 * signals or painted pixels. Wheel turns take one of two routes: an event sent straight to one
 * widget, or one from the window system that can pass on to a scrolling page. Apart from the
 * clipboard, the state shared between tests is the spin box's cursor hook, which its test removes
 * at the end.
 */
#include "widgets/ClearButton.h"
#include "widgets/ComboBox.h"
#include "widgets/ItemViewDelegate.h"
#include "widgets/LineEdit.h"
#include "widgets/Slider.h"
#include "widgets/SliderInternal.h"
#include "widgets/SliderSpinBox.h"
#include "widgets/SpinBox.h"
#include "widgets/TableComboBox.h"
#include "widgets/TimedLineEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <limits>
#include <memory>

namespace {

// A key-sequence editor keeps its own value when its clear button is clicked.
class KeyEditor : public LineEdit
{
public:
    KeyEditor()
        : LineEdit(HasClearButton)
    {
    }
    // Leaves out the base version on purpose: the text then stays, and the counter shows that the
    // button's click goes through this virtual call.
    void clearValue() override { ++cleared; }
    int cleared = 0;
};

// An ordinary wheel reports 120 units a notch. The positions are fixed, because the caller picks
// the receiver by sending the event to it.
QWheelEvent wheelEvent(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                       Qt::ScrollPhase phase = Qt::NoScrollPhase)
{
    return QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers, phase,
                       false);
}

// A wheel turn from the window system over the widget's centre, which unlike a sent event goes on
// to the parents when the widget leaves it. A touchpad scroll comes as begin, update and end.
void systemWheel(QWidget* widget, int delta, Qt::ScrollPhase phase = Qt::NoScrollPhase)
{
    QWidget* window = widget->window();
    // The window system reports positions relative to the window, so the widget's centre is mapped
    // there; that position decides which widget gets the turn.
    const QPointF local = widget->mapTo(window, widget->rect().center());
    const QPointF global = widget->mapToGlobal(widget->rect().center());
    auto send = [&](int angle, Qt::ScrollPhase p) {
        QWindowSystemInterface::handleWheelEvent(window->windowHandle(), local, global, QPoint(), QPoint(0, angle),
                                                 Qt::NoModifier, p);
        // Delivers the queued event before the next one is made, so the effect can be checked as
        // soon as the function returns.
        QWindowSystemInterface::flushWindowSystemEvents();
    };
    if (phase == Qt::NoScrollPhase) {
        send(delta, phase);
        return;
    }
    // Begin and end carry no turn, so the whole delta comes with the update, and the widget sees
    // one scroll of the size asked for.
    send(0, Qt::ScrollBegin);
    send(delta, Qt::ScrollUpdate);
    send(0, Qt::ScrollEnd);
}

// Replaces the field's text as one edit, as a paste does.
void pasteInto(QLineEdit* field, const QString& text)
{
    // Selecting everything first makes the paste replace the old text in a single step. Typed,
    // "1e300" would pass through "1" and other partial values, each an edit of its own. The
    // clipboard's former content is lost.
    QGuiApplication::clipboard()->setText(text);
    field->selectAll();
    field->paste();
}

// Painted edges are blended with what lies behind them, so each channel may be off by up to 39.
// For pure red that means red above 215 and green and blue below 40.
int countNear(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) < 40 && std::abs(c.green() - color.green()) < 40 &&
                std::abs(c.blue() - color.blue()) < 40)
                ++count;
        }
    return count;
}

} // namespace

class TestInputs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clearButton();
    void clearButtonCallsClearValue();
    void errorLookAtOnce();
    void typingTimeOut();

    void spinFormatting_data();
    void spinFormatting();
    void spinTyping_data();
    void spinTyping();
    void spinUpAtMaximum();
    void spinWheel_data();
    void spinWheel();
    void spinOutOfRangeShownUntilFocusLeaves();
    void spinScrubbing();
    void spinButtonsAndSuffix();

    void comboWheel_data();
    void comboWheel();
    void comboPlaceholderAndArrow();
    void comboPopupWindowLook_data();
    void comboPopupWindowLook();
    void tableComboOptions();
    void tableComboHandsPropertiesToDelegate();

    void sliderAndFieldInStep();
    void sliderWheelScrollsPage();
};

// ---- Line edits ----

void TestInputs::clearButton()
{
    LineEdit edit(LineEdit::HasClearButton);
    edit.resize(200, 30);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    ClearButton* button = edit.clearButtonWidget();
    QVERIFY(button);
    QVERIFY(!button->isVisible());

    QTest::keyClicks(&edit, QStringLiteral("ab"));
    QVERIFY(button->isVisible());
    // The button is a square as high as the field: 30 pixels wide in a field of 200, so it starts
    // at 170. After the resize below, 240 less 40 puts it at 200.
    QCOMPARE(button->geometry(), QRect(170, 0, 30, 30));
    // The text gives up the button's width less 6 pixels, here 24. The margin lasts only while the
    // button shows, and is zero again after the clearing below.
    QCOMPARE(edit.contentsMargins(), QMargins(0, 0, 30 - 6, 0));

    // A taller field keeps a square button at its right end.
    edit.resize(240, 40);
    QCOMPARE(button->geometry(), QRect(200, 0, 40, 40));

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(edit.text().isEmpty());
    QVERIFY(!button->isVisible());
    QCOMPARE(edit.contentsMargins(), QMargins());

    // Without the option there is no button at all, so callers have to expect null.
    LineEdit plain;
    QVERIFY(!plain.clearButtonWidget());
}

void TestInputs::clearButtonCallsClearValue()
{
    KeyEditor editor;
    editor.resize(200, 30);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setText(QStringLiteral("Ctrl+K"));
    // The click must reach clearValue and do nothing to the text by itself.
    QTest::mouseClick(editor.clearButtonWidget(), Qt::LeftButton);
    QCOMPARE(editor.cleared, 1);
    QCOMPARE(editor.text(), QStringLiteral("Ctrl+K"));
}

void TestInputs::errorLookAtOnce()
{
    LineEdit edit;
    edit.setStyleSheet(QStringLiteral("LineEdit { border: 2px solid rgb(0, 0, 255); background: white; }"
                                      "LineEdit[hasError=\"true\"] { border: 2px solid rgb(255, 0, 0); }"));
    edit.resize(120, 30);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // The pixel at x 0, half way down a field 30 high, lies in the 2 pixel border, so it shows the
    // colour of the rule in force.
    QCOMPARE(edit.grab().toImage().pixelColor(0, 15), QColor(0, 0, 255));
    edit.setHasError(true);
    QVERIFY(edit.hasError());
    // Qt doesn't apply property selectors again by itself when a property changes, so setHasError
    // has to bring the style up to date. The picture is taken straight after the call, with no
    // wait for a later event.
    QCOMPARE(edit.grab().toImage().pixelColor(0, 15), QColor(255, 0, 0));
    edit.setHasError(false);
    QCOMPARE(edit.grab().toImage().pixelColor(0, 15), QColor(0, 0, 255));
}

void TestInputs::typingTimeOut()
{
    // The unusual pause of 37 ms is how the loop below tells this timer from others inside the
    // widget.
    TimedLineEdit edit(LineEdit::Options(), 37);
    QTimer* timer = nullptr;
    for (QTimer* t : edit.findChildren<QTimer*>())
        if (t->interval() == 37)
            timer = t;
    QVERIFY(timer);
    QSignalSpy spy(&edit, &TimedLineEdit::textEditingTimedOut);

    QTest::keyClicks(&edit, QStringLiteral("ab"));
    // Two keys within one pause give one report, with the text as it stands at the end.
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("ab"));

    // Typed and taken back within one pause: the text is what was last reported.
    QTest::keyClick(&edit, Qt::Key_C);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // The timer must first be seen running and then stopped. Otherwise the unchanged count could
    // just mean that the pause hadn't ended yet.
    QVERIFY(timer->isActive());
    QTRY_VERIFY(!timer->isActive());
    QCOMPARE(spy.count(), 1);

    QTest::keyClick(&edit, Qt::Key_D);
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("abd"));
}

// ---- Spin box ----

void TestInputs::spinFormatting_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("one decimal") << 2 << 1.5 << "1.5";
    QTest::newRow("trailing zeros and point removed") << 2 << 2.0 << "2";
    // At two decimals this rounds to -0.00, and after the zeros are trimmed the minus sign has to
    // go as well.
    QTest::newRow("no negative zero") << 2 << -0.001 << "0";
    QTest::newRow("rounded to the decimals shown") << 2 << 1.239 << "1.24";
    QTest::newRow("negative") << 2 << -3.25 << "-3.25";
    QTest::newRow("five decimals") << 5 << 0.12345 << "0.12345";
    QTest::newRow("no decimals") << 0 << 2.6 << "3";
    // Trailing zeros may be cut only after a decimal point; cut without one, 10 would turn into 1.
    QTest::newRow("tens keep their zero") << 0 << 10.0 << "10";
}

void TestInputs::spinFormatting()
{
    QFETCH(int, decimals);
    QFETCH(double, value);
    QFETCH(QString, text);

    SpinBox spin;
    // Set before the value, so that the value is formatted with the decimals of this row.
    spin.setDecimals(decimals);
    spin.setValue(value);
    QCOMPARE(spin.lineEdit()->text(), text);
    QCOMPARE(spin.committedValueText(), text);
}

// "shown" is the text left in the field and "committed" the text of the value it stands for. The
// two may differ while typing goes on; a committed "5" means that the starting value has not
// changed.
void TestInputs::spinTyping_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("committed");

    // Stands for no range: spinTyping skips setRange when it meets this value.
    const double none = std::numeric_limits<double>::max();
    QTest::newRow("a number") << "type" << "12" << none << "12" << "12";
    // Could be the start of a number such as -3, so it stays in the field but commits nothing.
    QTest::newRow("a lone minus is kept") << "type" << "-" << none << "-" << "5";
    QTest::newRow("a lone point is kept") << "type" << "." << none << "." << "5";
    // The field was emptied before the letter, so the text brought back is that of the last
    // committed value.
    QTest::newRow("a letter restores the text") << "type" << "a" << none << "5" << "5";
    // The 7 is committed by its own key, so when the x is refused the text goes back to 7, not to
    // 5.
    QTest::newRow("a letter after digits") << "type" << "7x" << none << "7" << "7";
    QTest::newRow("1e300 is clamped to the maximum") << "paste" << "1e300" << 100.0 << "1e300" << "100";
    // With no range to clamp to, the value still stops at a finite bound, while the field goes on
    // showing what was pasted.
    QTest::newRow("1e300 without a range saturates") << "paste" << "1e300" << none << "1e300"
                                                     << "92233720368547.76563";
    QTest::newRow("infinity is clamped") << "paste" << "inf" << 100.0 << "inf" << "100";
    // A nan is neither above nor below any bound, so clamping could not give it a place; it is
    // turned away like a letter. The infinities do have an order and end at 100 and 0.
    QTest::newRow("nan is not a number") << "paste" << "nan" << 100.0 << "5" << "5";
    QTest::newRow("minus infinity") << "paste" << "-inf" << 100.0 << "-inf" << "0";
}

void TestInputs::spinTyping()
{
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(double, maximum);
    QFETCH(QString, shown);
    QFETCH(QString, committed);

    SpinBox spin;
    if (maximum != std::numeric_limits<double>::max())
        spin.setRange(0, maximum);
    spin.setValue(5);
    // Made after the starting value is set, so that setting it isn't counted.
    QSignalSpy changed(&spin, &SpinBox::valueChanged);
    QLineEdit* field = spin.lineEdit();
    if (how == QLatin1String("paste")) {
        pasteInto(field, input);
    } else {
        field->selectAll();
        // Empties the field, so the keys build the text from nothing, and "12" passes through "1"
        // on the way.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, input);
    }
    QCOMPARE(field->text(), shown);
    QCOMPARE(spin.committedValueText(), committed);
    // Where nothing is committed there must be no signal at all, not even for the moment the field
    // was empty. Otherwise only the last signal counts, since typing may report values in between.
    if (committed == QLatin1String("5"))
        QCOMPARE(changed.count(), 0);
    else
        QCOMPARE(changed.last().at(0).toDouble(), committed.toDouble());
}

void TestInputs::spinUpAtMaximum()
{
    SpinBox spin;
    spin.setRange(0, 10);
    spin.setValue(10);
    QSignalSpy changed(&spin, &SpinBox::valueChanged);
    QSignalSpy scrolled(&spin, &SpinBox::valueScrolled);
    QTest::keyClick(spin.lineEdit(), Qt::Key_Up);
    QCOMPARE(changed.count(), 0);
    // The step is reported as a scroll although the value can't go up, so a listener hears of the
    // user's action while valueChanged stays silent.
    QCOMPARE(scrolled.count(), 1);
    QCOMPARE(scrolled.at(0).at(0).toDouble(), 10.0);

    // One press of this key takes a single unit here, from 10 to 9.
    QTest::keyClick(spin.lineEdit(), Qt::Key_PageDown);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toDouble(), 9.0);
    QCOMPARE(spin.lineEdit()->text(), QStringLiteral("9"));
}

// A step needs 120 units, and what is left over is kept for the next turn. The deltas are sent one
// by one to a box that starts at 0.
void TestInputs::spinWheel_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<bool>("control");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<double>("value");

    QTest::newRow("two half turns make one step") << QList<int>{60, 60} << false << true << 1.0;
    QTest::newRow("half a turn does nothing yet") << QList<int>{60} << false << true << 0.0;
    QTest::newRow("turns down") << QList<int>{-240} << false << true << -2.0;
    // 90 is too little; 180 gives a step and leaves 60; 150 gives a second step and leaves 30.
    // Dropping the remainder each time would give no step at all.
    QTest::newRow("remainder carried") << QList<int>{90, 90, 90} << false << true << 2.0;
    QTest::newRow("control steps ten") << QList<int>{60, 60} << true << true << 10.0;
    QTest::newRow("no focus: nothing") << QList<int>{120} << false << false << 0.0;
}

void TestInputs::spinWheel()
{
    QFETCH(QList<int>, deltas);
    QFETCH(bool, control);
    QFETCH(bool, focused);
    QFETCH(double, value);

    QWidget window;
    auto* spin = new SpinBox(&window);
    // Exists to hold the focus in the row where the spin box must not have it.
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    QApplication::setActiveWindow(&window);
    // A widget gets keyboard focus only in the active window, and that may take a moment, so both
    // the window and the focus are waited for.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (focused)
        spin->setFocus();
    else
        other->setFocus();
    QTRY_COMPARE(spin->lineEdit()->hasFocus(), focused);
    for (int delta : deltas) {
        QWheelEvent event = wheelEvent(delta, control ? Qt::ControlModifier : Qt::NoModifier);
        // Goes to the inner line edit, since that is the part holding the focus.
        QCoreApplication::sendEvent(spin->lineEdit(), &event);
    }
    QCOMPARE(spin->value(), value);
}

void TestInputs::spinOutOfRangeShownUntilFocusLeaves()
{
    SpinBox spin;
    spin.setRange(0, 255);
    QSignalSpy changed(&spin, &SpinBox::valueChanged);
    spin.setValue(500);
    // The value is clamped to 255 at once and reported so, but the text keeps what was asked for
    // until the focus leaves.
    QCOMPARE(spin.lineEdit()->text(), QStringLiteral("500"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toDouble(), 255.0);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(spin.lineEdit(), &focusOut);
    QCOMPARE(spin.lineEdit()->text(), QStringLiteral("255"));
    // Leaving rewrites only the text. The value was 255 all along, so there is no second signal.
    QCOMPARE(changed.count(), 1);
}

void TestInputs::spinScrubbing()
{
    QList<QPoint> warps;
    // Stands in for moving the real cursor and records where it would go. The hook is shared by
    // all spin boxes and refers to a local list, so it must be removed before the test returns.
    SpinBox::setCursorWarp([&warps](const QPoint& global) { warps.append(global); });
    QWidget window;
    auto* spin = new SpinBox(&window);
    spin->resize(120, 30);
    window.move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLineEdit* field = spin->lineEdit();
    QSignalSpy scrolled(spin, &SpinBox::valueScrolled);

    auto send = [field](QEvent::Type type, const QPoint& local, Qt::MouseButton button, Qt::MouseButtons buttons,
                        QPoint global = QPoint()) {
        // A null point means no global position was given, so it is worked out from the local one.
        // (0, 0) counts as null too, so the screen edge is given as (2, 2) below.
        if (global.isNull())
            global = field->mapToGlobal(local);
        QMouseEvent event(type, local, local, global, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &event);
    };
    const QPoint press(10, 10);
    send(QEvent::MouseButtonPress, press, Qt::MiddleButton, Qt::MiddleButton);
    // 20 pixels up give 2.0, so a pixel is worth 0.1, and upwards is more.
    send(QEvent::MouseMove, press - QPoint(0, 20), Qt::NoButton, Qt::MiddleButton);
    QCOMPARE(spin->value(), 2.0);
    // 5 pixels below the press point, so 0.5 below the value at the press, which was 0.
    send(QEvent::MouseMove, press + QPoint(0, 5), Qt::NoButton, Qt::MiddleButton);
    QCOMPARE(spin->value(), -0.5);
    QCOMPARE(scrolled.count(), 2);
    QVERIFY(warps.isEmpty());

    // At the screen's edge the cursor goes back to the press point and the scrub goes on from
    // the value reached.
    send(QEvent::MouseMove, press, Qt::NoButton, Qt::MiddleButton, QPoint(2, 2));
    QCOMPARE(warps, QList<QPoint>{spin->mapToGlobal(press)});
    QCOMPARE(spin->value(), -0.5);
    // Counted from the press point again, the base now being -0.5: 10 pixels up add 1.0 and give
    // 0.5.
    send(QEvent::MouseMove, press - QPoint(0, 10), Qt::NoButton, Qt::MiddleButton);
    QCOMPARE(spin->value(), 0.5);

    send(QEvent::MouseButtonRelease, press, Qt::MiddleButton, Qt::NoButton);
    // No button is held any more, so even a long move must leave the value alone.
    send(QEvent::MouseMove, press - QPoint(0, 50), Qt::NoButton, Qt::NoButton);
    QCOMPARE(spin->value(), 0.5);

    // A read-only field does not scrub.
    spin->setReadOnly(true);
    send(QEvent::MouseButtonPress, press, Qt::MiddleButton, Qt::MiddleButton);
    send(QEvent::MouseMove, press - QPoint(0, 20), Qt::NoButton, Qt::MiddleButton);
    QCOMPARE(spin->value(), 0.5);
    SpinBox::setCursorWarp({});
}

void TestInputs::spinButtonsAndSuffix()
{
    SpinBox spin;
    spin.setDecimals(1);
    spin.setValue(1.5);
    spin.setSuffix(QStringLiteral("px"));
    spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));
    QList<IconButton*> buttons = spin.findChildren<IconButton*>(QStringLiteral("stepButton"));
    QCOMPARE(buttons.size(), 2);
    QSignalSpy scrolled(&spin, &SpinBox::valueScrolled);
    // The first button steps up and the second down, by 1 each: 1.5 becomes 2.5, and two clicks
    // down give 0.5. Each click reports one scroll.
    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    QCOMPARE(spin.value(), 2.5);
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    QCOMPARE(spin.value(), 0.5);
    QCOMPARE(scrolled.count(), 3);

    // A double-click on the suffix selects the field's text.
    QLabel* suffix = nullptr;
    // The label is found by its text, which must therefore be set before the search.
    for (QLabel* label : spin.findChildren<QLabel*>())
        if (label->text() == QLatin1String("px"))
            suffix = label;
    QVERIFY(suffix && suffix->isVisible());
    QTest::mouseDClick(suffix, Qt::LeftButton);
    QCOMPARE(spin.lineEdit()->selectedText(), QStringLiteral("0.5"));
    spin.setSuffix(QString());
    QVERIFY(!suffix->isVisible());

    spin.setButtonsVisible(false);
    QVERIFY(!buttons.at(0)->isVisible());
    QCOMPARE(spin.layout()->contentsMargins(), QMargins(3, 2, 3, 2));
}

// ---- Combo boxes ----

void TestInputs::comboWheel_data()
{
    QTest::addColumn<bool>("editable");
    // The scroll phase travels as an int and is cast back in the test.
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("pageScrolls");

    QTest::newRow("not editable: the page scrolls") << false << int(Qt::NoScrollPhase) << 1 << true;
    QTest::newRow("editable, mouse wheel: next item") << true << int(Qt::NoScrollPhase) << 2 << false;
    QTest::newRow("editable, touchpad: the page scrolls") << true << int(Qt::ScrollUpdate) << 1 << true;
}

void TestInputs::comboWheel()
{
    QFETCH(bool, editable);
    QFETCH(int, phase);
    QFETCH(int, index);
    QFETCH(bool, pageScrolls);

    QScrollArea area;
    auto* page = new QWidget;
    // Far taller than the 200 pixel area, so that a turn the combo box leaves alone has something
    // to scroll.
    page->setFixedSize(200, 2000);
    auto* combo = new ComboBox(page);
    combo->addItems({"one", "two", "three"});
    combo->setEditable(editable);
    // The middle item, so that a turn in either direction could change it; at an end, one
    // direction would pass unnoticed.
    combo->setCurrentIndex(1);
    combo->move(10, 10);
    area.setWidget(page);
    area.resize(250, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Neither policy takes focus from the wheel. An editable box also takes it on a click, for
    // typing.
    QCOMPARE(combo->focusPolicy(), editable ? Qt::StrongFocus : Qt::TabFocus);

    systemWheel(combo, -120, Qt::ScrollPhase(phase));
    QCOMPARE(combo->currentIndex(), index);
    QCOMPARE(area.verticalScrollBar()->value() > 0, pageScrolls);
}

void TestInputs::comboPlaceholderAndArrow()
{
    ComboBox combo;
    QFont font = combo.font();
    // Large, bold letters have strokes thick enough to hold plenty of pixels in the pure colour.
    font.setPixelSize(28);
    font.setBold(true);
    combo.setFont(font);
    QPalette colors = combo.palette();
    // Red is given to the placeholder alone and blue to the other texts, so the colour of the
    // pixels tells which role was used to paint.
    colors.setColor(QPalette::PlaceholderText, QColor(255, 0, 0));
    colors.setColor(QPalette::ButtonText, QColor(0, 0, 255));
    colors.setColor(QPalette::Text, QColor(0, 0, 255));
    combo.setPalette(colors);
    combo.addItems({"MMMM"});
    combo.setPlaceholderText(QStringLiteral("MMMM"));
    // With no item chosen the placeholder is painted. Its text equals the item's, so only the
    // colour can differ.
    combo.setCurrentIndex(-1);
    combo.resize(200, 50);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QVERIFY(countNear(combo.grab().toImage(), QColor(255, 0, 0)) > 20);

    combo.setCurrentIndex(0);
    const QImage chosen = combo.grab().toImage();
    QCOMPARE(countNear(chosen, QColor(255, 0, 0)), 0);
    QVERIFY(countNear(chosen, QColor(0, 0, 255)) > 20);
    // The arrow is drawn in the button text colour, right of the label.
    const QImage arrow = chosen.copy(QRect(150, 0, 50, 50));
    QVERIFY(countNear(arrow, QColor(0, 0, 255)) > 0);
}

void TestInputs::comboPopupWindowLook_data()
{
    QTest::addColumn<bool>("viewAskedFirst");
    QTest::addColumn<bool>("editable");

    QTest::newRow("plain") << false << false;
    QTest::newRow("view asked for before opening") << true << false;
    QTest::newRow("editable") << false << true;
}

// The popup's window is made on first opening, and whoever made it first, it opens frameless and
// translucent, so the style sheet's rounded corners show.
void TestInputs::comboPopupWindowLook()
{
    QFETCH(bool, viewAskedFirst);
    QFETCH(bool, editable);
    QWidget page;
    auto* combo = new ComboBox(&page);
    combo->addItems({QStringLiteral("one"), QStringLiteral("two")});
    combo->setEditable(editable);
    // Counts the top-level windows among the page's descendants; a popup stays a child in the
    // object tree although it is a window of its own.
    const auto popupWindows = [&page] {
        int count = 0;
        const QList<QWidget*> widgets = page.findChildren<QWidget*>();
        for (QWidget* widget : widgets)
            count += widget->isWindow() ? 1 : 0;
        return count;
    };
    if (!editable)
        QCOMPARE(popupWindows(), 0);
    // Asking for the view makes Qt build the popup's container early, before the box's own
    // showPopup has run.
    if (viewAskedFirst)
        QVERIFY(combo->view());
    page.resize(200, 40);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    // The window the list sits in, which has to differ from the page and carry the frameless and
    // translucent settings.
    QWidget* container = combo->view()->window();
    QVERIFY(container != &page);
    QVERIFY(container->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(container->testAttribute(Qt::WA_TranslucentBackground));
    combo->hidePopup();
    // Opening again keeps the one window as it is.
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    QCOMPARE(combo->view()->window(), container);
    QCOMPARE(popupWindows(), 1);
    combo->hidePopup();
}

void TestInputs::tableComboOptions()
{
    TableComboBox combo;
    // An option is a key followed by the texts of its columns. The second has one text fewer, so
    // its last cell must read as empty.
    combo.setOptions({{"first", {"One", "1 MB"}}, {"second", {"Two"}}});
    auto* model = qobject_cast<QStandardItemModel*>(combo.model());
    QVERIFY(model);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->columnCount(), 2);
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("1 MB"));
    QVERIFY(model->index(1, 1).data().toString().isEmpty());
    // The key is kept as the item's data and is not a column of its own.
    QCOMPARE(combo.itemData(0).toString(), QStringLiteral("first"));
    QCOMPARE(combo.itemData(1).toString(), QStringLiteral("second"));
    QCOMPARE(combo.itemDelegate()->columnTypeList(),
             (QList<int>{ItemViewDelegate::TextLeft, ItemViewDelegate::TextRight}));
    QVERIFY(combo.tableView()->horizontalHeader()->stretchLastSection());
    QCOMPARE(combo.view(), combo.tableView());

    // Options are added after those already there, so there are three rows now, and an option with
    // no texts still gets a row and keeps its key.
    combo.setOptions({{"empty", {}}});
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(combo.itemData(2).toString(), QStringLiteral("empty"));

    combo.resize(200, 30);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    combo.showPopup();
    QTRY_VERIFY(combo.tableView()->isVisible());
    // Styles read this attribute for the hover look, so the box must not keep it while its popup
    // is open.
    QVERIFY(!combo.testAttribute(Qt::WA_UnderMouse));
    QVERIFY(combo.tableView()->window()->windowFlags() & Qt::FramelessWindowHint);
    combo.hidePopup();
}

void TestInputs::tableComboHandsPropertiesToDelegate()
{
    TableComboBox combo;
    // The delegate's own default. The combo box has a default of 5, which it hands over only with
    // the first property set.
    QCOMPARE(combo.itemDelegate()->columnSpacing(), 0);
    combo.setTextSelectedColor(QColor(1, 2, 3));
    QCOMPARE(combo.itemDelegate()->textSelectedColor(), QColor(1, 2, 3));
    // The first value set hands the other defaults over too.
    QCOMPARE(combo.itemDelegate()->columnSpacing(), 5);
    QCOMPARE(combo.itemDelegate()->rowMinHeight(), 30);
    // setProperty returns true only for a declared property, so this also proves that rowMinHeight
    // can be set by name, as a style sheet does.
    QVERIFY(combo.setProperty("rowMinHeight", 26));
    QCOMPARE(combo.itemDelegate()->rowMinHeight(), 26);
}

// ---- Slider ----

void TestInputs::sliderAndFieldInStep()
{
    Slider slider;
    slider.setRange(0, 20);
    slider.setValue(3);
    // Made after the starting value of 3, so that the counts below begin at zero.
    QSignalSpy changed(&slider, &Slider::valueChanged);

    // The slider moved by the user.
    slider.sliderPart()->setFocus();
    QTest::keyClick(slider.sliderPart(), Qt::Key_Right);
    QTest::keyClick(slider.sliderPart(), Qt::Key_Right);
    // Each key press moves the slider by one, from 3 to 5, and reports once; the field follows
    // without a second report.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toInt(), 5);
    QCOMPARE(slider.valueField()->lineEdit()->text(), QStringLiteral("5"));

    // A value typed into the field, truncated.
    pasteInto(slider.valueField()->lineEdit(), QStringLiteral("7.9"));
    QCOMPARE(slider.sliderPart()->value(), 7);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.at(2).at(0).toInt(), 7);

    // The current value again changes nothing.
    slider.setValue(7);
    QCOMPARE(changed.count(), 3);
    slider.setValue(12);
    QCOMPARE(changed.count(), 4);
    QCOMPARE(slider.sliderPart()->value(), 12);
    QCOMPARE(slider.valueField()->lineEdit()->text(), QStringLiteral("12"));

    // Beyond int, the field holds the slider at its end instead of overflowing.
    pasteInto(slider.valueField()->lineEdit(), QStringLiteral("1e300"));
    QCOMPARE(slider.sliderPart()->value(), 20);
}

void TestInputs::sliderWheelScrollsPage()
{
    QScrollArea area;
    auto* page = new QWidget;
    page->setFixedSize(200, 2000);
    auto* slider = new Slider(page);
    slider->setGeometry(10, 10, 180, 30);
    slider->setRange(0, 100);
    // In the middle of the range, so that a turn the slider took for itself would show in either
    // direction.
    slider->setValue(50);
    area.setWidget(page);
    area.resize(250, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // The turn falls on the inner slider and has to climb through its parents to the scroll area;
    // a negative delta scrolls the page down.
    systemWheel(slider->sliderPart(), -120);
    QCOMPARE(slider->value(), 50);
    QVERIFY(area.verticalScrollBar()->value() > 0);
}

QTEST_MAIN(TestInputs)
#include "tst_inputs.moc"
