/*
 * Gives a frameless window its header, corner buttons and content area, and lets the pointer move
 * and resize it. setupUi builds the widgets, the action states and the actions; the drag handlers
 * and addCornerWidget use them unchecked, so it has to run first. The hover action finds the
 * window edge under the pointer and records it in edges and in the states, and those states decide
 * whether a header move or a resize may start. Drags are worked out in native pixels from values
 * stored at their beginning, and setGeometryNative turns the result back into Qt's coordinates.
 */
#include "widgets/BaseFrame.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/GeometryUtils.h"
#include "core/ScreenUtils.h"
#include "core/Translator.h"
#include "platform/NativeWindow.h"
#include "widgets/CornerWidgetContainer.h"
#include "widgets/IconButton.h"
#include "widgets/PopupLabel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOption>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

ActionCondition isFalse(ActionState* state)
{
    return ActionCondition(state, false, ActionCondition::Disable, ActionCondition::Equals);
}

ActionCondition isTrue(ActionState* state)
{
    return ActionCondition(state, true, ActionCondition::Disable, ActionCondition::Equals);
}

// The key sequence stays empty, so the binding is made of mouse buttons alone; Qt::NoButton gives
// the one used for hovering.
ActionBinding continuousBinding(Qt::MouseButtons buttons)
{
    return ActionBinding(QKeySequence(), buttons, Qt::WindowShortcut, ContinuousAction);
}

TrString systemCategory()
{
    return TrString("Action", "System");
}

QRegion unite(const QList<QRect>& rects)
{
    QRegion region;
    for (const QRect& rect : rects)
        region += rect;
    return region;
}

// Right and bottom as x + width and y + height: the lines the window's frame ends on.
QPointF rectCorner(const QRect& r, int index)
{
    // The corners run clockwise from the top left, and keptOnScreen switches on the same numbers.
    // A rect at x 0 with width 100 has its right corners at 100, where QRect::right() would say
    // 99.
    switch (index) {
    case 0:
        return QPointF(r.x(), r.y());
    case 1:
        return QPointF(r.x() + r.width(), r.y());
    case 2:
        return QPointF(r.x() + r.width(), r.y() + r.height());
    default:
        return QPointF(r.x(), r.y() + r.height());
    }
}

} // namespace

BaseFrame::BaseFrame(QWidget* parent)
    : QWidget(parent)
{
}

BaseFrame::~BaseFrame()
{
    // Override cursors form a stack that belongs to the application: one left pushed would outlive
    // this frame.
    if (cursorOverridden)
        QGuiApplication::restoreOverrideCursor();
}

int BaseFrame::manhattan(QPointF a, QPointF b)
{
    // The fraction is cut off: a move by 3.5 and 4.2 counts as 7.
    return int((a - b).manhattanLength());
}

