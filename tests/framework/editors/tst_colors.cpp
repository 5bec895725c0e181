/*
 * Checks the colour conversions and the widgets built on them, from single fields and sliders up
 * to the selector and its command manager. Each test row gets a fresh settings file, action
 * handler and visible owner window from init, and cleanup takes them down in the reverse
 * dependency order. Tests drive widgets through synthetic mouse and key events or by emitting
 * signals by hand, then compare the colours held, the pixels painted and the number of signals
 * seen. Two kinds of signal run through all of it: a change for each step of a gesture and a
 * commit once at its end.
 */
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/SettingsHandler.h"
#include "editors/AlphaSlider.h"
#include "editors/ColorButton.h"
#include "editors/ColorPickerButton.h"
#include "editors/ColorSelector.h"
#include "editors/ColorSelectorCommandManager.h"
#include "editors/ColorSpinBox.h"
#include "editors/ColorUtils.h"
#include "editors/ColorValuesWidget.h"
#include "editors/HueSlider.h"
#include "editors/SaturationBrightnessPicker.h"
#include "widgets/BaseFrame.h"
#include "widgets/ComboBox.h"
#include "widgets/DialogButton.h"
#include "widgets/IconButton.h"
#include "widgets/LineEdit.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Lets a LabColor be held in a QVariant. The macro has to stand at global scope, outside the
// anonymous namespace below.
Q_DECLARE_METATYPE(LabColor)

namespace {
// Colours are compared as 8-bit text because QColor's own == also compares the colour model and
// the 16-bit components, so red made from HSV would not equal red made from RGB. Invalid needs its
// own word, since an invalid QColor reads as 0,0,0 and would pass for black.
QString rgbaText(const QColor& c)
{
    return c.isValid() ? QStringLiteral("%1,%2,%3,%4").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha())
                       : QStringLiteral("invalid");
}

// Types into a text field and leaves it, as a user finishing an entry does.
void enterText(QLineEdit* field, const QString& text)
{
    // setText never emits editingFinished by itself, so the signal is emitted by hand to run the
    // widget's parsing.
    field->setText(text);
    Q_EMIT field->editingFinished();
}

// Presses, optionally drags through points, and releases the left button on a widget.
void leftDrag(QWidget* widget, const QList<QPoint>& points)
{
    // The list must hold at least one point. With a single point the loop is skipped and the
    // gesture is a plain click; points may lie outside the widget, as in a drag that overshoots
    // its edge.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, points.first());
    for (int i = 1; i < points.size(); ++i) {
        // A move is caused by no button but reports those held down, so the button argument is
        // NoButton while the buttons state carries LeftButton. Without that state a widget could
        // not tell a drag from hovering.
        QMouseEvent move(QEvent::MouseMove, points.at(i), widget->mapToGlobal(points.at(i)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, points.last());
}

// Delivers press and release straight to the target, passing through application event filters, so
// the result does not depend on which window has the focus.
void sendKey(QWidget* target, int key)
{
    // The timestamp is static and keeps growing across calls, so no two key events in a run share
    // one: the first press gets 5001, its release 5002.
    static quint64 timestamp = 5000;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        event.setTimestamp(++timestamp);
        QApplication::sendEvent(target, &event);
    }
}
}

// QTest finds the tests through the private slots. A slot ending in _data fills the table for the
// slot of the same name, which then runs once per row, with init and cleanup around each row.
class TestColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Conversions
    void labRoundTrip_data();
    void labRoundTrip();
    void labOutOfGamutStaysUnclamped();
    void luminanceColors_data();
    void luminanceColors();
    void fontSizes_data();
    void fontSizes();
    void screenSamples();
    void colorDifference_data();
    void colorDifference();

    // Value fields
    void hexEntry_data();
    void hexEntry();
    void cssEntry_data();
    void cssEntry();
    void notationIsSharedAndStoredByName();
    void hsbRow();
    void labEditKeepsAlpha();
    void cssWithoutAlpha();

    // Sliders and pickers
    void hueStripEnds_data();
    void hueStripEnds();
    void hueStripPaintsHues();
    void squareCorners_data();
    void squareCorners();
    void squareGradientFollowsHueOnly();
    void alphaIndicator();
    void readOnlyIgnoresMouse();
    void colorButtonOpaqueSwatch();
    void pickerFeedsSamples();
    void pickerHiddenMidPick();

    // Selector
    void dialogApplyAndCancel_data();
    void dialogApplyAndCancel();
    void recentColorsKeepNewest();
    void liveGestures();
    void setColorWhileOpenIsSilent();
    void sameTitleCloses();
    void clearButtonCommitsNoColour();
    void closeButtonApplies();
    void keysReachSelectorWhileOpen_data();
    void keysReachSelectorWhileOpen();
    void reopensWhereLeft();
    void widgetsWaitForFirstShowing();

private:
    // Holds settings.ini, so it has to outlive the settings object that writes there.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SettingsHandler> settings;
    // A plain pointer because qApp is its parent; cleanup still deletes it by hand so that each
    // row starts with no actions left over.
    ActionHandler* actions = nullptr;
    // Parent for the widgets under test and target for the selectors. It goes first in cleanup,
    // while the action handler and settings still exist for its children.
    std::unique_ptr<QWidget> owner;
};

void TestColors::initTestCase()
{
    qRegisterMetaType<LabColor>();
    // Sends standard paths to test locations, so a run does not touch the user's own
    // configuration.
    QStandardPaths::setTestModeEnabled(true);
}

void TestColors::init()
{
    // A new directory per row keeps recent colours and the stored notation of one test from
    // reaching the next.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The path is static and has to be set before the handler is constructed; the global
    // settingsHandler is then pointed at the new object for code that reaches settings that way.
    SettingsHandler::setSettingsFilePath(dir->filePath(QStringLiteral("settings.ini")));
    settings = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
    settingsHandler = settings.get();
    actions = new ActionHandler(qApp);
    ActionHandler::setInstance(actions);
    owner = std::make_unique<QWidget>();
    owner->resize(300, 200);
    owner->show();
    // Waits for the window system to expose the window, since later tests rely on its real
    // position and visibility.
    QVERIFY(QTest::qWaitForWindowExposed(owner.get()));
}

void TestColors::cleanup()
{
    // The sampler is static and outlives a test, while the one in pickerFeedsSamples captures a
    // local list by reference. Dropping it here keeps a later pick from calling into a dead stack
    // frame.
    ColorPickerButton::setSampler({});
    owner.reset();
    // Events still queued after the owner's destruction are handled now, while the handler and
    // settings can still answer.
    QApplication::processEvents();
    // The instance pointer is cleared before the delete, so nothing can reach the handler through
    // it during or after destruction.
    ActionHandler::setInstance(nullptr);
    delete actions;
    actions = nullptr;
    settings.reset();
    settingsHandler = nullptr;
    dir.reset();
}

