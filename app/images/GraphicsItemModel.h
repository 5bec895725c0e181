#pragma once

#include "scene/BigRational.h"
#include "scene/GraphicsItem.h"

#include <QAbstractItemModel>
#include <QByteArray>
#include <QHash>
#include <QList>

class GraphicsScene;

// The scene's items as a tree model for the hierarchy panel: one row per item, a group's members
// as its child rows, in order-key order. Everything is read from the scene on demand; the model
// follows the scene's structural signals. Renames and drops are not carried out here but asked
// for through signals, so that the panel can run them as undoable commands. GUI thread only.
class GraphicsItemModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Role {
        IconPathRole = 258,
        IdRole = 262,
        LockedRole = 263,
        HasCommentRole = 264,
        LinkedRole = 265,
        DownscaledRole = 266,
        BlinkRole = 267,
    };

    GraphicsItemModel(QObject* parent, GraphicsScene* scene);
    ~GraphicsItemModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QMap<int, QVariant> itemData(const QModelIndex& index) const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Invalid for null and for an item its parent does not list.
    QModelIndex indexOfItem(GraphicsItem* item) const;
    // Null for an invalid index.
    static GraphicsItem* itemAt(const QModelIndex& index);

    GraphicsScene* graphicsScene() const { return scene; }

Q_SIGNALS:
    void nameChangeRequested(GraphicsItem* item, const QString& newName);
    void moveRequested(const QList<GraphicsItem*>& items, GraphicsItem* parent, const BigRational& moveToBegin,
                       const BigRational& moveToEnd);
    void copyRequested(const QList<GraphicsItem*>& items, GraphicsItem* parent, const BigRational& copyToBegin,
                       const BigRational& copyToEnd);

private:
    void sceneAboutToClear();
    void sceneClearedChanged(bool isCleared);
    void itemAboutToBeAdded(int newIndex, GraphicsItem* parent);
    void itemAdded(GraphicsItem* item);
    void itemAboutToBeRemoved(GraphicsItem* item);
    void itemRemoved(GraphicsItem* item);
    void itemAboutToMove(GraphicsItem* item, int newIndex, GraphicsItem* newParent);
    void itemMoved(GraphicsItem* item, int oldIndex, GraphicsItem* oldParent);
    // The index of the item that holds the rows of parent; invalid for the top level. False when
    // parent is an item the model does not show, whose rows it cannot announce either.
    bool parentIndex(GraphicsItem* parent, QModelIndex& index) const;

    GraphicsScene* scene = nullptr;
    // Marks the rows this model hands to drags; drops must carry it.
    QByteArray sourceToken;
    QHash<GraphicsItem*, double> blinkValues;
    bool removing = false;
    bool inserting = false;
    bool clearing = false;
    // 0 none, 1 a beginMoveRows is open, 2 a model reset stands in for a move.
    int moveState = 0;
};
