/*
 * Tests how the canvas view turns pointer input, modifier keys and actions into a selection, and
 * how the color, coordinate and comment dialogs follow the pointer or that selection. init() gives
 * every test a fresh fixture with the same small scene, and cleanup() releases held input before
 * destroying it, so tests share no state. Pointer tests work in scene coordinates that helpers map
 * to window pixels, and run the event loop between steps before looking at results. The picker
 * tests skip the window system and emit an action's begin, update and end signals with global
 * positions. Data-driven tests read their cases from the matching _data function.
 */
#include "helper_ViewFixture.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "commands/CommentCommand.h"
#include "commands/GizmoCropCommand.h"
#include "commands/TextChangeCommand.h"
#include "editors/ColorValuesWidget.h"
#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "tools/ColorPickerDialog.h"
#include "tools/CommentDialog.h"
#include "editors/TextEdit.h"
#include "editors/TextEditInput.h"
#include "tools/CoordinatePickerDialog.h"
#include "tools/GroupToolbar.h"
#include "view/GraphicsView.h"

#include <QGuiApplication>
#include <QLayout>
#include <QRubberBand>
#include <QScreen>
#include <QPainterPath>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

namespace {

// A rectangle that is drawn a quarter opaque while the scene applies item opacity.
class TranslucentItem : public GraphicsItem
{
public:
    TranslucentItem(qint64 id, const QRectF& rect, const QColor& color)
        : m_rect(rect)
        , m_color(color)
    {
        setId(id);
    }
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        // scene() is null until the item has been added, hence the check of s below. The static
        // cast is unchecked, so this item may only be added to a GraphicsScene.
        auto* s = static_cast<GraphicsScene*>(scene());
        // At 0.25 the fill blends with the canvas and a pixel no longer has m_color's value. Only
        // with item opacity switched off does reading a pixel give the exact colour, which is what
        // colorPickIgnoresItemOpacity compares.
        painter->setOpacity(s && s->itemOpacityEnabled() ? 0.25 : 1.0);
        painter->fillRect(m_rect, m_color);
    }

private:
    QRectF m_rect;
    QColor m_color;
};

// A disc in its bounding square: the corners of its bounds are not on it.
class DiscItem : public GraphicsItem
{
public:
    DiscItem(qint64 id, const QRectF& rect)
        : m_rect(rect)
    {
        setId(id);
    }
    QRectF boundingRect() const override { return m_rect; }
    // Without this override the framework would take the whole bounding rectangle as the shape. In
    // a 30 x 30 item the corner lies about 21 units from the centre but the disc reaches only 15,
    // so a query at the corner must fall through to what lies beneath.
    QPainterPath shape() const override
    {
        QPainterPath path;
        path.addEllipse(m_rect);
        return path;
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->setBrush(Qt::darkGreen);
        painter->drawEllipse(m_rect);
    }

private:
    QRectF m_rect;
};

// Sorting makes comparisons independent of the order in which items were selected. Expected lists
// must therefore be written in ascending order. A null item in the list is not allowed.
QList<qint64> ids(QList<GraphicsItem*> items)
{
    QList<qint64> result;
    for (GraphicsItem* item : items)
        result.append(item->getId());
    std::sort(result.begin(), result.end());
    return result;
}

// To the right of C, which ends at x 240, and left of the image, which starts at x 300.
const QPointF emptyCanvas(260, 140);
const QPointF onA(20, 20);
const QPointF onB(120, 20);
const QPointF onD(20, 120);
const QPointF onE(80, 120);
// Inside the group's margin, above and between its children.
const QPointF groupGap(50, 95);
// Inside the group's margin by its top-right corner: far from the gizmo of a selected first child,
// whose turning zone covers the gap above.
const QPointF groupCorner(105, 95);

} // namespace

// Selection, picking and the two read-out tools of the canvas, driven through the window system
// and the action handler where a user's input matters, and through the controls' signals for the
// tools whose keys the offscreen platform cannot hold.
//
// The scene: A (1), B (2), C (3) in a row at y 0..40; a closed group G (10) with D (11) and E (12)
// at y 100..140; an image I (30) around (350, 100) for the coordinate tool.
class TestViewSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pressesAndDrags_data();
    void pressesAndDrags();
    void bandShrinking_data();
    void bandShrinking();
    void pickingOnLockedCanvas_data();
    void pickingOnLockedCanvas();
    void topmostItemIsTheFrameworksFirst_data();
    void topmostItemIsTheFrameworksFirst();
    void pickOnAPileLooksAtItsTopOnly();
    void dragOverSelectedItemBecomesMove();
    void selectAllInsideOpenedGroup();
    void bulkSelectionOnAPile();
    void toolbarsFollowBulkSelection();
    void selectionStates_data();
    void selectionStates();
    void selectionChangeEndsEditing();
    void selectionRefreshRunsOncePerPass();
    void applicationStateChange_data();
    void applicationStateChange();
    void colorPickIgnoresItemOpacity();
    void colorPickOutsideWindowReadsScreen();
    void coordinatePickKeepsLastImage();
    void coordinatePickOverEmptyCanvas();
    void markedArea_data();
    void markedArea();
    void commentDialogSaves();

