// The toolbar of drawing mode: its actions, buttons and settings, and the choice of tool, shape,
// width, style and colour.
#include "tools/DrawToolbar.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "core/Setting.h"
#include "core/Translator.h"
#include "editors/ColorSelector.h"
#include "history/BaseCommand.h"
#include "history/CommandHandler.h"
#include "images/SceneSerializer.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsScene.h"
#include "scene/ToastHandler.h"
#include "tools/CanvasView.h"
#include "widgets/OverlayLayoutProvider.h"
#include "widgets/ToolbarButton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>

#include <functional>

namespace {

const char* const drawingGroup = "Drawing";
constexpr int ParentNoticeTimeout = 2000;
constexpr int ItemNameWidth = 300;
const QString penCursor = QStringLiteral(":/cursors/draw.svg");
const QString eraseCursor = QStringLiteral(":/cursors/erase.svg");

// No text or an empty one gives an empty TrString, so actions without a description can pass
// nullptr.
TrString actionText(const char* text)
{
    return text && *text ? TrString("Action", text) : TrString();
}

QString keyName(int key)
{
    return keySequenceText(QKeySequence(key));
}

} // namespace

const QString DrawToolbar::crossCursor = QStringLiteral(":/cursors/cross.svg");
// red 46, green 132, blue 170, alpha 200
const QString DrawToolbar::defaultPenColor = QStringLiteral("#c82e84aa");

ToastOptions DrawToolbar::noticeOptions(int timeout)
{
    ToastOptions options;
    options.timeout = timeout;
    return options;
}

// The order matters: createActions reads the settings for its first ticks and builds conditions on
// the tool states, so both must exist before it. Without an ActionHandler there are no states and
// no actions, and startDrawing returns before it shows the toolbar.
DrawToolbar::DrawToolbar(QWidget* parent, CanvasView* view, GraphicsScene* scene,
                         ConflictingBindingsActionState* drawingState, CommandHandler* commandHandler,
                         SceneSerializer* serializer, ToastHandler* toastHandler, OverlayLayoutProvider* provider)
    : Toolbar(parent, nullptr)
    , m_view(view)
    , m_scene(scene)
    , m_drawingState(drawingState)
    , m_commandHandler(commandHandler)
    , m_serializer(serializer)
    , m_toastHandler(toastHandler)
    , m_layoutProvider(provider)
{
    createSettings();
    m_colorSelector = new ColorSelector(this);
    if (ActionHandler* handler = ActionHandler::instance()) {
        m_drawToolState = handler->createActionState(QStringLiteral("Draw Tool"), int(DrawTool::Pen));
        m_shapeToolState = handler->createActionState(QStringLiteral("Shape Tool"), int(Line));
        m_drawingShapeState = handler->createActionState(QStringLiteral("Drawing Shape"), false);
        createActions();
        createContinuousActions();
        // The group is read once, after both create methods have filled it, so an action added to
        // it later would not reach m_drawingState. The group condition ties the drawing keys, many
        // of them single letters, to drawing mode.
        const QList<Action*> group = handler->groupActions(QStringLiteral("Draw"));
        if (m_drawingState) {
            for (Action* action : group)
                m_drawingState->addAction(action);
            handler->addGroupCondition(QStringLiteral("Draw"), ActionCondition(m_drawingState, true));
        }
        // Only the tool state is watched. A change of shape alone must be followed by a call of
        // updateToolState, as chooseShape does.
        connect(m_drawToolState, &ActionState::stateChanged, this, [this] { updateToolState(false); });
    }

    // While the user tries colours, only the button's icon follows. The setting changes when the
    // selection finishes, so cancelling just paints the stored colour back.
    connect(m_colorSelector, &ColorSelector::selectedColorChanged, this, &DrawToolbar::showPenColor);
    connect(m_colorSelector, &ColorSelector::canceledSelectingColor, this,
            [this] { showPenColor(QColor::fromString(m_lastPenColor->stringValue())); });
    connect(m_colorSelector, &ColorSelector::finishedSelectingColor, this, [this](const QColor& color) {
        // HexArgb keeps the alpha, which the default form of name() drops: the default pen colour
        // is #c82e84aa with it and #2e84aa without.
        m_lastPenColor->setValue(color.name(QColor::HexArgb));
        showPenColor(color);
    });

    if (provider)
        connect(provider, &OverlayLayoutProvider::availableRectChanged, this, [this] { scheduleGeometryUpdate(); });
    setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    new Translator(this, [this] { retranslate(); });
    retranslate();

    m_currentItemId = -1;
    hide();
}

