// The two read-out tools of the canvas: the colour under the pointer (from a snapshot of the canvas
// rendered without item opacity, and from the screen outside the canvas) and the marked area in an
// image's own pixels.
#include "view/GraphicsView.h"

#include "editors/ColorUtils.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsScene.h"
#include "tools/ColorPickerDialog.h"
#include "tools/CoordinatePickerDialog.h"
#include "widgets/SvgIcon.h"

#include <QCursor>
#include <QRubberBand>
#include <cmath>

namespace {

int nearestWhole(double value)
{
    return int(std::lround(value));
}

} // namespace

void GraphicsView::setPickerCursor(const QString& path, const QPoint& hotSpot)
{
    setCursorIcon(path, QTransform(), hotSpot.x(), hotSpot.y());
}

void GraphicsView::beginColorPick(const Action::ContinuousUpdateData& data, Action*)
{
    m_pickerSize = colorPicker()->size();
    // The true colours of the images, not blended with the canvas behind them.
    const bool opacity = !m_scene || m_scene->itemOpacityEnabled();
    if (m_scene)
        m_scene->setItemOpacityEnabled(false);
    m_pickSnapshot = grab().toImage();
    if (m_scene)
        m_scene->setItemOpacityEnabled(opacity);
    updateColorPick(data);
    colorPicker()->show();
    setPickerCursor(QStringLiteral(":/yf/cursors/color_pick.svg"), QPoint(4, 27));
}

void GraphicsView::updateColorPick(const Action::ContinuousUpdateData& data)
{
    colorPicker()->moveInsideScreenAt(QCursor::pos());
    colorPicker()->resize(m_pickerSize);
    const QPointF mapped = mapFromGlobal(data.pos);
    const QPoint p(nearestWhole(mapped.x()), nearestWhole(mapped.y()));
    QColor color;
    if (rect().contains(p) && !m_pickSnapshot.isNull() && width() > 0 && height() > 0) {
        // The snapshot has device pixels; a point on the last row or column stays inside it.
        const int x = qBound(0, nearestWhole(mapped.x() * m_pickSnapshot.width() / width()), m_pickSnapshot.width() - 1);
        const int y = qBound(0, nearestWhole(mapped.y() * m_pickSnapshot.height() / height()), m_pickSnapshot.height() - 1);
        color = m_pickSnapshot.pixelColor(x, y);
    } else {
        color = screenColorAt(QPoint(nearestWhole(data.pos.x()), nearestWhole(data.pos.y())));
        if (!color.isValid())
            return;
    }
    colorPicker()->setColor(color);
}

void GraphicsView::endColorPick(const Action::ContinuousUpdateData&, Action*)
{
    colorPicker()->focusValues();
    colorPicker()->activateWindow();
    setPickerCursor(QString(), QPoint());
}

void GraphicsView::beginCoordinatePick(const Action::ContinuousUpdateData& data, Action*)
{
    m_pickerSize = coordinatePicker()->size();
    m_coordinateTargetId = GraphicsItem::InvalidId;
    m_coordinateStart = mapToSceneF(viewport()->mapFromGlobal(data.startPos));
    m_coordinateBandRect = QRectF(m_coordinateStart, m_coordinateStart);
    updateCoordinatePick(data);
    coordinatePicker()->show();
    setPickerCursor(QStringLiteral(":/cursors/cross.svg"), QPoint(16, 16));
}

void GraphicsView::updateCoordinatePick(const Action::ContinuousUpdateData& data)
{
    const QPointF current = viewport()->mapFromGlobal(data.pos);
    m_coordinateBandRect.setBottomRight(mapToSceneF(current));

    const QRect band = m_coordinateBand->frameGeometry();
    coordinatePicker()->setAvoidRect(m_coordinateBand->isVisible() ? QRect(mapToGlobal(band.topLeft()), band.size())
                                                                     : QRect());
    coordinatePicker()->moveInsideScreenAt(QCursor::pos());
    coordinatePicker()->resize(m_pickerSize);

    GraphicsItem* item = pickableItemAt(QPoint(nearestWhole(current.x()), nearestWhole(current.y())), nullptr);
    // Over other items and empty canvas the tool goes on reporting on the last image.
    if (m_coordinateTargetId != GraphicsItem::InvalidId && !qobject_cast<GraphicsImageItem*>(item))
        item = m_scene ? m_scene->itemById(m_coordinateTargetId) : nullptr;
    m_coordinateTargetId = qobject_cast<GraphicsImageItem*>(item) ? item->getId() : GraphicsItem::InvalidId;

    coordinatePicker()->setMarkedArea(item, m_coordinateStart, m_coordinateBandRect);

    if (m_coordinateBand->isHidden())
        m_coordinateBand->show();
    m_coordinateBand->setGeometry(mapRectFromSceneF(m_coordinateBandRect.normalized()).toAlignedRect());
}

void GraphicsView::endCoordinatePick(const Action::ContinuousUpdateData&, Action*)
{
    coordinatePicker()->activateWindow();
    setPickerCursor(QString(), QPoint());
}
