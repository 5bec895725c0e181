/*
 * Draws the selection frame with its handles and works out which handle lies under a position.
 * setRectAndTransform keeps the local rect and its transform to the scene and places the widget
 * around them with a margin for the parts outside the frame. Painting and hit testing both go
 * through painterTransform and handlePoints, so the hit areas follow what is drawn.
 * updateHoveredHandle remembers its answer, and currentHandle later gives the same handle with
 * points taken from the present transform. Local lengths are pixel sizes divided by the scale,
 * which keeps handles equally large at any zoom.
 */
#include "tools/TransformGizmo.h"

#include "core/GeometryUtils.h"
#include "core/ProcessFlags.h"
#include "core/Setting.h"
#include "tools/CanvasView.h"
#include "tools/GizmoHandleEdges.h"
#include "tools/SimpleFaderDelegate.h"
#include "widgets/WidgetFader.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const QString generalSettings = QStringLiteral("General Settings");
const QString devSettings = QStringLiteral("Dev Settings");
const int fadeActivityFlags = WidgetFader::ApplicationEvents | WidgetFader::ApplicationState | WidgetFader::WindowEvents;

// Sizes come from the settings file; an edited file must not give the widget an absurd or
// negative geometry.
int pixels(const std::unique_ptr<Setting>& setting)
{
    // A stored -5 becomes 0 and 5000 becomes 1000.
    return std::clamp(setting->intValue(), 0, 1000);
}

double distance(const QPointF& a, const QPointF& b)
{
    return vectorLength(a - b);
}
}

TransformGizmo::TransformGizmo(CanvasView* view)
    : QWidget(view ? view->canvasWidget() : nullptr)
    , m_view(view)
{
    // It must never take a press meant for the canvas below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);

    m_faderDelegate = new SimpleFaderDelegate(this);
    m_fader = new WidgetFader(this, m_faderDelegate);
    m_fader->setFadeDuration(200);

    const bool tablet = isTabletMode();
    // A changed size or mode needs a repaint, but the widget's margin is computed in
    // setRectAndTransform and stays as it was until that runs again.
    auto changed = [this] {
        update();
        Q_EMIT settingsUpdated();
    };
    m_displayMode = std::make_unique<Setting>(QStringLiteral("TransformGizmoDisplayMode"), 0, 2, 0, generalSettings);
    m_handleSize = std::make_unique<Setting>(QStringLiteral("TransformGizmoHandleSize"), 10, 2, 0, generalSettings);
    m_fadeWhenInactive =
        std::make_unique<Setting>(QStringLiteral("TransformGizmoFadeWhenInactive"), true, 2, 0, generalSettings);
    // Mode 0 rotates from the zones outside the corners, mode 1 from a lollipop below the frame.
    // Tablet mode defaults to the lollipop and gives its handle a size of 14 instead of 0.
    m_rotationMode =
        std::make_unique<Setting>(QStringLiteral("TransformGizmoRotationMode"), tablet ? 1 : 0, 2, 0, generalSettings);
    m_lollipopHandleSize =
        std::make_unique<Setting>(QStringLiteral("TransformGizmoLollipopHandleSize"), tablet ? 14 : 0, 2, 0, devSettings);
    m_lollipopLength = std::make_unique<Setting>(QStringLiteral("TransformGizmoLollipopLength"), 40, 2, 0, devSettings);
    for (Setting* setting :
         {m_displayMode.get(), m_handleSize.get(), m_rotationMode.get(), m_lollipopHandleSize.get(), m_lollipopLength.get()})
        connect(setting, &Setting::changed, this, changed);
    // This setting alters the fader's flags and not the picture, so it bypasses the shared lambda
    // and emits no settingsUpdated.
    connect(m_fadeWhenInactive.get(), &Setting::changed, this, &TransformGizmo::applyFadeFlags);
    applyFadeFlags();

    // The gizmo starts hidden with its fader off, and stays so until showGizmo is called.
    m_fader->setEnabled(false);
    hide();
}

TransformGizmo::~TransformGizmo() = default;

void TransformGizmo::applyFadeFlags()
{
    m_fader->setFlags(m_fadeWhenInactive->boolValue() ? fadeActivityFlags : 0);
}

