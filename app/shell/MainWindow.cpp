#include "shell/MainWindow.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "view/GraphicsView.h"
#include "widgets/ProgressWidget.h"

#include <QTimer>

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
{
    const QString loading = QStringLiteral("Loading");
    ActionHandler* handler = ActionHandler::instance();
    loadingState = handler ? handler->createActionState(loading, false) : new ActionState(this, loading, false);

    progressWidget = new ProgressWidget(this, ProgressWidget::StartHidden);
    progressTimer = new QTimer(this);
    progressTimer->setInterval(500);
    progressTimer->setSingleShot(true);
    connect(progressTimer, &QTimer::timeout, progressWidget, &QWidget::show);

    setupLoadScheduling();
}

MainWindow::~MainWindow()
{
    shutdownLoadScheduling();
}

void MainWindow::updateCanvasLock()
{
    // The view's own lock, which also ends its edits, is not there yet: its state stands in.
    if (view)
        view->canvasLockedState()->setValue(isLoading());
}