// ---- Conversions ----

void TestColors::labRoundTrip_data()
{
    QTest::addColumn<QColor>("color");
    // A negative lightness means no expected value: the row then checks only the trip to Lab and
    // back.
    QTest::addColumn<double>("lightness");
    QTest::newRow("white") << QColor(255, 255, 255) << 100.0;
    QTest::newRow("black") << QColor(0, 0, 0) << 0.0;
    // Worked through: 20/255 is about 0.078, which linearises to about 0.0070. That is under Lab's
    // threshold of 0.008856, where L is 903.3 times the luminance, so about 6.3.
    QTest::newRow("dark grey, linear segment both ways") << QColor(20, 20, 20) << 6.3;
    QTest::newRow("near black") << QColor(1, 2, 3) << -1.0;
    QTest::newRow("saturated red") << QColor(255, 0, 0) << -1.0;
    QTest::newRow("mixed") << QColor(128, 64, 200) << -1.0;
}

void TestColors::labRoundTrip()
{
    QFETCH(QColor, color);
    QFETCH(double, lightness);
    const LabColor lab = colorToLab(color);
    if (lightness >= 0)
        QVERIFY2(qAbs(lab.L - lightness) < 0.05, qPrintable(QString::number(lab.L)));
    // White and black are neutral, so both colour axes must come out near zero; a white point that
    // did not match the conversion matrix would show up here.
    if (color == QColor(255, 255, 255) || color == QColor(0, 0, 0)) {
        QVERIFY(qAbs(lab.a) < 0.02);
        QVERIFY(qAbs(lab.b) < 0.02);
    }
    const QColor back = labToColor(lab);
    QCOMPARE(back.alpha(), 255);
    // Compared after conversion to RGB and at 8 bits, so tiny floating-point residue from the two
    // conversions does not count as a difference.
    QCOMPARE(rgbaText(back.toRgb()), rgbaText(color));
}

void TestColors::labOutOfGamutStaysUnclamped()
{
    // This Lab value lies outside sRGB. Red near 1.92 and blue near -0.56 show that components are
    // passed on as computed, not cut to the range 0 to 1.
    const QColor color = labToColor({100, 127, 127});
    QVERIFY2(qAbs(color.redF() - 1.92) < 0.02, qPrintable(QString::number(color.redF())));
    QVERIFY2(qAbs(color.blueF() + 0.56) < 0.02, qPrintable(QString::number(color.blueF())));
    // QCOMPARE needs the same type on both sides, and alphaF returns float in Qt 6, hence the
    // suffix.
    QCOMPARE(color.alphaF(), 1.0f);
}

void TestColors::luminanceColors_data()
{
    QTest::addColumn<QColor>("color");
    // A negative luminance switches that check off for the row; the three derived colours are
    // still compared.
    QTest::addColumn<double>("luminance");
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<QColor>("lowlight");
    QTest::addColumn<QColor>("contrast");
    // The factors for lighter and darker in these rows equal 150 minus 50 times the luminance,
    // fraction dropped. White gives 100, which changes nothing, black gives 150, and green gives
    // 150 - 35.76 = 114.24, so 114.
    QTest::newRow("white") << QColor(255, 255, 255) << 1.0 << QColor(255, 255, 255)
                           << QColor(255, 255, 255).lighter(100) << QColor(0, 0, 0);
    QTest::newRow("black") << QColor(0, 0, 0) << 0.0 << QColor(0, 0, 0).lighter(150) << QColor(0, 0, 0).darker(150)
                           << QColor(255, 255, 255);
    // For a bright colour the highlight is darker and the lowlight lighter, the reverse of the
    // rows for black and grey 107.
    QTest::newRow("green") << QColor(0, 255, 0) << 0.7152 << QColor(0, 255, 0).darker(114)
                           << QColor(0, 255, 0).lighter(114) << QColor(0, 0, 0);
    // The alpha of 128 has to survive in all three results, the contrast text colour included.
    QTest::newRow("half-transparent white") << QColor(255, 255, 255, 128) << 1.0 << QColor(255, 255, 255, 128)
                                            << QColor(255, 255, 255, 128) << QColor(0, 0, 0, 128);
    // Luminance just below and above the switching points (0.15 and 0.25).
    QTest::newRow("grey 107, below 0.15") << QColor(107, 107, 107) << -1.0 << QColor(107, 107, 107).lighter(142)
                                          << QColor(107, 107, 107).darker(142) << QColor(255, 255, 255);
    // The luminance here is about 0.2502, only just past the switching point; grey 136 would
    // already fall under it. The factor is 150 - 12.5 = 137.5, cut to 137.
    QTest::newRow("grey 137, above 0.25") << QColor(137, 137, 137) << -1.0 << QColor(137, 137, 137).darker(137)
                                          << QColor(137, 137, 137).lighter(137) << QColor(0, 0, 0);
}

void TestColors::luminanceColors()
{
    QFETCH(QColor, color);
    QFETCH(double, luminance);
    QFETCH(QColor, highlight);
    QFETCH(QColor, lowlight);
    QFETCH(QColor, contrast);
    if (luminance >= 0)
        QVERIFY(qAbs(relativeLuminance(color) - luminance) < 1e-4);
    QCOMPARE(rgbaText(highlightColor(color)), rgbaText(highlight));
    QCOMPARE(rgbaText(lowlightColor(color)), rgbaText(lowlight));
    QCOMPARE(rgbaText(contrastTextColor(color)), rgbaText(contrast));
}

void TestColors::fontSizes_data()
{
    QTest::addColumn<bool>("toPixels");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("converted");
    // Points and pixels stand in the ratio 3 to 4: 9 pt is exactly 12 px, and 10 pt is 13.33, so
    // 13.
    QTest::newRow("9 pt") << true << 9 << 12;
    QTest::newRow("10 pt") << true << 10 << 13;
    QTest::newRow("12 px") << false << 12 << 9;
    QTest::newRow("13 px") << false << 13 << 10;
    // 2 × 3/4 is 1.5 and must give 1, as 4.5 must give 4 in the next row, while 9.75 above still
    // rounds up to 10. Ordinary rounding of halves would fail both rows.
    QTest::newRow("2 px, half goes down") << false << 2 << 1;
    QTest::newRow("6 px, half goes down") << false << 6 << 4;
}

