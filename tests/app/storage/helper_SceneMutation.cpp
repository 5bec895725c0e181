/*
 * Turns a byte string into rows of a scene database and checks what a loader made of them.
 * writeMutatedRows draws each decision from one Choices stream, so the same bytes give the same
 * rows and a failing input can be replayed. checkLoadedItems works out the expected ids from the
 * tables themselves, not from the bytes, and so also holds when rows were replaced or refused on
 * the way in. hasRefusedImage picks out the databases for which a load has to fail instead, and
 * deleteLoadedItems frees what a load returned.
 */
#include "helper_SceneMutation.h"

#include "scene/BigRational.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsItem.h"
#include "storage/VariantCodec.h"

#include <QHash>
#include <QSet>
#include <QSizeF>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTransform>
#include <QVariant>

namespace {

// Reads the input as a stream of choices; past its end every choice is 0.
class Choices
{
public:
    explicit Choices(const QByteArray& bytes)
        : m_bytes(bytes)
    {
    }
    quint8 byte() { return m_at < m_bytes.size() ? quint8(m_bytes[m_at++]) : 0; }
    // Uses one byte, or none when there is nothing to choose (n of 1 or less). A byte reaches 255
    // at most, so with a larger n only the first 256 values can come up.
    int below(int n) { return n <= 1 ? 0 : int(byte()) % n; }
    QByteArray bytes(int count)
    {
        QByteArray result;
        for (int i = 0; i < count; ++i)
            result.append(char(byte()));
        return result;
    }

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
};

// Kinds 0 to 3 are a transform, an order value, a list of strokes and a size, written by the same
// codec that describes items elsewhere in the tests. The callers damage these texts, so the result
// starts close to a valid one.
QString codecText(int kind)
{
    switch (kind) {
    case 0:
        return variantToString(QVariant(QTransform(2, 0, 0, -1, 0, 0, 30, 40, 1)));
    case 1:
        return variantToString(QVariant::fromValue(BigRational(-0.375)));
    case 2: {
        GraphicsDrawItem::Stroke stroke;
        stroke.color = Qt::red;
        stroke.path.moveTo(1, 2);
        stroke.path.lineTo(30, 40);
        return variantToString(QVariant::fromValue(QList<GraphicsDrawItem::Stroke> { stroke, stroke }));
    }
    default:
        return variantToString(QVariant(QSizeF(120, 80)));
    }
}

// A value for a column: NULL, a number, a text where a number belongs, a valid codec text of some
// stored type, or one with bytes changed, cut short or made up.
QVariant mutatedValue(Choices& in)
{
    switch (in.below(9)) {
    case 0:
        return QVariant();
    case 1:
        // -128 to 127, so negative ids and flags come up as often as others.
        return qint64(in.byte()) - 128;
    case 2:
        return double(qint8(in.byte())) / 3.0;
    case 3: {
        static const char* const texts[] = { "nan", "inf", "-inf", "1e400", "", "#ff00ff", "red", "\xff\xfe" };
        return QString::fromLatin1(texts[in.below(8)]);
    }
    case 4:
        return codecText(in.below(4));
    case 5: {
        QByteArray text = codecText(in.below(4)).toLatin1();
        // One to four bytes are overwritten. Latin-1 maps each byte to one character and back, so
        // a changed byte of any value survives as a character of the text.
        for (int flips = in.below(4) + 1; flips > 0 && !text.isEmpty(); --flips)
            text[in.below(int(text.size()))] = char(in.byte());
        return QString::fromLatin1(text);
    }
    case 6: {
        const QByteArray text = codecText(in.below(4)).toLatin1();
        // The length drawn is below the full size, so at least the last character is missing.
        return QString::fromLatin1(text.left(in.below(int(text.size()))));
    }
    case 7:
        return QString::fromLatin1(in.bytes(in.below(48)));
    default:
        return QByteArray(in.bytes(in.below(16)));
    }
}

// Shared by the writer, which picks an entry by index, and by the check, which reads them all. A
// new order changes what a saved input means, and a fifth entry would be checked but not drawn
// while the writer chooses below 4.
const char* const kindTables[] = { "items_images", "items_notes", "items_drawings", "items_groups" };

} // namespace

