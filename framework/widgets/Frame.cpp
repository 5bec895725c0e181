/*
 * Adds window behaviour to BaseFrame: maximizing, minimizing, staying on top or at the bottom,
 * following another window as an overlay, and remembering geometry. setupUi() builds actions,
 * buttons and settings and must run before the rest is used. User input reaches the mode setters
 * through actions and buttons, while changes made by the window system arrive through
 * eventFilter() and are brought into the same state. Always on top, always on bottom and overlay
 * exclude one another, so switching one on first ends the others. Position and size are stored
 * only while the window is not maximized.
 */
#include "widgets/Frame.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "actions/MenuUtils.h"
#include "core/Setting.h"
#include "core/Translator.h"
#include "platform/NativeWindow.h"
#include "widgets/ContextMenu.h"
#include "widgets/IconButton.h"
#include "widgets/OverlayHandler.h"
#include "widgets/PopupLabel.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

namespace {

// Besides timing popup messages, this is the quiet time after the last overlay movement before the
// position is stored.
constexpr int MessageMs = 2000;

// The context must stay the same as in the QT_TRANSLATE_NOOP calls, or the extracted strings are
// not found at run time.
QString frameTr(const char* text)
{
    return QCoreApplication::translate("Frame", text);
}

ActionCondition equals(ActionState* state, bool value)
{
    return ActionCondition(state, value, ActionCondition::Disable, ActionCondition::Equals);
}

ActionBinding trigger(QKeyCombination keys)
{
    return ActionBinding(QKeySequence(keys), Qt::WindowShortcut, TriggerAction);
}

void showNormalWindow(QWidget* window)
{
    window->showNormal();
}

} // namespace

Frame::Frame(QWidget* parent)
    : BaseFrame(parent)
{
}

// The geometry is saved first because saveGeometry() writes through the settings released below.
// Without setupUi() there is no size setting and nothing is saved.
Frame::~Frame()
{
    if (sizeSetting && frameWindow())
        saveGeometry();
    alwaysOnBottomSetting.reset();
    alwaysOnTopSetting.reset();
    windowStateSetting.reset();
    lockWhileMaximizedSetting.reset();
    aboveTaskbarSetting.reset();
    positionSetting.reset();
    sizeSetting.reset();
}

// Returns null for an unknown name, and for every name before setupUi() has created the settings.
// The frame keeps ownership of the result.
Setting* Frame::setting(const QString& name) const
{
    for (Setting* s : {sizeSetting.get(), positionSetting.get(), aboveTaskbarSetting.get(),
                       lockWhileMaximizedSetting.get(), windowStateSetting.get(), alwaysOnTopSetting.get(),
                       alwaysOnBottomSetting.get()}) {
        if (s && s->name() == name)
            return s;
    }
    return nullptr;
}