DrawToolbar::~DrawToolbar() = default;

void DrawToolbar::createSettings()
{
    const QString group = QString::fromLatin1(drawingGroup);
    m_lastDrawTool = Setting::create(QStringLiteral("LastDrawTool"), int(DrawTool::Pen), 0, 0, group);
    m_lastDrawShape = Setting::create(QStringLiteral("LastDrawShape"), int(Line), 0, 0, group);
    m_lastPenColor = Setting::create(QStringLiteral("LastPenColor"), defaultPenColor, 0, 0, group);
    m_lastPenWidth = Setting::create(QStringLiteral("LastPenWidth"), 5.0, 0, 0, group);
    m_lastPenStyle = Setting::create(QStringLiteral("LastPenStyle"), 0, 0, 0, group);
}

// Creates one customizable action, puts it in the Draw group and files it under its name.
// buildRow, updateToolState and the choose methods look actions up by these exact names, so a
// rename has to be made there too. Call it only when ActionHandler::instance() is not null, as the
// constructor ensures.
Action* DrawToolbar::createToolAction(const char* name, const char* text, const char* description,
                                      const QKeySequence& keys, const QString& icon, bool checkable)
{
    ActionHandler* handler = ActionHandler::instance();
    Action* action = handler->createAction(QString::fromLatin1(name), actionText(text), actionText(description), this,
                                           ActionBinding(keys, TriggerAction), ActionCondition(),
                                           Action::Customizable, TrString("Action", "Draw"));
    action->setIconPath(icon);
    action->setCheckable(checkable);
    handler->addToGroup(action, QStringLiteral("Draw"));
    m_actions.insert(action->name(), action);
    return action;
}

