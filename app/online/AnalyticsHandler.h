#pragma once

#include <QObject>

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

private:
    LocalServer& localServer;
};