void Frame::setupUi(QWidget* window, TrString title)
{
    // onOverlayGeometry() restarts this single-shot timer on each call, so a target being dragged
    // leads to one stored position after it comes to rest rather than one per step.
    positionTimer = new QTimer(this);
    positionTimer->setSingleShot(true);
    positionTimer->setInterval(MessageMs);
    connect(positionTimer, &QTimer::timeout, this, &Frame::savePosition);

    BaseFrame::setupUi(window, title);
    window->setWindowFlags(window->windowFlags() | Qt::WindowMinimizeButtonHint);
    ActionHandler* handler = ActionHandler::instance();

    minimizeAction = handler->createAction(QStringLiteral("Minimize"), TrString("Action", "Minimize"), this,
                                           trigger(Qt::CTRL | Qt::Key_M), ActionCondition(),
                                           Action::Customizable | Action::GlobalBindable, TrString());
    connect(minimizeAction, &QAction::triggered, this, &Frame::toggleMinimized);
    maximizeBtn = new IconButton(QStringLiteral(":/yf/icons/maximize.svg"), header());
    minimizeBtn = new IconButton(QStringLiteral(":/yf/icons/minimize.svg"), header());
    pinBtn = new IconButton(QStringLiteral(":/yf/icons/pin.svg"), header());
    for (IconButton* button : {maximizeBtn, minimizeBtn, pinBtn})
        button->setObjectName(QStringLiteral("headerButton"));
    connect(maximizeBtn, &QPushButton::clicked, this, [this] { setMaximized(!isWindowMaximized(), 0); });
    connect(minimizeBtn, &QPushButton::clicked, this, &Frame::toggleMinimized);
    connect(pinBtn, &QPushButton::clicked, this, &Frame::pinClicked);
    addCornerWidget(maximizeBtn);
    addCornerWidget(minimizeBtn);
    addCornerWidget(pinBtn);

    maximizedState = handler->createActionState(QStringLiteral("Window Maximized"), false);
    contextMenuUpdating =
        handler->createActionState<ConflictingBindingsActionState>(QStringLiteral("Context Menu Updating"), false);
    // Needs all three buttons to exist. The Translator below runs the same function again, so
    // texts that depend on state are chosen from the current state each time.
    retranslateButtons();
    new Translator(window, [this] { retranslateButtons(); });

    maximizeAction = handler->createAction(QStringLiteral("Maximize"), TrString("Action", "Maximize"), this,
                                           trigger(Qt::CTRL | Qt::Key_F), ActionCondition(),
                                           Action::Customizable | Action::GlobalBindable, TrString());
    maximizeAction->setCheckable(true);
    // Connected to triggered, not toggled: updateMaximizedState() calls setChecked() to sync the
    // check mark, and that must not come back here as a new request.
    connect(maximizeAction, &QAction::triggered, this, [this](bool checked) { setMaximized(checked, 0); });

    const TrString system("Action", QT_TRANSLATE_NOOP("Action", "System"));
    openContextMenuAction = handler->createAction(
        QStringLiteral("Open Context Menu"), TrString("Action", "Open context menu"), this,
        ActionBinding(QKeySequence(), Qt::RightButton, Qt::WindowShortcut, ContinuousAction,
                      equals(contextMenuUpdating, true)),
        ActionCondition(), Action::Customizable | Action::Blocking, system);
    contextMenuUpdating->addAction(openContextMenuAction);
    // While this state is true the right button belongs to the context menu action; while it is
    // false it belongs to move and resize, whose bindings get the opposite condition below. A
    // press therefore starts as a possible menu request and is handed over once it turns into a
    // drag.
    contextMenuUpdating->setValue(true);
    // The state has to flip before the position is passed on, because the move and resize bindings
    // are conditional on it being false.
    auto handOver = [this](const Action::ContinuousUpdateData& data) {
        contextMenuUpdating->setValue(false);
        ActionHandler::instance()->updateContinuousPosition(data);
    };
    connect(openContextMenuAction, &Action::continuousBegin, this,
            [handOver](Action::ContinuousUpdateData data, Action* from) {
                if (from)
                    handOver(data);
            });
    // Small jitters of the hand stay within moveThreshold and still count as a click; the first
    // update beyond it turns the press into a drag.
    connect(openContextMenuAction, &Action::continuousUpdate, this, [this, handOver](Action::ContinuousUpdateData data) {
        if (manhattan(data.startPos, data.pos) > moveThreshold)
            handOver(data);
    });
    // Ending in favour of another action releases the button to move and resize. Otherwise only a
    // press that ended within the threshold asks for the menu.
    connect(openContextMenuAction, &Action::continuousEnd, this, [this](Action::ContinuousUpdateData data, Action* to) {
        if (to) {
            contextMenuUpdating->setValue(false);
            ActionHandler::instance()->restartContinuousActions();
        } else if (manhattan(data.startPos, data.pos) <= moveThreshold) {
            Q_EMIT contextMenuRequested();
        }
    });

    // The right button either moves the window or asks for the context menu; the state decides.
    Action* move = moveAction();
    ActionBinding moveBinding = move->binding(0);
    moveBinding.setCondition(equals(contextMenuUpdating, false));
    move->setBinding(moveBinding, 0);
    Action* resize = resizeAction();
    // Extends the existing condition instead of replacing it. Moving gets no such limit, since
    // dragging a maximized window restores it in moveUpdate().
    resize->setCondition(resize->condition() && equals(maximizedState, false));
    ActionBinding resizeBinding = resize->binding(0);
    resizeBinding.setCondition(equals(contextMenuUpdating, false));
    resize->setBinding(resizeBinding, 0);
    Action* cursor = cursorUpdateAction();
    cursor->setCondition(cursor->condition() && equals(maximizedState, false));
    // A finished drag leaves the state false; this arms the context menu again for the next press.
    // The cursor action is disabled while maximized, so contextConditionAction does the same for
    // maximized and locked windows.
    connect(cursor, &Action::continuousBegin, this, [this] { contextMenuUpdating->setValue(true); });
    // The start position is needed at the end of each of these gestures, where keepOffset()
    // derives how far the user shifted the window against an overlay target.
    for (Action* action : {move, headerMoveAction(), resize})
        connect(action, &Action::continuousBegin, this, &Frame::recordMoveStart);
    connect(move, &Action::continuousEnd, this, &Frame::moveFinished);
    connect(headerMoveAction(), &Action::continuousEnd, this, &Frame::moveFinished);
    connect(resize, &Action::continuousEnd, this, &Frame::resizeFinished);

    contextConditionAction = handler->createAction(
        QStringLiteral("Context Menu Condition Update"), TrString("Action", "Context menu condition update"), this,
        ActionBinding(QKeySequence(), Qt::NoButton, Qt::WindowShortcut, ContinuousAction),
        equals(maximizedState, true) || equals(windowLockedState(), true), Action::Hover, system);
    connect(contextConditionAction, &Action::continuousBegin, this, [this] { contextMenuUpdating->setValue(true); });
    connect(contextConditionAction, &Action::continuousUpdate, this,
            [this](Action::ContinuousUpdateData data) { updateHeaderHover(data.pos); });
    connect(contextConditionAction, &Action::continuousEnd, this,
            [this](Action::ContinuousUpdateData data) { updateHeaderHover(data.pos); });

    alwaysOnTopAction = handler->createAction(QStringLiteral("Always On Top"), TrString("Action", "Always on top"),
                                              this, trigger(Qt::CTRL | Qt::SHIFT | Qt::Key_A), ActionCondition(),
                                              Action::Customizable | Action::GlobalBindable, TrString());
    alwaysOnTopAction->setCheckable(true);
    connect(alwaysOnTopAction, &QAction::triggered, this, &Frame::setAlwaysOnTop);
    alwaysOnBottomAction = handler->createAction(
        QStringLiteral("Always On Bottom"), TrString("Action", "Always on bottom"), this,
        trigger(Qt::CTRL | Qt::SHIFT | Qt::Key_B), ActionCondition(), Action::Customizable | Action::GlobalBindable,
        TrString());
    alwaysOnBottomAction->setCheckable(true);
    connect(alwaysOnBottomAction, &QAction::triggered, this, &Frame::setAlwaysOnBottom);
    overlayAction = handler->createAction(
        QStringLiteral("Always On Top Of..."), TrString("Action", "Always on top of..."), this,
        trigger(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_A), ActionCondition(),
        Action::Customizable | Action::GlobalBindable, TrString());
    overlayAction->setCheckable(true);
    connect(overlayAction, &QAction::triggered, this, &Frame::toggleOverlay);
    onTop = MenuUtils::createContextMenu<ContextMenu, ContextMenu>(
        QStringLiteral("onTop"), this, *handler,
        {QStringLiteral("Always On Top"), QStringLiteral("Always On Top Of...")});

    // The untranslated title, so that a change of language keeps the window's settings.
    QString titleKey = window->property("originalTitle").toString();
    if (titleKey.isEmpty())
        titleKey = window->windowTitle();
    // Windows with different titles keep separate settings: a title of Player gives the group
    // Player General Settings. Without a title the plain group name is used.
    group = QStringLiteral("General Settings");
    if (!titleKey.isEmpty())
        group = titleKey + QStringLiteral(" General Settings");

    // The default is an invalid size, so only a size that was really stored is applied to the
    // window.
    sizeSetting = Setting::create(QStringLiteral("Size"), QSize(), 0, 0, group);
    if (!sizeSetting->isDefault())
        window->resize(sizeSetting->value().toSize());
    positionSetting = Setting::create(QStringLiteral("Position"), QPoint(), 0, 0, group);
    if (!positionSetting->isDefault())
        window->move(positionSetting->value().toPoint());
    // Both settings below change how a maximized window looks or behaves, so a change takes effect
    // at once. For a window that is not maximized reapplyMaximized() returns without doing
    // anything.
    auto remaximize = [this] { reapplyMaximized(); };
    Setting::createConnected(aboveTaskbarSetting, QStringLiteral("MaximizedAboveTaskbar"), false, 2, 0, group, {},
                             this, remaximize);
    Setting::createConnected(lockWhileMaximizedSetting, QStringLiteral("LockWhileMaximized"), false, 2, 0, group, {},
                             this, remaximize);
    windowStateSetting = Setting::create(QStringLiteral("WindowState"), int(Normal), 0, 0, group);
    alwaysOnTopSetting = Setting::create(QStringLiteral("Always On Top"), false, 0, 0, group);
    // Restoring a mode runs the normal setter, which uses the action, the pin button and the
    // setting itself; all of them must exist by now.
    if (!alwaysOnTopSetting->isDefault())
        setAlwaysOnTop(alwaysOnTopSetting->boolValue());
    alwaysOnBottomSetting = Setting::create(QStringLiteral("Always On Bottom"), false, 0, 0, group);
    // Restored second, so if both modes are stored as on, this one wins and switches always on top
    // off again.
    if (!alwaysOnBottomSetting->isDefault())
        setAlwaysOnBottom(alwaysOnBottomSetting->boolValue());

    // Installed last because a window state change seen by eventFilter() leads to
    // updateMaximizedState(), which uses the settings and actions created above.
    header()->installEventFilter(this);
    window->installEventFilter(this);
}