void TransformGizmo::setRectAndTransform(const QRectF& rect, const QTransform& transform)
{
    // Stored before the checks, so that painting and hit testing also see an invalid rect and do
    // nothing. A rect without positive width and height counts as invalid.
    m_rect = rect;
    m_transform = transform;
    if (!rect.isValid()) {
        hideGizmo();
        return;
    }
    if (!m_view)
        return;
    // With handle size 10 and lollipop length 40 the margin is 2 * 10 + 40 = 60 pixels. It goes on
    // all four sides because a rotated selection can point its lollipop in any direction.
    const double margin = 2.0 * pixels(m_handleSize) + pixels(m_lollipopLength);
    const QRectF area = m_view->mapRectFromSceneF(transform.mapRect(rect)).adjusted(-margin, -margin, margin, margin);
    // Where the local origin falls inside the widget, kept in floating point. painterTransform
    // uses it as its whole translation.
    m_originOffset = m_view->mapFromSceneF(transform.map(QPointF(0, 0))) - area.topLeft();
    // Out of reach of the int geometry (or not a number): keep the old place; a collapsed or
    // overflowing transform draws nothing anyway. Only an area within reach is made a QRect.
    if (std::isfinite(area.width()) && std::isfinite(area.height()) && area.left() > -1e9 && area.top() > -1e9
        && area.right() < 1e9 && area.bottom() < 1e9)
        setGeometry(area.toRect());
    update();
}

void TransformGizmo::setTransform(const QTransform& transform)
{
    // Goes through the full path because a new transform also moves and resizes the widget.
    setRectAndTransform(m_rect, transform);
}

void TransformGizmo::showGizmo()
{
    m_fader->resetOpacity();
    m_fader->setEnabled(true);
    show();
}

void TransformGizmo::hideGizmo()
{
    // The fader goes off first, so that it no longer acts on a gizmo that is being hidden.
    m_fader->setEnabled(false);
    hide();
}

bool TransformGizmo::painterTransform(QTransform& result, double& scale) const
{
    if (!m_view)
        return false;
    // Only the rotation, scale and shear of the combined transform are taken. Its translation
    // leads to view coordinates, so the origin's offset within this widget replaces it.
    result = linearPart(m_transform * m_view->viewTransform()) * QTransform::fromTranslate(m_originOffset.x(), m_originOffset.y());
    // The length of the mapped x unit vector: an unrotated item scaled by 2 in a view zoomed to
    // 1.5 gives 3. Callers divide by it, hence the check for a finite value above zero.
    scale = std::hypot(result.m11(), result.m12());
    return std::isfinite(scale) && scale > 0 && std::isfinite(result.m21()) && std::isfinite(result.m22())
        && std::isfinite(result.dx()) && std::isfinite(result.dy());
}

// The points run clockwise in local coordinates from the top left: even indices are corners, odd
// ones the middles of the sides that follow them. Index (i + 4) % 8 is therefore the opposite
// handle, which the hit test relies on.
std::array<QPointF, 8> TransformGizmo::handlePoints(const QTransform& transform) const
{
    const QPointF corners[4] = {transform.map(m_rect.topLeft()), transform.map(m_rect.topRight()),
                                transform.map(m_rect.bottomRight()), transform.map(m_rect.bottomLeft())};
    std::array<QPointF, 8> points;
    for (int c = 0; c < 4; ++c) {
        points[2 * c] = corners[c];
        points[2 * c + 1] = (corners[c] + corners[(c + 1) % 4]) / 2;
    }
    return points;
}

