#pragma once

#include <QList>
#include <QSet>
#include <QTransform>

class GraphicsItem;
class GraphicsScene;

// Where each item of an add or delete hung in the item tree and stood on the board, so that the
// items come back exactly, whatever happened to their parent groups in between.
class ItemPlacement
{
public:
    // Takes out every item that has an ancestor in the list, then records the others.
    void record(QList<GraphicsItem*>& items);
    // Puts the items back under their former parents (or at the top of the scene) at their former
    // places; items already in a scene are not added again.
    void restore(GraphicsScene* scene, const QList<GraphicsItem*>& items, QSet<GraphicsItem*>& changed) const;
    // Takes the items (with their descendants) out of the scene.
    void remove(GraphicsScene* scene, const QList<GraphicsItem*>& items, QSet<GraphicsItem*>& changed) const;
    // Deletes items the command owns; they are out of the scene.
    static void destroy(const QList<GraphicsItem*>& items);

private:
    QList<GraphicsItem*> m_parents;
    QList<QTransform> m_transforms;
};
