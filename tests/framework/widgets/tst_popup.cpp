#include "widgets/PopupArrow.h"
#include "widgets/PopupContentFrame.h"
#include "widgets/PopupMenu.h"
#include "widgets/PopupMenuContent.h"
#include "widgets/PopupWidget.h"
#include "widgets/WidgetFader.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(QRect)

class TestPopup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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

private:
    PopupWidget* makePopup(QWidget* parent, QSize content);

    std::unique_ptr<QWidget> window;
};

void TestPopup::init()
{
    window = std::make_unique<QWidget>();
    window->resize(400, 300);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestPopup::cleanup()
{
    window.reset();
}

PopupWidget* TestPopup::makePopup(QWidget* parent, QSize content)
{
    auto* popup = new PopupWidget(parent, nullptr);
    popup->content()->layout()->setContentsMargins(0, 0, 0, 0);
    auto* inside = new QWidget;
    inside->setFixedSize(content);
    popup->addWidget(inside);
    popup->setFadeDuration(10);
    return popup;
}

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
    QTest::newRow("room below") << parent << QPoint(200, 140) << QRect(180, 130, 40, 20) << 1 << 0 << 1
                                << QRect(150, 149, 100, 65) << 0 << QSize();
    QTest::newRow("room above") << parent << QPoint(200, 140) << QRect(180, 130, 40, 20) << 0 << 0 << 0
                                << QRect(150, 65, 100, 65) << 0 << QSize();
    QTest::newRow("toolbar at the bottom opens above") << parent << QPoint(200, 270) << QRect(180, 260, 40, 20) << 1
                                                       << 0 << 0 << QRect(150, 195, 100, 65) << 0 << QSize();
    QTest::newRow("right edge falls back to the left side") << parent << QPoint(380, 150) << QRect(370, 10, 20, 280)
                                                            << 3 << 0 << 2 << QRect(255, 125, 115, 50) << 0 << QSize();
    QTest::newRow("no room on the right, nearest side below") << parent << QPoint(380, 140) << QRect(370, 130, 20, 20)
                                                               << 3 << 0 << 1 << QRect(290, 149, 100, 65) << 40
                                                               << QSize();
    QTest::newRow("slides right, arrow stays on the anchor") << parent << QPoint(20, 140) << QRect(0, 130, 40, 20)
                                                             << 1 << 0 << 1 << QRect(10, 149, 100, 65) << -40
                                                             << QSize();
    QTest::newRow("slides left") << parent << QPoint(380, 140) << QRect(360, 130, 40, 20) << 1 << 0 << 1
                                 << QRect(290, 149, 100, 65) << 40 << QSize();
    // With rounded corners the arrow may not come that close to the end: the next side is taken.
    QTest::newRow("corner radius stops the slide") << parent << QPoint(20, 140) << QRect(0, 130, 40, 20) << 1 << 8
                                                   << 3 << QRect(39, 115, 115, 50) << 0 << QSize();
    QTest::newRow("left side slides down") << parent << QPoint(300, 20) << QRect(290, 0, 20, 40) << 2 << 0 << 2
                                           << QRect(175, 10, 115, 50) << -15 << QSize();
    QTest::newRow("nothing fits, largest area shrinks") << QSize(120, 80) << QPoint(60, 40) << QRect(50, 30, 20, 20)
                                                        << 1 << 0 << 1 << QRect(10, 49, 100, 21) << 0 << QSize(100, 6);
}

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

    window->resize(parentSize);
    PopupWidget* popup = makePopup(window.get(), QSize(100, 50));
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
    QCOMPARE(popup->content()->sizeHint(), forced.isValid() ? forced : QSize(100, 50));
    delete popup;
}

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

    auto* popup = new PopupWidget(window.get(), target);
    popup->setFadeDuration(10);
    auto* inside = new QPushButton(QStringLiteral("Inside"));
    popup->addWidget(inside);
    popup->showFor(target, target, 1);
    QVERIFY(popup->isVisible());

    if (how == QLatin1String("margin")) {
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(3, 3));
    } else if (how == QLatin1String("inside")) {
        QTest::mouseClick(inside, Qt::LeftButton);
    } else if (how == QLatin1String("escape press")) {
        QTest::keyPress(popup, Qt::Key_Escape);
    } else if (how == QLatin1String("escape release")) {
        QTest::keyPress(popup, Qt::Key_Escape);
        QTest::keyRelease(popup, Qt::Key_Escape);
    } else if (how == QLatin1String("shift escape")) {
        QTest::keyRelease(popup, Qt::Key_Escape, Qt::ShiftModifier);
    } else if (how == QLatin1String("deactivate")) {
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(popup, &deactivate);
    } else if (how == QLatin1String("hide target")) {
        target->hide();
    } else if (how == QLatin1String("focus")) {
        popup->setFocus();
        other->setFocus();
        Q_EMIT qApp->focusChanged(popup, other);
    }
    if (closed) {
        QTRY_VERIFY(popup->isHidden());
    } else {
        QTest::qWait(40);
        QVERIFY(popup->isVisible());
    }
}

