#pragma once

#include "widgets/Toolbar.h"

#include <QList>
#include <QRectF>

class OverlayLayoutProvider;
class PopupWidget;
class Setting;

// The base of the overlay toolbars of the items selected on the canvas. It floats above the
// target rectangle (the on-screen box of the served items, in the parent's coordinates) when there
// is room, below it otherwise, inside the area the overlay layout leaves free. It never shows or
// fades by itself: the view decides when one is visible and keeps its target rectangle current.
// No meta-object of its own, so style-sheet rules name the concrete toolbars.
class ViewToolbar : public Toolbar
{
public:
    ViewToolbar(QWidget* parent, OverlayLayoutProvider* provider);

    QRectF targetRect() const { return m_targetRect; }
    // Takes effect at the next relayout; on a hidden toolbar, when it is next shown.
    void setTargetRect(const QRectF& rect);
    void showToolbar();
    void hideToolbar();

    QRect calculateGeometry(const QRect& current) override;
    // The placement of a toolbar beside the target, by the toolbar's offsets and shadow margin:
    // above it when there is room, else below, else the clamped place above. Shared with the
    // toolbars that float over an item without being item toolbars.
    static QRect placeBeside(Toolbar* toolbar, const QRect& current, const QRectF& target);
    // Placed by its target rectangle, from its whole geometry.
    QRect currentPlacement() const override { return geometry(); }
    QRect availableRect() override;

protected:
    OverlayLayoutProvider* layoutProvider() const { return m_layoutProvider; }
    // The settings popup under a toolbar's cog: one check box for the setting, in the style of
    // the overflow popup, kept open while the pointer is on it. Lives on the parent widget.
    PopupWidget* createSettingsPopup(Setting* setting);

private:
    QRectF m_targetRect;
    OverlayLayoutProvider* m_layoutProvider = nullptr;
};
