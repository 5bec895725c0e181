/*
 * Paints a progress ring into an off-screen image and then copies it onto the widget. The setters
 * store one value each and call update(), so several changes in one event-loop turn normally end
 * in one repaint. paintEvent() works from the stored values alone.
 */
#include "tools/LoaderCircle.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

LoaderCircle::LoaderCircle(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LoaderCircle::setTimerProgress(qreal value)
{
    progress = value;
    update();
}

void LoaderCircle::setColor(const QColor& value)
{
    ringColor = value;
    update();
}

void LoaderCircle::setOutlineColor(const QColor& value)
{
    outline = value;
    update();
}

void LoaderCircle::setThickness(qreal value)
{
    ringThickness = value;
    update();
}

void LoaderCircle::setOutlineThickness(qreal value)
{
    outlineWidth = value;
    update();
}

void LoaderCircle::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    // The clearing steps need a layer of their own: on the widget they would punch holes through
    // whatever lies beneath.
    const qreal dpr = devicePixelRatioF();
    QImage image(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        p.setPen(Qt::NoPen);
        // The ring is a square of the widget's height at the left edge; the width does not affect
        // it.
        const QRectF s(0, 0, height(), height());
        const qreal o = outlineWidth;
        const qreal t = ringThickness;
        auto shrunk = [&s](qreal by) { return s.adjusted(by, by, -by, -by); };

        p.setBrush(ringColor);
        p.drawEllipse(shrunk(o));
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.drawEllipse(shrunk(o + t));
        p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        p.setBrush(outline);
        p.drawEllipse(s);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        // With the defaults 0.8 and 4, the outline covers 0 to 0.8 and 4.8 to 5.6 from the edge,
        // the ring what lies between.
        p.drawEllipse(shrunk(2 * o + t));
        if (progress != 0) {
            // The elapsed part, counter-clockwise from twelve o'clock.
            const QRectF arc = s.adjusted(-1, -1, 1, 1);
            QPainterPath pie(s.center());
            // Still in Clear mode. At progress 0.25 the sweep runs from 90.8 degrees by 89.2 to
            // 180, nine o'clock.
            pie.arcTo(arc, 90 + o, 360 * progress - o);
            pie.closeSubpath();
            p.drawPath(pie);
        }
    }
    QPainter widgetPainter(this);
    widgetPainter.drawImage(QPointF(0, 0), image);
}

#include "moc_LoaderCircle.cpp"
