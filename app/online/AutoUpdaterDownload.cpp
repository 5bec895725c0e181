// The updater's downloads and installers: which files differ from the server's list, fetching them
// into a temporary folder while checking their sums, and running the server's installers one at a
// time.
#include "online/AutoUpdater.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/TrString.h"
#include "transfer/LocalServer.h"
#include "online/OnlineRequest.h"
#include "online/UpdatePaths.h"
#include "platform/FileLayer.h"
#include "widgets/ProgressEntry.h"
#include "BrimlowVersion.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <cmath>

namespace {

// The same context as in the QT_TRANSLATE_NOOP calls of this file, which the lookup of a
// translation depends on.
constexpr char downloadContext[] = "AutoUpdater";
// Bytes a download reply may hold before the updater writes them out; the rest waits in the
// network, so that many large files at once never gather in memory.
constexpr qint64 replyBufferBytes = 1 << 20;

// Puts a reason under the given code as its nested detail. The reason is a QVariant so that it can
// be a plain string from Qt or a TrString, which is still to be translated.
Error systemDetail(Error::Code code, const QVariant& text)
{
    return Error(code, QList<Error>{Error(ErrorCodes::updatesyserr, QList<QVariant>{text})});
}

Error downloadFileError(const QString& name, const QVariant& reason)
{
    return Error(ErrorCodes::downloaderr,
                 QList<Error>{Error(ErrorCodes::downloadfileerr, QList<QVariant>{name, reason})});
}

} // namespace

// The file one download streams into and the sum of what it received.
struct AutoUpdater::DownloadSink
{
    QFile file;
    // Fed chunk by chunk as the data arrives, so the finished file need not be read again to
    // compare it with the server's checksum.
    QCryptographicHash hash{QCryptographicHash::Md5};
    // Still 0 when the reply has ended means that no data came, which downloadEnded reports as a
    // failure.
    qint64 written = 0;
    bool spaceChecked = false;
};

// Checks the names in the server's lists before downloadFiles opens or requests anything, and
// returns the first one it objects to. Paths are judged against the folder of the running program.
QString AutoUpdater::invalidServerPath() const
{
    const QString folder = QFileInfo(applicationPath).absolutePath();
    QSet<QString> names;
    // Two entries of one name would share a download and a saved copy of the file they replace.
    const auto unique = [&names](const QString& path) {
        // Cleaning first makes different spellings of a path equal: "lib/./a" and "lib/a" count as
        // the same name.
        const QString cleaned = QDir::cleanPath(path);
        if (names.contains(cleaned))
            return false;
        names.insert(cleaned);
        return true;
    };
    for (const UpdateFile& file : files) {
        if (!UpdatePaths::isPlainRelative(file.path) || !UpdatePaths::staysInside(folder, file.path, false)
            || !unique(file.path))
            return file.path;
    }
    for (const UpdateLink& link : links) {
        if (!UpdatePaths::isPlainRelative(link.link) || !UpdatePaths::staysInside(folder, link.link, false)
            || !unique(link.link))
            return link.link;
        // A link's target is read from the link's own folder.
        const QString linkFolder = QFileInfo(link.link).path();
        // For a link "lib/a" with target "b" the path checked is "lib/b". path() returns "." for a
        // link in the top folder, whose target is then taken as it is.
        const QString target = linkFolder == QLatin1String(".") ? link.target : linkFolder + QLatin1Char('/') + link.target;
        if (!UpdatePaths::isPlainRelative(link.target) || !UpdatePaths::staysInside(folder, target, true))
            return link.target;
    }
    // Deletions are not entered in the set of names, so one may repeat the path of a file or link
    // without being refused.
    for (const UpdateDeletion& deletion : deletes) {
        if (!UpdatePaths::isPlainRelative(deletion.path) || !UpdatePaths::staysInside(folder, deletion.path, false))
            return deletion.path;
    }
    QSet<QString> installerNames;
    for (const DownloadEntry& download : downloads) {
        const QString cleaned = QDir::cleanPath(download.name);
        // Installers are compared with the files and links as well as with each other, because
        // installers and files are stored by name in the same temporary folder.
        if (!UpdatePaths::isPlainRelative(download.name) || installerNames.contains(cleaned) || names.contains(cleaned))
            return download.name;
        installerNames.insert(cleaned);
    }
    // downloadFiles takes a null string as no objection.
    return QString();
}

