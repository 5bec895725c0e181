#pragma once

#include "images/LoadScheduler.h"
#include "scene/GraphicsItem.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThread>

// The scheduler of the tests, keeping the main window's contract: one loader thread of its own,
// started received blocking, progress and finish queued, generated items moved to the GUI thread,
// each job deleted later after its loader's finished.
class TestLoadScheduler : public QObject, public LoadScheduler
{
    Q_OBJECT

public:
    struct ProgressEntry
    {
        QString name;
        bool cancelable = false;
        int min = 0;
        int max = 0;
        int value = 0;
        QString text;
        bool canceling = false;
    };

    TestLoadScheduler();
    ~TestLoadScheduler() override;

    void scheduleLoader(BaseLoader* loader, std::function<void(LoadJob*)> onStarted) override;
    void runJob(QObject* context, LoadJob* loadJob, std::function<void()> fn) override;
    bool isLoading() const override { return m_loading; }
    int loadSessionCount() const override { return m_sessions; }

    QThread* loaderThread() { return &m_thread; }
    int activeLoadJobs() const { return m_activeLoadJobs; }
    // The items each started job generated, as the GUI thread received them.
    QHash<LoadJob*, QList<GraphicsItem*>> items;
    // Whether every item was already on the GUI thread when the queued receiver saw it.
    bool itemsOnGuiThread = true;
    QHash<LoadJob*, ProgressEntry> entries;

Q_SIGNALS:
    void cancelAllLoadJobs();
    void loaderDone(LoadJob* loadJob);

private:
    void jobStarted(BaseLoader* loader, const QString& operationName, LoadJob* loadJob);
    void loaderFinished(LoadJob* loadJob);

    QThread m_thread;
    QHash<BaseLoader*, std::function<void(LoadJob*)>> m_startCallbacks;
    QSet<LoadJob*> m_pending;
    int m_activeLoadJobs = 0;
    int m_sessions = 0;
    bool m_loading = false;
};

// A plain item for loaders to generate.
class LoadedTestItem : public GraphicsItem
{
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 1, 1); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { }
};
