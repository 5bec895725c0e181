#include "core/SaveFile.h"

#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/SaveCopyRecord.h"
#include "core/SoftAssert.h"
#include "platform/FileLayer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QThread>

// The device state (error, engine) lives in QFileDevicePrivate, which Qt does not export; it is
// reached through the private headers, here and nowhere else.
#include <QtCore/private/qfiledevice_p.h>
#include <QtCore/private/qfsfileengine_p.h>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(saveFileLog, "qt.yf.savefile.debug", QtDebugMsg)

constexpr int retryDelayMs = 25;
constexpr int maxLinkSteps = 127;
// The block of a source's copy between two looks at the cancel check: small enough that a cancel
// is seen at once on a slow disk, large enough that the system copies at full speed.
constexpr qint64 copyBlockSize = qint64(8) << 20;
// The bytes handed to the copy's reader at once.
constexpr qint64 passBlockSize = qint64(1) << 20;

// The engine behind the open device. The device closes its engine whenever it is closed, but the
// descriptor must stay open until its data is on the disk, so closing only flushes here.
class TemporaryFileEngine final : public QFSFileEngine
{
public:
    explicit TemporaryFileEngine(const QString& name)
        : QFSFileEngine(name)
    {
    }

    bool close() override { return flush(); }
    bool closeDescriptor() { return QFSFileEngine::close(); }
};

// Reaches the protected members of the device's private data without constructing it.
struct FileDeviceState : QFileDevicePrivate
{
    static QFileDevice::FileError& errorOf(QFileDevicePrivate* d) { return d->*(&FileDeviceState::error); }
    static std::unique_ptr<QAbstractFileEngine>& engineOf(QFileDevicePrivate* d)
    {
        return d->*(&FileDeviceState::fileEngine);
    }
};

// Runs a clean-up unless the path that no longer needs it dismisses it.
class CleanupGuard
{
public:
    explicit CleanupGuard(std::function<void()> cleanup)
        : m_cleanup(std::move(cleanup))
    {
    }
    ~CleanupGuard()
    {
        if (m_cleanup)
            m_cleanup();
    }
    void dismiss() { m_cleanup = nullptr; }

private:
    std::function<void()> m_cleanup;
};

// Bytes of a file at an offset, without moving the descriptor's own position; -1 on an error.
qint64 readAt(int fd, char* data, qint64 length, qint64 offset)
{
    for (;;) {
        const ssize_t count = ::pread(fd, data, size_t(length), off_t(offset));
        if (count >= 0 || errno != EINTR)
            return count;
    }
}

// What the system gets for a name.
qsizetype encodedLength(const QString& text)
{
    return QFile::encodeName(text).size();
}

// The text without as many characters from its end as it takes to fit the bytes.
QString shortenedTo(QString text, qsizetype maxBytes)
{
    while (!text.isEmpty() && encodedLength(text) > maxBytes)
        text.chop(text.size() >= 2 && text.back().isLowSurrogate() ? 2 : 1);
    return text;
}

// The room a temporary name may take of the file system's limit: a scene database opened under
// it puts its journal beside it under the name and "-journal".
int temporaryNameRoom(int nameLimit)
{
    constexpr int sideFileSuffix = 8;
    return nameLimit > 4 * sideFileSuffix ? nameLimit - sideFileSuffix : nameLimit;
}

// A database opened under the temporary name (a scene being saved) reads and writes its journal
// and write-ahead files beside it under the name and these endings: a name is free only while
// none of them is there, or a file planted under one would be read into the save.
const char* const sideFileEndings[] = { "-journal", "-wal", "-shm" };

bool hasSideFiles(const QString& name)
{
    for (const char* ending : sideFileEndings) {
        const QFileInfo side(name + QLatin1String(ending));
        if (side.exists() || side.isSymLink())
            return true;
    }
    return false;
}

// A random ".XXXXXX" that makes a name taken by another file a free one.
constexpr int uniqueSuffixLength = 7;

QString uniqueSuffix()
{
    static const char characters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix = QStringLiteral(".");
    for (int i = 1; i < uniqueSuffixLength; ++i)
        suffix += QLatin1Char(characters[QRandomGenerator::global()->bounded(int(sizeof(characters) - 1))]);
    return suffix;
}

