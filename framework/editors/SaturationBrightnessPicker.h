#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

// A square of every saturation (left to right) and brightness (top to bottom) of the colour's hue.
class SaturationBrightnessPicker : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int indicatorRadius READ indicatorRadius WRITE setIndicatorRadius)
public:
    explicit SaturationBrightnessPicker(QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return current; }
    void setReadOnly(bool readOnly) { readOnlyFlag = readOnly; }
    bool isReadOnly() const { return readOnlyFlag; }
    int indicatorRadius() const { return ringRadius; }
    void setIndicatorRadius(int radius);
    // The side of the gradient square and its left offset inside a wider widget.
    int squareSide() const;
    int squareOffset() const;
    QPoint indicatorCenter() const;
    // How often the gradient image was built, for measuring.
    int gradientBuilds() const { return builds; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void colorChanged(const QColor& newColor);
    void colorCommitted(const QColor& newColor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pickAt(const QPoint& position);
    int definedHue() const;

    QColor current;
    QPixmap gradient;
    // The square shows one hue; dragging within it changes only saturation and brightness, so
    // the image stays until the hue or the size changes.
    int gradientHue = -1;
    int ringRadius = 6;
    int builds = 0;
    bool readOnlyFlag = false;
};
