#pragma once

#include "core/TempResourceRegistry.h"

#include <QDebug>
#include <QDir>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QRegularExpression>
#include <QString>

// The running instance's server: its key, its temporary root and the temporary resources that the
// subsystems declare there. The declarations decide what the clean-up of dead instances removes
// and what it keeps for recovery.
//
// The subsystems below the shell reach the temporary-resource members through
// TempResourceRegistry.
class LocalServer : public TempResourceRegistry
{
public:
    LocalServer(const QString& instanceKey, const QString& tempRoot)
        : m_instanceKey(instanceKey)
        , m_tempRoot(QDir::cleanPath(tempRoot))
    {
    }

    QString instanceKey() const { return m_instanceKey; }
    QString tempRoot() const { return m_tempRoot; }

    void registerTempResource(const QString& name, int flag) override
    {
        QMutexLocker locker(&m_mutex);
        for (const auto& entry : std::as_const(m_resources)) {
            if (entry.first == name && entry.second == flag)
                return;
        }
        m_resources.append({ name, flag });
    }

    QString getTempFolder(const QString& name) const override
    {
        bool registered = false;
        {
            QMutexLocker locker(&m_mutex);
            for (const auto& entry : std::as_const(m_resources)) {
                if (entry.first == name || QRegularExpression(QRegularExpression::anchoredPattern(entry.first)).match(name).hasMatch()) {
                    registered = true;
                    break;
                }
            }
        }
        if (!registered)
            qWarning() << "Getting temp folder for unregistered resource, it will not be cleaned up properly! Use "
                          "registerTempResource to declare it.";
        return m_tempRoot + QLatin1Char('/') + m_instanceKey + QLatin1Char('_') + name;
    }

    QList<QPair<QString, int>> tempResources() const
    {
        QMutexLocker locker(&m_mutex);
        return m_resources;
    }

private:
    QString m_instanceKey;
    QString m_tempRoot;
    mutable QRecursiveMutex m_mutex;
    QList<QPair<QString, int>> m_resources;
};
