#pragma once

#include "widgets/IconButton.h"

// The clear button inside a line edit's right end; it paints the field's panel under itself so
// that it blends into the field.
class ClearButton : public IconButton
{
public:
    using IconButton::IconButton;
    ~ClearButton() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
