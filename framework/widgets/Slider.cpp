/*
 * Joins a slider and a number field into one integer control. A change in either part arrives at
 * setValue, which writes the value to both and then emits a single valueChanged. The updating flag
 * drops the signals the two parts send back during that write.
 */
#include "widgets/Slider.h"

#include "widgets/SliderInternal.h"
#include "widgets/SliderSpinBox.h"

#include <QHBoxLayout>

#include <algorithm>
#include <limits>

Slider::Slider(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    slider = new SliderInternal(this);
    layout->addWidget(slider, 1);
    // Made without a parent; setLayout below makes it a child of this widget, which then owns it.
    spinBox = new SliderSpinBox(nullptr);
    spinBox->setButtonsVisible(false);
    spinBox->setShownValues({QString::number(slider->minimum()), QString::number(slider->maximum())});
    layout->addWidget(spinBox, 0);
    connect(slider, &QSlider::valueChanged, this, &Slider::setValue);
    connect(spinBox, &SpinBox::valueChanged, this, [this](double v) {
        // Truncated towards zero; a value beyond int is held at its end.
        setValue(int(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()))));
    });
    setLayout(layout);
}

Slider::~Slider() = default;

void Slider::setValue(int v)
{
    if (updating)
        return;
    // Both parts are compared, because the one the user moved already holds the new value while
    // the other lags behind.
    if (v == slider->value() && double(v) == spinBox->value())
        return;
    updating = true;
    slider->setValue(v);
    spinBox->setValue(v);
    updating = false;
    Q_EMIT valueChanged(v);
}

int Slider::value() const
{
    return slider->value();
}

void Slider::setRange(int minimum, int maximum)
{
    // When the new range cuts off the current value, the slider moves first and its signal carries
    // the field along: 80 becomes 50 in both when 0 to 100 shrinks to 0 to 50.
    slider->setRange(minimum, maximum);
    spinBox->setRange(minimum, maximum);
    spinBox->setShownValues({QString::number(minimum), QString::number(maximum)});
}

void Slider::setSuffix(const QString& suffix)
{
    spinBox->setSuffix(suffix);
}

#include "moc_Slider.cpp"
