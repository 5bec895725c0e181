#pragma once

#include <QColor>
#include <QImage>
#include <QPushButton>

// A push button painted as a swatch: the upper-left half shows the colour opaque, the lower-right
// half shows it with its transparency over a checkerboard.
class ColorButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(int radius READ radius WRITE setRadius)
public:
    explicit ColorButton(const QColor& color);

    // The caller repaints.
    void setColor(const QColor& color);
    QColor color() const { return current; }
    int radius() const { return cornerRadius; }
    void setRadius(int radius) { cornerRadius = radius; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor current;
    QImage swatch;
    int cornerRadius = 4;
};
