#include "view/SpaceMouseHandler.h"

#include "view/GraphicsView.h"

#include "actions/ActionState.h"
#include "platform/NavigationBackend.h"
#include "scene/GraphicsScene.h"

#include <QCoreApplication>
#include <cmath>
#include <exception>

namespace {

// The board's y axis points down.
constexpr NavigationMatrix boardCoordinateSystem{1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr NavigationMatrix identityMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace

SpaceMouseHandler::SpaceMouseHandler(GraphicsView* view, ActionState* navigating,
                                     std::unique_ptr<NavigationBackend> backend)
    : QObject(view)
    , m_view(view)
    , m_backend(backend ? std::move(backend) : NavigationBackend::create())
{
    m_backend->setAccessors(this);
    // Without the daemon or a device the canvas simply has no 3D-mouse navigation.
    try {
        m_backend->setProfile(profileFor(QCoreApplication::applicationName()));
        m_backend->enableNavigation(true);
        m_backend->setFrameTimingSource(0);
    } catch (const std::exception&) {
    }
    if (navigating)
        connect(navigating, &ActionState::stateChanged, this,
                [this, navigating] { setNavigationEnabled(navigating->hasValue(true)); });
}

SpaceMouseHandler::~SpaceMouseHandler()
{
    // The view is half gone by now: the backend must not reach it while it closes.
    m_backend.reset();
}

std::string SpaceMouseHandler::profileFor(const QString& applicationName)
{
    return applicationName.isEmpty() ? std::string("Brimlow") : applicationName.toStdString();
}

void SpaceMouseHandler::setNavigationEnabled(bool enabled)
{
    try {
        m_backend->enableNavigation(enabled);
    } catch (const std::exception&) {
    }
}

NavigationBox SpaceMouseHandler::sceneBox(const QRectF& rect) const
{
    NavigationBox box;
    box.min = {rect.left(), rect.top(), 0};
    box.max = {rect.right(), rect.bottom(), 0};
    return box;
}

QPointF SpaceMouseHandler::viewCentre() const
{
    return m_view->mapToSceneF(QPointF(m_view->rect().center()));
}

QRectF SpaceMouseHandler::visibleSceneRect() const
{
    return m_view->mapRectToSceneF(QRectF(m_view->rect()));
}

long SpaceMouseHandler::readProperty(std::string_view name, NavigationValue& value)
{
    if (name == "coordinateSystem") {
        value = boardCoordinateSystem;
    } else if (name == "views.front") {
        value = identityMatrix;
    } else if (name == "view.affine") {
        const QPointF centre = viewCentre();
        value = NavigationMatrix{1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, centre.x(), centre.y(), 0, 1};
    } else if (name == "view.extents") {
        value = sceneBox(visibleSceneRect());
    } else if (name == "view.perspective" || name == "view.rotatable" || name == "pivot.user") {
        value = false;
    } else if (name == "model.extents") {
        const QGraphicsScene* scene = m_view->scene();
        value = sceneBox(scene ? scene->sceneRect() : QRectF());
    } else if (name == "selection.empty") {
        const auto* scene = qobject_cast<GraphicsScene*>(m_view->scene());
        value = !scene || scene->selectionCount() == 0;
    } else if (name == "selection.extents") {
        const auto* scene = qobject_cast<GraphicsScene*>(m_view->scene());
        if (!scene || scene->selectionCount() == 0)
            return NoDataAvailable;
        value = sceneBox(scene->selectedItemsBoundingRect());
    } else if (name == "view.target" || name == "view.focusDistance") {
        return NoDataAvailable;
    } else if (name == "selection.affine" || name == "model.unitsToMeters" || name == "model.floorPlane") {
        return NotSupported;
    } else {
        // "pointer.position", "view.constructionPlane", "view.fov", "view.frustum",
        // "pivot.position", "pivot.visible", "hit.lookat" and whatever the canvas does not know.
        return NotPermitted;
    }
    return Success;
}

long SpaceMouseHandler::writeProperty(std::string_view name, const NavigationValue& value)
{
    if (name == "view.affine") {
        if (const auto* camera = std::get_if<NavigationMatrix>(&value)) {
            const double x = (*camera)[12];
            const double y = (*camera)[13];
            // A camera the view cannot show changes nothing. The view moves by the camera's change
            // from the centre as read, in the camera's own pixels with their fractions kept: centring
            // on the point would move by the rounding of the centre with every write, even an
            // unchanged one, and drop slow moves.
            if (std::isfinite(x) && std::isfinite(y)) {
                const QTransform& transform = m_view->transform();
                const QPointF change = transform.map(QPointF(x, y)) - transform.map(viewCentre());
                m_view->scrollBy(-change);
            }
        }
        return Success;
    }
    if (name == "view.extents") {
        if (const auto* box = std::get_if<NavigationBox>(&value)) {
            const QRectF visible = visibleSceneRect();
            const double amount = 1 - (box->max[0] - box->min[0]) / visible.width();
            if (std::isfinite(amount)) {
                m_view->setZoomAnchor(visible.center());
                m_view->zoomBy(amount);
            }
        }
        return Success;
    }
    if (name == "pivot.position" || name == "commands.activeCommand" || name == "transaction" || name == "motion")
        return Success;
    if (name == "view.target" || name == "pointer.position" || name == "view.frustum" || name == "settings.changed"
        || name == "events.keyPress" || name == "events.keyRelease")
        return NotSupported;
    // "view.fov", "selection.affine", "pivot.visible", the "hit." properties and unknown ones.
    return NotPermitted;
}

#include "moc_SpaceMouseHandler.cpp"
