/*
 * Draws and drives a button for one action or a group of them, mirroring the current action's
 * icon, text and state. For a group, modes 0 and 1 open the dropdown from anywhere on the button,
 * and mode 2 splits it into a main part that triggers the current action and an arrow part that
 * opens the dropdown. Changes of an action arrive through actionChanged and end in refresh; mouse
 * events record the part that was hit, which onClicked then reads.
 */
#include "widgets/ToolbarButton.h"

#include "actions/Action.h"
#include "widgets/FlowLayout.h"
#include "widgets/PopupWidget.h"

#include <QCursor>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

ToolbarButton::ToolbarButton(QWidget* parent, Action* action)
    : ToolbarButton(parent, QList<Action*>{action}, 1, nullptr)
{
}

ToolbarButton::ToolbarButton(QWidget* parent, Action* action, PopupWidget* popup)
    : ToolbarButton(parent, QList<Action*>{action}, 1, popup)
{
}

ToolbarButton::ToolbarButton(QWidget* parent, QList<Action*> actions, int mode, PopupWidget* popup)
    : IconButton(QString(), parent)
    , mode(mode)
    , dropdown(popup)
{
    // Null actions are dropped before anything counts or connects them, so a list of nulls gives a
    // button without a current action.
    actions.removeAll(nullptr);
    buttonActions = actions;
    setFocusPolicy(Qt::NoFocus);

    if (buttonActions.size() >= 2 && !popup) {
        arrowIcon = SvgIcon(QStringLiteral(":/yf/icons/arrow_down.svg"));
        ownsPopup = true;
        // The popup goes one level above the row when possible. It is therefore not a child of
        // this button, and the destructor has to delete it.
        QWidget* popupParent = parent && parent->parentWidget() ? parent->parentWidget() : parent;
        dropdown = new PopupWidget(popupParent, this);
        dropdown->setObjectName(QStringLiteral("toolbarOverflow"));
        auto* area = new QFrame(dropdown);
        popupLayout = new FlowLayout(area);
        popupLayout->setContentsMargins(0, 0, 0, 0);
        popupLayout->setSizeHintSingleRow(true);
        dropdown->addWidget(area);
        // Each entry is a button with a single action, so it makes no dropdown of its own and the
        // recursion ends there.
        for (Action* action : std::as_const(buttonActions))
            popupLayout->addWidget(new ToolbarButton(dropdown, QList<Action*>{action}, 1, nullptr));
    }

    current = buttonActions.isEmpty() ? nullptr : buttonActions.first();
    for (Action* action : std::as_const(buttonActions)) {
        connect(action, &QAction::changed, this, [this, action] { actionChanged(action); });
        connect(action, &QObject::destroyed, this, &ToolbarButton::actionDestroyed);
    }
    refresh();
    connect(this, &QAbstractButton::clicked, this, &ToolbarButton::onClicked);
}

ToolbarButton::~ToolbarButton()
{
    if (ownsPopup)
        delete dropdown.data();
}

void ToolbarButton::actionChanged(Action* action)
{
    // An action that becomes checked, for instance from the dropdown, becomes the face of the
    // group. One that cannot be checked gets there through setCurrentAction.
    if (action != current && action->isChecked())
        current = action;
    refresh();
}

void ToolbarButton::actionDestroyed(QObject* action)
{
    // The signal comes from the QObject destructor, when the Action part is already gone, so the
    // pointer is only compared here.
    buttonActions.removeAll(static_cast<Action*>(action));
    if (current == action)
        current = buttonActions.isEmpty() ? nullptr : buttonActions.first();
}

void ToolbarButton::refresh()
{
    // Any change of an action closes the dropdown at once, even when syncing with the action is
    // off.
    if (dropdown)
        dropdown->hide();
    if (!syncWithAction || !current)
        return;
    setIconPath(current->iconPath());
    // In modes 0 and 1 a group's button only opens the dropdown, so a disabled or hidden current
    // action must not disable or hide it.
    if (buttonActions.size() == 1 || mode == 2) {
        setCheckable(current->isCheckable());
        setChecked(current->isChecked());
        setEnabled(current->isEnabled());
        // While the button is forced hidden, a change of its action must not bring it back.
        if (!forceHidden)
            setVisible(current->isVisible());
    }
    const TrString title = current->toolTipTitle().isEmpty() ? current->translatableText() : current->toolTipTitle();
    QString tip = QStringLiteral("<b>") + title.translate() + QStringLiteral("</b>");
    if (current->hasBinding())
        tip += QStringLiteral("<br>(%1)").arg(current->bindingText());
    const QString help = current->helpText().translate();
    if (!help.isEmpty())
        tip += QStringLiteral("<p>") + help + QStringLiteral("</p>");
    setToolTip(tip);
    setText(current->translatableText().translate());
}