// Creates the clickable actions, connects them and ticks the width and style stored last. The
// handlers hang on triggered, which setChecked does not emit, so code can correct the ticks
// without starting a choice.
void DrawToolbar::createActions()
{
    ActionHandler* handler = ActionHandler::instance();
    const QString icons = QStringLiteral(":/icons/");

    Action* pen = createToolAction("Select pen", QT_TRANSLATE_NOOP("Action", "Pen"),
                                   QT_TRANSLATE_NOOP("Action", "Select pen tool"), Qt::Key_D, icons + "edit.svg", true);
    pen->setHelpText(
        TrString("DrawToolbar", "Hold %0 to draw horizontal or vertical lines.").arg(keyName(Qt::Key_Shift)));
    Action* line = createToolAction("Select line tool", QT_TRANSLATE_NOOP("Action", "Line tool"),
                                    QT_TRANSLATE_NOOP("Action", "Select line tool"), Qt::Key_L,
                                    icons + "linetool.svg", true);
    line->setHelpText(TrString("DrawToolbar",
                               "Finish the line by pressing either %0, %1, or double "
                               "click, or click the starting point to close the "
                               "loop.<br><br>Hold %2 to draw horizontal or vertical "
                               "lines.")
                          .arg(keyName(Qt::Key_Return))
                          .arg(keyName(Qt::Key_Escape))
                          .arg(keyName(Qt::Key_Shift)));
    const TrString aspectHelp("DrawToolbar", QT_TRANSLATE_NOOP("DrawToolbar", "Hold %0 to aspect lock."),
                              {keyName(Qt::Key_Shift)});
    Action* ellipse = createToolAction("Select ellipse tool", QT_TRANSLATE_NOOP("Action", "Ellipse tool"),
                                       QT_TRANSLATE_NOOP("Action", "Select ellipse tool"), Qt::Key_C,
                                       icons + "ellipse.svg", true);
    ellipse->setHelpText(aspectHelp);
    Action* rectangle = createToolAction("Select rectangle tool", QT_TRANSLATE_NOOP("Action", "Rectangle tool"),
                                         QT_TRANSLATE_NOOP("Action", "Select rectangle tool"), Qt::Key_R,
                                         icons + "rectangle.svg", true);
    rectangle->setHelpText(aspectHelp);
    Action* eraser = createToolAction("Select eraser", QT_TRANSLATE_NOOP("Action", "Eraser"),
                                      QT_TRANSLATE_NOOP("Action", "Select eraser tool"), Qt::Key_E,
                                      icons + "eraser.svg", true);
    eraser->setHelpText(TrString("DrawToolbar",
                                 "Hold %0 when another tool is selected to "
                                 "temporarily switch to the eraser.")
                            .arg(keyName(Qt::Key_Control)));
    Action* color = createToolAction("Change pen color", QT_TRANSLATE_NOOP("Action", "Pen color"), nullptr,
                                     QKeySequence(Qt::CTRL | Qt::Key_T), icons + "text_highlight_color.svg", false);
    Action* large = createToolAction("Pen width large", QT_TRANSLATE_NOOP("Action", "Pen width large"), nullptr,
                                     QKeySequence(), icons + "stroke_large.svg", true);
    Action* medium = createToolAction("Pen width medium", QT_TRANSLATE_NOOP("Action", "Pen width medium"), nullptr,
                                      QKeySequence(), icons + "stroke_medium.svg", true);
    Action* small = createToolAction("Pen width small", QT_TRANSLATE_NOOP("Action", "Pen width small"), nullptr,
                                     QKeySequence(), icons + "stroke_small.svg", true);
    Action* solid = createToolAction("Pen style solid", QT_TRANSLATE_NOOP("Action", "Solid"),
                                     QT_TRANSLATE_NOOP("Action", "Pen style solid"), Qt::Key_1,
                                     icons + "stroke_style_solid.svg", true);
    Action* dotted = createToolAction("Pen style dotted", QT_TRANSLATE_NOOP("Action", "Dotted"),
                                      QT_TRANSLATE_NOOP("Action", "Pen style dotted"), Qt::Key_2,
                                      icons + "stroke_style_dotted.svg", true);
    Action* arrow = createToolAction("Pen style arrow", QT_TRANSLATE_NOOP("Action", "Arrow"),
                                     QT_TRANSLATE_NOOP("Action", "Pen style arrow"), Qt::Key_3,
                                     icons + "stroke_style_arrow.svg", true);
    // With the pen or the eraser the first half holds, and with the line tool the second, so the
    // arrow is available. With tool Shape and shape Ellipse both halves fail and the action is
    // disabled.
    arrow->setCondition(ActionCondition(m_drawToolState, int(DrawTool::Shape), ActionCondition::Disable,
                                        ActionCondition::NotEquals)
                        || ActionCondition(m_shapeToolState, int(Line)));

    // Shares Escape with the finish action below; opposite conditions on m_drawingShapeState keep
    // them apart. With a shape under way the first Escape finishes it and, once that state is
    // false, the next one closes.
    Action* cancel = handler->createAction(QStringLiteral("Cancel drawing"), actionText(QT_TRANSLATE_NOOP("Action", "Close")),
                                           actionText(QT_TRANSLATE_NOOP("Action", "Cancel drawing")), this,
                                           ActionBinding(Qt::Key_Escape, TriggerAction),
                                           ActionCondition(m_drawingShapeState, false),
                                           Action::Customizable | Action::GlobalBindable, TrString("Action", "Draw"));
    cancel->setIconPath(QStringLiteral(":/yf/icons/close.svg"));
    handler->addToGroup(cancel, QStringLiteral("Draw"));
    m_actions.insert(cancel->name(), cancel);
    Action* finish = handler->createAction(QStringLiteral("Finish drawing shape"),
                                           actionText(QT_TRANSLATE_NOOP("Action", "Finish drawing shape")), TrString(),
                                           this, ActionBinding(Qt::Key_Escape, TriggerAction),
                                           ActionCondition(m_drawingShapeState, true), {}, TrString("Action", "Draw"));
    finish->addBinding(ActionBinding(Qt::Key_Return, TriggerAction));
    handler->addToGroup(finish, QStringLiteral("Draw"));
    m_actions.insert(finish->name(), finish);

    connect(pen, &QAction::triggered, this, [this] { chooseTool(DrawTool::Pen); });
    connect(eraser, &QAction::triggered, this, [this] { chooseTool(DrawTool::Eraser); });
    m_shapeActions = {{Line, line}, {Ellipse, ellipse}, {Rectangle, rectangle}};
    for (auto it = m_shapeActions.cbegin(); it != m_shapeActions.cend(); ++it) {
        const Shape shape = Shape(it.key());
        connect(it.value(), &QAction::triggered, this, [this, shape] { chooseShape(shape); });
    }
    connect(color, &QAction::triggered, this, &DrawToolbar::togglePenColor);
    connect(large, &QAction::triggered, this, [this, large] { chooseWidth(large, 10); });
    connect(medium, &QAction::triggered, this, [this, medium] { chooseWidth(medium, 5); });
    connect(small, &QAction::triggered, this, [this, small] { chooseWidth(small, 1); });
    connect(solid, &QAction::triggered, this, [this, solid] { chooseStyle(solid, GraphicsDrawItem::Solid); });
    connect(dotted, &QAction::triggered, this, [this, dotted] { chooseStyle(dotted, GraphicsDrawItem::Dotted); });
    connect(arrow, &QAction::triggered, this, [this, arrow] { chooseStyle(arrow, GraphicsDrawItem::Arrow); });
    connect(cancel, &QAction::triggered, this, &DrawToolbar::toggleDraw);
    connect(finish, &QAction::triggered, this, &DrawToolbar::finishShape);

    // Any stored width gets a tick: above 5 large, above 1 and up to 5 medium, the rest small. So
    // 10, 5 and 1 find their own actions, and a stored 3 shows as medium.
    const double width = m_lastPenWidth->doubleValue();
    (width > 5 ? large : width > 1 ? medium : small)->setChecked(true);
    checkStyleActions(m_lastPenStyle->intValue());
}

