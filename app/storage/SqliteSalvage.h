#pragma once

#include <QString>
#include <memory>

// Rebuilds the tables of a damaged SQLite file into a new database by reading the file's b-tree
// pages itself, every read bounds-checked, so that a file SQLite refuses still gives back what
// its pages hold. Rows on table pages that no surviving b-tree reaches go into a lost-and-found
// table (rootpgno, pgno, nfield, id, c0, c1, ...). Work is done in batches: step() until it
// returns SQLITE_DONE (101), so that a caller can report progress and stop between batches.
class SqliteSalvage
{
public:
    SqliteSalvage(const QString& sourcePath, const QString& outputPath);
    ~SqliteSalvage();
    SqliteSalvage(const SqliteSalvage&) = delete;
    SqliteSalvage& operator=(const SqliteSalvage&) = delete;

    void setLostAndFoundName(const QString& name);
    // Whether tables without an integer primary key keep the row ids of the file.
    void setKeepRowIds(bool keep);
    // Whether the freelist is distrusted, so that free pages are searched for rows too.
    void setCorruptFreelist(bool corrupt);

    // SQLITE_OK (0) while work remains, SQLITE_DONE (101) when finished, else the error code.
    int step();
    int errorCode() const;
    QString errorMessage() const;
    // Closes the output database; returns the final error code.
    int finish();

    // The page count and pages processed so far, for progress reports.
    qint64 pageCount() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
