#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QSize>
#include <QString>

class QPainter;
class QPixmap;
class QRectF;
class QSvgRenderer;
class QTransform;
class QWidget;

// A monochrome icon drawn in whatever colour the theme asks for: the colour attributes of its SVG
// text are rewritten per colour, and the renderings of the last five colours stay cached.
// Copies share their cached renderings.
class SvgIcon
{
public:
    SvgIcon();
    explicit SvgIcon(const QString& path);
    SvgIcon(const SvgIcon& other);
    SvgIcon& operator=(const SvgIcon& other);
    ~SvgIcon();

    QString path() const { return iconPath; }
    bool isValid() const { return !iconPath.isEmpty(); }

    void paint(QPainter* painter, const QColor& color, const QRectF& rect, int inset, bool square);
    // The rendering's natural size for the colour; invalid when there is none.
    QSize size(const QColor& color);
    // Gives the attribute occurrence of that index its own colour (an invalid colour removes it);
    // every cached rendering is dropped.
    void setColor(int index, const QColor& color);
    // The colour given to that occurrence; invalid when it keeps the icon's own.
    QColor color(int index) const { return colorOverrides.value(index); }
    // How the colour's alpha is written into the SVG (0 none, 1 as opacity attributes, 2 the
    // default); every cached rendering is dropped when it changes.
    void setOpacityMode(int mode);
    int opacityModeValue() const { return opacityMode; }

    // For tests and diagnostics: the colours whose renderings are cached, oldest first.
    QList<QColor> cachedColors() const { return recentColors; }
    // Whether a rendering record exists for the colour.
    bool hasRendering(const QColor& color) const;

private:
    struct Rendering;
    struct ColorKey
    {
        QColor color;
        bool operator==(const ColorKey& other) const { return color == other.color; }
    };
    friend size_t qHash(const ColorKey& key, size_t seed);

    const Rendering* rendering(const QColor& color);
    void build(const QColor& color);

    QString iconPath;
    QHash<ColorKey, QSharedPointer<Rendering>> renderings;
    QList<QColor> recentColors;
    int opacityMode = 2;
    QHash<int, QColor> colorOverrides;
};

// Rewrites every value of the attribute (such as fill="...") to the colour, or the override of
// its occurrence index, and writes the opacity as the opacity mode asks.
QString rewriteSvgColor(const QString& svg, const QString& attribute, const QColor& color, int opacityMode,
                        const QHash<int, QColor>& overrides);
// The icon as a pixmap of its natural size in that colour.
QPixmap svgIconPixmap(const QString& path, const QColor& color);
// A 32 x 32 logical-pixel cursor image of the SVG drawn under the transform about its centre.
QPixmap renderSvgCursor(QWidget* widget, const QString& path, const QTransform& transform);
