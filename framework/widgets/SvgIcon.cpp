/*
 * Draws one icon file in whatever colour is requested. Both paint() and size() go through
 * rendering(), which looks the colour up and calls build() on a miss; build() recolours SVG text
 * in two passes of rewriteSvgColor(), or loads a picture, and stores the record. The hash of
 * records and the list of recent colours describe one cache and have to change together. Of the
 * pixmap functions, svgIconPixmap() works through a temporary SvgIcon, while renderSvgCursor()
 * keeps renderers of its own and does not recolour.
 */
#include "widgets/SvgIcon.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QSvgRenderer>
#include <QTransform>
#include <QWidget>

#include <memory>

// One cached result. A null image means that the renderer is the one to draw and measure with.
struct SvgIcon::Rendering
{
    QSvgRenderer renderer;
    QImage image;
};

namespace {
constexpr int maxCachedColors = 5;
}

size_t qHash(const SvgIcon::ColorKey& key, size_t seed)
{
    return qHash(key.color.rgba64().operator quint64(), seed);
}

SvgIcon::SvgIcon() = default;

SvgIcon::SvgIcon(const QString& path)
    : iconPath(path)
{
}

SvgIcon::SvgIcon(const SvgIcon& other) = default;
SvgIcon& SvgIcon::operator=(const SvgIcon& other) = default;
SvgIcon::~SvgIcon() = default;

bool SvgIcon::hasRendering(const QColor& color) const
{
    // Stays false for an icon without a path, even after painting, although the colour is then
    // listed in recentColors.
    return renderings.contains(ColorKey{color});
}

void SvgIcon::paint(QPainter* painter, const QColor& color, const QRectF& rect, int inset, bool square)
{
    QRectF r = rect;
    if (inset != 0) {
        // A square inset is taken from the shorter side: 40 x 20 with an inset of 2 becomes 16 x
        // 16 about the same centre. The centre is saved first because setWidth() and setHeight()
        // keep the top-left corner fixed.
        if (square) {
            const QPointF centre = r.center();
            if (r.width() >= r.height()) {
                r.setHeight(r.height() - 2 * inset);
                r.setWidth(r.height());
            } else {
                r.setWidth(r.width() - 2 * inset);
                r.setHeight(r.width());
            }
            r.moveCenter(centre);
        } else {
            r.adjust(inset, inset, -inset, -inset);
        }
    }
    const Rendering* record = rendering(color);
    // QSvgRenderer draws an empty target at the document's own size: a rectangle that the inset
    // used up, or that had no room to begin with, shows nothing.
    if (!record || !painter || r.isEmpty())
        return;
    // The renderer keeps the aspect ratio set in build(), whereas a picture is stretched to fill
    // the rectangle. The cast is needed because render() is not const.
    if (record->image.isNull())
        const_cast<QSvgRenderer&>(record->renderer).render(painter, r);
    else
        painter->drawImage(r, record->image, QRectF(0, 0, record->image.width(), record->image.height()));
}

QSize SvgIcon::size(const QColor& color)
{
    const Rendering* record = rendering(color);
    if (!record)
        return QSize();
    return record->image.isNull() ? record->renderer.defaultSize() : record->image.size();
}

void SvgIcon::setColor(int index, const QColor& color)
{
    if (color.isValid())
        colorOverrides.insert(index, color);
    else
        colorOverrides.remove(index);
    // Both go together: a colour left in recentColors would make build() return early, and the
    // icon would then draw nothing in it.
    renderings.clear();
    recentColors.clear();
}

void SvgIcon::setOpacityMode(int mode)
{
    if (mode == opacityMode)
        return;
    opacityMode = mode;
    renderings.clear();
    recentColors.clear();
}

const SvgIcon::Rendering* SvgIcon::rendering(const QColor& color)
{
    auto it = renderings.constFind(ColorKey{color});
    if (it == renderings.constEnd()) {
        build(color);
        it = renderings.constFind(ColorKey{color});
        if (it == renderings.constEnd())
            return nullptr;
    }
    // The record belongs to the cache, so the pointer holds only until that colour is evicted or
    // the cache is cleared.
    return it.value().data();
}

