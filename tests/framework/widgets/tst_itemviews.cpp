/*
 * Qt tests that check an item delegate, a tree view and an application style from the outside: by
 * the signals they emit, the model changes they cause and the pixels or texts they draw. Small
 * helpers build models from string lists, look items up by path and reduce a rendering to
 * comparable values, and the test methods combine them. Painting is checked in two ways: a
 * recording device gives the texts with font, colour and position, and a transparent or white
 * image gives the pixels. Tests that depend on geometry show the widget first, because item
 * rectangles exist only once the rows are laid out.
 */
#include "helper_RecordingDevice.h"
#include "widgets/ItemViewDelegate.h"
#include "widgets/TreeView.h"
#include "widgets/YorlStyle.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>
#include <QStyleOptionComboBox>
#include <QStyleOptionMenuItem>
#include <QStyleOptionRubberBand>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// A model of one row per text, with the delegate's roles settable per cell.
std::unique_ptr<QStandardItemModel> rowsModel(const QStringList& texts, int columns = 1)
{
    // The model starts with no rows but a fixed column count. The items pass to the model with
    // appendRow(), so nothing has to be freed here.
    auto model = std::make_unique<QStandardItemModel>(0, columns);
    for (const QString& text : texts) {
        // Every cell of a row gets the same text, so a test with two columns has to tell the cells
        // apart by index and not by content.
        QList<QStandardItem*> row;
        for (int c = 0; c < columns; ++c)
            row.append(new QStandardItem(text));
        model->appendRow(row);
    }
    return model;
}

// A tree from a compact description: each entry is "path|text", the path being the row numbers
// from the top ("0", "0.1", "0.1.0").
std::unique_ptr<QStandardItemModel> treeModel(const QStringList& entries)
{
    // The last number of a path is not used for placement, because an entry is appended after the
    // siblings already there. Entries must therefore come in row order, with a parent before its
    // children: "0.0.1|Delta" walks to row 0, then to its row 0, and appends Delta, which lands in
    // row 1 only if "0.0.0" came before it.
    auto model = std::make_unique<QStandardItemModel>();
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        const QStringList path = parts.at(0).split(QLatin1Char('.'));
        QStandardItem* parent = model->invisibleRootItem();
        // The loop stops one short of the end, since the last number names the new row itself. For
        // a top-level path such as "1" it does not run at all and the parent stays the invisible
        // root. A parent that was not added yet would give a null pointer here.
        for (int i = 0; i + 1 < path.size(); ++i)
            parent = parent->child(path.at(i).toInt());
        parent->appendRow(new QStandardItem(parts.at(1)));
    }
    return model;
}

// Walks down from the invalid root index, one row number per level, in column 0. A row that does
// not exist gives an invalid index, and the next level then starts from the root again: a mistyped
// "9.0" ends up at the first top-level row instead of failing.
QModelIndex indexAtPath(const QAbstractItemModel* model, const QString& path)
{
    QModelIndex index;
    for (const QString& row : path.split(QLatin1Char('.')))
        index = model->index(row.toInt(), 0, index);
    return index;
}

// Joins the texts of the direct children in row order, without descending. An invalid parent means
// the top level, so one string can be compared for both a branch and the whole first level.
QString textsUnder(const QAbstractItemModel* model, const QModelIndex& parent)
{
    QStringList texts;
    for (int r = 0; r < model->rowCount(parent); ++r)
        texts << model->index(r, 0, parent).data().toString();
    return texts.join(QLatin1Char(','));
}

// The position is the same for every event, so whoever receives it can tell cells apart only by
// the index passed along with it.
QMouseEvent mouseEvent(QEvent::Type type, Qt::MouseButton button)
{
    return QMouseEvent(type, QPointF(5, 5), QPointF(5, 5), button, button == Qt::NoButton ? Qt::NoButton : button,
                       Qt::NoModifier);
}

// Editors the delegate opened, counted.
class CountingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Counted before the base class runs, so the count is of attempts by the view to open an
        // editor, whatever the base class returns.
        ++created;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    // Mutable because createEditor() is const in the base class and could not count otherwise.
    mutable int created = 0;
};

} // namespace

// QtTest runs the private slots in the order of their declaration. A slot ending in _data fills a
// table first, and the slot of the same name without the suffix then runs once per row of it. The
// names must match exactly, and each QFETCH must use the column's name and type.
class TestItemViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonCellPresses_data();
    void buttonCellPresses();
    void buttonCellClickInView();
    void matchRunsAreBold();
    void runsFollowEachOtherInTheViewsFont();
    void runsElideToTheCell();
    void cellInsetsAndSizeHint_data();
    void cellInsetsAndSizeHint();
    void textColors_data();
    void textColors();
    void buttonCellLook_data();
    void buttonCellLook();
    void uncoveredColumnPaintsNothing();

    void shiftExpanderClick_data();
    void shiftExpanderClick();
    void asteriskExpandsSubtree();
    void expanderIndexAt();
    void keyboardSearchCycles();
    void keyboardSearchFindsInCollapsedSubtree();
    void keyboardSearchDisabled();
    void sideDrop_data();
    void sideDrop();
    void sideDropWithoutIndentation();
    void noEditorOnSelectedClick_data();
    void noEditorOnSelectedClick();
    void hoverSignal();

    void indicatorIcons_data();
    void indicatorIcons();
    void branchLines_data();
    void branchLines();
    void rowPanel_data();
    void rowPanel();
    void rubberBand_data();
    void rubberBand();
    void dropIndicator_data();
    void dropIndicator();
    void menuItem_data();
    void menuItem();
    void styleHints_data();
    void styleHints();
    void buttonsTrackHover();
};

// ---- Item view delegate ----

void TestItemViews::buttonCellPresses_data()
{
    // Each row is a little script of events, plus the role set on the cell and the number of
    // signals expected after the whole script.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("emitted");

    // Steps: press/release/right-press/right-release/dbl on cell "a" or "b", or key names.
    QTest::newRow("press and release on one cell") << QStringList{"press a", "release a"} << "" << 1;
    // The release has to reach the cell that was pressed. A release on "b" does not count for "a",
    // nor for "b".
    QTest::newRow("press on one, release on another") << QStringList{"press a", "release b"} << "" << 0;
    // The release on "b" must not forget the press on "a", so the later release on "a" still
    // completes the click.
    QTest::newRow("release elsewhere keeps the press")
        << QStringList{"press a", "release b", "release a"} << "" << 1;
    QTest::newRow("a second click emits again")
        << QStringList{"press a", "release b", "press a", "release a"} << "" << 1;
    // Any right-button release drops the remembered press, so the left release after it finds
    // nothing to complete.
    QTest::newRow("right button clears a pending press")
        << QStringList{"press a", "right-release a", "release a"} << "" << 0;
    // A double-click event has no press of its own here and must not be taken for one.
    QTest::newRow("double-click alone") << QStringList{"dbl a"} << "" << 0;
    QTest::newRow("space") << QStringList{"key space"} << "" << 1;
    QTest::newRow("return") << QStringList{"key return"} << "" << 1;
    QTest::newRow("enter") << QStringList{"key enter"} << "" << 1;
    QTest::newRow("other key") << QStringList{"key x"} << "" << 0;
    // The inactive and hidden rows repeat sequences that emit once on a normal cell, so the zero
    // can come only from the role.
    QTest::newRow("inactive click") << QStringList{"press a", "release a"} << "inactive" << 0;
    QTest::newRow("inactive key") << QStringList{"key space"} << "inactive" << 0;
    QTest::newRow("hidden click") << QStringList{"press a", "release a"} << "hidden" << 0;
}