void ToolbarButton::setCurrentAction(QAction* action)
{
    for (Action* a : std::as_const(buttonActions)) {
        if (a == action) {
            current = a;
            refresh();
            return;
        }
    }
}

void ToolbarButton::toggleDropdown()
{
    if (!dropdown)
        return;
    if (dropdown->isVisible())
        dropdown->fadeOut();
    else
        openPopup();
}

void ToolbarButton::openPopup()
{
    if (dropdown)
        dropdown->showFor(this, parentWidget() ? parentWidget() : this, popupSide);
}

// Returns 0 outside the button, 1 for the main part and 2 for the arrow, which exists as a
// separate part only for a group in mode 2. With a width of 60 and an arrow of 16, x from 44 on is
// the arrow.
int ToolbarButton::hitPart(QPoint pos) const
{
    if (!rect().contains(pos))
        return 0;
    if (buttonActions.size() >= 2 && mode == 2 && pos.x() >= width() - dropdownWidth)
        return 2;
    return 1;
}

void ToolbarButton::setTextVisible(bool visible)
{
    textVisible = visible;
    // The size hint depends on the text. A Toolbar does not notice such a change by itself and
    // needs refreshItemWidths().
    updateGeometry();
    update();
}

void ToolbarButton::setForceHidden(bool hidden)
{
    forceHidden = hidden;
    if (hidden)
        hide();
    else
        setVisible(current && current->isVisible());
}

void ToolbarButton::setDropdownOrientation(Qt::Orientation orientation)
{
    if (ownsPopup && popupLayout)
        popupLayout->setOrientation(orientation);
}

bool ToolbarButton::isSplit() const
{
    return buttonActions.size() > 1 && mode != 0;
}

void ToolbarButton::onClicked()
{
    // Zero unless a mouse release set it, so a click made by code counts as one on the main part.
    const int part = clickedPart;
    clickedPart = 0;
    if (part == 2 || (buttonActions.size() >= 2 && mode != 2)) {
        openPopup();
        return;
    }
    if (current)
        current->triggerWithType(2);
    // A single action with a popup of its own choosing (the toolbar's "More") toggles it; a group in
    // mode 2 only closes its dropdown from the main area.
    if (dropdown) {
        if (dropdown->isVisible())
            dropdown->fadeOut();
        else if (buttonActions.size() == 1)
            openPopup();
    }
}

// Replaces the base class's press handling in order to remember the part under the pointer;
// ignored presses go on to the parent widget.
void ToolbarButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressedPart = hitPart(event->position().toPoint());
    if (pressedPart == 0) {
        event->ignore();
        return;
    }
    setDown(true);
    Q_EMIT pressed();
    event->accept();
}

void ToolbarButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int part = pressedPart;
    pressedPart = 0;
    setDown(false);
    // Only a release on the pressed part is a click, so dragging from the arrow to the main part
    // cancels it.
    if (part != 0 && hitPart(event->position().toPoint()) == part) {
        clickedPart = part;
        Q_EMIT released();
        // Emitted directly, so a checkable button does not toggle itself; its checked state comes
        // from the action through refresh.
        Q_EMIT clicked(false);
        clickedPart = 0;
        event->accept();
    }
}

void ToolbarButton::mouseMoveEvent(QMouseEvent* event)
{
    // paintEvent highlights the part under the pointer, so a move within the button can change the
    // picture.
    if (buttonActions.size() >= 2 && mode == 2)
        update();
    IconButton::mouseMoveEvent(event);
}

