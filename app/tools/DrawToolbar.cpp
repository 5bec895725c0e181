#include "tools/DrawToolbar.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "commands/AddCommand.h"
#include "commands/DeleteCommand.h"
#include "commands/DrawCommand.h"
#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "core/GeometryUtils.h"
#include "core/Setting.h"
#include "core/Translator.h"
#include "editors/ColorSelector.h"
#include "history/CommandGroupScope.h"
#include "history/CommandHandler.h"
#include "images/SceneSerializer.h"
#include "platform/CurveFitter.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsScene.h"
#include "scene/ToastHandler.h"
#include "tools/CanvasView.h"
#include "widgets/OverlayLayoutProvider.h"
#include "widgets/ToolbarButton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLineF>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const char* const drawingGroup = "Drawing";
constexpr int ParentNoticeTimeout = 2000;
constexpr int ErrorNoticeTimeout = 5000;
constexpr int ItemNameWidth = 300;
// On-screen distances, in pixels, that decide whether a shape's vertex or corner counts.
constexpr double ShapeSnapDistance = 5;
constexpr double StraightLineThreshold = 10;
const QString penCursor = QStringLiteral(":/cursors/draw.svg");
const QString crossCursor = QStringLiteral(":/cursors/cross.svg");
const QString closeCursor = QStringLiteral(":/cursors/cross_close.svg");
const QString eraseCursor = QStringLiteral(":/cursors/erase.svg");
// red 46, green 132, blue 170, alpha 200
const QString defaultPenColor = QStringLiteral("#c82e84aa");

TrString actionText(const char* text)
{
    return text && *text ? TrString("Action", text) : TrString();
}

QString keyName(int key)
{
    return keySequenceText(QKeySequence(key));
}

bool fuzzyEqual(double a, double b)
{
    return a == b || std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool fuzzyEqualRects(const QRectF& a, const QRectF& b)
{
    return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y()) && fuzzyEqual(a.width(), b.width())
        && fuzzyEqual(a.height(), b.height());
}

ToastOptions noticeOptions(int timeout)
{
    ToastOptions options;
    options.timeout = timeout;
    return options;
}

// Global screen position to a drawing's own coordinates and back. The chain (widget, view
// transform and scroll, item transform) is affine, so it is taken once as three mapped points.
struct AffineMap
{
    QPointF origin;
    QPointF x;
    QPointF y;
    QPointF from;

    QPointF map(const QPointF& p) const { return origin + x * (p.x() - from.x()) + y * (p.y() - from.y()); }
};

} // namespace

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
        const QList<Action*> group = handler->groupActions(QStringLiteral("Draw"));
        if (m_drawingState) {
            for (Action* action : group)
                m_drawingState->addAction(action);
            handler->addGroupCondition(QStringLiteral("Draw"), ActionCondition(m_drawingState, true));
        }
        connect(m_drawToolState, &ActionState::stateChanged, this, [this] { updateToolState(false); });
    }

    connect(m_colorSelector, &ColorSelector::selectedColorChanged, this, &DrawToolbar::showPenColor);
    connect(m_colorSelector, &ColorSelector::canceledSelectingColor, this,
            [this] { showPenColor(QColor::fromString(m_lastPenColor->stringValue())); });
    connect(m_colorSelector, &ColorSelector::finishedSelectingColor, this, [this](const QColor& color) {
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
    arrow->setCondition(ActionCondition(m_drawToolState, int(DrawTool::Shape), ActionCondition::Disable,
                                        ActionCondition::NotEquals)
                        || ActionCondition(m_shapeToolState, int(Line)));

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

    const double width = m_lastPenWidth->doubleValue();
    (width > 5 ? large : width > 1 ? medium : small)->setChecked(true);
    checkStyleActions(m_lastPenStyle->intValue());
}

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
    m_widthButton->setSyncWithAction(false);
    m_widthButton->setIconPath(QStringLiteral(":/icons/stroke_size.svg"));
    m_styleButton = addActions({action("Pen style solid"), action("Pen style dotted"), action("Pen style arrow")}, 1);
    m_styleButton->setSyncWithAction(false);
    m_styleButton->setIconPath(QStringLiteral(":/icons/stroke_style.svg"));
    addAction(action("Cancel drawing"));
    m_penColorButton->setIconColor(0, QColor::fromString(m_lastPenColor->stringValue()));
    retranslate();
}

