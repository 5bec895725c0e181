#include "editors/ColorSpinBox.h"

#include <QFontMetrics>
#include <QLineEdit>

ColorSpinBox::ColorSpinBox(QWidget* parent)
    : SpinBox(parent)
{
    setDecimals(0);
    setButtonsVisible(false);
    // A row's text field takes what is left, never the room of a value.
    setSizePolicy(QSizePolicy::Fixed, sizePolicy().verticalPolicy());
}

QSize ColorSpinBox::sizeHint() const
{
    // The field's minimum holds one widest glyph besides its frame, margins and suffix; room for
    // "-000" instead gives every component one width, with the suffix ("%") still beside it.
    // QLineEdit keeps two pixels free on either side of its text.
    const QFontMetrics metrics = lineEdit()->fontMetrics();
    const int width = SpinBox::minimumSizeHint().width() - metrics.maxWidth()
                      + metrics.horizontalAdvance(QStringLiteral("-000")) + 4;
    return QSize(width, SpinBox::sizeHint().height());
}