// Empty input shows the defaults: each choice is 0, so images 0 to 3 get NULL metadata, one items
// row is written with id 4294967296, parent -1 and no kind row, and one group row with id 1 has no
// items row. Insert results are not looked at; a row the database refuses is simply absent.
void writeMutatedRows(QSqlDatabase& db, const QByteArray& bytes)
{
    Choices in(bytes);
    const int count = in.below(48) + 1;
    // Up to seven ids more than rows, so some ids stay unused and parents can point at nothing.
    // Repeated ids replace the earlier row.
    const int idRange = count + in.below(8);
    // One transaction for all rows saves a commit after every insert.
    db.transaction();
    // Images 0 to 3 with whatever metadata; 4 and 5 have no row.
    for (int image = 0; image < 4; ++image) {
        QSqlQuery row(db);
        row.prepare(QStringLiteral("INSERT OR REPLACE INTO images(id, origin, source, format, source_type, width, height) "
                                   "VALUES(?,?,?,?,?,?,?)"));
        row.addBindValue(image);
        for (int c = 0; c < 6; ++c)
            row.addBindValue(mutatedValue(in));
        row.exec();
    }
    for (int i = 0; i < count; ++i) {
        // Ids from a small range, so that rows meet each other as parents and in several tables;
        // now and then one past 32 bits.
        qint64 id = in.below(idRange);
        // Cut to 32 bits such an id would equal a small one: 4294967301 would become 5 and meet
        // the row with that id.
        if (in.below(16) == 0)
            id += qint64(1) << 32;
        QVariant parent;
        switch (in.below(4)) {
        case 0:
            parent = qint64(-1);
            break;
        case 1:
            parent = id;
            break;
        case 2:
            parent = mutatedValue(in);
            break;
        default:
            // From -1 to idRange. The upper end is an id that no items row gets here, so it is a
            // missing parent.
            parent = qint64(in.below(idRange + 2)) - 1;
        }
        QSqlQuery items(db);
        items.prepare(QStringLiteral("INSERT OR REPLACE INTO items(id, name, transform, sort_order, z, opacity, "
                                     "parent, locked, comment) VALUES(?,?,?,?,?,?,?,?,?)"));
        items.addBindValue(id);
        items.addBindValue(mutatedValue(in));
        items.addBindValue(mutatedValue(in));
        items.addBindValue(mutatedValue(in));
        items.addBindValue(mutatedValue(in));
        items.addBindValue(mutatedValue(in));
        items.addBindValue(parent);
        items.addBindValue(mutatedValue(in));
        items.addBindValue(mutatedValue(in));
        items.exec();

        // No kind row (an items row alone), one, or the same id in two tables.
        const int kinds = in.below(4);
        for (int k = 0; k < kinds && k < 2; ++k) {
            const QString table = QLatin1String(kindTables[in.below(4)]);
            QSqlQuery kind(db);
            if (table == QLatin1String("items_images")) {
                kind.prepare(QStringLiteral("INSERT OR REPLACE INTO items_images(id, image, image_transform, "
                                            "image_bounds, flags, playback_state, playback_frame, playback_speed) "
                                            "VALUES(?,?,?,?,?,?,?,?)"));
                kind.addBindValue(id);
                // Mostly an image that exists or one that does not; now and then anything.
                kind.addBindValue(in.below(8) == 0 ? mutatedValue(in) : QVariant(in.below(6)));
                kind.addBindValue(in.below(4) == 0 ? QVariant(QStringLiteral("invalid")) : mutatedValue(in));
                for (int c = 0; c < 5; ++c)
                    kind.addBindValue(mutatedValue(in));
            } else if (table == QLatin1String("items_notes")) {
                kind.prepare(QStringLiteral("INSERT OR REPLACE INTO items_notes(id, text, text_color, "
                                            "background_color, style, fixed_size) VALUES(?,?,?,?,?,?)"));
                kind.addBindValue(id);
                for (int c = 0; c < 5; ++c)
                    kind.addBindValue(mutatedValue(in));
            } else if (table == QLatin1String("items_drawings")) {
                kind.prepare(QStringLiteral("INSERT OR REPLACE INTO items_drawings(id, strokes) VALUES(?,?)"));
                kind.addBindValue(id);
                kind.addBindValue(mutatedValue(in));
            } else {
                kind.prepare(QStringLiteral(
                    "INSERT OR REPLACE INTO items_groups(id, background_color, lock_mode) VALUES(?,?,?)"));
                kind.addBindValue(id);
                kind.addBindValue(mutatedValue(in));
                kind.addBindValue(mutatedValue(in));
            }
            kind.exec();
        }
        // Now and then a kind row whose items row is missing.
        if (in.below(8) == 0) {
            QSqlQuery orphan(db);
            orphan.prepare(QStringLiteral("INSERT OR REPLACE INTO items_groups(id) VALUES(?)"));
            // Starts at idRange, above the small item ids and far below those past 32 bits, so no
            // items row written here can match it.
            orphan.addBindValue(qint64(idRange) + in.below(4));
            orphan.exec();
        }
    }
    db.commit();
}