// Goes through the normal state on purpose: updateMaximizedState() ignores a value it already has,
// so only a real false and then true releases the old lock, reads the lock setting again and
// stores which maximized form is in use.
void Frame::reapplyMaximized()
{
    if (!maximizedState || !maximizedState->value().toBool() || !frameWindow())
        return;
    showNormalWindow(frameWindow());
    updateMaximizedState(false);
    if (isMaximizedAboveTaskbar())
        frameWindow()->showFullScreen();
    else
        frameWindow()->showMaximized();
    updateMaximizedState(true);
}

void Frame::retranslateButtons()
{
    maximizeBtn->setToolTip(isWindowMaximized() ? frameTr(QT_TRANSLATE_NOOP("Frame", "Restore"))
                                                : frameTr(QT_TRANSLATE_NOOP("Frame", "Maximize")));
    minimizeBtn->setToolTip(frameTr(QT_TRANSLATE_NOOP("Frame", "Minimize")));
    updatePinButton();
}

bool Frame::isWindowMaximized() const
{
    return maximizedState && maximizedState->value().toBool();
}

bool Frame::isMaximizedAboveTaskbar() const
{
    return aboveTaskbarSetting && aboveTaskbarSetting->boolValue();
}

QString Frame::bindingDetail(Action* action) const
{
    return action ? action->bindingText().toUpper() : QString();
}

