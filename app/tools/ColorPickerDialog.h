#pragma once

#include "widgets/ToolWindow.h"

class ColorValuesWidget;
class HueSlider;
class SaturationBrightnessPicker;

// The tool window that shows, read-only, the colour under the pointer while a colour is picked,
// so that its code can be copied at once.
class ColorPickerDialog : public ToolWindow
{
    Q_OBJECT

public:
    explicit ColorPickerDialog(QWidget* parent);

    void setColor(const QColor& color);
    // Focuses the HEX field (else the CSS field) with its whole text selected.
    void focusValues();

    SaturationBrightnessPicker* square() const { return m_square; }
    HueSlider* hueSlider() const { return m_hue; }
    ColorValuesWidget* values() const { return m_values; }

private:
    SaturationBrightnessPicker* m_square = nullptr;
    HueSlider* m_hue = nullptr;
    ColorValuesWidget* m_values = nullptr;
};
