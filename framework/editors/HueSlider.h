#pragma once

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

// A horizontal strip of every hue; pressing or dragging on it sets the hue of the colour.
class HueSlider : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int borderRadius READ borderRadius WRITE setBorderRadius)
    Q_PROPERTY(int indicatorRadius READ indicatorRadius WRITE setIndicatorRadius)
public:
    explicit HueSlider(QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return current; }
    void setReadOnly(bool readOnly) { readOnlyFlag = readOnly; }
    bool isReadOnly() const { return readOnlyFlag; }
    int borderRadius() const { return cornerRadius; }
    void setBorderRadius(int radius);
    int indicatorRadius() const { return ringRadius; }
    void setIndicatorRadius(int radius);
    // Where the indicator is drawn for the current colour.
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

    QColor current;
    QPoint lastMousePos;
    QPixmap gradient;
    int cornerRadius = 0;
    int ringRadius = 6;
    int builds = 0;
    bool readOnlyFlag = false;
};
