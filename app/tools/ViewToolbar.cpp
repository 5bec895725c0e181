#include "tools/ViewToolbar.h"

#include "core/GeometryUtils.h"
#include "widgets/OverlayLayoutProvider.h"
#include "widgets/WidgetFader.h"

ViewToolbar::ViewToolbar(QWidget* parent, OverlayLayoutProvider* provider)
    : Toolbar(parent, nullptr)
    , m_layoutProvider(provider)
{
    widgetFader()->setEnabled(false);
    if (provider)
        connect(provider, &OverlayLayoutProvider::availableRectChanged, this, [this] { scheduleGeometryUpdate(); });
    widgetFader()->setEnabled(false);
    hide();
}

void ViewToolbar::setTargetRect(const QRectF& rect)
{
    m_targetRect = rect;
    scheduleGeometryUpdate();
}

void ViewToolbar::showToolbar()
{
    widgetFader()->setEnabled(true);
    show();
}

void ViewToolbar::hideToolbar()
{
    // No fade request or activity event may bring a hidden toolbar back.
    widgetFader()->setEnabled(false);
    hide();
}

QRect ViewToolbar::availableRect()
{
    return m_layoutProvider ? m_layoutProvider->availableRect() : Toolbar::availableRect();
}

QRect ViewToolbar::calculateGeometry(const QRect& current)
{
    const int xOffset = property("xOffset").toInt();
    const int yOffset = property("yOffset").toInt();
    const int left = nearestPixel(m_targetRect.left() + xOffset);

    QRect above = current;
    above.moveTopLeft(QPoint(left, nearestPixel(m_targetRect.top() - yOffset - current.height())));
    const QRect a = Toolbar::calculateGeometry(above);
    if (!QRectF(a).intersects(m_targetRect))
        return a;

    QRect below = current;
    below.moveTopLeft(QPoint(left, nearestPixel(m_targetRect.bottom() + yOffset + 2 * dropShadow())));
    const QRect b = Toolbar::calculateGeometry(below);
    if (!QRectF(b).intersects(m_targetRect))
        return b;
    return a;
}