// Calls editorEvent() directly, without a view, so that sequences can be played which a real mouse
// could hardly produce. The delegate must carry its pending press from one call to the next.
void TestItemViews::buttonCellPresses()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, role);
    QFETCH(int, emitted);

    auto model = rowsModel({"a", "b"}, 2);
    if (role == QLatin1String("inactive"))
        model->setData(model->index(0, 1), true, ItemViewDelegate::InactiveRole);
    if (role == QLatin1String("hidden"))
        model->setData(model->index(0, 1), true, ItemViewDelegate::HiddenRole);
    // The list gives one cell type per column: column 0 is text and column 1 the button. That is
    // why all events below go to column 1.
    ItemViewDelegate delegate(nullptr, {ItemViewDelegate::TextLeft, ItemViewDelegate::Button});
    QSignalSpy spy(&delegate, &ItemViewDelegate::buttonPressed);
    QStyleOptionViewItem option;

    for (const QString& step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        // Only mouse steps use this index. In a key step the second word is the key's name, and
        // the event goes to row 0 directly.
        const QModelIndex index = model->index(words.at(1) == QLatin1String("b") ? 1 : 0, 1);
        if (words.at(0) == QLatin1String("key")) {
            const QString name = words.at(1);
            const int key = name == QLatin1String("space")    ? Qt::Key_Space
                            : name == QLatin1String("return") ? Qt::Key_Return
                            : name == QLatin1String("enter")  ? Qt::Key_Enter
                                                              : Qt::Key_X;
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
            // The return value depends on the key alone. With "key space" on an inactive cell the
            // event still has to be consumed (true) although no signal may follow.
            QCOMPARE(delegate.editorEvent(&event, model.get(), option, model->index(0, 1)), key != Qt::Key_X);
            continue;
        }
        // Maps the first word of a step to an event type and button. The words must match those in
        // the data table; an unknown one would yield a default pair and not an error.
        const QMap<QString, QPair<QEvent::Type, Qt::MouseButton>> kinds{
            {"press", {QEvent::MouseButtonPress, Qt::LeftButton}},
            {"release", {QEvent::MouseButtonRelease, Qt::LeftButton}},
            {"right-release", {QEvent::MouseButtonRelease, Qt::RightButton}},
            {"dbl", {QEvent::MouseButtonDblClick, Qt::LeftButton}}};
        const auto kind = kinds.value(words.at(0));
        QMouseEvent event = mouseEvent(kind.first, kind.second);
        const bool answer = delegate.editorEvent(&event, model.get(), option, index);
        // Only the answer to the right button is fixed: it must be left to the view. For the left
        // button the test looks at the signal count and not at the return value.
        if (kind.second == Qt::RightButton)
            QVERIFY(!answer);
    }
    QCOMPARE(spy.count(), emitted);
    // With no emission there is no first entry to read, so the index is checked only when a signal
    // is expected.
    if (emitted)
        QCOMPARE(spy.at(0).at(0).value<QModelIndex>(), model->index(0, 1));
}

// The same click as above, but sent through a real table view, which has to find the cell under
// the mouse and hand both press and release to the delegate.
void TestItemViews::buttonCellClickInView()
{
    auto model = rowsModel({"a", "b"}, 2);
    QTableView view;
    // Although the view is its parent, the delegate lives on the stack. Being declared later it is
    // destroyed first and removes itself from the view's children, so the view never deletes it.
    // Swapping the two declarations would break this.
    ItemViewDelegate delegate(&view, {ItemViewDelegate::TextLeft, ItemViewDelegate::Button});
    view.setModel(model.get());
    view.setItemDelegate(&delegate);
    view.resize(300, 200);
    view.show();
    // Until the window is exposed the cell rectangles below may not be final.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy spy(&delegate, &ItemViewDelegate::buttonPressed);

    const QPoint button = view.visualRect(model->index(1, 1)).center();
    const QPoint text = view.visualRect(model->index(1, 0)).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, button);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QModelIndex>(), model->index(1, 1));
    // A click on the text column of the same row must leave the count at 1, so the signal depends
    // on the column's type and not on the row.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, text);
    QCOMPARE(spy.count(), 1);
}

// Positions 0, 1, 2 and 5 of "abcdefg" must be grouped into stretches drawn with one call each:
// "abc" matched, "de" not, "f" matched, "g" not. Matched runs use weight 800 and the hover text
// colour, the others weight 400 and the palette's text colour.
void TestItemViews::matchRunsAreBold()
{
    auto model = rowsModel({"abcdefg"});
    model->setData(model->index(0, 0), QVariant::fromValue(QList<int>{0, 1, 2, 5}), ItemViewDelegate::MatchPositionsRole);
    ItemViewDelegate delegate(nullptr, {ItemViewDelegate::TextLeft});
    delegate.setTextHoverColor(QColor(255, 0, 0));
    RecordingDevice device;
    QPainter painter(&device);
    QStyleOptionViewItem option;
    // At 400 px the cell has ample room, so no run is elided and the texts can be compared whole.
    option.rect = QRect(0, 0, 400, 30);
    option.palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    delegate.paintTextCell(&painter, option, model->index(0, 0), Qt::AlignLeft | Qt::AlignVCenter);
    painter.end();

    QStringList runs;
    // Packs text, weight and colour into one string per run, so that a failure shows all three at
    // once.
    for (const RecordingDevice::Text& text : device.texts)
        runs << QStringLiteral("%1:%2:%3").arg(text.text).arg(text.font.weight()).arg(text.color.name());
    QCOMPARE(runs, (QStringList{"abc:800:#ff0000", "de:400:#0000ff", "f:800:#ff0000", "g:400:#0000ff"}));
    // Each run starts where the one before ended.
    for (int i = 1; i < device.texts.size(); ++i)
        QVERIFY(device.texts.at(i).position.x() > device.texts.at(i - 1).position.x());
}

void TestItemViews::runsFollowEachOtherInTheViewsFont()
{
    // The view's font differs from the application's: the runs are drawn in the one and must be
    // measured in it too, or a gap (or an overlap) opens after each run.
    auto model = rowsModel({"abcdefg"});
    model->setData(model->index(0, 0), QVariant::fromValue(QList<int>{0, 1, 2, 5}), ItemViewDelegate::MatchPositionsRole);
    QListView view;
    QFont big = view.font();
    // QFontInfo gives the pixel size actually in use, where QFont::pixelSize() is -1 for a font
    // set in points. Tripling it makes any measuring in the application's font miss by far more
    // than the 1 px allowed below.
    big.setPixelSize(QFontInfo(QApplication::font()).pixelSize() * 3);
    view.setFont(big);
    view.resize(600, 120);
    view.setModel(model.get());
    ItemViewDelegate delegate(&view, {ItemViewDelegate::TextLeft});
    view.setItemDelegate(&delegate);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The recording device takes the viewport's size, and render() sends the view's normal
    // painting to it, so the delegate gets the option the view itself prepared.
    RecordingDevice device(view.viewport()->size());
    view.viewport()->render(&device);
    QCOMPARE(device.texts.size(), 4);
    for (int i = 1; i < device.texts.size(); ++i) {
        const RecordingDevice::Text& before = device.texts.at(i - 1);
        // The expected start of a run is the previous start plus the advance of its text in the
        // font it was drawn with. If "abc" starts at 20 and advances 60, "de" must start between
        // 79 and 81.
        const qreal end = before.position.x() + QFontMetricsF(before.font).horizontalAdvance(before.text);
        QVERIFY2(std::abs(device.texts.at(i).position.x() - end) <= 1.0,
                 qPrintable(QStringLiteral("run %1 starts at %2, the one before ends at %3")
                                .arg(i).arg(device.texts.at(i).position.x()).arg(end)));
    }
}

