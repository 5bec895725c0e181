#pragma once

#include "editors/ColorGradientWidget.h"

#include <QPixmap>

// A horizontal strip from transparent to the opaque colour over a checkerboard; pressing or
// dragging on it sets the colour's alpha.
class AlphaSlider : public ColorGradientWidget
{
    Q_OBJECT
    Q_PROPERTY(int borderRadius READ borderRadius WRITE setBorderRadius)
public:
    explicit AlphaSlider(QWidget* parent = nullptr);

    int borderRadius() const { return cornerRadius; }
    void setBorderRadius(int radius);
    QPoint indicatorCenter() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    QColor colorAt(const QPoint& position) const override;

private:
    QPixmap gradient;
    // The strip shows the opaque colour; an alpha drag leaves it as it is.
    QRgb gradientRgb = 0;
    int cornerRadius = 0;
};
