/*
 * Keeps a row of items in one box layout and moves those that do not fit into a popup's flow
 * layout. The items list holds the order and says for each item which layout has it; three fixed
 * entries (spacer, separator and the "More" button or its placeholder) share the row, and index
 * arithmetic relies on them staying together at one end. A floating toolbar goes through
 * calculateGeometry, which measures with computeSize and then distributes with updateOverflow; one
 * inside a layout distributes from resizeEvent. Widths must be read before distributing, and both
 * layouts stay disabled while widgets move.
 */
#include "widgets/Toolbar.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "widgets/FlowLayout.h"
#include "widgets/PopupWidget.h"
#include "widgets/ToolbarButton.h"
#include "widgets/ToolbarFrame.h"
#include "widgets/WidgetFader.h"

#include <QBoxLayout>
#include <QEvent>
#include <QStyle>

#include <cmath>

Toolbar::Toolbar(QWidget* parent, QObject* target)
    : OverlayPanel(parent, target)
{
    frame = new ToolbarFrame(this);
    // Placed before anything is built into it: under a style sheet, moving a built tree to
    // another parent restyles all of it.
    contentLayout->addWidget(frame);
    // The row starts as spacer, separator, placeholder, which is the trailing order for
    // overflowPosition 1; insertItem puts the items in front of these three.
    buttonsLayout = new QBoxLayout(QBoxLayout::LeftToRight, frame);
    buttonsLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding));
    separator = new QWidget(frame);
    separator->setObjectName(QStringLiteral("verticalSeparator"));
    // One pixel, as the style sheet draws it; its width counts before it is ever laid out.
    separator->resize(1, separator->height());
    separator->hide();
    buttonsLayout->addWidget(separator);

    // The "More" button and its popup are made when a row first overflows: most toolbars never do.
    // Until then an empty item holds the button's place, which the layout skips as it skips the
    // hidden button.
    overflowSlot = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    buttonsLayout->addItem(overflowSlot);

    fader->setFadeDuration(500);
    fader->setIdleTimeout(5000);
    applyButtonsStyle();
    setAdjustSizeOnLayoutRequest(false);
}

Toolbar::~Toolbar()
{
    // The overflow popup belongs to the parent; it goes with the toolbar.
    delete overflowPopup.data();
}

// Makes the popup, its layout, the action and the button together, so a non-null overflowButton
// means that all of these steps have run. The popup's parent is chosen here once, so setInLayout
// must come before the first call.
void Toolbar::ensureOverflow() const
{
    if (overflowButton)
        return;
    // Made on first need, which a const view of the toolbar may have.
    auto* self = const_cast<Toolbar*>(this);
    // A toolbar inside a layout (an editor's) sits in a small part of its window: its overflow
    // opens over the whole window rather than being cut off by that part.
    self->overflowPopup = new PopupWidget(placedByLayout && window() ? window() : parentWidget(), self);
    overflowPopup->setSide(1);
    overflowPopup->setObjectName(QStringLiteral("toolbarOverflow"));
    fader->addWatchedObject(overflowPopup);
    auto* overflowArea = new QFrame(overflowPopup);
    self->overflowLayout = new FlowLayout(overflowArea);
    overflowLayout->setContentsMargins(0, 0, 0, 0);
    overflowLayout->setSizeHintSingleRow(true);
    overflowLayout->setSpacing(spacing);
    // The popup may be made in the middle of updateOverflow, while the row's layout is disabled;
    // the new layout has to start in the same state.
    overflowLayout->setEnabled(buttonsLayout->isEnabled());
    overflowPopup->addWidget(overflowArea);

    if (ActionHandler* handler = ActionHandler::instance()) {
        self->overflowAction = handler->createAction(QStringLiteral("Toolbar overflow menu"), Tr("Action", "More"),
                                                     self, ActionBinding(TriggerAction), ActionCondition(), {},
                                                     TrString());
        overflowAction->setIconPath(QStringLiteral(":/yf/icons/arrow_down.svg"));
    }
    // The one action makes this a plain button that toggles the popup on a click. The popup is
    // handed in, so the button does not delete it; the toolbar's destructor does.
    self->overflowButton = new ToolbarButton(frame, QList<Action*>{overflowAction}, 1, overflowPopup);
    overflowButton->setForceHidden(true);
    // The button takes over the placeholder's exact index, at whichever end it lies, so the three
    // fixed entries keep their order for setOverflowPosition.
    const int slot = buttonsLayout->indexOf(overflowSlot);
    delete buttonsLayout->takeAt(slot);
    self->overflowSlot = nullptr;
    buttonsLayout->insertWidget(slot, overflowButton);
}