// Fills the toolbar from the actions. The constructor's calls of retranslate come before this, so
// the button members are checked for null there and the tooltips are set again at the end here.
void DrawToolbar::buildRow()
{
    const auto action = [this](const char* name) { return m_actions.value(QString::fromLatin1(name)); };
    addAction(action("Select pen"));
    m_shapeButton = addActions({action("Select line tool"), action("Select ellipse tool"),
                                action("Select rectangle tool")},
                               2);
    addAction(action("Select eraser"));
    addSeparator();
    m_penColorButton = addAction(action("Change pen color"));
    m_widthButton = addActions({action("Pen width large"), action("Pen width medium"), action("Pen width small")}, 1);
    // The width and style buttons each stand for a whole choice, so they get a fixed icon here and
    // a tooltip of their own in retranslate.
    m_widthButton->setSyncWithAction(false);
    m_widthButton->setIconPath(QStringLiteral(":/icons/stroke_size.svg"));
    m_styleButton = addActions({action("Pen style solid"), action("Pen style dotted"), action("Pen style arrow")}, 1);
    m_styleButton->setSyncWithAction(false);
    m_styleButton->setIconPath(QStringLiteral(":/icons/stroke_style.svg"));
    addAction(action("Cancel drawing"));
    m_penColorButton->setIconColor(0, QColor::fromString(m_lastPenColor->stringValue()));
    retranslate();
}