// With matches at 0 and 1 the text splits into "ab" and 24 further letters. The first run fits and
// stays whole, while the second must be cut with an ellipsis to what is left of the cell.
void TestItemViews::runsElideToTheCell()
{
    const QString text = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    auto model = rowsModel({text});
    model->setData(model->index(0, 0), QVariant::fromValue(QList<int>{0, 1}), ItemViewDelegate::MatchPositionsRole);
    ItemViewDelegate delegate(nullptr, {ItemViewDelegate::TextLeft});
    RecordingDevice device;
    QPainter painter(&device);
    QStyleOptionViewItem option;
    // The cell starts at x 10 and not at 0, so that code which mixes up a width with a right edge
    // shows: the limit below is 10 + 60 = 70.
    option.rect = QRect(10, 0, 60, 30);
    delegate.paintTextCell(&painter, option, model->index(0, 0), Qt::AlignLeft | Qt::AlignVCenter);
    painter.end();

    QCOMPARE(device.texts.size(), 2);
    QCOMPARE(device.texts.at(0).text, QStringLiteral("ab"));
    const RecordingDevice::Text& rest = device.texts.at(1);
    QVERIFY2(rest.text.endsWith(QChar(0x2026)), qPrintable(rest.text));
    QVERIFY(rest.position.x() + QFontMetrics(rest.font).horizontalAdvance(rest.text) <= 70);

    // A cell too narrow for the first run draws nothing after it.
    RecordingDevice narrow;
    QPainter again(&narrow);
    // With 4 px not even "ab" fits. Whether the first run is still drawn in some cut form is left
    // open, but a second text would lie outside the cell.
    option.rect = QRect(10, 0, 4, 30);
    delegate.paintTextCell(&again, option, model->index(0, 0), Qt::AlignLeft | Qt::AlignVCenter);
    again.end();
    QVERIFY(narrow.texts.size() <= 1);
}

void TestItemViews::cellInsetsAndSizeHint_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<int>("extraWidth");

    // A 100 px wide cell at x 0, row padding 20.
    QTest::newRow("only column: padding both sides, once in the hint") << 1 << 0 << 10 << QRect(20, 0, 60, 30) << 20;
    // The outer edge of a row gets the padding of 20, an edge between columns half the spacing of
    // 10. Here that is 20 left and 5 right, so the cell runs from 20 with width 100 - 25 = 75, and
    // the hint grows by the same 25.
    QTest::newRow("first of three") << 3 << 0 << 10 << QRect(20, 0, 75, 30) << 25;
    // Both neighbours are columns, so each side gives 5: the cell is 90 wide and the hint grows by
    // 10.
    QTest::newRow("middle of three") << 3 << 1 << 10 << QRect(5, 0, 90, 30) << 10;
    QTest::newRow("last of three") << 3 << 2 << 10 << QRect(5, 0, 75, 30) << 25;
}

// Checks two views of the same insets: how a given cell is narrowed, and how much a column asks
// for beyond its text. They must agree, except in the single-column case, where the cell loses 40
// and the hint adds only 20.
void TestItemViews::cellInsetsAndSizeHint()
{
    QFETCH(int, columns);
    QFETCH(int, column);
    QFETCH(int, spacing);
    QFETCH(QRect, cell);
    QFETCH(int, extraWidth);

    auto model = rowsModel({"Row"}, columns);
    // One entry per model column, since the delegate needs a type for each, and the column's place
    // among them decides which insets apply.
    ItemViewDelegate delegate(nullptr, QList<int>(columns, ItemViewDelegate::TextLeft));
    delegate.setColumnSpacing(spacing);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 30);
    delegate.adjustCellRect(option, model->index(0, column));
    QCOMPARE(option.rect, cell);

    QStyleOptionViewItem measure;
    // Measured with the metrics of the same option that goes to sizeHint(), so the expectation
    // holds for whatever font the machine has.
    const QSize text = measure.fontMetrics.boundingRect(QStringLiteral("Row")).size();
    const QSize hint = delegate.sizeHint(measure, model->index(0, column));
    // The hint has one extra pixel over the measured text. For a text 22 wide in the middle of
    // three columns it is 22 + 1 + 10 = 33.
    QCOMPARE(hint.width(), text.width() + 1 + extraWidth);
    QCOMPARE(hint.height(), 30);

    // A tall font raises the row; the minimum holds for small ones.
    QFont big = measure.font;
    big.setPixelSize(60);
    // The option keeps font and metrics as separate members; setting one does not update the
    // other, so both have to be replaced.
    measure.font = big;
    measure.fontMetrics = QFontMetrics(big);
    QVERIFY(delegate.sizeHint(measure, model->index(0, column)).height() > 60);
}

// The rows fix the precedence: a foreground from the model beats the selection, the plain-colours
// role suppresses the selected colour, and selected beats hovered. Focus alone counts like hover.
void TestItemViews::textColors_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<bool>("foreground");
    QTest::addColumn<QColor>("expected");

    // These values are repeated as literals in the test method, so a change here needs the same
    // change there. They differ only slightly, but the comparison is exact.
    const QColor text(1, 1, 1), selected(2, 2, 2), hover(3, 3, 3), fore(4, 4, 4);
    QTest::newRow("normal") << int(QStyle::State_None) << false << false << text;
    QTest::newRow("selected") << int(QStyle::State_Selected | QStyle::State_MouseOver) << false << false << selected;
    QTest::newRow("hovered") << int(QStyle::State_MouseOver) << false << false << hover;
    QTest::newRow("focused") << int(QStyle::State_HasFocus) << false << false << hover;
    QTest::newRow("plain colours keep the text colour") << int(QStyle::State_Selected) << true << false << text;
    QTest::newRow("foreground wins") << int(QStyle::State_Selected) << false << true << fore;
}

void TestItemViews::textColors()
{
    QFETCH(int, state);
    QFETCH(bool, plain);
    QFETCH(bool, foreground);
    QFETCH(QColor, expected);

    auto model = rowsModel({"x"});
    if (plain)
        model->setData(model->index(0, 0), true, ItemViewDelegate::PlainColorsRole);
    if (foreground)
        model->item(0)->setForeground(QBrush(QColor(4, 4, 4)));
    ItemViewDelegate delegate(nullptr, {ItemViewDelegate::TextLeft});
    delegate.setTextSelectedColor(QColor(2, 2, 2));
    delegate.setTextHoverColor(QColor(3, 3, 3));
    QStyleOptionViewItem option;
    // Set without a colour group, so it holds for active, inactive and disabled alike and the
    // option's current group does not matter.
    option.palette.setColor(QPalette::WindowText, QColor(1, 1, 1));
    option.state = QStyle::State(state);
    QCOMPARE(delegate.textColor(option, model->index(0, 0)), expected);
}

void TestItemViews::buttonCellLook_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("texts");

    const QColor button(200, 0, 0), hovered(0, 200, 0);
    QTest::newRow("plain button") << int(QStyle::State_None) << "" << button << 1;
    QTest::newRow("hovered button") << int(QStyle::State_MouseOver) << "" << hovered << 1;
    // An inactive button keeps its background but loses its label, while a hidden one leaves the
    // white image untouched. The text count tells these apart from a normal button.
    QTest::newRow("inactive: background only") << int(QStyle::State_None) << "inactive" << button << 0;
    QTest::newRow("hidden: nothing") << int(QStyle::State_None) << "hidden" << QColor(Qt::white) << 0;
}

// Paints the cell twice with the same option: once into an image, to sample the background, and
// once into the recording device, to count the texts, which can't be read from pixels reliably.
void TestItemViews::buttonCellLook()
{
    QFETCH(int, state);
    QFETCH(QString, role);
    QFETCH(QColor, background);
    QFETCH(int, texts);

    auto model = rowsModel({"Go"});
    if (role == QLatin1String("inactive"))
        model->setData(model->index(0, 0), true, ItemViewDelegate::InactiveRole);
    if (role == QLatin1String("hidden"))
        model->setData(model->index(0, 0), true, ItemViewDelegate::HiddenRole);
    ItemViewDelegate delegate(nullptr, {ItemViewDelegate::Button});
    delegate.setButtonColor(QColor(200, 0, 0));
    delegate.setButtonHoverBackgroundColor(QColor(0, 200, 0));
    delegate.setButtonFill(0, true);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 40);
    option.state = QStyle::State(state);

    QImage image(100, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paintButtonCell(&painter, option, model->index(0, 0));
    painter.end();
    // Filled button: the cell less the padding (8 x 4) on each side.
    QCOMPARE(image.pixelColor(12, 8), background);
    // Point (2, 2) lies in the padding, left of x 8 and above y 4, and must stay white whatever
    // the state. Point (12, 8) above is 4 px inside the filled area, clear of its border.
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));

    RecordingDevice device;
    QPainter recorder(&device);
    delegate.paintButtonCell(&recorder, option, model->index(0, 0));
    recorder.end();
    QCOMPARE(device.texts.size(), texts);
}

