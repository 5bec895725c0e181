#include "platform/KeyLayer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

class TestKeyLayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void unshiftedKeysymFromKeymap_data();
    void unshiftedKeysymFromKeymap();
    void keysyms_data();
    void keysyms();
    void unshiftedCharacter_data();
    void unshiftedCharacter();
    void tracksHeldKeys();
    void deactivationForgetsKeys();
};

void TestKeyLayer::initTestCase()
{
    qputenv("XKB_DEFAULT_RULES", "evdev");
    qputenv("XKB_DEFAULT_LAYOUT", "us");
    qunsetenv("XKB_DEFAULT_VARIANT");
    qunsetenv("XKB_DEFAULT_OPTIONS");
}

void TestKeyLayer::unshiftedKeysymFromKeymap_data()
{
    QTest::addColumn<int>("keycode");
    QTest::addColumn<quint32>("keysym");
    QTest::newRow("a") << 38 << 0x61u;
    QTest::newRow("1") << 10 << 0x31u;
    QTest::newRow("equal") << 21 << 0x3du;
    QTest::newRow("left shift") << 50 << 0xffe1u;
    QTest::newRow("keypad 5 unlocked") << 84 << 0xff9du;
    QTest::newRow("no key") << 0 << 0u;
    QTest::newRow("beyond keymap") << 100000 << 0u;
}

void TestKeyLayer::unshiftedKeysymFromKeymap()
{
    QFETCH(int, keycode);
    QFETCH(quint32, keysym);
    if (KeyLayer::unshiftedKeysym(38) == 0)
        QSKIP("no xkb keymap data on this system");
    QCOMPARE(KeyLayer::unshiftedKeysym(keycode), keysym);
}

void TestKeyLayer::keysyms_data()
{
    QTest::addColumn<quint32>("keysym");
    QTest::addColumn<int>("virtualKey");
    QTest::newRow("a") << 0x61u << 0x41;
    QTest::newRow("A") << 0x41u << 0x41;
    QTest::newRow("exclam") << 0x21u << 0x31;
    QTest::newRow("question") << 0x3fu << 0xBF;
    QTest::newRow("KP_7") << 0xffb7u << 0x67;
    QTest::newRow("KP_Home") << 0xff95u << 0x24;
    QTest::newRow("F24") << 0xffd5u << 0x87;
    QTest::newRow("Caps_Lock") << 0xffe5u << 0x14;
    QTest::newRow("Super_R") << 0xffecu << 0x5C;
    QTest::newRow("AltGr") << 0xfe03u << 0xA5;
    QTest::newRow("volume up") << 0x1008ff13u << 0xAF;
    QTest::newRow("unknown") << 0x20acu << 0;
}

void TestKeyLayer::keysyms()
{
    QFETCH(quint32, keysym);
    QFETCH(int, virtualKey);
    QCOMPARE(KeyLayer::virtualKeyFromKeysym(keysym), virtualKey);
}

void TestKeyLayer::unshiftedCharacter_data()
{
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<int>("scanCode");
    QTest::addColumn<uint>("character");
    QTest::newRow("A") << 0x41 << 0 << uint('a');
    QTest::newRow("A native") << 0x41 << 38 << uint('a');
    QTest::newRow("numpad 3") << 0x63 << 0 << uint('3');
    QTest::newRow("numpad 3 native") << 0x63 << 89 << uint('3');
    QTest::newRow("oem minus") << 0xBD << 0 << uint('-');
    QTest::newRow("F1") << 0x70 << 0 << 0u;
    QTest::newRow("escape") << 0x1B << 0 << 0x1Bu;
}

void TestKeyLayer::unshiftedCharacter()
{
    QFETCH(int, virtualKey);
    QFETCH(int, scanCode);
    QFETCH(uint, character);
    if (scanCode != 0 && KeyLayer::unshiftedKeysym(38) == 0)
        QSKIP("no xkb keymap data on this system");
    QCOMPARE(KeyLayer::unshiftedCharacter(virtualKey, scanCode), character);
}

void TestKeyLayer::tracksHeldKeys()
{
    QWidget widget;
    KeyLayer::resetKeys();
    QTest::keyPress(&widget, Qt::Key_Exclam, Qt::ShiftModifier);
    QVERIFY(KeyLayer::isKeyDown(0x31));
    QTest::keyPress(&widget, Qt::Key_F3);
    QVERIFY(KeyLayer::isKeyDown(0x72));
    QTest::keyRelease(&widget, Qt::Key_1);
    QVERIFY(!KeyLayer::isKeyDown(0x31));
    QVERIFY(KeyLayer::isKeyDown(0x72));
    QTest::keyRelease(&widget, Qt::Key_F3);
    QVERIFY(!KeyLayer::isKeyDown(0x72));
    QCOMPARE(KeyLayer::mouseButtons(), Qt::MouseButtons(Qt::NoButton));
}

void TestKeyLayer::deactivationForgetsKeys()
{
    QWidget widget;
    QTest::keyPress(&widget, Qt::Key_K);
    QVERIFY(KeyLayer::isKeyDown(0x4B));
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &deactivate);
    QVERIFY(!KeyLayer::isKeyDown(0x4B));
}

QTEST_MAIN(TestKeyLayer)
#include "tst_KeyLayer.moc"
