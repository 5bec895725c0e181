#pragma once

#include <QWidget>

class CanvasView;
class CommandHandler;
class ConflictingBindingsActionState;
class GraphicsDrawItem;
class GraphicsScene;
class OverlayLayoutProvider;
class SceneSerializer;
class ToastHandler;

// The toolbar of drawing editing on the canvas.
class DrawToolbar : public QWidget
{
    Q_OBJECT

public:
    enum DrawTool {
        Pen = 0,
    };
    Q_ENUM(DrawTool)

    DrawToolbar(QWidget* parent, CanvasView* view, GraphicsScene* scene, ConflictingBindingsActionState* editingDrawing,
                CommandHandler* commandHandler, SceneSerializer* serializer, ToastHandler* toastHandler,
                OverlayLayoutProvider* provider)
        : QWidget(parent)
        , m_view(view)
        , m_scene(scene)
        , m_editingDrawing(editingDrawing)
        , m_commandHandler(commandHandler)
        , m_serializer(serializer)
        , m_toastHandler(toastHandler)
        , m_layoutProvider(provider)
    {
        hide();
    }

    DrawTool currentTool() const { return m_currentTool; }
    // Enters drawing mode on the drawing, or on a new drawing made by the first stroke when null.
    void startDrawing(GraphicsDrawItem* drawing);
    void stopDrawing();
    // The drawing the strokes go into; -1 until the first stroke of a new one.
    qint64 currentItemId() const { return m_currentItemId; }

Q_SIGNALS:
    void toggleDraw();

private:
    CanvasView* m_view = nullptr;
    GraphicsScene* m_scene = nullptr;
    ConflictingBindingsActionState* m_editingDrawing = nullptr;
    CommandHandler* m_commandHandler = nullptr;
    SceneSerializer* m_serializer = nullptr;
    ToastHandler* m_toastHandler = nullptr;
    OverlayLayoutProvider* m_layoutProvider = nullptr;
    DrawTool m_currentTool = Pen;
    qint64 m_currentItemId = -1;
};
