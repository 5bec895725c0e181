#pragma once

#include "actions/Action.h"
#include "history/CommandHandler.h"
#include "widgets/Toolbar.h"

#include <QColor>
#include <QHash>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <memory>
#include <vector>

class ActionState;
class BaseCommand;
class CanvasView;
class ColorSelector;
class ConflictingBindingsActionState;
class GraphicsDrawItem;
class GraphicsScene;
class OverlayLayoutProvider;
class SceneSerializer;
class Setting;
class ToastHandler;
class ToolbarButton;
struct ToastOptions;

// The toolbar of drawing mode, at the bottom left of the canvas: the tool (pen, line, ellipse,
// rectangle, eraser), the pen's colour, width and style, and the way out. It owns the actions of
// drawing mode and the drawing that strokes go into, and commits every finished stroke, shape
// vertex and erased stroke as an undo step.
class DrawToolbar : public Toolbar
{
    Q_OBJECT

public:
    // Scoped, since the shape enum below takes the name of one of its values.
    enum class DrawTool {
        None = 0,
        Pen = 1,
        Shape = 2,
        Eraser = 3,
    };
    Q_ENUM(DrawTool)

    enum Shape {
        Line = 0,
        Ellipse = 1,
        Rectangle = 2,
    };
    Q_ENUM(Shape)

    DrawToolbar(QWidget* parent, CanvasView* view, GraphicsScene* scene, ConflictingBindingsActionState* drawingState,
                CommandHandler* commandHandler, SceneSerializer* serializer, ToastHandler* toastHandler,
                OverlayLayoutProvider* provider);
    ~DrawToolbar() override;

    DrawTool currentTool() const;
    Shape currentShape() const;
    // Enters drawing mode on the drawing, or on a new drawing made by the first stroke when null.
    void startDrawing(GraphicsDrawItem* drawing);
    void stopDrawing();
    // The drawing the strokes go into; -1 until the first stroke of a new one.
    qint64 currentItemId() const { return m_currentItemId; }

    void updateToolState(bool force);
    // The current drawing, made and stored when there is none; null when it could not be stored.
    GraphicsDrawItem* drawItemForPress(const QPointF& globalPos);
    // Stores the drawing's current stroke as one undo step.
    void commitStroke(GraphicsDrawItem* item);
    void finishShape();

    QRect availableRect() override;
    ColorSelector* colorSelector() const { return m_colorSelector; }
    // The toolbar's button of the named action, for the view's and the tests' use.
    ToolbarButton* buttonOf(const QString& actionName) const;

Q_SIGNALS:
    void toggleDraw();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void buildRow() override;

private:
    using Update = Action::ContinuousUpdateData;

    // What the toolbar and its strokes share: the shape tool's cursor, which a polyline's closing
    // point changes back, the pen colour of a first start, and the options of a notice.
    static const QString crossCursor;
    static const QString defaultPenColor;
    static ToastOptions noticeOptions(int timeout);

    void createActions();
    void createContinuousActions();
    void createSettings();
    void retranslate();
    void showPenColor(const QColor& color);
    Action* createToolAction(const char* name, const char* text, const char* description, const QKeySequence& keys,
                             const QString& icon, bool checkable);
    void chooseTool(DrawTool tool);
    void chooseShape(Shape shape);
    void chooseWidth(Action* action, double width);
    void chooseStyle(Action* action, int style);
    void checkStyleActions(int style);
    void togglePenColor();
    void applyAndCloseColorDialog();
    void onCommandsExecuted(const QList<BaseCommand*>& commands, CommandHandler::ExecuteType type);

    // Coordinates: global screen positions, the view's scene and the drawing's own.
    QPointF globalToItem(GraphicsDrawItem* item, const QPointF& global) const;
    QPointF itemToGlobal(GraphicsDrawItem* item, const QPointF& local) const;
    GraphicsDrawItem* currentItem() const;
    // Grows the drawing's bounds around the point by the current stroke's width and arrow head.
    // Grows the drawing's bounds around the point and over what the current stroke draws.
    void growBounds(GraphicsDrawItem* item, const QPointF& point, const QRectF& drawn = QRectF());
    // Starts the current stroke at the point with the pen settings.
    void startStroke(GraphicsDrawItem* item, const QPointF& localStart);