void TestColors::fontSizes()
{
    QFETCH(bool, toPixels);
    QFETCH(int, size);
    QFETCH(int, converted);
    QCOMPARE(toPixels ? pointSizeToPixelSize(size) : pixelSizeToPointSize(size), converted);
}

void TestColors::screenSamples()
{
    // Halfway between 0 and 255 is 127.5, and the fraction is dropped.
    QCOMPARE(rgbaText(mixColors(QColor(0, 0, 0), QColor(255, 255, 255), 0.5)), QStringLiteral("127,127,127,255"));
    QVERIFY(!screenColorAt(QPoint(-100000, -100000)).isValid());
    // A platform that cannot grab gives an empty picture: that is no colour, not black.
    QVERIFY(!grabbedPixelColor(QImage()).isValid());
    const QPoint inside = QGuiApplication::primaryScreen()->geometry().center();
    const QColor sampled = screenColorAt(inside);
    // Whether the platform allows grabbing is unknown, so an invalid sample is accepted; a valid
    // one has to be opaque.
    QVERIFY(!sampled.isValid() || sampled.alpha() == 255);

    // ARGB32 stores colour and alpha separately, so 10,20,30 stays exact at alpha 40; a
    // premultiplied format would round it. The other pixels are transparent, so reading any but
    // the top left one would fail the check, and the pixel's alpha must be replaced by 255.
    QImage grab(2, 2, QImage::Format_ARGB32);
    grab.fill(Qt::transparent);
    grab.setPixelColor(0, 0, QColor(10, 20, 30, 40));
    QCOMPARE(rgbaText(grabbedPixelColor(grab)), QStringLiteral("10,20,30,255"));
}

void TestColors::colorDifference_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<bool>("differ");
    // QColor's == calls these two different because their models differ, though both are pure red.
    QTest::newRow("same colour, other model") << QColor(255, 0, 0) << QColor::fromHsv(0, 255, 255) << false;
    // An invalid colour has the same component values as black, so validity has to be compared as
    // well.
    QTest::newRow("invalid and black") << QColor() << QColor(0, 0, 0) << true;
    QTest::newRow("two invalid") << QColor() << QColor() << false;
    QTest::newRow("alpha differs") << QColor(1, 2, 3, 4) << QColor(1, 2, 3, 5) << true;
}

void TestColors::colorDifference()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(bool, differ);
    QCOMPARE(colorsDiffer(a, b), differ);
}

// ---- Value fields ----

void TestColors::hexEntry_data()
{
    QTest::addColumn<QString>("text");
    // An empty result stands for an entry the field must refuse.
    QTest::addColumn<QString>("result");
    QTest::newRow("with hash") << "#1a2b3c" << "26,43,60,255";
    QTest::newRow("upper case") << "1A2B3C" << "26,43,60,255";
    QTest::newRow("inside other text") << "x1a2b3cx" << "26,43,60,255";
    // Each digit is doubled: a, b, c become aa, bb, cc, which is 170, 187, 204. With four digits
    // the last is ignored, giving the same colour.
    QTest::newRow("three digits") << "abc" << "170,187,204,255";
    QTest::newRow("four digits") << "abcd" << "170,187,204,255";
    // Only the first six digits count: 12, 34, 56 in hex are 18, 52, 86.
    QTest::newRow("seven digits") << "1234567" << "18,52,86,255";
    QTest::newRow("black") << "000" << "0,0,0,255";
    // The e is a hex digit, but one digit alone is too few to make a colour.
    QTest::newRow("no digits") << "hello" << "";
    QTest::newRow("empty") << "" << "";
}

void TestColors::hexEntry()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    // The widget sits on the stack with owner as its parent. It is destroyed when the test
    // returns, before cleanup deletes owner, and detaches itself, so it is not deleted twice. The
    // other stack widgets here rely on the same order.
    ColorValuesWidget widget(owner.get());
    widget.typeBox()->setCurrentIndex(ColorValuesWidget::HEX);
    const QColor start(200, 100, 50, 128);
    widget.setColor(start);
    QCOMPARE(widget.hexField()->text(), QStringLiteral("C86432"));
    QSignalSpy changed(&widget, &ColorValuesWidget::colorChanged);
    enterText(widget.hexField(), text);
    // A refused entry must leave no trace: no signal, the old text back in the field, and the
    // colour kept with its alpha of 128.
    if (result.isEmpty()) {
        QCOMPARE(changed.count(), 0);
        QCOMPARE(widget.hexField()->text(), QStringLiteral("C86432"));
        QCOMPARE(rgbaText(widget.color()), rgbaText(start));
    } else {
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rgbaText(widget.color()), result);
        // Hex text carries no alpha, so an accepted entry makes the colour opaque: the starting
        // 128 becomes 100 percent.
        QCOMPARE(widget.alphaField(ColorValuesWidget::HEX)->value(), 100.0);
    }
}

void TestColors::cssEntry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    // Alpha 0.5 × 255 is 127.5, cut to 127.
    QTest::newRow("blanks after commas") << "rgba(10,20, 30, 0.5)" << "10,20,30,127";
    QTest::newRow("inside other text") << "x rgba(1, 2, 3, 1) y" << "1,2,3,255";
    QTest::newRow("blank after parenthesis") << "rgba( 10, 20, 30, 0.5)" << "";
    QTest::newRow("rgb form") << "rgb(10, 20, 30)" << "";
    QTest::newRow("component above 255") << "rgba(300, 20, 30, 1)" << "";
    // Too large for an int, so this checks that a failed number conversion refuses the entry and
    // does not slip through as some other value.
    QTest::newRow("component beyond int") << "rgba(99999999999999, 20, 30, 1)" << "";
    QTest::newRow("alpha above 1") << "rgba(10, 20, 30, 1.5)" << "";
    // Dots get past the pattern for alpha but form no number, and the expected alpha is then 0.
    QTest::newRow("alpha no number") << "rgba(10, 20, 30, ...)" << "10,20,30,0";
}

void TestColors::cssEntry()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    ColorValuesWidget widget(owner.get());
    widget.typeBox()->setCurrentIndex(ColorValuesWidget::CSS);
    widget.setColor(QColor(200, 100, 50, 128));
    const QString shown = widget.cssField()->text();
    // 128/255 is about 0.502 and is displayed as 0.5. The text is therefore less exact than the
    // colour: entering it again would give 127.
    QCOMPARE(shown, QStringLiteral("rgba(200, 100, 50, 0.5)"));
    QSignalSpy changed(&widget, &ColorValuesWidget::colorChanged);
    enterText(widget.cssField(), text);
    if (result.isEmpty()) {
        QCOMPARE(changed.count(), 0);
        QCOMPARE(widget.cssField()->text(), shown);
    } else {
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rgbaText(widget.color()), result);
    }
}

