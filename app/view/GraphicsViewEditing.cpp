// Item editing (notes, gizmo crops, drawings), new notes, the canvas lock, parenting, opening image
// sources and the comment window's links.
#include "view/GraphicsView.h"

#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "commands/AddCommand.h"
#include "commands/DeleteCommand.h"
#include "commands/GizmoCropCommand.h"
#include "commands/OrderChangeCommand.h"
#include "commands/TextChangeCommand.h"
#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/Setting.h"
#include "history/CommandGroupScope.h"
#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/GridHandler.h"
#include "scene/ToastHandler.h"
#include "tools/CommentDialog.h"
#include "tools/DrawToolbar.h"
#include "tools/NoteEditingToolbar.h"
#include "tools/PlatformHandler.h"
#include "widgets/ConfirmDialog.h"
#include "images/SceneSerializer.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethod>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace {

// Parenting notices stay briefly, errors longer.
constexpr int ParentNoticeTimeout = 2000;
constexpr int ErrorNoticeTimeout = 5000;
// In pixels of the view's own font; a longer name is cut on the right with an ellipsis.
constexpr int ItemNameWidth = 300;
// From this many sources on, opening them all is asked first.
constexpr int ManySources = 6;
// A note that leaves the viewport less than this close to its edge is scrolled into view.
constexpr int VisibleMargin = 10;

ToastOptions closableToast(int timeout)
{
    ToastOptions options;
    options.closable = true;
    options.closeOnDetails = true;
    options.timeout = timeout;
    return options;
}

} // namespace

// The name is shortened before it is escaped: measured the other way round, an entity such as
// &amp; would count as five characters and could be cut in the middle.
QString GraphicsView::noticeItemName(const GraphicsItem* item) const
{
    // Names come from scene files and the notices are rich text.
    return fontMetrics().elidedText(item->displayName(), Qt::ElideRight, ItemNameWidth).toHtmlEscaped();
}

void GraphicsView::queueNotice(const QString& message)
{
    if (m_toastHandler)
        m_toastHandler->queueMessage(message, closableToast(ParentNoticeTimeout));
}

void GraphicsView::queueError(const Error& error)
{
    if (m_toastHandler)
        m_toastHandler->queueError(error, closableToast(ErrorNoticeTimeout));
}

// The first selected item becomes the parent and the rest of the selection moves under it. The
// move is one OrderChangeCommand, so it goes through the history like other scene changes.
void GraphicsView::parentSelectedItems()
{
    if (!m_scene)
        return;
    const QList<GraphicsItem*> selected = m_scene->selection();
    if (selected.size() < 2)
        return;
    GraphicsItem* parent = selected.first();
    QList<GraphicsItem*> ancestors;
    // Every item above the parent is noted, because hanging one of them under its own descendant
    // would close the tree into a loop.
    for (GraphicsItem* up = parent->parentGraphicsItem(); up; up = up->parentGraphicsItem())
        ancestors.append(up);

    QList<GraphicsItem*> collected;
    bool ownChild = false;
    for (GraphicsItem* item : selected.mid(1)) {
        if (ancestors.contains(item)) {
            ownChild = true;
            continue;
        }
        // Direct children of the parent are left out and so keep their present place; deeper
        // descendants are collected and move up to it.
        if (item->parentGraphicsItem() != parent)
            collected.append(item);
    }

    // Nothing is left to move. If the selection held both an ancestor and items already in place,
    // the notice names the ancestor problem.
    if (collected.isEmpty()) {
        queueNotice(ownChild ? tr("Item cannot be parented to its own child.")
                             : tr("Already parented to %0.").arg(noticeItemName(parent)));
        return;
    }
    const QList<GraphicsItem*> children = m_scene->orderedChildren(parent);
    // The moved items get an order range that starts at the last child's value and is as long as
    // their number. With the last child at 7 and three items collected it runs from 7 to 10;
    // without children it runs from 0 to 3.
    const BigRational start = children.isEmpty() ? BigRational(0) : children.last()->orderValue();
    auto* command = new OrderChangeCommand(m_scene, collected, parent, start, start + BigRational(int(collected.size())));
    if (m_commandHandler)
        m_commandHandler->execute(command);
    else
        delete command;
    queueNotice(tr("Parented to %0.").arg(noticeItemName(parent)));
}

