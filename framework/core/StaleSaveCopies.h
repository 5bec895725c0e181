#pragma once

#include <QStringList>

// A save writes into a copy beside its target and puts that copy in the target's place at the
// end; a save killed part-way leaves the copy behind. This removes such copies, and only those
// that the save's note (SaveCopyRecord) proves the program's own: the copy's name has a shape
// that any file of the user's may have too ("board.20241216.brw"), so a name alone proves nothing.
class StaleSaveCopies
{
public:
    // Removes the copies beside the file at the path (beside the file a link leads to, for a
    // link) that a save left whose process no longer runs, and forgets the notes of copies that
    // are gone. The file at the path is never removed, whatever note names it: its note is
    // forgotten instead. A file at a copy's name that is no longer the file the save made (another device
    // and inode, another birth time, a second link to it, another owner) stays. Returns the
    // removed paths.
    static QStringList removeBeside(const QString& path);
};
