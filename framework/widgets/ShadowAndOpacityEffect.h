#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>

class QWidget;

// Draws its widget with an opacity and a blurred drop shadow. The shadow is kept until the size,
// radius, offset, colour or the source's pixels change.
// Taking the widget's pixels makes Qt send the pending move and resize events of every widget of
// its window, hidden ones included, which lays out and polishes each hidden toolbar and popup long
// before it is first shown. Told its widget, the effect leaves the hidden widgets' events pending:
// they are sent when those widgets are shown, as if the effect had not rendered.
class ShadowAndOpacityEffect : public QGraphicsEffect
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)
    Q_PROPERTY(QPointF offset READ offset WRITE setOffset NOTIFY offsetChanged)
    Q_PROPERTY(double xOffset READ xOffset WRITE setXOffset NOTIFY offsetChanged)
    Q_PROPERTY(double yOffset READ yOffset WRITE setYOffset NOTIFY offsetChanged)
    Q_PROPERTY(double blurRadius READ blurRadius WRITE setBlurRadius NOTIFY blurRadiusChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit ShadowAndOpacityEffect(QObject* parent = nullptr);

    double opacity() const { return effectOpacity; }
    QPointF offset() const { return effectOffset; }
    double xOffset() const { return effectOffset.x(); }
    double yOffset() const { return effectOffset.y(); }
    double blurRadius() const { return radius; }
    QColor color() const { return shadowColor; }

    void setOpacity(double opacity);
    void setOffset(const QPointF& offset);
    void setXOffset(double x);
    void setYOffset(double y);
    void setBlurRadius(double blurRadius);
    void setColor(const QColor& color);

    QRectF boundingRectFor(const QRectF& rect) const override;

    // The widget the effect is set on (Qt does not tell an effect its widget).
    void setWidget(QWidget* widget) { sourceWidget = widget; }

    // How many times the shadow was computed; for tests and benchmarks.
    int shadowBuilds() const { return builds; }

Q_SIGNALS:
    void opacityChanged(double opacity);
    void offsetChanged(QPointF offset);
    void blurRadiusChanged(double blurRadius);
    void colorChanged(QColor color);

protected:
    void draw(QPainter* painter) override;

private:
    void buildShadow(const QImage& source, QPoint offset, double deviceRadius);

    double effectOpacity = 1.0;
    QPointF effectOffset{8, 8};
    double radius = 0;
    QColor shadowColor{63, 63, 63, 180};

    QImage cachedSource;
    int padding = 0;
    // The shadow without the part that the opaque middle of the source covers: only these bands
    // are drawn, the rest would be painted over at once.
    struct Band
    {
        QPoint at;
        QImage image;
    };
    QList<Band> bands;
    QPoint cachedOffset;
    double cachedRadius = -1;
    QColor cachedColor;
    int builds = 0;
    QPointer<QWidget> sourceWidget;
};
