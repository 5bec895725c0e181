#pragma once

#include "widgets/Frame.h"

#include <functional>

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
    // Makes the appearance page and registers the framework's colour roles, presets and style
    // templates, once. A window may call it before setupUi, add its own roles and templates and
    // apply the sheet, so that its widgets are styled once, when first shown, instead of restyled.
    ColorCustomizer* setupAppearance(QWidget* window);
    // Registers the default theme unless setupAppearance did, and applies it; called once after
    // setupUi.
    void setupTheme();
    // Called once the window has a native window.
    void setupWindowsThumbBar();
    void toggleSettingsWindow();
    // Restyles every widget of the program, hidden ones included, with the new sheet.
    void applyStyleSheet(const QString& style);

    // Made on first use, with the appearance page as its first page: nobody sees it at start.
    CustomizeWindow* settingsWindow();
    // Fills the settings window in place of the frame when it is made, the appearance page
    // included; the window is already returned to calls made while it runs.
    void setSettingsWindowBuilder(std::function<void(CustomizeWindow*)> builder);
    ColorCustomizer* appearancePage() const { return colorCustomizer; }
    Action* settingsAction() const { return settingsActionPtr; }
    ThumbnailToolBar* thumbnailToolBar() const { return thumbBar; }
    ToolTipHandler* toolTipHandler() const { return toolTips; }

private:
    void createAppearancePage(QWidget* window);

    CustomizeWindow* customizeWindow = nullptr;
    std::function<void(CustomizeWindow*)> settingsWindowBuilder;
    ColorCustomizer* colorCustomizer = nullptr;
    Action* settingsActionPtr = nullptr;
    ThumbnailToolBar* thumbBar = nullptr;
    ToolTipHandler* toolTips = nullptr;
    bool themeRegistered = false;
};
