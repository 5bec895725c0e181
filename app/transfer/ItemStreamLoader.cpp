/*
 * Turns scene items into a byte stream of records and back, for images, notes, drawings and
 * groups. A written record is an absolute end offset, a body with the class name, the fields and
 * the child count, and behind the body the records of the children. Writing picks the items and
 * children the stream has records for, encodes each body in a buffer to learn its size, then
 * copies it out. Reading goes by the generation taken from the version text, builds parents before
 * children and keeps damage in the stream's status. A failed read hands back no items, whatever it
 * had built.
 */
#include "transfer/ItemStreamLoader.h"

#include "core/GeometryUtils.h"
#include "core/StreamUtils.h"
#include "core/VersionUtils.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsTextItem.h"
#include "scene/ItemUtils.h"

#include <QBuffer>
#include <QDataStream>
#include <QPainterPath>
#include <QPolygonF>
#include <QSizeF>
#include <QTransform>

#include <cmath>
#include <memory>

namespace {

// Every record body is written and read with this data-stream version.
constexpr int recordStreamVersion = 19;

// These texts are part of the format: the reader finds the kind of a record by comparing with
// them, so changing one makes existing data unreadable.
const QString imageClass = QStringLiteral("GraphicsImageItem");
const QString noteClass = QStringLiteral("GraphicsTextItem");
const QString drawingClass = QStringLiteral("GraphicsDrawItem");
const QString groupClass = QStringLiteral("GraphicsGroupItem");

// Colours that notes of the old generations carry when their user never chose one.
const QColor oldDefaultTextColor(122, 122, 122, 255);
const QColor oldDefaultBackgroundColor(0, 0, 0, 51);
constexpr int oldNoteFontSize = 12;

// The least a child record can take: its end offset and a class name.
constexpr qint64 minimumRecordSize = 8 + 4;

// Used to judge a stroke count before any stroke is read. With 8-byte doubles it gives 11 + 4 + 24
// = 39 bytes.
qint64 minimumStrokeSize(const QDataStream& stream)
{
    // A stroke of the oldest form: colour, width, an empty path and the start point.
    return 11 + 4 + 3 * qint64(streamDoubleSize(stream));
}

bool isWritable(const GraphicsItem* item)
{
    // A null item gives false too, as qobject_cast of null is null. The kinds must match the
    // branches of writeRecord: one accepted here without a branch there would be written with an
    // empty body.
    return qobject_cast<const GraphicsImageItem*>(item) || qobject_cast<const GraphicsTextItem*>(item)
        || qobject_cast<const GraphicsDrawItem*>(item) || qobject_cast<const GraphicsGroupItem*>(item);
}

// The child count of a record is the size of this list and one record follows for each entry, so a
// filter on children has to be applied here and not later.
QList<GraphicsItem*> chosenChildren(const GraphicsItem* item, int options, int depth)
{
    QList<GraphicsItem*> chosen;
    if (options & ItemStreamLoader::NoChildren)
        return chosen;
    for (GraphicsItem* child : item->childGraphicsItems(false)) {
        if (!isWritable(child))
            continue;
        // A scene file keeps a child only if it is a note directly below a depth-0 item; at other
        // depths the list stays empty.
        if ((options & ItemStreamLoader::SceneFile) && (depth != 0 || !qobject_cast<GraphicsTextItem*>(child)))
            continue;
        chosen.append(child);
    }
    return chosen;
}

QColor orDefault(const QColor& color, const QColor& fallback)
{
    return color.isValid() ? color : fallback;
}

// Values that damaged bytes may hold and the scene cannot take: a z that is no number would break
// the ordering of the scene's items.
double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

} // namespace

// The fields of one record that every kind shares, and the bookkeeping of its end offset.
struct ItemStreamLoader::RecordReader
{
    QDataStream& stream;
    Generation generation;
    // Stays -1 below V19, where records carry no end offset; inTail is then false and both end
    // checks do nothing.
    qint64 end = -1;

