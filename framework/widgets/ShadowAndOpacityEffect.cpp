/*
 * Paints a widget's rendered pixels over a blurred shadow made from their alpha. Each draw takes
 * the pixels anew, compares them and the shadow's settings with those of the last build, and calls
 * buildShadow only on a difference. The build cuts the shadow into bands around the opaque middle
 * of the source, and draw paints those bands first and the source on top. While the pixels are
 * taken, a HiddenEventsHold keeps the events of hidden widgets from being sent.
 */
#include "widgets/ShadowAndOpacityEffect.h"

#include "widgets/ShadowBlur.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
// Reads each pixel as a 32-bit QRgb, so the image must have such a format and rect must lie inside
// it.
bool opaque(const QImage& image, const QRect& rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

// A rectangle of the source that is fully opaque, found from the opaque runs through its middle
// and shrunk until it holds (rounded corners cost a few pixels); empty when there is none.
QRect opaqueInterior(const QImage& image)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied || image.isNull())
        return QRect();
    const int cx = image.width() / 2;
    const int cy = image.height() / 2;
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(cy));
    // The search grows outwards from the centre pixel, so a source that is not opaque there gets
    // no interior, and the whole shadow is drawn.
    if (qAlpha(row[cx]) != 255)
        return QRect();
    int left = cx, right = cx, top = cy, bottom = cy;
    while (left > 0 && qAlpha(row[left - 1]) == 255)
        --left;
    while (right < image.width() - 1 && qAlpha(row[right + 1]) == 255)
        ++right;
    while (top > 0 && qAlpha(image.pixel(cx, top - 1)) == 255)
        --top;
    while (bottom < image.height() - 1 && qAlpha(image.pixel(cx, bottom + 1)) == 255)
        ++bottom;
    // The runs measure only the middle row and column, so the corners still need the full check.
    // With a corner radius of 8, insets 0 and 2 fail at the corners and 4 holds. Past 24 the
    // search gives up, which costs drawing time but leaves the picture the same.
    for (int inset = 0; inset <= 24; inset += 2) {
        const QRect candidate = QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(inset, inset, -inset, -inset);
        if (candidate.isEmpty())
            return QRect();
        if (opaque(image, candidate))
            return candidate;
    }
    return QRect();
}

// Keeps the pending move and resize events of the hidden widgets of a window pending while it
// lives, so that a render of a widget of the window sends only those of the widgets on screen.
class HiddenEventsHold
{
public:
    explicit HiddenEventsHold(QWidget* widget)
    {
        // The walk starts at the window because the render sends the events of the whole window. A
        // null widget holds nothing back.
        if (widget)
            visit(widget->window(), false);
    }

    ~HiddenEventsHold()
    {
        for (const Held& entry : held) {
            // Events sent during the render can run code that deletes a widget; the QPointer is
            // then null and the entry is skipped.
            if (!entry.widget)
                continue;
            if (entry.move)
                entry.widget->setAttribute(Qt::WA_PendingMoveEvent);
            if (entry.resize)
                entry.widget->setAttribute(Qt::WA_PendingResizeEvent);
        }
    }

    HiddenEventsHold(const HiddenEventsHold&) = delete;
    HiddenEventsHold& operator=(const HiddenEventsHold&) = delete;

private:
    struct Held
    {
        QPointer<QWidget> widget;
        bool move;
        bool resize;
    };

    void visit(QWidget* widget, bool insideHidden)
    {
        // Everything below a hidden widget stays off the screen, whatever its own state.
        const bool hidden = insideHidden || widget->isHidden();
        if (hidden) {
            const bool move = widget->testAttribute(Qt::WA_PendingMoveEvent);
            const bool resize = widget->testAttribute(Qt::WA_PendingResizeEvent);
            if (move || resize) {
                held.push_back({widget, move, resize});
                // Qt finds pending events by these flags, so clearing them hides the events from
                // the render. The entry recorded first lets the destructor set exactly the flags
                // that were set before.
                widget->setAttribute(Qt::WA_PendingMoveEvent, false);
                widget->setAttribute(Qt::WA_PendingResizeEvent, false);
            }
        }
        for (QObject* child : widget->children()) {
            if (child->isWidgetType())
                visit(static_cast<QWidget*>(child), hidden);
        }
    }

    std::vector<Held> held;
};

} // namespace

ShadowAndOpacityEffect::ShadowAndOpacityEffect(QObject* parent)
    : QGraphicsEffect(parent)
{
}

void ShadowAndOpacityEffect::setOpacity(double opacity)
{
    opacity = qBound(0.0, opacity, 1.0);
    if (qFuzzyCompare(opacity, effectOpacity))
        return;
    effectOpacity = opacity;
    update();
    Q_EMIT opacityChanged(opacity);
}

void ShadowAndOpacityEffect::setOffset(const QPointF& offset)
{
    if (offset == effectOffset)
        return;
    effectOffset = offset;
    // The offset and the radius change boundingRectFor, so Qt must be told of the new bounds;
    // opacity and colour need only a repaint.
    updateBoundingRect();
    Q_EMIT offsetChanged(offset);
}

void ShadowAndOpacityEffect::setXOffset(double x)
{
    setOffset(QPointF(x, effectOffset.y()));
}

