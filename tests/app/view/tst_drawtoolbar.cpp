// Drawing mode through real input: the toolbar's actions and their states, the freehand pen, the
// shapes, the eraser, and what each leaves in the history.
#include "helper_FakeSceneSerializer.h"
#include "helper_StrokeInkCheck.h"
#include "helper_ViewFixture.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "core/ErrorCodes.h"
#include "core/Setting.h"
#include "editors/ColorSelector.h"
#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsScene.h"
#include "scene/Toast.h"
#include "scene/ToastHandler.h"
#include "tools/DrawToolbar.h"
#include "view/GraphicsView.h"
#include "widgets/RichTextLabel.h"
#include "widgets/ToolbarButton.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Hands out ids for new drawings, or fails to store them.
class DrawingStore : public FakeSceneSerializer
{
public:
    // Counts the attempt before its outcome is decided, so stores is 1 after a failed store as
    // well. Successful calls hand out 100, 101 and so on, clear of the small ids that the tests
    // give to their own items.
    Result<qint64> storeItems(GraphicsItem*, qint64) override
    {
        ++stores;
        if (fail)
            return Error(ErrorCodes::dblocked);
        return nextId++;
    }
    int stores = 0;
    bool fail = false;
    qint64 nextId = 100;
};

// The path is a MoveTo and one LineTo, so it has two elements, unlike the cubics that the pen
// leaves. The start repeats the path's first point.
GraphicsDrawItem::Stroke lineStroke(QPointF from, QPointF to)
{
    GraphicsDrawItem::Stroke stroke;
    stroke.color = Qt::black;
    stroke.width = 4;
    stroke.start = from;
    stroke.valid = true;
    stroke.path.moveTo(from);
    stroke.path.lineTo(to);
    return stroke;
}

} // namespace

// Each test sends mouse and key events to the fixture's native window and then looks at the
// drawings, the action states and the history. Positions are given in viewport pixels; held and
// pointer remember what the last events said, because synthetic events carry their modifiers and
// position with them. Items that the helpers add without an undo step do not count in undoSteps(),
// so the expected steps are those of the input alone.
class TestDrawToolbar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each data row, so no row sees the strokes,
    // the tool or the settings of another.
    void init();
    void cleanup();

    void actionsAsDeclared_data();
    void actionsAsDeclared();
    void continuousActionsAsDeclared_data();
    void continuousActionsAsDeclared();
    void actionsFollowStates_data();
    void actionsFollowStates();
    void toolbarAtBottomLeft();

    void eraserNeverLastTool_data();
    void eraserNeverLastTool();
    void noArrowForEllipseOrRectangle_data();
    void noArrowForEllipseOrRectangle();
    void widthFromLastPenWidth_data();
    void widthFromLastPenWidth();
    void failedStoreChangesNothing();
    void parentNoticeIsEscaped();
    void penColorChosenAndKept();

    void clickMakesDot();
    void freehandStrokeIsSmoothAndOneStep();
    void firstStrokeOnEmptyCanvas();
    void fastStrokesStayOnTheirPoints_data();
    void fastStrokesStayOnTheirPoints();
    void shiftStraightLine_data();
    void shiftStraightLine();
    void shiftMidDragContinuesStroke();
    void widthAtZoom_data();
    void widthAtZoom();

    void polylineClosesOnFirstVertex();
    void clickEscapeLeavesNothing();
    void lineSnapsFromPreviousVertex();
    void circleAndSquare_data();
    void circleAndSquare();
    void undoMidShapeFinishesIt();
    void undoStepsOfShapes_data();
    void undoStepsOfShapes();

    void heldControlErasesThenPenReturns();
    void erasingLastStrokeDeletesDrawing();
    void oneStrokePerDrawingPerStep();
    void strokeJoinsOnlyItsOwnAdd_data();
    void strokeJoinsOnlyItsOwnAdd();
    void finishingOnePointShapeUndoesOnlyItsOwnStep();
    void undoingEverythingRestoresStrokes();

private:
    // Replaces the fixture that init() made, for tests that need a failing store, a setting in
    // place before the view is built, or a scene without items. Pointers taken from the old
    // fixture are invalid afterwards.
    void rebuild(bool failStore = false, const std::function<void(ActionHandler*)>& prepare = {}, bool empty = false);
    // The events go to the window's handle, so viewport positions are mapped to the window first.
    // toPoint() rounds, so the view receives whole pixels even when a test passes fractions.
    QPoint inView(QPointF p) const { return f->view->viewport()->mapTo(f->window, p.toPoint()); }
    void press(QPointF at, Qt::KeyboardModifiers modifiers = {});
    void release(QPointF at, Qt::KeyboardModifiers modifiers = {});
    void moveTo(QPointF at);
    void drag(QPointF from, QPointF to, int steps, Qt::KeyboardModifiers modifiers = {});
    void click(QPointF at);
    // Held modifiers reach the action handler with the pointer's next event on the offscreen
    // platform.
    void setModifiers(Qt::KeyboardModifiers modifiers);
    void key(Qt::Key key);
    // A null drawing starts drawing mode without one, and the first stroke then creates it.
    void startDrawing(GraphicsDrawItem* drawing = nullptr);
    void stopDrawing();
    void trigger(const char* name);
    GraphicsDrawItem* existingDrawing(qint64 id, const QList<GraphicsDrawItem::Stroke>& strokes, double scale = 1);
    QList<GraphicsDrawItem*> drawings() const;
    // The drawing's item coordinates to the viewport's.
    QTransform toViewport(GraphicsDrawItem* item) const;
    // Every cubic of the path within the fit error of the line through the smoothed positions
    // between its ends, which lie on two of them.
    void verifyFollowsPoints(GraphicsDrawItem* item, const QPainterPath& path, const QList<QPointF>& smoothed) const;
    // The drawing's ink, as the view shows it and magnified, lies within its bounds.
    void verifyPaintsInsideBounds(GraphicsDrawItem* item) const;
    // The opposite direction of toViewport(): a viewport position in the coordinates in which the
    // item's strokes are stored.
    QPointF local(GraphicsDrawItem* item, QPointF viewportPoint) const
    {
        return item->mapFromScene(f->view->mapToSceneF(viewportPoint));
    }
    bool drawingShape() const { return f->state(QStringLiteral("Drawing Shape"))->value().toBool(); }
    DrawToolbar* toolbar() const { return f->view->drawToolbar(); }

    std::unique_ptr<DrawingStore> store;
    std::unique_ptr<ViewFixture> f;
    // Created inside the prepare callback, when the settings handler already exists and the view
    // does not, and kept until cleanup().
    std::unique_ptr<Setting> presetWidth;
    QWindow* handle = nullptr;
    Qt::KeyboardModifiers held;
    QPointF pointer;
};

void TestDrawToolbar::init()
{
    rebuild();
}

void TestDrawToolbar::cleanup()
{
    // The fixture goes first, because its view was given a plain pointer to the store.
    f.reset();
    presetWidth.reset();
    store.reset();
}

void TestDrawToolbar::rebuild(bool failStore, const std::function<void(ActionHandler*)>& prepare, bool empty)
{
    // The old view has to be gone before the store it points to is replaced below.
    f.reset();
    store = std::make_unique<DrawingStore>();
    store->fail = failStore;
    f = std::make_unique<ViewFixture>(prepare, store.get(), true);
    f->window->resize(600, 400);
    // Far off, so that the scene is not empty: the camera re-centres when the first item arrives.
    if (!empty)
        f->scene->addItem(new RectItem(1, QRectF(-3000, -3000, 10, 10)), false);
    f->show();
    // The native handle exists only once the window has been shown.
    handle = f->window->windowHandle();
    f->view->setFocus();
    // Each fixture starts with no modifier held and the pointer near the viewport's corner, away
    // from the positions the tests draw at.
    held = {};
    pointer = QPointF(5, 5);
    QTest::mouseMove(handle, inView(pointer));
    QCoreApplication::processEvents();
}

