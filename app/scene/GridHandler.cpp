#include "scene/GridHandler.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

GridHandler::GridHandler(QObject* parent)
    : QObject(parent)
{
}

double GridHandler::cellSize() const
{
    int size = 0;
    if (m_gridStyle == Lines)
        size = m_gridCellSize;
    else if (m_gridStyle == Dots)
        size = m_dotsCellSize;
    return size > 0 ? double(size) : 0.0;
}

double GridHandler::subdivisionBase() const
{
    if (m_gridStyle == Lines)
        return std::max(2, m_subdivideRate);
    return 2.0;
}

QPointF GridHandler::snapPoint(const QPointF& point, const QTransform& viewTransform) const
{
    if (!m_snap)
        return point;
    const double length = viewTransform.inverted().map(QLineF(0, 0, m_snapCellSize, 0)).length();
    const double step = std::pow(2.0, std::floor(std::max(-5.0, std::log2(length))));
    auto snap = [step](double value) { return double(qint64(std::round(value / step))) * step; };
    return QPointF(snap(point.x()), snap(point.y()));
}

void GridHandler::setGridStyle(GridStyle style)
{
    if (m_gridStyle == style)
        return;
    m_gridStyle = style;
    Q_EMIT updated();
}

void GridHandler::setSnapEnabled(bool snap)
{
    if (m_snap == snap)
        return;
    m_snap = snap;
    Q_EMIT updated();
}

void GridHandler::setGridCellSize(int size)
{
    if (m_gridCellSize == size)
        return;
    m_gridCellSize = size;
    Q_EMIT updated();
}

void GridHandler::setDotsCellSize(int size)
{
    if (m_dotsCellSize == size)
        return;
    m_dotsCellSize = size;
    Q_EMIT updated();
}

void GridHandler::setSubdivideRate(int rate)
{
    if (m_subdivideRate == rate)
        return;
    m_subdivideRate = rate;
    Q_EMIT updated();
}

void GridHandler::setSnapCellSize(int size)
{
    if (m_snapCellSize == size)
        return;
    m_snapCellSize = size;
    Q_EMIT updated();
}
