#pragma once

#include "online/ToastButton.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class IconButton;
class MainFrame;
class QFrame;
class QNetworkAccessManager;
class QNetworkReply;
class Setting;
class ToastHandler;

// Invites the user of a pre-release build to a feedback survey. A button in the title bar opens
// the survey at any time; the feedback service's configuration, asked once per start, decides
// whether and when a notice invites the user. Giving feedback or declining is remembered for
// this feedback version. Without a web address nothing is asked and the button opens nothing.
class FeedbackToast : public QObject
{
    Q_OBJECT

public:
    // The feedback version that an answer is remembered for.
    static const QString feedbackVersion;

    FeedbackToast(MainFrame& frame, ToastHandler& toastHandler);
    ~FeedbackToast() override;

    // Asks the feedback service for its configuration; the reply plans the invitation.
    void fetchConfig();
    void showFeedback();
    // Closes the invitation and tells where feedback can still be given.
    void closeFeedback();
    // Opens the survey in the web browser and remembers the answer.
    void giveFeedback();
    QFrame* createToastWidget(const QString& text, const QString& labelName, const QList<ToastButton>& buttons);

    QUrl surveyUrl() const { return survey; }
    bool isToastEnabled() const { return toastEnabled; }
    // Milliseconds from the configuration to the invitation; -1 when not enabled.
    int toastDelay() const { return delay; }
    QString message() const { return messageText; }
    QString dismissMessage() const { return dismissText; }
    IconButton* headerButton() const { return button; }

private:
    void handleConfigReply(QNetworkReply* reply);

    QUrl survey;
    bool toastEnabled = false;
    int delay = -1;
    QString messageText;
    QString dismissText;
    ToastHandler& toastHandler;
    QNetworkAccessManager* network = nullptr;
    std::unique_ptr<Setting> answeredVersion;
    IconButton* button = nullptr;
};
