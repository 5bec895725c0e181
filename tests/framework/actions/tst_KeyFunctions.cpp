/*
 * Tests the functions that decide whether a shortcut's context covers an object, turn native key
 * codes into Qt keys, and classify and name keys. The context tests build small widget trees and
 * set a "shortcutProxy" property that lets one object answer for another. The key tests are
 * tables: Qt Test runs the _data slot first and then the slot of the same name once per row, so
 * the names given to QFETCH must match the columns.
 */
#include "actions/KeyFunctions.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

class TestKeyFunctions : public QObject
{
    Q_OBJECT
private slots:
    void globalContextsAlwaysMatch();
    void emptyListMatchesOnlyGlobalContexts();
    void widgetContext();
    void windowContext();
    void windowContextThroughProxy();
    void widgetWithChildrenContext();
    void virtualKeys_data();
    void virtualKeys();
    void modifierKeys_data();
    void modifierKeys();
    void standardEditingKeys_data();
    void standardEditingKeys();
    void keyNames_data();
    void keyNames();
};

void TestKeyFunctions::globalContextsAlwaysMatch()
{
    QObject a;
    QObject b;
    QVERIFY(shortcutContextMatches(&a, Qt::ApplicationShortcut, &b));
    // A global context needs no object to compare with, so null is accepted here.
    QVERIFY(shortcutContextMatches(&a, SystemGlobalShortcut, nullptr));
    // 7 is not a known context, and an unknown one must not match.
    QVERIFY(!shortcutContextMatches(&a, 7, &b));
}

void TestKeyFunctions::emptyListMatchesOnlyGlobalContexts()
{
    QWidget scope;
    // 0, 1 and 3 are Qt's widget, window and widget-with-children contexts. They need an object to
    // compare with, so an empty list gives false, while 2, the application context, matches
    // without one.
    for (int context : {0, 1, 3})
        QVERIFY2(!shortcutContextMatchesAny(&scope, context, {}), qPrintable(QString::number(context)));
    QVERIFY(shortcutContextMatchesAny(&scope, 2, {}));
    QVERIFY(shortcutContextMatchesAny(&scope, 4, {}));
}

void TestKeyFunctions::widgetContext()
{
    QWidget window;
    auto* scope = new QWidget(&window);
    auto* child = new QWidget(scope);
    QVERIFY(shortcutContextMatches(scope, Qt::WidgetShortcut, scope));
    // The widget context wants the very same object; being a child of the scope is not enough
    // until the proxy below is set.
    QVERIFY(!shortcutContextMatches(scope, Qt::WidgetShortcut, child));
    // The template argument stores the pointer as QObject* rather than QWidget*, which would be a
    // different type inside the QVariant.
    child->setProperty("shortcutProxy", QVariant::fromValue<QObject*>(scope));
    QVERIFY(shortcutContextMatches(scope, Qt::WidgetShortcut, child));
    // One match in the list is enough: the window does not match, the child does through its
    // proxy.
    QVERIFY(shortcutContextMatchesAny(scope, Qt::WidgetShortcut, {&window, child}));
    QCOMPARE(shortcutProxyFor(child), scope);
    // Without a proxy an object stands for itself, and null stays null.
    QCOMPARE(shortcutProxyFor(&window), &window);
    QCOMPARE(shortcutProxyFor(nullptr), nullptr);
}

void TestKeyFunctions::windowContext()
{
    QWidget main;
    auto* content = new QWidget(&main);
    auto* deep = new QWidget(content);
    QWidget other;
    // A widget has no windowHandle() until its native window is created, so both windows are shown
    // before they are compared.
    main.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(QTest::qWaitForWindowExposed(&other));

    QVERIFY(shortcutContextMatches(content, Qt::WindowShortcut, deep));
    QVERIFY(shortcutContextMatches(deep, Qt::WindowShortcut, &main));
    QVERIFY(!shortcutContextMatches(content, Qt::WindowShortcut, &other));
    // The object may also be a QWindow instead of a widget.
    QVERIFY(shortcutContextMatches(content, Qt::WindowShortcut, main.windowHandle()));
    QCOMPARE(shortcutWindowFor(deep, false), main.windowHandle());

    // A scope that is no widget finds its window through its parents.
    QObject holder(content);
    // The holder is declared after main and so destroyed first. It leaves its parent's child list
    // in time and is not deleted a second time by content.
    QVERIFY(shortcutContextMatches(&holder, Qt::WindowShortcut, deep));
    QObject orphan;
    // With no parent to climb to, there is no window to compare, and the result is false.
    QVERIFY(!shortcutContextMatches(&orphan, Qt::WindowShortcut, deep));
}

