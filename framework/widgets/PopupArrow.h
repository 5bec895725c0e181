#pragma once

#include <QWidget>

class PopupWidget;

// The triangle of a popup that points at its anchor; painted in the widget's text colour, which
// the style sheet sets to the colour of the bubble.
class PopupArrow : public QWidget
{
    Q_OBJECT
public:
    PopupArrow(PopupWidget* popup, QWidget* parent);

    void setPlacement(int side, int shift);
    int side() const { return arrowSide; }
    int shift() const { return arrowShift; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PopupWidget* popup;
    int arrowSide = 0;
    int arrowShift = 0;
};
