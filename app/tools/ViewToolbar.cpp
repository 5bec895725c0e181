/*
 * Places a toolbar beside a target rectangle and ties its visibility to its fader. A new target or
 * a change of the free area schedules a relayout, which reaches placeBeside through
 * calculateGeometry. The fader is enabled while the toolbar is shown and disabled while it is
 * hidden.
 */
#include "tools/ViewToolbar.h"

#include "core/GeometryUtils.h"
#include "settingsui/CustomizeSettings.h"
#include "widgets/PopupWidget.h"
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
    return placeBeside(this, current, m_targetRect);
}

QRect ViewToolbar::placeBeside(Toolbar* toolbar, const QRect& current, const QRectF& target)
{
    // A toolbar without these properties gets offsets of 0, as an invalid variant converts to 0.
    const int xOffset = toolbar->property("xOffset").toInt();
    const int yOffset = toolbar->property("yOffset").toInt();
    const int left = nearestPixel(target.left() + xOffset);

    QRect above = current;
    // A target top of 300, an offset of 10 and a height of 40 put the toolbar's top at 250.
    above.moveTopLeft(QPoint(left, nearestPixel(target.top() - yOffset - current.height())));
    // The qualified call skips virtual dispatch. The overrides lead back to placeBeside, so a
    // virtual call would recurse without end.
    const QRect a = toolbar->Toolbar::calculateGeometry(above);
    // An overlap means the base class had to push the toolbar back onto the target, so there was
    // no room above. Rectangles that merely touch do not intersect.
    if (!QRectF(a).intersects(target))
        return a;

    QRect below = current;
    below.moveTopLeft(QPoint(left, nearestPixel(target.bottom() + yOffset + 2 * toolbar->dropShadow())));
    const QRect b = toolbar->Toolbar::calculateGeometry(below);
    if (!QRectF(b).intersects(target))
        return b;
    // Neither place is free of the target, so the toolbar covers part of it from above.
    return a;
}

PopupWidget* ViewToolbar::createSettingsPopup(Setting* setting)
{
    auto* popup = new PopupWidget(parentWidget(), overflowArea());
    popup->setSide(1);
    // The style sheet's rule for the overflow popup: a content frame without inner margin.
    popup->setObjectName(QStringLiteral("toolbarOverflow"));
    // Watching the popup lets the toolbar's fader take account of the pointer being on it.
    widgetFader()->addWatchedObject(popup);
    auto* page = new CustomizeSettings(popup, CustomizeSettings::LabelTogglesCheckBox);
    page->addCheckBox(setting);
    popup->addWidget(page);
    return popup;
}