// The model has two columns but the delegate a type for only the first. Painting, events and size
// hints for column 1 must cope with the missing entry: nothing is drawn, so a single text remains,
// and the row keeps its minimum height of 30.
void TestItemViews::uncoveredColumnPaintsNothing()
{
    auto model = rowsModel({"text"}, 2);
    ItemViewDelegate delegate(nullptr, {ItemViewDelegate::TextLeft});
    RecordingDevice device;
    QPainter painter(&device);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 30);
    delegate.paint(&painter, option, model->index(0, 1));
    delegate.paint(&painter, option, model->index(0, 0));
    painter.end();
    QCOMPARE(device.texts.size(), 1);
    QMouseEvent press = mouseEvent(QEvent::MouseButtonPress, Qt::LeftButton);
    // The answer is not checked. The call only has to get through without reading past the list of
    // types.
    delegate.editorEvent(&press, model.get(), option, model->index(0, 1));
    QCOMPARE(delegate.sizeHint(option, model->index(0, 1)).height(), 30);
}

// ---- Tree view ----

namespace {

// Keeps a model and a shown tree view together for one test. It only requests the window; tests
// which send mouse or drag events wait for the exposure themselves.
struct ShownTree
{
    // The initialisers follow the order of the members below. The second argument goes on to the
    // tree view, where it decides, among other things, whether branch lines are drawn.
    explicit ShownTree(std::unique_ptr<QStandardItemModel> m, bool interactive = true)
        : model(std::move(m))
        , view(nullptr, interactive)
    {
        view.setModel(model.get());
        view.resize(300, 400);
        view.show();
    }
    // Declared before the view, so it is destroyed after it and the view never outlives its model.
    std::unique_ptr<QStandardItemModel> model;
    TreeView view;
};

// Alpha holds Beta and Epsilon, Beta holds Gamma and Delta, and Zeta stands alone. Two nested
// levels are needed to tell "this row" from "every descendant".
const QStringList kNested{"0|Alpha", "0.0|Beta", "0.0.0|Gamma", "0.0.1|Delta", "0.1|Epsilon", "1|Zeta"};

} // namespace

void TestItemViews::shiftExpanderClick_data()
{
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("childExpanded");

    QTest::newRow("shift expands every descendant") << true << true;
    QTest::newRow("plain click expands the row only") << false << false;
}

// Clicks the expander of a collapsed row and then clicks it again, with or without Shift. Beta's
// state tells whether the change went beyond the clicked row.
void TestItemViews::shiftExpanderClick()
{
    QFETCH(bool, shift);
    QFETCH(bool, childExpanded);

    ShownTree tree(treeModel(kNested));
    QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
    const QModelIndex alpha = indexAtPath(tree.model.get(), "0");
    const QModelIndex beta = indexAtPath(tree.model.get(), "0.0");
    const QRect row = tree.view.visualRect(alpha);
    // The row's rectangle starts right of its indentation, so half an indentation to the left is
    // the middle of the expander. With an indentation of 20, a top-level row starts at 20 and the
    // click goes to x 10.
    const QPoint expander(row.left() - tree.view.indentation() / 2, row.center().y());
    QCOMPARE(tree.view.expanderIndexAt(expander), alpha);

    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    // Goes to the viewport, because item views take their mouse events there and the coordinates
    // are relative to it.
    QTest::mouseClick(tree.view.viewport(), Qt::LeftButton, modifiers, expander);
    QVERIFY(tree.view.isExpanded(alpha));
    QCOMPARE(tree.view.isExpanded(beta), childExpanded);
    // The opened rows are laid out at once.
    QCOMPARE(tree.view.visualRect(indexAtPath(tree.model.get(), "0.0.0")).isValid(), childExpanded);
    QVERIFY(tree.view.visualRect(beta).isValid());

    // The same click on the open row closes it, and with Shift its subtree too.
    tree.view.expand(beta);
    QTest::mouseClick(tree.view.viewport(), Qt::LeftButton, modifiers, expander);
    QVERIFY(!tree.view.isExpanded(alpha));
    // Beta was opened by hand before this click, so both cases start alike. A plain click only
    // hides it and its expanded state survives under the closed Alpha; with Shift it is closed as
    // well.
    QCOMPARE(tree.view.isExpanded(beta), !shift);
}

void TestItemViews::asteriskExpandsSubtree()
{
    ShownTree tree(treeModel(kNested));
    tree.view.setCurrentIndex(indexAtPath(tree.model.get(), "0"));
    // The key acts on the current row, which is why Alpha is made current first.
    QTest::keyClick(&tree.view, Qt::Key_Asterisk);
    QVERIFY(tree.view.isExpanded(indexAtPath(tree.model.get(), "0")));
    QVERIFY(tree.view.isExpanded(indexAtPath(tree.model.get(), "0.0")));
    QVERIFY(!tree.view.isExpanded(indexAtPath(tree.model.get(), "1")));
    // The laid-out rows follow once the whole subtree is open.
    QVERIFY(tree.view.visualRect(indexAtPath(tree.model.get(), "0.0.1")).isValid());

    // Ancestors open, the row itself stays as it is.
    tree.view.collapseAll();
    // Delta's ancestors are Alpha and Beta, so both open. The second call passes Beta itself and
    // opens only Alpha: a row given to this method is made reachable but not expanded.
    tree.view.expandAncestors({indexAtPath(tree.model.get(), "0.0.1")});
    QVERIFY(tree.view.isExpanded(indexAtPath(tree.model.get(), "0")));
    QVERIFY(tree.view.isExpanded(indexAtPath(tree.model.get(), "0.0")));
    tree.view.collapseAll();
    tree.view.expandAncestors({indexAtPath(tree.model.get(), "0.0")});
    QVERIFY(tree.view.isExpanded(indexAtPath(tree.model.get(), "0")));
    QVERIFY(!tree.view.isExpanded(indexAtPath(tree.model.get(), "0.0")));

    // Tab walks the rows.
    tree.view.setCurrentIndex(indexAtPath(tree.model.get(), "0"));
    // This relies on the state left above: Alpha is open, so the next visible row is its first
    // child and not Zeta.
    QTest::keyClick(&tree.view, Qt::Key_Tab);
    QCOMPARE(tree.view.currentIndex(), indexAtPath(tree.model.get(), "0.0"));
}

// The row is found only from the area left of its rectangle. The point 3 px left of Beta hits, its
// centre does not, and neither does a point at y 390, below the four visible rows.
void TestItemViews::expanderIndexAt()
{
    ShownTree tree(treeModel(kNested));
    QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
    tree.view.expand(indexAtPath(tree.model.get(), "0"));
    const QModelIndex beta = indexAtPath(tree.model.get(), "0.0");
    const QRect row = tree.view.visualRect(beta);
    QCOMPARE(tree.view.expanderIndexAt(QPoint(row.left() - 3, row.center().y())), beta);
    QVERIFY(!tree.view.expanderIndexAt(row.center()).isValid());
    QVERIFY(!tree.view.expanderIndexAt(QPoint(5, 390)).isValid());
}

// Sends the same letter four times without a pause. The repeats must be read as "next match" and
// not as a search for "aa", which nothing here starts with. "banana" is skipped because only the
// start of a text counts, and "Apricot" is found because case does not.
void TestItemViews::keyboardSearchCycles()
{
    ShownTree tree(treeModel({"0|apple", "1|banana", "2|avocado", "3|Apricot"}));
    TreeView& view = tree.view;
    QStringList found;
    for (int i = 0; i < 4; ++i) {
        view.keyboardSearch(QStringLiteral("a"));
        found << view.currentIndex().data().toString();
    }
    // The first key finds the first match; repeats cycle on, wrapping to the top.
    QCOMPARE(found, (QStringList{"apple", "avocado", "Apricot", "apple"}));
    // Each hit replaces the selection; the rows found before must not stay selected.
    QCOMPARE(view.selectionModel()->selectedIndexes(), QModelIndexList{view.currentIndex()});
}

