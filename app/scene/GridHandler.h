#pragma once

#include <QObject>
#include <QPointF>
#include <QTransform>

#include <memory>

class Action;
class ActionHandler;
class Setting;

// The background grid and snapping to it: the grid style, the snapping switch, the cell sizes as
// settings, the actions that change them, and the one algorithm that snaps a scene point. The
// scene draws the grid from the queries and repaints on updated(); placements that honour the
// grid call snapPoint with the canvas view's transform. It lives below the scene and the
// commands, which both use it. GUI thread only.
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

    GridHandler(QObject* parent, ActionHandler& actionHandler);
    // Takes the process-wide action handler; without one no actions are made.
    explicit GridHandler(QObject* parent = nullptr);
    ~GridHandler() override;

    GridStyle gridStyle() const;
    // Drawn cell size of the current style; 0 for None or a size that is not positive.
    double cellSize() const;
    // Factor between one drawn grid level and the next.
    double subdivideRate() const;
    bool snapEnabled() const;
    // The point snapped to the largest power of two not above the snap cell size in scene units
    // at the view's zoom (at least 1/32); unchanged when snapping is off or a coordinate is not
    // finite.
    QPointF snapPoint(const QPointF& point, const QTransform& viewTransform) const;

    // Writes of the settings themselves, as the settings window makes them.
    void setSnapEnabled(bool snap);
    void setGridCellSize(int size);
    void setDotsCellSize(int size);
    void setSubdivideRate(int rate);
    void setSnapCellSize(int size);

    Setting* gridStyleSetting() const { return gridStyleValue.get(); }
    Setting* gridSnapSetting() const { return gridSnap.get(); }

public Q_SLOTS:
    void toggleGrid();
    void setGridStyle(GridHandler::GridStyle style);
    void toggleSnap();

Q_SIGNALS:
    void updated();

private:
    void createActions(QObject* actionParent);
    void createSettings();
    void onGridStyleChanged(const QVariant& oldValue, const QVariant& newValue);
    void onGridSnapChanged(const QVariant& oldValue, const QVariant& newValue);
    static GridStyle toStyle(const QVariant& value);

    ActionHandler* actionHandler = nullptr;
    std::unique_ptr<Setting> gridStyleValue;
    std::unique_ptr<Setting> lastGridStyle;
    std::unique_ptr<Setting> gridSnap;
    std::unique_ptr<Setting> lastGridSnap;
    std::unique_ptr<Setting> gridSnapCellSize;
    std::unique_ptr<Setting> gridCellSize;
    std::unique_ptr<Setting> dotsCellSize;
    std::unique_ptr<Setting> gridSubdivideRate;
    Action* gridNoneAction = nullptr;
    Action* gridLinesAction = nullptr;
    Action* gridDotsAction = nullptr;
    Action* snapAction = nullptr;
    bool updating = false;
};