// Takes a window that is not null and needs an existing ActionHandler. The order matters: the
// corner layout precedes the close button, and the states precede the actions whose conditions
// point to them.
void BaseFrame::setupUi(QWidget* window, TrString title)
{
    decorated = window;
    // Qt::Dialog is several bits, one of them shared with plain windows, so the whole mask is
    // compared; a test for nonzero would take a plain window for a dialog.
    dialog = (window->windowFlags() & Qt::Dialog) == Qt::Dialog;
    // Done before the window is shown, since changing the flags of a visible window hides it. On
    // Windows the translucent background also depends on the frameless flag.
    window->setWindowFlags(window->windowFlags() | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint
                           | Qt::NoDropShadowWindowHint);
    window->setAttribute(Qt::WA_TranslucentBackground);

    outerLayout = new QVBoxLayout(this);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    body = new QFrame(this);
    body->setAcceptDrops(true);
    outerLayout->addWidget(body);
    bodyLayout = new QVBoxLayout(body);
    bodyLayout->setSpacing(0);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    headerFrame = new QFrame(body);
    headerFrame->setObjectName(QStringLiteral("windowHeader"));
    headerBox = new QHBoxLayout(headerFrame);
    headerBox->setSpacing(0);
    headerBox->setContentsMargins(0, 0, 0, 0);
    titleSpacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    headerBox->addItem(titleSpacer);
    titleText = new QLabel(headerFrame);
    titleText->setObjectName(QStringLiteral("windowTitle"));
    titleText->setAlignment(Qt::AlignHCenter);
    headerBox->addWidget(titleText, 1);
    corner = new CornerWidgetContainer(headerFrame);
    corner->setObjectName(QStringLiteral("windowCornerWidgets"));
    corner->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    corner->setTitleSpacer(titleSpacer);
    headerBox->addWidget(corner);
    cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 0, 0, 0);
    // Stays at index 0 and takes the spare width, which pushes the buttons to the end of the row;
    // addCornerWidget inserts right after it.
    cornerLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    bodyLayout->addWidget(headerFrame);

    ActionHandler* handler = ActionHandler::instance();
    closeWindowAction = handler->createAction(
        QStringLiteral("Close"), TrString("Action", "Close"), window,
        ActionBinding(QKeySequence(Qt::CTRL | Qt::Key_Q), Qt::WindowShortcut, TriggerAction), ActionCondition(),
        Action::Customizable | Action::GlobalBindable, TrString());
    closeWindowAction->setMenuRole(QAction::QuitRole);
    connect(closeWindowAction, &QAction::triggered, window, &QWidget::close);
    closeBtn = new IconButton(QStringLiteral(":/yf/icons/close.svg"), corner);
    closeBtn->setObjectName(QStringLiteral("closeButton"));
    connect(closeBtn, &QPushButton::clicked, window, &QWidget::close);
    addCornerWidget(closeBtn);

    windowTitle = title;
    retranslateTitle();
    window->setProperty("originalTitle", title.sourceText);
    retranslateTitle();
    new Translator(window, [this] { retranslateTitle(); });

    // These are the switches between the handlers: cursorUpdate and the drag handlers write them,
    // and the conditions of the actions below read them.
    lockedState = handler->createActionState(QStringLiteral("Window Locked"), false);
    movingState = handler->createActionState(QStringLiteral("Window Moving"), false);
    resizingState = handler->createActionState(QStringLiteral("Window Resizing"), false);
    resizableState = handler->createActionState(QStringLiteral("Window Resizable"), false);
    resizeEdgeState = handler->createActionState(QStringLiteral("Cursor At Window Resize Edge"), false);
    headerHoverState = handler->createActionState(QStringLiteral("Cursor Over Window Header"), false);

    moveWindowAction = handler->createAction(QStringLiteral("Move Window"), TrString("Action", "Move window"), this,
                                             continuousBinding(Qt::RightButton), isFalse(lockedState),
                                             Action::Customizable | Action::Blocking, systemCategory());
    connect(moveWindowAction, &Action::continuousBegin, this, [this](Action::ContinuousUpdateData d) { moveBegin(d); });
    connect(moveWindowAction, &Action::continuousUpdate, this, [this](Action::ContinuousUpdateData d) { moveUpdate(d); });
    connect(moveWindowAction, &Action::continuousEnd, this, [this](Action::ContinuousUpdateData d) { moveEnd(d); });

    // There is no handler for the end of this action: headerMoveBegin sets both of its flags
    // afresh at the next press.
    headerMoveWindowAction = handler->createAction(
        QStringLiteral("Header Move Window"), TrString("Action", "Header move window"), this,
        continuousBinding(Qt::LeftButton), isTrue(headerHoverState) && isFalse(lockedState), {}, systemCategory());
    connect(headerMoveWindowAction, &Action::continuousBegin, this,
            [this](Action::ContinuousUpdateData d) { headerMoveBegin(d); });
    connect(headerMoveWindowAction, &Action::continuousUpdate, this,
            [this](Action::ContinuousUpdateData d) { headerMoveUpdate(d); });
    resizableState->setValue(true);

    // Shares the left button with the header move. cursorUpdate looks for an edge only while the
    // header is not hovered, which keeps the two apart.
    resizeWindowAction = handler->createAction(
        QStringLiteral("Resize Window"), TrString("Action", "Resize window"), this, continuousBinding(Qt::LeftButton),
        isTrue(resizeEdgeState) && isTrue(resizableState) && isFalse(lockedState),
        Action::Customizable | Action::GlobalBindable | Action::Blocking, systemCategory());
    connect(resizeWindowAction, &Action::continuousBegin, this,
            [this](Action::ContinuousUpdateData d) { resizeBegin(d); });
    connect(resizeWindowAction, &Action::continuousUpdate, this,
            [this](Action::ContinuousUpdateData d) { resizeUpdate(d); });
    connect(resizeWindowAction, &Action::continuousEnd, this, [this](Action::ContinuousUpdateData d) { resizeEnd(d); });

    // Bound to no button, this action follows the pointer while it hovers and keeps the edge, the
    // header state and the cursor shape up to date.
    cursorAction = handler->createAction(QStringLiteral("Cursor Update"), TrString("Action", "Cursor update"), this,
                                         continuousBinding(Qt::NoButton), isFalse(lockedState), Action::Hover,
                                         systemCategory());
    connect(cursorAction, &Action::continuousUpdate, this, [this](Action::ContinuousUpdateData d) { cursorUpdate(d); });
    connect(cursorAction, &Action::continuousEnd, this, [this](Action::ContinuousUpdateData d) { cursorUpdateEnd(d); });

    // An edge found before the program became inactive is forgotten, so that the click that brings
    // it back does not start a resize from an old pointer position.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if ((state & Qt::ApplicationInactive) && resizableState->value().toBool())
            resizeEdgeState->setValue(false);
    });

    contentFrame = new QFrame(body);
    contentFrame->setObjectName(QStringLiteral("windowContent"));
    contentLayout = new QVBoxLayout(contentFrame);
    // The same margins that updateContentMargins gives for a padded content under a header.
    contentLayout->setContentsMargins(padding, 0, padding, padding);
    bodyLayout->addWidget(contentFrame);
    content = new QFrame(contentFrame);
    // A click on an empty part of the content takes the focus away from a field being edited, and
    // showEvent can park the focus here.
    content->setFocusPolicy(Qt::ClickFocus);
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(content);
    popup = new PopupLabel(contentFrame);
    popup->setSuspended(true);
    // Without tracking, Qt sends a widget mouse moves only while a button is down.
    setMouseTracking(true);
    body->setMouseTracking(true);
}