private:
    // Window events need whole pixels relative to the top-level window, so the point goes from
    // scene to viewport, is rounded, and then goes from viewport to window. The result is valid
    // only for the current view transform, so call it again after a zoom or rotation.
    QPoint inWindow(const QPointF& scenePoint) const
    {
        return f->view->viewport()->mapTo(f->window, f->view->mapFromSceneF(scenePoint).toPoint());
    }
    // Keeps the fraction of a pixel, unlike inWindow(). The coordinate tests need it: they place
    // the pointer at points such as (330.4, 85.6) and check how those are rounded.
    QPointF global(const QPointF& scenePoint) const
    {
        return f->view->viewport()->mapToGlobal(f->view->mapFromSceneF(scenePoint));
    }
    GraphicsItem* item(qint64 id) const { return f->scene->itemById(id); }
    void select(const QList<qint64>& selection) const { f->select(selection); }
    // Ascending by id, not in order of selection. Where the order matters, as in selectionStates,
    // the view's current item is checked instead.
    QList<qint64> selected() const { return ids(f->scene->selection()); }
    // Builds the data of one pointer step for tests that emit an action's signals themselves. Both
    // points are global positions, and lastPos equals pos, so the step carries no movement of its
    // own.
    Action::ContinuousUpdateData at(const QPointF& start, const QPointF& pos) const
    {
        Action::ContinuousUpdateData data;
        data.startPos = start;
        data.lastPos = pos;
        data.pos = pos;
        return data;
    }
    void holdModifiers(Qt::KeyboardModifiers modifiers);
    // A pointer move with the modifier keys still held: the platform takes the keyboard state
    // from the last input event.
    void moveTo(const QPointF& scenePoint) const
    {
        // QTest::mouseMove has no parameter for modifiers and would report none held. In the
        // middle of a shift drag that would look as if the key had been let go.
        QTest::mouseEvent(QTest::MouseMove, handle, Qt::NoButton, m_held, inWindow(scenePoint));
    }
    // Posted events are delivered first, then window system events and timers that are due. It
    // does not wait, so work set to a later time is not covered. Tests call it after each input
    // step because part of the reaction to a selection runs only in the next pass.
    void processEvents() const
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Owns the window, view and scene of one test, from init() to cleanup(). The raw pointers
    // below point into it and are valid only for that time; the scene owns the group and the
    // image.
    std::unique_ptr<ViewFixture> f;
    QWindow* handle = nullptr;
    // The modifier keys the platform currently takes as down. Change it only through
    // holdModifiers(), or the next call there works out the wrong key events.
    Qt::KeyboardModifiers m_held;
    GraphicsGroupItem* group = nullptr;
    GraphicsImageItem* image = nullptr;
};

// Runs before every test function and every data row. The order matters: the window has no handle
// until it has been created by showing it, and the fit needs the viewport's final size.
void TestViewSelection::init()
{
    f = std::make_unique<ViewFixture>();
    m_held = Qt::NoModifier;
    // Nothing is raised on selection here, so that the undo counts are the actions' own.
    f->view->setActivateSelectedImages(false);
    // pressesAndDrags and bulkSelectionOnAPile end by checking that nothing can be undone, so
    // items must be added here without leaving a step in the history.
    f->scene->addItem(new RectItem(1, QRectF(0, 0, 40, 40)), false);
    f->scene->addItem(new RectItem(2, QRectF(100, 0, 40, 40)), false);
    f->scene->addItem(new RectItem(3, QRectF(200, 0, 40, 40)), false);
    group = new GraphicsGroupItem;
    group->setId(10);
    auto* d = new RectItem(11, QRectF(0, 100, 40, 40));
    auto* e = new RectItem(12, QRectF(60, 100, 40, 40));
    // The children get their parent before the group is added, so one addItem() brings all three
    // into the scene.
    d->setParentItem(group);
    e->setParentItem(group);
    f->scene->addItem(group, false);
    // The point given is not the image's corner: the coordinate tests count its pixels from scene
    // point (300, 60).
    image = f->addImage(30, QPointF(350, 100));

    // The window goes to the screen's corner so that colorPickOutsideWindowReadsScreen has room
    // for a second window to the right of it.
    f->window->move(0, 0);
    f->show();
    handle = f->window->windowHandle();
    // Shows x from -20 to 420 and y from -20 to 160, which holds the whole scene and the start
    // points of the bands, such as (-15, 155). A point outside this area would map to a pixel off
    // the viewport and its press would miss the canvas.
    f->view->fitSceneRect(QRectF(-20, -20, 440, 180), Qt::KeepAspectRatio);
    processEvents();
}

// Also runs after a test that returned early. Input is released while the window still exists, as
// the release events are sent to its handle; only then is the fixture destroyed.
void TestViewSelection::cleanup()
{
    // A failed check must not leave the button down for the next test.
    if (handle) {
        // Asks the application instead of a member, since a failed check can leave a test between
        // press and release. No release is sent when no button is down.
        if (QGuiApplication::mouseButtons() != Qt::NoButton)
            QTest::mouseRelease(handle, Qt::LeftButton);
        holdModifiers(Qt::NoModifier);
    }
    processEvents();
    f.reset();
    handle = nullptr;
}

