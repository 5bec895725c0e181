#pragma once

#include "widgets/ItemViewDelegate.h"
#include "widgets/SvgIcon.h"

#include <QList>
#include <QRect>

// Paints the hierarchy panel's rows: the kit's text cell, the item's status icons (locked, has a
// comment, linked, downscaled) at the right edge, and the outline of a blinking row.
class GraphicsItemTreeViewDelegate : public ItemViewDelegate
{
    Q_OBJECT
public:
    // Where the icons of a row go: count icons laid out in the row rectangle, and the text's right
    // edge left of them. With no icons the text keeps the whole row.
    struct IconLayout
    {
        QList<QRect> icons;
        int textRight = 0;
    };
    static IconLayout iconLayout(const QRect& rowRect, int count);

    explicit GraphicsItemTreeViewDelegate(QObject* parent);
    ~GraphicsItemTreeViewDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void paintTextCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                       Qt::Alignment alignment) const override;

    static constexpr int MaxNameLength = 200;

private:
    mutable SvgIcon padlockIcon;
    mutable SvgIcon commentIcon;
    mutable SvgIcon linkIcon;
    mutable SvgIcon downscaledIcon;
};