// Named by its full path: the message puts the name first, and a relative one would say less.
QString notFileMessage(const QString& name)
{
    return Error(ErrorCodes::savenotfileerr, {QFileInfo(name).absoluteFilePath()}).message();
}

} // namespace

QString SaveFile::temporaryFileName(const QString& finalFile, qint64 processId, int nameLimit)
{
    const QFileInfo info(finalFile);
    QString base = info.baseName();
    QString suffix = info.completeSuffix();
    const QString middle = QStringLiteral(".%1.").arg(processId);
    const qsizetype room = temporaryNameRoom(nameLimit) - encodedLength(middle);
    // The name gives up the end of its first part, then, for a very long suffix, the suffix's end.
    if (encodedLength(base) + encodedLength(suffix) > room) {
        base = shortenedTo(base, std::max<qsizetype>(room - encodedLength(suffix), 0));
        suffix = shortenedTo(suffix, room - encodedLength(base));
    }
    return info.absolutePath() + QLatin1Char('/') + base + middle + suffix;
}

bool SaveFile::isRepresentable(const QString& name)
{
    return !name.contains(QChar::ReplacementCharacter);
}

struct SaveFilePrivate
{
    QString fileName;
    QString sourceFileName;
    QString finalFileName;
    // The name the temporary file was created from (a template when there is no source) and the
    // name it was actually created with.
    QString temporaryFileName;
    QString createdFileName;
    int writeError = QFileDevice::NoError;
    FileLayer* layer = FileLayer::system();
    // The note that proves the temporary file the program's own, should the save never end.
    std::unique_ptr<SaveCopyRecord> record;
    QString warning;
    bool durable = true;
    bool replacesLinks = false;
    std::function<bool()> cancelled;
    std::function<void(qint64, QByteArrayView)> copyReader;
};

SaveFile::SaveFile(const QString& name, const QString& sourceName, QObject* parent)
    : QFileDevice(parent)
    , d(std::make_unique<SaveFilePrivate>())
{
    d->fileName = name;
    d->sourceFileName = sourceName;
}

SaveFile::~SaveFile()
{
    if (isOpen())
        discardTemporaryFile();
}

void SaveFile::setDurable(bool durable)
{
    d->durable = durable;
}

void SaveFile::setCancelCheck(std::function<bool()> cancelled)
{
    d->cancelled = std::move(cancelled);
}

void SaveFile::setCopyReader(std::function<void(qint64 offset, QByteArrayView bytes)> reader)
{
    d->copyReader = std::move(reader);
}

void SaveFile::setReplacesLinks(bool replaces)
{
    d->replacesLinks = replaces;
}

void SaveFile::setFileLayer(FileLayer* layer)
{
    d->layer = layer ? layer : FileLayer::system();
}

void SaveFile::setDeviceError(FileError error, const QString& text)
{
    FileDeviceState::errorOf(static_cast<QFileDevicePrivate*>(d_ptr.data())) = error;
    setErrorString(text);
}

void SaveFile::discardTemporaryFile()
{
    QFileDevice::close();
    auto& engineSlot = FileDeviceState::engineOf(static_cast<QFileDevicePrivate*>(d_ptr.data()));
    if (!engineSlot)
        return;
    std::unique_ptr<QAbstractFileEngine> engine = std::move(engineSlot);
    static_cast<TemporaryFileEngine*>(engine.get())->closeDescriptor();
    engine.reset();
    removeCreatedFile(d->createdFileName);
}

void SaveFile::removeCreatedFile(const QString& name)
{
    // The note goes first: a crash in between leaves a file that nothing proves the program's,
    // never a note that names a file no longer the program's.
    if (d->record)
        d->record->drop();
    // Only a regular file under the name can be the one this save made: a move that could not put
    // a node back where it belongs leaves it here.
    const QFileInfo created(name);
    if (created.isSymLink() || (created.exists() && !created.isFile()))
        return;
    QFile::remove(name);
}

