/*
 * Checks how a toolbar splits its buttons between the visible row and the overflow area, and how
 * it places itself, fades and builds its row late. The fixture is set up before each test and torn
 * down after it, so no toolbar carries over. Apart from the late-build test, each test takes its
 * toolbar from makeToolbar, whose fixed sizes turn the expected widths into plain sums. A test
 * then either passes a content width straight to updateOverflow, or resizes the parent and waits
 * for the toolbar to react through events. The outcome is read back from toolbarItems, mostly
 * through rowCount and overflowCount.
 */
#include "helper_KitFixture.h"
#include "widgets/FlowLayout.h"
#include "widgets/PopupWidget.h"
#include "widgets/Toolbar.h"
#include "widgets/ToolbarButton.h"
#include "widgets/ToolbarFrame.h"
#include "widgets/WidgetFader.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QtTest>

#include <memory>

class TestToolbar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void overflow_data();
    void overflow();
    void overflowFollowsParentWidth_data();
    void overflowFollowsParentWidth();
    void maxVisibleButtons();
    void separatorsNeverEndTheRow();
    void reversePlacement();
    void alignment_data();
    void alignment();
    void withoutAlignmentKeepsItsPlace();
    void placedByARectangleTakesItsTopLeft_data();
    void placedByARectangleTakesItsTopLeft();
    void hiddenButtonRedistributes();
    void inLayoutOnlyRedistributes();
    void fadeMode();
    void rowBuiltOnFirstNeed_data();
    void rowBuiltOnFirstNeed();

private:
    Toolbar* makeToolbar(int buttons, QWidget* parent = nullptr);
    int rowCount(Toolbar* toolbar) const;
    int overflowCount(Toolbar* toolbar) const;

    KitFixture kit;
    // Borrowed from the fixture and set again by init before each test; it must not be deleted
    // here.
    QWidget* window = nullptr;
};

void TestToolbar::init()
{
    // On failure QVERIFY leaves init at once and Qt Test skips the test function, so no test runs
    // with a window left over from an earlier one.
    QVERIFY(kit.setUp());
    window = kit.window.get();
}

void TestToolbar::cleanup()
{
    kit.tearDown();
}

// Buttons 24 pixels wide, 10 apart and from the edges; the "More" button, capped at 5 pixels,
// takes 5 + 1 (its separator) + 10 of the row.
Toolbar* TestToolbar::makeToolbar(int buttons, QWidget* parent)
{
    auto* toolbar = new Toolbar(parent ? parent : window, nullptr);
    toolbar->setButtonsMargin(10);
    toolbar->setButtonsSpacing(10);
    // The cap keeps the width of this button independent of style and font; without it the pixel
    // sums in the data tables would not hold.
    toolbar->overflowMoreButton()->setMaximumWidth(5);
    for (int i = 0; i < buttons; ++i) {
        toolbar->addAction(kit.make(QStringLiteral("Button %1").arg(i)));
    }
    return toolbar;
}

// Counts the buttons showing in the row; items of kind 1 are separators and are left out. isHidden
// looks at the widget's own state, while isVisible is also false under a hidden parent, so the
// count works on a toolbar that has not been shown.
int TestToolbar::rowCount(Toolbar* toolbar) const
{
    int count = 0;
    for (const ToolbarItem& item : toolbar->toolbarItems())
        count += !item.inOverflow && !item.widget->isHidden() && item.kind != 1 ? 1 : 0;
    return count;
}

namespace {
// Finds the overflow's flow layout by searching the frames at any depth below the overflow area.
// It has to be there even when nothing has overflowed, because overflow() then expects its count
// to be 0.
FlowLayout* overflowLayoutOf(Toolbar* toolbar)
{
    const QList<QFrame*> frames = toolbar->overflowArea()->findChildren<QFrame*>();
    for (QFrame* frame : frames) {
        if (auto* layout = dynamic_cast<FlowLayout*>(frame->layout()))
            return layout;
    }
    return nullptr;
}
}

// Unlike rowCount, this also counts hidden buttons, since it asks only which side an item was
// assigned to.
int TestToolbar::overflowCount(Toolbar* toolbar) const
{
    int count = 0;
    for (const ToolbarItem& item : toolbar->toolbarItems())
        count += item.inOverflow && item.kind != 1 ? 1 : 0;
    return count;
}

