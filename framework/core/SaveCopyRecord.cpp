/*
 * Keeps a small text note for each unfinished save copy, so that copies left behind by a crash can
 * be found. announce() creates or rewrites the note with host, boot, process and copy path,
 * identify() appends the identity of the file behind a descriptor, and drop(), which the
 * destructor also calls, deletes the note. entries() reads the notes back through parseEntry(),
 * and writerMayRun() tells whether a note's writer could still be at work. Until setFolder() names
 * a folder, nothing is written or listed.
 */
#include "core/SaveCopyRecord.h"

#include "platform/FileLayer.h"
#include "platform/ProcessInfo.h"
#include "platform/UserAccess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QUrl>

#include <atomic>

namespace {

const QByteArray firstLine("Brimlow save copy 1");
const QString recordSuffix = QStringLiteral(".record");
// A note that does not read whole is being written, or was cut off by a crash: only the second
// kind stays unchanged this long.
constexpr qint64 unreadableRecordSeconds = 3600;

QMutex folderMutex;
QString recordFolder;

QString hostName()
{
    return QSysInfo::machineHostName();
}

QString bootId()
{
    return QString::fromStdString(ProcessInfo::bootId());
}

// Read once, as the start time of a running process does not change.
qint64 ownStart()
{
    static const qint64 start = ProcessInfo::startTime(QCoreApplication::applicationPid());
    return start;
}

// The folder cannot take notes (a read-only home, a full disk): said once, and the saves go on
// without them. Their copies are then left behind by a crash.
void warnOnce(const QString& what)
{
    static std::atomic<bool> warned { false };
    if (!warned.exchange(true))
        qWarning().noquote() << QStringLiteral("Cannot keep the notes of unfinished saves:") << what;
}

bool parseEntry(const QByteArray& text, SaveCopyRecord::Entry& entry)
{
    // Every line ends with its line break: a last line without one was cut off.
    if (!text.endsWith('\n'))
        return false;
    const QList<QByteArray> lines = text.left(text.size() - 1).split('\n');
    if (lines.size() < 5 || lines.at(0) != firstLine)
        return false;
    // Returns what follows the key: "process 12 34" gives 12 and 34. A line with another key gives
    // an empty list, which the size checks below refuse.
    auto field = [&lines](int index, const char* key) -> QList<QByteArray> {
        const QList<QByteArray> parts = lines.at(index).split(' ');
        return parts.value(0) == key ? parts.mid(1) : QList<QByteArray>();
    };
    const QList<QByteArray> host = field(1, "host");
    const QList<QByteArray> boot = field(2, "boot");
    const QList<QByteArray> process = field(3, "process");
    const QList<QByteArray> copy = field(4, "copy");
    if (host.size() != 1 || boot.size() != 1 || process.size() != 2 || copy.size() != 1)
        return false;
    bool pidOk = false;
    bool startOk = false;
    entry.host = QUrl::fromPercentEncoding(host.at(0));
    entry.boot = QString::fromLatin1(boot.at(0));
    entry.processId = process.at(0).toLongLong(&pidOk);
    entry.processStart = process.at(1).toLongLong(&startOk);
    // Hex keeps spaces and line breaks in a path apart from the note's own separators: "/a b" is
    // stored as 2f612062.
    entry.copyPath = QFile::decodeName(QByteArray::fromHex(copy.at(0)));
    if (!pidOk || !startOk || entry.copyPath.isEmpty())
        return false;
    // Complete without an identity: the copy was announced but not yet identified. Past this point
    // a sixth line exists, so field(5) stays in range.
    if (lines.size() == 5)
        return true;
    const QList<QByteArray> identity = field(5, "identity");
    if (lines.size() != 6 || identity.size() != 4)
        return false;
    bool ok[4] = {};
    entry.identity.device = identity.at(0).toULongLong(&ok[0]);
    entry.identity.inode = identity.at(1).toULongLong(&ok[1]);
    entry.identity.birthSeconds = identity.at(2).toLongLong(&ok[2]);
    entry.identity.birthNanoseconds = identity.at(3).toUInt(&ok[3]);
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3])
        return false;
    entry.identity.valid = true;
    entry.identified = true;
    return true;
}

} // namespace

// Errs towards true: false means the writer is known to be gone. Processes of another host cannot
// be checked from here.
bool SaveCopyRecord::Entry::writerMayRun() const
{
    if (host != hostName())
        return true;
    // An unknown current boot gives true, as nothing can be compared; a known one that differs
    // from the note's gives false, since a restart ended every process of the earlier boot.
    const QString currentBoot = bootId();
    if (currentBoot.isEmpty() || boot != currentBoot)
        return currentBoot.isEmpty();
    // The system reuses process ids: a running process with the same id but another start time is
    // not the writer.
    return ProcessInfo::isProcessRunning(processId) && ProcessInfo::startTime(processId) == processStart;
}