    bool ok() const { return stream.status() == QDataStream::Ok; }
    qint64 position() const { return stream.device()->pos(); }
    // Tail fields are read while the record's body still has bytes.
    bool inTail() const { return generation == Generation::V19 && ok() && position() < end; }

    // After the fields every writer wrote: the end offset must lie between here and the data's
    // end, or the record is damaged.
    void checkEnd()
    {
        if (generation != Generation::V19 || !ok())
            return;
        // With the position at 150, an end of 140 is corrupt, and an end of 900 in a device of 600
        // bytes counts as cut off. Without this check the seek in readItem could go backwards and
        // read the same bytes again as children.
        if (end < position())
            stream.setStatus(QDataStream::ReadCorruptData);
        else if (end > stream.device()->size())
            stream.setStatus(QDataStream::ReadPastEnd);
    }

    // After the tail: a field that ran over the end offset took bytes of what follows.
    void checkTailEnd()
    {
        if (generation == Generation::V19 && ok() && position() > end)
            stream.setStatus(QDataStream::ReadCorruptData);
    }

    QString string()
    {
        QString text;
        readBoundedString(stream, text);
        return text;
    }
    QColor color()
    {
        QColor value;
        readCheckedColor(stream, value);
        return value;
    }
    QPainterPath path()
    {
        QPainterPath value;
        readBoundedPainterPath(stream, value);
        return value;
    }
    // The order value, the locked flag and the comment, which every kind keeps in this order;
    // fields of the tail are read only while the body has bytes.
    void orderLockedComment(bool tail, BigRational& order, bool& locked, QString& comment)
    {
        // Each field is tested on its own: a body that ends after the order value leaves locked
        // and comment at the caller's defaults.
        if (!tail || inTail())
            order = value<BigRational>();
        if (!tail || inTail())
            locked = value<bool>();
        if (!tail || inTail())
            comment = string();
    }
    // Gives the fallback once the stream has failed, so callers can read a run of fields and test
    // ok() once at its end without a half-read value getting through.
    template <typename T> T value(T fallback = T())
    {
        T value = fallback;
        stream >> value;
        return ok() ? value : fallback;
    }
};

// Where a record's body is encoded before it is copied behind its end offset. One serves every
// record of a write: a body is copied out before the children's records are encoded.
struct ItemStreamLoader::RecordBuffer
{
    // The device writes into these bytes and the stream writes through the device, so the three
    // members are declared in the order they depend on each other.
    QByteArray bytes;
    QBuffer device { &bytes };
    QDataStream out;

    RecordBuffer()
    {
        device.open(QIODevice::WriteOnly);
        out.setDevice(&device);
        // Set here so that the encoding of a body does not follow the version of the caller's
        // stream, which gets only the end offset and finished bytes.
        out.setVersion(recordStreamVersion);
    }
};

ItemStreamLoader::ItemStreamLoader() = default;

void ItemStreamLoader::setDefaultNoteColors(const QColor& textColor, const QColor& backgroundColor)
{
    m_defaultNoteTextColor = textColor;
    m_defaultNoteBackgroundColor = backgroundColor;
}

void ItemStreamLoader::writeItems(QDataStream& stream, const QList<GraphicsItem*>& items, int options) const
{
    // Filtered first, so that an item without a record, or a null entry, has no say in the lowest
    // z. Items at z 4 and 7 are written as 0 and 3. No item count goes into the stream; readItems
    // takes it from its caller.
    QList<GraphicsItem*> written;
    for (GraphicsItem* item : items) {
        if (isWritable(item))
            written.append(item);
    }
    if (written.isEmpty())
        return;
    double lowestZ = written.first()->zValue();
    for (const GraphicsItem* item : std::as_const(written))
        lowestZ = std::min(lowestZ, item->zValue());
    RecordBuffer buffer;
    for (GraphicsItem* item : std::as_const(written))
        writeRecord(stream, item, lowestZ, options, 0, buffer);
}

void ItemStreamLoader::writeItem(QDataStream& stream, GraphicsItem* item, double lowestZ, int options, int depth) const
{
    // For callers that write items one by one: they must pass the same lowestZ for all of them, or
    // the items lose their order among each other.
    RecordBuffer buffer;
    writeRecord(stream, item, lowestZ, options, depth, buffer);
}

