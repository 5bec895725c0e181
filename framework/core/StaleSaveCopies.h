#pragma once

#include <QStringList>

// A save writes into "<name>.<process id>.<suffix>" beside its target and puts that file in the
// target's place at the end; a save killed part-way leaves the copy behind. This finds the copies
// of one target whose process is gone and removes them.
class StaleSaveCopies
{
public:
    // Removes the copies beside the file at the path (beside the file a link leads to, for a
    // link) that were written by a process that no longer runs, belong to the current user and
    // have not changed for a while. Returns the removed paths.
    static QStringList removeBeside(const QString& path);
};
