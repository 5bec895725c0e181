// File bytes read in place as a saved board (SceneFileVfs), as the open of a large board reads the
// user's file: its header read for where the database's head lies, the database opened where it
// lies through the URI the open makes (the head in place when the header names none), every row
// of every table read, pictures among them. What it must hold: nothing is ever written, neither to
// the file nor beside it, also when a write is asked; no read reaches past the size the file had
// when it was opened (the sanitizers of a fuzz build see to that).
//
// Seeds, tiny saved boards written by the program's own serializer and header writer:
// BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_scenefilevfs, then ./fuzz_scenefilevfs corpus -timeout=10

#include "helper_FuzzSupport.h"
#include "helper_StorageTest.h"

#include "files/SaveFileLoader.h"
#include "storage/SceneFileVfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// A board of the serializer's own schema holding the statements' rows, in pages of 512 bytes so
// that it stays small, turned into the saved form: the header first, the database's head at the end.
QByteArray savedBoard(const QByteArray& statements)
{
    DiskFixture fixture;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("board.brw"));
    const QByteArray copy = "VACUUM INTO '" + QFile::encodeName(path) + "';";
    if (!rawExec(fixture.serializer->tempDbPath(), copy)
        || !rawExec(path, "PRAGMA journal_mode = DELETE; PRAGMA page_size = 512; VACUUM; " + statements))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !sceneHeaderLoader().moveDatabaseHeadBehindHeader(&file, "none").isOk())
        return {};
    file.close();
    return fileBytes(path);
}

QList<QByteArray> seeds()
{
    return {
        savedBoard(""),
        savedBoard("INSERT INTO items(id, name) VALUES (1, 'one'), (2, 'two');"),
    };
}

// Every value of every row of every table, and of the schema itself.
void readAllRows(QSqlDatabase& db)
{
    QSqlQuery tables(db);
    if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'")))
        return;
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    names << QStringLiteral("sqlite_schema");
    for (const QString& name : names) {
        QSqlQuery rows(db);
        rows.setForwardOnly(true);
        if (!rows.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")))))
            continue;
        while (rows.next()) {
            for (int i = 0; i < rows.record().count(); ++i)
                rows.value(i);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzTarget(argc, argv, seeds);
    sceneHeaderLoader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzzInputFile(QStringLiteral("board.brw"), data, size);
    if (path.isEmpty())
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString uri;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        const SaveFileLoader::SaveMetadata header = sceneHeaderLoader().readMetadata(&file, SaveFileLoader::ChecksumLater);
        uri = SaveFileLoader::canRestoreDatabaseHead(header)
            ? SceneFileVfs::uri(path, header.tableOffset, header.headerEnd, header.fileSize)
            : SceneFileVfs::uri(path, 0, 0, qint64(size));
    }
    const QString connection = QStringLiteral("fuzz_scenefilevfs");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(uri);
        if (db.open()) {
            QSqlQuery check(db);
            check.exec(QStringLiteral("PRAGMA quick_check"));
            while (check.next()) {
            }
            readAllRows(db);
            QSqlQuery write(db);
            if (write.exec(QStringLiteral("CREATE TABLE fuzz_written(a)")))
                std::abort();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // The file as it came, alone in its folder.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != bytes)
        std::abort();
    if (QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden | QDir::System)
        != QStringList({ QStringLiteral("board.brw") }))
        std::abort();
    return 0;
}
