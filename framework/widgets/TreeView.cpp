/*
 * Extends the stock tree view with whole-subtree expansion, drops by indentation column and
 * type-ahead search. A mouse press goes to expanderClick first when the style toggles on press,
 * and branchClickHandled then keeps the following moves and the release from the item view. While
 * a drag hovers, dragMoveEvent stores dropDepth and dropParent, from which drawBranches paints the
 * target column and dropEvent works out the model row. Subtree changes run through visitAll, which
 * holds back layout and geometry until the last row is done.
 */
#include "widgets/TreeView.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

TreeView::TreeView(QWidget* parent, bool interactive)
    : QTreeView(parent)
{
    // Rows share one measured height, which spares a size query per row, so delegates must not
    // give rows different heights.
    setUniformRowHeights(true);
    setTabKeyNavigation(true);
    setInteractive(interactive);
    // The base indentation and indentValue must stay equal: drop columns are computed from the
    // first, the painted strip from the second.
    QTreeView::setIndentation(indentValue);
    header()->close();
    searchTimer = new QTimer(this);
    searchTimer->setSingleShot(true);
    searchTimer->setInterval(QApplication::keyboardInputInterval());
    // A pause in typing ends the search. The next key then begins a new text, and with lastMatch
    // cleared the same row can be selected again.
    connect(searchTimer, &QTimer::timeout, this, [this] {
        searchText.clear();
        searchTimer->stop();
        lastMatch = QModelIndex();
    });
}

TreeView::~TreeView() = default;

void TreeView::setInteractive(bool on)
{
    if (on) {
        setSelectionMode(ExtendedSelection);
        setEditTriggers(SelectedClicked | EditKeyPressed);
        setDragDropMode(DragDrop);
        setDefaultDropAction(Qt::MoveAction);
    } else {
        setSelectionMode(NoSelection);
        setEditTriggers(NoEditTriggers);
        setDragDropMode(NoDragDrop);
    }
    setDropIndicatorShown(on);
    setDragEnabled(on);
    viewport()->setAcceptDrops(on);
}

void TreeView::setIndent(int value)
{
    indentValue = value;
    QTreeView::setIndentation(value);
    viewport()->update();
}

void TreeView::setExpanderIconPadding(int value)
{
    expanderIconPaddingValue = value;
    viewport()->update();
}

void TreeView::setBranchColor(const QColor& color)
{
    branchColorValue = color;
    viewport()->update();
}

// Geometry is laid out once after a whole subtree changed, not once per row.
void TreeView::endGeometryBlock()
{
    // updateGeometries returns early while the count is above zero, so the decrement has to come
    // before the call.
    --geometryBlock;
    updateGeometries();
}

// Expanding visits the children before the index, collapsing after it.
void TreeView::visit(const QModelIndex& index, bool expanding)
{
    if (!expanding)
        collapse(index);
    const QAbstractItemModel* m = model();
    // Rows are asked for until the model has no index to give, so a leaf stops at row 0 and the
    // row count is not needed.
    for (int row = 0;; ++row) {
        const QModelIndex child = m->index(row, 0, index);
        if (!child.isValid())
            break;
        visit(child, expanding);
    }
    if (expanding)
        expand(index);
}

void TreeView::visitAll(const QList<QModelIndex>& indexes, bool expanding)
{
    if (!model())
        return;
    // Each increment needs its endGeometryBlock, on the exception path too; a missed one would
    // leave updateGeometries blocked for good.
    ++geometryBlock;
    // With a layout pending, each expand or collapse only records the row's state, and the rows are
    // laid out once at the end: laid out row by row, every opened group would be inserted into
    // the laid-out rows on its own, which grows with the square of the tree.
    scheduleDelayedItemsLayout();
    try {
        for (const QModelIndex& index : indexes)
            if (index.isValid())
                visit(index, expanding);
    } catch (...) {
        // The pending layout is carried out here as well, so the view is consistent again before
        // the exception goes on to the caller.
        executeDelayedItemsLayout();
        endGeometryBlock();
        throw;
    }
    executeDelayedItemsLayout();
    endGeometryBlock();
}