void Toolbar::ensureRow() const
{
    if (rowBuilt)
        return;
    // Set before building, because buildRow may reach toolbarItems(), which calls ensureRow again
    // and would otherwise recurse.
    rowBuilt = true;
    // Building adds widgets, which a const view of the toolbar may still ask for.
    const_cast<Toolbar*>(this)->buildRow();
}

void Toolbar::setVisible(bool visible)
{
    if (visible)
        ensureRow();
    OverlayPanel::setVisible(visible);
}

void Toolbar::applyButtonsStyle()
{
    buttonsLayout->setContentsMargins(margin, margin, margin, margin);
    buttonsLayout->setSpacing(spacing);
    // Before the popup exists there is nothing to update; ensureOverflow takes the current spacing
    // when it makes the layout.
    if (overflowLayout)
        overflowLayout->setSpacing(spacing);
}

void Toolbar::setButtonsMargin(int value)
{
    margin = value;
    applyButtonsStyle();
}

void Toolbar::setButtonsSpacing(int value)
{
    spacing = value;
    applyButtonsStyle();
}

ToolbarButton* Toolbar::addAction(Action* action, PopupWidget* popup)
{
    auto* button = new ToolbarButton(frame, action, popup);
    button->setObjectName(action ? action->name() : QString());
    insertItem(button, 0);
    // The filter tells the toolbar when the button is shown or hidden, so that the row is measured
    // again.
    button->installEventFilter(this);
    return button;
}

ToolbarButton* Toolbar::addActions(QList<Action*> actions, int mode, PopupWidget* popup)
{
    auto* button = new ToolbarButton(frame, actions, mode, popup);
    // Only a group's dropdown is watched here, so that the fader takes the open popup into account
    // along with the toolbar.
    if (actions.size() > 1 && button->popup())
        fader->addWatchedObject(button->popup());
    button->setObjectName(actions.isEmpty() || !actions.first() ? QString() : actions.first()->name());
    insertItem(button, 0);
    button->installEventFilter(this);
    return button;
}

QWidget* Toolbar::addSeparator()
{
    auto* widget = new QWidget(frame);
    widget->setObjectName(QStringLiteral("verticalSeparator"));
    // Kind 1 marks a separator, 0 a button and 2 any other widget. Separators get no event filter,
    // so hiding them at a row's end in updateOverflow does not set off another measuring.
    insertItem(widget, 1);
    return widget;
}

void Toolbar::addWidget(QWidget* widget)
{
    insertItem(widget, 2);
    widget->installEventFilter(this);
}

void Toolbar::insertItem(QWidget* widget, int kind)
{
    // Items in the popup are not in the row's layout, so only the others count towards the index.
    // With the fixed entries leading, the index also skips those three.
    int inRow = 0;
    for (const ToolbarItem& item : std::as_const(items))
        inRow += item.inOverflow ? 0 : 1;
    const int index = overflowPosition == 1 ? inRow : inRow + 3;
    buttonsLayout->insertWidget(std::min(index, buttonsLayout->count()), widget);
    // This width is provisional, since the widget may not be polished yet; readItemWidths replaces
    // it before each measuring.
    items.append(ToolbarItem{std::max(widget->minimumWidth(), widget->sizeHint().width()), widget, kind, false});
}

void Toolbar::setMaxVisibleButtons(int count)
{
    // A negative count, the default, means no limit.
    maxVisibleButtons = count;
    scheduleGeometryUpdate();
}

void Toolbar::setFadeMode(FadeMode mode)
{
    if (mode == None)
        fader->setFlags(0);
    else if (mode == OnIdle)
        fader->setFlags(WidgetFader::ApplicationEvents | WidgetFader::ApplicationState | WidgetFader::WindowEvents);
}