// Creates the actions that follow the mouse on the canvas and connects them to their handlers.
// Each is bound to a modifier, a button and, save for the held eraser, a tool condition, so the
// handlers are already sorted by gesture and tool.
void DrawToolbar::createContinuousActions()
{
    ActionHandler* handler = ActionHandler::instance();
    // The bindings use WidgetWithChildrenShortcut, which limits them to this object and its
    // children: the canvas, or the toolbar itself when there is no view.
    QObject* viewObject = m_view ? static_cast<QObject*>(m_view->canvasWidget()) : this;
    const ActionCondition pen(m_drawToolState, int(DrawTool::Pen));
    const ActionCondition shape(m_drawToolState, int(DrawTool::Shape));
    const ActionCondition eraser(m_drawToolState, int(DrawTool::Eraser));
    auto create = [&](const char* name, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons,
                      const ActionCondition& condition, Action::ActionFlags flags) {
        // A bare modifier serves as the key sequence, such as Shift alone for the straight
        // variants. No modifier gives an empty sequence and leaves just the mouse button.
        const QKeySequence keys = modifiers ? QKeySequence(modifiers.toInt()) : QKeySequence();
        Action* action = handler->createAction(
            QString::fromLatin1(name), TrString("Action", name), TrString(), viewObject,
            ActionBinding(keys, buttons, Qt::WidgetWithChildrenShortcut, ContinuousAction), condition, flags,
            TrString("Action", "Draw"));
        handler->addToGroup(action, QStringLiteral("Draw"));
        m_actions.insert(action->name(), action);
        return action;
    };
    using Edge = std::function<void(const Update&, Action*)>;
    using Step = std::function<void(const Update&)>;
    // Connects the phases an action has; an empty function, made from nullptr, is skipped. The
    // second argument of begin and end is the action that control comes from or goes to, which
    // lets a handler tell a change between related actions from a real start or end.
    auto handle = [this](Action* action, const Edge& begin, const Step& update, const Edge& end) {
        if (begin)
            connect(action, &Action::continuousBegin, this, begin);
        if (update)
            connect(action, &Action::continuousUpdate, this, update);
        if (end)
            connect(action, &Action::continuousEnd, this, end);
    };

    // Pen and shape drags come in pairs, plain and with Shift. Both actions of a pair share their
    // handlers below, so a change to one handler affects both.
    m_drawUpdate = create("Draw update", {}, Qt::LeftButton, pen, {});
    m_drawStraightUpdate = create("Draw straight update", Qt::ShiftModifier, Qt::LeftButton, pen, {});
    m_drawShape = create("Draw shape", {}, Qt::LeftButton, shape, {});
    m_drawShapeStraight = create("Draw shape straight", Qt::ShiftModifier, Qt::LeftButton, shape, {});
    // Moves with no button held count only while a shape is under way, as between the corners of a
    // line. They use the same shapeMove as a drag and have no end handler, so nothing is done when
    // the hovering stops.
    const ActionCondition hovering = ActionCondition(m_drawingShapeState, true) && shape;
    m_drawShapeUpdate = create("Draw shape update", {}, Qt::NoButton, hovering, Action::Hover);
    m_drawShapeStraightUpdate = create("Draw shape straight update", Qt::ShiftModifier, Qt::NoButton, hovering,
                                       Action::Hover);
    m_eraseUpdate = create("Erase update", {}, Qt::LeftButton, eraser, {});
    // Ctrl with the left button erases as well. Ctrl is still down when the eraser was switched on
    // by holding it, and the plain binding has no modifier.
    m_eraseUpdate->addBinding(
        ActionBinding(QKeySequence(Qt::CTRL), Qt::LeftButton, Qt::WidgetWithChildrenShortcut, ContinuousAction));
    // Ctrl held with no button is the temporary eraser. It has no tool condition of its own, so
    // that it can start from the pen or a shape.
    m_eraseHoldUpdate = create("Erase hold update", Qt::ControlModifier, Qt::NoButton, ActionCondition(), {});

    const auto penBegin = [this](const Update& data, Action* from) { this->penBegin(data, from); };
    const auto penUpdate = [this](const Update& data) { this->penUpdate(data); };
    const auto penEnd = [this](const Update& data, Action* to) { this->penEnd(data, to); };
    handle(m_drawUpdate, penBegin, penUpdate, penEnd);
    handle(m_drawStraightUpdate, penBegin, penUpdate, penEnd);
    const auto shapeBegin = [this](const Update& data, Action* from) { shapePress(data, from); };
    const auto shapeUpdate = [this](const Update& data) { shapeMove(data); };
    const auto shapeEnd = [this](const Update& data, Action* to) { shapeRelease(data, to); };
    handle(m_drawShape, shapeBegin, shapeUpdate, shapeEnd);
    handle(m_drawShapeStraight, shapeBegin, shapeUpdate, shapeEnd);
    const auto hoverBegin = [this](const Update& data, Action*) { shapeHoverBegin(data); };
    handle(m_drawShapeUpdate, hoverBegin, shapeUpdate, nullptr);
    handle(m_drawShapeStraightUpdate, hoverBegin, shapeUpdate, nullptr);
    handle(
        m_eraseUpdate, [this](const Update& data, Action*) { eraseBegin(data); },
        [this](const Update& data) { eraseStep(data); },
        [this](const Update& data, Action* to) {
            // The last position is erased first, before the end of a held eraser can change the
            // tool.
            eraseStep(data);
            heldEraserEnd(to, m_eraseHoldUpdate);
        });
    // With Ctrl held, pressing or releasing the button moves between the two erase actions. Each
    // passes the other to heldEraserEnd along with its successor, so that such a move can be told
    // from letting go of Ctrl.
    handle(
        m_eraseHoldUpdate, [this](const Update&, Action* from) { heldEraserBegin(from); }, nullptr,
        [this](const Update&, Action* to) { heldEraserEnd(to, m_eraseUpdate); });
}

