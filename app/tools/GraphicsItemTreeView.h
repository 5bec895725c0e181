#pragma once

#include "scene/BigRational.h"
#include "widgets/ItemViewLook.h"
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
    Q_PROPERTY(QColor buttonColor READ buttonColor WRITE setButtonColor)
    Q_PROPERTY(QColor buttonHoverColor READ buttonHoverColor WRITE setButtonHoverColor)
    Q_PROPERTY(QColor buttonHoverBackgroundColor READ buttonHoverBackgroundColor WRITE setButtonHoverBackgroundColor)
    Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor)
    Q_PROPERTY(QColor textHoverColor READ textHoverColor WRITE setTextHoverColor)
    Q_PROPERTY(QColor textSelectedColor READ textSelectedColor WRITE setTextSelectedColor)
    Q_PROPERTY(int buttonBorderRadius READ buttonBorderRadius WRITE setButtonBorderRadius)
    Q_PROPERTY(QSize buttonPadding READ buttonPadding WRITE setButtonPadding)
    Q_PROPERTY(int rowPadding READ rowPadding WRITE setRowPadding)
    Q_PROPERTY(int rowMinHeight READ rowMinHeight WRITE setRowMinHeight)
    Q_PROPERTY(int columnSpacing READ columnSpacing WRITE setColumnSpacing)
    Q_PROPERTY(int iconPadding READ iconPadding WRITE setIconPadding)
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

    QColor buttonColor() const { return look.buttonColor; }
    void setButtonColor(const QColor& color);
    QColor buttonHoverColor() const { return look.buttonHoverColor; }
    void setButtonHoverColor(const QColor& color);
    QColor buttonHoverBackgroundColor() const { return look.buttonHoverBackgroundColor; }
    void setButtonHoverBackgroundColor(const QColor& color);
    QColor hoverColor() const { return look.hoverColor; }
    void setHoverColor(const QColor& color);
    QColor textHoverColor() const { return look.textHoverColor; }
    void setTextHoverColor(const QColor& color);
    QColor textSelectedColor() const { return look.textSelectedColor; }
    void setTextSelectedColor(const QColor& color);
    int buttonBorderRadius() const { return look.buttonBorderRadius; }
    void setButtonBorderRadius(int radius);
    QSize buttonPadding() const { return look.buttonPadding; }
    void setButtonPadding(const QSize& padding);
    int rowPadding() const { return look.rowPadding; }
    void setRowPadding(int padding);
    int rowMinHeight() const { return look.rowMinHeight; }
    void setRowMinHeight(int height);
    int columnSpacing() const { return look.columnSpacing; }
    void setColumnSpacing(int spacing);
    int iconPadding() const { return look.iconPadding; }
    void setIconPadding(int padding);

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
