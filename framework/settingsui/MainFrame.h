#pragma once

#include "widgets/Frame.h"

class Action;
class ColorCustomizer;
class CustomizeWindow;
class ThumbnailToolBar;
class ToolTipHandler;

// The frame of the main window: it owns the settings window and its appearance page, offers the
// "Settings" action and a settings button under the taskbar thumbnail, installs the tooltip
// handler, and applies the theme (style sheet and master opacity) to the whole program.
class MainFrame : public Frame
{
    Q_OBJECT
public:
    explicit MainFrame(QWidget* parent = nullptr);
    ~MainFrame() override;

    void setupUi(QWidget* window, TrString title) override;
    // Registers the default theme and applies it; called once after setupUi.
    void setupTheme();
    // Called once the window has a native window.
    void setupWindowsThumbBar();
    void toggleSettingsWindow();
    // Restyles every widget of the program, hidden ones included, with the new sheet.
    void applyStyleSheet(const QString& style);

    CustomizeWindow* settingsWindow() const { return customizeWindow; }
    ColorCustomizer* appearancePage() const { return colorCustomizer; }
    Action* settingsAction() const { return settingsActionPtr; }
    ThumbnailToolBar* thumbnailToolBar() const { return thumbBar; }
    ToolTipHandler* toolTipHandler() const { return toolTips; }

private:
    CustomizeWindow* customizeWindow = nullptr;
    ColorCustomizer* colorCustomizer = nullptr;
    Action* settingsActionPtr = nullptr;
    ThumbnailToolBar* thumbBar = nullptr;
    ToolTipHandler* toolTips = nullptr;
};
