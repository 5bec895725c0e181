#pragma once

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QPoint>
#include <QString>
#include <QUrl>

class LocalServer;
class LoggingHandler;
class QLabel;

// The update check and the updater dialog. No version check address is configured in this build
// (the maker's web address is a setting, empty by default), so a check makes no request: it
// reports that checking is not possible, and never offers an update.
class AutoUpdater : public QDialog
{
    Q_OBJECT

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

    AutoUpdater(LocalServer& server, LoggingHandler& logging, QWidget* parent);
    ~AutoUpdater() override;

    // Starts one check; the outcome arrives through versionCheckStarted and versionCheckFinished.
    virtual void checkForUpdates(const QString& applicationPath, const QString& updateUrl,
                                 const QString& sceneToReopen, int flags);
    // Installs the update that a check found, then reopens the scene.
    void startUpdate(const QString& scenePath);

    // The server's message in a frameless window styled with the style sheet.
    static void showUpdateMessage(QWidget* parent, const UpdateMessage& message, const QString& styleSheet);

Q_SIGNALS:
    void versionCheckStarted();
    void versionCheckFinished(AutoUpdater::VersionCheckResult result, const QString& message);
    void updateAvailable(const AutoUpdater::UpdateMessage& message);
    void finishedUpdating(const QString& sceneToReopen, const QString& newApplicationPath, bool forcedUpdate);
    void updateRequested();
    void aboutToRestart();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    LocalServer& server;
    LoggingHandler& logging;
    QString applicationPath;
    QString sceneToReopen;
    QString updateUrl;
    bool showDialog = false;
    bool updateToSelf = false;
    QLabel* statusLabel = nullptr;
};

Q_DECLARE_METATYPE(AutoUpdater::UpdateMessage)
