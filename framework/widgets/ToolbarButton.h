#pragma once

#include "widgets/IconButton.h"
#include "widgets/PopupWidget.h"

#include <QList>
#include <QPointer>

class Action;
class FlowLayout;
class QAction;

// A button standing for one action, or for a group of them with a dropdown popup listing one
// button per action. Mode 0 opens the popup from the whole button, mode 1 too but draws the arrow,
// mode 2 triggers the current action from the main area and opens the popup from the arrow area.
class ToolbarButton : public IconButton
{
    Q_OBJECT
    Q_PROPERTY(int dropdownWidth MEMBER dropdownWidth)
    Q_PROPERTY(int dropdownPadding MEMBER dropdownPadding)
public:
    ToolbarButton(QWidget* parent, Action* action);
    ToolbarButton(QWidget* parent, Action* action, PopupWidget* popup);
    ToolbarButton(QWidget* parent, QList<Action*> actions, int mode, PopupWidget* popup);
    ~ToolbarButton() override;

    void refresh();
    void setCurrentAction(QAction* action);
    Action* currentAction() const { return current; }
    QList<Action*> actions() const { return buttonActions; }
    PopupWidget* popup() const { return dropdown; }
    void toggleDropdown();
    int hitPart(QPoint pos) const;
    void setTextVisible(bool visible);
    void setForceHidden(bool hidden);
    void setSyncWithAction(bool sync) { syncWithAction = sync; }
    void setDropdownOrientation(Qt::Orientation orientation);
    void setPopupSide(int side) { popupSide = side; }

    QSize sizeHint() const override;
    // The toolbar gives each button its size hint, which holds all the button paints.
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool isSplit() const;
    void onClicked();
    void openPopup();
    void actionChanged(Action* action);
    void actionDestroyed(QObject* action);

    int dropdownWidth = 15;
    int dropdownPadding = 2;
    QList<Action*> buttonActions;
    Action* current = nullptr;
    int mode = 1;
    QPointer<PopupWidget> dropdown;
    bool ownsPopup = false;
    FlowLayout* popupLayout = nullptr;
    bool forceHidden = false;
    SvgIcon arrowIcon;
    int pressedPart = 0;
    int clickedPart = 0;
    bool textVisible = false;
    int popupSide = 0;
    bool syncWithAction = true;
};
