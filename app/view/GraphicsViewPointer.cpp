/*
 * Turns the canvas's mouse and key events into clicks on links and checkboxes in notes, the start
 * and end of edits, and the cursor's shape. A press only remembers the link or checkbox under it;
 * the release acts if it ends close by on the same one. An open text or crop edit decides which
 * presses, releases and keys the framework receives. While the action handler runs a continuous
 * action, presses, releases and keys neither reach an open edit nor end it.
 */
#include "view/GraphicsView.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "actions/KeyFunctions.h"
#include "commands/GizmoCropCommand.h"
#include "commands/TextChangeCommand.h"
#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/Setting.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "tools/UnlockToolbar.h"
#include "widgets/ToolTipHandler.h"
#include "platform/LinkLauncher.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>

namespace {

// A release this close to its press (|dx| + |dy|) is a click.
constexpr int ClickDistance = 10;
// Locked items smaller than this many square pixels on screen get no unlock toolbar.
constexpr qreal UnlockToolbarMinArea = 2500;

// A note whose text can be asked for links and checkboxes: notes still being loaded have none yet.
GraphicsTextItem* asNote(GraphicsItem* item)
{
    // The cast of a null item gives null, so callers can hand over the result of a pick unchecked.
    auto* note = qobject_cast<GraphicsTextItem*>(item);
    return note && note->hasControl() ? note : nullptr;
}

QString keyName(int key)
{
    // Keeps what stands before the first plus sign: "Ctrl+" comes out as "Ctrl".
    return keyDisplayName(key).section(QLatin1Char('+'), 0, 0);
}

} // namespace

// Counts text and crop edits only. The editing of a drawing is held in m_editingDrawing, which
// callers test separately.
bool GraphicsView::isEditing() const
{
    return activeTextCommand() || activeCropCommand();
}

// Ends whichever edit is open, without asking which. The crop receives true here, as for Return,
// while Escape in keyPressEvent passes false.
void GraphicsView::endEditingElsewhere()
{
    setEditingNote(nullptr);
    setCroppingItem(nullptr, true);
}

// Runs from the event loop after mousePressEvent has returned. If the press has started a
// continuous action by then, the edit stays open.
void GraphicsView::endEditingAfterPress(QPoint viewportPoint, Qt::KeyboardModifiers modifiers)
{
    ActionHandler* handler = ActionHandler::instance();
    if (handler && handler->activeContinuousAction())
        return;
    endEditingElsewhere();
    // The hover was last worked out with the edit open, so it is brought up to date before the
    // handler gets its new start position.
    updateHover(viewportPoint, modifiers);
    // The same press may now start a control, such as a selection, that the edit held back.
    if (handler)
        handler->setContinuousStartPosition(QPointF(mapToGlobal(viewportPoint)));
}

void GraphicsView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    m_pressPosition = pos;
    m_lastPointerPosition = pos;
    // The hover is not recomputed here: the moves before the press brought it up to date, and the
    // action handler has already chosen the control from it.

    bool captured = false;
    // A link is remembered whatever the modifiers, since Ctrl is what opens it on release. A
    // checkbox counts only without modifiers and outside all editing, and a link at the same point
    // goes before it.
    if (event->button() == Qt::LeftButton) {
        if (GraphicsTextItem* note = asNote(pickableItemAt(pos, nullptr))) {
            const QPointF scenePoint = mapToScene(pos);
            const QString link = note->anchorAt(scenePoint);
            if (!link.isEmpty()) {
                // Link and checkbox exclude each other: setting one clears the other, so the
                // release cannot match a target left from an earlier press.
                m_pressedLink = link;
                m_pressedMarkerDocument = nullptr;
                m_pressedMarkerPosition = -1;
                captured = true;
            } else if (event->modifiers() == Qt::NoModifier && !isEditing()
                       && !m_editingDrawing->value().toBool()) {
                const QTextBlock block = note->blockWithMarkerAt(scenePoint);
                if (block.isValid()) {
                    m_pressedLink.clear();
                    // Document and block position together identify the checkbox, as the same
                    // position can occur in two notes.
                    m_pressedMarkerDocument = block.document();
                    m_pressedMarkerPosition = block.position();
                    captured = true;
                }
            }
        }
    }

    const ActionHandler* handler = ActionHandler::instance();
    // A press on a gizmo handle, by edge or rotation, works on the edited item and so leaves the
    // edit open.
    if (isEditing() && !(handler && handler->activeContinuousAction()) && m_gizmoHandle.edges == 0 && !m_gizmoHandle.rotation) {
        GraphicsItem* under = pickableItemAt(pos, nullptr);
        TextChangeCommand* text = activeTextCommand();
        GizmoCropCommand* crop = activeCropCommand();
        if (text && under && under == text->note()) {
            // Tells the release that this press began inside the note, so that selecting text with
            // a drag that ends outside it does not end the edit.
            m_pressOnEditor = true;
            QGraphicsView::mousePressEvent(event);
        } else if (!(crop && under && under == crop->imageItem())) {
            m_pressOnEditor = false;
            const Qt::KeyboardModifiers modifiers = event->modifiers();
            // Position and modifiers are copied because the event no longer exists when the queued
            // call runs. With this object as context, Qt drops the call if the view is destroyed
            // first.
            QMetaObject::invokeMethod(
                this, [this, pos, modifiers] { endEditingAfterPress(pos, modifiers); }, Qt::QueuedConnection);
        }
    }

    // A press with any button that hit neither link nor checkbox forgets the earlier target.
    if (!captured) {
        m_pressedLink.clear();
        m_pressedMarkerDocument = nullptr;
        m_pressedMarkerPosition = -1;
    }
}

void GraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    m_lastPointerPosition = event->position().toPoint();
    updateHover(event->position(), event->modifiers());
    updateCursorShape(event->position(), event->modifiers());
    const ActionHandler* handler = ActionHandler::instance();
    // A drag that drives an action must not also reach the note being edited. Without a text edit
    // the framework receives every move.
    if (activeTextCommand() && handler && handler->activeContinuousAction())
        return;
    QGraphicsView::mouseMoveEvent(event);
}

void GraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QPoint moved = pos - m_pressPosition;
    // A release 6 pixels right and 4 down of the press has length 10 and is a click; 6 and 5 make
    // 11 and are a drag.
    const bool click = event->button() == Qt::LeftButton && moved.manhattanLength() <= ClickDistance;

    if (click) {
        if (GraphicsTextItem* note = asNote(pickableItemAt(pos, nullptr))) {
            const QPointF scenePoint = mapToScene(pos);
            const QString link = note->anchorAt(scenePoint);
            // The link's text is compared, not its place. handleLink then reads the keyboard
            // itself to choose between opening and the tooltip.
            if (!link.isEmpty() && link == m_pressedLink) {
                handleLink(link, this);
            } else if (event->modifiers() == Qt::NoModifier && !isEditing() && !m_editingDrawing->value().toBool()
                       && m_pressedMarkerDocument) {
                const QTextBlock block = note->blockWithMarkerAt(scenePoint);
                if (block.isValid() && block.document() == m_pressedMarkerDocument
                    && block.position() == m_pressedMarkerPosition && m_commandHandler) {
                    // The command is built before the checkbox changes and records after it, so
                    // this order must stay. The handler was tested above: without one, no command
                    // is created and the checkbox keeps its state.
                    auto* command = new TextChangeCommand(note, this, m_gridHandler);
                    note->toggleCheckbox(block);
                    command->recordTransforms();
                    m_commandHandler->execute(command);
                }
            }
        }

        const auto asItem = [](QGraphicsItem* candidate) {
            QGraphicsObject* object = candidate ? candidate->toGraphicsObject() : nullptr;
            return object ? qobject_cast<GraphicsItem*>(object) : nullptr;
        };
        // The only demand made here is that the candidate is a GraphicsItem, so locked items and
        // those without the Pickable flag are found as well.
        GraphicsItem* top = asItem(topmostItemAtPixel(pos, [&asItem](QGraphicsItem* candidate) {
            return asItem(candidate) != nullptr;
        }));
        if (top && !top->isSelected()) {
            const QRectF onScreen = mapRectFromSceneF(top->globalBoundingRect());
            // Measured in viewport pixels, so zoom counts: 50 by 50 gives 2500 and is not enough,
            // 51 by 50 gives 2550 and is.
            if (top->isLocked() && onScreen.width() * onScreen.height() > UnlockToolbarMinArea) {
                createOverlayToolbars();
                m_unlockToolbar->setTargetRect(onScreen);
                m_unlockToolbar->showForItem(top->getId());
            }
            if (!(top->interactionFlags() & GraphicsItem::Pickable))
                Q_EMIT unpickableItemClicked(top);
        }
    }

    const ActionHandler* handler = ActionHandler::instance();
    if (isEditing() && !(handler && handler->activeContinuousAction())) {
        // Catches edits that the press left open. A crop pressed on its own image and released
        // elsewhere ends here, while a text drag begun in its note does not.
        if (event->button() == Qt::LeftButton && !m_pressOnEditor) {
            GraphicsItem* under = pickableItemAt(pos, nullptr);
            TextChangeCommand* text = activeTextCommand();
            GizmoCropCommand* crop = activeCropCommand();
            const bool onEdited = under && ((text && under == text->note()) || (crop && under == crop->imageItem()));
            if (!onEdited)
                endEditingElsewhere();
        }
        QGraphicsView::mouseReleaseEvent(event);
    }
    m_pressOnEditor = false;
}