// Checks the server's names and address, works out which files differ from the local ones, and
// starts their downloads together with the installers already in the list. Each failure ends the
// run through failDownload.
void AutoUpdater::downloadFiles()
{
    show();
    // Replies of an earlier run remember its number. Raising it here makes their late signals
    // count as outdated, before the lists they would index are changed.
    ++downloadRun;
    const QString invalid = invalidServerPath();
    if (!invalid.isNull()) {
        qWarning().noquote() << "The update server named a path outside the installation:" << invalid;
        failDownload(Error(ErrorCodes::downloaderr,
                           QList<Error>{Error(ErrorCodes::invpatherr, QList<QVariant>{invalid})}));
        return;
    }
    const QUrl address(filesUrl);
    if (!isAllowedAddress(address)) {
        failDownload(systemDetail(
            ErrorCodes::downloaderr,
            QVariant::fromValue(TrString(downloadContext,
                                         QT_TRANSLATE_NOOP("AutoUpdater", "Refused to download update files from "
                                                                          "\"%0\": only https addresses are used for "
                                                                          "updates."),
                                         {address.toDisplayString()}))));
        return;
    }

    const QDir folder = QFileInfo(applicationPath).absoluteDir();
    for (const UpdateFile& file : files) {
        QString local;
        // With updateToSelf the local sum stays empty, so the files are fetched even if they are
        // identical. A local file that is missing or cannot be opened leads to the same result.
        if (!updateToSelf) {
            // The main entry is compared with the program it replaces, wherever its name points.
            QFile current(file.main ? applicationPath : folder.filePath(file.path));
            if (current.open(QIODevice::ReadOnly))
                local = md5Hex(&current);
        }
        if (local.isEmpty() || local != file.checksum) {
            DownloadEntry entry;
            entry.name = file.path;
            entry.checksum = file.checksum;
            entry.main = file.main;
            downloads.append(entry);
        }
    }
    // Neither an installer nor a differing file is left, so there is nothing to fetch and the run
    // ends with a message of its own.
    if (downloads.isEmpty()) {
        failDownload(Error(ErrorCodes::nodownloaderr));
        return;
    }

    showDownloading();
    if (!downloadManager)
        downloadManager = new QNetworkAccessManager(this);
    // A QTemporaryDir removes its folder when destroyed, unless told otherwise, so what an earlier
    // run left goes before a new folder is made.
    delete downloadDir;
    const QString dataTemplate = server.getTempFolder(QStringLiteral("updatedata"));
    // QTemporaryDir creates just the last folder of its template; the folders above must exist
    // already.
    QDir().mkpath(QFileInfo(dataTemplate).absolutePath());
    downloadDir = new QTemporaryDir(dataTemplate);
    if (!downloadDir->isValid()) {
        const QString reason = downloadDir->errorString();
        delete downloadDir;
        downloadDir = nullptr;
        failDownload(systemDetail(ErrorCodes::tmpupdateerr, reason));
        return;
    }
    // Sinks and downloads share their indices, so the list is rebuilt in full before the first
    // request starts. They are held by pointer because a QFile cannot be copied.
    sinks.clear();
    for (qsizetype i = 0; i < downloads.size(); ++i)
        sinks.append(std::make_shared<DownloadSink>());
    for (qsizetype i = 0; i < downloads.size(); ++i) {
        if (progressEntry->isCanceled())
            return;
        startDownload(int(i));
    }
}

// Requests one entry and ties its reply to the entry by index. Since the handlers can run after
// the run was cancelled or replaced, each of them checks the run before it uses that index.
void AutoUpdater::startDownload(int index)
{
    QUrl url(filesUrl);
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("file"), downloads.at(index).name);
    query.addQueryItem(QStringLiteral("version"), serverVersion);
    url.setQuery(query);
    // The body has its own progress and Cancel; the headers must come within the deadline.
    QNetworkReply* reply = get(downloadManager, makeRequest(url), NetworkRequestGuard::defaultDeadlineMs,
                               NetworkRequestGuard::UntilHeaders);
    // At the limit Qt stops reading from the network until receiveDownload has taken data out, so
    // a slow disk slows the transfer instead of filling memory.
    reply->setReadBufferSize(replyBufferBytes);
    downloads[index].reply = reply;
    const int run = downloadRun;
    // True while this run is the latest and has not been cancelled. If run 3 started the reply and
    // downloadRun is now 4, the next progress signal aborts it.
    const auto current = [this, run] { return run == downloadRun && !progressEntry->isCanceled(); };
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply, index, current](qint64 received, qint64 total) {
        if (!current()) {
            reply->abort();
            return;
        }
        downloadProgress(index, received, total);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, index, current] {
        if (current())
            receiveDownload(index);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, index, run, current] {
        reply->deleteLater();
        // The index belongs to the old run's list, so an outdated reply leaves without touching
        // the entries.
        if (run != downloadRun)
            return;
        const bool live = current();
        if (live)
            downloadEnded(index);
        // Tested afresh because downloadEnded has run in between and may have ended the run or
        // moved on. The pointer is cleared only if the entry still refers to this reply, which is
        // already due for deletion.
        if (run == downloadRun && index < downloads.size() && downloads.at(index).reply == reply)
            downloads[index].reply = nullptr;
    });
}

