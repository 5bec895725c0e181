#pragma once

#include "actions/Action.h"
#include "scene/GraphicsItem.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QTimer;

class ActionCondition;
class ActionHandler;
class ActionState;
class CommandHandler;
class GraphicsImageItem;
class GraphicsScene;
class GraphicsView;
class GridHandler;
class PlatformHandler;
class QWidget;
class SceneSerializer;
class SettingsHandler;
class SlideshowControls;
class ToastHandler;

// A plain red rectangle item, enough to make the scene non-empty and to hit-test.
class RectItem : public GraphicsItem
{
public:
    explicit RectItem(qint64 id, const QRectF& rect = QRectF(0, 0, 40, 40))
        : m_rect(rect)
    {
        setId(id);
    }
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override { painter->fillRect(m_rect, QColor(200, 40, 40)); }

private:
    QRectF m_rect;
};

// Everything a canvas view needs around it: a private settings file, the process's action handler,
// the history, the grid, a window holding the view, and the view itself on a fresh scene.
struct ViewFixture
{
    // prepare runs with the handler in place before the view is built. The view gets the scene
    // database (may be null) and, with withToasts, a notification queue on the window. Without
    // withToolbars the view is as a window has it before its first frame.
    explicit ViewFixture(const std::function<void(ActionHandler*)>& prepare = {}, SceneSerializer* serializer = nullptr,
                         bool withToasts = false, bool withToolbars = true);
    ~ViewFixture();

    ActionState* state(const QString& name) const;
    Action* action(const QString& name) const;
    // The view's own action of the name (the main window and toolbars register some names too).
    QAction* anyAction(const QString& name) const;
    void setState(const QString& name, bool value) const;
    // Shows the window: actions of a hidden widget are disabled whatever their conditions say.
    void show() const;
    // Adds an image item of 100 x 80 pixels without a picture, centred at the scene point.
    GraphicsImageItem* addImage(qint64 id, QPointF centre) const;
    // Makes the items of the ids the whole selection.
    void select(const QList<qint64>& ids) const;
    // Undoes everything there is to undo; the number of undo steps that took.
    int undoSteps() const;

    // Soft assertions raised while the fixture lives.
    QStringList asserts;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SettingsHandler> settings;
    ActionHandler* handler = nullptr;
    ActionState* windowMaximized = nullptr;
    CommandHandler* history = nullptr;
    GridHandler* grid = nullptr;
    QWidget* window = nullptr;
    SlideshowControls* slideshow = nullptr;
    ToastHandler* toasts = nullptr;
    PlatformHandler* platform = nullptr;
    GraphicsScene* scene = nullptr;
    GraphicsView* view = nullptr;
};

// What the viewport shows, rendered now.
QImage viewportFrame(QWidget* viewport);
// The frame that the framework's own view paints of the fixture's scene, with the geometry, the
// hints and the camera of the fixture's view; null where it could not take them.
QImage frameworkFrame(const ViewFixture& fixture);

// The leaves of a condition made of AND only, as "State=value", sorted; "OR" marks a condition the
// view should never build.
QStringList conditionLeaves(const ActionCondition& condition);

// Answers the next file dialog once it runs modally: chooses the name filter and the file, then
// accepts; an empty file cancels. Only while it lives: an answer that no dialog took must not
// linger and take a later test's dialog.
class FileDialogAnswer
{
public:
    explicit FileDialogAnswer(const QString& file, int filter = 0);
    ~FileDialogAnswer();

    bool answered = false;
    // The title of the dialog that was answered, and the folder it showed.
    QString caption;
    QString folder;

private:
    std::unique_ptr<QTimer> timer;
};