// Sends key events only for the modifiers that differ from m_held, so asking for the set already
// held sends none. Going from none to all three gives Shift with {Shift}, Control with {Shift,
// Control}, then Alt with all of them; going back releases in the same order.
void TestViewSelection::holdModifiers(Qt::KeyboardModifiers modifiers)
{
    // As a user does: the modifier keys go down before the press and up after the release.
    static const std::pair<Qt::KeyboardModifier, Qt::Key> keys[] = {
        {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
    Qt::KeyboardModifiers held = m_held;
    for (const auto& [modifier, key] : keys) {
        if ((modifiers & modifier) && !(held & modifier)) {
            // Updated before the event is sent, so that the event reports the state after the key
            // has changed, and the next key builds on it.
            held |= modifier;
            QTest::keyPress(handle, key, held);
        } else if (!(modifiers & modifier) && (held & modifier)) {
            held &= ~Qt::KeyboardModifiers(modifier);
            QTest::keyRelease(handle, key, held);
        }
    }
    m_held = held;
    processEvents();
}

// Each row gives the selection right after the press and again after the release, because some
// controls act on one and some on the other. A row whose press and release points are equal is a
// click; otherwise it is a drag with a band. Modifiers travel as int and are cast back in the
// test.
void TestViewSelection::pressesAndDrags_data()
{
    QTest::addColumn<QList<qint64>>("before");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("openGroup");
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QPointF>("release");
    QTest::addColumn<QList<qint64>>("afterPress");
    QTest::addColumn<QList<qint64>>("afterRelease");

    using Ids = QList<qint64>;
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    // "Continuous Deselect" has no default binding; the test binds it to these.
    const int deselect = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    // The band between these two corners spans x -10 to 150 and y -10 to 60. It holds A (0 to 40)
    // and B (100 to 140) and stops short of C, which starts at 200.
    const QPointF left(-10, 60);
    const QPointF right(150, -10);

    QTest::newRow("press on empty canvas clears at once") << Ids{1, 2} << none << false << emptyCanvas << emptyCanvas << Ids{} << Ids{};
    QTest::newRow("press on unselected item selects only it") << Ids{1} << none << false << onB << onB << Ids{2} << Ids{2};
    // The press must leave both items selected, because it may be the start of a drag that moves
    // them together. Only a release without a drag reduces the selection to the item clicked.
    QTest::newRow("click on selected item leaves only it at the release") << Ids{1, 2} << none << false << onB << onB << Ids{1, 2} << Ids{2};
    QTest::newRow("shift click on selected item deselects it") << Ids{1, 2} << shift << false << onB << onB << Ids{1, 2} << Ids{1};
    QTest::newRow("shift click on unselected item adds it") << Ids{1} << shift << false << onB << onB << Ids{1} << Ids{1, 2};
    QTest::newRow("deselect click on selected item") << Ids{1, 2} << deselect << false << onB << onB << Ids{1, 2} << Ids{1};
    // Must change nothing: deselecting an item that is not selected may neither add it nor clear
    // the rest.
    QTest::newRow("deselect click on unselected item") << Ids{1} << deselect << false << onB << onB << Ids{1} << Ids{1};
    QTest::newRow("band left to right") << Ids{3} << none << false << left << right << Ids{} << Ids{1, 2};
    QTest::newRow("band right to left") << Ids{3} << none << false << right << left << Ids{} << Ids{1, 2};
    QTest::newRow("band bottom to top") << Ids{3} << none << false << QPointF(150, 60) << QPointF(-10, -10) << Ids{} << Ids{1, 2};
    QTest::newRow("shift band adds") << Ids{3} << shift << false << left << right << Ids{3} << Ids{1, 2, 3};
    QTest::newRow("deselect band removes") << Ids{1, 2, 3} << deselect << false << left << right << Ids{1, 2, 3} << Ids{3};
    // The band spans x -15 to 30 and y 120 to 155, so it touches D without covering it. Touching
    // is enough, and as the group is closed the group is selected in place of its child.
    QTest::newRow("band over a closed group takes the group") << Ids{} << none << false << QPointF(-15, 155) << QPointF(30, 120) << Ids{} << Ids{10};
    // Selecting D beforehand is what opens the group. The press clears the selection, yet the
    // group must stay open for the rest of the drag, or the release would give 10. The band spans
    // x 70 to 105 and meets E (60 to 100) but not D.
    QTest::newRow("band inside a group opened by its selected child") << Ids{11} << none << false << groupCorner << QPointF(70, 130) << Ids{} << Ids{12};
    // Here the group is opened by its lock mode, with nothing selected. The band spans x 30 to 50,
    // which meets D (0 to 40) and ends before E at 60.
    QTest::newRow("shift band inside an open group") << Ids{} << shift << true << groupGap << QPointF(30, 130) << Ids{} << Ids{11};
    QTest::newRow("click on a child of a closed group selects the group") << Ids{} << none << false << onD << onD << Ids{10} << Ids{10};
    QTest::newRow("click on a child of an opened group selects the child") << Ids{11} << none << false << onE << onE << Ids{12} << Ids{12};
    QTest::newRow("click in the empty area of an opened group clears") << Ids{11} << none << false << groupCorner << groupCorner << Ids{} << Ids{};
}

void TestViewSelection::pressesAndDrags()
{
    QFETCH(QList<qint64>, before);
    QFETCH(int, modifiers);
    QFETCH(bool, openGroup);
    QFETCH(QPointF, press);
    QFETCH(QPointF, release);
    QFETCH(QList<qint64>, afterPress);
    QFETCH(QList<qint64>, afterRelease);

    // The binding is a copy, so the changes take effect only once it is written back to slot 0. It
    // is set in every row, including those that do not use it.
    Action* deselect = f->action(QStringLiteral("Continuous Deselect"));
    ActionBinding binding = deselect->binding(0);
    binding.setKeySequence(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT));
    binding.setMouseButtons(Qt::LeftButton);
    deselect->setBinding(binding, 0);
    if (openGroup)
        group->setLockMode(GraphicsGroupItem::Open);
    select(before);
    processEvents();

    const auto mods = Qt::KeyboardModifiers(modifiers);
    // The pointer gets to the spot before any key or button goes down, so the press itself
    // involves no movement.
    QTest::mouseMove(handle, inWindow(press));
    holdModifiers(mods);
    QTest::mousePress(handle, Qt::LeftButton, mods, inWindow(press));
    processEvents();
    // Read while the button is still down. This tells a control that selects at the press from one
    // that waits for the release.
    QCOMPARE(selected(), afterPress);
    if (release != press) {
        moveTo(release);
        processEvents();
        QVERIFY(f->view->selectionBand()->isVisible());
    }
    // The modifiers are still held here and are let go only afterwards, so the release belongs to
    // the same key and button combination as the press.
    QTest::mouseRelease(handle, Qt::LeftButton, mods, inWindow(release));
    processEvents();
    holdModifiers(Qt::NoModifier);
    QCOMPARE(selected(), afterRelease);
    QVERIFY(!f->view->selectionBand()->isVisible());
    // A continuous action left active after the release would take part in the next input.
    QCOMPARE(f->handler->activeContinuousAction(), nullptr);
    // Selecting changes no item and leaves nothing to undo.
    QVERIFY(!f->history->canUndo());
}

void TestViewSelection::bandShrinking_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<qint64>>("after");

    // The band first covers A and B, then shrinks back over A alone.
    QTest::newRow("select items follows the band") << int(Qt::NoModifier) << QList<qint64>{1};
    QTest::newRow("continuous select keeps what left the band") << int(Qt::ShiftModifier) << QList<qint64>{1, 2};
}

// Drags a band out over A and B and back over A before releasing. No selection is made beforehand,
// so the result comes from the band alone.
void TestViewSelection::bandShrinking()
{
    QFETCH(int, modifiers);
    QFETCH(QList<qint64>, after);

    const auto mods = Qt::KeyboardModifiers(modifiers);
    const QPointF start(-10, 60);
    QTest::mouseMove(handle, inWindow(start));
    holdModifiers(mods);
    QTest::mousePress(handle, Qt::LeftButton, mods, inWindow(start));
    processEvents();
    moveTo(QPointF(150, -10));
    processEvents();
    // Both rows must get this far the same way. Without this check, a band that never reached B
    // would pass the first row.
    QCOMPARE(selected(), (QList<qint64>{1, 2}));
    // The band now spans x -10 to 60, so B, which starts at 100, is outside it.
    moveTo(QPointF(60, -10));
    processEvents();
    QTest::mouseRelease(handle, Qt::LeftButton, mods, inWindow(QPointF(60, -10)));
    processEvents();
    holdModifiers(Qt::NoModifier);
    QCOMPARE(selected(), after);
}