void TestColors::notationIsSharedAndStoredByName()
{
    ColorValuesWidget first(owner.get());
    ColorValuesWidget second(owner.get());
    first.setColor(QColor(1, 2, 3));
    second.setColor(QColor(1, 2, 3));
    QSignalSpy changed(&first, &ColorValuesWidget::colorChanged);
    // Choosing the notation on one widget must switch the other too, and refill the fields,
    // without reporting a colour change.
    first.typeBox()->setCurrentIndex(ColorValuesWidget::RGB);
    QCOMPARE(second.colorType(), ColorValuesWidget::RGB);
    QVERIFY(second.componentField(ColorValuesWidget::RGB, 0)->isVisibleTo(&second));
    QCOMPARE(first.componentField(ColorValuesWidget::RGB, 2)->value(), 3.0);
    QCOMPARE(changed.count(), 0);

    // Settings may still be held in memory; sync writes them out before the file is read directly.
    settings->sync();
    QFile file(dir->filePath(QStringLiteral("settings.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A stored name keeps its meaning even if the enum values are renumbered.
    QVERIFY2(file.readAll().contains("LastColorType=RGB"), "notation stored by name");

    // A widget made later starts in the stored notation.
    ColorValuesWidget third(owner.get());
    QCOMPARE(third.colorType(), ColorValuesWidget::RGB);
}

void TestColors::hsbRow()
{
    ColorValuesWidget widget(owner.get());
    widget.typeBox()->setCurrentIndex(ColorValuesWidget::HSB);
    // A grey has no hue and QColor reports -1 for it; the field has to show 0 instead.
    widget.setColor(QColor(128, 128, 128));
    QCOMPARE(widget.componentField(ColorValuesWidget::HSB, 0)->value(), 0.0);

    // A saturation typed for a grey is kept, on hue 0.
    widget.componentField(ColorValuesWidget::HSB, 1)->setValue(50);
    QCOMPARE(widget.color().hsvHue(), 0);
    QCOMPARE(qRound(widget.color().hsvSaturationF() * 100), 50);
    QCOMPARE(widget.componentField(ColorValuesWidget::HSB, 1)->value(), 50.0);

    // Hue 360 is hue 0.
    widget.setColor(QColor::fromHsv(120, 200, 200));
    widget.componentField(ColorValuesWidget::HSB, 0)->setValue(360);
    QCOMPARE(rgbaText(widget.color().toRgb()), rgbaText(QColor::fromHsvF(0, widget.color().hsvSaturationF(),
                                                                         widget.color().valueF()).toRgb()));
    // At hue 0 red is the largest component and equals the brightness, 200. Had the hue stayed at
    // 120, red would be about 43.
    QCOMPARE(widget.color().red(), 200);
}

void TestColors::labEditKeepsAlpha()
{
    ColorValuesWidget widget(owner.get());
    widget.typeBox()->setCurrentIndex(ColorValuesWidget::LAB);
    widget.setColor(QColor(100, 150, 200, 64));
    // Lab has no alpha component, so the 64 must be carried over from the old colour when the new
    // one is built from the three fields.
    widget.componentField(ColorValuesWidget::LAB, 0)->setValue(30);
    QCOMPARE(widget.color().alpha(), 64);
    QCOMPARE(qRound(colorToLab(widget.color()).L), 30);
}

void TestColors::cssWithoutAlpha()
{
    ColorValuesWidget widget(owner.get());
    widget.typeBox()->setCurrentIndex(ColorValuesWidget::CSS);
    // With alpha hidden, the text switches to the rgb form and the colour's alpha of 4 does not
    // appear in it.
    widget.setAlphaVisible(false);
    widget.setColor(QColor(1, 2, 3, 4));
    QCOMPARE(widget.cssField()->text(), QStringLiteral("rgb(1, 2, 3)"));
    QVERIFY(!widget.alphaField(ColorValuesWidget::RGB)->isVisibleTo(&widget));
    QSignalSpy changed(&widget, &ColorValuesWidget::colorChanged);
    // Setting the colour the widget already holds must not signal.
    widget.setColor(QColor(1, 2, 3, 4));
    QCOMPARE(changed.count(), 0);
}

// ---- Sliders and pickers ----

void TestColors::hueStripEnds_data()
{
    QTest::addColumn<QList<QPoint>>("drag");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("indicatorX");
    QTest::addColumn<int>("changes");
    // 212 wide: the gradient is 200 pixels from x = 6.
    QTest::newRow("press at the start") << QList<QPoint>{{6, 6}} << 0 << 6 << 1;
    // Positions are cut to the strip, so x = 400 counts as 206, which is hue 360 and therefore 0.
    // The indicator still has to stay at the right end. The press and both moves each change the
    // hue, giving three changes.
    QTest::newRow("past the right end") << QList<QPoint>{{31, 6}, {150, 6}, {400, 6}} << 0 << 206 << 3;
    QTest::newRow("past the left end") << QList<QPoint>{{31, 6}, {-50, 6}} << 0 << 6 << 2;
    // (106 - 6) / 200 × 360 is 180.
    QTest::newRow("middle") << QList<QPoint>{{106, 6}} << 180 << 106 << 1;
    // The move ends on the pixel already pressed, so only the press counts as a change.
    QTest::newRow("release without a move") << QList<QPoint>{{106, 6}, {106, 6}} << 180 << 106 << 1;
}

void TestColors::hueStripEnds()
{
    QFETCH(QList<QPoint>, drag);
    QFETCH(int, hue);
    QFETCH(int, indicatorX);
    QFETCH(int, changes);
    HueSlider slider(owner.get());
    slider.setGeometry(0, 0, 212, 12);
    // Hue 90 puts the indicator at x = 56, away from every first press, so each press is a real
    // change.
    slider.setColor(QColor::fromHsv(90, 255, 255));
    QSignalSpy changed(&slider, &HueSlider::colorChanged);
    QSignalSpy committed(&slider, &HueSlider::colorCommitted);
    leftDrag(&slider, drag);
    // QColor reports -1 when a colour has no hue; that counts as 0 here.
    QCOMPARE(qMax(slider.color().hue(), 0), hue);
    QCOMPARE(slider.indicatorCenter().x(), indicatorX);
    QCOMPARE(changed.count(), changes);
    // However many changes a drag makes, its release commits once.
    QCOMPARE(committed.count(), 1);
}

void TestColors::hueStripPaintsHues()
{
    HueSlider slider(owner.get());
    // 372 is 360 plus a margin of 6 on either side, so each pixel stands for one degree. Pixels
    // are looked up in widget coordinates, which match the grabbed image at a device pixel ratio
    // of 1.
    slider.setGeometry(0, 0, 372, 12);
    slider.setColor(QColor::fromHsv(300, 255, 255));
    const QImage image = slider.grab().toImage();
    QCOMPARE(rgbaText(image.pixelColor(6, 6)), rgbaText(QColor(255, 0, 0)));
    QCOMPARE(rgbaText(image.pixelColor(6 + 120, 6)), rgbaText(QColor::fromHsv(120, 255, 255).toRgb()));
    QCOMPARE(rgbaText(image.pixelColor(6 + 240, 6)), rgbaText(QColor::fromHsv(240, 255, 255).toRgb()));
    // The ring is filled with the held hue.
    QCOMPARE(rgbaText(image.pixelColor(slider.indicatorCenter())), rgbaText(QColor::fromHsv(300, 255, 255).toRgb()));
}

void TestColors::squareCorners_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<int>("value");
    // 112 × 112: the square is 100 pixels from (6, 6).
    QTest::newRow("top left") << QSize(112, 112) << QPoint(6, 6) << 0 << 255;
    QTest::newRow("bottom right") << QSize(112, 112) << QPoint(106, 106) << 255 << 0;
    QTest::newRow("beyond the corner") << QSize(112, 112) << QPoint(500, -40) << 255 << 255;
    // The square is centred in a wide widget: (212 - 100) / 2 puts its left edge at x = 56 and its
    // right edge at 156.
    QTest::newRow("wide widget, offset") << QSize(212, 112) << QPoint(56, 106) << 0 << 0;
    QTest::newRow("wide widget, right edge") << QSize(212, 112) << QPoint(156, 6) << 255 << 255;
}

void TestColors::squareCorners()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, press);
    QFETCH(int, saturation);
    QFETCH(int, value);
    SaturationBrightnessPicker square(owner.get());
    square.resize(size);
    square.setColor(QColor::fromHsv(200, 100, 100, 77));
    QSignalSpy committed(&square, &SaturationBrightnessPicker::colorCommitted);
    leftDrag(&square, {press});
    QCOMPARE(square.color().hsvSaturation(), saturation);
    QCOMPARE(square.color().value(), value);
    // The hue must survive even at saturation or brightness 0, where the RGB values alone could
    // not give it back.
    QCOMPARE(square.color().hsvHue(), 200);
    QCOMPARE(square.color().alpha(), 77);
    QCOMPARE(committed.count(), 1);
    // Only the row with the press at (500, -40) needs clamping: each axis is cut separately,
    // giving (106, 6). In the other rows the indicator sits exactly where the press was.
    QCOMPARE(square.indicatorCenter(), QPoint(press.x() < 0 || press.x() > 400 ? 106 : press.x(), press.y() < 0 ? 6 : press.y()));
}

