#pragma once

#include "online/ActionUsage.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QString>
#include <QVariantMap>

class Error;
class LocalServer;

// The opt-in usage statistics. Only the usage counters and the scene events are kept; nothing is sent.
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

    // Adds count to the key's counter of the trigger type (0 shortcut, 1 global shortcut,
    // 2 interface); any other type changes nothing. Any thread.
    void countAction(const QString& key, int triggerType, int count)
    {
        if (triggerType < 0 || triggerType > 2)
            return;
        const QMutexLocker lock(&mutex);
        ActionUsage& usage = actionUsage[key];
        (triggerType == 0 ? usage.shortcut : triggerType == 1 ? usage.globalShortcut : usage.interface) += count;
    }
    // The counters of one key, zeros when it was never counted.
    ActionUsage usage(const QString& key) const
    {
        const QMutexLocker lock(&mutex);
        return actionUsage.value(key);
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
    mutable QMutex mutex;
    QHash<QString, ActionUsage> actionUsage;
    QList<QVariantMap> sceneEvents;
};
