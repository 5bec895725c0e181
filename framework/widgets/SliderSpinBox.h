#pragma once

#include "widgets/SpinBox.h"

// The value field paired with the kit's slider.
class SliderSpinBox : public SpinBox
{
public:
    using SpinBox::SpinBox;
    ~SliderSpinBox() override;
};