void TestToolbar::overflow_data()
{
    // The widths are applied one after another to the same toolbar and just the state after the
    // last one is checked. Rows with several widths therefore show that the split does not depend
    // on what came before: 20 then 159 ends like 159 alone.
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("overflow");

    // Three buttons need 92 pixels between the margins, five 160.
    QTest::newRow("3 all fit") << 3 << QList<int>{92} << 3 << 0;
    // Two buttons would still fit beside the "More" button: 2 × (24 + 10) + 16 = 84, within 91.
    // The expected row is nevertheless one button, so a shortage of width sends at least two to
    // the overflow. The same holds at 159, where four would need 152 but three are expected.
    QTest::newRow("3 one short: last two overflow") << 3 << QList<int>{91} << 1 << 2;
    QTest::newRow("3 two overflow") << 3 << QList<int>{60} << 1 << 2;
    QTest::newRow("3 none fits") << 3 << QList<int>{20} << 0 << 3;
    QTest::newRow("5 all fit") << 5 << QList<int>{160} << 5 << 0;
    QTest::newRow("5 one short") << 5 << QList<int>{159} << 3 << 2;
    // Two buttons need 84 with the "More" button and three need 3 × 34 + 16 = 118, so 100 leaves
    // two in the row.
    QTest::newRow("5 three overflow") << 5 << QList<int>{100} << 2 << 3;
    QTest::newRow("5 shrinking") << 5 << QList<int>{160, 159, 100, 20} << 0 << 5;
    QTest::newRow("5 shrinking and back") << 5 << QList<int>{20, 100, 159, 160} << 5 << 0;
    QTest::newRow("5 back part way") << 5 << QList<int>{20, 159} << 3 << 2;
}

void TestToolbar::overflow()
{
    QFETCH(int, buttons);
    QFETCH(QList<int>, widths);
    QFETCH(int, row);
    QFETCH(int, overflow);
    Toolbar* toolbar = makeToolbar(buttons);
    for (int width : widths)
        toolbar->updateOverflow(width);
    QCOMPARE(rowCount(toolbar), row);
    QCOMPARE(overflowCount(toolbar), overflow);
    QCOMPARE(toolbar->overflowMoreButton()->isHidden(), overflow == 0);
    // The separator stands between the row and the "More" button, so it also goes when the row is
    // empty and there is nothing to divide, as at width 20.
    QCOMPARE(toolbar->overflowSeparator()->isHidden(), overflow == 0 || row == 0);

    // The overflow holds the last buttons, in their order.
    FlowLayout* layout = overflowLayoutOf(toolbar);
    QWidget* area = layout->parentWidget();
    QCOMPARE(layout->count(), overflow);
    for (int i = 0; i < overflow; ++i)
        QCOMPARE(layout->itemAt(i)->widget(), toolbar->toolbarItems().at(buttons - overflow + i).widget);
    // Overflowed buttons are moved to another parent, not just hidden. With 5 buttons and 2 in the
    // overflow, items 3 and 4 must be children of the area and items 0 to 2 must not.
    for (int i = 0; i < buttons; ++i)
        QCOMPARE(toolbar->toolbarItems().at(i).widget->parentWidget() == area, i >= buttons - overflow);
}

void TestToolbar::overflowFollowsParentWidth_data()
{
    QTest::addColumn<int>("parentWidth");
    QTest::addColumn<int>("row");

    // 10 pixels of padding on each side of the parent, 10 of margin inside the toolbar.
    QTest::newRow("wide") << 400 << 5;
    // 200 less 20 of padding and 20 of margin leaves 160, just what five buttons need; 199 leaves
    // 159, the "one short" case of overflow_data. 150 leaves 110, below the 118 that three buttons
    // would take.
    QTest::newRow("exact") << 200 << 5;
    QTest::newRow("one short") << 199 << 3;
    QTest::newRow("narrow") << 150 << 2;
    QTest::newRow("wide again") << 400 << 5;
}