// A mode of 1 asks for ordinary maximizing even if the setting prefers to cover the taskbar. The
// window's state change may also reach updateMaximizedState() through eventFilter(); whichever
// call comes second finds the state already equal and does nothing.
void Frame::setMaximized(bool maximize, int mode)
{
    if (isWindowMaximized() == maximize)
        return;
    if (!maximize)
        showNormalWindow(frameWindow());
    else if (mode == 1 || !isMaximizedAboveTaskbar())
        frameWindow()->showMaximized();
    else
        frameWindow()->showFullScreen();
    updateMaximizedState(maximize);
}

// Brings the lock, the stored state, action, button and popup in line with the window, without
// changing the window itself. Returns true if the state was already as asked and false if it had
// to be changed.
bool Frame::updateMaximizedState(bool maximized)
{
    if (isWindowMaximized() == maximized)
        return true;
    ActionState* locked = windowLockedState();
    // The lock is undone according to lockedByMaximize, not the setting, so it is released even if
    // the setting was switched off in the meantime. Example: an unlocked window saves false, is
    // locked while maximized and gets false back on restore.
    if (!maximized && lockedByMaximize) {
        lockedByMaximize = false;
        locked->setValue(lockBeforeMaximize);
    } else if (maximized && !lockedByMaximize && lockWhileMaximizedSetting->boolValue()) {
        lockBeforeMaximize = locked->value().toBool();
        lockedByMaximize = true;
        locked->setValue(true);
    }
    // The two maximized forms are stored apart so that showEvent() can bring back the right one at
    // the next start.
    windowStateSetting->setValue(!maximized ? int(Normal)
                                            : (frameWindow()->isFullScreen() ? int(FullScreen) : int(Maximized)));
    maximizeAction->setChecked(maximized);
    maximizedState->setValue(maximized);
    maximizeBtn->setToolTip(maximized ? frameTr(QT_TRANSLATE_NOOP("Frame", "Restore"))
                                      : frameTr(QT_TRANSLATE_NOOP("Frame", "Maximize")));
    maximizeBtn->setIconPath(maximized ? QStringLiteral(":/yf/icons/maximize_off.svg")
                                       : QStringLiteral(":/yf/icons/maximize.svg"));
    showPopupMessage(QStringLiteral("Maximize"),
                     maximized ? frameTr(QT_TRANSLATE_NOOP("Frame", "Maximize enabled"))
                               : frameTr(QT_TRANSLATE_NOOP("Frame", "Maximize disabled")),
                     bindingDetail(maximizeAction), QStringLiteral(":/yf/icons/maximize_on.svg"), MessageMs);
    return false;
}

// Clearing the flag makes this the user's own choice: onOverlayGeometry() brings back only a
// window that the overlay minimized.
void Frame::toggleMinimized()
{
    minimizedByOverlay = false;
    if (!frameWindow()->isMinimized())
        frameWindow()->showMinimized();
    else
        showNormalWindow(frameWindow());
}