// Two different letters in quick succession form one prefix, "dE", which matches Delta regardless
// of case. Delta sits two levels down in a closed tree, so the search has to look at hidden rows
// too and open their ancestors.
void TestItemViews::keyboardSearchFindsInCollapsedSubtree()
{
    ShownTree tree(treeModel(kNested));
    TreeView& view = tree.view;
    QSignalSpy selection(view.selectionModel(), &QItemSelectionModel::selectionChanged);
    view.keyboardSearch(QStringLiteral("d"));
    view.keyboardSearch(QStringLiteral("E"));
    const QModelIndex delta = indexAtPath(tree.model.get(), "0.0.1");
    QCOMPARE(view.currentIndex(), delta);
    QVERIFY(view.isExpanded(delta.parent()));
    QVERIFY(view.isExpanded(delta.parent().parent()));

    // A search that lands on the same row again changes nothing.
    const int changes = selection.count();
    // Clears the selection but leaves Delta current. This emits a change itself, so the count is
    // taken again afterwards and not compared with the earlier one.
    view.selectionModel()->clearSelection();
    const int afterClear = selection.count();
    // Extends the prefix to "del", which still means Delta. As the row is already current, the
    // search must not select it again, and the cleared selection stays empty.
    view.keyboardSearch(QStringLiteral("l"));
    QCOMPARE(selection.count(), afterClear);
    QVERIFY(changes > 0);
    QVERIFY(view.selectionModel()->selectedIndexes().isEmpty());
}

// "two" would be the first match for "t" but is disabled, so the search must move on to "three".
void TestItemViews::keyboardSearchDisabled()
{
    auto model = treeModel({"0|one", "1|two", "2|three"});
    model->item(1)->setEnabled(false);
    ShownTree tree(std::move(model));
    tree.view.keyboardSearch(QStringLiteral("t"));
    QCOMPARE(tree.view.currentIndex().data().toString(), QStringLiteral("three"));
    tree.view.setKeyboardSearchEnabled(false);
    // Without a current row to start with, any hit for "o" would show as a valid index.
    tree.view.setCurrentIndex(QModelIndex());
    tree.view.keyboardSearch(QStringLiteral("o"));
    QVERIFY(!tree.view.currentIndex().isValid());
}

void TestItemViews::sideDrop_data()
{
    QTest::addColumn<int>("indentation");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("parentPath");
    QTest::addColumn<QString>("children");
    QTest::addColumn<int>("depth");

    // Dropping a copy of "Zeta" left of "Delta" (level 3, row 2 under Beta, row 0 under Bravo,
    // row 1 at the top), in indentation column c, inserts it after Delta's branch at that depth.
    QTest::newRow("column 0: after Bravo at the top")
        << 20 << "1.0.2" << 0 << "" << "Alpha,Bravo,Zeta,Zeta" << 0;
    QTest::newRow("column 1: after Beta under Bravo")
        << 20 << "1.0.2" << 1 << "1" << "Beta,Zeta,Epsilon" << 1;
    QTest::newRow("column 2: after Delta under Beta")
        << 20 << "1.0.2" << 2 << "1.0" << "Gamma,Gimel,Delta,Zeta" << 2;
    // Column -1 stands for a point on the item. There the drop makes Zeta a child of Delta, and
    // the depth of -1 says that no indentation column is targeted.
    QTest::newRow("on the item itself: the standard drop")
        << 20 << "1.0.2" << -1 << "1.0.2" << "Zeta" << -1;
    QTest::newRow("no indentation: no side drop") << 0 << "1.0.2" << 0 << "1.0.2" << "Zeta" << -1;
}