// Point and r are in the painter's local units. The index tells corners from sides by the order of
// handlePoints, and side handles of the round and square shapes are drawn at three quarters of the
// size.
QPainterPath TransformGizmo::handleShapePath(const QPointF& point, double r, int index) const
{
    QPainterPath path;
    const double x = point.x();
    const double y = point.y();
    const bool side = index % 2 == 1;
    switch (m_handleShape) {
    case Square: {
        const double half = side ? 0.75 * r : r;
        path.addRect(QRectF(x - half, y - half, 2 * half, 2 * half));
        break;
    }
    case CropBar: {
        path.setFillRule(Qt::WindingFill);
        // The bar length is a fifth of the shorter side, at most 8r and at least 2r. A 200 by 100
        // frame with r = 5 gives min(20, 40, 40) = 20, while a 20 by 20 frame gives 4, raised to
        // 10.
        const double e = std::max(std::min({m_rect.height() / 5, m_rect.width() / 5, 8 * r}), 2 * r);
        if (index == 1 || index == 5) {
            path.addRect(QRectF(x - e / 2, y - r / 2, e, r));
        } else if (index == 3 || index == 7) {
            path.addRect(QRectF(x - r / 2, y - e / 2, r, e));
        } else {
            // An L of two bars straddling the frame's edges, its arms pointing towards the origin.
            const double a = e - r;
            // The signs of x and y tell which corner this is, so the L shape presumes that the
            // local origin lies inside the frame.
            if (y > 0)
                path.addRect(QRectF(QPointF(x - r / 2, y - a), QPointF(x + r / 2, y - r / 2)));
            else if (y < 0)
                path.addRect(QRectF(QPointF(x - r / 2, y + r / 2), QPointF(x + r / 2, y + a)));
            if (x > 0)
                path.addRect(QRectF(QPointF(x - a, y - r / 2), QPointF(x + r / 2, y + r / 2)));
            else if (x < 0)
                path.addRect(QRectF(QPointF(x - r / 2, y - r / 2), QPointF(x + a, y + r / 2)));
        }
        break;
    }
    // The shape is a plain int, so values outside the enum are drawn as circles too.
    default: {
        const double radius = side ? 0.75 * r : r;
        path.addEllipse(point, radius, radius);
        break;
    }
    }
    return path;
}

void TransformGizmo::paintEvent(QPaintEvent* event)
{
    QTransform local;
    double s = 0;
    // Mode 0 draws frame and handles, 1 the frame alone, 2 the handles alone and 3 nothing.
    const int mode = m_displayMode->intValue();
    if (!m_rect.isValid() || mode == 3 || !painterTransform(local, s))
        return;

    QPainter painter(this);
    painter.setOpacity(m_faderDelegate->opacity());
    painter.setClipRect(event->rect().adjusted(-1, -1, 1, 1));
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setTransform(local);

    const QColor color = m_view->itemSelectionColor();
    // A cosmetic pen ignores the painter's transform, so the line does not thicken with zoom. Its
    // width counts device pixels, hence the factor: 4 on a screen with ratio 2.
    QPen pen(color, 2 * devicePixelRatioF());
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);

    const bool lollipop = (m_features & Rotate) && m_rotationMode->intValue() == 1;
    // Divided by the scale to become a local length: 40 pixels at scale 2 are 20 units below the
    // frame.
    const QPointF lollipopPoint(0, m_rect.bottom() + pixels(m_lollipopLength) / s);
    if (mode == 0 || mode == 1) {
        painter.drawRect(m_rect);
        if (lollipop)
            painter.drawLine(QPointF(0, m_rect.bottom()), lollipopPoint);
    }
    if (mode != 0 && mode != 2)
        return;

    const int h = pixels(m_handleSize);
    // The integer division drops half a pixel, so size 11 gives a radius of 5 pixels. At scale 2,
    // size 10 gives r = 2.5 and l = 10 local units.
    const double r = (h / 2) / s;
    const double l = 2.0 * h / s;
    QList<QPointF> points;
    for (const QPointF& p : handlePoints(QTransform()))
        points.append(p);
    // Without the Scale feature the side handles disappear, but the corners stay, since rotation
    // starts near them.
    for (int i = 0; i < 8; ++i) {
        if (i % 2 == 1 && !(m_features & Scale))
            continue;
        painter.fillPath(handleShapePath(points[i], r, i), color);
    }
    if (!(m_features & Rotate))
        return;
    if (lollipop) {
        // Appended at index 8, which is even, so the loop over the corners below visits it as
        // well.
        points.append(lollipopPoint);
        painter.fillPath(handleShapePath(lollipopPoint, (pixels(m_lollipopHandleSize) / 2) / s, 0), color);
    }
    // The rotation zones, the squares of side l outside the corners, are covered with an invisible
    // fill, so that the area under them counts as painted without being seen. The discs are cut to
    // the zones as paths: a clip path would cost a mask over the whole frame.
    const QRectF& f = m_rect;
    QPainterPath zones;
    zones.addRect(QRectF(f.left() - l, f.top() - l, l, l));
    zones.addRect(QRectF(f.right(), f.top() - l, l, l));
    zones.addRect(QRectF(f.right(), f.bottom(), l, l));
    zones.addRect(QRectF(f.left() - l, f.bottom(), l, l));
    const QColor invisible(0, 0, 0, 1);
    for (int i = 0; i < points.size(); i += 2) {
        QPainterPath disc;
        disc.addEllipse(points[i], l, l);
        painter.fillPath(disc.intersected(zones), invisible);
    }
}