void TestToolbar::overflowFollowsParentWidth()
{
    QFETCH(int, parentWidth);
    QFETCH(int, row);
    window->resize(parentWidth, 300);
    Toolbar* toolbar = makeToolbar(5);
    toolbar->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    toolbar->show();
    // Nothing calls updateOverflow here: the toolbar has to work out the width from its parent,
    // and the macro keeps processing events until it has.
    QTRY_COMPARE(rowCount(toolbar), row);
    QCOMPARE(overflowCount(toolbar), 5 - row);
    QVERIFY(toolbar->geometry().width() <= parentWidth);
}

void TestToolbar::maxVisibleButtons()
{
    Toolbar* toolbar = makeToolbar(3);
    toolbar->setMaxVisibleButtons(2);
    // Two buttons and the "More" button with its separator.
    QCOMPARE(toolbar->computeSize(true).width(), 20 + 24 + 10 + 24 + 5 + 1 + 20);
    // updateOverflow takes the width between the margins, hence the 20 taken off, leaving 84. With
    // the limit of two set, a single button in the overflow is expected, unlike in the rows of
    // overflow_data that are one pixel short.
    toolbar->updateOverflow(toolbar->computeSize(true).width() - 20);
    QCOMPARE(rowCount(toolbar), 2);
    QCOMPARE(overflowCount(toolbar), 1);
    QVERIFY(!toolbar->overflowMoreButton()->isHidden());
}

void TestToolbar::separatorsNeverEndTheRow()
{
    Toolbar* toolbar = makeToolbar(2);
    QWidget* first = toolbar->addSeparator();
    QWidget* second = toolbar->addSeparator();
    Action* action = kit.make(QStringLiteral("Last"));
    toolbar->addAction(action);
    // The same action goes in a second time, which is why the wide row is expected to count four
    // buttons and not three.
    toolbar->addActions({action}, 1);

    // Two separators in a row never both show.
    toolbar->updateOverflow(1000);
    QVERIFY(first->isVisible() || !second->isVisible());
    QVERIFY(first->isHidden() || second->isHidden());
    // Narrowed to the first two buttons and a separator, that separator does not end the row.
    toolbar->updateOverflow(94);
    QCOMPARE(rowCount(toolbar), 2);
    QVERIFY(first->isHidden());
    QVERIFY(second->isHidden());
    // Wide again, one separator is back between the groups.
    toolbar->updateOverflow(1000);
    QCOMPARE(rowCount(toolbar), 4);
    QVERIFY(first->isHidden() != second->isHidden());
}

void TestToolbar::reversePlacement()
{
    Toolbar* toolbar = makeToolbar(5);
    toolbar->setOverflowPosition(2);
    auto* layout = static_cast<QBoxLayout*>(toolbar->buttonsFrame()->layout());
    // Position 2 puts the "More" button at the front of the layout, and position 1, set at the end
    // of this test, puts it at the back.
    QCOMPARE(layout->itemAt(0)->widget(), toolbar->overflowMoreButton());
    toolbar->updateOverflow(100);
    QCOMPARE(rowCount(toolbar), 2);
    // The first buttons go, the last stay.
    QVERIFY(toolbar->toolbarItems().at(0).inOverflow);
    QVERIFY(!toolbar->toolbarItems().at(4).inOverflow);
    toolbar->updateOverflow(160);
    QCOMPARE(rowCount(toolbar), 5);
    // Returning buttons must go back in item order and not in the order they came out of the
    // overflow. In this placement the buttons start at layout index 3, behind the "More" button at
    // index 0.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(layout->itemAt(3 + i)->widget(), toolbar->toolbarItems().at(i).widget);
    toolbar->setOverflowPosition(1);
    QCOMPARE(layout->itemAt(layout->count() - 1)->widget(), toolbar->overflowMoreButton());
}

void TestToolbar::alignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QPoint>("contentTopLeft");

    // Three buttons make a row of 112 x 44 in a 400 x 300 parent, moved by (-5, -7).
    QTest::newRow("bottom right") << int(Qt::AlignRight | Qt::AlignBottom) << QPoint(400 - 112 - 5, 300 - 44 - 7);
    QTest::newRow("top left") << int(Qt::AlignLeft | Qt::AlignTop) << QPoint(-5, -7);
    // QRect::center rounds down, so a 400 x 300 parent has its centre at (199, 149). Half the row
    // and the offset come off that, giving (138, 120).
    QTest::newRow("centred") << int(Qt::AlignCenter) << QPoint(199 - 56 - 5, 149 - 22 - 7);
}

