#pragma once

#include "commands/ItemBaseCommand.h"

#include <QPointF>
#include <QRectF>
#include <QTransform>

// The undoable change of item geometry behind one gesture or action: move, scale, rotate, flip,
// normalise, reset, crop, note resize, align and arrange.
//
// Protocol: the canvas view keeps the command as its active command and feeds it pointer positions
// through updateInteraction, which applies each step to the items at once. When the gesture ends
// the view calls recordTransforms and hands the command to CommandHandler::execute; from then on
// redo sets every item to the global transform it had when recorded (re-centring the groups around
// it), and undo puts back the own transforms that every item it may have moved had at construction.
// A command that ends where it began reports no changes and is dropped.
//
// Transforms are Qt's row-vector ones (a * b applies a, then b) and always global: the item's own
// transform times those of its ancestors.
//
// The move, scale, rotate, flip, normalise and reset commands declare no meta-object of their own:
// they report "TransformCommand", the key under which the scene database stores them. The align
// command reports its own name.
class TransformCommand : public ItemBaseCommand
{
    Q_OBJECT

public:
    TransformCommand(QList<GraphicsItem*> items, QPointF startPoint);

    void redo() override;
    void undo() override;
    bool hasChanges() const override;

    // One step of the gesture, at a scene point (a viewport point when usesViewportCoordinates).
    virtual void updateInteraction(QPointF point);
    // Applies an increment to every item: about the pivot frame, or in each item's own local
    // coordinates when transformAboutPivot is off.
    virtual void applyToItem(QTransform increment);
    // Takes the items' current global transforms as the command's result. Called once, before the
    // command is executed.
    virtual void recordTransforms();
    virtual bool usesViewportCoordinates() const;
    // Whether the view finishes the command when the pointer gesture ends.
    virtual bool finishesWithInteraction() const;
    // Which children keep their place on the board when their parent's transform changes:
    // 0 all follow; 1 all are compensated; 2 listed ones are compensated and unlisted ones follow;
    // 3 listed ones are set by their own entry, unlisted ones under a group follow and all other
    // unlisted ones are compensated. Drawings follow their parent except under kind 1.
    virtual int kind() const;

    // Effective only before init.
    void setCustomPivot(QPointF point);
    void setTransformAboutPivot(bool aboutPivot) { m_transformAboutPivot = aboutPivot; }
    // 1: with one item and no custom pivot, increments are taken in the item's own axes.
    void setPivotMode(int mode) { m_pivotMode = mode; }
    QTransform pivotFrame() const { return m_pivotFrame; }

    // |a - b| * 10^12 <= min(|a|, |b|): an exact 0 equals only an exact 0.
    static bool fuzzyEqual(double a, double b);
    // The same rule on every entry.
    static bool fuzzyEqual(const QTransform& a, const QTransform& b);

protected:
    // For subclasses that set the pivot or the pivot mode before init.
    TransformCommand();

    void init(QList<GraphicsItem*> items, QPointF startPoint);
    // Sets one item's global transform within the size limits (reporting a clamp) and lets its
    // children keep or follow their place.
    void applyItemTransform(GraphicsItem* item, const QTransform& target);
    void setItemGlobalPosition(GraphicsItem* item, QPointF position);
    // delta is the change of the item's global transform taken in the item's own coordinates
    // (new = delta * old).
    void compensateChildren(GraphicsItem* item, const QTransform& delta);
    bool isListed(GraphicsItem* item) const { return m_listed.contains(item); }

    QList<QTransform> m_startTransforms;
    QList<QTransform> m_workingTransforms;
    QList<QTransform> m_targetTransforms;
    QTransform m_pivotFrame;
    QPointF m_startPoint;
    QRectF m_bounds;
    QPointF m_customPivot;
    bool m_hasCustomPivot = false;
    bool m_transformAboutPivot = true;
    int m_pivotMode = 0;

private:
    void compensateChild(GraphicsItem* child, const QTransform& delta);
    void setAllItems(const QList<QTransform>& transforms);
    // Remembers the own transform of every item the command may move: the items, their
    // descendants, and the groups above them with those groups' children (re-centring a group moves
    // its children's own transforms).
    void rememberStartPlaces();
    void restoreStartPlaces();

    struct Place
    {
        GraphicsItem* item;
        QTransform own;
    };
    QList<Place> m_startPlaces;

    QSet<GraphicsItem*> m_listed;
};