void SvgIcon::build(const QColor& color)
{
    // Without a path nothing is stored, so the same colour comes back here: count it once.
    if (recentColors.contains(color))
        return;
    if (recentColors.size() >= maxCachedColors) {
        // Eviction follows the order of building, not of use: a cache hit does not move its colour
        // to the back of the list.
        const QColor oldest = recentColors.takeFirst();
        renderings.remove(ColorKey{oldest});
    }
    recentColors.append(color);
    if (iconPath.isEmpty())
        return;

    auto record = QSharedPointer<Rendering>::create();
    if (iconPath.endsWith(QLatin1String("svg"))) {
        QString text;
        QFile file(iconPath);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            text = QString::fromUtf8(file.readAll());
        // Each pass counts its occurrences from 0, so an override for index 1 applies to the
        // second fill and to the second stroke alike.
        text = rewriteSvgColor(text, QStringLiteral("fill"), color, opacityMode, colorOverrides);
        text = rewriteSvgColor(text, QStringLiteral("stroke"), color, opacityMode, colorOverrides);
        // An unreadable or broken file leaves the renderer without a document: it paints nothing,
        // but the entry still counts against the cache like any other.
        if (!text.isEmpty())
            record->renderer.load(text.toUtf8());
        record->renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    } else {
        record->image = QImage(iconPath);
        // Only indexed images change colour; any other picture is drawn as it is.
        if (record->image.colorCount() > 1)
            record->image.setColor(1, color.rgb());
    }
    renderings.insert(ColorKey{color}, record);
}

QString rewriteSvgColor(const QString& svg, const QString& attribute, const QColor& color, int opacityMode,
                        const QHash<int, QColor>& overrides)
{
    const QString marker = attribute + QLatin1String("=\"");
    QString text = svg;
    qsizetype position = 0;
    int index = 0;
    while (true) {
        const qsizetype found = text.indexOf(marker, position);
        if (found < 0)
            return text;
        QColor c = overrides.contains(index) ? overrides.value(index) : color;
        const qsizetype valueStart = found + marker.size();
        qsizetype valueEnd = text.indexOf(QLatin1Char('"'), valueStart);
        if (valueEnd < 0)
            valueEnd = text.size();
        // Read before the value is replaced, because mode 1 derives the new alpha from the old
        // colour.
        const QColor oldValue = QColor::fromString(QStringView(text).mid(valueStart, valueEnd - valueStart));
        // The #rrggbb form carries no alpha, which is why the opacity has to go into an attribute
        // of its own.
        const QString name = c.name(QColor::HexRgb);
        text.replace(valueStart, valueEnd - valueStart, name);
        if (opacityMode == 1 || opacityMode == 2) {
            if (opacityMode == 1) {
                const QRgb rgb = oldValue.rgb();
                // The old brightness becomes the alpha, replacing the one the colour came with.
                // The weights add up to 32, so white gives 255, black 0 and pure green 16 * 255 /
                // 32 = 127.
                c.setAlpha((11 * qRed(rgb) + 16 * qGreen(rgb) + 5 * qBlue(rgb)) / 32);
            }
            const double opacity = double(float(c.alphaF()));
            const QString extra = QStringLiteral(" %1-opacity=\"%2\"").arg(attribute, QString::number(opacity, 'g', -1));
            // One past the closing quote. If that quote is missing, the value ran to the end of
            // the text and this would lie one beyond it, hence the qMin below.
            const qsizetype afterQuote = valueStart + name.size() + 1;
            text.insert(qMin(afterQuote, text.size()), extra);
        }
        // Searching on from the new value is enough to advance: neither the colour name nor the
        // inserted "fill-opacity" attribute contains the marker fill=".
        position = valueStart;
        ++index;
    }
}

QPixmap svgIconPixmap(const QString& path, const QColor& color)
{
    SvgIcon icon(path);
    const QSize size = icon.size(color);
    // Without a valid size the pixmap is null, so no painter is opened on it and the caller gets
    // the null pixmap back.
    QPixmap pixmap(size.isValid() ? size : QSize(0, 0));
    pixmap.fill(Qt::transparent);
    if (!pixmap.isNull()) {
        QPainter painter(&pixmap);
        icon.paint(&painter, color, QRectF(pixmap.rect()), 0, false);
    }
    return pixmap;
}

QPixmap renderSvgCursor(QWidget* widget, const QString& path, const QTransform& transform)
{
    // One renderer per path for the life of the process; cursors are drawn in their own colours.
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    std::shared_ptr<QSvgRenderer>& renderer = renderers[path];
    if (!renderer)
        renderer = std::make_shared<QSvgRenderer>(path);
    const qreal dpr = widget ? widget->devicePixelRatioF() : 1.0;
    // Device pixels: a ratio of 1.5 gives 48, which still shows as 32 logical pixels.
    const int side = int(dpr * 32);
    QPixmap pixmap(side, side);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The caller's transform applies first, about the origin where the drawing is centred, and the
    // shift to the pixmap's middle second. In the other order a rotation would swing the image
    // around the corner.
    painter.setTransform(transform * QTransform::fromTranslate(16, 16));
    renderer->render(&painter, QRectF(-16, -16, 32, 32));
    return pixmap;
}