void TestKeyFunctions::windowContextThroughProxy()
{
    QWidget main;
    auto* content = new QWidget(&main);
    // A second top-level widget without a parent, so field and content start out in different
    // windows.
    QWidget popup;
    auto* field = new QWidget(&popup);
    main.show();
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(QTest::qWaitForWindowExposed(&popup));

    QVERIFY(!shortcutContextMatches(content, Qt::WindowShortcut, field));
    // The proxy is set on the popup and not on the field inside it. Asked about the popup, the
    // match follows the proxy to content and so to main.
    popup.setProperty("shortcutProxy", QVariant::fromValue<QObject*>(content));
    QVERIFY(shortcutContextMatches(content, Qt::WindowShortcut, &popup));
    // The widget itself answers for its window before any parent's proxy is looked at.
    QVERIFY(!shortcutContextMatches(content, Qt::WindowShortcut, field));

    // Non-widget children follow a parent's proxy on the way up.
    QObject helper(&popup);
    // The helper is no widget, so the search climbs to the popup. With true it follows the popup's
    // proxy and ends at main; with false it ignores the proxy and takes the popup's own window.
    QCOMPARE(shortcutWindowFor(&helper, true), main.windowHandle());
    QCOMPARE(shortcutWindowFor(&helper, false), popup.windowHandle());
    QVERIFY(shortcutContextMatches(content, Qt::WindowShortcut, &helper));
}

void TestKeyFunctions::widgetWithChildrenContext()
{
    QWidget main;
    auto* scope = new QWidget(&main);
    auto* child = new QWidget(scope);
    auto* sibling = new QWidget(&main);
    QWidget popup;
    auto* inPopup = new QWidget(&popup);

    // Nothing is shown in this test, because this context is decided by parent links and needs no
    // native window.
    QVERIFY(shortcutContextMatches(scope, Qt::WidgetWithChildrenShortcut, child));
    QVERIFY(!shortcutContextMatches(scope, Qt::WidgetWithChildrenShortcut, sibling));
    // The context reaches downwards from the scope, so a parent is not covered by its child.
    QVERIFY(!shortcutContextMatches(child, Qt::WidgetWithChildrenShortcut, scope));
    QVERIFY(!shortcutContextMatches(scope, Qt::WidgetWithChildrenShortcut, inPopup));
    // The walk stops at a window boundary even when the proxy leads back to the scope's window.
    popup.setProperty("shortcutProxy", QVariant::fromValue<QObject*>(child));
    QVERIFY(!shortcutContextMatches(&main, Qt::WidgetWithChildrenShortcut, inPopup));
    // Asked about the popup itself, the proxy is resolved before the walk starts. That leads to
    // child, whose parent is the scope, so this matches although the case above does not.
    QVERIFY(shortcutContextMatches(scope, Qt::WidgetWithChildrenShortcut, &popup));
}