// Plays a whole drag by hand: enter, move, drop. The depth is worked out during the move, shown as
// a coloured strip, used by the drop and then reset. An item view expects this order, so the enter
// event can't be left out.
void TestItemViews::sideDrop()
{
    QFETCH(int, indentation);
    QFETCH(QString, target);
    QFETCH(int, column);
    QFETCH(QString, parentPath);
    QFETCH(QString, children);
    QFETCH(int, depth);

    ShownTree tree(treeModel({"0|Alpha", "1|Bravo", "1.0|Beta", "1.0.0|Gamma", "1.0.1|Gimel", "1.0.2|Delta",
                              "1.1|Epsilon", "2|Zeta"}));
    TreeView& view = tree.view;
    // A strong green that does not otherwise occur in the view, so the strip can be recognised by
    // a single pixel.
    view.setProperty("hoverColor", QColor(0, 200, 0));
    view.setIndent(indentation);
    // Delta must be laid out before its rectangle is asked for, so the whole branch under Bravo is
    // opened first.
    view.expandRecursive({indexAtPath(tree.model.get(), "1")});
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QModelIndex targetIndex = indexAtPath(tree.model.get(), target);
    const QRect row = view.visualRect(targetIndex);
    // Aims at the middle of the indentation column: column 1 with an indentation of 20 gives x =
    // 20 + 10 = 30. With an indentation of 0 this is x 0, which already lies on the item.
    const QPoint pos = column >= 0 ? QPoint(column * indentation + indentation / 2, row.center().y())
                                   : QPoint(row.left() + 5, row.center().y());
    // mimeData() hands over ownership, and the events only keep a pointer, so the data has to live
    // until the drop is done.
    std::unique_ptr<QMimeData> data(tree.model->mimeData({indexAtPath(tree.model.get(), "2")}));

    QDragEnterEvent enter(pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent move(pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // The proposed action is set to copy, so the original Zeta stays in place and the top level
    // ends with two of them.
    move.setDropAction(Qt::CopyAction);
    QCoreApplication::sendEvent(view.viewport(), &move);
    QCOMPARE(view.currentDropDepth(), depth);
    if (depth >= 0) {
        // The strip marks the indentation column the drop goes to.
        const QImage shown = view.viewport()->grab().toImage();
        QCOMPARE(shown.pixelColor(depth * indentation + 3, row.center().y()), QColor(0, 200, 0));
        // The strip is one column wide. At depth 1 the pixel at x 23 must be green and the one at
        // x 43 not.
        QVERIFY(shown.pixelColor((depth + 1) * indentation + 3, row.center().y()) != QColor(0, 200, 0));
    }
    QDropEvent drop(pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::CopyAction);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    // The depth belongs to the drag in progress; if it stayed set, the strip would remain after
    // the drop.
    QCOMPARE(view.currentDropDepth(), -1);

    const QModelIndex parent = parentPath.isEmpty() ? QModelIndex() : indexAtPath(tree.model.get(), parentPath);
    // Compares only as many characters as expected, so whatever follows in the parent is not
    // checked.
    QCOMPARE(textsUnder(tree.model.get(), parent).left(children.size()), children);
}

namespace {

// A tree whose rows start right of their indentation, as a subclass that draws something before
// its rows might lay them out.
class InsetTreeView : public TreeView
{
public:
    using TreeView::TreeView;
    QRect visualRect(const QModelIndex& index) const override
    {
        // Moves only the left edge, so the right edge stays and the rectangle gets 30 px narrower.
        return TreeView::visualRect(index).adjusted(30, 0, 0, 0);
    }
};

} // namespace

// With an indentation of 0 there are no columns to drop into, yet the shifted rectangles leave a
// strip at the left which is outside the item. A drag there must leave the depth at -1 at every
// step. Where the drop lands is not checked.
void TestItemViews::sideDropWithoutIndentation()
{
    auto model = treeModel(kNested);
    InsetTreeView view(nullptr, true);
    view.setModel(model.get());
    view.setIndent(0);
    view.expandAll();
    view.resize(300, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QModelIndex gamma = indexAtPath(model.get(), "0.0.0");
    const QPoint pos(5, view.visualRect(gamma).center().y());
    // Makes sure the set-up does what it is meant to: at x 5 the view still finds the row, but the
    // row's rectangle, which starts at 30, does not contain the point.
    QVERIFY(view.indexAt(pos).isValid() && !view.visualRect(gamma).contains(pos));
    std::unique_ptr<QMimeData> data(model->mimeData({indexAtPath(model.get(), "1")}));
    QDragEnterEvent enter(pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent move(pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    move.setDropAction(Qt::CopyAction);
    QCoreApplication::sendEvent(view.viewport(), &move);
    QCOMPARE(view.currentDropDepth(), -1);
    QDropEvent drop(pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::CopyAction);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    QCOMPARE(view.currentDropDepth(), -1);
}

void TestItemViews::noEditorOnSelectedClick_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("edits");

    // The positive case guards the other two: it proves that a second click can open an editor in
    // this set-up, so a count of 0 means something there.
    QTest::newRow("selected row of a single selection opens its editor") << "single" << true;
    QTest::newRow("selected row of a multiple selection") << "multiple" << false;
    QTest::newRow("first click after a focus loss") << "focus" << false;
}

// Each case clicks the first row to select it, changes the situation and clicks the row again.
// Whether that second click opens an editor is read from the counting delegate.
void TestItemViews::noEditorOnSelectedClick()
{
    QFETCH(QString, situation);
    QFETCH(bool, edits);

    QWidget window;
    auto model = treeModel({"0|one", "1|two", "2|three"});
    auto* view = new TreeView(&window, true);
    auto* other = new QLineEdit(&window);
    // Placed below the 200 px high view, inside the 260 px high window, so the two widgets do not
    // overlap.
    other->move(0, 220);
    view->resize(200, 200);
    view->setModel(model.get());
    CountingDelegate delegate;
    view->setItemDelegate(&delegate);
    window.resize(200, 260);
    window.show();
    QApplication::setActiveWindow(&window);
    // Keyboard focus needs an active window, and activation arrives asynchronously, hence this
    // wait and the polling for focus below.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());

    const QModelIndex first = model->index(0, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(first).center());
    QVERIFY(view->selectionModel()->isSelected(first));
    // The Ctrl click adds the second row and keeps the first one selected, so the click below hits
    // a selected row that is one of two.
    if (situation == QLatin1String("multiple"))
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view->visualRect(model->index(1, 0)).center());
    if (situation == QLatin1String("focus")) {
        // Takes the focus away but leaves the row selected. The next click then only brings the
        // focus back, although it lands on a selected row.
        other->setFocus();
        QTRY_VERIFY(!view->hasFocus());
    }
    // Far enough in time from the first click not to count as a double click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(first).center());
    if (edits) {
        // The view opens the editor only after the double-click interval, in case a second click
        // follows, so the count has to be polled.
        QTRY_COMPARE(delegate.created, 1);
    } else {
        // Proving that nothing happens needs a wait longer than that delay: with an interval of
        // 400 ms this waits 700 ms.
        QTest::qWait(QApplication::doubleClickInterval() + 300);
        QCOMPARE(delegate.created, 0);
    }
}

// Four moves give three signals: entering row one, entering row two, and leaving the rows. The
// second move stays within row one and must be silent.
void TestItemViews::hoverSignal()
{
    ShownTree tree(treeModel({"0|one", "1|two"}));
    QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
    // Without tracking, a widget gets move events only while a button is held down.
    tree.view.setMouseTracking(true);
    QSignalSpy spy(&tree.view, &TreeView::itemHovered);
    const QPoint one = tree.view.visualRect(tree.model->index(0, 0)).center();
    const QPoint two = tree.view.visualRect(tree.model->index(1, 0)).center();
    QTest::mouseMove(tree.view.viewport(), one);
    QTest::mouseMove(tree.view.viewport(), one + QPoint(2, 0));
    QTest::mouseMove(tree.view.viewport(), two);
    // Far below the two rows. Leaving the items is reported as well, with an invalid index, so
    // that a listener can drop what it showed for the last one.
    QTest::mouseMove(tree.view.viewport(), QPoint(5, 380));
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).value<QModelIndex>(), tree.model->index(0, 0));
    QCOMPARE(spy.at(1).at(0).value<QModelIndex>(), tree.model->index(1, 0));
    QVERIFY(!spy.at(2).at(0).value<QModelIndex>().isValid());
}

// ---- Application style ----

namespace {

// The drawn (opaque enough) pixels of a rendering on a transparent image, and their bounds.
struct Drawn
{
    // One entry per drawn pixel, in reading order, so the list's size is also the number of pixels
    // drawn.
    QList<QColor> colors;
    // Stays a null rectangle when nothing was drawn.
    QRect bounds;
};

// Pixels with an alpha of 200 or less are left out. These are mostly the soft edges of antialiased
// shapes, whose colours and extent would blur the comparisons.
Drawn drawnPixels(const QImage& image)
{
    Drawn drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 200) {
                drawn.colors.append(c);
                // Uniting with a null rectangle gives the other one, so the first pixel needs no
                // special case.
                drawn.bounds |= QRect(x, y, 1, 1);
            }
        }
    return drawn;
}

// Allows a difference of 3 per channel for rounding in blending and ignores alpha. For an expected
// red of 200, 197 passes and 196 fails. An empty list gives false, so an indicator which was not
// drawn at all can't pass.
bool allNear(const QList<QColor>& colors, const QColor& expected)
{
    for (const QColor& c : colors)
        if (std::abs(c.red() - expected.red()) > 3 || std::abs(c.green() - expected.green()) > 3 ||
            std::abs(c.blue() - expected.blue()) > 3)
            return false;
    return !colors.isEmpty();
}

QImage transparentImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage has undefined contents, and the pixel counts rely on everything starting with
    // alpha 0.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

void TestItemViews::indicatorIcons_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<bool>("pointsDown");

    const int branch = QStyle::PE_IndicatorBranch;
    // The names selected and hovered refer to the state of the row and not to the view's property:
    // a selected row is drawn in the view's textHoverColor, a hovered one in its
    // textSelectedColor.
    const QColor text(200, 0, 0), disabled(0, 150, 0), selected(0, 0, 200), hovered(200, 0, 200);
    QTest::newRow("arrow down, enabled") << int(QStyle::PE_IndicatorArrowDown) << int(QStyle::State_Enabled) << ""
                                         << text << true;
    // A state of 0 lacks the enabled flag, which is what has to switch to the disabled colour.
    QTest::newRow("arrow down, disabled") << int(QStyle::PE_IndicatorArrowDown) << 0 << "" << disabled << true;
    QTest::newRow("arrow right") << int(QStyle::PE_IndicatorArrowRight) << int(QStyle::State_Enabled) << "" << text
                                 << false;
    QTest::newRow("expanded parent") << branch << int(QStyle::State_Children | QStyle::State_Open) << "" << text
                                     << true;
    QTest::newRow("collapsed parent") << branch << int(QStyle::State_Children) << "" << text << false;
    QTest::newRow("selected expander takes the hover text colour")
        << branch << int(QStyle::State_Children | QStyle::State_Selected | QStyle::State_MouseOver) << "both"
        << selected << false;
    QTest::newRow("hovered expander takes the selected text colour")
        << branch << int(QStyle::State_Children | QStyle::State_MouseOver) << "both" << hovered << false;
    QTest::newRow("selected expander without colours")
        << branch << int(QStyle::State_Children | QStyle::State_Selected) << "" << text << false;
}

