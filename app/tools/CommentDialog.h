#pragma once

#include <QString>
#include <QWidget>

class CanvasView;
class CommandHandler;
class GraphicsItem;
class GraphicsScene;
class QTextEdit;

// The tool window in which an item's comment is read and edited. Saving makes the edit one undo
// step; hiding forgets the item.
class CommentDialog : public QWidget
{
    Q_OBJECT

public:
    CommentDialog(CanvasView* view, GraphicsScene* scene, CommandHandler* commandHandler);

    // Opens the editor on the item's comment, titled after the item.
    void showComment(GraphicsItem* item);
    // Stores the edit for the item (when it still exists) and hides.
    void saveComment();

    qint64 itemId() const { return m_itemId; }
    QTextEdit* editor() const { return m_editor; }

Q_SIGNALS:
    void linkClicked(const QString& link);
    void linkBrowseRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    CanvasView* m_view = nullptr;
    GraphicsScene* m_scene = nullptr;
    CommandHandler* m_commandHandler = nullptr;
    QTextEdit* m_editor = nullptr;
    qint64 m_itemId = -1;
};
