#pragma once

#include <QRectF>
#include <QWidget>

class OverlayLayoutProvider;

// The base of the overlay toolbars of the items selected on the canvas. The view decides when one
// is visible and keeps the target rectangle (the on-screen box of the served items, in the parent's
// coordinates) of the visible one current; the toolbar is built hidden.
class ViewToolbar : public QWidget
{
    Q_OBJECT

public:
    ViewToolbar(QWidget* parent, OverlayLayoutProvider* provider);

    QRectF targetRect() const { return m_targetRect; }
    void setTargetRect(const QRectF& rect);
    void showToolbar();
    void hideToolbar();

protected:
    OverlayLayoutProvider* layoutProvider() const { return m_layoutProvider; }

private:
    QRectF m_targetRect;
    OverlayLayoutProvider* m_layoutProvider = nullptr;
};
