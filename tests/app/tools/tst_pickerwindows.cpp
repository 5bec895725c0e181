/*
 * Drives two picker dialogs as real, exposed windows and checks what a user can see, change and
 * copy in them. For each test function or data row, init builds a fresh tool environment and a
 * shown parent window, and cleanup drops both. The dialogs are created as children of that parent
 * and are not deleted by the tests. Values are read back through the dialogs' accessors or through
 * findChildren, where the order of the rows matters.
 */
#include "actions/ActionHandler.h"
#include "core/SettingsHandler.h"
#include "editors/ColorSpinBox.h"
#include "editors/ColorValuesWidget.h"
#include "editors/HueSlider.h"
#include "editors/SaturationBrightnessPicker.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsGroupItem.h"
#include "tools/ColorPickerDialog.h"
#include "tools/CoordinatePickerDialog.h"
#include "widgets/IconButton.h"
#include "widgets/LineEdit.h"
#include "widgets/ToolTip.h"
#include "widgets/ToolTipHandler.h"
#include "widgets/TruncatedLabel.h"
#include "helper_ToolEnvironment.h"

#include <QClipboard>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestPickerWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void colorFieldsReadOnly();
    void itemRows_data();
    void itemRows();
    void copyButtonCopiesFullText();

private:
    std::unique_ptr<ToolEnvironment> env;
    std::unique_ptr<QWidget> window;
};

void TestPickerWindows::init()
{
    env = std::make_unique<ToolEnvironment>(QStringLiteral("pickers.ini"));
    // A failed check leaves init early, and Qt Test then skips the test function, so no test runs
    // with a null window.
    QVERIFY(env->isValid());
    window = std::make_unique<QWidget>();
    window->resize(600, 400);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestPickerWindows::cleanup()
{
    // The window goes first and takes its child dialogs along while the environment they were
    // built in still exists.
    window.reset();
    env.reset();
}

void TestPickerWindows::colorFieldsReadOnly()
{
    auto* dialog = new ColorPickerDialog(window.get());
    QVERIFY(dialog->isHidden());
    dialog->setColor(QColor(0x12, 0x34, 0x56));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->activateWindow();
    QCOMPARE(dialog->square()->size(), QSize(150, 150));
    QVERIFY(dialog->square()->isReadOnly());
    QVERIFY(dialog->hueSlider()->isReadOnly());

    ColorValuesWidget* values = dialog->values();
    LineEdit* hex = values->hexField();
    QVERIFY(hex->text().contains(QStringLiteral("123456"), Qt::CaseInsensitive));
    dialog->focusValues();
    // With the whole text selected, typing would replace it if the field took input, which gives
    // the key check its force. The field can be hidden, and then only the read-only flags are
    // checked.
    if (hex->isVisible()) {
        QCOMPARE(hex->selectedText(), hex->text());
        // Typing changes neither the field nor the colour.
        const QString before = hex->text();
        QTest::keyClicks(hex, QStringLiteral("ff0000"));
        QCOMPARE(hex->text(), before);
    }
    QVERIFY(hex->isReadOnly());
    QVERIFY(values->cssField()->isReadOnly());
    // Comparing rgb() looks at the 8-bit channels only, so a colour kept in another form such as
    // HSV still matches.
    QCOMPARE(values->color().rgb(), QColor(0x12, 0x34, 0x56).rgb());

    // Square and slider ignore presses.
    QTest::mouseClick(dialog->square(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 140));
    QTest::mouseClick(dialog->hueSlider(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(values->color().rgb(), QColor(0x12, 0x34, 0x56).rgb());
}

void TestPickerWindows::itemRows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("sourceRows");

    QTest::newRow("image without source or origin") << "image" << true;
    QTest::newRow("group: no source rows") << "group" << false;
}

void TestPickerWindows::itemRows()
{
    QFETCH(QString, kind);
    QFETCH(bool, sourceRows);

    auto* dialog = new CoordinatePickerDialog(window.get());
    // The item is destroyed when the function returns, while the dialog lives on until cleanup.
    std::unique_ptr<GraphicsItem> item;
    if (kind == QLatin1String("image")) {
        auto* image = new GraphicsImageItem(QStringLiteral("picture"));
        image->setImageTransform(QTransform::fromTranslate(-50, -40));
        item.reset(image);
    } else {
        auto* group = new GraphicsGroupItem();
        group->setName(QStringLiteral("pile"));
        item.reset(group);
    }
    QRectF marked(QPointF(0, 0), QPointF(10, 10));
    dialog->setMarkedArea(item.get(), QPointF(0, 0), marked);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(dialog->showsItem());
    QCOMPARE(dialog->kindText(), QStringLiteral("<b>%1</b>").arg(item->typeName()));

    // findChildren also returns hidden children, so three rows are expected even for the group,
    // which hides two of them.
    const QList<TruncatedLabel*> labels = dialog->findChildren<TruncatedLabel*>();
    const QList<IconButton*> copies = dialog->findChildren<IconButton*>(QStringLiteral("copyButton"));
    QCOMPARE(labels.size(), 3);
    QCOMPARE(copies.size(), 3);
    // Name, source, origin.
    QCOMPARE(labels[0]->isVisible(), true);
    QCOMPARE(copies[0]->isVisible(), true);
    QCOMPARE(labels[1]->isVisible(), sourceRows);
    QCOMPARE(labels[2]->isVisible(), sourceRows);
    // An unknown value has nothing to copy, so these rows show their label but not their button.
    if (sourceRows) {
        for (int i : {1, 2}) {
            QCOMPARE(labels[i]->label()->text(), QStringLiteral("Unknown"));
            QVERIFY(!copies[i]->isVisible());
        }
    }
    for (IconButton* copy : copies) {
        QCOMPARE(copy->size(), QSize(16, 16));
        QCOMPARE(copy->focusPolicy(), Qt::NoFocus);
    }
    // The window is as large as its content asks.
    QCOMPARE(dialog->size(), dialog->minimumSizeHint());
}

void TestPickerWindows::copyButtonCopiesFullText()
{
    ToolTipHandler tips(nullptr);
    auto* dialog = new CoordinatePickerDialog(window.get());
    GraphicsGroupItem group;
    const QString name = QStringLiteral("a group whose name is far too long to be shown whole in the little window");
    group.setName(name);
    QRectF marked(QPointF(0, 0), QPointF(4, 4));
    dialog->setMarkedArea(&group, QPointF(0, 0), marked);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->nameText(), group.displayName());
    // Emptied first, so text left by something else cannot satisfy the check after the click.
    QApplication::clipboard()->clear();
    // value(0) gives null for an empty list, so a missing button fails the next check instead of
    // reading out of range.
    IconButton* copy = dialog->findChildren<IconButton*>(QStringLiteral("copyButton")).value(0);
    QVERIFY(copy);
    QCOMPARE(copy->toolTip(), QStringLiteral("Copy name"));
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), group.displayName());
    QVERIFY(tips.toolTip() && tips.toolTip()->isVisible());
}

// The moc include below is needed because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_MAIN(TestPickerWindows)
#include "tst_pickerwindows.moc"
