#pragma once

#include "core/Error.h"
#include "core/Result.h"
#include "network/NetworkRequestGuard.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class BaseFrame;
class DialogButton;
class FileLayer;
class HtmlBrowser;
class IconButton;
class LocalServer;
class LoggingHandler;
class ProgressBar;
class ProgressEntry;
class QNetworkAccessManager;
class QProcess;
class QTemporaryDir;
class QTimer;
class QNetworkReply;
class QNetworkRequest;
class RichTextLabel;
class Setting;
class TaskbarButton;

// The update check and the updater. A silent check in a running program offers what it finds
// through updateAvailable, and startUpdate hands the offer to an updater process: a copy of the
// program started with "--update". There the dialog shows the check and the changelog, downloads
// and verifies the files, runs the installers, replaces the installation's files (putting every
// replaced file back when a step fails) and restarts into the new program. The updater trusts its
// version reply with what gets installed, so every request it makes goes over https (plain http
// only to this machine, where the tests serve it), and no path the server names may leave the
// installation.
class AutoUpdater : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int progressBarHeight READ progressBarHeight WRITE setProgressBarHeight)

public:
    struct MessageButton
    {
        QString label;
        QString action;
        QString role;
        QString url;
        QString style;
        QPoint pos;
    };

    // The server's message about an offered update.
    struct UpdateMessage
    {
        QString version;
        QString message;
        QList<MessageButton> buttons;
        QString consentLabel;
        QString consentStyle;
        QPoint consentPos;
        QHash<QUrl, QImage> images;
    };

    enum VersionCheckResult {
        CheckFailed = 0,
        UpToDate = 1,
        UpdateAvailable = 2,
    };
    Q_ENUM(VersionCheckResult)

    // The flags of checkForUpdates.
    enum CheckFlag {
        // The dialog shows during the check and the update counts as forced.
        ShowDialog = 1,
        IncludeBeta = 2,
        ClearSkipVersion = 4,
        UpdateToSelf = 8,
    };

    struct UpdateFile
    {
        QString path;
        QString checksum;
        bool main = false;
    };
    struct UpdateLink
    {
        QString link;
        QString target;
    };
    struct UpdateDeletion
    {
        QString path;
        // An MD5 in hexadecimal, or "force".
        QString checksum;
    };
    struct DownloadEntry
    {
        QString name;
        QString checksum;
        bool main = false;
        bool installer = false;
        QString installerArguments;
        int expectedExitCode = 0;
        int progress = 0;
        qint64 size = 0;
        QString localPath;
        QNetworkReply* reply = nullptr;
    };

    // What a version reply asks to install, read from its lists.
    struct UpdateFiles
    {
        QList<UpdateFile> files;
        QList<UpdateLink> links;
        QList<UpdateDeletion> deletes;
    };

    AutoUpdater(LocalServer& server, LoggingHandler& logging, QWidget* parent);
    ~AutoUpdater() override;

    // Starts one check; the outcome arrives through versionCheckStarted and versionCheckFinished.
    virtual void checkForUpdates(const QString& applicationPath, const QString& updateUrl,
                                 const QString& sceneToReopen, int flags);
    // Starts the updater process for the update that a check found and ends this program; the
    // updater reopens the scene afterwards.
    void startUpdate(const QString& scenePath);
    // Puts the downloaded files into the installation once every download and installer is done.
    void finalizeUpdate();
    void runInstaller(int index);
    void stopInstaller();

    // Copies the listed files of the program's folder into a new folder made from the template;
    // the path of the copied program, or the error.
    static Result<QString> copyUpdaterFiles(const QString& copyFolderTemplate, const QString& programPath,
                                            const QStringList& relativePaths, FileLayer* layer);

    void showFailure(const Error& error, bool info);
    // The end of a check that offers nothing: the server's version is not newer.
    void showUpToDate(const Error& error);
    void resetState();
    void loadChangelog();
    void setChangelog(const QString& html);

    // The server's message in a frameless modal window styled with the style sheet; its accept
    // emits the updater's updateRequested.
    static void showUpdateMessage(QWidget* updater, const UpdateMessage& message, const QString& styleSheet);

    void setVisible(bool visible) override;

    int progressBarHeight() const { return barHeight; }
    void setProgressBarHeight(int height);

    // Milliseconds a version request may take before it fails.
    void setVersionRequestTimeout(int milliseconds) { versionTimeout = milliseconds; }
    // The file operations of the installation (not owned); the system's by default.
    void setFileLayer(FileLayer* layer);
    // The most bytes one downloaded file may have.
    void setDownloadLimit(qint64 bytes) { downloadLimit = bytes; }
    // Milliseconds between the attempts to put a saved file back.
    void setRevertRetryDelay(int milliseconds) { revertRetryDelay = milliseconds; }

    // The reply's parts, as the check reads them.
    static QPoint parsePos(const QString& text);
    static QList<MessageButton> parseMessageButtons(const QJsonObject& reply);
    static UpdateFiles parseUpdateFiles(const QJsonObject& reply);
    static QList<DownloadEntry> parseInstallerFiles(const QJsonObject& reply);
    // Whether the updater may ask this address: https, or http to this machine.
    static bool isAllowedAddress(const QUrl& url);

    // The record of the last offered update.
    const UpdateMessage& lastMessage() const { return message; }
    const QList<UpdateFile>& updateFiles() const { return files; }
    const QList<UpdateLink>& updateLinks() const { return links; }
    const QList<UpdateDeletion>& updateDeletions() const { return deletes; }
    const QList<DownloadEntry>& downloadEntries() const { return downloads; }
    QString installedApplicationPath() const { return applicationPath; }
    bool isFinished() const { return finished; }
    const Error& lastFailure() const { return lastError; }
    ProgressEntry* currentProgress() const { return progressEntry; }
    DialogButton* cancelButtonWidget() const { return cancelButton; }
    DialogButton* detailsButtonWidget() const { return detailsButton; }
    RichTextLabel* statusText() const { return statusLabel; }
    HtmlBrowser* changelog() const { return changelogBrowser; }

