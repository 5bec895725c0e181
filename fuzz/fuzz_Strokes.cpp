// The stroke list reader of the value codec, fed the bytes after the type's header so that every
// input is a stroke list: colours, widths, painter paths, start points and pen styles. What is
// accepted is painted through a drawing item, as the window paints it.
//
// Seeds from real strokes: BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_Strokes, then
// ./fuzz_Strokes corpus -timeout=5

#include "helper_FuzzSupport.h"

#include "scene/GraphicsDrawItem.h"
#include "storage/VariantCodec.h"

#include <QPainterPath>
#include <QPen>

namespace {

using StrokeList = QList<GraphicsDrawItem::Stroke>;

QByteArray header()
{
    static const QByteArray bytes = variantToString(QVariant::fromValue(StrokeList())).toLatin1().chopped(4);
    return bytes;
}

QList<QByteArray> seeds()
{
    QList<QByteArray> forms;
    const qint32 styles[] = { GraphicsDrawItem::Solid, GraphicsDrawItem::Dotted, GraphicsDrawItem::Arrow };
    for (int i = 0; i < 3; ++i) {
        GraphicsDrawItem::Stroke stroke;
        stroke.color = QColor::fromHsv(40 * i, 200, 100, 255 - i);
        stroke.width = 0.5 + i;
        stroke.path.moveTo(i, 0);
        stroke.path.quadTo(3, 4, 5 + i, 6);
        stroke.path.lineTo(-2, 8);
        stroke.start = QPointF(i, 0);
        stroke.penStyle = styles[i];
        StrokeList strokes(i + 1, stroke);
        forms.append(variantToString(QVariant::fromValue(strokes)).toLatin1().mid(header().size()));
    }
    return forms;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzTarget(argc, argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = header() + QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    const QVariant value = variantFromString(QString::fromLatin1(bytes), QMetaType::fromType<StrokeList>());
    paintStrokes(value.value<StrokeList>());
    return 0;
}