void DrawToolbar::showPenColor(const QColor& color)
{
    if (m_penColorButton)
        m_penColorButton->setIconColor(0, color);
}

void DrawToolbar::retranslate()
{
    const QString format = QStringLiteral("<b>%0</b>");
    if (m_widthButton)
        m_widthButton->setToolTip(format.arg(QCoreApplication::translate("DrawToolbar", "Pen width")));
    if (m_styleButton)
        m_styleButton->setToolTip(format.arg(QCoreApplication::translate("DrawToolbar", "Pen style")));
}

// A missing state reads as Pen, and a number outside 0 to 3 as None; the range is checked before
// the cast.
DrawToolbar::DrawTool DrawToolbar::currentTool() const
{
    const int tool = m_drawToolState ? m_drawToolState->value().toInt() : int(DrawTool::Pen);
    return tool >= 0 && tool <= 3 ? DrawTool(tool) : DrawTool::None;
}

// Anything but Ellipse or Rectangle counts as Line, so a stray number still gives a usable shape.
DrawToolbar::Shape DrawToolbar::currentShape() const
{
    const int shape = m_shapeToolState ? m_shapeToolState->value().toInt() : int(Line);
    return shape == Ellipse || shape == Rectangle ? Shape(shape) : Line;
}

ToolbarButton* DrawToolbar::buttonOf(const QString& actionName) const
{
    ensureRow();
    for (ToolbarButton* button : findChildren<ToolbarButton*>())
        if (button->objectName() == actionName)
            return button;
    return nullptr;
}

QRect DrawToolbar::availableRect()
{
    return m_layoutProvider ? m_layoutProvider->availableRect(0) : Toolbar::availableRect();
}

