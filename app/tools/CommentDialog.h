#pragma once

#include <QString>
#include <QWidget>

class CanvasView;
class CommandHandler;
class GraphicsItem;
class GraphicsScene;
class QLineEdit;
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

    // Opens the link field with the text, for the user to apply to the selected words.
    void setLinkText(const QString& text);
    // Turns the editor's selected text into a link to the link field's target.
    void applyLink();

    qint64 itemId() const { return m_itemId; }
    QTextEdit* editor() const { return m_editor; }
    QLineEdit* linkField() const { return m_linkField; }
    QWidget* linkRow() const { return m_linkRow; }

Q_SIGNALS:
    void linkClicked(const QString& link);
    void linkBrowseRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    CanvasView* m_view = nullptr;
    GraphicsScene* m_scene = nullptr;
    CommandHandler* m_commandHandler = nullptr;
    QTextEdit* m_editor = nullptr;
    QWidget* m_linkRow = nullptr;
    QLineEdit* m_linkField = nullptr;
    // The link under the last left press in the editor: a release on the same link clicks it.
    QString m_pressedLink;
    qint64 m_itemId = -1;
};
