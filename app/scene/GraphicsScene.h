#pragma once

#include "scene/BigRational.h"
#include "scene/InsertionOrderedSet.h"
#include "scene/SceneColors.h"

#include <QGraphicsScene>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QStyle>
#include <functional>

class BaseCommand;
class CommandHandler;
class GraphicsItem;
class GridHandler;

// The board's scene. Next to the framework's own structures it keeps the registries the rest of
// the program works with: items by database id, all items in registration order, the selection in
// the order of selection and each parent's children in order-key order. It hands out z values and
// order keys to items entering it, grows its scene rect as items spread and paints the canvas
// background and the grid.
class GraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    // Builds the undoable add of items for a scene; installed by the commands layer, which sits
    // above the scene.
    using AddCommandFactory = std::function<BaseCommand*(GraphicsScene*, const QList<GraphicsItem*>&)>;
    static void setAddCommandFactory(AddCommandFactory factory);

    GraphicsScene(QObject* parent, CommandHandler* commandHandler, GridHandler* gridHandler);
    ~GraphicsScene() override;

    void addItem(GraphicsItem* item, bool withCommand);
    void addItems(const QList<GraphicsItem*>& items, bool withCommand);
    // Takes the items, with their descendants, out of the scene without deleting them; items not in
    // this scene are passed over. The time taken grows with the number of items, not its square.
    void removeItems(const QList<GraphicsItem*>& items);

    // Called by items entering or leaving the scene.
    void prepareNewItem(GraphicsItem* item);
    void registerItem(GraphicsItem* item);
    void unregisterItem(GraphicsItem* item);

    // Changes an item's key and parent together; the item keeps its place on the board. Refused
    // (with a soft assertion) for an item or a new parent outside this scene and for a new parent
    // that is the item itself or one of its descendants.
    void moveItem(GraphicsItem* item, const BigRational& orderValue, GraphicsItem* newParent);
    void clearScene();

    GraphicsItem* itemById(qint64 id) const;
    QList<GraphicsItem*> itemsByIds(const QList<qint64>& ids) const;
    QList<GraphicsItem*> graphicsItems() const { return m_items.values(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    int itemCount() const { return int(m_items.size()); }
    QList<GraphicsItem*> orderedChildren(GraphicsItem* parent) const;
    QList<GraphicsItem*> selection() const { return m_selection.values(); }
    // Both in constant time (amortised), also while many items leave the selection one by one.
    qsizetype selectionCount() const { return m_selection.size(); }
    GraphicsItem* firstSelectedItem() const { return m_selection.first(); }
    QList<GraphicsItem*> selectedOrAllItems() const;
    QList<GraphicsItem*> selectedOrTopLevelItems() const;
    QRectF selectedItemsBoundingRect() const;
    QList<GraphicsItem*> itemsInRect(const QRectF& rect) const;
    bool isCleared() const { return m_cleared; }
    // False while the canvas is locked against changes.
    bool isUnlocked() const { return m_unlocked; }
    void setUnlocked(bool unlocked) { m_unlocked = unlocked; }

    // Called by an item whose selection changed: keeps the selection registry and tells listeners,
    // at once or, inside a change of many items, once at its end.
    void updateSelection(GraphicsItem* item, bool selected);
    // Selects (or deselects) the given items, deselects every item, or leaves only the given item
    // selected, each as one change of the selection: itemSelected and the framework's
    // selectionChanged come once at its end, and what follows the selection is worked out once.
    // Past a few items the canvas is repainted once as a whole rather than item by item: merging
    // the areas of thousands of piled items costs far more than the repaint.
    void setItemsSelected(const QList<GraphicsItem*>& items, bool selected);
    void clearSelection();
    void selectOnly(GraphicsItem* item);
    // Runs change, which selects and deselects items, as one change of the selection as above;
    // count is about how many items it changes.
    void changeSelection(qsizetype count, const std::function<void()>& change);

    void updateSceneRect();
    void fitSceneRectToItems();
    void restoreSceneRect(const QRectF& rect);

    SceneColors colors() const { return m_colors; }
    void setColors(const SceneColors& colors) { m_colors = colors; }
    QColor itemBackgroundColor() const { return m_colors.itemBackgroundColor; }
    QColor itemBorderColor() const { return m_colors.itemBorderColor; }
    QColor itemSelectionColor() const { return m_colors.itemSelectionColor; }
    QColor itemPlaceholderColor() const { return m_colors.itemPlaceholderColor; }
    QColor itemPlaceholderTextColor() const { return m_colors.itemPlaceholderTextColor; }

    int itemBorderMode() const { return m_itemBorderMode; }
    void setItemBorderMode(int mode) { m_itemBorderMode = mode; }
    bool gridVisible() const { return m_gridVisible; }
    void setGridVisible(bool visible) { m_gridVisible = visible; }
    bool selectionVisible() const { return m_selectionVisible; }
    void setSelectionVisible(bool visible) { m_selectionVisible = visible; }
    // While set, items paint as if nothing were selected: the view draws the selection's outlines
    // itself, over a picture of the board that a change of the selection leaves as it is.
    bool selectionPaintedApart() const { return m_selectionPaintedApart; }
    void setSelectionPaintedApart(bool apart) { m_selectionPaintedApart = apart; }
    bool largeNoteCache() const { return m_largeNoteCache; }
    void setLargeNoteCache(bool large) { m_largeNoteCache = large; }
    bool itemOpacityEnabled() const { return m_itemOpacityEnabled; }
    void setItemOpacityEnabled(bool enabled) { m_itemOpacityEnabled = enabled; }
    bool backgroundHidden() const { return m_backgroundHidden; }
    void setBackgroundHidden(bool hidden) { m_backgroundHidden = hidden; }
    double topZ() const { return m_topZ; }
    void setTopZ(double z) { m_topZ = z; }
    double bottomZ() const { return m_bottomZ; }
    void setBottomZ(double z) { m_bottomZ = z; }
    QStringList missingImageHint() const { return m_missingImageHint; }
    void setMissingImageHint(const QStringList& lines);

    CommandHandler* commandHandler() const { return m_commandHandler; }
    GridHandler* gridHandler() const { return m_gridHandler; }

    // Paints one item outside the canvas (export, thumbnails).
    void renderItem(QPainter* painter, GraphicsItem* item, const QRectF& exposedRect);
    // The style state the framework gives an item it paints: selected, enabled, focused, under the
    // mouse (as the caller knows it) and pressed while it holds the mouse.
    static QStyle::State itemStyleState(const QGraphicsItem* item, bool underMouse, const QGraphicsItem* grabber);
    // Paints the canvas background over the rectangle outside the canvas (export, thumbnails).
    void renderBackground(QPainter* painter, const QRectF& rect) { drawBackground(painter, rect); }

    void drawGrid(QPainter* painter, const QRectF& rect, const QColor& color);

Q_SIGNALS:
    void aboutToClear();
    void clearedChanged(bool isCleared);
    void itemCountChanged(int count);
    void itemAboutToBeAdded(int newIndex, GraphicsItem* parent);
    void itemAdded(GraphicsItem* item);
    void itemAboutToBeRemoved(GraphicsItem* item);
    void itemRemoved(GraphicsItem* item);
    void itemAboutToMove(GraphicsItem* item, int newIndex, GraphicsItem* newParent);
    void itemMoved(GraphicsItem* item, int oldIndex, GraphicsItem* oldParent);
    // The selection changed. After a change of many items at once it comes once, naming the last
    // item that changed, or null when that item left the scene meanwhile; listeners read the whole
    // selection from selection().
    void itemSelected(GraphicsItem* item, bool selected);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    bool executeAdd(const QList<GraphicsItem*>& items);
    void settleDeferredWork(bool indexItems);
    // Gives the framework's area index cells about the size of the scene's typical item.
    void fitAreaIndexDepth();
    void setCleared(bool cleared);
    void repaintAll();
    // Selects or deselects one item inside a change of the selection; many says whether it is one
    // of many, which are set without the framework's notifications.
    void setItemSelected(GraphicsItem* item, bool selected, bool many);
    // Deselects every selected item but kept (which may be null) without a notification each.
    void deselectAllBut(GraphicsItem* kept);
    void resetViewTransform();

    InsertionOrderedSet<GraphicsItem*> m_items;
    InsertionOrderedSet<GraphicsItem*> m_selection;
    // While above zero, updateSelection keeps the last change for one notification at the end.
    int m_selectionBatch = 0;
    // While every selected item is being deselected, the registry is emptied at the end instead
    // of item by item.
    bool m_deselectingAll = false;
    bool m_batchChanged = false;
    GraphicsItem* m_batchLastItem = nullptr;
    bool m_batchLastSelected = false;
    QHash<GraphicsItem*, QList<GraphicsItem*>> m_children;
    QHash<qint64, GraphicsItem*> m_itemsById;
    double m_topZ = 0;
    double m_bottomZ = -1;
    QStringList m_missingImageHint;
    bool m_cleared = true;
    bool m_unlocked = true;
    bool m_sceneRectDirty = true;
    int m_itemBorderMode = 2;
    bool m_gridVisible = true;
    bool m_selectionVisible = true;
    bool m_selectionPaintedApart = false;
    bool m_largeNoteCache = true;
    bool m_itemOpacityEnabled = true;
    bool m_backgroundHidden = false;
    SceneColors m_colors;
    CommandHandler* m_commandHandler = nullptr;
    GridHandler* m_gridHandler = nullptr;
};