void TestDrawToolbar::press(QPointF at, Qt::KeyboardModifiers modifiers)
{
    pointer = at;
    QTest::mousePress(handle, Qt::LeftButton, modifiers | held, inView(at));
    QCoreApplication::processEvents();
}

void TestDrawToolbar::release(QPointF at, Qt::KeyboardModifiers modifiers)
{
    pointer = at;
    QTest::mouseRelease(handle, Qt::LeftButton, modifiers | held, inView(at));
    QCoreApplication::processEvents();
}

// Uses mouseEvent() because QTest::mouseMove() takes no modifiers, and the held ones have to
// travel with the motion.
void TestDrawToolbar::moveTo(QPointF at)
{
    pointer = at;
    QTest::mouseEvent(QTest::MouseMove, handle, Qt::NoButton, held, inView(at));
    QCoreApplication::processEvents();
}

// The steps are evenly spaced and the last one lands on the end: from (100, 100) to (200, 140) in
// 5 steps the pointer visits (120, 108), (140, 116) and so on up to (200, 140). The modifiers
// count as held for the whole drag. Afterwards the old set is restored without an event, so the
// view learns of it with the next one.
void TestDrawToolbar::drag(QPointF from, QPointF to, int steps, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers before = held;
    moveTo(from);
    press(from, modifiers);
    held |= modifiers;
    for (int i = 1; i <= steps; ++i)
        moveTo(from + (to - from) * (double(i) / steps));
    release(to);
    held = before;
}

void TestDrawToolbar::click(QPointF at)
{
    moveTo(at);
    press(at);
    release(at);
}

// Moves the pointer one pixel down to produce the event that carries the new modifiers. Tests that
// need an exact position afterwards name it again in press() or moveTo().
void TestDrawToolbar::setModifiers(Qt::KeyboardModifiers modifiers)
{
    held = modifiers;
    moveTo(pointer + QPointF(0, 1));
}

void TestDrawToolbar::key(Qt::Key key)
{
    QTest::keyClick(handle, key);
    QCoreApplication::processEvents();
}

// Focus goes to the view so that the tool keys sent with key() arrive there. The check returns
// only from this helper, so a test goes on after it fails.
void TestDrawToolbar::startDrawing(GraphicsDrawItem* drawing)
{
    f->view->toggleDrawingEditing(drawing);
    QVERIFY(toolbar()->isVisible());
    f->view->setFocus();
}

void TestDrawToolbar::stopDrawing()
{
    f->view->toggleDrawingEditing(nullptr);
    QVERIFY(!toolbar()->isVisible());
}

// Looks the action up by its registered name and demands that it is enabled, so a wrong state is
// reported under the action's name instead of showing up later as a missing effect.
void TestDrawToolbar::trigger(const char* name)
{
    QAction* action = f->anyAction(QString::fromLatin1(name));
    QVERIFY2(action, name);
    QVERIFY2(action->isEnabled(), name);
    action->trigger();
    QCoreApplication::processEvents();
}

// Puts the item's origin at the viewport's top left corner. With a scale of 1 in an unzoomed view,
// stroke coordinates are therefore the same numbers as the viewport positions used for the
// pointer. The item is added without an undo step.
GraphicsDrawItem* TestDrawToolbar::existingDrawing(qint64 id, const QList<GraphicsDrawItem::Stroke>& strokes,
                                                  double scale)
{
    auto* drawing = new GraphicsDrawItem;
    drawing->setId(id);
    drawing->setItemTransform(QTransform::fromScale(scale, scale)
                              * QTransform::fromTranslate(f->view->mapToSceneF(QPointF(0, 0)).x(),
                                                          f->view->mapToSceneF(QPointF(0, 0)).y()));
    drawing->setStrokes(strokes);
    f->scene->addItem(drawing, false);
    return drawing;
}

// Lists only what is in the scene now, so a drawing that was erased or whose creation was undone
// is missing from it.
QList<GraphicsDrawItem*> TestDrawToolbar::drawings() const
{
    QList<GraphicsDrawItem*> list;
    for (GraphicsItem* item : f->scene->graphicsItems())
        if (auto* drawing = qobject_cast<GraphicsDrawItem*>(item))
            list.append(drawing);
    return list;
}

// --- The actions ---

void TestDrawToolbar::actionsAsDeclared_data()
{
    // The tag of each row is the action's registered name, which the test reads back. An empty
    // description means that the text serves as the description, and several bindings are
    // separated by a bar, as in "Esc|Return".
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("bindings");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("checkable");

    const QString i = QStringLiteral(":/icons/");
    QTest::newRow("Select pen") << "Pen" << "Select pen tool" << "D" << i + "edit.svg" << 1 << true;
    QTest::newRow("Select line tool") << "Line tool" << "Select line tool" << "L" << i + "linetool.svg" << 1 << true;
    QTest::newRow("Select ellipse tool") << "Ellipse tool" << "Select ellipse tool" << "C" << i + "ellipse.svg" << 1
                                         << true;
    QTest::newRow("Select rectangle tool") << "Rectangle tool" << "Select rectangle tool" << "R"
                                           << i + "rectangle.svg" << 1 << true;
    QTest::newRow("Select eraser") << "Eraser" << "Select eraser tool" << "E" << i + "eraser.svg" << 1 << true;
    QTest::newRow("Change pen color") << "Pen color" << "" << "Ctrl+T" << i + "text_highlight_color.svg" << 1
                                      << false;
    QTest::newRow("Pen width large") << "Pen width large" << "" << "" << i + "stroke_large.svg" << 1 << true;
    QTest::newRow("Pen width medium") << "Pen width medium" << "" << "" << i + "stroke_medium.svg" << 1 << true;
    QTest::newRow("Pen width small") << "Pen width small" << "" << "" << i + "stroke_small.svg" << 1 << true;
    QTest::newRow("Pen style solid") << "Solid" << "Pen style solid" << "1" << i + "stroke_style_solid.svg" << 1
                                     << true;
    QTest::newRow("Pen style dotted") << "Dotted" << "Pen style dotted" << "2" << i + "stroke_style_dotted.svg" << 1
                                      << true;
    QTest::newRow("Pen style arrow") << "Arrow" << "Pen style arrow" << "3" << i + "stroke_style_arrow.svg" << 1
                                     << true;
    QTest::newRow("Cancel drawing") << "Close" << "Cancel drawing" << "Esc" << ":/yf/icons/close.svg" << 3 << false;
    QTest::newRow("Finish drawing shape") << "Finish drawing shape" << "" << "Esc|Return" << "" << 0 << false;
}

// Checks each action twice over: as an object of the toolbar with its texts, keys and icon, and as
// a member of the handler's "Draw" group and of the actions watched by the editing state. Drawing
// mode is never started here, which is why the action has to be disabled at the end.
void TestDrawToolbar::actionsAsDeclared()
{
    QFETCH(QString, text);
    QFETCH(QString, description);
    QFETCH(QString, bindings);
    QFETCH(QString, icon);
    QFETCH(int, flags);
    QFETCH(bool, checkable);

    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto* action = qobject_cast<Action*>(f->anyAction(name));
    QVERIFY(action);
    QCOMPARE(action->parent(), toolbar());
    QCOMPARE(action->translatableText().sourceText, text);
    QCOMPARE(action->descriptionOrText().sourceText, description.isEmpty() ? text : description);
    QStringList keys;
    for (const ActionBinding& binding : action->bindings())
        keys << binding.keySequenceText();
    QCOMPARE(keys.join(QLatin1Char('|')), bindings);
    QCOMPARE(action->iconPath(), icon);
    QCOMPARE(int(action->flags()), flags);
    QCOMPARE(action->isCheckable(), checkable);
    QCOMPARE(action->category().sourceText, QStringLiteral("Draw"));
    QVERIFY(f->handler->groupActions(QStringLiteral("Draw")).contains(action));
    QVERIFY(f->view->editingDrawingState()->watchedActions().contains(action));
    // Nothing of drawing mode acts outside it.
    QVERIFY(!action->isEnabled());
}

