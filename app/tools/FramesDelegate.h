#pragma once

#include <QStyledItemDelegate>

class PlaybackToolbar;

// Draws one frame of the strip: its rounded thumbnail, its number in a corner badge and an
// outline when it is selected or under the pointer, in the toolbar's frame colours.
class FramesDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit FramesDelegate(PlaybackToolbar* toolbar, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    PlaybackToolbar* owner = nullptr;
};
