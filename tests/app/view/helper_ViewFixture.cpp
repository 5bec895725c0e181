/*
 * Builds the surroundings of a GraphicsView for a test, takes them down again, and offers helpers
 * that read or drive them. The constructor sets the process-wide state first, that is the assert
 * hook, the settings path and the action handler instance, and then makes the window, the scene
 * and the view from the objects before them. The destructor removes the window while the history
 * and the grid still exist and clears the global pointers near the end. The free functions render
 * frames for comparison and flatten conditions to text, and FileDialogAnswer works from inside a
 * modal dialog's event loop.
 */
#include "helper_ViewFixture.h"

#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/SettingsHandler.h"
#include "core/SoftAssert.h"
#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "scene/ToastHandler.h"
#include "tools/PlatformHandler.h"
#include "tools/SlideshowControls.h"
#include "view/GraphicsView.h"

#include <QApplication>
#include <QGraphicsView>
#include <QScrollBar>
#include <QFileDialog>
#include <QPainterPath>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

ViewFixture::ViewFixture(const std::function<void(ActionHandler*)>& prepare, SceneSerializer* serializer,
                         bool withToasts, bool withToolbars)
{
    // The hook captures this, so the destructor has to clear it; it does so last, and assertions
    // raised during the teardown are still collected.
    setAssertHook([this](const QString& text) { asserts << text; });
    dir = std::make_unique<QTemporaryDir>();
    // The path has to be set before the SettingsHandler is constructed. It lies in the temporary
    // directory, so each fixture starts without stored settings.
    SettingsHandler::setSettingsFilePath(dir->filePath(QStringLiteral("view-test.ini")));
    settings = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
    settingsHandler = settings.get();

    handler = new ActionHandler(nullptr);
    ActionHandler::setInstance(handler);
    windowMaximized = handler->createActionState(QStringLiteral("Window Maximized"), false);
    history = new CommandHandler;
    grid = new GridHandler;
    if (prepare)
        prepare(handler);

    window = new QWidget;
    window->resize(400, 300);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    slideshow = new SlideshowControls(window);
    if (withToasts)
        toasts = new ToastHandler(window, nullptr);
    platform = new PlatformHandler(window);
    scene = new GraphicsScene(nullptr, history, grid);
    view = new GraphicsView(scene, window, history, serializer, windowMaximized, slideshow, toasts, nullptr, nullptr,
                            platform, grid);
    layout->addWidget(view);
    // The whole view, as the window has it once it is complete.
    if (withToolbars)
        view->createOverlayToolbars();
}

ViewFixture::~ViewFixture()
{
    // The window takes the view in its layout with it, while the history and the grid that the
    // view was given are still alive. The temporary directory is a member and goes after this
    // body, when the settings are already closed.
    delete toasts;
    delete window;
    delete grid;
    delete history;
    ActionHandler::setInstance(nullptr);
    delete handler;
    settings.reset();
    settingsHandler = nullptr;
    setAssertHook(nullptr);
}

ActionState* ViewFixture::state(const QString& name) const
{
    for (ActionState* s : handler->findChildren<ActionState*>(Qt::FindDirectChildrenOnly))
        if (s->name() == name)
            return s;
    return nullptr;
}

Action* ViewFixture::action(const QString& name) const
{
    for (Action* a : view->findChildren<Action*>(Qt::FindDirectChildrenOnly))
        if (a->name() == name)
            return a;
    return nullptr;
}

QAction* ViewFixture::anyAction(const QString& name) const
{
    const QList<QAction*> list = handler->actions(name);
    return list.isEmpty() ? nullptr : list.first();
}

// The name has to be one that state() finds, because the result is used without a check.
void ViewFixture::setState(const QString& name, bool value) const
{
    state(name)->setValue(value);
}

