#pragma once

#include "widgets/SpinBox.h"

#include <QStringList>

// The value field paired with the kit's slider. It asks for the width its values take in the
// current font, not for the generic width of a text field: beside a slider in a narrow row, that
// width would leave the slider next to nothing.
class SliderSpinBox : public SpinBox
{
public:
    using SpinBox::SpinBox;
    ~SliderSpinBox() override;

    // The values the field must show in full: the ends of the slider's range.
    void setShownValues(const QStringList& values);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int fieldWidth() const;

    QStringList shownValues;
};
