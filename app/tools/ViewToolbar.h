#pragma once

#include "widgets/Toolbar.h"

#include <QList>
#include <QRectF>

class OverlayLayoutProvider;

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
    // Placed by its target rectangle, from its whole geometry.
    QRect currentPlacement() const override { return geometry(); }
    QRect availableRect() override;

protected:
    OverlayLayoutProvider* layoutProvider() const { return m_layoutProvider; }
    // Takes the items the toolbar serves from now on, and shows it when they changed and are some.
    template <typename Item>
    void takeItems(QList<Item*>& held, const QList<Item*>& items)
    {
        if (items == held)
            return;
        held = items;
        if (!held.isEmpty())
            showToolbar();
    }

private:
    QRectF m_targetRect;
    OverlayLayoutProvider* m_layoutProvider = nullptr;
};