// A press on a watched object ends the shape under way. The event then goes on to the base class,
// so it is not swallowed here.
bool DrawToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        finishShape();
    return Toolbar::eventFilter(watched, event);
}

// Enters drawing mode with the tool and shape used last, and shows the toolbar. A given drawing is
// continued through its id. With null the id stays as it is, normally -1 from stopDrawing, and a
// notice names the item that the new drawing will belong to, if there is one.
void DrawToolbar::startDrawing(GraphicsDrawItem* drawing)
{
    ensureRow();
    if (!m_drawToolState)
        return;
    const int tool = m_lastDrawTool->intValue();
    // The eraser is not brought back: any stored tool but Shape starts as Pen.
    m_drawToolState->setValue(tool == int(DrawTool::Shape) ? tool : int(DrawTool::Pen));
    const int shape = m_lastDrawShape->intValue();
    m_shapeToolState->setValue(shape == Ellipse || shape == Rectangle ? shape : int(Line));
    // Forced because the toolbar is usually still hidden here, and updateToolState otherwise skips
    // a hidden toolbar.
    updateToolState(true);
    if (drawing) {
        m_currentItemId = drawing->getId();
    } else if (GraphicsItem* parent = m_view ? m_view->parentForNewItem() : nullptr; parent && m_toastHandler) {
        // Names come from scene files and the notices are rich text.
        const QString name =
            fontMetrics().elidedText(parent->displayName(), Qt::ElideRight, ItemNameWidth).toHtmlEscaped();
        m_toastHandler->queueMessage(tr("Drawing parented to %0.").arg(name), noticeOptions(ParentNoticeTimeout));
    }
    // UniqueConnection keeps a second start without a stop in between from connecting twice.
    if (m_commandHandler)
        connect(m_commandHandler, &CommandHandler::commandsExecuted, this, &DrawToolbar::onCommandsExecuted,
                Qt::UniqueConnection);
    show();
    raise();
}

// Undoes startDrawing. finishShape comes first, while the current drawing's id and the command
// connection are still in place; both are dropped further down.
void DrawToolbar::stopDrawing()
{
    finishShape();
    if (m_view)
        m_view->setCursorIcon(QString(), QTransform(), 0, 0);
    // Each stay in drawing mode starts a drawing of its own unless it is given one.
    m_currentItemId = -1;
    m_colorSelector->close();
    if (m_commandHandler)
        disconnect(m_commandHandler, &CommandHandler::commandsExecuted, this, &DrawToolbar::onCommandsExecuted);
    hide();
}

// A newly executed command from elsewhere ends the shape under way. The flag exempts the toolbar's
// own commands, as a shape could otherwise be ended by what it stores itself; other execute types
// are ignored.
void DrawToolbar::onCommandsExecuted(const QList<BaseCommand*>&, CommandHandler::ExecuteType type)
{
    if (!m_executingOwnCommand && type == CommandHandler::Executed)
        finishShape();
}