bool SaveFile::open(OpenMode mode)
{
    if (isOpen()) {
        SOFT_ASSERT(!isOpen(), "File already open");
        return false;
    }
    unsetError();
    d->writeError = NoError;
    if ((mode & (ReadOnly | WriteOnly)) == 0) {
        SOFT_ASSERT((mode & (ReadOnly | WriteOnly)) != 0, "Open mode not specified");
        return false;
    }

    const QString unrepresentable =
        tr("The name %0 holds bytes that are not valid UTF-8: Brimlow cannot write a file of that name. Choose "
           "another name.");
    if (!isRepresentable(d->fileName)) {
        setDeviceError(OpenError, unrepresentable.arg(d->fileName));
        return false;
    }

    const QFileInfo targetInfo(d->fileName);
    // A link that is replaced is no file to write: what it points to neither blocks the save nor
    // lends the new file its permissions.
    const bool replacedLink = d->replacesLinks && targetInfo.isSymLink();
    // A folder, pipe, socket or device under the name is not the user's document but the system's
    // or another program's: nothing goes in its place, nor through a link that is saved through.
    if (!replacedLink && targetInfo.exists() && !targetInfo.isFile()) {
        setDeviceError(OpenError, notFileMessage(d->fileName));
        return false;
    }
    if (!replacedLink && targetInfo.exists() && !targetInfo.isWritable()) {
        setDeviceError(WriteError, tr("File to overwrite is not writable: %0").arg(d->fileName));
        d->writeError = WriteError;
        return false;
    }

    // A link is saved through: its final target gets the new content and the link stays.
    d->finalFileName = d->fileName;
    if (targetInfo.isSymLink() && !replacedLink) {
        QFileInfo link(d->fileName);
        for (int step = 0; step < maxLinkSteps && link.isSymLink(); ++step)
            link.setFile(link.symLinkTarget());
        if (!link.isSymLink())
            d->finalFileName = link.filePath();
        // A link whose target is not UTF-8 would be saved through to another file.
        if (!isRepresentable(d->finalFileName)) {
            setDeviceError(OpenError, unrepresentable.arg(d->finalFileName));
            return false;
        }
    }

    const bool hasSource = !d->sourceFileName.isEmpty();
    if (hasSource && !QFileInfo::exists(d->sourceFileName)) {
        setDeviceError(WriteError, tr("Source file %0 does not exist.").arg(d->sourceFileName));
        d->writeError = WriteError;
        return false;
    }

    const QFileInfo finalInfo(d->finalFileName);
    // A final name near the file system's limit leaves no room for what the temporary name adds:
    // the temporary file gets a shorter name in the same folder.
    const int nameLimit = d->layer->nameLengthLimit(finalInfo.absolutePath());
    const qint64 processId = QCoreApplication::applicationPid();
    // Without a source, or when the name is taken, a random part makes the name a free one.
    QString uniqueBase;
    if (hasSource) {
        d->temporaryFileName = temporaryFileName(d->finalFileName, processId, nameLimit);
        uniqueBase = temporaryFileName(d->finalFileName, processId, nameLimit - uniqueSuffixLength);
    } else {
        d->temporaryFileName = finalInfo.absolutePath() + QLatin1Char('/')
            + shortenedTo(finalInfo.fileName(), temporaryNameRoom(nameLimit) - uniqueSuffixLength);
        uniqueBase = d->temporaryFileName;
    }
    const bool sourceInPlace = hasSource && QFileInfo(d->sourceFileName).absoluteFilePath() ==
                                                QFileInfo(d->temporaryFileName).absoluteFilePath();

    const bool targetExists = !replacedLink && finalInfo.exists();
    int systemError = 0;
    int fd = -1;
    QString createdName;
    if (sourceInPlace) {
        fd = d->layer->openExisting(d->temporaryFileName, &systemError);
        createdName = d->temporaryFileName;
    } else {
        // A file that already has the name is left alone, whatever its name suggests: only the
        // note of a save proves a file the program's own copy (see StaleSaveCopies).
        d->record = std::make_unique<SaveCopyRecord>(d->durable);
        constexpr int attempts = 100;
        for (int attempt = 0; attempt < attempts && fd < 0; ++attempt) {
            const QString name = hasSource && attempt == 0 ? d->temporaryFileName : uniqueBase + uniqueSuffix();
            if (hasSideFiles(name)) {
                systemError = 0;
                continue;
            }
            d->record->announce(name);
            fd = d->layer->createExclusive(name, targetExists ? 0600 : 0666, &createdName, &systemError);
            if (fd < 0 && !d->layer->isExisting(systemError))
                break;
        }
        if (fd >= 0)
            d->record->identify(fd);
        else
            d->record.reset();
    }
    if (fd < 0) {
        setDeviceError(OpenError, tr("Could not create temporary save file %0: %1")
                                      .arg(d->temporaryFileName, d->layer->errorText(systemError)));
        return false;
    }

    if (hasSource && !sourceInPlace) {
        QFile source(d->sourceFileName);
        QFile copy;
        bool copied = source.open(QIODevice::ReadOnly) && copy.open(fd, QIODevice::WriteOnly, QFile::DontCloseHandle);
        const QFileDevice* failed = source.isOpen() ? &copy : &source;
        // The copy reads only as far as the size the source reports when opened: a system file
        // reports none and may yield data without end, and a file that yields more than it reports
        // is not the file that was named.
        const qint64 sourceSize = copied ? source.size() : 0;
        // The free space is taken before the copy: a copy that fills the disk leaves none, however
        // much there was for it.
        qint64 available = 0;
        QString volumeName;
        const bool volumeKnown =
            copied && d->layer->storageSpace(QFileInfo(createdName).absolutePath(), &available, &volumeName);
        bool cancelled = false;
        const auto stopped = [&] {
            if (!cancelled && d->cancelled && d->cancelled())
                cancelled = true;
            return cancelled;
        };
        qint64 done = 0;
        // The system copies without bringing the bytes into the process; where it cannot (another
        // kind of file system, a special file), the copy starts again by reading and writing,
        // which also names what went wrong.
        bool kernelCopied = false;
        int copyError = 0;
        // The reader gets each block the system copied read back at once, while the system still
        // holds it: the copy's own offset in the source stays where the system left it.
        QByteArray passed(d->copyReader ? int(passBlockSize) : 0, Qt::Uninitialized);
        bool passing = bool(d->copyReader);
        const auto pass = [&](qint64 from, qint64 length) {
            for (qint64 at = from; passing && at < from + length;) {
                const qint64 count = readAt(source.handle(), passed.data(), std::min(passBlockSize, from + length - at), at);
                passing = count > 0;
                if (passing)
                    d->copyReader(at, QByteArrayView(passed.constData(), count));
                at += count;
            }
        };
        if (copied) {
            while (done < sourceSize && !stopped()) {
                qint64 moved = 0;
                copyError = d->layer->copyDataUpTo(source.handle(), fd, std::min(copyBlockSize, sourceSize - done), &moved);
                if (copyError != 0 || moved == 0)
                    break;
                pass(done, moved);
                done += moved;
            }
            kernelCopied = copyError == 0;
            if (!kernelCopied && (!source.seek(0) || !copy.seek(0) || !copy.resize(0))) {
                copied = false;
                failed = source.error() != QFileDevice::NoError ? &source : &copy;
            }
        }
        if (copied && !kernelCopied) {
            done = 0;
            QByteArray buffer(int(copyBlockSize), Qt::Uninitialized);
            while (done < sourceSize && !stopped()) {
                const qint64 n = source.read(buffer.data(), std::min<qint64>(buffer.size(), sourceSize - done));
                if (n < 0) {
                    copied = false;
                    failed = &source;
                    break;
                }
                // A file shorter than it reported is copied as far as it goes.
                if (n == 0)
                    break;
                if (d->copyReader)
                    d->copyReader(done, QByteArrayView(buffer.constData(), n));
                // A short write (a full disk, a size limit) reports nothing; the write of the rest
                // fails with the system's reason.
                qint64 written = 0;
                while (written < n) {
                    const qint64 step = copy.write(buffer.constData() + written, n - written);
                    if (step <= 0)
                        break;
                    written += step;
                }
                if (written != n) {
                    copied = false;
                    failed = &copy;
                    break;
                }
                done += n;
            }
            if (copied && !copy.flush()) {
                copied = false;
                failed = &copy;
            }
        }
        // Some system files take only whole records (eight bytes in /proc/self/pagemap): the look
        // past the end asks for a few.
        bool yieldsMore = false;
        if (copied && !cancelled) {
            char extra[64];
            yieldsMore = !source.seek(done) || source.read(extra, sizeof extra) != 0;
        }
        if (cancelled || yieldsMore) {
            copied = false;
            failed = &source;
        }
        if (!copied) {
            // The device names what went wrong; where it saw nothing, the system copy's own error does.
            int code = int(failed->error());
            QString reason = failed->errorString();
            if (cancelled) {
                code = 0;
                reason = tr("Writing aborted by application.");
            } else if (yieldsMore) {
                code = 0;
                reason = QCoreApplication::translate("RegularFileReader", "Not a regular file.");
            } else if (failed->error() == QFileDevice::NoError) {
                code = copyError;
                reason = copyError != 0 ? d->layer->errorText(copyError) : tr("The copy ended early");
            }
            qDebug().noquote().nospace() << Q_FUNC_INFO << ": ";
            qWarning().noquote() << QStringLiteral("Failed to copy source file to temporary file. System reported: (%0) %1")
                                        .arg(code)
                                        .arg(reason);
            if (!cancelled && !yieldsMore && volumeKnown && available < sourceSize) {
                reason = tr("Not enough free space on '%0'. Required: %1, available: %2.")
                             .arg(volumeName, formatDataSize(sourceSize), formatDataSize(available));
            }
            // The sentence ends with its own period.
            while (reason.endsWith(QLatin1Char('.')))
                reason.chop(1);
            copy.close();
            d->layer->closeDescriptor(fd);
            removeCreatedFile(createdName);
            setDeviceError(WriteError, tr("Source file %0 can not be copied to %1: %2.")
                                           .arg(d->sourceFileName, createdName, reason));
            d->writeError = WriteError;
            return false;
        }
        // The copy keeps the mode it was created with: a new file's under the user's umask, or
        // the private one that the existing target's mode replaces below.
        copy.close();
    }

    auto engine = std::make_unique<TemporaryFileEngine>(createdName);
    if (!engine->open(mode | QIODevice::Unbuffered, fd, QFile::AutoCloseHandle) || !engine->seek(0)) {
        const FileError engineError = engine->error();
        const QString text = engine->errorString();
        if (engine->handle() < 0)
            d->layer->closeDescriptor(fd);
        engine.reset();
        setDeviceError(engineError == UnspecifiedError || engineError == NoError ? OpenError : engineError,
                       tr("Could not create temporary save file %0: %1").arg(createdName, text));
        if (!sourceInPlace)
            removeCreatedFile(createdName);
        return false;
    }
    d->createdFileName = createdName;
    FileDeviceState::engineOf(static_cast<QFileDevicePrivate*>(d_ptr.data())) = std::move(engine);
    QFileDevice::open(mode);
    if (targetExists)
        d->layer->copyPermissions(fd, d->finalFileName);
    return true;
}