void DrawToolbar::createContinuousActions()
{
    ActionHandler* handler = ActionHandler::instance();
    QObject* viewObject = m_view ? static_cast<QObject*>(m_view->canvasWidget()) : this;
    const ActionCondition pen(m_drawToolState, int(DrawTool::Pen));
    const ActionCondition shape(m_drawToolState, int(DrawTool::Shape));
    const ActionCondition eraser(m_drawToolState, int(DrawTool::Eraser));
    auto create = [&](const char* name, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons,
                      const ActionCondition& condition, Action::ActionFlags flags) {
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
    auto handle = [this](Action* action, const Edge& begin, const Step& update, const Edge& end) {
        if (begin)
            connect(action, &Action::continuousBegin, this, begin);
        if (update)
            connect(action, &Action::continuousUpdate, this, update);
        if (end)
            connect(action, &Action::continuousEnd, this, end);
    };

    m_drawUpdate = create("Draw update", {}, Qt::LeftButton, pen, {});
    m_drawStraightUpdate = create("Draw straight update", Qt::ShiftModifier, Qt::LeftButton, pen, {});
    m_drawShape = create("Draw shape", {}, Qt::LeftButton, shape, {});
    m_drawShapeStraight = create("Draw shape straight", Qt::ShiftModifier, Qt::LeftButton, shape, {});
    const ActionCondition hovering = ActionCondition(m_drawingShapeState, true) && shape;
    m_drawShapeUpdate = create("Draw shape update", {}, Qt::NoButton, hovering, Action::Hover);
    m_drawShapeStraightUpdate = create("Draw shape straight update", Qt::ShiftModifier, Qt::NoButton, hovering,
                                       Action::Hover);
    m_eraseUpdate = create("Erase update", {}, Qt::LeftButton, eraser, {});
    m_eraseUpdate->addBinding(
        ActionBinding(QKeySequence(Qt::CTRL), Qt::LeftButton, Qt::WidgetWithChildrenShortcut, ContinuousAction));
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
            eraseStep(data);
            heldEraserEnd(to, m_eraseHoldUpdate);
        });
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

DrawToolbar::DrawTool DrawToolbar::currentTool() const
{
    const int tool = m_drawToolState ? m_drawToolState->value().toInt() : int(DrawTool::Pen);
    return tool >= 0 && tool <= 3 ? DrawTool(tool) : DrawTool::None;
}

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

bool DrawToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        finishShape();
    return Toolbar::eventFilter(watched, event);
}

void DrawToolbar::startDrawing(GraphicsDrawItem* drawing)
{
    ensureRow();
    if (!m_drawToolState)
        return;
    const int tool = m_lastDrawTool->intValue();
    m_drawToolState->setValue(tool == int(DrawTool::Shape) ? tool : int(DrawTool::Pen));
    const int shape = m_lastDrawShape->intValue();
    m_shapeToolState->setValue(shape == Ellipse || shape == Rectangle ? shape : int(Line));
    updateToolState(true);
    if (drawing) {
        m_currentItemId = drawing->getId();
    } else if (GraphicsItem* parent = m_view ? m_view->parentForNewItem() : nullptr; parent && m_toastHandler) {
        // Names come from scene files and the notices are rich text.
        const QString name =
            fontMetrics().elidedText(parent->displayName(), Qt::ElideRight, ItemNameWidth).toHtmlEscaped();
        m_toastHandler->queueMessage(tr("Drawing parented to %0.").arg(name), noticeOptions(ParentNoticeTimeout));
    }
    if (m_commandHandler)
        connect(m_commandHandler, &CommandHandler::commandsExecuted, this, &DrawToolbar::onCommandsExecuted,
                Qt::UniqueConnection);
    show();
    raise();
}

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

void DrawToolbar::onCommandsExecuted(const QList<BaseCommand*>&, CommandHandler::ExecuteType type)
{
    if (!m_executingOwnCommand && type == CommandHandler::Executed)
        finishShape();
}

