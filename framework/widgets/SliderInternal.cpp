/*
 * Adjusts a plain QSlider in two ways: its minimum length is at least three handle lengths as the
 * style measures them, so a handle of 16 asks for 48, and wheel turns do not move it.
 */
#include "widgets/SliderInternal.h"

#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

// How many handles long the groove is at least.
constexpr int leastHandleLengths = 3;

} // namespace

SliderInternal::SliderInternal(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
}

SliderInternal::~SliderInternal() = default;

QSize SliderInternal::minimumSizeHint() const
{
    QSize hint = QSlider::minimumSizeHint();
    QStyleOptionSlider option;
    initStyleOption(&option);
    const int handle = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
    if (orientation() == Qt::Horizontal)
        hint.setWidth(std::max(hint.width(), leastHandleLengths * handle));
    else
        hint.setHeight(std::max(hint.height(), leastHandleLengths * handle));
    return hint;
}

void SliderInternal::wheelEvent(QWheelEvent* event)
{
    // Goes past QSlider's handler to QWidget's, which ignores the event so that it travels on to
    // the parent.
    QWidget::wheelEvent(event);
}