// Moves what has arrived into the file and the hash. It runs on readyRead and once more from
// downloadEnded for the rest. It returns no result: a failure goes to failDownload, and the caller
// notices it by the cancelled progress.
void AutoUpdater::receiveDownload(int index)
{
    DownloadEntry& entry = downloads[index];
    DownloadSink& sink = *sinks.at(index);
    QNetworkReply* reply = entry.reply;
    if (!reply || reply->bytesAvailable() <= 0)
        return;
    // Opened with the first bytes, so an empty reply creates no file. A name may contain folders,
    // which are made first. NewOnly refuses a file that already exists, so one download cannot
    // write over another.
    if (!sink.file.isOpen()) {
        const QString target = QDir(downloadDir->path()).filePath(entry.name);
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            failDownload(Error(ErrorCodes::downloaderr,
                               QList<Error>{Error(ErrorCodes::downloadpatherr, QList<QVariant>{entry.name})}));
            return;
        }
        sink.file.setFileName(target);
        if (!sink.file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            failDownload(Error(ErrorCodes::downloaderr, QList<Error>{fileError(sink.file)}));
            return;
        }
    }
    if (!sink.spaceChecked) {
        sink.spaceChecked = true;
        // A reply without a length gives 0 and passes both tests below. The size limit is then
        // enforced as the data is read.
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        qint64 available = 0;
        QString storage;
        if (announced > downloadLimit) {
            failDownload(downloadFileError(entry.name, QVariant::fromValue(TrString(
                                                           downloadContext,
                                                           QT_TRANSLATE_NOOP("AutoUpdater", "The file is larger than %0."),
                                                           {formatDataSize(downloadLimit)}))));
            return;
        }
        // Free space is compared only if the length is known and the storage could be queried;
        // otherwise the download goes on, and a full disk shows up as a failed write.
        if (announced > 0 && fileLayer->storageSpace(downloadDir->path(), &available, &storage) && available < announced) {
            failDownload(Error(ErrorCodes::downloaderr,
                               QList<Error>{Error(ErrorCodes::nospaceupdaterr,
                                                  QList<QVariant>{formatDataSize(announced), storage})}));
            return;
        }
    }
    QByteArray chunk;
    while ((chunk = reply->read(replyBufferBytes)).size() > 0) {
        // Tested before the write, so the file does not grow past the limit. A file of exactly
        // downloadLimit bytes is accepted.
        if (sink.written + chunk.size() > downloadLimit) {
            failDownload(downloadFileError(entry.name, QVariant::fromValue(TrString(
                                                           downloadContext,
                                                           QT_TRANSLATE_NOOP("AutoUpdater", "The file is larger than %0."),
                                                           {formatDataSize(downloadLimit)}))));
            return;
        }
        sink.hash.addData(chunk);
        if (sink.file.write(chunk) != chunk.size()) {
            failDownload(Error(ErrorCodes::updatewriteerr, QList<Error>{fileError(sink.file)}));
            return;
        }
        sink.written += chunk.size();
    }
}

// Turns received bytes into the entry's share of the progress. 600 of 800 bytes give 75, or 37 for
// an installer, whose download counts for half. A complete download stays at 99, or 49, until
// downloadEnded. Without a known total the share stays unchanged.
void AutoUpdater::downloadProgress(int index, qint64 received, qint64 total)
{
    if (total <= 0)
        return;
    DownloadEntry& entry = downloads[index];
    qDebug().noquote() << received << total << entry.name;
    // 100 is the end's to give: all bytes can arrive well before the reply has ended, and an entry
    // at 100 lets the installation start without its file.
    int progress = int(qBound<qint64>(qint64(0), received * 100 / total, qint64(99)));
    if (entry.installer)
        progress /= 2;
    entry.progress = progress;
    recomputeProgress();
}

