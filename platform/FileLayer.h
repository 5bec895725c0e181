#pragma once

#include <QString>

// The few file-system operations that safe saving and the updater need and that each system does
// its own way: exclusive creation beside the target, moving a file into another's place in one
// step, moving files between file systems, and pushing data and folder entries to the disk. Error
// results are the system's error numbers (0 for success). Tests derive from the system layer to make single operations fail.
class FileLayer
{
public:
    virtual ~FileLayer();

    // The layer of the running system; lives for the whole process.
    static FileLayer* system();

    // Creates a file that did not exist before, never through a symbolic link. Returns the
    // descriptor (opened for reading and writing) and the created name, or -1 with *error set
    // (isExisting when the name is taken).
    virtual int createExclusive(const QString& path, unsigned mode, QString* createdPath, int* error) = 0;
    // Opens an existing regular file for reading and writing, refusing a symbolic link.
    virtual int openExisting(const QString& path, int* error) = 0;
    // Closes a descriptor that no engine owns yet.
    virtual void closeDescriptor(int fd) = 0;

    // Moves a file to its new name in one step, replacing a regular file or a symbolic link of that
    // name. Any other entry there (a folder, pipe, socket or device), also one that appears while
    // the move runs, stays as it is: the move fails with an error that isNotFile tells.
    virtual int moveFile(const QString& from, const QString& to) = 0;
    // Moves a file to its new name, also onto another file system: there the data goes into a new
    // file beside the destination, which then replaces whatever has that name in one step, and the
    // source is removed. The destination is never seen half written.
    virtual int moveFileAnywhere(const QString& from, const QString& to) = 0;
    // The longest name, in bytes, that the file system holding the folder accepts for an entry.
    virtual int nameLengthLimit(const QString& folder) const = 0;
    // Whether this user may write the file, or create and rename entries in the folder.
    virtual bool isWritable(const QString& path) const = 0;

    // Pushes the file's data to the disk.
    virtual int syncFile(int fd) = 0;
    // Pushes the folder's entries (a rename inside it) to the disk.
    virtual int syncFolder(const QString& folder) = 0;

    // Copies what follows the source descriptor's position into the target descriptor inside the
    // system, without passing the bytes through the process. Returns 0 or the system's error; after
    // an error the target may hold part of the data.
    virtual int copyData(int fromFd, int toFd) = 0;
    // The same for at most `length` bytes, with the count moved in *copied: fewer than asked only
    // at the source's end, or with an error.
    virtual int copyDataUpTo(int fromFd, int toFd, qint64 length, qint64* copied) = 0;

    // Gives the open file the permission bits of another file, or the given bits.
    virtual int copyPermissions(int fd, const QString& fromPath) = 0;
    virtual int setPermissions(int fd, unsigned mode) = 0;

    // A failure that may pass when tried again shortly (a busy or briefly unreachable file).
    virtual bool isRetriable(int error) const = 0;
    // The name is taken by an existing entry.
    virtual bool isExisting(int error) const = 0;
    // The name holds an entry that is not a regular file, which no move replaces.
    virtual bool isNotFile(int error) const = 0;
    // The file system cannot sync this kind of file; there is nothing to wait for.
    virtual bool isSyncUnsupported(int error) const = 0;
    virtual QString errorText(int error) const = 0;

    // The bytes available to this user on the storage that holds the folder, and the storage's
    // name for messages; false when the storage cannot be determined, is read-only or has no
    // space of its own (a pseudo file system such as /proc reports a size of 0): its free space
    // says nothing about why a file cannot be written there.
    virtual bool storageSpace(const QString& folder, qint64* bytesAvailable, QString* displayName) const;
};