    // Freehand pen.
    void penBegin(const Update& data, Action* from);
    void penUpdate(const Update& data);
    void penEnd(const Update& data, Action* to);
    void addStrokePoint(const QPointF& globalPos);

    // Shapes.
    void shapePress(const Update& data, Action* from);
    void shapeMove(const Update& data);
    void shapeHoverBegin(const Update& data);
    void shapeRelease(const Update& data, Action* to);
    void commitShape(GraphicsDrawItem* item);
    void setLineEnd(const QPointF& globalPos, const QPointF& globalAnchor, bool addingAllowed);
    void setShapeCorner(const QPointF& globalPos);
    bool straightShapeActive() const;
    bool hasClosingPoint(GraphicsDrawItem* item) const;
    bool isBigEnough(GraphicsDrawItem* item) const;
    bool differsFromLastStroke(GraphicsDrawItem* item) const;
    double screenDistance(GraphicsDrawItem* item, const QPointF& a, const QPointF& b) const;

    // Eraser.
    void eraseBegin(const Update& data);
    void eraseStep(const Update& data);
    void heldEraserBegin(Action* from);
    void heldEraserEnd(Action* to, Action* other);

    // True when the history's newest done command is an add of exactly this drawing.
    bool lastCommandAddsItem(GraphicsDrawItem* item) const;

    CanvasView* m_view = nullptr;
    GraphicsScene* m_scene = nullptr;
    ConflictingBindingsActionState* m_drawingState = nullptr;
    CommandHandler* m_commandHandler = nullptr;
    SceneSerializer* m_serializer = nullptr;
    ToastHandler* m_toastHandler = nullptr;
    OverlayLayoutProvider* m_layoutProvider = nullptr;

    qint64 m_currentItemId = -1;
    ColorSelector* m_colorSelector = nullptr;
    ToolbarButton* m_penColorButton = nullptr;
    ToolbarButton* m_shapeButton = nullptr;
    ToolbarButton* m_widthButton = nullptr;
    ToolbarButton* m_styleButton = nullptr;
    QHash<int, Action*> m_shapeActions;
    QHash<QString, Action*> m_actions;
    ActionState* m_drawToolState = nullptr;
    ActionState* m_shapeToolState = nullptr;
    ActionState* m_drawingShapeState = nullptr;
    Action* m_drawStraightUpdate = nullptr;
    Action* m_drawUpdate = nullptr;
    Action* m_drawShape = nullptr;
    Action* m_drawShapeStraight = nullptr;
    Action* m_drawShapeUpdate = nullptr;
    Action* m_drawShapeStraightUpdate = nullptr;
    Action* m_eraseUpdate = nullptr;
    Action* m_eraseHoldUpdate = nullptr;
    int m_toolBeforeHeldEraser = 0;
    bool m_executingOwnCommand = false;
    int m_strokeCountAtShapeStart = 0;
    QRectF m_itemRectAtShapeStart;
    // The corner an ellipse or rectangle is dragged by, in the drawing's coordinates.
    QPointF m_shapeCorner;
    // The one-point step that a polyline's first click stored, so that finishing the polyline
    // without a second vertex takes back that step and no other.
    QPointer<BaseCommand> m_firstVertexCommand;

    // Freehand capture, in global screen coordinates.
    std::vector<double> m_rawPoints;
    QPainterPath m_basePath;
    bool m_smoothingOn = true;
    double m_smoothingFactor = 0.2;
    double m_fitError = 0.7;
    int m_straightState = 0;

    std::unique_ptr<Setting> m_lastDrawTool;
    std::unique_ptr<Setting> m_lastDrawShape;
    std::unique_ptr<Setting> m_lastPenColor;
    std::unique_ptr<Setting> m_lastPenWidth;
    std::unique_ptr<Setting> m_lastPenStyle;
};