void TestDrawToolbar::continuousActionsAsDeclared_data()
{
    // A binding is written as keys, a bar and the mouse button, and bindings are separated by
    // semicolons. "|Left;Ctrl|Left" is the left button alone or with Ctrl, and "Shift|" is Shift
    // with no button.
    QTest::addColumn<QString>("bindings");
    QTest::addColumn<int>("flags");

    QTest::newRow("Draw update") << "|Left" << 0;
    QTest::newRow("Draw straight update") << "Shift|Left" << 0;
    QTest::newRow("Draw shape") << "|Left" << 0;
    QTest::newRow("Draw shape straight") << "Shift|Left" << 0;
    QTest::newRow("Draw shape update") << "|" << 4;
    QTest::newRow("Draw shape straight update") << "Shift|" << 4;
    QTest::newRow("Erase update") << "|Left;Ctrl|Left" << 0;
    QTest::newRow("Erase hold update") << "Ctrl|" << 0;
}

void TestDrawToolbar::continuousActionsAsDeclared()
{
    QFETCH(QString, bindings);
    QFETCH(int, flags);

    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // action() searches the view's direct children only, so finding the name also proves who the
    // parent is.
    Action* action = f->action(name);
    QVERIFY2(action, "parented to the view");
    QCOMPARE(action->translatableText().sourceText, name);
    QStringList shown;
    for (const ActionBinding& binding : action->bindings()) {
        QCOMPARE(binding.context(), 3);
        QCOMPARE(binding.type(), 2);
        // Any plus sign is dropped from the key text, so "Shift+" compares as "Shift".
        const QString keys = binding.keySequenceText().remove(QLatin1Char('+'));
        shown << keys + QLatin1Char('|') + (binding.mouseButtons() == Qt::LeftButton ? QStringLiteral("Left") : QString());
    }
    QCOMPARE(shown.join(QLatin1Char(';')), bindings);
    QCOMPARE(int(action->flags()), flags);
    QVERIFY(f->handler->groupActions(QStringLiteral("Draw")).contains(action));
    QVERIFY(f->view->editingDrawingState()->watchedActions().contains(action));
    QVERIFY(!action->isEnabled());
}

void TestDrawToolbar::actionsFollowStates_data()
{
    // Enabled under: P pen, L line, O ellipse, X eraser, S a line under way.
    QTest::addColumn<QString>("enabled");

    QTest::newRow("Select pen") << "PLOXS";
    QTest::newRow("Pen style arrow") << "PLXS";
    QTest::newRow("Cancel drawing") << "PLOX";
    QTest::newRow("Finish drawing shape") << "S";
    QTest::newRow("Draw update") << "P";
    QTest::newRow("Draw straight update") << "P";
    QTest::newRow("Draw shape") << "LOS";
    QTest::newRow("Draw shape straight") << "LOS";
    QTest::newRow("Draw shape update") << "S";
    QTest::newRow("Draw shape straight update") << "S";
    QTest::newRow("Erase update") << "X";
    QTest::newRow("Erase hold update") << "PLOXS";
}

// Puts the three states into each case directly, without input, and collects the letters of the
// cases in which the action is enabled. The letters come in the fixed order P, L, O, X, S, so the
// expected strings have to keep it. For the arrow style the ellipse case drops out, which leaves
// "PLXS".
void TestDrawToolbar::actionsFollowStates()
{
    QFETCH(QString, enabled);
    QAction* action = f->anyAction(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(action);
    startDrawing();
    ActionState* tool = f->state(QStringLiteral("Draw Tool"));
    ActionState* shape = f->state(QStringLiteral("Shape Tool"));
    ActionState* shaping = f->state(QStringLiteral("Drawing Shape"));
    // Each case is its letter followed by the values of "Draw Tool", "Shape Tool" and "Drawing
    // Shape".
    const QList<std::tuple<char, int, int, bool>> cases = {
        {'P', 1, 0, false}, {'L', 2, 0, false}, {'O', 2, 1, false}, {'X', 3, 0, false}, {'S', 2, 0, true}};
    QString seen;
    for (const auto& [letter, toolValue, shapeValue, under] : cases) {
        tool->setValue(toolValue);
        shape->setValue(shapeValue);
        shaping->setValue(under);
        if (action->isEnabled())
            seen += QLatin1Char(letter);
    }
    // No shape was really begun, so the state is taken back before drawing mode is left.
    shaping->setValue(false);
    QCOMPARE(seen, enabled);
    stopDrawing();
    QVERIFY(!action->isEnabled());
}

// In the window of 600 by 400 pixels the toolbar has to begin left of x = 150 and end below y =
// 300. The pen is the checked tool when nothing has been chosen yet.
void TestDrawToolbar::toolbarAtBottomLeft()
{
    startDrawing();
    QCoreApplication::processEvents();
    const QRect frame = toolbar()->geometry();
    const QRect parent = f->window->rect();
    QVERIFY(frame.left() < parent.width() / 4);
    QVERIFY(frame.bottom() > parent.height() * 3 / 4);
    QCOMPARE(toolbar()->buttonOf(QStringLiteral("Select pen"))->isChecked(), true);
}

// --- Tool choice and settings ---

void TestDrawToolbar::eraserNeverLastTool_data()
{
    // The tool is 1 for the pen and 2 for a shape; the shape is 0 for the line, 1 for the ellipse
    // and 2 for the rectangle. The pen row expects 0 because no shape was ever chosen in it.
    QTest::addColumn<int>("choose");
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("shape");

    QTest::newRow("pen") << int(Qt::Key_D) << 1 << 0;
    QTest::newRow("rectangle") << int(Qt::Key_R) << 2 << 2;
    QTest::newRow("ellipse") << int(Qt::Key_C) << 2 << 1;
}

// Leaves drawing mode with the eraser chosen and enters it again. The tool chosen before the
// eraser has to come back, and for a shape tool the shape with it.
void TestDrawToolbar::eraserNeverLastTool()
{
    QFETCH(int, choose);
    QFETCH(int, tool);
    QFETCH(int, shape);

    startDrawing();
    key(Qt::Key(choose));
    key(Qt::Key_E);
    QCOMPARE(toolbar()->currentTool(), DrawToolbar::DrawTool::Eraser);
    stopDrawing();
    startDrawing();
    QCOMPARE(int(toolbar()->currentTool()), tool);
    QCOMPARE(int(toolbar()->currentShape()), shape);
}

void TestDrawToolbar::noArrowForEllipseOrRectangle_data()
{
    QTest::addColumn<int>("choose");
    QTest::addColumn<bool>("arrow");

    QTest::newRow("pen") << int(Qt::Key_D) << true;
    QTest::newRow("line") << int(Qt::Key_L) << true;
    QTest::newRow("ellipse") << int(Qt::Key_C) << false;
    QTest::newRow("rectangle") << int(Qt::Key_R) << false;
}

// Chooses the arrow style while the pen is current and then switches the tool. The action has to
// stay enabled for pen and line and become disabled for the other two shapes.
void TestDrawToolbar::noArrowForEllipseOrRectangle()
{
    QFETCH(int, choose);
    QFETCH(bool, arrow);

    startDrawing();
    key(Qt::Key_3);
    QVERIFY(f->anyAction(QStringLiteral("Pen style arrow"))->isChecked());
    key(Qt::Key(choose));
    QCOMPARE(f->anyAction(QStringLiteral("Pen style arrow"))->isEnabled(), arrow);
    drag(QPointF(100, 100), QPointF(180, 150), 4);
    // A dragged line is still under way after the release, waiting for more vertices, so Return
    // ends it. The pen, the ellipse and the rectangle are already finished.
    if (drawingShape())
        key(Qt::Key_Return);
    QCOMPARE(drawings().size(), 1);
    const QList<GraphicsDrawItem::Stroke> strokes = drawings().first()->strokes();
    QVERIFY(!strokes.isEmpty());
    // Only the pen's row expects an arrow stroke. With the line tool the action is enabled, yet
    // the arrow picked for the pen is not expected on the line.
    QCOMPARE(strokes.last().penStyle == GraphicsDrawItem::Arrow, choose == Qt::Key_D);
    if (!arrow)
        QVERIFY(strokes.last().penStyle != GraphicsDrawItem::Arrow);
}

void TestDrawToolbar::widthFromLastPenWidth_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("checked");

    QTest::newRow("7") << 7.0 << "Pen width large";
    QTest::newRow("3") << 3.0 << "Pen width medium";
    QTest::newRow("1") << 1.0 << "Pen width small";
}