void DrawToolbar::updateToolState(bool force)
{
    if ((!force && isHidden()) || !m_drawToolState)
        return;
    const DrawTool tool = currentTool();
    const Shape shape = currentShape();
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
    if (tool != DrawTool::Shape && m_toolBeforeHeldEraser != int(DrawTool::Shape))
        finishShape();
}

void DrawToolbar::chooseTool(DrawTool tool)
{
    m_drawToolState->setValue(int(tool));
    updateToolState(false);
    if (tool != DrawTool::Eraser)
        m_lastDrawTool->setValue(int(tool));
}

void DrawToolbar::chooseShape(Shape shape)
{
    // Another shape ends the one under way.
    if (shape != currentShape())
        finishShape();
    m_lastDrawShape->setValue(int(shape));
    m_shapeToolState->setValue(int(shape));
    m_drawToolState->setValue(int(DrawTool::Shape));
    updateToolState(false);
    m_lastDrawTool->setValue(int(DrawTool::Shape));
}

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

void DrawToolbar::checkStyleActions(int style)
{
    m_actions.value(QStringLiteral("Pen style solid"))->setChecked(style == GraphicsDrawItem::Solid);
    m_actions.value(QStringLiteral("Pen style dotted"))->setChecked(style == GraphicsDrawItem::Dotted);
    m_actions.value(QStringLiteral("Pen style arrow"))->setChecked(style == GraphicsDrawItem::Arrow);
}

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

GraphicsDrawItem* DrawToolbar::currentItem() const
{
    if (!m_scene || m_currentItemId == -1)
        return nullptr;
    return qobject_cast<GraphicsDrawItem*>(m_scene->itemById(m_currentItemId));
}

QPointF DrawToolbar::globalToItem(GraphicsDrawItem* item, const QPointF& global) const
{
    QWidget* canvas = m_view->canvasWidget();
    return item->mapFromScene(m_view->mapToSceneF(canvas->mapFromGlobal(global)));
}

QPointF DrawToolbar::itemToGlobal(GraphicsDrawItem* item, const QPointF& local) const
{
    QWidget* canvas = m_view->canvasWidget();
    return canvas->mapToGlobal(m_view->mapFromSceneF(item->mapToScene(local)));
}

double DrawToolbar::screenDistance(GraphicsDrawItem* item, const QPointF& a, const QPointF& b) const
{
    return QLineF(itemToGlobal(item, a), itemToGlobal(item, b)).length();
}

void DrawToolbar::growBounds(GraphicsDrawItem* item, const QPointF& point, const QRectF& drawn)
{
    const GraphicsDrawItem::Stroke& stroke = item->currentStroke();
    const double w = stroke.width;
    const QRectF before = item->boundingRect();
    QRectF rect = before | QRectF(point.x() - w, point.y() - w, 2 * w, 2 * w);
    rect |= GraphicsDrawItem::arrowHeadBounds(stroke);
    rect |= drawn;
    if (!fuzzyEqualRects(rect, before))
        item->setBoundingRect(rect);
    item->update();
}

void DrawToolbar::startStroke(GraphicsDrawItem* item, const QPointF& localStart)
{
    GraphicsDrawItem::Stroke& stroke = item->currentStroke();
    // As wide on the screen as the chosen width in pixels, whatever the zoom and the drawing's scale.
    const QTransform unscale =
        scalePart(item->sceneTransform()).inverted() * scalePart(m_view->viewTransform()).inverted();
    double factor = vectorLength(QPointF(unscale.m11(), unscale.m12()));
    if (!std::isfinite(factor))
        factor = 1;
    stroke.width = std::clamp(m_lastPenWidth->doubleValue() * factor, GraphicsDrawItem::MinStrokeWidth,
                              GraphicsDrawItem::MaxStrokeWidth);
    if (!std::isfinite(stroke.width))
        stroke.width = 5;
    QColor color = QColor::fromString(m_lastPenColor->stringValue());
    stroke.color = color.isValid() ? color : QColor::fromString(defaultPenColor);
    int style = m_lastPenStyle->intValue();
    if (currentTool() == DrawTool::Shape) {
        // Shapes draw in the style the toolbar shows, and ellipses and rectangles carry no arrow.
        style = m_actions.value(QStringLiteral("Pen style dotted"))->isChecked()  ? GraphicsDrawItem::Dotted
              : m_actions.value(QStringLiteral("Pen style arrow"))->isChecked()   ? GraphicsDrawItem::Arrow
                                                                                  : GraphicsDrawItem::Solid;
        if (currentShape() != Line && style == GraphicsDrawItem::Arrow)
            style = GraphicsDrawItem::Solid;
    }
    stroke.penStyle = std::clamp(style, 0, 2);
    stroke.start = localStart;
    stroke.valid = true;
    stroke.path = QPainterPath();
}