// With a handler present toggleOverlay() takes its ending branch and returns before it would call
// this method, so the two don't recurse.
void Frame::disableWindowModes()
{
    if (alwaysOnTop)
        setAlwaysOnTop(false);
    if (alwaysOnBottom)
        setAlwaysOnBottom(false);
    if (overlayHandler)
        toggleOverlay();
}

// The native call is made even if the mode is unchanged, which lets reassertModes() apply it
// again. Setting, check mark and popup are touched only on a real change, so repeating the call
// shows no message.
void Frame::setAlwaysOnTop(bool on)
{
    changingMode = true;
    if (on && !alwaysOnTop)
        disableWindowModes();
    NativeWindow::setTopmost(frameWindow()->windowHandle(), on);
    if (on != alwaysOnTop) {
        // Must be set before updatePinButton(), which reads it to choose the icon.
        alwaysOnTop = on;
        alwaysOnTopAction->setChecked(on);
        alwaysOnTopSetting->setValue(on);
        updatePinButton();
        showPopupMessage(QStringLiteral("Always on top"),
                         on ? frameTr(QT_TRANSLATE_NOOP("Frame", "Always on top enabled"))
                            : frameTr(QT_TRANSLATE_NOOP("Frame", "Always on top disabled")),
                         bindingDetail(alwaysOnTopAction),
                         on ? QStringLiteral(":/yf/icons/alwaysontop_on.svg")
                            : QStringLiteral(":/yf/icons/alwaysontop_off.svg"),
                         MessageMs);
    }
    changingMode = false;
}

// Like setAlwaysOnTop(), repeating the current value only renews the native placement;
// eventFilter() relies on this after a window state change.
void Frame::setAlwaysOnBottom(bool on)
{
    changingMode = true;
    if (on && !alwaysOnBottom) {
        if (alwaysOnTop)
            setAlwaysOnTop(false);
        if (overlayHandler)
            toggleOverlay();
    }
    NativeWindow::setOnBottom(frameWindow()->windowHandle(), on);
    if (on != alwaysOnBottom) {
        alwaysOnBottom = on;
        alwaysOnBottomAction->setChecked(on);
        alwaysOnBottomSetting->setValue(on);
        showPopupMessage(QStringLiteral("Always on bottom"),
                         on ? frameTr(QT_TRANSLATE_NOOP("Frame", "Always on bottom enabled"))
                            : frameTr(QT_TRANSLATE_NOOP("Frame", "Always on bottom disabled")),
                         bindingDetail(alwaysOnBottomAction),
                         on ? QStringLiteral(":/yf/icons/alwaysonbottom_on.svg")
                            : QStringLiteral(":/yf/icons/alwaysonbottom_off.svg"),
                         MessageMs);
    }
    changingMode = false;
}

void Frame::updatePinButton()
{
    if (!pinBtn)
        return;
    // An overlay handler with an empty title means that the user is still picking a target, so
    // there is no name to show yet. With a target called Notes, the next branch puts Notes in
    // place of %0.
    if (alwaysOnTop || (overlayHandler && overlayTitle.isEmpty())) {
        pinBtn->setToolTip(frameTr(QT_TRANSLATE_NOOP("Frame", "Disable always on top")));
        pinBtn->setIconPath(QStringLiteral(":/yf/icons/pin_off.svg"));
    } else if (overlayHandler) {
        pinBtn->setToolTip(frameTr(QT_TRANSLATE_NOOP("Frame", "Disable always on top of %0"))
                               .replace(QStringLiteral("%0"), overlayTitle));
        pinBtn->setIconPath(QStringLiteral(":/yf/icons/pin_off.svg"));
    } else {
        pinBtn->setToolTip(frameTr(QT_TRANSLATE_NOOP("Frame", "Always on top")));
        pinBtn->setIconPath(QStringLiteral(":/yf/icons/pin.svg"));
    }
}

// Opens the menu only if no mode is active; otherwise one click ends whichever mode is on,
// including always on bottom. event() also uses it to cancel picking an overlay target.
void Frame::pinClicked()
{
    if (!overlayHandler && !alwaysOnTop) {
        if (!alwaysOnBottom) {
            onTop->popup(QCursor::pos());
            return;
        }
    }
    disableWindowModes();
}

void Frame::setWindowLockedState(bool locked)
{
    windowLockedState()->setValue(locked);
}

// A maximized window's position is skipped so that the one to restore to is not overwritten.
void Frame::savePosition()
{
    if (!isWindowMaximized() && positionSetting)
        positionSetting->setValue(frameWindow()->pos());
}