void ShadowAndOpacityEffect::setYOffset(double y)
{
    setOffset(QPointF(effectOffset.x(), y));
}

void ShadowAndOpacityEffect::setBlurRadius(double blurRadius)
{
    if (qFuzzyCompare(blurRadius, radius))
        return;
    radius = blurRadius;
    updateBoundingRect();
    Q_EMIT blurRadiusChanged(blurRadius);
}

void ShadowAndOpacityEffect::setColor(const QColor& color)
{
    if (color == shadowColor)
        return;
    shadowColor = color;
    update();
    Q_EMIT colorChanged(color);
}

QRectF ShadowAndOpacityEffect::boundingRectFor(const QRectF& rect) const
{
    // Unites the source with its moved and widened copy. For a source of 100 by 50 at the origin,
    // offset (8, 8) and radius 10, the copy spans (-2, -2) to (118, 68), and so does the result.
    return rect.united(rect.translated(effectOffset).adjusted(-radius, -radius, radius, radius));
}

void ShadowAndOpacityEffect::draw(QPainter* painter)
{
    // The source is taken at its own size; the shadow around it comes from an image of its own.
    QPoint sourceOffset;
    QPixmap pixmap;
    {
        // The hold must end with this block, so that the flags are back as soon as the pixels are
        // taken.
        const HiddenEventsHold hold(sourceWidget);
        pixmap = sourcePixmap(Qt::DeviceCoordinates, &sourceOffset, QGraphicsEffect::NoPad);
    }
    if (pixmap.isNull())
        return;

    const qreal previousOpacity = painter->opacity();
    const QTransform previousTransform = painter->worldTransform();
    painter->setOpacity(effectOpacity);
    // The pixmap and its offset are in device coordinates, so the painter's own transform would
    // apply twice. It is put back at the end, as is the opacity.
    painter->setWorldTransform(QTransform());

    if (!effectOffset.isNull() || radius > 0) {
        const QImage source = pixmap.toImage();
        const qreal dpr = pixmap.devicePixelRatio();
        // The shadow is built in the pixmap's own pixels: an offset of 8 at a pixel ratio of 1.5
        // becomes 12.
        const QPoint offset = (effectOffset * dpr).toPoint();
        const double deviceRadius = radius * dpr;
        // Widgets are rendered afresh for every paint, so their pixels decide whether the shadow of
        // the last paint still fits.
        if (bands.isEmpty() || offset != cachedOffset || deviceRadius != cachedRadius || shadowColor != cachedColor
            || source.size() != cachedSource.size() || source != cachedSource) {
            // Opacity is not compared, since the painter applies it to the finished bands: fading
            // the widget does not rebuild the shadow.
            buildShadow(source, offset, deviceRadius);
            ++builds;
        }
        // Padding and band positions count image pixels, hence the division: a padding of 24 at
        // ratio 2 starts the shadow 12 units before the source.
        const QPointF origin = QPointF(sourceOffset) - QPointF(padding, padding) / dpr;
        for (const Band& band : std::as_const(bands))
            painter->drawImage(origin + QPointF(band.at) / dpr, band.image);
    }
    painter->drawPixmap(sourceOffset, pixmap);

    painter->setOpacity(previousOpacity);
    painter->setWorldTransform(previousTransform);
}

void ShadowAndOpacityEffect::buildShadow(const QImage& source, QPoint offset, double deviceRadius)
{
    cachedSource = source;
    cachedOffset = offset;
    cachedRadius = deviceRadius;
    cachedColor = shadowColor;

    // Three box passes of half the radius spread the alpha by about 1.5 times the radius, and the
    // offset moves it further. Radius 10 with offset (8, 8) gives 15 + 8 + 1 = 24 on every side.
    padding = int(std::ceil(deviceRadius * 1.5)) + std::max(std::abs(offset.x()), std::abs(offset.y())) + 1;
    const QImage shadow = shadowImage(source, offset, deviceRadius, shadowColor, padding);

    bands.clear();
    QRect covered = opaqueInterior(source.format() == QImage::Format_ARGB32_Premultiplied
                                       ? source
                                       : source.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    if (covered.isEmpty()) {
        bands.append({QPoint(0, 0), shadow});
        return;
    }
    // From source coordinates to those of the shadow image, where the source starts at (padding,
    // padding).
    covered.translate(padding, padding);
    const int w = shadow.width();
    const int h = shadow.height();
    // Full-width strips above and below, then the left and right pieces between them, so no pixel
    // is drawn twice. A fully opaque source of 100 by 60 with padding 24 gives a shadow of 148 by
    // 108, two strips of 148 by 24 and two sides of 24 by 60.
    const QRect parts[] = {QRect(0, 0, w, covered.top()), QRect(0, covered.bottom() + 1, w, h - covered.bottom() - 1),
                           QRect(0, covered.top(), covered.left(), covered.height()),
                           QRect(covered.right() + 1, covered.top(), w - covered.right() - 1, covered.height())};
    for (const QRect& part : parts) {
        if (!part.isEmpty())
            bands.append({part.topLeft(), shadow.copy(part)});
    }
}

#include "moc_ShadowAndOpacityEffect.cpp"
