#pragma once

#include "widgets/SpinBox.h"

// A component field of the colour value rows: as narrow as "-000" and its suffix, so every row
// has one width and every value shows whole.
class ColorSpinBox : public SpinBox
{
    Q_OBJECT
public:
    explicit ColorSpinBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
};