GizmoHandle TransformGizmo::updateHoveredHandle(const QPointF& position)
{
    GizmoHandle result;
    QTransform local;
    double s = 0;
    if (!m_rect.isValid() || !painterTransform(local, s)) {
        m_hovered = result;
        return result;
    }

    // The position comes in the view's widget coordinates. Distances are measured in this widget's
    // pixels, while the points handed back are in the scene.
    const QPointF p = position - QPointF(pos());
    const std::array<QPointF, 8> widgetPoints = handlePoints(local);
    const std::array<QPointF, 8> scenePoints = handlePoints(m_transform);
    const double h = pixels(m_handleSize);
    const double l = 2 * h / s;
    // The frame widened sideways and the frame heightened form a cross. Near a corner, the area
    // outside the cross is the rotation zone.
    const QPolygonF crossH = local.map(QPolygonF(m_rect.adjusted(-l, 0, l, 0)));
    const QPolygonF crossV = local.map(QPolygonF(m_rect.adjusted(0, -l, 0, l)));
    const bool inCross = crossH.containsPoint(p, Qt::OddEvenFill) || crossV.containsPoint(p, Qt::OddEvenFill);
    const bool scale = m_features & Scale;
    const bool rotate = m_features & Rotate;
    const int rotationMode = m_rotationMode->intValue();

    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < 8; ++i) {
        const double d = distance(p, widgetPoints[i]);
        // The nearest handle within twice the handle size wins. At size 10 a corner scales closer
        // than 5 pixels, and from there up to 20 pixels it rotates if the position is outside the
        // cross. A near miss still sets the points while edges may stay 0.
        if (!(d < 2 * h && d < best))
            continue;
        best = d;
        result.point = scenePoints[i];
        result.oppositePoint = scenePoints[(i + 4) % 8];
        if (scale && d < h / 2) {
            result.edges = gizmoHandleEdges[i];
            result.rotation = false;
        } else if (rotate && i % 2 == 0 && rotationMode == 0 && !inCross) {
            result.edges = gizmoHandleEdges[i];
            result.rotation = true;
        }
    }
    // With no handle hit, the whole side acts as one: side j runs between corners j - 1 and j + 1,
    // where the modulo joins side 7 to corner 0.
    if (scale && result.edges == 0) {
        for (int j = 1; j < 8; j += 2) {
            const double w = distanceToSegment(p, widgetPoints[j - 1], widgetPoints[(j + 1) % 8]);
            if (w < h / 2 && w < best) {
                result.edges = gizmoHandleEdges[j];
                result.point = scenePoints[j];
                result.oppositePoint = scenePoints[(j + 4) % 8];
                best = w;
            }
        }
    }
    // Tested last, so a handle or side already found takes precedence. A lollipop size of 14 is
    // caught within 28 pixels.
    if (rotate && result.edges == 0 && rotationMode == 1) {
        const QPointF lollipop = local.map(QPointF(0, m_rect.bottom() + pixels(m_lollipopLength) / s));
        const double t = distance(p, lollipop);
        if (t < 2.0 * pixels(m_lollipopHandleSize) && t < best) {
            result.edges = 16;
            result.rotation = true;
        }
    }
    m_hovered = result;
    return result;
}

GizmoHandle TransformGizmo::currentHandle() const
{
    GizmoHandle handle = m_hovered;
    // The hovered handle is found again by its edges, because the transform may have changed since
    // the hover. Without edges, or with edges absent from the table, the remembered points are
    // returned as they are.
    const int index = int(gizmoHandleEdges.indexOf(handle.edges));
    if (index >= 0 && handle.edges != 0) {
        const std::array<QPointF, 8> points = handlePoints(m_transform);
        handle.point = points[index];
        handle.oppositePoint = points[(index + 4) % 8];
    }
    return handle;
}

#include "moc_TransformGizmo.cpp"
