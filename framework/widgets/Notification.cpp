#include "widgets/Notification.h"

#include "widgets/OverlayLayoutProvider.h"
#include "widgets/WidgetFader.h"

#include <QBoxLayout>
#include <QFrame>
#include <QList>
#include <QResizeEvent>

namespace {

// Every existing notification in the order of construction; GUI thread only.
QList<Notification*>& notifications()
{
    static QList<Notification*> list;
    return list;
}

} // namespace

Notification::Notification(QWidget* parent, OverlayLayoutProvider* layoutProvider)
    : OverlayPanel(parent, nullptr)
    , provider(layoutProvider)
{
    if (provider)
        connect(provider, &OverlayLayoutProvider::availableRectChanged, this,
                [this] { scheduleGeometryUpdate(); });
    frame = new QFrame();
    rowLayout = new QBoxLayout(QBoxLayout::LeftToRight, frame);
    contentLayout->addWidget(frame);
    setFadeDuration(500);
    rowLayout->setContentsMargins(paddingValue, paddingValue, paddingValue, paddingValue);
    rowLayout->setSpacing(spacingValue);
    notifications().append(this);
}

Notification::~Notification()
{
    notifications().removeOne(this);
    restackOthers();
}

void Notification::setMargin(int margin)
{
    marginValue = margin;
    scheduleGeometryUpdate();
}

void Notification::setPadding(int padding)
{
    paddingValue = padding;
    applyStyle();
}

void Notification::setSpacing(int spacing)
{
    spacingValue = spacing;
    applyStyle();
}

void Notification::applyStyle()
{
    rowLayout->setContentsMargins(paddingValue, paddingValue, paddingValue, paddingValue);
    rowLayout->setSpacing(spacingValue);
}

QRect Notification::calculateGeometry(const QRect&)
{
    raise();
    const QRect area = provider ? provider->availableRect() : (parentWidget() ? parentWidget()->rect() : QRect());
    int sum = 0;
    for (Notification* other : std::as_const(notifications())) {
        if (other == this)
            break;
        if (other->isVisible())
            sum += other->height() - dropShadow();
    }
    // Placed by the size it is given here, not the one it still has: a message changed twice
    // before the layout caught up would otherwise sit where its former height put it.
    QSize content = frame->sizeHint();
    // A message wider than the window wraps inside it rather than running off its left edge.
    const int room = area.width() - 2 * marginValue;
    if (content.width() > room && room > 0 && frame->hasHeightForWidth())
        content = QSize(room, frame->heightForWidth(room));
    const int x = area.left() + area.width() - marginValue - content.width();
    const int y = area.top() + area.height() - marginValue - sum - content.height();
    return OverlayPanel::calculateGeometry(QRect(QPoint(x, y), content));
}

void Notification::showEvent(QShowEvent* event)
{
    OverlayPanel::showEvent(event);
    restackOthers();
}

void Notification::hideEvent(QHideEvent* event)
{
    OverlayPanel::hideEvent(event);
    restackOthers();
}

void Notification::resizeEvent(QResizeEvent* event)
{
    OverlayPanel::resizeEvent(event);
    if (event->size().height() != event->oldSize().height())
        restackOthers();
}

void Notification::restackOthers()
{
    for (Notification* other : std::as_const(notifications())) {
        if (other != this && other->isVisible())
            other->scheduleGeometryUpdate();
    }
}

#include "moc_Notification.cpp"
