/*
 * Lets SQLite open databases whose paths exceed its name limit, through a file layer placed over
 * the system's. When a path is too long, fullPathname opens its folder and hands SQLite a short
 * name that goes through that descriptor under /proc. openFile recognises such a name and wraps
 * the system's file in a FolderFile, whose methods forward to the real one until folderClose
 * releases the descriptor. The set of folders, guarded by a mutex, links these steps. Install must
 * run before the databases that need it are opened.
 */
#include "storage/LongPathVfs.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Named, not anonymous: the library compiles its sources in batches, whose anonymous namespaces
// are shared.
namespace longPathLayer {

constexpr const char* vfsName = "brimlow-longpath";
constexpr const char folderPrefix[] = "/proc/self/fd/";
// SQLite opens a database only when its name leaves room for this many bytes after it.
constexpr size_t sideEndingRoom = 8;

// Set once in install, before the layer is registered, and only read afterwards.
sqlite3_vfs* systemVfs = nullptr;
// Kept per thread, so that a failure on one thread does not replace the error another is about to
// ask for.
thread_local int lastError = 0;

// The descriptors of folders given out in names and not yet released: a name is ours only while
// its descriptor is here, and the descriptor is closed only when no open file needs it.
std::mutex foldersMutex;
std::set<int> folders;

// Erasing and closing happen under one lock: once closed, the number can be given out again, and a
// late erase would then drop another folder's entry. A number not in the set is left open.
void releaseFolder(int fd)
{
    const std::lock_guard<std::mutex> lock(foldersMutex);
    if (folders.erase(fd) > 0)
        ::close(fd);
}

// The folder descriptor in a name this layer made, or -1.
int folderOf(const char* name)
{
    if (!name || std::strncmp(name, folderPrefix, sizeof(folderPrefix) - 1) != 0)
        return -1;
    int fd = 0;
    const char* at = name + sizeof(folderPrefix) - 1;
    if (*at < '0' || *at > '9')
        return -1;
    for (; *at >= '0' && *at <= '9'; ++at) {
        // Stops before the int overflows: the largest value let through, 214748363, becomes at
        // most 2147483639 with its next digit, just below INT_MAX.
        if (fd > (INT_MAX - 9) / 10)
            return -1;
        fd = fd * 10 + (*at - '0');
    }
    if (*at != '/')
        return -1;
    // A path of the right shape may also come from outside; only a descriptor in the set makes it
    // one of this layer's names.
    const std::lock_guard<std::mutex> lock(foldersMutex);
    return folders.count(fd) > 0 ? fd : -1;
}

int failWith(int error)
{
    lastError = error;
    return SQLITE_CANTOPEN;
}

std::string resolved(const std::string& path, int* error)
{
    // With a null buffer realpath allocates the result itself, so it has to be released with free.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    *error = real ? 0 : errno;
    return real ? std::string(real.get()) : std::string();
}

// The absolute path of the file with its links resolved, as SQLite's own layer makes it; a file
// not there yet is named in its folder's resolved path.
int absolutePath(const char* path, std::string* out)
{
    std::string absolute = path;
    if (absolute.empty() || absolute[0] != '/') {
        std::string folder(PATH_MAX, '\0');
        if (!::getcwd(folder.data(), folder.size()))
            return errno;
        absolute = std::string(folder.c_str()) + '/' + absolute;
    }
    int error = 0;
    *out = resolved(absolute, &error);
    // Leaves on success as well as on errors other than a missing file; only the latter is worth a
    // second try through the folder.
    if (error != ENOENT)
        return error;
    const size_t slash = absolute.rfind('/');
    const std::string name = absolute.substr(slash + 1);
    // For a file directly under the root the text before the slash is empty, so "/" is resolved
    // instead. The root is then dropped when joining, giving "/new.db" rather than "//new.db".
    const std::string folder = resolved(slash == 0 ? std::string("/") : absolute.substr(0, slash), &error);
    if (error != 0)
        return error;
    *out = (folder == "/" ? std::string() : folder) + '/' + name;
    return 0;
}

// Tries three names in turn: the system layer's own, the resolved absolute path, and a short one
// through the folder's descriptor. Each must fit both the caller's buffer and the system's limit
// less the room for endings: with a limit of 512, 504 bytes pass and 505 do not.
int fullPathname(sqlite3_vfs*, const char* path, int size, char* out)
{
    lastError = 0;
    // SQLite's own layer first, with room for the system's longest path: what it gives within its
    // own limit is taken as it is.
    std::string own(PATH_MAX + 1, '\0');
    const int ownResult = systemVfs->xFullPathname(systemVfs, path, int(own.size()), own.data());
    if (ownResult == SQLITE_OK || ownResult == SQLITE_OK_SYMLINK) {
        const size_t length = std::strlen(own.c_str());
        if (length + sideEndingRoom <= size_t(systemVfs->mxPathname) && length < size_t(size)) {
            std::memcpy(out, own.c_str(), length + 1);
            // The system's code is returned unchanged, so SQLite still learns that a symbolic link
            // was followed.
            return ownResult;
        }
    }

    std::string absolute;
    if (const int error = absolutePath(path, &absolute); error != 0)
        return failWith(error);
    if (absolute.size() + sideEndingRoom <= size_t(systemVfs->mxPathname) && absolute.size() < size_t(size)) {
        std::memcpy(out, absolute.c_str(), absolute.size() + 1);
        return SQLITE_OK;
    }
    const size_t slash = absolute.rfind('/');
    const std::string folder = absolute.substr(0, slash);
    const std::string name = absolute.substr(slash + 1);
    // O_PATH yields a descriptor that only marks the place, which needs no read permission on the
    // folder; O_CLOEXEC keeps it out of programs started later.
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return failWith(errno);
    char folderLink[sizeof(folderPrefix) + 16];
    std::snprintf(folderLink, sizeof(folderLink), "%s%d", folderPrefix, fd);
    const std::string shortName = std::string(folderLink) + '/' + name;
    struct stat linked {};
    // Without /proc the short name leads nowhere: the path stays too long, as the system would say.
    if (::stat(folderLink, &linked) != 0 || shortName.size() + sideEndingRoom > size_t(systemVfs->mxPathname)
        || shortName.size() >= size_t(size)) {
        ::close(fd);
        return failWith(ENAMETOOLONG);
    }
    {
        // Recorded only once the name is known to work. From here releaseFolder closes the
        // descriptor; until now each failure closed it directly. For descriptor 12 the name reads
        // "/proc/self/fd/12/scene.db".
        const std::lock_guard<std::mutex> lock(foldersMutex);
        folders.insert(fd);
    }
    std::memcpy(out, shortName.c_str(), shortName.size() + 1);
    return SQLITE_OK;
}

// A database opened under a short name, and the system's file that follows it in memory.
struct FolderFile
{
    // Must stay the first member: SQLite holds a pointer to it, which the methods cast back to
    // FolderFile.
    sqlite3_file base;
    sqlite3_file* real;
    int folder;
};

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<FolderFile*>(file)->real;
}

