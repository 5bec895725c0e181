#pragma once

#include <QObject>

class Error;
class LocalServer;

// The opt-in usage statistics. Until they exist nothing is recorded or sent.
class AnalyticsHandler : public QObject
{
    Q_OBJECT

public:
    AnalyticsHandler(LocalServer& localServer, QObject* parent)
        : QObject(parent)
        , localServer(localServer)
    {
    }

    // Begins the statistics of this run once consent was asked; with nothing recorded there is
    // nothing to fetch or send.
    void start() {}
    // An error shown or queued to the user.
    void reportError(const Error& error) { Q_UNUSED(error); }
    // The title and chosen button of a finished confirmation.
    void reportConfirm(const QString& title, const QString& button)
    {
        Q_UNUSED(title);
        Q_UNUSED(button);
    }

private:
    LocalServer& localServer;
};