void BaseFrame::setTitle(TrString title)
{
    windowTitle = std::move(title);
    retranslateTitle();
}

void BaseFrame::retranslateTitle()
{
    // An empty source text leaves the title already shown in place; the tool tip of the close
    // button is translated in either case.
    if (!windowTitle.sourceText.isEmpty()) {
        const QString text = windowTitle.translate();
        if (decorated)
            decorated->setWindowTitle(text);
        if (titleText)
            titleText->setText(text);
    }
    if (closeBtn)
        closeBtn->setToolTip(QCoreApplication::translate("BaseFrame", "Close"));
}

// The flags are bits: 1 shows the header, 2 pads the content, 4 takes the header out of the layout
// so that it floats over the content.
void BaseFrame::setHeaderFlags(int newFlags)
{
    // The XOR finds a change of bit 4: going from 3 to 7 gives 4 and removes the header from the
    // layout, going from 3 to 1 gives 2 and leaves it there. A removed header remains a child of
    // body and keeps its last geometry.
    if (headerFrame && ((newFlags ^ flags) & 4)) {
        if (newFlags & 4)
            bodyLayout->removeWidget(headerFrame);
        else
            bodyLayout->insertWidget(0, headerFrame);
    }
    flags = newFlags;
    if (headerFrame) {
        // A header laid over the content is only its strip: the gap the style keeps below a
        // header in the layout would leave its title and buttons no room.
        const bool floating = flags & 4;
        // A property never set reads as false, so a header that has not floated yet is not
        // restyled for nothing. Style sheet rules that select on a property are evaluated again
        // only by a new polish.
        if (headerFrame->property("floating").toBool() != floating) {
            headerFrame->setProperty("floating", floating);
            headerFrame->style()->unpolish(headerFrame);
            headerFrame->style()->polish(headerFrame);
            // The frame takes the paddings of its new rule only from a style change.
            QEvent change(QEvent::StyleChange);
            // Sent rather than posted, because the event lives on the stack.
            QCoreApplication::sendEvent(headerFrame, &change);
        }
        headerFrame->setVisible(flags & 1);
    }
    // Comes after flags is stored, since the margins are chosen from it.
    updateContentMargins();
}

void BaseFrame::setContentPadding(int value)
{
    padding = value;
    updateContentMargins();
}

void BaseFrame::updateContentMargins()
{
    if (!contentLayout)
        return;
    const int p = padding;
    // With a padding of 8, flags 3 gives 8, 0, 8, 8 because the header closes the top; flags 2
    // gives 8 on all sides; flags 0 or 1 gives none. Bit 4 plays no part, so 7 is treated like 3.
    if ((flags & 3) == 3)
        contentLayout->setContentsMargins(p, 0, p, p);
    else if (flags & 2)
        contentLayout->setContentsMargins(p, p, p, p);
    else
        contentLayout->setContentsMargins(0, 0, 0, 0);
}

// Returns the layout setupUi gave the content, and null before setupUi has run.
QBoxLayout* BaseFrame::contentBoxLayout()
{
    if (!content)
        return nullptr;
    if (auto* box = qobject_cast<QBoxLayout*>(content->layout()))
        return box;
    // Reached when the layout from setupUi has been deleted; Qt installs a new layout only on a
    // widget that has none.
    auto* box = new QVBoxLayout(content);
    box->setContentsMargins(0, 0, 0, 0);
    return box;
}

// Returns an empty frame, with a vertical layout of its own, for the caller to fill; content owns
// it. The parameter hides the member of the same name, hence this->dialog below, and that
// assignment must follow setupUi, which derives the member from the window flags.
QFrame* BaseFrame::setupDialog(QWidget* dialog, TrString title)
{
    setupUi(dialog, title);
    // A window made as a dialog opens like one, also when it is a plain window to the system:
    // centred on the window it belongs to and kept wholly on the screen.
    this->dialog = true;
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
    auto* frame = new QFrame(content);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    contentBoxLayout()->addWidget(frame);
    return frame;
}

