/*
 * Does file work through direct system calls. Failures come back as errno values, or as -2 when a
 * move finds its target name held by something other than a regular file or link; the is...
 * methods and errorText interpret these codes. Opened descriptors belong to the caller.
 */
#pragma once

#include "platform/FileLayer.h"

// POSIX file operations: open(2) with O_EXCL and O_NOFOLLOW, rename(2), fsync(2), access(2), and
// Linux's renameat2(2) and copy_file_range(2).
class LinuxFileLayer : public FileLayer
{
public:
    int createExclusive(const QString& path, unsigned mode, QString* createdPath, int* error) override;
    int openExisting(const QString& path, int* error) override;
    void closeDescriptor(int fd) override;
    int moveFile(const QString& from, const QString& to) override;
    // Tries moveFile first; on EXDEV it copies to a suffixed name beside the target, syncs, moves
    // that into place, then unlinks the source.
    int moveFileAnywhere(const QString& from, const QString& to) override;
    int nameLengthLimit(const QString& folder) const override;
    bool isWritable(const QString& path) const override;
    int syncFile(int fd) override;
    int syncFolder(const QString& folder) override;
    int copyData(int fromFd, int toFd) override;
    // Stops early at end of input with 0; copied gets the bytes done even on failure.
    int copyDataUpTo(int fromFd, int toFd, qint64 length, qint64* copied) override;
    int copyPermissions(int fd, const QString& fromPath) override;
    int setPermissions(int fd, unsigned mode) override;
    bool isRetriable(int error) const override;
    bool isExisting(int error) const override;
    bool isNotFile(int error) const override;
    bool isSyncUnsupported(int error) const override;
    QString errorText(int error) const override;
};