void Frame::saveGeometry()
{
    if (isWindowMaximized() || !sizeSetting)
        return;
    sizeSetting->setValue(frameWindow()->size());
    positionSetting->setValue(frameWindow()->pos());
}

void Frame::showPopupMessage(const QString& category, const QString& text, const QString& detail,
                             const QString& iconPath, int durationMs)
{
    if (popupsEnabled && popupLabel())
        popupLabel()->showMessage(category, text, detail, iconPath, durationMs);
}

// Switching messages off also removes one that is already showing.
void Frame::setPopupMessagesEnabled(bool enabled)
{
    popupsEnabled = enabled;
    if (!enabled && popupLabel())
        popupLabel()->clear();
}

void Frame::recordMoveStart()
{
    movedByOverlay = false;
    moveStartPos = frameWindow()->pos();
}

// Adds the user's drag to the overlay offset: with an offset of (20, 30), a drag by (30, 0) gives
// (50, 30). If the overlay moved the window during the drag, onOverlayGeometry() has already
// updated the offset, and adding the drag would count it twice.
void Frame::keepOffset()
{
    if (!movedByOverlay)
        overlayOffset += frameWindow()->pos() - moveStartPos;
}

void Frame::moveFinished()
{
    savePosition();
    keepOffset();
}

void Frame::resizeFinished()
{
    saveGeometry();
    keepOffset();
}

// Returns the window to its normal size and keeps the cursor at the same relative spot. Example: a
// window at x 0 shrinks from 1600 to 800 wide with the press at 1200. Then dx is -1200 and rx is
// 0.5, so the new x is 0 - (-1200 + 600) = 600, and the cursor is still three quarters across.
void Frame::restoreUnderCursor(const Action::ContinuousUpdateData& data, bool fromMaximized)
{
    QWidget* window = frameWindow();
    const QPoint p = window->pos();
    // Position, offsets and old size must be read before showNormalWindow() changes them.
    const int dx = p.x() - data.startPos.toPoint().x();
    const int dy = p.y() - data.startPos.toPoint().y();
    const QSize before = window->size();
    // Some window systems apply the restored geometry only later: take its size from the
    // normal geometry the window returns to.
    const QSize after = window->normalGeometry().isValid() ? window->normalGeometry().size() : before;
    showNormalWindow(window);
    if (fromMaximized)
        updateMaximizedState(false);
    // A zero extent would divide by zero, so the ratio falls back to 1.
    const double rx = before.width() > 0 ? double(after.width()) / before.width() : 1.0;
    const double ry = before.height() > 0 ? double(after.height()) / before.height() : 1.0;
    if (!fromMaximized && qFuzzyCompare(rx, 1.0) && qFuzzyCompare(ry, 1.0))
        return;
    window->setGeometry(QRect(QPoint(int(p.x() - (dx - rx * dx)), int(p.y() - (dy - ry * dy))), after));
}

void Frame::moveBegin(Action::ContinuousUpdateData data)
{
    // This rectangle has a width of -1 and so is not null, which marks the restore check as
    // pending. moveUpdate() replaces it with QRect(), which is null and means done.
    restoreCheck = QRect(0, 0, -1, -1);
    BaseFrame::moveBegin(data);
}

// Until the drag passes the threshold the window stays put. The first update beyond it restores
// the window if needed, and later ones go straight to the base class.
void Frame::moveUpdate(Action::ContinuousUpdateData data)
{
    if (restoreCheck.isNull()) {
        BaseFrame::moveUpdate(data);
        return;
    }
    if (manhattan(data.startPos, data.pos) <= moveThreshold)
        return;
    const QRect saved(positionSetting->value().toPoint(), sizeSetting->value().toSize());
    restoreCheck = QRect();
    if (isWindowMaximized())
        restoreUnderCursor(data, true);
    else if (saved.isValid() && frameWindow()->geometry() != saved)
        restoreUnderCursor(data, false);
    // The move starts afresh because the geometry may just have changed. It calls the base
    // version, as the one in this class would mark the restore check as pending again.
    BaseFrame::moveBegin(data);
    BaseFrame::moveUpdate(data);
}

void Frame::moveEnd(Action::ContinuousUpdateData data)
{
    if (restoreCheck.isNull())
        BaseFrame::moveEnd(data);
}

