/*
 * Turns pointer positions into a new crop window for one image. beginHandleDrag fixes the state of
 * a drag, and each updateInteraction then works out the window in item coordinates, with
 * fitPartner supplying the other side when a ratio is set. The result is split over the crop path,
 * the item's own transform and the image transform, which have to change together.
 * recordTransforms takes the end state that redo puts back.
 */
#include "commands/GizmoCropCommand.h"

#include "images/GraphicsImageItem.h"

namespace {
enum Edge {
    Top = 1,
    Right = 2,
    Bottom = 4,
    Left = 8,
};
} // namespace

GizmoCropCommand::GizmoCropCommand(GraphicsImageItem* image)
    : TransformCommand({ image }, QPointF(0, 0))
    , m_image(image)
    , m_startCropPath(image->cropPath())
    , m_startImageTransform(image->imageTransform())
{
    // A start window of 300 by 200 gives a smallest side of 2, used for width and height alike.
    const QRectF bounds = m_startCropPath.boundingRect();
    m_minCropSize = qMin(bounds.width(), bounds.height()) / 100;
    m_endCropPath = m_startCropPath;
    m_endImageTransform = m_startImageTransform;
    setTransformAboutPivot(false);
}

GizmoCropCommand::~GizmoCropCommand() = default;

int GizmoCropCommand::kind() const
{
    return 1;
}

bool GizmoCropCommand::finishesWithInteraction() const
{
    return false;
}

void GizmoCropCommand::beginHandleDrag(int edges, QPointF anchor, QPointF point)
{
    m_edges = edges;
    m_handleAnchor = anchor;
    m_dragStartRect = m_image->cropPath().boundingRect();
    const QTransform g = m_image->globalTransform();
    // Kept in scene coordinates because the item itself moves during the drag; updateInteraction
    // maps it back with the transform of the moment.
    m_dragStartTopLeft = g.map(m_dragStartRect.topLeft());
    // The distance from the pointer to the window's centre, added again on each move so that the
    // window does not jump to the pointer.
    m_grabOffset = m_dragStartRect.center() - g.inverted().map(point);
}

void GizmoCropCommand::setAspectRatio(double ratio)
{
    if (ratio < 0) {
        // A window of 300 by 200 gives 1.5; one without height leaves the ratio free.
        const QRectF r = m_image->cropPath().boundingRect();
        ratio = r.height() != 0 ? r.width() / r.height() : 0;
    }
    m_aspectRatio = ratio;
}

double GizmoCropCommand::fitPartner(QRectF& rect, double length, bool partnerIsWidth, const QRectF& limits,
                                    QPointF s0, QPointF rel) const
{
    if (m_aspectRatio == 0)
        return 0;
    // Partner length per unit of the dragged side's length.
    const double factor = partnerIsWidth ? m_aspectRatio : 1 / m_aspectRatio;
    // With ratio 2, a dragged height of 80 asks for a width of 160. If the picture is 100 wide,
    // the excess is 60 and the width becomes 100; 60 / 2 = 30 is returned, so the caller shortens
    // the height to 50 and the ratio holds.
    double size = qMax(factor * length, m_minCropSize);
    const double excess = qMax(size - (partnerIsWidth ? limits.width() : limits.height()), 0.0);
    size -= excess;
    const double current = partnerIsWidth ? rect.width() : rect.height();
    // rel shares out the growth: from 100 to 150 wide with rel.x 0.5, the left edge moves out by
    // 25; with 0 it stays and with 1 it takes all 50.
    double start = partnerIsWidth ? s0.x() - (size - current) * rel.x() : s0.y() - (size - current) * rel.y();
    // The far bound first: where both cannot hold, the window stays inside on the near side.
    start = qMin(start, (partnerIsWidth ? limits.right() : limits.bottom()) - size);
    start = qMax(start, partnerIsWidth ? limits.left() : limits.top());
    if (partnerIsWidth) {
        // setX moves the left edge and keeps the right one, which alters the width, so setWidth
        // has to follow.
        rect.setX(start);
        rect.setWidth(size);
    } else {
        rect.setY(start);
        rect.setHeight(size);
    }
    return excess / factor;
}