// Each action is looked up by name, and a name that is not registered is skipped, so its feature
// just has no trigger here.
void GraphicsView::connectEditing()
{
    if (Action* note = m_namedActions.value(QStringLiteral("Note")))
        connect(note, &QAction::triggered, this, [this] { addNote(false); });
    if (Action* draw = m_namedActions.value(QStringLiteral("Draw")))
        connect(draw, &QAction::triggered, this, [this] { toggleDrawingEditing(nullptr); });
    if (Action* crop = m_namedActions.value(QStringLiteral("Gizmo crop")))
        connect(crop, &QAction::triggered, this, [this] {
            GraphicsItem* first = m_scene && m_scene->selectionCount() > 0 ? m_scene->firstSelectedItem() : nullptr;
            // With nothing selected, or a first item that is not an image, this passes null, which
            // ends a running crop and keeps its result.
            setCroppingItem(qobject_cast<GraphicsImageItem*>(first), true);
        });
    if (Action* edit = m_namedActions.value(QStringLiteral("Edit item")))
        connect(edit, &QAction::triggered, this, [this] {
            if (m_scene && m_scene->selectionCount() > 0)
                editItem(m_scene->firstSelectedItem());
        });
    if (Action* open = m_namedActions.value(QStringLiteral("Open Source")))
        connect(open, &QAction::triggered, this, &GraphicsView::openSelectedSources);
}

void GraphicsView::setBasePath(const QString& folder)
{
    m_basePath = folder;
    // The toolbar is made on demand and may not exist yet. The folder is kept in m_basePath either
    // way, where browseForCommentLink reads it.
    if (m_noteEditingToolbar)
        m_noteEditingToolbar->setSceneDirectory(folder);
}

QVariant GraphicsView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Return in a note starts a new line: the on-screen keyboard shows its Return key.
    if (query == Qt::ImEnterKeyType)
        return int(Qt::EnterKeyReturn);
    return QGraphicsView::inputMethodQuery(query);
}

GraphicsTextItem* GraphicsView::editedNote() const
{
    TextChangeCommand* command = activeTextCommand();
    return command ? command->note() : nullptr;
}

void GraphicsView::applyDefaultTextStyle(GraphicsTextItem* note, bool apply)
{
    // Has to come first: the toolbar is used on the next line without a null check.
    createOverlayToolbars();
    m_noteEditingToolbar->applyLastUsedStyle(note, apply);
}

// Switches text editing to the given note, or ends it for null. A previous edit is closed by
// stopNoteEditing before startNoteEditing opens the next, since m_activeCommand holds one edit at
// a time.
void GraphicsView::setEditingNote(GraphicsTextItem* note)
{
    // Calls that come back here while a switch is under way are ignored, as is a repeat for the
    // note already edited. Null passes the second test even when no note is edited, so the two
    // flags below are still cleared.
    if (m_editReentry || (note && note == editedNote()))
        return;
    const QScopedValueRollback<bool> guard(m_editReentry, true);
    m_editingText->setValue(note != nullptr);
    m_editingTextConflict->setValue(note != nullptr);
    bool changed = false;
    if (auto* command = qobject_cast<TextChangeCommand*>(m_activeCommand)) {
        stopNoteEditing(command);
        changed = true;
    }
    if (note) {
        startNoteEditing(note);
        changed = true;
    }
    // Text half composed in an input method belongs to the edit that was just left, so it must not
    // carry over into the next one.
    if (changed)
        QGuiApplication::inputMethod()->reset();
}