void Frame::headerMoveUpdate(Action::ContinuousUpdateData data)
{
    if (!ownHeaderMove && manhattan(data.startPos, data.pos) <= moveThreshold)
        return;
    // Runs once per drag, since updateMaximizedState(false) makes the condition false for later
    // updates. Only x is scaled to keep the cursor over the header; y stays at the top edge.
    if (isWindowMaximized() && frameWindow()->isFullScreen()) {
        QWidget* window = frameWindow();
        const QRect full = window->geometry();
        const QSize normal = window->normalGeometry().isValid() ? window->normalGeometry().size() : full.size();
        const int dx = full.x() - data.startPos.toPoint().x();
        showNormalWindow(window);
        updateMaximizedState(false);
        const double ratio = full.width() > 0 ? double(normal.width()) / full.width() : 1.0;
        window->setGeometry(QRect(QPoint(int(full.x() - (dx - ratio * dx)), full.y()), normal));
        systemMovePending = true;
    }
    BaseFrame::headerMoveUpdate(data);
}

void Frame::toggleOverlay()
{
    // The pointer must be null before endOverlay(), whose updatePinButton() would otherwise still
    // show an active overlay.
    if (overlayHandler) {
        delete overlayHandler;
        overlayHandler = nullptr;
        endOverlay();
        return;
    }
    // Has to come before the handler is created, or it would find the new overlay and end it at
    // once.
    disableWindowModes();
    showPopupMessage(QStringLiteral("Overlay"),
                     frameTr(QT_TRANSLATE_NOOP("Frame", "Click on a window to attach Brimlow")),
                     bindingDetail(overlayAction), QStringLiteral(":/yf/icons/alwaysontop_on.svg"), -1);
    overlayHandler = new OverlayHandler(this, quint64(frameWindow()->winId()));
    connect(overlayHandler, &OverlayHandler::windowGeometryChanged, this,
            [this](QRect geometry, OverlayHandler::UpdateOffsetMode mode) { onOverlayGeometry(geometry, mode); });
    connect(overlayHandler, &OverlayHandler::foundOverlayWindow, this, &Frame::onOverlayFound);
    connect(overlayHandler, &OverlayHandler::windowMinimized, this, [this] {
        if (!frameWindow()->isMinimized()) {
            frameWindow()->showMinimized();
            minimizedByOverlay = true;
        }
    });
    connect(overlayHandler, &OverlayHandler::windowFocusChanged, this, [this](bool focused) {
        // Above the target while it has the focus; let other windows cover both otherwise.
        NativeWindow::setTopmost(frameWindow()->windowHandle(), focused);
    });
    connect(overlayHandler, &OverlayHandler::windowDestroyed, this, &Frame::onOverlayGone);
    // The overlay is ended first because endOverlay() shows or clears a popup itself and could
    // wipe out the error message.
    connect(overlayHandler, &OverlayHandler::errorEncountered, this, [this](const Error& error) {
        onOverlayGone();
        showPopupMessage(QStringLiteral("Overlay"), error.message(), QString(),
                         QStringLiteral(":/yf/icons/alwaysontop_off.svg"), MessageMs);
    });
    overlayAction->setChecked(true);
    updatePinButton();
    // Started only after all signals are connected, so that no early report is missed.
    overlayHandler->start();
}

void Frame::onOverlayFound(const QString& title, const QRect& geometry)
{
    // The title must not stay empty, because an empty one means elsewhere that no target has been
    // picked yet.
    overlayTitle = title.isEmpty() ? frameTr(QT_TRANSLATE_NOOP("Frame", "Unknown")) : title;
    updatePinButton();
    overlayOffset = frameWindow()->pos() - geometry.topLeft();
    NativeWindow::setTopmost(frameWindow()->windowHandle(), true);
    showPopupMessage(
        QStringLiteral("Overlay"),
        frameTr(QT_TRANSLATE_NOOP("Frame", "Always on top of %0")).replace(QStringLiteral("%0"), overlayTitle),
        bindingDetail(overlayAction), QStringLiteral(":/yf/icons/alwaysontop_on.svg"), MessageMs);
}

// When following, the stored offset places the window next to the target. In the other modes the
// offset is taken anew from where the window is now, and for an unfocused target the window is not
// moved at all.
void Frame::onOverlayGeometry(const QRect& geometry, int mode)
{
    QWidget* window = frameWindow();
    movedByOverlay = true;
    if (window->isMinimized() && minimizedByOverlay) {
        minimizedByOverlay = false;
        showNormalWindow(window);
    }
    if (mode != OverlayHandler::FollowTarget)
        overlayOffset = window->pos() - geometry.topLeft();
    const QPoint target = geometry.topLeft() + overlayOffset;
    if (mode != OverlayHandler::TargetUnfocused) {
        window->move(target);
        keepOnScreen();
        NativeWindow::setTopmost(window->windowHandle(), true);
    }
    // Takes over any shift made by keepOnScreen(). Example: a target position of (120, 130)
    // corrected to (110, 130) turns an offset of (20, 30) into (10, 30).
    overlayOffset += window->pos() - target;
    positionTimer->start();
}