QString checkLoadedItems(const QList<GraphicsItem*>& items, QSqlDatabase& db)
{
    // A set, so an id found in two kind tables is expected once. The join leaves out kind rows
    // without an items row.
    QSet<qint64> expected;
    for (const char* table : kindTables) {
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT %0.id FROM %0 INNER JOIN items ON items.id = %0.id").arg(QLatin1String(table)));
        while (query.next())
            expected.insert(query.value(0).toLongLong());
    }

    QHash<const GraphicsItem*, int> position;
    QSet<qint64> ids;
    for (int i = 0; i < items.size(); ++i) {
        const GraphicsItem* item = items[i];
        // The pointer is tested before the id, so one item listed twice is told apart from two
        // items that share an id.
        if (position.contains(item))
            return QStringLiteral("item %0 listed twice").arg(item->getId());
        position.insert(item, i);
        if (ids.contains(item->getId()))
            return QStringLiteral("two items with id %0").arg(item->getId());
        ids.insert(item->getId());
    }
    if (ids != expected)
        return QStringLiteral("%0 items loaded, %1 expected").arg(ids.size()).arg(expected.size());

    for (int i = 0; i < items.size(); ++i) {
        int steps = 0;
        for (const GraphicsItem* parent = items[i]->parentGraphicsItem(); parent;
             parent = parent->parentGraphicsItem()) {
            // The first test catches a loop through the item itself. The step count ends a walk
            // that runs into a loop further up, which would never come back to this item.
            if (parent == items[i] || ++steps > items.size())
                return QStringLiteral("item %0 is its own ancestor").arg(items[i]->getId());
            // An ancestor that is not in the list gets the position items.size(), which is never
            // below i, so it is reported as well.
            if (position.value(parent, items.size()) >= i)
                return QStringLiteral("item %0 listed before its ancestor").arg(items[i]->getId());
        }
    }
    return QString();
}

// Only image rows with an items row count. A NULL image, or a text that is no number, reads as 0
// and is not refused.
bool hasRefusedImage(QSqlDatabase& db)
{
    QSqlQuery query(db);
    query.exec(QStringLiteral("SELECT items_images.image FROM items_images INNER JOIN items ON items.id = items_images.id"));
    while (query.next()) {
        if (query.value(0).toLongLong() < 0)
            return true;
    }
    return false;
}

void deleteLoadedItems(const QList<GraphicsItem*>& items)
{
    // The top-level items are collected before the first delete. Deleting a parent also deletes
    // its children, and asking one of those for its parent afterwards would read freed memory.
    QList<GraphicsItem*> topLevel;
    for (GraphicsItem* item : items) {
        if (!item->parentGraphicsItem())
            topLevel.append(item);
    }
    qDeleteAll(topLevel);
}
