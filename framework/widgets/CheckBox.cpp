/*
 * Paints a check box's own indicator and lets a separate label act as its clickable text. setLabel
 * makes the box an event filter on the label, so presses there toggle the box and pointer movement
 * there repaints it. The label's linkHovered signal keeps hoveredLink current, and the filter
 * reads it to leave link clicks to the label. Painting asks the label directly whether the pointer
 * is over it.
 */
#include "widgets/CheckBox.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

CheckBox::CheckBox(QWidget* parent)
    : QCheckBox(parent)
    , checkIcon(QStringLiteral(":/yf/icons/check.svg"))
{
}

CheckBox::~CheckBox()
{
    // attachedLabel is a QPointer, so a label destroyed before the box reads as null here.
    if (attachedLabel)
        attachedLabel->removeEventFilter(this);
}

void CheckBox::setLabel(QLabel* label)
{
    if (attachedLabel)
        attachedLabel->removeEventFilter(this);
    attachedLabel = label;
    // Null is accepted and just detaches the previous label.
    if (!label)
        return;
    label->installEventFilter(this);
    // Without tracking, MouseMove would reach the filter only while a button is held.
    label->setAttribute(Qt::WA_MouseTracking);
    connect(label, &QLabel::linkHovered, this, [this](const QString& link) { hoveredLink = link; });
}

bool CheckBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != attachedLabel)
        return QCheckBox::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A click on a link of the label is the label's.
        if (mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier && hoveredLink.isEmpty())
            toggle();
        break;
    }
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseMove:
        update();
        break;
    default:
        break;
    }
    // Returning false lets the label handle the event too, which its links depend on.
    return false;
}

QSize CheckBox::sizeHint() const
{
    // Without text the hint is capped by the maximum size: a hint of 40x20 under a 16x16 maximum
    // gives 16x16.
    const QSize hint = QCheckBox::sizeHint();
    return text().isEmpty() ? hint.boundedTo(maximumSize()) : hint;
}

QSize CheckBox::minimumSizeHint() const
{
    const QSize hint = QCheckBox::minimumSizeHint();
    return text().isEmpty() ? hint.boundedTo(maximumSize()) : hint;
}

void CheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QStyleOptionButton option;
    initStyleOption(&option);

    const bool labelHovered = attachedLabel && attachedLabel->underMouse();
    // A checked box counts as highlighted even when the pointer is elsewhere.
    const bool highlighted =
        (option.state & QStyle::State_MouseOver) || labelHovered || (option.state & QStyle::State_On);
    const QColor color = highlighted ? hoverColor : option.palette.color(QPalette::Text);

    painter.setPen(borderColor);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);

    // Inset by one pixel on each side: a 16x16 box is filled and ticked within 14x14, starting at
    // (1, 1).
    const QRectF r = QRectF(option.rect).adjusted(1, 1, -1, -1);
    if ((option.state & QStyle::State_Enabled) && highlighted) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(backgroundHoverColor);
        painter.drawRoundedRect(r, borderRadius, borderRadius);
    }
    if (isChecked())
        checkIcon.paint(&painter, color, r, padding, true);
}

#include "moc_CheckBox.cpp"
