#pragma once

#include <QObject>
#include <QPointF>
#include <QTransform>

// The background grid and snapping to it. The scene draws the grid from these queries and repaints
// on updated(); placements that honour the grid call snapPoint with the canvas view's transform.
// It lives below the scene and the commands, which both use it.
class GridHandler : public QObject
{
    Q_OBJECT

public:
    enum GridStyle {
        None = 0,
        Lines = 1,
        Dots = 2,
    };
    Q_ENUM(GridStyle)

    explicit GridHandler(QObject* parent = nullptr);

    GridStyle gridStyle() const { return m_gridStyle; }
    // Target cell size in device pixels of the current style; 0 for None or a size that is not
    // positive.
    double cellSize() const;
    // Ratio between a major and a minor grid level.
    double subdivisionBase() const;
    bool snapEnabled() const { return m_snap; }
    QPointF snapPoint(const QPointF& point, const QTransform& viewTransform) const;

    void setGridStyle(GridStyle style);
    void setSnapEnabled(bool snap);
    void setGridCellSize(int size);
    void setDotsCellSize(int size);
    void setSubdivideRate(int rate);
    void setSnapCellSize(int size);

Q_SIGNALS:
    void updated();

private:
    GridStyle m_gridStyle = None;
    bool m_snap = false;
    int m_snapCellSize = 10;
    int m_gridCellSize = 50;
    int m_dotsCellSize = 20;
    int m_subdivideRate = 4;
};