GraphicsDrawItem* DrawToolbar::drawItemForPress(const QPointF& globalPos)
{
    if (GraphicsDrawItem* item = currentItem())
        return item;
    if (!m_scene || !m_view)
        return nullptr;

    auto* item = new GraphicsDrawItem;
    // One item unit is one screen pixel at the zoom of the moment.
    const QPointF scenePos = m_view->mapToSceneF(m_view->canvasWidget()->mapFromGlobal(globalPos));
    item->setItemTransform(withTranslation(m_view->viewTransform().inverted(), scenePos));
    GraphicsItem* parent = m_view->parentForNewItem();

    const Result<qint64> stored = m_serializer ? m_serializer->storeItems(item, GraphicsItem::InvalidId)
                                               : Result<qint64>(Error(ErrorCodes::adddrawerr));
    if (stored.hasError()) {
        delete item;
        Error error = stored.error();
        if (error.code() != ErrorCodes::adddrawerr)
            error.wrap(ErrorCodes::adddrawerr);
        if (m_toastHandler)
            m_toastHandler->queueError(error, noticeOptions(ErrorNoticeTimeout));
        return nullptr;
    }
    item->setId(stored.value());
    if (parent)
        item->move(item->orderValue(), parent);
    m_scene->addItem(item, true);
    m_currentItemId = item->getId();
    m_scene->updateSceneRect();
    return item;
}

bool DrawToolbar::lastCommandAddsItem(GraphicsDrawItem* item) const
{
    // The history's last command is that of its newest group whether or not it is undone: only a
    // done add of this very drawing may take the stroke into its undo step.
    const auto* add = qobject_cast<AddCommand*>(m_commandHandler->lastCommand());
    return add && add->isDone() && add->items().contains(item);
}

void DrawToolbar::commitStroke(GraphicsDrawItem* item)
{
    if (!m_commandHandler)
        return;
    const bool afterItsAdd = lastCommandAddsItem(item);
    auto* command = new DrawCommand(item);
    connect(command, &BaseCommand::commandMessage, m_commandHandler, &CommandHandler::commandMessage);
    item->commitStroke();
    m_commandHandler->execute(command);
    if (afterItsAdd)
        m_commandHandler->joinLastCommandGroup();
}

// --- Freehand pen ---

void DrawToolbar::penBegin(const Update& data, Action* from)
{
    applyAndCloseColorDialog();
    ActionHandler* handler = ActionHandler::instance();
    m_straightState = handler && handler->activeContinuousAction() == m_drawStraightUpdate ? 1 : 0;
    const bool continued = from && (from == m_drawUpdate || from == m_drawStraightUpdate);
    if (!continued) {
        m_basePath = QPainterPath();
        m_rawPoints.clear();
        if (!drawItemForPress(data.startPos))
            return;
        addStrokePoint(data.startPos);
        return;
    }
    // Shift pressed or released during the drag: the new part goes on from the end of the stroke
    // so far, where the pointer is now.
    if (GraphicsDrawItem* item = currentItem())
        m_basePath = item->currentStroke().path;
    addStrokePoint(data.pos);
}

void DrawToolbar::penUpdate(const Update& data)
{
    addStrokePoint(data.pos);
}

