#include "helper_KitFixture.h"
#include "widgets/IconButton.h"
#include "widgets/PopupWidget.h"
#include "widgets/ToolbarButton.h"
#include "widgets/WidgetFader.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TestButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void iconPathReloadsOnlyOnChange();
    void iconSizeHint_data();
    void iconSizeHint();
    void clicksByPart_data();
    void clicksByPart();
    void pressAndReleaseOnDifferentParts();
    void checkedActionBecomesCurrent();
    void followsActionState();
    void toolTip_data();
    void toolTip();
    void textStandsInForMissingIcon();
    void externalPopupToggles();

private:
    Action* make(const QString& name, QKeySequence keys = QKeySequence())
    {
        return kit.make(name, keys.toString());
    }

    KitFixture kit;
    QWidget* window = nullptr;
};

void TestButtons::init()
{
    QVERIFY(kit.setUp());
    window = kit.window.get();
}

void TestButtons::cleanup()
{
    kit.tearDown();
}

void TestButtons::iconPathReloadsOnlyOnChange()
{
    IconButton button(QStringLiteral(":/yf/icons/check.svg"), window);
    button.resize(24, 24);
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    button.render(&image);
    button.setIconColor(0, Qt::red);
    button.setIconPath(QStringLiteral(":/yf/icons/check.svg"));
    // The override survives: the icon was not replaced.
    image.fill(Qt::transparent);
    button.render(&image);
    bool red = false;
    for (int y = 0; y < 24 && !red; ++y)
        for (int x = 0; x < 24 && !red; ++x)
            red = image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 50;
    QVERIFY(red);
    button.setIconPath(QStringLiteral(":/yf/icons/plus.svg"));
    QCOMPARE(button.iconPath(), QStringLiteral(":/yf/icons/plus.svg"));
}

void TestButtons::iconSizeHint_data()
{
    QTest::addColumn<int>("maxHeight");
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<bool>("square");
    QTest::addColumn<QSize>("hint");

    QTest::newRow("natural") << QWIDGETSIZE_MAX << 0 << true << QSize(24, 24);
    QTest::newRow("capped and square") << 16 << 0 << true << QSize(16, 16);
    QTest::newRow("capped, not square") << 16 << 0 << false << QSize(24, 16);
    QTest::newRow("minimum width, square keeps the smaller side") << QWIDGETSIZE_MAX << 36 << true << QSize(24, 24);
    QTest::newRow("minimum width, not square") << QWIDGETSIZE_MAX << 36 << false << QSize(36, 24);
}

void TestButtons::iconSizeHint()
{
    QFETCH(int, maxHeight);
    QFETCH(int, minWidth);
    QFETCH(bool, square);
    QFETCH(QSize, hint);
    IconButton button(QStringLiteral(":/yf/icons/check.svg"), nullptr);
    button.setMaximumHeight(maxHeight);
    button.setMinimumWidth(minWidth);
    button.setSquare(square);
    QCOMPARE(button.sizeHint(), hint);
}

void TestButtons::clicksByPart_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("part");
    QTest::addColumn<bool>("triggers");
    QTest::addColumn<bool>("opens");

    QTest::newRow("mode 2 main area") << 2 << 10 << 1 << true << false;
    QTest::newRow("mode 2 arrow area") << 2 << 52 << 2 << false << true;
    QTest::newRow("mode 2 arrow edge") << 2 << 45 << 2 << false << true;
    QTest::newRow("mode 1 main area") << 1 << 10 << 1 << false << true;
    QTest::newRow("mode 1 right edge") << 1 << 52 << 1 << false << true;
    QTest::newRow("mode 0") << 0 << 52 << 1 << false << true;
}

void TestButtons::clicksByPart()
{
    QFETCH(int, mode);
    QFETCH(int, x);
    QFETCH(int, part);
    QFETCH(bool, triggers);
    QFETCH(bool, opens);
    QList<Action*> actions{make("One"), make("Two"), make("Three")};
    auto* frame = new QWidget(window);
    frame->setGeometry(0, 200, 400, 60);
    frame->show();
    auto* button = new ToolbarButton(frame, actions, mode, nullptr);
    button->setGeometry(10, 10, 60, 36);
    button->show();
    QVERIFY(button->popup());
    QCOMPARE(button->popup()->parentWidget(), window);
    QSignalSpy triggered(actions.first(), &QAction::triggered);

    QCOMPARE(button->hitPart(QPoint(x, 10)), part);
    QCOMPARE(button->hitPart(QPoint(70, 10)), 0);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(x, 10));
    QCOMPARE(triggered.size(), triggers ? 1 : 0);
    QCOMPARE(button->popup()->isVisible(), opens);
}

void TestButtons::pressAndReleaseOnDifferentParts()
{
    QList<Action*> actions{make("One"), make("Two")};
    ToolbarButton button(window, actions, 2, nullptr);
    button.setGeometry(10, 10, 60, 36);
    button.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(button.isDown());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(55, 10));
    QVERIFY(!button.isDown());
    QCOMPARE(clicked.size(), 0);
    QTest::mouseClick(&button, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(clicked.size(), 0);
}