void Toolbar::setOverflowPosition(int position)
{
    if (position == overflowPosition)
        return;
    overflowPosition = position;
    if (position == 1) {
        // Leading overflow button, spacer and separator move behind the items.
        QLayoutItem* button = buttonsLayout->takeAt(0);
        QLayoutItem* spacer = buttonsLayout->takeAt(0);
        QLayoutItem* sep = buttonsLayout->takeAt(0);
        buttonsLayout->addItem(spacer);
        buttonsLayout->addItem(sep);
        buttonsLayout->addItem(button);
    } else {
        // Taken from the back so that the lower indexes stay valid; n is the spacer's index, right
        // behind the last item in the row.
        const int n = buttonsLayout->count() - 3;
        QLayoutItem* button = buttonsLayout->takeAt(n + 2);
        QLayoutItem* sep = buttonsLayout->takeAt(n + 1);
        QLayoutItem* spacer = buttonsLayout->takeAt(n);
        buttonsLayout->insertItem(0, button);
        buttonsLayout->insertItem(1, spacer);
        buttonsLayout->insertItem(2, sep);
    }
    buttonsLayout->invalidate();
}

void Toolbar::setObjectNameRepolished(QWidget* widget, const QString& name)
{
    widget->setObjectName(name);
    // Style sheet rules that select by object name are matched when a widget is polished, so a new
    // name shows only after this.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// Adds up the row's width as if nothing had overflowed, or, with limitVisible, only up to
// maxVisibleButtons. Three buttons of 30 with margin 4, spacing 2 and a limit of 2 give 8 + 60 +
// 2, plus the "More" button's width, the separator and 4 for two more gaps, and leave
// overflowCount at 1.
QSize Toolbar::computeSize(bool limitVisible)
{
    readItemWidths();
    int width = 2 * margin;
    const int height = frame->frameSizeHint().height();
    // Only a count with the limit tells what the limit puts into the overflow.
    if (limitVisible)
        overflowCount = 0;
    int visibleCount = 0;
    int counted = 0;
    bool previousSeparator = false;
    bool limitReached = false;
    for (const ToolbarItem& item : std::as_const(items)) {
        const bool isSeparator = item.kind == 1;
        // isHidden() tells whether the widget itself was hidden, not whether it is on screen, so a
        // button in the closed popup still counts.
        const bool visible = !item.widget->isHidden();
        if (limitReached
            || (limitVisible && maxVisibleButtons >= 0 && !isSeparator && visibleCount >= maxVisibleButtons)) {
            limitReached = true;
            if (visible && !isSeparator)
                ++overflowCount;
            continue;
        }
        if (visible) {
            width += item.width;
            ++counted;
            if (!isSeparator)
                ++visibleCount;
        } else if (isSeparator && !previousSeparator) {
            width += item.width;
            ++counted;
        }
        previousSeparator = isSeparator;
    }
    if (counted > 1) {
        width += (counted - 1) * spacing;
        if (limitVisible && maxVisibleButtons >= 0 && visibleCount >= maxVisibleButtons)
            width += overflowMoreButton()->sizeHint().width() + separator->width() + 2 * spacing;
    }
    return QSize(width, height);
}

QRect Toolbar::availableRect()
{
    return parentWidget() ? parentWidget()->rect() : QRect();
}

QRect Toolbar::anchorRect()
{
    QWidget* widget = targetWidget();
    QWidget* parent = parentWidget();
    if (!widget || !parent)
        return QRect();
    // Goes through global coordinates because the target need not be a child of the toolbar's
    // parent.
    return QRect(parent->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0))), widget->size());
}

QRect Toolbar::currentPlacement() const
{
    const int shadow = dropShadow();
    return geometry().adjusted(shadow, shadow, -shadow, -shadow);
}