// A call before setupUi has no effect: the state does not exist yet, and setupUi starts it as
// true.
void BaseFrame::setResizable(bool resizable)
{
    if (resizableState)
        resizableState->setValue(resizable);
}

// Becomes true once a drag of the Move Window action has passed its threshold; the header move
// handlers do not touch this state.
bool BaseFrame::isWindowMoving() const
{
    return movingState && movingState->value().toBool();
}

bool BaseFrame::isWindowResizing() const
{
    return resizingState && resizingState->value().toBool();
}

void BaseFrame::setResizePadding(int value)
{
    // Kept at 1 or more, because a negative zone means no edges at all in cursorUpdate. Use
    // setResizable to turn resizing off.
    resizePadding = std::max(1, value);
}

void BaseFrame::addCornerWidget(QWidget* widget)
{
    // Index 1 is just after the spacer, so each new widget goes before the earlier ones: close,
    // then A, then B reads B, A, close.
    cornerLayout->insertWidget(1, widget, 0, Qt::AlignTop);
    corner->addCornerWidget(widget);
}

// A null widget means the middle of the window's own screen. A hidden widget counts by its screen
// too, since its own position may not be settled yet.
void BaseFrame::centerOn(QWidget* widget)
{
    if (!decorated)
        return;
    QPoint centre;
    if (!widget) {
        if (QScreen* screen = decorated->screen())
            centre = screen->availableGeometry().center();
    } else if (widget->isVisible()) {
        centre = widget->mapToGlobal(widget->rect().center());
    } else if (QScreen* screen = widget->screen()) {
        centre = screen->availableGeometry().center();
    }
    // A window of 400 x 300 centred on 960, 540 goes to 760, 390.
    decorated->move(centre - QPoint(decorated->width() / 2, decorated->height() / 2));
}

// Sets the header state and returns whether the pointer is over the corner widgets. The caller
// needs the second answer by itself: over a button neither a move nor a resize should start.
bool BaseFrame::updateHeaderHover(QPointF globalPos)
{
    bool overHeader = false;
    bool overCorner = false;
    if ((flags & 1) && headerFrame && headerFrame->isVisible()) {
        // Leaves a strip at the top and sides of the header free for resizing; a maximized window
        // has none. With a resize padding of 8 the strip is 5, so in a header 300 wide x runs from
        // 5 to 294.
        const int b = decorated && decorated->isMaximized() ? 0 : std::min(resizePadding, 5);
        const QPoint local = headerFrame->mapFromGlobal(globalPos).toPoint();
        overHeader = headerFrame->rect().adjusted(b, b, -b, 0).contains(local);
        // The corner's geometry is in the header's coordinates, as local is; one pixel more on
        // each side counts as part of it.
        if (corner->isVisible())
            overCorner = corner->geometry().adjusted(-1, -1, 1, 1).contains(local);
    }
    if (headerHoverState)
        headerHoverState->setValue(overHeader && !overCorner);
    return overCorner;
}

// Works in device pixels and reads no members. A negative p means no edges; otherwise p is the
// greatest distance from a side that still catches it.
BaseFrame::ResizeEdges BaseFrame::resizeEdgesAt(QPoint devicePos, const QRect& f, int p, bool headerShown)
{
    ResizeEdges result;
    if (p < 0)
        return result;
    const QPointF c(devicePos);
    const QPointF topLeft = rectCorner(f, 0), topRight = rectCorner(f, 1), bottomRight = rectCorner(f, 2),
                  bottomLeft = rectCorner(f, 3);
    const double left = distanceToSegment(c, topLeft, bottomLeft);
    const double right = distanceToSegment(c, topRight, bottomRight);
    const double top = distanceToSegment(c, topLeft, topRight);
    const double bottom = distanceToSegment(c, bottomLeft, bottomRight);
    // A visible header keeps the grip at the top to 5 pixels at most, leaving the rest of its
    // height for moving the window.
    const int pt = headerShown ? std::min(p, 5) : p;
    result.left = left <= p;
    // In a window narrower than two zones both sides are within reach, and the nearer one wins,
    // the left on a tie. With a width of 6 and p 8, x 2 is 2 from the left and 4 from the right:
    // left.
    if (right <= p && right < left) {
        result.right = true;
        result.left = false;
    }
    result.top = top <= pt;
    // The nearer side wins here too, but the bottom keeps the full zone when the top is out of
    // reach. With p 8 and pt 5, a pointer 7 above the bottom of a tall window still catches it.
    // Opposite edges are thus not set together, as resizedRect expects.
    if ((bottom <= pt && bottom < top) || (bottom <= p && top > p)) {
        result.bottom = true;
        result.top = false;
    }
    if ((result.left && result.top) || (result.right && result.bottom))
        result.shape = Qt::SizeFDiagCursor;
    else if ((result.left && result.bottom) || (result.right && result.top))
        result.shape = Qt::SizeBDiagCursor;
    else if (result.left || result.right)
        result.shape = Qt::SizeHorCursor;
    else if (result.top || result.bottom)
        result.shape = Qt::SizeVerCursor;
    return result;
}