Q_SIGNALS:
    void versionCheckStarted();
    void versionCheckFinished(AutoUpdater::VersionCheckResult result, const QString& message);
    void updateAvailable(const AutoUpdater::UpdateMessage& message);
    void finishedUpdating(const QString& sceneToReopen, const QString& newApplicationPath, bool forcedUpdate);
    void updateRequested();
    void aboutToRestart();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Escape closes the dialog as its close button does, rather than only hiding it.
    void keyPressEvent(QKeyEvent* event) override;

    // The state of a running download: Cancel enabled, the progress by entries.
    void showDownloading();
    // Goes on from an offered update in an updater process.
    virtual void downloadFiles();
    // How many running processes have the executable file name.
    virtual int runningInstances(const QString& executableName) const;
    // Ends the program once the updater process runs.
    virtual void quitApplication();

private:
    // The window's widgets are made when it first shows: every start makes the updater for its
    // command and its silent check, while the window itself rarely opens.
    void buildDialog();
    // The widgets' part of resetState.
    void resetDialog();
    void handleVersionReply(QNetworkReply* reply);
    // info: the failure is expected (nobody to ask) and is logged as information, not as a warning.
    void failCheck(const Error& error, const QString& message, bool info = false);
    // A reply that lacks what the check needs; the body goes to the debug log.
    void failIncomplete(const QByteArray& body);
    // The state of an ended run: the text, the icon of its outcome, Close, and a progress entry
    // that reports nothing more.
    void showEnded(const QString& text, bool success);
    void fetchMessageImages();
    // A GET request with the updater's redirect rule, user agent and no caching of its own.
    QNetworkRequest makeRequest(const QUrl& url) const;
    // Sends the request, refusing redirects to addresses isAllowedAddress rejects, and gives it
    // its deadline.
    QNetworkReply* get(QNetworkAccessManager* manager, const QNetworkRequest& request,
                       int deadline = NetworkRequestGuard::defaultDeadlineMs,
                       NetworkRequestGuard::Scope scope = NetworkRequestGuard::WholeReply);
    void handleStatusLink(const QString& link);
    void showDetails();
    void updateTaskbarProgress();
    QUrl makerPage(const QString& fileName, const QString& query) const;

    struct DownloadSink;
    // The first path of the reply that may not be used, or an empty text.
    QString invalidServerPath() const;
    void startDownload(int index);
    void receiveDownload(int index);
    void downloadProgress(int index, qint64 received, qint64 total);
    void downloadEnded(int index);
    void recomputeProgress();
    void installerTick();
    void installerEnded(int exitCode, bool crashed);
    // The failure of a download run; nothing when the run already ended.
    void failDownload(const Error& error);
    // Asks the user about processes that hold the targets; false when the user canceled.
    bool closeHoldingProcesses(const QStringList& targets);
    // Moves the target aside into the swap folder, noting it for the revert.
    Error backUp(const QString& target, const QString& name, const QString& swapFolder);
    Error setPermissions(const QString& path);
    // The installed file takes the mode of the file it replaces; a new main entry can run.
    void matchMode(const QString& downloaded, const QString& target, bool main);
    void revert();
    void failInstall(const Error& error);

    int barHeight = 8;
    LocalServer& server;
    LoggingHandler& logging;
    QString applicationPath;
    QString sceneToReopen;
    QString agent;
    QNetworkAccessManager* versionManager = nullptr;
    QNetworkAccessManager* downloadManager = nullptr;
    UpdateMessage message;
    Setting* skipVersion = nullptr;
    QList<UpdateFile> files;
    QList<UpdateLink> links;
    QList<UpdateDeletion> deletes;
    QList<DownloadEntry> downloads;
    bool showDialog = false;
    bool updateToSelf = false;
    bool finished = false;
    bool skipPlatformAdjust = false;
    QString updateUrl;
    QString serverVersion;
    QString rawChangelogUrl;
    QString changelogUrl;
    // What the changelog view shows, kept for a window whose widgets are not made yet.
    QString changelogHtml;
    QString filesUrl;
    QStringList copyFiles;
    int versionTimeout = 30000;
    // Another instance is updating and this one is ending.
    bool ending = false;
    FileLayer* fileLayer = nullptr;
    qint64 downloadLimit = qint64(2) << 30;
    QTemporaryDir* downloadDir = nullptr;
    QList<std::shared_ptr<DownloadSink>> sinks;
    QProcess* installerProcess = nullptr;
    QTimer* installerTimer = nullptr;
    int installerTicks = 0;
    QList<int> queuedInstallers;
    int runningInstaller = -1;
    // Counts download runs, so that the replies of an ended run are told apart.
    int downloadRun = 0;
    int revertRetryDelay = 1000;
    // Target to backup, in the order the installation made them; folders it created.
    QList<QPair<QString, QString>> backups;
    QStringList createdFolders;
    bool installing = false;
    // A saved file could not be put back nor kept elsewhere: the swap folder stays.
    bool keepSwapFolder = false;

    BaseFrame* frame = nullptr;
    DialogButton* cancelButton = nullptr;
    DialogButton* detailsButton = nullptr;
    Error lastError;
    HtmlBrowser* changelogBrowser = nullptr;
    QNetworkAccessManager* changelogManager = nullptr;
    ProgressEntry* progressEntry = nullptr;
    ProgressBar* progressBar = nullptr;
    RichTextLabel* statusLabel = nullptr;
    IconButton* statusIcon = nullptr;
    TaskbarButton* taskbarButton = nullptr;
};

Q_DECLARE_METATYPE(AutoUpdater::UpdateMessage)