void TestToolbar::alignment()
{
    QFETCH(int, alignment);
    QFETCH(QPoint, contentTopLeft);
    Toolbar* toolbar = makeToolbar(3);
    toolbar->setProperty("xOffset", -5);
    toolbar->setProperty("yOffset", -7);
    toolbar->setAlignment(Qt::Alignment(alignment));
    QCOMPARE(toolbar->computeSize(true), QSize(112, 44));
    toolbar->show();
    // The widget is larger than its content by 10 pixels of padding on each side, so the geometry
    // is 132 x 64. The offsets are applied as they are, even where they push the row past the
    // parent's edge, as in "top left".
    QCOMPARE(toolbar->geometry(), QRect(contentTopLeft, QSize(112, 44)).adjusted(-10, -10, 10, 10));
}

void TestToolbar::withoutAlignmentKeepsItsPlace()
{
    Toolbar* toolbar = makeToolbar(3);
    // The 10 x 10 size is replaced by the computed one. Only x lies outside the parent, so -50
    // becomes 0 while y stays 100, and the content starts 10 further in, at (10, 110).
    toolbar->setGeometry(-50, 100, 10, 10);
    toolbar->show();
    // Pulled inside by the padding, then it stays put through later updates.
    QCOMPARE(toolbar->geometry(), QRect(10, 110, 112, 44).adjusted(-10, -10, 10, 10));
    for (int i = 0; i < 3; ++i) {
        window->resize(400 + i, 300);
        QCoreApplication::processEvents();
    }
    QCOMPARE(toolbar->geometry(), QRect(10, 110, 112, 44).adjusted(-10, -10, 10, 10));
}

void TestToolbar::placedByARectangleTakesItsTopLeft_data()
{
    QTest::addColumn<bool>("equalToItsOwn");
    QTest::newRow("another rectangle") << false;
    QTest::newRow("its own geometry") << true;
}

void TestToolbar::placedByARectangleTakesItsTopLeft()
{
    // A caller placing the row by a rectangle gets it there, whether or not the rectangle
    // happens to equal the toolbar's current geometry.
    QFETCH(bool, equalToItsOwn);
    Toolbar* toolbar = makeToolbar(3);
    toolbar->setGeometry(60, 80, 132, 64);
    toolbar->show();
    QCoreApplication::processEvents();
    const QRect wanted = equalToItsOwn ? toolbar->geometry() : QRect(100, 120, 132, 64);
    // The corner of the rectangle is where the content goes, not the padded widget: for (100, 120)
    // the result starts at (90, 110). Passing the toolbar's own geometry must not be taken as a
    // request to stay put.
    QCOMPARE(toolbar->calculateGeometry(wanted), QRect(wanted.topLeft(), QSize(112, 44)).adjusted(-10, -10, 10, 10));
}

void TestToolbar::hiddenButtonRedistributes()
{
    window->resize(199, 300);
    Toolbar* toolbar = makeToolbar(5);
    toolbar->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    toolbar->show();
    QTRY_COMPARE(rowCount(toolbar), 3);
    // A parent of 199 leaves 159 for the row, which holds three of five buttons. With one hidden
    // the other four need 4 × 24 + 3 × 10 = 126, so the overflow empties, and hiding the widget
    // has to be enough to set this off.
    toolbar->toolbarItems().at(0).widget->hide();
    QTRY_COMPARE(overflowCount(toolbar), 0);
    QCOMPARE(rowCount(toolbar), 4);
}

void TestToolbar::inLayoutOnlyRedistributes()
{
    QWidget holder;
    auto* layout = new QVBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    Toolbar* toolbar = makeToolbar(5, &holder);
    toolbar->setInLayout(true);
    layout->addWidget(toolbar);
    holder.resize(400, 100);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    const QRect placed = toolbar->geometry();
    // Inside a layout the layout owns the position, so the toolbar answers with a null rectangle
    // instead of one of its own.
    QCOMPARE(toolbar->calculateGeometry(placed), QRect());
    // Only the margins come off here, not the padding: 120 - 20 = 100, which holds two buttons.
    holder.resize(100 + 20, 100);
    QTRY_COMPARE(toolbar->width(), 120);
    QCOMPARE(rowCount(toolbar), 2);
    QCOMPARE(toolbar->geometry().topLeft(), placed.topLeft());
    holder.resize(400, 100);
    QTRY_COMPARE(rowCount(toolbar), 5);
}

