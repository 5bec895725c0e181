#pragma once

#include <QColor>
#include <QWidget>

// The common contract of the hue strip, the alpha strip and the saturation-brightness square: one
// held colour; setColor replaces it and announces it; a press or a drag with the left button
// changes one aspect of it (colorChanged on every change) and the release ends the gesture
// (colorCommitted, whether or not it changed anything).
class ColorGradientWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int indicatorRadius READ indicatorRadius WRITE setIndicatorRadius)
public:
    explicit ColorGradientWidget(QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return current; }
    int indicatorRadius() const { return ringRadius; }
    void setIndicatorRadius(int radius);

Q_SIGNALS:
    void colorChanged(const QColor& newColor);
    void colorCommitted(const QColor& newColor);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // The colour a gesture at the position gives; invalid when the widget has no room for one.
    virtual QColor colorAt(const QPoint& position) const = 0;
    virtual void gestureMoved(const QPoint&) {}
    // Takes the colour when it differs, announces it and repaints.
    void takeColor(const QColor& color);

    QColor current;
    int ringRadius = 6;
    bool readOnlyFlag = false;

private:
    void pickAt(const QPoint& position);
};