void TestKeyFunctions::virtualKeys_data()
{
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<int>("key");
    // Letters and digits have the same number as virtual key and as Qt key.
    QTest::newRow("A") << 0x41 << 0x41;
    QTest::newRow("Z") << 0x5A << 0x5A;
    QTest::newRow("digit 7") << 0x37 << 0x37;
    // Keypad digits become the ordinary digits: 0x65 is 5 above keypad 0 at 0x60, which gives
    // 0x35. Operators become their characters, so 0x6A gives 0x2A, the asterisk.
    QTest::newRow("numpad 5") << 0x65 << 0x35;
    QTest::newRow("numpad multiply") << 0x6A << 0x2A;
    QTest::newRow("numpad subtract") << 0x6D << 0x2D;
    // Function keys run in step on both sides: 0x87 is 23 above 0x70, and Key_F1 plus 23 is
    // Key_F24.
    QTest::newRow("F1") << 0x70 << int(Qt::Key_F1);
    QTest::newRow("F13") << 0x7C << int(Qt::Key_F13);
    QTest::newRow("F24") << 0x87 << int(Qt::Key_F24);
    // 0 is the answer for a code without a Qt key, and also for a number too large to be a virtual
    // key.
    QTest::newRow("0x0A") << 0x0A << 0;
    QTest::newRow("0xFF") << 0xFF << 0;
    QTest::newRow("out of range") << 0x1234 << 0;
    QTest::newRow("space") << 0x20 << int(Qt::Key_Space);
    QTest::newRow("return") << 0x0D << int(Qt::Key_Return);
    QTest::newRow("tab") << 0x09 << int(Qt::Key_Tab);
    QTest::newRow("escape") << 0x1B << int(Qt::Key_Escape);
    QTest::newRow("delete") << 0x2E << int(Qt::Key_Delete);
    // The left and right codes of a modifier end up as the same Qt key, so the side is lost in
    // translation.
    QTest::newRow("left shift") << 0xA0 << int(Qt::Key_Shift);
    QTest::newRow("control") << 0x11 << int(Qt::Key_Control);
    QTest::newRow("right alt") << 0xA5 << int(Qt::Key_Alt);
    QTest::newRow("right windows") << 0x5C << int(Qt::Key_Meta);
    // Punctuation gives the character typed without Shift on a US keyboard, such as 0x3B, the
    // semicolon.
    QTest::newRow("semicolon") << 0xBA << 0x3B;
    QTest::newRow("equals key") << 0xBB << 0x3D;
    QTest::newRow("comma") << 0xBC << 0x2C;
    QTest::newRow("left bracket") << 0xDB << 0x5B;
    QTest::newRow("apostrophe") << 0xDE << 0x27;
    QTest::newRow("clear") << 0xFE << int(Qt::Key_Clear);
    QTest::newRow("volume up") << 0xAF << int(Qt::Key_VolumeUp);
    QTest::newRow("media play") << 0xB3 << int(Qt::Key_MediaPlay);
    QTest::newRow("massyo") << 0x93 << int(Qt::Key_Massyo);
    QTest::newRow("page down") << 0x22 << int(Qt::Key_PageDown);
}

void TestKeyFunctions::virtualKeys()
{
    QFETCH(int, virtualKey);
    QFETCH(int, key);
    QCOMPARE(qtKeyFromVirtualKey(virtualKey, 0, 0), key);
    // Native modifiers never change the key.
    QCOMPARE(qtKeyFromVirtualKey(virtualKey, 0, 0x1 /* Shift */), key);
}

void TestKeyFunctions::modifierKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("modifier");
    QTest::newRow("shift") << int(Qt::Key_Shift) << true;
    QTest::newRow("control") << int(Qt::Key_Control) << true;
    QTest::newRow("meta") << int(Qt::Key_Meta) << true;
    QTest::newRow("alt") << int(Qt::Key_Alt) << true;
    // Caps Lock and AltGr do not count as modifiers here; the four keys above do.
    QTest::newRow("caps lock") << int(Qt::Key_CapsLock) << false;
    QTest::newRow("altgr") << int(Qt::Key_AltGr) << false;
    QTest::newRow("A") << int(Qt::Key_A) << false;
}

void TestKeyFunctions::modifierKeys()
{
    QFETCH(int, key);
    QFETCH(bool, modifier);
    QCOMPARE(isModifierKey(key), modifier);
}

