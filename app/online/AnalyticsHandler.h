#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

class Error;
class LocalServer;

// The opt-in usage statistics. Until they exist only the scene events are kept; nothing is sent.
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

    // One "scene" event: how long a save or load ("saving", "loading") took and what the scene
    // held. Kept, never sent.
    void reportScene(const QString& action, qint64 duration, int images, int notes, int groups, int drawings,
                     qint64 diskCacheBytes)
    {
        sceneEvents.append({{QStringLiteral("action"), action},
                            {QStringLiteral("duration"), duration},
                            {QStringLiteral("images"), images},
                            {QStringLiteral("notes"), notes},
                            {QStringLiteral("groups"), groups},
                            {QStringLiteral("drawings"), drawings},
                            {QStringLiteral("cacheSize"), diskCacheBytes}});
    }
    QList<QVariantMap> reportedScenes() const { return sceneEvents; }

private:
    LocalServer& localServer;
    QList<QVariantMap> sceneEvents;
};