void GraphicsView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_scene)
        return;
    if (m_scene->graphicsItems().isEmpty()) {
        Q_EMIT emptyCanvasDoubleClicked();
        return;
    }
    if (m_touchNavigating->value().toBool())
        return;
    const QPoint pos = event->position().toPoint();
    GraphicsItem* item = pickableItemAt(pos, nullptr);
    // A double click on a group enters it when the second pick, given the group, yields another
    // item. Otherwise the group goes on to editItem like other items.
    if (!m_canvasLocked->value().toBool() && qobject_cast<GraphicsGroupItem*>(item)) {
        GraphicsItem* child = pickableItemAt(pos, item);
        if (child && child != item) {
            m_enteredGroupId = item->getId();
            updateHover(event->position(), event->modifiers());
            return;
        }
    }
    // With any modifier held, editItem is not called and the framework gets the event directly.
    if (item && (event->modifiers() != Qt::NoModifier || !editItem(item)))
        QGraphicsView::mouseDoubleClickEvent(event);
}

// Returns false only for the note already being edited, whose double click the caller then passes
// on. True means nothing more is to be done, even where nothing happened, as for a null item.
bool GraphicsView::editItem(GraphicsItem* item)
{
    if (!item || m_editingDrawing->value().toBool())
        return true;
    // On a locked canvas the edits are skipped, but the focus below still works. An image that can
    // be rendered also falls through to it.
    if (!m_canvasLocked->value().toBool()) {
        if (auto* image = qobject_cast<GraphicsImageItem*>(item); image && !image->canRenderImage()) {
            Q_EMIT focusedMissingImage(image);
            return true;
        }
        if (auto* note = qobject_cast<GraphicsTextItem*>(item)) {
            // The double click on the note being edited belongs to its text.
            if (note == editedNote())
                return false;
            setEditingNote(note);
            return true;
        }
        if (auto* drawing = qobject_cast<GraphicsDrawItem*>(item)) {
            // After the press that asked for it has run its course.
            const qint64 id = drawing->getId();
            // The item may be gone when this runs, so the call carries its id and looks it up
            // again. The drawing flag is tested again for the same reason: another edit may have
            // begun meanwhile.
            QMetaObject::invokeMethod(
                this,
                [this, id] {
                    if (auto* still = qobject_cast<GraphicsDrawItem*>(m_scene ? m_scene->itemById(id) : nullptr))
                        if (!m_editingDrawing->value().toBool())
                            toggleDrawingEditing(still);
                },
                Qt::QueuedConnection);
            return true;
        }
    }
    if (m_doubleClickImageFocus->boolValue() && m_navigating->value().toBool()) {
        // True only if this item alone was focused last: after {7} a double click on 7 gives true,
        // after {7, 9} it gives false.
        const bool again = m_lastFocusedIds == QList<qint64>{item->getId()};
        focusItems({item}, again);
    }
    return true;
}

void GraphicsView::keyPressEvent(QKeyEvent* event)
{
    const ActionHandler* handler = ActionHandler::instance();
    // Return and Escape close a crop, and its other keys are dropped. A text edit passes on all
    // keys but plain Escape, so Escape with a modifier still reaches the note.
    if (isEditing() && !(handler && handler->activeContinuousAction())) {
        const int key = event->key();
        if (activeCropCommand() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            endEditingElsewhere();
        } else if (activeCropCommand() && key == Qt::Key_Escape) {
            setCroppingItem(nullptr, false);
        } else if (activeTextCommand() && key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            // Escape leaves the note, as a press elsewhere does.
            setEditingNote(nullptr);
        } else if (activeTextCommand()) {
            QGraphicsView::keyPressEvent(event);
        }
    }
    // Pressing Ctrl over a link changes the cursor without any mouse move, so keys update it too.
    updateCursorShape(QPointF(mapFromGlobal(QCursor::pos())), event->modifiers());
}

void GraphicsView::keyReleaseEvent(QKeyEvent* event)
{
    const ActionHandler* handler = ActionHandler::instance();
    if (activeTextCommand() && !(handler && handler->activeContinuousAction()))
        QGraphicsView::keyReleaseEvent(event);
    updateCursorShape(QPointF(mapFromGlobal(QCursor::pos())), event->modifiers());
}