void TestColors::squareGradientFollowsHueOnly()
{
    SaturationBrightnessPicker square(owner.get());
    square.resize(112, 112);
    square.setColor(QColor::fromHsv(30, 100, 100));
    const QImage first = square.grab().toImage();
    // The counter is read after a grab, which forces a paint, so a rebuild put off until painting
    // is counted too.
    QCOMPARE(square.gradientBuilds(), 1);
    QCOMPARE(rgbaText(first.pixelColor(6, 6)), rgbaText(QColor(255, 255, 255)));
    // Offset (99, 2) in a 100-pixel square: saturation 0.99 × 255 is 252, brightness 0.98 × 255
    // rounds to 250.
    QCOMPARE(rgbaText(first.pixelColor(105, 8)), rgbaText(QColor::fromHsv(30, 252, 250).toRgb()));
    // Dragging changes saturation and brightness but not hue, so the picture must be reused;
    // rebuilding it on every move would make dragging costly.
    leftDrag(&square, {{20, 20}, {60, 70}, {90, 30}});
    square.grab();
    QCOMPARE(square.gradientBuilds(), 1);
    square.setColor(QColor::fromHsv(31, 100, 100));
    square.grab();
    QCOMPARE(square.gradientBuilds(), 2);
    // The picture is made for one size, so resizing needs a new one even at the same hue.
    square.resize(120, 120);
    square.grab();
    QCOMPARE(square.gradientBuilds(), 3);
}

void TestColors::alphaIndicator()
{
    AlphaSlider slider(owner.get());
    // 267 is 255 plus two margins of 6, so one pixel is one alpha step: alpha 0 sits at x = 6,
    // alpha 255 at 261, and a drag ending at 56 gives 50.
    slider.setGeometry(0, 0, 267, 12);
    slider.setColor(QColor(10, 20, 30, 0));
    QCOMPARE(slider.indicatorCenter().x(), 6);
    slider.setColor(QColor(10, 20, 30, 255));
    QCOMPARE(slider.indicatorCenter().x(), 261);
    QSignalSpy changed(&slider, &AlphaSlider::colorChanged);
    QSignalSpy committed(&slider, &AlphaSlider::colorCommitted);
    leftDrag(&slider, {{6 + 100, 6}, {6 + 50, 6}});
    QCOMPARE(changed.count(), 2);
    QCOMPARE(committed.count(), 1);
    QCOMPARE(rgbaText(slider.color()), QStringLiteral("10,20,30,50"));
    // The strip ends in the opaque colour.
    const QImage image = slider.grab().toImage();
    // x = 265 lies to the right of the last alpha step, so the end cap is checked as well. The
    // indicator is at 56 by now and does not cover the spot.
    QCOMPARE(rgbaText(image.pixelColor(265, 1)), QStringLiteral("10,20,30,255"));
}

void TestColors::readOnlyIgnoresMouse()
{
    HueSlider hue(owner.get());
    hue.setGeometry(0, 0, 212, 12);
    SaturationBrightnessPicker square(owner.get());
    square.resize(112, 112);
    hue.setReadOnly(true);
    square.setReadOnly(true);
    QSignalSpy hueChanged(&hue, &HueSlider::colorChanged);
    QSignalSpy hueCommitted(&hue, &HueSlider::colorCommitted);
    QSignalSpy squareChanged(&square, &SaturationBrightnessPicker::colorChanged);
    QSignalSpy squareCommitted(&square, &SaturationBrightnessPicker::colorCommitted);
    // All three buttons are tried because read-only has to block every one of them, for changes
    // and commits alike.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(&hue, button, Qt::NoModifier, QPoint(100, 6));
        QTest::mouseClick(&square, button, Qt::NoModifier, QPoint(50, 50));
    }
    QCOMPARE(hueChanged.count() + hueCommitted.count() + squareChanged.count() + squareCommitted.count(), 0);
}

