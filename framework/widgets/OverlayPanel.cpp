#include "widgets/OverlayPanel.h"

#include "widgets/WidgetFader.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWindow>

OverlayPanel::OverlayPanel(QWidget* parent, QObject* target)
    : OverlayWidget(parent, target)
{
    outerLayout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    contentFrame = new QFrame(this);
    contentFrame->installEventFilter(this);
    contentLayout = new QBoxLayout(QBoxLayout::TopToBottom, contentFrame);
    contentLayout->setSpacing(0);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->addWidget(contentFrame);

    fader = new WidgetFader(contentFrame);
    connect(fader, &WidgetFader::aboutToShow, this, &QWidget::show);
    fader->setFadeDuration(duration);
    applyShadow();
}

void OverlayPanel::setDropShadow(int radius)
{
    shadowRadius = radius;
    applyShadow();
}

void OverlayPanel::setDropShadowOffset(QPoint offset)
{
    shadowOffset = offset;
    applyShadow();
}

void OverlayPanel::setDropShadowColor(const QColor& color)
{
    shadowColor = color;
    applyShadow();
}

void OverlayPanel::setFadeDuration(int ms)
{
    duration = ms;
    fader->setFadeDuration(ms);
}

void OverlayPanel::applyShadow()
{
    outerLayout->setContentsMargins(shadowRadius, shadowRadius, shadowRadius, shadowRadius);
    fader->setShadow(double(shadowRadius), QPointF(shadowOffset), shadowColor);
    // A dynamic property change repolishes a widget under a style sheet: only write a new value.
    if (property("resizePadding") != QVariant(shadowRadius))
        setProperty("resizePadding", shadowRadius);
}

void OverlayPanel::fadeOut()
{
    // The fader only sees the content frame, which stays unhidden inside a hidden panel: a fade
    // there would run unseen and swallow the next request to open.
    if (isHidden())
        return;
    if (!isVisible()) {
        hide();
        return;
    }
    fader->fade(WidgetFader::FadeOut);
}

QSize OverlayPanel::contentSizeHint() const
{
    return contentFrame->sizeHint();
}

QRect OverlayPanel::calculateGeometry(const QRect& contentRect)
{
    return contentRect.adjusted(-shadowRadius, -shadowRadius, shadowRadius, shadowRadius);
}

void OverlayPanel::showEvent(QShowEvent* event)
{
    fader->wake();
    OverlayWidget::showEvent(event);
}

bool OverlayPanel::event(QEvent* event)
{
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    QWidget* top = window();
    if (mouse && !forwardingMouse && top && top != this && top->windowHandle()
        && !rect().adjusted(shadowRadius, shadowRadius, -shadowRadius, -shadowRadius).contains(mouse->position().toPoint())) {
        // The shadow margin is not part of the panel for the pointer: hand the event to the window
        // with the panel skipped, so the widget beneath receives it.
        forwardingMouse = true;
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        const QPointF inWindow = top->mapFromGlobal(mouse->globalPosition());
        QMouseEvent forwarded(mouse->type(), inWindow, inWindow, mouse->globalPosition(), mouse->button(),
                              mouse->buttons(), mouse->modifiers(), QPointingDevice::primaryPointingDevice());
        forwarded.setTimestamp(mouse->timestamp());
        QCoreApplication::sendEvent(top->windowHandle(), &forwarded);
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        forwardingMouse = false;
    }
    return OverlayWidget::event(event);
}

bool OverlayPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == contentFrame) {
        if (hideWithContent && event->type() == QEvent::Hide && contentFrame->isHidden())
            hide();
        return false;
    }
    return OverlayWidget::eventFilter(watched, event);
}

#include "moc_OverlayPanel.cpp"
