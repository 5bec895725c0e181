#pragma once

#include "editors/ColorGradientWidget.h"

#include <QPixmap>
#include <QPoint>

// A horizontal strip of every hue; pressing or dragging on it sets the hue of the colour.
class HueSlider : public ColorGradientWidget
{
    Q_OBJECT
    Q_PROPERTY(int borderRadius READ borderRadius WRITE setBorderRadius)
public:
    explicit HueSlider(QWidget* parent = nullptr);

    void setReadOnly(bool readOnly) { readOnlyFlag = readOnly; }
    bool isReadOnly() const { return readOnlyFlag; }
    int borderRadius() const { return cornerRadius; }
    void setBorderRadius(int radius);
    // Where the indicator is drawn for the current colour.
    QPoint indicatorCenter() const;
    // How often the gradient image was built, for measuring.
    int gradientBuilds() const { return builds; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    QColor colorAt(const QPoint& position) const override;
    void gestureMoved(const QPoint& position) override { lastMousePos = position; }

private:
    QPoint lastMousePos;
    QPixmap gradient;
    int cornerRadius = 0;
    int builds = 0;
};