// The value -1 stands for no item. Rows with 11 selected beforehand test an opened group, those
// with an empty selection a closed one.
void TestViewSelection::pickingOnLockedCanvas_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QList<qint64>>("before");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<qint64>("picked");

    using Ids = QList<qint64>;
    QTest::newRow("closed group stands for its child") << false << Ids{} << onD << qint64(10);
    QTest::newRow("locked canvas picks the child") << true << Ids{} << onD << qint64(11);
    // The point lies between D and E and above them, so no child is hit and the group itself is
    // the only candidate.
    QTest::newRow("locked canvas picks the group's own area") << true << Ids{} << groupGap << qint64(10);
    QTest::newRow("opened group's empty area picks nothing") << false << Ids{11} << groupGap << qint64(-1);
    QTest::newRow("empty canvas") << false << Ids{} << emptyCanvas << qint64(-1);
}

void TestViewSelection::pickingOnLockedCanvas()
{
    QFETCH(bool, locked);
    QFETCH(QList<qint64>, before);
    QFETCH(QPointF, point);
    QFETCH(qint64, picked);

    select(before);
    f->setState(QStringLiteral("Canvas Locked"), locked);
    GraphicsItem* result = f->view->pickableItemAt(f->view->mapFromSceneF(point).toPoint(), nullptr);
    QCOMPARE(result ? result->getId() : qint64(-1), picked);
}

void TestViewSelection::topmostItemIsTheFrameworksFirst_data()
{
    QTest::addColumn<qreal>("rotation");
    QTest::addColumn<bool>("discs");

    QTest::newRow("pile of rectangles") << qreal(0) << false;
    QTest::newRow("pile of discs") << qreal(0) << true;
    // Turning the view means a pixel no longer maps to an upright square in the scene. Discs are
    // used so that the exact shape counts as well.
    QTest::newRow("rotated view") << qreal(30) << true;
}

// The item the view finds under a pixel by its own walk down the stack is the first of those the
// framework's query gives for that pixel, over a pile restacked, nested, hidden and faded.
void TestViewSelection::topmostItemIsTheFrameworksFirst()
{
    QFETCH(qreal, rotation);
    QFETCH(bool, discs);

    QList<GraphicsItem*> pile;
    for (int i = 0; i < 24; ++i) {
        // Spreads the items over a small area with much overlap, without random numbers, so a
        // failure can be repeated. For i = 3 this gives x 110 + 21 = 131, y 50 + 69 = 119, width
        // 60 and height 30.
        const QRectF rect(110 + (i * 37) % 90, 50 + (i * 23) % 70, 30 + i % 4 * 10, 30 + i % 3 * 10);
        // The casts give both branches of the conditional one common type.
        GraphicsItem* item = discs ? static_cast<GraphicsItem*>(new DiscItem(100 + i, rect))
                                   : static_cast<GraphicsItem*>(new RectItem(100 + i, rect));
        f->scene->addItem(item, false);
        pile.append(item);
    }
    // From here on the order of adding no longer matches the stacking: item 103 rises above the
    // last one added and item 107 sinks below the first.
    pile.at(3)->setZValue(pile.last()->zValue() + 1);
    pile.at(7)->setZValue(pile.first()->zValue() - 1);
    pile.at(9)->setVisible(false);
    pile.at(11)->setOpacity(0.0);
    // Children of a pile item, one stacked behind it, and one of a hidden parent.
    auto* front = new RectItem(200, QRectF(130, 70, 50, 20));
    front->setParentItem(pile.at(12));
    auto* behind = new RectItem(201, QRectF(120, 60, 70, 70));
    behind->setFlag(QGraphicsItem::ItemStacksBehindParent);
    behind->setParentItem(pile.at(12));
    auto* orphan = new RectItem(202, QRectF(140, 80, 40, 40));
    // A child of an invisible parent is invisible too, so this one must not be found although it
    // was never hidden itself. Setting the parent also brings it into the scene, since the parent
    // is already there.
    orphan->setParentItem(pile.at(9));
    f->view->rotate(rotation);
    processEvents();

    const QSize size = f->view->viewport()->size();
    int hits = 0;
    for (int y = 0; y < size.height(); y += 5) {
        for (int x = 0; x < size.width(); x += 5) {
            const QPoint pixel(x, y);
            // The framework lists items from the top down. value(0) gives null for an empty list,
            // so pixels without an item are compared as well.
            QGraphicsItem* expected = f->view->items(pixel).value(0);
            // The filter accepts every item, so any difference comes from the walk itself and not
            // from a filter.
            QGraphicsItem* found = f->view->topmostItemAtPixel(pixel, [](QGraphicsItem*) { return true; });
            if (found != expected)
                QFAIL(qPrintable(QStringLiteral("at %1, %2").arg(x).arg(y)));
            hits += found ? 1 : 0;
        }
    }
    // Guards against an empty success: if the pile were outside the viewport, both sides would
    // answer null everywhere and agree.
    QVERIFY(hits > 100);
}

// A click on a pile of thousands of items looks at the item on top and no further, however many lie
// under it; the framework's query sorted all of them on every click and every move.
void TestViewSelection::pickOnAPileLooksAtItsTopOnly()
{
    QList<GraphicsItem*> pile;
    // Items start at x 120 to 126 and y 50 to 54 and measure 60 x 50. All of them therefore cover
    // x 126 to 180 and y 54 to 100, and the point (150, 75) used below lies on all 2000.
    for (int i = 0; i < 2000; ++i)
        pile.append(new RectItem(100 + i, QRectF(120 + i % 7, 50 + i % 5, 60, 50)));
    f->scene->addItems(pile, false);
    processEvents();
    const QPoint centre = f->view->mapFromSceneF(QPointF(150, 75)).toPoint();

    QCOMPARE(f->view->pickableItemAt(centre, nullptr), pile.last());
    // The count belongs to the most recent pixel query, so it must be read before another one
    // runs.
    QCOMPARE(f->view->lastPixelQueryVisits(), 1);

    GraphicsItem* raised = pile.at(500);
    // Brings an item from the middle of the pile to the top. The order of adding then gives the
    // wrong answer, and the click must find this item with a single visit too.
    raised->setZValue(pile.last()->zValue() + 1);
    QTest::mouseMove(handle, inWindow(QPointF(150, 75)));
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, inWindow(QPointF(150, 75)));
    processEvents();
    QCOMPARE(selected(), QList<qint64>{raised->getId()});
    QCOMPARE(f->view->lastPixelQueryVisits(), 1);
}

