#pragma once

#include "widgets/Toolbar.h"

#include <QRectF>

class CommandHandler;
class GraphicsScene;
class OverlayLayoutProvider;

// The one-button toolbar that offers to unlock a locked item the user clicked. It shows over the
// item at full opacity and fades away by itself a second after the pointer is off it, forgetting
// the item. Not an item toolbar, but placed by the same rule beside the item.
class UnlockToolbar : public Toolbar
{
    Q_OBJECT

public:
    UnlockToolbar(QWidget* parent, CommandHandler* commandHandler, OverlayLayoutProvider* provider,
                  GraphicsScene* scene);

    // The on-screen box of the locked item, in the parent's coordinates; takes effect at the next
    // relayout, on a hidden toolbar when it is next shown.
    void setTargetRect(const QRectF& rect);
    QRectF targetRect() const { return m_targetRect; }
    void showForItem(qint64 itemId);
    void hideToolbar();
    qint64 itemId() const { return m_itemId; }
    // Unlocks the offered item as one undo step and selects it; nothing when it is gone.
    void unlockItem();

    QRect calculateGeometry(const QRect& current) override;
    QRect currentPlacement() const override { return geometry(); }
    QRect availableRect() override;

private:
    QRectF m_targetRect;
    qint64 m_itemId = -1;
    CommandHandler* m_commandHandler = nullptr;
    OverlayLayoutProvider* m_layoutProvider = nullptr;
    GraphicsScene* m_scene = nullptr;
};