void TreeView::expandRecursive(const QList<QModelIndex>& indexes)
{
    visitAll(indexes, true);
}

void TreeView::collapseRecursive(const QList<QModelIndex>& indexes)
{
    visitAll(indexes, false);
}

void TreeView::expandAncestors(const QList<QModelIndex>& indexes)
{
    for (const QModelIndex& index : indexes)
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            expand(parent);
}

QModelIndex TreeView::expanderIndexAt(const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return QModelIndex();
    const QRect r = visualRect(index);
    const int indentation = QTreeView::indentation();
    QStyleOption option;
    option.initFrom(this);
    // indexAt also answers for points in the indentation, while visualRect starts at the item
    // itself. With an indentation of 20 and an item at x = 40, the style is asked for an expander
    // within x 20 to 39.
    option.rect = QRect(r.x() - indentation, r.y(), indentation, r.height());
    const QRect expander = style()->subElementRect(QStyle::SE_TreeViewDisclosureItem, &option, this);
    return expander.contains(pos) ? index : QModelIndex();
}

// Returns whether the click is used up. A busy view or a point outside the viewport counts as used
// up although nothing toggles; false lets a press go on to the item view.
bool TreeView::expanderClick(const QPoint& pos)
{
    if ((state() != NoState && state() != EditingState) || !viewport()->rect().contains(pos))
        return true;
    const QModelIndex index = expanderIndexAt(pos);
    // A row without a first child has nothing to toggle, so a click beside it is treated as an
    // ordinary one.
    if (!index.isValid() || !itemsExpandable() || !model()->index(0, 0, index).isValid())
        return false;
    const bool shift = QApplication::keyboardModifiers() & Qt::ShiftModifier;
    if (isExpanded(index)) {
        if (shift)
            collapseRecursive({index});
        else
            collapse(index);
    } else {
        if (shift)
            expandRecursive({index});
        else
            expand(index);
    }
    return true;
}

void TreeView::mousePressEvent(QMouseEvent* event)
{
    pressedButton = event->button();
    // The click that hits a multiple selection or brings the focus back only selects.
    if (selectionModel() && (selectionModel()->selectedIndexes().size() > 1 || focusLost)) {
        // Triggers are put aside only when there are some; otherwise a second such press would
        // overwrite the saved ones with NoEditTriggers.
        if (editTriggers() != NoEditTriggers) {
            savedEditTriggers = editTriggers();
            setEditTriggers(NoEditTriggers);
        }
        focusLost = false;
    } else if (savedEditTriggers != NoEditTriggers) {
        // Triggers can still be put aside here, since a release after a branch click returns
        // before restoring them.
        setEditTriggers(savedEditTriggers);
        savedEditTriggers = NoEditTriggers;
    }
    branchClickHandled = false;
    // The style says whether branches toggle on press or on release; the release case is in
    // mouseReleaseEvent.
    if (style()->styleHint(QStyle::SH_ListViewExpand_SelectMouseType, nullptr, this) == QEvent::MouseButtonPress)
        branchClickHandled = expanderClick(event->position().toPoint());
    // QTreeView's handler toggles expanders by itself, so it is bypassed and expanderClick alone
    // decides, Shift included.
    if (!branchClickHandled)
        QAbstractItemView::mousePressEvent(event);
}

void TreeView::mouseReleaseEvent(QMouseEvent* event)
{
    pressedButton = 0;
    dropDepth = -1;
    // The item view never saw this press, so it must not see the release either.
    if (branchClickHandled)
        return;
    const QPoint pos = event->position().toPoint();
    if (!expanderIndexAt(pos).isValid()) {
        QAbstractItemView::mouseReleaseEvent(event);
    } else {
        // The item view's release handler is skipped over an expander, so a drag state is ended by
        // hand. It has to happen first, because expanderClick toggles nothing in such a state.
        if (state() == DraggingState || state() == DragSelectingState)
            setState(NoState);
        if (style()->styleHint(QStyle::SH_ListViewExpand_SelectMouseType, nullptr, this) == QEvent::MouseButtonRelease)
            expanderClick(pos);
    }
    // The item view can start an edit on release, so the triggers come back only after it has run.
    if (savedEditTriggers != NoEditTriggers) {
        setEditTriggers(savedEditTriggers);
        savedEditTriggers = NoEditTriggers;
    }
}