QRect BaseFrame::resizedRect(const QRect& start, QPoint delta, const ResizeEdges& e, QSize minimum, QSize maximum)
{
    // std::clamp needs a lower bound that is not above the upper one.
    maximum = maximum.expandedTo(minimum);
    int x = start.x(), y = start.y(), w = start.width(), h = start.height();
    if (e.top) {
        h = std::clamp(start.height() - delta.y(), minimum.height(), maximum.height());
        // The position follows from the clamped height, so the bottom stays put. With y 100,
        // height 200, minimum 100 and a drag of 150 down, the height stops at 100, y becomes 200
        // and the bottom remains at 300; adding the drag to y would push the window along.
        y = start.y() + start.height() - h;
    } else if (e.bottom) {
        h = std::clamp(start.height() + delta.y(), minimum.height(), maximum.height());
    }
    if (e.left) {
        w = std::clamp(start.width() - delta.x(), minimum.width(), maximum.width());
        // Likewise keeps the right edge in place when the width meets a limit.
        x = start.x() + start.width() - w;
    } else if (e.right) {
        w = std::clamp(start.width() + delta.x(), minimum.width(), maximum.width());
    }
    return QRect(x, y, w, h);
}

// Returns the top left position the frame should have. A frame wholly inside one screen, or a call
// without screens, gives the position back unchanged.
QPoint BaseFrame::keptOnScreen(const QRect& frame, const QList<QRect>& screens, bool dialog)
{
    QRect r = frame;
    for (const QRect& screen : screens) {
        if (screen.contains(r))
            return r.topLeft();
    }
    if (screens.isEmpty())
        return r.topLeft();
    const QRegion u = unite(screens);
    // A frame must reach more than 10 pixels into the screens to count as visible. On a screen
    // 1920 wide, a frame at x 1915 is tested from 1925 and so counts as lost.
    QRect s = r.adjusted(10, 10, -10, -10);
    if (!u.intersects(s)) {
        // As wide and high as the screens and the frame together, so the strips searched below
        // reach every screen lying in line with the frame.
        const QRect b = u.boundingRect().united(s);
        bool hasX = false, hasY = false;
        int x = 0, y = 0;
        const QRect rightPart = u.intersected(QRect(s.x() + s.width(), s.y(), b.width(), s.height())).boundingRect();
        const QRect leftPart = u.intersected(QRect(s.x() - b.width(), s.y(), b.width(), s.height())).boundingRect();
        if (!rightPart.isEmpty()) {
            x = rightPart.left();
            hasX = true;
        } else if (!leftPart.isEmpty()) {
            // On a screen of 1920 x 1080 at 0, 0, a frame of 400 x 300 at 2000, 100 is tested as
            // 380 x 280 at 2010, 110. x becomes 1920 - 380 = 1540, and the corner checks at the
            // end pull the full width back to 1520.
            x = leftPart.x() + leftPart.width() - s.width();
            hasX = true;
        }
        const QRect abovePart = u.intersected(QRect(s.x(), s.y() - b.height(), s.width(), b.height())).boundingRect();
        const QRect belowPart = u.intersected(QRect(s.x(), s.y() + s.height(), s.width(), b.height())).boundingRect();
        if (!abovePart.isEmpty()) {
            y = abovePart.y() + abovePart.height() - s.height();
            hasY = true;
        } else if (!belowPart.isEmpty()) {
            y = belowPart.top();
            hasY = true;
        }
        if (hasX && hasY) {
            // Screens can lie both beside and above or below the frame; the shorter way is taken,
            // the vertical one on a tie.
            if (std::abs(x - s.left()) >= std::abs(y - s.top()))
                r.moveTopLeft(QPoint(s.left(), y));
            else
                r.moveTopLeft(QPoint(x, s.top()));
        } else if (hasX) {
            r.moveTopLeft(QPoint(x, s.top()));
        } else if (hasY) {
            r.moveTopLeft(QPoint(s.left(), y));
        } else {
            // Nowhere in line with a screen: snap to the nearest screen corner.
            double best = -1;
            // Compares each corner of the frame with each corner of each screen, and the first of
            // equal distances wins. Only the screen's corner is remembered: the frame is then laid
            // into it from inside. On one 1920 x 1080 screen, a 400 x 300 frame at 2500, 1500 is
            // nearest to the bottom right corner and goes to 1520, 780.
            int bestScreen = 0, bestCorner = 0;
            for (int i = 0; i < screens.size(); ++i) {
                for (int j = 0; j < 4; ++j) {
                    for (int k = 0; k < 4; ++k) {
                        const double d = (rectCorner(r, j) - rectCorner(screens.at(i), k)).manhattanLength();
                        if (best < 0 || d < best) {
                            best = d;
                            bestScreen = i;
                            bestCorner = k;
                        }
                    }
                }
            }
            const QRect& target = screens.at(bestScreen);
            const int right = target.x() + target.width() - r.width();
            const int bottom = target.y() + target.height() - r.height();
            switch (bestCorner) {
            case 0:
                return target.topLeft();
            case 1:
                return QPoint(right, target.y());
            case 2:
                return QPoint(right, bottom);
            default:
                return QPoint(target.x(), bottom);
            }
        }
    } else if (!dialog) {
        // An ordinary window may hang partly off the screen as long as enough of it shows.
        // Dialogs, and frames just brought back, go on to the corner checks.
        return r.topLeft();
    }
    // A dialog lies wholly on the screens: its own corners count, so that a few pixels above or
    // beside the screen are pushed back too.
    const QRect inside = u.intersected(r).boundingRect();
    // QRect's own corners are the last pixels inside it, which is what contains() needs; those of
    // rectCorner lie one past them.
    const bool tl = u.contains(r.topLeft()), tr2 = u.contains(r.topRight());
    const bool br = u.contains(r.bottomRight()), bl = u.contains(r.bottomLeft());
    QPoint pos = r.topLeft();
    // Acts when both corners of one side are off and at least one opposite is on. For a dialog 300
    // high at y 900 on a screen 1080 high, inside is 180 high and y becomes 900 + 180 - 300 = 780.
    // With all four corners on or all four off nothing moves.
    if (!bl && !br && (tl || tr2))
        pos.setY(inside.y() + inside.height() - r.height());
    else if (!tl && !tr2 && (bl || br))
        pos.setY(inside.y());
    if (!tr2 && !br && (tl || bl))
        pos.setX(inside.x() + inside.width() - r.width());
    else if (!tl && !bl && (tr2 || br))
        pos.setX(inside.x());
    return pos;
}

