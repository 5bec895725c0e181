#include "widgets/SliderSpinBox.h"

SliderSpinBox::~SliderSpinBox() = default;