void TreeView::mouseMoveEvent(QMouseEvent* event)
{
    if (branchClickHandled)
        return;
    // Dragging is switched off for this one event unless the left button is held over an item's
    // own rectangle, and restored after the base class has run. A move in the indentation
    // therefore cannot begin a drag.
    const bool dragging = dragEnabled();
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (!(visualRect(index).contains(pos) && pressedButton == Qt::LeftButton))
        setDragEnabled(false);
    // Emits once per change, with an invalid index when the pointer leaves the rows. After
    // focusOutEvent has cleared hoveredIndex, the same row is reported again.
    if (index != QModelIndex(hoveredIndex)) {
        hoveredIndex = index;
        Q_EMIT itemHovered(index);
    }
    QTreeView::mouseMoveEvent(event);
    setDragEnabled(dragging);
}

void TreeView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Asterisk) {
        // Replaces the base handling of this key, so the subtree opens with a single layout. An
        // invalid current index is skipped by visitAll.
        expandRecursive({currentIndex()});
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TreeView::focusOutEvent(QFocusEvent* event)
{
    // Stays set until the next mouse press, even if the focus comes back by keyboard.
    focusLost = true;
    dropDepth = -1;
    hoveredIndex = QModelIndex();
    viewport()->update();
    QAbstractItemView::focusOutEvent(event);
}

bool TreeView::focusNextPrevChild(bool next)
{
    if (tabKeyNavigation() && isVisible() && isEnabled() && viewport()->isEnabled()) {
        // Tab is offered to the tree as a key press first. The event starts out accepted, so the
        // focus moves to another widget only if the key handler ignores it.
        QKeyEvent key(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
        keyPressEvent(&key);
        if (key.isAccepted())
            return true;
    }
    return QWidget::focusNextPrevChild(next);
}

// An invalid index has level 0 and a top-level row level 1, which matches the columns counted by
// dropDepth.
int TreeView::level(const QModelIndex& index)
{
    int result = 0;
    for (QModelIndex i = index; i.isValid(); i = i.parent())
        ++result;
    return result;
}

// For an index of level 3, a wanted level of 1 climbs two parents to the top-level row, 0 gives
// the invalid root index, and 3 or more gives the index itself.
QModelIndex TreeView::ancestorAt(const QModelIndex& index, int wanted)
{
    const int own = level(index);
    if (wanted >= own)
        return index;
    if (wanted <= 0)
        return QModelIndex();
    QModelIndex result = index;
    for (int i = 0; i < own - wanted; ++i)
        result = result.parent();
    return result;
}

// Rows cannot be moved into themselves, so the walk from the candidate up to the root looks for a
// selected row. Only a move is held back; a copy into the selection gives false.
bool TreeView::isInsideSelection(const QModelIndex& candidate, const QDropEvent* event) const
{
    const Qt::DropAction action = dragDropMode() == InternalMove ? Qt::MoveAction : event->dropAction();
    if (!(event->possibleActions() & Qt::MoveAction) || action != Qt::MoveAction)
        return false;
    const QModelIndexList selected = selectedIndexes();
    for (QModelIndex i = candidate; i.isValid() && i != rootIndex(); i = i.parent())
        if (selected.contains(i))
            return true;
    return false;
}

// A drop left of a row's own rectangle, with an action the model takes. A view without
// indentation has no columns to drop into.
bool TreeView::sideDropAllowed(const QModelIndex& index, const QPoint& pos, const QDropEvent* event) const
{
    // dragMoveEvent divides by the indentation once this returns true, so the last test also keeps
    // zero out of the divisor.
    return index.isValid() && !visualRect(index).contains(pos) && model() &&
           (model()->supportedDropActions() & event->dropAction()) && QTreeView::indentation() > 0;
}

void TreeView::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    const bool indicatorShown = showDropIndicator();
    dropDepth = -1;
    // The base class would mark the row under the pointer, but left of the item the target is a
    // column, which drawBranches paints. The setting is restored at the end.
    if (!visualRect(index).contains(pos))
        setDropIndicatorShown(false);
    QTreeView::dragMoveEvent(event);
    if (sideDropAllowed(index, pos, event)) {
        // With an indentation of 20, x = 45 gives depth 2, so the row's ancestor of level 2
        // becomes the parent; x = 5 gives depth 0, the root.
        dropDepth = pos.x() / QTreeView::indentation();
        // The base class may have accepted the event for the row itself, so that is withdrawn and
        // granted again only if the candidate parent passes.
        event->ignore();
        const QModelIndex candidate = ancestorAt(index, dropDepth);
        if (!isInsideSelection(candidate, event) &&
            model()->canDropMimeData(event->mimeData(), event->proposedAction(), 0, 0, candidate) &&
            (model()->flags(candidate) & Qt::ItemIsDropEnabled)) {
            dropParent = candidate;
            event->acceptProposedAction();
        }
    }
    viewport()->update();
    setDropIndicatorShown(indicatorShown);
}

void TreeView::dragLeaveEvent(QDragLeaveEvent* event)
{
    dropDepth = -1;
    QAbstractItemView::dragLeaveEvent(event);
}

void TreeView::dropEvent(QDropEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (dropDepth >= 0 && sideDropAllowed(index, pos, event)) {
        const Qt::DropAction action = dragDropMode() == InternalMove ? Qt::MoveAction : event->dropAction();
        // The new row follows the ancestor one level below the drop parent. For a row of level 4
        // and depth 2 that is its level 3 ancestor; if this is row 5, the data goes in at row 6.
        const QModelIndex after = ancestorAt(index, dropDepth + 1);
        if (model()->dropMimeData(event->mimeData(), action, after.row() + 1, 0, dropParent)) {
            // When InternalMove has overridden the event's action, the drag source is told of the
            // action really used.
            if (action == event->dropAction())
                event->setDropAction(event->proposedAction());
            else
                event->setDropAction(action);
            event->accept();
        }
        // The base drop handler does not run on this path, so autoscroll and the drag state are
        // ended here, whether or not the model took the data.
        stopAutoScroll();
        setState(NoState);
        viewport()->update();
        dropDepth = -1;
        draggedIndexes.clear();
        return;
    }
    QAbstractItemView::dropEvent(event);
    dropDepth = -1;
    draggedIndexes.clear();
}

// Gives the first child, else the next sibling, else the next sibling of the nearest ancestor that
// has one. It asks the model and not the laid-out rows, so collapsed children count too; an
// invalid result means the end of the tree.
QModelIndex TreeView::nextInTreeOrder(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    const QAbstractItemModel* m = model();
    const QModelIndex child = m->index(0, 0, index);
    if (child.isValid())
        return child;
    for (QModelIndex i = index; i.isValid(); i = i.parent()) {
        const QModelIndex sibling = m->index(i.row() + 1, 0, i.parent());
        if (sibling.isValid())
            return sibling;
    }
    return QModelIndex();
}

void TreeView::keyboardSearch(const QString& text)
{
    if (!keyboardSearchEnabled)
        return;
    const QString typed = searchText + text;
    if (typed.isEmpty() || typed == searchText)
        return;
    searchText = typed;
    QAbstractItemModel* m = model();
    const QModelIndex first = m ? m->index(0, 0) : QModelIndex();
    if (first.isValid()) {
        const QModelIndex current = currentIndex();
        QModelIndex start = current.isValid() ? current : first;
        const bool repeated =
            searchText.size() >= 2 && searchText.count(searchText.at(0)) == searchText.size();
        // A first letter searches from the row after the current one, while more letters start at
        // the current row, which may still match. One letter repeated, such as "aaa", looks for
        // "a" from the next row and so steps through the matches.
        if ((searchText.size() == 1 && current.isValid()) || repeated)
            start = nextInTreeOrder(start);
        const QString needle = repeated ? searchText.left(1) : searchText;

        QModelIndex candidate = start;
        bool wrapped = false;
        do {
            if (candidate.isValid() && (m->flags(candidate) & Qt::ItemIsEnabled) &&
                m->data(candidate, Qt::DisplayRole).toString().startsWith(needle, Qt::CaseInsensitive)) {
                // A longer text can match the row already found, in which case selection and
                // scroll position stay as they are.
                if (candidate == QModelIndex(lastMatch))
                    break;
                lastMatch = candidate;
                selectionModel()->select(candidate, QItemSelectionModel::ClearAndSelect);
                scrollTo(candidate);
                // The selection is already set, so NoUpdate moves the current index without
                // touching it.
                selectionModel()->setCurrentIndex(candidate, QItemSelectionModel::NoUpdate);
                if (candidate.parent().isValid())
                    expand(candidate.parent());
                break;
            }
            candidate = nextInTreeOrder(candidate);
            if (!candidate.isValid()) {
                // Normally the loop ends back at start. If start was the invalid index after the
                // last row, running off the end a second time stops it.
                if (wrapped)
                    break;
                candidate = first;
                wrapped = true;
            }
        } while (candidate != start);
    }
    searchTimer->start();
}

void TreeView::updateGeometries()
{
    if (geometryBlock > 0)
        return;
    QTreeView::updateGeometries();
}

void TreeView::startDrag(Qt::DropActions supportedActions)
{
    QModelIndexList indexes = selectedIndexes();
    // Going backwards keeps the positions still to be checked from shifting when an entry is
    // removed.
    for (qsizetype i = indexes.size() - 1; i >= 0; --i)
        if (!(model()->flags(indexes.at(i)) & Qt::ItemIsDragEnabled))
            indexes.removeAt(i);
    if (indexes.isEmpty())
        return;
    draggedIndexes.clear();
    for (const QModelIndex& index : indexes)
        draggedIndexes.append(index);
    QMimeData* data = model()->mimeData(indexes);
    if (!data)
        return;
    auto* drag = new QDrag(this);
    // The drag takes ownership of the data.
    drag->setMimeData(data);
    drag->setHotSpot(mapFromGlobal(QCursor::pos()) - QPoint(horizontalOffset(), verticalOffset()));
    Qt::DropAction defaultAction = Qt::IgnoreAction;
    // The view's default action wins if the drag supports it, then copy; in InternalMove mode copy
    // is not offered as the default.
    if (this->defaultDropAction() != Qt::IgnoreAction && (supportedActions & this->defaultDropAction()))
        defaultAction = this->defaultDropAction();
    else if ((supportedActions & Qt::CopyAction) && dragDropMode() != InternalMove)
        defaultAction = Qt::CopyAction;
    // The model's drop carries a move out; the view removes no rows itself.
    drag->exec(supportedActions, defaultAction);
}

void TreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& options, const QModelIndex& index) const
{
    QTreeView::drawRow(painter, options, index);
}