void TestButtons::checkedActionBecomesCurrent()
{
    Action* pen = make("Pen", QKeySequence(QStringLiteral("P")));
    Action* eraser = make("Eraser", QKeySequence(QStringLiteral("E")));
    eraser->setIconPath(QStringLiteral(":/yf/icons/minus.svg"));
    pen->setCheckable(true);
    eraser->setCheckable(true);
    ToolbarButton button(window, QList<Action*>{pen, eraser}, 2, nullptr);
    QCOMPARE(button.currentAction(), pen);
    eraser->setChecked(true);
    QCOMPARE(button.currentAction(), eraser);
    QCOMPARE(button.iconPath(), QStringLiteral(":/yf/icons/minus.svg"));
    QVERIFY(button.toolTip().startsWith(QStringLiteral("<b>Eraser</b>")));
    QVERIFY(button.isChecked());
    button.setCurrentAction(pen);
    QCOMPARE(button.currentAction(), pen);
    QAction stranger;
    button.setCurrentAction(&stranger);
    QCOMPARE(button.currentAction(), pen);
    delete pen;
    QCOMPARE(button.currentAction(), eraser);
    QCOMPARE(button.actions().size(), 1);
}

void TestButtons::followsActionState()
{
    Action* action = make("Lock");
    action->setCheckable(true);
    ToolbarButton button(window, action);
    button.show();
    action->setChecked(true);
    QVERIFY(button.isChecked());
    action->setEnabled(false);
    QVERIFY(!button.isEnabled());
    action->setVisible(false);
    QVERIFY(button.isHidden());
    action->setVisible(true);
    QVERIFY(!button.isHidden());
    button.setForceHidden(true);
    action->setVisible(false);
    action->setVisible(true);
    QVERIFY(button.isHidden());
    button.setForceHidden(false);
    QVERIFY(!button.isHidden());
}

void TestButtons::toolTip_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tip");

    QTest::newRow("title only") << "" << "" << "" << "<b>Undo</b>";
    QTest::newRow("binding") << "Ctrl+Z" << "" << "" << "<b>Undo</b><br>(Ctrl+Z)";
    QTest::newRow("help") << "" << "Reverts the last change." << ""
                          << "<b>Undo</b><p>Reverts the last change.</p>";
    QTest::newRow("own title") << "Ctrl+Z" << "" << "Undo last change" << "<b>Undo last change</b><br>(Ctrl+Z)";
}

void TestButtons::toolTip()
{
    QFETCH(QString, keys);
    QFETCH(QString, help);
    QFETCH(QString, title);
    QFETCH(QString, tip);
    Action* action = make("Undo", QKeySequence(keys));
    if (!help.isEmpty())
        action->setHelpText(TrString(QStringLiteral("Action"), help));
    if (!title.isEmpty())
        action->setToolTipTitle(TrString(QStringLiteral("Action"), title));
    ToolbarButton button(window, action);
    button.refresh();
    QCOMPARE(button.toolTip(), tip);
    QCOMPARE(button.text(), QStringLiteral("Undo"));
}

void TestButtons::textStandsInForMissingIcon()
{
    Action* action = make("A very long action text");
    action->setIconPath(QString());
    ToolbarButton button(window, action);
    button.setStyleSheet(QStringLiteral("ToolbarButton { border: none; background: transparent; }"));
    button.setProperty("padding", 4);
    button.setGeometry(0, 0, 36, 36);
    button.show();
    QImage image(36, 36, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    button.render(&image);
    // Shrunk to fit inside the padding, the whole text is drawn and the edges stay free.
    int inked = 0;
    int left = 36;
    int right = -1;
    for (int y = 0; y < 36; ++y) {
        for (int x = 0; x < 36; ++x) {
            if (image.pixelColor(x, y).alpha() > 0) {
                ++inked;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    QVERIFY(inked > 0);
    QVERIFY2(left >= 3 && right <= 32, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
    QVERIFY(right - left > 20);
}

void TestButtons::externalPopupToggles()
{
    Action* more = make("More");
    auto* popup = new PopupWidget(window, nullptr);
    popup->setFadeDuration(1);
    auto* frame = new QWidget(window);
    frame->setGeometry(100, 100, 200, 50);
    frame->show();
    ToolbarButton button(frame, more, popup);
    button.setGeometry(0, 0, 36, 36);
    button.show();
    QSignalSpy triggered(more, &QAction::triggered);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(triggered.size(), 1);
    QVERIFY(popup->isVisible());
    QTest::mouseClick(&button, Qt::LeftButton);
    QTRY_VERIFY(popup->isHidden());
    QCOMPARE(triggered.size(), 2);
}

QTEST_MAIN(TestButtons)
#include "tst_buttons.moc"
