/*
 * Rebuilds what can still be read of a damaged SQLite file into a new database, parsing the
 * source's pages itself and writing the output through SQLite. The first step() checks the header,
 * opens the output and makes tables from the schema on page 1; later steps read a batch of pages
 * each. Batches first walk every kept table's tree from its root, then scan the pages still
 * unvisited and put their rows into the lost-and-found table. The visited marks, shared by these
 * passes, keep a page from being used twice and end loops. finish() closes and syncs the output.
 */
#include "storage/SqliteSalvage.h"

#include "platform/FileLayer.h"
#include "storage/LongPathVfs.h"
#include "storage/SceneDatabase.h"
#include "storage/StatementGuard.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QStringList>
#include <sqlite3.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Bytes of pages read per step, overflow pages included; one transaction on the output each.
// Large enough that commits do not dominate, small enough that a step stays short.
constexpr qint64 bytesPerStep = 4194304;
// SQLite refuses tables with more columns than this; longer records are cut.
constexpr int maxFields = 1990;

// The file format stores its integers big-endian. The caller makes sure that all the bytes lie
// within the buffer.
quint32 readU32(const uchar* p) { return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3]; }
quint16 readU16(const uchar* p) { return quint16((p[0] << 8) | p[1]); }

// Reads a varint from [pos, end); false when it runs past the end.
bool readVarint(const uchar* data, qint64 end, qint64& pos, quint64& value)
{
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (pos >= end)
            return false;
        const uchar byte = data[pos++];
        // Eight bytes give 7 bits each and the ninth all of its 8, which makes 64. A shorter value
        // ends at the first byte whose top bit is clear: 0x81 0x00 gives 1, then (1 << 7) | 0 =
        // 128.
        if (i == 8) {
            value = (value << 8) | byte;
            return true;
        }
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            return true;
    }
    return true;
}

QByteArray quoted(const QByteArray& name)
{
    QByteArray escaped = name;
    // Names come from the damaged file and may hold quotes themselves. Doubling them keeps the
    // whole name one identifier in the SQL built from it.
    escaped.replace('"', "\"\"");
    return '"' + escaped + '"';
}

} // namespace

struct SqliteSalvage::Private
{
    struct Field
    {
        enum Type { Null, Integer, Float, Text, Blob } type = Null;
        qint64 integer = 0;
        double real = 0;
        // Points into the record's payload, which outlives the row's use.
        QByteArray bytes;
    };

    // A table of the output that is being filled. integerKey is the index of the column that
    // stands for the rowid, or -1. The insert statement is owned: closeOutput() finalizes it, or
    // readSchema() when the table is not kept.
    struct Table
    {
        QByteArray name;
        quint32 root = 0;
        int columns = 0;
        int integerKey = -1;
        sqlite3_stmt* insert = nullptr;
    };

    QString sourcePath;
    QString outputPath;
    QByteArray lostName = "lost_and_found";
    bool keepRowIds = false;
    bool corruptFreelist = false;

    QFile file;
    sqlite3* out = nullptr;
    int code = SQLITE_OK;
    QString message;
    bool started = false;
    bool done = false;

    qint64 pageSize = 0;
    qint64 usable = 0;
    qint64 pages = 0;
    int encoding = 1;
    // Indexed by page number, hence one entry more than there are pages; 0 is no page. Range
    // checks must come before a lookup, since page numbers read from the file can be anything.
    std::vector<bool> visited;
    // Pages left in this step's budget.
    qint64 budget = 0;
    // The page being read, and the one an overflow chain is read through.
    QByteArray pageBuffer;
    QByteArray overflowBuffer;

    QList<Table> tables;
    int tableIndex = 0;
    // Pages of the current tree still to be read. It lives on between steps, so that a tree too
    // large for one batch goes on in the next.
    std::vector<quint32> stack;
    // The lost-page scan starts at 2, as page 1 is the root of the schema tree.
    quint32 lostPage = 2;
    // Columns the lost-and-found table has so far; 0 until the first lost row creates it.
    int lostColumns = 0;
    QHash<int, sqlite3_stmt*> lostInserts;

    ~Private()
    {
        closeOutput();
    }