void TestViewSelection::dragOverSelectedItemBecomesMove()
{
    // Collects the names of the actions in the order they begin, which shows the handover from
    // selecting to moving. Connecting to all direct children of the view also catches an action
    // that should not have started.
    QStringList begun;
    for (Action* a : f->view->findChildren<Action*>(Qt::FindDirectChildrenOnly))
        connect(a, &Action::continuousBegin, this, [&begun, a] { begun << a->name(); });

    select({1, 2});
    processEvents();
    QTest::mouseMove(handle, inWindow(onA));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, inWindow(onA));
    processEvents();
    QTest::mouseMove(handle, inWindow(onA + QPointF(30, 20)));
    processEvents();
    QCOMPARE(begun, (QStringList{QStringLiteral("Select Items"), QStringLiteral("Move Item")}));
    QTest::mouseMove(handle, inWindow(onA + QPointF(60, 40)));
    processEvents();
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, inWindow(onA + QPointF(60, 40)));
    processEvents();

    QCOMPARE(selected(), (QList<qint64>{1, 2}));
    QVERIFY(!f->view->selectionBand()->isVisible());
    // The move begins where the select control handed it over, at the first update, and follows
    // the pointer from there.
    const QPointF moved = item(1)->globalBoundingRect().topLeft();
    // The pointer went 60 right and 40 down, but the first (30, 20) were spent before the
    // handover, which leaves (30, 20) for the item. The tolerance allows for pointer positions
    // being rounded to whole pixels.
    QVERIFY(std::abs(moved.x() - 30) < 1.5 && std::abs(moved.y() - 20) < 1.5);
    // Both items must move by the same amount, so B stays exactly 100 to the right of A.
    QCOMPARE(item(2)->globalBoundingRect().topLeft() - moved, QPointF(100, 0));
    // The next plain press selects again.
    QVERIFY(f->state(QStringLiteral("Selecting Items Conflict"))->value().toBool());
    // Two pointer moves must merge into one undo step. Counting the steps also takes them back,
    // which is why A is found at its old place in the next line.
    QCOMPARE(f->undoSteps(), 1);
    QCOMPARE(item(1)->globalBoundingRect().topLeft(), QPointF(0, 0));
}

// What "Select All" covers depends on the selection it starts from: with a child of the group
// selected it stays among that group's children, otherwise it takes in the whole scene, groups and
// their children alike.
void TestViewSelection::selectAllInsideOpenedGroup()
{
    QAction* all = f->anyAction(QStringLiteral("Select All"));
    select({11});
    all->trigger();
    QCOMPARE(selected(), (QList<qint64>{11, 12}));

    select({1});
    all->trigger();
    QCOMPARE(selected(), (QList<qint64>{1, 2, 3, 10, 11, 12, 30}));

    item(3)->setLocked(true);
    // C was selected by the step before and has only been locked since. Clearing first makes its
    // absence below the result of "Select All" skipping locked items.
    f->scene->clearSelection();
    all->trigger();
    QCOMPARE(selected(), (QList<qint64>{1, 2, 10, 11, 12, 30}));

    f->anyAction(QStringLiteral("Clear Selection"))->trigger();
    QCOMPARE(selected(), QList<qint64>());
}

// On a pile of hundreds of items "Select All", a click on the pile and "Clear Selection" are each
// one change of the selection: listeners hear of each once, and the states follow.
void TestViewSelection::bulkSelectionOnAPile()
{
    // Stays in ascending order, as the ids appended below are larger than these, so it can be
    // compared with selected() directly.
    QList<qint64> all{1, 2, 3, 10, 11, 12, 30};
    for (qint64 id = 100; id < 400; ++id) {
        f->scene->addItem(new RectItem(id, QRectF(100, 0, 40, 40)), false);
        all.append(id);
    }
    // Lets everything caused by adding the items finish before the spies start to count.
    processEvents();
    QSignalSpy itemSelected(f->scene, &GraphicsScene::itemSelected);
    QSignalSpy selectionChanged(f->scene, &QGraphicsScene::selectionChanged);

    f->anyAction(QStringLiteral("Select All"))->trigger();
    processEvents();
    QCOMPARE(itemSelected.size(), 1);
    QCOMPARE(selectionChanged.size(), 1);
    QCOMPARE(selected(), all);
    // The scene's own list and the framework's must agree; some code may read one and some the
    // other.
    QCOMPARE(f->scene->selectedItems().size(), all.size());
    QVERIFY(f->state(QStringLiteral("Has Selection"))->value().toBool());
    QVERIFY(!f->state(QStringLiteral("Single Item Selected"))->value().toBool());

    // The click lands on the topmost item of the pile, selected with all the others: at the
    // release it is left alone selected.
    const QPointF onPile(120, 20);
    QTest::mouseMove(handle, inWindow(onPile));
    processEvents();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, inWindow(onPile));
    processEvents();
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, inWindow(onPile));
    processEvents();
    QCOMPARE(selected(), (QList<qint64>{399}));
    QCOMPARE(f->scene->selectedItems(), (QList<QGraphicsItem*>{item(399)}));
    // One more than after "Select All", with press and release together. The press on an item that
    // is already selected must therefore emit nothing.
    QCOMPARE(itemSelected.size(), 2);
    QCOMPARE(selectionChanged.size(), 2);
    QVERIFY(f->state(QStringLiteral("Single Item Selected"))->value().toBool());
    QCOMPARE(f->view->currentImageId(), qint64(399));

    f->anyAction(QStringLiteral("Select All"))->trigger();
    f->anyAction(QStringLiteral("Clear Selection"))->trigger();
    processEvents();
    // The two actions ran without an event pass between them and still count as two changes, from
    // 2 to 4. The signals are thus not merged the way the refresh of the dialogs is.
    QCOMPARE(itemSelected.size(), 4);
    QCOMPARE(selectionChanged.size(), 4);
    QVERIFY(selected().isEmpty());
    QVERIFY(f->scene->selectedItems().isEmpty());
    QVERIFY(!f->state(QStringLiteral("Has Selection"))->value().toBool());
    QVERIFY(!f->history->canUndo());
}

