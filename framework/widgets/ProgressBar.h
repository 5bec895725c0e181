#pragma once

#include <QColor>
#include <QWidget>

class QPropertyAnimation;

// The framework's thin, fully rounded progress bar. It never looks frozen: with an empty range
// (0 to 0) a segment sweeps back and forth; with a range it creeps towards the next value between
// real updates, and its drawn ends glide towards their targets instead of jumping.
class ProgressBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor foregroundColor MEMBER foregroundColor)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor)
    Q_PROPERTY(float progressAnimationPos MEMBER progressAnimationPos)
public:
    explicit ProgressBar(QWidget* parent);
    ~ProgressBar() override;

    void setRange(int min, int max);
    void setValue(int value);
    bool isRangeEmpty() const { return minimum == maximum; }
    int minimumValue() const { return minimum; }
    int maximumValue() const { return maximum; }
    int value() const { return current; }
    bool isSweeping() const;
    bool isCreeping() const;
    // The filled part's ends as last drawn, in pixels.
    float drawnStartPos() const { return drawnStart; }
    float drawnEndPos() const { return drawnEnd; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateAnimations();

    QColor foregroundColor;
    QColor backgroundColor;
    float progressAnimationPos = 0;
    int minimum = 0;
    int maximum = 0;
    int current = 0;
    float segmentStart = 0;
    float segmentEnd = 0;
    float drawnStart = 0;
    float drawnEnd = 0;
    QPropertyAnimation* sweepAnimation = nullptr;
    QPropertyAnimation* creepAnimation = nullptr;
};
