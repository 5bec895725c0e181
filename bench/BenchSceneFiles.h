#pragma once

// Large scene files for the benchmarks of reading and opening them.
#include "storage/SceneSerializerSqlite.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

constexpr qint64 blockSize = 4 * 1024 * 1024;
constexpr qint64 targetSize = qint64(2) * 1024 * 1024 * 1024;

inline QByteArray randomBlock(qint64 size)
{
    QByteArray block(size, Qt::Uninitialized);
    QRandomGenerator generator(42);
    generator.fillRange(reinterpret_cast<quint32*>(block.data()), size / 4);
    return block;
}

// A scene database with one item and images of random bytes, written without a journal.
inline bool makeSceneDatabase(SceneSerializerSqlite& serializer, const QString& path, int images, qint64 imageSize)
{
    QFile(path).open(QIODevice::WriteOnly);
    if (serializer.migrate(path).hasError())
        return false;
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        ok = ok && query.exec(QStringLiteral("PRAGMA journal_mode = OFF"));
        ok = ok && query.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        ok = ok && query.exec(QStringLiteral("INSERT INTO items (id, name) VALUES (1, 'bench')"));
        ok = ok && query.exec(QStringLiteral("INSERT INTO metadata (id, application_version) VALUES (1, '2.1.0')"));
        ok = ok && query.exec(QStringLiteral("BEGIN"));
        const QByteArray block = randomBlock(imageSize);
        query.prepare(QStringLiteral("INSERT INTO images (id, data) VALUES (?, ?)"));
        for (int i = 0; ok && i < images; ++i) {
            query.bindValue(0, i + 1);
            query.bindValue(1, block);
            ok = query.exec();
        }
        ok = ok && query.exec(QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return ok;
}

// The time md5sum takes over the file, in milliseconds.
inline double md5sumMs(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(QStringLiteral("md5sum"), { path });
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