// Draws one arrow or expander into a transparent image and derives colour and direction from the
// pixels. The tree view is never shown; the style only reads its properties.
void TestItemViews::indicatorIcons()
{
    QFETCH(int, element);
    QFETCH(int, state);
    QFETCH(QString, property);
    QFETCH(QColor, expected);
    QFETCH(bool, pointsDown);

    YorlStyle style;
    TreeView view;
    if (property == QLatin1String("both")) {
        view.setProperty("textHoverColor", QColor(0, 0, 200));
        view.setProperty("textSelectedColor", QColor(200, 0, 200));
    }
    QStyleOption option;
    option.rect = QRect(0, 0, 24, 24);
    option.state = QStyle::State(state);
    option.palette.setColor(QPalette::Active, QPalette::WindowText, QColor(200, 0, 0));
    option.palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0, 150, 0));
    // The active group stays current even in the disabled case, so the disabled colour appears
    // only if the style picks the group from the state flags.
    option.palette.setCurrentColorGroup(QPalette::Active);

    QImage image = transparentImage(24, 24);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PrimitiveElement(element), &option, &painter, &view);
    painter.end();
    const Drawn drawn = drawnPixels(image);
    QVERIFY2(allNear(drawn.colors, expected), qPrintable(drawn.colors.value(0).name()));
    // The direction is read from the shape: an arrow pointing down is wider than high, one
    // pointing right is not.
    QCOMPARE(drawn.bounds.width() > drawn.bounds.height(), pointsDown);

    // The tree's expander padding moves its expanders right.
    if (element == QStyle::PE_IndicatorBranch) {
        // The same option is drawn again with only the padding changed, so a larger left bound can
        // come from nothing else.
        view.setExpanderIconPadding(8);
        QImage padded = transparentImage(24, 24);
        QPainter again(&padded);
        style.drawPrimitive(QStyle::PE_IndicatorBranch, &option, &again, &view);
        again.end();
        QVERIFY(drawnPixels(padded).bounds.left() > drawn.bounds.left());
    }
}

void TestItemViews::branchLines_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("branchColor");
    QTest::addColumn<int>("pixels");

    const int item = QStyle::State_Item, sibling = QStyle::State_Sibling;
    // A 20 x 20 cell, centre (10, 10): a line right from the centre (10 px), down from it (10 px,
    // sharing the centre) and down to it from the top (10 px).
    QTest::newRow("item with a sibling below") << "interactive" << (item | sibling) << true << 29;
    // Nothing goes on below the last item: 10 px to the right from the centre and 10 px from the
    // top make 20.
    QTest::newRow("last item") << "interactive" << item << true << 20;
    // Without the item flag there is no arm to the right, only the vertical line through the full
    // height of 20. This row also sets no branch colour and so checks the fallback to the text
    // colour.
    QTest::newRow("passing line") << "interactive" << sibling << false << 20;
    QTest::newRow("no drag and drop: no lines") << "static" << (item | sibling) << true << 0;
    QTest::newRow("other view: no lines") << "plain" << (item | sibling) << true << 0;
}

void TestItemViews::branchLines()
{
    QFETCH(QString, view);
    QFETCH(int, state);
    QFETCH(bool, branchColor);
    QFETCH(int, pixels);

    YorlStyle style;
    // The second argument is true only for "interactive". For "plain" this tree is created too,
    // but the style is given the ordinary QTreeView instead.
    TreeView tree(nullptr, view == QLatin1String("interactive"));
    QTreeView plain;
    if (branchColor)
        tree.setBranchColor(QColor(0, 0, 255));
    QStyleOption option;
    option.rect = QRect(0, 0, 20, 20);
    option.state = QStyle::State(state);
    option.palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    QImage image = transparentImage(20, 20);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter,
                        view == QLatin1String("plain") ? static_cast<QWidget*>(&plain) : &tree);
    painter.end();
    const Drawn drawn = drawnPixels(image);
    // An exact count works only for opaque lines of one pixel width; blended edges would fall
    // under the alpha limit and change it.
    QCOMPARE(drawn.colors.size(), pixels);
    if (pixels)
        QVERIFY(allNear(drawn.colors, branchColor ? QColor(0, 0, 255) : QColor(255, 0, 0)));
}

// The order of precedence runs from selection through the model's background and the hover colour
// to the alternate row colour. A colour with alpha 0 means that the style left the image alone.
void TestItemViews::rowPanel_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("alternate");
    QTest::addColumn<bool>("background");
    QTest::addColumn<bool>("hoverColor");
    QTest::addColumn<QColor>("expected");

    const int hover = QStyle::State_MouseOver | QStyle::State_Enabled;
    const QColor none(0, 0, 0, 0);
    QTest::newRow("selected") << int(QStyle::State_Selected | hover) << false << true << true << QColor(1, 2, 3);
    QTest::newRow("hovered with a model background") << hover << false << true << true << QColor(50, 60, 70);
    QTest::newRow("hovered") << hover << false << false << true << QColor(9, 99, 9);
    // The alternate flag is set on purpose: a hovered row without a hover colour must stay empty
    // and not fall back to the alternate colour.
    QTest::newRow("hovered without a hover colour stays unpainted") << hover << true << false << false << none;
    QTest::newRow("alternate row") << int(QStyle::State_Enabled) << true << false << true << QColor(7, 7, 70);
    QTest::newRow("plain row") << int(QStyle::State_Enabled) << false << false << true << none;
}

void TestItemViews::rowPanel()
{
    QFETCH(int, state);
    QFETCH(bool, alternate);
    QFETCH(bool, background);
    QFETCH(bool, hoverColor);
    QFETCH(QColor, expected);

    YorlStyle style;
    QTreeView view;
    if (hoverColor)
        view.setProperty("hoverColor", QColor(9, 99, 9));
    auto model = rowsModel({"row"});
    if (background)
        model->item(0)->setBackground(QColor(50, 60, 70));
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 20, 20);
    // The active flag is added in every case, because the colours below are set only for the
    // active group.
    option.state = QStyle::State(state) | QStyle::State_Active;
    option.index = model->index(0, 0);
    option.showDecorationSelected = true;
    if (alternate)
        option.features |= QStyleOptionViewItem::Alternate;
    option.palette.setColor(QPalette::Active, QPalette::Highlight, QColor(1, 2, 3));
    option.palette.setColor(QPalette::Active, QPalette::AlternateBase, QColor(7, 7, 70));
    QImage image = transparentImage(20, 20);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, &view);
    painter.end();
    QCOMPARE(image.pixelColor(10, 10), expected);
}

// The fill is half of each highlight component plus 110: 100, 50 and 200 give 160, 135 and 210,
// and 255 gives 127 + 110 = 237. Alpha is 80 inside a view and 255 for a band that is its own
// window.
void TestItemViews::rubberBand_data()
{
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<bool>("window");
    QTest::addColumn<QColor>("fill");

    QTest::newRow("in a view") << QColor(100, 50, 200) << false << QColor(160, 135, 210, 80);
    QTest::newRow("own window") << QColor(100, 50, 200) << true << QColor(160, 135, 210, 255);
    QTest::newRow("bright components stop at 255") << QColor(255, 255, 0) << true << QColor(237, 237, 110, 255);
    // A highlight with alpha 0 switches the fill off, even for a band in its own window.
    QTest::newRow("transparent highlight: outline only") << QColor(100, 50, 200, 0) << true << QColor(0, 0, 0, 0);
}

void TestItemViews::rubberBand()
{
    QFETCH(QColor, highlight);
    QFETCH(bool, window);
    QFETCH(QColor, fill);

    YorlStyle style;
    QWidget parent;
    // Without a parent the band is a top-level window; that is the only difference between the two
    // opacity cases.
    QRubberBand band(QRubberBand::Rectangle, window ? nullptr : &parent);
    QStyleOptionRubberBand option;
    option.rect = QRect(0, 0, 30, 30);
    option.palette.setColor(QPalette::Active, QPalette::Highlight, highlight);
    option.palette.setColor(QPalette::Active, QPalette::Window, QColor(0, 0, 255));
    QImage image = transparentImage(30, 30);
    QPainter painter(&image);
    style.drawControl(QStyle::CE_RubberBand, &option, &painter, &band);
    painter.end();
    const QColor centre = image.pixelColor(15, 15);
    QVERIFY2(std::abs(centre.alpha() - fill.alpha()) <= 1, qPrintable(QString::number(centre.alpha())));
    // A transparent pixel has no meaningful colour, so there only the alpha is compared.
    if (fill.alpha() > 0)
        QVERIFY2(allNear({centre}, fill), qPrintable(centre.name()));
    // The outline is drawn in the window colour either way.
    QVERIFY(image.pixelColor(15, 0).blue() > 100);
}

