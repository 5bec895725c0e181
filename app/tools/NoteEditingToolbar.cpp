#include "tools/NoteEditingToolbar.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "actions/ConflictingBindingsActionState.h"
#include "actions/KeyFunctions.h"
#include "core/FileUtils.h"
#include "core/Setting.h"
#include "core/Translator.h"
#include "core/TrString.h"
#include "editors/LinkLineEdit.h"
#include "scene/GraphicsTextItem.h"
#include "scene/NoteSizeUndoItem.h"
#include "tools/CanvasView.h"
#include "tools/PlatformHandler.h"
#include "widgets/IconButton.h"
#include "widgets/PopupWidget.h"
#include "widgets/ToolbarButton.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QColor>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextDocument>

NoteEditingToolbar::NoteEditingToolbar(QWidget* parent, CanvasView* view, OverlayLayoutProvider* provider,
                                       ActionState* editingText, ConflictingBindingsActionState* editingTextConflict,
                                       PlatformHandler* platformHandler, CommandHandler* commandHandler)
    : NoteToolbar(parent, provider, commandHandler)
    , m_view(view)
    , m_editingText(editingText)
    , m_editingTextConflict(editingTextConflict)
    , m_platformHandler(platformHandler)
{
    createLinkPopup();
    m_linkAction = ActionHandler::instance()->createConnectedAction(
        QStringLiteral("Toggle Text Link"), TrString("Note", "Insert link"), TrString(), this,
        ActionBinding(QKeySequence(Qt::CTRL | Qt::Key_K), TriggerAction), ActionCondition(),
        Action::ActionFlags(Action::Customizable), TrString("Note", "Note"), this, [this] { toggleLinkPopup(); });
    m_linkAction->setIconPath(QStringLiteral(":/icons/link.svg"));
    m_linkAction->setCheckable(true);
    // The button closes its dropdown on every change of its action, the trigger's own check change
    // included: connected first, this sees whether the popup was open before that.
    connect(m_linkAction, &QAction::changed, this,
            [this] { m_linkPopupWasOpen = m_linkPopup && m_linkPopup->isVisible(); });
    m_linkButton = addAction(m_linkAction, m_linkPopup);

    // The note's actions take their keys from the canvas's only while a note's text is edited.
    ActionHandler* handler = ActionHandler::instance();
    if (m_editingText && m_editingTextConflict) {
        for (Action* action : handler->groupActions(QStringLiteral("Note")))
            m_editingTextConflict->addAction(action);
        handler->addGroupCondition(QStringLiteral("Note"), ActionCondition(m_editingText, true)
                                                               && ActionCondition(m_editingTextConflict, true));
    }

    if (parent) {
        // The translator lives with the parent; the toolbar may go first.
        QPointer<NoteEditingToolbar> self(this);
        new Translator(parent, [self] {
            if (self)
                self->retranslateLinkButtons();
        });
    }
}

NoteEditingToolbar::~NoteEditingToolbar()
{
    delete m_linkPopup;
}

void NoteEditingToolbar::createLinkPopup()
{
    m_linkPopup = new PopupWidget(parentWidget(), this);
    m_linkPopup->setObjectName(QStringLiteral("linkedit"));
    connect(m_linkPopup, &QObject::destroyed, this, [this] { m_linkPopup = nullptr; });

    auto* frame = new QFrame(m_linkPopup);
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, frame);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browseLinkButton = new IconButton(QStringLiteral(":/yf/icons/folder.svg"), frame);
    m_linkEdit = new LinkLineEdit(frame);
    m_linkEdit->installEventFilter(this);
    m_applyLinkButton = new IconButton(QStringLiteral(":/yf/icons/check.svg"), frame);
    m_removeLinkButton = new IconButton(QStringLiteral(":/icons/break_link.svg"), frame);
    layout->addWidget(m_browseLinkButton);
    layout->addWidget(m_linkEdit);
    layout->addWidget(m_applyLinkButton);
    layout->addWidget(m_removeLinkButton);
    m_linkPopup->setFocusProxy(m_linkEdit);
    m_linkPopup->addWidget(frame);

    connect(m_browseLinkButton, &QAbstractButton::clicked, this, &NoteEditingToolbar::browseLinkFile);
    connect(m_applyLinkButton, &QAbstractButton::clicked, this, &NoteEditingToolbar::applyLink);
    connect(m_removeLinkButton, &QAbstractButton::clicked, this, &NoteEditingToolbar::removeLink);
    retranslateLinkButtons();
}