void Frame::onOverlayGone()
{
    if (overlayHandler) {
        // This runs while a signal of the handler is being delivered, so deleting it directly
        // would destroy the sender in the middle of its own call.
        overlayHandler->deleteLater();
        overlayHandler = nullptr;
    }
    endOverlay();
}

// Expects overlayHandler to be null already and overlayTitle still to hold the target's name.
// Without a name no target was picked, and the prompt to click on a window is cleared instead.
void Frame::endOverlay()
{
    overlayAction->setChecked(false);
    if (!overlayTitle.isEmpty()) {
        showPopupMessage(QStringLiteral("Overlay"),
                         frameTr(QT_TRANSLATE_NOOP("Frame", "Disabled always on top of %0"))
                             .replace(QStringLiteral("%0"), overlayTitle),
                         bindingDetail(overlayAction), QStringLiteral(":/yf/icons/alwaysontop_off.svg"), MessageMs);
    } else if (popupsEnabled && popupLabel()) {
        popupLabel()->clear();
    }
    overlayTitle.clear();
    updatePinButton();
    NativeWindow::setTopmost(frameWindow()->windowHandle(), false);
}

// Applies the current mode to the native window again when activation changes. An attached overlay
// manages its own stacking, and changingMode keeps out events raised by a running mode change.
// With neither mode on, both setters are called with false to clear the native flags.
void Frame::reassertModes()
{
    if (!overlayTitle.isEmpty() || changingMode || !frameWindow())
        return;
    const bool neither = !alwaysOnTop && !alwaysOnBottom;
    if (alwaysOnTop || neither)
        setAlwaysOnTop(alwaysOnTop);
    if (alwaysOnBottom || neither)
        setAlwaysOnBottom(alwaysOnBottom);
}

bool Frame::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        // Escape is handled below only while a target is being picked; an attached overlay is not
        // ended by it.
        reassertModes();
    } else if (event->type() == QEvent::ShortcutOverride && overlayHandler && overlayTitle.isEmpty()
               && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        pinClicked();
    }
    return BaseFrame::event(event);
}

bool Frame::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* window = frameWindow();
    if (watched == window) {
        if (event->type() == QEvent::WindowStateChange) {
            // Full screen counts as maximized here as well, since that is how a window covering
            // the taskbar is shown. Comparing first catches changes made by the window system and
            // skips those already handled.
            const bool maximized = window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
            if (maximized != isWindowMaximized())
                updateMaximizedState(maximized);
            if (alwaysOnBottom)
                setAlwaysOnBottom(true);
        } else if (event->type() == QEvent::NonClientAreaMouseMove && window->isMinimized()) {
            showNormalWindow(window);
        } else if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
            // The frame may sit inside the window and not be told of activation itself.
            if (window != this)
                reassertModes();
        }
    } else if (watched == static_cast<QObject*>(header()) && event->type() == QEvent::MouseButtonDblClick && maximizeOnHeaderDoubleClick) {
        maximizeAction->triggerWithType(2);
    }
    return BaseFrame::eventFilter(watched, event);
}

void Frame::showEvent(QShowEvent* event)
{
    BaseFrame::showEvent(event);
    if (!firstShowPending)
        return;
    // Cleared before anything else so that further show events, such as after hiding the window,
    // don't apply the stored state again.
    firstShowPending = false;
    QWidget* window = frameWindow();
    // Queued calls run in this order once the event loop is reached, after the current show has
    // finished. The maximized state is then picked up by eventFilter().
    QMetaObject::invokeMethod(window, &QWidget::activateWindow, Qt::QueuedConnection);
    QMetaObject::invokeMethod(window, &QWidget::raise, Qt::QueuedConnection);
    const int state = windowStateSetting->intValue();
    if (state == Maximized)
        QMetaObject::invokeMethod(window, &QWidget::showMaximized, Qt::QueuedConnection);
    else if (state == FullScreen)
        QMetaObject::invokeMethod(window, &QWidget::showFullScreen, Qt::QueuedConnection);
}

// Mouse requests are left to the right-button action set up in setupUi(), which can tell a click
// from a drag; answering them here too would ask for the menu twice. Accepting the event keeps it
// from going on to the parent widget.
void Frame::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard && !isWindowMoving() && isVisible())
        Q_EMIT contextMenuRequested();
    event->accept();
}

#include "moc_Frame.cpp"