void TestDrawToolbar::widthFromLastPenWidth()
{
    QFETCH(double, width);
    QFETCH(QString, checked);

    // The width has to be stored before the view builds its toolbar, so it is written in the
    // prepare callback. 5.0 is only the default given to create(); the row's width replaces it.
    rebuild(false, [this, width](ActionHandler*) {
        presetWidth = Setting::create(QStringLiteral("LastPenWidth"), 5.0, 0, 0, QStringLiteral("Drawing"));
        presetWidth->setValue(width);
    });
    // Compares all three actions, so a second checked width fails the test as well.
    for (const char* name : {"Pen width large", "Pen width medium", "Pen width small"})
        QCOMPARE(f->anyAction(QString::fromLatin1(name))->isChecked(), checked == QLatin1String(name));
}

// A drawing that cannot be stored must leave no trace: the one item left in the scene is the far
// rectangle from rebuild(), there is nothing to undo, and the toolbar has no current item. The
// user gets one error that carries the store's error as its first detail.
void TestDrawToolbar::failedStoreChangesNothing()
{
    rebuild(true);
    // Attached after rebuild(), because that call replaces the toast handler.
    QSignalSpy errors(f->toasts, &ToastHandler::errorQueued);
    startDrawing();
    drag(QPointF(100, 100), QPointF(160, 130), 5);
    QCOMPARE(store->stores, 1);
    QCOMPARE(f->scene->graphicsItems().size(), 1);
    QVERIFY(!f->history->canUndo());
    QCOMPARE(toolbar()->currentItemId(), qint64(-1));
    QCOMPARE(errors.count(), 1);
    const Error error = errors.first().at(0).value<Error>();
    QCOMPARE(error.code(), ErrorCodes::adddrawerr);
    QCOMPARE(error.details().first().code(), ErrorCodes::dblocked);
}

// What is chosen in the pen colour's selector becomes the pen colour, on the button and in the
// stored setting, and leaving drawing closes the selector.
void TestDrawToolbar::penColorChosenAndKept()
{
    startDrawing();
    trigger("Change pen color");
    ColorSelector* selector = toolbar()->colorSelector();
    QVERIFY(selector->isVisible());
    selector->setSelectedColor(QColor(10, 200, 30));
    selector->applyAndClose();
    QVERIFY(!selector->isVisible());
    // A second Setting of the same name and group reads the stored value, which shows that the
    // colour reached the settings and not just the toolbar.
    const std::unique_ptr<Setting> stored =
        Setting::create(QStringLiteral("LastPenColor"), QString(), 0, 0, QStringLiteral("Drawing"));
    QCOMPARE(QColor::fromString(stored->stringValue()), QColor(10, 200, 30));
    QCOMPARE(toolbar()->buttonOf(QStringLiteral("Change pen color"))->iconColor(0), QColor(10, 200, 30));

    // The selector is hidden rather than replaced: opening it again gives the same object, so the
    // pointer from above stays usable.
    trigger("Change pen color");
    QVERIFY(selector->isVisible());
    QCOMPARE(toolbar()->colorSelector(), selector);
    stopDrawing();
    QVERIFY(!selector->isVisible());
}

// The board's name holds markup and 80 wide letters. The notice has to show the markup as text and
// cut the name with an ellipsis, which is why the end of the message is checked too.
void TestDrawToolbar::parentNoticeIsEscaped()
{
    GraphicsItem* board = f->addImage(5, f->view->mapToSceneF(QPointF(300, 200)));
    board->setName(QStringLiteral("<b>Board</b>") + QString(80, QLatin1Char('W')));
    board->setSelected(true);
    startDrawing();
    QCoreApplication::processEvents();
    const QList<Toast*> toasts = f->window->findChildren<Toast*>();
    QCOMPARE(toasts.size(), 1);
    const QString shown = toasts.first()->message()->rawText();
    QVERIFY2(shown.startsWith(QLatin1String("Drawing parented to &lt;b&gt;Board&lt;/b&gt;WWW")), qPrintable(shown));
    QVERIFY(shown.endsWith(QStringLiteral("\u2026.")));

    // The stroke runs outside the board, which covers (250, 160) to (350, 240) in an unzoomed
    // view. The drawing gets its parent from the selection, not from what lies under the pointer.
    drag(QPointF(100, 100), QPointF(150, 120), 3);
    QCOMPARE(drawings().size(), 1);
    QCOMPARE(drawings().first()->parentGraphicsItem(), board);
}

// --- Freehand pen ---

void TestDrawToolbar::clickMakesDot()
{
    // A press and release without travel gives a stroke with an empty path that consists of its
    // start point alone. Creating the drawing and adding the dot have to be a single undo step.
    startDrawing();
    click(QPointF(120, 90));
    QCOMPARE(drawings().size(), 1);
    GraphicsDrawItem* drawing = drawings().first();
    QCOMPARE(drawing->strokes().size(), 1);
    const GraphicsDrawItem::Stroke dot = drawing->strokes().first();
    QCOMPARE(dot.path.elementCount(), 0);
    QVERIFY(dot.isDot());
    QVERIFY(QLineF(dot.start, local(drawing, QPointF(120, 90))).length() < 1e-6);
    QCOMPARE(f->undoSteps(), 1);
    QVERIFY(drawings().isEmpty());
}

void TestDrawToolbar::freehandStrokeIsSmoothAndOneStep()
{
    startDrawing();
    moveTo(QPointF(100, 200));
    press(QPointF(100, 200));
    // Half a sine wave: x grows by 5 from 100 to 400, while y rises from 200 to 120 at the
    // thirtieth move and comes back.
    for (int i = 1; i <= 60; ++i)
        moveTo(QPointF(100 + i * 5, 200 - 80 * std::sin(i * M_PI / 60)));
    release(QPointF(400, 200));
    QCOMPARE(drawings().size(), 1);
    GraphicsDrawItem* drawing = drawings().first();
    QCOMPARE(drawing->strokes().size(), 1);
    const QPainterPath path = drawing->strokes().first().path;
    // Far fewer curves than positions, all of them cubic, from where the stroke began.
    QVERIFY(path.elementCount() > 3);
    // A path of n cubics has 1 + 3n elements, the MoveTo and three for each curve. Fewer than 61
    // therefore means at most 19 curves for the 60 moves, and the remainder below has to be 0.
    QVERIFY(path.elementCount() < 61);
    QCOMPARE((path.elementCount() - 1) % 3, 0);
    for (int i = 1; i < path.elementCount(); ++i)
        QVERIFY(path.elementAt(i).type != QPainterPath::LineToElement);
    QVERIFY(QLineF(path.elementAt(0), local(drawing, QPointF(100, 200))).length() < 1e-6);
    QVERIFY(drawing->boundingRect().contains(path.boundingRect()));
    QCOMPARE(f->undoSteps(), 1);
}

void TestDrawToolbar::firstStrokeOnEmptyCanvas()
{
    // The only test on a canvas without the far rectangle, so the stroke itself brings the scene
    // its first item and with it the change of camera.
    rebuild(false, {}, true);
    startDrawing();
    drag(QPointF(100, 200), QPointF(300, 120), 20);
    QCOMPARE(drawings().size(), 1);
    GraphicsDrawItem* drawing = drawings().first();
    QCOMPARE(drawing->strokes().size(), 1);
    const QPainterPath path = drawing->strokes().first().path;
    QVERIFY(path.elementCount() >= 4);
    // Where the pointer went, whatever the camera did when the scene got its first item; the
    // smoothing keeps the end a little behind the pointer.
    const QPointF begin = f->view->mapFromSceneF(drawing->mapToScene(path.elementAt(0)));
    const QPointF end = f->view->mapFromSceneF(drawing->mapToScene(path.currentPosition()));
    QVERIFY(QLineF(begin, QPointF(100, 200)).length() < 2);
    // Each move goes (10, -4) and closes 20 % of the distance to the pointer, so the smoothed
    // point settles about four moves behind: (40, -16), some 43 pixels. The end is therefore
    // expected near (260, 136), within 60 pixels of the pointer and inside the limits on the next
    // line.
    QVERIFY(QLineF(end, QPointF(300, 120)).length() < 60);
    QVERIFY(end.x() > 240 && end.y() < 150);
}

