#include "widgets/FlowLayout.h"
#include "widgets/ScrollArea.h"
#include "widgets/TruncatedLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

namespace {
// A widget that asks for a size but may be given less.
class Hinted : public QWidget
{
public:
    Hinted(QWidget* parent, QSize hint)
        : QWidget(parent)
        , hint(hint)
    {
    }
    QSize sizeHint() const override { return hint; }
    QSize hint;
};

QWidget* fixed(QWidget* parent, int width, int height = 20)
{
    return new Hinted(parent, QSize(width, height));
}
}

class TestLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void flowRows_data();
    void flowRows();
    void flowHeightForWidth();
    void flowSingleRowHint();
    void flowItemAccess();
    void truncation_data();
    void truncation();
    void clickShowsTheWholeText();
    void scrollAreaHintIsItsContent();
};

void TestLayouts::flowRows_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<bool>>("hidden");
    QTest::addColumn<QList<QRect>>("geometries");

    QTest::newRow("two then one") << QList<int>{40, 40, 40} << QList<bool>{false, false, false}
                                  << QList<QRect>{QRect(0, 0, 40, 20), QRect(50, 0, 40, 20), QRect(0, 30, 40, 20)};
    QTest::newRow("wide item alone at full width")
        << QList<int>{40, 150, 40} << QList<bool>{false, false, false}
        << QList<QRect>{QRect(0, 0, 40, 20), QRect(0, 30, 100, 20), QRect(0, 60, 40, 20)};
    QTest::newRow("hidden takes no place") << QList<int>{40, 40, 40} << QList<bool>{false, true, false}
                                           << QList<QRect>{QRect(0, 0, 40, 20), QRect(), QRect(50, 0, 40, 20)};
}

void TestLayouts::flowRows()
{
    QFETCH(QList<int>, widths);
    QFETCH(QList<bool>, hidden);
    QFETCH(QList<QRect>, geometries);
    QWidget parent;
    auto* layout = new FlowLayout(&parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    QList<QWidget*> widgets;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        QWidget* widget = fixed(&parent, widths.at(i));
        widget->setHidden(hidden.at(i));
        layout->addWidget(widget);
        widgets << widget;
    }
    layout->setGeometry(QRect(0, 0, 100, 200));
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        if (!hidden.at(i))
            QCOMPARE(widgets.at(i)->geometry(), geometries.at(i));
    }
}

void TestLayouts::flowHeightForWidth()
{
    QWidget parent;
    auto* layout = new FlowLayout(&parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (int i = 0; i < 3; ++i)
        layout->addWidget(fixed(&parent, 40));
    QVERIFY(layout->hasHeightForWidth());
    QCOMPARE(layout->heightForWidth(140), 20);
    QCOMPARE(layout->heightForWidth(139), 50);
    QCOMPARE(layout->heightForWidth(40), 80);
}

void TestLayouts::flowSingleRowHint()
{
    QWidget parent;
    auto* layout = new FlowLayout(&parent);
    layout->setContentsMargins(1, 2, 3, 4);
    layout->setSpacing(10);
    layout->addWidget(fixed(&parent, 40, 20));
    layout->addWidget(fixed(&parent, 30, 25));
    // Without the single-row hint only the minimum sizes count.
    QCOMPARE(layout->sizeHint(), QSize(4, 6));
    layout->setSizeHintSingleRow(true);
    QCOMPARE(layout->sizeHint(), QSize(40 + 10 + 30 + 4, 25 + 6));
    layout->setOrientation(Qt::Vertical);
    QCOMPARE(layout->sizeHint(), QSize(40 + 4, 45 + 6));
}

void TestLayouts::flowItemAccess()
{
    QWidget parent;
    auto* layout = new FlowLayout(&parent);
    QWidget* first = fixed(&parent, 10);
    QWidget* second = fixed(&parent, 10);
    layout->addWidget(first);
    layout->insertWidget(0, second);
    layout->insertWidget(-1, fixed(&parent, 10));
    QCOMPARE(layout->count(), 3);
    QCOMPARE(layout->itemAt(0)->widget(), second);
    QCOMPARE(layout->itemAt(3), nullptr);
    QCOMPARE(layout->takeAt(-1), nullptr);
    QCOMPARE(layout->takeAt(3), nullptr);
    QLayoutItem* taken = layout->takeAt(1);
    QCOMPARE(taken->widget(), first);
    delete taken;
    QCOMPARE(layout->count(), 2);
}

void TestLayouts::truncation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("elided");

    QTest::newRow("short") << "cat.png" << false;
    QTest::newRow("long") << QString(200, QLatin1Char('x')) << true;
}

void TestLayouts::truncation()
{
    QFETCH(QString, text);
    QFETCH(bool, elided);
    TruncatedLabel label;
    label.setProperty("maxWidth", 100);
    label.setText(text);
    QCOMPARE(label.label()->text() != text, elided);
    QCOMPARE(label.toolTip(), elided ? text : QString());
    QCOMPARE(label.edit()->text(), text);
    if (elided) {
        QVERIFY(label.label()->text().endsWith(QChar(0x2026)));
        QVERIFY(label.fontMetrics().horizontalAdvance(label.label()->text()) <= 100);
    }
}

void TestLayouts::clickShowsTheWholeText()
{
    QWidget window;
    auto* label = new TruncatedLabel(QString(), &window);
    auto* other = new QLineEdit(&window);
    other->move(0, 100);
    const QString text = QStringLiteral("D:/reference/boards/very/long/path/to/an/image/file.png");
    label->setProperty("maxWidth", 60);
    label->setText(text);
    label->resize(label->sizeHint());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(!label->isEditing());

    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 5));
    QVERIFY(label->isEditing());
    QCOMPARE(label->edit()->text(), text);
    label->edit()->selectAll();
    QApplication::clipboard()->clear();
    QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), text);

    other->setFocus();
    QTRY_VERIFY(!label->isEditing());
}

void TestLayouts::scrollAreaHintIsItsContent()
{
    ScrollArea area;
    auto* content = new QWidget;
    content->setMinimumSize(800, 900);
    area.setWidget(content);
    const int frame = 2 * area.frameWidth();
    QCOMPARE(area.sizeHint(), QSize(frame + content->sizeHint().width() + area.verticalScrollBar()->sizeHint().width(),
                                    frame + content->sizeHint().height()
                                        + area.horizontalScrollBar()->sizeHint().height()));
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QCOMPARE(area.sizeHint(), QSize(frame, frame) + content->sizeHint());
}

QTEST_MAIN(TestLayouts)
#include "tst_layouts.moc"