void TestColors::colorButtonOpaqueSwatch()
{
    ColorButton button(QColor(200, 30, 60));
    button.setParent(owner.get());
    // Removes the style's own background and frame, so the sampled pixels come from the swatch.
    button.setStyleSheet(QStringLiteral("ColorButton { background: transparent; border: none; }"));
    button.setGeometry(0, 0, 30, 30);
    const QImage opaque = button.grab().toImage();
    QCOMPARE(rgbaText(opaque.pixelColor(8, 8)), QStringLiteral("200,30,60,255"));
    QCOMPARE(rgbaText(opaque.pixelColor(24, 24)), QStringLiteral("200,30,60,255"));

    button.setColor(QColor(200, 30, 60, 0));
    const QImage clear = button.grab().toImage();
    // The upper left part shows the colour without its alpha, the lower right part with it. At
    // alpha 0 the latter is pure checkerboard, and either of its two tones may lie under the
    // sampled pixel.
    QCOMPARE(rgbaText(clear.pixelColor(8, 8)), QStringLiteral("200,30,60,255"));
    const QColor board = clear.pixelColor(24, 24);
    QVERIFY2(board == QColor(220, 220, 220) || board == QColor(255, 255, 255), qPrintable(rgbaText(board)));
}

void TestColors::pickerFeedsSamples()
{
    // One sample for each of the two updates and an invalid one for the end. The begin must take
    // none, or the second picked colour would not be 4,5,6.
    QList<QColor> samples{QColor(1, 2, 3), QColor(4, 5, 6), QColor()};
    ColorPickerButton::setSampler([&samples](const QPoint&) { return samples.isEmpty() ? QColor() : samples.takeFirst(); });
    ColorPickerButton button(owner.get());
    button.show();
    QVERIFY(button.pickAction());
    QCOMPARE(button.visibleState()->value().toBool(), true);
    QSignalSpy picked(&button, &ColorPickerButton::colorPicked);
    QSignalSpy committed(&button, &ColorPickerButton::colorCommitted);
    Action* action = button.pickAction();
    // The action's signals are emitted directly, standing in for a real press, move and release.
    Q_EMIT action->continuousBegin({}, nullptr);
    QVERIFY(button.isPicking());
    QVERIFY(button.isChecked());
    QVERIFY(QApplication::overrideCursor());
    Q_EMIT action->continuousUpdate({});
    Q_EMIT action->continuousUpdate({});
    Q_EMIT action->continuousEnd({}, nullptr);
    QCOMPARE(picked.count(), 2);
    QCOMPARE(rgbaText(picked.at(1).at(0).value<QColor>()), QStringLiteral("4,5,6,255"));
    QCOMPARE(committed.count(), 1);
    // A sample off every screen is passed on as no colour.
    QVERIFY(!committed.at(0).at(0).value<QColor>().isValid());
    // The override cursor applies to the whole application, so the end of a pick must take back
    // the one set at its begin.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!button.isChecked());
}

void TestColors::pickerHiddenMidPick()
{
    ColorPickerButton::setSampler([](const QPoint&) { return QColor(9, 9, 9); });
    ColorPickerButton button(owner.get());
    button.show();
    QSignalSpy committed(&button, &ColorPickerButton::colorCommitted);
    Q_EMIT button.pickAction()->continuousBegin({}, nullptr);
    QVERIFY(QApplication::overrideCursor());
    // Hiding the button ends the pick as a release would, with one commit. Otherwise the override
    // cursor would stay on with no button left to remove it.
    button.hide();
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(committed.count(), 1);
    QCOMPARE(button.visibleState()->value().toBool(), false);
    QVERIFY(!button.isPicking());
}

// ---- Selector ----

void TestColors::dialogApplyAndCancel_data()
{
    // Chooses the way of closing in the test: 0 applies, the other three must all cancel.
    QTest::addColumn<int>("how");
    QTest::newRow("Apply") << 0;
    QTest::newRow("Cancel") << 1;
    QTest::newRow("Escape") << 2;
    QTest::newRow("frame close button") << 3;
}

void TestColors::dialogApplyAndCancel()
{
    QFETCH(int, how);
    ColorSelector selector(owner.get());
    QSignalSpy finished(&selector, &ColorSelector::finishedSelectingColor);
    QSignalSpy canceled(&selector, &ColorSelector::canceledSelectingColor);
    selector.showForColor(QColor(10, 20, 30), Tr("T", "Pen"), owner.get());
    QVERIFY(selector.isVisible());
    // sourceText is the untranslated title, so the check does not depend on the language.
    QCOMPARE(selector.frame()->title().sourceText, QStringLiteral("Pen"));
    // At this width x = 106 means hue 180, as in the strip's own tests.
    selector.hueSlider()->resize(212, 12);
    leftDrag(selector.hueSlider(), {{106, 6}});
    const QColor chosen = selector.selectedColor();
    QCOMPARE(chosen.hue(), 180);
    if (how == 0)
        selector.buttonRow().buttonsByText.value(QStringLiteral("Apply"))->click();
    else if (how == 1)
        selector.buttonRow().buttonsByText.value(QStringLiteral("Cancel"))->click();
    else if (how == 2)
        sendKey(&selector, Qt::Key_Escape);
    else
        selector.frame()->closeButton()->click();
    QVERIFY(!selector.isVisible());
    const QStringList recent = settings->value(QStringLiteral("ColorPicker/RecentColors")).toStringList();
    if (how == 0) {
        QCOMPARE(finished.count(), 1);
        QCOMPARE(canceled.count(), 0);
        QCOMPARE(rgbaText(finished.at(0).at(0).value<QColor>()), rgbaText(chosen));
        // Only applying adds to the recent colours. Without a command manager the frame's close
        // button cancels; closeButtonApplies checks the opposite for a managed selector.
        QCOMPARE(recent, QStringList{chosen.name(QColor::HexArgb)});
    } else {
        QCOMPARE(finished.count(), 0);
        QCOMPARE(canceled.count(), 1);
        QVERIFY(recent.isEmpty());
        QVERIFY(selector.recentColorButtons().isEmpty());
    }
}

