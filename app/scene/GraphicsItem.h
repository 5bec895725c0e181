#pragma once

#include "scene/BigRational.h"

#include <QFlags>
#include <QGraphicsObject>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTransform>

class GraphicsScene;
class QPainter;
class QStyleOptionGraphicsItem;

// The base of every item on the board. Geometry lives in the item's transform alone (the framework
// position stays at the origin); every child of a GraphicsItem is itself a GraphicsItem. The item
// keeps its scene's registries (ids, sibling order, selection) informed through itemChange.
class GraphicsItem : public QGraphicsObject
{
    Q_OBJECT

public:
    static constexpr qint64 InvalidId = -1;

    // What the interactive tools may do with an item.
    enum InteractionFlag {
        Pickable = 1,
        Selectable = 2,
        Arrangeable = 4,
        InGroupBounds = 8,
    };
    Q_DECLARE_FLAGS(InteractionFlags, InteractionFlag)
    Q_FLAG(InteractionFlags)

    GraphicsItem();
    ~GraphicsItem() override;

    // Behaviour that every kind may refine.
    virtual QString typeName() const;
    virtual QString displayName() const;
    virtual QString infoHtml() const;
    virtual QString iconPath() const;
    virtual QString source() const;
    virtual bool hasImageData() const;
    virtual void notPainted();
    virtual bool hitTest(const QPointF& localPoint) const;
    virtual InteractionFlags interactionFlags() const;
    virtual int parentFollowMode() const;
    virtual int childFollowMode() const;
    virtual bool acceptsChildren() const;
    virtual void render(QPainter* painter, const QStyleOptionGraphicsItem* option);
    virtual bool hasItemBorder() const;

    qint64 getId() const { return m_id; }
    void setId(qint64 id) { m_id = id; }
    QString name() const { return m_name; }
    void setName(const QString& name);
    QString comment() const { return m_comment; }
    void setComment(const QString& comment) { m_comment = comment; }
    float itemOpacity() const { return m_itemOpacity; }
    void setItemOpacity(float opacity);
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    BigRational orderValue() const { return m_orderValue; }
    // Sets the key only; a registered item is not re-sorted among its siblings (use move()).
    void setOrderValue(const BigRational& value) { m_orderValue = value; }
    bool hasSelectedChildren() const { return m_selectedChildren > 0; }
    int selectedChildren() const { return m_selectedChildren; }

    // Item tree.
    GraphicsItem* parentGraphicsItem() const;
    QList<GraphicsItem*> parentItems() const;
    int depth() const;
    bool isDescendantOf(const GraphicsItem* item) const;
    bool hasSelectedAncestor() const;
    QList<GraphicsItem*> childGraphicsItems(bool recursive = false) const;
    // Only for items not yet in a scene; items in a scene change parent through move().
    void setParentItem(GraphicsItem* parent);
    // Changes key and parent together and keeps the item's place on the board.
    void move(const BigRational& orderValue, GraphicsItem* parent);

    // Called on the parent of an item whose selection (or selected descendants) changed.
    void updateSelectedChildren(bool selected);
    // For the scene's changes of many items at once: sets the framework's flag as setSelected does
    // and keeps the scene's registry and the ancestors' counts in step, but without itemChange,
    // the framework's notification or a repaint of the item; the caller repaints and tells the
    // framework's selected set. Returns whether the flag changed.
    bool setSelectedSilently(bool selected);

    // Transforms in scene space.
    QTransform globalTransform() const;
    void setGlobalTransform(const QTransform& transform);
    void setItemTransform(const QTransform& transform);
    QPointF position() const;
    void setPosition(const QPointF& position);
    QPointF globalPosition() const;
    QRectF globalBoundingRect() const;
    QRectF uniteBounds(const QRectF& rect, const QTransform& transform) const;

    void updateRecursive();
    void paintSelectionOutline(QPainter* painter);
    // The width in device-independent pixels of the outline that paintSelectionOutline draws on
    // the item's bounds (half of it outside them); 0 when it draws none.
    int outlineWidth() const;

    GraphicsScene* graphicsScene() const;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // What follows a change of this item's selection in the scene: the registry, the outlines of
    // the descendants and the ancestors' counts.
    void selectionHasChanged(bool selected);

    float m_itemOpacity = 1.0f;
    qint64 m_id = InvalidId;
    QString m_name;
    BigRational m_orderValue;
    bool m_locked = false;
    QString m_comment;
    int m_selectedChildren = 0;
    // hasSelectedAncestor's answer on the GUI thread and the count of selection, parent and scene
    // changes it was found at.
    mutable quint64 m_ancestorAnswerEpoch = 0;
    mutable bool m_ancestorSelected = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GraphicsItem::InteractionFlags)