// Brings the ticks, the shape button, the cursor and the pen style in line with the two tool
// states. Changes while the toolbar is hidden are skipped, which startDrawing makes up for with
// force.
void DrawToolbar::updateToolState(bool force)
{
    if ((!force && isHidden()) || !m_drawToolState)
        return;
    const DrawTool tool = currentTool();
    const Shape shape = currentShape();
    // Clicking the tool already in use toggles its tick off, so the ticks are set outright from
    // the state.
    m_actions.value(QStringLiteral("Select pen"))->setChecked(tool == DrawTool::Pen);
    for (auto it = m_shapeActions.cbegin(); it != m_shapeActions.cend(); ++it)
        it.value()->setChecked(tool == DrawTool::Shape && it.key() == shape);
    if (m_shapeButton)
        m_shapeButton->setCurrentAction(m_shapeActions.value(shape));
    m_actions.value(QStringLiteral("Select eraser"))->setChecked(tool == DrawTool::Eraser);

    switch (tool) {
    case DrawTool::Pen:
        if (m_view)
            m_view->setCursorIcon(penCursor, QTransform(), 5, 26);
        checkStyleActions(m_lastPenStyle->intValue());
        break;
    case DrawTool::Shape:
        if (m_view)
            m_view->setCursorIcon(crossCursor, QTransform(), 16, 16);
        if (Action* arrow = m_actions.value(QStringLiteral("Pen style arrow")); arrow->isChecked()) {
            arrow->setChecked(false);
            m_actions.value(QStringLiteral("Pen style solid"))->setChecked(true);
        }
        break;
    case DrawTool::Eraser:
        if (m_view)
            m_view->setCursorIcon(eraseCursor, QTransform(), 8, 22);
        break;
    case DrawTool::None:
        break;
    }
    // Leaving the shape tool ends the shape under way, except while the eraser is only held and
    // m_toolBeforeHeldEraser says Shape. Holding Ctrl with a line half drawn therefore keeps the
    // line.
    if (tool != DrawTool::Shape && m_toolBeforeHeldEraser != int(DrawTool::Shape))
        finishShape();
}

void DrawToolbar::chooseTool(DrawTool tool)
{
    m_drawToolState->setValue(int(tool));
    // Needed besides the stateChanged connection: a click on the current tool leaves the value as
    // it was, yet has cleared the tick.
    updateToolState(false);
    // The eraser is left out so that the next stay in drawing mode begins with a tool that draws.
    if (tool != DrawTool::Eraser)
        m_lastDrawTool->setValue(int(tool));
}

void DrawToolbar::chooseShape(Shape shape)
{
    // Another shape ends the one under way.
    if (shape != currentShape())
        finishShape();
    m_lastDrawShape->setValue(int(shape));
    // The shape is set before the tool, since a change of tool runs updateToolState, which reads
    // the shape. Going from the pen to an ellipse, the reverse order would first tick the previous
    // shape.
    m_shapeToolState->setValue(int(shape));
    m_drawToolState->setValue(int(DrawTool::Shape));
    updateToolState(false);
    m_lastDrawTool->setValue(int(DrawTool::Shape));
}

// Clears all three ticks and then sets one, so the widths exclude each other and a second click on
// the current one leaves it ticked.
void DrawToolbar::chooseWidth(Action* action, double width)
{
    m_lastPenWidth->setValue(width);
    for (const char* name : {"Pen width large", "Pen width medium", "Pen width small"})
        m_actions.value(QString::fromLatin1(name))->setChecked(false);
    action->setChecked(true);
}

void DrawToolbar::chooseStyle(Action* action, int style)
{
    m_lastPenStyle->setValue(style);
    checkStyleActions(-1);
    action->setChecked(true);
}

// Ticks the action whose style equals the number. One that matches none, as the -1 from
// chooseStyle is meant to, leaves all three unticked.
void DrawToolbar::checkStyleActions(int style)
{
    m_actions.value(QStringLiteral("Pen style solid"))->setChecked(style == GraphicsDrawItem::Solid);
    m_actions.value(QStringLiteral("Pen style dotted"))->setChecked(style == GraphicsDrawItem::Dotted);
    m_actions.value(QStringLiteral("Pen style arrow"))->setChecked(style == GraphicsDrawItem::Arrow);
}

// The same action opens and closes the selector. Closing it this way applies the colour instead of
// cancelling.
void DrawToolbar::togglePenColor()
{
    if (m_colorSelector->isVisible()) {
        m_colorSelector->applyAndClose();
        return;
    }
    m_colorSelector->showForColor(QColor::fromString(m_lastPenColor->stringValue()),
                                  TrString("DrawToolbar", "Select pen color"), parentWidget());
}

void DrawToolbar::applyAndCloseColorDialog()
{
    if (m_colorSelector->isVisible())
        m_colorSelector->applyAndClose();
}

#include "moc_DrawToolbar.cpp"