void DrawToolbar::penEnd(const Update& data, Action* to)
{
    addStrokePoint(data.pos);
    m_straightState = 0;
    m_rawPoints.clear();
    if (to && (to == m_drawUpdate || to == m_drawStraightUpdate))
        return;
    GraphicsDrawItem* item = currentItem();
    if (item && item->currentStroke().valid)
        commitStroke(item);
    m_basePath = QPainterPath();
}

void DrawToolbar::addStrokePoint(const QPointF& globalPos)
{
    GraphicsDrawItem* item = currentItem();
    if (!item || !m_view)
        return;
    GraphicsDrawItem::Stroke& stroke = item->currentStroke();
    QPointF point;
    bool fitted = false;

    if (m_straightState != 0) {
        QPointF q = globalToItem(item, globalPos);
        if (m_straightState == 1) {
            m_straightState = 2;
        } else if (m_basePath.elementCount() > 0) {
            const QPointF end = m_basePath.elementAt(m_basePath.elementCount() - 1);
            if (m_straightState == 2) {
                const QPointF e = itemToGlobal(item, end);
                const double dx = std::abs(globalPos.x() - e.x());
                const double dy = std::abs(globalPos.y() - e.y());
                if (dx + dy <= StraightLineThreshold)
                    return;
                m_straightState = dx > dy ? 3 : 4;
            }
            if (m_straightState == 3)
                q.setY(end.y());
            else
                q.setX(end.x());
            stroke.path = m_basePath;
            stroke.path.cubicTo(q, q, q);
        }
        point = q;
    } else {
        m_rawPoints.push_back(globalPos.x());
        m_rawPoints.push_back(globalPos.y());
        const std::size_t count = m_rawPoints.size() / 2;
        if (count >= 2) {
            double* last = &m_rawPoints[2 * count - 2];
            const double* previous = &m_rawPoints[2 * count - 4];
            if (fuzzyEqual(last[0], previous[0]) && fuzzyEqual(last[1], previous[1])) {
                m_rawPoints.resize(m_rawPoints.size() - 2);
                return;
            }
            if (m_smoothingOn) {
                last[0] = m_smoothingFactor * last[0] + (1 - m_smoothingFactor) * previous[0];
                last[1] = m_smoothingFactor * last[1] + (1 - m_smoothingFactor) * previous[1];
            }
        }
        const QPointF newest(m_rawPoints[2 * count - 2], m_rawPoints[2 * count - 1]);
        point = globalToItem(item, newest);
        if (count >= 3) {
            const std::vector<CurveFitter::Knot> knots = CurveFitter::fit(m_rawPoints.data(), count, m_fitError);
            // The fitted knots are global; the chain to the drawing is affine, so it is mapped once.
            const QPointF from = knots.empty() ? QPointF() : knots.front().point;
            const AffineMap map{globalToItem(item, from), globalToItem(item, from + QPointF(1, 0)) - globalToItem(item, from),
                                globalToItem(item, from + QPointF(0, 1)) - globalToItem(item, from), from};
            stroke.path = m_basePath;
            for (std::size_t k = 0; k + 1 < knots.size(); ++k)
                stroke.path.cubicTo(map.map(knots[k].handleAfter), map.map(knots[k + 1].handleBefore),
                                    map.map(knots[k + 1].point));
            fitted = true;
        }
    }

    if (!fitted && m_basePath.elementCount() == 0) {
        // The first position of a new stroke starts it.
        startStroke(item, globalToItem(item, globalPos));
        m_basePath.moveTo(stroke.start);
        point = stroke.start;
    }
    // The refitted curve may bend out past the newest point (within the fit error of the points
    // it stands for), and a thin pen's square around the point may not reach that far.
    growBounds(item, point, GraphicsDrawItem::strokeBoundingRect(stroke));
}

// --- Shapes ---

bool DrawToolbar::straightShapeActive() const
{
    const ActionHandler* handler = ActionHandler::instance();
    if (!handler)
        return false;
    if (handler->activeContinuousAction() == m_drawShapeStraight)
        return true;
    // Every live pointer-motion action runs whatever keys are held: the straight one counts only
    // while its Shift is down.
    return handler->activeHoverActionList().contains(m_drawShapeStraightUpdate)
        && handler->continuousInputState().modifiers.testFlag(Qt::ShiftModifier);
}

