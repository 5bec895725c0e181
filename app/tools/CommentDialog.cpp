/*
 * Edits the comment of one scene item in a window and stores a changed text through an undoable
 * command. showComment loads the item's text and remembers it as the editor gives it back; saving
 * and cancelling compare against that copy to tell whether anything changed. The item is kept by
 * id and looked up again when the window is left, so an item deleted in the meantime is not
 * touched.
 */
#include "tools/CommentDialog.h"

#include "commands/CommentCommand.h"
#include "core/TrString.h"
#include "editors/LinkLineEdit.h"
#include "editors/TextEdit.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "widgets/BaseFrame.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/PopupWidget.h"

#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QTextDocument>

namespace {

} // namespace

CommentDialog::CommentDialog(QWidget* parent, GraphicsScene* scene, CommandHandler* commandHandler)
    : QWidget(parent, Qt::Window)
    , m_scene(scene)
    , m_commandHandler(commandHandler)
{
    m_frame = new BaseFrame();
    QFrame* content = m_frame->setupDialog(this, TrString("CommentDialog", "Comment"));

    m_editor = new TextEdit(content);
    content->layout()->addWidget(m_editor);
    connect(m_editor, &TextEdit::linkClicked, this, &CommentDialog::linkClicked);
    connect(m_editor, &TextEdit::linkBrowseRequested, this, &CommentDialog::linkBrowseRequested);

    const DialogButtonRow row = createDialogButtons(
        this,
        {ConfirmButton(TrString("CommentDialog", "Save"), 1, ConfirmButton::Plain),
         ConfirmButton(TrString("CommentDialog", "Cancel"), 0, ConfirmButton::Plain)},
        [this](DialogButton*, int result) {
            // The results are the numbers given to the two buttons above: 1 for Save, 0 for
            // Cancel.
            if (result == 1)
                saveComment();
            else
                cancel();
        },
        0);
    m_save = row.buttonsByText.value(QStringLiteral("Save"));
    m_cancel = row.buttonsByText.value(QStringLiteral("Cancel"));
    content->layout()->addWidget(row.frame);
    hide();
}

QString CommentDialog::editedComment() const
{
    // An emptied editor stores no comment rather than the markup of an empty document.
    return m_editor->document()->isEmpty() ? QString() : m_editor->toHtml();
}

bool CommentDialog::isEdited() const
{
    // Compares with the text read back after loading, not with the item's stored comment: the
    // editor rewrites markup, so a stored plain "abc" comes back as a whole HTML document and
    // would count as edited.
    return editedComment() != m_loadedComment;
}

void CommentDialog::showComment(GraphicsItem* item)
{
    if (!item)
        return;
    m_itemId = item->getId();
    m_editor->setHtml(item->comment());
    const QString name = fontMetrics().elidedText(item->displayName(), Qt::ElideRight, 500);
    m_frame->setTitle(TrString("CommentDialog", "Comment %0").arg(name));
    // The first opening shows the whole formatting toolbar; later ones keep what the user made.
    if (!m_sized) {
        m_sized = true;
        // Only grows the window: 400 x 300 with a hint of 520 x 250 becomes 520 x 300.
        resize(size().expandedTo(sizeHint()));
    }
    show();
    // Showing gives the document the window's font, which its markup names.
    m_loadedComment = editedComment();
    m_editor->setFocus();
}

void CommentDialog::saveComment()
{
    GraphicsItem* item = m_scene ? m_scene->itemById(m_itemId) : nullptr;
    // An unchanged text leaves no step in the history.
    if (item && m_commandHandler && isEdited()) {
        auto* command = new CommentCommand(item, editedComment());
        // Connected before execute, so that messages sent while the command runs also reach the
        // handler.
        connect(command, &CommentCommand::commandMessage, m_commandHandler, &CommandHandler::commandMessage);
        m_commandHandler->execute(command);
    }
    hide();
}

void CommentDialog::cancel()
{
    GraphicsItem* item = m_scene ? m_scene->itemById(m_itemId) : nullptr;
    // Asks only when there is something to lose: with the item gone, the text unchanged, or both
    // the stored comment and the editor empty, the window closes at once.
    if (item && (!item->comment().isEmpty() || !m_editor->document()->isEmpty()) && isEdited()) {
        ConfirmDialog question(this, TrString("CommentDialog", "Comment warning"),
                               {ConfirmButton(TrString("CommentDialog", "Discard"), 1, ConfirmButton::Dangerous),
                                ConfirmButton(TrString("CommentDialog", "Cancel"), 0, ConfirmButton::Plain)});
        const QString text = TrString("CommentDialog", "Are you sure you want to discard all changes?").translate();
        // Any answer but Discard returns to the editor with the text and the item id intact.
        if (question.runWithText(text, nullptr, 0) != 1)
            return;
    }
    hide();
}

void CommentDialog::setLinkText(const QString& text)
{
    // Toggling an open popup would close it and leave the path in a hidden field.
    PopupWidget* popup = m_editor->linkPopup();
    if (popup && popup->isVisible())
        m_editor->linkField()->setText(text);
    else
        m_editor->showLinkEditor(text);
}

void CommentDialog::keyPressEvent(QKeyEvent* event)
{
    // Plain Escape keeps the edits, unlike the Cancel button; with a modifier held it goes to the
    // base class like other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        saveComment();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CommentDialog::hideEvent(QHideEvent* event)
{
    // Saving and confirmed cancelling both end in hide(), so the id is dropped here for both, and
    // only after they have used it to find the item.
    m_itemId = GraphicsItem::InvalidId;
    QWidget::hideEvent(event);
}

#include "moc_CommentDialog.cpp"
