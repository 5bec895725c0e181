#pragma once

#include "scene/GraphicsItem.h"

#include <QColor>

// The item kind that holds other items: a rounded rectangle behind its children, sized to their
// bounds with a margin. The group never moves its children; commands re-centre it on them.
class GraphicsGroupItem : public GraphicsItem
{
    Q_OBJECT

public:
    enum LockMode {
        Open = 0,
        Closed = 1,
    };
    Q_ENUM(LockMode)

    GraphicsGroupItem();

    QString typeName() const override;
    QString displayName() const override;
    QString iconPath() const override;
    int childFollowMode() const override;
    bool acceptsChildren() const override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The part of the bounds that the background, painted with the given transform at full
    // opacity, fills with an opaque colour: nothing below shows there. Empty for a background that
    // lets what is below through.
    QRectF opaqueRect(const QTransform& toDevice) const;

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    LockMode lockMode() const { return m_lockMode; }
    void setLockMode(LockMode mode) { m_lockMode = mode; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    // In the group's own coordinates: the counted children with their counted descendants.
    QRectF childrenBounds() const;
    void updateBounds();
    // updateBounds for a group in a scene whose child groups' bounds are already up to date: a
    // pass over the children only, for children that joined the group after it entered.
    void updateBoundsFromChildGroups();
    // For children that joined the group in the scene, their own bounds up to date: the group grows
    // to hold them, as updateBoundsFromChildGroups would make it, and only when they reach past its
    // bounds. True when it grew.
    bool growToHold(const QList<GraphicsItem*>& joined);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // childrenBounds as the group enters a scene, when its child groups entered just before it and
    // their bounds hold their own subtrees.
    QRectF enteredChildrenBounds() const;
    QColor fillColor() const;
    // The radius of the background's corners, in the group's own units, for a painter's transform.
    static double cornerRadius(const QTransform& toDevice);
    static QRectF enteredChildBounds(const GraphicsItem* child, const QRectF& bounds);

    QRectF m_rect;
    QColor m_color;
    bool m_highlighted = false;
    LockMode m_lockMode = Closed;
};
