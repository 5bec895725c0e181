/*
 * Notices when the open scene file is changed from outside and offers to reload it. A reported
 * change goes through onExternalFileChanged, which has a worker thread read the file's checksum,
 * then back by a queued call to onExternalMetadataRead, which compares it with m_knownChecksum and
 * asks only when they differ. externalCheckRunning and externalCheckAgain keep this to one read at
 * a time. m_busyCount must stay balanced: watchCurrentFile lowers a count that its caller has
 * raised.
 */
#include "files/SaveLoadHandler.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/Setting.h"
#include "core/TrString.h"
#include "files/SaveFileLoader.h"
#include "files/SaveStreamUtils.h"
#include "images/LoadJob.h"
#include "widgets/ConfirmDialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QThread>

namespace {

// The texts of the question about an outside change.
TrString changeText(const char* source)
{
    // The context has to equal the first argument of QT_TRANSLATE_NOOP at the call sites, because
    // the extracted texts are looked up under it.
    return Tr("SaveLoadHandler", source);
}

} // namespace

void SaveLoadHandler::unwatchFiles()
{
    if (!m_watchOpenSceneForChanges->value().toBool() || m_watcher->files().isEmpty())
        return;
    const QStringList files = m_watcher->files();
    qDebug() << "Removing watch on files:" << files;
    const QStringList failed = m_watcher->removePaths(files);
    if (!failed.isEmpty())
        qDebug() << "Failed to remove watches on files:" << failed;
}

void SaveLoadHandler::watchCurrentFile()
{
    // Comes before the early return, so the count is given back even when watching is off or no
    // file is open.
    --m_busyCount;
    if (!m_watchOpenSceneForChanges->value().toBool() || m_currentPath.isEmpty())
        return;
    // A file replaced by a rename has lost its watch though the watcher may still list it.
    m_watcher->removePath(m_currentPath);
    qDebug() << "Starting watch on file:" << m_currentPath;
    if (!m_watcher->addPath(m_currentPath))
        qDebug() << "Failed watching file:" << m_currentPath;
}

bool SaveLoadHandler::externalChangeAllowed(const QString& path) const
{
    return canAutoSave() && !m_currentPath.isEmpty() && path == m_currentPath;
}

void SaveLoadHandler::onExternalFileChanged(const QString& path)
{
    if (!externalChangeAllowed(path) || !QFileInfo::exists(path))
        return;
    // On Linux a file replaced by a rename drops its watch: set it again for the next change.
    m_watcher->removePath(path);
    m_watcher->addPath(path);
    // Changes that arrive during a read collapse into one flag: three of them lead to one further
    // read, not three.
    if (externalCheckRunning) {
        externalCheckAgain = true;
        return;
    }
    if (!m_saveFileLoader)
        return;
    externalCheckRunning = true;
    // Hashing a large scene takes seconds: the header is read on a worker.
    SaveFileLoader* loader = m_saveFileLoader;
    // The handler may be destroyed while the worker reads, so the queued call tests this pointer
    // before using it.
    QPointer<SaveLoadHandler> self(this);
    QThread* thread = QThread::create([loader, path, self]() {
        SaveFileLoader::SaveMetadata metadata;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            metadata = loader->readMetadata(&file);
            file.close();
        } else {
            metadata.error = fileError(file);
        }
        // Posting to qApp moves the result to the application's thread, so the handler's members
        // are not touched from the worker.
        QMetaObject::invokeMethod(
            qApp,
            [self, path, error = metadata.error, checksum = metadata.actualChecksum]() {
                if (self)
                    self->onExternalMetadataRead(path, error, checksum);
            },
            Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_externalCheck = thread;
    thread->start();
}

void SaveLoadHandler::onExternalMetadataRead(const QString& path, const Error& error, const QString& actualChecksum)
{
    // Must be cleared before onExternalFileChanged is called below, which would otherwise only set
    // externalCheckAgain and start no read.
    externalCheckRunning = false;
    if (externalCheckAgain) {
        externalCheckAgain = false;
        onExternalFileChanged(path);
        return;
    }
    // A save, load or question may have begun while the file was read.
    if (!externalChangeAllowed(path) || !QFileInfo::exists(path)) {
        Q_EMIT externalChangeHandled(path, false);
        return;
    }
    // Equal checksums mean the file was rewritten with known content. An empty checksum never
    // counts as equal, or a failed read could pass for an unchanged file.
    if (actualChecksum == m_knownChecksum && !actualChecksum.isEmpty()) {
        Q_EMIT externalChangeHandled(path, false);
        return;
    }
    if (error.isSet()) {
        SaveStreamUtils::logWarning(Q_FUNC_INFO, QStringLiteral("Failed to read metadata of externally changed file: ")
                                    + error.toUntranslatedString());
        // A fresh id matches no id handed out before.
        m_savedCursorId = QUuid::createUuid();
        Q_EMIT externalChangeHandled(path, false);
        return;
    }
    askExternalChange(path);
}

void SaveLoadHandler::askExternalChange(const QString& path)
{
    ++m_busyCount;
    m_watcher->removePath(path);
    ConfirmButton ignore(changeText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Ignore")), 0, ConfirmButton::Plain);
    ignore.setRememberable(true);
    ConfirmDialog dialog(
        m_parent, changeText(QT_TRANSLATE_NOOP("SaveLoadHandler", "External change detected")),
        { ConfirmButton(changeText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Reload")), 1, ConfirmButton::Plain), ignore });
    const int result = dialog.runWithText(
        changeText(QT_TRANSLATE_NOOP("SaveLoadHandler", "This scene has been changed externally, do you want to reload it?"))
            .translate(),
        m_hideExternalChangeNotification.get(), 0);
    // True tells listeners that the user was asked; the exits in onExternalMetadataRead send
    // false.
    Q_EMIT externalChangeHandled(path, true);
    --m_busyCount;
    if (result == 1) {
        load(path);
        return;
    }
    m_savedCursorId = QUuid::createUuid();
    // The open path is compared again because it may have changed while the dialog was up.
    if (m_watchOpenSceneForChanges->value().toBool() && path == m_currentPath)
        m_watcher->addPath(path);
}
