#pragma once

#include <QObject>
#include <QString>

// The list of recently opened scenes. Until the list itself exists it only offers the request to
// open one of them, which the empty-scene hint and the menus pass on.
class RecentFilesHandler : public QObject
{
    Q_OBJECT

public:
    explicit RecentFilesHandler(QObject* parent)
        : QObject(parent)
    {
    }

Q_SIGNALS:
    void loadRequested(const QString& sceneName);
};
