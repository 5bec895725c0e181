#pragma once

#include "scene/BigRational.h"
#include "widgets/TreeView.h"

class CommandHandler;
class GraphicsItem;
class GraphicsScene;
class GraphicsView;
class QStandardItem;
class QStandardItemModel;
class ItemStreamLoader;
class SceneSerializer;
class ToastHandler;

// The hierarchy panel beside the canvas: the scene's items as a tree, groups with their members
// as children, in order-key order. This first form shows the tree read-only, follows the scene
// and asks for pastes; selecting, renaming, dragging, duplicating and the row blink come with the
// panel's own work.
class GraphicsItemTreeView : public TreeView
{
    Q_OBJECT
public:
    GraphicsItemTreeView(QWidget* parent, GraphicsView* view, GraphicsScene* scene, CommandHandler* commandHistory,
                         ItemStreamLoader* sceneFileLoader, SceneSerializer* serializer, ToastHandler* toasts);
    ~GraphicsItemTreeView() override;

    // Asks for an ordinary paste when nothing is selected, else for a paste right after the
    // outermost selected item of the last selection's chain, under that item's parent.
    void paste();
    // Rebuilds the tree once in the next event-loop pass, however often the scene changes.
    void scheduleRebuild();

    QStandardItemModel* itemModel() const { return model; }
    // The item a row shows.
    static GraphicsItem* itemAt(const QModelIndex& index);

Q_SIGNALS:
    void copyRequested();
    void pasteRequested();
    void positionedPasteRequested(GraphicsItem* parentItem, BigRational pasteToBegin, BigRational pasteToEnd);

private:
    void rebuild();
    void addRows(QStandardItem* parentRow, GraphicsItem* parentItem);

    GraphicsView* view = nullptr;
    GraphicsScene* scene = nullptr;
    CommandHandler* commandHistory = nullptr;
    ItemStreamLoader* sceneFileLoader = nullptr;
    SceneSerializer* serializer = nullptr;
    ToastHandler* toasts = nullptr;
    QStandardItemModel* model = nullptr;
    bool rebuildPending = false;
};