void ItemStreamLoader::writeRecord(QDataStream& stream, GraphicsItem* item, double lowestZ, int options, int depth,
                                   RecordBuffer& buffer) const
{
    if (!isWritable(item))
        return;
    const QList<GraphicsItem*> children = chosenChildren(item, options, depth);
    // A top-level record has no parent in the stream, so it stores the item's global transform; a
    // child stays relative to the parent whose record it follows.
    const QTransform transform = depth == 0 ? item->globalTransform() : item->transform();
    const qint32 id = qint32(item->getId());
    // Taken off children as well: with a lowest z of 3, a child at 1 is stored as -2. Siblings
    // shift alike and keep their order.
    const double z = item->zValue() - lowestZ;
    const qint32 childCount = qint32(children.size());

    // Rewinding does not shorten the bytes: after a longer body its old end is still there. That
    // is why the body's size is taken from the device's position and not from the size of the
    // array.
    buffer.device.seek(0);
    {
        QDataStream& out = buffer.out;
        // The order of the fields is the format and has to match readItem. For images and notes
        // the fields after the child count are the tail, where a new field may only be added at
        // the end. The literal true in the image record is what the reader takes as hasSize.
        if (auto* image = qobject_cast<GraphicsImageItem*>(item)) {
            out << imageClass << image->source() << image->name() << image->itemOpacity() << transform << id << z
                << image->imageTransform() << image->cropPath() << qint32(image->imageFlags()) << true
                << image->size() << childCount << qint32(image->playbackState()) << image->playbackSpeed()
                << qint32(image->currentFrame()) << image->orderValue() << image->isLocked() << image->comment();
        } else if (auto* note = qobject_cast<GraphicsTextItem*>(item)) {
            // Stays invalid outside a scene file. The reader applies the text colour only to notes
            // without a tail, and each note written here has one.
            QColor textColor;
            QColor backgroundColor = note->backgroundColor();
            if (options & SceneFile) {
                textColor = orDefault(note->textColor(), m_defaultNoteTextColor);
                backgroundColor = orDefault(backgroundColor, m_defaultNoteBackgroundColor);
            }
            out << noteClass << note->toPlainText() << transform << id << z << textColor << backgroundColor
                << childCount << note->toHtml() << note->fixedSize() << note->name() << note->orderValue()
                << note->isLocked() << note->comment() << qint32(note->noteStyle());
        } else if (auto* drawing = qobject_cast<GraphicsDrawItem*>(item)) {
            out << drawingClass << transform << id << z << drawing->name() << drawing->orderValue()
                << drawing->isLocked() << drawing->comment() << drawing->strokes() << childCount;
        } else if (auto* group = qobject_cast<GraphicsGroupItem*>(item)) {
            out << groupClass << transform << id << z << group->name() << group->orderValue() << group->isLocked()
                << group->comment() << group->color() << childCount << qint32(group->lockMode());
        }
    }
    const qint64 bodySize = buffer.device.pos();
    // An absolute device position: a record starting at 100 with a body of 50 bytes ends at 100 +
    // 8 + 50 = 158, the 8 being the offset itself. The children's records begin there and are not
    // counted. Moving the bytes to another position in a device would make the offsets wrong.
    const qint64 end = stream.device()->pos() + 8 + bodySize;
    stream << end;
    stream.writeRawData(buffer.bytes.constData(), int(bodySize));
    // The index is added too, so the children of a depth-0 item get 1, 2, 3 and so on. The writer
    // only tells 0 from other values, so this is no true nesting level.
    for (qsizetype i = 0; i < children.size(); ++i)
        writeRecord(stream, children[i], lowestZ, options, depth + 1 + int(i), buffer);
}