void BaseFrame::keepOnScreen()
{
    if (!decorated)
        return;
    QList<QRect> areas;
    // The available geometry leaves out taskbars and docks. These are Qt's coordinates, not native
    // pixels, and so is the frame below.
    for (QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    const QRect frame = decorated->frameGeometry();
    const QPoint target = keptOnScreen(frame, areas, dialog);
    if (target != frame.topLeft())
        decorated->move(target);
}

void BaseFrame::cursorUpdate(Action::ContinuousUpdateData data)
{
    if (!decorated || !decorated->screen() || !decorated->isVisible())
        return;
    // Runs before the test for resizability, because moving by the header must work in a window of
    // fixed size too.
    const bool overCorner = updateHeaderHover(data.pos);
    if (!resizableState->value().toBool())
        return;
    edges = ResizeEdges();
    int zone = resizePadding;
    const QPoint local = decorated->mapFromGlobal(data.pos).toPoint();
    // Climbs from the deepest widget under the pointer to the window, and the nearest one with
    // something to say sets the zone. A scroll bar switches the edges off so that it can be
    // dragged at the window's border; a widget does the same with a negative resizePadding
    // property.
    for (QWidget* w = decorated->childAt(local); w && w != decorated; w = w->parentWidget()) {
        if (qobject_cast<QScrollBar*>(w)) {
            zone = -1;
            break;
        }
        const QVariant value = w->property("resizePadding");
        if (value.isValid()) {
            zone = value.toInt();
            break;
        }
    }
    QScreen* windowScreen = decorated->screen();
    QScreen* cursorScreen = screenForPoint(data.pos.toPoint(), windowScreen);
    if (!cursorScreen)
        cursorScreen = windowScreen;
    // The pointer is converted by the screen it is on, the frame by the window's screen; the two
    // may be scaled differently.
    const QPoint cursor = NativeWindow::toNative(data.pos, cursorScreen).toPoint();
    const QRect frame = NativeWindow::toNative(decorated->frameGeometry(), windowScreen);
    // A zone of 8 at a scale factor of 1.5 is 12 device pixels.
    const int p = zone < 0 ? -1 : int(zone * NativeWindow::scaleFactor(cursorScreen));
    if (!headerHoverState->value().toBool() && !overCorner && !data.fromLeave && p >= 0)
        edges = resizeEdgesAt(cursor, frame, p, flags & 1);
    resizeEdgeState->setValue(edges.any());

    QCursor* current = QGuiApplication::overrideCursor();
    if (edges.any()) {
        // The right shape is already shown by this frame, so nothing is set again on each pointer
        // move.
        if (current && cursorOverridden && current->shape() == edges.shape)
            return;
        // Changing replaces the top of the cursor stack while setting pushes a new one.
        // cursorOverridden records the single push of this frame, so that one restore undoes it.
        if (cursorOverridden)
            QGuiApplication::changeOverrideCursor(QCursor(edges.shape));
        else
            QGuiApplication::setOverrideCursor(QCursor(edges.shape));
        cursorOverridden = true;
    } else if (cursorOverridden) {
        QGuiApplication::restoreOverrideCursor();
        cursorOverridden = false;
    }
}

void BaseFrame::cursorUpdateEnd(Action::ContinuousUpdateData data)
{
    // Only the header state and the cursor are brought up to date here; edges keeps its value.
    updateHeaderHover(data.pos);
    if (cursorOverridden) {
        QGuiApplication::restoreOverrideCursor();
        cursorOverridden = false;
    }
}

void BaseFrame::startMoveAt(const Action::ContinuousUpdateData& data)
{
    QScreen* screen = decorated ? decorated->screen() : nullptr;
    if (!screen)
        return;
    QScreen* startScreen = screenForPoint(data.startPos.toPoint(), screen);
    const QPoint start = NativeWindow::toNative(data.startPos, startScreen ? startScreen : screen).toPoint();
    // The way from the pressed point to the window's corner: a press at 500, 300 in a window at
    // 400, 280 stores -100, -20, and placeOnce adds this to each new pointer position.
    moveOffset = NativeWindow::toNative(decorated->pos(), screen) - start;
    // Kept in Qt's units, so that placeOnce can convert it for whichever screen the window is on
    // by then.
    moveStartSize = decorated->size();
}

void BaseFrame::moveBegin(Action::ContinuousUpdateData data)
{
    startMoveAt(data);
}

void BaseFrame::moveUpdate(Action::ContinuousUpdateData data)
{
    // Small shakes of the hand do not move the window. The update that passes the threshold just
    // sets the state; the next one places the window.
    if (!movingState->value().toBool()) {
        if (manhattan(data.startPos, data.pos) > moveThreshold)
            movingState->setValue(true);
        return;
    }
    placeWindow(data);
}

bool BaseFrame::placeWindow(const Action::ContinuousUpdateData& data)
{
    if (!decorated)
        return false;
    QScreen* before = decorated->screen();
    bool adjusted = false;
    if (!placeOnce(data, &adjusted))
        return false;
    QScreen* after = decorated->screen();
    // The window landed on a screen of another scale without setGeometryNative having foreseen it,
    // so its size was converted by the old screen. The second pass uses the new one.
    if (!adjusted && after && before && after != before
        && !qFuzzyCompare(after->devicePixelRatio(), before->devicePixelRatio()))
        placeOnce(data, &adjusted);
    return true;
}

bool BaseFrame::placeOnce(const Action::ContinuousUpdateData& data, bool* adjusted)
{
    QScreen* screen = decorated->screen();
    if (!screen || !decorated->windowHandle())
        return false;
    QScreen* cursorScreen = screenForPoint(data.pos.toPoint(), screen);
    const QPoint cursor = NativeWindow::toNative(data.pos, cursorScreen ? cursorScreen : screen).toPoint();
    QRect target(cursor + moveOffset, NativeWindow::toNative(moveStartSize, screen));
    setGeometryNative(target, screen, adjusted);
    return true;
}

// Takes device pixels as measured on screen. When given, adjusted reports whether the size was
// converted for a screen of another scale.
void BaseFrame::setGeometryNative(const QRect& deviceRect, QScreen* screen, bool* adjusted)
{
    QRect target = deviceRect;
    QScreen* newScreen = screenForRect(NativeWindow::fromNative(target, screen), screen);
    if (adjusted)
        *adjusted = false;
    if (newScreen && newScreen != screen
        && !qFuzzyCompare(newScreen->devicePixelRatio(), screen->devicePixelRatio())) {
        const QSize logical = NativeWindow::fromNative(target.size(), screen);
        const QSize size = NativeWindow::toNative(logical, newScreen);
        // Keeps the centre in place while the size changes: from 800 to 1600 pixels wide, the left
        // edge moves by (800 - 1600) / 2 = -400.
        target.translate((target.width() - size.width()) / 2, (target.height() - size.height()) / 2);
        target.setSize(size);
        if (adjusted)
            *adjusted = true;
    }
    // Frame and client geometry coincide in a frameless window, so positions taken from pos() can
    // be given to setGeometry.
    decorated->setGeometry(NativeWindow::fromNative(target, newScreen ? newScreen : screen));
}

void BaseFrame::moveEnd(Action::ContinuousUpdateData data)
{
    Q_UNUSED(data)
    movingState->setValue(false);
}

void BaseFrame::headerMoveBegin(Action::ContinuousUpdateData data)
{
    // A press alone moves nothing; the system is asked for a move at the first update.
    Q_UNUSED(data)
    systemMovePending = true;
    ownHeaderMove = false;
}

void BaseFrame::headerMoveUpdate(Action::ContinuousUpdateData data)
{
    if (ownHeaderMove) {
        placeWindow(data);
        return;
    }
    if (!systemMovePending || !decorated || !decorated->windowHandle())
        return;
    // Cleared before asking, so the system is asked once per press. If it takes over, both flags
    // are false and later updates do nothing.
    systemMovePending = false;
    if (NativeWindow::startSystemMove(decorated->windowHandle()))
        return;
    // No system move here: the frame follows the pointer itself until the button is released.
    ownHeaderMove = true;
    startMoveAt(data);
    placeWindow(data);
}

void BaseFrame::resizeBegin(Action::ContinuousUpdateData data)
{
    resizingState->setValue(true);
    QScreen* screen = decorated ? decorated->screen() : nullptr;
    if (!screen)
        return;
    // Start position, size and press point are fixed here in device pixels; each update computes
    // from them.
    resizeStartPos = NativeWindow::toNative(decorated->pos(), screen);
    resizeStartSize = NativeWindow::toNative(decorated->size(), screen);
    QScreen* startScreen = screenForPoint(data.startPos.toPoint(), screen);
    resizePressPos = NativeWindow::toNative(data.startPos, startScreen ? startScreen : screen).toPoint();
    // Finds the edges for the pointer's present position, which resizeUpdate then reads.
    cursorUpdate(data);
}

void BaseFrame::resizeUpdate(Action::ContinuousUpdateData data)
{
    QScreen* screen = decorated ? decorated->screen() : nullptr;
    if (!screen || !decorated->windowHandle())
        return;
    QScreen* cursorScreen = screenForPoint(data.pos.toPoint(), screen);
    // Measured from the press, not from the last update: after the size has been stopped by a
    // limit, it follows again when the pointer comes back to the edge.
    const QPoint delta =
        NativeWindow::toNative(data.pos, cursorScreen ? cursorScreen : screen).toPoint() - resizePressPos;
    // Asking for 1 x 1 yields the smallest size that the window's layout and its own minimum
    // allow.
    const QSize minimum = NativeWindow::toNative(QLayout::closestAcceptableSize(decorated, QSize(1, 1)), screen);
    // A window without a set maximum has a huge one; the extent of the whole desktop bounds it.
    QSize maximum = decorated->maximumSize().boundedTo(screen->virtualGeometry().size());
    maximum = NativeWindow::toNative(maximum, screen).expandedTo(minimum);
    const QRect rect = resizedRect(QRect(resizeStartPos, resizeStartSize), delta, edges, minimum, maximum);
    setGeometryNative(rect, screen, nullptr);
    decorated->windowHandle()->requestUpdate();
}

void BaseFrame::resizeEnd(Action::ContinuousUpdateData data)
{
    resizingState->setValue(false);
    // Gives the cursor back and looks at the header again where the drag ended.
    cursorUpdateEnd(data);
}

void BaseFrame::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A plain QWidget subclass shows the background and border of a style sheet only if its paint
    // event draws this primitive.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void BaseFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Always a copy: a source offering a move could otherwise delete its data after the drop. The
    // kind of data is not looked at, so receivers of dropRequested must check it.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void BaseFrame::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void BaseFrame::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void BaseFrame::dropEvent(QDropEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The data belongs to the drag and is valid during this call; a receiver has to read what it
    // needs at once, not through a queued connection.
    Q_EMIT dropRequested(const_cast<QMimeData*>(event->mimeData()));
}

void BaseFrame::showEvent(QShowEvent* event)
{
    if (decorated && dialog && centerOnShow) {
        // A dialog given a widget inside a window centres on that window.
        QWidget* parent = decorated->parentWidget();
        // Without a parent, null makes centerOn use the middle of the screen.
        centerOn(parent ? parent->window() : nullptr);
    }
    // Follows the centring, since a dialog centred on a window near the screen's border may reach
    // beyond it.
    keepOnScreen();
    if ((flags & 1) && content)
        content->setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
    // The native window exists by the time of showing. This runs at each show, and the unique
    // connection keeps repeated shows from adding further ones.
    if (decorated && decorated->windowHandle())
        connect(decorated->windowHandle(), &QWindow::screenChanged, decorated->windowHandle(),
                &QWindow::requestUpdate, Qt::UniqueConnection);
}

#include "moc_BaseFrame.cpp"
