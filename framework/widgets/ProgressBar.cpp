/*
 * Paints a bar whose filled ends are worked out afresh in each paint from the value, the range and
 * progressAnimationPos. Two animations write that one property, so updateAnimations keeps at most
 * one of them running, and neither while the widget is hidden. A change of range, reaching the
 * maximum, showing and hiding lead there. Animation steps ask for repaints, and the glide advances
 * with those paints.
 */
#include "widgets/ProgressBar.h"

#include <QPainter>
#include <QPropertyAnimation>

#include <algorithm>

namespace {
constexpr int SweepMs = 1500;
// Between real updates the bar creeps at most this share of one step, over this long.
constexpr double CreepShare = 0.95;
constexpr int CreepMs = 60000;
// The share of the remaining distance the drawn ends move per paint while animating.
constexpr float Glide = 0.2f;
}

ProgressBar::ProgressBar(QWidget* parent)
    : QWidget(parent)
{
    sweepAnimation = new QPropertyAnimation(this, "progressAnimationPos", this);
    sweepAnimation->setStartValue(0.0f);
    sweepAnimation->setEndValue(1.0f);
    sweepAnimation->setDuration(SweepMs);
    sweepAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    // Stopping the sweep midway does not emit finished, so only a run that reached its end turns
    // round and starts again.
    connect(sweepAnimation, &QPropertyAnimation::finished, this, [this] {
        sweepAnimation->setDirection(sweepAnimation->direction() == QAbstractAnimation::Forward
                                         ? QAbstractAnimation::Backward
                                         : QAbstractAnimation::Forward);
        sweepAnimation->start();
    });
    creepAnimation = new QPropertyAnimation(this, "progressAnimationPos", this);
    creepAnimation->setStartValue(0.0f);
    // Cast to float because both key values must have the same type to be interpolated.
    creepAnimation->setEndValue(float(CreepShare));
    creepAnimation->setDuration(CreepMs);
    creepAnimation->setEasingCurve(QEasingCurve::OutCubic);
    for (QPropertyAnimation* animation : {sweepAnimation, creepAnimation})
        connect(animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

ProgressBar::~ProgressBar() = default;

QSize ProgressBar::sizeHint() const
{
    return QSize(100, 10);
}

void ProgressBar::setRange(int min, int max)
{
    minimum = min;
    maximum = std::max(min, max);
    updateAnimations();
    update();
}

void ProgressBar::setValue(int value)
{
    value = std::clamp(value, minimum, maximum);
    if (value == current)
        return;
    current = value;
    // At the maximum the creep has to stop, or it would carry the fill past the end. Below it a
    // running creep goes on from where it is.
    if (current == maximum)
        updateAnimations();
    update();
}

bool ProgressBar::isSweeping() const
{
    return sweepAnimation->state() == QAbstractAnimation::Running;
}

bool ProgressBar::isCreeping() const
{
    return creepAnimation->state() == QAbstractAnimation::Running;
}

void ProgressBar::updateAnimations()
{
    if (!isVisible()) {
        creepAnimation->stop();
        sweepAnimation->stop();
        return;
    }
    if (minimum == 0 && maximum == 0) {
        if (!isSweeping()) {
            sweepAnimation->setDirection(QAbstractAnimation::Backward);
            sweepAnimation->start();
        }
        creepAnimation->stop();
        return;
    }
    if (maximum == current)
        creepAnimation->stop();
    else if (!isCreeping())
        creepAnimation->start();
    sweepAnimation->stop();
}

void ProgressBar::showEvent(QShowEvent* event)
{
    drawnStart = 0;
    drawnEnd = 0;
    QWidget::showEvent(event);
    updateAnimations();
}

void ProgressBar::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateAnimations();
}

void ProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal radius = height() / 2.0;
    painter.setBrush(backgroundColor);
    painter.drawRoundedRect(rect(), radius, radius);

    const float w = float(width());
    segmentStart = 0;
    float targetEnd = 0;
    float factor = 1;
    if (isSweeping()) {
        const float d = 0.1f * w;
        // The middle runs from d left of the bar to d right of it, so the segment leaves
        // completely at both ends. With w 200, d is 20: at position 0 both ends clamp to 0, at 0.5
        // they are 80 and 120, at 1 both are 200.
        const float c = (w + 2 * d) * progressAnimationPos - d;
        segmentStart = std::clamp(c - d, 0.0f, w);
        targetEnd = std::clamp(c + d, 0.0f, w);
        factor = Glide;
    } else {
        float fraction = 0;
        if (minimum != maximum) {
            const float creep = isCreeping() ? progressAnimationPos : 0.0f;
            // The creep adds part of one step: for range 0 to 4, value 1 and position 0.5 the
            // fraction is 1.5 / 4 = 0.375.
            fraction = (float(current) + creep - float(minimum)) / float(maximum - minimum);
        }
        targetEnd = w * fraction;
        // Without an animation no further paints are coming to finish a glide, so the ends jump
        // straight to their targets.
        factor = isCreeping() ? Glide : 1.0f;
    }
    segmentEnd = targetEnd;
    drawnStart += (segmentStart - drawnStart) * factor;
    drawnEnd += (segmentEnd - drawnEnd) * factor;

    painter.setBrush(foregroundColor);
    painter.drawRoundedRect(QRectF(drawnStart, 1, drawnEnd - drawnStart, height() - 2), radius, radius);
}

#include "moc_ProgressBar.cpp"