using PenPositions = QList<QPointF>;

namespace {

// Forty positions far apart, as a quick hand reports them. A pointer that stays where it is reports
// nothing, so no position repeats the one before it.
PenPositions scribble(quint32 seed)
{
    QRandomGenerator random(seed);
    PenPositions positions;
    while (positions.size() < 40) {
        // bounded() leaves out its upper limit, so x runs from 150 to 449 and y from 80 to 319,
        // which stays inside the window. The same seed gives the same scribble again.
        const QPointF p(150 + random.bounded(300), 80 + random.bounded(240));
        if (positions.isEmpty() || p != positions.last())
            positions << p;
    }
    return positions;
}

} // namespace

void TestDrawToolbar::fastStrokesStayOnTheirPoints_data()
{
    QTest::addColumn<PenPositions>("positions");
    QTest::addColumn<QString>("width");

    // A quick hand reports few positions: a zigzag between x = 200 and x = 500 may come as little
    // more than its turning points.
    PenPositions zigzag;
    // Eleven positions: (200, 200), (500, 203), (200, 206) and so on to (200, 230). The small drop
    // on each leg keeps the legs from lying on top of each other.
    for (int leg = 0; leg <= 10; ++leg)
        zigzag << QPointF(leg % 2 == 0 ? 200 : 500, 200 + 3 * leg);
    QTest::newRow("zigzag of turning points") << zigzag << "Pen width medium";
    QTest::newRow("zigzag of turning points, thin pen") << zigzag << "Pen width small";

    PenPositions zigzagWithMiddles;
    // Three positions a leg, with the middle one at x = 350: leg 0 is (200, 150), (350, 151),
    // (500, 152), and leg 1 goes back from (500, 160) to (200, 162). The turns therefore have two
    // positions close together.
    for (int leg = 0; leg < 8; ++leg) {
        const bool right = leg % 2 == 0;
        for (int step = 0; step < 3; ++step)
            zigzagWithMiddles << QPointF(right ? 200 + 150 * step : 500 - 150 * step, 150 + 10 * leg + step);
    }
    QTest::newRow("zigzag with a position mid-leg") << zigzagWithMiddles << "Pen width medium";

    PenPositions upAndDown;
    // Thirteen positions that alternate between y = 60 and y = 340 while x grows by 20, from (150,
    // 60) to (390, 60).
    for (int leg = 0; leg <= 12; ++leg)
        upAndDown << QPointF(150 + 20 * leg, leg % 2 == 0 ? 60 : 340);
    QTest::newRow("steep zigzag") << upAndDown << "Pen width small";

    // Scribbles whose thin line tints a pixel just past the drawing's bounds, and whose refitted
    // curve bends out past a thin pen's square around the newest position while it is drawn.
    QTest::newRow("scribble of seed 1680870745") << scribble(1680870745) << "Pen width small";
    QTest::newRow("scribble of seed 362") << scribble(362) << "Pen width small";
    // A number in the environment variable decides the seed; if it is missing or does not parse, a
    // fresh seed is drawn. The seed is logged in both cases, so a failing scribble can be
    // repeated.
    bool seedGiven = false;
    const quint32 givenSeed = qEnvironmentVariable("BRIMLOW_TEST_SEED").toUInt(&seedGiven);
    const quint32 seed = seedGiven ? givenSeed : QRandomGenerator::global()->generate();
    qInfo("scribble from seed %u (BRIMLOW_TEST_SEED=%u replays them)", seed, seed);
    QTest::newRow("scribble of far jumps") << scribble(seed) << "Pen width small";

    PenPositions spiral;
    // Successive positions are 0.9 radians apart, about 52 degrees, and the radius grows from 10
    // to 164 around (300, 200), so the lowest possible point is still inside the window's 400
    // pixels.
    for (int i = 0; i < 45; ++i) {
        const double angle = i * 0.9;
        const double radius = 10 + 3.5 * i;
        spiral << QPointF(300 + radius * std::cos(angle), 200 + radius * std::sin(angle));
    }
    QTest::newRow("coarse spiral") << spiral << "Pen width medium";
}

// However fast the hand, the smoothed curve follows the positions the pen smoothed, and the
// drawing's bounds hold all of it while it is drawn and after.
void TestDrawToolbar::fastStrokesStayOnTheirPoints()
{
    QFETCH(PenPositions, positions);
    QFETCH(QString, width);

    startDrawing();
    trigger(qPrintable(width));
    // The positions as the pen receives them, each smoothed to 20 % of itself and 80 % of the
    // point before it.
    QList<QPointF> smoothed;
    // Repeats the pen's smoothing on the positions that its action reports: after (200, 200) a
    // position (500, 203) gives (260, 200.6). A position equal to the last smoothed point is
    // skipped, since it would add a segment of no length, and verifyFollowsPoints() divides by the
    // segment's squared length.
    const auto received = [this, &smoothed](QPointF global) {
        const QPointF p = f->view->viewport()->mapFromGlobal(global);
        if (smoothed.isEmpty())
            smoothed << p;
        else if (p != smoothed.last())
            smoothed << 0.2 * p + 0.8 * smoothed.last();
    };
    Action* pen = f->action(QStringLiteral("Draw update"));
    QVERIFY(pen);
    // The begin of the action reports where the button went down, the later signals where the
    // pointer is. The end counts as one more position, so the last point moves a little closer to
    // the release.
    connect(pen, &Action::continuousBegin, this, [&](Action::ContinuousUpdateData data) { received(data.startPos); });
    connect(pen, &Action::continuousUpdate, this, [&](Action::ContinuousUpdateData data) { received(data.pos); });
    connect(pen, &Action::continuousEnd, this, [&](Action::ContinuousUpdateData data) { received(data.pos); });
    // The slots refer to local variables, so they have to be disconnected on every way out,
    // including the early returns of failed checks.
    const auto disconnectPen = qScopeGuard([&] { disconnect(pen, nullptr, this, nullptr); });

    moveTo(positions.first());
    press(positions.first());
    for (qsizetype i = 1; i < positions.size(); ++i)
        moveTo(positions[i]);
    QCOMPARE(drawings().size(), 1);
    GraphicsDrawItem* drawing = drawings().first();
    // At least one smoothed point for each position sent: none of the moves may have been merged
    // or lost on the way to the pen.
    QVERIFY(smoothed.size() >= positions.size());
    // Checked first while the button is down, on the stroke in progress, and again after the
    // release on the finished one, because the curve may be fitted anew in between.
    verifyFollowsPoints(drawing, drawing->currentStroke().path, smoothed);
    // A failed check inside a helper returns from the helper only, so the test has to ask for the
    // failure and stop by itself.
    if (QTest::currentTestFailed())
        return;
    verifyPaintsInsideBounds(drawing);
    if (QTest::currentTestFailed())
        return;

    release(positions.last());
    QCOMPARE(drawing->strokes().size(), 1);
    verifyFollowsPoints(drawing, drawing->strokes().first().path, smoothed);
    if (QTest::currentTestFailed())
        return;
    verifyPaintsInsideBounds(drawing);
}

QTransform TestDrawToolbar::toViewport(GraphicsDrawItem* item) const
{
    // An affine map is fixed by the images of the origin and the two unit points. Sampling them
    // takes in the item's transform, its parents and the view's camera in one go.
    const QPointF origin = f->view->mapFromSceneF(item->mapToScene(QPointF(0, 0)));
    const QPointF x = f->view->mapFromSceneF(item->mapToScene(QPointF(1, 0))) - origin;
    const QPointF y = f->view->mapFromSceneF(item->mapToScene(QPointF(0, 1))) - origin;
    return QTransform(x.x(), x.y(), y.x(), y.y(), origin.x(), origin.y());
}