void TreeView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    // The color is looked up by property name; while it is unset, no strip is painted.
    const QColor strip = property("hoverColor").value<QColor>();
    if (dropDepth >= 0 && strip.isValid()) {
        int rowLevel = 1;
        bool qualifies = false;
        bool hasAncestor = false;
        for (QModelIndex a = index.parent(); a.isValid(); a = a.parent()) {
            ++rowLevel;
            hasAncestor = true;
            if (a == QModelIndex(dropParent))
                qualifies = true;
        }
        // No ancestor equals the invalid root index, so for a drop at the root the rows that have
        // a parent qualify instead.
        if (!dropParent.isValid())
            qualifies = hasAncestor;
        // For a level 3 row whose branch area ends at x = 59, an indentation of 20 and depth 1
        // give 59 + 1 - 2 * 20 = 20, the left edge of column 1. The strip is one pixel narrower
        // than the column.
        if (qualifies && rowLevel >= dropDepth)
            painter->fillRect(QRect(rect.right() + 1 - (rowLevel - dropDepth) * indentValue, rect.top(),
                                    indentValue - 1, rect.height()),
                              strip);
    }
    // Drawn after the strip so that expanders and branch lines stay visible on top of it.
    QTreeView::drawBranches(painter, rect, index);
}

#include "moc_TreeView.cpp"
