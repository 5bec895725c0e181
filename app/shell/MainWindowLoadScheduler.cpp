#include "shell/MainWindow.h"

#include "actions/ActionState.h"
#include "images/BaseLoader.h"
#include "images/LoadJob.h"

#include <QThread>

// Placeholders: the loaders live on the loader thread and their jobs run there, but no job is
// counted, shown or cancelled yet.

void MainWindow::scheduleLoader(BaseLoader* loader, std::function<void(LoadJob*)> onStarted)
{
    Q_UNUSED(onStarted);
    loaders.append(loader);
    loader->moveToThread(loaderThread);
    // A job's start waits for the window, as it will once jobs are taken in there.
    connect(loader, &BaseLoader::started, this, [](const QString&, LoadJob*) {}, Qt::BlockingQueuedConnection);
    connect(loader, &BaseLoader::finished, this, [this](LoadJob* job) {
        job->deleteLater();
        Q_EMIT loaderDone();
    });
}

void MainWindow::runJob(QObject* context, LoadJob* loadJob, std::function<void()> fn)
{
    Q_UNUSED(loadJob);
    QMetaObject::invokeMethod(context, std::move(fn));
}

bool MainWindow::isLoading() const
{
    return loadingState && loadingState->value().toBool();
}

int MainWindow::loadSessionCount() const
{
    return 0;
}