// Closes the edit in one of three ways: a note with text is finished into the history, a new note
// left empty has its add undone, and an older note that was emptied is deleted.
void GraphicsView::stopNoteEditing(TextChangeCommand* command)
{
    GraphicsTextItem* note = command->note();
    if (m_noteEditingToolbar)
        m_noteEditingToolbar->hideToolbar();
    // Removes all the connections startNoteEditing made from the note to this view. Left in place,
    // they would double when the same note is edited again.
    disconnect(note, nullptr, this, nullptr);
    note->setEditing(false);
    if (m_scene)
        m_scene->setFocusItem(nullptr);
    // Cleared before the command is finished or deleted below, so the member is not left pointing
    // at a deleted command.
    m_activeCommand = nullptr;
    // Read and reset in one step, so the mark counts for this edit alone and cannot reach the next
    // note.
    const bool justCreated = std::exchange(m_noteJustCreated, false);
    CommandHandler* history = m_commandHandler;
    // Looked up before the edit is finished, while the add can still be the newest entry. If
    // something else was recorded since, the edit stays a step of its own.
    const bool afterItsAdd = justCreated && history && qobject_cast<AddCommand*>(history->lastCommand());

    if (!note->isEmpty()) {
        finishCommand(command);
        // Making a note and typing into it is one undo step.
        if (afterItsAdd)
            history->joinLastCommandGroup();
        return;
    }

    // An empty note: whatever the edit did is taken back without entering the history.
    command->recordTransforms();
    command->redo();
    command->undo();
    delete command;
    Q_EMIT updateFinished();
    if (!history || !m_scene)
        return;
    if (afterItsAdd) {
        // A new note left empty leaves no trace, not even something to redo.
        history->undo();
        history->discardRedoHistory();
        return;
    }
    // An emptied note goes; its children take its place among its siblings.
    const CommandGroupScope group(history, this, QUuid::createUuid());
    // The move of the children and the delete share the group opened above, so one undo brings
    // back both.
    const QList<GraphicsItem*> children = m_scene->orderedChildren(note);
    if (!children.isEmpty()) {
        GraphicsItem* parent = note->parentGraphicsItem();
        const QList<GraphicsItem*> siblings = m_scene->orderedChildren(parent);
        const qsizetype at = siblings.indexOf(note);
        const BigRational from = note->orderValue();
        // The children are ordered between the note and its next sibling. For a note at 3 with a
        // sibling at 4 the range is 3 to 4; if the note is last and has two children, it is 3 to
        // 5.
        const BigRational to = at >= 0 && at + 1 < siblings.size() ? siblings.at(at + 1)->orderValue()
                                                                    : from + BigRational(int(children.size()));
        // Runs before the delete, so the children are no longer under the note when it goes.
        history->execute(createCommand<OrderChangeCommand>(history, m_scene, children, parent, from, to));
    }
    history->execute(createCommand<DeleteCommand>(history, m_scene, note));
}

void GraphicsView::startNoteEditing(GraphicsTextItem* note)
{
    // The flag is tested first because the call toggles: with no drawing in progress it would
    // start one.
    if (m_editingDrawing->value().toBool())
        toggleDrawingEditing(nullptr);
    setCroppingItem(nullptr, true);
    // A note that is already the only selected item keeps its selection, which avoids a needless
    // clear and reselect.
    if (m_scene && !(m_scene->selectionCount() == 1 && note->isSelected()))
        m_scene->clearSelection();
    note->setSelected(true);

    connect(note, &QObject::destroyed, this, &GraphicsView::dropEditOfDestroyedItem);
    note->ensureControl();
    note->setEditing(true);
    if (m_scene)
        m_scene->setFocusItem(note);
    setFocus();
    // The margin is taken off in viewport pixels and then mapped to the scene, so it looks the
    // same at each zoom. A viewport of 800 by 600 leaves the area from 10,10 to 790,590.
    const QRectF visible =
        mapRectToSceneF(QRectF(viewport()->rect()).adjusted(VisibleMargin, VisibleMargin, -VisibleMargin, -VisibleMargin));
    if (!note->sceneBoundingRect().intersects(visible))
        ensureVisible(note->sceneBoundingRect());
    setActiveCommand(createCommand<TextChangeCommand>(m_commandHandler, note, this, m_gridHandler));
    // Connected after the edit's command, which keeps the note's corner in place as it grows: the
    // overlays then frame the note where it is drawn, not where it was before the move.
    connect(note, &GraphicsTextItem::geometryChanged, this, [this] {
        if (m_scene)
            m_scene->updateSceneRect();
        // A pending visible-rect notification refreshes the overlays itself.
        if (!m_deferredNotifyPending)
            updateOverlays();
    });
    if (!note->isEmpty() && m_selectTextOnEditingStart && m_selectTextOnEditingStart->boolValue())
        note->selectAll();
    // Where the edit starts is framed above; from here on the view keeps up with the cursor.
    connect(note, &GraphicsTextItem::cursorVisibilityRequested, this, [this] {
        // Many requests can arrive during one event, for instance while typing. The first one
        // queues the scroll and the others are dropped until it has run.
        if (std::exchange(m_followCursorPending, true))
            return;
        QMetaObject::invokeMethod(this, &GraphicsView::followTextCursor, Qt::QueuedConnection);
    });
    createOverlayToolbars();
    m_noteEditingToolbar->show(note);
    updateOverlays();
}

