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
    // What changes with the file's bytes: its size, the time its data was last written and the
    // time anything of it last changed (which no program can set back).
    qint64 size = -1;
    qint64 modifiedSeconds = 0;
    quint32 modifiedNanoseconds = 0;
    qint64 changedSeconds = 0;
    quint32 changedNanoseconds = 0;

    // The file open at the descriptor.
    static FileIdentity ofDescriptor(int fd);
    // The entry at the path itself, never what a symbolic link there points to; an invalid
    // identity with the system's error number in *error when there is none.
    static FileIdentity at(const QString& path, int* error = nullptr);

    // Both name the same file: the same device and inode and, when either knows its birth time,
    // the same birth time.
    bool isSameFile(const FileIdentity& other) const;
    // The same regular file, not written to nor changed in any other way in between: the same
    // size and the same times of the last write and the last change. The system keeps these times
    // in steps of its clock tick, so a change within the tick of the last one may not show: only
    // a file last changed well before the first look is told apart so.
    bool isUnchanged(const FileIdentity& other) const;
};