// The group toolbar shows for a selection of many groups made at once and goes with it.
void TestViewSelection::toolbarsFollowBulkSelection()
{
    QList<GraphicsItem*> groups;
    for (int i = 0; i < 200; ++i) {
        auto* pileGroup = new GraphicsGroupItem;
        pileGroup->setId(1000 + i);
        auto* inside = new RectItem(2000 + i, QRectF(200, 100, 40, 40));
        inside->setParentItem(pileGroup);
        f->scene->addItem(pileGroup, false);
        groups.append(pileGroup);
    }
    // The toolbar is looked up once in the window's tree and the same object is checked
    // throughout: it is shown and hidden, not created for each selection.
    auto* bar = f->window->findChild<GroupToolbar*>();
    QVERIFY(bar);
    // A single call for all 200 groups. Toolbar visibility is checked only after an event pass,
    // here and after each later change.
    f->scene->setItemsSelected(groups, true);
    processEvents();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->items().size(), groups.size());

    // One item of another kind takes the toolbar away.
    item(1)->setSelected(true);
    processEvents();
    QVERIFY(!bar->isVisible());
    item(1)->setSelected(false);
    processEvents();
    QVERIFY(bar->isVisible());

    f->scene->clearSelection();
    processEvents();
    QVERIFY(!bar->isVisible());
}

void TestViewSelection::selectionStates_data()
{
    QTest::addColumn<QList<qint64>>("selection");
    QTest::addColumn<bool>("has");
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("singleImage");
    QTest::addColumn<qint64>("current");

    using Ids = QList<qint64>;
    QTest::newRow("nothing") << Ids{} << false << false << false << qint64(-1);
    QTest::newRow("one item") << Ids{2} << true << true << false << qint64(2);
    QTest::newRow("one image") << Ids{30} << true << true << true << qint64(30);
    // The list order is the order of selection: 3 comes first and is current, though 1 has the
    // lower id.
    QTest::newRow("two, the first selected is current") << Ids{3, 1} << true << false << false << qint64(3);
}

// Starts from another selection and an entered group, so that each row has to replace old values.
// Otherwise the "nothing" row could pass on initial states alone.
void TestViewSelection::selectionStates()
{
    QFETCH(QList<qint64>, selection);
    QFETCH(bool, has);
    QFETCH(bool, single);
    QFETCH(bool, singleImage);
    QFETCH(qint64, current);

    select({30, 1});
    f->view->setEnteredGroupId(10);
    select(selection);
    QCOMPARE(f->state(QStringLiteral("Has Selection"))->value().toBool(), has);
    QCOMPARE(f->state(QStringLiteral("Single Item Selected"))->value().toBool(), single);
    QCOMPARE(f->state(QStringLiteral("Single Image Selected"))->value().toBool(), singleImage);
    QCOMPARE(f->view->currentImageId(), current);
    // None of the rows selects anything inside group 10, so the change of selection must also
    // leave the entered group.
    QCOMPARE(f->view->enteredGroupId(), qint64(-1));
}

// Covers text editing and cropping in turn. Command and state are set by hand in place of a user's
// start of the edit. The checks follow setSelected() without an event pass, so the edit must have
// ended by the time that call returns.
void TestViewSelection::selectionChangeEndsEditing()
{
    auto* note = new GraphicsTextItem;
    note->setId(40);
    f->scene->addItem(note, false);
    f->view->setActiveCommand(new TextChangeCommand(note, f->view, f->grid));
    f->setState(QStringLiteral("Editing Text"), true);
    item(1)->setSelected(true);
    QCOMPARE(f->view->activeCommand(), nullptr);
    QVERIFY(!f->state(QStringLiteral("Editing Text"))->value().toBool());
    QVERIFY(!note->isEditing());

    // Created only now, after the text part, so it counts just the update sent when cropping ends.
    QSignalSpy finished(f->view, &GraphicsView::updateFinished);
    auto* crop = new GizmoCropCommand(image);
    image->setShowUncropped(true);
    f->view->setActiveCommand(crop);
    f->setState(QStringLiteral("Editing Cropping"), true);
    item(2)->setSelected(true);
    QCOMPARE(f->view->activeCommand(), nullptr);
    QVERIFY(!image->showUncropped());
    QVERIFY(!f->state(QStringLiteral("Editing Cropping"))->value().toBool());
    QCOMPARE(finished.count(), 1);
}

void TestViewSelection::selectionRefreshRunsOncePerPass()
{
    int comments = 0;
    // A pass may execute other commands too; the cast gives null for those, and only comment
    // commands are counted.
    connect(f->history, &CommandHandler::commandsExecuted, this, [&comments](const QList<BaseCommand*>& commands) {
        for (BaseCommand* command : commands)
            comments += qobject_cast<CommentCommand*>(command) ? 1 : 0;
    });
    CommentDialog* dialog = f->view->commentDialog();
    select({1});
    processEvents();
    dialog->showComment(item(1));
    dialog->editor()->input()->setPlainText(QStringLiteral("first"));

    // Five changes in one pass: the open comment is saved once and the window follows the single
    // selected item.
    select({2, 3});
    // Leaves B as the single selected item. Until the event pass below, the window still belongs
    // to A and its text is unsaved.
    item(3)->setSelected(false);
    QVERIFY(dialog->isVisible());
    processEvents();
    QCOMPARE(comments, 1);
    // Looks for the text within the comment instead of comparing the whole, because the editor may
    // store it with markup around it.
    QVERIFY(item(1)->comment().contains(QStringLiteral("first")));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->itemId(), qint64(2));

    // Only an edited comment makes a step when the window is saved on a change of selection.
    dialog->editor()->input()->setPlainText(QStringLiteral("second"));
    // Two items are selected this time, so there is no single item for the window to follow: it
    // saves the text to B and closes.
    select({1, 3});
    processEvents();
    QCOMPARE(comments, 2);
    QVERIFY(item(2)->comment().contains(QStringLiteral("second")));
    QVERIFY(!dialog->isVisible());
}

