#pragma once

#include "editors/ColorGradientWidget.h"

#include <QPixmap>

// A square of every saturation (left to right) and brightness (top to bottom) of the colour's hue.
class SaturationBrightnessPicker : public ColorGradientWidget
{
    Q_OBJECT
public:
    explicit SaturationBrightnessPicker(QWidget* parent = nullptr);

    void setReadOnly(bool readOnly) { readOnlyFlag = readOnly; }
    bool isReadOnly() const { return readOnlyFlag; }
    // The side of the gradient square and its left offset inside a wider widget.
    int squareSide() const;
    int squareOffset() const;
    QPoint indicatorCenter() const;
    // How often the gradient image was built, for measuring.
    int gradientBuilds() const { return builds; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    QColor colorAt(const QPoint& position) const override;

private:
    int definedHue() const;

    QPixmap gradient;
    // The square shows one hue; dragging within it changes only saturation and brightness, so
    // the image stays until the hue or the size changes.
    int gradientHue = -1;
    int builds = 0;
};
