#pragma once

#include <QColor>
#include <QWidget>

// The ring around the slideshow's Play/Pause button: it empties counter-clockwise from twelve
// o'clock as the current image's display time runs out. Clicks pass through it to the button.
class LoaderCircle : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal timerProgress READ timerProgress WRITE setTimerProgress)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor)
    Q_PROPERTY(qreal thickness READ thickness WRITE setThickness)
    Q_PROPERTY(qreal outlineThickness READ outlineThickness WRITE setOutlineThickness)

public:
    explicit LoaderCircle(QWidget* parent = nullptr);

    // The elapsed part of the interval, 0 to 1.
    qreal timerProgress() const { return progress; }
    void setTimerProgress(qreal value);
    QColor color() const { return ringColor; }
    void setColor(const QColor& value);
    QColor outlineColor() const { return outline; }
    void setOutlineColor(const QColor& value);
    qreal thickness() const { return ringThickness; }
    void setThickness(qreal value);
    qreal outlineThickness() const { return outlineWidth; }
    void setOutlineThickness(qreal value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal progress = 0;
    QColor ringColor;
    QColor outline;
    qreal ringThickness = 4.0;
    qreal outlineWidth = 0.8;
};
