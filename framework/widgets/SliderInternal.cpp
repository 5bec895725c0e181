#include "widgets/SliderInternal.h"

SliderInternal::SliderInternal(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
}

SliderInternal::~SliderInternal() = default;

void SliderInternal::wheelEvent(QWheelEvent* event)
{
    QWidget::wheelEvent(event);
}
