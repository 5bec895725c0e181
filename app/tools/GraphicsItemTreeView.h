#pragma once

#include "scene/BigRational.h"
#include "widgets/ItemViewLookProperties.h"
#include "widgets/TreeView.h"

#include <QColor>
#include <QList>
#include <QSize>

class Action;
class BlinkAnimator;
class CanvasView;
class CommandHandler;
class GraphicsItem;
class GraphicsItemModel;
class GraphicsItemTreeViewDelegate;
class GraphicsScene;
class ItemStreamLoader;
class QItemSelection;
class SceneSerializer;
class ToastHandler;

// The hierarchy panel beside the canvas: the scene's items as a tree, groups with their members
// as children. Its selection and the canvas selection follow each other; rows are renamed in
// place, dragged to reorder or regroup items or, with the copy modifier, to copy them; Ctrl+C,
// Ctrl+D and Ctrl+V work while it has the focus; activating a row opens its item on the canvas;
// and a row blinks when its item is clicked on the canvas where it cannot be picked. Every change
// of the scene it makes is undoable.
class GraphicsItemTreeView : public TreeView
{
    Q_OBJECT
    ITEM_VIEW_LOOK_PROPERTIES(applyLook())
public:
    GraphicsItemTreeView(QWidget* parent, CanvasView* view, GraphicsScene* scene, CommandHandler* commandHistory,
                         ItemStreamLoader* sceneFileLoader, SceneSerializer* serializer, ToastHandler* toasts);
    ~GraphicsItemTreeView() override;

    // Asks for an ordinary paste when nothing is selected, else for a paste right after the
    // outermost selected item of the last selection's chain, under that item's parent.
    void paste();
    // Duplicates the selected items, each copy beside its source.
    void duplicateSelection();
    // Synchronises the panel with the canvas selection once in the next event-loop pass, however
    // often it is asked before.
    void scheduleSync();
    void syncFromScene();
    // Blinks the item's row and scrolls it into view; connected to the canvas view's clicks on
    // items that cannot be picked.
    void blinkItem(GraphicsItem* item);

    GraphicsItemModel* itemModel() const { return model; }
    GraphicsItemTreeViewDelegate* itemDelegate() const { return delegate; }
    BlinkAnimator* blinkAnimator() const { return animator; }
    bool isSyncing() const { return syncing; }

Q_SIGNALS:
    void copyRequested();
    void pasteRequested();
    void positionedPasteRequested(GraphicsItem* parentItem, BigRational pasteToBegin, BigRational pasteToEnd);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void applySelectionToScene(const QItemSelection& selected, const QItemSelection& deselected);
    void renameItem(GraphicsItem* item, const QString& name);
    void moveItems(const QList<GraphicsItem*>& items, GraphicsItem* parent, const BigRational& begin,
                   const BigRational& end);
    void copyItems(const QList<GraphicsItem*>& items, GraphicsItem* parent, const BigRational& begin,
                   const BigRational& end);
    void reportCopy(const QList<class Error>& errors);
    void createActions();
    void applyLook();

    ItemViewLook look;
    CanvasView* view = nullptr;
    GraphicsScene* scene = nullptr;
    CommandHandler* commandHistory = nullptr;
    ItemStreamLoader* sceneFileLoader = nullptr;
    SceneSerializer* serializer = nullptr;
    ToastHandler* toasts = nullptr;
    GraphicsItemModel* model = nullptr;
    GraphicsItemTreeViewDelegate* delegate = nullptr;
    BlinkAnimator* animator = nullptr;
    Action* dummyAction = nullptr;
    bool syncing = false;
};