void TestColors::recentColorsKeepNewest()
{
    ColorSelectorCommandManager manager(owner.get());
    ColorSelector plain(owner.get());
    QStringList names;
    // Nineteen distinct colours are one more than the list keeps, so the oldest must drop out.
    for (int i = 0; i < 19; ++i) {
        const QColor color(i * 10, 255 - i * 10, 7);
        names.append(color.name(QColor::HexArgb));
        plain.showForColor(color, TrString(), nullptr);
        plain.applyAndClose();
    }
    // Choosing one again moves it to the newest place without a second entry.
    plain.showForColor(QColor(50, 205, 7), TrString(), nullptr);
    plain.applyAndClose();
    names.move(5, names.size() - 1);

    const QStringList stored = settings->value(QStringLiteral("ColorPicker/RecentColors")).toStringList();
    QCOMPARE(stored, names.mid(1));
    // A hash and eight digits, alpha included, make nine characters.
    QVERIFY(stored.first().startsWith(QLatin1Char('#')) && stored.first().size() == 9);

    const auto shown = [](const ColorSelector* selector) {
        QStringList list;
        // The buttons run from newest to oldest while the stored list runs the other way, so
        // prepending turns them into stored order.
        for (ColorButton* button : selector->recentColorButtons())
            list.prepend(button->color().name(QColor::HexArgb));
        return list;
    };
    QCOMPARE(shown(&plain), names.mid(1));
    // The manager's selector shows 17 colours, one fewer than the plain one, though both draw on
    // the same stored list.
    QCOMPARE(shown(manager.selector()), names.mid(2));
    QCOMPARE(plain.recentColorButtons().first()->color().name(QColor::HexArgb), names.last());
}

void TestColors::liveGestures()
{
    ColorSelectorCommandManager manager(owner.get());
    manager.setColor(QColor::fromHsv(90, 255, 255));
    QSignalSpy updated(&manager, &ColorSelectorCommandManager::colorUpdated);
    QSignalSpy committed(&manager, &ColorSelectorCommandManager::colorCommitted);
    manager.showSelector(Tr("T", "Fill"), owner.get());
    QVERIFY(manager.isSelectorVisible());
    // Opening the selector must not report the colour it was given as a change.
    QCOMPARE(updated.count(), 0);
    HueSlider* hue = manager.selector()->hueSlider();
    hue->resize(212, 12);

    // The press and both moves pass through hues 18, 90 and 180: three updates, then a single
    // commit at the release.
    leftDrag(hue, {{16, 6}, {56, 6}, {106, 6}});
    QCOMPARE(updated.count(), 3);
    QCOMPARE(committed.count(), 1);
    QCOMPARE(committed.at(0).at(0).value<QColor>().hue(), 180);

    // A release that changed nothing commits nothing.
    leftDrag(hue, {{106, 6}});
    QCOMPARE(updated.count(), 3);
    QCOMPARE(committed.count(), 1);

    // Each value-field change is a gesture of its own.
    enterText(manager.selector()->valuesWidget()->hexField(), QStringLiteral("102030"));
    QCOMPARE(updated.count(), 4);
    QCOMPARE(committed.count(), 2);
    QCOMPARE(rgbaText(committed.at(1).at(0).value<QColor>()), QStringLiteral("16,32,48,255"));
}

void TestColors::setColorWhileOpenIsSilent()
{
    ColorSelectorCommandManager manager(owner.get());
    manager.showSelector(Tr("T", "Fill"), owner.get());
    QSignalSpy updated(&manager, &ColorSelectorCommandManager::colorUpdated);
    QSignalSpy committed(&manager, &ColorSelectorCommandManager::colorCommitted);
    // A colour set by the program must reach the selector and its value fields but not come back
    // as a signal, or the receiver would take it for an edit by the user.
    manager.setColor(QColor(5, 6, 7));
    QCOMPARE(rgbaText(manager.selector()->selectedColor()), QStringLiteral("5,6,7,255"));
    QCOMPARE(manager.selector()->valuesWidget()->color(), QColor(5, 6, 7));
    QCOMPARE(updated.count() + committed.count(), 0);
}

void TestColors::sameTitleCloses()
{
    ColorSelectorCommandManager manager(owner.get());
    QSignalSpy closed(&manager, &ColorSelectorCommandManager::selectorClosed);
    manager.showSelector(Tr("T", "Fill"), owner.get());
    // A different title hands the open selector to another property: it stays visible, yet
    // selectorClosed is sent for the old one. Asking again with the title now shown closes it.
    manager.showSelector(Tr("T", "Border"), owner.get());
    QVERIFY(manager.isSelectorVisible());
    QCOMPARE(manager.selector()->frame()->title().sourceText, QStringLiteral("Border"));
    QCOMPARE(closed.count(), 1);
    manager.showSelector(Tr("T", "Border"), owner.get());
    QVERIFY(!manager.isSelectorVisible());
    QCOMPARE(closed.count(), 2);
}

void TestColors::clearButtonCommitsNoColour()
{
    ColorSelectorCommandManager manager(owner.get());
    manager.setColor(QColor(1, 2, 3));
    manager.showSelector(Tr("T", "Fill"), owner.get());
    QSignalSpy updated(&manager, &ColorSelectorCommandManager::colorUpdated);
    QSignalSpy committed(&manager, &ColorSelectorCommandManager::colorCommitted);
    QSignalSpy closed(&manager, &ColorSelectorCommandManager::selectorClosed);
    manager.selector()->clearButton()->click();
    QVERIFY(!manager.isSelectorVisible());
    QCOMPARE(updated.count(), 1);
    // No colour is passed on as an invalid QColor, in the update and the commit alike.
    QVERIFY(!updated.at(0).at(0).value<QColor>().isValid());
    QCOMPARE(committed.count(), 1);
    QVERIFY(!committed.at(0).at(0).value<QColor>().isValid());
    // Clearing hides the selector but sends no selectorClosed, so a listener has to treat the
    // commit as the end. Nothing goes into the recent colours either.
    QCOMPARE(closed.count(), 0);
    QVERIFY(settings->value(QStringLiteral("ColorPicker/RecentColors")).toStringList().isEmpty());
}

void TestColors::closeButtonApplies()
{
    ColorSelectorCommandManager manager(owner.get());
    manager.setColor(QColor(1, 2, 3));
    manager.showSelector(Tr("T", "Fill"), owner.get());
    QStringList order;
    // Both handlers write to one list, which records the order across the two signals; separate
    // spies could only count them.
    connect(&manager, &ColorSelectorCommandManager::colorCommitted, this, [&order] { order << "commit"; });
    connect(&manager, &ColorSelectorCommandManager::selectorClosed, this, [&order] { order << "closed"; });
    // The picker's change waits for its end, so closing commits it.
    manager.selector()->setSelectedColor(QColor(40, 50, 60));
    manager.selector()->frame()->closeButton()->click();
    QVERIFY(!manager.isSelectorVisible());
    // The commit has to come first, so that a listener acting on the close already has the final
    // colour.
    QCOMPARE(order, (QStringList{"commit", "closed"}));
    QCOMPARE(settings->value(QStringLiteral("ColorPicker/RecentColors")).toStringList(),
             QStringList{QColor(40, 50, 60).name(QColor::HexArgb)});
}