    void closeOutput()
    {
        // SQLite refuses to close a connection that still has statements, so they are finalized
        // first. Clearing them and out makes a second call do nothing, as happens when the
        // destructor runs after finish().
        for (Table& table : tables) {
            sqlite3_finalize(table.insert);
            table.insert = nullptr;
        }
        for (sqlite3_stmt* statement : std::as_const(lostInserts))
            sqlite3_finalize(statement);
        lostInserts.clear();
        if (out) {
            // Batches commit their own transactions; with none open this fails without effect.
            sqlite3_exec(out, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(out);
            out = nullptr;
            QFile written(outputPath);
            if (written.open(QIODevice::ReadOnly))
                FileLayer::system()->syncFile(written.handle());
        }
    }

    void fail(int errorCode, const QString& text)
    {
        code = errorCode;
        message = text;
    }

    // Reads the page into the buffer, zero-padded when the file ends inside it; false when out
    // of range. The buffer is reused, so that a page costs no allocation.
    bool readPage(quint32 pgno, QByteArray& page)
    {
        if (pgno < 1 || qint64(pgno) > pages)
            return false;
        page.resize(pageSize);
        if (!file.seek((qint64(pgno) - 1) * pageSize))
            return false;
        // A failed read returns -1 and is taken as 0 bytes: the page becomes all zeros, which
        // decodePage() passes over because its type is then 0.
        const qint64 got = std::max<qint64>(file.read(page.data(), pageSize), 0);
        if (got < pageSize)
            std::memset(page.data() + got, 0, size_t(pageSize - got));
        return true;
    }

    bool exec(const QByteArray& sql)
    {
        return sqlite3_exec(out, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    bool begin()
    {
        started = true;
        file.setFileName(sourcePath);
        // Pages are read whole into buffers of our own: a buffer of QFile's would copy them twice.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            fail(SQLITE_CANTOPEN, QStringLiteral("unable to open database file"));
            return false;
        }
        const QByteArray header = file.read(100);
        const auto* h = reinterpret_cast<const uchar*>(header.constData());
        // The 16 bytes compared include the terminating zero, which is part of the signature. The
        // size test guards the reads through h below, which reach byte 59.
        if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3", 16))) {
            fail(SQLITE_NOTADB, QStringLiteral("file is not a database"));
            return false;
        }
        pageSize = readU16(h + 16);
        // 65536 does not fit the 16-bit field, so the format writes it as 1.
        if (pageSize == 1)
            pageSize = 65536;
        const qint64 reserved = h[20];
        // A power of two shares no bit with the number below it, as 4096 & 4095 = 0. The floor of
        // 480 usable bytes also keeps the cell arithmetic in decodePage() positive.
        if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) || pageSize - reserved < 480) {
            fail(SQLITE_NOTADB, QStringLiteral("file is not a database"));
            return false;
        }
        usable = pageSize - reserved;
        encoding = int(readU32(h + 56));
        // Rounded up so that a cut last page is read as well: 10000 bytes in pages of 4096 make 3
        // pages, and readPage() pads the third.
        pages = (file.size() + pageSize - 1) / pageSize;
        // The cap lets the 32-bit lostPage step past the last page and end the scan; without room
        // for that it would wrap to 0.
        pages = std::min<qint64>(pages, 0xFFFFFFFELL);
        visited.assign(size_t(pages) + 1, false);

        LongPathVfs::install();
        if (sqlite3_open_v2(QFile::encodeName(outputPath).constData(), &out,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK) {
            fail(sqlite3_errcode(out), QString::fromUtf8(sqlite3_errmsg(out)));
            return false;
        }
        // The tables made here come from the damaged file's own statements.
        if (StatementGuard::protect(out).isValid()) {
            fail(SQLITE_CANTOPEN, QStringLiteral("unable to open the output database safely"));
            return false;
        }
        // The output is new and worthless until the salvage ends, so its commits need not wait
        // for the disk; closing it syncs the file once (a commit per step would wait each time).
        exec("PRAGMA synchronous=OFF");
        // Free pages are marked as visited so that deleted rows in them do not come back as lost
        // ones. A freelist said to be corrupt might name pages in use, so it is then ignored and
        // free pages are scanned like others. This must come before readSchema(), which already
        // heeds the marks.
        if (!corruptFreelist)
            markFreelist(readU32(h + 32));
        readSchema();
        stack.clear();
        return true;
    }

