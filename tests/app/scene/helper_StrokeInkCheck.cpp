#include "helper_StrokeInkCheck.h"

#include "scene/GraphicsDrawItem.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Stroke = GraphicsDrawItem::Stroke;

// The canvas repaints this many device pixels around an item's bounds for antialiasing.
constexpr int CanvasAntialiasMargin = 2;
// Qt strokes a pen this wide on screen exactly, to within the antialiasing of the pixels its edge
// crosses; a pen no wider than a pixel it draws as a one-pixel line instead.
constexpr double ExactPenWidth = 3;
// Beyond this the picture of a magnified drawing would take too long to look through.
constexpr int LargestPicture = 6000;

QList<Stroke> inked(GraphicsDrawItem& item)
{
    QList<Stroke> strokes = item.strokes();
    if (item.isEditingLastStroke() && !strokes.isEmpty())
        strokes.removeLast();
    if (item.currentStroke().valid)
        strokes.append(item.currentStroke());
    return strokes;
}

double scaleOf(const QTransform& t)
{
    return std::sqrt(std::abs(t.determinant()));
}

QPointF cubicAt(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double t)
{
    const double m = 1 - t;
    return p0 * (m * m * m) + p1 * (3 * m * m * t) + p2 * (3 * m * t * t) + p3 * (t * t * t);
}

// The curve itself, sampled, with half the pen around every point: far past the bounds it would
// leave the pictures below unseen.
QString curveEscape(const Stroke& stroke, qsizetype index, const QRectF& bounds)
{
    const double half = stroke.width / 2;
    const double slack = 1e-9 * std::max({ 1.0, bounds.width(), bounds.height() });
    const QRectF inner = bounds.adjusted(half - slack, half - slack, slack - half, slack - half);
    const auto outside = [&](QPointF p) {
        return p.x() < inner.left() || p.x() > inner.right() || p.y() < inner.top() || p.y() > inner.bottom();
    };
    const auto message = [&](QPointF p) {
        return QStringLiteral("stroke %1 of width %2 passes (%3, %4), nearer the edge of the bounds %5, %6, %7 x %8 "
                              "than half its width")
            .arg(index)
            .arg(stroke.width)
            .arg(p.x())
            .arg(p.y())
            .arg(bounds.x())
            .arg(bounds.y())
            .arg(bounds.width())
            .arg(bounds.height());
    };
    if (stroke.isDot())
        return outside(stroke.start) ? message(stroke.start) : QString();
    const QPainterPath& path = stroke.path;
    for (int e = 0; e < path.elementCount(); ++e) {
        const QPainterPath::Element element = path.elementAt(e);
        if (!element.isCurveTo()) {
            // Lines run between their ends.
            if (outside(element))
                return message(element);
            continue;
        }
        const QPointF p0 = path.elementAt(e - 1);
        const QPointF p1 = element;
        const QPointF p2 = path.elementAt(e + 1);
        const QPointF p3 = path.elementAt(e + 2);
        for (int i = 0; i <= 1000; ++i) {
            const QPointF p = cubicAt(p0, p1, p2, p3, i / 1000.0);
            if (outside(p))
                return message(p);
        }
        e += 2;
    }
    return {};
}

// Paints the drawing without a clip and looks for a painted pixel outside its bounds, grown by the
// given number of pixels.
QString pixelEscape(GraphicsDrawItem& item, const QTransform& toDevice, double widest, int allowance)
{
    const QRectF device = toDevice.mapRect(item.boundingRect());
    // Room for what reaches far out: an arrow's barbs stand two and a half widths from the tip.
    const int room = 8 + allowance + int(std::ceil(4 * widest));
    const QSize size(int(std::ceil(device.width())) + 2 * room + 2, int(std::ceil(device.height())) + 2 * room + 2);
    if (size.width() > LargestPicture || size.height() > LargestPicture)
        return QStringLiteral("the drawing is too large at %1 x %2 pixels to be looked through")
            .arg(device.width())
            .arg(device.height());
    const QPointF offset(room - std::floor(device.left()), room - std::floor(device.top()));
    const QTransform map = toDevice * QTransform::fromTranslate(offset.x(), offset.y());

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setTransform(map);
    QStyleOptionGraphicsItem option;
    option.exposedRect = map.inverted().mapRect(QRectF(image.rect()));
    item.paint(&painter, &option, nullptr);
    painter.end();

    const QRect allowed =
        map.mapRect(item.boundingRect()).toAlignedRect().adjusted(-allowance, -allowance, allowance, allowance);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0 && !allowed.contains(x, y))
                return QStringLiteral("pixel (%1, %2) is painted (alpha %3) outside the bounds %4, %5, %6 x %7 "
                                      "grown by %8 pixels")
                    .arg(x - offset.x())
                    .arg(y - offset.y())
                    .arg(qAlpha(line[x]))
                    .arg(device.x())
                    .arg(device.y())
                    .arg(device.width())
                    .arg(device.height())
                    .arg(allowance);
        }
    }
    return {};
}

} // namespace

QString StrokeInkCheck::escape(GraphicsDrawItem& item, const QTransform& toDevice)
{
    const QList<Stroke> strokes = inked(item);
    if (strokes.isEmpty())
        return {};
    const QRectF bounds = item.boundingRect();
    double thinnest = std::numeric_limits<double>::max();
    double widest = 0;
    for (qsizetype i = 0; i < strokes.size(); ++i) {
        if (const QString escape = curveEscape(strokes[i], i, bounds); !escape.isEmpty())
            return escape;
        thinnest = std::min(thinnest, strokes[i].width);
        widest = std::max(widest, strokes[i].width);
    }
    const double scale = scaleOf(toDevice);
    // The line Qt draws for a pen no wider than a pixel tints the pixels beside it too, up to about
    // a pixel past the pen's own width, which bounds in item units cannot follow at every zoom:
    // that fringe only has to stay where the canvas repaints.
    const bool hairline = thinnest * scale <= 1;
    if (const QString escape = pixelEscape(item, toDevice, widest * scale, hairline ? CanvasAntialiasMargin : 0);
        !escape.isEmpty())
        return QStringLiteral("as shown: ") + escape;
    // Magnified until every pen is drawn as wide as it is, the ink stays strictly inside.
    if (thinnest > 0 && thinnest * scale < ExactPenWidth) {
        const double magnify = ExactPenWidth / (thinnest * scale);
        if (const QString escape =
                pixelEscape(item, toDevice * QTransform::fromScale(magnify, magnify), widest * scale * magnify, 0);
            !escape.isEmpty())
            return QStringLiteral("magnified %1 times: ").arg(magnify) + escape;
    }
    return {};
}