void TestColors::keysReachSelectorWhileOpen_data()
{
    QTest::addColumn<int>("closing");
    QTest::newRow("Escape") << 0;
    QTest::newRow("clear button") << 1;
    QTest::newRow("owner closes it") << 2;
    QTest::newRow("manager destroyed") << 3;
}

void TestColors::keysReachSelectorWhileOpen()
{
    QFETCH(int, closing);
    int escapes = 0;
    int returns = 0;
    // Serves as context for both actions and goes away with owner in cleanup.
    auto* context = new QObject(owner.get());
    Action* escape = actions->createAction(
        QStringLiteral("Owner Escape"), Tr("T", "Owner Escape"), context,
        ActionBinding(QKeySequence(Qt::Key_Escape), Qt::NoButton, Qt::WindowShortcut, TriggerAction), ActionCondition(),
        {}, TrString());
    Action* enter = actions->createAction(
        QStringLiteral("Owner Return"), Tr("T", "Owner Return"), context,
        ActionBinding(QKeySequence(Qt::Key_Return), Qt::NoButton, Qt::WindowShortcut, TriggerAction), ActionCondition(),
        {}, TrString());
    connect(escape, &QAction::triggered, this, [&escapes] { ++escapes; });
    connect(enter, &QAction::triggered, this, [&returns] { ++returns; });
    // A baseline: the owner's shortcut does react to keys sent this way, so a count that stays
    // still later means the selector held the key back.
    sendKey(owner.get(), Qt::Key_Escape);
    QCOMPARE(escapes, 1);

    // Created on the heap because one row destroys the manager while its selector is open.
    auto* manager = new ColorSelectorCommandManager(owner.get());
    manager->showSelector(Tr("T", "Fill"), owner.get());
    ColorSelector* selector = manager->selector();
    QVERIFY(selector->isVisible());
    // Return is sent to a field inside the selector and to the owner window itself; neither may
    // trigger the owner's action while the selector is open.
    sendKey(selector->valuesWidget()->hexField(), Qt::Key_Return);
    sendKey(owner.get(), Qt::Key_Return);
    QCOMPARE(returns, 0);
    if (closing == 0) {
        sendKey(selector, Qt::Key_Escape);
        // The selector uses this Escape to close itself, so the owner's count stays at the
        // baseline of 1.
        QCOMPARE(escapes, 1);
    } else if (closing == 1) {
        selector->clearButton()->click();
    } else if (closing == 2) {
        manager->closeSelector();
    } else {
        delete manager;
        // With manager null, the next check stops before it touches the selector pointer, which
        // may no longer point to a live object, and the delete at the end does nothing.
        manager = nullptr;
    }
    QVERIFY(!selector || !manager || !selector->isVisible());

    // However the selector was closed, the keys must belong to the owner again: one more Escape
    // makes 2, and the first Return to get through makes 1.
    sendKey(owner.get(), Qt::Key_Escape);
    sendKey(owner.get(), Qt::Key_Return);
    QCOMPARE(escapes, 2);
    QCOMPARE(returns, 1);
    delete manager;
}

void TestColors::reopensWhereLeft()
{
    ColorSelector selector(owner.get());
    selector.showForColor(QColor(1, 2, 3), TrString(), owner.get());
    const QRect screen = selector.screen()->availableGeometry();
    // Slightly inside the available area, so the place is on screen and differs from the centred
    // default.
    const QPoint moved = screen.topLeft() + QPoint(7, 9);
    selector.move(moved);
    selector.close();
    selector.showForColor(QColor(1, 2, 3), TrString(), owner.get());
    QCOMPARE(selector.pos(), moved);

    // A place no screen shows is forgotten: the selector centres on its target again.
    selector.move(screen.bottomRight() + QPoint(5000, 5000));
    selector.close();
    selector.showForColor(QColor(1, 2, 3), TrString(), owner.get());
    const QPoint centre = owner->mapToGlobal(owner->rect().center());
    // Halving odd and even sizes can put the two centres a pixel apart on each axis, hence the
    // tolerance of 2.
    QVERIFY2((selector.geometry().center() - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(selector.geometry().center().x()).arg(selector.geometry().center().y())));
    selector.close();
}

// Each toolbar holds a selector that most sessions never open: its dialog widgets wait for the
// first showing, which then shows what was set before it. The screen picker and its action exist
// from the start.
void TestColors::widgetsWaitForFirstShowing()
{
    // Applying a colour here stores one recent entry, so the second selector has something to load
    // when it first builds its widgets.
    ColorSelector earlier(owner.get());
    earlier.showForColor(QColor(16, 32, 48), TrString(), nullptr);
    earlier.applyAndClose();
    ColorSelector selector(owner.get());
    QVERIFY(selector.findChild<ColorPickerButton*>());
    QVERIFY(!selector.findChild<HueSlider*>());
    QVERIFY(!selector.findChild<DialogButton*>());
    // These three settings arrive while the widgets they concern do not exist yet; they must be
    // remembered and must not trigger the building.
    selector.setSelectedColor(QColor(0, 200, 100));
    selector.setButtonsVisible(false);
    selector.setClearButtonVisible(true);
    QVERIFY(!selector.findChild<HueSlider*>());

    selector.show();
    // Building the dialog has to take over the picker made at the start and not add a second one.
    QCOMPARE(selector.findChildren<ColorPickerButton*>().size(), 1);
    QCOMPARE(selector.hueSlider()->color().hue(), QColor(0, 200, 100).hue());
    QVERIFY(!selector.buttonRow().frame->isVisibleTo(&selector));
    QVERIFY(selector.clearButton()->isVisibleTo(&selector));
    QCOMPARE(selector.recentColorButtons().size(), 1);
    QCOMPARE(selector.recentColorButtons().first()->color(), QColor(16, 32, 48));
    // Filling the new widgets must not alter the selected colour through their own change signals.
    QCOMPARE(selector.selectedColor(), QColor(0, 200, 100));
    selector.close();
}

// Provides main with a QApplication, which widgets need. The moc output is included below because
// a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestColors)
#include "tst_colors.moc"