void ItemStreamLoader::deleteItems(const QList<GraphicsItem*>& items)
{
    // The list is walked before anything is deleted: children go with their parents.
    QList<GraphicsItem*> topLevel;
    // An item with a parent is passed over, because its parent deletes it and a second delete
    // would free it twice.
    for (GraphicsItem* item : items) {
        if (!item->parentGraphicsItem())
            topLevel.append(item);
    }
    qDeleteAll(topLevel);
}

bool ItemStreamLoader::readItems(const QString& version, QDataStream& stream, int count, QList<GraphicsItem*>& items)
{
    m_loadedImageSizes.clear();
    m_loadedImageSources.clear();
    items.clear();
    m_stopReading = false;
    // No data counts as a successful read of nothing.
    if (!stream.device() || stream.atEnd())
        return true;

    Generation generation = Generation::V16;
    // Tested from the newest down, first match wins, and versions below 1.7 stay V16. The parts
    // must be compared as numbers: as plain text "1.10" would sort below "1.9".
    if (compareVersions(version, QStringLiteral("1.9")) >= 0)
        generation = Generation::V19;
    else if (compareVersions(version, QStringLiteral("1.8")) >= 0)
        generation = Generation::V18;
    else if (compareVersions(version, QStringLiteral("1.7")) >= 0)
        generation = Generation::V17;

    bool failed = false;
    // The count is an upper limit: asked for 5 records from data that ends after 2, the read
    // succeeds with those 2.
    for (int i = 0; i < count && !m_stopReading; ++i) {
        const QList<GraphicsItem*> read = readItem(stream, generation, nullptr, 0);
        if (read.isEmpty()) {
            failed = true;
            break;
        }
        // Added before the status is tested, so that a tree broken off by damage is deleted with
        // the rest.
        items += read;
        if (stream.status() != QDataStream::Ok || stream.atEnd())
            break;
    }
    if (!failed && stream.status() == QDataStream::Ok) {
        holdPlacements(items);
        return true;
    }

    deleteItems(items);
    items.clear();
    // The keys point at the items just deleted, so the entries must go with them.
    m_loadedImageSizes.clear();
    m_loadedImageSources.clear();
    return false;
}

