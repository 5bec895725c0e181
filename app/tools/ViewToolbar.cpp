#include "tools/ViewToolbar.h"

ViewToolbar::ViewToolbar(QWidget* parent, OverlayLayoutProvider* provider)
    : QWidget(parent)
    , m_layoutProvider(provider)
{
    hide();
}

void ViewToolbar::setTargetRect(const QRectF& rect)
{
    m_targetRect = rect;
}

void ViewToolbar::showToolbar()
{
    show();
    raise();
}

void ViewToolbar::hideToolbar()
{
    hide();
}