// Takes only the position from rect; the size comes from computeSize. The row is first pushed
// inside the available area less the padding, then an alignment, if set, replaces that position,
// and last the items are distributed over the final width.
QRect Toolbar::calculateGeometry(const QRect& rect)
{
    if (placedByLayout)
        return QRect();
    const QRect anchor = anchorRect();
    const QRect avail = availableRect();
    const int p = parentPadding;
    // Must run before updateOverflow, which uses the item widths and the overflowCount it leaves
    // behind.
    const QSize size = computeSize(true);

    QRect b(rect.topLeft(), size);

    if (b.x() < avail.x() + p)
        b.moveLeft(avail.x() + p);
    if (b.y() < avail.y() + p)
        b.moveTop(avail.y() + p);
    if (b.right() > avail.right() - p) {
        // A row too wide for the area is pinned to the left padding and narrowed: with 800
        // available and padding 10, a row of 900 becomes 780 at x 10, and updateOverflow then
        // moves the excess into the popup.
        const int w = avail.width() - 2 * p;
        if (b.width() < w) {
            b.moveRight(avail.right() - p);
        } else {
            b.moveLeft(avail.x() + p);
            b.setWidth(std::max(w, frame->minimumSizeHint().width()));
        }
    }
    if (b.bottom() > avail.bottom() - p && b.height() < avail.height() - 2 * p)
        b.moveBottom(avail.bottom() - p);

    if (align != Qt::Alignment()) {
        // Each axis starts centred on the anchor and is replaced by an edge if one is asked for.
        // The edge is cut to the available area: an anchor from 100 to 1000 in an area 800 wide
        // puts a right-aligned row of 200 at 600. The offsets come last and apply only with an
        // alignment.
        int x = anchor.center().x() - int(std::lround(b.width() * 0.5));
        int y = anchor.center().y() - int(std::lround(b.height() * 0.5));
        if (align & Qt::AlignLeft)
            x = std::max(anchor.left(), avail.left());
        else if (align & Qt::AlignRight)
            x = std::min(avail.left() + avail.width(), anchor.left() + anchor.width()) - b.width();
        if (align & Qt::AlignTop)
            y = std::max(anchor.top(), avail.top());
        else if (align & Qt::AlignBottom)
            y = std::min(avail.top() + avail.height(), anchor.top() + anchor.height()) - b.height();
        b.moveTopLeft(QPoint(x + xOffset, y + yOffset));
    }

    updateOverflow(b.width() - 2 * margin);
    return OverlayPanel::calculateGeometry(b);
}

void Toolbar::setLayoutsEnabled(bool enabled)
{
    // A disabled layout ignores changes, so moving many widgets costs one arrangement, done by
    // activate() on enabling. The calls are not counted: the first enabling ends the disabled
    // state.
    buttonsLayout->setEnabled(enabled);
    if (overflowLayout)
        overflowLayout->setEnabled(enabled);
    if (enabled) {
        buttonsLayout->activate();
        if (overflowLayout)
            overflowLayout->activate();
    }
}

// Distributes the items over the given content width, margins already taken off. The first pass
// decides which items overflow and which separators to hide, a second corrects a lone overflowing
// button, and the last moves only the widgets whose place has changed.
void Toolbar::updateOverflow(int available)
{
    setLayoutsEnabled(false);
    // With a limit of two and a single button beyond it, the overflow is wanted even if the row
    // would fit, and that button may stay alone in the popup.
    const bool forced = maxVisibleButtons == 2 && overflowCount == 1;
    bool showMore = false;
    if (forced || available < frame->sizeHint().width() - 2 * margin) {
        // The "More" button, the separator and a gap take their room from the items.
        available -= overflowMoreButton()->sizeHint().width() + separator->width() + spacing;
        showMore = true;
    }

    const int n = int(items.size());
    const bool forward = overflowPosition == 1;
    QList<bool> overflow(n, false);
    QList<bool> markHidden(n, false);
    int used = 0;
    int lastSeparator = -1;
    int previousSeparator = -1;
    int overflowing = 0;
    bool noneFits = true;
    for (int step = 0; step < n; ++step) {
        // Filling starts at the end away from the "More" button, so the items nearest to it
        // overflow first.
        const int i = forward ? step : n - 1 - step;
        const ToolbarItem& item = items.at(i);
        const bool isSeparator = item.kind == 1;
        if (item.widget->isHidden() && !isSeparator)
            continue;
        // For four buttons of 30 with spacing 2 and 87 left for items, used runs 32, 64, 96, 126:
        // the last two overflow. Just the item with the highest index adds no spacing.
        used += item.width + (i == n - 1 ? 0 : spacing);
        const bool over = used > available;
        overflow[i] = over;
        // In a run of separators all but the first are hidden.
        if (previousSeparator >= 0 && isSeparator)
            markHidden[i] = true;
        previousSeparator = isSeparator ? i : -1;
        if (!over) {
            // Ends up as the separator that closes the fitting part of the row, or -1 if a button
            // closes it; a separator there would divide nothing and is hidden below.
            lastSeparator = previousSeparator;
            noneFits = false;
        } else if (!isSeparator) {
            ++overflowing;
        }
    }

    // A lone button is never left alone in the overflow popup: the one before it joins it.
    if (overflowing == 1 && !forced) {
        bool moved = false;
        // With the "More" button trailing and room for 97 in the example above, only the fourth
        // button is over, so the walk back sends the third along. A separator passed on the way
        // goes too and divides the two in the popup.
        for (int j = n - 2; j >= 0; --j) {
            const ToolbarItem& item = items.at(j);
            const bool isSeparator = item.kind == 1;
            if (item.widget->isHidden() && !(isSeparator && !markHidden[j]))
                continue;
            if (!isSeparator && overflow[j] && !moved)
                continue;
            if (moved) {
                // The row now ends here; a separator must not be its end.
                if (isSeparator && !markHidden[j])
                    lastSeparator = j;
                break;
            }
            overflow[j] = true;
            if (isSeparator) {
                lastSeparator = j;
            } else {
                lastSeparator = -1;
                moved = true;
            }
        }
    }
    if (lastSeparator >= 0)
        markHidden[lastSeparator] = true;

    for (int step = 0; step < n; ++step) {
        const int i = forward ? step : n - 1 - step;
        ToolbarItem& item = items[i];
        QWidget* widget = item.widget;
        if (markHidden[i])
            widget->hide();
        if (overflow[i] != item.inOverflow) {
            widget->hide();
            item.inOverflow = overflow[i];
            // Counts the earlier items with the same place. When filling forward these are already
            // settled, so the count is the widget's index in its new layout.
            int before = 0;
            for (int k = 0; k < i; ++k)
                before += items.at(k).inOverflow == item.inOverflow ? 1 : 0;
            if (item.inOverflow) {
                ensureOverflow();
                buttonsLayout->removeWidget(widget);
                overflowLayout->insertWidget(forward ? before : -1, widget);
            } else {
                overflowLayout->removeWidget(widget);
                const int index = forward ? before : before + 3;
                buttonsLayout->insertWidget(std::min(index, buttonsLayout->count()), widget);
            }
            // The widget was hidden for the move, and a layout does not show an explicitly hidden
            // widget by itself.
            if (!markHidden[i])
                widget->show();
        } else if (item.kind == 1 && !markHidden[i] && widget->isHidden()) {
            // A separator hidden at an earlier boundary comes back once it is inside the row again.
            widget->show();
        }
    }

    if (overflowButton)
        overflowButton->setForceHidden(!showMore);
    // The separator divides the items from the "More" button, so it needs both.
    separator->setVisible(showMore && !noneFits);
    setLayoutsEnabled(true);
}

