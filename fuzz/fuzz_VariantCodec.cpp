// The value codec's reader: every stored type, asked for by type and untyped. What it accepts must
// paint, and must write back into a form that reads as the same value.
//
// Seeds from real values: BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_VariantCodec, then
// ./fuzz_VariantCodec corpus -timeout=5

#include "helper_FuzzSupport.h"

#include "scene/BigRational.h"
#include "scene/GraphicsDrawItem.h"
#include "storage/VariantCodec.h"

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <cstdlib>

namespace {

using StrokeList = QList<GraphicsDrawItem::Stroke>;

QList<QByteArray> seeds()
{
    QPainterPath path;
    path.moveTo(1, 2);
    path.lineTo(10, -3);
    path.cubicTo(4, 5, 6, 7, 8, 9);
    path.addEllipse(QRectF(0, 0, 5, 3));
    GraphicsDrawItem::Stroke stroke;
    stroke.color = QColor(10, 20, 30, 200);
    stroke.width = 2.5;
    stroke.path = path;
    stroke.penStyle = GraphicsDrawItem::Arrow;
    const QList<QVariant> values {
        QVariant(QTransform().rotate(30).scale(2, -1)), QVariant::fromValue(path),
        QVariant(QRectF(1, 2, 3, 4)),                   QVariant(QSizeF(5, 6)),
        QVariant::fromValue(BigRational(-1234.5678)),   QVariant::fromValue(StrokeList { stroke, stroke }),
    };
    QList<QByteArray> forms;
    for (const QVariant& value : values)
        forms.append(variantToString(value).toLatin1());
    return forms;
}

const QList<QMetaType>& askedTypes()
{
    static const QList<QMetaType> types { QMetaType::fromType<QTransform>(), QMetaType::fromType<QPainterPath>(),
                                          QMetaType::fromType<QRectF>(),     QMetaType::fromType<QSizeF>(),
                                          QMetaType::fromType<BigRational>(), QMetaType::fromType<StrokeList>(),
                                          QMetaType::fromType<QColor>(),     QMetaType::fromType<QPolygonF>() };
    return types;
}

void exercise(const QVariant& value)
{
    if (!value.isValid())
        return;
    if (value.metaType() == QMetaType::fromType<QPainterPath>())
        paintPath(value.value<QPainterPath>(), QPen(Qt::black, 1.5));
    if (value.metaType() == QMetaType::fromType<StrokeList>())
        paintStrokes(value.value<StrokeList>());
    if (value.metaType() == QMetaType::fromType<QColor>()) {
        (void)value.value<QColor>().isValid();
        return; // colours are written as text, not as a stream
    }
    // What was read writes back into a form that reads as the same value (compared as bytes, so that
    // NaN coordinates compare equal).
    const QString form = variantToString(value);
    const QVariant again = variantFromString(form, value.metaType());
    if (!again.isValid() || variantToString(again) != form)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzTarget(argc, argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    exercise(variantFromString(text));
    for (const QMetaType type : askedTypes())
        exercise(variantFromString(text, type));
    return 0;
}
