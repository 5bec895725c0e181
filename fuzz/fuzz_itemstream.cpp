// The item stream reader as pasting meets it: bytes from another process read as "1.10" records.
// A read must fail cleanly or give items, parents first, that write and read back again as as many
// items. (The bytes of later generations may still differ: far-out transforms are brought back into
// range on every read, to within rounding.)
//
// Seeds from the writer: BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_itemstream, then
// ASAN_OPTIONS=detect_leaks=1 ./fuzz_itemstream corpus -timeout=5

#include "helper_FuzzSupport.h"

#include "images/GraphicsImageItem.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsTextItem.h"
#include "transfer/ItemStreamLoader.h"

#include <QDataStream>
#include <QPainterPath>

#include <cstdlib>

namespace {

constexpr int streamVersion = 19;
// More top-level records than any seed holds, so that appended records are read too.
constexpr int recordCount = 16;

ItemStreamLoader& loader()
{
    static ItemStreamLoader instance;
    return instance;
}

QList<GraphicsItem*> topLevelOf(const QList<GraphicsItem*>& items)
{
    QList<GraphicsItem*> topLevel;
    for (GraphicsItem* item : items) {
        if (!item->parentGraphicsItem())
            topLevel.append(item);
    }
    return topLevel;
}

QByteArray write(const QList<GraphicsItem*>& items)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    const QList<GraphicsItem*> topLevel = topLevelOf(items);
    if (!topLevel.isEmpty())
        loader().writeItems(out, topLevel, 0);
    return bytes;
}

bool read(const QByteArray& bytes, QList<GraphicsItem*>& items)
{
    QDataStream in(bytes);
    in.setVersion(streamVersion);
    return loader().readItems(QStringLiteral("1.10"), in, recordCount, items);
}

QList<QByteArray> seeds()
{
    QList<GraphicsItem*> roots;
    auto* group = new GraphicsGroupItem();
    group->setName(QStringLiteral("Group"));
    group->setColor(QColor(30, 60, 90));
    group->setLockMode(GraphicsGroupItem::Open);
    group->setTransform(QTransform().rotate(20).scale(-1, 2));
    auto* image = new GraphicsImageItem(QStringLiteral("picture"));
    QPainterPath crop;
    crop.addEllipse(0, 0, 30, 20);
    image->setCropPath(crop);
    image->setImageTransform(QTransform::fromTranslate(-5, -5));
    image->setPlaybackState(GraphicsImageItem::Paused);
    image->setCurrentFrame(2);
    image->setParentItem(group);
    auto* note = new GraphicsTextItem();
    note->setHtml(QStringLiteral("<b>note</b>"));
    note->setFixedSize(QSizeF(100, 40));
    note->setBackgroundColor(QColor(1, 2, 3, 4));
    note->setComment(QStringLiteral("comment"));
    note->setParentItem(image);
    auto* drawing = new GraphicsDrawItem();
    GraphicsDrawItem::Stroke stroke;
    stroke.color = QColor(Qt::red);
    stroke.path.moveTo(0, 0);
    stroke.path.cubicTo(1, 2, 3, 4, 5, 6);
    stroke.penStyle = GraphicsDrawItem::Arrow;
    drawing->setStrokes({ stroke });
    drawing->setOrderValue(BigRational(3) / BigRational(7));
    drawing->setLocked(true);
    roots << group << drawing;

    QList<QByteArray> forms;
    forms << write(roots);
    forms << write({ group });
    forms << write({ drawing });
    QByteArray bare;
    QDataStream out(&bare, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    loader().writeItems(out, { group }, ItemStreamLoader::NoChildren);
    forms << bare;
    qDeleteAll(roots);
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
    QList<GraphicsItem*> first;
    if (!read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), first)) {
        if (!first.isEmpty())
            std::abort();
        return 0;
    }
    for (qsizetype i = 0; i < first.size(); ++i) {
        GraphicsItem* parent = first[i]->parentGraphicsItem();
        if (parent && first.indexOf(parent) >= i)
            std::abort();
    }
    const QByteArray firstBytes = write(first);
    QList<GraphicsItem*> second;
    if (!read(firstBytes, second) || second.size() != first.size())
        std::abort();
    ItemStreamLoader::deleteItems(first);
    ItemStreamLoader::deleteItems(second);
    return 0;
}
