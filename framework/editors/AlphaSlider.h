#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// A horizontal strip from transparent to the opaque colour over a checkerboard; pressing or
// dragging on it sets the colour's alpha.
class AlphaSlider : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int borderRadius READ borderRadius WRITE setBorderRadius)
    Q_PROPERTY(int indicatorRadius READ indicatorRadius WRITE setIndicatorRadius)
public:
    explicit AlphaSlider(QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return current; }
    int borderRadius() const { return cornerRadius; }
    void setBorderRadius(int radius);
    int indicatorRadius() const { return ringRadius; }
    void setIndicatorRadius(int radius);
    QPoint indicatorCenter() const;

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
    QPixmap gradient;
    // The strip shows the opaque colour; an alpha drag leaves it as it is.
    QRgb gradientRgb = 0;
    int cornerRadius = 0;
    int ringRadius = 6;
};
