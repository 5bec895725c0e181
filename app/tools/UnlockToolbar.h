#pragma once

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

private:
    CommandHandler* m_commandHandler = nullptr;
    OverlayLayoutProvider* m_layoutProvider = nullptr;
    GraphicsScene* m_scene = nullptr;
};