int folderClose(sqlite3_file* file)
{
    FolderFile* self = reinterpret_cast<FolderFile*>(file);
    // The system's file is closed first, while the folder's descriptor still backs its name. The
    // result is kept aside so that the folder is released even if closing fails.
    const int result = self->real->pMethods ? self->real->pMethods->xClose(self->real) : SQLITE_OK;
    releaseFolder(self->folder);
    return result;
}

// Like the other forwarding methods, passes on the inner file and not the wrapper, since the
// system's methods expect their own structure behind the pointer.
int folderRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xRead(real, buffer, amount, offset);
}

int folderWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xWrite(real, buffer, amount, offset);
}

int folderTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xTruncate(real, size);
}

int folderSync(sqlite3_file* file, int flags)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xSync(real, flags);
}

int folderFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xFileSize(real, size);
}

int folderLock(sqlite3_file* file, int level)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xLock(real, level);
}

int folderUnlock(sqlite3_file* file, int level)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xUnlock(real, level);
}

int folderCheckReserved(sqlite3_file* file, int* reserved)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xCheckReservedLock(real, reserved);
}

int folderFileControl(sqlite3_file* file, int operation, void* argument)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xFileControl(real, operation, argument);
}

int folderSectorSize(sqlite3_file* file)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xSectorSize(real);
}

int folderDeviceCharacteristics(sqlite3_file* file)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xDeviceCharacteristics(real);
}