void Toolbar::readItemWidths()
{
    // The style sheet sizes the buttons when they are polished, which may come after they were
    // added, and a button grows a dropdown part with its second action.
    for (ToolbarItem& item : items) {
        item.widget->ensurePolished();
        item.width = std::max(item.widget->minimumWidth(), item.widget->sizeHint().width());
    }
}

void Toolbar::refreshWidths()
{
    // Cleared first, so that a show or hide from here on can queue the next refresh.
    refreshPending = false;
    readItemWidths();
    scheduleGeometryUpdate();
}

// Queues one refresh for any number of items shown or hidden before the event loop runs again.
// Moves made by updateOverflow arrive here as well; this settles, because a pass that changes no
// item's place shows and hides no button.
bool Toolbar::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && !refreshPending) {
        for (const ToolbarItem& item : std::as_const(items)) {
            if (item.widget == watched) {
                refreshPending = true;
                QMetaObject::invokeMethod(this, &Toolbar::refreshWidths, Qt::QueuedConnection);
                break;
            }
        }
    }
    return OverlayPanel::eventFilter(watched, event);
}

bool Toolbar::event(QEvent* event)
{
    const bool result = OverlayPanel::event(event);
    if (event->type() == QEvent::PolishRequest) {
        // Polishes the items anew after the base class has handled the request, so that the style
        // sheet's rules are matched against them again.
        for (const ToolbarItem& item : std::as_const(items)) {
            item.widget->style()->unpolish(item.widget);
            item.widget->style()->polish(item.widget);
        }
    }
    return result;
}

void Toolbar::showEvent(QShowEvent* event)
{
    raise();
    OverlayWidget::showEvent(event);
}

void Toolbar::resizeEvent(QResizeEvent* event)
{
    // Inside a layout the size is given from outside: the self-placing base handling is skipped
    // and only the items are distributed. calculateGeometry returns early for such a toolbar, so
    // the widths are read here.
    if (!placedByLayout) {
        OverlayWidget::resizeEvent(event);
        return;
    }
    QWidget::resizeEvent(event);
    setLayoutsEnabled(false);
    readItemWidths();
    updateOverflow(width() - 2 * margin);
    // updateOverflow has already enabled the layouts again; this call repeats that and activates
    // them once more.
    setLayoutsEnabled(true);
}

#include "moc_Toolbar.cpp"