void TestItemViews::dropIndicator_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("centre");

    QTest::newRow("zero height: one line along the top") << QRect(2, 10, 16, 0) << 16 << false;
    // A rectangle drawn with a 1 px pen covers one pixel more than its size each way, so 16 x 16
    // becomes 17 x 17, and its outline has 2 * 17 + 2 * 15 = 64 pixels.
    QTest::newRow("rectangle: outline only") << QRect(2, 2, 16, 16) << 64 << false;
    QTest::newRow("null rectangle: nothing") << QRect() << 0 << false;
}

void TestItemViews::dropIndicator()
{
    QFETCH(QRect, rect);
    QFETCH(int, pixels);
    QFETCH(bool, centre);

    YorlStyle style;
    QStyleOption option;
    option.rect = rect;
    QImage image = transparentImage(20, 20);
    QPainter painter(&image);
    painter.setPen(QColor(0, 0, 0));
    style.drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &option, &painter, nullptr);
    painter.end();
    const Drawn drawn = drawnPixels(image);
    QVERIFY2(std::abs(drawn.colors.size() - pixels) <= 2, qPrintable(QString::number(drawn.colors.size())));
    // Point (10, 11) is just below the line at y 10 and well inside the rectangle, so it shows up
    // both a line that is too thick and a filled shape.
    QCOMPARE(image.pixelColor(10, 11).alpha() > 0, centre);
    // A null rectangle has height 0 as well and must be excluded, since nothing is drawn for it.
    if (rect.height() == 0 && !rect.isNull())
        QCOMPARE(drawn.bounds, QRect(2, 10, 16, 1));
}

void TestItemViews::menuItem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("drawn");

    const int enabled = QStyle::State_Enabled;
    const int normal = QStyleOptionMenuItem::Normal;
    QTest::newRow("plain item") << "Open" << enabled << normal << QStringList{"Open:#0000ff:400"};
    QTest::newRow("selected item") << "Open" << int(enabled | QStyle::State_Selected) << normal
                                   << QStringList{"Open:#00ff00:400"};
    // A disabled text is drawn twice, first in the light colour and then on top in the text
    // colour. The order matters, because the second must cover the first.
    QTest::newRow("disabled item: etched first") << "Open" << 0 << normal
                                                 << QStringList{"Open:#ff0000:400", "Open:#0000ff:400"};
    // The tab separates label and shortcut in a menu text; only the part before it may be drawn.
    QTest::newRow("shortcut text is not drawn") << "Open\tCtrl+O" << enabled << normal
                                                << QStringList{"Open:#0000ff:400"};
    QTest::newRow("default item is bold") << "Open" << enabled << int(QStyleOptionMenuItem::DefaultItem)
                                          << QStringList{"Open:#0000ff:700"};
}

void TestItemViews::menuItem()
{
    QFETCH(QString, text);
    QFETCH(int, state);
    QFETCH(int, type);
    QFETCH(QStringList, drawn);

    YorlStyle style;
    QStyleOptionMenuItem option;
    option.rect = QRect(0, 0, 200, 40);
    option.text = text;
    option.state = QStyle::State(state);
    option.menuItemType = QStyleOptionMenuItem::MenuItemType(type);
    option.palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    option.palette.setColor(QPalette::HighlightedText, QColor(0, 255, 0));
    option.palette.setColor(QPalette::Light, QColor(255, 0, 0));
    RecordingDevice device;
    QPainter painter(&device);
    style.drawControl(QStyle::CE_MenuItem, &option, &painter, nullptr);
    painter.end();
    QStringList seen;
    for (const RecordingDevice::Text& t : device.texts)
        seen << QStringLiteral("%1:%2:%3").arg(t.text, t.color.name()).arg(t.font.weight());
    QCOMPARE(seen, drawn);
    // The light copy lies one pixel right of and below the text, which gives the etched look.
    if (drawn.size() == 2)
        QCOMPARE(device.texts.at(0).position - device.texts.at(1).position, QPointF(1, 1));
    // The last text is the real label in every case, which must start at x 15. The light copy of a
    // disabled item is at 16, so checking the first entry would fail there.
    QCOMPARE(device.texts.last().position.x(), 15.0);
}

// The option column picks what is passed along: an empty string means no option at all, "editable"
// an editable combo box, and any other word one that is not editable.
void TestItemViews::styleHints_data()
{
    QTest::addColumn<int>("hint");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("expected");

    QTest::newRow("etch disabled text") << int(QStyle::SH_EtchDisabledText) << "" << 1;
    QTest::newRow("show decoration selected") << int(QStyle::SH_ItemView_ShowDecorationSelected) << "" << 1;
    QTest::newRow("transient scroll bars") << int(QStyle::SH_ScrollBar_Transient) << "" << 1;
    QTest::newRow("no rubber band mask") << int(QStyle::SH_RubberBand_Mask) << "" << 0;
    QTest::newRow("active and disabled menu items") << int(QStyle::SH_Menu_AllowActiveAndDisabled) << "" << 0;
    QTest::newRow("submenu delay") << int(QStyle::SH_Menu_SubMenuPopupDelay) << "" << 225;
    QTest::newRow("message box text") << int(QStyle::SH_MessageBox_TextInteractionFlags) << "" << 5;
    QTest::newRow("combo popup, not editable") << int(QStyle::SH_ComboBox_Popup) << "combo" << 1;
    QTest::newRow("combo popup, editable") << int(QStyle::SH_ComboBox_Popup) << "editable" << 0;
    // Without an option the style can't know whether the box is editable and must answer 0, not
    // read through a null pointer.
    QTest::newRow("combo popup, no option") << int(QStyle::SH_ComboBox_Popup) << "" << 0;
    // Derived from the palette's window colour, 120 grey made darker by a factor of 1.2, which is
    // about 100. The colour comes back packed in an int, so the opaque alpha in the top byte makes
    // the number negative.
    QTest::newRow("grid line colour") << int(QStyle::SH_Table_GridLineColor) << "palette"
                                      << int(QColor(120, 120, 120).darker(120).rgba());
    QTest::newRow("grid line colour, no option") << int(QStyle::SH_Table_GridLineColor) << "" << 0;
}

void TestItemViews::styleHints()
{
    QFETCH(int, hint);
    QFETCH(QString, option);
    QFETCH(int, expected);

    YorlStyle style;
    QStyleOptionComboBox combo;
    combo.editable = option == QLatin1String("editable");
    combo.palette.setColor(QPalette::Window, QColor(120, 120, 120));
    // The combo option also stands in for a generic one in the grid line case, where only its
    // palette matters.
    const QStyleOption* given = option.isEmpty() ? nullptr : &combo;
    QCOMPARE(style.styleHint(QStyle::StyleHint(hint), given, nullptr), expected);
}

void TestItemViews::buttonsTrackHover()
{
    YorlStyle style;
    QPushButton button;
    // Set beforehand, so that polish() has something to clear and the check below can fail.
    button.setAttribute(Qt::WA_OpaquePaintEvent, true);
    style.polish(&button);
    QVERIFY(button.testAttribute(Qt::WA_Hover));
    QVERIFY(!button.testAttribute(Qt::WA_OpaquePaintEvent));
    // Undoing the polish must take the hover attribute away again, so a button does not keep it
    // when the style is replaced.
    style.unpolish(&button);
    QVERIFY(!button.testAttribute(Qt::WA_Hover));
}

// Creates the QApplication which the widgets, fonts and palettes need before any test runs. The
// moc file is included after it because the class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TestItemViews)
#include "tst_itemviews.moc"