// The method table below declares version 3 whatever the system's file offers, so the shared
// memory methods check for version 2 and the page fetching ones for version 3 before forwarding.
int folderShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** memory)
{
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 2 || !real->pMethods->xShmMap)
        return SQLITE_IOERR_SHMMAP;
    return real->pMethods->xShmMap(real, page, pageSize, extend, memory);
}

int folderShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 2 || !real->pMethods->xShmLock)
        return SQLITE_IOERR_SHMLOCK;
    return real->pMethods->xShmLock(real, offset, count, flags);
}

void folderShmBarrier(sqlite3_file* file)
{
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion >= 2 && real->pMethods->xShmBarrier)
        real->pMethods->xShmBarrier(real);
}

int folderShmUnmap(sqlite3_file* file, int deleteFlag)
{
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 2 || !real->pMethods->xShmUnmap)
        return SQLITE_OK;
    return real->pMethods->xShmUnmap(real, deleteFlag);
}

int folderFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** page)
{
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 3 || !real->pMethods->xFetch) {
        *page = nullptr;
        // Success with a null page tells SQLite that no mapping is available, and it reads the
        // page through xRead instead.
        return SQLITE_OK;
    }
    return real->pMethods->xFetch(real, offset, amount, page);
}

int folderUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 3 || !real->pMethods->xUnfetch)
        return SQLITE_OK;
    return real->pMethods->xUnfetch(real, offset, page);
}

const sqlite3_io_methods folderMethods = {
    3,
    folderClose,
    folderRead,
    folderWrite,
    folderTruncate,
    folderSync,
    folderFileSize,
    folderLock,
    folderUnlock,
    folderCheckReserved,
    folderFileControl,
    folderSectorSize,
    folderDeviceCharacteristics,
    folderShmMap,
    folderShmLock,
    folderShmBarrier,
    folderShmUnmap,
    folderFetch,
    folderUnfetch,
};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    // The journal and write-ahead files of a database under a short name use its folder while the
    // database is open; only the database's own file holds the folder's descriptor.
    const int folder = (flags & SQLITE_OPEN_MAIN_DB) ? folderOf(name) : -1;
    // Other files, and databases under ordinary names, are opened directly in SQLite's memory for
    // the file, with no wrapper; their later calls skip this layer.
    if (folder < 0) {
        const int result = systemVfs->xOpen(systemVfs, name, file, flags, outFlags);
        if (result != SQLITE_OK)
            lastError = errno;
        return result;
    }
    FolderFile* self = reinterpret_cast<FolderFile*>(file);
    std::memset(self, 0, sizeof(FolderFile));
    // The system's file lies right behind the wrapper in the same block, which is large enough
    // because install adds both sizes in szOsFile.
    self->real = reinterpret_cast<sqlite3_file*>(self + 1);
    self->folder = folder;
    const int result = systemVfs->xOpen(systemVfs, name, self->real, flags, outFlags);
    if (result != SQLITE_OK) {
        lastError = errno;
        // The wrapper's pMethods is still null here, so SQLite will not call folderClose, and the
        // descriptor has to be released now.
        releaseFolder(folder);
        return result;
    }
    self->base.pMethods = &folderMethods;
    return SQLITE_OK;
}

} // namespace longPathLayer

void LongPathVfs::install()
{
    static sqlite3_vfs vfs;
    static std::once_flag once;
    // A second run would find this layer as the default and take it for the system's, so that its
    // calls would lead back to itself.
    std::call_once(once, [] {
        sqlite3_initialize();
        longPathLayer::systemVfs = sqlite3_vfs_find(nullptr);
        // Copying keeps the system's functions, limits and private data for whatever is not
        // replaced below. The structure is static because SQLite keeps the pointer it is given.
        vfs = *longPathLayer::systemVfs;
        vfs.pNext = nullptr;
        vfs.zName = longPathLayer::vfsName;
        vfs.szOsFile = int(sizeof(longPathLayer::FolderFile)) + longPathLayer::systemVfs->szOsFile;
        vfs.xOpen = longPathLayer::openFile;
        vfs.xFullPathname = longPathLayer::fullPathname;
        // The 1 makes this the default layer, so connections that name none use it.
        sqlite3_vfs_register(&vfs, 1);
    });
}

// Must be asked on the thread that tried to open. It is cleared when a path is next resolved
// there, and a later failed open, of a journal for instance, replaces it.
int LongPathVfs::lastOpenError()
{
    return longPathLayer::lastError;
}
