/*
 * Stacks a saturation and brightness square, a hue slider and value fields in a tool window, and
 * passes each new colour to all three so that they agree. They are read-only to the user, so the
 * colour comes in through setColor.
 */
#include "tools/ColorPickerDialog.h"

#include "editors/ColorValuesWidget.h"
#include "editors/HueSlider.h"
#include "editors/SaturationBrightnessPicker.h"

#include <QBoxLayout>
#include <QFrame>

ColorPickerDialog::ColorPickerDialog(QWidget* parent)
    : ToolWindow(parent)
{
    // The window follows the pointer over other programs' windows too.
    setHideOnDeactivate(false);
    QBoxLayout* layout = windowFrame()->contentBoxLayout();
    layout->setSpacing(0);

    m_square = new SaturationBrightnessPicker(windowFrame()->contentWidget());
    m_square->setFixedSize(150, 150);
    m_square->setReadOnly(true);
    layout->addWidget(m_square);

    auto* lower = new QFrame(windowFrame()->contentWidget());
    auto* lowerLayout = new QVBoxLayout(lower);
    // The square's own margin is reused below it, so that the slider lines up with the square's
    // inner area: with a margin of 10 the slider is 130 wide, and 10 + 130 + 10 gives the square's
    // 150 again.
    const int m = m_square->contentsMargins().left();
    lowerLayout->setContentsMargins(m, 2, m, m);
    lowerLayout->setSpacing(8);
    m_hue = new HueSlider(lower);
    m_hue->setFixedWidth(150 - 2 * m);
    m_hue->setReadOnly(true);
    lowerLayout->addWidget(m_hue);
    m_values = new ColorValuesWidget(lower);
    m_values->setAlphaVisible(false);
    m_values->setReadOnly(true);
    lowerLayout->addWidget(m_values);
    layout->addWidget(lower);
    hide();
}

void ColorPickerDialog::setColor(const QColor& color)
{
    m_square->setColor(color);
    m_hue->setColor(color);
    m_values->setColor(color);
}

void ColorPickerDialog::focusValues()
{
    m_values->focusValueField();
}

#include "moc_ColorPickerDialog.cpp"