void TestViewSelection::applicationStateChange_data()
{
    QTest::addColumn<bool>("navigating");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("kept");

    QTest::newRow("overlay mode, application left") << false << int(Qt::ApplicationInactive) << false;
    QTest::newRow("navigating, application left") << true << int(Qt::ApplicationInactive) << true;
    QTest::newRow("overlay mode, application back") << false << int(Qt::ApplicationActive) << true;
}

// Calls the handler directly, so no real change of focus is needed. The selection survives leaving
// the application only while navigating, and coming back never clears it, but touch navigation
// ends in all three cases.
void TestViewSelection::applicationStateChange()
{
    QFETCH(bool, navigating);
    QFETCH(int, state);
    QFETCH(bool, kept);

    f->view->setNavigating(navigating);
    select({1, 2});
    f->setState(QStringLiteral("Touch Navigating"), true);
    f->view->onApplicationStateChanged(Qt::ApplicationState(state));
    QCOMPARE(selected(), kept ? (QList<qint64>{1, 2}) : QList<qint64>());
    QVERIFY(!f->state(QStringLiteral("Touch Navigating"))->value().toBool());
}

void TestViewSelection::colorPickIgnoresItemOpacity()
{
    const QColor color(30, 120, 220);
    f->scene->addItem(new TranslucentItem(50, QRectF(0, 60, 60, 20), color), false);
    Action* pick = f->action(QStringLiteral("Show Color Code"));
    ColorPickerDialog* dialog = f->view->colorPicker();
    const QPointF start = global(QPointF(30, 70));

    // The pick must already read a colour at its beginning, before the pointer has moved.
    Q_EMIT pick->continuousBegin(at(start, start), nullptr);
    // Compares the 8-bit channel values, not the QColor objects, which can differ in how they
    // store the same colour.
    QCOMPARE(dialog->values()->color().rgb(), color.rgb());
    QVERIFY(dialog->isVisible());
    // Item opacity is switched off only while the colour is read. Left off, translucent items
    // would go on being drawn opaque.
    QVERIFY(f->scene->itemOpacityEnabled());
    // The attribute tells whether the viewport has a cursor of its own: it must for the whole
    // pick, and must lose it again at the end.
    QVERIFY(f->view->viewport()->testAttribute(Qt::WA_SetCursor));

    // Over the canvas beside the item the canvas's own colour is read, not the item's.
    const QPointF beside = global(emptyCanvas);
    Q_EMIT pick->continuousUpdate(at(start, beside));
    QVERIFY(dialog->values()->color().rgb() != color.rgb());
    Q_EMIT pick->continuousUpdate(at(start, start));
    QCOMPARE(dialog->values()->color().rgb(), color.rgb());

    Q_EMIT pick->continuousEnd(at(start, start), nullptr);
    QVERIFY(dialog->isVisible());
    QVERIFY(!f->view->viewport()->testAttribute(Qt::WA_SetCursor));
}

void TestViewSelection::colorPickOutsideWindowReadsScreen()
{
    QWidget probe;
    // Makes the widget fill itself with the palette's window colour set below, so that any point
    // in it gives one known value.
    probe.setAutoFillBackground(true);
    QPalette palette = probe.palette();
    palette.setColor(QPalette::Window, QColor(10, 200, 30));
    probe.setPalette(palette);
    // Starts 40 pixels beyond the window's frame, so its centre cannot belong to the window under
    // test.
    probe.setGeometry(f->window->frameGeometry().right() + 40, 20, 60, 60);
    probe.show();
    // The colour is taken from the screen, so the probe must really be there before it is read.
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    QVERIFY(!f->window->frameGeometry().contains(probe.geometry().center()));

    Action* pick = f->action(QStringLiteral("Show Color Code"));
    ColorPickerDialog* dialog = f->view->colorPicker();
    const QPointF start = global(onA);
    Q_EMIT pick->continuousBegin(at(start, start), nullptr);
    Q_EMIT pick->continuousUpdate(at(start, QPointF(probe.geometry().center())));
    QCOMPARE(dialog->values()->color().rgb(), QColor(10, 200, 30).rgb());
    // Where no screen is, the last colour stays.
    Q_EMIT pick->continuousUpdate(at(start, QPointF(-100000, -100000)));
    QCOMPARE(dialog->values()->color().rgb(), QColor(10, 200, 30).rgb());
    Q_EMIT pick->continuousEnd(at(start, start), nullptr);
}

void TestViewSelection::coordinatePickKeepsLastImage()
{
    Action* pick = f->action(QStringLiteral("Show Image Coordinate"));
    CoordinatePickerDialog* dialog = f->view->coordinatePicker();
    QRubberBand* band = f->view->coordinateBand();
    // The image's pixel (0, 0) lies at scene point (300, 60), so this start is its pixel (10, 10).
    const QPointF start = global(QPointF(310, 70));

    Q_EMIT pick->continuousBegin(at(start, start), nullptr);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->showsItem());
    QCOMPARE(dialog->startText(), QStringLiteral("10, 10"));
    QCOMPARE(dialog->endText(), QStringLiteral("10, 10"));
    QCOMPARE(dialog->markedSizeText(), QStringLiteral("0 x 0 px"));

    // Pixel (30.4, 25.6) of the image: the band is snapped to whole pixels of the image.
    Q_EMIT pick->continuousUpdate(at(start, global(QPointF(330.4, 85.6))));
    QCOMPARE(dialog->endText(), QStringLiteral("30, 26"));
    // The fraction of the pointer's position must not show up here: the band ends at 300 + 30 =
    // 330 and 60 + 26 = 86. toAlignedRect() then widens to whole screen pixels.
    QCOMPARE(band->geometry(), f->view->mapRectFromSceneF(QRectF(QPointF(310, 70), QPointF(330, 86))).toAlignedRect());

    // Over empty canvas and over another item the tool goes on with the image's pixels.
    Q_EMIT pick->continuousUpdate(at(start, global(emptyCanvas)));
    // Still counted from the image's corner: 260 - 300 = -40 and 140 - 60 = 80. Positions off the
    // image may be negative or beyond its size.
    QCOMPARE(dialog->endText(), QStringLiteral("-40, 80"));
    QVERIFY(dialog->kindText().contains(image->typeName()));
    Q_EMIT pick->continuousUpdate(at(start, global(onA)));
    QCOMPARE(dialog->endText(), QStringLiteral("-280, -40"));
    QVERIFY(dialog->kindText().contains(image->typeName()));

    Q_EMIT pick->continuousEnd(at(start, global(onA)), nullptr);
    // The band outlasts the pick so that the marked area can still be seen next to its numbers. It
    // goes away with the dialog.
    QVERIFY(band->isVisible());
    dialog->hide();
    QVERIFY(!band->isVisible());
}

