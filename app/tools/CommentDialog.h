#pragma once

#include <QString>
#include <QWidget>

class BaseFrame;
class CommandHandler;
class DialogButton;
class GraphicsItem;
class GraphicsScene;
class TextEdit;

// The window in which an item's comment is read and edited. Saving makes the edit one undo step;
// hiding forgets the item. The view opens it, saves it when it re-targets it, and answers its
// link clicks and its requests to browse for a link target.
class CommentDialog : public QWidget
{
    Q_OBJECT

public:
    CommentDialog(QWidget* parent, GraphicsScene* scene, CommandHandler* commandHandler);

    // Opens the editor on the item's comment, titled after the item.
    void showComment(GraphicsItem* item);
    // Stores the edit for the item (when it still exists) and hides.
    void saveComment();
    // Hides without saving; asks first when that would throw away a change.
    void cancel();

    // Opens the editor's link popup with the text in its link field, for the user to apply.
    void setLinkText(const QString& text);

    qint64 itemId() const { return m_itemId; }
    TextEdit* editor() const { return m_editor; }
    BaseFrame* frame() const { return m_frame; }
    DialogButton* saveButton() const { return m_save; }
    DialogButton* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void linkClicked(const QString& link);
    void linkBrowseRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The editor's text as it is stored: nothing for an empty document.
    QString editedComment() const;
    // Whether the text differs from what was loaded. The editor writes a stored comment back in
    // its own markup, so the loaded text is compared in that markup, not as stored.
    bool isEdited() const;

    GraphicsScene* m_scene = nullptr;
    CommandHandler* m_commandHandler = nullptr;
    BaseFrame* m_frame = nullptr;
    TextEdit* m_editor = nullptr;
    DialogButton* m_save = nullptr;
    DialogButton* m_cancel = nullptr;
    qint64 m_itemId = -1;
    // The loaded comment as the editor writes it back.
    QString m_loadedComment;
    bool m_sized = false;
};
