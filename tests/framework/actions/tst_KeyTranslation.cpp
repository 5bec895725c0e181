/*
 * Checks that one key press gives the same virtual key and Qt key whether QTest made the event,
 * without native codes, or it carries the keycode, keysym and modifier state of X11. A table row
 * describes the press in both forms together with the expected results. The test sends the first
 * form to a widget that records the translation and passes the second straight to the functions.
 * initTestCase, which Qt Test runs before the other slots, fixes the keyboard layout that the
 * native codes are read with.
 */
#include "actions/KeyFunctions.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace {

// Keeps the translation of every key press it receives, as the input filter would see it.
class KeyRecordingWidget : public QWidget
{
public:
    // No row expects -1, so a press that does not arrive fails the comparison.
    int virtualKey = -1;
    int key = -1;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // QTest sends the held modifiers as presses of their own before the key. They are recorded
        // too and then overwritten, so the values left at the end belong to the key itself.
        virtualKey = virtualKeyFromEvent(event);
        key = qtKeyFromEvent(event);
    }
};

// X11 modifier state bits as xcb reports them.
constexpr quint32 XShift = 0x1;
constexpr quint32 XControl = 0x4;
// This bit is Mod2 in X11, where Num Lock usually sits.
constexpr quint32 XNumLock = 0x10;

} // namespace

class TestKeyTranslation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sameKeyFromQTestAndX11_data();
    void sameKeyFromQTestAndX11();
};

void TestKeyTranslation::initTestCase()
{
    // The keymap for native codes comes from the default layout names; pin it for the test.
    qputenv("XKB_DEFAULT_RULES", "evdev");
    // The layout has to be set before the first native code is translated, or the keymap would
    // follow the machine's own settings.
    qputenv("XKB_DEFAULT_LAYOUT", "us");
    // A leftover variant or option could swap or move keys, and the keycodes in the table would
    // then mean something else.
    qunsetenv("XKB_DEFAULT_VARIANT");
    qunsetenv("XKB_DEFAULT_OPTIONS");
}