void TestPopup::showForToggles()
{
    auto* button = new QPushButton(window.get());
    button->setGeometry(180, 100, 40, 20);
    button->show();
    PopupWidget* popup = makePopup(window.get(), QSize(50, 30));
    popup->setFadeDuration(100000);
    // Closing a closed popup starts nothing that would swallow the next opening.
    popup->fadeOut();
    QVERIFY(!popup->widgetFader()->isFading());
    popup->showFor(button, button, 1);
    QVERIFY(popup->isVisible());
    QVERIFY(!popup->widgetFader()->isFading());
    // A second call closes it; a call while it fades out is ignored.
    popup->showFor(button, button, 1);
    QVERIFY(popup->widgetFader()->isFading());
    popup->showFor(button, button, 1);
    QVERIFY(popup->widgetFader()->isFading());
    popup->widgetFader()->setFadeDuration(1);
    QTRY_VERIFY(popup->isHidden());
    popup->showFor(button, button, 1);
    QVERIFY(popup->isVisible());
}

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

    auto* second = new PopupWidget(window.get(), opener);
    second->setFadeDuration(10);
    auto* field = new QPushButton(QStringLiteral("Field"));
    second->addWidget(field);
    second->showFor(opener, opener, 3);
    field->setFocus();
    Q_EMIT qApp->focusChanged(opener, field);
    QTest::qWait(40);
    QVERIFY(first->isVisible());
    QVERIFY(second->isVisible());
}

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
    menu.addAction(&disabled);
    menu.addAction(&hidden);
    menu.addAction(&enabled);
    QSignalSpy triggeredEnabled(&enabled, &QAction::triggered);
    QSignalSpy triggeredDisabled(&disabled, &QAction::triggered);
    menu.showFor(button, button, 1);
    PopupMenuContent* content = menu.menuContent();
    QVERIFY(content->itemRect(&hidden).isNull());
    QCOMPARE(content->itemRect(&enabled).top(), content->itemRect(&disabled).bottom() + 1);
    QCOMPARE(content->actionAt(content->itemRect(&enabled).center()), &enabled);

    QTest::mouseClick(content, Qt::LeftButton, {}, content->itemRect(&disabled).center());
    QTest::qWait(40);
    QVERIFY(menu.isVisible());
    QCOMPARE(triggeredDisabled.size(), 0);

    QTest::mouseClick(content, Qt::LeftButton, {}, content->itemRect(&enabled).center());
    QCOMPARE(triggeredEnabled.size(), 1);
    QTRY_VERIFY(menu.isHidden());
    QCOMPARE(triggeredEnabled.size(), 1);
}

QTEST_MAIN(TestPopup)
#include "tst_popup.moc"