    void markFreelist(quint32 trunk)
    {
        // A trunk page holds the number of the next trunk, a leaf count and the leaf numbers. A
        // damaged chain may loop or leave the file: the visited marks and the range test end it.
        for (qint64 guard = 0; trunk && guard < pages && qint64(trunk) <= pages && !visited[trunk]; ++guard) {
            visited[trunk] = true;
            if (!readPage(trunk, pageBuffer))
                return;
            const auto* p = reinterpret_cast<const uchar*>(pageBuffer.constData());
            // The count is believed only as far as the page can hold it: with 4096 usable bytes,
            // (4096 - 8) / 4 = 1022 leaves.
            const qint64 leaves = std::min<qint64>(readU32(p + 4), (usable - 8) / 4);
            for (qint64 i = 0; i < leaves; ++i) {
                const quint32 leaf = readU32(p + 8 + 4 * i);
                if (leaf >= 1 && qint64(leaf) <= pages)
                    visited[leaf] = true;
            }
            trunk = readU32(p);
        }
    }

    // Decodes the cells of one table page: children go onto the stack, rows to the callback.
    template <typename RowFn>
    void decodePage(quint32 pgno, const QByteArray& page, bool followChildren, RowFn onRow)
    {
        const auto* p = reinterpret_cast<const uchar*>(page.constData());
        // On page 1 the 100-byte file header comes before the page header, yet cell offsets still
        // count from the start of the page. Type 5 is an interior table page and 13 a table leaf;
        // index pages are passed over.
        const qint64 hdr = pgno == 1 ? 100 : 0;
        const uchar type = p[hdr];
        if (type != 5 && type != 13)
            return;
        const qint64 headerSize = type == 5 ? 12 : 8;
        const qint64 cells = readU16(p + hdr + 3);
        const qint64 pointers = hdr + headerSize;
        if (pointers + 2 * cells > usable)
            return;
        if (type == 5) {
            if (!followChildren)
                return;
            for (qint64 i = 0; i <= cells; ++i) {
                // An interior page with n cells has n + 1 children: each cell starts with a
                // child's page number, and the last child stands at byte 8 of the page header.
                const qint64 cell = i < cells ? readU16(p + pointers + 2 * i) : hdr + 8;
                if (cell + 4 > usable)
                    continue;
                const quint32 child = readU32(p + cell);
                if (child >= 1 && qint64(child) <= pages && !visited[child])
                    stack.push_back(child);
            }
            return;
        }
        for (qint64 i = 0; i < cells; ++i) {
            qint64 pos = readU16(p + pointers + 2 * i);
            // A cell cannot start inside the page header or the pointer array. A damaged pointer
            // costs its own cell, not the page.
            if (pos < pointers + 2 * cells || pos >= usable)
                continue;
            quint64 payloadSize = 0;
            quint64 rowid = 0;
            if (!readVarint(p, usable, pos, payloadSize) || !readVarint(p, usable, pos, rowid))
                continue;
            // A payload can never be larger than the pages that could hold it.
            if (payloadSize > quint64(pages) * quint64(usable))
                continue;
            const qint64 total = qint64(payloadSize);
            const qint64 maxLocal = usable - 35;
            qint64 local = total;
            // A payload too long for the page keeps its first part here and the rest in overflow
            // pages, sized so that those are filled where possible. With 4096 usable bytes
            // maxLocal is 4061 and minLocal 489: a total of 5000 keeps 489 + 4511 % 4092 = 908
            // bytes and leaves 4092, one full overflow page. A total of 4062 would give 4062
            // again, so 489 is used.
            if (total > maxLocal) {
                const qint64 minLocal = ((usable - 12) * 32 / 255) - 23;
                local = minLocal + (total - minLocal) % (usable - 4);
                if (local > maxLocal)
                    local = minLocal;
            }
            // The local part must lie within the page, and so must the 4-byte number of the first
            // overflow page that follows it.
            if (pos + local > usable || (local < total && pos + local + 4 > usable))
                continue;
            QByteArray payload;
            payload.append(reinterpret_cast<const char*>(p + pos), local);
            if (local < total)
                readOverflow(readU32(p + pos + local), total - local, payload);
            onRow(qint64(rowid), decodeRecord(payload));
        }
    }

