#pragma once

#include <QWidget>

class CanvasView;
class CommandHandler;
class ConflictingBindingsActionState;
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
};