void GraphicsView::followTextCursor()
{
    // Reset before the early returns below; otherwise one skipped run would block all later
    // requests.
    m_followCursorPending = false;
    // The call was queued, so the edit may have ended in the meantime.
    GraphicsTextItem* note = editedNote();
    if (!note)
        return;
    const QRectF cursor = viewportTransform().mapRect(note->cursorSceneRect());
    // Infinite or undefined coordinates cannot be turned into scroll bar values, so the view stays
    // where it is.
    if (!std::isfinite(cursor.left()) || !std::isfinite(cursor.top()) || !std::isfinite(cursor.right()) ||
        !std::isfinite(cursor.bottom()))
        return;
    // The distance to scroll along one axis: none while the cursor's extent lies inside the
    // viewport's, else to the nearer edge; a line taller or wider than the viewport shows its start.
    const auto shift = [](double low, double high, int extent) -> double {
        // Rounded away from the viewport so that the whole cursor shows. In a viewport 800 wide, a
        // left edge at -3.4 gives -4, and a right edge at 806.2 gives 7.
        if (low < 0 || high - low > extent)
            return std::floor(low);
        if (high > extent)
            return std::ceil(high - extent);
        return 0;
    };
    const double dx = shift(cursor.left(), cursor.right(), viewport()->width());
    const double dy = shift(cursor.top(), cursor.bottom(), viewport()->height());
    if (dx == 0 && dy == 0)
        return;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    m_scrollRemainder = QPointF();
    // Clamped while still a double: a far-off cursor could exceed the range of int, and converting
    // such a value is undefined.
    h->setValue(int(std::clamp(double(h->value()) + dx, double(h->minimum()), double(h->maximum()))));
    v->setValue(int(std::clamp(double(v->value()) + dy, double(v->minimum()), double(v->maximum()))));
}

// Slot for the destroyed signal of the note or image being edited. The signal comes from the
// QObject destructor, when the derived parts are already gone, so the pointer is only compared. An
// item that is not the one being edited changes nothing.
void GraphicsView::dropEditOfDestroyedItem(QObject* item)
{
    // Nothing of a destroyed item may be read any more: its edit is dropped, not finished.
    if (auto* text = qobject_cast<TextChangeCommand*>(m_activeCommand); text && text->note() == item) {
        if (m_noteEditingToolbar)
            m_noteEditingToolbar->hideToolbar();
        m_activeCommand = nullptr;
        m_noteJustCreated = false;
        delete text;
        m_editingText->setValue(false);
        m_editingTextConflict->setValue(false);
        Q_EMIT updateFinished();
    } else if (auto* crop = qobject_cast<GizmoCropCommand*>(m_activeCommand);
               crop && static_cast<QObject*>(crop->imageItem()) == item) {
        m_activeCommand = nullptr;
        delete crop;
        m_editingCropping->setValue(false);
        Q_EMIT updateFinished();
        updateOverlays();
    }
}

// Ends a running crop, keeping it or taking it back, and returns whether there was one, so that
// setCroppingItem knows if the overlays need a refresh.
bool GraphicsView::endGizmoCrop(bool commit)
{
    auto* crop = qobject_cast<GizmoCropCommand*>(m_activeCommand);
    if (!crop)
        return false;
    if (GraphicsImageItem* image = crop->imageItem()) {
        image->setShowUncropped(false);
        // Paired with the connect in setCroppingItem; without it, cropping the same image again
        // would connect the slot twice.
        disconnect(image, &QObject::destroyed, this, nullptr);
    }
    if (commit) {
        finishCommand(crop);
        return true;
    }
    // The crop reverts: the command is undone and dropped, never entering the history.
    m_activeCommand = nullptr;
    crop->recordTransforms();
    crop->redo();
    crop->undo();
    delete crop;
    Q_EMIT updateFinished();
    return true;
}