void TestDrawToolbar::verifyFollowsPoints(GraphicsDrawItem* item, const QPainterPath& path,
                                          const QList<QPointF>& smoothed) const
{
    // In viewport pixels, because the path is mapped to the viewport before it is measured.
    constexpr double FitError = 0.7;
    const QTransform map = toViewport(item);
    const auto near = [](QPointF a, QPointF b) { return QLineF(a, b).length() < 1e-6; };
    QVERIFY(path.elementCount() >= 4);
    QVERIFY(near(map.map(QPointF(path.elementAt(0))), smoothed.first()));
    qsizetype from = 0;
    // Element 0 is the MoveTo and each cubic takes the next three, so e is the first control
    // point, e + 2 the end, and e - 1 the end of the cubic before. In the messages e / 3 numbers
    // the cubics from 0.
    for (int e = 1; e + 2 < path.elementCount(); e += 3) {
        QCOMPARE(path.elementAt(e).type, QPainterPath::CurveToElement);
        const std::array<QPointF, 4> cubic{map.map(QPointF(path.elementAt(e - 1))), map.map(QPointF(path.elementAt(e))),
                                           map.map(QPointF(path.elementAt(e + 1))),
                                           map.map(QPointF(path.elementAt(e + 2)))};
        // Looks for the smoothed position on which this cubic ends, only beyond the one where it
        // began. A curve that ends between positions or runs back along them is reported as a
        // failure.
        qsizetype to = from + 1;
        while (to < smoothed.size() && !near(smoothed[to], cubic[3]))
            ++to;
        if (to == smoothed.size())
            QFAIL(qPrintable(QStringLiteral("segment %1 ends off the smoothed positions").arg(e / 3)));
        // Samples the cubic at 401 parameters and keeps the sample farthest from the polyline of
        // its own positions, from to to. Taking only those matters in a zigzag, where another leg
        // may pass closer by.
        double farthest = 0;
        QPointF worst;
        for (int i = 0; i <= 400; ++i) {
            const double t = i / 400.0;
            const double m = 1 - t;
            const QPointF p = cubic[0] * (m * m * m) + cubic[1] * (3 * m * m * t) + cubic[2] * (3 * m * t * t)
                            + cubic[3] * (t * t * t);
            double nearest = std::numeric_limits<double>::max();
            for (qsizetype k = from; k < to; ++k) {
                const QPointF a = smoothed[k];
                const QPointF ab = smoothed[k + 1] - a;
                // The share of the segment at which the point's foot falls, held to the segment's
                // ends. For ab = (10, 0) and p - a = (3, 4) it is 30 / 100 = 0.3, and the distance
                // is 4.
                const double along = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
                nearest = std::min(nearest, QLineF(p, a + ab * along).length());
            }
            if (nearest > farthest) {
                farthest = nearest;
                worst = p;
            }
        }
        if (farthest > FitError + 1e-6)
            QFAIL(qPrintable(QStringLiteral("segment %1 reaches (%2, %3), %4 px from its points %5 to %6")
                                 .arg(e / 3)
                                 .arg(worst.x())
                                 .arg(worst.y())
                                 .arg(farthest)
                                 .arg(from)
                                 .arg(to)));
        // The next cubic begins at the position where this one ended.
        from = to;
    }
}

void TestDrawToolbar::verifyPaintsInsideBounds(GraphicsDrawItem* item) const
{
    // The checker answers with a text about ink found outside the bounds. An empty text passes,
    // and otherwise it becomes the failure message.
    const QString escape = StrokeInkCheck::escape(*item, toViewport(item));
    QVERIFY2(escape.isEmpty(), qPrintable(escape));
}

void TestDrawToolbar::shiftStraightLine_data()
{
    QTest::addColumn<QPointF>("travel");
    // 0 nothing drawn, 3 horizontal, 4 vertical.
    QTest::addColumn<int>("direction");

    // The pixels in the row names are the sum of both directions: (7, 3) makes 10 and draws
    // nothing yet, while (8, 3) and (3, 8) make 11 and fix the direction by the larger part.
    QTest::newRow("10 pixels: nothing") << QPointF(7, 3) << 0;
    QTest::newRow("11 pixels sideways: horizontal") << QPointF(8, 3) << 3;
    QTest::newRow("11 pixels down: vertical") << QPointF(3, 8) << 4;
}

void TestDrawToolbar::shiftStraightLine()
{
    QFETCH(QPointF, travel);
    QFETCH(int, direction);

    startDrawing();
    const QPointF start(150, 150);
    moveTo(start);
    setModifiers(Qt::ShiftModifier);
    // setModifiers() left the pointer a pixel lower, so the press names the start again; the
    // stroke has to begin exactly there.
    press(start);
    moveTo(start + travel);
    QCOMPARE(drawings().size(), 1);
    GraphicsDrawItem* drawing = drawings().first();
    // Four elements are the MoveTo and one cubic, since the pen stores even a straight line as a
    // curve.
    QCOMPARE(drawing->currentStroke().path.elementCount(), direction == 0 ? 0 : 4);
    if (direction == 0) {
        release(pointer);
        setModifiers({});
        return;
    }
    // Later motion across only lengthens or shortens the line.
    const QPointF end = start + travel + (direction == 3 ? QPointF(30, 40) : QPointF(40, 30));
    moveTo(end);
    release(end);
    setModifiers({});

    const QPainterPath path = drawing->strokes().first().path;
    QCOMPARE(path.elementCount(), 4);
    const QPointF from = path.elementAt(0);
    const QPointF to = path.elementAt(3);
    QVERIFY(QLineF(from, local(drawing, start)).length() < 1e-6);
    if (direction == 3) {
        QCOMPARE(to.y(), from.y());
        QVERIFY(std::abs(to.x() - local(drawing, end).x()) < 1e-6);
    } else {
        QCOMPARE(to.x(), from.x());
        QVERIFY(std::abs(to.y() - local(drawing, end).y()) < 1e-6);
    }
}

// Shift hands the drag from the freehand action to the straight one and back while the button
// stays down. Both have to extend the same stroke, so one stroke is left that begins at the press.
void TestDrawToolbar::shiftMidDragContinuesStroke()
{
    startDrawing();
    const QPointF start(100, 100);
    moveTo(start);
    press(start);
    for (int i = 1; i <= 10; ++i)
        moveTo(start + QPointF(i * 4, i * 2));
    setModifiers(Qt::ShiftModifier);
    moveTo(pointer + QPointF(20, 3));
    moveTo(pointer + QPointF(30, 2));
    setModifiers({});
    for (int i = 1; i <= 10; ++i)
        moveTo(pointer + QPointF(3, 4));
    release(pointer);

    QCOMPARE(drawings().size(), 1);
    GraphicsDrawItem* drawing = drawings().first();
    QCOMPARE(drawing->strokes().size(), 1);
    const QPainterPath path = drawing->strokes().first().path;
    QVERIFY(QLineF(path.elementAt(0), local(drawing, start)).length() < 1e-6);
    // More than 7 elements means at least three cubics, so the parts before, during and after
    // Shift did not replace each other.
    QVERIFY(path.elementCount() > 7);
    // One stroke, one step with the drawing's creation.
    QCOMPARE(f->undoSteps(), 1);
}

void TestDrawToolbar::widthAtZoom_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("itemScale");

    // At a zoom of 2 a new drawing takes the zoom into its transform as a scale of 0.5 and keeps
    // the pen's width of 5. An existing drawing keeps its scale of 1, so the width is halved to
    // 2.5 instead.
    QTest::newRow("a new drawing") << false << 5.0 << 0.5;
    QTest::newRow("a drawing of scale 1") << true << 2.5 << 1.0;
}