    // Appends the rest of a payload from its overflow pages, each a 4-byte next page number
    // followed by data. It needs a buffer of its own because decodePage() is still walking the
    // cells in pageBuffer. A broken chain ends early and leaves the payload short, which
    // decodeRecord() copes with.
    void readOverflow(quint32 next, qint64 remaining, QByteArray& payload)
    {
        for (qint64 hops = 0; remaining > 0 && hops < pages; ++hops) {
            if (next < 1 || qint64(next) > pages || visited[next])
                return;
            visited[next] = true;
            // A chain is followed regardless of the budget, which may fall below zero; the loops
            // in work() therefore test for more than 0.
            --budget;
            if (!readPage(next, overflowBuffer))
                return;
            const qint64 take = std::min<qint64>(remaining, usable - 4);
            payload.append(overflowBuffer.constData() + 4, take);
            remaining -= take;
            next = readU32(reinterpret_cast<const uchar*>(overflowBuffer.constData()));
        }
    }

    // Splits a record into its fields: a header with its own length and one serial type per field,
    // then the values in the same order. The texts and blobs returned point into the payload, so
    // the caller must keep it alive while it uses them.
    QList<Field> decodeRecord(const QByteArray& payload)
    {
        QList<Field> fields;
        const auto* p = reinterpret_cast<const uchar*>(payload.constData());
        const qint64 size = payload.size();
        qint64 pos = 0;
        quint64 headerSize = 0;
        // The header length counts its own bytes, so a value below pos is damage. The empty list
        // has no fields to offer, and lost rows like this are not inserted.
        if (!readVarint(p, size, pos, headerSize) || headerSize < quint64(pos) || headerSize > quint64(size))
            return fields;
        qint64 data = qint64(headerSize);
        while (pos < qint64(headerSize) && fields.size() < maxFields) {
            quint64 serial = 0;
            if (!readVarint(p, qint64(headerSize), pos, serial))
                break;
            Field field;
            qint64 length = 0;
            switch (serial) {
            case 0: break;
            case 1: case 2: case 3: case 4: length = qint64(serial); break;
            case 5: length = 6; break;
            case 6: case 7: length = 8; break;
            // Types 8 and 9 are the integers 0 and 1 themselves, with no bytes stored.
            case 8: case 9: field.type = Field::Integer; field.integer = qint64(serial) - 8; break;
            case 10: case 11: return fields;
            // From 12 on, even types are blobs and odd ones texts: type 23 is a text of (23 - 12)
            // / 2 = 5 bytes.
            default: length = qint64((serial - 12) / 2); break;
            }
            // The value runs past the end of a cut payload. A null takes its place and the fields
            // after it are given up.
            if (length > size - data) {
                fields.append(Field());
                break;
            }
            const uchar* v = p + data;
            if (serial >= 1 && serial <= 7) {
                // Integers are big-endian two's complement: starting from all ones when the top
                // bit is set extends the sign, so the single byte 0xFE becomes -2. Type 7 is a
                // double, whose eight bytes are taken as they are.
                quint64 raw = (v[0] & 0x80) && serial != 7 ? ~quint64(0) : 0;
                for (qint64 b = 0; b < length; ++b)
                    raw = (raw << 8) | v[b];
                if (serial == 7) {
                    field.type = Field::Float;
                    memcpy(&field.real, &raw, sizeof(double));
                } else {
                    field.type = Field::Integer;
                    field.integer = qint64(raw);
                }
            } else if (serial >= 12) {
                field.type = serial % 2 ? Field::Text : Field::Blob;
                field.bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(v), length);
            }
            data += length;
            fields.append(field);
        }
        return fields;
    }

    void bind(sqlite3_stmt* statement, int index, const Field& field)
    {
        switch (field.type) {
        case Field::Null: sqlite3_bind_null(statement, index); break;
        case Field::Integer: sqlite3_bind_int64(statement, index, field.integer); break;
        case Field::Float: sqlite3_bind_double(statement, index, field.real); break;
        // The row is inserted before its payload goes, and the bindings are cleared right after.
        case Field::Blob: sqlite3_bind_blob64(statement, index, field.bytes.constData(), field.bytes.size(), SQLITE_STATIC); break;
        case Field::Text:
            // Encodings 2 and 3 are little- and big-endian UTF-16; the latter is swapped in a
            // copy. That copy ends with this block, so SQLite must take its own
            // (SQLITE_TRANSIENT). An odd last byte is dropped, as it is only half a code unit.
            if (encoding == 2 || encoding == 3) {
                QByteArray text = field.bytes;
                if (encoding == 3)
                    for (qsizetype i = 0; i + 1 < text.size(); i += 2)
                        std::swap(text[i], text[i + 1]);
                sqlite3_bind_text16(statement, index, text.constData(), int(text.size() & ~qsizetype(1)), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_text64(statement, index, field.bytes.constData(), field.bytes.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
            break;
        }
    }

    QByteArray textOf(const Field& field) const
    {
        // A field of another type gives an empty text, which readSchema() takes as a missing name
        // or statement.
        if (field.type != Field::Text)
            return {};
        if (encoding == 2) {
            // A copy, so that the code units are aligned.
            const QByteArray aligned(field.bytes.constData(), field.bytes.size());
            return QString::fromUtf16(reinterpret_cast<const char16_t*>(aligned.constData()), aligned.size() / 2).toUtf8();
        }
        if (encoding == 3) {
            QByteArray swapped = field.bytes;
            for (qsizetype i = 0; i + 1 < swapped.size(); i += 2)
                std::swap(swapped[i], swapped[i + 1]);
            return QString::fromUtf16(reinterpret_cast<const char16_t*>(swapped.constData()), swapped.size() / 2).toUtf8();
        }
        // A copy: the field's bytes go with the payload.
        return QByteArray(field.bytes.constData(), field.bytes.size());
    }

    void readColumns(Table& table)
    {
        table.columns = 0;
        table.integerKey = -1;
        sqlite3_stmt* info = nullptr;
        int keys = 0;
        const QByteArray pragma = "PRAGMA table_info(" + quoted(table.name) + ')';
        if (sqlite3_prepare_v2(out, pragma.constData(), -1, &info, nullptr) == SQLITE_OK) {
            while (sqlite3_step(info) == SQLITE_ROW) {
                const QByteArray type = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(info, 2))).toUpper();
                // Column 5 of table_info is the column's place in the primary key, 0 for columns
                // outside it; column 2 is the declared type.
                if (sqlite3_column_int(info, 5) > 0) {
                    ++keys;
                    if (type == "INTEGER")
                        table.integerKey = table.columns;
                }
                ++table.columns;
            }
        }
        sqlite3_finalize(info);
        // The rowid is stood for by a key of one INTEGER column only. With PRIMARY KEY(a, b) keys
        // is 2, and both values are in the record like others.
        if (keys != 1)
            table.integerKey = -1;
    }

    // Creates the output table from the file's own statement when it is one plain CREATE TABLE
    // whose columns compute nothing (the output becomes a scene database, which must have no such
    // column), else from the bare column count.
    bool createTable(Table& table, const QByteArray& sql, int fieldCount)
    {
        bool created = false;
        // The simplified copy serves the test alone, so that odd spacing or case does not matter;
        // the statement run is the file's own text.
        const QByteArray simplified = sql.simplified().toUpper();
        if (simplified.startsWith("CREATE TABLE ") && !simplified.contains(" AS SELECT")) {
            sqlite3_stmt* statement = nullptr;
            const char* tail = nullptr;
            // Anything left in tail would be a second statement, so the text is then not run at
            // all.
            if (sqlite3_prepare_v2(out, sql.constData(), int(sql.size()), &statement, &tail) == SQLITE_OK && statement
                && QByteArray(tail).trimmed().isEmpty())
                created = sqlite3_step(statement) == SQLITE_DONE;
            sqlite3_finalize(statement);
            if (created && StatementGuard::protect(out).isValid()) {
                exec("DROP TABLE " + quoted(table.name));
                created = false;
            }
        }
        // The columns are read back from the output. If the statement made a table of another
        // name, none are found here and the bare columns c0, c1 and so on are used.
        readColumns(table);
        if (!created || table.columns == 0) {
            QByteArrayList columns;
            for (int i = 0; i < fieldCount; ++i)
                columns.append("c" + QByteArray::number(i));
            if (!exec("CREATE TABLE " + quoted(table.name) + '(' + columns.join(',') + ')'))
                return false;
            readColumns(table);
        }
        if (table.columns == 0)
            return false;
        QByteArrayList marks(table.columns, "?");
        return sqlite3_prepare_v2(out, QByteArray("INSERT INTO " + quoted(table.name) + " VALUES(" + marks.join(',') + ')').constData(),
                                  -1, &table.insert, nullptr)
            == SQLITE_OK;
    }

    void readSchema()
    {
        struct Entry { QByteArray name; quint32 root; QByteArray sql; int fields; };
        QList<Entry> entries;
        // Page 1 is the root of the schema tree. The walk is the same as for a table, but it runs
        // to its end within one step.
        stack.assign(1, 1);
        while (!stack.empty()) {
            const quint32 pgno = stack.back();
            stack.pop_back();
            if (visited[pgno])
                continue;
            visited[pgno] = true;
            if (!readPage(pgno, pageBuffer))
                continue;
            decodePage(pgno, pageBuffer, true, [&](qint64, const QList<Field>& row) {
                // A schema row holds type, name, table name, root page and SQL text, in this
                // order. Views, indexes and triggers fail the type test.
                if (row.size() < 5 || textOf(row[0]) != "table" || row[3].type != Field::Integer)
                    return;
                const QByteArray name = textOf(row[1]);
                if (name.isEmpty() || name.toLower().startsWith("sqlite_") || name == lostName)
                    return;
                entries.append({ name, quint32(row[3].integer), textOf(row[4]), 0 });
            });
        }
        exec("BEGIN");
        for (const Entry& entry : std::as_const(entries)) {
            // The first entry of a name wins. The pages of a table that is not kept stay
            // unvisited, so the lost-page scan still finds its rows.
            if (std::any_of(tables.cbegin(), tables.cend(), [&](const Table& t) { return t.name == entry.name; }))
                continue;
            Table table;
            table.name = entry.name;
            table.root = entry.root;
            if (createTable(table, entry.sql, 64))
                tables.append(table);
            else
                sqlite3_finalize(table.insert);
        }
        if (tables.isEmpty()) {
            // The schema page is lost: make the scene's own tables so that the rows found in
            // lost-and-found have somewhere to go once the caller sorts them out.
            const SceneSchema& schema = sceneSchema();
            // These tables are not added to the list, so work() goes straight to the lost-page
            // scan.
            for (auto it = schema.cbegin(); it != schema.cend(); ++it) {
                QStringList columns;
                for (auto column = it.value().cbegin(); column != it.value().cend(); ++column) {
                    if (!isMemoryOnlyColumn(column.key()))
                        columns.append(quoteSqlIdentifier(column.key()) + QLatin1Char(' ') + column.value());
                }
                exec(QStringLiteral("CREATE TABLE %0(%1)").arg(quoteSqlIdentifier(it.key()), columns.join(QLatin1Char(',')))
                         .toUtf8());
            }
        }
        exec("COMMIT");
    }

    void insertRow(Table& table, qint64 rowid, const QList<Field>& row)
    {
        if (!table.insert)
            return;
        sqlite3_reset(table.insert);
        sqlite3_clear_bindings(table.insert);
        // Fields beyond the table's columns are cut, and columns beyond the record's fields stay
        // null because the bindings were cleared.
        for (int i = 0; i < table.columns && i < row.size(); ++i)
            bind(table.insert, i + 1, row[i]);
        // SQLite stores null in the record for a column that stands for the rowid, so the key is
        // put back from the cell's rowid. This must follow the loop, which has just bound that
        // null.
        if (table.integerKey >= 0)
            sqlite3_bind_int64(table.insert, table.integerKey + 1, rowid);
        sqlite3_step(table.insert);
        sqlite3_reset(table.insert);
        sqlite3_clear_bindings(table.insert);
    }

    void insertLost(quint32 pgno, qint64 rowid, const QList<Field>& row)
    {
        const int n = int(row.size());
        if (lostColumns == 0) {
            if (!exec("CREATE TABLE " + quoted(lostName) + "(rootpgno INTEGER, pgno INTEGER, nfield INTEGER, id INTEGER)"))
                return;
            lostColumns = 4;
        }
        // The table grows to the widest row met so far. A first row of 3 fields takes lostColumns
        // from 4 to 7 and adds c0, c1 and c2; a later row of 2 adds nothing.
        while (lostColumns < n + 4) {
            if (!exec("ALTER TABLE " + quoted(lostName) + " ADD COLUMN c" + QByteArray::number(lostColumns - 4)))
                return;
            ++lostColumns;
        }
        // One statement is kept for each field count; a count not met before gets a null entry,
        // prepared below. Columns added later do not spoil it, as SQLite prepares such statements
        // again after a schema change.
        sqlite3_stmt*& statement = lostInserts[n];
        if (!statement) {
            QByteArrayList columns { "rootpgno", "pgno", "nfield", "id" };
            for (int i = 0; i < n; ++i)
                columns.append("c" + QByteArray::number(i));
            const QByteArrayList marks(n + 4, "?");
            sqlite3_prepare_v2(out, QByteArray("INSERT INTO " + quoted(lostName) + '(' + columns.join(',') + ") VALUES(" + marks.join(',') + ')').constData(),
                               -1, &statement, nullptr);
            if (!statement)
                return;
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        // The tree a lost page belonged to is unknown, so rootpgno stays null. The rowid goes into
        // id, from which the caller can restore an integer key that the record holds as null.
        sqlite3_bind_null(statement, 1);
        sqlite3_bind_int64(statement, 2, pgno);
        sqlite3_bind_int(statement, 3, n);
        sqlite3_bind_int64(statement, 4, rowid);
        for (int i = 0; i < n; ++i)
            bind(statement, i + 5, row[i]);
        sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }

    // One batch of pages; false when nothing was left to do.
    bool work()
    {
        if (tableIndex >= tables.size() && qint64(lostPage) > pages)
            return false;
        // The budget is counted in pages: 4096-byte pages give 1024 a step, 65536-byte pages 64.
        budget = bytesPerStep / pageSize;
        exec("BEGIN");
        while (budget > 0 && tableIndex < tables.size()) {
            Table& table = tables[tableIndex];
            // The root is pushed only when no walk is under way. A root that is out of range or
            // already visited leaves the stack empty, and the table is passed by below.
            if (stack.empty() && table.root >= 1 && qint64(table.root) <= pages && !visited[table.root]) {
                stack.push_back(table.root);
            }
            while (budget > 0 && !stack.empty()) {
                const quint32 pgno = stack.back();
                stack.pop_back();
                // Two parents in a damaged tree may name the same child before it is read, so the
                // mark is tested again here.
                if (visited[pgno])
                    continue;
                visited[pgno] = true;
                --budget;
                if (readPage(pgno, pageBuffer))
                    decodePage(pgno, pageBuffer, true,
                               [&](qint64 rowid, const QList<Field>& row) { insertRow(table, rowid, row); });
            }
            // With pages left on the stack the budget ran out: the index stays, and the next step
            // goes on with this table.
            if (stack.empty())
                ++tableIndex;
        }
        // Starts only after the last table, since until then an unvisited page may still belong to
        // one.
        while (budget > 0 && tableIndex >= tables.size() && qint64(lostPage) <= pages) {
            const quint32 pgno = lostPage++;
            if (visited[pgno])
                continue;
            --budget;
            // Only table leaves (type 13) hold rows. Interior pages are not followed, as the scan
            // comes to their children by number anyway.
            if (!readPage(pgno, pageBuffer) || uchar(pageBuffer.at(0)) != 13)
                continue;
            decodePage(pgno, pageBuffer, false, [&](qint64 rowid, const QList<Field>& row) {
                if (!row.isEmpty())
                    insertLost(pgno, rowid, row);
            });
        }
        exec("COMMIT");
        return true;
    }
};

SqliteSalvage::SqliteSalvage(const QString& sourcePath, const QString& outputPath)
    : d(std::make_unique<Private>())
{
    d->sourcePath = sourcePath;
    d->outputPath = outputPath;
}

SqliteSalvage::~SqliteSalvage() = default;

// The setters take effect only before the first step(), which reads the freelist and leaves out a
// source table of the lost-and-found name.
void SqliteSalvage::setLostAndFoundName(const QString& name) { d->lostName = name.toUtf8(); }
void SqliteSalvage::setKeepRowIds(bool keep) { d->keepRowIds = keep; }
void SqliteSalvage::setCorruptFreelist(bool corrupt) { d->corruptFreelist = corrupt; }

int SqliteSalvage::step()
{
    // An error from begin() stays and is returned by each later call, as SQLITE_DONE is once the
    // work has ended. The caller goes on while it gets SQLITE_OK.
    if (d->code != SQLITE_OK)
        return d->code;
    if (d->done)
        return SQLITE_DONE;
    if (!d->started)
        return d->begin() ? SQLITE_OK : d->code;
    if (!d->work()) {
        d->done = true;
        return SQLITE_DONE;
    }
    return SQLITE_OK;
}

int SqliteSalvage::errorCode() const { return d->code; }
QString SqliteSalvage::errorMessage() const { return d->message; }
qint64 SqliteSalvage::pageCount() const { return d->pages; }

// The output is complete only after this call. No batch may run afterwards, as the output
// connection is gone. The code returned is that of begin(), so a salvage ended early also gives
// SQLITE_OK.
int SqliteSalvage::finish()
{
    d->closeOutput();
    d->file.close();
    return d->code;
}