// Returns the record's item followed by its descendants, or an empty list when the record gave no
// item. The fields are read into locals and the item is built only after the status test, so a
// damaged body creates nothing. Here depth is the true nesting level.
QList<GraphicsItem*> ItemStreamLoader::readItem(QDataStream& stream, Generation generation, GraphicsItem* parent,
                                                int depth)
{
    if (m_stopReading || stream.status() != QDataStream::Ok)
        return {};
    // Level 256 is still read. Level 257 marks the stream as corrupt, which makes readItems drop
    // the whole read.
    if (depth > MaxNestingDepth) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return {};
    }
    RecordReader in { stream, generation };
    if (generation == Generation::V19)
        in.end = in.value<qint64>(-1);
    const QString className = in.string();
    if (!in.ok())
        return {};

    // Owns the new item until its children are read, so that an early return deletes it.
    std::unique_ptr<GraphicsItem> item;
    qint32 childCount = 0;

    if (className == imageClass) {
        const QString source = in.string();
        const QString name = in.string();
        const float opacity = in.value<float>(1.0f);
        const QTransform transform = in.value<QTransform>();
        const qint32 id = in.value<qint32>(-1);
        const double z = in.value<double>();
        QTransform imageTransform;
        QPainterPath cropPath;
        const bool hasFlags = generation != Generation::V16;
        qint32 flags = -1;
        bool hasSize = false;
        QSize displaySize;
        if (generation >= Generation::V18) {
            imageTransform = in.value<QTransform>();
            cropPath = in.path();
        } else {
            // Below V18 the placement is an offset and a polygon: an offset of (10, 5) becomes a
            // translation by (-10, -5), and the polygon becomes the crop path.
            const QPointF offset = in.value<QPointF>();
            QPolygonF polygon;
            readBoundedPolygon(stream, polygon);
            imageTransform = QTransform::fromTranslate(-offset.x(), -offset.y());
            cropPath.addPolygon(polygon);
        }
        if (hasFlags)
            flags = in.value<qint32>(-1);
        if (generation == Generation::V19) {
            hasSize = in.value<bool>();
            displaySize = in.value<QSize>();
        }
        childCount = in.value<qint32>();
        in.checkEnd();
        // Must be taken before the tail is read: afterwards the position has reached the end and
        // inTail gives false.
        const bool hasTail = in.inTail();
        qint32 playbackState = 0;
        float speed = 1.0f;
        qint32 frame = -1;
        BigRational order;
        bool locked = false;
        QString comment;
        if (in.inTail())
            playbackState = in.value<qint32>();
        if (in.inTail())
            speed = in.value<float>(1.0f);
        if (in.inTail())
            frame = in.value<qint32>(-1);
        in.orderLockedComment(true, order, locked, comment);
        in.checkTailEnd();
        if (!in.ok())
            return {};

        auto* image = new GraphicsImageItem(name);
        item.reset(image);
        image->setParentItem(parent);
        image->setId(id);
        image->setItemOpacity(float(finiteOr(opacity, 1.0)));
        image->setTransform(sanitizedTransform(transform));
        image->setImageTransform(sanitizedTransform(imageTransform));
        image->setCropPath(cropPath);
        image->setZValue(finiteOr(z, 0.0));
        if (hasTail) {
            image->setOrderValue(order);
            image->setLocked(locked);
            image->setComment(comment);
        }
        if (hasFlags)
            image->setImageFlags(flags);
        if (hasTail) {
            // A number outside the enum's range is not cast into it but read as no playback.
            const bool knownState = playbackState >= GraphicsImageItem::NoPlayback
                && playbackState <= GraphicsImageItem::Playing;
            image->setPlaybackState(knownState ? GraphicsImageItem::PlaybackState(playbackState)
                                               : GraphicsImageItem::NoPlayback);
            if (std::isfinite(speed))
                image->setPlaybackSpeed(speed);
            image->setCurrentFrame(frame);
        }
        // Only the source text is kept here, for the caller to look up through loadedImageSources.
        m_loadedImageSources.insert(image, source);
        if (hasSize)
            m_loadedImageSizes.insert(image, displaySize);
    } else if (className == noteClass) {
        const QString plainText = in.string();
        const QTransform transform = in.value<QTransform>();
        const qint32 id = in.value<qint32>(-1);
        const double z = in.value<double>();
        const QColor textColor = in.color();
        const QColor backgroundColor = in.color();
        childCount = in.value<qint32>();
        in.checkEnd();
        const bool hasTail = in.inTail();
        QString html;
        QSizeF fixedSize(-1, -1);
        QString name;
        BigRational order;
        bool locked = false;
        QString comment;
        qint32 style = GraphicsTextItem::Default;
        if (in.inTail())
            html = in.string();
        if (in.inTail())
            fixedSize = in.value<QSizeF>(QSizeF(-1, -1));
        if (in.inTail())
            name = in.string();
        in.orderLockedComment(true, order, locked, comment);
        if (in.inTail())
            style = in.value<qint32>();
        in.checkTailEnd();
        if (!in.ok())
            return {};

        auto* note = new GraphicsTextItem();
        item.reset(note);
        // The plain text counts only when the record has no HTML.
        if (!html.isEmpty())
            note->setHtml(html);
        else
            note->setPlainText(plainText);
        note->setParentItem(parent);
        note->setTransform(sanitizedTransform(transform));
        note->setId(id);
        note->setName(name);
        note->setZValue(finiteOr(z, 0.0));
        note->setOrderValue(order);
        note->setLocked(locked);
        note->setComment(comment);
        note->setNoteStyle(style == GraphicsTextItem::Compact ? GraphicsTextItem::Compact : GraphicsTextItem::Default,
                           false);
        // A size that is no number would reach the text layout: such a note sizes itself.
        if (std::isfinite(fixedSize.width()) && std::isfinite(fixedSize.height()))
            note->setFixedSize(fixedSize);
        if (hasTail) {
            note->setBackgroundColor(backgroundColor);
        } else {
            // Here the record has no tail. A colour equal to the old default means the user chose
            // none, so the new note's own colour stays; another colour is taken over.
            if (textColor != oldDefaultTextColor)
                note->setTextColor(textColor);
            if (backgroundColor != oldDefaultBackgroundColor)
                note->setBackgroundColor(backgroundColor);
            note->setFontSize(oldNoteFontSize);
            // Replaces the style set above, which without a tail was only the default.
            note->setNoteStyle(GraphicsTextItem::Compact, false);
        }
    } else if (generation == Generation::V19 && (className == drawingClass || className == groupClass)) {
        // These two kinds are read only from V19 records; in other generations their names end in
        // the branch for unknown classes.
        const QTransform transform = in.value<QTransform>();
        const qint32 id = in.value<qint32>(-1);
        const double z = in.value<double>();
        const QString name = in.string();
        BigRational order;
        bool locked = false;
        QString comment;
        // False because drawings and groups hold these fields in the fixed part of the body, ahead
        // of the child count.
        in.orderLockedComment(false, order, locked, comment);
        GraphicsItem* made = nullptr;
        if (className == drawingClass) {
            const qint32 strokeCount = in.value<qint32>();
            QList<GraphicsDrawItem::Stroke> strokes;
            // The count is checked against the stream first, so that a damaged number cannot start
            // a huge loop. A stroke that fails midway is still appended, but the status test below
            // then drops the record.
            if (streamCanHold(stream, strokeCount, minimumStrokeSize(stream))) {
                for (qint32 i = 0; i < strokeCount && in.ok(); ++i) {
                    GraphicsDrawItem::Stroke stroke;
                    stream >> stroke;
                    strokes.append(stroke);
                }
            }
            childCount = in.value<qint32>();
            in.checkEnd();
            if (!in.ok())
                return {};
            auto* drawing = new GraphicsDrawItem();
            drawing->setStrokes(strokes);
            made = drawing;
        } else {
            const QColor color = in.color();
            childCount = in.value<qint32>();
            in.checkEnd();
            qint32 lockMode = GraphicsGroupItem::Closed;
            if (in.inTail())
                lockMode = in.value<qint32>(GraphicsGroupItem::Closed);
            in.checkTailEnd();
            if (!in.ok())
                return {};
            auto* group = new GraphicsGroupItem();
            group->setColor(color);
            // A mode this program does not know leaves the group closed.
            group->setLockMode(lockMode == GraphicsGroupItem::Open ? GraphicsGroupItem::Open
                                                                   : GraphicsGroupItem::Closed);
            made = group;
        }
        item.reset(made);
        made->setParentItem(parent);
        made->setId(id);
        made->setTransform(sanitizedTransform(transform));
        made->setName(name);
        made->setZValue(finiteOr(z, 0.0));
        made->setOrderValue(order);
        made->setLocked(locked);
        made->setComment(comment);
    } else {
        // Nothing after an unknown record can be found: its children's number is unknown.
        if (parent)
            m_stopReading = true;
        // At the top level the flag stays unset, and the empty result makes readItems fail and
        // delete the earlier items too. Below it, the flag ends the read and the items built so
        // far are kept.
        return {};
    }

    // Skips tail fields this reader does not know and lands on the first child's record.
    if (generation == Generation::V19 && !stream.device()->seek(in.end))
        return { item.release() };
    // Each child needs at least 12 bytes in V19, or 4 for the length of its class name in other
    // generations. The item is still owned here, so refusing the count deletes it.
    if (!streamCanHold(stream, childCount, generation == Generation::V19 ? minimumRecordSize : 4))
        return {};

    GraphicsItem* self = item.release();
    QList<GraphicsItem*> result { self };
    for (qint32 i = 0; i < childCount && !m_stopReading; ++i) {
        const QList<GraphicsItem*> child = readItem(stream, generation, self, depth + 1);
        // Without this child's end its next sibling cannot be found. Whether the partial result is
        // kept is decided in readItems from the stream's status.
        if (child.isEmpty())
            break;
        result += child;
    }
    return result;
}

#include "moc_ItemStreamLoader.cpp"