void TestToolbar::fadeMode()
{
    Toolbar* toolbar = makeToolbar(1);
    toolbar->setFadeMode(Toolbar::OnIdle);
    QCOMPARE(toolbar->widgetFader()->flags(),
             int(WidgetFader::ApplicationEvents | WidgetFader::ApplicationState | WidgetFader::WindowEvents));
    toolbar->show();
    // Emitting the signal by hand makes the application look inactive without taking the focus
    // away for real.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(toolbar->widgetFader()->isFading());
    // The key goes to the window and not to the toolbar, so this shows that input elsewhere in the
    // application ends the fading too.
    QTest::keyClick(window, Qt::Key_A);
    QVERIFY(!toolbar->widgetFader()->isFading());
    QVERIFY(toolbar->isVisible());
    toolbar->setFadeMode(Toolbar::None);
    QCOMPARE(toolbar->widgetFader()->flags(), 0);
}

namespace {
// A toolbar that adds its two buttons only when its row is first needed, and counts the builds.
class LateRowToolbar : public Toolbar
{
public:
    LateRowToolbar(QWidget* parent, Action* first, Action* second)
        : Toolbar(parent, nullptr)
        , first(first)
        , second(second)
    {
        // An explicitly hidden child stays hidden when its parent is shown, so the window can
        // appear without the row being needed.
        hide();
    }

    int builds = 0;

protected:
    void buildRow() override
    {
        ++builds;
        addAction(first);
        addSeparator();
        addAction(second);
    }

private:
    Action* first;
    Action* second;
};
}

void TestToolbar::rowBuiltOnFirstNeed_data()
{
    QTest::addColumn<QString>("need");
    QTest::newRow("shown") << QStringLiteral("show");
    QTest::newRow("made visible") << QStringLiteral("setVisible");
    QTest::newRow("items asked") << QStringLiteral("items");
    QTest::newRow("asked directly") << QStringLiteral("ensure");
}

void TestToolbar::rowBuiltOnFirstNeed()
{
    QFETCH(QString, need);
    Action* first = kit.make(QStringLiteral("First"));
    Action* second = kit.make(QStringLiteral("Second"));
    auto* toolbar = new LateRowToolbar(window, first, second);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Hidden and never needed: nothing of the row exists, not even its "More" button, and hiding
    // again builds nothing.
    toolbar->hide();
    QCOMPARE(toolbar->builds, 0);
    // The buttons are looked up as children because asking toolbarItems would itself build the
    // row.
    QCOMPARE(toolbar->buttonsFrame()->findChildren<ToolbarButton*>().size(), 0);

    // Each data row triggers the build in one way only; a name not matched here falls through to
    // ensureRow.
    if (need == QLatin1String("show"))
        toolbar->show();
    else if (need == QLatin1String("setVisible"))
        toolbar->setVisible(true);
    else if (need == QLatin1String("items"))
        QCOMPARE(toolbar->toolbarItems().size(), 3);
    else
        toolbar->ensureRow();
    QCOMPARE(toolbar->builds, 1);

    // Needed again and again, it is built once.
    for (int i = 0; i < 2; ++i) {
        toolbar->show();
        toolbar->hide();
        toolbar->ensureRow();
    }
    QCOMPARE(toolbar->builds, 1);
    QCOMPARE(toolbar->toolbarItems().size(), 3);
    QStringList names;
    for (const ToolbarItem& item : toolbar->toolbarItems())
        names << (item.kind == 1 ? QStringLiteral("|") : item.widget->objectName());
    QCOMPARE(names, (QStringList{QStringLiteral("First"), QStringLiteral("|"), QStringLiteral("Second")}));
    toolbar->show();
    QCOMPARE(rowCount(toolbar), 2);
}

QTEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
