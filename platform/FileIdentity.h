#pragma once

#include <QString>
#include <QtGlobal>

// What tells one file apart from every other on this machine: the device and inode that hold it
// and, where the file system keeps one, the moment it was made. Inode numbers are given out again
// once a file is gone; the birth time tells a later file under a reused number apart.
struct FileIdentity
{
    bool valid = false;
    quint64 device = 0;
    quint64 inode = 0;
    // -1 where the file system keeps no birth time.
    qint64 birthSeconds = -1;
    quint32 birthNanoseconds = 0;
    quint32 owner = 0;
    quint64 links = 0;
    bool regularFile = false;

    // The file open at the descriptor.
    static FileIdentity ofDescriptor(int fd);
    // The entry at the path itself, never what a symbolic link there points to; an invalid
    // identity with the system's error number in *error when there is none.
    static FileIdentity at(const QString& path, int* error = nullptr);

    // Both name the same file: the same device and inode and, when either knows its birth time,
    // the same birth time.
    bool isSameFile(const FileIdentity& other) const;
};
