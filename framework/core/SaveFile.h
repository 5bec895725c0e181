#pragma once

#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

#include <functional>
#include <memory>

class FileLayer;
struct SaveFilePrivate;

// A file device that never writes into the file it saves: everything goes into a temporary file
// beside the target, and commit puts that file in the target's place in one step. Whatever
// fails, the target keeps its old content. Only a regular file is ever replaced: a folder, pipe,
// socket or device under the name (or behind a link there) fails the open, and one that takes the
// name while the save runs fails the commit; either stays as it is.
class SaveFile : public QFileDevice
{
    Q_OBJECT

public:
    explicit SaveFile(const QString& name, const QString& sourceName = QString(), QObject* parent = nullptr);
    ~SaveFile() override;

    bool open(OpenMode mode) override;
    // Does nothing: only commit or destruction ends the pending save.
    void close() override;
    qint64 size() const override;
    bool seek(qint64 offset) override;
    QString fileName() const override;
    bool resize(qint64 size) override;

    // Dooms the pending save: the next commit discards the temporary file.
    void cancelWriting();
    // Puts the written data in the target's place with one rename, tried again every 25 ms
    // within the time budget while the target is briefly held.
    bool commit(int budgetMs = 1000);
    // After a commit that put the file in place: why the system did not confirm that the rename
    // reached the disk (its folder could not be synced), else empty. The file is saved; a crash
    // of the system before it writes the folder out may still bring the old file back.
    QString warningString() const;

    // Whether commit waits until the data and the folder entry are on the disk (the default). The
    // replacement is one step either way; a copy that can be made again may skip the wait.
    void setDurable(bool durable);

    // Asked between the blocks of the source's copy: a copy it stops fails the open. A load that
    // can be cancelled sets it, so that a large source holds no one up.
    void setCancelCheck(std::function<bool()> cancelled);

    // Handed the source's bytes as the copy takes them, each block with its offset in the source, so
    // that a caller that needs the same bytes (a hash of the source) reads them while the system
    // still holds them, and the disk is read once. A copy that starts again hands the bytes from
    // the start again; a block that cannot be read back is not handed over, nor any after it.
    void setCopyReader(std::function<void(qint64 offset, QByteArrayView bytes)> reader);

    // Whether a symbolic link at the name is replaced by the saved file, as any other entry, rather
    // than saved through to the file it points to (the default). A file the program writes under a
    // name it chose (an export) must never land outside its folder through a planted link.
    void setReplacesLinks(bool replaces);

    // The file-system layer to use instead of the system's; for tests that must make single steps
    // fail. The layer is not owned.
    void setFileLayer(FileLayer* layer);

    // The name of the copy that a save with a source writes beside the final file:
    // "<name>.<process id>.<suffix>", shortened to fit the file system's limit on a name's length
    // (in bytes) where the final name is long. When a file of that name exists, or a database's
    // side file beside it ("-journal", "-wal", "-shm"), the save leaves it alone and writes under
    // that name with a random ".XXXXXX" added.
    static QString temporaryFileName(const QString& finalFile, qint64 processId, int nameLimit);
    // Whether the system can be given the name as it is: a name that came from bytes that are not
    // UTF-8 holds replacement characters, and a file under it would get another name.
    static bool isRepresentable(const QString& name);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void setDeviceError(FileError error, const QString& text);
    void discardTemporaryFile();
    void removeCreatedFile(const QString& name);

    std::unique_ptr<SaveFilePrivate> d;
};
