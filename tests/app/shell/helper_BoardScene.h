/*
 * Writes an SQLite scene file from a flat list of rows. The serializer first creates the tables in
 * an emptied file and is closed again; a second connection then inserts the scene's metadata,
 * eight small pictures and the items directly, in one transaction. Each item gets a row in items
 * and one with the same id in the group or picture table. The first failing step skips the rest
 * and makes the result false.
 */
#pragma once

// Scene files of groups and pictures written row by row, for the tests and benchmarks of opening
// large and deep boards.
#include "scene/BigRational.h"
#include "storage/SceneSerializerSqlite.h"
#include "storage/VariantCodec.h"
#include "transfer/LocalServer.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThreadPool>
#include <QTransform>

#include <optional>
#include <vector>

struct BoardRow
{
    // Counts from 1 like the rows, so rows[0] is parent 1; the caller has to pass a number that
    // exists.
    int parent = 0; // 0: top level
    bool picture = false;
    QTransform place;
    // The row's number when not set.
    std::optional<double> z;
};

// A scene file of groups and pictures; row i (from 1) is rows[i - 1]. Pictures show one of a few
// small PNGs.
inline bool writeBoardScene(const QString& path, const std::vector<BoardRow>& rows)
{
    {
        QThreadPool pool;
        LocalServer server(pool);
        SceneSerializerSqlite serializer(server);
        // Opening for writing empties an existing file; the temporary closes it again at the end
        // of the statement.
        QFile(path).open(QIODevice::WriteOnly);
        if (serializer.migrate(path).hasError())
            return false;
    }
    // The name is fixed, so two calls must not run at the same time.
    const QString connection = QStringLiteral("board scene");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        // The journal mode cannot change inside a transaction, so it is set first.
        ok = ok && query.exec(QStringLiteral("PRAGMA journal_mode = OFF")) && query.exec(QStringLiteral("BEGIN"));
        query.prepare(QStringLiteral("INSERT INTO metadata (id, application_version, scene_rect) VALUES (0, '2.1.0', ?)"));
        query.bindValue(0, variantToString(QVariant(QRectF(0, 0, 4000, 4000))));
        ok = ok && query.exec();
        constexpr int pictures = 8;
        query.prepare(QStringLiteral("INSERT INTO images (id, source, format, source_type, data, width, height) "
                                     "VALUES (?, ?, 'PNG', 1, ?, 64, 48)"));
        for (int i = 1; ok && i <= pictures; ++i) {
            QImage image(64, 48, QImage::Format_RGB32);
            // Hues run from 40 to 320, within the valid range of 0 to 359.
            image.fill(QColor::fromHsv(i * 40, 160, 220));
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            query.bindValue(0, i);
            query.bindValue(1, QStringLiteral("/pictures/%1.png").arg(i));
            query.bindValue(2, bytes);
            ok = query.exec();
        }
        QSqlQuery items(db);
        QSqlQuery groups(db);
        QSqlQuery images(db);
        ok = ok
            && items.prepare(QStringLiteral(
                "INSERT INTO items (id, name, transform, sort_order, z, parent) VALUES (?, ?, ?, ?, ?, ?)"))
            && groups.prepare(QStringLiteral("INSERT INTO items_groups (id) VALUES (?)"))
            && images.prepare(QStringLiteral(
                "INSERT INTO items_images (id, image, image_transform, flags) VALUES (?, ?, 'invalid', 0)"));
        for (int i = 1; ok && i <= int(rows.size()); ++i) {
            const BoardRow& row = rows[size_t(i - 1)];
            items.bindValue(0, i);
            items.bindValue(1, QStringLiteral("item %1").arg(i));
            items.bindValue(2, variantToString(QVariant(row.place)));
            items.bindValue(3, variantToString(QVariant::fromValue(BigRational(i))));
            items.bindValue(4, row.z.value_or(double(i)));
            // The file marks top level with -1, not 0.
            items.bindValue(5, row.parent > 0 ? row.parent : -1);
            ok = items.exec();
            QSqlQuery& kind = row.picture ? images : groups;
            kind.bindValue(0, i);
            // The remainder keeps the id within 1 to 8: row 7 shows picture 8, row 8 picture 1.
            if (row.picture)
                kind.bindValue(1, 1 + i % pictures);
            ok = ok && kind.exec();
        }
        ok = ok && query.exec(QStringLiteral("COMMIT"));
        db.close();
    }
    // Must follow the block above: Qt requires the connection's database and query objects to be
    // gone by now.
    QSqlDatabase::removeDatabase(connection);
    return ok;
}