bool DrawToolbar::hasClosingPoint(GraphicsDrawItem* item) const
{
    const QPainterPath& path = item->currentStroke().path;
    const int n = path.elementCount();
    return n > 2 && screenDistance(item, path.elementAt(n - 1), path.elementAt(0)) < ShapeSnapDistance;
}

bool DrawToolbar::isBigEnough(GraphicsDrawItem* item) const
{
    // Measured to the dragged corner: a rectangle's path ends on the corner where it starts.
    const GraphicsDrawItem::Stroke& stroke = item->currentStroke();
    return stroke.path.elementCount() > 1 && screenDistance(item, m_shapeCorner, stroke.start) > ShapeSnapDistance;
}

bool DrawToolbar::differsFromLastStroke(GraphicsDrawItem* item) const
{
    const QList<GraphicsDrawItem::Stroke> strokes = item->strokes();
    return strokes.isEmpty() || strokes.last().path != item->currentStroke().path;
}

void DrawToolbar::commitShape(GraphicsDrawItem* item)
{
    const GraphicsDrawItem::Stroke& stroke = item->currentStroke();
    const int n = stroke.path.elementCount();
    const Shape shape = currentShape();
    bool worth = n < 2;
    if (!worth && shape != Line)
        worth = isBigEnough(item);
    else if (!worth)
        worth = screenDistance(item, stroke.path.elementAt(n - 2), stroke.path.elementAt(n - 1)) > ShapeSnapDistance;

    if (worth && differsFromLastStroke(item) && m_commandHandler) {
        const bool afterItsAdd = lastCommandAddsItem(item);
        BaseCommand* last = m_commandHandler->lastCommand();
        const auto* lastDraw = qobject_cast<DrawCommand*>(last);
        // A re-edited ellipse or rectangle stays one undo step with the stroke it re-edits.
        const bool reEdit = item->isEditingLastStroke() && shape != Line && n > 1 && lastDraw && lastDraw->isDone()
                         && lastDraw->items().contains(item);
        m_executingOwnCommand = true;
        auto* command = new DrawCommand(item);
        connect(command, &BaseCommand::commandMessage, m_commandHandler, &CommandHandler::commandMessage);
        const QPointer<BaseCommand> guard(command);
        item->commitStroke();
        m_commandHandler->execute(command);
        m_executingOwnCommand = false;
        if (afterItsAdd || reEdit)
            m_commandHandler->joinLastCommandGroup();
        if (n < 2)
            m_firstVertexCommand = guard;
    } else {
        item->cancelStrokeEdit();
    }
    m_strokeCountAtShapeStart = int(item->strokes().size());
}

void DrawToolbar::shapePress(const Update& data, Action* from)
{
    applyAndCloseColorDialog();
    if (data.doubleClick) {
        finishShape();
        return;
    }
    if (from && (from == m_drawShape || from == m_drawShapeStraight))
        return;
    GraphicsDrawItem* item = drawItemForPress(data.startPos);
    if (!item)
        return;
    const QPointF q = globalToItem(item, data.startPos);
    GraphicsDrawItem::Stroke& stroke = item->currentStroke();
    if (!stroke.valid) {
        m_strokeCountAtShapeStart = int(item->strokes().size());
        startStroke(item, q);
        stroke.path.moveTo(q);
        m_shapeCorner = q;
    }
    m_itemRectAtShapeStart = item->boundingRect();
    if (currentShape() == Line) {
        commitShape(item);
        item->editLastStroke();
    }
    growBounds(item, q);
}

void DrawToolbar::shapeMove(const Update& data)
{
    GraphicsDrawItem* item = currentItem();
    if (!item)
        return;
    if (!item->currentStroke().valid)
        item->editLastStroke();
    if (!item->currentStroke().valid)
        return;
    if (currentShape() == Line)
        setLineEnd(data.pos, data.startPos, true);
    else
        setShapeCorner(data.pos);
}

void DrawToolbar::shapeHoverBegin(const Update& data)
{
    GraphicsDrawItem* item = currentItem();
    if (!item || item->strokes().size() != m_strokeCountAtShapeStart)
        finishShape();
    else
        shapeMove(data);
}

