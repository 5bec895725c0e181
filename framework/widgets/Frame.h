/*
 * Adds window state and z-order modes on top of BaseFrame. Control comes in through the overridden
 * move slots and event handlers as well as the public setters, and the private fields carry state
 * from one call to the next. Whether the overlay mode is on is read from overlayHandler being
 * non-null, while always-on-top and always-on-bottom are two separate flags. Setting and the other
 * helper classes are only forward declared, so code that uses them needs their own headers.
 */
#pragma once

#include "widgets/BaseFrame.h"

#include <memory>

class ConflictingBindingsActionState;
class ContextMenu;
class OverlayHandler;
class QTimer;
class Setting;

// The frame of an application window: pin, minimise and maximise buttons, the window modes
// (always on top, always on bottom, on top of another program's window), maximising above the
// taskbar, locking while maximised, restore on drag, and the window's geometry and modes kept
// in settings.
class Frame : public BaseFrame
{
    Q_OBJECT
public:
    // These numbers differ from Qt::WindowState, where maximised is 2 and full screen is 4. A
    // plain cast would turn FullScreen (2) into Qt::WindowMaximized, so convert by name.
    enum WindowState
    {
        Normal = 0,
        Maximized = 1,
        FullScreen = 2
    };
    Q_ENUM(WindowState)

    explicit Frame(QWidget* parent = nullptr);
    // Must be defined where Setting is a complete type: the unique_ptr members delete their
    // Setting objects in it, and that does not compile with the forward declaration alone.
    ~Frame() override;

    void setupUi(QWidget* window, TrString title) override;

    void setMaximized(bool maximize, int mode);
    bool isWindowMaximized() const;
    ActionState* windowMaximizedState() const { return maximizedState; }
    bool isMaximizedAboveTaskbar() const;
    bool updateMaximizedState(bool maximized);
    void toggleMinimized();
    void setAlwaysOnTop(bool on);
    void setAlwaysOnBottom(bool on);
    bool isAlwaysOnTop() const { return alwaysOnTop; }
    bool isAlwaysOnBottom() const { return alwaysOnBottom; }
    void disableWindowModes();
    void pinClicked();
    void updatePinButton();
    void toggleOverlay();
    // The pointer doubles as the mode's flag, so ending the mode has to set it to null; a pointer
    // left dangling would still read as on.
    bool isOverlayOn() const { return overlayHandler != nullptr; }
    QString overlayWindowTitle() const { return overlayTitle; }
    OverlayHandler* overlay() const { return overlayHandler; }
    void setWindowLockedState(bool locked);
    void savePosition();
    void saveGeometry();
    QString settingsGroup() const { return group; }
    void showPopupMessage(const QString& category, const QString& text, const QString& detail,
                          const QString& iconPath, int durationMs);
    bool popupMessagesEnabled() const { return popupsEnabled; }
    void setPopupMessagesEnabled(bool enabled);
    void setMaximizeOnHeaderDoubleClick(bool on) { maximizeOnHeaderDoubleClick = on; }
    bool maximizesOnHeaderDoubleClick() const { return maximizeOnHeaderDoubleClick; }

    IconButton* pinButton() const { return pinBtn; }
    IconButton* minimizeButton() const { return minimizeBtn; }
    IconButton* maximizeButton() const { return maximizeBtn; }
    ContextMenu* onTopMenu() const { return onTop; }
    Action* contextMenuConditionAction() const { return contextConditionAction; }
    Setting* setting(const QString& name) const;

Q_SIGNALS:
    void contextMenuRequested();

protected Q_SLOTS:
    // These override virtual slots, so a connection made to the BaseFrame versions also lands
    // here.
    void moveBegin(Action::ContinuousUpdateData data) override;
    void moveUpdate(Action::ContinuousUpdateData data) override;
    void moveEnd(Action::ContinuousUpdateData data) override;
    void headerMoveUpdate(Action::ContinuousUpdateData data) override;

protected:
    bool event(QEvent* event) override;
    // Sees only the events of objects on which this frame was installed as a filter; returning
    // true stops an event from reaching its object.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void retranslateButtons();
    // Undoes the window system's z-order changes on activation.
    void reassertModes();
    void recordMoveStart();
    void moveFinished();
    void resizeFinished();
    void keepOffset();
    void reapplyMaximized();
    void endOverlay();
    void onOverlayFound(const QString& title, const QRect& geometry);
    void onOverlayGeometry(const QRect& geometry, int mode);
    void onOverlayGone();
    QString bindingDetail(Action* action) const;
    void restoreUnderCursor(const Action::ContinuousUpdateData& data, bool fromMaximized);

    IconButton* minimizeBtn = nullptr;
    Action* minimizeAction = nullptr;
    IconButton* maximizeBtn = nullptr;
    Action* maximizeAction = nullptr;
    IconButton* pinBtn = nullptr;
    ContextMenu* onTop = nullptr;
    Action* alwaysOnTopAction = nullptr;
    Action* alwaysOnBottomAction = nullptr;
    Action* overlayAction = nullptr;
    Action* openContextMenuAction = nullptr;
    Action* contextConditionAction = nullptr;
    ActionState* maximizedState = nullptr;
    ConflictingBindingsActionState* contextMenuUpdating = nullptr;
    bool lockBeforeMaximize = false;
    bool lockedByMaximize = false;
    bool firstShowPending = true;
    QRect restoreCheck;
    bool alwaysOnTop = false;
    QString overlayTitle;
    bool minimizedByOverlay = false;
    bool alwaysOnBottom = false;
    bool changingMode = false;
    bool popupsEnabled = true;
    QTimer* positionTimer = nullptr;
    // Both points start at (0, 0), which is also a real position, so isNull() cannot tell an unset
    // point from the origin.
    QPoint moveStartPos;
    QPoint overlayOffset;
    bool movedByOverlay = false;
    OverlayHandler* overlayHandler = nullptr;
    // On from the start: a frame whose owner never calls the setter reports double-click
    // maximising as enabled.
    bool maximizeOnHeaderDoubleClick = true;
    QString group;
    // These are destroyed before the QObject base deletes the child objects, so a child's
    // destructor must not reach back for a setting.
    std::unique_ptr<Setting> sizeSetting;
    std::unique_ptr<Setting> positionSetting;
    std::unique_ptr<Setting> aboveTaskbarSetting;
    std::unique_ptr<Setting> lockWhileMaximizedSetting;
    std::unique_ptr<Setting> windowStateSetting;
    std::unique_ptr<Setting> alwaysOnTopSetting;
    std::unique_ptr<Setting> alwaysOnBottomSetting;
};
