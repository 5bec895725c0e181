#pragma once

#include "tools/NoteToolbar.h"

#include "actions/ActionHandler.h"

#include <QSizeF>
#include <QString>
#include <QTransform>

#include <functional>
#include <memory>

class Action;
class ActionState;
class IconButton;
class LinkLineEdit;
class PopupWidget;
class ToolbarButton;
class CanvasView;
class GraphicsTextItem;
Q_MOC_INCLUDE("scene/GraphicsTextItem.h")
class ConflictingBindingsActionState;
class PlatformHandler;
class Setting;
class ToastHandler;

// The toolbar over the note whose text is being edited.
class NoteEditingToolbar : public NoteToolbar
{
    Q_OBJECT
    // The default style sheet of every note the toolbar prepares; the application style sheet
    // gives links the theme's colour through it.
    Q_PROPERTY(QString defaultTextStyle READ defaultTextStyle WRITE setDefaultTextStyle)

public:
    NoteEditingToolbar(QWidget* parent, CanvasView* view, OverlayLayoutProvider* provider, ActionState* editingText,
                       ConflictingBindingsActionState* editingTextConflict, PlatformHandler* platformHandler,
                       CommandHandler* commandHandler, ToastHandler* toastHandler = nullptr);
    ~NoteEditingToolbar() override;

    using NoteToolbar::show;
    // Attaches to the note whose text is edited and shows; null only detaches.
    void show(GraphicsTextItem* note);
    // Detaches and hides.
    void hideToolbar();
    GraphicsTextItem* editedNote() const { return m_note; }
    // Around an interactive resize of the attached note: the size and transform before it, and
    // the resize as one step of the note's own undo stack.
    void rememberNoteGeometry();
    void recordNoteResize();
    // Prepares a note for the canvas: its text control and the default style sheet, and with
    // useLastUsed the style and colours notes were last given. Leaves no step in its undo stack.
    void applyLastUsedStyle(GraphicsTextItem* note, bool useLastUsed);
    // The folder of the current scene file (empty for an untitled scene), for relative links.
    void setSceneDirectory(const QString& folder) { m_sceneDirectory = folder; }
    QString sceneDirectory() const { return m_sceneDirectory; }
    QString defaultTextStyle() const { return m_defaultTextStyle; }
    void setDefaultTextStyle(const QString& styleSheet) { m_defaultTextStyle = styleSheet; }

    // The link popup under the link button: a field for the target and buttons to browse for a
    // local file, apply the link and remove it.
    Action* linkAction() const { return m_linkAction; }
    ToolbarButton* linkButton() const
    {
        ensureRow();
        return m_linkButton;
    }
    PopupWidget* linkPopup() const
    {
        ensureRow();
        return m_linkPopup;
    }
    LinkLineEdit* linkEdit() const
    {
        ensureRow();
        return m_linkEdit;
    }
    IconButton* applyLinkButton() const
    {
        ensureRow();
        return m_applyLinkButton;
    }
    IconButton* removeLinkButton() const
    {
        ensureRow();
        return m_removeLinkButton;
    }
    IconButton* browseLinkButton() const
    {
        ensureRow();
        return m_browseLinkButton;
    }
    // The link target at the note's cursor, as the last refresh saw it.
    QString currentLinkHref() const { return m_currentLinkHref; }
    void browseLinkFile();

