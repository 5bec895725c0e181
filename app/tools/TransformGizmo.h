#pragma once

#include "tools/GizmoHandle.h"

#include <QRectF>
#include <QTransform>
#include <QWidget>

#include <array>
#include <memory>

class CanvasView;
class QPainterPath;
class Setting;
class SimpleFaderDelegate;
class WidgetFader;

// The frame and handles drawn around the selection on the canvas. It only paints: mouse events
// pass through to the view, which asks it for the handle under the cursor and runs the scale,
// rotate or crop itself.
class TransformGizmo : public QWidget
{
    Q_OBJECT

public:
    enum HandleShape
    {
        Circle = 0,
        Square = 1,
        CropBar = 2
    };
    enum Feature
    {
        Scale = 1,
        Rotate = 2
    };

    explicit TransformGizmo(CanvasView* view);
    ~TransformGizmo() override;

    // rect in the selection's local coordinates, transform from those to the scene. An invalid
    // rect hides the gizmo; a valid one never shows a hidden gizmo.
    void setRectAndTransform(const QRectF& rect, const QTransform& transform);
    void setTransform(const QTransform& transform);
    QRectF rect() const { return m_rect; }
    QTransform transform() const { return m_transform; }

    void setHandleShape(int shape) { m_handleShape = shape; }
    int handleShape() const { return m_handleShape; }
    void setFeatures(int features) { m_features = features; }
    int features() const { return m_features; }

    void showGizmo();
    void hideGizmo();

    // The handle under a position in the view's widget coordinates; remembered for currentHandle.
    GizmoHandle updateHoveredHandle(const QPointF& position);
    // The last hovered handle, its points following the present transform.
    GizmoHandle currentHandle() const;

    WidgetFader* fader() const { return m_fader; }
    SimpleFaderDelegate* faderDelegate() const { return m_faderDelegate; }

Q_SIGNALS:
    void settingsUpdated();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Local coordinates to gizmo-widget pixels; false when the x unit vector collapses or
    // overflows, leaving nothing to draw or hit. scale is that vector's length.
    bool painterTransform(QTransform& result, double& scale) const;
    std::array<QPointF, 8> handlePoints(const QTransform& transform) const;
    QPainterPath handleShapePath(const QPointF& point, double radius, int index) const;
    void applyFadeFlags();

    CanvasView* m_view = nullptr;
    QRectF m_rect;
    QTransform m_transform;
    QPointF m_originOffset;
    int m_handleShape = Circle;
    int m_features = Scale | Rotate;
    GizmoHandle m_hovered;
    WidgetFader* m_fader = nullptr;
    SimpleFaderDelegate* m_faderDelegate = nullptr;

    std::unique_ptr<Setting> m_displayMode;
    std::unique_ptr<Setting> m_handleSize;
    std::unique_ptr<Setting> m_fadeWhenInactive;
    std::unique_ptr<Setting> m_rotationMode;
    std::unique_ptr<Setting> m_lollipopHandleSize;
    std::unique_ptr<Setting> m_lollipopLength;
};