void DrawToolbar::setLineEnd(const QPointF& globalPos, const QPointF& globalAnchor, bool addingAllowed)
{
    GraphicsDrawItem* item = currentItem();
    if (!item)
        return;
    GraphicsDrawItem::Stroke& stroke = item->currentStroke();
    const int n = stroke.path.elementCount();
    if (n == 0)
        return;
    QPointF q = globalToItem(item, globalPos);
    const bool moveLast = !addingAllowed || (differsFromLastStroke(item) && n > 1);
    if (straightShapeActive()) {
        // From the vertex the segment starts at: the one before the rubber-band vertex, or the
        // last stored one when a new vertex is about to be added.
        const QPointF base = n < 2 ? (moveLast ? globalToItem(item, globalAnchor) : QPointF(stroke.path.elementAt(0)))
                           : moveLast ? QPointF(stroke.path.elementAt(n - 2))
                                      : QPointF(stroke.path.elementAt(n - 1));
        const QPointF v = q - base;
        const QPointF d = snapDirection(v, M_PI / 4);
        q = base + (v.x() * d.x() + v.y() * d.y()) * d;
    }
    if (moveLast) {
        stroke.path.setElementPositionAt(n - 1, q.x(), q.y());
    } else {
        stroke.path.lineTo(q);
        if (stroke.path.elementCount() > n)
            m_itemRectAtShapeStart = item->boundingRect();
    }
    if (m_view)
        m_view->setCursorIcon(hasClosingPoint(item) ? closeCursor : crossCursor, QTransform(), 16, 16);
    item->setBoundingRect(m_itemRectAtShapeStart);
    growBounds(item, q);
}

void DrawToolbar::setShapeCorner(const QPointF& globalPos)
{
    GraphicsDrawItem* item = currentItem();
    if (!item)
        return;
    GraphicsDrawItem::Stroke& stroke = item->currentStroke();
    const QPointF t = stroke.start;
    QPointF c = globalToItem(item, globalPos);
    if (straightShapeActive() && c != t) {
        // A circle or a square, as large as the larger extent of the drag.
        const double dx = c.x() - t.x();
        const double dy = c.y() - t.y();
        if (std::abs(dx) > std::abs(dy))
            c.setY(t.y() + std::copysign(std::abs(dx), dy));
        else
            c.setX(t.x() + std::copysign(std::abs(dy), dx));
    }
    m_shapeCorner = c;
    const QRectF rect = QRectF(t, c).normalized();
    QPainterPath path;
    if (currentShape() == Ellipse)
        path.addEllipse(rect);
    else
        path.addRect(rect);
    stroke.path = path;
    const double w = stroke.width;
    QRectF bounds = m_itemRectAtShapeStart | rect.adjusted(-w, -w, w, w);
    bounds |= GraphicsDrawItem::arrowHeadBounds(stroke);
    if (!fuzzyEqualRects(bounds, item->boundingRect()))
        item->setBoundingRect(bounds);
    item->update();
}

void DrawToolbar::shapeRelease(const Update&, Action* to)
{
    if (to && (to == m_drawShape || to == m_drawShapeStraight))
        return;
    GraphicsDrawItem* item = currentItem();
    if (!item)
        return;
    const GraphicsDrawItem::Stroke stroke = item->currentStroke();
    if (!stroke.valid)
        return;
    const bool closed = currentShape() == Line && hasClosingPoint(item);
    const bool straight = straightShapeActive();
    commitShape(item);
    bool done = true;
    if (currentShape() == Line) {
        item->editLastStroke();
        if (closed) {
            const QPointF first = stroke.path.elementAt(0);
            setLineEnd(itemToGlobal(item, first), QPointF(), false);
            GraphicsDrawItem::Stroke& edited = item->currentStroke();
            if (!straight && edited.path.elementCount() > 0)
                edited.path.setElementPositionAt(edited.path.elementCount() - 1, first.x(), first.y());
            commitShape(item);
            if (m_view)
                m_view->setCursorIcon(crossCursor, QTransform(), 16, 16);
        }
        done = closed;
    } else {
        // A click without a drag: the shape follows the pointer until the next click.
        const bool bigEnough = stroke.path.elementCount() > 1
                            && screenDistance(item, m_shapeCorner, stroke.start) > ShapeSnapDistance;
        if (!bigEnough) {
            item->editLastStroke();
            done = false;
        }
    }
    m_drawingShapeState->setValue(!done);
    if (ActionHandler* handler = ActionHandler::instance())
        handler->restartContinuousActions();
}

