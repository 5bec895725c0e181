#include "platform/NativeWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtTest>

// Runs with a scale factor of 2, so that logical and device pixels differ.
class TestNativeWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conversionAboutTheScreenOrigin_data();
    void conversionAboutTheScreenOrigin();
    void modesChangeFlagsOfTheSameWindow();
};

void TestNativeWindow::conversionAboutTheScreenOrigin_data()
{
    QTest::addColumn<QRect>("logical");
    QTest::addColumn<QRect>("device");
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint o = screen->geometry().topLeft();
    QTest::newRow("origin") << QRect(o, QSize(10, 20)) << QRect(o, QSize(20, 40));
    QTest::newRow("inside") << QRect(o + QPoint(100, 50), QSize(300, 200))
                            << QRect(o + QPoint(200, 100), QSize(600, 400));
    QTest::newRow("left of the origin") << QRect(o - QPoint(30, 0), QSize(1, 1)) << QRect(o - QPoint(60, 0), QSize(2, 2));
}

void TestNativeWindow::conversionAboutTheScreenOrigin()
{
    QFETCH(QRect, logical);
    QFETCH(QRect, device);
    QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(NativeWindow::scaleFactor(screen), 2.0);
    QCOMPARE(NativeWindow::toNative(logical, screen), device);
    QCOMPARE(NativeWindow::fromNative(device, screen), logical);
    QCOMPARE(NativeWindow::scaleFactor(nullptr), 1.0);
    QCOMPARE(NativeWindow::toNative(logical, nullptr), logical);
}

void TestNativeWindow::modesChangeFlagsOfTheSameWindow()
{
    QWindow window;
    window.resize(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const WId id = window.winId();
    NativeWindow::setTopmost(&window, true);
    QVERIFY(NativeWindow::isTopmost(&window));
    NativeWindow::setOnBottom(&window, true);
    QVERIFY(NativeWindow::isOnBottom(&window));
    QVERIFY(!NativeWindow::isTopmost(&window));
    NativeWindow::setClickThrough(&window, true);
    QVERIFY(NativeWindow::isClickThrough(&window));
    NativeWindow::setOnBottom(&window, false);
    NativeWindow::setClickThrough(&window, false);
    QVERIFY(!NativeWindow::isOnBottom(&window));
    QVERIFY(!NativeWindow::isClickThrough(&window));
    QCOMPARE(window.winId(), id);
    QVERIFY(window.isVisible());
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QGuiApplication app(argc, argv);
    TestNativeWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_NativeWindow.moc"