void AutoUpdater::recomputeProgress()
{
    // The shares are added and not averaged: entries at 100, 50 and 20 set the value to 170.
    int sum = 0;
    for (const DownloadEntry& download : downloads)
        sum += download.progress;
    progressEntry->setValue(sum);
}

// Decides what a finished reply was worth: it reports the cause of a failure, or completes the
// file, verifies its sum and hands an installer on. An entry reaches its final share only after
// the sum has matched.
void AutoUpdater::downloadEnded(int index)
{
    DownloadEntry& entry = downloads[index];
    QNetworkReply* reply = entry.reply;
    if (!reply)
        return;
    // The name must equal refusedRedirectProperty in AutoUpdaterCheck.cpp, which is local to that
    // file. The test comes first because the abort also sets a network error, which would hide the
    // real cause.
    const QUrl refused = reply->property("brimlowRefusedRedirect").toUrl();
    if (!refused.isEmpty()) {
        failDownload(downloadFileError(
            entry.name, QVariant::fromValue(TrString(downloadContext,
                                                     QT_TRANSLATE_NOOP("AutoUpdater", "Refused to download update files from "
                                                                                      "\"%0\": only https addresses are "
                                                                                      "used for updates."),
                                                     {refused.toDisplayString()}))));
        return;
    }
    if (NetworkRequestGuard::deadlinePassed(reply)) {
        failDownload(downloadFileError(
            entry.name,
            QVariant::fromValue(TrString(downloadContext,
                                         QT_TRANSLATE_NOOP("AutoUpdater", "The update server did not answer within %0 seconds."),
                                         {NetworkRequestGuard::defaultDeadlineMs / 1000}))));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        failDownload(downloadFileError(entry.name, reply->errorString()));
        return;
    }
    // Bytes can still sit in the reply when it ends, and the sum would be wrong without them. A
    // failure in there shows only as cancelled progress, hence the test that follows.
    receiveDownload(index);
    if (progressEntry->isCanceled())
        return;
    DownloadSink& sink = *sinks.at(index);
    if (sink.written == 0) {
        failDownload(downloadFileError(
            entry.name, QVariant::fromValue(TrString(downloadContext, QT_TRANSLATE_NOOP("AutoUpdater", "Nothing to download.")))));
        return;
    }
    // Writes are buffered, so a full disk may come to light only here. close() returns nothing,
    // which makes this the last chance to catch it.
    if (!sink.file.flush()) {
        failDownload(Error(ErrorCodes::updatewriteerr, QList<Error>{fileError(sink.file)}));
        return;
    }
    sink.file.close();
    const QString computed = QString::fromLatin1(sink.hash.result().toHex());
    const QString localPath = QFileInfo(sink.file.fileName()).absoluteFilePath();
    // An exact comparison with toHex(), which writes lower-case digits, so the server has to send
    // its sums in lower case as well.
    if (computed != entry.checksum) {
        failDownload(Error(ErrorCodes::verificationerr,
                           QList<Error>{Error(ErrorCodes::verificationerr2, QList<QVariant>{localPath, computed, entry.checksum})}));
        return;
    }
    entry.localPath = localPath;
    entry.size = sink.written;

    if (entry.installer) {
        // Downloaded is half an installer's way.
        entry.progress = 50;
        recomputeProgress();
        // One installer runs at a time. Further ones wait in the order their downloads end, and
        // installerEnded takes the next.
        if (installerProcess)
            queuedInstallers.append(index);
        else
            runInstaller(index);
    } else {
        entry.progress = 100;
        recomputeProgress();
        qDebug().noquote() << "[DONE]" << entry.name << "Final size:" << entry.size;
    }
    finalizeUpdate();
}

void AutoUpdater::failDownload(const Error& error)
{
    // A run ends once: its other replies and the installer report nothing more.
    if (progressEntry->isCanceled())
        return;
    showFailure(error, false);
}