void GizmoCropCommand::updateInteraction(QPointF point)
{
    // Worked out afresh on each call, since the previous one moved the item.
    const QTransform inverse = m_image->globalTransform().inverted();
    const QPointF a = inverse.map(m_handleAnchor);
    const QPointF q = inverse.map(point);
    const QRectF r = m_image->cropPath().boundingRect();
    QRectF rect = r;
    // The whole transformed picture: the view shows the image uncropped while the gizmo is open.
    const QRectF limits = m_image->boundingRect();

    if (m_edges == 0) {
        rect.moveCenter(q + m_grabOffset);
        if (rect.top() < limits.top())
            rect.moveTop(limits.top());
        else if (rect.bottom() > limits.bottom())
            rect.moveBottom(limits.bottom());
        if (rect.left() < limits.left())
            rect.moveLeft(limits.left());
        else if (rect.right() > limits.right())
            rect.moveRight(limits.right());
    } else {
        const QPointF s0 = inverse.map(m_dragStartTopLeft);
        // The anchor's place within the start window: halfway along the bottom edge is (0.5, 1).
        const QPointF rel((a.x() - s0.x()) / m_dragStartRect.width(), (a.y() - s0.y()) / m_dragStartRect.height());
        // Back to the size at the start of the drag, because fitPartner measures growth from it
        // and from the matching corner s0.
        rect.setSize(m_dragStartRect.size());
        if (m_edges & Top) {
            // The picture's bound is applied first and the smallest size last, so the window
            // cannot turn over past the anchor.
            const double newTop = qMin(qMax(q.y(), limits.top()), a.y() - m_minCropSize);
            const double c = fitPartner(rect, a.y() - newTop, true, limits, s0, rel);
            rect.setY(newTop + c);
            rect.setHeight(a.y() - newTop - c);
        } else if (m_edges & Bottom) {
            const double newBottom = qMax(qMin(q.y(), limits.bottom()), a.y() + m_minCropSize);
            const double c = fitPartner(rect, newBottom - a.y(), true, limits, s0, rel);
            rect.setY(a.y());
            rect.setHeight(newBottom - a.y() - c);
        }
        // With a ratio, a corner follows the vertical drag alone, as fitPartner has already set
        // the width. A free corner goes through both parts.
        if (m_aspectRatio == 0 || !(m_edges & (Top | Bottom))) {
            if (m_edges & Left) {
                const double newLeft = qMin(qMax(q.x(), limits.left()), a.x() - m_minCropSize);
                const double c = fitPartner(rect, a.x() - newLeft, false, limits, s0, rel);
                rect.setX(newLeft + c);
                rect.setWidth(a.x() - newLeft - c);
            } else if (m_edges & Right) {
                const double newRight = qMax(qMin(q.x(), limits.right()), a.x() + m_minCropSize);
                const double c = fitPartner(rect, newRight - a.x(), false, limits, s0, rel);
                rect.setX(a.x());
                rect.setWidth(newRight - a.x() - c);
            }
        }
    }

    // The shift of the centre goes to the item, while the path and the picture are shifted back by
    // it. A window moved 10 to the right keeps its path, the item moves by 10 and the image
    // transform by -10.
    const QPointF d = rect.center() - r.center();
    QPainterPath path;
    path.addRect(rect.translated(-d));
    applyToItem(QTransform::fromTranslate(d.x(), d.y()));
    m_image->setCropPath(path);
    m_image->setImageTransform(m_image->imageTransform() * QTransform::fromTranslate(-d.x(), -d.y()));
}

void GizmoCropCommand::recordTransforms()
{
    // Until this has run the end state equals the start, so hasChanges is false and redo would put
    // the start crop back.
    m_endCropPath = m_image->cropPath();
    m_endImageTransform = m_image->imageTransform();
    TransformCommand::recordTransforms();
}

void GizmoCropCommand::redo()
{
    m_image->setCropPath(m_endCropPath);
    m_image->setImageTransform(m_endImageTransform);
    TransformCommand::redo();
}

void GizmoCropCommand::undo()
{
    m_image->setCropPath(m_startCropPath);
    m_image->setImageTransform(m_startImageTransform);
    TransformCommand::undo();
}

bool GizmoCropCommand::hasChanges() const
{
    // A window that was only moved can have an equal path, but its image transform differs.
    return m_startCropPath != m_endCropPath || m_startImageTransform != m_endImageTransform;
}

#include "moc_GizmoCropCommand.cpp"