void SaveFile::close()
{
}

qint64 SaveFile::size() const
{
    return d->writeError ? 0 : QFileDevice::size();
}

bool SaveFile::seek(qint64 offset)
{
    return d->writeError ? false : QFileDevice::seek(offset);
}

bool SaveFile::resize(qint64 size)
{
    return d->writeError ? false : QFileDevice::resize(size);
}

QString SaveFile::fileName() const
{
    if (isOpen() && FileDeviceState::engineOf(static_cast<QFileDevicePrivate*>(d_ptr.data())))
        return d->createdFileName;
    return d->fileName;
}

qint64 SaveFile::readData(char* data, qint64 maxSize)
{
    return d->writeError ? -1 : QFileDevice::readData(data, maxSize);
}

qint64 SaveFile::writeData(const char* data, qint64 size)
{
    if (d->writeError)
        return -1;
    const qint64 written = QFileDevice::writeData(data, size);
    // A partly written file must never be committed.
    if (written < 0 || error() != NoError)
        d->writeError = error() != NoError ? error() : WriteError;
    return written;
}

void SaveFile::cancelWriting()
{
    if (!isOpen())
        return;
    setDeviceError(WriteError, tr("Writing aborted by application."));
    d->writeError = WriteError;
}

bool SaveFile::commit(int budgetMs)
{
    qCDebug(saveFileLog) << "Committing...";
    if (!isOpen()) {
        SOFT_ASSERT(isOpen(), "File is not open");
        return false;
    }
    auto* state = static_cast<QFileDevicePrivate*>(d_ptr.data());
    if (!FileDeviceState::engineOf(state))
        return false;

    // Closing the device writes out its buffer; a failure there dooms the save like a failed
    // write. The device's own close forgets an earlier error, so that one is put back.
    const FileError earlierError = error();
    const QString earlierText = errorString();
    QFileDevice::close();
    if (d->writeError) {
        setDeviceError(earlierError, earlierText);
    } else if (error() != NoError) {
        d->writeError = error();
    }

    std::unique_ptr<QAbstractFileEngine> engine = std::move(FileDeviceState::engineOf(state));
    auto* fileEngine = static_cast<TemporaryFileEngine*>(engine.get());
    const QString temporaryFile = d->createdFileName;
    d->warning.clear();
    CleanupGuard removeTemporary([&] { removeCreatedFile(temporaryFile); });

    int syncError = 0;
    if (d->durable) {
        qCDebug(saveFileLog) << "Syncing to disk...";
        syncError = d->layer->syncFile(fileEngine->handle());
    }
    const bool closed = fileEngine->closeDescriptor();
    const QString closeErrorText = closed ? QString() : fileEngine->errorString();
    engine.reset();

    if (d->writeError) {
        d->writeError = NoError;
        return false;
    }
    const QString errorPattern = tr("Could not overwrite save file %0: %1");
    // Data that did not reach the disk must not replace data that did.
    if (syncError != 0 && !d->layer->isSyncUnsupported(syncError)) {
        setDeviceError(WriteError, errorPattern.arg(d->finalFileName, d->layer->errorText(syncError)));
        return false;
    }
    if (!closed) {
        setDeviceError(WriteError, errorPattern.arg(d->finalFileName, closeErrorText));
        return false;
    }

    // The note goes before the file leaves its name: should the system stop right after the
    // rename, no note names a file that is now the target.
    if (d->record)
        d->record->drop();
    // One rename puts the file in place. A target that another process holds for a moment (a
    // busy network share) refuses it with a passing error: it is tried again every 25 ms within
    // the budget.
    const int attempts = 1 + std::max(budgetMs, 0) / retryDelayMs;
    for (int attempt = 1;; ++attempt) {
        qCDebug(saveFileLog) << "Renaming" << temporaryFile << "to" << d->finalFileName << "attempt" << attempt;
        const int renameError = d->layer->moveFile(temporaryFile, d->finalFileName);
        if (renameError == 0)
            break;
        if (!d->layer->isRetriable(renameError) || attempt >= attempts) {
            qDebug().noquote().nospace() << Q_FUNC_INFO << ": ";
            qWarning().noquote() << QStringLiteral("rename of %0 to %1 failed after %2 attempts: %3")
                                        .arg(temporaryFile, d->finalFileName)
                                        .arg(attempt)
                                        .arg(d->layer->errorText(renameError));
            setDeviceError(RenameError, d->layer->isNotFile(renameError)
                                            ? notFileMessage(d->finalFileName)
                                            : errorPattern.arg(d->finalFileName, d->layer->errorText(renameError)));
            return false;
        }
        qCDebug(saveFileLog) << "rename failed with an error that may pass:" << renameError
                             << d->layer->errorText(renameError);
        QThread::msleep(retryDelayMs);
    }
    removeTemporary.dismiss();
    if (!d->durable)
        return true;
    // The rename is only durable once the folder entry is on the disk too. The file is in place
    // either way; the caller learns that the system did not confirm it.
    const int folderError = d->layer->syncFolder(QFileInfo(d->finalFileName).absolutePath());
    if (folderError != 0 && !d->layer->isSyncUnsupported(folderError)) {
        d->warning = tr("%0 was saved, but the system could not confirm that it reached the disk: %1")
                         .arg(d->finalFileName, d->layer->errorText(folderError));
        qCWarning(saveFileLog).noquote() << QStringLiteral("Syncing the folder of %0 failed: %1")
                                                .arg(d->finalFileName, d->layer->errorText(folderError));
    }
    return true;
}

QString SaveFile::warningString() const
{
    return d->warning;
}

#include "moc_SaveFile.cpp"