void DrawToolbar::finishShape()
{
    if (!m_drawingShapeState || !m_drawingShapeState->value().toBool())
        return;
    m_drawingShapeState->setValue(false);
    if (ActionHandler* handler = ActionHandler::instance())
        handler->restartContinuousActions();
    GraphicsDrawItem* item = currentItem();
    if (!item || !item->isEditingLastStroke())
        return;
    item->cancelStrokeEdit();
    // A shape that never got past its first point leaves nothing: its own step is taken back, and
    // no other (an earlier stroke, or a step already undone, stays as it is).
    BaseCommand* last = m_commandHandler ? m_commandHandler->lastCommand() : nullptr;
    const QList<GraphicsDrawItem::Stroke> strokes = item->strokes();
    if (last && last == m_firstVertexCommand && qobject_cast<DrawCommand*>(last) && last->isDone()
        && !strokes.isEmpty() && strokes.last().path.elementCount() < 2) {
        m_commandHandler->undo();
        m_commandHandler->discardRedoHistory();
    }
}

// --- Eraser ---

void DrawToolbar::eraseBegin(const Update& data)
{
    applyAndCloseColorDialog();
    eraseStep(data);
}

void DrawToolbar::eraseStep(const Update& data)
{
    if (!m_view || !m_commandHandler)
        return;
    QWidget* canvas = m_view->canvasWidget();
    const QPointF a = canvas->mapFromGlobal(data.lastPos);
    const QPointF b = canvas->mapFromGlobal(data.pos);
    // Corners included, so the rectangle is at least one pixel wide and high.
    const QPoint pa = nearestPixel(a);
    const QPoint pb = nearestPixel(b);
    const QRect rect(QPoint(std::min(pa.x(), pb.x()), std::min(pa.y(), pb.y())),
                     QPoint(std::max(pa.x(), pb.x()), std::max(pa.y(), pb.y())));
    QList<GraphicsDrawItem*> drawings;
    for (GraphicsItem* item : m_view->itemsInViewportRect(rect, Qt::IntersectsItemShape))
        if (auto* drawing = qobject_cast<GraphicsDrawItem*>(item))
            drawings.append(drawing);
    if (drawings.isEmpty())
        return;

    CommandGroupScope scope(m_commandHandler, this, QUuid::createUuid());
    for (GraphicsDrawItem* drawing : std::as_const(drawings)) {
        const int index = drawing->strokeIndexAt(globalToItem(drawing, data.lastPos), globalToItem(drawing, data.pos));
        if (index < 0)
            continue;
        auto* command = new DrawCommand(drawing);
        connect(command, &BaseCommand::commandMessage, m_commandHandler, &CommandHandler::commandMessage);
        drawing->removeStroke(index);
        m_commandHandler->execute(command);
        if (drawing->isEmpty()) {
            auto* remove = new DeleteCommand(m_scene, drawing);
            connect(remove, &BaseCommand::commandMessage, m_commandHandler, &CommandHandler::commandMessage);
            m_commandHandler->execute(remove);
        }
    }
    scope.end();
}

void DrawToolbar::heldEraserBegin(Action* from)
{
    if (from == m_eraseUpdate)
        return;
    m_toolBeforeHeldEraser = int(currentTool());
    m_drawToolState->setValue(int(DrawTool::Eraser));
}

void DrawToolbar::heldEraserEnd(Action* to, Action* other)
{
    if (to == other || m_toolBeforeHeldEraser == 0)
        return;
    const int tool = std::exchange(m_toolBeforeHeldEraser, 0);
    m_drawToolState->setValue(tool);
}

#include "moc_DrawToolbar.cpp"