// Ends the current crop and, for an image, starts a new one. The second argument decides only
// about the old crop: true keeps it, false reverts it.
void GraphicsView::setCroppingItem(GraphicsImageItem* image, bool commitPrevious)
{
    bool changed = endGizmoCrop(commitPrevious);
    if (image) {
        if (m_editingDrawing->value().toBool())
            toggleDrawingEditing(nullptr);
        // This does not loop, although startNoteEditing calls setCroppingItem in turn: it passes
        // null there, and null does not enter this branch.
        setEditingNote(nullptr);
        connect(image, &QObject::destroyed, this, &GraphicsView::dropEditOfDestroyedItem);
        image->setShowUncropped(true);
        setActiveCommand(createCommand<GizmoCropCommand>(m_commandHandler, image));
        changed = true;
    }
    m_editingCropping->setValue(image != nullptr);
    if (changed)
        updateOverlays();
}

// Reverts the running crop and begins again on the first selected item. If that is not an image,
// the cast gives null and cropping simply ends.
void GraphicsView::restartGizmoCrop()
{
    setCroppingItem(nullptr, false);
    GraphicsItem* first = m_scene && m_scene->selectionCount() > 0 ? m_scene->firstSelectedItem() : nullptr;
    setCroppingItem(qobject_cast<GraphicsImageItem*>(first), true);
}

// The drawing passed in matters only when editing starts; callers that want to stop pass null
// after checking m_editingDrawing.
void GraphicsView::toggleDrawingEditing(GraphicsDrawItem* drawing)
{
    createOverlayToolbars();
    if (!m_editingDrawing->value().toBool()) {
        setEditingNote(nullptr);
        setCroppingItem(nullptr, true);
        m_editingDrawing->setValue(true);
        m_drawToolbar->startDrawing(drawing);
    } else {
        m_drawToolbar->stopDrawing();
        m_editingDrawing->setValue(false);
    }
}

// Ends whichever edit is running and keeps its result. The drawing flag is checked because its
// call is a toggle, while the other two accept null with nothing to end.
void GraphicsView::finishEditing()
{
    setEditingNote(nullptr);
    setCroppingItem(nullptr, true);
    if (m_editingDrawing->value().toBool())
        toggleDrawingEditing(nullptr);
}

void GraphicsView::setCanvasLocked(bool locked)
{
    m_canvasLocked->setValue(locked);
    if (m_scene)
        m_scene->setUnlocked(!locked);
    // Locking closes a running edit with its result kept; unlocking does not reopen it.
    if (locked)
        finishEditing();
    updateItemToolbars(false);
    updateOverlays();
    resetInteraction();
    viewport()->update();
    updateItemToolbars(false);
    showGizmoIfPlaceable(isGizmoActive());
}

bool GraphicsView::isCanvasLocked() const
{
    return m_canvasLocked->value().toBool();
}

// Climbs from the first selected item to the nearest one that accepts children, beginning with the
// item itself. Null means the new item goes to the top level.
GraphicsItem* GraphicsView::parentForNewItem() const
{
    if (!m_scene || m_scene->selectionCount() == 0)
        return nullptr;
    for (GraphicsItem* item = m_scene->firstSelectedItem(); item; item = item->parentGraphicsItem())
        if (item->acceptsChildren())
            return item;
    return nullptr;
}

