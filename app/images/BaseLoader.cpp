/*
 * Announces the stages of a background job. Each report is sent twice, first by the job itself,
 * then by the loader with the job as an extra argument, so a receiver can follow one job or all
 * jobs of a loader. A subclass calls startJob first, passes the job it returns to the other
 * methods and ends with finishJob.
 */
#include "images/BaseLoader.h"

#include "core/SoftAssert.h"
#include "core/TrString.h"
#include "images/LoadJob.h"

#include <QCoreApplication>
#include <QThread>

BaseLoader::BaseLoader()
    : QObject(nullptr)
{
}

bool BaseLoader::isCancelable() const
{
    return true;
}

void BaseLoader::setProgressRange(int min, int max, LoadJob* loadJob)
{
    Q_EMIT loadJob->progressRangeChanged(min, max);
    Q_EMIT progressRangeChanged(min, max, loadJob);
}

void BaseLoader::setProgress(int value, LoadJob* loadJob)
{
    Q_EMIT loadJob->progressChanged(value);
    Q_EMIT progressChanged(value, loadJob);
}

LoadJob* BaseLoader::startJob(LoadJob* loadJob, const TrString& operationName)
{
    // The scheduler's blocking receiver would wait on its own thread forever.
    const QCoreApplication* app = QCoreApplication::instance();
    SOFT_ASSERT(!app || QThread::currentThread() != app->thread(),
                QStringLiteral("Load job \"%0\" started from the GUI thread").arg(operationName.untranslated()));
    if (!loadJob) {
        // Jobs belong to the GUI thread, where their receivers live and the scheduler deletes them.
        loadJob = new LoadJob();
        // Done here because an object can only be pushed to another thread from the one it lives
        // in, which for a new job is the current one.
        if (app)
            loadJob->moveToThread(app->thread());
    }
    // Filled in before started is emitted, so its receivers can already read them.
    loadJob->loader = this;
    loadJob->name = operationName.untranslated();
    const QString translated = operationName.translate();
    Q_EMIT loadJob->started(translated);
    Q_EMIT started(translated, loadJob);
    return loadJob;
}

void BaseLoader::finishJob(LoadJob* loadJob)
{
    SOFT_ASSERT(!loadJob->m_ended, QStringLiteral("Load job \"%0\" finished twice").arg(loadJob->name));
    if (loadJob->m_ended)
        return;
    // Set before the signals, so a receiver that calls back into finishJob cannot emit them again.
    loadJob->m_ended = true;
    Q_EMIT loadJob->finished();
    Q_EMIT finished(loadJob);
}

void BaseLoader::generateItem(GraphicsItem* item, LoadJob* loadJob)
{
    Q_EMIT loadJob->itemGenerated(item);
    Q_EMIT itemGenerated(item, loadJob);
}

#include "moc_BaseLoader.cpp"
