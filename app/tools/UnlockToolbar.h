#pragma once

#include <QRectF>
#include <QWidget>

class CommandHandler;
class GraphicsScene;
class OverlayLayoutProvider;

// The small toolbar that offers to unlock a locked item the user clicked.
class UnlockToolbar : public QWidget
{
    Q_OBJECT

public:
    UnlockToolbar(QWidget* parent, CommandHandler* commandHandler, OverlayLayoutProvider* provider,
                  GraphicsScene* scene)
        : QWidget(parent)
        , m_commandHandler(commandHandler)
        , m_layoutProvider(provider)
        , m_scene(scene)
    {
        hide();
    }

    // The on-screen box of the locked item, in the parent's coordinates.
    void setTargetRect(const QRectF& rect) { m_targetRect = rect; }
    QRectF targetRect() const { return m_targetRect; }
    void showForItem(qint64 itemId);
    void hideToolbar();
    qint64 itemId() const { return m_itemId; }

private:
    QRectF m_targetRect;
    qint64 m_itemId = -1;
    CommandHandler* m_commandHandler = nullptr;
    OverlayLayoutProvider* m_layoutProvider = nullptr;
    GraphicsScene* m_scene = nullptr;
};