// Starts the downloaded installer at the index, with a timer that moves its progress. The process
// must be free: callers get here when none is running or after stopInstaller has let the last one
// go.
void AutoUpdater::runInstaller(int index)
{
    installerProcess = new QProcess(this);
    installerTimer = new QTimer(this);
    installerTicks = 0;
    runningInstaller = index;
    const DownloadEntry& entry = downloads.at(index);

    QProcess* process = installerProcess;
    connect(process, &QProcess::readyReadStandardOutput, this,
            [process] { qInfo().noquote() << QString::fromLocal8Bit(process->readAllStandardOutput()).trimmed(); });
    connect(process, &QProcess::readyReadStandardError, this,
            [process] { qInfo().noquote() << QString::fromLocal8Bit(process->readAllStandardError()).trimmed(); });

    // The installer receives the installation folder, the running version and the new version,
    // followed by its own arguments from the server. splitCommand keeps quoted parts together, so
    // a quoted text with a space stays one argument.
    QStringList arguments{QFileInfo(applicationPath).absolutePath(), QString::fromLatin1(brimlowVersion), serverVersion};
    arguments << QProcess::splitCommand(entry.installerArguments);
    qDebug().noquote() << "[STARTING INSTALL]" << entry.name << arguments;

    // A file written through QFile gets no execute permission on Unix, and the start would fail
    // without it.
    QFile::setPermissions(entry.localPath, QFile::permissions(entry.localPath) | QFileDevice::ExeOwner);
    connect(process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        installerEnded(exitCode, status == QProcess::CrashExit);
    });
    // A program that cannot be started emits no finished signal, so this handler has to end the
    // run for it. The reason is read before stopInstaller lets the process go.
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // A crash also ends the process, which reports it there.
        if (error == QProcess::Crashed || process != installerProcess)
            return;
        const QString reason = process->errorString();
        stopInstaller();
        failDownload(systemDetail(ErrorCodes::updatedeperror, reason));
    });
    connect(installerTimer, &QTimer::timeout, this, &AutoUpdater::installerTick);
    process->start(entry.localPath, arguments);
    installerTimer->start(1000);
}

// Runs once a second while an installer works. It cannot measure real progress and moves the share
// by elapsed time; it is also where a cancelled run stops the installer.
void AutoUpdater::installerTick()
{
    if (progressEntry->isCanceled()) {
        stopInstaller();
        return;
    }
    DownloadEntry& entry = downloads[runningInstaller];
    if (entry.progress < 100) {
        // Rises quickly at first and ever more slowly towards 100, which only success reaches.
        entry.progress = qMin(99, int((1.0 - std::pow(10.0, -2.5 * installerTicks / 60.0)) * 50.0 + 50.0));
        recomputeProgress();
    }
    ++installerTicks;
}

// Only an exit code equal to the expected one counts as success, so an installer may be expected
// to return something other than 0. Success starts the next in the queue or, when none waits,
// calls finalizeUpdate.
void AutoUpdater::installerEnded(int exitCode, bool crashed)
{
    if (progressEntry->isCanceled()) {
        stopInstaller();
        return;
    }
    DownloadEntry& entry = downloads[runningInstaller];
    if (!crashed && exitCode == entry.expectedExitCode) {
        // The process and timer are released before the next runInstaller call, which overwrites
        // both pointers. The entry stays valid, as stopInstaller does not touch the download list.
        stopInstaller();
        entry.progress = 100;
        recomputeProgress();
        qDebug().noquote() << "[DONE]" << entry.name << "Final size:" << entry.size;
        if (!queuedInstallers.isEmpty())
            runInstaller(queuedInstallers.takeFirst());
        else
            finalizeUpdate();
        return;
    }
    // Put together before stopInstaller, which clears the process pointer that the error text is
    // read from.
    const QString reason = crashed ? installerProcess->errorString()
                                   : TrString(downloadContext,
                                              QT_TRANSLATE_NOOP("AutoUpdater", "%0 ended with exit code %1 instead of %2."),
                                              {entry.name, exitCode, entry.expectedExitCode})
                                         .translate();
    stopInstaller();
    failDownload(systemDetail(ErrorCodes::updatedeperror, reason));
}

// Releases the timer and process after success, failure or cancellation, and does nothing for
// those already gone. Both go through deleteLater because this is often called from one of their
// own signals.
void AutoUpdater::stopInstaller()
{
    if (installerTimer) {
        installerTimer->stop();
        installerTimer->deleteLater();
        installerTimer = nullptr;
    }
    if (installerProcess) {
        // close() kills a program that is still running, which would emit finished and enter
        // installerEnded again. Disconnecting first prevents that.
        disconnect(installerProcess, nullptr, this, nullptr);
        installerProcess->close();
        installerProcess->deleteLater();
        installerProcess = nullptr;
    }
    installerTicks = 0;
}