void ToolbarButton::paintEvent(QPaintEvent*)
{
    const bool split = isSplit();
    QRect mainRect = rect();
    QRect arrowRect;
    if (split) {
        // The main part reaches padding / 2 into the arrow's strip: with a width of 60, an arrow
        // of 16 and padding 4 it is 46 wide while the arrow starts at 44. sizeHint adds the same
        // difference.
        mainRect.setWidth(mainRect.width() - (dropdownWidth - padding / 2));
        arrowRect = QRect(width() - dropdownWidth, 0, dropdownWidth, height());
    }

    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the panel only; the text and icon are drawn below, in the icon colour.
    option.text.clear();
    option.icon = QIcon();
    bool arrowHovered = false;
    if (split && (option.state & QStyle::State_MouseOver) && arrowRect.contains(mapFromGlobal(QCursor::pos()))) {
        // Draws the panel twice, with the hover look clipped to the arrow and then without it
        // clipped to the main part. The flag keeps what the cleared state no longer tells.
        painter.setClipRect(arrowRect.adjusted(-1, -1, 1, 1));
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        painter.setClipRect(mainRect.adjusted(-1, -1, 1, 1));
        option.state &= ~QStyle::State_MouseOver;
        arrowHovered = true;
    }
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    painter.setClipping(false);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    const bool enabled = option.state & QStyle::State_Enabled;
    const bool focusedOrChecked = isChecked() || (option.state & QStyle::State_HasFocus);
    const QColor textColor = palette().color(QPalette::Text);
    QColor color = textColor;
    if (enabled && (((option.state & QStyle::State_MouseOver) && !arrowHovered) || focusedOrChecked) && hover.isValid())
        color = hover;

    QRect iconRect = mainRect;
    if (textVisible) {
        painter.setPen(color);
        painter.drawText(rect(), Qt::AlignCenter, text());
        // The icon moves into a square at the left, while the text is centred on the whole button.
        iconRect.setWidth(iconRect.height());
    }
    if (icon.isValid()) {
        icon.paint(&painter, color, QRectF(iconRect), padding, square);
    } else if (!textVisible && !text().isEmpty()) {
        // Without an icon the text stands in for it, bold and shrunk to fit.
        const QRect area = iconRect.adjusted(padding, padding, -padding, -padding);
        QFont font = painter.font();
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        const int advance = QFontMetrics(font).horizontalAdvance(text());
        painter.setPen(color);
        painter.save();
        if (advance > area.width() && advance > 0) {
            // A text of 60 in an area of 24 is scaled by 0.4. Moving the origin to the centre and
            // back keeps it centred while it shrinks.
            const double scale = double(area.width()) / advance;
            const QPointF centre = QRectF(area).center();
            painter.translate(centre);
            painter.scale(scale, scale);
            painter.translate(-centre);
        }
        // Widened on both sides by the text's length, so that the unscaled text has room; the
        // centre does not change.
        painter.drawText(QRectF(area).adjusted(-advance, 0, advance, 0), Qt::AlignCenter, text());
        painter.restore();
    }
    if (split) {
        QColor arrowColor = textColor;
        const bool hovered = (option.state & QStyle::State_MouseOver) || arrowHovered;
        // In mode 2 the arrow lights up only under the pointer; in mode 1 hovering anywhere does
        // it, since the whole button opens the dropdown.
        if (enabled && ((hovered && (arrowHovered || mode != 2)) || focusedOrChecked) && hover.isValid())
            arrowColor = hover;
        arrowIcon.paint(&painter, arrowColor, QRectF(arrowRect), dropdownPadding, true);
    }
}

QSize ToolbarButton::sizeHint() const
{
    const QSize base = IconButton::sizeHint();
    QSize size = base;
    if (isSplit())
        size.rwidth() += dropdownWidth - padding / 2;
    // Adds the icon's width a second time, because the text is centred: with a base of 28, a text
    // of 50 and padding 4 the width is 28 + 50 + 28 + 16 = 122.
    if (textVisible)
        size.rwidth() += fontMetrics().horizontalAdvance(text()) + base.width() + 4 * padding;
    return size;
}

QSize ToolbarButton::minimumSizeHint() const
{
    // Equal to the size hint, so a layout does not squeeze the button below it.
    return sizeHint();
}

#include "moc_ToolbarButton.cpp"