void TestKeyTranslation::sameKeyFromQTestAndX11_data()
{
    // The first three columns describe the event as Qt sees it, the next three are its native
    // codes, and the last two are the expected translation.
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("keycode");
    QTest::addColumn<quint32>("keysym");
    QTest::addColumn<quint32>("state");
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<int>("key");

    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    const int pad = Qt::KeypadModifier;

    // The keycode names the physical key and the keysym what it types: with Shift in the next row
    // 38 stays the same while 0x61 becomes 0x41. Both rows must give 0x41.
    QTest::newRow("a") << int(Qt::Key_A) << none << "a" << 38u << 0x61u << 0u << 0x41 << 0x41;
    QTest::newRow("shift A") << int(Qt::Key_A) << shift << "A" << 38u << 0x41u << XShift << 0x41 << 0x41;
    // Ctrl+Z has the control character 0x1A as its text, so the letter cannot be read from the
    // text.
    QTest::newRow("ctrl z") << int(Qt::Key_Z) << ctrl << "\x1a" << 52u << 0x7au << XControl << 0x5A << 0x5A;
    QTest::newRow("1") << int(Qt::Key_1) << none << "1" << 10u << 0x31u << 0u << 0x31 << 0x31;
    // With Shift, Qt names the typed character, here the exclamation mark, but the result must be
    // the key 1. The QTest event has no keycode to look up, so its shifted characters must be
    // mapped back.
    QTest::newRow("shift 1") << int(Qt::Key_Exclam) << shift << "!" << 10u << 0x21u << XShift << 0x31 << 0x31;
    QTest::newRow("shift 2") << int(Qt::Key_At) << shift << "@" << 11u << 0x40u << XShift << 0x32 << 0x32;
    QTest::newRow("shift 0") << int(Qt::Key_ParenRight) << shift << ")" << 19u << 0x29u << XShift << 0x30 << 0x30;
    QTest::newRow("equals") << int(Qt::Key_Equal) << none << "=" << 21u << 0x3du << 0u << 0xBB << 0x3D;
    QTest::newRow("shift equals") << int(Qt::Key_Plus) << shift << "+" << 21u << 0x2bu << XShift << 0xBB << 0x3D;
    QTest::newRow("shift minus") << int(Qt::Key_Underscore) << shift << "_" << 20u << 0x5fu << XShift << 0xBD << 0x2D;
    QTest::newRow("shift semicolon") << int(Qt::Key_Colon) << shift << ":" << 47u << 0x3au << XShift << 0xBA << 0x3B;
    QTest::newRow("shift apostrophe") << int(Qt::Key_QuoteDbl) << shift << "\"" << 48u << 0x22u << XShift << 0xDE
                                      << 0x27;
    QTest::newRow("shift grave") << int(Qt::Key_AsciiTilde) << shift << "~" << 49u << 0x7eu << XShift << 0xC0 << 0x60;
    QTest::newRow("shift bracket") << int(Qt::Key_BraceLeft) << shift << "{" << 34u << 0x7bu << XShift << 0xDB << 0x5B;
    QTest::newRow("shift backslash") << int(Qt::Key_Bar) << shift << "|" << 51u << 0x7cu << XShift << 0xDC << 0x5C;
    QTest::newRow("shift comma") << int(Qt::Key_Less) << shift << "<" << 59u << 0x3cu << XShift << 0xBC << 0x2C;
    QTest::newRow("shift slash") << int(Qt::Key_Question) << shift << "?" << 61u << 0x3fu << XShift << 0xBF << 0x2F;
    QTest::newRow("space") << int(Qt::Key_Space) << none << " " << 65u << 0x20u << 0u << 0x20 << int(Qt::Key_Space);
    // The virtual key keeps the keypad apart, 0x65 instead of 0x35, while the Qt key is the plain
    // digit.
    QTest::newRow("keypad 5") << int(Qt::Key_5) << pad << "5" << 84u << 0xffb5u << XNumLock << 0x65 << 0x35;
    QTest::newRow("keypad 0") << int(Qt::Key_0) << pad << "0" << 90u << 0xffb0u << XNumLock << 0x60 << 0x30;
    // Same keycode 84 as keypad 5 above, but without Num Lock the key means Clear. The keycode
    // alone therefore cannot decide the result.
    QTest::newRow("keypad 5 without num lock") << int(Qt::Key_Clear) << pad << "" << 84u << 0xff9du << 0u << 0x0C
                                               << int(Qt::Key_Clear);
    QTest::newRow("keypad multiply") << int(Qt::Key_Asterisk) << pad << "*" << 63u << 0xffaau << XNumLock << 0x6A
                                     << 0x2A;
    // Key_Plus also appears above as Shift and the equals key, with 0xBB as its virtual key. For
    // the QTest event, the modifiers are what tells the two apart.
    QTest::newRow("keypad add") << int(Qt::Key_Plus) << pad << "+" << 86u << 0xffabu << XNumLock << 0x6B << 0x2B;
    QTest::newRow("keypad subtract") << int(Qt::Key_Minus) << pad << "-" << 82u << 0xffadu << XNumLock << 0x6D << 0x2D;
    QTest::newRow("keypad divide") << int(Qt::Key_Slash) << pad << "/" << 106u << 0xffafu << XNumLock << 0x6F << 0x2F;
    QTest::newRow("keypad decimal") << int(Qt::Key_Period) << pad << "." << 91u << 0xffaeu << XNumLock << 0x6E << 0x2E;
    // Keypad Enter and Return share the virtual key 0x0D, so both come out as Key_Return.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << pad << "\r" << 104u << 0xff8du << XNumLock << 0x0D
                                  << int(Qt::Key_Return);
    QTest::newRow("F1") << int(Qt::Key_F1) << none << "" << 67u << 0xffbeu << 0u << 0x70 << int(Qt::Key_F1);
    QTest::newRow("shift F12") << int(Qt::Key_F12) << shift << "" << 96u << 0xffc9u << XShift << 0x7B
                               << int(Qt::Key_F12);
    // X11 reports the modifier state from before the press, so it is 0 here although Qt's
    // modifiers already include Shift.
    QTest::newRow("shift") << int(Qt::Key_Shift) << shift << "" << 50u << 0xffe1u << 0u << 0x10 << int(Qt::Key_Shift);
    QTest::newRow("control") << int(Qt::Key_Control) << ctrl << "" << 37u << 0xffe3u << 0u << 0x11
                             << int(Qt::Key_Control);
    QTest::newRow("alt") << int(Qt::Key_Alt) << int(Qt::AltModifier) << "" << 64u << 0xffe9u << 0u << 0x12
                         << int(Qt::Key_Alt);
    QTest::newRow("meta") << int(Qt::Key_Meta) << int(Qt::MetaModifier) << "" << 133u << 0xffebu << 0u << 0x5B
                          << int(Qt::Key_Meta);
    QTest::newRow("escape") << int(Qt::Key_Escape) << none << "\x1b" << 9u << 0xff1bu << 0u << 0x1B
                            << int(Qt::Key_Escape);
    QTest::newRow("return") << int(Qt::Key_Return) << none << "\r" << 36u << 0xff0du << 0u << 0x0D
                            << int(Qt::Key_Return);
    // Qt turns Shift+Tab into Key_Backtab; the translation has to lead back to the Tab key.
    QTest::newRow("backtab") << int(Qt::Key_Backtab) << shift << "" << 23u << 0xfe20u << XShift << 0x09
                             << int(Qt::Key_Tab);
    QTest::newRow("left") << int(Qt::Key_Left) << none << "" << 113u << 0xff51u << 0u << 0x25 << int(Qt::Key_Left);
    QTest::newRow("delete") << int(Qt::Key_Delete) << none << "" << 119u << 0xffffu << 0u << 0x2E
                            << int(Qt::Key_Delete);
}

void TestKeyTranslation::sameKeyFromQTestAndX11()
{
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(quint32, keycode);
    QFETCH(quint32, keysym);
    QFETCH(quint32, state);
    QFETCH(int, virtualKey);
    QFETCH(int, key);

    KeyRecordingWidget widget;
    // This event carries no native codes, so the translation has just the Qt key and the modifiers
    // to work from.
    QTest::keyPress(&widget, Qt::Key(qtKey), Qt::KeyboardModifiers::fromInt(modifiers));
    QCOMPARE(widget.virtualKey, virtualKey);
    QCOMPARE(widget.key, key);

    // The keycode goes in as native scan code, the keysym as native virtual key and the state as
    // native modifiers. The order matters, as all three have the same type.
    const QKeyEvent native(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers::fromInt(modifiers), keycode, keysym, state,
                           text);
    QCOMPARE(virtualKeyFromEvent(&native), virtualKey);
    // The scan code is the X11 keycode, passed on unchanged.
    QCOMPARE(scanCodeFromEvent(&native), int(keycode));
    QCOMPARE(qtKeyFromEvent(&native), key);
}

QTEST_MAIN(TestKeyTranslation)
#include "tst_KeyTranslation.moc"