void TestViewSelection::coordinatePickOverEmptyCanvas()
{
    Action* pick = f->action(QStringLiteral("Show Image Coordinate"));
    CoordinatePickerDialog* dialog = f->view->coordinatePicker();
    const QPointF start = global(QPointF(260.4, 140.5));
    Q_EMIT pick->continuousBegin(at(start, start), nullptr);
    QVERIFY(!dialog->showsItem());
    // Without an item the scene position itself is shown, rounded to whole numbers: 260.4 gives
    // 260 and 140.5 gives 141.
    QCOMPARE(dialog->startText(), QStringLiteral("260, 141"));
    // An item that is no image is reported in its own units, but is not kept once the pointer
    // leaves it (B's rectangle lies off its origin, so its units start at (80, -20)).
    Q_EMIT pick->continuousUpdate(at(start, global(QPointF(110.4, 10))));
    QVERIFY(dialog->showsItem());
    // Half of the item's 40 x 40 size is added to the position: 110.4 + 20 = 130.4 gives 130, and
    // 10 + 20 gives 30.
    QCOMPARE(dialog->endText(), QStringLiteral("130, 30"));
    Q_EMIT pick->continuousUpdate(at(start, global(QPointF(270, 150))));
    QVERIFY(!dialog->showsItem());
    QCOMPARE(dialog->endText(), QStringLiteral("270, 150"));
    Q_EMIT pick->continuousEnd(at(start, start), nullptr);
}

// The expected rectangle is in scene coordinates and keeps the direction of the drag, so its width
// and height may be negative. The size text is always positive.
void TestViewSelection::markedArea_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("endText");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QRectF>("rect");

    // Both points round to pixel (10, 10), so the size is zero. The marked rectangle is still one
    // pixel wide and high, so that there is something to show.
    QTest::newRow("single pixel of an image") << qint64(30) << QPointF(310.2, 70.3) << QPointF(310.4, 70.1)
                                              << "10, 10" << "10, 10" << "0 x 0 px" << QRectF(310, 70, 1, 1);
    // The end is pixel (5.5, 2.5), rounded to (6, 3). From 20 that makes 14 and 17, and the
    // rectangle runs backwards from (320, 80) to (306, 63).
    QTest::newRow("image drawn backwards") << qint64(30) << QPointF(320, 80) << QPointF(305.5, 62.5) << "20, 20"
                                           << "6, 3" << "14 x 17 px" << QRectF(QPointF(320, 80), QPointF(306, 63));
    // Item 60: 40 x 20, centred on its origin at (500, 300).
    QTest::newRow("other item counts from its top-left corner") << qint64(60) << QPointF(482.5, 291) << QPointF(490, 301)
                                                                << "3, 1" << "10, 11" << "7 x 10 px"
                                                                << QRectF(QPointF(483, 291), QPointF(490, 301));
    // On empty canvas only the texts are rounded, and the rectangle keeps its exact corners. The
    // size comes from the rounded numbers: -3 to -8 is 5, and 3 to 0 is 3.
    QTest::newRow("empty canvas rounds away from zero") << qint64(-1) << QPointF(-2.5, 2.5) << QPointF(-7.5, -0.4)
                                                        << "-3, 3" << "-8, 0" << "5 x 3 px"
                                                        << QRectF(QPointF(-2.5, 2.5), QPointF(-7.5, -0.4));
}

void TestViewSelection::markedArea()
{
    QFETCH(qint64, id);
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(QString, startText);
    QFETCH(QString, endText);
    QFETCH(QString, size);
    QFETCH(QRectF, rect);

    auto* centred = new RectItem(60, QRectF(-20, -10, 40, 20));
    centred->setItemTransform(QTransform::fromTranslate(500, 300));
    f->scene->addItem(centred, false);
    CoordinatePickerDialog* dialog = f->view->coordinatePicker();
    // Goes in as the area drawn and comes back as the area to show: setMarkedArea() snaps it to
    // whole units when there is an item.
    QRectF marked(start, end);
    dialog->setMarkedArea(item(id), start, marked);
    QCOMPARE(dialog->startText(), startText);
    QCOMPARE(dialog->endText(), endText);
    QCOMPARE(dialog->markedSizeText(), size);
    QCOMPARE(marked, rect);
    QCOMPARE(dialog->showsItem(), id != -1);
    if (id == 30) {
        // A picture without a source or an origin says so.
        QCOMPARE(dialog->sourceText(), QString());
        QCOMPARE(dialog->originText(), QString());
    }
}

void TestViewSelection::commentDialogSaves()
{
    CommentDialog* dialog = f->view->commentDialog();
    QAction* comment = f->anyAction(QStringLiteral("Comment"));
    select({1, 2});
    // With two items selected there is no single comment to edit, so the action must not open the
    // window.
    comment->trigger();
    QVERIFY(!dialog->isVisible());

    item(1)->setComment(QStringLiteral("<b>old</b>"));
    select({1});
    comment->trigger();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->itemId(), qint64(1));
    // An emptied editor stores no comment, not the markup of an empty document; Escape saves.
    dialog->editor()->input()->clear();
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(item(1)->comment(), QString());
    // A closed window must not keep pointing at the item it last showed.
    QCOMPARE(dialog->itemId(), qint64(-1));

    // Saving after the item left the scene only closes the window.
    dialog->showComment(item(2));
    dialog->editor()->input()->setPlainText(QStringLiteral("gone"));
    // Deleting an item also removes it from its scene. The open window still has unsaved text for
    // it at this point, and saving must cope with the item being gone.
    delete item(2);
    dialog->saveComment();
    QVERIFY(!dialog->isVisible());
}

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because a class with Q_OBJECT that is declared in a source file needs its generated
// code in the same file.
QTEST_MAIN(TestViewSelection)
#include "tst_viewselection.moc"