void TestKeyFunctions::standardEditingKeys_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("editing");
    const int none = Qt::NoModifier;
    QTest::newRow("letter") << none << int(Qt::Key_A) << true;
    QTest::newRow("shift letter") << int(Qt::ShiftModifier) << int(Qt::Key_A) << true;
    // Windows reports AltGr as Ctrl+Alt, so a letter with both held is typed text. Alt alone, in
    // the last row, is not.
    QTest::newRow("altgr letter") << int(Qt::ControlModifier | Qt::AltModifier) << int(Qt::Key_Q) << true;
    // The keypad flag merely tells where the key sits and must not change the answer. The row with
    // Ctrl and the keypad flag checks the same for shortcuts.
    QTest::newRow("keypad digit") << int(Qt::KeypadModifier) << int(Qt::Key_5) << true;
    QTest::newRow("escape") << none << int(Qt::Key_Escape) << true;
    QTest::newRow("backspace") << none << int(Qt::Key_Backspace) << true;
    QTest::newRow("delete") << none << int(Qt::Key_Delete) << true;
    QTest::newRow("home") << none << int(Qt::Key_Home) << true;
    QTest::newRow("down") << int(Qt::ShiftModifier) << int(Qt::Key_Down) << true;
    QTest::newRow("select") << none << int(Qt::Key_Select) << true;
    // Having no modifier is not enough: Page Up and F2 are not editing keys.
    QTest::newRow("page up") << none << int(Qt::Key_PageUp) << false;
    QTest::newRow("F2") << none << int(Qt::Key_F2) << false;
    // Holding Ctrl switches to a different set of keys. Escape counts on its own but drops out
    // here, as K does below, while C, V, A, Z and the arrows stay in.
    QTest::newRow("ctrl escape") << int(Qt::ControlModifier) << int(Qt::Key_Escape) << false;
    QTest::newRow("ctrl c") << int(Qt::ControlModifier) << int(Qt::Key_C) << true;
    QTest::newRow("ctrl v") << int(Qt::ControlModifier) << int(Qt::Key_V) << true;
    QTest::newRow("ctrl a") << int(Qt::ControlModifier) << int(Qt::Key_A) << true;
    QTest::newRow("ctrl z") << int(Qt::ControlModifier) << int(Qt::Key_Z) << true;
    QTest::newRow("ctrl right") << int(Qt::ControlModifier) << int(Qt::Key_Right) << true;
    QTest::newRow("ctrl shift left") << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_Left) << true;
    QTest::newRow("ctrl keypad c") << int(Qt::ControlModifier | Qt::KeypadModifier) << int(Qt::Key_C) << true;
    QTest::newRow("ctrl k") << int(Qt::ControlModifier) << int(Qt::Key_K) << false;
    QTest::newRow("alt letter") << int(Qt::AltModifier) << int(Qt::Key_A) << false;
}

void TestKeyFunctions::standardEditingKeys()
{
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(bool, editing);
    QCOMPARE(isStandardEditingKey(Qt::KeyboardModifiers::fromInt(modifiers), key), editing);
}

void TestKeyFunctions::keyNames_data()
{
    QTest::addColumn<int>("combination");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("displayName");
    // A modifier without a key keeps its trailing plus in the text, while the display name drops
    // it. For Ctrl+S the display name is just Ctrl.
    QTest::newRow("ctrl") << int(Qt::ControlModifier) << "Ctrl+" << "Ctrl";
    QTest::newRow("shift") << int(Qt::ShiftModifier) << "Shift+" << "Shift";
    QTest::newRow("alt") << int(Qt::AltModifier) << "Alt+" << "Alt";
    // Joining a modifier and a key gives a QKeyCombination, so toCombined is needed to fit the int
    // column.
    QTest::newRow("ctrl s") << (Qt::ControlModifier | Qt::Key_S).toCombined() << "Ctrl+S" << "Ctrl";
    QTest::newRow("F5") << int(Qt::Key_F5) << "F5" << "F5";
}

void TestKeyFunctions::keyNames()
{
    QFETCH(int, combination);
    QFETCH(QString, text);
    QFETCH(QString, displayName);
    QCOMPARE(keyToString(combination), text);
    QCOMPARE(keyDisplayName(combination), displayName);
}

QTEST_MAIN(TestKeyFunctions)
#include "tst_KeyFunctions.moc"
