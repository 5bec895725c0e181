#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class Frame;
class QTimer;
class QWidget;
class Setting;
class WidgetFader;

// Decides when the main window's title bar (its frame's header) is visible, after the setting
// "TitlebarVisibility": always in the frame's layout, never, or floating over the top of the
// content and faded in while the cursor is over the top strip or while the user gives input.
// GUI thread only.
class TitleBarHandler : public QObject
{
    Q_OBJECT
public:
    enum FadeMode
    {
        Unset = 0,
        Always = 1,
        MouseOver = 2,
        MouseMove = 3,
        Never = 4
    };
    Q_ENUM(FadeMode)

    explicit TitleBarHandler(Frame* frame);
    ~TitleBarHandler() override;

    void setFadeMode(FadeMode mode);
    FadeMode fadeMode() const { return mode; }
    // Off while overlay mode is on: the header is hidden and nothing fades it in.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled; }
    // Input over this widget does not reveal the hidden header.
    void setHoverExclusionWidget(QWidget* widget);
    Setting* visibilitySetting() const { return setting.get(); }

    WidgetFader* headerFader() const { return fader; }
    QTimer* hideTimer() const { return timer; }
    void updateHover(bool windowActive);
    void updateHeaderGeometry();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hideStep();
    void disconnectCursor();

    WidgetFader* fader = nullptr;
    QTimer* timer = nullptr;
    Frame* frame = nullptr;
    QPointer<QWidget> hoverExclusion;
    bool enabled = true;
    bool hovered = true;
    FadeMode mode = Unset;
    std::unique_ptr<Setting> setting;
    QMetaObject::Connection cursorConnection;
    QMetaObject::Connection contextConnection;
};