void SaveCopyRecord::setFolder(const QString& folder)
{
    const QMutexLocker lock(&folderMutex);
    recordFolder = folder;
}

QString SaveCopyRecord::folder()
{
    const QMutexLocker lock(&folderMutex);
    return recordFolder;
}

QList<SaveCopyRecord::Entry> SaveCopyRecord::entries()
{
    QList<Entry> result;
    const QString where = folder();
    if (where.isEmpty())
        return result;
    const QDir dir(where);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QFileInfoList files = dir.entryInfoList({ QStringLiteral("*") + recordSuffix }, QDir::Files | QDir::Hidden);
    for (const QFileInfo& info : files) {
        if (info.isSymLink())
            continue;
        QFile file(info.filePath());
        // A note is a few lines: anything longer is no note of this program.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = file.read(8192);
        file.close();
        Entry entry;
        entry.recordPath = info.filePath();
        if (parseEntry(text, entry)) {
            result.append(entry);
        } else if (info.lastModified().toUTC().secsTo(now) >= unreadableRecordSeconds) {
            // A note last changed 3599 seconds ago stays, one of 3600 is removed.
            QFile::remove(info.filePath());
        }
    }
    return result;
}

bool SaveCopyRecord::remove(const Entry& entry)
{
    return QFile::remove(entry.recordPath);
}

SaveCopyRecord::SaveCopyRecord(bool durable)
    : m_durable(durable)
{
}

SaveCopyRecord::~SaveCopyRecord()
{
    drop();
}

// Replaces the note's text, or adds to its end. A reader that comes between the truncation and the
// write finds an empty note, which parseEntry() refuses and entries() leaves in place because it
// is fresh.
bool SaveCopyRecord::write(const QByteArray& text, bool append)
{
    QFile file;
    // The QFile only borrows m_fd: closing it must leave the descriptor open for syncFile() and
    // later writes.
    if (!file.open(m_fd, QIODevice::ReadWrite, QFileDevice::DontCloseHandle))
        return false;
    const bool written = (append ? file.seek(file.size()) : file.resize(0) && file.seek(0))
        && file.write(text) == text.size() && file.flush();
    file.close();
    if (!written)
        return false;
    return !m_durable || FileLayer::system()->syncFile(m_fd) == 0;
}

void SaveCopyRecord::announce(const QString& copyPath)
{
    const QString where = folder();
    if (where.isEmpty())
        return;
    FileLayer* layer = FileLayer::system();
    // A second call reuses the open note and overwrites it, which also removes an earlier identity
    // line.
    const bool created = m_fd < 0;
    if (created) {
        QString reason;
        if (!UserAccess::makePrivateFolder(where, &reason)) {
            warnOnce(reason);
            return;
        }
        const QString name = QStringLiteral("%1/%2-%3%4")
                                 .arg(where)
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))
                                 .arg(recordSuffix);
        int error = 0;
        m_fd = layer->createExclusive(name, 0600, nullptr, &error);
        if (m_fd < 0) {
            warnOnce(layer->errorText(error));
            return;
        }
        m_path = name;
    }
    m_copyPath = QFileInfo(copyPath).absoluteFilePath();
    const QByteArray text = firstLine + "\nhost " + QUrl::toPercentEncoding(hostName()) + "\nboot "
        + bootId().toLatin1() + "\nprocess " + QByteArray::number(QCoreApplication::applicationPid()) + ' '
        + QByteArray::number(ownStart()) + "\ncopy " + QFile::encodeName(m_copyPath).toHex() + '\n';
    // A new note is only there once its folder entry is.
    if (!write(text, false) || (created && m_durable && layer->syncFolder(where) != 0)) {
        warnOnce(QStringLiteral("writing %0 failed").arg(m_path));
        drop();
    }
}

// Needs a note from announce() and does nothing without one. Afterwards the note either carries
// the identity line or has been dropped.
void SaveCopyRecord::identify(int fd)
{
    if (m_fd < 0)
        return;
    const FileIdentity identity = FileIdentity::ofDescriptor(fd);
    if (!identity.valid) {
        drop();
        return;
    }
    const QByteArray line = "identity " + QByteArray::number(identity.device) + ' '
        + QByteArray::number(identity.inode) + ' ' + QByteArray::number(identity.birthSeconds) + ' '
        + QByteArray::number(identity.birthNanoseconds) + '\n';
    if (!write(line, true)) {
        warnOnce(QStringLiteral("writing %0 failed").arg(m_path));
        drop();
    }
}

// m_fd tells whether a note is held; resetting it makes a second call, such as the destructor's
// after an explicit drop, do nothing.
void SaveCopyRecord::drop()
{
    if (m_fd < 0)
        return;
    FileLayer::system()->closeDescriptor(m_fd);
    m_fd = -1;
    QFile::remove(m_path);
    m_path.clear();
}
