#include "tools/NoteEditingToolbar.h"

#include "actions/ActionHandler.h"
#include "actions/KeyFunctions.h"
#include "tools/CanvasView.h"

#include "scene/GraphicsTextItem.h"
#include "scene/NoteSizeUndoItem.h"
#include "core/Setting.h"

#include <QColor>

#include <QTextDocument>

void NoteEditingToolbar::show(GraphicsTextItem* note)
{
    if (note && note == m_note) {
        showToolbar();
        return;
    }
    detach();
    if (!note)
        return;
    m_note = note;
    // Typing into the note goes to its text, not to the canvas actions bound to the same keys.
    ActionHandler* handler = ActionHandler::instance();
    QWidget* scope = m_view ? m_view->canvasWidget() : nullptr;
    if (handler && scope)
        handler->addShortcutFilter(this, scope,
                                   {[](Qt::KeyboardModifiers modifiers, Qt::Key key) {
                                        const int combination = int(modifiers) | int(key);
                                        if (isStandardEditingKey(modifiers, key)
                                            || matchesStandardKey(combination, QKeySequence::SelectAll))
                                            return ActionHandler::BlockActions;
                                        return ActionHandler::Pass;
                                    },
                                    {}});
    showToolbar();
}

void NoteEditingToolbar::hideToolbar()
{
    detach();
    ViewToolbar::hideToolbar();
}

void NoteEditingToolbar::detach()
{
    if (!m_note)
        return;
    if (ActionHandler* handler = ActionHandler::instance())
        handler->removeShortcutFilter(this);
    m_note = nullptr;
}

void NoteEditingToolbar::rememberNoteGeometry()
{
    if (!m_note)
        return;
    m_rememberedSize = m_note->fixedSize();
    m_rememberedTransform = m_note->transform();
}

void NoteEditingToolbar::recordNoteResize()
{
    // An automatically sized note has no fixed size to record.
    if (m_note && (m_rememberedSize.width() > -1 || m_rememberedSize.height() > -1))
        m_note->document()->appendUndoItem(new NoteSizeUndoItem(m_note, m_rememberedSize, m_rememberedTransform));
    m_rememberedSize = QSizeF(-1, -1);
}

void NoteEditingToolbar::applyLastUsedStyle(GraphicsTextItem* note, bool useLastUsed)
{
    if (!note)
        return;
    note->ensureControl();
    note->setDefaultStyleSheet(m_defaultTextStyle);
    if (useLastUsed) {
        const QString group = QStringLiteral("Note");
        const auto remembered = [&group](const char* key) {
            return Setting(QString::fromLatin1(key), QVariant(), 0, 0, group).value();
        };
        note->setNoteStyle(GraphicsTextItem::NoteStyle(remembered("LastStyle").toInt()), false);
        const QColor text(remembered("LastTextColor").toString());
        if (text.isValid())
            note->setForegroundColor(text);
        const QColor background(remembered("LastBackgroundColor").toString());
        if (background.isValid())
            note->setBackgroundColor(background);
    }
    // Preparing a note is no edit the user could undo.
    note->clearUndoRedoStacks();
}
