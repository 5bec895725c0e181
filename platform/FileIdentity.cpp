/*
 * Reads a file's identity with one statx call, by open descriptor or by path, and compares two
 * such snapshots. Both lookups use the same field mask and the same conversion, so a descriptor's
 * identity can be held against a path's. A failed lookup gives a default identity, which matches
 * nothing, not even another failed one.
 */
#include "platform/FileIdentity.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

FileIdentity fromStatx(const struct statx& info)
{
    FileIdentity identity;
    identity.valid = true;
    // Major number in the upper 32 bits, minor in the lower: device 8:1 becomes 0x800000001.
    identity.device = (quint64(info.stx_dev_major) << 32) | quint64(info.stx_dev_minor);
    identity.inode = info.stx_ino;
    // The bit is set only when a birth time was reported; otherwise the seconds stay -1, which
    // isSameFile reads as unknown.
    if (info.stx_mask & STATX_BTIME) {
        identity.birthSeconds = info.stx_btime.tv_sec;
        identity.birthNanoseconds = info.stx_btime.tv_nsec;
    }
    identity.owner = info.stx_uid;
    identity.links = info.stx_nlink;
    identity.regularFile = S_ISREG(info.stx_mode);
    identity.size = qint64(info.stx_size);
    identity.modifiedSeconds = info.stx_mtime.tv_sec;
    identity.modifiedNanoseconds = info.stx_mtime.tv_nsec;
    identity.changedSeconds = info.stx_ctime.tv_sec;
    identity.changedNanoseconds = info.stx_ctime.tv_nsec;
    return identity;
}

constexpr unsigned identityMask = STATX_TYPE | STATX_UID | STATX_NLINK | STATX_INO | STATX_BTIME | STATX_SIZE
                                  | STATX_MTIME | STATX_CTIME;

} // namespace

FileIdentity FileIdentity::ofDescriptor(int fd)
{
    struct statx info {};
    if (::statx(fd, "", AT_EMPTY_PATH, identityMask, &info) != 0)
        return FileIdentity();
    return fromStatx(info);
}

FileIdentity FileIdentity::at(const QString& path, int* error)
{
    struct statx info {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW, identityMask, &info) != 0) {
        if (error)
            *error = errno;
        return FileIdentity();
    }
    if (error)
        *error = 0;
    return fromStatx(info);
}

bool FileIdentity::isSameFile(const FileIdentity& other) const
{
    if (!valid || !other.valid || device != other.device || inode != other.inode)
        return false;
    // With no birth time on either side, device and inode decide. If just one side has it, the
    // comparison below sees -1 against a real time and answers false.
    if (birthSeconds < 0 && other.birthSeconds < 0)
        return true;
    return birthSeconds == other.birthSeconds && birthNanoseconds == other.birthNanoseconds;
}

bool FileIdentity::isUnchanged(const FileIdentity& other) const
{
    return isSameFile(other) && regularFile && other.regularFile && size == other.size
        && modifiedSeconds == other.modifiedSeconds && modifiedNanoseconds == other.modifiedNanoseconds
        && changedSeconds == other.changedSeconds && changedNanoseconds == other.changedNanoseconds;
}
