#pragma once

#include "platform/FileIdentity.h"

#include <QList>
#include <QString>

// A save's note, in a private folder of the program, of the copy it makes beside its target. It
// is written before the copy exists, learns the copy's identity as soon as the copy is made, and
// goes before the copy leaves its name (put in the target's place, or removed). A save killed
// part-way leaves both behind: the note is then the only proof that the file is the program's own
// copy, since the copy's name has a shape any user's file may have as well.
class SaveCopyRecord
{
public:
    // One note as read back.
    struct Entry
    {
        QString recordPath;
        QString host;
        QString boot;
        qint64 processId = -1;
        qint64 processStart = -1;
        QString copyPath;
        // The copy was made: its identity reached the note whole.
        bool identified = false;
        FileIdentity identity;

        // Whether the save that wrote it may still be running: a save on another machine (a
        // shared folder) cannot be seen from here, and a process of this boot with the same id
        // and start time is that save.
        bool writerMayRun() const;
    };

    // Where the notes are kept; none are kept while it is empty (the default). Set once at start.
    static void setFolder(const QString& folder);
    static QString folder();
    // Every note in the folder that reads whole. A note that does not, and has not changed for an
    // hour (a save killed while writing it), is removed; the copy it may name stays.
    static QList<Entry> entries();
    static bool remove(const Entry& entry);

    // With durable, each step returns once the note is on the disk.
    explicit SaveCopyRecord(bool durable);
    ~SaveCopyRecord();
    SaveCopyRecord(const SaveCopyRecord&) = delete;
    SaveCopyRecord& operator=(const SaveCopyRecord&) = delete;

    // Notes that the copy is about to be made under the name, before the file exists; a later
    // call replaces the name (the first one was taken).
    void announce(const QString& copyPath);
    // Adds the identity of the copy just made, open at the descriptor.
    void identify(int fd);
    // Removes the note: called before the copy leaves its name.
    void drop();

private:
    bool write(const QByteArray& text, bool append);

    int m_fd = -1;
    QString m_path;
    QString m_copyPath;
    bool m_durable = true;
};
