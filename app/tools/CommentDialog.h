#pragma once

#include <QString>
#include <QWidget>

class CanvasView;
class CommandHandler;
class GraphicsScene;

// The tool window in which an item's comment is read and edited.
class CommentDialog : public QWidget
{
    Q_OBJECT

public:
    CommentDialog(CanvasView* view, GraphicsScene* scene, CommandHandler* commandHandler);

Q_SIGNALS:
    void linkClicked(const QString& link);
    void linkBrowseRequested();

private:
    CanvasView* m_view = nullptr;
    GraphicsScene* m_scene = nullptr;
    CommandHandler* m_commandHandler = nullptr;
};
