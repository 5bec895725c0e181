/*
 * A painter opened on the device is handed its built-in engine, which drops pixmaps, polygons and
 * paths and appends an entry to the public list for a text item, in painting order. The engine is
 * a member that keeps a raw pointer back to its device, so the two live and die together. Entries
 * pile up over successive painters until the test clears the list.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointF>
#include <QString>

// A paint device that draws nothing and records the texts painted on it, each with its position,
// font and pen colour, so that tests can tell runs, weights and colours apart without reading
// antialiased pixels.
class RecordingDevice : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QPointF position;
        QFont font;
        QColor color;
    };

    explicit RecordingDevice(QSize size = QSize(400, 100))
        : area(size)
        , recorder(this)
    {
    }
    ~RecordingDevice() override = default;

    // The base class declares this const yet wants a mutable engine, hence the cast on the member.
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&recorder); }
    QList<Text> texts;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return area.width();
        case PdmHeight:
            return area.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        case PdmNumColors:
            return INT_MAX;
        case PdmWidthMM:
            // Millimetres at 96 dpi, 25.4 / 96 in whole numbers: 400 pixels give 101600 / 960 =
            // 105, rounded down.
            return area.width() * 254 / 960;
        case PdmHeightMM:
            return area.height() * 254 / 960;
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(RecordingDevice* owner)
            : QPaintEngine(AllFeatures)
            , device(owner)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            // The engine claims all features, so the painter leaves the transform to it and p
            // arrives in logical coordinates. Under a translation of (20, 0) a text at (5, 10) is
            // stored at (25, 10).
            device->texts.append({item.text(), painter()->transform().map(p), item.font(), painter()->pen().color()});
        }
        Type type() const override { return User; }

    private:
        RecordingDevice* device;
    };

    QSize area;
    Engine recorder;
};
