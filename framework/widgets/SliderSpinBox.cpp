/*
 * Narrows the size hint of a spin box to the widest of a few given texts. fieldWidth measures them
 * in the field's current font and lets the style add its frame, and both size hints build on that.
 * The texts must be set again when the range changes.
 */
#include "widgets/SliderSpinBox.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

SliderSpinBox::~SliderSpinBox() = default;

void SliderSpinBox::setShownValues(const QStringList& values)
{
    shownValues = values;
    updateGeometry();
}

int SliderSpinBox::fieldWidth() const
{
    const QLineEdit* edit = lineEdit();
    const QFontMetrics metrics = edit->fontMetrics();
    int text = 0;
    for (const QString& value : shownValues)
        text = std::max(text, metrics.horizontalAdvance(value));
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QMargins margins = edit->textMargins() + edit->contentsMargins();
    // A line edit keeps two pixels free on either side of its text, and one more for the cursor.
    const QSize contents(text + 5 + margins.left() + margins.right(), metrics.height());
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, edit).width();
}

QSize SliderSpinBox::sizeHint() const
{
    QSize hint = SpinBox::sizeHint();
    // Only the line edit's share is swapped, so the suffix, buttons and margins still count: a
    // hint of 150 with 120 for the edit and a field width of 40 becomes 70.
    hint.setWidth(hint.width() - lineEdit()->sizeHint().width() + fieldWidth());
    return hint;
}

QSize SliderSpinBox::minimumSizeHint() const
{
    QSize hint = SpinBox::minimumSizeHint();
    // The minimum equals the preferred width, so a tight row cannot squeeze the values.
    hint.setWidth(sizeHint().width());
    return hint;
}