GraphicsTextItem* GraphicsView::addNote(bool atCentre)
{
    if (!m_scene)
        return nullptr;
    // An edit still running is finished first: it stays its own undo step.
    finishEditing();
    // Asked only after finishEditing, which can delete an emptied note that was part of the
    // selection.
    GraphicsItem* parent = parentForNewItem();

    // From a menu or a button the pointer last seen over the canvas; from its key, the pointer now.
    const Action* action = m_namedActions.value(QStringLiteral("Note"));
    QPoint at = !action || action->triggerSource() == 2 ? m_lastPointerPosition
                                                         : viewport()->mapFromGlobal(QCursor::pos());
    // A pointer outside the canvas would put the note out of sight, so the centre is used instead.
    if (atCentre || !viewport()->rect().contains(at))
        at = viewport()->rect().center();
    const QPointF scenePoint = mapToSceneF(QPointF(at));

    auto* note = new GraphicsTextItem;
    // 100 % on the screen whatever the zoom.
    const QTransform inverse = transform().inverted();
    // The inverse of the view's scale cancels the zoom: at 50 % the note is scaled by 2, and 2
    // times 0.5 is 1.
    note->setItemTransform(QTransform(inverse.m11(), inverse.m12(), inverse.m21(), inverse.m22(), scenePoint.x(),
                                      scenePoint.y()));
    applyDefaultTextStyle(note, true);
    if (m_gridHandler) {
        const QPointF corner = note->globalBoundingRect().topLeft();
        // Moves the note by the distance its corner is snapped. A corner at 103,48 that snaps to
        // 100,50 shifts the note by -3,2. The style is applied earlier because it can change the
        // box the corner is taken from.
        note->setPosition(note->position() + m_gridHandler->snapPoint(corner, transform()) - corner);
    }

    // The note is stored before it joins the scene, because storing yields its id. A missing
    // serializer is treated as a failed store.
    const Result<qint64> stored = m_serializer ? m_serializer->storeItems(note, GraphicsItem::InvalidId)
                                               : Result<qint64>(Error(ErrorCodes::addnoteerr));
    if (stored.hasError()) {
        // The note is not in the scene yet, so it has to be deleted here.
        delete note;
        Error error = stored.error();
        // Wrapped only if the code differs, so the same error is not nested in itself.
        if (error.code() != ErrorCodes::addnoteerr)
            error.wrap(ErrorCodes::addnoteerr);
        queueError(error);
        return nullptr;
    }
    note->setId(stored.value());
    if (parent) {
        note->move(note->orderValue(), parent);
        queueNotice(tr("Note parented to %0.").arg(noticeItemName(parent)));
    }

    // Set after finishEditing, whose stopNoteEditing would have used up the mark for the previous
    // note. It is read again when this note's edit ends.
    m_noteJustCreated = true;
    m_scene->addItem(note, true);
    note->setFocus();
    setEditingNote(note);
    resetInteraction();
    return note;
}

void GraphicsView::openSelectedSources()
{
    if (!m_scene || m_scene->selectionCount() == 0)
        return;
    QStringList sources;
    int recorded = 0;
    for (GraphicsItem* item : m_scene->selection()) {
        auto* image = qobject_cast<GraphicsImageItem*>(item);
        if (!image)
            continue;
        if (!image->origin().isEmpty())
            ++recorded;
        // A linked image opens the source it links to, others the origin recorded for them.
        sources.append(image->isLinked() ? image->source() : image->origin());
    }
    openImageSources(sources, recorded);
}

void GraphicsView::openImageSources(const QStringList& sources, int sourceCount)
{
    // Five sources open straight away, six bring up the question.
    if (sourceCount >= ManySources) {
        ConfirmDialog dialog(parentWidget(), TrString("GraphicsView", "Open source warning"),
                             {ConfirmButton(TrString("GraphicsView", "Open"), 1, ConfirmButton::Primary),
                              ConfirmButton(TrString("GraphicsView", "Cancel"), 0, ConfirmButton::Plain)});
        const QString question =
            tr("You are about to open %0 image sources. Are you sure you want to continue?").arg(sourceCount);
        // Only the Open button returns 1; with any other result nothing is opened.
        if (dialog.runWithText(question, m_hideOpenSourceWarning.get(), 1) != 1)
            return;
    }
    // Failures are collected, so one bad source does not keep the rest from opening, and they are
    // reported together in a single notice.
    QList<Error> errors;
    for (const QString& source : sources) {
        const Error error = openLink(source);
        if (error.isSet())
            errors.append(error);
    }
    if (!errors.isEmpty())
        queueError(Error(ErrorCodes::opensrcerr, errors));
}

void GraphicsView::browseForCommentLink()
{
    if (!m_platformHandler)
        return;
    const QList<QString> chosen = m_platformHandler->showFileDialog(1, tr("Select file to link"), 0, {}, QString(),
                                                                    QString(), false);
    // An empty list means no file was picked, and the link text stays as it was.
    if (chosen.isEmpty())
        return;
    const QString path = PlatformHandler::linkPath(chosen.first(), m_basePath);
    // Queued so that the text is set from the event loop, after this handler has returned. The
    // path is captured by value because the local is gone by then, and with the view as context
    // the call is dropped if the view is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, path] { commentDialog()->setLinkText(path); }, Qt::QueuedConnection);
}

bool GraphicsView::isUsingGizmo() const
{
    return !m_usingGizmoConflict->hasValue(false);
}
