#pragma once

#include "commands/TransformCommand.h"

// Align, distribute, stack and arrange: lays the items out in one of thirteen ways and changes
// nothing but their translations. The layout is computed and applied by recordTransforms, which
// must run once before the command is executed; undo and redo are the transform command's.
//
// Every layout takes an item's global position as the centre of its rectangle.
class AlignCommand : public TransformCommand
{
    Q_OBJECT

public:
    enum ItemAlign {
        Left = 0,
        Right = 1,
        Top = 2,
        Bottom = 3,
        DistributeVertical = 4,
        DistributeHorizontal = 5,
        Stack = 6,
        SortName = 7,
        SortPath = 8,
        SortOrder = 9,
        SortAddition = 10,
        SortRandom = 11,
        Optimal = 12,
    };
    Q_ENUM(ItemAlign)

    // padding in scene units; aspectRatio is width over height of the wanted arrangement;
    // descending (non-zero) reverses the name, path, order and addition sorts.
    AlignCommand(QList<GraphicsItem*> items, ItemAlign align, int padding, float aspectRatio, int descending);
    ~AlignCommand() override;

    void recordTransforms() override;
    int kind() const override;

    // The items in the order the layout visits them.
    QList<GraphicsItem*> orderedItems() const { return m_orderedItems; }

private:
    QRectF padded(const QRectF& rect) const;
    void alignToEdge();
    void distribute();
    void stack();
    void arrangeInRows();
    void packOptimally();

    ItemAlign m_align;
    QList<GraphicsItem*> m_orderedItems;
    int m_padding;
    float m_aspectRatio;
};
