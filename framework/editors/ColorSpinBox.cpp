#include "editors/ColorSpinBox.h"

#include <QFontMetrics>

ColorSpinBox::ColorSpinBox(QWidget* parent)
    : SpinBox(parent)
{
    setDecimals(0);
    setButtonsVisible(false);
}

QSize ColorSpinBox::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("-000")), SpinBox::sizeHint().height());
}

#include "moc_ColorSpinBox.cpp"