void GraphicsView::updateCursorShape(const QPointF& viewportPoint, Qt::KeyboardModifiers modifiers)
{
    const ActionHandler* handler = ActionHandler::instance();
    if (!(handler && handler->activeContinuousAction())) {
        if (GraphicsTextItem* note = asNote(pickableItemAt(viewportPoint.toPoint(), nullptr))) {
            const QPointF scenePoint = mapToScene(viewportPoint.toPoint());
            // A bit test, so Ctrl with Shift or Alt also shows the hand over a link, matching the
            // combinations that handleLink opens. The checkbox below demands no modifier at all,
            // as its click does.
            if (modifiers & Qt::ControlModifier) {
                if (!note->anchorAt(scenePoint).isEmpty()) {
                    setCursor(Qt::PointingHandCursor);
                    return;
                }
            } else if (modifiers == Qt::NoModifier) {
                if (note->blockWithMarkerAt(scenePoint).isValid()) {
                    setCursor(Qt::PointingHandCursor);
                    return;
                }
                TextChangeCommand* text = activeTextCommand();
                if (text && text->note() == note) {
                    setCursor(Qt::IBeamCursor);
                    return;
                }
            }
        }
    }
    // Qt sets this attribute when a widget is given its own cursor; without it there is nothing to
    // take back.
    if (testAttribute(Qt::WA_SetCursor))
        unsetCursor();
}

// Acts on the modifiers held now: with Ctrl the link is opened, with none a tooltip explains how,
// and with others alone nothing happens.
void GraphicsView::handleLink(const QString& link, QWidget* tooltipParent)
{
    QString target = link;
    const QFileInfo given(link);
    // Judged by the name alone, ignoring case, so a link to a scene counts as one even when it
    // reaches no file.
    const bool sceneLink = given.suffix().compare(QLatin1String("brw"), Qt::CaseInsensitive) == 0;
    QFileInfo file(given);
    if (given.isRelative() && !m_basePath.isEmpty())
        file = QFileInfo(QDir(m_basePath), link);
    // A relative link is looked up from the base path, or from the working directory if that is
    // empty. Only a link that reaches a file or folder has its target replaced by the absolute
    // path.
    const bool exists = !link.isEmpty() && file.exists();
    if (exists)
        target = file.absoluteFilePath();
    const bool folder = exists && file.isDir();
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();

    if (modifiers & Qt::ControlModifier) {
        const bool shift = modifiers & Qt::ShiftModifier;
        Error error;
        // Shift goes first: with it even a scene link takes the general path below. Without it the
        // signal is sent whether or not the file exists, with Alt as its flag.
        if (sceneLink && !shift) {
            Q_EMIT brwLinkClicked(target, bool(modifiers & Qt::AltModifier));
            return;
        }
        if (!exists && !link.isEmpty() && QUrl(link).scheme().isEmpty()) {
            // A name without a scheme that reaches no file is a missing file, never a web address.
            error = Error(ErrorCodes::opensrcmissing, QList<QVariant>{file.absoluteFilePath()});
        } else if (!exists || shift) {
            error = openLink(target);
        } else if (!LinkLauncher::instance()->openUrl(QUrl::fromUserInput(target))) {
            error = Error(ErrorCodes::openlinkerr);
        }
        if (error.isSet()) {
            // An error that already has this code is not wrapped in it a second time.
            if (error.code() != ErrorCodes::openlinkerr)
                error.wrap(ErrorCodes::openlinkerr);
            queueError(error);
        }
        return;
    }
    if (modifiers != Qt::NoModifier || !tooltipParent)
        return;

    const QString ctrl = keyName(Qt::Key_Control);
    // Elided at the left, so a long path keeps its file name. Escaping comes last, as the text
    // goes into markup and a cut could otherwise split an escaped character.
    const QString elided =
        tooltipParent->fontMetrics().elidedText(link, Qt::ElideLeft, 1000).toHtmlEscaped();
    // Both places are filled in one pass, so a "%1" within the link itself stays as written.
    QString text = QStringLiteral("%0<br><small style=\"margin-top:20px;\"><b>%1</b></small>")
                       .arg(elided, tr("%0 + Click to open").arg(ctrl));
    // A folder gets no such line, nor does a link that reaches no file.
    if (exists && !folder)
        text += QStringLiteral("<br><small><b>%0</b></small>")
                    .arg(tr("%0 + %1 + Click to open location").arg(ctrl, keyName(Qt::Key_Shift)));
    if (sceneLink)
        text += QStringLiteral("<br><small><b>%0</b></small>")
                    .arg(tr("%0 + %1 + Click to open scene in a new window").arg(ctrl, keyName(Qt::Key_Alt)));
    if (ToolTipHandler* tips = ToolTipHandler::instance())
        tips->showToolTip(tooltipParent, text, tooltipParent->mapFromGlobal(QCursor::pos()), ToolTipHandler::Normal);
}