void TestDrawToolbar::widthAtZoom()
{
    QFETCH(bool, existing);
    QFETCH(double, width);
    QFETCH(double, itemScale);

    // The zoom has to be set before drawing begins, and existingDrawing() also places its item
    // through the zoomed view.
    f->view->setViewTransform(QTransform::fromScale(2, 2), false);
    GraphicsDrawItem* drawing = existing ? existingDrawing(7, {lineStroke(QPointF(0, 0), QPointF(10, 10))}) : nullptr;
    startDrawing(drawing);
    drag(QPointF(100, 100), QPointF(200, 140), 5);
    QCOMPARE(drawings().size(), 1);
    drawing = drawings().first();
    QCOMPARE(drawing->sceneTransform().m11(), itemScale);
    QCOMPARE(drawing->strokes().last().width, width);
    // Five pixels on the screen either way.
    QCOMPARE(width * itemScale * 2, 5.0);
}

// --- Shapes ---

void TestDrawToolbar::polylineClosesOnFirstVertex()
{
    startDrawing();
    key(Qt::Key_L);
    const QPointF a(100, 100);
    click(a);
    QVERIFY(drawingShape());
    moveTo(QPointF(200, 110));
    click(QPointF(200, 110));
    moveTo(QPointF(150, 200));
    click(QPointF(150, 200));
    // About 3.6 pixels from the first vertex, near enough to close the polyline without hitting
    // the vertex exactly.
    moveTo(a + QPointF(3, 2));
    click(a + QPointF(3, 2));

    QVERIFY(!drawingShape());
    GraphicsDrawItem* drawing = drawings().first();
    QCOMPARE(drawing->strokes().size(), 1);
    const QPainterPath path = drawing->strokes().first().path;
    // Three vertices and the closing one, which has to be the first vertex itself and not the
    // clicked position. Closing also ends the shape without Return.
    QCOMPARE(path.elementCount(), 4);
    QCOMPARE(QPointF(path.elementAt(3)), QPointF(path.elementAt(0)));
    QVERIFY(!drawing->isEditingLastStroke());
}

// A line of one vertex is no line. Finishing it has to take away the vertex and the drawing that
// the click created, and the step may not remain for redo either.
void TestDrawToolbar::clickEscapeLeavesNothing()
{
    startDrawing();
    key(Qt::Key_L);
    click(QPointF(100, 100));
    QVERIFY(drawingShape());
    key(Qt::Key_Escape);
    QVERIFY(!drawingShape());
    // Still in drawing mode: Escape finished the shape and did not leave.
    QVERIFY(toolbar()->isVisible());
    QVERIFY(drawings().isEmpty());
    QVERIFY(!f->history->canUndo());
    QVERIFY(!f->history->canRedo());
}

void TestDrawToolbar::lineSnapsFromPreviousVertex()
{
    startDrawing();
    key(Qt::Key_L);
    const QPointF a(100, 100);
    // The travel (50, 8) is nearly horizontal, so Shift turns it into (50, 0).
    drag(a, a + QPointF(50, 8), 4, Qt::ShiftModifier);
    GraphicsDrawItem* drawing = drawings().first();
    QPainterPath path = drawing->strokes().last().path;
    QCOMPARE(path.elementCount(), 2);
    const QPointF first = QPointF(path.elementAt(1)) - QPointF(path.elementAt(0));
    QVERIFY(std::abs(first.y()) < 1e-6);
    // The projection keeps the length along the snapped direction.
    QVERIFY(std::abs(first.x() - 50) < 1e-6);

    // The vertex as it was snapped, not the pointer's position 8 pixels below it. Measured from
    // here (30, 26) is close to the diagonal and projects to (28, 28), as (30 + 26) / 2 = 28.
    // Measured from the first vertex it would be (80, 26), nowhere near the diagonal.
    const QPointF b = a + QPointF(50, 0);
    setModifiers(Qt::ShiftModifier);
    moveTo(b + QPointF(30, 26));
    click(b + QPointF(30, 26));
    setModifiers({});
    path = drawing->strokes().last().path;
    QCOMPARE(path.elementCount(), 3);
    const QPointF second = QPointF(path.elementAt(2)) - QPointF(path.elementAt(1));
    QVERIFY(std::abs(second.x() - second.y()) < 1e-6);
    QVERIFY(std::abs(second.x() - 28) < 1e-6);
}

void TestDrawToolbar::circleAndSquare_data()
{
    QTest::addColumn<int>("choose");
    QTest::newRow("circle") << int(Qt::Key_C);
    QTest::newRow("square") << int(Qt::Key_R);
}

void TestDrawToolbar::circleAndSquare()
{
    QFETCH(int, choose);
    startDrawing();
    key(Qt::Key(choose));
    // With Shift the longer side decides: a drag of 60 by 25 gives bounds of 60 by 60 with the top
    // left corner where the button went down. The release ends both shapes.
    drag(QPointF(100, 100), QPointF(160, 125), 4, Qt::ShiftModifier);
    QVERIFY(!drawingShape());
    GraphicsDrawItem* drawing = drawings().first();
    QCOMPARE(drawing->strokes().size(), 1);
    const QRectF bounds = drawing->strokes().first().path.boundingRect();
    QVERIFY(std::abs(bounds.width() - 60) < 1e-6);
    QVERIFY(std::abs(bounds.height() - 60) < 1e-6);
    QVERIFY(QLineF(bounds.topLeft(), local(drawing, QPointF(100, 100))).length() < 1e-6);
}

void TestDrawToolbar::undoMidShapeFinishesIt()
{
    GraphicsDrawItem* drawing = existingDrawing(7, {lineStroke(QPointF(0, 0), QPointF(10, 10))});
    startDrawing(drawing);
    key(Qt::Key_L);
    click(QPointF(100, 100));
    moveTo(QPointF(150, 100));
    QVERIFY(drawingShape());
    QCOMPARE(drawing->strokes().size(), 2);
    // Undoes through the history while the line still follows the pointer. The second stroke has
    // to go, and the motion after it may not bring the shape back.
    f->history->undo();
    // Ctrl of the undo key ends the pointer-motion action, its release begins it again.
    setModifiers(Qt::ControlModifier);
    setModifiers({});
    moveTo(QPointF(170, 140));
    QVERIFY(!drawingShape());
    QCOMPARE(drawing->strokes().size(), 1);
    QVERIFY(!drawing->isEditingLastStroke());
}

void TestDrawToolbar::undoStepsOfShapes_data()
{
    QTest::addColumn<int>("choose");
    QTest::addColumn<int>("steps");

    // A click, a move and a click: the ellipse re-edited is one step.
    QTest::newRow("ellipse by clicks") << int(Qt::Key_C) << 1;
    // Three vertices, each its own step.
    QTest::newRow("polyline") << int(Qt::Key_L) << 3;
}

// The starting stroke was added without a step, so the count covers the new shape alone, and
// undoing all of it leaves one stroke.
void TestDrawToolbar::undoStepsOfShapes()
{
    QFETCH(int, choose);
    QFETCH(int, steps);

    GraphicsDrawItem* drawing = existingDrawing(7, {lineStroke(QPointF(0, 0), QPointF(10, 10))});
    startDrawing(drawing);
    key(Qt::Key(choose));
    click(QPointF(100, 100));
    QVERIFY(drawingShape());
    moveTo(QPointF(180, 150));
    click(QPointF(180, 150));
    // The second click completes the ellipse, but the polyline goes on taking vertices until
    // Return.
    if (choose == Qt::Key_L) {
        moveTo(QPointF(100, 190));
        click(QPointF(100, 190));
        key(Qt::Key_Return);
    }
    QVERIFY(!drawingShape());
    QCOMPARE(drawing->strokes().size(), 2);
    QCOMPARE(f->undoSteps(), steps);
    QCOMPARE(drawing->strokes().size(), 1);
}

// --- Eraser ---

