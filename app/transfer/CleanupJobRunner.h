#pragma once

#include <QRunnable>
#include <QString>
#include <QStringList>

// Removes what a dead instance left in the temporary root, on a worker thread: only when the
// instance does not answer and its lock file is stale or gone.
class CleanupJobRunner : public QRunnable
{
public:
    CleanupJobRunner(const QString& serverKey, const QStringList& entries, const QString& pathPrefix);

    void run() override;

    QString serverKey;
    QStringList entries;
    QString pathPrefix;
};