void NoteEditingToolbar::retranslateLinkButtons()
{
    m_applyLinkButton->setToolTip(Tr("TextEdit", "Apply").translate());
    m_removeLinkButton->setToolTip(Tr("TextEdit", "Remove link").translate());
    m_browseLinkButton->setToolTip(Tr("TextEdit", "Browse for local file").translate());
}

void NoteEditingToolbar::toggleLinkPopup()
{
    const bool wasOpen = m_linkPopupWasOpen;
    // The check shows whether the cursor is in a link; only the refresh changes it.
    m_linkAction->setChecked(!m_linkAction->isChecked());
    const bool fromBinding = m_linkAction->triggerSource() != 2;
    if (wasOpen) {
        if (parentWidget())
            parentWidget()->setFocus(Qt::OtherFocusReason);
        // Taking the focus may already have closed the popup; toggling then would open it again.
        if (fromBinding && m_linkPopup && m_linkPopup->isVisible())
            m_linkPopup->fadeOut();
        return;
    }
    QString text = m_currentLinkHref;
    if (text.isEmpty() && m_note) {
        const QString selected = m_note->selectedText();
        if (looksLikeUrl(selected))
            text = selected;
    }
    m_linkEdit->setText(text);
    m_linkEdit->selectAll();
    m_removeLinkButton->setVisible(!m_currentLinkHref.isEmpty());
    // A click on the button opens and closes its dropdown itself.
    if (fromBinding && m_linkButton)
        m_linkButton->toggleDropdown();
}

void NoteEditingToolbar::closeLinkPopup()
{
    if (m_linkPopup)
        m_linkPopup->fadeOut();
    if (parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
}

void NoteEditingToolbar::applyLink()
{
    if (!m_note)
        return;
    const QString target = m_linkEdit->text();
    if (!target.isEmpty())
        m_note->setLink(target, linkColor());
    closeLinkPopup();
}

void NoteEditingToolbar::removeLink()
{
    if (!m_note)
        return;
    m_linkEdit->clear();
    m_note->setLink(QString(), QColor());
    closeLinkPopup();
}

void NoteEditingToolbar::browseLinkFile()
{
    if (!m_platformHandler)
        return;
    const QList<QString> files =
        m_platformHandler->showFileDialog(QFileDialog::ExistingFile, Tr("TextEdit", "Select file to link").translate(),
                                          QFileDialog::AcceptOpen, {}, QString(), QString(), false);
    if (files.isEmpty())
        return;
    const QString path = PlatformHandler::linkPath(files.first(), m_sceneDirectory);
    // The dialog took the focus and so closed the popup.
    if (m_linkButton)
        m_linkButton->toggleDropdown();
    m_linkEdit->setText(path);
}

bool NoteEditingToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_linkEdit || !m_linkEdit)
        return NoteToolbar::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Pasted at the shortcut-override stage already.
        if (key->matches(QKeySequence::Paste))
            return true;
        if (key->key() == Qt::Key_Escape)
            closeLinkPopup();
        else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            m_applyLinkButton->click();
    } else if (event->type() == QEvent::ShortcutOverride
               && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
        if (!text.isEmpty()) {
            // A path copied from a file manager often comes quoted.
            if (text.startsWith(u'"'))
                text = text.endsWith(u'"') && text.size() > 1 ? text.mid(1, text.size() - 2) : text.mid(1);
            m_linkEdit->insert(text);
        }
        return true;
    }
    return NoteToolbar::eventFilter(watched, event);
}

void NoteEditingToolbar::scheduleFormatStateUpdate()
{
    if (m_stateUpdatePending)
        return;
    m_stateUpdatePending = true;
    QMetaObject::invokeMethod(this, &NoteEditingToolbar::updateFormatState, Qt::QueuedConnection);
}

void NoteEditingToolbar::updateFormatState()
{
    m_stateUpdatePending = false;
    if (!m_note || !m_note->control())
        return;
    const QTextCharFormat format = m_note->charFormat();
    m_linkAction->setChecked(format.isAnchor());
    m_currentLinkHref = format.anchorHref();
}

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
    connect(note, &GraphicsTextItem::contentsChanged, this, &NoteEditingToolbar::scheduleFormatStateUpdate);
    connect(note, &GraphicsTextItem::currentCharFormatChanged, this, &NoteEditingToolbar::scheduleFormatStateUpdate);
    connect(note, &GraphicsTextItem::cursorPositionChanged, this, &NoteEditingToolbar::scheduleFormatStateUpdate);
    connect(note, &GraphicsTextItem::selectionChanged, this, &NoteEditingToolbar::scheduleFormatStateUpdate);
    scheduleFormatStateUpdate();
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
    disconnect(m_note, nullptr, this, nullptr);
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