    Action* finishEditingAction() const { return m_finishEditingAction; }
    Action* autoSizeAction() const { return m_autoSizeAction; }
    Action* bulletedListAction() const { return m_bulletedListAction; }
    Action* numberedListAction() const { return m_numberedListAction; }
    Action* checklistAction() const { return m_checklistAction; }
    Action* alignLeftAction() const { return m_alignLeftAction; }
    Action* alignCenterAction() const { return m_alignCenterAction; }
    Action* alignJustifyAction() const { return m_alignJustifyAction; }
    Action* alignRightAction() const { return m_alignRightAction; }
    // Undo steps that colour previews added to the attached note's document.
    int previewStepCount() const { return m_previewStepCount; }
    // Whom a key press or a mouse press aimed at the canvas goes to while a note is edited: the
    // note's actions (BlockInput), the note's text (BlockActions) or either (Pass).
    ActionHandler::ShortcutFilterResult filterKey(Qt::KeyboardModifiers modifiers, Qt::Key key) const;
    ActionHandler::ShortcutFilterResult filterMousePress(Qt::MouseButtons buttons, QPointF globalPos) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateColor(const QColor& color, ColorType type) override;
    void applyColor(const QColor& color, const QColor& shownColor, ColorType type) override;

private:
    void createEditingActions();
    void createFormattingActions();
    void createFontActions();
    void buildRow() override;
    // Connects an action to its effect on the attached note; without one the action does nothing.
    Action* onNote(Action* action, std::function<void(GraphicsTextItem*)> effect);
    // The same for a checkable action, whose effect takes the new check.
    Action* onNoteChecked(Action* action, std::function<void(GraphicsTextItem*, bool)> effect);
    void stepFontSize(int step);
    void stepFontFamily(int step);
    void toggleAutoSize(bool automatic);
    // A paste that put nothing into the note: said, unless the clipboard held nothing at all.
    void reportNothingPasted() const;
    void updateBoxToolTips();
    void detach();
    void createLinkPopup();
    void retranslateLinkButtons();
    void toggleLinkPopup();
    void applyLink();
    void removeLink();
    void closeLinkPopup();
    void scheduleFormatStateUpdate();
    void updateFormatState();

    GraphicsTextItem* m_note = nullptr;
    QSizeF m_rememberedSize{-1, -1};
    QTransform m_rememberedTransform;
    QString m_sceneDirectory;
    QString m_defaultTextStyle;

    CanvasView* m_view = nullptr;
    ActionState* m_editingText = nullptr;
    ConflictingBindingsActionState* m_editingTextConflict = nullptr;
    PlatformHandler* m_platformHandler = nullptr;
    ToastHandler* m_toastHandler = nullptr;

    Action* m_linkAction = nullptr;
    ToolbarButton* m_linkButton = nullptr;
    PopupWidget* m_linkPopup = nullptr;
    LinkLineEdit* m_linkEdit = nullptr;
    IconButton* m_applyLinkButton = nullptr;
    IconButton* m_removeLinkButton = nullptr;
    IconButton* m_browseLinkButton = nullptr;
    QString m_currentLinkHref;
    bool m_stateUpdatePending = false;
    bool m_linkPopupWasOpen = false;
    bool m_previewing = false;
    int m_previewStepCount = 0;
    bool m_updatingAutoSize = false;

    Action* m_finishEditingAction = nullptr;
    Action* m_textColorAction = nullptr;
    Action* m_highlightColorAction = nullptr;
    Action* m_backgroundColorAction = nullptr;
    Action* m_bulletedListAction = nullptr;
    Action* m_numberedListAction = nullptr;
    Action* m_checklistAction = nullptr;
    Action* m_indentAction = nullptr;
    Action* m_unindentAction = nullptr;
    Action* m_alignLeftAction = nullptr;
    Action* m_alignCenterAction = nullptr;
    Action* m_alignJustifyAction = nullptr;
    Action* m_alignRightAction = nullptr;
    Action* m_clearFormattingAction = nullptr;
    Action* m_increaseFontSizeAction = nullptr;
    Action* m_decreaseFontSizeAction = nullptr;
    Action* m_nextFontAction = nullptr;
    Action* m_previousFontAction = nullptr;
    Action* m_autoSizeAction = nullptr;
    Action* m_toggleStyleAction = nullptr;
    Action* m_settingsAction = nullptr;
    std::unique_ptr<Setting> m_hidePasteWarning;
};