// Walks the tree recursively: "A is true AND B is not false" gives "A=true" and "B!=false". An OR
// below an AND shows up as one "OR" among the leaves, and a leaf whose effect is not Disable gets
// " (hides)".
QStringList conditionLeaves(const ActionCondition& condition)
{
    QStringList leaves;
    if (condition.isEmpty())
        return leaves;
    if (const ActionCondition* left = condition.leftCondition()) {
        if (condition.combine() != ActionCondition::And)
            return {QStringLiteral("OR")};
        leaves << conditionLeaves(*left) << conditionLeaves(*condition.rightCondition());
    } else {
        QString leaf = condition.actionState() ? condition.actionState()->name() : QStringLiteral("(null)");
        leaf += condition.op() == ActionCondition::Equals ? QStringLiteral("=") : QStringLiteral("!=");
        leaf += condition.value().toBool() ? QStringLiteral("true") : QStringLiteral("false");
        if (condition.effect() != ActionCondition::Disable)
            leaf += QStringLiteral(" (hides)");
        leaves << leaf;
    }
    leaves.sort();
    return leaves;
}

void ViewFixture::show() const
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void ViewFixture::select(const QList<qint64>& ids) const
{
    scene->clearSelection();
    for (qint64 id : ids)
        scene->itemById(id)->setSelected(true);
}

int ViewFixture::undoSteps() const
{
    int steps = 0;
    while (history->canUndo()) {
        history->undo();
        ++steps;
    }
    return steps;
}

GraphicsImageItem* ViewFixture::addImage(qint64 id, QPointF centre) const
{
    auto* image = new GraphicsImageItem(QStringLiteral("picture"));
    image->setId(id);
    // Picture and crop are both laid around the item's origin, from (-50, -40) to (50, 40), so the
    // item transform can simply move the origin to the centre.
    image->setImageTransform(QTransform::fromTranslate(-50, -40));
    QPainterPath crop;
    crop.addRect(QRectF(-50, -40, 100, 80));
    image->setCropPath(crop);
    image->setItemTransform(QTransform::fromTranslate(centre.x(), centre.y()));
    scene->addItem(image, false);
    return image;
}

FileDialogAnswer::FileDialogAnswer(const QString& file, int filter)
    : timer(std::make_unique<QTimer>())
{
    // An interval of 0 fires whenever an event loop is idle, including the dialog's own modal
    // loop, which is the only one running while the caller is blocked in it. Each tick without a
    // visible file dialog just waits for the next.
    timer->setInterval(0);
    QObject::connect(timer.get(), &QTimer::timeout, [this, file, filter]() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the dialog is answered, so that no later tick answers a second one.
        timer->stop();
        answered = true;
        caption = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectNameFilter(dialog->nameFilters().value(filter));
        dialog->selectFile(file);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    timer->start();
}

FileDialogAnswer::~FileDialogAnswer() = default;

QImage viewportFrame(QWidget* viewport)
{
    QImage image(viewport->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    // Without DrawChildren in the flags, widgets lying on the viewport stay out of the image.
    viewport->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

QImage frameworkFrame(const ViewFixture& fixture)
{
    QGraphicsView plain(fixture.scene);
    plain.setFrameStyle(QFrame::NoFrame);
    plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.setRenderHints(fixture.view->renderHints());
    plain.setOptimizationFlags(fixture.view->optimizationFlags());
    plain.setTransformationAnchor(QGraphicsView::NoAnchor);
    plain.setSceneRect(fixture.view->sceneRect());
    plain.setTransform(fixture.view->transform());
    plain.resize(fixture.view->viewport()->size());
    plain.show();
    if (!QTest::qWaitForWindowExposed(&plain))
        return {};
    // Set only after the view is shown at its final size, since the scroll ranges depend on the
    // viewport's size and a value outside the range would be clamped.
    plain.horizontalScrollBar()->setValue(fixture.view->horizontalScrollBar()->value());
    plain.verticalScrollBar()->setValue(fixture.view->verticalScrollBar()->value());
    if (plain.viewport()->size() != fixture.view->viewport()->size()
        || plain.viewportTransform() != fixture.view->viewportTransform())
        return {};
    return viewportFrame(plain.viewport());
}
