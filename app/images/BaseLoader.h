#pragma once

#include <QObject>
#include <QString>

class GraphicsItem;
class LoadJob;
class TrString;

// The worker object of one kind of background job. It lives on the loader thread; its entry
// points run one job each, from a call that the LoadScheduler queues there. Every job a loader
// starts ends exactly once with the job's finished followed by the loader's finished, whether it
// succeeded, failed or was canceled.
class BaseLoader : public QObject
{
    Q_OBJECT

public:
    BaseLoader();

    virtual bool isCancelable() const;

    void setProgressRange(int min, int max, LoadJob* loadJob);
    void setProgress(int value, LoadJob* loadJob);

Q_SIGNALS:
    void started(const QString& operationName, LoadJob* loadJob);
    void progressRangeChanged(int min, int max, LoadJob* loadJob);
    void progressChanged(int value, LoadJob* loadJob);
    void progressMessage(const QString& message, bool elipsis, LoadJob* loadJob);
    void itemGenerated(GraphicsItem* item, LoadJob* loadJob);
    void finished(LoadJob* loadJob);

protected:
    // Start of an entry point, on the loader thread: takes the given job, or creates one when the
    // caller gave none (the scheduler owns it all the same), records this loader and the
    // untranslated name in it and announces the start. The scheduler's receiver of started is
    // blocking, so this returns only after the GUI thread has taken the job in.
    LoadJob* startJob(LoadJob* loadJob, const TrString& operationName);
    // End of a job: the job's finished, then the loader's. A second call for the same job is a
    // fault of the loader and emits nothing.
    void finishJob(LoadJob* loadJob);
    // The job's itemGenerated, then the loader's; the receivers take the item over.
    void generateItem(GraphicsItem* item, LoadJob* loadJob);
};
