#pragma once

#include "widgets/LineEdit.h"

// The field of a link popup: wide enough for a web address.
class LinkLineEdit : public LineEdit
{
public:
    using LineEdit::LineEdit;

    QSize sizeHint() const override;
};
