#pragma once

#include "platform/NavigationAccessors.h"
#include "platform/NavigationBackend.h"

#include <QObject>
#include <memory>

class ActionState;
class GraphicsView;

// The canvas as a 3D mouse's navigation sees it: a flat, orthographic view that cannot be turned.
// A camera write moves the view's centre, an extents write zooms; everything else is refused or
// ignored. Navigation follows the view's "Navigating" state; a connection that cannot be made
// leaves the canvas as it is, and the next change of the state tries again.
class SpaceMouseHandler : public QObject, public NavigationAccessors
{
    Q_OBJECT

public:
    // Without a backend the system's one is used.
    SpaceMouseHandler(GraphicsView* view, ActionState* navigating, std::unique_ptr<NavigationBackend> backend = {});
    ~SpaceMouseHandler() override;

    NavigationBackend* backend() const { return m_backend.get(); }
    // The client profile for the application's name: the name, or "Brimlow" when it is empty.
    static std::string profileFor(const QString& applicationName);

    long readProperty(std::string_view name, NavigationValue& value) override;
    long writeProperty(std::string_view name, const NavigationValue& value) override;

private:
    void setNavigationEnabled(bool enabled);
    NavigationBox sceneBox(const QRectF& rect) const;
    QPointF viewCentre() const;
    QRectF visibleSceneRect() const;

    GraphicsView* m_view;
    std::unique_ptr<NavigationBackend> m_backend;
};
