#include "storage/SceneFileVfs.h"

#include "storage/LongPathVfs.h"
#include "storage/SceneDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

constexpr const char* vfsName = "brimlow-scene";

sqlite3_vfs* parentVfs = nullptr;

// The database file as seen through the mapping; the system's own file follows it in memory.
struct MappedFile
{
    sqlite3_file base;
    sqlite3_int64 headAt;
    sqlite3_int64 headSize;
    // Of the database, not of the file.
    sqlite3_int64 size;
    sqlite3_file* real;
};

MappedFile* mapped(sqlite3_file* file)
{
    return reinterpret_cast<MappedFile*>(file);
}

int mappedClose(sqlite3_file* file)
{
    sqlite3_file* real = mapped(file)->real;
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int mappedRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    MappedFile* self = mapped(file);
    auto* out = static_cast<char*>(buffer);
    sqlite3_int64 wanted = amount;
    // Past the database's end the bytes are zeros, as SQLite expects of a short read.
    const sqlite3_int64 available = std::max<sqlite3_int64>(0, std::min(wanted, self->size - offset));
    sqlite3_int64 done = 0;
    while (done < available) {
        const sqlite3_int64 at = offset + done;
        const bool inHead = at < self->headSize;
        const sqlite3_int64 part = inHead ? std::min(available - done, self->headSize - at) : available - done;
        const sqlite3_int64 from = inHead ? self->headAt + at : at;
        const int read = self->real->pMethods->xRead(self->real, out + done, int(part), from);
        // The file held these bytes when its size was taken: it has shrunk since. SQLite would
        // take the zeros of a short read for the database's own bytes.
        if (read == SQLITE_IOERR_SHORT_READ)
            return SQLITE_IOERR_READ;
        if (read != SQLITE_OK)
            return read;
        done += part;
    }
    if (available < wanted) {
        std::memset(out + available, 0, size_t(wanted - available));
        return SQLITE_IOERR_SHORT_READ;
    }
    return SQLITE_OK;
}

int mappedRefuseWrite(sqlite3_file*, const void*, int, sqlite3_int64)
{
    return SQLITE_READONLY;
}

int mappedRefuseTruncate(sqlite3_file*, sqlite3_int64)
{
    return SQLITE_READONLY;
}

int mappedSync(sqlite3_file*, int)
{
    return SQLITE_OK;
}

int mappedFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    *size = mapped(file)->size;
    return SQLITE_OK;
}

int mappedLock(sqlite3_file* file, int level)
{
    sqlite3_file* real = mapped(file)->real;
    return real->pMethods->xLock(real, level);
}

int mappedUnlock(sqlite3_file* file, int level)
{
    sqlite3_file* real = mapped(file)->real;
    return real->pMethods->xUnlock(real, level);
}

int mappedCheckReserved(sqlite3_file* file, int* reserved)
{
    sqlite3_file* real = mapped(file)->real;
    return real->pMethods->xCheckReservedLock(real, reserved);
}

int mappedFileControl(sqlite3_file* file, int operation, void* argument)
{
    sqlite3_file* real = mapped(file)->real;
    return real->pMethods->xFileControl(real, operation, argument);
}

int mappedSectorSize(sqlite3_file* file)
{
    sqlite3_file* real = mapped(file)->real;
    return real->pMethods->xSectorSize(real);
}

int mappedDeviceCharacteristics(sqlite3_file* file)
{
    sqlite3_file* real = mapped(file)->real;
    return real->pMethods->xDeviceCharacteristics(real) | SQLITE_IOCAP_IMMUTABLE;
}

// Version 1: no shared memory and no memory mapping, so that every byte comes through the mapping.
const sqlite3_io_methods mappedMethods = {
    1,
    mappedClose,
    mappedRead,
    mappedRefuseWrite,
    mappedRefuseTruncate,
    mappedSync,
    mappedFileSize,
    mappedLock,
    mappedUnlock,
    mappedCheckReserved,
    mappedFileControl,
    mappedSectorSize,
    mappedDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int mappedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    // Temporary files of the connection (a sort's spill, say) are the system's own.
    if (!(flags & SQLITE_OPEN_MAIN_DB) || !name)
        return parentVfs->xOpen(parentVfs, name, file, flags, outFlags);
    MappedFile* self = mapped(file);
    std::memset(self, 0, sizeof(MappedFile));
    self->real = reinterpret_cast<sqlite3_file*>(self + 1);
    self->headAt = sqlite3_uri_int64(name, "headat", 0);
    self->headSize = sqlite3_uri_int64(name, "headsize", 0);
    const sqlite3_int64 fileSize = sqlite3_uri_int64(name, "size", -1);
    if (self->headAt < 0 || self->headSize < 0 || fileSize < 0 || self->headSize > fileSize
        || self->headAt > fileSize - self->headSize)
        return SQLITE_CANTOPEN;
    self->size = fileSize - self->headSize;
    const int readOnly = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int opened = parentVfs->xOpen(parentVfs, name, self->real, readOnly, outFlags);
    if (opened != SQLITE_OK)
        return opened;
    if (outFlags)
        *outFlags = readOnly;
    self->base.pMethods = &mappedMethods;
    return SQLITE_OK;
}

void registerVfs()
{
    static sqlite3_vfs vfs;
    static std::once_flag once;
    std::call_once(once, [] {
        // Beneath the mapping lies the layer that opens files on long paths.
        LongPathVfs::install();
        parentVfs = sqlite3_vfs_find(nullptr);
        vfs = *parentVfs;
        vfs.pNext = nullptr;
        vfs.zName = vfsName;
        vfs.szOsFile = int(sizeof(MappedFile)) + parentVfs->szOsFile;
        vfs.xOpen = mappedOpen;
        sqlite3_vfs_register(&vfs, 0);
    });
}

} // namespace

QString SceneFileVfs::uri(const QString& path, qint64 headAt, qint64 headSize, qint64 size)
{
    registerVfs();
    return sqliteFileUri(path)
        + QStringLiteral("?vfs=%1&immutable=1&mode=ro&headat=%2&headsize=%3&size=%4")
              .arg(QLatin1String(vfsName))
              .arg(headAt)
              .arg(headSize)
              .arg(size);
}