void TestDrawToolbar::heldControlErasesThenPenReturns()
{
    // Two upright lines at x = 100 and x = 300. The pointer goes from x = 60 to x = 140 at
    // mid-height, so only the first can be erased.
    GraphicsDrawItem* drawing = existingDrawing(
        7, {lineStroke(QPointF(100, 50), QPointF(100, 250)), lineStroke(QPointF(300, 50), QPointF(300, 250))});
    startDrawing(drawing);
    QCOMPARE(toolbar()->currentTool(), DrawToolbar::DrawTool::Pen);
    moveTo(QPointF(60, 150));
    setModifiers(Qt::ControlModifier);
    QCOMPARE(toolbar()->currentTool(), DrawToolbar::DrawTool::Eraser);
    press(pointer);
    for (int i = 1; i <= 8; ++i)
        moveTo(QPointF(60 + i * 10, 150));
    release(pointer);
    // Releasing the button does not bring the pen back; that happens when Ctrl is let go.
    QCOMPARE(toolbar()->currentTool(), DrawToolbar::DrawTool::Eraser);
    QCOMPARE(drawing->strokes().size(), 1);
    setModifiers({});
    QCOMPARE(toolbar()->currentTool(), DrawToolbar::DrawTool::Pen);
    QCOMPARE(f->undoSteps(), 1);
    QCOMPARE(drawing->strokes().size(), 2);
}

// The eraser crosses the drawing's only stroke, and the empty drawing has to leave the scene in
// the same step. Undo brings back the same object, so the pointer held here still describes it.
void TestDrawToolbar::erasingLastStrokeDeletesDrawing()
{
    GraphicsDrawItem* drawing = existingDrawing(7, {lineStroke(QPointF(100, 50), QPointF(100, 250))});
    startDrawing(drawing);
    key(Qt::Key_E);
    drag(QPointF(60, 150), QPointF(140, 150), 8);
    QVERIFY(drawings().isEmpty());
    QCOMPARE(f->undoSteps(), 1);
    QCOMPARE(drawings().size(), 1);
    QCOMPARE(drawings().first(), drawing);
    QCOMPARE(drawing->strokes().size(), 1);
}

void TestDrawToolbar::oneStrokePerDrawingPerStep()
{
    // Two drawings, each with two strokes under the eraser's one segment.
    GraphicsDrawItem* left = existingDrawing(
        7, {lineStroke(QPointF(100, 50), QPointF(100, 250)), lineStroke(QPointF(104, 50), QPointF(104, 250))});
    GraphicsDrawItem* right = existingDrawing(
        8, {lineStroke(QPointF(200, 50), QPointF(200, 250)), lineStroke(QPointF(204, 50), QPointF(204, 250))});
    // Only the left drawing is being edited, yet the eraser has to work on the right one too.
    startDrawing(left);
    key(Qt::Key_E);
    moveTo(QPointF(60, 150));
    press(QPointF(60, 150));
    // One segment from x = 60 to x = 240 crosses all four lines but takes a single stroke from
    // each drawing. The way back takes the second ones and so empties both.
    moveTo(QPointF(240, 150));
    QCOMPARE(left->strokes().size(), 1);
    QCOMPARE(right->strokes().size(), 1);
    moveTo(QPointF(60, 150));
    release(QPointF(60, 150));
    QVERIFY(drawings().isEmpty());
    // Two steps, each over both drawings.
    QCOMPARE(f->undoSteps(), 2);
    QCOMPARE(left->strokes().size(), 2);
    QCOMPARE(right->strokes().size(), 2);
}

void TestDrawToolbar::strokeJoinsOnlyItsOwnAdd_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("steps");

    // A new drawing and its first stroke make one step. After the two rectangles the stroke is the
    // third step; with the second rectangle undone it is the second step.
    QTest::newRow("its own new drawing") << "new" << 1;
    QTest::newRow("after an unrelated add") << "unrelated add" << 3;
    QTest::newRow("after an undone add") << "undone add" << 2;
}

// A stroke may merge with the step that created its own drawing, but with no other add that
// happens to be the latest step.
void TestDrawToolbar::strokeJoinsOnlyItsOwnAdd()
{
    QFETCH(QString, before);
    QFETCH(int, steps);

    GraphicsDrawItem* drawing = nullptr;
    auto* other = new RectItem(3, QRectF(400, 300, 20, 20));
    if (before != QLatin1String("new")) {
        drawing = existingDrawing(7, {lineStroke(QPointF(0, 0), QPointF(10, 10))});
        // An earlier step that the stroke must not swallow.
        f->scene->addItem(new RectItem(2, QRectF(450, 300, 20, 20)), true);
        f->scene->addItem(other, true);
        if (before == QLatin1String("undone add"))
            f->history->undo();
    } else {
        // The second rectangle has no part in this row and was never given to the scene, so it is
        // deleted here.
        delete other;
    }
    startDrawing(drawing);
    drag(QPointF(100, 100), QPointF(200, 150), 5);
    QCOMPARE(drawings().size(), 1);
    // A single undo has to take the stroke alone. Rectangle 2 is still there afterwards, or, for a
    // new drawing, the drawing goes together with its stroke.
    f->history->undo();
    if (drawing) {
        QCOMPARE(drawing->strokes().size(), 1);
        QVERIFY(f->scene->itemById(2));
    } else {
        QVERIFY(drawings().isEmpty());
    }
    // Puts the stroke back so that undoSteps() counts the whole history.
    f->history->redo();
    QCOMPARE(f->undoSteps(), steps);
}

// A polyline of one vertex is dropped by undoing its step. Here another step, the erase in the
// second drawing, comes after it, and finishing the polyline must not undo that one by mistake.
void TestDrawToolbar::finishingOnePointShapeUndoesOnlyItsOwnStep()
{
    GraphicsDrawItem* drawing = existingDrawing(7, {lineStroke(QPointF(0, 0), QPointF(10, 10))});
    GraphicsDrawItem* other = existingDrawing(8, {lineStroke(QPointF(300, 50), QPointF(300, 250)),
                                                  lineStroke(QPointF(400, 50), QPointF(400, 250))});
    startDrawing(drawing);
    key(Qt::Key_L);
    click(QPointF(100, 100));
    QVERIFY(drawingShape());
    QCOMPARE(drawing->strokes().size(), 2);
    // The held eraser keeps the polyline; its erase ends it, and must stay.
    moveTo(QPointF(280, 150));
    setModifiers(Qt::ControlModifier);
    press(pointer);
    moveTo(QPointF(320, 150));
    release(pointer);
    setModifiers({});
    QVERIFY(!drawingShape());
    QCOMPARE(other->strokes().size(), 1);
    QVERIFY(f->history->canUndo());
    // With no shape under way Escape belongs to "Cancel drawing", and leaving drawing mode may not
    // touch the erase either.
    key(Qt::Key_Escape);
    QCOMPARE(other->strokes().size(), 1);
}

// Runs pen, line, ellipse and eraser one after another on one drawing and then undoes all of it.
void TestDrawToolbar::undoingEverythingRestoresStrokes()
{
    const QList<GraphicsDrawItem::Stroke> start = {lineStroke(QPointF(100, 50), QPointF(100, 250)),
                                                   lineStroke(QPointF(150, 50), QPointF(150, 250))};
    GraphicsDrawItem* drawing = existingDrawing(7, start);
    startDrawing(drawing);
    drag(QPointF(200, 100), QPointF(260, 160), 6);
    key(Qt::Key_L);
    click(QPointF(220, 220));
    moveTo(QPointF(280, 230));
    click(QPointF(280, 230));
    key(Qt::Key_Return);
    key(Qt::Key_C);
    drag(QPointF(300, 100), QPointF(360, 150), 4);
    key(Qt::Key_E);
    // Over both starting strokes: two steps of one stroke each.
    drag(QPointF(80, 150), QPointF(170, 150), 6);
    // Two starting strokes and three drawn ones make five. The eraser stops at x = 170, left of
    // the new strokes, and takes the two starting ones.
    QCOMPARE(drawing->strokes().size(), 3);
    f->undoSteps();
    // Compares the whole lists, so the erased strokes have to return with the same content and in
    // their old order.
    QCOMPARE(drawing->strokes(), start);
}

QTEST_MAIN(TestDrawToolbar)
#include "tst_drawtoolbar.moc"
